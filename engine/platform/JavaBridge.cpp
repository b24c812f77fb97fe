/*
 * Holds the process's one Java bridge and falls back to a stub whose lookups fail, so callers get
 * a usable reference even with nothing installed.
 */
#include "engine/platform/JavaBridge.h"

namespace engine {
namespace {

// Stands in while no Java part is installed: nothing can be found.
class AbsentJavaBridge : public JavaBridge {
 public:
  std::optional<JavaStaticMethod> findStaticMethod(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void callStaticVoidMethod(const JavaStaticMethod&, const std::vector<int>&) override {}
  int callStaticIntMethod(const JavaStaticMethod&, const std::vector<int>&) override { return 0; }
};

std::unique_ptr<JavaBridge>& installed() {
  static std::unique_ptr<JavaBridge> bridge;
  return bridge;
}

}  // namespace

// Replacing the bridge destroys the previous one, so a reference obtained earlier from
// javaBridge() must not be kept across this call.
void setJavaBridge(std::unique_ptr<JavaBridge> bridge) { installed() = std::move(bridge); }

JavaBridge& javaBridge() {
  static AbsentJavaBridge absent;
  return installed() ? *installed() : absent;
}

}  // namespace engine
