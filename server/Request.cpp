/*
 * Checks a parsed request against its action's member list, then reads members from it by name.
 * The typed getters do no type check of their own, so hasShape must first have accepted the object
 * with rules that name the members read.
 */
#include "server/Request.h"

#include <stdexcept>

namespace account_server {

namespace {

std::string_view nameOf(const rapidjson::Value& name) {
  return {name.GetString(), name.GetStringLength()};
}

bool hasType(const rapidjson::Value& value, MemberType type) {
  switch (type) {
    case MemberType::String:
      return value.IsString();
    case MemberType::Integer:
      return value.IsInt();
  }
  return false;
}

}  // namespace

bool hasShape(const rapidjson::Value& object, std::span<const MemberRule> members) {
  // Equal counts keep the rule iterator below from running past the last rule.
  if (!object.IsObject() || object.MemberCount() != members.size()) return false;
  auto rule = members.begin();
  for (const auto& member : object.GetObject()) {
    if (nameOf(member.name) != rule->name || !hasType(member.value, rule->type)) return false;
    ++rule;
  }
  return true;
}

const rapidjson::Value& Request::member(std::string_view name) const {
  for (const auto& member : object_.GetObject()) {
    if (nameOf(member.name) == name) return member.value;
  }
  throw std::logic_error("request member read before its shape was checked");
}

std::string_view Request::text(std::string_view name) const {
  const auto& value = member(name);
  // The view points into the request's document, so it must not outlive it.
  return {value.GetString(), value.GetStringLength()};
}

int Request::integer(std::string_view name) const { return member(name).GetInt(); }

}  // namespace account_server
