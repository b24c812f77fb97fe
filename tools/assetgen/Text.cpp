/*
 * Loads one font per thread and draws outlined, centred captions with it through cairo. The path
 * in fontFile is shared by all threads without a lock, and threadFont reads it once, on a thread's
 * first use of the font. A later setFontFile therefore has no effect on a thread that already
 * tried to load, even if that failed. drawCaption goes through useFont for each size it tries,
 * then turns the rows into one path.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One FreeType face per thread: faces are not meant to be shared between
// threads. Cairo may keep a face in its caches after we let go of it, so the
// FreeType objects are freed by cairo itself when it drops the face.
struct FreeTypeHandles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// Cairo identifies user data by the address of this key, so its contents don't matter.
const cairo_user_data_key_t handlesKey{};

void releaseHandles(void* data) {
  auto* handles = static_cast<FreeTypeHandles*>(data);
  // The face goes first, because closing the library would destroy it too and leave the pointer
  // dangling.
  FT_Done_Face(handles->face);
  FT_Done_FreeType(handles->library);
  delete handles;
}

struct ThreadFont {
  cairo_font_face_t* cairoFace = nullptr;

  ThreadFont() {
    auto* handles = new FreeTypeHandles;
    if (FT_Init_FreeType(&handles->library) != 0) {
      delete handles;
      return;
    }
    if (FT_New_Face(handles->library, fontFile.c_str(), 0, &handles->face) != 0) {
      FT_Done_FreeType(handles->library);
      delete handles;
      return;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(handles->face, 0);
    cairo_font_face_set_user_data(cairoFace, &handlesKey, handles, releaseHandles);
  }
  ~ThreadFont() {
    if (cairoFace) cairo_font_face_destroy(cairoFace);
  }
  ThreadFont(const ThreadFont&) = delete;
  ThreadFont& operator=(const ThreadFont&) = delete;
};

ThreadFont& threadFont() {
  thread_local ThreadFont font;
  return font;
}

// Unlike a word split, this keeps empty rows: "A||B" gives three, though a trailing "|" adds none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line, '|');) out.push_back(line);
  return out;
}

}  // namespace

void setFontFile(const std::string& path) { fontFile = path; }

bool fontAvailable() { return threadFont().cairoFace != nullptr; }

void useFont(cairo_t* cr, double pixels) {
  cairo_set_font_face(cr, threadFont().cairoFace);
  cairo_set_font_size(cr, pixels);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Without hinting, text width grows in step with the size, which the shrinking in drawCaption
  // relies on.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void drawCaption(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double pixels,
                 Rgba fill, Rgba outline) {
  if (text.empty()) return;
  auto rows = lines(text);
  double size = pixels;
  cairo_save(cr);
  // At size 40, a row 300 wide with maxWidth 200 gives 40 * 200 / 300 * 0.98, about 26.1, and then
  // measures about 196. Size 6 is the floor, where the loop ends even if the text is still too
  // wide.
  for (;;) {
    useFont(cr, size);
    double widest = 0;
    for (const auto& row : rows) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, row.c_str(), &extents);
      widest = std::max(widest, extents.x_advance);
    }
    if (widest <= maxWidth || size <= 6) break;
    size = std::max(6.0, size * maxWidth / widest * 0.98);
  }
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double lineHeight = size * 1.08;
  double top = cy - lineHeight * (rows.size() - 1) / 2;
  for (size_t i = 0; i < rows.size(); ++i) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, rows[i].c_str(), &extents);
    double x = cx - extents.x_advance / 2;
    double y = top + lineHeight * i + (font.ascent - font.descent) / 2 - size * 0.04;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, rows[i].c_str());
  }
  setSource(cr, outline);
  cairo_set_line_width(cr, std::max(1.5, size / 7));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the path for the fill, which covers the inner half of the stroke; a 4 pixel line shows
  // about 2 pixels outside the letters.
  cairo_stroke_preserve(cr);
  setSource(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
