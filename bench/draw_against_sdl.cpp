// What the scene graph and our renderer add to the cost of drawing: the level
// scene drawn by our renderer, against a bare SDL loop that copies the same
// pictures (the same textures, places, tints and blending) in the same order
// with no tree, from a list of copies worked out once, each issued as the SDL
// calls our renderer makes for it. Both draw on SDL's software renderer, and
// on the default renderer of a hidden window where the machine has one. Each
// frame ends once its pixels are there (one is read back). The ratio of each
// pair is printed at the end.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DrivenGame.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/core/Director.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;
// A full board of 72 cells under the level's heads-up display.
constexpr int kLevel = 26;

// Keeps the pictures of one frame, as the renderer receives them.
class DrawRecorder : public engine::Renderer {
 public:
  std::vector<engine::TextureQuad> quads;
  int otherDraws = 0;  // fills, triangles and clips, which the bare loop leaves out

  void beginFrame(engine::Size) override {}
  void endFrame() override {}
  void fillRect(const engine::AffineTransform&, engine::Size, engine::Color4B, engine::BlendMode) override {
    ++otherDraws;
  }
  void drawTexture(const engine::TextureQuad& quad) override { quads.push_back(quad); }
  void drawTriangles(const engine::TexturedTriangles&) override { ++otherDraws; }
  bool beginClip(const engine::ClipSettings&) override {
    ++otherDraws;
    return false;
  }
};

// One SDL renderer that both sides draw on, with the level scene's pictures as SDL copies.
struct Target {
  std::string name;
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::SoftwareCanvas> canvas;
  std::unique_ptr<engine::SdlRenderer> windowRenderer;
  std::vector<engine::SdlRenderer::Copy> copies;
  int leftOut = 0;

  engine::SdlRenderer& renderer() { return canvas ? canvas->renderer() : *windowRenderer; }
};

DrivenGame& game() {
  static DrivenGame game;
  return game;
}

// Waits until the frame's pixels are there: a window's renderer may still be drawing.
void finish(SDL_Renderer* renderer) {
  SDL_Rect one{0, 0, 1, 1};
  std::uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

// A texture keeps the SDL copy of one renderer at a time, so each benchmark
// takes the copies of its own target's textures as it starts.
void prepare(Target& target) {
  // One frame decodes the pictures and sets the output scale.
  engine::Director::instance().drawScene(target.renderer());
  DrawRecorder recorder;
  engine::Director::instance().drawScene(recorder);
  target.copies.clear();
  target.leftOut = recorder.otherDraws;
  for (const engine::TextureQuad& quad : recorder.quads) {
    if (std::optional<engine::SdlRenderer::Copy> copy = target.renderer().copyOf(quad))
      target.copies.push_back(*copy);
    else
      ++target.leftOut;
  }
}

std::vector<std::uint32_t> readFrame(SDL_Renderer* renderer) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
  return pixels;
}

void BM_LevelSceneOurRenderer(benchmark::State& state, Target* target) {
  prepare(*target);
  engine::Director& director = engine::Director::instance();
  for (auto _ : state) {
    director.drawScene(target->renderer());
    finish(target->renderer().sdl());
  }
  state.counters["pictures"] = static_cast<double>(target->copies.size());
}

void drawBare(Target& target) {
  SDL_Renderer* sdl = target.renderer().sdl();
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  for (const engine::SdlRenderer::Copy& copy : target.copies) target.renderer().issue(copy);
  SDL_RenderFlush(sdl);
}

void BM_LevelSceneBareSdl(benchmark::State& state, Target* target) {
  prepare(*target);
  SDL_Renderer* sdl = target->renderer().sdl();
  // The bare loop must show what our renderer shows.
  engine::Director::instance().drawScene(target->renderer());
  const std::vector<std::uint32_t> ours = readFrame(sdl);
  drawBare(*target);
  const std::vector<std::uint32_t> bare = readFrame(sdl);
  std::size_t unlike = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) unlike += ours[i] != bare[i];
  for (auto _ : state) {
    drawBare(*target);
    finish(sdl);
  }
  state.counters["pictures"] = static_cast<double>(target->copies.size());
  state.counters["left out"] = target->leftOut;
  state.counters["pixels unlike ours"] = static_cast<double>(unlike);
}

std::unique_ptr<Target> softwareTarget() {
  auto target = std::make_unique<Target>();
  std::string error;
  target->canvas = engine::SoftwareCanvas::create(kWidth, kHeight, error);
  if (!target->canvas) {
    std::fprintf(stderr, "no software renderer: %s\n", error.c_str());
    return nullptr;
  }
  target->name = "software";
  return target;
}

// The renderer a window gets by default, as the desktop asks for it; none
// where the machine has no video or would fall back on software drawing.
std::unique_ptr<Target> defaultTarget() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no default renderer: %s\n", SDL_GetError());
    return nullptr;
  }
  auto target = std::make_unique<Target>();
  target->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl =
      target->window ? SDL_CreateRenderer(target->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                     : nullptr;
  SDL_RendererInfo info;
  if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) == "software") {
    std::fprintf(stderr, "no default renderer besides software drawing: %s\n", SDL_GetError());
    if (sdl) SDL_DestroyRenderer(sdl);
    if (target->window) SDL_DestroyWindow(target->window);
    return nullptr;
  }
  target->windowRenderer = std::make_unique<engine::SdlRenderer>(sdl);
  target->name = std::string("default (") + info.name + ")";
  return target;
}

// Prints each pair's ratio (our renderer over the bare loop) after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.benchmark_name();
      if (std::size_t cut = name.find("_median"); cut != std::string::npos) name.resize(cut);
      times_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, ours] : times_) {
      const std::string prefix = "BM_LevelSceneOurRenderer/";
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string target = name.substr(prefix.size());
      auto bare = times_.find("BM_LevelSceneBareSdl/" + target);
      if (bare == times_.end() || bare->second.real <= 0 || bare->second.cpu <= 0) continue;
      std::printf("ratio %s: our renderer %.3f ms, bare SDL %.3f ms: %.2f times (processor time %.2f times)\n",
                  target.c_str(), ours.real, bare->second.real, ours.real / bare->second.real,
                  ours.cpu / bare->second.cpu);
    }
  }

 private:
  struct Times {
    double real, cpu;
  };
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!game().run("advance 4\nopen-level " + std::to_string(kLevel) + "\nadvance 6\n")) return 1;
  std::vector<std::unique_ptr<Target>> targets;
  for (auto make : {softwareTarget, defaultTarget})
    if (std::unique_ptr<Target> target = make()) targets.push_back(std::move(target));
  for (auto& target : targets) {
    benchmark::RegisterBenchmark(("BM_LevelSceneOurRenderer/" + target->name).c_str(), BM_LevelSceneOurRenderer,
                                 target.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelSceneBareSdl/" + target->name).c_str(), BM_LevelSceneBareSdl,
                                 target.get())
        ->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The window's renderer goes before its window.
  for (auto& target : targets) {
    target->windowRenderer.reset();
    if (target->window) SDL_DestroyWindow(target->window);
  }
  return 0;
}
