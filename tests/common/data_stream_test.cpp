// Versioned data streams: round trips through small files.

#include "common/data_stream.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/common.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

std::vector<std::string> g_boxes;
// Collects box lines and printed lines alike, so an empty g_boxes means that nothing was reported.
int Record_Box(int op, const char* text, int) {
  if (op == MSG_BOX_FILL && text) g_boxes.push_back(text);
  if (op == MSG_BOX_PRINT && text) g_boxes.push_back(text);
  return 0;
}

class StreamTest : public test_support::ModuleStateTest<test_support::Message_Boxes> {
 protected:
  void SetUp() override {
    g_boxes.clear();
    Set_Message_Box_Sink(Record_Box);
  }
  // The read functions go on using the file given to Read_Data_Version without taking it again, so
  // files stay open until the test is over.
  void TearDown() override {
    for (FILE* f : open_) std::fclose(f);
    With_Module_State::TearDown();
  }
  FILE* Reading(const std::string& text) {
    FILE* f = From_Text(text);
    open_.push_back(f);
    return f;
  }
  std::vector<FILE*> open_;
};

// One field for each value letter: s holds a single word, t a text that may contain spaces, and
// note a counted text on the heap that the test frees itself.
struct Record {
  char c;
  double d;
  std::int32_t i;
  char s[kData_Word_Bytes];
  char t[kData_Word_Bytes];
  char* note;
};

// Values carry no names in the file, so the reading side has to ask for them in exactly this order
// and with the same letters.
void Write_Record(FILE* f, const Record& r) {
  Write_Data_Version(f, 1.27);
  Write_Struct_Key("ERDDR_VERDICHTUNG");
  Write_Struct_Version(1.16);
  Write_Data_Value(&r.c, 'c');
  Write_Data_Value(&r.d, 'd');
  Write_Data_Line_End();
  Write_Data_Value(&r.i, 'i');
  Write_Data_Value(r.s, 's');
  Write_Data_Value(r.t, 't');
  Write_Data_Text(r.note);
  End_Struct_Write();
}

TEST_F(StreamTest, EveryValueTypeRoundTrips) {
  Record r{'x', -1234.567, -42, "Kennung", "zwei Worte", nullptr};
  r.note = Mem_Strdup_Counted("erste Zeile\nzweite Zeile\n");
  const std::string file = Written([&](FILE* f) { Write_Record(f, r); });
  // The last of the 34 characters is the # that opens the comment line of the structure key.
  EXPECT_EQ(file.substr(0, 34), " 1.270000  # Datenversionsnummer\n#");
  EXPECT_NE(file.find(" 1.160000 # Strukturversionsnummer\n"), std::string::npos);
  // Spaces inside a t value are stored as \x8C, which keeps the text one word for the reader.
  EXPECT_NE(file.find(" zwei\x8CWorte "), std::string::npos);

  Record back{};
  // The second argument is the newest version the caller can read; 1.27 is within 1.3.
  ASSERT_EQ(Read_Data_Version(Reading(file), 1.3), 0);
  EXPECT_EQ(Current_Struct_Version(), 1.27);
  ASSERT_EQ(Read_Struct_Version(1.2), 0);
  EXPECT_EQ(Current_Struct_Version(), 1.16);
  // The third argument is the version that introduced the value and the fourth its default. The
  // structure has 1.16, which is not older than 1.0, so the value is taken from the file.
  EXPECT_EQ(Read_Data_Value(&back.c, 'c', 1.0, 0), 0);
  EXPECT_EQ(Read_Data_Value(&back.d, 'd', 1.0, 0), 0);
  EXPECT_EQ(Read_Data_Value(&back.i, 'i', 1.0, 0), 0);
  EXPECT_EQ(Read_Data_Value(back.s, 's', 1.0, 0), 0);
  EXPECT_EQ(Read_Data_Value(back.t, 't', 1.0, 0), 0);
  EXPECT_EQ(Read_Data_Text_Since(&back.note, 1.0, nullptr), 0);
  End_Struct_Read();
  // Leaving the structure makes the data version current again.
  EXPECT_EQ(Current_Struct_Version(), 1.27);
  EXPECT_EQ(back.c, r.c);
  // Exact equality holds because -1234.567 has just seven significant digits, as many as the file
  // keeps.
  EXPECT_EQ(back.d, r.d);
  EXPECT_EQ(back.i, r.i);
  EXPECT_STREQ(back.s, r.s);
  EXPECT_STREQ(back.t, r.t);
  ASSERT_NE(back.note, nullptr);
  EXPECT_STREQ(back.note, r.note);
  Mem_Free_Null(&back.note);
  Mem_Free_Null(&r.note);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(StreamTest, MaskedTextsAndWords) {
  const char blank[] = " ", empty[] = "", accent[] = "a\x8C" "b";
  const std::string file = Written([&](FILE* f) {
    Write_Data_Version(f, 1);
    Write_Data_Value(blank, 't');
    Write_Data_Value(empty, 't');
    Write_Data_Value(accent, 't');
    const std::string word(300, 'w');
    Write_Data_Value(word.c_str(), 's');
    Write_Data_Value(blank, 's');  // not a word: nothing readable but the next value
    std::int32_t seven = 7;
    Write_Data_Value(&seven, 'i');
  });
  // A single space is stored as \x8C alone and an empty text as a marker word, since a bare gap
  // would make the reader take the next value instead. Both come back as empty texts.
  EXPECT_NE(file.find(" \x8C "), std::string::npos);
  EXPECT_NE(file.find(" !\xA7$%&/()=? "), std::string::npos);
  ASSERT_EQ(Read_Data_Version(Reading(file), 1), 0);
  char text[kData_Word_Bytes];
  // Filled with other characters so that the empty result must come from the read call.
  std::memset(text, 'z', sizeof text);
  EXPECT_EQ(Read_Data_Value(text, 't', 0, 0), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Read_Data_Value(text, 't', 0, 0), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Read_Data_Value(text, 't', 0, 0), 0);
  // A \x8C that was already in the text cannot be told from a masked space and comes back as one.
  EXPECT_STREQ(text, "a b");
  EXPECT_EQ(Read_Data_Value(text, 's', 0, 0), 0);  // 255 bytes kept, the rest dropped
  EXPECT_EQ(std::string(text), std::string(255, 'w'));
  std::int32_t i = 0;
  // Getting 7 shows that the 45 surplus characters of the long word were consumed; otherwise they
  // would be the next value.
  EXPECT_EQ(Read_Data_Value(&i, 'i', 0, 0), 0);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(Read_Data_Value(&i, 'q', 0, 0), 1);
  EXPECT_EQ(Write_Data_Value(&i, 'q'), 1);

  // Masking works in place and turns the empty text into one character, so the buffer needs room
  // for two bytes.
  char m[4] = "";
  EXPECT_EQ(Mask_Data_Text(m), 1);
  EXPECT_STREQ(m, "\x8C");
  EXPECT_EQ(Unmask_Data_Text(m), 1);
  EXPECT_STREQ(m, "");
}

TEST_F(StreamTest, OlderStructuresTakeDefaultsAndReadNothing) {
  // Comments between values, a # in the middle of a line, and fields newer
  // than the structure (1.13).
  ASSERT_EQ(Read_Data_Version(Reading(" 1.2  # head\n# ERDDR\n 1.13 # Struktur\n"
                                      " 5 # Rest der Zeile 6\n 2.5e+00 wort\n"),
                              1.3),
            0);
  ASSERT_EQ(Read_Struct_Version(1.2), 0);
  std::int32_t i = 0;
  double d = 0;
  char w[kData_Word_Bytes] = "x";
  char c = 'x';
  // The structure has version 1.13 and the value exists since 1.16, so the default is used. Halves
  // are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(Read_Data_Value(&i, 'i', 1.16, 2.5), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(Read_Data_Value(&i, 'i', 1.16, -2.5), 0);
  EXPECT_EQ(i, -3);
  // For characters and words the numeric default is ignored; they become 0 and the empty text. A
  // word with a default of its own goes through Read_Data_Word_Since.
  EXPECT_EQ(Read_Data_Value(&c, 'c', 1.16, 9), 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(Read_Data_Value(w, 's', 1.16, 9), 0);
  EXPECT_STREQ(w, "");
  EXPECT_EQ(Read_Data_Int_Since(1.16, 4.4), 4);
  EXPECT_EQ(Skip_Data_Value('d', 1.16), 0);
  EXPECT_EQ(Read_Data_Word_Since(w, 1.16, "vorgabe"), 0);
  EXPECT_STREQ(w, "vorgabe");
  char* note = nullptr;
  EXPECT_EQ(Read_Data_Text_Since(&note, 1.16, nullptr), 0);
  EXPECT_EQ(note, nullptr);
  // Only now the stream is read: 5, then (after the comment) 2.5 and the word.
  EXPECT_EQ(Read_Data_Int(), 5);
  // A value introduced in the structure's own version, 1.13, counts as present and is read.
  EXPECT_EQ(Read_Data_Value(&d, 'd', 1.13, 0), 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(Read_Data_Word_Since(w, 1.13, "vorgabe"), 0);
  EXPECT_STREQ(w, "wort");
  EXPECT_EQ(Read_Data_Int(), 1);  // end of the file reads as 1
  EXPECT_EQ(Read_Data_Value(&d, 'd', 1.13, 0), 1);
}

TEST_F(StreamTest, VersionChecks) {
  // A version of -1 is handed back as -1 without a message, while data newer than the program
  // gives 2 with one and a file without any number gives 1.
  EXPECT_EQ(Read_Data_Version(Reading(" -1.000000  # Datenversionsnummer\n"), 1), -1);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(Read_Data_Version(Reading(" 2.5\n"), 1.3), 2);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("Alte Programmversion -> kann Daten nicht lesen!"), std::string::npos);
  EXPECT_EQ(Read_Data_Version(Reading(" 1.0\n 3.0\n"), 1.3), 0);
  EXPECT_EQ(Read_Struct_Version(2.0), 2);
  EXPECT_EQ(Read_Data_Version(Reading("# nur ein Kommentar\n"), 1.3), 1);
}

TEST_F(StreamTest, NestingIsBoundedByTheStack) {
  std::string file = " 1\n";
  for (int k = 0; k < 25; ++k) file.append(" ").append(std::to_string(k)).append("\n");
  ASSERT_EQ(Read_Data_Version(Reading(file), 1), 0);
  // Entry 0 holds the data version 1, and 19 structure versions fit above it. They take the
  // numbers 0 to 18 from the file, hence 18.0 as the current version.
  for (int k = 1; k < kData_Version_Depth; ++k) EXPECT_EQ(Read_Struct_Version(100), 0) << k;
  EXPECT_EQ(Current_Struct_Version(), 18.0);
  EXPECT_EQ(Read_Struct_Version(100), 1);  // a 21st entry: refused, nothing pushed
  EXPECT_EQ(Current_Struct_Version(), 18.0);
  EXPECT_EQ(Push_Struct_Version(3.0), 1);
  // More calls than entries: the surplus ones must not remove the data version.
  for (int k = 0; k < 30; ++k) End_Struct_Read();  // entry 0 stays
  EXPECT_EQ(Current_Struct_Version(), 1.0);
  EXPECT_EQ(Push_Struct_Version(0.5), 0);
  EXPECT_EQ(Current_Struct_Version(), 0.5);
}

TEST_F(StreamTest, CountedTextsAndADamagedLength) {
  const std::string file = Written([](FILE* f) {
    Write_Data_Version(f, 1);
    // Line breaks and a # have to survive here, because a counted text is taken by its length and
    // not word by word.
    Write_Data_Text("a b\nc\r\n# kein Kommentar");
    Write_Data_Text("");
    Write_Data_Text(nullptr);
  });
  EXPECT_NE(file.find(" 0 \n 0 \n"), std::string::npos);
  ASSERT_EQ(Read_Data_Version(Reading(file), 1), 0);
  char* note = Mem_Strdup_Counted("alt");
  EXPECT_EQ(Read_Data_Text_Since(&note, 1, nullptr), 0);
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note, "a b\nc\r\n# kein Kommentar");
  // Empty and null are both written as length 0 and both come back as null, replacing the text
  // read before. The default does not step in for a length of 0; it is only for data older than
  // the text.
  EXPECT_EQ(Read_Data_Text_Since(&note, 1, nullptr), 0);
  EXPECT_EQ(note, nullptr);
  EXPECT_EQ(Read_Data_Text_Since(&note, 1, "vorgabe"), 0);
  EXPECT_EQ(note, nullptr);
  EXPECT_EQ(Read_Data_Text_Since(&note, 5, "vorgabe"), 0);  // older data: the default
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note, "vorgabe");
  Mem_Free_Null(&note);

  // The count is taken before the damaged length so that a buffer left allocated after the failed
  // read would show up.
  const int live = Get_Live_Alloc_Count();
  ASSERT_EQ(Read_Data_Version(Reading(" 1\n 2000000000 abc\n"), 1), 0);
  EXPECT_EQ(Read_Data_Text_Since(&note, 1, nullptr), 1);
  EXPECT_EQ(note, nullptr);
  EXPECT_EQ(Get_Live_Alloc_Count(), live);
  ASSERT_EQ(Read_Data_Version(Reading(" 1\n Wort\n"), 1), 0);
  EXPECT_EQ(Read_Data_Text_Since(&note, 1, nullptr), 1);
}

TEST_F(StreamTest, DoublesKeepSevenDigitsAndPlaceholdersKeepTheirPlace) {
  const std::string file = Written([](FILE* f) {
    Write_Data_Version(f, 1);
    const double d = 3.14159265358979;
    Write_Data_Value(&d, 'd');
    for (char letter : {'c', 'd', 'i', 's', 't'}) Write_Data_Placeholder(letter);
  });
  EXPECT_NE(file.find(" 3.141593e+00 "), std::string::npos);
  EXPECT_NE(file.find(" * "), std::string::npos);
  EXPECT_NE(file.find(" -1.000000e+00 "), std::string::npos);
  ASSERT_EQ(Read_Data_Version(Reading(file), 1), 0);
  double d = 0;
  EXPECT_EQ(Read_Data_Value(&d, 'd', 1, 0), 0);
  // 3.14159265358979 is written as 3.141593e+00, so the remaining digits are lost for good.
  EXPECT_EQ(d, 3.141593);
  // Each placeholder must take up exactly one value. Five skips use them up, and the sixth finds
  // the end of the file.
  for (char letter : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(Skip_Data_Value_Current(letter), 0);
  EXPECT_EQ(Skip_Data_Value_Current('i'), 1);
}

}  // namespace
