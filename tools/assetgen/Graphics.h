#pragma once

// Drawing helpers shared by every kind of picture the generator makes.

#include <cairo.h>

#include <memory>
#include <string>

#include "Manifest.h"

namespace assetgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa"; anything else gives the fallback.
Rgba parseColour(const std::string& text, Rgba fallback);
// amount < 0 mixes towards black, > 0 towards white (-1..1).
Rgba shade(Rgba colour, double amount);
Rgba withAlpha(Rgba colour, double alpha);
void setSource(cairo_t* cr, Rgba colour);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface newSurface(int width, int height);
// The PNG bytes of a surface (8-bit RGBA, no time stamps, so the same picture
// always gives the same bytes); compression is zlib's level, 1 fast to 9 small.
std::string encodePng(cairo_surface_t* surface, int compression = 6);

// What a picture looks like, read from its manifest fields.
struct Look {
  const Entry* entry = nullptr;
  double w = 0, h = 0;
  std::string shape;
  Rgba fill, fill2, edge, text;
  std::string caption;

  std::string get(const std::string& key, const std::string& fallback = "") const {
    return entry->get(key, fallback);
  }
  double number(const std::string& key, double fallback) const { return entry->number(key, fallback); }
};

Look lookOf(const Entry& entry, double width, double height);

// The shorter side of the picture's box.
inline double side(const Look& l) { return l.w < l.h ? l.w : l.h; }

// Paths used by several shapes.
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double turn);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void dropPath(cairo_t* cr, double cx, double cy, double size);
// Fills the current path with a top-lit gradient of the colour and strokes it.
void fillAndStroke(cairo_t* cr, Rgba fill, Rgba edge, double lineWidth, double top, double bottom);
// Strokes the current path twice, a wide edge under a narrower fill, and
// clears it: thick lines with an outline (stems, links, keys).
void outlinedStroke(cairo_t* cr, Rgba edge, double outer, Rgba fill, double inner);
// A soft white shine in the upper left of a piece.
void gloss(cairo_t* cr, double cx, double cy, double size);

}  // namespace assetgen
