// The level map builds every button, lock and cloud at once. What that costs
// for a new player (2145 levels shown, one button), for players far on (every
// shown level below theirs a button) and for the largest map the game shows
// (9999 levels, all of them buttons): building it, a touch on it, a frame of
// it, and leaving it. Each should grow with the number of levels shown, no
// faster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "host/driver/Driver.h"
#include "meta/LevelChooseLayer.h"

namespace {

// The game launched by the driver and left on the title screen.
host::Driver& game() {
  static std::ostringstream out;
  static std::unique_ptr<host::Driver> driver = [] {
    auto started = std::make_unique<host::Driver>(out, [] {
      ludora_application_init(nullptr);
      return engine::Application::instance();
    });
    host::DriverOptions options;
    options.assetFolder = LUDORA_ASSET_DIR;
    started->start(options);
    std::istringstream steps("advance 2\n");
    std::string error;
    started->runScript(steps, error);
    return started;
  }();
  return *driver;
}

void BM_BuildLevelMap(benchmark::State& state) {
  game();
  const int highest = static_cast<int>(state.range(0));
  GlobalData::instance().SetLevelOfCurrent(highest);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LevelChooseLayer::scene());
    engine::ReleasePool::instance().drain();
  }
  state.counters["levels shown"] = LevelChooseLayer::LevelsShownFor(highest);
}

// Shows a new map and lets its buttons scale in, as a player sees it.
void showMap(engine::Director& director) {
  director.replaceScene(LevelChooseLayer::scene(), 0);
  for (int frame = 0; frame < 30; ++frame) director.mainLoop(1.0f / 60);
}

// A touch that goes down and up on the map, away from every button.
void BM_TouchOnLevelMap(benchmark::State& state) {
  game();
  GlobalData::instance().SetLevelOfCurrent(static_cast<int>(state.range(0)));
  engine::Director& director = engine::Director::instance();
  showMap(director);
  for (auto _ : state) {
    director.getEventDispatcher().queueTouch(engine::TouchPhase::Began, {15, 300});
    director.mainLoop(1.0f / 60);
    director.getEventDispatcher().queueTouch(engine::TouchPhase::Ended, {15, 300});
    director.mainLoop(1.0f / 60);
  }
}

// One frame of the map with nothing touched.
void BM_LevelMapFrame(benchmark::State& state) {
  game();
  GlobalData::instance().SetLevelOfCurrent(static_cast<int>(state.range(0)));
  engine::Director& director = engine::Director::instance();
  showMap(director);
  for (auto _ : state) director.mainLoop(1.0f / 60);
}

// The map replaced by an empty scene and freed.
void BM_LeaveLevelMap(benchmark::State& state) {
  game();
  GlobalData::instance().SetLevelOfCurrent(static_cast<int>(state.range(0)));
  engine::Director& director = engine::Director::instance();
  for (auto _ : state) {
    state.PauseTiming();
    showMap(director);
    state.ResumeTiming();
    director.replaceScene(engine::Scene::create(), 0);
    director.mainLoop(1.0f / 60);
  }
}

// The machine's own figure to set a leave beside: blocks the size of what a
// level of the map holds (its button, the button's touch listener, its number
// label and a sprite for its share of clouds and backgrounds), allocated in the
// map's order and written through, then each written once and freed in order,
// with no engine code. How much this grows between two sizes is how linear the
// memory alone lets a leave be on the machine at hand.
void BM_LeaveMapSizedMemory(benchmark::State& state) {
  static constexpr std::size_t kBlocksOfALevel[] = {sizeof(engine::Button), sizeof(engine::TouchListener),
                                                    sizeof(engine::Label), sizeof(engine::Sprite)};
  const int levels = LevelChooseLayer::LevelsShownFor(static_cast<int>(state.range(0)));
  std::vector<char*> blocks;
  for (auto _ : state) {
    state.PauseTiming();
    for (int level = 0; level < levels; ++level)
      for (std::size_t size : kBlocksOfALevel) {
        char* block = static_cast<char*>(std::malloc(size));
        std::fill(block, block + size, char{1});
        blocks.push_back(block);
      }
    state.ResumeTiming();
    for (char* block : blocks) block[8] ^= 1;
    for (char* block : blocks) std::free(block);
    blocks.clear();
  }
}

}  // namespace

// Highest unlocked levels: a new player, two far on, and the whole map unlocked.
// With repetitions, "min" is the figure to compare sizes by: on a shared
// machine the neighbours only ever add time.
void mapSizes(benchmark::internal::Benchmark* benchmark) {
  for (int highest : {1, 500, 2045, 9899, LevelChooseLayer::MostLevelsShown}) benchmark->Arg(highest);
  benchmark->Unit(benchmark::kMillisecond);
  benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
  });
}

BENCHMARK(BM_BuildLevelMap)->Apply(mapSizes);
BENCHMARK(BM_TouchOnLevelMap)->Apply(mapSizes);
BENCHMARK(BM_LevelMapFrame)->Apply(mapSizes);
BENCHMARK(BM_LeaveLevelMap)->Apply(mapSizes);
BENCHMARK(BM_LeaveMapSizedMemory)->Apply(mapSizes);
