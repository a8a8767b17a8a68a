// The result-table viewer driven by a scripted user: the tables of a file
// stacked in one sheet, their heights on a low screen, the font switch, the
// search across tables, and the single table sheet.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "common/workfiles.hpp"
#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "headless.hpp"
#include "host/winlib.h"
#include "stairs/document/doc_result_tables.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

struct Shown {
  int id, x1, y1, x2, y2, from;
  std::string caption;
};

class ResultTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Result_Table_Viewer();
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
  }
  void TearDown() override {
    Reset_Result_Table_Viewer();
    Exit_Prop_Sheets();
  }
  void Run_Script(const std::string& script, int height = 768) {
    Exit_Prop_Sheets();
    host_.Use_Script(script);
    host::Config c = host::GetConfig();
    c.height = height;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Init_Dialog_Style();
  }
  // A file of n tables "T1" ... with rows[i] rows each ("row k of Ti").
  FILE* Tables(const std::vector<int>& rows, const std::string& extra = "") {
    FILE* f = Open_Result_Table_File("_RT.TAB");
    EXPECT_NE(f, nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) std::fprintf(f, "#END_OF_TEXT\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
      std::fprintf(f, " T%zu\n", i + 1);
      for (int k = 1; k <= rows[i]; ++k) std::fprintf(f, " row %d of T%zu\n", k, i + 1);
      if (i + 1 == rows.size() && !extra.empty()) std::fprintf(f, " %s\n", extra.c_str());
    }
    return f;
  }
  std::vector<Shown> Activations() {
    std::vector<Shown> out;
    std::regex line("table (\\d+) at (\\d+) (\\d+) (\\d+) (\\d+) from (\\d+): ?(.*)");
    std::string t = host_.Transcript();
    size_t p = 0;
    for (size_t q; (q = t.find('\n', p)) != std::string::npos; p = q + 1) {
      std::smatch m;
      std::string l = t.substr(p, q - p);
      if (std::regex_match(l, m, line))
        out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                       std::stoi(m[5]), std::stoi(m[6]), m[7]});
    }
    return out;
  }
  Headless_Host host_;
};

}  // namespace

TEST(ResultTableHeights, ShareTheRestByExcess) {
  const int heights[3] = {100, 300, 500};
  int shown[3];
  // 600 pixels: each keeps up to 150 (400 in all), the 200 left go 0 : 150 :
  // 350 by the excess, so 0, 60 and 140 more.
  Share_Result_Table_Heights(3, heights, 150, 600, shown);
  EXPECT_EQ(std::vector<int>(shown, shown + 3), (std::vector<int>{100, 210, 290}));
  Share_Result_Table_Heights(3, heights, 150, 900, shown);  // all fit
  EXPECT_EQ(std::vector<int>(shown, shown + 3), (std::vector<int>{100, 300, 500}));
  Share_Result_Table_Heights(3, heights, 150, 300, shown);  // not even the table height
  EXPECT_EQ(std::vector<int>(shown, shown + 3), (std::vector<int>{100, 150, 150}));
  Share_Result_Table_Heights(3, heights, -5, 450, shown);   // a negative height counts as 0
  EXPECT_EQ(std::vector<int>(shown, shown + 3), (std::vector<int>{50, 150, 250}));
}

TEST_F(ResultTablesTest, TenOfTwelveTablesStackedUnderTheSearchKit) {
  Run_Script("key ESC\n");
  FILE* f = Tables(std::vector<int>(12, 2));
  Show_Result_Tables(f, 200, 40, nullptr);
  std::fclose(f);
  auto shown = Activations();
  ASSERT_EQ(shown.size(), 10u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].caption, std::string("T").append(std::to_string(i + 1)));
    EXPECT_EQ(shown[i].id, 9 + static_cast<int>(i));  // after the kit's ids 1 ... 8
    if (i > 0) {
      EXPECT_EQ(shown[i].y1, shown[i - 1].y2 + 5);  // 4 pixels apart
    }
  }
  EXPECT_EQ(host_.Transcript().find("T11"), std::string::npos);
}

TEST_F(ResultTablesTest, LowScreenSharesTheRoom) {
  // 400 pixels: three tables of 4, 20 and 40 rows keep 60 pixels each and
  // share the rest by their excess over it.
  Run_Script("key ESC\n", 400);
  FILE* f = Tables({4, 20, 40});
  Show_Result_Tables(f, 200, 60, nullptr);
  std::fclose(f);
  auto shown = Activations();
  ASSERT_EQ(shown.size(), 3u);
  // Below 600 pixels the small face (10-pixel rows): the full heights are
  // rows * 10 + 14 (frame 4, gaps 6, margin 4), at most the screen less 11:
  // 64, 224, 389.  The room is 400 - 13 - 46 (the kit) - 12 - 5 = 324; each
  // keeps up to 60 (180 in all) and the excesses 4, 164, 329 share the 144
  // left: running edges round(4 k) = 1, round(168 k) = 49, round(497 k) = 144
  // with k = 144/497.
  std::vector<int> h;
  for (const Shown& s : shown) h.push_back(s.y2 - s.y1 + 1);
  EXPECT_EQ(h, (std::vector<int>{61, 108, 155}));
  EXPECT_LE(shown[2].y2, 400 - 13);
}

TEST_F(ResultTablesTest, FontSwitchRebuildsWhereItWas) {
  // Scroll the first table by three notches, switch to the small font
  // (button 5: id 1 + 1 + 5), then close.
  Run_Script("key ESC\n");
  FILE* f = Tables({60, 60});
  Show_Result_Tables(f, 200, 60, nullptr);
  auto first = Activations();
  ASSERT_EQ(first.size(), 2u);
  const int x = (first[0].x1 + first[0].x2) / 2, y = (first[0].y1 + first[0].y2) / 2;
  Run_Script("move " + std::to_string(x) + " " + std::to_string(y) +
             "\nwheel -3\nbutton 7\nkey ESC\n");
  Show_Result_Tables(f, 200, 60, nullptr);
  std::fclose(f);
  auto shown = Activations();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].from, 0);
  EXPECT_GT(shown[2].from, 0);              // the first table where it was scrolled to
  EXPECT_EQ(shown[3].from, 0);
  // The pointer stays on the font button, not at the sheet's corner where a
  // new sheet puts it.
  EXPECT_LT(M_YPOS, shown[2].y1);
  EXPECT_NE(M_XPOS, shown[2].x1 - 8 + 10);
}

TEST_F(ResultTablesTest, SearchWrapsAndReportsNoHit) {
  // "row 2" stands in T1 and in the last table T3: forward from the last
  // table the search wraps to the first; "zzz" is nowhere.
  const std::string search = "button 1\ntype \"row 2\"\nkey ENTER\n";
  Run_Script(search + "button 5\nbutton 5\nbutton 5\nbutton 1\nkey END\n" +
             "key BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\n" +
             "type \"zzz\"\nkey ENTER\nbutton 5\nexpect \"nicht gefunden\"\nkey ESC\n");
  FILE* f = Tables({3, 1, 3});
  std::fseek(f, 0, SEEK_SET);
  Show_Result_Tables(f, 200, 60, nullptr);
  std::fclose(f);
  const std::string t = host_.Transcript();
  std::vector<std::string> hits;
  std::regex hit("table search \"row 2\": row (\\d+) of table (\\d+)");
  for (std::sregex_iterator i(t.begin(), t.end(), hit), e; i != e; ++i)
    hits.push_back((*i)[1].str() + "/" + (*i)[2].str());
  // Rows counted from the caption line "Tn" of each table.
  EXPECT_EQ(hits, (std::vector<std::string>{"3/9", "3/11", "3/9"}));
  EXPECT_NE(t.find("nicht gefunden"), std::string::npos);
}

TEST_F(ResultTablesTest, SingleTableAndNullStream) {
  Run_Script("");
  Show_Result_Tables(nullptr, 0, 0, nullptr);
  Show_Result_Table_File(nullptr);
  FILE* f = Tables({2});
  Show_Result_Table_File(f);
  std::fclose(f);
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("table sheet: Ergebnisse"), std::string::npos);
  EXPECT_NE(t.find("row 2 of T1"), std::string::npos);
  EXPECT_EQ(t.find("table 9"), std::string::npos);
}
