// Kit buttons and hover texts, column headers, the program-hints page and
// the picture picker sheets.

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/column_header.hpp"
#include "dialogs/grid_buttons.hpp"
#include "dialogs/grid_kit.hpp"
#include "dialogs/picture_pickers.hpp"
#include "dialogs/program_hints.hpp"

namespace {

// Checks what the grid kit's builders leave behind: the rectangle of the last cell, the items
// queued in the view, the entries in the hover tables and, for a few tests, pixels on the screen.
// SetUp puts an empty view in area_, a test adds cells to it and then reads them back through
// Items, Texts or Expect_Last_Cell. The registration stack, the tracker and the current area live
// outside the fixture, so Reset puts them into a known state before each test. A test that needs
// scripted input calls Use first, because that replaces area_; one that needs hover entries calls
// Register afterwards, on the new area.
class KitTest : public test_support::With_Module_State<DialogTest, test_support::Grid_Registrations,
                                                       test_support::Grid_World> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Reset();
  }
  // A fresh screen with these events, the pictures of the installation
  // and the area (10, 40)-(630, 470) as the kit's current area.
  void Use(const std::string& script) {
    // UseScript runs before the configuration is fetched, so whatever it sets is carried along in
    // the copy and only the resource folders differ when the copy is stored. The closing Reset
    // then gives the test a new area_, so handles and item pointers taken before Use no longer
    // belong to the current area.
    UseScript(script);
    host::Config c = host::GetConfig();
    c.resource_dirs = {std::string(STAIRS_SOURCE_DIR) + "/data/private",
                       std::string(STAIRS_SOURCE_DIR) + "/data/install"};
    host::SetConfig(c);
    Reset();
  }
  // The count guards the loop because popping an empty stack has an effect of its own: it switches
  // the tracker off, as PopOnAnEmptyStackSwitchesTheTrackerOff shows. Grid_Begin comes after the
  // view is created since it needs the new handle.
  void Reset() {
    while (Grid_Registration_Count > 0) Grid_Pop_Registration();
    Grid_Reset_Tracker();
    area_ = Create_Scrollable_View(10, 40, 630, 470, 0, 0);
    SV_Set_Background(area_, Nearest_RGB_Color(255, 251, 240));
    Grid_Begin(area_);
    // Rules are drawn in world coordinates: screen pixels here, whatever
    // transform an earlier test of the program left.
    Grid_Set_World_Transform(0, 0, 0, 1);
  }
  // A registration gated by an active escape area, then Grid_Begin.
  void Register() {
    // The returned handle is kept in gate_ because hover entries carry it as their id, which
    // HoverTextLines compares. Without a registration on the stack the hover cells add nothing to
    // the view, so tests of hover buttons call this before building.
    gate_ = Add_Escape_Area_to_PS(0, 0, 5, 5, 1, 77);
    Grid_Push_Registration(gate_, area_, 10, 40, 630, 470, nullptr, nullptr);
    Grid_Begin(area_);
  }
  // Kind 0 stands for no filter. The result follows the view's linked list, where new items go to
  // the end, so back() is the item added last. It holds pointers into that list, not copies: fetch
  // it again after adding items, and drop it once the view is cleared.
  std::vector<Scrollable_View_Item*> Items(int kind = 0) const {
    std::vector<Scrollable_View_Item*> v;
    for (Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next)
      if (kind == 0 || it->kind == kind) v.push_back(it);
    return v;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (Scrollable_View_Item* it : Items(SV_TEXT)) v.emplace_back(it->text);
    return v;
  }
  bool Has_Text(const std::string& t) const {
    const auto v = Texts();
    return std::find(v.begin(), v.end(), t) != v.end();
  }
  // The kit stores the rectangle as x1, x2, y1, y2, whereas this helper takes corner by corner,
  // hence the crossed indices 1 and 2.
  void Expect_Last_Cell(int x1, int y1, int x2, int y2) const {
    const int* r = Grid_Last_Cell_Rect();
    EXPECT_EQ(r[0], x1);
    EXPECT_EQ(r[2], y1);
    EXPECT_EQ(r[1], x2);
    EXPECT_EQ(r[3], y2);
  }
  int area_ = -1;
  int gate_ = -1;
};

// ---- buttons and hover texts --------------------------------------------------

TEST_F(KitTest, PictureAndTextButtonRectangles) {
  Register();
  int target = 0;
  // Here 2 centres the picture on x and 4 puts its bottom edge on y. With a width of 31 the left
  // edge is 100 - 31 / 2 = 85 and the right one 85 + 31 = 116; with a height of 20 the top is 50 -
  // 20 = 30. HoverTextLines uses 0 and 0, where x and y are the top left corner.
  Grid_Add_Picture_Button(area_, 100, 50, 20, 31, 2, 4, "ZivKX.bmp", nullptr, WHITE_CI, 5, &target,
                          1);
  Expect_Last_Cell(85, 30, 116, 50);
  const auto zones = Items(SV_HOT_ZONE);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]->x1, 85);
  EXPECT_EQ(zones[0]->y2, 50);
  EXPECT_EQ(zones[0]->ival3, 18);  // the hand cursor

  // Inactive: only the inactive picture, no zone.
  Grid_Add_Picture_Button(area_, 100, 50, 20, 31, 2, 4, "a.bmp", "b.bmp", WHITE_CI, 5, &target, 0);
  // The count is still 1 from the first button, which shows that the inactive one added no zone of
  // its own.
  EXPECT_EQ(Items(SV_HOT_ZONE).size(), 1u);
  EXPECT_STREQ(Items(SV_BITMAP).back()->text, "b.bmp");

  Grid_Add_Text_Button(area_, 10, 40, 100, 4, 0, BLACK_CI, BLACK_CI, 0, "Los", 3, &target, 1);
  Expect_Last_Cell(10, 31, 108, 49);
  // The view has had no lines so far, so these four are the frame of the text button. The frame
  // ends at 109, one pixel beyond the 108 of the cell and of the hover entry.
  const auto lines = Items(SV_LINE);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->x1, 10);
  EXPECT_EQ(lines[0]->y1, 31);
  EXPECT_EQ(lines[1]->x1, 109);  // the frame's right edge
  EXPECT_EQ(lines[1]->y2, 49);
  ASSERT_EQ(Grid_Kit.hover_button_count, 1);  // the picture button has no hover picture
  const Grid_Hover_Button& b = Grid_Hover_Buttons[0];
  EXPECT_EQ(b.x2, 108);
  EXPECT_EQ(b.label_font, 0x10000);
  // The label has to be measured in the font the button uses, so the width is taken between this
  // call and Push_RFont. For a width of 20 the label would start at 10 + (99 - 23) / 2 = 48.
  Pop_RFont(0);
  const int tw = Get_Markup_Text_Width("Los");
  Push_RFont();
  EXPECT_EQ(b.label_x, 10 + (99 - (tw + 3)) / 2);  // centred in the remaining width
  EXPECT_EQ(b.label_y, 45);

  // Without a registration the hover cells build nothing.
  while (Grid_Registration_Count > 0) Grid_Pop_Registration();
  // Counting items of all kinds catches a stray picture, line or zone as well as a text. The calls
  // use active buttons, so the missing registration is what keeps them from building.
  const std::size_t before = Items().size();
  Grid_Add_Text_Button(area_, 10, 40, 100, 4, 0, BLACK_CI, BLACK_CI, 0, "Los", 3, &target, 1);
  Grid_Add_Hover_Picture_Button(area_, 0, 0, 10, 10, 0, 0, "a", "b", "c", "d", 0, 1, &target, 1);
  EXPECT_EQ(Items().size(), before);
}

// The bound variable holds 2, the value of this button, so the call returns 1 and picks the "on"
// picture. The check that follows has state 0 and active 0, which selects the "off" picture of the
// inactive pair. The choice is made while building: changing state or active later needs a new
// build to show.
TEST_F(KitTest, PictureRadioShowsTheStateOfItsBuild) {
  int bound = 2, active = 1;
  EXPECT_EQ(Grid_Add_Picture_Radio(area_, 30, 60, 2, &bound, "on.bmp", "off.bmp", "on_i.bmp",
                                   "off_i.bmp", &active),
            1);
  const auto radios = Items(SV_RADIO_BUTTON);
  ASSERT_EQ(radios.size(), 1u);
  EXPECT_EQ(radios[0]->x1, 50);
  EXPECT_STREQ(Items(SV_BITMAP).back()->text, "on.bmp");
  Expect_Last_Cell(30, 50, 42, 62);
  int state = 0;
  active = 0;
  EXPECT_EQ(Grid_Add_Picture_Check(area_, 30, 60, &state, "on.bmp", "off.bmp", "on_i.bmp",
                                   "off_i.bmp", &active),
            0);
  EXPECT_STREQ(Items(SV_BITMAP).back()->text, "off_i.bmp");
}

TEST_F(KitTest, LoadDialogButtons) {
  int target = 0, on = 1, off = 0;
  // With -1 there is no current area and the builders only report widths. The fixed parts remain
  // when no caption is given: 3 + 51 = 54 for the file button, and 21 for the logo on top of that,
  // 75, for the component button. The delete button answers -1 instead.
  Grid_Begin(-1);
  EXPECT_EQ(Grid_Add_Delete_Loads_Button(10, 10, "weg", 1, &target, &on), -1);
  EXPECT_EQ(Grid_Add_File_Import_Button(10, 10, nullptr, 1, &target, &on), 54);
  EXPECT_EQ(Grid_Add_Component_Import_Button(10, 10, nullptr, 1, &target, &on), 75);
  Grid_Begin(area_);

  // Without the selection tool: caption, logo or "KX-", "Programmen ...",
  // all grey, and an inactive button.
  unsetenv("EXEC");
  // The caller's flag only chooses between the logo and the text "KX-" here. With EXEC unset the
  // button stays inactive for both values, so the colour and active checks are the same in both
  // rounds.
  for (int* flag : {&on, &off}) {
    SV_Clear_Items(area_);
    const int w = Grid_Add_Component_Import_Button(10, 200, nullptr, 1, &target, flag);
    const auto texts = Items(SV_TEXT);
    ASSERT_EQ(texts.size(), *flag ? 2u : 3u);
    EXPECT_STREQ(texts[0]->text, "Lagergrößen importieren aus "_cp);
    EXPECT_STREQ(texts.back()->text, "Programmen ...");
    for (Scrollable_View_Item* t : texts) EXPECT_EQ(t->colour, Grid_Inactive_Colour());
    EXPECT_EQ(Items(SV_BITMAP).size(), *flag ? 1u : 0u);
    if (!*flag) {
      EXPECT_STREQ(texts[1]->text, "KX-");
    }
    const Scrollable_View_Item* button = Items(SV_BITMAP_BUTTON).at(0);
    EXPECT_EQ(*button->active, 0);
    // The pieces stand side by side: caption, 21 pixels for the logo or "KX-", the second text, a
    // gap of 3, then the button. The returned width runs from the starting x of 10 to 51 pixels
    // past the button's left edge.
    const int x1 = 10 + Grid_Text_Width("Lagergrößen importieren aus "_cp, 0x1000);
    EXPECT_EQ(button->x1, x1 + 21 + Grid_Text_Width("Programmen ...", 0x1000) + 3);
    EXPECT_EQ(w, button->x1 + 51 - 10);
  }
  // Installed, the button follows the caller's flag.
  char exec[] = "/tmp/kit_exec_XXXXXX";
  ASSERT_TRUE(mkdtemp(exec));
  // An empty file is enough, since the kit is only asked whether the button may be active and
  // nothing is started. EXEC must be set before the build, which is when the active state is
  // decided.
  std::ofstream(std::string(exec) + "/Tarvemux.exe") << "";
  setenv("EXEC", exec, 1);
  SV_Clear_Items(area_);
  Grid_Add_Component_Import_Button(10, 200, std::string(120, 'c').c_str(), 1, &target, &on);
  EXPECT_EQ(*Items(SV_BITMAP_BUTTON).at(0)->active, 1);
  // The caption of 120 characters is cut to 99, leaving room for the terminating zero in a buffer
  // of 100.
  EXPECT_EQ(std::strlen(Items(SV_TEXT).at(0)->text), 99u);
  unsetenv("EXEC");
  (void)std::system(("rm -rf " + std::string(exec)).c_str());
  // Clearing is needed because the next check expects exactly one bitmap button in the view.
  SV_Clear_Items(area_);

  const int w = Grid_Add_Delete_Loads_Button(10, 60, "weg", 1, &target, &on);
  // The width returned is that of this fixed text, not of the caption "weg" that was passed in.
  EXPECT_EQ(w, Grid_Text_Width(".... alle Lastkollektive löschen"_cp, 0x1000));
  const auto buttons = Items(SV_BITMAP_BUTTON);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->ival3, 36);  // strip row

  // A file kind longer than the label holds is cut, not overrun.
  const std::string kind(150, 'k');
  // The suffix " Datei ..." takes 10 characters, so 89 of the 150 remain for the file kind and the
  // label comes to 99 in total. The button follows 3 pixels after the label, as in the component
  // row.
  const int label_w = Grid_Text_Width((kind.substr(0, 89) + " Datei ...").c_str(), 0x1000);
  EXPECT_EQ(Grid_Add_File_Import_Button(10, 100, kind.c_str(), 1, &target, &off), label_w + 54);
  EXPECT_EQ(Texts().back(), kind.substr(0, 89) + " Datei ...");
  EXPECT_EQ(Items(SV_TEXT).back()->colour, Grid_Inactive_Colour());
  EXPECT_EQ(*Items(SV_BITMAP_BUTTON).back()->active, 0);
  EXPECT_EQ(Items(SV_BITMAP_BUTTON).back()->x1, 10 + label_w + 3);

  Grid_Add_Explorer_Button(300, 100, 4, &target, &on);
  EXPECT_STREQ(Items(SV_BITMAP_BUTTON).back()->text2, "Aufruf Eplorer um Datei zu finden");
}

TEST_F(KitTest, HoverTextLines) {
  Register();
  int target = 0;
  // Grid_Set_Hover_Text takes no rectangle of its own but attaches to the cell built last, so a
  // cell has to come first. The entry's x1 of 100 and y2 of 120 are the edges of this one.
  Grid_Add_Picture_Button(area_, 100, 100, 20, 20, 0, 0, nullptr, nullptr, 0, 1, &target, 1);
  Grid_Set_Hover_Text(std::string(250, 'x').c_str(), 0, 0);
  ASSERT_EQ(Grid_Kit.hover_text_count, 1);
  const Grid_Hover_Text& t = Grid_Hover_Texts[0];
  // Text without line breaks is split after 99 characters: 250 gives 99 + 99 + 52. Three lines of
  // 12 pixels plus 6 make a box 42 high.
  EXPECT_EQ(t.line_count, 3);
  EXPECT_EQ(std::strlen(t.lines[0]), 99u);
  EXPECT_EQ(std::strlen(t.lines[1]), 99u);
  EXPECT_EQ(std::strlen(t.lines[2]), 52u);
  EXPECT_EQ(t.box_height, 12 * 3 + 6);
  EXPECT_EQ(t.x1, 100);
  EXPECT_EQ(t.y2, 120);
  EXPECT_EQ(t.id, gate_);

  Grid_Set_Hover_Text("1\n2\n3\n4\n5\n6\n7", 1, 3);
  const Grid_Hover_Text& u = Grid_Hover_Texts[1];
  // Seven lines are given and the first five kept; the sixth and seventh are dropped. The box
  // width comes from the text width plus 3 and another 6, measured in the font set by the call
  // below.
  EXPECT_EQ(u.line_count, 5);
  EXPECT_STREQ(u.lines[4], "5");
  Pop_RFont(0x1000);
  EXPECT_EQ(u.box_width, Get_Markup_Text_Width("5") + 3 + 6);
  Push_RFont();

  Grid_Add_Picture_Button(area_, 10, 10, 20, 20, 0, 0, nullptr, nullptr, 0, 1, &target, 0);
  // The inactive cell must not inherit the text, nor may the text land on the earlier button, so
  // the count stays at 2.
  Grid_Set_Hover_Text("nichts", 0, 0);  // after an inactive cell
  EXPECT_EQ(Grid_Kit.hover_text_count, 2);
}

TEST_F(KitTest, PopOnAnEmptyStackSwitchesTheTrackerOff) {
  Grid_Pop_Registration();
  EXPECT_EQ(Grid_Registration_Count, 0);
  EXPECT_EQ(Grid_Tracker_Installed, 0);
}

// The hover picture is lit while the pointer is over the button and the
// normal picture comes back after it; a snapshot shows the kit's buttons.
TEST_F(KitTest, HoverButtonsUnderThePointer) {
  Use("move 60 75\nsnapshot kit_buttons.png\nmove 600 400\n");
  Register();
  int target = 0, on = 1;
  // Content (x, y) is screen (x + 10, y + 40).
  Grid_Add_Hover_Picture_Button(area_, 20, 20, 19, 100, 0, 0, "textbuttonbg.bmp", nullptr,
                                "TextButtonBg_ro.bmp", nullptr, WHITE_CI, 1, &target, 1);
  Grid_Add_Picture_Text_Button(area_, 20, 60, 160, 0, 0, "Übernehmen"_cp, 2, &target, 1);
  Grid_Add_Picture_Text_Button(area_, 200, 60, 160, 0, 0, "Inaktiv", 2, &target, 0);
  Grid_Add_Text_Button(area_, 380, 60, 120, 0, 0, BLACK_CI, Nearest_RGB_Color(0, 0, 160), 0,
                       "Textknopf", 3, &target, 1);
  Grid_Set_Hover_Text("Ein Knopf\nmit Hinweis", 1, 0);
  Grid_Add_Delete_Loads_Button(20, 110, "Alle Lastkollektive\nlöschen"_cp, 4, &target, &on);
  Grid_Add_File_Import_Button(20, 190, nullptr, 5, &target, &on);
  Grid_Add_Component_Import_Button(20, 260, nullptr, 8, &target, &on);
  Grid_Add_Explorer_Button(400, 150, 6, &target, &on);
  Grid_Add_Picture_Button(area_, 450, 140, 14, 55, 0, 0, "ZivKX.bmp", nullptr, WHITE_CI, 7, &target,
                          1);
  SV_Finish(area_);
  ASSERT_EQ(Grid_Kit.hover_button_count, 4);

  // Content (20, 20) with a height of 19 and a width of 100 covers roughly (30, 60) to (130, 79)
  // on the screen. The sampled point lies inside it, and so does the scripted pointer position
  // (60, 75), without the two coinciding.
  const int x = 35, y = 70;  // inside the first button
  const std::uint32_t before = Pixel(x, y);
  Get_Mouse_Event();  // the scripted move onto it
  ASSERT_EQ(M_XPOS, 60);
  // Get_Mouse_Event moves the pointer but leaves the button alone; Grid_Track_Buttons compares the
  // position and repaints. The second event therefore takes its snapshot while the button is still
  // lit, and the normal picture returns only with the second tracking call.
  Grid_Track_Buttons();
  EXPECT_NE(Pixel(x, y), before);
  Get_Mouse_Event();  // the snapshot, then away
  Grid_Track_Buttons();
  EXPECT_EQ(Pixel(x, y), before);
  EXPECT_TRUE(std::ifstream(dir_ + "/out/kit_buttons.png").good());
}

// ---- column headers -------------------------------------------------------------

TEST_F(KitTest, ColumnHeaderLayout) {
  Grid_Column_Header h{};
  // Initialising fills the four columns with placeholder texts and positions 68 apart, yet count
  // stays 0 until columns are added. With none added the rule below is just the indent plus 8
  // long, 12 + 8 = 20, and lies 9 above the given y.
  Grid_Init_Column_Header(&h, 4);
  EXPECT_EQ(h.count, 0);
  EXPECT_STREQ(h.columns[3].description, "Welcher Faktor ?");
  EXPECT_STREQ(h.columns[3].unit, "???");
  EXPECT_EQ(h.columns[3].x, 3 * 68);
  h.indent = 12;
  Grid_Draw_Column_Header(100, 200, &h);  // no columns: only the rule
  EXPECT_TRUE(Texts().empty());
  ASSERT_EQ(Items(SV_LINE).size(), 1u);
  EXPECT_EQ(Items(SV_LINE)[0]->x2 - Items(SV_LINE)[0]->x1, 12 + 8);
  EXPECT_EQ(Items(SV_LINE)[0]->y1, 191);

  h.indent = 0;
  const Grid_Header_Column* a = Grid_Add_Header_Column(&h, "Teilsicherheitsbeiwert", "g", "G",
                                                       "-", 6, 63, 5);
  const Grid_Header_Column* b =
      Grid_Add_Header_Column(&h, std::string(150, 'd').c_str(), "psi", "", "", 6, 40, 5);
  ASSERT_TRUE(a && b);
  // A column starts where the one before it ends, including its gap: 8, then 8 + 63 + 5 = 76. The
  // total width is 76 + 40 + 5 = 121. Both pointers refer into the header's array and are dead
  // once Grid_Free_Column_Header has run.
  EXPECT_EQ(a->x, 8);
  EXPECT_EQ(b->x, 76);
  EXPECT_EQ(std::strlen(b->description), 99u);
  EXPECT_EQ(Grid_Column_Header_Width(&h), 121);
  Grid_Add_Header_Column(&h, "c", "c", "", "", 6, 10, 5);
  Grid_Add_Header_Column(&h, "d", "d", "", "", 6, 10, 5);
  EXPECT_EQ(Grid_Add_Header_Column(&h, "e", "e", "", "", 6, 10, 5), nullptr);  // full

  // A header whose caller keeps the array adds nothing to the header.
  Grid_Column_Header g{};
  g.indent = 7;
  Grid_Header_Column* kept = nullptr;
  // In this form the array is handed to the caller through kept and g has no columns of its own,
  // so adding fails and the caller frees the array. Grid_Free_Column_Header serves only headers
  // that own their array, such as h.
  EXPECT_NE(Grid_Init_Column_Header_At(&g, 2, &kept), nullptr);
  EXPECT_EQ(g.indent, 7);
  EXPECT_EQ(Grid_Add_Header_Column(&g, "x", "x", "", "", 6, 10, 5), nullptr);
  Mem_Free_Null(&kept);
  Grid_Free_Column_Header(&h);
  EXPECT_EQ(h.columns, nullptr);
}

TEST_F(KitTest, ColumnHeaderRowsAndLegend) {
  Use("snapshot column_header.png\nmove 635 475\n");
  Grid_Column_Header h{};
  Grid_Init_Column_Header(&h, 4);
  Grid_Add_Header_Column(&h, "Teilsicherheitsbeiwert", "\xC0", "G", "[-]", 6, 63, 5);
  Grid_Add_Header_Column(&h, "", "\xE7", "0", "[-]", 6, 63, 5);
  Grid_Add_Header_Column(&h, "Lastfaktor", "k", "", "[kN]", 6, 63, 5);
  const int colour = Grid_Get_Text_Colour();
  Grid_Draw_Column_Header(20, 80, &h);
  EXPECT_EQ(Grid_Get_Text_Colour(), colour);
  EXPECT_TRUE(Has_Text("k"));
  EXPECT_TRUE(Has_Text("[kN]"));
  // The symbol row lies 31 above the table, the units 15 above it.
  for (Scrollable_View_Item* it : Items(SV_TEXT)) {
    if (std::string(it->text) == "k") {
      EXPECT_EQ(it->y1, 49);
    }
    if (std::string(it->text) == "[kN]") {
      EXPECT_EQ(it->y1, 65);
      const int tw = Grid_Text_Width("[kN]", 0x1000) - 3;
      // The unit is centred in the third column, whose offset is 8 + 2 * 68 = 144; 32 is half the
      // width of 63, rounded up. Adding 0.5 before the cast rounds the half text width to the
      // nearest pixel instead of cutting it.
      EXPECT_EQ(it->x1, 16 + 144 + 32 - static_cast<int>((tw + 3) / 2.0 + 0.5));
    }
  }

  const std::size_t before = Items(SV_TEXT).size();
  Grid_Draw_Column_Legend(20, 150, h.count, h.columns);
  const auto texts = Items(SV_TEXT);
  // Texts are appended, so those past the old count come from the legend alone. The second column
  // has an empty description and leaves no gap: its neighbours stand at 150 and 168, one row of 18
  // apart.
  std::vector<Scrollable_View_Item*> added(texts.begin() + static_cast<long>(before), texts.end());
  std::vector<int> rows;
  for (Scrollable_View_Item* it : added)
    if (it->x1 == 20 + 50) rows.push_back(it->y1);  // descriptions at L = 50
  EXPECT_EQ(rows, (std::vector<int>{150, 168}));  // only the described columns
  SV_Finish(area_);
  Get_Mouse_Event();
  Grid_Free_Column_Header(&h);
}

// ---- program-hints page -----------------------------------------------------------

TEST_F(KitTest, ProgramHintsPageCountsAndReactivates) {
  struct Case {
    int switches[4];
    const char* verb;
    const char* count;
    const char* hover;
  } cases[] = {
      {{1, 1, 1, 1}, "ist", "keiner", "0 Hinweis wieder aktivieren"},
      {{1, 0, 1, 1}, "ist", "einer", "1 Hinweis wieder aktivieren"},
      {{0, 0, 1, 0}, "sind", "drei", "3 Hinweise wieder aktivieren"},
  };
  for (Case& c : cases) {
    // A 0 in the array is a hint that is switched off, and the page counts these: {0, 0, 1, 0}
    // gives three. The count picks singular or plural wording, with "ist" also for none, and the
    // button is active only when there is something to reactivate.
    Grid_Program_Hints_Page(area_, c.switches, 500);
    const std::string line1 =
        std::string("Von insgesamt vier möglichen Programmhinweisen "_cp) + c.verb;
    EXPECT_TRUE(Has_Text(line1)) << c.count;
    EXPECT_TRUE(Has_Text(c.count));
    const auto buttons = Items(SV_BITMAP_BUTTON);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_STREQ(buttons[0]->text2, c.hover);
    EXPECT_EQ(*buttons[0]->active, std::string(c.count) == "keiner" ? 0 : 1);
    EXPECT_EQ(buttons[0]->x1, 144);
    SV_Clear_Items(area_);
  }
  // A click stores 1 in the button's target; the next build switches all on.
  int switches[4] = {0, 1, 0, 0};
  Grid_Program_Hints_Page(area_, switches, 500);
  *Items(SV_BITMAP_BUTTON)[0]->target = 1;
  // The click is stored outside the items, so it survives clearing the view and is read by the
  // next build. That build writes 1 into the caller's array before counting, which is why the page
  // already shows "keiner".
  SV_Clear_Items(area_);
  Grid_Program_Hints_Page(area_, switches, 500);
  EXPECT_TRUE(Has_Text("keiner"));
  EXPECT_EQ(*Items(SV_BITMAP_BUTTON)[0]->active, 0);
  for (int s : switches) EXPECT_EQ(s, 1);
}

TEST_F(KitTest, ProgramHintsPageSnapshot) {
  Use("snapshot program_hints.png\nmove 635 475\n");
  int switches[4] = {1, 0, 0, 1};
  Grid_Program_Hints_Page(area_, switches, 620);
  SV_Finish(area_);
  Get_Mouse_Event();
  EXPECT_TRUE(std::ifstream(dir_ + "/out/program_hints.png").good());
}

// ---- picture pickers --------------------------------------------------------------

TEST_F(KitTest, RubberBandTruncatesAndLeavesTheScreen) {
  EXPECT_EQ(Rubber_Band_Coordinate(10, 3, 0), 10);
  // Step 6 of 6 should end on 3, but the seventh of a step lost in single precision leaves a value
  // just under 3 and truncation makes it 2. An exact step such as 60 / 6 reaches its end value.
  EXPECT_EQ(Rubber_Band_Coordinate(10, 3, 6), 2);  // single-precision steps, truncated
  EXPECT_EQ(Rubber_Band_Coordinate(0, 60, 6), 60);
  const std::vector<std::uint32_t> before(host::Screen().pixels.begin(),
                                          host::Screen().pixels.end());
  const long long t0 = QMTGetClockMs();
  Animate_Rubber_Band(100, 100, 110, 110, 200, 150, 400, 300);
  // Steps 0 to 6 give the seven outlines. The comparison after it requires that each outline drawn
  // has also been taken away again.
  EXPECT_GE(QMTGetClockMs() - t0, 70);  // seven outlines of 10 ms
  EXPECT_TRUE(std::equal(before.begin(), before.end(), host::Screen().pixels.begin()));
}

TEST_F(KitTest, BlankRasterAndEyeButton) {
  Raster r{};
  EXPECT_EQ(Init_Blank_Raster(&r, 30, 20), 0);
  EXPECT_EQ(r.bytes_per_row, 0);
  EXPECT_EQ(r.bits[0], 0);
  EXPECT_EQ(r.bits[3], 0);
  Free_Blank_Raster(&r);
  EXPECT_EQ(Eye_Raster.width, 35);
  EXPECT_EQ(Eye_Raster.bits[5 * 9 + 3], 0x38);
  EXPECT_GT(Add_Eye_Button(100, 100, 5), 0);
}

TEST_F(KitTest, PictureRowSheetPicksAndRemembersThePointer) {
  // The row sheet of 3 pictures of 30 x 20 at (100, 100) is 116 wide with
  // its buttons from x + 7, 35 apart.
  const int h = RFONT_HEIGHT;
  // The x lands in the second button: 7 to the first, 35 to the next and 15, half the picture
  // width, to its middle. Pictures count from 1, so the pick returns 2.
  const int second_x = 100 + 7 + 35 + 15, row_y = 100 + h + 12 + 10;
  const char* hovers[3] = {"eins", "zwei", "drei"};
  Use("snapshot picker.png\nclick " + std::to_string(second_x) + " " + std::to_string(row_y) + "\n");
  EXPECT_EQ(Pick_Picture_Cell(50, 50, 100, 100, "Wahl", 30, 20, 3, hovers, "ZivKX.bmp"), 2);
  EXPECT_TRUE(std::ifstream(dir_ + "/out/picker.png").good());

  // Reopened elsewhere, the pointer stands at the same place of the sheet
  // (a key the sheet does not use ends it where the pointer is).
  Use("type \"a\"\n");
  EXPECT_EQ(Pick_Picture_Cell(50, 50, 200, 150, "Wahl", 30, 20, 3, hovers, "ZivKX.bmp"), 99);
  int mx = 0, my = 0;
  msStat(&mx, &my);
  // The sheet moved from (100, 100) to (200, 150), so the remembered place moves by 100 and 50.
  // The result 99 means that the sheet ended without a pick, while -1 answers a call with no
  // pictures.
  EXPECT_EQ(mx, second_x + 100);
  EXPECT_EQ(my, row_y + 50);

  Use("click 600 450\n");
  EXPECT_EQ(Pick_Picture_Cell(50, 50, 100, 100, "Wahl", 30, 20, 3, hovers, "ZivKX.bmp"), 99);
  EXPECT_EQ(Pick_Picture_Cell(50, 50, 100, 100, "Wahl", 30, 20, 0, hovers, "ZivKX.bmp"), -1);
}

TEST_F(KitTest, PictureColumnSheetSnapshot) {
  const char* texts[3] = {"oben", "Mitte", "unten"};
  Use("snapshot picker_column.png\nbutton 3\n");
  EXPECT_EQ(Pick_Picture_Row(50, 50, 300, 100, "Lage der Bewehrung", 30, 20, 3, texts,
                             "ZivKX.bmp"),
            3);
  EXPECT_TRUE(std::ifstream(dir_ + "/out/picker_column.png").good());
}

}  // namespace
