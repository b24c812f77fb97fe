#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// Where the tree is drawn. Coordinates are design points; a backend maps them
// to its pixels. The headless backend draws nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(Size designSize) = 0;
  virtual void endFrame() = 0;
  // Fills the rectangle (0, 0, size) of a node's space.
  virtual void fillRect(const AffineTransform& toWorld, Size size, Color4B color, BlendMode blend) = 0;
};

}  // namespace engine
