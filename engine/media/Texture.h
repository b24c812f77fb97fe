#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Geometry.h"
#include "engine/core/Names.h"
#include "engine/core/Ref.h"

namespace engine {

// A picture the renderer can draw. The engine knows its size and where its
// pixels come from; a drawing backend decodes them on first use and keeps its
// own copy in backendData.
class Texture : public Ref {
 public:
  // A PNG file of the asset folder.
  static Texture* fromFile(std::string path, Size pixelSize);
  // Pixels made in memory (rendered text, generated masks): RGBA, row by row.
  static Texture* fromPixels(std::string key, Size pixelSize, std::string rgba);

  const std::string& getPath() const { return path_; }
  Size getPixelSize() const { return pixelSize_; }
  // Empty for a file texture.
  const std::string& getPixels() const { return pixels_; }
  bool isFromFile() const { return pixels_.empty(); }

  // Owned by the drawing backend; freed with the texture.
  struct BackendData {
    virtual ~BackendData() = default;
  };
  BackendData* backendData() const { return backendData_.get(); }
  void setBackendData(std::unique_ptr<BackendData> data) const { backendData_ = std::move(data); }

 private:
  std::string path_;
  Size pixelSize_;
  std::string pixels_;
  mutable std::unique_ptr<BackendData> backendData_;
};

// Pictures by name; one texture per file, loaded once.
class TextureCache {
 public:
  static TextureCache& instance();

  // The texture of a PNG file, or null when it does not exist or is not a PNG.
  Texture* addImage(std::string_view name);
  Texture* getTexture(std::string_view name) const;
  void removeAll();

 private:
  NameMap<RefPtr<Texture>> textures_;
};

// Width and height from a PNG file's header, without decoding it.
bool readPngSize(const std::string& path, Size& size);

}  // namespace engine
