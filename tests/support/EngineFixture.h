#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/media/audio/RecordingAudioBackend.h"

namespace testing_support {

// A fresh director on virtual time with a running empty scene, a seeded random
// source, a wall clock at a fixed date and a fresh audio recorder. Nothing
// depends on the machine's time.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartUnixTime = 1767225600;  // 2026-01-01 00:00 UTC

  void SetUp() override;
  void TearDown() override;

  engine::Director& director() { return engine::Director::instance(); }
  engine::ManualClock& clock() { return *clock_; }
  engine::Scene* scene() { return scene_; }
  // Every sound request of the test, in order.
  engine::RecordingAudioBackend& audio() { return *audio_; }

  void frames(int count) { backend_.runFrames(count); }
  void advance(double seconds) { backend_.advance(seconds); }
  bool advanceUntil(double maxSeconds, const std::function<bool()>& predicate) {
    return backend_.advanceUntil(maxSeconds, predicate);
  }
  double now() const { return backend_.now(); }

  // Input in design points (origin bottom left); delivered with the next frame.
  void touchDown(float x, float y);
  void touchMove(float x, float y);
  void touchUp(float x, float y);
  // Down, one frame, up, one frame.
  void tap(float x, float y);
  void pressBack();

 private:
  engine::HeadlessBackend backend_;
  engine::ManualClock* clock_ = nullptr;
  engine::RecordingAudioBackend* audio_ = nullptr;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
