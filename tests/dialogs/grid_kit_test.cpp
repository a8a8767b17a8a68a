// The grid cell kit: widths, cells, level scale, grade lists, registrations,
// the tracker, and world drawing into the kit's area.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/grid_kit.hpp"
#include "dialogs/table_editor.hpp"

namespace {

class GridTest : public test_support::With_Module_State<DialogTest,
                                                        test_support::Grid_Registrations,
                                                        test_support::Grid_World> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    while (Grid_Registration_Count > 0) Grid_Pop_Registration();
    Grid_Reset_Tracker();
    area_ = Create_Scrollable_View(10, 40, 400, 300, 0, 0);
    Grid_Begin(area_);
    Grid_Set_World_Transform(0, 0, 0, 1);
    Grid_Set_World_Lines(1);
  }
  std::vector<Scrollable_View_Item*> Items(int kind = 0) const {
    std::vector<Scrollable_View_Item*> v;
    for (Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next)
      if (kind == 0 || it->kind == kind) v.push_back(it);
    return v;
  }
  // A text whose kit width in the font is exactly w.
  static std::string Text_Of_Width(int w, int font) {
    for (int k = 0; k < 30; ++k)
      for (int j = 0; j < 30; ++j) {
        std::string t = std::string(static_cast<std::size_t>(k), 'a') +
                        std::string(static_cast<std::size_t>(j), 'i');
        if (Grid_Text_Width(t.c_str(), font) == w) return t;
      }
    return "";
  }
  int area_ = -1;
};

int Width(const char* text) {
  Pop_RFont(0x1000);
  const int w = Get_Text_Width(text);
  Push_RFont();
  return w;
}

TEST_F(GridTest, WidthsCountMarkupContentOnly) {
  EXPECT_EQ(Grid_Text_Width("", 0x1000), 0);
  EXPECT_EQ(Grid_Text_Width("", 0x21000), 2);
  EXPECT_EQ(Grid_Text_Width("W", 0x1000), Width("W") + 3);
  EXPECT_EQ(Grid_Text_Width("W", 0x11000), Width("W") + 5);

  Pop_RFont(0x1000);
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"a\xCE" "Bbcd\xCE}e", Width("a") + Width("bcd") + Width("e")},
      {"a\xCE" "bbcd\xCE}e", Width("a") + Width("bcd") + Width("e")},
      {"a\xCE" "Cred word\xCE}e", Width("a") + Width("word") + Width("e")},
      {"a\xCE" "Xbcd\xCE}e", Width("a") + Width("e")},
      {"\xCE" "Bm\xCE}", Width("m")},
      {"a\xCE" "Bbcd", Width("a") + Width("bcd")},  // no closing escape: the text ends
  };
  for (const Case& c : cases) EXPECT_EQ(Get_Markup_Text_Width(c.text.c_str()), c.expected) << c.text;
  Push_RFont();
}

TEST_F(GridTest, CellsReturnTheirWidthsAndGreyWhenInactive) {
  int on = 1, off = 0;
  EXPECT_EQ(Grid_Add_Text_Cell(5, 20, "Wert", &on), Grid_Text_Width("Wert", 0x1000));
  EXPECT_EQ(Grid_Add_Text_Cell(5, 40, "Wert", &off), Grid_Text_Width("Wert", 0x1000));
  auto texts = Items(SV_TEXT);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->colour, BLACK_CI);
  EXPECT_EQ(texts[1]->colour, Grid_Inactive_Colour());

  // Centred with alignment 4: a width of 51 starts 26 left of x.
  const std::string t51 = Text_Of_Width(51, 0x1000);
  ASSERT_FALSE(t51.empty());
  EXPECT_EQ(Grid_Add_Aligned_Text(200, 60, t51.c_str(), 4, 4, &on), 51);
  EXPECT_EQ(Items(SV_TEXT).back()->x1, 174);
  EXPECT_EQ(Items(SV_TEXT).back()->y1, 65);
  Grid_Add_Aligned_Text(200, 60, t51.c_str(), 0, 1, &on);
  EXPECT_EQ(Items(SV_TEXT).back()->x1, 149);
  EXPECT_EQ(Items(SV_TEXT).back()->y1, 69);

  // Index text: small font, one pixel lower, after the main text.
  const int main_w = Grid_Text_Width("A", 0x1000);
  EXPECT_EQ(Grid_Add_Indexed_Text(10, 80, "A", "sl", &on),
            main_w + Grid_Text_Width("sl", 0x1002) + 1);
  EXPECT_EQ(Items(SV_TEXT).back()->x1, 10 + main_w + 1);
  EXPECT_EQ(Items(SV_TEXT).back()->y1, 81);
  EXPECT_EQ(Grid_Add_Indexed_Text(10, 100, "A", "", &on), main_w);

  // A hot text has its zone only while active.
  int target = 0;
  const int zones = static_cast<int>(Items(SV_HOT_ZONE).size());
  Grid_Add_Hot_Text(10, 120, "los", 7, &target, &off);
  EXPECT_EQ(static_cast<int>(Items(SV_HOT_ZONE).size()), zones);
  const int w = Grid_Add_Hot_Text(10, 120, "los", 7, &target, &on);
  auto zone = Items(SV_HOT_ZONE).back();
  EXPECT_EQ(zone->x1, 10);
  EXPECT_EQ(zone->y1, 110);
  EXPECT_EQ(zone->x2, 10 + w);
  EXPECT_EQ(zone->ival3, 18);

  // Text fields: padded in place; the state decides editing and colour.
  char buffer[16] = "abcdefgh";
  Grid_Add_Padded_Text_Field(10, 140, buffer, 5, 1);
  EXPECT_STREQ(buffer, "abcde");
  char shorter[16] = "ab";
  EXPECT_EQ(Grid_Add_Text_Field_Width(10, 160, shorter, 4, 6, 0), 8 * 6 + 19);
  EXPECT_STREQ(shorter, "ab    ");
  auto fields = Items(SV_EDIT_TEXT);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->x1, 17);
  EXPECT_NE(*fields[0]->active, 0);
  EXPECT_EQ(*fields[1]->active, 0);
  EXPECT_EQ(fields[1]->colour, Grid_Inactive_Colour());
  char empty[4] = "";
  EXPECT_EQ(Grid_Add_Text_Field(10, 180, empty, 0, -1), 13);
  EXPECT_EQ(Grid_Last_Cell_Rect()[2], 167);
  EXPECT_EQ(Grid_Last_Cell_Rect()[3], 185);

  // Without an area nothing is added.
  const std::size_t all = Items().size();
  Grid_Begin(-1);
  EXPECT_EQ(Grid_Add_Text_Cell(5, 20, "Wert", &on), 0);
  EXPECT_EQ(Grid_Add_Text_Printf(5, 20, "%d", 12), 0);
  Grid_Begin(area_);
  EXPECT_EQ(Items().size(), all);
}

TEST_F(GridTest, FormattedCellsAreBounded) {
  const std::string long_text(1000, 'x');
  Grid_Add_Text_Printf(5, 20, "%s", long_text.c_str());
  EXPECT_EQ(std::strlen(Items(SV_TEXT).back()->text), 255u);
}

TEST_F(GridTest, ColumnWidthAndLevelScale) {
  const std::string t70 = Text_Of_Width(70, 0x1000);
  ASSERT_FALSE(t70.empty());
  char texts[3][40] = {"a", "", ""};
  std::snprintf(texts[1], sizeof texts[1], "%s", t70.c_str());
  EXPECT_EQ(Grid_Column_Width(&texts[0][0], 40, 3, 0x1000), 97);
  EXPECT_EQ(Grid_Column_Width(&texts[0][0], 40, 0, 0x1000), 33);

  Grid_Level_Defaults();
  EXPECT_EQ(Grid_Level_X(2), 50);
  EXPECT_EQ(Grid_Level_X(0.26), 15);
  Grid_Level_Colour_Defaults();
  const int entries[3] = {Grid_Level_Colour_A(29), Grid_Level_Colour_A(49), Grid_Level_Colour_A(50)};
  EXPECT_EQ(entries[0], BLACK_CI);
  EXPECT_EQ(entries[1], Nearest_RGB_Color(100, 72, 49));
  EXPECT_EQ(entries[2], Nearest_RGB_Color(0, 0, 150));
  Grid_Set_Level_Colour_B(7, RED_CI);  // beyond the last entry: the last one
  EXPECT_EQ(Grid_Level_Colour_B(1000), RED_CI);
}

TEST_F(GridTest, GradeLists) {
  Grade_List* all = Build_Concrete_Grade_List(1, 1 | 2 | 4 | 8);
  EXPECT_EQ(all->count, 35);
  EXPECT_EQ(all->option, 1);
  EXPECT_STREQ(Grade_List_Text(all, Grade_List_Find(all, 5, 0)), "C12/15");
  EXPECT_STREQ(Grade_List_Text(all, Grade_List_Find(all, 5, 2)), "LC12/13");
  EXPECT_STREQ(Grade_List_Text(all, Grade_List_Find(all, 20, 0)), "frei");
  EXPECT_EQ(Grade_List_Find(all, 99, 0), 0);
  int code = 0, flags = 0;
  EXPECT_EQ(Grade_List_Entry(all, 5, &code, &flags), 4);  // separator: the entry before it
  EXPECT_EQ(code, 4);
  EXPECT_EQ(flags, 1);
  Grade_List_Entry(all, 35, &code, &flags);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(flags, 0);
  Free_Grade_List(all);

  Grade_List* plain = Build_Concrete_Grade_List(0, 1);
  EXPECT_EQ(plain->count, 5);
  Free_Grade_List(plain);
  Grade_List* modern = Build_Concrete_Grade_List(1, 0);
  EXPECT_EQ(modern->count, 15);
  EXPECT_STREQ(Grade_List_Text(modern, 14), "C100/115");
  Free_Grade_List(modern);

  Grade_List* rebar = Build_Rebar_Grade_List(2);
  EXPECT_EQ(rebar->count, 8);
  EXPECT_STREQ(Grade_List_Text(rebar, 4), "B500A");
  EXPECT_EQ(rebar->flags[7], 32);
  Free_Grade_List(rebar);
  Grade_List* old = Build_Rebar_Grade_List(0);
  EXPECT_EQ(old->count, 3);
  Free_Grade_List(old);
  Grade_List* mode1 = Build_Rebar_Grade_List(1);
  EXPECT_STREQ(Grade_List_Text(mode1, 5), "BSt 500 (B)");
  Free_Grade_List(mode1);
}

TEST_F(GridTest, RegistrationStack) {
  int dx = 3, dy = 4;
  Grid_Push_Registration(11, area_, 100, 200, 300, 400, &dx, &dy);
  EXPECT_EQ(Grid_Tracker_Installed, 1);
  Grid_Push_Registration(12, area_ + 1, 1, 2, 3, 4, nullptr, nullptr);
  Grid_Push_Registration(13, area_, 110, 210, 300, 400, &dx, &dy);
  Grid_Begin(area_);
  EXPECT_EQ(Grid_Kit.registration_id, 13);  // the last entry of the area wins
  EXPECT_EQ(Grid_Kit.area_screen_x, 110);
  EXPECT_EQ(Grid_Kit.area_screen_y, 210);
  for (int i = 0; i < 30; ++i) Grid_Push_Registration(20 + i, 7, 0, 0, 0, 0, nullptr, nullptr);
  EXPECT_EQ(Grid_Registration_Count, kGrid_Registrations);
  Grid_Begin(19);  // no entry: screen position unknown, the id kept
  EXPECT_EQ(Grid_Kit.area_screen_x, -1000);
  EXPECT_EQ(Grid_Kit.registration_id, 13);
  while (Grid_Registration_Count > 1) Grid_Pop_Registration();
  EXPECT_EQ(Grid_Tracker_Installed, 1);
  Grid_Pop_Registration();
  EXPECT_EQ(Grid_Tracker_Installed, 0);
}

// Content (x, y) of the area is at screen (x + 10, y + 40).
TEST_F(GridTest, HintBoxStaysAcrossNeighbouringCellsAndLeavesTheScreenAsItWas) {
  const int gate = Add_Escape_Area_to_PS(0, 0, 5, 5, 1, 77);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Grid_Push_Registration(gate, area_, 10, 40, 400, 300, &dx, &dy);
  Grid_Begin(area_);
  Grid_Add_Text_Cell(20, 30, "Kennwert", nullptr);
  SV_Finish(area_);
  const std::vector<std::uint32_t> before(host::Screen().pixels.begin(),
                                          host::Screen().pixels.end());

  auto hint = [&](int i, int x1, const char* line) {
    Grid_Hover_Text& t = Grid_Hover_Texts[i];
    t = Grid_Hover_Text{};
    t.id = gate;
    t.x1 = x1, t.x2 = x1 + 40, t.y1 = 20, t.y2 = 40;
    t.line_count = 1;
    std::snprintf(t.lines[0], sizeof t.lines[0], "%s", line);
    t.box_width = 80, t.box_height = 20, t.placement = 1, t.horizontal_mode = 0;
  };
  hint(0, 20, "erster");
  hint(1, 60, "zweiter");
  Grid_Kit.hover_text_count = 2;

  const std::uint32_t frame = 0x404040;
  M_XPOS = 40, M_YPOS = 70;  // in the first cell
  Grid_Track_Buttons();
  // Box below the cell: left at the cell's centre 40 -> screen 50, top 40 + 5 -> 85.
  EXPECT_EQ(Pixel(50, 95), frame);
  EXPECT_EQ(Pixel(130, 95), frame);
  M_XPOS = 80;  // into the second cell: the first box stays
  Grid_Track_Buttons();
  EXPECT_EQ(Pixel(50, 95), frame);
  EXPECT_NE(Pixel(170, 95), frame);
  M_XPOS = 300, M_YPOS = 250;  // out of every cell
  Grid_Track_Buttons();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), host::Screen().pixels.begin()));

  // An inactive gate shows nothing.
  Change_Activity_PS(gate, 0);
  M_XPOS = 40, M_YPOS = 70;
  Grid_Track_Buttons();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), host::Screen().pixels.begin()));
}

TEST_F(GridTest, HoverButtonLabelIsDrawnAndRemoved) {
  const int gate = Add_Escape_Area_to_PS(0, 0, 5, 5, 1, 78);
  Grid_Push_Registration(gate, area_, 10, 40, 400, 300, nullptr, nullptr);
  Grid_Begin(area_);
  SV_Finish(area_);
  const std::vector<std::uint32_t> before(host::Screen().pixels.begin(),
                                          host::Screen().pixels.end());
  const int red = Nearest_RGB_Color(255, 0, 0);
  Grid_Hover_Buttons[0] = Grid_Hover_Button{gate, nullptr, nullptr, 100, 160, 100, 130, 0,
                                            "HHHH", 0x11000, 105, 120, red};
  Grid_Kit.hover_button_count = 1;
  M_XPOS = 130, M_YPOS = 155;
  Grid_Track_Buttons();
  int reds = 0;
  for (int y = 140; y < 170; ++y)
    for (int x = 110; x < 170; ++x) reds += Pixel(x, y) == 0xFF0000;
  EXPECT_GT(reds, 20);
  M_XPOS = 300;
  Grid_Track_Buttons();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), host::Screen().pixels.begin()));
}

// ---- world drawing ------------------------------------------------------------

TEST_F(GridTest, WorldLinesTransformAndRound) {
  Grid_Line_World(10, 20, 30, 20);
  Grid_Set_World_Transform(5, 5, 0, 2);
  Grid_Line_World(10, 20, 30, 20);
  Grid_Set_World_Transform(0, 0, 0, 1);
  Grid_Line_World(-2.5, 2.5, 2.4, -2.4);
  auto lines = Items(SV_LINE);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ((std::vector<int>{lines[0]->x1, lines[0]->y1, lines[0]->x2, lines[0]->y2}),
            (std::vector<int>{10, 20, 30, 20}));
  EXPECT_EQ((std::vector<int>{lines[1]->x1, lines[1]->y1, lines[1]->x2, lines[1]->y2}),
            (std::vector<int>{15, 35, 55, 35}));
  EXPECT_EQ((std::vector<int>{lines[2]->x1, lines[2]->y1, lines[2]->x2, lines[2]->y2}),
            (std::vector<int>{-3, 3, 2, -2}));
  EXPECT_EQ(lines[0]->colour, Grid_Get_Text_Colour());

  double x = 7, y = 3;
  Grid_Set_World_Transform(4, -2, 0.4, 1.5);
  Grid_World_To_Screen(&x, &y);
  Grid_Screen_To_World(&x, &y);
  EXPECT_NEAR(x, 7, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  EXPECT_DOUBLE_EQ(Grid_World_Screen_Distance(0, 0, 3, 4), 7.5);
}

TEST_F(GridTest, LinesSwitchKeepsFillsAndDimensions) {
  const double xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10};
  Grid_Set_World_Lines(0);
  Grid_Line_World(0, 0, 10, 10);
  Grid_Rect_World(0, 0, 10, 10);
  Grid_Circle_World(50, 50, 10);
  Grid_Arc_World(50, 50, 10, 0, 1);
  Grid_Polygon_World(3, xs, ys);
  EXPECT_TRUE(Items().empty());
  Grid_Fill_Rect_World(0, 0, 10, 10);
  Grid_Dimension_World(2, 10, 100, 110, 100, 20);
  EXPECT_EQ(Items(SV_FILLED_RECT).size(), 1u);
  auto lines = Items(SV_LINE);
  ASSERT_EQ(lines.size(), 3u);  // by hand: 5 pixels beyond the ends, 5 above to 20 below
  EXPECT_EQ((std::vector<int>{lines[0]->x1, lines[0]->y1, lines[0]->x2, lines[0]->y2}),
            (std::vector<int>{5, 100, 115, 100}));
  EXPECT_EQ((std::vector<int>{lines[1]->x1, lines[1]->y1, lines[1]->x2, lines[1]->y2}),
            (std::vector<int>{10, 95, 10, 120}));
  EXPECT_EQ((std::vector<int>{lines[2]->x1, lines[2]->y1, lines[2]->x2, lines[2]->y2}),
            (std::vector<int>{110, 95, 110, 120}));
}

TEST_F(GridTest, ArcsCirclesAndDiscs) {
  Grid_Arc_World(100, 100, 50, 0, 0.3);  // 0, 5, 10, 15 degrees
  EXPECT_EQ(Items(SV_LINE).size(), 3u);
  Grid_Arc_World(100, 100, 50, 0.3, 0.3);
  EXPECT_EQ(Items(SV_LINE).size(), 3u);
  SV_Clear_Items(area_);
  Grid_Circle_World(100, 100, 50);
  auto lines = Items(SV_LINE);
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(lines.back()->x2, 150);  // closes at angle 0
  EXPECT_EQ(lines.back()->y2, 100);

  struct Case {
    double r;
    std::size_t rects;
  } cases[] = {{5, 16}, {50, 32}, {150, 64}};  // steps pi/32, pi/64, pi/128 up to pi/2
  for (const Case& c : cases) {
    SV_Clear_Items(area_);
    Grid_Fill_Circle_World(200, 150, c.r);
    EXPECT_EQ(Items(SV_FILLED_RECT).size(), c.rects) << c.r;
  }
}

TEST_F(GridTest, EachFilledPolygonIsDrawnWhereItBelongs) {
  const int red = Nearest_RGB_Color(255, 0, 0), blue = Nearest_RGB_Color(0, 0, 255);
  const double ax[4] = {20, 60, 60, 20}, ay[4] = {20, 20, 60, 60};
  const double bx[3] = {200, 260, 200}, by[3] = {100, 100, 160};
  SV_Set_Background(area_, WHITE_CI);
  Grid_Set_Back_Colour(red);
  Grid_Fill_Polygon_World(4, ax, ay);
  Grid_Set_Back_Colour(blue);
  Grid_Fill_Polygon_World(3, bx, by);
  for (int pass = 0; pass < 2; ++pass) {  // repainted twice: the same place
    SV_Finish(area_);
    EXPECT_EQ(Pixel(10 + 40, 40 + 40), 0xFF0000u) << pass;
    EXPECT_EQ(Pixel(10 + 210, 40 + 110), 0x0000FFu) << pass;
    EXPECT_NE(Pixel(10 + 250, 40 + 150), 0x0000FFu) << pass;  // outside the triangle
  }
  // A rebuild of the page starts the area again; the points of the items
  // it still holds survive until they are cleared.
  Grid_Begin(area_);
  SV_Finish(area_);
  EXPECT_EQ(Pixel(10 + 40, 40 + 40), 0xFF0000u);
  SV_Clear_Items(area_);
  Grid_Begin(area_);
  Grid_Set_Back_Colour(blue);
  Grid_Fill_Polygon_World(4, ax, ay);
  SV_Finish(area_);
  EXPECT_EQ(Pixel(10 + 40, 40 + 40), 0x0000FFu);
}

}  // namespace

namespace {

struct Page_Row {
  double span;
};

void Draw_Page_Row(int, int owner, int x1, int row_y, void* record) {
  SV_Add_Edit_Double(owner, x1 + 60, row_y + 14, &static_cast<Page_Row*>(record)->span, "%6.2f",
                     0x1000, BLACK_CI, nullptr);
}

// A page with every kind of kit cell, a table, world lines, a disc and a
// filled polygon, as a grid dialog builds it.
TEST_F(GridTest, KitPageWithTableAndWorldDrawing) {
  UseScript("snapshot kit_page.png\nclick 630 470\n");
  area_ = Create_Scrollable_View(10, 40, 620, 460, 0, 1);
  SV_Set_Background(area_, WHITE_CI);
  Grid_Begin(area_);
  int on = 1, target = 0;
  int x = 10;
  x += Grid_Add_Text_Cell(x, 20, "Beton", &on);
  x += Grid_Add_Indexed_Text(x + 10, 20, "f", "ck", &on);
  x += Grid_Add_Symbol_Text(x + 20, 20, "A", "s", "2", &on);
  Grid_Add_Hot_Text(x + 40, 20, "ändern"_cp, 3, &target, &on);

  const int table = Table_Create(area_, 60, 10, 300, 20, sizeof(Page_Row), Draw_Page_Row);
  Table_Set_Row_Button(table, TABLE_DELETE, 5, 2);
  Table_Set_Row_Button(table, TABLE_DUPLICATE, 25, 2);
  Table_Set_Row_Button(table, TABLE_APPEND, 5, 2);
  Table_Add_Column(table, 120, 45, 0, kTable_Sortable | kTable_Fillable, nullptr, 0);
  for (double v : {2.5, 3.75}) {
    Page_Row r{v};
    Table_Append_Row(table, &r);
  }
  Page_Row tmpl{1.0};
  Table_Set_Template_Row(table, &tmpl);
  Table_Build(table);

  const int red = Nearest_RGB_Color(220, 40, 40), blue = Nearest_RGB_Color(40, 80, 220);
  Grid_Set_Text_Colour(BLACK_CI);
  Grid_Set_World_Transform(-350, -60, 0, 2);  // world (0, 0) at content (350, 60)
  Grid_Rect_World(0, 0, 100, 60);
  Grid_Set_Back_Colour(red);
  Grid_Fill_Circle_World(30, 30, 20);
  const double px[3] = {60, 95, 60}, py[3] = {10, 10, 50};
  Grid_Set_Back_Colour(blue);
  Grid_Fill_Polygon_World(3, px, py);
  Grid_Dimension_World(2, 0, 70, 100, 70, 10);
  SV_Finish(area_);
  Get_Mouse_Event();

  EXPECT_EQ(Pixel(10 + 350 + 60, 40 + 60 + 60), Rgb(red));    // disc centre
  EXPECT_EQ(Pixel(10 + 350 + 135, 40 + 60 + 40), Rgb(blue));  // inside the triangle
  EXPECT_EQ(Pixel(10 + 350 + 200, 40 + 60 + 50), 0u);        // right edge of the frame
  std::ifstream png(dir_ + "/out/kit_page.png");
  EXPECT_TRUE(png.good());
  Table_Free(table);
}

}  // namespace
