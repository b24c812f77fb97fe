#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"

namespace engine {

// A picture in memory that the node tree is drawn into by SDL's software
// renderer: no window, no display, no video driver. For screenshots and for
// measuring the cost of drawing.
class SoftwareCanvas {
 public:
  // Null, with the reason in `error`, when SDL cannot make the surface or the renderer.
  static std::unique_ptr<SoftwareCanvas> create(int width, int height, std::string& error);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // The pixel at (x, y) from the top left, as 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // Draws the director's running scene, as a frame would.
  void drawRunningScene();
  // False, with the reason in `error`, when the file cannot be written.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  SoftwareCanvas() = default;

  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
