/*
 * Checks both kinds of label, bitmap fonts read from .fnt files and text rendered with a system
 * font, for creation, size and drawing. Bitmap results are exact, worked out from the metrics
 * listed above the fixture; system font results are given as ranges because the glyphs depend on
 * the machine. Drawing is read from the recording renderer, whose list of calls starts afresh with
 * each drawn scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/media/Label.h"
#include "engine/media/SystemFont.h"
#include "support/LogCapture.h"
#include "support/MediaFixture.h"
#include "support/RecordingRenderer.h"

namespace {

using namespace engine;
using testing_support::DrawCall;

// digits.fnt: line height 20; advances ' ' 5, '+' 9, '/' 6, '0' 10, '1' 8, '2' 10;
// kerning '1' then '2' -1.
class LabelTest : public testing_support::MediaFixture {
 protected:
  testing_support::RecordingRenderer renderer;
};

TEST_F(LabelTest, AMissingOrBrokenFontFailsCreation) {
  testing_support::LogCapture log;
  EXPECT_EQ(Label::createWithBMFont("Game_Font_Score.fnt", "0"), nullptr);
  // Each file lacks one thing: here the page picture, next the common line with its line height,
  // and last a valid page, since the glyph asks for page 3 when only page 0 is declared. The
  // intact font at the end shows that creation itself works.
  writeAsset("NoPage.fnt", "common lineHeight=20 base=16\npage id=0 file=\"nothere.png\"\n");
  EXPECT_EQ(Label::createWithBMFont("NoPage.fnt", "0"), nullptr);
  writeAsset("NoCommon.fnt", "page id=0 file=\"digits.png\"\nchar id=48 x=0 y=0 width=8 height=12 xadvance=10\n");
  EXPECT_EQ(Label::createWithBMFont("NoCommon.fnt", "0"), nullptr);
  writeAsset("BadGlyphPage.fnt", "common lineHeight=20\npage id=0 file=\"digits.png\"\nchar id=48 page=3\n");
  EXPECT_EQ(Label::createWithBMFont("BadGlyphPage.fnt", "0"), nullptr);
  EXPECT_NE(Label::createWithBMFont("digits.fnt", "0"), nullptr);
}

TEST_F(LabelTest, AFontInAFolderFindsItsPageBesideIt) {
  writeAsset("RelifeVideo/Move_Add.fnt", "common lineHeight=30\npage id=0 file=\"Move_Add.png\"\n"
                                         "char id=43 x=1 y=2 width=10 height=10 xadvance=12\n");
  // The first attempt fails because the page has not been written yet. The same call succeeds once
  // it has, so a failed load must not be remembered.
  EXPECT_EQ(Label::createWithBMFont("RelifeVideo/Move_Add.fnt", "+"), nullptr);
  writePicture("RelifeVideo/Move_Add.png", 16, 16);
  Label* label = Label::createWithBMFont("RelifeVideo/Move_Add.fnt", "+");
  ASSERT_NE(label, nullptr);
  // The size is the advance of 12 by the line height of 30, not the 10 x 10 of the glyph.
  EXPECT_EQ(label->getContentSize(), Size(12, 30));
  scene()->addChild(label);
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.only().texture.ends_with("RelifeVideo/Move_Add.png"));
}

TEST_F(LabelTest, TheTextSetsTheSizeFromAdvancesAndLineHeight) {
  Label* label = Label::createWithBMFont("digits.fnt", "+2");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "+2");
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getContentSize(), Size(19, 20));

  struct Case {
    const char* text;
    Size size;
  };
  // "12" is 8 + 10 - 1 = 17, while "21" has no kerning pair and keeps 18. "1x2" is also 17, so the
  // kerning applies across the character that was left out. In "10\n2" the first line, 8 + 10,
  // sets the width.
  const Case cases[] = {
      {"12", {17, 20}},        // kerning between 1 and 2
      {"21", {18, 20}},        // no kerning that way round
      {"/10", {24, 20}},
      {"1 0", {23, 20}},       // a space advances without a glyph
      {"1x2", {17, 20}},       // a character the font lacks is left out
      {"", {0, 20}},
      {"10\n2", {18, 40}},     // the widest line, two line heights
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->setString(c.text);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getContentSize(), c.size);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%d", 2012);
  label->setString(text);
  // The 1 followed by the 2 at the end loses one point to kerning, which makes 37.
  EXPECT_EQ(label->getContentSize(), Size(10 + 10 + 8 + 10 - 1, 20));
}

TEST_F(LabelTest, GlyphsAreDrawnFromTheirPageAtTheirPlace) {
  Label* label = Label::createWithBMFont("digits.fnt", "+1");
  label->setPosition(100, 100);  // 17 x 20 around it: bottom left at (91.5, 90)
  scene()->addChild(label);
  director().drawScene(renderer);
  auto glyphs = renderer.withTexture("digits.png");
  ASSERT_EQ(glyphs.size(), 2u);
  // '+': 8 x 8 at (22, 0) of the page, 1 right of the pen, 6 below the line top.
  EXPECT_EQ(glyphs[0]->source, Rect(22, 0, 8, 8));
  // Corner 0 is the bottom left and corner 2 the top right. The line's top is at y 110, so the
  // glyph reaches from 96 to 104; its left edge is 91.5 + 1.
  EXPECT_EQ(glyphs[0]->corners[0], Vec2(92.5f, 96));
  EXPECT_EQ(glyphs[0]->corners[2], Vec2(100.5f, 104));
  // '1': pen at 9, 2 right of it, 4 below the top, 6 x 12.
  EXPECT_EQ(glyphs[1]->source, Rect(8, 0, 6, 12));
  // The pen has moved on by the advance of '+': 91.5 + 9 + 2 = 102.5. The bottom is 110 - 4 - 12 =
  // 94.
  EXPECT_EQ(glyphs[1]->corners[0], Vec2(102.5f, 94));

  // Lines are centred on the widest.
  label->setString("1\n20");
  director().drawScene(renderer);
  glyphs = renderer.withTexture("digits.png");
  ASSERT_EQ(glyphs.size(), 3u);
  float left = 100 - 10;  // 20 wide
  // The "1" is 8 wide in a block of 20, so it is shifted by 6, and the glyph's own offset adds 2.
  // With two lines the block is 40 high, which puts its top at 120.
  EXPECT_EQ(glyphs[0]->corners[0].x, left + 6 + 2);
  EXPECT_EQ(glyphs[0]->corners[2].y, 100 + 20 - 4);
  EXPECT_EQ(glyphs[1]->corners[0].x, left + 1);
}

// Short texts keep their glyphs in the label and longer ones in an array: a
// label going back and forth between them draws its current text, whole.
TEST_F(LabelTest, ALabelDrawsExactlyItsTextBetweenShortAndLongTexts) {
  Label* label = Label::createWithBMFont("digits.fnt", "+1");
  ASSERT_NE(label, nullptr);
  scene()->addChild(label);
  // A glyph's x on the page serves as its identity, so the text "+1" reads as "22,8," and a stale,
  // missing or extra glyph changes the string.
  const auto drawnSources = [&] {
    director().drawScene(renderer);
    std::string sources;
    for (const DrawCall* glyph : renderer.withTexture("digits.png"))
      sources += std::to_string(static_cast<int>(glyph->source.origin.x)) + ",";
    return sources;
  };
  // Where each character's glyph lies on the page.
  const auto expected = [&](std::string_view text) {
    // Each character is drawn alone through the same label, which overwrites its text. The
    // expected string must therefore be complete before the text under test is set.
    std::string sources;
    for (char character : text) {
      // A space has an advance but no glyph, so drawing it would add nothing to the string.
      if (character == ' ') continue;
      label->setString(std::string(1, character));
      sources += drawnSources();
    }
    return sources;
  };
  // The lengths jump between short and long on purpose, so glyphs left over from the previous text
  // would show up in the next one.
  for (const char* text : {"+1", "2012+10", "0", "1", "", "10 2 1/0+", "2201", "22012"}) {
    SCOPED_TRACE(text);
    const std::string want = expected(text);
    label->setString(text);
    EXPECT_EQ(drawnSources(), want);
  }
}

TEST_F(LabelTest, ColourOpacityAndScaleReachEveryGlyph) {
  Node* parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(200);
  scene()->addChild(parent);
  Label* label = Label::createWithBMFont("digits.fnt", "102");
  label->setColor({126, 126, 126});
  label->setOpacity(128);
  label->setScale(2);
  parent->addChild(label);
  director().drawScene(renderer);
  ASSERT_EQ(renderer.calls().size(), 3u);
  // The parent's opacity multiplies the label's: 200 x 128 / 255 is 100.4, which becomes 100.
  for (const DrawCall& call : renderer.calls()) EXPECT_EQ(call.tint, (Color4B{126, 126, 126, 100}));
  // Content size stays; the drawn glyphs double.
  EXPECT_EQ(label->getContentSize(), Size(28, 20));
  // Scaling by 2 doubles both sides of the 6 x 12 glyph for '1', so its area grows fourfold.
  EXPECT_EQ(renderer.calls()[0].area(), 4 * 6 * 12);

  label->setScale(0);  // the game's way of hiding a label until it has a value
  director().drawScene(renderer);
  for (const DrawCall& call : renderer.calls()) EXPECT_EQ(call.area(), 0);
}

TEST_F(LabelTest, ASystemFontLabelHasTheSizeOfItsRenderedText) {
  Label* label = Label::createWithSystemFont("12345", "Helvetica", 18);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isBitmapFont());
  Size five = label->getContentSize();
  // Five characters at size 18 must average between 6 and 18 points each. The range is wide
  // because the font actually used can differ between machines.
  EXPECT_GT(five.width, 5 * 6);
  EXPECT_LT(five.width, 5 * 18);
  EXPECT_GE(five.height, 18);
  EXPECT_LT(five.height, 30);

  label->setString("1234567890");
  // Twice the characters should come close to twice the width; 1.8 leaves room for uneven digits.
  // The height must not change, as it depends on the number of lines and not on the text's length.
  EXPECT_GT(label->getContentSize().width, five.width * 1.8f);
  EXPECT_EQ(label->getContentSize().height, five.height);
  label->setString("1\n2");
  EXPECT_GT(label->getContentSize().height, five.height * 1.8f);
  label->setString("");
  EXPECT_EQ(label->getContentSize().width, 0);

  Label* bigger = Label::createWithSystemFont("12345", "Helvetica", 36);
  EXPECT_GT(bigger->getContentSize().width, five.width * 1.8f);
}

TEST_F(LabelTest, ASystemFontLabelDrawsItsTextTinted) {
  Label* label = Label::create();
  ASSERT_NE(label, nullptr);
  label->setString("204");
  label->setColor({126, 126, 126});
  label->setPosition(240, 400);
  scene()->addChild(label);
  director().drawScene(renderer);
  ASSERT_EQ(renderer.calls().size(), 1u);
  const DrawCall& call = renderer.calls()[0];
  EXPECT_TRUE(call.texture.starts_with("text:"));
  EXPECT_EQ(call.tint, (Color4B{126, 126, 126, 255}));
  Size size = label->getContentSize();
  // The whole rendered texture is drawn, unscaled and centred on the label's position, so the
  // bottom left corner lies half the size away from (240, 400).
  EXPECT_EQ(call.source, Rect(0, 0, size.width, size.height));
  EXPECT_EQ(call.corners[0], Vec2(240 - size.width / 2, 400 - size.height / 2));

  label->setString("");
  director().drawScene(renderer);
  EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(LabelTest, SystemTextIsWhiteOnTransparentPixels) {
  std::optional<RenderedText> text = renderSystemText("Ab", "Helvetica", 18);
  ASSERT_TRUE(text);
  ASSERT_TRUE(text->texture);
  const std::string& pixels = text->texture->getPixels();
  // Pixels take four bytes each with alpha last, which is why the loop below steps by 4 and reads
  // offset 3.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(text->size.width * text->size.height * 4));
  int inked = 0, clear = 0;
  for (std::size_t at = 0; at < pixels.size(); at += 4) {
    auto alpha = static_cast<unsigned char>(pixels[at + 3]);
    (alpha > 0 ? inked : clear) += 1;
    if (alpha > 0) {
      // Ink has to be pure white because the label's colour is applied as a tint when drawing;
      // multiplied with 255, a tint of 126 comes out as 126. Fully clear pixels are not checked
      // for colour.
      EXPECT_EQ(pixels.substr(at, 3), "\xff\xff\xff") << "at pixel " << at / 4;
    }
  }
  EXPECT_GT(inked, 20);
  // Letters cover the smaller part of their box, so a result that is mostly inked would mean a
  // filled background.
  EXPECT_GT(clear, inked);
}

}  // namespace
