// The cost of one frame of the level scene while the board refills: a full
// board loses a third of its pieces whenever it has settled, and pieces fall
// and enter in every column, as after a long chain or a line clear.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "DrivenGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "play/BlastPlayingScene.h"

namespace {

// The level with index 26 has a full board of 72 cells.
constexpr int kFullBoardLevel = 26;

// The level open on a full board, its pieces blasted away whenever it has settled.
class Cascade {
 public:
  static Cascade& instance() {
    static Cascade cascade;
    return cascade;
  }
  DrivenGame& game() { return game_; }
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
  Cascade() { game_.run("advance 4\nopen-level " + std::to_string(kFullBoardLevel) + "\nadvance 6\n"); }

  DrivenGame game_;
  int round_ = 0;
};

void cascadeFrames(benchmark::State& state, bool draw) {
  Cascade& cascade = Cascade::instance();
  if (!cascade.level()) {
    state.SkipWithError("the level did not open");
    return;
  }
  engine::Director& director = engine::Director::instance();
  if (draw) director.setRenderer(&cascade.game().canvas().renderer());
  const int roundsBefore = cascade.rounds();
  for (auto _ : state) {
    cascade.blastWhenSettled();
    director.mainLoop(1.0f / 60);
  }
  director.setRenderer(nullptr);
  state.counters["frames per refill"] =
      static_cast<double>(state.iterations()) / std::max(1, cascade.rounds() - roundsBefore);
}

void BM_CascadeFrameLogicOnly(benchmark::State& state) { cascadeFrames(state, false); }
void BM_CascadeFrameWithDrawing(benchmark::State& state) { cascadeFrames(state, true); }

}  // namespace

BENCHMARK(BM_CascadeFrameLogicOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CascadeFrameWithDrawing)->Unit(benchmark::kMicrosecond);
