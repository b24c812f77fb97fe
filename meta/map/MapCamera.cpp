// The level map's camera: the map layer and the cloud layer follow a marker
// each, and the finger drags and flings the markers. The cloud marker moves
// two thirds as far, so the clouds scroll slower than the map.

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "meta/LevelChooseLayer.h"

namespace {

constexpr float kSpeedFactor = 1.8f;
constexpr float kStepSeconds = 0.01f;
constexpr float kFlingEase = 0.6f;

engine::Sprite* marker() {
  engine::Sprite* point = engine::Sprite::create("point.png");
  return point ? point : engine::Sprite::create();
}

}  // namespace

void LevelChooseLayer::buildCamera() {
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  const engine::Rect boundary(0, 0, visible.width, static_cast<float>(mapHeight));
  cameraMarker = marker();
  cloudCameraMarker = marker();
  if (!cameraMarker || !cloudCameraMarker) return;
  cameraMarker->setPosition(visible.width / 2, viewStartHeight);
  mapLayer->addChild(cameraMarker, 0);
  cloudCameraMarker->setPosition(visible.width / 2, viewStartHeight);
  cloudLayer->addChild(cloudCameraMarker, 0);
  mapLayer->runAction(engine::Follow::create(cameraMarker, boundary));
  cloudLayer->runAction(engine::Follow::create(cloudCameraMarker, boundary));
}

LevelChooseLayer::Fling LevelChooseLayer::FlingFor(float v, int halfViewHeight) {
  float distance = v;
  if (v < -900)
    distance = -1200;
  else if (v > 900)
    distance = 1200;
  else if (v > -20 && v < 0)
    distance = -30;
  else if (v > 0 && v < 20)
    distance = 30;
  const float seconds = std::clamp(std::fabs(distance) / static_cast<float>(halfViewHeight + 500), 0.1f, 0.3f);
  return {distance, seconds};
}

bool LevelChooseLayer::mayMove(float step) const {
  const float y = cameraMarker->getPositionY();
  return (y > lowerBound() && y < upperBound()) || (y <= lowerBound() && step < 0) || (y >= upperBound() && step > 0);
}

void LevelChooseLayer::backOnBound() {
  const float y = cameraMarker->getPositionY();
  if (y <= lowerBound()) {
    cameraMarker->stopAllActions();
    cameraMarker->setPositionY(lowerBound());
    cloudCameraMarker->stopAllActions();
  } else if (y > upperBound()) {
    cameraMarker->stopAllActions();
    cameraMarker->setPositionY(upperBound());
    cloudCameraMarker->stopAllActions();
  }
}

bool LevelChooseLayer::onTouchBegan(engine::Touch& touch) {
  touchStart = lastTouch = convertTouchToNodeSpace(touch);
  if (!cameraMarker || !cloudCameraMarker) return true;
  // A fling still running goes on; only the clouds stop.
  const float y = cameraMarker->getPositionY();
  if (y <= lowerBound()) {
    cameraMarker->setPositionY(lowerBound() + 1);
    cloudCameraMarker->stopAllActions();
  } else if (y > upperBound()) {
    cameraMarker->setPositionY(upperBound());
    cloudCameraMarker->stopAllActions();
  }
  return true;
}

void LevelChooseLayer::onTouchMoved(engine::Touch& touch) {
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  const float dy = point.y - lastTouch.y;
  lastTouch = point;
  dragging = std::fabs(dy) >= DragStep;
  if (!cameraMarker || !cloudCameraMarker) return;
  const int m = static_cast<int>(dy);
  if (mayMove(static_cast<float>(m))) {
    // The map moves with the finger: a finger going up takes the markers down.
    cameraMarker->runAction(engine::MoveBy::create(kStepSeconds, {0, static_cast<float>(-m)}));
    cloudCameraMarker->runAction(engine::MoveBy::create(kStepSeconds, {0, static_cast<float>((-2 * m) / 3)}));
  } else {
    backOnBound();
  }
}

void LevelChooseLayer::onTouchEnded(engine::Touch& touch) {
  // The flag is the last move step's, of this touch or an earlier one.
  if (!dragging || !cameraMarker || !cloudCameraMarker) return;
  const engine::Vec2 lift = convertTouchToNodeSpace(touch);
  const Fling fling = FlingFor((lift.y - touchStart.y) * kSpeedFactor, halfViewHeight);
  if (!mayMove(fling.distance)) {
    backOnBound();
    return;
  }
  cameraMarker->stopAllActions();
  cameraMarker->runAction(
      engine::EaseIn::create(engine::MoveBy::create(fling.seconds, {0, -fling.distance}), kFlingEase));
  cloudCameraMarker->stopAllActions();
  cloudCameraMarker->runAction(
      engine::EaseIn::create(engine::MoveBy::create(fling.seconds, {0, -2 * fling.distance / 3}), kFlingEase));
}
