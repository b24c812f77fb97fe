#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/media/Texture.h"

namespace widgets_test {

// A full-screen layer under the widgets that claims whatever reaches it.
class Backdrop : public engine::Layer {
 public:
  static Backdrop* create() { return engine::create<Backdrop>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(engine::Touch&) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

inline const char* eventName(engine::TouchPhase type) {
  switch (type) {
    case engine::TouchPhase::Began:
      return "began";
    case engine::TouchPhase::Moved:
      return "moved";
    case engine::TouchPhase::Ended:
      return "ended";
    case engine::TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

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
