#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/AppFixture.h"

namespace engine {
class Button;
}  // namespace engine

class ChooseLevelUpShow;
class EntryGameLayer;
class LevelChooseLayer;

namespace meta_testing {

// The application fixture on the game's generated asset pack (skipped when
// the build has none yet), with the skeletal animations the meta screens
// play registered as the boot screen registers them. Music and sound are on.
class MetaFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;

  // A device holding this progress (and nothing else), loaded as at launch.
  void startDevice(int highestLevel, int coins = 0);
  // Flushes what the test wrote into the store and loads it as at launch.
  void reloadDevice();
  // Runs a new title scene / level map scene at once; its layer.
  EntryGameLayer* showTitle();
  LevelChooseLayer* showMap();
  // The running scene's first child of the type, or null.
  template <class T>
  static T* running() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  ChooseLevelUpShow* display() const;
  // How often the effect has been played so far.
  int played(const std::string& effect);
  // The map's button of a level index, or null.
  static engine::Button* levelButton(const LevelChooseLayer* map, int levelIndex);
  // The world position of a node's anchor point.
  static engine::Vec2 onScreen(const engine::Node* node);
  // Sets the wall clock to noon of a local calendar date.
  void setLocalDate(int year, int month, int day);
};

}  // namespace meta_testing
