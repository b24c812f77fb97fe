#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of an XML property list: a dictionary, an array, a string, an
// integer, a real or a boolean (<data> and <date> read as strings of their
// text). Lookups never fail: asking a value of the wrong kind for a member or
// an element yields the null value, and the typed getters return the fallback
// when the value is not of their kind (integers and reals convert to each
// other). Dictionary members keep the order of the file; a duplicated key is
// kept, and lookups find its first occurrence.
class PlistValue {
 public:
  enum class Type { Null, Dict, Array, String, Integer, Real, Boolean };

  PlistValue() = default;
  static PlistValue string(std::string text);
  static PlistValue integer(std::int64_t value);
  static PlistValue real(double value);
  static PlistValue boolean(bool value);
  static PlistValue array(std::vector<PlistValue> elements = {});
  static PlistValue dict();
  // Appends a member to a dictionary (does nothing on any other kind).
  void add(std::string key, PlistValue value);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isDict() const { return type_ == Type::Dict; }
  bool isArray() const { return type_ == Type::Array; }
  bool isString() const { return type_ == Type::String; }
  bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

  // Members of a dictionary or elements of an array; 0 for anything else.
  std::size_t size() const { return items_.size(); }
  // A dictionary's member by key; the null value when absent or not a dictionary.
  const PlistValue& operator[](std::string_view key) const;
  // An array's element, or a dictionary's member in file order; null when out of range.
  const PlistValue& operator[](std::size_t index) const;
  const PlistValue& operator[](int index) const;
  bool contains(std::string_view key) const;
  // A dictionary's keys in file order (empty for anything else).
  const std::vector<std::string>& keys() const { return keys_; }
  // The key of a dictionary's member in file order; empty when out of range.
  std::string_view keyAt(std::size_t index) const;

  // The text of a string value; `fallback` for any other kind.
  const std::string& asString() const;
  std::string asString(std::string_view fallback) const;
  std::int64_t asInteger(std::int64_t fallback = 0) const;
  int asInt(int fallback = 0) const;
  double asReal(double fallback = 0) const;
  bool asBool(bool fallback = false) const;

  static const PlistValue& null();

 private:
  Type type_ = Type::Null;
  std::string text_;
  std::int64_t integer_ = 0;
  double real_ = 0;
  bool boolean_ = false;
  std::vector<std::string> keys_;  // a dictionary's keys, parallel to items_
  std::vector<PlistValue> items_;  // an array's elements or a dictionary's values
};

// Reads XML property lists. A file that is missing or cannot be read, text
// that is not well-formed XML, or XML that is not a property list (an unknown
// element, a dictionary key without a value, a number that does not parse,
// nesting deeper than 256) yields no value and one log line.
class PropertyList {
 public:
  static std::optional<PlistValue> parseFile(const std::filesystem::path& file);
  // `name` only labels the log line.
  static std::optional<PlistValue> parseString(std::string_view text, std::string_view name = "property list");
};

}  // namespace engine
