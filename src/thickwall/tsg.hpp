#pragma once
// Partial section forces of a line cross-section: the line sections of the
// thick-walled model form a tree (an array whose items may carry sub-arrays
// of finer pieces).  Its elements are the top items or, flattened, the
// leaves in depth-first order; the table holds the shear stresses of every
// element for one force vector, the largest utilisation and the residuals
// of the equilibrium of V_y, V_z and the torsion.

#include <cstdint>

#include "thickwall/dwqb_results.hpp"
#include "thickwall/plate_stresses.hpp"

// One block: the header, then `capacity` entries; `entries` points to them.
struct TSG_Result {
  Partial_Section_Stress* entries;
  std::int32_t count;
  std::int32_t capacity;
  std::int32_t n_cells;
  double max_utilisation;
  double residual_vy;  // sum of flow 1 - V_y
  double residual_vz;  // sum of flow 2 - V_z
  double reserved;
  double residual_t;  // sum of the torsion contributions - (T_p + T_s)
};

// 1 for a null array or one of fewer than two items, else the sum of the
// items' leaf counts.
std::int32_t Count_TSG_Leaves(const DWQB_Line_Section_Array* array);
// The top items, or flattened the leaves (a single top item is flattened
// through); 0 for a null array.
std::int32_t Count_TSG_Elements(const DWQB_Line_Section_Array* array, int flattened);
// Leaf n of the item's subtree (*number = n), or the item itself (*number =
// 0) when it has no subtree or n is beyond its leaves.
DWQB_Line_Section* Find_TSG_Leaf(DWQB_Line_Section* item, std::int32_t n, std::int32_t* number);
// Element n; *top the top item that holds it, *sub its leaf number there
// (-1 when the top item has no pieces, 0 when it has fewer than two).
DWQB_Line_Section* Get_TSG_Element(const DWQB_Line_Section_Array* array, std::int32_t n, int flattened,
                                   std::int32_t* top, std::int32_t* sub);
DWQB_Line_Section* Find_TSG_Element(const DWQB_Line_Section_Array* array, std::int32_t n, int flattened,
                                    std::int32_t* top, std::int32_t* sub);
int Calc_TSG_Element_Stresses(const double* forces, const DWQB_Line_Section* section, double strength,
                              Partial_Section_Stress* out);
// forces: N, V_y, V_z, T_p, M_y, M_z, T_s, M_w.  The block in *holder is
// reused while it holds enough entries.  1, or 0 (null holder, forces or
// array; no memory: *holder null; an element not found).
int Build_TSG_Tree(const double* forces, const DWQB_Line_Section_Array* array, double strength, TSG_Result** holder,
                   std::int32_t min_capacity, int flattened);
void Free_TSG_Tree(TSG_Result* result);
