#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// How a tweened picture stands at one end of its movement.
struct TweenPose {
  float scale = 1;
  float opacity = 255;  // 0..255
  float rotation = 0;   // degrees, clockwise as node rotations
  Vec2 offset;          // points from the centre of the armature's content

  // The pose a fraction t (0..1) of the way from this one to `to`.
  TweenPose towards(const TweenPose& to, float t) const;
};

struct MovementTween {
  std::string picture;
  TweenPose from;
  TweenPose to;
};

// One movement of an animation file: its timing and what it shows, either
// frames of the sheet for equal parts of the duration or one tweened picture.
struct MovementData {
  std::string name;
  float duration = 0;  // seconds
  bool loop = false;
  float blend = 0;  // seconds; kept and reported, the drawing does not cross-fade
  std::vector<std::string> frames;
  std::optional<MovementTween> tween;
};

// An animation file (.ExportJson) as the store keeps it.
struct ArmatureData {
  std::string name;
  std::string texture;  // as the file names them; a registration may give others
  std::string sheet;
  Size size;
  std::vector<MovementData> movements;

  // The first movement with the name, or null.
  const MovementData* findMovement(std::string_view movement) const;
  // The movement's position in the file, or -1.
  int indexOf(std::string_view movement) const;

  // Reads the JSON text of an animation file; on failure none, and `error` says why.
  static std::optional<ArmatureData> fromJson(std::string_view text, std::string& error);
};

}  // namespace engine
