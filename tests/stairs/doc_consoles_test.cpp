// Result body: the console results at the ends of the flight types.
#include "stairs/document/doc_consoles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/consoles.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Expect_Golden;
using test_support::Golden_Path;
using test_support::Written;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The lines of a document as written before they were wrapped: a line that
// goes on stands at least five blanks deep (the console lines themselves at
// one or three).
std::string Unwrapped(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t own = std::min(line.find_first_not_of(' '), line.size());
    if (own >= 5 && !out.empty() && out.back() == '\n') {
      out.back() = ' ';
      out += line.substr(own);
    } else {
      out += line;
    }
    out += '\n';
  }
  return out;
}

// Key figures of a console document, checked line by line against the
// strut-and-tie model: every tie's area is its force at f_yd = 500 / 1.15
// N/mm² (B500), the vertical tie of a support console carries k C of the
// support force C and the inclined tie (1 - k) C / sin(alpha).  Returns the
// number of ties checked.
int Expect_Console_Figures(const std::string& text) {
  const std::string u = Unwrapped(cp850::ViewerToUtf8(text));
  const double fyd = 500.0 / 1.15 / 10.0;  // kN/cm²
  const double deg = std::acos(-1.0) / 180.0;
  double C = -1.0, k = -1.0;
  int ties = 0;
  std::istringstream in(u);
  for (std::string line; std::getline(in, line);) {
    if (const size_t at = line.find("(Bemessung):  C = "); at != std::string::npos)
      C = std::stod(line.substr(at + 18));
    // A tie and its reinforcement a_s,... (the splitting-tension stirrups
    // a_sbü are no tie's).
    const size_t arrow = line.find("⇒  erf a╬\\s,");
    if (arrow == std::string::npos) continue;
    const size_t eq = line.rfind(" = ", arrow);
    const double z = std::stod(line.substr(eq + 3));
    const double as = std::stod(line.substr(line.find("r = ", arrow) + 4));
    EXPECT_NEAR(as, z / fyd, 0.007) << line;
    ++ties;
    if (line.find("Zugbewehrung vertikal:") != std::string::npos) {
      k = std::stod(line.substr(line.find(" = ") + 3));
      EXPECT_NEAR(z, k * C, 0.05 + 0.05 * k) << line;
    } else if (const size_t a = line.find("unter α = "); a != std::string::npos) {
      const double alpha = std::stod(line.substr(a + std::strlen("unter α = ")));
      EXPECT_NEAR(z, (1.0 - k) * C / std::sin(alpha * deg), 0.006 * C / std::sin(alpha * deg))
          << line;
    }
  }
  return ties;
}

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// Every text block of a console section is set in the body's type: its
// head is that of a plain block, a block title or a heading, and none of
// its lines is wider than the body's line, which would have the viewer set
// the whole block in a smaller type. No wrapped line ends on "=" or starts
// with a figure torn from its name.
void Expect_Body_Lines(const std::string& text, const std::string& what) {
  std::istringstream in(text);
  bool in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "#SHOWTABLE" || line == "#END_OF_TEXT") {
      in_block = line == "#SHOWTABLE";
      continue;
    }
    if (!in_block) continue;
    if (line.empty() || line[0] != ' ') {
      EXPECT_TRUE(line == "0 0 0" || line == "0 1 0" || line == "1 0 0" || line == "0 0 -1 -1")
          << what << ": block head " << line;
      continue;
    }
    const std::string shown = cp850::ViewerToUtf8(line);
    EXPECT_LE(MT_String_Length(line.c_str()), kDocumentLineWidth) << what << ": " << shown;
    EXPECT_FALSE(Has(line, "╬S"_cp)) << what << ": " << shown;
    const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line[first]))) << what << ": " << shown;
    EXPECT_NE(line[last], '=') << what << ": " << shown;
  }
}

class DocConsolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    Invalidate_Stairs_Snapshot();
    Fixture_Staircase(&rec_);
  }

  // The console section of every flight type as the body writes it.
  std::string Consoles(int load_consoles) {
    Result_Body_State state{};
    state.load_consoles_present = load_consoles;
    return Written([&](FILE* f) {
      for (int i = 0; i < rec_.calc_state && i < 3; ++i)
        Write_Flight_Console_Results(f, &rec_, i, &state);
    });
  }

  // One flight on consoles at both ends with a complete set of console
  // values (DIN 1045-1); an inclined tie at the foot only.
  void Fill_Console_Values() {
    rec_.flight_count = 1;
    rec_.foot_connection = 2;
    rec_.head_connection = 2;
    rec_.calc_state = 1;
    Flight_Result_Block& b = rec_.flight_results[0];
    b = Flight_Result_Block{};
    rec_.materials.en1992_1_1 = 0;
    for (int end = 0; end < 2; ++end) {
      Support_Console_Values& s = b.consoles[end].support;
      s.c = 30.0;
      s.z_h = 12.0;
      s.as_h = 0.28;
      s.z_h1 = 11.0;
      s.as_h1 = 0.29;
      s.z_v = 18.0;
      s.as_v = 0.41;
      s.z_v1 = 5.0;
      s.as_v1 = 0.12;
      s.z_3 = 7.5;
      s.z_s = end == 0 ? 13.5 : 0.0;  // inclined tie at the foot only
      s.as_s = 0.31;
      s.v_ed = 30.0;
      s.v_rd_max = 400.0;
      s.theta = 62.4;
      s.kappa = 0.61;
      s.as_b = 0.48;
      s.a_to_h = 0.6;
      s.limit = 25.0;
      Load_Console_Values& l = b.consoles[end].load;
      l.z_h = 20.0;
      l.as_h = 0.46;
      l.as_b = 0.23;
      l.a_to_h = 0.4;
      l.v_ed = 30.0;
      l.limit = 90.0;
      l.v_rd_max = 300.0;
      b.consoles[end].support.text =
          Console_Arrangement_Text(kArrangementVertical);
      b.consoles[end].load.text = Console_Arrangement_Text(kArrangementHorizontal);
    }
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
};

// Two flights on an intermediate console landing, the second with a console
// at its head on the upper landing too: the first flight type has a console
// at its head, the last at both ends. Landings beside the flights: load
// consoles everywhere. The explanation stands once, after the first heading.
TEST_F(DocConsolesTest, ConsolesOfTwoFlightsOnConsoles) {
  rec_.head_connection = 2;
  rec_.console_load_indirect = 1;
  rec_.upper_console_thickness = 12.0;
  rec_.upper_console_bearing_distance = 4.0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  ASSERT_EQ(rec_.calc_state, 2);

  const std::string d = Consoles(1);
  if (const char* keep = std::getenv("DOC_CONSOLES_KEEP"))
    std::ofstream(keep, std::ios::binary) << d;
  // Each heading once in its table and once as the outline's entry.
  EXPECT_EQ(Count(d, "1 0 0\n Bemessung der Konsolen am Fuß des Treppenlaufs\n"_cp), 1u);
  EXPECT_EQ(Count(d, "1 0 0\n Bemessung der Konsolen am Kopf des Treppenlaufs\n"), 2u);
  EXPECT_EQ(Count(d, "#BOOKMARK\n0\n Bemessung der Konsolen am "), 3u);
  EXPECT_EQ(Count(d, " Auflagerkonsole\n"), 3u);
  EXPECT_EQ(Count(d, " Lastkonsole\n"), 3u);
  EXPECT_EQ(Count(d, " Konsolen leiten die Last"), 1u);
  EXPECT_LT(d.find(" Bemessung der Konsolen am Kopf"), d.find(" Konsolen leiten die Last"));
  Expect_Golden(d, Golden_Path("stairs", "doc_consoles_two_flights.uvd"));
  EXPECT_GE(Expect_Console_Figures(d), 10);
}

// Without landings beside the flights there are no load consoles, and the
// explanation says so; without "zusätzliche Informationen" there is none;
// with "Konsolen" off nothing is written.
TEST_F(DocConsolesTest, PrintSwitchesAndLandingLengths) {
  rec_.lower_landing_length = rec_.upper_landing_length = 0.0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  std::string d = Consoles(0);
  EXPECT_EQ(Count(d, " Auflagerkonsole\n"), 2u);
  EXPECT_FALSE(Has(d, " Lastkonsole"));
  EXPECT_FALSE(Has(d, "lkonsole.ocm"));
  EXPECT_TRUE(Has(d, " am Treppenlaufkopf bzw. -fuß angeordnet.\n"_cp));

  rec_.print_additional_info = 0;
  d = Consoles(0);
  EXPECT_EQ(Count(d, " Auflagerkonsole\n"), 2u);
  EXPECT_FALSE(Has(d, " Konsolen leiten"));

  rec_.print_consoles = 0;
  EXPECT_EQ(Consoles(1), "");
}

// A console whose design stopped (the console no deeper than its axis
// distance) prints the note in place of every reinforcement it could not
// determine and the failed strut check; the block still ends properly.
TEST_F(DocConsolesTest, StoppedDesignsPrintTheirNotes) {
  rec_.intermediate_console_axis_distance = 9.0;  // = thickness of both consoles
  rec_.print_additional_info = 0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  const std::string d = Consoles(1);
  if (const char* keep = std::getenv("DOC_CONSOLES_KEEP_STOPPED"))
    std::ofstream(keep, std::ios::binary) << d;
  for (const char* index : {"s,h", "s,v"}) {
    const std::string note = std::string("╬Herf a╬\\"_cp) + index + "╬r╬H nicht ermittelbar!\n"_cp;
    // Support consoles of both flight types; load consoles have no a_s,v.
    EXPECT_EQ(Count(d, note), index[2] == 'h' ? 4u : 2u) << index;
  }
  EXPECT_FALSE(Has(d, "erf a╬\\s,h╬r = "_cp));
  EXPECT_EQ(Count(d, "#SHOWTABLE"), Count(d, "#END_OF_TEXT"));
  // V_Rd,max could not be determined either; no marker stands as a figure.
  EXPECT_EQ(Count(d, " Nachweis der Querkraft:  ╬HV╬\\Rd,max╬r╬H nicht ermittelbar!\n"_cp), 2u);
  EXPECT_FALSE(Has(d, "-1.0"));
  EXPECT_FALSE(Has(d, "= 0.0 kN/m"));
}

// The figure printed after a marker (in code page 850), or NaN.
double Figure_After(const std::string& text, const std::string& marker, size_t from = 0) {
  const size_t at = text.find(marker, from);
  if (at == std::string::npos) return std::nan("");
  return std::atof(text.c_str() + at + marker.size());
}

// The load console at the head of the first flight, on the intermediate
// landing whose bottom cover (2 cm) is not the console's axis distance
// (3 cm): the printed depth, the inputs and the figures of both consoles
// against the strut-and-tie model worked here (DAfStb booklet 525 with the
// design values of DIN 1045-1: fcd = 0.85 fck / 1.5, fyd = 500 / 1.15).
TEST_F(DocConsolesTest, LoadConsoleFiguresAgainstTheStrutAndTieModel) {
  rec_.intermediate_landing_cover_bottom = 2.0;
  rec_.print_additional_info = 0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  const Flight_Result_Block& b = rec_.flight_results[0];
  const double C = b.consoles[kHead].support.c;
  ASSERT_GT(C, 1.0);

  const double fck = rec_.materials.concrete[0].fck;
  const double fcd = 0.85 * fck / 1.5, fyd = 500.0 / 1.15;  // MN/m²
  const double nu = std::max(0.7 - fck / 200.0, 0.5);
  const double H = 0.2 * C;
  const double d1 = 0.03, a = 0.20 - 0.10;  // m: d1k, a' = lk - ak
  const double h_load = 0.09, d = h_load - d1;
  const double v_rd_max = 0.5 * nu * fcd * 1000.0 * 1.0 * 0.9 * d;  // kN/m
  const double z0 = d * (1.0 - 0.4 * C / v_rd_max);
  const double z_h = C * a / z0 + H * (1.0 + d1 / z0);
  const double sigma = H / (h_load * 1.0) * 0.001;

  const std::string doc = Consoles(1);
  const size_t head = doc.find(" Bemessung der Konsolen am Kopf");
  const size_t load = doc.find(" Lastkonsole\n", head);
  ASSERT_NE(load, std::string::npos);
  struct Figure {
    const char* what;
    std::string marker;
    double expected;
  };
  const Figure figures[] = {
      {"d'k", "d'╬\\k╬r = h'╬\\k╬r - d╬\\1k╬r = "_cp, 100.0 * d},
      {"H", "H = 0.2╬/.╬rC = "_cp, H},
      {"z0", "(1 - 0.4╬/.╬rV╬\\Ed╬r / V╬\\Rd,max╬r) = "_cp, 100.0 * z0},
      {"Zh", "(1 + d╬\\1k╬r/z╬\\0╬r) = "_cp, z_h},
      {"as,h", "erf a╬\\s,h╬r = "_cp, 10.0 * z_h / fyd},
      {"sigma", "H / (h'╬\\k╬r╬/.╬rb) = "_cp, sigma},
      {"VRd,max", "V╬\\Rd,max╬r = "_cp, v_rd_max},
  };
  for (const Figure& f : figures) {
    const double printed = Figure_After(doc, f.marker, load);
    // The printed figure within 1 % (and its last printed digit).
    EXPECT_NEAR(printed, f.expected, 0.01 * std::fabs(f.expected) + 0.05) << f.what;
  }
  // The support console of that end: its lever on its own depth hk - d1k.
  const size_t support = doc.find(" Auflagerkonsole\n", head);
  const double d_k = 0.09 - 0.03;
  const double vs = b.consoles[kHead].support.v_rd_max;
  EXPECT_NEAR(vs, 0.5 * nu * fcd * 1000.0 * 0.9 * d_k, 0.01 * vs);
  EXPECT_NEAR(Figure_After(doc, "(1 - 0.4╬/.╬rV╬\\Ed╬r / V╬\\Rd,max╬r) = "_cp, support),
              100.0 * d_k * (1.0 - 0.4 * C / vs), 0.06);
  EXPECT_NEAR(Figure_After(doc, "H = 0.2╬/.╬rC = "_cp, support), H, 0.05);
}

// The support console at the head of the first flight, on the
// intermediate landing (h_k = 9 cm, d1k = 3 cm, a_k = 10 cm): its horizontal
// tie with the formula of its strut-and-tie model, worked here for a direct
// and an indirect load introduction (DIN 1045-1: fcd = 0.85 fck / 1.5).
TEST_F(DocConsolesTest, SupportConsoleHorizontalTieAgainstTheStrutAndTieModel) {
  rec_.print_additional_info = 0;
  const double deg = std::acos(-1.0) / 180.0;
  for (int indirect : {0, 1}) {
    rec_.console_load_indirect = indirect;
    ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
    const double C = rec_.flight_results[0].consoles[kHead].support.c;
    ASSERT_GT(C, 1.0);
    const double fck = rec_.materials.concrete[0].fck;
    const double fcd = 0.85 * fck / 1.5, fyd = 500.0 / 1.15;  // MN/m²
    const double nu = std::max(0.7 - fck / 200.0, 0.5);
    const double d1 = 0.03, d = 0.09 - d1, e = 0.10 + d1, H = 0.2 * C;  // m, kN/m
    const double v_rd_max = 0.5 * nu * fcd * 1000.0 * 0.9 * d;           // kN/m
    const double z0 = d * (1.0 - 0.4 * C / v_rd_max);
    // Indirectly the strut at tan(theta) = 0.9 d / e hangs up the share
    // theta / 45° of C (below 45°) by the vertical tie, directly all of C.
    const double theta = std::atan(0.9 * d / e) / deg;
    const double k = indirect ? (theta < 45.0 ? theta / 45.0 : (90.0 - theta) / 45.0) : 1.0;
    const double z_h = k * C * e / z0 + H * (1.0 + d1 / z0);

    char share[16] = "";
    if (indirect) std::snprintf(share, sizeof share, "%.2f╬/.╬r"_cp, k);
    const std::string line = std::string(" Zugbewehrung horizontal:  Z╬\\h╬r = "_cp) + share +
                             "C╬/.╬re/z╬\\0╬r + H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r) = "_cp;
    const std::string doc = Consoles(1);
    const size_t support = doc.find(" Auflagerkonsole\n", doc.find(" Bemessung der Konsolen am Kopf"));
    const size_t at = doc.find(line, support);
    ASSERT_NE(at, std::string::npos) << indirect << "\n" << cp850::ViewerToUtf8(doc);
    EXPECT_LT(at, doc.find(" Lastkonsole\n", support)) << indirect;
    EXPECT_NEAR(Figure_After(doc, line, support), z_h, 0.005 * z_h + 0.05) << indirect;
    EXPECT_NEAR(Figure_After(doc, "erf a╬\\s,h╬r = "_cp, at), 10.0 * z_h / fyd, 0.006) << indirect;
  }
}

// Laid out on the page, the console blocks with their longest lines (the
// horizontal tie with its formula, a splitting-tension line with the
// minimum value and its stirrups, a failed strut check) keep the body's
// type on every page, across the page breaks: a line wider than the page
// would have the viewer set its whole block in a smaller type.
TEST_F(DocConsolesTest, LongLinesKeepTheBodyTypeOnEveryPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  Fill_Console_Values();
  Flight_Result_Block& b = rec_.flight_results[0];
  b.consoles[kFoot].notes.support_vrdc_minimum = 1;
  b.consoles[kFoot].support.v_rd_max = 29.0;
  rec_.print_additional_info = 1;
  std::string doc;
  for (int i = 0; i < 3; ++i) doc += Consoles(1);
  Expect_Body_Lines(doc, "laid out");
  const std::string pdf = host_.Dir() + "/consoles.pdf";
  int pages = 0;
  ASSERT_GE(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0);
  ASSERT_GE(pages, 2);
  ASSERT_EQ(std::system(("pdftotext -bbox " + pdf + " " + pdf + ".html").c_str()), 0);
  std::ifstream in(pdf + ".html");
  // The advance of a character of the body's table type: 106 over 17 cm.
  const double cell = 17.0 / 106.0 * 72.0 / 2.54;  // pt
  const char* const words[] = {"Zugbewehrung", "Abmessungen:", "Spaltzugbewehrung:", "Hebelarm:",
                               "Nachweis", "Podestplatten"};
  int page = 0, found = 0;
  std::vector<int> pages_with_words;
  for (std::string line; std::getline(in, line);) {
    if (Has(line, "<page ")) ++page;
    for (const char* word : words) {
      if (!Has(line, std::string(">") + word + "</word>")) continue;
      auto at = [&line](const char* key) {
        return std::atof(line.c_str() + line.find(key) + std::strlen(key));
      };
      const double advance = (at("xMax=\"") - at("xMin=\"")) / std::strlen(word);
      EXPECT_NEAR(advance, cell, 0.02 * cell) << word << " on page " << page;
      ++found;
      if (pages_with_words.empty() || pages_with_words.back() != page)
        pages_with_words.push_back(page);
    }
  }
  EXPECT_GE(found, 30);
  EXPECT_EQ(static_cast<int>(pages_with_words.size()), pages);
}

// The lines of one end by the values of the block.
TEST_F(DocConsolesTest, LinesByTheValues) {
  Flight_Result_Block& b = rec_.flight_results[0];

  auto fill = [&]() { Fill_Console_Values(); };
  Support_Console_Values& foot = b.consoles[kFoot].support;

  struct Case {
    const char* name;
    std::function<void()> change;
    std::string present, absent, present2 = {};
  };
  const Case cases[] = {
      {"complete", [] {},
       " Schrägbewehrung unter ║ = 62.40°:  Z╬\\s╬r = 13.5 kN/m  ê  erf a╬\\s,s╬r = 0.31 cm╬/2╬r/m\n"_cp,
       "nicht"},
      {"anchorage line", [] {},
       " Verankerung von A╬\\s,h╬r: Z╬\\v,1╬r = 5.0 kN/m  ê  erf a╬\\s,v1╬r = 0.12 cm╬/2╬r/m (z╬\\3╬r = 7.5 cm)\n"_cp,
       ""},
      {"vertical tie", [] {},
       " Zugbewehrung vertikal:  Z╬\\v╬r = 0.61╬/.╬rC = 18.0 kN/m  ê  erf a╬\\s,v╬r = 0.41 cm╬/2╬r/m\n"_cp,
       ""},
      {"Z_v1 of 0.001 is left out", [&] { foot.z_v1 = 0.001; },
       "", " Verankerung von A╬\\s,h╬r: Z╬\\v,1╬r = 0.0"_cp},
      {"Z_h1 of 0.001 is left out", [&] { foot.z_h1 = 0.001; },
       "", " zusätzliche Verankerung: Z╬\\h,1╬r = 0.0"_cp},
      {"a_s,h of -0.1 printed", [&] { foot.as_h = -0.1; },
       "(1 + d╬\\1k╬r/z╬\\0╬r) = 12.0 kN/m\n     ê  erf a╬\\s,h╬r = -0.10 cm╬/2╬r/m\n"_cp,
       "nicht ermittelbar"},
      {"a_s,h of -0.11 not determined", [&] { foot.as_h = -0.11; },
       "(1 + d╬\\1k╬r/z╬\\0╬r) = 12.0 kN/m\n     ê  ╬Herf a╬\\s,h╬r╬H nicht ermittelbar!\n"_cp,
       "= -0.11"},
      {"a_s,v1 not determined", [&] { foot.as_v1 = -1.0; },
       "Z╬\\v,1╬r = 5.0 kN/m  ê  ╬Herf a╬\\s,v1╬r╬H nicht ermittelbar!\n zus"_cp, ""},
      {"a/h of 0.5 short form", [&] { foot.a_to_h = 0.5; },
       " Spaltzugbewehrung: vertikale Bügelbewehrung (A╬\\sbü,h╬r konstr.)\n"
       "   a╬\\k╬r/h╬\\k╬r ¾ 0.5 und V╬\\Ed╬r = 30.0 kN/m > 0.3╬/.╬rV╬\\Rd,max╬r = 25.0 kN/m  ê  erf a╬\\sbü,v╬r = 0.48 cm²/m\n"_cp,
       ""},
      {"a/h above 0.5 long form", [] {},
       "   a╬\\k╬r/h╬\\k╬r > 0.5 und V╬\\Ed╬r = 30.0 kN/m > V╬\\Rd,ct╬r = 25.0 kN/m (ohne Mindestwert)\n       ê  erf a╬\\sbü,v╬r = 0.48 cm²/m\n"_cp,
       ""},
      {"minimum value decides", [&] { b.consoles[kFoot].notes.support_vrdc_minimum = 1; },
       "V╬\\Rd,ct╬r = 25.0 kN/m (Mindestwert V╬\\Rd,ct,min╬r)\n       ê  erf a╬\\sbü,v╬r = 0.48 "_cp, ""},
      {"Eurocode term", [&] { rec_.materials.en1992_1_1 = 1; },
       "   a╬\\k╬r/h╬\\k╬r > 0.5 und V╬\\Ed╬r = 30.0 kN/m > V╬\\Rd,c╬r = 25.0 kN/m (ohne Mindestwert)"_cp,
       "Rd,ct"},
      // No tie of a stopped design is printed as a figure.
      {"stopped design", [&] { b.consoles[kFoot].notes.support_failed = b.consoles[kHead].notes.support_failed = 1; },
       " ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"
       " Zugbewehrung horizontal:  ╬Herf a╬\\s,h╬r╬H nicht ermittelbar!\n"
       " Zugbewehrung vertikal:  ╬Herf a╬\\s,v╬r╬H nicht ermittelbar!\n"_cp,
       "= 12.0 kN/m", " Nachweis der Querkraft:  V╬\\Ed╬r = 30.0 kN/m"_cp},
      {"load console stopped", [&] { b.consoles[kFoot].notes.load_failed = b.consoles[kHead].notes.load_failed = 1; },
       " ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"
       " Zugbewehrung horizontal:  ╬Herf a╬\\s,h╬r╬H nicht ermittelbar!\n"
       " Nachweis der Querkraft: V╬\\Ed╬r = 30.0 kN/m < V╬\\Rd,max╬r = 300.0 kN/m\n"_cp,
       "Z╬\\h╬r = C╬/.╬ra'/z╬\\0╬r + H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r) = 20.0"_cp},
      {"no V_Rd,max", [&] { foot.v_rd_max = -1.0; },
       " Nachweis der Querkraft:  ╬HV╬\\Rd,max╬r╬H nicht ermittelbar!\n"_cp, "-1.0"},
      {"outside the corbel range", [&] {
         foot.a_to_h = 1.2;
         b.consoles[kFoot].notes.support_cantilever_tie = 13.0;
       },
       "erf a╬\\s,h╬r = 0.28 cm╬/2╬r/m\n Modellgrenze:  a╬\\k╬r/h╬\\k╬r = 1.20 > 1.0, außerhalb des "
       "Konsolmodells (a╬\\k╬r ¾ h╬\\k╬r)\n   Bemessung als Kragarm:  Z╬\\h╬r = 13.0 kN/m > 12.0 kN/m, "
       "Kragarm maßgebend"_cp,
       ""},
      {"corbel model governs", [&] {
         foot.a_to_h = 1.2;
         b.consoles[kFoot].notes.support_cantilever_tie = 11.0;
       },
       "Z╬\\h╬r = 11.0 kN/m < 12.0 kN/m, Kragarm nicht maßgebend\n"_cp,
       "Konsolmodell maßgebend"_cp},
      {"hanger of the load console", [&] { b.consoles[kHead].notes.load_hanger_as = 0.69; },
       " Aufhängebewehrung:  Z╬\\v╬r = C = 30.0 kN/m  ê  erf a╬\\s,v╬r = 0.69 cm╬/2╬r/m\n"
       " Spaltzugbewehrung: horizontale"_cp,
       ""},
      {"no stirrups", [&] { foot.as_b = 0.0; },
       "V╬\\Rd,ct╬r = 25.0 kN/m (ohne Mindestwert)\n   mit ╠╬\\cd╬r = H / (h╬/.╬rb) = 0.000 MN/m²\n"
       " Nachweis der Querkraft:"_cp, ""},
      {"V_Ed equal to V_Rd,max", [&] {
         foot.v_rd_max = 30.0;
         b.consoles[kFoot].load.v_rd_max = 30.0;
       },
       " Nachweis der Querkraft:  V╬\\Ed╬r = 30.0 kN/m ¾ V╬\\Rd,max╬r = 30.0 kN/m\n#END_OF_TEXT\n"_cp,
       "nicht erfüllt"_cp,
       " Nachweis der Querkraft: V╬\\Ed╬r = 30.0 kN/m ¾ V╬\\Rd,max╬r = 30.0 kN/m\n#END_OF_TEXT\n"_cp},
      {"V_Ed above V_Rd,max", [&] {
         foot.v_rd_max = 29.0;
         b.consoles[kFoot].load.v_rd_max = 29.0;
       },
       " Nachweis der Querkraft:  V╬\\Ed╬r = 30.0 kN/m > V╬\\Rd,max╬r = 29.0 kN/m  ê  ╬Hnicht erfüllt!\n#END_OF_TEXT\n"_cp,
       "",
       " Nachweis der Querkraft: V╬\\Ed╬r = 30.0 kN/m > V╬\\Rd,max╬r = 29.0 kN/m  ê  ╬Hnicht erfüllt!\n#END_OF_TEXT\n"_cp},
      {"no text", [&] { b.consoles[kFoot].support.text = nullptr; },
       " Spaltzugbewehrung: \n   a╬\\k╬r/h╬\\k╬r > 0.5 und V╬\\Ed╬r = 30.0 kN/m > V╬\\Rd,ct╬r = 25.0 kN/m (ohne Mindestwert)\n       ê  erf a╬\\sbü,╬r = 0.48"_cp,
       std::string(1, '\0')},
      // The load console's splitting-tension stirrups are named as their
      // arrangement text names them, at either end.
      {"load console", [] {},
       "   a'/h'╬\\k╬r ¾ 0.5 und V╬\\Ed╬r = 30.0 kN/m < 0.3╬/.╬rV╬\\Rd,max╬r = 90.0 kN/m  ê  erf a╬\\sbü,h╬r = 0.23 cm²/m\n"_cp,
       ""},
  };
  rec_.print_additional_info = 0;
  for (const Case& c : cases) {
    fill();
    c.change();
    const std::string d = Consoles(1);
    Expect_Body_Lines(d, c.name);
    for (const std::string* p : {&c.present, &c.present2}) {
      if (!p->empty()) {
        EXPECT_TRUE(Has(d, *p)) << c.name;
      }
    }
    if (!c.absent.empty()) {
      EXPECT_FALSE(Has(d, c.absent)) << c.name;
    }
  }
  // The inclined tie at the foot only: one "Schrägbewehrung" line. The head
  // keeps its horizontal reinforcement at its own places.
  fill();
  const std::string d = Consoles(1);
  EXPECT_EQ(Count(d, " Zugbewehrung horizontal:  Z╬\\h╬r = 0.61╬/.╬rC╬/.╬re/z╬\\0╬r + "
                     "H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r) = 12.0 kN/m\n     ê  erf a╬\\s,h╬r = 0.28 "_cp),
            2u);
  // The splitting-tension stirrups have one name, a_sbü, in the
  // arrangement text and in the required reinforcement of both consoles at
  // both ends.
  EXPECT_EQ(Count(d, "erf a╬\\sbü,"_cp), 4u);
  EXPECT_EQ(Count(d, "╬\\sb"_cp), Count(d, "╬\\sbü"_cp));
  EXPECT_EQ(Count(d, " zusätzliche Verankerung: Z╬\\h,1╬r = 11.0 kN/m  ê  erf a╬\\s,h1╬r = 0.29 "_cp), 2u);
  EXPECT_EQ(Count(d, " Schrägbewehrung"_cp), 1u);
  EXPECT_LT(d.find(" Schrägbewehrung"_cp), d.find(" am Kopf "));
  // An end without support force has no console.
  b.consoles[kFoot].support.c = 0.001;
  EXPECT_FALSE(Has(Consoles(1), " am Fuß "_cp));
  b = Flight_Result_Block{};
}

// The landing at each end and the depth of the flight end there.
TEST_F(DocConsolesTest, DimensionsOfTheEnds) {
  rec_.slab_thickness = 16.0;
  rec_.lower_landing_thickness = 18.0;
  rec_.upper_landing_thickness = 20.0;
  rec_.intermediate_landing_thickness = 22.0;
  rec_.upper_console_thickness = 12.0;
  rec_.upper_load_console_thickness = 10.0;
  rec_.upper_console_length = 20.0;
  rec_.upper_console_bearing_distance = 8.0;
  rec_.upper_console_axis_distance = 3.0;
  rec_.upper_landing_cover_bottom = 2.5;
  struct Case {
    int flights, type, end, landing;
  };
  const Case cases[] = {{1, 0, 0, 0}, {1, 0, 1, 1}, {3, 0, 0, 0}, {3, 0, 1, 2},
                        {3, 1, 0, 2}, {3, 1, 1, 1}, {3, 2, 0, 2}, {3, 2, 1, 2}};
  const double cos_slope = std::cos(std::atan(rec_.riser / rec_.tread));
  for (const Case& c : cases) {
    rec_.flight_count = c.flights;
    Console_End_Dimensions dim;
    ASSERT_EQ(Console_End_Dimensions_Of(&rec_, c.type, c.end, &dim), 0);
    EXPECT_EQ(dim.landing_type, c.landing) << c.flights << " " << c.type << " " << c.end;
    EXPECT_NEAR(dim.h, rec_.slab_thickness / cos_slope + dim.x, 1e-9);
  }
  rec_.flight_count = 1;
  Console_End_Dimensions dim;
  Console_End_Dimensions_Of(&rec_, 0, 0, &dim);
  EXPECT_NEAR(dim.x, rec_.riser * rec_.foot_step_offset / rec_.tread, 1e-9);
  Console_End_Dimensions_Of(&rec_, 0, 1, &dim);
  EXPECT_DOUBLE_EQ(dim.d, dim.h - 2.5);
  EXPECT_DOUBLE_EQ(dim.d_k, 9.0);
  EXPECT_DOUBLE_EQ(dim.e, 11.0);
  EXPECT_DOUBLE_EQ(dim.d_k_load, 7.0);  // h'k - d1k, as the load console is designed
  EXPECT_DOUBLE_EQ(dim.a_load, 12.0);
  EXPECT_DOUBLE_EQ(dim.landing_thickness, 20.0);
  // A flight without tread: the end is as deep as its landing.
  rec_.tread = 0.0;
  Console_End_Dimensions_Of(&rec_, 0, 1, &dim);
  EXPECT_DOUBLE_EQ(dim.h, 20.0);
  EXPECT_EQ(Console_End_Dimensions_Of(&rec_, kFlightTypesMax, 0, &dim), 1);
  EXPECT_EQ(Console_End_Dimensions_Of(nullptr, 0, 0, &dim), 1);
}

// Four flights on consoles at their intermediate landings (rigid at the
// foot, hinged at the head): the flight types of both middle directions
// among them. Every console end of every flight type is designed with its
// block's own support force and printed in its block: the flights resting
// on two hinges carry (1.35 g + 1.5 p) L / 2 at each end, L their span in
// plan, and the consoles' figures follow the strut-and-tie model.
TEST_F(DocConsolesTest, ConsolesOfEveryFlightTypeOfFourFlights) {
  rec_.flight_count = 4;
  rec_.total_rise *= 2.0;  // storeys as high as the two flights'
  rec_.foot_connection = 1;
  rec_.head_connection = 0;
  rec_.intermediate_connection = 2;
  rec_.print_additional_info = 0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  ASSERT_EQ(rec_.calc_state, 4);

  const double span = 0.01 * (rec_.foot_step_on_length + rec_.flight_length +
                              rec_.head_step_on_length);
  struct End {
    int type, end;
    bool simple;  // the flight rests on two hinges
  };
  const End ends[] = {{0, kHead, false}, {1, kFoot, true}, {2, kFoot, true},
                      {2, kHead, true},  {3, kFoot, true}, {3, kHead, true}};
  for (const End& e : ends) {
    const Flight_Result_Block& b = rec_.flight_results[e.type];
    const Console_End_Results& c = b.consoles[e.end];
    const double own = b.check_results[kCheckUltimate][Flight_Check_Support(kMaximum, e.end)];
    EXPECT_GT(own, 1.0) << e.type << " " << e.end;
    EXPECT_DOUBLE_EQ(c.support.c, own) << e.type << " " << e.end;
    EXPECT_DOUBLE_EQ(c.support.v_ed, own) << e.type << " " << e.end;
    EXPECT_DOUBLE_EQ(c.load.v_ed, own) << e.type << " " << e.end;
    EXPECT_GT(c.support.as_h, 0.0) << e.type << " " << e.end;
    EXPECT_GT(c.load.as_h, 0.0) << e.type << " " << e.end;
    if (e.simple) {
      const double q = 1.35 * (b.flight_self_weight + rec_.flight_extra_dead_load) +
                       1.5 * rec_.flight_live_load;
      EXPECT_NEAR(c.support.c, q * span / 2.0, 1e-9) << e.type << " " << e.end;
    }
  }
  // No console where the flight is rigid or hinged.
  EXPECT_DOUBLE_EQ(rec_.flight_results[0].consoles[kFoot].support.c, 0.0);
  EXPECT_DOUBLE_EQ(rec_.flight_results[1].consoles[kHead].support.c, 0.0);

  // Each block prints its own consoles after its own title.
  const std::string d = Written([&](FILE* f) { Write_Results(f, &rec_); });
  std::vector<size_t> at;
  for (int t = 0; t < 4; ++t) {
    at.push_back(d.find(" " + Flight_Type_Title(t, 4) + "\n", t == 0 ? d.find("Stahlbetonbemessung") : at.back()));
    ASSERT_NE(at.back(), std::string::npos) << Flight_Type_Title(t, 4);
  }
  at.push_back(d.size());
  EXPECT_EQ(Flight_Type_Title(3, 4), "Treppenlauf 4 (zwischen) = Lauf 3");
  for (int t = 0; t < 4; ++t) {
    const std::string block = d.substr(at[t], at[t + 1] - at[t]);
    const Flight_Result_Block& b = rec_.flight_results[t];
    int printed = 0;
    for (int end : {kFoot, kHead}) {
      const size_t head = block.find(end == kFoot ? " Bemessung der Konsolen am Fuß des Treppenlaufs\n"_cp
                                                  : " Bemessung der Konsolen am Kopf des Treppenlaufs\n");
      const double c = b.consoles[end].support.c;
      if (!(c > 0.001)) {
        EXPECT_EQ(head, std::string::npos) << t << " " << end;
        continue;
      }
      ASSERT_NE(head, std::string::npos) << t << " " << end;
      ++printed;
      // The support console, then the load console, each with C.
      const double support = Figure_After(block, "(Bemessung):  C = ", head);
      const double load =
          Figure_After(block, "(Bemessung):  C = ", block.find(" Lastkonsole\n", head));
      EXPECT_NEAR(support, c, 0.05) << t << " " << end;
      EXPECT_NEAR(load, c, 0.05) << t << " " << end;
    }
    EXPECT_EQ(printed, t == 0 || t == 1 ? 1 : 2) << t;
    EXPECT_GE(Expect_Console_Figures(block.substr(block.find(" Bemessung der Konsolen am "))),
              printed * 3)
        << t;
  }
}

}  // namespace

namespace {

// Four flights with consoles at every joint, each landing with its own
// thickness, cover and consoles; the foot step offset makes a flight's foot
// deeper than its head. Every console end is designed at the depth of its
// own joint, d_L / cos(alpha) plus the rise at that end (over the foot step
// offset at a foot, what the full steps leave at a head), whichever landing
// it rests on: worked here from the input with the support force of a flight
// on two hinges, the support console's ties by the strut-and-tie model of
// DAfStb booklet 525 (direct load introduction, DIN 1045-1: fcd = 0.85 fck /
// 1.5, fyd = 500 / 1.15). The anchorage of A_s,h takes (1 - h_k / h) of Z_h.
TEST_F(DocConsolesTest, EveryConsoleEndAtTheDepthOfItsOwnJoint) {
  Stairs_Record& r = rec_;
  r.flight_count = 4;
  // Storeys of 134.5 cm: the last step 3 cm lower than the slope gives.
  r.total_rise = 4 * 134.5;
  r.foot_connection = r.head_connection = r.intermediate_connection = 2;
  r.console_load_indirect = 0;
  r.print_additional_info = 0;
  r.lower_landing_thickness = 18.0, r.upper_landing_thickness = 20.0;
  r.intermediate_landing_thickness = 16.0;
  r.lower_landing_cover_bottom = 3.0, r.upper_landing_cover_bottom = 2.5;
  r.intermediate_landing_cover_bottom = 3.5;
  struct Joint {
    double thickness, c, h_k, a_k, d1_k;  // cm
  };
  // 0 lower, 1 upper, 2 intermediate landing.
  const Joint joints[3] = {{18.0, 3.0, 9.0, 10.0, 3.0},
                           {20.0, 2.5, 10.0, 8.0, 3.5},
                           {16.0, 3.5, 8.0, 6.0, 2.5}};
  r.lower_console_thickness = 9.0, r.lower_console_bearing_distance = 10.0;
  r.lower_console_axis_distance = 3.0;
  r.upper_console_thickness = 10.0, r.upper_console_bearing_distance = 8.0;
  r.upper_console_axis_distance = 3.5, r.upper_console_length = 25.0;
  r.intermediate_console_thickness = 8.0, r.intermediate_console_bearing_distance = 6.0;
  r.intermediate_console_axis_distance = 2.5;
  ASSERT_EQ(Run_Stairs_Calculation(&r, nullptr, 0, 1), 0);
  ASSERT_EQ(r.calc_state, 4);
  ASSERT_EQ(r.materials.en1992_1_1, 0);

  // The geometry of every flight (cm).
  const double s = r.riser, a = r.tread, a1 = r.foot_step_offset, l_L = r.flight_length;
  const int k = r.steps_per_flight, n = r.flight_count;
  const double t_v = r.slab_thickness * std::hypot(s, a) / a;
  const double x_u = s * a1 / a;                         // rise over the offset
  const double w_c = l_L - a1 - (k - 1) * a;             // compensating step
  const double r_c = s * w_c / a;
  const double R = r.total_rise / n - (k - 1) * s - r_c;  // what the steps leave
  ASSERT_GT(x_u - R, 2.0);
  const double depth[2] = {t_v + x_u, t_v + R};           // foot, head

  // Support force of a flight on two hinges, q (l_l + l_L + l_r) / 2: the
  // slab, the steps above its slope line (k - 1 triangles, the offset's
  // wedge and the compensating step) and the finishes, 1.35 g + 1.5 p.
  const double steps = ((k - 1) * s * a / 2.0 + a1 * x_u / 2.0 + (R + r_c / 2.0) * w_c) / l_L;
  const double g = r.unit_weight_slab * t_v / 100.0 + r.unit_weight_steps * steps / 100.0 +
                   r.flight_extra_dead_load;
  const double q = 1.35 * g + 1.5 * r.flight_live_load;
  const double span = (r.foot_step_on_length + l_L + r.head_step_on_length) / 100.0;
  const double C = q * span / 2.0;

  const double fck = 25.0, fcd = 0.85 * fck / 1.5, fyd = 500.0 / 1.15;  // MN/m²
  ASSERT_DOUBLE_EQ(r.materials.concrete[0].fck, fck);
  const double nu = std::max(0.7 - fck / 200.0, 0.5);

  const std::string doc = Written([&](FILE* f) { Write_Results(f, &r); });
  struct End {
    int type, end, joint;
  };
  const End ends[] = {{0, kFoot, 0}, {0, kHead, 2}, {1, kFoot, 2}, {1, kHead, 1},
                      {2, kFoot, 2}, {2, kHead, 2}, {3, kFoot, 2}, {3, kHead, 2}};
  std::vector<size_t> titles;
  for (int t = 0; t < 4; ++t) {
    titles.push_back(doc.find(" " + Flight_Type_Title(t, 4) + "\n",
                              t == 0 ? doc.find("Stahlbetonbemessung") : titles.back()));
    ASSERT_NE(titles.back(), std::string::npos) << t;
  }
  titles.push_back(doc.size());
  for (const End& e : ends) {
    SCOPED_TRACE(testing::Message() << "type " << e.type << (e.end == kFoot ? " foot" : " head"));
    const Joint& j = joints[e.joint];
    const double h = depth[e.end];
    const double d1 = j.d1_k / 100.0, d = (j.h_k - j.d1_k) / 100.0, ecc = (j.a_k + j.d1_k) / 100.0;
    const double v_rd_max = 0.5 * nu * fcd * 1000.0 * 0.9 * d;  // kN/m
    const double z0 = d * (1.0 - 0.4 * C / v_rd_max);
    const double z_h = C * ecc / z0 + 0.2 * C * (1.0 + d1 / z0);
    const double z_v1 = (1.0 - j.h_k / h) * z_h;

    const Console_End_Results& kept = r.flight_results[e.type].consoles[e.end];
    EXPECT_NEAR(kept.support.c, C, 1e-6 * C);
    EXPECT_NEAR(kept.support.z_h, z_h, 1e-6 * z_h);
    EXPECT_NEAR(kept.support.z_v1, z_v1, 1e-6 * z_v1);
    EXPECT_NEAR(kept.support.as_v1, 10.0 * z_v1 / fyd, 1e-6);
    Console_End_Dimensions dim;
    ASSERT_EQ(Console_End_Dimensions_Of(&r, e.type, e.end, &dim), 0);
    EXPECT_NEAR(dim.h, h, 1e-9);
    EXPECT_NEAR(dim.h - dim.landing_thickness, h - j.thickness, 1e-9);  // the joint's layer

    // As printed in the block of the flight type.
    const std::string block = doc.substr(titles[e.type], titles[e.type + 1] - titles[e.type]);
    const size_t head = block.find(e.end == kFoot
                                       ? " Bemessung der Konsolen am Fuß des Treppenlaufs\n"_cp
                                       : " Bemessung der Konsolen am Kopf des Treppenlaufs\n");
    ASSERT_NE(head, std::string::npos);
    const size_t support = block.find(" Auflagerkonsole\n", head);
    ASSERT_NE(support, std::string::npos);
    EXPECT_NEAR(Figure_After(block, "Abmessungen:  h = ", support), h, 0.051);
    EXPECT_NEAR(Figure_After(block, " cm,  d = ", support), h - j.c, 0.051);
    EXPECT_NEAR(Figure_After(block, "Z╬\\v,1╬r = "_cp, support), z_v1, 0.051);
    EXPECT_NEAR(Figure_After(block, "erf a╬\\s,v1╬r = "_cp, support), 10.0 * z_v1 / fyd, 0.0051);
  }
}

}  // namespace
