// How play starts: the target introduction, then the play timers, the
// tutorials and the opening gift of the gift popup.

#include <cmath>

#include "app/GlobalData.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/TargetShowLayer.h"

namespace {

constexpr engine::Vec2 kGiftStart{-100, 500};
constexpr int kGiftMoves = 3;
constexpr engine::Vec2 kGiftMovesFrom{240, 600};

// The flights of the opening gift's picture to its fruit: short ones are quicker.
float giftFlightSeconds(engine::Vec2 fruit) {
  // The distance is taken from kGiftStart. A fruit at (440, 500) is 540 points away and gets 0.25
  // seconds; one at (440, 300) is 575 away and gets 0.7.
  const int dx = static_cast<int>(fruit.x) - static_cast<int>(kGiftStart.x);
  const int dy = static_cast<int>(fruit.y) - static_cast<int>(kGiftStart.y);
  const int distance = static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
  return distance < 550 ? 0.25f : 0.7f;
}

int flyDotTagBase(int gift) {
  switch (gift) {
    case GiftType::HorizontalLine: return BoardTag::SparkToHorizontal;
    case GiftType::VerticalLine: return BoardTag::SparkToVertical;
    // The caller has already limited gift to the line and colour ball types, so the default stands
    // for the colour ball.
    default: return BoardTag::SparkToColourBall;
  }
}

}  // namespace

void BlastPlayingScene::ShowTargetLayer(float) {
  TargetShowLayer* introduction = TargetShowLayer::create();
  if (!introduction) return;
  introduction->setPosition(-480, 0);
  addChild(introduction, 3, scene_tags::LevelPopup);
  // Slides in from the left, runs 30 points past its place and settles back.
  introduction->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3f, {30, 0}), engine::MoveTo::create(0.15f, {0, 0})));
}

void BlastPlayingScene::StartPlayGame() {
  PlatformBridge::GoogleLoadAds();
  // The menu was built disabled, so neither pause nor boosters react before this point.
  if (level.controlMenu) level.controlMenu->setEnabled(true);
  GlobalData::instance().SetLevelCount(level.levelIndex + 1, LevelCountStatus::Started);

  schedule("Check_Fruit_Cut", [this](float dt) { Check_Fruit_Cut(dt); }, 0.02f);
  armBlankCheck(false);
  schedule("UpdateTotalScore", [this](float dt) { UpdateTotalScore(dt); }, 0.08f);
  schedule("Check_Update_Progress", [this](float dt) { Check_Update_Progress(dt); }, 0.2f);
  // The reorder stops and re-arms this check under the same key. A different name here would leave
  // this timer running during a reorder.
  schedule("Switch_Check_Blank", [this](float dt) { Switch_Check_Blank(dt); }, 3.0f);

  // A tutorial goes first. The booster tip is then not shown, and its value stays set.
  if (boosters.tutorialStep >= 1) {
    TeachTipShow(1);
  } else if (level.freeBoosterTip >= 1) {
    ToolTipShow(level.freeBoosterTip);
    // Cleared so that another call does not show the same tip again.
    level.freeBoosterTip = 0;
  }

  const int gift = GlobalData::instance().GetGiftType();
  if (gift >= 1) {
    // The banner crosses the screen for every gift, extra moves included, and removes itself past
    // the right edge.
    if (engine::Sprite* banner = engine::Sprite::create("OpenningBooster_Effect_Board.png")) {
      banner->setAnchorPoint({0.8f, 0.5f});
      banner->setPosition(kGiftStart);
      addChild(banner, 1);
      banner->runAction(engine::Sequence::create(
          engine::MoveTo::create(1.2f, {780, 500}),
          engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
    }
  }
  // Extra moves need no fruit to land on, so they are granted directly.
  if (gift == GiftType::ExtraMoves) {
    RelifeMoveUpdate(kGiftMoves, kGiftMovesFrom, 0.01f);
    return;
  }
  if (gift < GiftType::HorizontalLine || gift > GiftType::ColourBall) return;

  const int cell = GetFlyDotNum();
  // A piece's tag is its cell number, so the cell finds the fruit. A null result leads to the
  // extra moves below.
  engine::Node* fruit = getChildByTag(cell);
  engine::Sprite* reward = fruit ? engine::Sprite::create(format64("reward%d.png", gift)) : nullptr;
  // No plain fruit to land on (or no picture to fly): the gift becomes the extra moves.
  if (!reward) {
    RelifeMoveUpdate(kGiftMoves, kGiftMovesFrom, 0.01f);
    return;
  }
  reward->setPosition(kGiftStart);
  reward->setScale(0.8f);
  // The tag holds both the kind of gift and the target cell, since the final callback receives
  // only the node.
  addChild(reward, 1, flyDotTagBase(gift) + cell);
  // The landing point is fixed now, from where the fruit currently stands. The whole trip takes
  // 1.35 seconds for a near fruit and 1.8 for a far one.
  reward->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.6f, {240, 500}), engine::DelayTime::create(0.5f),
      engine::MoveTo::create(giftFlightSeconds(fruit->getPosition()), fruit->getPosition()),
      engine::CallFuncN::create([this](engine::Node* spark) { HightLightFlyDot(spark); })));
}
