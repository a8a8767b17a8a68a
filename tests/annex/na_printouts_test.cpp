// The load-factor, steel, timber, masonry and aluminium printouts of the
// active national-annex set, and the printouts of the codes in use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annex/na_codes_in_use.hpp"
#include "annex/na_ec0_view.hpp"
#include "annex/na_ec3_view.hpp"
#include "annex/na_ec5_view.hpp"
#include "annex/na_ec69_view.hpp"
#include "annex/na_input.hpp"
#include "common/text/cp850.hpp"
#include "na_program_fixture.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"
#include "support/text_files.hpp"

using namespace na_programs;

namespace {

class NA_Printouts : public Program_Fixture {};

std::string All_Printouts() {
  return Print([](std::FILE* f) {
    Print_NA_EC0_Factors(f);
    Print_NA_EC3_Parameters(f);
    Print_NA_EC5_Parameters(f);
    Print_NA_EC6_Parameters(f);
    Print_NA_EC9_Factors(f);
  });
}

}  // namespace

// Every printout of the shipped recommended set, against the values the
// Eurocodes recommend: EN 1990 Tables A1.1 and A1.2(B) and the railway note
// of A2.2.6; EN 1993-1-1 6.1, EN 1993-1-8 2.2, EN 1993-1-9 3(7); EN 1995-1-1
// Tables 3.1 and 3.2; EN 1999-1-1 6.1.3 and 8.1.1.
TEST_F(NA_Printouts, RecommendedSetShowsTheEurocodeValues) {
  Activate("EC-Standardparameter");
  const std::string text = All_Printouts();
  test_support::Expect_Golden(text, test_support::Golden_Path("annex", "na_printouts_standard.txt"));

  for (const char* line : {
           // gamma_G,sup / gamma_G,inf and gamma_Q of Table A1.2(B)
           " ständige Lasten                    1.35  1.00"_cp,
           " veränderliche Lasten               1.50  0.00"_cp,
           // psi0 / psi1 / psi2 of Table A1.1 (psi2E follows)
           " Wohn-, Büroräume                 A, B     0.70  0.50  0.30  0.30"_cp,
           " Lagerräume                         E      1.00  0.90  0.80  0.80"_cp,
           " Schnee/Eis bis 1000 m ü.NN                0.50  0.20  0.00  0.50"_cp,
           " Wind                                      0.60  0.20  0.00  0.00",
           // factor a of the railway note
           " ╬Ha ╬r 0.80 wenn nur 1 Gleis belastet wird"_cp,
           "    0.70 wenn 2 Gleise gleichzeitg belastet werden",
           "    0.60 wenn 3 oder mehrere Gleise gleichzeitig",
           // EN 1993
           "              └╬\\M0╬r     = 1.00                Querschnittsversagen                    "_cp,
           "              └╬\\M1╬r     = 1.00                Stabilitätsversagen                     "_cp,
           "              └╬\\M2╬r     = 1.25                Bruchversagen infolge Zug               "_cp,
           "              └╬\\M3╬r     = 1.25                Gleitfestigkeit (Kat.C, GZT)            "_cp,
           "              └╬\\M3,ser╬r = 1.10                Gleitfestigkeit (Kat.B, GZG)            "_cp,
           "              └╬\\M7╬r     = 1.10                Vorspannung hochfester Schrauben        "_cp,
           "              └╬\\Mf╬r = 1.00     └╬\\Mf╬r = 1.15     Schadenstoleranz"_cp,
           "              └╬\\Mf╬r = 1.15     └╬\\Mf╬r = 1.35     Versagen ohne Vorankündigung"_cp,
           // EN 1995-1-1 k_mod of solid timber, service classes 1 2 3, and k_def
           " ständig    0.60  0.60  0.50"_cp, " lange      0.70  0.70  0.55",
           " mittel     0.80  0.80  0.65", " kurz       0.90  0.90  0.70",
           " sehr kurz  1.10  1.10  0.90", " k╬\\def╬r =     0.60  0.80  2.00"_cp,
           // EN 1999-1-1
           "              └╬\\M1╬r     = 1.10                Stabilitätsversagen                     "_cp,
           "              └╬\\Mw╬r     = 1.25                Schweißverbindungen                     "_cp,
           "              └╬\\Ma╬r     = 3.00                Geklebte Verbindungen                   "_cp,
           "              C       = 1.20                Konstante, ANMERKUNG 2                  ",
       })
    EXPECT_TRUE(Has_Line(text, line)) << cp850::ToUtf8(line);

  // Every block is closed once and the renderer reads all of them.
  EXPECT_EQ(Count(text, "#SHOWTABLE\n"), Count(text, "#END_OF_TEXT\n"));
  EXPECT_EQ(Unreadable_Blocks(text), 0);
}

TEST_F(NA_Printouts, LoadFactorTablesListTheirActionKinds) {
  Activate("EC-Standardparameter");
  NA_EC0_Block* b = Get_NA_EC0_Block();
  // Whatever the block holds in the psi1 column of LM 71, it prints "a".
  b->value[NA_EC0_Rail_Psi0(0)] = 0.55;
  const std::string text = Print(Print_NA_EC0_Factors);
  const std::size_t bridges = text.find(" Lastfaktoren (Brückenbau)"_cp);
  ASSERT_NE(bridges, std::string::npos);
  const std::string buildings = text.substr(0, bridges);
  // Accidental: six kinds ending with the accidental actions; earthquake:
  // the five common kinds and "Erdbeben".
  EXPECT_EQ(Count(buildings, " ständige Lasten "_cp), 4);
  EXPECT_EQ(Count(buildings, " außergewöhnliche Einwirkungen "_cp), 1);
  EXPECT_EQ(Count(buildings, " Erdbeben "), 1);
  EXPECT_TRUE(Has(buildings, " Vorspannung                        1.00  1.00\n"
                             " außergewöhnliche Einwirkungen      1.00  1.00\n"_cp));
  const std::string bridge = text.substr(bridges);
  EXPECT_EQ(Count(bridge, " Temperatur                             "), 4);
  EXPECT_FALSE(Has(bridge, "außergewöhnliche Einwirkungen"_cp));
  EXPECT_TRUE(Has_Line(bridge, " LM 71                               0.80   a    0.00"));
  // Without a show-all switch of 0 the bridge part has no heading of its own.
  EXPECT_FALSE(Has(text, "Nationale Anhänge zu den Eurocodes"_cp));
  EXPECT_EQ(Unreadable_Blocks(text), 0);
}

// Which parts each printout writes for the running program.
TEST_F(NA_Printouts, RulesOfTheRunningProgramChooseTheParts) {
  Activate("EC-Standardparameter");
  for (int app : {34, 150, 151, 74, 220, 242, 94, 95}) Numeric_Program(app);
  Word_Program(601, "01 0 0 0 0 0 0 0 0 0");       // EC0: bridges only
  Word_Program(602, "0 0 0 0 0 0 0 0 0 101");      // EC9 without gamma_M2
  Word_Program(603, "0 0 0 0 0 0 0 0 0 110");      // EC9 without section 8
  using Printer = void (*)(std::FILE*);
  const struct {
    const char* name;
    int app;
    Printer print;
    std::vector<std::string> present, absent;
    int value_lines;  // lines of a gamma with an index, -1 unchecked
  } cases[] = {
      {"EC3 34", 34, Print_NA_EC3_Parameters,
       {" 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl"_cp,
        "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl"_cp},
       {"EN 1993-1-2", "EN 1993-1-8", "└╬\\M2"_cp, "6.3.2.2"}, 4},
      {"EC3 150", 150, Print_NA_EC3_Parameters,
       {" 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl"_cp,
        " EN 1993-1-8 (EC 3, Anschlüsse), NA EC-Standardparameter"_cp, "bzw. Beanspruchbarkeit"},
       {"außergewöhnliche Situation"_cp, "6.3.2.2", "EN 1993-1-2"}, 3 + 6},
      {"EC3 151", 151, Print_NA_EC3_Parameters,
       {"außergewöhnliche Situation"_cp, " 6.3.2.2(2)   Faktor f zur Modifizierung",
        " 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6"_cp},
       {"EN 1993-1-8", "bzw. Beanspruchbarkeit"}, 6},
      {"EC5 74", 74, Print_NA_EC5_Parameters,
       {" 2.3.1.2(2)P  Tabelle NA.1 nicht anwenden   Zuordnung"},
       {"Ausgewählte Nachweisparameter"_cp, "Modifikationsbeiwerte", "k╬\\shape"_cp}, -1},
      {"EC5 242", 242, Print_NA_EC5_Parameters,
       {" k╬\\shape╬r = 1 + 0.15 h/b, jedoch maximal 2.00"_cp, " Modifikationsbeiwerte"},
       {" 2.3.1.2(2)P"}, -1},
      {"EC5 220", 220, Print_NA_EC5_Parameters, {" Modifikationsbeiwerte"},
       {"k╬\\shape"_cp, " 2.3.1.2(2)P"}, -1},
      {"EC6 94", 94, Print_NA_EC6_Parameters,
       {"- außergewöhnliche Bemessungssituation"_cp, "- Erdbeben-Bemessungssituation"}, {}, 4},
      {"EC6 95", 95, Print_NA_EC6_Parameters,
       {"- ständige und vorübergehende Bemessungssituation"_cp, "im Grenzzustand der Gebrauchstauglichkeit"},
       {"außergewöhnliche"_cp, "Erdbeben"}, 2},
      {"EC9 without gamma_M2", 602, Print_NA_EC9_Factors, {" 8.1.1(2) ", "└╬\\M1╬r"_cp},
       {"└╬\\M2╬r"_cp}, 2 + 6},
      {"EC9 without connections", 603, Print_NA_EC9_Factors, {"└╬\\M2╬r"_cp, " 6.2.1(5) "},
       {" 8.1.1(2) ", "└╬\\Mp"_cp}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use_Program(c.app);
    const std::string text = Print(c.print);
    for (const auto& piece : c.present) EXPECT_TRUE(Has(text, piece)) << cp850::ToUtf8(piece);
    for (const auto& piece : c.absent) EXPECT_FALSE(Has(text, piece)) << cp850::ToUtf8(piece);
    if (c.value_lines >= 0) {
      EXPECT_EQ(Count(text, "└╬\\M"_cp), c.value_lines);
    }
    EXPECT_EQ(Count(text, "#SHOWTABLE\n"), Count(text, "#END_OF_TEXT\n"));
  }

  // EC5 74 writes the clause table and the closing crack-factor table only.
  Use_Program(74);
  EXPECT_EQ(Count(Print(Print_NA_EC5_Parameters), "#SHOWTABLE\n"), 2);

  // The bridge part alone, after the heading of the annexes (the show-all
  // switch is 0 for a program with rule words).
  Use_Program(601);
  const std::string ec0 = Print(Print_NA_EC0_Factors);
  EXPECT_EQ(ec0.rfind("#SETFLAGS\n0x380\n#RESERVESPACE\n6\n#SHOWTABLE\n1 0 0\n"
                      " Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n#END_OF_TEXT\n"
                      "#SHOWTABLE\n1 1 0\n Lastfaktoren (Brückenbau) des nationalen Anhangs\n"_cp,
                      0),
            0u);
  EXPECT_FALSE(Has(ec0, "(Hochbau)"));
}

// Every block of the timber printout is closed exactly once, in both
// variants, whether the crack factor is printed in its own place or at the
// end of the clause table.
TEST_F(NA_Printouts, TimberBlocksAreClosedOnce) {
  Numeric_Program(74);
  for (const char* set : {"EC-Standardparameter", "Deutschland"}) {
    Activate(set);
    for (int app : {kApp_No_Entry, 74}) {
      SCOPED_TRACE(std::string(set) + " " + std::to_string(app));
      Use_Program(app);
      const std::string text = Print(Print_NA_EC5_Parameters);
      EXPECT_EQ(Count(text, "#SHOWTABLE\n"), Count(text, "#END_OF_TEXT\n"));
      EXPECT_EQ(Count(text, " Rissfaktor\n"), 1);
      EXPECT_EQ(Unreadable_Blocks(text), 0);
    }
  }
  // A German set closes with the German rule even when the block keeps the
  // rule of EN 1995, unless the crack factor was printed before.
  Activate("Deutschland");
  Get_NA_EC5_Block()->kcr_rule = 1;
  Use_Program(74);
  const std::string german = Print(Print_NA_EC5_Parameters);
  EXPECT_TRUE(Has_Line(german, " k╬\\cr╬r = 2.0/fv,k   für Nadelholz"_cp));
  EXPECT_TRUE(Has_Line(german, " 8.6          Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen"_cp));
  Use_Program(kApp_No_Entry);
  const std::string all = Print(Print_NA_EC5_Parameters);
  EXPECT_TRUE(Has_Line(all, "k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz"_cp));
  EXPECT_FALSE(Has(all, "2.0/fv,k"));
}

TEST_F(NA_Printouts, NullDocumentAndMissingBlockWriteNothing) {
  EXPECT_EQ(Print_NA_EC0_Factors(nullptr), 0);
  Print_NA_EC3_Parameters(nullptr);
  Print_EC3_1_Parameters(nullptr);
  Print_EC3_6_Parameters(nullptr);
  Print_NA_EC5_Parameters(nullptr);
  Print_NA_EC6_Parameters(nullptr);
  Print_NA_EC9_Factors(nullptr);
  EXPECT_EQ(Print_NA_Tables_Of_Used_Codes(nullptr), 0);
  // A program that concerns no load factors writes none.
  Word_Program(604, "00 0 0 0 0 0 0 0 0 0");
  Use_Program(604);
  EXPECT_EQ(Print([](std::FILE* f) { EXPECT_EQ(Print_NA_EC0_Factors(f), 0); }), "");
}

// ---- codes in use ------------------------------------------------------------

namespace {

// Active proofs of the given proof type ids, for the lifetime of the object.
class Active_Proofs {
 public:
  explicit Active_Proofs(std::vector<int> ids) : types_(ids.size()), proofs_(ids.size()) {
    Install_Proof_Hooks();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      types_[i].id = ids[i];
      proofs_[i].type = &types_[i];
      proofs_[i].active = 1;
      proofs_[i].next = i + 1 < ids.size() ? &proofs_[i + 1] : nullptr;
    }
    Current_Proofs = ids.empty() ? Proof_List{nullptr, nullptr}
                                 : Proof_List{&proofs_.front(), &proofs_.back()};
  }
  ~Active_Proofs() { Current_Proofs = Proof_List{nullptr, nullptr}; }

 private:
  std::vector<Proof_Type_Record> types_;
  std::vector<Proof_Record> proofs_;
};

}  // namespace

TEST_F(NA_Printouts, CodesInUseChooseThePrintouts) {
  Activate("EC-Standardparameter");
  {
    Active_Proofs none({});
    EXPECT_EQ(Print([](std::FILE* f) {
                EXPECT_EQ(Print_NA_EC0_If_Used(f), 0);
                Print_NA_Tables_Of_Used_Codes(f);
              }),
              "");
  }
  {
    // One concrete proof: the load factors, then the EC2 tables.
    Active_Proofs concrete({93});
    EXPECT_EQ(Uses_NA_EC2(), 1);
    int printed = -1;
    const std::string text = Print([&](std::FILE* f) {
      printed = Print_NA_EC0_If_Used(f);
      Print_NA_Tables_Of_Used_Codes(f);
    });
    EXPECT_EQ(printed, 1);
    const std::size_t ec0 = text.find(" Lastfaktoren (Hochbau) des nationalen Anhangs\n");
    const std::size_t ec2 = text.find(" EN 1992-1-1 (EC 2, Hochbau), NA EC-Standardparameter\n");
    ASSERT_NE(ec0, std::string::npos);
    ASSERT_NE(ec2, std::string::npos);
    EXPECT_LT(ec0, ec2);
    EXPECT_FALSE(Has(text, "EN 1993"));
    // The older interface's entries print the same load factors.
    EXPECT_EQ(Print([](std::FILE* f) { Print_NA_EC2_Load_Factors(f); }),
              Print([](std::FILE* f) { Print_Legacy_NA_Load_Factors(f); }));
  }
  {
    // Steel, timber and aluminium in their order; masonry never, an
    // inactive proof counts for nothing.
    Active_Proofs others({262, 221, 211, 998});
    Current_Proofs.first->active = 0;  // 262
    EXPECT_EQ(Uses_NA_EC9(), 0);
    EXPECT_EQ(Uses_NA_EC6(), 0);
    EXPECT_EQ(Count_Proofs_988_To_999(), 1);
    const std::string text = Print(Print_NA_Tables_Of_Used_Codes);
    const std::size_t ec3 = text.find(" EN 1993-1-1 (EC 3");
    const std::size_t ec5 = text.find(" DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)");
    ASSERT_NE(ec3, std::string::npos);
    ASSERT_NE(ec5, std::string::npos);
    EXPECT_LT(ec3, ec5);
    EXPECT_FALSE(Has(text, "EN 1996"));
    EXPECT_FALSE(Has(text, "EN 1999"));
    EXPECT_FALSE(Has(text, "EN 1992"));
  }
}
