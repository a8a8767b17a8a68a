/*
 * Writes small catalogue files and looks profiles up in them by name, through the caching lookup,
 * the direct file search and the registry that hands out handles. Tests of the first and last kind
 * put a PROFIL file into a Data_Folder before their first lookup, while the search test opens its
 * own temporary file. Lookups report the record's position counted from 1, which leaves 0 for a
 * failure. Cache and registry outlive a single call, so the order of calls within a test is part
 * of what it checks.
 */
#include "steel/profile_catalogue.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_folder.hpp"
#include "steel/profile_table.hpp"
#include "thickwall/profile_record.hpp"

namespace {

using steel_test::Data_Folder;
using steel_test::Put_Float;

namespace fs = std::filesystem;

// A catalogue record: name padded to 16 bytes, values i * first, a code.
std::string Catalogue_Record(const std::string& name, float first, const char* code = "xxxD") {
  // Value i is first + i, so a misplaced read shows up as a wrong number. The code goes in as
  // exactly four bytes without a terminator, so the argument must have at least four characters.
  std::string r = name;
  r.resize(16, ' ');
  for (int i = 0; i < kCatalogueValues; ++i) Put_Float(r, i == 0 ? first : first + i);
  r.append(code, 4);
  return r;
}

std::string Five_Records() {
  // The names stand in ascending order, and the positions expected below follow from it: HEA100 is
  // 1, IPE 3, IPE200 4 and IPE300 5.
  return Catalogue_Record("HEA100", 9.6f) + Catalogue_Record("HEB200", 20) + Catalogue_Record("IPE", 1) +
         Catalogue_Record("IPE200", 20) + Catalogue_Record("IPE300", 30);
}

TEST(ProfileCatalogue, FindsByTrimmedCaseFreeNameAndCaches) {
  Data_Folder data;
  data.Write("PROFIL", Five_Records());
  float v[kCatalogueValues];
  char code[5];
  EXPECT_EQ(Find_Catalogue_Profile(" ipe200 ", v, code), 4);
  EXPECT_FLOAT_EQ(v[0], 20);
  // Index 34 of a record that starts at 20: 20 + 34 = 54.
  EXPECT_FLOAT_EQ(v[34], 54);
  EXPECT_STREQ(code, "xxxD");
  EXPECT_EQ(Find_Catalogue_Profile("IPE 200", v, code), 3);  // searched as IPE
  for (const char* name : {"HEA100", "IPE200", "IPE300"}) EXPECT_GT(Find_Catalogue_Profile(name, v, code), 0) << name;

  // The cache answers without the file; a failed lookup forgets it.
  data.Remove("PROFIL");
  // IPE300 was the last name of the loop above, so it is the entry the cache holds.
  EXPECT_EQ(Find_Catalogue_Profile("IPE300", v, code), 5);
  EXPECT_EQ(Find_Catalogue_Profile("HEB200", v, code), 0);
  // The same query gave 5 two calls earlier; the miss on HEB200 has emptied the cache and there is
  // no file left to read.
  EXPECT_EQ(Find_Catalogue_Profile("IPE300", v, code), 0);
}

TEST(ProfileCatalogue, UnknownNameGivesZeroValuesAndErr) {
  Data_Folder data;
  data.Write("PROFIL", Five_Records());
  float v[kCatalogueValues];
  // Filled with 7 beforehand so that the zero below proves the failed lookup cleared the array.
  std::fill(v, v + kCatalogueValues, 7.0f);
  char code[5];
  EXPECT_EQ(Find_Catalogue_Profile("IPE220", v, code), 0);
  EXPECT_STREQ(code, "ERR");
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(Find_Catalogue_Profile("", v, code), 0);
}

// Files of any length: every record is found and nothing is read past the end.
TEST(ProfileCatalogue, EveryRecordOfFilesOfAnyLength) {
  for (int n : {1, 2, 5, 6000}) {
    std::string bytes;
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      char name[16];
      // Zero padding makes the text order of the names equal to their numeric order.
      std::snprintf(name, sizeof name, "P%05d", i);
      names.push_back(name);
      bytes += Catalogue_Record(name, static_cast<float>(i));
    }
    bytes += "trailing"; // a partial record is not a record
    // Process id and record count in the name keep parallel runs and the passes of this loop
    // apart.
    const std::string path = (fs::temp_directory_path() / ("profil_" + std::to_string(::getpid()) + "_" + std::to_string(n))).string();
    std::ofstream(path, std::ios::binary) << bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    float v[kCatalogueValues];
    char code[5];
    // Misses are counted and checked once per file, so a broken search does not print thousands of
    // failures.
    int missed = 0;
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%s", names[static_cast<std::size_t>(i)].c_str());
      if (Search_Catalogue_File(name, f, 2364, v, code) != i + 1) ++missed;
    }
    EXPECT_EQ(missed, 0) << n;
    // Sorts after every stored name, the largest being P05999, so the search has to stop at the
    // end of the records.
    char absent[] = "P99999";
    EXPECT_EQ(Is_Unknown_Catalogue_Profile(absent, f, 1 << 30, v, code), 1);
    std::fclose(f);
    fs::remove(path);
  }
}

TEST(ProfileCatalogue, FamiliesByName) {
  struct Case {
    const char* name;
    int family;
  };
  // RR and QR give 4 while a single R gives 7 and a single Q gives 0, so two-letter prefixes must
  // be told apart from one-letter ones. Lower case counts as upper case, and a leading \xAB byte
  // moves IPE200 to family 2.
  const Case cases[] = {{"RR100x5", 4}, {"QR100x5", 4}, {"R60x3", 7}, {"Q100", 0}, {"\xAB" "IPE200", 2},
                        {"hea200", 1},  {"UPE200", 3},  {"L100x10", 5}, {"Z100", 6}, {"Fl20x5", 11},
                        {"MSH", 4},     {"", 0},        {"?", 0}};
  for (const Case& c : cases) EXPECT_EQ(Get_Profile_Family(c.name), c.family) << c.name;
  EXPECT_EQ(Get_Profile_Family(nullptr), 0);
}

TEST(ProfileCatalogue, RegisteredProfilesByHandle) {
  Data_Folder data;
  data.Write("PROFIL", Five_Records());
  const int h1 = Register_Profile("IPE200");
  const int h2 = Register_Profile(" HEB200");
  EXPECT_EQ(h1, kRegisteredHandleBase + 1);
  EXPECT_EQ(h2, kRegisteredHandleBase + 2);
  // Registering a name again returns its existing handle.
  EXPECT_EQ(Register_Profile("IPE200"), h1);
  EXPECT_EQ(Register_Profile("NOPE"), 0);

  float v[40];
  std::int32_t family = -1;
  EXPECT_EQ(Get_Registered_Profile("HEB200", v, 40, &family), h2);
  EXPECT_EQ(family, PROFILE_I);
  EXPECT_FLOAT_EQ(v[1], 21);
  // The caller's array is longer than the record; the rest is filled with zeros.
  EXPECT_EQ(v[39], 0.0f);
  char name[5];
  EXPECT_EQ(Get_Registered_Profile_By_Handle(h1, name, sizeof name, v, 2, nullptr), h1);
  // Five bytes hold four characters and the terminator, so the name is cut.
  EXPECT_STREQ(name, "IPE2");
  // Neither the repeated IPE200 nor the unknown NOPE used up a number, so the third handle does
  // not exist.
  EXPECT_EQ(Get_Registered_Profile_By_Handle(kRegisteredHandleBase + 3, name, 5, v, 2, nullptr), 0);

  int result = 0;
  char field[10];
  const int handle = h2;
  const int n = 1;
  Get_Registered_Profile_By_Handle_F(&result, &handle, field, v, &n, &family, sizeof field);
  EXPECT_EQ(result, h2);
  // This variant pads the name with blanks to the full field length and writes no terminator, so
  // the string is built from the length.
  EXPECT_EQ(std::string(field, sizeof field), "HEB200    ");
  Register_Profile_F(&result, "IPE200    ", 10);
  EXPECT_EQ(result, h1);
  Find_Catalogue_Profile_F(&result, "IPE200", v, name, 6);
  EXPECT_EQ(result, -1);  // only with the profile manager 2.0
}

}  // namespace
