// Sound under the player's two switches.
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "support/AppFixture.h"

namespace {

using testing_support::AppFixture;

// Checks which calls MusicPlayManager passes on to the audio engine by comparing the recorded log
// with the expected entries. The switches live in GlobalData, so a test sets them there, calls the
// manager and then reads audio(). The log keeps growing until it is cleared, so a test clears it
// before the steps it wants to judge alone.
GlobalData& data() { return GlobalData::instance(); }
MusicPlayManager& sound() { return MusicPlayManager::instance(); }

class MusicPlayManagerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    data().LoadPlayerData();
  }
};

TEST_F(MusicPlayManagerTest, MusicAndEffectsPlayOnlyWhileTheirSwitchIsOn) {
  struct Row {
    bool music;
    bool effects;
  };
  for (Row row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
    // Stopping comes before clearing: a track left from the previous row would spoil the
    // IsPlayBackMusic() check, and the stop's own entry must not remain in the log.
    sound().StopCurrentBgMusic(false);
    audio().clear();
    data().SetBackMusicFlag(row.music);
    data().SetSoundFlagOfGame(row.effects);

    sound().PlayBackMusic("Music/GameBGM.mp3", true);
    unsigned id = sound().PlaySoundEffect("Music/Lock.mp3");

    std::vector<std::string> expected;
    if (row.music) expected.push_back("music play Music/GameBGM.mp3 loop");
    // The id is whatever the manager returned, so the entry also proves that the caller gets the
    // id of the effect really played.
    if (row.effects) expected.push_back("effect play Music/Lock.mp3 id=" + std::to_string(id));
    EXPECT_EQ(audio().log(), expected) << row.music << row.effects;
    // Id 0 is the answer for an effect that was not played.
    EXPECT_EQ(id != 0, row.effects);
    EXPECT_EQ(sound().IsPlayBackMusic(), row.music);
  }
}

// No switch is set here, so the test relies on sound being on in freshly loaded player data.
TEST_F(MusicPlayManagerTest, AnEffectPlaysOnceAtPitchOnePanZeroGainOne) {
  unsigned id = sound().PlaySoundEffect("Music/GetCoin.mp3");
  ASSERT_EQ(audio().calls().size(), 1u);
  const engine::AudioCall& call = audio().calls()[0];
  EXPECT_EQ(call.id, id);
  EXPECT_FALSE(call.loop);
  EXPECT_EQ(call.params.pitch, 1.0f);
  EXPECT_EQ(call.params.pan, 0.0f);
  EXPECT_EQ(call.params.gain, 1.0f);
}

// The rows sit on both sides of each limit: -1 and 13 are silent, 0 and 12 still play.
// Out-of-range numbers must not ask for a file at all.
TEST_F(MusicPlayManagerTest, ChainTonesCoverZeroToTwelveAndNothingElse) {
  struct Row {
    int n;
    std::string file;  // empty: silent
  };
  const std::vector<Row> rows = {{-1, ""}, {0, "Music/FruitSelect_0.mp3"}, {7, "Music/FruitSelect_7.mp3"},
                                 {12, "Music/FruitSelect_12.mp3"}, {13, ""}, {100, ""}};
  for (const Row& row : rows) {
    audio().clear();
    sound().PlayFruitLineEffect(row.n);
    std::vector<std::string> expected;
    if (!row.file.empty()) expected.push_back(row.file);
    EXPECT_EQ(audio().playedEffects(), expected) << row.n;
  }
  audio().clear();
  sound().PlayFruitBowEffect(3);
  sound().PlayGuoZhiSound(3);
  // Two calls leave one entry, so one of them plays nothing even with sound on.
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/QY_juiceSound_3.mp3"}));
  data().SetSoundFlagOfGame(false);
  sound().PlayFruitLineEffect(4);
  sound().PlayFruitBowEffect(0);
  // The log was not cleared after the sound went off, so the one entry is still the earlier one
  // and neither new call added to it.
  EXPECT_EQ(audio().playedEffects().size(), 1u);
}

TEST_F(MusicPlayManagerTest, StoppingPausingAndPreloadingIgnoreTheSwitches) {
  sound().PlayBackMusic("Music/MainBGM.mp3", true);
  data().SetBackMusicFlag(false);
  data().SetSoundFlagOfGame(false);
  // Turning music off does not stop the track that plays.
  EXPECT_TRUE(sound().IsPlayBackMusic());
  audio().clear();
  sound().PauseCurrentBgMusic();
  sound().ResumCurrentBgMusic();
  sound().StopSound(0);  // the id of an effect that sound-off never played
  sound().StopAllEffect();
  sound().PreloadBackMusic("Music/GameBGM.mp3");
  sound().PreloadSoundEffect("Music/Lock.mp3");
  sound().StopCurrentBgMusic(true);
  // Seven calls leave six entries, because stopping id 0 never reaches the audio engine. The order
  // must match as well.
  EXPECT_EQ(audio().log(), (std::vector<std::string>{"music pause", "music resume", "effect stop-all",
                                                      "music preload Music/GameBGM.mp3",
                                                      "effect preload Music/Lock.mp3", "music stop release"}));
  EXPECT_FALSE(sound().IsPlayBackMusic());

  // Music off when a screen starts its music: none until a screen starts it
  // again after the switch is on.
  sound().PlayBackMusic("Music/MainBGM.mp3", true);
  EXPECT_FALSE(sound().IsPlayBackMusic());
  data().SetBackMusicFlag(true);
  EXPECT_FALSE(sound().IsPlayBackMusic());
  sound().PlayBackMusic("Music/MainBGM.mp3", true);
  EXPECT_TRUE(sound().IsPlayBackMusic());
}

}  // namespace
