#pragma once

#include <filesystem>
#include <vector>

#include "engine/media/armature/ArmatureDataManager.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace testing_support {

// The media fixture with the small animation and particle files of
// tests/fixtures/anim added to its asset folder, and an empty animation store.
class AnimFixture : public MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    engine::ArmatureDataManager::instance().removeAll();
    std::filesystem::copy(fixturePath("anim"), assets().path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  }
  void TearDown() override {
    MediaFixture::TearDown();
    engine::ArmatureDataManager::instance().removeAll();
  }

  // The draw calls of one frame drawn now.
  std::vector<DrawCall> drawNow() {
    RecordingRenderer renderer;
    director().drawScene(renderer);
    return renderer.calls();
  }

  static engine::Vec2 centreOf(const DrawCall& call) {
    engine::Vec2 sum;
    for (engine::Vec2 corner : call.corners) sum += corner;
    return sum * 0.25f;
  }
};

}  // namespace testing_support
