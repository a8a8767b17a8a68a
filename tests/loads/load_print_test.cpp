// Printout of the load model: what the fixture of the test host does not
// show (its golden printout holds the full tree).

#include "loads/editor/load_tree.hpp"
#include "loads/output/load_print.hpp"

#include "loads_fixture.hpp"

namespace {

using Load_Print_Test = Loads_Test;

TEST_F(Load_Print_Test, WithoutGroupsAndImperfectionsOnlyThePicture) {
  Action_Record* a = Action(1, 2, 7, "Verkehr");
  Case(1, a, nullptr, "Feld", 2, 3);
  Case(2, a, nullptr, "Rand", 999);
  Case(3, a, nullptr, "frei", 5);
  std::string text = test_support::Written([](std::FILE* f) { Print_Load_Model(f); });
  EXPECT_EQ(text.rfind("#STRIPEGRAFIC\n", 0), 0u);
  EXPECT_NE(text.find("2 900 16 \xAE" "alternativ in Gruppe C\xAF\n 1 25  0 25 58\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\xAE" "additiv (abschnittsweise aufzuteilen)\xAF\n 1 25  0 25 58\n"), std::string::npos);
  // The last load case of the action: its line only in the stripe's upper half.
  EXPECT_NE(text.find("\xAE?????\xAF\n 1 25 30 25 58\n 1 25 30 45 30\n0\n"), std::string::npos);
  EXPECT_EQ(text.find("IMPRFOLDER.OCM\n7 4"), std::string::npos);
  EXPECT_EQ(test_support::Count_Of(text, "58 58\n"), 3);

  Set_Group_Name(0, "Kran");
  text = test_support::Written([](std::FILE* f) { Print_Load_Model(f); });
  EXPECT_EQ(text.rfind("#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n", 0), 0u);
  EXPECT_NE(text.find("    A    Kran\n#END_OF_TEXT\n\n#STRIPEGRAFIC\n"), std::string::npos) << text;
}

// The printout leaves no level of its tree behind for a later folder printout.
TEST_F(Load_Print_Test, AFolderPrintsTheSameBeforeAndAfterThePrintout) {
  Action_Record* a = Action(1, 1, 1, "G");
  Load_Case_Folder_Record* top = Folder(1, 0, nullptr, a, "Wind");
  Case(1, a, top, "Wind quer");
  auto folder = [&] { return test_support::Written([&](std::FILE* f) { Print_Folder_Subtree(f, top, 45, 1); }); };
  const std::string before = folder();
  (void)test_support::Written([](std::FILE* f) { Print_Load_Model(f); });
  EXPECT_EQ(folder(), before);
}

}  // namespace
