// The desktop's simulated Java part always has a gift video, so every level
// from the fourth on opens with the gift popup: it must be on the screen and
// answer the mouse.

#include <gtest/gtest.h>

#include <memory>

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/JavaBridge.h"
#include "host/desktop/SimulatedJavaPart.h"
#include "play/BlastPlayingScene.h"
#include "popups/BeginLevelLayer.h"
#include "popups/TargetShowLayer.h"
#include "support/AppFixture.h"

namespace {

class DesktopGiftPopupTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (!useGeneratedAssets()) GTEST_SKIP() << "needs the generated asset pack";
    GlobalData::instance().LoadPlayerData();
    // The part takes the fixture's now() as its clock, through a lambda that captures the fixture,
    // so it must not be called after the fixture is gone.
    auto java = std::make_unique<host::SimulatedJavaPart>([this] { return now(); }, [] {});
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards; java_
    // just looks at the part and does not own it.
    java_ = java.get();
    engine::setJavaBridge(std::move(java));
  }
  // googletest calls this after a skipped SetUp too, when java_ is still null.
  void TearDown() override {
    director().reset();
    AppFixture::TearDown();
  }
  bool overlayShows(const std::string& text) const {
    for (const host::OverlayStrip& strip : java_->overlay())
      if (strip.text == text) return true;
    return false;
  }

  host::SimulatedJavaPart* java_ = nullptr;
};

TEST_F(DesktopGiftPopupTest, TheGiftPopupShowsOnTheScreenAndItsGiftButtonGrantsTheGiftWithTheGiftVideo) {
  GlobalData& data = GlobalData::instance();
  data.setCurrentLevel(3);
  data.SetLevelOfCurrent(4);
  director().runWithScene(BlastPlayingScene::scene());
  auto* level = director().getRunningScene()->getChildByTag<BlastPlayingScene>(1);
  ASSERT_NE(level, nullptr);
  // The RefPtr keeps the popup alive once it has left the level, so that its null parent can still
  // be read at the end.
  engine::RefPtr<BeginLevelLayer> gift(level->getChildByTag<BeginLevelLayer>(102));
  ASSERT_NE(gift, nullptr);
  advance(0.7);

  engine::MenuItemImage* button = gift->getGiftButton();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisibleInTree());
  const engine::Size size = button->getContentSize();
  // Half the content size is the centre in the button's own space; the conversion gives the screen
  // point that tap() needs.
  const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
  EXPECT_TRUE(centre.x > 0 && centre.x < 480 && centre.y > 0 && centre.y < 800) << centre.x << ", " << centre.y;
  tap(centre.x, centre.y);
  EXPECT_NE(data.GetGiftType(), GiftType::None);
  EXPECT_TRUE(overlayShows("Gift video"));

  advance(1);
  EXPECT_EQ(gift->getParent(), nullptr);
  // Both popups use tag 102, so this lookup expects the target popup to have taken the gift
  // popup's place.
  EXPECT_NE(level->getChildByTag<TargetShowLayer>(102), nullptr);
}

}  // namespace
