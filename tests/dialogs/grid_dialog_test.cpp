// Grid dialogs, their value tables and cells, and the message window,
// driven by the headless script source.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/grid_dialog.hpp"
#include "dialogs/message_window.hpp"

namespace {

// What the callbacks of one test do; the dialog callbacks are plain
// functions, so they reach it through this pointer.
struct Script_Hooks {
  std::function<void(int area)> draw;
  std::function<int(int event)> event;
  std::function<int()> check;
  int builds = 0;
  std::vector<int> changes;  // old * 10 + new
};
Script_Hooks* g_hooks = nullptr;

void Draw(int area, int) {
  ++g_hooks->builds;
  if (g_hooks->draw) g_hooks->draw(area);
}
int Event(int event) { return g_hooks->event ? g_hooks->event(event) : 0; }
int Check(int) { return g_hooks->check ? g_hooks->check() : 0; }
int Page_Change(int old_page, int new_page) {
  g_hooks->changes.push_back(old_page * 10 + new_page);
  return 0;
}

std::vector<std::string> g_boxes;
int Capture_Sink(int op, const char* text, int) {
  if (text && (op == MSG_BOX_PRINT || op == MSG_BOX_FILL)) g_boxes.emplace_back(text);
  return 0;
}

class GridDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_hooks = &hooks_;
    g_boxes.clear();
    previous_sink_ = Set_Message_Box_Sink(Capture_Sink);
    Init_Grid_Table_Def(&def_);
    def_.event = Event;
    def_.page_change = Page_Change;
    Init_Grid_Pages(3, pages_);
    for (Grid_Page& p : pages_) {
      p.draw = Draw;
      p.check = Check;
    }
  }
  void TearDown() override {
    Set_Message_Box_Sink(previous_sink_);
    g_hooks = nullptr;
    DialogTest::TearDown();
  }
  // The screen of the fixture with these events (ids of sheet elements).
  void Events(const std::string& script) { UseScript(script); }

  Script_Hooks hooks_;
  Grid_Dialog_Def def_;
  Grid_Page pages_[3];
  Message_Box_Sink previous_sink_ = nullptr;
};

TEST_F(GridDialogTest, IntShadowsReturnRoundedHalfAwayFromZero) {
  struct {
    double edited;
    int want;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}};
  for (auto& c : cases) {
    Events("button 2000\nbutton 200\n");
    int value = 7;
    hooks_.draw = [&](int) { Grid_Add_Int_Cell(10, 30, &value, 6, nullptr); };
    hooks_.event = [&](int event) {
      if (event == 2000) *Grid_Int_Shadow(&value) = c.edited;
      return 1;
    };
    EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 1);
    EXPECT_EQ(value, c.want) << c.edited;
    int ints, factors, ranges;
    Grid_Value_Table_Counts(&ints, &factors, &ranges);
    EXPECT_EQ(ints + factors + ranges, 0);
  }
}

TEST_F(GridDialogTest, FactoredValuesLeaveInTheirOwnUnitAfterOkAndCancel) {
  for (int close : {200, 100}) {
    Events("button 2000\nbutton " + std::to_string(close) + "\n");
    double value = 0.003;
    double shown = 0;
    hooks_.draw = [&](int) {
      Grid_Add_Double_Cell(10, 30, &value, 1000, 8, 2, nullptr);
      shown = value;
    };
    hooks_.event = [&](int) {
      value = 4;  // what the user typed into the field
      return 1;
    };
    Grid_Dialog(&def_, &pages_[0]);
    EXPECT_DOUBLE_EQ(shown, 4);
    EXPECT_NEAR(value, 0.004, 1e-15) << close;
  }
  // Rebuilding a page does not multiply again.
  Events("button 2000\nbutton 2000\nbutton 200\n");
  double kn = 25000.0;
  std::vector<double> shown;
  hooks_.draw = [&](int) {
    Grid_Add_Double_Cell(10, 30, &kn, 0.001, 8, 2, nullptr);
    shown.push_back(kn);
  };
  hooks_.event = [](int) { return 1; };
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(shown, (std::vector<double>{25, 25, 25}));
  EXPECT_DOUBLE_EQ(kn, 25000.0);
  // A factor of 0 keeps the value unmultiplied, in its stored unit.
  Events("button 200\n");
  double zero_factor = 12.5;
  hooks_.draw = [&](int) { Grid_Add_Double_Cell(10, 30, &zero_factor, 0, 8, 2, nullptr); };
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_DOUBLE_EQ(zero_factor, 12.5);
}

TEST_F(GridDialogTest, RangeCellsAndOneEntryPerTarget) {
  Events("button 2000\nbutton 200\n");
  double steel = 1000;
  int counted = -1;
  hooks_.draw = [&](int) {
    EXPECT_EQ(Grid_Add_Range_Double_Cell(10, 30, &steel, nullptr), 79);
    Grid_Add_Range_Double_Cell(10, 60, &steel, nullptr);
    Grid_Value_Table_Counts(nullptr, nullptr, &counted);
  };
  hooks_.event = [&](int) {
    steel = 100;
    Grid_Clamp_To_Range(&steel);  // the field's change callback
    EXPECT_EQ(steel, 500);
    steel = 3000;
    Grid_Clamp_To_Range(&steel);
    EXPECT_EQ(steel, 2200);
    return 1;
  };
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(Grid_Clamp_To_Range(&steel), -1);  // dropped at the close
}

TEST_F(GridDialogTest, BoundedCellsLimitWithANoticeOnlyBeyondHalfAUnit) {
  Events("button 200\n");
  double a = 10.004, b = 10.01, c = 10.01;
  hooks_.draw = [&](int) {
    Grid_Add_Bounded_Double_Cell(10, 30, &a, 1, 8, 2, 0, 10, "Wert", nullptr);
    Grid_Add_Bounded_Double_Cell(10, 60, &b, 1, 8, 2, 0, 10, "Wert", nullptr);
    Grid_Add_Bounded_Double_Cell(10, 90, &c, 1, 8, 2, 0, 10, nullptr, nullptr);
  };
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(c, 10);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("Wert darf den Wert 10.00 nicht "), std::string::npos) << g_boxes[0];
}

TEST_F(GridDialogTest, CheckLabelIsBoldOnlyWhileCheckedAndActive) {
  struct {
    int value, state, bold;
  } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, -1, 1}};
  for (auto& c : cases) {
    Events("button 200\n");
    int value = c.value, state = c.state, bold = -1;
    hooks_.draw = [&](int area) {
      Grid_Add_Check_Cell(10, 30, "Anzeigen", &value, &state);
      for (Scrollable_View_Item* it = SV_Area(area)->first; it; it = it->next)
        if (it->kind == SV_CHECK_BOX) bold = it->x2;
    };
    Grid_Dialog(&def_, &pages_[0]);
    EXPECT_EQ(bold, c.bold) << c.value << " " << c.state;
  }
}

TEST_F(GridDialogTest, OnePageAndRegisterGeometry) {
  Events("button 200\nbutton 200\n");
  int x1 = 0, y1 = 0, sx = 0, sy = 0;
  hooks_.draw = [&](int area) {
    Scrollable_View_Area* a = SV_Area(area);
    x1 = a->x1;
    y1 = a->y1;
    Grid_Get_Sheet_Origin(&sx, &sy);
  };
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 1);
  EXPECT_EQ(y1 - sy, 33 + 8);  // right under the title band and the margin
  EXPECT_EQ(x1 - sx, 8);
  EXPECT_EQ(Grid_Table_Dialog(&def_, 3, pages_), 1);
  EXPECT_EQ(y1 - sy, 33 + 8 + 30 + 10);  // register band 40
  EXPECT_EQ(x1 - sx, 8 + 10);
}

TEST_F(GridDialogTest, StartPageFollowsTheRememberedPage) {
  struct {
    int remembered, start;
  } cases[] = {{-1, 0}, {1, 1}, {7, 2}};
  // The hook outlives each case: what it writes lives as long as the test.
  int current = -1;
  hooks_.draw = [&](int) { current = Grid_Current_Page(); };
  for (auto& c : cases) {
    Events("button 200\n");
    def_.remembered_page = c.remembered;
    current = -1;
    Grid_Table_Dialog(&def_, 3, pages_);
    EXPECT_EQ(current, c.start) << c.remembered;
  }
  // A tab click moves on; the next opening starts there.
  Events("button 1001\nbutton 200\nbutton 200\n");
  def_.remembered_page = 0;
  hooks_.changes.clear();
  Grid_Table_Dialog(&def_, 3, pages_);
  EXPECT_EQ(def_.remembered_page, 1);
  EXPECT_EQ(hooks_.changes, (std::vector<int>{1}));
  current = -1;
  Grid_Table_Dialog(&def_, 3, pages_);
  EXPECT_EQ(current, 1);
  hooks_.draw = nullptr;
}

TEST_F(GridDialogTest, ForcedEventsRedrawsChecksAndRequests) {
  // A forced 200 closes with OK after one build, with no event taken.
  Events("");
  def_.forced_event = 200;
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 1);
  EXPECT_EQ(hooks_.builds, 1);
  EXPECT_EQ(def_.forced_event, -1);

  // A redraw request builds the page twice per pass, not more.
  Events("button 200\n");
  hooks_.builds = 0;
  hooks_.draw = [](int) { Grid_Request_Redraw(); };
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(hooks_.builds, 2);

  // A refusing page check keeps the dialog open; the factored value is
  // shown in display units again after the rebuild.
  Events("button 200\nbutton 200\n");
  double value = 0.5;
  std::vector<double> shown;
  int answers = 0;
  hooks_.draw = [&](int) {
    Grid_Add_Double_Cell(10, 30, &value, 100, 8, 2, nullptr);
    shown.push_back(value);
  };
  hooks_.check = [&] { return answers++ == 0 ? 1 : 0; };
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 1);
  EXPECT_EQ(shown, (std::vector<double>{50, 50}));
  EXPECT_DOUBLE_EQ(value, 0.5);

  // Mode 2 has no buttons: only a request ends it.
  Events("button 2000\n");
  hooks_.check = nullptr;
  hooks_.draw = nullptr;
  def_.mode = 2;
  hooks_.event = [](int) {
    Grid_Request_Cancel();
    return 1;
  };
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 0);

  // Mode 1: "Weiter" closes like cancel.
  Events("button 100\n");
  def_.mode = 1;
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 0);
}

TEST_F(GridDialogTest, NestedDialogsKeepTheirLevelsApart) {
  Events("button 2000\nbutton 200\nbutton 200\n");
  double outer = 2, inner = 3;
  Grid_Dialog_Def inner_def;
  Init_Grid_Table_Def(&inner_def);
  Grid_Page inner_page;
  Init_Grid_Pages(1, &inner_page);
  static double* s_inner = nullptr;
  s_inner = &inner;
  inner_page.draw = [](int, int) { Grid_Add_Double_Cell(10, 30, s_inner, 10, 8, 2, nullptr); };
  hooks_.draw = [&](int) { Grid_Add_Double_Cell(10, 30, &outer, 100, 8, 2, nullptr); };
  hooks_.event = [&](int event) {
    if (event != 2000) return 0;
    EXPECT_EQ(Grid_Dialog(&inner_def, &inner_page), 1);
    EXPECT_DOUBLE_EQ(inner, 3);
    EXPECT_DOUBLE_EQ(outer, 200);  // still in display units
    return 1;
  };
  EXPECT_EQ(Grid_Dialog(&def_, &pages_[0]), 1);
  EXPECT_DOUBLE_EQ(outer, 2);
  EXPECT_EQ(Grid_Dialog_Depth(), 0);

  // A sixth level is refused: each level opens the next from its event
  // callback (a forced area event), the sixth gets 0 at once.
  Events("button 200\nbutton 200\nbutton 200\nbutton 200\nbutton 200\n");
  static Grid_Dialog_Def defs[6];
  static Grid_Page level_pages[6];
  static int refused;
  refused = -1;
  for (int i = 0; i < 6; ++i) {
    Init_Grid_Table_Def(&defs[i]);
    Init_Grid_Pages(1, &level_pages[i]);
    level_pages[i].draw = [](int, int) {};
    defs[i].forced_event = 2000;
    defs[i].event = [](int event) {
      if (event != 2000) return 0;
      int depth = Grid_Dialog_Depth();
      if (depth < 5)
        Grid_Dialog(&defs[depth], &level_pages[depth]);
      else
        refused = Grid_Dialog(&defs[5], &level_pages[5]);
      return 1;
    };
  }
  EXPECT_EQ(Grid_Dialog(&defs[0], &level_pages[0]), 1);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(defs[5].forced_event, 2000);  // nothing of the sixth ran
  EXPECT_EQ(Grid_Dialog_Depth(), 0);
}

TEST_F(GridDialogTest, AScrolledPageReopensAtItsPosition) {
  Events("button 200\nbutton 200\n");
  pages_[0].vertical_slider = 1;
  hooks_.draw = [](int area) {
    for (int i = 0; i < 60; ++i) Grid_Add_Text_Printf(10, 20 + 20 * i, "Zeile %d", i);
    (void)area;
  };
  pages_[0].scroll_y = 300;
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(pages_[0].scroll_y, 300);
  Grid_Dialog(&def_, &pages_[0]);
  EXPECT_EQ(pages_[0].scroll_y, 300);
}

TEST_F(GridDialogTest, MessageWindowLinesAndShowing) {
  Install_Message_Window();
  // Control pairs to font and line step.
  int area = Create_Scrollable_View(10, 10, 600, 400, 0, 1);
  Grid_Begin(area);
  Message_Window_X = 15;
  Message_Window_Y = 20;
  Message_Window_Line("^b^2Titel\n");
  EXPECT_EQ(Message_Window_Y, 28);
  Message_Window_Line("^pabc");
  EXPECT_EQ(Message_Window_Y, 44);
  std::vector<std::pair<std::string, int>> texts;
  for (Scrollable_View_Item* it = SV_Area(area)->first; it; it = it->next)
    if (it->kind == SV_TEXT) texts.emplace_back(it->text, it->font | (it->x2 == 1 ? 0x10000 : 0));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], std::make_pair(std::string("Titel"), 0x11000));
  EXPECT_EQ(texts[1], std::make_pair(std::string("abc"), 0));

  // Markup: a colour command and a shaded one.
  SV_Clear_Items(area);
  Grid_Begin(area);
  std::string line = "a\xCE" "C5 rot\xCE" "xb\xCE" "Bgrau\xCE" "x";
  Draw_Markup_Text(15, 20, line.c_str());
  std::vector<std::string> parts;
  int red = -1, shaded = -1;
  for (Scrollable_View_Item* it = SV_Area(area)->first; it; it = it->next) {
    parts.emplace_back(it->text);
    if (parts.back() == "rot") red = it->colour;
    if (parts.back() == "grau") shaded = it->x2;
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "rot", "b", "grau"}));
  EXPECT_EQ(red, 5);
  EXPECT_EQ(shaded, 2);
  SV_Release(area);

  // A free list shows nothing.
  EXPECT_EQ(Show_Notice_List(), 1);

  // A wide list opens 800 wide with a slider; afterwards messages go where
  // the mode before the showing sent them.
  Events("button 100\nbutton 100\n");
  Install_Message_Window();
  int index = Open_Message_List();
  Set_Message_List_Title(index, "Hinweise");
  Message_Collect("%s", std::string(150, 'W').c_str());
  Set_Message_Mode(0);
  g_boxes.clear();
  Show_Message_List(index, 4);
  EXPECT_EQ(Message_Window.width, 800);
  EXPECT_TRUE(g_boxes.empty());  // drawn in the window, not in a box
  EXPECT_EQ(Get_Message_Mode(), 0);
  Message_Out("danach");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "danach");
  Close_Message_List(index);

  index = Open_Message_List();
  Message_Collect("kurz");
  Show_Message_List(index, 4);
  EXPECT_LT(Message_Window.width, 800);
  Close_Message_List(index);
  Set_Message_Window_Calls(nullptr, nullptr);
}

}  // namespace
