// Drawing one part of an ordinate diagram on one side of its axis.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "common/numeric.hpp"
#include "common/geometry/polygon.hpp"
#include "common/sorting.hpp"
#include "common/text.hpp"
#include "document/diagram.hpp"
#include "document/diagram_internal.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "host/graphics.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr int kMaxDecimals = 9;

struct Run {
  double length = 0.0;
  double extreme = 0.0;
  double position = 0.0;  // running position of the extreme
};

struct Kink {
  double change, y, v;
};

// Everything one call needs, so that the steps can be small functions.
struct Part {
  const Diagram_Segment* seg;
  int n;
  double factor;
  int decimals;
  int kind;
  bool band;
  double sigma;
  double ax;
  double extent;
  double c;  // label column
  int halign;
  double ux, uy, th, d;
  int direction;
  int pos_colour, neg_colour, pos_inner, neg_inner;
  int area_pattern, inner_pattern;
  double no_value;

  double X(double v) const { return ax + sigma * v; }

  // Value labels are collected while the part is drawn and placed at its
  // end, when every line of the part is known (Place_Labels).
  struct Pending {
    double anchor;  // the line the label belongs to
    int side;       // +1: after the line (larger y), -1: before it
    double v;
  };
  mutable std::vector<Pending> pending;
  mutable std::vector<double> lines;  // y of every line to the label column

  void Label(double anchor, int side, double v) const { pending.push_back({anchor, side, v}); }
  // A line at y from the axis or the ordinate v, whichever is farther from
  // the label column, to the label column.
  void Leader(double y, double v) const {
    double xv = X(v);
    double from = std::fabs(ax - c) >= std::fabs(xv - c) ? ax : xv;
    Plot_Line(from, y, c, y);
    lines.push_back(y);
  }
  void Arrow_Head_At_Axis(double y) const {
    Plot_Line(ax, y, ax + 0.1 * ux * sigma, y + 0.05 * uy);
    Plot_Line(ax, y, ax + 0.1 * ux * sigma, y - 0.05 * uy);
  }
};

// The segment's drawn values (scaled and clipped to the visible range).
struct Piece {
  bool visible = false;
  bool has_value = false;
  double ys = 0, ye = 0, L = 0;
  double vs = 0, ve = 0, ws = 0, we = 0;
};

Piece Piece_(const Part& p, const Diagram_Segment& s, const Diagram_Settings* set) {
  Piece q;
  double a0 = set ? set->axis_start : -1e300, a1 = set ? set->axis_end : 1e300;
  if (s.end < a0 || s.start > a1) return q;
  q.visible = true;
  double vs, ve;
  Diagram_Chosen_Pair(s, p.kind, &vs, &ve);
  bool none = vs == p.no_value || ve == p.no_value;
  if (p.kind == 7)
    none = s.main_pair[0] == p.no_value || s.main_pair[1] == p.no_value ||
           s.pair_a[0] == p.no_value || s.pair_a[1] == p.no_value;
  double ws = s.second_pair[0], we = s.second_pair[1];
  double ys = s.start, ye = s.end;
  double len = s.end - s.start;
  auto at = [&](double v0, double v1, double y) {
    return len != 0.0 ? v0 + (v1 - v0) * (y - s.start) / len : v0;
  };
  if (ys < a0) ys = a0;
  if (ye > a1) ye = a1;
  q.ys = ys;
  q.ye = ye;
  q.L = ye - ys;
  q.has_value = !none;
  if (none) return q;
  q.vs = at(vs, ve, ys) * p.factor;
  q.ve = at(vs, ve, ye) * p.factor;
  q.ws = at(ws, we, ys) * p.factor;
  q.we = at(ws, we, ye) * p.factor;
  return q;
}

bool Neg_(double v) { return Round_Decimals(v, 4) < 0.0; }
bool Pos_(double v) { return Round_Decimals(v, 4) > 0.0; }

// The polygon of the pair (a, b) on one side of the axis; returns its
// point count (0: nothing on that side).
int Side_Polygon(const Part& p, const Piece& q, double a, double b, bool negative, double* x,
                  double* y) {
  auto on = [&](double v) { return negative ? Neg_(v) : Pos_(v); };
  bool ia = on(a), ib = on(b);
  if (ia && ib) {
    x[0] = p.X(a); y[0] = q.ys;
    x[1] = p.X(b); y[1] = q.ye;
    x[2] = p.ax;   y[2] = q.ye;
    x[3] = p.ax;   y[3] = q.ys;
    return 4;
  }
  if (!ia && !ib) return 0;
  double y0 = q.ys - q.L * a / (b - a);
  if (ia) {
    x[0] = p.X(a); y[0] = q.ys;
    x[1] = p.ax;   y[1] = y0;
    x[2] = p.ax;   y[2] = q.ys;
  } else {
    x[0] = p.ax;   y[0] = y0;
    x[1] = p.X(b); y[1] = q.ye;
    x[2] = p.ax;   y[2] = q.ye;
  }
  return 3;
}

// The join of a segment to the previous one where it is a dot in the colour
// of the segment's edge line at that point, and nothing but that edge line
// is drawn between the segment's areas and its join: such a dot is drawn
// with the edge line, in its colour and stroke, before the group ends.
struct Dot {
  bool wanted = false;
  int colour = 0;
  double x = 0, y = 0;
  bool drawn = false;
};

// Fills the polygons of a segment; the last polygon drawn stays in x, y.
int Polygons_(const Part& p, const Piece& q, Dot* dot, double* lx, double* ly) {
  double lo_s = q.vs, lo_e = q.ve, up_s = q.vs, up_e = q.ve;
  if (p.band) {
    lo_s = std::min(q.vs, q.ws);
    lo_e = std::min(q.ve, q.we);
    up_s = std::max(q.vs, q.ws);
    up_e = std::max(q.ve, q.we);
  }
  struct Fill { double a, b; bool negative; int pattern, colour, line_colour; };
  const Fill fills[4] = {
      {lo_s, lo_e, true, p.area_pattern, p.neg_colour, p.neg_colour},
      {up_s, up_e, true, p.inner_pattern, p.neg_inner, p.neg_colour},
      {up_s, up_e, false, p.area_pattern, p.pos_colour, p.pos_colour},
      {lo_s, lo_e, false, p.inner_pattern, p.pos_inner, p.pos_colour},
  };
  // Where the band is closed the inner polygon of a side is the outer one;
  // an inner fill in a solid tint then hides the outer fill and its line
  // (the same line in the same colour) entirely, and the outer is left out.
  // Hatchings show what lies beneath, so under them the outer stays.
  const int inner = Grafic_State.fill_patterns ? p.inner_pattern : 0;
  const bool hidden_outer = lo_s == up_s && lo_e == up_e && inner >= 0 && inner <= 32;
  int last = 0, line_colour = -1;
  Plot_Group_Begin();
  for (int i = 0; i < 4; ++i) {
    if (hidden_outer && (i == 0 || i == 2)) continue;
    const Fill& f = fills[i];
    double x[4], y[4];
    int k = Side_Polygon(p, q, f.a, f.b, f.negative, x, y);
    if (k == 0) continue;
    Plot_Fill_Pattern(f.pattern);
    Diagram_Colour(f.colour);
    Plot_Filled_Polygon(k, x, y);
    if (f.line_colour != f.colour) Diagram_Colour(f.line_colour);
    Plot_Line(x[0], y[0], x[1], y[1]);
    line_colour = f.line_colour;
    std::copy(x, x + k, lx);
    std::copy(y, y + k, ly);
    last = k;
  }
  if (dot->wanted && line_colour == dot->colour) {
    Plot_Line(dot->x, dot->y, dot->x, dot->y);
    dot->drawn = true;
  }
  Plot_Group_End();
  return last;
}

// Nearest position before and after y (at two decimals) with its value.
bool Neighbour_(const Part& p, int i, double y, int step, double* yn, double* vn) {
  for (int j = i; j >= 0 && j < p.n; j += step) {
    const Diagram_Segment& s = p.seg[j];
    double vs, ve;
    Diagram_Chosen_Pair(s, p.kind, &vs, &ve);
    if (vs == p.no_value || ve == p.no_value) continue;
    const double pos[2] = {step < 0 ? s.end : s.start, step < 0 ? s.start : s.end};
    const double val[2] = {step < 0 ? ve : vs, step < 0 ? vs : ve};
    for (int k = 0; k < 2; ++k)
      if (Round_Decimals(std::fabs(pos[k] - y), 2) != 0.0) {
        *yn = pos[k];
        *vn = val[k] * p.factor;
        return true;
      }
  }
  return false;
}

void Update_Run(std::vector<Run>* runs, bool first, double runlen, const Piece& q) {
  Run& r = runs->back();
  double vs = q.vs, ve = q.ve, L = q.L;
  if (vs < 0 && ve < 0) {
    if (ve <= vs && ve <= r.extreme) { r.extreme = ve; r.position = runlen + L; }
    if (vs < ve && vs <= r.extreme) { r.extreme = vs; r.position = runlen; }
    r.length += L;
  } else if (vs >= 0 && ve >= 0) {
    if (ve < vs && vs >= r.extreme) { r.extreme = vs; r.position = runlen; }
    if (ve >= vs && ve >= r.extreme) { r.extreme = ve; r.position = runlen + L; }
    r.length += L;
  } else {
    if (first) { r.extreme = vs; r.position = runlen; }
    double dz = -L * vs / (ve - vs);
    r.length += dz;
    Run next;
    next.length = L - dz;
    next.extreme = ve;
    next.position = runlen + L;
    runs->push_back(next);
  }
}

// Places the collected value labels of a part, in the order they were
// collected. A label stands beside its line at the distance d, on its own
// side or else on the other one, in the label column, which starts at c and
// runs towards the axis over the lines of the part. Where that spot touches
// a line or a label placed before, the label stands beside its line outside
// the column (beyond c, away from the axis, where no lines run), unless a
// label of the inner column stands at that height; only when neither fits
// is it pushed along the column. Labels stay within the drawn
// axis range. The texts are aligned at their edge nearest the line, so that
// on paper they lie away from it.
void Place_Labels(const Part& p, double lo, double hi) {
  if (p.pending.empty()) return;
  const bool y_down = Grafic_State.y_downward != 0;  // paper direction of y
  const double h = p.th, sep = 0.25 * p.th, line_sep = 0.5 * p.d;
  const double outer_gap = 0.5 * (p.th / p.uy) * p.ux;  // half a text height
  std::vector<std::pair<double, double>> placed[2];    // inner, outer column
  auto clear = [&](int column, double a) {
    const double b = a + h;
    if (a < lo - 1e-9 || b > hi + 1e-9) return false;
    // A label of the other column at the same height reads as one with it
    // ("0.0 -7.7"): the columns share their heights.
    for (const auto& col : placed)
      for (const auto& q : col)
        if (a < q.second + sep && q.first < b + sep) return false;
    if (column == 0)
      for (double y : p.lines)
        if (a - line_sep < y && y < b + line_sep) return false;
    return true;
  };
  // The nearest clear spot along the inner column from beside the line in
  // the direction of the side, stepping past what is in the way.
  auto pushed = [&](double anchor, int side, double* a_out) {
    double a = side > 0 ? anchor + p.d : anchor - p.d - h;
    for (int guard = 0; guard < 64; ++guard) {
      if (a < lo - 1e-9 || a + h > hi + 1e-9) return false;
      if (clear(0, a)) {
        *a_out = a;
        return true;
      }
      double next = a;
      for (const auto& q : placed[0])
        if (a < q.second + sep && q.first < a + h + sep)
          next = side > 0 ? std::max(next, q.second + sep) : std::min(next, q.first - sep - h);
      for (double y : p.lines)
        if (a - line_sep < y && y < a + h + line_sep)
          next = side > 0 ? std::max(next, y + line_sep) : std::min(next, y - line_sep - h);
      if (next == a) next = a + side * sep;
      a = next;
    }
    return false;
  };
  for (const Part::Pending& l : p.pending) {
    auto beside = [&](int side) { return side > 0 ? l.anchor + p.d : l.anchor - p.d - h; };
    int column = 0, side = l.side;
    double a = beside(side);
    bool found = false;
    for (int c = 0; c < 2 && !found; ++c)
      for (int s : {l.side, -l.side})
        if (clear(c, beside(s))) {
          column = c, side = s, a = beside(s), found = true;
          break;
        }
    if (!found) {
      for (int s : {l.side, -l.side})
        if (pushed(l.anchor, s, &a)) {
          side = s, found = true;
          break;
        }
      if (!found) a = beside(l.side);
    }
    placed[column].push_back({a, a + h});
    // The edge nearest the line: the bottom of a label after the line in
    // a drawing whose y runs upwards, its top in one whose y runs down.
    const double edge = side > 0 ? a : a + h;
    const bool edge_is_top = (side > 0) == y_down;
    const double x = column == 0 ? p.c : p.c + p.sigma * outer_gap;
    const int halign = column == 0 ? p.halign : (p.halign == 3 ? 1 : 3);
    char text[64];
    snprintf(text, sizeof text, "%.*f", p.decimals, l.v / p.factor);
    // A value that rounds to zero is labelled without a sign ("0.0", not "-0.0").
    if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1))
      std::memmove(text, text + 1, std::strlen(text));
    Plot_Text_Rotated_Aligned(x, edge, edge_is_top ? 2 : 0, halign, "%s", text);
  }
}

}  // namespace

void Plot_Lightning_Symbol(int side, double x, double y, double ux, double uy) {
  double xs[7] = {0, 10, 5, 11, 5, 0, 4};
  double ys[7] = {0, 11.5, 11.5, 20, 20, 9, 9};
  Transform_To_Local(xs, ys, 7, 0.0, 0.0, side == 1 ? kHalfPi : -kHalfPi, 1.0);
  for (int i = 0; i < 7; ++i) {
    xs[i] = x + xs[i] * 0.02 * ux;
    ys[i] = y + ys[i] * 0.02 * uy;
  }
  Plot_Group_Begin();
  Plot_Fill_Pattern(0);
  Plot_Filled_Polygon(7, xs, ys);
  Plot_Polygon_Outline(7, xs, ys);
  Plot_Group_End();
}

namespace {

// Colours and patterns of the part: brown for the kinds 1, 2, 6 and 7,
// else black or blue and red by the colour mode; the record's own colours
// come first.
void Set_Colours(Part& p, const Diagram_Record* record, int colour_mode, int area_pattern,
                  int inner_pattern) {
  const int value_kind = p.kind;
  const bool brown = value_kind == 1 || value_kind == 2 || value_kind == 6 || value_kind == 7;
  if (brown) {
    int br = Nearest_RGB_Color(200, 80, 40), bn = Nearest_RGB_Color(166, 117, 68);
    p.pos_colour = p.pos_inner = br;
    p.neg_colour = p.neg_inner = bn;
  } else if (colour_mode == 0) {
    p.pos_colour = p.neg_colour = p.pos_inner = p.neg_inner = BLACK_CI;
  } else {
    p.pos_colour = Nearest_RGB_Color(0, 0, 255);
    p.neg_colour = Nearest_RGB_Color(255, 0, 0);
    p.pos_inner = Nearest_RGB_Color(100, 100, 255);
    p.neg_inner = Nearest_RGB_Color(255, 100, 100);
  }
  if (record) {
    if (record->positive_colour >= 0) p.pos_colour = record->positive_colour;
    if (record->negative_colour >= 0) p.neg_colour = record->negative_colour;
    if (record->positive_inner_colour >= 0) p.pos_inner = record->positive_inner_colour;
    if (record->negative_inner_colour >= 0) p.neg_inner = record->negative_inner_colour;
  }
  p.area_pattern = area_pattern;
  if (area_pattern == -1)
    p.area_pattern = value_kind == 0 ? 19 : value_kind == 2 ? 12 : value_kind >= 8 ? 19 : 32;
  p.inner_pattern = inner_pattern;
  if (inner_pattern == -1) p.inner_pattern = (value_kind == 3 || value_kind == 5) ? 29 : 11;
}

// What the walk along the segments carries from one segment to the next.
struct Walk {
  std::vector<Run> runs;
  std::vector<double> labelled, jumps;
  std::vector<Kink> kinks;
  double runlen = 0.0;
  double prev_end_v = 0.0, prev_end_y = 0.0;  // previous drawn segment
  bool have_ref = false;                      // join reference
  double ref_y = 0.0, ref_v = 0.0, ref_w = 0.0;
  double last_kink_y = 1e300;
  bool any = false;
  double last_ye = 0.0, last_ve = 0.0;
};

// Lightning symbols along a segment without a value.
void Draw_No_Value(const Part& p, const Piece& q, int side) {
  long m = std::lround(3.0 * std::fabs(q.L) / p.uy);
  if (m < 1) m = 1;
  for (long j = 0; j < m; ++j) Plot_Lightning_Symbol(side, p.ax, q.ys + j * q.L / m, p.ux, p.uy);
  Plot_Lightning_Symbol(side, p.ax, q.ye, p.ux, p.uy);
}

// The polygons of a segment and the mark of a governing minimum.
void Draw_Areas(const Part& p, const Piece& q, const Diagram_Segment& s, Dot* dot) {
  double px[4], py[4];
  int k = Polygons_(p, q, dot, px, py);
  if (s.minimum_governs && k > 0) {
    double cx = 0, cy = 0;
    Calc_Polygon_Centroid(k, px, py, &cx, &cy);
    Diagram_Colour(BLACK_CI);
    File_Printf(Grafic_State.document, " 7 %d\n", 3);
    Plot_Text_Middle_Centre(cx, cy, Diagram_State().marker);
    Diagram_State().minimum_mark = 1;
  }
}

// Arrow heads at the axis for the force kinds, and for kind 2 an arrow
// along the axis.
void Draw_Arrows(const Part& p, const Piece& q) {
  const int value_kind = p.kind;
  const double ux = p.ux, uy = p.uy, axis_x = p.ax;
  if ((value_kind == 1 || value_kind == 4 || value_kind == 6 || value_kind == 7) &&
      q.vs > 0.1 * ux * p.sigma && q.L > 0.1 * uy)
    p.Arrow_Head_At_Axis(q.ys);
  if (value_kind == 2 && q.L > 0.2 * uy) {
    double e = q.ve >= 0 ? -0.1 * ux * p.sigma : 0.1 * ux * p.sigma;
    double xa = axis_x + e;
    double y_top = q.ys + 0.05 * uy, y_bottom = q.ye - 0.05 * uy;
    Plot_Line(xa, y_top, xa, y_bottom);
    double tip = q.ve < 0 ? y_top : y_bottom;
    double yh = q.ve < 0 ? q.ys + 0.15 * uy : q.ye - 0.15 * uy;
    Plot_Line(axis_x + 0.5 * e, yh, xa, tip);
    Plot_Line(axis_x + 1.5 * e, yh, xa, tip);
  }
}

// Whether the values a and b lie apart by a jump worth its own label.
bool Jumps_(const Part& p, double a, double b) {
  double dv = std::fabs(a - b);
  return Round_Decimals(dv, 2) != 0.0 && p.extent != 0.0 && dv / std::fabs(p.extent) > 0.05;
}

// Whether a later segment of a kind with runs gets a leader at its start.
bool Jump_Leader(const Part& p, const Piece& q, const Walk& w) {
  return Jumps_(p, q.vs, w.prev_end_v) ||
         (Round_Decimals(std::fabs(q.ys - q.ye), 2) == 0.0 && Jumps_(p, q.ve, q.vs));
}

// Labels of segment i: at both ends of a long enough segment, or for the
// kinds with runs at the first and last segment, at jumps, and the kinks
// kept for later.
void Label_Segment(const Part& p, const Piece& q, int i, int first, int last, bool runs_kind,
                    Walk& w) {
  const bool is_first = i == first;
  const double extent = p.extent, ux = p.ux, uy = p.uy;
  if (!runs_kind) {
    if (q.L > 2 * p.d + p.th) {
      bool both = q.L > 2 * (p.th + p.d);
      if (q.ve < q.vs || both) p.Label(q.ys, 1, q.vs);
      if (q.vs < q.ve || both) p.Label(q.ye, -1, q.ve);
    }
    return;
  }
  if (is_first) {
    p.Label(q.ys, 1, q.vs);
    w.labelled.push_back(q.ys);
    if (first == last) {
      p.Label(q.ye, -1, q.ve);
      w.labelled.push_back(q.ye);
    }
    return;
  }
  auto jumps_by = [&](double a, double b) { return Jumps_(p, a, b); };
  if (jumps_by(q.vs, w.prev_end_v)) {
    p.Label(w.prev_end_y, -1, w.prev_end_v);
    p.Leader(q.ys, q.vs);
    p.Label(q.ys, 1, q.vs);
    w.jumps.push_back(q.ys);
    w.labelled.push_back(q.ys);
  } else if (Round_Decimals(std::fabs(q.ys - q.ye), 2) == 0.0 && jumps_by(q.ve, q.vs)) {
    p.Label(q.ys, -1, q.vs);
    p.Leader(q.ys, q.vs);
    p.Label(q.ys, 1, q.ve);
    w.jumps.push_back(q.ys);
    w.labelled.push_back(q.ys);
  } else {
    double yb, vb, ya, va;
    if (Neighbour_(p, i - 1, q.ys, -1, &yb, &vb) && Neighbour_(p, i, q.ys, 1, &ya, &va) &&
        std::fabs(q.vs) > 0.1 * std::fabs(extent / p.factor) &&
        Round_Decimals(std::fabs(q.ys - w.last_kink_y), 2) != 0.0) {
      double sb = (q.vs - vb) / ((q.ys - yb) * ux / uy);
      double sa = (va - q.vs) / ((ya - q.ys) * ux / uy);
      if (sa < sb) {
        w.kinks.push_back({std::fabs(sa - sb), q.ys, q.vs});
        w.last_kink_y = q.ys;
      }
    }
  }
  if (i == last) {
    p.Label(q.ye, -1, q.ve);
    w.labelled.push_back(q.ye);
  }
}

// The join to the previous drawn segment of non-zero length, split at the
// axis where the sign changes; then the segment becomes the reference when
// it has a length.
void Join_Previous(const Part& p, const Piece& q, const Dot& dot, Walk& w) {
  if (w.have_ref && !dot.drawn) {
    const int neg = p.neg_colour, pos = p.pos_colour;
    double xs = p.X(q.vs), xr = p.X(w.ref_v);
    if (Round_Decimals(q.vs, 4) <= 0.0 && Round_Decimals(w.ref_v, 4) < 0.0) {
      Diagram_Colour(neg);
      Plot_Line(xs, q.ys, xr, w.ref_y);
    } else if (q.vs > 0 && w.ref_v > 0) {
      Diagram_Colour(pos);
      Plot_Line(xs, q.ys, xr, w.ref_y);
    } else {
      bool vpos = q.vs > 0;
      Diagram_Colour(vpos ? pos : neg);
      Plot_Line(xs, q.ys, p.ax, w.ref_y);
      Diagram_Colour(vpos ? neg : pos);
      Plot_Line(p.ax, q.ys, xr, w.ref_y);
    }
    if (p.band) {
      bool no_neg = q.ws >= 0 && w.ref_w >= 0, no_pos = q.ws <= 0 && w.ref_w <= 0;
      if (no_neg || no_pos) {
        Diagram_Colour(no_neg ? pos : neg);
        Plot_Line(p.X(q.ws), q.ys, p.X(w.ref_w), w.ref_y);
      }
    }
    Diagram_Colour(BLACK_CI);
  }
  if (!w.have_ref || Round_Decimals(q.ys - q.ye, 4) != 0.0) {
    w.have_ref = true;
    w.ref_y = q.ye;
    w.ref_v = q.ve;
    w.ref_w = q.we;
  }
}

// The extreme of every run with its label where none stands yet, and with
// colours its sign symbol in the middle of the run. The label lines go
// into spacing.
void Mark_Run_Extremes(const Part& p, double y0, int colour_mode, int side, const Walk& w,
                        std::vector<double>& spacing) {
  double before = 0.0;
  for (const Run& r : w.runs) {
    double y = y0 + r.position;
    bool taken = false;
    for (double l : w.labelled)
      if (Round_Decimals(std::fabs(y - l), 1) == 0.0) taken = true;
    if (!taken) {
      p.Leader(y, r.extreme);
      spacing.push_back(y);
      // At the start of its run the label stands inside the run, else on
      // the side towards the end that carries the symbols.
      const int toward_symbols = p.direction == 2 ? -1 : 1;
      p.Label(y, r.position <= 0.0 ? -toward_symbols : toward_symbols, r.extreme);
    }
    if (colour_mode != 0) {
      if (colour_mode != 2) {
        Plot_Code_61();
        Plot_Code_59();
      }
      double m = y0 + before + 0.5 * r.length;
      double v = 0.0;
      for (int i = 0; i < p.n; ++i) {
        const Diagram_Segment& s = p.seg[i];
        if (!(s.start <= m && m < s.end)) continue;
        double a, b;
        Diagram_Chosen_Pair(s, p.kind, &a, &b);
        v += a + (b - a) * (m - s.start) / (s.end - s.start);
      }
      v *= p.factor;
      if (side == 0) v = -v;
      double D = p.ux * p.th / p.uy;
      if (std::fabs(v) > std::fabs(D)) {
        Plot_Group_Begin();
        Plot_Fill_Pattern(0);
        Plot_Filled_Circle_Round(p.ax + v / 2, m, D);
        Plot_Arc_Round(p.ax + v / 2, m, D, 0.0, 360.0);
        Plot_Group_End();
        Plot_Text_Rotated(p.ax + v / 2, m, r.extreme > 0 ? "+" : "-");
      }
      if (colour_mode != 2) Plot_Code_60();
    }
    before += r.length;
  }
}

// Labels at the strongest kinks (at most three, a third of them) that stand
// clear of the other label lines.
void Label_Strongest_Kinks(const Part& p, const Walk& w, std::vector<double>& spacing) {
  const int nk = static_cast<int>(w.kinks.size());
  if (nk == 0) return;
  std::vector<double> change(static_cast<size_t>(nk));
  for (int i = 0; i < nk; ++i) change[i] = w.kinks[i].change;
  std::vector<int> order(static_cast<size_t>(nk));
  Sort_Index(nk, change.data(), order.data(), 0);
  long K = std::min(3L, std::lround(0.33 * nk));
  for (long j = 0; j < K; ++j) {
    const Kink& kk = w.kinks[order[j]];
    if (kk.change < 0.5) break;
    if (std::fabs(kk.y - spacing[0]) < 2 * p.th + 2 * p.d) continue;
    bool clear = true;
    for (double e : spacing)
      if (std::fabs(kk.y - e) < 2 * p.d + p.th) clear = false;
    if (!clear) continue;
    p.Label(kk.y, -1, kk.v);
    p.Leader(kk.y, kk.v);
    spacing.push_back(kk.y);
  }
}

}  // namespace

void Draw_Diagram_Part(const Diagram_Record* record, int count, const Diagram_Segment* segments,
                       double factor, int decimals, int area_pattern, int inner_pattern,
                       int colour_mode, double no_value, int value_kind, int band_flag,
                       int side, double axis_x, double extent, double label_gap,
                       double text_height, double ux, double uy,
                       const Diagram_Settings* settings) {
  if (count <= 0 || !segments) return;
  if (Round_Decimals(factor, 3) <= 0.0) return;
  Part p{};
  p.seg = segments;
  p.n = count;
  p.factor = factor;
  p.decimals = std::clamp(decimals, 0, kMaxDecimals);
  p.kind = value_kind;
  p.band = Diagram_Has_Band(value_kind, band_flag);
  p.sigma = side == 0 ? -1.0 : 1.0;
  p.ax = axis_x;
  p.extent = extent;
  p.c = axis_x + p.sigma * (extent + label_gap);
  p.halign = side == 0 ? 3 : 1;
  p.ux = ux;
  p.uy = uy;
  p.th = text_height;
  p.d = uy / 15.0;
  p.direction = settings ? settings->axis_direction : 2;
  p.no_value = no_value;
  Set_Colours(p, record, colour_mode, area_pattern, inner_pattern);

  const bool runs_kind = value_kind == 0 || value_kind == 3 || value_kind == 5;

  // The drawn segments with values: their first and last index.
  std::vector<Piece> pieces(static_cast<size_t>(count));
  int first = -1, last = -1;
  for (int i = 0; i < count; ++i) {
    pieces[i] = Piece_(p, segments[i], settings);
    if (pieces[i].visible && pieces[i].has_value) {
      if (first < 0) first = i;
      last = i;
    }
  }

  // The labels are placed when the part is done, on every way out.
  // They stay within the drawn range of the axis: the symbols stand beyond
  // one end, and what follows the drawing comes close to the other.
  double label_lo = -1e300, label_hi = 1e300;
  if (first >= 0) {
    label_lo = pieces[first].ys;
    label_hi = pieces[last].ye;
  }
  struct Place_At_End {
    const Part& p;
    const double& lo;
    const double& hi;
    ~Place_At_End() { Place_Labels(p, lo, hi); }
  } place_at_end{p, label_lo, label_hi};

  Walk w;
  for (int i = 0; i < count; ++i) {
    const Piece& q = pieces[i];
    if (!q.visible) continue;
    if (!q.has_value) {
      Draw_No_Value(p, q, side);
      continue;
    }
    const bool is_first = i == first;
    if (runs_kind) {
      if (is_first) w.runs.push_back(Run{});
      Update_Run(&w.runs, is_first, w.runlen, q);
    }
    Dot dot;
    if (runs_kind && !is_first && w.have_ref && !p.band && !segments[i].minimum_governs &&
        !Jump_Leader(p, q, w) && p.X(q.vs) == p.X(w.ref_v) && q.ys == w.ref_y) {
      dot.x = p.X(q.vs);
      dot.y = q.ys;
      if (Neg_(q.vs) && Round_Decimals(w.ref_v, 4) < 0.0) {
        dot.wanted = true;
        dot.colour = p.neg_colour;
      } else if (Pos_(q.vs) && w.ref_v > 0) {
        dot.wanted = true;
        dot.colour = p.pos_colour;
      }
    }
    Draw_Areas(p, q, segments[i], &dot);
    if (is_first || !runs_kind) p.Leader(q.ys, q.vs);
    Draw_Arrows(p, q);
    Label_Segment(p, q, i, first, last, runs_kind, w);
    Join_Previous(p, q, dot, w);

    w.prev_end_v = q.ve;
    w.prev_end_y = q.ye;
    w.runlen += q.L;
    w.any = true;
    w.last_ye = q.ye;
    w.last_ve = q.ve;
  }

  if (!w.any) return;
  p.Leader(w.last_ye, w.last_ve);
  if (value_kind == 1 || value_kind == 7) p.Arrow_Head_At_Axis(w.last_ye);
  if (!runs_kind) return;

  const double y0 = pieces[first].ys;
  std::vector<double> spacing = {y0, pieces[last].ye};
  spacing.insert(spacing.end(), w.jumps.begin(), w.jumps.end());
  Mark_Run_Extremes(p, y0, colour_mode, side, w, spacing);
  Label_Strongest_Kinks(p, w, spacing);
}
