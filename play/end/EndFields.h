#pragma once

#include <array>

// Win, loss and continues.
struct EndFields {
  int levelOver = 0;
  int endHandled = 0;
  int continueCount = 0;
  bool continueFlag = true;
  int outOfMovesRecheck = 0;
  std::array<int, 23> levelQuestCounters{};  // daily-quest counts by id
};
