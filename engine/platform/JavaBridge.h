#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A static method of the app's Java part, found by JavaBridge::findStaticMethod.
// Class names are slash-separated ("com/example/Thing"); signatures are Java
// type descriptors ("()V", "(II)V", "()I").
struct JavaStaticMethod {
  std::string className;
  std::string name;
  std::string signature;
};

// The facility for calling static methods of the app's Java part. The game
// looks a method up first and calls it only when the lookup succeeds; a failed
// lookup is how a missing class or method shows. Arguments are ints, results
// are void or int. Every call is made on the game thread and returns at once.
//
// Implementations: ScriptedJavaBridge (tests and the headless driver) and the
// desktop host's simulated Java part, which implements this interface directly.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  virtual std::optional<JavaStaticMethod> findStaticMethod(std::string_view className, std::string_view name,
                                                           std::string_view signature) = 0;
  virtual void callStaticVoidMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) = 0;
  virtual int callStaticIntMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) = 0;
};

// Installs the process's bridge; null uninstalls it. With none installed every
// lookup fails, so the game skips each call.
void setJavaBridge(std::unique_ptr<JavaBridge> bridge);
JavaBridge& javaBridge();

}  // namespace engine
