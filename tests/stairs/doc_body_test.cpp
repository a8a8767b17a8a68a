// The result body: its frame, the load summary and the load-combination
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/doc_loads.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Expect_Golden;
using test_support::Golden_Path;
using test_support::Written;

TEST(LoadCategories, EightCategoriesAndTheFallback) {
  struct Case {
    int category;
    double psi0, psi2;
  };
  const Case cases[] = {{0, 0.7, 0.3}, {1, 0.7, 0.6}, {2, 1.0, 0.8}, {3, 0.7, 0.6},
                        {4, 0.7, 0.3}, {5, 0.0, 0.0}, {6, 0.5, 0.0}, {7, 0.6, 0.0},
                        // Outside the table: category 0.
                        {8, 0.7, 0.3}, {-1, 0.7, 0.3}, {1 << 30, 0.7, 0.3}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Load_Category_Psi0(c.category), c.psi0) << c.category;
    EXPECT_DOUBLE_EQ(Load_Category_Psi2(c.category), c.psi2) << c.category;
    EXPECT_EQ(Load_Category_Valid(c.category), c.category >= 0 && c.category <= 7);
  }
}

TEST(LoadCombinationTable, FactorsOfTheVariableLoad) {
  struct Case {
    int limit_state, category;
    const char* row;
  };
  const Case cases[] = {
      {1, 2, "   2    0.80  0.80  1.00  0.00\n"},
      {0, 0, "   2    1.00  0.70  1.50  0.00\n"},
      {2, 6, "   2    1.00  0.50  1.00  0.00\n"},
      // Characteristic for any other limit state.
      {3, 2, "   2    1.00  1.00  1.00  0.00\n"},
      {-1, 2, "   2    1.00  1.00  1.00  0.00\n"},
      // An index outside the table takes category 0.
      {1, 9, "   2    0.30  0.30  1.00  0.00\n"},
  };
  for (const Case& c : cases) {
    const std::string d =
        Written([&](FILE* f) { Write_Load_Combination_Table(f, c.limit_state, c.category); });
    EXPECT_NE(d.find(c.row), std::string::npos) << c.limit_state << "/" << c.category << "\n" << d;
  }
  const std::string uls = Written([](FILE* f) { Write_Load_Combination_Table(f, 0, 1); });
  EXPECT_NE(uls.find(" Extremierungsvorschrift (GZT)\n"), std::string::npos);
  EXPECT_NE(uls.find("   1    1.00  1.00  1.35  1.00\n"), std::string::npos);
  EXPECT_NE(uls.find(" Einw.  ©╬\\dom╬r  ©╬\\sub╬r  └╬\\sup╬r  └╬\\inf╬r\n"_cp),
            std::string::npos);
  const std::string qp = Written([](FILE* f) { Write_Load_Combination_Table(f, 1, 1); });
  EXPECT_NE(qp.find(" Extremierungsvorschrift (GZG, quasiständige EWK)\n"_cp),
            std::string::npos);
}

TEST(ConsolesExplanation, KindsOfConsoleAndLoadIntroduction) {
  const std::string indirect = Written([](FILE* f) { Write_Consoles_Explanation(f, 1, 1); });
  EXPECT_NE(indirect.find(" -fuß angeordnet, während Lastkonsolen den Übergang zur\n Podestplatte bilden.\n"_cp),
            std::string::npos);
  // The paragraph in lines of the body: a wider line would have the viewer
  // set the whole block in a smaller type.
  std::istringstream lines(indirect);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(MT_String_Length(line.c_str()), kDocumentLineWidth) << line;
  EXPECT_NE(indirect.find("27 0 3.0 %FONT%\\akonsole.ocm\n"), std::string::npos);
  EXPECT_NE(indirect.find("27 0 3.0 %FONT%\\lkonsole.ocm\n"), std::string::npos);
  EXPECT_NE(indirect.find(" in eine schräge Zugstrebe Zs umgelenkt.\n"_cp), std::string::npos);

  const std::string direct = Written([](FILE* f) { Write_Consoles_Explanation(f, 0, 0); });
  EXPECT_NE(direct.find(" -fuß angeordnet.\n"_cp), std::string::npos);
  EXPECT_NE(direct.find("27 0 3.0 %FONT%\\akonsole0.ocm\n"), std::string::npos);
  EXPECT_EQ(direct.find("lkonsole"), std::string::npos);
  EXPECT_EQ(direct.find("Lastkonsole"), std::string::npos);
  EXPECT_NE(direct.find(" in eine horizontale Zh und vertikale Zugstreben Zv, Zv1 umgelenkt.\n"),
            std::string::npos);

}

// What the document cites and how it names the combinations, per code:
// the console rules applied under both codes are those of the booklet, and
// EN 1990 calls the rare combination of DIN 1055-100 the characteristic one.
TEST(DocumentTerms, SourcesAndCombinationNamesPerCode) {
  struct Case {
    const char* what;
    std::function<void(FILE*)> write;
    std::string present, absent;
  };
  const Case cases[] = {
      {"DIN consoles", [](FILE* f) { Write_Consoles_Explanation(f, 0, 0, 0); },
       " Die Bemessung von Konsolen erfolgt nach DAfStb Heft 525.\n", "N. N."},
      {"EC2 consoles", [](FILE* f) { Write_Consoles_Explanation(f, 1, 1, 1); },
       " Die Bemessung von Konsolen erfolgt mit Stabwerkmodellen nach DAfStb Heft 525\n"
       " (z╬\\0╬r = d (1 - 0.4 V╬\\Ed╬r / V╬\\Rd,max╬r), a ¾ h╬\\k╬r).\n"_cp,
       "Anhang J"},
      {"DIN rare combination", [](FILE* f) { Write_Load_Combination_Table(f, 2, 1, 0); },
       " Extremierungsvorschrift (GZG, seltene EWK)\n", "charakteristisch"},
      {"EC2 characteristic combination", [](FILE* f) { Write_Load_Combination_Table(f, 2, 1, 1); },
       " Extremierungsvorschrift (GZG, charakteristische Kombination)\n", "selten"},
      {"EC2 quasi-permanent", [](FILE* f) { Write_Load_Combination_Table(f, 1, 1, 1); },
       " Extremierungsvorschrift (GZG, quasiständige EWK)\n"_cp, "selten"},
  };
  for (const Case& c : cases) {
    const std::string d = Written(c.write);
    EXPECT_NE(d.find(c.present), std::string::npos) << c.what << "\n" << d;
    EXPECT_EQ(d.find(c.absent), std::string::npos) << c.what;
  }
}

TEST(DocumentLines, CutAtBlanksByTheirVisibleCharacters) {
  struct Case {
    const char* what;
    std::string line;
    int width, indent;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"short line stays", " Hinweis: kurz", 20, 3, {" Hinweis: kurz"}},
      {"cut at the last blank that fits", " aaa bbb ccc ddd", 9, 2, {" aaa bbb", "  ccc ddd"}},
      {"exactly the width", " aaa bbb", 8, 2, {" aaa bbb"}},
      // Style codes take no place: "d╬\\s╬r" shows two characters.
      {"style codes", " d╬\\s╬r = 12 mm"_cp, 12, 1, {" d╬\\s╬r = 12 mm"_cp}},
      {"long word stays whole", " abcdefghij kl", 5, 1, {" abcdefghij", " kl"}},
      {"inner double blank kept", " a  b", 10, 0, {" a  b"}},
      // A value keeps its unit: the line breaks before the value instead.
      {"value with its unit", " VEd = 47.4 kN/m > VRd", 15, 2, {" VEd =", "  47.4 kN/m >", "  VRd"}},
      {"unit with markup and comma", " a╬\\s╬r = 0.45 cm╬/2╬r/m, b"_cp, 12, 1,
       {" a╬\\s╬r ="_cp, " 0.45 cm╬/2╬r/m,"_cp, " b"}},
      {"a word after a number is no unit", " Lauf 3 und mehr", 7, 1, {" Lauf 3", " und", " mehr"}},
      // The blanks at a break end no line.
      {"blanks at the break", " aaa  bbb", 5, 1, {" aaa", " bbb"}},
      // An emphasis goes on into the next line, up to its reset.
      {"emphasis goes on", " ╬Hnicht erfüllt!"_cp, 8, 2, {" ╬Hnicht"_cp, "  ╬Herfüllt!"_cp}},
      {"emphasis reset", " ╬Ha╬\\s╬r bbb"_cp, 3, 1, {" ╬Ha╬\\s╬r"_cp, " bbb"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrap_Document_Line(c.line, c.width, c.indent), c.lines) << c.what;
}

// The sections by type, the landings by place: both names where the
// numbers differ.
TEST(FlightNames, TypeTitlesAndPlaces) {
  struct Case {
    int flights, type;
    const char* title;
  };
  const Case titles[] = {
      {1, 0, "Treppenlauf"},
      {2, 0, "Treppenlauf 1 (unten)"},         {2, 1, "Treppenlauf 2 (oben)"},
      {3, 1, "Treppenlauf 2 (oben) = Lauf 3"}, {3, 2, "Treppenlauf 3 (zwischen) = Lauf 2"},
      {3, 3, "Treppenlauf"},  // no type of three flights
      // From four flights on the middle flights by their direction: as the
      // second, and the other way round as the third.
      {4, 2, "Treppenlauf 3 (zwischen) = Lauf 2"},
      {4, 3, "Treppenlauf 4 (zwischen) = Lauf 3"},
      {5, 2, "Treppenlauf 3 (zwischen) = Lauf 2 und 4"},
      {5, 3, "Treppenlauf 4 (zwischen) = Lauf 3"},
      {6, 2, "Treppenlauf 3 (zwischen) = Lauf 2 und 4"},
      {6, 3, "Treppenlauf 4 (zwischen) = Lauf 3 und 5"},
      {6, 1, "Treppenlauf 2 (oben) = Lauf 6"},
      {8, 2, "Treppenlauf 3 (zwischen) = Lauf 2, 4 und 6"},
  };
  for (const Case& c : titles)
    EXPECT_EQ(Flight_Type_Title(c.type, c.flights), c.title) << c.flights << "/" << c.type;
  struct Place {
    int flight, flights;
    const char* name;
  };
  const Place places[] = {
      {1, 1, "Lauf 1"},  {1, 3, "Lauf 1"}, {2, 2, "Lauf 2"},
      {2, 3, "Lauf 2 = Treppenlauf 3 (zwischen)"}, {3, 3, "Lauf 3 = Treppenlauf 2 (oben)"},
      {2, 4, "Lauf 2 = Treppenlauf 3 (zwischen)"}, {3, 4, "Lauf 3 = Treppenlauf 4 (zwischen)"},
      {4, 4, "Lauf 4 = Treppenlauf 2 (oben)"}, {4, 6, "Lauf 4 = Treppenlauf 3 (zwischen)"},
      {5, 6, "Lauf 5 = Treppenlauf 4 (zwischen)"},
      {5, 4, "Lauf 5"},  // not a flight of the staircase: its place only
  };
  for (const Place& p : places)
    EXPECT_EQ(Flight_Place_Name(p.flight, Flight_Type_Of(p.flight, p.flights)), p.name)
        << p.flight << " of " << p.flights;
}

// The list's one write fails (a full disk, an I/O error): the notes read
// none, and the list keeps its failure, which its commit names with the
// cause, instead of a document that says the calculation left no notes.
int Every_Write_Fails(const char* step, const char*) {
  return std::string(step) == "write" ? EIO : 0;
}
TEST(CalculationNotes, AListThatCouldNotBeWrittenKeepsItsFailure) {
  char folder[] = "/tmp/notesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/TRP1_01.ERR";
  Replacing_File list;
  ASSERT_TRUE(Replacing_File_Open(&list, path.c_str()));
  std::fputs(" Warnung: Teilsicherheitsbeiwerte der Position nicht lesbar\n", list.stream);
  const File_Fault_Hook before = Set_File_Fault_Hook(Every_Write_Fails);
  EXPECT_TRUE(Read_Calculation_Notes(list.stream).empty());
  Set_File_Fault_Hook(before);
  EXPECT_TRUE(std::ferror(list.stream));
  EXPECT_FALSE(Replacing_File_Finish(&list));
  EXPECT_EQ(list.error, EIO);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::remove_all(folder);
}

// The notes are the lines of the error list as any writer left them, the
// list's table head left out; the stream ends at its end again.
TEST(CalculationNotes, EveryLineOfTheErrorListAndTheSection) {
  FILE* errors = std::tmpfile();
  ASSERT_NE(errors, nullptr);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", errors);
  std::fputs(" Warnung: Treppenlauf 1: Betondeckung kleiner als cnom\n", errors);
  std::fputs(" Podestplatte 2 nicht bemessen\n\n", errors);
  const std::vector<std::string> notes = Read_Calculation_Notes(errors);
  EXPECT_EQ(notes, (std::vector<std::string>{"Warnung: Treppenlauf 1: Betondeckung kleiner als cnom",
                                             "Podestplatte 2 nicht bemessen"}));
  std::fputs(" Fehler: danach\n", errors);
  EXPECT_EQ(Read_Calculation_Notes(errors).back(), "Fehler: danach");
  std::fclose(errors);
  EXPECT_TRUE(Read_Calculation_Notes(nullptr).empty());

  const std::string none = Written([](FILE* f) { Write_Calculation_Notes(f, {}); });
  EXPECT_NE(none.find(" Die Berechnung hat keine Hinweise oder Warnungen ergeben.\n"),
            std::string::npos);
  // A note longer than a line goes on in the next, indented.
  const std::string long_note(60, 'x');
  const std::string some = Written([&](FILE* f) {
    Write_Calculation_Notes(f, {"Warnung: " + long_note + " " + long_note});
  });
  EXPECT_NE(some.find(" Warnung: " + long_note + "\n   " + long_note + "\n"), std::string::npos)
      << some;
  EXPECT_EQ(some.find("keine"), std::string::npos);
  EXPECT_NE(some.find("#BOOKMARK"), std::string::npos);
}

class ResultBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    Invalidate_Stairs_Snapshot();
    Fixture_Staircase(&rec_);
    rec_.print_flight_lower = rec_.print_flight_upper = rec_.print_flight_intermediate = 1;
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
};

// A single flight hinged at both ends: the load summary is the whole body
// when the check results are switched off. The golden document leaves out
// the graphics (their drawing records belong to the diagram writer); the
// graphics are checked by their blocks.
TEST_F(ResultBodyTest, LoadSummaryOfASingleHingedFlight) {
  rec_.flight_count = 1;
  rec_.foot_connection = 0;
  rec_.head_connection = 0;
  rec_.print_consoles = 0;
  rec_.print_landings = 0;
  ASSERT_EQ(Run_Stairs_Calculation(&rec_, nullptr, 0, 1), 0);
  ASSERT_EQ(rec_.calc_state, 1);
  ASSERT_GT(rec_.flight_results[0].point_count, 1);
  rec_.print_check_results = 0;

  const std::string full = Written([&](FILE* f) { Write_Results(f, &rec_); });
  if (const char* keep = std::getenv("DOC_BODY_KEEP")) std::ofstream(keep, std::ios::binary) << full;
  // Permanent load and live load on the flight; no landing graphic at a
  // hinged end.
  int graphics = 0;
  for (size_t at = full.find("#SHOWGRAFIC"); at != std::string::npos;
       at = full.find("#SHOWGRAFIC", at + 1))
    ++graphics;
  EXPECT_EQ(graphics, 2);
  const size_t permanent = full.find(" aus ständiger Einwirkung (Volllast)\n"_cp);
  const size_t flight = full.find(" aus veränderlicher Einwirkung auf dem Treppenlauf\n"_cp);
  EXPECT_NE(permanent, std::string::npos);
  EXPECT_NE(flight, std::string::npos);
  EXPECT_LT(permanent, flight);
  EXPECT_EQ(full.find("Podest\n"), std::string::npos);

  rec_.print_load_summary_graphic = 0;
  const std::string d = Written([&](FILE* f) { Write_Results(f, &rec_); });
  Expect_Golden(d, Golden_Path("stairs", "doc_body_single_hinged_flight.uvd"));

  // Key figures of the document against a simply supported span under a
  // uniform load w per metre of plan, for the permanent load (self weight and
  // extra dead load) and the live load of the flight: each support carries
  // w l / 2, and the largest moment is A² / (2 w) of the support force A.
  const Flight_Result_Block& b = rec_.flight_results[0];
  const int m = b.point_count;
  constexpr int kPermanent = 0, kLive = 3;  // load groups of the block
  auto max_moment = [&](int group) {
    double top = 0.0;
    for (int k = 0; k < m; ++k) top = std::max(top, b.group_arrays[group][2][k]);
    return top;
  };
  const double q = rec_.flight_live_load;
  const double g = b.flight_self_weight + rec_.flight_extra_dead_load;
  const double a_q = b.group_arrays[kLive][1][0], a_g = b.group_arrays[kPermanent][1][0];
  // the span in plan: the flight and its step-on lengths at foot and head
  const double l = (rec_.flight_length + rec_.foot_step_on_length + rec_.head_step_on_length) / 100.0;
  EXPECT_NEAR(-b.group_arrays[kLive][1][m - 1], a_q, 1e-9);
  EXPECT_NEAR(a_q, q * l / 2.0, 1e-6);
  EXPECT_NEAR(a_g, g * l / 2.0, 1e-6);
  EXPECT_NEAR(max_moment(kLive), a_q * a_q / (2.0 * q), 0.01);
  EXPECT_NEAR(max_moment(kPermanent), a_g * a_g / (2.0 * g), 0.03);

  // The span line names both lengths: the beam's span on plan and the
  // inclined flight, l_L / cos alpha with cos alpha = a / sqrt(a² + s²).
  const double cos_a = rec_.tread / std::hypot(rec_.tread, rec_.riser);
  char span[160];
  std::snprintf(span, sizeof span,
                " Spannweite des Treppenlaufs (Grundriss): l = %.1f cm,  geneigt l╬\\L╬r/cos ║ = "
                "%.1f cm\n"_cp,
                100.0 * l, rec_.flight_length / cos_a);
  EXPECT_NE(d.find(span), std::string::npos) << span;
  // The connection forces say which signs they carry.
  EXPECT_NE(d.find(" unten (Lager A) und oben (Lager B), Schnittgrößen des Treppenlaufs: M < 0 bei "
                   "Zug oben, V╬\\B╬r < 0 bei Auflagerdruck\n"_cp),
            std::string::npos);
}

// Which sections the frame writes by the print control. The sections this
// build cannot write yet stand as one line each.
TEST_F(ResultBodyTest, SectionsOfTheFrame) {
  rec_.flight_count = 1;
  rec_.foot_connection = 2;  // a console at the foot
  rec_.head_connection = 0;
  rec_.calc_state = 1;
  rec_.landing_result_count = 2;
  struct Case {
    int flight, load_summary, consoles, landings, check_results;
    bool summary, consoles_line, landings_line;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 1, false, false, false},  // no load summary without "Treppenlauf"
      {1, 1, 0, 0, 0, true, false, false},
      {0, 0, 0, 1, 1, false, false, false},  // landings: none analysed here
      {1, 1, 1, 1, 0, true, false, false},   // check results off: load summary only
      {0, 0, 1, 0, 1, false, false, false},  // consoles: no end carries a force here
  };
  const std::string summary = " Lastzusammenstellung\n";
  const std::string consoles = " Bemessung der Konsolen: in diesem Ausbaustand nicht verfügbar\n"_cp;
  const std::string landings =
      " Ergebnisse der Podestplatten: in diesem Ausbaustand nicht verfügbar\n"_cp;
  for (const Case& c : cases) {
    rec_.print_flight = c.flight;
    rec_.print_load_summary = c.load_summary;
    rec_.print_consoles = c.consoles;
    rec_.print_landings = c.landings;
    rec_.print_check_results = c.check_results;
    const std::string d = Written([&](FILE* f) { Write_Results(f, &rec_); });
    const int line = static_cast<int>(&c - cases);
    EXPECT_EQ(d.find(summary) != std::string::npos, c.summary) << line;
    EXPECT_EQ(d.find(consoles) != std::string::npos, c.consoles_line) << line;
    EXPECT_EQ(d.find(landings) != std::string::npos, c.landings_line) << line;
  }
}

TEST_F(ResultBodyTest, NullDocumentWritesNothing) {
  Write_Results(nullptr, &rec_);
  Write_Load_Summary(nullptr, &rec_, 1.0);
  EXPECT_EQ(Written([&](FILE* f) { Write_Results(f, nullptr); }), "");
}

// A flight block without analysis points (or without its arrays) gets no
// graphic and no point table, each with a line that says so; the one-row
// tables still stand.
TEST_F(ResultBodyTest, FlightWithoutAnalysisPoints) {
  rec_.flight_count = 1;
  rec_.foot_connection = 0;
  rec_.head_connection = 0;
  rec_.calc_state = 1;
  rec_.print_extent_minimal = 0;
  const int counts[] = {0, 3};  // 3 points but no arrays
  for (int n : counts) {
    rec_.flight_results[0] = Flight_Result_Block{};
    rec_.flight_results[0].point_count = n;
    const std::string d = Written([&](FILE* f) { Write_Load_Summary(f, &rec_, 1.0); });
    EXPECT_NE(d.find(" Grafik entfällt: keine Ergebnispunkte des Treppenlaufs\n"_cp),
              std::string::npos)
        << n;
    EXPECT_NE(d.find(" Tabelle entfällt: keine Ergebnispunkte des Treppenlaufs\n"_cp),
              std::string::npos)
        << n;
    EXPECT_NE(d.find(" Extremale Auflagerkräfte (charakteristisch)\n"_cp), std::string::npos);
    EXPECT_EQ(d.find("#SHOWGRAFIC"), std::string::npos);
  }
  rec_.flight_results[0] = Flight_Result_Block{};
}

}  // namespace
