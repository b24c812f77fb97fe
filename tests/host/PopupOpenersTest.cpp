/*
 * Walks the game from the title to the map, into a level and back to the title, and on each screen
 * compares the popups in a scene dump before and after an open-popup step. Refused steps are
 * checked by their exact error text. The name lists serve twice: they are what gets opened, and
 * their union must equal the driver's own table, so a popup added on one side alone fails a test.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <string>

#include "GameDriverFixture.h"
#include "account/SignInLayer.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/TextField.h"
#include "host/driver/Dumps.h"
#include "host/driver/PopupOpeners.h"

// The driver's open-popup step on the real game: each popup opens by class
// name over the screen that opens it, and the type step fills the account
// popups' boxes.
namespace {

// Every popup of the game, by the screen it opens over.
const char* const kMapPopups[] = {"LuckyWheelLayer", "SweetCinemaLayer", "ShopLayerTable",
                                  "GiftSpecialOfferLayer", "RemoveAdsLayer",   "DailyBonusLayer",
                                  "ToolNumShowLayer", "SettingsLayer",        "WatchCoinLayer",
                                  "WatchVideoDoubleLayer"};
// CompleteGameLayer has to stay last: the popups of kResultPopups need an open result popup, and
// the test opens them straight after this list.
const char* const kLevelPopups[] = {"BeginLevelLayer", "TargetShowLayer", "PausePlayLayer", "RelifeTimeLayer",
                                    "ToolBuyLayer",    "WatchAdLayer",    "WatchCoinLayer", "CompleteGameLayer"};
const char* const kResultPopups[] = {"RateStarsLayer", "ToolSpecialOffLayer", "WatchVideoDoubleLayer"};
// SignInLayer has to stay first, because SignRegisterLayer is refused while the sign-in popup is
// not open.
const char* const kTitlePopups[] = {"SignInLayer",         "SignRegisterLayer", "SignForgotCodeLayer",
                                    "SignChangeCodeLayer", "SignOutLayer",      "DeleteAccountLayer"};

class PopupOpenersTest : public GameDriverFixture {
 protected:
  // Hides the fixture's own step: it returns the outcome and leaves the message in `error`, so a
  // test can expect a refusal and read its text.
  bool step(const std::string& line) { return driver->runStep(line, error); }
  // How many popups of the class the running scene holds, from a scene dump.
  int popupsOf(const std::string& className) {
    // Emptied first, because the parser accepts a single JSON document and earlier output would
    // make the text invalid.
    out.str("");
    EXPECT_TRUE(step("dump scene"));
    rapidjson::Document dump;
    dump.Parse(out.str().c_str());
    int n = 0;
    for (const auto& popup : dump["popups"].GetArray()) n += className == popup.GetString() ? 1 : 0;
    return n;
  }
  // Compares counts instead of looking for presence, since popups opened earlier may still be in
  // the scene. A failed ASSERT leaves this helper but not the caller's loop, so the remaining
  // popups are still tried.
  void expectOpens(const std::string& className) {
    const int before = popupsOf(className);
    ASSERT_TRUE(step("open-popup " + className)) << error;
    EXPECT_EQ(popupsOf(className), before + 1) << className;
  }
  void toTheMap() {
    ASSERT_TRUE(step("advance 3"));
    ASSERT_TRUE(step("tap 240 120"));  // the title's Play
    ASSERT_TRUE(step("advance 2"));
  }
  // Looks among the direct children of the scene's first child and gives null when no sign-in
  // popup is there. The scene must have at least one child.
  static SignInLayer* signIn() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    for (engine::Node* child : scene->getChildren().front()->getChildren())
      if (auto* popup = dynamic_cast<SignInLayer*>(child)) return popup;
    return nullptr;
  }

  std::string error;
};

TEST_F(PopupOpenersTest, EachPopupOpensOverTheScreenThatOpensItAndNowhereElse) {
  toTheMap();
  for (const char* popup : kMapPopups) expectOpens(popup);
  // WatchAdLayer and RateStarsLayer are refused for different reasons: one needs a running level,
  // the other a result popup on top of it.
  EXPECT_FALSE(step("open-popup WatchAdLayer"));
  EXPECT_EQ(error, "'open-popup': no level is running");
  EXPECT_FALSE(step("open-popup RateStarsLayer"));
  EXPECT_EQ(error, "'open-popup': no result popup is open");

  ASSERT_TRUE(step("open-level 0"));
  ASSERT_TRUE(step("advance 3"));
  for (const char* popup : kLevelPopups) expectOpens(popup);
  for (const char* popup : kResultPopups) expectOpens(popup);
  EXPECT_FALSE(step("open-popup LuckyWheelLayer"));
  EXPECT_EQ(error, "'open-popup': the level map is not running");
  EXPECT_FALSE(step("open-popup SignInLayer"));
  EXPECT_EQ(error, "'open-popup': the title screen is not running");

  ASSERT_TRUE(step("back"));  // the result popup's Back: the title
  ASSERT_TRUE(step("advance 1"));
  // Has to come before the loop, whose first entry opens the sign-in popup and would remove the
  // reason for this refusal.
  EXPECT_FALSE(step("open-popup SignRegisterLayer"));
  EXPECT_EQ(error, "'open-popup': the sign-in popup is not open");
  for (const char* popup : kTitlePopups) expectOpens(popup);
}

TEST_F(PopupOpenersTest, TheTableHoldsEveryPopupOfTheGameAndAClassOutsideItIsABadStep) {
  // Sets make order and repeats irrelevant: WatchCoinLayer and WatchVideoDoubleLayer each stand in
  // two lists, so the 27 entries come down to 25 names.
  std::set<std::string> tested;
  tested.insert(std::begin(kMapPopups), std::end(kMapPopups));
  tested.insert(std::begin(kLevelPopups), std::end(kLevelPopups));
  tested.insert(std::begin(kResultPopups), std::end(kResultPopups));
  tested.insert(std::begin(kTitlePopups), std::end(kTitlePopups));
  std::set<std::string> table;
  for (std::string_view popup : host::openablePopups()) table.insert(std::string(popup));
  EXPECT_EQ(table, tested);

  EXPECT_FALSE(step("open-popup NoSuchLayer"));
  // rfind with position 0 is a starts-with test. It pins the first two names and leaves the rest
  // of the list free to change.
  EXPECT_EQ(error.rfind("'open-popup': no opener for 'NoSuchLayer'; one of: LuckyWheelLayer SweetCinemaLayer", 0), 0u)
      << error;
  EXPECT_FALSE(step("open-popup"));
  EXPECT_EQ(error, "'open-popup' takes a class name");
}

// The account popups can be scripted: a tap on a box gives it the keyboard,
// and the type step fills it, spaces and all.
TEST_F(PopupOpenersTest, TheTypeStepTypesIntoTheBoxThatHoldsTheKeyboard) {
  ASSERT_TRUE(step("advance 3"));
  // The step has its text here, so what it lacks is a focused box; the last check of this test is
  // the reverse case.
  EXPECT_FALSE(step("type anything"));
  EXPECT_EQ(error, "'type': no text field holds the keyboard (tap one first)");

  ASSERT_TRUE(step("open-popup SignInLayer"));
  ASSERT_TRUE(step("advance 1.5"));
  SignInLayer* popup = signIn();
  ASSERT_NE(popup, nullptr);
  // Takes the box's place from the live node at the moment of the tap, so the test holds no
  // coordinates that a layout change would break.
  auto tapBox = [&](int index) {
    const engine::Rect box = host::screenBox(popup->getInputBox(index));
    return step("tap " + std::to_string(box.midX()) + " " + std::to_string(box.midY()));
  };
  ASSERT_TRUE(tapBox(0)) << error;
  // The space inside the name is kept, while the # part and the spaces before it are dropped: the
  // field must read "ada lovelace".
  ASSERT_TRUE(step("type ada lovelace   # a comment is not typed"));
  ASSERT_TRUE(tapBox(1)) << error;
  ASSERT_TRUE(step("type s3cret"));
  EXPECT_EQ(popup->getAccountField()->getString(), "ada lovelace");
  EXPECT_EQ(popup->getPasswordField()->getString(), "s3cret");
  EXPECT_FALSE(step("type"));
  EXPECT_EQ(error, "'type' takes the text to type");
}

}  // namespace
