/*
 * Turns the engine's draw calls into SDL ones. beginFrame works out the scale from design units to
 * output pixels, and the draws after it map their points through toPixels with that scale, so it
 * has to run first. Each draw asks clips_ whether it is shaping a stencil, which overrides its
 * blend and sometimes its colour. A textured quad goes out as one Copy, built by rectangleCopy and
 * sent by issue, or as two triangles when it is skewed. endFrame closes open clips and flushes;
 * present is a separate step.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Texture.h"

namespace engine {
namespace {

// Two triangles sharing the diagonal from bottom left to top right, in the order cornersOf fills
// its array.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(Color4B color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(std::make_unique<SdlTextures>(renderer)), clips_(renderer) {}

SdlRenderer::~SdlRenderer() {
  // SDL frees the textures of a renderer it destroys; the copies must know first.
  textures_.reset();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::beginFrame(Size designSize) {
  design_ = designSize;
  // Must come before the size query: with a texture still set as the target, SDL would report that
  // texture's size instead of the output's.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) outputWidth_ = outputHeight_ = 0;
  clips_.startFrame(outputWidth_, outputHeight_);
  // A 480 x 800 design on a 960 x 1200 output gives scales 2 and 1.5. An empty design side falls
  // back to 1 rather than dividing by zero.
  scaleX_ = design_.width > 0 ? static_cast<float>(outputWidth_) / design_.width : 1;
  scaleY_ = design_.height > 0 ? static_cast<float>(outputHeight_) / design_.height : 1;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

// Clips still open are ended before the flush, so their content is composed into the frame that
// the flush completes.
void SdlRenderer::endFrame() {
  while (clips_.depth() > 0) clips_.end();
  SDL_RenderFlush(renderer_);
}

// Design y grows upwards and pixel y downwards. With a design height of 800 and a vertical scale
// of 1.5, y = 800 lands on row 0 and y = 0 on row 1200.
SDL_FPoint SdlRenderer::toPixels(Vec2 design) const {
  return {design.x * scaleX_, (design_.height - design.y) * scaleY_};
}

SdlRenderer::Corners SdlRenderer::cornersOf(const AffineTransform& toWorld, Vec2 origin, Size size) const {
  Vec2 local[4] = {origin, {origin.x + size.width, origin.y}, {origin.x + size.width, origin.y + size.height},
                   {origin.x, origin.y + size.height}};
  Corners corners;
  for (int i = 0; i < 4; ++i) corners.at[i] = toPixels(toWorld.apply(local[i]));
  return corners;
}

// Indices must stay within 0 to 3, since the vertex array holds four. The number of points read is
// the highest index plus one: 3 + 1 = 4 for a quad.
void SdlRenderer::fillShape(const SDL_FPoint* points, const int* indices, int indexCount, Color4B color,
                            BlendMode blend) {
  SDL_Vertex vertices[4];
  SDL_Color c = sdlColor(color);
  int count = 0;
  for (int i = 0; i < indexCount; ++i) count = std::max(count, indices[i] + 1);
  for (int i = 0; i < count; ++i) vertices[i] = {points[i], c, {0, 0}};
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
}

void SdlRenderer::fillQuad(const Corners& corners, Color4B color, BlendMode blend) {
  fillShape(corners.at, kQuadIndices, 6, color, blend);
}

void SdlRenderer::fillRect(const AffineTransform& toWorld, Size size, Color4B color, BlendMode blend) {
  // Comes before the zero alpha test below, so a fully transparent rectangle still marks its shape
  // in a solid stencil.
  if (drawsSolidStencil()) color = {255, 255, 255, 255};
  if (clips_.inStencil()) blend = BlendMode::Normal;  // an additive draw would leave the mask's alpha alone
  if (color.a == 0) return;
  Corners corners = cornersOf(toWorld, {0, 0}, size);
  if (!isAxisAligned(toWorld)) {
    fillQuad(corners, color, blend);
    return;
  }
  // A negative scale swaps opposite corners, so the smaller coordinate is taken as the edge: x
  // values of 100 and 40 give left 40 and width 60.
  float left = std::min(corners.at[0].x, corners.at[2].x);
  float top = std::min(corners.at[0].y, corners.at[2].y);
  SDL_FRect rect{left, top, std::fabs(corners.at[2].x - corners.at[0].x), std::fabs(corners.at[2].y - corners.at[0].y)};
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::drawTexture(const TextureQuad& quad) {
  if (!quad.texture || quad.size.width == 0 || quad.size.height == 0) return;
  Corners corners = cornersOf(quad.toWorld, quad.origin, quad.size);
  // The whole quad counts here, transparent parts of the picture included, so the texture is not
  // even fetched.
  if (drawsSolidStencil()) {
    fillQuad(corners, {255, 255, 255, 255}, BlendMode::Normal);
    return;
  }
  SDL_Texture* texture = textures_->get(*quad.texture);
  if (!texture) return;
  const SDL_BlendMode blend = sdlBlend(clips_.inStencil() ? BlendMode::Normal : quad.blend);
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  if (width <= 0 || height <= 0) return;

  // A quad that is still a rectangle on the output is a stretched, possibly
  // turned copy: cheaper than triangles for the software renderer, which
  // also maps turned triangles wrongly. Only a skewed quad needs geometry.
  if (std::optional<Copy> copy = rectangleCopy(texture, quad, corners, blend)) {
    issue(*copy);
    return;
  }

  // Source pixels become fractions of the texture, with v growing downwards, so the bottom corners
  // take maxY. Flips swap the ends and leave the corners in place.
  float u0 = quad.source.minX() / static_cast<float>(width);
  float u1 = quad.source.maxX() / static_cast<float>(width);
  float vTop = quad.source.minY() / static_cast<float>(height);
  float vBottom = quad.source.maxY() / static_cast<float>(height);
  if (quad.flipX) std::swap(u0, u1);
  if (quad.flipY) std::swap(vTop, vBottom);
  SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  SDL_Color tint = sdlColor(quad.tint);
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {corners.at[i], tint, uv[i]};
  SDL_SetTextureBlendMode(texture, blend);
  // The vertices carry the tint on this path; the texture's own modulation, which issue may have
  // left coloured, goes back to neutral.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
}

// Ignores the clip state and uses the quad's own blend, unlike drawTexture, which forces normal
// blending inside a stencil.
std::optional<SdlRenderer::Copy> SdlRenderer::copyOf(const TextureQuad& quad) {
  if (!quad.texture || quad.size.width == 0 || quad.size.height == 0) return std::nullopt;
  SDL_Texture* texture = textures_->get(*quad.texture);
  if (!texture) return std::nullopt;
  return rectangleCopy(texture, quad, cornersOf(quad.toWorld, quad.origin, quad.size), sdlBlend(quad.blend));
}

std::optional<SdlRenderer::Copy> SdlRenderer::rectangleCopy(SDL_Texture* texture, const TextureQuad& quad,
                                                           const Corners& corners, SDL_BlendMode blend) {
  Copy copy;
  copy.texture = texture;
  copy.tint = quad.tint;
  copy.blend = blend;
  SDL_FPoint origin = corners.at[0];
  SDL_FPoint across{corners.at[1].x - origin.x, corners.at[1].y - origin.y};  // along the bottom edge
  SDL_FPoint up{corners.at[3].x - origin.x, corners.at[3].y - origin.y};      // along the left edge
  float width = std::hypot(across.x, across.y);
  float height = std::hypot(up.x, up.y);
  // An empty copy differs from no copy: issue skips it, while no copy would make drawTexture go on
  // to triangles.
  if (width == 0 || height == 0) return copy;  // nothing to see
  // The dot product over both lengths is the cosine of the angle between the edges, so up to about
  // 0.06 degrees off square still passes as a rectangle.
  if (std::fabs(across.x * up.x + across.y * up.y) > 1e-3f * width * height) return std::nullopt;

  // Pixel rows run down, so an unmirrored quad has its left edge pointing up
  // the screen, against the bottom edge turned a quarter clockwise.
  bool mirrored = across.x * up.y - across.y * up.x > 0;
  bool flipX = quad.flipX;
  // Mirroring is expressed as a vertical flip plus a turn, and it cancels a flip the quad already
  // asks for.
  bool flipY = quad.flipY != mirrored;
  // With y running down, a positive angle is clockwise, as SDL expects.
  double angle = std::atan2(across.y, across.x) * 180 / M_PI;
  // Mirrored left to right, the edges are (-w, 0) and (0, -h): that gives a vertical flip and 180
  // degrees, which this step reduces to a horizontal flip with no turn. The angle may come out as
  // 180 or -180, hence the inner fabs.
  if (std::fabs(std::fabs(angle) - 180) < 1e-3) {  // a half turn is both flips
    angle = 0;
    flipX = !flipX;
    flipY = !flipY;
  }
  // Rounding noise is snapped to exactly 0, because issue compares with 0 to choose the plain
  // copy.
  if (std::fabs(angle) < 1e-3) angle = 0;

  // SDL turns a copy about the middle of its target, so the target is the unturned rectangle
  // around the quad's centre. A 100 x 50 quad centred on (200, 200) gets {150, 175, 100, 50} at
  // whatever angle.
  SDL_FPoint centre{(corners.at[0].x + corners.at[2].x) / 2, (corners.at[0].y + corners.at[2].y) / 2};
  copy.target = {centre.x - width / 2, centre.y - height / 2, width, height};
  // SDL copies take whole source pixels, so fractions are rounded here; the triangle path keeps
  // them.
  copy.source = {static_cast<int>(std::lround(quad.source.origin.x)), static_cast<int>(std::lround(quad.source.origin.y)),
                 static_cast<int>(std::lround(quad.source.size.width)),
                 static_cast<int>(std::lround(quad.source.size.height))};
  copy.angle = angle;
  copy.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
  return copy;
}

void SdlRenderer::issue(const Copy& copy) {
  if (copy.target.w == 0 || copy.target.h == 0) return;
  // Blend and modulation are state of the texture, shared by all its draws, so they are set again
  // for every copy.
  SDL_SetTextureBlendMode(copy.texture, copy.blend);
  SDL_SetTextureColorMod(copy.texture, copy.tint.r, copy.tint.g, copy.tint.b);
  SDL_SetTextureAlphaMod(copy.texture, copy.tint.a);
  if (copy.flip == SDL_FLIP_NONE && copy.angle == 0)
    SDL_RenderCopyF(renderer_, copy.texture, &copy.source, &copy.target);
  else
    SDL_RenderCopyExF(renderer_, copy.texture, &copy.source, &copy.target, copy.angle, nullptr, copy.flip);
}

void SdlRenderer::drawTriangles(const TexturedTriangles& triangles) {
  if (!triangles.texture || triangles.vertices.size() < 3) return;
  // Leftover vertices that do not make a full triangle are dropped: 8 vertices draw 6.
  std::size_t count = triangles.vertices.size() - triangles.vertices.size() % 3;
  std::vector<SDL_Vertex> vertices(count);
  if (drawsSolidStencil()) {
    for (std::size_t i = 0; i < count; ++i)
      vertices[i] = {toPixels(triangles.toWorld.apply(triangles.vertices[i].position)), {255, 255, 255, 255}, {0, 0}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(count), nullptr, 0);
    return;
  }
  SDL_Texture* texture = textures_->get(*triangles.texture);
  if (!texture) return;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  if (width <= 0 || height <= 0) return;
  SDL_Color tint = sdlColor(triangles.tint);
  // Texture coordinates arrive in pixels: x = 64 in a texture 256 wide becomes 0.25.
  for (std::size_t i = 0; i < count; ++i) {
    const TexturedVertex& v = triangles.vertices[i];
    vertices[i] = {toPixels(triangles.toWorld.apply(v.position)), tint,
                   {v.texCoord.x / static_cast<float>(width), v.texCoord.y / static_cast<float>(height)}};
  }
  SDL_SetTextureBlendMode(texture, sdlBlend(clips_.inStencil() ? BlendMode::Normal : triangles.blend));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(count), nullptr, 0);
}

bool SdlRenderer::beginClip(const ClipSettings& settings) { return clips_.begin(settings); }

void SdlRenderer::beginClipContent() { clips_.beginContent(); }

void SdlRenderer::endClip() { clips_.end(); }

}  // namespace engine
