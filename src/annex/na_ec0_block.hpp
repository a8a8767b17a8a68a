#pragma once
// Load-factor block of a national-annex set (EN 1990): the partial factors
// of actions and the combination factors for buildings and bridges, the psi2
// of the earthquake situation of buildings and the factor a of railway
// traffic.  The 383 values are numbered 1 to 383 as in the layout below and
// stored at value[number - 1].
//
//   1-56     building partial factors: 4 situation groups x 7 action kinds x (sup, inf)
//   57-104   building combination factors: 12 categories x (psi0, psi1, psi2, psi2E)
//   105-224  bridge partial factors: 4 situation groups x 15 action kinds x (sup, inf)
//   225-266  road bridges: 14 rows x (psi0, psi1, psi2)
//   267-287  footbridges: 7 rows x (psi0, psi1, psi2)
//   288-380  railway bridges: 31 rows x (psi0, psi1, psi2)
//   381-383  factor a for 1, 2, 3 or more loaded tracks
//
// Situation groups: 0 persistent and transient, 1 accidental, 2 earthquake,
// 3 serviceability and fatigue.

#include <cstdint>
#include <cstdio>

inline constexpr int kNA_EC0_Value_Count = 383;

struct NA_EC0_Block {
  int32_t version;  // inner version of the section last read; 0 after a reset
  double value[kNA_EC0_Value_Count];
};

// Value numbers (1-based) of the layout.
constexpr int NA_EC0_Building_Factor(int group, int kind) { return 1 + 14 * group + 2 * kind; }
constexpr int NA_EC0_Building_Psi0(int category) { return 57 + 4 * category; }
constexpr int NA_EC0_Bridge_Factor(int group, int kind) { return 105 + 30 * group + 2 * kind; }
constexpr int NA_EC0_Road_Psi0(int row) { return 225 + 3 * row; }
constexpr int NA_EC0_Foot_Psi0(int row) { return 267 + 3 * row; }
constexpr int NA_EC0_Rail_Psi0(int row) { return 288 + 3 * row; }
constexpr int NA_EC0_Rail_Factor_A(int tracks) { return 381 + (tracks < 1 ? 0 : tracks > 3 ? 2 : tracks - 1); }

// EC standard values, version 0; every value the layout does not fill is 0.
void Init_NA_EC0_Block(NA_EC0_Block* block);
// 1 when one of the 383 values differs by more than 0.0001, else 0; version
// is not compared.  A null argument gives 1.
int Compare_NA_EC0_Blocks(const NA_EC0_Block* a, const NA_EC0_Block* b);
// Copies the 383 values; the destination keeps its version.  Nothing for null.
void Copy_NA_EC0_Block(NA_EC0_Block* destination, const NA_EC0_Block* source);

// Body of the "#EC0" section (inner version 5, two decimals per value, no
// line end after the last value).
void Write_NA_EC0_Block(std::FILE* stream, const NA_EC0_Block* block);

// Reads a body into the block; what the body does not hold keeps its value.
// mode != 0: set-file mode, the stream stands behind the "#EC0" line;
// mode 0: older combined file, the load factors follow a line
// " Lastfaktoren" inside the current "#NAD" record (none there: the block
// and the stream stay as they were).
// Returns 0 when the section was read to the end of its layout (a body
// without an inner version and a record without load factors are older
// layouts), 1 when it was cut off or damaged (the values read so far are
// taken) or an argument is null.
int Read_NA_EC0_Block(std::FILE* stream, NA_EC0_Block* block, int mode);
