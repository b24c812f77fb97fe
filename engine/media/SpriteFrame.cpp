/*
 * Keeps frames under their names and one whole-texture frame per texture, all held by reference.
 * resolvePicture ties the two together: it asks for a named frame, and only when there is none
 * loads the name as an image and wraps that texture in its shared frame.
 */
#include "engine/media/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rectInPixels) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->rect_ = rectInPixels;
  frame->autorelease();
  return frame;
}

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
  if (frame) frames_[std::string(name)] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::wholeFrameOf(Texture* texture) {
  // The lookup inserts an empty entry for a new texture, and the reference fills it in place; a 64
  // by 32 texture gets the rectangle (0, 0, 64, 32).
  RefPtr<SpriteFrame>& frame = wholeFrames_[texture];
  if (!frame) {
    Size size = texture->getPixelSize();
    frame = SpriteFrame::create(texture, Rect(0, 0, size.width, size.height));
  }
  return frame.get();
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  wholeFrames_.clear();
  sheets_.clear();
}

SpriteFrame* resolvePicture(std::string_view name) {
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  if (SpriteFrame* frame = frames.getSpriteFrameByName(name)) return frame;
  Texture* texture = TextureCache::instance().addImage(name);
  return texture ? frames.wholeFrameOf(texture) : nullptr;
}

}  // namespace engine
