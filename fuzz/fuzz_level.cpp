// The level file: the input stands as LevelOfGuanKaList.plist beside the
// game's generated pack; a fresh level layer reads a record of it (the record,
// the board it builds and the targets) for one of a few level indexes, then
// runs a few frames.
#include "FuzzWorld.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "play/BlastPlayingScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::World& world = fuzz::World::get();
  world.freshScene();
  world.writeAsset("LevelOfGuanKaList.plist", fuzz::text(data + 1, size - 1));
  auto* layer = new BlastPlayingScene();
  layer->autorelease();
  layer->engine::Layer::init();
  engine::Director::instance().getRunningScene()->addChild(layer, 0, 1);
  // The first byte picks the level, near the start or far past the file's end.
  layer->level.levelIndex = data[0] % 8 == 7 ? 9998 : data[0] % 8;
  layer->level.highestLevel = layer->level.levelIndex + 1;
  layer->InitBlankData();
  if (!layer->readLevelRecord({}, {[](const LevelData&) {}, [](int) {}})) return 0;
  world.frames(6);
  return 0;
}
