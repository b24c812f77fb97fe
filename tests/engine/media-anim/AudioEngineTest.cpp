/*
 * Drives the AudioEngine singleton and reads what reached the backend through the fixture's
 * recorder, audio(). One test compares the complete call log, one walks music through a chain of
 * states, and one follows effect ids over a clock the test moves itself. Order matters throughout:
 * log entries are matched by position, and a music step starts from the state the step before it
 * left.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/media/audio/AudioEngine.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class AudioEngineTest : public testing_support::EngineFixture {
 protected:
  AudioEngine& sound() { return AudioEngine::instance(); }
};

TEST_F(AudioEngineTest, TheRecorderKeepsEveryCallInOrderAndEveryEffectGetsANewNonZeroId) {
  sound().preloadBackgroundMusic("Music/MainBGM.mp3");
  sound().preloadEffect("Music/buttonSub.mp3");
  sound().playBackgroundMusic("Music/GameBGM.mp3", true);
  EffectId first = sound().playEffect("Music/Lock.mp3");
  EffectId second = sound().playEffect("Music/Lock.mp3");
  EffectId looping = sound().playEffect("Music/BlastTime.mp3", true);
  sound().stopEffect(second);
  sound().stopEffect(0);  // "no sound": nothing reaches the backend
  sound().pauseAllEffects();
  sound().resumeAllEffects();
  sound().stopAllEffects();
  sound().unloadEffect("Music/buttonSub.mp3");
  sound().pauseBackgroundMusic();
  sound().resumeBackgroundMusic();
  sound().stopBackgroundMusic(true);

  // A set drops duplicates, so a size of 3 proves that the ids differ, even for the two plays of
  // the same file. Zero must stay out because it is the id that means no sound.
  std::set<EffectId> ids{first, second, looping};
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids.count(0), 0u);
  const std::vector<std::string> expected{
      "music preload Music/MainBGM.mp3",
      "effect preload Music/buttonSub.mp3",
      "music play Music/GameBGM.mp3 loop",
      "effect play Music/Lock.mp3 id=" + std::to_string(first),
      "effect play Music/Lock.mp3 id=" + std::to_string(second),
      "effect play Music/BlastTime.mp3 loop id=" + std::to_string(looping),
      "effect stop id=" + std::to_string(second),
      "effect pause-all",
      "effect resume-all",
      "effect stop-all",
      "effect unload Music/buttonSub.mp3",
      "music pause",
      "music resume",
      "music stop release",
  };
  EXPECT_EQ(audio().log(), expected);
  EXPECT_EQ(audio().playedEffects(),
            (std::vector<std::string>{"Music/Lock.mp3", "Music/Lock.mp3", "Music/BlastTime.mp3"}));
  // Entries 0 to 2 are the music preload, the effect preload and the music play, so index 3 is the
  // first effect. It was started with a file name alone, which makes the three values below the
  // defaults.
  const AudioCall& play = audio().calls()[3];
  EXPECT_EQ(play.params.pitch, 1.0f);
  EXPECT_EQ(play.params.pan, 0.0f);
  EXPECT_EQ(play.params.gain, 1.0f);
}

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedAndIsNotPlayingWhilePaused) {
  struct Step {
    const char* what;
    std::function<void()> call;
    bool playing;
    std::string track;
  };
  // The rows form one session and cannot be reordered or run alone: "pause again" needs the pause
  // before it, and "resume after a stop" shows that a stop leaves nothing to resume.
  const std::vector<Step> steps{
      {"nothing yet", [] {}, false, ""},
      {"resume with nothing paused", [this] { sound().resumeBackgroundMusic(); }, false, ""},
      {"play once", [this] { sound().playBackgroundMusic("Music/MainBGM.mp3", false); }, true, "Music/MainBGM.mp3"},
      {"a minute later", [this] { advance(60); }, true, "Music/MainBGM.mp3"},
      {"pause", [this] { sound().pauseBackgroundMusic(); }, false, "Music/MainBGM.mp3"},
      {"pause again", [this] { sound().pauseBackgroundMusic(); }, false, "Music/MainBGM.mp3"},
      {"resume", [this] { sound().resumeBackgroundMusic(); }, true, "Music/MainBGM.mp3"},
      {"another track", [this] { sound().playBackgroundMusic("Music/GameBGM.mp3", true); }, true, "Music/GameBGM.mp3"},
      {"stop keeping the data", [this] { sound().stopBackgroundMusic(); }, false, ""},
      {"resume after a stop", [this] { sound().resumeBackgroundMusic(); }, false, ""},
      {"play while stopped", [this] { sound().playBackgroundMusic("Music/GameBGM.mp3", true); }, true,
       "Music/GameBGM.mp3"},
      {"pause then stop",
       [this] {
         // The stop arrives while the music is silent but still has a track, so it must clear the
         // track as well and not just end playback.
         sound().pauseBackgroundMusic();
         sound().stopBackgroundMusic(true);
       },
       false, ""},
  };
  for (const Step& step : steps) {
    step.call();
    // Both values are needed to tell paused from stopped: neither is playing, but a paused track
    // keeps its name while a stop empties it.
    EXPECT_EQ(sound().isBackgroundMusicPlaying(), step.playing) << step.what;
    EXPECT_EQ(audio().currentMusic(), step.track) << step.what;
  }
}

TEST_F(AudioEngineTest, EffectsEndAfterTheirLengthOnTheVirtualClockUnlessLoopingAndPausingHoldsThem) {
  EffectId shortOne = sound().playEffect("Music/Lock.mp3");
  EffectId looping = sound().playEffect("Music/BlastTime.mp3", true);
  EXPECT_TRUE(sound().isEffectPlaying(shortOne));
  // The effect plays 0.3 s before the pause and 0.25 s after it, 0.55 s in all. It must be alive
  // at the first mark and over at the second, so its length lies between them; the 5 s pause would
  // end it if it counted.
  advance(0.3);
  EXPECT_TRUE(sound().isEffectPlaying(shortOne));
  sound().pauseAllEffects();
  // A paused effect answers that it is not playing although it has time left, so a false here does
  // not mean the id is finished.
  EXPECT_FALSE(sound().isEffectPlaying(shortOne));
  advance(5);
  sound().resumeAllEffects();
  EXPECT_TRUE(sound().isEffectPlaying(shortOne)) << "time spent paused does not count";
  advance(0.25);
  EXPECT_FALSE(sound().isEffectPlaying(shortOne));
  EXPECT_TRUE(sound().isEffectPlaying(looping));

  // An id that ran out stays out; stopping it leaves a newer effect alone.
  EffectId newer = sound().playEffect("Music/Lock.mp3");
  sound().stopEffect(shortOne);
  EXPECT_TRUE(sound().isEffectPlaying(newer));
  sound().stopEffect(looping);
  EXPECT_FALSE(sound().isEffectPlaying(looping));
  EXPECT_FALSE(sound().isEffectPlaying(0));

  // Unloading goes by file name, not by id: it ends the newer effect because that one was started
  // from the same file.
  sound().unloadEffect("Music/Lock.mp3");
  EXPECT_FALSE(sound().isEffectPlaying(newer)) << "unloading stops the file's effects";
}

}  // namespace
