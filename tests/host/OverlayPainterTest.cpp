/*
 * Paints three strips on a software canvas and reads single pixels back to check where the bands
 * and the text landed.
 */
#include <gtest/gtest.h>

#include "engine/backends/sdl/SoftwareCanvas.h"
#include "host/desktop/OverlayPainter.h"

namespace {

using host::OverlayPainter;
using host::OverlayStrip;

TEST(OverlayPainterTest, StripsAreDarkBandsWithTheirTextAtTheirPlaces) {
  std::string error;
  auto canvas = engine::SoftwareCanvas::create(480, 800, error);
  ASSERT_TRUE(canvas) << error;
  engine::SdlRenderer& renderer = canvas->renderer();
  OverlayPainter painter;
  renderer.beginFrame({480, 800});
  painter.draw(renderer, {480, 800},
               {{OverlayStrip::Place::Bottom, "Banner advertisement"},
                {OverlayStrip::Place::Top, "First"},
                {OverlayStrip::Place::Top, "Second, below the first"}});
  renderer.endFrame();

  // 0xFF000000 is opaque black, the canvas where nothing was painted. A band pixel must differ
  // from it and still be dark, with a low byte under 64.
  auto band = [](std::uint32_t pixel) { return pixel != 0xFF000000u && (pixel & 0xFF) < 64; };
  const int strip = static_cast<int>(OverlayPainter::kStripHeight);
  EXPECT_TRUE(band(canvas->pixel(5, 799)));            // bottom strip
  EXPECT_TRUE(band(canvas->pixel(5, 0)));              // first top strip
  EXPECT_TRUE(band(canvas->pixel(5, strip + 5)));      // the second one under it
  // Two top strips end at 2 * strip, so five pixels further down the canvas must be untouched.
  EXPECT_EQ(canvas->pixel(5, 2 * strip + 5), 0xFF000000u);
  EXPECT_EQ(canvas->pixel(5, 400), 0xFF000000u);
  int lit = 0;  // the banner's white text in the middle of its band
  for (int x = 150; x < 330; ++x)
    if ((canvas->pixel(x, 800 - strip / 2) & 0xFF) > 200) ++lit;
  // Ten lit pixels out of 180 prove that text is there without tying the test to glyph shapes.
  EXPECT_GT(lit, 10);
}

}  // namespace
