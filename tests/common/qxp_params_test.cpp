// Parameter sets and object headers of the exchange files.

#include "common/qxp_params.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/text_files.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

std::string Set_Text(const QXP_Param_Set& set) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_QXP_Param_Set(f, &set), 1); });
}

TEST(QxpParamSet, WritesAndReadsBack) {
  QXP_Param_Set set{};
  const int ints[2] = {5, 7};
  const char* strings[1] = {nullptr};
  ASSERT_EQ(Set_QXP_Param_Values(&set, ints, nullptr, 2, nullptr, nullptr, nullptr, 0, nullptr,
                                 strings, nullptr, 1, nullptr),
            1);
  const std::string text = Set_Text(set);
  // The first line holds the three counts. No line is written for the doubles because there are
  // none. A null string is written as an empty pair of quote bytes, so after reading it can no
  // longer be told from an empty one.
  EXPECT_EQ(text, "2 0 1\n 5 7\n\xAE\xAF\n");
  Free_QXP_Param_Set(&set);

  FILE* f = From_Text(text);
  QXP_Param_Set back{};
  // An expected count of 0 sets no limit: the set takes as many values as the stream announces.
  ASSERT_EQ(Read_QXP_Param_Set(f, 0, 0, 0, &back, 1), 1);
  std::fclose(f);
  EXPECT_EQ(back.n_int, 2);
  EXPECT_EQ(QXP_Param_Int(&back, 1), 7);
  ASSERT_NE(QXP_Param_String(&back, 0), nullptr);
  EXPECT_STREQ(QXP_Param_String(&back, 0), "");  // read back empty, not null
  EXPECT_STREQ(QXP_Param_String(&back, 5), "");   // outside: "", never null
  Free_QXP_Param_Set(&back);

  // Doubles, a long string (300 bytes) and expected counts smaller than the
  // stream's (the rest is read and dropped).
  QXP_Param_Set full{};
  const double doubles[2] = {1.5, -2e-3};
  const std::string long_text(300, 'q');
  const char* two[2] = {"a b", long_text.c_str()};
  Set_QXP_Param_Values(&full, ints, nullptr, 2, nullptr, doubles, nullptr, 2, nullptr, two,
                       nullptr, 2, nullptr);
  const std::string full_text = Set_Text(full) + "rest";
  // Doubles are written with six decimals in exponent form, about seven significant digits. The
  // two values here are short enough to read back exactly, while longer ones would come back
  // rounded.
  EXPECT_NE(full_text.find(" 1.500000e+00 -2.000000e-03\n"), std::string::npos);
  f = From_Text(full_text);
  ASSERT_EQ(Read_QXP_Param_Set(f, 0, 0, 0, &back, 1), 1);
  EXPECT_EQ(QXP_Param_Double(&back, 1), -2e-3);
  EXPECT_EQ(QXP_Param_String(&back, 1), long_text);
  Free_QXP_Param_Set(&back);
  std::rewind(f);
  // One value of each kind is kept, the first. The second int, double and string must still be
  // consumed, or the word read below would not be "rest".
  ASSERT_EQ(Read_QXP_Param_Set(f, 1, 1, 1, &back, 0), 1);
  EXPECT_EQ(back.n_int, 1);
  EXPECT_EQ(back.n_string, 1);
  EXPECT_STREQ(QXP_Param_String(&back, 0), "a b");
  char rest[8] = {};
  EXPECT_EQ(std::fscanf(f, " %7s", rest), 1);
  EXPECT_STREQ(rest, "rest");
  std::fclose(f);
  Free_QXP_Param_Set(&back);
  Free_QXP_Param_Set(&full);
}

TEST(QxpParamSet, DamagedCountsFail) {
  // These are a negative count, two doubles announced with one present, far more ints than the
  // stream holds, two strings announced with one present, and a count that is not a number.
  // Freeing the set must work after each failure.
  for (const char* text : {"-1 0 0\n", "0 2 0\n 1.0\n", "1000000000 0 0\n 1\n", "0 0 2\n\xAE" "a\xAF\n",
                           "2 x"}) {
    SCOPED_TRACE(text);
    FILE* f = From_Text(text);
    QXP_Param_Set set{};
    EXPECT_EQ(Read_QXP_Param_Set(f, 0, 0, 0, &set, 1), 0);
    Free_QXP_Param_Set(&set);
    std::fclose(f);
  }
  // A stream that cannot tell how much follows (a pipe) holds no more values
  // than a set ever has: 68 million doubles are refused before any is taken.
  for (const char* text : {"0 68000000 0\n 1.5\n", "0 1048577 0\n 1.5\n"}) {
    SCOPED_TRACE(text);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
    // The write end is closed before reading so that a reader asking for more meets the end of the
    // stream and does not block. The texts are short enough for the pipe to hold, so the write
    // does not wait for a reader either.
    close(ends[1]);
    // The stream takes over the read end, so fclose closes both.
    FILE* pipe_in = fdopen(ends[0], "r");
    ASSERT_NE(pipe_in, nullptr);
    QXP_Param_Set set{};
    EXPECT_EQ(Read_QXP_Param_Set(pipe_in, 0, 0, 0, &set, 1), 0);
    // Still null, which shows that the count was refused before storage for the doubles was kept.
    EXPECT_EQ(set.doubles, nullptr);
    Free_QXP_Param_Set(&set);
    std::fclose(pipe_in);
  }
  // A kind with a negative expected count has no count in the stream.
  FILE* f = From_Text("2 1\n 3 4\n\xAE" "x\xAF\n");
  QXP_Param_Set set{};
  ASSERT_EQ(Read_QXP_Param_Set(f, 0, -1, 0, &set, 1), 1);
  EXPECT_EQ(QXP_Param_Int(&set, 1), 4);
  EXPECT_STREQ(QXP_Param_String(&set, 0), "x");
  Free_QXP_Param_Set(&set);
  std::fclose(f);
}

TEST(QxpParamSet, ResizeSetAndCopy) {
  QXP_Param_Set set{};
  const char* three[3] = {"a", "b", "c"};
  Set_QXP_Param_Values(&set, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, three,
                       nullptr, 3, nullptr);
  // Shrinking to one string and growing back to three must give null entries, not the old "b" and
  // "c".
  ASSERT_EQ(Resize_QXP_Param_Set(&set, 0, 0, 1), 1);
  ASSERT_EQ(Resize_QXP_Param_Set(&set, 0, 0, 3), 1);
  EXPECT_STREQ(set.strings[0], "a");
  EXPECT_EQ(set.strings[1], nullptr);
  EXPECT_EQ(set.strings[2], nullptr);

  // Targets {4, -1}: grows to 5 ints and sets only entry 4.
  const int ints[2] = {9, 8};
  const int target[2] = {4, -1};
  ASSERT_EQ(Set_QXP_Param_Values(&set, ints, nullptr, 2, target, nullptr, nullptr, 0, nullptr,
                                 nullptr, nullptr, 0, nullptr),
            1);
  EXPECT_EQ(set.n_int, 5);
  EXPECT_EQ(set.ints[4], 9);
  EXPECT_EQ(set.ints[0] + set.ints[1] + set.ints[2] + set.ints[3], 0);

  // Source and target indexes together; a negative source leaves a string null.
  const int source[2] = {1, -1};
  const int string_target[2] = {2, 0};
  // The one int taken is ints[1] = 8, and without targets it goes to entry 0. For the strings,
  // three[1] = "b" goes to entry 2, and the source of -1 clears entry 0, which held "a".
  Set_QXP_Param_Values(&set, ints, source, 1, nullptr, nullptr, nullptr, 0, nullptr, three,
                       source, 2, string_target);
  EXPECT_EQ(set.ints[0], 8);
  EXPECT_STREQ(set.strings[2], "b");
  EXPECT_EQ(set.strings[0], nullptr);

  QXP_Param_Set copy{};
  ASSERT_EQ(Copy_QXP_Param_Set(&copy, &set), 1);
  EXPECT_EQ(Set_Text(copy), Set_Text(set));
  // The texts are equal but the pointers differ, so each set owns its strings and both can be
  // freed.
  EXPECT_NE(copy.strings[2], set.strings[2]);
  EXPECT_EQ(QXP_Param_Set_Has_Values(&copy), 1);
  // Clearing keeps the counts, 5 ints here, and resets just the values. Copying from null, below,
  // goes further and empties the set.
  Clear_QXP_Param_Set(&copy);
  EXPECT_EQ(copy.n_int, 5);
  EXPECT_EQ(QXP_Param_Set_Has_Values(&copy), 0);
  Copy_QXP_Param_Set(&copy, nullptr);
  EXPECT_EQ(copy.n_int + copy.n_string, 0);

  int out_ints[7];
  const int defaults[7] = {0, 0, 0, 0, 0, 11, 12};
  const char* out_strings[4];
  // The set has 5 ints and 3 strings, so ints 5 and 6 come from the defaults, 11 and 12, and
  // string 3, having no default, becomes "". The strings handed out belong to the set and must not
  // be used after it is freed.
  Get_QXP_Param_Values(&set, out_ints, defaults, 7, nullptr, nullptr, 0, out_strings, nullptr, 4);
  EXPECT_EQ(out_ints[4], 9);
  EXPECT_EQ(out_ints[6], 12);
  EXPECT_EQ(out_strings[2], set.strings[2]);  // the set's own text
  EXPECT_STREQ(out_strings[3], "");
  Free_QXP_Param_Set(&set);
  Free_QXP_Param_Set(&copy);
}

std::string Header_Text(const QXP_Object_Header& header) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_QXP_Object_Header(f, &header), 1); });
}

TEST(QxpObjectHeader, LineReadsBack) {
  QXP_Object_Header header{};
  Set_QXP_Object_Header(0x1, 7, -1, "Stab 1", &header);
  const std::string line = Header_Text(header);
  // The order in the line differs from that of the arguments: type in hex, id, name, sub id, then
  // a flag for a header text.
  EXPECT_EQ(line, "0x1 7 \xAEStab 1\xAF -1 0\n");

  QXP_Object_Header back{};
  FILE* f = From_Text(line);
  ASSERT_EQ(Read_QXP_Object_Header(f, &back), 1);
  std::fclose(f);
  EXPECT_EQ(back.type, 1);
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.sub_id, -1);
  EXPECT_STREQ(back.name, "Stab 1");
  EXPECT_EQ(back.text, nullptr);

  // An older line ends after the name; a decimal type reads too.
  f = From_Text("3 7 \xAEStab 1\xAF\n0 0 0\n");
  ASSERT_EQ(Read_QXP_Object_Header(f, &back), 1);
  EXPECT_EQ(back.type, 3);
  EXPECT_EQ(back.sub_id, 0);
  EXPECT_EQ(back.text, nullptr);
  int n = -1;
  EXPECT_EQ(std::fscanf(f, "%d", &n), 1);
  EXPECT_EQ(n, 0);
  std::fclose(f);

  // A header text and a 250-byte name.
  const std::string name(250, 'n');
  Set_QXP_Object_Header(0x20, 1, 2, name.c_str(), &header);
  Set_QXP_Header_Text(strdup("Zeile 1\nZeile 2"), &header);
  const std::string with_text = Header_Text(header) + "next\n";
  // The length 15 counts the line feed as one byte: 7 + 1 + 7. The text has to be read by length,
  // since a reader that stopped at the line end would lose "Zeile 2".
  EXPECT_NE(with_text.find(" 2 1\nTXB15\n"), std::string::npos);
  f = From_Text(with_text);
  ASSERT_EQ(Read_QXP_Object_Header(f, &back), 1);
  EXPECT_EQ(back.type, 0x20);
  EXPECT_EQ(back.name, name);
  EXPECT_STREQ(back.text, "Zeile 1\nZeile 2");
  char word[8] = {};
  EXPECT_EQ(std::fscanf(f, "%7s", word), 1);
  EXPECT_STREQ(word, "next");
  std::fclose(f);

  // An empty header text is a text: it reads back as one.
  Set_QXP_Header_Text(strdup(""), &header);
  const std::string empty = Header_Text(header);
  EXPECT_NE(empty.find(" 2 1\nTXB0\n"), std::string::npos);
  f = From_Text(empty);
  ASSERT_EQ(Read_QXP_Object_Header(f, &back), 1);
  std::fclose(f);
  ASSERT_NE(back.text, nullptr);
  // Writing the header once more checks that the flag stayed 1 with length 0, which a null text
  // would have turned into a line without a text.
  EXPECT_EQ(Header_Text(back), empty);
  Free_QXP_Object_Header(&back);
  Free_QXP_Object_Header(&header);
}

}  // namespace
