/*
 * Checks how printed text is gathered into paragraph runs and which records surround them. Setters
 * only change the wanted format; the next print compares it with the open run and either continues
 * that run or ends it with a separator and starts another. End_Para_Text must close the last run.
 */
#include "doc_fixture.hpp"

using ParaTest = DocTest;

TEST_F(ParaTest, OneRunInDefaultFormat) {
  EXPECT_EQ(Print_Para_Text(doc, "Text\n"), 0);
  EXPECT_EQ(End_Para_Text(doc), 0);
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x0\n4\n-1\n Text\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, OpenLineIsEndedAndPiecesJoin) {
  Print_Para_Text(doc, "a");
  Print_Para_Text(doc, "b\n");
  Print_Para_Text(doc, "\n");
  Print_Para_Text(doc, "tail");
  End_Para_Text(doc);
  // Each line gets a leading space, so an empty line holds just that. The unfinished tail receives
  // its line break from End_Para_Text.
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x0\n4\n-1\n ab\n \n tail\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, FormatChangeStartsNewRun) {
  Print_Para_Text(doc, "one");
  Set_Para_Style(5);
  Print_Para_Text(doc, "two\n");
  End_Para_Text(doc);
  EXPECT_EQ(Text(),
            "\n#SHOWPARA\n0x0\n4\n-1\n one\n#END_OF_TEXT\n0x4\n0x0\n5\n-1\n two\n"
            "#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, SpacesGoIntoSeparators) {
  Print_Para_Text(doc, "x\n");
  Add_Para_Space(0.25);
  Print_Para_Text(doc, "y\n");
  Add_Para_Space(0.19);
  End_Para_Text(doc);
  // A space splits the run even though the format is unchanged. The separator adds 0x1000 for the
  // space and 0x4 when another run follows, hence 0x1004 and then 0x1000.
  EXPECT_EQ(Text(),
            "\n#SHOWPARA\n0x0\n4\n-1\n x\n#END_OF_TEXT\n0x1004\n2 0.25\n0x0\n4\n-1\n y\n"
            "#END_OF_TEXT\n0x1000\n2 0.19\n-1\n");
}

TEST_F(ParaTest, SpaceBeforeFirstTextIsInTheRecord) {
  Add_Para_Space(0.5);
  Set_Para_Line_Factor(1.5);
  Print_Para_Text(doc, "z\n");
  End_Para_Text(doc);
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x410\n4\n2 0.5\n1.5\n-1\n z\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, EndFlagMarksSeparator) {
  Set_Para_Flags(0x80);
  Print_Para_Text(doc, "a\n");
  Set_Para_End_Flag();
  Set_Para_Flags(0x80);
  Print_Para_Text(doc, "b\n");
  End_Para_Text(doc);
  // Both runs have the same flags, yet b gets a record of its own because of the end flag.
  EXPECT_EQ(Text(),
            "\n#SHOWPARA\n0x80\n4\n-1\n a\n#END_OF_TEXT\n0x2104\n0x80\n4\n-1\n b\n"
            "#END_OF_TEXT\n0x100\n-1\n");
}

TEST_F(ParaTest, TabStopsListAndInterval) {
  double pos[3] = {4, 28, 30};
  Set_Para_Style(7);
  Set_Para_Tabs(0x2, nullptr, pos, 3);
  Print_Para_Text(doc, "a\n");
  Set_Para_Tab_Interval(0x11, 1.5);
  Print_Para_Text(doc, "b\n");
  End_Para_Text(doc);
  EXPECT_EQ(Text(),
            "\n#SHOWPARA\n0x40\n7\n0x0 3\n2 4\n2 28\n2 30\n-1\n a\n#END_OF_TEXT\n0x4\n"
            "0x40\n7\n0x2\n1 1.5\n-1\n b\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, TabEdgeCases) {
  double pos[150];
  for (int i = 0; i < 150; ++i) pos[i] = i;
  Set_Para_Style(4);
  Set_Para_Tabs(0x2, nullptr, pos, 150);
  // A list longer than 100 stops is cut to 100.
  EXPECT_EQ(Get_Para_Text_State().tab_count, 100);
  Clear_Para_Tabs();
  int version = Get_Para_Text_State().tab_version;
  Set_Para_Tab_Interval(0x2, 0.0);
  Set_Para_Tab_Interval(0x2, -1.0);
  Clear_Para_Tabs();
  // Intervals of zero or less and a second clear change nothing, so the version stays as it was.
  EXPECT_EQ(Get_Para_Text_State().tab_version, version);
  // The tab writer stays set: an explicit empty list.
  Print_Para_Text(doc, "q\n");
  End_Para_Text(doc);
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x40\n4\n0x0 0\n-1\n q\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(ParaTest, RefusalsWriteNothing) {
  EXPECT_EQ(End_Para_Text(doc), -1);
  EXPECT_EQ(Print_Para_Text(nullptr, "x"), -1);
  std::string long_text(1000, 'a');
  EXPECT_EQ(Print_Para_Text(doc, "%s", long_text.c_str()), -1);
  EXPECT_EQ(Text(), "");
  // 1000 characters are refused as a whole, not shortened; 999 are the most that fit.
  EXPECT_EQ(Print_Para_Text(doc, "%s", long_text.c_str() + 1), 0);
}

TEST_F(ParaTest, GeneralRecordWriters) {
  Para_Separator sep{0x100, 0.3, 2};
  EXPECT_EQ(Write_Para_Record(doc, nullptr), 0);
  EXPECT_EQ(Write_Para_Separator_And_Record(doc, &sep, nullptr), 0);
  EXPECT_EQ(Write_Para_End_Record(doc, nullptr), 0);
  // Null arguments stand for the default format and an empty separator. The given separator's
  // 0x100 is joined by 0x1000 for its space and 0x4 for the record after it.
  EXPECT_EQ(Text(), "\n#SHOWPARA\n0x0\n4\n0x1104\n2 0.3\n0x0\n4\n0x0\n-1\n");
  EXPECT_EQ(Write_Para_Record(nullptr, nullptr), -1);
}
