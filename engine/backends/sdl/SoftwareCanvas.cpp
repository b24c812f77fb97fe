/*
 * Pairs a 32-bit surface in memory with an SdlRenderer that draws into it, and reads or saves the
 * result from that surface.
 */
#include "engine/backends/sdl/SoftwareCanvas.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Director.h"

namespace engine {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height, std::string& error) {
  // The constructor is private, which rules out make_unique. On an early return the canvas
  // destructor frees a surface already made.
  std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
  canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas->surface_) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(canvas->surface_);
  if (!software) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  canvas->renderer_ = std::make_unique<SdlRenderer>(software);
  return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
  // The renderer draws into the surface, so it goes first.
  renderer_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

std::uint32_t SoftwareCanvas::pixel(int x, int y) const {
  // Outside the picture the answer is 0, the same as a fully transparent black pixel.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  std::uint32_t value = 0;
  // Rows are stepped by the pitch, which may be more than width * 4.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  return value;
}

void SoftwareCanvas::drawRunningScene() { Director::instance().drawScene(*renderer_); }

bool SoftwareCanvas::savePng(const std::string& file, std::string& error) const {
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
