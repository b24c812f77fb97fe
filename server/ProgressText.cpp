/*
 * Reads the two JSON texts that carry a player's progress, a list of names and an object of
 * values. Both parsers check entries against the fixed names of progressNames and give nothing at
 * the first bad one, never a partial result. The texts [] and {} are valid and give empty results.
 */
#include "server/ProgressText.h"

#include <algorithm>
#include <set>

#include <rapidjson/document.h>

namespace account_server {

namespace {

constexpr unsigned kParseFlags = rapidjson::kParseValidateEncodingFlag;

std::string_view stringOf(const rapidjson::Value& value) {
  return {value.GetString(), value.GetStringLength()};
}

}  // namespace

const std::vector<std::string>& progressNames() {
  static const std::vector<std::string> names{"level", "coin", "GameBooster1", "GameBooster2",
                                              "GameBooster3"};
  return names;
}

bool isProgressName(std::string_view name) {
  const auto& names = progressNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::vector<std::string>> parseProgressTypes(std::string_view text) {
  rapidjson::Document doc;
  doc.Parse<kParseFlags>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : doc.GetArray()) {
    if (!entry.IsString() || !isProgressName(stringOf(entry))) return std::nullopt;
    std::string name(stringOf(entry));
    // Keeps the order of first asking: ["coin","level","coin"] gives coin, level.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

std::optional<ProgressValues> parseProgressValues(std::string_view text) {
  rapidjson::Document doc;
  doc.Parse<kParseFlags>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
  ProgressValues values;
  std::set<std::string, std::less<>> seen;
  for (const auto& member : doc.GetObject()) {
    std::string_view name = stringOf(member.name);
    // seen is needed because the parser keeps repeated members: {"coin":1,"coin":2} is refused at
    // the second. IsInt turns down 1.5 and 2147483648 alike.
    if (!isProgressName(name) || !member.value.IsInt() || !seen.emplace(name).second) {
      return std::nullopt;
    }
    values.emplace_back(std::string(name), member.value.GetInt());
  }
  return values;
}

}  // namespace account_server
