#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

class Texture;

// What lets a texture's SDL copy know whether its renderer still exists: SDL
// frees every texture of a renderer it destroys, so a copy outliving its
// renderer must not free its own again.
struct SdlRendererLife {
  SDL_Renderer* renderer = nullptr;
  bool alive = true;
};

// The SDL copy of an engine texture for one renderer, decoded on first use and
// kept in the texture's backend slot. A texture drawn by another renderer (a
// screenshot after the window, one benchmark after another) is decoded again
// for that one.
class SdlTextures {
 public:
  explicit SdlTextures(SDL_Renderer* renderer);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // Null when the picture cannot be decoded (said once in the log).
  SDL_Texture* get(const Texture& texture);

 private:
  SDL_Texture* upload(const Texture& texture);

  std::shared_ptr<SdlRendererLife> life_;
};

}  // namespace engine
