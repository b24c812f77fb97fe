#pragma once

#include <array>

// Why a level is being lost; it decides the continue offer's title and
// whether the loss still holds when it is looked at again.
enum class LossCause {
  None,
  OutOfMoves,
  Bomb,
  OnBoard,  // the last bramble gone with a bramble target left, a pest escaped
};

// Win, loss and continues.
struct EndFields {
  int levelOver = 0;
  int endHandled = 0;
  int continueCount = 0;
  bool continueFlag = true;
  int outOfMovesRecheck = 0;
  std::array<int, 23> levelQuestCounters{};  // daily-quest counts by id
  // The loss waiting for its continue offer, from the moment it is decided
  // until the offer opens.
  LossCause pendingLoss = LossCause::None;
  // Pieces still on their way to the targets hold the loss back until the
  // end check has looked at them: met targets win, anything else loses again.
  bool lossOnHold = false;
  bool resultShown = false;  // the result popup has opened; the level's end is written once
};
