#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Renderer.h"

namespace testing_support {

struct ClipRecord;

// One draw call as the renderer received it; positions in design points.
struct DrawCall {
  enum class Kind { Fill, Texture, Triangles };
  Kind kind = Kind::Fill;
  std::string texture;  // the texture's path or key; empty for a fill
  engine::Rect source;  // texture pixels of a quad
  engine::AffineTransform toWorld;
  engine::Rect local;  // the quad or fill in node space
  // A quad's or fill's corners: bottom left, bottom right, top right, top left of `local`.
  std::array<engine::Vec2, 4> corners{};
  std::vector<engine::Vec2> triangleCorners;  // three per triangle, design points
  std::vector<engine::Vec2> texCoords;        // one per triangle corner
  engine::Color4B tint;                       // a fill's colour, a texture's tint
  engine::BlendMode blend = engine::BlendMode::Normal;
  bool flipX = false;
  bool flipY = false;
  // The innermost clip the call was drawn in; null outside every clip.
  std::shared_ptr<const ClipRecord> clip;

  // Whether the drawn shape covers the point, regardless of clipping.
  bool covers(engine::Vec2 world) const;
  // Whether the call shows at the point: it covers it and every clip lets it through.
  bool showsAt(engine::Vec2 world) const;
  float area() const;
};

// A clip as the renderer saw it: its settings and the calls that shaped its mask.
struct ClipRecord {
  engine::ClipSettings settings;
  std::vector<DrawCall> stencil;
  std::shared_ptr<const ClipRecord> outer;

  // Whether content at the point passes this clip and the ones around it. A
  // stencil call counts where it covers the point and, under a threshold below
  // 1, where its tint alpha is above the threshold (pictures count as opaque).
  bool allows(engine::Vec2 world) const;
};

// Records every draw call of the last frame so a test can check what nodes
// draw, and checks that clips follow the renderer's contract.
class RecordingRenderer : public engine::Renderer {
 public:
  void beginFrame(engine::Size designSize) override;
  void endFrame() override;
  void fillRect(const engine::AffineTransform& toWorld, engine::Size size, engine::Color4B color,
                engine::BlendMode blend) override;
  void drawTexture(const engine::TextureQuad& quad) override;
  void drawTriangles(const engine::TexturedTriangles& triangles) override;
  bool beginClip(const engine::ClipSettings& settings) override;
  void beginClipContent() override;
  void endClip() override;

  // Visible calls (stencil calls are kept in their clip), in drawing order.
  const std::vector<DrawCall>& calls() const { return calls_; }
  // Calls whose texture path or key ends with the text.
  std::vector<const DrawCall*> withTexture(std::string_view suffix) const;
  std::vector<const DrawCall*> fills() const;
  // The one call of the frame; a test failure, and an empty call, when there
  // is not exactly one.
  const DrawCall& only() const;
  // Calls that break the clip contract ("content before beginClip", ...).
  const std::vector<std::string>& errors() const { return errors_; }
  int framesDrawn() const { return frames_; }
  // Forgets the recorded calls (beginFrame does too).
  void clear();

 private:
  struct OpenClip {
    std::shared_ptr<ClipRecord> record;
    bool inContent = false;
  };
  void record(DrawCall call);
  std::shared_ptr<const ClipRecord> currentClip() const;

  std::vector<DrawCall> calls_;
  std::vector<OpenClip> open_;
  std::vector<std::string> errors_;
  int frames_ = 0;
};

}  // namespace testing_support
