// Bar diameters, bar counts and bar areas, and the bar-area sheet.

#include "material/bar_areas.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/numeric.hpp"
#include "common/screen_helpers.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/draw_prims.hpp"
#include "host/graphics.h"
#include "host/sheets.h"

// Converts between bar diameters, counts, spacings and steel areas, and runs a sheet in which the
// user adds up bars. The calculating functions keep no state and build on Bar_Area and Whole_,
// which turns quotients into whole counts. Bar_Area_Dialog works on file-level counts and a sheet
// centre that last from one call to the next until Reset_Bar_Area_Dialog clears them. The
// diameters must stay in ascending order, because the searches take the first match as the nearest
// one.
const double kStandard_Diameter[kStandard_Diameters] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                        0.016, 0.020, 0.025, 0.028, 0.032};

namespace {

constexpr double kQuarterPi = std::numbers::pi / 4.0;

// Not rounded; callers that need the six decimals round after multiplying by the count.
double Bar_Area(double d) { return kQuarterPi * d * d; }

// A whole count of a quotient that may be huge or not a number.
int Whole_(double x) {
  // Written as a negation so that a value that is not a number gives 0 as well.
  if (!(x > 0)) return 0;
  // Converting a double beyond the int range is undefined in C++, so large values stop at the
  // largest int.
  return x >= 2147483647.0 ? 2147483647 : static_cast<int>(x);
}

}  // namespace

// The tolerance of 1e-9 keeps a diameter from being found as its own predecessor: 0.020 gives
// 0.016, and 0.006 gives -1.0.
double Bar_Diameter_Below(double d) {
  if (d <= 0.006 + 1e-9) return -1.0;
  for (int i = kStandard_Diameters - 1; i >= 0; --i)
    if (kStandard_Diameter[i] < d - 1e-9) return kStandard_Diameter[i];
  return -1.0;
}

double Reinforcement_Axis_Distance(double a, double b, int layers, double d) {
  return layers < 2 ? a + b + d / 2.0 : a + b + d;
}

// Rounded up: 0.001 m² with 20 mm bars is 3.18 bars, so 4. A required area of zero or less gives
// 0.
int Bar_Count(double as, double d) {
  if (d <= 0) return 0;
  return Whole_(std::ceil(as / Bar_Area(d)));
}

int Bar_Rows_For_Area(double as, double d, int n, double as0) {
  if (d <= 0 || n == 0) return 0;
  return Whole_(std::ceil((as - as0) / (std::abs(n) * Bar_Area(d))));
}

double Bar_Spacing_For_Area(double as, double d) {
  if (std::fabs(as) < 1e-8) return 0.0;
  const double s = 100.0 * Bar_Area(d) / as;  // cm
  const double whole = std::floor(s);
  // A fraction just under one half still counts as a half. Example: 10 mm bars for 0.0005 m² per
  // metre give 15.71 cm, so 15.5 cm or 0.155 m.
  return (s - whole > 0.4999 ? whole + 0.5 : whole) / 100.0;
}

// The difference is rounded to six decimals, so a shortfall that rounds to zero counts as reached.
// For 0.001 m² with 4 bars in one row, 16 mm gives 0.000804 and 20 mm gives 0.001257, so index 6.
int Diameter_Index_For_Area(double as, int n, int rows) {
  for (int i = 0; i < kStandard_Diameters; ++i)
    if (Round_Decimals(rows * Bar_Group_Area(n, kStandard_Diameter[i]) - as, 6) >= 0) return i;
  return -1;
}

int Bars_And_Diameter_For_Area(double as, int n_start, int i_min, int i_max, int rows, int* n,
                               int* i) {
  if (i_min < 0) i_min = 0;
  if (i_max > kStandard_Diameters - 1) i_max = kStandard_Diameters - 1;
  if (i_min > i_max || rows <= 0 || !std::isfinite(as)) return 0;
  if (n_start < 1) n_start = 1;
  // The group area grows with n, so the search ends at the count that the
  // largest diameter needs.
  const int last = n_start + Bar_Count(as / rows, kStandard_Diameter[i_max]) + 1;
  // The count is the outer loop, so the fewest bars win and then the thinnest diameter. For 0.001
  // m² from 3 bars in one row, 3 of 20 mm reach 0.000942 and 3 of 25 mm 0.001473: the result is 3
  // with index 7.
  for (int k = n_start; k <= last; ++k)
    for (int j = i_min; j <= i_max; ++j)
      if (Round_Decimals(rows * Bar_Group_Area(k, kStandard_Diameter[j]) - as, 6) >= 0) {
        if (n) *n = k;
        if (i) *i = j;
        return k;
      }
  return 0;
}

double Bar_Group_Area(int n, double d) { return Round_Decimals(n * Bar_Area(d), 6); }

// A bundle is replaced by one bar of diameter d times the root of m, which has the area of its m
// bars. Not rounded, and 0 where the product is not positive.
double Bundle_Area(int n, int m, double d) {
  if (m <= 0) return 0.0;
  const double a = n * kQuarterPi * std::pow(std::sqrt(static_cast<double>(m)) * d, 2);
  return a > 0 ? a : 0.0;
}

double Bar_Area_Per_Spacing(double s, double d) {
  if (std::fabs(s) < 1e-8) return 0.0;
  return Round_Decimals(Bar_Area(d) / s, 6);
}

int Bar_Count_Over_Length(double length, double s) {
  if (std::fabs(s) < 1e-8) return 2;
  // The added 1 is the bar at the start: 1 m at 0.3 m gives 3.33 + 1, so 4 bars.
  const int n = Whole_(length / s + 1.0);
  return n < 2 ? 2 : n;
}

int Bar_Spaces_In_Width(double b, double c, double s, double d) {
  // What is left after both covers and the first bar; each further bar takes d + s. For b = 0.30,
  // c = 0.03, s = 0.03 and d = 0.02, 0.22 / 0.05 gives 4 spaces, that is 5 bars.
  const double free = b - 2.0 * c - d;
  if (d + s > free || d + s <= 0) return 0;
  return Whole_(free / (d + s));
}

// The straight distance between neighbouring bars, not the arc: 6 bars have a spacing equal to the
// radius. The huge value stands for no spacing at all.
double Ring_Bar_Spacing(int n, double r) {
  if (n < 1) return 1e100;
  return 2.0 * r * std::sin(std::numbers::pi / n);
}

double Line_Bar_Spacing(int n, double length) {
  if (n < 2) return 1e100;
  return length / (n - 1);
}

int Ring_Bar_Count(double s, double r) {
  if (r <= 0 || s <= 0) return 0;
  double x = s / (2.0 * r);
  // Keeps the argument within the range of asin; at 1 the result is two opposite bars.
  if (x > 1.0) x = 1.0;
  return Whole_(std::numbers::pi / std::asin(x));
}

// The sheet ----------------------------------------------------------------------

namespace {

constexpr int kDialogRows = 9;  // 6 ... 28 mm
double g_counts[kDialogRows] = {};
bool g_centre_set = false;
int g_cx = 0, g_cy = 0;

// All nine input fields share one id, because any edit leads to the same recalculation of every
// row.
enum { kIdBreak = 1, kIdOk = 2, kIdEdit = 10 };

// Typed counts are rounded to whole bars and negative ones count as 0, while g_counts itself stays
// as entered.
double Row_Area(int row) {
  double count = std::round(g_counts[row]);
  if (count < 0) count = 0;
  return Round_Decimals(Bar_Area(kStandard_Diameter[row]) * count, 6);
}

void Show_Area(int x, int y, double area) {
  char text[32];
  Bar_Area_Text(area, text, sizeof text);
  Draw_Value_Bar(x, y, 11.0);
  Draw_State_Text(x, y, text, 0x1000, 0);
}

}  // namespace

void Bar_Area_Text(double area, char* text, std::size_t size) {
  if (text && size > 0) std::snprintf(text, size, "%6.2f cm²"_cp, area * 10000.0);
}

void Reset_Bar_Area_Dialog() {
  for (double& c : g_counts) c = 0;
  g_centre_set = false;
}

double Bar_Area_Dialog() {
  if (!g_centre_set) {
    g_cx = NPIXEL_X / 2;
    g_cy = NPIXEL_Y / 2;
    g_centre_set = true;
  }
  int x1 = g_cx - 108, y1 = g_cy - 164, x2 = x1 + 217, y2 = y1 + 329;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // The frame check can move the corners, so the centre is taken from them again before it is
  // kept.
  g_cx = x1 + 108;
  g_cy = y1 + 164;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Bew.fläche Stabstahl"_cp, 40, 1);

  const int label_x = x1 + 15, field_x = x1 + 70, area_x = x1 + 115;
  const int top = y1 + 35;
  for (int row = 0; row < kDialogRows; ++row) {
    const int y = top + 25 * row;
    char label[16];
    std::snprintf(label, sizeof label, "î%3d ="_cp,
                  static_cast<int>(std::lround(kStandard_Diameter[row] * 1000)));
    Draw_Funny_Text_to_PS(label_x, y + 14, label, 0x1000, 2);
    Add_Float_to_PS(field_x, y, 2, "%2.0f", 1, kIdEdit, &g_counts[row]);
  }
  const int line_y = top + 25 * kDialogRows + 4;
  Draw_Funny_Line_to_PS(1, x1 + 10, line_y, x2 - 10, line_y);
  const int sum_y = line_y + 22;
  Draw_Funny_Text_to_PS(label_x, sum_y, "▓ ="_cp, 0x1000, 2);

  const int brk = Add_Single_Button_to_PS(x1 + 16, y2 - 36, 1, kIdBreak, nullptr,
                                          &PS_BREAK_RASTER, 0);
  Prepare_Button(brk, 1, "abbrechen");
  const int ok = Add_Single_Button_to_PS(x2 - 50, y2 - 36, 1, kIdOk, nullptr, &PS_OK_RASTER, 0);
  Prepare_Button(ok, 1, "übernehmen"_cp);
  Set_Windows_OK_Button(kIdOk);
  Set_Windows_Break_Button(kIdBreak);
  Activate_Prop_Sheet();

  double sum = 0;
  int code = 0;
  do {
    // Areas and sum are drawn before each wait for input, so kept counts show their areas as soon
    // as the sheet opens.
    sum = 0;
    for (int row = 0; row < kDialogRows; ++row) {
      const double area = Row_Area(row);
      sum += area;
      Show_Area(area_x, top + 25 * row + 14, area);
    }
    Show_Area(area_x, sum_y, sum);
    code = Edit_Prop_Sheet();
  } while (code != kIdOk && code != kIdBreak);

  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_cx += dx;
  g_cy += dy;
  Undefine_Prop_Sheet();
  // Row areas are never negative, so -1.0 cannot be mistaken for a sum.
  if (code == kIdBreak) return -1.0;
  // The sum of the values as they stand at OK.
  sum = 0;
  for (int row = 0; row < kDialogRows; ++row) sum += Row_Area(row);
  return sum;
}

double Bar_Area_Dialog_Count(int row) {
  return row >= 0 && row < kDialogRows ? g_counts[row] : 0.0;
}
