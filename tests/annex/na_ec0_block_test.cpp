/*
 * Checks the block of EC0 factors in memory and its text form. The first tests reset a block and
 * look at defaults, comparison and copying; the others build section texts, read them through a
 * temporary stream and compare values, version and status. The reader changes only what the text
 * holds, so every test starts from a reset block and can tell a value that was read from one that
 * was kept. Values are addressed by their one-based number through V, with helpers that turn a
 * group and kind into such a number.
 */
#include "annex/na_ec0_block.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "annex/stream_helpers.hpp"

namespace {

// Takes the one-based number that the NA_EC0 position helpers return, so V(b, 383) reads
// value[382].
double V(const NA_EC0_Block& b, int number) { return b.value[number - 1]; }

NA_EC0_Block Reset() {
  NA_EC0_Block b;
  Init_NA_EC0_Block(&b);
  return b;
}

TEST(EC0Block, EurocodeValuesAfterAReset) {
  NA_EC0_Block b = Reset();
  EXPECT_EQ(b.version, 0);
  EXPECT_DOUBLE_EQ(V(b, 1), 1.35);                                // permanent, sup
  EXPECT_DOUBLE_EQ(V(b, 3), 1.50);                                // variable, sup
  EXPECT_DOUBLE_EQ(V(b, 4), 0.00);
  // The helper gives the place of the sup value and the inf value follows directly, hence the + 1
  // in the next line.
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Factor(1, 5)), 1.0);      // accidental group
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Factor(1, 5) + 1), 1.0);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Factor(0, 5)), 0.0);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Factor(2, 6)), 1.0);      // earthquake group
  EXPECT_DOUBLE_EQ(V(b, 60), 0.30);                               // psi2E of A, B
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Psi0(6) + 2), 0.00);      // snow psi2
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Psi0(6) + 3), 0.50);      // snow psi2E
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Psi0(7) + 2), 0.20);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Building_Psi0(7) + 3), 0.50);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(0, 8)), 1.45);       // rail traffic
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(1, 13)), 0.0);       // bridge accidental
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(1, 13) + 1), 0.0);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(3, 0) + 1), 1.0);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Road_Psi0(0)), 0.75);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Road_Psi0(13) + 2), 1.00);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Foot_Psi0(3)), 0.30);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Rail_Psi0(0) + 1), -0.10);         // marker of factor a
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Rail_Psi0(8) + 1), -0.20);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Rail_Psi0(23) + 1), 0.60);         // gr31
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Rail_Psi0(30) + 2), 1.00);
  EXPECT_DOUBLE_EQ(V(b, 381), 0.80);
  EXPECT_DOUBLE_EQ(V(b, 383), 0.60);
}

// Brackets the tolerance: a difference of 0.00005 counts as equal, and the two additions together,
// 0.0002, count as different.
TEST(EC0Block, ComparisonAndCopy) {
  NA_EC0_Block a = Reset(), b = Reset();
  EXPECT_EQ(Compare_NA_EC0_Blocks(&a, &b), 0);
  b.value[200] += 0.00005;
  EXPECT_EQ(Compare_NA_EC0_Blocks(&a, &b), 0);
  b.value[200] += 0.00015;
  EXPECT_EQ(Compare_NA_EC0_Blocks(&a, &b), 1);
  b = Reset();
  // The version is not part of the comparison, so blocks read from different layouts can still be
  // equal.
  b.version = 4;
  EXPECT_EQ(Compare_NA_EC0_Blocks(&a, &b), 0);

  a.value[382] = 0.55;
  a.version = 5;
  b.version = 9;
  Copy_NA_EC0_Block(&b, &a);
  // The values are taken over, but the destination keeps its own version 9 and not the 5 of the
  // source.
  EXPECT_EQ(b.version, 9);
  EXPECT_DOUBLE_EQ(V(b, 383), 0.55);
  // A null source has to return without a crash; nothing else is checked here.
  Copy_NA_EC0_Block(&b, nullptr);
}

// Mode 1 reads the body of a section from the current position, mode 0 looks for the factors
// inside a record of the older combined file. If end is given, it receives the stream position
// after reading.
int Read_Text(const std::string& text, NA_EC0_Block* b, int mode, long* end = nullptr) {
  std::FILE* f = test_streams::From_Text(text);
  int status = Read_NA_EC0_Block(f, b, mode);
  if (end) *end = std::ftell(f);
  std::fclose(f);
  return status;
}

TEST(EC0Section, WrittenSectionReadsBackToTwoDecimals) {
  NA_EC0_Block src = Reset();
  // The 0.003 adds a third decimal that the file cannot hold, so value[5] = 0.053 comes back as
  // 0.05.
  for (int i = 0; i < kNA_EC0_Value_Count; ++i) src.value[i] = 0.01 * (i % 97) + 0.003;
  src.value[10] = 1.126;
  std::FILE* f = std::tmpfile();
  Write_NA_EC0_Block(f, &src);
  // Adds the header of a following section, which the reader must not take for further values.
  std::fprintf(f, "\n\n#EC2\n");
  std::string text = test_streams::All_Text(f);
  std::fclose(f);

  NA_EC0_Block back;
  Init_NA_EC0_Block(&back);
  EXPECT_EQ(Read_Text(text, &back, 1), 0);
  // The source block has version 0 after its reset, so the 5 comes from the written text.
  EXPECT_EQ(back.version, 5);
  for (int i = 0; i < kNA_EC0_Value_Count; ++i)
    EXPECT_NEAR(back.value[i], std::round(src.value[i] * 100) / 100, 1e-9) << "value " << i + 1;
  EXPECT_DOUBLE_EQ(back.value[10], 1.13);
}

// A section of inner version 3: 14 bridge pairs per group, no psi2E line.
std::string Version3_Section() {
  // The 28 pairs fill values 1 to 56, and the 12 triples fill three of every four values from 57
  // to 104. The fourth is psi2E, which this layout lacks.
  std::string s;
  for (int i = 0; i < 28; ++i) s += " 1.10 0.10\n";
  for (int i = 0; i < 12; ++i) s += " 0.90 0.80 0.70\n";
  s += " 3\n";
  // Each bridge pair encodes its place: group 0, pair 6 is "2.16 0.16", so a value that lands in
  // the wrong kind shows at once.
  for (int g = 0; g < 4; ++g)
    for (int k = 0; k < 14; ++k)
      s += " " + std::to_string(2 + g) + "." + std::to_string(10 + k) + " 0." +
           std::to_string(10 + k) + "\n";
  for (int i = 0; i < 53; ++i) s += " 0.33 0.22 0.11\n";
  return s;
}

TEST(EC0Section, InnerVersion3TakesPedestrianFromRoadTraffic) {
  NA_EC0_Block b = Reset();
  EXPECT_EQ(Read_Text(Version3_Section(), &b, 1), 0);
  EXPECT_EQ(b.version, 3);
  // The block has 15 bridge kinds per group but the text only 14. Kinds 0 to 6 come from the same
  // file index, kind 7 repeats kind 6, and kinds 8 to 14 come from indexes 7 to 13. So in group 0
  // kind 8 is 2.17 and kind 14 is 2.23.
  for (int g = 0; g < 4; ++g) {
    EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(g, 7)), V(b, NA_EC0_Bridge_Factor(g, 6)));
    EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(g, 7) + 1), V(b, NA_EC0_Bridge_Factor(g, 6) + 1));
    EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(g, 6)), 2 + g + 0.16);
    EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(g, 8)), 2 + g + 0.17);  // file pair 8
    EXPECT_DOUBLE_EQ(V(b, NA_EC0_Bridge_Factor(g, 14)), 2 + g + 0.23);
  }
  EXPECT_DOUBLE_EQ(V(b, 60), 0.30);  // psi2E keeps the EC values
  EXPECT_DOUBLE_EQ(V(b, 383), 0.11);
}

// The next header stands where the inner version number would be. That is a valid end of the body,
// so the status is 0 and the version becomes 2.
TEST(EC0Section, BodyWithoutInnerVersionIsAnOlderLayout) {
  std::string s;
  for (int i = 0; i < 28; ++i) s += " 1.10 0.10\n";
  for (int i = 0; i < 12; ++i) s += " 0.90 0.80 0.70\n";
  s += "\n\n#EC2\n";
  NA_EC0_Block b = Reset();
  EXPECT_EQ(Read_Text(s, &b, 1), 0);
  EXPECT_EQ(b.version, 2);
  EXPECT_DOUBLE_EQ(V(b, 56), 0.10);
  EXPECT_DOUBLE_EQ(V(b, 103), 0.70);
  EXPECT_DOUBLE_EQ(V(b, 105), 1.35);  // bridge values untouched
}

TEST(EC0Section, CutSectionIsReported) {
  std::string s = Version3_Section();
  // Half the text ends among the bridge pairs, behind the inner version number. The second resize
  // drops the broken last line, so the text ends between two lines and not inside a number.
  s.resize(s.size() / 2);
  s.resize(s.rfind('\n') + 1);
  NA_EC0_Block b = Reset();
  EXPECT_EQ(Read_Text(s, &b, 1), 1);
  EXPECT_EQ(b.version, 3);
  EXPECT_DOUBLE_EQ(V(b, NA_EC0_Rail_Psi0(30)), 1.00);  // not reached: kept

  b = Reset();
  EXPECT_EQ(Read_Text(" 1.10 0.10\n 1.2 abc\n", &b, 1), 1);
  // Values are stored as they are read, so 1.2 is already in the block when "abc" stops the
  // reading. A status of 1 therefore does not mean an unchanged block.
  EXPECT_DOUBLE_EQ(V(b, 3), 1.2);
  EXPECT_DOUBLE_EQ(V(b, 4), 0.0);  // kept
  EXPECT_EQ(Read_NA_EC0_Block(nullptr, &b, 1), 1);
}

TEST(EC0Section, OlderCombinedFileRecords) {
  // Outer version 0: only the persistent building pairs, then the triples.
  std::string s = "#NAD\n 18 \xAE" "alt\xAF\n 1 2 3\n Lastfaktoren 0\n";
  // Seven pairs fill only the first group, values 1 to 14, so value 15 must still hold its
  // default.
  for (int i = 0; i < 7; ++i) s += " 1.40 0.90\n";
  for (int i = 0; i < 12; ++i) s += " 0.60 0.50 0.40\n";
  s += "#NAD\n";
  NA_EC0_Block b = Reset();
  std::FILE* f = test_streams::From_Text(s);
  char line[64];
  // Consumes the "#NAD" line, as mode 0 is called with the stream already inside the record.
  std::fgets(line, sizeof line, f);
  EXPECT_EQ(Read_NA_EC0_Block(f, &b, 0), 0);
  std::fclose(f);
  EXPECT_EQ(b.version, 2);
  EXPECT_DOUBLE_EQ(V(b, 13), 1.40);
  EXPECT_DOUBLE_EQ(V(b, 15), 1.00);  // accidental group kept
  EXPECT_DOUBLE_EQ(V(b, 57), 0.60);
  EXPECT_DOUBLE_EQ(V(b, 103), 0.40);

  // A record without load factors: block and stream stay.
  std::string none = "#NAD\n 18 \xAE" "alt\xAF\n 1 2 3\n#NAD\n Lastfaktoren\n";
  f = test_streams::From_Text(none);
  std::fgets(line, sizeof line, f);
  const long start = std::ftell(f);
  NA_EC0_Block c = Reset();
  EXPECT_EQ(Read_NA_EC0_Block(f, &c, 0), 0);
  // The search ends at the next "#NAD", although a "Lastfaktoren" line follows there. The position
  // goes back to where it started, so a caller can go on reading the record.
  EXPECT_EQ(std::ftell(f), start);
  NA_EC0_Block ref = Reset();
  EXPECT_EQ(Compare_NA_EC0_Blocks(&c, &ref), 0);
  EXPECT_EQ(c.version, 0);
  std::fclose(f);
}

}  // namespace
