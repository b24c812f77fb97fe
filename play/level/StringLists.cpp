/*
 * Turns text lists from level records into strings and ints. TransferStringToIntArr cuts its text
 * at commas through SeperateStringArr, then reads each piece with readInt, so "3,,5," gives 3, 0
 * and 5.
 */
#include <cctype>
#include <climits>

#include "play/BlastPlayingScene.h"
#include "play/level/RecordText.h"

void BlastPlayingScene::SeperateStringArr(const std::string& text, std::vector<std::string>& pieces, char separator) {
  pieces.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator) continue;
    pieces.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  // A separator at the very end adds no empty piece, while one at the start or two in a row do.
  // Empty text gives no pieces.
  if (start < text.size()) pieces.push_back(text.substr(start));
}

void BlastPlayingScene::TransferStringToIntArr(const std::string& text, std::vector<int>& list) {
  // New numbers go behind those already in list, which is not cleared here.
  std::vector<std::string> pieces;
  SeperateStringArr(text, pieces, ',');
  for (const std::string& piece : pieces) list.push_back(record_text::readInt(piece));
}

namespace record_text {

int readInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Read as atoi does, but a number too large for an int stops at its limit
  // instead of being undefined.
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps long runs of digits from overflowing value. The cap is one
    // above INT_MAX so that -2147483648 can still be reached; a positive number loses that extra
    // one below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

}  // namespace record_text
