#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

// The darkening every popup lays under its board: the frame "QX_Win_Black.png"
// at the screen centre (240, 400), added to the popup fully transparent and
// faded up to `opacity` over `seconds`, after `delay`. Null when the frame is
// missing.
engine::Sprite* addPopupDim(engine::Node* popup, int zOrder, int tag, float seconds, std::uint8_t opacity = 220,
                            float delay = 0);
// Fades a dim out; a fade-in still running stops first, so that it cannot
// climb back afterwards. Null does nothing.
void fadePopupDimOut(engine::Sprite* dim, float seconds);

// Where the booster boards wait above the screen, and leave to.
inline constexpr engine::Vec2 BoardAboveScreen{240, 1200};
// A booster board leaves: the dim fades out over `dimSeconds` while the board
// moves above the screen in 0.3 s, and `then` gets the board.
void slideBoardAway(engine::Node* board, engine::Sprite* dim, float dimSeconds,
                    std::function<void(engine::Node*)> then);

// A picture (frame or file) placed on a parent; null, and nothing added, when
// the picture is missing.
engine::Sprite* addPopupSprite(engine::Node* parent, std::string_view picture, engine::Vec2 at, int zOrder);

// A registered skeletal animation placed on a parent and playing its movement
// number `movement`; null when the animation is not registered.
engine::Armature* addPopupArmature(engine::Node* parent, std::string_view name, engine::Vec2 at, int zOrder,
                                   int movement);

// The booster boards' native advertisement: while advertisements are on it
// asks whether one is ready, shows it from seven levels unlocked on, and
// whenever the question could be asked removes the banner.
void showBoardNativeAd();
