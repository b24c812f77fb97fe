/*
 * Creates textures from a file path or from bytes in memory, and caches the file ones by name. For
 * a file, only the PNG header is read here, to learn the size; the pixels stay empty, which is how
 * a file texture is told apart. New textures are autoreleased, so a caller that wants to keep one
 * must hold a reference, as the cache does.
 */
#include "engine/media/Texture.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/FileSystem.h"

namespace engine {

Texture* Texture::fromFile(std::string path, Size pixelSize) {
  auto* texture = new Texture();
  texture->path_ = std::move(path);
  texture->pixelSize_ = pixelSize;
  texture->autorelease();
  return texture;
}

Texture* Texture::fromPixels(std::string key, Size pixelSize, std::string rgba) {
  auto* texture = new Texture();
  texture->path_ = std::move(key);
  texture->pixelSize_ = pixelSize;
  texture->pixels_ = std::move(rgba);
  texture->autorelease();
  return texture;
}

bool readPngSize(const std::string& path, Size& size) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> header{};
  // A file shorter than 24 bytes fails here, before any header field is looked at.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (header[i] != kSignature[i]) return false;
  // The first chunk is IHDR: width and height, big-endian, at bytes 16..23.
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
  // Puts the most significant byte first: 0, 0, 1, 44 gives 1 * 256 + 44 = 300.
  auto readBigEndian = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  size = Size(static_cast<float>(readBigEndian(16)), static_cast<float>(readBigEndian(20)));
  return size.width > 0 && size.height > 0;
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::addImage(std::string_view name) {
  if (Texture* known = getTexture(name)) return known;
  Size size;
  // A failure is not remembered, so asking for the same name later reads the file again and can
  // succeed once it exists.
  if (!readPngSize(FileSystem::instance().fullPath(name), size)) return nullptr;
  Texture* texture = Texture::fromFile(FileSystem::instance().fullPath(name), size);
  textures_[std::string(name)] = texture;
  return texture;
}

Texture* TextureCache::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
