/*
 * Turns the JSON text of an animation file into an ArmatureData, or refuses it with a reason, and
 * answers lookups and pose mixing on the result. fromJson checks the document from the outside in:
 * syntax, format and version, header members, then each movement through readMovement, which hands
 * the two ends of a tween to readPose. The helpers return false and fill a shared error string at
 * the first problem, and fromJson then drops everything read so far. A caller therefore gets a
 * complete animation or none.
 */
#include "engine/media/armature/ArmatureData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <utility>

#include "engine/core/Numbers.h"

namespace engine {
namespace {

// Compared as a whole string, so a file without a "format" member, which text() reads as empty, is
// refused like one of another format.
constexpr std::string_view kFormat = "ludora-armature";
constexpr int kVersion = 1;

using Json = rapidjson::Value;

// A number that a float holds (see fittingFloat): anything else in an
// animation file is damage, refused before it is narrowed.
bool isFiniteNumber(const Json& value) { return value.IsNumber() && fittingFloat(value.GetDouble()); }

// A member that must be a string; empty when absent or of another kind.
std::string text(const Json& object, const char* key) {
  // An absent member and one of the wrong kind look the same to the caller. Callers that need the
  // value test for empty; for "texture" and "sheet" in fromJson, empty is accepted.
  auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// Reads a pose member by member; members left out keep the values of `pose`.
bool readPose(const Json& object, TweenPose& pose, std::string& error) {
  // FindMember may only be called on an object, so this test has to come first.
  if (!object.IsObject()) {
    error = "a tween pose is not an object";
    return false;
  }
  // Pairs each JSON key with the float it fills, so one loop applies the same check and conversion
  // to all of them. A new pose member needs an entry in the list below.
  struct Field {
    const char* key;
    float* value;
  };
  for (Field field : {Field{"scale", &pose.scale}, Field{"opacity", &pose.opacity}, Field{"rotation", &pose.rotation},
                      Field{"x", &pose.offset.x}, Field{"y", &pose.offset.y}}) {
    auto found = object.FindMember(field.key);
    // Only a missing key keeps the old value. A key that is present with null is found here and
    // fails the number check instead.
    if (found == object.MemberEnd()) continue;
    if (!isFiniteNumber(found->value)) {
      // Fields before the bad one are already written to the pose by now. That does no harm
      // because the failure makes the caller discard the whole movement.
      error = std::string("tween member \"") + field.key + "\" is not a number";
      return false;
    }
    *field.value = static_cast<float>(found->value.GetDouble());
  }
  return true;
}

// Fills the movement in place, so after a false return it is only partly set and must be thrown
// away. On success exactly one of frames and tween is filled.
bool readMovement(const Json& object, MovementData& movement, std::string& error) {
  if (!object.IsObject()) {
    error = "a movement is not an object";
    return false;
  }
  movement.name = text(object, "name");
  auto duration = object.FindMember("duration");
  // The order of the tests matters: the iterator is compared with the end before it is read, and
  // GetDouble is reached only for a number. A duration of 0 passes.
  if (movement.name.empty() || duration == object.MemberEnd() || !isFiniteNumber(duration->value) ||
      duration->value.GetDouble() < 0) {
    error = "a movement needs a name and a duration of 0 or more";
    return false;
  }
  // Narrowing cannot overflow here, since isFiniteNumber has already refused values that a float
  // does not hold.
  movement.duration = static_cast<float>(duration->value.GetDouble());
  if (auto loop = object.FindMember("loop"); loop != object.MemberEnd()) {
    if (!loop->value.IsBool()) {
      error = "movement \"" + movement.name + "\": loop is not true or false";
      return false;
    }
    movement.loop = loop->value.GetBool();
  }
  if (auto blend = object.FindMember("blend"); blend != object.MemberEnd()) {
    if (!isFiniteNumber(blend->value)) {
      error = "movement \"" + movement.name + "\": blend is not a number";
      return false;
    }
    movement.blend = static_cast<float>(blend->value.GetDouble());
  }

  auto frames = object.FindMember("frames");
  auto tween = object.FindMember("tween");
  // True when both members are absent or both are present. With only "frames" the sides are false
  // and true, so the movement goes on; with both they are false and false, and it is refused.
  if ((frames == object.MemberEnd()) == (tween == object.MemberEnd())) {
    error = "movement \"" + movement.name + "\" needs either frames or a tween";
    return false;
  }
  if (frames != object.MemberEnd()) {
    // An empty list is refused, so a movement shown by frames has at least one frame to divide its
    // duration by.
    if (!frames->value.IsArray() || frames->value.Empty()) {
      error = "movement \"" + movement.name + "\": frames is not a list of frame names";
      return false;
    }
    for (const Json& frame : frames->value.GetArray()) {
      if (!frame.IsString() || frame.GetStringLength() == 0) {
        error = "movement \"" + movement.name + "\": a frame is not a name";
        return false;
      }
      // Names are kept in file order and may repeat, which gives a picture more than one equal
      // part of the duration.
      movement.frames.emplace_back(frame.GetString());
    }
    return true;
  }
  const Json& tweenObject = tween->value;
  MovementTween result;
  // A tween that is not an object leaves the picture empty and so ends in the same error as one
  // without a picture name.
  if (tweenObject.IsObject()) result.picture = text(tweenObject, "picture");
  if (result.picture.empty()) {
    error = "movement \"" + movement.name + "\": the tween names no picture";
    return false;
  }
  // Either end may be left out and then keeps the TweenPose defaults. A tween with only "to" scale
  // 2 grows from scale 1 to 2 at full opacity.
  for (auto [key, pose] : {std::pair{"from", &result.from}, std::pair{"to", &result.to}}) {
    auto found = tweenObject.FindMember(key);
    if (found != tweenObject.MemberEnd() && !readPose(found->value, *pose, error)) return false;
  }
  // Assigned only after both poses have been read, so the optional never holds a half-read tween.
  movement.tween = std::move(result);
  return true;
}

}  // namespace

// Each value is mixed linearly: scale 1 towards 2 at t 0.25 gives 1.25. Rotation gets no
// wrap-around either, so 350 towards 10 degrees at t 0.5 gives 180, the long way round. t is not
// clamped, and a value outside 0..1 overshoots the ends.
TweenPose TweenPose::towards(const TweenPose& to, float t) const {
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(scale, to.scale), mix(opacity, to.opacity), mix(rotation, to.rotation),
          Vec2(mix(offset.x, to.offset.x), mix(offset.y, to.offset.y))};
}

// The pointer leads into the movements vector. It lasts only while this ArmatureData lives and its
// vector is not changed.
const MovementData* ArmatureData::findMovement(std::string_view movement) const {
  int index = indexOf(movement);
  return index < 0 ? nullptr : &movements[static_cast<std::size_t>(index)];
}

// A linear scan by exact name. fromJson does not require names to be unique, so a later movement
// with a repeated name is reached only by its index.
int ArmatureData::indexOf(std::string_view movement) const {
  for (std::size_t i = 0; i < movements.size(); ++i)
    if (movements[i].name == movement) return static_cast<int>(i);
  return -1;
}

// The error string is written only on failure, so judge the outcome by the returned optional and
// not by the string.
std::optional<ArmatureData> ArmatureData::fromJson(std::string_view json, std::string& error) {
  rapidjson::Document document;
  // Iterative: nesting in a damaged file cannot run the parser off the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
            std::to_string(document.GetErrorOffset());
    return std::nullopt;
  }
  // IsObject guards the member lookups from here on; an array or a bare number at the top level
  // stops here.
  if (!document.IsObject() || text(document, "format") != kFormat) {
    error = "not an animation file";
    return std::nullopt;
  }
  auto version = document.FindMember("version");
  // IsInt is false for 1.0 and for "1", so the version must be written as a plain integer.
  if (version == document.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kVersion) {
    error = "unknown version";
    return std::nullopt;
  }
  ArmatureData data;
  data.name = text(document, "name");
  data.texture = text(document, "texture");
  data.sheet = text(document, "sheet");
  // Only the name is mandatory, since the store files the animation under it. Texture and sheet
  // may stay empty when the registration gives them.
  if (data.name.empty()) {
    error = "no name";
    return std::nullopt;
  }
  auto size = document.FindMember("size");
  // The element count is checked before the elements are indexed. Zero is a valid width or height.
  if (size == document.MemberEnd() || !size->value.IsArray() || size->value.Size() != 2 ||
      !isFiniteNumber(size->value[0]) || !isFiniteNumber(size->value[1]) || size->value[0].GetDouble() < 0 ||
      size->value[1].GetDouble() < 0) {
    error = "size is not [width, height]";
    return std::nullopt;
  }
  data.size = {static_cast<float>(size->value[0].GetDouble()), static_cast<float>(size->value[1].GetDouble())};
  auto movements = document.FindMember("movements");
  if (movements == document.MemberEnd() || !movements->value.IsArray()) {
    error = "no movements";
    return std::nullopt;
  }
  // One bad movement refuses the whole file, while an empty list is accepted and gives an
  // animation without movements.
  for (const Json& object : movements->value.GetArray()) {
    MovementData movement;
    if (!readMovement(object, movement, error)) return std::nullopt;
    data.movements.push_back(std::move(movement));
  }
  return data;
}

}  // namespace engine
