// Large pictures: backgrounds, the level map, clouds, the lucky wheel and
// the tutorial overlays.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "Shapes.h"
#include "Text.h"

namespace assetgen {

namespace {

void verticalGradient(cairo_t* cr, const Look& l, Rgba top, Rgba bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, l.h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void hill(cairo_t* cr, const Look& l, double y, double height, Rgba colour, double phase) {
  cairo_move_to(cr, 0, l.h);
  for (int i = 0; i <= 24; ++i) {
    double x = l.w * i / 24;
    cairo_line_to(cr, x, y - height * (0.5 + 0.5 * std::sin(phase + i * 0.5)));
  }
  cairo_line_to(cr, l.w, l.h);
  cairo_close_path(cr);
  setSource(cr, colour);
  cairo_fill(cr);
}

// A full-screen background: sky fading into the lower colour, with hills.
void background(cairo_t* cr, const Look& l) {
  verticalGradient(cr, l, l.fill, l.fill2);
  double phase = l.number("phase", 0);
  hill(cr, l, l.h * 0.78, l.h * 0.08, withAlpha(shade(l.fill2, -0.15), 0.8), phase);
  hill(cr, l, l.h * 0.88, l.h * 0.06, withAlpha(shade(l.fill2, -0.3), 0.9), phase + 2);
}

// One 800-point tile of the level map: meadows with a few trees.
void mapTile(cairo_t* cr, const Look& l) {
  verticalGradient(cr, l, l.fill, l.fill2);
  double phase = l.number("phase", 0);
  for (int i = 0; i < 9; ++i) {
    double x = std::fmod(53 + i * 137 + phase * 61, l.w), y = std::fmod(90 + i * 173 + phase * 37, l.h);
    cairo_rectangle(cr, x - 3, y, 6, 18);
    cairo_set_source_rgba(cr, 0.42, 0.28, 0.14, 0.8);
    cairo_fill(cr);
    cairo_arc(cr, x, y - 4, 16, 0, 2 * M_PI);
    setSource(cr, withAlpha(shade(l.fill2, -0.35), 0.85));
    cairo_fill(cr);
  }
}

// The winding path drawn over map tile tile= (1..6 of a 4800-point block),
// through the level buttons of the layout file: button i of the block stands
// at y 60 + i * 4800 / 72 and swings (swing= + breathe= * sin(2 pi i / 72))
// from the middle, once from side to side and back per tile.
void mapPath(cairo_t* cr, const Look& l) {
  const double tileBottom = (l.number("tile", 1) - 1) * l.h;
  const double swing = l.number("swing", 110), breathe = l.number("breathe", 15);
  const double step = 4800.0 / 72;
  for (int k = 0; k <= 80; ++k) {
    const double up = l.h * k / 80;  // from the tile's bottom
    const double i = (tileBottom + up - 60) / step;
    const double width = swing + breathe * std::sin(2 * M_PI * i / 72);
    const double x = l.w / 2 + width * std::sin(2 * M_PI * (i + 0.5) / 12);
    if (k == 0)
      cairo_move_to(cr, x, l.h - up);
    else
      cairo_line_to(cr, x, l.h - up);
  }
  setSource(cr, withAlpha(l.edge, 0.5));
  cairo_set_line_width(cr, 46);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setSource(cr, l.fill);
  cairo_set_line_width(cr, 36);
  cairo_stroke(cr);
}

void cloud(cairo_t* cr, const Look& l) {
  const double puffs[][3] = {{0.3, 0.6, 0.22}, {0.5, 0.45, 0.3}, {0.72, 0.58, 0.22}, {0.5, 0.65, 0.25}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, l.w * p[0], l.h * p[1], side(l) * p[2] * 1.3, 0, 2 * M_PI);
  }
  setSource(cr, l.fill);
  cairo_fill(cr);
}

// A pointing hand (tutorial finger), the tip at the upper left.
void finger(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_save(cr);
  cairo_translate(cr, l.w * 0.5, l.h * 0.5);
  cairo_rotate(cr, -0.5);
  roundedRect(cr, -s * 0.08, -s * 0.46, s * 0.16, s * 0.5, s * 0.08);
  roundedRect(cr, -s * 0.2, -s * 0.05, s * 0.42, s * 0.42, s * 0.14);
  cairo_restore(cr);
  fillAndStroke(cr, l.fill, l.edge, s / 24, 0, l.h);
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, by);) out.push_back(item);
  return out;
}

// The lucky wheel: sectors=N, labels=a|b|c... placed so that sector k comes
// under the pointer (at the top) when the wheel has turned 36k + 18 degrees
// clockwise, as the wheel's spin ends.
void wheel(cairo_t* cr, const Look& l) {
  auto labels = split(l.get("labels"), '/');
  int n = static_cast<int>(l.number("sectors", 10));
  double cx = l.w / 2, cy = l.h / 2, r = side(l) / 2 - 3;
  double step = 2 * M_PI / n;
  for (int k = 0; k < n; ++k) {
    // Clockwise angle from the top of sector k's middle in the unturned picture.
    double middle = -(k * step + step / 2);
    double a0 = middle - step / 2 - M_PI / 2, a1 = middle + step / 2 - M_PI / 2;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    setSource(cr, k % 2 ? l.fill : l.fill2);
    cairo_fill_preserve(cr);
    setSource(cr, l.edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (static_cast<size_t>(k) < labels.size()) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, middle);
      // Along the sector's middle, reading outwards, so that long names fit.
      cairo_translate(cr, 0, -r * 0.64);
      cairo_rotate(cr, -M_PI / 2);
      drawCaption(cr, labels[k], 0, 0, r * 0.56, r * 0.15, {1, 1, 1, 1}, shade(l.edge, -0.3));
      cairo_restore(cr);
    }
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The wheel's pointer: a hub with an arrow pointing up at the top sector.
void pointer(cairo_t* cr, const Look& l) {
  double s = l.w, cx = l.w / 2, cy = l.h / 2;
  cairo_move_to(cr, cx, 4);
  cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
  cairo_line_to(cr, cx - s * 0.3, cy - s * 0.2);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, 2, 0, l.h);
  cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
  fillAndStroke(cr, l.fill, l.edge, 3, cy - s * 0.4, cy + s * 0.4);
}

// A dark full-screen overlay with a lighter window where the player looks.
void overlay(cairo_t* cr, const Look& l) {
  setSource(cr, l.fill);
  cairo_rectangle(cr, 0, 0, l.w, l.h);
  roundedRect(cr, l.w * 0.06, l.h * l.number("window", 0.3), l.w * 0.88, l.h * 0.36, 24);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}


// The language chooser's board: the language names stand where its five
// buttons go (x 223; y 413, 340, 267, 194, 121 up from the board's bottom).
void languages(cairo_t* cr, const Look& l) {
  roundedRect(cr, 3, 3, l.w - 6, l.h - 6, 22);
  fillAndStroke(cr, l.fill, l.edge, 5, 0, l.h);
  drawCaption(cr, "Language", l.w / 2, 36, l.w * 0.8, 30, {1, 1, 1, 1}, shade(l.edge, -0.3));
  auto names = split(l.get("labels"), '/');
  const double rows[] = {413, 340, 267, 194, 121};
  for (size_t i = 0; i < names.size() && i < 5; ++i)
    drawCaption(cr, names[i], 223, l.h - rows[i], 260, 28, {1, 1, 1, 1}, shade(l.edge, -0.3));
}

}  // namespace

void addSceneShapes(ShapeTable& table) {
  table.shapes["background"] = background;
  table.shapes["maptile"] = mapTile;
  table.shapes["mappath"] = mapPath;
  table.shapes["cloud"] = cloud;
  table.shapes["finger"] = finger;
  table.shapes["wheel"] = wheel;
  table.shapes["pointer"] = pointer;
  table.shapes["overlay"] = overlay;
  table.shapes["language"] = languages;
}

}  // namespace assetgen
