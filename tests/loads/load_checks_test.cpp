// The consistency checks of the load model: their lines in a view area, the
// check sheet and the overview of the load cases.

#include <string>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "dialogs/view_area.hpp"
#include "loads/editor/load_checks.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads/model/load_action_page.hpp"
#include "loads_fixture.hpp"

namespace {

class Load_Checks_Test : public Loads_Test {
 protected:
  void SetUp() override {
    Loads_Test::SetUp();
    script_.Use("", true, 1024, 768);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "Test", 10, 1);
    area_ = Create_Scrollable_View(10, 40, 630, 470, 1, 1);
    ASSERT_GE(area_, 0);
  }
  void TearDown() override {
    SV_Release(area_);
    Undefine_Prop_Sheet();
    Loads_Test::TearDown();
  }
  // The texts of the area, one a line: y, x, style (b bold, s status, h
  // hint, n normal) and the text.
  std::string Lines() const {
    std::string out;
    const int status = Nearest_Color_Index(0, 120, 0);
    for (Scrollable_View_Item* it = SV_Area(area_)->first; it; it = it->next) {
      if (it->kind != SV_TEXT) continue;
      char style = it->x2 == 1 ? 'b' : it->font == 0x1002 ? 'h'
                   : it->colour == status ? 's' : 'n';
      out += std::to_string(it->y1) + " " + std::to_string(it->x1) + " " + style + " " +
             it->text + "\n";
    }
    return out;
  }
  int Run(int* y) { return Run_Load_Model_Checks(area_, y); }
  int area_ = -1;
};

TEST_F(Load_Checks_Test, EmptyModelGivesFiveStatusLines) {
  int y = 105;
  EXPECT_EQ(Run(&y), 0);
  EXPECT_EQ(y, 205);  // five status lines of 20 pixels
  std::string t = Lines();
  EXPECT_NE(t.find("105 10 s Numerierung der Lastobjekte  \x06"), std::string::npos) << t;
  EXPECT_NE(t.find("185 10 s Imperfektionen  \x06"), std::string::npos);
  SV_Clear_Items(area_);
  Set_Display_Code_And_Imperfections(0, 0);  // no imperfections: no line at all
  y = 0;
  EXPECT_EQ(Check_Imperfection_Collectives(area_, &y), 0);
  EXPECT_EQ(y, 0);
}

TEST_F(Load_Checks_Test, FindingsOfAFixture) {
  // Actions numbered 1, 3 with one of them unused; load cases 1, 1 (a
  // duplicate), an unassigned one, single and mixed groups, an undefined
  // group, a single member in a folder (not counted), and eigenmode
  // imperfections without and with a missing load case.
  Action_Record* g = Action(1, 1, 11, "G");
  Action_Record* q = Action(3, 2, 7, " Schnee ");
  Action(2, 2, 8, "Wind");
  Load_Case_Folder_Record* f = Folder(1, 0, nullptr, g, "F");
  Case(1, g, nullptr, "a", 2, 2);      // B under G
  Case(1, q, nullptr, "b", 2, 2);      // B under Q: mixed
  Case(2, g, nullptr, "c", 2, 3);      // C alone
  Case(3, g, f, "d", 2, 4);            // D alone, but in a folder
  Case(4, nullptr, nullptr, "frei", 2, 5);
  Case(5, g, nullptr, "e", 2, 11);     // undefined group
  Case(6, g, nullptr, "f", 2, 2);      // a third B under G: still one line
  Imperfection_Record* m = New_Imperfection();
  m->number = 1, m->type = 2;
  Imperfection_Record* n = New_Imperfection();
  n->number = 2, n->type = 2, n->pair_count = 2;
  n->pairs = static_cast<Imperfection_Pair*>(MEM_CALLOC(2, sizeof(Imperfection_Pair)));
  n->pairs[0] = {3, 1.0};
  n->pairs[1] = {7, 1.0};
  int y = 105;
  EXPECT_EQ(Run(&y), 2 + 1 + 1 + 3 + 2);
  test_support::Expect_Golden(Lines(), STAIRS_SOURCE_DIR "/tests/loads/golden/check_findings.txt");
}

TEST_F(Load_Checks_Test, PictureCountsOnlyWithACallback) {
  Action_Record* g = Action(1, 1, 11, "G");
  Case(1, g, nullptr, "a");
  int y = 0;
  EXPECT_EQ(Check_Load_Case_Assignments(area_, &y), 0);
  Load_Model.picture_callback = [](int) { return 0; };
  SV_Clear_Items(area_);
  y = 0;
  EXPECT_EQ(Check_Load_Case_Assignments(area_, &y), 1);
  EXPECT_EQ(y, 20);  // one line and 5 more
  EXPECT_NE(Lines().find("Dem Lastfall 1: \"a\" sind keine Lastbilder zugeordnet."),
            std::string::npos);
}

TEST_F(Load_Checks_Test, CheckLoadModelRunsTheChecks) {
  Action(2, 1, 11, "G");
  int y = 0;
  EXPECT_EQ(Check_Load_Model(area_, &y), 2);  // numbering, action without load cases
}

TEST_F(Load_Checks_Test, SheetsOpenAndCloseOnEscape) {
  Action_Record* g = Action(1, 1, 11, "G");
  Case(1, g, nullptr, "a");
  Case(2, nullptr, nullptr, "frei", 2, 3);
  script_.Use("snapshot check.png\nkey ESC\nsnapshot overview.png\nkey ESC\n", true, 1024, 768);
  Check_State_Sheet();
  Load_Case_Overview_Sheet();
  EXPECT_EQ(Transcript().find("exhausted"), std::string::npos);
}

TEST_F(Load_Checks_Test, ClassTextsByCodeAndType) {
  struct Row {
    int code, type, sub;
    const char* text;
  } const rows[] = {
      {0, 2, 7, "veränderliche Schneelasten"},
      {0, 2, 12, "????????"},
      {0, 4, 10, "Zwang aus Baugrundsetzungen"},
      {0, 4, 1, "????????"},
      {1, 3, 5, "sonstige veränderliche Einwirkungen"},
      {1, 2, 8, "veränderliche Windlasten"},
      {1, 7, 1, "????????"},
      {2, 1, 1, "ständige Lasten"},
      {2, 5, 3, "veränderliche Lasten"},
      {3, 4, 1, "Zwangslasten"},
      {3, 7, 1, "????????"},
      {4, 6, 1, "veränderliche Lasten"},
      {5, 6, 1, "Sonderlast für außergewöhnliche Bemessungssituation"},
      {6, 1, 1, "????????"},
  };
  for (const Row& r : rows) {
    Load_Model.display_code = r.code;
    EXPECT_EQ(cp850::ToUtf8(Action_Class_Text(r.type, r.sub)), r.text)
        << r.code << " " << r.type << " " << r.sub;
  }
  Load_Model.display_code = 0;
  EXPECT_EQ(static_cast<unsigned char>(Action_Class_Text(3, 1)[35]), 0xC0);
}

}  // namespace
