// Fire design of the section: the temperature field of the section, the
// temperatures of its bars, the concrete and steel values reduced by the
// temperature, the section reduced by the damaged zones, and the design of
// the hot section on a polygon model.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/memory.hpp"
#include "concrete/fire.hpp"
#include "concrete/fire_section.hpp"
#include "concrete/section_plots.hpp"
#include "material/material_laws.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/section_model_build.hpp"

namespace rcdesign_detail {

namespace {

constexpr const char* kSource = "calc_15";
constexpr const char* kTag = "null";

// Bar temperatures of the section model (deg C).
double Bar_Temperatures[128];
// Work result of the polygon design.
Section_Calc_Result Polygon_Result;

struct Annex_Values {
  int32_t high_strength_class = 1;
  double zone_factor = 1.0;    // on the isotherm depth (columns)
  double column_factor = 1.0;  // on the reduced strength (other members)
  int32_t conductivity_mode = 1;
  int32_t rebar_class = 0;
  double conductivity_weight = 0.0;
};

Annex_Values Annex_Of(const Material_Set& ms) {
  Annex_Values a;
  if (ms.ec2 != nullptr) {
    a.high_strength_class = ms.ec2->hsc_class_fire;
    a.zone_factor = ms.ec2->k_fire_col;
    a.column_factor = ms.ec2->k_m_fire;
    a.conductivity_mode = ms.ec2->opt_conductivity;
    a.rebar_class = ms.ec2->rebar_class_fire;
    a.conductivity_weight = ms.ec2->conductivity_x;
  }
  return a;
}

// Exposed faces of a T for the analysis, which reads only the top and the
// bottom bit of it.
uint32_t T_Section_Faces(const Section_Design_Record* rec) {
  const int s = rec->fire_sides;
  if (rec->top_width >= rec->web_width) {
    if (s & 8) return (s & 4) ? 15u : 11u;
    return (s & 4) ? 4u : 0u;
  }
  if (s & 4) return (s & 8) ? 15u : 7u;
  return (s & 8) ? 8u : 0u;
}

// The fire record of the analysis.  The record of the analysis names the
// fields of the section design as follows: section kind = section type,
// exposed sides = exposure mask, duration = fire duration, profile points
// = zone count, column formula = power law, heat option = conductivity
// limit, curve variant = code set, mesh level = grid level, record option
// = reference mode, width .. bottom flange thickness = d[0] .. d[5], the
// four heat values = density, convection, emissivity, moisture, zone
// option = isotherm temperature, the two annex integers = conductivity
// mode and flag word, annex temperature factor = conductivity weight, zone
// factor = isotherm factor, and the free cache slot = field state -1.
void Fill_Fire_Record(const Section_Design_Record* rec, Fire_Record* fr, uint32_t aggregate,
                      int32_t variant, int32_t strength_class, double zone_factor,
                      const Annex_Values& annex) {
  Reset_Fire_Record(fr);
  fr->exposure_mask = static_cast<uint32_t>(rec->fire_sides);
  fr->d[0] = rec->web_width;
  fr->d[1] = rec->height;
  switch (rec->design_type) {
    case 1:
      fr->section_type = 2;
      fr->d[2] = rec->top_width;
      fr->d[3] = rec->top_thickness;
      fr->exposure_mask = T_Section_Faces(rec);
      break;
    case 2:
      if (rec->top_width < rec->web_width || rec->bottom_width < rec->web_width) {
        fr->section_type = 0;  // a flange narrower than the web: analysed as the web
      } else {
        fr->section_type = 3;
        fr->d[2] = rec->top_width;
        fr->d[3] = rec->top_thickness;
        fr->d[4] = rec->bottom_width;
        fr->d[5] = rec->bottom_thickness;
      }
      break;
    case 3:
      fr->section_type = 1;
      fr->d[0] = rec->top_thickness;
      fr->d[1] = rec->height;
      break;
    default:
      fr->section_type = 0;
      break;
  }
  fr->fire_duration = rec->fire_duration;
  fr->zone_count = rec->fire_profile_points;
  fr->power_law = rec->fire_column;
  fr->aggregate = aggregate;
  fr->steel_kind = rec->fire_steel_kind;
  fr->conductivity_limit = static_cast<uint32_t>(rec->fire_heat_option);
  fr->code_set = variant;
  fr->grid_level = rec->fire_mesh_level;
  fr->method = rec->fire_method_off ? 0 : rec->fire_method;
  fr->reference_mode = rec->fire_record_option;
  fr->density = rec->fire_heat_values[0];
  fr->convection = rec->fire_heat_values[1];
  fr->emissivity = rec->fire_heat_values[2];
  fr->moisture = rec->fire_heat_values[3];
  fr->isotherm_temperature = rec->fire_zone_option;
  fr->conductivity_mode = annex.conductivity_mode;
  fr->flag_word = static_cast<uint32_t>(annex.rebar_class);
  fr->strength_class = strength_class;
  fr->conductivity_weight = annex.conductivity_weight;
  fr->isotherm_factor = zone_factor;
  fr->field.state = static_cast<uint32_t>(-1);  // any cached field state
}

// A copy owned by the record; on failure the copy is null with count 0.
template <typename T>
void Copy_Owned(void** holder, int32_t* count, const T* from, int n, int line) {
  if (*holder != nullptr) Mem_Free(kSource, line, kTag, *holder);
  *holder = nullptr;
  *count = 0;
  if (from == nullptr || n < 1) return;
  void* copy = Mem_Calloc(kSource, line + 1, kTag, static_cast<std::size_t>(n), sizeof(T));
  if (copy == nullptr) return;
  std::memcpy(copy, from, static_cast<std::size_t>(n) * sizeof(T));
  *holder = copy;
  *count = n;
}

void Copy_Analysis_Results(Section_Design_Record* rec, const Fire_Record& fr) {
  const Temperature_Field& f = fr.field;
  Copy_Owned(&rec->fire_grid_nodes, &rec->fire_grid_count, f.nodes, f.node_count, 3100);
  rec->fire_grid_side = f.fire_side;
  rec->fire_grid_values[0] = f.dy;
  rec->fire_grid_values[1] = f.dz;
  rec->fire_grid_values[2] = f.time_step;
  int32_t n_a = 0, n_b = 0;
  void* a = rec->fire_profile_a;
  void* b = rec->fire_profile_b;
  Copy_Owned(&a, &n_a, fr.zone_temperatures, fr.zone_count, 3110);
  Copy_Owned(&b, &n_b, fr.zone_factors, fr.zone_count, 3120);
  rec->fire_profile_a = static_cast<double*>(a);
  rec->fire_profile_b = static_cast<double*>(b);
  if (a == nullptr || b == nullptr) {
    // Both profiles or none: one count serves the two.
    if (a != nullptr) Mem_Free(kSource, 3130, kTag, a);
    if (b != nullptr) Mem_Free(kSource, 3131, kTag, b);
    rec->fire_profile_a = rec->fire_profile_b = nullptr;
    rec->fire_profile_count = 0;
  } else {
    rec->fire_profile_count = n_a;
  }
}

// Temperatures of the reinforcement from the field: the bar points of the
// cold model, for the two layers sampled at ten points across the width.
void Reinforcement_Temperatures(Calc_Context& c, const Fire_Record& fr) {
  Section_Design_Record* rec = c.rec;
  const int type = rec->design_type;
  int32_t groups = 0;
  Section_Model* model = Build_Section_Model(rec, &rec->materials, 0, 0, 0, 0, 0, &groups, 0);
  if (model == nullptr) return;
  const int side = fr.field.fire_side;
  const int count = fr.field.node_count;
  const Temperature_Node* nodes = fr.field.nodes;
  // The rectangle and the circle are modelled about their centre.
  const int centred = type == 0 || type == 3 ? 1 : 0;
  double W = rec->web_width, H = rec->height;
  if (type == 1) W = std::max(rec->web_width, rec->top_width);
  if (type == 2) W = std::max(rec->top_width, rec->bottom_width);
  if (type == 3) W = H = 2.0 * rec->height;

  std::vector<Group_Result> points;
  const int n_groups = Count_Section_Groups(model);
  for (int g = 0; g < n_groups; ++g) {
    const Section_Group* group = Get_Section_Group(model, g);
    if (group == nullptr || group->kind != GROUP_POINTS || Count_Group_Points(group) < 1) continue;
    const Group_Item* item = Get_Group_Point(group, 0);
    const double z = item->node->z * 100.0;
    if (type == 3) {
      double y = item->node->y * 100.0, zz = z;
      Transform_Fire_Side(&y, &zz, side, centred, W, H);
      points.push_back({0, y, zz, Get_Grid_Temperature(y, zz, count, nodes)});
      continue;
    }
    const double b = c.stage_width, a = rec->side_axis_distance;
    for (int k = 0; k < 10; ++k) {
      double y = b / 2.0 - a - k * (b - 2.0 * a) / 9.0, zz = z;
      Transform_Fire_Side(&y, &zz, side, centred, W, H);
      points.push_back({0, y, zz, Get_Grid_Temperature(y, zz, count, nodes)});
    }
  }
  for (std::size_t k = 0; k < points.size(); ++k) points[k].number = 101 + static_cast<int32_t>(k);
  Copy_Owned(&rec->fire_rebar_points, &rec->fire_rebar_point_count, points.data(),
             static_cast<int>(points.size()), 3140);

  Calc_Rebar_Temperatures(W, H, model, count, nodes, side, centred, 128, Bar_Temperatures);
  if (type == 3) {
    double outer = Bar_Temperatures[0], inner = -1.0e300;
    for (int k = 1; k < std::min(groups, 32); ++k) outer = std::max(outer, Bar_Temperatures[k]);
    for (int k = 32; k < groups; ++k) inner = std::max(inner, Bar_Temperatures[k]);
    rec->fire_bar_temp[0] = outer;
    rec->fire_bar_temp[1] = groups > 32 ? inner : outer;
  } else {
    rec->fire_bar_temp[0] = Bar_Temperatures[0];
    rec->fire_bar_temp[1] = Bar_Temperatures[1];
  }
  Free_Section_Model(model);
}

// The hot section on a polygon model; 0 designed, else the code of the
// calculation (1 no model or no strain plane, 4 the factor not reached).
int Design_Hot_Section(Calc_Context& c, int n_loads);

}  // namespace

int Design_Section_For_Fire(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  const Material_Set& ms = rec->materials;
  const int type = rec->design_type;
  if (type < 0 || type > 3 || ms.concrete == nullptr || ms.rebar == nullptr || ms.n_rebar < 1) {
    if (rec->fire_check && rec->fire_check_method != 2) Prove_Fire_Resistance(c, n_loads);
    return 0;
  }
  const Annex_Values annex = Annex_Of(ms);
  const Concrete_Entry& ce = ms.concrete[0];
  const uint32_t aggregate = ce.lightweight ? 2u : static_cast<uint32_t>(rec->fire_aggregate);
  const int32_t variant = rec->fire_variant != 0 ? 1 : 0;
  const int32_t strength_class = ce.fck > 54.9 ? annex.high_strength_class : 0;
  const int32_t no_thermal_at_entry = rec->fire_no_thermal_strain;

  double zone_factor = 1.0, strength_factor = 1.0;
  if (rec->fire_method == 1) {
    if (rec->fire_column) zone_factor = annex.zone_factor;
    else strength_factor = annex.column_factor;
  }

  double kc = 1.0, k_fct = 1.0, eps_c1 = 0.0, eps_cu1 = 0.0, eps_th = 0.0;
  rec->fire_curvature = rec->fire_curvature_dir = 0.0;
  if (rec->fire_method >= 0) {
    std::fill(std::begin(Bar_Temperatures), std::end(Bar_Temperatures), 0.0);
    Fire_Record& fr = Global_Fire_Record;
    Fill_Fire_Record(rec, &fr, aggregate, variant, strength_class, zone_factor, annex);
    if (rec->fire_column == 0 && fr.method == 0) Set_Fire_Node_Filter(1);
    else Clear_Fire_Node_Filter();

    const int result = Run_Fire_Analysis(&fr);
    if (result <= 0) {
      const int code = result == -1 ? 10 : 1;
      const double marker = result == -1 ? -10.0 : -1.0;
      for (int i = 0; i < n_loads; ++i)
        rec->results[i].as_fire_lower = rec->results[i].as_fire_upper = marker;
      rec->as_fire_max_lower = rec->as_fire_max_upper = marker;
      rec->as_total[0] = rec->as_total[1] = rec->as_sum = -1.0;
      return code;
    }

    rec->fire_kc_mean = fr.k_m;
    rec->fire_theta_mean = fr.theta_m;
    rec->fire_concrete_temp = fr.theta_ref;
    rec->fire_kc = fr.k_ref;
    if (rec->fire_method == 2) {
      rec->fire_no_thermal_strain = 1;
      rec->fire_concrete_law = 0;
    } else if (rec->fire_method == 3) {
      rec->fire_no_thermal_strain = 0;
      rec->fire_concrete_law = 0;
    } else if (rec->fire_concrete_law == 2) {
      rec->fire_no_thermal_strain = 1;
      rec->fire_concrete_temp = fr.theta_M;
      rec->fire_kc = fr.k_M;
    }
    const bool override = rec->fire_temp_override > 0.001;
    if (override) rec->fire_concrete_temp = rec->fire_temp_override;
    double kc_table = 1.0;
    Get_Fire_Concrete_Factors(rec->fire_concrete_temp, static_cast<int32_t>(aggregate),
                              strength_class, variant, &kc_table, &k_fct, &eps_c1, &eps_cu1,
                              &eps_th);
    if (override) rec->fire_kc = kc_table;
    kc = rec->fire_kc;
    const int count = fr.field.node_count;
    if (count > 0 && fr.field.nodes != nullptr) {
      double mean = 0.0;
      Calc_Thermal_Strain_Plane(count, fr.field.nodes, fr.field.fire_side,
                                static_cast<int32_t>(aggregate), &mean, &rec->fire_curvature,
                                &rec->fire_curvature_dir);
      eps_th = Calc_Mean_Thermal_Strain(count, fr.field.nodes, fr.field.fire_side,
                                        static_cast<int32_t>(aggregate), 0);
    }
    if (rec->fire_no_thermal_strain) eps_th = rec->fire_curvature = rec->fire_curvature_dir = 0.0;
    if (rec->fire_method == 3 && count > 0 && fr.field.nodes != nullptr)
      eps_th = Calc_Mean_Thermal_Strain(count, fr.field.nodes, fr.field.fire_side,
                                        static_cast<int32_t>(aggregate), 0);

    Reinforcement_Temperatures(c, fr);

    const double a_z = rec->fire_polygon_design && rec->fire_zone_given > 0.001
                           ? rec->fire_zone_given
                           : fr.a_z;
    rec->fire_zone_4 = (rec->fire_sides & 4) ? a_z : 0.0;
    rec->fire_zone_8 = (rec->fire_sides & 8) ? a_z : 0.0;
    rec->fire_zone_sides = (rec->fire_sides & 3) ? a_z : 0.0;
    if (rec->fire_method == 0 || rec->fire_method == 2) {
      rec->fire_theta_m = fr.theta_M;
      rec->fire_kc_m = fr.k_M;
    }
    rec->fire_zone_width = fr.y_M;
    rec->fire_zone_offset = fr.z_M;
    Copy_Analysis_Results(rec, fr);
  } else {
    rec->fire_concrete_temp = rec->fire_given_concrete_temp;
    Get_Fire_Concrete_Factors(rec->fire_concrete_temp, static_cast<int32_t>(aggregate),
                              strength_class, variant, &kc, &k_fct, &eps_c1, &eps_cu1, &eps_th);
    rec->fire_kc = kc;
    if (rec->fire_no_thermal_strain) eps_th = 0.0;
    for (int j = 0; j < 4; ++j) rec->fire_bar_temp[j] = rec->fire_given_bar_temp[j];
    rec->fire_zone_4 = rec->fire_given_zone_4;
    rec->fire_zone_8 = rec->fire_given_zone_8;
    rec->fire_zone_sides = rec->fire_zone_given;
  }

  // the section reduced by the damaged zones
  if (type == 3) {
    rec->fire_b_reduced = rec->fire_h_reduced = rec->height - rec->fire_zone_sides;
  } else {
    rec->fire_b_reduced = c.stage_width - 2.0 * rec->fire_zone_sides;
    rec->fire_h_reduced = rec->height - rec->fire_zone_4 - rec->fire_zone_8;
  }

  // the reduced materials
  rec->fire_fc = strength_factor * ce.fck * kc;
  rec->fire_ecm = ce.ecm * kc * kc;
  rec->fire_fctm = ce.fctm * k_fct;
  rec->fire_eps_c1 = eps_c1;
  rec->fire_eps_cu1 = eps_cu1;
  rec->fire_eps_th = -eps_th;
  for (int i = 0; i < std::min(ms.n_rebar, 4); ++i) {
    const Rebar_Entry& r = ms.rebar[i];
    double ks = 1.0, kp = 1.0, kE = 1.0, eth = 0.0;
    Get_Fire_Steel_Factors(rec->fire_bar_temp[i], rec->fire_steel_kind, variant,
                           rec->fire_concrete_law == 1 ? 1 : 0, annex.rebar_class, &ks, &kp, &kE,
                           &eth);
    rec->fire_bar_fy[i] = ks * r.fyk_compression;
    rec->fire_bar_fsp[i] = kp * r.fyk_compression;
    rec->fire_bar_es[i] = kE * r.es;
    rec->fire_bar_eps_th[i] = rec->fire_no_thermal_strain ? 0.0 : -eth;
  }

  if (rec->fire_polygon_design) {
    const int code = Design_Hot_Section(c, n_loads);
    if (code != 0) {
      rec->fire_no_thermal_strain = no_thermal_at_entry;
      return code;
    }
  }
  rec->fire_no_thermal_strain = no_thermal_at_entry;
  if (rec->fire_check && rec->fire_check_method != 2) Prove_Fire_Resistance(c, n_loads);
  return 0;
}

// The thermal plane on the record: fire_eps_th is already its negative mean;
// the curvature is in 1/m and points along the thermal gradient.
void Fire_Concrete_Prestrain(const Section_Design_Record* rec, double* eps0, double* curvature,
                             double* angle) {
  constexpr double kPi = 3.14159265358979323846;
  *eps0 = rec->fire_eps_th;
  *curvature = 1000.0 * rec->fire_curvature;
  *angle = 0.0;
  if (rec->fire_curvature == 0.0) return;
  double a = std::fmod(rec->fire_curvature_dir + kPi, 2.0 * kPi);
  if (a < 0.0) a += 2.0 * kPi;
  *angle = a;
}

int Choose_Fire_Layout(int r_top, int r_bottom, int r_both, double t_top, double t_bottom,
                       double t_both, int* code) {
  *code = 0;
  if (r_top == 0 && r_bottom == 0 && r_both == 0) {
    if (t_bottom < t_top && t_bottom < t_both) return 1;
    if (t_top < t_bottom && t_top < t_both) return 0;
    return 2;
  }
  if (r_top == 0 && r_bottom == 0) return t_bottom <= t_top ? 1 : 0;
  if (r_bottom != 0 && r_top == 0) return 0;
  if (r_top != 0 && r_bottom == 0) return 1;
  if (r_both != 0) *code = r_both == 7 ? 4 : 1;
  return 2;
}

namespace {

// The material set of the hot section: the reduced concrete in its one
// entry, one reinforcement entry per bar group with the reduced values of
// its layer.  False when memory runs out (the set is freed then).
bool Make_Fire_Materials(const Section_Design_Record* rec, int n_bars, Material_Set* fire) {
  Material_Set_Reset(fire);
  if (Material_Set_Copy(&rec->materials, fire) != 0) {
    Material_Set_Free(fire);
    return false;
  }
  if (rec->design_type == 3 && fire->n_rebar != n_bars) {
    auto* bars = static_cast<Rebar_Entry*>(
        Mem_Calloc(kSource, 3200, kTag, static_cast<std::size_t>(n_bars), sizeof(Rebar_Entry)));
    if (bars == nullptr) {
      Material_Set_Free(fire);
      return false;
    }
    const int last = std::max(fire->n_rebar - 1, 0);
    for (int k = 0; k < n_bars; ++k)
      Copy_Rebar_Entry(&fire->rebar[std::min(k < 32 ? 0 : 1, last)], &bars[k]);
    Mem_Free(kSource, 3201, kTag, fire->rebar);
    fire->rebar = bars;
    fire->n_rebar = n_bars;
  }
  fire->gamma_c = fire->gamma_s = 1.0;
  fire->law_selector = 4;
  Concrete_Entry& c = fire->concrete[0];
  c.fck = c.fcd = rec->fire_fc;
  c.eps_c2 = c.eps_cu = -rec->fire_eps_c1;
  c.ecm = rec->fire_ecm;
  c.fctm = rec->fire_fctm;
  // Its angle belongs to the section's axes; Mark_Section_Prestrains tells
  // the laws so.
  Fire_Concrete_Prestrain(rec, &c.strain_shift, &c.tension_strain_1, &c.tension_strain_2);
  c.alpha_cc = 0.0;
  c.class_index = 30;
  if (rec->fire_concrete_law == 2) c.exponent_n = 10000.0;  // a rectangular block
  if (rec->net_type == 2) return true;
  for (int k = 0; k < fire->n_rebar; ++k) {
    Rebar_Entry& r = fire->rebar[k];
    const int j = rec->design_type == 3 ? (k < 32 ? 0 : 1) : std::min(k, 3);
    const double ductile = Is_Ductile_Rebar_Grade(r.grade_index);
    r.fyk = rec->fire_bar_fsp[j];
    r.fyk_compression = r.ftk = r.fyd = r.ftd = rec->fire_bar_fy[j];
    r.es = rec->fire_bar_es[j];
    r.law_strain = rec->fire_bar_eps_th[j];
    r.reserved_strain = rec->fire_method == 2 ? Calc_Fire_Strain_Offset(r.es) : 0.0;
    r.eps_su = r.limit_strain = ductile > 0.5 ? 150.0 : 50.0;
    r.grade_index = 13;
  }
  return true;
}

// The thermal pre-strains are planes of the section's own axes: every law
// of the hot section counts its pre-strain angle from them.  They are free
// strains, so the strain limits hold for the strain net of them: the model
// counts the laws' pre-strains in its ultimate strain hull, its strain
// extremes and its utilisation.
void Mark_Section_Prestrains(Section_Model* model) {
  for (int i = 0, n = Count_Section_Laws(model); i < n; ++i)
    if (Stress_Strain_Law* law = Get_Section_Law(model, i)) law->prestrain_absolute = 1;
  model->state |= MODEL_PRESTRAIN_LIMITS;
  model->state &= ~MODEL_HULL;
}

double Sum(const double* a, int from, int to) {
  double s = 0.0;
  for (int k = from; k < to; ++k) s += a[k];
  return s;
}

int Design_Hot_Section(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  const bool ring = rec->design_type == 3;
  const int n_bars = ring ? (rec->top_thickness > 0.1 ? 64 : 32) : 2;

  // law of the hot concrete
  if (rec->fire_concrete_law == 2) {
    const double fck = rec->materials.concrete[0].fck;
    double lambda = 0.8, eta = 1.0;
    if (fck > 50.1) {
      lambda = 0.8 + 0.0025 * (50.0 - fck);
      eta = 1.0 + 0.005 * (50.0 - fck);
    }
    rec->fire_fc *= eta;
    rec->fire_eps_c1 *= lambda;
  }
  // Law functions of the model: the rectangular block (2) and the
  // nonlinear law (1) on the parabola of the concrete; otherwise the
  // concrete and steel laws at elevated temperature (functions 2 and 5).
  const int concrete_code = rec->fire_concrete_law == 1 || rec->fire_concrete_law == 2 ? 0 : 2;
  const int steel_code = rec->fire_concrete_law == 2 ? 0 : rec->fire_concrete_law == 1 ? 1 : 5;

  Material_Set fire{};
  if (!Make_Fire_Materials(rec, n_bars, &fire)) {
    rec->as_sum = -1.0;
    return 1;
  }
  std::fill(std::begin(Point_Group_Shares), std::end(Point_Group_Shares), 0.0);
  int32_t groups = 0;
  Section_Model* model =
      Build_Section_Model(rec, &fire, concrete_code, rec->fire_zone_4, rec->fire_zone_8,
                          rec->fire_zone_sides, steel_code, &groups,
                          1 | kModelBarsAtBothCorners);
  auto finish = [&](int code) {
    if (model != nullptr) {
      if (Current_Section.set && Current_Section.model == model) Clear_Current_Section();
      Free_Section_Model(model);
    }
    Material_Set_Free(&fire);
    if (code == 0) {
      rec->as_sum = 0.0;
      for (int j = 0; j < c.n_layers; ++j) rec->as_sum += rec->as_total[j];
    } else {
      rec->as_sum = -1.0;
    }
    return code;
  };
  if (model == nullptr) return finish(1);
  // Moments act about the centroid, where the T and the I are moved to.
  if (rec->design_type == 1 || rec->design_type == 2)
    Shift_Section_Model(model, 0.0, -rec->centroid_depth);
  if (!Set_Current_Section(" ", " ", 0, model, 3, 1)) return finish(1);
  Assign_Section_Laws(&fire, model, concrete_code, steel_code);
  Mark_Section_Prestrains(model);

  const bool fire_list = rec->fire_design == 2;
  const Bar_Design_Load* loads = fire_list ? rec->fire_loads.bar : rec->loads.bar;
  int count = fire_list ? rec->fire_loads.n_bar : (c.newer ? c.n_real : n_loads);
  if (loads == nullptr) count = 0;
  count = std::min(count, rec->results_capacity);
  Design_Forces[2] = 0.0;

  const bool one_trial = rec->design_mode == 3 || ring;
  int code = 0;
  for (int i = 0; i < count; ++i) {
    const Bar_Design_Load& L = loads[i];
    Load_Design_Result& R = rec->results[i];
    const double f = L.load_factor;
    Design_Forces[0] = L.n * f;
    Design_Forces[1] = L.m * f;
    Design_Forces[3] = f;
    if (std::fabs(Design_Forces[0]) < 0.001 && std::fabs(Design_Forces[1]) < 0.001) continue;
    const double forces[3] = {Design_Forces[0], Design_Forces[1], 0.0};

    double areas[128] = {};
    int load_code = 0;
    if (one_trial) {
      std::copy(Point_Group_Shares, Point_Group_Shares + groups, areas);
      if (ring && rec->top_thickness < 0.1 && groups > 32)
        std::fill(areas + 32, areas + groups, 0.0);
      const int r = Design_Polygon_Section(areas, model, forces, &Polygon_Result);
      if (r == 7) load_code = 4;
      else if (r != 0) load_code = 1;
    } else {
      const double s0 = Point_Group_Shares[0], s1 = Point_Group_Shares[1];
      double top[2] = {0.0, s1}, bottom[2] = {s0, 0.0}, both[2] = {s0, s1};
      const int r_top = Design_Polygon_Section(top, model, forces, &Polygon_Result);
      const int r_bottom = Design_Polygon_Section(bottom, model, forces, &Polygon_Result);
      const int r_both = Design_Polygon_Section(both, model, forces, &Polygon_Result);
      const int pick = Choose_Fire_Layout(r_top, r_bottom, r_both, top[0] + top[1],
                                          bottom[0] + bottom[1], both[0] + both[1], &load_code);
      const double* chosen = pick == 0 ? top : pick == 1 ? bottom : both;
      areas[0] = chosen[0];
      areas[1] = chosen[1];
    }

    if (load_code != 0) {
      R.as_fire_lower = R.as_fire_upper = -load_code;
      R.flags |= 0x40u;
      if (!(rec->as_fire_max_lower <= -0.1)) rec->as_fire_max_lower = -load_code;
      rec->as_total[0] = -1.0;
      code = load_code;
      continue;
    }
    if (ring) {
      R.as_fire_lower = Sum(areas, 0, std::min(groups, 32));
      R.as_fire_upper = Sum(areas, 32, groups);
    } else {
      R.as_fire_lower = areas[0];
      R.as_fire_upper = areas[1];
    }
    if (rec->as_fire_max_lower <= -0.1) {
      code = 1;
      rec->as_total[0] = -1.0;
      continue;
    }
    rec->as_fire_max_lower = std::max(rec->as_fire_max_lower, R.as_fire_lower);
    rec->as_fire_max_upper = std::max(rec->as_fire_max_upper, R.as_fire_upper);
    rec->as_total[0] = std::max(rec->as_total[0], rec->as_fire_max_lower);
    rec->as_total[1] = std::max(rec->as_total[1], rec->as_fire_max_upper);
  }
  return finish(code);
}

}  // namespace

}  // namespace rcdesign_detail
