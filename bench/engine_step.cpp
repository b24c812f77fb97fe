// The cost of one frame of the engine core: a tree of 2,000 nodes with 500
// running actions and 100 timers, stepped on virtual time.
#include <benchmark/benchmark.h>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

void buildTree(Scene* scene, int& timerFires) {
  for (int column = 0; column < 20; ++column) {
    Node* group = Node::create();
    scene->addChild(group, column % 3, column);
    for (int i = 0; i < 99; ++i) {
      Node* piece = Node::create();
      piece->setPosition(static_cast<float>(i), static_cast<float>(column));
      group->addChild(piece, i % 5, i);
      int index = column * 99 + i;
      if (index % 4 == 0) {
        auto* pulse = Sequence::create(ScaleTo::create(0.8f, 1.2f), ScaleTo::create(0.8f, 1.0f));
        piece->runAction(RepeatForever::create(pulse))->setTag(23);
      }
      if (index % 20 == 0) piece->schedule("tick", [&timerFires](float) { ++timerFires; }, 0.02f * (1 + index % 7));
    }
  }
}

void BM_FrameOfBusyTree(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  int timerFires = 0;
  buildTree(scene, timerFires);
  director.mainLoop(1.0f / 60);
  state.counters["actions"] = static_cast<double>(director.getActionManager().totalActions());
  state.counters["timers"] = static_cast<double>(director.getScheduler().pending().size());
  for (auto _ : state) {
    director.mainLoop(1.0f / 60);
    // Tag lookups as the game makes them every few frames.
    benchmark::DoNotOptimize(scene->getChildByTag(7)->getChildByTag(42));
  }
  benchmark::DoNotOptimize(timerFires);
  director.reset();
}
BENCHMARK(BM_FrameOfBusyTree)->Unit(benchmark::kMicrosecond);

}  // namespace
