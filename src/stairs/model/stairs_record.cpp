// The staircase record: the run's instance, the defaults of a new staircase
// and the clearing of the result blocks.
#include "stairs/model/stairs_record.hpp"

#include <cmath>
#include <cstring>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_normalise.hpp"
#include "common/memory.hpp"
#include "material/grade_lists.hpp"
#include "stairs/model/grade_values.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_internal.hpp"

Stairs_Record Current_Stairs;

Bar_Options_Record* (*Stairs_New_Bar_Options)() = Bar_Options_New;

void Clear_Flight_Result_Block(Flight_Result_Block* block) {
  if (!block) return;
  for (auto& group : block->group_arrays)
    for (double*& array : group)
      if (array) MEM_FREE(array);
  if (block->positions) MEM_FREE(block->positions);
  if (block->points) MEM_FREE(block->points);
  // The console texts are not the block's own: only forgotten.
  std::memset(block, 0, sizeof(*block));
}

bool Keep_Landing_Combinations(Landing_Result_Block* block, int rows) {
  if (!block) return false;
  if (block->node_combinations) MEM_FREE(block->node_combinations);
  if (block->element_combinations) MEM_FREE(block->element_combinations);
  block->node_combinations = nullptr;
  block->element_combinations = nullptr;
  block->combination_rows = 0;
  const int nodes = block->nodes ? block->node_count : 0;
  const int elements = block->elements ? block->element_count : 0;
  for (int i = 0; i < nodes; ++i) block->nodes[i].combination = nullptr;
  for (int i = 0; i < elements; ++i) block->elements[i].combination = nullptr;
  if (rows < 1) return true;
  const auto count = [rows](int records) {
    return static_cast<std::size_t>(records > 0 ? records : 0) * static_cast<std::size_t>(rows);
  };
  if (nodes > 0)
    block->node_combinations = static_cast<Landing_Node_Combination*>(
        MEM_CALLOC(count(nodes), sizeof(Landing_Node_Combination)));
  if (elements > 0)
    block->element_combinations = static_cast<Landing_Element_Combination*>(
        MEM_CALLOC(count(elements), sizeof(Landing_Element_Combination)));
  if ((nodes > 0 && !block->node_combinations) ||
      (elements > 0 && !block->element_combinations)) {
    Keep_Landing_Combinations(block, 0);
    return false;
  }
  block->combination_rows = rows;
  for (int i = 0; i < nodes; ++i)
    block->nodes[i].combination = block->node_combinations + count(i);
  for (int i = 0; i < elements; ++i)
    block->elements[i].combination = block->element_combinations + count(i);
  return true;
}

void Clear_Landing_Result_Block(Landing_Result_Block* block) {
  if (!block) return;
  if (block->node_combinations) MEM_FREE(block->node_combinations);
  if (block->element_combinations) MEM_FREE(block->element_combinations);
  if (block->elements) MEM_FREE(block->elements);
  if (block->nodes) MEM_FREE(block->nodes);
  if (block->supports) MEM_FREE(block->supports);
  std::memset(block, 0, sizeof(*block));
}

void Clear_Stairs_Results(Stairs_Record* record) {
  if (!record) return;
  record->calc_state = 0;
  record->analysed = Analysed_Stairs_Geometry{};
  for (auto& block : record->flight_results) Clear_Flight_Result_Block(&block);
  for (auto& block : record->landing_results) Clear_Landing_Result_Block(&block);
  record->landing_result_count = 0;
  Material_Set_Clear(&record->materials);
}

int Stairs_Defaults(Stairs_Record* r) {
  if (!r) return 0;
  // Give back what an earlier fill left in the record.
  for (auto& block : r->flight_results) Clear_Flight_Result_Block(&block);
  for (auto& block : r->landing_results) Clear_Landing_Result_Block(&block);
  Material_Set_Free(&r->materials);
  Bar_Options_Free(r->bar_options);
  std::memset(r, 0, sizeof(*r));
  Material_Set_Reset(&r->materials);

  r->adjust_tread = 1;
  r->adjust_riser = 1;
  r->compatibility_rules = 1;
  r->rule_2s_plus_a = 1;
  r->rule_a_minus_s = 1;
  r->rule_a_plus_s = 1;
  r->adjust_step_count = 1;
  r->step_rules_on = 0;
  // The limits an input file without them gets: with a smallest tread of 0
  // and a largest riser of 0 the riser row would read 14 .. 0.
  r->tread_min = 22;
  r->tread_max = 37;
  r->riser_min = 14;
  r->riser_max = 20;
  r->rule_2s_plus_a_value = 65;
  r->rule_a_minus_s_value = 12;
  r->rule_a_plus_s_value = 46;
  // The tolerance that input files without one get: with 0 no rule could
  // ever hold.
  r->rule_tolerance = 1.5;

  r->flight_count = 2;
  r->steps_per_flight = 8;
  r->foot_connection = 1;
  r->head_connection = 0;
  r->intermediate_connection = 2;
  r->lower_landing_support = 0;
  r->upper_landing_support = 0;
  r->intermediate_landing_support = 1;
  r->flight_width = 115;
  r->total_rise = 275;
  r->slab_thickness = 16;
  // The riser the step rules derive, H / (m n) = 275 / 16: eight risers
  // fill each storey of 137.5 cm, so the flight meets every landing flush
  // (compensating layers of 0, the last step a full riser). 17.2 overran a
  // storey by 1 mm: the form showed a layer of -0.1 cm, a rigid joint
  // failed the geometry check. 2 s + a = 63.9, a - s = 12.3, a + s = 46.7:
  // every step rule holds within its tolerance, and so it does with a
  // riser of 17.5 (64.5, 12.0, 47.0); a tread of 30 would break a + s there.
  r->tread = 29.5;
  r->riser = 275.0 / 16;
  r->stairwell_width = 290;
  r->lower_landing_length = 160;
  r->upper_landing_length = 160;
  // Landings of 20 cm: with 18 cm and the axis distances below the lower
  // landing would need shear reinforcement at the corner where the rigidly
  // joined flight meets it (VEd / VRd,ct 1.01 there, 0.97 with 20 cm).
  r->lower_landing_thickness = 20;
  r->upper_landing_thickness = 20;
  r->intermediate_landing_thickness = 20;
  r->plate_analysis_param = 20;

  r->lower_console_thickness = r->lower_load_console_thickness = 9;
  r->upper_console_thickness = r->upper_load_console_thickness = 9;
  r->intermediate_console_thickness = r->intermediate_load_console_thickness = 9;
  r->lower_console_length = r->upper_console_length = r->intermediate_console_length = 20;
  r->lower_console_bearing_distance = r->upper_console_bearing_distance =
      r->intermediate_console_bearing_distance = 10;
  r->lower_console_axis_distance = r->upper_console_axis_distance =
      r->intermediate_console_axis_distance = 3;

  r->unit_weight_slab = 25;
  r->unit_weight_steps = 24;
  r->lower_landing_live_load = 3;
  r->flight_live_load = 5;
  r->upper_landing_live_load = 3;
  r->intermediate_landing_live_load = 3;
  r->lower_landing_extra_dead_load = 1.5;
  r->flight_extra_dead_load = 4;
  r->upper_landing_extra_dead_load = 1.5;
  r->intermediate_landing_extra_dead_load = 1.5;
  r->live_load_category = 1;

  r->design_code = 0;
  r->derived_minus_one = -1;
  // Axis distances of 3.5 cm: with the bars of 16 mm the cover
  // c = a - ds/2 = 27 mm keeps cnom = 26 mm of the default exposure class
  // XC1 under every code (3.0 cm gave 22 mm).
  r->lower_landing_cover_top = r->lower_landing_cover_bottom = 3.5;
  r->upper_landing_cover_top = r->upper_landing_cover_bottom = 3.5;
  r->intermediate_landing_cover_top = r->intermediate_landing_cover_bottom = 3.5;

  r->print_system_drawing = 1;
  r->print_dimensions = 1;
  r->print_material = 1;
  r->print_loads = 1;
  r->print_design_parameters = 1;
  r->print_flight = 1;
  r->print_consoles = 1;
  r->print_landings = 1;
  r->print_load_summary = 1;
  r->print_design_values = 1;
  r->print_support_forces = 1;
  r->print_connection_forces = 1;
  r->print_internal_forces = 1;
  r->print_check_results = 1;
  r->print_load_summary_graphic = r->print_load_summary_table = 1;
  r->print_design_flight_graphic = r->print_design_landing_contour = r->print_design_table = 1;
  r->print_checks_flight_graphic = r->print_checks_landing_contour = r->print_checks_table = 1;
  r->print_bending_design = r->print_shear_design = r->print_crack_check =
      r->print_stress_check = 1;
  r->print_min_reinforcement = r->print_crack_width_limit = 1;
  r->print_stress_rebar = r->print_stress_concrete = 1;
  r->print_graphics_a = r->print_tables_a = r->print_contours_b = r->print_tables_b = 1;
  // Every flight type and landing is printed (and the landings analysed):
  // with these filters off a new staircase would show no results at all.
  // Input files written before the filters existed read them as 1 too.
  r->print_flight_lower = r->print_flight_upper = r->print_flight_intermediate = 1;
  r->print_landing_lower = r->print_landing_upper = r->print_landing_intermediate = 1;
  r->print_selection_index = -1;
  r->print_check_summary = 1;
  r->print_additional_info = 1;
  r->print_ndp_list = 1;
  r->print_extent_minimal = 1;

  // Input variant 2 with the top of the flight flush with the top of both
  // landings (heights = landing thickness 20) and step-on zones of 14 cm at
  // the foot and 12 cm at the head: a new staircase then passes every
  // dimension check, with three flights too (the slab's 11.4 cm on the
  // landing at a foot reach past the console distance of 10 cm; a foot
  // zone of 12 cm left 9.4). The variant-1 lengths follow from them; the
  // flight length is 8 x 29.5 = 236 (seven treads and the two end offsets).
  r->input_variant = 2;
  r->variant2_foot_height = 20;
  r->variant2_head_height = 20;
  r->variant2_foot_length = 14;
  r->variant2_head_length = 12;
  double head_offset = 0;
  Convert_Input_Variant(2, r->slab_thickness, r->tread, r->riser, r->steps_per_flight,
                        r->foot_step_on_length, r->foot_step_offset, r->head_step_on_length,
                        head_offset, r->variant2_foot_height, r->variant2_foot_length,
                        r->variant2_head_height, r->variant2_head_length, r->flight_length);
  r->head_step_offset = head_offset;

  r->bar_options = Stairs_New_Bar_Options();
  if (!r->bar_options) Exit_Out_Of_Memory();
  r->bar_options->Din_Concrete_Pos = 9;
  // Position 3 of the buildings' steel list is a separator where the list
  // carries B550 and B600; the editor moves it off at once, and so does a
  // new staircase here, so that a document written without the editor names
  // the steel (B500) too.
  r->bar_options->Din_Rebar_Pos = Rebar_List_Skip_Separator(3, 1);
  r->bar_options->Din_Exposure_XC = 2;
  // The editor names the grades and the exposure class in both codes'
  // parts; a new staircase does so too, so that it is the same staircase
  // under either code.
  r->bar_options->Ec2_Concrete_Pos = r->bar_options->Din_Concrete_Pos;
  r->bar_options->Ec2_Rebar_Pos = r->bar_options->Din_Rebar_Pos;
  r->bar_options->Ec2_Exposure_XC = r->bar_options->Din_Exposure_XC;
  // The options as the input reader leaves them (it normalises what it
  // reads), so that saving and reading a new staircase changes nothing.
  Bar_Options_Normalise(r->bar_options, -1);
  // With the limits given as factors, the admissible stresses follow from
  // the factors and the chosen grades.
  Follow_Stairs_Stress_Limits(r);

  Derive_Stairs_Geometry(r, 0, nullptr);
  return 0;
}
