#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/armature/ArmatureAnimation.h"
#include "engine/media/armature/ArmatureData.h"

namespace engine {

// A skeletal animation on the scene tree: an animation of the store, its
// content size taken from the file, drawn centred in its content rectangle.
// Like a sprite it has opacity, colour, scale, a blend mode and flipping.
class Armature : public Node {
 public:
  // Null when no animation of that name is registered.
  static Armature* create(std::string_view name) { return engine::create<Armature>(name); }
  bool init(std::string_view name);

  // Never null for a created armature.
  ArmatureAnimation* getAnimation() { return animation_.get(); }
  const ArmatureAnimation* getAnimation() const { return animation_.get(); }
  const ArmatureData& getArmatureData() const { return *data_; }
  // The name of the animation in the store.
  const std::string& getArmatureName() const { return data_->name; }

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }
  // Mirrors the whole armature about its centre.
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  // What the current movement shows now: a picture name ("" before any movement) and its pose.
  std::string_view currentPicture() const;
  TweenPose currentPose() const;

  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  SpriteFrame* frameFor(std::string_view picture);

  std::shared_ptr<const ArmatureData> data_;
  std::unique_ptr<ArmatureAnimation> animation_;
  BlendMode blend_ = BlendMode::Normal;
  bool flippedX_ = false;
  bool flippedY_ = false;
  // The last picture looked up, so a frame shown for a while is resolved once.
  std::string shownName_;
  RefPtr<SpriteFrame> shownFrame_;
};

}  // namespace engine
