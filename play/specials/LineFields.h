#pragma once

#include <array>

#include "play/FilledArray.h"

// Rows and columns whose line clear is queued.
struct LineFields {
  std::array<int, 8> lineQueueH = filledArray<8>(-1);
  std::array<int, 8> lineQueueV = filledArray<8>(-1);
};
