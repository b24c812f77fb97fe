/*
 * Calls the simulated Java side as the game does, by looking up a static method by class, name and
 * JNI signature and then calling it. The clock and the exit action are passed in as functions, so
 * a test moves time by changing `now` and then polls a status or reads the overlay again. Video
 * outcomes and strip lifetimes are therefore checked at chosen moments without waiting.
 */
#include <gtest/gtest.h>

#include "host/desktop/SimulatedJavaPart.h"

namespace {

using host::OverlayStrip;
using host::SimulatedJavaPart;

class SimulatedJavaPartTest : public ::testing::Test {
 protected:
  // A missing method fails the test and gives -1, which no status tested here uses, instead of
  // reading an empty result.
  int callInt(const char* name) {
    auto method = java.findStaticMethod(SimulatedJavaPart::kClassName, name, "()I");
    EXPECT_TRUE(method) << name;
    return method ? java.callStaticIntMethod(*method, {}) : -1;
  }
  // ASSERT can be used because the function returns void; callInt returns a value and needs EXPECT
  // with a fallback.
  void callVoid(const char* name, const char* signature, std::vector<int> arguments = {}) {
    auto method = java.findStaticMethod(SimulatedJavaPart::kClassName, name, signature);
    ASSERT_TRUE(method) << name;
    java.callStaticVoidMethod(*method, arguments);
  }
  std::vector<std::string> overlayTexts() const {
    std::vector<std::string> texts;
    for (const OverlayStrip& strip : java.overlay()) texts.push_back(strip.text);
    return texts;
  }

  double now = 100;
  int exits = 0;
  // The functions read the fixture's members at each call, so adding to `now` moves the simulated
  // clock at once.
  SimulatedJavaPart java{[this] { return now; }, [this] { ++exits; }};
};

TEST_F(SimulatedJavaPartTest, OnlyTheGamesClassWithExactSignaturesIsFound) {
  // (III)V means three ints and no result. The same name with two ints must not be found below.
  EXPECT_TRUE(java.findStaticMethod(SimulatedJavaPart::kClassName, "GoogleShowInterstitial2", "(III)V"));
  EXPECT_TRUE(java.findStaticMethod(SimulatedJavaPart::kClassName, "UmengLevelCount", "(II)V"));
  EXPECT_FALSE(java.findStaticMethod(SimulatedJavaPart::kClassName, "GoogleShowInterstitial2", "(II)V"));
  EXPECT_FALSE(java.findStaticMethod(SimulatedJavaPart::kClassName, "NoSuchMethod", "()V"));
  EXPECT_FALSE(java.findStaticMethod("com/example/Other", "GoogleLike", "()V"));
}

TEST_F(SimulatedJavaPartTest, ARewardedVideoReportsWatchedAfterItsTimeAndClosedEarlyWithoutReward) {
  EXPECT_EQ(callInt("GetVideoADStatus"), 1);
  callVoid("PlayVideoAD", "(I)V", {1});
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 0);
  EXPECT_TRUE(java.isVideoPlaying());
  // With 0.1 s to go the status is still 0, and the strip rounds the rest up to "1 s left".
  now += SimulatedJavaPart::kVideoSeconds - 0.1;
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 0);
  ASSERT_EQ(overlayTexts().size(), 1u);
  EXPECT_NE(overlayTexts()[0].find("Rewarded video: 1 s left"), std::string::npos);
  now += 0.2;
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 1);
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 1);  // a late poll still sees the outcome
  EXPECT_TRUE(overlayTexts().empty());

  // A new video puts the status back from 1 to 0, so an old reward cannot be read as the new
  // one's.
  callVoid("PlayVideoAD", "(I)V", {6});
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 0);
  // Closing after one second gives 2, and the ten further seconds must not turn that into a
  // watched video.
  now += 1;
  java.closeVideoEarly();
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 2);
  now += 10;
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 2);
  java.closeVideoEarly();  // nothing plays: no change
  callVoid("PlayVideoAD", "(I)V", {2});
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 0);
}

TEST_F(SimulatedJavaPartTest, AdvertisementsShowAsStripsForAsLongAsTheyLast) {
  callVoid("GoogleShowBanner", "()V");
  callVoid("GoogleShowInterstitial2", "(III)V", {1, 2, 0});
  callVoid("GoogleShowStartBanner", "(I)V", {4});
  // The strips come out interstitial, app-open, banner, although the banner was asked for first.
  std::vector<OverlayStrip> shown = java.overlay();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Interstitial advertisement (1, 2, 0)");
  EXPECT_EQ(shown[0].place, OverlayStrip::Place::Middle);
  EXPECT_EQ(shown[1].text, "App-open advertisement, launch 4");
  EXPECT_EQ(shown[1].place, OverlayStrip::Place::Top);
  EXPECT_EQ(shown[2].place, OverlayStrip::Place::Bottom);
  // Exactly at kStripSeconds the two timed strips are already gone. The banner has no such limit
  // and stays until it is removed.
  now += SimulatedJavaPart::kStripSeconds;
  EXPECT_EQ(overlayTexts(), std::vector<std::string>{"Banner advertisement"});
  callVoid("GoogleRemoveBanner", "()V");
  EXPECT_TRUE(overlayTexts().empty());
}

TEST_F(SimulatedJavaPartTest, SignInIsRememberedAndLeavingTheGameClosesTheWindow) {
  EXPECT_EQ(callInt("GoogleLoginStatus"), 0);
  callVoid("GoogleLogin", "()V");
  EXPECT_EQ(callInt("GoogleLoginStatus"), 1);
  // Signing in must not touch the exit action, so the 1 below comes from GoogleExitGame.
  EXPECT_EQ(exits, 0);
  callVoid("GoogleExitGame", "()V");
  EXPECT_EQ(exits, 1);
}

}  // namespace
