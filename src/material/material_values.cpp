// Concrete and reinforcement values by grade and design code.

#include "material/material_values.hpp"

#include <algorithm>
#include <cmath>

#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "material/material_set.hpp"

// Supplies strengths, moduli, limit strains and safety factors of concrete and reinforcement from
// fixed tables and code formulas. The concrete functions with a code number normalise it through
// Code_ and then branch: EN 1992 computes from fck, while the other newer codes largely read a
// table row, which Newer_Row finds by class index or, for a free class, by fck. No state is kept
// between calls, and additional results go back through pointers. Row order matters: classes sit
// at index minus 5, grades at index minus 3, and Fck_Class_Offset takes the first fitting row.
const Concrete_Class_Row kConcreteClassTable[25] = {
    // name, lightweight name, fck, eps_c1, eps_c1u, eps_c2, eps_c2u, n, eps_c3, Ecm, fctm (ÖNORM)
    {" C12/15", " LC12/13", 12, -1.8, -3.5, -2, -3.5, 2, -1.35, 21800, 1.6},
    {" C16/20", " LC16/18", 16, -1.9, -3.5, -2, -3.5, 2, -1.35, 23400, 1.9},
    {" C20/25", " LC20/22", 20, -2.1, -3.5, -2, -3.5, 2, -1.35, 24900, 2.2},
    {" C25/30", " LC25/28", 25, -2.2, -3.5, -2, -3.5, 2, -1.35, 26700, 2.6},
    {" C30/37", " LC30/33", 30, -2.3, -3.5, -2, -3.5, 2, -1.35, 28300, 2.9},
    {" C35/45", " LC35/38", 35, -2.4, -3.5, -2, -3.5, 2, -1.35, 29900, 3.2},
    {" C40/50", " LC40/44", 40, -2.5, -3.5, -2, -3.5, 2, -1.35, 31400, 3.5},
    {" C45/55", " LC45/50", 45, -2.55, -3.5, -2, -3.5, 2, -1.35, 32800, 3.8},
    {" C50/60", " LC50/55", 50, -2.6, -3.5, -2, -3.5, 2, -1.35, 34300, 4.1},
    {" C55/67", " LC55/60", 55, -2.65, -3.4, -2.03, -3.1, 2, -1.35, 35700, 4.2},
    {" C60/75", " LC60/66", 60, -2.7, -3.3, -2.06, -2.7, 1.9, -1.4, 37000, 4.4},
    {" C70/85", " LC70/77", 70, -2.8, -3.2, -2.1, -2.5, 1.8, -1.5, 39700, 4.6},
    {" C80/95", " LC80/88", 80, -2.9, -3.1, -2.14, -2.4, 1.7, -1.6, 42300, 4.8},
    {" C90/105", nullptr, 90, -2.95, -3, -2.17, -2.3, 1.6, -1.65, 43800, 5},
    {" C100/115", nullptr, 100, -3, -3, -2.2, -2.2, 1.55, -1.7, 45200, 5.2},
    {" Ö-B15"_cp, nullptr, 11.3, -2, -3.5, -2, -3.5, 2, -2, 26000, 1.6},
    {" Ö-B20"_cp, nullptr, 15, -2, -3.5, -2, -3.5, 2, -2, 27500, 1.9},
    {" Ö-B25"_cp, nullptr, 18.8, -2, -3.5, -2, -3.5, 2, -2, 29000, 2.2},
    {" Ö-B30"_cp, nullptr, 22.5, -2, -3.5, -2, -3.5, 2, -2, 30500, 2.6},
    {" Ö-C30/37"_cp, nullptr, 27.8, -2, -3.5, -2, -3.5, 2, -2, 32000, 2.9},
    {" Ö-B40"_cp, nullptr, 30, -2, -3.5, -2, -3.5, 2, -2, 32500, 3},
    {" Ö-C35/45"_cp, nullptr, 33.8, -2, -3.5, -2, -3.5, 2, -2, 34000, 3.3},
    {" Ö-B50"_cp, nullptr, 37.5, -2, -3.5, -2, -3.5, 2, -2, 35000, 3.5},
    {" Ö-C45/55"_cp, nullptr, 41.3, -2, -3.5, -2, -3.5, 2, -2, 36000, 3.8},
    {" Ö-B60"_cp, nullptr, 45, -2, -3.5, -2, -3.5, 2, -2, 37000, 4.1},
};

const char* const kOldConcreteNames[5] = {" B15", " B25", " B35", " B45", " B55"};
// The five kOld arrays run in parallel, indexed by old class 0-4. Class 1 is B25 with cube
// strength 25 and fck 20 under the newer codes.
const double kOldCubeStrength[5] = {15, 25, 35, 45, 55};
const double kOldNewerFck[5] = {12, 20, 28, 33, 36};
const double kOldBetaR[5] = {10.5, 17.5, 23, 27, 30};
const double kOldEcm[5] = {26000, 30000, 34000, 37000, 39000};

// Grade g stands at row g - 3, and Rebar_Ductility_Values and Is_Ductile_Rebar_Grade name grades
// by number. Inserting a row in the middle would shift both the lookups and those lists.
const Rebar_Grade_Row kRebarGradeTable[10] = {
    {" B500A    ", 500, 200000, 1.05, 25},
    {" B500B    ", 500, 200000, 1.08, 50},
    {" ComBAR GFK", 580, 60000, 1.0, 6.1},
    {" Gitterträger"_cp, 420, 200000, 1.0, 25},
    {" B550A    ", 550, 200000, 1.05, 25},
    {" B550B    ", 550, 200000, 1.08, 50},
    {" B600A    ", 600, 200000, 1.05, 25},
    {" B600B    ", 600, 200000, 1.08, 50},
    {" Ö-BSt 550"_cp, 550, 200000, 1.0, 20},
    {" Ö-BSt 600"_cp, 600, 200000, 1.0, 20},
};
const char* const kOldRebarNames[3] = {" BSt 220/340", " BSt 420", " BSt 500"};
const double kOldRebarFyk[3] = {220, 420, 500};

namespace {

// Internal code number with a negative number taken as EN 1992.
int Code_(int code) { return code < 0 ? kCode_EN_1992_1_1 : code; }

bool Lightweight_(double density) { return density < 2001; }
// Has no density test of its own, so callers ask Lightweight_ first; above 2200 the factor would
// exceed 1. Density 1600 gives 0.4 + 0.6 * 1600 / 2200 = 0.836, and EtaE gives 0.529.
double Eta1(double density) { return 0.4 + 0.6 * density / 2200; }
double EtaE(double density) {
  return Lightweight_(density) ? (density / 2200) * (density / 2200) : 1.0;
}

// fck + 8, and fck itself below 12: the mean strength of the moduli.
double Fcm_Plain(double fck) { return fck < 12 ? fck : fck + 8; }

bool Old_Class(int c) { return c >= 0 && c <= 4; }
bool Table_Class(int c) { return c >= kFirstTableClass && c <= kLastTableClass; }
// No range check: the index must have passed Table_Class, otherwise the access leaves the table.
const Concrete_Class_Row& Row_(int c) { return kConcreteClassTable[c - kFirstTableClass]; }

// Row of a free class by its fck, or null when no class fits.
const Concrete_Class_Row* Lookup_Row(double fck) {
  // Offset 24 means no match although the table has a row 24. That last row is therefore reached
  // by its class index 29, not by a strength; fck 45 finds C45/55 first.
  int offset = Fck_Class_Offset(fck);
  return offset < 24 ? &kConcreteClassTable[offset] : nullptr;
}

// Row of the class table that a class of the non-EC newer codes stands on:
// the table row, the looked-up row of a free class, or null (old classes,
// no match).
const Concrete_Class_Row* Newer_Row(int class_index, double fck) {
  // The table index wins over fck, which counts for free classes from 30 on. Old and negative
  // classes give null, and the callers then keep their default values.
  if (Table_Class(class_index)) return &Row_(class_index);
  if (class_index >= kFreeConcreteClass) return Lookup_Row(fck);
  return nullptr;
}

// Secant modulus of DIN 1045-1: alpha_i * 9500 * fcm^(1/3) * eta_E.
double Ecm_DIN(double fcm, double density) {
  return Alpha_I(1, fcm) * 9500.0 * std::cbrt(fcm) * EtaE(density);
}

}  // namespace

// Safety factors and limits -------------------------------------------------

void Material_Safety_Factors(int design_code, double fck, int situation, double* gamma_c,
                             double* gamma_s, const NA_EC2_Block* block) {
  // The incoming factors are read first because situation 2 keeps them, apart from the
  // high-strength division further down. A null pointer counts as 1.0.
  double gc = gamma_c ? *gamma_c : 1.0;
  double gs = gamma_s ? *gamma_s : 1.0;
  if (design_code == kCode_DIN_1045) {
    gc = 1.0;
    gs = 1.0;
  } else if (design_code == kCode_EN_1992_1_1 || design_code == kCode_EN_1992_2) {
    // The block's situations are persistent/transient, fatigue, earthquake
    // and accidental: the accidental situation is its fourth entry.
    if (situation == 0) {
      gc = block ? block->gamma_c[0] : 1.5;
      gs = block ? block->gamma_s[0] : 1.15;
    } else if (situation == 1) {
      gc = block ? block->gamma_c[3] : 1.2;
      gs = block ? block->gamma_s[3] : 1.0;
    } else if (situation != 2) {
      gc = block ? block->gamma_c_sls : 1.0;
      gs = block ? block->gamma_s_sls : 1.0;
    }
  } else {
    // High-strength concrete of DIN 1045-1: gamma_c divided by 1.1 - fck/500
    // from fck 50 on.
    const double v = fck / 500.0;
    // Keeps the divisor 1.1 - fck/500 away from zero and from negative values. At fck 50 it is
    // exactly 1, so the factor has no jump there; at fck 60 it is 0.98 and gamma_c becomes 1.5 /
    // 0.98 = 1.53.
    if (v > 1.099) {
      gc = 1.0;
      gs = 1.0;
    } else {
      const double d = v >= 0.1 ? 1.1 - v : 1.0;
      switch (situation) {
        case 0: gc = 1.5 / d; gs = 1.15; break;
        case 1: gc = 1.3 / d; gs = 1.0; break;
        // The given gamma_c is still divided for high strength, while gamma_s stays as given.
        case 2: gc = gc / d; break;
        default: gc = 1.0; gs = 1.0; break;
      }
    }
  }
  if (gamma_c) *gamma_c = gc;
  if (gamma_s) *gamma_s = gs;
}

double Plain_Concrete_Safety_Factor(int situation, double fck, double gamma_c) {
  const double v = fck / 500.0;
  // Beyond the range of the divisor the given factor is returned in every situation. Within it,
  // situation 2 scales the given factor by 1.2 without the high-strength division.
  if (v > 1.099) return gamma_c;
  const double d = v >= 0.1 ? 1.1 - v : 1.0;
  switch (situation) {
    case 0: return 1.8 / d;
    case 1: return 1.55 / d;
    case 2: return 1.2 * gamma_c;
    default: return 1.0;
  }
}

double Limit_XD_Ratio(const Material_Set* set, double given) {
  if (!set) return 0;
  double limit = 0;
  if (set->newer_code != 0 && set->n_concrete > 0 && set->concrete) {
    const Concrete_Entry& c = set->concrete[0];
    const bool normal = c.fck < 54.9 && c.lightweight == 0;
    if (set->en1992_2)
      limit = normal ? 0.23 : 0.30;
    else
      limit = normal ? 0.45 : 0.35;
  }
  if (given >= 0.001 && given < limit) return given;
  return limit;
}

// Concrete values -----------------------------------------------------------

double Concrete_Fck_By_Class(int newer, int class_index) {
  if (newer) {
    if (Old_Class(class_index)) return kOldNewerFck[class_index];
    if (Table_Class(class_index)) return Row_(class_index).fck;
    return 0;
  }
  return Old_Class(class_index) ? kOldCubeStrength[class_index] : 0;
}

// The test for fck below 12 comes before the code branches, so such strengths get no increment
// under any code. Lightweight fck 16 under EN 1992 gives 16 + 5 + 0.5 + 0.5 = 22.
double Concrete_Fcm(int code, double fck, double density) {
  code = Code_(code);
  if (fck < 12) return fck;
  if (code == kCode_DIN_1045) return fck + 5;
  if (code == kCode_EN_1992_1_1 && Lightweight_(density) && fck < 20) {
    // Lightweight concrete LC12/13 to LC16/18: the increment over fck rises
    // from 5 at fck 12 to the 8 of the higher classes at fck 20.
    const double x = fck - 12;
    return fck + 5 + 0.125 * x + 0.03125 * x * x;
  }
  return fck + 8;
}

// The moduli start from Fcm_Plain, thus from fck + 8 even where Concrete_Fcm uses another
// increment. Code 0 depends on the class alone and returns 0 outside the old classes.
double Concrete_Ecm(int code, int class_index, double fck, double density, double* ec0) {
  code = Code_(code);
  const double fcm = Fcm_Plain(fck);
  double ecm = 0, tangent = 0;
  switch (code) {
    case 0:
      ecm = tangent = Old_Class(class_index) ? kOldEcm[class_index] : 0;
      break;
    case 3:
      if (Old_Class(class_index))
        ecm = kOldEcm[class_index];
      else if (Table_Class(class_index))
        ecm = Row_(class_index).ecm_onorm;
      else
        ecm = 22000.0 * std::pow(fcm / 10.0, 0.3);
      tangent = ecm;
      break;
    case 1:
      // Here the tangent modulus comes first and alpha_i reduces it to the secant modulus. With
      // fck 30 and normal density, 9500 * cbrt(38) is about 31900, times 0.886 about 28300.
      tangent = 9500.0 * std::cbrt(fcm) * EtaE(density);
      ecm = Alpha_I(1, fcm) * tangent;
      break;
    case 4:
      ecm = 22000.0 * std::pow(fcm / 10.0, 0.3) * EtaE(density);
      tangent = 1.05 * ecm;
      break;
    default:
      ecm = tangent = 9500.0 * std::cbrt(fcm) * EtaE(density);
      break;
  }
  if (ec0) *ec0 = tangent;
  return ecm;
}

// Must stay in step with the tangent value that Concrete_Ecm writes to ec0. Code 3 can call that
// function directly because its two moduli are equal.
double Concrete_Ec0(int code, int class_index, double fck, double density) {
  code = Code_(code);
  const double fcm = Fcm_Plain(fck);
  switch (code) {
    case 0: return Old_Class(class_index) ? kOldEcm[class_index] : 0;
    case 3: return Concrete_Ecm(3, class_index, fck, density, nullptr);
    // 23100 = 1.05 * 22000: the tangent modulus of the nonlinear law.
    case 4: return 23100.0 * std::pow(fcm / 10.0, 0.3) * EtaE(density);
    default: return 9500.0 * std::cbrt(fcm) * EtaE(density);
  }
}

double Alpha_I(int code, double fcm) {
  code = Code_(code);
  // The factor rises linearly from 0.8 and reaches 1.0 at fcm 88, since 88 / 440 = 0.2.
  // Nonlinear_K repeats this line, so the two have to change together.
  if (code == kCode_DIN_1045_1) {
    if (fcm < 0) return 0.8;
    if (fcm / 440.0 > 0.2) return 1.0;
    return 0.8 + fcm / 440.0;
  }
  if (code == kCode_EN_1992_1_1) return 1.0 / 1.05;
  return 1.0;
}

double Concrete_Fctm(int code, int class_index, double fck, double density, double fallback) {
  code = Code_(code);
  double fctm;
  // The old classes are tested first because they use the cube strength instead of fck: B25 gives
  // 0.25 * 25^(2/3) = 2.14. A free class under code 3 falls through to the fck formulas.
  if ((code == kCode_DIN_1045 || code == kCode_ONORM_B_4700) && Old_Class(class_index)) {
    fctm = 0.25 * std::pow(kOldCubeStrength[class_index], 2.0 / 3.0);
  } else if (code == kCode_DIN_1045) {
    // Returns at once, so the lightweight reduction below does not touch the caller's value.
    return fallback;  // the caller's own value
  } else if (code == kCode_ONORM_B_4700 && Table_Class(class_index)) {
    fctm = Row_(class_index).fctm_onorm;
  } else if (fck < 54.9) {
    fctm = 0.3 * std::pow(fck, 2.0 / 3.0);
  } else {
    fctm = 2.12 * std::log(1.0 + Concrete_Fcm(code, fck, density) / 10.0);
  }
  if (Lightweight_(density)) fctm *= Eta1(density);
  return fctm;
}

double Bond_Strength_Base(int code, int class_index, double fck, double density,
                          double fallback) {
  // 2.25 * fctk;0.05 = 2.25 * 0.7 * fctm.
  return 1.575 * Concrete_Fctm(code, class_index, fck, density, fallback);
}

double Min_Effective_Tensile_Strength(int newer, int lightweight) {
  if (newer) return lightweight ? 2.5 : 3.0;
  return 2.6749687014126984;  // 0.25 * 35^(2/3)
}

double Tau_Rd_Oenorm(int class_index, double fck) {
  static const double kTau[10] = {0.18, 0.22, 0.24, 0.26, 0.27, 0.28, 0.30, 0.31, 0.32, 0.33};
  // Classes 20-29 are the ÖNORM rows of the class table; other classes use the cube root, for
  // example 0.27 at fck 27.
  if (class_index >= 20 && class_index <= 29) return kTau[class_index - 20];
  return 0.09 * std::cbrt(fck);
}

double Concrete_Unit_Weight(int plain, int given, double density) {
  // Density 2400 gives 24 kN/m³ for plain concrete and 25 for reinforced concrete.
  double w = given ? density / 100.0 : 24.0;
  if (!plain) w += 1.0;
  return w;
}

// Strains and exponent ------------------------------------------------------

double Parabola_Strains(int code, int class_index, double fck, double density, double* eps_cu) {
  code = Code_(code);
  double c2 = 2.0, cu = 3.5;  // magnitudes
  if (code == kCode_EN_1992_1_1) {
    if (fck > 50) {
      // At fck 60 this gives c2 = 2.29 and cu = 2.6 + 35 * 0.3^4 = 2.88 per mille.
      c2 = std::min(2.0 + 0.085 * std::pow(fck - 50, 0.53), 2.6);
      cu = 2.6 + 35.0 * std::pow((90 - fck) / 100.0, 4);
    }
    const double cu2 = cu;
    // The ultimate strain may not fall below the strain at peak stress, or the law would end
    // before its plateau. The lightweight factor applies to the value before this bound, and the
    // bound is then taken again.
    cu = std::max(cu, c2);
    if (Lightweight_(density)) cu = std::max(Eta1(density) * cu2, c2);
  } else if (code != kCode_DIN_1045) {
    if (const Concrete_Class_Row* row = Newer_Row(class_index, fck)) {
      // The table stores negative strains, while the calculation uses magnitudes up to the return.
      c2 = -row->eps_c2;
      cu = -row->eps_c2u;
    }
    if (Lightweight_(density)) cu = std::min(cu, 3.5 * Eta1(density));
  }
  if (eps_cu) *eps_cu = -cu;
  return -c2;
}

double Bilinear_Strains(int code, int class_index, double fck, double density, double* eps_cu) {
  code = Code_(code);
  double c3 = 1.35, cu = 3.5;
  if (code == kCode_EN_1992_1_1) {
    c3 = 1.75;
    if (fck > 50) {
      c3 = std::min(1.75 + 0.55 * (fck - 50) / 40.0, 2.4);
      cu = 2.6 + 35.0 * std::pow((90 - fck) / 100.0, 4);
    }
    const double cu3 = cu;
    cu = std::max(cu, c3);
    if (Lightweight_(density)) cu = std::max(Eta1(density) * cu3, c3);
  } else if (code != kCode_DIN_1045) {
    // An old class keeps 1.35 and 3.5, but a free class without a fitting row takes 2.0 and 3.5.
    // The ultimate strain comes from eps_c2u, as the table has no separate column for this law.
    if (Table_Class(class_index) || class_index >= kFreeConcreteClass) {
      const Concrete_Class_Row* row = Newer_Row(class_index, fck);
      c3 = row ? -row->eps_c3 : 2.0;
      cu = row ? -row->eps_c2u : 3.5;
    }
    if (Lightweight_(density)) cu = std::min(cu, 3.5 * Eta1(density));
  }
  if (eps_cu) *eps_cu = -cu;
  return -c3;
}

double Nonlinear_Strains(int code, int class_index, double fck, double density, double* eps_cu) {
  code = Code_(code);
  double c1 = 2.0, cu = 3.5;
  if (code != kCode_DIN_1045) {
    const double fcm = Concrete_Fcm(code, fck, density);
    if (Lightweight_(density)) {
      double e;
      switch (code) {
        case 1: e = Ecm_DIN(fcm, density); break;
        case 4: e = 22000.0 * std::pow(fcm / 10.0, 0.3) * EtaE(density); break;
        case 3: e = Concrete_Ecm(3, class_index, fck, density, nullptr); break;
        default: e = 9500.0 * std::cbrt(fcm) * EtaE(density); break;
      }
      // Lightweight concrete gets one strain for peak and end, the elastic strain fcm / E in per
      // mille, so the law has no falling branch. The moduli are computed here from Concrete_Fcm,
      // and the test avoids a division by zero.
      if (e > 0) c1 = cu = 1000.0 * fcm / e;
    } else if (code == kCode_EN_1992_1_1) {
      // For fck 30, fcm is 38 and c1 about 2.16; for fck 60, cu is 2.8 + 27 * 0.3^4 = 3.02.
      c1 = std::min(0.7 * std::pow(fcm, 0.31), 2.8);
      cu = fck <= 50 ? 3.5 : 2.8 + 27.0 * std::pow((98 - fcm) / 100.0, 4);
      cu = std::max(cu, c1);
    } else if (const Concrete_Class_Row* row = Newer_Row(class_index, fck)) {
      c1 = -row->eps_c1;
      cu = -row->eps_c1u;
    }
  }
  if (eps_cu) *eps_cu = -cu;
  return -c1;
}

double Concrete_Exponent(int code, int class_index, double fck) {
  code = Code_(code);
  if (code == kCode_DIN_1045) return 2.0;
  // The exponent is 2 up to fck 50 and falls above it: fck 60 gives 1.4 + 23.4 * 0.0081 = 1.59.
  if (code == kCode_EN_1992_1_1) return fck > 50 ? 1.4 + 23.4 * std::pow((90 - fck) / 100.0, 4) : 2.0;
  const Concrete_Class_Row* row = Newer_Row(class_index, fck);
  return row ? row->n : 2.0;
}

// Expects the secant modulus and a negative eps_c1, whose sign the final formula turns. The code
// branches first raise ecm to the tangent modulus. Under EN 1992 with fcm 38, ecm 32837 and eps_c1
// -2.16, k is about 1.96.
double Nonlinear_K(int code, double fcm, double ecm, double eps_c1) {
  code = Code_(code);
  double e0 = ecm, kmin = 1.0;
  if (code == kCode_DIN_1045_1) {
    if (fcm < 0) {
      e0 = 1.25 * ecm;
      kmin = 1.25;
    } else if (fcm <= 88) {
      const double ai = 0.8 + fcm / 440.0;
      e0 = ecm / ai;
      kmin = 1.0 / ai;
    }
  } else if (code == kCode_EN_1992_1_1) {
    e0 = 1.05 * ecm;
    kmin = 1.05;
  }
  if (fcm == 0) return kmin;  // no strength: the law's minimum
  return std::max(-e0 * eps_c1 / (1000.0 * fcm), kmin);
}

// Class and grade lookups ---------------------------------------------------

int Fck_Class_Offset(double fck) {
  // An exact match is sought over the whole range before rounding up, because the ÖNORM rows
  // restart at low strengths behind C100/115. Thus 22.5 finds its own row 18, while 23 rounds up
  // to C25/30.
  for (int i = 0; i < 24; ++i)
    if (std::fabs(kConcreteClassTable[i].fck - fck) <= 0.001) return i;
  for (int i = 0; i < 24; ++i)
    if (kConcreteClassTable[i].fck + 0.1 > fck) return i;
  return 24;
}

int Old_Class_By_Fck(double beta_wn) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(kOldCubeStrength[i] - beta_wn) <= 0.001) return i;
  if (beta_wn < 15.1) return 0;
  if (beta_wn < 25.1) return 1;
  if (beta_wn < 35.1) return 2;
  if (beta_wn < 45.1) return 3;
  return 4;
}

// For a grade outside 0-12 eps_uk is not written, so the caller has to preset it. Grade 4 with fyk
// 500 gives ftk 540.
double Rebar_Ftk_By_Grade(int grade, double fyk, double* eps_uk) {
  if (grade >= 0 && grade < kFirstTableGrade) {
    if (eps_uk) *eps_uk = 5.0;
    return fyk;
  }
  if (grade >= kFirstTableGrade && grade <= kLastTableGrade) {
    const Rebar_Grade_Row& row = kRebarGradeTable[grade - kFirstTableGrade];
    if (eps_uk) *eps_uk = row.eps_uk;
    return fyk * row.ftk_ratio;
  }
  return fyk;
}

double Rebar_Es_By_Grade(int grade) {
  if (grade >= 0 && grade < kFirstTableGrade) return 210000;
  if (grade >= kFirstTableGrade && grade <= kLastTableGrade)
    return kRebarGradeTable[grade - kFirstTableGrade].es;
  return 0;
}

bool Rebar_Ductility_Values(int grade, double* k, double* eps_uk, double* eps_ud) {
  // The grades are listed one by one because 5 and 6 lie between them in the table without
  // belonging to a ductility class.
  switch (grade) {
    case 3: case 4: case 7: case 8: case 9: case 10: break;
    default: return false;
  }
  const Rebar_Grade_Row& row = kRebarGradeTable[grade - kFirstTableGrade];
  if (k) *k = row.ftk_ratio;
  if (eps_uk) *eps_uk = row.eps_uk;
  if (eps_ud) *eps_ud = 0.9 * row.eps_uk;
  return true;
}

double Is_Ductile_Rebar_Grade(int grade) {
  return (grade == 4 || grade == 8 || grade == 10) ? 1.0 : 0.0;
}
