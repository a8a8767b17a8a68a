#pragma once
// Partial-factor (gamma) and combination-coefficient (psi) tables of every
// design code.  Each table is a named module-global array that owns its
// values; `Combination_Factor_Tables` is a view over the Eurocode tables.
//
// A gamma table has 6 columns, indexed by the action's proof type code - 1
// (permanent, variable, liquid pressure and machinery, constraint,
// prestress, accidental and earthquake).  A psi table has 11 columns,
// indexed by the action's category index (imposed loads 1 to 3, vehicles up
// to 30 kN, up to 160 kN, roofs, snow, wind, temperature, settlements,
// other).

#include <cstddef>

inline constexpr int kGamma_Columns = 6;
inline constexpr int kPsi_Columns = 11;

using Gamma_Table = double[kGamma_Columns];
using Psi_Table = double[kPsi_Columns];

extern Gamma_Table gamma_sup_gebrauch_allways, gamma_inf_gebrauch_allways,
    gamma_altenorm_allways_inf, gamma_altenorm_allways_sup,
    gamma_altenorm_NCHW001_sup, gamma_altenorm_NCHW002_sup,
    DIN1045_gamma_inf1_linear_norm, DIN1045_gamma_sup1_linear_norm,
    DIN1045_gamma_sup1_nonlin_norm, DIN1045_gamma_inf1_linear_spec,
    DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_inf1_linear_nor1,
    DIN1045_gamma_sup1_linear_nor1, DIN1045_gamma_sup1_nonlin_nor1,
    DIN1045_gamma_inf1_linear_spe1, DIN1045_gamma_sup1_linear_spe1,
    DIN1045_gamma_inf1_linear_nor2, DIN1045_gamma_sup1_linear_nor2,
    DIN1045_gamma_sup1_nonlin_nor2, DIN1045_gamma_inf1_linear_spe2,
    DIN1045_gamma_sup1_linear_spe2, DIN1045_gamma_sup1_linear_mued,
    DIN1045_gamma_inf1_linear_mued, Eurocode_gamma_inf1_norm,
    Eurocode_gamma_sup1_norm, Eurocode_gamma_inf1_spec,
    Eurocode_gamma_sup1_spec, DIN18800_gamma_inf1_norm,
    DIN18800_gamma_sup1_norm, DIN18800_gamma_inf1_spec,
    DIN18800_gamma_sup1_spec;
// Set only by their defaults and by the national annex.
extern Gamma_Table Eurocode_gamma_sup_gebrauch, Eurocode_gamma_inf_gebrauch,
    Eurocode_gamma_sup1_erdbeben, Eurocode_gamma_inf1_erdbeben;

extern Psi_Table DIN1045_psi_X, DIN1045_psi_0, DIN1045_psi_1, DIN1045_psi_2,
    DIN1045_psi_0snow, DIN1045_psi_1snow, DIN1045_psi_2snow, DIN1045_psi_mued,
    Eurocode_psi_X, Eurocode_psi_0, Eurocode_psi_1, Eurocode_psi_2,
    DIN18800_psi_N, DIN18800_psi_H;
// Set only by its default and by the national annex.
extern Psi_Table Eurocode_psi_erdbeben;

// One table of the set: its name, its key in the factor file (null for the
// five tables without one), its values and their count.
struct Factor_Table_Entry {
  const char* name;
  const char* key;
  double* values;
  int count;
};
// All 50 tables: the 45 keyed ones in the order a factor-file line is
// matched against their keys, then the 5 without a key.
extern const Factor_Table_Entry kFactor_Tables[];
extern const std::size_t kFactor_Table_Count;
// The entry of the named table, or null.
const Factor_Table_Entry* Find_Factor_Table(const char* name);

// Every table back to its built-in default.
void Reset_Factor_Tables();

// Reads the overrides from the factor file at path.  A missing file leaves
// the tables; a line that starts with a key (at its very beginning, in its
// letter case) replaces the whole table when all of its values follow;
// otherwise the line is reported on the trace channel and skipped.  Any
// other line is a comment.  Returns false when the file could not be opened.
bool Read_Factor_File(const char* path);
// Reads the factor file of the module arguments from the private data
// folder (read once when the proof types are loaded).
bool Read_Nachweis_Val();

// One row of the view: the first `stored` slots reach table columns, the
// further slots up to `slots` have no storage (read 0, writes ignored).
class Factor_Row {
 public:
  constexpr Factor_Row(double* values, int stored, int slots)
      : values_(values), stored_(stored), slots_(slots) {}
  int slots() const { return slots_; }
  int stored() const { return stored_; }
  double get(int slot) const {
    return slot >= 0 && slot < stored_ ? values_[slot] : 0.0;
  }
  void set(int slot, double value) const {
    if (slot >= 0 && slot < stored_) values_[slot] = value;
  }

 private:
  double* values_;
  int stored_;
  int slots_;
};

// The Eurocode factor tables as the national-annex hand-over and the
// combination generation see them.  Situations: 0 persistent and
// transient, 1 accidental, 2 earthquake, 3 serviceability; 8 gamma slots
// (0..5 stored).  Psi rows: 0 psi0, 1 psi1, 2 psi2, 3 psi2 of the
// earthquake situation; 12 slots (0..10 stored).
struct Combination_Factor_View {
  static constexpr int kSituations = 4;
  static constexpr int kGamma_Slots = 8;
  static constexpr int kPsi_Rows = 4;
  static constexpr int kPsi_Slots = 12;
  // Out-of-range indices give a row without storage.
  Factor_Row gamma_sup(int situation) const;
  Factor_Row gamma_inf(int situation) const;
  Factor_Row psi(int row) const;
};
extern const Combination_Factor_View Combination_Factor_Tables;
