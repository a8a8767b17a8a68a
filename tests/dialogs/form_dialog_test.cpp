// A whole dialog page built from the view-area calls: texts, number fields,
// radio buttons, a choice list, a picture and a hot zone, run in the sheet
// loop with the page rebuilt after every change.

#include "dialog_fixture.hpp"
#include "form_page.hpp"

namespace {

using form_page::Form;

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
  ASSERT_NO_FATAL_FAILURE(form_page::Run(f));
  EXPECT_EQ(f.support, 2);
  EXPECT_EQ(f.zone, 4);
  EXPECT_DOUBLE_EQ(f.width, 26.5);
  EXPECT_DOUBLE_EQ(f.height, 17.5);
  EXPECT_EQ(f.grade, 1);
  EXPECT_EQ(f.rebuilds, 5);
}

}  // namespace
