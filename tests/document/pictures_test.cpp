/*
 * Checks picture records, the graphic frame around them and the small information file that
 * describes a picture. A record either names the picture or carries its bytes as hex, depending on
 * its flags. Get_Picture_Info runs a tool found through EXEC, lets it write into a file under TEMP
 * and reads that file back. The last test puts frame, embedded picture and end together and
 * renders the result.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "doc_fixture.hpp"
#include "document/pictures.hpp"
#include "host/layout.h"
#include "support/text_files.hpp"

namespace {

// A folder of its own for the files of one test, removed afterwards.
class PictureTest : public DocTest {
 protected:
  // The base fixture is set up first and torn down last. mkdtemp writes the final name into its
  // argument, so name has to be a writable array.
  void SetUp() override {
    DocTest::SetUp();
    char name[] = "/tmp/pictures_test_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
    DocTest::TearDown();
  }
  // The stream is a temporary, so the file is closed and complete before chmod runs and before the
  // path is handed on. Tests pass 0755 when the file has to be executable.
  std::string File(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
    return path;
  }
  // Skipping names that start with a dot leaves out the entries . and .. but also hidden files. A
  // folder that cannot be opened counts as 0.
  int Files_In(const std::string& folder) {
    int n = 0;
    if (DIR* d = opendir(folder.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
      closedir(d);
    }
    return n;
  }
  std::string dir_;
};

// A title callback writes its own count row and lines in place of the default row, and returns 0
// to report failure.
int Title_With_Two_Lines(FILE* f, void*) { return std::fprintf(f, "2 0 0\n A\n B\n") > 0; }
int Failing_Title(FILE*, void*) { return 0; }

// A BMP of 2 x 1 pixels, 24 bits.
std::string Tiny_Bmp() {
  // The 62 bytes are 54 of headers plus one row: 2 pixels of 3 bytes make 6, and BMP rows are
  // padded to a multiple of 4. put32 stores the low byte first, as the format requires, whatever
  // the host's byte order.
  std::string b(62, '\0');
  auto put32 = [&](int at, unsigned v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, 62);
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  b[26] = 1;
  b[28] = 24;
  b[54] = b[55] = b[56] = '\x10';  // a dark and a light pixel, padded to 8 bytes
  b[57] = b[58] = b[59] = '\xF0';
  return b;
}

}  // namespace

TEST_F(PictureTest, RecordByNameAndWithEmbeddedBytes) {
  EXPECT_EQ(Write_Picture_Record(doc, 1, 2, "a.bmp", nullptr), 0);
  EXPECT_EQ(Text(), "75 0 1 2 \xAE" "a.bmp\xAF\n");

  // The optional values follow the flags that select them.
  Clear();
  Picture_Format f = Default_Picture_Format;
  f.flags = 0x10 | 0x1 | 0x4;
  f.resolution = 150;
  f.pair_b[0] = 4.5;
  EXPECT_EQ(Write_Picture_Record(doc, 0.5, 0, "dir.x/pic", &f), 0);
  // The flags appear in decimal: 0x10 + 0x1 + 0x4 is 21.
  EXPECT_EQ(Text(), "75 21 0.5 0 150 1 1 4.5 10 \xAE" "dir.x/pic\xAF\n");

  std::string bytes64;
  // The values run from 0 to 252, so bytes above 127 are covered, which must still come out as two
  // digits.
  for (int i = 0; i < 64; ++i) bytes64 += static_cast<char>(i * 4);
  std::string expected_hex;
  for (int i = 0; i < 64; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", i * 4);
    expected_hex += two;
  }
  f = Default_Picture_Format;
  f.flags = 0x1000;
  Clear();
  EXPECT_EQ(Write_Picture_Record(doc, 1, 2, File("p64.bmp", bytes64).c_str(), &f), 0);
  // With embedded bytes just the file's extension is named, and nothing when it has none. A line
  // break follows the 64th byte, so this full row puts the closing brace on its own line, unlike
  // the three bytes below.
  EXPECT_EQ(Text(), "75 4096 1 2 \xAE.bmp\xAF\n{" + expected_hex + "\n}\n");
  Clear();
  EXPECT_EQ(Write_Picture_Record(doc, 1, 2, File("noext", "\x01\xAB\xFF").c_str(), &f), 0);
  EXPECT_EQ(Text(), "75 4096 1 2 \xAE\xAF\n{01abff}\n");

  // A file that cannot be opened fails after the name line.
  Clear();
  EXPECT_EQ(Write_Picture_Record(doc, 1, 2, (dir_ + "/missing.bmp").c_str(), &f), -1);
  EXPECT_EQ(Text(), "75 4096 1 2 \xAE.bmp\xAF\n");
  EXPECT_EQ(Write_Picture_Record(nullptr, 1, 2, "a.bmp", nullptr), -1);
  EXPECT_EQ(Write_Picture_Record(doc, 1, 2, nullptr, nullptr), -1);
}

TEST_F(PictureTest, GraphicHeadFromFormat) {
  EXPECT_EQ(Write_Grafic_Head(doc, nullptr), 0);
  EXPECT_EQ(Write_Grafic_End(doc), 0);
  EXPECT_EQ(Text(), "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 10 0 5\n0\n\n");

  Grafic_Format g = Default_Grafic_Format;
  g.first_title = Title_With_Two_Lines;
  g.mode = 3;
  g.extra = 42.5;
  g.flags = 0x10000;
  g.further[3] = 7;
  Clear();
  EXPECT_EQ(Write_Grafic_Head(doc, &g), 0);
  // The default head has the mode alone on its line. With flags and further values set, -999 comes
  // first, then flags (0x10000 is 65536) and mode, then the four further values.
  EXPECT_EQ(Text(), "\n\n#SHOWGRAFIC\n2 0 0\n A\n B\n0 0 0\n-999 65536 3\n0 0 0 7\n0 10 0 5\n42.5\n");

  g.second_title = Failing_Title;
  // The callback's 0 makes the whole head fail.
  EXPECT_EQ(Write_Grafic_Head(doc, &g), -1);
  EXPECT_EQ(Write_Grafic_Head(nullptr, nullptr), -1);
  EXPECT_EQ(Write_Grafic_End(nullptr), -1);
}

TEST_F(PictureTest, InformationFileRoundTripAndRefusals) {
  Picture_Info info = {"BMP 24", 640, 480, 96, {16.9333, 12.7}};
  std::string text = test_support::Written([&](FILE* f) { EXPECT_EQ(Write_Picture_Info(f, &info), 1); });
  // Sizes are written with four decimals, so 16.9333 survives the round trip exactly; a longer
  // fraction would be rounded.
  EXPECT_EQ(text, "UVD_GRAPHIC_Picture_Info\n\xAE" "BMP 24\xAF\n640 480\n96\n16.9333 12.7000\n");
  FILE* in = test_support::From_Text(text);
  Picture_Info back{};
  EXPECT_EQ(Read_Picture_Info(in, &back), 1);
  std::fclose(in);
  EXPECT_STREQ(back.type_name, "BMP 24");
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.resolution, 96);
  EXPECT_DOUBLE_EQ(back.size[0], 16.9333);
  EXPECT_DOUBLE_EQ(back.size[1], 12.7);

  EXPECT_EQ(test_support::Written([](FILE* f) { Write_Picture_Info(f, nullptr); }),
            "UVD_GRAPHIC_Picture_Info\n\xAE???\xAF\n0 0\n300\n0.0000 0.0000\n");

  const std::string refused[] = {
      "UVD_GRAPHIC_Picture_Inf \xAE" "BMP\xAF 1 2 3 4 5\n",  // foreign marker
      "UVD_GRAPHIC_Picture_Info \xAE\xAF 1 2 3 4 5\n",       // empty type name
      "UVD_GRAPHIC_Picture_Info \xAE" "BMP\xAF 1 2 3 4\n",    // short
  };
  for (const std::string& t : refused) {
    in = test_support::From_Text(t);
    // Width is preset so that the check after the loop can tell a value read from the file from an
    // old one. A result of 0 does not mean the structure is untouched.
    back.width = 5;
    EXPECT_EQ(Read_Picture_Info(in, &back), 0) << t;
    std::fclose(in);
  }
  EXPECT_EQ(back.width, 1);  // the short file was read as far as it goes

  // A long type name keeps 19 characters.
  in = test_support::From_Text("UVD_GRAPHIC_Picture_Info \xAE" "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xAF 1 2 3 4 5");
  // The letters beyond the limit must still be read past, or the numbers after the name would not
  // be found.
  EXPECT_EQ(Read_Picture_Info(in, &back), 1);
  std::fclose(in);
  EXPECT_STREQ(back.type_name, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(Write_Picture_Info(nullptr, &info), 0);
}

TEST_F(PictureTest, InformationFromTheTool) {
  const std::string exec = dir_ + "/exec", temp = dir_ + "/temp";
  mkdir(exec.c_str(), 0755);
  mkdir(temp.c_str(), 0755);
  const char* old_exec = std::getenv("EXEC");
  const char* old_temp = std::getenv("TEMP");
  // The values are copied before setenv, which may invalidate the pointers from getenv. Afterwards
  // those pointers serve only as a test for null.
  std::string saved_exec = old_exec ? old_exec : "", saved_temp = old_temp ? old_temp : "";
  setenv("TEMP", temp.c_str(), 1);
  setenv("EXEC", exec.c_str(), 1);

  Picture_Info info{};
  std::snprintf(info.type_name, sizeof info.type_name, "old");
  EXPECT_EQ(Get_Picture_Info("a.bmp", &info), 0);  // no tool yet
  // A failed call replaces the caller's old values with defaults.
  EXPECT_STREQ(info.type_name, "???");
  EXPECT_EQ(info.resolution, 300);
  EXPECT_EQ(Files_In(temp), 0);

  // The tool writes what it was asked about into the file it was given.
  File("exec/PicInfo",
       "#!/bin/sh\nprintf 'UVD_GRAPHIC_Picture_Info\\n\\256%s\\257\\n2 1\\n72\\n0.5 0.25\\n' "
       "\"$1\" > \"$2\"\n",
       0755);
  // In the script, octal 256 and 257 are the quote bytes 0xAE and 0xAF. It prints its first
  // argument as the type name, which shows that the picture's name was passed on.
  EXPECT_EQ(Get_Picture_Info("a.bmp", &info), 1);
  EXPECT_STREQ(info.type_name, "a.bmp");
  EXPECT_EQ(info.width, 2);
  EXPECT_EQ(info.resolution, 72);
  EXPECT_DOUBLE_EQ(info.size[1], 0.25);
  EXPECT_EQ(Files_In(temp), 0);

  unsetenv("EXEC");
  EXPECT_EQ(Get_Picture_Info("a.bmp", &info), 0);
  EXPECT_EQ(Files_In(temp), 0);
  EXPECT_EQ(Get_Picture_Info(nullptr, &info), 0);
  EXPECT_EQ(Get_Picture_Info("a.bmp", nullptr), 0);

  if (old_exec) setenv("EXEC", saved_exec.c_str(), 1);
  // TEMP needs the else branch because the test set it; EXEC has already been unset above.
  if (old_temp) setenv("TEMP", saved_temp.c_str(), 1); else unsetenv("TEMP");
}

TEST_F(PictureTest, EmbeddedPictureRenders) {
  const std::string path = dir_ + "/picture.UVD";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  Picture_Format p = Default_Picture_Format;
  p.flags = 0x1000 | 0x10 | 0x2;
  p.resolution = 10;
  p.pair_b[0] = p.pair_b[1] = 4;
  Grafic_Format g = Default_Grafic_Format;
  EXPECT_EQ(Write_Grafic_Head(f, &g), 0);
  EXPECT_EQ(Write_Picture_Record(f, 1, 1, File("tiny.bmp", Tiny_Bmp()).c_str(), &p), 0);
  EXPECT_EQ(Write_Grafic_End(f), 0);
  // Closing flushes the buffered records to disk, which has to happen before the renderer opens
  // the same path.
  std::fclose(f);
  int pages = 0;
  EXPECT_EQ(UVD_Render_Document(path.c_str(), (path + ".pdf").c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
}
