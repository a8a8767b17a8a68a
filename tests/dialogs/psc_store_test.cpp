// The named data-set store: index, save, load, rename, delete, and the
// failures that must leave the file as it was.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "common/text/cp850.hpp"
#include "dialog_fixture.hpp"
#include "dialogs/psc_store.hpp"

namespace {

std::string g_payload = "wert 1.5\nzweiter 2\n";
std::string g_read;

void Write_Payload(FILE* f, void*) { std::fputs(g_payload.c_str(), f); }
void Read_Payload(FILE* f, void*) {
  char line[200];
  g_read.clear();
  while (std::fgets(line, sizeof line, f) && std::strncmp(line, "##### ", 6) != 0) g_read += line;
}

class StoreTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dram_ = dir_ + "/dram";
    mkdir(dram_.c_str(), 0755);
    setenv("DRAM", dram_.c_str(), 1);
    file_ = dram_ + "/" + CurOb_Programstring() + ".PSC";
    PSC_Set_Callbacks(Read_Payload, Write_Payload, nullptr);
    g_payload = "wert 1.5\nzweiter 2\n";
  }
  void TearDown() override {
    Free_PSC_Index();
    unsetenv("DRAM");
    DialogTest::TearDown();
  }
  std::string File() {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  PSC_Record* Find(const char* name) {
    for (PSC_Record* r = PSC_First_Record(); r; r = r->next)
      if (std::strcmp(r->name, name) == 0 && r->state != -1) return r;
    return nullptr;
  }
  std::string dram_, file_;
};

// A record of another key (with CR LF line ends) between two of ours.
const std::string kOurs1 = "##### STBEM_DATA\n~~~~~ Decke\n~~~~~ 1700000000\nd 1\n\n";
const std::string kOther = "##### RUZUD_DATA\r\n~~~~~ Platte\r\n~~~~~ 1700000100\r\np 2\r\n\r\n";
const std::string kOurs2 = "##### STBEM_DATA\n~~~~~ Treppe\n~~~~~ 1700000200\nt 3\n\n";

TEST_F(StoreTest, IndexShowsOnlyTheDialogsKey) {
  Put("vorspann\n" + kOurs1 + kOther + kOurs2);
  ASSERT_EQ(Read_PSC_Index("STBEM_DATA"), 3);
  PSC_Record* r = PSC_First_Record();
  EXPECT_STREQ(r->name, "Decke");
  EXPECT_EQ(r->state, 1);
  EXPECT_EQ(r->offset, 9);
  EXPECT_EQ(r->time, 1700000000u);
  EXPECT_EQ(std::strncmp(r->saved, "gespeichert am ", 15), 0);
  EXPECT_STREQ(r->next->name, "Platte");
  EXPECT_EQ(r->next->state, 0);
  EXPECT_EQ(r->next->offset, static_cast<long>(9 + kOurs1.size()));
  EXPECT_EQ(r->next->next->state, 1);

  PSC_Select(r->next->next);
  ASSERT_EQ(Load_Selected_PSC_Record(), 1);
  EXPECT_EQ(g_read, "t 3\n\n");
}

TEST_F(StoreTest, SaveRenameAndDeleteLeaveTheOtherKeyByteForByte) {
  Put(kOurs1 + kOther + kOurs2);
  Read_PSC_Index("STBEM_DATA");
  ASSERT_EQ(Save_PSC_Record("STBEM_DATA", "  Podest  "), 1);
  std::string after_save = File();
  EXPECT_EQ(after_save.substr(0, kOurs1.size() + kOther.size() + kOurs2.size()),
            kOurs1 + kOther + kOurs2);
  EXPECT_NE(after_save.find("##### STBEM_DATA\n~~~~~ Podest\n~~~~~ "), std::string::npos);
  EXPECT_EQ(after_save.substr(after_save.size() - g_payload.size() - 1), g_payload + "\n");

  Read_PSC_Index("STBEM_DATA");
  PSC_Select(Find("Podest"));
  ASSERT_EQ(Load_PSC_Record(), 1);
  EXPECT_EQ(g_read, g_payload + "\n");

  PSC_Select(Find("Decke"));
  PSC_Rename_Selected("  Keller ");
  EXPECT_EQ(PSC_Change_Pending(), 1);
  ASSERT_EQ(Rewrite_PSC_File("STBEM_DATA", nullptr), 1);
  EXPECT_EQ(PSC_Change_Pending(), 0);
  std::string renamed = File();
  const std::string head = "##### STBEM_DATA\n~~~~~ Keller\n~~~~~ 1700000000\nd 1\n\n";
  EXPECT_EQ(renamed.substr(0, head.size()), head);
  EXPECT_NE(renamed.find(kOther), std::string::npos);

  Read_PSC_Index("STBEM_DATA");
  PSC_Select(Find("Treppe"));
  PSC_Delete_Selected();
  EXPECT_STREQ(PSC_Selected()->name, "Podest");  // the next shown record
  ASSERT_EQ(Rewrite_PSC_File("STBEM_DATA", nullptr), 1);
  std::string deleted = File();
  EXPECT_EQ(deleted.find("Treppe"), std::string::npos);
  EXPECT_NE(deleted.find(kOther), std::string::npos);
  Read_PSC_Index("STBEM_DATA");
  PSC_Select(Find("Podest"));
  ASSERT_EQ(Load_PSC_Record(), 1);
  EXPECT_EQ(g_read, g_payload + "\n");
}

// A file changed after its index was read: a record no longer where the
// index has it is not loaded, and the read call-back does not run.
TEST_F(StoreTest, RecordMovedOrCutSinceTheIndexIsNotLoaded) {
  struct Case {
    const char* what;
    std::string file_after;
  } cases[] = {
      {"cut", kOurs1.substr(0, 20)},
      {"another record in front", kOther + kOurs1 + kOurs2},
      {"same place, other record", kOurs1 + kOurs1},
      {"emptied", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(kOurs1 + kOurs2);
    ASSERT_EQ(Read_PSC_Index("STBEM_DATA"), 2);
    PSC_Select(Find("Treppe"));
    Put(c.file_after);
    g_read = "untouched";
    EXPECT_EQ(Load_PSC_Record(), 0);
    EXPECT_EQ(g_read, "untouched");
  }
  // A pending rename still loads: the file keeps the old name until the
  // rewrite.
  Put(kOurs1 + kOurs2);
  Read_PSC_Index("STBEM_DATA");
  PSC_Select(Find("Treppe"));
  PSC_Rename_Selected("Wendel");
  ASSERT_EQ(Load_PSC_Record(), 1);
  EXPECT_EQ(g_read, "t 3\n\n");
}

TEST_F(StoreTest, DeletingSelectsTheNearestShownRecord) {
  Put(kOurs1 + kOurs2 + kOther);
  Read_PSC_Index("STBEM_DATA");
  PSC_Select(Find("Treppe"));
  PSC_Delete_Selected();  // followed only by another key's record
  ASSERT_NE(PSC_Selected(), nullptr);
  EXPECT_STREQ(PSC_Selected()->name, "Decke");
  PSC_Delete_Selected();
  EXPECT_EQ(PSC_Selected(), nullptr);
}

TEST_F(StoreTest, ExistingNameAsksAndBlankNameIsRefused) {
  UseScript("answer no\nanswer yes\n");
  Put(kOurs1 + kOther + kOurs2);
  std::string before = File();
  Read_PSC_Index("STBEM_DATA");
  EXPECT_EQ(Save_PSC_Record("STBEM_DATA", "   "), 0);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(Save_PSC_Record("STBEM_DATA", " Decke"), 0);  // answered no
  EXPECT_EQ(File(), before);
  EXPECT_EQ(Save_PSC_Record("STBEM_DATA", " Decke"), 1);  // answered yes
  std::string after = File();
  EXPECT_EQ(after.find("~~~~~ Decke\n"), after.rfind("~~~~~ Decke\n"));
  EXPECT_GT(after.find("~~~~~ Decke\n"), after.find("Treppe"));
  // The same name under another key is no conflict.
  Read_PSC_Index("RUZUD_DATA");
  EXPECT_EQ(Save_PSC_Record("RUZUD_DATA", "Decke"), 1);
  std::string t = Transcript();
  EXPECT_NE(t.find("Bitte geben Sie einen lesbaren Namen"), std::string::npos);
  EXPECT_NE(t.find("existiert bereits!"), std::string::npos);
}

TEST_F(StoreTest, FailedSaveReportsAndKeepsTheFile) {
  Put(kOurs1 + kOther);
  std::string before = File();
  Read_PSC_Index("STBEM_DATA");
  mkdir((file_ + "~").c_str(), 0755);  // the new file cannot be created
  EXPECT_EQ(Save_PSC_Record("STBEM_DATA", "Neu"), 0);
  EXPECT_EQ(File(), before);
  EXPECT_NE(Transcript().find("nicht gespeichert"), std::string::npos);
  rmdir((file_ + "~").c_str());

  // A payload line that would start a false record is refused.
  g_payload = "a 1\n##### falsch\n";
  EXPECT_EQ(Save_PSC_Record("STBEM_DATA", "Neu"), 0);
  EXPECT_EQ(File(), before);
  struct stat st;
  EXPECT_NE(stat((file_ + "~").c_str(), &st), 0);
}

// A store's name that stands for no readable store: the open of a FIFO
// would wait for a writer for ever, the zero device would be read without
// end. The list stays empty, the dialog names the file and the cause, a
// save is refused with them, and the name stays what it was.
TEST_F(StoreTest, AStoreThatIsNoRegularFileIsNamedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  alarm(60);  // a hanging open fails the test instead of holding it
  const struct {
    const char* what;
    std::function<int(const char*)> make;
    std::string cause;
  } stores[] = {
      {"a FIFO", [](const char* p) { return mkfifo(p, 0644); },
       "keine Datei, sondern eine benannte Pipe (FIFO)"},
      {"a link to the zero device", [](const char* p) { return symlink("/dev/zero", p); },
       "keine Datei, sondern ein Ger\x84t"},
      {"a folder", [](const char* p) { return mkdir(p, 0755); },
       "keine Datei, sondern ein Ordner"},
      {"a link onto itself",
       [](const char* p) { return symlink(fs::path(p).filename().c_str(), p); },
       "symbolische Verweise im Kreis oder zu viele"},
      {"a file of more than 16 MiB",
       [](const char* p) {
         std::ofstream(p) << "##### STBEM_DATA\n~~~~~ Decke\n~~~~~ 1700000000\nd 1\n\n";
         return truncate(p, 16L * 1024 * 1024 + 1);
       },
       "gr\x94\xe1" "er als 16777216 Bytes"},
  };
  for (const auto& c : stores) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file_);
    ASSERT_EQ(c.make(file_.c_str()), 0);
    const fs::file_type type = fs::symlink_status(file_).type();
    const std::string problem = file_ + ": " + c.cause;

    EXPECT_EQ(Read_PSC_Index("STBEM_DATA"), 0);
    EXPECT_EQ(PSC_File_Problem(), problem);
    EXPECT_EQ(PSC_First_Record(), nullptr);

    // The dialog opens with an empty list and says why; a name typed and
    // saved is refused with the same cause, and cancel closes it.
    UseScript("button 5\ntype \"Podest\"\nkey ENTER\nbutton 11\nbutton 1\n");
    EXPECT_EQ(PSC_Store_Dialog("STBEM_DATA", "Stb-Nachweisparameter", nullptr, Read_Payload,
                               Write_Payload),
              0);
    const std::string t = Transcript();
    const std::string said = cp850::ToUtf8(problem);
    EXPECT_NE(t.find("| WARNUNG: Datei der gespeicherten Datens\xc3\xa4tze nicht lesbar: " +
                     said + "!\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("| Der Datensatz konnte nicht gespeichert werden.\n| Die Datei ist "
                     "unver\xc3\xa4ndert.\n| " + said + "\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(fs::symlink_status(file_).type(), type);
    EXPECT_FALSE(fs::exists(file_ + "~"));
  }
  alarm(0);
  fs::remove_all(file_);
}

TEST_F(StoreTest, NoDataFolderMeansNoFile) {
  unsetenv("DRAM");
  EXPECT_EQ(Read_PSC_Index("STBEM_DATA"), 0);
  EXPECT_STREQ(PSC_File_Name(), "");
  EXPECT_EQ(Rewrite_PSC_File("STBEM_DATA", "x"), 0);
  EXPECT_EQ(Load_Selected_PSC_Record(), 0);
}

TEST_F(StoreTest, DialogSavesOnTheSaveTabAndLoadsOnTheLoadTab) {
  // 640 x 480 screen: the sheet is 440 high, (88, 20)-(551, 459); the list
  // starts at (111, 123) on the screen, its first record's zone at y 136..162.
  UseScript(
      "button 5\n"
      "type \"Podest\"\n"
      "key ENTER\n"
      "button 11\n"        // save: the dialog closes
      "button 10002\n"     // load tab
      "click 160 145\n"    // first record
      "button 21\n");      // load
  Put(kOther);
  EXPECT_EQ(PSC_Store_Dialog("STBEM_DATA", "Stb-Nachweisparameter", nullptr, Read_Payload,
                             Write_Payload),
            0);
  std::string saved = File();
  EXPECT_EQ(saved.substr(0, kOther.size()), kOther);
  EXPECT_NE(saved.find("~~~~~ Podest\n"), std::string::npos);
  g_read.clear();
  EXPECT_EQ(PSC_Store_Dialog("STBEM_DATA", "Stb-Nachweisparameter", nullptr, Read_Payload,
                             Write_Payload),
            1);
  EXPECT_EQ(g_read, g_payload + "\n");
  EXPECT_EQ(SV_Area(0), nullptr);  // the list's area is released
}

}  // namespace


namespace {

TEST_F(StoreTest, RecordRowsKeepLeftOfTheTabsPicture) {
  // Eight records: the rows reach down past the top of the picture; no
  // row's band or zone enters it.
  std::string text;
  for (int i = 0; i < 8; ++i)
    text += "##### STBEM_DATA\n~~~~~ Datensatz " + std::to_string(i) + "\n~~~~~ 1700000000\nd\n\n";
  Put(text);
  ASSERT_EQ(Read_PSC_Index("STBEM_DATA"), 8);
  PSC_Select(PSC_First_Record()->next->next->next->next->next->next);  // the seventh
  const int area = Create_Scrollable_View(20, 40, 420, 400, 0, 1);
  Fill_PSC_List(area);
  const Scrollable_View_Area* a = SV_Area(area);
  ASSERT_NE(a, nullptr);
  const Scrollable_View_Item* picture = nullptr;
  for (const Scrollable_View_Item* it = a->first; it; it = it->next)
    if (it->kind == SV_BITMAP) picture = it;
  ASSERT_NE(picture, nullptr);
  int rows = 0, below_top = 0;
  for (const Scrollable_View_Item* it = a->first; it; it = it->next) {
    if (it->kind != SV_FILLED_RECT && it->kind != SV_HOT_ZONE) continue;
    ++rows;
    if (it->y2 > picture->y1) ++below_top;
    EXPECT_LT(it->x2, picture->x1) << "row at " << it->y1;
  }
  EXPECT_EQ(rows, 9);  // eight zones and the selected row's band
  EXPECT_GT(below_top, 0);
  SV_Release(area);
}

}  // namespace
