#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Armature;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The short effects of play, put on the play layer at a point: particle
// bursts that go when done, skeletal animations that go when their movement
// ends, and plain pictures. Each is null when its file is missing.
namespace level_effects {

engine::ParticleSystem* burst(BlastPlayingScene& scene, std::string_view plist, engine::Vec2 at, int z, int tag = -1);
engine::Armature* playOnce(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int movement,
                           int tag = -1);
// The same, playing a movement by its name.
engine::Armature* playOnce(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z,
                           std::string_view movement, int tag = -1);
engine::Sprite* picture(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int tag = -1);
// The play layer shakes after a delay, then stands at (0, 0) again.
void shakeLayer(BlastPlayingScene& scene, float seconds, float strength, float after = 0);

}  // namespace level_effects
