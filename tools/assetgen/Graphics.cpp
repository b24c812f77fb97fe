/*
 * Supplies the drawing steps between a manifest entry and PNG bytes: colours are parsed and mixed,
 * an entry becomes a Look, outlines are laid on a cairo context, and the finished surface is
 * encoded. The path functions add an outline without painting it, so the caller follows with
 * fillAndStroke, outlinedStroke or a cairo call. Those two helpers clear the path when done, so
 * one outline does not leak into the next. Source colour and line width stay changed in the
 * context, so a caller sets its own before painting.
 */
#include "Graphics.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace assetgen {

Rgba parseColour(const std::string& text, Rgba fallback) {
  if (text.size() != 7 && text.size() != 9) return fallback;
  if (text[0] != '#') return fallback;
  auto channel = [&](size_t at) { return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0; };
  // Each channel is two hex digits divided by 255: "#ff8000" gives 1, 128/255 = 0.502 and 0, with
  // alpha 1 because there is no fourth pair.
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0};
}

// Moves each channel the given part of the way to 0 or 1: 0.2 with amount 0.35 becomes 0.2 + 0.8 *
// 0.35 = 0.48, and 0.8 with -0.5 becomes 0.4. Alpha is kept, so a see-through colour stays so.
Rgba shade(Rgba colour, double amount) {
  double target = amount < 0 ? 0.0 : 1.0;
  double t = std::fabs(amount);
  return {colour.r + (target - colour.r) * t, colour.g + (target - colour.g) * t,
          colour.b + (target - colour.b) * t, colour.a};
}

Rgba withAlpha(Rgba colour, double alpha) {
  colour.a = alpha;
  return colour;
}

void setSource(cairo_t* cr, Rgba colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

// The surface starts fully transparent, and the returned Surface owns it.
Surface newSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// Written with libpng rather than cairo's own writer, which drops the alpha
// channel of opaque pictures: every picture of the pack is 8-bit RGBA.
std::string encodePng(cairo_surface_t* surface, int compression) {
  // Cairo may still hold pending drawing; the flush puts it into memory before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::string bytes;
  // Everything with a destructor exists before setjmp, which libpng's errors
  // return to.
  std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A failed create call leaves info null, which is tested first so that png_jmpbuf never sees a
  // null png. A later libpng error lands here again, and the half-written bytes are dropped for an
  // empty string, which is how a caller sees failure.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return {};
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep chunk, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(chunk), length);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, compression);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may be larger than width * 4, so rows are found by it and not by
    // the width.
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Cairo keeps colours multiplied by alpha; PNG wants them straight.
      uint32_t p = pixels[x];
      // Each pixel is one native 32-bit number with alpha on top, so shifts find the channels
      // whatever the machine's byte order.
      unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Alpha 0 would divide by zero and alpha 255 needs no change. Adding a / 2 rounds to
      // nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      unsigned char* out = &row[static_cast<size_t>(x) * 4];
      out[0] = static_cast<unsigned char>(r), out[1] = static_cast<unsigned char>(g);
      out[2] = static_cast<unsigned char>(b), out[3] = static_cast<unsigned char>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

Look lookOf(const Entry& entry, double width, double height) {
  Look look;
  // The Look points at the entry and does not copy it, so the entry must outlive the Look.
  look.entry = &entry;
  look.w = width;
  look.h = height;
  look.shape = entry.get("shape", "rect");
  look.fill = parseColour(entry.get("colour"), {0.55, 0.6, 0.7, 1});
  // fill2 and edge fall back to shades of fill, so fill has to be parsed before them; an entry
  // with just a colour still gets a matching set.
  look.fill2 = parseColour(entry.get("colour2"), shade(look.fill, 0.5));
  look.edge = parseColour(entry.get("edge"), shade(look.fill, -0.55));
  look.text = parseColour(entry.get("text"), {1, 1, 1, 1});
  look.caption = entry.get("caption");
  return look;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corners overlap: 20 by 10 with r 8 is cut
  // to 5, which gives round ends.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Without a new sub-path cairo would draw a line from the previous current point to the first
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A unit circle is stretched to the two radii, which must not be 0 because cairo rejects such a
  // scale. The matrix is restored before the caller strokes, so the line keeps an even width.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void outlinedStroke(cairo_t* cr, Rgba edge, double outer, Rgba fill, double inner) {
  setSource(cr, edge);
  cairo_set_line_width(cr, outer);
  // The path is preserved for the second, narrower stroke. Widths 8 and 4 leave 2 of edge showing
  // on either side.
  cairo_stroke_preserve(cr);
  setSource(cr, fill);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    // Subtracting a quarter turn puts the first corner at the top; y grows downwards, so a
    // positive turn, in radians, goes clockwise.
    double a = turn + 2 * M_PI * i / sides - M_PI / 2;
    cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = M_PI * i / points - M_PI / 2;
    // Even steps are tips and odd steps are notches, so 5 points make 10 corners 36 degrees apart,
    // starting with a tip at the top.
    double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  // From the bottom tip up the left lobe to the notch; the next curve mirrors it back down the
  // right.
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.85, cy - s * 1.05, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.85, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void dropPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.45, cx + s * 0.8, cy - s * 0.05, cx + s * 0.8, cy + s * 0.3);
  // Angles 0 to pi run through the bottom because y points down, so this half circle joins the
  // right side to the left.
  cairo_arc(cr, cx, cy + s * 0.3, s * 0.8, 0, M_PI);
  cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.05, cx - s * 0.35, cy - s * 0.45, cx, cy - s);
  cairo_close_path(cr);
}

void fillAndStroke(cairo_t* cr, Rgba fill, Rgba edge, double lineWidth, double top, double bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  Rgba light = shade(fill, 0.35);
  cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, light.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, fill.r, fill.g, fill.b, fill.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  // The context keeps its own reference to the pattern, so ours can be released here.
  cairo_pattern_destroy(gradient);
  if (lineWidth > 0) {
    setSource(cr, edge);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // Clears the path whether or not a stroke was made.
  cairo_new_path(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx - size * 0.18, cy - size * 0.2);
  cairo_scale(cr, size * 0.2, size * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring only the matrix keeps the squashed circle: for size 100 it is 20 by 12 in radius, 18
  // left of the centre and 20 above it.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

}  // namespace assetgen
