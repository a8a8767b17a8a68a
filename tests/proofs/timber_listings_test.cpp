// The timber rule listings of the proof report, their figures checked by
// hand against the creep factor and the psi 2 table.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "annex/na_ec5_block.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"
#include "proofs/output/timber_listings.hpp"
#include "proofs/proof_fixture.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

class Timber_Listings_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Load_Tables,
                                           test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Current_Proof_Settings.kdef = 0.8;
    Reset_Factor_Tables();
    // Action 1 permanent, 2 imposed (category 0: psi 2 = 0.3, "mittel"),
    // 3 wind (category 7: psi 2 = 0, "kurz"); load case 10 * n + 1 each.
    Init_Proof_Action_Table(3);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Add_Proof_Action(2, nullptr, 2, 0, 0, 2, 0);
    Add_Proof_Action(3, nullptr, 2, 7, 0, 3, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(3);
    for (int i = 0; i < 3; ++i) Add_Proof_Load_Case(10 * (i + 1) + 1, nullptr, i, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
  }
  // Over actions: 1, 2, 3 and 9, which the tables lack.
  Extremal_Rule_Record* Rule(int basis = 0) {
    if (basis == 0)
      return proof_fixture::Rule(proof_, 4, "Durchbiegung",
                                 {{1, 1.0, 1.0, 1.35, 1.0}, {2, 1.5, 0.7, 1.5, 0.0},
                                  {3, 1.5, 0.6, 1.5, 0.0}, {9, 1.0, 0.5, 1.5, 0.0}},
                                 0);
    return proof_fixture::Rule(proof_, 5, "Lastfaelle", {{11, 1.0, 1.0, 1.35, 1.0}, {21, 1.5, 0.7, 1.5, 0.0}},
                               1);
  }
  Proof_Record* proof_ = nullptr;
  proof_fixture::Shipped_Annex annex_;
};

}  // namespace

TEST_F(Timber_Listings_Test, DinDeflectionTablesAAndB) {
  const Extremal_Rule_Record* r = Rule();
  const std::string text = Written([&](std::FILE* f) { Print_Timber_Deflection_Rule(f, r, 7); });
  EXPECT_EQ(Count_Of(text, "#SHOWTABLE\n"), 2);
  EXPECT_EQ(Count_Of(text, "#END_OF_TEXT\n\n"), 2);
  const std::string a = text.substr(0, text.find("#END_OF_TEXT"));
  const std::string b = text.substr(text.find("#SHOWTABLE", 1));
  // A: the permanent action drops out, everything else keeps its factors.
  EXPECT_NE(a.find("   1    0.00  0.00   0.00  0.00\n   2    1.50  0.70   1.50  0.00\n"), std::string::npos);
  // B with k_def 0.8: permanent k_def and "-"; psi + 0.8 psi2 (0.3, 0, and 1
  // for the unknown action 9).
  EXPECT_NE(b.find("k╬Tdef╬r = 0.80 berücksichtigt"_cp), std::string::npos);
  EXPECT_NE(b.find("   1    0.80  0.80   1.35  1.00    -\n"
                   "   2    1.74  0.94   1.50  0.00   0.30\n"
                   "   3    1.50  0.60   1.50  0.00   0.00\n"
                   "   9    1.80  1.30   1.50  0.00   1.00\n"),
            std::string::npos);
  EXPECT_NE(a.find(" Einw.  ©"_cp), std::string::npos);
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "timber_deflection.txt"));

  // Over load cases: the load case of the permanent action gives zeros in A.
  const Extremal_Rule_Record* cases = Rule(1);
  const std::string lc = Written([&](std::FILE* f) { Print_Timber_Deflection_Rule(f, cases, 7); });
  EXPECT_NE(lc.find("  LF    ©"_cp), std::string::npos);
  EXPECT_NE(lc.find("  11    0.00  0.00   0.00  0.00\n  21    1.50  0.70   1.50  0.00\n"), std::string::npos);
}

TEST_F(Timber_Listings_Test, CreepTableMultipliesGammaByOnePlusKdef) {
  const Extremal_Rule_Record* r = Rule();
  const std::string text = Written([&](std::FILE* f) { Print_Timber_Creep_Rule(f, r, 7); });
  // 1.35 * 1.8 = 2.43, 1.5 * 1.8 = 2.70; psi unchanged.
  EXPECT_NE(text.find("   1    1.00  1.00   2.43  1.80\n   2    1.50  0.70   2.70  0.00\n"), std::string::npos);
  EXPECT_NE(text.find("(k╬Tdef╬r = 0.80)"_cp), std::string::npos);
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "timber_creep.txt"));
}

TEST_F(Timber_Listings_Test, KmodGroupsCloseTheTable) {
  const Extremal_Rule_Record* r = Rule();
  // DIN 1052 kmod of the settings: staendig 0.6, mittel 0.8, kurz 0.9; the
  // unknown action 9 forms the first group of its own (0.01).
  const std::string din = Written([&](std::FILE* f) { Print_Timber_Kmod_Groups(f, r); });
  EXPECT_EQ(Count_Of(din, "Gruppe "), 4);
  EXPECT_NE(din.find(" ╬{╬R0xf00} ╬bGruppe 2: kmod = 0.60╬r\n   1    1.00  1.00   1.35  1.00\n   9 "_cp),
            std::string::npos);
  EXPECT_EQ(din.substr(din.size() - 14), "#END_OF_TEXT\n\n");
  test_support::Expect_Golden(din, test_support::Golden_Path("proofs", "timber_kmod_din.txt"));

  // EC5 kmod of the annex for service class 1 (EN 1995-1-1 table 3.1, solid
  // timber): 0.6, 0.8, 0.9.
  const std::string ec5 = Written([&](std::FILE* f) { Print_EC5_Kmod_Groups(f, r); });
  EXPECT_NE(ec5.find("Gruppe 3: kmod = 0.80"), std::string::npos);
  EXPECT_NE(ec5.find("Gruppe 4: kmod = 0.90"), std::string::npos);
  test_support::Expect_Golden(ec5, test_support::Golden_Path("proofs", "timber_kmod_ec5.txt"));

  // A rule without entries only closes the table.
  Extremal_Rule_Record* empty = proof_fixture::Rule(proof_, 6, "leer", {});
  EXPECT_EQ(Written([&](std::FILE* f) { Print_Timber_Kmod_Groups(f, empty); }), "#END_OF_TEXT\n\n");
}

TEST_F(Timber_Listings_Test, Ec5DeflectionParts) {
  const Extremal_Rule_Record* r = Rule();
  const NA_EC5_Block* b = Get_NA_EC5_Block();
  ASSERT_NE(b, nullptr);
  ASSERT_DOUBLE_EQ(Get_Kdef_EC5(), 0.6);  // EN 1995-1-1 table 3.2, service class 1
  int32_t options[kProof_Option_Capacity] = {};
  options[3] = 1;  // only w_fin
  const std::string fin = Written([&](std::FILE* f) { Print_EC5_Deflection_Rule(f, r, 7, options); });
  EXPECT_EQ(Count_Of(fin, "#SHOWTABLE"), 1);
  EXPECT_NE(fin.find("(erste Teilkombination)"), std::string::npos);
  // permanent 1 + 0.6; imposed 1 + 0.6 * 0.3 = 1.18 and 0.7 + 0.18 = 0.88.
  EXPECT_NE(fin.find("   1    1.60  1.60   1.35  1.00   1.00\n   2    1.18  0.88   1.50  0.00   0.30\n"),
            std::string::npos);

  options[2] = options[4] = 1;
  const std::string all = Written([&](std::FILE* f) { Print_EC5_Deflection_Rule(f, r, 7, options); });
  EXPECT_EQ(Count_Of(all, "#SHOWTABLE"), 3);
  EXPECT_EQ(Count_Of(all, "#END_OF_TEXT\n\n"), 3);
  EXPECT_LT(all.find("Teilnachweis: w╬Tinst╬r"_cp), all.find("(zweite Teilkombination)"));
  if (b->wnetfin_rule != 1) {  // quasi-permanent: psi2, psi2, gamma * 1.6
    EXPECT_NE(all.find("   2    0.30  0.30   2.40  0.00\n"), std::string::npos);
  }
  test_support::Expect_Golden(all, test_support::Golden_Path("proofs", "timber_ec5_deflection.txt"));

  // No part switched on: nothing; without entries every table still closes.
  int32_t none[kProof_Option_Capacity] = {};
  EXPECT_EQ(Written([&](std::FILE* f) { Print_EC5_Deflection_Rule(f, r, 7, none); }), "");
  Extremal_Rule_Record* empty = proof_fixture::Rule(proof_, 6, "leer", {});
  const std::string e = Written([&](std::FILE* f) { Print_EC5_Deflection_Rule(f, empty, 7, options); });
  EXPECT_EQ(Count_Of(e, "#END_OF_TEXT\n\n"), 3);
}
