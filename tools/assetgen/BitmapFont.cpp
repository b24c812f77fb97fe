/*
 * Draws the printable ASCII characters onto one page picture and writes the text file that locates
 * them. buildBitmapFont works in passes over one glyph list: measure, place in rows, draw,
 * describe. The later passes rely on the boxes and offsets set earlier, and drawing must select
 * the same font size as measuring, or the ink would no longer fit its box.
 */
#include "BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Graphics.h"
#include "Text.h"

namespace assetgen {

namespace {

// A width of 0 marks a character without ink, such as the space: it takes no room on the page but
// keeps its xadvance.
struct Glyph {
  int id;
  int x = 0, y = 0, w = 0, h = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  double originX = 0, originY = 0;  // where the glyph's origin sits in its box
};

// Never below 16; 100 gives 128, and 128 stays 128.
int nextPowerOfTwo(int value) {
  int power = 16;
  while (power < value) power *= 2;
  return power;
}

std::string leafOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string fontPage(const Entry& font) {
  // Only the last extension is dropped; a name without a dot is kept whole.
  std::string base = font.name.substr(0, font.name.rfind('.'));
  return base + "_0.png";
}

std::map<std::string, std::string> buildBitmapFont(const Entry& font) {
  double pixels = font.number("px", 28);
  double outline = font.number("edgewidth", std::max(1.0, pixels / 12));
  // Room for the outline on each side plus one pixel for soft edges. At 28 px the default outline
  // is 2.33, which rounds up to 3 and gives a pad of 4.
  int pad = static_cast<int>(std::ceil(outline)) + 1;
  Rgba fill = parseColour(font.get("colour"), {1, 1, 1, 1});
  Rgba fill2 = parseColour(font.get("colour2"), fill);
  Rgba edge = parseColour(font.get("edge"), {0.15, 0.1, 0.05, 1});

  // Measure with a scratch surface.
  Surface scratch = newSurface(8, 8);
  Context measure(cairo_create(scratch.get()));
  useFont(measure.get(), pixels);
  cairo_font_extents_t extents;
  cairo_font_extents(measure.get(), &extents);
  // Distance from the top of the line to the baseline; the yoffset values below are measured from
  // that top.
  int base = static_cast<int>(std::lround(extents.ascent));
  int lineHeight = static_cast<int>(std::lround(extents.ascent + extents.descent));

  std::vector<Glyph> glyphs;
  for (int id = 32; id <= 126; ++id) {
    char text[2] = {static_cast<char>(id), 0};
    cairo_text_extents_t g;
    cairo_text_extents(measure.get(), text, &g);
    Glyph glyph{id};
    glyph.xadvance = static_cast<int>(std::lround(g.x_advance));
    if (g.width > 0 && g.height > 0) {
      // Bearings run from the glyph's origin to its ink, with y negative above the baseline. The
      // box is rounded outwards to whole pixels: a bearing of 1.3 and width of 10.2 give bx 1 and
      // gw 12 - 1 = 11.
      int bx = static_cast<int>(std::floor(g.x_bearing)), by = static_cast<int>(std::floor(g.y_bearing));
      int gw = static_cast<int>(std::ceil(g.x_bearing + g.width)) - bx;
      int gh = static_cast<int>(std::ceil(g.y_bearing + g.height)) - by;
      glyph.w = gw + 2 * pad;
      glyph.h = gh + 2 * pad;
      glyph.xoffset = bx - pad;
      // With base 26, by -20 and pad 4 the box starts 2 pixels below the top of the line.
      glyph.yoffset = base + by - pad;
      // Undoes the shift of the box, so that drawing from this point puts the ink exactly pad
      // pixels inside it.
      glyph.originX = pad - bx;
      glyph.originY = pad - by;
    }
    glyphs.push_back(glyph);
  }

  // Rows of glyphs on a page wide enough for about a square.
  long area = 0;
  // The extra pixel per side is the gap between neighbours, which keeps them from bleeding into
  // each other when the page is scaled.
  for (const auto& g : glyphs) area += static_cast<long>(g.w + 1) * (g.h + 1);
  // The factor 1.3 allows for space lost at row ends. An area of 20000 gives a side of 161 and so
  // a page width of 256.
  int pageWidth = std::max(128, nextPowerOfTwo(static_cast<int>(std::sqrt(area * 1.3))));
  int x = 1, y = 1, row = 0;
  for (auto& g : glyphs) {
    if (g.w == 0) continue;
    // The row is full when the glyph and its gap no longer fit. The next row starts below the
    // tallest glyph of this one.
    if (x + g.w + 1 > pageWidth) {
      x = 1;
      y += row + 1;
      row = 0;
    }
    g.x = x;
    g.y = y;
    x += g.w + 1;
    row = std::max(row, g.h);
  }
  // The last row was never added to y, so its height and gap are added here.
  int pageHeight = nextPowerOfTwo(y + row + 1);

  Surface page = newSurface(pageWidth, pageHeight);
  Context context(cairo_create(page.get()));
  cairo_t* cr = context.get();
  useFont(cr, pixels);
  for (const auto& g : glyphs) {
    if (g.w == 0) continue;
    char text[2] = {static_cast<char>(g.id), 0};
    cairo_move_to(cr, g.x + g.originX, g.y + g.originY);
    cairo_text_path(cr, text);
    setSource(cr, edge);
    // The stroke is centred on the path, so double width leaves one outline's width outside the
    // letter. The inner half is covered by the fill, which must therefore come second;
    // stroke_preserve keeps the path for it.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    // The gradient is in page coordinates and spans this glyph's box, so it has to be made anew
    // for each glyph.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, g.y, 0, g.y + g.h);
    cairo_pattern_add_color_stop_rgba(gradient, 0, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, fill2.r, fill2.g, fill2.b, fill2.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
  }

  std::string pagePath = fontPage(font);
  std::string fnt = "info face=\"DejaVu Sans Bold\" size=" + std::to_string(static_cast<int>(pixels)) +
                    " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
                    " spacing=1,1 outline=" + std::to_string(pad - 1) + "\n";
  fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
         " scaleW=" + std::to_string(pageWidth) + " scaleH=" + std::to_string(pageHeight) + " pages=1 packed=0\n";
  fnt += "page id=0 file=\"" + leafOf(pagePath) + "\"\n";
  // Counts the glyphs without ink too, since they also get a char line below.
  fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (const auto& g : glyphs)
    fnt += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
           " width=" + std::to_string(g.w) + " height=" + std::to_string(g.h) + " xoffset=" +
           std::to_string(g.xoffset) + " yoffset=" + std::to_string(g.yoffset) + " xadvance=" +
           std::to_string(g.xadvance) + " page=0 chnl=15\n";
  return {{font.name, fnt}, {pagePath, encodePng(page.get())}};
}

}  // namespace assetgen
