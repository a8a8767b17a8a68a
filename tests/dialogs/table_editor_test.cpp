// The table editor inside a view area, driven by the headless script source.

#include <vector>

#include "dialog_fixture.hpp"
#include "dialogs/table_editor.hpp"

namespace {

struct Row {
  double a;
  double b;
};

// Number field of column a at content (x1 + 40, row y + 14).
void Draw_Row(int, int owner, int x1, int row_y, void* record) {
  auto* row = static_cast<Row*>(record);
  SV_Add_Edit_Double(owner, x1 + 40, row_y + 14, &row->a, "%6.2f", 0x1000, BLACK_CI, nullptr);
}

// Area at (10, 40): content (x, y) is at screen (x + 10, y + 40 - scroll).
// The table starts at content y 30, rows 20 high, from x 10 to 300.
class TableTest : public DialogTest {
 protected:
  void TearDown() override {
    Table_Free_Owner(area_);
    DialogTest::TearDown();
  }
  void Page(const std::string& script, int bottom = 300) {
    UseScript(script);
    area_ = Create_Scrollable_View(10, 40, 400, bottom, 0, 1);
    table_ = Table_Create(area_, 30, 10, 300, 20, sizeof(Row), Draw_Row);
    ASSERT_GE(table_, 0);
  }
  void Rows(std::vector<double> values) {
    for (double v : values) {
      Row r{v, -v};
      Table_Append_Row(table_, &r);
    }
  }
  void Build() {
    SV_Clear_Items(area_);
    Table_Build(table_);
    SV_Finish(area_);
  }
  std::vector<double> Values() {
    std::vector<double> v;
    for (void* r = Table_First_Row(table_); r; r = Table_Next_Row(table_))
      v.push_back(static_cast<Row*>(r)->a);
    return v;
  }
  std::vector<void*> Records() {
    std::vector<void*> v;
    for (void* r = Table_First_Row(table_); r; r = Table_Next_Row(table_)) v.push_back(r);
    return v;
  }
  std::vector<int> Kinds() {
    std::vector<int> v;
    for (Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next) v.push_back(it->kind);
    return v;
  }
  int Count(int kind) {
    int n = 0;
    for (int k : Kinds()) n += k == kind;
    return n;
  }
  // Waits for the click of the script and hands it to the table.
  int Click() {
    Get_Mouse_Event();
    return Table_Handle_Event(table_);
  }
  int area_ = -1, table_ = -1;
};

TEST_F(TableTest, EmptyTableShowsTheAppendRowAndAppendsTheTemplate) {
  Page("click 40 80\nclick 40 80\n");
  Table_Set_Row_Button(table_, TABLE_DELETE, 0, 2);
  Table_Set_Row_Button(table_, TABLE_APPEND, 5, 2);
  Table_Add_Column(table_, 100, 10, 0, kTable_Sortable, nullptr, 0);
  Build();
  EXPECT_EQ(Kinds(), (std::vector<int>{SV_FILLED_RECT, SV_TREE_IMAGE, SV_HOT_ZONE, SV_TREE_IMAGE,
                                       SV_HOT_ZONE}));
  // Without a template nothing is appended.
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Table_Row_Count(table_), 0);
  Row tmpl{4.5, 6.5};
  Table_Set_Template_Row(table_, &tmpl);
  Build();
  EXPECT_EQ(Click(), 2);
  ASSERT_EQ(Table_Row_Count(table_), 1);
  auto* row = static_cast<Row*>(Table_First_Row(table_));
  EXPECT_EQ(row->a, 4.5);
  EXPECT_EQ(row->b, 6.5);
  EXPECT_NE(static_cast<void*>(row), static_cast<void*>(&tmpl));
}

TEST_F(TableTest, RowLimitOffersTheUnavailablePictureOnly) {
  Page("");
  Table_Set_Row_Button(table_, TABLE_DUPLICATE, 20, 2);
  Table_Set_Row_Button(table_, TABLE_APPEND, 5, 2);
  Table_Set_Row_Button(table_, TABLE_ROW_NUMBER, -2, 14);
  Rows({1, 2, 3});
  Table_Set_Row_Limit(table_, 3);
  Build();
  EXPECT_EQ(Count(SV_HOT_ZONE), 0);
  EXPECT_EQ(Count(SV_TREE_IMAGE), 3);
  EXPECT_EQ(Count(SV_FILLED_RECT), 3);  // the row backgrounds, no append row
  EXPECT_EQ(Count(SV_TEXT), 3);         // "1:" .. "3:"
  Table_Set_Row_Limit(table_, 0);
  Build();
  EXPECT_EQ(Count(SV_HOT_ZONE), 4);
  // The first row's background starts 6 pixels higher.
  Scrollable_View_Item* first = SV_Area(area_)->first;
  EXPECT_EQ(first->y1, 24);
  EXPECT_EQ(first->y2, 50);
}

TEST_F(TableTest, DuplicatingRowTwoInsertsTheCopyAsRowThree) {
  Page("click 45 100\n");  // duplicate button of row 2: content (30, 52)-(48, 68)
  Table_Set_Row_Button(table_, TABLE_DUPLICATE, 20, 2);
  Rows({1, 2, 3, 4});
  Build();
  EXPECT_EQ(Click(), 2);
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 2, 3, 4}));
  EXPECT_EQ(Table_Row_Number(table_, Records()[2]), 3);
}

TEST_F(TableTest, SortingMovesContentsAndKeepsTheNodes) {
  Page("");
  Table_Add_Column(table_, 100, 10, 0, kTable_Sortable | kTable_Fillable, "%8.3f", 0);
  Rows({3, 1, 2});
  const std::vector<void*> nodes = Records();
  Table_Sort_Column(table_, 0, 0);
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(static_cast<Row*>(nodes[0])->b, -1.0);  // the whole record moved
  EXPECT_EQ(Records(), nodes);
  Table_Sort_Column(table_, 0, 1);
  EXPECT_EQ(Values(), (std::vector<double>{3, 2, 1}));
}

TEST_F(TableTest, FillingAColumnWithASeries) {
  Page("");
  Table_Add_Column(table_, 100, 10, 0, kTable_Fillable, nullptr, 0);
  Rows({0, 0, 0, 0, 0});
  Table_Fill_Column(table_, 0, 2, 2.5, 4.9, 10, 5);
  EXPECT_EQ(Values(), (std::vector<double>{0, 0, 10, 15, 0}));
  Table_Fill_Column(table_, 0, 1, 0, 0, 1, 0.5);
  EXPECT_EQ(Values(), (std::vector<double>{1, 1.5, 2, 2.5, 3}));
  Table_Fill_Column(table_, 0, 2, 6, 9, 7, 1);  // beyond the rows: nothing
  EXPECT_EQ(Values(), (std::vector<double>{1, 1.5, 2, 2.5, 3}));
  Table_Fill_Column(table_, 0, 2, -3, 1.5, 7, 1);  // from row 1 at least
  EXPECT_EQ(Values(), (std::vector<double>{7, 1.5, 2, 2.5, 3}));
}

TEST_F(TableTest, DownAfterAnEditOpensTheSameColumnOneRowLower) {
  Page("click 65 79\nwait 10\ntype \"7\"\nkey DOWN\nwait 10\ntype \"8\"\nkey ENTER\n");
  Rows({1, 2, 3});
  Build();
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Values(), (std::vector<double>{7, 8, 3}));
}

TEST_F(TableTest, DownAtTheBottomEdgeScrollsOneRowFirst) {
  // Area 70 pixels high: row 3's field lies below it until the area scrolls.
  Page("click 65 99\nwait 10\ntype \"5\"\nkey DOWN\nwait 10\ntype \"6\"\nkey ENTER\n", 110);
  Rows({1, 2, 3, 4, 5});
  Build();
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Values(), (std::vector<double>{1, 5, 6, 4, 5}));
  int ox = 0, oy = 0;
  SV_Inquire_Origin(area_, &ox, &oy);
  EXPECT_EQ(oy, 20);
}

TEST_F(TableTest, DeletedRowLeavesNoFieldPointingIntoIt) {
  Page("click 25 80\n");  // delete button of row 1: content (10, 32)-(24, 48)
  Table_Set_Row_Button(table_, TABLE_DELETE, 0, 2);
  Rows({1, 2, 3});
  Build();
  EXPECT_EQ(Click(), 2);
  EXPECT_EQ(Values(), (std::vector<double>{2, 3}));
  // The caller has not rebuilt yet: a repaint finds no stale field.
  EXPECT_EQ(SV_Area(area_)->first, nullptr);
  SV_Finish(area_);
  Build();
  EXPECT_EQ(Count(SV_EDIT_DOUBLE), 2);
}

TEST_F(TableTest, ClickAboveTheFirstRowReachesTheColumnButtonsOnlyWithColumns) {
  // 20 pixels above the first row: content (100, 10), screen (110, 50).
  Page("click 110 50\nclick 110 50\nwait 10\nkey ESC\n");
  Rows({1});
  Build();
  EXPECT_EQ(Click(), 0);
  Table_Add_Column(table_, 100, 10, 0, kTable_Sortable, nullptr, 0);
  Build();
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Values(), (std::vector<double>{1}));
}

TEST_F(TableTest, HandlesAreChecked) {
  Page("");
  EXPECT_EQ(Table_Row_Count(-1), 0);
  EXPECT_EQ(Table_Row_Count(54), 0);
  EXPECT_EQ(Table_First_Row(99), nullptr);
  Table_Free(table_);
  EXPECT_EQ(Table_Handle_Event(table_), 0);
  std::vector<int> all;
  for (int i = 0; i < kTable_Count; ++i) all.push_back(Table_Create(area_, 0, 0, 10, 20, 8, nullptr));
  EXPECT_EQ(all.back(), kTable_Count - 1);
  EXPECT_EQ(Table_Create(area_, 0, 0, 10, 20, 8, nullptr), -1);
}

}  // namespace

namespace {

TEST_F(TableTest, ColumnMenuSortsTheColumn) {
  Page("click 110 50\nwait 10\nkey DOWN\nkey RIGHT\nwait 10\nkey DOWN\nkey ENTER\n");
  Table_Add_Column(table_, 100, 10, 0, kTable_Sortable | kTable_Fillable, nullptr, 0);
  Rows({3, 1, 2});
  Build();
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3}));
}

// The fill dialog is centred on the 640 x 480 screen: its corner at (157, 121).
TEST_F(TableTest, FillDialogFillsARangeOfRows) {
  Page("click 110 50\nwait 10\nkey DOWN\nkey ENTER\nwait 10\n"
       "click 273 194\nwait 10\n"                               // "Zeilenausschnitt"
       "click 252 221\nwait 10\ntype \"2.5\"\nkey ENTER\nwait 10\n"  // first row
       "click 399 221\nwait 10\ntype \"4.9\"\nkey ENTER\nwait 10\n"  // last row
       "click 359 263\nwait 10\ntype \"10\"\nkey ENTER\nwait 10\n"   // start value
       "click 359 295\nwait 10\ntype \"5\"\nkey ENTER\nwait 10\n"    // increment
       "button 1\n");
  Table_Add_Column(table_, 100, 10, 0, kTable_Fillable, "%8.2f", 0);
  Rows({0, 0, 0, 0, 0});
  Build();
  EXPECT_EQ(Click(), 1);
  EXPECT_EQ(Values(), (std::vector<double>{0, 0, 10, 15, 0}));
}

}  // namespace
