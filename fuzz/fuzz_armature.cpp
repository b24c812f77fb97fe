// Skeletal-animation files: read, registered, and every movement played for a
// few frames on an armature in the scene, drawn each frame.
#include "FuzzWorld.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::get();
  std::string error;
  auto parsed = engine::ArmatureData::fromJson(fuzz::text(data, size), error);
  // Each movement costs three stepped and drawn frames, so the limit of 16 keeps one input to 48
  // frames at most.
  if (!parsed || parsed->movements.size() > 16) return 0;
  // Comes before the registration below because it empties the armature manager. The manager is
  // given a path, not bytes, so the file has to be written before registerAnimation() as well; the
  // parsed copy here only supplies the name and the number of movements.
  world.freshScene();
  world.writeAsset("Fuzz/Input.ExportJson", fuzz::text(data, size));
  engine::ArmatureDataManager::instance().registerAnimation("Fuzz/Input.ExportJson");
  engine::Armature* armature = engine::Armature::create(parsed->name);
  if (!armature) return 0;
  engine::Director::instance().getRunningScene()->addChild(armature);
  engine::NullRenderer renderer;
  for (std::size_t i = 0; i < parsed->movements.size(); ++i) {
    armature->getAnimation()->playByIndex(static_cast<int>(i));
    for (int frame = 0; frame < 3; ++frame) {
      world.frames(1);
      engine::Director::instance().drawScene(renderer);
    }
  }
  return 0;
}
