#pragma once

#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "support/EngineFixture.h"
#include "support/Paths.h"
#include "support/RecordingRenderer.h"

namespace testing_support {

// The engine on virtual time with the small animation and particle files of
// tests/fixtures/anim as its asset folder, and empty caches on both sides.
class AnimFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousRoot_ = engine::FileSystem::instance().getAssetRoot();
    engine::FileSystem::instance().setAssetRoot(fixturePath("anim").string());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::ArmatureDataManager::instance().removeAll();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::FileSystem::instance().setAssetRoot(previousRoot_);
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

 private:
  std::string previousRoot_;
};

}  // namespace testing_support
