/*
 * Resolves the picture names of a button once, in load, and later draws the frame that fits the
 * look asked for. Each look holds its own frame and a pointer to an interned name, so drawing
 * needs no lookup by name.
 */
#include "engine/media/widgets/StatePictures.h"

#include "engine/core/Names.h"

namespace engine {
namespace {

// Finds a named picture; an empty name keeps the fallback.
template <class Picture>
bool resolve(std::string_view name, const Picture& fallback, Picture& out) {
  if (name.empty()) {
    // The fallback brings its name along, so pictureName gives the normal name for a look that was
    // left empty.
    out = fallback;
    return true;
  }
  SpriteFrame* frame = resolvePicture(name);
  if (!frame) return false;
  out = {frame, &internName(name)};
  return true;
}

}  // namespace

bool StatePictures::load(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  if (normal.empty()) return false;
  Picture n, p, d;
  // The normal picture comes first because the other two fall back on it. Working on locals leaves
  // the members untouched when a later name fails.
  if (!resolve(normal, Picture{}, n) || !resolve(pressed, n, p) || !resolve(disabled, n, d)) return false;
  normal_ = n;
  pressed_ = p;
  disabled_ = d;
  return true;
}

const StatePictures::Picture& StatePictures::picture(ButtonLook look) const {
  switch (look) {
    case ButtonLook::Pressed:
      return pressed_;
    case ButtonLook::Disabled:
      return disabled_;
    case ButtonLook::Normal:
      break;
  }
  return normal_;
}

Size StatePictures::normalSize() const { return normal_.frame ? normal_.frame->getOriginalSize() : Size(); }

const std::string& StatePictures::pictureName(ButtonLook look) const {
  // Null until a load succeeds; the interned empty name then gives the caller a valid reference.
  const std::string* name = picture(look).name;
  return name ? *name : internName({});
}

void StatePictures::draw(ButtonLook look, Renderer& renderer, const DrawState& buttonState) const {
  const Picture& shown = picture(look);
  if (shown.frame) drawFrame(renderer, *shown.frame, shown.frame->getOriginalSize(), buttonState);
}

}  // namespace engine
