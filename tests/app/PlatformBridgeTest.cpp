// Every Java method the game calls: its name, signature and arguments, and the
// silent skip when it cannot be found.
#include <functional>
#include <string>
#include <vector>

#include "app/PlatformBridge.h"
#include "support/AppFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::AppFixture;

// Keeps one table that pairs each Java method with the C++ call that should reach it, and runs the
// same table through several situations. everyMethod() builds the rows, a test invokes each row's
// call, and the fake behind java() records what arrived or which lookup failed. The situations are
// a working Java side, a missing method, a missing class and no bridge at all.
struct Method {
  std::string name;
  // JNI notation: the parameter types stand in brackets and the return type follows. "(II)V" takes
  // two ints and returns nothing, "()I" takes nothing and returns an int.
  std::string signature;
  std::vector<int> arguments;
  std::function<int()> call;  // the answer of an int query, else 0
};

std::vector<Method> everyMethod() {
  // Gives a void call the int() shape the table needs, with 0 as its answer. The inner lambda
  // copies the call because it outlives this function's parameter.
  auto v = [](std::function<void()> call) {
    return [call] {
      call();
      return 0;
    };
  };
  using P = PlatformBridge;
  // An operation is tested only if it has a row here. The values 1, 2, 3, 4 for GoogleShowNative
  // all differ, so arguments passed in the wrong order would show.
  return {
      {"GetVideoADStatus", "()I", {}, [] { return P::GetVideoADStatus(); }},
      {"PlayVideoAD", "(I)V", {6}, v([] { P::PlayVideoAD(6); })},
      {"GetVideoADPlayStatus", "()I", {}, [] { return P::GetVideoADPlayStatus(); }},
      {"GetGiftADStatus", "()I", {}, [] { return P::GetGiftADStatus(); }},
      {"PlayGiftAD", "()V", {}, v([] { P::PlayGiftAD(); })},
      {"GoogleLoadAds", "()V", {}, v([] { P::GoogleLoadAds(); })},
      {"GoogleLoadInterAds", "()V", {}, v([] { P::GoogleLoadInterAds(); })},
      {"GoogleShowInterstitial2", "(III)V", {1, 2, 1}, v([] { P::GoogleShowInterstitial2(1, 2, 1); })},
      {"GoogleShowStartBanner", "(I)V", {9}, v([] { P::GoogleShowStartBanner(9); })},
      {"GoogleShowBanner", "()V", {}, v([] { P::GoogleShowBanner(); })},
      {"GoogleRemoveBanner", "()V", {}, v([] { P::GoogleRemoveBanner(); })},
      {"GoogleRemoveAd", "()V", {}, v([] { P::GoogleRemoveAd(); })},
      {"GoogleHideNative", "()V", {}, v([] { P::GoogleHideNative(); })},
      {"GoogleHasNative", "()I", {}, [] { return P::GoogleHasNative(); }},
      {"GoogleShowNative", "(IIII)V", {1, 2, 3, 4}, v([] { P::GoogleShowNative(1, 2, 3, 4); })},
      {"GoogleClickIcon", "()V", {}, v([] { P::GoogleClickIcon(); })},
      {"ShowOfferAD", "()V", {}, v([] { P::ShowOfferAD(); })},
      {"SetShowSplash", "(I)V", {1}, v([] { P::SetShowSplash(1); })},
      {"UmengLevelCount", "(II)V", {4, 17}, v([] { P::UmengLevelCount(4, 17); })},
      {"GoogleLogin", "()V", {}, v([] { P::GoogleLogin(); })},
      {"GoogleLoginStatus", "()I", {}, [] { return P::GoogleLoginStatus(); }},
      {"GoogleLike", "()V", {}, v([] { P::GoogleLike(); })},
      {"GoogleShare", "()V", {}, v([] { P::GoogleShare(); })},
      {"GoogleToFaceBook", "()V", {}, v([] { P::GoogleToFaceBook(); })},
      {"GoogleLB", "()V", {}, v([] { P::GoogleLB(); })},
      {"GoogleExitGame", "()V", {}, v([] { P::GoogleExitGame(); })},
      {"RestartApp", "()V", {}, v([] { P::RestartApp(); })},
  };
}

using PlatformBridgeTest = AppFixture;

TEST_F(PlatformBridgeTest, EachOperationCallsItsMethodOfTheOneClassWithItsSignature) {
  // 7 differs from the fallback 0, so a query's answer is seen to come from Java.
  java().setDefaultAnswer(7);
  for (const Method& method : everyMethod()) {
    // Without this the recorder would still hold the previous row's call, and the count of one
    // would fail from the second row on.
    java().clearCalls();
    int answer = method.call();
    ASSERT_EQ(java().calls().size(), 1u) << method.name;
    const engine::JavaCall& call = java().calls()[0];
    EXPECT_EQ(call.className, "com/quenvo/gumbloom/Gumbloom_NewSdk");
    EXPECT_EQ(call.method, method.name);
    EXPECT_EQ(call.signature, method.signature) << method.name;
    EXPECT_EQ(call.arguments, method.arguments) << method.name;
    bool query = method.signature.back() == 'I';
    EXPECT_EQ(call.returnsInt, query) << method.name;
    EXPECT_EQ(answer, query ? 7 : 0) << method.name;
  }
}

TEST_F(PlatformBridgeTest, AMissingMethodOrClassIsSkippedSilentlyAndIntQueriesAnswerNotReady) {
  testing_support::LogCapture log;
  // Java would answer 1, so a 0 from a query can only be the fallback.
  java().setDefaultAnswer(1);
  for (const Method& method : everyMethod()) {
    java().clearCalls();
    java().setMissing(method.name);
    EXPECT_EQ(method.call(), 0) << method.name;
    EXPECT_TRUE(java().calls().empty()) << method.name;
    // One failed lookup shows that the call was attempted and gave up, with no second try.
    // clearCalls() has to empty this list too, or the count would grow with each row.
    EXPECT_EQ(java().failedLookups().size(), 1u) << method.name;
    // Put back at once, so that just one method is missing at a time and the class check below
    // does not pass because of leftover marks.
    java().setMissing(method.name, false);
  }
  java().setClassMissing(PlatformBridge::JavaClass);
  java().clearCalls();
  for (const Method& method : everyMethod()) EXPECT_EQ(method.call(), 0) << method.name;
  EXPECT_TRUE(java().calls().empty());
  // The capture has been open since the start of the test, so this covers both the missing methods
  // and the missing class.
  EXPECT_TRUE(log.lines().empty());
}

// With no bridge there is nothing to record calls, so the test can check only that each call
// returns, and returns 0.
TEST_F(PlatformBridgeTest, WithoutAJavaPartEveryCallIsSkipped) {
  engine::setJavaBridge(nullptr);
  for (const Method& method : everyMethod()) EXPECT_EQ(method.call(), 0) << method.name;
}

}  // namespace
