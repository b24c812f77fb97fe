#pragma once

#include "app/Text64.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// Pieces the balloon board builds in several places.
namespace cinema_parts {

// The picture of a balloon's prize 0..5 (0 the empty one).
Text64 prizePicture(int prize);

// The board's skeletal animation playing one of its movements ("Animation1"
// to "Animation5") on `parent`; a bare node with the same tag when the
// animation cannot be built, so that what waits for it still sees it.
engine::Node* addAnimation(engine::Node* parent, const char* movement, engine::Vec2 at, int z, int tag = -1);

}  // namespace cinema_parts
