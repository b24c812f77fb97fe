#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"

// Pests coming onto the board.
struct PestFields {
  int pestsToSpawn = 0;
  // The piece each pest still flying in will replace, by its cell; a pest
  // whose piece has gone by the time it lands does not stay.
  std::map<int, engine::RefPtr<engine::Sprite>> entrancePieces;
};
