// Strength values of unreinforced masonry, their explanation and table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "material/masonry.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

namespace {

// The regimes differ in two settings, the annex block and the table mode. Din works without a
// block, German fills it with the national annex, and the two En values share the EN 1996 block
// and differ only in whether the tables are on.
enum class Code { Din, German, En_Tables_Off, En_Tables_On };

// The masonry module under one regime; the active set's EC6 block is set to
// the German annex or the EN 1996 values.
class Masonry : public test_support::ModuleStateTest<test_support::NA_Module> {
 protected:
  // The module keeps its code and table mode between calls, so each test starts from a reset
  // module and leaves one behind.
  void SetUp() override { Reset_Masonry_Module(); }
  void TearDown() override {
    Reset_Masonry_Module();
    With_Module_State::TearDown();
  }
  // Switches the module to one regime. The reset at the start drops what the previous regime had
  // set, so a test can call this repeatedly and in any order.
  static void Use(Code code) {
    Reset_Masonry_Module();
    if (code == Code::Din) {
      Set_Masonry_Code(kCode_DIN_1045_1);
      Set_Masonry_Table_Mode(0);
      return;
    }
    // The active set's block is filled in place, before the EN code is chosen.
    NA_EC6_Block* b = Get_NA_EC6_Block();
    if (code == Code::German)
      Init_NA_EC6_Block_German(b);
    else
      Init_NA_EC6_Block(b);
    Set_Masonry_Code(kCode_EN_1996_1_1);
    // The German annex also gets mode 0, yet its cases below still follow the formula; the mode
    // only separates the two En regimes.
    Set_Masonry_Table_Mode(code == Code::En_Tables_On ? 1 : 0);
  }
  static Masonry_Record Computed(int c, int m, int material, int kind, int type = -1,
                                 int reduce_k = 0, int* result = nullptr) {
    // The record is initialised first and then given its indices, so fields not named here keep
    // their initial values. A unit type of -1 selects no particular type.
    Masonry_Record r;
    Init_Masonry_Record(&r);
    r.strength_class = c;
    r.mortar_group = m;
    r.unit_material = material;
    r.unit_kind = kind;
    r.unit_type = type;
    r.reduce_k = reduce_k;
    r.density_class = 9;
    // A negative final creep value counts as not given; the computation replaces it, under DIN for
    // clay by 1.0.
    r.phi_final = -1;
    const int rc = Compute_Masonry_Values(&r);
    if (result) *result = rc;
    return r;
  }
  static std::string Explained(int c, int m, int material, int kind, int type, int* status,
                               double* fk = nullptr, int halve_k = 0) {
    // The buffer is left uninitialised on purpose to rely on the callee: it must terminate the
    // text even when there is nothing to explain, as under DIN 1053-100.
    char text[1024];
    const double v = Masonry_Fk_Explained(c, m, material, kind, type, halve_k, 0, text,
                                          sizeof text, status);
    if (fk) *fk = v;
    return text;
  }
};

// EN 1996-1-1 (3.1): fk = K fb^alpha fm^beta.
double Ec6(double K, double fb, double alpha, double fm, double beta) {
  // With beta = 0 the mortar power becomes 1, so sets without a mortar term can use the same
  // helper by passing fm = 1.
  return K * std::pow(fb, alpha) * std::pow(fm, beta);
}

// These are indices into the list of strength classes, not strengths: class 12 has index 5. The
// list ends at index 11, and index 12 has no strength.
constexpr int kClass2 = 0, kClass10 = 4, kClass12 = 5, kClass36 = 9, kClass60 = 11;

}  // namespace

TEST_F(Masonry, StrengthValuesOfTheRegimes) {
  // One row gives the regime, the record's indices, the expected fk and the expected return value
  // of the computation. In these rows the result 1 goes together with an fk of 0, meaning that no
  // strength was found.
  struct Case {
    const char* what;
    Code code;
    int c, m, material, kind, type, reduce_k;
    double fk;
    int result;
  };
  // In the formula a class enters with 1.25 times its number, so class 12 gives fb = 15, unless a
  // bound of the parameter set applies. The reduced K is 0.8 · 0.79 = 0.632. The first annex row
  // comes to 0.79 · 4.876 · 1.452, about 5.59.
  const Case cases[] = {
      {"DIN clay perforated 12/III", Code::Din, kClass12, kMortar_III, kUnit_Clay,
       kUnit_Perforated, -1, 0, 5.6, 0},
      {"annex CS perforated 12/III", Code::German, kClass12, kMortar_III, kUnit_Calcium_Silicate,
       kUnit_Perforated, -1, 0, Ec6(0.79, 15, 0.585, 10, 0.162), 0},
      {"the same with K reduced", Code::German, kClass12, kMortar_III, kUnit_Calcium_Silicate,
       kUnit_Perforated, -1, 1, Ec6(0.632, 15, 0.585, 10, 0.162), 0},
      {"LM21: the reduction does not apply", Code::German, kClass12, kMortar_LM21,
       kUnit_Calcium_Silicate, kUnit_Perforated, -1, 1, Ec6(0.81, 15, 0.459, 1, 0), 0},
      {"clay perforated 2/II raised to fb 5", Code::German, kClass2, kMortar_II, kUnit_Clay,
       kUnit_Perforated, -1, 0, Ec6(0.68, 5, 0.605, 2.5, 0.189), 0},
      {"LWC solid type 3, 10/II: K by 12.5, power of 7.5", Code::German, kClass10, kMortar_II,
       kUnit_Lightweight_Concrete, kUnit_Solid, 3, 0, Ec6(0.79, 7.5, 0.585, 2.5, 0.162), 0},
      {"aerated solid with DM, 12", Code::German, kClass12, kMortar_DM, kUnit_Aerated_Concrete,
       kUnit_Solid, -1, 0, Ec6(0.9, 10, 0.75, 1, 0), 0},
      {"LWC hollow block DM 36: no set, table column III", Code::German, kClass36, kMortar_DM,
       kUnit_Lightweight_Concrete, kUnit_Hollow_Block, -1, 0, 11.0, 0},
      {"the same under DIN 1053-100", Code::Din, kClass36, kMortar_DM, kUnit_Lightweight_Concrete,
       kUnit_Hollow_Block, -1, 0, 0.0, 1},
      {"DIN clay class 2 with DM", Code::Din, kClass2, kMortar_DM, kUnit_Clay, kUnit_Solid, -1, 0,
       0.0, 1},
      {"DIN clay class 4 with LM36", Code::Din, 1, kMortar_LM36, kUnit_Clay, kUnit_Solid, -1, 0,
       2.2, 0},
      {"EN variant 0, tables off: DIN table", Code::En_Tables_Off, kClass12, kMortar_III,
       kUnit_Clay, kUnit_Perforated, -1, 0, 5.6, 0},
      {"EN variant 0, tables on: formula", Code::En_Tables_On, kClass12, kMortar_III,
       kUnit_Calcium_Silicate, kUnit_Perforated, -1, 0, Ec6(0.79, 15, 0.585, 10, 0.162), 0},
  };
  for (const Case& k : cases) {
    // The trace names the failing row, since all rows share the same two expectations.
    SCOPED_TRACE(k.what);
    Use(k.code);
    // Starting at -1 keeps an unwritten result apart from both valid answers, 0 and 1.
    int result = -1;
    const Masonry_Record r = Computed(k.c, k.m, k.material, k.kind, k.type, k.reduce_k, &result);
    EXPECT_NEAR(r.fk, k.fk, 1e-9);
    EXPECT_EQ(result, k.result);
  }
}

TEST_F(Masonry, DerivedValuesOfARecord) {
  Use(Code::Din);
  Masonry_Record r = Computed(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated);
  // The modulus is 1100 · fk = 1100 · 5.6.
  EXPECT_DOUBLE_EQ(r.E, 6160);
  // Under DIN 1053-100 the unit strength is the class number itself; the annex gives 15 for the
  // same class further down.
  EXPECT_DOUBLE_EQ(r.fbk, 12);
  // The tensile strength here is 0.033 · 12.
  EXPECT_DOUBLE_EQ(r.fbt, 0.396);
  EXPECT_DOUBLE_EQ(r.fvk0, 0.22);
  EXPECT_DOUBLE_EQ(r.gamma_M, 1.875);  // 1.25 · 1.5
  EXPECT_NEAR(r.fd, 0.85 * 5.6 / 1.875, 1e-12);
  EXPECT_NEAR(r.fd, 2.539, 5e-4);
  EXPECT_DOUBLE_EQ(r.phi_final, 1.0);
  EXPECT_DOUBLE_EQ(r.b_value, 10);
  EXPECT_STREQ(r.mortar_name, "III");
  EXPECT_STREQ(r.kind_name, "Hochlochstein");

  Use(Code::German);
  r = Computed(kClass12, kMortar_III, kUnit_Calcium_Silicate, kUnit_Perforated);
  EXPECT_NEAR(r.fk, 5.59, 5e-3);
  EXPECT_NEAR(r.E, 950 * r.fk, 1e-9);
  EXPECT_NEAR(r.E, 5313, 1);
  EXPECT_DOUBLE_EQ(r.fbk, 15);
  EXPECT_DOUBLE_EQ(r.fbt, 15 * 0.026);
  EXPECT_DOUBLE_EQ(r.gamma_M, 1.5);
  // fd is 0.85 · 5.593 / 1.5, about 3.17: the same long-term factor as under DIN, with a smaller
  // gamma_M.
  EXPECT_NEAR(r.fd, 3.17, 5e-3);
  EXPECT_DOUBLE_EQ(r.fxk1, 0);
  EXPECT_DOUBLE_EQ(r.b_value, 12);
  // Aerated concrete: fbt = 0.0656 fb / (sqrt(0.04 fb) + 0.7).
  r = Computed(kClass12, kMortar_DM, kUnit_Aerated_Concrete, kUnit_Solid);
  // The tensile strength uses the full unit strength of 15, although the fk formula for this set
  // limits it to 10. The value is about 0.667.
  EXPECT_NEAR(r.fbt, 0.0656 * 15 / (std::sqrt(0.6) + 0.7), 1e-12);
  EXPECT_DOUBLE_EQ(r.E, 550 * r.fk);

  Use(Code::En_Tables_Off);
  r = Computed(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated);
  EXPECT_DOUBLE_EQ(r.fk, 5.6);
  // Zero stands for a value that is not given; the result table prints dashes for it.
  for (double v : {r.E, r.fbk, r.fbt, r.fvk0}) EXPECT_DOUBLE_EQ(v, 0);
  EXPECT_DOUBLE_EQ(r.fxk1, 0.1);
  EXPECT_DOUBLE_EQ(r.fxk2, 0.2);
  EXPECT_DOUBLE_EQ(r.eta, 1.0);
  EXPECT_DOUBLE_EQ(r.k0, 1.0);
  // The long-term factor is 1.0 in this regime, so it does not show in the quotient, about 3.73.
  EXPECT_NEAR(r.fd, 5.6 / 1.5, 1e-12);
}

TEST_F(Masonry, UserValuesAndInvalidRecords) {
  Use(Code::Din);
  Masonry_Record r;
  Init_Masonry_Record(&r);
  EXPECT_EQ(r.unit_type, -1);
  r.user_values = 1;
  r.fk = 4;
  r.E = 4000;
  r.fbk = 12;
  r.fvk0 = 0.2;
  // This tensile strength is too small to be accepted. With 0.3 and a gamma_M0 of 1.4 the same
  // record passes below.
  r.fbt = 0.0005;
  EXPECT_EQ(Masonry_Record_Invalid(&r), 1);
  EXPECT_EQ(Compute_Masonry_Values(&r), 1);
  EXPECT_STREQ(r.class_name, "");  // unchanged
  r.fbt = 0.3;
  r.gamma_M0 = 1.4;
  EXPECT_EQ(Compute_Masonry_Values(&r), 0);
  // User values belong to no catalogue material, so the name is a placeholder.
  EXPECT_STREQ(r.material_name, "---");
  // No creep value was set in this test, so 1.5 comes from the initialisation or the computation,
  // unlike the 1.0 of the clay record above.
  EXPECT_DOUBLE_EQ(r.phi_final, 1.5);
  EXPECT_DOUBLE_EQ(r.gamma_M, 1.4 * 1.25);
  EXPECT_NEAR(r.fd, 0.85 * 4 / 1.75, 1e-12);

  Init_Masonry_Record(&r);
  // As an unsigned number -1 is larger than any valid kind, so a single upper bound also catches
  // negative indices.
  r.unit_kind = -1;  // compared unsigned
  EXPECT_EQ(Masonry_Record_Invalid(&r), 1);
  EXPECT_EQ(Compute_Masonry_Values(&r), 1);
  // The kind is made valid again, so that the density class alone causes the next failure.
  r.unit_kind = 0;
  r.density_class = 14;
  EXPECT_EQ(Compute_Masonry_Values(&r), 1);
  EXPECT_EQ(Reset_Masonry_Record(nullptr), 1);
}

TEST_F(Masonry, SingleLookups) {
  // No regime has been chosen yet: the lookups down to the switch to the German annex run on the
  // reset module without an EC6 block. The arguments are the wall thickness in mm and the height
  // in m.
  EXPECT_DOUBLE_EQ(Basement_Wall_Min_Load(240, 1.0), 6);
  EXPECT_DOUBLE_EQ(Basement_Wall_Min_Load(300, 1.75), 22.5);
  EXPECT_DOUBLE_EQ(Basement_Wall_Min_Load(600, 3.0), 30);
  // he 2.25 on the rows 300 (40) and 365 (32.5), then d 330.
  EXPECT_NEAR(Basement_Wall_Min_Load(330, 2.25), 40 - 7.5 * 30 / 65, 1e-12);
  // Thickness and height below the table take the value of its first corner, the same 6 as for 240
  // and 1.0.
  EXPECT_DOUBLE_EQ(Basement_Wall_Min_Load(100, 0.5), 6);

  EXPECT_DOUBLE_EQ(Masonry_Gamma_M(1, 2.0), 1.3);
  // For situation 5 the second argument comes back unchanged, while 1 and -1 ignore it. The
  // long-term factor treats its second argument alike for index 3.
  EXPECT_DOUBLE_EQ(Masonry_Gamma_M(5, 2.0), 2.0);
  EXPECT_DOUBLE_EQ(Masonry_Gamma_M(-1, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(Masonry_Long_Term_Factor(0, 0.7), 0.85);
  EXPECT_DOUBLE_EQ(Masonry_Long_Term_Factor(3, 0.7), 0.7);
  EXPECT_DOUBLE_EQ(Masonry_K0(0.05), 1.25);
  EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(8, kMortar_DM), 15);
  EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(9, kMortar_DM), 16);
  EXPECT_DOUBLE_EQ(Masonry_Unit_Weight(14, kMortar_II), 0);
  EXPECT_DOUBLE_EQ(Masonry_Material_Coefficient(4), 0.25);
  EXPECT_DOUBLE_EQ(Masonry_Type_Table_Value(17, 5), 4.7);
  EXPECT_DOUBLE_EQ(Masonry_Type_Table_Value(25, 3), 3.7);
  EXPECT_DOUBLE_EQ(Masonry_Type_Table_Value(16, 1), 0);
  // One past the last class, index 11, gives 0 instead of reading beyond the table.
  EXPECT_DOUBLE_EQ(Masonry_Unit_Strength(12), 0);
  EXPECT_EQ(Set_Masonry_Table_Mode(0), 1);  // no block

  Use(Code::German);
  NA_EC6_Block* b = Get_NA_EC6_Block();
  b->gamma_M_acc = 1.25;  // the stored block object is read at every call
  EXPECT_DOUBLE_EQ(Masonry_Gamma_M(1, 2.0), 1.25);
  EXPECT_DOUBLE_EQ(Masonry_Gamma_M(-1, 2.0), b->gamma_M_sls);
  EXPECT_DOUBLE_EQ(Masonry_Long_Term_Factor(0, 0.7), 0.85);
  // Asking for mode 0 still answers 1, as it does without a block.
  EXPECT_EQ(Set_Masonry_Table_Mode(0), 1);
  // A small area raises k0 to 1 / 0.85, about 1.176, where the module without a block gives 1.25.
  // From the area 0.2 below, nothing is added.
  EXPECT_NEAR(Masonry_K0(0.05), 1 / 0.85, 1e-12);
  EXPECT_DOUBLE_EQ(Masonry_K0(0.2), 1.0);
  // The lookup returns one value and delivers the b value through the pointer, so both are checked
  // after each call.
  double bv = 0;
  EXPECT_DOUBLE_EQ(Masonry_Material_Values(kUnit_Clay, kMortar_LM21, &bv), 2.0);
  EXPECT_DOUBLE_EQ(bv, 10);
  EXPECT_DOUBLE_EQ(Masonry_Material_Values(kUnit_Aerated_Concrete, kMortar_II, &bv), 0.5);
  EXPECT_DOUBLE_EQ(bv, 20);

  Use(Code::En_Tables_Off);
  EXPECT_DOUBLE_EQ(Masonry_Long_Term_Factor(0, 0.7), 1.0);
  // The unit strength follows the table mode: index 5 gives 0 while the tables are off and 15 as
  // soon as they are switched on below.
  EXPECT_DOUBLE_EQ(Masonry_Unit_Strength(5), 0);
  EXPECT_DOUBLE_EQ(Masonry_Fxk2(kUnit_Lightweight_Concrete, kMortar_LM36), 0.15);
  EXPECT_EQ(Set_Masonry_Table_Mode(1), 1);
  EXPECT_DOUBLE_EQ(Masonry_Unit_Strength(5), 15);
}

TEST_F(Masonry, ExplanationOfTheFormula) {
  const std::string title =
      " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit Mörtel:\n"_cp;
  Use(Code::German);
  int status = -1;
  EXPECT_EQ(Explained(kClass12, kMortar_III, kUnit_Calcium_Silicate, kUnit_Perforated, -1, &status),
            title +
                " f╬\\k╬r = K╬/.╬rf╬\\bk╬r╬/║╬r╬/.╬rf╬\\m╬r╬/╗╬r = 5.59 MN/m², K = 0.79, ║ = 0.585, "
                "f╬\\bk╬r = 15.00 MN/m², ╗ = 0.162, f╬\\m╬r = 10.00 MN/m²\n"_cp);
  // The status is 0 when the formula supplied fk and 1 when the value was taken from the DIN
  // tables.
  EXPECT_EQ(status, 0);
  // Half of 0.79 is 0.395, which is printed with two decimals as 0.40.
  EXPECT_NE(Explained(kClass12, kMortar_III, kUnit_Calcium_Silicate, kUnit_Perforated, -1, &status,
                      nullptr, 1)
                .find(", K = 0.40,"),
            std::string::npos);
  // Plain text replaces the markup for subscripts and powers. The switch belongs to the module and
  // stays on until it is turned off again, which the marked-up notes further down depend on.
  Set_Masonry_Plain_Text(1);
  EXPECT_EQ(Explained(kClass12, kMortar_III, kUnit_Calcium_Silicate, kUnit_Perforated, -1, &status),
            title +
                " fk = K*fbk^║*fm^╗ = 5.59 MN/m², K = 0.79, ║ = 0.585, fbk = 15.00 MN/m², ╗ = 0.162, "
                "fm = 10.00 MN/m²\n"_cp);
  // Without beta the mortar term is left out.
  EXPECT_EQ(Explained(kClass12, kMortar_DM, kUnit_Aerated_Concrete, kUnit_Solid, -1, &status),
            title + " fk = K*fbk^║ = 5.06 MN/m², K = 0.90, ║ = 0.750, fbk = 10.00 MN/m²\n"
                    " Hinweis: fbk(SFK 12) = 15.00 MN/m² > max fbk(SFK 8) = 10.00 MN/m²\n"_cp);
  Set_Masonry_Plain_Text(0);

  // Clipped from above: a note on the class of the bound.
  double fk = 0;
  const std::string high = Explained(kClass60, kMortar_II, kUnit_Clay, kUnit_Perforated, 2, &status, &fk);
  // Class 60 would enter with 75, but this set ends at class 20, so the power is taken of 25.
  EXPECT_NEAR(fk, Ec6(0.69, 25, 0.585, 2.5, 0.162), 1e-12);
  EXPECT_EQ(test_support::Count_Of(
                high, " Hinweis: f╬\\bk╬r(SFK 60) = 75.00 MN/m² > max f╬\\bk╬r(SFK 20) = 25.00 MN/m²\n"_cp),
            1);
  // The bound 30 of the concrete sets is no class: no note.
  const std::string bound = Explained(kClass60, kMortar_III, kUnit_Lightweight_Concrete,
                                      kUnit_Hollow_Block, 0, &status, &fk);
  EXPECT_NEAR(fk, Ec6(0.74, 30, 0.63, 10, 0.1), 1e-12);
  EXPECT_EQ(bound.find("Hinweis"), std::string::npos);
  // Only the title and the formula line remain; a note would add a third line break.
  EXPECT_EQ(test_support::Count_Of(bound, "\n"), 2);
}

TEST_F(Masonry, ExplanationOfTheFallbacks) {
  // The fallback texts are assembled from fixed parts: the opening, one line for each reason, the
  // closing, and then the source that is used instead.
  const std::string opening =
      " Die Druckfestigkeit von Mauerwerk kann nach EC 6 nicht bestimmt werden, da\n"_cp;
  const std::string closing = " nicht vorgesehen ist.\n";
  const std::string din = " Die Druckfestigkeit wird daher ╬uDIN 1053-100, Tab. 4 bzw. Tab. 5╬r entnommen.\n"_cp;
  Use(Code::German);
  int status = -1;
  double fk = 0;
  // The hollow clay block has no parameter set of its own, so a similar one is used and the
  // formula still runs. Class 2 gives 2.5, which is raised to the set's minimum of 5, hence the
  // warning at the end instead of a note.
  EXPECT_EQ(Explained(kClass2, kMortar_II, kUnit_Clay, kUnit_Hollow_Block, -1, &status, &fk),
            opening + " ** Mauerziegel als Hohlblockstein ** \n" +
                " ** diese Kombination aus Stein und Mörtel ** \n"_cp + closing +
                " Es werden ähnliche Festigkeiten verwendet.\n"_cp +
                " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit Mörtel:\n"_cp +
                " f╬\\k╬r = K╬/.╬rf╬\\bk╬r╬/║╬r╬/.╬rf╬\\m╬r╬/╗╬r = 2.14 MN/m², K = 0.68, ║ = 0.605, "
                "f╬\\bk╬r = 5.00 MN/m², ╗ = 0.189, f╬\\m╬r = 2.50 MN/m²\n"_cp +
                " Achtung: f╬\\bk╬r(SFK 2) = 2.50 MN/m² < min f╬\\bk╬r(SFK 4) = 5.00 MN/m² !!\n"_cp);
  EXPECT_EQ(status, 0);

  EXPECT_EQ(Explained(kClass12, kMortar_I, kUnit_Clay, kUnit_Hollow_Block, -1, &status, &fk),
            opening + " ** Mörtelgruppe I ** \n"_cp + " ** Mauerziegel als Hohlblockstein ** \n" +
                " ** diese Kombination aus Stein und Mörtel ** \n"_cp + closing + din);
  EXPECT_DOUBLE_EQ(fk, 2.5);
  EXPECT_EQ(status, 1);

  EXPECT_EQ(Explained(kClass2, kMortar_DM, kUnit_Lightweight_Concrete, kUnit_Perforated, -1,
                      &status, &fk),
            opening + " ** Leichtbeton- und Betonstein als Hochlochstein ** \n" +
                " ** Leichtbeton- und Betonstein mit Dünnbettmörtel ** \n"_cp +
                " ** diese Kombination aus Stein und Mörtel ** \n"_cp + closing);
  EXPECT_DOUBLE_EQ(fk, 0);
  // Neither the formula nor the DIN table has a value here, so the text ends without naming a
  // source. Status 0 alone therefore does not prove that a strength was found; fk has to be
  // checked as well.
  EXPECT_EQ(status, 0);

  // A set that is the annex's own for other unit types only.
  EXPECT_EQ(Explained(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated, -1, &status, &fk)
                .substr(0, opening.size() + 50),
            (opening + " ** dieser Steintyp ** \n" + closing +
             " Es werden ähnliche Festigkeiten verwendet.\n"_cp)
                .substr(0, opening.size() + 50));

  // With the tables off the stated reason is the missing national annex, not the combination of
  // unit and mortar.
  Use(Code::En_Tables_Off);
  EXPECT_EQ(Explained(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated, -1, &status, &fk),
            opening + " kein entsprechender nationaler Anhang vorgegeben ist.\n" + din);
  EXPECT_DOUBLE_EQ(fk, 5.6);
  EXPECT_EQ(status, 1);

  // DIN 1053-100: no text; a short buffer is cut and terminated.
  Use(Code::Din);
  EXPECT_EQ(Explained(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated, -1, &status, &fk), "");
  EXPECT_DOUBLE_EQ(fk, 5.6);
  Use(Code::German);
  char small[12];
  // Filling the buffer with a visible character makes a missing terminator show up in the
  // comparison.
  std::memset(small, 'x', sizeof small);
  // The status pointer may be null when the caller does not need it.
  Masonry_Fk_Explained(kClass12, kMortar_I, kUnit_Clay, kUnit_Hollow_Block, -1, 0, 0, small,
                       sizeof small, nullptr);
  // Twelve bytes hold eleven characters of text and the terminator.
  EXPECT_EQ(std::string(small), opening.substr(0, 11));
}

TEST_F(Masonry, ResultTables) {
  Use(Code::Din);
  Masonry_Record r = Computed(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated);
  const std::string din = test_support::Written([&](std::FILE* f) { Print_Masonry_Values(f, &r); });
  EXPECT_NE(din.find(" f╬\\bz╬r  \n"_cp), std::string::npos);
  // This line differs between the regimes: it ends in 4 here and in 5 for the EN table, which has
  // two flexural strength columns in place of the single one.
  EXPECT_NE(din.find("#SHOWTABLE\n0 0 4\n"), std::string::npos);
  // class, mortar, fk, eta, gamma_M, fd, E, fbk, fvk0, fbt.
  EXPECT_NE(din.find(std::string("   12      III") + "  5.60" + "  0.85" + " 1.875" + "  2.54" +
                     "    6160.0" + " " + " 12.00" + "  0.22" + "  0.40" + "\n"),
            std::string::npos);
  // The searches above point to the value or heading that is wrong; the golden file then fixes the
  // complete output.
  test_support::Expect_Golden(din, test_support::Golden_Path("material", "masonry_din.txt"));

  Use(Code::En_Tables_Off);
  r = Computed(kClass12, kMortar_III, kUnit_Clay, kUnit_Perforated);
  const std::string en = test_support::Written([&](std::FILE* f) { Print_Masonry_Values(f, &r); });
  EXPECT_NE(en.find(" f╬\\xk1╬r  f╬\\xk2╬r \n"_cp), std::string::npos);
  EXPECT_NE(en.find("#SHOWTABLE\n0 0 5\n"), std::string::npos);
  // E, fbk, fvk0 and fbt are not given: dashes; fxk1 0.10, fxk2 0.20.
  EXPECT_NE(en.find(std::string("  5.60") + "  1.00" + " 1.500" + "  3.73" + "      --- " + " " +
                    "  --- " + "  --- " + "  --- " + "  0.10" + "  0.20" + "\n"),
            std::string::npos);
  // The printed table also carries the reason for falling back to the DIN strength.
  EXPECT_NE(en.find("kein entsprechender nationaler Anhang"), std::string::npos);
  test_support::Expect_Golden(en, test_support::Golden_Path("material", "masonry_en.txt"));
  // A null stream must be tolerated; the test passes this point simply by returning from the call.
  Print_Masonry_Values(nullptr, &r);
}
