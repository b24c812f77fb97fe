#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/media/Sprite.h"

namespace engine {

class Renderer;

// The looks of a button.
enum class ButtonLook { Normal, Pressed, Disabled };

// The pictures of a button in its three looks. The button draws the one that
// fits its state itself, so that its children stay the game's own (badges,
// markers) and a lookup or removal among them never meets a picture. A look
// is a frame and the name it was asked for by, not a node: a screen of
// buttons costs one node per button.
class StatePictures {
 public:
  // Names resolve frame first, then file. An empty pressed or disabled name
  // shows the normal picture in that look. False, and no change, when a named
  // picture does not exist.
  bool load(std::string_view normal, std::string_view pressed, std::string_view disabled);

  // The normal picture's size: the button's content size.
  Size normalSize() const;
  // The name the picture of a look was asked for by.
  const std::string& pictureName(ButtonLook look) const;
  // Draws the picture of the look over the button's rectangle, with the
  // button's own transform, opacity and colour.
  void draw(ButtonLook look, Renderer& renderer, const DrawState& buttonState) const;

 private:
  struct Picture {
    RefPtr<SpriteFrame> frame;
    const std::string* name = nullptr;
  };
  const Picture& picture(ButtonLook look) const;

  Picture normal_;
  Picture pressed_;
  Picture disabled_;
};

}  // namespace engine
