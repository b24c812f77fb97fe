/*
 * Supplies the pieces that popups share: dims, boards that slide away, sprites, skeletal
 * animations and the boards' native advertisement. The creating helpers hand the new node to its
 * parent and return a pointer for further setup, or null when nothing was added. No state is kept
 * between calls, so a caller that wants to fade a dim out later must hold on to its pointer or
 * find it by tag.
 */
#include "popups/PopupParts.h"

#include "app/GlobalData.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"

namespace {
constexpr int kNativeAdFromTopLevel = 7;
}

engine::Sprite* addPopupDim(engine::Node* popup, int zOrder, int tag, float seconds, std::uint8_t opacity,
                            float delay) {
  engine::Sprite* dim = addPopupSprite(popup, "QX_Win_Black.png", {240, 400}, zOrder);
  if (!dim) return nullptr;
  dim->setTag(tag);
  dim->setOpacity(0);
  // The delay comes before the fade, not out of it: a delay of 0.5 and a fade of 0.3 reach full
  // darkness after 0.8 s.
  if (delay > 0)
    dim->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(seconds, opacity)));
  else
    dim->runAction(engine::FadeTo::create(seconds, opacity));
  return dim;
}

void fadePopupDimOut(engine::Sprite* dim, float seconds) {
  if (!dim) return;
  dim->stopAllActions();
  dim->runAction(engine::FadeTo::create(seconds, 0));
}

void slideBoardAway(engine::Node* board, engine::Sprite* dim, float dimSeconds,
                    std::function<void(engine::Node*)> then) {
  fadePopupDimOut(dim, dimSeconds);
  // Without a board, then is dropped and never called, though the dim still fades. Cleanup placed
  // in then therefore depends on a board being passed.
  if (!board) return;
  board->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, BoardAboveScreen),
                                            engine::CallFuncN::create(std::move(then))));
}

// The null check on the parent comes before the picture is created, so the result of one call can
// serve as the parent of the next.
engine::Sprite* addPopupSprite(engine::Node* parent, std::string_view picture, engine::Vec2 at, int zOrder) {
  if (!parent) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, zOrder);
  return sprite;
}

engine::Armature* addPopupArmature(engine::Node* parent, std::string_view name, engine::Vec2 at, int zOrder,
                                   int movement) {
  if (!parent) return nullptr;
  engine::Armature* armature = engine::Armature::create(name);
  if (!armature) return nullptr;
  armature->setPosition(at);
  parent->addChild(armature, zOrder);
  armature->getAnimation()->playByIndex(movement);
  return armature;
}

void showBoardNativeAd() {
  GlobalData& data = GlobalData::instance();
  if (data.getAdShow() < AdShow::On) return;
  // The signature means no arguments and an int result. When the platform side lacks the method,
  // the function ends here and the banner stays.
  if (!PlatformBridge::HasMethod("GoogleHasNative", "()I")) return;
  const int hasNative = PlatformBridge::GoogleHasNative();
  if (hasNative == 1 && data.GetLevelOfCurrent() >= kNativeAdFromTopLevel && data.getAdShow() >= AdShow::On) {
    const float centreX = engine::Director::instance().getVisibleSize().width / 2;
    PlatformBridge::GoogleShowNative(470, 360, static_cast<int>(centreX), 290);
  }
  // Reached whether or not the native advertisement was shown, so the banner goes even when none
  // was ready.
  PlatformBridge::GoogleRemoveBanner();
}
