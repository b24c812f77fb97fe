/*
 * Checks the language chooser: which button it marks, what it stores when it is used or closed,
 * and which touches it lets through. Each test opens it over a probe whose menu group has been
 * disabled, so that the group's return to use shows when the popup has really left. The chosen
 * language is read both from the running game data and from the stored settings, since the two
 * have to agree.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/SettingsLayer.h"

namespace meta_testing {
namespace {

class SettingsLayerTest : public MetaFixture {
 protected:
  // The language is stored before the chooser is created, and the disabled group is attached under
  // the tag the chooser looks for, so both are there when it opens.
  SettingsLayer* openChooser(int storedLanguage) {
    GlobalData::instance().setUserLanguage(storedLanguage);
    opener = addOpener();
    openerGroup = engine::Menu::create();
    openerGroup->setEnabled(false);
    opener->addChild(openerGroup, 0, SettingsLayer::OpenerGroupTag);
    chooser = openOn<SettingsLayer>(opener, 0);
    return chooser.get();
  }
  // The default of -99 is no language, so a value that was never written cannot pass for a stored
  // one.
  int storedLanguage() { return store().getInteger("User_Language", -99); }

  OpenerProbe* opener = nullptr;
  engine::Menu* openerGroup = nullptr;
  engine::RefPtr<SettingsLayer> chooser;
};

TEST_F(SettingsLayerTest, TheStoredLanguageIsMarkedOnItsButton) {
  for (int language : {-1, 0, 3, 4, 7}) {
    SCOPED_TRACE(language);
    openChooser(language);
    EXPECT_EQ(chooser->getBoard()->getPosition(), engine::Vec2(240, 400));
    for (int tag = 0; tag < SettingsLayer::Languages; ++tag)
      EXPECT_EQ(chooser->getLanguageButton(tag)->getPosition(), SettingsLayer::ButtonPosition(tag)) << tag;
    // A stored value outside the range of buttons gets no marker, which is why the marker's
    // position is read only when it is expected to exist.
    const bool marked = language >= 0 && language < SettingsLayer::Languages;
    ASSERT_EQ(chooser->getMarker() != nullptr, marked);
    if (marked) {
      EXPECT_EQ(chooser->getMarker()->getPosition(), SettingsLayer::ButtonPosition(language));
    }
    opener->removeFromParent();
  }
  EXPECT_EQ(SettingsLayer::ButtonPosition(4), engine::Vec2(223, 121));
}

TEST_F(SettingsLayerTest, AChosenOrAClosedChooserStoresItsLanguageAndLeaves) {
  struct Row {
    int stored;
    int pressed;  // a language button, or -1 for Close
    int after;
    double leavesAfter;  // seconds until the popup has gone
  };
  // Closing keeps a valid stored language (3 stays 3) and leaves quickly, while an unset or
  // unknown one (-1 or 9) becomes 0 and takes the longer exit of a real choice.
  for (Row row : {Row{-1, -1, 0, 0.7}, Row{3, -1, 3, 0.2}, Row{9, -1, 0, 0.7}, Row{4, 2, 2, 0.7}, Row{-1, 0, 0, 0.7}}) {
    SCOPED_TRACE(row.stored * 10 + row.pressed);
    openChooser(row.stored);
    audio().clear();
    tapNode(row.pressed < 0 ? chooser->getCloseButton() : chooser->getLanguageButton(row.pressed));
    EXPECT_EQ(storedLanguage(), row.after);
    EXPECT_EQ(GlobalData::instance().getUserLanguage(), row.after);
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
    // A second press while it leaves changes nothing.
    tapNode(chooser->getLanguageButton(1));
    EXPECT_EQ(storedLanguage(), row.after);
    ASSERT_NE(chooser->getMarker(), nullptr);
    EXPECT_EQ(chooser->getMarker()->getPosition(), SettingsLayer::ButtonPosition(row.after));
    // The two checks bracket the exit: for 0.7 s the popup must still be up after 0.6 s and be
    // gone after 0.75 s, with the opener's group enabled again only then.
    advance(row.leavesAfter - 0.1);
    EXPECT_TRUE(onScreen(chooser.get()));
    EXPECT_FALSE(openerGroup->isEnabled());
    advance(0.15);
    EXPECT_FALSE(onScreen(chooser.get()));
    EXPECT_TRUE(openerGroup->isEnabled());
    opener->removeFromParent();
  }
}

TEST_F(SettingsLayerTest, TouchesBesideItsButtonsReachTheScreenBeneath) {
  openChooser(1);
  int heard = 0;
  engine::TouchHandlers beneath;
  // Counts the touch and returns true, which claims it.
  beneath.began = [&](engine::Touch&) { return ++heard > 0; };
  opener->addTouchListener(std::move(beneath), false);
  tap(240, 40);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace meta_testing
