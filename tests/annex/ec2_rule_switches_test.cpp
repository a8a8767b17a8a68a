// EC2 rule switches by the program's rule masks or its application number.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "annex/ec2_rule_switches.hpp"
#include "annex/rule_masks.hpp"
#include "na_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/annex.hpp"

namespace {

int g_app = 0;
int Fake_App() { return g_app; }

// A rule word with the given rules shown, long enough for all 33 rules.
std::string Word(std::set<int> shown) {
  std::string w(kEC2_Rule_Count, '0');
  for (int k : shown) w[k] = '1';
  return w;
}

class EC2_Rule_Switches : public test_support::ModuleStateTest<test_support::NA_Masks> {
 protected:
  void SetUp() override {
    dir_ = na_fixture::Make_Scratch("ec2rules");
    exec_ = std::make_unique<na_fixture::Env_Var>("EXEC", dir_.c_str());
    // Rule words for EN 1992 (code index 2): neither scope, or bridges only.
    na_fixture::Write_File(dir_ / "a" / "APP0301.DEF", "#NADS -1\n0 0 " + Word({0, 1, 7}) + "\n");
    na_fixture::Write_File(dir_ / "b" / "APP0302.DEF", "#NADS -1\n0 0 " + Word({0, 31}) + "\n");
    // Code masks only: the built-in table by application number.
    for (const char* app : {"0114", "0220", "0777"})
      na_fixture::Write_File(dir_ / app / ("APP" + std::string(app) + ".DEF"), "#NADS 4\n");
    Set_App_Number_Query(Fake_App);
  }
  void TearDown() override {
    With_Module_State::TearDown();
    exec_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::unique_ptr<na_fixture::Env_Var> exec_;
};

}  // namespace

TEST_F(EC2_Rule_Switches, PerProgram) {
  std::set<int> all;
  for (int k = 0; k < kEC2_Rule_Count; ++k) all.insert(k);
  const struct {
    int app;
    std::set<int> on;
  } cases[] = {
      {301, {0, 1, 7, 30}},  // masks without a scope: buildings
      {302, {0, 31}},        // masks with bridges only stay so
      {114, {0, 1, 2, 3, 10, 11, 17, 18, 21, 24, 31}},
      {220, {0, 1, 2, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25, 30}},
      {777, {0, 2, 30}},     // a number the table does not know
      {999, all},            // a program without an entry shows everything
  };
  for (const auto& c : cases) {
    Reset_App_NA_Masks();
    g_app = c.app;
    for (int32_t& f : EC2_Rule_Flags) f = 7;  // every switch is set anew
    Set_EC2_Rule_Flags();
    for (int k = 0; k < kEC2_Rule_Count; ++k)
      EXPECT_EQ(EC2_Rule_Flags[k], c.on.count(k) ? 1 : 0) << "app " << c.app << " rule " << k;
  }
}
