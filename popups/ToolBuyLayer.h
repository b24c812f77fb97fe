#pragma once

#include "engine/core/Scene.h"

// The booster purchase popup. A stand-in until the popup itself is built: it
// keeps the booster being bought and the balance, swallows every touch and
// has the three ways out, each reporting to the level scene that opened it.
class ToolBuyLayer : public engine::Layer {
 public:
  static ToolBuyLayer* create() { return engine::create<ToolBuyLayer>(); }
  bool init() override;

  // After pack 1..3 was paid: the level gets 3, 6 or 9 boosters.
  void BuyOverRemoveItself(engine::Node* node);
  // After a pack the coins do not reach: the level opens the coin store.
  void NoCoinRemoveItself(engine::Node* node);
  // After the close button: play goes on.
  void RemoveItself(engine::Node* node);

  bool onTouchBegan(engine::Touch&) override { return true; }

  int getBuyType() const { return buyType; }
  int packChosen = 0;

 private:
  int buyType = 0;
  int coinCount = 0;
};
