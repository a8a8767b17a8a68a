#pragma once
// Result state shared by the readers, accessors and writers of the plate
// analysis (not for other callers).

#include <cstdint>

#include "plate/plate_results.hpp"

namespace plate_results {

enum Element_Table_Record {
  EL_MIN_MOMENT = 0,
  EL_MAX_MOMENT,
  EL_MIN_SHEAR,
  EL_MAX_SHEAR,
  EL_MIN_PRESSURE,
  EL_MAX_PRESSURE,
  EL_MEAN_PRESSURE,
  EL_SUM_PRESSURE,
  EL_MIN_DEFLECTION,
  EL_MAX_DEFLECTION,
  EL_TABLE_SIZE
};
enum Node_Table_Record {
  ND_MIN_PRESSURE = 0,
  ND_MAX_PRESSURE,
  ND_MEAN_PRESSURE,
  ND_SUM_PRESSURE,
  ND_MIN_DEFLECTION,
  ND_MAX_DEFLECTION,
  ND_TABLE_SIZE
};
enum Anchor_Table_Record {
  AN_MIN_FORCE = 0,
  AN_MAX_FORCE,
  AN_MEAN_FORCE,
  AN_SUM_FORCE,
  AN_MIN_DEFLECTION,
  AN_MAX_DEFLECTION,
  AN_TABLE_SIZE
};

struct State {
  std::int32_t cached = -1;
  bool stale = true;
  // The combination whose results could not be read (said once), until the
  // next solver run; -1 none.
  std::int32_t failed = -1;
  // counts of the loaded arrays (-1: nothing loaded)
  std::int32_t elements = -1, nodes = -1, anchors = -1;
  FE_Element_Result* raw_elements = nullptr;
  FE_Element_Result* smooth_elements = nullptr;
  FE_Node_Result* raw_nodes = nullptr;
  FE_Node_Result* smooth_nodes = nullptr;
  FE_Anchor_Result* anchor_results = nullptr;
  // Unsmoothed results stand for the smoothed ones: no copy is made.
  bool smooth_elements_raw = false, smooth_nodes_raw = false;
  FE_Element_Result element_table[EL_TABLE_SIZE] = {};
  FE_Node_Result node_table[ND_TABLE_SIZE] = {};
  FE_Anchor_Result anchor_table[AN_TABLE_SIZE] = {};
};

State& Results();

// The element array of the loaded combination, smoothed or raw.
const FE_Element_Result* Elements(bool smoothed);
const FE_Node_Result* Nodes(bool smoothed);
// Whether the current model asks for smoothed element results.
bool Smooth_Elements_Default();

}  // namespace plate_results
