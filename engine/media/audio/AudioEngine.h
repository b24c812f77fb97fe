#pragma once

#include <memory>
#include <string_view>

#include "engine/media/audio/AudioBackend.h"

namespace engine {

// The game's simple audio engine: one background track at a time and many
// short effects, played through a backend that the host installs (a sound
// device on the desktop; a recorder otherwise, which is also the default).
//
// Every effect request gets a fresh id other than 0, whether or not the
// backend can make it heard (no device, a missing file), so the game behaves
// the same with every backend. Stopping id 0 does nothing.
class AudioEngine {
 public:
  static AudioEngine& instance();

  // Installs a backend; null installs a fresh recorder. Ids keep counting.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void preloadBackgroundMusic(std::string_view file);
  void playBackgroundMusic(std::string_view file, bool loop = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // `releaseData` also frees the track's data.
  void stopBackgroundMusic(bool releaseData = false);
  bool isBackgroundMusicPlaying() const;

  void preloadEffect(std::string_view file);
  void unloadEffect(std::string_view file);
  EffectId playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(EffectId id);
  bool isEffectPlaying(EffectId id) const;
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

 private:
  AudioEngine();
  EffectId nextId();

  std::unique_ptr<AudioBackend> backend_;
  EffectId lastId_ = 0;
};

}  // namespace engine
