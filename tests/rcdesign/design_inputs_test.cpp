// Record operations, initialisers of the caller's records, the standard
// section builder, gross section values, plate-force kernels and the
// surface design forces.

#include "rc_fixture.hpp"

#include "rcdesign/caller_records.hpp"
#include "rcdesign/gross_section.hpp"
#include "rcdesign/plate_forces.hpp"
#include "rcdesign/standard_section.hpp"

using namespace rc_test;

namespace {
// Gives these tests their own suite name; rec comes from Record_Fixture, and googletest builds a
// new fixture object for each test.
class DesignInputs : public Record_Fixture {};
}  // namespace

TEST_F(DesignInputs, AllocationsAndFreshResults) {
  // The allocators report success with -1, and a count of 0 or less still yields one entry, so the
  // pointer can be read afterwards.
  EXPECT_EQ(Alloc_Bar_Design_Loads(&rec.loads.bar, 0), -1);
  ASSERT_NE(rec.loads.bar, nullptr);
  EXPECT_EQ(rec.loads.bar[0].m, 0.0);
  EXPECT_EQ(Alloc_Bar_Design_Loads(&rec.loads.bar, -4), -1);  // one entry again
  ASSERT_EQ(Alloc_Load_Design_Results(&rec.results, &rec.results_capacity, 3), -1);
  EXPECT_EQ(rec.results_capacity, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rec.results[i].flags, 0u);
    // Unlike the flags, the shear interaction values start at -1, which keeps an unset value apart
    // from a computed 0.
    for (double v : rec.results[i].shear_interaction) EXPECT_EQ(v, -1.0);
  }
  ASSERT_EQ(Alloc_Load_Design_Results(&rec.results, &rec.results_capacity, 0), -1);
  EXPECT_EQ(rec.results_capacity, 1);
  Load_Set empty{};
  empty.n_bar = 5;
  empty.n_surface = 2;
  // Both counts are set without arrays behind them: freeing has to cope with null pointers and
  // still reset the counts.
  Free_Design_Loads(&empty);
  EXPECT_EQ(empty.n_bar, 0);
  EXPECT_EQ(empty.n_surface, 0);
}

TEST_F(DesignInputs, InitialiserKeepsWhatItMust) {
  rec.design_type = 3;
  rec.height = 40.0;
  rec.task = 2;
  rec.alpha = 60.0;
  rec.loads.n_bar = 7;
  rec.crack_loads.n_bar = 4;
  std::strcpy(rec.text_block_c[5], "x");
  std::strcpy(rec.text_block_d[0], "y");
  rec.n_text_lines_d = 3;
  // The value 1 comes first so that the second pass shows the three stress settings following the
  // given flag down to 0 rather than staying set.
  for (int given : {1, 0}) {
    rec.stress_concrete_limit_given = given;
    Init_Section_Design_Record(&rec);
    EXPECT_EQ(rec.stress_check, given);
    EXPECT_EQ(rec.stress_steel_check, given);
    EXPECT_EQ(rec.stress_bar_model, given);
    EXPECT_EQ(rec.stress_concrete_limit_given, given);
  }
  EXPECT_EQ(rec.design_type, 3);
  EXPECT_EQ(rec.height, 0.0);
  EXPECT_EQ(rec.task, 0);
  EXPECT_EQ(rec.alpha, 60.0);
  EXPECT_EQ(rec.crack_design_mode, 1);
  EXPECT_EQ(rec.water_design_mode, 1);
  // The two load sets are treated differently: the count of the design loads survives the
  // initialiser, that of the crack loads is cleared.
  EXPECT_EQ(rec.loads.n_bar, 7);
  EXPECT_EQ(rec.crack_loads.n_bar, 0);
  EXPECT_EQ(rec.text_block_c[5][0], '\0');
  EXPECT_EQ(rec.text_block_d[0][0], '\0');
  EXPECT_EQ(rec.n_text_lines_d, 0);
  // The 7 was set without allocating a bar array here, so the count returns to 0 before the
  // fixture is torn down.
  rec.loads.n_bar = 0;
}

TEST(CallerRecords, ZeroedExceptTheKeptPair) {
  Support_Console_Record s;
  // Filling the record with a nonzero byte makes each field that the initialiser skips visible;
  // the kept pair must still hold that pattern afterwards.
  std::memset(&s, 0x7f, sizeof(s));
  Init_Support_Console_Record(&s);
  EXPECT_EQ(s.design_data, nullptr);
  EXPECT_EQ(s.inputs[11], 0.0);
  EXPECT_EQ(s.results[29], 0.0);
  EXPECT_EQ(s.result_state, 0);
  EXPECT_NE(s.kept[0], 0.0);
  EXPECT_NE(s.kept[1], 0.0);
  Slenderness_Record sl;
  std::memset(&sl, 0x7f, sizeof(sl));
  Init_Slenderness_Record(&sl);
  EXPECT_EQ(sl.work[25], 0.0);
  EXPECT_EQ(sl.state, 0);
  Load_Console_Record lc;
  std::memset(&lc, 0x7f, sizeof(lc));
  Init_Load_Console_Record(&lc);
  EXPECT_EQ(lc.design_data, nullptr);
  EXPECT_EQ(lc.result_state[1], 0);
  Spare_Design_Record sd;
  Spare_Value_Record sv;
  // The initialisers of the spare records return the pointer they were given, and both records go
  // in uninitialised.
  EXPECT_EQ(Init_Spare_Design_Record(&sd), &sd);
  EXPECT_EQ(Init_Spare_Value_Record(&sv), &sv);
  EXPECT_EQ(sd.values_c[11], 0.0);
  EXPECT_EQ(sv.values_b[4], 0.0);
}

TEST_F(DesignInputs, StandardSections) {
  Materials(Code::Din1045_1);
  Material_Set& ms = rec.materials;
  ms.concrete[0].fcd = 14.0;
  ms.concrete[0].fctm = 0.0;
  ms.rebar[0].fyd = 435.0;
  ms.rebar[0].ftd = 435.0;
  ms.rebar[1].fyd = 400.0;
  ms.rebar[1].ftd = 440.0;
  Concrete_Section_Record s;
  Init_Section_Record(&s);
  // Lengths go in as cm and are stored in m: the bottom layer lies at 20 - 4 = 16 cm, or 0.16.
  // Strengths are multiplied by 1000, so 14 becomes 14000.
  ASSERT_EQ(Build_Standard_Section(&s, 0, 20.0, 100.0, 0, 0, 0, 0, 3.0, 4.0, 10.0, &ms), 1u);
  EXPECT_EQ(s.trapezoid_count, 1);
  EXPECT_DOUBLE_EQ(s.z_bottom[0], 0.2);
  EXPECT_DOUBLE_EQ(s.width_intercept[0], 1.0);
  EXPECT_DOUBLE_EQ(s.reference_axis, 0.1);
  EXPECT_DOUBLE_EQ(s.top_layer_depth, 0.03);
  EXPECT_DOUBLE_EQ(s.bottom_layer_depth, 0.16);
  EXPECT_EQ(s.single_bar_count, 2);
  EXPECT_DOUBLE_EQ(s.single_bar_depth[0], 0.16);
  EXPECT_DOUBLE_EQ(s.concrete.fc, 14000.0);
  EXPECT_DOUBLE_EQ(s.concrete.eps_cu, -0.0035);
  EXPECT_EQ(s.concrete.fct, 0.0);  // no tensile strength given
  EXPECT_DOUBLE_EQ(s.steel_lower.fy_t, 435000.0);
  // The first rebar material serves the lower layer and the single bars, the second one the upper
  // layer, whose hardening ratio is 440 / 400 = 1.1.
  EXPECT_DOUBLE_EQ(s.steel_upper.fy_t, 400000.0);
  EXPECT_DOUBLE_EQ(s.steel_upper.k_t, 1.1);
  EXPECT_DOUBLE_EQ(s.steel_bars.fy_t, s.steel_lower.fy_t);

  ms.concrete[0].fctm = 2.9;
  // The flange, 100 wide and 15 high, becomes the first trapezoid and ends at 0.15; the web of
  // width 30 follows as the second.
  ASSERT_EQ(Build_Standard_Section(&s, 1, 60.0, 30.0, 15.0, 100.0, 0, 0, 5, 5, 30, &ms), 1u);
  EXPECT_EQ(s.trapezoid_count, 2);
  EXPECT_DOUBLE_EQ(s.z_bottom[0], 0.15);
  EXPECT_DOUBLE_EQ(s.width_intercept[0], 1.0);
  EXPECT_DOUBLE_EQ(s.width_intercept[1], 0.3);
  EXPECT_DOUBLE_EQ(s.concrete.fct, 2900.0);

  ASSERT_EQ(Build_Standard_Section(&s, 3, 50.0, 0, 0, 0, 0, 0, 5.0, 5.0, -1.0, &ms), 1u);
  // Radius 50 less the edge distance 5 gives 0.45 m for the outer ring; the inner ring lies at the
  // edge distance itself.
  EXPECT_DOUBLE_EQ(s.outer_ring_radius, 0.45);
  EXPECT_DOUBLE_EQ(s.inner_ring_radius, 0.05);
  EXPECT_EQ(s.top_layer_depth, 0.0);

  // A rejected section type must leave the record as it was, so the copy is taken just before the
  // call.
  Concrete_Section_Record before = s;
  EXPECT_EQ(Build_Standard_Section(&s, 4, 50.0, 0, 0, 0, 0, 0, 5.0, 5.0, -1.0, &ms), 0u);
  EXPECT_EQ(std::memcmp(&before, &s, sizeof(s)), 0);
}

TEST(LawPlot, BlocksAndTheirEnds) {
  Concrete_Section_Record s;
  Init_Section_Record(&s);
  char* buf = nullptr;
  std::size_t size = 0;
  // The stream sets buf and size only on fflush or fclose, so each block is flushed before it is
  // read; the buffer must be freed after the stream is closed.
  std::FILE* f = open_memstream(&buf, &size);
  Write_Section_Law_Plot(f, 16.0, 3.0, &s.concrete, nullptr, "Beton", -0.02, 0.02);
  std::fflush(f);
  std::string block(buf, size);
  EXPECT_EQ(block.rfind("#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie Beton\n", 0), 0u);
  // step 0.000035 over 0.04: 1143 points
  EXPECT_NE(block.find("0 2.00 16.00 3.00\n1142 -20.000000 20.000000\n"), std::string::npos);
  EXPECT_NE(block.find(" min \xcc = -17.5\n"), std::string::npos);
  std::fclose(f);
  std::free(buf);

  // a range of one point (equal bounds) ends with a one-point block
  buf = nullptr;
  f = open_memstream(&buf, &size);
  Write_Section_Law_Plot(f, 16.0, 3.0, &s.concrete, nullptr, "Beton", -0.001, -0.001);
  std::fflush(f);
  block.assign(buf, size);
  EXPECT_NE(block.find("\n0 -1.000000 -1.000000\n64 1\n"), std::string::npos);
  std::fclose(f);
  std::free(buf);

  // inverted bounds: the empty block
  buf = nullptr;
  f = open_memstream(&buf, &size);
  Write_Section_Law_Plot(f, 16.0, 3.0, nullptr, &s.steel_lower, "Bewehrung", 0.02, -0.02);
  std::fflush(f);
  block.assign(buf, size);
  // The last index of -1 says that there are no points, where the single point above gave 0.
  EXPECT_NE(block.find("\n-1 20.000000 -20.000000\n64 1\n"), std::string::npos);
  EXPECT_NE(block.find("61 1 0.000000 0.000000\n0 0 0\n0\n"), std::string::npos);
  std::fclose(f);
  std::free(buf);
  // A null stream has to be tolerated without any output.
  Write_Section_Law_Plot(nullptr, 1, 1, &s.concrete, nullptr, "x", -1, 1);
}

TEST(GrossSection, StandardShapes) {
  double A, Iy, zs, Iz, z;
  EXPECT_EQ(Calc_Gross_Section_Properties(0, 50, 30, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &z), 1);
  EXPECT_DOUBLE_EQ(A, 1500.0);
  EXPECT_DOUBLE_EQ(Iy, 312500.0);
  EXPECT_DOUBLE_EQ(Iz, 112500.0);
  EXPECT_DOUBLE_EQ(zs, 25.0);
  double A2, Iy2, zs2, Iz2;
  // With a flange as wide as the web, the T section is the same 50 x 30 rectangle and must repeat
  // its values.
  Calc_Gross_Section_Properties(1, 50, 30, 12, 30, 0, 0, &A2, &Iy2, &zs2, &Iz2, &z);
  EXPECT_NEAR(A2, A, 1e-9);
  EXPECT_NEAR(Iy2, Iy, 1e-6);
  EXPECT_NEAR(zs2, zs, 1e-9);
  // I section 100 x 10 flanges on a 20 x 60 web
  Calc_Gross_Section_Properties(2, 80, 20, 10, 100, 10, 100, &A, &Iy, &zs, &Iz, &z);
  EXPECT_DOUBLE_EQ(A, 3200.0);
  EXPECT_DOUBLE_EQ(zs, 40.0);
  // Each flange lies 35 from the centroid, 40 less half its height of 10, which adds 1000 * 35 *
  // 35 to its own inertia.
  EXPECT_NEAR(Iy, 2 * (100 * 1000 / 12.0 + 1000 * 35 * 35) + 20 * 216000 / 12.0, 1e-6);
  Calc_Gross_Section_Properties(3, 20, 0, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &z);
  // The first dimension of the circle is its radius, so the centroid lies 20 below the top.
  EXPECT_NEAR(A, 3.14159265358979 * 400, 1e-9);
  EXPECT_DOUBLE_EQ(Iy, Iz);
  EXPECT_DOUBLE_EQ(zs, 20.0);
  EXPECT_EQ(Calc_Gross_Section_Properties(4, 20, 1, 1, 1, 1, 1, &A, &Iy, &zs, &Iz, &z), 0);
  EXPECT_EQ(A, 0.0);
  // Type 6 reports success and still yields an area of 0, so the return value alone does not tell
  // a caller that it may divide by the area.
  EXPECT_EQ(Calc_Gross_Section_Properties(6, 20, 1, 1, 1, 1, 1, &A, &Iy, &zs, &Iz, &z), 1);
  EXPECT_EQ(A, 0.0);
}

TEST(GrossSection, PrincipalStresses) {
  double s1, s2, tau, sum;
  // pure tension: sigma = 10 n / A everywhere
  ASSERT_EQ(Calc_Gross_Section_Principal_Stresses(0, 50, 30, 0, 0, 0, 0, 150, 0, 0, &s1, &s2,
                                                  &tau, &sum),
            1);
  EXPECT_DOUBLE_EQ(s1, 1.0);
  EXPECT_EQ(s2, 0.0);
  // shear only: the largest shear stress 1.5 V / A at the centroid, for
  // either sign of V
  for (double v : {150.0, -150.0}) {
    Calc_Gross_Section_Principal_Stresses(0, 50, 30, 0, 0, 0, 0, 0, 0, v, &s1, &s2, &tau, &sum);
    // For a force of 150 this is 1.5; the absolute value is reported, so the sign of the force
    // drops out.
    EXPECT_NEAR(tau, 1.5 * 10.0 * 150.0 / 1500.0, 1e-9) << v;
    EXPECT_NEAR(s1, tau, 1e-9);
  }
  EXPECT_EQ(Calc_Gross_Section_Principal_Stresses(4, 50, 30, 0, 0, 0, 0, 1, 1, 1, &s1, &s2, &tau,
                                                  &sum),
            0);
  double sigma;
  Calc_Gross_Section_Fibre_Stress(0, 50, 30, 0, 0, 0, 0, 0, 10, 0, 0, 50, &sigma);
  // The fibre at 50 is the lower edge, 25 from the centroid: 1000 * 10 * 25 / 312500 = 0.8.
  EXPECT_NEAR(sigma, 1000.0 * 10 * 25 / 312500.0, 1e-12);
}

TEST(PlateForces, BaumannAndEc2Kernels) {
  double p1, p2, n1, n2, cp, cn;
  // pure twisting moment on an orthogonal net: m_x = m_y = |m_xy| on both
  // faces, the concrete takes 2 |m_xy|
  Calc_Net_Forces_Baumann(0, 0, 10, 0, 90, &p1, &p2, &n1, &n2, &cp, &cn, 1);
  EXPECT_NEAR(p1, 10, 1e-9);
  EXPECT_NEAR(p2, 10, 1e-9);
  EXPECT_NEAR(n1, 10, 1e-9);
  EXPECT_NEAR(n2, 10, 1e-9);
  EXPECT_NEAR(cp, -20, 1e-9);
  EXPECT_NEAR(cn, -20, 1e-9);
  // wall: both directions in tension
  Calc_Net_Forces_Baumann(100, 50, 30, 0, 90, &p1, &p2, &n1, &n2, &cp, &cn, 0);
  // Each direction takes its own force plus the shear, 100 + 30 and 50 + 30, and the concrete
  // balances them with -2 * 30. The three add up to 150, the sum of the applied forces.
  EXPECT_NEAR(p1, 130, 1e-9);
  EXPECT_NEAR(p2, 80, 1e-9);
  EXPECT_NEAR(cp, -60, 1e-9);
  // wall: direction 1 drops, the concrete force along it is reported
  Calc_Net_Forces_Baumann(-100, 50, 30, 0, 90, &p1, &p2, &n1, &n2, &cp, &cn, 0);
  // The compression of 100 exceeds the shear of 30, so direction 2 alone is reinforced: 50 + 30 *
  // 30 / 100 = 59, and the concrete takes -100 - 9 = -109. The sum is again that of the applied
  // forces, -50.
  EXPECT_NEAR(p1, -109, 1e-9);
  EXPECT_NEAR(p2, 59, 1e-9);
  EXPECT_NEAR(cp, -109, 1e-9);
  // plate: (25, 15, 0, 0, -10, 30)
  Calc_Net_Forces_Baumann(20, 10, 5, 0, 90, &p1, &p2, &n1, &n2, &cp, &cn, 1);
  EXPECT_NEAR(p1, 25, 1e-9);
  EXPECT_NEAR(p2, 15, 1e-9);
  EXPECT_NEAR(n1, 0, 1e-9);
  EXPECT_NEAR(n2, 0, 1e-9);
  EXPECT_NEAR(cp, -10, 1e-9);
  EXPECT_NEAR(cn, 30, 1e-9);
  // parallel directions carry nothing
  Calc_Net_Forces_Baumann(20, 10, 5, 0, 0, &p1, &p2, &n1, &n2, &cp, &cn, 0);
  EXPECT_EQ(p1, 0.0);
  // With no usable net the two direct forces, 20 + 10, are reported as the concrete value.
  EXPECT_EQ(cp, 30.0);
  Calc_Net_Forces_EC2(-100, 50, 30, 0, 90, &p1, &p2, &n1, &n2, &cp, &cn, 0);
  // For the same input as the dropped direction above, this kernel keeps direction 1 in
  // compression, -(100 + 30), and gives direction 2 the full 50 + 30.
  EXPECT_NEAR(p1, -130, 1e-9);
  EXPECT_NEAR(p2, 80, 1e-9);
  EXPECT_NEAR(cp, -60, 1e-9);
  double out;
  Transform_Membrane_Forces(&out, 100, 50, 30, -90);
  EXPECT_NEAR(out, 50, 1e-9);
  Transform_Membrane_Forces(&out, 100, 50, 30, 45);
  EXPECT_NEAR(out, 75 + 30, 1e-9);
}

// The kernels use the sines of the directions of the call before again: a
// call answers as the same call after other directions does, and a net
// turned by 30 degrees, asked for between calls on the untouched net, gives
// what the untouched net gives for the moments turned into its directions.
TEST(PlateForces, RepeatedDirectionsAnswerAsNewOnes) {
  struct Out {
    double v[6];
  };
  // The second angle is measured from the first direction, not from the x axis: 30 and 90 mean
  // directions at 30 and 120 degrees.
  auto baumann = [](double x, double y, double xy, double a1, double a2, int plate) {
    Out o{};
    Calc_Net_Forces_Baumann(x, y, xy, a1, a2, &o.v[0], &o.v[1], &o.v[2], &o.v[3], &o.v[4],
                            &o.v[5], plate);
    return o;
  };
  auto membrane = [](double x, double y, double xy, double angle) {
    double out = 0.0;
    Transform_Membrane_Forces(&out, x, y, xy, angle);
    return out;
  };
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  const struct {
    double x, y, xy;
    int plate;
  } tensors[] = {{20, 10, 5, 1}, {-100, 50, 30, 0}, {20, -10, 5, 1}, {100, 50, -30, 0}};
  for (const auto& t : tensors) {
    const Out straight = baumann(t.x, t.y, t.xy, 0, 90, t.plate);
    // the moments in the directions turned by 30 degrees
    const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    const double x = t.x * c * c + t.y * s * s + 2 * t.xy * s * c;
    const double y = t.x * s * s + t.y * c * c - 2 * t.xy * s * c;
    const double xy = (t.y - t.x) * s * c + t.xy * (c * c - s * s);
    const Out turned_ref = baumann(x, y, xy, 0, 90, t.plate);
    // In the second round the turned net follows a call on the straight one, so stale sines would
    // show up here.
    for (int round = 0; round < 2; ++round) {
      const Out turned = baumann(t.x, t.y, t.xy, 30, 90, t.plate);
      const Out turned_again = baumann(t.x, t.y, t.xy, 30, 90, t.plate);
      // Repeated calls must agree bit for bit, whereas the turned reference takes a different path
      // through the arithmetic and is compared with a tolerance.
      EXPECT_EQ(std::memcmp(&turned, &turned_again, sizeof turned), 0);
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(turned.v[k], turned_ref.v[k], 1e-9) << k;
      const Out skew = baumann(t.x, t.y, t.xy, 30, 60, t.plate);
      const Out skew_again = baumann(t.x, t.y, t.xy, 30, 60, t.plate);
      EXPECT_EQ(std::memcmp(&skew, &skew_again, sizeof skew), 0);
      const Out back = baumann(t.x, t.y, t.xy, 0, 90, t.plate);
      EXPECT_EQ(std::memcmp(&back, &straight, sizeof back), 0);
    }
    // the component in a direction: x at 0 degrees, y at 90, and at 45 the
    // mean with the twisting moment
    for (int round = 0; round < 2; ++round) {
      EXPECT_NEAR(membrane(t.x, t.y, t.xy, 90), t.y, 1e-9);
      EXPECT_NEAR(membrane(t.x, t.y, t.xy, 90), t.y, 1e-9);
      EXPECT_NEAR(membrane(t.x, t.y, t.xy, 0), t.x, 1e-9);
      // -315 degrees is the same direction as 45.
      EXPECT_NEAR(membrane(t.x, t.y, t.xy, -315), (t.x + t.y) / 2 + t.xy, 1e-9);
    }
  }
}

TEST_F(DesignInputs, SurfaceForcesOfAPlate) {
  rec.design_type = 5;
  rec.direction_2_angle = 90.0;
  rec.force_transformation = 0;
  ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 2), -1);
  rec.loads.n_surface = 2;
  Surface_Design_Load& s = rec.loads.surface[0];
  s.load_factor = 1.0;
  s.force_4 = 20;
  s.force_5 = 10;
  s.force_6 = 5;
  s.shear_1 = 30;
  rec.loads.surface[1].shear_2 = 40;  // shear only
  ASSERT_EQ(Calc_Surface_Design_Forces(&rec, &rec.loads, 4, 0), 1);
  // Four bar loads arise from each surface load, so the second one starts at index 4; the result
  // array has to grow along with them.
  ASSERT_EQ(rec.loads.n_bar, 8);
  ASSERT_GE(rec.results_capacity, 8);
  const Bar_Design_Load* b = rec.loads.bar;
  // The order is both faces of direction 1, then both faces of direction 2. The moments 20, 10 and
  // 5 give 20 + 5 and 10 + 5 on one face and nothing on the other.
  const double m[4] = {25, 0, 15, 0};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(b[p].n, 0.0);
    EXPECT_NEAR(b[p].m, m[p], 1e-9) << p;
    // In these bar loads n_2 carries the angle of direction 1 and m_2 the angle from there to
    // direction 2.
    EXPECT_EQ(b[p].n_2, 0.0);
    EXPECT_EQ(b[p].m_2, 90.0);
  }
  EXPECT_NEAR(b[0].v, 30.0, 1e-9);  // the shear along x lies in direction 1
  EXPECT_EQ(b[1].v, 0.0);           // no moment, no shear
  // The larger principal moment: the mean of 20 and 10 plus the root of half their difference
  // squared and the twist squared, about 22.07.
  EXPECT_NEAR(s.converted[3], 15 + std::sqrt(25.0 + 25.0), 1e-9);
  // the shear-only load: n = m = 0, the shear split over the directions
  EXPECT_EQ(b[4].m, 0.0);
  EXPECT_NEAR(b[6].v, 40.0, 1e-9);
  // the crack set: no shear, the results stay
  Load_Design_Result* results = rec.results;
  Load_Set crack{};
  ASSERT_EQ(Alloc_Surface_Design_Loads(&crack.surface, 1), -1);
  crack.n_surface = 1;
  crack.surface[0] = s;
  EXPECT_EQ(Calc_Surface_Design_Forces(&rec, &crack, 4, 1), 1);
  EXPECT_EQ(crack.bar[0].v, 0.0);
  EXPECT_EQ(crack.bar[0].safety_factor, 0.0);
  EXPECT_EQ(rec.results, results);
  // This set is local and not part of rec, so its surface array and the bar array made by the call
  // are freed here.
  Free_Design_Loads(&crack);
}

TEST_F(DesignInputs, SurfaceForcesNetTowardsTheDesignPoint) {
  rec.design_type = 6;
  rec.net_type = 1;
  // The design point lies along y, which turns direction 1 to 90 degrees; direction 2 follows
  // another 90 degrees on, at 180.
  rec.design_point_y = 5.0;
  rec.force_transformation = 0;
  ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 1), -1);
  rec.loads.n_surface = 1;
  rec.loads.surface[0].force_4 = 100.0;  // wall membrane force n_x
  ASSERT_EQ(Calc_Surface_Design_Forces(&rec, &rec.loads, 2, 2), 1);
  EXPECT_NEAR(rec.loads.bar[0].n_2, 90.0, 1e-9);
  EXPECT_NEAR(rec.loads.bar[0].m_2, 90.0, 1e-9);
  // direction 1 along y carries nothing of n_x, direction 2 (along -x) all
  EXPECT_NEAR(rec.loads.bar[0].n, 0.0, 1e-9);
  EXPECT_NEAR(rec.loads.bar[1].n, 100.0, 1e-9);
}

TEST_F(DesignInputs, SurfaceForcesOfAShellUnderThuerlimann) {
  rec.design_type = 7;
  rec.direction_2_angle = 90.0;
  // This transformation keeps the sign of the design moments: direction 2 gets -10 + 5 = -5 and
  // -10 - 5 = -15 instead of zeros.
  rec.force_transformation = 2;
  ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 1), -1);
  rec.loads.n_surface = 1;
  Surface_Design_Load& s = rec.loads.surface[0];
  s.load_factor = 1.0;
  s.force_4 = 20;  // m_x, m_y, m_xy; no membrane forces
  s.force_5 = -10;
  s.force_6 = 5;
  ASSERT_EQ(Calc_Surface_Design_Forces(&rec, &rec.loads, 8, 1), 1);
  ASSERT_EQ(rec.loads.n_bar, 8);
  // Orthogonal net, signed design moments: m_x + |m_xy| and m_x - |m_xy| for
  // direction 1, m_y + |m_xy| and m_y - |m_xy| for direction 2, two parts each.
  const double m[8] = {25, 25, 15, 15, -5, -5, -15, -15};
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(rec.loads.bar[p].n, 0.0) << p;
    EXPECT_NEAR(rec.loads.bar[p].m, m[p], 1e-9) << p;
  }
}

TEST_F(DesignInputs, SurfaceForcesNetAlongThePrincipalMoment) {
  rec.design_type = 5;
  rec.net_type = 3;
  rec.force_transformation = 0;
  ASSERT_EQ(Alloc_Surface_Design_Loads(&rec.loads.surface, 1), -1);
  rec.loads.n_surface = 1;
  Surface_Design_Load& s = rec.loads.surface[0];
  s.load_factor = 1.0;
  // Equal direct moments make their difference 0, so the principal angle cannot come from a plain
  // quotient of twist and difference; it must still be 45 degrees.
  s.force_4 = 10;  // principal moments 15 and 5 at 45 degrees
  s.force_5 = 10;
  s.force_6 = 5;
  ASSERT_EQ(Calc_Surface_Design_Forces(&rec, &rec.loads, 4, 1), 1);
  EXPECT_NEAR(s.converted[5], 45.0, 1e-9);
  EXPECT_NEAR(rec.loads.bar[0].n_2, 45.0, 1e-9);
  // Measured from direction 1, so direction 2 lies at 135 degrees in the plate.
  EXPECT_NEAR(rec.loads.bar[0].m_2, 90.0, 1e-9);
  // Along the principal directions the twist vanishes: the moments are m_1 and m_2.
  EXPECT_NEAR(rec.loads.bar[0].m, 15.0, 1e-9);
  EXPECT_NEAR(rec.loads.bar[2].m, 5.0, 1e-9);
}
