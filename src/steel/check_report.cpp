// Result-document lines of the check data of a member.
#include "steel/check_report.hpp"

#include <cmath>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "material/design_data.hpp"
#include "steel/alu_grades.hpp"
#include "steel/check_data.hpp"
#include "steel/member_data.hpp"
#include "steel/plastic_interaction.hpp"
#include "steel/read_profile.hpp"
#include "steel/tsv_ex.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

constexpr const char* kDefaultPrefix = "  ";
std::FILE* g_stream = nullptr;
// Holds the caller's pointer, not a copy, so a prefix set from outside must stay alive as long as
// lines are written with it.
const char* g_prefix = kDefaultPrefix;

using cp850::symbols::kAlpha;
using cp850::symbols::kBeta;
using cp850::symbols::kDelta;
using cp850::symbols::kEta;
using cp850::symbols::kGamma;
using cp850::symbols::kSigma;
using cp850::symbols::kTau;
using cp850::symbols::kZeta;
constexpr double kDeg = 57.29577951308232;
// Turns a yield strength into the shear strength by the von Mises criterion, f / √3.
constexpr double kInvSqrt3 = 0.5773502691896258;

// Indexed by the internal section type, 0 to 14, not by the number from Shown_Type. The order must
// therefore follow the type numbers, and a lookup needs a range check first.
const char* const kTypeNames[15] = {"?????",
                                    "I-Querschnitt",
                                    "T-Querschnitt",
                                    "U-Querschnitt",
                                    "M-Querschnitt",
                                    "L-Querschnitt",
                                    "Z-Querschnitt",
                                    "Rohr",
                                    "doppeltsymm. Kasten",
                                    "Pi-Querschnitt",
                                    "einfachsymm. Kasten",
                                    "Flacheisen",
                                    "Rundstahl",
                                    "allg. I-Querschnitt",
                                    "gedrehter I-Querschnitt"};

struct Member {
  const Profile_Description* d = nullptr;
  const Profile_Element* e = nullptr;
  const char* name = nullptr;
};

// The member's data from the provider; false when any is missing.
bool Fetch(int handle, Member& m) {
  // The three blocks are viewed in place as the description, element and name, so nothing is
  // copied and their layout must match those structs. On failure m keeps its null pointers.
  std::int32_t* ints = nullptr;
  float* floats = nullptr;
  void* third = nullptr;
  if (!Get_Design_Data_Blocks(handle, &ints, &floats, &third) || !ints || !floats || !third) return false;
  m.d = reinterpret_cast<const Profile_Description*>(ints);
  m.e = reinterpret_cast<const Profile_Element*>(floats);
  m.name = static_cast<const char*>(third);
  return true;
}

// Gives the reading mode for Read_Profile_Default: 4 for every planar member, 7 for a spatial
// member of type 12, otherwise 1. The readers in this file all take it from here, so that they
// load the same profile in the same way.
int Automatic_Mode(int type, int spatial) { return !spatial ? 4 : type == 12 ? 7 : 1; }

const char* Code_Text(const std::int32_t* code) {
  if (!code) return " (EN 1993)";
  switch (Code_Kind(code)) {
    case 1: return " (EN 1993)";
    case 2: return " (EN 1999)";
    case 0: return " (DIN 18800)";
    default: return " (????" "?)";
  }
}

std::int32_t Grade_Id(const std::int32_t* code, const Profile_Description* d) {
  // The grade number sits in the low 16 bits of the code word. Its meaning depends on the material
  // kind, so both go into the lookup; a null description counts as grade number 0.
  return Grade_Id_For_Kind(Code_Kind(code), d ? d->code_word() & 0xFFFF : 0);
}

double Strength(const std::int32_t* code, std::int32_t id, double t_mm) {
  // Without a code the result is 235 MN/m² whatever the grade and thickness. Otherwise the
  // thickness in mm matters for the steel lookup only; the aluminium lookup takes the grade alone.
  if (!code) return 235.0;
  return Code_Kind(code) == kMaterialAluminium ? Get_Alu_Proof_Strength(id) : Get_Steel_Yield_Strength(id, t_mm);
}

const char* Grade_Name(const std::int32_t* code, std::int32_t id) {
  if (!code) return "?????";
  return Code_Kind(code) == kMaterialAluminium ? Get_Alu_Grade_Name(id) : Get_Steel_Grade_Name(id);
}

// The type number the report shows.
int Shown_Type(int type, int spatial) {
  // Spatial numbering only rotates the last three types: 11 is shown as 12, 12 as 13 and 13 as 11.
  // A spatial round bar, internal type 12, is thus printed as "S13" but still named from
  // kTypeNames[12].
  if (spatial) {
    if (type == 12) return 13;
    if (type == 13) return 11;
    if (type == 11) return 12;
    return type;
  }
  // The planar numbers cannot be mapped back, since several internal types share one: 2 and 4 both
  // show 2, and 6 and 8 both show 6. Use the result for printing, not for choosing a case.
  switch (type) {
    case 4: return 2;
    case 7: return 8;
    case 8: return 6;
    case 9: return 4;
    case 10: return 5;
    case 11: return 9;
    case 12: return 10;
    case 13: return 3;
    case 14: return 7;
    default: return type;
  }
}

void Fire_Line(std::FILE* f, const char* p, const Profile_Element* e, double fy) {
  // Expects fy before the fire reduction, because the product is formed here. With fy = 235 and a
  // factor of 0.5 the line ends in 117.50 MN/m².
  std::fprintf(f,
               " %sBrandfall:  T╬\\fi╬r = %.2f °C,  f╬\\y,k,fi╬r = f╬\\y,k╬r * k╬\\y,fi╬r = %.0f * %.4f MN/m╬/2╬r = %.2f MN/m╬/2╬r\n"_cp,
               p, e->T_fi(), fy, e->k_y_fi(), fy * e->k_y_fi());
}

double Read_Thickness(const Member& m, int spatial) {
  // Reading the profile also replaces the current profile record, on which later lines may rely.
  // The record holds cm, so t_max = 1.5 gives 15 mm; a profile that cannot be read gives 0.
  const int r = Read_Profile_Default(m.d, m.name, m.e->dims(), Automatic_Mode(m.d->type(), spatial), nullptr, nullptr);
  return r == 0 ? 10.0 * Current_Profile().t_max : 0.0;
}

// "σ, τ, σ_v" of the selected elastic checks.
void Elastic_Quantities(std::FILE* f, std::int32_t mask) {
  // The separator is empty until something has been printed, so any choice of bits gives a clean
  // list: mask 0x14 prints σ and σ_v with one comma between them.
  const char* sep = "";
  if (mask & 0x4) std::fprintf(f, "%s%s", sep, kSigma), sep = ", ";
  if (mask & 0x8) std::fprintf(f, "%s%s", sep, kTau), sep = ", ";
  if (mask & 0x10) std::fprintf(f, "%s%s╬\\v╬r"_cp, sep, kSigma);
}

void Limitation_Line(std::FILE* f, const char* p, std::int32_t mask, int kind, double a1, double a2) {
  if (!(mask & kCheckPlasticVariant)) {
    // Dividing by 1.25 is written as a factor of 0.8, so the value is continuous at the limit. A
    // shape factor of 1.5 gives 1.2, while 1.25 or less gives 1.0.
    const double k1 = a1 > 1.25 ? 0.8 * a1 : 1.0, k2 = a2 > 1.25 ? 0.8 * a2 : 1.0;
    std::fprintf(f, " %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:", p);
    std::fprintf(f, "  %s╬\\M%s╬r = %.3f,  %s╬\\M%s╬r = %.3f\n"_cp, kAlpha, kEta, k1, kAlpha, kZeta, k2);
  } else if (kind == 1 || kind == 2) {
    std::fprintf(f, " %s Keine Begrenzung der Grenzbiegemomente.\n", p);
  } else {
    std::fprintf(f, " %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n", p);
  }
}

void Gamma_Line(std::FILE* f, const char* p, double gamma, double fyd) {
  // Starts with a colon and line break that finish the caller's heading, so callers must leave
  // their line open. fyd already contains gamma: 235 / 1.1 = 213.64 gives a shear strength of
  // 123.34.
  std::fprintf(f, ":\n %s %s╬\\M╬r = %.2f,  f╬\\y,d╬r = %.2f MN/m╬/2╬r,  %s╬\\R,d╬r = %.2f MN/m╬/2╬r\n"_cp, p, kGamma,
               gamma, fyd, kTau, fyd * kInvSqrt3);
}

// The plastic resistances of the plate model (kN, m).
void Plate_Resistances(std::FILE* f, const char* p, const Profile_Element* e, double f_d_MPa) {
  const float* md = e->method_data();
  // Changes MN/m² to kN/m² and drops the fraction, so the resistances rest on whole kN/m²: 213.636
  // becomes 213636. The shear strength is cut separately from the unrounded product, not derived
  // from the cut fd.
  const double fd = static_cast<double>(static_cast<long long>(1000.0 * f_d_MPa));
  const double td = static_cast<double>(static_cast<long long>(1000.0 * f_d_MPa * kInvSqrt3));
  // The low four bits select how the method data are read: 2 and 3 are plates with width and
  // thickness pairs from index 8, 1 and 14 are round sections with diameter and wall at 10 and 11,
  // and 15 is a rectangle with its sides there. Lengths are in cm.
  const int type = e->method_code() & 15;
  if (type == 2 || type == 3) {
    std::fprintf(f, " %s plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n"_cp, p);
    // The torsion shares need the total of b·t³ before the first plate is printed, hence a
    // separate pass. Two 20 x 1.5 flanges and a 30 x 1 web give 67.5 + 67.5 + 30 = 165, so shares
    // of 0.41, 0.41 and 0.18. Both passes must skip the same absent plates.
    double sum_bt3 = 0;
    for (int k = 0; k < 3; ++k) {
      const double b = 0.01 * md[8 + 2 * k], t = 0.01 * md[9 + 2 * k];
      if (b > 0 && t > 0) sum_bt3 += b * t * t * t;
    }
    const char* names[3] = {"o", "s", "u"};
    const int centre[3] = {2, 4, 6};
    for (int k = 0; k < 3; ++k) {
      const double b = 0.01 * md[8 + 2 * k], t = 0.01 * md[9 + 2 * k];
      if (!(b > 0 && t > 0)) continue;
      // Mpl is the moment in the plate's own plane, b²·t/4·fd, written through Npl. A 0.20 m x
      // 0.015 m plate with fd = 213636 has Npl = 640.9 kN and Mpl = 32.05 kNm.
      const double V = b * t * td, Mxp = t * t * (2 * b - t) / 4 * td, Npl = b * t * fd, Mpl = b / 4 * Npl;
      const double share = sum_bt3 > 0 ? b * t * t * t / sum_bt3 : 0.0;
      const char* n = names[k];
      std::fprintf(f, " %s  V╬\\pl,%s╬r = %.1f,  M╬\\pl,xp,%s╬r = %.2f,  N╬\\pl,%s╬r = %.1f,  M╬\\pl,%s╬r = %.2f,  I╬\\T,%s╬r/I╬\\T╬r = %.2f"_cp,
                   p, n, V, n, Mxp, n, Npl, n, Mpl, n, share);
      // The web is the reference for the offsets and gets none itself. For a flange the offset of
      // its centre is divided by half its width, so 0 means centred and ±1 means that a flange
      // edge lies on the web centre: an offset of 10 cm at b = 20 cm gives 1.
      if (k != 1) {
        const double y = 0.01 * (md[centre[k]] - md[0]);
        std::fprintf(f, ",  %s╬\\%s╬r = %.2f"_cp, kDelta, n, 2 * y / b);
      }
      std::fputc('\n', f);
    }
  } else if (type == 14 || type == 1) {
    // The factor 0.005 halves the diameter and turns cm into m, so 10 cm gives r = 0.05. A wall as
    // thick as the radius makes ri zero, and the ring formulas then give the solid bar.
    const double r = 0.005 * md[10], ri = r - 0.01 * md[11];
    const double V = 2 * (r * r - ri * ri) * td, Mxp = 2 * M_PI / 3 * (r * r * r - ri * ri * ri) * td;
    const double Npl = M_PI * (r * r - ri * ri) * fd, Mpl = 4.0 / 3.0 * (r * r * r - ri * ri * ri) * fd;
    std::fprintf(f, " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\pl╬r = %.2f kNm\n"_cp, p, V,
                 Mxp, Npl, Mpl);
  } else if (type == 15) {
    // The same Npl serves both axes: the lever h/4 belongs to bending about y and b/4 to bending
    // about z.
    const double h = 0.01 * md[10], b = 0.01 * md[11];
    const double V = h * b * td, Mxp = b * b * (2 * h - b) / 4 * td, Npl = h * b * fd;
    std::fprintf(f,
                 " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\y,pl╬r = %.2f kNm,  M╬\\z,pl╬r = %.2f kNm\n"_cp,
                 p, V, Mxp, Npl, h / 4 * Npl, b / 4 * Npl);
  }
}

}  // namespace

std::FILE* Set_Check_Report_Stream(std::FILE* stream) {
  // The stream is only stored, never closed here, so it stays the caller's. The returned one lets
  // a caller redirect the output for a while and then put the old stream back.
  std::FILE* before = g_stream;
  g_stream = stream;
  return before;
}
std::FILE* Check_Report_Stream() { return g_stream; }
const char* Set_Check_Report_Prefix(const char* prefix) {
  const char* before = g_prefix;
  g_prefix = prefix ? prefix : kDefaultPrefix;
  return before;
}
const char* Check_Report_Prefix() { return g_prefix; }

int Write_Section_Values(const std::int32_t* code, int, const Profile_Description* d, const Profile_Element* e,
                         const char* name, int spatial) {
  if (!d || !e) return 1;
  // The profile is read before the stream is looked at, so a failure is reported even when nothing
  // is to be written, and the current record belongs to this profile afterwards.
  const int read = Read_Profile_Default(d, name, e->dims(), Automatic_Mode(d->type(), spatial), nullptr, nullptr);
  if (read != 0) return read;
  std::FILE* f = g_stream;
  if (!f) return 0;
  (void)Select_Check_Symbols(code);
  const char* p = g_prefix;
  const Profile_Record& r = Current_Profile();
  const int type = d->type();
  // Starts the first line for all the branches below, which continue it and must end it
  // themselves.
  std::fprintf(f, " %s", p);
  // A negative type has no profile geometry; its dimensions hold the area and section moduli in m²
  // and m³. The factors 1e4 and 1e6 turn them into cm units, so 0.01 m² prints as 100 cm². The
  // sign of a modulus is dropped.
  if (type < 0) {
    const float* dims = e->dims();
    std::fprintf(f, "Allgemeiner Querschnitt:  A = %.1f cm╬/2╬r,  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r\n"_cp,
                 dims[0] * 1e4, std::fabs(dims[2]) * 1e6, std::fabs(dims[3]) * 1e6);
    return 0;
  }
  // A leading minus in the name marks a profile turned by 90°. For a planar member this shows as
  // bending about z instead of y.
  const bool turned = name && name[0] == '-';
  if (type == 99) {
    // The name field may fill its array without a terminator, so the copy has one extra zeroed
    // byte.
    char n[sizeof r.name + 1] = {};
    std::memcpy(n, r.name, sizeof r.name);
    std::fprintf(f, "Benutzerdefinierter Querschnitt aus SELMIT: %s\n", n);
  } else if (d->source() > 0) {
    char n[37];
    // The first four characters are not part of the printed name. The length test keeps the
    // pointer inside shorter names, which print as empty text.
    Copy_Fit_String(name && std::strlen(name) >= 4 ? name + 4 : "", n, sizeof n, 3);
    std::fprintf(f, "Profil %s", n);
    if (spatial) {
      if (turned) std::fputs(" (90° gedreht)"_cp, f);
    } else {
      std::fprintf(f, ", Biegung um die %s-Achse", turned ? "z" : "y");
    }
    std::fputc('\n', f);
  } else {
    // The meaning of a dimension slot depends on the type, so a slot cannot be read without it. In
    // the first group the slots are h, b, s, t but are printed as h, s, b, t.
    const float* q = e->dims();
    std::fprintf(f, "Querschnitts-Typ %s%d", spatial ? "S" : "", Shown_Type(type, spatial));
    std::fprintf(f, ":  %s\n %sQuerschnittsgeometrie:  ", type >= 0 && type <= 14 ? kTypeNames[type] : "?????", p);
    switch (type) {
      case 1: case 2: case 3: case 4: case 5: case 6: case 14:
        std::fprintf(f, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm", q[0], q[2], q[1], q[3]);
        break;
      // The tube stores its outer diameter in slot 0 and its wall in slot 2 but is reported by
      // radii: 20 and 1 give 10.0 and 9.0 cm.
      case 7: std::fprintf(f, "r╬\\a╬r = %.1f cm,  r╬\\i╬r = %.1f cm"_cp, q[0] / 2, q[0] / 2 - q[2]); break;
      case 8:
        std::fprintf(f, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  b╬\\ü╬r = %.1f cm,  t = %.1f cm"_cp, q[7], q[6] / 2,
                     q[4], q[2], q[5]);
        break;
      case 9:
        std::fprintf(f,
                     "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n %s    b╬\\u╬r = %.1f cm,  b╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm"_cp,
                     q[7], q[6] / 2, q[4], q[2], q[5], p, q[0], q[3], q[1]);
        break;
      case 10:
        std::fprintf(f,
                     "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n %s    t╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm"_cp,
                     q[7], q[6] / 2, q[4], q[2], q[5], p, q[3], q[1]);
        break;
      case 11: std::fprintf(f, "h = %.1f cm,  b = %.1f cm", q[0], q[1]); break;
      case 12: std::fprintf(f, "d = %.1f cm", q[0]); break;
      case 13:
        std::fprintf(f,
                     "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  t╬\\o╬r = %.1f cm,  b╬\\u╬r = %.2f cm,  t╬\\u╬r = %.1f cm"_cp,
                     q[0], q[3], q[4], q[1], q[5], q[2]);
        break;
      default: std::fprintf(f, "?????"); break;
    }
    std::fputc('\n', f);
    // Type 0 has neither a name nor a geometry, so the report ends here without section values.
    if (type == 0) return 0;
  }
  std::fprintf(f, " %sQuerschnittswerte:  ", p);
  if (!spatial) {
    std::fprintf(f, "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r\n"_cp, r.A, r.I_m);
    return 0;
  }
  std::fprintf(f, "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r,  I╬\\n╬r = %.1f cm╬/4╬r,  I╬\\mn╬r = %.1f cm╬/4╬r\n"_cp, r.A,
               r.I_m, r.I_n, r.I_mn);
  // The angle is in radians, so the principal values appear from about 0.06° of rotation. Below
  // that they would repeat the line above.
  if (std::fabs(r.alpha) > 0.001)
    std::fprintf(f, " %sQuerschnittswerte (Hauptachsen):  I╬\\%s╬r = %.1f cm╬/4╬r,  I╬\\%s╬r = %.1f cm╬/4╬r,  %s = %.2f °\n"_cp,
                 p, kEta, r.I_1, kZeta, r.I_2, kAlpha, r.alpha * kDeg);
  std::fprintf(f, " %sQuerschnittswerte (Torsion):  I╬\\T╬r = %.2f cm╬/4╬r,  I╬\\w╬r = %.2f cm╬/6╬r\n"_cp, p, r.I_T, r.I_w);
  return 0;
}

int Write_Check_Material(const std::int32_t* code, int handle, int spatial) {
  Member m;
  // Missing member data return 1 even without a stream, so the result does not depend on whether
  // output is switched on.
  if (!Fetch(handle, m)) return 1;
  std::FILE* f = g_stream;
  if (!f) return 0;
  const char* p = g_prefix;
  const std::int32_t mask = Get_Check_Selection(code, m.d, m.name, m.e, spatial);
  // The thickness must be known before the strength, because the steel yield strength is looked up
  // for it.
  const double t = Read_Thickness(m, spatial);
  const std::int32_t id = Grade_Id(code, m.d);
  const double fy = Strength(code, id, t);
  std::fprintf(f, " %sMaterial%s", p, Code_Text(code));
  std::fprintf(f, ":  %s %s,  t╬\\max╬r = %.0f mm"_cp, Code_Kind(code) == kMaterialAluminium ? "Aluminium" : "Stahl",
               Grade_Name(code, id), t);
  // In a fire check the strength moves to a line of its own, which also shows the reduction;
  // otherwise it ends the material line.
  if (mask & kCheckFire) {
    std::fputc('\n', f);
    Fire_Line(f, p, m.e, fy);
  } else {
    std::fprintf(f, ",  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n"_cp, fy);
  }
  // A failure here does not stop the report: its return value is dropped and the lines for the
  // plastic check still follow.
  Write_Section_Values(code, handle, m.d, m.e, m.name, spatial);
  const Profile_Element& e = *m.e;
  if (mask & kCheckInteraction) {
    const int c = m.d->interaction();
    std::fprintf(f, " %sInteraktionsbedingung %d:%s\n %sInteraktionswerte:  ", p, c, Interaction_Condition_Name(c), p);
    // What the first four values mean depends on the condition number, so each case picks its own
    // names and factors: 1e4 for areas, 100 for lengths and 1e6 for moduli, from m to cm. The
    // fifth is a stress in kN/m² in every case.
    const double v0 = e.interaction_value(0), v1 = e.interaction_value(1), v2 = e.interaction_value(2),
                 v3 = e.interaction_value(3);
    switch (c) {
      case 1:
        std::fprintf(f, "A = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm,  s = %.1f cm,  W╬\\pl╬r = %.1f cm╬/3╬r"_cp, v0 * 1e4,
                     v1 * 100, v2 * 100, v3 * 1e6);
        break;
      case 2:
        std::fprintf(f, "A╬\\1╬r = %.1f cm╬/2╬r,  A╬\\2╬r = %.1f cm╬/2╬r,  A╬\\3╬r = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm"_cp,
                     v0 * 1e4, v1 * 1e4, v2 * 1e4, v3 * 100);
        break;
      case 3:
        std::fprintf(f, "A = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm"_cp, v0 * 1e4, v1 * 1e4, v2 * 100);
        break;
      case 4:
        std::fprintf(f, "A╬\\G╬r = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  b = %.1f cm"_cp, v0 * 1e4, v1 * 1e4, v2 * 100);
        break;
      case 5: std::fprintf(f, "d╬\\M╬r = %.1f cm,  t = %.1f cm"_cp, v0 * 100, v1 * 100); break;
      default: break;
    }
    std::fprintf(f, ",  %s╬\\S╬r = %.1f MN/m╬/2╬r\n"_cp, kBeta, e.interaction_value(4) * 0.001);
  } else if (mask & kCheckTSV) {
    const float* md = e.method_data();
    const int type = e.method_code() & 15;
    if (type == 2 || type == 3) {
      std::fprintf(f, " %s%d-Blech Querschnitt, Bezugspunkt ist Mittelpunkt Steg, Hauptachsendrehwinkel %s = %.2f °:\n"_cp, p,
                   type, kAlpha, Current_Profile().alpha * kDeg);
      const int at[3] = {8, 10, 12};
      // Plates o, s and u keep fixed slots, and one without width or thickness is left out. Flange
      // centres are printed relative to the web centre in md[0] and md[1], which is why the web
      // line has no coordinates.
      for (int k = 0; k < 3; ++k) {
        const double b = md[at[k]], th = md[at[k] + 1];
        if (!(b > 0 && th > 0)) continue;
        if (k == 0)
          std::fprintf(f, " %s b╬\\o╬r = %.2f cm,  t╬\\o╬r = %.2f cm,  y╬\\o╬r = %.2f cm,  z╬\\o╬r = %.2f cm\n"_cp, p, b, th,
                       md[2] - md[0], md[3] - md[1]);
        else if (k == 1)
          std::fprintf(f, " %s h╬\\s╬r = %.2f cm,  t╬\\s╬r = %.2f cm\n"_cp, p, b, th);
        else
          std::fprintf(f, " %s b╬\\u╬r = %.2f cm,  t╬\\u╬r = %.2f cm,  y╬\\u╬r = %.2f cm,  z╬\\u╬r = %.2f cm\n"_cp, p, b, th,
                       md[6] - md[0], md[7] - md[1]);
      }
    } else if (type == 14) {
      const double dd = md[10], di = md[10] - 2 * md[11];
      // The limit is relative to the diameter, because the inner diameter is a difference of
      // floats that may miss zero slightly. With d = 5 and a wall of 2.5 it is 0, and the bar is
      // reported as solid.
      if (di < 1e-5 * dd)
        std::fprintf(f, " %sRundstahl-Querschnitt:  d = %.2f cm\n", p, dd);
      else
        std::fprintf(f, " %sKreisring-Querschnitt:  d╬\\a╬r = %.2f cm,  d╬\\i╬r = %.2f cm\n"_cp, p, dd, di);
    } else if (type == 15) {
      std::fprintf(f, " %sFlachstahl-Querschnitt:  h = %.2f cm,  b = %.2f cm\n", p, md[10], md[11]);
    } else if (type == 1) {
      std::fprintf(f, " %sRohr-Querschnitt:  d = %.2f cm,  t = %.2f cm\n", p, md[10], md[11]);
    }
    if (spatial)
      std::fprintf(f, " %sPlastische Formbeiwerte:  %s╬\\pl,%s╬r = %.3f,  %s╬\\pl,%s╬r = %.3f\n"_cp, p, kAlpha, kEta, md[14],
                   kAlpha, kZeta, md[15]);
    else
      std::fprintf(f, " %sPlastischer Formbeiwert:  %s╬\\pl╬r = %.3f\n"_cp, p, kAlpha, md[14]);
  }
  return 0;
}

int Write_Check_Settings(int handle, const Check_Data* check, int spatial) {
  Member m;
  if (!Fetch(handle, m)) return 1;
  std::FILE* f = g_stream;
  if (!f) return 0;
  const char* p = g_prefix;
  const std::int32_t word = Code_Word_Of_Design_Code(check);
  // Rebuilds the two code words that the other functions expect from the check data alone. Code
  // 214 is the one that switches on the fire flag in the second word.
  const std::int32_t code[2] = {word, check && check->code_number == 214 ? kCodeFire : 0};
  const int kind = Code_Kind(code);
  const double* factors = check && check->n_doubles > 0 ? static_cast<const double*>(check->block) : nullptr;
  // Gamma is the first factor, or 1.0 without factors. Under code 214 a positive third factor
  // replaces it; zero or a negative value there leaves the first one in force.
  double gamma = factors ? factors[0] : 1.0;
  if (check && check->code_number == 214 && check->n_doubles > 2 && factors[2] > 0) gamma = factors[2];
  const std::int32_t mask = Get_Check_Selection(code, m.d, m.name, m.e, spatial);
  const Profile_Element& e = *m.e;
  const float* md = e.method_data();
  const double t = Read_Thickness(m, spatial);
  const std::int32_t id = Grade_Id(code, m.d);
  const double fy = Strength(code, id, t);
  const double k = (mask & kCheckFire) ? e.k_y_fi() : 1.0;
  if (mask & kCheckFire) Fire_Line(f, p, m.e, fy);
  const Check_Symbols& sym = Select_Check_Symbols(code);
  if (!(word & kCodeNoSectionChecks)) {
    // The fire reduction comes in through k, which is 1 otherwise. With fy = 235 and gamma = 1.1
    // the design strength is 213.64 MN/m².
    const double fyd = fy * k / gamma;
    // The first method whose bit is set wins, so the order of these tests decides when several are
    // set. The elastic check is what remains when no plastic method is chosen.
    if (mask & kCheckInteraction) {
      if (kind == 1 || kind == 2)
        std::fprintf(f, " %sPlastischer Nachweis (EN 1993-1-1 6.2.1(6)):  Interaktion %d", p, m.d->interaction());
      else
        std::fprintf(f, " %sPlastischer Nachweis (El. 757):  Interaktion %d", p, m.d->interaction());
      std::fprintf(f, ",  %s╬\\M╬r = %.2f,  %s╬\\S,d╬r = %.1f MN/m╬/2╬r\n"_cp, kGamma, gamma, kBeta,
                   e.interaction_value(4) / gamma * 0.001);
    } else if (mask & kCheckStrainIteration) {
      std::fprintf(f, " %sPlastischer Querschnittsnachweis: Dehnungsiteration", p);
      // The method data are read differently for each method. Here bit 0x2 of the method code is a
      // switch and md[0] to md[2] hold the two shape factors and the tolerance; in the plate
      // method the low four bits are the layout and the shape factors sit in md[14] and md[15].
      if (e.method_code() & 0x2)
        std::fprintf(f, ", ohne Iteration der Schubausnutzung");
      else
        std::fprintf(f, ", Iteration der Schubausnutzung (tol = %.3g)", md[2]);
      Gamma_Line(f, p, gamma, fyd);
      Limitation_Line(f, p, mask, kind, md[0], md[1]);
    } else if (mask & kCheckTSVExtended) {
      std::fprintf(f, " %sPlastischer Querschnittsnachweis: erweitertes Teilschnittgrößenverfahren"_cp, p);
      Gamma_Line(f, p, gamma, fyd);
      Limitation_Line(f, p, mask, kind, md[0], md[1]);
      Write_TSV_EX_Section_Lines(f, 0, p);
    } else if (mask & kCheckTSV) {
      // Bits 4 to 23 of the method code, above the layout number, tell whether forces are
      // redistributed; all zero means they are not.
      std::fprintf(f, " %sPlastischer Querschnittsnachweis: Teilschnittgrößenverfahren%s"_cp, p,
                   ((e.method_code() >> 4) & 0xFFFFF) == 0 ? " ohne Umlagerung" : " mit Umlagerung");
      Gamma_Line(f, p, gamma, fyd);
      Limitation_Line(f, p, mask, kind, md[14], md[15]);
      Plate_Resistances(f, p, m.e, fyd);
    } else {
      if (kind == 1)
        std::fprintf(f, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f"_cp, p, kGamma, gamma);
      else if (kind == 2)
        std::fprintf(f, " %sElastischer Nachweis (EN 1999-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f,  C = %.2f"_cp, p, kGamma, gamma,
                     Get_Alu_Yield_Criterion_C());
      else
        std::fprintf(f, " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f"_cp, p, kGamma, gamma);
      if (mask & 0x31C) {
        std::fprintf(f, ",  Ausnutzung aus ");
        Elastic_Quantities(f, mask);
      }
      // These three bits add a second line to the elastic check. The line break is written in
      // front, so the one closing line break below serves both cases.
      if (mask & 0xE0) {
        std::fprintf(f, "\n %sÖrtlich begrenzte Plastizierung nach "_cp, p);
        const char* sep = "";
        if (mask & 0x20) std::fprintf(f, "%sEl. 747", sep), sep = ", ";
        if (mask & 0x40) std::fprintf(f, "%sEl. 749", sep), sep = ", ";
        if (mask & 0x80) std::fprintf(f, "%sEl. 750", sep);
      }
      std::fputc('\n', f);
    }
    std::fprintf(f, " %s%sGrenzwerte grenz (%s)\n", p, (mask & kCheckClassification) ? "" : "keine ", sym.slenderness);
  }
  // Buckling has its own switch in the code word, so these lines can appear even when the section
  // checks are turned off.
  if (!(word & kCodeNoBuckling)) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!(mask & (axis == 0 ? kCheckBuckling1 : kCheckBuckling2))) continue;
      if (!spatial)
        std::fprintf(f, axis == 0 ? " %sKnicken in der Ebene" : " %sKnicken aus der Ebene heraus", p);
      else
        std::fprintf(f, " %sKnicken um die %s-Achse", p, axis == 0 ? kEta : kZeta);
      // Each axis has a pair of values, the length factor and then the length in m: slots 0 and 1
      // for the first axis, 2 and 3 for the second. A factor of 0.7 and 5 m print as 0.70 * 500 cm
      // = 350 cm.
      const double beta = e.buckling(2 * axis), L = 100.0 * e.buckling(2 * axis + 1);
      std::fprintf(f, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm\n"_cp, kBeta, beta, L, beta * L);
    }
  }
  return 0;
}

int Write_Plate_Material(const std::int32_t* code, int handle) {
  Member m;
  if (!Fetch(handle, m)) return 1;
  std::FILE* f = g_stream;
  if (!f) return 0;
  const char* p = g_prefix;
  // A plate has no profile to read: its thickness is the first element value, in cm, and goes to
  // the strength lookup in mm.
  const double dmm = 10.0 * m.e->v[0];
  const std::int32_t id = Grade_Id_For_Kind(Code_Kind(code), m.d->v[10] & 0xFFFF);
  std::fprintf(f, " %sMaterial%s", p, Code_Text(code));
  std::fprintf(f, ":  %s %s,  d = %.1f mm,  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n"_cp,
               Code_Kind(code) == kMaterialAluminium ? "Aluminium" : "Stahl", Grade_Name(code, id), dmm,
               Strength(code, id, dmm));
  return 0;
}

int Write_Plate_Check_Settings(int handle, const Check_Data* check) {
  Member m;
  if (!check || !Fetch(handle, m)) return 1;
  std::FILE* f = g_stream;
  if (!f) return 0;
  const char* p = g_prefix;
  const bool en = check->code_number >= 211 && check->code_number <= 214;
  const double gamma = check->n_doubles > 0 ? static_cast<const double*>(check->block)[0] : 1.0;
  const std::int32_t word = m.d->v[11];
  // One word holds two selections, the upper half for codes 211 to 214 and the lower half for the
  // others. With 0x00050003 the first group gets 5, σ and σ_v, and the others get 3, σ and τ.
  const std::int32_t sel = en ? (word >> 16) & 0xFFFF : word & 0xFFFF;
  if (en)
    std::fprintf(f, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f"_cp, p, kGamma, gamma);
  else
    std::fprintf(f, " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f"_cp, p, kGamma, gamma);
  // Moves the plate's bits 1, 2 and 4 to the mask bits 0x4, 0x8 and 0x10 that Elastic_Quantities
  // tests.
  std::int32_t mask = 0;
  if (sel & 1) mask |= 0x4;
  if (sel & 2) mask |= 0x8;
  if (sel & 4) mask |= 0x10;
  std::fprintf(f, ",  Ausnutzung aus ");
  Elastic_Quantities(f, mask);
  std::fputc('\n', f);
  return 0;
}

int Section_Corner_Stresses(double N, double M_y, double M_z, const Profile_Description* d, const char* name,
                            const Profile_Element* e, double* out, int spatial, std::FILE* polygon,
                            std::FILE* messages) {
  // Cleared before any test, so that every return of 0 leaves zeros in a given output array.
  if (out) out[0] = out[1] = out[2] = out[3] = 0.0;
  if (!d || !e || !out) return 0;
  const int cat = d->category();
  if (cat != 2 && cat != 5 && cat != 8) return 0;
  if (d->type() < 0) {
    const float* dims = e->dims();
    // The dimensions are in m here, so 0.001 turns kN/m² into MN/m²: 100 kN on 0.01 m² gives 10. A
    // zero area or modulus drops its term instead of dividing by zero. M_z has no modulus in this
    // branch and does not enter, so the corners are equal in pairs.
    const double sN = dims[0] != 0 ? 0.001 * N / std::fabs(dims[0]) : 0.0;
    const double i1 = dims[2] != 0 ? 1 / std::fabs(dims[2]) : 0.0, i2 = dims[3] != 0 ? 1 / std::fabs(dims[3]) : 0.0;
    out[0] = out[1] = sN + 0.001 * M_y * i2;
    out[2] = out[3] = sN - 0.001 * M_y * i1;
    return 1;
  }
  if (Read_Profile_Default(d, name, e->dims(), Automatic_Mode(d->type(), spatial), polygon, messages) != 0) return 0;
  const Profile_Record& r = Current_Profile();
  // A zero modulus gives a zero stress share rather than a division by zero; the sign is dropped
  // because the sums below set it.
  auto inv = [](double W) { return W != 0 ? 1 / std::fabs(W) : 0.0; };
  // The profile works in cm: A cm², W cm³; stresses MN/m².
  const double sN = r.A != 0 ? 10.0 * N / std::fabs(r.A) : 0.0;
  // One kNm over one cm³ is 1000 MN/m², so 100 kNm on 1000 cm³ gives 100. Positive and negative
  // sides have separate moduli because the section need not be symmetric.
  const double m1p = 1e3 * M_y * inv(r.W_1_pos), m1n = 1e3 * M_y * inv(r.W_1_neg);
  const double m2p = 1e3 * M_z * inv(r.W_2_pos), m2n = 1e3 * M_z * inv(r.W_2_neg);
  // The four sums go round the section, changing one side at a time. With sN = 20, both first-axis
  // shares 80 and both second-axis shares 30, they give 70, 130, -30 and -90.
  out[0] = sN + (m1n - m2p);
  out[1] = sN + (m1n + m2n);
  out[2] = sN + (m2n - m1p);
  out[3] = sN - (m1p + m2p);
  return 1;
}
