// The work of building, touching and leaving the level map, for counting
// instructions: on a machine shared with other work a time also measures the
// caches and the neighbours, an instruction count only what the game does.
// Under callgrind, counting inside the measured round of one phase:
//
//   valgrind --tool=callgrind --toggle-collect='*measured*' build/bench/bench_level_map_work 9899 leave
//
// with the highest unlocked level and build, touch or leave; "Collected" is the
// count. A first round of the phase, not counted, loads what the map loads once.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/GameApplication.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "host/driver/Driver.h"
#include "meta/LevelChooseLayer.h"

namespace {

engine::Director& director() { return engine::Director::instance(); }

// A map built and freed without being shown.
void build() {
  LevelChooseLayer::scene();
  engine::ReleasePool::instance().drain();
}

void showMap() {
  director().replaceScene(LevelChooseLayer::scene(), 0);
  for (int frame = 0; frame < 30; ++frame) director().mainLoop(1.0f / 60);
}

// A touch down and up away from every button, a frame each.
void touch() {
  director().getEventDispatcher().queueTouch(engine::TouchPhase::Began, {15, 300});
  director().mainLoop(1.0f / 60);
  director().getEventDispatcher().queueTouch(engine::TouchPhase::Ended, {15, 300});
  director().mainLoop(1.0f / 60);
}

// The map replaced by an empty scene and freed.
void leave() {
  director().replaceScene(engine::Scene::create(), 0);
  director().mainLoop(1.0f / 60);
}

// The counted round: callgrind collects inside these.
[[gnu::noinline]] void measuredBuild() { build(); }
[[gnu::noinline]] void measuredTouch() { touch(); }
[[gnu::noinline]] void measuredLeave() { leave(); }

void round(const std::string& phase, bool counted) {
  if (phase == "build") {
    counted ? measuredBuild() : build();
    return;
  }
  showMap();
  if (phase == "touch") counted ? measuredTouch() : touch();
  counted && phase == "leave" ? measuredLeave() : leave();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string phase = argc == 3 ? argv[2] : "";
  if (phase != "build" && phase != "touch" && phase != "leave") {
    std::fprintf(stderr, "usage: %s HIGHEST_UNLOCKED build|touch|leave\n", argv[0]);
    return 2;
  }
  std::ostringstream out;
  host::Driver driver(out, [] {
    ludora_application_init(nullptr);
    return engine::Application::instance();
  });
  host::DriverOptions options;
  options.assetFolder = LUDORA_ASSET_DIR;
  driver.start(options);
  std::istringstream steps("advance 2\n");
  std::string error;
  if (!driver.runScript(steps, error)) return 1;
  GlobalData::instance().SetLevelOfCurrent(std::atoi(argv[1]));
  round(phase, false);
  round(phase, true);
  return 0;
}
