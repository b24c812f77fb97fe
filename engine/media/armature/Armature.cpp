/*
 * Shows the current movement of an armature as a single textured quad. init finds the shared data
 * and builds the animation player on it, and entering the scene schedules the player's updates.
 * Drawing reads the player's elapsed time to choose a picture and a pose, resolves the picture to
 * a frame, then mirrors, rotates, scales and places it about the centre of the content rectangle.
 */
#include "engine/media/armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Renderer.h"
#include "engine/media/armature/ArmatureDataManager.h"

namespace engine {
namespace {

constexpr const char* kTimer = "engine.armature";

}  // namespace

bool Armature::init(std::string_view name) {
  data_ = ArmatureDataManager::instance().find(name);
  if (!data_) {
    logf(LogLevel::Warning, "armature", "no animation \"%.*s\" is registered", static_cast<int>(name.size()),
         name.data());
    return false;
  }
  animation_ = std::make_unique<ArmatureAnimation>(*this, data_);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(data_->size);
  return true;
}

void Armature::onEnter() {
  Node::onEnter();
  schedule(
      kTimer, [this](float dt) { animation_->update(dt); }, 0);
}

std::string_view Armature::currentPicture() const {
  const MovementData* movement = animation_->getCurrentMovement();
  if (!movement) return {};
  if (movement->tween) return movement->tween->picture;
  std::size_t count = movement->frames.size();
  std::size_t index = count - 1;
  // With 4 frames over 2 seconds, 1.2 seconds gives 0.6 * 4 = 2.4, so index 2. At exactly 2
  // seconds the result would be 4, and the cap keeps it on the last frame, 3. A movement without
  // duration shows its last frame.
  if (movement->duration > 0) {
    auto part = static_cast<std::size_t>(animation_->getElapsed() / movement->duration * static_cast<float>(count));
    index = std::min(part, count - 1);
  }
  return movement->frames[index];
}

TweenPose Armature::currentPose() const {
  const MovementData* movement = animation_->getCurrentMovement();
  if (!movement || !movement->tween) return {};
  // A movement without duration sits at its end pose, which also avoids dividing by zero.
  float t = movement->duration > 0 ? std::clamp(animation_->getElapsed() / movement->duration, 0.0f, 1.0f) : 1.0f;
  return movement->tween->from.towards(movement->tween->to, t);
}

SpriteFrame* Armature::frameFor(std::string_view picture) {
  // The name is stored even when the lookup fails, so a missing picture is searched for and logged
  // once rather than on each draw, until another name is asked for.
  if (picture != shownName_) {
    shownName_ = std::string(picture);
    shownFrame_ = resolvePicture(picture);
    if (!shownFrame_)
      logf(LogLevel::Warning, "armature", "%s: picture \"%s\" is missing", data_->name.c_str(), shownName_.c_str());
  }
  return shownFrame_.get();
}

void Armature::draw(Renderer& renderer, const DrawState& state) {
  std::string_view picture = currentPicture();
  if (picture.empty() || state.opacity == 0) return;
  SpriteFrame* frame = frameFor(picture);
  if (!frame) return;
  TweenPose pose = currentPose();
  // Two far-apart poses can mix into NaN, which draws nothing.
  auto opacity = static_cast<std::uint8_t>(clampedOrLow(pose.opacity, 0.0f, 255.0f) * state.opacity / 255);
  if (opacity == 0) return;

  // Flipping mirrors the pose about the centre as well as the picture.
  Vec2 offset = pose.offset;
  float rotation = pose.rotation;
  if (flippedX_) offset.x = -offset.x;
  if (flippedY_) offset.y = -offset.y;
  // One mirror reverses the sense of a rotation, while two together make a half turn, which leaves
  // it as it was.
  if (flippedX_ != flippedY_) rotation = -rotation;
  Size content = getContentSize();
  Vec2 centre(content.width / 2 + offset.x, content.height / 2 + offset.y);
  // The angle is negated: a pose rotation of 90 gives cosine 0 and sine -1.
  float radians = -rotation * std::numbers::pi_v<float> / 180.0f;
  float cosine = std::cos(radians), sine = std::sin(radians);
  AffineTransform placed{cosine * pose.scale, sine * pose.scale, -sine * pose.scale,
                         cosine * pose.scale, centre.x,          centre.y};

  Size size = frame->getOriginalSize();
  TextureQuad quad;
  quad.texture = frame->getTexture();
  quad.source = frame->getRect();
  quad.toWorld = state.transform * placed;
  // Puts the frame's centre on the point that the transform rotates and scales about; a 40 by 20
  // frame starts at (-20, -10).
  quad.origin = {-size.width / 2, -size.height / 2};
  quad.size = size;
  quad.tint = {state.color.r, state.color.g, state.color.b, opacity};
  quad.blend = blend_;
  quad.flipX = flippedX_;
  quad.flipY = flippedY_;
  renderer.drawTexture(quad);
}

}  // namespace engine
