/*
 * Measures, places and draws text along two paths. With a bitmap font, the text is decoded from
 * UTF-8, walked line by line and stored as placed glyphs, which draw sends out as one quad each.
 * With the system font, the whole text is rendered to one texture and drawn as a single quad. A
 * set font_ selects the first path, otherwise system_ holds what the second one needs. Layout
 * happens when the text or font is set, so drawing only reads the stored result.
 */
#include "engine/media/Label.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>

#include "engine/media/SystemFont.h"

namespace engine {
namespace {

// The code point that starts at `at` in UTF-8 text, moving `at` past it; a
// byte that starts no valid sequence stands for itself.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at) {
  auto byte = static_cast<unsigned char>(text[at]);
  // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 & 1F is 3, and (3 << 6) |
  // 29 gives E9, the code point of é.
  int extra = byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the text is not read past it; its lead byte stands alone.
  if (byte >= 0xF8 || at + extra >= text.size()) extra = 0;
  std::uint32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    auto next = static_cast<unsigned char>(text[at + i]);
    // Only the lead byte is consumed here, so the byte that broke the sequence is decoded afresh
    // by the next call.
    if ((next & 0xC0) != 0x80) {
      ++at;
      return byte;
    }
    point = (point << 6) | (next & 0x3F);
  }
  at += 1 + extra;
  return point;
}

// Calls visit(line, index) for each line of the text.
template <class Visit>
void forEachLine(std::string_view text, Visit&& visit) {
  // Empty text still counts as one line, and "a\n" as two, the second empty.
  for (std::size_t index = 0;; ++index) {
    std::size_t end = text.find('\n');
    visit(text.substr(0, end), index);
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// Calls place(glyph, pen) for each glyph of a line the font has, with the pen
// where the glyph starts, the line starting at `pen`; answers where it ends.
template <class Place>
float walkLine(const BMFont& font, std::string_view line, float pen, Place&& place) {
  // Zero means no glyph yet, so a line's first glyph gets no kerning. Characters the font lacks
  // leave this unchanged, and the glyphs on either side of them are kerned as neighbours.
  std::uint32_t previous = 0;
  for (std::size_t at = 0; at < line.size();) {
    std::uint32_t character = nextCodePoint(line, at);
    const BMFontGlyph* glyph = font.glyph(character);
    if (!glyph) continue;
    if (previous) pen += font.kerning(previous, character);
    place(*glyph, pen);
    pen += glyph->xAdvance;
    previous = character;
  }
  return pen;
}

// Creates a label and runs the given init on it. A failed init releases the object at once; a good
// one is handed to autorelease, so the caller must retain it to keep it.
template <class Init>
Label* build(Init&& init) {
  auto* label = new (std::nothrow) Label();
  if (!label) return nullptr;
  if (!init(*label)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

}  // namespace

Label* Label::create() {
  return build([](Label& label) { return label.init(); });
}

Label* Label::createWithBMFont(std::string_view fntFile, std::string_view text) {
  return build([&](Label& label) { return label.initWithBMFont(fntFile, text); });
}

Label* Label::createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize) {
  return build([&](Label& label) { return label.initWithSystemFont(text, fontName, fontSize); });
}

bool Label::init() { return initWithSystemFont("", "", kDefaultSystemFontSize); }

bool Label::initWithBMFont(std::string_view fntFile, std::string_view text) {
  // Loaded before anything is changed: when the font is missing, the label stays as it was.
  BMFont* font = BMFont::load(fntFile);
  if (!font) return false;
  setAnchorPoint({0.5f, 0.5f});
  font_ = font;
  // Only one kind of font is kept at a time; initWithSystemFont clears font_ in turn.
  system_.reset();
  text_ = std::string(text);
  layOutBitmapText();
  return true;
}

bool Label::initWithSystemFont(std::string_view text, std::string_view fontName, float fontSize) {
  setAnchorPoint({0.5f, 0.5f});
  font_ = nullptr;
  if (!system_) system_ = std::make_unique<SystemFontText>();
  system_->fontName = std::string(fontName);
  system_->fontSize = fontSize;
  text_ = std::string(text);
  std::optional<RenderedText> rendered = renderSystemText(text_, system_->fontName, fontSize);
  if (!rendered) return false;
  system_->rendered = rendered->texture;
  setContentSize(rendered->size);
  return true;
}

void Label::setString(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  if (font_)
    layOutBitmapText();
  else
    renderSystemFontText();
}

const std::string& Label::getFontName() const {
  static const std::string none;
  if (font_) return font_->getFileName();
  return system_ ? system_->fontName : none;
}

void Label::renderSystemFontText() {
  std::optional<RenderedText> rendered = renderSystemText(text_, system_->fontName, system_->fontSize);
  // When rendering fails the label keeps its text but has no texture and no size, and draw skips
  // it.
  system_->rendered = rendered ? rendered->texture : nullptr;
  setContentSize(rendered ? rendered->size : Size());
}

// The count has to be the byte length of text_, since placedGlyphs chooses between the two arrays
// by that same length. A resize may move the long array, so pointers from an earlier call must not
// be kept.
Label::PlacedGlyph* Label::glyphRoom(std::size_t count) {
  if (count <= kGlyphsInLabel) return shortText_;
  longText_.resize(count);
  return longText_.data();
}

// Two passes over the text: the first finds the widest line and the number of lines, the second
// places glyphs, as it needs the total size for both height and centring.
void Label::layOutBitmapText() {
  // A text never places more glyphs than it has bytes.
  PlacedGlyph* placed = glyphRoom(text_.size());
  glyphCount_ = 0;
  const BMFont& font = *font_;
  float widest = 0;
  std::size_t lines = 0;
  forEachLine(text_, [&](std::string_view line, std::size_t) {
    widest = std::max(widest, walkLine(font, line, 0, [](const BMFontGlyph&, float) {}));
    ++lines;
  });
  const float lineHeight = font.getLineHeight();
  const Size size(widest, lineHeight * static_cast<float>(lines));
  forEachLine(text_, [&](std::string_view line, std::size_t index) {
    // The label's y runs upwards and the font's offsets downwards. With two lines of height 20 the
    // second line's top is 20; a glyph 12 high with yOffset 3 gets its origin at 20 - 3 - 12 = 5.
    const float lineTop = size.height - lineHeight * static_cast<float>(index);
    // Marks where this line's glyphs begin, so the shift below leaves earlier lines alone. Glyphs
    // without area, such as a space may be, move the pen but take no slot.
    const std::size_t first = glyphCount_;
    const float width = walkLine(font, line, 0, [&](const BMFontGlyph& glyph, float pen) {
      if (glyph.rect.size.width > 0 && glyph.rect.size.height > 0)
        placed[glyphCount_++] = {&glyph, {pen + glyph.xOffset, lineTop - glyph.yOffset - glyph.rect.size.height}};
    });
    // Each line is centred under the widest.
    const float indent = (size.width - width) / 2;
    for (std::size_t i = first; i < glyphCount_; ++i) placed[i].origin.x += indent;
  });
  setContentSize(size);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  TextureQuad quad;
  quad.toWorld = state.transform;
  quad.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  quad.blend = blend_;
  if (!font_) {
    if (!system_ || !system_->rendered) return;
    const Texture& rendered = *system_->rendered;
    quad.texture = &rendered;
    // The source is in texture pixels and the target in content units, so the two may differ in
    // scale.
    quad.source = Rect(Vec2(), rendered.getPixelSize());
    quad.size = getContentSize();
    renderer.drawTexture(quad);
    return;
  }
  for (const PlacedGlyph& placed : std::span(placedGlyphs(), glyphCount_)) {
    quad.texture = font_->page(placed.glyph->page);
    quad.source = placed.glyph->rect;
    quad.origin = placed.origin;
    quad.size = placed.glyph->rect.size;
    renderer.drawTexture(quad);
  }
}

}  // namespace engine
