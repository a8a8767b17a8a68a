/*
 * Checks the work-file helpers, which join a base path and a suffix such as _01.INP to name, open,
 * copy, rename and delete files, and the error list and text viewers. The fixture gives each test
 * an empty folder that also serves as TEMP, so a directory listing reveals stray files. The base
 * path is state shared between calls: a test sets it before using suffixes, and TearDown resets
 * it. The viewer test swaps the display call for a fake that captures the text it would show.
 */
#include "common/workfiles.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/errfile.hpp"
#include "common/host_calls.hpp"
#include "common/messages.hpp"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  // Binary mode keeps \r\n as it is on disk. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call reads it. An existing file is replaced.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct FilesTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::path(STAIRS_BINARY_DIR) / ("common_files_" + std::to_string(getpid()));
    // A run that ended early may have left a folder under the same process id.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("TEMP", dir.c_str(), 1);
    Set_Work_File_Suffixes(1);
  }
  void TearDown() override {
    Set_Base_Path(nullptr);
    fs::remove_all(dir);
  }
};

TEST_F(FilesTest, NameLimits) {
  std::string id300(300, 'a');
  EXPECT_EQ(std::strlen(Set_Base_Path(id300.c_str())), 260u);
  EXPECT_EQ(Make_Base_Name("x"), nullptr);
  EXPECT_NE(Make_Base_Name(nullptr), nullptr);  // the prefix alone fits

  // A full name may have 260 characters. The suffix _01.INP has 7, so a prefix of 253 just fits
  // and one of 254 gives 261 and is refused.
  struct {
    int prefix;
    bool fits;
  } cases[] = {{250, true}, {253, true}, {254, false}};
  for (auto& c : cases) {
    Set_Base_Path(std::string(c.prefix, 'p').c_str());
    char* name = Make_Base_Name("_01.INP");
    EXPECT_EQ(name != nullptr, c.fits) << c.prefix;
    EXPECT_EQ(Open_Base_File("_01.INP", "r") == nullptr, true);
    if (!c.fits) {
      EXPECT_FALSE(Base_File_Exists("_01.INP"));
      EXPECT_NE(Remove_Base_File("_01.INP"), 0);
      EXPECT_EQ(Delete_Base_Files("_01.INP"), -1);
    }
  }
  Set_Base_Path("ABCD");
  char buffer[10];
  // Ten bytes hold nine characters and the terminator: the result is null, yet the buffer keeps
  // the cut, terminated name.
  EXPECT_EQ(Build_Base_Name(buffer, "_01.INP", 10), nullptr);
  EXPECT_STREQ(buffer, "ABCD_01.I");
  char big[32];
  EXPECT_STREQ(Build_Base_Name(big, "_01.INP", 32), "ABCD_01.INP");
  EXPECT_EQ(Build_Base_Name(nullptr, "x", 10), nullptr);
}

TEST_F(FilesTest, FolderPartWithBothSeparators) {
  // The last separator of either kind ends the folder. A bare drive keeps its colon, and a name
  // without any folder part gives the current directory.
  struct {
    const char* id;
    std::string folder;
  } cases[] = {{"C:\\DATA\\P1\\B001", "C:\\DATA\\P1"}, {"/data/p1/B001", "/data/p1"},
               {"C:\\DATA/P1\\B001", "C:\\DATA/P1"}, {"C:B001", "C:"},
               {"B001", fs::current_path().string()}};
  for (auto& c : cases) {
    Set_Base_Path(c.id);
    EXPECT_EQ(Get_Base_Folder(), c.folder) << c.id;
  }
}

TEST_F(FilesTest, WorkFileOperations) {
  std::string prefix = (dir / "B001").string();
  Set_Base_Path(prefix.c_str());
  FILE* f = Open_Base_File("_01.INP", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("data", f);
  std::fclose(f);
  EXPECT_TRUE(Base_File_Exists("_01.INP"));
  EXPECT_TRUE(Copy_Base_File("_01.INP", "_01.BAK", 0));
  EXPECT_EQ(Slurp(prefix + "_01.BAK"), "data");
  EXPECT_TRUE(Rename_Base_File("_01.BAK", "_02.BAK"));
  EXPECT_FALSE(Base_File_Exists("_01.BAK"));
  Write(dir / "OTHER_01.TMP", "x");
  Write(prefix + "_01.TMP", "x");
  Write(prefix + "_02.TMP", "x");
  // The result is the number of files deleted. OTHER_01.TMP fits the pattern but lacks the prefix,
  // so it stays.
  EXPECT_EQ(Delete_Base_Files("_0?.TMP"), 2);
  EXPECT_TRUE(fs::exists(dir / "OTHER_01.TMP"));
  EXPECT_EQ(Remove_Base_File("_01.INP"), 0);
  EXPECT_NE(Remove_Base_File("_01.INP"), 0);

  // Without a prefix the pattern would reach every file: refused.
  Set_Base_Path("");
  EXPECT_EQ(Delete_Base_Files((dir / "*").c_str()), -1);
  // This prefix ends in a separator and has no name part, so "*" would match the whole folder. The
  // refusal is -1, distinct from a count of 0.
  Set_Base_Path((dir.string() + "/").c_str());
  EXPECT_EQ(Delete_Base_Files("*"), -1);
  EXPECT_TRUE(fs::exists(dir / "OTHER_01.TMP"));
}

TEST_F(FilesTest, TemporaryFiles) {
  char name[kBaseNameMax + 1];
  ASSERT_NE(Make_Temp_File_Name(name), nullptr);
  EXPECT_EQ(fs::path(name).parent_path(), dir);
  EXPECT_EQ(fs::path(name).filename().string().rfind("QMT", 0), 0u);
  EXPECT_TRUE(fs::exists(name));  // created exclusively and left in place
  fs::remove(name);
  EXPECT_EQ(Make_Temp_File_Name(nullptr), nullptr);

  // Five temporary streams can be open at once; the sixth request gets null.
  FILE* streams[5];
  for (auto& s : streams) ASSERT_NE(s = Open_Temp_File("w"), nullptr);
  EXPECT_EQ(Open_Temp_File("w"), nullptr);
  FILE* other = std::tmpfile();
  // A stream that Open_Temp_File did not hand out is refused and stays open, so the test closes it
  // itself.
  EXPECT_FALSE(Close_Temp_File(other));
  EXPECT_FALSE(Close_Temp_File(nullptr));
  std::fclose(other);
  for (FILE* s : streams) EXPECT_TRUE(Close_Temp_File(s));
  // Closing a temporary stream also deletes its file.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FilesTest, PositionFileForms) {
  // Two layouts are accepted: number:designation on one line, or a heading, the number and the
  // designation on three lines. Numbers are cut to 6 characters and designations to 50. If the
  // designation line is missing the result is 1, but the number is still filled in.
  struct {
    const char* content;
    int rc;
    const char* number;
    const char* designation;
  } cases[] = {
      {"12A:Treppenhaus Nord\n", 0, "12A", "Treppenhaus Nord"},
      {"12A:Treppenhaus Nord\r\n", 0, "12A", "Treppenhaus Nord"},
      {"1234567890:X\n", 0, "123456", "X"},
      {"Kopf\n0815\nPodest\n", 0, "0815", "Podest"},
      {"Kopf\r\n0815\r\nPodest", 0, "0815", "Podest"},
      {"Kopf\n0815\n", 1, "0815", ""},
      {"", 1, "", ""},
      {"Kopf\n12345678901234\nEine Bezeichnung, die weit mehr als fuenfzig Zeichen lang ist\n", 0,
       "123456", "Eine Bezeichnung, die weit mehr als fuenfzig Zeich"},
  };
  for (auto& c : cases) {
    Write(dir / "B001_01.TXT", c.content);
    // Only the first four characters of the name part count, so B001xyz reads B001_01.TXT.
    std::string id = (dir / "B001xyz").string();
    EXPECT_EQ(Read_Position_File(id.c_str()), c.rc) << c.content;
    EXPECT_STREQ(Position_Ident.number, c.number) << c.content;
    EXPECT_STREQ(Position_Ident.designation, c.designation) << c.content;
  }
  // A backslash path names the same file; a name part below four characters
  // and a missing file give 1.
  std::string back = dir.string() + "\\B001";
  EXPECT_EQ(Read_Position_File(back.c_str()), 0);
  // The file still holds the last table entry, whose number was cut to 123456.
  EXPECT_STREQ(Position_Ident.number, "123456");
  EXPECT_EQ(Read_Position_File((dir / "B00").c_str()), 1);
  EXPECT_EQ(Read_Position_File((dir / "ZZZZ").c_str()), 1);
  // A failed read clears the number left by the successful one before it.
  EXPECT_STREQ(Position_Ident.number, "");
}

int g_shown = 0;
std::string g_shown_text;
std::string g_shown_title;
int Fake_Show(FILE* f, const char* title, UVD_Table_Param*) {
  ++g_shown;
  g_shown_title = title;
  g_shown_text.clear();
  // An int holds EOF apart from every byte value.
  int c;
  while ((c = std::fgetc(f)) != EOF) g_shown_text.push_back(static_cast<char>(c));
  return 0;
}

TEST_F(FilesTest, ErrorListAndViewers) {
  Host_Call_Table table = {};
  table.show_table = Fake_Show;
  // The previous table is kept so that it can be put back at the end.
  Host_Call_Table old = Set_Host_Call_Table(table);
  std::string prefix = (dir / "B001").string();
  Set_Base_Path(prefix.c_str());

  FILE* errors = Open_Error_File("_01.ERR");
  ASSERT_NE(errors, nullptr);
  EXPECT_EQ(Write_Error_Line(errors, 7, "Stufe zu hoch"), 7);
  // Without a stream nothing is written, but the code is still passed through.
  EXPECT_EQ(Write_Error_Line(nullptr, 3, "x"), 3);
  const std::string head = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  for (int i = 0; i < 2; ++i) {  // showing twice leaves the list as it was
    Show_Error_List(errors);
    // The end mark appears in the shown text only; the file compared below does not contain it.
    EXPECT_EQ(g_shown_text, head + " Stufe zu hoch\n#END_OF_TEXT\n");
    EXPECT_EQ(g_shown_title, "Fehlermeldungen");
  }
  // The lines may still sit in the stream's buffer, and Slurp reads the file through a separate
  // stream.
  std::fflush(errors);
  EXPECT_EQ(Slurp(prefix + "_01.ERR"), head + " Stufe zu hoch\n");

  FILE* doc = std::tmpfile();
  EXPECT_EQ(Copy_Error_File(doc, nullptr), 1);
  EXPECT_EQ(std::ftell(doc), 0);
  EXPECT_EQ(Copy_Error_File(doc, errors), 0);
  std::rewind(doc);
  std::string copied(200, '\0');
  copied.resize(std::fread(copied.data(), 1, copied.size(), doc));
  EXPECT_EQ(copied, head + " Stufe zu hoch\n#END_OF_TEXT\n");
  std::fclose(doc);
  std::fclose(errors);

  Show_Text("eins\nzwei\ndrei", "T");
  EXPECT_EQ(g_shown_text, head + " eins\n zwei\n drei\n#END_OF_TEXT\n");
  // The carriage return is dropped and long lines are split after 199 characters: 250 becomes 199
  // and 51, each piece with its own leading blank.
  Write(dir / "src.txt", "a\r\n" + std::string(250, 'b') + "\n");
  Show_Text_File((dir / "src.txt").c_str(), "F");
  EXPECT_EQ(g_shown_text,
            head + " a\n " + std::string(199, 'b') + "\n " + std::string(51, 'b') + "\n#END_OF_TEXT\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);

  FILE* contents = Open_Contents_Document("12A", "Podest", 0);
  ASSERT_NE(contents, nullptr);
  std::fclose(contents);
  std::string document = Slurp(prefix + "_01.UVD");
  EXPECT_EQ(document.rfind("#NEWPAGE\n", 0), 0u);
  const std::string tail = "#CONTENTS\n POS. 12A: Podest\n";
  // Guards the subtraction below, which would wrap around for a document shorter than the tail.
  ASSERT_GE(document.size(), tail.size());
  EXPECT_EQ(document.substr(document.size() - tail.size()), tail);
  Set_Host_Call_Table(old);
}

}  // namespace
