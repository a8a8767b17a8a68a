// Combination factors of the live-load categories.
#include "stairs/model/load_categories.hpp"

namespace {

struct Category_Factors {
  double psi0;  // rare and ultimate combinations
  double psi2;  // quasi-permanent combination
};

// One row per category in index order, psi0 before psi2, so category 2 reads 1.0 and 0.8.
constexpr Category_Factors kFactors[kLoadCategoryCount] = {
    {0.7, 0.3}, {0.7, 0.6}, {1.0, 0.8}, {0.7, 0.6},
    {0.7, 0.3}, {0.0, 0.0}, {0.5, 0.0}, {0.6, 0.0},
};

}  // namespace

int Load_Category_Valid(int category) {
  return category >= 0 && category < kLoadCategoryCount ? 1 : 0;
}

int Load_Category_Index(int category) { return Load_Category_Valid(category) ? category : 0; }

// Both lookups go through Load_Category_Index, which keeps the subscript inside the table: 8 or -1
// reads row 0 and gives 0.7 here.
double Load_Category_Psi0(int category) { return kFactors[Load_Category_Index(category)].psi0; }

double Load_Category_Psi2(int category) { return kFactors[Load_Category_Index(category)].psi2; }
