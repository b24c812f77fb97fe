/*
 * Surrounds a media test with the game's own global state: key-value store, Java bridge, account
 * transport and GlobalData. SetUp installs fakes through owning pointers and keeps raw pointers to
 * them for the test to script. loadDevice() and restartProcess() both finish by resetting
 * GlobalData and loading it from the store, and deviceProgress() reads the result back.
 */
#include "support/AppFixture.h"

#include "app/AccountTransport.h"
#include "app/GlobalData.h"
#include "engine/core/FileSystem.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"

namespace testing_support {

void AppFixture::SetUp() {
  // The base comes first because it fills the asset folder and makes it the asset root; the
  // pictures below are then added to it.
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
  // The base goes first because it resets the director, so whatever the scene still holds goes
  // while store, transport and Java part are in place.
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
  // The raw pointer is taken before the move, which leaves the unique_ptr empty.
  java_ = java.get();
  engine::setJavaBridge(std::move(java));
}

bool AppFixture::useGeneratedAssets() {
  if (!std::filesystem::exists(assetPath("Load_logo.png"))) return false;
  // The caches are emptied before the root changes, or pictures already loaded under the same
  // names could stand in for the pack's. MediaFixture::TearDown puts the earlier root back.
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::FileSystem::instance().setAssetRoot(assetPath().string());
  return true;
}

void AppFixture::removeAsset(const std::string& name) { std::filesystem::remove(assets() / name); }

std::ostream& operator<<(std::ostream& out, const PlayerProgress& progress) {
  return out << "{level " << progress.level << ", coins " << progress.coins << ", boosters " << progress.booster1
             << " " << progress.booster2 << " " << progress.booster3 << "}";
}

void AppFixture::loadDevice(const PlayerProgress& progress, int playerId) {
  store().clearAll();
  store().setInteger("PlayerId", playerId);
  // The level goes under two keys, so level 7 stores 7 both as the current and as the best level.
  store().setInteger("Mode1_Level", progress.level);
  store().setInteger("m_TopLevel1", progress.level);
  store().setInteger("m_iQianBi", progress.coins);
  store().setInteger("TOOLNUM_1", progress.booster1);
  store().setInteger("TOOLNUM_2", progress.booster2);
  store().setInteger("TOOLNUM_3", progress.booster3);
  store().flush();
  GlobalData::resetInstance();
  GlobalData::instance().LoadPlayerData();
}

PlayerProgress AppFixture::deviceProgress() const {
  const GlobalData& data = GlobalData::instance();
  // The values fill PlayerProgress by position, so their order must follow its fields.
  return {data.GetLevelOfCurrent(), data.getTotalCoin(), data.getToolNum(1), data.getToolNum(2), data.getToolNum(3)};
}

void AppFixture::restartProcess() {
  // Only the player's data starts again; the scene, the transport and the Java part stay as they
  // are.
  engine::closeKeyValueStore();
  engine::openKeyValueStore(data_.path());
  GlobalData::resetInstance();
  GlobalData::instance().LoadPlayerData();
}

}  // namespace testing_support
