// The energy meter fills with the sparks of energy-coloured fruits; a full
// meter empties again and the mascot sends three fire-flies, one a tick.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace {

constexpr int kFull = 100;
constexpr int kFireFliesPerFill = 3;
constexpr float kFireFlyTick = 1.7f;
constexpr int kMascotSends = 4;  // the mascot's movement as it sends a fire-fly

engine::Action* tagged(engine::Action* action) {
  action->setTag(ActionTag::MeterFill);
  return action;
}

}  // namespace

void BlastPlayingScene::LightRemoveItself(engine::Node* spark) {
  if (!dynamic_cast<engine::Sprite*>(spark)) return;
  RemoveItself(spark);
  if (!level.levelHud) return;
  const int percent = level.levelHud->UpdateEnergyNum();
  energy.energyPercent = percent;
  engine::Node* bar = targets.energyCircle;
  if (!bar) return;

  if (percent < kFull) {
    // A fill still running takes the bar on; the next idle arrival catches up.
    if (!bar->getActionByTag(ActionTag::MeterFill))
      bar->runAction(tagged(engine::ProgressTo::create(0.3f, static_cast<float>(percent))));
    return;
  }
  energy.energyPercent = 0;
  bar->stopAllActions();
  bar->runAction(tagged(engine::Sequence::create(engine::ProgressTo::create(0.2f, 99), engine::ProgressTo::create(2, 0))));
  // Once a loss has been acted on the meter sends nothing; after a win it still does.
  if (end.levelOver != 1 && end.endHandled == 1) return;
  energy.fireFlyCount = 0;
  // A timer still running from an earlier fill goes on; the count restarts.
  schedule("ActionZhuFireFly", [this](float dt) { ActionZhuFireFly(dt); }, kFireFlyTick);
}

void BlastPlayingScene::ActionZhuFireFly(float) {
  ++energy.fireFlyCount;
  if (engine::Armature* mascot = level.mascotArmature; mascot && mascot->getAnimation())
    mascot->getAnimation()->playByIndex(kMascotSends);
  MusicPlayManager::instance().PlaySoundEffect("Music/GirlSetBall.mp3");
  armOnce("RocketFireFly", &BlastPlayingScene::RocketFireFly, 0.7f);
  if (energy.fireFlyCount >= kFireFliesPerFill) unschedule("ActionZhuFireFly");
}
