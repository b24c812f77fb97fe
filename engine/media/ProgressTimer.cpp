/*
 * Draws part of a sprite's picture according to a percentage, as a bar or as a sweep around a
 * midpoint, and provides actions that animate that percentage. The shown part is first worked out
 * in the unit square, with y upwards, then mapped both to the node's content size and to the
 * frame's rectangle in the texture. A bar ends up as one quad, a sweep as a fan of triangles. The
 * sprite serves as the source of frame, tint, blend and mirroring, and draw checks that it and its
 * frame exist before the helpers use them.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Renderer.h"

namespace engine {
namespace {

// NaN fails the comparison and becomes 0.
float clampUnit(float value) { return value >= 0 ? std::min(value, 1.0f) : 0.0f; }

// The part of one axis a bar shows, as fractions of the picture.
struct Span {
  float low;
  float high;
};

// The hidden remainder is split around the midpoint. With midpoint 0.5, rate 1 and fraction 0.5,
// half is shown, from 0.25 to 0.75. Midpoint 0 grows from the low end, or from the high end when
// reversed. A rate of 0 shows the whole axis whatever the fraction.
Span barSpan(float midpoint, float changeRate, float fraction, bool reverse) {
  float shown = (1 - changeRate) + changeRate * fraction;
  float from = reverse ? 1 - midpoint : midpoint;
  float low = from * (1 - shown);
  return {low, low + shown};
}

// Where the picture's unit square is left by a ray from inside it.
Vec2 rayToEdge(Vec2 centre, Vec2 direction) {
  // The nearest edge in the ray's direction ends it. Components equal to zero are left out, as
  // they never reach an edge and would divide by zero.
  float reach = INFINITY;
  if (direction.x > 0) reach = std::min(reach, (1 - centre.x) / direction.x);
  if (direction.x < 0) reach = std::min(reach, -centre.x / direction.x);
  if (direction.y > 0) reach = std::min(reach, (1 - centre.y) / direction.y);
  if (direction.y < 0) reach = std::min(reach, -centre.y / direction.y);
  // A direction of no length meets no edge; the answer is then the centre itself.
  if (!std::isfinite(reach)) reach = 0;
  return centre + direction * reach;
}

// The outline of a sweep of `sweep` radians from straight up, as seen from the
// centre: the start on the edge, the corners passed, the end on the edge.
std::vector<Vec2> sweepOutline(Vec2 centre, float sweep, bool counterClockwise) {
  // Counter-clockwise is the same sweep with x mirrored, so the angles below grow from 0 either
  // way.
  float side = counterClockwise ? -1.0f : 1.0f;
  auto direction = [&](float angle) { return Vec2(side * std::sin(angle), std::cos(angle)); };
  auto angleOf = [&](Vec2 point) {
    Vec2 d = point - centre;
    // With x passed first, atan2 measures from straight up instead of from the right; negative
    // results are moved into the range up to a full turn.
    float angle = std::atan2(side * d.x, d.y);
    return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
  };
  std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  std::vector<std::pair<float, Vec2>> passed;
  for (Vec2 corner : corners) {
    // A midpoint lying on a corner has no direction to it.
    if (corner == centre) continue;
    float angle = angleOf(corner);
    if (angle > 0 && angle < sweep) passed.emplace_back(angle, corner);
  }
  // The corners are listed in a fixed order, but the outline must meet them in the order of the
  // sweep. A quarter turn from the middle gives (0.5, 1), (1, 1), (1, 0.5).
  std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> outline{rayToEdge(centre, direction(0))};
  for (const auto& [angle, corner] : passed) outline.push_back(corner);
  outline.push_back(rayToEdge(centre, direction(sweep)));
  return outline;
}

}  // namespace

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite) return false;
  setAnchorPoint({0.5f, 0.5f});
  setSprite(sprite);
  return true;
}

// Without a sprite the old content size stays and draw shows nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
  // Keeps the percentage within 0 to 100, with NaN as 0; the drawing code relies on this range.
  percentage_ = percentage >= 0 ? std::min(percentage, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = {clampUnit(midpoint.x), clampUnit(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { barChangeRate_ = {clampUnit(rate.x), clampUnit(rate.y)}; }

// Multiplies the sprite's own colour and opacity into the node's, since the picture is drawn here
// from its frame. Results round down: 200 and 128 give 100.
DrawState ProgressTimer::spriteState(const DrawState& state) const {
  DrawState drawn = state;
  Color3B own = sprite_->getColor();
  drawn.opacity = static_cast<std::uint8_t>(state.opacity * sprite_->getOpacity() / 255);
  drawn.color = {static_cast<std::uint8_t>(state.color.r * own.r / 255),
                 static_cast<std::uint8_t>(state.color.g * own.g / 255),
                 static_cast<std::uint8_t>(state.color.b * own.b / 255)};
  return drawn;
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (!sprite_ || !sprite_->getSpriteFrame()) return;
  DrawState drawn = spriteState(state);
  if (drawn.opacity == 0) return;
  if (type_ == ProgressType::Bar)
    drawBar(renderer, drawn);
  else
    drawRadial(renderer, drawn);
}

void ProgressTimer::drawBar(Renderer& renderer, const DrawState& state) {
  float fraction = percentage_ / 100;
  Span x = barSpan(midpoint_.x, barChangeRate_.x, fraction, reverse_);
  Span y = barSpan(midpoint_.y, barChangeRate_.y, fraction, reverse_);
  if (x.high <= x.low || y.high <= y.low) return;
  SpriteFrame* frame = sprite_->getSpriteFrame();
  Rect picture = frame->getRect();
  Size size = getContentSize();
  // The texture runs top-down and may be mirrored; pick the same part of it.
  Span u = sprite_->isFlippedX() ? Span{1 - x.high, 1 - x.low} : x;
  // Unit y runs up and texture v down, so unmirrored the range is turned over: the lowest quarter,
  // 0 to 0.25, is v 0.75 to 1.
  Span v = sprite_->isFlippedY() ? y : Span{1 - y.high, 1 - y.low};
  TextureQuad quad;
  quad.texture = frame->getTexture();
  quad.source = Rect(picture.minX() + u.low * picture.size.width, picture.minY() + v.low * picture.size.height,
                     (u.high - u.low) * picture.size.width, (v.high - v.low) * picture.size.height);
  quad.toWorld = state.transform;
  quad.origin = {x.low * size.width, y.low * size.height};
  quad.size = {(x.high - x.low) * size.width, (y.high - y.low) * size.height};
  quad.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  quad.blend = sprite_->getBlendMode();
  // The source above was chosen for the mirrored picture; these flags still have to mirror that
  // part within its quad.
  quad.flipX = sprite_->isFlippedX();
  quad.flipY = sprite_->isFlippedY();
  renderer.drawTexture(quad);
}

void ProgressTimer::drawRadial(Renderer& renderer, const DrawState& state) {
  if (percentage_ <= 0) return;
  float sweep = 2 * std::numbers::pi_v<float> * percentage_ / 100;
  std::vector<Vec2> outline = sweepOutline(midpoint_, sweep, reverse_);
  SpriteFrame* frame = sprite_->getSpriteFrame();
  Rect picture = frame->getRect();
  Size size = getContentSize();
  // Maps a unit-square point to its place in the node and in the texture. Mirroring goes into the
  // texture coordinates, as the triangles are given no flip flags.
  auto vertex = [&](Vec2 unit) {
    float u = sprite_->isFlippedX() ? 1 - unit.x : unit.x;
    float v = sprite_->isFlippedY() ? unit.y : 1 - unit.y;
    return TexturedVertex{{unit.x * size.width, unit.y * size.height},
                          {picture.minX() + u * picture.size.width, picture.minY() + v * picture.size.height}};
  };
  TexturedTriangles fan;
  fan.texture = frame->getTexture();
  fan.toWorld = state.transform;
  fan.tint = {state.color.r, state.color.g, state.color.b, state.opacity};
  fan.blend = sprite_->getBlendMode();
  // The outline has at least its start and end, so the subtraction cannot wrap. A full turn from
  // the middle passes four corners: six points, five triangles.
  fan.vertices.reserve(3 * (outline.size() - 1));
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    fan.vertices.push_back(vertex(midpoint_));
    fan.vertices.push_back(vertex(outline[i]));
    fan.vertices.push_back(vertex(outline[i + 1]));
  }
  renderer.drawTriangles(fan);
}

bool ProgressTo::init(float duration, float percentage) {
  to_ = percentage;
  return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  timer_ = dynamic_cast<ProgressTimer*>(target);
  // Read at the start, not at init, so the action goes on from whatever the timer shows then. On
  // another kind of node timer_ is null and update does nothing.
  if (timer_) from_ = timer_->getPercentage();
}

void ProgressTo::update(float t) {
  if (!timer_) return;
  // The end value is set directly to avoid a rounding error in the last step. From 20 to 80, t =
  // 0.5 gives 50.
  timer_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
  start_ = fromPercentage;
  return ProgressTo::init(duration, toPercentage);
}

void ProgressFromTo::startWithTarget(Node* target) {
  ProgressTo::startWithTarget(target);
  // Must follow the base call, which has just put the timer's current percentage into from_.
  from_ = start_;
}

}  // namespace engine
