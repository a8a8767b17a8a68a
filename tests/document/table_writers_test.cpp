#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "doc_fixture.hpp"
#include "document/table_writers.hpp"

using TableWritersTest = DocTest;

TEST_F(TableWritersTest, FactorisedSums) {
  EXPECT_STREQ(Get_Combination_Text(-1), "???");
  Combination_List list;
  Init_Combination_List(4, 3, &list);
  // Combination 1: load case 1 alone with 1.0 and 1.0.
  for (int j = 1; j < 4; ++j) list.entries[0].first_factors[j] = 0.0;
  // Combination 2: load cases 1 and 2 with 1.35, load case 3 left out, 4 with 1.5.
  list.entries[1].first_factors[0] = list.entries[1].first_factors[1] = 1.35;
  list.load_case_numbers[2] = -1;
  list.entries[1].first_factors[3] = 1.5;
  // Combination 3: a zero second factor leaves load case 4 out.
  list.entries[2].second_factors[3] = 0.0;
  Write_Combination_Table(doc, &list);
  EXPECT_STREQ(Get_Combination_Text(0), "Lf1");
  EXPECT_STREQ(Get_Combination_Text(1), "1.35╬/.╬r(Lf1+Lf2)+1.5╬/.╬rLf4"_cp);
  EXPECT_STREQ(Get_Combination_Text(2), "Lf1+Lf2"_cp);
  EXPECT_STREQ(Get_Combination_Text(3), "???");
  std::string t = Text();
  EXPECT_NE(t.find("╬rLK"_cp), std::string::npos);
  EXPECT_NE(t.find("Faktorisierung"), std::string::npos);
  EXPECT_NE(t.find("Bemessungssit."), std::string::npos);
  EXPECT_EQ(t.find("Bezeichnung"), std::string::npos);
  EXPECT_NE(t.find("   2  ???             1.35╬/.╬r(Lf1+Lf2)+1.5╬/.╬rLf4\n"_cp), std::string::npos) << t;
  Free_Combination_List(&list);
  EXPECT_EQ(list.entries, nullptr);
}

TEST_F(TableWritersTest, RecordTable) {
  double a[2] = {1.5, 2.25}, b[2] = {10, 20};
  Rebar_Layout_Record bars[2] = {{3, 1, 2}, {0, 0, 0}};
  Table_Row_Record recs[3] = {{"As", "cm╬/2", 6, 2, a, 1.0},
                              {"N", "kN", 6, 1, b, 1.0},
                              {"Bew.", "GEW", 10, 0, bars, 1.0}};
  std::memcpy(recs[0].unit, "cm\xCE/2", 6);
  Write_Record_Table(doc, 3, 2, recs);
  std::string t = Text();
  size_t head = t.find(" 0 0 -1 -1 3\n");
  ASSERT_NE(head, std::string::npos) << t;
  int rules = 0;
  for (size_t p = 0; (p = t.find("╬{╬L 0 -1 -1 1.000000 1.000000 }"_cp, p)) != std::string::npos;
       ++p)
    ++rules;
  EXPECT_EQ(rules, 2);
  EXPECT_NE(t.find(" ╬u╬bBew.╬r╬u"_cp), std::string::npos);
}

TEST_F(TableWritersTest, OptionsWrapperPrintsEveryRowAndResetsKey) {
  double v[3] = {1, 2, 3};
  UVD_Table_Column* c = nullptr;
  Alloc_Table_Columns(2, &c);
  std::strcpy(c[1].unit, "kN");
  c[1].values = v;
  Write_Table_With_Options(doc, 2, 3, c, nullptr);
  std::string t = Text();
  EXPECT_NE(t.find("    1    1\n    2    2\n    3    3\n"), std::string::npos) << t;
  Clear();
  Table_Options o;
  Init_Table_Options(&o, 3);
  int half[3] = {1, 0, 0};
  o.half_rule_rows = half;
  o.row_mask[2] = 0;
  o.flags = 0x4;
  Write_Table_With_Options(doc, 2, 3, c, &o);
  EXPECT_NE(Text().find("    1    1\n ╬{╬L 0 -1 -1 0.500000 0.500000 }\n    2    2\n#END"_cp),
            std::string::npos)
      << Text();
  Free_Table_Options(&o);
  Mem_Free_Null(&c);
}
