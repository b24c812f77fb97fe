#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
class MenuItemImage;
}  // namespace engine

// Pieces the meta-game popups build the same way.
namespace popup_parts {

// The sheet that holds the dim frame and the other shared frames; loading it
// again changes nothing.
void loadMainSheet();

// One stop of a board's move: where to and in how long.
struct Stop {
  engine::Vec2 position;
  float seconds;
};
// Moves `node` through the stops in turn, then calls `then` with it when given.
void moveThrough(engine::Node* node, std::initializer_list<Stop> stops, std::function<void(engine::Node*)> then = {});

// One stop of a pop or a shrink: which scale and in how long.
struct ScaleStop {
  float scale;
  float seconds;
};
// Scales `node` through the stops in turn, then calls `then` with it when given.
void scaleThrough(engine::Node* node, std::initializer_list<ScaleStop> stops,
                  std::function<void(engine::Node*)> then = {});

// The close button of the popups ("QX_CloseBtn_1.png", pressed "_2.png").
engine::MenuItemImage* closeButton(std::function<void(engine::Node*)> handler);

// A coin counter on `parent`: the coin picture "Select_TotalCoins.png" and
// the balance ("%d") in "Select_Font_StarTotal.fnt". Returns the label, or
// null when its font is missing (the counter then shows the picture alone).
engine::Label* addCoinCounter(engine::Node* parent, engine::Vec2 picture, engine::Vec2 label, int coins);

}  // namespace popup_parts
