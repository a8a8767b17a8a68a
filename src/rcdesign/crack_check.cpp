// Crack-check driver of the section design: the minimum reinforcement for
// restraint once per reinforcement direction, the crack limitation under
// every load of the crack load set, and the merge of both into the required
// reinforcement and the crack fields of the record.

#include "rcdesign/crack_check.hpp"

#include <algorithm>
#include <cmath>

#include "material/material_values.hpp"

namespace {

bool Is_Surface(int design_type) { return design_type >= 5 && design_type <= 7; }

// The crack checks take the concrete cover as the axis distance less half
// the bar diameter, but never more than 3 cm: a deliberate cap of the crack
// spacing term, kept as the checks have always computed it.
double Crack_Cover(double axis_distance, double bar_diameter_mm) {
  return std::min(axis_distance - 0.05 * bar_diameter_mm, 3.0);
}

// Axis distances and bar diameters of direction d (0 or 1) into the record.
void Set_Direction(const Section_Design_Record& rec, int d, Crack_Check_Record& cr) {
  if (d == 0) {
    cr.bottom_axis_distance = rec.lower_axis_distance;
    cr.top_axis_distance = rec.upper_axis_distance;
    cr.bottom_bar_diameter = rec.crack_ds_bottom;
    cr.top_bar_diameter = rec.crack_ds_top;
  } else {
    cr.bottom_axis_distance = rec.lower_axis_distance_2;
    cr.top_axis_distance = rec.upper_axis_distance_2;
    cr.bottom_bar_diameter = rec.crack_ds_bottom_2;
    cr.top_bar_diameter = rec.crack_ds_top_2;
  }
  cr.bottom_cover = Crack_Cover(cr.bottom_axis_distance, cr.bottom_bar_diameter);
  cr.top_cover = Crack_Cover(cr.top_axis_distance, cr.top_bar_diameter);
}

// Cracking force of central restraint (kN), capped by a given restraint force.
double Central_Restraint_Force(const Section_Design_Record& rec) {
  const Material_Set& ms = rec.materials;
  const Concrete_Entry& c = ms.concrete[0];
  const double f = rec.age_factor < 0.001 ? 1.0 : rec.age_factor;
  double fct = f * c.fctm;
  if (ms.newer_code != 0 && ms.onorm == 0 && rec.min_fct_flag != 0 && f > 0.999)
    fct = std::max(fct, Min_Effective_Tensile_Strength(ms.newer_code, c.lightweight));
  double force = 1000.0 * rec.concrete_area * fct;
  if (rec.restraint_force > 0.001) force = std::min(force, rec.restraint_force);
  return force;
}

// Code that a failed minimum reinforcement leaves in the required area.
double Min_Failure_Code(double as_min) { return as_min < -5.1 ? as_min : -3.0; }

// A table refusal that asks more than the one kept (a smaller limit), or
// the first one.
bool Tighter_Refusal(const Crack_Table_Refusal& t, const Crack_Table_Refusal& kept) {
  return t.diameter > 0.0 && (!(kept.diameter > 0.0) || t.limit < kept.limit);
}

// The code of the first layer of as_min[from..to) whose minimum failed; 0
// where every layer has its minimum.
double First_Min_Failure(const double* as_min, int from, int to) {
  for (int j = from; j < to; ++j)
    if (as_min[j] < -0.1) return as_min[j];
  return 0.0;
}

// Every output of the driver cleared for the layers it writes.
void Clear_Outputs(Section_Design_Record* rec, int layers, double* ds_limit, double* as_min,
                   double* as_load) {
  for (int j = 0; j < layers; ++j) {
    ds_limit[j] = as_min[j] = as_load[j] = 0.0;
    rec->crack_min_act[j] = rec->crack_min_coef[j] = rec->crack_min_aceff[j] = 0.0;
    rec->crack_sigma_s[j] = rec->crack_sigma_sr[j] = rec->crack_width_calc[j] = 0.0;
    rec->crack_act[j] = rec->crack_min_mcr[j] = rec->crack_min_sigma_s[j] = 0.0;
  }
  rec->crack_min_force = rec->crack_fct = rec->crack_min_fct = rec->crack_min_k = 0.0;
}

// The part of the check record that every call shares.
void Fill_Constant_Part(Section_Design_Record* rec, Crack_Check_Record& cr) {
  Init_Crack_Check_Record(&cr);
  cr.design_type = rec->design_type;
  cr.symmetric = rec->design_mode == 3 ? 1 : 0;
  cr.width = rec->web_width;
  cr.height = rec->height;
  cr.top_width = rec->top_width;
  cr.top_thickness = rec->top_thickness;
  cr.bottom_width = rec->bottom_width;
  cr.bottom_thickness = rec->bottom_thickness;
  cr.materials = &rec->materials;
  cr.method = rec->crack_method;
  cr.min_method = rec->crack_method == 4 ? 1 : rec->crack_method;
  cr.k_mode = rec->crack_k_mode;
  cr.restraint_kind = rec->restraint_kind;
  cr.environment_row = rec->environment_row;
  cr.bond_class = rec->bond_class;
  cr.load_duration = rec->load_duration;
  cr.design_mode = rec->crack_design_mode;
  cr.min_fct_flag = rec->min_fct_flag;
  cr.slow_hardening = rec->slow_hardening;
  cr.user_kt = rec->user_kt;
  cr.age_factor = rec->age_factor;
  cr.tensile_strength_factor = rec->tensile_strength_factor;
  cr.bottom_crack_width = rec->crack_width_bottom;
  cr.top_crack_width = rec->crack_width_top;
  cr.plate_member =
      Is_Surface(rec->design_type) ||
              (rec->design_type == 0 &&
               (rec->crack_plate_member != 0 || 4.0 * rec->height < rec->web_width))
          ? 1
          : 0;
}

// Minimum reinforcement for restraint, once per direction, into as_min
// and the record's minimum fields.
void Run_Minimum(Section_Design_Record* rec, Crack_Check_Record& cr, int half, double* as_min) {
  const double force =
      rec->restraint_kind == 0 ? rec->restraint_force : Central_Restraint_Force(*rec);
  for (int d = 0; d < half; ++d) {
    cr.restraint_force = force;
    cr.normal_force = cr.moment = 0.0;
    cr.bottom_as = cr.top_as = 0.0;
    Set_Direction(*rec, d, cr);
    cr.bottom_sigma_s = cr.top_sigma_s = 0.0;
    cr.bottom_spacing_limit = cr.top_spacing_limit = 0.0;
    cr.min_as[0] = cr.min_as[1] = 0.0;
    Check_Crack_Width(rec->materials.newer_code, &cr);
    const int jb = 2 * d, jt = 2 * d + 1;
    if (First_Min_Failure(cr.min_as, 0, 2) < -0.1 &&
        Tighter_Refusal(cr.min_refusal, rec->crack_min_refusal))
      rec->crack_min_refusal = cr.min_refusal;
    if (cr.min_fct > 0.001) {
      rec->crack_min_fct = cr.min_fct;
      rec->crack_min_k = cr.min_k;
      rec->crack_min_force = force;
      rec->crack_min_act[jb] = cr.min_act[0];
      rec->crack_min_act[jt] = cr.min_act[1];
      rec->crack_min_coef[jb] = cr.min_coef[0];
      rec->crack_min_coef[jt] = cr.min_coef[1];
      rec->crack_min_aceff[jb] = cr.min_aceff[0];
      rec->crack_min_aceff[jt] = cr.min_aceff[1];
      rec->crack_min_mcr[jb] = cr.min_mcr[0];
      rec->crack_min_mcr[jt] = cr.min_mcr[1];
      rec->crack_min_sigma_s[jb] = cr.min_sigma_s[0];
      rec->crack_min_sigma_s[jt] = cr.min_sigma_s[1];
      as_min[jb] = cr.min_as[0];
      as_min[jt] = cr.min_as[1];
    } else if (First_Min_Failure(cr.min_as, 0, 2) < -0.1) {
      // A refusal that computed nothing (glass-fibre bars under the code
      // rules) must still reach the merge as a failure.
      as_min[jb] = cr.min_as[0];
      as_min[jt] = cr.min_as[1];
    }
  }
}

// The crack limitation under the loads of the set: each load checked on
// the start areas of its direction, the load that needs the most kept per
// layer. A layer refused keeps the code of the first load that refused it;
// the loads go on for the other layers, each checked with the refused
// layer of its direction left out (its bars not checked, its area the start
// area), so that a layer that passes carries what every load requires of it.
struct Load_Checks {
  Section_Design_Record* rec;
  const Load_Set* set;
  Crack_Check_Record& cr;
  bool reduced, surface, circle;
  int n_parts, layers, half;
  const double* as_start;
  double* forces;
  // Per layer: the limit spacing and the crack width calculated of the
  // load taken.
  double spacing[4] = {0.0, 0.0, 0.0, 0.0};
  double width_calc[4] = {0.0, 0.0, 0.0, 0.0};
  // Per layer: the code of the load that refused it, 0 while it passes.
  double refused[4] = {0.0, 0.0, 0.0, 0.0};
  // The first load refused, its code and forces.
  int first_refused = -1;
  double first_code = 0.0;
  double refused_forces[2] = {0.0, 0.0};

  int First_Of_Direction_2() const { return n_parts / half; }
  bool Refused_Layer(int j) const { return refused[j] < -0.1; }

  // The check of load i on the start areas of its direction (j0 its first
  // layer), the refused layers left out where without_refused; false where
  // the direction has no bars to check.
  bool Check(int i, int* j0_out, bool without_refused) {
    const Bar_Design_Load& load = set->bar[i];
    double N = load.n, M = load.m;
    if (reduced) {
      if (rec->task == 4 && load.factor_2 > 0.001) {
        N += load.n_2;
        M += load.m_2;
      }
      N *= 0.7;
      M *= 0.7;
    }
    if (circle) M = std::fabs(M);
    if (forces != nullptr) {
      forces[0] = N;
      forces[1] = M;
    }
    cr.normal_force = N;
    cr.moment = M;

    const int d = (surface && half == 2 && i % n_parts >= First_Of_Direction_2()) ? 1 : 0;
    const int j0 = d == 0 ? 0 : layers / half;
    *j0_out = j0;
    Set_Direction(*rec, d, cr);
    if (without_refused) {
      if (Refused_Layer(j0)) cr.bottom_bar_diameter = 0.0;
      if (Refused_Layer(j0 + 1)) cr.top_bar_diameter = 0.0;
    }
    cr.bottom_as = as_start[j0];
    cr.top_as = as_start[j0 + 1];
    cr.bottom_sigma_s = cr.top_sigma_s = 0.0;
    cr.bottom_spacing_limit = cr.top_spacing_limit = 0.0;
    cr.bottom_sigma_sr = cr.top_sigma_sr = 0.0;
    cr.bottom_crack_width_calc = cr.top_crack_width_calc = 0.0;
    cr.min_as[0] = cr.min_as[1] = 0.0;
    if (cr.bottom_bar_diameter < 0.001 && cr.top_bar_diameter < 0.001) return false;
    Check_Crack_Width(rec->materials.newer_code, &cr);
    return true;
  }

  // The check just made refused: each load scales the table's limit by its
  // own tension zone, and the refusal kept names the smallest limit of the
  // loads, so that what meets it meets every load.
  void Name_Refusal() {
    if (Tighter_Refusal(cr.load_refusal, rec->crack_load_refusal))
      rec->crack_load_refusal = cr.load_refusal;
  }

  // Layer j refused by load i with the code just returned.
  void Refuse(int i, int j) {
    if (Refused_Layer(j)) return;
    refused[j] = cr.bottom_as;
    if (first_refused >= 0) return;
    first_refused = i;
    first_code = cr.bottom_as;
    if (forces != nullptr) {
      refused_forces[0] = forces[0];
      refused_forces[1] = forces[1];
    }
  }

  // The layers of load i's direction where the load needs the most, with
  // its results; a refused layer takes none.
  void Take(int i, int j0, double* as_required, double* ds_limit) {
    const bool first = i == (j0 == 0 ? 0 : First_Of_Direction_2());
    for (int k = 0; k < 2; ++k) {
      const int j = j0 + k;
      if (Refused_Layer(j)) continue;
      const double A = k == 0 ? cr.bottom_as : cr.top_as;
      const double sigma = k == 0 ? cr.bottom_sigma_s : cr.top_sigma_s;
      bool take = false;
      if (first) {
        as_required[j] = A;
        take = true;
      } else if (std::fabs(sigma) > 0.001 && std::fabs(A - as_required[j]) < 0.001) {
        // equal reinforcement: the higher steel stress governs
        take = sigma > rec->crack_sigma_s[j];
      } else if (sigma > 0.001 && A > as_required[j]) {
        as_required[j] = A;
        take = true;
      }
      if (!take) continue;
      ds_limit[j] = k == 0 ? cr.bottom_bar_diameter : cr.top_bar_diameter;
      spacing[j] = k == 0 ? cr.bottom_spacing_limit : cr.top_spacing_limit;
      width_calc[j] = k == 0 ? cr.bottom_crack_width_calc : cr.top_crack_width_calc;
      rec->crack_sigma_s[j] = sigma;
      rec->crack_sigma_sr[j] = k == 0 ? cr.bottom_sigma_sr : cr.top_sigma_sr;
      rec->crack_strain_diff[j] = k == 0 ? cr.bottom_strain_diff : cr.top_strain_diff;
      rec->crack_spacing[j] = k == 0 ? cr.bottom_crack_spacing : cr.top_crack_spacing;
      rec->crack_act[j] = k == 0 ? cr.bottom_act : cr.top_act;
      rec->crack_governing_load[j] = i;
      if (cr.fct_eff > 0.001) rec->crack_fct = cr.fct_eff;
    }
  }

  // Load i: checked as the direction stands (a refusal of a layer that
  // passed so far refuses it, every refusal is named), then, where the
  // direction has a refused layer, again without it for the other layer.
  void One_Load(int i, double* as_required, double* ds_limit) {
    int j0 = 0;
    if (!Check(i, &j0, false)) return;
    const bool had_refused = Refused_Layer(j0) || Refused_Layer(j0 + 1);
    if (cr.bottom_as < -0.1) {
      Name_Refusal();
      // The direction's own failures (no strain state, the gross area
      // reached) stand in its first layer.
      if (!had_refused) Refuse(i, j0 + (cr.failed_layer == 1 ? 1 : 0));
    } else if (!had_refused) {
      Take(i, j0, as_required, ds_limit);
      return;
    }
    if (Refused_Layer(j0) && Refused_Layer(j0 + 1)) return;
    if (!Check(i, &j0, true)) return;
    if (cr.bottom_as < -0.1) {
      Name_Refusal();
      Refuse(i, Refused_Layer(j0) ? j0 + 1 : j0);
      return;
    }
    Take(i, j0, as_required, ds_limit);
  }

  // Every load in order; true when one refused a layer. A refused layer's
  // code stays with its result in as_load; the first code goes to the
  // required area, unless the minimum of the first direction failed,
  // whose code then takes precedence. The forces stay those of the first
  // load refused.
  bool Run(double* as_required, double* ds_limit, const double* as_min, double* as_load) {
    for (int i = 0; i < set->n_bar; ++i) One_Load(i, as_required, ds_limit);
    if (first_refused < 0) return false;
    for (int j = 0; j < layers; ++j) as_load[j] = Refused_Layer(j) ? refused[j] : as_required[j];
    const double min_code = First_Min_Failure(as_min, 0, 2);
    as_required[0] = min_code < -0.1 ? Min_Failure_Code(min_code) : first_code;
    if (forces != nullptr) {
      forces[0] = refused_forces[0];
      forces[1] = refused_forces[1];
    }
    return true;
  }
};

// Merge of the minimum reinforcement into the required areas, with what
// the loads require kept in as_load.
void Merge_Minimum(Section_Design_Record* rec, int layers, bool with_minimum, double* as_required,
                   const double* as_min, double* as_load) {
  const bool load_check = rec->crack_load_check != 0;
  if (with_minimum) {
    // What the loads require stays known for every layer, also when the
    // minimum of one fails.
    if (load_check)
      for (int j = 0; j < layers; ++j) as_load[j] = as_required[j];
    for (int j = 0; j < layers; ++j) {
      // Each layer keeps its own minimum or code; a layer refused fails
      // its direction's design, whose code stands in the direction's
      // first layer.
      if (as_min[j] < -0.1) {
        as_required[j - j % 2] = Min_Failure_Code(as_min[j]);
        break;
      }
      if (as_required[j] > -0.1 && as_required[j] < as_min[j]) {
        as_required[j] = as_min[j];
        rec->crack_governing_load[j] = 0;
      }
    }
  } else if (load_check) {
    for (int j = 0; j < layers; ++j) as_load[j] = as_required[j];
  }
}

}  // namespace

int Run_Crack_Checks(Section_Design_Record* rec, Load_Set* crack_loads, double, double, void*,
                     void*, int n_parts, int n_layers, double* as_required, double* ds_limit,
                     double* as_min, double* as_load, double* forces) {
  if (rec == nullptr || as_required == nullptr || ds_limit == nullptr || as_min == nullptr ||
      as_load == nullptr)
    return 1;
  rec->crack_min_refusal = rec->crack_load_refusal = Crack_Table_Refusal{};
  // A direction always has two layers; fewer cannot be checked.
  const int layers = std::min(n_layers, 4);
  if (layers < 2) return as_required[0] < -0.1 ? 1 : 0;
  if (rec->crack_check != 1 && rec->crack_check != 2) return 0;
  const Material_Set& ms = rec->materials;
  if (ms.n_concrete < 1 || ms.concrete == nullptr || ms.n_rebar < 1 || ms.rebar == nullptr) {
    as_required[0] = -3.0;
    return 1;
  }
  const int half = layers / 2;
  if (n_parts < 1) n_parts = 1;
  const bool surface = Is_Surface(rec->design_type);
  Clear_Outputs(rec, layers, ds_limit, as_min, as_load);

  const bool reduced = rec->crack_check == 1;
  const Load_Set* set = reduced ? &rec->loads : crack_loads;

  Crack_Check_Record cr;
  Fill_Constant_Part(rec, cr);

  double as_start[4] = {0.0, 0.0, 0.0, 0.0};
  for (int j = 0; j < layers; ++j) as_start[j] = as_required[j];

  const bool with_minimum = rec->crack_method >= 1 && rec->crack_method <= 4 &&
                            (rec->restraint_kind == 0 || rec->restraint_kind == 1);
  if (with_minimum) Run_Minimum(rec, cr, half, as_min);

  Load_Checks loads{rec, set, cr, reduced, surface, rec->design_type == 3,
                    n_parts, layers, half, as_start, forces};
  bool load_failed = false;
  if (rec->crack_load_check != 0 && set != nullptr && set->bar != nullptr)
    load_failed = loads.Run(as_required, ds_limit, as_min, as_load);
  if (!load_failed) Merge_Minimum(rec, layers, with_minimum, as_required, as_min, as_load);

  for (int j = 0; j < layers; ++j) {
    rec->crack_ds_limit[j] = std::min(ds_limit[j], 99.0);
    rec->crack_spacing_limit[j] = loads.spacing[j];
    rec->crack_width_calc[j] = loads.width_calc[j];
    rec->crack_min_as[j] = as_min[j];
    rec->crack_load_as[j] = as_load[j];
    if (surface) rec->crack_governing_load[j] /= n_parts;
    // After a refusal the required areas hold its code: a layer's load
    // governs where what the loads require of it exceeds its start.
    const double carried = load_failed ? as_load[j] : as_required[j];
    if (carried < as_start[j] + 0.001) rec->crack_governing_load[j] = -1;
  }
  return as_required[0] < -0.1 ? 1 : 0;
}
