// Fatigue check of one design part: stress range of the longitudinal
// reinforcement on the cracked section (raising the layers in the design
// modes), the concrete in compression and the shear resistance.

#include "rcdesign/fatigue_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "concrete/concrete.hpp"
#include "concrete/section_record.hpp"
#include "rcdesign/gross_section.hpp"
#include "rcdesign/shear_design.hpp"
#include "rcdesign/standard_section.hpp"
#include "rcdesign/stress_check.hpp"

namespace {

constexpr double kNoStrain = 1.1920928955078125e-07;
// One plus the single-precision epsilon. A layer exactly at its limit is therefore not raised
// again because of rounding in the last digits.
constexpr double kUtilisation = 1.0000001192092896;
constexpr double kTie = 0.001;
constexpr double kBig = 3.4028234663852886e38;
constexpr int kMaxIterations = 1000;
// The outer ring of a circle is modelled by 32 bars. The tables offer the same number of places to
// the inner ring, so Stress_Inner_Ring_Bars must not return more than 32.
constexpr int kRingBars = 32;
constexpr int kMaxBars = 2 * kRingBars;
constexpr int kMaxFibres = 2 * kMaxTrapezoids;
constexpr int kGfkGrade = 5;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrtPi = 1.7724538509055159;
// EN 1992-1-1 6.8.7(1) writes 0.43 for the factor on sqrt(1 - R); the check
// uses the exact 3/7 that the rounded value stands for.
constexpr double kDamageRootFactor = 0.42857142857142855;

// Work tables of the check (not re-entrant).
double bar_area[kMaxBars];
double bar_depth[kMaxBars];

// Collects the largest and smallest stress over the load cases. Reset starts with the bounds
// crossed, so the first Widen sets both; an envelope still holding max below min has seen no
// stress, and Steel_Loop turns it into zero.
struct Envelope {
  double max;
  double min;
  void Reset() {
    max = -kBig;
    min = kBig;
  }
  void Widen(double s) {
    max = std::max(max, s);
    min = std::min(min, s);
  }
};
Envelope bar_env[kMaxBars];
Envelope fibre_env[kMaxFibres];

bool Is_Surface(int type) { return type >= 5 && type <= 7; }

// Upper bound of the simplified concrete rules of EN 1992-1-1 6.8.7.
double Simplified_Limit(double fck) { return fck < 54.9 ? 0.901 : 0.801; }

// Strut factor nu of the fatigue check of the struts.
double Strut_Factor(const Material_Set* ms, const NA_EC2_Block* na) {
  const double fck = ms->concrete[0].fck;
  // The reduction applies unless the matching option is 1. With fck 30 it is 1 - 0.12 = 0.88, so a
  // base value of 0.6 gives 0.528.
  const double reduce = 1.0 - 0.004 * fck;
  const bool annex = na->variant != 0;
  if (ms->en1992_1_1) {
    if (annex) return na->nu1 * (na->opt_nu1 != 1 ? reduce : 1.0);
    return na->nu_shear * (na->opt_nu_shear != 1 ? reduce : 1.0);
  }
  if (ms->en1992_2) {
    if (annex) return na->nu1_br * (na->opt_nu1_br != 1 ? reduce : 1.0);
    return na->nu_shear * (na->opt_nu_shear != 1 ? reduce : 1.0);
  }
  return 0.75;
}

// Annex block of the set; a set without one is checked with the
// recommended values of the Eurocode.
const NA_EC2_Block* Annex_Of(const Material_Set* ms) {
  // Filled by the first call that needs it and kept from then on. The returned pointer therefore
  // stays valid, and callers must not free it.
  static NA_EC2_Block recommended;
  static bool filled = false;
  if (ms->ec2 != nullptr) return ms->ec2;
  if (!filled) {
    Init_NA_EC2_Block(&recommended);
    filled = true;
  }
  return &recommended;
}

// Raising step of a layer whose utilisation exceeds 1.
void Raise_Layer(double& area, double u, double step, int iteration, double gross_area) {
  // A layer without steel cannot grow by multiplication, so it starts with one step. From then on
  // the raise factor decides.
  if (area < 0.001)
    area = step;
  else
    area *= Stress_Steel_Raise_Factor(u, area, step, iteration, gross_area);
}

// Carries out one check on the caller's record: results, raised areas and failure marks are
// written straight into it through in_. Run calls Set_Up, Place_Bars and Steel_Loop, then for the
// newer codes Concrete_Check and Shear_Check. The bar and fibre tables are shared by all objects,
// so two checks must not overlap. There is no destructor; each way out of Run after Set_Up has to
// call Release_Section.
class Fatigue_Run {
 public:
  Fatigue_Run(int32_t newer_code, Fatigue_Check_Input* in)
      : code_(newer_code), newer_(newer_code != 0), in_(*in) {}
  void Run();

 private:
  int32_t code_;
  bool newer_;
  Fatigue_Check_Input& in_;
  Concrete_Section_Record* sec_ = nullptr;
  bool circle_ = false;
  double step_ = 0.1;
  double gamma_ = 1.0;
  // Gross section values in centimetre units: area, moment of inertia, centroid depth from the top
  // and total height. They serve as the upper bound for the steel and for the elastic stresses of
  // an empty section.
  double area_ = 0.0, inertia_ = 0.0, zs_ = 0.0, ht_ = 0.0;
  double fyd1_ = 0.0, fyd2_ = 0.0;
  int n_inner_ = 0, n_bars_ = 2;
  // True when the concrete law carries an initial strain. Such a section can crack without load
  // effects that show it elastically, so Steel_Loop then finds the first reinforcement by solving.
  bool shift_ = false;

  // The value -1 is the failure mark. Shear_Check skips a section that carries it, and
  // Check_Fatigue turns it into the return code 1.
  void Fail_Steel() { in_.as_lower = in_.as_upper = -1.0; }
  void Release_Section() {
    if (sec_ != nullptr) MEM_FREE(sec_);
    sec_ = nullptr;
  }
  bool Set_Up();
  void Place_Bars();
  void Fill_Bar_Areas();
  bool Steel_Loop();
  void Concrete_Check();
  void Shear_Check();
};

bool Fatigue_Run::Set_Up() {
  const int type = in_.design_type;
  const Material_Set* ms = in_.materials;
  circle_ = type == 3;
  step_ = circle_ ? 1.0 : 0.1;
  // The simplified method works with unfactored stresses. The damage method multiplies every steel
  // stress by the annex factor before it is compared.
  gamma_ = in_.simplified_method ? 1.0 : Annex_Of(ms)->gamma_f_fat;
  fyd1_ = ms->rebar[0].fyd;
  fyd2_ = Is_Surface(type) ? ms->rebar[1].fyd : ms->rebar[0].fyd;

  sec_ = static_cast<Concrete_Section_Record*>(MEM_CALLOC(1, sizeof(Concrete_Section_Record)));
  if (sec_ == nullptr) return false;
  Init_Section_Record(sec_);
  // The section is built without the deduction of the concrete at the bars.
  Material_Set* mset = in_.materials;
  // The flag belongs to the caller's material set, so it is saved and put back at once, before the
  // result of the build is looked at. An early return in between would leave the caller with a
  // changed set.
  const int32_t deduct = mset->deduct_concrete_at_bars;
  mset->deduct_concrete_at_bars = 0;
  const uint32_t built = Build_Standard_Section(
      sec_, Is_Surface(type) ? 0 : type, in_.height, in_.width, in_.top_thickness, in_.top_width,
      in_.bottom_thickness, in_.bottom_width, in_.top_axis_distance, in_.bottom_axis_distance,
      -1.0, mset);
  mset->deduct_concrete_at_bars = deduct;
  return built != 0;
}

// Needs the centroid from the gross section calculation, so it runs after that and not in Set_Up.
// Depths are in metres from the top edge, hence the factor 0.01.
void Fatigue_Run::Place_Bars() {
  if (!circle_) {
    sec_->reference_axis = zs_ * 0.01;
    bar_depth[0] = sec_->bottom_layer_depth;
    bar_depth[1] = sec_->top_layer_depth;
    n_inner_ = 0;
    n_bars_ = 2;
    return;
  }
  const double c = sec_->reference_axis;
  const double ro = sec_->outer_ring_radius, ri = sec_->inner_ring_radius;
  // The inner ring takes the first places and the 32 outer bars follow; Fill_Bar_Areas and the
  // envelopes rely on this order. The outer bars are 11.25 degrees apart, so k = 8 is the deepest
  // bar and k = 24 the highest. The number of inner bars is fixed here and does not change when
  // areas are raised.
  n_inner_ = Stress_Inner_Ring_Bars(in_.top_thickness, in_.as_upper, in_.as_lower);
  for (int k = 0; k < n_inner_; ++k) bar_depth[k] = c + ri * std::sin(2.0 * kPi * k / n_inner_);
  for (int k = 0; k < kRingBars; ++k) bar_depth[n_inner_ + k] = c + ro * std::sin(k * kPi / 16.0);
  n_bars_ = n_inner_ + kRingBars;
  sec_->top_layer_depth = c - ro;
  sec_->bottom_layer_depth = c + ro;
}

void Fatigue_Run::Fill_Bar_Areas() {
  if (!circle_) {
    bar_area[0] = in_.as_lower * 0.0001;
    bar_area[1] = in_.as_upper * 0.0001;
    return;
  }
  // For a circle as_upper is the total of the inner ring and as_lower that of the outer one, each
  // spread evenly. An outer total of 32 cm² gives 1 cm², or 0.0001 m², to each bar.
  for (int k = 0; k < n_inner_; ++k) bar_area[k] = in_.as_upper / n_inner_ * 0.0001;
  for (int k = 0; k < kRingBars; ++k) bar_area[n_inner_ + k] = in_.as_lower / kRingBars * 0.0001;
}

// The design loop of the longitudinal reinforcement; false when the steel
// part failed.
bool Fatigue_Run::Steel_Loop() {
  // Raises the reinforcement until the stress ranges fit. One pass solves the strain state of each
  // load case, gathers the envelopes and compares the ranges; a raise starts a new pass. The
  // counter is shared by these passes and by the raises inside a load case, so together they
  // cannot exceed the limit of iterations.
  const int n_fibres = 2 * std::min<int>(sec_->trapezoid_count, kMaxTrapezoids);
  const double depth = sec_->total_depth;
  const Section_Concrete_Law& law = sec_->concrete;
  int it = 0;
  for (;;) {
    // New areas shift the stresses of all bars and fibres, so envelopes from the previous pass
    // must not survive into this one.
    for (int k = 0; k < n_bars_; ++k) bar_env[k].Reset();
    for (int f = 0; f < n_fibres; ++f) fibre_env[f].Reset();
    double total = in_.as_lower + in_.as_upper;
    // Steel that fills the gross area has no meaning as a result, and this also ends a design that
    // keeps growing.
    if (total >= area_) return false;

    for (int i = 0; i < in_.case_count; ++i) {
      const double N = in_.normal_force[i], M = in_.moment[i];
      if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
        for (int k = 0; k < n_bars_; ++k) bar_env[k].Widen(0.0);
        for (int f = 0; f < n_fibres; ++f) fibre_env[f].Widen(0.0);
        continue;
      }
      // An unreinforced section under tension would give the solver nothing to carry it. The
      // elastic edge stresses, tension positive, show which face needs the first step. With N = 0
      // and a positive M only the bottom is in tension, so only as_lower gets its 0.1; a circle
      // gets 1.0 in the outer ring for tension on either side.
      if (total < 0.001 && !shift_) {
        const double s_top = 10.0 * N / area_ - 1000.0 * zs_ * M / inertia_;
        const double s_bot = 10.0 * N / area_ + 1000.0 * (ht_ - zs_) * M / inertia_;
        if (circle_) {
          if (s_top > 0.0 || s_bot > 0.0) in_.as_lower = step_;
        } else {
          if (s_top > 0.0) in_.as_upper = step_;
          if (s_bot > 0.0) in_.as_lower = step_;
        }
        total = in_.as_lower + in_.as_upper;
      }
      double et = 0.0, eb = 0.0;
      for (;;) {
        Fill_Bar_Areas();
        int rc = Solve_Strain_State(sec_, bar_area, bar_depth, n_bars_, N, M, 0, &et, &eb);
        // A positive code is answered with more steel where the returned strains show tension: at
        // the bottom, at the top or at both. If neither edge is in tension, steel is of no help
        // and the design fails, except for a law with an initial strain and both strains exactly
        // 0. With increase_mode 0 nothing may be added, so the first such code is a failure.
        while (rc > 0) {
          if (in_.increase_mode == 0) return false;
          if (++it > kMaxIterations - 1) return false;
          if (et <= kNoStrain && eb > kNoStrain) {
            in_.as_lower += step_;
          } else if (et <= kNoStrain) {
            if (!(et == 0.0 && eb == 0.0 && shift_)) return false;
            in_.as_lower += step_;
            if (!circle_) in_.as_upper += step_;
          } else {
            if (circle_) {
              in_.as_lower += step_;
            } else {
              in_.as_upper += step_;
              if (eb > kNoStrain) in_.as_lower += step_;
            }
          }
          total = in_.as_lower + in_.as_upper;
          Fill_Bar_Areas();
          // The next solution starts from zero, not from the strains of the failed attempt.
          et = eb = 0.0;
          rc = Solve_Strain_State(sec_, bar_area, bar_depth, n_bars_, N, M, 0, &et, &eb);
        }
        // A law with an initial strain can crack an empty section: give the
        // tensile face its first step and solve again.
        if (total < 0.001 && shift_ && (et > kNoStrain || eb > kNoStrain) &&
            in_.increase_mode != 0) {
          if (circle_) {
            in_.as_lower += step_;
          } else {
            if (et > kNoStrain) in_.as_upper += step_;
            if (eb > kNoStrain) in_.as_lower += step_;
          }
          total = in_.as_lower + in_.as_upper;
          if (total >= area_) return false;
          continue;
        }
        break;
      }
      // Plane sections: the strain runs linearly from et at the top to eb at the depth of the
      // section. Bars and fibres are both read from this one line.
      auto strain_at = [&](double z) { return et + (eb - et) / depth * z; };
      for (int k = 0; k < n_bars_; ++k) {
        const Section_Steel_Law* steel =
            circle_ ? &sec_->steel_bars : (k == 1 ? &sec_->steel_upper : &sec_->steel_lower);
        bar_env[k].Widen(Calc_Steel_Stress(steel, &law, strain_at(bar_depth[k])) * 0.001);
      }
      for (int f = 0; f < n_fibres; ++f) {
        // Each trapezoid supplies two fibres, an even index for its upper edge and an odd one for
        // its lower edge. Concrete_Check walks the table with the same count.
        const int t = f / 2;
        const double z = (f % 2 == 0) ? sec_->z_top[t] : sec_->z_bottom[t];
        fibre_env[f].Widen(Calc_Concrete_Stress(&law, strain_at(z) - law.strain_offset) * 0.001);
      }
    }

    // Envelopes of the two layers.
    Envelope l1{0.0, 0.0}, l2{0.0, 0.0};
    if (!circle_) {
      l1 = bar_env[0];
      l2 = bar_env[1];
    } else {
      // Takes the maximum and minimum from the same bar, the one with the largest range. Mixing
      // the extremes of different bars would produce a range that no bar undergoes. On a tie the
      // first bar stays.
      auto widest = [&](int first, int count) {
        Envelope best{0.0, 0.0};
        double range = -kBig;
        for (int k = first; k < first + count; ++k) {
          if (bar_env[k].max - bar_env[k].min > range) {
            range = bar_env[k].max - bar_env[k].min;
            best = bar_env[k];
          }
        }
        return count > 0 ? best : Envelope{0.0, 0.0};
      };
      l1 = widest(n_inner_, kRingBars);
      l2 = widest(0, n_inner_);
      if (in_.as_lower <= 0.001) l1 = {0.0, 0.0};
      if (in_.as_upper <= 0.001) l2 = {0.0, 0.0};
    }
    auto clamp = [](Envelope& e, double fyd) {
      e.max = std::clamp(e.max, -fyd, fyd);
      e.min = std::clamp(e.min, -fyd, fyd);
      // Crossed bounds remain crossed after the clamping, so an envelope without any stress is
      // recognised here and becomes zero.
      if (e.max < e.min) e.max = e.min = 0.0;
    };
    clamp(l1, fyd1_);
    clamp(l2, fyd2_);

    // The stresses of the given reinforcement are taken only while no raise has been counted. If a
    // load case already needed more steel in order to be solved, these fields keep the zeros set
    // by Run.
    if (it == 0) {
      const bool lower = in_.as_lower >= 0.001, upper = in_.as_upper >= 0.001;
      in_.sigma_s1_max_given = lower ? gamma_ * l1.max : 0.0;
      in_.sigma_s1_min_given = lower ? gamma_ * l1.min : 0.0;
      in_.sigma_s2_max_given = upper ? gamma_ * l2.max : 0.0;
      in_.sigma_s2_min_given = upper ? gamma_ * l2.min : 0.0;
      double low = 0.0, high = 0.0;
      for (int f = 0; f < n_fibres; ++f) {
        // Compression is negative in the envelopes and is reported as a positive amount. The lower
        // value comes from the maximum, the higher one from the minimum. Both are sought
        // separately, so they may belong to different fibres.
        low = std::max(low, -std::min(fibre_env[f].max, 0.0));
        high = std::max(high, -std::min(fibre_env[f].min, 0.0));
      }
      in_.sigma_c_low_given = low;
      in_.sigma_c_high_given = high;
    }
    // Even without a steel check one complete pass is needed, because Concrete_Check reads the
    // fibre envelopes it leaves behind.
    if (newer_ && in_.check_steel == 0) return true;

    // Checks one layer and raises it if necessary; the result says whether the area changed. With
    // a factor of 1.0, stresses from 50 to 250 and a limit of 160, the utilisation is 200 / 160 =
    // 1.25 and the layer is raised.
    auto layer = [&](const Envelope& e, double& s_max, double& s_min, double& as) {
      const double r = gamma_ * (e.max - e.min);
      if (r > 0.001) {
        s_max = gamma_ * e.max;
        s_min = gamma_ * e.min;
      }
      if (in_.increase_mode == 0) return false;
      const double u = r / in_.steel_range_limit;
      if (!(u > kUtilisation)) return false;
      Raise_Layer(as, u, step_, it, area_);
      return true;
    };
    // With increase_mode 0 the stresses of the given reinforcement are the
    // final ones; they are reported as such, nothing is raised.
    bool raised = layer(l1, in_.sigma_s1_max, in_.sigma_s1_min, in_.as_lower);
    // The call stands to the left of the operator on purpose. The other way round, a raise of the
    // first layer would skip the check of the second.
    raised = layer(l2, in_.sigma_s2_max, in_.sigma_s2_min, in_.as_upper) || raised;
    if (in_.increase_mode == 0) return true;
    // Both layers get the larger area, so a raise of one also changes the other.
    if (in_.symmetric && !circle_ && in_.as_lower > -0.1)
      in_.as_lower = in_.as_upper = std::max(in_.as_lower, in_.as_upper);
    // Mode 2 accepts the areas after a single raise without solving again. Mode 1 repeats until a
    // pass raises nothing, so its reported stresses belong to the final areas.
    if (in_.increase_mode == 2 || !raised) return true;
    if (++it > kMaxIterations - 1) return false;
  }
}

// Works on the fibre envelopes of the last pass of Steel_Loop and reads the trapezoid count from
// the section, so it must run before Release_Section. The fibre with the highest utilisation
// supplies all reported values.
void Fatigue_Run::Concrete_Check() {
  if (in_.check_concrete == 0) return;
  in_.sigma_c_low = in_.sigma_c_high = 0.0;
  in_.concrete_utilisation = in_.concrete_ratio = in_.concrete_limit = 0.0;
  const int n_fibres = 2 * std::min<int>(sec_->trapezoid_count, kMaxTrapezoids);
  const double fcd_fat = in_.fcd_fat;
  if (in_.simplified_method == 0) {
    // EN 1992-1-1 6.8.7(1), damage-equivalent stresses.
    double best = 0.0;
    for (int f = 0; f < n_fibres; ++f) {
      const double low = -std::min(fibre_env[f].max, 0.0);
      const double high = -std::min(fibre_env[f].min, 0.0);
      // A fibre with practically no compression gets the stress ratio 1, which avoids 0 / 0 and
      // makes the root vanish. For 4 and 10 with fcd_fat 15 the ratio is 0.4, and 0.667 + 0.429 *
      // 0.775 gives about 0.999, just within the limit of 1.0.
      const double r = std::min(fibre_env[f].min, 0.0) >= -0.001 ? 1.0 : low / high;
      const double e = high / fcd_fat + kDamageRootFactor * std::sqrt(1.0 - r);
      if (e > best) {
        best = e;
        in_.concrete_utilisation = in_.concrete_ratio = e;
        in_.concrete_limit = 1.0;
        in_.sigma_c_low = low;
        in_.sigma_c_high = high;
      }
    }
  } else {
    // EN 1992-1-1 6.8.7(2), simplified rule.
    const double limit = Simplified_Limit(in_.materials->concrete[0].fck);
    for (int f = 0; f < n_fibres; ++f) {
      const double low = -std::min(fibre_env[f].max, 0.0);
      const double high = -std::min(fibre_env[f].min, 0.0);
      const double ratio = high / fcd_fat;
      // The permanent part of the compression raises what is allowed. For 4 and 10 with fcd_fat 15
      // the allowed value is 0.5 + 0.45 * 0.267 = 0.62, and the ratio 0.667 gives a utilisation of
      // about 1.08.
      const double allowed = 0.5 + 0.45 * low / fcd_fat;
      if (allowed > limit) {
        in_.concrete_utilisation = -1.0;
        in_.concrete_ratio = ratio;
        in_.concrete_limit = allowed;
        in_.sigma_c_low = low;
        in_.sigma_c_high = high;
        break;
      }
      const double u = ratio / allowed;
      if (u > in_.concrete_utilisation) {
        in_.concrete_utilisation = u;
        in_.concrete_ratio = ratio;
        in_.concrete_limit = allowed;
        in_.sigma_c_low = low;
        in_.sigma_c_high = high;
      }
    }
  }
  // An excess below one thousandth counts as met and is reported as exactly 1.0. The negative mark
  // is outside this interval and stays.
  if (in_.concrete_utilisation > 1.0 && in_.concrete_utilisation < 1.001)
    in_.concrete_utilisation = 1.0;
}

// Runs the shear design once for each load case to obtain the lever arm and the resistances, then
// evaluates the ranges over all cases. The areas in the record are those raised by Steel_Loop. A
// mark of -1 for the longitudinal steel or the stirrups ends the check before it starts.
void Fatigue_Run::Shear_Check() {
  const int type = in_.design_type;
  if (type == 6 || in_.as_lower < -0.001 || in_.asw < -0.001 || in_.shear_force == nullptr)
    return;
  if (in_.check_shear != 0) {
    const int n = in_.case_count;
    // A circle is replaced by a square of the same area. The field height holds the radius there,
    // so a radius of 30 gives a side of 1.7725 * 30, about 53.2.
    const double he = circle_ ? in_.height * kSqrtPi : in_.height;
    auto* f_stirrup = static_cast<double*>(MEM_CALLOC(n, sizeof(double)));
    auto* v_rdc = static_cast<double*>(MEM_CALLOC(n, sizeof(double)));
    auto* v_rdmax = static_cast<double*>(MEM_CALLOC(n, sizeof(double)));
    auto* sr = static_cast<Shear_Design_Record*>(MEM_CALLOC(1, sizeof(Shear_Design_Record)));
    // The shear design gets its own copy of the materials instead of the caller's set. The reset
    // must come before anything can fail, because Material_Set_Free at the end is reached on both
    // paths.
    Material_Set own;
    std::memset(&own, 0, sizeof(own));
    Material_Set_Reset(&own);
    bool ok = f_stirrup != nullptr && v_rdc != nullptr && v_rdmax != nullptr && sr != nullptr;
    if (ok) {
      Init_Shear_Design_Record(sr);
      ok = Material_Set_Alloc(&own, 1, 2) == 0 && Material_Set_Copy(in_.materials, &own) == 0;
    }
    if (!ok) {
      in_.shear_utilisation = in_.asw = -1.0;
    } else {
      Shear_Design_Record& r = *sr;
      r.section_type = (type == 3 || Is_Surface(type)) ? 0 : type;
      if (circle_) {
        r.b_web = kSqrtPi * in_.height;
        // For a hollow circle the web is at most twice the wall thickness. With radii of 30 and 20
        // this is 20 instead of 53.2.
        if (in_.top_thickness > 0.001)
          r.b_web = std::min(r.b_web, 2.0 * (in_.height - in_.top_thickness));
        r.b_top = r.h_top = r.h_bottom = 0.0;
        r.axis_top = r.axis_bottom = kSqrtPi * in_.bottom_axis_distance;
      } else if (type == 5 || type == 7) {
        r.b_web = in_.width;
        r.b_top = r.h_top = r.h_bottom = 0.0;
        r.axis_top = in_.top_axis_distance;
        r.axis_bottom = in_.bottom_axis_distance;
      } else if (type == 1 && in_.top_width < in_.width) {
        // the narrow part lies on top: the section is designed upside down
        r.b_web = in_.top_width;
        r.b_top = in_.width;
        // Turning the section over also turns the measures: a height of 50 with a top thickness of
        // 30 leaves 20 for the wide part. The two axis distances change places for the same
        // reason.
        r.h_top = in_.height - in_.top_thickness;
        r.h_bottom = in_.bottom_thickness;
        r.axis_top = in_.bottom_axis_distance;
        r.axis_bottom = in_.top_axis_distance;
      } else {
        r.b_web = in_.width;
        r.b_top = in_.top_width;
        r.h_top = in_.top_thickness;
        r.h_bottom = in_.bottom_thickness;
        r.axis_top = in_.top_axis_distance;
        r.axis_bottom = in_.bottom_axis_distance;
      }
      r.b_bottom = in_.bottom_width;
      r.h = he;
      r.xi = r.z_ratio = 0.0;
      r.area = area_;
      r.area_2 = inertia_;
      r.z_centroid = zs_;
      r.t_web_1 = r.t_web_2 = r.t_slab_top = r.t_slab_bottom = 0.0;
      r.flange_share_top = r.flange_share_bottom = 0.0;
      r.t = 0.0;
      r.alpha = in_.alpha;
      r.materials = &own;
      r.member_kind = (type == 5 || type == 7) ? 2 : in_.member_kind;
      r.stirrup_grade = in_.stirrup_grade;
      r.min_shear_reinf = 0;
      r.avoid_shear_reinf = 0;
      r.uncracked_ref = 1;
      r.with_v_min = 1;
      r.joint_check = 0;
      r.simplified_theta = in_.simplified_theta;
      r.theta_given = static_cast<double>(in_.theta_given);
      r.t_eff = 0.0;

      for (int k = 0; k < n && ok; ++k) {
        double N = in_.normal_force[k], M = in_.moment[k];
        // The effective depth and the tension steel follow the sign of the moment. Pure tension
        // uses both layers and the distance between them, and its tiny moment is set to 0 in the
        // caller's array as well. Without moment and tension no steel is counted and the full
        // height applies.
        if (M > 0.001) {
          r.a_sl_or_gamma = in_.as_lower;
          r.d = he - r.axis_bottom;
        } else if (M < -0.001) {
          r.a_sl_or_gamma = in_.as_upper;
          r.d = he - r.axis_top;
        } else if (N > 0.001) {
          in_.moment[k] = M = 0.0;
          r.a_sl_or_gamma = in_.as_lower + in_.as_upper;
          r.d = he - r.axis_top - r.axis_bottom;
        } else {
          r.a_sl_or_gamma = 0.0;
          r.d = he;
        }
        r.n = N;
        r.m = M;
        r.v = r.v_red = in_.shear_force[k];
        r.cover_long = in_.cover_long;
        // One failed load case makes the whole shear result unusable. The mark in asw leads to the
        // return code 1, and the cleared flag skips the evaluation.
        if (Run_Shear_Design(code_, &r) & SHEAR_FAILED) {
          in_.asw = -1.0;
          ok = false;
          break;
        }
        double alpha = in_.alpha * kPi / 180.0;
        if (alpha < 0.001) alpha = kPi / 2.0;
        double t_theta = std::tan(r.theta * kPi / 180.0);
        // flatter struts than 45 degrees count with tan(theta_fat) = sqrt(tan theta)
        if (t_theta < 1.0) t_theta = std::sqrt(t_theta);
        // Force carried per unit of stirrup stress and area, z * (cot theta + cot alpha) * sin
        // alpha. Vertical stirrups and 45 degrees leave just z. For tan theta = 0.5 the root is
        // 0.707, so the factor on z is 1.414 and not 2.
        f_stirrup[k] = t_theta > 0.001
                           ? (1.0 / t_theta + 1.0 / std::tan(alpha)) * std::sin(alpha) * r.z
                           : 0.0;
        v_rdc[k] = r.v_rd_c[0];
        v_rdmax[k] = r.v_rd_max;
      }
      if (ok) {
        const Material_Set* ms = in_.materials;
        const double fck = ms->concrete[0].fck;
        const double limit = Simplified_Limit(fck);
        if (in_.asw <= 0.001) {
          if (in_.check_concrete) {
            if (in_.simplified_method == 0) {
              // no damage-equivalent rule for members without shear reinforcement
              in_.shear_utilisation = in_.shear_ratio = in_.shear_limit = -1.0;
              in_.shear_low = in_.shear_high = in_.vrdc_low = in_.vrdc_high = 0.0;
            } else {
              // EN 1992-1-1 6.8.7(4)
              int ia = 0, ib = 0;
              // Finds the smallest and the largest shear force with their signs, since a change of
              // sign leads to a different rule below.
              for (int k = 1; k < n; ++k) {
                if (in_.shear_force[k] < in_.shear_force[ia]) ia = k;
                if (in_.shear_force[k] > in_.shear_force[ib]) ib = k;
              }
              const double va = in_.shear_force[ia], vb = in_.shear_force[ib];
              double ra = v_rdc[ia], rb = v_rdc[ib];
              // Without a difference between the forces, or without any resistance, the zeros from
              // Run remain as the result. If only one resistance is missing, it is taken from the
              // other case so that the divisions below are possible.
              if (!(std::fabs(vb - va) < 0.001 || (ra < 0.001 && rb < 0.001))) {
                if (ra < 0.001) ra = rb;
                if (rb < 0.001) rb = ra;
                double vg = va, rg = ra, vp = vb, rp = rb;
                // The force with the larger amount becomes vg, the other vp, each together with
                // its own resistance. The tolerance gives a near tie to the largest signed force.
                if (std::fabs(va) - 0.001 <= std::fabs(vb)) {
                  vg = vb;
                  rg = rb;
                  vp = va;
                  rp = ra;
                }
                if (std::fabs(vg) >= 0.001) {
                  double ratio = std::fabs(vg) / rg, allowed = 0.0, u = 0.0;
                  // With resistances of 150, forces of 60 and 20 give 0.4 against 0.5 + 0.45 *
                  // 0.133 = 0.56, a utilisation of about 0.71. If the 20 acts in the opposite
                  // direction, only 0.5 - 0.133 = 0.367 is allowed and the result is about 1.09.
                  // From 0.499 on the reversed part leaves no usable divisor, so the result is
                  // marked with -1.
                  if (vp / vg < 0.0) {
                    allowed = 0.5 - std::fabs(vp) / rp;
                    u = ratio / allowed;
                    if (std::fabs(vp) / rp > 0.499) u = -1.0;
                  } else if (vp / vg >= 0.999) {
                    u = ratio = allowed = 0.0;
                  } else {
                    allowed = 0.5 + 0.45 * std::fabs(vp) / rp;
                    u = ratio / allowed;
                    if (allowed > limit) u = -1.0;
                  }
                  in_.shear_utilisation = u;
                  in_.shear_ratio = ratio;
                  in_.shear_limit = allowed;
                  in_.shear_low = vp;
                  in_.shear_high = vg;
                  in_.vrdc_low = rp;
                  in_.vrdc_high = rg;
                }
              }
            }
          }
        } else {
          const Concrete_Entry& c = ms->concrete[0];
          const double nu = Strut_Factor(ms, Annex_Of(ms));
          Envelope sw{-kBig, kBig}, sc{-kBig, kBig};
          for (int k = 0; k < n; ++k) {
            const double v = in_.shear_force[k];
            // A case without shear force still counts, because the range may start at zero. It is
            // handled apart from the divisions by the lever arm and the strut resistance.
            if (std::fabs(v) < 0.001) {
              sw.Widen(0.0);
              sc.Widen(0.0);
              continue;
            }
            // The stirrup stress keeps the sign of the force, so a reversal widens the range,
            // whereas the strut stress uses the amount only. For V = 100, a factor of 40 and an
            // asw of 10 the stirrup stress is 100000 / 400 = 250.
            sw.Widen(1000.0 * v / (f_stirrup[k] * in_.asw));
            sc.Widen(std::fabs(v) / v_rdmax[k] * nu * c.eta1 * c.fcd);
          }
          if (in_.check_steel) {
            in_.sigma_sw_max = gamma_ * sw.max;
            in_.sigma_sw_min = gamma_ * sw.min;
            const double u = (in_.sigma_sw_max - in_.sigma_sw_min) / in_.stirrup_range_limit;
            if (in_.increase_mode != 0 && u >= 0.001 && u > 1.0) {
              // The stress is inversely proportional to the stirrup area, so one multiplication is
              // enough and no loop is needed. An area of 5 with a range of 200 and a limit of 160
              // becomes 6.25, and the reported stresses are divided by the same 1.25.
              in_.asw *= u;
              in_.sigma_sw_max /= u;
              in_.sigma_sw_min /= u;
            }
          }
          if (in_.check_concrete) {
            in_.shear_utilisation = in_.shear_ratio = in_.shear_limit = 0.0;
            if (in_.asw > 0.001) {
              // The strut stresses were formed with fcd, and their bound uses fcd_fat with the
              // same nu and eta1. The two factors therefore cancel in the ratio, but the reported
              // stresses contain them.
              const double fs = nu * c.eta1 * in_.fcd_fat;
              const double ratio = sc.max / fs;
              const double allowed = 0.5 + 0.45 * sc.min / fs;
              double u = ratio / allowed;
              if (allowed > limit) u = -1.0;
              in_.shear_utilisation = u;
              in_.shear_ratio = ratio;
              in_.shear_limit = allowed;
              in_.shear_low = sc.min;
              in_.shear_high = sc.max;
            }
          }
        }
      }
    }
    MEM_FREE(f_stirrup);
    MEM_FREE(v_rdc);
    MEM_FREE(v_rdmax);
    MEM_FREE(sr);
    Material_Set_Free(&own);
  }
  if (in_.shear_utilisation >= -0.1 && in_.shear_utilisation <= 1.001 &&
      in_.shear_utilisation > 1.0)
    in_.shear_utilisation = 1.0;
}

// Controls the order of the check. The results are cleared first, so each early return leaves
// zeros and not values of an earlier call. Returns for lack of anything to check keep the
// reinforcement and count as success; the others set the failure mark.
void Fatigue_Run::Run() {
  in_.sigma_s1_max = in_.sigma_s2_max = in_.sigma_s1_min = in_.sigma_s2_min = 0.0;
  in_.sigma_s1_max_given = in_.sigma_s2_max_given = 0.0;
  in_.sigma_s1_min_given = in_.sigma_s2_min_given = 0.0;
  in_.sigma_c_low = in_.sigma_c_high = in_.sigma_c_low_given = in_.sigma_c_high_given = 0.0;
  in_.concrete_utilisation = in_.concrete_ratio = in_.concrete_limit = 0.0;
  in_.sigma_sw_max = in_.sigma_sw_min = 0.0;
  in_.shear_low = in_.shear_high = in_.vrdc_low = in_.vrdc_high = 0.0;
  in_.shear_utilisation = in_.shear_ratio = in_.shear_limit = 0.0;

  // Two load cases are the minimum for a range. The set must hold two rebar entries because the
  // second one is read below for every section type.
  if (in_.normal_force == nullptr || in_.moment == nullptr || in_.case_count < 2 ||
      in_.materials == nullptr || in_.materials->n_concrete < 1 || in_.materials->n_rebar < 2) {
    Fail_Steel();
    return;
  }
  const bool with_v = in_.check_shear && in_.shear_force != nullptr;
  bool differs = false;
  for (int i = 0; i < in_.case_count && !differs; ++i) {
    // Each case is compared with the next and the last one with the first. If no pair differs by
    // more than 0.001, there is no range and the given reinforcement stays. Shear forces count
    // only when shear is to be checked.
    const int j = (i + 1) % in_.case_count;
    differs = std::fabs(in_.normal_force[j] - in_.normal_force[i]) > kTie ||
              std::fabs(in_.moment[j] - in_.moment[i]) > kTie ||
              (with_v && std::fabs(in_.shear_force[j] - in_.shear_force[i]) > kTie);
  }
  if (!differs) return;
  if (newer_ && in_.check_steel == 0 && in_.check_concrete == 0) return;
  const Material_Set* ms = in_.materials;
  if (ms->rebar[0].grade_index == kGfkGrade || ms->rebar[1].grade_index == kGfkGrade) {
    Fail_Steel();
    return;
  }
  if (!Set_Up()) {
    Release_Section();
    Fail_Steel();
    return;
  }
  // Known only after Set_Up has built the concrete law. With an initial strain the section is
  // calculated even if all loads are negligible.
  shift_ = std::fabs(sec_->concrete.strain_offset) > kNoStrain;
  if (!shift_) {
    bool any = false;
    for (int i = 0; i < in_.case_count && !any; ++i)
      any = std::fabs(in_.normal_force[i]) > kTie || std::fabs(in_.moment[i]) > kTie ||
            (in_.check_shear && in_.shear_force != nullptr &&
             std::fabs(in_.shear_force[i]) > kTie);
    if (!any) {
      Release_Section();
      return;
    }
  }

  const int type = in_.design_type;
  int shape = 0;
  // Surface types are treated as a rectangle, shape 0. Types outside 0 to 3 and 5 to 7 have no
  // shape here and fail.
  if (type == 1 || type == 2 || type == 3) shape = type;
  else if (!(type == 0 || Is_Surface(type))) shape = -1;
  if (shape < 0) {
    Release_Section();
    Fail_Steel();
    return;
  }
  double iz = 0.0, zero = 0.0;
  Calc_Gross_Section_Properties(shape, in_.height, in_.width, in_.top_thickness, in_.top_width,
                                in_.bottom_thickness, in_.bottom_width, &area_, &inertia_, &zs_,
                                &iz, &zero);
  // The height of a circle is its radius, so the total height is twice that. The elastic stress at
  // the bottom edge in Steel_Loop depends on it.
  ht_ = circle_ ? 2.0 * in_.height : in_.height;
  Place_Bars();

  const bool steel_ok = Steel_Loop();
  if (!steel_ok) {
    Release_Section();
    Fail_Steel();
  } else if (!newer_) {
    // The older code checks the longitudinal steel only; concrete and shear keep their zeros.
    Release_Section();
  } else {
    Concrete_Check();
    // The section can go at this point because Shear_Check works from the gross values and the
    // input alone.
    Release_Section();
    Shear_Check();
  }
}

}  // namespace

// Gives a defined start with vertical stirrups and a full design loop. The caller still has to set
// the limits of the requested checks, such as steel_range_limit and fcd_fat, since they are used
// as divisors.
void Init_Fatigue_Check_Input(Fatigue_Check_Input* in) {
  std::memset(in, 0, sizeof(*in));
  in->normal_force = in->moment = in->shear_force = nullptr;
  in->materials = nullptr;
  in->alpha = 90.0;
  in->increase_mode = 1;
}

// Returns 1 for a null record or a failure mark in the longitudinal steel or the stirrups,
// otherwise 0. An exceeded concrete or shear utilisation does not change the return code, so the
// caller must look at those fields as well. After a failure the stresses of the part concerned are
// cleared, so no half-finished values are reported.
int32_t Check_Fatigue(int32_t newer_code, Fatigue_Check_Input* in) {
  if (in == nullptr) return 1;
  Fatigue_Run(newer_code, in).Run();
  if (in->as_lower < -0.1) {
    in->as_lower = in->as_upper = -1.0;
    in->sigma_s1_max = in->sigma_s2_max = in->sigma_s1_min = in->sigma_s2_min = 0.0;
  }
  if (in->asw < -0.1) in->sigma_sw_max = in->sigma_sw_min = 0.0;
  return (in->as_lower < -0.1 || in->asw < -0.1) ? 1 : 0;
}
