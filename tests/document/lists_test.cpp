/*
 * Checks the text builders for columns, notation and literature lists, comparisons and coloured
 * rules. Column cells go through a layout that stays active until it is ended or replaced.
 * Notations and literature references collect in bounded lists, to be written out later.
 * Comparisons work on rounded values and feed the check lines.
 */
#include "common/text/cp850.hpp"
#include "document/checks.hpp"
#include "doc_fixture.hpp"

using ListTest = DocTest;

TEST_F(ListTest, TwoColumnText) {
  Begin_UVD_Columns_2(0, 5);
  Print_UVD_Column(doc, "a");
  Print_UVD_Column(doc, "b");
  End_UVD_Columns(doc);
  // A first column at 0 needs no tab stop, so one stop at 5 is enough. The layout 1, 2, 3 below
  // has three stops, and its first cell starts with a tab.
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n a╬tb\n#END_OF_TEXT\n0x0\n-1\n"_cp);
  // A new layout while one is active ends the old block at the next cell.
  Clear();
  Begin_UVD_Columns_2(0, 5);
  Print_UVD_Column(doc, "a");
  Print_UVD_Column(doc, "b");
  Begin_UVD_Columns(1, 2, 3);
  Print_UVD_Column(doc, "c");
  End_UVD_Columns(doc);
  EXPECT_EQ(Text(),
            "\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n a╬tb\n#END_OF_TEXT\n0x0\n-1\n"
            "\n#SHOWPARA\n0x40\n7\n0x0 3\n2 1\n2 2\n2 3\n-1\n ╬tc\n#END_OF_TEXT\n0x0\n-1\n"_cp);
}

TEST_F(ListTest, NotationsAreFormattedOnceAndBounded) {
  EXPECT_GT(Add_Notation("A╬\\s╬r"_cp, "Fläche %s %d", "100%", 3), 0);
  // A symbol already in the list returns 0 and keeps its first description.
  EXPECT_EQ(Add_Notation("A╬\\s╬r"_cp, "andere"), 0);
  // A stored description is printed as text, never as a format.
  EXPECT_GT(Add_Notation("p", "%s", "50%s Last"), 0);
  EXPECT_EQ(Count_Notations(), 2);
  Write_Notation_List(doc);
  std::string t = Text();
  EXPECT_NE(t.find("Fläche 100% 3\n"), std::string::npos) << t;
  EXPECT_NE(t.find("50%s Last\n"), std::string::npos) << t;
  for (int i = 0; i < 100; ++i) Add_Notation(std::to_string(i).c_str(), "d");
  EXPECT_EQ(Count_Notations(), kNotationMax);
  Drop_Notations(1000);
  EXPECT_EQ(Count_Notations(), 0);
  // A long symbol is cut before its markup pair, not inside it.
  std::string sym(23, 'x');
  // The literal is split because b is a hex digit and would otherwise join the escape.
  sym += "\xCE" "b";
  Add_Notation(sym.c_str(), "d");
  Write_Notation_Rows(doc);
  EXPECT_NE(Text().find(std::string(23, 'x') + "\xCEr - d\xCEr  \n"), std::string::npos) << Text();
}

TEST_F(ListTest, LiteratureList) {
  EXPECT_EQ(Add_Literature_Ref("DIN 1045-1"), 1);
  EXPECT_EQ(Add_Literature_Ref("EN 1992-1-1"), 2);
  // A known reference returns its existing number, counted from 1; a full list returns 0.
  EXPECT_EQ(Add_Literature_Ref("DIN 1045-1"), 1);
  Write_Literature_List(doc);
  EXPECT_EQ(Text(),
            "#RESERVESPACE\n1.43\n#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n0 0 -1 -1\n"
            "#END_OF_TEXT\n#SETYPOS\n1 -0.8\n#SETCONVERSION\n1\n#SHOWTABLE\n 0 0 2\n"
            "  [1] DIN 1045-1\n  [2] EN 1992-1-1\n0 0 -1 -1\n#END_OF_TEXT\n#SETCONVERSION\n0\n");
  for (int i = 0; i < 30; ++i) Add_Literature_Ref(std::to_string(i).c_str());
  EXPECT_EQ(Count_Literature_Refs(), kLiteratureMax);
  EXPECT_EQ(Add_Literature_Ref("neu"), 0);
}

TEST_F(ListTest, ComparisonSigns) {
  // With one decimal 2.04 rounds to 2.0, so the values count as equal and <= holds.
  EXPECT_EQ(Relation_Sign(2.04, 2.0, 1), '=');
  EXPECT_EQ(Relation_Holds(2.04, "<=", 2.0, 1), 1);
  // 1.97 is close enough below 2.0 to give -9, while 1.90 is not. A value above the limit gives
  // '>' even with the wide tolerance 0.5.
  EXPECT_EQ(Relation_Sign_Tol(1.97, 2.0, 2, 0.05), -9);
  EXPECT_EQ(Relation_Sign_Tol(1.90, 2.0, 2, 0.05), '<');
  EXPECT_EQ(Relation_Sign_Tol(2.03, 2.0, 2, 0.5), '>');
  EXPECT_STREQ(Compare_Text(10, 12, 2, 0, 3, "M", nullptr), "10.00 < 12.00  \x88 M = 12.00 ");
  EXPECT_STREQ(Compare_Text(10, 12, 2, 0, 1, "M", "kN"),
               "10.00 kN < 12.00 kN  \x88 M = 10.00 kN");
  EXPECT_STREQ(Compare_Text(10, 12, 2, 0, 4, "M", nullptr), "10.00 < 12.00");
  char out[256];
  // The text shows the relation that was found, '>', not the one asked for.
  EXPECT_STREQ(Compare_Op_Text("x", 3.2, "<=", 3.0, 1, out), "3.2 > 3.0  \x88  x = 3.0");
}

TEST_F(ListTest, CheckLineAndRules) {
  // A failed check returns 0, sets the comparison in bold and adds a line with !!.
  EXPECT_EQ(Write_Check_Line(doc, "w", 3.2, "<=", 3.0, 1, "", "ok", "zu gross"), 0);
  std::string t = Text();
  EXPECT_NE(t.find(" w ╬b3.2 > 3.0╬r  ╬bzu gross\n"_cp), std::string::npos) << t;
  EXPECT_NE(t.find(" ╬b!!\n"_cp), std::string::npos);
  Clear();
  EXPECT_EQ(Write_Check_Line(doc, "w", 2.9, "<=", 3.0, 1, "", "ok", "zu gross"), 1);
  EXPECT_EQ(Text().find("!!"), std::string::npos);
  Clear();
  Write_Colour_Line(doc, 1, 70);
  Write_Colour_Area(doc, 0, 3, -1, -1, 1.5, 0.2);
  Write_Line_Rule(doc, -2);
  // In the expected text the area's 1.5 is capped at 1 and follows the smaller 0.2.
  EXPECT_EQ(Text(), " ╬{╬R 3840 -1 -1 -1 -1}  ╬{╬R 3 -1.000000 -1.000000 0.200000 1.000000 } "
                    " ╬{╬L 0 -1 -1 0.000000 0.000000 }"_cp);
}
