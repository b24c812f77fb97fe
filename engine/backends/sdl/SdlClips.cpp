/*
 * Clips drawing by a stencil: the stencil and the content go to two off-screen textures, which are
 * then combined on the CPU with the pixels underneath. After startFrame has set the size, begin
 * directs drawing to the mask, beginContent to the content, and end writes the result to the
 * target that was current at begin. Open clips form a stack whose depth selects the texture pair,
 * so nested clips compose from the inside out.
 */
#include "engine/backends/sdl/SdlClips.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

std::uint32_t alphaOf(std::uint32_t pixel) { return pixel >> 24; }

// The mask lets content through where the stencil drew with enough alpha.
bool passes(std::uint32_t maskPixel, const ClipSettings& settings) {
  std::uint32_t alpha = alphaOf(maskPixel);
  // A threshold of 1 or more accepts any alpha above zero. Below that the comparison is strict:
  // 0.5 gives 127.5, so 128 counts as drawn and 127 does not.
  bool drawn = settings.alphaThreshold >= 1 ? alpha > 0 : static_cast<float>(alpha) > settings.alphaThreshold * 255;
  return drawn != settings.inverted;
}

// Premultiplied content over what is under it.
std::uint32_t over(std::uint32_t content, std::uint32_t under) {
  std::uint32_t keep = 255 - alphaOf(content);
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t c = (content >> shift) & 0xFF;
    std::uint32_t u = (under >> shift) & 0xFF;
    // Adding 127 rounds the division to nearest, and the cap keeps a channel from spilling into
    // the next. With content 100 at alpha 128 over 200, keep is 127 and the result is 100 + 100 =
    // 200.
    std::uint32_t channel = std::min<std::uint32_t>(255, c + (u * keep + 127) / 255);
    result |= channel << shift;
  }
  return result;
}

}  // namespace

// SDL textures belong to their renderer, so this must run while the renderer still exists.
SdlClips::~SdlClips() { releaseTargets(); }

void SdlClips::releaseTargets() {
  for (Targets& targets : targets_) {
    if (targets.mask) SDL_DestroyTexture(targets.mask);
    if (targets.content) SDL_DestroyTexture(targets.content);
  }
  targets_.clear();
  if (composed_) SDL_DestroyTexture(composed_);
  composed_ = nullptr;
}

void SdlClips::startFrame(int width, int height) {
  if (!open_.empty()) {
    // Clips left open are dropped without composing. The outermost one's target is restored first,
    // since the current target may be a texture released below.
    SDL_SetRenderTarget(renderer_, open_.front().under);
    open_.clear();
  }
  if (width != width_ || height != height_) {
    releaseTargets();
    width_ = width;
    height_ = height;
  }
}

bool SdlClips::clearTarget(SDL_Texture* target) {
  if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  return SDL_RenderClear(renderer_) == 0;
}

bool SdlClips::begin(const ClipSettings& settings) {
  if (width_ <= 0 || height_ <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
  // Pairs are made only when nesting goes deeper than before, and are reused afterwards.
  if (targets_.size() <= open_.size()) {
    Targets fresh;
    fresh.mask = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    fresh.content = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!fresh.mask || !fresh.content) {
      if (fresh.mask) SDL_DestroyTexture(fresh.mask);
      if (fresh.content) SDL_DestroyTexture(fresh.content);
      return false;
    }
    targets_.push_back(fresh);
  }
  // Taken before clearTarget switches targets. For a nested clip this is the outer clip's mask or
  // content.
  SDL_Texture* under = SDL_GetRenderTarget(renderer_);
  if (!clearTarget(targets_[open_.size()].mask)) {
    SDL_SetRenderTarget(renderer_, under);
    return false;
  }
  open_.push_back({settings, under, false});
  return true;
}

void SdlClips::beginContent() {
  // A repeated call is ignored, as clearing again would wipe the content drawn so far.
  if (open_.empty() || open_.back().inContent) return;
  open_.back().inContent = true;
  clearTarget(targets_[open_.size() - 1].content);
}

bool SdlClips::readPixels(std::vector<std::uint32_t>& into) {
  into.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  return SDL_RenderReadPixels(renderer_, nullptr, kFormat, into.data(), width_ * 4) == 0;
}

void SdlClips::end() {
  if (open_.empty()) return;
  // Without this, a clip with no content would have its mask read as its content.
  if (!open_.back().inContent) beginContent();
  Open clip = open_.back();
  // After the pop, the stack size is this clip's own index into targets_, which compose relies on.
  open_.pop_back();
  compose(clip);
}

void SdlClips::compose(const Open& clip) {
  const Targets& targets = targets_[open_.size()];
  // The content is still the current target here, so it is read before any switch.
  bool read = readPixels(content_);
  read = SDL_SetRenderTarget(renderer_, targets.mask) == 0 && readPixels(mask_) && read;
  // The earlier result is tested last, so the target underneath is restored even when a read has
  // failed.
  read = SDL_SetRenderTarget(renderer_, clip.under) == 0 && readPixels(under_) && read;
  if (!read) return;
  for (std::size_t i = 0; i < under_.size(); ++i)
    if (passes(mask_[i], clip.settings)) under_[i] = over(content_[i], under_[i]);
  if (!composed_) {
    composed_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!composed_) return;
    // The pixels are already blended, so the copy must replace the target and not blend a second
    // time.
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(composed_, nullptr, under_.data(), width_ * 4);
  SDL_RenderCopy(renderer_, composed_, nullptr, nullptr);
}

}  // namespace engine
