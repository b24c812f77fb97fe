/*
 * Resolves test paths against folders fixed at build time and provides temporary folders that live
 * as long as their object.
 */
#include "support/Paths.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

std::filesystem::path fixturePath(const std::string& relative) {
  return std::filesystem::path(LUDORA_TEST_FIXTURES) / relative;
}

std::filesystem::path sourcePath(const std::string& relative) {
  return std::filesystem::path(LUDORA_SOURCE_DIR) / relative;
}

std::filesystem::path assetPath(const std::string& relative) {
  return std::filesystem::path(LUDORA_ASSET_DIR) / relative;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ludora-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
  // real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
