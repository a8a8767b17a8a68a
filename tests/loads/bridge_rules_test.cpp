// The rule sets of the bridge folder factors, with the default bridge
// settings and the shipped national-annex set "EC-Standardparameter".  The
// expected figures are read off data/install/NAD/Standard.NAD and the
// settings defaults by hand:
//   EC0 bridge partial factors (sup/inf), persistent: G 1.35/1.00,
//   Plin 1.00/1.00, Slin 1.20/0, Road 1.50/0, Foot 1.50/0, Rail 1.45/0,
//   Var 1.50/0, Temp 1.50/0, accidental and earthquake actions 0/0; the
//   other three situation groups 1.00 with the same inf values.
//   psi (0/1/2): road TS 0.75/0.75/0, UDL 0.40/0.40/0, footway 0.40/0.40/0,
//   wind 0.60/0.20/0, temperature 0.60/0.60/0.50; footbridge gr1
//   0.40/0.40/0, F wk 0.30/0.20/0, T k 0.60/0.60/0.50; railway LM 71
//   0.80/-0.10/0, SW/0 0.80/-0.10/0, SW/2 0/1.00/0, service walks
//   0.80/0.50/0, F wk 0.75/0.50/0, T k 0.60/0.60/0.50; a 0.80, 0.70, 0.60.
//   EC2 prestress scatter: 1.05/0.95 immediate bond, 1.10/0.90 subsequent.

#include "annex/na_fixture.hpp"
#include "annex/na_set.hpp"
#include "loads_fixture.hpp"

namespace {

using Quad = std::array<double, 4>;
constexpr int kRoad = 0, kFoot = 1, kRail = 2;

struct Row_Case {
  int id;
  int kind;
  int code;
  int option0;
  int option3;
  Quad expected;
};

class Bridge_Rules_Test : public Loads_Test {
 protected:
  void SetUp() override {
    Loads_Test::SetUp();
    Reset_NA_Module();
    Set_Active_NA_Name("EC-Standardparameter");
    ASSERT_EQ(Activate_NA(), 1);
    ASSERT_STREQ(Get_Active_NA_Name(), "EC-Standardparameter");
  }
  void TearDown() override {
    Set_Bridge_Annex_Getters(nullptr, nullptr);
    Situation(-1);
    Reset_NA_Module();
    Loads_Test::TearDown();
  }
  static void Kind(int kind) {
    Bridge_Design_Settings s;
    s.bridge_kind = kind;
    Set_Bridge_Design_Settings(s);
  }
  static void Situation(int situation) {
    host::Config c = host::GetConfig();
    c.application_number = 114;
    host::SetConfig(c);
    Set_Bridge_Design_Situation(situation);
    host::ReloadConfig();
  }
  static Quad Factors(int id, int code, int option0 = 0, int option3 = 0) {
    int options[20] = {};
    options[0] = option0;
    options[3] = option3;
    Quad q = {-9, -9, -9, -9};
    Calc_Bridge_Folder_Factors(id, code, options, &q[0], &q[1], &q[2], &q[3]);
    return q;
  }
  static void Expect(const Row_Case& c) {
    Kind(c.kind);
    const Quad q = Factors(c.id, c.code, c.option0, c.option3);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(q[k], c.expected[k], 1e-12)
          << "proof type " << c.id << ", code " << c.code << ", kind " << c.kind << ", option 0 "
          << c.option0 << ", option 3 " << c.option3 << ", value " << k;
  }
  // Load cases in a folder of bridge type 21 ("alternative Eisenbahnlasttypen").
  void Loaded_Tracks(int n) {
    Action_Record* a = Action(1, 2, 1, "Bahn");
    Load_Case_Folder_Record* rail = Folder(2, 21, nullptr, a, "Eisenbahn");
    for (int i = 1; i <= n; ++i) Case(i, a, rail, "Gleis");
  }

  na_fixture::Env_Var data_{"DATA", STAIRS_SOURCE_DIR "/data/install"};
  na_fixture::Env_Var dram_{"DRAM", nullptr};
};

TEST_F(Bridge_Rules_Test, QuadruplesFromTheAnnexAndTheSettings) {
  const Row_Case cases[] = {
      // 531 code 110 on a footbridge: psi0 of T k, fT x "Temperatur".
      {531, kFoot, 110, 0, 0, {1, 0.6, 0.6 * 1.5, 0}},
      {531, kFoot, 113, 0, 0, {0, 0, 0, 0}},
      {531, kRail, 113, 0, 0, {0, 0, 0, 0}},
      {531, kRoad, 113, 0, 0, {1, 0.4, 1.5, 0}},
      {531, kRoad, 118, 0, 0, {1, 0.75, 1.5, 0}},
      {531, kRail, 112, 0, 0, {1, 0.75, 1.5, 0}},
      {531, kRail, 124, 0, 0, {1, 0.8, 1.45, 0}},
      {531, kRoad, 101, 0, 0, {1, 1, 1.35, 1.0}},
      {532, kFoot, 112, 0, 0, {0.2, 0, 1, 0}},
      {532, kRail, 125, 0, 0, {1.0, 0, 1, 0}},
      // 533 code 120: the earthquake table's accidental-action row (0/0).
      {533, kRoad, 120, 0, 0, {0, 0, 0, 0}},
      {564, kRoad, 106, 0, 0, {1, 1, 0, 0}},
      {542, kRoad, 114, 0, 0, {0.4, 0, 0.15, 0}},
      {542, kFoot, 114, 0, 0, {0.4, 0, 0.3, 0}},
      {542, kRail, 114, 0, 0, {0.5, 0, 0.3, 0}},
      {331, kRoad, 114, 0, 0, {1, 0.4, 0.75, 0}},
      {331, kFoot, 114, 0, 0, {1, 0.4, 1.5, 0}},
      {331, kRail, 114, 0, 0, {1, 0.8, 1.45, 0}},
      {331, kRoad, 120, 0, 0, {0, 0, 1.5, 1.5}},
      {343, kRoad, 121, 0, 2, {1, 1, 1.75, 0}},
      {343, kRoad, 121, 0, 1, {1, 1, 1.4, 0}},
      {343, kFoot, 121, 0, 2, {0, 0, 0, 0}},
      {63, kRoad, 121, 0, 2, {1, 1, 1, 0}},
      {371, kRoad, 102, 2, 0, {0, 0, 0, 0}},
      {371, kRoad, 102, 0, 0, {1, 1, 1, 1}},
      {999, kRoad, 119, 0, 0, {0, 0, 0, 0}},
      {999, kRoad, 120, 0, 0, {1, 1, 0, 0}},
      // Option 0 outside the range of 571 (1..4) and 572 (1..5).
      {571, kRoad, 101, 7, 0, {0, 0, 0, 0}},
      {571, kRoad, 0, 7, 0, {0, 0, 0, 0}},
      {572, kRoad, 101, 0, 0, {0, 0, 0, 0}},
      {572, kRail, 1, 6, 0, {0, 0, 0, 0}},
  };
  for (const Row_Case& c : cases) Expect(c);
}

TEST_F(Bridge_Rules_Test, TheLeadingRailwayFactorFollowsTheLoadedTracks) {
  // 551: the factor a of the annex by the tracks counted, a3 without any.
  Expect({551, kRail, 123, 0, 0, {0.6, 0, 1, 0}});
  Loaded_Tracks(3);
  Expect({551, kRail, 123, 0, 0, {0.6, 0, 1, 0}});
  Expect({551, kRail, 125, 0, 0, {0.6, 0, 1, 0}});
  Free_Load_Model();
  Loaded_Tracks(1);
  Expect({92, kRail, 124, 0, 0, {0.8, 0, 1, 0}});
  // 353 reads T1[0], which holds the settings' track factor.
  Free_Load_Model();
  Loaded_Tracks(2);
  Expect({551, kRail, 123, 0, 0, {0.7, 0, 1, 0}});
  Expect({353, kRail, 123, 0, 0, {0.7, 0, 1, 0}});
  // 572 takes a3 whatever the count.
  Expect({572, kRail, 123, 1, 0, {0.6, 0, 1, 0}});
  // psi1 of LM 71 and SW/0, which the annex holds as a marker (-0.10) for
  // the letter a, is the factor a of the loaded tracks.
  Expect({532, kRail, 123, 0, 0, {0.7, 0, 1, 0}});
  Expect({542, kRail, 124, 0, 0, {0.7, 0, 1, 0}});
  Free_Load_Model();
  Expect({537, kRail, 124, 0, 0, {0.6, 0, 1, 0}});
}

// Rows that look odd are kept as they stand.
TEST_F(Bridge_Rules_Test, OddRowsStayAsGiven) {
  const Row_Case cases[] = {
      // 333 "Other codes" (1, 1, 1.5, 1) beside (0, 0, 1.5, 1) of 331 and 332.
      {333, kRoad, 0, 0, 0, {1, 1, 1.5, 1}},
      {331, kRoad, 0, 0, 0, {0, 0, 1.5, 1}},
      {332, kRoad, 1, 0, 0, {0, 0, 1.5, 1}},
      // 564 and 364 do not list self-weight G1 (101).
      {564, kRoad, 101, 0, 0, {0, 0, 0, 0}},
      {564, kRoad, 102, 0, 0, {1, 1, 1, 1}},
      {364, kRail, 101, 0, 0, {0, 0, 0, 0}},
      {364, kRail, 102, 0, 0, {1, 1, 1, 1}},
      // 562 code 113 on every bridge kind (561 only on road bridges).
      {562, kFoot, 113, 0, 0, {0, 0, 1, 0}},
      {562, kRail, 113, 0, 0, {0, 0, 1, 0}},
      {561, kRail, 113, 0, 0, {0, 0, 0, 0}},
      // 342: other codes per bridge kind.
      {342, kRoad, 0, 0, 0, {1, 1, 1, 1}},
      {342, kFoot, 0, 0, 0, {0, 0, 0, 0}},
      {342, kRail, 1, 0, 0, {1, 1, 1, 1}},
      // A code 101..127 a table does not list: zeros, not "Other codes".
      {94, kRoad, 109, 0, 0, {0, 0, 0, 0}},
      {94, kRoad, 128, 0, 0, {1, 1, 1, 1}},
  };
  for (const Row_Case& c : cases) Expect(c);
}

// Every proof type of the dispatch reaches its rule set: one entry each that
// tells its table from its neighbours'.
TEST_F(Bridge_Rules_Test, EveryDispatchedProofTypeReachesItsTable) {
  const Row_Case cases[] = {
      {531, kRoad, 107, 0, 0, {1, 1, 0.4 * 1.2, 0}},
      {536, kRoad, 107, 0, 0, {1, 1, 0.4 * 1.2, 0}},
      {532, kRoad, 110, 0, 0, {0.6, 0.5, 0.6, 0}},
      {537, kRoad, 110, 0, 0, {0.6, 0.5, 0.6, 0}},
      {533, kRoad, 110, 0, 0, {0.5, 0.5, 0.6, 0}},
      {538, kRoad, 110, 0, 0, {0.5, 0.5, 0.6, 0}},
      {94, kRoad, 105, 0, 0, {1, 1, 1.05, 0.95}},
      {550, kRoad, 106, 0, 0, {1, 1, 1.10, 0.90}},
      {92, kRoad, 110, 0, 0, {0.6, 0.5, 1, 0}},
      {551, kFoot, 112, 0, 0, {0.2, 0, 1, 0}},
      {561, kRoad, 105, 0, 0, {1, 1, 1, 1}},
      {562, kRoad, 110, 0, 0, {0.5, 0.5, 1, 0}},
      {564, kRoad, 106, 0, 0, {1, 1, 0, 0}},
      {542, kRoad, 118, 0, 0, {0.75, 0, 0.7, 0}},
      {93, kRoad, 105, 0, 0, {1, 1, 1.05, 1.05}},
      {571, kRoad, 113, 1, 0, {0.3, 0.3, 1, 0}},
      {571, kRoad, 110, 2, 0, {0.5, 0.5, 1, 0}},
      {571, kRoad, 110, 3, 0, {1, 0.6, 1, 0}},
      {571, kRail, 113, 4, 0, {0.3, 0.3, 1, 0}},
      {572, kRoad, 110, 1, 0, {0.5, 0.5, 1, 0}},
      {572, kRoad, 113, 2, 0, {0.5, 0.5, 1, 0}},
      {572, kRail, 106, 3, 0, {1, 1, 1.05, 0.95}},
      {572, kRoad, 113, 4, 0, {1, 0.4, 1, 0}},
      {572, kRail, 113, 5, 0, {0.3, 0.3, 1, 0}},
      {331, kRoad, 114, 0, 0, {1, 0.4, 0.75, 0}},
      {336, kRoad, 108, 0, 0, {1, 1, 0.4 * 1.0, 0}},
      {332, kRoad, 120, 0, 0, {1, 1, 1, 1}},
      {337, kRoad, 119, 0, 0, {0, 0, 1, 1}},
      {333, kRoad, 119, 0, 0, {1, 1, 1, 1}},
      {338, kRoad, 120, 0, 0, {0, 0, 1, 1}},
      {64, kRoad, 110, 0, 0, {0.8, 0.6, 1, 0}},
      {341, kRoad, 110, 0, 0, {0.8, 0.6, 1, 0}},
      {361, kFoot, 114, 0, 0, {0.8, 0.4, 1, 0}},
      {363, kRail, 124, 0, 0, {1.0, 0.8, 1, 0}},
      {541, kRoad, 105, 0, 0, {1, 1, 1, 1}},
      {62, kRoad, 110, 0, 0, {0.6, 0.5, 1, 0}},
      {353, kRoad, 105, 0, 0, {1, 1, 1.05, 0.95}},
      {342, kRoad, 113, 0, 0, {0.4, 0.2, 1, 0}},
      {352, kRoad, 105, 0, 0, {1, 1, 1.05, 0.95}},
      {355, kRoad, 106, 0, 0, {1, 1, 1.10, 0.90}},
      {360, kRoad, 113, 0, 0, {0.8, 0.4, 0, 0}},
      {362, kRoad, 106, 0, 0, {1, 1, 1, 1}},
      {364, kRoad, 106, 0, 0, {1, 1, 0, 0}},
      {371, kRoad, 106, 2, 0, {1, 1, 1.1, 0.95}},
      {372, kRoad, 106, 0, 0, {1, 1, 1.10, 0.90}},
      {372, kRoad, 106, 2, 0, {1, 1, 1.1, 0.95}},
      {373, kRoad, 110, 0, 0, {0.5, 0.5, 1, 0}},
      {373, kRoad, 119, 2, 0, {0, 0, 0, 0}},
      {380, kRoad, 105, 0, 0, {1, 1, 1, 1}},
      {350, kRoad, 110, 0, 0, {1, 0, 1, 0}},
      {351, kRoad, 109, 0, 0, {1, 1, 0, 0}},
      {63, kRoad, 110, 0, 0, {0.6, 0.6, 1, 1}},
      {343, kRoad, 106, 0, 0, {1, 1, 1.10, 1.10}},
      {543, kRoad, 121, 0, 2, {1, 1, 1.75, 0}},
      {1, kRoad, 105, 0, 0, {1, 1, 0.9, 0.9}},
      {2, kRoad, 108, 0, 0, {1, 1, 0.4, 0}},
      {3, kRoad, 126, 0, 0, {1, 1, 0.9, 0.9}},
      {311, kRail, 122, 0, 0, {1, 1, 1, 0}},
      {301, kRoad, 101, 0, 0, {1, 1, 1.75, 1}},
      {317, kRoad, 110, 0, 0, {1, 1, 0.6, 0}},
      {312, kRoad, 101, 0, 0, {1, 1, 0, 0}},
      {316, kRoad, 112, 0, 0, {1, 1, 0, 0}},
      {321, kRoad, 102, 0, 0, {1, 1, 0, 0}},
      {322, kRoad, 119, 0, 0, {0, 1, 0, 0}},
      {323, kRoad, 107, 0, 0, {1, 0, 1, 0}},
      {324, kRoad, 110, 0, 0, {1, 1, 0, 0}},
      {999, kRoad, 110, 0, 0, {1, 1, 1, 0}},
  };
  for (const Row_Case& c : cases) Expect(c);

  // 91 and 61 by the stored design situation.
  Expect({91, kRoad, 107, 0, 0, {1, 1, 0.4 * 1.2, 0}});
  Expect({61, kRoad, 114, 0, 0, {1, 0.4, 0.75, 0}});
  Situation(1);
  Expect({91, kRoad, 110, 0, 0, {0.6, 0.5, 0.6, 0}});
  Expect({61, kRoad, 120, 0, 0, {1, 1, 1, 1}});
  Situation(2);
  Expect({91, kRoad, 110, 0, 0, {0.5, 0.5, 0.6, 0}});
  Expect({61, kRoad, 119, 0, 0, {1, 1, 1, 1}});
}

TEST_F(Bridge_Rules_Test, TheAnnexBlocksAreReadOnEveryRequest) {
  // The accidental-action row of the earthquake table: values 191 and 192
  // of the EC0 layout.
  NA_EC0_Block* ec0 = Get_NA_EC0_Block();
  ec0->value[190] = 1.1;
  ec0->value[191] = 0.9;
  Expect({533, kRoad, 120, 0, 0, {0, 0, 1.1, 0.9}});
  Get_NA_EC2_Block()->r_sup[1] = 1.2;
  Expect({94, kRoad, 106, 0, 0, {1, 1, 1.2, 0.9}});
}

TEST_F(Bridge_Rules_Test, AMissingAnnexBlockLeavesTheFolderOut) {
  Set_Bridge_Annex_Getters([]() -> const NA_EC0_Block* { return nullptr; }, nullptr);
  Expect({531, kRoad, 101, 0, 0, {0, 0, 0, 0}});
  Expect({531, kRoad, 0, 0, 0, {0, 0, 1.5, 1}});  // other codes need no block
  Expect({542, kRoad, 105, 0, 0, {1, 1, 1.05, 1.05}});
  Expect({331, kRoad, 101, 0, 0, {1, 1, 1.35, 1.0}});
  Set_Bridge_Annex_Getters(nullptr, []() -> const NA_EC2_Block* { return nullptr; });
  Expect({94, kRoad, 105, 0, 0, {0, 0, 0, 0}});
  Expect({94, kRoad, 101, 0, 0, {1, 1, 1, 1}});
  Expect({352, kRoad, 126, 0, 0, {0, 0, 0, 0}});
  Expect({352, kRoad, 110, 0, 0, {0.8, 0.6, 1, 0}});
}

}  // namespace
