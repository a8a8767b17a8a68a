#pragma once
// The form page the sheet-loop tests run: texts, number fields, radio
// buttons, a choice list, a picture and a hot zone in a scrollable area of
// the sheet, with the page rebuilt after every change.

#include <gtest/gtest.h>

#include "dialogs/view_area.hpp"
#include "host/winlib.h"

namespace form_page {

struct Form {
  double height = 17.5;
  double width = 28.0;
  int support = 1;
  int grade = 0;
  int zone = 0;
  int rebuilds = 0;
};

inline const SV_Choice_Entry kGrades[] = {{0, "C20/25"}, {0, "C25/30"}, {0, "C30/37"}};

// Sheet layout: the OK button (id 9) at (560, 420), the area at
// (10, 40)-(400, 300); content (x, y) lies at sheet (x + 10, y + 40).
constexpr int kOkId = 9;
constexpr int kOkX = 560, kOkY = 420;

inline void Build(int a, Form& f) {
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

// Puts the page on the open sheet and runs the sheet loop until OK.
inline void Run(Form& f) {
  Add_Single_Button_to_PS(kOkX, kOkY, 1, kOkId, nullptr, &PS_OK_RASTER, 0);
  Add_Escape_Area_to_PS(10, 40, 400, 300, 1, 20);
  int a = Create_Scrollable_View(10, 40, 400, 300, 0, 1);
  Build(a, f);
  int code = 0;
  while ((code = Edit_Prop_Sheet()) != kOkId) {
    ASSERT_EQ(code, 20);
    if (SV_Handle_Event(a)) Build(a, f);
  }
  SV_Release(a);
}

}  // namespace form_page
