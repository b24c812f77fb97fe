/*
 * Resolves a picture name or takes a ready frame, and draws it as one textured quad. The named
 * overloads resolve the picture before they touch the sprite, then hand over to the frame
 * overloads. Setting a frame also sets the content size, and draw stretches the frame over
 * whatever that size is by then.
 */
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
  pictureName_ = &internName(picture);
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
  // Comes after the frame is set, since the frame overload resets the name to the empty one.
  pictureName_ = &internName(picture);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  frame_ = frame;
  pictureName_ = &internName({});
  // A null frame leaves the old content size in place, and draw then shows nothing.
  if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (frame_) drawFrame(renderer, *frame_, getContentSize(), state, blend_, flippedX_, flippedY_);
}

void drawFrame(Renderer& renderer, const SpriteFrame& frame, Size size, const DrawState& state, BlendMode blend,
               bool flipX, bool flipY) {
  if (state.opacity == 0) return;
  TextureQuad quad;
  quad.texture = frame.getTexture();
  quad.source = frame.getRect();
  quad.toWorld = state.transform;
  quad.size = size;
  quad.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  quad.blend = blend;
  quad.flipX = flipX;
  quad.flipY = flipY;
  renderer.drawTexture(quad);
}

}  // namespace engine
