#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes of one fuzz input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The engine as the tests run it: the headless backend on virtual time, a
// seeded random source, a fixed wall clock, recorded sound, a key/value store
// in a data folder of its own. The asset folder is a fresh one, holding links
// to the generated pack when LUDORA_FUZZ_ASSETS names it, so that an input
// written into it stands beside the game's real files. Set up on first use.
class World {
 public:
  static World& get();

  const std::filesystem::path& assets() const { return assets_; }
  // Writes an asset, replacing any link or file of that name.
  void writeAsset(const std::string& name, std::string_view bytes);
  // A new running scene with nothing in it; every cache of loaded media emptied.
  void freshScene();
  void frames(int count);

 private:
  World();
  // Empties the scene while the engine's own singletons still stand.
  ~World();
  std::filesystem::path assets_;
  std::filesystem::path data_;
};

}  // namespace fuzz
