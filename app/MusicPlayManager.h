#pragma once

#include <string_view>

// The game's one entry to sound: background music, effects and the rising
// tones of a chain being drawn, over the engine's audio engine. Music plays
// only while GlobalData's music switch is on, effects only while the sound
// switch is on; the switches are read on every play. Stopping, pausing,
// resuming, the playing test and preloading always reach the audio engine.
class MusicPlayManager {
 public:
  static constexpr int ChainToneCount = 13;

  static MusicPlayManager& instance();

  // A track already playing is not stopped when the music switch is off.
  void PlayBackMusic(std::string_view file, bool loop);
  // Plays once with pitch 1, pan 0 and gain 1; 0 when the sound is off.
  unsigned PlaySoundEffect(std::string_view file);
  void StopSound(unsigned effectId);
  void StopAllEffect();
  void PauseCurrentBgMusic();
  void ResumCurrentBgMusic();
  // releaseData also frees the track's data.
  void StopCurrentBgMusic(bool releaseData);
  bool IsPlayBackMusic() const;
  void PreloadBackMusic(std::string_view file);
  void PreloadSoundEffect(std::string_view file);

  // Chain tone n, 0..12 ("Music/FruitSelect_%d.mp3"); any other n is silent.
  void PlayFruitLineEffect(int n);
  void PlayFruitBowEffect(int /*ignored*/);
  void PlayGuoZhiSound(int /*ignored*/) {}

  // The file of chain tone n 0..12.
  static const char* ChainToneFile(int n);

 private:
  MusicPlayManager() = default;
};
