// The global proof settings, the module arguments and the services acting
// on all proofs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/common.hpp"

namespace {

// Tests the global settings and module arguments together with the services that work across all
// proofs: standard values, the collective limit, renumbering of selected objects, automatic rules
// and the factor file. Before each test the fixture puts settings and module arguments back to
// their defaults, so a test changes just the fields it is about. Proofs made with New_Proof join
// the module-wide list, which is how the limit check and the renumbering find them without being
// given one.
class Proof_Settings_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Proof_Settings,
                                           test_support::Message_Boxes> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
  }
};

std::vector<std::string> g_box;
// Replaces the real message box. A new box clears the list and each filled line is added, so the
// list holds the lines of the latest box.
int Box_Sink(int op, const char* text, int) {
  if (op == MSG_BOX_FILL && text) g_box.push_back(text);
  if (op == MSG_BOX_INIT) g_box.clear();
  return 0;
}

}  // namespace

TEST_F(Proof_Settings_Test, DefaultsAndAltitudeName) {
  const Proof_Settings& s = Current_Proof_Settings;
  EXPECT_EQ(s.din18800_principle, 4);
  EXPECT_EQ(s.permanent_variant, 1);
  EXPECT_EQ(std::vector<double>(s.concrete_factors, s.concrete_factors + 8),
            (std::vector<double>{1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}));
  EXPECT_EQ(std::vector<double>(s.kmod, s.kmod + 5), (std::vector<double>{0.6, 0.7, 0.8, 0.9, 1.1}));
  EXPECT_DOUBLE_EQ(s.kdef, 0.6);
  EXPECT_EQ(std::vector<double>(s.deflection_limits, s.deflection_limits + 6),
            (std::vector<double>{300, 150, 200, 100, 200, 100}));
  EXPECT_EQ(s.automatic_rules, 0);
  // This name is another way to reach the field of the settings, so writing it must show in the
  // structure.
  Snow_Above_1000m = 1;
  EXPECT_EQ(Current_Proof_Settings.snow_above_1000m, 1);
  EXPECT_EQ(Proof_Module.switches, 31);
  EXPECT_STREQ(Proof_Module.definition_file_name, "nachweis.def");
  EXPECT_STREQ(Proof_Module.factor_file_name, "nachweis.val");
  EXPECT_EQ(Proof_Module.lkom_limit, -1);
}

// EN 1995-1-1 Table 3.1 (kmod, solid timber) and Table 3.2 (kdef).
TEST_F(Proof_Settings_Test, StandardTimberValuesByServiceClass) {
  // The index counts from 0, so 0 to 2 are service classes 1 to 3. Classes 1 and 2 share their
  // kmod values and differ in kdef, 0.6 against 0.8.
  struct Case { int index; std::vector<double> kmod; double kdef; };
  const Case cases[] = {{0, {0.6, 0.7, 0.8, 0.9, 1.1}, 0.6},
                        {1, {0.6, 0.7, 0.8, 0.9, 1.1}, 0.8},
                        {2, {0.5, 0.55, 0.65, 0.7, 0.9}, 2.0}};
  for (const Case& c : cases) {
    Proof_Settings s = Default_Proof_Settings();
    s.service_class = c.index;
    // 9.0 is no standard value, so a field the call failed to reset would stand out.
    s.kmod[0] = 9.0, s.gamma_m_persistent = 9.0;
    Apply_Standard_Proof_Values(s, false);
    EXPECT_EQ(std::vector<double>(s.kmod, s.kmod + 5), c.kmod) << c.index;
    EXPECT_DOUBLE_EQ(s.kdef, c.kdef) << c.index;
    EXPECT_DOUBLE_EQ(s.gamma_m_persistent, 1.3);
  }
  Proof_Settings s = Default_Proof_Settings();
  // Clearing standard_kmod protects the user's kmod. The concrete factors depend on the second
  // argument instead: false keeps the 2.0, true puts back 1.5.
  s.standard_kmod = 0, s.kmod[0] = 9.0, s.concrete_factors[0] = 2.0;
  Apply_Standard_Proof_Values(s, false);
  EXPECT_DOUBLE_EQ(s.kmod[0], 9.0);
  EXPECT_DOUBLE_EQ(s.concrete_factors[0], 2.0);
  Apply_Standard_Proof_Values(s, true);
  EXPECT_DOUBLE_EQ(s.concrete_factors[0], 1.5);
}

TEST_F(Proof_Settings_Test, CollectiveLimitWarnsAboveTheLimit) {
  Set_Message_Box_Sink(Box_Sink);
  Set_Lkom_Limit(100, "TESTPROG");
  Proof_Record* a = New_Proof();
  Proof_Record* b = New_Proof();
  a->collective_count = 40;
  b->collective_count = 58;  // 2 + 40 + 58 = 100
  g_box.clear();
  EXPECT_FALSE(Warn_Lkom_Limit());
  EXPECT_TRUE(g_box.empty());
  b->collective_count = 59;
  // One collective more gives 2 + 40 + 59 = 101. Exactly 100 was still allowed.
  EXPECT_TRUE(Warn_Lkom_Limit());
  ASSERT_EQ(g_box.size(), 4u);
  EXPECT_NE(g_box[0].find("TESTPROG"), std::string::npos);
  EXPECT_NE(g_box[1].find("auf insgesamt 100. Es sind aktuell 101 Lastkollektive"), std::string::npos);
  // Collectives a generation rule yields count as well: 101 + 5 = 106.
  New_Generation_Rule(a)->collectives_yielded = 5;
  EXPECT_EQ(Count_Limited_Collectives(), 106);
  // A limit of -1 turns the check off, although 106 collectives are still counted.
  Set_Lkom_Limit(-1, "");
  EXPECT_FALSE(Warn_Lkom_Limit());
}

TEST_F(Proof_Settings_Test, RenumberProofObjects) {
  Proof_Type_Record type{};
  type.object_type_count = 2;
  type.object_types[0] = 4;
  type.object_types[1] = 9;
  Proof_Record* p = New_Proof();
  p->type = &type;
  // Element 0 holds the number of ids that follow, so 4 stands for 5, 7, 3, 5 and is not an id
  // itself.
  const int32_t first[] = {4, 5, 7, 3, 5};
  const int32_t second[] = {2, 5, 7};
  for (int k = 0; k < 2; ++k) {
    const int32_t* src = k == 0 ? first : second;
    // One more than the count, because the length element is copied too.
    const int n = src[0] + 1;
    p->selections[k] = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) p->selections[k][i] = src[i];
    p->selection_modes[k] = 2;
  }
  // Calls with 0 as third argument name the pairs, old id then new id, and a call with 1 closes
  // the batch. The last argument picks the object type. For type 4, 5 becomes 7 and {4, 5, 7, 3,
  // 5} turns into {4, 7, 7, 3, 7}; the count stays and the double ids are not merged.
  Renumber_Proof_Objects(5, 7, 0, 4);
  Renumber_Proof_Objects(0, 0, 1, 4);
  EXPECT_EQ(std::vector<int32_t>(p->selections[0], p->selections[0] + 5),
            (std::vector<int32_t>{4, 7, 7, 3, 7}));
  EXPECT_EQ(std::vector<int32_t>(p->selections[1], p->selections[1] + 3),
            (std::vector<int32_t>{2, 5, 7}));  // other object type
  // An earlier 7 is not renumbered onward when 7 becomes 5.
  Renumber_Proof_Objects(7, 5, 0, -1);
  // Both pairs refer to the ids before the batch. The list {5, 7} becomes {9, 5}; applied one
  // after the other, the 7 would go over 5 to 9. The -1 covers all object types, so the selection
  // of type 9 changes this time.
  Renumber_Proof_Objects(5, 9, 0, -1);
  Renumber_Proof_Objects(0, 0, 1, -1);
  EXPECT_EQ(std::vector<int32_t>(p->selections[1], p->selections[1] + 3),
            (std::vector<int32_t>{2, 9, 5}));
}

TEST_F(Proof_Settings_Test, AutomaticExtremalRules) {
  Proof_Type_Record type{};
  Proof_Record proof{};
  proof.type = &type;
  struct Case { int switches, limit_states, rules, calculation, id, bits, expected; };
  // The first row meets every condition and each later row changes one field of it. Switch 32 has
  // to be set. Limit states and combination rules must match as whole values, since 3 fails for
  // both, while for the calculation bit 0 is enough: 3 passes and 2 does not. Types 43, 81, 82 and
  // 224 are excluded by id, and with no rule bits chosen the result is 0.
  const Case cases[] = {
      {32, 1, 2, 1, 41, 11, 1}, {31, 1, 2, 1, 41, 11, 0}, {32, 3, 2, 1, 41, 11, 0},
      {32, 1, 3, 1, 41, 11, 0}, {32, 1, 2, 2, 41, 11, 0}, {32, 1, 2, 3, 41, 11, 1},
      {32, 1, 2, 1, 43, 11, 0}, {32, 1, 2, 1, 81, 11, 0}, {32, 1, 2, 1, 82, 11, 0},
      {32, 1, 2, 1, 224, 11, 0}, {32, 1, 2, 1, 41, 0, 0},
  };
  for (const Case& c : cases) {
    Proof_Module.switches = c.switches;
    type.limit_states = c.limit_states, type.combination_rules = c.rules;
    type.calculation = c.calculation, type.id = c.id;
    Current_Proof_Settings.automatic_rules = c.bits;
    EXPECT_EQ(Uses_Automatic_Extremal_Rules(&proof), c.expected) << c.switches << " " << c.id;
  }
  proof.type = nullptr;
  EXPECT_EQ(Uses_Automatic_Extremal_Rules(&proof), 0);
}

TEST_F(Proof_Settings_Test, BopFileWithTheFullName) {
  const std::string name = testing::TempDir() + "stairs_component_long_name";
  const std::string path = name + "_BOP.EIN";
  // A file left by an aborted run would spoil the check that nothing is written while the switch
  // is off.
  std::remove(path.c_str());
  // The first and the last of the eight factors are changed, so the expected line shows that both
  // ends are written from the settings.
  Current_Proof_Settings.concrete_factors[0] = 1.6;
  Current_Proof_Settings.concrete_factors[7] = 1.2;
  // Bit 2, value 4, controls the writing; 31 without it is 27.
  Proof_Module.switches = 31 & ~4;
  EXPECT_FALSE(Write_BOP_File(name.c_str()));
  EXPECT_EQ(test_support::File_Text(path), "");
  Proof_Module.switches = 31;
  ASSERT_TRUE(Write_BOP_File(name.c_str()));
  EXPECT_EQ(test_support::File_Text(path),
            "V2\n 1.60  1.15  1.30  1.00  1.50  1.15  1.50  1.20\n");
  std::remove(path.c_str());
}

TEST_F(Proof_Settings_Test, ModuleArgumentsRoundTrip) {
  const std::string long_name(63, 'n');
  // 66 characters go in and the first 63 are kept; the rest is dropped without an error.
  Set_Nachweis_Def_Name((long_name + "xyz").c_str());
  EXPECT_EQ(std::string(Proof_Module.definition_file_name), long_name);
  Set_Nachweis_Val_Name(long_name.c_str());
  Set_Proof_Help_Key(std::string(60, 'h').c_str());
  Set_Lkom_Limit(500, "PROG");
  Set_Lkom_Limits(50, 3000, 2000, 100);
  Set_Generation_Defaults(1, 0, 1, 0, 1);
  Proof_Module_Args args{};
  ASSERT_EQ(Get_Proof_Module_Args(&args), 1);
  EXPECT_EQ(std::string(args.definition_file_name), long_name);
  EXPECT_EQ(args.lkom_limits[0], 100);  // storage raised to the take-over limit
  // The module is reset between reading and writing back, so the values checked below can come
  // from nowhere but the argument record.
  Reset_Proof_Module();
  ASSERT_EQ(Set_Proof_Module_Args(&args), 1);
  EXPECT_EQ(std::string(Proof_Module.definition_file_name), long_name);
  EXPECT_EQ(std::string(Proof_Module.factor_file_name), long_name);
  // The help key has a shorter limit than the file names: 49 of its 60 characters remain.
  EXPECT_EQ(std::string(Proof_Module.help_key), std::string(49, 'h'));
  EXPECT_STREQ(Proof_Module.program_name, "PROG");
  EXPECT_EQ(Proof_Module.lkom_limit, 500);
  int d[5];
  Get_Generation_Defaults(&d[0], &d[1], &d[2], &d[3], &d[4]);
  EXPECT_EQ(std::vector<int>(d, d + 5), (std::vector<int>{1, 0, 1, 0, 1}));
  // A name of the host record without its end is cut at the module's limit.
  std::memset(args.factor_file_name, 'v', sizeof args.factor_file_name);
  ASSERT_EQ(Set_Proof_Module_Args(&args), 1);
  EXPECT_EQ(std::string(Proof_Module.factor_file_name), std::string(63, 'v'));
  EXPECT_EQ(Get_Proof_Module_Args(nullptr), 0);
  EXPECT_EQ(Set_Proof_Module_Args(nullptr), 0);
  // Null brings back the default name and does not leave the old one standing.
  Set_Nachweis_Val_Name(nullptr);
  EXPECT_STREQ(Proof_Module.factor_file_name, "nachweis.val");
}

TEST_F(Proof_Settings_Test, LkomLimitsClamp) {
  struct Case { int in[4]; int out[4]; };
  // The first limit is raised to the fourth, 50 to 100, but 0 stays 0. The third and fourth are
  // cut to the second: with 1000 there, 2000 and 1500 both become 1000, while a first limit of
  // 5000 may exceed it.
  const Case cases[] = {{{0, 3000, 2000, 100}, {0, 3000, 2000, 100}},
                        {{50, 3000, 2000, 100}, {100, 3000, 2000, 100}},
                        {{5000, 1000, 2000, 1500}, {5000, 1000, 1000, 1000}}};
  for (const Case& c : cases) {
    Set_Lkom_Limits(c.in[0], c.in[1], c.in[2], c.in[3]);
    int o[4];
    Get_Lkom_Limits(&o[0], &o[1], &o[2], &o[3]);
    EXPECT_EQ(std::vector<int>(o, o + 4), std::vector<int>(c.out, c.out + 4));
  }
  // Each output pointer may be null; the call just has to return.
  Get_Lkom_Limits(nullptr, nullptr, nullptr, nullptr);
}
