#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The darkening every popup lays under its board: the frame "QX_Win_Black.png"
// at the screen centre (240, 400), added to the popup fully transparent and
// faded up to `opacity` over `seconds`. Null when the frame is missing.
engine::Sprite* addPopupDim(engine::Node* popup, int zOrder, int tag, float seconds, std::uint8_t opacity = 220);

// A picture (frame or file) placed on a parent; null, and nothing added, when
// the picture is missing.
engine::Sprite* addPopupSprite(engine::Node* parent, std::string_view picture, engine::Vec2 at, int zOrder);
