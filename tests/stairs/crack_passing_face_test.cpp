// The face that passes the crack check beside a face refused under the
// loads (EN 1992-1-1 with the recommended values, Table 7.2N): it carries
// what every load requires of it, also the loads after the refusing one,
// in the flight and in both directions of the landings. The reference is
// the same staircase with the refused face's bars replaced by thinner ones
// that pass: there the passing face is designed under every load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "crack_staircase_test.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

namespace {

// A new staircase's slabs and materials: the flight's and the landings'
// thickness (cm), every axis distance (cm), the crack width wk (mm) and
// the concrete class by its place in the list.
struct Slabs {
  double flight, landing, axis, wk;
  int concrete;
};

class CrackPassingFaceTest : public Crack_Staircase_Test {
 protected:
  void SetUp() override {
    Crack_Staircase_Test::SetUp();
    Use_Recommended_Values();
  }
  // The new staircase with those slabs, bars of top and bottom mm on the
  // faces of the flight and of both directions of the landings, calculated.
  void Calculate(Stairs_Record* r, const Slabs& s, double top, double bottom) {
    Stairs_Defaults(r);
    r->design_code = 2;
    r->slab_thickness = s.flight;
    r->lower_landing_thickness = r->upper_landing_thickness = r->intermediate_landing_thickness =
        s.landing;
    for (double* a : {&r->lower_landing_cover_top, &r->lower_landing_cover_bottom,
                      &r->upper_landing_cover_top, &r->upper_landing_cover_bottom,
                      &r->intermediate_landing_cover_top, &r->intermediate_landing_cover_bottom})
      *a = s.axis;
    r->print_extent_minimal = 0;
    Derive_From_Variant_Two(r);
    Bar_Options_Record& o = *r->bar_options;
    o.Axis_Dist_Top = o.Axis_Dist_Bottom = s.axis;
    o.Ec2_Concrete_Pos = Concrete_Class_To_List(s.concrete, 1, 0);
    o.Ec2_Crack_Width = s.wk;
    o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = top;
    o.Ec2_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Bottom_2 = bottom;
    Invalidate_Stairs_Snapshot();
    std::rewind(errors_);
    ASSERT_EQ(Run_Stairs_Calculation(r, errors_, 0, 1), 0);
  }
};

// What one face of a part requires: the crack table's area under the
// loads, the crack check's area (with its minimum) and the summary's.
struct Face {
  double load, crack, summary;
};
bool Refused(double a) { return a < -0.1; }

// Thick bars on one face, thin ones on the other, under the recommended
// values: Table 7.2N refuses the thick face under the loads where it is in
// tension, and the loads after the refusing one ask more of the thin face
// (the sagging moments of the bottom after the hogging ones of the top, the
// second direction of a landing after the first). Wherever the twin (the
// thick bars replaced by bars that pass everywhere) designs the thin face,
// the thin face passes and requires at least the twin's area, in the crack
// table and in the summary, at every point of the flight and in both
// directions of every element; the thick face stays refused and named by
// its bar.
TEST_F(CrackPassingFaceTest, PassingFaceCarriesEveryLoadBesideARefusedOne) {
  // C20/25, a flight of 11 cm and landings of 14 cm, a = 2.5 cm, wk =
  // 0.4 mm; C16/20, 12 and 18 cm, a = 3 cm, wk = 0.3 mm.
  const Slabs thin_slabs{11, 14, 2.5, 0.4, 7}, thicker_slabs{12, 18, 3.0, 0.3, 6};
  struct Case {
    Slabs slabs;
    double top, bottom, twin;  // bars (mm); twin: the refused face's bar in the twin
  };
  const Case cases[] = {
      {thin_slabs, 20, 10, 12},
      {thin_slabs, 10, 25, 12},
      {thicker_slabs, 16, 6, 8},
      {thicker_slabs, 6, 16, 8},
  };
  for (const Case& c : cases) {
    const bool top_refused = c.top > c.bottom;
    const double thick = top_refused ? c.top : c.bottom;
    SCOPED_TRACE(testing::Message() << c.top << " mm on top, " << c.bottom << " mm at the bottom, "
                                    << c.slabs.flight << " cm flight");
    test_support::Owned_Stairs_Record rec, twin;
    Calculate(&rec, c.slabs, c.top, c.bottom);
    Calculate(&twin, c.slabs, top_refused ? c.twin : c.top, top_refused ? c.bottom : c.twin);
    if (HasFatalFailure()) return;
    int refused = 0, compared = 0, governed = 0;
    // The refused face (face 0) and the thin one (face 1) of a point or an
    // element, with the twin's thin face.
    const auto expect_faces = [&](const Face& refused_face, const Face& thin, const Face& twin_thin,
                                  double twin_refused_face, const Crack_Refusal& named) {
      ASSERT_FALSE(Refused(twin_refused_face));
      if (Refused(refused_face.load)) {
        ++refused;
        if (!Refused(thin.load)) {
          EXPECT_EQ(named.diameter, thick);
        }
      }
      if (Refused(twin_thin.load)) return;
      ++compared;
      EXPECT_FALSE(Refused(thin.load));
      EXPECT_GE(thin.load, twin_thin.load - 0.005);
      EXPECT_GE(thin.crack, twin_thin.crack - 0.005);
      if (!Refused(twin_thin.summary)) {
        EXPECT_GE(thin.summary, twin_thin.summary - 0.005);
      }
      if (Refused(refused_face.load) && thin.load > thin.crack - 0.005 && thin.load > 0.01)
        ++governed;
    };
    const Flight_Result_Block& b = rec.flight_results[0];
    const Flight_Result_Block& tb = twin.flight_results[0];
    ASSERT_EQ(b.point_count, tb.point_count);
    ASSERT_GT(b.point_count, 0);
    for (int k = 0; k < b.point_count; ++k) {
      SCOPED_TRACE(testing::Message() << "flight, s = " << b.positions[k]);
      const Flight_Point_Record& p = b.points[k];
      const Flight_Point_Record& t = tb.points[k];
      const Face top{p.as_top_crack, p.checks[kCheckCrack].top, p.as_top_max};
      const Face bottom{p.as_bottom_crack, p.checks[kCheckCrack].bottom, p.as_bottom_max};
      const Face twin_top{t.as_top_crack, t.checks[kCheckCrack].top, t.as_top_max};
      const Face twin_bottom{t.as_bottom_crack, t.checks[kCheckCrack].bottom, t.as_bottom_max};
      if (top_refused)
        expect_faces(top, bottom, twin_bottom, t.as_top_crack, p.crack_load_refusal);
      else
        expect_faces(bottom, top, twin_top, t.as_bottom_crack, p.crack_load_refusal);
    }
    for (int j = 0; j < 2; ++j) {
      const Landing_Result_Block& L = rec.landing_results[j];
      const Landing_Result_Block& T = twin.landing_results[j];
      ASSERT_TRUE(L.analysed);
      ASSERT_EQ(L.element_count, T.element_count);
      for (int i = 0; i < L.element_count; ++i) {
        SCOPED_TRACE(testing::Message() << "landing " << j + 1 << ", element " << i + 1);
        const Landing_Element_Result& e = L.elements[i];
        const Landing_Element_Result& t = T.elements[i];
        const auto face = [](const Landing_Element_Result& x, int l) {
          return Face{x.crack[Element_Crack(kCrackWidth, l)],
                      x.check[kCheckCrack][Element_Required(l)], x.governing[l]};
        };
        // each direction: its top layer and its bottom layer
        for (const auto& d : {std::pair<int, int>{kLayer1Top, kLayer1Bottom},
                              std::pair<int, int>{kLayer2Top, kLayer2Bottom}}) {
          const int r = top_refused ? d.first : d.second, p = top_refused ? d.second : d.first;
          expect_faces(face(e, r), face(e, p), face(t, p), face(t, r).load, e.crack_load_refusal);
        }
      }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(compared, 0);
    // where the thick face is refused, the loads govern the thin one
    EXPECT_GT(governed, 0);
  }
}

}  // namespace
