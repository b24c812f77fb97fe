/*
 * Renders a string with SDL_ttf and turns the result into a texture of RGBA bytes. The requested
 * size is rounded to whole pixels and picks a font from a process-wide table, which opens it on
 * first use. The surface drawn from the text is copied into a plain byte string and freed before
 * the texture is made, so no SDL surface outlives the call.
 */
#include "engine/media/SystemFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The open fonts by pixel size, closed when the process ends.
class OpenFonts {
 public:
  // Fonts must be closed while the library is still running, so TTF_Quit comes last, and only if
  // TTF_Init succeeded.
  ~OpenFonts() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
  }

  TTF_Font* get(int pixelSize) {
    if (!ready_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(kSystemFontFile, pixelSize);
    // A failed open is not stored, so the next request for this size tries again and logs again.
    if (!font) {
      log(LogLevel::Warning, "font", std::string("cannot open ") + kSystemFontFile + ": " + TTF_GetError());
      return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
  }

 private:
  bool ready_ = TTF_Init() == 0;
  std::map<int, TTF_Font*> fonts_;
};

TTF_Font* openFont(int pixelSize) {
  static OpenFonts fonts;
  return fonts.get(pixelSize);
}

// The surface's pixels as RGBA bytes, row by row.
std::string rgbaPixels(SDL_Surface* surface) {
  std::string rgba(static_cast<std::size_t>(surface->w) * surface->h * 4, '\0');
  SDL_PixelFormat* format = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, which may be larger than width * 4 because of padding; the output
    // has no padding.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * 4, 4);
      std::uint8_t r, g, b, a;
      SDL_GetRGBA(pixel, format, &r, &g, &b, &a);
      // For a surface 10 wide, the pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
      std::size_t at = (static_cast<std::size_t>(y) * surface->w + x) * 4;
      rgba[at] = static_cast<char>(r);
      rgba[at + 1] = static_cast<char>(g);
      rgba[at + 2] = static_cast<char>(b);
      rgba[at + 3] = static_cast<char>(a);
    }
  }
  return rgba;
}

}  // namespace

std::optional<RenderedText> renderSystemText(std::string_view text, std::string_view fontName, float fontSize) {
  // Rounds to the nearest whole pixel and never below 1: 12.4 gives 12, 12.5 gives 13, and 0 or a
  // negative size gives 1.
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
  TTF_Font* font = openFont(pixelSize);
  if (!font) return std::nullopt;
  RenderedText rendered;
  if (text.empty()) {
    rendered.size = Size(0, static_cast<float>(TTF_FontHeight(font)));
    return rendered;
  }
  // SDL_ttf reads up to a terminating zero, which a string_view does not promise.
  std::string utf8(text);
  // Wrapping at width 0 breaks lines only at the text's own line breaks.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) {
    log(LogLevel::Warning, "font", std::string("cannot draw text: ") + TTF_GetError());
    return std::nullopt;
  }
  if (surface->format->BytesPerPixel != 4) {
    SDL_FreeSurface(surface);
    return std::nullopt;
  }
  rendered.size = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
  // The key joins font name, pixel size and text, so sizes 12.5 and 13 yield the same key for the
  // same text.
  std::string key = "text:" + std::string(fontName) + ":" + std::to_string(pixelSize) + ":" + utf8;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  std::string pixels = rgbaPixels(surface);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  rendered.texture = Texture::fromPixels(std::move(key), rendered.size, std::move(pixels));
  return rendered;
}

}  // namespace engine
