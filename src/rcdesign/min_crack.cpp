// Minimum reinforcement for crack control: entry, nominal strength and the
// methods after Schiessl (DAfStb Heft 400) and Noakowski.  The code rules of
// method 1 are in min_crack_rules.cpp.

#include "rcdesign/min_crack.hpp"

#include <algorithm>
#include <cmath>

#include "material/material_values.hpp"

namespace {

constexpr int kMaxLayers = 4;
constexpr double kRatioEps = 1.1920929e-7;  // smallest ratio that counts
constexpr int kGlassFibreGrade = 5;         // ComBAR GFK

// Constants of the two methods, by restraint kind (T1, k2, T3) or by bond
// class (k1, e1, e2).
constexpr double kT1[2] = {0.2, 0.5};
constexpr double kK1[2] = {0.8, 1.6};
constexpr double kK2[2] = {0.5, 1.0};
constexpr double kE1[2] = {1.12, 1.02};
constexpr double kE2[2] = {0.88, 0.98};
constexpr double kT3[2] = {0.22, 0.5};

// Cube strengths of the classes 5-29 (normal-weight; classes 20-29 are the
// ÖNORM classes) and of the lightweight classes 5-17.
constexpr double kCubeNormal[25] = {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95,
                                    105, 115, 15, 20, 25, 30, 37, 40, 45, 50, 55, 60};
constexpr double kCubeLight[13] = {13, 18, 22, 28, 33, 38, 44, 50, 55, 60, 66, 77, 88};

int Design_Code(const Material_Set* set) {
  if (!set->newer_code) return 0;
  if (set->en1992_1_1 || set->en1992_2) return 4;
  if (set->onorm) return 3;
  return 1;  // DIN 1045-1, also for DIN-Fb 102
}

void Put(double* arr, int i, double v) {
  if (arr) arr[i] = v;
}

// The five per-layer result arrays and both scalars to zero (as_out stays).
void Clear_Outputs(Min_Crack_Reinf_Record* rec, int n) {
  for (int i = 0; i < n; ++i) {
    Put(rec->act_out, i, 0.0);
    Put(rec->coef_out, i, 0.0);
    Put(rec->aceff_out, i, 0.0);
    Put(rec->mcr_out, i, 0.0);
    Put(rec->sigma_s_out, i, 0.0);
  }
  rec->fct_out = 0.0;
  rec->k_out = 0.0;
}

// A refusal of the whole direction: every layer holds its code.
void Put_Code(Min_Crack_Reinf_Record* rec, int n, double code) {
  for (int i = 0; i < n; ++i) Put(rec->as_out, i, code);
}

int Bond_Index(int32_t bond_class) { return bond_class == 1 ? 1 : 0; }

// A k mode that asks for the given k while none was given (below 0.001).
bool Given_K_Missing(const Min_Crack_Reinf_Record* rec) {
  return rec->k_mode != 0 && rec->k_mode != 1 && rec->k_given < 0.001;
}

void Schiessl(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const int kind = static_cast<int>(rec->restraint_kind);
  const double b = rec->width;
  const double h = rec->height;
  const double t1 = kT1[kind];
  const double k1 = kK1[Bond_Index(rec->bond_class)];
  const double k2 = kK2[kind];
  double k;
  if (rec->k_mode == 0) {
    double t = std::min(b, h);
    k = t <= 30 ? 0.8 : t >= 80 ? 0.6 : 0.8 - 0.004 * (t - 30);
  } else if (rec->k_mode == 1) {
    k = 1.0;
  } else {
    k = rec->k_given;
  }
  const bool k_missing = Given_K_Missing(rec);
  const double f = k * rec->age_factor * 0.3 * std::pow(w->f_cn, 2.0 / 3.0);
  const double c1 = -k1 * k2 * t1 * k / (3.4 * w->gross_bh);
  const double q = (25 * t1 * f) * (25 * t1 * f);
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (k_missing) {
      w->rho[i] = -3.0;
      continue;
    }
    double h_ef = std::min(0.5 * h, 2.5 * w->d1[i]);
    w->act[i] = w->gross_bh;
    double x = h_ef * w->b[i] * w->ds[i] * c1 * f * w->w[i] * w->es[i];
    double d = q - x;
    if (d < 0) {
      w->rho[i] = 0.0;
      continue;
    }
    double rho = (std::sqrt(d) + 25 * t1 * f) * 0.85 / (w->w[i] * w->es[i]);
    if (w->code == 0 && rho > kRatioEps && f / rho > 0.8 * w->fyd[i] / t1)
      rho = f * t1 / (0.8 * w->fyd[i]);
    w->rho[i] = rho;
    Put(rec->coef_out, i, k2);
  }
  rec->fct_out = f;
  rec->k_out = k;
}

void Noakowski(Min_Crack_Reinf_Record* rec, Min_Crack_Work* w, int n) {
  const int kind = static_cast<int>(rec->restraint_kind);
  const int bond = Bond_Index(rec->bond_class);
  const double h = rec->height;
  const double p = std::pow(w->f_cn + 5, 2.0 / 3.0);
  double k;
  if (rec->k_mode == 0) {
    // The bound is the double just below 0.2: a thickness of 100 cm takes
    // the constant 0.65, which the formula gives there as well.
    k = 0.002 * h <= 0.19999999999999996 ? 0.85 - 0.002 * h : 0.65;
  } else if (rec->k_mode == 1) {
    k = 1.0;
  } else {
    k = rec->k_given;
  }
  const bool k_missing = Given_K_Missing(rec);
  const double t2 = kind == 0 ? (2.6 + 0.24 * h) / (1 + 0.4 * h) : 0.6;
  const double g = 0.46 * rec->age_factor * t2 * k * p;
  const double e1 = kE1[bond];
  const double e2 = kE2[bond];
  for (int i = 0; i < n; ++i) {
    if (w->ds[i] < 0.001) continue;
    if (k_missing) {
      w->rho[i] = -3.0;
      continue;
    }
    w->act[i] = w->gross_bh;
    double base = std::pow(2.046 / (w->w[i] * w->es[i]), e1) * w->ds[i] / p;
    w->rho[i] = kT3[kind] * g * std::pow(base, 1.0 / (e1 + e2));
    Put(rec->coef_out, i, kT3[kind]);
  }
  rec->fct_out = g;
  rec->k_out = k;
}

}  // namespace

void Init_Min_Crack_Reinf_Record(Min_Crack_Reinf_Record* rec) {
  if (rec) *rec = Min_Crack_Reinf_Record{};
}

double Nominal_Strength(int code, const Concrete_Entry* concrete) {
  if (!concrete) return 0.0;
  const int c = concrete->class_index;
  if (c < kFirstTableClass) return Concrete_Fck_By_Class(code, c);
  if (c <= kLastTableClass) {
    if (!concrete->lightweight) return kCubeNormal[c - kFirstTableClass];
    if (c - kFirstTableClass < 13) return kCubeLight[c - kFirstTableClass];
    // No lightweight cube strength exists for these classes: the strength
    // of the class list stands in for it.
    return kConcreteClassTable[c - kFirstTableClass].fck;
  }
  return concrete->fck;
}

int32_t Calc_Min_Crack_Reinforcement(Min_Crack_Reinf_Record* rec) {
  if (!rec) return 1;
  const int n = std::max(0, static_cast<int>(rec->n_layers));
  const Material_Set* set = rec->materials;
  if (n > kMaxLayers || !set || set->n_concrete < 1 || set->n_rebar < 1 || !set->concrete ||
      !set->rebar) {
    // More layers than one direction has, or no materials: nothing can be set up.
    Put_Code(rec, std::min(n, kMaxLayers), -3.0);
    Clear_Outputs(rec, std::min(n, kMaxLayers));
    return 1;
  }

  Min_Crack_Work w{};
  w.code = Design_Code(set);

  if (set->rebar[0].grade_index == kGlassFibreGrade && rec->method == 1) {
    Put_Code(rec, n, -1.0);
    Clear_Outputs(rec, n);
    return 0;
  }
  if (rec->restraint_kind > 1 || rec->method == 0) {
    Clear_Outputs(rec, n);
    return 1;
  }

  w.f_cn = Nominal_Strength(w.code, &set->concrete[0]);
  if (w.code != 3 && rec->min_fct_flag && rec->age_factor > 0.999) w.f_cn = std::max(w.f_cn, 35.0);

  for (int i = 0; i < n; ++i) {
    w.es[i] = set->rebar[0].es;
    w.fyd[i] = set->rebar[0].fyd;
    w.d1[i] = i == 0 ? rec->bottom_axis_distance : i == 1 ? rec->top_axis_distance : 0.0;
    w.b[i] = rec->width;
    w.ds[i] = rec->bar_diameters ? rec->bar_diameters[i] : 0.0;
    w.w[i] = i % 2 == 0 ? rec->bottom_crack_width : rec->top_crack_width;
  }
  w.gross_bh = rec->width * rec->height;

  switch (rec->method) {
    case 1: Min_Crack_Code_Rules(rec, &w); break;
    case 2: Schiessl(rec, &w, n); break;
    case 3: Noakowski(rec, &w, n); break;
    default: break;
  }

  if (!rec->as_out) return 1;
  // Each layer keeps its own result: a layer the rule refuses holds its
  // code, the others their areas.
  for (int i = 0; i < n; ++i)
    rec->as_out[i] = w.rho[i] < -kRatioEps ? w.rho[i]
                     : w.act[i] <= 0.001   ? 0.0
                                           : w.act[i] * w.rho[i];
  return 1;
}
