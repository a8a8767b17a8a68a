// The table sheet with the headless script source: the listing in the
// transcript, and a sheet that scripts drive with keys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config.hpp"
#include "events.hpp"
#include "support/headless_script.hpp"
#include "host/layout.h"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

class TableSheetScriptTest
    : public test_support::ModuleStateTest<test_support::Prop_Sheets,
                                           test_support::Host_Default_Config> {
 protected:
  void SetUp() override { ASSERT_TRUE(script_.Ok()); }

  void UseScript(const std::string& text) {
    script_.Use(text, true, 640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    pxFgc(3);
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }

  std::string Transcript() const { return script_.Transcript(); }

  static UVD_Table* ErrorList(int rows) {
    auto* t = new UVD_Table;
    t->head_lines = {"Fehler", "Nr.  Text"};
    for (int i = 1; i <= rows; ++i) t->lines.push_back(std::to_string(i) + "  Podest zu kurz");
    return t;
  }

  test_support::Headless_Script script_{"uvd_sheet_test"};
};

TEST_F(TableSheetScriptTest, ScriptKeysCloseTheSheet) {
  // Each script closes the sheet; keys before the closing one scroll it.
  const char* scripts[] = {"key ESC\n", "key ENTER\n", "key DOWN\nkey END\nkey PGUP\nkey ESC\n"};
  for (const char* script : scripts) {
    UseScript(script);
    std::vector<std::uint32_t> before = host::Screen().pixels;
    UVD_Table* t = ErrorList(60);
    UVD_Table_Param p{0x3ff, 5, 5, NPIXEL_X - 12, NPIXEL_Y - 12, (NPIXEL_X - 7) / 2,
                      (NPIXEL_Y - 7) / 2, 0};
    EXPECT_EQ(UVDTablePropSheet("Fehlermeldungen", 0, t, &p), 0) << script;
    EXPECT_EQ(p.flags, 0x300);
    EXPECT_EQ(hitkey(), -1) << script;  // every key went to the sheet
    EXPECT_TRUE(host::Screen().pixels == before) << script;
    deleteUVDTable(t);
    std::string tr = Transcript();
    EXPECT_NE(tr.find("table sheet: Fehlermeldungen"), std::string::npos);
    EXPECT_NE(tr.find("  60  Podest zu kurz"), std::string::npos);
  }
}

std::vector<std::vector<std::uint32_t>> g_shots;
void Shoot() { g_shots.push_back(host::Screen().pixels); }

int FirstDifferentRow(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  for (int y = 0; y < NPIXEL_Y; ++y)
    for (int x = 0; x < NPIXEL_X; ++x)
      if (a[static_cast<std::size_t>(y) * NPIXEL_X + x] != b[static_cast<std::size_t>(y) * NPIXEL_X + x])
        return y;
  return -1;
}

TEST_F(TableSheetScriptTest, ColumnHeadsStayWhileTheBodyScrolls) {
  // The first key comes straight to the sheet; the hook sees the screen at
  // the two waits after it: before and after End.
  UseScript("key HOME\nkey END\nkey ESC\n");
  std::vector<std::uint32_t> before = host::Screen().pixels;
  UVD_Table* t = ErrorList(80);
  t->column_heads = 1;  // "1  Podest" and "2  Podest" head the columns
  t->unit_lines = 1;
  g_shots.clear();
  Define_Call_Allways_Function(Shoot);
  Activate_Call_Allways_Function(1);
  EXPECT_EQ(UVDTablePropSheet("Ergebnisse", 0, t, nullptr), 0);
  Activate_Call_Allways_Function(0);
  deleteUVDTable(t);
  ASSERT_GE(g_shots.size(), 2u);
  int top = FirstDifferentRow(before, g_shots[0]);
  int scrolled = FirstDifferentRow(g_shots[0], g_shots[1]);
  ASSERT_GE(top, 0);
  ASSERT_GT(scrolled, top);
  // Title bar, two captions and the two fixed lines of 15 pixels stay.
  EXPECT_GE(scrolled - top, PS_TITLE_BOTTOM + 4 * 15);
}

TEST_F(TableSheetScriptTest, WithoutAKeyOnlyTheListing) {
  // The next event is a click for a later wait: the sheet leaves it there.
  UseScript("click 10 10\n");
  UVD_Table* t = ErrorList(2);
  EXPECT_EQ(UVDTablePropSheet("Ergebnisse", 0, t, nullptr), 0);
  deleteUVDTable(t);
  host::Event ev = host::NextEvent("test", 0);
  EXPECT_EQ(ev.kind, host::EventKind::Press);
  EXPECT_NE(Transcript().find("  2  Podest zu kurz"), std::string::npos);
}

}  // namespace
