/*
 * Turns the root dictionary of a particle property list into a ParticleSettings value. Float
 * settings pass through number, which range and color call once for each key name they build.
 * Absent keys read as 0, so only a root that is not a dictionary makes fromPlist fail.
 */
#include "engine/media/particles/ParticleSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

// GL's "one" as a destination factor: what is drawn adds to what is under it.
constexpr int kBlendOne = 1;

float number(const PlistValue& root, std::string_view key) {
  // A number no float holds reads as left out.
  return fittingFloat(root[key].asReal(0)).value_or(0.0f);
}

// The variance key is the base key plus a suffix: "speed" pairs with "speedVariance".
ParticleRange range(const PlistValue& root, const std::string& key) {
  return {number(root, key), number(root, key + "Variance")};
}

ParticleColor color(const PlistValue& root, const std::string& prefix, const std::string& suffix) {
  return {number(root, prefix + "Red" + suffix), number(root, prefix + "Green" + suffix),
          number(root, prefix + "Blue" + suffix), number(root, prefix + "Alpha" + suffix)};
}

}  // namespace

// Steady state is one full set of particles per base lifespan: 200 particles living 4 seconds give
// 50 per second. The guard avoids dividing by zero and makes an emitter without a count or
// lifespan emit nothing.
float ParticleSettings::emissionRate() const {
  if (maxParticles <= 0 || lifespan.base <= 0) return 0;
  return static_cast<float>(maxParticles) / lifespan.base;
}

std::optional<ParticleSettings> ParticleSettings::fromPlist(const PlistValue& root, std::string_view plist) {
  if (!root.isDict()) return std::nullopt;
  ParticleSettings settings;
  double most = root["maxParticles"].asReal(0);
  if (most > kMostParticles) {
    logf(LogLevel::Warning, "particles", "%.*s: %g particles, keeping %d", static_cast<int>(plist.size()), plist.data(),
         most, kMostParticles);
  }
  // The finite check comes first because converting NaN to int is undefined. A negative count
  // becomes 0.
  settings.maxParticles = std::isfinite(most) ? static_cast<int>(std::clamp(most, 0.0, double{kMostParticles})) : 0;
  settings.duration = number(root, "duration");
  settings.lifespan = range(root, "particleLifespan");
  settings.angle = range(root, "angle");
  settings.speed = range(root, "speed");
  settings.gravity = {number(root, "gravityx"), number(root, "gravityy")};
  settings.sourcePositionVariance = {number(root, "sourcePositionVariancex"), number(root, "sourcePositionVariancey")};
  settings.startSize = range(root, "startParticleSize");
  settings.finishSize = range(root, "finishParticleSize");
  settings.startColor = color(root, "startColor", "");
  settings.startColorVariance = color(root, "startColor", "Variance");
  settings.finishColor = color(root, "finishColor", "");
  settings.finishColorVariance = color(root, "finishColor", "Variance");
  settings.rotationStart = range(root, "rotationStart");
  settings.rotationEnd = range(root, "rotationEnd");
  // Any other factor, or none, means normal blending.
  settings.blend = root["blendFuncDestination"].asInt(0) == kBlendOne ? BlendMode::Additive : BlendMode::Normal;
  const std::string& picture = root["textureFileName"].asString();
  if (!picture.empty()) {
    // The picture is named relative to the list: "fx/smoke.plist" with "dot.png" gives
    // "fx/dot.png". generic_string keeps forward slashes on every platform.
    std::filesystem::path folder = std::filesystem::path(std::string(plist)).parent_path();
    settings.picture = (folder / picture).generic_string();
  }
  return settings;
}

}  // namespace engine
