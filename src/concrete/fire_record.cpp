// The fire record of a section, the node filter and the temperature at a
// point of a temperature field.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "concrete/fire.hpp"

// Holds the shared fire and heat records, clears and resets fire records, keeps the node filter
// and interpolates a temperature field at a point. The filter is global state that stays in force
// until it is set again or cleared, and Get_Grid_Temperature does not consult it.
Fire_Record Global_Fire_Record{};
Heat_Record Global_Heat_Record{};

namespace {

int g_node_filter = 0;

void Free_Array(double** p) {
  if (*p) MEM_FREE(*p);
  *p = nullptr;
}

bool Inside(const Temperature_Node* nodes, int count, std::int32_t i) {
  return i >= 0 && i < count && nodes[i].kind != 0;
}

// The straight line through two nodes at x; a node standing in for a
// missing one (the same abscissa) gives its own value.
double Along(double x1, double v1, double x2, double v2, double x) {
  if (std::fabs(x2 - x1) < 1e-6) return (v1 + v2) * 0.5;
  double v = 0.0;
  Interpolate_Linear(x1, v1, x2, v2, x, &v);
  return v;
}

}  // namespace

void Clear_Fire_Record_Results(Fire_Record* rec) {
  // Frees the result arrays and sets their pointers to null, so clearing twice does not free
  // twice. The section input stays as it is.
  Reset_Temperature_Field(&rec->field);
  Free_Array(&rec->zone_temperatures);
  Free_Array(&rec->zone_factors);
  rec->a_z = rec->k_m = rec->theta_m = 0.0;
  rec->y_M = rec->z_M = 0.0;
  rec->theta_M = rec->k_M = 0.0;
  rec->theta_ref = rec->k_ref = 0.0;
}

void Reset_Fire_Record(Fire_Record* rec) {
  // Must come before the assignment, which overwrites the array pointers and would leak their
  // memory.
  Clear_Fire_Record_Results(rec);
  *rec = Fire_Record{};
}

void Set_Fire_Node_Filter(int mode) { g_node_filter = mode; }
void Clear_Fire_Node_Filter() { g_node_filter = 0; }
int Fire_Node_Filter() { return g_node_filter; }

double Get_Grid_Temperature(double y, double z, int count, const Temperature_Node* nodes) {
  if (count < 1 || !nodes) return 0.0;
  if (y < nodes[0].y || z < nodes[0].z) return 0.0;
  const Temperature_Node& last = nodes[count - 1];
  // Points past the last node are mirrored back, as the field is taken to be symmetric there: with
  // last.y = 15, y = 20 reads the value at 10.
  if (y > last.y) y = 2.0 * last.y - y;
  if (z > last.z) z = 2.0 * last.z - z;
  int p = -1;
  for (int i = 0; i < count; ++i)
    if (nodes[i].y >= y && nodes[i].z >= z) {
      p = i;
      break;
    }
  if (p < 0) return 0.0;
  if (!Inside(nodes, count, p)) {
    const Temperature_Node& P = nodes[p];
    const std::int32_t around[4] = {P.prev_y, P.next_y, P.prev_z, P.next_z};
    int found = -1;
    for (std::int32_t j : around)
      if (Inside(nodes, count, j)) {
        found = j;
        break;
      }
    if (found < 0) return 0.0;
    p = found;
  }
  const Temperature_Node& P = nodes[p];
  if (p == 0) return P.temperature;
  const Temperature_Node* A = Inside(nodes, count, P.prev_y) ? &nodes[P.prev_y] : &P;
  const bool d_missing = !Inside(nodes, count, P.prev_z);
  const Temperature_Node* D = d_missing ? &P : &nodes[P.prev_z];
  const Temperature_Node* C = nullptr;
  if (!d_missing && Inside(nodes, count, D->prev_y))
    C = &nodes[D->prev_y];
  else
    C = d_missing ? A : D;
  // Interpolates along y on the two z levels, then between them along z.
  const double top = Along(P.y, P.temperature, A->y, A->temperature, y);
  const double bottom = Along(D->y, D->temperature, C->y, C->temperature, y);
  return Along(P.z, top, D->z, bottom, z);
}
