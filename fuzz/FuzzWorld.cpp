/*
 * Sets up one engine for the whole process and puts it back to an empty scene between inputs. The
 * first call of World::get() makes an asset and a data folder named by process id, gives the
 * engine its test services and runs an empty scene; later calls return the same object. A target
 * then calls freshScene(), writes its input with writeAsset() and steps the engine with frames().
 * Files written into the asset folder outlast freshScene(): they stay until written again or until
 * the destructor removes the folder.
 */
#include "FuzzWorld.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/media/BMFont.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/media/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"

namespace fuzz {

namespace {

// In memory where the machine offers it: the store's durable flushes are then cheap.
std::filesystem::path freshFolder(const char* name) {
  std::error_code none;
  std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", none) ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::filesystem::path folder = base /
                                 (std::string("ludora-fuzz-") + name + "-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left behind by an earlier run of the same id is
  // emptied before use.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

World& World::get() {
  static World world;
  return world;
}

World::World() : assets_(freshFolder("assets")), data_(freshFolder("data")) {
  // Warnings about damaged files are what the inputs are for: keep them quiet.
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  if (const char* pack = std::getenv("LUDORA_FUZZ_ASSETS"); pack && *pack) {
    for (const auto& entry : std::filesystem::directory_iterator(pack))
      std::filesystem::create_symlink(entry.path(), assets_ / entry.path().filename());
  }
  engine::FileSystem::instance().setAssetRoot(assets_.string());
  engine::FileSystem::instance().setDataFolder(data_.string());
  engine::openKeyValueStore(data_);
  engine::setRandomSource(std::make_unique<engine::SeededRandom>(20261227));
  engine::setWallClock(std::make_unique<engine::ManualClock>(1767225600));
  engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
  freshScene();
}

World::~World() {
  engine::Director::instance().reset();
  engine::ReleasePool::instance().drain();
  engine::closeKeyValueStore();
  std::filesystem::remove_all(assets_);
  std::filesystem::remove_all(data_);
}

void World::writeAsset(const std::string& name, std::string_view bytes) {
  std::filesystem::path file = assets_ / name;
  std::filesystem::create_directories(file.parent_path());
  // Removed first because the name may be a link into the pack: opening the link for writing would
  // truncate the real file behind it.
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void World::freshScene() {
  engine::Director& director = engine::Director::instance();
  director.reset();
  // Emptied after the Director's reset, so that objects the old scene left to the pool go too.
  engine::ReleasePool::instance().drain();
  engine::ArmatureDataManager::instance().removeAll();
  engine::SpriteFrameCache::instance().removeAll();
  engine::BMFont::clearCache();
  director.runWithScene(engine::Scene::create());
}

void World::frames(int count) {
  engine::HeadlessBackend backend;
  backend.runFrames(count);
}

}  // namespace fuzz
