#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The booster purchase in the middle of a level: three packs (3, 6 or 9) of
// the booster whose button was pressed at 0, each for its price in coins. A
// pack the player can pay is paid at the press, and when the board has left
// the level flies the boosters in; a pack the coins do not reach sends the
// player to the coin store through the level; Close gives play back. It
// swallows every touch; as it leaves the scene it hides the native
// advertisement and brings the banner back while advertisements are on.
class ToolBuyLayer : public engine::Layer {
 public:
  // The price in coins of pack 1..3 of booster 1..3; 0 for anything else.
  static int priceOf(int buyType, int pack);

  // Null when no booster kind 1..3 is stored to be bought.
  static ToolBuyLayer* create() { return engine::create<ToolBuyLayer>(); }
  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch&) override { return true; }

  // ---- buttons
  // The pack buttons (tags 1..3).
  void ToolBuyCallBack(engine::Node* sender);
  void NextSceneCallBack(engine::Node* sender);
  // ---- the ends of the board's slide out
  void BuyOverRemoveItself(engine::Node* board);
  void NoCoinRemoveItself(engine::Node* board);
  void RemoveItself(engine::Node* board);
  // ---- operations no button reaches
  void TansToNextScene(float) {}
  void ReplayToolCallBack(engine::Node* sender);
  void ShowInterstitalAds(float dt);

  // ---- what the popup shows and keeps
  int getBuyType() const { return buyType; }
  int getCoinCount() const { return coinCount; }
  int getPackChosen() const { return packChosen; }
  engine::Sprite* getDim() const { return dim; }
  engine::Sprite* getBoard() const { return board; }
  engine::Label* getCoinLabel() const { return coinLabel; }
  engine::Menu* getButtonMenu() const { return buttonMenu; }
  // Pack button 1..3, or the close button for 0.
  engine::MenuItemImage* getButton(int tag) const;

 private:
  void buildBoard();
  void slideOut(float dimSeconds, void (ToolBuyLayer::*then)(engine::Node*));

  int buyType = 0;
  engine::Sprite* dim = nullptr;
  engine::Sprite* board = nullptr;
  engine::Label* coinLabel = nullptr;
  int coinCount = 0;
  int packChosen = 0;

  engine::Menu* buttonMenu = nullptr;
  engine::MenuItemImage* buttons[4] = {};
  // The first press that ends the popup switches its buttons off, so that a
  // second press in the slide out can neither charge again nor leave twice.
  bool decided = false;
};
