#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// A part of a texture drawn over the rectangle (origin, size) of a node's space.
// The source rectangle is stretched over that rectangle; flipping mirrors the
// picture inside it.
struct TextureQuad {
  const Texture* texture = nullptr;
  Rect source;                      // in the texture's pixels, origin at the top left
  AffineTransform toWorld;          // node space to design points
  Vec2 origin;                      // bottom-left corner of the quad in node space
  Size size;                        // in points
  Color4B tint{255, 255, 255, 255};  // multiplies the pixels; alpha is the opacity
  BlendMode blend = BlendMode::Normal;
  bool flipX = false;
  bool flipY = false;
};

// One corner of a textured triangle.
struct TexturedVertex {
  Vec2 position;  // in node space
  Vec2 texCoord;  // in the texture's pixels, origin at the top left
};

// Textured triangles: every three vertices make one triangle (a radial
// progress indicator draws its swept part this way).
struct TexturedTriangles {
  const Texture* texture = nullptr;
  AffineTransform toWorld;  // node space to design points
  std::vector<TexturedVertex> vertices;
  Color4B tint{255, 255, 255, 255};
  BlendMode blend = BlendMode::Normal;
};

// How the content of a clip is limited by its stencil.
struct ClipSettings {
  // False: the content shows only where the stencil drew. True: only where it did not.
  bool inverted = false;
  // A stencil pixel counts when its drawn alpha (texture alpha times tint alpha,
  // 0..1) is above the threshold. At 1 or more every pixel a stencil draw covers
  // counts, whatever its alpha.
  float alphaThreshold = 1;
};

// Where the tree is drawn. Coordinates are design points (origin at the bottom
// left, y up); a backend maps them to its pixels. Draws arrive back to front.
//
// Clipping. A clipping node draws in three steps:
//
//   if (renderer.beginClip(settings)) {
//     ... stencil draws ...       // shape the mask; they are not visible
//     renderer.beginClipContent();
//     ... content draws ...       // visible only where the mask allows
//     renderer.endClip();
//   } else {
//     ... content draws ...       // the renderer does not clip: drawn as usual
//   }
//
// The mask starts empty at beginClip. Any draw call may shape it (fills,
// textures, triangles) and the settings say which of its pixels count; the
// colour and blend of a stencil draw do not matter, only where it covers and
// its alpha.
// Clips nest: content inside an inner clip is also limited by every clip
// around it, and a stencil drawn inside an outer clip's content is itself
// limited by the outer mask. A backend can build the mask in an off-screen
// alpha target, draw the content into a second target and combine the two
// over the frame at endClip.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(Size designSize) = 0;
  virtual void endFrame() = 0;
  // Fills the rectangle (0, 0, size) of a node's space.
  virtual void fillRect(const AffineTransform& toWorld, Size size, Color4B color, BlendMode blend) = 0;
  virtual void drawTexture(const TextureQuad& quad) = 0;
  virtual void drawTriangles(const TexturedTriangles& triangles) = 0;

  // True when the renderer clips; then the caller draws the stencil,
  // calls beginClipContent, draws the content and calls endClip. False (the
  // default): the caller skips the stencil and draws the content unclipped.
  virtual bool beginClip(const ClipSettings&) { return false; }
  virtual void beginClipContent() {}
  virtual void endClip() {}
};

}  // namespace engine
