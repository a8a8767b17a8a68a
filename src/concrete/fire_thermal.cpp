// Specific heat, conductivity and density of concrete at high temperature.

#include <algorithm>

#include "concrete/fire.hpp"

namespace {

// Above 1200 degrees the curves keep their value at 1200, so the polynomials are not evaluated
// beyond it.
double Capped(double theta) { return std::min(theta, 1200.0); }

// The two branches meet at 800 degrees: 1.0 - 0.000625 * 800 = 0.5.
double Lightweight_Conductivity(double t) { return t <= 800.0 ? 1.0 - 0.000625 * t : 0.5; }

// The conductivity at one (capped) temperature; *none when the aggregate
// has no conductivity in the set.
double Conductivity_At(std::uint32_t aggregate, std::uint32_t limit, std::int32_t code_set,
                       double t, std::int32_t mode, double weight, bool* none) {
  *none = false;
  if (code_set > 0) {
    // At 1200 degrees x is 10, and aggregates 0 and 1 both end at 0.8: 2.0 - 2.4 + 1.2 and 1.6 -
    // 1.6 + 0.8.
    const double x = t / 120.0;
    switch (aggregate) {
      case 0:
        return 2.0 - 0.24 * x + 0.012 * x * x;
      case 1:
        return 1.6 - 0.16 * x + 0.008 * x * x;
      case 2:
        return Lightweight_Conductivity(t);
      default:
        *none = true;
        return 0.0;
    }
  }
  if (aggregate == 2) return Lightweight_Conductivity(t);
  const double y = t / 100.0;
  const double lower = 1.36 - 0.136 * y + 0.0057 * y * y;
  const double upper = 2.0 - 0.2451 * y + 0.0107 * y * y;
  if (mode == 1) return limit != 0 ? upper : lower;
  // Weight 0 gives the lower curve and weight 1 the upper one. At 20 degrees they are about 1.333
  // and 1.951, so weight 0.5 gives about 1.642.
  return lower + (upper - 2.0 + 2.0 - lower) * weight;
}

}  // namespace

double Calc_Concrete_Specific_Heat(std::uint32_t aggregate, std::int32_t code_set, double theta,
                                   double u) {
  if (aggregate == 2) return 840.0;
  if (aggregate > 2) return 0.0;
  const double t = Capped(theta);
  if (code_set > 0) {
    if (t <= 20.0) return 900.0;
    // Moisture u raises the heat to a peak just above 100 degrees, for example 1875 at u = 2,
    // where both formulas for the peak agree. It falls linearly to 1022.2 at 200 degrees, which is
    // the value of the dry curve there, so no jump remains.
    if (t > 100.0 && t <= 200.0 && u > 0.001) {
      const double peak = u < 2.0 ? 900.0 + 487.5 * u : 1875.0 + 437.5 * (u - 2.0);
      return peak + (100.0 - t) / 100.0 * (peak - 1022.2222222222222);
    }
    const double x = t / 120.0;
    return 900.0 + 80.0 * x - 4.0 * x * x;
  }
  if (t <= 100.0) return 900.0;
  if (t <= 200.0) {
    if (u < 0.001) return t + 800.0;
    // The peak is held up to 115 degrees and then falls to 1000 at 200, since 85 * 0.0117647 = 1.
    // With u = 1.5 it is 1470 from either formula.
    const double peak = u < 1.5 ? 900.0 + 380.0 * u : 1470.0 + 366.6666666666667 * (u - 1.5);
    if (t <= 115.0) return peak;
    return peak + (115.0 - t) * 0.011764705882352941 * (peak - 1000.0);
  }
  if (t <= 400.0) return 1000.0 + (t - 200.0) * 0.5;
  return 1100.0;
}

// Averages the conductivities at the two temperatures, which differs from the conductivity at the
// mean temperature because the curves are not straight. An aggregate without a curve gives 0.
double Calc_Concrete_Conductivity(std::uint32_t aggregate, std::uint32_t limit,
                                  std::int32_t code_set, double theta1, double theta2,
                                  std::int32_t mode, double weight) {
  bool none = false;
  const double l1 =
      Conductivity_At(aggregate, limit, code_set, Capped(theta1), mode, weight, &none);
  if (none) return 0.0;
  if (theta1 == theta2) return l1;
  const double l2 =
      Conductivity_At(aggregate, limit, code_set, Capped(theta2), mode, weight, &none);
  return l1 + (l2 - l1) * 0.5;
}

double Calc_Concrete_Density(double theta, double rho20, std::int32_t code_set) {
  if (code_set > 0 || theta <= 115.0) return rho20;
  if (theta <= 200.0) return rho20 + (115.0 - theta) * (0.02 / 85.0) * rho20;
  if (theta <= 400.0) return rho20 * ((200.0 - theta) * 0.00015 + 0.98);
  if (theta < 1200.0) return rho20 * ((400.0 - theta) * 0.07 / 800.0 + 0.95);
  return (0.95 - 0.07) * rho20;
}
