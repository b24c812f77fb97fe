#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/media/BMFont.h"

namespace engine {

// A line or lines of text, in a bitmap font or in the system font. The content
// size is the text's: bitmap fonts measure the glyph advances (widest line) and
// the line height times the lines; the system font measures its rendering. The
// anchor is the middle. Colour and opacity (the node's own, with what cascades
// from above) tint every glyph. Lines are centred on each other.
class Label : public Node {
 public:
  static constexpr float kDefaultSystemFontSize = 12;

  // Empty text in the system font.
  static Label* create();
  // Null when the font file or one of its pages does not exist.
  static Label* createWithBMFont(std::string_view fntFile, std::string_view text);
  // Null when the system font cannot be opened.
  static Label* createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize);

  bool init() override;
  bool initWithBMFont(std::string_view fntFile, std::string_view text);
  bool initWithSystemFont(std::string_view text, std::string_view fontName, float fontSize);

  // Text as UTF-8; "\n" starts a new line. Characters the bitmap font lacks are left out.
  void setString(std::string_view text);
  const std::string& getString() const { return text_; }

  bool isBitmapFont() const { return font_ != nullptr; }
  // The .fnt file, or the system font's name.
  const std::string& getFontName() const;
  float getSystemFontSize() const { return system_ ? system_->fontSize : kDefaultSystemFontSize; }

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  // A glyph of the font (which the label holds) and where it is drawn in the label's space.
  struct PlacedGlyph {
    const BMFontGlyph* glyph;
    Vec2 origin;
  };
  void layOutBitmapText();
  void renderSystemFontText();
  // Room for count glyphs: in the label itself for a short text, else in an
  // array of the label's that keeps its size for the next longer text.
  PlacedGlyph* glyphRoom(std::size_t count);
  // Where the glyphs of the current text were placed.
  const PlacedGlyph* placedGlyphs() const { return text_.size() <= kGlyphsInLabel ? shortText_ : longText_.data(); }

  // Most bitmap texts are a few characters (a level's number, a count): a
  // screen of thousands of labels then makes no glyph arrays at all.
  static constexpr std::size_t kGlyphsInLabel = 4;

  // What a label in the system font keeps besides its text; one in a bitmap
  // font, the common case on a crowded screen, has none of it.
  struct SystemFontText {
    std::string fontName;
    float fontSize = kDefaultSystemFontSize;
    RefPtr<Texture> rendered;  // the whole text as one texture
  };

  std::string text_;
  RefPtr<BMFont> font_;
  std::unique_ptr<SystemFontText> system_;
  PlacedGlyph shortText_[kGlyphsInLabel];
  std::vector<PlacedGlyph> longText_;
  std::size_t glyphCount_ = 0;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
