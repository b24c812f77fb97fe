#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/backends/sdl/SdlClips.h"
#include "engine/backends/sdl/SdlTextures.h"
#include "engine/core/Renderer.h"

namespace engine {

// Draws the node tree through an SDL renderer, a window's or a software one.
// The design area is stretched over the whole output, each axis on its own
// (exact fit), so the picture is never cut or bordered. Clips are composed in
// off-screen targets.
class SdlRenderer : public Renderer {
 public:
  // Takes ownership of the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }

  // A picture as one SDL copy: a part of a texture stretched over a rectangle
  // of the output, turned about its centre, mirrored, tinted and blended.
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};  // empty: nothing to see
    double angle = 0;    // degrees, clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color4B tint{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  // The copy that draws the quad outside any clip, at the output scale of the
  // last frame; nothing when the quad is skewed on the output (it is drawn as
  // triangles) or its picture cannot be decoded.
  std::optional<Copy> copyOf(const TextureQuad& quad);
  // The SDL calls of one copy, and nothing else.
  void issue(const Copy& copy);
  // Shows the finished frame (a window's renderer); the caller may draw more first.
  void present();

  void beginFrame(Size designSize) override;
  // Runs every queued draw, so the output holds the frame.
  void endFrame() override;
  void fillRect(const AffineTransform& toWorld, Size size, Color4B color, BlendMode blend) override;
  void drawTexture(const TextureQuad& quad) override;
  void drawTriangles(const TexturedTriangles& triangles) override;
  bool beginClip(const ClipSettings& settings) override;
  void beginClipContent() override;
  void endClip() override;

 private:
  struct Corners {
    SDL_FPoint at[4];  // bottom left, bottom right, top right, top left, in pixels
  };
  SDL_FPoint toPixels(Vec2 design) const;
  Corners cornersOf(const AffineTransform& toWorld, Vec2 origin, Size size) const;
  static bool isAxisAligned(const AffineTransform& t) { return t.b == 0 && t.c == 0; }
  // Untextured triangles over the corners, in one colour.
  void fillShape(const SDL_FPoint* points, const int* indices, int indexCount, Color4B color, BlendMode blend);
  void fillQuad(const Corners& corners, Color4B color, BlendMode blend);
  // The quad as a copy when it is a rectangle on the output; nothing when skewed.
  static std::optional<Copy> rectangleCopy(SDL_Texture* texture, const TextureQuad& quad, const Corners& corners,
                                           SDL_BlendMode blend);
  // A stencil draw that must mark its whole shape (threshold 1 or more).
  bool drawsSolidStencil() const { return clips_.inStencil() && clips_.marksWholeShape(); }

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlTextures> textures_;
  SdlClips clips_;
  Size design_{480, 800};
  float scaleX_ = 1;
  float scaleY_ = 1;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
};

}  // namespace engine
