#pragma once
// Inside the masonry module: the regimes, the DIN 1053-100 table and the
// parameter sets of the EN 1996 formula, shared by the values and their
// explanation.

struct NA_EC6_Block;

namespace masonry {

enum class Regime {
  Din,          // DIN 1053-100 (no block)
  Annex,        // EN 1996 with a block of variant not 0
  Tables_On,    // EN 1996, variant 0, annex-tables switch on
  Tables_Off,   // EN 1996, variant 0, switch off
};

Regime Current_Regime();
const NA_EC6_Block* Block();
int Plain_Text();

bool Valid_Class(int c);
bool Valid_Mortar(int m);
double Din_Strength(int c);
double En_Strength(int c);

// The DIN 1053-100 table lookup; guarded stops at an empty entry.
double Table_Fk(int c, int m, int material, int kind, bool guarded);

// One parameter set chosen for a unit.
struct Selection {
  bool found = false;
  bool exact = false;  // the set is the annex's own for the unit type
  double K = 0, alpha = 0, beta = 0, lo = 0, hi = 0;
};
Selection Select(int material, int kind, int mortar, int unit_type, double fst);

// The formula with a selection: fk, the clipped strength, the K used and fm.
struct Formula {
  double fk = 0, x = 0, K = 0, fm = 0;
};
Formula Evaluate(const Selection& s, double fst, int mortar, int reduce_k, int halve_k);

bool General_Purpose(int mortar);

}  // namespace masonry
