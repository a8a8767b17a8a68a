// EC2 parameter tables of the result document: the active set's concrete
// block, limited to the rules the running program shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "annex/ec2_rule_switches.hpp"
#include "annex/na_ec2_block.hpp"
#include "annex/na_ec2_tables.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "na_fixture.hpp"
#include "stream_helpers.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

using na_fixture::Env_Var;

namespace {

// Captures what the EC2 table printers write for a chosen program and annex set and compares the
// text with expected rows. SetUp builds a scratch tree holding set files and rule words, points
// DATA, DRAM and EXEC at it, and resets the annex module. Use_Program then picks whose rule word
// applies, Activate loads a set, and Print collects the output through a temporary file. Several
// tests change the active block in place between activation and printing, so that one row form or
// one factor pair can be told from another. The program number lives in g_app, which the module
// reads through the callback Fake_App.
int g_app = 0;
// SetUp registers this as the module's source for the program number. It reads g_app at the time
// of the call, so a later change of the number needs no new registration.
int Fake_App() { return g_app; }

// Application numbers of the test programs; any other number has no entry
// and so shows every rule.
constexpr int kApp_All_Rules = 999;
// The trailing rule lists have to agree with the programs table in SetUp, because the rule words
// on disk are built from that table and not from these constants.
constexpr int kApp_Factors_Only = 601;  // rules 0 and 30
constexpr int kApp_Bridges = 602;       // rules 0, 2, 3, 10, 17, 25, 31
constexpr int kApp_Torsion = 603;       // rules 11, 12 and 30

// Character k of the word stands for rule k: {0, 30} gives '1' at positions 0 and 30 and '0'
// elsewhere. The numbers must lie in 0 to kEC2_Rule_Count - 1, since w[k] does no range check.
std::string Word(std::set<int> shown) {
  std::string w(kEC2_Rule_Count, '0');
  for (int k : shown) w[k] = '1';
  return w;
}

// DATA with the shipped built-in sets, an empty user folder, and the rule words
// of the test programs under EXEC.
class EC2_Tables : public test_support::ModuleStateTest<test_support::NA_Module,
                                                        test_support::NA_Masks> {
 protected:
  // Files and environment variables have to be in place before Reset_NA_Module, so that whatever
  // the module loads afterwards comes from the scratch tree and not from the settings of the
  // machine running the test.
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("ec2tables");
    // The sets are copied out of the source tree, so MissingSetFileAndNullStream can delete its
    // NAD folder without touching the shipped files.
    const std::filesystem::path shipped = std::filesystem::path(STAIRS_SOURCE_DIR) / "data" /
                                          "install" / "NAD";
    std::filesystem::create_directories(dir_ / "data" / "NAD");
    for (const char* name : {"Standard.NAD", "Deutschland.NAD"})
      std::filesystem::copy_file(shipped / name, dir_ / "data" / "NAD" / name);
    // kApp_All_Rules is deliberately not in this table: having no rule file is what makes that
    // program show every rule.
    const struct {
      int app;
      std::set<int> rules;
    } programs[] = {{kApp_Factors_Only, {0, 30}},
                    {kApp_Bridges, {0, 2, 3, 10, 17, 25, 31}},
                    {kApp_Torsion, {11, 12, 30}}};
    for (const auto& p : programs) {
      // Folder and file name carry the number with a leading zero: 601 becomes
      // exec/0601/APP0601.DEF.
      const std::string app = "0" + std::to_string(p.app);
      na_fixture::Write_File(dir_ / "exec" / app / ("APP" + app + ".DEF"),
                             "#NADS -1\n0 0 " + Word(p.rules) + "\n");
    }
    // The variable names the folder above NAD, not NAD itself. setenv copies its value, so the
    // temporary path may end with the statement.
    env_data_ = std::make_unique<Env_Var>("DATA", (dir_ / "data").c_str());
    std::filesystem::create_directories(dir_ / "user");
    env_dram_ = std::make_unique<Env_Var>("DRAM", (dir_ / "user").c_str());
    env_exec_ = std::make_unique<Env_Var>("EXEC", (dir_ / "exec").c_str());
    // The callback is registered before Use_Program resets the masks, so the next lookup of a mask
    // already asks Fake_App.
    Set_App_Number_Query(Fake_App);
    Use_Program(kApp_All_Rules);
    Reset_NA_Module();
  }
  // The order matters: module state is put back while the variables still point into the scratch
  // tree, then the variables get their former values, and the folder goes last so that no variable
  // is left naming a deleted path.
  void TearDown() override {
    With_Module_State::TearDown();
    env_data_.reset();
    env_dram_.reset();
    env_exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The number and the masks are changed together. That lets a test switch programs halfway, as
  // ScopeOfTheProgramSelectsRowsAndTables does, and print by the new program's rule word.
  void Use_Program(int app) {
    g_app = app;
    Reset_App_NA_Masks();
  }
  // The name has to be set first, because Activate_NA takes no argument and works on the active
  // name. A failed ASSERT leaves just this helper; the calling test records the failure and runs
  // on.
  void Activate(const char* name) {
    Set_Active_NA_Name(name);
    ASSERT_EQ(Activate_NA(), 1) << name;
  }
  // Takes any callable that accepts a FILE*, so one helper serves the whole printout as well as a
  // single code's table. The text is read back before fclose, since closing a tmpfile deletes it.
  template <typename Fn>
  std::string Print(Fn fn) {
    std::FILE* f = std::tmpfile();
    fn(f);
    std::string text = test_streams::All_Text(f);
    std::fclose(f);
    return text;
  }
  // The complete printout: title, then the tables of the codes for which the current program has
  // rules.
  std::string Tables() { return Print(Print_EC2_NA_Tables); }

  // Root of the scratch tree; data, user and exec lie directly below it.
  std::filesystem::path dir_;
  // Held by pointer because the variables can be set only once dir_ is known, and because TearDown
  // must restore them before it removes the folder.
  std::unique_ptr<Env_Var> env_data_, env_dram_, env_exec_;
};

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  // Splits at '\n' and keeps empty lines: "a\n\nb\n" gives "a", "" and "b". A final newline adds
  // no empty entry, and an empty text gives an empty list.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline ends at the end of the text; at then becomes size + 1 and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The whole line must be equal, so column positions and trailing blanks count too. A plain find on
// the text would also accept a row with something added.
bool Has_Line(const std::string& text, const std::string& line) {
  for (const auto& l : Lines(text))
    if (l == line) return true;
  return false;
}

// Each piece is found in the text after the one before it.
void Expect_In_Order(const std::string& text, const std::vector<std::string>& pieces) {
  // The search position moves behind each match, so pieces cannot overlap and a piece listed twice
  // must occur twice. The 9.5.2(2) row relies on this: it is listed once for the building table
  // and again for the bridge table.
  std::size_t at = 0;
  for (const auto& p : pieces) {
    std::size_t found = text.find(p, at);
    // The ASSERT ends the search at the first missing piece, because without a match there is no
    // position from which to look for the next one.
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << cp850::ToUtf8(p)
                                        << "\nin\n" << cp850::ToUtf8(text);
    at = found + p.size();
  }
}

// The search resumes one character after the start of a match, so overlapping matches are counted:
// "aa" occurs twice in "aaa". The table keywords counted below cannot overlap themselves.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

}  // namespace

// With rules 0 and 30 the printout is short enough to compare in full, which fixes the control
// lines, blanks and line ends that the other tests sample in pieces. The fire and bridge tables
// must be absent, headings included.
TEST_F(EC2_Tables, FactorsOnlyProgramWritesTheWholePrintout) {
  Use_Program(kApp_Factors_Only);
  Activate("EC-Standardparameter");
  // The adjacent literals are joined before the _cp suffix applies, so the single suffix at the
  // end covers the whole expected text.
  EXPECT_EQ(Tables(),
            "#SETFLAGS\n0x380\n#RESERVESPACE\n6\n"
            "#SHOWTABLE\n1 1 0\n"
            " Ausgewählte Bemessungsparameter des nationalen Anhangs\n"
            " EC-Standardparameter\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"
            "#SETYPOS\n1 -0.5\n"
            "#SHOWTABLE\n0 0 1\n"
            " EN 1992-1-1 (EC 2, Hochbau), NA EC-Standardparameter\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"
            "#SETYPOS\n1 -0.5\n"
            "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n"
            " Kapitel      Wert                          Bedeutung\n"
            " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und "
            "Betonstahl\n"
            "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15         ständige und vorübergehende "
            "Bemessungssituation\n"
            " 2.4.2.4(2)   └╬\\c╬r = 1.00   └╬\\s╬r = 1.00         Grenzzustand der "
            "Gebrauchstauglichkeit\n"
            "#END_OF_TEXT\n"_cp);
}

// Runs with kApp_All_Rules, which SetUp left in force, so no row is held back by a rule word and
// the order of the full printout can be checked.
TEST_F(EC2_Tables, EveryRuleWithTheRecommendedValues) {
  Activate("EC-Standardparameter");
  const std::string text = Tables();
  // Head, then the three codes, each title kept with its table.
  Expect_In_Order(text, {"#SETFLAGS\n0x380\n#RESERVESPACE\n6\n#SHOWTABLE\n1 1 0\n",
                         " EN 1992-1-1 (EC 2, Hochbau), NA EC-Standardparameter\n",
                         "#RESERVESPACE\n4\n#SHOWTABLE\n0 0 1\n EN 1992-1-2 (EC 2, Brandfall)\n"
                         "0 0 -1 -1\n#END_OF_TEXT\n#SETYPOS\n1 -0.5\n#SETMARGINS\n",
                         "#RESERVESPACE\n4\n#SHOWTABLE\n0 0 1\n EN 1992-2 (EC 2, Betonbrücken)\n"_cp});
  // One block for the title plus a heading and a parameter table for each of three codes gives 1 +
  // 3 * 2 = 7. Equal counts of the opening and closing keywords show that no block is left open.
  EXPECT_EQ(Count(text, "#SHOWTABLE\n"), 7);
  EXPECT_EQ(Count(text, "#END_OF_TEXT\n"), 7);
  // The column heading belongs to the parameter table alone, hence one per code and not one per
  // block.
  EXPECT_EQ(Count(text, " Kapitel      Wert                          Bedeutung\n"), 3);
  // Rows of each table in their order, with the EC standard values.
  Expect_In_Order(
      text,
      {"              └╬\\c╬r = 1.20   └╬\\s╬r = 1.00         außergewöhnliche "
       "Bemessungssituation\n"_cp,
       "              P╬\\sup╬r = 1.10   P╬\\inf╬r = 0.90     Nachträglicher Verbund\n"_cp,
       "                XC1      1.50      0.00     \n",
       " 4.4.1.3(1)P  úc╬\\dev╬r     = 1.00              Vorhaltemaß für die Betondeckung [cm]\n"_cp,
       " 5.2(6)       ░╬\\0╬r = 1/200                    Imperfektion: Grundwert der "
       "Schiefstellung\n"_cp,
       "              k╬\\2╬r = 1.25 (0.6+0.0014/¥╬\\cu2╬r)               "
       "Umlagerungsverhältnisses\n"_cp,
       " 5.8.3.1(1)   ┼╬\\lim╬r = 10.78 / n╬/1/2╬r           Grenzwert der Schlankheit für "
       "Einzeldruckglieder\n"_cp,
       " 6.2.2(1)     C╬\\Rd,c╬r =  0.18 / └╬\\c╬r"_cp,
       " 6.3.2(4)     Ã╬\\T╬r = 0.600(1 - f╬\\ck╬r/250)       Festigkeitsabminderungsbeiwert für "
       "Torsion\n"_cp,
       " 6.2.5(1)     c = 0.50, ã = 0.90, Ã = 0.60  Fugen: Rauhigkeitsbeiwerte für verzahnte "
       "Fugen\n"_cp,
       "              c = 0.05, ã = 0.50, Ã = 0.60         sehr glatte Fugen\n"_cp,
       "              k╬\\4╬r = 0.425 "_cp,
       "              K╬\\Kragträger ╬r = 0.40 \n"_cp,
       " 9.2.1.1(1)   A╬\\s,min╬r =  0.26 f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n"
       "                     ‗ 0.0013 b╬\\t╬r d          Mindestbewehrung für Balken und Platten "
       "[cm²]\n"_cp,
       " 9.2.1.2(1)   ╗╬\\1╬r = 0.15 "_cp, " 9.2.1.4(1)   ╗╬\\2╬r = 0.25 "_cp,
       " 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r\n                     ‗ 0.002 "
       "A╬\\c╬r             Mindestbewehrung für Stützen [cm²]\n"_cp,
       " 12.6.3(2)    k╬\\p╬r = 1.50 "_cp,
       // Fire table.
       " 3.2.3(5)     Klasse N (Tabelle 3.2a)       Betonstahl-Klasse"_cp,
       "              s. Bemessungsoptionen         ┼╬\\co╬r oberer Grenzwert"_cp,
       " 6.1(5)       Klasse 1 (Tabelle 6.1N) "_cp, " 6.4.2.1(3)   k = 1.100 "_cp,
       " 6.4.2.2(2)   k╬\\m╬r = 0.950 "_cp,
       // Bridge table.
       " 3.1.6(101)P  Ó╬\\cc╬r = 0.85 "_cp, " 7.2(3)       k╬\\5╬r = 0.65 "_cp,
       " 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r\n"_cp, "#END_OF_TEXT\n"});
  // References to the German rules must not appear under the recommended values, whatever the row.
  EXPECT_FALSE(text.find("s. NA-DE") != std::string::npos);

  // The stream must also be acceptable to the renderer: return value 0 and at least one page. The
  // PDF lies outside dir_, so TearDown would not remove it.
  auto pdf = std::filesystem::temp_directory_path() / "ec2_tables_test.pdf";
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(text, pdf.c_str(), nullptr, &pages), 0);
  EXPECT_GE(pages, 1);
  std::filesystem::remove(pdf);
}

// Where the German annex has a rule of its own, the row prints a reference in place of the number.
// The last expected line is a counterexample: the factors for the accidental situation remain
// plain numbers, 1.30 and 1.00.
TEST_F(EC2_Tables, GermanAnnexRefersToItsOwnRules) {
  Activate("Deutschland");
  const std::string text = Tables();
  EXPECT_TRUE(Has_Line(text, " EN 1992-1-1 (EC 2, Hochbau), NA Deutschland"));
  for (const char* line :
       {" 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 Grenzwert der Schlankheit für "
        "Einzeldruckglieder"_cp,
        " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               Mindestbewehrung für Balken und "
        "Platten [cm²]"_cp,
        " 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE               Mindestbewehrungsgrad der "
        "Querkraftbewehrung"_cp,
        " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              Vertikale Mindestbewehrung für "
        "Wände [cm²]"_cp,
        " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung "
        "der Bemessungsspannung"_cp,
        "              └╬\\c╬r = 1.30   └╬\\s╬r = 1.00         außergewöhnliche "
        "Bemessungssituation"_cp})
    EXPECT_TRUE(Has_Line(text, line)) << cp850::ToUtf8(line);
  // Without a value the beam row has no lower bound.
  EXPECT_EQ(text.find("0.0013"), std::string::npos);
}

// The cover rows print C_min,dur and the safety element as the design adds
// them: under the German annex every XD and XS class has 40 mm (Table
// 4.4DE, structural class S3 raised by the safety element of 10 mm for
// XD1 / XS1 and 5 mm for XD2 / XS2), and the design takes that 40 mm as it
// stands, so the row reads 4.00 and 0.00 with the part it holds named
// beside it; the recommended values add their element (none) to Table
// 4.4N.
TEST_F(EC2_Tables, CoverRowsPrintWhatTheDesignAddsUp) {
  // One expected cover row. The exposure name serves both to find the printed line and to find the
  // class in the block.
  struct Row {
    const char* exposure;
    double c_min_dur, added;  // cm, as printed
    // Kept as text, since it is compared with the printed digits: "1.00" and not 1.0.
    const char* held;         // the named part, or nullptr
  };
  // The German rows split into classes that name a held part and classes that do not; under the
  // recommended values no row may name one.
  const struct {
    const char* set;
    std::vector<Row> rows;
  } cases[] = {
      {"Deutschland",
       {{"XC1", 1.0, 0.0, nullptr},
        {"XD1", 4.0, 0.0, "1.00"},
        {"XD2", 4.0, 0.0, "0.50"},
        {"XD3", 4.0, 0.0, nullptr},
        {"XS1", 4.0, 0.0, "1.00"},
        {"XS2", 4.0, 0.0, "0.50"},
        {"XS3", 4.0, 0.0, nullptr}}},
      // Table 4.4N, structural class S4.
      {"EC-Standardparameter",
       {{"XC1", 1.5, 0.0, nullptr},
        {"XD1", 3.5, 0.0, nullptr},
        {"XD2", 4.0, 0.0, nullptr},
        {"XS3", 4.5, 0.0, nullptr}}},
  };
  // Both sets go through the same checks in one test, so the block and the text are fetched anew
  // after each activation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    Activate(c.set);
    const NA_EC2_Block* b = Get_NA_EC2_Block();
    ASSERT_NE(b, nullptr);
    const std::string text = Print(Print_EC2_1_1_Parameters);
    for (const Row& row : c.rows) {
      SCOPED_TRACE(row.exposure);
      // Two blanks and a three-letter class make the five characters compared at column 14; the
      // class itself starts at column 16.
      const std::string name = std::string("  ") + row.exposure;
      std::string line;
      // The length test comes first because the numbers are read from column 19 on; a shorter line
      // could not hold them.
      for (const auto& l : Lines(text))
        if (l.size() > 19 && l.compare(14, 5, name) == 0) line = l;
      ASSERT_FALSE(line.empty()) << cp850::ToUtf8(text);
      // The start values lie outside the expected range, and the check for two converted numbers
      // stops the test before a half-read row is compared.
      double c_min = -1.0, added = -1.0;
      ASSERT_EQ(std::sscanf(line.c_str() + 19, "%lf %lf", &c_min, &added), 2) << line;
      EXPECT_DOUBLE_EQ(c_min, row.c_min_dur);
      EXPECT_DOUBLE_EQ(added, row.added);
      // what a reader adds up is what the design takes
      int k = 0;
      while (k < 12 && std::string(b->exposure_name[k]).rfind(row.exposure, 0) != 0) ++k;
      // The loop above looks for the first class whose name starts with the exposure; k == 12
      // means there is none. This must stop the test before k is used as an index below.
      ASSERT_LT(k, 12);
      // For XD1 under the German annex the row reads 4.00 and 0.00, so the design must also arrive
      // at 4.0 cm. The tolerance of 0.005 is half a unit of the second printed decimal.
      EXPECT_NEAR(c_min + added, NA_EC2_Durability_Cover(b, k) + b->dc_dur_st + b->dc_dur_add,
                  0.005);
      // This searches for the closing words without a number, so a row that should name no part
      // fails whichever value it prints.
      const std::size_t held = line.find(" in C╬\\min,dur╬r enthalten"_cp);
      if (row.held) {
        // Here the value is joined to the words around it, so the right number elsewhere in the
        // row does not satisfy the check.
        EXPECT_NE(line.find(std::string("úc╬\\dur,└╬r = "_cp) + row.held + " in C"),
                  std::string::npos)
            << cp850::ToUtf8(line);
      } else {
        EXPECT_EQ(held, std::string::npos) << cp850::ToUtf8(line);
      }
    }
  }
}

// Shows how variant and option switch act together. Option 1 prints the stored constant under
// either variant; for the beam row, option 2 gives the formula under variant 0 and the reference
// under variant 1.
TEST_F(EC2_Tables, OptionSwitchAndVariantChooseTheRowForm) {
  Activate("EC-Standardparameter");
  // The pointer leads to the active block itself, so assignments through it change what the next
  // Print call shows.
  NA_EC2_Block* b = Get_NA_EC2_Block();
  // These constants appear as 0.26, 0.10 and 25.00 where the option is 1. With option 2 the beam
  // and column numbers become the factors of the formulas instead.
  b->as_min_beam = 0.26;
  b->as_min_col = 0.10;
  b->lambda_lim = 25.0;
  const struct {
    int variant, opt_beam, opt_col;
    // Lower bound of the column row. 0.002 adds a second line to the row; 0.0 must drop that line
    // rather than print a bound of zero, which the absent pieces check.
    double col_low;
    std::vector<std::string> lines;  // the rows expected
    std::vector<std::string> absent;
  } cases[] = {
      {1, 1, 2, 0.002,
       {" 9.2.1.1(1)   A╬\\s,min╬r = 0.26  cm²            Mindestbewehrung für Balken und "
        "Platten [cm²]"_cp,
        "                     ‗ 0.002 A╬\\c╬r             Mindestbewehrung für Stützen [cm²]"_cp},
       {"0.0013", " A╬\\s,min╬r s. NA-DE"_cp}},
      {1, 2, 1, 0.0,
       {" 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               Mindestbewehrung für Balken und "
        "Platten [cm²]"_cp,
        // The constant row, then the closing text (no lower bound).
        " 9.5.2(2)     A╬\\s,min╬r = 0.10         "
        "        Mindestbewehrung für Stützen [cm²]"_cp},
       {"0.0013", "‗ 0.0"_cp}},
      {0, 2, 2, 0.0,
       {" 9.2.1.1(1)   A╬\\s,min╬r =  0.26 f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d"_cp,
        "                     ‗ 0.0013 b╬\\t╬r d          Mindestbewehrung für Balken und "
        "Platten [cm²]"_cp,
        " 9.5.2(2)     A╬\\s,min╬r = 0.100 N╬\\Ed╬r/f╬\\yd╬r        Mindestbewehrung für "
        "Stützen [cm²]"_cp},
       {"s. NA-DE", "‗ 0.0 "_cp}},
  };
  // The cases share one block, so each pass sets every switch it depends on and nothing carries
  // over from the pass before.
  for (const auto& c : cases) {
    b->variant = c.variant;
    b->opt_as_min_beam = c.opt_beam;
    b->opt_as_min_col = c.opt_col;
    b->as_min_col_low = c.col_low;
    b->opt_lambda_lim = 1;
    b->opt_rho_w_min = b->opt_as_vmin_wall = 1;
    b->k_p = 1.5;
    const std::string text = Print(Print_EC2_1_1_Parameters);
    for (const auto& line : c.lines)
      EXPECT_TRUE(Has_Line(text, line)) << "variant " << c.variant << ": " << cp850::ToUtf8(line)
                                        << "\n" << cp850::ToUtf8(text);
    for (const auto& piece : c.absent)
      EXPECT_EQ(text.find(piece), std::string::npos) << "variant " << c.variant << ": "
                                                     << cp850::ToUtf8(piece);
    // Whatever the variant, a constant prints its value.
    EXPECT_TRUE(Has_Line(text, " 5.8.3.1(1)   ┼╬\\lim╬r = 25.00                  Grenzwert der "
                               "Schlankheit für Einzeldruckglieder"_cp));
  }
  // k_p reads "s. NA-DE" for the German rules only.
  b->variant = 1;
  // The loop ended with variant 0, so the variant is set again first. k_p still holds 1.5, which
  // shows that the variant and not the stored value decides this row.
  EXPECT_NE(Print(Print_EC2_1_1_Parameters).find(" 12.6.3(2)    k╬\\p╬r s. NA-DE "_cp),
            std::string::npos);
}

// Follows one set through two programs: the rule word decides which rows, which factor pair and
// which tables appear.
TEST_F(EC2_Tables, ScopeOfTheProgramSelectsRowsAndTables) {
  Activate("EC-Standardparameter");
  NA_EC2_Block* b = Get_NA_EC2_Block();
  // 1.35 and 1.10 differ from the building values 1.50 and 1.15, so the printed row reveals which
  // pair was used.
  b->gamma_c_br[0] = 1.35;
  b->gamma_s_br[0] = 1.10;

  // Bridges only: the bridge factors, no building-only rows, then EN 1992-2.
  Use_Program(kApp_Bridges);
  std::string text = Tables();
  const std::size_t bridge = text.find(" EN 1992-2 (EC 2, Betonbrücken)\n"_cp);
  ASSERT_NE(bridge, std::string::npos);
  // The text is cut at the bridge heading because 9.5.2(2) must be missing before it and present
  // after it; a search of the whole text could not tell the two apart.
  const std::string buildings = text.substr(0, bridge);
  EXPECT_NE(buildings.find("              └╬\\c╬r = 1.35   └╬\\s╬r = 1.10         ständige"_cp),
            std::string::npos);
  EXPECT_NE(buildings.find(" 5.10.9(1)P "), std::string::npos);
  EXPECT_NE(buildings.find(" 6.2.2(6) "), std::string::npos);
  EXPECT_NE(buildings.find(" 6.8.4(1) "), std::string::npos);
  // The fire heading is searched for in this part because the fire table would stand between the
  // building and the bridge table.
  for (const char* gone : {" 3.1.6(1)P ", " 3.1.6(2)P ", " 6.2.2(1) ", " 6.2.3(2) ", " 6.8.7(1) ",
                           " 9.5.2(2) ", " 6.3.2(4) ", "EN 1992-1-2"})
    EXPECT_EQ(buildings.find(gone), std::string::npos) << gone;
  Expect_In_Order(text.substr(bridge), {" 3.1.6(101)P ", " 3.1.6(102)P ", " 6.2.2(101) ",
                                        " 6.2.3(103) ", " 6.8.7(101) ", " 7.2(102) ",
                                        " 9.5.2(2) ", "#END_OF_TEXT\n"});

  // Torsion rows without the shear rows they usually follow.
  Use_Program(kApp_Torsion);
  // Prints one code on its own, because the torsion rows belong to EN 1992-1-1. The changes to the
  // block above stay in force but touch just the bridge factors.
  text = Print(Print_EC2_1_1_Parameters);
  EXPECT_NE(text.find(" 6.3.2(4)     Ã╬\\T╬r = 0.600"_cp), std::string::npos);
  EXPECT_NE(text.find("              Ã╬\\l╬r = 0.500 ┴╬\\1╬r (1 - f╬\\lck╬r/250)  Leichtbeton: "
                      "Festigkeitsabminderungsbeiwert für Torsion\n"_cp),
            std::string::npos);
  // The names stop before the paragraph number, so " 6.2.2" rules out 6.2.2(1) as well as
  // 6.2.2(6).
  for (const char* gone : {" 2.4.2.4", " 6.2.2", " 6.2.3", " 6.2.4", " 6.2.5", " 11.6.1", " 11.6.2"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  // A program without bridge rules gets an empty text, not a heading over an empty table.
  EXPECT_EQ(Print(Print_EC2_2_Parameters), "");
}

TEST_F(EC2_Tables, MissingSetFileAndNullStream) {
  // A null stream must be accepted by all three printers; returning at all is the check here.
  Print_EC2_NA_Tables(nullptr);
  Print_EC2_1_1_Parameters(nullptr);
  Print_EC2_2_Parameters(nullptr);

  // Without the built-in files the active set keeps the Eurocode values.
  std::filesystem::remove_all(dir_ / "data" / "NAD");
  // Activate is not used, since it demands that loading succeeds. The printout must still name
  // Deutschland while showing the factors 1.50 and 1.15.
  Use_Program(kApp_Factors_Only);
  const std::string text = Tables();
  Expect_In_Order(text, {" Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"_cp,
                         " EN 1992-1-1 (EC 2, Hochbau), NA Deutschland\n"_cp,
                         "              └╬\\c╬r = 1.50   └╬\\s╬r = 1.15 "_cp, "#END_OF_TEXT\n"});
}
