#pragma once

#include "app/HandOverValues.h"

// What a continue brings besides play itself.
namespace continue_gifts {

// The first continue of a level brings its moves after a loss by moves, and
// after any loss that left no move to play, so a continue can always be
// played on. The continue offer shows its moves exactly then.
constexpr bool firstContinueGrantsMoves(int failType, int movesLeft) {
  return failType == FailType::OutOfMoves || movesLeft <= 0;
}

}  // namespace continue_gifts
