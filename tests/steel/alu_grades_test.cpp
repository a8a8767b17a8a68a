/*
 * Checks the aluminium grade table, the register of user grades and the choice of material by the
 * code word of a check. Lookups take one identifier for both kinds of grade and answer with a
 * default record when it names none, so callers get a usable pointer. The register is state of the
 * whole process, which is why the tests that depend on its contents clear it first. The last test
 * follows one grade number through the steel and aluminium tables as the code word changes.
 */
#include "steel/alu_grades.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

// This bit separates the two number ranges: 7 alone is a table row, kUser | 7 the registered grade
// with id 7.
constexpr std::int32_t kUser = kAluUserGradeBit;

// Values by hand from EN 1999-1-1, Tables 3.2a/3.2b.
TEST(AluGrades, TableRowsAgainstTheCode) {
  struct Case {
    int row;
    const char* name;
    double t_to, f_o, f_u, f_o_haz, n_p;
    int class_b;
  };
  const Case cases[] = {
      {0, "3004 H14", 6, 180, 220, 75, 23, 1},         // 3.2a
      {34, "5083 H14", 25, 280, 340, 155, 22, 0},      // 3.2a, class A
      {42, "6082 T6/T651 \xF3 6", 6, 260, 310, 125, 25, 0},  // sheet t <= 6
      {84, "6082 T6 > 5", 15, 260, 310, 125, 25, 0},   // 3.2b extrusion
      {96, "6082 T6 (T)", 100, 250, 290, 125, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const Alu_Grade_Record* g = Get_Alu_Grade(c.row);
    EXPECT_STREQ(g->name, c.name);
    EXPECT_EQ(g->t_to, c.t_to);
    EXPECT_EQ(Get_Alu_Proof_Strength(c.row), c.f_o);
    EXPECT_EQ(Get_Alu_Tensile_Strength(c.row), c.f_u);
    EXPECT_EQ(g->f_o_haz, c.f_o_haz);
    EXPECT_EQ(g->n_p, c.n_p);
    EXPECT_EQ(Is_Alu_Class_B(c.row), c.class_b);
    // The reduction factor is the ratio of the two proof strengths, 75 / 180 = 0.417 in row 0;
    // 0.006 leaves room for table values rounded to two decimals. Row 96 has no n_p and must give
    // 0, although 125 / 250 would be 0.5.
    EXPECT_NEAR(g->rho_o_haz, c.n_p == 0 ? 0.0 : c.f_o_haz / c.f_o, 0.006);
  }
  for (int row = 75; row <= 79; ++row) EXPECT_STREQ(Get_Alu_Alloy(row), "6005A") << row;
  EXPECT_STREQ(Get_Alu_Temper(30), "O/H111, t ¾ 50 mm"_cp);
  EXPECT_STREQ(Get_Alu_Temper(92), "H112, längs"_cp);
  double G = 0;
  EXPECT_EQ(Get_Alu_Modulus(12, &G), 70000.0);
  EXPECT_EQ(G, 27000.0);
}

TEST(AluGrades, IdentifiersThatNameNoGradeGiveTheDefaults) {
  Clear_Alu_Grades();
  // Row 96 exists, as the table test shows, so 97 tests the first number past the end.
  EXPECT_EQ(Get_Alu_Grade(97), Get_Default_Alu_Grade());
  EXPECT_EQ(Get_Alu_Proof_Strength(97), 180.0);
  EXPECT_EQ(Get_Alu_Max_Thickness(97), 10.0);
  // In -1 all bits are set, the user bit included, so it must fail as a user identifier as well as
  // a row.
  EXPECT_EQ(Get_Alu_Grade(-1), Get_Default_Alu_Grade());
  EXPECT_STREQ(Get_Alu_Alloy(kUser | 4), "?????");
  EXPECT_EQ(Get_Alu_Min_Thickness(kUser | 4), 0.0);
  EXPECT_EQ(Is_Alu_Class_B(kUser | 4), 0);
  EXPECT_STREQ(Get_Default_Alu_Grade()->buckling_class, "A");
}

TEST(AluGrades, UserGradesRegisterReplaceDeleteClear) {
  Clear_Alu_Grades();
  // Counted while the register is empty. The same count after the final clear shows that
  // registering, replacing and deleting release what they allocate.
  const int live = Get_Live_Alloc_Count();
  // A table row serves as the template, so that the fields not set here hold valid values.
  Alu_Grade_Record g = *Get_Alu_Grade(0);
  g.id = 7;
  g.name = "Mine";
  // The class is normalised on registration: "b" is stored as "B", while "C" and a null pointer
  // both end as "A".
  g.buckling_class = "b";
  EXPECT_EQ(Set_Alu_Grade(&g), kUser | 7);
  EXPECT_EQ(Is_Alu_Class_B(kUser | 7), 1);
  EXPECT_STREQ(Get_Alu_Grade(kUser | 7)->buckling_class, "B");
  g.buckling_class = "C";
  g.f_o = 111;
  EXPECT_EQ(Set_Alu_Grade(&g), kUser | 7);  // replaces
  EXPECT_EQ(Get_Alu_Grade_Count(), 1);
  EXPECT_EQ(Get_Alu_Proof_Strength(kUser | 7), 111.0);
  EXPECT_STREQ(Get_Alu_Grade(kUser | 7)->buckling_class, "A");
  g.buckling_class = nullptr;
  g.id = 8;
  g.alloy = nullptr;
  Set_Alu_Grade(&g);
  EXPECT_STREQ(Get_Alu_Alloy(kUser | 8), "?????");
  EXPECT_STREQ(Get_Alu_Grade(kUser | 8)->buckling_class, "A");
  // The grade found last is forgotten on delete: the index must not point
  // past the end or at the moved record.
  EXPECT_EQ(Get_Alu_Proof_Strength(kUser | 8), 111.0);
  EXPECT_EQ(Delete_Alu_Grade(kUser | 7), 1);
  EXPECT_EQ(Get_Alu_Grade_At(0)->id, kUser | 8);
  EXPECT_EQ(Get_Alu_Grade(kUser | 7), Get_Default_Alu_Grade());
  EXPECT_EQ(Delete_Alu_Grade(kUser | 7), 0);
  EXPECT_EQ(Get_Alu_Grade_At(1), Get_Default_Alu_Grade());
  EXPECT_EQ(Set_Alu_Grade(nullptr), 0);
  Clear_Alu_Grades();
  EXPECT_EQ(Get_Alu_Grade_Count(), 0);
  EXPECT_EQ(Get_Alu_Grade(kUser | 8), Get_Default_Alu_Grade());
  EXPECT_EQ(Get_Live_Alloc_Count(), live);
}

TEST(MaterialOfACheck, CodeWordChoosesTheGrades) {
  const std::int32_t alu = 2 | 0x30000, en = 1, din = 0;
  EXPECT_EQ(Grade_Id_For_Kind(2, 5), 5);
  // Only kind 1 adds the table flag; kinds 0 and 2 use the number as it is.
  EXPECT_EQ(Grade_Id_For_Kind(1, 5), 5 | kSteelEnTable);
  EXPECT_EQ(Grade_Id_For_Kind(0, 5), 5);
  // A missing code word counts as EN steel.
  EXPECT_EQ(Material_Grade_Id(nullptr, 5), 5 | kSteelEnTable);
  EXPECT_EQ(Material_Grade_Id(&alu, 5), 5);
  // S235 by EN 10025-2: 235 up to 40 mm, 215 above; by DIN 18800 240.
  EXPECT_EQ(Material_Yield_Strength(nullptr, 99, 80.0), 235.0);
  // 41 mm lies just past the 40 mm limit, so the lower value applies.
  EXPECT_EQ(Material_Yield_Strength(&en, Material_Grade_Id(&en, 5), 41.0), 215.0);
  EXPECT_EQ(Material_Yield_Strength(&din, Material_Grade_Id(&din, 5), 20.0), 240.0);
  EXPECT_EQ(Material_Yield_Strength(&alu, 34, 20.0), 280.0);
  double G = 0;
  EXPECT_EQ(Material_Modulus(nullptr, 0, &G), 210000.0);
  EXPECT_EQ(G, 81000.0);
  EXPECT_EQ(Material_Modulus(&alu, 0, &G), 70000.0);
  EXPECT_EQ(G, 27000.0);
  // The second modulus is optional: a null pointer is accepted.
  EXPECT_EQ(Material_Modulus(&en, 1 << 16, nullptr), 210000.0);
  EXPECT_STREQ(Material_Grade_Name(nullptr, 0), "?????");
  // Number 0 names no steel grade but is the first aluminium row.
  EXPECT_STREQ(Material_Grade_Name(&alu, 0), "3004 H14");
  EXPECT_STREQ(Material_Grade_Name(&en, 5 | kSteelEnTable), "S235");
}

}  // namespace
