/*
 * Slides a board with two buttons down into view and back up again, with a dim behind it. A
 * missing picture or menu makes init return false. Both button handlers end in GuanbiCallback,
 * which starts the exit; the layer is removed once the slide has finished, so the board and the
 * dim stay valid while they animate.
 */
#include "meta/RateStarsLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Input.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

bool RateStarsLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  dim = addPopupDim(this, 0, -1, 1.0f, 150);

  board = engine::Sprite::create("RANK_Board.png");
  if (!board) return false;
  board->setPosition(240, 1000);
  addChild(board, 1);
  // The board drops past its resting place to y 440, then settles back up at 460.
  popup_parts::moveThrough(board, {{{240, 440}, 0.3f}, {{240, 460}, 0.25f}});

  const engine::Size size = board->getContentSize();
  engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { GuanbiCallback(sender); });
  engine::MenuItemImage* rate = engine::MenuItemImage::create(
      "RANK_Button_1.png", "RANK_Button_2.png", [this](engine::Node* sender) { RateCallback(sender); });
  if (!close || !rate) return false;
  close->setPosition(size.width - 40, size.height - 50);
  rate->setPosition(size.width / 2, size.height / 2 - 90);
  engine::Menu* buttons = engine::Menu::create({close, rate});
  if (!buttons) return false;
  // The menu is a child of the board, so the buttons travel with it and their positions count from
  // the board's corner.
  board->addChild(buttons, 1);

  setKeyboardEnabled(true);
  // Its board hides the result popup's buttons: a touch on the board stops
  // there, so that no hidden button is pressed; beside it touches go through.
  setSwallowsTouches(true);
  setTouchEnabled(true);
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

bool RateStarsLayer::onTouchBegan(engine::Touch& touch) { return board && board->hitTest(touch.getLocation()); }

void RateStarsLayer::GuanbiCallback(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // The slide and the fade of the dim both last 0.3 s, so the two vanish together just before the
  // layer goes.
  popup_parts::moveThrough(board, {{{240, 1200}, 0.3f}}, [this](engine::Node* node) { RemoveitselfCallBack(node); });
  if (dim) dim->runAction(engine::FadeTo::create(0.3f, 0));
}

void RateStarsLayer::RateCallback(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  PlatformBridge::GoogleLike();
  GuanbiCallback(sender);
  GlobalData::instance().SeRateFlag(1);
}

void RateStarsLayer::RemoveitselfCallBack(engine::Node*) { removeFromParent(); }
