// Bridge folder types, the stored design situation and the preparation and
// dispatch of the bridge folder factors.

#include "loads_fixture.hpp"

namespace {

// Checks the folder type queries, the stored design situation and what Calc_Bridge_Folder_Factors
// does before and during its dispatch. The tests put load cases into folders of the model, set the
// bridge settings and then look at the four returned factors or at Bridge_Settings. The factor
// call also writes the railway track factor into Bridge_Settings.psi, so a result can depend on
// the calls and settings that came before it.
class Bridge_Test : public Loads_Test {
 protected:
  static std::array<double, 4> Factors(int proof_type, int code) {
    // The start value -9 makes an output that the call leaves unwritten fail the comparison.
    std::array<double, 4> q = {-9, -9, -9, -9};
    const int options[20] = {};
    Calc_Bridge_Folder_Factors(proof_type, code, options, &q[0], &q[1], &q[2], &q[3]);
    return q;
  }
  void Application(int number) {
    host::Config c = host::GetConfig();
    c.application_number = number;
    host::SetConfig(c);
  }
};

using Quad = std::array<double, 4>;

TEST_F(Bridge_Test, FolderTypeQueries) {
  // The pairs sit on both sides of the borders: 109 and 122 give 0, while 110 and 121 give 1.
  const std::pair<int, int> listed[] = {{109, 0}, {110, 1}, {121, 1}, {122, 0}, {115, 1}};
  for (auto [code, expected] : listed) EXPECT_EQ(Is_Listed_Bridge_Folder_Type(code), expected);
  EXPECT_EQ(Get_Bridge_Folder_Situation(119), 2);
  EXPECT_EQ(Get_Bridge_Folder_Situation(120), 1);
  EXPECT_EQ(Get_Bridge_Folder_Situation(118), 0);
  EXPECT_STREQ(Bridge_Folder_Type_Name(26), "externe Vorspannung");
  EXPECT_EQ(Bridge_Folder_Type_Name(27), nullptr);
  Load_Case_Folder_Record* f = Folder(2, 30, nullptr, nullptr, "x");
  EXPECT_STREQ(Bridge_Folder_Type_Text(f), "Brückenbau:  ??? "_cp);
}

TEST_F(Bridge_Test, TheDesignSituationIsStoredOnlyForBridgePrograms) {
  Application(113);
  const int before = Get_Bridge_Design_Situation();
  Set_Bridge_Design_Situation(2);
  EXPECT_EQ(Get_Bridge_Design_Situation(), before);
  Application(114);
  Set_Bridge_Design_Situation(2);
  EXPECT_EQ(Get_Bridge_Design_Situation(), 2);
  Application(115);
  Set_Bridge_Design_Situation(-1);
  EXPECT_EQ(Get_Bridge_Design_Situation(), -1);
}

TEST_F(Bridge_Test, LoadedTracksSetTheRailwayTrackFactor) {
  Bridge_Design_Settings s;
  s.bridge_kind = 2;
  Set_Bridge_Design_Settings(s);
  Action_Record* a = Action(1, 2, 1, "Bahn");
  Load_Case_Folder_Record* rail = Folder(2, 21, nullptr, a, "Eisenbahn");
  Case(1, a, rail, "Gleis 1");
  Case(2, a, rail, "Gleis 2");
  // Called only for its side effect: two load cases in the railway folder put 0.7 into entries 0
  // and 6.
  Factors(500, 122);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][0], 0.7);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][6], 0.7);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][1], 0.8);  // untouched
  Delete_Folder_Contents(rail);
  // With the folder emptied the call leaves the earlier 0.7 in place instead of going back to 0.8.
  Factors(531, 101);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][0], 0.7);
  Case(3, a, rail, "Gleis 1");
  Case(4, a, rail, "Gleis 2");
  Case(5, a, rail, "Gleis 3");
  Case(6, a, rail, "Gleis 4");
  Factors(1, 101);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][6], 0.6);
  // Not on a road bridge.
  s.bridge_kind = 0;
  // Storing s again brings back its own psi table, so the 0.6 becomes 0.8; the road bridge call
  // must then leave it alone although four cases are still loaded.
  Set_Bridge_Design_Settings(s);
  Factors(1, 101);
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][0], 0.8);
}

TEST_F(Bridge_Test, UnlistedProofTypesTakeEveryFolderAsIs) {
  for (int code : {0, 1, 101, 107, 122, 127, 128})
    EXPECT_EQ(Factors(500, code), (Quad{1, 1, 1, 0})) << code;
}

TEST_F(Bridge_Test, ProbableSettlementsDropOutWhilePossibleOnesAreLoaded) {
  Action_Record* a = Action(1, 4, 10, "Setzung");
  Load_Case_Folder_Record* possible = Folder(2, 7, nullptr, a, "moeglich");
  Case(1, a, possible, "S1");
  for (int id : {61, 91, 301, 317, 331, 333, 336, 338, 531, 533, 536, 538})
    EXPECT_EQ(Factors(id, 107), (Quad{0, 0, 0, 0})) << id;
  EXPECT_NE(Factors(62, 107), (Quad{0, 0, 0, 0}));
  EXPECT_NE(Factors(500, 107), (Quad{0, 0, 0, 0}));
  Delete_Folder_Contents(possible);
  // The folder itself still exists here, so it is its load cases that count, not the record.
  EXPECT_NE(Factors(331, 107), (Quad{0, 0, 0, 0}));
}

TEST_F(Bridge_Test, ABridgeKindOutsideTheTablesGivesZeros) {
  Bridge_Design_Settings s;
  // The kinds 0 to 2 have tables. Kind 3 must give zeros even for 500, which otherwise returns 1,
  // 1, 1, 0.
  s.bridge_kind = 3;
  Set_Bridge_Design_Settings(s);
  Action_Record* a = Action(1, 2, 1, "Bahn");
  Load_Case_Folder_Record* rail = Folder(2, 21, nullptr, a, "Eisenbahn");
  Case(1, a, rail, "Gleis 1");
  for (int id : {500, 531, 1})
    for (int code : {0, 101, 122}) EXPECT_EQ(Factors(id, code), (Quad{0, 0, 0, 0}));
  EXPECT_EQ(Bridge_Settings.bridge_kind, 3);  // stored as given
  EXPECT_DOUBLE_EQ(Bridge_Settings.psi[2][1][0], 0.8);
}

}  // namespace
