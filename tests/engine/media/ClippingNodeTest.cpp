/*
 * Checks how ClippingNode limits its children to the inside or outside of a stencil, by drawing
 * the scene into a recording renderer and asking the recorded call whether it shows at chosen
 * points. The fixture builds an inverted clip around a dark layer, and a test changes inversion,
 * position, nesting or the stencil itself before it draws. The stencil's own sprites must not
 * appear as calls, since they only form the mask.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/NullRenderer.h"
#include "engine/core/Actions.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LayerColor.h"
#include "engine/media/Sprite.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using testing_support::DrawCall;

// A spotlight: a dark layer everywhere except over two 40 x 40 cubes.
class ClippingNodeTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    writePicture("qx_cube1.png", 40, 40);
    stencil = Node::create();
    // Each cube is centred on its point, so the first covers 80 to 120 both ways and the second
    // 280 to 320 by 480 to 520.
    for (Vec2 at : {Vec2(100, 100), Vec2(300, 500)}) {
      Sprite* cube = Sprite::create("qx_cube1.png");
      cube->setPosition(at);
      stencil->addChild(cube);
    }
    spotlight = ClippingNode::create(stencil);
    spotlight->setInverted(true);
    spotlight->setAlphaThreshold(0);
    spotlight->addChild(LayerColor::create(Color4B{0, 0, 0, 150}), 1);
    scene()->addChild(spotlight, 3);
  }
  const DrawCall& darkLayer() {
    director().drawScene(renderer);
    EXPECT_TRUE(renderer.errors().empty());
    // The reference points into the renderer, whose calls are replaced by the next draw, so it has
    // to be read before then.
    return renderer.only();  // the cubes only shape the mask
  }
  testing_support::RecordingRenderer renderer;
  Node* stencil = nullptr;
  ClippingNode* spotlight = nullptr;
};

TEST_F(ClippingNodeTest, InvertedContentShowsOnlyOutsideTheStencil) {
  const DrawCall& dark = darkLayer();
  EXPECT_EQ(dark.kind, DrawCall::Kind::Fill);
  ASSERT_NE(dark.clip, nullptr);
  EXPECT_TRUE(dark.clip->settings.inverted);
  EXPECT_EQ(dark.clip->settings.alphaThreshold, 0);
  EXPECT_EQ(dark.clip->stencil.size(), 2u);
  EXPECT_FALSE(dark.showsAt({100, 100}));
  // This point is 2 inside the second cube's corner at (320, 520), while (100, 125) below is 5
  // above the first cube's edge at 120.
  EXPECT_FALSE(dark.showsAt({318, 518}));
  EXPECT_TRUE(dark.showsAt({100, 125}));
  EXPECT_TRUE(dark.showsAt({240, 400}));
}

TEST_F(ClippingNodeTest, PlainContentShowsOnlyInsideTheStencilAndFollowsIt) {
  spotlight->setInverted(false);
  stencil->setPosition(10, 0);  // the stencil lives in the clipping node's space
  spotlight->setPosition(0, 20);
  const DrawCall& dark = darkLayer();
  // The two moves add up: the first cube goes from (100, 100) to (110, 120) and now covers 90 to
  // 130 by 100 to 140. The next point, at y 95, was inside before and is now just below it.
  EXPECT_TRUE(dark.showsAt({110, 120}));
  EXPECT_FALSE(dark.showsAt({100, 95}));  // where the cube was before the moves
  EXPECT_FALSE(dark.showsAt({240, 400}));
}

TEST_F(ClippingNodeTest, ARendererThatCannotClipDrawsTheContentAlone) {
  struct Unclipped : testing_support::RecordingRenderer {
    // Calling the base version stands for a renderer without clipping support. The node must then
    // draw its content unmasked and leave the stencil out, which gives one call without a clip.
    bool beginClip(const ClipSettings& settings) override { return Renderer::beginClip(settings); }
  } unclipped;
  director().drawScene(unclipped);
  EXPECT_TRUE(unclipped.errors().empty());
  ASSERT_EQ(unclipped.calls().size(), 1u);
  EXPECT_EQ(unclipped.calls()[0].clip, nullptr);
  EXPECT_TRUE(unclipped.calls()[0].showsAt({100, 100}));

  NullRenderer nothing;
  director().drawScene(nothing);
}

TEST_F(ClippingNodeTest, ClipsInsideClipsLimitTheirContentByBoth) {
  // The dark layer has to go, because darkLayer() expects a single call and that must now be the
  // red one.
  spotlight->removeAllChildren();
  spotlight->setInverted(false);
  LayerColor* wide = LayerColor::create(Color4B{0, 0, 0, 255}, 60, 60);  // over (80..140, 80..140)
  wide->setPosition(80, 80);
  ClippingNode* inner = ClippingNode::create(wide);
  inner->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
  spotlight->addChild(inner);
  const DrawCall& red = darkLayer();
  EXPECT_EQ(red.tint, (Color4B{255, 0, 0, 255}));
  EXPECT_TRUE(red.showsAt({110, 110}));   // in both masks
  EXPECT_FALSE(red.showsAt({130, 100}));  // outside the cube
  EXPECT_FALSE(red.showsAt({300, 500}));  // outside the wide layer
}

TEST_F(ClippingNodeTest, TheStencilRunsWithTheNodeAndStopsWithIt) {
  // The first child is the cube at (100, 100). The stencil is not among the spotlight's children,
  // so its actions run only if the node passes starting and stopping on to it.
  Node* mover = stencil->getChildren().front();
  mover->runAction(MoveBy::create(1, Vec2(50, 0)));
  advance(0.5);
  EXPECT_GT(mover->getPositionX(), 100);
  spotlight->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
  frames(2);
}

TEST_F(ClippingNodeTest, WithoutAStencilTheContentIsNotClipped) {
  spotlight->setStencil(nullptr);
  const DrawCall& dark = darkLayer();
  EXPECT_EQ(dark.clip, nullptr);
  // The node is still inverted here, so this point, once in the hole over the first cube, shows
  // only because the clip itself is gone.
  EXPECT_TRUE(dark.showsAt({100, 100}));
}

}  // namespace
