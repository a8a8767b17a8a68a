// Point lists and chain dimensions.

#include "document/point_lists.hpp"

#include <cmath>
#include <cstring>

#include "common/geometry/geometry.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "document/dimensions.hpp"

namespace {

// Turns a list of collected points into a row of dimensions. Both chain functions first check the
// list, then move the points onto the dimension line, sort them and let Pair_ draw a dimension
// between neighbours, keeping the largest level it returns. The list owns its points:
// Point_List_Append allocates them and a completed chain frees them, so pointers kept by the
// caller are dangling afterwards. When a check refuses the list, nothing has been moved or freed
// and the points still belong to the caller.
const Plot_Point& P(const void* item) { return *static_cast<const Plot_Point*>(item); }

int Compare_(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// By x, then by y: x compared at a resolution of 1e-6 drawing units so that
// points projected onto a vertical line count as of equal x.
int Compare_Along_Line(const void* a, const void* b) {
  // x values of 2.0000001 and 2.0000004 both round to 2.000000, so y decides their order.
  int c = Compare_(Round_Decimals(P(a).x, 6), Round_Decimals(P(b).x, 6));
  return c != 0 ? c : Compare_(P(a).y, P(b).y);
}

double Pair_(const Plot_Point& p, const Plot_Point& q, const char* unit, double h, double u,
             int mode) {
  // The unit is matched exactly: "CM" or "cm " falls through to the length writer, as null does.
  if (unit && std::strcmp(unit, "cm") == 0) {
    // The level 0.0 leaves the caller's maximum unchanged, since that starts at 0.
    if (u > -1e-5 && u < 1e-5) return 0.0;
    return Plot_Dimension_In_Unit(mode, p.x, p.y, q.x, q.y, h, u);
  }
  if (unit && std::strcmp(unit, "mm") == 0)
    return Plot_Dimension_Decimal(p.x, p.y, q.x, q.y, h, mode);
  return Plot_Dimension_Length(p.x, p.y, q.x, q.y, h);
}

void Release_(PtrArr* list, int i) {
  void* item = PtrArr_Get(list, i);
  if (item) MEM_FREE(item);
  // Emptying the slot keeps Release_All from freeing the same point again after the drawing loop
  // has released it.
  PtrArr_Set(list, i, nullptr);
}

void Release_All(PtrArr* list) {
  for (int i = 0; i < PtrArr_Count(list); ++i) Release_(list, i);
  PtrArr_Clear(list);
}

}  // namespace

int Point_List_Append(PtrArr* list, double x, double y) {
  if (!list) return 0;
  auto* p = static_cast<Plot_Point*>(MEM_MALLOC(sizeof(Plot_Point)));
  if (!p) return 0;
  p->x = x;
  p->y = y;
  // Inserting at the current count appends. On failure the list does not hold the point, so it has
  // to be freed here.
  if (!PtrArr_Insert(list, PtrArr_Count(list), p)) {
    MEM_FREE(p);
    return 0;
  }
  return 1;
}

int Compare_Point_X_Descending(const void* a, const void* b) { return Compare_(P(b).x, P(a).x); }
int Compare_Point_X_Ascending(const void* a, const void* b) { return Compare_(P(a).x, P(b).x); }
int Compare_Point_Y_Descending(const void* a, const void* b) { return Compare_(P(b).y, P(a).y); }
int Compare_Point_Y_Ascending(const void* a, const void* b) { return Compare_(P(a).y, P(b).y); }

double Plot_Dimension_Chain_Line(PtrArr* list, const char* unit, double x0, double y0,
                                 double angle, double h, double u, int mode) {
  const int n = PtrArr_Count(list);
  if (n < 2) return 0.0;
  for (int i = 0; i < n; ++i)
    if (!PtrArr_Get(list, i)) return 0.0;
  double lx = x0, ly = y0;
  // In the turned system the line is level, so ly alone describes it; lx is not used further.
  Transform_To_Local(&lx, &ly, 1, 0.0, 0.0, angle, 1.0);
  for (int i = 0; i < n; ++i) {
    auto* p = static_cast<Plot_Point*>(PtrArr_Get(list, i));
    double x = p->x, y = p->y;
    Transform_To_Local(&x, &y, 1, 0.0, 0.0, angle, 1.0);
    // This is the projection: with angle 0 and a base point (0, 2), the point (3, 7) becomes (3,
    // 2).
    y = ly;
    Transform_To_Global(&x, &y, 1, 0.0, 0.0, angle, 1.0);
    p->x = x;
    p->y = y;
    PtrArr_Set(list, i, p);
  }
  PtrArr_Sort(list, Compare_Along_Line);
  double level = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    level = std::fmax(level, Pair_(P(PtrArr_Get(list, i)), P(PtrArr_Get(list, i + 1)), unit, h,
                                   u, mode));
    Release_(list, i);
  }
  Release_All(list);
  return level;
}

double Plot_Dimension_Chain_Axis(PtrArr* list, const char* unit, int direction, double c,
                                 double h, double u, int mode) {
  const int n = PtrArr_Count(list);
  if (n < 2) return 0.0;
  // Indexed by direction, so the order must stay 0 to 3; the even entries compare x, the odd ones
  // y.
  static const PtrArr_Item_Cmp kOrders[4] = {Compare_Point_X_Descending,
                                             Compare_Point_Y_Descending,
                                             Compare_Point_X_Ascending, Compare_Point_Y_Ascending};
  if (direction < 0 || direction > 3) return 0.0;
  for (int i = 0; i < n; ++i)
    if (!PtrArr_Get(list, i)) return 0.0;
  PtrArr_Sort(list, kOrders[direction]);
  const bool horizontal = direction == 0 || direction == 2;
  double level = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    auto* p = static_cast<Plot_Point*>(PtrArr_Get(list, i));
    auto* q = static_cast<Plot_Point*>(PtrArr_Get(list, i + 1));
    const double d = horizontal ? q->x - p->x : q->y - p->y;
    // A skipped pair still releases its first point, and the next dimension starts from the second
    // one.
    if (!(d > -1e-5 && d < 1e-5)) {
      if (horizontal)
        p->y = q->y = c;
      else
        p->x = q->x = c;
      level = std::fmax(level, Pair_(*p, *q, unit, h, u, mode));
    }
    Release_(list, i);
  }
  Release_All(list);
  return level;
}
