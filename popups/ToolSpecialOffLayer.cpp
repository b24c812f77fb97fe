/*
 * Runs a booster offer from entry to exit. init() takes the booster kind from the stored tip, and
 * that one number picks the price, the picture and the button art. Buying and closing meet in
 * slideOut(), which locks the popup, sends the board away and then calls the end handler it was
 * given; that handler reports to the result popup and removes the offer. The coin total in
 * GlobalData is the one that counts, and coinCount is only the copy last read from it or shown.
 */
#include "popups/ToolSpecialOffLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "meta/ShopLayerTable.h"
#include "popups/CompleteGameLayer.h"
#include "popups/PopupParts.h"

namespace {

// Indexed by booster kind minus one, so kind 2 costs kPrices[1], 100 coins.
constexpr int kPrices[3] = {55, 100, 70};

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

}  // namespace

int ToolSpecialOffLayer::priceOf(int type) {
  return type >= BoosterType::Lollipop && type <= BoosterType::Reorder ? kPrices[type - 1] : 0;
}

bool ToolSpecialOffLayer::init() {
  if (!engine::Layer::init()) return false;
  buyType = GlobalData::instance().getThelevelTip();
  // Only the three boosters' tips lead here.
  if (priceOf(buyType) == 0) return false;
  dim = addPopupDim(this, -3, -1, 0.6f, 220, 0.3f);
  board = addPopupSprite(this, "BDiscount_Board.png", BoardAboveScreen, 0);
  if (!board) return false;
  const engine::Size size = board->getContentSize();

  if (engine::Layer* counter = engine::Layer::create()) {
    board->addChild(counter);
    coinCount = GlobalData::instance().getTotalCoin();
    coinLabel = popup_parts::addCoinCounter(counter, {80, 430}, {90, 435}, coinCount);
  }
  addPopupSprite(board, format64("BDiscount_Booster_%d.png", buyType).str(), {size.width / 2, size.height / 2 + 60},
                 1);
  addPopupSprite(board, "BDiscount_Off.png", {size.width - 60, size.height / 2 + 70}, 1);

  buyButton = engine::MenuItemImage::create(format64("BDiscount_BuyButton_%d.png", buyType).str(),
                                            format64("BDiscount_BuyButtonPress_%d.png", buyType).str(),
                                            [this](engine::Node* sender) { ToolBuyCallBack(sender); });
  if (buyButton) {
    buyButton->setPosition(size.width / 2, 70);
    buyButton->setScale(0.9f);
  }
  closeButton = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (closeButton) closeButton->setPosition(size.width - 10, size.height - 15);
  buttonMenu = engine::Menu::create({buyButton, closeButton});
  if (buttonMenu) {
    buttonMenu->setPosition(0, 0);
    board->addChild(buttonMenu, 1);
  }

  // The board comes down from above the screen to y 430, then settles at y 440 in a short second
  // move.
  popup_parts::moveThrough(board, {{{240, 430}, 0.3f}, {{240, 440}, 0.1f}});
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void ToolSpecialOffLayer::SetCoinNewNum() {
  coinCount = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coinCount));
  if (CoinCounterOpener* result = openerLink<CoinCounterOpener>(this)) result->SetCoinNewNum();
}

void ToolSpecialOffLayer::ToolBuyCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  const int price = priceOf(buyType);
  // The balance as it stands now: a store opened over the offer may have brought coins.
  coinCount = GlobalData::instance().getTotalCoin();
  // At a price of 55, a balance of 55 is enough and leaves 0, while 54 opens the store. decided
  // stays false on this path, so the offer can still be bought or closed afterwards.
  if (coinCount < price) {
    // The store refreshes the offer when it closes.
    GlobalData::instance().setWindowType(WindowType::ToLevelMap);
    if (ShopLayerTable* store = ShopLayerTable::create()) {
      store->setPosition(0, 0);
      addChild(store, 2);
    }
    return;
  }
  coinCount -= price;
  if (coinLabel) coinLabel->setString(format64("%d", coinCount));
  // setTotalCoin() takes the change, not the new total, hence the minus sign. SetCoinNewNum() has
  // to follow it, because it reads the total back for the labels of both popups.
  GlobalData::instance().setTotalCoin(-price);
  SetCoinNewNum();
  slideOut(&ToolSpecialOffLayer::BuyOverRemoveItself);
}

void ToolSpecialOffLayer::NextSceneCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  slideOut(&ToolSpecialOffLayer::RemoveItself);
}

// The member pointer names what happens once the board is gone, so the purchase is charged before
// the slide but handed over only after it.
void ToolSpecialOffLayer::slideOut(void (ToolSpecialOffLayer::*then)(engine::Node*)) {
  decided = true;
  if (buttonMenu) buttonMenu->setEnabled(false);
  slideBoardAway(board, dim, 0.08f, [this, then](engine::Node* node) { (this->*then)(node); });
}

void ToolSpecialOffLayer::BuyOverRemoveItself(engine::Node* node) {
  if (CompleteGameLayer* result = openerLink<CompleteGameLayer>(this)) result->BuyOverContinuePlayGame();
  if (node) node->removeFromParent();
  // Last, because leaving the parent can destroy this object; the opener is looked up and called
  // while the offer is still attached.
  removeFromParent();
}

void ToolSpecialOffLayer::RemoveItself(engine::Node*) {
  if (CompleteGameLayer* result = openerLink<CompleteGameLayer>(this)) result->ContinuePlayGame();
  removeFromParent();
}

void ToolSpecialOffLayer::ShowInterstitalAds(float) { showBoardNativeAd(); }
