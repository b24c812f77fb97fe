#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/particles/ParticleSettings.h"

namespace engine {

// An emitter read from a particle property list, drawn as one picture per
// particle. It emits from its position while active; a finite system stops
// emitting when its duration has passed and is finished once its last
// particle has died, and can then remove itself.
//
// Particles move in the emitter's parent space by default (free), so an
// emitter that moves leaves a trail; relative ones move with the emitter. The
// spread comes from a private generator seeded by the file name, so particles
// never draw from the game's random source.
class ParticleSystem : public Node {
 public:
  enum class PositionType {
    Free,      // where they were emitted, in the parent's space
    Relative,  // attached to the emitter
  };

  // Null when the file is missing or is not an emitter property list.
  static ParticleSystem* create(std::string_view plist) { return engine::create<ParticleSystem>(plist); }
  bool init(std::string_view plist);

  // Emitting: from creation (once in the running scene) until the duration has passed or stopSystem.
  bool isActive() const { return active_; }
  // Seconds; negative for an endless system.
  float getDuration() const { return settings_.duration; }
  // Stops emitting; the particles alive live out their lives.
  void stopSystem();
  // Starts over: no particles, emitting again from time 0.
  void resetSystem();
  // Not emitting and no particle left.
  bool isFinished() const { return !active_ && particles_.empty(); }

  // Whether the system leaves its parent once it is finished.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }
  void setBlendMode(BlendMode blend) { settings_.blend = blend; }
  BlendMode getBlendMode() const { return settings_.blend; }

  std::size_t getParticleCount() const { return particles_.size(); }
  const ParticleSettings& getSettings() const { return settings_; }
  const std::string& getFile() const { return file_; }

  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Particle {
    Vec2 position;  // in the emitter's space at its birth
    Vec2 velocity;
    float timeToLive;
    float size, sizePerSecond;
    float rotation, rotationPerSecond;
    ParticleColor color, colorPerSecond;
    AffineTransform birth;  // free particles: the emitter's node-to-parent transform when emitted
  };

  void step(float dt);
  void emit();
  // -1 .. 1 from the system's own generator.
  float spread();
  float vary(const ParticleRange& range) { return range.base + range.variance * spread(); }

  ParticleSettings settings_;
  std::string file_;
  RefPtr<SpriteFrame> picture_;
  std::vector<Particle> particles_;
  PositionType positionType_ = PositionType::Free;
  bool active_ = true;
  bool autoRemove_ = false;
  double elapsed_ = 0;
  float emitCounter_ = 0;
  std::uint64_t generator_ = 0;
};

}  // namespace engine
