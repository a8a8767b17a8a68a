// Plastic limit load factor of line cross-sections by strain iteration.
#include "steel/plastic_limit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "section/section_engine.hpp"
#include "section/section_search.hpp"
#include "steel/member_data.hpp"
#include "steel/tsv_ex.hpp"
#include "thickwall/dwqb_plastic.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr double kReferenceLength = 100.0;
constexpr std::uint32_t kSettingLimit = 0x1;
constexpr std::uint32_t kSettingWarping = 0x2000;
constexpr int kModeFromStart = 0x1;
constexpr int kModeWarping = 0x4;

// One evaluation of the ultimate load factor f(lambda).
struct Evaluation {
  double lambda = 0.0;
  double f = 0.0;
  // Negative while the load could still be raised beyond lambda; the search looks for its zero.
  double delta = 0.0;  // lambda - f
  std::uint32_t flags = 0;
  Ultimate_Plane_Result state{};
};

// What every evaluation of one run shares.
struct Run {
  // The run borrows its pointers, so forces, material and tree must outlive it.
  const double* forces;  // moved to the model's origin
  const double* material5;
  Solver_Control accuracy;
  int with_bimoment;
  const TSG_Result* tree;
  double limit;
  int mode;  // 0 or 4: without a start plane
};

// The engine state that one run changes, put back on every exit.
class Engine_State_Guard {
 public:
  // Section options and result factors are saved at construction, so the guard has to exist before
  // either is changed. The law setting belongs to a model and is saved separately by Keep_Setting,
  // also before its first change.
  Engine_State_Guard() : options_(Get_Section_Options()) {
    factors_on_ = Get_Result_Factors(factors_) != nullptr;
  }
  void Keep_Setting(Section_Model* model) {
    model_ = model;
    has_setting_ = Get_Law_Eval_Setting(model, &setting_) != 0;
  }
  const Law_Eval_Setting& Setting() const { return setting_; }
  ~Engine_State_Guard() {
    Set_Section_Options(options_);
    // Null switches the factors off again when they were off at the start.
    Set_Result_Factors(factors_on_ ? factors_ : nullptr);
    if (model_ && has_setting_) Set_Law_Eval_Setting(model_, &setting_);
  }
  Engine_State_Guard(const Engine_State_Guard&) = delete;
  Engine_State_Guard& operator=(const Engine_State_Guard&) = delete;

 private:
  std::uint32_t options_;
  double factors_[4] = {1, 1, 1, 1};
  bool factors_on_ = false;
  Section_Model* model_ = nullptr;
  Law_Eval_Setting setting_{};
  bool has_setting_ = false;
};

int Engine_Flags(int mode) {
  int flags = 0;
  if (mode & kModeFromStart) flags |= SEARCH_START_FROM_RESULT;
  if (mode & kModeWarping) flags |= ULTIMATE_NO_DOMAIN_SEARCH;
  return flags;
}

}  // namespace

// The ultimate load factor f(lambda) of the load under the strengths
// reduced by lambda times the lines' shear utilisation.
static int _Calc_DWQB_PLO_Limit(const double* forces, const double* material5, const Solver_Control* accuracy,
                                double lambda, int with_bimoment, const TSG_Result* tree, double limit,
                                Ultimate_Plane_Result* state, int mode, std::uint32_t* flags_out) {
  // This rewrites the laws of the shared plastic section in place, so after the call the section
  // stands at this lambda until the next one.
  Section_Model* section = Get_DWQB_PLO_TSG_Querschnitt(material5, tree, lambda);
  if (flags_out) *flags_out = 0;
  if (!section || !forces || !state) return 0;
  // The load is N, M_y, M_z and B in the engine's scaling; 250 kNm enters as 2.5. Calc_DWQB_PLO
  // undoes this with the factors 100 and 10000.
  const double load[4] = {forces[0], 0.01 * forces[4], 0.01 * forces[5], with_bimoment ? 0.0001 * forces[7] : 0.0};
  double sum = 0.0;
  for (double v : load) sum += v * v;
  // A vanishing load has no direction to scale, so the solver is skipped and a large capacity is
  // reported with its own flag.
  if (sum < 1e-12) {
    state->plane = Strain_Plane{{0.0, 0.0, 0.0, 0.0}};
    std::memcpy(state->forces, load, sizeof load);
    state->capacity_ratio = 1e6;
    if (flags_out) *flags_out = kPloEvaluated | kPloNoNormalStresses | kPloValid;
    return 1;
  }
  // A limit outside the range above 0 up to 1 is replaced by 1.
  const double target = limit > 0.0 && limit <= 1.0 ? limit : 1.0;
  if (!Calc_Ultimate_Strain_Plane(section, load, 1.0, accuracy, state, Engine_Flags(mode), target)) return 0;
  if (flags_out) *flags_out = kPloEvaluated | kPloValid;
  return 1;
}

namespace {

// Solves for one lambda, first from the given plane if there is one. When that attempt fails, the
// state is cleared and the solver starts afresh, so a poor start plane alone does not end the
// search. e is reset before start is read, so start must not point into e.
bool Evaluate(const Run& run, double lambda, Evaluation& e, const Strain_Plane* start) {
  e = Evaluation{};
  e.lambda = lambda;
  if (start) {
    e.state.plane = *start;
    if (_Calc_DWQB_PLO_Limit(run.forces, run.material5, &run.accuracy, lambda, run.with_bimoment, run.tree,
                             run.limit, &e.state, run.mode | kModeFromStart, &e.flags)) {
      e.f = e.state.capacity_ratio;
      e.delta = lambda - e.f;
      return true;
    }
    e.state = Ultimate_Plane_Result{};
  }
  if (!_Calc_DWQB_PLO_Limit(run.forces, run.material5, &run.accuracy, lambda, run.with_bimoment, run.tree,
                            run.limit, &e.state, run.mode, &e.flags))
    return false;
  e.f = e.state.capacity_ratio;
  e.delta = lambda - e.f;
  return true;
}

// The limit plane between those of the two ends, weighted by the position
// of lambda in the bracket.
Strain_Plane Interpolated_Plane(const Evaluation& lo, const Evaluation& hi, double lambda) {
  const double width = hi.lambda - lo.lambda;
  // For the ends 1.0 and 1.4, lambda 1.1 gives the weight 0.25 for the upper plane. A bracket of
  // no width takes the middle.
  const double w = width != 0.0 ? (lambda - lo.lambda) / width : 0.5;
  Strain_Plane a{}, b{}, mix{}, out{};
  // The planes are mixed in Cartesian form because directions cannot be averaged as angles: 350°
  // and 10° would give 180°.
  Convert_Plane_To_Cartesian(&lo.state.plane, &a);
  Convert_Plane_To_Cartesian(&hi.state.plane, &b);
  for (int i = 0; i < 4; ++i) mix.v[i] = (1.0 - w) * a.v[i] + w * b.v[i];
  Convert_Plane_To_Polar(&mix, &out);
  return out;
}

// Zero has no sign here, so a bracket with an exact zero at one end still goes to the root finder.
bool Same_Strict_Sign(double a, double b) { return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0); }

// The outcome of the search: the accepted evaluation and the search's bits.
struct Outcome {
  Evaluation accepted;
  std::uint32_t flags = 0;
  bool combined = false;  // without iteration of the shear utilisation
};

// lambda = f(lambda) from f(0) > 0 with 0 < U_tau: fixed-point steps, then
// Brent's method on the bracket, then bisection.  false when an evaluation
// fails.
bool Search_Fixed_Point(const Run& run, const Evaluation& e0, double U_tau, double tol, double eps, Outcome& out) {
  // At this lambda the most utilised line uses up its whole strength for shear, which bounds the
  // search from above.
  const double lambda_top = 1.0 / U_tau;
  // The first trial is f(0), held to 90 % of the upper bound. For U_tau = 0.5 and f(0) = 3 it is
  // 1.8 instead of 3.
  double lambda = std::min(e0.f, 0.9 / U_tau);
  // Above 1 the tolerance becomes relative: 0.001 grows to 0.0018 at lambda = 1.8. eps keeps its
  // absolute size.
  if (lambda > 1.0) tol *= lambda;
  Evaluation lo = e0, hi{};
  lo.lambda = 0.0;
  // With lambda = 0, the difference lambda - f is -f(0), which makes this evaluation the lower end
  // of the bracket.
  lo.delta = -e0.f;
  bool bracketed = false;
  Evaluation e;
  for (int step = 0; step < 30; ++step) {
    if (!Evaluate(run, lambda, e, nullptr)) return false;
    if (std::fabs(e.delta) <= tol) {
      out.accepted = e;
      return true;
    }
    if (e.delta < 0.0) {
      lo = e;
      // So close to the shear bound there is no room left to raise lambda, and shear governs.
      if (lambda_top - lambda <= tol) {
        out.accepted = e;
        return true;
      }
      // Each step closes 90 % of the gap to the bound. From 1.8 with the bound 2 the next trials
      // are 1.98 and 1.998.
      lambda += 0.9 * (lambda_top - lambda);
    } else {
      hi = e;
      bracketed = true;
      break;
    }
  }
  if (!bracketed) {
    // Without an upper end the lower one is copied to the last trial position. Both ends then have
    // the same sign of delta, so the root finder is skipped and the bisection takes over.
    hi = lo;
    hi.lambda = lambda;
  }

  if (!Same_Strict_Sign(lo.delta, hi.delta)) {
    // zeroin on delta over [lo, hi]
    double a = lo.lambda, fa = lo.delta, b = hi.lambda, fb = hi.delta;
    // b is the current estimate, a the one before it, and c the end that encloses the root
    // together with b. d is the latest step and ed the one before.
    double c = a, fc = fa, d = b - a, ed = d;
    bool reached = false;
    for (int step = 0; step < 30; ++step) {
      // When b and c fall on the same side, the previous point a becomes the opposite end again
      // and the root stays enclosed.
      if (Same_Strict_Sign(fb, fc)) {
        c = a, fc = fa;
        d = ed = b - a;
      }
      // Swaps the points so that b has the smaller residual; interpolation starts from the better
      // end.
      if (std::fabs(fc) < std::fabs(fb)) {
        a = b, b = c, c = a;
        fa = fb, fb = fc, fc = fa;
      }
      const double tol1 = 0.5 * eps + 2e-12 * std::fabs(b);
      const double xm = 0.5 * (c - b);
      if (std::fabs(xm) <= tol1 || std::fabs(fb) <= tol) {
        reached = true;
        break;
      }
      if (std::fabs(ed) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
        const double s = fb / fa;
        double p, q;
        // Two distinct points allow a secant step, three an inverse quadratic one. p / q is the
        // step measured from b.
        if (a == c) {
          p = 2.0 * xm * s;
          q = 1.0 - s;
        } else {
          const double qq = fa / fc, r = fb / fc;
          p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
          q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
        }
        if (p > 0.0) q = -q;
        else p = -p;
        // The interpolated step is taken only if it stays well inside the bracket and is less than
        // half of the step before last. Otherwise the interval is halved, so convergence does not
        // depend on the shape of f.
        if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(ed * q))) {
          ed = d;
          d = p / q;
        } else {
          d = xm;
          ed = d;
        }
      } else {
        d = xm;
        ed = d;
      }
      a = b, fa = fb;
      // Moves by at least tol1, because smaller steps could stall next to the root.
      b += std::fabs(d) > tol1 ? d : (xm > 0.0 ? tol1 : -tol1);
      // Planes at neighbouring factors are similar, so the mix of the two ends serves as the
      // solver's start.
      const Strain_Plane start = Interpolated_Plane(lo, hi, b);
      if (!Evaluate(run, b, e, &start)) return false;
      fb = e.delta;
      // lo and hi hold whole evaluations with their planes, while the root finder tracks just
      // lambda and delta. They tighten only for points strictly between them, so lo.lambda stays
      // below hi.lambda.
      if (b > lo.lambda && b < hi.lambda) {
        if (e.delta <= 0.0) lo = e;
        else hi = e;
      }
    }
    // The estimate b has no plane of its own, so the end lying within eps of it is accepted. If
    // neither end matches, the bisection goes on from the current bracket.
    if (reached) {
      if (std::fabs(lo.lambda - b) <= eps) {
        out.accepted = lo;
        return true;
      }
      if (std::fabs(hi.lambda - b) <= eps) {
        out.accepted = hi;
        return true;
      }
    }
  }

  // bisection
  while (hi.lambda - lo.lambda > tol) {
    lambda = 0.5 * (lo.lambda + hi.lambda);
    if (!Evaluate(run, lambda, e, nullptr)) return false;
    if (std::fabs(e.delta) <= tol) {
      out.accepted = e;
      return true;
    }
    if (e.delta <= 0.0) {
      lo = e;
      if (hi.lambda - lambda <= tol) break;
    } else {
      hi = e;
    }
  }
  out.accepted = lo;
  return true;
}

// The search for the limit load factor: the accepted evaluation and the
// search's bits; false when the method fails.
bool Find_Limit(const Run& run, double U_tau, double tol, bool iterate, Outcome& out) {
  // A U_tau below eps counts as no shear, and lambda_max equals 1 / eps, so both thresholds fit
  // together. tol = 0.001 gives 1e-5 and 1e5.
  const double eps = 0.01 * tol;
  const double lambda_max = 100.0 / tol;
  Evaluation e;
  // Without iteration a single evaluation is enough if it carries the full load. A failed
  // evaluation or f below 1 falls through to the iterated search.
  if (!iterate) {
    if (U_tau >= eps) {
      double lambda = 1.0 / U_tau;
      // Takes half of the reserve in the root of the shear factor, which leaves strength for the
      // normal stresses. U_tau = 0.25 gives lambda 4, then 1 + (2 - 1) / 2 = 1.5.
      if (lambda > 1.0) lambda = 1.0 + (std::sqrt(lambda) - 1.0) / 2.0;
      if (Evaluate(run, lambda, e, nullptr) && e.f >= 1.0) {
        // With shear as the only action, the factor is the full shear reserve and not the
        // moderated value used for the evaluation.
        if (e.flags & kPloNoNormalStresses) e.lambda = 1.0 / U_tau;
        out.accepted = e;
        out.combined = true;
        return true;
      }
    } else if (Evaluate(run, 0.0, e, nullptr)) {
      e.lambda = lambda_max;
      out.accepted = e;
      out.flags |= kPloNoShearStresses;
      out.combined = true;
      return true;
    }
  }
  Evaluation e0;
  // f(0) is the capacity at strengths not reduced by shear. It settles the cases with a single
  // kind of stress and serves as lower end of the search.
  if (!Evaluate(run, 0.0, e0, nullptr)) return false;
  out.accepted = e0;
  // Negligible normal stresses leave shear to decide, and no iteration is needed. If shear is
  // missing too, the cap stands in for an unlimited factor.
  if ((e0.flags & kPloNoNormalStresses) || e0.f > lambda_max) {
    if (U_tau >= eps) {
      out.accepted.lambda = 1.0 / U_tau;
      out.flags |= kPloNoNormalStresses;
    } else {
      out.accepted.lambda = lambda_max;
      out.flags |= kPloNoNormalStresses | kPloNoShearStresses;
    }
    return true;
  }
  if (U_tau < eps) {
    // With the cap as lambda, the later minimum of lambda and f picks the factor of the normal
    // stresses.
    out.accepted.lambda = lambda_max;
    out.flags |= kPloNoShearStresses;
    return true;
  }
  return Search_Fixed_Point(run, e0, U_tau, tol, eps, out);
}

// Rotation and offsets come from the current profile, so the profile to be checked has to be
// loaded before this is called.
PLO_Options Profile_Options(std::uint32_t flags, double tol) {
  const Profile_Record& p = Current_Profile();
  PLO_Options o{};
  o.flags = flags;
  o.alpha = p.alpha;
  o.y_S = p.y_s, o.z_S = p.z_s;
  o.y_M = p.y_m, o.z_M = p.z_m;
  o.tol = tol;
  o.L = kReferenceLength;
  return o;
}

void Preset(PLO_Result* r) {
  std::memset(r, 0, sizeof *r);
  // A negative utilisation marks a result that was not computed.
  r->U = -1.0;
}

// The list of the lines of the result, reusing the given one; null when
// memory runs out (the given list is then freed).
PLO_Lines* Fill_Lines(PLO_Lines* list, const DWQB_Line_Section_Array* array, const TSG_Result* tree) {
  // Sections and tree entries are paired by index, so the array must keep the order in which the
  // tree was built from it.
  const std::int32_t n = std::min(array->count, tree->count);
  if (!list) {
    list = static_cast<PLO_Lines*>(MEM_CALLOC(1, sizeof(PLO_Lines)));
    if (!list) return nullptr;
  }
  if (list->capacity < n || !list->records) {
    // At least one record is requested, since a size of zero could return null and look like a
    // lack of memory.
    void* grown = MEM_REALLOC(list->records, static_cast<std::size_t>(std::max(n, 1)) * sizeof(PLO_Line));
    if (!grown) {
      // A failed reallocation leaves the old records in place, so they are released together with
      // the list.
      Free_DWQB_PLO_Lines(list);
      return nullptr;
    }
    list->records = static_cast<PLO_Line*>(grown);
    list->capacity = std::max(n, 1);
  }
  list->count = n;
  for (std::int32_t i = 0; i < n; ++i) {
    PLO_Line& l = list->records[i];
    l = PLO_Line{};
    l.line_id = array->items[i].line_id;
    l.kind = array->items[i].kind;
    l.stress = tree->entries[i];
    l.area = array->items[i].area;
  }
  return list;
}

}  // namespace

int Is_DWQB_PLO_Applicable(const Profile_Description* description, const Profile_Element* element,
                           const char* name) {
  return Is_TSV_EX_Applicable(description, element, name);
}

int Init_DWQB_PLO_Model(const PLO_Init_Options* options, const Profile_Description* description,
                        Profile_Element* element, const char* name) {
  if (!element) return 2;
  float* d = Get_PLO_Method_Data(element);
  // The values are cleared before the profile is judged, so a rejected one is left with zeros
  // instead of the data of another method. Return value 2 means not applicable, 4 initialised.
  std::fill(d, d + 6, 0.0f);
  if (!Is_DWQB_PLO_Applicable(description, element, name)) return 2;
  const PLO_Init_Options o = options ? *options : PLO_Init_Options{};
  d[0] = d[1] = 1.0f;
  d[2] = static_cast<float>(o.tol);
  d[3] = static_cast<float>(o.eps_u);
  d[4] = static_cast<float>(o.k);
  d[5] = static_cast<float>(o.limit);
  // The low 20 bits keep the caller's options. Bit 0x1000000 marks the slot as initialised, and
  // Get_Check_Selection drops the method without it.
  Set_PLO_Method_Code(element, static_cast<std::int32_t>((o.flags & 0xFFFFFu) | 0x1000000u));
  return 4;
}

// Gives each line of the tree a bilinear law whose yield strength is lowered by its shear stress
// at lambda. The section is shared and changed in place; a null tree returns it unchanged.
Section_Model* Get_DWQB_PLO_TSG_Querschnitt(const double* m, const TSG_Result* tree, double lambda) {
  Section_Model* section = Get_DWQB_Plastic_Section(m);
  if (!m || !tree || !section) return section;
  const double f = 10.0 * m[0], E = 10.0 * m[1];
  const double eu = m[2] > 0.0 ? m[2] : 150.0;
  // The strength gain m[3] · f is spread over the strain eu, counted in thousandths. f = 235, m[3]
  // = 0.1 and eu = 150 give a slope of 156.7.
  const double slope = m[3] * f * 1000.0 / eu;
  for (std::int32_t i = 0; i < tree->count; ++i) {
    const Partial_Section_Stress& entry = tree->entries[i];
    Stress_Strain_Law* law = Find_Section_Law_By_Id(section, entry.line_id);
    if (!law) {
      Trace_Printf("*** Get_DWQB_PLO_TSG_Querschnitt: Linie %d nicht gefunden !!!\n", entry.line_id);
      continue;
    }
    // A utilisation of 0.6 leaves 0.8 of the strength. The upper clamp keeps about 0.1 % of it, so
    // a line fully used by shear still has a law with positive strength.
    const double u = std::clamp(lambda * entry.utilisation, 0.0, 0.9999995);
    double p[LAW_PARAM_COUNT];
    if (!Bilinear_Law_Parameters(E, std::sqrt(1.0 - u * u) * f, eu, slope, p)) return section;
    if (!Set_Law_Parameters(section, law, p)) return section;
  }
  Law_Eval_Setting s{};
  Get_Law_Eval_Setting(section, &s);
  s.value = m[4];
  // A value that is not positive switches the limit off, so one left by an earlier call has no
  // effect.
  if (m[4] > 0.0) s.flags |= kSettingLimit;
  else s.flags &= ~kSettingLimit;
  Set_Law_Eval_Setting(section, &s);
  return section;
}

// Builds the shear stresses of the lines, searches the common factor for shear and normal
// stresses, and converts the limit plane back to forces in the caller's axes. A list passed in
// lines_out is taken over: it is reused on success and freed on failure, with the caller's pointer
// then null.
int Calc_DWQB_PLO(const double* forces_in, const double* material, const PLO_Options* options, PLO_Result* result,
                  PLO_Lines** lines_out) {
  PLO_Lines* taken = nullptr;
  if (lines_out) {
    taken = *lines_out;
    *lines_out = nullptr;
  }
  DWQB_Line_Section_Array* array = nullptr;
  TSG_Result* tree = nullptr;
  // Frees what the run holds on every exit; a list handed back is cleared
  // from `taken` first.
  struct Holdings {
    // References, so that the destructor sees what the pointers hold at the exit and not at this
    // point.
    PLO_Lines*& taken;
    DWQB_Line_Section_Array*& array;
    TSG_Result*& tree;
    ~Holdings() {
      Free_DWQB_PLO_Lines(taken);
      Free_DWQB_Line_Sections(array);
      Free_TSG_Tree(tree);
    }
  } holdings{taken, array, tree};

  if (!result) return 0;
  Preset(result);
  if (!forces_in || !material) return 0;
  // m5 is material shifted by one: m5[0] is material[1], the yield strength.
  const double* m5 = material + 1;
  Section_Model* section = Get_DWQB_Plastic_Section(m5);
  if (!section) return 0;
  Engine_State_Guard engine;
  const Solver_Control accuracy{1e-4, 100};

  if (!Build_DWQB_Line_Sections(&array, 0) || !array) return 0;
  Sort_DWQB_Line_Sections(array);
  // Must come before the first change of the law setting below, or the changed setting would be
  // restored at the end.
  engine.Keep_Setting(section);
  result->flags |= kPloSection;

  const PLO_Options o = options ? *options : Profile_Options(0, 0.001);
  const Profile_Record& profile = Current_Profile();
  // The flag against warping wins over the one for it. With neither, warping is left out where I_w
  // is small against I_T; for L = 100 the bound is I_w = 0.00417 I_T.
  const bool without_warping =
      (o.flags & kPloNoWarping) ||
      (!(o.flags & kPloWithWarping) && profile.I_w <= o.L * o.L * profile.I_T * 4.1666666666666667e-7);
  Law_Eval_Setting setting = engine.Setting();
  if (without_warping) {
    setting.flags &= ~kSettingWarping;
    // The zero takes the bimoment out of the result forces, in line with the load, where it is set
    // to 0 as well.
    const double no_bimoment[4] = {1.0, 1.0, 1.0, 0.0};
    Set_Result_Factors(no_bimoment);
    Set_Section_Options(Get_Section_Options() & ~SECTION_OPTION_INITIAL_STRAINS);
  } else {
    setting.flags |= kSettingWarping;
    Set_Section_Options(Get_Section_Options() | SECTION_OPTION_INITIAL_STRAINS);
  }
  Set_Law_Eval_Setting(section, &setting);

  double forces[8];
  // Works on a copy, because the shear limits at the end are scaled from the caller's own forces.
  std::memcpy(forces, forces_in, sizeof forces);
  // Turns shear forces and moments by alpha into the axes of the model; the limit moments are
  // turned back below.
  if (o.alpha != 0.0) {
    const double c = std::cos(o.alpha), s = std::sin(o.alpha);
    const double Vy = forces[1], Vz = forces[2], My = forces[4], Mz = forces[5];
    forces[1] = Vy * c - Vz * s;
    forces[2] = Vz * c + Vy * s;
    forces[4] = My * c - Mz * s;
    forces[5] = My * s + Mz * c;
  }
  // Moves N to the model's origin, which adds moments: N = 100 kN at z_S = 0.05 m adds 5 kNm to
  // M_y. M_z has the opposite sign.
  forces[4] += o.z_S * forces[0];
  forces[5] -= o.y_S * forces[0];

  if (!Build_TSG_Tree(forces, array, material[1], &tree, 0, 0) || !tree) return 0;
  const double U_tau = tree->max_utilisation;
  // The floor keeps 100 / tol finite and lets the search end when the tolerance is given as zero.
  const double tol = std::max(o.tol, 1e-6);

  const Run run{forces, m5, accuracy, without_warping ? 0 : 1, tree, material[6], without_warping ? 0 : kModeWarping};
  Outcome out;
  if (!Find_Limit(run, U_tau, tol, !(o.flags & kPloNoShearIteration), out)) return 0;

  const Evaluation& e = out.accepted;
  const std::uint32_t bits = e.flags | out.flags;
  const double lambda = e.lambda;
  const double shear_factor = (bits & kPloNoShearStresses) ? 0.0 : lambda;
  // The last evaluation of the search need not be the accepted one. The laws are therefore set
  // again at the accepted factor before neutral axis and limit forces are read from the section.
  // Without shear stresses lambda is just a cap, so 0 is used.
  if (!Get_DWQB_PLO_TSG_Querschnitt(m5, tree, shear_factor)) return 0;

  if (lines_out) {
    PLO_Lines* list = Fill_Lines(taken, array, tree);
    // Fill_Lines has either reused or freed the list, so the guard must not free it again.
    taken = nullptr;  // reused or freed
    if (!list) {
      Preset(result);
      result->flags |= kPloSection;
      return 0;
    }
    *lines_out = list;
  }

  PLO_Result& r = *result;
  Preset(&r);
  r.flags = bits | kPloSection | (without_warping ? kPloWithoutWarping : 0u);
  r.f_tau = lambda;
  r.f_sigma = e.f;
  // The smaller factor governs, and U is its reciprocal: 1.25 gives 0.8.
  r.f_pl = std::min(lambda, e.f);
  r.U = r.f_pl > 0.0 ? 1.0 / r.f_pl : 1e6;
  if (out.combined) {
    const double u_tau = lambda > 0.0 ? 1.0 / lambda : 1e6;
    double u_sigma = e.f > 0.0 ? 1.0 / e.f : 1e6;
    // Without iteration both shares are combined. u_tau = 0.6 and u_sigma = 0.5 give √(0.36 + 0.25
    // · 0.64) = 0.72. If both are below 1, the result stays below 1 too.
    if (u_tau < 1.0 && u_sigma < 1.0) u_sigma = std::sqrt(u_tau * u_tau + u_sigma * u_sigma * (1.0 - u_tau * u_tau));
    r.U = std::max(u_tau, u_sigma);
    r.flags |= kPloNotIterated;
  }
  if (!(r.flags & kPloNoNormalStresses)) {
    r.plane = e.state.plane;
    double axis[3] = {0.0, 0.0, 0.0};
    Calc_Neutral_Axis(section, &r.plane, axis);
    r.na_angle = axis[0];
    r.y_0 = static_cast<float>(100.0 * axis[1]);
    r.z_0 = static_cast<float>(100.0 * axis[2]);
    double lim[4];
    std::memcpy(lim, e.state.forces, sizeof lim);
    // The search ran with the bimoment factored out. The forces are integrated once more with
    // warping strains and without factors, so that B_lim shows the bimoment belonging to the
    // plane. Options, factors and setting are put back right after.
    if (without_warping) {
      // The forces of the limit plane with the warping strains.
      Law_Eval_Setting warped = setting;
      warped.flags |= kSettingWarping;
      const std::uint32_t word = Get_Section_Options();
      double factors[4];
      const bool factors_on = Get_Result_Factors(factors) != nullptr;
      Set_Law_Eval_Setting(section, &warped);
      Set_Section_Options(word | SECTION_OPTION_INITIAL_STRAINS);
      Set_Result_Factors(nullptr);
      Calc_Plane_Forces(section, &r.plane, 1.0, lim);
      Set_Result_Factors(factors_on ? factors : nullptr);
      Set_Section_Options(word);
      Set_Law_Eval_Setting(section, &setting);
    }
    r.N_lim = lim[0];
    r.B_lim = static_cast<float>(10000.0 * lim[3]);
    // Undoes the scaling by 0.01 and the shift of N to the origin; the rotation by -alpha follows.
    const double Myc = 100.0 * lim[1] - o.z_S * lim[0];
    const double Mzc = o.y_S * lim[0] + 100.0 * lim[2];
    if (o.alpha != 0.0) {
      const double c = std::cos(o.alpha), s = std::sin(o.alpha);
      r.M_y_lim = Myc * c + Mzc * s;
      r.M_z_lim = -Myc * s + Mzc * c;
    } else {
      r.M_y_lim = Myc;
      r.M_z_lim = Mzc;
    }
  }
  if (!(r.flags & kPloNoShearStresses)) {
    // The caller's forces are already in the member's axes, so scaling by lambda is enough.
    r.V_y_lim = forces_in[1] * lambda;
    r.V_z_lim = forces_in[2] * lambda;
    r.T_p_lim = forces_in[3] * lambda;
    r.T_s_lim = forces_in[6] * lambda;
  }
  return 1;
}

int Calc_DWQB_PLO_Element(const double* forces, const double* material, const Profile_Description*,
                          const Profile_Element* element, const char*, PLO_Result* result, PLO_Lines** lines) {
  const std::uint32_t flags = element ? static_cast<std::uint32_t>(Get_PLO_Method_Code(element)) : 0u;
  // The tolerance is the one Init_DWQB_PLO_Model stored in the method data. A null element gives
  // 0, which Calc_DWQB_PLO raises to 1e-6.
  const double tol = element ? element->method_data()[2] : 0.0;
  const PLO_Options o = Profile_Options(flags, tol);
  return Calc_DWQB_PLO(forces, material, &o, result, lines);
}

// Releases records and list. A list returned by Calc_DWQB_PLO belongs to the caller, who frees it
// here or passes it to the next run for reuse.
void Free_DWQB_PLO_Lines(PLO_Lines* lines) {
  if (!lines) return;
  if (lines->records) MEM_FREE(lines->records);
  MEM_FREE(lines);
}

PLO_Line* Find_DWQB_PLO_Line(const PLO_Lines* lines, std::int32_t line_id) {
  if (!lines || lines->count < 1 || !lines->records) return nullptr;
  // Returns the first match; the capacity also bounds the loop, so a count larger than the storage
  // does not read past it.
  for (std::int32_t i = 0; i < lines->count && i < lines->capacity; ++i)
    if (lines->records[i].line_id == line_id) return &lines->records[i];
  return nullptr;
}
