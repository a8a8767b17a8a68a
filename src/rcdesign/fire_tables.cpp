// Tables of minimum dimensions and axis distances for fire resistance.

#include "rcdesign/fire_tables.hpp"

#include <algorithm>
#include <cstring>

#include "common/numeric.hpp"
#include "common/text/cp850.hpp"

namespace {

constexpr int kClasses = 6;
constexpr double kUnreachable = 1000.0;  // b_min = a_min of a class that cannot be reached

// Index k runs over the classes in the order of kClassNames, from 30 to 240 minutes, and b[k] and
// a[k] are minima in mm that must both be met. In the single-row tables the level is a filler that
// the lookup does not use.
struct Fire_Row {
  double level;
  double b[kClasses];
  double a[kClasses];
};

// Single-row tables.
constexpr Fire_Row kTable58 = {0.0, {60, 80, 100, 120, 150, 175}, {10, 10, 15, 20, 30, 40}};
// The width stays at 200 from 90 minutes upwards, so between these upper classes only the axis
// distance decides.
constexpr Fire_Row kTable59 = {0.0, {150, 180, 200, 200, 200, 200}, {10, 15, 25, 35, 45, 50}};
constexpr Fire_Row kTable912 = {0.0, {80, 80, 100, 120, 150, 0}, {10, 15, 25, 30, 40, 0}};

// Columns; the 240 min class has no value at 0.7 (marked unreachable).
constexpr Fire_Row kTable521[3] = {
    {0.2, {200, 200, 200, 250, 350, 350}, {25, 25, 31, 40, 45, 61}},
    {0.5, {200, 200, 300, 350, 350, 450}, {25, 36, 45, 45, 63, 75}},
    {0.7, {200, 250, 350, 350, 450, kUnreachable}, {32, 46, 53, 57, 70, kUnreachable}},
};
constexpr Fire_Row kTable522[3] = {
    {0.2, {200, 200, 300, 350, 350, 350}, {25, 25, 25, 35, 45, 61}},
    {0.5, {200, 300, 400, 450, 350, 450}, {25, 31, 38, 40, 63, 75}},
    {0.7, {300, 350, 450, 450, 450, kUnreachable}, {27, 40, 40, 51, 70, kUnreachable}},
};

// Load-bearing walls, one and two sides exposed.
constexpr Fire_Row kTable541[2] = {
    {0.35, {100, 110, 120, 150, 180, 230}, {10, 10, 20, 25, 40, 55}},
    {0.7, {120, 130, 140, 160, 210, 270}, {10, 10, 25, 35, 50, 60}},
};
constexpr Fire_Row kTable542[2] = {
    {0.35, {120, 120, 140, 160, 200, 250}, {10, 10, 10, 25, 45, 55}},
    {0.7, {120, 140, 170, 220, 270, 350}, {10, 10, 25, 35, 55, 60}},
};

// Walls after the older rules (five classes).
constexpr Fire_Row kTable35[3] = {
    {0.1, {80, 90, 100, 120, 150, 0}, {10, 10, 10, 10, 35, 0}},
    {0.5, {100, 110, 120, 150, 180, 0}, {10, 10, 20, 25, 45, 0}},
    {1.0, {120, 130, 140, 160, 210, 0}, {10, 10, 25, 35, 55, 0}},
};
constexpr Fire_Row kTable36[3] = {
    {0.1, {120, 120, 120, 140, 170, 0}, {10, 10, 10, 10, 35, 0}},
    {0.5, {120, 120, 140, 160, 200, 0}, {10, 10, 20, 25, 45, 0}},
    {1.0, {120, 140, 170, 220, 300, 0}, {10, 10, 25, 35, 55, 0}},
};

// Columns by load level and length: rows at the lower and the upper bound of
// the length range.
constexpr Fire_Row kTable31Lower[3] = {
    {0.2, {120, 120, 150, 180, 240, 0}, {34, 34, 34, 37, 37, 0}},
    {0.5, {120, 160, 200, 260, 350, 0}, {34, 34, 34, 40, 40, 0}},
    {0.7, {120, 190, 250, 320, 440, 0}, {34, 34, 37, 40, 46, 0}},
};
// Row r here must carry the same level as row r of the lower table: the length interpolation pairs
// them by index and takes the level from the lower one.
constexpr Fire_Row kTable31Upper[3] = {
    {0.2, {120, 120, 180, 240, 290, 0}, {34, 34, 37, 37, 40, 0}},
    {0.5, {120, 180, 270, 300, 400, 0}, {34, 37, 37, 40, 46, 0}},
    {0.7, {120, 250, 320, 360, 490, 0}, {34, 37, 40, 46, 46, 0}},
};
// Columns after the older rules; an a_min of 0 sets no requirement.
constexpr Fire_Row kTable31Old[3] = {
    {0.3, {150, 150, 180, 200, 240, 0}, {0, 0, 0, 40, 50, 0}},
    {0.7, {150, 180, 210, 250, 320, 0}, {0, 0, 0, 40, 50, 0}},
    {1.0, {150, 200, 240, 280, 360, 0}, {0, 0, 0, 40, 50, 0}},
};

// Names per group: 0 REI, 1 R, 2 F.
constexpr const char* kClassNames[3][kClasses] = {
    {"REI 30 "_cp, "REI 60 "_cp, "REI 90 "_cp, "REI 120"_cp, "REI 180"_cp, "REI 240"_cp},
    {" R 30  "_cp, " R 60  "_cp, " R 90  "_cp, " R 120 "_cp, " R 180 "_cp, " R 240 "_cp},
    {"F 30-A "_cp, "F 60-A "_cp, "F 90-A "_cp, "F 120-A"_cp, "F 180-A"_cp, nullptr},
};

// The five-class tables fill their sixth column with 0. Leaving such a table out of this list
// would make that 0 count as a minimum that is easily met, and members would be given the 240
// minute class.
int Table_Classes(int table) {
  return (table == 912 || table == 35 || table == 36 || table == 31) ? 5 : kClasses;
}

// Name group of a table, -1 for none.
int Name_Group(int flag, int table) {
  // Only table 31 depends on the flag, in step with Lookup, which takes the older column rows for
  // a nonzero flag; those carry the F names.
  switch (table) {
    case 58:
    case 59:
    case 541:
    case 542:
      return 0;
    case 521:
    case 522:
      return 1;
    case 35:
    case 36:
    case 912:
      return 2;
    case 31:
      return flag != 0 ? 2 : 1;
    default:
      return -1;
  }
}

// Both areas must be in the same unit, as only their ratio counts: with a_c = 900 cm² the limit is
// 36 cm².
bool Outside_Reinforcement_Limit(double a_s, double a_c) { return a_s > 0.04 * a_c + 0.001; }

// The row values at load level L from the rows (first row unchanged below
// its level + 0.001, then straight lines between neighbouring rows up to
// the next level + 0.001).  Returns the interval used: -1 the first row
// unchanged, i the line between rows i and i + 1; -2 outside the table.
int Interpolate_Rows(const Fire_Row* rows, int n_rows, double level, Fire_Row* out) {
  // Low levels are not extrapolated, so a level of 0 is valid input and gives the most lenient
  // row. The surface case relies on this.
  if (level < rows[0].level + 0.001) {
    *out = rows[0];
    return -1;
  }
  for (int i = 0; i + 1 < n_rows; ++i) {
    if (level < rows[i + 1].level + 0.001) {
      out->level = level;
      for (int k = 0; k < kClasses; ++k) {
        // Width and axis distance are interpolated separately for each class. In table 521 at
        // level 0.35, halfway between 0.2 and 0.5, the 90 minute class gets b = 250 and a = 38.
        Interpolate_Linear(rows[i].level, rows[i].b[k], rows[i + 1].level, rows[i + 1].b[k],
                           level, &out->b[k]);
        Interpolate_Linear(rows[i].level, rows[i].a[k], rows[i + 1].level, rows[i + 1].a[k],
                           level, &out->a[k]);
      }
      return i;
    }
  }
  // A level above the last row has no values; Lookup turns this into its failure code.
  return -2;
}

// Both minima are raised because a member wider than 1000 mm would still pass the width test; the
// axis distance then keeps the class out of reach.
void Mark_Unreachable(Fire_Row* row, int from_class) {
  for (int k = from_class; k < kClasses; ++k) {
    row->b[k] = kUnreachable;
    row->a[k] = kUnreachable;
  }
}

// Minima of all classes of the table into *row; 0 done, 1 unknown table or
// outside the limits.
int Lookup(int flag, int table, int kind, double level, double length, double a_s, double a_c,
           int n_bars, Fire_Row* row) {
  switch (table) {
    case 58:
      *row = kTable58;
      return 0;
    case 59:
      *row = kTable59;
      return 0;
    case 912:
      *row = kTable912;
      return 0;
    case 521:
    case 522: {
      // Surfaces are exempt from the length limit; for them the class search passes a length of 0.
      if (kind != 2 && length > 3.0 + 0.001) return 1;
      if (Outside_Reinforcement_Limit(a_s, a_c)) return 1;
      const int range = Interpolate_Rows(table == 521 ? kTable521 : kTable522, 3, level, row);
      if (range == -2) return 1;
      // With fewer than 8 bars table 521 ends below 180 minutes in the unchanged first row and
      // below 120 minutes at higher levels. The interval number returned by the interpolation
      // tells the two cases apart.
      if (table == 521 && n_bars < 8) Mark_Unreachable(row, range == -1 ? 4 : 3);
      // Interval 1 runs towards the 0.7 row, where the 240 minute class is only a marker.
      // Interpolating would give an apparently real width, such as 725 at level 0.6 between 450
      // and 1000, so the class is overwritten.
      if (range == 1) Mark_Unreachable(row, 5);
      return 0;
    }
    case 541:
    case 542:
      return Interpolate_Rows(table == 541 ? kTable541 : kTable542, 2, level, row) == -2 ? 1 : 0;
    case 35:
    case 36:
      return Interpolate_Rows(table == 35 ? kTable35 : kTable36, 3, level, row) == -2 ? 1 : 0;
    case 31: {
      // The older rows depend on the load level alone; length and reinforcement content are not
      // checked on this path.
      if (flag != 0) return Interpolate_Rows(kTable31Old, 3, level, row) == -2 ? 1 : 0;
      const double lower = kind == 1 ? 1.7 : 2.0;
      const double upper = kind == 1 ? 5.0 : 6.0;
      if (kind != 2 && (length < lower - 0.001 || length > upper + 0.001)) return 1;
      if (Outside_Reinforcement_Limit(a_s, a_c)) return 1;
      // t is the position within the length range, 0 at the lower and 1 at the upper bound. A
      // rectangle of length 4 has t = 0.5, so at level 0.5 the 90 minute class needs b = 235 and a
      // = 35.5. Surfaces take the lower rows.
      const double t = kind == 2 ? 0.0 : (length - lower) / (upper - lower);
      Fire_Row rows[3];
      for (int r = 0; r < 3; ++r) {
        rows[r].level = kTable31Lower[r].level;
        for (int k = 0; k < kClasses; ++k) {
          rows[r].b[k] = kTable31Lower[r].b[k] + (kTable31Upper[r].b[k] - kTable31Lower[r].b[k]) * t;
          rows[r].a[k] = kTable31Lower[r].a[k] + (kTable31Upper[r].a[k] - kTable31Lower[r].a[k]) * t;
        }
      }
      // Length is resolved first, which leaves three ordinary rows for the same level
      // interpolation as in the other tables.
      return Interpolate_Rows(rows, 3, level, row) == -2 ? 1 : 0;
    }
    default:
      return 1;
  }
}

// Highest class reached by width w and axis distance d, or -1.
int Determine_Class(const Fire_Row& row, int n_classes, double w, double d) {
  int m = -1;
  while (m + 1 < n_classes && w >= row.b[m + 1] + 0.1) ++m;
  // The width has fixed the highest candidate; the axis distance can only lower it. In table 59 a
  // width of 260 allows class 5, but an axis distance of 27 fails 50, 45 and 35 and meets 25, so
  // the result is class 2.
  for (int j = m; j >= 0; --j) {
    if (d > row.a[j] - 0.01) return j;
  }
  return -1;
}

}  // namespace

int Get_Fire_Table_Minima(int flag, int table, int kind, double load_level, double length,
                          double a_s, double a_c, int n_bars, double* b_min, double* a_min,
                          int n) {
  Fire_Row row{};
  if (Lookup(flag, table, kind, load_level, length, a_s, a_c, n_bars, &row) != 0) return 1;
  // Entries beyond the table's own classes are left untouched, as are both arrays when the lookup
  // fails. Classes out of reach are reported as 1000.
  const int count = std::min(n, Table_Classes(table));
  for (int k = 0; k < count; ++k) {
    b_min[k] = row.b[k];
    a_min[k] = row.a[k];
  }
  return 0;
}

// The order of kind and load_level differs from Get_Fire_Table_Minima. Both convert implicitly, so
// a mix-up would compile.
int Get_Fire_Table_Minima_Checked(int flag, int table, double load_level, int kind, double length,
                                  double a_s, double a_c, int n_bars, double* b_min,
                                  double* a_min, int n) {
  // Clearing first gives the caller zeros on failure and in the columns a five-class table does
  // not have.
  for (int k = 0; k < n; ++k) {
    b_min[k] = 0.0;
    a_min[k] = 0.0;
  }
  if (load_level < -0.001) return 1;
  return Get_Fire_Table_Minima(flag, table, kind, load_level, length, a_s, a_c, n_bars, b_min,
                               a_min, n);
}

int Find_Fire_Resistance_Class(int flag, int table, double load_level, int kind, double length,
                               double a_s, double a_c, int n_bars, double w, double d,
                               double* b_out, double* a_out, char* name) {
  // The placeholder stays on every failure path. The buffer needs room for seven characters and
  // the terminator; name may be null, the two output pointers may not.
  if (name != nullptr) std::strcpy(name, "---"_cp);
  *b_out = 0.0;
  *a_out = 0.0;
  // A surface is classed by thickness and axis distance alone: level 0 selects the first row in
  // the tables with levels, and a negative level is not rejected here.
  if (kind == 2) {
    load_level = 0.0;
    length = 0.0;
  } else if (load_level < -0.001) {
    return -1;
  }
  Fire_Row row{};
  if (Lookup(flag, table, kind, load_level, length, a_s, a_c, n_bars, &row) != 0) return -1;
  const int found = Determine_Class(row, Table_Classes(table), w, d);
  // When no class is reached, the minima of the lowest class are still reported, so the caller can
  // show what is lacking.
  const int shown = found < 0 ? 0 : found;
  *b_out = Round_To_Step(row.b[shown], 1.0);
  *a_out = Round_To_Step(row.a[shown], 1.0);
  if (found < 0) return -1;
  const int group = Name_Group(flag, table);
  if (name != nullptr && group >= 0 && kClassNames[group][found] != nullptr) {
    std::strcpy(name, kClassNames[group][found]);
  }
  return found;
}

double Find_Fire_Parameter_Limit(int flag, int table, int kind, double length, double a_s,
                                 double a_c, int n_bars, double w, double d, int required_class) {
  // These axes repeat the levels of the table rows and must be changed together with them.
  static constexpr double kAxisColumns[] = {0.2, 0.5, 0.7};
  static constexpr double kAxisWallsOld[] = {0.1, 0.5, 1.0};
  static constexpr double kAxisColumnsOld[] = {0.3, 0.7, 1.0};
  static constexpr double kAxisWalls[] = {0.35, 0.7};
  const double* axis = nullptr;
  int n_axis = 0;
  switch (table) {
    case 521:
    case 522:
      axis = kAxisColumns;
      n_axis = 3;
      break;
    case 31:
      axis = flag != 0 ? kAxisColumnsOld : kAxisColumns;
      n_axis = 3;
      break;
    case 35:
    case 36:
      axis = kAxisWallsOld;
      n_axis = 3;
      break;
    case 541:
    case 542:
      axis = kAxisWalls;
      n_axis = 2;
      break;
    default:
      // Tables without load levels end here with 0, which is distinct from the -1 for a class not
      // reached. Tabulated_Level handles 58, 59 and 912 before calling.
      return 0.0;
  }
  const int n_classes = Table_Classes(table);
  double result = -1.0;
  for (int i = 0; i + 1 < n_axis; ++i) {
    const double lo = axis[i];
    const double hi = axis[i + 1];
    // Each interval is sampled in hundredths, for example 0.003 between 0.2 and 0.5. The cap of
    // 0.01 would act only on intervals longer than 1.
    const double step = std::min((hi - lo) * 0.01, 0.01);
    for (int s = 0;; ++s) {
      const double x = lo + s * step;
      // The tolerance keeps the upper end in the scan despite rounding in s * step.
      if (!(x < hi + 1e-8)) break;
      Fire_Row row{};
      int found = -1;
      // For a surface x does not enter the lookup, so the result is either -1 or the top of the
      // axis, such as 0.7 for table 541.
      const bool plain = kind == 2;
      if (Lookup(flag, table, kind, plain ? 0.0 : x, plain ? 0.0 : length, a_s, a_c, n_bars,
                 &row) == 0) {
        found = Determine_Class(row, n_classes, w, d);
      }
      // The highest level that still reaches the class wins. In table 521 with w = 340, d = 50 and
      // the 90 minute class, the axis minimum is 49.96 at 0.624 and 50.04 at 0.626, beyond the
      // 0.01 tolerance, so 0.624 is returned.
      if (required_class <= kClasses - 1 && found >= required_class && x - 1e-8 > result) {
        result = x;
      }
    }
  }
  return result;
}
