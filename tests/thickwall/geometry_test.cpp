// Centreline blocks of the thick-walled model and the polygon and line
// integrals.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "thickwall_helpers.hpp"

namespace {

// Builds a block from start (ya, za), end (ye, ze), rise and the thicknesses at both ends. The
// straightness limit is fixed at 0.001 of the chord, and the thicknesses default to 0 for tests
// that only look at the centreline.
DWQB_Geometry Block(double ya, double za, double ye, double ze, double rise, double ta = 0, double te = 0) {
  DWQB_Geometry g;
  _Calc_Line_Geometry(ya, za, ye, ze, rise, ta, te, 0.001, &g);
  return g;
}

// Filled by Record_Piece during a walk. With the default stop_after of 1 << 30 no walk in these
// tests is cut short.
struct Walk_Record {
  std::vector<double> u;
  int calls = 0;
  int stop_after = 1 << 30;
};

// Keeps the end parameter u1 of the piece and counts the call. The return value turns 0 on call
// number stop_after, which is how the callback ends a walk early.
int Record_Piece(double, double, double, double, double, double u1, void* user) {
  auto* r = static_cast<Walk_Record*>(user);
  r->u.push_back(u1);
  return ++r->calls < r->stop_after;
}

}  // namespace

TEST(DwqbGeometry, HalfCircleArc) {
  // chord 10 along y, rise 5: a half circle bulging to +z
  const DWQB_Geometry g = Block(0, 0, 10, 0, 5, 1, 1);
  // Radius from chord L and rise f: (L² + 4 f²) / (8 f) = (100 + 100) / 40 = 5, so the centre lies
  // on the chord at (5, 0).
  EXPECT_NEAR(g.half_angle, M_PI / 2, 1e-12);
  EXPECT_NEAR(g.radius, 5.0, 1e-12);
  EXPECT_NEAR(g.y_c, 5.0, 1e-12);
  EXPECT_NEAR(g.z_c, 0.0, 1e-12);
  EXPECT_NEAR(g.length, 5 * M_PI, 1e-12);
  // Twenty pieces over the half circle are 9° each. half_chord is kept for straight blocks only
  // and stays 0 on an arc.
  EXPECT_EQ(g.pieces, 20);
  EXPECT_EQ(g.half_chord, 0.0);
  double y, z;
  _Geometry_Point(0, 0, &g, &y, &z);  // the top of the arc
  EXPECT_NEAR(y, 5.0, 1e-12);
  EXPECT_NEAR(z, 5.0, 1e-12);
  _Geometry_Point(0, 1, &g, &y, &z);  // v = +1 lies on the left: outside
  EXPECT_NEAR(z, 5.5, 1e-12);
  // The start of the arc is (0, 0) and v = -1 is the inner face, so half the thickness leads
  // towards the centre, to y = 0.5.
  _Geometry_Point(-1, -1, &g, &y, &z);
  EXPECT_NEAR(y, 0.5, 1e-12);
  EXPECT_NEAR(z, 0.0, 1e-12);
}

TEST(DwqbGeometry, StraightLimitAndMirroredArc) {
  // |rise| <= 0.001 L is straight
  const DWQB_Geometry s = Block(0, 0, 10, 0, 0.01);
  // The limit is inclusive: 0.001 × 10 = 0.01 is still straight, while 0.0101 below already gives
  // an arc. Zero pieces and radius 0 mark a straight block.
  EXPECT_EQ(s.pieces, 0);
  EXPECT_EQ(s.radius, 0.0);
  EXPECT_DOUBLE_EQ(s.half_chord, 5.0);
  const DWQB_Geometry a = Block(0, 0, 10, 0, 0.0101);
  EXPECT_GE(a.pieces, 1);
  EXPECT_GT(a.radius, 0.0);

  // a negative rise bulges to the right; v = +1 is still on the left
  const DWQB_Geometry m = Block(0, 0, 10, 0, -2, 1, 1);
  // Radius and half angle both carry the sign of the rise, so their product and with it the length
  // stay positive. Here the radius is -116 / 16 = -7.25.
  EXPECT_LT(m.radius, 0.0);
  EXPECT_LT(m.half_angle, 0.0);
  EXPECT_NEAR(m.radius, -(100 + 16) / 16.0, 1e-12);
  double y, z;
  _Geometry_Point(0, 0, &m, &y, &z);
  EXPECT_NEAR(y, 5.0, 1e-12);
  EXPECT_NEAR(z, -2.0, 1e-12);
  _Geometry_Point(0, 1, &m, &y, &z);
  // The left face is now the one towards the centre, half a thickness above the crown: -2 + 0.5 =
  // -1.5.
  EXPECT_NEAR(z, -1.5, 1e-12);
  EXPECT_NEAR(m.length, std::fabs(2 * m.radius * m.half_angle), 1e-12);

  // coincident ends
  const DWQB_Geometry d = Block(3, 4, 3, 4, 1);
  // A chord of length 0 has no direction, so the block falls back to the y direction and ignores
  // the rise. The inverse then returns 0 for both parameters wherever the point lies.
  EXPECT_EQ(d.length, 0.0);
  EXPECT_EQ(d.cos_a, 1.0);
  EXPECT_EQ(d.sin_a, 0.0);
  EXPECT_EQ(d.pieces, 0);
  double u, v;
  _Geometry_Params(3.5, 4, &d, &u, &v);
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(v, 0.0);
}

TEST(DwqbGeometry, InverseAndTangent) {
  // straight and arc blocks with tapering thickness, both senses of arc
  const std::vector<DWQB_Geometry> blocks = {Block(1, 2, 7, -3, 0, 0.6, 1.4), Block(1, 2, 7, -3, 2.5, 0.6, 1.4),
                                             Block(1, 2, 7, -3, -1.0, 1.2, 0.4), Block(0, 0, 0, 8, 4, 1, 1)};
  // The samples take in both faces, v = ±1, and the start u = -1, where a taper or a wrong sign of
  // the arc shows most.
  const double uv[][2] = {{-1, -1}, {-0.3, 0.7}, {0, 0}, {0.5, -0.4}, {0.9, 1}};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const DWQB_Geometry& g = blocks[b];
    for (const auto& p : uv) {
      SCOPED_TRACE(testing::Message() << "block " << b << " u " << p[0] << " v " << p[1]);
      double y, z, u, v;
      _Geometry_Point(p[0], p[1], &g, &y, &z);
      _Geometry_Params(y, z, &g, &u, &v);
      EXPECT_NEAR(u, p[0], 1e-10);
      EXPECT_NEAR(v, p[1], 1e-10);
      // tangent against a central difference
      const double h = 1e-6;
      // At u = -1 the difference reaches h beyond the end of the block, so _Geometry_Point must
      // continue smoothly there and not clamp u. With tapering thickness the derivative off the
      // centreline also holds the change of t along u.
      double y1, z1, y2, z2, ty, tz;
      _Geometry_Point(p[0] - h, p[1], &g, &y1, &z1);
      _Geometry_Point(p[0] + h, p[1], &g, &y2, &z2);
      _Geometry_Tangent(p[0], p[1], &g, &ty, &tz);
      EXPECT_NEAR(ty, (y2 - y1) / (2 * h), 1e-6);
      EXPECT_NEAR(tz, (z2 - z1) / (2 * h), 1e-6);
    }
  }
  // Starting from 1 shows that a null block writes zeros and does not leave the outputs untouched.
  double y = 1, z = 1;
  _Geometry_Point(0, 0, nullptr, &y, &z);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
}

TEST(DwqbGeometry, WalkInPieces) {
  const DWQB_Geometry arc = Block(0, 0, 10, 0, 5);
  Walk_Record all;
  // A count of -1 takes the block's own 20 pieces. Each spans 0.1 in u, so the tenth ends at -1 +
  // 10 × 0.1 = 0, and the last must end at exactly 1.
  EXPECT_EQ(Walk_DWQB_Geometry(&arc, -1, Record_Piece, &all), 1);
  ASSERT_EQ(all.calls, 20);
  EXPECT_NEAR(all.u[9], 0.0, 1e-12);
  EXPECT_EQ(all.u.back(), 1.0);

  const DWQB_Geometry straight = Block(0, 0, 10, 0, 0);
  Walk_Record one;
  EXPECT_EQ(Walk_DWQB_Geometry(&straight, 0, Record_Piece, &one), 1);
  EXPECT_EQ(one.calls, 1);

  Walk_Record stop;
  stop.stop_after = 3;
  // A walk ended by its callback returns 0, the same as one with no block or no callback; a
  // complete walk returns 1.
  EXPECT_EQ(Walk_DWQB_Geometry(&arc, 8, Record_Piece, &stop), 0);
  EXPECT_EQ(stop.calls, 3);
  EXPECT_EQ(Walk_DWQB_Geometry(nullptr, 8, Record_Piece, &stop), 0);
  EXPECT_EQ(Walk_DWQB_Geometry(&arc, 8, nullptr, nullptr), 0);
}

TEST(DwqbIntegrals, EdgeMomentsOfRectangles) {
  struct Case {
    double y0, y1, z0, z1;
    int a, b;
    double expected;
  };
  // ∫∫ y^a z^b over [y0, y1] × [z0, z1] = (y1^(a+1) − y0^(a+1))/(a+1) ·
  // (z1^(b+1) − z0^(b+1))/(b+1)
  const Case cases[] = {
      {0, 1, 0, 1, 0, 0, 1.0},
      {0, 1, 0, 1, 1, 0, 0.5},
      {0, 1, 0, 1, 2, 1, 1.0 / 6.0},
      {1, 3, 2, 5, 3, 0, 20.0 * 3},
      {1, 3, 2, 5, 2, 1, 26.0 / 3 * 10.5},
      {1, 3, 2, 5, 0, 3, 2 * 609.0 / 4},
      {1, 3, 2, 5, 1, 2, 4.0 * 39},
      {-2, 1, -1, 3, 1, 1, -1.5 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " on [" << c.y0 << "," << c.y1 << "]");
    // Corners run counter-clockwise. One edge alone is no area integral; only the sum round the
    // closed outline is, and walking every edge backwards flips its sign.
    const double y[4] = {c.y0, c.y1, c.y1, c.y0}, z[4] = {c.z0, c.z0, c.z1, c.z1};
    double ccw = 0, cw = 0;
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      ccw += Edge_Moment(c.a, c.b, y[i], z[i], y[j], z[j]);
      cw += Edge_Moment(c.a, c.b, y[j], z[j], y[i], z[i]);
    }
    // The tolerance is relative for large moments and absolute below 1.
    EXPECT_NEAR(ccw, c.expected, 1e-12 * std::fmax(1.0, std::fabs(c.expected)));
    EXPECT_NEAR(cw, -c.expected, 1e-12 * std::fmax(1.0, std::fabs(c.expected)));
  }
  // An exponent of 4 is outside the supported orders and gives exactly 0.
  EXPECT_EQ(Edge_Moment(4, 0, 0, 0, 1, 1), 0.0);
}

TEST(DwqbIntegrals, MomentSumsBoxAndLength) {
  // unit square counter-clockwise through the callbacks
  double v[14] = {};
  // The callbacks add to what is already there, so the sums and the length start at zero. The
  // fifth point repeats the first to close the square.
  std::int32_t started = 0;
  DWQB_Moment_Sums sums{v, &started};
  DWQB_Edge_Length len{0};
  const double y[5] = {0, 1, 1, 0, 0}, z[5] = {0, 0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    Edge_Moments_Callback(y[i], z[i], y[i + 1], z[i + 1], 0, 0, &sums);
    Edge_Length_Callback(y[i], z[i], y[i + 1], z[i + 1], 0, 0, &len);
  }
  // Moments by rising degree: the area, two of first, three of second and four of third degree.
  // For example, ∫∫ yz = 1/2 × 1/2 = 0.25 in slot 4. Slots 10 to 13 hold the limits of the square.
  const double expected[10] = {1, 0.5, 0.5, 1.0 / 3, 0.25, 1.0 / 3, 0.25, 1.0 / 6, 1.0 / 6, 0.25};
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(v[k], expected[k], 1e-14) << k;
  EXPECT_EQ(v[10], 0.0);
  EXPECT_EQ(v[11], 1.0);
  EXPECT_EQ(v[12], 0.0);
  EXPECT_EQ(v[13], 1.0);
  EXPECT_EQ(len.sum, 4.0);

  // box of the square shifted by its centre and turned by 45°
  double target[8];
  DWQB_Edge_Box box{target, 0, 1, 0.5, 0.5, std::cos(M_PI / 4), std::sin(M_PI / 4), 1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) Edge_Box_Callback(y[i], z[i], y[i + 1], z[i + 1], 0, 0, &box);
  // Half the diagonal of the unit square: the turn by 45° puts the corners on the axes at ±0.707.
  const double h = std::sqrt(0.5);
  const double box_expected[8] = {-0.5, 0.5, -1, 1, -h, h, -h, h};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(target[k], box_expected[k], 1e-14) << k;
}

TEST(DwqbIntegrals, ShearConstantsReportAJump) {
  DWQB_Shear_Constants r{};
  // The record keeps a pointer to the id, so the variable must outlive the calls.
  const std::int32_t id = 12;
  r.id = &id;
  r.value = 1.5;
  // unit square with a gap of 0.01 before the third edge
  const std::string out = thickwall_test::Traced([&] {
    Apply_Init_Line_Shear_Constants(0, 0, 1, 0, -1, 1, &r);
    Apply_Init_Line_Shear_Constants(1, 0, 1, 1, -1, 1, &r);
    Apply_Init_Line_Shear_Constants(0.99, 1, 0, 1, -1, 1, &r);
    Apply_Init_Line_Shear_Constants(0, 1, 0, 0, -1, 1, &r);
  });
  // Only the third edge is reported: the second ended at y = 1 and it starts at 0.99. The fourth
  // starts where the third ended, so the comparison is with the previous edge.
  EXPECT_EQ(out,
            "Apply_Init_Line_Shear_Constants(12, 1.50): Sprung (1.00e-02)\n"
            "    vor (-1.00: 0.99,1.00) --> (1.00: 0.00,1.00)\n");
  // Each edge adds half the cross product of its ends: 0 + 0.5 + 0.99 / 2 + 0 = 0.995.
  EXPECT_NEAR(r.sum_a, 1.0 - 0.005, 1e-12);  // every piece is added
}

TEST(DwqbIntegrals, CentrelinePartialIntegrals) {
  Clear_DWQB_Model();
  // straight line of t 0.5 from (1, 2) to (7, 10): L 10, cos 0.6, sin 0.8
  New_DWQB_Node(1, 1, 2);
  New_DWQB_Node(2, 7, 10);
  Add_DWQB_Line(1, 1, 2, 0.5);
  // half circle of radius 5 about the origin from (5, 0) to (−5, 0) through
  // (0, −5), t 0.2
  New_DWQB_Node(3, 5, 0);
  New_DWQB_Node(4, -5, 0);
  // The first three values are the two end thicknesses and the rise. The chord runs towards -y, so
  // its left side is -z and the positive rise of 5 bulges down through (0, -5).
  const double v[9] = {0.2, 0.2, 5, 0, 0, 0, 0, 0, 0};
  New_DWQB_Line(2, 0, 3, 4, v);

  double a, sy, sz, syy, szz, syz;
  // The second argument is the parameter u up to which the line is integrated from its start: -1
  // gives nothing, 0 the first half and 1 the whole line.
  Calc_Line_Partial_Integrals(Find_DWQB_Line(1), -1, &a, &sy, &sz, &syy, &szz, &syz);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(syy, 0.0);
  Calc_Line_Partial_Integrals(Find_DWQB_Line(1), 1, &a, &sy, &sz, &syy, &szz, &syz);
  // J = t L³ / 12 is the line's moment about its own middle. Taking off the parts A yc², A zc² and
  // A yc zc leaves J times cos² = 0.36, sin² = 0.64 and sin cos = 0.48.
  const double A = 5.0, yc = 4, zc = 6, J = 0.5 * 1000 / 12;
  EXPECT_DOUBLE_EQ(a, A);
  EXPECT_DOUBLE_EQ(sy, A * yc);
  EXPECT_DOUBLE_EQ(sz, A * zc);
  EXPECT_NEAR(syy - A * yc * yc, J * 0.36, 1e-12);
  EXPECT_NEAR(szz - A * zc * zc, J * 0.64, 1e-12);
  EXPECT_NEAR(syz - A * yc * zc, J * 0.48, 1e-12);
  // the first half: from (1, 2) to (4, 6)
  Calc_Line_Partial_Integrals(Find_DWQB_Line(1), 0, &a, &sy, &sz, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(a, 2.5);
  EXPECT_DOUBLE_EQ(sy, 2.5 * 2.5);
  EXPECT_DOUBLE_EQ(sz, 2.5 * 4);

  // thin half ring: A = π R t, ∫z dA = −2 R² t, ∫y² dA = ∫z² dA = π R³ t / 2
  const double R = 5, t = 0.2;
  Calc_Line_Partial_Integrals(Find_DWQB_Line(2), 1, &a, &sy, &sz, &syy, &szz, &syz);
  EXPECT_NEAR(a, M_PI * R * t, 1e-12);
  EXPECT_NEAR(sy, 0.0, 1e-12);
  EXPECT_NEAR(sz, -2 * R * R * t, 1e-12);
  EXPECT_NEAR(syy, M_PI * R * R * R * t / 2, 1e-10);
  EXPECT_NEAR(szz, M_PI * R * R * R * t / 2, 1e-10);
  EXPECT_NEAR(syz, 0.0, 1e-10);
  // its first quarter, from (5, 0) to (0, −5): ∫y dA = R² t, ∫z dA = −R² t,
  // ∫yz dA = −R³ t / 2
  Calc_Line_Partial_Integrals(Find_DWQB_Line(2), 0, &a, &sy, &sz, &syy, &szz, &syz);
  EXPECT_NEAR(a, M_PI * R * t / 2, 1e-12);
  EXPECT_NEAR(sy, R * R * t, 1e-12);
  EXPECT_NEAR(sz, -R * R * t, 1e-12);
  EXPECT_NEAR(syz, -R * R * R * t / 2, 1e-10);
  EXPECT_NEAR(syy, M_PI * R * R * R * t / 4, 1e-10);
  Clear_DWQB_Model();
}
