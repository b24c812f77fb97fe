#pragma once

// Score and the pieces cut in the current move.
struct CutFields {
  int totalScore = 0;
  int cutCounter = 0;
  bool chainWasCut = false;
  int specialsFired = 0;
};
