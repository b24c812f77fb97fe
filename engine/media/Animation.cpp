/*
 * Builds a list of sprite frames and plays it on a sprite as a timed action. The action's progress
 * picks a frame index, and the sprite is touched only when that index changes.
 */
#include "engine/media/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Sprite.h"

namespace engine {

bool Animation::init(float delayPerFrame) {
  setDelayPerFrame(delayPerFrame);
  return true;
}

bool Animation::init(const std::vector<std::string>& pictures, float delayPerFrame) {
  setDelayPerFrame(delayPerFrame);
  // Stops at the first picture that does not resolve; the frames added before it stay in the list.
  for (const std::string& picture : pictures)
    if (!addPicture(picture)) return false;
  return true;
}

bool Animation::addPicture(std::string_view picture) {
  SpriteFrame* frame = resolvePicture(picture);
  if (!frame) return false;
  frames_.emplace_back(frame);
  return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  // Makes the first update of a run set its frame even when the index equals the last one shown.
  anyShown_ = false;
}

void Animate::update(float t) {
  std::size_t count = animation_->getFrameCount();
  if (!sprite_ || count == 0) return;
  // Frames are counted in whole delays; the small allowance keeps a frame that
  // is due exactly now from waiting a frame for float rounding.
  float position = t * static_cast<float>(count) + 1e-4f;
  // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the next line limits to 3.
  auto index = static_cast<std::size_t>(std::max(0.0f, std::floor(position)));
  index = std::min(index, count - 1);
  if (anyShown_ && index == shown_) return;
  sprite_->setSpriteFrame(animation_->getFrame(index));
  shown_ = index;
  anyShown_ = true;
}

}  // namespace engine
