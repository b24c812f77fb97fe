/*
 * Answers Java calls from prepared values and logs them for later inspection. findStaticMethod()
 * gives out a handle or records a failed lookup; the call methods take a handle, append to calls_
 * and, for int methods, choose the result from scripts_. The missing sets are consulted at lookup
 * only, so a handle obtained earlier keeps working after its method is marked missing.
 */
#include "engine/platform/ScriptedJavaBridge.h"

#include <algorithm>

namespace engine {

std::string describe(const JavaCall& call) {
  std::string text = call.className + "." + call.method + call.signature + " [";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    if (i) text += ", ";
    text += std::to_string(call.arguments[i]);
  }
  text += "]";
  if (call.returnsInt) text += " -> " + std::to_string(call.result);
  return text;
}

std::ostream& operator<<(std::ostream& out, const JavaCall& call) { return out << describe(call); }

// A sequence of one value repeats that value on every call.
void ScriptedJavaBridge::answer(std::string_view method, int value) { answerSequence(method, {value}); }

void ScriptedJavaBridge::answerSequence(std::string_view method, std::vector<int> values) {
  // Replaces any earlier script for the method and starts again at its first value.
  scripts_.insert_or_assign(std::string(method), Script{std::move(values), 0});
}

void ScriptedJavaBridge::setMissing(std::string_view method, bool missing) {
  if (missing)
    missingMethods_.emplace(method);
  else if (auto found = missingMethods_.find(method); found != missingMethods_.end())
    missingMethods_.erase(found);
}

void ScriptedJavaBridge::setClassMissing(std::string_view className, bool missing) {
  if (missing)
    missingClasses_.emplace(className);
  else if (auto found = missingClasses_.find(className); found != missingClasses_.end())
    missingClasses_.erase(found);
}

// Returns copies, which stay valid after clearCalls().
std::vector<JavaCall> ScriptedJavaBridge::callsTo(std::string_view method) const {
  std::vector<JavaCall> matching;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
               [&](const JavaCall& call) { return call.method == method; });
  return matching;
}

std::size_t ScriptedJavaBridge::countOf(std::string_view method) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const JavaCall& call) { return call.method == method; }));
}

// Scripts keep their position: the next call continues the sequence and does not restart it.
void ScriptedJavaBridge::clearCalls() {
  calls_.clear();
  failedLookups_.clear();
}

std::optional<JavaStaticMethod> ScriptedJavaBridge::findStaticMethod(std::string_view className, std::string_view name,
                                                                     std::string_view signature) {
  JavaStaticMethod method{std::string(className), std::string(name), std::string(signature)};
  // Either match is enough, and a missing method name fails for every class. The signature plays
  // no part.
  if (missingClasses_.contains(className) || missingMethods_.contains(name)) {
    failedLookups_.push_back(std::move(method));
    return std::nullopt;
  }
  return method;
}

void ScriptedJavaBridge::callStaticVoidMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) {
  calls_.push_back({method.className, method.name, method.signature, arguments, false, 0});
}

int ScriptedJavaBridge::callStaticIntMethod(const JavaStaticMethod& method, const std::vector<int>& arguments) {
  int result = defaultAnswer_;
  // The empty check also keeps size() - 1 below from wrapping around.
  if (auto found = scripts_.find(method.name); found != scripts_.end() && !found->second.values.empty()) {
    Script& script = found->second;
    // For values {3, 5}, next goes 0, 1, 2 and then stays at 2; min(2, 1) = 1, so the answers are
    // 3, 5, 5 and so on.
    result = script.values[std::min(script.next, script.values.size() - 1)];
    if (script.next < script.values.size()) ++script.next;
  }
  calls_.push_back({method.className, method.name, method.signature, arguments, true, result});
  return result;
}

}  // namespace engine
