#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// A part of a texture drawn over the rectangle (0, 0, size) of a node's space.
struct TextureQuad {
  const Texture* texture = nullptr;
  Rect source;                      // in the texture's pixels, origin at the top left
  AffineTransform toWorld;          // node space to design points
  Size size;                        // in points
  Color4B tint{255, 255, 255, 255};  // multiplies the pixels; alpha is the opacity
  BlendMode blend = BlendMode::Normal;
  bool flipX = false;
  bool flipY = false;
};

// Where the tree is drawn. Coordinates are design points; a backend maps them
// to its pixels. The headless backend draws nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(Size designSize) = 0;
  virtual void endFrame() = 0;
  // Fills the rectangle (0, 0, size) of a node's space.
  virtual void fillRect(const AffineTransform& toWorld, Size size, Color4B color, BlendMode blend) = 0;
  virtual void drawTexture(const TextureQuad& quad) = 0;
};

}  // namespace engine
