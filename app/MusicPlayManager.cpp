/*
 * Gates requests to play by the player's switches and forwards the rest straight to the shared
 * audio engine. Because the switches are consulted only when something starts, turning one off
 * silences nothing by itself; a caller has to stop or pause what is playing. Chain tones pass from
 * the table through PlaySoundEffect(), so they obey the sound switch too.
 */
#include "app/MusicPlayManager.h"

#include "app/GlobalData.h"
#include "engine/media/audio/AudioEngine.h"

namespace {

// The tone number is the index, so the order matters. A missing entry would become a null pointer
// and make its tone silent.
constexpr const char* kChainTones[MusicPlayManager::ChainToneCount] = {
    "Music/FruitSelect_0.mp3", "Music/FruitSelect_1.mp3",  "Music/FruitSelect_2.mp3", "Music/FruitSelect_3.mp3",
    "Music/FruitSelect_4.mp3", "Music/FruitSelect_5.mp3",  "Music/FruitSelect_6.mp3", "Music/FruitSelect_7.mp3",
    "Music/FruitSelect_8.mp3", "Music/FruitSelect_9.mp3",  "Music/FruitSelect_10.mp3", "Music/FruitSelect_11.mp3",
    "Music/FruitSelect_12.mp3"};

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

}  // namespace

MusicPlayManager& MusicPlayManager::instance() {
  static MusicPlayManager manager;
  return manager;
}

const char* MusicPlayManager::ChainToneFile(int n) {
  // The range test comes before the indexing: 12 gives the last file, -1 and 13 give null.
  return n >= 0 && n < ChainToneCount ? kChainTones[n] : nullptr;
}

void MusicPlayManager::PlayBackMusic(std::string_view file, bool loop) {
  if (!GlobalData::instance().GetBacakMusicFlagOfGame()) return;
  audio().playBackgroundMusic(file, loop);
}

unsigned MusicPlayManager::PlaySoundEffect(std::string_view file) {
  if (!GlobalData::instance().GetSoundFlagOfGame()) return 0;
  return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void MusicPlayManager::StopSound(unsigned effectId) { audio().stopEffect(effectId); }
void MusicPlayManager::StopAllEffect() { audio().stopAllEffects(); }
void MusicPlayManager::PauseCurrentBgMusic() { audio().pauseBackgroundMusic(); }
void MusicPlayManager::ResumCurrentBgMusic() { audio().resumeBackgroundMusic(); }
void MusicPlayManager::StopCurrentBgMusic(bool releaseData) { audio().stopBackgroundMusic(releaseData); }
bool MusicPlayManager::IsPlayBackMusic() const { return audio().isBackgroundMusicPlaying(); }
void MusicPlayManager::PreloadBackMusic(std::string_view file) { audio().preloadBackgroundMusic(file); }
void MusicPlayManager::PreloadSoundEffect(std::string_view file) { audio().preloadEffect(file); }

void MusicPlayManager::PlayFruitLineEffect(int n) {
  // The null test must precede the call, since a string_view cannot be built from a null pointer.
  if (const char* tone = ChainToneFile(n)) PlaySoundEffect(tone);
}

void MusicPlayManager::PlayFruitBowEffect(int) { PlaySoundEffect("Music/QY_juiceSound_3.mp3"); }
