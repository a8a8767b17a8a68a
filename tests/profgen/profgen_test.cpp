// The shipped profile files: reproducible from the dimension list, every
// profile found by name in both, section values against the standards'
// published tables.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "profgen.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/profile_manager.hpp"
#include "steel/profile_table.hpp"

namespace {

// STAIRS_SOURCE_DIR has to be a string literal defined by the build. Both data paths hang from it,
// so the tests read the files of the source tree.
const std::string kSource = STAIRS_SOURCE_DIR;
const std::string kCsv = kSource + "/data/profiles/profiles.csv";
// Holds PROFIL and ProfilData.bin; the lookup tests also point the DATA variable here.
const std::string kInstall = kSource + "/data/install";

// EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a value.
// After a failed read the caller still gets whatever rows there are, so the loops over them need
// their own check of the count.
std::vector<profgen::Profile_Row> Rows() {
  std::vector<profgen::Profile_Row> rows;
  std::string error;
  EXPECT_TRUE(profgen::Read_Profile_Csv(kCsv, rows, error)) << error;
  return rows;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty string and no
// error; the size comparison shows it when the other file has content.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts the four bytes together lowest first, so the result does not depend on the byte order of
// the host: 00 00 80 3F gives 0x3F800000, which is 1.0. Without the cast to unsigned char a byte
// from 0x80 up would be sign-extended and set all higher bits. The caller keeps at + 3 inside the
// string.
float Float_At(const std::string& s, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// The tolerance scales with the larger magnitude. Two zeros agree, but zero against any other
// value fails for every rel below 1, so values near zero need an absolute bound besides.
bool Close(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)); }

// Compares two files of fixed records: the text and code bytes exactly, the
// values within 1e-5 relative (dimensions exactly).
void Expect_Same_Records(const std::string& shipped, const std::string& made, std::size_t size, std::size_t first,
                         int count, std::size_t tail) {
  // A failed ASSERT leaves this helper only; the calling test goes on. Equal sizes and whole
  // records keep all the offsets below inside both strings.
  ASSERT_EQ(shipped.size(), made.size());
  ASSERT_EQ(made.size() % size, 0u);
  for (std::size_t r = 0; r < made.size() / size; ++r) {
    const std::size_t at = r * size;
    // The name only labels failures. It starts at byte 0 of a 160-byte record and at byte 5 of the
    // other kind.
    const std::string name = made.substr(at + (size == 160 ? 0 : 5), 15);
    SCOPED_TRACE(name);
    EXPECT_EQ(shipped.substr(at, first), made.substr(at, first));
    // With tail 0 this takes an empty string at the record's end, which substr allows even at the
    // end of the file, so the check passes.
    EXPECT_EQ(shipped.substr(at + size - tail, tail), made.substr(at + size - tail, tail));
    for (int i = 0; i < count; ++i) {
      const float a = Float_At(shipped, at + first + 4 * i), b = Float_At(made, at + first + 4 * i);
      if (i < 4) {
        EXPECT_EQ(a, b) << "value " << i;
      } else {
        // The absolute bound lets rounding noise around zero through: 0 against 1e-12 fails the
        // relative test but lies below 1e-9.
        EXPECT_TRUE(Close(a, b, 1e-5) || std::fabs(a - b) < 1e-9) << "value " << i << ": " << a << " " << b;
      }
    }
  }
}

TEST(ProfileFiles, GeneratorReproducesTheShippedFiles) {
  // The process id keeps tests running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("profgen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(profgen::Write_Profile_Files(Rows(), dir.string(), error)) << error;
  // The layout has to fill the record: 16 + 35 * 4 + 4 = 160 bytes here, 44 + 39 * 4 + 0 = 200 for
  // ProfilData.bin. A value added to either format changes these numbers.
  Expect_Same_Records(Bytes(kInstall + "/PROFIL"), Bytes((dir / "PROFIL").string()), 160, 16, 35, 4);
  Expect_Same_Records(Bytes(kInstall + "/ProfilData.bin"), Bytes((dir / "ProfilData.bin").string()), 200, 44, 39, 0);
  std::filesystem::remove_all(dir);
}

TEST(ProfileFiles, ModelAreaAgreesWithThePublishedAreaForEveryRow) {
  // A typing error in a dimension shows as a wrong area.
  int checked = 0;
  for (const profgen::Profile_Row& r : Rows()) {
    // No published area in this row, so nothing to compare with.
    if (r.A <= 0) continue;
    profgen::Profile_Values v;
    std::string error;
    ASSERT_TRUE(profgen::Compute_Profile(r, v, error)) << error;
    // Slot 4 is the area in cm². The model may be off by 1 %, so 149.1 cm² allows about 1.49
    // either way.
    EXPECT_NEAR(v.catalogue[4], r.A, 0.01 * r.A) << r.name << " (line " << r.line << ")";
    ++checked;
  }
  // Without this the test would pass on an empty or mostly skipped list.
  EXPECT_GT(checked, 700);
}

TEST(ProfileFiles, SectionValuesAgreeWithThePublishedTables) {
  // Published values (cm units; I_w in 10³ cm⁶) of EN 10365, EN 10056-1 and
  // EN 10210-2; 0 where a table gives none.  IPN and UPN: tapered flanges.  Tolerances 1 % for A, I and
  // W_pl, 5 % for I_t and I_w.  Angles: the principal moments I_u, I_v.
  struct Published {
    const char* name;
    double A, I1, I2, Wpl1, Wpl2, It, Iw;
  };
  const Published table[] = {
      {"IPE200", 28.48, 1943, 142.4, 220.6, 44.61, 6.98, 12.99},
      {"HEB300", 149.1, 25170, 8563, 1869, 870.1, 185, 1688},
      {"IPE300", 53.81, 8356, 603.8, 628.4, 125.2, 20.12, 125.9},
      {"HEA200", 53.83, 3692, 1336, 429.5, 203.8, 20.98, 108.0},
      {"IPN200", 33.4, 2140, 117, 250, 0, 13.5, 0},
      {"UPN200", 32.2, 1910, 148, 228, 0, 11.9, 0},
      {"L100X100X10", 19.2, 280, 73.0, 0, 0, 0, 0},
      {"RR200X100X8", 44.8, 2234, 739, 282, 172, 0, 0},
      {"R168.3X8", 40.3, 1297, 1297, 206, 206, 2595, 0},
  };
  std::map<std::string, profgen::Profile_Row> by_name;
  // A name given twice would leave the later row in the map.
  for (const profgen::Profile_Row& r : Rows()) by_name[r.name] = r;
  for (const Published& p : table) {
    SCOPED_TRACE(p.name);
    // Has to come before the [] below, which would insert an empty row for a missing name and
    // compute that.
    ASSERT_TRUE(by_name.count(p.name));
    profgen::Profile_Values v;
    std::string error;
    ASSERT_TRUE(profgen::Compute_Profile(by_name[p.name], v, error)) << error;
    const auto& c = v.catalogue;
    // Pairs catalogue slots with published columns; the slot numbers are the file format. Slot 24
    // is in cm⁶ and the table in 10³ cm⁶, so about 12990 in the slot stands against 12.99 for
    // IPE200.
    const struct {
      double got, want, tolerance;
    } checks[] = {{c[4], p.A, 0.01},      {c[13], p.I1, 0.01},  {c[18], p.I2, 0.01},        {c[17], p.Wpl1, 0.01},
                  {c[22], p.Wpl2, 0.01},  {c[23], p.It, 0.05},  {c[24] / 1000, p.Iw, 0.05}};
    for (const auto& k : checks) {
      // A 0 in the table means no published value, and the computed one goes unchecked.
      if (k.want > 0) {
        EXPECT_NEAR(k.got, k.want, k.tolerance * k.want);
      }
    }
  }
}

TEST(ProfileFiles, CircularHollowSectionsHaveTheValuesOfTheTube) {
  // Every tube of outer diameter D and wall t: A = pi (D² - d²)/4,
  // I = pi (D⁴ - d⁴)/64, W_el = 2 I / D, W_pl = (D³ - d³)/6, I_t = 2 I with
  // d = D - 2t; within 0.05 % (a 40-gon lies 0.41 % below in A).
  int checked = 0;
  for (const profgen::Profile_Row& r : Rows()) {
    // Family K marks the circular tubes; h is then the outer diameter and t_w the wall.
    if (r.family != 'K') continue;
    SCOPED_TRACE(r.name);
    profgen::Profile_Values v;
    std::string error;
    ASSERT_TRUE(profgen::Compute_Profile(r, v, error)) << error;
    // Rows are in mm, catalogue values in cm. For 168.3 x 8: D = 16.83, d = 16.83 - 1.6 = 15.23,
    // so A = 40.29 cm².
    const double D = r.h / 10, d = D - 2 * r.t_w / 10, pi = 3.14159265358979323846;
    const double A = pi * (D * D - d * d) / 4, I = pi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
    const auto& c = v.catalogue;
    // The elastic moduli come in pairs, one for each edge, and slots 14 and 19 carry the negative
    // sign. Slots 6 and 7 are the centroid measured from the corner, hence D / 2.
    const struct {
      int at;
      double want;
    } checks[] = {{4, A},          {13, I},         {18, I},         {15, 2 * I / D},
                  {14, -2 * I / D}, {20, 2 * I / D}, {19, -2 * I / D}, {16, (D * D * D - d * d * d) / 6},
                  {21, (D * D * D - d * d * d) / 6},  {23, 2 * I},      {6, D / 2},      {7, D / 2}};
    // The expected value can be negative, and a negative tolerance would fail every comparison;
    // hence fabs.
    for (const auto& k : checks) EXPECT_NEAR(c[k.at], k.want, 5e-4 * std::fabs(k.want)) << "value " << k.at;
    if (r.A > 0) {
      EXPECT_NEAR(c[4], r.A, 0.005 * r.A);  // the table's three digits
    }
    ++checked;
  }
  // An exact count: it has to follow when tubes are added to or taken from the dimension list.
  EXPECT_EQ(checked, 150);
}

TEST(ProfileFiles, ValuesKeepTheirPlacesAndSigns) {
  // HEB 300 by hand: the centroid at half height and width from the corner,
  // W_el = 2 I / h, both W_pl slots alike; an unequal angle has its
  // principal axis turned and its centroid near the heel.
  std::map<std::string, profgen::Profile_Row> by_name;
  for (const profgen::Profile_Row& r : Rows()) by_name[r.name] = r;
  profgen::Profile_Values v;
  std::string error;
  ASSERT_TRUE(profgen::Compute_Profile(by_name["HEB300"], v, error)) << error;
  const auto& c = v.catalogue;
  // 300 mm stored as 30 cm; the flange thickness of 19 mm follows as 1.9 in slot 3.
  EXPECT_FLOAT_EQ(c[0], 30);
  EXPECT_FLOAT_EQ(c[3], 1.9);
  EXPECT_FLOAT_EQ(c[25], 2.7);
  EXPECT_NEAR(c[6], 15, 1e-4);
  EXPECT_NEAR(c[7], 15, 1e-4);
  EXPECT_NEAR(c[8], 0, 1e-6);
  // W_el = 2 I / h: with I = 25170 cm⁴ and h = 30 cm about 1678 cm³. Slot 14 has the same amount
  // with the sign reversed.
  EXPECT_NEAR(c[15], 2 * c[13] / 30, 1e-3 * c[15]);
  EXPECT_NEAR(c[14], -c[15], 1e-3 * c[15]);
  EXPECT_NEAR(c[20], 2 * c[18] / 30, 1e-3 * c[20]);
  // Exact comparison, because both slots have to hold the very same number and not two separately
  // rounded ones.
  EXPECT_EQ(c[16], c[17]);
  EXPECT_EQ(c[21], c[22]);
  // These slots have to be exactly zero for this section, without rounding noise.
  for (int i : {5, 9, 10, 11, 12, 27, 28, 29, 30, 31, 32, 33, 34}) EXPECT_EQ(c[i], 0) << i;
  EXPECT_EQ(v.table[9], 0);
  // The table array runs one place behind the catalogue here: the 2.7 of catalogue slot 25 sits at
  // index 26.
  EXPECT_FLOAT_EQ(v.table[26], 2.7);

  // Refills the same v; c is a reference to its catalogue array and so shows the angle's values
  // from here on.
  ASSERT_TRUE(profgen::Compute_Profile(by_name["L100X50X8"], v, error)) << error;
  // the centroid of L 100 x 50 x 8: e_y 3.59, e_z 1.13 cm in EN 10056-1
  EXPECT_NEAR(c[6], 3.59, 0.03);
  EXPECT_NEAR(c[7], 1.13, 0.03);
  // The slot holds the tangent and not the angle: 0.2525 rad would already miss the tolerance.
  EXPECT_NEAR(c[8], 0.258, 0.005);  // tan α of the table
}

TEST(ProfileFiles, EveryProfileIsFoundByNameInBothFiles) {
  const char* old = std::getenv("DATA");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old only tells
  // whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("DATA", kInstall.c_str(), 1);
  int found = 0;
  for (const profgen::Profile_Row& r : Rows()) {
    SCOPED_TRACE(r.name);
    const Profile_Table_Record* t = Find_Profile_Table_Entry(r.name.c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->family, r.family);
    EXPECT_EQ(t->kind, r.kind);
    ASSERT_NE(t->designation, nullptr);
    EXPECT_EQ(std::string(t->designation), r.designation);
    float from_table[kCatalogueValues], from_catalogue[kCatalogueValues];
    char code[5];
    ASSERT_EQ(Find_Table_Catalogue_Values(r.name.c_str(), from_table, code), kFoundInProfileTable);
    if (r.family == 'O') {
      EXPECT_EQ(Find_Catalogue_Profile(r.name.c_str(), from_catalogue, code), 0);  // round bars: table only
      continue;
    }
    ASSERT_GT(Find_Catalogue_Profile(r.name.c_str(), from_catalogue, code), 0);
    // The code has the kind as digits in its first three characters and the family letter in the
    // fourth. The string of length 3 keeps the letter away from atoi.
    EXPECT_EQ(code[3], r.family);
    EXPECT_EQ(std::atoi(std::string(code, 3).c_str()), r.kind);
    // Bit-for-bit agreement is wanted: a caller must get the same floats whichever file answers.
    for (int i = 0; i < kCatalogueValues; ++i) EXPECT_EQ(from_table[i], from_catalogue[i]) << "value " << i;
    ++found;
  }
  // Counts profiles found in both files; the round bars left the loop before the increment.
  EXPECT_GT(found, 700);
  // a designation finds its record too; the family from the name
  const Profile_Table_Record* t = Find_Profile_Table_Entry("HE 300 B");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->name, "HEB300");
  EXPECT_EQ(Get_Profile_Family("L100X100X10"), 5);
  EXPECT_EQ(Get_Profile_Family("RR200X100X8"), 4);
  EXPECT_EQ(Get_Profile_Family("RK48.3X3.2"), 7);
  t = Find_Profile_Table_Entry("CFRHS 200x100x8");  // hot-finished and cold-formed apart
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->name, "RRK200X100X8");
  // An unset variable and an empty one are different states, so the two cases are restored apart.
  if (old)
    setenv("DATA", saved.c_str(), 1);
  else
    unsetenv("DATA");
}

// Switches the profile manager 2.0 on for good: CTest runs every test in a
// process of its own.
TEST(ProfileFiles, WithTheProfileManagerTheTableAnswersForTheCatalogue) {
  const auto exec = std::filesystem::temp_directory_path() / ("profgen_exec_" + std::to_string(::getpid()));
  std::filesystem::create_directories(exec);
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // rights change. A file made this way has no execute bit; owner_all adds it.
  std::ofstream(exec / "Tarvik") << "#!/bin/sh\n";
  std::filesystem::permissions(exec / "Tarvik", std::filesystem::perms::owner_all);
  setenv("EXEC", exec.c_str(), 1);
  setenv("DATA", kInstall.c_str(), 1);
  Enable_Profile_Manager_2();
  // The cases below mean something only with the manager on, so the test stops here otherwise.
  ASSERT_EQ(Is_Profile_Manager_2_Available(), 1);
  const struct {
    const char* name;
    int family;
  } cases[] = {{"IPE200", 1}, {"HEB300", 1}, {"UPE200", 3}, {"T100", 2}, {"L100X100X10", 5}, {"RR200X100X8", 4},
               {"R48.3X3.2", 7}, {"QRK100X5", 4}, {"F100X10", 11}, {"RD20", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float values[kCatalogueValues];
    char code[5];
    // The same call that searched the catalogue in the test before now has to report the table as
    // its source, for each kind of section listed.
    EXPECT_EQ(Find_Catalogue_Profile(c.name, values, code), kFoundInProfileTable);
    EXPECT_GT(values[4], 0);
    EXPECT_EQ(Get_Profile_Family(c.name), c.family);
  }
  std::filesystem::remove_all(exec);
}

TEST(ProfileFiles, BadRowsAreRefusedWithTheirLine) {
  const auto path = std::filesystem::temp_directory_path() / ("profgen_bad_" + std::to_string(::getpid()) + ".csv");
  const std::string header =
      "standard,table,series,name,designation,family,kind,h,b,tw,tf,r1,r2,r3,sf,sw,A,I1,I2,W1,W2,It,Iw\n";
  // A complete row: 17 filled fields and six empty ones make the 23 of the header. Empty published
  // values are allowed.
  const std::string good = "EN 10365,IPE,IPE,IPE80,IPE 80,D,1,80,46,3.8,5.2,5,0,0,0,0,7.64,,,,,,\n";
  // Each row differs from the good one in a single respect: 11 fields, a name in small letters,
  // family X, and a width of 4x6.
  const struct {
    std::string row, message;
  } cases[] = {
      {"EN 10365,IPE,IPE,IPE80,IPE 80,D,1,80,46,3.8,5.2\n", "23 fields"},
      {"EN 10365,IPE,IPE,ipe80,IPE 80,D,1,80,46,3.8,5.2,5,0,0,0,0,7.64,,,,,,\n", "bad name"},
      {"EN 10365,IPE,IPE,IPE80,IPE 80,X,1,80,46,3.8,5.2,5,0,0,0,0,7.64,,,,,,\n", "unknown family"},
      {"EN 10365,IPE,IPE,IPE80,IPE 80,D,1,80,4x6,3.8,5.2,5,0,0,0,0,7.64,,,,,,\n", "bad number"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << header << good << c.row;
    std::vector<profgen::Profile_Row> rows;
    std::string error;
    EXPECT_FALSE(profgen::Read_Profile_Csv(path.string(), rows, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
  }
  // Duplicates pass the reader, which accepts both rows; only the writer refuses them.
  std::ofstream(path) << header << good << good;
  std::vector<profgen::Profile_Row> rows;
  std::string error;
  ASSERT_TRUE(profgen::Read_Profile_Csv(path.string(), rows, error)) << error;
  EXPECT_FALSE(profgen::Write_Profile_Files(rows, std::filesystem::temp_directory_path().string(), error));
  EXPECT_NE(error.find("name given twice"), std::string::npos);
  // A new name with the old designation: lookup works by designation too, so that has to be unique
  // as well.
  std::ofstream(path) << header << good << "EN 10365,IPE,IPE,IPE80A,IPE 80,D,1,80,46,3.8,5.2,5,0,0,0,0,7.64,,,,,,\n";
  rows.clear();
  ASSERT_TRUE(profgen::Read_Profile_Csv(path.string(), rows, error)) << error;
  EXPECT_FALSE(profgen::Write_Profile_Files(rows, std::filesystem::temp_directory_path().string(), error));
  EXPECT_NE(error.find("designation given twice"), std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
