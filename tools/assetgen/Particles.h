#pragma once

// Particle systems: property lists with the emitter keys of
// assets/FORMATS.md, each drawing a small texture picture that lives in the
// same folder as the property list ("particle_<texture>.png").

#include <map>
#include <string>

#include "Manifest.h"

namespace assetgen {

// The texture picture a particle entry draws, relative to the asset folder.
std::string particleTexture(const Entry& particle);

std::map<std::string, std::string> buildParticle(const Entry& particle);

// The texture picture itself (texture kinds: dot, star, spark, shard, ring).
std::string particleTexturePng(const std::string& kind);

}  // namespace assetgen
