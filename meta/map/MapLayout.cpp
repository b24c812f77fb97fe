// The level map's layout: how many levels it shows, which background tile
// each block shows, and where each level's button stands, from the layout
// file "Mode1_Level.plist".

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/PropertyList.h"
#include "meta/LevelChooseLayer.h"

namespace {

// As the C library's atoi reads a piece: leading blanks, an optional sign,
// then digits up to the first other character; no digits read 0. Values
// beyond an int are held at its ends rather than overflowing.
int readInteger(const std::string& piece) {
  std::size_t i = 0;
  while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i]))) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  long long value = 0;
  for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
    value = std::min<long long>(value * 10 + (piece[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void LevelChooseLayer::SeperateStringArr(const std::string& text, std::vector<std::string>& pieces, char separator) {
  pieces.clear();
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
}

void LevelChooseLayer::TransferStringToIntArr(const std::string& text, std::vector<int>& numbers) {
  std::vector<std::string> pieces;
  SeperateStringArr(text, pieces, ',');
  for (const std::string& piece : pieces) numbers.push_back(readInteger(piece));
}

std::vector<engine::Vec2> LevelChooseLayer::PairsOf(const std::vector<int>& numbers) {
  std::vector<engine::Vec2> pairs;
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    pairs.emplace_back(static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1]));
  return pairs;
}

engine::Vec2 LevelChooseLayer::LevelPosition(const std::vector<engine::Vec2>& pairs, int levelIndex) {
  if (pairs.empty() || levelIndex < 0) return {};
  const int n = static_cast<int>(pairs.size());
  engine::Vec2 at = pairs[static_cast<std::size_t>(levelIndex % n)];
  at.y += static_cast<float>(LayoutBlockHeight * (levelIndex / n));
  return at;
}

std::vector<engine::Vec2> LevelChooseLayer::ReadLayout() {
  auto root = engine::PropertyList::parseFile(engine::FileSystem::instance().fullPath(LayoutFile));
  // The file is outside input: a map without it shows its tiles and no buttons.
  const engine::PlistValue& list = root ? (*root)["PositionList"][0] : engine::PlistValue::null();
  if (!list.isString()) {
    engine::log(engine::LogLevel::Error, "map", "the level-map layout has no position list");
    return {};
  }
  std::vector<int> numbers;
  TransferStringToIntArr(list.asString(), numbers);
  std::vector<engine::Vec2> pairs = PairsOf(numbers);
  if (pairs.empty()) engine::log(engine::LogLevel::Error, "map", "the level-map layout holds no position");
  return pairs;
}

int LevelChooseLayer::LevelsShownFor(int highestUnlocked) {
  if (highestUnlocked <= MinimumLevelsHighest) return MinimumLevelsShown;
  return std::min(highestUnlocked, MostLevelsShown - 100) + 100;
}

int LevelChooseLayer::TileNumberFor(int block, int tileCount) {
  if (tileCount < 1) return 1;
  if (block <= tileCount) return block;
  int tile = block % tileCount;
  return tile == 0 ? tileCount : tile;
}
