/*
 * Makes the SDL texture on the first request and hands back the same one afterwards, a failed null
 * included. The result sits inside the engine texture together with a shared life record, so
 * either side may be destroyed first: the SdlTextures destructor marks the record dead, and the
 * stored data frees its SDL texture only while the record is alive.
 */
#include "engine/backends/sdl/SdlTextures.h"

#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

struct SdlTextureData : Texture::BackendData {
  std::shared_ptr<SdlRendererLife> owner;
  SDL_Texture* texture = nullptr;  // null: decoding failed, not tried again

  ~SdlTextureData() override {
    if (texture && owner->alive) SDL_DestroyTexture(texture);
  }
};

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer) : life_(std::make_shared<SdlRendererLife>()) {
  life_->renderer = renderer;
}

SdlTextures::~SdlTextures() { life_->alive = false; }

SDL_Texture* SdlTextures::get(const Texture& texture) {
  auto* data = dynamic_cast<SdlTextureData*>(texture.backendData());
  // The life record also serves as identity: data made through another SdlTextures holds a
  // different one and is replaced below.
  if (data && data->owner == life_) return data->texture;
  auto fresh = std::make_unique<SdlTextureData>();
  fresh->owner = life_;
  fresh->texture = upload(texture);
  SDL_Texture* result = fresh->texture;
  texture.setBackendData(std::move(fresh));
  return result;
}

SDL_Texture* SdlTextures::upload(const Texture& texture) {
  SDL_Texture* uploaded = nullptr;
  if (texture.isFromFile()) {
    SDL_Surface* surface = IMG_Load(texture.getPath().c_str());
    if (!surface) {
      log(LogLevel::Warning, "render", "cannot decode " + texture.getPath() + ": " + IMG_GetError());
      return nullptr;
    }
    uploaded = SDL_CreateTextureFromSurface(life_->renderer, surface);
    SDL_FreeSurface(surface);
  } else {
    int width = static_cast<int>(texture.getPixelSize().width);
    int height = static_cast<int>(texture.getPixelSize().height);
    // Four bytes per pixel: a 64 x 64 picture needs 16384 bytes. A shorter buffer is refused, as
    // SDL would read past its end.
    if (width <= 0 || height <= 0 ||
        texture.getPixels().size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
      return nullptr;
    uploaded = SDL_CreateTexture(life_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // Rows are tightly packed, so the pitch is just width * 4.
    if (uploaded && SDL_UpdateTexture(uploaded, nullptr, texture.getPixels().data(), width * 4) != 0) {
      SDL_DestroyTexture(uploaded);
      uploaded = nullptr;
    }
  }
  if (!uploaded) {
    log(LogLevel::Warning, "render", "cannot upload " + texture.getPath() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
  return uploaded;
}

}  // namespace engine
