/*
 * Paints each strip as a band across the screen and keeps the rendered texts between calls, so
 * that a text still on show is not rendered again every frame. draw() stacks the strips by place,
 * gets each picture from textOf(), and at the end drops the texts that this call did not show.
 */
#include "host/desktop/OverlayPainter.h"

#include <set>

#include "engine/core/Renderer.h"
#include "engine/media/SystemFont.h"

namespace host {
namespace {

constexpr float kFontSize = 18;
constexpr engine::Color4B kBand{24, 24, 32, 225};

}  // namespace

// The pointer leads into texts_ and holds until draw() erases that entry. A text that could not be
// rendered is not stored, so it is tried again on the next call.
const OverlayPainter::Text* OverlayPainter::textOf(const std::string& text) {
  if (auto known = texts_.find(text); known != texts_.end()) return &known->second;
  auto rendered = engine::renderSystemText(text, "Arial", kFontSize);
  if (!rendered) return nullptr;
  return &(texts_[text] = Text{rendered->size, rendered->texture});
}

void OverlayPainter::draw(engine::Renderer& renderer, engine::Size design, const std::vector<OverlayStrip>& strips) {
  std::set<std::string> shown;
  int stacked[3] = {0, 0, 0};  // strips already placed at the top, middle and bottom
  for (const OverlayStrip& strip : strips) {
    int& below = stacked[static_cast<int>(strip.place)];
    float y = 0;
    switch (strip.place) {
      // y grows upwards. In a design 800 high, top strips start at 744 and 688, middle ones at 372
      // and 316, bottom ones at 0 and 56.
      case OverlayStrip::Place::Top: y = design.height - kStripHeight * static_cast<float>(below + 1); break;
      case OverlayStrip::Place::Middle: y = (design.height - kStripHeight) / 2 - kStripHeight * static_cast<float>(below); break;
      case OverlayStrip::Place::Bottom: y = kStripHeight * static_cast<float>(below); break;
    }
    ++below;
    engine::AffineTransform at{1, 0, 0, 1, 0, y};
    renderer.fillRect(at, {design.width, kStripHeight}, kBand, engine::BlendMode::Normal);
    shown.insert(strip.text);
    const Text* text = textOf(strip.text);
    if (!text || !text->texture) continue;
    engine::TextureQuad quad;
    quad.texture = text->texture.get();
    quad.source = engine::Rect({0, 0}, text->size);
    quad.size = text->size;
    quad.toWorld = {1, 0, 0, 1, (design.width - text->size.width) / 2, y + (kStripHeight - text->size.height) / 2};
    renderer.drawTexture(quad);
  }
  std::erase_if(texts_, [&](const auto& entry) { return !shown.count(entry.first); });
}

}  // namespace host
