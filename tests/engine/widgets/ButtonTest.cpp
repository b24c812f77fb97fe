/*
 * Drives push buttons and an image view with simulated touches and checks which events reach their
 * handlers, in what order, and which picture shows. The fixture puts a backdrop into the scene
 * first and the widgets go above it, so a touch that no widget claims shows up in the backdrop's
 * count. Handlers append to one shared log, which is cleared where a test starts a fresh
 * expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/widgets/Button.h"
#include "WidgetTestSupport.h"
#include "support/MediaFixture.h"

namespace {

using namespace engine;
using widgets_test::Backdrop;
using widgets_test::eventName;

class ButtonTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("Level_1.png", 60, 60);
    writePicture("Level_2.png", 60, 60);
    writePicture("Level_0.png", 60, 60);
    // Added before the widgets, so it lies beneath them and counts just the touches they leave.
    backdrop = Backdrop::create();
    scene()->addChild(backdrop);
  }

  // A button at (240, 400) whose handler logs "<action tag> <event>".
  Button* button(int actionTag) {
    Button* made = Button::create("Level_1.png", "Level_2.png", "Level_0.png");
    made->setPosition(240, 400);
    made->setActionTag(actionTag);
    made->addTouchEventListener([this](Node* sender, TouchPhase type) {
      events.push_back(std::to_string(static_cast<Widget*>(sender)->getActionTag()) + " " + eventName(type));
    });
    scene()->addChild(made);
    return made;
  }

  Backdrop* backdrop = nullptr;
  std::vector<std::string> events;
};

TEST_F(ButtonTest, ReportsEveryStepWithItsActionTag) {
  Button* level = button(41);
  tap(240, 400);
  EXPECT_EQ(events, (std::vector<std::string>{"41 began", "41 ended"}));

  events.clear();
  touchDown(240, 400);
  frames(1);
  EXPECT_EQ(level->getShownPictureName(), "Level_2.png");
  touchMove(250, 410);
  frames(1);
  EXPECT_TRUE(level->isHighlighted());
  touchMove(400, 410);  // off the button: still its touch, no longer highlighted
  frames(1);
  EXPECT_FALSE(level->isHighlighted());
  EXPECT_EQ(level->getShownPictureName(), "Level_1.png");
  // The finger lifts far outside the 60-point picture, so the touch finishes as cancelled and not
  // as ended.
  touchUp(400, 410);
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"41 began", "41 moved", "41 moved", "41 cancelled"}));
  EXPECT_EQ(backdrop->touches, 0);
}

TEST_F(ButtonTest, ADragThatStartsOnAButtonOutsideAScrollViewStaysWithTheButton) {
  button(3);
  touchDown(240, 400);
  touchMove(240, 300);
  touchMove(240, 250);
  // Back over the button before the release: y 395 is 5 below its position, so the last event is
  // ended. The trips to 300 and 250 did not cost it the touch.
  touchMove(240, 395);
  touchUp(240, 395);
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"3 began", "3 moved", "3 moved", "3 moved", "3 ended"}));
  EXPECT_EQ(backdrop->touches, 0);
}

TEST_F(ButtonTest, ATouchTakenAwayByASceneChangeIsCancelled) {
  button(8);
  touchDown(240, 400);
  frames(1);
  director().replaceScene(Scene::create(), 0.3f);
  // Checked with no frame run in between: the cancel arrives during replaceScene itself, not when
  // the 0.3 second change is over.
  EXPECT_EQ(events, (std::vector<std::string>{"8 began", "8 cancelled"}));
  touchUp(240, 400);
  frames(1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonTest, TouchSwitchEnabledLookAndScaleDecideWhetherItTakesTouches) {
  struct Case {
    const char* what;
    bool touchEnabled;
    bool enabled;
    float scale;
    // Decides both counts below: a taken tap gives 2 events and 0 backdrop touches, any other
    // gives 0 and 1.
    bool takes;
    const char* picture;
  };
  const Case cases[] = {
      {"ordinary", true, true, 1, true, "Level_1.png"},
      {"touch switched off", false, true, 1, false, "Level_1.png"},
      {"disabled", true, false, 1, false, "Level_0.png"},
      {"scaled to 0", true, true, 0, false, "Level_1.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    backdrop->touches = 0;
    Button* level = button(1);
    level->setTouchEnabled(c.touchEnabled);
    level->setEnabled(c.enabled);
    level->setScale(c.scale);
    EXPECT_EQ(level->getShownPictureName(), c.picture);
    tap(240, 400);
    EXPECT_EQ(events.size(), c.takes ? 2u : 0u);
    EXPECT_EQ(backdrop->touches, c.takes ? 0 : 1);
    // The cases share one position, so a button left behind could take the next case's tap.
    level->removeFromParent();
  }
}

TEST_F(ButtonTest, ImageViewsTakeTouchesOnlyWhenSwitchedOn) {
  ImageView* picture = ImageView::create("Level_1.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(ImageView::create("Missing.png"), nullptr);
  EXPECT_EQ(Button::create("Level_1.png", "Missing.png"), nullptr);
  picture->setPosition(240, 400);
  picture->setActionTag(5);
  picture->addTouchEventListener([this](Node*, TouchPhase type) { events.push_back(eventName(type)); });
  scene()->addChild(picture);
  tap(240, 400);
  EXPECT_TRUE(events.empty());
  picture->setTouchEnabled(true);
  tap(240, 400);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, AHandlerMayRemoveItsButton) {
  // Keeps the button alive after its parent lets go, as getParent is still called on it below.
  RefPtr<Button> level = button(2);
  // Takes the place of the handler set in button(): the log below holds "began", not "2 began".
  level->addTouchEventListener([&](Node* sender, TouchPhase type) {
    events.push_back(eventName(type));
    if (type == TouchPhase::Ended) sender->removeFromParent();
  });
  tap(240, 400);
  EXPECT_EQ(level->getParent(), nullptr);
  tap(240, 400);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(backdrop->touches, 1);
}

}  // namespace
