/*
 * Two picture widgets that hand loading and drawing to their StatePictures. Button picks a look
 * from the widget's state at each draw, while ImageView shows one picture.
 */
#include "engine/media/widgets/Button.h"

namespace engine {

// Touches are switched on only after the pictures load.
bool Button::init(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  if (!Widget::init() || !loadTextures(normal, pressed, disabled)) return false;
  setTouchEnabled(true);
  return true;
}

bool Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  if (!pictures_.load(normal, pressed, disabled)) return false;
  setContentSize(pictures_.normalSize());
  return true;
}

ButtonLook Button::currentLook() const {
  // Disabled wins over highlighted.
  if (!isEnabled()) return ButtonLook::Disabled;
  return isHighlighted() ? ButtonLook::Pressed : ButtonLook::Normal;
}

void Button::draw(Renderer& renderer, const DrawState& state) { pictures_.draw(currentLook(), renderer, state); }

bool ImageView::init(std::string_view picture) { return Widget::init() && loadTexture(picture); }

bool ImageView::loadTexture(std::string_view picture) {
  if (!pictures_.load(picture, {}, {})) return false;
  // The size follows the new picture, so a swap can change the layout.
  setContentSize(pictures_.normalSize());
  return true;
}

void ImageView::draw(Renderer& renderer, const DrawState& state) {
  pictures_.draw(ButtonLook::Normal, renderer, state);
}

}  // namespace engine
