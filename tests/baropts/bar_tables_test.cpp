// Design-property and material tables of several bar members: golden text
// per table family on three members (the second not designed), the gates
// and the table protocol.
#include "baropts/bar_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "dialogs/dialog_fixture.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "proofs/model/proof_records.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/baropts.hpp"
#include "support/state/material.hpp"

namespace {

struct BarTables : test_support::With_Module_State<DialogTest, test_support::Bar_Options_Switches,
                                                   test_support::Grade_Lists> {
  const int stirrups = Get_Bar_Options_Stirrup_Switch();
  Bar_Options_Record* r[3] = {};
  std::vector<Proof_Type_Record> types;
  std::vector<Proof_Record> proofs;

  void SetUp() override {
    DialogTest::SetUp();
    Reset_Bar_Tables();
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(1);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(23);
    Set_Bar_Options_Stirrup_Switch(0);
    Activate_Proofs({31, 41});
    for (auto*& p : r) {
      p = Bar_Options_New();
      ASSERT_NE(p, nullptr);
    }
    r[1]->Design_Member = 0;
  }
  void TearDown() override {
    for (auto* p : r) Bar_Options_Free(p);
    Current_Proofs = Proof_List{nullptr, nullptr};
    Set_Bar_Options_Stirrup_Switch(stirrups);
    Reset_Bar_Tables();
    With_Module_State::TearDown();
  }
  void Use_Application(int application) {
    host::Config c = host::GetConfig();
    c.application_number = application;
    host::SetConfig(c);
    Reset_Grade_Lists();
  }
  void Activate_Proofs(std::vector<int> ids) {
    types.assign(ids.size(), Proof_Type_Record{});
    proofs.assign(ids.size(), Proof_Record{});
    for (std::size_t i = 0; i < ids.size(); ++i) {
      types[i].id = ids[i];
      proofs[i].type = &types[i];
      proofs[i].active = 1;
      proofs[i].previous = i > 0 ? &proofs[i - 1] : nullptr;
      proofs[i].next = i + 1 < ids.size() ? &proofs[i + 1] : nullptr;
    }
    Current_Proofs = ids.empty() ? Proof_List{nullptr, nullptr}
                                 : Proof_List{&proofs.front(), &proofs.back()};
  }
  using Writer = std::function<void(FILE*, int member, Bar_Options_Record*)>;
  // The three members and the closing call.
  std::string Table(const Writer& w, int close_member = 0) {
    return test_support::Written([&](FILE* f) {
      for (int i = 0; i < 3; ++i) w(f, i + 1, r[i]);
      w(f, close_member, nullptr);
    });
  }
  static bool Has(const std::string& text, const char* utf8) {
    return cp850::ViewerToUtf8(text).find(utf8) != std::string::npos;
  }
  static int Lines(const std::string& t) { return static_cast<int>(std::count(t.begin(), t.end(), '\n')); }
};

void Expect_Golden(const std::string& text, const char* name) {
  test_support::Expect_Golden(text, test_support::Golden_Path("baropts", name));
}

}  // namespace

TEST_F(BarTables, DesignPropertyTables) {
  std::string all;
  auto design = [&](int kind, double a, double b) {
    return [=](FILE* f, int m, Bar_Options_Record* rec) {
      Write_Bar_Design_Table(f, m, kind, 1, rec, a, b);
    };
  };
  // Columns with and without the height.
  Use_Application(94);
  r[0]->Axis_Dist_Top = 4.5;
  r[0]->Base_Reinf_Top_Left = 12.57;
  all += Table(design(3, 30, 40));
  const std::string height = Table([](FILE* f, int m, Bar_Options_Record* rec) {
    Write_Bar_Design_Table_With_Height(f, m, 4, 0, rec, 35, 0, 3.25);
  });
  EXPECT_TRUE(Has(height, "Kreis     35.0    --   3.250"));
  EXPECT_TRUE(Has(all, "max ρ = maximaler"));
  all += height;
  // Plane beams: 104 with the stirrup column, 103 without; 220.
  Set_Bar_Options_Stirrup_Switch(1);
  r[2]->Base_Stirrups = 2.5;
  r[2]->Rebar_Arrangement = 1;
  for (int application : {104, 103, 220}) {
    Use_Application(application);
    const std::string t = Table(design(1, 60, 80));
    EXPECT_EQ(Has(t, "Bügel"), application != 103) << application;
    all += t;
  }
  Use_Application(104);
  EXPECT_TRUE(Has(Table(design(1, 60, 80)), "     3   5.0    5.0      0.00    0.00   Z    60.0   80.0   8.0     2.50"));
  // Spatial bars; 105 with the effective widths of the record.
  Set_Bar_Options_Stirrup_Switch(0);
  r[0]->Flange_Width_Start = 50;
  r[0]->Flange_Width_Delta = 25;
  for (int application : {242, 105}) {
    Use_Application(application);
    all += Table(design(2, 0, 0));
  }
  EXPECT_NE(all.find("   50.0   75.0"), std::string::npos);
  // Circular bars after a design table: the sketch is written once, until a
  // closing call with a member number clears the flag.
  Use_Application(104);
  r[0]->Helix_Reinforcement = 1;
  r[0]->Helix_Diameter = 30;
  auto round = [](FILE* f, int m, Bar_Options_Record* rec) {
    Write_Round_Bar_Design_Table(f, m, 4, 1, rec);
  };
  const std::string after = Table(round);
  EXPECT_FALSE(Has(after, "Erläuterung zu den"));
  all += after;
  Table(design(1, 0, 0), 1);  // clears the flag
  EXPECT_TRUE(Has(Table(round), "Erläuterung zu den"));
  Expect_Golden(all, "bar_design_tables.txt");

  // Two design tables each write their sketch.
  EXPECT_TRUE(Has(Table(design(1, 0, 0)), "Erläuterung zu den"));
  EXPECT_TRUE(Has(Table(design(1, 0, 0)), "Erläuterung zu den"));
}

TEST_F(BarTables, ProtocolAndKind) {
  Use_Application(35);
  EXPECT_EQ(Table([](FILE* f, int m, Bar_Options_Record* rec) {
              Write_Bar_Design_Table(f, m, 3, 1, rec, 0, 0);
            }),
            "");
  Use_Application(104);
  r[0]->Member_Kind = -1;
  r[2]->Member_Kind = 2;
  Table([](FILE* f, int m, Bar_Options_Record* rec) { Write_Bar_Design_Table(f, m, 1, 0, rec, 0, 0); });
  EXPECT_EQ(r[0]->Member_Kind, 1);
  EXPECT_EQ(r[2]->Member_Kind, 2);
  // No designed member: no table, and its closing call writes nothing.
  r[0]->Design_Member = r[2]->Design_Member = 0;
  EXPECT_EQ(Table([](FILE* f, int m, Bar_Options_Record* rec) {
              Write_Bar_Design_Table(f, m, 1, 0, rec, 0, 0);
            }),
            "");
  // Bridges write what their buildings write.
  r[0]->Design_Member = r[2]->Design_Member = 1;
  auto write = [](FILE* f, int m, Bar_Options_Record* rec) {
    Write_Bar_Design_Table(f, m, 1, 0, rec, 0, 0);
  };
  const std::string b104 = Table(write);
  Use_Application(114);
  EXPECT_EQ(Table(write), b104);
}

TEST_F(BarTables, MaterialTables) {
  Use_Application(104);
  Set_Bar_Options_Exposure_Group(1);
  r[0]->Din_Concrete_Pos = Concrete_List_Free_Index(1);
  r[0]->Din_Density = 1900;
  r[0]->Ec2_Concrete_Pos = Concrete_List_Free_Index(1);
  r[0]->Ec2_Density = 1900;
  r[0]->Din_Creep_Shrinkage = r[0]->Ec2_Creep_Shrinkage = 1;
  r[0]->Din_Creep_Coeff = r[0]->Ec2_Creep_Coeff = 0.001;
  r[0]->Din_Shrink_Strain = r[0]->Ec2_Shrink_Strain = -0.001;
  r[2]->Din_Density = 2450;  // a normal class prints 2200
  r[2]->Din_Creep_Shrinkage = 1;
  r[2]->Din_Creep_Coeff = 2.2;
  r[2]->Din_M1perm_Ratio = 0.8;
  r[2]->Din_Shrink_Strain = -0.5;
  r[2]->Din_Exposure_XC = 3;
  r[2]->Din_Exposure_XF = 13;  // outside its table
  r[2]->Ec2_Exposure_XC = 3;
  r[2]->Ec2_Exposure_XF = 9;
  std::string all;
  using W = int (*)(FILE*, int, int, int, Bar_Options_Record*);
  for (W w : {Write_Bar_Material_Table_DIN, Write_Bar_Concrete_Table_DIN, Write_Bar_Rebar_Table_DIN,
              Write_Bar_Material_Table_EC2, Write_Bar_Concrete_Table_EC2, Write_Bar_Rebar_Table_EC2})
    all += Table([w](FILE* f, int m, Bar_Options_Record* rec) { w(f, m, 3, 0, rec); });
  EXPECT_TRUE(Has(all, "    1    frei    1900"));
  EXPECT_TRUE(Has(all, "    3   C20/25   2200"));
  EXPECT_TRUE(Has(all, "  ---    --- "));
  EXPECT_TRUE(Has(all, " 0.800  2.200  -0.500"));
  EXPECT_TRUE(Has(all, " s.NAD"));
  EXPECT_TRUE(Has(all, " XC2 ??? WO "));
  EXPECT_TRUE(Has(all, " XC2 ??? WO "));
  Expect_Golden(all, "bar_material_tables.txt");

  // Lattice girders of application 220.
  Use_Application(220);
  r[2]->Ec2_Rebar_Pos = Rebar_List_Free_Index(1, 1) + 2;
  EXPECT_TRUE(Has(Table([](FILE* f, int m, Bar_Options_Record* rec) {
                    Write_Bar_Rebar_Table_EC2(f, m, 3, 0, rec);
                  }),
                  " Gitter "));
  // Bridges: the DIN-Fb 102 title and the steel note.
  Use_Application(114);
  Activate_Proofs({61});
  const std::string bridge = Table([](FILE* f, int m, Bar_Options_Record* rec) {
    Write_Bar_Material_Table_DIN(f, m, 3, 0, rec);
  });
  EXPECT_TRUE(Has(bridge, "nach DIN-Fb 102"));
  EXPECT_TRUE(Has(bridge, " (B500 = B500B)"));
  EXPECT_TRUE(Has(bridge, "(Gl. 4.4)"));
  // The gates: no DIN 1045-1 page, no active proof of the family.
  Use_Application(104);
  Set_Bar_Options_Page_Mask(16);
  EXPECT_EQ(Table([](FILE* f, int m, Bar_Options_Record* rec) {
              Write_Bar_Material_Table_DIN(f, m, 3, 0, rec);
            }),
            "");
  Set_Bar_Options_Page_Mask(23);
  Activate_Proofs({41});
  EXPECT_EQ(Table([](FILE* f, int m, Bar_Options_Record* rec) {
              Write_Bar_Concrete_Table_DIN(f, m, 3, 0, rec);
            }),
            "");
  // Mode 1: no fctm, creep or exposure columns.
  Set_Bar_Options_Mode(1);
  const std::string mode1 = Table([](FILE* f, int m, Bar_Options_Record* rec) {
    Write_Bar_Material_Table_EC2(f, m, 3, 0, rec);
  });
  EXPECT_NE(mode1.find("\n1 1 -1 -1 3 0 0 0 0 0 0 0 1\n6.3 28.5 68.0\n"), std::string::npos) << mode1;
  EXPECT_FALSE(Has(mode1, "ctm"));
}
