// How much faster than real time the game runs without a window: whole levels
// played by the level player on virtual time, each from the level map's tap to
// its result popup, in game seconds per wall second.
#include <benchmark/benchmark.h>

#include "DrivenGame.h"
#include "host/driver/LevelPlayer.h"

namespace {

DrivenGame& game() {
  static DrivenGame game;
  static bool launched = game.run("advance 2\n");
  benchmark::DoNotOptimize(launched);
  return game;
}

void BM_LevelPlayedHeadless(benchmark::State& state) {
  DrivenGame& driven = game();
  const int levelIndex = static_cast<int>(state.range(0));
  double gameSeconds = 0;
  host::LevelPlay play;
  for (auto _ : state) {
    play = host::playLevel(driven.driver().backend(), levelIndex);
    gameSeconds += play.seconds;
  }
  // A level that got stuck spent its idle time waiting: say so beside the figure.
  state.SetLabel(host::endName(play.end));
  state.counters["game seconds"] = play.seconds;
  state.counters["times real time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

}  // namespace

// Levels that end, won or lost, as the pack plays now: plain fruits, a full
// board, and two of the later ones with obstacles and monsters.
BENCHMARK(BM_LevelPlayedHeadless)->Arg(0)->Arg(26)->Arg(50)->Arg(119)->Unit(benchmark::kMillisecond)->UseRealTime();
