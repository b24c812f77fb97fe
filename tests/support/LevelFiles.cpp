/*
 * Prepares asset folders for level tests: it writes level records as a property list and links the
 * rest of the generated pack beside it.
 */
#include "support/LevelFiles.h"

#include <fstream>

#include "support/Paths.h"

namespace testing_support {
namespace {

std::string escaped(const std::string& text) {
  std::string out;
  // Each input character is looked at once, so the "&" of an inserted entity is not escaped again:
  // "a<b&c" becomes "a&lt;b&amp;c".
  for (char c : text) out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
  return out;
}

}  // namespace

void writeLevelFile(const std::filesystem::path& file, const std::vector<LevelRecord>& records) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>LevelDataList</key>\n<array>\n";
  for (const LevelRecord& record : records) {
    out << "<array><dict>\n";
    for (const auto& [key, text] : record)
      out << "<key>" << escaped(key) << "</key><string>" << escaped(text) << "</string>\n";
    out << "</dict></array>\n";
  }
  out << "</array>\n</dict>\n</plist>\n";
}

std::string joined(const std::vector<int>& values) {
  std::string text;
  // The comma goes before every value but the first: {3, 0, 12} gives "3,0,12".
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

void linkGeneratedPackWithoutLevels(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(assetPath()))
    if (entry.path().filename() != "LevelOfGuanKaList.plist")
      std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
}

}  // namespace testing_support
