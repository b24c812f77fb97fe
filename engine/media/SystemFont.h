#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace engine {

// Text drawn in the system font: white pixels to be tinted, and their size in
// points. Every font name maps to DejaVu Sans; the size is in points (one
// pixel each). Empty text has no texture, a width of 0 and one line's height.
struct RenderedText {
  Size size;
  RefPtr<Texture> texture;
};

// Null when the font cannot be opened.
std::optional<RenderedText> renderSystemText(std::string_view text, std::string_view fontName, float fontSize);

}  // namespace engine
