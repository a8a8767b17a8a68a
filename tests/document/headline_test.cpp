/*
 * Checks headline numbers, the records a headline writes, and the bookmarks that build the
 * document's outline. Init_Headline_Numbering sets up a numbering state that successive headlines
 * advance, so the order of calls decides each number. The format version chooses between a
 * paragraph and a graphic form. Table-head documents use separate outline entries with nesting of
 * their own.
 */
#include "common/text/cp850.hpp"
#include "doc_fixture.hpp"

using HeadlineTest = DocTest;

TEST_F(HeadlineTest, NumberingAcrossLevels) {
  Init_Headline_Numbering(3, 1, 0);
  // A headline raises its own level and restarts the deeper ones, so 1.2. is followed by 2. and
  // then 2.1. Level 8 is held to the sixth place, and the levels skipped on the way show as 0.
  const int levels[] = {1, 2, 2, 1, 2, 8};
  const char* expected[] = {"1.", "1.1.", "1.2.", "2.", "2.1.", "2.1.0.0.0.1."};
  for (int i = 0; i < 6; ++i) {
    Write_Headline(nullptr, levels[i], "T");  // no document: nothing changes
    Write_Headline_Plain(doc, levels[i], "T");
    EXPECT_STREQ(Get_Headline_Number(), expected[i]);
  }
  Headline_Numbers_Off();
  EXPECT_EQ(Get_Headline_Number(), nullptr);
  Init_Headline_Numbering(3, 1, 0);
  // This title position of 1.14 comes back in the next test as the tab stop and the left margin.
  EXPECT_NEAR(Headline_Title_Position(), 3 * 0.28 + 0.3, 1e-12);
}

TEST_F(HeadlineTest, ParagraphFormWithBookmark) {
  Init_Headline_Numbering(3, 1, 0);
  Write_Headline(doc, 1, "Treppenlauf %d", 1);
  EXPECT_EQ(Text(),
            "#SETMARGINS\n1 0.000000 0.000000\n#SETYPOS\n1 0.254\n#RESERVESPACE\n3\n"
            "#BOOKMARK\n16\n ╬@1. Treppenlauf 1\n"
            "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n ╬@1.╬tTreppenlauf 1\n#END_OF_TEXT\n"
            "0x1000\n2 0.1\n-1\n#SETYPOS\n1 0.1\n#SETMARGINS\n1 1.140000 0.000000\n"
            "#SETYPOS\n1 -0.19\n"_cp);
  EXPECT_FLOAT_EQ(Get_Left_Margin(), 1.14f);
}

TEST_F(HeadlineTest, BookmarkLevels) {
  Init_Headline_Numbering(3, 1, 0);
  auto count = [&](const char* what) {
    std::string t = Text();
    int n = 0;
    for (size_t p = 0; (p = t.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  };
  Write_Headline(doc, 1, "A");
  Write_Headline(doc, 2, "B");
  Write_Headline(doc, 3, "C");
  // Kind 16 opens an outline level, 0 is a plain entry and 17 closes a level. Three headlines make
  // one of each of the first two; the close comes with D, the next headline of level 1.
  EXPECT_EQ(count("#BOOKMARK\n16\n"), 1);
  EXPECT_EQ(count("#BOOKMARK\n0\n"), 1);
  EXPECT_EQ(count("#BOOKMARK\n17\n"), 0);
  Write_Headline(doc, 1, "D");
  EXPECT_EQ(count("#BOOKMARK\n17\n"), 1);
  Clear();
  // The level opened by D is still open although the document was cleared, so closing writes one
  // 17.
  Close_Headline_Bookmarks(doc);
  EXPECT_EQ(Text(), "#BOOKMARK\n17\n");
  // Numbers off: the title alone, no indent.
  Clear();
  Headline_Numbers_Off();
  Write_Headline_Plain(doc, 2, "Ohne");
  EXPECT_NE(Text().find(" ╬HOhne╬r\n"_cp), std::string::npos);
  EXPECT_EQ(Get_Left_Margin(), 0.0f);
}

TEST_F(HeadlineTest, GraphicFormAndLevelZero) {
  Init_Headline_Numbering(2, 1, 0);
  Set_UVD_Format_Version(334);
  Write_Headline_Plain(doc, 1, "Alt");
  std::string t = Text();
  // Version 334 gives the graphic form, while 338 below gives the paragraph form. Level 0 then
  // writes neither number nor bookmark.
  EXPECT_NE(t.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.800000\n"
                   " 7 5\n 2 0.000000 0.200000 \xAE" "1.\xAF\n 2 0.910000 0.200000 \xAE" "Alt\xAF\n -1\n"),
            std::string::npos)
      << t;
  Clear();
  Set_UVD_Format_Version(338);
  Write_Headline(doc, 0, "Frei");
  EXPECT_EQ(Text(), "#SETYPOS\n1 0.114\n\n#SHOWPARA\n0x0\n4\n-1\n ╬HFrei╬r\n#END_OF_TEXT\n0x0\n-1\n"_cp);
}

// Outline entries of table-head documents: levels 1 and 2 open a level,
// level 3 opens none; an entry closes what is open at its level and deeper;
// titles lose their padding, an empty one makes no entry; another document
// starts with nothing open.
TEST_F(HeadlineTest, OutlineEntriesNestAndCloseByLevel) {
  Start_Outline(doc);
  Write_Outline_Entry(doc, 1, " Stahlbetonbemessung ");
  Write_Outline_Entry(doc, 2, "Treppenlauf %d", 1);
  Write_Outline_Entry(doc, 3, "Nachweis %d: Rissnachweis", 2);
  Write_Outline_Entry(doc, 3, "   ");
  Write_Outline_Entry(doc, 2, "Podestplatte 1 (Antritt)");
  Write_Outline_Entry(doc, 1, "Lastzusammenstellung");
  // Podestplatte closes one level before it opens its own. Lastzusammenstellung closes two, the
  // open level 2 and then level 1.
  EXPECT_EQ(Text(),
            "#BOOKMARK\n16\n Stahlbetonbemessung\n#BOOKMARK\n16\n Treppenlauf 1\n"
            "#BOOKMARK\n0\n Nachweis 2: Rissnachweis\n"
            "#BOOKMARK\n17\n#BOOKMARK\n16\n Podestplatte 1 (Antritt)\n"
            "#BOOKMARK\n17\n#BOOKMARK\n17\n#BOOKMARK\n16\n Lastzusammenstellung\n");
  Clear();  // a new document at its start
  Write_Outline_Entry(doc, 2, "Treppenlauf");
  EXPECT_EQ(Text(), "#BOOKMARK\n16\n Treppenlauf\n");
}
