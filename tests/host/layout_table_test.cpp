// Reading result-document tables for the table sheets.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/layout.h"

namespace {

// Feeds hand-written table blocks to the reader and checks the parsed table, the refusal of
// damaged blocks and the colour settings. Stream puts a text into a temporary file and rewinds it;
// the caller closes the file and deletes each table it gets.
FILE* Stream(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

TEST(LayoutTable, ReadsErrorListAndFollowingTables) {
  FILE* f = Stream(
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Fehler 1\n Fehler 2\n#END_OF_TEXT\n\n"
      "#SHOWTABLE\n1 0 1\n Ergebnisse\n Zeile\n 1 1 -1 -1 3\n 5.4 5.6 17.5\n a b\n [m]\n 1 2\n"
      "#END_OF_TEXT\n");
  // Reading stops after the block's end line, so the next call on the same stream finds the second
  // table.
  UVD_Table* t = readUVDTableFromFILE(f);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->lines.size(), 2u);
  EXPECT_EQ(t->lines[0], "Fehler 1");
  deleteUVDTable(t);
  t = readUVDTableFromFILE(f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->head_lines.size(), 2u);
  EXPECT_EQ(t->column_heads, 1);
  EXPECT_EQ(t->unit_lines, 1);
  ASSERT_EQ(t->tabs.size(), 3u);
  EXPECT_DOUBLE_EQ(t->tabs[2], 17.5);
  // The column head and the unit line count as lines too.
  EXPECT_EQ(t->lines.size(), 3u);
  UVD_Table_Param p{0x3ff, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(UVDTablePropSheet("Ergebnisse", 0, t, &p), 0);
  // The low eight bits are cleared, 0x200 and 0x100 stay.
  EXPECT_EQ(p.flags, 0x300);
  deleteUVDTable(t);
  EXPECT_EQ(readUVDTableFromFILE(f), nullptr);  // end of stream
  std::fclose(f);
}

TEST(LayoutTable, BrokenBlocksGiveNoTable) {
  const char* broken[] = {
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Zeile\n",             // no end line
      "#SHOWTABLE\n0 0\n",                                   // short count line
      "#SHOWTABLE\n2 0 0\n Titel\n#END_OF_TEXT\n",           // a caption missing
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1 500\n",                  // too many tab positions
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n x\n#SHOWTEXT\n",       // next block before the end
      "",
  };
  for (const char* text : broken) {
    FILE* f = Stream(text);
    EXPECT_EQ(readUVDTableFromFILE(f), nullptr) << text;
    std::fclose(f);
  }
  EXPECT_EQ(readUVDTableFromFILE(nullptr), nullptr);
  EXPECT_EQ(UVDTablePropSheet("x", 0, nullptr, nullptr), -1);
}

TEST(LayoutTable, ColoursRoundTrip) {
  UVD_Table_Colours c{};
  ASSERT_EQ(getUVDTableColours(&c), 1);
  c.rgb[1][0] = 240;
  c.rgb[5][2] = 300;  // limited to 255
  setUVDTableColours(&c);
  // Starts zeroed, so the 240 can only come from the stored colours.
  UVD_Table_Colours back{};
  getUVDTableColours(&back);
  EXPECT_EQ(back.rgb[1][0], 240);
  EXPECT_EQ(back.rgb[5][2], 255);
  EXPECT_EQ(getUVDTableColours(nullptr), 0);
}

}  // namespace
