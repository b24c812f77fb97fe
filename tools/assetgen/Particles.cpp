/*
 * Makes the two outputs of a particle entry: a plist of emitter settings and a small white picture
 * for the particles. buildParticle fills in values the entry leaves out, several of them derived
 * from others, and names the picture through particleTexture. particleTexturePng draws that
 * picture from the texture kind alone, while the colours stand in the plist, so entries of
 * different colours can use the same picture.
 */
#include "Particles.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Graphics.h"
#include "Sheet.h"

namespace assetgen {

namespace {

// Keeps the final slash so that a file name can be appended directly; a bare name gives an empty
// folder.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string real(double value) {
  char text[32];
  // Four significant digits keep the text short: 1.0 / 3 is written as 0.3333.
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// "x,y" into two numbers.
std::pair<double, double> pairOf(const std::string& text, double fallback) {
  auto comma = text.find(',');
  if (text.empty()) return {fallback, fallback};
  // A single number serves for both halves, so a spread of "8" means 8 in x and in y.
  if (comma == std::string::npos) return {std::atof(text.c_str()), std::atof(text.c_str())};
  return {std::atof(text.substr(0, comma).c_str()), std::atof(text.substr(comma + 1).c_str())};
}

}  // namespace

// The path depends on folder and texture kind only: fx/hit.plist with no texture field gives
// fx/particle_dot.png, and its neighbours of that kind share it.
std::string particleTexture(const Entry& particle) {
  return folderOf(particle.name) + "particle_" + particle.get("texture", "dot") + ".png";
}

std::map<std::string, std::string> buildParticle(const Entry& p) {
  // A vector keeps the keys in the order they are added, so the same entry gives the same text.
  std::vector<std::pair<std::string, std::string>> keys;  // key, element
  auto number = [&](const std::string& key, double value) { keys.push_back({key, "<real>" + real(value) + "</real>"}); };
  auto integer = [&](const std::string& key, int value) {
    keys.push_back({key, "<integer>" + std::to_string(value) + "</integer>"});
  };
  integer("maxParticles", static_cast<int>(p.number("max", 20)));
  number("duration", p.number("duration", 0.2));
  number("particleLifespan", p.number("life", 0.4));
  // Variances follow their base value unless given: a life of 0.4 varies by 0.1, and a speed of
  // 120 by 36.
  number("particleLifespanVariance", p.number("lifevar", p.number("life", 0.4) * 0.25));
  number("angle", p.number("angle", 90));
  number("angleVariance", p.number("anglevar", 180));
  number("speed", p.number("speed", 120));
  number("speedVariance", p.number("speedvar", p.number("speed", 120) * 0.3));
  auto [gx, gy] = pairOf(p.get("gravity"), 0);
  number("gravityx", gx);
  number("gravityy", gy);
  auto [sx, sy] = pairOf(p.get("spread"), 4);
  number("sourcePositionVariancex", sx);
  number("sourcePositionVariancey", sy);
  double size = p.number("size", 12);
  number("startParticleSize", size);
  number("startParticleSizeVariance", p.number("sizevar", size * 0.3));
  // Particles shrink by default to three tenths of their starting size, 12 to 3.6.
  number("finishParticleSize", p.number("endsize", size * 0.3));
  number("finishParticleSizeVariance", 0);
  Rgba start = parseColour(p.get("colour"), {1, 1, 1, 1});
  // Without an end colour the particles keep their hue and fade out, because only the alpha goes
  // to 0.
  Rgba finish = parseColour(p.get("endcolour"), withAlpha(start, 0));
  number("startColorRed", start.r), number("startColorGreen", start.g), number("startColorBlue", start.b);
  number("startColorAlpha", start.a);
  double variance = p.number("colourvar", 0.1);
  number("startColorVarianceRed", variance), number("startColorVarianceGreen", variance);
  number("startColorVarianceBlue", variance), number("startColorVarianceAlpha", 0);
  number("finishColorRed", finish.r), number("finishColorGreen", finish.g), number("finishColorBlue", finish.b);
  number("finishColorAlpha", finish.a);
  // The pair is start and end here, not x and y; one number gives the same rotation at both ends.
  auto [r0, r1] = pairOf(p.get("rotation"), 0);
  number("rotationStart", r0), number("rotationStartVariance", p.number("rotationvar", 0));
  number("rotationEnd", r1), number("rotationEndVariance", p.number("rotationvar", 0));
  // Additive blending is the default, and a blend value other than "add" selects the second factor
  // below.
  bool additive = p.get("blend", "add") == "add";
  integer("blendFuncSource", 770);
  integer("blendFuncDestination", additive ? 1 : 771);
  std::string texture = particleTexture(p);
  // Only the file name is written, without its folder, as the picture's path lies in the same
  // folder as the plist. The name comes from manifest text, so it is escaped for XML.
  keys.push_back({"textureFileName", "<string>" + xmlEscape(texture.substr(texture.rfind('/') + 1)) + "</string>"});

  std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, element] : keys) plist += "  <key>" + key + "</key>" + element + "\n";
  plist += "</dict>\n</plist>\n";
  // The result maps the output path, which is the entry's name, to the file's content.
  return {{p.name, plist}};
}

std::string particleTexturePng(const std::string& kind) {
  const int size = 32;
  Surface surface = newSurface(size, size);
  Context context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  double c = size / 2.0;
  if (kind == "star" || kind == "spark") {
    // The tips stop one pixel short of the border. A star has five points with notches at 7.2, a
    // spark four with notches at 2.88, which makes thin rays.
    starPath(cr, c, c, c - 1, kind == "star" ? c * 0.45 : c * 0.18, kind == "star" ? 5 : 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (kind == "shard") {
    cairo_move_to(cr, 4, 10);
    cairo_line_to(cr, 26, 4);
    cairo_line_to(cr, 22, 26);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (kind == "ring") {
    cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  } else {
    // Dot and kinds not named above get this soft glow. It reaches alpha 0 at the edge of the
    // circle, and the corners beyond stay clear because cairo extends the last stop outwards.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  return encodePng(surface.get());
}

}  // namespace assetgen
