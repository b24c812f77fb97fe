/*
 * Forwards the game's sound requests to whichever backend is installed and hands out the effect
 * ids itself. Because ids come from here and not from the backend, they stay unique across a
 * backend change until the counter wraps. A backend is present from construction on, so the
 * forwarding methods call it without a null check.
 */
#include "engine/media/audio/AudioEngine.h"

#include <string>

#include "engine/media/audio/RecordingAudioBackend.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

// The new backend is in place before the old one is destroyed. Nothing is carried over: a track
// that was playing must be started again.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

// Counts up from 1. The largest unsigned value is followed by 0, which is skipped, so the next id
// is 1 again.
EffectId AudioEngine::nextId() {
  ++lastId_;
  if (lastId_ == 0) ++lastId_;  // after a wrap-around, 0 stays "no sound"
  return lastId_;
}

void AudioEngine::preloadBackgroundMusic(std::string_view file) { backend_->preloadMusic(std::string(file)); }

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
  backend_->playMusic(std::string(file), loop);
}

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::preloadEffect(std::string_view file) { backend_->preloadEffect(std::string(file)); }

void AudioEngine::unloadEffect(std::string_view file) { backend_->unloadEffect(std::string(file)); }

// The id is returned even if the backend played nothing; isEffectPlaying tells whether it is
// heard.
EffectId AudioEngine::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
  EffectId id = nextId();
  backend_->playEffect(id, std::string(file), loop, EffectParams{pitch, pan, gain});
  return id;
}

void AudioEngine::stopEffect(EffectId id) {
  // 0 was never handed out, so it is not passed on and leaves no entry in a recorder's log.
  if (id != 0) backend_->stopEffect(id);
}

bool AudioEngine::isEffectPlaying(EffectId id) const { return id != 0 && backend_->isEffectPlaying(id); }

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

}  // namespace engine
