/*
 * Runs colour layers and their actions in a scene, then checks what reaches the screen through a
 * renderer that records draw calls instead of painting. Each test builds layers under the
 * fixture's scene, lets time pass where an action is involved, and calls drawScene once the values
 * have settled. A draw is expected to record afresh, so the counts below are for the latest frame
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Actions.h"
#include "engine/media/LayerColor.h"
#include "engine/media/Sprite.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using testing_support::DrawCall;

class LayerColorTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("Board.png", 300, 200);
  }
  testing_support::RecordingRenderer renderer;
};

TEST_F(LayerColorTest, ADimLayerFillsTheScreenAndLeavesItsChildrenOpaque) {
  LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 140});
  scene()->addChild(dim);
  Sprite* board = Sprite::create("Board.png");
  board->setPosition(240, 400);
  dim->addChild(board);
  EXPECT_EQ(dim->getOpacity(), 140);
  EXPECT_EQ(dim->getColor(), Color3B::black());
  // No size was passed to create, so the layer takes the full 480 x 800 of the screen.
  EXPECT_EQ(dim->getContentSize(), Size(480, 800));

  director().drawScene(renderer);
  ASSERT_EQ(renderer.calls().size(), 2u);
  const DrawCall& fill = renderer.calls()[0];
  EXPECT_EQ(fill.kind, DrawCall::Kind::Fill);
  EXPECT_EQ(fill.tint, (Color4B{0, 0, 0, 140}));
  EXPECT_EQ(fill.corners[0], Vec2(0, 0));
  EXPECT_EQ(fill.corners[2], Vec2(480, 800));
  // The board keeps alpha 255 under a layer of 140, because a layer's opacity does not cascade to
  // its children unless that is switched on.
  EXPECT_EQ(renderer.calls()[1].tint.a, 255);
}

TEST_F(LayerColorTest, FadesEndExactlyOnTheirTarget) {
  struct Case {
    std::uint8_t from;
    std::uint8_t to;
    float seconds;
  };
  for (const Case& c : {Case{140, 0, 0.3f}, Case{0, 150, 0.5f}, Case{128, 255, 0.2f}, Case{255, 77, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to));
    LayerColor* layer = LayerColor::create(Color4B{20, 30, 40, c.from}, 100, 50);
    scene()->addChild(layer);
    layer->runAction(FadeTo::create(c.seconds, c.to));
    std::vector<int> seen;
    // The stop condition doubles as a probe: it stores the opacity each time it is asked, then
    // ends the wait once the fade is gone.
    advanceUntil(2, [&] {
      seen.push_back(layer->getOpacity());
      return layer->getNumberOfRunningActions() == 0;
    });
    EXPECT_EQ(layer->getOpacity(), c.to);
    // On the way the values move towards the target and never pass it.
    for (int value : seen) {
      EXPECT_GE(value, std::min<int>(c.from, c.to));
      EXPECT_LE(value, std::max<int>(c.from, c.to));
    }
    director().drawScene(renderer);
    auto fills = renderer.fills();
    // A layer faded to 0 must issue no fill at all, not a fill with alpha 0.
    if (c.to == 0) {
      EXPECT_TRUE(fills.empty());
    } else {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0]->tint, (Color4B{20, 30, 40, c.to}));
      EXPECT_EQ(fills[0]->corners[2], Vec2(100, 50));
    }
    // Without this the layer would still draw in the next case, and the count of one fill would
    // fail.
    layer->removeFromParent();
  }
}

TEST_F(LayerColorTest, ATintChangesTheFillColour) {
  LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 255});
  scene()->addChild(layer);
  layer->runAction(TintTo::create(0.2f, 255, 100, 0));
  advance(0.5);
  director().drawScene(renderer);
  ASSERT_EQ(renderer.fills().size(), 1u);
  EXPECT_EQ(renderer.fills()[0]->tint, (Color4B{255, 100, 0, 255}));
}

}  // namespace
