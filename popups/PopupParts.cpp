#include "popups/PopupParts.h"

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"

engine::Sprite* addPopupDim(engine::Node* popup, int zOrder, int tag, float seconds, std::uint8_t opacity) {
  engine::Sprite* dim = addPopupSprite(popup, "QX_Win_Black.png", {240, 400}, zOrder);
  if (!dim) return nullptr;
  dim->setTag(tag);
  dim->setOpacity(0);
  dim->runAction(engine::FadeTo::create(seconds, opacity));
  return dim;
}

engine::Sprite* addPopupSprite(engine::Node* parent, std::string_view picture, engine::Vec2 at, int zOrder) {
  if (!parent) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, zOrder);
  return sprite;
}
