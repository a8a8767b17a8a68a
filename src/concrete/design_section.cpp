// Reinforcement design of a section: the driver over the arrangements of
// two free layers, two equal layers and bar rings.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "common/numeric.hpp"
#include "concrete/concrete.hpp"
#include "concrete/design_state.hpp"

Concrete_Section_Record Design_Work_Section;
Design_Bar_List Design_Bar_List_State;
Design_Mode_Switches_Record Design_Mode_Switches = {1, 0};

namespace {

Section_Design_Result g_saved_result;
bool g_empty_bars_twice = false;

// Whether every single bar of the record is without area.  Such bars add
// nothing to any sum of forces, stiffnesses or areas of a design: a bar's
// force is a finite stress times its area, a zero, and sums that start at
// +0 never become -0, so adding a zero leaves them as they are.
bool Single_Bars_Without_Area(const Concrete_Section_Record* rec) {
  if (rec->single_bar_count > kMaxSingleBars) return false;
  for (int j = 0; j < rec->single_bar_count; ++j)
    if (rec->single_bar_area[j] != 0.0) return false;
  return true;
}

void Clear_Result(Section_Design_Result* r) {
  r->eps_top = r->eps_bottom = r->eps_layer_top = r->eps_layer_bottom = 0.0;
  r->concrete_resultant_depth = r->tension_resultant_depth = 0.0;
  r->area_top = r->area_bottom = r->area_total = 0.0;
  r->safety_factor = 0.0;
  r->inner_ring_fraction = 0.0;
  r->single_bar_count = 0;
  r->result_flags = 0;
}

void Write_Failure(Section_Design_Result* r) {
  r->eps_top = r->eps_bottom = r->eps_layer_top = r->eps_layer_bottom = 0.0;
  r->concrete_resultant_depth = r->tension_resultant_depth = -1.0;
  r->area_top = r->area_bottom = r->area_total = -1.0;
  r->safety_factor = 0.0;
}

void Set_Layers(const Concrete_Section_Record* rec, bool equal) {
  Design_Bar_List& bl = Design_Bar_List_State;
  bl.count = 2;
  bl.depth[0] = rec->top_layer_depth;
  bl.depth[1] = rec->bottom_layer_depth;
  bl.law[0] = equal ? rec->steel_bars : rec->steel_upper;
  bl.law[1] = equal ? rec->steel_bars : rec->steel_lower;
  bl.area[0] = bl.area[1] = 0.0;
}

double Concrete_Resultant_Depth(const Concrete_Section_Record* rec, double et, double eb) {
  if (!(rec->total_depth > 0.0)) return 0.0;
  Section_Concrete_Law law = rec->concrete;
  law.fct = 0.0;
  law.eps_ct_limit = 0.0;
  law.eps_ct_peak = 0.0;
  double N0 = 0.0, M0 = 0.0;
  Integrate_Concrete_Forces(&law, rec->trapezoid_count, rec->z_top, rec->z_bottom,
                            rec->width_slope, rec->width_intercept, et, eb, 0.0, rec->total_depth,
                            &N0, &M0);
  return std::fabs(N0) >= 1e-5 ? M0 / N0 : 0.0;
}

bool Same_Plane(double et_a, double eb_a, double et_b, double eb_b) {
  return std::memcmp(&et_a, &et_b, sizeof et_a) == 0 && std::memcmp(&eb_a, &eb_b, sizeof eb_a) == 0;
}

int Required_Check(const Section_Design_Result* r, double sf) {
  double req;
  if (std::fabs(sf) < 1e-5)
    req = Variable_Safety_Factor(r->eps_layer_bottom) - 0.005;
  else
    req = sf - 0.005;
  return req > r->safety_factor ? 3 : 0;
}

// Two free layers on the work section: the pair design, then the fall-backs
// for a layer that came out negative.
int Two_Layers_Core(Section_Design_Result* res, double N, double M, double sf) {
  int r = Design_Mode_Switches.minimum_search ? Design_Layer_Pair_By_Minimum(res, N, M, sf)
                                              : Design_Layer_Pair(res, N, M, sf);
  if (r > 0 || (res->area_top >= -1e-6 && res->area_bottom >= -1e-6)) return r;
  // a layer would need negative steel: keep the difference in one layer
  // and check what the section reaches with it
  double areas[2];
  if (res->area_bottom > res->area_top) {
    areas[0] = 0.0;
    areas[1] = res->area_bottom - res->area_top;
  } else {
    areas[0] = res->area_top - res->area_bottom;
    areas[1] = 0.0;
  }
  double depths[2] = {Design_Work_Section.top_layer_depth, Design_Work_Section.bottom_layer_depth};
  double lam, et, eb;
  Find_Ultimate_Strain_State(&Design_Work_Section, areas, depths, 2, N, M, 0, &lam, &et, &eb);
  r = 0;
  if (!(res->safety_factor > lam)) r = Design_Layer_Pair(res, N, M, lam);
  if (((res->area_top > 1e-6 && res->area_bottom > 1e-6) || res->area_top < -1e-6 ||
       res->area_bottom < -1e-6) &&
      r <= 0)
    return 1;
  // A second design that found no pair is no design, whatever factor the
  // fields it left behind show.
  if (r > 0) return r;
  return Required_Check(res, sf);
}

void Finish_(Concrete_Section_Record* rec, double N, double M, double sf, int mode, bool rings,
             Section_Design_Result* res, int* code) {
  Design_Bar_List& bl = Design_Bar_List_State;
  const double et = res->eps_top, eb = res->eps_bottom;
  const double depth = Concrete_Resultant_Depth(rec, et, eb);
  if (Round_Decimals(depth, 5) > 0.0 && Round_Decimals(rec->min_reinforcement_percent, 6) > 0.0 &&
      !(std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5)) {
    int rm;
    if (!rings) {
      bl.area[0] = res->area_top;
      bl.area[1] = res->area_bottom;
      rm = Apply_Minimum_Reinforcement(&Design_Work_Section, bl.area, bl.depth, 0, 1, 2, N, M, mode,
                                       sf, res);
      res->area_top = bl.area[0];
      res->area_bottom = bl.area[1];
      res->area_total = bl.area[0] + bl.area[1];
    } else {
      for (int i = 0; i < bl.count; ++i) bl.area[i] = res->area_total / bl.count;
      rm = Apply_Minimum_Reinforcement(&Design_Work_Section, bl.area, bl.depth, 0, 1, bl.count, N,
                                       M, mode, sf, res);
      double s = 0.0;
      for (int i = 0; i < bl.count; ++i) s += bl.area[i];
      res->area_total = s;
    }
    if (rm != 0) *code = -4;
  }
  if (!rings) {
    bl.count = 2;
    bl.area[0] = res->area_top;
    bl.area[1] = res->area_bottom;
  } else {
    for (int i = 0; i < bl.count; ++i) bl.area[i] = res->area_total / bl.count;
  }
  res->tension_resultant_depth = Calc_Tension_Resultant_Depth(
      bl.count, rec->concrete, res->eps_top, res->eps_bottom, rec->total_depth);
  // the depth of the plane above where the minimum left the plane as it was
  res->concrete_resultant_depth =
      Same_Plane(et, eb, res->eps_top, res->eps_bottom)
          ? depth
          : Concrete_Resultant_Depth(rec, res->eps_top, res->eps_bottom);
}

// Ring layout of the bar list, rebuilt on every ring design.
// The result of a design run with code r: a design (r < 1) is finished,
// code 3 gets the depth of the concrete resultant, any other code writes
// the failure.  Returns the final code.
int Outcome_(Concrete_Section_Record* rec, double N, double M, double sf, int mode, bool rings,
             Section_Design_Result* res, int r) {
  if (r < 1) {
    Finish_(rec, N, M, sf, mode, rings, res, &r);
    return r;
  }
  if (r == 3) {
    res->concrete_resultant_depth = Concrete_Resultant_Depth(rec, res->eps_top, res->eps_bottom);
    return 3;
  }
  Write_Failure(res);
  return r;
}

double Build_Rings(Concrete_Section_Record* rec, int mode) {
  const double pi = 3.14159265358979323846;
  if (rec->outer_ring_radius < rec->inner_ring_radius) {
    double t = rec->outer_ring_radius;
    rec->outer_ring_radius = rec->inner_ring_radius;
    rec->inner_ring_radius = t;
  }
  Design_Bar_List& bl = Design_Bar_List_State;
  int n = 0;
  if (mode == 3 && rec->inner_ring_share > 0.0) {
    n = static_cast<int>(32.0 * rec->inner_ring_share);
    if (n > 32) n = 32;
  }
  for (int k = 0; k < n; ++k) {
    bl.depth[k] = rec->reference_axis + rec->inner_ring_radius * std::sin(k * 2.0 * pi / n);
    bl.law[k] = rec->steel_upper;
    bl.area[k] = 0.0;
  }
  for (int k = 0; k < 32; ++k) {
    bl.depth[n + k] = rec->reference_axis + rec->outer_ring_radius * std::sin(k * 2.0 * pi / 32);
    bl.law[n + k] = rec->steel_lower;
    bl.area[n + k] = 0.0;
  }
  bl.count = n + 32;
  rec->top_layer_depth = rec->reference_axis - rec->outer_ring_radius;
  rec->bottom_layer_depth = rec->reference_axis + rec->outer_ring_radius;
  rec->design_flags |= kDesignFlagRingLayout;
  return n / 32.0;
}

}  // namespace

int Design_Two_Layers(Concrete_Section_Record* rec, Section_Design_Result* res, double N, double M,
                      double sf) {
  Clear_Result(res);
  std::memcpy(&Design_Work_Section, rec, sizeof(Design_Work_Section));
  Design_Work_Section.design_flags &= ~3u;
  Set_Layers(rec, false);
  return Two_Layers_Core(res, N, M, sf);
}

// Equal areas in all bars of the work section: the common area A is found
// by bracketing and bisection of lambda(A) - gamma(A), lambda being the
// ultimate load factor of the section with A in every bar (all bars with
// steel_bars) and gamma the required factor of the plane reached.
int Design_Equal_Layers_Iterative(int count, Section_Design_Result* res, double N, double M,
                                  double sf) {
  Concrete_Section_Record* w = &Design_Work_Section;
  const double h = w->total_depth;
  if (count < 1 || count > kMaxDesignedBars) return 1;
  double areas[kMaxDesignedBars];
  const double* depths = Design_Bar_List_State.depth;
  const bool top_c = M >= 0.0;
  const double z_t = top_c ? w->bottom_layer_depth : w->top_layer_depth;
  struct Trial {
    int rc;
    double lam, et, eb, gamma;
  };
  auto trial = [&](double A) {
    Trial t{};
    for (int i = 0; i < count; ++i) areas[i] = A;
    t.rc = Find_Ultimate_Strain_State(w, areas, depths, count, N, M, 1, &t.lam, &t.et, &t.eb);
    t.gamma = Required_Safety_Factor(sf, Plane_Strain_At(t.et, t.eb, h, z_t));
    return t;
  };
  auto write = [&](const Trial& t, double A) {
    res->eps_top = t.et;
    res->eps_bottom = t.eb;
    res->eps_layer_top = Plane_Strain_At(t.et, t.eb, h, w->top_layer_depth);
    res->eps_layer_bottom = Plane_Strain_At(t.et, t.eb, h, w->bottom_layer_depth);
    res->tension_resultant_depth = 0.0;
    res->safety_factor = t.gamma;
    res->area_top = res->area_bottom = A;
    res->area_total = count * A;
  };
  Trial t0 = trial(0.0);
  if (t0.rc == 0 && t0.lam >= t0.gamma) {
    write(t0, 0.0);
    return 0;
  }
  double lo = 0.0, hi = 1e-4;
  Trial th = trial(hi);
  int grow = 0;
  while (!(th.rc == 0 && th.lam >= th.gamma) && grow < 40) {
    lo = hi;
    hi *= 2.0;
    th = trial(hi);
    ++grow;
  }
  if (!(th.rc == 0 && th.lam >= th.gamma)) {
    Concrete_Section_Record scratch = *w;
    int r2 = Design_Two_Layers(&scratch, res, N, M, sf);
    if (r2 > 0) return 1;
    double a = res->area_top > res->area_bottom ? res->area_top : res->area_bottom;
    res->area_top = res->area_bottom = a;
    res->area_total = 2.0 * a;
    return -1;
  }
  Trial best = th;
  double best_A = hi;
  for (int it = 0; it < 200; ++it) {
    double mid = 0.5 * (lo + hi);
    Trial tm = trial(mid);
    if (tm.rc == 0 && tm.lam >= tm.gamma) {
      hi = mid;
      best = tm;
      best_A = mid;
      if (std::fabs(tm.lam / tm.gamma - 1.0) <= 0.0025) break;
    } else {
      lo = mid;
    }
    if (hi - lo <= 1e-12) break;
  }
  write(best, best_A);
  return std::fabs(best.lam / best.gamma - 1.0) <= 0.0025 ? 0 : -2;
}

void Design_Empty_Single_Bars_Twice(bool on) { g_empty_bars_twice = on; }

bool Section_Layers_Inside(const Concrete_Section_Record* rec) {
  if (!rec) return false;
  const double h = rec->total_depth, top = rec->top_layer_depth, bottom = rec->bottom_layer_depth;
  return h > 0.0 && top >= 0.0 && top <= h && bottom >= 0.0 && bottom <= h;
}

namespace {

// The work section and the result hold the section's single bars again,
// with their own areas.
void Keep_Single_Bars(const Concrete_Section_Record* rec, Section_Design_Result* res) {
  const int n_single = rec->single_bar_count;
  Design_Work_Section.single_bar_count = n_single;
  res->single_bar_count = n_single;
  for (int j = 0; j < n_single; ++j) {
    res->single_bar_area[j] = rec->single_bar_area[j];
    res->single_bar_depth[j] = rec->single_bar_depth[j];
  }
}

int Design_Section_Fresh(Concrete_Section_Record* rec, double N, double M, double sf, int mode,
                         Section_Design_Result* res) {
  Clear_Result(res);
  if ((mode == 0 || mode == 1) && !Section_Layers_Inside(rec)) {
    Write_Failure(res);
    return 1;
  }
  Design_Bar_List& bl = Design_Bar_List_State;
  int r = 0;
  if (mode == 1) {
    Set_Layers(rec, true);
    std::memcpy(&Design_Work_Section, rec, sizeof(Design_Work_Section));
    Design_Work_Section.single_bar_count = 0;
    Design_Work_Section.design_flags &= ~3u;
    r = 1;
    if (Design_Mode_Switches.equal_area) {
      r = Design_Symmetric_Variable_Safety(2, res, N, M, sf);
      if (r != 0) {
        Section_Design_Result a = *res, b = *res;
        int ra = Design_Symmetric_Variable_Safety(2, &a, 0.99 * N, 0.99 * M, sf);
        int rb = Design_Symmetric_Variable_Safety(2, &b, 1.01 * N, 1.01 * M, sf);
        if (ra == 0 && rb == 0) {
          double* pa = &a.eps_top;
          double* pb = &b.eps_top;
          double* pr = &res->eps_top;
          for (int i = 0; i < 10; ++i) pr[i] = 0.5 * (pa[i] + pb[i]);
          r = 0;
        }
      }
    }
    if (r != 0) {
      if (Design_Mode_Switches.equal_area) {
        r = Design_Equal_Layers_Iterative(2, res, N, M, sf);
      } else if (std::fabs(N) <= 1e-4 * std::fabs(M) ||
                 (N < 0.0 && std::fabs(M / N) > rec->total_depth)) {
        r = 1;
      } else {
        r = Design_Equal_Layers_Iterative(2, res, N, M, sf);
      }
      if (r != 0) {
        double A_eq = res->area_total;
        Section_Design_Result kept = *res;
        Concrete_Section_Record scratch = Design_Work_Section;
        Section_Design_Result two;
        int r2 = Design_Two_Layers(&scratch, &two, N, M, sf);
        two.area_total = two.area_top + two.area_bottom;
        two.result_flags |= kResultFlagFreeLayers;
        bool worse = r < 0 && two.area_total > A_eq;
        if (r2 <= 0 && !worse) {
          *res = two;
          r = -1;
        } else if (r2 > 0 && !worse) {
          *res = two;
          r = r2;
        } else {
          *res = kept;
        }
        // the layers of the kept result
        std::memcpy(&Design_Work_Section, rec, sizeof(Design_Work_Section));
        Design_Work_Section.single_bar_count = 0;
        Set_Layers(rec, r != -1);
      }
    }
    return Outcome_(rec, N, M, sf, mode, false, res, r);
  }
  if (mode == 2 || mode == 3) {
    for (;;) {
      double fraction = Build_Rings(rec, mode);
      res->inner_ring_fraction = fraction;
      std::memcpy(&Design_Work_Section, rec, sizeof(Design_Work_Section));
      Design_Work_Section.single_bar_count = 0;
      Design_Work_Section.design_flags &= ~3u;
      r = Design_Symmetric_Variable_Safety(bl.count, res, N, M, sf);
      double A_in = 0.0, A_out = res->area_total;
      if (fraction > 0.0) {
        A_in = res->area_total / (1.0 / fraction + 1.0);
        A_out = res->area_total - A_in;
      }
      (void)A_in;
      if (mode == 3 && rec->ring_marker > 0.0 && A_out > rec->ring_marker &&
          rec->inner_ring_share <= 1.0) {
        double limit = rec->ring_marker;
        double share = (res->area_total - limit) / limit;
        if (share < rec->inner_ring_share + 0.005) share = rec->inner_ring_share + 0.005;
        rec->inner_ring_share = share;
        rec->design_flags &= ~kDesignFlagRingLayout;
        if (share > 1.0) {
          Write_Failure(res);
          return 2;
        }
        continue;
      }
      break;
    }
    res->area_top = res->area_bottom = 0.0;
    return Outcome_(rec, N, M, sf, mode, true, res, r);
  }
  // two free layers
  Set_Layers(rec, false);
  std::memcpy(&Design_Work_Section, rec, sizeof(Design_Work_Section));
  Design_Work_Section.design_flags &= ~3u;
  const int n_single = rec->single_bar_count;
  if (n_single > 0 && !g_empty_bars_twice && Single_Bars_Without_Area(rec)) {
    // The design with the single bars is the design without them, to the
    // bit, and the choice between the two below keeps it with them: the
    // design without them is made once, and the result names them.
    Design_Work_Section.single_bar_count = 0;
    r = Two_Layers_Core(res, N, M, sf);
    Keep_Single_Bars(rec, res);
    return Outcome_(rec, N, M, sf, mode, false, res, r);
  }
  r = Two_Layers_Core(res, N, M, sf);
  if (n_single > 0) {
    Design_Work_Section.single_bar_count = 0;
    Design_Work_Section.design_flags &= ~3u;
    Clear_Result(&g_saved_result);
    int r2 = Two_Layers_Core(&g_saved_result, N, M, sf);
    bool first_failed = r >= 1;
    if (r2 < 1 && (res->area_total > g_saved_result.area_total || first_failed)) {
      *res = g_saved_result;
      r = (r2 == 0 && first_failed) ? -3 : r2;
      res->single_bar_count = n_single;
      for (int j = 0; j < n_single; ++j) {
        res->single_bar_area[j] = 0.0;
        res->single_bar_depth[j] = rec->single_bar_depth[j];
      }
    } else {
      Keep_Single_Bars(rec, res);
    }
  }
  return Outcome_(rec, N, M, sf, mode, false, res, r);
}

}  // namespace

// Kept designs ------------------------------------------------------------------
//
// A design is a function of the section record, the forces, the safety
// factor, the mode and the mode switches; what it leaves behind for its
// callers is the result, the record (layers and ring share), the return
// code, the work section and the bar list.  A kept design answers a repeat
// by restoring all of those.  The slots are direct-mapped by the forces.
//
// Of the records only what a design reads is kept, compared and
// restored (Same_Section_Content): the trapezoids and single bars beyond their
// counts are never read by a design, nor by anything it calls, and they
// stay as they are in the caller's record and in the work section.

namespace {

constexpr std::size_t kKeptSlots = 256;

struct Kept_Design {
  double N, M, sf;
  int mode;
  Design_Mode_Switches_Record switches;
  Concrete_Section_Record rec_in;   // its content only
  Concrete_Section_Record work;     // its content only
  bool rec_changed;                 // the design changed the record's content
  Concrete_Section_Record rec_out;  // its content, where rec_changed
  int bar_count;
  Section_Steel_Law bar_laws[kMaxDesignedBars];  // the entries up to the count
  double bar_areas[kMaxDesignedBars], bar_depths[kMaxDesignedBars];
  Section_Design_Result res;  // as Copy_Result writes it
  int rc;
};

bool g_keep_designs = false;
bool g_check_kept = false;
Kept_Design_Counts g_kept_counts;
std::vector<std::unique_ptr<Kept_Design>> g_kept;

std::size_t Slot_(double N, double M, double sf, int mode) {
  std::uint64_t h = 1469598103934665603ull;
  for (double v : {N, M, sf}) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    h = (h ^ b) * 1099511628211ull;
    h ^= h >> 29;
  }
  h = (h ^ static_cast<std::uint64_t>(mode)) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 32)) % kKeptSlots;
}

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Matches_(const Kept_Design& k, const Concrete_Section_Record* rec, double N, double M,
              double sf, int mode) {
  return k.mode == mode && Same_Bits(k.N, N) && Same_Bits(k.M, M) && Same_Bits(k.sf, sf) &&
         k.switches.equal_area == Design_Mode_Switches.equal_area &&
         k.switches.minimum_search == Design_Mode_Switches.minimum_search &&
         Same_Section_Content(k.rec_in, *rec);
}

// The result as callers read it: every field, the single bars up to their
// count (the entries beyond are not written by every path).
void Copy_Result(Section_Design_Result* to, const Section_Design_Result& from) {
  const int n = from.single_bar_count < 0 ? 0
                : from.single_bar_count > kMaxSingleBars ? kMaxSingleBars
                                                         : from.single_bar_count;
  to->eps_top = from.eps_top;
  to->eps_bottom = from.eps_bottom;
  to->eps_layer_top = from.eps_layer_top;
  to->eps_layer_bottom = from.eps_layer_bottom;
  to->concrete_resultant_depth = from.concrete_resultant_depth;
  to->tension_resultant_depth = from.tension_resultant_depth;
  to->area_top = from.area_top;
  to->area_bottom = from.area_bottom;
  to->area_total = from.area_total;
  to->safety_factor = from.safety_factor;
  to->inner_ring_fraction = from.inner_ring_fraction;
  to->single_bar_count = from.single_bar_count;
  for (int j = 0; j < n; ++j) {
    to->single_bar_area[j] = from.single_bar_area[j];
    to->single_bar_depth[j] = from.single_bar_depth[j];
  }
  to->result_flags = from.result_flags;
}

bool Same_Result(const Section_Design_Result& a, const Section_Design_Result& b) {
  Section_Design_Result x{}, y{};
  Copy_Result(&x, a);
  Copy_Result(&y, b);
  return std::memcmp(&x, &y, sizeof x) == 0;
}

int Clamped_Bar_Count(int count) {
  return count < 0 ? 0 : count > kMaxDesignedBars ? kMaxDesignedBars : count;
}

void Keep_Bars(Kept_Design* k, const Design_Bar_List& from) {
  const int n = Clamped_Bar_Count(from.count);
  k->bar_count = from.count;
  std::copy(from.law, from.law + n, k->bar_laws);
  std::copy(from.area, from.area + n, k->bar_areas);
  std::copy(from.depth, from.depth + n, k->bar_depths);
}

void Restore_Bars(Design_Bar_List* to, const Kept_Design& k) {
  const int n = Clamped_Bar_Count(k.bar_count);
  to->count = k.bar_count;
  std::copy(k.bar_laws, k.bar_laws + n, to->law);
  std::copy(k.bar_areas, k.bar_areas + n, to->area);
  std::copy(k.bar_depths, k.bar_depths + n, to->depth);
}

bool Same_Bars(const Design_Bar_List& a, const Kept_Design& k) {
  if (a.count != k.bar_count) return false;
  const int n = Clamped_Bar_Count(a.count);
  for (int j = 0; j < n; ++j)
    if (std::memcmp(&a.law[j], &k.bar_laws[j], sizeof a.law[j]) != 0 ||
        !Same_Bits(a.area[j], k.bar_areas[j]) || !Same_Bits(a.depth[j], k.bar_depths[j]))
      return false;
  return true;
}

// The cached mirror and strip models belong to the design that built them:
// a restored work section has them built anew by the next layer pair.
constexpr std::uint32_t kBuiltModels = 3u;

}  // namespace

void Keep_Section_Designs(bool on) {
  g_keep_designs = on;
  g_kept.clear();
  g_kept.shrink_to_fit();
}

void Check_Kept_Section_Designs(bool on) { g_check_kept = on; }

Kept_Design_Counts Kept_Section_Design_Counts() { return g_kept_counts; }

int Design_Section(Concrete_Section_Record* rec, double N, double M, double sf, int mode,
                   Section_Design_Result* res) {
  if (!g_keep_designs) return Design_Section_Fresh(rec, N, M, sf, mode, res);
  if (g_kept.empty()) g_kept.resize(kKeptSlots);
  // Two places for each design: the first by the forces, the second half the
  // table on, where the design the first held last goes when a new one comes.
  const std::size_t first = Slot_(N, M, sf, mode);
  const std::size_t second = (first + kKeptSlots / 2) % kKeptSlots;
  std::unique_ptr<Kept_Design>* hit = nullptr;
  if (g_kept[first] && Matches_(*g_kept[first], rec, N, M, sf, mode))
    hit = &g_kept[first];
  else if (g_kept[second] && Matches_(*g_kept[second], rec, N, M, sf, mode))
    hit = &g_kept[second];
  if (hit != nullptr) {
    const Kept_Design& k = **hit;
    ++g_kept_counts.hits;
    if (g_check_kept) {
      ++g_kept_counts.checked;
      Section_Design_Result fresh = *res;
      const int rc = Design_Section_Fresh(rec, N, M, sf, mode, &fresh);
      Design_Work_Section.design_flags &= ~kBuiltModels;
      if (rc != k.rc || !Same_Result(fresh, k.res) ||
          !Same_Section_Content(*rec, k.rec_changed ? k.rec_out : k.rec_in) ||
          !Same_Section_Content(Design_Work_Section, k.work) ||
          !Same_Bars(Design_Bar_List_State, k))
        ++g_kept_counts.mismatches;
    }
    Clear_Result(res);
    Copy_Result(res, k.res);
    if (k.rec_changed) Copy_Section_Content(rec, k.rec_out);
    Copy_Section_Content(&Design_Work_Section, k.work);
    Restore_Bars(&Design_Bar_List_State, k);
    return k.rc;
  }
  std::swap(g_kept[first], g_kept[second]);
  std::unique_ptr<Kept_Design>& slot = g_kept[first];
  // Every member of a new slot is written below before it is read (of the
  // records their content), so a slot is not cleared first.
  if (!slot) slot = std::make_unique_for_overwrite<Kept_Design>();
  Kept_Design& k = *slot;
  Copy_Section_Content(&k.rec_in, *rec);
  const int rc = Design_Section_Fresh(rec, N, M, sf, mode, res);
  ++g_kept_counts.fresh;
  k.N = N;
  k.M = M;
  k.sf = sf;
  k.mode = mode;
  k.switches = Design_Mode_Switches;
  k.rec_changed = !Same_Section_Content(k.rec_in, *rec);
  if (k.rec_changed) Copy_Section_Content(&k.rec_out, *rec);
  Copy_Section_Content(&k.work, Design_Work_Section);
  k.work.design_flags &= ~kBuiltModels;
  Keep_Bars(&k, Design_Bar_List_State);
  Copy_Result(&k.res, *res);
  k.rc = rc;
  return rc;
}
