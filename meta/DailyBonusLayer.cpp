/*
 * Shows the week's rewards as a list with a progress bar and, once a day, pays the reward of the
 * current day. init fixes the mode: Grant animates the bar and then pays, while Show only displays
 * the streak. In Grant the path is a chain of timers and actions: TheBarProgressRun,
 * TheStartShinRun, PregressOverShin, which pays, and at last TodayGiftOverTomorrow. The list
 * picture built in tableCellAtIndex carries the bar and all row markers, so the table must be
 * loaded before that chain starts. Closing slides the board away and gives control back to the
 * opener.
 */
#include "meta/DailyBonusLayer.h"

#include <ctime>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/particles/ParticleSystem.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

namespace {

constexpr std::uint8_t kDimAlpha = 128;
constexpr engine::Size kTableSize{370, 434};
constexpr float kCellWidth = 370;
// The bar grows by about a seventh a day: it stands on these steps and fills to the other.
constexpr float kStandingStep = 14.2f;
// On day 3 a grant starts with the bar at 2 * 14.2 = 28.4 and fills it to 3 * 14.3 = 42.9. On day
// 7 it goes from 85.2 to 100.1, so the last step fills the bar completely.
constexpr float kFillStep = 14.3f;
constexpr float kReceiveX = 300;
constexpr float kDoneX = 65;
constexpr float kCaptionY = 515;

// Coins, then lollipops, rainbow bombs and reorders, by day.
constexpr DailyBonusLayer::Reward kRewards[DailyBonusLayer::Days] = {
    {20, {0, 0, 0}, false}, {0, {1, 0, 0}, false},  {0, {0, 1, 0}, false}, {40, {0, 0, 1}, false},
    {60, {1, 0, 0}, false}, {100, {0, 0, 0}, false}, {0, {2, 2, 2}, true},
};

void addParticles(engine::Node* parent, const char* plist, engine::Vec2 at) {
  engine::ParticleSystem* particles = engine::ParticleSystem::create(plist);
  if (!particles) return;
  // The effect removes itself when it ends, so no pointer to it is kept.
  particles->setPosition(at);
  particles->setAutoRemoveOnFinish(true);
  parent->addChild(particles, 2);
}

}  // namespace

// Days count from 1 and the table from 0. A day outside 1 to 7 gives an empty reward instead of
// reading past the table.
DailyBonusLayer::Reward DailyBonusLayer::RewardOf(int day) {
  return day >= 1 && day <= Days ? kRewards[day - 1] : Reward{0, {0, 0, 0}, false};
}

// Height at which row i starts, counted from the bottom of the list with i = 0 for day 1. The
// division is done in whole numbers: were CellHeight 500, row 1 would start at 71.
float DailyBonusLayer::RowOffset(int i) { return static_cast<float>(static_cast<int>(CellHeight) * i / Days); }

// Packs the local date into one number, year first, so two dates can be compared as integers. tm
// counts years from 1900 and months from 0, hence the two corrections.
int DailyBonusLayer::Today() {
  const std::tm today = engine::localCalendar();
  return (today.tm_year + 1900) * 10000 + (today.tm_mon + 1) * 100 + today.tm_mday;
}

bool DailyBonusLayer::init() {
  if (!initWithColor({0, 0, 0, kDimAlpha})) return false;
  GlobalData& data = GlobalData::instance();
  // Copied at once, because the shared window type is overwritten when another popup opens.
  windowType = data.getWindowType();
  day = data.GetTheDayReward();
  // Today's reward is paid once: opened again the same day the bonus shows the streak.
  if (windowType == Grant && data.getDayRewardPaidDate() == Today()) windowType = Show;

  const engine::Size visible = engine::Director::instance().getVisibleSize();
  board = engine::Sprite::create("DailyBonus_Board.png");
  if (!board) return false;
  const engine::Size size = board->getContentSize();
  // Starts just above the visible area; moveThrough below brings it down to y 430 and lets it
  // settle at 440.
  board->setPosition(visible.width / 2, visible.height + size.height / 2);
  addChild(board, 0);
  caption = addPopupSprite(board, "DailyBonus_Word1.png", {size.width / 2, kCaptionY}, 2);
  captionToggle = 0;

  engine::MenuItemImage* close = popup_parts::closeButton([this](engine::Node* sender) { GuanbiCallback(sender); });
  engine::Menu* buttons = engine::Menu::create({close});
  if (!close || !buttons) return false;
  close->setPosition(420, size.height - 60);
  buttons->setPosition(0, 0);
  board->addChild(buttons, 1);

  table = engine::TableView::create(this, kTableSize);
  if (!table) return false;
  table->setVerticalFillOrder(engine::VerticalFillOrder::BottomUp);
  table->setDelegate(this);
  table->setPosition(36, 60);
  board->addChild(table, 1);
  // Has to follow the reading of day and windowType, since tableCellAtIndex uses both to set the
  // bar and the markers.
  table->reloadData();
  popup_parts::moveThrough(board, {{{240, 430}, 0.25f}, {{240, 440}, 0.1f}});

  setKeyboardEnabled(true);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  // Show has nothing to animate and sets its markers at once. Grant waits 0.7 s, by which time the
  // board's slide of 0.35 s is over.
  if (windowType != Grant)
    TheBarProgressRun(0);
  else
    scheduleOnce("TheBarProgressRun", [this](float dt) { TheBarProgressRun(dt); }, 0.7f);
  schedule("TheTipTextTrans", [this](float dt) { TheTipTextTrans(dt); }, 3.5f);
  return true;
}

// The whole week is a single cell, taller than a row; the days are positions on its picture.
int DailyBonusLayer::numberOfCells(engine::TableView*) { return 1; }

engine::Size DailyBonusLayer::cellSizeForIndex(engine::TableView*, int) { return {kCellWidth, CellHeight}; }

engine::TableViewCell* DailyBonusLayer::tableCellAtIndex(engine::TableView* view, int) {
  // A reused cell already carries its list, bar and markers, so they are not added a second time.
  if (engine::TableViewCell* reused = view->dequeueCell()) return reused;
  engine::TableViewCell* cell = engine::TableViewCell::create();
  if (!cell) return nullptr;
  list = engine::Sprite::create("DailyBonus_RewardList.png");
  if (!list) return cell;
  const engine::Size size = list->getContentSize();
  list->setPosition(size.width / 2 + 10, size.height / 2 - 10);
  cell->addChild(list);

  if (engine::Sprite* empty = addMarker("DailyBonus_FinishList_Empty.png", 50, 20))
    empty->setAnchorPoint({0.5f, 0});
  bar = engine::ProgressTimer::create(engine::Sprite::create("DailyBonus_FinishList.png"));
  if (bar) {
    bar->setType(engine::ProgressType::Bar);
    bar->setAnchorPoint({0.5f, 0});
    // The midpoint at the bottom and a change rate of 0 across and 1 upward make the bar grow from
    // the bottom to the top.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPosition(50, 20);
    // Before a grant the bar stands at yesterday's step, so that today's step can be seen filling.
    bar->setPercentage(static_cast<float>(windowType == Grant ? day - 1 : day) * kStandingStep);
    list->addChild(bar, 1);
  }
  // Marks the days before today. On day 4, i runs from 0 to 2, which are days 1 to 3; on day 1 the
  // loop does nothing. Today's own marker is added later by TheBarProgressRun or PregressOverShin,
  // depending on the mode.
  for (int i = 0; i <= day - 2; ++i) {
    if (engine::Sprite* receive = addMarker("DailyBonus_Receive.png", kReceiveX, RowOffset(i)))
      receive->setPositionY(receive->getContentSize().height + RowOffset(i));
    addMarker("DailyBonus_Done.png", kDoneX, RowOffset(i) + 30, 2);
  }
  return cell;
}

engine::Sprite* DailyBonusLayer::addMarker(const char* picture, float x, float y, int z) {
  return list ? addPopupSprite(list, picture, {x, y}, z) : nullptr;
}

// For the first three days the table scrolls for one second, and a grant waits 1.3 s so that the
// bar fills after the scroll. Later days need no scroll and start filling immediately.
void DailyBonusLayer::TheBarProgressRun(float) {
  if (day <= 3) {
    table->setContentOffsetInDuration({0, 20}, 1);
    if (windowType == Grant) scheduleOnce("TheStartShinRun", [this](float dt) { TheStartShinRun(dt); }, 1.3f);
  } else if (windowType == Grant) {
    TheStartShinRun(0);
  }
  if (windowType == Show) {
    if (engine::Sprite* today = addMarker("DailyBonus_Receive.png", kReceiveX, 0))
      today->setPositionY(today->getContentSize().height + RowOffset(day - 1));
    if (engine::Sprite* tomorrow = addMarker("DailyBonus_Tomorrow.png", kReceiveX, 0))
      tomorrow->setPositionY(tomorrow->getContentSize().height + RowOffset(day));
  }
}

// Fills the bar over two seconds and continues in PregressOverShin when it is full. Without a bar
// the chain ends here.
void DailyBonusLayer::TheStartShinRun(float) {
  if (!bar) return;
  bar->runAction(engine::Sequence::create(
      engine::ProgressTo::create(2, static_cast<float>(day) * kFillStep),
      engine::CallFuncN::create([this](engine::Node* node) { PregressOverShin(node); })));
}

// Stamps today's row with markers that shrink into place, and pays. Until this point today's date
// is not recorded as paid, so a popup opened anew would still be in Grant mode.
void DailyBonusLayer::PregressOverShin(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/GetReward.mp3");
  const float row = RowOffset(day - 1);
  if (engine::Sprite* done = addMarker("DailyBonus_Done.png", kDoneX, row + 25, 2)) {
    done->setScale(2.5f);
    done->runAction(engine::ScaleTo::create(0.3f, 1));
  }
  if (engine::Sprite* receive = addMarker("DailyBonus_Receive.png", kReceiveX, 0)) {
    receive->setPositionY(receive->getContentSize().height + row);
    receive->setScale(4);
    // Tomorrow's marker follows 1.9 s later: 0.5 s of shrinking and 1.4 s of rest.
    receive->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1), engine::DelayTime::create(1.4f),
        engine::CallFuncN::create([this](engine::Node* node) { TodayGiftOverTomorrow(node); })));
  }
  if (list) {
    const engine::Vec2 at(list->getContentSize().width / 2, row + 50);
    for (const char* plist : {"DailyBonus_Color1.plist", "DailyBonus_Color2.plist", "DailyBonus_Color3.plist"})
      addParticles(list, plist, at);
  }
  payReward();
}

void DailyBonusLayer::payReward() {
  GlobalData& data = GlobalData::instance();
  // Two guards: `paid` covers this popup, and the stored date covers another popup opened on the
  // same day. Both are set before anything is granted.
  if (paid || data.getDayRewardPaidDate() == Today()) return;
  paid = true;
  data.setDayRewardPaidDate(Today());
  const Reward reward = RewardOf(day);
  if (reward.coins > 0) {
    data.setTotalCoin(reward.coins);
    // The opener is told after the balance was written, because the level map's display reads the
    // balance again and ignores the amount.
    if (DailyBonusOpener* opener = openerLink<DailyBonusOpener>(this)) opener->RebackWindowCoin(reward.coins);
  }
  // The array index is the booster type minus 1, so the types must stay consecutive from 1 and in
  // the order of the reward table. On day 7 each of the three grows by 2.
  for (int booster = BoosterType::Lollipop; booster <= BoosterType::Reorder; ++booster) {
    const int count = reward.boosters[booster - 1];
    if (count > 0) data.setToolNum(booster, data.getToolNum(booster) + count);
  }
  if (reward.celebrate) {
    for (const char* plist : {"Cele_Red_Plane.plist", "Cele_Orange_Plane.plist", "Cele_Green_Plane.plist"})
      addParticles(this, plist, {240, 820});
  }
}

void DailyBonusLayer::TodayGiftOverTomorrow(engine::Node*) {
  // The list ends with day 7, so there is no row for a tomorrow after it.
  if (day > Days - 1) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
  if (engine::Sprite* tomorrow = addMarker("DailyBonus_Tomorrow.png", kReceiveX, 0)) {
    tomorrow->setPositionY(tomorrow->getContentSize().height + RowOffset(day));
    tomorrow->setScale(4);
    tomorrow->runAction(engine::ScaleTo::create(0.5f, 1));
  }
}

// Swaps the caption picture at each tick. The board opens with picture 1 and toggle 0, so the
// first tick shows 2, the next 1, and so on.
void DailyBonusLayer::TheTipTextTrans(float) {
  const int number = 2 - captionToggle;
  captionToggle = 1 - captionToggle;
  if (caption) caption->removeFromParent();
  caption = addPopupSprite(board, format64("DailyBonus_Word%d.png", number), {board->getContentSize().width / 2, kCaptionY}, 1);
}

void DailyBonusLayer::GuanbiCallback(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  closeBoard();
}

void DailyBonusLayer::onKeyReleased(int keyCode) {
  if (keyCode == engine::KeyCode::Back) closeBoard();
}

// Both ways of closing, the button and the Back key, end here. The board's slide and the fade of
// the dimming run side by side for 0.3 s; the first ends by removing the board, the second by
// removing the popup.
void DailyBonusLayer::closeBoard() {
  // A second close while the board leaves would hand the display back twice.
  if (closing) return;
  closing = true;
  popup_parts::moveThrough(board, {{{240, 1200}, 0.3f}}, [this](engine::Node* node) { RemoveItself(node); });
  runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::CallFuncN::create([this](engine::Node* node) {
                                       RemoveitselfToCoin(node);
                                     })));
}

void DailyBonusLayer::RemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}

void DailyBonusLayer::RemoveitselfToCoin(engine::Node*) {
  // Called while the popup is still attached, since the opener is looked up from it. On the level
  // map this may open the next popup right away. The removal comes last because it can destroy
  // this object.
  if (DailyBonusOpener* opener = openerLink<DailyBonusOpener>(this)) opener->SetTheTouch();
  removeFromParent();
}
