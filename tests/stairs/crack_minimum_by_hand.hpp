#pragma once
// The crack minimum of a slab's face under central restraint by hand, for
// the crack tests: EN 1992-1-1 with the recommended values.

#include <cmath>

namespace crack_by_hand {

// Table 7.2N of EN 1992-1-1, the row of wk = 0.3 mm: the largest bar
// diameter phi_s* at each steel stress.
inline constexpr double kTableStress[] = {160, 200, 240, 280, 320, 360, 400, 450};
inline constexpr double kTableDiameter[] = {32, 25, 16, 12, 10, 8, 6, 5};

// cm²/m of a slab h (cm) thick whose face's bars of phi mm lie a (cm) from
// it, fct,eff in MN/m², wk = 0.3 mm (EN 1992-1-1 7.3.2, 7.3.3): kc = 1,
// k = 1 (h <= 30 cm), A_ct = b h / 2 a face (b = 1 m), phi_s* = phi (2.9 /
// fct,eff) 8 a / h (7.7N), sigma_s from the table between its columns,
// As = fct,eff A_ct / sigma_s (7.1); -1 where phi_s* lies beyond the
// table's 32 mm.
inline double Recommended_Central_Minimum(double fct, double h, double a, double phi) {
  const double star = phi * 2.9 / fct * 8.0 * a / h;
  if (star > kTableDiameter[0]) return -1.0;
  double sigma = kTableStress[7];
  for (int i = 0; i < 7; ++i)
    if (star <= kTableDiameter[i] && star >= kTableDiameter[i + 1]) {
      sigma = kTableStress[i] + (kTableStress[i + 1] - kTableStress[i]) *
                                    (kTableDiameter[i] - star) /
                                    (kTableDiameter[i] - kTableDiameter[i + 1]);
      break;
    }
  return fct * 100.0 * h / 2.0 / sigma;
}

}  // namespace crack_by_hand
