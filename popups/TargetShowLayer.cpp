/*
 * Shows the level's goals on a panel, flies them to their places in the target bar, and then lets
 * play begin. Control runs as a chain: init schedules TargetFlyStart, SpecialToolCallBack launches
 * the flights, FlyToTarget receives each arrival, and firstArrival starts the exit that ends in
 * RemoveItself. flyState moves only forward along that chain, which is what keeps the launch and
 * the hand-over from happening twice. Without interruption, play starts about 2.55 seconds after
 * init: 1.2 waiting, 0.65 flying and 0.7 leaving.
 */
#include "popups/TargetShowLayer.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/targets/TargetRules.h"

namespace {

constexpr int kBackgroundTag = 99;
constexpr float kIconY = 400;
constexpr float kFlyDelay = 1.2f;

}  // namespace

TargetShowLayer::TargetIcon TargetShowLayer::iconOf(int code) {
  // The level's target bar draws the same icons, except that the panel shows
  // the codes 7 to 9 as the fruits 1 to 3 and only the code 14 bee at 254.
  if (code >= 7 && code <= 9) return iconOf(code - 6);
  const target_rules::TargetIcon icon = target_rules::iconOf(code);
  return {icon.picture, code == 13 ? 255 : icon.opacity};
}

bool TargetShowLayer::init() {
  if (!engine::Layer::init()) return false;
  if (engine::Node* background = getChildByTag(kBackgroundTag)) removeChild(background);

  const engine::Size visible = engine::Director::instance().getVisibleSize();
  if (engine::Sprite* panel = engine::Sprite::create("Game_TargetPanel.png")) {
    panel->setPosition(visible.width / 2, visible.height / 2 + 90);
    addChild(panel, -2);
  }
  engine::Layer* inner = engine::Layer::create();
  if (inner) addChild(inner, 0);
  auto place = [inner](engine::Node* node, int z, int tag) {
    if (inner) inner->addChild(node, z, tag);
  };

  const LevelData data = GlobalData::instance().GetCurrentLevelData();
  flyState = -1;
  // LevelData holds four targets; a count outside 0..4 cannot be shown whole.
  targetCount = std::clamp(data.targetCount, 0, MaxTargets);
  scoreMode = data.scoreMode;
  // Centres the row on x = 240 with 70 points between icons. One target gives x0 = 200 and an icon
  // at 240; four give x0 = 95 and icons at 135, 205, 275 and 345.
  const float x0 = 235 - 35 * static_cast<float>(targetCount);
  auto iconPlace = [&data](int k) {
    return engine::Vec2(static_cast<float>(data.targetIconPos[k].x), static_cast<float>(data.targetIconPos[k].y));
  };

  // A score level uses slot 0 alone, for a label without an icon, whatever its target count says.
  if (scoreMode == 1) {
    targetPlaces[0] = iconPlace(0);
    amountLabels[0] = engine::Label::createWithBMFont("Game_Font_ScoreForTarget.fnt",
                                                      format64("%d", data.targetStartCounts[0]));
    if (engine::Label* goal = amountLabels[0]) {
      goal->setScale(0.8f);
      goal->setPosition(x0 + 40, kIconY);
      place(goal, 0, -1);
    }
  } else {
    for (int k = 0; k < targetCount; ++k) {
      const engine::Vec2 iconPosition(x0 + 40 + 70 * static_cast<float>(k), kIconY);
      const TargetIcon icon = iconOf(data.targetCodes[k]);
      if (!icon.picture.empty()) targetIcons[k] = engine::Sprite::create(icon.picture);
      if (engine::Sprite* sprite = targetIcons[k]) {
        sprite->setOpacity(static_cast<std::uint8_t>(icon.opacity));
        sprite->setPosition(iconPosition);
        place(sprite, -2, k);
      }
      // A target without an icon keeps its amount where the icon's would be.
      amountLabels[k] = engine::Label::createWithBMFont("Game_Font_CandyTarget.fnt",
                                                        format64("%d", data.targetStartCounts[k]));
      if (engine::Label* amount = amountLabels[k]) {
        amount->setScale(1.1f);
        amount->setPosition(iconPosition + engine::Vec2(15, -15));
        place(amount, 0, -1);
      }
      targetPlaces[k] = iconPlace(k);
    }
  }

  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  scheduleOnce("TargetFlyStart", [this](float dt) { TargetFlyStart(dt); }, kFlyDelay);
  return true;
}

void TargetShowLayer::TargetFlyStart(float) { SpecialToolCallBack(nullptr); }

void TargetShowLayer::SpecialToolCallBack(engine::Node*) {
  // The launch happens once; a call after the timer, or the timer after a direct call, ends here.
  if (flyState >= 0) return;
  flyState = 0;
  bool anyFlying = false;
  // Matches how init filled the slots, so a score goal still flies when the target count is 0.
  const int slots = scoreMode == 1 ? 1 : targetCount;
  for (int k = 0; k < slots; ++k) {
    const engine::Vec2 target = targetPlaces[k];
    if (targetIcons[k]) {
      flyTo(targetIcons[k], target);
      anyFlying = true;
    }
    if (amountLabels[k]) {
      // Beside an icon the amount lands 20 points lower; alone, it takes the icon's height.
      flyTo(amountLabels[k], targetIcons[k] ? target + engine::Vec2(10, -20) : target + engine::Vec2(10, 0));
      anyFlying = true;
    }
  }
  // A level without a target has nothing to fly: hand over at once, or play would never start.
  if (!anyFlying) firstArrival();
}

void TargetShowLayer::flyTo(engine::Node* node, engine::Vec2 end) {
  const engine::Vec2 start = node->getPosition();
  // Each node first backs off 20 points left and down, then curves to its end. From (240, 400) to
  // (100, 700) it goes to (220, 380) and is drawn through the control point (220, 540), whose
  // height is midway between the lifted point and the end.
  const engine::Vec2 lifted = start - engine::Vec2(20, 20);
  engine::BezierConfig curve{lifted, {start.x - 20, (start.y - 20 + end.y) / 2}, end};
  node->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.15f, lifted), engine::EaseOut::create(engine::BezierTo::create(0.5f, curve), 1),
      engine::CallFuncN::create([this](engine::Node* arrived) { FlyToTarget(arrived); })));
}

void TargetShowLayer::FlyToTarget(engine::Node* node) {
  // All flights last equally long, so several nodes can arrive together; only the first finds
  // state 0 and triggers the hand-over. Every arriving node is removed.
  if (flyState == 0) firstArrival();
  if (node) node->removeFromParent();
}

void TargetShowLayer::firstArrival() {
  // Moved on before the level is called, so that later arrivals do not announce the targets again.
  flyState = 1;
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->TargetShowOut();
  // The exit runs on the layer itself, so the panel and everything still on it leave together.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::MoveBy::create(0.2f, {0, -50}), engine::MoveBy::create(0.3f, {0, 600}),
      engine::CallFuncN::create([this](engine::Node* panel) { RemoveItself(panel); })));
}

void TargetShowLayer::RemoveItself(engine::Node* node) {
  // The level is found through the parent, so it must be told before the layer is removed.
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->StartPlayGame();
  if (node) node->removeFromParent();
}

// Takes the node away without starting play, unlike RemoveItself.
void TargetShowLayer::SimpleRemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}

void TargetShowLayer::ReturnToLevelChoose(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
}
