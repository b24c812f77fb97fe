#pragma once

#include "engine/core/Scene.h"

namespace engine {

// A layer filled with one colour. The colour is the node's colour and the alpha
// its opacity, so fades and tints work on it as on any node. Its opacity and
// colour do not pass to its children: a dim layer at 140 leaves its board opaque.
class LayerColor : public Layer {
 public:
  // Transparent black over the visible area.
  static LayerColor* create() { return engine::create<LayerColor>(); }
  // The colour over the visible area.
  static LayerColor* create(Color4B color) { return engine::create<LayerColor>(color); }
  static LayerColor* create(Color4B color, float width, float height) {
    return engine::create<LayerColor>(color, width, height);
  }

  bool init() override { return initWithColor(Color4B{0, 0, 0, 0}); }
  bool init(Color4B color) { return initWithColor(color); }
  bool init(Color4B color, float width, float height) { return initWithColor(color, width, height); }
  // For layers of the game that derive from this one.
  bool initWithColor(Color4B color);
  bool initWithColor(Color4B color, float width, float height);

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
