/*
 * Exercises the process-wide Java bridge the way the game uses it, by finding a static method and
 * then calling it, with a scripted bridge giving the answers. The fixture installs a fresh bridge
 * before each of its tests and removes it afterwards, so scripts and recorded calls don't carry
 * over. The helpers go through engine::javaBridge(), while the tests script and inspect that same
 * object through the fixture's pointer.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScriptedJavaBridge.h"

namespace {

using engine::JavaCall;
using engine::ScriptedJavaBridge;

constexpr const char* kClass = "com/example/app/Bridge";

// How the game calls through the bridge: look up, skip when missing.
int callInt(const char* method, std::vector<int> arguments = {}, int notReady = 0) {
  // The argument count picks the signature: none gives "()I", anything else "(I)I", so this helper
  // suits int methods that take at most one int.
  auto found = engine::javaBridge().findStaticMethod(kClass, method, arguments.empty() ? "()I" : "(I)I");
  // `notReady` comes back only when the lookup fails. Passing -1 therefore tells a missing method
  // from one that answers 0.
  return found ? engine::javaBridge().callStaticIntMethod(*found, arguments) : notReady;
}

bool callVoid(const char* method, const char* signature, std::vector<int> arguments = {}) {
  auto found = engine::javaBridge().findStaticMethod(kClass, method, signature);
  if (found) engine::javaBridge().callStaticVoidMethod(*found, arguments);
  return found.has_value();
}

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedJavaBridge>();
    // The pointer has to be taken before the move, which leaves `scripted` null. It is good only
    // while this bridge stays installed.
    bridge = scripted.get();
    engine::setJavaBridge(std::move(scripted));
  }
  void TearDown() override { engine::setJavaBridge(nullptr); }

  ScriptedJavaBridge* bridge = nullptr;
};

TEST(JavaBridge, WithNoneInstalledEveryLookupFails) {
  engine::setJavaBridge(nullptr);
  EXPECT_FALSE(engine::javaBridge().findStaticMethod(kClass, "GetVideoADStatus", "()I").has_value());
  EXPECT_EQ(callInt("GetVideoADStatus", {}, -1), -1);
  EXPECT_FALSE(callVoid("GoogleLoadAds", "()V"));
}

TEST_F(JavaBridgeTest, AnswersPerMethodAndPlaysSequencesThenRepeatsTheLast) {
  bridge->answer("GetVideoADStatus", 1);
  bridge->answerSequence("GetVideoADPlayStatus", {0, 0, 2});
  // An empty sequence has no last answer to repeat, so its calls get the default answer, 4 by the
  // time it is called below.
  bridge->answerSequence("Emptied", {});

  EXPECT_EQ(callInt("GetVideoADStatus"), 1);
  EXPECT_EQ(callInt("GetVideoADStatus"), 1);
  std::vector<int> statuses;
  for (int i = 0; i < 5; ++i) statuses.push_back(callInt("GetVideoADPlayStatus"));
  EXPECT_EQ(statuses, (std::vector<int>{0, 0, 2, 2, 2}));
  EXPECT_EQ(callInt("GoogleLoginStatus"), 0);  // unscripted
  bridge->setDefaultAnswer(4);
  EXPECT_EQ(callInt("GoogleLoginStatus"), 4);
  EXPECT_EQ(callInt("Emptied"), 4);

  // A new script starts from its own beginning.
  bridge->answerSequence("GetVideoADPlayStatus", {1});
  EXPECT_EQ(callInt("GetVideoADPlayStatus"), 1);
}

TEST_F(JavaBridgeTest, MissingMethodsAndClassesFailTheirLookups) {
  bridge->setMissing("GetGiftADStatus");
  EXPECT_EQ(callInt("GetGiftADStatus", {}, -1), -1);
  EXPECT_TRUE(callVoid("PlayGiftAD", "()V"));
  bridge->setMissing("GetGiftADStatus", false);
  // The method is found again but has no script, so the result is the default 0 and not the -1 of
  // a failed lookup.
  EXPECT_EQ(callInt("GetGiftADStatus", {}, -1), 0);

  bridge->setClassMissing(kClass);
  EXPECT_FALSE(callVoid("PlayGiftAD", "()V"));
  // Only kClass was marked missing, so the same method name is still found under another class.
  EXPECT_TRUE(engine::javaBridge().findStaticMethod("other/Class", "PlayGiftAD", "()V").has_value());

  ASSERT_EQ(bridge->failedLookups().size(), 2u);
  EXPECT_EQ(bridge->failedLookups()[0].name, "GetGiftADStatus");
  EXPECT_EQ(bridge->failedLookups()[1].name, "PlayGiftAD");
  // Only calls that were made are recorded.
  EXPECT_EQ(bridge->countOf("GetGiftADStatus"), 1u);
  EXPECT_EQ(bridge->countOf("PlayGiftAD"), 1u);
}

TEST_F(JavaBridgeTest, RecordsEveryCallInOrderWithItsArguments) {
  bridge->answer("GetVideoADStatus", 1);
  callVoid("UmengLevelCount", "(II)V", {5, 0});
  callInt("GetVideoADStatus");
  callVoid("GoogleShowInterstitial2", "(III)V", {1, 2, 1});
  callVoid("PlayVideoAD", "(I)V", {6});

  // The last two fields tell whether the call returned an int, and which. Only such calls get the
  // "-> 1" ending from describe().
  const std::vector<JavaCall> expected = {
      {kClass, "UmengLevelCount", "(II)V", {5, 0}, false, 0},
      {kClass, "GetVideoADStatus", "()I", {}, true, 1},
      {kClass, "GoogleShowInterstitial2", "(III)V", {1, 2, 1}, false, 0},
      {kClass, "PlayVideoAD", "(I)V", {6}, false, 0},
  };
  EXPECT_EQ(bridge->calls(), expected);
  EXPECT_EQ(bridge->callsTo("PlayVideoAD"), std::vector<JavaCall>{expected[3]});
  EXPECT_EQ(engine::describe(expected[0]), "com/example/app/Bridge.UmengLevelCount(II)V [5, 0]");
  EXPECT_EQ(engine::describe(expected[1]), "com/example/app/Bridge.GetVideoADStatus()I [] -> 1");

  bridge->clearCalls();
  EXPECT_TRUE(bridge->calls().empty());
}

}  // namespace
