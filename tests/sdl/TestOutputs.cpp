/*
 * Gives drawing tests one interface over two places to draw: a canvas that needs no window, and an
 * SDL window with an accelerated renderer. makeOutput picks one by kind and returns null with a
 * reason in whyNot when it cannot be had, so a caller can tell a missing display from a wrong
 * picture. A test then draws the running scene and asks for pixels. In the window case those come
 * from a copy taken during the draw, so they show the last drawn scene and stay put until the next
 * draw.
 */
#include "TestOutputs.h"

#include <SDL.h>

#include <vector>

#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/core/Director.h"

namespace testing_support {
namespace {

class SoftwareOutput : public TestOutput {
 public:
  explicit SoftwareOutput(std::unique_ptr<engine::SoftwareCanvas> canvas) : canvas_(std::move(canvas)) {}
  void drawRunningScene() override { canvas_->drawRunningScene(); }
  std::uint32_t pixel(int x, int y) const override { return canvas_->pixel(x, y); }
  int width() const override { return canvas_->width(); }
  int height() const override { return canvas_->height(); }

 private:
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
};

class WindowOutput : public TestOutput {
 public:
  WindowOutput(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
      : window_(window), renderer_(std::make_unique<engine::SdlRenderer>(renderer)), width_(width), height_(height) {}
  // The renderer wrapper has to go before the window its renderer was created for. Left to itself,
  // the member would be destroyed only after this body, when the window is already gone.
  ~WindowOutput() override {
    renderer_.reset();
    SDL_DestroyWindow(window_);
  }
  void drawRunningScene() override {
    engine::Director::instance().drawScene(*renderer_);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // The read comes before present(), because SDL leaves the back buffer undefined once it has
    // been presented. The pitch is four bytes per ARGB8888 pixel, so the rows lie in pixels_
    // without gaps.
    SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4);
    renderer_->present();
  }
  std::uint32_t pixel(int x, int y) const override {
    // Outside the picture, or before the first draw, the answer is 0. Inside, rows follow one
    // another: at width 4, pixel (1, 2) is element 2 * 4 + 1 = 9.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }
  int width() const override { return width_; }
  int height() const override { return height_; }

 private:
  SDL_Window* window_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

std::unique_ptr<TestOutput> makeWindow(int width, int height, std::string& whyNot) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_SHOWN);
  if (!window) {
    whyNot = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  SDL_RendererInfo info;
  // The order matters: info is filled only after a renderer exists and the query succeeds, so its
  // name is compared last.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) == "software") {
    whyNot = "no accelerated renderer";
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  int shownWidth = 0, shownHeight = 0;
  SDL_GetRendererOutputSize(renderer, &shownWidth, &shownHeight);
  // Pixels are read back one to one at the requested size, so an output that a scaled or small
  // display made larger or smaller is refused here.
  if (shownWidth != width || shownHeight != height) {
    whyNot = "the display cannot show a window of " + std::to_string(width) + "x" + std::to_string(height);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::make_unique<WindowOutput>(window, renderer, width, height);
}

}  // namespace

std::unique_ptr<TestOutput> makeOutput(OutputKind kind, int width, int height, std::string& whyNot) {
  if (kind == OutputKind::Window) return makeWindow(width, height, whyNot);
  auto canvas = engine::SoftwareCanvas::create(width, height, whyNot);
  if (!canvas) return nullptr;
  return std::make_unique<SoftwareOutput>(std::move(canvas));
}

}  // namespace testing_support
