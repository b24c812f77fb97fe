// Obstacles and the pieces of the board's floor: barrels, jars, boxes,
// machines, roads and the like.

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace assetgen {

namespace {

// Only adds to the current path, so callers can collect several lines and stroke them together.
void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
}

void barrel(cairo_t* cr, const Look& l) {
  double s = side(l), x = l.w * 0.16, w = l.w * 0.68;
  roundedRect(cr, x, l.h * 0.08, w, l.h * 0.84, s * 0.22);
  fillAndStroke(cr, l.fill, l.edge, s / 22, 0, l.h);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, s * 0.07);
  // The hoops end 1 short of the body's sides so that they do not poke through its outline.
  for (double y : {0.28, 0.72}) line(cr, x + 1, l.h * y, x + w - 1, l.h * y);
  // Stroke before changing the width: cairo applies the width in force at the stroke to the whole
  // path, so waiting would draw the hoops as thin as the staves.
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  for (double f : {0.35, 0.65}) line(cr, l.w * f, l.h * 0.12, l.w * f, l.h * 0.88);
  cairo_stroke(cr);
}

void jar(cairo_t* cr, const Look& l) {
  double s = side(l);
  // The lid comes first, so the glass, which starts at 18% of the height, covers the lid's lower
  // end at 20%. The glass has fixed colours; the entry colours only the lid, through edge, and the
  // contents, through fill.
  roundedRect(cr, l.w * 0.3, l.h * 0.06, l.w * 0.4, l.h * 0.14, 3);
  fillAndStroke(cr, l.edge, shade(l.edge, -0.4), 1.5, 0, l.h);
  roundedRect(cr, l.w * 0.14, l.h * 0.18, l.w * 0.72, l.h * 0.76, s * 0.2);
  fillAndStroke(cr, {0.85, 0.93, 1, 0.55}, {0.5, 0.6, 0.7, 1}, s / 24, 0, l.h);
  roundedRect(cr, l.w * 0.19, l.h * 0.45, l.w * 0.62, l.h * 0.44, s * 0.15);
  fillAndStroke(cr, l.fill, shade(l.fill, -0.4), 1, l.h * 0.45, l.h * 0.9);
}

void crate(cairo_t* cr, const Look& l) {
  double s = side(l);
  roundedRect(cr, l.w * 0.07, l.h * 0.07, l.w * 0.86, l.h * 0.86, s * 0.08);
  fillAndStroke(cr, l.fill, l.edge, s / 20, 0, l.h);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, s * 0.06);
  line(cr, l.w * 0.12, l.h * 0.12, l.w * 0.88, l.h * 0.88);
  line(cr, l.w * 0.88, l.h * 0.12, l.w * 0.12, l.h * 0.88);
  cairo_stroke(cr);
  cairo_set_line_width(cr, s * 0.04);
  // Drawn after the diagonals, so the inner frame at 14% covers their ends, which start at 12%.
  cairo_rectangle(cr, l.w * 0.14, l.h * 0.14, l.w * 0.72, l.h * 0.72);
  cairo_stroke(cr);
}

void gem(cairo_t* cr, const Look& l) {
  // Widths are measured in side(l) from the centre line and heights as fractions of the box, so a
  // taller box stretches the gem without widening it.
  double s = side(l), cx = l.w / 2, top = l.h * 0.2, mid = l.h * 0.4, bottom = l.h * 0.88;
  cairo_move_to(cr, cx - s * 0.26, top);
  cairo_line_to(cr, cx + s * 0.26, top);
  cairo_line_to(cr, cx + s * 0.44, mid);
  cairo_line_to(cr, cx, bottom);
  cairo_line_to(cr, cx - s * 0.44, mid);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, s / 26, top, bottom);
  setSource(cr, withAlpha({1, 1, 1, 1}, 0.6));
  cairo_set_line_width(cr, 1.2);
  // The facets meet the outline at its own corners and tip, so these points have to move together
  // with the path above.
  line(cr, cx - s * 0.44, mid, cx + s * 0.44, mid);
  line(cr, cx - s * 0.12, top, cx, bottom);
  line(cr, cx + s * 0.12, top, cx, bottom);
  cairo_stroke(cr);
}

// A rock; with crystals=1 coloured crystals stick out of it (ore).
void rock(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  // Corner offsets from the centre in units of side(l), listed in order around the rock.
  const double shape[][2] = {{-0.42, 0.1}, {-0.3, -0.3}, {0.05, -0.42}, {0.38, -0.25},
                             {0.44, 0.12}, {0.22, 0.4},  {-0.2, 0.42}};
  // Without a current point the first cairo_line_to acts as a move, so the loop needs no special
  // case for the first corner.
  cairo_new_sub_path(cr);
  for (const auto& p : shape) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, s / 22, 0, l.h);
  if (l.get("crystals") == "1")
    for (const auto& c : {std::pair{-0.12, -0.05}, std::pair{0.14, 0.08}, std::pair{0.0, 0.22}}) {
      // Each crystal is painted before the next is built, so a later one overlaps an earlier one
      // with its full outline. With side(l) = 100 the first sits 12 left of and 5 above the
      // centre.
      regularPolygon(cr, cx + c.first * s, cy + c.second * s, s * 0.1, 4, 0);
      fillAndStroke(cr, l.fill2, shade(l.fill2, -0.5), 1, 0, l.h);
    }
}

void mushroom(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2;
  // The stalk starts at 45% of the height and the cap ends at 52%, so the cap, painted second,
  // hides the joint.
  roundedRect(cr, cx - s * 0.13, l.h * 0.45, s * 0.26, l.h * 0.45, s * 0.08);
  fillAndStroke(cr, {0.96, 0.92, 0.82, 1}, {0.55, 0.45, 0.35, 1}, s / 30, 0, l.h);
  cairo_new_sub_path(cr);
  // As y grows downwards, the angles from pi to 2 pi run over the top, and closing the path draws
  // the flat underside.
  cairo_arc(cr, cx, l.h * 0.52, s * 0.44, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, s / 24, l.h * 0.1, l.h * 0.52);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  for (const auto& d : {std::pair{-0.2, 0.38}, std::pair{0.08, 0.24}, std::pair{0.25, 0.4}}) {
    circlePath(cr, cx + d.first * s, l.h * d.second, s * 0.06);
    cairo_fill(cr);
  }
}

// A stone statue in layers: layer=3 its pot, 2 the stone plant in it, 1 the
// flower on top; hits take them off from the flower down.
void statue(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2;
  // A picture holds a single layer. A missing value means the pot, and any number other than 3 or
  // 2 draws the flower. The layers keep their heights within the box, so pictures of equal size
  // line up when stacked.
  int layer = static_cast<int>(l.number("layer", 3));
  if (layer == 3) {
    cairo_move_to(cr, cx - s * 0.4, l.h * 0.5);
    cairo_line_to(cr, cx + s * 0.4, l.h * 0.5);
    cairo_line_to(cr, cx + s * 0.3, l.h * 0.94);
    cairo_line_to(cr, cx - s * 0.3, l.h * 0.94);
    cairo_close_path(cr);
    fillAndStroke(cr, l.fill, l.edge, s / 22, l.h * 0.5, l.h);
  } else if (layer == 2) {
    for (int sign : {-1, 0, 1}) {
      cairo_save(cr);
      cairo_translate(cr, cx, l.h * 0.52);
      cairo_rotate(cr, sign * 0.6);
      cairo_scale(cr, s * 0.13, s * 0.3);
      // The circle is centred one unit above the origin, so its lowest point is the pivot and the
      // leaf turns about its foot. Scaled, a leaf is 0.26 of side(l) wide and 0.6 long; the outer
      // two lean about 34 degrees.
      cairo_arc(cr, 0, -1, 1, 0, 2 * M_PI);
      // Restoring before the paint keeps the outline equally thick all round in spite of the
      // uneven scale.
      cairo_restore(cr);
      fillAndStroke(cr, shade(l.fill, -0.15), l.edge, s / 30, 0, l.h);
    }
  } else {
    starPath(cr, cx, l.h * 0.24, s * 0.2, s * 0.09, 6);
    fillAndStroke(cr, l.fill2, l.edge, s / 30, 0, l.h);
  }
}

// A street light; cover=1 draws the dark hood that hides its bulb.
void lamp(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2;
  // The hood is a picture of its own: the early return leaves out the post and the bulb.
  if (l.get("cover") == "1") {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, l.h * 0.34, s * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillAndStroke(cr, l.fill, l.edge, s / 24, 0, l.h);
    return;
  }
  // The post begins behind the bulb, which is painted over its upper end.
  roundedRect(cr, cx - s * 0.05, l.h * 0.34, s * 0.1, l.h * 0.6, 2);
  fillAndStroke(cr, {0.3, 0.32, 0.36, 1}, {0.1, 0.1, 0.12, 1}, 1, 0, l.h);
  circlePath(cr, cx, l.h * 0.3, s * 0.22);
  fillAndStroke(cr, l.fill, l.edge, s / 26, 0, l.h);
}

void cup(cairo_t* cr, const Look& l) {
  double s = side(l);
  // The outline is needed twice, first to paint the glass and then as the clip for the liquid,
  // because painting uses the path up.
  auto body = [&] {
    cairo_move_to(cr, l.w * 0.18, l.h * 0.14);
    cairo_line_to(cr, l.w * 0.82, l.h * 0.14);
    cairo_line_to(cr, l.w * 0.7, l.h * 0.9);
    cairo_line_to(cr, l.w * 0.3, l.h * 0.9);
    cairo_close_path(cr);
  };
  body();
  fillAndStroke(cr, {0.9, 0.95, 1, 0.45}, {0.45, 0.55, 0.65, 1}, s / 24, 0, l.h);
  if (l.get("filled") == "1") {
    cairo_save(cr);
    body();
    // The clip trims a plain rectangle to the slanting walls, so the liquid needs no outline of
    // its own. Its surface lies at 35% of the height; the rectangle may run past the bottom.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, l.h * 0.35, l.w, l.h);
    setSource(cr, l.fill);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void snail(cairo_t* cr, const Look& l) {
  double s = side(l);
  roundedRect(cr, l.w * 0.1, l.h * 0.66, l.w * 0.8, l.h * 0.2, s * 0.1);
  fillAndStroke(cr, l.fill2, shade(l.fill2, -0.5), s / 30, 0, l.h);
  circlePath(cr, l.w * 0.48, l.h * 0.46, s * 0.3);
  fillAndStroke(cr, l.fill, l.edge, s / 24, 0, l.h);
  cairo_move_to(cr, l.w * 0.48, l.h * 0.46);
  // Angle and radius both grow with i, which gives a spiral. The last of the 40 points is at 13.65
  // radians, a little over two turns, and at 0.234 of side(l), inside the shell's radius of 0.3.
  for (int i = 0; i < 40; ++i) {
    double a = i * 0.35, r = s * 0.006 * i;
    cairo_line_to(cr, l.w * 0.48 + r * std::cos(a), l.h * 0.46 + r * std::sin(a));
  }
  setSource(cr, l.edge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void bottle(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2;
  // The neck reaches down to 26% of the height and the body starts at 22%, so the body hides the
  // neck's lower edge.
  roundedRect(cr, cx - s * 0.1, l.h * 0.06, s * 0.2, l.h * 0.2, 3);
  fillAndStroke(cr, shade(l.fill, -0.3), l.edge, 1.5, 0, l.h);
  roundedRect(cr, cx - s * 0.26, l.h * 0.22, s * 0.52, l.h * 0.72, s * 0.12);
  fillAndStroke(cr, l.fill, l.edge, s / 24, 0, l.h);
}

// A colour machine: a box whose nozzle points up, with a window for its bar.
void machine(cairo_t* cr, const Look& l) {
  double s = side(l);
  // The nozzle's base at 20% lies below the top of the box at 18%, so the box, painted next,
  // closes the joint.
  cairo_move_to(cr, l.w * 0.36, l.h * 0.2);
  cairo_line_to(cr, l.w * 0.5, l.h * 0.03);
  cairo_line_to(cr, l.w * 0.64, l.h * 0.2);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, 1.5, 0, l.h);
  roundedRect(cr, l.w * 0.1, l.h * 0.18, l.w * 0.8, l.h * 0.76, s * 0.12);
  fillAndStroke(cr, shade(l.fill, -0.25), l.edge, s / 22, 0, l.h);
  roundedRect(cr, l.w * 0.3, l.h * 0.3, l.w * 0.4, l.h * 0.52, 4);
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.8);
  cairo_fill(cr);
}

// The cover over a machine's bar: a frame with tick marks.
void machineCover(cairo_t* cr, const Look& l) {
  roundedRect(cr, 1, 1, l.w - 2, l.h - 2, 4);
  // Only the outline is stroked, so the middle stays transparent and what lies beneath can be
  // seen.
  setSource(cr, l.edge);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  // Three marks at a quarter, a half and three quarters of the height; the top and bottom are
  // already marked by the frame.
  for (int i = 1; i < 4; ++i) line(cr, 1, l.h * i / 4, l.w * 0.35, l.h * i / 4);
  cairo_stroke(cr);
}

void louver(cairo_t* cr, const Look& l) {
  for (int i = 0; i < 5; ++i) {
    // Each slat takes a fifth of the height less 8, with 3 of it left as a gap. At 58 high the
    // slats are 7 tall and start at 4, 14, 24, 34 and 44. The height must exceed 23 for a slat to
    // have any thickness.
    roundedRect(cr, 3, 4 + i * (l.h - 8) / 5, l.w - 6, (l.h - 8) / 5 - 3, 3);
    setSource(cr, l.fill);
    cairo_fill_preserve(cr);
    setSource(cr, l.edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// A bar on the right or the bottom edge of a cell; the picture is centred on
// the cell and a little larger than it, so the bar straddles the edge.
void crossbar(cairo_t* cr, const Look& l) {
  double cell = l.number("cell", 58), t = l.number("thick", 9);
  // With a picture 68 wide, a cell of 58 and a bar 9 thick, the cell's right edge is at 34 + 29 =
  // 63 and the bar covers 58.5 to 67.5. The picture has to exceed the cell by about the bar's
  // thickness, or the bar is cut.
  double edgeX = l.w / 2 + cell / 2, edgeY = l.h / 2 + cell / 2;
  if (l.get("side", "right") == "right")
    roundedRect(cr, edgeX - t / 2, l.h / 2 - cell / 2, t, cell, t / 2);
  else
    roundedRect(cr, l.w / 2 - cell / 2, edgeY - t / 2, cell, t, t / 2);
  fillAndStroke(cr, l.fill, l.edge, 1.5, 0, l.h);
}

// A road tile: a strip from one side of the cell to another with an arrow.
void road(cairo_t* cr, const Look& l) {
  std::string from = l.get("from", "right"), to = l.get("to", "left");
  auto point = [&](const std::string& s) -> std::pair<double, double> {
    if (s == "top") return {l.w / 2, 0};
    if (s == "bottom") return {l.w / 2, l.h};
    if (s == "left") return {0, l.h / 2};
    if (s == "right") return {l.w, l.h / 2};
    // An unknown side gives the centre, which the length check further down recognises.
    return {l.w / 2, l.h / 2};
  };
  auto [x1, y1] = point(from);
  auto [x2, y2] = point(to);
  roundedRect(cr, 1, 1, l.w - 2, l.h - 2, 6);
  setSource(cr, l.fill);
  cairo_fill(cr);
  cairo_move_to(cr, x1, y1);
  // Both control points lie halfway between a side's midpoint and the centre, so opposite sides
  // give a straight road and adjacent ones a bend that leaves the cell at a right angle. From top
  // to right in a 60 by 60 cell the curve runs (30,0), (30,15), (45,30), (60,30).
  cairo_curve_to(cr, (x1 + l.w / 2) / 2, (y1 + l.h / 2) / 2, (x2 + l.w / 2) / 2, (y2 + l.h / 2) / 2, x2, y2);
  setSource(cr, l.fill2);
  cairo_set_line_width(cr, side(l) * 0.36);
  cairo_stroke(cr);
  // The arrow head where the road leaves the cell.
  double dx = x2 - l.w / 2, dy = y2 - l.h / 2, len = std::hypot(dx, dy);
  // A road that ends at the centre has no direction; returning here avoids dividing by zero and
  // leaves the tile without an arrow.
  if (len < 1) return;
  dx /= len, dy /= len;
  double tipX = l.w / 2 + dx * side(l) * 0.42, tipY = l.h / 2 + dy * side(l) * 0.42;
  double baseX = tipX - dx * side(l) * 0.26, baseY = tipY - dy * side(l) * 0.26;
  cairo_move_to(cr, tipX, tipY);
  // (-dy, dx) is the direction turned by a right angle, so the two base corners lie on either side
  // of the road. In a box of 100 with to=left the tip is (8,50) and the corners are (34,34) and
  // (34,66).
  cairo_line_to(cr, baseX - dy * side(l) * 0.16, baseY + dx * side(l) * 0.16);
  cairo_line_to(cr, baseX + dy * side(l) * 0.16, baseY - dx * side(l) * 0.16);
  cairo_close_path(cr);
  setSource(cr, l.edge);
  cairo_fill(cr);
}

// The colour boom box: a speaker cabinet. Its coloured lights are separate
// pictures of the same size (shape boomlight) laid over it.
void boombox(cairo_t* cr, const Look& l) {
  double s = side(l);
  roundedRect(cr, 4, 4, l.w - 8, l.h - 8, s * 0.12);
  fillAndStroke(cr, l.fill, l.edge, s / 40, 0, l.h);
  circlePath(cr, l.w / 2, l.h / 2, s * 0.3);
  cairo_set_source_rgba(cr, 0.08, 0.08, 0.1, 0.85);
  cairo_fill(cr);
}

// One light of a boom box, at the point (in points, y up from the centre)
// where its burst plays: at=x,y.
void boomlight(cairo_t* cr, const Look& l) {
  std::string at = l.get("at", "0,0");
  double x = std::atof(at.c_str()), y = std::atof(at.substr(at.find(',') + 1).c_str());
  double r = l.number("radius", side(l) * 0.12);
  // The offset's y grows upwards and cairo's downwards, hence the minus. at=20,30 in a box of 100
  // lands at (70,20).
  circlePath(cr, l.w / 2 + x, l.h / 2 - y, r);
  fillAndStroke(cr, l.fill, {1, 1, 1, 1}, 2, l.h / 2 - y - r, l.h / 2 - y + r);
}


// The fruit tree: a trunk and a round crown hung with fruits of colour 6.
void tree(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2;
  roundedRect(cr, cx - s * 0.07, l.h * 0.55, s * 0.14, l.h * 0.4, 2);
  fillAndStroke(cr, {0.45, 0.3, 0.15, 1}, {0.25, 0.15, 0.05, 1}, 1.2, 0, l.h);
  // The crown covers the top of the trunk, so it has to be painted after it.
  circlePath(cr, cx, l.h * 0.4, s * 0.36);
  fillAndStroke(cr, l.fill, l.edge, s / 26, 0, l.h);
  int fruits = static_cast<int>(l.number("fruits", 3));
  const double spots[][2] = {{-0.16, 0.32}, {0.14, 0.3}, {0.0, 0.5}, {-0.2, 0.5}, {0.2, 0.5}};
  // The spots fill in order, so one more fruit never moves those already hanging. The second test
  // stops at the end of the array when fruits asks for more than five.
  for (int i = 0; i < fruits && i < 5; ++i) {
    circlePath(cr, cx + spots[i][0] * s, l.h * spots[i][1], s * 0.07);
    fillAndStroke(cr, l.fill2, shade(l.fill2, -0.5), 1, 0, l.h);
  }
}

// A round fishbowl; water=0..1 is how full it is.
void bowl(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.54, r = s * 0.42;
  double water = l.number("water", 0.6);
  cairo_save(cr);
  circlePath(cr, cx, cy, r);
  cairo_clip(cr);
  // The surface sits at the bottom of the circle for water=0 and at its top for 1. With side(l) =
  // 100 the bottom is at 54 + 42 = 96, and water=0.6 raises the surface by 50.4 to 45.6.
  cairo_rectangle(cr, 0, cy + r - 2 * r * water, l.w, l.h);
  setSource(cr, l.fill);
  cairo_fill(cr);
  // The clip must be gone before the rim is stroked, or the outer half of the line would be cut
  // off. Clipping also used up the circle, so it is built again.
  cairo_restore(cr);
  circlePath(cr, cx, cy, r);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, s / 20);
  cairo_stroke(cr);
  if (water > 0.2) {
    cairo_save(cr);
    // The fish is drawn around its own origin, a little below the bowl's centre: two curves form
    // the body, from the tail to the nose on the right and back, and the straight lines add the
    // tail fin.
    cairo_translate(cr, cx, cy + r * 0.3);
    cairo_move_to(cr, -s * 0.14, 0);
    cairo_curve_to(cr, -s * 0.05, -s * 0.1, s * 0.08, -s * 0.06, s * 0.12, 0);
    cairo_curve_to(cr, s * 0.08, s * 0.06, -s * 0.05, s * 0.1, -s * 0.14, 0);
    cairo_line_to(cr, -s * 0.2, -s * 0.06);
    cairo_line_to(cr, -s * 0.2, s * 0.06);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 0.55, 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

// Adds to the same map as addBasicShapes, so these names must differ from the ones there; an equal
// key would replace the earlier shape.
void addObstacleShapes(ShapeTable& table) {
  table.shapes["barrel"] = barrel;
  table.shapes["jar"] = jar;
  table.shapes["crate"] = crate;
  table.shapes["gem"] = gem;
  table.shapes["rock"] = rock;
  table.shapes["mushroom"] = mushroom;
  table.shapes["statue"] = statue;
  table.shapes["lamp"] = lamp;
  table.shapes["cup"] = cup;
  table.shapes["snail"] = snail;
  table.shapes["bottle"] = bottle;
  table.shapes["machine"] = machine;
  table.shapes["machinecover"] = machineCover;
  table.shapes["louver"] = louver;
  table.shapes["crossbar"] = crossbar;
  table.shapes["road"] = road;
  table.shapes["boombox"] = boombox;
  table.shapes["boomlight"] = boomlight;
  table.shapes["tree"] = tree;
  table.shapes["bowl"] = bowl;
}

}  // namespace assetgen
