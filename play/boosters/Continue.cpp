// A continue resumes a lost level with gifts that grow with every continue;
// moves bonuses fly to the moves counter.

#include <algorithm>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/boosters/BoosterBar.h"
#include "play/boosters/ContinueGifts.h"

namespace {

constexpr int kSecondContinueMoves = 5;
constexpr int kLaterContinueMoves = 8;
constexpr int kGiftBoosters = 2;
constexpr int kBombGraceFrom = 4;  // a bomb with this many moves or fewer left
constexpr int kBombGrace = 5;
constexpr int kMascotCheers = 1;
constexpr int kPraiseMovement = 2;
constexpr engine::Vec2 kMovesCounter{375, 730};

// A fruit becomes a vertical line clearer, as a spark landing on it makes one.
void lineClearerGift(BlastPlayingScene& scene) {
  const int cell = scene.GetFlyDotNum();
  if (cell < 0 || cell >= BoardCellCount) return;
  engine::Node* fruit = scene.getChildByTag(cell);
  if (!fruit) return;
  if (engine::Node* spark =
          level_effects::burst(scene, "Fire.plist", fruit->getPosition(), 2, BoardTag::SparkToVertical + cell))
    scene.HightLightFlyDot(spark);
}

// Two boosters more, kept for good; a booster free on this level stays unlimited.
void boosterGift(BlastPlayingScene& scene, int booster) {
  GlobalData& data = GlobalData::instance();
  data.setToolNum(booster, data.getToolNum(booster) + kGiftBoosters);
  int& count = scene.boosters.boosterCounts[booster];
  if (count == -1) return;
  count = data.getToolNum(booster);
  booster_bar::showOwned(scene, booster, 0);
}

// Bombs about to go off get a few more moves.
void bombGrace(BlastPlayingScene& scene) {
  auto& countdown = scene.bombs.bombCountdown;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    if (countdown[cell] < 1 || countdown[cell] > kBombGraceFrom) continue;
    countdown[cell] += kBombGrace;
    scene.SetBombFruit(cell, countdown[cell]);
  }
}

}  // namespace

void BlastPlayingScene::ContinueGameStart(int moves) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Awesome.mp3");
  if (level.mascotArmature) level.mascotArmature->getAnimation()->playByIndex(kMascotCheers);
  // The praise goes when its movement ends, as every praise of play does.
  level_effects::playOnce(*this, "dh_ziti", {240, 510}, 4, kPraiseMovement);
  end.outOfMovesRecheck = 0;
  // Moves are no use on a board the reorder gave up on: it may try again.
  reorder.reordersWithoutMove = 0;

  GlobalData& data = GlobalData::instance();
  const engine::Vec2 from{level.visibleSize.width / 2, level.visibleSize.height * 3 / 4};
  const int continues = end.continueCount;
  if (continues <= 1) {
    // The offer counts the moves as the heads-up display was last given them.
    const int movesLeft = std::min(level.movesLeft, data.GetLimitMoves());
    if (continue_gifts::firstContinueGrantsMoves(data.GetFailType(), movesLeft))
      RelifeMoveUpdate(moves, from, 0.1f);
  } else {
    RelifeMoveUpdate(continues == 2 ? kSecondContinueMoves : kLaterContinueMoves, from, 0.1f);
    lineClearerGift(*this);
    if (continues == 3) boosterGift(*this, BoosterType::Lollipop);
    if (continues >= 4) boosterGift(*this, BoosterType::RainbowBomb);
  }
  bombGrace(*this);

  setTouchEnabled(true);
  if (level.controlMenu) level.controlMenu->setEnabled(true);
  schedule("Check_Fruit_Cut", [this](float dt) { Check_Fruit_Cut(dt); }, 0.02f);
  armBlankCheck(true);
  end.endHandled = 0;
}

void BlastPlayingScene::RelifeMoveUpdate(int moves, engine::Vec2 position, float delay) {
  // A booster chosen before the moves ran out is chosen no more; the booster
  // tutorial that play start may just have shown stays.
  if (boosters.boosterSpotlight) booster_bar::clearSelection(*this);
  moves = std::clamp(moves, 0, BoardTag::MovesFlyerMax);
  engine::Node* flyer = engine::Sprite::create("RelifeVideo/Continue_Ads_MoveBg.png");
  // Without its picture the bonus still flies, unseen, so its moves arrive.
  if (!flyer) flyer = engine::Node::create();
  if (!flyer) return;
  flyer->setPosition(position);
  flyer->setScale(1.1f);
  flyer->setOpacity(0);
  flyer->setCascadeOpacityEnabled(true);
  addChild(flyer, 4, BoardTag::MovesFlyer + moves);
  if (engine::Label* label = engine::Label::createWithBMFont("RelifeVideo/Move_Add.fnt", format64("%s%d", "+", moves))) {
    const engine::Size size = flyer->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + 10);
    flyer->addChild(label, 3);
  }
  auto* flight = engine::Spawn::create(engine::CardinalSplineTo::create(0.5f, {position, kMovesCounter}, 0.5f),
                                       engine::ScaleTo::create(0.5f, 1));
  flyer->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::FadeTo::create(0.3f, 255), engine::DelayTime::create(0.4f),
      engine::EaseOut::create(flight, 0.5f),
      engine::CallFuncN::create([this](engine::Node* node) { MoveUpdate(node); })));
}
