/*
 * Records what a drawing backend would be asked to draw, so tests can query it by position,
 * texture or area. Each draw becomes a DrawCall with world corners and the clip in force. Draws
 * between beginClip() and beginClipContent() form that clip's stencil; the others land in calls_.
 * open_ is the stack of clips not yet ended, and calls out of order are noted in errors_ instead
 * of stopping the test.
 */
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/Texture.h"

namespace testing_support {
namespace {

using engine::Vec2;

// Twice the signed area of triangle a, b, p; the sign tells the side of line ab on which p lies.
// With a (0,0) and b (2,0), p (0,1) gives 2 and p (0,-1) gives -2.
float cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool inTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  // A triangle without area covers nothing.
  if (std::fabs(cross(a, b, c)) < 1e-6f) return false;
  float ab = cross(a, b, p), bc = cross(b, c, p), ca = cross(c, a, p);
  // Inside, the three values share a sign, whichever way the triangle winds; zero counts as
  // neither, so edges are inside. For (0,0), (4,0), (0,4), point (1,1) gives 4, 8, 4 and is
  // inside, while (5,5) gives 20, -24, 20 and is outside.
  bool anyNegative = ab < 0 || bc < 0 || ca < 0;
  bool anyPositive = ab > 0 || bc > 0 || ca > 0;
  return !(anyNegative && anyPositive);
}

std::string textureName(const engine::Texture* texture) { return texture ? texture->getPath() : std::string(); }

}  // namespace

bool DrawCall::covers(Vec2 world) const {
  if (kind == Kind::Triangles) {
    // Adding 2 to i avoids the unsigned wrap that size() - 2 would give on an empty list, and
    // skips an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < triangleCorners.size(); i += 3)
      if (inTriangle(triangleCorners[i], triangleCorners[i + 1], triangleCorners[i + 2], world)) return true;
    return false;
  }
  // Corners are tested as two triangles so that rounding at an edge does not matter.
  return inTriangle(corners[0], corners[1], corners[2], world) || inTriangle(corners[0], corners[2], corners[3], world);
}

bool DrawCall::showsAt(Vec2 world) const { return covers(world) && (!clip || clip->allows(world)); }

// The area before clipping, independent of winding. A 4 by 3 rectangle gives 6 + 6 = 12;
// overlapping triangles are each counted in full.
float DrawCall::area() const {
  auto triangleArea = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs(cross(a, b, c)) / 2; };
  if (kind != Kind::Triangles)
    return triangleArea(corners[0], corners[1], corners[2]) + triangleArea(corners[0], corners[2], corners[3]);
  float total = 0;
  for (std::size_t i = 0; i + 2 < triangleCorners.size(); i += 3)
    total += triangleArea(triangleCorners[i], triangleCorners[i + 1], triangleCorners[i + 2]);
  return total;
}

bool ClipRecord::allows(Vec2 world) const {
  bool inMask = false;
  for (const DrawCall& call : stencil) {
    // Alpha comes from the tint alone, not from picture pixels. A tint alpha of 51 is 0.2 and
    // passes a threshold of 0.1. From a threshold of 1 on, the test is off, since no alpha could
    // exceed it.
    bool counts = settings.alphaThreshold >= 1 || call.tint.a / 255.0f > settings.alphaThreshold;
    if (counts && call.showsAt(world)) inMask = true;
  }
  // Comparing with inverted flips the mask: a point outside the stencil passes only an inverted
  // clip. An empty stencil thus lets nothing through, or everything when inverted. Every enclosing
  // clip must agree too.
  return inMask != settings.inverted && (!outer || outer->allows(world));
}

void RecordingRenderer::beginFrame(engine::Size) {
  // calls_ holds the latest frame only, while errors_ carries over from frame to frame.
  clear();
  if (!open_.empty()) errors_.push_back("a frame began inside a clip");
  // A clip left open is dropped here, so it cannot catch the new frame's draws.
  open_.clear();
}

void RecordingRenderer::endFrame() {
  ++frames_;
  if (!open_.empty()) errors_.push_back("a frame ended inside a clip");
}

void RecordingRenderer::clear() { calls_.clear(); }

void RecordingRenderer::fillRect(const engine::AffineTransform& toWorld, engine::Size size, engine::Color4B color,
                                 engine::BlendMode blend) {
  DrawCall call;
  call.kind = DrawCall::Kind::Fill;
  call.toWorld = toWorld;
  call.local = engine::Rect(Vec2(), size);
  call.tint = color;
  call.blend = blend;
  record(std::move(call));
}

void RecordingRenderer::drawTexture(const engine::TextureQuad& quad) {
  DrawCall call;
  call.kind = DrawCall::Kind::Texture;
  call.texture = textureName(quad.texture);
  call.source = quad.source;
  call.toWorld = quad.toWorld;
  call.local = engine::Rect(quad.origin, quad.size);
  call.tint = quad.tint;
  call.blend = quad.blend;
  call.flipX = quad.flipX;
  call.flipY = quad.flipY;
  record(std::move(call));
}

void RecordingRenderer::drawTriangles(const engine::TexturedTriangles& triangles) {
  DrawCall call;
  call.kind = DrawCall::Kind::Triangles;
  call.texture = textureName(triangles.texture);
  call.toWorld = triangles.toWorld;
  for (const engine::TexturedVertex& vertex : triangles.vertices) {
    // Corners go to world space here, since record() does so only for rectangles. They share their
    // index with texCoords.
    call.triangleCorners.push_back(triangles.toWorld.apply(vertex.position));
    call.texCoords.push_back(vertex.texCoord);
  }
  if (triangles.vertices.size() % 3 != 0) errors_.push_back("triangles with a vertex count not a multiple of 3");
  call.tint = triangles.tint;
  call.blend = triangles.blend;
  record(std::move(call));
}

void RecordingRenderer::record(DrawCall call) {
  if (call.kind != DrawCall::Kind::Triangles) {
    const engine::Rect& r = call.local;
    // The corners run round the rectangle, so 0 and 2 lie on a diagonal; covers() and area() split
    // it there.
    call.corners = {call.toWorld.apply({r.minX(), r.minY()}), call.toWorld.apply({r.maxX(), r.minY()}),
                    call.toWorld.apply({r.maxX(), r.maxY()}), call.toWorld.apply({r.minX(), r.maxY()})};
  }
  call.clip = currentClip();
  if (!open_.empty() && !open_.back().inContent) {
    open_.back().record->stencil.push_back(std::move(call));
    return;
  }
  calls_.push_back(std::move(call));
}

std::shared_ptr<const ClipRecord> RecordingRenderer::currentClip() const {
  // A stencil call is limited by the clips around its own; content by its own clip too.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (it->inContent) return it->record;
  return nullptr;
}

bool RecordingRenderer::beginClip(const engine::ClipSettings& settings) {
  auto record = std::make_shared<ClipRecord>();
  record->settings = settings;
  // The enclosing clip is looked up before the new one goes on the stack.
  record->outer = currentClip();
  open_.push_back({std::move(record), false});
  return true;
}

void RecordingRenderer::beginClipContent() {
  if (open_.empty() || open_.back().inContent) {
    errors_.push_back("beginClipContent without a stencil being drawn");
    return;
  }
  open_.back().inContent = true;
}

void RecordingRenderer::endClip() {
  if (open_.empty() || !open_.back().inContent) {
    errors_.push_back("endClip without clip content");
    // A clip ended during its stencil is still removed, so later draws are filed at the right
    // level.
    if (!open_.empty()) open_.pop_back();
    return;
  }
  // Only the stack entry goes; recorded calls keep the clip alive through their shared pointers.
  open_.pop_back();
}

// The pointers lead into calls_, so they hold until the next draw or clear. Stencil draws are not
// searched.
std::vector<const DrawCall*> RecordingRenderer::withTexture(std::string_view suffix) const {
  std::vector<const DrawCall*> found;
  for (const DrawCall& call : calls_)
    if (call.kind != DrawCall::Kind::Fill && call.texture.ends_with(suffix)) found.push_back(&call);
  return found;
}

const DrawCall& RecordingRenderer::only() const {
  // A static object keeps the returned reference valid after the failure is noted, because
  // ADD_FAILURE lets the test go on.
  static const DrawCall none;
  if (calls_.size() == 1) return calls_.front();
  ADD_FAILURE() << "expected one draw call, got " << calls_.size();
  return none;
}

std::vector<const DrawCall*> RecordingRenderer::fills() const {
  std::vector<const DrawCall*> found;
  for (const DrawCall& call : calls_)
    if (call.kind == DrawCall::Kind::Fill) found.push_back(&call);
  return found;
}

}  // namespace testing_support
