#pragma once

#include <string_view>

#include "engine/platform/KeyValueStore.h"

// GlobalData's three ways of touching the store: read with a default, write
// held until the next flush, write and flush.
namespace PlayerStore {

inline int read(std::string_view key, int defaultValue) {
  return engine::keyValueStore().getInteger(key, defaultValue);
}
inline void write(std::string_view key, int value) { engine::keyValueStore().setInteger(key, value); }
inline void flush() { engine::keyValueStore().flush(); }
inline void store(std::string_view key, int value) {
  write(key, value);
  flush();
}

}  // namespace PlayerStore
