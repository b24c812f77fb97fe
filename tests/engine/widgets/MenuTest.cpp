/*
 * Simulates touches on menus of picture items and checks which item is hit, which picture it shows
 * and whether its callback fires. Callbacks record item tags in one list, while a backdrop beneath
 * the menus counts the touches they leave unclaimed; together the two tell a swallowed touch from
 * one that fell through. The tests also change the menu in the middle of a touch or from inside a
 * callback, and check how missing pictures and fading are handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "WidgetTestSupport.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using widgets_test::Backdrop;
using widgets_test::eventName;

class MenuTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("Btn_1.png", 100, 40);
    writePicture("Btn_2.png", 100, 40);
    writePicture("Btn_0.png", 100, 40);
    writePicture("Badge.png", 20, 20);
    // Goes into the scene ahead of the menus, so they get the first chance at a touch.
    backdrop = Backdrop::create();
    scene()->addChild(backdrop);
  }

  // An item recording its presses into `pressed` under its tag.
  MenuItemImage* item(int tag, std::string_view disabled = "Btn_0.png") {
    MenuItemImage* made =
        MenuItemImage::create("Btn_1.png", "Btn_2.png", disabled, [this](Node* sender) { pressed.push_back(sender->getTag()); });
    made->setTag(tag);
    return made;
  }

  Backdrop* backdrop = nullptr;
  std::vector<int> pressed;
};

TEST_F(MenuTest, ItemsAreHitOnTheirTransformedBounds) {
  // Unscaled, the item covers x 190 to 290 and y 380 to 420, so (285, 400) hits and (240, 435)
  // misses. Scale 2 widens it to x 140 to 340, which takes in 330. A quarter turn swaps the sides
  // to x 220 to 260 and y 350 to 450, so (240, 445) hits and (285, 400) misses.
  struct Case {
    const char* what;
    float itemScale;
    float parentRotation;
    Vec2 touch;
    bool hits;
  };
  // The item is 100 x 40, centred on (240, 400).
  const Case cases[] = {
      {"inside the picture", 1, 0, {285, 400}, true},
      {"above the picture", 1, 0, {240, 435}, false},
      {"scaled up, beyond the picture's own size", 2, 0, {330, 400}, true},
      {"parent turned a quarter: along the turned width", 1, 90, {240, 445}, true},
      {"parent turned a quarter: beside the turned picture", 1, 90, {285, 400}, false},
      {"scaled to 0", 0, 0, {240, 400}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pressed.clear();
    backdrop->touches = 0;
    // Position and rotation sit on a node above the menu, so a hit is found only if the transforms
    // of the ancestors count too, not just the item's own scale.
    Node* holder = Node::create();
    holder->setPosition(240, 400);
    holder->setRotation(c.parentRotation);
    MenuItemImage* button = item(1);
    button->setScale(c.itemScale);
    holder->addChild(Menu::create({button}));
    scene()->addChild(holder);
    tap(c.touch.x, c.touch.y);
    EXPECT_EQ(pressed.size(), c.hits ? 1u : 0u);
    // A claimed touch is swallowed; any other reaches the layer beneath.
    EXPECT_EQ(backdrop->touches, c.hits ? 0 : 1);
    // The next case reuses the same spot, so this menu must not stay there to claim its touch.
    holder->removeFromParent();
  }
}

TEST_F(MenuTest, PressedPictureFollowsTheFingerAndOnlyAReleaseOverTheItemFires) {
  MenuItemImage* button = item(7);
  button->setPosition(240, 400);
  Menu* menu = Menu::create({button});
  scene()->addChild(menu);
  EXPECT_EQ(button->getShownPictureName(), "Btn_1.png");

  touchDown(240, 400);
  frames(1);
  EXPECT_EQ(button->getShownPictureName(), "Btn_2.png");
  // The menu holds the touch and remembers which item it began on.
  EXPECT_EQ(menu->getPressedItem(), button);
  touchMove(240, 500);  // off the item
  frames(1);
  EXPECT_EQ(button->getShownPictureName(), "Btn_1.png");
  touchUp(240, 500);
  frames(1);
  EXPECT_TRUE(pressed.empty());

  touchDown(240, 400);
  touchMove(240, 500);
  // The press is not lost by leaving the item: (250, 405) is inside x 190 to 290 and y 380 to 420,
  // so the pressed picture returns and the release fires.
  touchMove(250, 405);  // back on it
  frames(1);
  EXPECT_EQ(button->getShownPictureName(), "Btn_2.png");
  touchUp(250, 405);
  frames(1);
  EXPECT_EQ(pressed, std::vector<int>{7});
  EXPECT_EQ(button->getShownPictureName(), "Btn_1.png");
  // Neither gesture reached the backdrop, though the first one ended off the item: the touch stays
  // with the menu from its start.
  EXPECT_EQ(backdrop->touches, 0);
}

TEST_F(MenuTest, DisabledItemsAndGroupsShowTheirLookAndLetTouchesThrough) {
  MenuItemImage* withDisabled = item(1);
  withDisabled->setPosition(100, 400);
  MenuItemImage* withoutDisabled = item(2, "");
  withoutDisabled->setPosition(300, 400);
  Menu* menu = Menu::create({withDisabled, withoutDisabled});
  scene()->addChild(menu);

  withDisabled->setEnabled(false);
  withoutDisabled->setEnabled(false);
  EXPECT_EQ(withDisabled->getShownPictureName(), "Btn_0.png");
  EXPECT_EQ(withoutDisabled->getShownPictureName(), "Btn_1.png");
  tap(100, 400);
  tap(300, 400);
  EXPECT_TRUE(pressed.empty());
  // One for each tap: a disabled item does not swallow the touch.
  EXPECT_EQ(backdrop->touches, 2);

  withDisabled->setEnabled(true);
  withoutDisabled->setEnabled(true);
  menu->setEnabled(false);
  EXPECT_EQ(withDisabled->getShownPictureName(), "Btn_1.png");  // the group's switch keeps the looks
  tap(100, 400);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(backdrop->touches, 3);

  menu->setEnabled(true);
  menu->setVisible(false);
  tap(100, 400);
  // Hidden before the menu is shown again, so the next tap tests an enabled but invisible item
  // inside a visible, enabled menu.
  withoutDisabled->setVisible(false);
  menu->setVisible(true);
  tap(300, 400);
  EXPECT_TRUE(pressed.empty());
  // The counter-check: the visible neighbour still fires, so the silence before it came from the
  // hidden item and not from the menu.
  tap(100, 400);
  EXPECT_EQ(pressed, std::vector<int>{1});

  // An item disabled while the finger is on it does not fire.
  touchDown(100, 400);
  frames(1);
  // The item was enabled when the touch began, so the press must be judged again at the release.
  withDisabled->setEnabled(false);
  touchUp(100, 400);
  frames(1);
  EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(MenuTest, ItemsComeAndGoWhileTheGroupIsShownAlsoFromTheirOwnCallbacks) {
  // Held here because the last callback takes the menu out of the scene, and getParent is called
  // on it afterwards.
  RefPtr<Menu> menu = Menu::create();
  scene()->addChild(menu.get());
  // The item removes itself from inside its callback and puts a new one in its place.
  MenuItemImage* first = MenuItemImage::create("Btn_1.png", "Btn_2.png", [&](Node* sender) {
    pressed.push_back(sender->getTag());
    sender->removeFromParent();
    EXPECT_EQ(sender->getTag(), 5);  // still readable after removal
    MenuItemImage* skip = item(222);
    skip->setPosition(240, 250);
    // The menu's children change while it is still handling the release that called this callback.
    menu->addChild(skip);
  });
  first->setTag(5);
  first->setPosition(240, 400);
  menu->addChild(first);

  tap(240, 400);
  EXPECT_EQ(pressed, std::vector<int>{5});
  tap(240, 400);  // the removed item is gone
  EXPECT_EQ(backdrop->touches, 1);
  tap(240, 250);
  EXPECT_EQ(pressed, (std::vector<int>{5, 222}));

  // Removed while the finger is on it: no callback, and the touch stays with the group.
  touchDown(240, 250);
  frames(1);
  menu->removeChildByTag(222);
  touchUp(240, 250);
  frames(1);
  EXPECT_EQ(pressed, (std::vector<int>{5, 222}));
  // Still the 1 from the earlier tap on the empty spot; the release after the removal added
  // nothing.
  EXPECT_EQ(backdrop->touches, 1);

  // A callback that removes the whole group.
  MenuItemImage* closer = MenuItemImage::create("Btn_1.png", "Btn_2.png", [&](Node*) { menu->removeFromParent(); });
  closer->setPosition(100, 100);
  menu->addChild(closer);
  tap(100, 100);
  EXPECT_EQ(menu->getParent(), nullptr);
  frames(1);
}

TEST_F(MenuTest, TheTopMostItemTakesOverlappingTouchesAndChildrenRideAlong) {
  MenuItemImage* lower = item(1);
  MenuItemImage* upper = item(2);
  lower->setPosition(240, 400);
  upper->setPosition(280, 400);
  Sprite* badge = Sprite::create("Badge.png");
  badge->setTag(22);
  upper->addChild(badge, 1);
  Menu* menu = Menu::create({lower, upper});
  scene()->addChild(menu);
  EXPECT_EQ(upper->getChildByTag(22), badge);
  EXPECT_EQ(upper->getChildrenCount(), 1u);  // the pictures are not children
  // The items cover x 190 to 290 and 230 to 330, so 260 lies on both. The one later in the list
  // wins.
  tap(260, 400);
  EXPECT_EQ(pressed, std::vector<int>{2});

  // Fading the group reaches the items and their badges.
  testing_support::RecordingRenderer renderer;
  menu->runAction(FadeTo::create(0.1f, 100));
  // Runs past the 0.1 second fade, so the opacity has settled at 100 before drawing.
  advance(0.2);
  director().drawScene(renderer);
  const auto& drawn = renderer.calls();
  // Two item pictures and one badge; the badge comes last, as it belongs to the upper item.
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& call : drawn) EXPECT_EQ(call.tint.a, 100) << call.texture;
  EXPECT_TRUE(drawn[2].texture.ends_with("Badge.png"));
}

TEST_F(MenuTest, CreationFailsWhenANamedPictureIsMissing) {
  EXPECT_EQ(MenuItemImage::create("Missing.png", "Btn_2.png"), nullptr);
  EXPECT_EQ(MenuItemImage::create("Btn_1.png", "Missing.png"), nullptr);
  EXPECT_EQ(MenuItemImage::create("Btn_1.png", "Btn_2.png", "Missing.png"), nullptr);
  // Using one file for both looks is allowed, and the item takes its size from that picture.
  MenuItemImage* samePicture = MenuItemImage::create("Btn_1.png", "Btn_1.png");
  ASSERT_NE(samePicture, nullptr);
  EXPECT_EQ(samePicture->getContentSize(), Size(100, 40));
}

}  // namespace
