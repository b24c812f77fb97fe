/*
 * Builds the dimmed board with its close button that derived popups fill, and runs the message
 * pictures and the closing animation on it. initBoard has to succeed first, because the other
 * methods work on the board, menu and tip style it sets. Closing ends in RemoveItself, called by
 * the last action of shrinkBoardAway. The board and the tip are removed through
 * SingleRemoveItself, which then calls the virtual forget, so that later calls find null pointers
 * instead of dead nodes.
 */
#include "account/AccountBoardLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"

namespace {

constexpr std::uint8_t kDimOpacity = 140;
constexpr float kBoardRaise = 100;
constexpr int kTipZ = 3;
constexpr int kMenuZ = 2;

}  // namespace

bool AccountBoardLayer::initBoard(std::string_view boardPicture, TipStyle tip, int boardTag) {
  if (!initWithColor(engine::Color4B{0, 0, 0, kDimOpacity})) return false;
  visibleSize = engine::Director::instance().getVisibleSize();
  tipStyle_ = tip;

  boardSprite = engine::Sprite::create(boardPicture);
  if (!boardSprite) return false;
  boardSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2 + kBoardRaise);
  addChild(boardSprite, 0, boardTag);
  // Pops in from 0.7 past full size to 1.05, then settles at 1.0, 0.28 s in all.
  boardSprite->setScale(0.7f);
  boardSprite->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.17f, 1.05f), engine::ScaleTo::create(0.11f, 1.0f)));

  // Has to exist before the addButton call below, which adds to buttonMenu without checking it.
  buttonMenu = engine::Menu::create();
  if (!buttonMenu) return false;
  buttonMenu->setPosition(0, 0);
  boardSprite->addChild(buttonMenu, kMenuZ);
  const engine::Size board = boardSprite->getContentSize();
  return addButton("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", {board.width - 20, board.height - 50},
                   [this](engine::Node* sender) { CloseCallBack(sender); }) != nullptr;
}

engine::MenuItemImage* AccountBoardLayer::addButton(std::string_view normal, std::string_view pressed,
                                                    engine::Vec2 position,
                                                    std::function<void(engine::Node*)> onRelease) {
  engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, std::move(onRelease));
  if (!button) return nullptr;
  button->setPosition(position);
  buttonMenu->addChild(button);
  return button;
}

void AccountBoardLayer::holdEveryTouch(std::function<void()> onTouch) {
  engine::TouchHandlers handlers;
  handlers.began = [onTouch = std::move(onTouch)](engine::Touch&) {
    if (onTouch) onTouch();
    return true;
  };
  addTouchListener(std::move(handlers), true);
}

engine::Vec2 AccountBoardLayer::boardCentre() const {
  const engine::Size board = boardSprite ? boardSprite->getContentSize() : engine::Size{};
  return {board.width / 2, board.height / 2};
}

// The old picture goes first, so it disappears even when the new one cannot be created. With
// growSeconds 0.12 and showSeconds 4 the tip removes itself after 4.12 s.
void AccountBoardLayer::TipShowOnBoard(std::string_view picture) {
  TipRemoveItself(nullptr);
  if (!boardSprite) return;
  tipSprite = engine::Sprite::create(picture);
  if (!tipSprite) return;
  tipSprite->setPosition(boardCentre() + engine::Vec2(0, tipStyle_.raise));
  boardSprite->addChild(tipSprite, kTipZ);
  tipSprite->setScale(tipStyle_.startScale);
  tipSprite->runAction(engine::Sequence::create(
      engine::ScaleTo::create(tipStyle_.growSeconds, 1.0f), engine::DelayTime::create(tipStyle_.showSeconds),
      engine::CallFuncN::create([this](engine::Node* tip) { TipRemoveItself(tip); })));
}

void AccountBoardLayer::TipRemoveItself(engine::Node*) { SingleRemoveItself(tipSprite); }

// Takes 0.31 s after the pause, so a pause of 1 removes the popup after 1.31 s. Once the board has
// gone the call does nothing.
void AccountBoardLayer::shrinkBoardAway(float pause) {
  if (!boardSprite) return;
  auto* shrink = engine::Sequence::create(
      engine::ScaleTo::create(0.16f, 1.11f), engine::ScaleTo::create(0.15f, 0.6f),
      engine::CallFuncN::create([this](engine::Node* board) { RemoveItself(board); }));
  if (pause > 0)
    boardSprite->runAction(engine::Sequence::create(engine::DelayTime::create(pause), shrink));
  else
    boardSprite->runAction(shrink);
}

void AccountBoardLayer::forget(engine::Node* removed) {
  if (!removed) return;
  if (removed == boardSprite) {
    boardSprite = nullptr;
    buttonMenu = nullptr;
    tipSprite = nullptr;
  } else if (removed == tipSprite) {
    tipSprite = nullptr;
  }
}

void AccountBoardLayer::RemoveItself(engine::Node* node) {
  // Removing the popup from its parent may drop the last reference to it; this one keeps the
  // object alive until the function returns.
  engine::RefPtr<engine::Node> keepAlive(this);
  SingleRemoveItself(node);
  removeFromParent();
}

void AccountBoardLayer::SingleRemoveItself(engine::Node* node) {
  if (!node) return;
  // The node may be destroyed here, so forget may only compare its address, not use it.
  node->removeFromParent();
  forget(node);
}
