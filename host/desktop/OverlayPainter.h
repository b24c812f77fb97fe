#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"
#include "host/desktop/SimulatedJavaPart.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace host {

// Draws the simulated Java part's strips over the game, in design points:
// a dark band across the screen with its text in the middle.
class OverlayPainter {
 public:
  static constexpr float kStripHeight = 56;

  void draw(engine::Renderer& renderer, engine::Size design, const std::vector<OverlayStrip>& strips);

 private:
  struct Text {
    engine::Size size;
    engine::RefPtr<engine::Texture> texture;
  };
  const Text* textOf(const std::string& text);

  std::map<std::string, Text> texts_;  // rendered once; kept while shown
};

}  // namespace host
