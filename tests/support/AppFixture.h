#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "support/FakeAccountTransport.h"
#include "support/MediaFixture.h"
#include "support/Paths.h"

namespace testing_support {

// What the account server keeps of a player: the highest unlocked level, the
// coin balance and the owned counts of the three boosters.
struct PlayerProgress {
  int level = 1;
  int coins = 0;
  int booster1 = 0;
  int booster2 = 0;
  int booster3 = 0;
  bool operator==(const PlayerProgress&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PlayerProgress& progress);

// The media fixture plus what the game needs around it: a fresh data folder
// with the player's store opened in it, a scripted Java part, a fake account
// transport, GlobalData as a new process has it (not loaded yet) and an empty
// store of skeletal animations. The asset
// folder holds the pictures of the boot and loading screens ("Load_logo.png",
// "Loading_Bg.png", "Loading_Element_1.png" to "_5.png"); useGeneratedAssets()
// switches to the build's generated pack where it exists.
class AppFixture : public MediaFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::ScriptedJavaBridge& java() { return *java_; }
  // Puts another scripted Java part in place (one that also probes, say).
  void installJava(std::unique_ptr<engine::ScriptedJavaBridge> java);
  FakeAccountTransport& transport() { return *transport_; }
  engine::KeyValueStore& store() { return engine::keyValueStore(); }
  const std::filesystem::path& dataFolder() const { return data_.path(); }
  // False (and nothing changes) when this build has no generated pack yet.
  bool useGeneratedAssets();
  void removeAsset(const std::string& name);

  // A device whose store holds nothing but this progress (the best level ever
  // equal to the level) and this player id, flushed and loaded as at launch.
  void loadDevice(const PlayerProgress& progress, int playerId);
  // The progress GlobalData holds now.
  PlayerProgress deviceProgress() const;

  // Ends the process as far as the player's data goes: writes not flushed are
  // lost, the store is opened again and GlobalData loads afresh.
  void restartProcess();

 private:
  TempDir data_;
  engine::ScriptedJavaBridge* java_ = nullptr;
  FakeAccountTransport* transport_ = nullptr;
};

}  // namespace testing_support
