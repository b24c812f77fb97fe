/*
 * Runs a particle emitter as a scene node. init loads the settings and picture and seeds the
 * generator; entering the scene schedules step, which emits new particles, ages and moves those
 * alive, and drops the dead ones. draw only reads that state and sends one textured quad per
 * visible particle. particles_ is shared by these stages and stays in emission order, at no more
 * than maxParticles entries.
 */
#include "engine/media/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Renderer.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kTimer = "engine.particles";
// Frame times are sums of float intervals; a duration reached within this margin has passed.
constexpr double kDueMargin = 1e-6;

// The cast to unsigned char gives bytes above 127 the same hash whether or not plain char is
// signed. Systems made from the same file name start with the same seed and so repeat the same
// draws.
std::uint64_t seedFor(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

ParticleColor clamped(ParticleColor c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

// Turns two end values into a rate: going from 1 to 0 over 2 seconds gives -0.5. The life must not
// be 0; emit passes at least 1e-6.
ParticleColor perSecond(ParticleColor from, ParticleColor to, float life) {
  return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

// Multiplies a 0..1 component into the node's own byte, dropping the fraction: 0.5 of 255 gives
// 127.
std::uint8_t scaled(float unit, std::uint8_t by) {
  return static_cast<std::uint8_t>(clampedOrLow(unit, 0.0f, 1.0f) * by);
}

// The angle is negated because particle rotations run clockwise while the matrix turns
// counter-clockwise: 90 degrees gives cosine 0 and sine -1.
AffineTransform placed(Vec2 position, float rotationDegrees) {
  float radians = -rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  float cosine = std::cos(radians), sine = std::sin(radians);
  return {cosine, sine, -sine, cosine, position.x, position.y};
}

}  // namespace

bool ParticleSystem::init(std::string_view plist) {
  // Only a file is read: a folder name (or "") must not reach the XML reader.
  if (!FileSystem::instance().exists(plist)) {
    logf(LogLevel::Warning, "particles", "%.*s is missing", static_cast<int>(plist.size()), plist.data());
    return false;
  }
  std::optional<PlistValue> root = PropertyList::parseFile(FileSystem::instance().fullPath(plist));
  if (!root) return false;
  std::optional<ParticleSettings> settings = ParticleSettings::fromPlist(*root, plist);
  if (!settings) {
    logf(LogLevel::Warning, "particles", "%.*s is not an emitter", static_cast<int>(plist.size()), plist.data());
    return false;
  }
  // Members are written only from here on, after the checks that can fail.
  settings_ = std::move(*settings);
  file_ = std::string(plist);
  generator_ = seedFor(plist);
  // A missing picture leaves the system's timing intact; it only draws nothing.
  if (!settings_.picture.empty()) picture_ = resolvePicture(settings_.picture);
  if (!picture_)
    logf(LogLevel::Warning, "particles", "%s: picture \"%s\" is missing", file_.c_str(), settings_.picture.c_str());
  // Reserves at most 256 entries up front; a larger system grows as it fills.
  particles_.reserve(static_cast<std::size_t>(std::min(settings_.maxParticles, 256)));
  return true;
}

// Stepping begins here and not in init, so a system that has not entered a scene neither emits nor
// ages.
void ParticleSystem::onEnter() {
  Node::onEnter();
  schedule(
      kTimer, [this](float dt) { step(dt); }, 0);
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

// The generator is not rewound, so a restarted system continues its random sequence instead of
// repeating the first run.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

float ParticleSystem::spread() {
  // splitmix64: small, fast and the same on every machine.
  std::uint64_t z = (generator_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly. Divided by 2^53 they give 0 up to 1, then doubling and
  // subtracting 1 moves that to -1..1: a draw of 0.5 becomes 0.
  return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

// Each spread call advances the generator, so adding, removing or reordering draws here changes
// how every later particle looks.
void ParticleSystem::emit() {
  Particle p;
  p.timeToLive = std::max(0.0f, vary(settings_.lifespan));
  p.position = {settings_.sourcePositionVariance.x * spread(), settings_.sourcePositionVariance.y * spread()};
  float radians = vary(settings_.angle) * std::numbers::pi_v<float> / 180.0f;
  float speed = vary(settings_.speed);
  p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
  // Used only as a divisor. A particle with a lifespan of 0 keeps that value and is dropped in the
  // same step that emitted it.
  float life = std::max(p.timeToLive, 1e-6f);

  p.size = std::max(0.0f, vary(settings_.startSize));
  // With the keep-size marker the finish equals this particle's own drawn start size, so the rate
  // is 0 and no finish size is drawn.
  float finishSize = settings_.finishSize.base == ParticleSettings::kKeepStartSize
                         ? p.size
                         : std::max(0.0f, vary(settings_.finishSize));
  p.sizePerSecond = (finishSize - p.size) / life;

  p.rotation = vary(settings_.rotationStart);
  p.rotationPerSecond = (vary(settings_.rotationEnd) - p.rotation) / life;

  auto colorDraw = [this](ParticleColor base, ParticleColor variance) {
    return clamped({base.r + variance.r * spread(), base.g + variance.g * spread(), base.b + variance.b * spread(),
                    base.a + variance.a * spread()});
  };
  p.color = colorDraw(settings_.startColor, settings_.startColorVariance);
  p.colorPerSecond = perSecond(p.color, colorDraw(settings_.finishColor, settings_.finishColorVariance), life);

  // Stored by value, so moving the emitter later does not shift free particles: one born with the
  // emitter at x 100 stays relative to 100 after the emitter goes to 150.
  p.birth = getNodeToParentTransform();
  particles_.push_back(p);
}

void ParticleSystem::step(float dt) {
  if (active_) {
    float rate = settings_.emissionRate();
    // The subtraction is unsigned and relies on the list never exceeding maxParticles, which the
    // cap below ensures.
    auto room = static_cast<std::size_t>(settings_.maxParticles) - particles_.size();
    if (rate > 0 && room > 0) {
      // Never more than there is room for, before the count becomes an integer.
      emitCounter_ = std::min(emitCounter_ + dt * rate, static_cast<float>(room));
      auto count = static_cast<std::size_t>(emitCounter_);
      for (std::size_t i = 0; i < count; ++i) emit();
      // The fraction carries over to the next step: at 50 per second and 0.05 seconds, 2.5 emits 2
      // and keeps 0.5, then 3.0 emits 3. A full system drops it, so no backlog bursts out when
      // places free up.
      emitCounter_ = particles_.size() < static_cast<std::size_t>(settings_.maxParticles)
                         ? emitCounter_ - static_cast<float>(count)
                         : 0;
    }
    elapsed_ += dt;
    // Checked after emitting, so the step that reaches the duration still emits. Particles already
    // alive go on through the loop below.
    if (!settings_.isEndless() && elapsed_ + kDueMargin >= settings_.duration) stopSystem();
  }

  // Kept in the order of emission, so drawing is the same on every run.
  std::size_t kept = 0;
  // Survivors are copied down over the dead in place; kept never passes the entry being read.
  // Particles emitted in this step are moved by the full dt too.
  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) continue;
    // Velocity changes before position, so gravity counts at once: from rest, gravity -100 and dt
    // 0.1 give velocity -10 and a move of -1.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
    p.color = clamped({p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                       p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt});
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  // Kept last because leaving the parent may release the final reference to this node.
  if (autoRemove_ && isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (!picture_ || particles_.empty() || state.opacity == 0) return;
  // Free particles are placed by the transform the emitter had at their birth,
  // so they need the parent's own transform to the world.
  AffineTransform parentToWorld;
  if (positionType_ == PositionType::Free) {
    const AffineTransform& mine = getNodeToParentTransform();
    // state.transform is the parent's transform times this node's own, so the inverse cancels the
    // latter. A node scaled to 0 has no inverse, so its parent is asked directly.
    if (mine.determinant() != 0)
      parentToWorld = state.transform * mine.inverted();
    else if (getParent())
      parentToWorld = getParent()->getNodeToWorldTransform();
  }
  TextureQuad quad;
  quad.texture = picture_->getTexture();
  quad.source = picture_->getRect();
  quad.blend = settings_.blend;
  for (const Particle& p : particles_) {
    if (p.size <= 0 || p.color.a <= 0) continue;
    AffineTransform base = positionType_ == PositionType::Free ? parentToWorld * p.birth : state.transform;
    quad.toWorld = base * placed(p.position, p.rotation);
    // Centres the quad on the particle, so it turns about its middle: size 10 starts at -5, -5.
    quad.origin = {-p.size / 2, -p.size / 2};
    quad.size = {p.size, p.size};
    quad.tint = {scaled(p.color.r, state.color.r), scaled(p.color.g, state.color.g), scaled(p.color.b, state.color.b),
                 scaled(p.color.a, state.opacity)};
    renderer.drawTexture(quad);
  }
}

}  // namespace engine
