#pragma once

#include "engine/core/Renderer.h"

namespace engine {

// Draws nothing: the driver's and the tests' renderer when no picture is wanted.
class NullRenderer : public Renderer {
 public:
  void beginFrame(Size) override {}
  void endFrame() override {}
  void fillRect(const AffineTransform&, Size, Color4B, BlendMode) override {}
  void drawTexture(const TextureQuad&) override {}
  void drawTriangles(const TexturedTriangles&) override {}
};

}  // namespace engine
