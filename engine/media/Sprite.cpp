#include "engine/media/Sprite.h"

#include "engine/core/Renderer.h"

namespace engine {

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::init(std::string_view picture) {
  SpriteFrame* frame = resolvePicture(picture);
  if (!frame || !init(frame)) return false;
  pictureName_ = std::string(picture);
  return true;
}

bool Sprite::init(SpriteFrame* frame) {
  if (!frame) return false;
  init();
  setSpriteFrame(frame);
  return true;
}

bool Sprite::setSpriteFrame(std::string_view picture) {
  SpriteFrame* frame = resolvePicture(picture);
  if (!frame) return false;
  setSpriteFrame(frame);
  pictureName_ = std::string(picture);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_ = frame;
  pictureName_.clear();
  if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || state.opacity == 0) return;
  TextureQuad quad;
  quad.texture = frame_->getTexture();
  quad.source = frame_->getRect();
  quad.toWorld = state.transform;
  quad.size = getContentSize();
  quad.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  quad.blend = blend_;
  quad.flipX = flippedX_;
  quad.flipY = flippedY_;
  renderer.drawTexture(quad);
}

}  // namespace engine
