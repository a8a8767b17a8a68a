// Reduction factors, strains and thermal strains of concrete and steel at
// high temperature (EN 1992-1-2 tables 3.1, 3.2a, 3.2b and their older set).

#include <cmath>
#include <initializer_list>

#include "common/numeric.hpp"
#include "concrete/fire.hpp"

// Supplies strength, stiffness, strain and thermal strain values at a temperature in deg C, by
// linear interpolation in rows that share this grid or from closed formulas.
// Get_Fire_Concrete_Factors and Get_Fire_Steel_Factors choose a row from the code set, class and
// steel flags and skip outputs whose pointer is null. Calc_Mean_Thermal_Strain works on a node
// field: it picks a window and passes it to Find_Equivalent_Temperature, which averages the
// thermal strain there and inverts the curve. Grid and rows are matched by position, so a changed
// grid point needs a changed column in the whole table.
const double Fire_Temperature_Grid[kFireGridSize] = {20,  100, 200, 300,  400,  500, 600,
                                                     700, 800, 900, 1000, 1100, 1200};

// Row() indexes this array directly with a Fire_Row value, so the order of the rows must follow
// that enum. The E and U rows hold strains as plain ratios, which Get_Fire_Concrete_Factors turns
// into permille; the others are fractions of the value at 20 deg C.
const Fire_Factor_Row Fire_Factor_Rows[kFireRowCount] = {
    // C1..C4: f_c,theta / f_ck
    {1.00, 1.00, 0.95, 0.85, 0.75, 0.60, 0.45, 0.30, 0.15, 0.08, 0.04, 0.01, 0},
    {1.00, 1.00, 0.97, 0.91, 0.85, 0.74, 0.60, 0.43, 0.27, 0.15, 0.06, 0.02, 0},
    {1.00, 0.95, 0.90, 0.85, 0.75, 0.60, 0.45, 0.30, 0.15, 0.08, 0.04, 0.01, 0},
    {1.00, 0.97, 0.94, 0.91, 0.85, 0.74, 0.60, 0.43, 0.27, 0.15, 0.06, 0.02, 0},
    // H1..H3: high-strength classes
    {1.00, 0.90, 0.90, 0.85, 0.75, 0.60, 0.45, 0.30, 0.15, 0.08, 0.04, 0.01, 0},
    {1.00, 0.75, 0.75, 0.75, 0.75, 0.60, 0.45, 0.30, 0.15, 0.08, 0.04, 0.01, 0},
    {1.00, 0.75, 0.70, 0.65, 0.45, 0.30, 0.25, 0.20, 0.15, 0.08, 0.04, 0.01, 0},
    // E1, E2: eps_c1,theta
    {0.0025, 0.0040, 0.0055, 0.0070, 0.0100, 0.0150, 0.0250, 0.0250, 0.0250, 0.0250, 0.0250, 0.0250,
     0},
    {0.0025, 0.0035, 0.0045, 0.0060, 0.0075, 0.0095, 0.0125, 0.0140, 0.0145, 0.0150, 0.0150, 0.0150,
     0},
    // U1, U2: eps_cu1,theta
    {0.0200, 0.0225, 0.0250, 0.0275, 0.0300, 0.0325, 0.0350, 0.0375, 0.0400, 0.0425, 0.0450, 0.0475,
     0},
    {0.0200, 0.0225, 0.0250, 0.0275, 0.0300, 0.0325, 0.0350, 0.0375, 0.0400, 0.0425, 0.0450, 0.0475,
     0},
    // S1..S6: reinforcing steel, hot rolled and cold worked
    {1.00, 1.00, 1.00, 1.00, 1.00, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0},
    {1.00, 1.00, 1.00, 1.00, 0.94, 0.67, 0.40, 0.12, 0.11, 0.08, 0.05, 0.03, 0},
    {1.00, 1.00, 0.81, 0.61, 0.42, 0.36, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0},
    {1.00, 0.96, 0.92, 0.81, 0.63, 0.44, 0.26, 0.08, 0.06, 0.05, 0.03, 0.02, 0},
    {1.00, 1.00, 0.90, 0.80, 0.70, 0.60, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0},
    {1.00, 1.00, 0.87, 0.72, 0.56, 0.40, 0.24, 0.08, 0.06, 0.05, 0.03, 0.02, 0},
    // X1..X3: class X
    {1.00, 1.00, 1.00, 1.00, 0.90, 0.70, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0},
    {1.00, 1.00, 0.87, 0.74, 0.70, 0.51, 0.18, 0.07, 0.05, 0.04, 0.02, 0.01, 0},
    {1.00, 1.00, 0.95, 0.90, 0.75, 0.60, 0.31, 0.13, 0.09, 0.07, 0.04, 0.02, 0},
};

namespace {

const double* Row(Fire_Row id) { return Fire_Factor_Rows[id]; }

// Thermal strain of concrete in permille (0 below 20 deg C).
double Concrete_Thermal_Permille(double theta, std::int32_t aggregate) {
  if (theta < 20.0) return 0.0;
  switch (aggregate) {
    case 0:
      // At 500 deg C this gives (0.002875 + 0.0045 - 0.00018) * 1000 = 7.195 permille. From 700
      // deg C on the strain is constant, so different temperatures there can no longer be told
      // apart by their strain.
      return theta < 700.0 ? (2.3e-11 * theta * theta * theta + 9e-6 * theta - 0.00018) * 1000.0
                           : 14.0;
    case 1:
      return theta < 805.0 ? (1.4e-11 * theta * theta * theta + 6e-6 * theta - 0.00012) * 1000.0
                           : 12.0;
    case 2:
      return 0.008 * (theta - 20.0);
    default:
      return 0.0;
  }
}

// The branches meet at their limits, so the factor has no jumps: with the flag set, both
// neighbours give 0.7 at 400 and 0.1 at 650 deg C; without it they give 0.7 at 400, 0.57 at 500
// and 0.1 at 700. A changed coefficient must keep these joints.
double Steel_Strength_Curve(double theta, std::int32_t code_set_flag) {
  if (theta <= 100.0) return 1.0;
  if (code_set_flag >= 1) {
    if (theta <= 400.0) return (1100.0 - theta) * 0.001;
    if (theta <= 650.0) return (8300.0 - 12.0 * theta) * 0.0002;
    if (theta <= 1200.0) return (1200.0 - theta) / 5500.0;
    return 0.0;
  }
  if (theta <= 400.0) return 0.7 + 0.001 * (400.0 - theta);
  if (theta <= 500.0) return 0.57 + 0.0013 * (500.0 - theta);
  if (theta <= 700.0) return 0.1 + 0.00235 * (700.0 - theta);
  if (theta <= 1200.0) return 0.0002 * (1200.0 - theta);
  return 0.0;
}

}  // namespace

// Temperatures outside the grid take the first or last entry of the row, so nothing is
// extrapolated.
double Interpolate_Fire_Table(const double* row, double theta) {
  if (theta < 20.0) return row[0];
  if (theta >= 1200.0) return row[kFireGridSize - 1];
  // Stops at the first grid point above theta, which makes i - 1 and i the bracketing columns. For
  // 450 deg C these are 400 and 500, and row C1 gives 0.675, midway between 0.75 and 0.60.
  int i = 1;
  while (i < kFireGridSize - 1 && !(theta < Fire_Temperature_Grid[i])) ++i;
  double v = 0.0;
  if (!Interpolate_Linear(Fire_Temperature_Grid[i - 1], row[i - 1], Fire_Temperature_Grid[i],
                          row[i], theta, &v))
    return 0.0;
  return v;
}

// Inverse lookup for rows that fall with temperature. A value above the first entry gives 20, and
// a value that no entry falls below, such as 0, gives 1200.
double Get_Temperature_For_Factor(const double* row, double value) {
  if (value > row[0]) return 20.0;
  for (int i = 1; i < kFireGridSize; ++i) {
    // Entries equal to the value are passed over, so a plateau yields its hot end: 1.0 in row S1
    // gives 400 deg C. It also ensures that the two entries interpolated between differ.
    if (!(value > row[i])) continue;
    double v = 0.0;
    if (!Interpolate_Linear(row[i - 1], Fire_Temperature_Grid[i - 1], row[i],
                            Fire_Temperature_Grid[i], value, &v))
      return 0.0;
    return v;
  }
  return 1200.0;
}

// The strength class matters just for code sets up to 0, where a class above 3 yields 0. Code set
// 2 uses a formula that ignores the aggregate, and the remaining positive sets read rows C3 and
// C4.
double Get_Concrete_Strength_Factor(std::int32_t aggregate, std::int32_t strength_class,
                                    std::int32_t code_set, double theta) {
  if (code_set <= 0) {
    if (strength_class <= 0)
      return Interpolate_Fire_Table(Row(aggregate == 1 ? kFireRowC2 : kFireRowC1), theta);
    switch (strength_class) {
      case 1:
        return Interpolate_Fire_Table(Row(kFireRowH1), theta);
      case 2:
        return Interpolate_Fire_Table(Row(kFireRowH2), theta);
      case 3:
        return Interpolate_Fire_Table(Row(kFireRowH3), theta);
      default:
        return 0.0;
    }
  }
  if (code_set == 2) {
    if (theta <= 100.0) return 1.0;
    // Both lines give 0.8 at 400 deg C, and the second reaches 0 at 900.
    if (theta <= 400.0) return (1600.0 - theta) / 1500.0;
    if (theta <= 900.0) return (900.0 - theta) * 0.0016;
    return 0.0;
  }
  return Interpolate_Fire_Table(Row(aggregate == 1 ? kFireRowC4 : kFireRowC3), theta);
}

// The three strains are returned in permille, the two strength factors as fractions.
void Get_Fire_Concrete_Factors(double theta, std::int32_t aggregate, std::int32_t strength_class,
                               std::int32_t code_set, double* k_c, double* k_ct, double* eps_c1,
                               double* eps_cu1, double* eps_th) {
  if (k_c) *k_c = Get_Concrete_Strength_Factor(aggregate, strength_class, code_set, theta);
  if (k_ct) {
    // Tensile strength falls linearly from 1 at 100 deg C to 0 at 600, for example 0.5 at 350; the
    // clamp below keeps it from going negative.
    double v = theta <= 100.0 ? 1.0 : 1.0 - 0.002 * (theta - 100.0);
    *k_ct = v > 0.0 ? v : 0.0;
  }
  if (eps_c1)
    *eps_c1 = Interpolate_Fire_Table(Row(code_set <= 0 ? kFireRowE1 : kFireRowE2), theta) * 1000.0;
  if (eps_cu1)
    *eps_cu1 = Interpolate_Fire_Table(Row(code_set <= 0 ? kFireRowU1 : kFireRowU2), theta) * 1000.0;
  if (eps_th) *eps_th = Concrete_Thermal_Permille(theta, aggregate);
}

// With curve_flag nonzero, k_s and k_sp share one formula value and are written just when both
// pointers are given. k_E and eps_th do not depend on curve_flag.
void Get_Fire_Steel_Factors(double theta, std::int32_t cold_worked, std::int32_t code_set_flag,
                            std::int32_t curve_flag, std::int32_t class_x, double* k_s,
                            double* k_sp, double* k_E, double* eps_th) {
  if (curve_flag == 0) {
    if (k_s) {
      // Row X1 applies only when code_set_flag is 0 or less, whereas class_x alone selects X2 and
      // X3 further down.
      const Fire_Row r = code_set_flag <= 0 && class_x ? kFireRowX1
                         : cold_worked                 ? kFireRowS2
                                                       : kFireRowS1;
      *k_s = Interpolate_Fire_Table(Row(r), theta);
    }
    if (k_sp) {
      const Fire_Row r = class_x ? kFireRowX2 : cold_worked ? kFireRowS4 : kFireRowS3;
      *k_sp = Interpolate_Fire_Table(Row(r), theta);
    }
  } else if (k_s && k_sp) {
    *k_s = *k_sp = Steel_Strength_Curve(theta, code_set_flag);
  }
  if (k_E) {
    const Fire_Row r = class_x ? kFireRowX3 : cold_worked ? kFireRowS6 : kFireRowS5;
    *k_E = Interpolate_Fire_Table(Row(r), theta);
  }
  if (eps_th) {
    double e = 0.0;
    // The strain stays at 11 permille between 750 and 860 deg C; the last line starts from the
    // same value, 0.0172 - 0.0062 = 0.011.
    if (theta <= 20.0)
      e = 0.0;
    else if (theta <= 750.0)
      e = (4e-9 * theta * theta + 1.2e-5 * theta - 0.0002416) * 1000.0;
    else if (theta <= 860.0)
      e = 11.0;
    else
      e = (2e-5 * theta - 0.0062) * 1000.0;
    *eps_th = e;
  }
}

// Same curves as Concrete_Thermal_Permille, but as a plain ratio, so coefficients must be changed
// in both places.
double Calc_Concrete_Thermal_Strain(double theta, std::int32_t aggregate) {
  if (theta < 20.0) return 0.0;
  switch (aggregate) {
    case 0:
      return theta < 700.0 ? 2.3e-11 * theta * theta * theta + 9e-6 * theta - 0.00018 : 0.014;
    case 1:
      return theta < 805.0 ? 1.4e-11 * theta * theta * theta + 6e-6 * theta - 0.00012 : 0.012;
    case 2:
      return 8e-6 * (theta - 20.0);
    default:
      return 0.0;
  }
}

// Strains are averaged instead of temperatures because the curves for aggregates 0 and 1 are not
// linear. The mean is unweighted, so densely placed nodes count for more. The result is 0 without
// a counted node.
double Find_Equivalent_Temperature(int count, const Temperature_Node* nodes, std::int32_t aggregate,
                                   double y_min, double z_min, double y_max, double z_max,
                                   double* eps) {
  if (eps) *eps = 0.0;
  if (count < 1 || !nodes) return 0.0;
  const int filter = Fire_Node_Filter();
  int counted = 0;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const Temperature_Node& n = nodes[i];
    // Nodes of kind 0 are left out in all cases, those of kind 2 just while the node filter is 1.
    if (n.kind == 0 || (n.kind == 2 && filter == 1)) continue;
    if (n.y < y_min || n.y > y_max || n.z < z_min || n.z > z_max) continue;
    ++counted;
    sum += Concrete_Thermal_Permille(n.temperature, aggregate);
  }
  if (counted == 0) return 0.0;
  const double mean = sum / counted;
  // No strain to match (a kind without thermal strain, or every node at
  // 20 deg C): the region is at the reference temperature.
  if (!(mean > 0.0)) return 20.0;
  double T = 0.0;
  // Each pass walks up until the curve reaches the mean, then goes back one step so the next,
  // finer pass starts below it. For aggregate 2 and a mean of 1.51 permille, the passes leave T at
  // 200, 200, 208 and about 208.7. The 1500 limit ends the walk if the mean is never reached.
  for (double step : {100.0, 10.0, 1.0, 0.1}) {
    while (Concrete_Thermal_Permille(T, aggregate) < mean && T < 1500.0) T += step;
    T -= step;
  }
  while (Concrete_Thermal_Permille(T, aggregate) < mean && T < 1500.0) T += 0.01;
  // Half of the last 0.01 step, which puts T in the middle of the final interval.
  T -= 0.005;
  if (eps) *eps = Concrete_Thermal_Permille(T, aggregate);
  return T;
}

// Returns permille. A strip that contains no counted node gives 0, as does a side other than 0,
// 90, 180 or 270 when middle_line is set.
double Calc_Mean_Thermal_Strain(int count, const Temperature_Node* nodes, int side,
                                std::int32_t aggregate, int middle_line) {
  if (!nodes || count < 1) return 0.0;
  double y_min = nodes[0].y, y_max = nodes[0].y, z_min = nodes[0].z, z_max = nodes[0].z;
  for (int i = 1; i < count; ++i) {
    y_min = std::fmin(y_min, nodes[i].y), y_max = std::fmax(y_max, nodes[i].y);
    z_min = std::fmin(z_min, nodes[i].z), z_max = std::fmax(z_max, nodes[i].z);
  }
  // The margin of 0.01 keeps nodes on the border inside the window despite rounding.
  double y0 = y_min - 0.01, y1 = y_max + 0.01, z0 = z_min - 0.01, z1 = z_max + 0.01;
  if (middle_line) {
    if (side == 90 || side == 270) {
      // The window shrinks to a strip 0.02 wide around half the extent: for y from 0 to 30 it runs
      // from 14.99 to 15.01, over the full height.
      const double m = (y_max - y_min) / 2.0;
      y0 = m - 0.01, y1 = m + 0.01;
    } else if (side == 0 || side == 180) {
      const double m = (z_max - z_min) / 2.0;
      z0 = m - 0.01, z1 = m + 0.01;
    } else {
      return 0.0;
    }
  }
  double eps = 0.0;
  Find_Equivalent_Temperature(count, nodes, aggregate, y0, z0, y1, z1, &eps);
  return eps;
}
