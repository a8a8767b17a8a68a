#pragma once
// Small thick-walled models with values worked out by hand (units cm).
//
// Every model is built into the cleared model by its build function.  Its
// true section (the walls with their faces cut at the joints) is written
// down beside it as disjoint rectangles, or as an annulus for the tube, so
// that area, centroid and second moments follow from closed forms and not
// from the program.  A fillet of radius r in a 90° corner adds
// (1 − π/4) r² to the area.

#include <cmath>
#include <vector>

#include "thickwall/dwqb_model.hpp"

namespace small_models {

struct Rect {
  double y0, y1, z0, z1;
};

// Area, first moments and second moments about the origin of a union of
// disjoint rectangles: ∫dA, ∫y dA, ∫z dA, ∫y² dA, ∫z² dA, ∫yz dA.
struct Sums {
  double A = 0, Sy = 0, Sz = 0, Iyy_o = 0, Izz_o = 0, Iyz_o = 0;
  void Add(const Rect& r) {
    const double b = r.y1 - r.y0, h = r.z1 - r.z0;
    const double py1 = (r.y1 * r.y1 - r.y0 * r.y0) / 2, pz1 = (r.z1 * r.z1 - r.z0 * r.z0) / 2;
    const double py2 = (std::pow(r.y1, 3) - std::pow(r.y0, 3)) / 3;
    const double pz2 = (std::pow(r.z1, 3) - std::pow(r.z0, 3)) / 3;
    A += b * h;
    Sy += py1 * h;
    Sz += pz1 * b;
    Izz_o += py2 * h;  // ∫y² dA
    Iyy_o += pz2 * b;  // ∫z² dA
    Iyz_o += py1 * pz1;
  }
  double y_s() const { return Sy / A; }
  double z_s() const { return Sz / A; }
  // About the centroidal axes: ∫z'² dA, ∫y'² dA, ∫y'z' dA.
  double I_m() const { return Iyy_o - A * z_s() * z_s(); }
  double I_n() const { return Izz_o - A * y_s() * y_s(); }
  double I_mn() const { return Iyz_o - A * y_s() * z_s(); }
};

struct Extents {
  double y_min, z_min, y_max, z_max;
};
struct Counts {
  int n_nodes, n_lines, n_parts, n_cells;
};

struct Model {
  const char* name;
  void (*build)();
  std::vector<Rect> rects;  // the true section; empty for the tube
  Extents extents;
  Counts counts;
};

inline void Strip() {
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  Add_DWQB_Line(1, 1, 2, 1.0);
}

// Legs of 10 from the corner along y and z.
inline void L_Angle() {
  New_DWQB_Node(1, 10, 0);
  New_DWQB_Node(2, 0, 0);
  New_DWQB_Node(3, 0, 10);
  Add_DWQB_Line(1, 2, 1, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
}

// Flange b 10 on z = 0, web 10 down from its middle.
inline void T_Section() {
  New_DWQB_Node(1, -5, 0);
  New_DWQB_Node(2, 0, 0);
  New_DWQB_Node(3, 5, 0);
  New_DWQB_Node(4, 0, -10);
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
  Add_DWQB_Line(3, 4, 2, 1.0);
}

// I with overall height h 20, width b 10, web 0.56, flanges 0.85: the
// flange centrelines lie at z = ±(h − t_f)/2 = ±9.575.  r is the root
// radius of the four web-flange corners (0: none).
inline constexpr double kIh = 20, kIb = 10, kItw = 0.56, kItf = 0.85;
inline constexpr double kIzf = (kIh - kItf) / 2;

inline void I_Section_R(double r) {
  New_DWQB_Node(1, -5, kIzf);
  New_DWQB_Node(2, 0, kIzf);
  New_DWQB_Node(3, 5, kIzf);
  New_DWQB_Node(4, -5, -kIzf);
  New_DWQB_Node(5, 0, -kIzf);
  New_DWQB_Node(6, 5, -kIzf);
  // values: t_a, t_e, rise, cut_a, cut_e, round_a_left, round_a_right,
  // round_e_left, round_e_right.  The lower faces (v = −1) of the top
  // flange and the upper faces (v = +1) of the bottom flange are the inner
  // faces; the web carries r on all four corners.
  const double top_left[9] = {kItf, kItf, 0, 0, 0, 0, 0, 0, r};
  const double top_right[9] = {kItf, kItf, 0, 0, 0, 0, r, 0, 0};
  const double bottom_left[9] = {kItf, kItf, 0, 0, 0, 0, 0, r, 0};
  const double bottom_right[9] = {kItf, kItf, 0, 0, 0, r, 0, 0, 0};
  const double web[9] = {kItw, kItw, 0, 0, 0, r, r, r, r};
  New_DWQB_Line(1, 0, 1, 2, top_left);
  New_DWQB_Line(2, 0, 2, 3, top_right);
  New_DWQB_Line(3, 0, 4, 5, bottom_left);
  New_DWQB_Line(4, 0, 5, 6, bottom_right);
  New_DWQB_Line(5, 0, 5, 2, web);
}
inline void I_Section() { I_Section_R(0.0); }

// Channel: web on y = 0 between z = ±10, flanges of 10 towards +y, walls t.
inline void Channel_T(double t) {
  New_DWQB_Node(1, 10, 10);
  New_DWQB_Node(2, 0, 10);
  New_DWQB_Node(3, 0, -10);
  New_DWQB_Node(4, 10, -10);
  Add_DWQB_Line(1, 1, 2, t);
  Add_DWQB_Line(2, 2, 3, t);
  Add_DWQB_Line(3, 3, 4, t);
}
inline void Channel() { Channel_T(1.0); }

// Square box of centreline side 10, t 1, counter-clockwise.
inline void Box() {
  New_DWQB_Node(1, -5, -5);
  New_DWQB_Node(2, 5, -5);
  New_DWQB_Node(3, 5, 5);
  New_DWQB_Node(4, -5, 5);
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
  Add_DWQB_Line(3, 3, 4, 1.0);
  Add_DWQB_Line(4, 4, 1, 1.0);
}

// Two cells of 10 × 10 (centrelines), t 1, the middle web on y = 0.
inline void Two_Cell_Box() {
  New_DWQB_Node(1, -10, -5);
  New_DWQB_Node(2, 0, -5);
  New_DWQB_Node(3, 10, -5);
  New_DWQB_Node(4, 10, 5);
  New_DWQB_Node(5, 0, 5);
  New_DWQB_Node(6, -10, 5);
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 2, 3, 1.0);
  Add_DWQB_Line(3, 3, 4, 1.0);
  Add_DWQB_Line(4, 4, 5, 1.0);
  Add_DWQB_Line(5, 5, 6, 1.0);
  Add_DWQB_Line(6, 6, 1, 1.0);
  Add_DWQB_Line(7, 2, 5, 1.0);
}

// A strip along y and, apart from it, a strip along z.
inline void Two_Walls() {
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  New_DWQB_Node(3, 20, 0);
  New_DWQB_Node(4, 20, 10);
  Add_DWQB_Line(1, 1, 2, 1.0);
  Add_DWQB_Line(2, 3, 4, 1.0);
}

// Tube of centreline radius 5, t 1: two half circles (rise = half chord).
inline constexpr double kTubeR = 5, kTubeT = 1;
inline void Tube() {
  New_DWQB_Node(1, kTubeR, 0);
  New_DWQB_Node(2, -kTubeR, 0);
  const double v[9] = {kTubeT, kTubeT, kTubeR, 0, 0, 0, 0, 0, 0};
  New_DWQB_Line(1, 0, 1, 2, v);  // chord towards −y, bulges to −z
  New_DWQB_Line(2, 0, 2, 1, v);  // chord towards +y, bulges to +z
}

inline const std::vector<Model>& All() {
  // clang-format off
  static const std::vector<Model> models = {
      {"strip", Strip, {{0, 10, -0.5, 0.5}}, {0, -0.5, 10, 0.5}, {2, 1, 1, 0}},
      {"L", L_Angle, {{-0.5, 10, -0.5, 0.5}, {-0.5, 0.5, 0.5, 10}}, {-0.5, -0.5, 10, 10}, {3, 2, 1, 0}},
      {"T", T_Section, {{-5, 5, -0.5, 0.5}, {-0.5, 0.5, -10, -0.5}}, {-5, -10, 5, 0.5}, {4, 3, 1, 0}},
      {"thin I", I_Section,
       {{-5, 5, 9.15, 10}, {-5, 5, -10, -9.15}, {-0.28, 0.28, -9.15, 9.15}},
       {-5, -10, 5, 10}, {6, 5, 1, 0}},
      {"channel", Channel,
       {{-0.5, 10, 9.5, 10.5}, {-0.5, 10, -10.5, -9.5}, {-0.5, 0.5, -9.5, 9.5}},
       {-0.5, -10.5, 10, 10.5}, {4, 3, 1, 0}},
      {"box", Box,
       {{-5.5, 5.5, 4.5, 5.5}, {-5.5, 5.5, -5.5, -4.5}, {-5.5, -4.5, -4.5, 4.5}, {4.5, 5.5, -4.5, 4.5}},
       {-5.5, -5.5, 5.5, 5.5}, {4, 4, 1, 1}},
      {"two-cell box", Two_Cell_Box,
       {{-10.5, 10.5, 4.5, 5.5}, {-10.5, 10.5, -5.5, -4.5}, {-10.5, -9.5, -4.5, 4.5}, {9.5, 10.5, -4.5, 4.5},
        {-0.5, 0.5, -4.5, 4.5}},
       {-10.5, -5.5, 10.5, 5.5}, {6, 7, 1, 2}},
      {"two walls", Two_Walls, {{0, 10, -0.5, 0.5}, {19.5, 20.5, 0, 10}}, {0, -0.5, 20.5, 10}, {4, 2, 2, 0}},
      {"tube", Tube, {}, {-5.5, -5.5, 5.5, 5.5}, {2, 2, 1, 1}},
  };
  // clang-format on
  return models;
}

// The tube's annulus: area 2πRt and ∫y² dA = ∫z² dA = π/4 (R_o⁴ − R_i⁴).
inline double Tube_Area() { return 2 * M_PI * kTubeR * kTubeT; }
inline double Tube_I() {
  const double ro = kTubeR + kTubeT / 2, ri = kTubeR - kTubeT / 2;
  return M_PI / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
}

// The tube as drawn: every face in 20 chords per half, so both circles are
// regular 40-gons with their corners on the circle.  A triangle of the centre
// and one chord (angle θ) has ∫dA = R² sin θ / 2 and ∫(y² + z²) dA =
// R⁴ sin θ (2 + cos θ) / 12.
inline constexpr int kTubeChords = 40;
inline double Tube_Polygon_Area() {
  const double ro = kTubeR + kTubeT / 2, ri = kTubeR - kTubeT / 2, th = 2 * M_PI / kTubeChords;
  return kTubeChords * std::sin(th) / 2 * (ro * ro - ri * ri);
}
inline double Tube_Polygon_I() {
  const double ro = kTubeR + kTubeT / 2, ri = kTubeR - kTubeT / 2, th = 2 * M_PI / kTubeChords;
  return kTubeChords * std::sin(th) * (2 + std::cos(th)) / 24 * (std::pow(ro, 4) - std::pow(ri, 4));
}

}  // namespace small_models
