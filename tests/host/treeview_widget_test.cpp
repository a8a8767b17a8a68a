// The tree view widget and the editable table of property sheets: items
// owned by the tree, shown rows, marking, toggling, scrolling, the scripted
// `tree` and `cell` lines, and what the rows look like on the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "events.hpp"
#include "host/treeview.h"
#include "host/winlib.h"
#include "screen.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"

namespace {

TreeView_Element* Add(TreeView* t, TreeView_Element* parent, const char* text, int flags,
                      int image = 0) {
  std::string copy = text;  // the tree keeps its own copy
  TreeView_Item item{copy.data(), flags, nullptr, image, image, nullptr};
  return addTreeViewItem(t, parent, &item);
}

std::vector<std::string> Shown(TreeView* t) {
  std::vector<std::string> out;
  for (int r = 0;; ++r) {
    TreeView_Element* e = getTreeViewElementAtPosition(t, r);
    if (!e) break;
    out.emplace_back(getTreeViewItem(t, e)->text);
  }
  return out;
}

using Names = std::vector<std::string>;

TEST(TreeViewItems, RowsFollowTheOpenFlagsAndRemovalTakesTheDescendants) {
  TreeView* t = newTreeView();
  TreeView_Element* root = Add(t, nullptr, "root", 0x8002);
  TreeView_Element* a = Add(t, root, "a", 0x8002);
  Add(t, a, "a1", 0x8010);
  TreeView_Element* a2 = Add(t, a, "a2", 0x8010);
  TreeView_Element* b = Add(t, root, "b", 0x8000);  // closed
  Add(t, b, "b1", 0x8010);
  EXPECT_EQ(Shown(t), (Names{"root", "a", "a1", "a2", "b"}));
  EXPECT_EQ(getTreeViewElementAtPosition(t, -1), nullptr);
  EXPECT_EQ(getTreeViewElementAtPosition(t, 5), nullptr);

  // The default event function marks and, on the expander, toggles.
  TreeView_Selection sel{getTreeViewItem(t, b), b, 4};
  EXPECT_EQ(Default_TreeView_Check_Event_Fct(t, &sel, TV_EVENT_TOGGLE, 0), 1);
  EXPECT_EQ(Shown(t), (Names{"root", "a", "a1", "a2", "b", "b1"}));
  TreeView_Selection got{};
  ASSERT_TRUE(getTreeViewSelection(t, &got));
  EXPECT_EQ(got.element, b);
  EXPECT_EQ(got.row, 4);
  EXPECT_EQ(Default_TreeView_Check_Event_Fct(t, &sel, 0x40, 0), 0);  // neither bit

  // A leaf never toggles; a click only marks.
  TreeView_Selection leaf{getTreeViewItem(t, a2), a2, 3};
  Default_TreeView_Check_Event_Fct(t, &leaf, TV_EVENT_CLICK | TV_EVENT_TOGGLE, 0);
  EXPECT_EQ(getTreeViewItem(t, a2)->flags, 0x8010);
  ASSERT_TRUE(getTreeViewSelection(t, &got));
  EXPECT_EQ(got.row, 3);

  // Removing "a" takes a1 and a2 (the marked one: the mark goes too).
  removeTreeViewElement(t, a);
  EXPECT_EQ(Shown(t), (Names{"root", "b", "b1"}));
  EXPECT_FALSE(getTreeViewSelection(t, &got));
  EXPECT_EQ(getTreeViewItem(t, a2), nullptr);   // gone handles are refused
  EXPECT_EQ(Add(t, a, "x", 0x8000), nullptr);
  removeTreeViewElement(t, a);  // a second removal is ignored
  setTreeViewSelection(t, &sel);
  ASSERT_TRUE(getTreeViewSelection(t, &got));
  clearTreeViewSelection(t);
  EXPECT_FALSE(getTreeViewSelection(t, &got));
  deleteTreeView(t);
  EXPECT_EQ(Add(t, nullptr, "late", 0), nullptr);
}

class TreeViewSheet : public test_support::ModuleStateTest<test_support::Prop_Sheets,
                                                           test_support::Host_Events> {
 protected:
  void SetUp() override { ASSERT_TRUE(script_.Ok()); }
  void UseScript(const std::string& text) {
    script_.Use(text, true, 640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  static std::uint32_t Px(int x, int y) {
    const host::Framebuffer& fb = host::Screen();
    return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
  }
  test_support::Headless_Script script_{"treeview_widget"};
};

struct Seen {
  int calls = 0;
  int bits = 0;
  std::string text;
};
Seen g_seen;

int Record_Event(TreeView* t, TreeView_Selection* sel, int event, int extra) {
  ++g_seen.calls;
  g_seen.bits = event;
  g_seen.text = sel->item->text;
  return Default_TreeView_Check_Event_Fct(t, sel, event, extra);
}

TEST_F(TreeViewSheet, ScriptedClicksAndTogglesReachTheEventFunctionAndScroll) {
  UseScript(
      "tree click \"item 30\"\n"
      "tree toggle \"group\"\n"
      "tree click \"hidden\"\n"
      "tree toggle \"group\"\n"
      "tree click \"hidden\"\n"   // under a closed node: dropped
      "button 1\n");
  Define_Prop_Sheet(20, 20, 420, 320, 1, 1, "Baum", 10, 1);
  Add_Single_Button_to_PS(340, 280, 1, 1, nullptr, &PS_OK_RASTER, 0);
  TreeView* t = newTreeView();
  TreeView_Element* group = Add(t, nullptr, "group", 0x8000);
  Add(t, group, "hidden", 0x8010);
  for (int i = 1; i <= 30; ++i) Add(t, nullptr, ("item " + std::to_string(i)).c_str(), 0x8010);
  TreeView_Params p{};
  p.left = 30, p.top = 50, p.right = 230, p.bottom = 229;  // ten rows of 18
  p.event_fct = &Record_Event;
  p.first_event = 48;
  activateTreeView(t, &p);
  Activate_Prop_Sheet();
  g_seen = {};

  int ev = Edit_Prop_Sheet();
  ASSERT_EQ(ev, 48);
  EXPECT_GE(updateTreeView(t, 0, 0, ev), 0);
  EXPECT_EQ(g_seen.text, "item 30");
  EXPECT_EQ(g_seen.bits, TV_EVENT_CLICK);
  EXPECT_EQ(getTreeViewTopRow(t), 21);  // rows 21..30 shown: the last one at the bottom

  ev = Edit_Prop_Sheet();
  ASSERT_EQ(ev, 48);
  updateTreeView(t, 0, 0, ev);
  EXPECT_EQ(g_seen.bits, TV_EVENT_TOGGLE);
  EXPECT_EQ(getTreeViewTopRow(t), 0);
  EXPECT_EQ(countTreeViewRows(t), 32);
  EXPECT_EQ(getTreeViewItem(t, group)->flags, 0x8002);

  ASSERT_EQ(Edit_Prop_Sheet(), 48);  // "hidden" is shown now
  updateTreeView(t, 0, 0, 48);
  EXPECT_EQ(g_seen.text, "hidden");
  EXPECT_EQ(g_seen.bits, TV_EVENT_CLICK);
  ASSERT_EQ(Edit_Prop_Sheet(), 48);  // shut again: the last click is dropped
  updateTreeView(t, 0, 0, 48);
  EXPECT_EQ(countTreeViewRows(t), 31);
  ASSERT_EQ(Edit_Prop_Sheet(), 1);
  EXPECT_EQ(g_seen.calls, 4);
  std::string tr = script_.Transcript();
  EXPECT_NE(tr.find("tree click \"item 30\"\n"), std::string::npos);
  EXPECT_NE(tr.find("tree click \"hidden\": no such item shown"), std::string::npos);
  EXPECT_NE(tr.find("tree toggle \"group\"\n"), std::string::npos);
  deleteTreeView(t);
}

TEST_F(TreeViewSheet, RowsShowExpanderImageAndMarkedText) {
  UseScript("");
  Define_Prop_Sheet(0, 0, 300, 200, 0, 0, nullptr, 10, 1);
  TreeView* t = newTreeView();
  TreeView_Element* root = Add(t, nullptr, "Gesamt", 0x8002, 1);
  TreeView_Element* leaf = Add(t, root, "Lastfall", 0x8010, 0);
  // Image 0: the document, image 1: the folder (open state: the open folder).
  int states[8] = {0, 0, 0, 0, 1, 1, 2, 2};
  int images[3] = {TV_IMAGE_DOCUMENT, TV_IMAGE_FOLDER, TV_IMAGE_OPEN_FOLDER};
  TreeView_Params p{};
  p.left = 10, p.top = 10, p.right = 200, p.bottom = 100;
  p.first_event = 48;
  setTreeViewImages(&p, 2, states, 3, images);
  TreeView_Colours keep{};
  getTreeViewColours(&keep);
  TreeView_Colours c = keep;
  c.background = Nearest_Color_Index(255, 251, 240);
  setTreeViewColours(&c);
  Activate_Prop_Sheet();
  activateTreeView(t, &p);
  showTreeViewElement(t, leaf, 1);
  // Row 0 (y 10..27, centre 19): the expander box at x 14..22 with "-",
  // the open folder (17 x 15) centred at x 32.
  EXPECT_EQ(Px(14, 19), 0x808080u);  // box outline
  EXPECT_EQ(Px(18, 19), 0x000000u);  // minus
  EXPECT_EQ(Px(18, 17), 0xFFFBF0u);  // no plus: open
  EXPECT_EQ(Px(24, 15), 0x000000u);  // open folder outline (row 3, column 0)
  EXPECT_EQ(Px(26, 16), 0xC0A040u);  // its shade, not the closed folder's white
  // Row 1 (centre 37), level 1: the dotted line from the parent, the
  // document centred at x 50, the marked text from x 61 on the marked
  // background.
  EXPECT_EQ(Px(32, 30), 0x808080u);
  EXPECT_EQ(Px(45, 30), 0x000000u);
  EXPECT_NE(Px(60, 31), 0xFFFBF0u);
  EXPECT_EQ(Px(150, 37), 0xFFFBF0u);  // right of the text: the tree background
  EXPECT_EQ(Px(100, 80), 0xFFFBF0u);
  setTreeViewColours(&keep);
  TreeView_Colours back{};
  getTreeViewColours(&back);
  EXPECT_EQ(back.background, keep.background);
  deleteTreeView(t);
}

TEST_F(TreeViewSheet, TableCellsAppendRowsWithTheDefaultAndScroll) {
  UseScript(
      "cell 7 0 1 \"2,5\"\n"      // existing row
      "cell 7 3 0 \"4\"\n"        // the append row: row 3 appears
      "cell 7 5 0 \"9\"\n"        // beyond the append row: refused
      "cell 7 4 2 \"x\"\n"        // inactive column: refused
      "cell 7 4 1 \"abc\"\n"      // no number: the default stays
      "cell 7 5 0 \"7\"\n"        // row 5 appended at the bottom: scrolls
      "button 1\n");
  Define_Prop_Sheet(20, 20, 500, 400, 1, 1, "Tabelle", 10, 1);
  Add_Single_Button_to_PS(440, 360, 1, 1, nullptr, &PS_OK_RASTER, 0);
  double a[8] = {1, 2, 3}, b[8] = {10, 20, 30}, c[8] = {0, 0, 0};
  int rows = 3;
  PS_Table_Column cols[3] = {
      {"a", 6, PS_TABLE_DOUBLE, "%.2f", a, nullptr, 0, 1},
      {"b", 6, PS_TABLE_DOUBLE, "%.2f", b, nullptr, 0, 1},
      {"c", 6, PS_TABLE_DOUBLE, "%.2f", c, nullptr, 0, -3},
  };
  int table = Add_Tabel_to_PS(40, 40, 1, 7, 3, cols, &rows, 8, 5, 1.0);
  ASSERT_GT(table, 0);
  Activate_Prop_Sheet();
  ASSERT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_DOUBLE_EQ(b[0], 2.5);
  int r = -1, col = -1;
  Get_Tabel_Edited_Cell(table, &r, &col);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(col, 1);
  ASSERT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_EQ(rows, 4);
  EXPECT_DOUBLE_EQ(a[3], 4.0);
  EXPECT_DOUBLE_EQ(b[3], 1.0);  // the default value of new cells
  EXPECT_DOUBLE_EQ(c[3], 1.0);
  ASSERT_EQ(Edit_Prop_Sheet(), 7);  // the two refused lines return nothing
  EXPECT_EQ(rows, 5);
  EXPECT_DOUBLE_EQ(b[4], 1.0);
  EXPECT_EQ(Get_Tabel_Scroll(table), 0);
  ASSERT_EQ(Edit_Prop_Sheet(), 7);
  EXPECT_EQ(Get_Tabel_Rows(table), 6);
  EXPECT_DOUBLE_EQ(a[5], 7.0);
  EXPECT_EQ(Get_Tabel_Scroll(table), 1);  // rows 1..5 of five visible
  rows = 2;
  Re_Check_Tabel(table);
  EXPECT_EQ(Get_Tabel_Scroll(table), 0);
  ASSERT_EQ(Edit_Prop_Sheet(), 1);
  std::string tr = script_.Transcript();
  EXPECT_NE(tr.find("cell 7 5 0 \"9\" refused"), std::string::npos);
  EXPECT_NE(tr.find("cell 7 4 2 \"x\" refused"), std::string::npos);
}

}  // namespace
