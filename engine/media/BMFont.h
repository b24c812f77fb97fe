#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Names.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace engine {

// One character of a bitmap font, in the pixels of its page.
struct BMFontGlyph {
  Rect rect;            // in the page, origin at the top left
  float xOffset = 0;    // from the pen to the glyph's left edge
  float yOffset = 0;    // from the top of the line down to the glyph's top edge
  float xAdvance = 0;   // how far the pen moves on
  std::size_t page = 0;
};

// What a bitmap-font file (the text format: info, common, page, chars, char,
// kerning lines) says, before its pages are loaded.
struct BMFontDescription {
  float lineHeight = 0;
  float base = 0;
  std::vector<std::string> pageFiles;  // by page id, as written in the file
  std::unordered_map<std::uint32_t, BMFontGlyph> glyphs;
  std::unordered_map<std::uint64_t, float> kerning;  // (first << 32 | second) -> amount
};

// Null when the text is not a usable font: no positive line height, no page,
// or a page id or glyph page out of range.
std::optional<BMFontDescription> parseBMFont(std::string_view text);

// A bitmap font with its page textures, loaded once per file.
class BMFont : public Ref {
 public:
  // The font of a .fnt file in the asset folder; pages are relative to its
  // folder. Null when the file, or one of its pages, is missing or unusable.
  static BMFont* load(std::string_view fntFile);
  // Forgets every loaded font (tests).
  static void clearCache();

  // The .fnt file it was loaded from.
  const std::string& getFileName() const { return fileName_; }
  float getLineHeight() const { return description_.lineHeight; }
  const BMFontGlyph* glyph(std::uint32_t character) const;
  float kerning(std::uint32_t first, std::uint32_t second) const;
  Texture* page(std::size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

 private:
  std::string fileName_;
  BMFontDescription description_;
  std::vector<RefPtr<Texture>> pages_;
};

}  // namespace engine
