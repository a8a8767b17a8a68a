// Section design calculation: the frame over the stages (section values,
// layer table, robustness loads, failure scan, per-layer totals) and the
// bending design per load with its minimum and robustness reinforcement.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "annex/designation.hpp"
#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/numeric.hpp"
#include "common/text/cp850.hpp"
#include "concrete/concrete.hpp"
#include "rcdesign/calc_state.hpp"
#include "rcdesign/service_chain.hpp"
#include "rcdesign/shear_per_load.hpp"
#include "rcdesign/design_internal.hpp"
#include "rcdesign/section_design.hpp"

// Runs one section design call and holds the geometry helpers and shared tables its stages use.
// Calc_Section_Design fills a Calc_Context, sets the section values and the layer table, then
// branches on the task. A task 0 call without fire design goes through bending, shear, failure
// scan, minimum areas and service chain before the per-layer totals. Results return in the
// Section_Design_Record, where an area of -1 marks a failure. Layers, Design_Forces and
// Limit_Values are globals rewritten during a call, so two calls must not overlap.
double eccentricity_ratio_limit = 0.3;

namespace rcdesign_detail {

Layer_Table Layers;
double Design_Forces[4];
double Limit_Values[4];
double Polygon_Work_Block[64];

namespace {
bool g_initialised = false;
const char* g_missing_stage = nullptr;
}  // namespace

// Keeps the pointer, not a copy, so name must outlive the call; a string literal fits.
void Set_Missing_Stage(const char* name) {
  g_missing_stage = name;
  Message_Error(-1, "%s %s", name, "nicht verfügbar"_cp);
}

// M/N is taken in metres and turned into cm before dividing by the height: N = 500, M = 75, h = 50
// gives 0.15 * 100 / 50 = 0.3. Near-zero N or no height yields 10, which reads as a large
// eccentricity and avoids the division.
double Relative_Eccentricity(double N, double M, double h_cm) {
  if (std::fabs(N) <= 0.001 || h_cm <= 0.0) return 10.0;
  return std::fabs(M / N) * 100.0 / h_cm;
}

// Sets the direction of load i and, except for circles, puts the given reinforcement of that
// direction into Layers. For surfaces n_parts must be positive and n_layers at least 2, as both
// end up as divisors.
void Place_Load_Layers(Calc_Context& c, int i) {
  const Section_Design_Record* rec = c.rec;
  c.direction = 1;
  if (c.surface) {
    const int p = i < c.n_parts ? i : i % c.n_parts;
    // Robustness loads follow the real ones and do not share their part pattern: the first two
    // belong to direction 1, the others to direction 2. With 4 parts and 4 layers, real load 6 is
    // part 2, and 2 < 4 / 2 fails, so it gets direction 2.
    if (c.robustness && i >= c.n_real)
      c.direction = (i - c.n_real) < 2 ? 1 : 2;
    else
      c.direction = p < c.n_parts / (c.n_layers / 2) ? 1 : 2;
  }
  if (rec->design_type == 3) return;  // the bar rings stay
  const bool second = c.direction == 2;
  const double lower = (rec->height - (second ? rec->lower_axis_distance_2
                                              : rec->lower_axis_distance)) * 0.01;
  const double upper = (second ? rec->upper_axis_distance_2 : rec->upper_axis_distance) * 0.01;
  c.sec->bottom_layer_depth = lower;
  c.sec->top_layer_depth = upper;
  Layers.count = 2;
  Layers.split = 1;
  Layers.depth[0] = lower;
  Layers.depth[1] = upper;
  Layers.area[0] = rec->given_as_m2[second ? 2 : 0];
  Layers.area[1] = rec->given_as_m2[second ? 3 : 1];
}

// Effective depth (cm) from the compressed edge; h is the stage height.
double Clamp_Effective_Depth(const Calc_Context& c, double d) {
  const Section_Design_Record* rec = c.rec;
  // A missing depth is replaced by an estimate: the diameter less the lower axis distance for
  // circles, otherwise the height less the mean axis distance, so h = 50 with distances 4 and 6
  // gives 45.
  if (d < 0.001) {
    d = rec->design_type == 3
            ? c.h - rec->lower_axis_distance
            : c.h - (rec->upper_axis_distance + rec->lower_axis_distance) / 2.0;
  }
  if (d > c.h) d = c.h;
  return d;
}

// Chord width of the circle at depth y, through the half angle: D = 100 and y = 20 give sqrt(0.2)
// as its sine and a width of 80. Depths outside the circle are clamped to its edge, where the
// width is 0.
double Circle_Shear_Width(const Calc_Context& c, double y, uint32_t* flags) {
  const double D = c.h;
  if (!(D > 0.0)) return 0.0;
  const double q = std::clamp(y / D, 0.0, 1.0);
  const double theta = std::asin(std::sqrt(q));
  double w = D * std::sin(2.0 * theta);
  if (c.ri > 0.001) {
    // For a hollow section the width cannot exceed both walls together. Outer radius 50 and inner
    // radius 40 cap the chord of 80 at 20, and the flag tells the caller that the cap applied.
    const double ring = 2.0 * (c.rec->height - c.ri);
    if (w > ring) {
      w = ring;
      *flags |= 0x40000000u;
    }
  }
  return w;
}

// x/d from the edge strains (per mille) with h/d.
double Relative_Depth(double e_comp, double e_tens, double h, double d, double steel_strain,
                      double equal_positive, double equal_other) {
  double xi;
  // Equal edge strains have no neutral axis and would divide by zero, so the caller supplies the
  // result for both signs of the steel strain.
  if (e_comp == e_tens) {
    xi = steel_strain > 0.0 ? equal_positive : equal_other;
  } else {
    // Linear strain over h gives x, then x/d: -3.5 and 10 with h = 50 and d = 45 give 0.259 * 50 /
    // 45 = 0.288.
    xi = e_comp / (e_comp - e_tens) * h / d;
  }
  return std::clamp(xi, 0.0, 99.0);
}

void Fill_Layer_Table(Calc_Context& c, double outer, double inner) {
  constexpr double kPi = 3.14159265358979323846;
  const Section_Design_Record* rec = c.rec;
  Concrete_Section_Record* s = c.sec;
  if (rec->design_type != 3) {
    Layers.count = 2;
    Layers.split = 1;
    Layers.depth[0] = s->bottom_layer_depth;
    Layers.area[0] = outer;
    Layers.depth[1] = s->top_layer_depth;
    Layers.area[1] = inner;
    Layers.group_b_factor = 1.0;
    return;
  }
  int k = 0;
  if (c.ri > 0.0 && inner > 0.00001 && outer > inner - 0.001 && outer > 0.0) {
    // The inner ring gets as many points as make its areas match the outer ones: outer 20 and
    // inner 10 give k = 16, and 10 / 16 equals 20 / 32. The cap of 32 limits the table to 64
    // entries.
    k = std::min(static_cast<int>(32.0 * inner / outer), 32);
  }
  for (int i = 0; i < k; ++i) {
    const double phi = 2.0 * kPi * i / k;
    Layers.depth[i] = s->reference_axis + s->inner_ring_radius * std::sin(phi);
    Layers.area[i] = inner / k;
  }
  for (int i = 0; i < 32; ++i) {
    const double phi = 2.0 * kPi * i / 32.0;
    Layers.depth[k + i] = s->reference_axis + s->outer_ring_radius * std::sin(phi);
    Layers.area[k + i] = outer / 32.0;
  }
  // Inner points come first, so split is the index of the first outer point and is 0 without an
  // inner ring.
  Layers.count = k + 32;
  Layers.split = k;
  Layers.group_b_factor = 1.0 / 32.0;
  s->top_layer_depth = s->reference_axis - s->outer_ring_radius;
  s->bottom_layer_depth = s->reference_axis + s->outer_ring_radius;
}

}  // namespace rcdesign_detail

const char* Missing_Section_Design_Stage() { return rcdesign_detail::g_missing_stage; }

namespace {

using namespace rcdesign_detail;

constexpr double kPi = 3.14159265358979323846;

// Section values of the gross section and the reference axis.
void Section_Values_(Calc_Context& c) {
  Section_Design_Record* rec = c.rec;
  const double h = rec->height, b = rec->web_width;
  switch (rec->design_type) {
    case 0:
    case 5:
    case 6:
    case 7:
      // Lengths are in cm; the factor 0.0001 scales the second moment, and the robustness moments
      // below rely on that scaling.
      rec->second_moment = h * h * h * b / 12.0 * 0.0001;
      rec->centroid_depth = h / 2.0;
      c.sec->reference_axis = h / 2.0 * 0.01;
      break;
    case 1:
    case 2: {
      const bool three = rec->design_type == 2;
      const double t1 = rec->top_thickness, b1 = rec->top_width;
      const double t3 = three ? rec->bottom_thickness : 0.0, b3 = rec->bottom_width;
      const double a_top = t1 * b1, a_web = (h - t1 - t3) * b, a_bot = t3 * b3;
      // A missing plate or web would make the centroid meaningless, so the values become 0 and the
      // robustness moments derived from them are 0 too.
      if (a_top <= 0.0 || a_web <= 0.0 || (three && a_bot <= 0.0)) {
        rec->second_moment = rec->centroid_depth = 0.0;
        c.sec->reference_axis = 0.0;
        break;
      }
      // centroid measured from the bottom edge
      const double z_top = h - t1 / 2.0, z_web = t3 + (h - t1 - t3) / 2.0, z_bot = t3 / 2.0;
      const double A = a_top + a_web + (three ? a_bot : 0.0);
      // Area-weighted centroid: h = 60, web 30 and a 100 x 20 top plate give (2000 * 50 + 1200 *
      // 20) / 3200 = 38.75 from the bottom, stored as a depth of 21.25 from the top.
      const double zb = (a_top * z_top + a_web * z_web + (three ? a_bot * z_bot : 0.0)) / A;
      double I = b1 * t1 * t1 * t1 / 12.0 + a_top * (z_top - zb) * (z_top - zb) +
                 b * std::pow(h - t1 - t3, 3) / 12.0 + a_web * (z_web - zb) * (z_web - zb);
      if (three) I += b3 * t3 * t3 * t3 / 12.0 + a_bot * (z_bot - zb) * (z_bot - zb);
      rec->second_moment = I * 0.0001;
      rec->centroid_depth = h - zb;
      c.sec->reference_axis = rec->centroid_depth * 0.01;
      break;
    }
    case 3: {
      // For circles height is the outer radius and top_thickness the inner one. reference_axis is
      // not set here although Fill_Layer_Table reads it, so the section record must bring it
      // along.
      const double r = h, ri = rec->top_thickness;
      rec->second_moment = ri >= 0.001 ? kPi / 4.0 * (std::pow(r, 4) - std::pow(ri, 4)) * 0.0001
                                       : kPi / 4.0 * std::pow(r, 4) * 0.0001;
      rec->centroid_depth = r;
      break;
    }
    default:
      break;
  }
}

void Layer_Table_(Calc_Context& c) {
  const Section_Design_Record* rec = c.rec;
  Fill_Layer_Table(c, rec->given_as_m2[0], rec->given_as_m2[1]);
}

// Per-layer totals; true when a layer failed.
bool Layer_Totals(Section_Design_Record* rec, int n_layers) {
  bool failed = false;
  for (int j = 0; j < n_layers; ++j) {
    rec->as_total[j] = 0.0;
    const double parts[5] = {rec->as_design[j], rec->as_add_crack[j], rec->as_add_fatigue[j],
                             rec->as_add_stress[j], rec->as_add_water[j]};
    double sum = 0.0;
    bool bad = false;
    for (double p : parts) {
      // Failed stages store -1; the threshold keeps tiny negative rounding values from counting as
      // failures. One failed part makes the whole layer -1 instead of lowering its sum.
      if (p <= -0.1) {
        bad = true;
        break;
      }
      sum += p;
    }
    rec->as_total[j] = bad ? -1.0 : sum;
    failed = failed || bad;
  }
  return failed;
}

// Minimum areas of the driver (given reinforcement as least areas).
void Minimum_Areas(Section_Design_Record* rec, int n_layers) {
  for (int j = 0; j < n_layers; ++j) {
    // The raw value is saved before the given area raises the design value, so both stay
    // available. Layers marked -1 are neither raised nor summed.
    rec->as_design_raw[j] = rec->as_design[j];
    if (rec->as_design[j] > -1.2e-7) {
      if (rec->as_design[j] < given_as_cm2[j]) rec->as_design[j] = given_as_cm2[j];
      rec->as_sum += rec->as_design[j];
    }
  }
}

// Failure scan of task 0; true when the call ends with code 1.
bool Failure_Scan(Section_Design_Record* rec, int n_loads) {
  for (int i = 0; i < n_loads; ++i) {
    const uint32_t f = rec->results[i].flags;
    if (rec->shear_design) {
      // Shear failures mark the shear results but do not end the scan by themselves.
      if (f & 0x1000u) rec->asw_web_max = rec->asw_design_max = -1.0;
      if (f & 0x2000u) rec->asw_web_max = rec->asw_torsion_max = rec->asl_torsion_max[0] = -1.0;
    }
    if (!(f & (0x40u | 0x200u | 0x800u | 0x8u))) continue;
    // Flag 0x8 alone leaves the bending areas readable; the other three bits invalidate them as
    // well.
    if (f & (0x40u | 0x200u | 0x800u)) {
      for (int j = 0; j < 4; ++j) rec->as_design[j] = rec->as_design_raw[j] = -1.0;
    }
    for (int j = 0; j < 4; ++j) {
      if (rec->crack_check) rec->as_add_crack[j] = -1.0;
      if (rec->fatigue_check) rec->as_add_fatigue[j] = -1.0;
      if (rec->stress_check) rec->as_add_stress[j] = -1.0;
      if (rec->water_check && rec->water_mode == 1) rec->as_add_water[j] = -1.0;
      // The totals are marked here because the caller returns before Layer_Totals runs.
      rec->as_total[j] = -1.0;
    }
    rec->as_sum = -1.0;
    return true;
  }
  return false;
}

// Surface layouts: a surface load whose reinforcement exceeds the maximum
// ratio marks all its parts.
void Surface_Ratio_Flags(Calc_Context& c) {
  Section_Design_Record* rec = c.rec;
  if (!c.surface || c.n_parts < 1 || !(rec->concrete_area > 0.0)) return;
  const int n_surface = c.n_real / c.n_parts;
  for (int l = 0; l < n_surface; ++l) {
    double sum = 0.0;
    for (int dir = 0; dir < c.n_layers / 2; ++dir) {
      double lo = 0.0, up = 0.0;
      const int half = c.n_parts / (c.n_layers / 2);
      for (int p = dir * half; p < (dir + 1) * half; ++p) {
        const Load_Design_Result& r = rec->results[l * c.n_parts + p];
        // Parts of one direction share their bars, so the largest demand per face counts, and the
        // faces and directions are then added.
        lo = std::max(lo, r.as_req[0]);
        up = std::max(up, r.as_req[1]);
      }
      sum += lo + up;
    }
    // An area of 0.2 and a sum of 40 give 40 / 20 = 2.0. The small tolerance means that reaching
    // the limit already marks the load, and Failure_Scan then reads the 0x8 bit.
    if (sum / (rec->concrete_area * 100.0) > rec->max_reinforcement_ratio - 0.001) {
      for (int p = 0; p < c.n_parts; ++p) rec->results[l * c.n_parts + p].flags |= 0x8u;
    }
  }
}

}  // namespace

// Returns 0 when the call ran through, 1 for a failed design or a task 1 call without loads, and 2
// without a section or work memory; positive codes of the service chain are passed on.
int Calc_Section_Design(Section_Design_Record* rec, int /*reserved*/,
                        Concrete_Section_Record** section, int n_parts, int n_layers) {
  g_missing_stage = nullptr;
  const Material_Set& ms = rec->materials;

  Calc_Context c{};
  c.rec = rec;
  c.sec = section != nullptr ? *section : nullptr;
  c.n_parts = n_parts;
  c.n_layers = n_layers;
  c.ec2 = ms.en1992_1_1 != 0 || ms.en1992_2 != 0;
  c.newer = ms.newer_code != 0;
  c.surface = rec->design_type >= 5 && rec->design_type <= 7;
  eccentricity_ratio_limit = c.ec2 ? 0.35 : 0.3;
  c.r = (c.newer && rec->task == 0 && !plain_concrete_design && rec->min_reinforcement > 0.001)
            ? static_cast<int>(rec->min_reinforcement)
            : 0;

  if (!g_initialised) {
    g_initialised = true;
    std::memset(&Layers, 0, sizeof(Layers));
    std::memset(Design_Forces, 0, sizeof(Design_Forces));
    std::memset(Limit_Values, 0, sizeof(Limit_Values));
    std::memset(Polygon_Work_Block, 0, sizeof(Polygon_Work_Block));
  }

  c.h = rec->design_type == 3 ? 2.0 * rec->height : rec->height;
  c.ri = rec->design_type == 3 ? rec->top_thickness : 0.0;
  c.stage_width =
      rec->design_type == 1 ? std::min(rec->web_width, rec->top_width) : rec->web_width;

  if (c.sec == nullptr) return 2;
  c.eps_c2_start = c.sec->concrete.eps_c2;

  // loads with a result record each
  int n_loads = rec->loads.n_bar;
  if (rec->loads.bar == nullptr || rec->results == nullptr) n_loads = 0;
  n_loads = std::min(n_loads, rec->results_capacity);
  rec->loads.n_bar = std::max(rec->loads.n_bar, 0);

  // the last n_layers loads are the robustness loads of the driver
  c.n_real = n_loads;
  const bool annex_rules = !c.ec2 || (ms.ec2 != nullptr && ms.ec2->variant != 0);
  // The last n_layers entries of the load array are reserved for robustness and their n and m get
  // overwritten: 10 loads with 4 layers leave 6 real ones.
  if ((c.r == 1 || c.r == 2) && annex_rules && !ms.onorm && n_loads >= n_layers) {
    c.robustness = true;
    c.n_real = n_loads - n_layers;
  }

  // The fire design replaces the cold stages; the hot section is placed by
  // the section values of the cold one.
  if (rec->task == 0 && rec->fire_design != 0) {
    Section_Values_(c);
    return Design_Section_For_Fire(c, n_loads);
  }

  auto* work = static_cast<Section_Design_Result*>(
      Mem_Calloc("calc_15", 2010, "null", 1, sizeof(Section_Design_Result)));
  if (work == nullptr) return 2;
  c.work = work;
  // Every exit after the allocation has to go through finish, otherwise the work block leaks.
  auto finish = [&](int code) {
    Mem_Free("calc_15", 2020, "null", work);
    return code;
  };

  Section_Values_(c);
  Layer_Table_(c);

  // robustness loads with the cracking moment of the gross section
  if (c.robustness) {
    const double fctm = ms.concrete[0].fctm;
    const double below = rec->height - rec->centroid_depth, above = rec->centroid_depth;
    // Section modulus times tensile strength: a 50 x 100 section has 104.17 / 25 * 2.6 * 10 =
    // 108.3. Even entries get the positive moment, odd ones the negative.
    const double m_pos = below > 0.0 ? rec->second_moment / below * fctm * 10.0 : 0.0;
    const double m_neg = above > 0.0 ? -rec->second_moment / above * fctm * 10.0 : 0.0;
    for (int k = 0; k < n_layers; ++k) {
      Bar_Design_Load& b = rec->loads.bar[c.n_real + k];
      b.n = 0.0;
      b.m = (k % 2 == 0) ? m_pos : m_neg;
      if (k >= 2 && !(rec->design_type == 5 || rec->design_type == 7)) b.m = 0.0;
    }
  }

  Limit_Values[0] = rec->limit_value_1;
  Limit_Values[1] = rec->limit_value_2;
  Limit_Values[2] = rec->limit_value_3;
  Limit_Values[3] = 2.0;
  Design_Forces[2] = 0.0;

  switch (rec->task) {
    case 3:
      Calc_Stress_Resultants(c);
      return finish(0);
    case 4:
      Minimum_Areas(rec, n_layers);
      if (const int r = Run_Service_Chain(c); r > 0) return finish(r);
      break;
    case 0:
    case 1:
    case 2: {
      if (n_loads <= 0 && rec->task == 1) {
        rec->governing_factor = 1000000.0;
        return finish(1);
      }
      if (rec->task == 1) return finish(Check_Safety_Factors(c, n_loads));
      if (rec->task == 2) {
        Check_Strain_States(c, n_loads);
        break;
      }
      // The returned count replaces n_loads for the later stages. Surface_Ratio_Flags must precede
      // Failure_Scan, which evaluates its flag, and the minimum areas must be in place before the
      // service chain.
      n_loads = Design_Bending_Loads(c, n_loads);
      Fold_Robustness_Loads(c, n_loads);
      if (rec->shear_design) Design_Shear_Loads(c, n_loads);
      Surface_Ratio_Flags(c);
      if (Failure_Scan(rec, n_loads)) return finish(1);
      Minimum_Areas(rec, n_layers);
      if (const int r = Run_Service_Chain(c); r > 0) return finish(r);
      break;
    }
    default:
      return finish(0);
  }

  // Tasks 0, 2 and 4 arrive here; the proofs below are for task 0 and are skipped once a layer has
  // failed.
  if (Layer_Totals(rec, n_layers)) return finish(1);
  if (rec->task != 0) return finish(0);
  if (rec->fire_check && rec->fire_check_method != 2) Prove_Fire_Resistance(c, n_loads);
  if (rec->water_check && rec->water_mode == 0) Compression_Zone_Criterion(c, n_loads);
  return finish(0);
}
