#include "support/AppFixture.h"

#include "app/AccountTransport.h"
#include "app/GlobalData.h"
#include "engine/core/FileSystem.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"

namespace testing_support {

void AppFixture::SetUp() {
  MediaFixture::SetUp();
  engine::ArmatureDataManager::instance().removeAll();
  for (const char* picture : {"Load_logo.png", "Loading_Bg.png"}) writePicture(picture, 480, 800);
  for (int k = 1; k <= 5; ++k) writePicture("Loading_Element_" + std::to_string(k) + ".png", 200, 200);

  engine::FileSystem::instance().setDataFolder(data_.path().string());
  engine::openKeyValueStore(data_.path());
  installJava(std::make_unique<engine::ScriptedJavaBridge>());
  auto transport = std::make_unique<FakeAccountTransport>();
  transport_ = transport.get();
  setAccountTransport(std::move(transport));
  GlobalData::resetInstance();
}

void AppFixture::TearDown() {
  MediaFixture::TearDown();
  engine::ArmatureDataManager::instance().removeAll();
  GlobalData::resetInstance();
  setAccountTransport(nullptr);
  transport_ = nullptr;
  engine::setJavaBridge(nullptr);
  java_ = nullptr;
  engine::closeKeyValueStore();
}

void AppFixture::installJava(std::unique_ptr<engine::ScriptedJavaBridge> java) {
  java_ = java.get();
  engine::setJavaBridge(std::move(java));
}

bool AppFixture::useGeneratedAssets() {
  if (!std::filesystem::exists(assetPath("Load_logo.png"))) return false;
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::FileSystem::instance().setAssetRoot(assetPath().string());
  return true;
}

void AppFixture::removeAsset(const std::string& name) { std::filesystem::remove(assets() / name); }

void AppFixture::restartProcess() {
  engine::closeKeyValueStore();
  engine::openKeyValueStore(data_.path());
  GlobalData::resetInstance();
  GlobalData::instance().LoadPlayerData();
}

}  // namespace testing_support
