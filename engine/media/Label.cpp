#include "engine/media/Label.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "engine/media/SystemFont.h"

namespace engine {
namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> points;
  points.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    int extra = byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (byte >= 0xF8 || at + extra >= text.size()) extra = 0;
    std::uint32_t point = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int i = 1; i <= extra && valid; ++i) {
      auto next = static_cast<unsigned char>(text[at + i]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (!valid) {
      point = byte;
      extra = 0;
    }
    points.push_back(point);
    at += 1 + extra;
  }
  return points;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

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
  BMFont* font = BMFont::load(fntFile);
  if (!font) return false;
  setAnchorPoint({0.5f, 0.5f});
  font_ = font;
  fontName_ = std::string(fntFile);
  text_ = std::string(text);
  layOutBitmapText();
  return true;
}

bool Label::initWithSystemFont(std::string_view text, std::string_view fontName, float fontSize) {
  setAnchorPoint({0.5f, 0.5f});
  font_ = nullptr;
  fontName_ = std::string(fontName);
  fontSize_ = fontSize;
  text_ = std::string(text);
  std::optional<RenderedText> rendered = renderSystemText(text_, fontName_, fontSize_);
  if (!rendered) return false;
  rendered_ = rendered->texture;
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

void Label::renderSystemFontText() {
  std::optional<RenderedText> rendered = renderSystemText(text_, fontName_, fontSize_);
  rendered_ = rendered ? rendered->texture : nullptr;
  setContentSize(rendered ? rendered->size : Size());
}

void Label::layOutBitmapText() {
  glyphs_.clear();
  std::vector<std::string_view> lines = splitLines(text_);
  std::vector<std::vector<std::uint32_t>> characters;
  std::vector<float> widths;
  for (std::string_view line : lines) {
    characters.push_back(decodeUtf8(line));
    float pen = 0;
    std::uint32_t previous = 0;
    for (std::uint32_t character : characters.back()) {
      const BMFontGlyph* glyph = font_->glyph(character);
      if (!glyph) continue;
      if (previous) pen += font_->kerning(previous, character);
      pen += glyph->xAdvance;
      previous = character;
    }
    widths.push_back(pen);
  }
  // Screens show thousands of labels: one allocation for the glyphs of each.
  glyphs_.reserve(text_.size());
  float lineHeight = font_->getLineHeight();
  Size size(*std::max_element(widths.begin(), widths.end()), lineHeight * static_cast<float>(lines.size()));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    float lineTop = size.height - lineHeight * static_cast<float>(i);
    float pen = (size.width - widths[i]) / 2;
    std::uint32_t previous = 0;
    for (std::uint32_t character : characters[i]) {
      const BMFontGlyph* glyph = font_->glyph(character);
      if (!glyph) continue;
      if (previous) pen += font_->kerning(previous, character);
      if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0)
        glyphs_.push_back({font_->page(glyph->page), glyph->rect,
                           {pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height},
                           glyph->rect.size});
      pen += glyph->xAdvance;
      previous = character;
    }
  }
  setContentSize(size);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  TextureQuad quad;
  quad.toWorld = state.transform;
  quad.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  quad.blend = blend_;
  if (!font_) {
    if (!rendered_) return;
    quad.texture = rendered_.get();
    quad.source = Rect(Vec2(), rendered_->getPixelSize());
    quad.size = getContentSize();
    renderer.drawTexture(quad);
    return;
  }
  for (const PlacedGlyph& glyph : glyphs_) {
    quad.texture = glyph.page;
    quad.source = glyph.source;
    quad.origin = glyph.origin;
    quad.size = glyph.size;
    renderer.drawTexture(quad);
  }
}

}  // namespace engine
