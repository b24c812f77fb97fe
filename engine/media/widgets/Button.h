#pragma once

#include <string>
#include <string_view>

#include "engine/media/widgets/StatePictures.h"
#include "engine/media/widgets/Widget.h"

namespace engine {

// A push button: a normal, a pressed and a disabled picture (frame first, then
// file; an empty name shows the normal one). It takes touches from the start.
// Its content size is the normal picture's.
class Button : public Widget {
 public:
  static Button* create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {}) {
    return engine::create<Button>(normal, pressed, disabled);
  }
  // Fails when a named picture does not exist.
  bool init(std::string_view normal, std::string_view pressed, std::string_view disabled);
  // Shows other pictures; false, and no change, when a named one does not exist.
  bool loadTextures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});

  ButtonLook currentLook() const;
  const std::string& getShownPictureName() const { return pictures_.pictureName(currentLook()); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  using Widget::init;
  StatePictures pictures_;
};

// A picture that can report touches like a button (off until switched on).
class ImageView : public Widget {
 public:
  static ImageView* create(std::string_view picture) { return engine::create<ImageView>(picture); }
  // Fails when the picture does not exist.
  bool init(std::string_view picture);
  bool loadTexture(std::string_view picture);
  const std::string& getPictureName() const { return pictures_.pictureName(ButtonLook::Normal); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  using Widget::init;
  StatePictures pictures_;
};

}  // namespace engine
