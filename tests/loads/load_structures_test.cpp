// Saved load structures in "Einwirk.def" of a desk folder of the test's
// own: the file after saving, deleting and renaming, loading old and
// masked entries, failures that leave the file alone, and the dialog run
// on headless scripts.

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "loads/editor/load_structures.hpp"
#include "loads/editor/load_tree.hpp"
#include "loads_fixture.hpp"

namespace {

class Load_Structures_Test : public Loads_Test {
 protected:
  void SetUp() override {
    Loads_Test::SetUp();
    desk_ = script_.Dir() + "/desk";
    ASSERT_EQ(mkdir(desk_.c_str(), 0755), 0);
    setenv("DRAM", desk_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("DRAM");
    Loads_Test::TearDown();
  }
  std::string File() const { return test_support::File_Text(desk_ + "/Einwirk.def"); }
  void Write_File(const std::string& text) const {
    std::FILE* f = std::fopen((desk_ + "/Einwirk.def").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // A model of one action with one load case, both named.
  static void Model(const char* action, const char* load_case) {
    Free_Load_Model();
    Case(1, Action(1, 1, 1, action), nullptr, load_case);
  }
  // Saves three models "A", "B" and "C"; the entries' texts in order.
  std::vector<std::string> Save_Three() {
    std::vector<std::string> entries;
    std::size_t before = 0;
    for (const char* name : {"A", "B", "C"}) {
      Model(name, name);
      EXPECT_EQ(Save_Load_Structure(name), 1);
      std::string file = File();
      entries.push_back(file.substr(before));
      before = file.size();
    }
    return entries;
  }
  void Use_Script(const std::string& text) {
    script_.Use(text, true, 1024, 768);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
  }
  std::string desk_;
};

TEST_F(Load_Structures_Test, SavingIntoAnEmptyDeskCreatesEntryZeroOfVersionSeven) {
  Action_Record* g = Action(1, 1, 1, "Eigengewicht");
  Case(1, g, nullptr, "Platte");
  Case(2, nullptr, nullptr, "frei");
  const std::string block = Block();
  EXPECT_EQ(Save_Load_Structure("  Decke  "), 1);
  std::string file = File();
  EXPECT_EQ(file.rfind("\n#0 7 \xAE" "Decke\xAF\n", 0), 0u) << file;
  ASSERT_EQ(Read_Saved_Structures_Index(), 1);
  EXPECT_STREQ(Saved_Structure_At(0)->name, "Decke");
  EXPECT_EQ(Saved_Structure_At(0)->version, 7);
  EXPECT_EQ(Saved_Structure_At(0)->position, 2);
  // The body is the block without its keyword line, and loads back whole.
  EXPECT_EQ(file.substr(file.find('\n', 1) + 1), block.substr(block.find('\n', 1) + 1));
  Free_Load_Model();
  EXPECT_EQ(Load_Saved_Structure(0), 1);
  EXPECT_EQ(Block(), block);
}

TEST_F(Load_Structures_Test, AnEmptyNameIsRefusedWithAMessage) {
  EXPECT_EQ(Save_Load_Structure("   "), 0);
  EXPECT_NE(Transcript().find("Bitte wählen Sie eine lesbare Bezeichnung."), std::string::npos);
  struct stat st;
  EXPECT_NE(stat((desk_ + "/Einwirk.def").c_str(), &st), 0);
}

TEST_F(Load_Structures_Test, DeletingTheMiddleEntryKeepsTheOthersBehindTheirEmptyLines) {
  std::vector<std::string> e = Save_Three();
  ASSERT_EQ(Read_Saved_Structures_Index(), 3);
  EXPECT_EQ(Saved_Structure_At(2)->number, 2);
  script_.Use("answer yes\n");
  EXPECT_EQ(Delete_Saved_Structure(1), 1);
  EXPECT_EQ(File(), e[0] + e[2]);
  ASSERT_EQ(Saved_Structures_Count(), 2);
  EXPECT_STREQ(Saved_Structure_At(1)->name, "C");
  // The last entry leaves its empty line behind, as the first one does.
  script_.Use("answer yes\nanswer yes\n");
  EXPECT_EQ(Delete_Saved_Structure(1), 1);
  EXPECT_EQ(File(), e[0] + "\n");
  EXPECT_EQ(Delete_Saved_Structure(0), 1);
  EXPECT_EQ(File(), "\n");
  EXPECT_EQ(Saved_Structures_Count(), 0);
}

TEST_F(Load_Structures_Test, RenamingToALongerNameKeepsEveryBody) {
  std::vector<std::string> e = Save_Three();
  Read_Saved_Structures_Index();
  EXPECT_EQ(Rename_Saved_Structure(1, "Brücke mit langem Namen"_cp), 1);
  std::string renamed = "\n#1 7 \xAE" + std::string("Brücke mit langem Namen"_cp) + "\xAF" +
                        e[1].substr(e[1].find('\n', 1));
  EXPECT_EQ(File(), e[0] + renamed + e[2]);
  ASSERT_EQ(Saved_Structures_Count(), 3);
  EXPECT_STREQ(Saved_Structure_At(1)->name, "Brücke mit langem Namen"_cp);
  // The entry behind it is found at its new place.
  script_.Use("answer yes\n");
  EXPECT_EQ(Load_Saved_Structure(2), 1);
  EXPECT_STREQ(Trim_Blanks(Load_Model.actions.head->name), "C");
}

TEST_F(Load_Structures_Test, AFailedChangeLeavesTheOldFileAndSaysSo) {
  std::vector<std::string> e = Save_Three();
  const std::string before = File();
  // The temporary copy cannot be written where a folder of its name stands.
  ASSERT_EQ(mkdir((desk_ + "/Einwirk.de#").c_str(), 0755), 0);
  script_.Use("answer yes\n");
  Read_Saved_Structures_Index();
  EXPECT_EQ(Rename_Saved_Structure(0, "neu"), 0);
  EXPECT_EQ(Save_Load_Structure("D"), 0);
  EXPECT_EQ(Delete_Saved_Structure(2), 0);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(Saved_Structures_Count(), 3);
  EXPECT_EQ(test_support::Count_Of(Transcript(), "Die Datei Einwirk.def ist unverändert."), 3);
}

TEST_F(Load_Structures_Test, WithoutTheDeskVariableNothingIsSavedOrListed) {
  unsetenv("DRAM");
  Model("A", "a");
  EXPECT_EQ(Save_Load_Structure("A"), 0);
  EXPECT_EQ(Read_Saved_Structures_Index(), 0);
  EXPECT_EQ(Load_Saved_Structure(0), 0);
}

TEST_F(Load_Structures_Test, AnEntryWithoutVersionIsReadByTheOldestRules) {
  const std::string body =
      " 2 2 1 4 0 0\n 1 1 1 1 2 \xAE" "Eigengewicht\xAF\n 2 2 2 7 2 \xAESchnee\xAF\n -1\n"
      " 4 1 1 1 1 \xAESchnee voll\xAF\n -1\n -1\n 2 \xAEGruppe C\xAF\n -1\n";
  Read_Block("EINWIRK-2001\n" + body);
  const std::string expected = Dump();
  ASSERT_EQ(Load_Model.actions.count, 2);
  Free_Load_Model();
  Write_File("\n#0 \xAE" "alt\xAF\n" + body + "\n#1 7 \xAE\xAF\n");
  ASSERT_EQ(Read_Saved_Structures_Index(), 1);  // the empty name ends the scan
  EXPECT_EQ(Saved_Structure_At(0)->version, 1);
  EXPECT_EQ(Load_Saved_Structure(0), 1);
  EXPECT_EQ(Dump(), expected);
}

TEST_F(Load_Structures_Test, LoadingDropsTheImperfectionTypesTheHostDoesNotAllow) {
  for (int type : {1, 2, 2}) {
    Imperfection_Record* m = New_Imperfection();
    m->key = ++Load_Model.last_imperfection_key;
    m->number = m->key;
    m->type = type;
    std::snprintf(m->name, sizeof m->name, "%-24s", "Imp");
  }
  ASSERT_EQ(Save_Load_Structure("Imperfektionen"), 1);
  Set_Display_Code_And_Imperfections(0, 1);
  EXPECT_EQ(Load_Saved_Structure(0), 1);
  ASSERT_EQ(Load_Model.imperfections.count, 1);
  EXPECT_EQ(Load_Model.imperfections.head->type, 1);
}

TEST_F(Load_Structures_Test, LoadingOverActionsAsksFirstAndNoChangesNothing) {
  Model("A", "a");
  ASSERT_EQ(Save_Load_Structure("A"), 1);
  Model("B", "b");
  const std::string before = Block();
  script_.Use("answer no\n");
  EXPECT_EQ(Load_Saved_Structure(0), 0);
  EXPECT_EQ(Block(), before);
  EXPECT_NE(Transcript().find("Wollen Sie das wirklich?"), std::string::npos);
  script_.Use("answer yes\n");
  EXPECT_EQ(Load_Saved_Structure(0), 1);
  EXPECT_STREQ(Trim_Blanks(Load_Model.actions.head->name), "A");
}

TEST_F(Load_Structures_Test, TheDialogSavesUnderTheTypedNameAndLoadsItBack) {
  Model("Wind", "Sog");
  const std::string block = Block();
  // Save tab: the name field, then OK.
  Use_Script("button 11\ntype \"Halle\"\nkey ENTER\nbutton 12\n");
  Saved_Structures_Dialog();
  ASSERT_EQ(Saved_Structures_Count(), 1);
  EXPECT_STREQ(Saved_Structure_At(0)->name, "Halle");
  // The dialog opens on the tab used last; the load tab loads the entry.
  Free_Load_Model();
  Use_Script("button 12\nbutton 102\nbutton 22\n");
  Saved_Structures_Dialog();
  std::string t = Transcript();
  EXPECT_NE(t.find("Bitte wählen Sie eine lesbare Bezeichnung."), std::string::npos) << t;
  EXPECT_EQ(Block(), block);
  // The rename tab presets the chosen entry's name; Esc ends the dialog.
  Use_Script("button 103\nbutton 32\ntype \"Scheune\"\nkey ENTER\nkey ESC\n");
  Saved_Structures_Dialog();
  ASSERT_EQ(Saved_Structures_Count(), 1);
  EXPECT_STREQ(Saved_Structure_At(0)->name, "Scheune");
}

}  // namespace
