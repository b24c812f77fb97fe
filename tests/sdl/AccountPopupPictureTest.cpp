// The sign-in popup drawn from the generated pack with text typed into both
// boxes: the typed name and the password's dots sit inside their boxes. The
// picture is kept in the build folder (account-sign-in.png) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "account/SignInLayer.h"
#include "app/GlobalData.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/core/TextInput.h"
#include "engine/media/Sprite.h"
#include "support/AppFixture.h"

namespace {

class AccountPopupPictureTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
    engine::TextInput::instance().reset();
    GlobalData::instance().LoadPlayerData();
  }
  void TearDown() override {
    engine::TextInput::instance().reset();
    AppFixture::TearDown();
  }
  void typeInto(SignInLayer* popup, int box, const std::string& text) {
    engine::Vec2 at = popup->getInputBox(box)->convertToWorldSpace({20, 20});
    tap(at.x, at.y);
    engine::TextInput::instance().queueText(text);
    frames(1);
  }
};

bool isDark(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r + g + b < 200;
}

TEST_F(AccountPopupPictureTest, TypedTextAndDotsSitInTheirBoxes) {
  SignInLayer* popup = SignInLayer::create();
  ASSERT_NE(popup, nullptr);
  scene()->addChild(popup);
  advance(0.3);
  typeInto(popup, 0, "mira.gumbloom");
  typeInto(popup, 1, "secret 42");
  advance(0.2);

  std::string error;
  auto canvas = engine::SoftwareCanvas::create(480, 800, error);
  ASSERT_TRUE(canvas) << error;
  canvas->drawRunningScene();
  EXPECT_TRUE(canvas->savePng(LUDORA_BINARY_DIR "/account-sign-in.png", error)) << error;

  // Dark pixels of each row, in screen pixels (origin top left).
  for (int box = 0; box < 2; ++box) {
    SCOPED_TRACE(box);
    const engine::Rect frame = popup->getInputBox(box)->getBoundingBox();
    const engine::Vec2 origin = popup->getBoard()->convertToWorldSpace(frame.origin);
    const int left = static_cast<int>(origin.x), right = static_cast<int>(origin.x + frame.size.width);
    const int top = 800 - static_cast<int>(origin.y + frame.size.height), bottom = 800 - static_cast<int>(origin.y);
    int darkInside = 0, firstDark = right;
    for (int y = top + 4; y < bottom - 4; ++y)
      for (int x = left + 2; x < right - 2; ++x)
        if (isDark(canvas->pixel(x, y))) {
          ++darkInside;
          firstDark = std::min(firstDark, x);
        }
    EXPECT_GT(darkInside, 40);
    // The text starts at the box's left edge.
    EXPECT_LT(firstDark, left + 12);
  }
}

}  // namespace
