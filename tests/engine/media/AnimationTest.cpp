/*
 * Checks picture animations frame by frame on the virtual clock. The fixture writes thirteen
 * pictures of different widths, so a sprite's content size tells which one it is showing. The
 * tests cover a missing picture, the timing of Animate followed by a callback, and Animate on a
 * node that has no picture to change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/media/Animation.h"
#include "engine/media/Sprite.h"
#include "support/MediaFixture.h"

namespace {

using namespace engine;

// Both ends are included: ("Birth", 0, 2) gives Birth_0.png, Birth_1.png and Birth_2.png.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back(stem + "_" + std::to_string(n) + ".png");
  return names;
}

class AnimationTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    // Sizes differ so that each picture can be told from the others.
    for (int n = 0; n <= 12; ++n) writePicture("Birth_" + std::to_string(n) + ".png", 20 + n, 20);
  }
};

TEST_F(AnimationTest, AMissingPictureFailsTheAnimation) {
  // The range ends at 13 but the fixture writes only 0 to 12, so one absent picture must fail the
  // whole animation. Adding pictures singly is milder: the failed one is left out and the
  // animation stays usable.
  EXPECT_EQ(Animation::createWithPictures(numbered("Birth", 0, 13), 0.06f), nullptr);
  Animation* animation = Animation::create(0.06f);
  EXPECT_FALSE(animation->addPicture("Birth_13.png"));
  EXPECT_TRUE(animation->addPicture("Birth_12.png"));
  EXPECT_EQ(animation->getFrameCount(), 1u);
}

TEST_F(AnimationTest, EachPictureShowsAtItsTimeThenTheCallFollows) {
  Animation* animation = Animation::createWithPictures(numbered("Birth", 0, 12), 0.06f);
  ASSERT_NE(animation, nullptr);
  EXPECT_FLOAT_EQ(animation->getDuration(), 13 * 0.06f);
  RefPtr<Sprite> sparkle = Sprite::create("Birth_0.png");  // held past its removal
  scene()->addChild(sparkle.get());
  double removedAt = -1;
  double start = now();
  sparkle->runAction(Sequence::create(Animate::create(animation), CallFuncN::create([&](Node* node) {
                                        removedAt = now() - start;
                                        node->removeFromParent();
                                      })));
  std::vector<int> shown;  // picture number after each frame
  // The callback ends the loop by removing the sprite. The two-second limit keeps a callback that
  // never comes from hanging the test.
  while (sparkle->getParent() && now() - start < 2) {
    frames(1);
    // Width 27 means picture 7. The frame that removes the sprite is not recorded, which is why 46
    // entries are expected and not 47.
    if (sparkle->getParent()) shown.push_back(static_cast<int>(sparkle->getContentSize().width) - 20);
  }
  ASSERT_EQ(shown.size(), 46u);
  for (std::size_t frame = 0; frame < shown.size(); ++frame) {
    double elapsed = static_cast<double>(frame + 1) / 60;
    // Frame 18 falls at 0.3 s, exactly where picture 5 begins; the small addition keeps rounding
    // from turning that quotient into 4.
    int expected = std::min(12, static_cast<int>(std::floor(elapsed / 0.06 + 1e-6)));
    EXPECT_EQ(shown[frame], expected) << "after frame " << frame + 1;
  }
  // 13 pictures take 0.78 s: the call runs in the first frame past that (the 47th).
  EXPECT_NEAR(removedAt, 47.0 / 60, 1e-6);
  EXPECT_EQ(shown.back(), 12);
}

TEST_F(AnimationTest, AnAnimateOnANodeThatIsNotASpriteOnlyTakesItsTime) {
  Node* plain = Node::create();
  scene()->addChild(plain);
  plain->runAction(Animate::create(Animation::createWithPictures(numbered("Birth", 0, 2), 0.1f)));
  EXPECT_TRUE(advanceUntil(1, [&] { return plain->getNumberOfRunningActions() == 0; }));
  // Three pictures at 0.1 s take 0.3 s, and the tolerance allows for the action ending on a whole
  // frame.
  EXPECT_NEAR(now(), 0.3, 1.5 / 60);
}

}  // namespace
