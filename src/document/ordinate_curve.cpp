// Ordinate curve along a member.

#include "document/ordinate_curve.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/text.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"

namespace {

// Draws an ordinate curve along a member into the document held by the shared Grafic_State, and
// manages the records that own the curve's arrays. A record must be initialised before it is a
// copy target or is freed, because both act on the pointers they find in it. Drawing turns the
// member onto local x, builds tips and text points there, and turns them back before plotting.
// Paper sizes in cm are divided by y_scale to get drawing units.
UVD_Grafic_State& S() { return Grafic_State; }

void Line_Type(int n, const char* pattern) {
  File_Printf(S().document, " 38 %d %s %d\n", n, pattern, 0);
}
void Pen_(int n) { File_Printf(S().document, " 4 %d\n", n); }

double* Zeroed_(int n) {
  if (n <= 0) return nullptr;
  return static_cast<double*>(Mem_Realloc_Counted(nullptr, sizeof(double) * n, 1));
}

void Copy_Array_(double** dst, const double* src, int n) {
  // An empty source releases the destination's array instead of leaving old values behind.
  if (n < 1 || !src) {
    Mem_Free_Null(dst);
    return;
  }
  *dst = static_cast<double*>(Mem_Realloc_Counted(*dst, sizeof(double) * n, 0));
  std::memcpy(*dst, src, sizeof(double) * n);
}

}  // namespace

void Ordinate_Curve_Init(Ordinate_Curve* c, int n) {
  if (!c) return;
  *c = Ordinate_Curve{};
  c->fill_pattern = 11;
  c->dashed_fibre = 1;
  c->second_style = 2;
  c->n = n;
  c->positions = Zeroed_(n);
  c->values = Zeroed_(n);
  c->factor = 1.0;
  c->text_offset = 0.3;
  c->decimals = 2;
  c->flip = 1;
}

void Ordinate_Curve_Copy(Ordinate_Curve* dst, const Ordinate_Curve* src) {
  if (!dst || !src || dst == src) return;
  // The struct assignment below overwrites both pointers with those of src. Setting dst's own
  // resized arrays aside and restoring them keeps two records from owning, and later freeing, the
  // same memory.
  double* positions = dst->positions;
  double* values = dst->values;
  Copy_Array_(&positions, src->positions, src->n);
  Copy_Array_(&values, src->values, src->n);
  *dst = *src;
  std::memcpy(dst->name, src->name, sizeof dst->name);
  dst->name[sizeof dst->name - 1] = '\0';
  dst->positions = positions;
  dst->values = values;
}

void Ordinate_Curve_Free(Ordinate_Curve* c) {
  if (!c) return;
  Mem_Free_Null(&c->positions);
  Mem_Free_Null(&c->values);
}

void Ordinate_Curve_Draw(const Ordinate_Curve* c) {
  if (!c || !c->positions || !c->values) return;
  const int n = c->n;
  const double L = std::hypot(c->x2 - c->x1, c->y2 - c->y1);
  const double sy = S().y_scale;
  if (L * sy < 0.1 || n < 1) return;

  // Slots 0 to n-1 hold the tips, n holds P2 and n+1 holds P1, so the polygon closes back along
  // the member.
  std::vector<double> X(n + 2), Y(n + 2), A(n), B(n), C(n), D(n);
  const double t = c->text_offset / sy;
  X[n] = c->x2;
  Y[n] = c->y2;
  X[n + 1] = c->x1;
  Y[n + 1] = c->y1;
  const double alpha = Calc_Direction_Angle(c->x1, c->y1, c->x2, c->y2);
  Transform_To_Local(&X[n], &Y[n], 2, 0.0, 0.0, alpha, 1.0);

  // Tips and text points in the member frame, the member along local x.
  const double side = c->flip ? -1.0 : 1.0;
  for (int i = 0; i < n; ++i) {
    const double v = c->values[i];
    A[i] = std::min(c->positions[i], L) + X[n + 1];
    B[i] = Y[n + 1];
    X[i] = A[i];
    Y[i] = B[i] + c->factor * side * v;
    C[i] = A[i];
    // With flip set, factor 10 and t 30, value 5 has its tip at -50 and its text at -80 from the
    // member; value -5 gives 50 and 80.
    D[i] = v > 0 ? Y[i] + side * t : Y[i] - side * t;
  }
  Transform_To_Local(X.data(), Y.data(), n + 2, 0.0, 0.0, -alpha, 1.0);
  Transform_To_Local(A.data(), B.data(), n, 0.0, 0.0, -alpha, 1.0);
  Transform_To_Local(C.data(), D.data(), n, 0.0, 0.0, -alpha, 1.0);

  Line_Type(0, " ");
  Pen_(1);
  if (c->fill_pattern >= 0) Plot_Fill_Pattern(c->fill_pattern);
  if (S().fill_patterns) Write_Polygon_Record(n + 2, X.data(), Y.data());
  Plot_Polygon_Outline(n + 2, X.data(), Y.data());

  // A negative precision would make printf fall back to six decimals.
  const int decimals = std::clamp(c->decimals, 0, 20);
  const double r = 0.25 / sy;
  double d_prev = 0.0;
  for (int i = 0; i < n; ++i) {
    const double v = c->values[i];
    // The last station reuses the previous difference, so it never counts as turning.
    const double d = i < n - 1 ? c->values[i + 1] - v : d_prev;
    Plot_Line(A[i], B[i], X[i], Y[i]);
    // A zero step counts as rising: values 0, 5, 5, 3 turn at the second 5. As d_prev starts at 0,
    // a curve that falls from its first station turns there too.
    const bool turning = (d_prev >= 0 && d < 0) || (d_prev < 0 && d >= 0);
    if (i == 0 || i == n - 1 || turning) Plot_Text_Aligned(C[i], D[i], 4, 4, "%.*f", decimals, v);
    if (turning) {
      const double mx = (X[i] + A[i]) / 2, my = (Y[i] + B[i]) / 2;
      Plot_Fill_Pattern(0);
      Plot_Filled_Circle(mx, my, r);
      Pen_(1);
      Plot_Arc(mx, my, r, 0.0, 360.0);
      Plot_Text_Aligned(mx, my, 4, 4, "%c", v < 0 ? '-' : '+');
    }
    d_prev = d;
  }

  Line_Type(0, " ");
  Pen_(3);
  Plot_Line(c->x1, c->y1, c->x2, c->y2);

  if (c->dashed_fibre) {
    double fx[2] = {c->x1, c->x2}, fy[2] = {c->y1, c->y2};
    Transform_To_Local(fx, fy, 2, 0.0, 0.0, alpha, 1.0);
    fy[0] -= 0.1 / sy;
    fy[1] -= 0.1 / sy;
    Transform_To_Local(fx, fy, 2, 0.0, 0.0, -alpha, 1.0);
    Pen_(1);
    Line_Type(2, "0.1 0.1");
    Plot_Line(fx[0], fy[0], fx[1], fy[1]);
  }
}
