// Geometric shapes, panels, buttons and the small marks of the heads-up
// display.

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace assetgen {

namespace {

// Unless the entry sets edgewidth, the edge grows with the picture but stays at least 1.5, a floor
// that applies while side(l) is below 36.
double edgeWidth(const Look& l) { return l.number("edgewidth", std::max(1.5, side(l) / 24)); }

// Registered for the names none and text, whose pictures consist only of the layers that
// renderPicture adds afterwards.
void nothing(cairo_t*, const Look&) {}

void rect(cairo_t* cr, const Look& l) {
  // Half of a stroke falls outside its path, so the path moves in by that half plus 0.5. An edge 3
  // wide gives an inset of 2, and the stroke covers 0.5 to 3.5 without being cut at the border.
  double inset = edgeWidth(l) / 2 + 0.5;
  roundedRect(cr, inset, inset, l.w - 2 * inset, l.h - 2 * inset, l.number("r", side(l) * 0.18));
  fillAndStroke(cr, l.fill, l.edge, edgeWidth(l), 0, l.h);
}

// A board that popups stand on: a thick frame, an inner border and an
// optional darker title band.
void panel(cairo_t* cr, const Look& l) {
  double frame = l.number("edgewidth", 5);
  double inset = frame / 2 + 1;
  double radius = l.number("r", std::min(22.0, side(l) * 0.12));
  roundedRect(cr, inset, inset, l.w - 2 * inset, l.h - 2 * inset, radius);
  fillAndStroke(cr, l.fill, l.edge, frame, 0, l.h);
  roundedRect(cr, inset + 7, inset + 7, l.w - 2 * inset - 14, l.h - 2 * inset - 14, radius * 0.7);
  setSource(cr, withAlpha(shade(l.fill, 0.55), 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  double band = l.number("band", 0);
  if (band > 0) {
    // With the default frame of 5 the band starts 3.5 + 10 = 13.5 from the top. captionY places a
    // top caption at 12 + band / 2 to match, so move both together.
    roundedRect(cr, inset + 12, inset + 10, l.w - 2 * inset - 24, band, radius * 0.6);
    setSource(cr, l.fill2);
    cairo_fill(cr);
  }
}

// A pill-shaped button; pressed=1 draws it darker and lower, as pressed
// pictures of image buttons are.
void button(cairo_t* cr, const Look& l) {
  bool pressed = l.get("pressed") == "1";
  Rgba fill = pressed ? shade(l.fill, -0.2) : l.fill;
  // Pressing adds 1.5 to the inset on all four sides, and the radius below is taken from the
  // reduced height, so the ends stay fully round.
  double inset = edgeWidth(l) / 2 + 1 + (pressed ? 1.5 : 0);
  double radius = l.number("r", (l.h - 2 * inset) / 2);
  roundedRect(cr, inset, inset, l.w - 2 * inset, l.h - 2 * inset, radius);
  fillAndStroke(cr, fill, l.edge, edgeWidth(l), 0, l.h);
  // The translucent white highlight over the upper 42% of the body makes the button look raised,
  // which is why the pressed picture goes without it.
  if (!pressed) {
    roundedRect(cr, inset + radius * 0.4, inset + 2, l.w - 2 * inset - radius * 0.8, (l.h - 2 * inset) * 0.42,
                radius * 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
  }
}

// Plain geometric pieces, centred in the box; scale= shrinks them.
void centredPath(cairo_t* cr, const Look& l, const std::string& kind) {
  // Only builds the path and leaves the painting to piece. A kind that matches no branch adds no
  // path at all.
  double s = side(l) * l.number("scale", 0.9);
  double cx = l.w / 2, cy = l.h / 2, r = s / 2;
  if (kind == "circle") {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  } else if (kind == "ellipse") {
    // A unit circle is stretched to the box. The restore comes before the caller strokes, because
    // a pen scaled along with the path would draw an edge of uneven width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, l.w * l.number("scale", 0.9) / 2, l.h * l.number("scale", 0.9) / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  } else if (kind == "diamond") {
    regularPolygon(cr, cx, cy, r * 1.05, 4, 0);
  } else if (kind == "triangle") {
    // A regular triangle reaches twice as far from its centre to a corner as to a side, so the
    // centre is shifted down to make it look centred in the box.
    regularPolygon(cr, cx, cy + r * 0.18, r * 1.1, 3, 0);
  } else if (kind == "star") {
    starPath(cr, cx, cy + r * 0.05, r * 1.05, r * 0.5, static_cast<int>(l.number("points", 5)));
  } else if (kind == "heart") {
    heartPath(cr, cx, cy, s * 1.05);
  } else if (kind == "hexagon") {
    // The turn of 30 degrees is half the step between two corners, which puts sides where an
    // unturned hexagon would have corners.
    regularPolygon(cr, cx, cy, r, 6, M_PI / 6);
  } else if (kind == "square") {
    roundedRect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.3);
  } else if (kind == "drop") {
    dropPath(cr, cx, cy + r * 0.05, s * 1.02);
  } else if (kind == "pentagon") {
    regularPolygon(cr, cx, cy + r * 0.05, r, 5, 0);
  }
}

// ShapeFn has no room for a kind argument, so the kind is a template argument and each instance is
// a plain function that fits the table.
template <const char* Kind>
void piece(cairo_t* cr, const Look& l) {
  centredPath(cr, l, Kind);
  fillAndStroke(cr, l.fill, l.edge, edgeWidth(l), l.h * 0.05, l.h * 0.95);
  if (l.get("gloss", "1") == "1") gloss(cr, l.w / 2, l.h / 2, side(l) * l.number("scale", 0.9));
}

// These are named arrays because a template argument of pointer type cannot be a string literal;
// it needs an object with static storage.
constexpr char kCircle[] = "circle";
constexpr char kEllipse[] = "ellipse";
constexpr char kDiamond[] = "diamond";
constexpr char kTriangle[] = "triangle";
constexpr char kStar[] = "star";
constexpr char kHeart[] = "heart";
constexpr char kHexagon[] = "hexagon";
constexpr char kSquare[] = "square";
constexpr char kDrop[] = "drop";
constexpr char kPentagon[] = "pentagon";

void ring(cairo_t* cr, const Look& l) {
  double thick = l.number("thick", side(l) * 0.1);
  // The radius is that of the middle of the stroke. With side(l) = 100 and thick = 10 it is 44, so
  // the ring covers 39 to 49 and stays 1 clear of the box.
  cairo_arc(cr, l.w / 2, l.h / 2, side(l) / 2 - thick / 2 - 1, 0, 2 * M_PI);
  setSource(cr, l.fill);
  cairo_set_line_width(cr, thick);
  cairo_stroke(cr);
}

// A soft round light, brightest in the middle.
// stretch=1 draws it across the whole box, as an ellipse.
void glow(cairo_t* cr, const Look& l) {
  bool stretch = l.get("stretch") == "1";
  double radius = stretch ? 0.5 : side(l) / 2;
  // Both cases map the unit square onto the target area, the whole box or a centred square of
  // side(l), so a single gradient around (0.5, 0.5) serves both.
  cairo_save(cr);
  if (stretch) {
    cairo_scale(cr, l.w, l.h);
  } else {
    cairo_translate(cr, l.w / 2 - radius, l.h / 2 - radius);
    cairo_scale(cr, 2 * radius, 2 * radius);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(0.5, 0.5, 0, 0.5, 0.5, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, l.fill.r, l.fill.g, l.fill.b, l.fill.a);
  // core is the fraction of the radius at which the light has dropped to 60% of its opacity; a
  // larger value gives a fuller middle and a steeper rim.
  cairo_pattern_add_color_stop_rgba(p, l.number("core", 0.35), l.fill.r, l.fill.g, l.fill.b, l.fill.a * 0.6);
  // The last stop keeps the colour and drops only the opacity. Cairo extends it beyond the radius,
  // so the corners of the rectangle stay empty.
  cairo_pattern_add_color_stop_rgba(p, 1, l.fill.r, l.fill.g, l.fill.b, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Light rays turning behind a reward.
void rays(cairo_t* cr, const Look& l) {
  int count = static_cast<int>(l.number("rays", 12));
  double r = side(l) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(l.w / 2, l.h / 2, 0, l.w / 2, l.h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, l.fill.r, l.fill.g, l.fill.b, l.fill.a);
  cairo_pattern_add_color_stop_rgba(p, 1, l.fill.r, l.fill.g, l.fill.b, 0);
  for (int i = 0; i < count; ++i) {
    double a = 2 * M_PI * i / count;
    cairo_move_to(cr, l.w / 2, l.h / 2);
    // Each ray fills half of its step: 12 rays are 30 degrees apart and 15 wide. As the centre is
    // the current point, cairo_arc joins it to the start of the arc, and closing the path
    // completes the wedge.
    cairo_arc(cr, l.w / 2, l.h / 2, r, a, a + M_PI / count);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A banner for words: a translucent rounded strip behind the caption.
void label(cairo_t* cr, const Look& l) {
  roundedRect(cr, 2, 2, l.w - 4, l.h - 4, l.number("r", l.h / 2.5));
  setSource(cr, l.fill);
  cairo_fill_preserve(cr);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, edgeWidth(l));
  cairo_stroke(cr);
}

void bar(cairo_t* cr, const Look& l) {
  double inset = edgeWidth(l) / 2 + 0.5;
  // Half the shorter side less the inset is exactly half the path's own thickness, which gives
  // round ends. For a box 100 by 20 and an edge of 3, the path is 16 high and the radius 8.
  roundedRect(cr, inset, inset, l.w - 2 * inset, l.h - 2 * inset, std::min(l.w, l.h) / 2 - inset);
  fillAndStroke(cr, l.fill, l.edge, edgeWidth(l), 0, l.h);
}

// A link between two chained pieces: dir v, h, up (rising to the right) or down.
void segment(cairo_t* cr, const Look& l) {
  std::string dir = l.get("dir", "v");
  double t = l.number("thick", 9);
  // A round cap adds half the thickness beyond each end, so the line starts t / 2 inside the box
  // and its fill just reaches the border. The wider edge stroke runs 1.5 past it.
  if (dir == "v") {
    cairo_move_to(cr, l.w / 2, t / 2), cairo_line_to(cr, l.w / 2, l.h - t / 2);
  } else if (dir == "h") {
    cairo_move_to(cr, t / 2, l.h / 2), cairo_line_to(cr, l.w - t / 2, l.h / 2);
  } else if (dir == "up") {
    cairo_move_to(cr, t, l.h - t), cairo_line_to(cr, l.w - t, t);
  } else {
    cairo_move_to(cr, t, t), cairo_line_to(cr, l.w - t, l.h - t);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  outlinedStroke(cr, l.edge, t + 3, l.fill, t);
}

// One side of the frame around the board, drawn on the outer edge of a tile.
void edge(cairo_t* cr, const Look& l) {
  // side is searched for each word, so one entry can draw several sides, as in side=top,left.
  std::string sides = l.get("side", "top");
  double t = l.number("thick", 5);
  setSource(cr, l.fill);
  for (const char* s : {"top", "bottom", "left", "right"}) {
    if (sides.find(s) == std::string::npos) continue;
    // The copy into a string makes the comparisons below compare text; on bare char pointers they
    // would compare addresses.
    std::string which = s;
    if (which == "top") roundedRect(cr, 0, 0, l.w, t, t / 2);
    if (which == "bottom") roundedRect(cr, 0, l.h - t, l.w, t, t / 2);
    if (which == "left") roundedRect(cr, 0, 0, t, l.h, t / 2);
    if (which == "right") roundedRect(cr, l.w - t, 0, t, l.h, t / 2);
    cairo_fill(cr);
  }
}

void tile(cairo_t* cr, const Look& l) {
  roundedRect(cr, 1, 1, l.w - 2, l.h - 2, l.number("r", 6));
  setSource(cr, l.fill);
  cairo_fill_preserve(cr);
  setSource(cr, withAlpha(l.edge, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Builds the arrow pointing up around the origin and lets the rotation aim it. The head takes 45%
// of the length. For a width of 100 the head is 170 across and the shaft 56. Only the path is left
// behind; the caller paints it.
void arrowPath(cairo_t* cr, double cx, double cy, double length, double width, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  double head = length * 0.45;
  cairo_move_to(cr, 0, -length / 2);
  cairo_line_to(cr, width / 2 + width * 0.35, -length / 2 + head);
  cairo_line_to(cr, width * 0.28, -length / 2 + head);
  cairo_line_to(cr, width * 0.28, length / 2);
  cairo_line_to(cr, -width * 0.28, length / 2);
  cairo_line_to(cr, -width * 0.28, -length / 2 + head);
  cairo_line_to(cr, -width / 2 - width * 0.35, -length / 2 + head);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// With y growing downwards a positive angle turns clockwise, so right is a quarter turn from up.
// Any unknown word means up.
double directionAngle(const std::string& dir) {
  if (dir == "right") return M_PI / 2;
  if (dir == "down") return M_PI;
  if (dir == "left") return -M_PI / 2;
  return 0;
}

// An arrow with a head at both ends, across (dir=h) or up and down (dir=v).
void doubleArrow(cairo_t* cr, const Look& l) {
  bool across = l.get("dir", "h") == "h";
  double length = across ? l.w : l.h, thick = across ? l.h : l.w;
  cairo_save(cr);
  cairo_translate(cr, l.w / 2, l.h / 2);
  if (!across) cairo_rotate(cr, M_PI / 2);
  // The two heads stay apart only while length exceeds 1.8 * thick + 2. For 100 by 30 the tips lie
  // at -49 and 49 and the heads end at -22 and 22.
  double half = length / 2 - 1, head = thick * 0.9, shaft = thick * 0.22;
  cairo_move_to(cr, -half, 0);
  cairo_line_to(cr, -half + head, -thick / 2 + 1);
  cairo_line_to(cr, -half + head, -shaft);
  cairo_line_to(cr, half - head, -shaft);
  cairo_line_to(cr, half - head, -thick / 2 + 1);
  cairo_line_to(cr, half, 0);
  cairo_line_to(cr, half - head, thick / 2 - 1);
  cairo_line_to(cr, half - head, shaft);
  cairo_line_to(cr, -half + head, shaft);
  cairo_line_to(cr, -half + head, thick / 2 - 1);
  cairo_close_path(cr);
  cairo_restore(cr);
  fillAndStroke(cr, l.fill, l.edge, edgeWidth(l), 0, l.h);
}

void arrow(cairo_t* cr, const Look& l) {
  std::string dir = l.get("dir", "up");
  bool sideways = dir == "left" || dir == "right";
  // Length follows the axis the arrow points along, so a sideways arrow swaps width and height
  // before the turn.
  double length = (sideways ? l.w : l.h) * 0.92, width = (sideways ? l.h : l.w) * 0.6;
  arrowPath(cr, l.w / 2, l.h / 2, length, width, directionAngle(dir));
  fillAndStroke(cr, l.fill, l.edge, edgeWidth(l), 0, l.h);
}

// n stars in a row (the stars won on a level button).
void stars(cairo_t* cr, const Look& l) {
  int n = static_cast<int>(l.number("n", 3));
  // A slot is a third of the width whatever n is, so stars keep their size on every picture and up
  // to three fit. For a width of 90, n=2 puts them at 30 and 60, n=3 at 15, 45 and 75.
  double slot = l.w / 3;
  double r = std::min(slot, l.h) * 0.46;
  double start = l.w / 2 - slot * (n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    starPath(cr, start + slot * i, l.h / 2, r, r * 0.48, 5);
    fillAndStroke(cr, l.fill, l.edge, 1.5, 0, l.h);
  }
}

void coin(cairo_t* cr, const Look& l) {
  double r = side(l) * 0.45;
  cairo_arc(cr, l.w / 2, l.h / 2, r, 0, 2 * M_PI);
  fillAndStroke(cr, l.fill, l.edge, std::max(1.5, r / 8), l.h / 2 - r, l.h / 2 + r);
  // The inner rim relies on fillAndStroke having used up the first circle; with a current point
  // left over, cairo_arc would draw a line across to it.
  cairo_arc(cr, l.w / 2, l.h / 2, r * 0.72, 0, 2 * M_PI);
  setSource(cr, withAlpha(l.edge, 0.6));
  cairo_set_line_width(cr, std::max(1.0, r / 10));
  cairo_stroke(cr);
}

void spinner(cairo_t* cr, const Look& l) {
  double r = side(l) * 0.36;
  for (int i = 0; i < 8; ++i) {
    double a = 2 * M_PI * i / 8;
    cairo_arc(cr, l.w / 2 + r * std::cos(a), l.h / 2 + r * std::sin(a), side(l) * 0.08, 0, 2 * M_PI);
    // Opacity climbs from 0.2 to 0.9 in the clockwise order of the dots, starting at the right,
    // which gives the look of a trail.
    setSource(cr, withAlpha(l.fill, 0.2 + 0.1 * i));
    cairo_fill(cr);
  }
}

void tick(cairo_t* cr, const Look& l) {
  cairo_arc(cr, l.w / 2, l.h / 2, side(l) * 0.45, 0, 2 * M_PI);
  fillAndStroke(cr, l.fill, l.edge, 2, 0, l.h);
  cairo_move_to(cr, l.w * 0.28, l.h * 0.52);
  cairo_line_to(cr, l.w * 0.44, l.h * 0.68);
  cairo_line_to(cr, l.w * 0.74, l.h * 0.34);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, side(l) * 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

// The keys are the names a manifest uses, so renaming one breaks the entries that use it.
// captionSize also tests text, label and panel by name. Registering a name twice keeps the later
// function.
void addBasicShapes(ShapeTable& table) {
  table.shapes["none"] = nothing;
  table.shapes["text"] = nothing;
  table.shapes["rect"] = rect;
  table.shapes["panel"] = panel;
  table.shapes["button"] = button;
  table.shapes["circle"] = piece<kCircle>;
  table.shapes["ellipse"] = piece<kEllipse>;
  table.shapes["diamond"] = piece<kDiamond>;
  table.shapes["triangle"] = piece<kTriangle>;
  table.shapes["star"] = piece<kStar>;
  table.shapes["heart"] = piece<kHeart>;
  table.shapes["hexagon"] = piece<kHexagon>;
  table.shapes["square"] = piece<kSquare>;
  table.shapes["drop"] = piece<kDrop>;
  table.shapes["pentagon"] = piece<kPentagon>;
  table.shapes["ring"] = ring;
  table.shapes["glow"] = glow;
  table.shapes["rays"] = rays;
  table.shapes["label"] = label;
  table.shapes["bar"] = bar;
  table.shapes["segment"] = segment;
  table.shapes["edge"] = edge;
  table.shapes["tile"] = tile;
  table.shapes["arrow"] = arrow;
  table.shapes["doublearrow"] = doubleArrow;
  table.shapes["stars"] = stars;
  table.shapes["coin"] = coin;
  table.shapes["spinner"] = spinner;
  table.shapes["tick"] = tick;
}

}  // namespace assetgen
