// The fields of the staircase input in the order of its file.
#include "stairs/model/stairs_fields.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

using F = Stairs_Input_Field;
using R = Stairs_Record;

// A default-constructed entry already has kind kLine, so this needs no settings. Since it is no
// value, it also ends the value count of the line before it in Stairs_Input_Line_Count.
constexpr F Line() { return F{}; }
// Marks the place of the parameter blocks without holding a member pointer. Value() is false for
// it, so the loops over the record's fields pass over it and the count of the line before it stops
// here: the line with design_code counts one value.
constexpr F Blocks() {
  F f;
  f.kind = F::kBlocks;
  return f;
}
// Starts an entry for an int field; Range, Held, Since and the others each return a changed copy,
// so they can be chained in the table. An entry left without a recalc setting stays kExact, so a
// new field takes part in the comparison of calculation inputs unless its entry says otherwise.
constexpr F I(int32_t R::*field) {
  F f;
  f.kind = F::kInt;
  f.int_field = field;
  return f;
}
// The double counterpart of I. Only one of the two member pointers is ever set, and
// Stairs_Append_Calculation_Input relies on that when it picks the width of a value by testing
// int_field.
constexpr F D(double R::*field) {
  F f;
  f.kind = F::kDbl;
  f.dbl_field = field;
  return f;
}
// A print switch that only the document reads.
constexpr F P(int32_t R::*field) { return I(field).Not_Calculated(); }
// A place of the file that no field fills.
constexpr F Zero_Int() { return I(nullptr); }
// The null member pointer with kind kDbl makes the entry both a value and a placeholder: it takes
// a place in its line but must never be used to reach into a record. The flights' line has three
// of them, so it counts 14 values for 11 record fields.
constexpr F Zero_Dbl() { return D(nullptr); }

// Short names for the shared limits, to keep the table's entries readable. Lengths that may run in
// either direction, such as the step-on lengths and the offset of the first step, take -L to L;
// plain dimensions start at 0 or, where a zero would make no usable step or slab, at Step.
constexpr double L = kStairsMaxLength, T = kStairsMaxThickness, W = kStairsMaxLoad,
                 S = kStairsMaxStep, Step = kStairsMinStep;

// The names of the ranges are the labels of the form and the dialogs.  The
// tread and riser limits of files before version 3 follow from the older
// limits (Read_Stairs_Input); their Since default is not used.
const std::vector<F>& Table() {
  // Built once, on the first call, and constant from then on. The element addresses therefore stay
  // valid, which the pointers kept by Stairs_Ranged_Fields depend on. The position of an entry is
  // its place in the file, while the first argument of Range only orders the checks, so the two
  // may differ: tread_min stands near the end of the table but has check 3, ahead of tread_max
  // with check 4.
  static const std::vector<F> table = {
      // The step rules: switches, then their limits.
      Line(), I(&R::adjust_tread), I(&R::adjust_riser), I(&R::compatibility_rules),
      I(&R::rule_2s_plus_a), I(&R::rule_a_minus_s), I(&R::rule_a_plus_s),
      I(&R::step_rules_on), I(&R::adjust_step_count),
      Line(), D(&R::tread_max).Range(4, {"Auftrittsbreite max", "cm", 0, S}),
      D(&R::riser_min).Range(5, {"Stufenhöhe min"_cp, "cm", 0, S}),
      D(&R::rule_2s_plus_a_value).Range(7, {"2 s + a", "cm", -L, L}),
      D(&R::rule_a_minus_s_value).Range(8, {"a - s", "cm", -L, L}),
      D(&R::rule_a_plus_s_value).Range(9, {"a + s", "cm", -L, L}),
      // The flights.
      Line(), I(&R::flight_count).Range(1, kRange_Flight_Count),
      I(&R::steps_per_flight).Range(2, kRange_Steps_Per_Flight),
      D(&R::flight_width).Range(11, {kRange_Width.name, "cm", kRange_Width.low, L}),
      D(&R::flight_length).Range(12, kRange_Flight_Length),
      D(&R::total_rise).Range(13, {"Gesamthöhe"_cp, "cm", Step, kStairsMaxRise}),
      D(&R::slab_thickness).Range(14, {kRange_Slab_Thickness.name, "cm", Step, T}),
      D(&R::tread).Range(15, {kRange_Tread.name, "cm", Step, S}),
      D(&R::riser).Range(16, {kRange_Riser.name, "cm", Step, S}),
      Zero_Dbl(), Zero_Dbl(), Zero_Dbl(),
      I(&R::foot_connection).Held(0, 2), I(&R::head_connection).Held(0, 2),
      I(&R::intermediate_connection).Held(0, 2),
      // The landings.
      Line(), D(&R::lower_landing_thickness).Range(23, {"Dicke Podest unten", "cm", 0, T}),
      D(&R::lower_landing_length).Range(21, {"Länge Podest unten"_cp, "cm", 0, L}),
      D(&R::upper_landing_thickness).Range(24, {"Dicke Podest oben", "cm", 0, T}),
      D(&R::upper_landing_length).Range(22, {"Länge Podest oben"_cp, "cm", 0, L}),
      D(&R::stairwell_width).Range(20, {"Breite des Treppenhauses", "cm", 0, L}),
      D(&R::intermediate_landing_thickness).Range(25, {"Dicke Zwischenpodest", "cm", 0, T}),
      D(&R::foot_step_on_length).Range(17, {"Antrittslänge"_cp, "cm", -L, L}),
      D(&R::head_step_on_length).Range(18, {"Austrittslänge"_cp, "cm", -L, L}),
      I(&R::lower_landing_support).Held(0, 2), I(&R::upper_landing_support).Wide_Gap().Held(0, 2),
      I(&R::intermediate_landing_support).Held(0, 2), I(&R::plate_analysis_param),
      // The landings' reinforcement: axis distances, base reinforcement.
      Line(),
      D(&R::lower_landing_cover_top)
          .Range(58, {"Achsabstand Podest unten oben", "cm", 0, T}),
      D(&R::lower_landing_cover_bottom)
          .Range(59, {"Achsabstand Podest unten unten", "cm", 0, T}),
      D(&R::upper_landing_cover_top)
          .Range(60, {"Achsabstand Podest oben oben", "cm", 0, T}),
      D(&R::upper_landing_cover_bottom)
          .Range(61, {"Achsabstand Podest oben unten", "cm", 0, T}),
      D(&R::intermediate_landing_cover_top)
          .Range(62, {"Achsabstand Zwischenpodest oben", "cm", 0, T}),
      D(&R::intermediate_landing_cover_bottom)
          .Range(63, {"Achsabstand Zwischenpodest unten", "cm", 0, T}),
      D(&R::lower_landing_base_reinf_top)
          .Range(64, {"Grundbewehrung Podest unten oben", "cm\xFD/m", -W, W}),
      D(&R::lower_landing_base_reinf_bottom)
          .Range(65, {"Grundbewehrung Podest unten unten", "cm\xFD/m", -W, W}),
      D(&R::upper_landing_base_reinf_top)
          .Range(66, {"Grundbewehrung Podest oben oben", "cm\xFD/m", -W, W}),
      D(&R::upper_landing_base_reinf_bottom)
          .Range(67, {"Grundbewehrung Podest oben unten", "cm\xFD/m", -W, W}),
      D(&R::intermediate_landing_base_reinf_top)
          .Range(68, {"Grundbewehrung Zwischenpodest oben", "cm\xFD/m", -W, W}),
      D(&R::intermediate_landing_base_reinf_bottom)
          .Range(69, {"Grundbewehrung Zwischenpodest unten", "cm\xFD/m", -W, W}),
      // The consoles.
      Line(), D(&R::lower_console_thickness).Range(29, {"Dicke Auflagerkonsole unten", "cm", 0, T}),
      D(&R::upper_console_thickness).Range(31, {"Dicke Auflagerkonsole oben", "cm", 0, T}),
      D(&R::intermediate_console_thickness)
          .Range(33, {"Dicke Zwischen-Auflagerkonsole", "cm", 0, T}),
      D(&R::lower_load_console_thickness).Range(30, {"Dicke Lastkonsole unten", "cm", 0, T}),
      D(&R::upper_load_console_thickness).Range(32, {"Dicke Lastkonsole oben", "cm", 0, T}),
      D(&R::intermediate_load_console_thickness)
          .Range(34, {"Dicke Zwischen-Lastkonsole", "cm", 0, T}),
      D(&R::lower_console_length).Range(35, {"Konsollänge unten"_cp, "cm", 0, L}),
      D(&R::upper_console_length).Range(36, {"Konsollänge oben"_cp, "cm", 0, L}),
      D(&R::intermediate_console_length).Range(37, {"Konsollänge zwischen"_cp, "cm", 0, L}),
      D(&R::lower_console_bearing_distance).Range(38, {"Konsolabstand unten", "cm", 0, L}),
      D(&R::upper_console_bearing_distance).Range(39, {"Konsolabstand oben", "cm", 0, L}),
      D(&R::intermediate_console_bearing_distance)
          .Range(40, {"Konsolabstand zwischen", "cm", 0, L}),
      D(&R::lower_console_axis_distance).Range(41, {"Achsabstand Konsole unten", "cm", 0, T}),
      D(&R::upper_console_axis_distance).Range(42, {"Achsabstand Konsole oben", "cm", 0, T}),
      D(&R::intermediate_console_axis_distance)
          .Range(43, {"Achsabstand Zwischenkonsole", "cm", 0, T}),
      // The loads.
      Line(), D(&R::unit_weight_slab).Range(48, {"Wichte Stahlbetonplatten", "kN/m\xFA", 0, W}),
      D(&R::unit_weight_steps).Range(49, {"Wichte Treppenstufen", "kN/m\xFA", 0, W}),
      I(&R::live_load_category),
      D(&R::lower_landing_live_load).Range(50, {"Verkehrslast Podest unten", "kN/m\xFD", 0, W}),
      D(&R::flight_live_load).Range(51, {"Verkehrslast Treppenlauf", "kN/m\xFD", 0, W}),
      D(&R::upper_landing_live_load).Range(52, {"Verkehrslast Podest oben", "kN/m\xFD", 0, W}),
      D(&R::intermediate_landing_live_load)
          .Range(53, {"Verkehrslast Zwischenpodest", "kN/m\xFD", 0, W}),
      D(&R::lower_landing_extra_dead_load)
          .Range(54, {"Ausbaulast Podest unten", "kN/m\xFD", 0, W}),
      D(&R::flight_extra_dead_load).Range(55, {"Ausbaulast Treppenlauf", "kN/m\xFD", 0, W}),
      D(&R::upper_landing_extra_dead_load).Range(56, {"Ausbaulast Podest oben", "kN/m\xFD", 0, W}),
      D(&R::intermediate_landing_extra_dead_load)
          .Range(57, {"Ausbaulast Zwischenpodest", "kN/m\xFD", 0, W}),
      Line(), I(&R::design_code),
      Blocks(),
      // The print switches.  The calculation runs the parts and landings
      // that are printed, and the characteristic combination for the load
      // summary; the program sets the reserved switch and the selection
      // index before every calculation.
      Line(), P(&R::print_system_drawing), P(&R::print_drawing_scale), P(&R::print_dimensions),
      P(&R::print_material), P(&R::print_loads), P(&R::print_design_parameters),
      Line(), I(&R::print_flight), I(&R::print_consoles), I(&R::print_landings),
      Line(), I(&R::print_load_summary).Through_Selection(), P(&R::print_design_values),
      Line(), P(&R::print_support_forces), P(&R::print_connection_forces),
      P(&R::print_internal_forces), I(&R::print_reserved_752).Not_Calculated(),
      I(&R::print_check_results),
      Line(), P(&R::print_load_summary_graphic), P(&R::print_load_summary_table),
      P(&R::print_design_flight_graphic), P(&R::print_design_landing_contour),
      P(&R::print_design_table), P(&R::print_checks_flight_graphic),
      P(&R::print_checks_landing_contour), P(&R::print_checks_table),
      Line(), P(&R::print_bending_design), P(&R::print_shear_design), P(&R::print_crack_check),
      P(&R::print_stress_check), P(&R::print_min_reinforcement), P(&R::print_crack_width_limit),
      P(&R::print_stress_rebar), P(&R::print_stress_concrete),
      Line(), P(&R::print_graphics_a), P(&R::print_tables_a), Zero_Int(), P(&R::print_contours_b),
      P(&R::print_tables_b), P(&R::print_max_reinforcement),
      Line(), P(&R::print_additional_info), I(&R::print_selection_index).Not_Calculated(),
      P(&R::print_check_summary),
      Line(), P(&R::print_extent_minimal),
      // The lines of the later versions.
      Line(), P(&R::print_flight_lower).Since(1, 1), P(&R::print_flight_upper).Since(1, 1),
      P(&R::print_flight_intermediate).Since(1, 1), I(&R::print_landing_lower).Since(1, 1),
      I(&R::print_landing_upper).Since(1, 1), I(&R::print_landing_intermediate).Since(1, 1),
      P(&R::print_ndp_list).Since(1, 1),
      Line(), P(&R::print_elevation).Since(2, 1), P(&R::print_plan).Since(2, 1),
      Line(), D(&R::tread_min).Since(3, 0).Range(3, {"Auftrittsbreite min", "cm", 0, S}),
      D(&R::riser_max).Since(3, 0).Range(6, {"Stufenhöhe max"_cp, "cm", 0, S}),
      D(&R::rule_tolerance).Since(3, 1.5).Range(10, {"Toleranzwert", "cm", 0, L}),
      Line(), D(&R::lower_console_strip_width)
          .Since(4, 0)
          .Range(26, {"Streifenbreite Konsole unten", "cm", 0, L}),
      D(&R::upper_console_strip_width)
          .Since(4, 0)
          .Range(27, {"Streifenbreite Konsole oben", "cm", 0, L}),
      D(&R::intermediate_console_strip_width)
          .Since(4, 0)
          .Range(28, {"Streifenbreite Zwischenkonsole", "cm", 0, L}),
      Line(),
      D(&R::foot_step_offset).Since(5, 0).Range(19, {"Versatz der ersten Stufe", "cm", -L, L}),
      Line(), I(&R::input_variant).Since(6, 1).Held(1, 2),
      D(&R::variant2_foot_length)
          .Since(6, 0)
          .Range(45, {"Antrittsbreite (Variante 2)", "cm", -L, L}),
      D(&R::variant2_head_length)
          .Since(6, 0)
          .Range(47, {"Austrittsbreite (Variante 2)", "cm", -L, L}),
      D(&R::variant2_foot_height)
          .Since(6, 0)
          .Range(44, {"Antrittshöhe (Variante 2)"_cp, "cm", -L, L}),
      D(&R::variant2_head_height)
          .Since(6, 0)
          .Range(46, {"Austrittshöhe (Variante 2)"_cp, "cm", -L, L}),
      // Version 7 ends the line with the indirect console load.
      I(&R::console_load_indirect).Since(7, 1),
      Line(), I(&R::deflection_check).Since(9, 1),
      // The data check decides only whether a calculation runs; what it
      // changes of the input lies in fields of its own.
      Line(), I(&R::suppress_data_check).Since(10, 0).Not_Calculated(),
  };
  return table;
}

}  // namespace

// The span views the static table and copies nothing, so callers may keep it. It includes the Line
// and Blocks marks, so test the kind of an entry before using its member pointers.
std::span<const Stairs_Input_Field> Stairs_Input_Fields() { return Table(); }

std::span<const Stairs_Input_Field* const> Stairs_Ranged_Fields() {
  // The lambda runs on the first call only; later calls return a view of the same sorted list.
  static const std::vector<const F*> ranged = [] {
    std::vector<const F*> v;
    // The loop variable must stay a reference: the address of a copy would dangle as soon as the
    // loop moves on.
    for (const F& f : Table())
      if (f.Ranged()) v.push_back(&f);
    // Sorts by check number, so the list begins with flight_count (1), steps_per_flight (2),
    // tread_min (3) and tread_max (4). The sort has to be stable because entries that share a
    // check number must keep their table order.
    std::stable_sort(v.begin(), v.end(),
                     [](const F* a, const F* b) { return a->check < b->check; });
    return v;
  }();
  return ranged;
}

// Counts forward from the entry after the mark up to the next entry that is no value, or the end
// of the table. For the line that starts with input_variant, version 5 gives 0, version 6 gives 5
// and version 7 gives 6, as console_load_indirect joins then.
int Stairs_Input_Line_Count(std::span<const Stairs_Input_Field> fields, std::size_t line,
                            int version) {
  int count = 0;
  // The bound is tested before the entry is read, which the table's last line needs, as no mark
  // follows it. A value newer than the version is passed over but does not end the line;
  // placeholders count like other values.
  for (std::size_t i = line + 1; i < fields.size() && fields[i].Value(); ++i)
    if (fields[i].since <= version) ++count;
  return count;
}

// Appends without clearing, so a caller can collect further data in the same string. No separators
// are needed: the table fixes the order, and each value has a fixed width by its kind, so two
// records always give strings of equal length.
void Stairs_Append_Calculation_Input(const Stairs_Record& r, std::string* bytes) {
  if (!bytes) return;
  for (const F& f : Table()) {
    // Marks have no value, and a placeholder's null member pointer must not be applied to the
    // record.
    if (!f.Value() || f.Placeholder()) continue;
    // Leaves out both kSelection and kNone, so switching print_load_summary or print_material does
    // not alter the bytes.
    if (f.recalc != Stairs_Recalc::kExact) continue;
    // The value's bytes: the smallest change counts, a NaN equals itself.
    if (f.int_field)
      bytes->append(reinterpret_cast<const char*>(&(r.*f.int_field)), sizeof(int32_t));
    else
      bytes->append(reinterpret_cast<const char*>(&(r.*f.dbl_field)), sizeof(double));
  }
}

// Changes the record in place, covering the doubles of the table whatever their version or recalc
// setting; ints are left alone.
void Stairs_Take_File_Precision(Stairs_Record* r) {
  if (!r) return;
  // Testing dbl_field as well as the kind keeps the three double placeholders from being
  // dereferenced.
  for (const F& f : Table())
    if (f.kind == F::kDbl && f.dbl_field) r->*f.dbl_field = Stored_Input_Value(r->*f.dbl_field);
  // The design parameters' text form writes its doubles as the input's.
  if (Bar_Options_Record* o = r->bar_options)
    for (int i = 0; i < Bar_Option_Field_Count; ++i)
      if (const Bar_Option_Field& field = Bar_Option_Fields[i]; field.is_double)
        Set_Bar_Option_Value(o, field, Stored_Input_Value(Bar_Option_Value(o, field)));
}

// Both strings are built by the same walk over the table, so equal bytes at a position belong to
// the same field.
bool Stairs_Same_Calculation_Input(const Stairs_Record& a, const Stairs_Record& b) {
  std::string first, second;
  Stairs_Append_Calculation_Input(a, &first);
  Stairs_Append_Calculation_Input(b, &second);
  // The string comparison covers the full length, including the zero bytes that binary ints and
  // doubles contain; a C string comparison would stop at the first of them.
  return first == second;
}
