/*
 * Draws small scenes through the SDL backend and compares single pixels with the colours that the
 * engine's rules predict. A case fills the running scene, draw() renders it on a fresh output, and
 * at() turns a design point into a pixel of that output, so at() needs a draw() before it. The
 * fixture owns the output and replaces it on each draw. Parameters choose the kind of output, and
 * for clipping also the stencil. The screenshot case works with a SoftwareCanvas directly, to
 * check saving to a file.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestOutputs.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/core/Director.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Label.h"
#include "engine/media/LayerColor.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Pixels are packed as alpha, red, green, blue from the top byte down. Comparing whole values
// checks alpha too, so even untouched background has to be opaque black.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Shift 16 gives red, 8 green and 0 blue. It serves where rounding may differ between renderers
// and an exact match would be too strict.
int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// A picture made in memory: the left half red, the right half green, with a
// blue top row, so that flips and turns show.
Texture* markedTexture() {
  constexpr int w = 8, h = 4;
  std::string rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the pixel data is the top of the picture, although design points count upward
      // from the bottom.
      bool top = y == 0;
      // The bytes go in as red, green, blue, alpha, one byte each, which is not the order of the
      // packed constants above.
      rgba += static_cast<char>(!top && x < w / 2 ? 255 : 0);
      rgba += static_cast<char>(!top && x >= w / 2 ? 255 : 0);
      rgba += static_cast<char>(top ? 255 : 0);
      rgba += static_cast<char>(255);
    }
  return Texture::fromPixels("marked", Size(w, h), rgba);
}

// One opaque white pixel row over a transparent one (alpha 0), for stencils.
Texture* halfTransparentTexture() {
  // The second string is built by count, as a literal would end at its first zero byte.
  std::string rgba = std::string("\xFF\xFF\xFF\xFF", 4) + std::string(4, '\0');
  return Texture::fromPixels("half", Size(1, 2), rgba);
}

// Scales the picture to the wanted size in points: 8 by 4 pixels shown at 80 by 40 gives a scale
// of 10 on both axes. With the default anchor, the given point is the sprite's centre.
Sprite* spriteOf(Texture* texture, Size size, Vec2 at) {
  Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(0, 0), texture->getPixelSize())));
  sprite->setScale(size.width / texture->getPixelSize().width, size.height / texture->getPixelSize().height);
  sprite->setPosition(at);
  return sprite;
}

using testing_support::OutputKind;

// Every drawing case runs on the software canvas and, when a display offers
// one, on a window's accelerated renderer.
class SdlRendererTest : public testing_support::EngineFixture {
 protected:
  virtual OutputKind kind() const = 0;

  void SetUp() override {
    EngineFixture::SetUp();
    std::string whyNot;
    // Tries out an output of this kind only to see whether one can be had; it is dropped at once.
    // Without one the case is skipped, not failed, so a machine with no display still runs the
    // software half.
    if (!testing_support::makeOutput(kind(), 480, 800, whyNot)) GTEST_SKIP() << whyNot;
  }
  // Draws the running scene on an output of the given pixel size.
  testing_support::TestOutput& draw(int width = 480, int height = 800) {
    std::string whyNot;
    // Destroys the old output before the new one is made. Assignment alone would have both alive
    // for a moment.
    output.reset();
    output = testing_support::makeOutput(kind(), width, height, whyNot);
    EXPECT_TRUE(output) << whyNot;
    output->drawRunningScene();
    return *output;
  }
  // The pixel under a design point.
  std::uint32_t at(float x, float y) const {
    // Each axis has its own scale, and rows count from the top while design points count from the
    // bottom. On a 240 by 400 output, (10, 10) becomes column 5, row 395. A y of 0 would give a
    // row just past the last one, so points must lie above 0.
    float sx = static_cast<float>(output->width()) / 480, sy = static_cast<float>(output->height()) / 800;
    return output->pixel(static_cast<int>(x * sx), static_cast<int>((800 - y) * sy));
  }

  std::unique_ptr<testing_support::TestOutput> output;
};

class SdlDrawTest : public SdlRendererTest, public ::testing::WithParamInterface<OutputKind> {
 protected:
  OutputKind kind() const override { return GetParam(); }
};

// Becomes part of the test names, where GoogleTest accepts only letters, digits and underscores.
std::string outputName(OutputKind kind) { return kind == OutputKind::Software ? "Software" : "Window"; }

}  // namespace

namespace testing_support {
// GoogleTest finds this by the namespace of its argument, so it has to stand in testing_support,
// next to the type, and not in the unnamed namespace.
void PrintTo(OutputKind kind, std::ostream* out) { *out << outputName(kind); }
}  // namespace testing_support

namespace {

INSTANTIATE_TEST_SUITE_P(Outputs, SdlDrawTest, ::testing::Values(OutputKind::Software, OutputKind::Window),
                         [](const ::testing::TestParamInfo<OutputKind>& info) { return outputName(info.param); });

TEST_P(SdlDrawTest, TheDesignAreaIsStretchedToTheWholeOutputOnEachAxis) {
  scene()->addChild(LayerColor::create({255, 0, 0, 255}, 240, 400));  // the bottom-left quarter
  // The last size doubles x and halves y: (230, 390) falls on column 460, row 205, just inside the
  // red area, which ends at column 480 and starts at row 200.
  for (auto [width, height] : {std::pair{480, 800}, {240, 400}, {960, 400}}) {
    draw(width, height);
    EXPECT_EQ(at(10, 10), kRed) << width << "x" << height;
    EXPECT_EQ(at(230, 390), kRed) << width << "x" << height;
    EXPECT_EQ(at(250, 10), kBlack) << width << "x" << height;
    EXPECT_EQ(at(10, 410), kBlack) << width << "x" << height;
    EXPECT_EQ(output->pixel(width - 1, 0), kBlack);
  }
}

TEST_P(SdlDrawTest, SpritesKeepPositionAnchorFlipsAndTurns) {
  Texture* texture = markedTexture();
  // 80 by 40 points centred on (100, 100): red left, green right, blue top.
  Sprite* plain = spriteOf(texture, {80, 40}, {100, 100});
  // Both flips swap red with green and move the blue row to the bottom, between y 80 and 90.
  Sprite* flipped = spriteOf(texture, {80, 40}, {300, 100});
  flipped->setFlippedX(true);
  flipped->setFlippedY(true);
  Sprite* cornered = spriteOf(texture, {80, 40}, {100, 300});
  // The given point is now the lower left corner, so the sprite covers 100 to 180 across and 300
  // to 340 up, and x 95 is outside.
  cornered->setAnchorPoint({0, 0});
  Sprite* turned = spriteOf(texture, {80, 40}, {300, 400});
  turned->setRotation(90);  // clockwise: the left half ends up on top, the top on the right
  for (Sprite* s : {plain, flipped, cornered, turned}) scene()->addChild(s);
  draw();

  EXPECT_EQ(at(75, 95), kRed);
  EXPECT_EQ(at(125, 95), kGreen);
  EXPECT_EQ(at(100, 119), kBlue);
  EXPECT_EQ(at(145, 95), kBlack);

  EXPECT_EQ(at(275, 105), kGreen);
  EXPECT_EQ(at(325, 105), kRed);
  EXPECT_EQ(at(300, 81), kBlue);

  EXPECT_EQ(at(110, 310), kRed);
  EXPECT_EQ(at(170, 310), kGreen);
  EXPECT_EQ(at(95, 310), kBlack);

  EXPECT_EQ(at(300, 425), kRed);
  EXPECT_EQ(at(300, 375), kGreen);
  // After the turn the sprite is 40 wide and 80 high, so blue fills x 310 to 320 and x 330 is
  // already outside.
  EXPECT_EQ(at(318, 400), kBlue);
  EXPECT_EQ(at(330, 400), kBlack);
}

TEST_P(SdlDrawTest, ASkewedSpriteIsDrawnAsTriangles) {
  // Turned inside a parent stretched on one axis, the sprite is no longer a rectangle.
  Node* stretched = Node::create();
  stretched->setScale(2, 1);
  stretched->setPosition(100, 100);
  Sprite* turned = spriteOf(markedTexture(), {40, 40}, {0, 0});
  turned->setRotation(45);
  stretched->addChild(turned);
  scene()->addChild(stretched);
  draw();
  // Halving x undoes the parent's stretch and gives (-7, 7). Turning that back by 45 degrees gives
  // about (-10, 0), in the middle of the red half. The other three points are found the same way.
  EXPECT_EQ(at(100 - 14, 100 + 7), kRed);
  EXPECT_EQ(at(100 + 14, 100 - 7), kGreen);
  EXPECT_EQ(at(100 + 21, 100 + 11), kBlue);
  EXPECT_EQ(at(100 - 35, 100 - 15), kBlack);
}

TEST_P(SdlDrawTest, OpacityTintAndAdditiveBlendingMixAsTheirModesSay) {
  Texture* white = Texture::fromPixels("white", Size(1, 1), std::string(4, '\xFF'));
  Sprite* half = spriteOf(white, {40, 40}, {50, 50});
  // White at opacity 128 over black gives about 128 per channel; the check allows 2 for rounding.
  half->setOpacity(128);
  Sprite* tinted = spriteOf(white, {40, 40}, {150, 50});
  // A tint multiplies, so white takes on exactly the tint's colour.
  tinted->setColor({0, 0, 255});
  LayerColor* grey = LayerColor::create({100, 100, 100, 255}, 100, 100);
  grey->setPosition(200, 0);
  Sprite* added = spriteOf(white, {40, 40}, {250, 50});
  added->setColor({100, 50, 0});
  added->setBlendMode(BlendMode::Additive);
  // The order matters: the grey layer has to be drawn before the additive sprite that adds to it.
  for (Node* n : std::initializer_list<Node*>{half, tinted, grey, added}) scene()->addChild(n);
  draw();

  EXPECT_NEAR(channel(at(50, 50), 16), 128, 2);
  EXPECT_EQ(at(150, 50), kBlue);
  EXPECT_EQ(at(250, 50), 0xFFC89664u);  // (100 + 100, 100 + 50, 100 + 0)
  // A point on the grey layer beside the sprite, which covers only x 230 to 270.
  EXPECT_EQ(at(210, 50), 0xFF646464u);
}

TEST_P(SdlDrawTest, PicturesAreDecodedFromTheirFiles) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ludora-sdl-test-picture.png";
  // This surface format has the same byte layout as the constants, so kGreen can be filled in as
  // it is.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, kGreen);
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
  SDL_FreeSurface(surface);
  Texture* texture = Texture::fromFile(file.string(), Size(2, 2));
  scene()->addChild(spriteOf(texture, {100, 100}, {240, 400}));
  draw();
  EXPECT_EQ(at(240, 400), kGreen);
  // The file stays until the drawing is done, since the picture may be read as late as that.
  std::filesystem::remove(file);
}

TEST_P(SdlDrawTest, ATextureDrawnByOneCanvasAfterAnotherIsDecodedForEach) {
  scene()->addChild(spriteOf(markedTexture(), {80, 40}, {100, 100}));
  draw();
  EXPECT_EQ(at(75, 95), kRed);
  // The same Texture object now meets a new renderer. SDL textures belong to the renderer that
  // made them, so one kept from the first draw would be unusable here.
  draw();  // the first canvas and its textures are gone
  EXPECT_EQ(at(75, 95), kRed);
}

struct ClipCase {
  const char* name;
  bool inverted;
  float threshold;
  bool pictureStencil;  // a half-transparent picture, else a filled square
  // Expected colours at (150, 250), (150, 150) and (400, 600). A filled square has no transparent
  // part, so its first two colours are equal.
  std::uint32_t inside, transparentPart, outside;
};

// Prints the case's name, as GoogleTest would otherwise dump the struct as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class SdlClipTest : public SdlRendererTest,
                    public ::testing::WithParamInterface<std::tuple<OutputKind, ClipCase>> {
 protected:
  OutputKind kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(SdlClipTest, ContentShowsOnlyWhereTheStencilAllows) {
  const ClipCase& c = std::get<1>(GetParam());
  // The stencil covers (100..200, 100..300); as the picture only its top half is opaque.
  Node* stencil = c.pictureStencil ? static_cast<Node*>(spriteOf(halfTransparentTexture(), {100, 200}, {150, 200}))
                                   : LayerColor::create({255, 255, 255, 255}, 100, 200);
  // The layer is placed by its lower left corner, while the picture was already placed by its
  // centre; both end up covering the same area.
  if (!c.pictureStencil) stencil->setPosition(100, 100);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setInverted(c.inverted);
  // At threshold 1 the whole shape counts, transparent pixels included; at 0 only pixels with an
  // alpha above 0 count. Inverting swaps what is shown and what is cut.
  clip->setAlphaThreshold(c.threshold);
  clip->addChild(LayerColor::create({255, 0, 0, 255}));
  scene()->addChild(clip);
  draw();
  EXPECT_EQ(at(150, 250), c.inside);
  EXPECT_EQ(at(150, 150), c.transparentPart);
  EXPECT_EQ(at(400, 600), c.outside);
}

// Five stencils on two outputs make ten cases. With the picture at threshold 0, the opaque upper
// half lets red through and the lower half stays black; inverted, the lower half and everything
// outside show red instead.
INSTANTIATE_TEST_SUITE_P(
    Stencils, SdlClipTest,
    ::testing::Combine(::testing::Values(OutputKind::Software, OutputKind::Window),
                       ::testing::Values(ClipCase{"Square", false, 1, false, kRed, kRed, kBlack},
                                         ClipCase{"InvertedSquare", true, 1, false, kBlack, kBlack, kRed},
                                         ClipCase{"PictureWholeShape", false, 1, true, kRed, kRed, kBlack},
                                         ClipCase{"PictureAlphaAbove0", false, 0, true, kRed, kBlack, kBlack},
                                         ClipCase{"PictureInvertedAlphaAbove0", true, 0, true, kBlack, kRed, kRed})),
    [](const auto& info) { return outputName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

TEST_P(SdlDrawTest, NestedClipsShowOnlyWhereBothAllowAndKeepWhatIsUnderneath) {
  // A blue floor instead of the empty background, so a clip that erased pixels outside its stencil
  // would show.
  scene()->addChild(LayerColor::create({0, 0, 255, 255}));
  LayerColor* left = LayerColor::create({255, 255, 255, 255}, 240, 800);
  ClippingNode* outer = ClippingNode::create(left);
  LayerColor* bottom = LayerColor::create({255, 255, 255, 255}, 480, 400);
  ClippingNode* inner = ClippingNode::create(bottom);
  // Half-opaque red over blue gives about 128 red and 127 blue. Content drawn twice would come out
  // redder, and a wiped floor would lose the blue.
  LayerColor* content = LayerColor::create({255, 0, 0, 128});
  inner->addChild(content);
  outer->addChild(inner);
  scene()->addChild(outer);
  draw();
  std::uint32_t mixed = at(100, 100);
  EXPECT_NEAR(channel(mixed, 16), 128, 2);
  EXPECT_NEAR(channel(mixed, 0), 127, 2);
  // Inside the left stencil only, then inside the bottom one only, then in neither; all three must
  // stay blue.
  EXPECT_EQ(at(100, 600), kBlue);
  EXPECT_EQ(at(400, 100), kBlue);
  EXPECT_EQ(at(400, 600), kBlue);
}

TEST_P(SdlDrawTest, LabelsAndBarsDrawWhatTheyShow) {
  Label* label = Label::createWithSystemFont("WWWW", "Arial", 40);
  ASSERT_NE(label, nullptr);
  label->setPosition(240, 600);
  scene()->addChild(label);
  Texture* white = Texture::fromPixels("white", Size(1, 1), std::string(4, '\xFF'));
  ProgressTimer* bar = ProgressTimer::create(spriteOf(white, {1, 1}, {0, 0}));
  bar->setType(ProgressType::Bar);
  // The bar grows from its left edge and only along x. Scaled to 200 by 20 around x 240 it spans
  // 140 to 340, so at 50 percent 140 to 240 is lit, and the samples at 150 and 330 fall on either
  // side.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  bar->setScale(200, 20);
  bar->setPosition(240, 200);
  scene()->addChild(bar);
  draw();

  // Walks one row through the middle of the text and counts the bright pixels. The limit is low
  // because the exact glyph shapes depend on the font in use.
  int lit = 0;
  Size size = label->getContentSize();
  for (float x = 240 - size.width / 2; x < 240 + size.width / 2; x += 1)
    if (channel(at(x, 600), 16) > 128) ++lit;
  EXPECT_GT(lit, 8);
  EXPECT_EQ(at(240 - 90, 200), kWhite);
  EXPECT_EQ(at(240 + 90, 200), kBlack);
}


// Has no output parameter: these checks are about the software canvas alone and need no display.
class SoftwareCanvasTest : public testing_support::EngineFixture {};

TEST_F(SoftwareCanvasTest, AScreenshotIsAPngOfTheDesignSize) {
  scene()->addChild(LayerColor::create({0, 255, 0, 255}));
  std::string error;
  auto canvas = SoftwareCanvas::create(480, 800, error);
  ASSERT_TRUE(canvas) << error;
  canvas->drawRunningScene();
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ludora-sdl-test-shot.png";
  ASSERT_TRUE(canvas->savePng(file.string(), error)) << error;
  // Read back from the file, so the size checked is that of the saved picture and not of the
  // canvas.
  SDL_Surface* read = IMG_Load(file.string().c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, 480);
  EXPECT_EQ(read->h, 800);
  SDL_FreeSurface(read);
  std::filesystem::remove(file);
  // Saving into a missing folder has to return false and put the path into the message, so that
  // the caller can tell which file failed.
  EXPECT_FALSE(canvas->savePng("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
