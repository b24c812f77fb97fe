/*
 * Fills the layer's content area with one colour, split on init into the node's colour and
 * opacity; draw takes both back from the DrawState, and skips the fill at zero opacity.
 */
#include "engine/media/LayerColor.h"

#include "engine/core/Renderer.h"

namespace engine {

bool LayerColor::initWithColor(Color4B color) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
  if (!initWithColor(color)) return false;
  setContentSize({width, height});
  return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  renderer.fillRect(state.transform, getContentSize(), {state.color.r, state.color.g, state.color.b, state.opacity},
                    blend_);
}

}  // namespace engine
