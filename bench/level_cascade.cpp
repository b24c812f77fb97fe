// The cost of one frame of the level scene while the board refills: a full
// board loses a third of its pieces whenever it has settled, and pieces fall
// and enter in every column, as after a long chain or a line clear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApplication.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "host/driver/Driver.h"
#include "play/BlastPlayingScene.h"

namespace {

// The level with index 26 has a full board of 72 cells.
constexpr int kFullBoardLevel = 26;

class Game {
 public:
  static Game& instance() {
    static Game game;
    return game;
  }
  engine::SoftwareCanvas& canvas() { return *canvas_; }
  BlastPlayingScene* level() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
  }

  int rounds() const { return round_; }
  // Empties every third cell holding a plain fruit, as blasts do, once the board has settled.
  void blastWhenSettled() {
    BlastPlayingScene* layer = level();
    if (!layer || layer->gravity.boardSettled != 1) return;
    for (int cell = round_++ % 3; cell < BoardCellCount; cell += 3) {
      BoardCell& at = layer->board.boardCells[cell];
      if (at.state != 1 || !at.sprite || at.code < 1 || at.code > 6) continue;
      layer->board.fruitMap.erase(at.sprite);
      at.sprite->removeFromParent();
      at.sprite = nullptr;
      at.state = 0;
      at.code = 0;
    }
    layer->gravity.boardSettled = 0;
  }

 private:
  Game() : driver_(out_, [] {
             ludora_application_init(nullptr);
             return engine::Application::instance();
           }) {
    host::DriverOptions options;
    options.assetFolder = LUDORA_ASSET_DIR;
    driver_.start(options);
    std::istringstream steps("advance 4\nopen-level " + std::to_string(kFullBoardLevel) + "\nadvance 6\n");
    std::string error;
    if (!driver_.runScript(steps, error)) std::cerr << error << '\n';
    canvas_ = engine::SoftwareCanvas::create(480, 800, error);
  }

  std::ostringstream out_;
  host::Driver driver_;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  int round_ = 0;
};

void cascadeFrames(benchmark::State& state, bool draw) {
  Game& game = Game::instance();
  if (!game.level()) {
    state.SkipWithError("the level did not open");
    return;
  }
  engine::Director& director = engine::Director::instance();
  if (draw) director.setRenderer(&game.canvas().renderer());
  const int roundsBefore = game.rounds();
  for (auto _ : state) {
    game.blastWhenSettled();
    director.mainLoop(1.0f / 60);
  }
  director.setRenderer(nullptr);
  state.counters["frames per refill"] =
      static_cast<double>(state.iterations()) / std::max(1, game.rounds() - roundsBefore);
}

void BM_CascadeFrameLogicOnly(benchmark::State& state) { cascadeFrames(state, false); }
void BM_CascadeFrameWithDrawing(benchmark::State& state) { cascadeFrames(state, true); }

}  // namespace

BENCHMARK(BM_CascadeFrameLogicOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CascadeFrameWithDrawing)->Unit(benchmark::kMicrosecond);
