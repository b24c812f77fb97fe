#include "Picture.h"

#include <algorithm>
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

double captionY(const Look& l) {
  std::string at = l.get("captionpos", "centre");
  if (at == "top") return l.number("band", 0) > 0 ? 12 + l.number("band", 0) / 2 : l.h * 0.12;
  if (at == "bottom") return l.h * 0.86;
  if (at == "centre") return l.h / 2;
  return l.h * std::atof(at.c_str());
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
  if (alpha < 1) cairo_push_group(cr);

  const ShapeTable& table = shapeTable();
  auto shape = table.shapes.find(look.shape);
  if (shape != table.shapes.end()) shape->second(cr, look);
  for (const auto& name : decorations(entry)) {
    auto deco = table.decorations.find(name);
    if (deco != table.decorations.end()) {
      cairo_save(cr);
      deco->second(cr, look);
      cairo_restore(cr);
    }
  }
  if (!look.caption.empty()) {
    Rgba outline = parseColour(entry.get("outline"), {0.1, 0.07, 0.05, 0.8});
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
