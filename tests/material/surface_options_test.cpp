/*
 * Checks the table that describes the fields of a surface options record, the default template per
 * application, and the functions that copy, normalise and clamp such records. Most tests take a
 * template record, put a few values out of line, run one function and read the fields back, often
 * by name through the field table. Normalising takes no application argument but reads the host
 * configuration and the module switches, so these must be set before the call. It may also report
 * to the user, which the tests see as entries in the transcript of the headless host.
 */
#include "material/surface_options.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../../host/src/config.hpp"
#include "../../host/src/events.hpp"
#include "material/grade_lists.hpp"
#include "support/module_state.hpp"
#include "support/state/material.hpp"
#include "support/state/host.hpp"

namespace {

// Searches the field table by name. An unknown name is recorded as a failure but does not end the
// test; the first row is returned so that the caller still has a valid reference.
const Surface_Option_Field& FieldNamed(const char* name) {
  for (int i = 0; i < Surface_Option_Field_Count; ++i)
    if (std::strcmp(Surface_Option_Fields[i].name, name) == 0) return Surface_Option_Fields[i];
  ADD_FAILURE() << "no field " << name;
  return Surface_Option_Fields[0];
}

double Value(const Surface_Options_Record& r, const char* name) {
  return Surface_Option_Value(&r, FieldNamed(name));
}

// Every field set to a value that no default has.
void FillDistinct(Surface_Options_Record* r, double base) {
  // Field i gets base + i, the integer fields included: with base 1000 the first holds 1000 and
  // the last of the 232 holds 1231. A value that lands in the wrong field is therefore noticed.
  for (int i = 0; i < Surface_Option_Field_Count; ++i)
    Set_Surface_Option_Value(r, Surface_Option_Fields[i], base + i);
}

// A headless host with a transcript and a chosen application number; the
// module switches back at their start values.
class SurfaceOptionsTest
    : public test_support::ModuleStateTest<test_support::Surface_Options_Switches,
                                           test_support::Host_Config, test_support::Grade_Lists> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/surface_options_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // Comes before the event source is reset, because it names the output folder, and after
    // mkdtemp, which supplies dir_.
    Use_Application(58);
    host::ResetEventSource();  // the transcript of this test in its own folder
    Reset_Grade_Lists();       // list caches built for this test's applications
    Set_Extended_Options_Switch(0);
    Set_Surface_Options_Mode(2);
    Set_Surface_Options_Creep_Group(1);
    Set_Surface_Options_Exposure_Group(0);
  }
  void TearDown() override {
    With_Module_State::TearDown();
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Use_Application(int application) {
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = dir_ + "/out";
    c.application_number = application;
    host::SetConfig(c);
  }
  // A record with the built-in defaults of the application.
  Surface_Options_Record Defaults(int application) {
    // The application stays selected after the return. The tests rely on this, since
    // Surface_Options_Normalise gets only the record and works for the current application.
    Use_Application(application);
    Surface_Options_Record r;
    Surface_Options_Template_For(application, &r);
    return r;
  }
  // Counts all messages since the start of the test by searching the transcript for "message ". A
  // transcript that does not exist yet reads as empty and gives 0. To see what one call reported,
  // take the difference of two counts.
  int Messages() {
    std::ifstream in(dir_ + "/out/transcript.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string t = ss.str();
    int n = 0;
    for (size_t p = t.find("message "); p != std::string::npos; p = t.find("message ", p + 1))
      ++n;
    return n;
  }
  std::string dir_;
};

TEST(SurfaceOptionsTable, OneRowPerFieldInRecordOrder) {
  EXPECT_EQ(Surface_Option_Field_Count, 232);
  std::set<std::string> names;
  // Strictly rising offsets prove two things at once: the rows follow the order of the record, and
  // no field is listed twice.
  for (int i = 1; i < Surface_Option_Field_Count; ++i)
    EXPECT_LT(Surface_Option_Fields[i - 1].offset, Surface_Option_Fields[i].offset)
        << Surface_Option_Fields[i].name;
  int ungrouped = 0;
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    names.insert(Surface_Option_Fields[i].name);
    if (Surface_Option_Fields[i].groups == 0) ++ungrouped;
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(Surface_Option_Field_Count));
  // The group mask, ten reserved integers and 21 reserved doubles.
  EXPECT_EQ(ungrouped, 32);
}

TEST(SurfaceOptionsTemplate, DefaultsDependOnTheApplication) {
  struct Case {
    int application;
    const char* field;
    double value;
  } cases[] = {
      {104, "Transform_Method", 0},      {104, "Din_Wall_Direction", 2},
      {104, "Din_Strut_Angle", 0},       {104, "Din_Reinf_Angle", 90},
      {104, "Ec2_Reinf_Angle", 90},      {104, "Din_Concrete_Pos", 8},
      {104, "Din_Fatigue_dSigma_Rsk", 85}, {104, "Din_Crack_Width", 0.3},
      {104, "Group_Mask", 0},            {114, "Din_Wall_Direction", 0},
      {114, "Ec2_Wall_Direction", 0},    {114, "Ec2_Fatigue_dSigma_Rsk", 125},
      {114, "Din_Crack_Width", 0.2},     {114, "Ec2_Crack_Width_Top", 0.2},
      {114, "Transform_Method", 0},      {115, "Transform_Method", 2},
      {121, "Transform_Method", 2},      {121, "Din_Strut_Angle", 45},
      {121, "Ec2_Strut_Angle", 45},      {121, "Din_Reinf_Angle", 45},
      {121, "Ec2_Reinf_Angle", 45},      {121, "Ec2_Wall_Direction", 1},
  };
  // Whole-number fields are compared as doubles too, so one table of cases can hold both kinds.
  for (const Case& c : cases) {
    Surface_Options_Record r;
    Surface_Options_Template_For(c.application, &r);
    EXPECT_DOUBLE_EQ(Value(r, c.field), c.value) << c.application << " " << c.field;
  }
}

TEST_F(SurfaceOptionsTest, NewRecordCarriesTheTemplate) {
  Surface_Options_Record* r = Surface_Options_New();
  ASSERT_NE(r, nullptr);
  // Compares the bytes of the whole record, so fields without a group and any padding must match
  // the template as well.
  EXPECT_EQ(std::memcmp(r, Surface_Options_Template(), sizeof(*r)), 0);
  Surface_Options_Free(r);
  Surface_Options_Free(nullptr);
}

TEST_F(SurfaceOptionsTest, GroupCopyChangesOnlyTheSelectedGroups) {
  Surface_Options_Record target = Defaults(104);
  const Surface_Options_Record before = target;
  Surface_Options_Record source;
  FillDistinct(&source, 1000);
  // Has to follow FillDistinct, which writes a number into the mask like into any other field.
  source.Group_Mask = SURF_GROUP_DIN_SHEAR;
  Copy_Surface_Options(&source, &target);
  // The mask only steers the copy; it is not carried over to the target.
  EXPECT_EQ(target.Group_Mask, 0);
  int changed = 0;
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    const Surface_Option_Field& f = Surface_Option_Fields[i];
    if (std::strcmp(f.name, "Group_Mask") == 0) continue;
    // Each field is held against one of two sources: the new value if its group is exactly the DIN
    // shear group, otherwise the value saved before the copy. This finds fields left out as well
    // as fields changed by mistake.
    const double want =
        f.groups == SURF_GROUP_DIN_SHEAR ? Surface_Option_Value(&source, f)
                                         : Surface_Option_Value(&before, f);
    EXPECT_DOUBLE_EQ(Surface_Option_Value(&target, f), want) << f.name;
    if (f.groups == SURF_GROUP_DIN_SHEAR) ++changed;
  }
  // Shear switch, no minimum reinforcement, avoid, joint and surface,
  // simplified, tension across the joint, θ, angle, cover, σ Rd,max and the
  // two shear values.
  EXPECT_EQ(changed, 13);

  // Mask 0: every grouped field from the source, the built-in defaults in
  // the reserved fields.
  source.Group_Mask = 0;
  Copy_Surface_Options(&source, &target);
  EXPECT_DOUBLE_EQ(target.Din_Cover_Compression, source.Din_Cover_Compression);
  EXPECT_DOUBLE_EQ(target.Axis_Dist_Top_1, source.Axis_Dist_Top_1);
  // The source holds numbers from 1000 upwards in the reserved fields, so the zeros can only come
  // from the defaults.
  EXPECT_EQ(target.Reserved_Int_3, 0);
  EXPECT_DOUBLE_EQ(target.Reserved_Double_21, 0.0);
  // A record copied onto itself stays as it is.
  Surface_Options_Record self = target;
  Copy_Surface_Options(&self, &self);
  EXPECT_EQ(std::memcmp(&self, &target, sizeof(self)), 0);
}

TEST_F(SurfaceOptionsTest, NormaliseForAnApplicationAndADesignCode) {
  Surface_Options_Record r = Defaults(104);
  // The values from here on are chosen to be corrected: zero or foreign factors, an exponent below
  // 1, a wall direction for a plate and a Kzt0 below Kzt, which is raised from 0.5 to 0.8.
  r.Din_Alpha = 0.0;
  r.Ec2_Alpha = 0.7;
  r.Din_Cover_Compression = 0.0;
  r.Din_Exponent_N = 0.5;
  r.Din_Unit_Factor = 3.0;
  r.Din_Wall_Direction = 2;
  r.Ec2_Min_Reinf = 1;
  r.Din_Crack_Width = 0.25;
  r.Din_Crack_Width_Top = 0.15;
  r.Ec2_Fatigue_dSigma_RskV = 70;
  r.Din_Kzt = 0.8;
  r.Din_Kzt0 = 0.5;
  EXPECT_EQ(Surface_Options_Normalise(&r), 0);
  EXPECT_DOUBLE_EQ(r.Din_Alpha, 0.85);
  EXPECT_DOUBLE_EQ(r.Ec2_Alpha, 0.0);
  EXPECT_DOUBLE_EQ(r.Din_Cover_Compression, 2.0);
  EXPECT_DOUBLE_EQ(r.Din_Unit_Factor, 1.0);
  // Plates: no wall direction, the plate minimum reinforcement.
  EXPECT_EQ(r.Din_Wall_Direction, 0);
  EXPECT_EQ(r.Ec2_Min_Reinf, 2);
  // Without the extended options the upper crack width follows the lower.
  EXPECT_DOUBLE_EQ(r.Din_Crack_Width_Top, 0.25);
  EXPECT_DOUBLE_EQ(r.Ec2_Fatigue_dSigma_RskV, 0.0);
  EXPECT_DOUBLE_EQ(r.Din_Kzt0, 0.8);
  // The host has no material data: nothing follows it.
  EXPECT_EQ(Get_Surface_Options_Host_Class(), -1);
  EXPECT_EQ(Messages(), 0);

  // The listed class C20/25 takes the values of the derivation; n was
  // raised to 1 and then replaced too.
  EXPECT_DOUBLE_EQ(r.Din_Fck, 20.0);
  EXPECT_DOUBLE_EQ(r.Din_Exponent_N, 2.0);
  // 0.30 · 20^(2/3) = 0.30 · 7.368 = 2.2104.
  EXPECT_NEAR(r.Din_Fctm, 2.2104, 1e-3);

  // Applications 103 (walls): wall minimum reinforcement, slowly hardening
  // concrete off, the newer joint switch off.
  r = Defaults(103);
  r.Din_Slow_Hardening = 1;
  r.Ec2_Shear_Joint = 1;
  r.Din_Carried_1 = 5;
  Surface_Options_Normalise(&r);
  EXPECT_EQ(r.Din_Min_Reinf, 3);
  EXPECT_EQ(r.Din_Slow_Hardening, 0);
  EXPECT_EQ(r.Ec2_Shear_Joint, 0);
  EXPECT_EQ(r.Din_Carried_1, 0);

  // The extended options keep w k,o and Δσ RskV.
  Set_Extended_Options_Switch(1);
  r = Defaults(104);
  r.Din_Crack_Width_Top = 0.15;
  Surface_Options_Normalise(&r);
  EXPECT_DOUBLE_EQ(r.Din_Crack_Width_Top, 0.15);
  EXPECT_DOUBLE_EQ(r.Din_Fatigue_dSigma_RskV, 80.0);
}

TEST_F(SurfaceOptionsTest, FreeConcreteKeepsItsValuesListedClassIsDerived) {
  Use_Application(104);
  const int free_pos = Concrete_List_Free_Index(1);
  const int c30 = Concrete_Class_To_List(9, 1, 0);  // C30/37
  ASSERT_GE(free_pos, 0);
  ASSERT_GE(c30, 0);
  Surface_Options_Record r = Defaults(104);
  // DIN gets the free entry and EC 2 a listed class in the same record, which shows that each set
  // is treated by its own position.
  r.Din_Concrete_Pos = free_pos;
  r.Din_Fck = 33.0;
  r.Din_Eps_C2 = -2.2;
  r.Din_Eps_C2u = -3.3;
  r.Din_Ecm = 31000;
  r.Ec2_Concrete_Pos = c30;
  // Deliberately wrong for C30/37. Normalising must replace 1.0 by 30.0 and -9.0 by -2.0, while
  // the equally unusual DIN values stay.
  r.Ec2_Fck = 1.0;
  r.Ec2_Eps_C2 = -9.0;
  Surface_Options_Normalise(&r);
  EXPECT_DOUBLE_EQ(r.Din_Fck, 33.0);
  EXPECT_DOUBLE_EQ(r.Din_Eps_C2, -2.2);
  EXPECT_DOUBLE_EQ(r.Din_Eps_C2u, -3.3);
  EXPECT_DOUBLE_EQ(r.Din_Ecm, 31000);
  EXPECT_DOUBLE_EQ(r.Ec2_Fck, 30.0);
  EXPECT_DOUBLE_EQ(r.Ec2_Eps_C2, -2.0);
  EXPECT_DOUBLE_EQ(r.Ec2_Eps_C2u, -3.5);
  // B500 of the list: the steel values of both steels from the derivation.
  EXPECT_DOUBLE_EQ(r.Ec2_Rebar_Fyk, 500.0);
  EXPECT_DOUBLE_EQ(r.Ec2_Stirrup_Steel_Es, 200000.0);
}

TEST_F(SurfaceOptionsTest, SkewNetForbidsTheEc2Transformation) {
  struct Case {
    int application;
    int net;
    int method_after;
    int messages;
  } cases[] = {{104, 2, 0, 1}, {105, 3, 2, 1}, {104, 0, 1, 0}};
  for (const Case& c : cases) {
    Surface_Options_Record r = Defaults(c.application);
    r.Transform_Method = 1;
    r.Net_Type = c.net;
    const int before = Messages();
    Surface_Options_Normalise(&r);
    EXPECT_EQ(r.Transform_Method, c.method_after) << c.application;
    EXPECT_EQ(Messages() - before, c.messages) << c.application;
  }
}

TEST_F(SurfaceOptionsTest, OldModeTurnsTheNewerGroupsOff) {
  Surface_Options_Record r = Defaults(104);
  // Mode 0 is set first and both groups are then switched on again, so it is the normalising that
  // must turn them off. It changes these module switches as well as the record.
  Set_Surface_Options_Mode(0);
  Set_Surface_Options_Creep_Group(1);
  Set_Surface_Options_Exposure_Group(1);
  r.Din_Shear_Joint = 1;
  r.Ec2_Creep_Shrinkage = 1;
  r.Din_Reinf_Angle = 60;
  r.Ec2_Crack_Load_Limit = 0;
  r.Din_Tension_Across_Joint = 0;
  r.Din_Stirrup_Pos = Stirrup_List_Free_Index(1, 0) + 1;
  Surface_Options_Normalise(&r);
  EXPECT_EQ(Get_Surface_Options_Creep_Group(), 0);
  EXPECT_EQ(Get_Surface_Options_Exposure_Group(), 0);
  EXPECT_EQ(r.Din_Shear_Joint, 0);
  EXPECT_EQ(r.Ec2_Creep_Shrinkage, 0);
  EXPECT_DOUBLE_EQ(r.Din_Reinf_Angle, 90);
  EXPECT_EQ(r.Ec2_Crack_Load_Limit, 1);
  EXPECT_EQ(r.Din_Tension_Across_Joint, 1);
  EXPECT_EQ(r.Din_Stirrup_Pos, 2);
  // A null record is accepted and returns 0.
  EXPECT_EQ(Surface_Options_Normalise(nullptr), 0);
}

TEST(SurfaceOptionsSwitches, ExtendedOptionsForceTheNewMode) {
  // The switch must be on before the mode is set, because the requested 0 is then turned into 2.
  // This test has no fixture and leaves both at 0; the fixture sets its own values before each of
  // its tests.
  Set_Extended_Options_Switch(1);
  Set_Surface_Options_Mode(0);
  EXPECT_EQ(Get_Surface_Options_Mode(), 2);
  Set_Extended_Options_Switch(0);
  Set_Surface_Options_Mode(0);
  EXPECT_EQ(Get_Surface_Options_Mode(), 0);
}

TEST(SurfaceOptionsClamps, KeepValuesInRange) {
  double v = -1;
  Clamp_Not_Negative(&v);
  EXPECT_EQ(v, 0);
  // Pairs of input and result: 0.05 is raised to 0.1, 0.3 lies inside and stays, 1.5 is cut to
  // 1.0.
  const double widths[][2] = {{0.05, 0.1}, {0.3, 0.3}, {1.5, 1.0}};
  for (const auto& w : widths) {
    double x = w[0];
    Clamp_Crack_Width(&x);
    EXPECT_DOUBLE_EQ(x, w[1]);
  }
}

}  // namespace
