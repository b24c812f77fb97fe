#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "play/board/FruitMap.h"
#include "support/EngineFixture.h"

namespace {

class FruitMapTest : public testing_support::EngineFixture {};

std::vector<int> codesInOrder(const FruitMap& map) {
  std::vector<int> codes;
  for (const auto& [serial, entry] : map) codes.push_back(entry.data.code);
  return codes;
}

TEST_F(FruitMapTest, PiecesWalkInTheOrderTheyWereEnteredWhateverTheirAddresses) {
  std::vector<engine::Sprite*> sprites;
  for (int i = 0; i < 6; ++i) sprites.push_back(engine::Sprite::create());
  FruitMap map;
  // Enter them against their address order.
  for (int i = 5; i >= 0; --i) map.insert(sprites[i], FruitData{i, 0, 0, 0});
  EXPECT_EQ(codesInOrder(map), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  // A replaced record keeps its place; an erased one leaves; a new one goes last.
  map.insert(sprites[3], FruitData{33, 1, 2, 3});
  EXPECT_TRUE(map.erase(sprites[4]));
  EXPECT_FALSE(map.erase(sprites[4]));
  map.insert(sprites[4], FruitData{44, 0, 0, 0});
  EXPECT_EQ(codesInOrder(map), (std::vector<int>{5, 33, 2, 1, 0, 44}));
  ASSERT_NE(map.find(sprites[3]), nullptr);
  EXPECT_EQ(map.find(sprites[3])->y, 3);
  EXPECT_EQ(map.size(), 6u);
}

TEST_F(FruitMapTest, AnEnteredPieceStaysAliveUntilItsRecordIsErased) {
  FruitMap map;
  engine::Sprite* sprite = engine::Sprite::create();
  map.insert(sprite, FruitData{1, 0, 0, 0});
  frames(1);  // the release pool lets go of the creation reference
  EXPECT_EQ(sprite->referenceCount(), 1);
  map.clear();
  EXPECT_TRUE(map.empty());
}

}  // namespace
