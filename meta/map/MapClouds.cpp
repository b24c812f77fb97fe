// The level map's clouds: one per row, 300 points apart. Rows near and below
// the guide drift across the screen and are refilled for as long as the map
// is shown; rows far above it, or above the path, stand still and cover the
// levels out of reach.

#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "meta/LevelChooseLayer.h"

namespace {

constexpr int kRowSpacing = 300;
constexpr int kRowsPerTile = 6;
constexpr float kLeftOut = -100;
constexpr float kRightOut = 580;
constexpr float kStillScale = 1.1f;

float rowHeight(int row, int draw) { return static_cast<float>(kRowSpacing * row + draw % 100); }

// 0, 0.5, 1 or 1.5 s.
float shortPause() { return 0.5f * static_cast<float>(engine::rand() % 4); }

}  // namespace

void LevelChooseLayer::buildClouds() {
  for (int row = 0; row < kRowsPerTile * backgroundCount; ++row) {
    const int a = engine::rand();
    const int b = engine::rand();
    const int c = engine::rand();
    const float y = rowHeight(row, b);
    const int picture = a % 3 + 1;
    if (y - guidePoint.y > DriftingCloudReach || y > pathTop) {
      engine::Sprite* cloud = engine::Sprite::create(format64("Cloud%d.png", picture));
      if (!cloud) continue;
      cloud->setPosition(static_cast<float>(130 + engine::rand() % 220), y);
      cloud->setScale(kStillScale);
      cloudLayer->addChild(cloud);
      continue;
    }
    const int r = c % 680;
    const bool toRight = r < 340;
    const int distance = toRight ? 670 - r : r - 200;
    engine::rand();  // drawn and not used
    const float seconds = shortPause() + static_cast<float>(distance / 30);
    addDriftingCloud(row, picture, {static_cast<float>(r - 100), y}, toRight ? kRightOut : kLeftOut, 0, seconds, 0);
  }
}

void LevelChooseLayer::YunRemoveItself(engine::Node* cloud) {
  const int a = engine::rand();
  const int b = engine::rand();
  const int d = engine::rand();
  const int row = cloud->getTag();
  cloud->removeFromParent();
  const float y = rowHeight(row, d);
  const bool fromLeft = a % 2 == 0;
  const float pause = shortPause();
  addDriftingCloud(row, b % 3 + 1, {fromLeft ? kLeftOut : kRightOut, y}, fromLeft ? kRightOut : kLeftOut, pause,
                   fromLeft ? 22.0f : 16.0f, 1);
}

void LevelChooseLayer::addDriftingCloud(int row, int picture, engine::Vec2 from, float toX, float pause, float seconds,
                                        int z) {
  engine::Sprite* cloud = engine::Sprite::create(format64("yun%d.png", picture));
  if (!cloud) return;
  cloud->setPosition(from);
  cloudLayer->addChild(cloud, z, row);
  std::vector<engine::FiniteTimeAction*> steps;
  if (pause > 0) steps.push_back(engine::DelayTime::create(pause));
  steps.push_back(engine::MoveTo::create(seconds, {toX, from.y}));
  steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { YunRemoveItself(node); }));
  cloud->runAction(engine::Sequence::createWithList(steps));
}
