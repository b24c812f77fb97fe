// Pieces of the board that are not plain fruits, their covers and the
// flashes of play.

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace assetgen {

namespace {

// A round bomb in the fruit's colour with a fuse and a spark.
void bomb(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.56, r = s * 0.38;
  circlePath(cr, cx, cy, r);
  fillAndStroke(cr, l.fill, {0.1, 0.1, 0.1, 1}, s / 16, cy - r, cy + r);
  roundedRect(cr, cx + r * 0.35, cy - r * 1.12, r * 0.5, r * 0.38, 2);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
  cairo_fill(cr);
  // The fuse starts at cx + 0.6r, the middle of the cap (0.35r to 0.85r), and at cy - 1.1r, just
  // under the cap's top edge at cy - 1.12r, so no gap shows between the two.
  cairo_move_to(cr, cx + r * 0.6, cy - r * 1.1);
  cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.5, cx + r * 1.0, cy - r * 1.25, cx + r * 1.1, cy - r * 1.45);
  cairo_set_source_rgb(cr, 0.45, 0.3, 0.15);
  cairo_set_line_width(cr, s / 20);
  cairo_stroke(cr);
  starPath(cr, cx + r * 1.12, cy - r * 1.5, s * 0.11, s * 0.05, 6);
  cairo_set_source_rgb(cr, 1, 0.85, 0.2);
  cairo_fill(cr);
  gloss(cr, cx, cy, r * 2);
}

// A bee: a striped body in the fruit's colour with two wings.
void bee(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.56;
  // The wings come before the body: their centres lie at cy - 0.3s, level with the body's top, so
  // the body painted later covers their lower parts.
  for (int sign : {-1, 1}) {
    ellipsePath(cr, cx + sign * s * 0.18, cy - s * 0.3, s * 0.17, s * 0.12);
    cairo_set_source_rgba(cr, 0.92, 0.97, 1, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.3, 0.4, 0.5, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  ellipsePath(cr, cx, cy, s * 0.38, s * 0.3);
  fillAndStroke(cr, l.fill, {0.12, 0.1, 0.08, 1}, s / 22, cy - s * 0.3, cy + s * 0.3);
  // The stripes are 0.8s tall and the body only 0.6s, so clipping to the same ellipse gives their
  // ends the body's curve. The restore lifts the clip again; otherwise it would cut later drawing
  // on this context too.
  cairo_save(cr);
  ellipsePath(cr, cx, cy, s * 0.38, s * 0.3);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.05, 0.85);
  for (double x : {-0.12, 0.06, 0.24}) cairo_rectangle(cr, cx + x * s, cy - s * 0.4, s * 0.07, s * 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  circlePath(cr, cx - s * 0.24, cy - s * 0.04, s * 0.05);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// A painted egg: a pale egg with a zigzag band of its colour.
void egg(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  ellipsePath(cr, cx, cy + s * 0.02, s * 0.34, s * 0.44);
  fillAndStroke(cr, shade(l.fill, 0.75), shade(l.fill, -0.5), s / 24, 0, l.h);
  cairo_save(cr);
  ellipsePath(cr, cx, cy + s * 0.02, s * 0.34, s * 0.44);
  cairo_clip(cr);
  for (double band : {-0.14, 0.14}) {
    // Nine points 0.1s apart swing 0.07s below and above the band's line, from -0.4s to 0.4s. The
    // egg reaches only 0.34s to each side, so the clip hides the band's ends, among them the short
    // upright piece from this start to the first point.
    cairo_move_to(cr, cx - s * 0.4, cy + band * s);
    for (int i = 0; i <= 8; ++i)
      cairo_line_to(cr, cx - s * 0.4 + i * s * 0.1, cy + band * s + (i % 2 ? -1 : 1) * s * 0.07);
  }
  setSource(cr, l.fill);
  cairo_set_line_width(cr, s * 0.07);
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, cx, cy, s * 0.8);
}

// Ice over a cell: a translucent blue block with white streaks.
void ice(cairo_t* cr, const Look& l) {
  // The border below is 2 wide and centred on the block's edge, so it reaches 1 beyond the block;
  // the default inset of 2 keeps it inside the picture.
  double inset = l.number("inset", 2);
  roundedRect(cr, inset, inset, l.w - 2 * inset, l.h - 2 * inset, side(l) * 0.16);
  setSource(cr, l.fill);
  cairo_fill_preserve(cr);
  setSource(cr, withAlpha({1, 1, 1, 1}, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, side(l) * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int streaks = static_cast<int>(l.number("streaks", 2));
  for (int i = 0; i < streaks; ++i) {
    // Each streak stands 0.18 of the side further right than the last and 0.036 higher. With a
    // count of 0 the path stays empty and the stroke draws nothing.
    double o = i * side(l) * 0.18;
    cairo_move_to(cr, l.w * 0.2 + o, l.h * 0.42 - o * 0.2);
    cairo_line_to(cr, l.w * 0.42 + o, l.h * 0.2 - o * 0.2);
  }
  cairo_stroke(cr);
}

// Honey: an amber blob with drips.
void honey(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.45;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - s * 0.42, cy);
  cairo_curve_to(cr, cx - s * 0.42, cy - s * 0.42, cx + s * 0.42, cy - s * 0.42, cx + s * 0.42, cy);
  cairo_line_to(cr, cx + s * 0.42, cy + s * 0.22);
  // From here the lower edge runs from right to left: a small shoulder, then three drips. A curve
  // stops short of its control points: the first drip, with controls at 0.5s, hangs to about 0.43s
  // below cy. Closing the path draws the straight left side.
  cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.28, cx + s * 0.28, cy + s * 0.2, cx + s * 0.24, cy + s * 0.2);
  cairo_curve_to(cr, cx + s * 0.22, cy + s * 0.5, cx + s * 0.08, cy + s * 0.5, cx + s * 0.06, cy + s * 0.22);
  cairo_curve_to(cr, cx - s * 0.05, cy + s * 0.3, cx - s * 0.16, cy + s * 0.3, cx - s * 0.2, cy + s * 0.2);
  cairo_curve_to(cr, cx - s * 0.26, cy + s * 0.4, cx - s * 0.38, cy + s * 0.4, cx - s * 0.42, cy + s * 0.2);
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, s / 26, cy - s * 0.4, cy + s * 0.45);
  gloss(cr, cx, cy, s * 0.8);
}

// Brambles: thorny stems across the cell.
void bramble(cairo_t* cr, const Look& l) {
  double s = side(l);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    double y = l.h * (0.25 + 0.25 * i);
    cairo_move_to(cr, l.w * 0.06, y + s * 0.08);
    cairo_curve_to(cr, l.w * 0.35, y - s * 0.18, l.w * 0.6, y + s * 0.18, l.w * 0.94, y - s * 0.06);
  }
  // The three stems are still one path here, so a single call outlines them all. The thorns are
  // filled afterwards and lie on top.
  outlinedStroke(cr, l.edge, s * 0.1, l.fill, s * 0.06);
  setSource(cr, l.fill2);
  for (int i = 0; i < 9; ++i) {
    // The index gives a 3 by 3 grid, column i % 3 and row i / 3: thorn 5 is column 2, row 1, at
    // 0.85 of the width and 0.47 of the height.
    double x = l.w * (0.15 + 0.35 * (i % 3)), y = l.h * (0.22 + 0.25 * (i / 3));
    cairo_move_to(cr, x, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.05, y);
    cairo_line_to(cr, x - s * 0.05, y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

// A padlock; with bands=1 two chains cross the cell behind it.
void padlock(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  // Only the exact text "1" turns the chains on. They are stroked first so that the lock covers
  // their crossing.
  if (l.get("bands") == "1") {
    cairo_set_source_rgba(cr, 0.55, 0.55, 0.6, 0.85);
    cairo_set_line_width(cr, s * 0.09);
    cairo_move_to(cr, 2, 2), cairo_line_to(cr, l.w - 2, l.h - 2);
    cairo_move_to(cr, l.w - 2, 2), cairo_line_to(cr, 2, l.h - 2);
    cairo_stroke(cr);
  }
  double body = s * l.number("scale", 0.5);
  // With y growing downwards, the angles from pi to 2 pi run over the top, which makes the upright
  // bow. Its ends meet the body's top edge, also at cy - 0.15 body.
  cairo_arc(cr, cx, cy - body * 0.15, body * 0.32, M_PI, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
  cairo_set_line_width(cr, body * 0.13);
  cairo_stroke(cr);
  roundedRect(cr, cx - body * 0.45, cy - body * 0.15, body * 0.9, body * 0.7, body * 0.12);
  fillAndStroke(cr, l.fill, l.edge, 1.5, cy - body * 0.15, cy + body * 0.55);
  // The keyhole is a circle and a slot that starts at the circle's centre, filled together as one
  // shape.
  circlePath(cr, cx, cy + body * 0.12, body * 0.09);
  cairo_rectangle(cr, cx - body * 0.04, cy + body * 0.12, body * 0.08, body * 0.22);
  cairo_set_source_rgb(cr, 0.25, 0.18, 0.05);
  cairo_fill(cr);
}

// The shell over a shelled fruit: a pearly ring with ridges, open in the middle.
void shell(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  circlePath(cr, cx, cy, s * 0.46);
  circlePath(cr, cx, cy, s * 0.26);
  // Even-odd leaves the area inside both circles empty, whichever way they are drawn, so the ring
  // covers 0.26s to 0.46s. The rule stays set on the context, so it goes back to winding right
  // after the fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setSource(cr, l.fill);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setSource(cr, l.edge);
  cairo_set_line_width(cr, 1.5);
  // Ridges every 30 degrees, stopping 0.01s short of both edges of the ring. Ridge 3 has the angle
  // pi / 2 and points down.
  for (int i = 0; i < 12; ++i) {
    double a = 2 * M_PI * i / 12;
    cairo_move_to(cr, cx + s * 0.27 * std::cos(a), cy + s * 0.27 * std::sin(a));
    cairo_line_to(cr, cx + s * 0.45 * std::cos(a), cy + s * 0.45 * std::sin(a));
  }
  cairo_stroke(cr);
  circlePath(cr, cx, cy, s * 0.46);
  cairo_stroke(cr);
}

// A key lying aslant: the ring at the upper left, the shaft and two teeth towards the lower right.
void key(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  circlePath(cr, cx - s * 0.18, cy - s * 0.12, s * 0.2);
  circlePath(cr, cx - s * 0.18, cy - s * 0.12, s * 0.09);
  // The small circle becomes a hole in the ring only while this rule is set, so it must surround
  // the fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillAndStroke(cr, l.fill, l.edge, s / 28, 0, l.h);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The shaft starts 0.14s right of and 0.14s below the ring's centre, a distance of about 0.198s,
  // which is just on the rim of radius 0.2s. Both teeth run by (-0.1s, 0.12s), almost at right
  // angles to the shaft's (0.4s, 0.34s).
  cairo_move_to(cr, cx - s * 0.04, cy + s * 0.02);
  cairo_line_to(cr, cx + s * 0.36, cy + s * 0.36);
  cairo_move_to(cr, cx + s * 0.22, cy + s * 0.22);
  cairo_line_to(cr, cx + s * 0.12, cy + s * 0.34);
  cairo_move_to(cr, cx + s * 0.31, cy + s * 0.31);
  cairo_line_to(cr, cx + s * 0.21, cy + s * 0.43);
  outlinedStroke(cr, l.edge, s * 0.13, l.fill, s * 0.08);
}

// The spinning blade of the red circle and the rainbow bomb.
void knife(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  cairo_new_sub_path(cr);
  // Each blade is an inner point, the tip at 0.48s and a second inner point. The next blade begins
  // at a + 0.77, after this one's last point at a + 0.6, so the outline goes round once without
  // crossing itself. The first line_to has no current point and acts as a move.
  for (int i = 0; i < 4; ++i) {
    double a = M_PI / 2 * i;
    cairo_line_to(cr, cx + s * 0.1 * std::cos(a - 0.8), cy + s * 0.1 * std::sin(a - 0.8));
    cairo_line_to(cr, cx + s * 0.48 * std::cos(a), cy + s * 0.48 * std::sin(a));
    cairo_line_to(cr, cx + s * 0.16 * std::cos(a + 0.6), cy + s * 0.16 * std::sin(a + 0.6));
  }
  cairo_close_path(cr);
  fillAndStroke(cr, l.fill, l.edge, 2, 0, l.h);
  circlePath(cr, cx, cy, s * 0.07);
  setSource(cr, l.edge);
  cairo_fill(cr);
}

// A burst of light; phase 0..1 makes the frames of a short flipbook grow and fade.
void burst(cairo_t* cr, const Look& l) {
  double phase = l.number("phase", 0.5);
  double s = side(l), cx = l.w / 2, cy = l.h / 2;
  // Phase 0 gives an outer radius of 0.15s and alpha 1, phase 0.5 gives 0.315s and 0.8125, phase 1
  // gives 0.48s and 0.25. The square keeps the early frames bright and puts most of the fading at
  // the end.
  double outer = s * (0.15 + 0.33 * phase), inner = outer * 0.45;
  double alpha = 1 - 0.75 * phase * phase;
  starPath(cr, cx, cy, outer, inner, static_cast<int>(l.number("points", 8)));
  setSource(cr, withAlpha(l.fill, alpha));
  cairo_fill(cr);
  // At 0.9 of the inner radius the core stays within the star's notches.
  circlePath(cr, cx, cy, inner * 0.9);
  setSource(cr, withAlpha(l.fill2, alpha));
  cairo_fill(cr);
}

// A soft ring of light (selection flashes, ring flashes).
void flash(cairo_t* cr, const Look& l) {
  double r = side(l) / 2;
  // The stops count from 0.4r to r, so the brightest one, at 0.55, lies at 0.4r + 0.55 * 0.6r =
  // 0.73r. The end stops keep the colour and drop only the alpha, and a gradient goes on with its
  // end stops beyond both circles, so painting the whole surface leaves the middle and the corners
  // clear.
  cairo_pattern_t* p = cairo_pattern_create_radial(l.w / 2, l.h / 2, r * 0.4, l.w / 2, l.h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, l.fill.r, l.fill.g, l.fill.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.55, l.fill.r, l.fill.g, l.fill.b, l.fill.a);
  cairo_pattern_add_color_stop_rgba(p, 1, l.fill.r, l.fill.g, l.fill.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern; this gives up the one from its creation,
  // which would otherwise leak.
  cairo_pattern_destroy(p);
}

// A swirl: the portal through which keys leave the board.
void portal(cairo_t* cr, const Look& l) {
  double cx = l.w / 2, cy = l.h / 2;
  // The largest ellipse goes first so that the smaller ones stay visible on it. The radii shrink
  // from 0.46 to 0.34 to 0.22 of the width, and they follow width and height separately, so the
  // swirl stretches with the picture.
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, cx, cy, l.w * (0.46 - 0.12 * i), l.h * (0.42 - 0.11 * i));
    setSource(cr, shade(l.fill, 0.25 * i));
    cairo_fill(cr);
  }
}

// A round face with ears (bear), antennae-free eyes (monster) or a frog's.
void face(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.54;
  std::string kind = l.get("face", "monster");
  // The ears are finished before the head so that the head covers their inner parts. A kind other
  // than bear or frog gets the plain round head.
  if (kind == "bear")
    for (int sign : {-1, 1}) {
      circlePath(cr, cx + sign * s * 0.3, cy - s * 0.3, s * 0.13);
      fillAndStroke(cr, l.fill, l.edge, s / 30, 0, l.h);
    }
  if (kind == "frog")
    ellipsePath(cr, cx, cy + s * 0.05, s * 0.44, s * 0.3);
  else
    circlePath(cr, cx, cy, s * 0.38);
  fillAndStroke(cr, l.fill, l.edge, s / 26, cy - s * 0.4, cy + s * 0.4);
  // The frog's head has its top at cy - 0.25s, so eyes centred at cy - 0.24s bulge out over the
  // outline; on the other faces they sit inside.
  double eyeY = kind == "frog" ? cy - s * 0.24 : cy - s * 0.08;
  for (int sign : {-1, 1}) {
    circlePath(cr, cx + sign * s * 0.15, eyeY, s * (kind == "frog" ? 0.12 : 0.09));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setSource(cr, l.edge);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, cx + sign * s * 0.14, eyeY + s * 0.01, s * 0.045);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_fill(cr);
  }
  bool sad = l.get("mood") == "sad";
  // Arcs run towards growing angles with y downwards: 0.15 pi to 0.85 pi passes the bottom and
  // smiles, 1.15 pi to 1.85 pi passes the top and frowns. The lower centre of the frown keeps the
  // mouth in place: it spans about 0.14s to 0.23s below cy, the smile 0.15s to 0.24s.
  cairo_arc(cr, cx, cy + s * (sad ? 0.3 : 0.08), s * 0.16, sad ? M_PI * 1.15 : M_PI * 0.15,
            sad ? M_PI * 1.85 : M_PI * 0.85);
  setSource(cr, shade(l.edge, -0.3));
  cairo_set_line_width(cr, s * 0.045);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}


// A ball of six colour wedges: the colour ball and the rainbow bomb.
void rainbowBall(cairo_t* cr, const Look& l) {
  static const Rgba colours[] = {{0.9, 0.22, 0.21, 1}, {0.98, 0.55, 0.0, 1}, {0.99, 0.85, 0.21, 1},
                                 {0.26, 0.63, 0.28, 1}, {0.12, 0.53, 0.9, 1},  {0.56, 0.14, 0.67, 1}};
  double s = side(l) * l.number("scale", 0.9), cx = l.w / 2, cy = l.h / 2;
  for (int i = 0; i < 6; ++i) {
    // Starting at the centre makes the arc add the wedge's first straight side, and closing adds
    // the second. Wedge 0 begins at the right and the rest follow clockwise, 60 degrees each.
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, s / 2, i * M_PI / 3, (i + 1) * M_PI / 3);
    cairo_close_path(cr);
    setSource(cr, colours[i]);
    cairo_fill(cr);
  }
  circlePath(cr, cx, cy, s * 0.2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  circlePath(cr, cx, cy, s / 2);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  // The rim follows the ball's size but is never thinner than 1.5, a limit that applies up to s =
  // 39.
  cairo_set_line_width(cr, std::max(1.5, s / 26));
  cairo_stroke(cr);
  gloss(cr, cx, cy, s);
}

// A lollipop with a white spiral. The stick starts at the candy's centre and is drawn first, so
// the candy hides its upper end.
void lollipop(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h * 0.4;
  roundedRect(cr, cx - s * 0.04, cy, s * 0.08, l.h * 0.55, 2);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
  cairo_fill(cr);
  circlePath(cr, cx, cy, s * 0.3);
  fillAndStroke(cr, l.fill, l.edge, s / 30, cy - s * 0.3, cy + s * 0.3);
  cairo_move_to(cr, cx, cy);
  for (int i = 0; i < 60; ++i) {
    // Angle and radius grow together into a spiral. The last point, i = 59, has 17.7 radians,
    // about 2.8 turns, and radius 0.2655s; with half the line width it reaches about 0.29s, still
    // inside the candy's 0.3s.
    double a = i * 0.3, r = s * 0.0045 * i;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
}

// Two arrows chasing each other round: the reorder booster.
void reorder(cairo_t* cr, const Look& l) {
  double s = side(l), cx = l.w / 2, cy = l.h / 2, r = s * 0.32;
  for (int half = 0; half < 2; ++half) {
    // Each arc leaves out 0.3 radians at both ends, so a gap of 0.6 remains for the arrowhead: the
    // first runs from 0.3 to about 2.84, the second from about 3.44 to 5.98.
    double a0 = half * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
    cairo_arc(cr, cx, cy, r, a0, a1);
    setSource(cr, l.fill);
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
    double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    // The unit tangent at the arc's end, in the direction of growing angles. The head's tip lies
    // 0.14s ahead along it and its base corners 0.12s to either side, on the normal (-ty, tx).
    double tx = -std::sin(a1), ty = std::cos(a1);
    cairo_move_to(cr, hx + tx * s * 0.14, hy + ty * s * 0.14);
    cairo_line_to(cr, hx - ty * s * 0.12, hy + tx * s * 0.12);
    cairo_line_to(cr, hx + ty * s * 0.12, hy - tx * s * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// A rocket standing upright over its flame. The second curve mirrors the first and returns to the
// nose, which closes the hull.
void rocket(cairo_t* cr, const Look& l) {
  double cx = l.w / 2;
  cairo_move_to(cr, cx, 2);
  cairo_curve_to(cr, cx + l.w * 0.3, l.h * 0.2, cx + l.w * 0.25, l.h * 0.6, cx + l.w * 0.2, l.h * 0.75);
  cairo_line_to(cr, cx - l.w * 0.2, l.h * 0.75);
  cairo_curve_to(cr, cx - l.w * 0.25, l.h * 0.6, cx - l.w * 0.3, l.h * 0.2, cx, 2);
  fillAndStroke(cr, l.fill, l.edge, 1.5, 0, l.h);
  // The flame's base is 0.32 of the width, narrower than the hull's tail of 0.4. The fill closes
  // the open triangle by itself.
  cairo_move_to(cr, cx - l.w * 0.16, l.h * 0.75);
  cairo_line_to(cr, cx, l.h - 2);
  cairo_line_to(cr, cx + l.w * 0.16, l.h * 0.75);
  cairo_set_source_rgb(cr, 1, 0.6, 0.1);
  cairo_fill(cr);
}

}  // namespace

// The drawing functions are local to this file, so other code reaches them through these names.
// The names are the lookup keys: changing one breaks each description that uses it.
void addPieceShapes(ShapeTable& table) {
  table.shapes["bomb"] = bomb;
  table.shapes["bee"] = bee;
  table.shapes["egg"] = egg;
  table.shapes["ice"] = ice;
  table.shapes["honey"] = honey;
  table.shapes["bramble"] = bramble;
  table.shapes["padlock"] = padlock;
  table.shapes["shell"] = shell;
  table.shapes["key"] = key;
  table.shapes["knife"] = knife;
  table.shapes["burst"] = burst;
  table.shapes["flash"] = flash;
  table.shapes["portal"] = portal;
  table.shapes["face"] = face;
  table.shapes["rainbowball"] = rainbowBall;
  table.shapes["lollipop"] = lollipop;
  table.shapes["reorder"] = reorder;
  table.shapes["rocket"] = rocket;
}

}  // namespace assetgen
