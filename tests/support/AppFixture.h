#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "support/FakeAccountTransport.h"
#include "support/MediaFixture.h"
#include "support/Paths.h"

namespace testing_support {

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

  // Ends the process as far as the player's data goes: writes not flushed are
  // lost, the store is opened again and GlobalData loads afresh.
  void restartProcess();

 private:
  TempDir data_;
  engine::ScriptedJavaBridge* java_ = nullptr;
  FakeAccountTransport* transport_ = nullptr;
};

}  // namespace testing_support
