#pragma once

#include <string>

namespace engine {

// An effect that was asked to play. Ids are handed out by the audio engine and
// are never 0, so the game can keep 0 to mean "no sound".
using EffectId = unsigned;

// How one effect is played. Backends that cannot change the pitch ignore it.
struct EffectParams {
  float pitch = 1.0f;
  float pan = 0.0f;   // -1 left .. 1 right
  float gain = 1.0f;  // 0 .. 1
};

// Where the audio engine's requests end up: a sound device on the desktop, a
// recorder in tests and in the headless driver. File names are asset names as
// the game gives them ("Music/GameBGM.mp3"). Every call is on the game thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // ---- the one background track
  virtual void preloadMusic(const std::string& file) = 0;
  // Replaces whatever track was playing.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // `release` also frees the track's data.
  virtual void stopMusic(bool release) = 0;
  // Started, not paused, not stopped and not run out.
  virtual bool isMusicPlaying() const = 0;

  // ---- short effects, many at once
  virtual void preloadEffect(const std::string& file) = 0;
  // Stops the file's effects that still play, then frees its data.
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void playEffect(EffectId id, const std::string& file, bool loop, const EffectParams& params) = 0;
  // Stops that effect if it still plays; an old id never stops a newer effect.
  virtual void stopEffect(EffectId id) = 0;
  virtual bool isEffectPlaying(EffectId id) const = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
};

}  // namespace engine
