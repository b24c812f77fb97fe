// The cost of drawing each screen the game has, with the software renderer
// at the design size (480 by 800), as the driver's screenshots draw them; and
// of a whole frame of the busiest one, the level scene, logic and drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "DrivenGame.h"
#include "engine/core/Director.h"
#include "engine/media/widgets/MenuItem.h"
#include "host/driver/GameSteps.h"
#include "play/BlastPlayingScene.h"

namespace {

// The game, moved on from screen to screen as the benchmarks ask (they run in
// the order they are registered).
DrivenGame& game() {
  static DrivenGame game;
  return game;
}

void drawScreen(benchmark::State& state, const std::string& stepsToScreen) {
  if (!game().run(stepsToScreen)) {
    state.SkipWithError("the game did not reach the screen");
    return;
  }
  game().canvas().drawRunningScene();  // decodes the pictures once
  for (auto _ : state) game().canvas().drawRunningScene();
}

void BM_DrawBootScreen(benchmark::State& state) { drawScreen(state, "advance 0.1\n"); }
void BM_DrawTitleScreen(benchmark::State& state) { drawScreen(state, "advance 2\n"); }
// The level map from the title's Play button, its buttons scaled in.
void BM_DrawLevelMap(benchmark::State& state) { drawScreen(state, "tap 240 120\nadvance 1.5\n"); }
void BM_DrawLoadingScreen(benchmark::State& state) { drawScreen(state, "open-level 0\nadvance 0.45\n"); }
void BM_DrawLevelScene(benchmark::State& state) { drawScreen(state, "advance 2\n"); }

// One frame of the running screen as the desktop runs it: logic, then drawing.
void frameWithDrawing(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  director.setRenderer(&game().canvas().renderer());
  for (auto _ : state) director.mainLoop(1.0f / 60);
  director.setRenderer(nullptr);
}

void BM_LevelMapFrameWithDrawing(benchmark::State& state) { frameWithDrawing(state); }
void BM_LevelFrameWithDrawing(benchmark::State& state) { frameWithDrawing(state); }

void BM_LevelFrameLogicOnly(benchmark::State& state) {
  engine::Director& director = engine::Director::instance();
  for (auto _ : state) director.mainLoop(1.0f / 60);
}

// One frame of the level in play while the finger holds a chain of four over
// the board: the finger tick scans the board every frame and the chained
// pieces pulse.
void BM_LevelFrameFingerOnChain(benchmark::State& state) {
  // The first level of the pack has four red fruits side by side on its sixth row.
  if (!game().run("advance 3\ndown 66 272\nmove 124 272\nmove 182 272\nmove 240 272\nadvance 0.2\n")) {
    state.SkipWithError("the level did not start");
    return;
  }
  engine::Director& director = engine::Director::instance();
  for (auto _ : state) director.mainLoop(1.0f / 60);
}

// The level drawn while a booster is selected: the board and the button stay
// bright through a stencil of a square per cell, and the rest is shaded.
void BM_DrawLevelWithBoosterSpotlight(benchmark::State& state) {
  BlastPlayingScene* level = host::runningLevel();
  // The finger of the chain benchmark lifts, and the cut settles.
  if (level && !level->boosters.boosterSpotlight && game().run("up 240 272\nadvance 3\n")) {
    level->boosters.boosterCounts[1] = 1;
    level->ToolSpecialCall(level->boosters.boosterButtons[1]);
  }
  if (!level || !level->boosters.boosterSpotlight) {
    state.SkipWithError("no booster could be selected");
    return;
  }
  game().canvas().drawRunningScene();
  for (auto _ : state) game().canvas().drawRunningScene();
}

}  // namespace

BENCHMARK(BM_DrawBootScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTitleScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLevelMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelMapFrameWithDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLoadingScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLevelScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWithDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameLogicOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameFingerOnChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLevelWithBoosterSpotlight)->Unit(benchmark::kMicrosecond);
