// Particle emitter files: a system built from the file, stepped and drawn for
// 45 frames, moved in each of its position types, and started again.
#include "FuzzWorld.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::get();
  world.freshScene();
  world.writeAsset("Fuzz/Input.plist", fuzz::text(data, size));
  engine::ParticleSystem* system = engine::ParticleSystem::create("Fuzz/Input.plist");
  if (!system) return 0;
  engine::Director::instance().getRunningScene()->addChild(system);
  engine::NullRenderer renderer;
  for (auto type : {engine::ParticleSystem::PositionType::Free, engine::ParticleSystem::PositionType::Relative}) {
    system->setPositionType(type);
    for (int frame = 0; frame < 15; ++frame) {
      system->setPosition({static_cast<float>(frame * 7), 40});
      world.frames(1);
      engine::Director::instance().drawScene(renderer);
    }
    system->resetSystem();
  }
  return 0;
}
