// Marks drawn over a shape (deco=NAME,NAME): eyes, legs, badges and the like,
// so that related pictures (a pest and a chameleon of one colour) share a
// body and differ by what is drawn on it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Shapes.h"
#include "Text.h"

namespace assetgen {

namespace {

void eyes(cairo_t* cr, const Look& l) {
  double s = side(l), cy = l.h * 0.42;
  for (int sign : {-1, 1}) {
    circlePath(cr, l.w / 2 + sign * s * 0.14, cy, s * 0.1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, l.w / 2 + sign * s * 0.12, cy + s * 0.02, s * 0.045);
    cairo_fill(cr);
  }
}

void legs(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.08);
  cairo_set_line_width(cr, s * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int sign : {-1, 1})
    for (double y : {0.45, 0.6, 0.75}) {
      cairo_move_to(cr, l.w / 2 + sign * s * 0.3, l.h * y);
      cairo_line_to(cr, l.w / 2 + sign * s * 0.47, l.h * (y + 0.06));
    }
  cairo_stroke(cr);
}

void antennae(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.08);
  cairo_set_line_width(cr, s * 0.035);
  for (int sign : {-1, 1}) {
    cairo_move_to(cr, l.w / 2 + sign * s * 0.08, l.h * 0.2);
    cairo_line_to(cr, l.w / 2 + sign * s * 0.2, l.h * 0.04);
    cairo_stroke(cr);
    circlePath(cr, l.w / 2 + sign * s * 0.2, l.h * 0.05, s * 0.04);
    cairo_fill(cr);
  }
}

void spots(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.06, 0.75);
  for (const auto& p : {std::pair{-0.15, 0.65}, std::pair{0.16, 0.62}, std::pair{0.0, 0.78}}) {
    circlePath(cr, l.w / 2 + p.first * s, l.h * p.second, s * 0.06);
    cairo_fill(cr);
  }
}

// The curled tail of a chameleon.
void tail(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w * 0.78, cy = l.h * 0.78;
  cairo_arc(cr, cx, cy, s * 0.1, M_PI, M_PI * 2.6);
  setSource(cr, shade(l.fill, -0.35));
  cairo_set_line_width(cr, s * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void sparkle(cairo_t* cr, const Look& l) {
  double s = side(l);
  for (const auto& p : {std::pair{0.22, 0.2}, std::pair{0.8, 0.28}, std::pair{0.7, 0.82}}) {
    starPath(cr, l.w * p.first, l.h * p.second, s * 0.09, s * 0.025, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.95);
    cairo_fill(cr);
  }
}

// A round badge with a short text at a corner (badge=TEXT, badgeat=tr|tl|br|bl)
// or at a point of the picture (badgeat=X,Y in pixels from the top left).
void badge(cairo_t* cr, const Look& l) {
  std::string at = l.get("badgeat", "tr");
  double r = l.number("badgesize", side(l) * 0.2);
  double x = at[1] == 'l' ? r + 1 : l.w - r - 1;
  double y = at[0] == 't' ? r + 1 : l.h - r - 1;
  if (at.find(',') != std::string::npos) {
    x = std::atof(at.c_str());
    y = std::atof(at.substr(at.find(',') + 1).c_str());
  }
  circlePath(cr, x, y, r);
  Rgba colour = parseColour(l.get("badgecolour"), {0.85, 0.15, 0.15, 1});
  fillAndStroke(cr, colour, {1, 1, 1, 1}, std::max(1.0, r / 6), y - r, y + r);
  drawCaption(cr, l.get("badge"), x, y, r * 1.6, r * 1.2, {1, 1, 1, 1}, shade(colour, -0.5));
}

void plus(cairo_t* cr, const Look& l) {
  double s = side(l) * 0.18, x = l.w - s * 1.3, y = s * 1.3;
  circlePath(cr, x, y, s);
  fillAndStroke(cr, {0.2, 0.75, 0.25, 1}, {1, 1, 1, 1}, 2, y - s, y + s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, s * 0.35);
  cairo_move_to(cr, x - s * 0.55, y), cairo_line_to(cr, x + s * 0.55, y);
  cairo_move_to(cr, x, y - s * 0.55), cairo_line_to(cr, x, y + s * 0.55);
  cairo_stroke(cr);
}

// A big red cross over the picture (muted sound, cancel).
void cross(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_set_source_rgba(cr, 0.85, 0.1, 0.1, 0.95);
  cairo_set_line_width(cr, s * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, l.w / 2 - s * 0.32, l.h / 2 - s * 0.32);
  cairo_line_to(cr, l.w / 2 + s * 0.32, l.h / 2 + s * 0.32);
  cairo_move_to(cr, l.w / 2 + s * 0.32, l.h / 2 - s * 0.32);
  cairo_line_to(cr, l.w / 2 - s * 0.32, l.h / 2 + s * 0.32);
  cairo_stroke(cr);
}

// A dashed outline, for pictures that are meant to be (almost) invisible.
void outline(cairo_t* cr, const Look& l) {
  const double dash[] = {4, 4};
  cairo_set_dash(cr, dash, 2, 0);
  roundedRect(cr, 1, 1, l.w - 2, l.h - 2, 6);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void shine(cairo_t* cr, const Look& l) { gloss(cr, l.w / 2, l.h / 2, side(l) * 0.9); }

// Names written beside the input boxes of a board: fields="Name@Y/Name@Y",
// each Y a box's centre in points up from the picture's bottom, the names
// centred on fieldx (the room left of boxes that start at x 142) in a room
// fieldw wide and fieldsize high (120 and 18 unless told). A value the
// game writes on the board itself can stand on a light plate:
// plate="CX,CY,W,H" (centre in points up from the bottom).
void fieldLabels(cairo_t* cr, const Look& l) {
  double cx = 0, cy = 0, w = 0, h = 0;
  if (std::sscanf(l.get("plate").c_str(), "%lf,%lf,%lf,%lf", &cx, &cy, &w, &h) == 4) {
    roundedRect(cr, cx - w / 2, l.h - cy - h / 2, w, h, h / 3);
    fillAndStroke(cr, {1, 1, 1, 0.9}, l.edge, 2, 0, l.h);
  }
  std::stringstream in(l.get("fields"));
  const double x = l.number("fieldx", 76);
  const double width = l.number("fieldw", 120);
  const double size = l.number("fieldsize", 18);
  for (std::string field; std::getline(in, field, '/');) {
    const std::size_t at = field.rfind('@');
    if (at == std::string::npos) continue;
    const double y = l.h - std::atof(field.c_str() + at + 1);
    drawCaption(cr, field.substr(0, at), x, y, width, size, {1, 1, 1, 1}, shade(l.edge, -0.3));
  }
}

}  // namespace

void addDecorations(ShapeTable& table) {
  table.decorations["eyes"] = eyes;
  table.decorations["legs"] = legs;
  table.decorations["antennae"] = antennae;
  table.decorations["spots"] = spots;
  table.decorations["tail"] = tail;
  table.decorations["sparkle"] = sparkle;
  table.decorations["badge"] = badge;
  table.decorations["plus"] = plus;
  table.decorations["cross"] = cross;
  table.decorations["outline"] = outline;
  table.decorations["shine"] = shine;
  table.decorations["fieldlabels"] = fieldLabels;
}

const ShapeTable& shapeTable() {
  static const ShapeTable table = [] {
    ShapeTable t;
    addBasicShapes(t);
    addPieceShapes(t);
    addObstacleShapes(t);
    addSceneShapes(t);
    addDecorations(t);
    return t;
  }();
  return table;
}

}  // namespace assetgen
