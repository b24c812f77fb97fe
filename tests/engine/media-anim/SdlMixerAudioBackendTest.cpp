/*
 * Runs the real SDL mixer backend behind AudioEngine, using a tone file generated in a temporary
 * asset folder. The driver name passed to install() selects the situation: "dummy" gives a device
 * without audible output, and an unknown name gives no device at all. AudioEngine and FileSystem
 * are shared by the process, so the fixture puts its own backend and asset root in place and takes
 * them out again after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/FileSystem.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/media/audio/SdlMixerAudioBackend.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using namespace engine;

// Two seconds of a quiet 16-bit mono tone.
void writeWav(const std::filesystem::path& path) {
  constexpr std::uint32_t rate = 22050;
  constexpr std::uint32_t samples = rate * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 36 bytes of remaining header plus 2 for each of
  // the 44,100 samples, 88,236 in total.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, at 2 bytes a sample: 44,100. The next two fields are the size of one sample
  // frame in bytes and the bits per sample, and they have to agree with it.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The sign flips every 50 samples, so a full wave takes 100 samples, or 220.5 Hz. The cast keeps
  // the bit pattern of -200, which the file format reads as a signed value.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 200 : -200));
}

class SdlMixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old root has to be read before it is replaced, since TearDown() puts it back for the
    // tests that follow.
    previousRoot = FileSystem::instance().getAssetRoot();
    FileSystem::instance().setAssetRoot(folder.path().string());
    std::filesystem::create_directories(folder / "Music");
    writeWav(folder / "Music/Tone.wav");
  }
  void TearDown() override {
    // The engine outlives the test, so the mixer is removed from it here, while the temporary
    // folder still exists.
    AudioEngine::instance().setBackend(nullptr);
    FileSystem::instance().setAssetRoot(previousRoot);
    unsetenv("SDL_AUDIODRIVER");
  }
  // Installs a mixer on the named SDL audio driver.
  SdlMixerAudioBackend& install(const char* driver) {
    // The variable is set before the mixer is created, because SDL looks at it when its audio
    // starts. The final 1 replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    // The engine becomes the owner in the next step. The reference stays usable until TearDown()
    // installs another backend.
    SdlMixerAudioBackend& mixer = *owned;
    AudioEngine::instance().setBackend(std::move(owned));
    return mixer;
  }
  AudioEngine& sound = AudioEngine::instance();
  testing_support::TempDir folder;
  std::string previousRoot;
};

TEST_F(SdlMixerAudioBackendTest, PlaysMusicAndEffectsOnADevice) {
  SdlMixerAudioBackend& mixer = install("dummy");
  // A build of SDL without the dummy driver says nothing about the backend, so the test is skipped
  // and not failed.
  if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";

  sound.playBackgroundMusic("Music/Tone.wav", true);
  EXPECT_TRUE(sound.isBackgroundMusicPlaying());
  sound.pauseBackgroundMusic();
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());
  sound.resumeBackgroundMusic();
  EXPECT_TRUE(sound.isBackgroundMusicPlaying());
  sound.stopBackgroundMusic(true);
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());

  // The tone lasts two seconds, long enough for the effects to be still playing during the checks
  // that follow.
  EffectId first = sound.playEffect("Music/Tone.wav");
  EffectId second = sound.playEffect("Music/Tone.wav", false, 1.0f, -0.5f, 0.5f);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(sound.isEffectPlaying(first));
  EXPECT_TRUE(sound.isEffectPlaying(second));
  sound.stopEffect(first);
  EXPECT_FALSE(sound.isEffectPlaying(first));
  EXPECT_TRUE(sound.isEffectPlaying(second));
  // The freed channel goes to the next effect; the old id must not stop it.
  EffectId third = sound.playEffect("Music/Tone.wav");
  sound.stopEffect(first);
  EXPECT_TRUE(sound.isEffectPlaying(third));
  sound.pauseAllEffects();
  EXPECT_FALSE(sound.isEffectPlaying(third));
  sound.resumeAllEffects();
  EXPECT_TRUE(sound.isEffectPlaying(third));
  sound.unloadEffect("Music/Tone.wav");
  EXPECT_FALSE(sound.isEffectPlaying(second));
  EXPECT_FALSE(sound.isEffectPlaying(third));
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceItStaysSilentLogsOnceAndStillHandsOutIds) {
  testing_support::LogCapture log;
  // The test never calls open() itself, so the missing device has to be noticed while ordinary
  // engine calls are served.
  SdlMixerAudioBackend& mixer = install("no-such-driver");

  sound.preloadBackgroundMusic("Music/Tone.wav");
  sound.playBackgroundMusic("Music/Tone.wav", true);
  EffectId first = sound.playEffect("Music/Tone.wav");
  // This file does not exist either, yet the call must return a fresh id: callers can store and
  // stop ids without knowing whether sound works.
  EffectId second = sound.playEffect("Music/Missing.mp3");
  sound.pauseBackgroundMusic();
  sound.resumeBackgroundMusic();
  sound.stopEffect(first);
  sound.pauseAllEffects();
  sound.resumeAllEffects();
  sound.stopAllEffects();
  sound.unloadEffect("Music/Tone.wav");
  sound.stopBackgroundMusic(true);

  EXPECT_TRUE(mixer.isSilent());
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());
  EXPECT_FALSE(sound.isEffectPlaying(second));
  EXPECT_EQ(log.count("sound stays silent"), 1u);
}

TEST_F(SdlMixerAudioBackendTest, AMissingFileIsLoggedOnceAndPlaysNothing) {
  testing_support::LogCapture log;
  SdlMixerAudioBackend& mixer = install("dummy");
  if (!mixer.open()) GTEST_SKIP() << "no dummy audio driver in this SDL build";

  sound.preloadEffect("Music/Missing.mp3");
  EffectId id = sound.playEffect("Music/Missing.mp3");
  sound.playBackgroundMusic("Music/Missing.mp3", true);
  EXPECT_NE(id, 0u);
  EXPECT_FALSE(sound.isEffectPlaying(id));
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());
  // The preload, the effect and the music all name the same file, so three requests have to share
  // one message.
  EXPECT_EQ(log.count("cannot load Music/Missing.mp3"), 1u);
}

}  // namespace
