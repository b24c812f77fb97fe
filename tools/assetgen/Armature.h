#pragma once

// Skeletal animations in our JSON format (assets/FORMATS.md): one picture per
// movement, packed into the animation's own sheet, and a tween that makes
// the movement visible (grow, fade, spin, ...).

#include <map>
#include <string>

#include "Manifest.h"

namespace assetgen {

// The frame name of a movement's picture; unique across all sheets, since
// frame names are global in the frame cache.
std::string movementPicture(const std::string& armature, int index);

// The files of one animation entry: texture, sheet and data, by path.
std::map<std::string, std::string> buildArmature(const Entry& anim);

// The entry that draws a movement's picture: the animation's look with the
// movement's own fields over it.
Entry movementLook(const Entry& anim, const Entry& move);

}  // namespace assetgen
