/*
 * Turns the text of a bitmap-font file into glyph, kerning and page tables, and loads the page
 * textures that go with them. Parsing is apart from loading: parseBMFont works on text alone, line
 * by line, and answers nothing when the result could not be drawn. BMFont::load reads the file,
 * parses it, fetches every page and only then stores the font in a cache shared by all callers.
 * Later loads of the same name get the same object, and lookups read tables that no longer change.
 */
#include "engine/media/BMFont.h"

#include <charconv>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The key=value pairs of one line; values may be quoted.
std::unordered_map<std::string_view, std::string_view> readPairs(std::string_view line) {
  // Keys and values are views into the line, so the map is good only while the text behind it
  // lives.
  std::unordered_map<std::string_view, std::string_view> pairs;
  std::size_t at = 0;
  auto skipSpace = [&] {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  };
  while (true) {
    skipSpace();
    std::size_t keyStart = at;
    while (at < line.size() && line[at] != '=' && line[at] != ' ' && line[at] != '\t') ++at;
    // A word that reaches the end of the line without '=' is dropped.
    if (at >= line.size()) break;
    std::string_view key = line.substr(keyStart, at - keyStart);
    // A bare word has no value; the scan goes on at the space after it.
    if (line[at] != '=') continue;
    ++at;
    std::size_t valueStart = at;
    if (at < line.size() && line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      // Without a closing quote the value runs to the end of the line. `at` then lands one past
      // the end, which the bounds checks above turn into a normal stop.
      if (close == std::string_view::npos) close = line.size();
      pairs[key] = line.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
      pairs[key] = line.substr(valueStart, at - valueStart);
    }
  }
  return pairs;
}

// A missing, malformed or out-of-range value reads as 0. Trailing characters are ignored, so
// "12px" gives 12.
template <class Number>
Number number(const std::unordered_map<std::string_view, std::string_view>& pairs, std::string_view key) {
  auto it = pairs.find(key);
  Number value{};
  if (it == pairs.end()) return value;
  auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  return error == std::errc() ? value : Number{};
}

// Order matters: (65, 86) and (86, 65) are different keys. The first character is widened before
// the shift, as shifting a 32-bit value by 32 is undefined.
std::uint64_t kerningKey(std::uint32_t first, std::uint32_t second) {
  return (std::uint64_t{first} << 32) | second;
}

NameMap<RefPtr<BMFont>>& cache() {
  static NameMap<RefPtr<BMFont>> fonts;
  return fonts;
}

}  // namespace

std::optional<BMFontDescription> parseBMFont(std::string_view text) {
  BMFontDescription font;
  // Glyphs wait here until the whole text is read, because a char line may come before the page
  // line it refers to.
  std::vector<std::pair<std::uint32_t, BMFontGlyph>> glyphs;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t space = line.find_first_of(" \t");
    std::string_view tag = line.substr(0, space);
    auto pairs = readPairs(space == std::string_view::npos ? std::string_view() : line.substr(space));
    if (tag == "common") {
      font.lineHeight = number<float>(pairs, "lineHeight");
      font.base = number<float>(pairs, "base");
    } else if (tag == "page") {
      auto id = number<std::size_t>(pairs, "id");
      // Page ids count up from 0; anything else is not a font we can draw.
      if (id > font.pageFiles.size() || id > 64) return std::nullopt;
      // An id equal to the count opens a new slot; a smaller one replaces the file of a page
      // already listed.
      if (id == font.pageFiles.size()) font.pageFiles.emplace_back();
      font.pageFiles[id] = std::string(pairs["file"]);
    } else if (tag == "char") {
      BMFontGlyph glyph;
      glyph.rect = Rect(number<float>(pairs, "x"), number<float>(pairs, "y"), number<float>(pairs, "width"),
                        number<float>(pairs, "height"));
      glyph.xOffset = number<float>(pairs, "xoffset");
      glyph.yOffset = number<float>(pairs, "yoffset");
      glyph.xAdvance = number<float>(pairs, "xadvance");
      glyph.page = number<std::size_t>(pairs, "page");
      glyphs.emplace_back(number<std::uint32_t>(pairs, "id"), glyph);
    } else if (tag == "kerning") {
      font.kerning[kerningKey(number<std::uint32_t>(pairs, "first"), number<std::uint32_t>(pairs, "second"))] =
          number<float>(pairs, "amount");
    }
  }
  // Written as a negation so that a NaN line height is refused too.
  if (!(font.lineHeight > 0) || font.pageFiles.empty()) return std::nullopt;
  // A page line without a file left an empty name, which is refused here.
  for (const std::string& file : font.pageFiles)
    if (file.empty()) return std::nullopt;
  for (auto& [id, glyph] : glyphs) {
    if (glyph.page >= font.pageFiles.size()) return std::nullopt;
    // When an id occurs twice, the later char line wins.
    font.glyphs[id] = glyph;
  }
  return font;
}

BMFont* BMFont::load(std::string_view fntFile) {
  // Failures are not cached, so a font that could not be loaded is tried again on the next call.
  if (auto it = cache().find(fntFile); it != cache().end()) return it->second.get();
  std::string key(fntFile);
  std::optional<std::string> text = FileSystem::instance().readText(fntFile);
  if (!text) {
    log(LogLevel::Warning, "bmfont", key + " is missing");
    return nullptr;
  }
  std::optional<BMFontDescription> description = parseBMFont(*text);
  if (!description) {
    log(LogLevel::Warning, "bmfont", key + " is not a bitmap font");
    return nullptr;
  }
  RefPtr<BMFont> font(new BMFont());
  font->release();  // the RefPtr holds the only reference
  std::filesystem::path folder = std::filesystem::path(key).parent_path();
  for (const std::string& file : description->pageFiles) {
    Texture* page = TextureCache::instance().addImage((folder / file).generic_string());
    if (!page) {
      log(LogLevel::Warning, "bmfont", key + ": page " + file + " is missing");
      // Leaving here drops the half-built font; nothing has entered the cache yet.
      return nullptr;
    }
    font->pages_.emplace_back(page);
  }
  font->fileName_ = key;
  font->description_ = std::move(*description);
  // The cache's reference keeps the font alive once the local RefPtr is gone, which is what makes
  // the returned raw pointer usable.
  cache()[key] = font;
  return font.get();
}

// Fonts that someone else still holds live on; a plain pointer from load that nobody retained
// dangles after this.
void BMFont::clearCache() { cache().clear(); }

const BMFontGlyph* BMFont::glyph(std::uint32_t character) const {
  auto it = description_.glyphs.find(character);
  return it == description_.glyphs.end() ? nullptr : &it->second;
}

float BMFont::kerning(std::uint32_t first, std::uint32_t second) const {
  auto it = description_.kerning.find(kerningKey(first, second));
  return it == description_.kerning.end() ? 0 : it->second;
}

}  // namespace engine
