#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

class PlistValue;

// A colour with components in 0..1, as emitter files give them.
struct ParticleColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

// A value and how far a particle's own draw may stray from it either way.
struct ParticleRange {
  float base = 0;
  float variance = 0;
};

// The emitter settings read from a particle property list (see assets/FORMATS.md).
// Keys the file leaves out are 0.
struct ParticleSettings {
  // Largest number of particles read from a file; more is taken for a damaged file.
  static constexpr int kMostParticles = 10000;
  // A finish size of -1 means "keep the start size".
  static constexpr float kKeepStartSize = -1;

  int maxParticles = 0;
  float duration = 0;  // seconds; negative for endless
  ParticleRange lifespan;
  ParticleRange angle;  // degrees, counter-clockwise from +x
  ParticleRange speed;  // points per second
  Vec2 gravity;         // points per second squared
  Vec2 sourcePositionVariance;
  ParticleRange startSize;
  ParticleRange finishSize;
  ParticleColor startColor, startColorVariance;
  ParticleColor finishColor, finishColorVariance;
  ParticleRange rotationStart;  // degrees, clockwise as node rotations
  ParticleRange rotationEnd;
  BlendMode blend = BlendMode::Normal;
  // The picture drawn per particle, as an asset name (the file's folder already applied).
  std::string picture;

  bool isEndless() const { return duration < 0; }
  // Particles per second: enough to keep the system full over one lifespan.
  float emissionRate() const;

  // The settings of an emitter file's root dictionary; none when it is not one.
  // `plist` is the file's asset name, which the picture is relative to.
  static std::optional<ParticleSettings> fromPlist(const PlistValue& root, std::string_view plist);
};

}  // namespace engine
