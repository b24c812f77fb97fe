// The cost of the frames of a colour ball's lightning at its heaviest: a pair
// under way strikes every fruit of a full board, so some seventy rays start,
// shake their pieces and land in a run of blasts, and the board refills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "DrivenGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"

namespace {

// The level with index 61 has a full board with colour balls on it.
constexpr int kColourBallLevel = 61;
constexpr int kBallCell = 18;

BlastPlayingScene* runningLevel() {
  engine::Scene* running = engine::Director::instance().getRunningScene();
  return running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
}

DrivenGame& game() {
  static DrivenGame driven;
  static const bool opened = driven.run("advance 4\nopen-level " + std::to_string(kColourBallLevel) + "\nadvance 6\n");
  (void)opened;
  return driven;
}

// Starts the lightning of every fruit colour from the ball once the last one
// is over; how many rays it sent.
int strikeWhenIdle(BlastPlayingScene& layer) {
  if (layer.isScheduled("LightBowType") || layer.isScheduled("SetColorballOver") || layer.gravity.boardSettled != 1)
    return 0;
  engine::Node* ball = layer.getChildByTag(kBallCell);
  if (!ball) return 0;
  layer.colourBall.colourBallColour = 1;
  layer.colourBall.secondBallCell = kBallCell;
  layer.ShootLightType(ball);
  int rays = 0;
  for (int cell = 0; cell < BoardCellCount; ++cell) rays += layer.getChildByTag(BoardTag::ColourBallRay + cell) ? 1 : 0;
  return rays;
}

void lightningFrames(benchmark::State& state, bool draw) {
  game();
  BlastPlayingScene* layer = runningLevel();
  if (!layer) {
    state.SkipWithError("the level did not open");
    return;
  }
  engine::Director& director = engine::Director::instance();
  if (draw) director.setRenderer(&game().canvas().renderer());
  double worst = 0;
  int strikes = 0;
  int rays = 0;
  for (auto _ : state) {
    if (const int sent = strikeWhenIdle(*layer)) {
      ++strikes;
      rays += sent;
    }
    const auto start = std::chrono::steady_clock::now();
    director.mainLoop(1.0f / 60);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  director.setRenderer(nullptr);
  state.counters["worst frame ms"] = worst;
  state.counters["rays per strike"] = static_cast<double>(rays) / std::max(1, strikes);
  state.counters["frames per strike"] = static_cast<double>(state.iterations()) / std::max(1, strikes);
}

void BM_LightningFrameLogicOnly(benchmark::State& state) { lightningFrames(state, false); }
void BM_LightningFrameWithDrawing(benchmark::State& state) { lightningFrames(state, true); }

}  // namespace

BENCHMARK(BM_LightningFrameLogicOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightningFrameWithDrawing)->Unit(benchmark::kMicrosecond);
