#pragma once

#include <filesystem>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "support/EngineFixture.h"
#include "support/FakeAccountTransport.h"
#include "support/Paths.h"

namespace testing_support {

// The engine fixture plus what the game needs around it: a fresh data folder
// with the player's store opened in it, a scripted Java part, a fake account
// transport, GlobalData as a new process has it, and the asset folder (the
// generated pack when this build has one, else the small test pack).
class AppFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::ScriptedJavaBridge& java() { return *java_; }
  FakeAccountTransport& transport() { return *transport_; }
  engine::KeyValueStore& store() { return engine::keyValueStore(); }
  const std::filesystem::path& dataFolder() const { return data_.path(); }
  // Whether the generated asset pack is in use (tests of real files skip without it).
  bool hasGeneratedAssets() const { return generatedAssets_; }

  // Ends the process as far as the player's data goes: writes not flushed are
  // lost, the store is opened again and GlobalData loads afresh.
  void restartProcess();

 private:
  TempDir data_;
  engine::ScriptedJavaBridge* java_ = nullptr;
  FakeAccountTransport* transport_ = nullptr;
  bool generatedAssets_ = false;
};

}  // namespace testing_support
