/*
 * Fills a fixed table of German check titles indexed by check-type number, and answers whether the
 * checks of a code family count as in use. Check_Title_Table resets all rows, then writes them
 * family by family, rebuilding one shared suffix buffer whenever the design code changes. The
 * family counters do not touch that table; they depend on the current application number and, for
 * some applications, on the proofs counted by proof management.
 */
#include "baropts/check_titles.hpp"

#include <cstdio>
#include <initializer_list>

#include "annex/designation.hpp"
#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "proofs/model/proof_update.hpp"

char Check_Titles[kCheck_Title_Rows][kCheck_Title_Size];

namespace {

// The row is not range-checked; the highest one written here is 82, inside the 90 rows. Longer
// text is cut to 99 characters plus the terminator.
void Set_Row(int row, const char* title, const char* suffix) {
  std::snprintf(Check_Titles[row], kCheck_Title_Size, "%s%s", title, suffix);
}

// " n. " and the short designation of a code, or nothing for variant <= 0.
void Make_Suffix(char* suffix, std::size_t size, int variant, int code) {
  // Ended first, so that the early return leaves an empty suffix and the title stands alone.
  suffix[0] = '\0';
  if (variant <= 0) return;
  std::snprintf(suffix, size, " n. %s", Code_Designation(code, variant != 1 ? 1 : 0, 1));
}

const char* const kBending = "Biege- und Schubbemessung";
const char* const kCrack = "Rissnachweis";
const char* const kFatigue = "Ermüdungsnachweis"_cp;
const char* const kStress = "Spannungsnachweis";
const char* const kDeflection = "Durchbiegungsnachweis";
const char* const kSecondOrder = "Biege- und Schubbemessung (Th.II.O.)";
const char* const kBuckling = "Nachweis der Knicksicherheit";
const char* const kFire = "Brandschutzbemessung";
const char* const kFireBuckling = "Brandschutzbemessung (Knicksicherheit)";

// The rows of one of the families 30, 40 and 60 (positions 1-4, 7-9) and,
// with water-tightness, position 5.
void Write_Family(int base, const char* suffix, bool water_tightness) {
  Set_Row(base + 1, kBending, suffix);
  Set_Row(base + 2, kCrack, suffix);
  Set_Row(base + 3, kFatigue, suffix);
  Set_Row(base + 4, kStress, suffix);
  if (water_tightness) Set_Row(base + 5, "Dichtigkeitsnachweis", suffix);
  Set_Row(base + 7, kBuckling, suffix);
  Set_Row(base + 8, kDeflection, suffix);
  Set_Row(base + 9, kSecondOrder, suffix);
}

void Write_Fire_Family(int base, const char* suffix) {
  Set_Row(base + 1, kFire, suffix);
  Set_Row(base + 2, kFireBuckling, suffix);
}

// Applications whose family predicates ask proof management.
bool Counts_Proofs(int application) {
  for (int a : {103, 104, 105, 114, 115, 121, 220, 242})
    if (application == a) return true;
  return false;
}

int Family_In_Use(std::initializer_list<int> check_types) {
  const int application = CurOb_Application_Number();
  if (application == 35 || !Counts_Proofs(application)) return 1;
  // The result is a sum, not a flag: three active proofs give 3, none gives 0.
  int sum = 0;
  for (int type : check_types) sum += Count_Active_Proofs(type);
  return sum;
}

}  // namespace

void Check_Title_Table(int variant) {
  for (auto& row : Check_Titles) std::snprintf(row, kCheck_Title_Size, "???");

  char suffix[kCheck_Title_Size];
  Make_Suffix(suffix, sizeof suffix, variant, kCode_DIN_1045);
  Set_Row(1, kBending, suffix);
  Set_Row(2, kCrack, suffix);
  Set_Row(3, "Schwingbreitennachweis", suffix);
  Set_Row(7, "Knicksicherheitsnachweis", suffix);
  Set_Row(8, kDeflection, suffix);
  Set_Row(9, kSecondOrder, suffix);

  Make_Suffix(suffix, sizeof suffix, variant, kCode_DIN_1045_1);
  Write_Family(30, suffix, true);
  // Reuses the suffix just built, since the fire checks 71 and 72 cite the same code as 31 to 39.
  Write_Fire_Family(70, suffix);

  Make_Suffix(suffix, sizeof suffix, variant, kCode_DIN_Fb_102);
  Write_Family(60, suffix, false);

  Make_Suffix(suffix, sizeof suffix, variant, kCode_EN_1992_1_1);
  Write_Family(40, suffix, false);
  Write_Fire_Family(80, suffix);
}

// The numbers match the rows written for bases 30 and 70, including 35 for water-tightness; a
// check added there belongs here too.
int Count_DIN_1045_1_Proofs() { return Family_In_Use({31, 32, 33, 34, 35, 37, 38, 39, 71, 72}); }
int Count_EN_1992_1_1_Proofs() { return Family_In_Use({41, 42, 43, 44, 47, 48, 49, 81, 82}); }
int Count_DIN_Fb_102_Proofs() { return Family_In_Use({61, 62, 63, 64, 67, 68, 69}); }
int Count_EN_1992_2_Proofs() { return Family_In_Use({91, 92, 93, 94, 97, 98, 99}); }
