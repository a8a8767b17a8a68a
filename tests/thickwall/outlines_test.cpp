// True outlines of the strips at their nodes, walks along them and the
// extents of a section.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "small_models.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

using thickwall_test::Build;
using thickwall_test::Distance;
using thickwall_test::Outline_Area;
using thickwall_test::Traced;

namespace {

constexpr std::uint32_t kKindBits = 0xF0000000u;

void Expect_Point(double y, double z, double ey, double ez, double tol = 1e-9) {
  EXPECT_NEAR(y, ey, tol);
  EXPECT_NEAR(z, ez, tol);
}
// Intersections stop within 1e-5 of the point; on straight faces they are
// exact.
void Expect_Start(const DWQB_Outline_Segment& s, double y, double z, double tol = 1e-9) {
  Expect_Point(s.y1, s.z1, y, z, tol);
}
void Expect_End(const DWQB_Outline_Segment& s, double y, double z, double tol = 1e-9) {
  Expect_Point(s.y2, s.z2, y, z, tol);
}

// Collinear strips (0, 0) → (10, 0) → (20, 0), t 1, radii 2 at the joint.
void Collinear() {
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  New_DWQB_Node(3, 20, 0);
  const double v1[9] = {1, 1, 0, 0, 0, 0, 0, 2, 2};
  const double v2[9] = {1, 1, 0, 0, 0, 2, 2, 0, 0};
  New_DWQB_Line(1, 0, 1, 2, v1);
  New_DWQB_Line(2, 0, 2, 3, v2);
}

// A 90° corner at the origin: line 1 from (20, 0) to it, line 2 from it to
// (0, 20), t 1.  Their faces v = −1 are the inner faces (y, z > 0); r1 and
// r2 are the radii of these faces at the corner.
void Corner(double r1, double r2) {
  New_DWQB_Node(1, 20, 0);
  New_DWQB_Node(2, 0, 0);
  New_DWQB_Node(3, 0, 20);
  const double v1[9] = {1, 1, 0, 0, 0, 0, 0, 0, r1};
  const double v2[9] = {1, 1, 0, 0, 0, 0, r2, 0, 0};
  New_DWQB_Line(1, 0, 1, 2, v1);
  New_DWQB_Line(2, 0, 2, 3, v2);
}

// Strip (0, 0) → (10, 0), t 1, with an end cut and roundings of the faces
// v = −1 (right) and v = +1 (left) at node e.
void Free_End(double cut_e, double round_e_right, double round_e_left = 0) {
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  const double v[9] = {1, 1, 0, 0, cut_e, 0, 0, round_e_left, round_e_right};
  New_DWQB_Line(1, 0, 1, 2, v);
}

const DWQB_Outline_Segment* Seg(int line) { return Get_DWQB_Line_Outlines(line); }

// The inner fillet of radius 10 of the corner: centre (10.5, 10.5), tangent
// points (10.5, 0.5) and (0.5, 10.5), middle point at 45°.
void Expect_Inner_Fillet() {
  const double m = 10.5 - 10 / std::sqrt(2.0);
  const DWQB_Outline_Segment* o1 = Seg(1);
  const DWQB_Outline_Segment* o2 = Seg(2);
  EXPECT_EQ(o1[3].flags & kKindBits, 0x30000000u);
  EXPECT_EQ(o2[1].flags & kKindBits, 0x30000000u);
  EXPECT_EQ(o1[3].pieces, 20);
  EXPECT_EQ(o2[1].pieces, 20);
  Expect_Start(o1[3], 10.5, 0.5);
  Expect_End(o1[3], m, m);
  Expect_Start(o1[4], m, m);
  Expect_End(o1[4], 0, 0);
  Expect_Start(o2[0], 0, 0);
  Expect_End(o2[0], m, m);
  Expect_Start(o2[1], m, m);
  Expect_End(o2[1], 0.5, 10.5);
  // the halves bulge towards the corner: their middles lie on the circle
  for (const DWQB_Outline_Segment* s : {&o1[3], &o2[1]}) {
    double y, z;
    Get_Outline_Point(0.0, s, &y, &z);
    EXPECT_NEAR(Distance(y, z, 10.5, 10.5), 10.0, 1e-9);
  }
  // u along line 1 (u = −1 at y = 20): tangent point −0.05, sharp corner 0.95
  EXPECT_NEAR(o1[3].u_start, -0.05, 1e-9);
  EXPECT_NEAR(o1[3].u_end, 0.95, 1e-9);
  EXPECT_EQ(o1[3].v_end, -0.5);
  // the outer corner stays sharp
  Expect_End(o1[5], -0.5, -0.5);
  Expect_Start(o2[9], -0.5, -0.5);
  EXPECT_NEAR(Outline_Area(), 40 + (1 - M_PI / 4) * 100, 1e-6);
}

struct Outline_Case {
  const char* name;
  std::function<void()> build;
  std::string trace;  // expected trace output
  std::function<void()> check;
};

}  // namespace

TEST(DwqbOutlines, JointsAndEnds) {
  const double tan03 = std::tan(0.3);
  const std::vector<Outline_Case> cases = {
      {"collinear strips: cut by the ray through the node, not rounded", Collinear, "",
       [] {
         const DWQB_Outline_Segment* o1 = Seg(1);
         const DWQB_Outline_Segment* o2 = Seg(2);
         EXPECT_EQ(o1[3].flags & kKindBits, 0x90000000u);
         EXPECT_EQ(o2[1].flags & kKindBits, 0x90000000u);
         Expect_Start(o1[4], 10, -0.5);
         Expect_End(o1[4], 10, 0);
         Expect_End(o1[5], 10, 0.5);
         Expect_End(o2[0], 10, -0.5);
         Expect_Start(o2[9], 10, 0.5);
         EXPECT_TRUE(o1[4].flags & kSegRadialAtJoint);
         EXPECT_NEAR(Outline_Area(), 20.0, 1e-12);
       }},
      {"90° corner, radius 0: sharp on both faces", [] { Corner(0, 0); }, "",
       [] {
         const DWQB_Outline_Segment* o1 = Seg(1);
         const DWQB_Outline_Segment* o2 = Seg(2);
         Expect_Start(o1[4], 0.5, 0.5);
         Expect_End(o1[4], 0, 0);
         Expect_End(o2[0], 0.5, 0.5);
         Expect_Start(o1[5], 0, 0);
         Expect_End(o1[5], -0.5, -0.5);
         Expect_Start(o2[9], -0.5, -0.5);
         EXPECT_NEAR(o1[4].u_start, 0.95, 1e-12);
         EXPECT_NEAR(Outline_Area(), 40.0, 1e-12);
       }},
      {"90° corner, radius 10 on the inner faces", [] { Corner(10, 10); }, "", Expect_Inner_Fillet},
      {"radii 8 and 12 meet: the mean 10", [] { Corner(8, 12); },
       "_Line_Outline(1->2): rad_l = 8.000 != rad_r = 12.000\n", Expect_Inner_Fillet},
      {"free end cut by 0.3 rad", [] { Free_End(0.3, 0); }, "",
       [tan03] {
         const DWQB_Outline_Segment* o = Seg(1);
         Expect_Start(o[4], 10 + 0.5 * tan03, -0.5);
         Expect_Start(o[5], 10, 0);
         Expect_End(o[5], 10 - 0.5 * tan03, 0.5);
         EXPECT_NEAR(Outline_Area(), 10.0, 1e-9);
       }},
      {"free end rounded on one face", [] { Free_End(0, 0.3); }, "",
       [] {
         const DWQB_Outline_Segment* o = Seg(1);
         EXPECT_EQ(o[3].flags & kKindBits, 0x30000000u);
         EXPECT_EQ(o[3].pieces, 20);
         Expect_Start(o[3], 9.7, -0.5);
         Expect_End(o[3], 10, -0.2);
         Expect_Start(o[4], 10, -0.2);
         double y, z;
         Get_Outline_Point(0.0, &o[3], &y, &z);
         EXPECT_NEAR(Distance(y, z, 9.7, -0.2), 0.3, 1e-9);
         // the other face ends square
         EXPECT_EQ(o[6].flags & kKindBits, 0x90000000u);
         Expect_End(o[5], 10, 0.5);
         EXPECT_NEAR(Outline_Area(), 10 - (1 - M_PI / 4) * 0.09, 1e-7);
       }},
      {"free end rounded on the other face", [] { Free_End(0, 0, 0.3); }, "",
       [] {
         const DWQB_Outline_Segment* o = Seg(1);
         EXPECT_EQ(o[6].flags & kKindBits, 0x30000000u);
         EXPECT_EQ(o[6].pieces, 20);
         Expect_Start(o[5], 10, 0);
         Expect_End(o[5], 10, 0.2);
         Expect_Start(o[6], 10, 0.2);
         Expect_End(o[6], 9.7, 0.5);
         double y, z;
         Get_Outline_Point(0.0, &o[6], &y, &z);
         EXPECT_NEAR(Distance(y, z, 9.7, 0.2), 0.3, 1e-9);
         // the first face ends square
         EXPECT_EQ(o[3].flags & kKindBits, 0x90000000u);
         Expect_Start(o[4], 10, -0.5);
         EXPECT_NEAR(Outline_Area(), 10 - (1 - M_PI / 4) * 0.09, 1e-7);
       }},
      {"a kind-1 line is passed over and ends square",
       [] {
         Corner(0, 0);
         New_DWQB_Node(4, -10, -10);
         const double v[9] = {1, 1, 0, 0.2, 0.2, 1, 1, 1, 1};
         New_DWQB_Line(3, 1, 2, 4, v);
       },
       "",
       [] {
         const DWQB_Outline_Segment* o1 = Seg(1);
         const DWQB_Outline_Segment* o3 = Seg(3);
         Expect_End(o1[5], -0.5, -0.5);
         Expect_Start(o1[4], 0.5, 0.5);
         for (int k : {1, 3, 6, 8}) EXPECT_TRUE(o3[k].flags & kSegEmpty) << k;
         const DWQB_Geometry& g = Find_DWQB_Line(3)->geometry;
         double y, z;
         _Geometry_Point(-1, -1, &g, &y, &z);
         Expect_End(o3[0], y, z);
         _Geometry_Point(1, 1, &g, &y, &z);
         Expect_End(o3[5], y, z);
       }},
      {"an isolated line: plain ends, ten computed slots", small_models::Strip, "",
       [] {
         const DWQB_Outline_Segment* o = Seg(1);
         for (int k = 0; k < kOutlineSegments; ++k) {
           EXPECT_TRUE(o[k].flags & kSegComputed) << k;
           EXPECT_FALSE(o[k].flags & kSegRadialAtJoint) << k;
           EXPECT_EQ(o[k].flags & kSegPositionMask, static_cast<std::uint32_t>(k));
         }
         EXPECT_EQ(o[2].owner, Find_DWQB_Line(1));
         Expect_Start(o[2], 0, -0.5);
         Expect_End(o[2], 10, -0.5);
         Expect_Start(o[7], 10, 0.5);
         Expect_End(o[7], 0, 0.5);
       }},
  };
  for (const Outline_Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_DWQB_Model();
    c.build();
    _Winged_Edge_Structure();
    EXPECT_EQ(Traced([] { _Set_Line_Outlines(); }), c.trace);
    c.check();
  }
  Clear_DWQB_Model();
}

TEST(DwqbOutlines, SmallModelsCloseWithTheirHandValues) {
  for (const small_models::Model& m : small_models::All()) {
    SCOPED_TRACE(m.name);
    Build(m.build);
    // every line's outline is one closed chain of its ten slots
    for (const DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next)
      for (int k = 0; k < kOutlineSegments; ++k) {
        const DWQB_Outline_Segment& a = l->outline[k];
        const DWQB_Outline_Segment& b = l->outline[(k + 1) % kOutlineSegments];
        EXPECT_TRUE(a.flags & kSegComputed) << l->id << ":" << k;
        EXPECT_NEAR(Distance(a.y2, a.z2, b.y1, b.z1), 0.0, 1e-9) << l->id << ":" << k;
      }
    const std::array<double, 14> v = thickwall_test::Outline_Moments();
    double A, ys, zs, Im, In, Imn;
    if (m.rects.empty()) {  // the tube
      A = small_models::Tube_Area();
      ys = zs = Imn = 0;
      Im = In = small_models::Tube_I();
    } else {
      small_models::Sums s;
      for (const small_models::Rect& r : m.rects) s.Add(r);
      A = s.A, ys = s.y_s(), zs = s.z_s(), Im = s.I_m(), In = s.I_n(), Imn = s.I_mn();
    }
    const double tol = 1e-9 * std::fmax(1.0, A);
    EXPECT_NEAR(v[0], A, m.rects.empty() ? 1e-6 * A : tol);
    const double y_s = v[1] / v[0], z_s = v[2] / v[0];
    EXPECT_NEAR(y_s, ys, 1e-9);
    EXPECT_NEAR(z_s, zs, 1e-9);
    const double rel = m.rects.empty() ? 1e-6 : 1e-9;
    EXPECT_NEAR(v[5] - v[0] * z_s * z_s, Im, rel * Im);
    EXPECT_NEAR(v[3] - v[0] * y_s * y_s, In, rel * In);
    EXPECT_NEAR(v[4] - v[0] * y_s * z_s, Imn, rel * std::fmax(In, Im));

    // extents, through the thick-walled method of the profile record
    Reset_Profile_Record();
    Current_Profile().flags = kProfileThickWalled;
    m.build();
    double y0, z0, y1, z1;
    EXPECT_EQ(Traced([&] { EXPECT_EQ(Build_DWQB_Outlines(&y0, &z0, &y1, &z1), 1); }), "");
    EXPECT_NEAR(y0, m.extents.y_min, 1e-9);
    EXPECT_NEAR(z0, m.extents.z_min, 1e-9);
    EXPECT_NEAR(y1, m.extents.y_max, 1e-9);
    EXPECT_NEAR(z1, m.extents.z_max, 1e-9);
  }
  Reset_Profile_Record();
}

TEST(DwqbOutlines, RolledISectionWithRootRadius) {
  // IPE 200: h 200, b 100, t_w 5.6, t_f 8.5, r 12 (mm) has A = 28.48 cm²,
  // 2 b t_f + (h − 2 t_f) t_w + (4 − π) r².
  const double r = 1.2;
  Build([r] { small_models::I_Section_R(r); });
  using namespace small_models;
  const double closed = 2 * kIb * kItf + (kIh - 2 * kItf) * kItw + (4 - M_PI) * r * r;
  EXPECT_NEAR(closed, 28.484, 5e-4);
  const std::array<double, 14> v = thickwall_test::Outline_Moments();
  EXPECT_NEAR(v[0], closed, 1e-7);
  EXPECT_NEAR(v[1], 0.0, 1e-9);  // doubly symmetric
  EXPECT_NEAR(v[2], 0.0, 1e-9);
  // in the pieces the fillets are drawn in (20 per 45° half), the chords of
  // the eight halves add eight circle segments r²/2 (θ − n sin(θ/n))
  const double theta = M_PI / 4, n = 20;
  const double segments = 8 * r * r / 2 * (theta - n * std::sin(theta / n));
  EXPECT_NEAR(Outline_Area(-1), closed + segments, 1e-9);

  // each fillet's middle lies r from its centre, which is r off both faces
  const double yc = kItw / 2 + r, zc = kIzf - kItf / 2 - r;
  const DWQB_Outline_Segment* web = Get_DWQB_Line_Outlines(5);
  struct Fillet {
    int slot;
    double sy, sz;
  };
  // web (bottom to top): slot 1 bottom east, 3 top east, 6 top west, 8 bottom
  // west
  for (const Fillet& f : {Fillet{1, 1, -1}, Fillet{3, 1, 1}, Fillet{6, -1, 1}, Fillet{8, -1, -1}}) {
    SCOPED_TRACE(f.slot);
    EXPECT_EQ(web[f.slot].flags & kKindBits, 0x30000000u);
    double y, z;
    Get_Outline_Point(0.0, &web[f.slot], &y, &z);
    EXPECT_NEAR(Distance(y, z, f.sy * yc, f.sz * zc), r, 1e-9);
  }
  Clear_DWQB_Model();
}

TEST(DwqbOutlines, NodeCorrectionJudgesSidesByTheTangent) {
  // A half circle of centreline radius 10 about the origin from (−10, 0)
  // over (0, 10) to (10, 0) and a straight line from (−10, 0) to the centre,
  // t 1 both.  At (−10, 0) the inner face (radius 9.5) meets the line's upper
  // face z = 0.5 and the outer face (radius 10.5) its lower face z = −0.5.
  // Along the arc's tangent at the node both corners lie beside the arc's
  // end, so its radials keep the node and the two strips tile the section.
  Build([] {
    New_DWQB_Node(1, -10, 0);
    New_DWQB_Node(2, 10, 0);
    New_DWQB_Node(3, 0, 0);
    const double v[9] = {1, 1, 10, 0, 0, 0, 0, 0, 0};
    New_DWQB_Line(1, 0, 1, 2, v);
    Add_DWQB_Line(2, 1, 3, 1.0);
  });
  const double outer = -std::sqrt(10.5 * 10.5 - 0.25), inner = -std::sqrt(9.5 * 9.5 - 0.25);
  const DWQB_Outline_Segment* arc = Seg(1);
  const DWQB_Outline_Segment* line = Seg(2);
  // the arc's radials at node a meet the line's radials at its corners
  Expect_Point(arc[0].y1, arc[0].z1, -10, 0, 1e-5);
  Expect_Point(arc[9].y2, arc[9].z2, -10, 0, 1e-5);
  Expect_Start(line[0], -10, 0, 1e-5);
  Expect_End(line[0], outer, -0.5, 1e-5);
  Expect_Start(line[9], inner, 0.5, 1e-5);
  Expect_End(line[9], -10, 0, 1e-5);
  // at node e the faces end on the chord: nothing moves
  Expect_End(arc[4], 10, 0, 1e-5);
  Expect_Start(arc[5], 10, 0, 1e-5);
  // half annulus 10π, and the line's strip up to the inner face above its
  // centreline and up to the outer face below it
  const auto strip = [](double r, double a) { return 0.5 * (a * std::sqrt(r * r - a * a) + r * r * std::asin(a / r)); };
  EXPECT_NEAR(Outline_Area(), 10.0 * M_PI + strip(9.5, 0.5) + strip(10.5, 0.5), 1e-6);
}

namespace {

struct Piece_Count {
  int calls = 0;
  int stop_after = 1 << 30;
  double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
};

int Count_Piece(double y0, double z0, double y1, double z1, double, double, void* user) {
  auto* c = static_cast<Piece_Count*>(user);
  if (c->calls == 0) c->y0 = y0, c->z0 = z0;
  c->y1 = y1, c->z1 = z1;
  return ++c->calls < c->stop_after;
}

}  // namespace

TEST(DwqbWalks, SegmentPointsAndWalks) {
  Build([] { Corner(10, 10); });
  const DWQB_Outline_Segment* o1 = Seg(1);
  for (const DWQB_Outline_Segment* s : {&o1[2], &o1[3], &o1[4]}) {  // straight, free arc, radial
    double y, z;
    Get_Outline_Point(-1, s, &y, &z);
    Expect_Point(y, z, s->y1, s->z1);
    Get_Outline_Point(1, s, &y, &z);
    Expect_Point(y, z, s->y2, s->z2);
  }
  Piece_Count whole;
  EXPECT_EQ(Walk_Outline_Segment(&o1[3], 0, Count_Piece, &whole), 1);
  EXPECT_EQ(whole.calls, 1);
  Expect_Point(whole.y0, whole.z0, o1[3].y1, o1[3].z1);
  Expect_Point(whole.y1, whole.z1, o1[3].y2, o1[3].z2);
  Piece_Count own;
  EXPECT_EQ(Walk_Outline_Segment(&o1[3], -1, Count_Piece, &own), 1);
  EXPECT_EQ(own.calls, 20);
  Piece_Count stop;
  stop.stop_after = 1;
  EXPECT_EQ(Walk_Outline_Segment(&o1[3], -1, Count_Piece, &stop), 0);
  EXPECT_EQ(stop.calls, 1);
  EXPECT_EQ(Walk_Outline_Segment(nullptr, 1, Count_Piece, &stop), 0);

  // lengths: the face between the tangent point and the far end, and the
  // fillet half of 45° on radius 10
  EXPECT_NEAR(Get_Outline_Segment_Length(&o1[2]), 20 - 10.5, 1e-12);
  EXPECT_NEAR(Get_Outline_Segment_Length(&o1[3]), 10 * M_PI / 4, 1e-3);
  Clear_DWQB_Model();
}

TEST(DwqbWalks, LinePointsAndTheOutlineBelowALevel) {
  Build(small_models::Strip);
  const DWQB_Line* l = Find_DWQB_Line(1);
  const double s_values[] = {0.0, 1.0, -1.0, 0.5};
  const double z_expected[] = {0.0, 0.5, -0.5, 0.25};
  for (int i = 0; i < 4; ++i) {
    double y, z;
    Get_Line_Point_At(l, 0.5, s_values[i], &y, &z);
    Expect_Point(y, z, 7.5, z_expected[i]);
  }
  double y = 1, z = 1;
  Get_Line_Point_At(nullptr, 0, 0, &y, &z);
  Expect_Point(y, z, 0, 0);

  // the lower half (u ≤ 0) of the strip: 5 × 1
  double v[14] = {};
  std::int32_t started = 0;
  DWQB_Moment_Sums sums{v, &started};
  EXPECT_EQ(Walk_Line_Outline_Below(l, 0.0, Edge_Moments_Callback, &sums), 1);
  EXPECT_NEAR(v[0], 5.0, 1e-12);
  EXPECT_NEAR(v[1] / v[0], 2.5, 1e-12);
  EXPECT_EQ(v[11], 5.0);  // largest y

  // inside a rounding: the inner face of the rounded corner at t = 0.9
  Build([] { Corner(10, 10); });
  Get_Line_Point_At(Find_DWQB_Line(1), 0.9, -1, &y, &z);
  EXPECT_NEAR(Distance(y, z, 10.5, 10.5), 10.0, 1e-9);
  EXPECT_LT(y, 10.5);
  Clear_DWQB_Model();
}

TEST(DwqbWalks, ExtentsOfTheRecordAndOfTheLineMethod) {
  Reset_Profile_Record();
  Profile_Record& p = Current_Profile();
  // line method: the ends widened by the half-thickness projections
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 3, 4);
  Add_DWQB_Line(1, 1, 2, 1.0);
  double e[4];
  EXPECT_EQ(Build_DWQB_Outlines(&e[0], &e[1], &e[2], &e[3]), 1);
  const double line_method[4] = {-0.4, -0.3, 3.4, 4.3};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(e[k], line_method[k], 1e-12) << k;
  EXPECT_EQ(Find_DWQB_Line(1)->outline[0].flags,
            kSegEmpty);  // no outlines built

  // valid extents in the record come back unchanged, whatever the model
  p.y_min = -1, p.z_min = -2, p.y_max = 3, p.z_max = 4;
  New_DWQB_Node(3, 100, 100);
  Add_DWQB_Line(2, 2, 3, 1.0);
  EXPECT_EQ(Build_DWQB_Outlines(&e[0], &e[1], &e[2], &e[3]), 0);
  const double record[4] = {-1, -2, 3, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(e[k], record[k]) << k;

  Reset_Profile_Record();
  EXPECT_EQ(Build_DWQB_Outlines(&e[0], &e[1], &e[2], &e[3]),
            1);  // no lines: zeros
  for (double x : e) EXPECT_EQ(x, 0.0);
}
