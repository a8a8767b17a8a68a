// The finish sheet of the document module driven by a scripted user, the
// default document head frame and the material texts of a head.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include <cstring>
#include <string>

#include "config.hpp"
#include "dialogs/view_area.hpp"
#include "events.hpp"
#include "headless.hpp"
#include "screen.hpp"
#include "host/winlib.h"
#include "material/material_set.hpp"
#include "stairs/dialogs/doc_finish.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/dialogs/startup.hpp"
#include "support/module_state.hpp"
#include "support/state/dialogs.hpp"

namespace {

// The screen at the last wait of a sheet.
std::vector<std::uint32_t> g_seen;
void Keep_Screen() { g_seen = host::Screen().pixels; }

class FinishDialogTest : public test_support::ModuleStateTest<test_support::Sheet_Views> {
 protected:
  void SetUp() override { Reset_Finish_Dialog(); }
  void Run_Script(const std::string& script, int height = 768) {
    SV_Release_All();
    Exit_Prop_Sheets();
    host_.Use_Script(script);
    host::Config c = host::GetConfig();
    c.height = height;
    host::SetConfig(c);
    host::ResetEventSource();
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Init_Dialog_Style();
  }
  Headless_Host host_;
};

}  // namespace

// On the 1024 x 768 screen the sheet is 260 x 155 at (382, 307): break
// button at (412, 433), OK at (591, 433), the view area from (392, 347) with
// the radio buttons at its (40, 38) and (40, 56).
TEST_F(FinishDialogTest, ChoicesOkAndBreak) {
  struct Case { const char* script; int result; };
  const Case cases[] = {
      {"click 600 443\n", 1},                    // OK at once: save and finish
      {"click 445 399\nclick 600 443\n", 0},     // "beenden ohne zu speichern"
      {"click 445 399\nclick 445 381\nbutton 2\n", 1},
      {"click 445 399\nclick 420 443\n", -1},    // break after a change
      {"key ESC\n", -1},
  };
  for (const Case& k : cases) {
    Run_Script(k.script);
    EXPECT_EQ(Show_Finish_Dialog(), k.result) << k.script;
  }
}

TEST_F(FinishDialogTest, OpensWhereItWasLeft) {
  // Dragged by its title bar 100 right and 50 down, closed, opened again:
  // OK is where the drag left it.
  Run_Script("press 500 315\nmove 550 340\nmove 600 365\nrelease 600 365\nbutton 2\n"
             "click 700 493\n");
  EXPECT_EQ(Show_Finish_Dialog(), 1);
  EXPECT_EQ(Show_Finish_Dialog(), 1);
}

TEST_F(FinishDialogTest, LowScreenGetsASlider) {
  // 174 pixels high: the sheet is the screen less 20 (154, from y = 10),
  // the area has a slider along its right edge (x 615 ... 632).
  auto screen_of = [&](int height) {
    g_seen.clear();
    Run_Script("button 2\n", height);
    Define_Call_Allways_Function(Keep_Screen);
    Activate_Call_Allways_Function(1);
    EXPECT_EQ(Show_Finish_Dialog(), 1);
    Activate_Call_Allways_Function(0);
    return g_seen;
  };
  auto at = [](const std::vector<std::uint32_t>& px, int x, int y) {
    return px[static_cast<size_t>(y) * 1024 + x];
  };
  std::vector<std::uint32_t> low = screen_of(174);
  ASSERT_EQ(low.size(), 1024u * 174);
  // The slider column differs from the area beside it, whose background
  // runs on to the slider; the sheet ends 20 pixels above the bottom.
  EXPECT_NE(at(low, 624, 80), at(low, 600, 80));
  EXPECT_EQ(at(low, 600, 80), at(low, 420, 110));
  EXPECT_NE(at(low, 500, 160), at(low, 500, 170));
  // One pixel higher: no slider there.
  std::vector<std::uint32_t> high = screen_of(175);
  ASSERT_EQ(high.size(), 1024u * 175);
  EXPECT_EQ(at(high, 624, 110), at(high, 600, 110));
}

TEST(DocumentHeadFrame, Defaults) {
  Document_Head_Frame f;
  std::memset(&f, 0x5A, sizeof f);
  EXPECT_EQ(Init_Document_Head_Frame(&f), &f);
  for (const char* t : {f.norm_line, f.title, f.listing_heading, f.steel_2, f.concrete,
                        f.material_safety, f.steel_1, f.exposure_class, f.second_logo})
    EXPECT_EQ(t, nullptr);
  EXPECT_EQ(f.logo_number, -1);
  EXPECT_EQ(f.left_margin, 0.0);
  EXPECT_EQ(f.logo_y, 0.0);
  EXPECT_EQ(f.start_y, 0.0);
  EXPECT_EQ(f.callback_record, nullptr);
  EXPECT_EQ(f.drawings, nullptr);
  EXPECT_EQ(f.second, nullptr);
  EXPECT_EQ(f.listing, nullptr);
  EXPECT_EQ(f.write_listing, 1);
  EXPECT_EQ(Init_Document_Head_Frame(nullptr), nullptr);
}

namespace {

// Concrete C30/37 (α 0.85), steels B500A below and B500B above, the
// partial factors 1.5 and 1.15, DIN 1045-1.
struct Materials {
  Materials() {
    Material_Set_Reset(&set);
    EXPECT_EQ(Material_Set_Alloc(&set, 1, 2), 0);
    set.newer_code = 1;
    set.gamma_c = 1.5;
    set.gamma_s = 1.15;
    set.concrete[0].class_index = 10;
    set.concrete[0].alpha_cc = 0.85;
    std::snprintf(set.concrete[0].name, sizeof set.concrete[0].name, " C30/37");
    std::snprintf(set.rebar[0].name, sizeof set.rebar[0].name, " B500A");
    std::snprintf(set.rebar[1].name, sizeof set.rebar[1].name, " B500B");
    set.rebar[0].grade_index = set.rebar[1].grade_index = 4;
    std::snprintf(set.ec2->exposure_name[3], 5, "XC2");
  }
  ~Materials() { Material_Set_Free(&set); }
  Material_Set set;
};

struct Texts {
  char concrete[kMaterial_Text_Size], steel_1[kMaterial_Text_Size],
      steel_2[kMaterial_Text_Size], safety[kMaterial_Text_Size], exposure[kMaterial_Text_Size];
};

}  // namespace

TEST(MaterialTexts, Table) {
  struct Case {
    const char* what;
    void (*change)(Material_Set&);
    int two_steels, alpha, safety;
    const char *concrete, *steel_1, *steel_2, *safety_text, *exposure;
  };
  const Case cases[] = {
      {"plain", [](Material_Set&) {}, 0, 0, 0, " C30/37", " B500A", "", "", ""},
      {"lightweight", [](Material_Set& m) { m.concrete[0].class_index = 7, m.concrete[0].lightweight = 1; },
       0, 0, 0, " LC20/22 (Leichtbeton)", " B500A", "", "", ""},
      {"LC80/88", [](Material_Set& m) { m.concrete[0].class_index = 17, m.concrete[0].lightweight = 1; },
       0, 0, 0, " LC80/88 (Leichtbeton)", " B500A", "", "", ""},
      {"no lightweight above class 17",
       [](Material_Set& m) { m.concrete[0].class_index = 18, m.concrete[0].lightweight = 1; }, 0, 0, 0,
       " C30/37", " B500A", "", "", ""},
      {"old code", [](Material_Set& m) { m.newer_code = 0, m.concrete[0].class_index = 7, m.concrete[0].lightweight = 1; },
       0, 1, 1, " C30/37", " B500A", "", "", ""},
      {"user-defined", [](Material_Set& m) { m.concrete[0].class_index = 30, m.rebar[0].grade_index = 13, m.rebar[1].grade_index = 13; },
       1, 0, 0, " C30/37 (Materialdaten s.u.)", " unten: B500A (Materialdaten s.u.)",
       " oben:  B500B (Materialdaten s.u.)", "", ""},
      {"two steels", [](Material_Set&) {}, 1, 0, 0, " C30/37", " unten: B500A", " oben:  B500B", "", ""},
      {"alpha under DIN", [](Material_Set&) {}, 0, 1, 0, " C30/37, \xBA = 0.85", " B500A", "", "", ""},
      {"no alpha under EN", [](Material_Set& m) { m.en1992_1_1 = 1; }, 0, 1, 0, " C30/37", " B500A", "", "", ""},
      {"no alpha under ONORM", [](Material_Set& m) { m.onorm = 1; }, 0, 1, 0, " C30/37", " B500A", "", "", ""},
      {"safety", [](Material_Set&) {}, 0, 0, 1, " C30/37", " B500A", "",
       " \xC0\xCE\\s\xCEr = 1.15, \xC0\xCE\\c\xCEr = 1.50", ""},
      {"exposure", [](Material_Set& m) { m.exposure_class = 3; }, 0, 0, 0, " C30/37", " B500A", "", "", " XC2"},
      {"exposure beyond the table", [](Material_Set& m) { m.exposure_class = 12; }, 0, 0, 0, " C30/37", " B500A", "", "", ""},
  };
  for (const Case& k : cases) {
    Materials m;
    k.change(m.set);
    Texts t;
    std::memset(&t, 'x', sizeof t);
    Format_Material_Texts(0, &m.set, k.two_steels, k.alpha, k.safety, t.concrete, t.steel_1,
                          t.steel_2, t.safety, t.exposure);
    EXPECT_STREQ(t.concrete, k.concrete) << k.what;
    EXPECT_STREQ(t.steel_1, k.steel_1) << k.what;
    EXPECT_STREQ(t.steel_2, k.steel_2) << k.what;
    EXPECT_STREQ(t.safety, k.safety_text) << k.what;
    EXPECT_STREQ(t.exposure, k.exposure) << k.what;
  }
}

TEST(MaterialTexts, PartsAskedFor) {
  Materials m;
  m.set.exposure_class = 3;
  Texts t;
  // Only the concrete text asked for: γc alone, without a comma.
  Format_Material_Texts(0, &m.set, 0, 0, 1, t.concrete, nullptr, nullptr, t.safety, nullptr);
  EXPECT_STREQ(t.safety, " \xC0\xCE\\c\xCEr = 1.50");
  Format_Material_Texts(0, &m.set, 0, 0, 1, nullptr, t.steel_1, nullptr, t.safety, nullptr);
  EXPECT_STREQ(t.safety, " \xC0\xCE\\s\xCEr = 1.15");
  // No annex block: no exposure text.
  NA_EC2_Block* block = m.set.ec2;
  m.set.ec2 = nullptr;
  std::snprintf(t.exposure, sizeof t.exposure, "old");
  Format_Material_Texts(0, &m.set, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, t.exposure);
  EXPECT_STREQ(t.exposure, "");
  m.set.ec2 = block;
  // A long name is cut to the buffer.
  std::memset(m.set.concrete[0].name, 'N', sizeof m.set.concrete[0].name);
  m.set.concrete[0].class_index = 30;
  Format_Material_Texts(0, &m.set, 0, 1, 0, t.concrete, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::string(t.concrete), std::string(24, 'N') + " (Materialdaten s.u.), \xBA = 0.85");
  Format_Material_Texts(0, nullptr, 0, 0, 0, t.concrete, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(t.concrete, "");
}
