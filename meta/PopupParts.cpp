/*
 * Gives popups shared building blocks: loading the common picture sheet, chained move and scale
 * animations, a close button and a coin counter. The animation helpers turn a list of stops into
 * one sequence with an optional call at its end, while the others create nodes that the caller
 * keeps working with.
 */
#include "meta/PopupParts.h"

#include <vector>

#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/widgets/MenuItem.h"

namespace popup_parts {

void loadMainSheet() { engine::SpriteFrameCache::instance().addSpriteFramesWithFile("GumbloomPNG.plist"); }

// Stops are absolute positions, reached one after another. The call returns at once; `then` runs
// after the last stop and receives the node. With a null node nothing runs, `then` included.
void moveThrough(engine::Node* node, std::initializer_list<Stop> stops, std::function<void(engine::Node*)> then) {
  if (!node) return;
  std::vector<engine::FiniteTimeAction*> steps;
  for (const Stop& stop : stops) steps.push_back(engine::MoveTo::create(stop.seconds, stop.position));
  if (then) steps.push_back(engine::CallFuncN::create(std::move(then)));
  node->runAction(engine::Sequence::createWithList(std::move(steps)));
}

// Works like moveThrough, with absolute scales in place of positions.
void scaleThrough(engine::Node* node, std::initializer_list<ScaleStop> stops, std::function<void(engine::Node*)> then) {
  if (!node) return;
  std::vector<engine::FiniteTimeAction*> steps;
  for (const ScaleStop& stop : stops) steps.push_back(engine::ScaleTo::create(stop.seconds, stop.scale));
  if (then) steps.push_back(engine::CallFuncN::create(std::move(then)));
  node->runAction(engine::Sequence::createWithList(std::move(steps)));
}

engine::MenuItemImage* closeButton(std::function<void(engine::Node*)> handler) {
  return engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", std::move(handler));
}

// Returns the number's label so that the caller can update it later, or null without a parent or
// font label. A missing coin picture is tolerated, and a picture already added stays even when the
// label fails.
engine::Label* addCoinCounter(engine::Node* parent, engine::Vec2 picture, engine::Vec2 label, int coins) {
  if (!parent) return nullptr;
  if (engine::Sprite* coin = engine::Sprite::create("Select_TotalCoins.png")) {
    coin->setPosition(picture);
    parent->addChild(coin);
  }
  engine::Label* counter = engine::Label::createWithBMFont("Select_Font_StarTotal.fnt", format64("%d", coins));
  if (!counter) return nullptr;
  counter->setPosition(label);
  parent->addChild(counter);
  return counter;
}

}  // namespace popup_parts
