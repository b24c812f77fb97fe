// Property lists: parsed, then every value read the ways the game reads them.
#include "FuzzWorld.h"
#include "engine/platform/PropertyList.h"

namespace {

void walk(const engine::PlistValue& value) {
  (void)value.asInteger();
  (void)value.asInt();
  (void)value.asReal();
  (void)value.asBool();
  (void)value.asString("");
  for (std::size_t i = 0; i < value.size(); ++i) {
    (void)value.keyAt(i);
    walk(value[i]);
  }
  for (const std::string& key : value.keys()) (void)value[key].asInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto root = engine::PropertyList::parseString(fuzz::text(data, size))) walk(*root);
  return 0;
}
