#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The gift offer of the level map (the super deal): a gift pack under an
// animated picture. Tapping the gift sends the offer away and has the map's
// heads-up display that opened it pay the pack; Close only goes. It swallows
// every touch and handles no key.
class GiftSpecialOfferLayer : public engine::Layer {
 public:
  static GiftSpecialOfferLayer* create() { return engine::create<GiftSpecialOfferLayer>(); }
  bool init() override;

  // The gift area's handler.
  void GiftAreaCallBack(engine::Node* sender);
  // The close button's handler.
  void NextSceneCallBack(engine::Node* sender);
  // Grants the pack: the board leaves upward, then BuyOverRemoveItself.
  void SetNewCoinNum(float dt);
  // The end of the leaving move after a grant: the opener pays, the offer goes.
  void BuyOverRemoveItself(engine::Node* node);
  // The end of the closing move.
  void RemoveItself(engine::Node* node);

  bool onTouchBegan(engine::Touch&) override { return true; }

  int getOpenerType() const { return openerType; }
  int getCoinCount() const { return coinCount; }
  engine::Sprite* getDim() const { return dimSprite; }
  engine::Sprite* getBoard() const { return offerBoard; }
  engine::Label* getCoinLabel() const { return coinLabel; }

 private:
  int openerType = 0;
  engine::Sprite* dimSprite = nullptr;
  engine::Sprite* offerBoard = nullptr;
  int coinCount = 0;
  engine::Label* coinLabel = nullptr;
  // Set by the first tap on the gift: the pack is on its way, Close no longer
  // sends the offer away without it.
  bool granted = false;
};
