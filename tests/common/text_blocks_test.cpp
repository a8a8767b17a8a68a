// Text blocks: long texts inside text files, byte for byte.

#include "common/text_blocks.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/text_files.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

std::string Block(const char* text) {
  return Written([&](FILE* f) { EXPECT_EQ(Write_Text_Block(f, text), 0); });
}

std::string Read_Back(const std::string& file) {
  FILE* f = From_Text(file);
  char* text = Read_Text_Block(f);
  std::fclose(f);
  std::string s = text ? text : "<null>";
  std::free(text);
  return s;
}

TEST(TextBlocks, WrittenBytes) {
  EXPECT_EQ(Block("abc"), "TXB3\n\xAE" "abc\xAF\n");
  EXPECT_EQ(Block(""), "TXB0\n");
  EXPECT_EQ(Block(nullptr), "TXB0\n");
  EXPECT_EQ(Block("a\nb"), "TXB3\n\xAE" "a\x01" "b\xAF\n");
  const std::string long_text(250, 'x');
  const std::string chunk = [](int n) { return "\xAE" + std::string(static_cast<std::size_t>(n), 'x') + "\xAF\n"; }(100);
  EXPECT_EQ(Block(long_text.c_str()),
            "TXB250\n" + chunk + chunk + "\xAE" + std::string(50, 'x') + "\xAF\n");
}

TEST(TextBlocks, RoundTripsAndRefusals) {
  std::string text(250, 'x');
  text[120] = '\n';
  EXPECT_EQ(Read_Back(Block(text.c_str())), text);
  EXPECT_EQ(Read_Back("  \n" + Block("a\nb")), "a\nb");
  EXPECT_EQ(Read_Back("TXB2\n\xAE" "a\x01\xAF\n"), "a\n");  // a stored 0x01 is a newline
  EXPECT_EQ(Read_Back("TXB0\n"), "<null>");
  EXPECT_EQ(Read_Back("TEXT 3\n\xAE" "abc\xAF\n"), "<null>");
  EXPECT_EQ(Read_Back("Wert 3\n"), "<null>");
  EXPECT_EQ(Read_Back("TXB9\n\xAE" "abc\xAF\nWeiter 1 2 3\n"), "abc");  // chunks end early
  EXPECT_EQ(Read_Back("TXB2\n\xAE" "abcdef\xAF\n"), "ab");  // never beyond the length
  // A damaged length takes no memory beyond what the file holds.
  EXPECT_EQ(Read_Back("TXB2000000000\n\xAE" "abc\xAF\n"), "<null>");
}

TEST(TextBlocks, Copies) {
  char* c = Copy_Text_N("abcdef", 3);
  EXPECT_STREQ(c, "abc");
  std::free(c);
  c = Copy_Text_N(nullptr, 5);
  EXPECT_STREQ(c, "\n");
  std::free(c);
  c = Copy_Text_N("ab", 6);
  EXPECT_EQ(std::string(c, 7), std::string("ab\0\0\0\0\0", 7));
  std::free(c);
  EXPECT_EQ(Text_Size_Or_Zero("abc"), 4);
  EXPECT_EQ(Text_Size_Or_Zero(nullptr), 0);
  Free_If_Set(nullptr);
}

}  // namespace
