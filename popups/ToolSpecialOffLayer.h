#pragma once

#include "engine/core/Scene.h"
#include "meta/OpenerLinks.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The discounted offer of three boosters that the result popup opens over a
// no-star result when its failure tip is about that booster. Buy pays the
// price at the press and, when the board has left, has the result popup add
// the boosters; with too few coins it opens the coin store over the offer
// instead, and the offer's balance follows the store when it closes. Close
// only goes. Either way the result popup's buttons work again. It swallows
// every touch.
class ToolSpecialOffLayer : public engine::Layer, public CoinCounterOpener {
 public:
  // The price in coins of three boosters of kind 1..3; 0 for anything else.
  static int priceOf(int buyType);

  // Null when the stored tip names no booster.
  static ToolSpecialOffLayer* create() { return engine::create<ToolSpecialOffLayer>(); }
  bool init() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // Re-reads the balance into the offer's and the result popup's coin labels.
  void SetCoinNewNum() override;

  // ---- buttons
  void ToolBuyCallBack(engine::Node* sender);
  void NextSceneCallBack(engine::Node* sender);
  // ---- the ends of the board's slide out
  void BuyOverRemoveItself(engine::Node* board);
  void RemoveItself(engine::Node* board);
  // ---- operations no button reaches
  void TansToNextScene(float) {}
  void NoCoinRemoveItself(engine::Node*) {}
  void ReplayToolCallBack(engine::Node*) {}
  void ShowInterstitalAds(float dt);

  // ---- what the offer shows and keeps
  int getBuyType() const { return buyType; }
  int getCoinCount() const { return coinCount; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Menu* getButtonMenu() const { return buttonMenu; }
  engine::MenuItemImage* getBuyButton() const { return buyButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }

 private:
  void slideOut(void (ToolSpecialOffLayer::*then)(engine::Node*));

  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  engine::Label* coinLabel = nullptr;
  int coinCount = 0;
  int buyType = 0;
  engine::Menu* buttonMenu = nullptr;

  engine::MenuItemImage* buyButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  // The purchase or Close switches the buttons off, so that a second press
  // in the slide out can neither charge again nor hand over twice.
  bool decided = false;
};
