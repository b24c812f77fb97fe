/*
 * Keeps two maps in step: serialOf_ turns a sprite's pointer into a serial number, and bySerial_
 * holds the record under that number, which makes a walk follow entry order.
 */
#include "play/board/FruitMap.h"

FruitData& FruitMap::insert(engine::Sprite* sprite, const FruitData& data) {
  auto known = serialOf_.find(sprite);
  if (known != serialOf_.end()) {
    FruitData& record = bySerial_.at(known->second).data;
    record = data;
    return record;
  }
  std::uint64_t serial = nextSerial_++;
  serialOf_.emplace(sprite, serial);
  return bySerial_.emplace(serial, Entry{engine::RefPtr<engine::Sprite>(sprite), data}).first->second.data;
}

FruitData* FruitMap::find(const engine::Sprite* sprite) {
  auto known = serialOf_.find(sprite);
  return known == serialOf_.end() ? nullptr : &bySerial_.at(known->second).data;
}

const FruitData* FruitMap::find(const engine::Sprite* sprite) const {
  auto known = serialOf_.find(sprite);
  return known == serialOf_.end() ? nullptr : &bySerial_.at(known->second).data;
}

bool FruitMap::erase(const engine::Sprite* sprite) {
  auto known = serialOf_.find(sprite);
  if (known == serialOf_.end()) return false;
  // The record goes first because known still supplies its serial here.
  bySerial_.erase(known->second);
  serialOf_.erase(known);
  return true;
}

void FruitMap::clear() {
  // nextSerial_ is left running, so serials given out before a clear are not used again.
  bySerial_.clear();
  serialOf_.clear();
}
