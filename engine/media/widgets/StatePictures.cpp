#include "engine/media/widgets/StatePictures.h"

namespace engine {
namespace {

// A picture drawn from the button's bottom-left corner; an empty name keeps the fallback.
bool resolve(std::string_view name, Sprite* fallback, RefPtr<Sprite>& out) {
  if (name.empty()) {
    out = fallback;
    return true;
  }
  Sprite* sprite = Sprite::create(name);
  if (!sprite) return false;
  sprite->setAnchorPoint({0, 0});
  out = sprite;
  return true;
}

}  // namespace

bool StatePictures::load(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  if (normal.empty()) return false;
  // A look that names the normal picture again shares its sprite: a screen of
  // buttons then holds one picture per button.
  auto other = [normal](std::string_view name) { return name == normal ? std::string_view() : name; };
  RefPtr<Sprite> n, p, d;
  if (!resolve(normal, nullptr, n) || !resolve(other(pressed), n.get(), p) || !resolve(other(disabled), n.get(), d))
    return false;
  normal_ = n;
  pressed_ = p;
  disabled_ = d;
  return true;
}

Sprite* StatePictures::sprite(ButtonLook look) const {
  switch (look) {
    case ButtonLook::Pressed:
      return pressed_.get();
    case ButtonLook::Disabled:
      return disabled_.get();
    case ButtonLook::Normal:
      break;
  }
  return normal_.get();
}

Size StatePictures::normalSize() const { return normal_ ? normal_->getContentSize() : Size(); }

const std::string& StatePictures::pictureName(ButtonLook look) const {
  static const std::string none;
  Sprite* shown = sprite(look);
  return shown ? shown->getPictureName() : none;
}

void StatePictures::draw(ButtonLook look, Renderer& renderer, const DrawState& buttonState) const {
  // The sprite is in no tree: visiting it with the button's state as its
  // parent's draws it in the button's space.
  if (Sprite* shown = sprite(look)) shown->visit(renderer, buttonState);
}

}  // namespace engine
