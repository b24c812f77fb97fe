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
  auto it = frames_.find(std::string(name));
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  sheets_.clear();
}

SpriteFrame* resolvePicture(std::string_view name) {
  if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) return frame;
  Texture* texture = TextureCache::instance().addImage(name);
  if (!texture) return nullptr;
  Size size = texture->getPixelSize();
  return SpriteFrame::create(texture, Rect(0, 0, size.width, size.height));
}

}  // namespace engine
