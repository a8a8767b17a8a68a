// The consistency checks of the proofs: the lines each group writes into a
// view area, compared with golden texts, and the counts of findings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/proof_checks.hpp"
#include "support/headless_script.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/dialogs.hpp"

namespace {

// Fixture for the proof checks. SetUp brings up the scripted screen and resets the proof module, a
// test fills the load tables and proofs it needs, and Run has Check_Proofs_Into_Area write into a
// fresh view area whose texts come back as plain lines. A failed ASSERT in SetUp keeps the test
// body from running.
class Proof_Checks_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                               test_support::Proof_Load_Tables,
                                                               test_support::Proof_Object_Tables,
                                                               test_support::Proof_Settings,
                                                               test_support::Sheet_Views> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Reset_Proof_Module();
  }
  // Actions 1 permanent, 2 variable; load case 1 permanent, 2 and 3 of load
  // group B, 4 and 5 in the alternative folder (group 11), 6 free; two
  // imperfections.
  static void Tables() {
    // The third argument of Add_Proof_Load_Case is the position of the action counted from 0, not
    // its number: load case 1 points at position 0, the permanent action 1, and the others at
    // position 1, the variable action 2. The fourth argument separates the load groups: 2 for load
    // cases 2 and 3, -1 for the alternative ones, 0 for none.
    Init_Proof_Action_Table(2);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Add_Proof_Action(2, nullptr, 2, 0, 0, 0, 0);
    Init_Proof_Folder_Table(1);
    Add_Proof_Folder(nullptr, 1, -1, 1, 0);
    Init_Proof_Load_Case_Table(6);
    Add_Proof_Load_Case(1, nullptr, 0, 0);
    Add_Proof_Load_Case(2, nullptr, 1, 2);
    Add_Proof_Load_Case(3, nullptr, 1, 2);
    Add_Proof_Load_Case(4, nullptr, 1, -1);
    Add_Proof_Load_Case(5, nullptr, 1, -1);
    Add_Proof_Load_Case(6, nullptr, 1, 0);
    Init_Proof_Imperfection_Table(2);
    Add_Proof_Imperfection(1, nullptr);
    Add_Proof_Imperfection(2, nullptr);
    Finish_Proof_Load_Tables();
  }
  Proof_Record* Proof(int number, Proof_Type_Record* type, int active = 1) {
    Proof_Record* p = New_Proof();
    p->number = number;
    p->type = type;
    p->active = active;
    return p;
  }
  // Adds a collective with all factors 1 and raises collective_count itself, so callers must not
  // count again. An empty list is allowed: the spare element keeps the allocation above zero size
  // while entry_count stays 0.
  static Load_Collective_Record* Collective(Proof_Record* p, int number,
                                            std::initializer_list<int> numbers) {
    Load_Collective_Record* c = New_Load_Collective(p);
    ++p->collective_count;
    c->number = number;
    c->entry_count = static_cast<int32_t>(numbers.size());
    c->entries = static_cast<Collective_Entry*>(std::calloc(numbers.size() + 1, sizeof(Collective_Entry)));
    int i = 0;
    for (int n : numbers) c->entries[i++] = Collective_Entry{n, 1, 1, 1, 1};
    return c;
  }
  // The texts of the area, one line each: y, style and text.
  static std::string Lines(int area) {
    // The items hold colour indices, not RGB values, so the two colours are looked up again here
    // and compared by index.
    const int status = Nearest_RGB_Color(0, 120, 0), hint = Nearest_RGB_Color(30, 160, 180);
    std::string out;
    for (const Scrollable_View_Item* it = SV_Area(area)->first; it; it = it->next) {
      if (it->kind != SV_TEXT) continue;
      // Colour is tested before x2, so a status or hint text is reported as such whatever its x2
      // holds; x2 tells bold from normal just for the remaining texts.
      const char* style = it->colour == status ? "status"
                          : it->colour == hint ? "hint"
                          : it->x2 == 1 ? "bold"
                                                       : "normal";
      out += std::to_string(it->y1) + " " + style + " " + it->text + "\n";
    }
    return out;
  }
  // Runs the checks in a temporary sheet and returns the number of findings. The first line lands
  // at the start value of y, 105, which is why the expected texts begin with that number.
  int Run(std::string* text) {
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "Test", 4, 1);
    const int area = Create_Scrollable_View(10, 10, 600, 400, 1, 1);
    int y = 105;
    const int found = Check_Proofs_Into_Area(area, &y);
    *text = Lines(area);
    // The texts must be copied out before this call, because Lines walks the items that belong to
    // the area.
    SV_Release(area);
    Undefine_Prop_Sheet();
    return found;
  }
  test_support::Headless_Script script_{"proof_checks_test"};
};

TEST_F(Proof_Checks_Test, WithoutProofsEveryGroupWritesItsStatusLine) {
  std::string text;
  EXPECT_EQ(Run(&text), 0);
  // The area holds CP850 text and the expectation is UTF-8, hence the conversion. The four status
  // lines follow each other 20 pixels apart, from 105 to 165.
  EXPECT_EQ(cp850::ToUtf8(text),
            "105 status Nachweise \x06\n125 status Extremierungen \x06\n"
            "145 status Lastkollektive \x06\n165 status Nachweisobjekte \x06\n");
}

TEST_F(Proof_Checks_Test, EveryFindingOfTheFourGroupsThenTheLimitWarning) {
  Tables();
  Proof_Type_Record plain{}, beams{}, exempt{};
  plain.id = 31;
  beams.id = 32;
  beams.object_type_count = 2;
  beams.object_types[0] = 2;
  beams.object_types[1] = 3;
  std::strcpy(beams.object_type_labels[0], "Stäbe"_cp);
  std::strcpy(beams.object_type_labels[1], "Knoten");
  exempt.id = 989;
  Init_Proof_Object_Table(2, 1);
  Add_Proof_Object(2, 100, "Stab");

  // A deactivated proof gets its one line whatever else is wrong with it.
  Proof(1, &plain, 0);
  // Active, but with neither rules nor collectives, and of a type without object types.
  Proof(2, &plain);
  // Only an empty standard rule; both object selections empty.
  Proof_Record* p3 = Proof(3, &beams);
  Extremal_Rule_Record* standard = New_Extremal_Rule(p3);
  ++p3->extremal_rule_count;
  standard->number = 1;
  standard->kind = 1;
  p3->selection_modes[0] = 2;
  p3->selection_modes[1] = 1;
  // Collectives with every finding; a user rule over a missing action;
  // an object id the host no longer has.
  Proof_Record* p4 = Proof(4, &beams);
  // The rule names the actions 1 and 8, while Tables defines just 1 and 2, so 8 is the missing
  // one.
  Extremal_Rule_Record* user = New_Extremal_Rule(p4);
  ++p4->extremal_rule_count;
  user->number = 2;
  user->kind = 2;
  user->basis[0] = 0;
  user->entry_count = 2;
  user->entries = static_cast<Extremal_Entry*>(std::calloc(2, sizeof(Extremal_Entry)));
  user->entries[0].number = 1;
  user->entries[1].number = 8;
  Collective(p4, 1, {});
  // Load case 1 appears twice, 2 and 3 share a load group, 4 and 5 are both alternative, and 0 and
  // 9 are no load cases of Tables. Of the negative numbers, -1 and -2 match the two imperfections
  // and -7 matches none.
  Collective(p4, 2, {1, 1, 2, 3, 4, 5, 0, 9, -1, -2, -7});
  p4->selection_modes[0] = 2;
  // A selection list starts with its length: two ids follow, 100, which is in the object table,
  // and 999, which is not.
  p4->selections[0] = static_cast<int32_t*>(std::calloc(3, sizeof(int32_t)));
  p4->selections[0][0] = 2;
  p4->selections[0][1] = 100;
  p4->selections[0][2] = 999;
  // Type 989 lists no permanent load case without a finding.
  Proof_Record* p5 = Proof(5, &exempt);
  Collective(p5, 1, {6});

  Proof_Module.export_extremal_rules = 0;
  // The limit lies one below the 8 collectives named in the expected message, so the warning is
  // due.
  Proof_Module.lkom_limit = 7;
  std::strcpy(Proof_Module.program_name, "STAB");
  std::string text;
  const int found = Run(&text);
  EXPECT_EQ(found, 18);
  test_support::Expect_Golden(text, test_support::Golden_Path("proofs", "proof_checks.txt"));
  EXPECT_NE(script_.Transcript().find("auf insgesamt 7. Es sind aktuell 8 Lastkollektive"),
            std::string::npos);
}

}  // namespace

namespace {

TEST_F(Proof_Checks_Test, TheSheetShowsTheLegendAndClosesOnEscape) {
  // SetUp started the screen with another script, so graphics, font and sheets are started again
  // after the change. Escape is the sole input, and the test ends only if the sheet returns on it.
  script_.Use("key ESC\n");
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  Check_Proofs_Sheet();
  EXPECT_EQ(script_.Transcript().find("expect failed"), std::string::npos);
}

}  // namespace
