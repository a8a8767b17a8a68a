#include <cstdlib>
#include <cstring>
#include "common/memory.hpp"
#include <filesystem>
#include <fstream>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "doc_fixture.hpp"
#include "document/channels.hpp"
#include "document/checks.hpp"
#include "document/primitives.hpp"
#include "host/layout.h"

using ChannelTest = DocTest;

TEST_F(ChannelTest, CollectingAndBounds) {
  EXPECT_EQ(Is_Channel_Open(-1), 0);
  Open_Line_Channel(-1);
  Collect_Channel_Line(-1, "x");
  EXPECT_STREQ(Get_Channel_Line(-1, 0), "?????");
  EXPECT_EQ(Channel_Line_Count(11), 0);

  Open_Line_Channel(2);
  for (int i = 0; i < 101; ++i) Collect_Channel_Line(2, "Zeile %d", i);
  EXPECT_EQ(Channel_Line_Count(2), 100);
  EXPECT_STREQ(Get_Channel_Line(2, 99), "Zeile 99");
  EXPECT_STREQ(Get_Channel_Line(2, 100), "?????");
  EXPECT_STREQ(Get_Channel_Line(2, -1), "?????");
  Write_Channel_Text(2, 0, nullptr);  // closes without writing
  EXPECT_STREQ(Get_Channel_Line(2, 0), "?????");
}

TEST_F(ChannelTest, TextStyles) {
  Open_Line_Channel(1);
  Collect_Channel_Line(1, "a");
  Collect_Channel_Line(1, "   ");
  Collect_Channel_Line(1, "+b");
  Collect_Channel_Line(1, "c");
  Write_Channel_Text(1, 2, doc);
  EXPECT_EQ(Text(), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n  0 a\n \n    b\n  3 c\n#END_OF_TEXT\n");
  EXPECT_EQ(Is_Channel_Open(1), 0);
}

TEST_F(ChannelTest, BoxGeometry) {
  Open_Line_Channel(3);
  Collect_Channel_Line(3, "%s", std::string(40, 'w').c_str());
  Collect_Channel_Line(3, "b");
  Collect_Channel_Line(3, " ");
  Collect_Channel_Line(3, "c");
  EXPECT_NEAR(Channel_Box_Height(3, 0), 3.8 * 0.38 + 0.38, 1e-12);
  EXPECT_NEAR(Channel_Box_Height(3, 1), 3.8 * 0.286 + 0.38, 1e-12);
  Write_Channel_Box(doc, 3, -1);
  std::string t = Text();
  EXPECT_NE(t.find("#STOREYPOS\n0\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n"
                   "0.000000 7.200000 0.000000 1.824000\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(" 1  7.200000 0.000000 0.000000 0.000000\n -1\n#RESTOREYPOS\n0\n"),
            std::string::npos);
  EXPECT_EQ(Get_Left_Margin(), 0.0f);
}

TEST_F(ChannelTest, MessageListBecomesFramedBox) {
  int list = Open_Message_List();
  ASSERT_GE(list, 0);
  Message_Collect("Stufe zu hoch");
  Message_Collect("Podest zu kurz");
  Write_Message_List_To_Document(doc);
  Close_Message_List(list);
  std::string t = Text();
  EXPECT_NE(t.find(" ╬bStufe zu hoch\n ╬bPodest zu kurz\n#END_OF_TEXT\n"_cp), std::string::npos)
      << t;
  EXPECT_NE(t.find("0.000000 2.520000 0.000000 1.064000\n"), std::string::npos) << t;
}

TEST_F(ChannelTest, VersionLineReadsVersionFile) {
  auto dir = std::filesystem::temp_directory_path() / "doc_version_test";
  std::filesystem::create_directories(dir / "treppe");
  std::ofstream(dir / "treppe" / "VERSION") << "TREPPE 3.1a\n";
  setenv("EXEC", dir.c_str(), 1);
  Write_UVD_Version_Line(doc, "treppe");
  unsetenv("EXEC");
  std::string t = Text();
  EXPECT_NE(t.find("#SETMARGINS\n1 16.533369 0.000000\n"), std::string::npos) << t;
  EXPECT_NE(t.find(" TREPPE 3.1a\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// A document written through the writers renders without unreadable places.
TEST_F(ChannelTest, CombinedDocumentRenders) {
  Init_Headline_Numbering(2, 1, 0);
  Write_Headline(doc, 1, "%s", "Treppenlauf"_cp);
  Write_UVD_Text(doc, "%s", "Betonstahl: B500 mit f╬\\yk╬r = 500 N/mm²"_cp);
  Write_Check_Line(doc, "Nachweis:", 0.82, "<=", 1.0, 2, "", "erfüllt"_cp, "nicht erfüllt"_cp);

  double x[3] = {0.0, 1.5, 3.0}, v[3] = {12.5, -3.25, 0.0};
  UVD_Table_Column* c = nullptr;
  Alloc_Table_Columns(3, &c);
  std::strcpy(c[1].head, "x");
  std::strcpy(c[1].unit, "m");
  c[1].width = 6;
  c[1].decimals = 2;
  c[1].values = x;
  std::strcpy(c[2].head, "V");
  std::strcpy(c[2].unit, "kN");
  c[2].width = 8;
  c[2].decimals = 2;
  c[2].values = v;
  c[2].underline_mode = 2;
  c[2].sum = 1;
  int counts[3] = {1, 0, 0};
  const char* heads[1] = {"Querkräfte"_cp};
  UvdTabelle(doc, 3, 3, c, nullptr, nullptr, 0, 0x8, counts, heads, 0, nullptr);
  Mem_Free_Null(&c);

  Write_Headline(doc, 2, "%s", "Zeichnung");
  Open_UVD_Grafic_Uniform(doc, 0, 0, 10, 4, 1.0, 0.0, nullptr);
  Plot_Rectangle(0, 0, 10, 4);
  Plot_Fill_Pattern(3);
  Plot_Filled_Rectangle(1, 1, 3, 3);
  Plot_Boxed_Number(5, 2, 0.35, 7);
  Plot_Text_Aligned(8, 2, 4, 4, "%s", "Lauf"_cp);
  File_Printf(doc, " -1\n");

  Add_Literature_Ref("DIN EN 1992-1-1");
  Write_Literature_List(doc);
  Open_Line_Channel(5);
  Collect_Channel_Line(5, "%s", "Hinweis: Podest gelagert"_cp);
  Write_Channel_Box(doc, 5, -1);
  End_Para_Text(doc);

  std::string text = Text();
  auto pdf = std::filesystem::temp_directory_path() / "doc_combined_test.pdf";
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(text, pdf.c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    std::string cmd = "pdftotext -layout " + pdf.string() + " " + pdf.string() + ".txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(pdf.string() + ".txt");
    std::string extracted((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(extracted.find("Treppenlauf"), std::string::npos) << extracted;
    EXPECT_NE(extracted.find("Querkräfte"), std::string::npos);
    EXPECT_NE(extracted.find("Literatur und Normen"), std::string::npos);
    EXPECT_NE(extracted.find("Podest gelagert"), std::string::npos);
    std::filesystem::remove(pdf.string() + ".txt");
  }
  std::filesystem::remove(pdf);
}
