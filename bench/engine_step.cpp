// The cost of one frame of the engine core: a tree of 2,000 nodes with 500
// running actions and 100 timers, stepped on virtual time; a frame shaped like
// the level scene (a play layer of ~300 nodes, ~200 actions, ~40 timers, some
// of which walk the 72 cells by tag); and the lookups those walks make.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr int kCells = 72;

// A fresh director running an empty scene.
Scene* freshScene() {
  Director::instance().reset();
  Scene* scene = Scene::create();
  Director::instance().runWithScene(scene);
  return scene;
}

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
  Scene* scene = freshScene();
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

// A play layer as the level builds it: cell backgrounds, pieces tagged by
// cell, decorations and flying pieces, with the pieces' actions tagged as the
// game tags them.
Node* buildPlayLayer(Scene* scene) {
  Node* layer = Node::create();
  scene->addChild(layer, 0, 1);
  for (int cell = 0; cell < kCells; ++cell) layer->addChild(Node::create(), -1, 2000 + cell);  // backgrounds
  for (int i = 0; i < 80; ++i) layer->addChild(Node::create(), 2, 5000 + i);                   // decorations
  for (int cell = 0; cell < kCells; ++cell) {
    Node* piece = Node::create();
    layer->addChild(piece, 1, cell);
    piece->addChild(Node::create(), 0, 22);  // chain highlight
    piece->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1))))
        ->setTag(211);
    piece->runAction(RepeatForever::create(RotateBy::create(2, 360)))->setTag(10);
  }
  for (int i = 0; i < kCells; ++i) {
    Node* flyer = Node::create();
    layer->addChild(flyer, 3, 1100 + i);
    flyer->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})))->setTag(119);
  }
  return layer;
}

void walkCells(Node* layer, int& found) {
  for (int cell = 0; cell < kCells; ++cell) {
    Node* piece = layer->getChildByTag(cell);
    if (!piece) continue;
    if (piece->getActionByTag(211)) ++found;
    if (piece->getActionByTag(119)) ++found;  // absent: every action is looked at
    found += static_cast<int>(piece->getNumberOfRunningActions());
    if (piece->getChildByTag(22)) ++found;
  }
}

void BM_FrameOfLevelScene(benchmark::State& state) {
  Director& director = Director::instance();
  Scene* scene = freshScene();
  Node* layer = buildPlayLayer(scene);
  int found = 0;
  // The level's board checks walk the cells from timers of 0.02 to 0.08 s.
  const float walkers[] = {0.02f, 0.04f, 0.05f, 0.07f, 0.08f};
  for (int i = 0; i < 5; ++i)
    layer->schedule("walk" + std::to_string(i), [layer, &found](float) { walkCells(layer, found); }, walkers[i]);
  for (int i = 0; i < 35; ++i) {
    layer->schedule("timer" + std::to_string(i), [layer](float) { benchmark::DoNotOptimize(layer->isScheduled("walk1")); },
                    0.1f + 0.01f * static_cast<float>(i));
  }
  director.mainLoop(1.0f / 60);
  state.counters["nodes"] = 1 + kCells * 4 + 80;
  state.counters["actions"] = static_cast<double>(director.getActionManager().totalActions());
  state.counters["timers"] = static_cast<double>(director.getScheduler().pending().size());
  for (auto _ : state) director.mainLoop(1.0f / 60);
  benchmark::DoNotOptimize(found);
  director.reset();
}
BENCHMARK(BM_FrameOfLevelScene)->Unit(benchmark::kMicrosecond);

// One walk over the 72 cells of a play layer: child and action lookups by tag.
void BM_WalkOfTheCells(benchmark::State& state) {
  Director& director = Director::instance();
  Scene* scene = freshScene();
  Node* layer = buildPlayLayer(scene);
  // Up to ~500 actions in all, as in a heavy cascade.
  for (int i = 0; i < state.range(0) - 3 * kCells; ++i)
    scene->runAction(RepeatForever::create(DelayTime::create(1)))->setTag(9000 + i);
  director.mainLoop(1.0f / 60);
  state.counters["actions"] = static_cast<double>(director.getActionManager().totalActions());
  int found = 0;
  for (auto _ : state) walkCells(layer, found);
  benchmark::DoNotOptimize(found);
  director.reset();
}
BENCHMARK(BM_WalkOfTheCells)->Arg(216)->Arg(500)->Unit(benchmark::kMicrosecond);

// Timer lookups and re-arms by name with ~100 timers pending.
void BM_TimerLookups(benchmark::State& state) {
  Director& director = Director::instance();
  Scene* scene = freshScene();
  std::vector<Node*> nodes;
  for (int i = 0; i < 10; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
    for (int t = 0; t < 10; ++t) nodes.back()->schedule("Check_Timer_" + std::to_string(t), [](float) {}, 1.0f);
  }
  int hits = 0;
  for (auto _ : state) {
    for (Node* node : nodes) {
      hits += node->isScheduled("Check_Timer_9");
      hits += node->isScheduled("NotArmed");
      node->scheduleOnce("Check_Timer_5", [](float) {}, 1.0f);  // re-arm: changes only the interval
    }
  }
  benchmark::DoNotOptimize(hits);
  director.reset();
}
BENCHMARK(BM_TimerLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
