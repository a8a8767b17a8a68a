// A whole dialog page built from the view-area calls: texts, number fields,
// radio buttons, a choice list, a picture and a hot zone, run in the sheet
// loop with the page rebuilt after every change.

#include "dialog_fixture.hpp"

namespace {

struct Form {
  double height = 17.5;
  double width = 28.0;
  int support = 1;
  int grade = 0;
  int zone = 0;
  int rebuilds = 0;
};

const SV_Choice_Entry kGrades[] = {{0, "C20/25"}, {0, "C25/30"}, {0, "C30/37"}};

void Build(int a, Form& f) {
  SV_Clear_Items(a);
  SV_Add_Bitmap(a, "stairs.bmp", 250, 10, 350, 110, WHITE_CI);
  SV_Add_Text(a, 20, 20, "Steigung", 0x1000 | kSV_Font_Bold, BLACK_CI, 0);
  SV_Add_Edit_Double(a, 120, 20, &f.height, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Add_Text(a, 20, 50, "Auftritt", 0x1000, BLACK_CI, 0);
  SV_Add_Edit_Double(a, 120, 50, &f.width, "%6.2f", 0x1000, BLACK_CI, nullptr);
  SV_Add_Radio_Button(a, 40, 90, "gelenkig", 0x1000, BLACK_CI, 1, &f.support, nullptr);
  SV_Add_Radio_Button(a, 40, 110, "eingespannt", 0x1000, BLACK_CI, 2, &f.support, nullptr);
  SV_Add_Choice_List(a, 40, 150, kGrades, 0x1000, 8, 3, &f.grade, nullptr);
  SV_Add_Hot_Zone(a, 250, 10, 350, 110, 4, &f.zone);
  SV_Set_Zone_Cursor(a, 18);
  SV_Finish(a);
  ++f.rebuilds;
}

TEST_F(DialogTest, FormPageReactsToClicksAndIsRebuilt) {
  // Area (10, 40)-(400, 300) on the sheet; content (x, y) at (x + 10, y + 40).
  UseScript(
      "click 35 146\n"      // radio "eingespannt" (box at 30..41, 140..151)
      "click 300 100\n"     // hot zone over the picture
      "click 140 86\n"      // second number field
      "wait 10\n"
      "type \"26,5\"\n"
      "key ENTER\n"
      "click 60 186\n"      // choice list
      "wait 10\n"
      "key DOWN\n"
      "key ENTER\n"
      "button 9\n");        // OK
  Form f;
  Add_Single_Button_to_PS(560, 420, 1, 9, nullptr, &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 400, 300, 1, 20);
  int a = Create_Scrollable_View(10, 40, 400, 300, 0, 1);
  Build(a, f);
  int code = 0;
  while ((code = Edit_Prop_Sheet()) != 9) {
    ASSERT_EQ(code, 20);
    if (SV_Handle_Event(a)) Build(a, f);
  }
  SV_Release(a);
  EXPECT_EQ(f.support, 2);
  EXPECT_EQ(f.zone, 4);
  EXPECT_DOUBLE_EQ(f.width, 26.5);
  EXPECT_DOUBLE_EQ(f.height, 17.5);
  EXPECT_EQ(f.grade, 1);
  EXPECT_EQ(f.rebuilds, 5);
}

}  // namespace
