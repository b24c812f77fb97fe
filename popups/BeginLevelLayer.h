#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Armature;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The gift popup over a freshly built level: a gift box offers an opening
// gift (three more moves, a line piece or a colour ball). Taking it (the gift
// button or the box itself) rolls the gift, shows it, stores it as the level's
// GiftType and on some levels starts the gift video; closing leaves no gift.
// Either way the popup slides up and the level opens its target
// introduction. It swallows every touch.
class BeginLevelLayer : public engine::Layer {
 public:
  // Where the gift box and what comes out of it stand.
  static constexpr float GiftX = 240;
  static constexpr float GiftY = 480;

  static BeginLevelLayer* create() { return engine::create<BeginLevelLayer>(); }
  bool init() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // ---- buttons
  // The gift button and the gift box: rolls, stores and shows the gift, then closes.
  void ShowGiftAds(engine::Node* sender);
  // Close, decline and play; the gift with no sender. Closes the popup.
  void SpecialToolCallBack(engine::Node* sender);
  // ---- the ends of actions
  // The gift box has faded: it goes, and the play button takes the gift button's place.
  void SimpleRemoveItself(engine::Node* animation);
  // The end of the closing slide: the level shows its targets.
  void RemoveItself(engine::Node* node);
  // ---- operations the popup keeps for a target flight of its own
  void TansToNextScene(float) {}
  void ShowInterstitalAds(float) {}
  void FlyToTarget(engine::Node* node);
  void ReturnToLevelChoose(engine::Node* sender);

  // ---- what the popup shows and keeps
  int getTopLevel() const { return topLevel; }
  int getAdShowAtOpen() const { return adShowAtOpen; }
  engine::Sprite* getDim() const { return dim; }
  engine::Label* getLevelLabel() const { return levelLabel; }
  engine::Armature* getGiftAnimation() const { return giftAnimation; }
  engine::Menu* getButtonMenu() const { return buttonMenu; }
  engine::MenuItemImage* getGiftButton() const { return giftButton; }
  engine::MenuItemImage* getBlankAreaButton() const { return blankAreaButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }
  engine::MenuItemImage* getDeclineButton() const { return declineButton; }

 private:
  void buildButtons();
  // A GiftType drawn at random: 0 three moves, 1 or 2 a line piece, 3 a colour ball.
  int rollGift() const;
  bool giftVideoDue() const;

  int topLevel = 1;
  engine::MenuItemImage* blankAreaButton = nullptr;
  engine::MenuItemImage* giftButton = nullptr;
  engine::Menu* buttonMenu = nullptr;
  engine::Label* levelLabel = nullptr;
  engine::Sprite* dim = nullptr;
  engine::Armature* giftAnimation = nullptr;
  int adShowAtOpen = 1;

  int levelIndex = 0;
  engine::MenuItemImage* closeButton = nullptr;
  engine::MenuItemImage* declineButton = nullptr;
  // The first press that ends the popup switches its buttons off, so that a
  // second one neither rolls the gift again nor closes twice.
  bool closing = false;
  bool handedOver = false;
  bool flownToTarget = false;
  bool leavingToMap = false;
};
