#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

// Clipping for the SDL renderer. A clip draws its stencil into an off-screen
// mask and its content into a second, transparent target; when it ends, the
// content is laid over what was under the clip wherever the mask lets it
// through, in one pass over the pixels. Nested clips each get their own pair
// of targets and compose into the content of the clip around them, so an
// inner clip is also limited by every outer one.
//
// Content targets hold colours multiplied by their alpha (what blending into
// a transparent target gives), and the composition treats them so.
class SdlClips {
 public:
  explicit SdlClips(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlClips();
  SdlClips(const SdlClips&) = delete;
  SdlClips& operator=(const SdlClips&) = delete;

  // At the start of a frame: the output's size in pixels. Forgets clips a
  // frame left open and the targets of another size.
  void startFrame(int width, int height);

  // False when the renderer has no off-screen targets: nothing is clipped.
  bool begin(const ClipSettings& settings);
  void beginContent();
  void end();

  // Between begin and beginContent: draws shape the mask.
  bool inStencil() const { return !open_.empty() && !open_.back().inContent; }
  // Whether stencil draws count wherever they cover, whatever their alpha.
  bool marksWholeShape() const { return !open_.empty() && open_.back().settings.alphaThreshold >= 1; }
  std::size_t depth() const { return open_.size(); }

 private:
  struct Targets {
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
  };
  struct Open {
    ClipSettings settings;
    SDL_Texture* under = nullptr;  // the target the clip composes into
    bool inContent = false;
  };

  void releaseTargets();
  bool clearTarget(SDL_Texture* target);
  bool readPixels(std::vector<std::uint32_t>& into);
  void compose(const Open& clip);

  SDL_Renderer* renderer_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Targets> targets_;  // by depth, reused every frame
  std::vector<Open> open_;
  SDL_Texture* composed_ = nullptr;
  std::vector<std::uint32_t> mask_;
  std::vector<std::uint32_t> content_;
  std::vector<std::uint32_t> under_;
};

}  // namespace engine
