#include "support/AppFixture.h"

#include "app/AccountTransport.h"
#include "app/GlobalData.h"
#include "engine/core/FileSystem.h"

namespace testing_support {
namespace {

// The generated pack counts once it holds the boot screen's logo.
bool generatedPackPresent() { return std::filesystem::exists(assetPath("Load_logo.png")); }

}  // namespace

void AppFixture::SetUp() {
  EngineFixture::SetUp();
  engine::FileSystem& files = engine::FileSystem::instance();
  files.setDataFolder(data_.path().string());
  generatedAssets_ = generatedPackPresent();
  files.setAssetRoot(generatedAssets_ ? assetPath().string() : fixturePath("app-assets").string());
  engine::openKeyValueStore(data_.path());

  auto java = std::make_unique<engine::ScriptedJavaBridge>();
  java_ = java.get();
  engine::setJavaBridge(std::move(java));
  auto transport = std::make_unique<FakeAccountTransport>();
  transport_ = transport.get();
  setAccountTransport(std::move(transport));
  GlobalData::resetInstance();
}

void AppFixture::TearDown() {
  EngineFixture::TearDown();
  GlobalData::resetInstance();
  setAccountTransport(nullptr);
  transport_ = nullptr;
  engine::setJavaBridge(nullptr);
  java_ = nullptr;
  engine::closeKeyValueStore();
}

void AppFixture::restartProcess() {
  engine::closeKeyValueStore();
  engine::openKeyValueStore(data_.path());
  GlobalData::resetInstance();
  GlobalData::instance().LoadPlayerData();
}

}  // namespace testing_support
