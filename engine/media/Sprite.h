#pragma once

#include <string>
#include <string_view>

#include "engine/core/Names.h"
#include "engine/core/Node.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// Shows one picture. Creation fails (null) when the picture does not exist.
class Sprite : public Node {
 public:
  // An empty sprite.
  static Sprite* create() { return engine::create<Sprite>(); }
  // Frame-first lookup, then the file.
  static Sprite* create(std::string_view picture) { return engine::create<Sprite>(picture); }
  static Sprite* createWithSpriteFrameName(std::string_view frame) { return create(frame); }
  static Sprite* createWithSpriteFrame(SpriteFrame* frame) { return engine::create<Sprite>(frame); }

  bool init() override;
  bool init(std::string_view picture);
  bool init(SpriteFrame* frame);

  // Shows another picture (same lookup); keeps the sprite's children. False,
  // and no change, when the picture does not exist.
  bool setSpriteFrame(std::string_view picture);
  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  // The name the current picture was asked for by ("" for an unnamed frame).
  const std::string& getPictureName() const { return *pictureName_; }

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  RefPtr<SpriteFrame> frame_;
  const std::string* pictureName_ = &internName({});
  BlendMode blend_ = BlendMode::Normal;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

// Draws a frame stretched over the rectangle from (0, 0) to `size`, in the
// space and with the opacity and colour of the state.
void drawFrame(Renderer& renderer, const SpriteFrame& frame, Size size, const DrawState& state,
               BlendMode blend = BlendMode::Normal, bool flipX = false, bool flipY = false);

}  // namespace engine
