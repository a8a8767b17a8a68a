/*
 * Checks how profile records are read, looked up and used for shear areas. Table_Row describes a
 * record of the binary table, and Table_Bytes encodes it; the bytes go either through a temporary
 * file straight to Read_Profile_Table_Record or into ProfilData.bin, where the lookups by name
 * find them. The catalogue PROFIL is built in the same way by Catalogue_Record. The lookup tests
 * create their Data_Folder first, because the files are written through it.
 */
#include "steel/profile_table.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "steel/profile_catalogue.hpp"
#include "data_folder.hpp"

namespace {

using steel_test::Data_Folder;
using steel_test::Put_Float;


// Turns the bits left, as the stored texts are; reading turns them right by the same count. With n
// = 3, 0x62 (b) becomes 0x13. The cast drops the bits pushed above the eighth.
unsigned char Rotl(unsigned char c, int n) {
  n %= 8;
  return static_cast<unsigned char>(n ? (c << n) | (c >> (8 - n)) : c);
}

struct Table_Row {
  int family_code = 0, rotation = 0, kind = 1;
  std::string name, designation;
  float values[kProfileTableValues] = {};
  int l1 = -1;  // stored name length when not the name's own
};

std::string Table_Bytes(const Table_Row& r) {
  std::string out;
  // Family code in the upper four bits, rotation in the lower four: Z with rotation 3 gives 6 << 4
  // | 3 = 0x63. Both must stay within 0 to 15.
  out.push_back(static_cast<char>(r.family_code << 4 | r.rotation));
  out.push_back(static_cast<char>(r.l1 >= 0 ? r.l1 : static_cast<int>(r.name.size())));
  out.push_back(static_cast<char>(r.designation.size()));
  out.push_back(static_cast<char>(r.kind));
  out.push_back('\x5A');
  std::string text = r.name + r.designation;
  // The text field has a fixed 39 bytes. Shorter texts are filled with zeros, which rotation
  // leaves at zero; longer ones are cut, while the length bytes before still give the full
  // lengths.
  text.resize(39, '\0');
  for (char& c : text) c = static_cast<char>(Rotl(static_cast<unsigned char>(c), r.rotation));
  out += text;
  for (float v : r.values) Put_Float(out, v);
  return out;
}

Table_Row Row(const char* name, float h, const char* designation = "") {
  Table_Row r;
  r.name = name;
  r.designation = designation;
  r.values[0] = h;
  r.values[1] = h / 2;
  return r;
}

std::FILE* Bytes_File(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Back to the start, since reading begins at the current position. The temporary file vanishes
  // when the test closes it.
  std::rewind(f);
  return f;
}

TEST(ProfileTable, ReadsRotatedTextsAndCorrectsValues) {
  Table_Row r = Row("ab", 20, "Z 100");
  r.rotation = 3;
  r.family_code = 6;  // Z
  r.values[1] = 6.5f;
  r.values[2] = 0.7f;
  r.values[12] = 10;
  Profile_Table_Record rec{};
  std::FILE* f = Bytes_File(Table_Bytes(r));
  ASSERT_EQ(Read_Profile_Table_Record(f, &rec), 1);
  EXPECT_STREQ(rec.name, "ab");
  EXPECT_STREQ(rec.designation, "Z 100");
  EXPECT_EQ(rec.family, 'Z');
  // The stored 6.5 becomes 2 x 6.5 - 0.7 = 12.3, with 0.7 from values[2]; the stored 10 in
  // values[12] becomes a tenth of itself.
  EXPECT_FLOAT_EQ(rec.values[1], 12.3f);
  EXPECT_FLOAT_EQ(rec.values[12], 1.0f);
  // The fifth byte 0x5A is 0 1 011 010 in bits: 0, 1, 3 and 2 from the top down.
  EXPECT_EQ(rec.attr_b7, 0);
  EXPECT_EQ(rec.attr_b6, 1);
  EXPECT_EQ(rec.attr_b35, 3);
  EXPECT_EQ(rec.attr_b02, 2);
  // The texts belong to the caller after a direct read; records from Load_Profile_Table go to
  // Free_Profile_Table_Record instead.
  delete[] rec.name;
  delete[] rec.designation;
  std::fclose(f);

  // Stored 0x0B rotated right by 3 is 0x61; a count of 11 turns by 3 as well.
  for (int rotation : {3, 11}) {
    std::string bytes = Table_Bytes(Row("x", 1));
    // The whole first byte is replaced, so the family code is 0 for both counts and reads as D.
    // Byte 5 is the first of the name, after the five header bytes.
    bytes[0] = static_cast<char>(rotation);
    bytes[5] = '\x0B';
    Profile_Table_Record a{};
    f = Bytes_File(bytes);
    ASSERT_EQ(Read_Profile_Table_Record(f, &a), 1);
    EXPECT_STREQ(a.name, "a") << rotation;
    EXPECT_EQ(a.family, 'D');
    delete[] a.name;
    std::fclose(f);
  }
}

TEST(ProfileTable, RefusesDamagedAndShortRecords) {
  Table_Row r = Row("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, "0123456789abcd");  // 26 + 14 = 40
  Profile_Table_Record rec{};
  std::FILE* f = Bytes_File(Table_Bytes(r));
  EXPECT_EQ(Read_Profile_Table_Record(f, &rec), 0);
  EXPECT_EQ(rec.name, nullptr);
  std::fclose(f);
  // The 5 header and 39 text bytes are complete here; the record breaks off within its values.
  f = Bytes_File(Table_Bytes(Row("IPE", 1)).substr(0, 120));
  EXPECT_EQ(Read_Profile_Table_Record(f, &rec), 0);
  std::fclose(f);
}

TEST(ProfileTable, FindsByNameBisectionAndDesignation) {
  Data_Folder data;
  std::string bytes;
  // Bisection needs the names in ascending order, so a new one must be put in its place.
  const char* names[] = {"TA100", "TA120", "TA140", "TA160", "TA180", "TA200", "TA220"};
  float h = 10;
  // h grows before each use: TA100 gets 12 and TA160 gets 18, the value checked at the end. Only
  // TA160 has a designation, which does not follow the order of the names.
  for (const char* n : names) bytes += Table_Bytes(Row(n, h += 2, n[3] == '6' ? "Tee 160 special" : ""));
  data.Write("ProfilData.bin", bytes);
  for (const char* key : {"ta100", "TA140", "TA200", "TA220", "Tee 160 special"}) {
    Profile_Table_Record* r = Load_Profile_Table(key);
    ASSERT_NE(r, nullptr) << key;
    EXPECT_TRUE(strcasecmp(r->name, key) == 0 || (r->designation && strcasecmp(r->designation, key) == 0));
    Free_Profile_Table_Record(r);
  }
  EXPECT_EQ(Load_Profile_Table("TA130"), nullptr);

  // Cached: name and designation of one record read the file once.
  const Profile_Table_Record* a = Find_Profile_Table_Entry("TA160");
  ASSERT_NE(a, nullptr);
  // With the file gone, only the cache can answer. The same pointer for the designation shows one
  // shared entry, and the null for TA180 that it had not been cached.
  data.Remove("ProfilData.bin");
  EXPECT_EQ(Find_Profile_Table_Entry("tee 160 SPECIAL"), a);
  EXPECT_EQ(Find_Profile_Table_Entry("TA180"), nullptr);
  Profile_Short_Record s;
  ASSERT_EQ(Get_Profile_Table_Short("TA160", &s), 1);
  EXPECT_STREQ(s.designation, "Tee 160 special");
  EXPECT_EQ(s.family, 'D');
  EXPECT_FLOAT_EQ(s.values[0], 18);
}

TEST(ProfileTable, SingleRecordFile) {
  Data_Folder data;
  data.Write("ProfilData.bin", Table_Bytes(Row("SOLO1", 3)));
  Profile_Table_Record* r = Load_Profile_Table("solo1");
  ASSERT_NE(r, nullptr);
  Free_Profile_Table_Record(r);
  // The smallest range to bisect: a miss must end the search here too.
  EXPECT_EQ(Load_Profile_Table("SOLO2"), nullptr);
  Profile_Short_Record s;
  ASSERT_EQ(Get_Profile_Table_Short("SOLO1", &s), 1);
  // An empty designation is replaced by this text, filled up with blanks.
  EXPECT_STREQ(s.designation, "neues Profil   ");
}

// Shear areas of EN 1993-1-1, 6.2.6 (3), by hand for h 20, b 10, t_w 0.56,
// t_f 0.85, A 28.5, r 1.2.
TEST(ProfileTable, ShearAreasByKind) {
  Profile_Table_Record r{};
  r.values[0] = 20;
  r.values[1] = 10;
  r.values[2] = 0.56f;
  r.values[3] = 0.85f;
  r.values[4] = 28.5f;
  r.values[26] = 1.2f;
  // Taken from float constants, as the record stores them, so that the expected areas carry the
  // same rounding.
  const double tw = 0.56f, tf = 0.85f, A = 28.5, rr = 1.2f;
  struct Case {
    int kind;
    double A_w, A_vy, A_vz;
  };
  // The numbers come from the dimensions: 18.3 = 20 - 2 x 0.85 between the flanges, 17 = 2 x 10 x
  // 0.85 for two flanges, and 19.15 and 8.5 with one flange. Kind 1 thus has A_vz = 28.5 - 17 +
  // 2.96 x 0.85 = 14.016. Kind 30 is known but has no shear areas.
  const Case cases[] = {
      {1, 18.3 * tw, 17.0, A - 17 + (tw + 2 * rr) * tf},
      {16, 18.3 * tw, 17.0, A - 17 + (tw + rr) * tf},
      {20, 19.15 * tw, 8.5, A - 8.5 + (tw + 2 * rr) * tf / 2},
      {24, 0, 2 * A / 3.141592653589793, 2 * A / 3.141592653589793},
      {27, 0, A * 10 / 30, A * 20 / 30},
      {60, 0, 10 * tf, 20 * tf},
      {30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    r.kind = c.kind;
    // Starting at -1 shows that the expected zeros are really written.
    double w = -1, vy = -1, vz = -1;
    EXPECT_EQ(Get_Profile_Shear_Areas(&r, &w, &vy, &vz), 1) << c.kind;
    EXPECT_NEAR(w, c.A_w, 1e-5) << c.kind;
    EXPECT_NEAR(vy, c.A_vy, 1e-5) << c.kind;
    EXPECT_NEAR(vz, c.A_vz, 1e-5) << c.kind;
  }
  // An unknown kind returns 0, unlike kind 30, but still sets the area to 0; outputs that are not
  // wanted may be null.
  r.kind = 99;
  double w = -1;
  EXPECT_EQ(Get_Profile_Shear_Areas(&r, &w, nullptr, nullptr), 0);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(Get_Profile_Shear_Areas(nullptr, &w, nullptr, nullptr), 0);
}

std::string Catalogue_Record(const std::string& name, float first, const char* code) {
  std::string r = name;
  r.resize(16, ' ');
  // The values count up from first, so any of them can be foretold: values[26] of HEA120 is 12 +
  // 26 = 38.
  for (int i = 0; i < kCatalogueValues; ++i) Put_Float(r, first + i);
  r.append(code, 4);
  return r;
}

TEST(ProfileTable, ShortRecordFromCatalogueMatchesWholeNames) {
  Data_Folder data;
  data.Write("PROFIL", Catalogue_Record("HEA100", 10, "abcD") + Catalogue_Record("HEA120", 12, "abcD"));
  // HEA1 begins both names but equals neither, so it must find nothing. Blanks around a key and
  // its case do not matter, as the next lookup shows.
  EXPECT_EQ(Get_Short_Profile("HEA1"), nullptr);
  const Profile_Short_Record* s = Get_Short_Profile("  hea120 ");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->family, 'D');
  EXPECT_STREQ(s->designation, "HEA120         ");
  EXPECT_FLOAT_EQ(s->values[26], 38);
  EXPECT_EQ(Get_Short_Profile("   "), nullptr);
  EXPECT_EQ(Get_Short_Profile(nullptr), nullptr);
}

}  // namespace
