/*
 * Sells ad-free time for coins and shows what is left of a running period. init reads the stored
 * limit and start time and either starts the countdown or shows a caption picture. A purchase goes
 * through CoinBuyCallback, which charges the coins, stores the new state and restarts the
 * countdown. CheckTimeGo derives the display afresh from the clock at each step, so late or missed
 * steps add no drift. The countdown and the caption share one area of the board, and each removes
 * or hides the other when it takes over.
 */
#include "meta/RemoveAdsLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "meta/ShopLayerTable.h"

namespace {

constexpr std::uint8_t kDimAlpha = 140;
constexpr const char* kTimeFont = "RemoveAds_TimeFont.fnt";

struct PriceRow {
  int tag;
  const char* normal;
  const char* pressed;
  engine::Vec2 position;
};
constexpr PriceRow kButtons[] = {
    {RemoveAdsLayer::TwoHoursTag, "RemoveAds_Button1_0.png", "RemoveAds_Button1_1.png", {320, 255}},
    {RemoveAdsLayer::OneDayTag, "RemoveAds_Button2_0.png", "RemoveAds_Button2_1.png", {320, 175}},
    {RemoveAdsLayer::ForGoodTag, "RemoveAds_Button3_0.png", "RemoveAds_Button3_1.png", {320, 100}},
    {RemoveAdsLayer::VipTag, "RemoveAds_VIP_0.png", "RemoveAds_VIP_1.png", {230, 100}},
};

// Any tag other than the two timed ones gets the highest price, so the caller has to check the tag
// first.
int priceOf(int tag) {
  switch (tag) {
    case RemoveAdsLayer::TwoHoursTag: return 200;
    case RemoveAdsLayer::OneDayTag: return 500;
    default: return 2000;
  }
}

// Seconds are kept as 32-bit unsigned values, the type of start and duration, so that CheckTimeGo
// can subtract them without mixing signs.
std::uint32_t nowSeconds() { return static_cast<std::uint32_t>(engine::unixTime()); }

// Minutes and seconds below ten get a leading zero.
Text64 twoDigits(std::uint32_t value) { return value > 9 ? format64("%u", value) : format64("%d%u", 0, value); }

// The label is added at scale 0, which means hidden here: setShown switches the scale between 0
// and 1, and shownCountdown reads it back. A null return is tolerated by the users of these
// labels.
engine::Label* timeLabel(engine::Node* layer, engine::Vec2 position, const char* text) {
  engine::Label* label = engine::Label::createWithBMFont(kTimeFont, text);
  if (!label) return nullptr;
  label->setPosition(position);
  label->setScale(0);
  layer->addChild(label);
  return label;
}

void setShown(engine::Label* label, bool shown) {
  if (label) label->setScale(shown ? 1 : 0);
}

}  // namespace

bool RemoveAdsLayer::init() {
  if (!initWithColor({0, 0, 0, kDimAlpha})) return false;
  GlobalData& data = GlobalData::instance();
  // Remembered now because CoinBuyCallback overwrites the stored window type when it opens the
  // store, while SetCoinNewNum still needs to know who opened this offer.
  openerWindowType = data.getWindowType();

  const engine::Size visible = engine::Director::instance().getVisibleSize();
  board = engine::Sprite::create("RemoveAds_Board.png");
  if (!board) return false;
  board->setPosition(visible.width / 2, visible.height + 500);
  addChild(board, 0);
  const engine::Size size = board->getContentSize();

  // Asked first: an ad-free period that has run out ends here.
  data.getAdShow();
  duration = data.getAdsLimit();
  start = data.getAdsTimeRecord();

  engine::Menu* buttons = engine::Menu::create();
  if (!buttons) return false;
  board->addChild(buttons, 1);
  if (engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { GuanbiCallback(sender); })) {
    close->setPosition(400, size.height - 50);
    buttons->addChild(close);
  }
  for (const PriceRow& row : kButtons) {
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        row.normal, row.pressed, [this](engine::Node* sender) { CoinBuyCallback(sender); });
    if (!button) return false;
    button->setPosition(row.position);
    // The four buttons share one handler, which tells them apart by this tag.
    button->setTag(row.tag);
    buttons->addChild(button);
  }
  popup_parts::moveThrough(board, {{{240, 420}, 0.25f}, {{240, 440}, 0.1f}});

  engine::Layer* labels = engine::Layer::create();
  if (!labels) return false;
  board->addChild(labels, 2);
  coins = data.getTotalCoin();
  coinLabel = popup_parts::addCoinCounter(labels, {100, 580}, {115, 585}, coins);
  const engine::Vec2 hours(224, 366);
  const engine::Vec2 minutes(275, 365);
  hoursLabel = timeLabel(labels, hours, "0");
  colonLabels[0] = timeLabel(labels, hours + engine::Vec2(20, 2), ":");
  minutesLabel = timeLabel(labels, minutes, "00");
  colonLabels[1] = timeLabel(labels, minutes + engine::Vec2(20, 2), ":");
  secondsLabel = timeLabel(labels, minutes + engine::Vec2(47, 0), "00");

  // With the toggle at 1 the first caption is picture 1.
  wordToggle = 1;
  if (duration != 0)
    startCountdown();
  else
    TheTipTextTrans(0);

  setSwallowsTouches(true);
  setTouchEnabled(true);
  setKeyboardEnabled(true);
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

// The first step runs at once, as the schedule alone would leave the labels hidden for a second.
// start and duration have to be set before this call.
void RemoveAdsLayer::startCountdown() {
  CheckTimeGo(0);
  schedule("CheckTimeGo", [this](float dt) { CheckTimeGo(dt); }, 1.0f);
}

void RemoveAdsLayer::SetCoinNewNum() {
  coins = GlobalData::instance().getTotalCoin();
  if (coinLabel) coinLabel->setString(format64("%d", coins));
  // For other window types the refresh ends with this layer's own label.
  if (openerWindowType != WindowType::ToLevelMap && openerWindowType != WindowType::MapAdFreeOrLevelStore) return;
  if (CoinCounterOpener* opener = openerLink<CoinCounterOpener>(this)) opener->SetCoinNewNum();
}

void RemoveAdsLayer::CoinBuyCallback(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  const int tag = sender ? sender->getTag() : 0;
  // A null sender gives tag 0 and the VIP button has tag 4; both fall outside 1 to 3 and end here
  // with nothing charged.
  if (tag < TwoHoursTag || tag > ForGoodTag) return;
  GlobalData& data = GlobalData::instance();
  // A value below On means advertisements are already off, so a tip is shown instead of selling a
  // second period on top.
  if (data.getAdShow() < AdShow::On) {
    showTip("RemoveAds_Tips3.png", 270, 400);
    return;
  }
  const int price = priceOf(tag);
  // The comparison uses the layer's own copy of the balance, which SetCoinNewNum keeps current. An
  // exact balance is enough: 200 coins buy the two hours.
  if (coins < price) {
    // The store reads the window type in its init, so it has to be set before create.
    data.setWindowType(WindowType::AdFreeOfferStore);
    if (ShopLayerTable* store = ShopLayerTable::create()) {
      store->setPosition(0, 0);
      addChild(store, 1);
    }
    return;
  }
  data.setTotalCoin(-price);
  SetCoinNewNum();
  if (tag == ForGoodTag) {
    showTip("RemoveAds_Tips1.png", 270, 400);
    data.setAdShow(AdShow::OffForGood);
    // A limit of 0 makes the next opening show a caption instead of a countdown.
    data.setAdsLimit(0);
  } else {
    data.setAdShow(AdShow::AdFreePeriod);
    // The same start and duration go into the members and into the stored data, so a reopened
    // offer continues the countdown where it stands.
    start = nowSeconds();
    data.setAdsTimeRecord(start);
    // Two hours are 7200 seconds and one day is 86400.
    duration = tag == TwoHoursTag ? 7200 : 86400;
    data.setAdsLimit(duration);
    // An earlier period that ended on this board left the captions alternating; without this stop
    // the next change would put a caption over the new countdown.
    unschedule("TheTipTextTrans");
    startCountdown();
    showTip("RemoveAds_Tips2.png", 240, 370);
  }
  PlatformBridge::GoogleRemoveBanner();
}

void RemoveAdsLayer::showTip(const char* picture, float from, float to) {
  engine::Sprite* tip = engine::Sprite::create(picture);
  if (!tip) return;
  const float x = board->getContentSize().width / 2;
  tip->setPosition(x, from);
  tip->setOpacity(100);
  board->addChild(tip, 2);
  // The fades and the pause add up to 0.3 + 1.4 + 0.3 = 2 seconds, the length of the rise that
  // runs beside them. The tip is removed after both.
  tip->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::Sequence::create(engine::FadeTo::create(0.3f, 255), engine::DelayTime::create(1.4f),
                                                     engine::FadeTo::create(0.3f, 150)),
                            engine::MoveTo::create(2.0f, {x, to})),
      engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

void RemoveAdsLayer::CheckTimeGo(float) {
  // The last second still counts as running: with start 1000 and duration 7200, time 8200 shows
  // 0:00:00 and 8201 ends the period.
  const std::uint32_t elapsed = nowSeconds() - start;
  // Unsigned: a clock set back before the start also ends the period.
  if (elapsed > duration) {
    GlobalData::instance().setAdShow(AdShow::On);
    board->removeChildByTag(LeftTimeTag);
    for (engine::Label* label : {hoursLabel, colonLabels[0], minutesLabel, colonLabels[1], secondsLabel})
      setShown(label, false);
    TheTipTextTrans(0);
    // The caption just shown stays for 4 seconds before the first change.
    schedule("TheTipTextTrans", [this](float dt) { TheTipTextTrans(dt); }, 4.0f);
    unschedule("CheckTimeGo");
    return;
  }
  // The pointer is cleared with the removal because TheTipTextTrans would otherwise use it again
  // later.
  if (caption) {
    caption->removeFromParent();
    caption = nullptr;
  }
  // The lookup by tag keeps the picture single, though this step runs every second.
  if (!board->getChildByTag(LeftTimeTag)) {
    if (engine::Sprite* leftTime = engine::Sprite::create("RemoveAds_LeftTime.png")) {
      leftTime->setPosition(270, 397);
      board->addChild(leftTime, 1, LeftTimeTag);
    }
  }
  // For example, 3725 seconds left give 1 hour and a rest of 125, so 2 minutes and 5 seconds,
  // shown as 1:02:05.
  const std::uint32_t left = duration - elapsed;
  const std::uint32_t rest = left % 3600;
  const std::uint32_t minutes = rest / 60;
  if (hoursLabel) hoursLabel->setString(format64("%u", left / 3600));
  // A rest above 599 seconds means ten minutes or more, which need no leading zero.
  if (minutesLabel) minutesLabel->setString(rest > 599 ? format64("%u", minutes) : twoDigits(minutes));
  if (secondsLabel) secondsLabel->setString(twoDigits(rest % 60));
  for (engine::Label* label : {hoursLabel, colonLabels[0], minutesLabel, colonLabels[1], secondsLabel})
    setShown(label, true);
}

void RemoveAdsLayer::TheTipTextTrans(float) {
  // Toggle 1 gives picture 1 and toggle 0 gives picture 2; flipping it afterwards makes the calls
  // alternate.
  const int number = 2 - wordToggle;
  wordToggle = 1 - wordToggle;
  if (caption) caption->removeFromParent();
  // The member is overwritten even when the picture fails to load, so it never keeps pointing at
  // the removed caption.
  caption = engine::Sprite::create(format64("RemoveAds_Word%d.png", number));
  if (!caption) return;
  caption->setPosition(280, 380);
  board->addChild(caption, 1);
}

std::array<std::string, 3> RemoveAdsLayer::shownCountdown() const {
  auto shown = [](const engine::Label* label) {
    return label && label->getScale() > 0 ? label->getString() : std::string();
  };
  return {shown(hoursLabel), shown(minutesLabel), shown(secondsLabel)};
}

void RemoveAdsLayer::GuanbiCallback(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  closeBoard();
}

void RemoveAdsLayer::onKeyReleased(int keyCode) {
  if (keyCode == engine::KeyCode::Back) closeBoard();
}

// Shared by the close button and Back. The layer's own colour fades during the same 0.3 s in which
// the board leaves, and the layer is removed when the slide ends.
void RemoveAdsLayer::closeBoard() {
  popup_parts::moveThrough(board, {{{240, 1200}, 0.3f}},
                           [this](engine::Node* node) { RemoveitselfCallBack(node); });
  runAction(engine::FadeTo::create(0.3f, 0));
}

void RemoveAdsLayer::RemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}

void RemoveAdsLayer::RemoveitselfCallBack(engine::Node*) { removeFromParent(); }
