// Landing plates whose design fails in places and breaks the code's limits:
// a thin landing of a high class under heavy live load. The elements
// without a design read "Fehler" in every cell, their place and cause stand
// under the frames, in the summary and in the error list; the largest
// reinforcement ratio and the least depth of a slab with shear
// reinforcement are failures, checked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "default_stairs.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/text_files.hpp"
#include "fixture_staircase.hpp"
#include "point_stretches.hpp"
#include "rcdesign/pair_balance_by_hand.hpp"

namespace {

constexpr int kProcess = 11;

size_t Count_Of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

enum class Code { Din, German_Annex, Recommended };

// The lower landing 10 cm thick in C55/67 (axis distances 3 cm, d = 7 cm),
// its live load given; shear design on, the minimal tables without
// contours.
class ThinLandingTest : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Start_Default_Stairs("design_failures_test");
  }
  void TearDown() override {
    Reset_NA_Module();
    Default_Stairs_Test::TearDown();
    unsetenv("DATA");
  }
  // concrete: the class index and its f_ck (C55/67 unless given).
  void Calculate(Code code, double live, int concrete = 14, double fck = 55.0,
                 double thickness = 10.0) {
    Reset_NA_Module();
    if (code == Code::Recommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    Stairs_Record& r = *rec_;
    r.design_code = code == Code::Din ? 0 : 2;
    r.lower_landing_thickness = thickness;
    r.lower_landing_live_load = live;
    r.flight_live_load = 10.0;
    r.print_contours_b = 0;
    r.print_extent_minimal = 1;
    r.print_max_reinforcement = 1;
    Bar_Options_Record* o = r.bar_options;
    o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(concrete, 1, 0);
    o->Din_Shear_Design = o->Ec2_Shear_Design = 1;
    std::fclose(errors_);
    errors_ = std::tmpfile();
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Run_Stairs_Calculation(&r, errors_, 0, kProcess), 0) << Errors();
    ASSERT_DOUBLE_EQ(r.materials.concrete[0].fck, fck);
    ASSERT_TRUE(Lower().flags & LANDING_DESIGNED);
  }
  std::string Errors() { return test_support::All_Text(errors_); }
  std::string Document() {
    return test_support::Written([&](FILE* doc) { Write_Landing_Plate_Results(doc, rec_.get()); });
  }
  Landing_Result_Block& Lower() { return rec_->landing_results[0]; }
  // "bei x = 0.242 m und y = 1.560 m (Element 40)" of element k.
  std::string Place(int k) {
    const Landing_Element_Result& e = Lower().elements[k];
    char text[96];
    std::snprintf(text, sizeof text, "bei x = %.3f m und y = %.3f m (Element %d)", 0.01 * e.x,
                  0.01 * e.y, k + 1);
    return text;
  }
  // The rows of element k in the element tables of the landing section
  // (the first landing's: its section comes first).
  std::vector<std::string> Rows_Of(const std::string& document, int k) {
    const Landing_Element_Result& e = Lower().elements[k];
    char lead[48];
    std::snprintf(lead, sizeof lead, "\n%5d  %.3f  %.3f ", k + 1, 0.01 * e.x, 0.01 * e.y);
    const size_t end = document.find(" Podestplatte 2");
    std::vector<std::string> rows;
    for (size_t at = document.find(lead); at < end; at = document.find(lead, at + 1))
      rows.push_back(document.substr(at + 1, document.find('\n', at + 1) - at - 1));
    return rows;
  }
  // The row of element k in the part [from, to) of a document, empty where
  // the part has none.
  std::string Row_In(const std::string& document, int k, size_t from, size_t to) {
    const Landing_Element_Result& e = Lower().elements[k];
    char lead[48];
    std::snprintf(lead, sizeof lead, "\n%5d  %.3f  %.3f ", k + 1, 0.01 * e.x, 0.01 * e.y);
    const size_t at = document.find(lead, from);
    if (at >= to) return {};
    return document.substr(at + 1, document.find('\n', at + 1) - at - 1);
  }
  Headless_Host host_;
};


// How many places a failure line of the text names: the one it gives and
// "(und an einer weiteren Stelle)" or "(und an N weiteren Stellen)" beyond
// it; 0 without the line. lead: the line's start up to its place.
int Places_Named(const std::string& text, const std::string& lead) {
  const size_t at = text.find(lead);
  if (at == std::string::npos) return 0;
  const size_t end = text.find(')', text.find("(Element ", at));
  const std::string more = text.substr(end + 1, 40);
  if (more.rfind(" (und an einer weiteren Stelle)", 0) == 0) return 2;
  int further = 0;
  if (std::sscanf(more.c_str(), " (und an %d weiteren Stellen)", &further) == 1) return 1 + further;
  return 1;
}

// The places a failure line names (Places_Named) of the line in [from, to)
// that starts with lead and holds reason; 0 without it.
int Places_Of_Line(const std::string& text, size_t from, size_t to, const std::string& lead,
                   const std::string& reason) {
  for (size_t at = text.find(lead, from); at < to; at = text.find(lead, at + 1)) {
    const std::string line = text.substr(at, text.find('\n', text.find(reason, at)) - at);
    if (line.find(reason) != std::string::npos && line.find("\n ", 1) == std::string::npos)
      return Places_Named(line, lead);
  }
  return 0;
}

bool Bending_Failed(const Landing_Element_Result& e) {
  for (int l = 0; l < 4; ++l)
    if (e.check[kCheckUltimate][Element_Required(l)] < -0.1) return true;
  return false;
}

// Elements whose shear design or whose whole design fails (the landing under
// 35 kN/m², whose bending beyond the limit x/d = 0.35 fails in a minority
// of its elements): every cell that the design could not find reads "Fehler" (no
// -1, no utilisation of 0.000) in the element tables, also the minimal
// ones; the first such element is
// named with its place under the frame of the bending design, in the
// summary and in the error list; an element without areas names the crack
// and stress checks it leaves undone.
TEST_F(ThinLandingTest, ElementsWithoutADesignReadFehlerAndAreNamed) {
  for (Code code : {Code::Din, Code::German_Annex}) {
    SCOPED_TRACE(static_cast<int>(code));
    Calculate(code, 35.0);
    const Landing_Result_Block& b = Lower();
    int shear = -1, bending = -1, failed = 0;
    for (int k = 0; k < b.element_count; ++k) {
      const Landing_Element_Result& e = b.elements[k];
      const bool bent = Bending_Failed(e), sheared = e.shear[kShearRequired] < -0.1;
      if (bent && bending < 0) bending = k;
      if (sheared && !bent && shear < 0) shear = k;
      failed += bent || sheared;
    }
    ASSERT_GE(bending, 0);
    ASSERT_TRUE(b.flags & LANDING_ULS_FAILED);
    const std::string document = Document();
    const std::string text = cp850::ViewerToUtf8(document);
    const std::string errors = cp850::ViewerToUtf8(Errors());

    for (int k = 0; k < b.element_count; ++k) {
      const Landing_Element_Result& e = b.elements[k];
      if (!(Bending_Failed(e) || e.shear[kShearRequired] < -0.1)) continue;
      SCOPED_TRACE(k + 1);
      const std::vector<std::string> rows = Rows_Of(document, k);
      // Bending and shear and the summary; the crack and stress checks
      // where they were not made, or where one gives the summary's area.
      ASSERT_GE(rows.size(), Bending_Failed(e) ? 4u : 2u) << text;
      ASSERT_LE(rows.size(), 4u) << text;
      // The four layers where the bending design failed, asb, V_Rd,max and
      // both utilisations where the shear design did (a layer refused
      // after the loads' design, beyond its strip, keeps the shear design
      // of the loads); V_Ed, the plate's load effect, stands whatever the
      // design found.
      const bool sheared = e.shear[kShearRequired] < -0.1;
      EXPECT_GT(e.shear[kShearVEd], 0.0);
      EXPECT_EQ(Count_Of(rows[0], "Fehler"), (Bending_Failed(e) ? 4u : 0u) + (sheared ? 4u : 0u))
          << rows[0];
      for (const std::string& row : rows) {
        EXPECT_EQ(row.find("-1.0"), std::string::npos) << row;
        EXPECT_EQ(row.find(" 0.000"), std::string::npos) << row;
      }
      if (Bending_Failed(e) && sheared) {
        // No figure but the place in any of its rows, and V_Ed in the
        // design's.
        char v_ed[32];
        std::snprintf(v_ed, sizeof v_ed, "%.2f", e.shear[kShearVEd]);
        std::string design = rows[0];
        design.replace(design.find(v_ed), std::strlen(v_ed), "");
        EXPECT_EQ(design.substr(22).find_first_of("0123456789"), std::string::npos) << rows[0];
        for (std::size_t i = 1; i < rows.size(); ++i)
          EXPECT_EQ(rows[i].substr(22).find_first_of("0123456789"), std::string::npos) << rows[i];
      }
    }

    const size_t frame = text.find(">>>  Fehler bei der Bemessung  <<<");
    const size_t crack = text.find(" Nachweis 2: Rissnachweis");
    const size_t summary = text.find(" Zusammenfassung\n");
    const size_t next = text.find(" Podestplatte 2");
    ASSERT_LT(frame, crack) << text;
    ASSERT_LT(crack, summary);
    // An element whose shear alone failed, where there is one.
    std::vector<std::pair<std::string, int>> names;
    if (shear >= 0) names.push_back({"Querkraftbemessung ", shear});
    if (bending >= 0)
      names.push_back({b.elements[bending].shear[kShearRequired] < -0.1
                           ? "Biege- und Querkraftbemessung "
                           : "Biegebemessung ",
                       bending});
    // The frame counts every element that failed: bending, shear or both.
    const std::string framed = text.substr(frame, crack - frame);
    EXPECT_EQ(Places_Named(framed, " Biegebemessung bei ") +
                  Places_Named(framed, "\n Querkraftbemessung bei ") +
                  Places_Named(framed, " Biege- und Querkraftbemessung bei "),
              failed)
        << framed;
    for (const auto& [what, k] : names) {
      const std::string named = what + Place(k);
      EXPECT_LT(text.find(" " + named, frame), crack) << named << "\n" << text;
      EXPECT_LT(text.find(" Bemessung: " + named, summary), next) << named;
      EXPECT_NE(errors.find(" Fehler: Podestplatte 1: " + named), std::string::npos)
          << named << "\n" << errors;
    }
    if (bending >= 0) {
      for (const char* check : {"Rissnachweis ", "Spannungsnachweis "}) {
        const std::string undone =
            check + Place(bending) + " " ;
        EXPECT_NE(errors.find(" Fehler: Podestplatte 1: " + undone), std::string::npos)
            << undone << "\n" << errors;
        EXPECT_LT(text.find(" " + undone, summary), next) << undone;
      }
      EXPECT_NE(errors.find("nicht geführt: Biegebemessung nicht möglich"), std::string::npos);
    }
  }
}

// A layer that needs no steel can come out of the section design a trace
// below zero (-0.007 cm²/m, within the design's tolerance of 1e-6 m²): the
// load is designed, and its shear with it. The landing 12 cm thick in
// C55/67 under 100 kN/m² (d = 9 cm: the limit depth 0.35 d = 3.15 cm lies
// below the top layer, so that compression steel carries what the limit
// takes from the concrete): every element whose four layers are designed
// has its shear designed too, with V_Rd,c by hand: b d 0.15 / gamma_c k
// (100 rho_l f_ck)^(1/3) (EN 1992-1-1 6.2.2 (1) with the German annex's
// C_Rd,c = 0.15 / gamma_c; DIN 1045-1 10.3.3 (1), eq. 70, alike, its
// gamma_c of 1.5 raised by 1 / (1.1 - f_ck / 500) for C55/67 and above,
// 5.3.3 (9)), k = 1 + sqrt(200 / d) at most 2, d = 90 mm, rho_l at most
// 0.02: where every layer holds at least 0.02 b d = 18 cm²/m, 86.25 kN/m
// (DIN 85.38); elsewhere between that and the least, b d 0.0525 / gamma_c
// k^1.5 f_ck^0.5 = 66.07 kN/m (DIN 65.41).
TEST_F(ThinLandingTest, ElementsWhoseLayersAreDesignedHaveTheirShearDesigned) {
  const double d = 90.0;  // mm
  const double k = std::min(1.0 + std::sqrt(200.0 / d), 2.0);
  for (Code code : {Code::Din, Code::German_Annex}) {
    SCOPED_TRACE(static_cast<int>(code));
    const double gamma_c = code == Code::Din ? 1.5 / (1.1 - 55.0 / 500.0) : 1.5;
    const double capped = 0.15 / gamma_c * k * std::cbrt(100.0 * 0.02 * 55.0) * d;  // kN/m
    const double least = 0.0525 / gamma_c * std::pow(k, 1.5) * std::sqrt(55.0) * d;  // kN/m
    EXPECT_NEAR(capped, code == Code::Din ? 85.38 : 86.25, 0.005);
    EXPECT_NEAR(least, code == Code::Din ? 65.41 : 66.07, 0.005);
    Calculate(code, 100.0, 14, 55.0, 12.0);
    const Landing_Result_Block& b = Lower();
    int designed = 0, at_cap = 0;
    for (int k_e = 0; k_e < b.element_count; ++k_e) {
      const Landing_Element_Result& e = b.elements[k_e];
      if (Bending_Failed(e)) continue;
      SCOPED_TRACE(k_e + 1);
      ++designed;
      EXPECT_GT(e.shear[kShearVRdMax], 0.0);
      EXPECT_GE(e.shear[kShearRequired], 0.0);
      EXPECT_GE(e.shear[kShearRatio], 0.0);
      if (!(e.shear[kShearVEd] > 1.0) || !(e.ved_vrdc_ratio > 0.0)) continue;
      const double v_rd_c = e.shear[kShearVEd] / e.ved_vrdc_ratio;
      bool all_capped = true;
      for (int l = 0; l < 4; ++l)
        all_capped = all_capped && e.check[kCheckUltimate][Element_Required(l)] >= 0.02 * 100.0 * 9.0;
      if (all_capped) {
        ++at_cap;
        EXPECT_NEAR(v_rd_c, capped, 0.01);
      } else {
        EXPECT_LE(v_rd_c, capped + 0.01);
        EXPECT_GE(v_rd_c, least - 0.01);
      }
    }
    EXPECT_GT(designed, b.element_count / 2);
    EXPECT_GT(at_cap, 0);
    // No line says a shear could not be found beside designed areas.
    const std::string text = cp850::ViewerToUtf8(Document());
    EXPECT_EQ(text.find("ohne Ergebnis"), std::string::npos) << text;
  }
}

// The code's limits of the same landing in C50/60 under a heavier load
// (its limit x/d = 0.45 puts the limit depth 3.15 cm below the top layer,
// so that compression steel acts and the layers grow beyond the largest
// ratio), failures in the summary and the error list, each checked by hand. The largest ratio:
// rho = As / (b h) with b = 100 cm, h = 10 cm, As the two layers of one
// direction under DIN 1045-1 (13.1.1: 0.08 Ac), each layer alone under the
// recommended values of EN 1992-1-1 (9.2.1.1 (3): 0.04 Ac). The least depth
// of a slab with shear reinforcement: 16 cm even with bent-up bars under
// DIN 1045-1 (13.3.1), 200 mm under EN 1992-1-1 (9.3.2 (1)), while the
// plate orders shear steel (under the recommended values, whose V_Rd,c
// counts with the steel the bending design places, at 45 kN/m²).
TEST_F(ThinLandingTest, CodeLimitsAreFailures) {
  struct Case {
    Code code;
    double live, limit;
    const char* bound;
    const char* depth;
  };
  const Case cases[] = {
      {Code::Din, 35.0, 8.0, "0.08 Ac, DIN 1045-1, 13.1.1",
       "Plattendicke h = 10.0 cm unter der Mindestdicke von Platten mit Querkraftbewehrung: "
       "16 cm mit aufgebogenen Stäben, 20 cm mit Bügeln (DIN 1045-1, 13.3.1)"},
      {Code::Recommended, 45.0, 4.0, "0.04 Ac je Zug- und Druckbewehrung, EN 1992-1-1, 9.2.1.1 (3)",
       "Plattendicke h = 100 mm unter der Mindestdicke von Platten mit Querkraftbewehrung: "
       "200 mm (EN 1992-1-1, 9.3.2 (1))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    Calculate(c.code, c.live, 13, 50.0);
    const Landing_Result_Block& b = Lower();
    const bool each = c.code == Code::Recommended;
    // The largest ratio by hand and where it is.
    double largest = 0.0, asb = 0.0;
    std::string place;
    for (int k = 0; k < b.element_count; ++k) {
      const double* g = b.elements[k].governing;
      asb = std::fmax(asb, b.elements[k].asb_governing);
      if (g[0] < -0.1 || g[1] < -0.1 || g[2] < -0.1 || g[3] < -0.1) continue;
      double as = 0.0;
      int direction = 1;
      const char* face = "";
      if (each) {
        int l = 0;
        for (int j = 1; j < 4; ++j)
          if (g[j] > g[l]) l = j;
        as = g[l];
        direction = l % 2 + 1;
        face = l < 2 ? " oben" : " unten";
      } else {
        as = std::fmax(g[0] + g[2], g[1] + g[3]);
        direction = g[1] + g[3] > g[0] + g[2] ? 2 : 1;
      }
      const double rho = as / (100.0 * 10.0) * 100.0;
      if (!(rho > largest + 1e-9)) continue;
      largest = rho;
      char at[96];
      std::snprintf(at, sizeof at, " in Richtung %d%s bei x = %.3f m und y = %.3f m", direction,
                    face, 0.01 * b.elements[k].x, 0.01 * b.elements[k].y);
      place = at;
    }
    ASSERT_GT(largest, c.limit);
    ASSERT_GT(asb, 0.001);  // the plate orders shear steel
    char line[300];
    std::snprintf(line, sizeof line,
                  "Bewehrungsgrad ρs = As/(b h) = %.2f %% mit As %s%s überschreitet den "
                  "Höchstwert %.2f %% (As,max = %s)",
                  largest, each ? "einer Lage" : "beider Lagen", place.c_str(), c.limit, c.bound);
    const std::string errors = cp850::ViewerToUtf8(Errors());
    EXPECT_NE(errors.find(std::string(" Fehler: Podestplatte 1: ") + line + "\n"),
              std::string::npos)
        << line << "\n" << errors;
    EXPECT_NE(errors.find(std::string(" Fehler: Podestplatte 1: ") + c.depth + "\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("Warnung: Podestplatte 1: Bewehrungsgrad"), std::string::npos);
    EXPECT_EQ(errors.find("Warnung: Podestplatte 1: Plattendicke"), std::string::npos);

    // In the summary both stand under its frame.
    const std::string text = cp850::ViewerToUtf8(Document());
    const size_t summary = text.find(" Zusammenfassung\n");
    const size_t next = text.find(" Podestplatte 2");
    const size_t frame = text.find(" Fehler            <<<", summary);
    ASSERT_LT(frame, next) << text;
    std::snprintf(line, sizeof line,
                  "Bewehrungsgrad ρ╬\\s╬r = A╬\\s╬r/(b╬/.╬rh) = %.2f %% mit A╬\\s╬r %s%s überschreitet",
                  largest, each ? "einer Lage" : "beider Lagen", place.c_str());
    EXPECT_LT(text.find(line, frame), next) << line << "\n" << text.substr(summary, 4000);
    EXPECT_LT(text.find(c.depth, frame), next);
  }
}

// The landing in C55/67 under 35 kN/m², 10 cm thick (d = 7 cm: the limit
// depth 0.35 d = 2.45 cm lies above the top layer at 3 cm) and 12 cm (3.15
// cm, below it), under DIN 1045-1 and the German annex: every singly
// reinforced pair of an element (one face of a direction without steel)
// balances by hand at x/d within the class's limit 0.35
// (pair_balance_by_hand.hpp); the 10 cm landing, whose moments pass what
// its concrete holds at the limit, names those elements as failures, the
// 12 cm landing carries them with compression steel. (Under the
// recommended values both faces keep the minimum of EN 1992-1-1 9.2.1.1,
// so that no pair is singly reinforced; the section's own tests balance
// their pairs.)
TEST_F(ThinLandingTest, SinglyReinforcedPairsStayWithinTheLimit) {
  using pair_by_hand::Design_Code;
  for (Code code : {Code::Din, Code::German_Annex})
    for (double t : {10.0, 12.0}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(code) << ", " << t << " cm");
      Calculate(code, 35.0, 14, 55.0, t);
      const Rebar_Entry& steel = rec_->materials.rebar[0];
      ASSERT_TRUE(steel.grade_index == 3 || steel.grade_index == 4);
      const pair_by_hand::Class_Values v = pair_by_hand::Values_Of(
          code == Code::Din ? Design_Code::Din : Design_Code::German_Annex, 55.0,
          steel.grade_index == 4 ? 1 : 0);
      ASSERT_NEAR(rec_->materials.concrete[0].fcd, v.fcd, 1e-9);
      ASSERT_NEAR(steel.eps_su, v.eps_end, 1e-9);
      const Landing_Result_Block& b = Lower();
      const double d = 0.01 * (t - 3.0), d1 = 0.03;
      int failed = 0, singly = 0;
      double largest = 0.0;
      for (int k = 0; k < b.element_count; ++k) {
        const Landing_Element_Result& e = b.elements[k];
        if (Bending_Failed(e)) {
          ++failed;
          continue;
        }
        for (int l = 0; l < 2; ++l) {  // direction l: the top layer l, the bottom l + 2
          const double top = e.check[kCheckUltimate][Element_Required(l)];
          const double bottom = e.check[kCheckUltimate][Element_Required(l + 2)];
          if ((top > 0.005) == (bottom > 0.005)) continue;
          const pair_by_hand::Balance p =
              pair_by_hand::Balance_By_Hand(v, d, d1, 0.0, std::max(top, bottom));
          EXPECT_LE(p.x / d, v.limit + 0.002) << "element " << k + 1 << ", " << top << " / " << bottom;
          largest = std::max(largest, p.x / d);
          ++singly;
        }
      }
      EXPECT_GT(singly, 0);
      EXPECT_EQ(failed > 0, t < 11.0);
    }
}

// What a design that failed leaves of the shear values: -1 where nothing
// was found (V_Rd,max, the utilisations, a V_Ed that is no force), the
// values it found as they are; a design that held keeps a V_Ed / V_Rd,c of
// 0 without V_Rd,c.
TEST(PointShearValues, FailedDesignsMarkWhatTheyDidNotFind) {
  struct Case {
    bool failed;
    double ved, vrd_max, ratio, vrd_c;
    Point_Shear_Values expected;
  };
  const Case cases[] = {
      {true, -1.0, -1.0, 0.0, -1.0, {-1.0, -1.0, -1.0, -1.0}},
      {true, 17.5, 0.0, 0.0, 0.0, {17.5, -1.0, -1.0, -1.0}},
      {true, 5000.0, 312.0, -1.0, 65.0, {5000.0, 312.0, -1.0, 5000.0 / 65.0}},
      {false, 17.5, 312.0, 17.5 / 312.0, 0.0, {17.5, 312.0, 17.5 / 312.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ved);
    Design_Point_Result r{};
    Design_Point_Value(&r, kValueVEd) = c.ved;
    Design_Point_Value(&r, kValueVRdMax) = c.vrd_max;
    Design_Point_Value(&r, kValueShearRatio) = c.ratio;
    Design_Point_Value(&r, kValueVRdc) = c.vrd_c;
    const Point_Shear_Values v = Read_Point_Shear(&r, c.failed);
    EXPECT_DOUBLE_EQ(v.ved, c.expected.ved);
    EXPECT_DOUBLE_EQ(v.vrd_max, c.expected.vrd_max);
    EXPECT_DOUBLE_EQ(v.ratio, c.expected.ratio);
    EXPECT_DOUBLE_EQ(v.ratio_c, c.expected.ratio_c);
  }
}

// A landing whose stress check raises the steel names the raise once in the
// stress check's block and once in the summary: per layer the element of the
// largest raise, both areas, and the stress that made it. DIN 1045-1,
// C25/30: under the rare combination the concrete's compression reaches its
// limit 0.60 fck = 15.00 MN/m² (held by hand at the element the note names).
// The same landing in C55/67, whose limit 33 MN/m² the plate stays below,
// prints no such note.
TEST_F(ThinLandingTest, StressCheckThatRaisesTheSteelNamesItsCause) {
  struct Case {
    int concrete;
    double fck;
    bool raised;
  };
  for (const Case& c : {Case{8, 25.0, true}, Case{14, 55.0, false}}) {
    SCOPED_TRACE(c.fck);
    Calculate(Code::Din, 5.0, c.concrete, c.fck);
    const Landing_Result_Block& b = Lower();
    ASSERT_FALSE(b.flags & LANDING_DESIGN_FAILED);
    ASSERT_NEAR(rec_->bar_options->Din_Stress_Limit_Concrete, -0.6 * c.fck, 1e-9);
    const std::string doc = Document();
    const size_t stress = doc.find(" Nachweis 3: Spannungsnachweis");
    const size_t summary = doc.find(" Zusammenfassung\n");
    const size_t next = doc.find(" Podestplatte 2");
    ASSERT_LT(stress, summary);
    ASSERT_LT(summary, next);
    // The element of the largest raise of each layer that the stress
    // check governs.
    static const char* const kFace[4] = {"1, oben", "2, oben", "1, unten", "2, unten"};
    static const char* const kIndex[4] = {"so1", "so2", "su1", "su2"};
    int layers = 0;
    for (int l = 0; l < 4; ++l) {
      int at = -1;
      double raise = 0.005;
      for (int k = 0; k < b.element_count; ++k) {
        const Landing_Element_Result& e = b.elements[k];
        const double d = e.check[kCheckCharacteristic][Element_Required(l)] -
                         e.check[kCheckUltimate][Element_Required(l)];
        if (d > raise && e.check[kCheckCharacteristic][Element_Required(l)] >= e.governing[l] - 0.005)
          raise = d, at = k;
      }
      if (at < 0) continue;
      ++layers;
      const Landing_Element_Result& e = b.elements[at];
      // The raise stopped at the concrete's limit.
      EXPECT_LE(-e.stress[kStressConcrete], 0.6 * c.fck + 1e-6);
      EXPECT_GT(-e.stress[kStressConcrete], 0.95 * 0.6 * c.fck);
      EXPECT_LT(e.stress[l] / 400.0, -e.stress[kStressConcrete] / (0.6 * c.fck));
      char line[400];
      std::snprintf(line, sizeof line,
                    "Spannungsnachweis maßgebend, Bewehrungsrichtung %s: a╬\\%s╬r = %.2f cm²/m "
                    "statt %.2f cm²/m\n  aus der Biegebemessung bei x = %.3f m und y = %.3f m "
                    "(Element %d)\n  wegen der Betondruckspannung ╠╬\\c╬r = %.2f MN/m² (Grenze "
                    "|╠╬\\c╬r| ¾ 0.60╬/.╬rf╬\\ck╬r = %.2f MN/m²)\n"_cp,
                    kFace[l], kIndex[l], e.check[kCheckCharacteristic][Element_Required(l)],
                    e.check[kCheckUltimate][Element_Required(l)], 0.01 * e.x, 0.01 * e.y, at + 1,
                    e.stress[kStressConcrete], 0.6 * c.fck);
      const size_t first = doc.find(line);
      EXPECT_LT(stress, first) << line << "\n" << cp850::ViewerToUtf8(doc.substr(stress, 6000));
      EXPECT_LT(first, summary);
      EXPECT_LT(doc.find(line, summary), next) << line;
    }
    EXPECT_EQ(layers > 0, c.raised);
    const std::string head = "Spannungsnachweis maßgebend"_cp;
    EXPECT_EQ(Count_Of(doc.substr(0, next), head), c.raised ? 2u * layers : 0u);
    // Each layer's lines stand indented as the note's first one.
    EXPECT_EQ(Count_Of(doc.substr(0, next), "\n " + head), Count_Of(doc.substr(0, next), head));
  }
}

// EN 1992-1-1 with the recommended values, the landing in C12/15 (d = 7 cm):
// where V_Ed passes 0.5 bw d nu fcd (6.2.2 (6)), by hand 0.5 x 1.00 m x
// 0.07 m x 0.6 (1 - 12/250) x 12/1.5 MN/m² = 159.94 kN/m, the element says so
// and its column V_Rdmx holds that bound; the note beside the table and the
// failure (frame, summary, error list) name it as the code writes it. Under
// a lighter load no element passes it and nothing names it.
TEST_F(ThinLandingTest, ShearBeyondTheWebBoundNamesTheBound) {
  const double nu = 0.6 * (1.0 - 12.0 / 250.0), bound = 0.5 * 1.0 * 0.07 * nu * 12.0 / 1.5 * 1000.0;
  for (double live : {100.0, 60.0}) {
    SCOPED_TRACE(live);
    Calculate(Code::Recommended, live, 5, 12.0);
    const Landing_Result_Block& b = Lower();
    // The first element that fails in shear alone, else the first that
    // fails in shear and bending: the line that names it says why.
    int first = -1, count = 0, shear = -1, both = -1, any = -1, bent = 0;
    for (int k = 0; k < b.element_count; ++k) {
      const Landing_Element_Result& e = b.elements[k];
      bent += Bending_Failed(e);
      if (e.shear[kShearRequired] < -0.1 && any < 0) any = k;
      if (e.shear[kShearRequired] < -0.1) {
        if (shear < 0 && !Bending_Failed(e)) shear = k;
        if (both < 0 && Bending_Failed(e)) both = k;
      }
      if (!e.vrd_max_bound) {
        EXPECT_LE(std::fabs(e.shear[kShearVEd]), bound * 1.0001) << k + 1;
        continue;
      }
      if (count++ == 0) first = k;
      EXPECT_NEAR(e.shear[kShearVRdMax], bound, 0.005) << k + 1;
      EXPECT_GT(std::fabs(e.shear[kShearVEd]), bound) << k + 1;
      EXPECT_LT(e.shear[kShearRequired], -0.1) << k + 1;
    }
    const std::string doc = Document();
    const std::string errors = Errors();
    if (live < 80.0) {
      EXPECT_EQ(count, 0);
      EXPECT_EQ(doc.find("Grenze der Querkraft"), std::string::npos);
      EXPECT_EQ(doc.find("0.5 bw d"), std::string::npos);
      EXPECT_EQ(errors.find("0.5 bw d"), std::string::npos);
      continue;
    }
    ASSERT_GT(count, 0);
    const Landing_Element_Result& e = b.elements[first];
    char more[64] = "";
    if (count > 1)
      std::snprintf(more, sizeof more,
                    count == 2 ? " (und an einer weiteren Stelle)" : " (und an %d weiteren Stellen)",
                    count - 1);
    char note[400];
    std::snprintf(note, sizeof note,
                  "Grenze der Querkraft %s%s:\n  V╬\\Ed╬r = %.2f kN/m > "
                  "0.5╬/.╬rb╬\\w╬r╬/.╬rd╬/.╬rÃ╬/.╬rf╬\\cd╬r = %.2f kN/m\n  (EN 1992-1-1, 6.2.2 "
                  "(6)): in der Spalte V╬\\Rdmx╬r steht dort diese Grenze, nicht der Widerstand "
                  "der Druckstreben\n"_cp,
                  Place(first).c_str(), more, std::fabs(e.shear[kShearVEd]), bound);
    const size_t at = doc.find(note);
    EXPECT_LT(at, doc.find(" Nachweis 2: Rissnachweis")) << note << "\n" << cp850::ViewerToUtf8(doc);
    // That element is one beyond the bound (here, where the bending of the
    // elements beyond it fails as well, one of both). Where the bending
    // fails in most elements, it is said once and the shear failures in one
    // line beside it, from the first.
    const bool bending_said = 2 * bent > b.element_count;
    if (bending_said) shear = any;
    if (shear < 0) shear = both;
    ASSERT_GE(shear, 0);
    ASSERT_TRUE(b.elements[shear].vrd_max_bound);
    char why[200];
    std::snprintf(why, sizeof why,
                  "%s %s%s nicht möglich: VEd = %.2f kN/m > 0.5 bw d Ã fcd = "
                  "%.2f kN/m, Querschnitt vergrößern"_cp,
                  Bending_Failed(b.elements[shear]) && !bending_said
                      ? "Biege- und Querkraftbemessung"
                      : "Querkraftbemessung",
                  Place(shear).c_str(), "", std::fabs(b.elements[shear].shear[kShearVEd]), bound);
    const std::string named(why);
    const size_t cut = named.find(" nicht möglich"_cp);
    const std::string tail = named.substr(cut);  // after the count of further places
    const std::string lead = named.substr(0, cut);
    const size_t frame = doc.find(lead);
    ASSERT_NE(frame, std::string::npos) << cp850::ViewerToUtf8(doc);
    EXPECT_NE(doc.find(tail, frame), std::string::npos);
    EXPECT_NE(doc.find("Bemessung: " + lead, doc.find(" Zusammenfassung\n")), std::string::npos);
    EXPECT_NE(errors.find(" Fehler: Podestplatte 1: " + lead), std::string::npos) << errors;
    EXPECT_NE(errors.find(tail), std::string::npos) << errors;
    EXPECT_EQ(errors.find("VRd,max"), std::string::npos) << errors;
  }
}

// EN 1992-1-1 with the recommended values, the landing 10 cm thick in
// C12/15 under 60 and 100 kN/m²: more steel than concrete is no design. No
// area printed for any check passes the concrete b h = 100 cm x 10 cm =
// 1000 cm²/m with the other layers of its element; where the bending design
// would need more, the element's cells read "Fehler" and it counts in the
// frame "Biegebemessung nicht möglich". Where the stress check found no
// stresses for that reinforcement, all its cells read "Fehler" (no 0.00)
// and the frame of the stress check counts exactly these elements. rho_s of
// the summary, its largest in the failure and the key all say the same:
// As / (b h) of the strongest layer, by hand. Nor does a layer pass the
// strip its axis distance a gives it, 2 a b = 2 x 3 cm x 100 cm = 600
// cm²/m. A failure in more than half of the elements is said once: its
// rows keep no row of the minimal table but as an extreme of a column of
// figures (x, y, the shear forces: at most two of each).
TEST_F(ThinLandingTest, OverloadedLandingPrintsNoDesignItsSectionCannotHold) {
  const double concrete = 100.0 * 10.0;  // cm²/m
  for (double live : {60.0, 100.0}) {
    SCOPED_TRACE(live);
    Calculate(Code::Recommended, live, 5, 12.0);
    const Landing_Result_Block& b = Lower();
    const double strip[4] = {2.0 * rec_->lower_landing_cover_top * 100.0,
                             2.0 * rec_->lower_landing_cover_top * 100.0,
                             2.0 * rec_->lower_landing_cover_bottom * 100.0,
                             2.0 * rec_->lower_landing_cover_bottom * 100.0};
    ASSERT_EQ(strip[0], 600.0);
    int bent_in_all = 0, unfound_in_all = 0;
    for (int k = 0; k < b.element_count; ++k) {
      if (Bending_Failed(b.elements[k]))
        ++bent_in_all;
      else if (std::fabs(b.elements[k].check[kCheckCharacteristic][Element_Required(0)] -
                         kStressesNotFound) < 0.01)
        ++unfound_in_all;
    }
    const bool bent_said = 2 * bent_in_all > b.element_count;
    const bool unfound_said = 2 * unfound_in_all > b.element_count;
    int bent_rows = 0, unfound_rows = 0;
    const std::string doc = Document();
    const std::string text = cp850::ViewerToUtf8(doc);
    const std::string errors = cp850::ViewerToUtf8(Errors());
    const size_t frame = doc.find(" Fehler bei der Bemessung ");
    const size_t crack = doc.find(" Nachweis 2: Rissnachweis");
    const size_t stress = doc.find(" Nachweis 3: Spannungsnachweis");
    const size_t stress_frame = doc.find(" Fehler beim Spannungsnachweis ");
    const size_t summary = doc.find(" Zusammenfassung\n");
    const size_t next = doc.find(" Podestplatte 2");
    ASSERT_LT(frame, crack);
    ASSERT_LT(stress, stress_frame);
    ASSERT_LT(stress_frame, summary);
    ASSERT_LT(summary, next);

    int bent = 0, unfound = 0, rows = 0;
    double largest = 0.0;
    for (int k = 0; k < b.element_count; ++k) {
      SCOPED_TRACE(k + 1);
      const Landing_Element_Result& e = b.elements[k];
      for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        bool failed = false;
        for (int l = 0; l < 4; ++l) {
          const double a = e.check[c][Element_Required(l)];
          failed = failed || a < -0.1;
          sum += a;
          if (a > -0.1) {
            EXPECT_LE(a, strip[l]) << "check " << c + 1 << " layer " << l;
          }
        }
        if (!failed) {
          EXPECT_LE(sum, concrete) << "check " << c + 1;
        }
      }
      const double* g = e.governing;
      const bool governed = g[0] > -0.1 && g[1] > -0.1 && g[2] > -0.1 && g[3] > -0.1;
      if (governed) {
        EXPECT_LE(g[0] + g[1] + g[2] + g[3], concrete);
      }
      // rho_s = As / (b h) of the strongest layer.
      const double rho =
          std::fmax(std::fmax(g[0], g[1]), std::fmax(g[2], g[3])) / concrete * 100.0;
      if (governed) {
        EXPECT_NEAR(e.rho, rho, 1e-9);
        largest = std::fmax(largest, rho);
      }
      for (int l = 0; l < 4; ++l)
        if (e.governing[l] > -0.1) {
          EXPECT_LE(e.governing[l], strip[l]) << "layer " << l;
        }
      if (Bending_Failed(e)) {
        ++bent;
        const std::string row = Row_In(doc, k, 0, crack);
        ASSERT_TRUE(bent_said || !row.empty());
        if (!row.empty()) ++bent_rows;
        if (!row.empty()) {
          EXPECT_GE(Count_Of(row, "Fehler"), 4u) << row;
        }
      } else if (std::fabs(e.check[kCheckCharacteristic][Element_Required(0)] -
                           kStressesNotFound) < 0.01) {
        ++unfound;
        // Areas and stresses of the check not made: no figure but the place.
        const std::string row = Row_In(doc, k, stress, stress_frame);
        ASSERT_TRUE(unfound_said || !row.empty());
        if (!row.empty()) ++unfound_rows;
        if (!row.empty()) {
          EXPECT_EQ(Count_Of(row, "Fehler"), 9u) << row;
          EXPECT_EQ(row.substr(22).find_first_of("0123456789"), std::string::npos) << row;
        }
      }
      // The summary's row: rho_s by hand where the element has its areas.
      const std::string row = Row_In(doc, k, summary, next);
      if (row.empty()) continue;
      ++rows;
      // The cells without the marks of the column's governing value.
      std::string plain = row;
      for (const char* mark : {"\xCEu", "\xCEr"})
        for (size_t at = plain.find(mark); at != std::string::npos; at = plain.find(mark))
          plain.replace(at, 2, " ");
      std::istringstream in(plain);
      std::vector<std::string> cells;
      for (std::string cell; in >> cell;) cells.push_back(cell);
      ASSERT_EQ(cells.size(), 9u) << row;
      if (governed)
        EXPECT_NEAR(std::stod(cells[7]), rho, 0.005 + 1e-9) << row;
      else
        EXPECT_EQ(cells[7], "Fehler") << row;
    }
    ASSERT_GT(bent, 0);
    ASSERT_GT(unfound, 0);
    // Said once: at most the extremes stand.
    if (bent_said) {
      EXPECT_LE(bent_rows, 16);
    }
    if (unfound_said) {
      EXPECT_LE(unfound_rows, 4);
    }
    EXPECT_TRUE(bent_said || unfound_said);
    ASSERT_GT(rows, 0);
    // The bending frame counts every element without areas.
    const std::string bending = text.substr(0, text.find(" Nachweis 2: Rissnachweis"));
    EXPECT_EQ(Places_Named(bending, " Biegebemessung bei ") +
                  Places_Named(bending, " Biege- und Querkraftbemessung bei "),
              bent);
    // The stress check's frame: the elements left without a check by the
    // bending, and those that found no stresses, each with its reason.
    const size_t t_frame = text.find(" Fehler beim Spannungsnachweis ");
    const size_t t_summary = text.find(" Zusammenfassung\n");
    EXPECT_EQ(Places_Of_Line(text, t_frame, t_summary, " Spannungsnachweis bei ",
                             "nicht geführt: Biegebemessung nicht möglich"),
              bent);
    EXPECT_EQ(Places_Of_Line(text, t_frame, t_summary, " Spannungsnachweis bei ",
                             "nicht geführt: keine Spannungen mit der Bewehrung der "
                             "Biegebemessung ermittelbar"),
              unfound);
    EXPECT_NE(errors.find(" Fehler: Podestplatte 1: Spannungsnachweis bei "), std::string::npos);
    EXPECT_NE(errors.find("keine Spannungen mit der Bewehrung der Biegebemessung ermittelbar"),
              std::string::npos)
        << errors;
    // The largest rho_s in the failure, as the key of the summary's column
    // names it.
    char line[200];
    std::snprintf(line, sizeof line,
                  " Fehler: Podestplatte 1: Bewehrungsgrad ρs = As/(b h) = %.2f %% mit As einer "
                  "Lage in Richtung ",
                  largest);
    EXPECT_NE(errors.find(line), std::string::npos) << line << "\n" << errors;
    EXPECT_LT(text.find(" ρ╬\\s╬r = A╬\\s╬r/(b╬/.╬rh) mit A╬\\s╬r der stärksten Lage\n", t_summary),
              text.find(" Podestplatte 2"));
  }
}

// A 16 cm flight of C12/15 under 150 kN/m² (EC2, recommended values): in
// the middle of its span the stress check finds no stresses with the
// bending design's areas. Those points read "Fehler" in the areas and in
// every stress column of the check's table (no stress of 0.00), and the
// frame names the first of them with the number of the others. Its layers
// lie 5 cm from the faces: no check gives a layer more than the strip of
// 2 a b = 2 x 5 x 100 = 1000 cm²/m (the section's 1600 cm²/m for both
// together); where the stress check would, its point reads "Fehler" and
// the frame names it apart.
TEST_F(ThinLandingTest, FlightStressCheckNotMadeReadsFehlerAndIsNamed) {
  Reset_NA_Module();
  Set_Active_NA_Name("EC-Standardparameter");
  Activate_NA();
  Stairs_Record& r = *rec_;
  r.design_code = 2;
  r.slab_thickness = 16.0;
  r.flight_live_load = 150.0;
  r.print_extent_minimal = 1;
  Bar_Options_Record* o = r.bar_options;
  o->Din_Concrete_Pos = o->Ec2_Concrete_Pos = Concrete_Class_To_List(5, 1, 0);
  std::fclose(errors_);
  errors_ = std::tmpfile();
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors_, 0, kProcess), 0) << Errors();
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    const Flight_Result_Block& b = r.flight_results[type];
    ASSERT_TRUE(b.status & FLIGHT_STRESS_FAILED);
    const std::string doc =
        test_support::Written([&](FILE* d) { Write_Flight_Check_Results(d, &r, type); });
    const size_t table = doc.find(" Bewehrung\n", doc.find(" Nachweis 3: Spannungsnachweis"));
    const size_t frame = doc.find(" Fehler beim Spannungsnachweis ", table);
    const size_t summary = doc.find(" Zusammenfassung\n", frame);
    ASSERT_LT(frame, summary);
    const Bar_Options_Record& o = *r.bar_options;
    ASSERT_EQ(o.Axis_Dist_Top, 5.0);
    ASSERT_EQ(o.Axis_Dist_Bottom, 5.0);
    const double strip = 2.0 * 5.0 * 100.0;
    std::vector<int> unfound, beyond;
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Record& p = b.points[k];
      ASSERT_FALSE(p.as_top < -0.1 || p.as_bottom < -0.1) << k;
      for (const Flight_Point_Check& c : p.checks) {
        EXPECT_LE(c.top, strip) << k;
        EXPECT_LE(c.bottom, strip) << k;
      }
      EXPECT_LE(p.as_top_max, strip) << k;
      EXPECT_LE(p.as_bottom_max, strip) << k;
      const Flight_Point_Check& c = p.checks[kCheckCharacteristic];
      if (std::fabs(c.top - kBeyondLayerStrip) < 0.01) {
        beyond.push_back(k);
        continue;
      }
      if (std::fabs(c.top - kStressesNotFound) > 0.01) {
        EXPECT_FALSE(c.top < -0.1 || c.bottom < -0.1) << k;
        continue;
      }
      unfound.push_back(k);
      char lead[16];
      std::snprintf(lead, sizeof lead, "\n%7.3f ", b.positions[k]);
      const size_t at = doc.find(lead, table);
      ASSERT_LT(at, frame) << lead;
      const std::string row = doc.substr(at + 1, doc.find('\n', at + 1) - at - 1);
      EXPECT_EQ(Count_Of(row, "Fehler"), 5u) << row;
    }
    ASSERT_GT(unfound.size(), 1u);
    // "Spannungsnachweis bei s = 1.029 m (und an 9 weiteren Stellen) nicht
    // geführt: keine Spannungen ..."
    const std::string notes = cp850::ViewerToUtf8(doc.substr(frame, summary - frame));
    char first[64];
    std::snprintf(first, sizeof first, " Spannungsnachweis bei s = %.3f m",
                  b.positions[unfound.front()]);
    const size_t line = notes.find(first);
    ASSERT_NE(line, std::string::npos) << notes;
    double s = 0.0;
    int further = 0;
    ASSERT_EQ(std::sscanf(notes.c_str() + line, " Spannungsnachweis bei s = %lf m (und an %d", &s,
                          &further),
              2)
        << notes.substr(line);
    EXPECT_NEAR(s, b.positions[unfound.front()], 0.0005);
    EXPECT_EQ(further + 1, static_cast<int>(unfound.size()));
    EXPECT_NE(notes.find("weiteren Stellen) nicht geführt: keine Spannungen mit der Bewehrung der "
                         "Biegebemessung ermittelbar", line),
              std::string::npos)
        << notes.substr(line);
    // The points whose stress check needed more than the strip, apart.
    ASSERT_FALSE(beyond.empty());
    char named[96];
    std::snprintf(named, sizeof named, " Spannungsnachweis bei s = %.3f m", b.positions[beyond[0]]);
    const size_t apart = notes.find(named);
    ASSERT_NE(apart, std::string::npos) << notes;
    EXPECT_LT(notes.find("nicht möglich: Bewehrung einer Lage größer als 2 a b bei ihrem "
                         "Achsabstand a", apart),
              notes.find('\n', apart))
        << notes.substr(apart);
  }
}

// A flight and a landing that cannot be designed: the 10 cm landing in
// C12/15 under 1000 kN/m² and the flight under 1500 kN/m². Their bending
// fails at most points of the flight and in most elements of the plate: it
// is said once for each part with its cause and where it holds, and so is
// every check it leaves undone; the tables keep their extremes and the rows
// that fail for a reason of their own (the flight's points whose bending
// held but whose shear failed), not one row per failed point.
TEST_F(ThinLandingTest, BendingFailedAlmostEverywhereIsSaidOnce) {
  rec_->print_graphics_a = 0;
  Calculate(Code::Recommended, 1000.0, 5, 12.0);
  Stairs_Record& r = *rec_;
  r.flight_live_load = 1500.0;
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors_, 0, kProcess), 0) << Errors();
  {
    SCOPED_TRACE("flight");
    const Flight_Result_Block& b = r.flight_results[0];
    std::vector<char> bent(b.point_count, 0);
    int failed = 0;
    for (int k = 0; k < b.point_count; ++k) {
      const Flight_Point_Check& c = b.points[k].checks[kCheckUltimate];
      bent[k] = c.top < -0.1 || c.bottom < -0.1;
      failed += bent[k];
    }
    ASSERT_GT(2 * failed, b.point_count);
    // Where it holds, by its stretches of points.
    std::string place;
    if (failed == b.point_count) {
      place = " an allen Stellen des Laufs";
    } else {
      std::vector<int> points;
      for (int k = 0; k < b.point_count; ++k)
        if (bent[k]) points.push_back(k);
      std::size_t stretches = 0;
      place = Point_Stretches_Text(points, b.positions, &stretches);
      ASSERT_LE(stretches, 3u);
    }
    const std::string doc = cp850::ViewerToUtf8(
        test_support::Written([&](FILE* d) { Write_Flight_Check_Results(d, &r, 0); }));
    // Once under the design's frame and once under the summary's.
    EXPECT_EQ(Count_Of(doc, " Biegebemessung" + place +
                                " nicht möglich, Querschnitt vergrößern"),
              2)
        << doc;
    EXPECT_EQ(Count_Of(doc, " Bemessung: Biegebemessung" + place + " nicht möglich"), 1) << doc;
    for (const char* check : {" Rissnachweis", " Spannungsnachweis"})
      EXPECT_EQ(Count_Of(doc, check + place + " nicht geführt: Biegebemessung nicht möglich"), 2)
          << check;
    EXPECT_EQ(Count_Of(doc, "weiteren Stellen) nicht möglich, Querschnitt"), 0);
    // The rows of the tables: the extremes, the rows of their own reasons.
    int rows = 0, own = 0;
    for (int k = 0; k < b.point_count; ++k) {
      char lead[16];
      std::snprintf(lead, sizeof lead, "\n%7.3f ", b.positions[k]);
      const int shown = Count_Of(doc, lead);
      if (bent[k]) rows += shown;
      const Flight_Point_Record& p = b.points[k];
      if (!bent[k] && (p.asb < -0.1 || p.ved_ratio < -0.1)) {
        ++own;
        EXPECT_GE(shown, 1) << "own reason at s = " << b.positions[k];
      }
    }
    // Of the failed points the four tables keep no more than a few
    // extremes, not each point in each table.
    EXPECT_LT(rows, failed) << own;
  }
  {
    SCOPED_TRACE("landing");
    const Landing_Result_Block& b = Lower();
    int failed = 0;
    for (int k = 0; k < b.element_count; ++k) failed += Bending_Failed(b.elements[k]);
    ASSERT_GT(2 * failed, b.element_count);
    const std::string doc = Document();
    const std::string text = cp850::ViewerToUtf8(doc);
    const size_t end = doc.find(" Podestplatte 2");
    int rows = 0;
    for (int k = 0; k < b.element_count; ++k)
      if (Bending_Failed(b.elements[k]))
        for (size_t from = 0; !Row_In(doc, k, from, end).empty();) {
          ++rows;
          const Landing_Element_Result& e = b.elements[k];
          char lead[48];
          std::snprintf(lead, sizeof lead, "\n%5d  %.3f  %.3f ", k + 1, 0.01 * e.x, 0.01 * e.y);
          from = doc.find(lead, from) + 1;
        }
    // Of the failed elements four tables keep at most their extremes.
    EXPECT_LT(rows, failed / 2) << text.substr(0, text.find(" Podestplatte 2"));
    const std::string part = text.substr(0, text.find(" Podestplatte 2"));
    if (failed == b.element_count) {
      EXPECT_EQ(Count_Of(part, " Biegebemessung in allen Elementen der Platte nicht möglich"), 2)
          << part;
    }
    for (const char* check : {" Rissnachweis ", " Spannungsnachweis "}) {
      const size_t line = part.find(std::string(check) + "bei x");
      const size_t all = part.find(std::string(check) + "in allen Elementen der Platte");
      const size_t at = line < all ? line : all;
      ASSERT_NE(at, std::string::npos) << check;
      EXPECT_LT(part.find("nicht geführt: Biegebemessung nicht möglich", at),
                part.find('\n', at));
    }
  }
}

// A plate whose shear design fails in most elements, in some of them with
// the bending design and in the others alone, neither of the two in most:
// the shear failure is said once, with the number of all its elements,
// its rows leave the minimal tables but for their extremes; the bending
// failures keep their line and their rows.
TEST_F(ThinLandingTest, ShearFailedInMostElementsWithOrWithoutBendingIsSaidOnce) {
  Stairs_Record& r = *rec_;
  Steep_Staircase(&r, 1);
  r.print_graphics_a = 0;
  r.print_contours_b = 0;
  r.print_extent_minimal = 1;
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Run_Stairs_Calculation(&r, errors_, 0, kProcess), 0) << Errors();
  const Landing_Result_Block& b = Lower();
  ASSERT_GT(b.element_count, 0);
  int alone = 0, with_bending = 0, bent = 0, first_shear = -1, first_bent = -1;
  for (int k = 0; k < b.element_count; ++k) {
    const bool shear = b.elements[k].shear[kShearRequired] < -0.1;
    const bool bending = Bending_Failed(b.elements[k]);
    alone += shear && !bending;
    with_bending += shear && bending;
    bent += bending;
    if (shear && first_shear < 0) first_shear = k;
    if (bending && first_bent < 0) first_bent = k;
  }
  ASSERT_GT(alone, 0);
  ASSERT_GT(with_bending, 0);
  ASSERT_LE(2 * alone, b.element_count);
  ASSERT_LE(2 * bent, b.element_count);
  ASSERT_GT(2 * (alone + with_bending), b.element_count);
  const std::string doc = Document();
  const size_t end = doc.find(" Podestplatte 2");
  const std::string part = cp850::ViewerToUtf8(doc.substr(0, end));
  // Under the design's frame and in the summary, with every element whose
  // shear failed; no line for the elements where both failed.
  char shear[160], bending[160];
  std::snprintf(shear, sizeof shear, "Querkraftbemessung %s (und an %d weiteren Stellen) nicht",
                Place(first_shear).c_str(), alone + with_bending - 1);
  std::snprintf(bending, sizeof bending,
                "Biegebemessung %s (und an %d weiteren Stellen) nicht möglich",
                Place(first_bent).c_str(), bent - 1);
  EXPECT_EQ(Count_Of(part, shear), 2) << part;
  EXPECT_EQ(Count_Of(part, bending), 2) << part;
  EXPECT_EQ(Count_Of(part, "Biege- und Querkraftbemessung"), 0);
  // The rows of the design's table and the summary's: each element whose
  // bending failed keeps its own; of those whose shear failed alone the
  // tables keep no more than a few extremes (the crack and stress checks'
  // tables keep those whose checks fail for a reason of their own).
  const size_t design = doc.find("Nachweis 1");
  const size_t crack = doc.find("Nachweis 2", design);
  const size_t summary = doc.find("Zusammenfassung", crack);
  ASSERT_LT(summary, end);
  int rows = 0;
  for (int k = 0; k < b.element_count; ++k) {
    const int shown =
        !Row_In(doc, k, design, crack).empty() + !Row_In(doc, k, summary, end).empty();
    if (Bending_Failed(b.elements[k]))
      EXPECT_EQ(shown, 2) << k;
    else if (b.elements[k].shear[kShearRequired] < -0.1)
      rows += shown;
  }
  EXPECT_LT(rows, alone / 2);
}

// Five such flights: the rendered document of the whole staircase keeps
// within 124 pages (its minimal check tables keep the rows where they give
// a figure of the summary).
TEST_F(ThinLandingTest, FiveFlightsOf999StepsKeepTheDocumentShort) {
  Stairs_Record& r = *rec_;
  Steep_Staircase(&r, 5);
  Invalidate_Stairs_Snapshot();
  const std::string path = folder_ + "/steep.uvd";
  ASSERT_EQ(Design_And_Write_Document_To(&r, 0, kProcess, path.c_str(), nullptr), 0);
  int pages = 0;
  ASSERT_GE(UVD_Render_Document(path.c_str(), (path + ".pdf").c_str(), nullptr, &pages), 0);
  EXPECT_GT(pages, 50);
  EXPECT_LE(pages, 124);
}

}  // namespace
