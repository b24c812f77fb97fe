#pragma once

#include <memory>

#include "engine/media/audio/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer, for the desktop host. The device opens on the first
// request that needs it; when there is no device, or it cannot be opened, the
// backend stays silent (one log line) and still accepts every request. Files
// are read from the asset folder and kept until unloaded. SDL stays inside the
// .cpp file. The device closes with the backend, so a host replaces it
// (AudioEngine::setBackend(nullptr)) before it shuts SDL down.
class SdlMixerAudioBackend : public AudioBackend {
 public:
  SdlMixerAudioBackend();
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  // Opens the device now if it is not open yet; false when it is silent.
  bool open();
  // Whether opening the device was tried and failed.
  bool isSilent() const;

  void preloadMusic(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic(bool release) override;
  bool isMusicPlaying() const override;

  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  // Pitch is not supported by the mixer and is ignored.
  void playEffect(EffectId id, const std::string& file, bool loop, const EffectParams& params) override;
  void stopEffect(EffectId id) override;
  bool isEffectPlaying(EffectId id) const override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace engine
