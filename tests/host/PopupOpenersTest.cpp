#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "GameDriverFixture.h"
#include "host/driver/PopupOpeners.h"

// The driver's open-popup step on the real game: each popup of its table
// opens by class name over the screen that opens it.
namespace {

class PopupOpenersTest : public GameDriverFixture {
 protected:
  bool step(const std::string& line) { return driver->runStep(line, error); }
  // How many popups of the class the running scene holds, from a scene dump.
  int popupsOf(const std::string& className) {
    out.str("");
    EXPECT_TRUE(step("dump scene"));
    rapidjson::Document dump;
    dump.Parse(out.str().c_str());
    int n = 0;
    for (const auto& popup : dump["popups"].GetArray()) n += className == popup.GetString() ? 1 : 0;
    return n;
  }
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

  std::string error;
};

TEST_F(PopupOpenersTest, EachPopupOfTheTableOpensOverTheScreenThatOpensIt) {
  toTheMap();
  for (const char* popup : {"LuckyWheelLayer", "SweetCinemaLayer", "ShopLayerTable", "GiftSpecialOfferLayer",
                            "RemoveAdsLayer", "DailyBonusLayer", "SettingsLayer", "WatchCoinLayer"})
    expectOpens(popup);
  EXPECT_FALSE(step("open-popup WatchAdLayer"));
  EXPECT_EQ(error, "'open-popup': no level is running");

  ASSERT_TRUE(step("open-level 0"));
  ASSERT_TRUE(step("advance 3"));
  for (const char* popup : {"WatchAdLayer", "WatchCoinLayer", "PausePlayLayer"}) expectOpens(popup);
  EXPECT_FALSE(step("open-popup LuckyWheelLayer"));
  EXPECT_EQ(error, "'open-popup': the level map is not running");
}

TEST_F(PopupOpenersTest, AClassOutsideTheTableIsABadStepThatNamesTheTable) {
  EXPECT_FALSE(step("open-popup NoSuchLayer"));
  EXPECT_EQ(error.rfind("'open-popup': no opener for 'NoSuchLayer'; one of: LuckyWheelLayer SweetCinemaLayer", 0), 0u)
      << error;
  EXPECT_FALSE(step("open-popup"));
  EXPECT_EQ(error, "'open-popup' takes a class name");
  EXPECT_EQ(host::openablePopups().size(), 10u);
}

}  // namespace
