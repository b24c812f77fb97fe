// A lost level: the mascot reacts, the continue offer opens (a hundred times
// at most), and giving up ends the level.

#include "app/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelEnd.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/RelifeTimeLayer.h"

namespace {

// Turns a decided loss into a continue offer or the end of the level. LevelFaileShow and the end
// check go through decideLoss, which stores the cause and arms MovesZeroToOver; until that timer
// fires, a win or reconsiderPendingLoss can still call the loss off. MovesZeroToOver then stops
// play and opens the offer, or goes straight to LevelFailShow once the offers are used up.
constexpr float kReactionWait = 1.0f;
constexpr int kMostOffers = 99;
constexpr int kMascotSad = 3;

}  // namespace

namespace level_end {

// None gives -1, which decideLoss reads as "leave the stored type alone".
int failTypeOf(LossCause cause) {
  switch (cause) {
    case LossCause::Bomb: return FailType::Bomb;
    case LossCause::OutOfMoves:
    case LossCause::OnBoard: return FailType::OutOfMoves;
    default: return -1;
  }
}

void decideLoss(BlastPlayingScene& scene, LossCause cause, float wait) {
  EndFields& end = scene.end;
  end.endHandled = 1;
  end.pendingLoss = cause;
  end.lossOnHold = false;
  // A loss of no known kind keeps the kind already stored.
  if (const int failType = failTypeOf(cause); failType >= 0) GlobalData::instance().SetFailType(failType);
  scene.armOnce("MovesZeroToOver", &BlastPlayingScene::MovesZeroToOver, wait);
}

void clearBoosterHints(BlastPlayingScene& scene) {
  for (engine::MenuItemImage* button : scene.boosters.boosterButtons)
    if (button) button->stopActionByTag(ActionTag::SparkFlight);
  scene.removeChildByTag(BoardTag::BoosterCaption);
}

}  // namespace level_end

void BlastPlayingScene::LevelFaileShow(float) {
  if (engine::Armature* mascot = level.mascotArmature) mascot->getAnimation()->playByIndex(kMascotSad);
  // A caller that knows the cause sets pendingLoss first, as loseByMoves does; otherwise the loss
  // counts as OnBoard.
  level_end::decideLoss(*this, end.pendingLoss == LossCause::None ? LossCause::OnBoard : end.pendingLoss,
                        kReactionWait);
}

void BlastPlayingScene::MovesZeroToOver(float) {
  if (level.controlMenu) level.controlMenu->setEnabled(false);
  setTouchEnabled(false);
  unschedule("Check_Fruit_Cut");
  end.pendingLoss = LossCause::None;
  end.lossOnHold = false;
  // Tested before the count is raised: at 99 one more offer opens and makes it 100, and the next
  // loss ends the level.
  if (end.continueCount > kMostOffers) {
    LevelFailShow(0);
    return;
  }
  GlobalData& data = GlobalData::instance();
  data.setRelifeTime(++end.continueCount);
  if (RelifeTimeLayer* offer = RelifeTimeLayer::create()) {
    offer->setPosition(0, 700);
    // win() finds the offer by this tag and slides it away if the targets are met after all.
    addChild(offer, 4, scene_tags::LevelPopup);
    offer->runAction(engine::MoveTo::create(0.3f, {0, 0}));
  }
  data.SetRelifeFlag(false);
  // While this is false, ShowWarningToOver shows no banner.
  end.continueFlag = false;
  level_end::clearBoosterHints(*this);
}

void BlastPlayingScene::LevelFailShow(float) {
  // Once the result is open, a late call must not overwrite it with a loss and zero stars.
  if (end.resultShown) return;
  GlobalData& data = GlobalData::instance();
  data.SetPlayChance(PlayChance::Lost);
  data.SetStarOfLevel(0);
  TransToGameOver(0);
}
