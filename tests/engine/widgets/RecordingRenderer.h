#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/media/Texture.h"

namespace widgets_test {

// Remembers which pictures a frame drew and how opaque they were.
class RecordingRenderer : public engine::Renderer {
 public:
  struct Drawn {
    std::string picture;  // the file name of the texture
    std::uint8_t opacity;
  };

  void beginFrame(engine::Size) override { drawn.clear(); }
  void endFrame() override {}
  void fillRect(const engine::AffineTransform&, engine::Size, engine::Color4B, engine::BlendMode) override {}
  void drawTexture(const engine::TextureQuad& quad) override {
    drawn.push_back({std::filesystem::path(quad.texture->getPath()).filename().string(), quad.tint.a});
  }

  // Draws the running scene now.
  const std::vector<Drawn>& drawRunningScene() {
    engine::Director::instance().drawScene(*this);
    return drawn;
  }

  std::vector<Drawn> drawn;
};

}  // namespace widgets_test
