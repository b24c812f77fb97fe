/*
 * Turns manifest text into a list of entries plus a list of errors. Each line loses its comment,
 * is multiplied by its ranges, is cut into words and then becomes a style, an entry or a movement
 * of the latest animation. Styles are merged into an entry at the moment it is read, so a style
 * must stand above the entries that use it. A bad line is reported and reading goes on, so callers
 * have to look at the errors before they rely on the entries.
 */
#pragma once

// Reader of assets/manifest, shared by the generator and the asset tests.
//
// One entry per line: a kind, a name and key=value fields; values with spaces
// are quoted. Lines that start with white space continue the entry above
// (the movements of an animation). '#' starts a comment. A name or a line may
// carry ranges, {1..6} or {2,10,20}; the line is repeated for every value and
// $1 (${1+3}, ${1-1}) stands for the value of the first range, $2 for the
// second. A "style" line names a set of fields that entries pull in with
// style=NAME; an entry's own fields win.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen {

using Fields = std::map<std::string, std::string>;

// One manifest item after ranges and styles are worked out. Movements use the same type but live
// in their animation's moves, not in the manifest's own list. Kinds without a size keep 0 by 0.
struct Entry {
  std::string kind;  // frame file both font anim particle sound music omit external move
  std::string name;
  int width = 0, height = 0;  // pictures and animations
  Fields fields;              // styles resolved
  std::vector<Entry> moves;   // movements of an animation, in index order
  int line = 0;

  bool isPicture() const { return kind == "frame" || kind == "file" || kind == "both"; }
  bool inSheet() const { return kind == "frame" || kind == "both"; }
  bool ownFile() const { return kind == "file" || kind == "both"; }

  std::string get(const std::string& key, const std::string& fallback = "") const {
    auto it = fields.find(key);
    return it == fields.end() ? fallback : it->second;
  }
  // A number, or a fraction written "a/b".
  double number(const std::string& key, double fallback) const {
    auto it = fields.find(key);
    // An absent or empty field gives the fallback.
    if (it == fields.end() || it->second.empty()) return fallback;
    double value = std::atof(it->second.c_str());
    auto slash = it->second.find('/');
    if (slash != std::string::npos) {
      double divisor = std::atof(it->second.c_str() + slash + 1);
      // "1/4" gives 0.25; with a divisor of 0 the number before the slash is returned undivided.
      if (divisor != 0) value /= divisor;
    }
    return value;
  }

  // The entry as text with its styles resolved: what decides whether its
  // outputs must be written again.
  std::string canonical() const {
    std::string text = kind + " " + name + " " + std::to_string(width) + "x" + std::to_string(height);
    // The map is sorted by key, so reordering fields in the manifest does not alter this text. The
    // line number is left out, so an entry that merely moves down the file keeps the same text
    // too.
    for (const auto& [key, value] : fields) text += " " + key + "=" + value;
    for (const auto& move : moves) text += "\n  " + move.canonical();
    return text;
  }
};

// What an animation entry writes, relative to the asset folder.
struct AnimationFiles {
  std::string armature, texture, sheet, data;
};

// A name without a folder goes under Export: "hero" gives Export/hero0.png, Export/hero0.plist and
// Export/hero.ExportJson, with armature "hero" unless the entry names another. A name with a slash
// is used as it is.
inline AnimationFiles animationFiles(const Entry& anim) {
  std::string base = anim.name.find('/') == std::string::npos ? "Export/" + anim.name : anim.name;
  std::string leaf = base.substr(base.rfind('/') + 1);
  return {anim.get("armature", leaf), base + "0.png", base + "0.plist", base + ".ExportJson"};
}

// Entries stand in the order they were read, with ranges already spread out.
struct Manifest {
  std::vector<Entry> entries;
  std::vector<std::string> errors;

  // The pointers lead into entries, so they hold only while this manifest lives and its list is
  // not changed. Movements are not searched.
  std::vector<const Entry*> ofKind(const std::string& kind) const {
    std::vector<const Entry*> found;
    for (const auto& entry : entries)
      if (entry.kind == kind) found.push_back(&entry);
    return found;
  }
};

namespace manifest_detail {

inline std::vector<std::string> rangeValues(const std::string& body) {
  std::vector<std::string> values;
  auto dots = body.find("..");
  if (dots != std::string::npos) {
    int from = std::atoi(body.substr(0, dots).c_str());
    int to = std::atoi(body.substr(dots + 2).c_str());
    // Both ends are included, and a range that runs backwards, such as 6..1, gives no values. The
    // numbers are written afresh, so leading zeros are lost; a comma list keeps its items as
    // typed.
    for (int v = from; v <= to; ++v) values.push_back(std::to_string(v));
    return values;
  }
  std::stringstream list(body);
  for (std::string item; std::getline(list, item, ',');) values.push_back(item);
  return values;
}

// Replaces $k and ${k+c} / ${k-c} by the k-th range value (1-based).
inline std::string substitute(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      // One digit is read, so "$12" is the first value followed by a 2. A number with no matching
      // range is replaced by nothing.
      size_t k = static_cast<size_t>(text[i + 1] - '1');
      out += k < values.size() ? values[k] : "";
      ++i;
    } else if (text[i + 1] == '{') {
      size_t close = text.find('}', i);
      std::string expr = text.substr(i + 2, close - i - 2);
      size_t k = static_cast<size_t>(expr[0] - '1');
      long base = k < values.size() ? std::atol(values[k].c_str()) : 0;
      // The sign belongs to the offset: for "${1-1}" atol reads "-1", so a first value of 4 gives
      // 3. Here the value is taken as a number.
      long offset = expr.size() > 1 ? std::atol(expr.c_str() + 1) : 0;
      out += std::to_string(base + offset);
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Every line the ranges of one source line stand for.
inline std::vector<std::string> expandRanges(const std::string& line) {
  std::vector<std::pair<size_t, size_t>> spans;
  std::vector<std::vector<std::string>> ranges;
  for (size_t i = 0; i < line.size(); ++i) {
    // A brace after '$' is a reference to a range and not a range itself; it is left for
    // substitute.
    if (line[i] != '{' || (i > 0 && line[i - 1] == '$')) continue;
    size_t close = line.find('}', i);
    if (close == std::string::npos) break;
    spans.push_back({i, close});
    ranges.push_back(rangeValues(line.substr(i + 1, close - i - 1)));
    i = close;
  }
  // A line without ranges is returned untouched, and any '$' in it stays literal.
  if (spans.empty()) return {line};
  std::vector<std::string> lines;
  // pick holds the current position in each range and is counted up like an odometer.
  std::vector<size_t> pick(ranges.size(), 0);
  // One empty range means no lines at all; it also keeps the loop below from indexing an empty
  // list.
  for (const auto& values : ranges)
    if (values.empty()) return lines;
  while (true) {
    std::vector<std::string> values;
    std::string text;
    size_t at = 0;
    for (size_t r = 0; r < spans.size(); ++r) {
      values.push_back(ranges[r][pick[r]]);
      // Copies the text between the previous range and this one, then the chosen value.
      text += line.substr(at, spans[r].first - at) + values.back();
      at = spans[r].second + 1;
    }
    text += line.substr(at);
    lines.push_back(substitute(text, values));
    bool advanced = false;
    // The last range turns fastest: "a{1..2}_{x,y}" gives a1_x, a1_y, a2_x, a2_y. When the first
    // range wraps too, every combination has been made.
    for (size_t r = ranges.size(); r-- > 0;) {
      if (++pick[r] < ranges[r].size()) {
        advanced = true;
        break;
      }
      pick[r] = 0;
    }
    if (!advanced) return lines;
  }
}

// The line without its comment: '#' at the start of a word, outside quotes.
inline std::string withoutComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // The '#' has to begin a word, which is why colour=#ff0000 survives without quotes.
    if (!quoted && line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  }
  return line;
}

inline std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::string current;
  // any records that a word has begun even if it holds no characters, so "" yields an empty word
  // while a run of spaces yields none.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      // Quotes are dropped and only switch splitting off, so caption="Big Win" becomes the single
      // word caption=Big Win.
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) out.push_back(current);
  return out;
}

// Both numbers must be above 0: "64x32" passes, "64x" and "x32" do not. The outputs may be changed
// even when the result is false.
inline bool parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos || x == 0) return false;
  width = std::atoi(text.substr(0, x).c_str());
  height = std::atoi(text.substr(x + 1).c_str());
  return width > 0 && height > 0;
}

}  // namespace manifest_detail

inline Manifest parseManifest(std::istream& in) {
  using namespace manifest_detail;
  Manifest manifest;
  std::map<std::string, Fields> styles;
  auto fail = [&](int line, const std::string& what) {
    manifest.errors.push_back("manifest line " + std::to_string(line) + ": " + what);
  };
  // Pulls in named styles (and the styles they name) under the entry's fields.
  auto resolve = [&](Fields own, int line) {
    Fields merged;
    std::vector<std::string> chain;
    // pending is a comma-separated queue. Styles named by a style are added at its end, so the
    // ones the entry names directly come first.
    for (std::string pending = own.count("style") ? own["style"] : ""; !pending.empty();) {
      std::string name = pending.substr(0, pending.find(','));
      pending = pending.find(',') == std::string::npos ? "" : pending.substr(pending.find(',') + 1);
      // A style already visited is skipped, which ends the loop when styles name each other in a
      // circle.
      if (std::find(chain.begin(), chain.end(), name) != chain.end()) continue;
      chain.push_back(name);
      auto it = styles.find(name);
      if (it == styles.end()) {
        fail(line, "unknown style " + name);
        continue;
      }
      // emplace keeps a value that is already there, so the earlier style wins: with style=a,b a
      // field set in both comes from a.
      for (const auto& [key, value] : it->second)
        if (key == "style")
          pending += (pending.empty() ? "" : ",") + value;
        else
          merged.emplace(key, value);
    }
    own.erase("style");
    // Written last and by assignment, so the entry's own fields replace those from styles.
    for (auto& [key, value] : own) merged[key] = value;
    return merged;
  };

  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Taken from the raw line, because splitting into words discards the leading space.
    bool continuation = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    // The comment goes first, so braces inside it do not multiply the line. Every copy keeps the
    // number of its source line for error messages.
    for (const std::string& line : expandRanges(withoutComment(raw))) {
      auto words = tokens(line);
      if (words.empty()) continue;
      Entry entry;
      entry.kind = words[0];
      entry.line = number;
      Fields own;
      std::vector<std::string> positional;
      for (size_t i = 1; i < words.size(); ++i) {
        // The first '=' splits, so a value may contain more of them. Words without one, or
        // starting with one, count by position.
        auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0)
          positional.push_back(words[i]);
        else
          own[words[i].substr(0, eq)] = words[i].substr(eq + 1);
      }
      if (entry.kind == "style") {
        if (positional.size() != 1) fail(number, "a style needs one name");
        else styles[positional[0]] = own;
        continue;
      }
      if (positional.empty()) {
        fail(number, "missing name");
        continue;
      }
      entry.name = positional[0];
      if (continuation) {
        if (entry.kind != "move" || manifest.entries.empty() || manifest.entries.back().kind != "anim") {
          fail(number, "an indented line must be a movement of an animation");
          continue;
        }
        // move INDEX NAME DURATION loop|once
        if (positional.size() != 4 || (positional[3] != "loop" && positional[3] != "once")) {
          fail(number, "a movement reads: move INDEX NAME SECONDS loop|once");
          continue;
        }
        // The positional values join the fields before resolve, so a style cannot override them.
        own["index"] = positional[0];
        own["duration"] = positional[2];
        own["loop"] = positional[3] == "loop" ? "1" : "0";
        entry.name = positional[1];
        entry.fields = resolve(own, number);
        auto& moves = manifest.entries.back().moves;
        // Indices count from 0 and must match the movement's place in the list. A mismatch is
        // reported but the movement is still kept.
        if (std::atoi(positional[0].c_str()) != static_cast<int>(moves.size()))
          fail(number, "movement " + positional[0] + " is out of order");
        moves.push_back(entry);
        continue;
      }
      // move and style are absent because both are handled above; a move that is not indented is
      // therefore reported as an unknown kind.
      static const std::vector<std::string> kinds = {"frame", "file",  "both",  "font",     "anim",
                                                     "particle", "sound", "music", "omit", "external"};
      if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) {
        fail(number, "unknown kind " + entry.kind);
        continue;
      }
      if (entry.isPicture() && (positional.size() < 2 || !parseSize(positional[1], entry.width, entry.height))) {
        fail(number, entry.name + " needs a size WxH");
        continue;
      }
      // The size is read from the line's own fields before styles are merged, so it must be
      // written on the anim line itself.
      if (entry.kind == "anim" && !parseSize(own["size"], entry.width, entry.height)) {
        fail(number, entry.name + " needs size=WxH");
        continue;
      }
      entry.fields = resolve(own, number);
      manifest.entries.push_back(entry);
    }
  }
  // This has to wait until the end, since movements follow their animation on later lines.
  for (const auto& entry : manifest.entries)
    if (entry.kind == "anim" && entry.moves.empty()) fail(entry.line, entry.name + " has no movement");
  return manifest;
}

// A file that cannot be opened gives an empty manifest with one error, so callers check it in the
// same way as a parse error.
inline Manifest readManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Manifest missing;
    missing.errors.push_back("cannot read " + path);
    return missing;
  }
  return parseManifest(in);
}

}  // namespace assetgen
