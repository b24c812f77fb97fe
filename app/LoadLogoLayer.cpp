/*
 * Shows the logo while the game boots, in two one-shot timer steps. The first reads the player's
 * record, asks the account server for progress and preloads animations and sounds; the second
 * fades to the entry scene. The steps share no state of the layer and meet only through the
 * singletons they fill.
 */
#include "app/LoadLogoLayer.h"

#include "app/BootAssets.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/Text64.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "meta/EntryGameLayer.h"

namespace {
// The banner is first asked for from this highest unlocked level on.
constexpr int kFirstBannerLevel = 4;
}  // namespace

engine::Scene* LoadLogoLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  // If the layer can't be created, the caller still gets a scene, but an empty one with no timer
  // to lead out of it.
  if (LoadLogoLayer* layer = create()) scene->addChild(layer, 0);
  return scene;
}

bool LoadLogoLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Size visible = engine::Director::instance().getVisibleSize();
  if (engine::Sprite* logo = engine::Sprite::create("Load_logo.png")) {
    logo->setPosition(visible.width / 2, visible.height / 2);
    addChild(logo, 0);
  }
  // Loading waits for a timer because init runs before the layer is in a scene, when the logo
  // can't have been drawn yet.
  scheduleOnce("LoadGameData", [this](float dt) { LoadGameData(dt); }, BootStepDelay);
  return true;
}

void LoadLogoLayer::LoadGameData(float) {
  GlobalData& data = GlobalData::instance();
  data.SetGameRecord();
  // Flag 0 means download; nothing is sent while the player id is 0. Boot doesn't wait for the
  // answer, which GetPlayerRecordResult merges in when it arrives.
  data.UpdatePlayerIdData(0);
  // Armed before the loads below, which run in this same step.
  scheduleOnce("TansToNextScene", [this](float dt) { TansToNextScene(dt); }, TitleDelay);
  RegisterAnimations();
  PreloadSounds();
  // Level 4 with the switch at 1 asks for the banner; level 3, or a switch at 0 or -1, does not.
  if (data.GetLevelOfCurrent() >= kFirstBannerLevel && data.getAdShow() >= AdShow::On)
    PlatformBridge::GoogleShowBanner();
  PlatformBridge::SetShowSplash(1);
}

void LoadLogoLayer::TansToNextScene(float) {
  engine::Director::instance().replaceScene(EntryGameLayer::scene(), TitleFadeSeconds);
}

void LoadLogoLayer::RegisterAnimations() {
  // A file that is missing is skipped by the store; the next entry goes on.
  engine::ArmatureDataManager& store = engine::ArmatureDataManager::instance();
  for (const BootAssets::Animation& animation : BootAssets::Animations) {
    Text64 data = format64("%s%s.ExportJson", animation.folder, animation.base);
    // Such an entry has no texture pair to load. Otherwise folder "a/" and base "b" give
    // "a/b0.png", "a/b0.plist" and "a/b.ExportJson".
    if (animation.dataOnly) {
      store.registerAnimation(data);
      continue;
    }
    store.registerAnimation(format64("%s%s0.png", animation.folder, animation.base),
                            format64("%s%s0.plist", animation.folder, animation.base), data);
  }
}

void LoadLogoLayer::PreloadSounds() {
  MusicPlayManager& music = MusicPlayManager::instance();
  for (const char* track : BootAssets::Music) music.PreloadBackMusic(track);
  for (const char* effect : BootAssets::Effects) music.PreloadSoundEffect(effect);
  // Tones are numbered from 0, so the last one loaded is ChainToneCount - 1.
  for (int n = 0; n < MusicPlayManager::ChainToneCount; ++n) music.PreloadSoundEffect(MusicPlayManager::ChainToneFile(n));
}
