// How much faster than real time the game runs without a window: a level
// played on virtual time by the headless driver, from the map's button to its
// result, in game seconds per wall second. The chains are scripted by a plain
// rule (the first three like fruits in a row or a column of a settled board),
// which keeps the level moving through blasts, falls, refills and targets.
#include <benchmark/benchmark.h>

#include <string>

#include "DrivenGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "play/BlastPlayingScene.h"

namespace {

// The first level of the pack: plain fruits, a few moves.
constexpr int kLevel = 0;
// A level that has not ended by then is stuck; the figure still counts its time.
constexpr double kMostGameSeconds = 600;

DrivenGame& game() {
  static DrivenGame game;
  static bool launched = game.run("advance 4\n");
  benchmark::DoNotOptimize(launched);
  return game;
}

BlastPlayingScene* level() {
  engine::Scene* running = engine::Director::instance().getRunningScene();
  return running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
}

bool plainFruit(const BoardCell& cell, int code) {
  return cell.state == 1 && cell.attr == 0 && cell.code >= 1 && cell.code <= 6 && cell.code == code;
}

// "drag-cells A B C" over three like fruits side by side or one above another; empty when none.
std::string scriptedChain(const BlastPlayingScene& layer) {
  const auto& cells = layer.board.boardCells;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    const int code = cells[cell].code;
    if (!plainFruit(cells[cell], code)) continue;
    const int column = cell % BoardColumns;
    for (int step : {1, BoardColumns}) {
      if (step == 1 && column + 2 >= BoardColumns) continue;
      if (cell + 2 * step >= BoardCellCount) continue;
      if (plainFruit(cells[cell + step], code) && plainFruit(cells[cell + 2 * step], code))
        return "drag-cells " + std::to_string(cell) + " " + std::to_string(cell + step) + " " +
               std::to_string(cell + 2 * step) + "\n";
    }
  }
  return {};
}

// Plays the level from the map's button until its moves run out (or the rule
// finds no chain), and ends it as a loss (the driver's step: the level's own ending is still to come); the
// game seconds it took.
double playLevel(DrivenGame& driven) {
  engine::Director& director = engine::Director::instance();
  const double start = director.getTotalTime();
  if (!driven.run("open-level " + std::to_string(kLevel) + "\nadvance 3\n")) return 0;
  while (director.getTotalTime() - start < kMostGameSeconds) {
    BlastPlayingScene* layer = level();
    if (!layer || layer->level.movesLeft <= 0) break;
    if (layer->gravity.boardSettled != 1) {
      driven.run("advance 0.5\n");
      continue;
    }
    const std::string chain = scriptedChain(*layer);
    if (chain.empty() || !driven.run(chain + "advance 1\n")) break;
  }
  driven.run("advance 2\nlevel-end lost 0\nadvance 4\n");  // the result comes up
  return director.getTotalTime() - start;
}

void BM_LevelPlayedHeadless(benchmark::State& state) {
  DrivenGame& driven = game();
  double gameSeconds = 0;
  for (auto _ : state) gameSeconds += playLevel(driven);
  state.counters["game seconds per level"] = gameSeconds / static_cast<double>(state.iterations());
  // Game seconds per wall second: times faster than real time.
  state.counters["times real time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_LevelPlayedHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
