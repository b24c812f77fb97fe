/*
 * Gives each test engine singletons in a known state and takes its fakes out again afterwards. The
 * clock and audio fakes are owned by the engine, while the fixture keeps raw pointers for the test
 * to steer and inspect. Touches and keys are only queued here and reach the scene when a frame
 * runs.
 */
#include "support/EngineFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/media/audio/AudioEngine.h"

namespace testing_support {

void EngineFixture::SetUp() {
  director().reset();
  engine::setRandomSource(std::make_unique<engine::SeededRandom>(20261227));
  auto clock = std::make_unique<engine::ManualClock>(kStartUnixTime);
  // The address is read before ownership moves to the engine.
  clock_ = clock.get();
  engine::setWallClock(std::move(clock));
  auto audio = std::make_unique<engine::RecordingAudioBackend>();
  audio_ = audio.get();
  engine::AudioEngine::instance().setBackend(std::move(audio));
  scene_ = engine::Scene::create();
  director().runWithScene(scene_);
}

void EngineFixture::TearDown() {
  director().reset();
  // Draining after the director's reset also takes in objects that the reset itself leaves in the
  // pool.
  engine::ReleasePool::instance().drain();
  engine::setRandomSource(nullptr);
  engine::setWallClock(nullptr);
  engine::AudioEngine::instance().setBackend(nullptr);
  audio_ = nullptr;
}

void EngineFixture::touchDown(float x, float y) {
  director().getEventDispatcher().queueTouch(engine::TouchPhase::Began, {x, y});
}

void EngineFixture::touchMove(float x, float y) {
  director().getEventDispatcher().queueTouch(engine::TouchPhase::Moved, {x, y});
}

void EngineFixture::touchUp(float x, float y) {
  director().getEventDispatcher().queueTouch(engine::TouchPhase::Ended, {x, y});
}

void EngineFixture::tap(float x, float y) {
  touchDown(x, y);
  // The frame in between makes press and release arrive in separate frames, as with a real finger.
  frames(1);
  touchUp(x, y);
  frames(1);
}

void EngineFixture::pressBack() {
  director().getEventDispatcher().queueKeyReleased(engine::KeyCode::Back);
  frames(1);
}

}  // namespace testing_support
