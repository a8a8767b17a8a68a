// Factor tables of a host's load collectives: standard factors from the
// bridge folder codes, the factor split of edit mode 1, the text form and
// the traffic note.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "loads/model/load_model.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/sheets/collective_factor_table.hpp"
#include "support/headless_script.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/host.hpp"

namespace {

// The base class template is given the module states these tests touch. The static helpers fill
// the global load model, which every test starts by building for itself.
class Collective_Factor_Table_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Load_Tables,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a script.
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
  }
  void TearDown() override {
    Free_Load_Model();
    Clear_Standard_Collective_Factors();  // the host's tables last for the run
    // The override hides the base version, so it has to be called by hand; the model and the
    // standard factors are cleared first.
    With_Module_State::TearDown();
  }
  // The key comes from the model's running counter, so each action gets one of its own. The name
  // is padded with blanks to 24 characters and cut to the field if that is shorter.
  static Action_Record* Action(int number, int type) {
    Action_Record* a = New_Action();
    a->key = ++Load_Model.last_action_key;
    a->number = number;
    a->type = type;
    a->sub_classification = 1;
    std::snprintf(a->name, sizeof a->name, "%-24s", "Verkehr");
    return a;
  }
  // bridge_type counts from 0, so callers pass the folder code minus 101: code 116 becomes 15.
  static Load_Case_Folder_Record* Folder(int bridge_type, Action_Record* action) {
    Load_Case_Folder_Record* f = New_Load_Case_Folder();
    f->kind = 2;
    f->bridge_folder_type = bridge_type;
    f->action = action;
    std::snprintf(f->name, sizeof f->name, "%-31s", "Ordner");
    return f;
  }
  // A null folder is allowed and stands for a load case outside any folder. Row indices in the
  // tests follow the order of these calls, starting at 0.
  static void Case(int number, Action_Record* action, Load_Case_Folder_Record* folder) {
    Load_Case_Record* c = New_Load_Case();
    c->key = ++Load_Model.last_load_case_key;
    c->number = number;
    c->kind = 1;
    c->action = action;
    c->folder = folder;
    std::snprintf(c->name, sizeof c->name, "%-24s", "LF");
  }
  // Standard tables: every code psi 1, gamma 1.35; code 117 gamma 1.5;
  // code 120 psi 0, code 121 gamma 0.
  static void Standard() {
    // Index 0 to 29 stands for codes 101 to 130, so code 117 is at index 16.
    double psi[30], gamma[30];
    for (int i = 0; i < 30; ++i) psi[i] = 1.0, gamma[i] = 1.35;
    gamma[117 - 101] = 1.5;
    psi[120 - 101] = 0;
    gamma[121 - 101] = 0;
    Set_Standard_Collective_Factors(30, psi, gamma);
  }
  test_support::Headless_Script script_{"collective_factor_test"};
};

// Rows are written as number, 0, psi, gamma, factor, with factor = psi * gamma. The caller owns
// the table and either frees it or hands it on to the sheet functions.
Collective_Factor_Table* Table(int type, std::initializer_list<Collective_Entry> rows) {
  auto* t = static_cast<Collective_Factor_Table*>(std::calloc(1, sizeof(Collective_Factor_Table)));
  t->type = type;
  t->count = static_cast<int32_t>(rows.size());
  t->rows = static_cast<Collective_Entry*>(std::calloc(rows.size(), sizeof(Collective_Entry)));
  int i = 0;
  for (const Collective_Entry& r : rows) t->rows[i++] = r;
  return t;
}

std::string Text_Of(const Collective_Factor_Table* t) {
  return test_support::Written([t](std::FILE* f) { Write_Collective_Factor_Table(f, t); });
}

// Null is a valid result here and means the text was refused; the tests check for it.
Collective_Factor_Table* From_Text(const std::string& text) {
  std::FILE* f = test_support::From_Text(text);
  Collective_Factor_Table* t = Read_Collective_Factor_Table(f, nullptr);
  std::fclose(f);
  return t;
}

TEST_F(Collective_Factor_Table_Test, StandardFactorsDivideTheLaneOverloadByTheMainLanes) {
  // Without standard tables nothing is made, and "standard" changes nothing.
  Action_Record* traffic = Action(1, 2);
  // Two folders of code 116 are the two main lanes; the number of these divides the overload
  // factor.
  Load_Case_Folder_Record* lane1 = Folder(116 - 101, traffic);
  Load_Case_Folder_Record* lane2 = Folder(116 - 101, traffic);
  Load_Case_Folder_Record* over = Folder(117 - 101, traffic);
  Load_Case_Folder_Record* no_psi = Folder(120 - 101, traffic);
  Load_Case_Folder_Record* no_gamma = Folder(121 - 101, traffic);
  Case(1, traffic, lane1);
  Case(2, traffic, lane2);
  Case(3, traffic, over);
  Case(4, traffic, over);
  Case(5, traffic, no_psi);
  Case(6, traffic, no_gamma);
  Case(7, traffic, nullptr);

  Collective_Factor_Table* user = Table(0, {{3, 0, 1.0, 2.0, 2.0}});
  // The returned pointer replaces the one passed in, and only it is used and freed afterwards.
  user = Open_Collective_Factor_Table(user);
  // Menu action 7 asks for the standard factors. None are set yet, so type 0 and the factor 2.0 of
  // load case 3 (row 2) have to survive.
  Collective_Factor_Menu_Action(7);
  EXPECT_EQ(Collective_Factor_Sheet_Type(), 0);
  EXPECT_DOUBLE_EQ(Collective_Factor_Row(2).factor, 2.0);
  Free_Collective_Factor_Table(user);

  Standard();
  Collective_Factor_Table* t = Make_Standard_Collective_Factors();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, 1);
  // 1.5 / 2 lanes for the overload folders; psi or gamma 0 takes no part,
  // nor does a load case outside a folder.
  ASSERT_EQ(t->count, 4);
  const int numbers[4] = {1, 2, 3, 4};
  // Lanes keep 1.35. The overload gets 1.5 / 2 = 0.75, and both load cases of that folder get it
  // in full, not shared between them.
  const double gammas[4] = {1.35, 1.35, 0.75, 0.75};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t->rows[i].number, numbers[i]);
    EXPECT_DOUBLE_EQ(t->rows[i].gamma, gammas[i]);
    // Every psi left in the result is 1, so the factor equals gamma.
    EXPECT_DOUBLE_EQ(t->rows[i].factor, gammas[i]);
  }
  // Rows 4 and 6 are load cases 5 and 7: the folder with psi 0 and the case without a folder. The
  // sheet still has rows for them, although the table left them out.
  EXPECT_EQ(Collective_Factor_Row(4).unfavourable, 0);  // taking part: no
  EXPECT_EQ(Collective_Factor_Row(6).unfavourable, 0);
  Free_Collective_Factor_Table(t);
}

TEST_F(Collective_Factor_Table_Test, EditModeOneSplitsTheFactorIntoPsiAndGamma) {
  Action_Record* a = Action(1, 2);
  Case(1, a, nullptr);
  Case(2, a, nullptr);
  Case(3, a, nullptr);
  Collective_Factor_Table* t = Open_Collective_Factor_Table(
      Table(0, {{1, 0, 1, 1, 1}, {2, 0, 1, 1, 1}, {3, 0, 1, 1, 1}}));
  // Menu action 4 switches to edit mode 1, in which the user types only the product.
  Collective_Factor_Menu_Action(4);
  ASSERT_EQ(Collective_Factor_Edit_Mode(), 1);
  // A factor up to 1 goes to psi, so 0.5 gives 0.5 and 1.0; a larger one goes to gamma, so 1.35
  // gives 1.0 and 1.35. Zero is replaced by 1 and 1.
  const struct {
    double factor, psi, gamma;
  } cases[] = {{0.5, 0.5, 1.0}, {1.35, 1.0, 1.35}, {0.0, 1.0, 1.0}};
  for (int i = 0; i < 3; ++i) {
    // The two sevens are psi and gamma as passed in. They must leave no trace, since this mode
    // derives both from the factor.
    Set_Collective_Factor_Row(i, 1, 7, 7, cases[i].factor);
    const Collective_Entry r = Collective_Factor_Row(i);
    EXPECT_DOUBLE_EQ(r.psi, cases[i].psi) << cases[i].factor;
    EXPECT_DOUBLE_EQ(r.gamma, cases[i].gamma) << cases[i].factor;
  }
  t = Make_Collective_Factor_Table(t);
  ASSERT_EQ(t->count, 3);
  EXPECT_EQ(t->type, 0);
  // The typed 0 reaches the table as factor 1.0, so the load case stays in.
  EXPECT_DOUBLE_EQ(t->rows[2].factor, 1.0);
  Free_Collective_Factor_Table(t);
  Collective_Factor_Menu_Action(3);
}

TEST_F(Collective_Factor_Table_Test, TextFormKeepsTwoDecimalsAndSixWhereTwoDoNotHold) {
  Collective_Factor_Table* t = Table(0, {{3, 0, 1.0, 1.35, 1.35}, {-2, 0, 1.0, 1.0, 1.0}});
  // First line count and type, then number, psi and gamma for each row. The factor is not written,
  // and a negative number keeps its sign.
  EXPECT_EQ(Text_Of(t), " 2 0\n 3 1.00 1.35\n -2 1.00 1.00\n");
  Free_Collective_Factor_Table(t);

  // 1.5 / 7 = 0.2142857 would lose too much as 0.21, so that value alone gets six decimals while
  // 0.80 beside it keeps two.
  t = Table(1, {{5, 0, 0.8, 1.5 / 7, 0.8 * 1.5 / 7}});
  EXPECT_EQ(Text_Of(t), " 1 1\n 5 0.80 0.214286\n");
  Collective_Factor_Table* back = From_Text(Text_Of(t));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->count, 1);
  EXPECT_EQ(back->type, 1);
  EXPECT_NEAR(back->rows[0].gamma, 1.5 / 7, 1e-6);
  // Reading forms the factor again as psi * gamma: 0.8 * 0.214286 = 0.1714288, within 1e-6 of the
  // exact 0.1714286.
  EXPECT_NEAR(back->rows[0].factor, 0.8 * 1.5 / 7, 1e-6);
  Free_Collective_Factor_Table(back);
  Free_Collective_Factor_Table(t);

  // Any white space between the numbers; a short row stays zero.
  back = From_Text("2\n1\n\t4   0.5\n1.2\n");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->count, 2);
  EXPECT_EQ(back->rows[0].number, 4);
  EXPECT_DOUBLE_EQ(back->rows[0].factor, 0.6);
  EXPECT_EQ(back->rows[1].number, 0);
  EXPECT_DOUBLE_EQ(back->rows[1].factor, 0.0);
  Free_Collective_Factor_Table(back);

  // A header that is not a number and a count of 100001 both give null.
  EXPECT_EQ(From_Text("x 1\n"), nullptr);
  EXPECT_EQ(From_Text(" 100001 0\n"), nullptr);
  // A negative count is no error: it gives an empty table without rows, which still has to be
  // freed.
  back = From_Text(" -3 0\n");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->count, 0);
  EXPECT_EQ(back->rows, nullptr);
  Free_Collective_Factor_Table(back);
}

TEST_F(Collective_Factor_Table_Test, TrafficNoteNamesTheBastStatementOnlyWithoutRoadProofs) {
  // The proofs only point to these two records, so they have to live until the last call of lines.
  Proof_Type_Record road{}, nat{};
  road.id = 331;
  nat.id = 531;
  Proof_Record* p = New_Proof();
  p->type = &road;
  p->active = 1;
  // Draws the note into a scratch view and returns its number of lines and whether any names BAST.
  // The items belong to the view and are read before it is released.
  auto lines = []() {
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "Test", 4, 1);
    const int area = Create_Scrollable_View(10, 30, 400, 300, 0, 1);
    int y = 0;
    Draw_Traffic_Load_Note(area, &y);
    int n = 0;
    bool bast = false;
    for (const Scrollable_View_Item* it = SV_Area(area)->first; it; it = it->next, ++n)
      bast = bast || std::strstr(it->text, "BAST");
    SV_Release(area);
    Undefine_Prop_Sheet();
    return std::make_pair(n, bast);
  };
  // Graphics, font and sheets have to be set up in this order before lines can define a sheet.
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  Init_RFont();
  Init_Prop_Sheets();
  // With type 331 alone active the note has five lines, BAST among them. Once 531 is active too,
  // the same call gives two lines without it.
  EXPECT_EQ(lines(), std::make_pair(5, true));
  Proof_Record* q = New_Proof();
  q->type = &nat;
  q->active = 1;
  EXPECT_EQ(lines(), std::make_pair(2, false));
}

}  // namespace

namespace {

TEST_F(Collective_Factor_Table_Test, TheSheetReturnsTheEditedTableOnOkAndThePreparedOneOnCancel) {
  Action_Record* a = Action(1, 2);
  Case(4, a, nullptr);
  Case(5, a, nullptr);
  // One complete session: the script is loaded first, because it answers the sheet opened further
  // down. The table goes in and the returned one takes its place, so callers keep only the result.
  auto run = [this](const std::string& script, Collective_Factor_Table* t) {
    script_.Use(script);
    EXPECT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Collective_Factor_Table* out = Collective_Factor_Table_Sheet("Faktoren", t);
    Exit_Prop_Sheets();
    return out;
  };
  Collective_Factor_Table* t = run("button 1\n", Table(0, {{5, 0, 0.5, 1.5, 0.75}}));
  ASSERT_NE(t, nullptr);
  // Two load cases exist, but only number 5 had a row; number 4 takes no part and gets none on OK.
  ASSERT_EQ(t->count, 1);
  EXPECT_EQ(t->rows[0].number, 5);
  EXPECT_DOUBLE_EQ(t->rows[0].factor, 0.75);
  // The result of the first session is the input of the second, so leaving by button 2 has to give
  // back its single row.
  t = run("button 2\n", t);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->count, 1);
  Free_Collective_Factor_Table(t);

  // Without load cases the sheet does not open.
  Free_Load_Model();
  EXPECT_EQ(run("", nullptr), nullptr);
  // The sheet tells the user why it stays shut, and the transcript of the script holds that
  // message.
  EXPECT_NE(script_.Transcript().find("keine Lastfälle definiert"), std::string::npos);
}

}  // namespace
