/*
 * Runs a prize wheel popup: a spin paid with coins or a watched video picks a random sector, turns
 * the wheel to it and offers that sector's prize in a collect popup. The popup answers through
 * DoubleTheLuckyGift, which starts the fly-in payout. The button group stays disabled from the
 * start of a spin until that answer, so spins cannot overlap. IsPayingOut additionally holds back
 * closing and the gift while coins or boosters are landing. Each spin also advances a stored
 * counter up to GiftSpins, where the gift button unlocks, and collecting the gift sets it back to
 * 0.
 */
#include "meta/LuckyWheelLayer.h"

#include <array>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "meta/ShopLayerTable.h"
#include "meta/WatchVideoDoubleLayer.h"
#include "popups/PopupParts.h"

namespace {

constexpr const char* kSpinFont = "LuckyWheel_ProgressFont.fnt";
constexpr std::uint8_t kDimOpacity = 180;
constexpr int kGiftPulseTag = 1;
constexpr float kPollInterval = 0.4f;
// The wheel starts turned back by half a sector, and every spin ends on the
// middle of its sector after seven turns: 2538 = 7 x 360 + 18.
constexpr float kRestingRotation = -18;
constexpr float kSpinTurns = 2538;
// A full turn divided by the ten sectors, so it has to change together with Sectors and the prize
// table.
constexpr float kSectorDegrees = 36;

// What each sector wins, by sector number.
constexpr std::array<LuckyWheelLayer::Prize, LuckyWheelLayer::Sectors> kPrizes{{
    {BoosterType::RainbowBomb, 1},
    {DoubleType::Coins, 20},
    {DoubleType::Coins, 30},
    {BoosterType::Reorder, 1},
    {DoubleType::Coins, 40},
    {DoubleType::Coins, 2},
    {BoosterType::Lollipop, 1},
    {DoubleType::Coins, 10},
    {BoosterType::Lollipop, 1},
    {DoubleType::Coins, 100},
}};

void playSound(const char* file) { MusicPlayManager::instance().PlaySoundEffect(file); }

engine::Label* spinFontLabel(engine::Node* holder, const Text64& text, engine::Vec2 at) {
  engine::Label* label = engine::Label::createWithBMFont(kSpinFont, text);
  if (!label) return nullptr;
  label->setPosition(at);
  holder->addChild(label);
  return label;
}

}  // namespace

// A sector outside 0 to 9 yields type -1 with amount 0 instead of reading past the table. Sector
// 5, for instance, is 2 coins.
LuckyWheelLayer::Prize LuckyWheelLayer::PrizeOf(int sector) {
  return sector >= 0 && sector < Sectors ? kPrizes[static_cast<std::size_t>(sector)] : Prize{-1, 0};
}

// Integer arithmetic, so multiplying before dividing matters: 5 spins give 3000 / 360 = 8, plus 42
// is 50. Ten spins give 16 + 42 = 58.
int LuckyWheelLayer::BarPercentOf(int spins) { return spins * 600 / 360 + 42; }

// Builds the board first because the wheel, the bar and the buttons are placed from its size and
// added to it. Parts that later code uses without a null check make init fail when they cannot be
// created; the dim and the two labels may be null and are checked at each use.
bool LuckyWheelLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  dim = addPopupDim(this, -3, -1, 0.6f, kDimOpacity);

  board = engine::Sprite::create("LuckyWheel_board.png");
  if (!board) return false;
  board->setPosition(engine::Director::instance().getVisibleSize().width / 2, 1200);
  addChild(board, 0);
  engine::Layer* holder = engine::Layer::create();
  if (!holder) return false;
  board->addChild(holder, 1);
  // The board drops from y 1200 to 470, then settles back up to 480. Both stops use x 240,
  // whatever the view's width was at the start.
  popup_parts::moveThrough(board, {{{240, 470}, 0.25f}, {{240, 480}, 0.1f}});
  const engine::Size size = board->getContentSize();

  wheel = addPopupSprite(board, "LuckyWheel_Circle.png", {size.width / 2, size.height / 2}, 1);
  if (!wheel) return false;
  wheel->setRotation(kRestingRotation);
  coinsLanded = coinsExpected = 0;
  boosterPanel.reset();

  engine::Sprite* ring = engine::Sprite::create("LuckyWheel_Progress.png");
  radialBar = engine::ProgressTimer::create(ring);
  if (!radialBar) return false;
  radialBar->setType(engine::ProgressType::Radial);
  radialBar->setReverseDirection(true);
  radialBar->setPosition(size.width / 2, 248);
  board->addChild(radialBar, 0);
  addPopupSprite(board, "LuckyWheel_pointer.png", {size.width / 2, size.height / 2}, 1);

  GlobalData& data = GlobalData::instance();
  coinValue = data.getTotalCoin();
  coinLabel = popup_parts::addCoinCounter(holder, {100, 540}, {110, 545}, coinValue);
  spinCounter = data.getLuckyWheelRotateTime();
  spinLabel = spinFontLabel(holder, format64("%d", spinCounter), {size.width / 2 - 10, 40});
  // The limit is a label of its own that stays fixed; setSpinCounter rewrites just the number to
  // its left.
  spinFontLabel(holder, format64("%s%d", "/", GiftSpins), {size.width / 2 + 18, 40});
  radialBar->setPercentage(static_cast<float>(BarPercentOf(spinCounter)));

  closeButton = popup_parts::closeButton([this](engine::Node* sender) { ReturnToolCallBack(sender); });
  if (!closeButton) return false;
  closeButton->setPosition(size.width, size.height - 40);
  // The video button needs both an unused free spin and a video ready at this moment; the choice
  // is not made again while the popup is open, except after a watched video.
  spinButton = makeSpinButton(data.getLuckyWheelFree() == 1 && PlatformBridge::GetVideoADStatus() == 1);
  giftButton = engine::MenuItemImage::create("LuckyWheel_Gift_After.png", "LuckyWheel_Gift_After.png",
                                             "LuckyWheel_Gift_Before.png",
                                             [this](engine::Node* sender) { GiftToolCallBack(sender); });
  if (!spinButton || !giftButton) return false;
  giftButton->setPosition(305, 55);
  giftButton->setEnabled(false);
  // The counter is stored, so a wheel closed with a full counter opens again with its gift still
  // to collect.
  if (spinCounter == GiftSpins) startGiftPulse();
  buttonGroup = engine::Menu::create({closeButton, spinButton, giftButton});
  if (!buttonGroup) return false;
  buttonGroup->setPosition(0, 0);
  board->addChild(buttonGroup, 1);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  playSound("Music/BoardSlide.mp3");
  return true;
}

// The third picture is the one shown while the button is disabled, so either kind turns into the
// waiting picture during a spin. The caller adds the button to the group; videoSpin changes only
// once the button exists.
engine::MenuItemImage* LuckyWheelLayer::makeSpinButton(bool video) {
  engine::MenuItemImage* button =
      video ? engine::MenuItemImage::create("LuckyWheel_VideoBtn_0.png", "LuckyWheel_VideoBtn_1.png",
                                            "LuckyWheel_WaitBtn_0.png",
                                            [this](engine::Node* sender) { WatchVideoCallBack(sender); })
            : engine::MenuItemImage::create("LuckyWheel_BuyBtn_0.png", "LuckyWheel_BuyBtn_1.png",
                                            "LuckyWheel_WaitBtn_0.png",
                                            [this](engine::Node* sender) { NextSceneCallBack(sender); });
  if (!button) return nullptr;
  videoSpin = video;
  button->setPosition(board->getContentSize().width / 2, -80);
  if (video) {
    if (engine::Sprite* tip = addPopupSprite(button, "LuckyWheel_AD_Tip.png",
                                             {button->getContentSize().width / 2, -5}, 1))
      tip->setTag(VideoTipTag);
  }
  return button;
}

// One pulse takes 5 seconds, growing to 1.1 and shrinking back. The tag lets GiftToolCallBack stop
// this action alone.
void LuckyWheelLayer::startGiftPulse() {
  giftButton->setEnabled(true);
  engine::Action* pulse = giftButton->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(2.5f, 1.1f), engine::ScaleTo::create(2.5f, 1))));
  if (pulse) pulse->setTag(kGiftPulseTag);
}

void LuckyWheelLayer::setSpinCounter(int spins) {
  spinCounter = spins;
  if (spinLabel) spinLabel->setString(format64("%d", spinCounter));
  // Stored at once, so that a gift collected cannot be paid again after the
  // game is left without the close button.
  GlobalData::instance().setLuckyWheelRotateTime(spinCounter);
}

// Does nothing when the parent offers no coin counter.
void LuckyWheelLayer::refreshOpener() {
  if (CoinCounterOpener* opener = openerLink<CoinCounterOpener>(this)) opener->SetCoinNewNum();
}

// A popup standing on the wheel reaches this through its opener link, and refreshOpener passes the
// news on to the wheel's own parent, so both counters follow one balance change.
void LuckyWheelLayer::SetCoinNewNum() {
  coinValue = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coinValue));
  refreshOpener();
}

void LuckyWheelLayer::NextSceneCallBack(engine::Node*) {
  playSound("Music/buttonSub.mp3");
  GlobalData& data = GlobalData::instance();
  // The balance itself decides: coins bought in a store opened over the wheel count.
  coinValue = data.getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coinValue));
  if (coinValue < SpinPrice) {
    // Set before the store is created, since a popup copies the window type while it is built.
    data.setWindowType(WindowType::LuckyWheelStore);
    if (ShopLayerTable* store = ShopLayerTable::create()) {
      store->setPosition(0, 0);
      addChild(store, 2);
    }
    return;
  }
  coinValue -= SpinPrice;
  if (coinLabel) coinLabel->setString(format64("%d", coinValue));
  // Takes the change, not the new balance: with 120 coins, -50 is passed and 70 remain. The opener
  // is refreshed afterwards so that it reads the reduced balance.
  data.setTotalCoin(-SpinPrice);
  refreshOpener();
  LuckyWheelStartRotate();
}

void LuckyWheelLayer::WatchVideoCallBack(engine::Node*) {
  playSound("Music/buttonSub.mp3");
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kPollInterval,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

// A video ended without reward stops the poll and changes nothing; any other status except Watched
// keeps it running. Watched uses up the free spin and starts the wheel.
bool LuckyWheelLayer::CheckTheRewardNum(int playStatus) {
  if (playStatus == VideoPlayStatus::EndedWithoutReward) return true;
  if (playStatus != VideoPlayStatus::Watched) return false;
  // Today's free spin is used: the coin-spin button takes the video button's place.
  if (engine::MenuItemImage* coinSpin = makeSpinButton(false)) {
    spinButton->removeFromParent();
    spinButton = coinSpin;
    buttonGroup->addChild(coinSpin);
  }
  GlobalData::instance().setLuckyWheelFree(0);
  LuckyWheelStartRotate();
  return true;
}

// The prize is decided here, before the wheel moves; the animation merely leads to it, and
// StopRotateItself reads the stored sector at the end.
void LuckyWheelLayer::LuckyWheelStartRotate() {
  playSound("Music/Wheel_Spin.mp3");
  // A payout still landing keeps its counts; a new one starts from nothing.
  if (!IsPayingOut()) coinsLanded = coinsExpected = 0;
  buttonGroup->setEnabled(false);
  spinButton->setEnabled(false);
  sector = engine::rand() % Sectors;
  // Gives 13, 15, 17 or 19 seconds. The target angle is absolute: sector 3 ends at 108 + 2538 =
  // 2646 degrees, which is 126 past seven full turns.
  const float seconds = static_cast<float>(13 + 2 * (engine::rand() % 4));
  wheel->runAction(engine::Sequence::create(
      engine::EaseExponentialOut::create(
          engine::RotateTo::create(seconds, kSectorDegrees * static_cast<float>(sector) + kSpinTurns)),
      engine::CallFuncN::create([this](engine::Node* node) { StopRotateItself(node); })));
  // A full counter stays at 10 until the gift is collected. Further spins leave here, so the pulse
  // is started just once, by the spin that reaches 10.
  if (spinCounter >= GiftSpins) return;
  setSpinCounter(spinCounter + 1);
  radialBar->runAction(engine::ProgressTo::create(1, static_cast<float>(BarPercentOf(spinCounter))));
  if (spinCounter == GiftSpins) startGiftPulse();
}

void LuckyWheelLayer::StopRotateItself(engine::Node*) {
  // The button leaves its waiting picture now, but takes no tap while the group around it is still
  // disabled.
  spinButton->setEnabled(true);
  const Prize prize = PrizeOf(sector);
  if (prize.type == DoubleType::Coins)
    SetCoinFlyNum(0, prize.amount);
  else
    SetToolNewNum(prize.type, prize.amount);
  // The buttons wait for the prize to be collected; without its popup they are back at once.
  if (!getChildByTag(PrizePopupTag)) buttonGroup->setEnabled(true);
}

// The prize travels to the popup through GlobalData, so type, amount and window type must all be
// set before create. Nothing is paid yet.
void LuckyWheelLayer::SetToolNewNum(int type, int count) {
  GlobalData& data = GlobalData::instance();
  data.setDoubleType(type);
  data.setDoubleCoin(count);
  data.setWindowType(WindowType::LuckyWheelPrize);
  if (WatchVideoDoubleLayer* popup = WatchVideoDoubleLayer::create()) {
    popup->setPosition(0, 0);
    addChild(popup, 1, PrizePopupTag);
  }
}

// Coins take the same way through the collect popup as boosters; the first argument is ignored.
void LuckyWheelLayer::SetCoinFlyNum(int, int amount) { SetToolNewNum(DoubleType::Coins, amount); }

// The amount comes from the popup and need not equal the sector's. Amounts from 11 up fly as coins
// worth 10, smaller ones as coins worth 2: 30 becomes three coins, 10 becomes five. A type that is
// neither coins nor within the booster range pays nothing.
void LuckyWheelLayer::DoubleTheLuckyGift(int rewardType, int amount) {
  buttonGroup->setEnabled(true);
  if (rewardType == DoubleType::Coins)
    SetCoinFlyNumCall(amount >= 11 ? 10 : 2, amount);
  else if (rewardType >= BoosterType::Lollipop && rewardType <= BoosterType::Reorder)
    SetToolNewNumCall(rewardType, amount);
}

void LuckyWheelLayer::GiftToolCallBack(engine::Node*) {
  playSound("Music/buttonSub.mp3");
  // The gift shares the payout's counts: it waits for a prize still landing.
  if (IsPayingOut()) return;
  radialBar->runAction(engine::ProgressTo::create(1, static_cast<float>(BarPercentOf(0))));
  // The counter is cleared in the store before the payout begins.
  setSpinCounter(0);
  giftButton->stopActionByTag(kGiftPulseTag);
  // The pulse may be stopped halfway, which would leave the button enlarged.
  giftButton->setScale(1);
  giftButton->setEnabled(false);
  // Five coins worth 10 each, 50 in all.
  SetCoinFlyNumCall(10, SpinPrice);
}

void LuckyWheelLayer::ReturnToolCallBack(engine::Node*) {
  playSound("Music/buttonSub.mp3");
  if (IsPayingOut()) return;
  GlobalData::instance().setLuckyWheelRotateTime(spinCounter);
  // Once on its way the popup takes no second close.
  buttonGroup->setEnabled(false);
  // The dim is gone after 0.08 seconds, well before the layer has finished its 0.3 second slide
  // upwards.
  if (dim) dim->runAction(engine::FadeTo::create(0.08f, 0));
  runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 800}),
                                     engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

// Runs as the last step of the closing sequence. Removal may release the layer, so nothing may use
// its members afterwards.
void LuckyWheelLayer::RemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}
