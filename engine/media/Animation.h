#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class Sprite;

// Pictures shown one after another, each for the same delay.
class Animation : public Ref {
 public:
  // No pictures yet.
  static Animation* create(float delayPerFrame = 0) { return engine::create<Animation>(delayPerFrame); }
  // Null when a picture does not exist (frame first, then file, as for sprites).
  static Animation* createWithPictures(const std::vector<std::string>& pictures, float delayPerFrame) {
    return engine::create<Animation>(pictures, delayPerFrame);
  }

  bool init(float delayPerFrame);
  bool init(const std::vector<std::string>& pictures, float delayPerFrame);

  // Appends a picture; false, and nothing added, when it does not exist.
  bool addPicture(std::string_view picture);
  void addSpriteFrame(SpriteFrame* frame);

  void setDelayPerFrame(float seconds) { delay_ = seconds < 0 ? 0 : seconds; }
  float getDelayPerFrame() const { return delay_; }
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
  std::size_t getFrameCount() const { return frames_.size(); }
  SpriteFrame* getFrame(std::size_t index) const { return index < frames_.size() ? frames_[index].get() : nullptr; }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
};

// Shows an animation's pictures on a sprite in turn: picture i from i delays
// after the start, the last one until the end (it stays shown afterwards).
// On anything that is not a sprite it only takes its time.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation) { return engine::create<Animate>(animation); }
  bool init(Animation* animation);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(animation_.get()); }

  Animation* getAnimation() const { return animation_.get(); }

 private:
  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;
  std::size_t shown_ = 0;
  bool anyShown_ = false;
};

}  // namespace engine
