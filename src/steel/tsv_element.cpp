/*
 * Reduces a profile to a few plates, keeps them in the element's method slot and runs the partial
 * internal forces method on them. _Init_TSV_Model empties the slot, picks the plates by catalogue
 * family or section type, stores them with a packed code and then evaluates its own model for the
 * two shape factors. Calc_TSV_Element unpacks the slot and adds angle, centroid and shear centre
 * from the current profile record, so the matching profile must have been read before it runs. The
 * applicability tests repeat the case choices of the model builders and have to change with them.
 * Write_TSV_Result prints as far as the result's step flags allow.
 */
#include "steel/tsv_element.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "steel/alu_grades.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/read_profile.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/steel_grades.hpp"

namespace {

constexpr int kAlternative = 0x1, kEquivalentI = 0x2;

// The plate model as the method slot holds it.
struct Plates {
  // A one-flange model fills just one of top and bottom; the other keeps width and thickness 0 and
  // reaches TSV_Section that way. z points down, so an upper flange has a negative z.
  int type = 0;
  double top[4] = {};     // y, z, b, t
  double bottom[4] = {};  // y, z, b, t
  double web[4] = {};     // y, z, h, t
};

// Serves webs as well, b then being the height; tubes, bars and rectangles use the web plate
// alone.
void Flange(double* f, double y, double z, double b, double t) { f[0] = y, f[1] = z, f[2] = b, f[3] = t; }

bool Turned(const char* name) { return name[0] == '-'; }

// The length test keeps name + 4 from pointing past the terminator; a shorter name counts as an
// empty catalogue name.
const char* Catalogue_Name(const char* name) { return std::strlen(name) >= 4 ? name + 4 : ""; }

// Has to accept the same combinations for which Catalogue_Model returns true, because
// Is_TSV_Applicable asks here while _Init_TSV_Model relies on the builder. A hollow section needs
// the alternative bit, an angle or Z must not have it, and a U with the bit has to be turned.
bool Catalogue_Applicable(int family, bool turned, bool alt) {
  switch (family) {
    case PROFILE_I:
    case PROFILE_TUBE:
    case PROFILE_FLAT:
    case PROFILE_ROUND:
      return true;
    case PROFILE_T:
      return !(turned && alt);
    case PROFILE_U:
      return !(alt && !turned);
    case PROFILE_HOLLOW:
      return alt;
    case PROFILE_L:
    case PROFILE_Z:
      return !alt;
    default:
      return false;
  }
}

// Type_Model asks this first, so the groups decide for the query and the build alike. A type added
// here also needs a case there, or its build ends in the default and fails.
bool Type_Applicable(int type, bool alt) {
  switch (type) {
    case 1: case 2: case 3: case 7: case 11: case 12: case 13:
      return true;
    case 4: case 8: case 9: case 10: case 14:
      return alt;
    case 5: case 6:
      return !alt;
    default:
      return false;
  }
}

// The equivalent I of a catalogue I-section: flanges and web that give its
// A, W_pl,y and W_pl,z.
bool Equivalent_I(const float* c, Plates& m) {
  const double A = c[4], Wy = c[16], Wz = c[21], r = c[25];
  // Written as a negated condition so that a NaN is refused like a zero area or modulus; r = 0 is
  // allowed.
  if (!(A > 0 && Wy > 0 && Wz > 0 && r >= 0)) return false;
  // Besides its own area and the fillets, the web is given the inner half of each flange's
  // thickness over the width 2r + t_w. With b = 20, t_f = 1.5, t_w = 0.9 and r = 1.8 the flanges
  // keep A_f = 60 - 4.5 * 1.5 = 53.25, and the web gets the rest of A.
  const double A_f = 2 * c[1] * c[3] - (2 * r + c[2]) * c[3], A_w = A - A_f;
  // W_pl,y less the full flanges (b t_f at the lever arm h - t_f), plus the two strips handed to
  // the web: each has the area 0.5 (2r + t_w) t_f and its centroid 0.5 (h - 1.5 t_f) from
  // mid-height.
  const double W_w = Wy - c[1] * c[3] * (c[0] - c[3]) + 0.5 * (c[0] - 1.5 * c[3]) * (2 * r + c[2]) * c[3];
  // Each share must be a positive part of the whole, or the divisions below would meet a zero or
  // give negative dimensions. m is still untouched, so the caller can go on with the nominal
  // plates.
  if (!(A_w > 0 && A_w < A && W_w > 0 && W_w < Wy)) return false;
  // A rectangle has A = h t and W_pl = t h² / 4, hence h = 4 W / A: A_w = 20 and W_w = 100 give
  // h_w = 20 and t_w = 1. The flanges take all of W_pl,z, and b_f follows in the same way from
  // both together.
  const double h_w = 4 * W_w / A_w, t_w = A_w / h_w, b_f = 4 * Wz / A_f, t_f = A_f / (2 * b_f);
  // Chosen so that A_f z_f makes up the rest of W_pl,y; it need not coincide with the real flange
  // centre or the end of the web.
  const double z_f = (Wy - W_w) / A_f;
  m.type = TSV_TWO_FLANGES;
  Flange(m.top, 0, -z_f, b_f, t_f);
  Flange(m.bottom, 0, z_f, b_f, t_f);
  Flange(m.web, 0, 0, h_w, t_w);
  return true;
}

// Coordinates count from the middle of the profile's outline, not from its centroid. As the model
// has a single web, two parallel upright walls are merged into one of double thickness.
bool Catalogue_Model(int family, bool turned, int options, const float* c, Plates& m) {
  const bool alt = options & kAlternative;
  switch (family) {
    case PROFILE_I:
      // Turned by 90°, the flanges stand upright and merge into the web, while the former web
      // crosses it at mid-height as the only flange. This is tested before the equivalent model,
      // so kEquivalentI has no effect on it.
      if (turned && alt) {
        m.type = TSV_ONE_FLANGE;
        Flange(m.bottom, 0, 0, c[0] - c[3], c[2]);
        Flange(m.web, 0, 0, c[1], 2 * c[3]);
        return true;
      }
      // When no equivalent can be formed, the nominal plates below are used, so this family does
      // not fail. Their web reaches from flange centre to flange centre, unlike the clear height
      // taken for the U.
      if ((options & kEquivalentI) && Equivalent_I(c, m)) return true;
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, 0, -(c[0] - c[3]) / 2, c[1], c[3]);
      Flange(m.bottom, 0, (c[0] - c[3]) / 2, c[1], c[3]);
      Flange(m.web, 0, 0, c[0] - c[3], c[2]);
      return true;
    case PROFILE_T:
      if (turned && alt) return false;
      m.type = TSV_ONE_FLANGE;
      // Height 20 and flange thickness 2 put the flange at z = -9 and an 18 high web at z = 1;
      // together they span -10 to 10.
      Flange(m.top, 0, (c[3] - c[0]) / 2, c[1], c[3]);
      Flange(m.web, 0, c[3] / 2, c[0] - c[3], c[2]);
      return true;
    case PROFILE_U:
      if (!alt) {
        m.type = TSV_TWO_FLANGES;
        Flange(m.top, 0, -(c[0] - c[3]) / 2, c[1], c[3]);
        Flange(m.bottom, 0, (c[0] - c[3]) / 2, c[1], c[3]);
        Flange(m.web, (c[1] - c[2]) / 2, 0, c[0] - 2 * c[3], c[2]);
        return true;
      }
      // Lying on its side, the U has its two legs merged into the web and its back as the bottom
      // flange, as wide as the clear distance between the legs.
      if (!turned) return false;
      m.type = TSV_ONE_FLANGE;
      Flange(m.bottom, 0, (c[1] - c[2]) / 2, c[0] - 2 * c[3], c[2]);
      Flange(m.web, 0, 0, c[1], 2 * c[3]);
      return true;
    case PROFILE_HOLLOW: {
      if (!alt) return false;
      // The turn has to swap sides and wall thicknesses together: a 20 by 10 section becomes H =
      // 10 and B = 20, with c[3] now the thickness of the upright walls.
      const double H = turned ? c[1] : c[0], B = turned ? c[0] : c[1];
      const double Tw = turned ? c[3] : c[2], Tf = turned ? c[2] : c[3];
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, 0, -(H - Tf) / 2, B, Tf);
      Flange(m.bottom, 0, (H - Tf) / 2, B, Tf);
      Flange(m.web, 0, 0, H - 2 * Tf, 2 * Tw);
      return true;
    }
    case PROFILE_L:
      if (alt) return false;
      m.type = TSV_ONE_FLANGE;
      Flange(m.bottom, 0, (c[0] - c[3]) / 2, c[1], c[3]);
      Flange(m.web, (c[1] - c[2]) / 2, -c[3] / 2, c[0] - c[3], c[2]);
      return true;
    case PROFILE_Z: {
      if (alt) return false;
      const double e = (c[1] - c[2] / 2) / 2;
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, e, -(c[0] - c[3]) / 2, (c[1] + c[2]) / 2, c[3]);
      Flange(m.bottom, -e, (c[0] - c[3]) / 2, (c[1] + c[2]) / 2, c[3]);
      Flange(m.web, 0, 0, c[0] - 2 * c[3], c[2]);
      return true;
    }
    case PROFILE_TUBE:
      m.type = TSV_TUBE;
      Flange(m.web, 0, 0, c[0], c[2]);
      return true;
    case PROFILE_FLAT:
      m.type = TSV_RECTANGLE;
      Flange(m.web, 0, 0, turned ? c[1] : c[0], turned ? c[0] : c[1]);
      return true;
    case PROFILE_ROUND:
      m.type = TSV_BAR;
      Flange(m.web, 0, 0, c[0], c[0] / 2);
      return true;
    default:
      return false;
  }
}

// The meaning of p depends on the type: for 1 to 6 the total height is p[0], for 8 to 10 it is
// p[7]. m is filled only if the type fits the alternative option.
bool Type_Model(int type, int options, const float* p, Plates& m) {
  const bool alt = options & kAlternative;
  if (!Type_Applicable(type, alt)) return false;
  const auto two_flanges = [&](double web_t, double web_y) {
    m.type = TSV_TWO_FLANGES;
    Flange(m.top, 0, -(p[0] - p[3]) / 2, p[1], p[3]);
    Flange(m.bottom, 0, (p[0] - p[3]) / 2, p[1], p[3]);
    Flange(m.web, web_y, 0, p[0] - 2 * p[3], web_t);
  };
  switch (type) {
    case 1: two_flanges(p[2], 0); return true;
    case 3: two_flanges(p[2], (p[1] - p[2]) / 2); return true;
    case 4: two_flanges(2 * p[2], 0); return true;
    case 2:
      m.type = TSV_ONE_FLANGE;
      Flange(m.top, 0, (p[3] - p[0]) / 2, p[1], p[3]);
      Flange(m.web, 0, p[3] / 2, p[0] - p[3], p[2]);
      return true;
    case 5:
      m.type = TSV_ONE_FLANGE;
      Flange(m.bottom, 0, (p[0] - p[3]) / 2, p[1], p[3]);
      Flange(m.web, (p[1] - p[2]) / 2, -p[3] / 2, p[0] - p[3], p[2]);
      return true;
    case 6: {
      const double f = 2 * p[1] - p[3];
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, f / 4, -(p[0] - p[3]) / 2, f / 2, p[3]);
      Flange(m.bottom, -f / 4, (p[0] - p[3]) / 2, f / 2, p[3]);
      Flange(m.web, 0, 0, p[0] - 2 * p[3], p[2]);
      return true;
    }
    case 7:
      m.type = TSV_TUBE;
      Flange(m.web, 0, 0, p[0], p[2]);
      return true;
    case 8:
    case 9:
      m.type = TSV_TWO_FLANGES;
      // The edges meet without gap or overlap: p[7] = 30, p[5] = 2 and p[1] = 4 give a top flange
      // at -14, a bottom flange at 13 and a 24 high web at -1, which runs from -13 to 11.
      Flange(m.top, 0, (p[5] - p[7]) / 2, p[4], p[5]);
      Flange(m.bottom, 0, (p[7] - p[1]) / 2, type == 9 ? 2 * p[0] : p[0], p[1]);
      Flange(m.web, 0, (p[5] - p[1]) / 2, p[7] - p[1] - p[5], p[6]);
      return true;
    case 10:
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, 0, (p[5] - p[7]) / 2, p[4], p[5]);
      // The bottom plate's centre lies p[3] above the lower edge, while the web runs on to that
      // edge at p[7] / 2.
      Flange(m.bottom, 0, p[7] / 2 - p[3], p[4] - 2 * p[2] - p[6] / 2, p[1]);
      Flange(m.web, 0, p[5] / 2, p[7] - p[5], p[6]);
      return true;
    case 11:
      m.type = TSV_RECTANGLE;
      Flange(m.web, 0, 0, p[0], p[1]);
      return true;
    case 12:
      m.type = TSV_BAR;
      // p[0] = 10 with p[2] = 0 gives a wall of 5 that reaches the centre; p[2] = 6 leaves a wall
      // of 2.
      Flange(m.web, 0, 0, p[0], (p[0] - p[2]) / 2);
      return true;
    case 13:
      m.type = TSV_TWO_FLANGES;
      Flange(m.top, 0, (p[1] - p[0]) / 2, p[4], p[1]);
      Flange(m.bottom, 0, (p[0] - p[2]) / 2, p[5], p[2]);
      Flange(m.web, 0, (p[1] - p[2]) / 2, p[0] - p[2] - p[1], p[3]);
      return true;
    case 14:
      m.type = TSV_ONE_FLANGE;
      Flange(m.bottom, 0, 0, p[0] - 2 * p[3], p[2]);
      Flange(m.web, 0, 0, p[1], 2 * p[3]);
      return true;
    default:
      return false;
  }
}

// Code 0 carries model type 0, which Calc_TSV does not support, so an element without a model
// yields the preset result instead of values from an earlier one.
void Clear_Slot(Profile_Element* element) {
  float* d = element->method_data();
  std::fill(d, d + 16, 0.0f);
  element->set_method_code(0);
}

// The shape factor 1/U of the moment that first yields the section.
float Shape_Factor(const TSV_Material& material, const Profile_Description* description,
                   const Profile_Element* element, const char* name, bool axis_2) {
  const Profile_Record& p = Current_Profile();
  // The smaller modulus belongs to the edge that yields first, and the signs of the stored moduli
  // do not matter. Times f_y it gives the moment at first yield, for which U is then found; U =
  // 0.8 means a shape factor of 1.25.
  const double W = axis_2 ? std::min(std::fabs(p.W_2_pos), std::fabs(p.W_2_neg))
                          : std::min(std::fabs(p.W_1_pos), std::fabs(p.W_1_neg));
  TSV_Forces f{};
  (axis_2 ? f.M_z : f.M_y) = material.f_y * W;
  TSV_Result r{};
  // An evaluation that fails, has no model or gives U = 0 ends in the factor 0 rather than in a
  // division by zero.
  if (Calc_TSV_Element(&f, &material, description, element, name, &r) != 0 && (r.flags & TSV_MODELLED) && r.U > 0)
    return static_cast<float>(1 / r.U);
  return 0.0f;
}

}  // namespace

int Is_TSV_Applicable(const Profile_Description* description, const Profile_Element* element, const char* name,
                      int options) {
  if (!description || !element || !name) return 0;
  const int type = description->type();
  if (type == PROFILE_POLYGON) return 0;
  const bool alt = options & kAlternative;
  // A positive source marks a catalogue profile, judged by the family its name yields; otherwise
  // the type number decides and the name need only be non-null.
  if (description->source() > 0)
    return Catalogue_Applicable(Get_Profile_Family(Catalogue_Name(name)), Turned(name), alt) ? 1 : 0;
  return Type_Applicable(type, alt) ? 1 : 0;
}

int Is_TSV_Applicable_Std(const Profile_Description* description, const Profile_Element* element, const char* name) {
  return Is_TSV_Applicable(description, element, name, 0);
}

int Init_TSV_Model(int number, const Profile_Description* description, Profile_Element* element, const char* name,
                   int options) {
  return _Init_TSV_Model(number, description, element, name, options);
}

int Init_TSV_Model_Std(int number, const Profile_Description* description, Profile_Element* element,
                       const char* name) {
  return _Init_TSV_Model(number, description, element, name, 0);
}

int _Init_TSV_Model(int number, const Profile_Description* description, Profile_Element* element, const char* name,
                    int options) {
  if (!description || !element || !name) return 2;
  // Done before any further check, so that each later failure leaves an empty slot and not the
  // previous model.
  Clear_Slot(element);
  if (description->type() == PROFILE_POLYGON) return 2;
  Plates m;
  if (description->source() > 0) {
    const char* cat = Catalogue_Name(name);
    float c[kCatalogueValues] = {};
    char code[8] = {};
    // The name must lead to the very entry the description refers to; a different or missing entry
    // is not modelled.
    if (Find_Catalogue_Profile(cat, c, code) != description->source()) return 2;
    if (!Catalogue_Model(Get_Profile_Family(cat), Turned(name), options, c, m)) return 2;
  } else if (!Type_Model(description->type(), options, element->dims(), m)) {
    return 2;
  }
  float* d = element->method_data();
  // This order is the one Calc_TSV_Element reads back. The web centre goes in twice, first as the
  // reference point.
  const double values[14] = {m.web[0], m.web[1], m.top[0],    m.top[1],    m.web[0],    m.web[1],    m.bottom[0],
                             m.bottom[1], m.top[2], m.top[3], m.web[2], m.web[3], m.bottom[2], m.bottom[3]};
  for (int i = 0; i < 14; ++i) d[i] = static_cast<float>(values[i]);
  // Number 5 with type 3 becomes 0x1000053. Bits of the number above the twentieth are dropped.
  element->set_method_code(m.type | ((number * 16) & 0xFFFFF0) | 0x1000000);

  // Shape_Factor works on the current profile record, so the profile is read first. If that fails,
  // the plates stay usable and the factors keep the zeros of Clear_Slot.
  if (Read_Profile_Default(description, name, element->dims(), 1, nullptr, nullptr) > 0) return 3;
  const Profile_Record& p = Current_Profile();
  const std::int32_t grade = Material_Grade_Id(nullptr, description->code_word() & 0xFFFF);
  // The factors convert cm to mm for the thickness and N/mm² to kN/cm² for the strength: 235
  // becomes 23.5.
  const double f_y = 0.1 * Get_Steel_Yield_Strength(grade, 10 * p.t_max);
  const TSV_Material material{f_y, f_y};
  // These calls evaluate the slot just filled, so the plates and the method code must already be
  // in place.
  d[14] = Shape_Factor(material, description, element, name, false);
  d[15] = Shape_Factor(material, description, element, name, true);
  return 3;
}

int Calc_TSV_Element(const TSV_Forces* forces, const TSV_Material* material, const Profile_Description*,
                     const Profile_Element* element, const char*, TSV_Result* result) {
  if (!element) return Calc_TSV(forces, material, nullptr, result);
  const std::int32_t code = element->method_code();
  const float* d = element->method_data();
  const Profile_Record& p = Current_Profile();
  TSV_Section s{};
  // Undoes the packing of _Init_TSV_Model; the mask removes the marker bit, so 0x1000053 gives
  // family 5 and type 3.
  s.family = (code >> 4) & 0xFFFFF;
  s.type = code & 15;
  s.alpha = p.alpha;
  s.y_S = p.y_s, s.z_S = p.z_s, s.y_M = p.y_m, s.z_M = p.z_m;
  s.y_R = d[0], s.z_R = d[1];
  s.y_o = d[2], s.z_o = d[3], s.b_o = d[8], s.t_o = d[9];
  s.y_u = d[6], s.z_u = d[7], s.b_u = d[12], s.t_u = d[13];
  s.y_s = d[4], s.z_s = d[5], s.h_s = d[10], s.t_s = d[11];
  return Calc_TSV(forces, material, &s, result);
}

namespace {

using cp850::symbols::kArrow;
using cp850::symbols::kEta;
using cp850::symbols::kLessEqual;
using cp850::symbols::kSigma;
using cp850::symbols::kTau;

// The tube and the rectangle have no flanges and report their shear force and torsion in the web
// fields. The factor 0.01 turns kNcm into kNm.
void Shear_Line(std::FILE* f, const char* p, const TSV_Result& r) {
  std::fprintf(f, "%sAusnutzung aus Schub:  V = %.2f kN,  M╬\\xp╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n"_cp, p, r.V_s,
               0.01 * r.M_xp_s, kArrow, kTau, r.U_tau);
}

}  // namespace

// Each block depends on the flag of the step before it, so a run that stopped early shows its last
// utilisation and no values that were not reached. A result without flags prints nothing and still
// returns 1.
int Write_TSV_Result(std::FILE* f, int, const char* prefix, const TSV_Result* result) {
  if (!f || !result) return 0;
  const char* p = prefix ? prefix : "";
  const TSV_Result& r = *result;
  const std::uint32_t fl = r.flags;
  if (fl & TSV_MODELLED) {
    if (fl & TSV_RING) {
      Shear_Line(f, p, r);
      if (fl & TSV_SHEAR_OK)
        std::fprintf(f, "%sReduktionsfaktor der Streckgrenze:  %s╬\\y,%s╬r = %.3f\n"_cp, p, kEta, kTau, r.rho_s);
      if ((fl & TSV_SHEAR_OK) && (fl & TSV_SECOND_OK)) {
        std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U╬\\N╬r = %.3f\n"_cp, p,
                     r.N_min, kLessEqual, kLessEqual, r.N_max, r.N, kArrow, r.U_N);
        if (fl & TSV_NORMAL_DONE) {
          std::fprintf(f,
                       "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp, p,
                       0.01 * r.M_R_min, kLessEqual, kLessEqual, 0.01 * r.M_R_max, 0.01 * r.M_y_R, kArrow, r.U_My);
          if ((fl & TSV_MOMENT_DONE) && (fl & TSV_U_VALID))
            std::fprintf(f, "%sAusnutzung aus Teilschnittgrößenverfahren:  U╬\\%s╬r = %.3f\n"_cp, p, kSigma, r.U);
        }
      }
    } else if (fl & TSV_RECT) {
      Shear_Line(f, p, r);
      std::fprintf(f, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M╬\\y╬r = %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp, p, r.N,
                   0.01 * r.M_y_R, kArrow, r.U_My);
      // For a rectangle M_u carries the moment about z and U_MS the utilisation under both
      // moments, not flange values.
      std::fprintf(f, "%sAusnutzung aus y/z-Biegung:  M╬\\z╬r = %.2f kNm,  U╬\\My╬r = %.3f  %s  U╬\\Myz╬r = %.3f\n"_cp,
                   p, 0.01 * r.M_u, r.U_My, kArrow, r.U_MS);
      std::fprintf(f, "%sAusnutzung aus Schub und Biegung:  U╬\\%s╬r = %.3f\n"_cp, p, kSigma, r.U);
    } else {
      const bool top = fl & TSV_TOP, bottom = fl & TSV_BOTTOM, web = fl & TSV_WEB;
      if (top)
        std::fprintf(f, "%sTeilschnittgrößen Gurt oben:  V╬\\o╬r = %.2f kN,  M╬\\xp,o╬r = %.2f kNm,  M╬\\Sa,o╬r = %.2f kNm\n"_cp,
                     p, r.V_o, 0.01 * r.M_xp_o, 0.01 * r.M_o);
      if (bottom)
        std::fprintf(f, "%sTeilschnittgrößen Gurt unten:  V╬\\u╬r = %.2f kN,  M╬\\xp,u╬r = %.2f kNm,  M╬\\Sa,u╬r = %.2f kNm\n"_cp,
                     p, r.V_u, 0.01 * r.M_xp_u, 0.01 * r.M_u);
      if (web)
        std::fprintf(f, "%sTeilschnittgrößen Steg:  V╬\\s╬r = %.2f kN,  M╬\\xp,s╬r = %.2f kNm\n"_cp, p, r.V_s,
                     0.01 * r.M_xp_s);
      std::fprintf(f, "%sTeilschnittgrößen Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M╬\\y,s╬r = %.2f kNm\n"_cp, p,
                   r.N, 0.01 * r.M_y_S);
      std::fprintf(f, "%sAusnutzung aus Schub:"_cp, p);
      const char* sep = "";
      // Returns an empty string first and a comma afterwards, so the list reads properly whichever
      // plates are missing. sep must be reset before each new list.
      const auto next = [&sep]() {
        const char* s = sep;
        sep = ",";
        return s;
      };
      if (top) std::fprintf(f, "%s  U╬\\%s,o╬r = %.3f"_cp, next(), kTau, r.U_tau_o);
      if (bottom) std::fprintf(f, "%s  U╬\\%s,u╬r = %.3f"_cp, next(), kTau, r.U_tau_u);
      if (web) std::fprintf(f, "%s  U╬\\%s,s╬r = %.3f"_cp, next(), kTau, r.U_tau_s);
      std::fprintf(f, "  %s  U╬\\%s╬r = %.3f\n"_cp, kArrow, kTau, r.U_tau);
      if (fl & TSV_SHEAR_OK) {
        std::fprintf(f, "%sReduktionsfaktoren der Streckgrenzen: "_cp, p);
        sep = "";
        if (top) std::fprintf(f, "%s  %s╬\\y,%s,o╬r = %.3f"_cp, next(), kEta, kTau, r.rho_o);
        if (bottom) std::fprintf(f, "%s  %s╬\\y,%s,u╬r = %.3f"_cp, next(), kEta, kTau, r.rho_u);
        if (web) std::fprintf(f, "%s  %s╬\\y,%s,s╬r = %.3f"_cp, next(), kEta, kTau, r.rho_s);
        std::fprintf(f, "\n");
        std::fprintf(f, "%sAusnutzung aus Gurtbiegung M╬\\Sa╬r: "_cp, p);
        sep = "";
        if (top) std::fprintf(f, "%s  U╬\\MS,o╬r = %.3f"_cp, next(), r.U_MS_o);
        if (bottom) std::fprintf(f, "%s  U╬\\MS,u╬r = %.3f"_cp, next(), r.U_MS_u);
        std::fprintf(f, "  %s  U╬\\MS╬r = %.3f\n"_cp, kArrow, r.U_MS);
        if (fl & TSV_SECOND_OK) {
          if (top)
            std::fprintf(f, "%sGrenznormalkräfte Gurt oben:  %.2f kN %s N╬\\o╬r %s %.2f kN\n"_cp, p, r.N_o_min, kLessEqual,
                         kLessEqual, r.N_o_max);
          if (bottom)
            std::fprintf(f, "%sGrenznormalkräfte Gurt unten:  %.2f kN %s N╬\\u╬r %s %.2f kN\n"_cp, p, r.N_u_min, kLessEqual,
                         kLessEqual, r.N_u_max);
          if (web)
            std::fprintf(f, "%sGrenznormalkräfte Steg:  %.2f kN %s N╬\\s╬r %s %.2f kN\n"_cp, p, r.N_s_min, kLessEqual, kLessEqual,
                         r.N_s_max);
          std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U╬\\N╬r = %.3f\n"_cp, p, r.N_min,
                       kLessEqual, kLessEqual, r.N_max, kArrow, r.U_N);
          if (fl & TSV_NORMAL_DONE)
            std::fprintf(f,
                         "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M╬\\y,s╬r %s %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp,
                         p, 0.01 * r.M_S_min, kLessEqual, kLessEqual, 0.01 * r.M_S_max, kArrow, r.U_My);
        }
      }
    }
  }
  // The rectangle is left out because its U was already printed above.
  if ((fl & (TSV_U_VALID | TSV_RECT)) == TSV_U_VALID)
    std::fprintf(f, "%sAusnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\%s,pl╬r = %.3f\n"_cp, p, kSigma, r.U);
  return 1;
}
