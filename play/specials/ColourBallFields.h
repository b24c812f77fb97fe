#pragma once

// Colour balls being blasted.
struct ColourBallFields {
  int colourBallColour = 0;
  int ballsInAction = 0;
  unsigned lightningSoundId = 0;  // the lightning's running sound, 0 none
  int firstBallCell = -1;
  int secondBallCell = -1;
};
