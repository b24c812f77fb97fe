// The level map's picture: the background tiles with their paths, one button
// or lock per level, the glow and the guide on the highest unlocked level.

#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "meta/LevelChooseLayer.h"

namespace {

constexpr const char* kUnlocked = "QX_Level_LevelUnlock_1.png";
constexpr const char* kLocked = "QX_Level_LevelLock.png";
constexpr const char* kNumberFont = "LevelBtnFont.fnt";
constexpr float kScaleInSeconds = 0.4f;
constexpr int kNumberRise = 15;
constexpr int kStarsDrop = 23;
constexpr int kPathAboveLastLevel = 200;

// Half a picture's size, truncated toward zero as the layout wants it.
engine::Vec2 halfSizeOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  // A width of 75 gives 37, not 37.5.
  return {static_cast<float>(static_cast<int>(size.width / 2)), static_cast<float>(static_cast<int>(size.height / 2))};
}

// The label is a child of the button or lock, so it scales in with it.
void addNumber(engine::Node* button, int number) {
  engine::Label* label = engine::Label::createWithBMFont(kNumberFont, format64("%d", number));
  if (!label) return;
  label->setPosition(halfSizeOf(button) + engine::Vec2(0, kNumberRise));
  button->addChild(label);
}

void scaleIn(engine::Node* node) {
  node->setScale(0);
  node->runAction(engine::ScaleTo::create(kScaleInSeconds, 1));
}

}  // namespace

// Stacks one background per block upward from y 0. Tile numbers follow the blocks until a picture
// is missing; that miss fixes the tile count, and TileNumberFor chooses the tile for later blocks.
void LevelChooseLayer::buildBackgrounds() {
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  // The tiles repeat from the first missing one on; -1 until one is missed.
  int tileCount = -1;
  for (int block = 1; block <= backgroundCount; ++block) {
    int tile = tileCount < 0 ? block : TileNumberFor(block, tileCount);
    engine::Sprite* background = engine::Sprite::create(format64("Level_Bg_%d.png", tile));
    if (!background && tileCount < 0) {
      // If tiles 1 to 5 exist, block 6 is the first miss and the count becomes 5. This block is
      // then tried again with a repeated tile.
      tileCount = block - 1;
      // Even tile 1 is missing, so there is nothing to repeat, and leaving here keeps a count of 0
      // from reaching TileNumberFor.
      if (tileCount == 0) {
        engine::log(engine::LogLevel::Error, "map", "the level map has no background tile");
        return;
      }
      tile = TileNumberFor(block, tileCount);
      background = engine::Sprite::create(format64("Level_Bg_%d.png", tile));
    }
    // Only this block stays blank: positions come from the block number, so the others do not
    // shift.
    if (!background) continue;
    background->setAnchorPoint({0.5f, 0});
    // The anchor is the middle of the bottom edge, so with a visible height of 960 block 3 starts
    // at 1920.
    background->setPosition(visible.width / 2, visible.height * static_cast<float>(block - 1));
    mapLayer->addChild(background, 0);
    const engine::Size size = background->getContentSize();
    if (engine::Sprite* path = engine::Sprite::create(format64("Level_Path_%d.png", tile))) {
      path->setPosition(size.width / 2, size.height / 2);
      background->addChild(path, 1);
    }
    if (block == 1) {
      if (engine::Sprite* start = engine::Sprite::create("Level_Bg_1_Add.png")) {
        start->setAnchorPoint({0.5f, 0});
        start->setPosition(size.width / 2, 0);
        background->addChild(start, 1);
      }
    }
  }
}

void LevelChooseLayer::buildButtons(const std::vector<engine::Vec2>& pairs) {
  buttonLayer = engine::Layer::create();
  if (!buttonLayer) return;
  mapLayer->addChild(buttonLayer);
  // Level numbers count from 1 and position indexes from 0, hence the - 1. Both heights are set
  // before the check for empty pairs, so they have values even when no button is built.
  viewStartHeight = LevelPosition(pairs, viewStartLevel - 1).y + ViewStartRise;
  pathTop = LevelPosition(pairs, levelsShown - 1).y + kPathAboveLastLevel;
  if (pairs.empty()) return;
  for (int i = 0; i < levelsShown; ++i) {
    const engine::Vec2 at = LevelPosition(pairs, i);
    // With highestUnlocked at 5, indexes 0 to 4 (levels 1 to 5) become buttons and the rest locks.
    if (i < highestUnlocked)
      addUnlockedButton(i, at);
    else
      addLock(i, at);
  }
}

void LevelChooseLayer::addUnlockedButton(int levelIndex, engine::Vec2 at) {
  engine::Button* button = engine::Button::create(kUnlocked, kUnlocked, kUnlocked);
  if (!button) return;
  button->setTouchEnabled(true);
  button->setPosition(at);
  button->addTouchEventListener(
      [this](engine::Node* sender, engine::TouchPhase type) { chooseCallback(sender, type); });
  // All level buttons share one callback, and this index, counted from 0, identifies the level on
  // the sender.
  button->setActionTag(levelIndex);
  buttonLayer->addChild(button);

  addNumber(button, levelIndex + 1);
  const engine::Vec2 centre = halfSizeOf(button);
  if (levelIndex + 1 == highestUnlocked) {
    if (engine::Sprite* glow = engine::Sprite::create("light1.png")) {
      glow->setPosition(centre);
      button->addChild(glow);
      // Both sequences last 2.4 s and stay in step, so the glow is faintest when it is largest.
      glow->runAction(engine::RepeatForever::create(engine::Spawn::create(
          engine::Sequence::create(engine::ScaleTo::create(1.2f, 1.5f), engine::ScaleTo::create(1.2f, 1)),
          engine::Sequence::create(engine::FadeTo::create(1.2f, 40), engine::FadeTo::create(1.2f, 255)))));
    }
    // Set even if the glow picture is missing. addGuide depends on it, so the buttons have to be
    // built first.
    guidePoint = at + engine::Vec2(0, GuideRise);
  }
  const int stars = GlobalData::StoredStarsOfLevel(levelIndex);
  if (stars >= 1) {
    if (engine::Sprite* picture = engine::Sprite::create(format64("level_scene_Star%d.png", stars))) {
      picture->setPosition(centre - engine::Vec2(0, kStarsDrop));
      button->addChild(picture);
    }
  }
  scaleIn(button);
}

void LevelChooseLayer::addLock(int levelIndex, engine::Vec2 at) {
  // A plain sprite without a touch listener, so tapping a locked level does not reach
  // chooseCallback.
  engine::Sprite* lock = engine::Sprite::create(kLocked);
  if (!lock) return;
  lock->setPosition(at);
  addNumber(lock, levelIndex + 1);
  scaleIn(lock);
  buttonLayer->addChild(lock);
}

void LevelChooseLayer::addGuide() {
  // An x that is not above 0 counts as no guide point, as when the highest unlocked level lies
  // beyond the levels shown and got no button.
  if (!buttonLayer || guidePoint.x <= 0) return;
  engine::Sprite* guide = engine::Sprite::create("level_scene_LevelGuide.png");
  if (!guide) return;
  guide->setPosition(guidePoint);
  buttonLayer->addChild(guide);
  guide->setScale(0);
  guide->runAction(engine::ScaleTo::create(0.6f, 1));
  // Runs alongside the scaling. The two moves cancel out (+10, then -10), so the guide bobs
  // without drifting away from its level.
  guide->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(1.1f, {0, 10}), engine::MoveBy::create(1.1f, {0, -10}))));
}
