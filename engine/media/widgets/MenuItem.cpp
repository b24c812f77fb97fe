#include "engine/media/widgets/MenuItem.h"

namespace engine {

bool MenuItem::init(MenuCallback callback) {
  callback_ = std::move(callback);
  setAnchorPoint({0.5f, 0.5f});
  // A fade or tint of the button also reaches its badges.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) selected_ = false;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item, or replace itself through setCallback.
  RefPtr<Node> keepAlive(this);
  MenuCallback callback = callback_;
  callback(this);
}

bool MenuItemImage::init(std::string_view normal, std::string_view selected, std::string_view disabled,
                         MenuCallback callback) {
  if (!MenuItem::init(std::move(callback)) || !pictures_.load(normal, selected, disabled)) return false;
  setContentSize(pictures_.normalSize());
  return true;
}

ButtonLook MenuItemImage::currentLook() const {
  if (!isEnabled()) return ButtonLook::Disabled;
  return isSelected() ? ButtonLook::Pressed : ButtonLook::Normal;
}

void MenuItemImage::draw(Renderer& renderer, const DrawState& state) { pictures_.draw(currentLook(), renderer, state); }

}  // namespace engine
