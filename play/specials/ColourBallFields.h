#pragma once

// Colour balls being blasted.
struct ColourBallFields {
  int colourBallColour = 0;
  int ballsInAction = 0;
  int lightningSoundId = 0;
  int firstBallCell = -1;
  int secondBallCell = -1;
};
