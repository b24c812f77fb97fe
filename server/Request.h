#pragma once

#include <span>
#include <string_view>

#include <rapidjson/document.h>

namespace account_server {

enum class MemberType { String, Integer };

struct MemberRule {
  std::string_view name;
  MemberType type;
};

// Every request is one object whose members are exactly those of its action,
// in the action's order: "action" first and "time" last. Integers are signed
// 32-bit.
bool hasShape(const rapidjson::Value& object, std::span<const MemberRule> members);

// Reads the members of a request whose shape has been checked.
class Request {
 public:
  explicit Request(const rapidjson::Value& object) : object_(object) {}
  std::string_view text(std::string_view name) const;
  int integer(std::string_view name) const;

 private:
  const rapidjson::Value& member(std::string_view name) const;

  const rapidjson::Value& object_;
};

}  // namespace account_server
