#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

// One call made through a ScriptedJavaBridge.
struct JavaCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<int> arguments;
  bool returnsInt = false;
  int result = 0;  // what an int method answered; 0 for void methods

  bool operator==(const JavaCall&) const = default;
};

// "com/example/Thing.Method(II)V [1, 2]", with " -> 7" for int methods.
std::string describe(const JavaCall& call);
std::ostream& operator<<(std::ostream& out, const JavaCall& call);

// A Java part that answers from a script and records every call in order:
// used by the tests and by the headless driver. Scripts are per method name,
// whatever the class and signature. An int method with no script answers the
// default answer (0 unless set).
class ScriptedJavaBridge : public JavaBridge {
 public:
  // From now on every call of `method` answers `value`.
  void answer(std::string_view method, int value);
  // Successive calls answer the values in order, then repeat the last one
  // (an empty sequence falls back to the default answer).
  void answerSequence(std::string_view method, std::vector<int> values);
  void setDefaultAnswer(int value) { defaultAnswer_ = value; }
  // Lookups of a missing method, or of any method of a missing class, fail.
  void setMissing(std::string_view method, bool missing = true);
  void setClassMissing(std::string_view className, bool missing = true);

  const std::vector<JavaCall>& calls() const { return calls_; }
  std::vector<JavaCall> callsTo(std::string_view method) const;
  std::size_t countOf(std::string_view method) const;
  // Every lookup that failed, in order.
  const std::vector<JavaStaticMethod>& failedLookups() const { return failedLookups_; }
  void clearCalls();

  std::optional<JavaStaticMethod> findStaticMethod(std::string_view className, std::string_view name,
                                                   std::string_view signature) override;
  void callStaticVoidMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) override;
  int callStaticIntMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) override;

 private:
  struct Script {
    std::vector<int> values;
    std::size_t next = 0;
  };

  std::map<std::string, Script, std::less<>> scripts_;
  std::set<std::string, std::less<>> missingMethods_;
  std::set<std::string, std::less<>> missingClasses_;
  std::vector<JavaCall> calls_;
  std::vector<JavaStaticMethod> failedLookups_;
  int defaultAnswer_ = 0;
};

}  // namespace engine
