#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Geometry.h"
#include "engine/core/Names.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture* texture, Rect rectInPixels);

  Texture* getTexture() const { return texture_.get(); }
  Rect getRect() const { return rect_; }
  // The picture's size in points (one pixel per point).
  Size getOriginalSize() const { return rect_.size; }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
};

// Frames by name, loaded from sprite-sheet property lists. Loading a sheet a
// second time changes nothing.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Adds the frames of a sheet (its property list and the texture it names); false when unreadable.
  bool addSpriteFramesWithFile(std::string_view plist);
  bool isSheetLoaded(std::string_view plist) const { return sheets_.count(std::string(plist)) > 0; }
  void addSpriteFrame(SpriteFrame* frame, std::string_view name);
  SpriteFrame* getSpriteFrameByName(std::string_view name) const;
  void removeAll();

 private:
  // The frame showing the whole of a file's texture, by texture (each
  // frame holds its texture, so no key outlives its texture).
  SpriteFrame* wholeFrameOf(Texture* texture);

  NameMap<RefPtr<SpriteFrame>> frames_;
  std::unordered_map<const Texture*, RefPtr<SpriteFrame>> wholeFrames_;
  std::set<std::string> sheets_;
  friend SpriteFrame* resolvePicture(std::string_view name);
};

// A picture name as the game uses it: a frame of the cache first, then a file
// of the asset folder (the whole file as one frame, shared by every sprite
// that shows it). Null when neither exists.
SpriteFrame* resolvePicture(std::string_view name);

}  // namespace engine
