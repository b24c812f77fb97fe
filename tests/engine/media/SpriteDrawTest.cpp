/*
 * Checks what a sprite sends to the renderer: which part of the sheet, where on the screen, with
 * what tint, flip and blend, and in what order. Sprites take their pictures by frame name from the
 * sheet that SetUp loads, so that load must succeed before a test creates one. Each test arranges
 * a small node tree, draws it and inspects the recorded calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using testing_support::DrawCall;

class SpriteDrawTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
  }
  const DrawCall& onlyCall() {
    director().drawScene(renderer);
    return renderer.only();
  }
  testing_support::RecordingRenderer renderer;
};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(SpriteDrawTest, ASpriteDrawsItsFrameOverItsTransformedRectangle) {
  Node* holder = Node::create();
  holder->setPosition(100, 200);
  scene()->addChild(holder);
  Sprite* fruit = Sprite::create("Fruit2.png");  // 32 x 16 at (32, 0) of the sheet
  fruit->setPosition(10, 20);
  fruit->setScale(2);
  holder->addChild(fruit);

  // This reference belongs to the first draw, so all checks on it come before the rotated sprite
  // is drawn.
  const DrawCall& call = onlyCall();
  EXPECT_EQ(call.kind, DrawCall::Kind::Texture);
  EXPECT_TRUE(call.texture.ends_with("sheet.png"));
  EXPECT_EQ(call.source, Rect(32, 0, 32, 16));
  // Anchored at the middle: 64 x 32 around (110, 220).
  expectNear(call.corners[0], {78, 204});
  expectNear(call.corners[2], {142, 236});
  EXPECT_EQ(call.tint, (Color4B{255, 255, 255, 255}));
  EXPECT_EQ(call.blend, BlendMode::Normal);

  fruit->setRotation(90);  // clockwise: the bottom-left corner goes to the top left
  director().drawScene(renderer);
  // Seen from the centre (110, 220) the corner lies at (-32, -16). A clockwise quarter turn maps
  // (x, y) to (y, -x), giving (-16, 32) and so (94, 252).
  expectNear(renderer.calls().front().corners[0], {94, 252});
}

TEST_F(SpriteDrawTest, TintOpacityFlipAndBlendReachTheDrawCall) {
  Node* parent = Node::create();
  // A child takes on its parent's opacity and colour only when the parent has these switches on.
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  parent->setOpacity(128);
  parent->setColor({255, 128, 0});
  scene()->addChild(parent);
  Sprite* fruit = Sprite::create("Fruit1.png");
  fruit->setColor({200, 100, 50});
  fruit->setOpacity(254);  // the marker value of a special piece
  fruit->setFlippedX(true);
  fruit->setBlendMode(BlendMode::Additive);
  parent->addChild(fruit);

  // Green is 100 * 128 / 255 = 50.2, kept as 50, and alpha is 254 * 128 / 255 = 127.5, kept as
  // 127. Rounding to nearest or up would break code that counts on these values.
  const DrawCall& call = onlyCall();
  // Colour and opacity multiply down the tree, truncated.
  EXPECT_EQ(call.tint, (Color4B{200, 50, 0, 127}));
  EXPECT_TRUE(call.flipX);
  EXPECT_FALSE(call.flipY);
  EXPECT_EQ(call.blend, BlendMode::Additive);
  // The product goes into the draw call only. The sprite's own opacity stays as it was set, so
  // code can read it back as a marker.
  EXPECT_EQ(fruit->getOpacity(), 254);
}

TEST_F(SpriteDrawTest, HiddenOrTransparentSpritesDrawNothing) {
  Sprite* hidden = Sprite::create("Fruit1.png");
  hidden->setVisible(false);
  scene()->addChild(hidden);
  Sprite* clear = Sprite::create("Fruit1.png");
  clear->setOpacity(0);
  scene()->addChild(clear);
  // This sprite is itself visible and opaque; only its hidden parent keeps it from being drawn.
  Sprite* underHiddenParent = Sprite::create("Fruit1.png");
  hidden->addChild(underHiddenParent);
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(SpriteDrawTest, NegativeZOrderChildrenDrawUnderTheirParent) {
  Sprite* parent = Sprite::create("Fruit1.png");
  scene()->addChild(parent);
  // The upper child is added first, so drawing in the order of adding would give the wrong result.
  parent->addChild(Sprite::create("Fruit2.png"), 1);
  parent->addChild(Sprite::create("Fruit2.png"), -1);
  director().drawScene(renderer);
  ASSERT_EQ(renderer.calls().size(), 3u);
  // Both children show the same frame, so it is the parent's 32 x 32 source in the middle that
  // proves one child went under it and one over it.
  EXPECT_EQ(renderer.calls()[0].source, Rect(32, 0, 32, 16));
  EXPECT_EQ(renderer.calls()[1].source, Rect(0, 0, 32, 32));
  EXPECT_EQ(renderer.calls()[2].source, Rect(32, 0, 32, 16));
}

}  // namespace
