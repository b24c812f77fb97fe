#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"

// The record the level keeps for every piece on the board.
struct FruitData {
  int code = 0;   // ElementCode as placed
  int param = 0;  // the cell's attr at placement (a re-coloured fruit: (colour - 1) % 3 + 1)
  int x = 0;      // the cell centre at placement
  int y = 0;
};

// Piece sprite -> FruitData. Walks in the order the pieces were first
// entered, so every pass over the pieces (and every random draw made in one)
// is the same from run to run, whatever the sprites' addresses. The map holds
// a reference on each sprite, so a record whose sprite was removed from the
// board without being erased still points at a live node.
class FruitMap {
 public:
  struct Entry {
    engine::RefPtr<engine::Sprite> sprite;
    FruitData data;
  };

  // Enters or replaces the record; a replaced record keeps its place in the order.
  FruitData& insert(engine::Sprite* sprite, const FruitData& data);
  FruitData* find(const engine::Sprite* sprite);
  const FruitData* find(const engine::Sprite* sprite) const;
  bool contains(const engine::Sprite* sprite) const { return find(sprite) != nullptr; }
  bool erase(const engine::Sprite* sprite);
  void clear();
  std::size_t size() const { return bySerial_.size(); }
  bool empty() const { return bySerial_.empty(); }

  // Iteration in entry order; erase only through erase() between passes, or
  // collect first.
  using const_iterator = std::map<std::uint64_t, Entry>::const_iterator;
  using iterator = std::map<std::uint64_t, Entry>::iterator;
  iterator begin() { return bySerial_.begin(); }
  iterator end() { return bySerial_.end(); }
  const_iterator begin() const { return bySerial_.begin(); }
  const_iterator end() const { return bySerial_.end(); }

 private:
  std::map<std::uint64_t, Entry> bySerial_;
  std::unordered_map<const engine::Sprite*, std::uint64_t> serialOf_;
  std::uint64_t nextSerial_ = 0;
};
