/*
 * Renders a manifest entry into a pixel surface by painting layers in a fixed order: shape,
 * decorations, hole, notes, caption. The shape and decoration names are looked up in the shared
 * shape table, and a name it lacks is skipped while drawing. lookProblems makes the same lookups
 * without drawing and returns the unknown names as messages, so a misspelt entry shows up there
 * and not in renderPicture.
 */
#include "Picture.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "Shapes.h"
#include "Text.h"

namespace assetgen {

namespace {

std::vector<std::string> decorations(const Entry& look) {
  std::vector<std::string> names;
  std::stringstream in(look.get("deco"));
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

// A fixed word or a fraction of the height: captionpos=0.25 in a picture 200 high gives 50. With
// top and a band of 40 the result is 12 + 20 = 32, close to the middle of the band that panel
// draws.
double captionY(const Look& l) {
  std::string at = l.get("captionpos", "centre");
  if (at == "top") return l.number("band", 0) > 0 ? 12 + l.number("band", 0) / 2 : l.h * 0.12;
  if (at == "bottom") return l.h * 0.86;
  if (at == "centre") return l.h / 2;
  return l.h * std::atof(at.c_str());
}

// Four numbers "x,y,w,h" (fewer read 0).
std::vector<double> numbers(const std::string& text) {
  std::vector<double> values;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) values.push_back(std::atof(item.c_str()));
  // Pads with zeros up to four but never cuts a longer list, so callers may index 0 to 3 without a
  // check.
  values.resize(std::max<std::size_t>(values.size(), 4), 0);
  return values;
}

// hole=x,y,w,h: a window cut through the picture (top-left origin), edged
// in the picture's edge colour, so that what lies beneath shows through.
void cutHole(cairo_t* cr, const Look& look) {
  std::string hole = look.get("hole");
  if (hole.empty()) return;
  std::vector<double> v = numbers(hole);
  double radius = std::min(v[2], v[3]) / 2;
  cairo_save(cr);
  roundedRect(cr, v[0], v[1], v[2], v[3], radius);
  // CLEAR makes the covered pixels transparent; OVER must be back before the stroke, or the edge
  // would be erased as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  setSource(cr, look.edge);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// notes="text@x,y,size;...": small words at fixed places (their centres,
// top-left origin), such as the captions beside the numbers a screen writes
// over the picture.
void drawNotes(cairo_t* cr, const Look& look, Rgba outline) {
  std::stringstream in(look.get("notes"));
  for (std::string note; std::getline(in, note, ';');) {
    // The last '@' splits the note, so the words may contain one themselves.
    std::size_t at = note.rfind('@');
    if (at == std::string::npos) continue;
    std::vector<double> v = numbers(note.substr(at + 1));
    drawCaption(cr, note.substr(0, at), v[0], v[1], look.w, v[2] > 0 ? v[2] : 14, look.text, outline);
  }
}

double captionSize(const Look& l) {
  if (l.shape == "text" || l.shape == "label") return std::min(l.h * 0.62, 48.0);
  if (l.shape == "panel") return l.number("band", 0) > 0 ? std::min(30.0, l.number("band", 0) * 0.6) : 30.0;
  return std::min(l.h * 0.34, 30.0);
}

}  // namespace

Surface renderPicture(const Entry& entry, int width, int height) {
  Surface surface = newSurface(width, height);
  Context context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  Look look = lookOf(entry, width, height);
  double alpha = entry.number("alpha", 1);
  // The group collects the layers at full strength and fades them once at the end; fading each
  // alone would let lower layers show through.
  if (alpha < 1) cairo_push_group(cr);

  const ShapeTable& table = shapeTable();
  auto shape = table.shapes.find(look.shape);
  // No save surrounds the shape, so one that clips or scales has to restore that itself.
  if (shape != table.shapes.end()) shape->second(cr, look);
  for (const auto& name : decorations(entry)) {
    auto deco = table.decorations.find(name);
    if (deco != table.decorations.end()) {
      cairo_save(cr);
      deco->second(cr, look);
      cairo_restore(cr);
    }
  }
  cutHole(cr, look);
  Rgba outline = parseColour(entry.get("outline"), {0.1, 0.07, 0.05, 0.8});
  drawNotes(cr, look, outline);
  if (!look.caption.empty()) {
    double size = entry.number("textsize", captionSize(look));
    drawCaption(cr, look.caption, width / 2.0 + entry.number("captionx", 0), captionY(look), width * 0.9, size,
                look.text, outline);
  }
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  return surface;
}

std::vector<std::string> lookProblems(const Entry& entry) {
  std::vector<std::string> problems;
  const ShapeTable& table = shapeTable();
  std::string shape = entry.get("shape", "rect");
  if (!table.shapes.count(shape)) problems.push_back("unknown shape " + shape);
  for (const auto& name : decorations(entry))
    if (!table.decorations.count(name)) problems.push_back("unknown decoration " + name);
  return problems;
}

}  // namespace assetgen
