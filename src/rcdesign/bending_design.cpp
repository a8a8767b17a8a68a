// Bending design per load (task 0) with the minimum eccentricity, the
// concrete limit strain of centric compression, confined compression
// members of DIN 1045 (7.88) and the envelope of the required areas.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "concrete/concrete.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/section_design.hpp"

namespace rcdesign_detail {

namespace {

// Finds the bending steel of each load by repeated section design and collects the largest areas
// in the record. For every load the layers, limit strain, extra moment and relief force are set
// up, then Design_Section is repeated until the load factor settles. The strain state is next
// turned into areas, flags and depths, minimum rules raise the areas, and only then does the load
// enter the envelope. The section, the work result and the global force and limit arrays are
// shared by all loads, so changes made for one load must be undone before the next. Robustness
// loads come last because they are thinned out once the real loads are designed.
constexpr double kPi = 3.14159265358979323846;

struct Confinement {
  bool active;
  double Ak, b;
};

// Returns an inactive, zeroed value unless an older code, a circle, a confined member and a
// concrete class from 1 to 4 come together. Otherwise it also writes the three confinement fields
// of the record.
Confinement Confinement_Terms(Section_Design_Record* rec) {
  Confinement k{};
  const Material_Set& ms = rec->materials;
  if (ms.newer_code || rec->design_type != 3 || !rec->confined_member) return k;
  const int cls = ms.concrete[0].class_index;
  if (cls < 1 || cls > 4) return k;
  static const double k1[4] = {0.42, 0.39, 0.37, 0.36};
  static const double f[3] = {220.0, 420.0, 500.0};
  static const double f_limit[3] = {220.0, 420.0, 420.0};
  const int g = std::clamp(rec->stirrup_grade, 0, 2);
  const double b = rec->web_width;
  const double fcd = ms.concrete[0].fcd;
  k.b = b;
  // b is a radius in cm, so the core area is in m²: 20 cm gives 0.1257 m².
  k.Ak = kPi * b * b * 1e-4;
  // Circumference of the core times wire area, divided by the pitch and multiplied by the steel
  // strength. For a circle, top_width serves as wire diameter in mm and bottom_width as pitch in
  // cm. With b = 20, a 10 mm wire, a pitch of 5 cm and grade 1 (420) this gives about 829 kN.
  rec->confinement_helix = f[g] * 1000.0 *
                           (0.02 * b * kPi * kPi / 4.0 * 1e-6 * rec->top_width * rec->top_width) /
                           (rec->bottom_width * 0.01);
  rec->confinement_core = fcd * 1000.0 * (2.3 * rec->concrete_area - 1.4 * k.Ak) * k1[cls - 1];
  rec->confinement_limit = f_limit[g] * 1000.0 * k1[cls - 1];
  k.active = rec->bottom_width > 0.0;
  return k;
}

// Returns a force of at least 0 that the caller adds to the negative normal force, which lowers
// the compression to be designed for. The test for an active confinement must come first, since it
// also guarantees a class that fits the table q.
double Confinement_Force(const Section_Design_Record* rec, const Confinement& k,
                          const Bar_Design_Load& L, double f2) {
  if (!k.active) return 0.0;
  const Material_Set& ms = rec->materials;
  const double N = 2.1 * L.n + f2 * L.n_2, M = 2.1 * L.m + f2 * L.m_2;
  if (!(N < -0.001) || !(k.b > 0.0)) return 0.0;
  // The effect fades linearly with the eccentricity and ends at one eighth of the core diameter.
  // With b = 20 the diameter is 0.4 m: an eccentricity of 0.025 m gives e = 0.2 and half the
  // effect, 0.05 m gives none.
  const double e = 8.0 * std::fabs(M) / std::fabs(N);
  if (!(e < 0.02 * k.b)) return 0.0;
  static const double q[4] = {1.6, 1.7, 1.8, 1.9};
  const int cls = ms.concrete[0].class_index;
  const double s = std::clamp(rec->height > 0.0 ? 200.0 * rec->bottom_thickness / rec->height : 0.0,
                              10.0, 20.0);
  const double k2 = 0.05 * (30.0 - s) * q[cls - 1];
  // The concrete outside the core is deducted, which can make the sum negative; the result is then
  // 0. Dividing by 2.1 brings the force back to load level, because the caller multiplies it by
  // the load factor.
  const double dN = (1.0 - e / (0.02 * k.b)) *
                    (k2 * rec->confinement_helix +
                     (k.Ak - rec->concrete_area) * ms.concrete[0].fcd * 1000.0) /
                    2.1;
  return std::max(0.0, dN);
}

// The characteristic form takes the safety factor out of the strength and drops the hardening:
// with gamma_s = 1.15 and fyd = 434.8 the yield stress is about 500 N/mm², stored as 500000 kN/m².
// The laws belong to the shared section, so the design form has to be set again after such a load.
void Set_Steel_Laws(Concrete_Section_Record* s, const Material_Set& ms, bool characteristic) {
  auto set = [&](Section_Steel_Law* law, const Rebar_Entry& e) {
    if (characteristic) {
      law->fy_t = law->fy_c = ms.gamma_s * e.fyd * 1000.0;
      law->k_t = law->k_c = 1.0;
    } else {
      law->fy_t = law->fy_c = e.fyd * 1000.0;
      law->k_t = law->k_c = e.fyd > 0.0 ? e.ftd / e.fyd : 1.0;
    }
  };
  set(&s->steel_lower, ms.rebar[0]);
  set(&s->steel_bars, ms.rebar[0]);
  set(&s->steel_single, ms.rebar[0]);
  set(&s->steel_upper, ms.rebar[1]);
}

// Areas of -1 mark a load without a design, as opposed to 0 for a load that needs no steel.
void Fail_Load(Load_Design_Result& R, double gamma) {
  R.flags |= 0x40u;
  R.safety_factor = gamma;
  R.strain_min = R.strain_max = R.steel_strain_max = R.steel_strain_min = 0.0;
  R.as_req[0] = R.as_req[1] = -1.0;
  R.xi = R.zeta = -1.0;
  R.d = 0.0;
}

// The eccentricity is relative to the height: N = 100, M = 8 and h = 50 cm give 0.16, which sets
// the tension bit. Between 0.001 and -0.001 kN no bit is set.
void Classify_(Load_Design_Result& R, double N, double M, double h) {
  const double e = Relative_Eccentricity(N, M, h);
  if (N > 0.001 && e < 0.2) R.flags |= 0x20000000u;
  if (N < -0.001 && e < eccentricity_ratio_limit) R.flags |= 0x4000000u;
  if (N < -0.001 && e < 10.0 * eccentricity_ratio_limit) R.flags_2 |= 0x800u;
}

// The section design takes a layer whose area comes out between -1e-6 m²
// and 0 as one that needs no steel (its own tolerance, within which the
// pair of layers is a design): that layer holds no steel, not a trace of
// negative steel that the steps after the bending (the shear design, the
// minimum rules) would read as a load whose bending found no areas.
double Designed_Area(double area_m2) {
  constexpr double kNoSteel = 1e-6;  // m²
  return area_m2 < 0.0 && area_m2 >= -kNoSteel ? 0.0 : area_m2;
}

// Results of the design's strain state: edge and steel strains, tension
// side, effective depth and concrete resultant, with areas_too also the
// required areas.
void Store_Strain_State(Calc_Context& c, Load_Design_Result& R, const Section_Design_Result& w,
                         bool areas_too) {
  const Section_Design_Record* rec = c.rec;
  const bool circle = rec->design_type == 3;
  const double et = w.eps_top * 1000.0, eb = w.eps_bottom * 1000.0;
  const double es_top = w.eps_layer_top * 1000.0, es_bottom = w.eps_layer_bottom * 1000.0;
  if (areas_too) {
    if (circle) {
      const double ratio = w.inner_ring_fraction;
      // The total covers both rings and the ratio is inner to outer: 12 cm² at a ratio of 0.5
      // become 8 outside and 4 inside.
      const double outer = Designed_Area(w.area_total) / (ratio + 1.0);
      R.as_req[0] = outer * 10000.0;
      R.as_req[1] = outer * ratio * 10000.0;
    } else {
      R.as_req[0] = Designed_Area(w.area_bottom) * 10000.0;
      R.as_req[1] = Designed_Area(w.area_top) * 10000.0;
    }
  }
  R.strain_min = std::min(et, eb);
  R.strain_max = std::max(et, eb);
  R.steel_strain_max = std::max(es_top, es_bottom);
  R.steel_strain_min = std::min(es_top, es_bottom);
  R.strain_direction = eb >= et ? 90.0 : 270.0;
  if (std::min(et, eb) >= 0.0)
    R.tension_side = R.as_req[1] >= R.as_req[0] ? 0 : 1;
  else
    R.tension_side = eb >= et ? 0 : 1;
  const bool bottom_compressed = eb < et;
  double d;
  // A negative depth means that no tension resultant is available, so d comes from the geometry.
  // Otherwise the depth, measured from the top edge, is converted to the distance from the
  // compressed edge: with h = 50 cm and a resultant at 5 cm, d is 45 cm when the bottom is
  // compressed.
  if (w.tension_resultant_depth < 0.0) {
    d = circle ? rec->height
               : c.h - std::max(rec->upper_axis_distance, rec->lower_axis_distance);
  } else {
    const double z = w.tension_resultant_depth * 100.0;
    d = bottom_compressed ? c.h - z : z;
  }
  R.d = Clamp_Effective_Depth(c, d);
  const double zc = w.concrete_resultant_depth * 100.0;
  // A depth of 0 stays 0 in both directions; measured from the bottom it would otherwise turn into
  // the full height.
  R.resultant_depth = zc == 0.0 ? 0.0 : (bottom_compressed ? c.h - zc : zc);
}

// Needs the strains, d and the resultant depth from Store_Strain_State. Without a positive d the
// results stay as they are.
void Geometry_(Calc_Context& c, Load_Design_Result& R) {
  const Section_Design_Record* rec = c.rec;
  const double d = R.d;
  if (!(d > 0.0)) return;
  R.xi = Relative_Depth(R.strain_min, R.strain_max, c.h, d, R.steel_strain_max, 0.0, c.h / d);
  R.zeta = (d - R.resultant_depth) / d;
  if (rec->design_type == 3 && R.strain_min >= 0.0) {
    const double r = rec->height, ri = c.ri;
    // For a circle without a compressed edge the lever arm is the second moment divided by the
    // static moment of half the section. A solid circle with r = 30 cm gives about 35.3 cm.
    const double z = ri > 0.001 ? 3.0 * kPi / 8.0 * (std::pow(r, 4) - std::pow(ri, 4)) /
                                      (std::pow(r, 3) - std::pow(ri, 3))
                                : 3.0 * kPi / 8.0 * r;
    R.zeta = z / d;
  }
  if (R.zeta < 0.001) R.zeta = 0.0;
  if (rec->design_type == 3) R.shear_width = Circle_Shear_Width(c, R.xi * d, &R.flags);
}

}  // namespace

int Design_Bending_Loads(Calc_Context& c, int n_loads) {
  Section_Design_Record* rec = c.rec;
  Concrete_Section_Record* sec = c.sec;
  Section_Design_Result* w = c.work;
  const Material_Set& ms = rec->materials;
  const bool old_code = !c.newer;
  const double eps_c2_start = sec->concrete.eps_c2;
  const bool limit_strain_rule = c.newer && !(c.ec2 && (ms.ec2 == nullptr || ms.ec2->variant == 0)) &&
                                 !ms.onorm && !ms.concrete[0].lightweight;
  const Confinement conf = Confinement_Terms(rec);
  const int mode_circle = rec->design_type == 3;
  bool dropped = false;
  int redo_load = -1;  // a load designed once more without the minimum ratio

  for (int i = 0; i < n_loads; ++i) {
    // This must wait until the real loads have results. The flag keeps it to one call even when a
    // load is designed again at the same index, and n_loads may shrink so far that nothing is left
    // to do.
    if (c.robustness && i == c.n_real && !dropped) {
      dropped = true;
      n_loads = Drop_Unneeded_Robustness_Loads(c, n_loads);
      if (i >= n_loads) break;
    }
    const bool robust_load = c.robustness && i >= c.n_real;
    Bar_Design_Load& L = rec->loads.bar[i];
    Load_Design_Result& R = rec->results[i];
    Place_Load_Layers(c, i);

    // gamma is only the starting factor. factor_2 belongs to a second load part that is not scaled
    // by it and exists for older codes only.
    double gamma = L.load_factor > 0.001 ? L.load_factor : 1.75;
    const double f2 = old_code ? L.factor_2 : 0.0;
    if (old_code && L.load_factor > 0.001) R.flags |= 0x10u;
    sec->min_reinforcement_percent =
        old_code && i != redo_load ? rec->min_reinforcement_ratio : 0.0;

    // concrete limit strain of centric compression
    if (limit_strain_rule && L.n < -0.001 && c.h > 0.0 &&
        std::fabs(L.m / L.n) / c.h < 0.001) {
      R.flags |= 0x100000u;
      if (std::fabs(eps_c2_start + 0.002) < 1e-6) sec->concrete.eps_c2 = -0.0022;
    } else {
      sec->concrete.eps_c2 = eps_c2_start;
    }

    // minimum eccentricity
    double dM = 0.0;
    if (c.ec2 && rec->min_eccentricity && rec->design_type <= 4 && L.n < -0.001) {
      // A thirtieth of the height but at least 2 cm, in m: h = 60 cm gives 0.02 and h = 90 cm
      // gives 0.03. Where the load has a moment, dM takes its sign so that it increases it.
      const double e0 = std::max(c.h * 0.01 / 30.0, 0.02);
      if (std::fabs(L.m / L.n) < e0 + 0.001) {
        const double t = rec->design_type;
        if (L.m >= 0.001 || (std::fabs(L.m) < 0.001 && (t == 0 || t == 3))) {
          dM = -e0 * L.n;
        } else if (L.m < -0.001) {
          dM = e0 * L.n;
        } else {
          const double below = rec->height - rec->centroid_depth;
          const bool lower_weaker = below > 0.0 && rec->centroid_depth > 0.0 &&
                                    rec->second_moment / below - 0.001 >
                                        rec->second_moment / rec->centroid_depth;
          dM = lower_weaker ? e0 * L.n : -e0 * L.n;
        }
        R.flags_2 |= 0x2000u;
      }
    }
    const double dN = Confinement_Force(rec, conf, L, f2);

    if (robust_load && c.newer && rec->design_type != 6) Set_Steel_Laws(sec, ms, true);

    bool failed = false, converged = false;
    double N = 0.0, M = 0.0;
    for (int pass = 0; pass < 10; ++pass) {
      if (gamma < 1.2e-7) {
        failed = true;
        break;
      }
      // Design_Section expects forces that yield the design forces when multiplied by gamma, so
      // the unscaled part is divided by it. With n = -100, n_2 = -50, f2 = 1 and gamma = 2, N is
      // -125, and twice that is -250 = -200 - 50. The test above prevents a division by zero.
      N = (f2 * L.n_2 + (dN + L.n) * gamma) / gamma;
      M = (f2 * L.m_2 + (dM + L.m) * gamma) / gamma;
      Design_Forces[0] = N;
      Design_Forces[1] = M;

      int mode;
      if (mode_circle) {
        mode = 3;
        sec->inner_ring_share = rec->design_mode == 3 ? 1.0 : 0.0;
      } else {
        const double e = Relative_Eccentricity(N, M, c.h);
        const double d_lower = rec->height - rec->lower_axis_distance;
        // Distance of the tensile force from the top edge in cm. N = 100 and M = 10 with the
        // centroid at 25 give 35; mode 0 is forced if this lies between the two layers.
        const double resultant = N > 0.001 ? M / N * 100.0 + rec->centroid_depth : 0.0;
        if (N > 0.001 && rec->upper_axis_distance < resultant && resultant < d_lower) {
          mode = 0;
        } else if (N < -0.001 && e < eccentricity_ratio_limit) {
          mode = 1;
          R.flags |= 0x4000002u;  // the classification bit together with bit 0x2
          R.flags_2 |= 0x800u;
        } else {
          if (N < -0.001 && e < 10.0 * eccentricity_ratio_limit) R.flags_2 |= 0x800u;
          mode = rec->design_mode == 3 ? 1 : 0;
        }
      }
      Limit_Values[2] = rec->design_mode == 1 ? ms.rebar[0].limit_strain : ms.rebar[0].eps_su;

      int rc = Design_Section(sec, N, M, gamma, mode, w);
      if (rc > 0 || rc == -4) {
        failed = true;
        break;
      }
      // The larger area goes into both layers, so 4 and 7 cm² become 7 each, and the strains are
      // solved anew for them. Layer strains follow by linear interpolation: edges at -3.5 and 6.5
      // per mille give 5.5 at nine tenths of the depth.
      if (rc == -1) {
        R.flags |= 0x400u;
        const double a = std::max(w->area_top, w->area_bottom);
        w->area_top = w->area_bottom = a;
        w->area_total = 2.0 * a;
        const double areas[2] = {a, a};
        const double depths[2] = {sec->bottom_layer_depth, sec->top_layer_depth};
        double et = 0.0, eb = 0.0;
        if (Solve_Strain_State(sec, areas, depths, 2, N * gamma, M * gamma, 0, &et, &eb) > 0) {
          failed = true;
          break;
        }
        w->eps_top = et;
        w->eps_bottom = eb;
        const double h = sec->total_depth;
        w->eps_layer_top = h > 0.0 ? et + (eb - et) * sec->top_layer_depth / h : et;
        w->eps_layer_bottom = h > 0.0 ? et + (eb - et) * sec->bottom_layer_depth / h : eb;
      }
      const double total = mode_circle ? w->area_total : w->area_top + w->area_bottom;
      if (plain_concrete_design && total > 1.2e-7) {
        failed = true;
        break;
      }
      const double rho = rec->concrete_area > 0.0 ? total / rec->concrete_area * 100.0 : 0.0;
      // Repeating is pointless once the maximum or minimum ratio governs, the factor found agrees
      // with the one assumed, or there is no unscaled part. Otherwise the factor found is the next
      // assumption. After ten passes the last result is still used, but marked with 0x800.
      if (rho > rec->max_reinforcement_ratio - 0.001 ||
          rho < sec->min_reinforcement_percent + 0.001 ||
          std::fabs(w->safety_factor - gamma) < 0.001 || f2 < 1.2e-7) {
        converged = true;
        break;
      }
      gamma = w->safety_factor;
    }
    // Stands before the test for failure so that a failed load cannot leave the characteristic
    // steel to the next one.
    if (robust_load && c.newer && rec->design_type != 6) Set_Steel_Laws(sec, ms, false);
    if (failed) {
      Fail_Load(R, gamma);
      continue;
    }
    if (!converged) R.flags |= 0x800u;
    if (w->result_flags & kResultFlagMinimum) R.flags |= 0x4u;

    // results of the load
    R.safety_factor = gamma;
    Store_Strain_State(c, R, *w, true);
    Classify_(R, N, M, c.h);
    R.as_req_raw[0] = R.as_req[0];
    R.as_req_raw[1] = R.as_req[1];

    // These loads supply minimum areas: they go into as_min and skip both the minimum rules and
    // the envelope of as_design.
    if (robust_load && c.newer) {
      if (w->safety_factor > 0.0 && L.load_factor > 0.001) R.flags |= 0x4u;
      R.as_min[0] = R.as_req[0];
      R.as_min[1] = R.as_req[1];
      Geometry_(c, R);
      continue;
    }

    if (c.r >= 1) Apply_Minimum_Rules(c, i, N, M);
    // minimum area of DIN 1045 (7.88)
    if (old_code && rec->min_reinforcement_form == 0 && sec->min_reinforcement_percent > 0.001) {
      for (int k = 0; k < 2; ++k) R.as_req[k] = std::max(R.as_req[k], rec->min_reinforcement);
      R.flags |= 0x4u;
    }

    // DIN 1045 (7.88): a minimum on a section without compressed edge is
    // designed again as a fresh pass without the minimum ratio (before the
    // envelope, so that only the second pass enters it)
    if (old_code && (R.flags & 0x4u) && R.strain_min >= 0.0 && i != redo_load) {
      // The decrement cancels the loop's increment, so the same load comes again with cleared
      // results. redo_load sets its minimum ratio to 0 and prevents a third pass.
      redo_load = i;
      Preset_Load_Design_Result(&R);
      --i;
      continue;
    }

    // envelope
    const int j = c.direction == 2 ? 2 : 0;
    rec->as_design[j] = std::max(rec->as_design[j], R.as_req[0]);
    rec->as_design[j + 1] = std::max(rec->as_design[j + 1], R.as_req[1]);
    if (rec->concrete_area > 0.0) {
      const double rho = (R.as_req[0] + R.as_req[1]) / (rec->concrete_area * 10000.0) * 100.0;
      if (rho > rec->max_reinforcement_ratio - 0.001) R.flags |= 0x8u;
    }
    if (rec->design_type != 3) {
      const int tens = R.tension_side == 1 ? 1 : 0, comp = 1 - tens;
      bool asym = R.as_req[comp] > R.as_req[tens] + 0.001;
      if (old_code) {
        // One percent of the section in cm², for example 15 for 30 by 50 cm. Circles are left out
        // because their two areas are rings and not opposite sides.
        const double limit = 0.01 * c.stage_width * c.h;
        if (R.as_req[comp] > limit + 0.001 && Relative_Eccentricity(N, M, c.h) > 0.35)
          asym = true;
      }
      if (asym) R.flags |= 0x20u;
    }

    Geometry_(c, R);
  }
  // The last load may have left the raised limit strain in the section.
  sec->concrete.eps_c2 = eps_c2_start;
  return n_loads;
}

}  // namespace rcdesign_detail
