// The steps around a rewarded video and an interstitial advertisement.
#include <vector>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/VideoAd.h"
#include "support/AppFixture.h"

namespace {

using testing_support::AppFixture;

GlobalData& data() { return GlobalData::instance(); }

class AdProtocolTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The game data is a single shared object, so each test loads it anew from the fixture's store
    // before using it.
    data().LoadPlayerData();
  }
  std::uint32_t now() const { return static_cast<std::uint32_t>(engine::unixTime()); }
};

TEST_F(AdProtocolTest, ARewardedVideoMovesTheSplashRecordCountsTheVideoAndStartsIt) {
  data().setAdShow(-1);  // rewarded videos do not depend on the switch
  AdProtocol::StartRewardedVideo(VideoAdPlacement::BalloonBoard);
  // A record 30 s in the future holds back the app-open advertisement while the player is away
  // watching the video.
  EXPECT_EQ(data().getSplashTimeRecord(), now() + 30);
  EXPECT_EQ(data().getDailyLevelQuest(18), 1);
  ASSERT_EQ(java().callsTo("PlayVideoAD").size(), 1u);
  EXPECT_EQ(java().callsTo("PlayVideoAD")[0].arguments, (std::vector<int>{6}));

  // Without the Java method the video is still counted, so the quest goes to 2 while the number of
  // calls stays at 1.
  java().setMissing("PlayVideoAD");
  AdProtocol::StartRewardedVideo(VideoAdPlacement::ContinueByVideo);
  EXPECT_EQ(data().getDailyLevelQuest(18), 2);
  EXPECT_EQ(java().countOf("PlayVideoAD"), 1u);
}

TEST_F(AdProtocolTest, ThePollAsksAtItsIntervalUntilItsHandlerStopsIt) {
  // The handler stops at Watched, which is 1 here. The 2 before it does not end the poll, and the
  // last 0 must never be asked for.
  java().answerSequence("GetVideoADPlayStatus", {0, 0, 2, 1, 0});
  std::vector<int> answers;
  AdProtocol::PollVideoPlayStatus(scene(), "CheckTheRewardNum", 0.4f, [&](int status) {
    answers.push_back(status);
    return status == VideoPlayStatus::Watched;
  });
  advance(0.39);
  EXPECT_TRUE(answers.empty());
  advance(0.02);
  EXPECT_EQ(answers, (std::vector<int>{0}));
  // By 2.41 s six intervals of 0.4 s have passed, but the fourth answer stopped the poll at 1.6 s.
  advance(2);
  EXPECT_EQ(answers, (std::vector<int>{0, 0, 2, 1}));
  EXPECT_FALSE(scene()->isScheduled("CheckTheRewardNum"));
}

TEST_F(AdProtocolTest, APollWhoseMethodIsMissingKeepsRunning) {
  java().setMissing("GetVideoADPlayStatus");
  int polls = 0;
  AdProtocol::PollVideoPlayStatus(scene(), "CheckVideoTheRewardNum", 0.3f, [&](int status) {
    EXPECT_EQ(status, 0);
    ++polls;
    return status == VideoPlayStatus::Watched || status == VideoPlayStatus::EndedWithoutReward;
  });
  // 3.05 s holds ten full intervals of 0.3 s. A missing method reads as status 0, which neither
  // ending condition accepts, so the poll goes on.
  advance(3.05);
  EXPECT_EQ(polls, 10);
  EXPECT_TRUE(scene()->isScheduled("CheckVideoTheRewardNum"));
}

TEST_F(AdProtocolTest, AnInterstitialNeedsAdvertisementsOnAndHoldsTheAppOpenOneFifteenSeconds) {
  // With 0 an ad-free hour has just begun, and -1 switches advertisements off for good; both must
  // refuse.
  for (int adShow : {0, -1}) {
    data().setAdsTimeRecord(now());
    data().setAdsLimit(3600);
    data().setAdShow(adShow);
    EXPECT_FALSE(AdProtocol::ShowInterstitial(1, 2, 0));
  }
  EXPECT_EQ(java().countOf("GoogleShowInterstitial2"), 0u);
  // A refusal leaves the splash record alone, so it doesn't delay the app-open advertisement.
  EXPECT_EQ(data().getSplashTimeRecord(), 0u);
  data().setAdShow(1);
  EXPECT_TRUE(AdProtocol::ShowInterstitial(1, 2, 1));
  EXPECT_EQ(data().getSplashTimeRecord(), now() + 15);
  ASSERT_EQ(java().callsTo("GoogleShowInterstitial2").size(), 1u);
  EXPECT_EQ(java().callsTo("GoogleShowInterstitial2")[0].arguments, (std::vector<int>{1, 2, 1}));
}

}  // namespace
