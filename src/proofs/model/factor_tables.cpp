// The factor tables of every design code, their built-in defaults and the
// factor file that overrides them.

#include "proofs/model/factor_tables.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text.hpp"
#include "common/workfiles.hpp"
#include "proofs/model/proof_settings.hpp"

// The live tables start with the same numbers as kDefaults, and a factor file may overwrite them
// later. A changed default has to be entered in both places; otherwise the values at program start
// and those after Reset_Factor_Tables differ.
Gamma_Table gamma_sup_gebrauch_allways = {1, 1, 1, 1, 1, 0};
Gamma_Table gamma_inf_gebrauch_allways = {1, 0, 0, 0, 1, 0};
Gamma_Table gamma_altenorm_allways_inf = {1, 0, 0, 0, 0, 0};
Gamma_Table gamma_altenorm_allways_sup = {1, 1, 1, 1, 1, 1};
Gamma_Table gamma_altenorm_NCHW001_sup = {1, 1, 1, 0.5714, 1, 1};
Gamma_Table gamma_altenorm_NCHW002_sup = {1, 0.8, 0.8, 1, 1, 0.8};
Gamma_Table DIN1045_gamma_inf1_linear_norm = {1, 0, 0, 0, 1, 0};
Gamma_Table DIN1045_gamma_sup1_linear_norm = {1.35, 1.5, 1.35, 1, 1, 0};
// Differs from the linear table above only in the fourth value, 1.5 instead of 1; the nor1 and
// nor2 pairs below follow the same pattern.
Gamma_Table DIN1045_gamma_sup1_nonlin_norm = {1.35, 1.5, 1.35, 1.5, 1, 0};
Gamma_Table DIN1045_gamma_inf1_linear_spec = {1, 0, 1, 0, 1, 1};
Gamma_Table DIN1045_gamma_sup1_linear_spec = {1, 1, 1, 1, 1, 1};
// The nor1 and nor2 tables vary only the first value of the norm tables: 1 and 1.35 become 0.9 and
// 1.1 here, and 0.95 and 1.05 for nor2.
Gamma_Table DIN1045_gamma_inf1_linear_nor1 = {0.9, 0, 0, 0, 1, 0};
Gamma_Table DIN1045_gamma_sup1_linear_nor1 = {1.1, 1.5, 1.35, 1, 1, 0};
Gamma_Table DIN1045_gamma_sup1_nonlin_nor1 = {1.1, 1.5, 1.35, 1.5, 1, 0};
Gamma_Table DIN1045_gamma_inf1_linear_spe1 = {1, 0, 1, 0, 1, 1};
Gamma_Table DIN1045_gamma_sup1_linear_spe1 = {1, 1, 1, 1, 1, 1};
Gamma_Table DIN1045_gamma_inf1_linear_nor2 = {0.95, 0, 0, 0, 1, 0};
Gamma_Table DIN1045_gamma_sup1_linear_nor2 = {1.05, 1.5, 1.35, 1, 1, 0};
Gamma_Table DIN1045_gamma_sup1_nonlin_nor2 = {1.05, 1.5, 1.35, 1.5, 1, 0};
Gamma_Table DIN1045_gamma_inf1_linear_spe2 = {1, 0, 0, 0, 1, 1};
Gamma_Table DIN1045_gamma_sup1_linear_spe2 = {1, 1, 1, 1, 1, 1};
Gamma_Table DIN1045_gamma_sup1_linear_mued = {1, 1, 0, 1, 1, 0};
Gamma_Table DIN1045_gamma_inf1_linear_mued = {1, 0, 0, 1, 1, 0};
Gamma_Table Eurocode_gamma_inf1_norm = {1, 0, 0, 0, 1, 0};
Gamma_Table Eurocode_gamma_sup1_norm = {1.35, 1.5, 1.35, 1, 1, 0};
Gamma_Table Eurocode_gamma_inf1_spec = {1, 0, 1, 0, 1, 1};
Gamma_Table Eurocode_gamma_sup1_spec = {1, 1, 1, 1, 1, 1};
Gamma_Table DIN18800_gamma_inf1_norm = {1, 0, 0, 0, 1, 0};
Gamma_Table DIN18800_gamma_sup1_norm = {1.35, 1.5, 1.5, 1.5, 1.2, 0};
Gamma_Table DIN18800_gamma_inf1_spec = {1, 0, 0, 0, 1, 0};
Gamma_Table DIN18800_gamma_sup1_spec = {1, 1, 1, 1, 1, 1};
Psi_Table DIN1045_psi_X = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
Psi_Table DIN1045_psi_0 = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8};
Psi_Table DIN1045_psi_1 = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1, 0.7};
Psi_Table DIN1045_psi_2 = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5};
// The three snow tables differ from their plain counterparts only in the seventh value: 0.7 for
// 0.5, 0.5 for 0.2 and 0.2 for 0.
Psi_Table DIN1045_psi_0snow = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1, 0.8};
Psi_Table DIN1045_psi_1snow = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1, 0.7};
Psi_Table DIN1045_psi_2snow = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1, 0.5};
Psi_Table DIN1045_psi_mued = {1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0};
Psi_Table Eurocode_psi_X = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
Psi_Table Eurocode_psi_0 = {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8};
// By default this differs from DIN1045_psi_1 only in the eighth value, 0.2 instead of 0.5. Even
// where the two codes have equal numbers the tables stay separate, so a factor file can change one
// without the other.
Psi_Table Eurocode_psi_1 = {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7};
Psi_Table Eurocode_psi_2 = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5};
Psi_Table DIN18800_psi_N = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
Psi_Table DIN18800_psi_H = {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
// This table and the four after it have no key in kFactor_Tables, so a factor file cannot change
// them; Reset_Factor_Tables still covers them.
Gamma_Table Eurocode_gamma_sup_gebrauch = {1, 1, 1, 1, 1, 0};
Gamma_Table Eurocode_gamma_inf_gebrauch = {1, 0, 1, 0, 1, 0};
Gamma_Table Eurocode_gamma_sup1_erdbeben = {1, 1, 1, 1, 1, 1};
Gamma_Table Eurocode_gamma_inf1_erdbeben = {1, 0, 1, 0, 1, 1};
// Eurocode_psi_2 with the seventh value raised from 0 to 0.5. It is a copy, so a file line for
// Eurocode_psi_2 does not carry over to it.
Psi_Table Eurocode_psi_erdbeben = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5};

namespace {

// The built-in defaults, in the order of kFactor_Tables.
constexpr double kDefaults[][kPsi_Columns] = {
    {1, 1, 1, 1, 1, 0},
    {1, 0, 0, 0, 1, 0},
    {1, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1},
    {1, 1, 1, 0.5714, 1, 1},
    {1, 0.8, 0.8, 1, 1, 0.8},
    {1, 0, 0, 0, 1, 0},
    {1.35, 1.5, 1.35, 1, 1, 0},
    {1.35, 1.5, 1.35, 1.5, 1, 0},
    {1, 0, 1, 0, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {0.9, 0, 0, 0, 1, 0},
    {1.1, 1.5, 1.35, 1, 1, 0},
    {1.1, 1.5, 1.35, 1.5, 1, 0},
    {1, 0, 1, 0, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {0.95, 0, 0, 0, 1, 0},
    {1.05, 1.5, 1.35, 1, 1, 0},
    {1.05, 1.5, 1.35, 1.5, 1, 0},
    {1, 0, 0, 0, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {1, 1, 0, 1, 1, 0},
    {1, 0, 0, 1, 1, 0},
    {1, 0, 0, 0, 1, 0},
    {1.35, 1.5, 1.35, 1, 1, 0},
    {1, 0, 1, 0, 1, 1},
    {1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 1, 0},
    {1.35, 1.5, 1.5, 1.5, 1.2, 0},
    {1, 0, 0, 0, 1, 0},
    {1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8},
    {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.5, 0.5, 1, 0.7},
    {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5},
    {0.7, 0.7, 1, 0.7, 0.7, 0, 0.7, 0.6, 0.6, 1, 0.8},
    {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.5, 0.5, 0.5, 1, 0.7},
    {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.2, 0, 0, 1, 0.5},
    {1, 1, 1, 1, 1, 0, 0, 0, 0.5, 1, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.7, 0.7, 1, 0.7, 0.7, 0, 0.5, 0.6, 0.6, 1, 0.8},
    {0.5, 0.7, 0.9, 0.7, 0.5, 0, 0.2, 0.2, 0.5, 1, 0.7},
    {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1, 0.5},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9},
    {1, 1, 1, 1, 1, 0},
    {1, 0, 1, 0, 1, 0},
    {1, 1, 1, 1, 1, 1},
    {1, 0, 1, 0, 1, 1},
    {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0.5, 0, 0, 1, 0.5},
};

}  // namespace

// The array's identifier becomes both its lookup name and, with a colon, its key in the factor
// file, so renaming an array changes the file format. The colon also keeps keys apart that share a
// beginning: "DIN1045_psi_0:" does not match a line starting with "DIN1045_psi_0snow:". The count
// comes from sizeof, so t must be a real array and not a pointer.
#define STAIRS_KEYED(t) {#t, #t ":", t, static_cast<int>(sizeof t / sizeof t[0])}
#define STAIRS_UNKEYED(t) {#t, nullptr, t, static_cast<int>(sizeof t / sizeof t[0])}
// Row i here belongs to row i of kDefaults, so both lists must be extended or reordered together.
// Keyless entries must stay at the end, because Apply_Line stops at the first one and would never
// reach a keyed entry behind it.
const Factor_Table_Entry kFactor_Tables[] = {
    STAIRS_KEYED(gamma_sup_gebrauch_allways),
    STAIRS_KEYED(gamma_inf_gebrauch_allways),
    STAIRS_KEYED(gamma_altenorm_allways_inf),
    STAIRS_KEYED(gamma_altenorm_allways_sup),
    STAIRS_KEYED(gamma_altenorm_NCHW001_sup),
    STAIRS_KEYED(gamma_altenorm_NCHW002_sup),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_norm),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_norm),
    STAIRS_KEYED(DIN1045_gamma_sup1_nonlin_norm),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_spec),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_spec),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_nor1),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_nor1),
    STAIRS_KEYED(DIN1045_gamma_sup1_nonlin_nor1),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_spe1),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_spe1),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_nor2),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_nor2),
    STAIRS_KEYED(DIN1045_gamma_sup1_nonlin_nor2),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_spe2),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_spe2),
    STAIRS_KEYED(DIN1045_gamma_sup1_linear_mued),
    STAIRS_KEYED(DIN1045_gamma_inf1_linear_mued),
    STAIRS_KEYED(Eurocode_gamma_inf1_norm),
    STAIRS_KEYED(Eurocode_gamma_sup1_norm),
    STAIRS_KEYED(Eurocode_gamma_inf1_spec),
    STAIRS_KEYED(Eurocode_gamma_sup1_spec),
    STAIRS_KEYED(DIN18800_gamma_inf1_norm),
    STAIRS_KEYED(DIN18800_gamma_sup1_norm),
    STAIRS_KEYED(DIN18800_gamma_inf1_spec),
    STAIRS_KEYED(DIN18800_gamma_sup1_spec),
    STAIRS_KEYED(DIN1045_psi_X),
    STAIRS_KEYED(DIN1045_psi_0),
    STAIRS_KEYED(DIN1045_psi_1),
    STAIRS_KEYED(DIN1045_psi_2),
    STAIRS_KEYED(DIN1045_psi_0snow),
    STAIRS_KEYED(DIN1045_psi_1snow),
    STAIRS_KEYED(DIN1045_psi_2snow),
    STAIRS_KEYED(DIN1045_psi_mued),
    STAIRS_KEYED(Eurocode_psi_X),
    STAIRS_KEYED(Eurocode_psi_0),
    STAIRS_KEYED(Eurocode_psi_1),
    STAIRS_KEYED(Eurocode_psi_2),
    STAIRS_KEYED(DIN18800_psi_N),
    STAIRS_KEYED(DIN18800_psi_H),
    STAIRS_UNKEYED(Eurocode_gamma_sup_gebrauch),
    STAIRS_UNKEYED(Eurocode_gamma_inf_gebrauch),
    STAIRS_UNKEYED(Eurocode_gamma_sup1_erdbeben),
    STAIRS_UNKEYED(Eurocode_gamma_inf1_erdbeben),
    STAIRS_UNKEYED(Eurocode_psi_erdbeben),
};
#undef STAIRS_KEYED
#undef STAIRS_UNKEYED
const std::size_t kFactor_Table_Count = sizeof kFactor_Tables / sizeof kFactor_Tables[0];
// Catches a row missing from one of the two lists, but not rows in a different order or with
// different numbers.
static_assert(sizeof kDefaults / sizeof kDefaults[0] == sizeof kFactor_Tables / sizeof kFactor_Tables[0]);

// Exact, case-sensitive search by array name without the colon; keyless tables are found too. The
// result points into the static list, so the caller must not free it, and its values pointer leads
// to the live table. Null for a null or unknown name.
const Factor_Table_Entry* Find_Factor_Table(const char* name) {
  if (!name) return nullptr;
  for (const Factor_Table_Entry& t : kFactor_Tables)
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

// Copies only as many columns as each table has. The gamma rows of kDefaults are shorter than its
// row width and zero-filled behind their last number; that filling must not be written past the
// end of a gamma table.
void Reset_Factor_Tables() {
  for (std::size_t i = 0; i < kFactor_Table_Count; ++i)
    for (int c = 0; c < kFactor_Tables[i].count; ++c)
      kFactor_Tables[i].values[c] = kDefaults[i][c];
}

namespace {

// The values after the key: true and all `count` of them in out when they
// could be read; anything after them is ignored.
bool Read_Values(const char* text, int count, double* out) {
  for (int i = 0; i < count; ++i) {
    // strtod skips white space but no other separator, so the numbers must be separated by blanks
    // or tabs. With "1,35 1.5" under a point-decimal locale the first call reads 1, and the second
    // stops at the comma and fails.
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text) return false;
    out[i] = v;
    text = end;
  }
  return true;
}

// The key must stand at the very start of the line. Lines that match no key, such as remarks or
// blank lines, are passed over without a message.
void Apply_Line(const char* line) {
  for (const Factor_Table_Entry& t : kFactor_Tables) {
    if (!t.key) break;  // the keyless tables come last
    const std::size_t n = std::strlen(t.key);
    if (std::strncmp(line, t.key, n) != 0) continue;
    // Values are collected here first, so a line with too few or unreadable numbers leaves the
    // table wholly unchanged instead of half overwritten.
    double values[kPsi_Columns];
    if (Read_Values(line + n, t.count, values))
      std::memcpy(t.values, values, sizeof(double) * static_cast<std::size_t>(t.count));
    else
      Trace_Printf("Formatfehler in NACHWEIS.VAL bei Steuerwort %s\n", t.key);
    return;
  }
}

}  // namespace

// Applies the file on top of the current values: tables it does not name keep what they hold,
// including overrides from an earlier file unless Reset_Factor_Tables ran in between. If a key
// occurs twice, the last readable line wins. True means only that the file could be opened;
// malformed lines are traced and do not alter the result.
bool Read_Factor_File(const char* path) {
  if (!path) return false;
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  char line[300];
  bool at_line_start = true;
  while (std::fgets(line, sizeof line, f)) {
    const std::size_t len = std::strlen(line);
    // fgets delivers at most 299 characters, so a piece without a newline is either cut off or the
    // file's unterminated last line. The length test keeps the index valid when a piece begins
    // with a null byte.
    const bool complete = len > 0 && line[len - 1] == '\n';
    // The rest of an over-long line is never taken for a line of its own.
    if (at_line_start) Apply_Line(line);
    // Updated only after the piece was handled, since it describes the next one. With 299
    // characters before the newline, the first piece is applied, the second holds just the newline
    // and is skipped, and the line after it counts as a new line again.
    at_line_start = complete;
  }
  std::fclose(f);
  return true;
}

bool Read_Nachweis_Val() {
  char path[kBaseNameMax + kProof_File_Name_Max + 2];
  const int n = std::snprintf(path, sizeof path, "%s/%s", Private_Data_Path,
                              Proof_Module.factor_file_name);
  // snprintf returns the length the full path would need, so a result at or above the buffer size
  // means truncation; giving up avoids opening a different, shortened path.
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) return false;
  return Read_Factor_File(path);
}

// The situation is an index: 0 norm, 1 spec, 2 erdbeben, 3 gebrauch. gamma_inf must keep the same
// order so that one index yields a matching pair. The rows point to the live tables, so a call
// after a factor file was read uses its values. An index out of range gives a row with a null
// pointer and zero columns.
Factor_Row Combination_Factor_View::gamma_sup(int situation) const {
  static double* const rows[kSituations] = {
      Eurocode_gamma_sup1_norm, Eurocode_gamma_sup1_spec,
      Eurocode_gamma_sup1_erdbeben, Eurocode_gamma_sup_gebrauch};
  if (situation < 0 || situation >= kSituations) return Factor_Row(nullptr, 0, kGamma_Slots);
  return Factor_Row(rows[situation], kGamma_Columns, kGamma_Slots);
}

Factor_Row Combination_Factor_View::gamma_inf(int situation) const {
  static double* const rows[kSituations] = {
      Eurocode_gamma_inf1_norm, Eurocode_gamma_inf1_spec,
      Eurocode_gamma_inf1_erdbeben, Eurocode_gamma_inf_gebrauch};
  if (situation < 0 || situation >= kSituations) return Factor_Row(nullptr, 0, kGamma_Slots);
  return Factor_Row(rows[situation], kGamma_Columns, kGamma_Slots);
}

// Rows 0 to 2 are the Eurocode psi tables of the same number, and row 3 is the erdbeben table.
// This index is separate from the situation index of the gamma methods, where erdbeben is 2.
Factor_Row Combination_Factor_View::psi(int row) const {
  static double* const rows[kPsi_Rows] = {Eurocode_psi_0, Eurocode_psi_1,
                                          Eurocode_psi_2, Eurocode_psi_erdbeben};
  if (row < 0 || row >= kPsi_Rows) return Factor_Row(nullptr, 0, kPsi_Slots);
  return Factor_Row(rows[row], kPsi_Columns, kPsi_Slots);
}

const Combination_Factor_View Combination_Factor_Tables{};
