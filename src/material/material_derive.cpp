// Derivation of a material set for its design code.

#include "material/material_derive.hpp"

#include <cmath>
#include <cstdio>

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"

namespace {

// Reinforcement grade indices that the validation or the derivation treats differently from their
// neighbours in the grade table.
constexpr int kComBar = 5;
constexpr int kLatticeGirder = 6;
constexpr int kOnormBst550 = 11;
constexpr int kOnormBst600 = 12;

// Taking the array by reference keeps its size known, so a longer text is cut to 23 characters and
// still terminated.
void Set_Name_(char (&name)[24], const char* text) { std::snprintf(name, sizeof name, "%s", text); }

bool Eurocode_(const Material_Set* s) { return s->en1992_1_1 != 0 || s->en1992_2 != 0; }

// The set's own concrete block.
void Fill_Block(Material_Set* s, int code, int load_annex) {
  if (!s->ec2) return;
  if (code == kCode_EN_1992_1_1) {
    // Leaves the block as it is; Material_Set_Restore depends on this to keep the values the set
    // was working with.
    if (!load_annex) return;
    if (const NA_EC2_Block* active = Get_NA_EC2_Block())
      Copy_NA_EC2_Block(s->ec2, active);
    else
      Copy_German_NA_EC2(s->ec2);
    return;
  }
  // Reached by the codes outside EN 1992, whatever load_annex says.
  Init_NA_EC2_Block_For_Code(1, s->ec2);
}

void Validate_Header(Material_Set* s) {
  if (s->newer_code != 0 && s->din_fb102 != 0) Set_DIN_1045_1_Edition(0);
  if (s->newer_code < 0) s->newer_code = 0;
  if (s->newer_code >= 2) s->newer_code = 1;
  // The old code works without partial factors: both become 1.0 and the flags of the newer codes
  // are cleared, so later tests of those flags all fail.
  if (s->newer_code == 0) {
    s->din_fb102 = s->onorm = s->en1992_1_1 = s->en1992_2 = 0;
    s->gamma_c = 1.0;
    s->gamma_s = 1.0;
    return;
  }
  // A factor below 0.001 counts as not given. This has to be settled before the derivation, which
  // divides the strengths by both factors.
  const bool from_block = Eurocode_(s) && s->ec2;
  if (s->gamma_c < 0.001) s->gamma_c = from_block ? s->ec2->gamma_c_sls : 1.0;
  if (s->gamma_s < 0.001) s->gamma_s = from_block ? s->ec2->gamma_s_sls : 1.0;
}

void Validate_Concrete(const Material_Set* s, int code, Concrete_Entry& c) {
  if (c.class_index < 0) c.class_index = 0;
  if (code == kCode_DIN_1045 || code == kCode_ONORM_B_4700) {
    c.lightweight = 0;
    c.density = 2200;
    c.alpha_cc = 1.0;
    if (code == kCode_DIN_1045) {
      if (c.class_index > 4) c.class_index = 1;
    } else {
      // An index of 31 or more becomes 22, and one from 14 to 19 becomes 29; neither replacement
      // falls into the other rule.
      if (c.class_index > 30) c.class_index = 22;
      if (c.class_index >= 14 && c.class_index <= 19) c.class_index = 29;
    }
  } else {
    if (c.class_index > 30) {
      c.class_index = 7;
      c.density = 2200;
      c.lightweight = 0;
    }
    // Makes density and lightweight flag agree. Bridge codes force normal concrete. Otherwise 2300
    // becomes 2200 without the flag, 1600 sets the flag, and 2100 becomes 2000 if flagged as
    // lightweight but 2200 if not.
    if (s->din_fb102 || s->en1992_2) {
      c.lightweight = 0;
      c.density = 2200;
    } else if (c.density > 2200) {
      c.density = 2200;
      c.lightweight = 0;
    } else if (c.density < 800) {
      c.density = 800;
      c.lightweight = 1;
    } else if (c.lightweight) {
      if (c.density > 2000) c.density = 2000;
    } else if (c.density < 2001) {
      c.lightweight = 1;
    } else {
      c.density = 2200;
      c.lightweight = 0;
    }
  }
  if (code != kCode_DIN_1045 && code != kCode_ONORM_B_4700 && c.alpha_cc < 0.001)
    c.alpha_cc = Code_Alpha_Cc(s, c);
  // Keeps the exponent at 1.0 or above; an entry that gives none, with 0, also ends at 1.0.
  if (c.exponent_n < 1.0) c.exponent_n = 1.0;
}

void Validate_Rebar(Material_Set* s, int code, Rebar_Entry& r) {
  if (code == kCode_DIN_1045) {
    if (r.grade_index < 0) r.grade_index = 0;
    if (r.grade_index > 2) r.grade_index = 2;
  } else {
    if (r.grade_index < 0) r.grade_index = 0;
    if (s->onorm) {
      // The first correction yields grade 12, which the second leaves alone; the second maps grade
      // 6 to 11.
      if (r.grade_index > kFreeRebarGrade) r.grade_index = kOnormBst600;
      if (r.grade_index == kLatticeGirder) r.grade_index = kOnormBst550;
    } else if (r.grade_index > kFreeRebarGrade) {
      r.grade_index = 3;
    }
  }
  // Glass-fibre bars are designed with given factors only.
  if (r.grade_index == kComBar && (s->situation == 0 || s->situation == 1)) {
    // This changes the set and not just the entry, so one such bar gives all steel entries gamma_s
    // = 2.0. It works because validation is finished before any strength is derived.
    s->situation = 2;
    s->gamma_s = 2.0;
  }
}

// eta1 and the lightweight flag of the table and free classes.
void Lightweight_Factor(const Material_Set* s, Concrete_Entry& c) {
  // A density of 1600 gives eta1 = 0.4 + 0.6 * 1600 / 2200 = 0.836. Where the code has no such
  // reduction the flag is cleared too, so later steps see normal concrete.
  if (c.lightweight && !s->onorm && !s->din_fb102) {
    c.eta1 = 0.4 + 0.6 * c.density / 2200;
  } else {
    c.eta1 = 1.0;
    c.lightweight = 0;
  }
}

void Derive_Concrete(const Material_Set* s, int code, Concrete_Entry& c) {
  const int k = c.class_index;
  // The old classes have fixed strains and density. Only the strengths depend on the code: DIN
  // 1045 starts from the cube strength, the newer codes from an equivalent fck.
  if (k >= 0 && k <= 4) {
    Set_Name_(c.name, kOldConcreteNames[k]);
    c.lightweight = 0;
    c.eps_c2 = -2.0;
    c.eps_cu = -3.5;
    c.exponent_n = 2.0;
    c.density = 2200;
    c.eta1 = 1.0;
    c.ecm = kOldEcm[k];
    if (code == kCode_DIN_1045) {
      c.fck = kOldCubeStrength[k];
      // Read from the table as a design value, so neither alpha_cc nor gamma_c enters.
      c.fcd = kOldBetaR[k];
      // Classes below 12 get no surcharge: 10 stays 10, while 25 becomes 30.
      c.fcm = c.fck < 12 ? c.fck : c.fck + 5;
      c.fctm = 0.25 * std::pow(c.fck, 2.0 / 3.0);
      c.fctk_005 = c.fctm;
    } else {
      c.fck = kOldNewerFck[k];
      c.fcd = c.alpha_cc * c.fck / s->gamma_c;
      c.fcm = c.fck < 12 ? c.fck : c.fck + 8;
      c.fctm = Concrete_Fctm(code, k, c.fck, 2200, c.fctm);
      c.fctk_005 = 0.7 * c.fctm;
    }
  } else if (k >= kFirstTableClass && k <= kLastTableClass) {
    Set_Name_(c.name, kConcreteClassTable[k - kFirstTableClass].name);
    c.fck = kConcreteClassTable[k - kFirstTableClass].fck;
    // With alpha_cc = 0.85, fck = 30 and gamma_c = 1.5 this gives 17. The validation has already
    // filled in alpha_cc and gamma_c.
    c.fcd = c.alpha_cc * c.fck / s->gamma_c;
    c.eps_c2 = Parabola_Strains(code, k, c.fck, c.density, &c.eps_cu);
    c.exponent_n = Concrete_Exponent(code, k, c.fck);
    Lightweight_Factor(s, c);
    c.ecm = Concrete_Ecm(code, k, c.fck, c.density, nullptr);
    c.fcm = Concrete_Fcm(code, c.fck, c.density);
    c.fctm = Concrete_Fctm(code, k, c.fck, c.density, c.fctm);
    c.fctk_005 = 0.7 * c.fctm;
  } else {
    // A free class: what the owner gave stays, the rest is computed.
    Set_Name_(c.name, " frei");
    Lightweight_Factor(s, c);
    // In this branch a value below 0.001 counts as not given. fctm has to be settled before
    // fctk_005, which is computed from it in any case.
    if (c.ecm < 0.001) c.ecm = Concrete_Ecm(code, k, c.fck, c.density, nullptr);
    if (c.fctm < 0.001) c.fctm = Concrete_Fctm(code, k, c.fck, c.density, c.fctm);
    if (c.fcm < 0.001) c.fcm = Concrete_Fcm(code, c.fck, c.density);
    if (c.fcd < 0.001) c.fcd = c.alpha_cc * c.fck / s->gamma_c;
    c.fctk_005 = 0.7 * c.fctm;
  }
  // Applies to all classes, whatever law type the entry held before.
  c.law_type = 0;
}

// The steel law of the grades of a ductility class: EN 1992-1-1 with an annex
// of the recommended values (block variant 0) takes k, eps_uk and eps_ud of
// the class; DIN 1045-1, DIN-Fb 102 and the German annex 1.05 fyk and 25 ‰.
void Derive_Rebar(const Material_Set* s, int code, Rebar_Entry& r) {
  const int g = r.grade_index;
  // The old grades have one strength for yield, compression and rupture, so their law has no
  // inclined branch.
  if (g >= 0 && g < kFirstTableGrade) {
    Set_Name_(r.name, kOldRebarNames[g]);
    r.fyk = r.fyk_compression = r.ftk = kOldRebarFyk[g];
    r.fyd = r.ftd = r.fyk / s->gamma_s;
    r.es = 210000;
    r.eps_su = 5.0;
    return;
  }
  if (g >= kFirstTableGrade && g <= kLastTableGrade) {
    const Rebar_Grade_Row& row = kRebarGradeTable[g - kFirstTableGrade];
    Set_Name_(r.name, row.name);
    r.fyk = r.fyk_compression = row.fyk;
    r.fyd = r.fyk / s->gamma_s;
    r.es = row.es;
    if (g == kComBar) {
      r.ftk = r.fyk;
      // The law ends at the strain where the elastic line reaches fyd, so this bar has no plastic
      // part.
      r.eps_su = 1000.0 * r.fyd / r.es;
    } else if (g == kLatticeGirder) {
      r.ftk = r.fyk;
      r.eps_su = 25;
    } else if (double k = 0, eps_uk = 0, eps_ud = 0;
               code == kCode_EN_1992_1_1 && s->ec2 && s->ec2->variant == 0 &&
               Rebar_Ductility_Values(g, &k, &eps_uk, &eps_ud)) {
      // EN 1992-1-1 3.2.7 (2), Fig. 3.8: the inclined branch runs from fyd
      // at eps_yd to k fyk / gamma_s at eps_uk and is cut at eps_ud; the
      // law ends at the stress of the branch there.
      r.ftk = k * r.fyk;
      r.eps_su = eps_ud;
      // Yield strain in per mille, where the inclined branch starts.
      const double eps_yd = r.es > 0 ? 1000.0 * r.fyd / r.es : 0.0;
      const double ft_uk = r.ftk / s->gamma_s;
      // Interpolates on the branch: fyk = 500, gamma_s = 1.15, es = 200000, k = 1.08, eps_uk = 50
      // and eps_ud = 45 give fyd = 434.8 at 2.17, 469.6 at 50 and so ftd = 465.9 at 45. If either
      // strain does not exceed the yield strain, the uncut end value is taken.
      r.ftd = eps_uk > eps_yd && eps_ud > eps_yd
                  ? r.fyd + (ft_uk - r.fyd) * (eps_ud - eps_yd) / (eps_uk - eps_yd)
                  : ft_uk;
      // Leaves before the common ftd below, which would replace the cut stress by the full ftk /
      // gamma_s.
      return;
    } else if (g < kOnormBst550) {
      r.ftk = 1.05 * r.fyk;
      r.eps_su = 25;
    } else {
      r.ftk = r.fyk * row.ftk_ratio;
      r.eps_su = row.eps_uk;
    }
    r.ftd = r.ftk / s->gamma_s;
    return;
  }
  Set_Name_(r.name, " frei");
  if (r.es < 0.001) r.es = 200000;
  // The compression strength can be lower than fyk but not higher; a missing one takes fyk.
  if (r.fyk_compression < 0.001 || r.fyk_compression > r.fyk) r.fyk_compression = r.fyk;
  if (r.ftk < 0.001) r.ftk = r.fyk;
  // limit_strain is still the value the entry came in with, because Limit_Strain runs later.
  if (r.eps_su < r.limit_strain) r.eps_su = r.limit_strain;
  r.fyd = r.fyk / s->gamma_s;
  r.ftd = r.ftk / s->gamma_s;
}

// The limit strain of one steel entry; 1 when eps_su cut the limit strain by more than
// the tolerance.
int Limit_Strain(const Material_Set* s, int code, Rebar_Entry& r) {
  // Needs fyd and eps_su from Derive_Rebar and, for a given x/d, the ultimate strain of
  // concrete[0], so both derivations have to come first.
  double strain;
  if (code == kCode_DIN_1045) {
    strain = 3.0;
  } else if (s->limit_xd >= 0.001) {
    // Steel strain that goes with a given x/d in a plane section: 0.5 and eps_cu = -3.5 give (1 -
    // 2) * -3.5 = 3.5 per mille. At x/d = 1 the bar lies on the neutral axis and the strain is 0.
    strain = s->limit_xd > 0.999 ? 0.0 : (1.0 - 1.0 / s->limit_xd) * s->concrete[0].eps_cu;
  } else {
    strain = r.es > 0 ? 1000.0 * r.fyd / r.es : 0.0;
  }
  int cut = 0;
  r.limit_strain = strain;
  if (r.eps_su < strain) {
    r.limit_strain = r.eps_su;
    // A difference within 0.001 is still cut but not reported, so rounding does not mark the set
    // as inconsistent.
    if (r.eps_su + 0.001 < strain) cut = 1;
  }
  r.reserved_strain = 0;
  return cut;
}

// The calculation values of nonlinear analysis.
void Nonlinear_Calc_Values(Material_Set* s, int code) {
  const double gamma_r = s->situation == 0 ? 1.3 : 1.1;
  // Both ratios use the old factors and have to be formed before these are overwritten.
  const double f_c = gamma_r / s->gamma_c;
  const double f_s = gamma_r / s->gamma_s;
  s->gamma_c = gamma_r;
  s->gamma_s = gamma_r;
  for (int i = 0; i < s->n_concrete; ++i) {
    Concrete_Entry& c = s->concrete[i];
    // Scaling and the new factor cancel in the design value: fck = 30 with gamma_c = 1.5 becomes
    // 26 at gamma_r = 1.3, and both 30 / 1.5 and 26 / 1.3 are 20.
    c.fck *= f_c;
    c.eps_c2 = Nonlinear_Strains(code, c.class_index, c.fck, c.density, &c.eps_cu);
    c.fctm *= f_c;
    c.fcm *= f_c;
    c.ecm *= f_c;
    c.fcd = c.alpha_cc * c.fck / gamma_r;
  }
  for (int i = 0; i < s->n_rebar; ++i) {
    Rebar_Entry& r = s->rebar[i];
    // As for the concrete: 500 at gamma_s = 1.15 becomes 565.2, and divided by 1.3 that is again
    // 434.8.
    r.fyk *= f_s;
    r.ftk *= f_s;
    r.fyd = r.fyk / gamma_r;
    r.ftd = r.ftk / gamma_r;
  }
}

}  // namespace

double Code_Alpha_Cc(const Material_Set* s, const Concrete_Entry& c) {
  if (!s) return 0.85;
  // Tested before the bridge flag, so a set that carries both flags takes these values.
  if (s->en1992_1_1 && s->ec2) return c.lightweight ? s->ec2->alpha_lcc : s->ec2->alpha_cc;
  if (s->en1992_2 && s->ec2) return s->ec2->alpha_cc_br;
  // DIN 1045-1 9.1.6 (2): 0.85, for lightweight concrete 0.75 with the
  // parabola-rectangle diagram of the design. A set of the Eurocode
  // without its block takes the recommended 0.85 for both.
  if (!s->en1992_1_1 && !s->en1992_2 && !s->onorm && c.lightweight) return 0.75;
  return 0.85;
}

int Material_Set_Code(const Material_Set* s) {
  if (!s || s->newer_code == 0) return kCode_DIN_1045;
  // Buildings and bridges share one code number; where they differ, the code asks for en1992_2.
  // The Eurocode flags also win over onorm.
  if (Eurocode_(s)) return kCode_EN_1992_1_1;
  return s->onorm ? kCode_ONORM_B_4700 : kCode_DIN_1045_1;
}

int Material_Set_Validate(Material_Set* s) {
  if (!s) return 0;
  // Has to come first, because it corrects newer_code and the flags from which the code number is
  // found.
  Validate_Header(s);
  const int code = Material_Set_Code(s);
  if (s->concrete)
    for (int i = 0; i < s->n_concrete; ++i) Validate_Concrete(s, code, s->concrete[i]);
  if (s->rebar)
    for (int i = 0; i < s->n_rebar; ++i) Validate_Rebar(s, code, s->rebar[i]);
  return 0;
}

int Material_Set_Derive(Material_Set* s, int load_annex) {
  if (!s) return 1;
  // The code is that of the flags as the owner left them.
  const int code = Material_Set_Code(s);
  // The block has to be filled before the validation, which takes missing safety factors and
  // alpha_cc from it.
  Fill_Block(s, code, load_annex);
  Material_Set_Validate(s);

  const int n_concrete = s->concrete ? s->n_concrete : 0;
  const int n_rebar = s->rebar ? s->n_rebar : 0;
  for (int i = 0; i < n_concrete; ++i) Derive_Concrete(s, code, s->concrete[i]);
  for (int i = 0; i < n_rebar; ++i) Derive_Rebar(s, code, s->rebar[i]);

  if (code == kCode_DIN_1045) {
    // The return value is dropped: under DIN 1045 a cut limit strain does not count as an
    // inconsistency.
    for (int i = 0; i < n_rebar; ++i) Limit_Strain(s, code, s->rebar[i]);
    s->limit_xd = 0;
    return 0;
  }
  // The limits rest on the first concrete and the first reinforcement entry.
  if (n_concrete < 1 || n_rebar < 1) return 1;

  int result = 0;
  // The bitwise form still calls the function for each entry after a first cut, so all limit
  // strains get set.
  for (int i = 0; i < n_rebar; ++i) result |= Limit_Strain(s, code, s->rebar[i]);

  const Rebar_Entry& first = s->rebar[0];
  // x/d is computed from the strains if none was given or if the steel strain sits at its cap,
  // where a given x/d may no longer match. eps_cu = -3.5 and 2.17 give -3.5 / -5.67 = 0.617.
  if (s->limit_xd < 0.001 || first.limit_strain == first.eps_su) {
    const double eps_cu = s->concrete[0].eps_cu;
    const double denom = eps_cu - first.limit_strain;
    s->limit_xd = denom != 0.0 ? eps_cu / denom : 0.0;
  } else if (s->limit_xd > 0.999) {
    s->limit_xd = 1.0;
  }

  // Runs last because it rescales finished values. With gamma_c close to 1.0 there is no safety
  // factor to exchange.
  if (s->calc_values && s->gamma_c > 1.01) Nonlinear_Calc_Values(s, code);
  return result;
}
