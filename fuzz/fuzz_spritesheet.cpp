// Sprite-sheet property lists: loaded beside their picture, then a sprite made
// of every frame they name and drawn.
#include "FuzzWorld.h"
#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::get();
  // A static's initializer runs once in the process, so the picture is copied for the first input
  // only and stays for the later ones, since freshScene() leaves the asset folder alone. The
  // folder is made here because copy_file() does not create it and writeAsset() has not run yet.
  static bool pictures = [&world] {
    std::filesystem::create_directories(world.assets() / "Fuzz");
    std::filesystem::copy_file(LUDORA_FUZZ_PAGE, world.assets() / "Fuzz" / "sheet.png",
                               std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)pictures;
  world.freshScene();
  world.writeAsset("Fuzz/Input.plist", fuzz::text(data, size));
  if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Fuzz/Input.plist")) return 0;
  // The text is parsed a second time to get the frame names, which are the keys under "frames".
  auto root = engine::PropertyList::parseString(fuzz::text(data, size));
  if (!root) return 0;
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  for (const std::string& frame : (*root)["frames"].keys())
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) scene->addChild(sprite);
  engine::NullRenderer renderer;
  engine::Director::instance().drawScene(renderer);
  return 0;
}
