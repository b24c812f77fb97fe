/*
 * Sells packs of one booster type in the middle of a level and returns to that level with the
 * result. init takes the type from GlobalData and builds the board; a button then leads through
 * slideOut to one of three endings, for a purchase, a shortage of coins or a plain close. Coins
 * are charged at the tap, but the level hears of the boosters only when the board has slid away.
 * The decided flag, set by slideOut, bars a second choice in between. Each ending removes the
 * layer, and onExit then switches the advertisements back.
 */
#include "popups/ToolBuyLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "play/BlastPlayingScene.h"
#include "popups/PopupParts.h"

namespace {

constexpr int kPacks = 3;
constexpr int kBoostersPerPack = 3;
// Rows are booster types and columns are packs, both counted from 1 by the callers, so priceOf
// subtracts one from each.
constexpr int kPrices[3][kPacks] = {{120, 200, 270}, {200, 330, 450}, {90, 150, 200}};
// The heights of the three pack rows, from the board's centre.
constexpr float kRowOffsets[kPacks] = {-25, -115, -210};
// Tag 0 is the close button and tags 1 to 3 are the packs, so a tag doubles as the index into
// buttons.
constexpr int kCloseTag = 0;
constexpr float kReplaceFade = 0.3f;

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

// The banner comes back as the purchase goes, while advertisements are on.
void hideNativeShowBanner() {
  PlatformBridge::GoogleHideNative();
  if (GlobalData::instance().getAdShow() >= AdShow::On) PlatformBridge::GoogleShowBanner();
}

}  // namespace

// Type 2 with pack 3 costs 450. A result of 0 means there is no such pack, which both init and
// ToolBuyCallBack rely on, so no real pack may be priced at 0.
int ToolBuyLayer::priceOf(int type, int pack) {
  if (type < BoosterType::Lollipop || type > BoosterType::Reorder || pack < 1 || pack > kPacks) return 0;
  return kPrices[type - 1][pack - 1];
}

bool ToolBuyLayer::init() {
  if (!engine::Layer::init()) return false;
  buyType = GlobalData::instance().getBuyType();
  // Only the three boosters have packs and prices.
  if (priceOf(buyType, 1) == 0) return false;
  dim = addPopupDim(this, -3, -1, 0.6f, 220, 0.3f);
  board = addPopupSprite(this, "Booster_StoreBoard.png", BoardAboveScreen, 0);
  if (!board) return false;
  buildBoard();
  // The board comes down from above the screen to 415 and then settles 10 points higher, at 425.
  popup_parts::moveThrough(board, {{{240, 415}, 0.25f}, {{240, 425}, 0.1f}});
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void ToolBuyLayer::buildBoard() {
  const engine::Size size = board->getContentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  if (engine::Layer* counter = engine::Layer::create()) {
    board->addChild(counter);
    coinCount = GlobalData::instance().getTotalCoin();
    coinLabel = popup_parts::addCoinCounter(counter, {80, 615}, {95, 615}, coinCount);
    if (coinLabel) coinLabel->setScale(0.9f);
  }
  // The armature's movements count from 0, while the picture names below use the booster type
  // counted from 1.
  if (engine::Armature* tutorial = addPopupArmature(board, "BoosterTutorial", centre + engine::Vec2{0, 140}, 1,
                                                    buyType - 1))
    tutorial->setScale(0.9f);
  addPopupSprite(board, format64("Booster_StoreBoard_Use%d.png", buyType).str(), centre + engine::Vec2{0, 40}, 1);

  buttons[kCloseTag] = popup_parts::closeButton([this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (buttons[kCloseTag]) buttons[kCloseTag]->setPosition(size.width - 18, size.height - 40);
  for (int pack = 1; pack <= kPacks; ++pack) {
    const float rowY = centre.y + kRowOffsets[pack - 1];
    addPopupSprite(board, "Booster_StoreBoard_Color.png", {centre.x, rowY}, 1);
    addPopupSprite(board, format64("BoosterItem%d_%d.png", buyType, pack).str(), {110, rowY}, 1);
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        format64("BoosterButton%d_%d_1.png", buyType, pack).str(), format64("BoosterButton%d_%d_2.png", buyType, pack).str(),
        [this](engine::Node* sender) { ToolBuyCallBack(sender); });
    // A pack whose button cannot be created is skipped, and the remaining rows are still built.
    if (!button) continue;
    // ToolBuyCallBack learns the chosen pack from this tag alone, both for the price and for the
    // number of boosters.
    button->setTag(pack);
    button->setPosition(centre.x + 100, rowY);
    buttons[pack] = button;
  }
  buttonMenu = engine::Menu::create({buttons[1], buttons[2], buttons[3], buttons[kCloseTag]});
  if (buttonMenu) {
    buttonMenu->setPosition(0, 0);
    board->addChild(buttonMenu, 1);
  }
}

engine::MenuItemImage* ToolBuyLayer::getButton(int tag) const {
  return tag >= 0 && tag <= kPacks ? buttons[tag] : nullptr;
}

// The choice is locked before the board starts moving; otherwise a second tap during the slide
// could charge again. The member function passed in decides what the level is told at the end.
void ToolBuyLayer::slideOut(float dimSeconds, void (ToolBuyLayer::*then)(engine::Node*)) {
  decided = true;
  if (buttonMenu) buttonMenu->setEnabled(false);
  slideBoardAway(board, dim, dimSeconds, [this, then](engine::Node* node) { (this->*then)(node); });
}

void ToolBuyLayer::ToolBuyCallBack(engine::Node* sender) {
  if (decided || !sender) return;
  playButtonSound();
  packChosen = sender->getTag();
  const int price = priceOf(buyType, packChosen);
  // Returns before slideOut, so an unknown tag costs nothing and leaves the popup open.
  if (price == 0) return;
  // The balance as it stands now: coins may have come in since the popup opened.
  coinCount = GlobalData::instance().getTotalCoin();
  if (coinCount < price) {
    // Nothing is charged here; the popup closes and NoCoinContinuePlayGame tells the level why.
    slideOut(0.1f, &ToolBuyLayer::NoCoinRemoveItself);
    return;
  }
  coinCount -= price;
  if (coinLabel) coinLabel->setString(format64("%d", coinCount));
  // Passes the change, not the new total: a pack at 200 sends -200.
  GlobalData::instance().setTotalCoin(-price);
  slideOut(0.08f, &ToolBuyLayer::BuyOverRemoveItself);
}

void ToolBuyLayer::NextSceneCallBack(engine::Node*) {
  if (decided) return;
  playButtonSound();
  slideOut(0.08f, &ToolBuyLayer::RemoveItself);
}

void ToolBuyLayer::BuyOverRemoveItself(engine::Node* node) {
  // A pack holds three boosters per step, so pack 1 brings 3, pack 2 brings 6 and pack 3 brings 9.
  // The level is told while the layer is still attached, and the layer's own removal comes last.
  if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this))
    level->BuyOverContinuePlayGame(kBoostersPerPack * packChosen);
  if (node) node->removeFromParent();
  removeFromParent();
}

void ToolBuyLayer::NoCoinRemoveItself(engine::Node* node) {
  if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this)) level->NoCoinContinuePlayGame();
  if (node) node->removeFromParent();
  removeFromParent();
}

void ToolBuyLayer::RemoveItself(engine::Node* node) {
  if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this)) level->ContinuePlayGame();
  if (node) node->removeFromParent();
  removeFromParent();
}

// Placed here so that all three endings, and a level torn down with the popup open, restore the
// banner alike.
void ToolBuyLayer::onExit() {
  hideNativeShowBanner();
  engine::Layer::onExit();
}

void ToolBuyLayer::ReplayToolCallBack(engine::Node*) {
  playButtonSound();
  hideNativeShowBanner();
  // If no new scene can be made, the current one stays in place.
  if (engine::Scene* level = BlastPlayingScene::scene()) engine::Director::instance().replaceScene(level, kReplaceFade);
}

void ToolBuyLayer::ShowInterstitalAds(float) { showBoardNativeAd(); }
