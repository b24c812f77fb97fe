#include "meta/GiftSpecialOfferLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

namespace {
// The close button's row, and the coin counter's, below the board's top.
constexpr float kTopRowBelowTop = 110;
}  // namespace

bool GiftSpecialOfferLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  GlobalData& data = GlobalData::instance();
  openerType = data.getWindowType();
  dimSprite = addPopupDim(this, -3, -1, 0.6f, 160);

  const float visibleWidth = engine::Director::instance().getVisibleSize().width;
  offerBoard = engine::Sprite::create("SuperDeal_Board.png");
  if (!offerBoard) return false;
  offerBoard->setPosition(visibleWidth / 2, 1200);
  addChild(offerBoard, 0);
  popup_parts::moveThrough(offerBoard, {{{240, 470}, 0.25f}, {{240, 480}, 0.1f}});
  const engine::Size size = offerBoard->getContentSize();

  // The counter stands on the close button's row, 110 points below the
  // board's top. Measured from the board's bottom (at y 730) it would lie off
  // the top of the screen whenever the close button lies on it: no board
  // height keeps both in view.
  if (engine::Layer* counter = engine::Layer::create()) {
    offerBoard->addChild(counter);
    coinCount = data.getTotalCoin();
    const float row = size.height - kTopRowBelowTop;
    coinLabel = popup_parts::addCoinCounter(counter, {130, row}, {145, row + 5}, coinCount);
  }

  if (engine::Armature* deal = engine::Armature::create("SuperDealAni")) {
    deal->setPosition(size.width / 2, 300);
    offerBoard->addChild(deal, 2);
    deal->getAnimation()->playByIndex(0);
  }

  engine::MenuItemImage* gift = engine::MenuItemImage::create(
      "Gift_blankArea.png", "Gift_blankArea.png", [this](engine::Node* sender) { GiftAreaCallBack(sender); });
  engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (!gift || !close) return false;
  gift->setPosition(size.width / 2, 90);
  close->setPosition(size.width - 40, size.height - kTopRowBelowTop);
  engine::Menu* buttons = engine::Menu::create({gift, close});
  if (!buttons) return false;
  offerBoard->addChild(buttons, 1);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void GiftSpecialOfferLayer::GiftAreaCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  SetNewCoinNum(0);
}

void GiftSpecialOfferLayer::SetNewCoinNum(float) {
  granted = true;
  // A second tap starts a second leave; the first one's removal of the board
  // stops it, so the pack is paid once.
  offerBoard->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::MoveBy::create(0.3f, {0, 800}),
      engine::CallFuncN::create([this](engine::Node* board) { BuyOverRemoveItself(board); })));
  if (dimSprite) dimSprite->runAction(engine::FadeTo::create(0.3f, 20));
}

void GiftSpecialOfferLayer::BuyOverRemoveItself(engine::Node*) {
  if (openerType == WindowType::LevelMapHud) {
    if (GiftPackOpener* opener = openerLink<GiftPackOpener>(this)) opener->GiftRewardsCallBack();
  }
  offerBoard->removeFromParent();
  removeFromParent();
}

void GiftSpecialOfferLayer::NextSceneCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (granted) return;
  if (dimSprite) dimSprite->runAction(engine::FadeTo::create(0.08f, 0));
  popup_parts::moveThrough(offerBoard, {{{240, 1200}, 0.3f}}, [this](engine::Node* node) { RemoveItself(node); });
}

void GiftSpecialOfferLayer::RemoveItself(engine::Node*) { removeFromParent(); }
