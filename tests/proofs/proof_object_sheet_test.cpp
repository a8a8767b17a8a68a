// The proof-object selection sheet driven by a scripted user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_objects.hpp"
#include "proofs/sheets/object_list.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// On the 1024 x 768 screen the sheet lies at (209, 170); its list area
// begins at (220, 241).
constexpr int kList_X = 220, kList_Y = 241;
constexpr int kType = 2;

// Fixture for the selection sheet, with 45 objects in the table, so entry i has the id 100 + i. A
// test composes a script of clicks and buttons, starts the screen with Run_Script and then opens
// the sheet, which plays the script and returns a list with its length first.
class Proof_Object_Sheet_Test
    : public test_support::ModuleStateTest<test_support::Proof_Object_Tables,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Init_Proof_Object_Table(kType, 45);
    for (int i = 0; i < 45; ++i) Add_Proof_Object(kType, 100 + i, "Stab");
  }
  // Closes the sheets of an earlier run first, as one test may run several scripts. A failed
  // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Run_Script(const std::string& script) {
    Exit_Prop_Sheets();
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  // A click on the label box of entry i (20 rows a column).
  static std::string Click(int i) {
    int x = 0, y = 0;
    // Takes the position from the sheet's own layout function, so the clicks follow the label
    // width. The offsets below move from the label to the box on its left.
    Object_List_Place(kList_X, kList_Y, 16, 20, Proof_Object_Tables[kType].label_width + 30, i,
                      &x, &y);
    return "click " + std::to_string(x - 12) + " " + std::to_string(y - 4) + "\n";
  }
  static int32_t* List(std::vector<int32_t> ids) {
    auto* l = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * (ids.size() + 1)));
    l[0] = static_cast<int32_t>(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) l[k + 1] = ids[k];
    return l;
  }
  // Reads the length from l[0]; a null list counts as empty.
  static std::vector<int32_t> Ids(const int32_t* l) {
    return l ? std::vector<int32_t>(l + 1, l + 1 + l[0]) : std::vector<int32_t>{};
  }
  test_support::Headless_Script script_{"proof_object_sheet_test"};
};

TEST_F(Proof_Object_Sheet_Test, ClicksToggleEntriesInThreeColumnsOfTwentyTwentyAndFive) {
  EXPECT_EQ(Object_List_Columns(45, 20), 3);
  // Entry 2 off again, the first and the last of column 3 on; the sixth row
  // of column 3 holds nothing.
  ASSERT_NO_FATAL_FAILURE(
      Run_Script(Click(2) + Click(40) + Click(44) + Click(45) + Click(21) + Click(21) +
                 "button 1\n"));
  // Id 102 starts selected and is clicked off, 40 and 44 go on, 45 hits nothing and 21 is toggled
  // twice, which leaves 140 and 144. The list passed in is not freed here; the tests free the
  // returned one.
  int32_t* out = Select_Proof_Objects_Sheet(kType, "Stäbe"_cp, List({102}));
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{140, 144}));
  std::free(out);
}

TEST_F(Proof_Object_Sheet_Test, ARubberBandAcrossTwoColumnsTogglesEveryEntryItTouches) {
  // From the box of entry 18 (column 1) to the label of entry 39 (column 2);
  // entry 19 was selected and goes off.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const int width = Proof_Object_Tables[kType].label_width + 30;
  Object_List_Place(kList_X, kList_Y, 16, 20, width, 18, &x1, &y1);
  Object_List_Place(kList_X, kList_Y, 16, 20, width, 39, &x2, &y2);
  const std::string script = "press " + std::to_string(x1 - 12) + " " + std::to_string(y1 - 4) +
                             "\nmove " + std::to_string(x2 + 5) + " " + std::to_string(y2) +
                             "\nrelease " + std::to_string(x2 + 5) + " " + std::to_string(y2) +
                             "\nbutton 1\n";
  ASSERT_NO_FATAL_FAILURE(Run_Script(script));
  int32_t* out = Select_Proof_Objects_Sheet(kType, "Stäbe"_cp, List({119, 120}));
  // The band covers the last two rows of both columns, entries 18, 19, 38 and 39. 119 was on and
  // goes off, the other three go on, and 120 lies at the top of column 2, outside the band, so it
  // stays.
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{118, 120, 138, 139}));
  std::free(out);
}

TEST_F(Proof_Object_Sheet_Test, OkAndCancel) {
  struct Case {
    const char* name;
    std::string script;
    bool same_list;
    std::vector<int32_t> ids;
  };
  std::vector<int32_t> all;
  std::vector<int32_t> inverted;
  for (int i = 0; i < 45; ++i) {
    all.push_back(100 + i);
    // Entries 7 and 44 are the ones selected at the start (107 and 144), so inverting yields the
    // other 43.
    if (i != 7 && i != 44) inverted.push_back(100 + i);
  }
  const Case cases[] = {
      {"nothing selected, OK", "button 4\nbutton 1\n", false, {}},
      {"clicks, then cancel", Click(0) + Click(1) + "button 2\n", true, {144, 107}},
      {"all, OK", "button 3\nbutton 1\n", false, all},
      {"invert, OK", "button 5\nbutton 1\n", false, inverted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Run_Script(c.script));
    // A fresh list for each case, since the result is freed at the end of the pass and on cancel
    // that is this same list. Cancel also keeps its order, 144 before 107, and drops the clicks
    // made before.
    int32_t* in = List({144, 107});
    int32_t* out = Select_Proof_Objects_Sheet(kType, "Stäbe"_cp, in);
    if (c.same_list) {
      EXPECT_EQ(out, in);
    }
    EXPECT_EQ(Ids(out), c.ids);
    std::free(out);
  }
}

TEST_F(Proof_Object_Sheet_Test, NoListForAnUnknownTypeOrOneWithoutObjects) {
  ASSERT_NO_FATAL_FAILURE(Run_Script("expect \"Es existieren aktuell keine\"\n"));
  // Neither type 9 nor type 4 has objects in the table, and both calls return null after the
  // message, so there is nothing to free.
  EXPECT_EQ(Select_Proof_Objects_Sheet(9, "X", nullptr), nullptr);
  EXPECT_EQ(Select_Proof_Objects_Sheet(4, "Knoten", nullptr), nullptr);
  EXPECT_NE(script_.Transcript().find("Nachweisobjekte vom Typ"), std::string::npos);
}

}  // namespace
