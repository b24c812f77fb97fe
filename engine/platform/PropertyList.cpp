/*
 * Converts XML parsed by pugixml into a tree of PlistValue and answers lookups on that tree.
 * parseFile() and parseString() load a document and pass it to convert(), which logs a parse error
 * or runs a Reader. Reader::value() picks a branch by element name and recurses through array()
 * and dict(). The first failure is kept in error_ and an empty optional travels up through the
 * callers, so a partly read tree is not returned.
 */
#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// ---- PlistValue ----

PlistValue PlistValue::string(std::string text) {
  PlistValue value;
  value.type_ = Type::String;
  value.text_ = std::move(text);
  return value;
}

PlistValue PlistValue::integer(std::int64_t number) {
  PlistValue value;
  value.type_ = Type::Integer;
  value.integer_ = number;
  return value;
}

PlistValue PlistValue::real(double number) {
  PlistValue value;
  value.type_ = Type::Real;
  value.real_ = number;
  return value;
}

PlistValue PlistValue::boolean(bool flag) {
  PlistValue value;
  value.type_ = Type::Boolean;
  value.boolean_ = flag;
  return value;
}

PlistValue PlistValue::array(std::vector<PlistValue> elements) {
  PlistValue value;
  value.type_ = Type::Array;
  value.items_ = std::move(elements);
  return value;
}

PlistValue PlistValue::dict() {
  PlistValue value;
  value.type_ = Type::Dict;
  return value;
}

// Both vectors grow together, which keeps keys_[i] the key of items_[i].
void PlistValue::add(std::string key, PlistValue value) {
  if (type_ != Type::Dict) return;
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
}

// One shared object that lives until the process exits, so lookups can return a reference to it on
// a miss. That lets a chain such as root["a"]["b"] run without checks when "a" is absent.
const PlistValue& PlistValue::null() {
  static const PlistValue nothing;
  return nothing;
}

// A linear scan, so the cost grows with the number of members. Other kinds have no keys and fall
// through to null.
const PlistValue& PlistValue::operator[](std::string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return items_[i];
  return null();
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
  return index < items_.size() ? items_[index] : null();
}

// Negative values are caught before the cast, which would turn -1 into the largest size_t.
const PlistValue& PlistValue::operator[](int index) const {
  return index < 0 ? null() : (*this)[static_cast<std::size_t>(index)];
}

// A member that was added holding a null value counts as absent.
bool PlistValue::contains(std::string_view key) const { return !(*this)[key].isNull(); }

// The view points into this value's own key and must not outlive it.
std::string_view PlistValue::keyAt(std::size_t index) const {
  return index < keys_.size() ? std::string_view(keys_[index]) : std::string_view();
}

// The static empty string gives the returned reference something lasting to point at for other
// kinds.
const std::string& PlistValue::asString() const {
  static const std::string empty;
  return type_ == Type::String ? text_ : empty;
}

std::string PlistValue::asString(std::string_view fallback) const {
  return type_ == Type::String ? text_ : std::string(fallback);
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
  switch (type_) {
    case Type::Integer: return integer_;
    // Converting a double that does not fit is undefined behaviour, hence the test before the
    // cast. The upper bound is exclusive because 2^63 is one past the largest int64. Fractions are
    // cut toward zero: -2.7 gives -2.
    case Type::Real:
      // Only reals that fit; the bounds are exact powers of two.
      if (std::isfinite(real_) && real_ >= -9223372036854775808.0 && real_ < 9223372036854775808.0)
        return static_cast<std::int64_t>(real_);
      return fallback;
    default: return fallback;
  }
}

int PlistValue::asInt(int fallback) const {
  switch (type_) {
    // An integer outside int, such as 3000000000, gives the fallback and is not wrapped.
    case Type::Integer: return integer_ >= INT_MIN && integer_ <= INT_MAX ? static_cast<int>(integer_) : fallback;
    case Type::Real:
      // The bounds are one wider than int because the cast cuts the fraction: 2147483647.9 still
      // gives 2147483647, while 2147483648.0 gives the fallback.
      return std::isfinite(real_) && real_ > INT_MIN - 1.0 && real_ < INT_MAX + 1.0 ? static_cast<int>(real_)
                                                                                  : fallback;
    default: return fallback;
  }
}

double PlistValue::asReal(double fallback) const {
  switch (type_) {
    case Type::Real: return real_;
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    case Type::Integer: return static_cast<double>(integer_);
    default: return fallback;
  }
}

// Numbers do not convert: an integer 1 gives the fallback.
bool PlistValue::asBool(bool fallback) const { return type_ == Type::Boolean ? boolean_ : fallback; }

// ---- reading ----

namespace {

// Limits the recursion of value(). The outermost value has depth 0, so one at depth 256 is still
// read and one at 257 fails.
constexpr int kMaxDepth = 256;

bool isBlank(const char* text) {
  for (; *text; ++text)
    if (!std::strchr(" \t\r\n", *text)) return false;
  return true;
}

// For " 42\n" first is 1 and last is 2, so two characters remain. The result is a view into the
// caller's text.
std::string_view trimmed(std::string_view text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Serves one document: error_ is not reset between reads.
class Reader {
 public:
  std::optional<PlistValue> read(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (!root) return fail("no root element");
    // The <plist> wrapper is optional; a document whose root is, say, <dict> is read directly.
    if (std::strcmp(root.name(), "plist") != 0) return value(root, 0);
    pugi::xml_node only;
    for (pugi::xml_node child : root.children()) {
      if (!isContent(child)) continue;
      if (child.type() != pugi::node_element || only) return fail("<plist> must hold exactly one value");
      only = child;
    }
    if (!only) return fail("<plist> holds no value");
    return value(only, 0);
  }

  const std::string& error() const { return error_; }

 private:
  // Whitespace between elements carries nothing.
  static bool isContent(pugi::xml_node node) {
    if (node.type() == pugi::node_element) return true;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return !isBlank(node.value());
    return false;
  }

  // std::nullopt_t converts to whichever optional the caller returns. The first reason is kept
  // because it comes from the place where reading stopped.
  std::nullopt_t fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return std::nullopt;
  }

  // Text can be split over several nodes, for example around a CDATA section: a<![CDATA[<b>]]>c
  // joins to "a<b>c". An element with no children gives an empty string, not a failure.
  std::optional<std::string> text(pugi::xml_node node) {
    std::string result;
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        result += child.value();
      else if (child.type() == pugi::node_element)
        return fail(std::string("<") + node.name() + "> holds an element");
    }
    return result;
  }

  std::optional<PlistValue> value(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) return fail("nested too deeply");
    std::string_view name = node.name();
    if (name == "dict") return dict(node, depth);
    if (name == "array") return array(node, depth);
    if (name == "true" || name == "false") {
      for (pugi::xml_node child : node.children())
        if (isContent(child)) return fail("<" + std::string(name) + "/> holds content");
      return PlistValue::boolean(name == "true");
    }
    auto content = text(node);
    if (!content) return std::nullopt;
    // The text is kept as written, surrounding whitespace included; only numbers are trimmed.
    if (name == "string" || name == "data" || name == "date") return PlistValue::string(std::move(*content));
    if (name == "integer") return integer(*content);
    if (name == "real") return real(*content);
    return fail("unknown element <" + std::string(name) + ">");
  }

  std::optional<PlistValue> integer(std::string_view content) {
    std::string_view digits = trimmed(content);
    // std::from_chars accepts a leading minus but not a plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t number = 0;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing must use up all the digits: "12a" stops at the "a" and fails. 9223372036854775808
    // fails through status, as it is one too large.
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size())
      return fail("bad integer '" + std::string(content) + "'");
    return PlistValue::integer(number);
  }

  std::optional<PlistValue> real(std::string_view content) {
    std::string_view digits = trimmed(content);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double number = 0;
    // from_chars ignores the locale, so the decimal separator is a point everywhere. It also
    // accepts "inf" and "nan", which is why the integer getters test for finite values.
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size())
      return fail("bad real '" + std::string(content) + "'");
    return PlistValue::real(number);
  }

  std::optional<PlistValue> array(pugi::xml_node node, int depth) {
    std::vector<PlistValue> elements;
    for (pugi::xml_node child : node.children()) {
      if (!isContent(child)) continue;
      if (child.type() != pugi::node_element) return fail("text inside <array>");
      auto element = value(child, depth + 1);
      if (!element) return std::nullopt;
      elements.push_back(std::move(*element));
    }
    return PlistValue::array(std::move(elements));
  }

  // Alternates between two states: with key empty the next element must be a <key>, otherwise it
  // must be that key's value. Two keys in a row fail, naming the first one.
  std::optional<PlistValue> dict(pugi::xml_node node, int depth) {
    PlistValue result = PlistValue::dict();
    std::optional<std::string> key;
    for (pugi::xml_node child : node.children()) {
      if (!isContent(child)) continue;
      if (child.type() != pugi::node_element) return fail("text inside <dict>");
      if (!key) {
        if (std::strcmp(child.name(), "key") != 0) return fail("a value in <dict> without its <key>");
        // An empty <key/> still fills the optional, with "", and so counts as a key.
        key = text(child);
        if (!key) return std::nullopt;
        continue;
      }
      if (std::strcmp(child.name(), "key") == 0) return fail("<key> '" + *key + "' has no value");
      auto member = value(child, depth + 1);
      if (!member) return std::nullopt;
      result.add(std::move(*key), std::move(*member));
      // Moving the string out leaves the optional engaged; without the reset the next <key> would
      // be taken for a missing value.
      key.reset();
    }
    if (key) return fail("<key> '" + *key + "' has no value");
    return result;
  }

  std::string error_;
};

// By default pugixml drops text that is only whitespace. The extra flag keeps it when it is an
// element's sole child, so a <string> of two spaces stays two spaces. An <array> holding only a
// line break then has a text child too, which isContent() filters out.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::optional<PlistValue> convert(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                                  std::string_view name) {
  if (!parsed) {
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    logf(LogLevel::Warning, "plist", "cannot read %.*s: %s", static_cast<int>(name.size()), name.data(),
         parsed.description());
    return std::nullopt;
  }
  Reader reader;
  auto value = reader.read(document);
  if (!value)
    logf(LogLevel::Warning, "plist", "%.*s is not a property list: %s", static_cast<int>(name.size()), name.data(),
         reader.error().c_str());
  return value;
}

}  // namespace

std::optional<PlistValue> PropertyList::parseFile(const std::filesystem::path& file) {
  // A folder (an empty asset name resolves to the asset folder) is not a file to read.
  std::error_code error;
  // With an error code passed in, a failed file query yields false and does not throw.
  if (!std::filesystem::is_regular_file(file, error)) {
    logf(LogLevel::Warning, "plist", "%s: no such file", file.c_str());
    return std::nullopt;
  }
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_file(file.c_str(), kParseFlags);
  return convert(document, parsed, file.native());
}

std::optional<PlistValue> PropertyList::parseString(std::string_view text, std::string_view name) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseFlags);
  // The tree holds its own copies of the text, so the document may be destroyed on return.
  return convert(document, parsed, name);
}

}  // namespace engine
