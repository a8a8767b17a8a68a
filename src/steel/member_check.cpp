// The member check of one cross-section for one set of internal forces.
#include "steel/member_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "steel/alu_grades.hpp"
#include "steel/buckling.hpp"
#include "steel/classification.hpp"
#include "steel/member_data.hpp"
#include "steel/plastic_interaction.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/profile_stresses.hpp"
#include "steel/read_profile.hpp"
#include "steel/tsv_element.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

using cp850::symbols::kArrow;
using cp850::symbols::kEpsilon;
using cp850::symbols::kGamma;
using cp850::symbols::kSigma;
using cp850::symbols::kTau;
// Checks one cross-section for one set of internal forces and reports utilisations, stresses and a
// mask of the checks made. Check_Steel_Member picks the checks as a bit mask, reads the profile
// and calculates its stresses, then runs interaction, plastic methods, elastic checks,
// classification and buckling in that order. The steps share a Check_State: a plastic step that
// fails swaps its mask bit for elastic bits, which the later elastic step picks up, and the class
// level reached decides which c/t limits apply. The stresses and section values come from the
// current profile, so it must be read before the steps that use it. The wrappers at the end only
// adapt the arguments.
constexpr double kInvSqrt3 = 0.5773502691896258;

// Writes only while the report stream is set.
class Report {
 public:
  // Stream and prefix are fetched once per object, so every function that prints makes its own.
  // The stream is borrowed and not closed here.
  Report() : f_(Member_Check_Report()), p_(Member_Check_Prefix()) {
    if (!p_) p_ = "";
  }
  explicit operator bool() const { return f_ != nullptr; }
  std::FILE* stream() const { return f_; }
  const char* p() const { return p_; }

 private:
  std::FILE* f_;
  const char* p_;
};

// EN steel falls back on the equivalent stress check alone (0x10), the other kinds on all bits
// from 0x4 to 0x200.
std::int32_t Elastic_Set(int kind) { return kind == kMaterialSteelEn ? 0x10 : 0x3FC; }

double Yield_Strength(int kind, std::int32_t id, double t_mm) {
  // The thickness matters for steel only; the aluminium lookup goes by the grade alone.
  return kind == kMaterialAluminium ? Get_Alu_Proof_Strength(id) : Get_Steel_Yield_Strength(id, t_mm);
}
double Modulus(int kind, std::int32_t id) {
  return kind == kMaterialAluminium ? Get_Alu_Modulus(id, nullptr) : Get_Steel_Modulus(id, nullptr);
}

void Set(double* out, double v) {
  if (out) *out = v;
}

// The needed class level after a plastic check with utilisation U.
int Raised_Level(int level, double U, double sv_max, double f_d, std::int32_t options) {
  // Level 0 asks for class 3, 1 for class 2 and 2 for class 1. Example: U = 0.8 with sv_max = 250
  // and f_d = 235 exceeds 235.2, so the section needs plastic reserves and level 1. The maximum
  // keeps a level that an earlier step has already raised.
  if (U <= 0.999) return std::max(level, sv_max > 1.001 * f_d ? 1 : 0);
  return std::max(level, (options & kCheckOptionClass1) ? 2 : 1);
}

// The kept results own their line lists behind untyped pointers, hence the casts. Clearing both
// pointers matters because Plastic_Methods frees the old list again before it stores a new one.
void Free_Kept(Kept_Plastic_Results* k) {
  if (!k) return;
  Free_DWQB_PLO_Lines(static_cast<PLO_Lines*>(k->strain_iteration));
  Free_TSV_EX_Lines(static_cast<TSV_EX_Lines*>(k->tsv_extended));
  k->strain_iteration = k->tsv_extended = nullptr;
}

// Carried through all steps of one call. mask holds the checks still to do and changes on the way,
// ret collects what was done, and U counts only once U_set is true. f, f_d and E are in N/mm²,
// M_gr in kNm.
struct Check_State {
  std::int32_t mask = 0;
  std::int32_t ret = 0;
  int level = 0;
  double U = 0;
  bool U_set = false;
  double M_gr = 0;
  double f = 0, f_d = 0, E = 0;
};

// The plastic checks the mask asks for.  A method that fails has its mask
// bit replaced by the elastic set, so that the elastic checks follow.
void Plastic_Methods(const std::int32_t* code, const double* forces, const Profile_Description* d,
                     const char* name, const Profile_Element* e, int spatial, std::int32_t options, double sv_max,
                     Check_State& s, Member_Check_Result* result) {
  const Report rep;
  const int kind = Code_Kind(code);
  const Profile_Record& p = Current_Profile();
  // The forces in kN and kNcm, about the principal axes unless mode 1.
  double N = forces[0], V1 = forces[1], V2 = forces[2], T = 100 * forces[3], M1 = 100 * forces[4],
         M2 = 100 * forces[5], Tw = 100 * forces[6], B = 10000 * forces[7];
  // A plane check knows only N, V2 and M1; the other components are dropped, even if the caller
  // filled them.
  if (!spatial) V1 = T = M2 = Tw = B = 0;
  const int mode = Get_Profile_Stress_Mode(d ? d->type() : 0, spatial);
  if (mode != 1) Transform_Profile_Forces(N, V1, V2, T, M1, M2, Tw, B, p.alpha, mode);
  double f8[8] = {N, V1, V2, T, M1, M2, Tw, B};
  // 0x80 is left out because the factors it needs are prepared, and the bit confirmed, only for
  // suitable catalogue sections before this point.
  const std::int32_t fallback = Elastic_Set(kind) & ~0x80;
  Kept_Plastic_Results* kept = Get_Kept_Plastic_Results();
  // Takes over a successful plastic result. The limit moment comes in kNcm and is kept in kNm. The
  // 0x4000 in the return mask is what the caller reads as "plastic check done".
  auto valid = [&](double U, double M) {
    s.U = U;
    s.U_set = true;
    s.M_gr = std::fabs(M) * 0.01;
    s.ret |= 0x4800;
    s.level = Raised_Level(s.level, U, sv_max, s.f_d, options);
    if (U > 990000) Trace_Printf("  pl: U > 0.99e6\n");
  };
  // The text is used as the format string, so it must contain exactly one %s, for the prefix, and
  // no other conversion.
  auto failed = [&](std::int32_t bit, const char* line) {
    s.mask = (s.mask & ~bit) | fallback;
    s.ret |= kCheckFailed;
    if (rep) std::fprintf(rep.stream(), line, rep.p());
  };

  // Only one method runs per call, in the order of this chain. If it fails, the next plastic
  // method is not tried, even when its bit is set; the elastic checks take over.
  if (s.mask & kCheckStrainIteration) {
    const float* md = e->method_data();
    // The plastic methods work in kN and cm: 235 N/mm² becomes 23.5 kN/cm².
    const double material[kPloMaterialCount] = {0.1 * s.f, 0.1 * s.f_d, 0.1 * s.E, md[3], md[4], 0.0, md[5]};
    PLO_Result r{};
    PLO_Lines* lines = nullptr;
    const int ok = Calc_DWQB_PLO_Element(f8, material, d, e, name, &r, &lines);
    if (result) result->plo = r;
    if (!ok) {
      failed(kCheckStrainIteration, "%s╬bUnbekannter Fehler╬r im Verfahren der Dehnungsiteration !!!\n"_cp);
    } else {
      if (rep) Write_DWQB_PLO_Result(rep.stream(), 0, rep.p(), f8, &r, lines);
      if (r.flags & kPloEvaluated) valid(r.U, r.M_y_lim);
    }
    // The line list belongs to this function until it is either stored in the kept results, after
    // the previous one is freed, or freed. It must be printed before this point.
    if (kept && ok) {
      Free_DWQB_PLO_Lines(static_cast<PLO_Lines*>(kept->strain_iteration));
      kept->strain_iteration = lines;
    } else {
      Free_DWQB_PLO_Lines(lines);
    }
  } else if (s.mask & kCheckTSVExtended) {
    const double material[2] = {0.1 * s.f, 0.1 * s.f_d};
    TSV_EX_Result r{};
    TSV_EX_Lines* lines = nullptr;
    const int ok = Calc_TSV_EX_Element(f8, material, d, e, name, &r, &lines);
    if (result) result->tsv_ex = r;
    if (!ok) {
      failed(kCheckTSVExtended, "%s╬bUnbekannter Fehler╬r im Teilschnittgrößen-Verfahren !!!\n"_cp);
    } else {
      if (rep) Write_TSV_EX_Result(rep.stream(), 0, rep.p(), f8, &r, lines);
      if (r.flags & kTsvExValid) valid(r.U_pl, r.M_lim);
    }
    if (kept && ok) {
      Free_TSV_EX_Lines(static_cast<TSV_EX_Lines*>(kept->tsv_extended));
      kept->tsv_extended = lines;
    } else {
      Free_TSV_EX_Lines(lines);
    }
  } else if (s.mask & kCheckTSV) {
    // The moments limited to 1.25 times the elastic ones.
    const float* md = e->method_data();
    if (!(s.mask & kCheckPlasticVariant)) {
      // Rather than lowering the resistance, the moment is raised: a factor of 1.5 gives 0.8 * 1.5
      // = 1.2, the same as dividing the plastic moment by 1.2. This keeps it at 1.25 times the
      // elastic one.
      if (md[14] > 1.25) f8[4] *= 0.8 * md[14];
      if (md[15] > 1.25) f8[5] *= 0.8 * md[15], f8[7] *= 0.8 * md[15];
    }
    const TSV_Forces tf{f8[0], f8[1], f8[2], f8[3], f8[4], f8[5], f8[6], f8[7]};
    const TSV_Material tm{0.1 * s.f, 0.1 * s.f_d};
    TSV_Result r{};
    const int ok = Calc_TSV_Element(&tf, &tm, d, e, name, &r);
    if (result) result->tsv = r;
    if (ok && rep) Write_TSV_Result(rep.stream(), 0, rep.p(), &r);
    if (ok && rep) {
      const int type = e->method_code() & 15;
      // The flags are tested in the order of the method's steps, and each text names what was
      // already carried. The first flag that is missing thus gives the reason; later ones are not
      // looked at.
      const char* line = nullptr;
      if (!(r.flags & TSV_MODELLED))
        line = "%s╬bDer Querschnitt kann nicht nachgewiesen werden !!!╬r\n"_cp;
      else if (!(r.flags & TSV_SHEAR_OK))
        line = "%s╬bDie Schubspannungen können vom Querschnitt nicht aufgenommen werden !!!╬r\n"_cp;
      else if (!(r.flags & TSV_SECOND_OK))
        line = type == 1 || type == 14 || type == 15
                   ? "%s╬bDie Biegemomente können vom Querschnitt (mit Schub) nicht aufgenommen werden !!!╬r\n"_cp
                   : "%s╬bDie Gurtbiegemomente können vom Querschnitt (mit Schub) nicht aufgenommen werden !!!╬r\n"_cp;
      else if (!(r.flags & TSV_NORMAL_DONE))
        line = "%s╬bDie Normalkraft kann vom Querschnitt (mit Schub und Gurtbiegung) nicht aufgenommen werden !!!╬r\n"_cp;
      else if (!(r.flags & TSV_MOMENT_DONE))
        line = "%s╬bDas y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung und Normalkraft) nicht aufgenommen werden !!!╬r\n"_cp;
      if (line) std::fprintf(rep.stream(), line, rep.p());
    }
    if (ok && (r.flags & TSV_U_VALID)) {
      // The limit moment is taken for the direction of the acting moment, since the section may
      // carry different moments in the two directions.
      valid(r.U, f8[4] >= 0 ? r.M_S_max : r.M_S_min);
    } else if (!ok) {
      failed(kCheckTSV, "%s╬bUnbekannter Fehler╬r in Teilschnittgrößenverfahren !!!\n"_cp);
    } else {
      // The method ran but found no valid utilisation. This also leads to the elastic checks, with
      // a text of its own instead of the one for an unknown error.
      s.mask = (s.mask & ~kCheckTSV) | fallback;
      s.ret |= kCheckFailed;
      if (rep) std::fprintf(rep.stream(), "%s╬bDer Nachweis wird elastisch geführt !!!\n"_cp, rep.p());
    }
  }
}

// The elastic checks the mask asks for, on the current profile.
void Elastic_Checks(const std::int32_t* code, const double* forces, int spatial, double k[4], double tau_max,
                    double sv_max, double sig_absmax, Check_State& s, Member_Check_Result* result) {
  const Report rep;
  const int kind = Code_Kind(code);
  const Profile_Record& p = Current_Profile();
  const double f_d = s.f_d, tau_Rd = f_d * kInvSqrt3;
  double U_sigma = 0, U_tau = 0, U_v = 0, f_v = f_d;
  // A plastic utilisation found earlier stays in the final maximum, so an elastic check cannot
  // lower it.
  double U_el = s.U_set ? s.U : 0;
  // Remembered here because the bit is cleared further down and set again only if the rule is
  // really used; the report and the returned mask then show what was applied.
  const bool el750 = (s.mask & 0x80) != 0;
  double U_sigma_pl = 0, U_v_pl = 0;
  if (s.mask & 0x4) {
    U_sigma = sig_absmax / f_d;
    if (el750) {
      // The parts are added as absolute values, as if they all met at one point. Example: N = 100
      // kN on A = 50 cm² gives k[0] = 200 and 100 * 200 * 0.001 = 20 N/mm².
      const double sigma_pl = (std::fabs(k[1] * forces[4]) + std::fabs(k[2] * forces[5]) + std::fabs(k[0] * forces[0])) * 0.001 +
                              std::fabs(k[3] * forces[7]) * 0.001;
      U_sigma_pl = sigma_pl / f_d;
      U_v_pl = std::sqrt(sigma_pl * sigma_pl + 3 * tau_max * tau_max) / f_d;
    }
  }
  if (s.mask & 0x8) {
    U_tau = tau_max / tau_Rd;
    U_el = std::max(U_el, U_tau);
  }
  if (s.mask & 0x10) {
    // If either the normal or the shear stress is at most half its limit, the equivalent stress
    // needs no check. 0x20 stays set to record that, and 0x40 goes because its raised limit is not
    // used.
    if ((s.mask & 0x20) && (sig_absmax <= 0.5 * f_d || tau_max <= 0.5 * tau_Rd)) {
      U_v = 0;
      s.mask &= ~0x40;
    } else {
      if (s.mask & 0x40) {
        bool low = true;
        if (!spatial) {
          // The raised limit of 1.1 f_d holds only where bending and normal force alone stay
          // within 0.8 f_d. In the plane case the largest normal stress is enough to tell.
          low = sig_absmax <= 0.8 * f_d;
        } else if (p.W_1_pos != 0 && p.W_1_neg != 0 && p.W_2_pos != 0 && p.W_2_neg != 0) {
          const double sN = 0.001 * forces[0] * k[0], My = forces[4], Mz = forces[5];
          // Each value is N with one moment at one edge, not the sum of both moments. 1000
          // converts kNm over cm³: 50 kNm on 500 cm³ give 100 N/mm².
          const double c[4] = {sN + 1000 * My / p.W_1_pos, sN + 1000 * My / p.W_1_neg, sN - 1000 * Mz / p.W_2_pos,
                               sN - 1000 * Mz / p.W_2_neg};
          for (double v : c) low = low && std::fabs(v) <= 0.8 * f_d;
        }
        if (low) f_v = 1.1 * f_d;
        else s.mask &= ~0x40;
      }
      if (kind == kMaterialAluminium) f_v *= std::sqrt(Get_Alu_Yield_Criterion_C());
      s.mask &= ~0x20;
      U_v = sv_max / f_v;
    }
  }
  s.mask &= ~0x80;
  // The plastic stresses replace the elastic ones only where an elastic ratio fails and its
  // plastic one is smaller. Both ratios are then replaced together, f_v returns to f_d because
  // U_v_pl was formed with it, and the section must reach at least class 2.
  if (el750 && ((U_sigma > 1 && U_sigma_pl < U_sigma) || (U_v > 1 && U_v_pl < U_v))) {
    U_sigma = U_sigma_pl;
    U_v = U_v_pl;
    f_v = f_d;
    s.mask = (s.mask | 0x80) & ~0x20;
    s.level = std::max(s.level, 1);
  }
  // U_tau enters through U_el, together with an earlier plastic utilisation.
  s.U = std::max({U_sigma, U_v, U_el});
  s.U_set = true;
  s.ret |= kCheckedElastic;
  if (result) {
    // The result structure takes the resistances in kN/cm², while the stresses here are in N/mm².
    result->f_y_d = 0.1 * f_d, result->tau_R_d = 0.1 * tau_Rd, result->f_v_R_d = 0.1 * f_v;
    result->U_sigma = U_sigma, result->U_tau = U_tau, result->U_v = U_v, result->U_el = s.U;
  }
  if (!rep) return;
  std::FILE* f = rep.stream();
  std::fputs(rep.p(), f);
  const char* sep = "";
  if (s.mask & 0x4) {
    // The stress is regained as utilisation times resistance, so after a switch to El. 750 the
    // plastic stress is printed, not the elastic one.
    std::fprintf(f, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f"_cp, sep, kSigma, kSigma, U_sigma * f_d, f_d, U_sigma);
    sep = ",  ";
  }
  if (s.mask & 0x8) {
    std::fprintf(f, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f"_cp, sep, kTau, kTau, U_tau * tau_Rd, tau_Rd, U_tau);
    sep = ",  ";
  }
  if (s.mask & 0x10) {
    if (!(s.mask & 0x20))
      std::fprintf(f, "%s%s╬\\v╬r/%s╬\\vR,d╬r = %.1f/%.1f = %.3f"_cp, sep, kSigma, kSigma, U_v * f_v, f_v, U_v);
    else
      std::fprintf(f, "  (El. 747)");
  }
  if (s.mask & 0x40) std::fprintf(f, "  (El. 749)");
  if (s.mask & 0x80) std::fprintf(f, "  (El. 750)");
  std::fputc('\n', f);
}

void Classify(const std::int32_t* code, const Profile_Description* d, std::int32_t id, Check_State& s,
              const Member_Check_Outputs& out, Member_Check_Result* result) {
  const Report rep;
  const int kind = Code_Kind(code);
  const bool fire = (s.mask & kCheckFire) != 0;
  // Zeroing leaves the profile pointer null, which selects the current profile. The stresses of
  // this load case must therefore still be in it.
  Classification_Input in{};
  in.code_word = code ? code[0] : 0;
  in.flags = kClassStressEps | (fire ? kClassEpsFactor : 0);
  if (kind == kMaterialAluminium) {
    if (Is_Alu_Class_B(id)) in.flags |= kClassAluB;
    // Aluminium counts as welded unless the section comes from the catalogue and is not a polygon.
    if (!(d && d->source() > 0 && d->type() != PROFILE_POLYGON)) in.flags |= kClassAluWelded;
  }
  in.f_y = s.f, in.E = s.E, in.f_d = s.f_d;
  in.eps_factor = fire ? 0.85 : 1.0;
  double r[kClassResultCount] = {};
  Classify_Profile_Parts(&in, r);
  // Example: level 1 gives ci = 1, so r[4] and r[1] are the class 2 ratios and r[13] the eps of
  // the governing part. The level must lie in 0..2 for these indices to fit.
  const int ci = 2 - s.level;  // level 2 class 1 ... level 0 class 3
  const double two = r[3 + ci], one = r[ci];
  Set(out.class_two_sided, two);
  Set(out.class_one_sided, one);
  if (result) {
    result->class_two_sided = two, result->class_one_sided = one;
    result->class_max = std::max(two, one);
  }
  s.ret |= kCheckedClasses;
  if (!rep) return;
  const Check_Symbols& sym = Select_Check_Symbols(code);
  const double eps = r[12 + ci];
  if (kind == kMaterialSteelEn || kind == kMaterialAluminium) {
    std::fprintf(rep.stream(), "%sAusnutzung %s (%s, cl%d, %s = %.3f):  %s╬\\o-o╬r = %.3f,  %s╬\\--o╬r = %.3f\n"_cp,
                 rep.p(), sym.slenderness, kind == kMaterialSteelEn ? "EN 1993-1-1, Tab. 5.2" : "EN 1999-1-1, Tab. 6.2",
                 3 - s.level, kEpsilon, eps, sym.slenderness, two, sym.slenderness, one);
  } else {
    const char* table = s.level == 0 ? "12-14" : s.level == 1 ? "15" : "18";
    std::fprintf(rep.stream(), "%sAusnutzung %s (DIN 18800, Tab. %s, %s = %.3f):  %s╬\\o-o╬r = %.3f,  %s╬\\--o╬r = %.3f\n"_cp,
                 rep.p(), sym.slenderness, table, kEpsilon, eps, sym.slenderness, two, sym.slenderness, one);
  }
}

// The checks made, by the bits of the return mask, and the member checks
// that are not made: the utilisation is that of these checks only.
void Checks_Made_Line(std::FILE* f, const char* p, std::int32_t ret) {
  std::fprintf(f, "%sgeführte Nachweise:  Querschnitt (Spannungen"_cp, p);
  if (ret & kCheckedPlastic) std::fprintf(f, ", plastisch");
  if (ret & kCheckedClasses) std::fprintf(f, ", c/t");
  std::fputc(')', f);
  if (ret & (kCheckBuckling1 | kCheckBuckling2)) std::fprintf(f, ",  Biegeknicken");
  std::fprintf(f, "\n%snicht geführt:  Biegedrillknicken, Interaktion von Biegung und Druck am Stab\n"_cp, p);
}

}  // namespace

Member_Check_Result Empty_Member_Check_Result() {
  Member_Check_Result r{};
  // Real class indices are 0 to 2, so -1 marks a result in which no check was completed.
  r.class_index = -1;
  return r;
}

std::int32_t Check_Steel_Member(const std::int32_t* code, const double* forces_in,
                                const Profile_Description* d, const char* name, const Profile_Element* e,
                                double gamma_M, const Member_Check_Outputs& out, double gamma_M1,
                                double* U_buckling, std::int32_t options, int spatial, std::FILE* polygon,
                                std::FILE* messages, Member_Check_Result* result) {
  const Report rep;
  const Check_Symbols& sym = Select_Check_Symbols(code);
  if (result) {
    *result = Empty_Member_Check_Result();
    if (code) result->code[0] = code[0], result->code[1] = code[1];
  }
  // Results kept from the previous call are released first, so a call that fails early does not
  // leave old lists behind.
  if (Get_Keep_Plastic_Results()) Free_Kept(Get_Kept_Plastic_Results());
  // All outputs are cleared before the arguments are tested, so they are defined on an early
  // return too. Set passes over those the caller left null.
  for (double* o : {out.sigma_o, out.sigma_u, out.tau_max, out.sigma_v_max, out.sigma_d, out.M_gr,
                    out.class_two_sided, out.class_one_sided, out.U})
    Set(o, 0.0);
  Set(U_buckling, 0.0);
  if (!forces_in || !d || !e) return kCheckNoProfile;
  // A copy, because the plane case clears components that the caller may still need.
  double forces[8];
  std::memcpy(forces, forces_in, sizeof forces);
  if (!spatial) forces[1] = forces[3] = forces[5] = forces[6] = forces[7] = 0;
  const int kind = Code_Kind(code);
  const std::int32_t id = Grade_Id_For_Kind(kind, d->code_word() & 0xFFFF);

  Check_State s;
  s.mask = Get_Check_Selection(code, d, name, e, spatial);
  const bool fire = (s.mask & kCheckFire) != 0;
  if (rep) {
    std::FILE* f = rep.stream();
    const char* p = rep.p();
    if (code && (code[1] & 0xFFFF)) std::fprintf(f, "%saußergewöhnliche Kombination:  %s╬\\M╬r = %.2f\n"_cp, p, kGamma, gamma_M);
    if (!spatial) {
      std::fprintf(f, "%sSchnittgrößen:  N = %.2f kN,  %s = %.2f kN,  M = %.2f kNm\n"_cp, p, forces[0], sym.shear,
                   forces[2], forces[4]);
    } else {
      std::fprintf(f,
                   "%sSchnittkräfte:  N = %.2f kN,  %s╬\\┴╬r = %.2f kN,  %s╬\\Ë╬r = %.2f kN\n%sMomente:  T = %.3f kNm,  M╬\\┴╬r = %.2f kNm,  M╬\\Ë╬r = %.2f kNm\n"_cp,
                   p, forces[0], sym.shear, forces[1], sym.shear, forces[2], p, forces[3] + forces[6], forces[4],
                   forces[5]);
      if (forces[6] != 0 || forces[7] != 0)
        std::fprintf(f, "%sWölbkrafttorsion:  %s = %.3f kNm,  %s = %.3f kNm,  %s = %.3f kNm╬/2╬r\n"_cp, p,
                     sym.torsion_p, forces[3], sym.torsion_s, forces[6], sym.bimoment, forces[7]);
    }
  }

  double sv_max = 0;
  if (d->type() < 0) {
    // A section given by A and its two moduli (m², m³).
    const float* dims = e->dims();
    const double A = dims[0], W1 = dims[2], W2 = dims[3];
    const double sN = A != 0 ? forces[0] / A : 0.0;
    const double M = forces[4];
    // A positive moment compresses the upper edge: N = -100 kN, A = 0.005 m², M = 50 kNm and
    // moduli of 0.0005 m³ give so = -120 and su = 80 N/mm². A modulus or area of 0 drops its term
    // instead of dividing by it.
    const double so = 0.001 * (sN - (W1 != 0 ? M * std::fabs(1 / W1) : 0.0));
    const double su = 0.001 * (sN + (W2 != 0 ? M * std::fabs(1 / W2) : 0.0));
    Set(out.sigma_o, so);
    Set(out.sigma_u, su);
    s.ret = kCheckedGivenSection;
    // Only the normal stress can be checked here, as neither shear stresses nor plate parts are
    // known.
    if (s.mask & 0x3FC) {
      double f = Yield_Strength(kind, id, 0.0);
      if (fire) f *= e->k_y_fi();
      const double largest = std::max(std::fabs(so), std::fabs(su));
      s.f = f, s.f_d = f / gamma_M;
      s.U = largest / s.f_d;
      s.U_set = true;
      s.ret |= 0x2900;
      Set(out.sigma_d, largest);
      Set(out.U, s.U);
      if (rep) {
        std::fprintf(rep.stream(), "%sSpannungen (elast.):  %s╬\\o╬r = %.2f MN/m╬/2╬r,  %s╬\\u╬r = %.2f MN/m╬/2╬r"_cp,
                     rep.p(), kSigma, so, kSigma, su);
        std::fprintf(rep.stream(), ",  %s/%s╬\\R,d╬r = %.1f/%.1f = %.3f\n"_cp, kSigma, kSigma, largest, s.f_d, s.U);
      }
    }
  } else {
    const int mode = Get_Profile_Stress_Mode(d->type(), spatial);
    // This must come before any use of the current profile; on failure nothing else is calculated,
    // and the caller sees it in the return mask.
    if (Read_Profile_Default(d, name, e->dims(), mode, polygon, messages) != 0) {
      if (result) result->return_mask = kCheckNoProfile;
      return kCheckNoProfile;
    }
    if (result) result->mask_selected = s.mask;
    // The profile works in kN and cm, so moments are multiplied by 100 and the bimoment by 100² =
    // 10000.
    Calc_Profile_Stresses(forces[0], forces[1], forces[2], 100 * forces[3], 100 * forces[4], 100 * forces[5],
                          100 * forces[6], 10000 * forces[7]);
    const Profile_Record& p = Current_Profile();
    if (result) {
      const std::int32_t pts[7] = {p.sig_min_pt, p.sig_max_pt, p.tau_min_pt, p.tau_max_pt,
                                   p.sv_min_pt,  p.sv_max_pt,  p.sig_absmax_pt};
      for (int i = 0; i < 7; ++i) {
        const std::int32_t k = pts[i];
        // An index outside the result points leaves that entry zero instead of reading beyond the
        // arrays.
        if (k < 0 || k >= p.n_result_points || k >= kProfileMaxPoints) continue;
        result->points[i] = Member_Check_Point{p.pt_y[k] - p.y_s, p.pt_z[k] - p.z_s, p.res_sigma[k], p.res_tau[k],
                                               p.res_sv[k]};
      }
    }
    // From kN/cm² to N/mm²; from here on all stresses are compared with f_d in N/mm².
    const double sig_max = 10 * p.sig_max, sig_min = 10 * p.sig_min, sig_absmax = 10 * p.sig_absmax;
    const double tau_max = 10 * p.tau_absmax;
    sv_max = 10 * p.sv_max;
    if (rep) {
      std::fprintf(rep.stream(), "%sNormalspannungen (elast.):  %s╬\\max╬r = %.2f MN/m╬/2╬r,  %s╬\\min╬r = %.2f MN/m╬/2╬r\n"_cp,
                   rep.p(), kSigma, sig_max, kSigma, sig_min);
      std::fprintf(rep.stream(),
                   "%sextr. Spannungen (elast.):  %s = %.2f MN/m╬/2╬r,  %s = %.2f MN/m╬/2╬r,  %s╬\\v╬r = %.2f MN/m╬/2╬r\n"_cp,
                   rep.p(), kSigma, sig_absmax, kTau, tau_max, kSigma, sv_max);
    }
    // Material.
    s.f = Yield_Strength(kind, id, 10 * p.t_max);
    s.E = Modulus(kind, id);
    if (fire) s.f *= e->k_y_fi();
    s.f_d = s.f / gamma_M;

    // Factors of the plastic stresses of El. 750 (catalogue I-sections).
    double k[4] = {0, 0, 0, 0};
    const bool catalogue = d->source() > 0 && d->type() != PROFILE_POLYGON;
    if (catalogue && p.A > 0) {
      double W1 = p.W_pl_1, W2 = p.W_pl_2;
      if (kind != kMaterialSteelEn && kind != kMaterialAluminium) {
        // Outside EN steel and aluminium the plastic modulus counts at most 1.25 times the elastic
        // one: W_pl = 800 with W_el = 600 is cut to 750.
        W1 = std::min(W1, 1.25 * std::max(std::fabs(p.W_1_pos), std::fabs(p.W_1_neg)));
        W2 = std::min(W2, 1.25 * std::max(std::fabs(p.W_2_pos), std::fabs(p.W_2_neg)));
      }
      // The factors turn kN, kNm and kNm² into kN/m²: 10000 for 1/cm², 1e6 for 1/cm³, 1e8 for
      // 1/cm⁴. Elastic_Checks then applies 0.001 for N/mm².
      k[0] = 10000 / p.A;
      if (W1 > 0) k[1] = 1e6 / W1;
      if (spatial) {
        if (W2 > 0) k[2] = 1e6 / W2;
        if (p.I_w > 0) k[3] = 1e8 * std::max(std::fabs(p.omega_min), std::fabs(p.omega_max)) / p.I_w;
      }
      const bool moduli = W1 > 0 && (!spatial || W2 > 0);
      // The plastic stresses need usable moduli and a section of family 1, looked up by the name
      // after its first four characters. A shorter name is looked up as an empty one.
      if (!moduli || Get_Profile_Family(name && std::strlen(name) >= 4 ? name + 4 : "") != 1) s.mask &= ~0x80;
    } else {
      s.mask &= ~0x80;
    }
    double so, su;
    if (!spatial) {
      // For a positive moment the upper edge takes the smaller, more compressed stress. The
      // spatial case has no fixed upper edge, so the two extremes are given instead.
      so = forces[4] <= 0 ? sig_max : sig_min;
      su = forces[4] <= 0 ? sig_min : sig_max;
    } else {
      so = sig_max, su = sig_min;
    }
    Set(out.sigma_o, so);
    Set(out.sigma_u, su);
    Set(out.tau_max, tau_max);
    Set(out.sigma_v_max, sv_max);
    Set(out.sigma_d, sig_absmax);
    s.ret = kCheckedStresses;
    // The interaction is a plastic check, so it starts from class 2; it is made for plane bending
    // only.
    s.level = (s.mask & kCheckInteraction) && !spatial ? 1 : 0;

    // Interaction.
    if ((s.mask & kCheckInteraction) && !spatial) {
      double values[6];
      for (int i = 0; i < 6; ++i) values[i] = e->interaction_value(i);
      values[4] /= gamma_M;
      double M_gr = 0, U = 0, vl[2] = {0, 0};
      int exceeded = 0;
      const int r = Check_Plastic_Interaction(code, forces[0], forces[4], forces[2], values, d->interaction(), &M_gr,
                                              &exceeded, &U, vl);
      if (r == 0) {
        s.U = U;
        s.U_set = true;
        // Unlike Raised_Level this may go back to 0, when the interaction holds and the elastic
        // equivalent stress is also within f_d.
        s.level = U <= 0.999 ? (sv_max > 1.001 * s.f_d ? 1 : 0) : ((options & kCheckOptionClass1) ? 2 : s.level);
        s.M_gr = std::fabs(M_gr);
        Set(out.M_gr, M_gr);
        s.ret |= 0x4F00;
        if (rep)
          std::fprintf(rep.stream(), "%sAusnutzung aus Interaktion:  M╬\\gr╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n"_cp,
                       rep.p(), M_gr, kArrow, kSigma, U);
      } else {
        // The elastic set takes the place of the interaction. The return bits added here do not
        // include 0x4000, so the result does not count as plastic.
        s.mask = (s.mask & ~kCheckInteraction) | (Elastic_Set(kind) & ~0x80);
        s.ret |= 0x11008700;
        s.U = 0;
        if (rep) {
          std::FILE* f = rep.stream();
          std::fprintf(f, "%s╬bFehler╬r in Interaktion:  "_cp, rep.p());
          switch (r) {
            case kInteractionNormal: std::fprintf(f, "N / N╬\\pl╬r = %.2f > %.2f"_cp, vl[0], vl[1]); break;
            case kInteractionShear:
              std::fprintf(f, "%s / %s╬\\pl╬r = %.2f > %.2f"_cp, sym.shear, sym.shear, vl[0], vl[1]);
              break;
            case kInteractionNormal2: std::fprintf(f, "N╬\\0╬r / N╬\\pl╬r = %.2f > %.2f"_cp, vl[0], vl[1]); break;
            case kInteractionMoment: std::fprintf(f, "M / M╬\\pl╬r = %.2f > %.2f"_cp, vl[0], vl[1]); break;
            default: std::fprintf(f, "unbekannter Fehler !!!"); break;
          }
          std::fputc('\n', f);
        }
      }
    }
    // Read after the interaction, whose failure changes the mask.
    const bool plastic_asked = (s.mask & (kCheckStrainIteration | kCheckTSVExtended | kCheckTSV)) != 0;
    if (plastic_asked) {
      Plastic_Methods(code, forces, d, name, e, spatial, options, sv_max, s, result);
      if (s.ret & 0x4000) Set(out.M_gr, s.M_gr);
    }
    // Must follow the plastic methods: it separates a utilisation from plastic checks from one
    // that is purely elastic.
    const bool plastic_done = (s.ret & 0x4000) != 0;
    // Comes after the plastic steps because their failure adds the very bits tested here.
    if (s.mask & 0x3FC) Elastic_Checks(code, forces, spatial, k, tau_max, sv_max, sig_absmax, s, result);
    if (!plastic_done && s.U_set) {
      // The governing utilisation expressed as a stress: U = 0.9 with f_d = 235 gives 211.5 N/mm².
      Set(out.sigma_d, s.U * s.f_d);
      s.ret |= kCheckedDesignStress;
    }
    Set(out.U, s.U);
    // Comes last, because the elastic checks can still raise the level that selects the class.
    if (s.mask & kCheckClassification) Classify(code, d, id, s, out, result);
  }

  // Buckling.
  double U_b = 0;
  // Tension does not buckle; U_b then stays 0 and cannot govern the maximum. This step also
  // applies to sections given by their moduli.
  if ((s.mask & (kCheckBuckling1 | kCheckBuckling2)) && forces[0] < 0) {
    const Buckling_Input in{code, id, d, name, e, gamma_M1, s.mask, spatial};
    Buckling_Result br{};
    s.ret |= Check_Member_Buckling(forces[0], in, &br);
    U_b = br.U;
    Set(U_buckling, U_b);
  }
  // Printed only now, so that the bits returned by the buckling check are included.
  if (rep) Checks_Made_Line(rep.stream(), rep.p(), s.ret);
  if (result) {
    result->mask = s.mask;
    result->return_mask = s.ret;
    result->class_index = 2 - s.level;
    result->U = s.U;
    result->U_buckling = U_b;
    // Covers cross-section, c/t and buckling; a check that was not made adds 0.
    result->U_max = std::max({s.U, result->class_max, U_b});
  }
  return s.ret;
}

std::int32_t Check_Member(const std::int32_t* code, const double* f7, const Profile_Description* d, const char* name,
                          const Profile_Element* e, double gamma_M, const Member_Check_Outputs& out,
                          std::int32_t options, int spatial, std::FILE* polygon, std::FILE* messages) {
  // The short form has seven values and no warping torsion, so a 0 is inserted at index 6 and the
  // bimoment moves to 7. gamma_M also serves for buckling, whose utilisation is not handed out.
  const double forces[8] = {f7[0], f7[1], f7[2], f7[3], f7[4], f7[5], 0.0, f7[6]};
  return Check_Steel_Member(code, forces, d, name, e, gamma_M, out, gamma_M, nullptr, options, spatial, polygon,
                            messages, nullptr);
}

std::int32_t Check_Member_Warping(const std::int32_t* code, const double* forces, const Profile_Description* d,
                                  const char* name, const Profile_Element* e, double gamma_M,
                                  const Member_Check_Outputs& out, std::int32_t options, int spatial,
                                  std::FILE* polygon, std::FILE* messages) {
  return Check_Steel_Member(code, forces, d, name, e, gamma_M, out, gamma_M, nullptr, options, spatial, polygon,
                            messages, nullptr);
}

std::int32_t Check_Member_Result(const std::int32_t* code, const double* forces, const Profile_Description* d,
                                 const char* name, const Profile_Element* e, double gamma_M,
                                 const Member_Check_Outputs& out, std::int32_t options, int spatial,
                                 std::FILE* polygon, std::FILE* messages, Member_Check_Result* result) {
  return Check_Steel_Member(code, forces, d, name, e, gamma_M, out, gamma_M, nullptr, options, spatial, polygon,
                            messages, result);
}
