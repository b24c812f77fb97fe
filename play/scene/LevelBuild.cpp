// Building the level layer, in the order the level needs it: media, the
// per-level reset, the level record with the board, the heads-up display, the
// opening popup, the buttons, the score bar, music, the banner and input.

#include <string>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/hud/ShowLevelTime.h"
#include "play/scene/ControlButtons.h"
#include "play/scene/LevelSceneTags.h"
#include "popups/BeginLevelLayer.h"

namespace {

constexpr int kVideosStartedQuest = GlobalData::VideosStartedQuest;
// The gift popup is offered from this level index on.
constexpr int kGiftFromLevelIndex = 3;
constexpr float kTargetIntroductionDelay = 0.6f;

engine::Armature* addArmature(BlastPlayingScene& scene, const char* name, engine::Vec2 position) {
  engine::Armature* armature = engine::Armature::create(name);
  if (!armature) return nullptr;
  armature->setPosition(position);
  scene.addChild(armature, 3);
  return armature;
}

// Everything a level starts from that lives outside the record: the player's
// progress and the hand-over values a new level resets.
void resetForLevel(BlastPlayingScene& scene) {
  GlobalData& data = GlobalData::instance();
  scene.level.highestLevel = data.GetLevelOfCurrent();
  // Rewarded videos started since the app started are counted across levels.
  for (int id = 0; id < GlobalData::DailyLevelQuestCount; ++id) {
    if (id == kVideosStartedQuest) continue;
    scene.end.levelQuestCounters[id] = 0;
    data.setDailyLevelQuest(id, 0);
  }
  data.SetFailType(FailType::OutOfMoves);
  scene.level.languageChoice = data.getUserLanguage();
  scene.InitBlankData();
  data.SetRelifeFlag(true);
  data.SetGiftType(GiftType::None);
  data.InitLevelToolUsed();
  scene.level.levelIndex = data.GetCurrentLevel();
}

// Honey monsters without a hit count in the record all take one drawn count.
void showHoneyMonsterCounters(BlastPlayingScene& scene) {
  for (int cell : scene.board.honeyMonsterCells) {
    if (cell < 0) break;
    if (scene.record.honeyMonsterHits <= 0) scene.record.honeyMonsterHits = engine::rand() % 3 + 4;
    if (scene.level.levelHud)
      scene.level.levelHud->SetMonsterNum(cell, scene.record.honeyMonsterHits, scene.cellCentre(cell));
  }
}

void showTargetLabels(BlastPlayingScene& scene) {
  ShowLevelTime* hud = scene.level.levelHud;
  if (!hud) return;
  const auto& left = scene.targets.targetLeft;
  const auto& icons = scene.targets.targetIconPoints;
  if (scene.record.levelData.scoreMode == 1 && left[0] >= 1) {
    hud->InitTargetLabel(0, icons[0], left[0]);
    return;
  }
  const std::size_t pairs = scene.record.targetList.size() / 2;
  for (std::size_t k = 0; k < pairs && k < left.size(); ++k) {
    if (left[k] < 1) break;
    hud->InitTargetLabel(static_cast<int>(k), icons[k], left[k]);
  }
}

// The gift popup when the Java part has a gift video and the level is far
// enough in; otherwise the target introduction shortly after the build.
void openGiftOrTargets(BlastPlayingScene& scene) {
  const bool giftVideo = PlatformBridge::GetGiftADStatus() == 1;
  if (giftVideo && scene.level.levelIndex >= kGiftFromLevelIndex) {
    if (BeginLevelLayer* gift = BeginLevelLayer::create()) {
      gift->setPosition(0, 1100);
      scene.addChild(gift, 3, scene_tags::LevelPopup);
      gift->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {0, -10}),
                                               engine::MoveTo::create(0.1f, {0, 0})));
    }
    return;
  }
  scene.scheduleOnce("ShowTargetLayer", [&scene](float dt) { scene.ShowTargetLayer(dt); },
                     kTargetIntroductionDelay);
}

}  // namespace

bool BlastPlayingScene::init() {
  if (!engine::Layer::init()) return false;
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("GumbloomPNG.plist");

  level.targetEffectArmature = addArmature(*this, "TargetEffect", {-100, -100});
  if (GlobalData::instance().getAdShow() >= AdShow::On) PlatformBridge::GoogleLoadInterAds();
  level.mascotArmature = engine::Armature::create("PurpleMonsterAnimation");
  if (engine::Armature* mascot = level.mascotArmature) {
    mascot->setPosition(241, 677);
    mascot->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
          HelloOverCallback(armature, type, movement);
        });
    addChild(mascot, 3);
    mascot->getAnimation()->playByIndex(1);
  }

  level.visibleSize = engine::Director::instance().getVisibleSize();
  if (engine::Sprite* background = engine::Sprite::create(format64("play_bg%d.png", engine::rand() % 2 + 1))) {
    background->setPosition(level.visibleSize.width * 0.5f, level.visibleSize.height * 0.5f);
    addChild(background, -5, scene_tags::Background);
  }

  resetForLevel(*this);
  readLevelRecord(playerLevelInputs(), playerLevelHandOver());

  level.levelHud = ShowLevelTime::create();
  if (level.levelHud) {
    level.levelHud->setPosition(0, 0);
    addChild(level.levelHud, 3);
  }
  showHoneyMonsterCounters(*this);
  showTargetLabels(*this);
  openGiftOrTargets(*this);

  control_buttons::build(*this);
  ProgressLongWay();

  GlobalData& data = GlobalData::instance();
  MusicPlayManager& music = MusicPlayManager::instance();
  // A replayed level keeps the game music that is already playing.
  if (data.GetBacakMusicFlagOfGame() && !music.IsPlayBackMusic()) music.PlayBackMusic("Music/GameBGM.mp3", true);
  if (level.highestLevel >= 4 && data.getAdShow() >= AdShow::On) PlatformBridge::GoogleShowBanner();

  setSwallowsTouches(true);
  setTouchEnabled(true);
  setKeyboardEnabled(true);
  return true;
}
