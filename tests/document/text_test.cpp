#include "common/text/cp850.hpp"
#include "doc_fixture.hpp"

using TextTest = DocTest;

TEST_F(TextTest, TrimZerosAndSuperscripts) {
  Set_Trim_Zeros(1);
  Write_UVD_Text(doc, "x = %.2f m, n = %.2f, v %s", 2.5, 3.0, "1.0.0");
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x0\n7\n-1\n x = 2.5 m, n = 3, v 1\n#END_OF_TEXT\n0x0\n-1\n");
  Clear();
  Set_Trim_Zeros(0);
  Write_UVD_Text(doc, "%s", "A╬\\s cm² x"_cp);
  EXPECT_NE(Text().find(" A╬\\s cm╬/2╬r╬\\ x\n"_cp), std::string::npos);
}

TEST_F(TextTest, OneLineTextsBothForms) {
  Write_UVD_Text_Line(doc, "Zeile");
  std::string without = Text();
  Clear();
  Write_UVD_Text_Line(doc, "Zeile\n");
  EXPECT_EQ(Text(), without);
  EXPECT_EQ(without, "\n#SHOWPARA\n0x0\n3\n-1\n Zeile\n#END_OF_TEXT\n0x0\n-1\n");

  Clear();
  Set_UVD_Format_Version(334);
  Write_UVD_Text_Line(doc, "Alt");
  Write_UVD_Text(doc, "%s", "╬_U╬r"_cp);
  EXPECT_EQ(Text(), "#SHOWTABLE\n 0 0 1\n Alt\n 0 0 0 0\n#SETYPOS\n1 -0.85\n"
                    "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬_U╬r\n \n#END_OF_TEXT\n"
                    "#SETYPOS\n1 -0.38\n#SETYPOS\n1 -0.601133\n"_cp);
  // "%" in a formatted text is no conversion afterwards.
  Clear();
  Set_UVD_Format_Version(338);
  Write_UVD_Title_Line(doc, "%s", "100 %d");
  EXPECT_NE(Text().find(" 100 %d\n"), std::string::npos);
}

TEST_F(TextTest, PageGeometry) {
  EXPECT_EQ(Chars_Per_Line(4), 96);
  EXPECT_EQ(Chars_Per_Line(11), 96);
  Set_Left_Margin(doc, 8.5f);
  EXPECT_EQ(Chars_Per_Line(4), 48);
  EXPECT_EQ(Text(), "#SETMARGINS\n1 8.500000 0.000000\n");
  EXPECT_EQ(Trimmed_Length("ab  "), 2);
  EXPECT_EQ(Trimmed_Length("   "), 0);
}

TEST_F(TextTest, PositionPool) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Keep_UVD_YPosition(doc), i);
  EXPECT_EQ(Keep_UVD_YPosition(doc), -1);
  Return_UVD_YPosition(doc, 3);
  EXPECT_EQ(Keep_UVD_YPosition(doc), 3);
  EXPECT_EQ(Keep_UVD_YPosition(nullptr), -1);
  Clear();
  Return_UVD_YPosition_Keep(doc, 12);
  Return_UVD_YPosition(doc, -1);
  EXPECT_EQ(Text(), "");
}

TEST_F(TextTest, MarkupTests) {
  const char* t = "a╬bB╬rc╬bD"_cp;
  EXPECT_EQ(Is_Bold_Open(t, 3), 1);
  EXPECT_EQ(Is_Bold_Open(t, 6), 0);
  EXPECT_EQ(Is_Bold_Open(t, 20), 1);
  EXPECT_EQ(Is_Subscript_Open(t, 20), 0);
  char buffer[12] = "x\xFDy\xFD";
  Replace_Keep_Markup(buffer, "\xFD", "╬/2╬r"_cp, sizeof buffer);
  EXPECT_STREQ(buffer, "x╬/2╬ry╬/2"_cp);  // cut to the buffer
}

TEST_F(TextTest, MarkedTextAndVersionLine) {
  Write_UVD_Marked_Text(doc, "Warnung", 0);
  std::string t = Text();
  EXPECT_NE(t.find("#SETMARGINS\n1 17.000000 0.000000\n"), std::string::npos);
  EXPECT_NE(t.find(" ╬b!!\n"_cp), std::string::npos);
  EXPECT_EQ(Get_Left_Margin(), 0.0f);
  Clear();
  Write_UVD_Version_Text(doc, "treppe", nullptr);
  EXPECT_NE(Text().find(" TREPPE Version: ???\n"), std::string::npos);
}
