/*
 * Checks how Seek_Section_Key looks for a key line up to a stop key. It returns 1 with the stream
 * behind the key line, 2 if the stop key comes first and 0 at the end of the text. After 2 or 0
 * the stream is back where the search began, so searches can follow one another.
 */
#include "annex/section_key.hpp"

#include <gtest/gtest.h>

#include "annex/stream_helpers.hpp"

namespace {

const char* kRecords =
    "#NAD\n"
    " 18 \xAE" "eins\xAF\n"
    " EC3-1 Parameter 4\n"
    " 1.0 1.1\n"
    " Titel\n"
    "#NAD\n"
    " Lastfaktoren 3\n";

TEST(SeekSectionKey, FindsAKeyInsideTheRecordAndItsNumber) {
  std::FILE* f = test_streams::From_Text(kRecords);
  char line[64];
  std::fgets(line, sizeof line, f);  // the "#NAD" line
  // -7 serves as a marker: a key line without a number must leave the variable untouched.
  int number = -7;
  EXPECT_EQ(Seek_Section_Key(f, " EC3-1 Parameter", "#NAD", &number), 1);
  EXPECT_EQ(number, 4);
  double a = 0;
  ASSERT_EQ(std::fscanf(f, "%lf", &a), 1);  // the stream stands behind the key line
  EXPECT_DOUBLE_EQ(a, 1.0);

  number = -7;
  EXPECT_EQ(Seek_Section_Key(f, " Titel", "#NAD", &number), 1);
  EXPECT_EQ(number, -7);  // no number on the line
  std::fclose(f);
}

TEST(SeekSectionKey, StopsAtTheNextRecordAndAtTheEnd) {
  std::FILE* f = test_streams::From_Text(kRecords);
  char line[64];
  std::fgets(line, sizeof line, f);
  const long start = std::ftell(f);
  int number = 0;
  EXPECT_EQ(Seek_Section_Key(f, " Lastfaktoren", "#NAD", &number), 2);
  EXPECT_EQ(std::ftell(f), start);
  EXPECT_EQ(Seek_Section_Key(f, " fehlt", "#ENDE", nullptr), 0);
  EXPECT_EQ(std::ftell(f), start);
  EXPECT_EQ(Seek_Section_Key(f, " Lastfaktoren", "#ENDE", &number), 1);
  EXPECT_EQ(number, 3);
  std::fclose(f);
}

}  // namespace
