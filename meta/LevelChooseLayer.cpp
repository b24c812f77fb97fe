/*
 * Puts the level map and its heads-up display into one scene and handles the ways out of it. init
 * sizes the map from the highest unlocked level, then builds the backgrounds, buttons, guide,
 * clouds and camera. A level button leads to the loading scene and Back to the title, but both are
 * ignored while the display is paying out rewards.
 */
#include "meta/LevelChooseLayer.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Director.h"
#include "engine/media/widgets/Widget.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/EntryGameLayer.h"

engine::Scene* LevelChooseLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (LevelChooseLayer* map = create()) scene->addChild(map, 0);
  // Added as the map's sibling, above it: headsUpDisplay finds it among the scene's children.
  if (ChooseLevelUpShow* display = ChooseLevelUpShow::create()) {
    display->setPosition(0, 0);
    scene->addChild(display, 1);
  }
  return scene;
}

bool LevelChooseLayer::init() {
  if (!engine::Layer::init()) return false;
  const GlobalData& data = GlobalData::instance();
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  halfViewHeight = static_cast<int>(visible.height / 2);

  highestUnlocked = data.GetLevelOfCurrent();
  levelsShown = LevelsShownFor(highestUnlocked);
  // Integer division counts whole tiles only, and the map's height follows from that count.
  backgroundCount = levelsShown / LevelsPerTile;
  mapHeight = backgroundCount * TileHeight;
  // The view starts on button number k for a current level index k, so on the
  // level before the one last played. No button carries a number beyond the
  // levels shown (a level reached through the account server), nor 0.
  const int current = data.GetCurrentLevel();
  // With 40 levels shown, a current level of 57 starts the view at 40; a current level of 0 falls
  // back to the highest unlocked, and to 1 if that is 0 too.
  viewStartLevel = std::clamp(current != 0 ? current : highestUnlocked, 1, levelsShown);

  mapLayer = engine::Layer::create();
  cloudLayer = engine::Layer::create();
  if (!mapLayer || !cloudLayer) return false;
  mapLayer->setPosition(0, 0);
  addChild(mapLayer, 1);
  cloudLayer->setPosition(0, 0);
  addChild(cloudLayer, 2);

  buildBackgrounds();
  buildButtons(ReadLayout());
  addGuide();
  buildClouds();
  buildCamera();

  setKeyboardEnabled(true);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void LevelChooseLayer::chooseCallback(engine::Node* sender, engine::TouchPhase type) {
  if (type != engine::TouchPhase::Ended) return;
  auto* button = dynamic_cast<engine::Widget*>(sender);
  if (!button || rewardsPending()) return;
  // The action tag carries the level index, so every level button must have it set.
  GoToLevel(button->getActionTag());
}

void LevelChooseLayer::GoToLevel(int levelIndex) {
  GlobalData& data = GlobalData::instance();
  MusicPlayManager& music = MusicPlayManager::instance();
  // The level starts its own music.
  if (data.GetBacakMusicFlagOfGame()) music.StopCurrentBgMusic(true);
  music.PlaySoundEffect("Music/buttonSub.mp3");
  // Level and window type are stored before the loading scene is created, so they are in place
  // whenever it reads them.
  data.setCurrentLevel(levelIndex);
  data.setWindowType(WindowType::ToLevelScene);
  if (engine::Scene* loading = LoadingTransformLayer::scene())
    engine::Director::instance().replaceScene(loading, LevelFadeSeconds);
}

void LevelChooseLayer::onKeyReleased(int keyCode) {
  if (keyCode != engine::KeyCode::Back || rewardsPending()) return;
  if (engine::Scene* title = EntryGameLayer::scene())
    engine::Director::instance().replaceScene(title, TitleFadeSeconds);
}

ChooseLevelUpShow* LevelChooseLayer::headsUpDisplay() const {
  engine::Node* scene = getParent();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren())
    if (auto* display = dynamic_cast<ChooseLevelUpShow*>(child)) return display;
  return nullptr;
}

bool LevelChooseLayer::rewardsPending() const {
  const ChooseLevelUpShow* display = headsUpDisplay();
  // Without a display nothing counts as pending, and the map stays usable.
  return display && display->IsPayingOut();
}
