// Working copy of the surface design options: load, store, code switches.
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "baropts/surface_sheet.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"

// Keeps one working copy of the surface design options and moves values between it, a caller's
// record and the form shown on the sheet pages. Surface_Options_To_Sheet fills the copy: w.r takes
// the normalised record, and the two set pages take switches and list positions derived from it.
// Sheet_To_Surface_Options goes the other way, copying plain fields first and then applying the
// rules that turn page state back into record values. The code switches carry checks or materials
// from one set to the other inside the copy. They share this global state, so a load has to come
// before a store or a switch.
Surface_Options_Sheet_Values Surface_Options_Sheet_Copy;

namespace {

using R = Surface_Options_Record;
Surface_Options_Sheet_Values& w = Surface_Options_Sheet_Copy;

// Record members of one set that the load and store rules touch.
struct Set_Members {
  // Member pointers let one body of load and store rules serve both sets; the prefix finds the
  // same set's fields by name in the field table.
  const char* prefix;
  int32_t R::*concrete, R::*rebar, R::*stirrup, R::*restraint, R::*min_reinf, R::*wall,
      R::*strut_simplified, R::*load_age, R::*xc, R::*xf, R::*xw, R::*stress_mode, R::*joint,
      R::*carried_1, R::*crack_code;
  double R::*transverse, R::*strut, R::*eps_c2, R::*eps_c2u, R::*fck, R::*fyk, R::*stress_c,
      R::*stress_s, R::*factor_c, R::*factor_s, R::*reinf_angle;
  int32_t R::*joint_surface, R::*joint_tension;
  int32_t bending, shear, fatigue, crack, stress;
};
// The initialisers are positional, so their order has to match Set_Members. Two swapped entries of
// the same type would still compile and make the rules use the wrong field.
#define SET_MEMBERS(P, G)                                                                   \
  {#P "_",         &R::P##_Concrete_Pos,     &R::P##_Rebar_Pos,          &R::P##_Stirrup_Pos, \
   &R::P##_Restraint_Kind, &R::P##_Min_Reinf, &R::P##_Wall_Direction,                       \
   &R::P##_Strut_Simplified, &R::P##_Load_Age_Days, &R::P##_Exposure_XC,                    \
   &R::P##_Exposure_XF, &R::P##_Exposure_W,  &R::P##_Stress_Limit_Mode, &R::P##_Shear_Joint, \
   &R::P##_Carried_1, &R::P##_Crack_Code_1, &R::P##_Transverse_Factor, &R::P##_Strut_Angle, &R::P##_Eps_C2,        \
   &R::P##_Eps_C2u, &R::P##_Fck, &R::P##_Rebar_Fyk, &R::P##_Stress_Limit_Concrete,           \
   &R::P##_Stress_Limit_Steel, &R::P##_Stress_Factor_Concrete, &R::P##_Stress_Factor_Steel,  \
   &R::P##_Reinf_Angle, &R::P##_Joint_Surface, &R::P##_Tension_Across_Joint,                 \
   SURF_GROUP_##G##_BENDING, SURF_GROUP_##G##_SHEAR, SURF_GROUP_##G##_FATIGUE,              \
   SURF_GROUP_##G##_CRACK, SURF_GROUP_##G##_STRESS}
const Set_Members kDin = SET_MEMBERS(Din, DIN);
const Set_Members kEc2 = SET_MEMBERS(Ec2, EC2);
#undef SET_MEMBERS

// Compares addresses, not contents: a copy of kDin would be taken for the EC 2 set, so pass kDin
// and kEc2 themselves.
Surface_Sheet_Set& Page(const Set_Members& m) { return &m == &kDin ? w.din : w.ec2; }

// Record fields that the rules below load and store (suffix after the set
// prefix for the set fields).
constexpr std::string_view kRuleFields[] = {
    "Transform_Method", "D88_Full_Shear_Cover", "D88_Transverse_Factor", "D88_Restraint_Kind"};
// Store_Plain skips these names, so each needs its own rule in Store_Set; a name added here
// without one would not reach the record.
constexpr std::string_view kRuleSetFields[] = {
    "Transverse_Factor", "Restraint_Kind", "Strut_Angle", "Strut_Simplified", "Eps_C2",
    "Eps_C2u", "Load_Age_Days", "Exposure_XC", "Exposure_XF", "Exposure_W", "Min_Reinf",
    "Wall_Direction", "Stress_Limit_Mode", "Stress_Limit_Concrete", "Stress_Limit_Steel",
    "Stress_Factor_Concrete", "Stress_Factor_Steel", "Shear_Joint", "Crack_Code_1"};
// Values of the free concrete and of the free steel, stored only while the
// free entry is chosen.
constexpr std::string_view kFreeConcrete[] = {"Fck", "Exponent_N", "Ecm", "Fctm"};
constexpr std::string_view kFreeSteel[] = {"Rebar_Fyk", "Rebar_Ftk", "Rebar_Eps_Su", "Rebar_Es"};

template <std::size_t N>
bool In(const std::string_view (&list)[N], std::string_view s) {
  for (std::string_view x : list)
    if (x == s) return true;
  return false;
}

// Set prefix of a field name ("Din_", "Ec2_" or empty) and its suffix.
std::string_view Suffix(std::string_view name, bool* din, bool* ec2) {
  *din = name.substr(0, 4) == "Din_";
  *ec2 = name.substr(0, 4) == "Ec2_";
  return (*din || *ec2) ? name.substr(4) : name;
}

const Surface_Option_Field* Field_Named(std::string_view name) {
  for (int i = 0; i < Surface_Option_Field_Count; ++i)
    if (name == Surface_Option_Fields[i].name) return &Surface_Option_Fields[i];
  return nullptr;
}

// 114 is handled as 104 and 115 as 105; w.bridge keeps the difference that this mapping drops.
int Effective(int a) { return a == 114 ? 104 : a == 115 ? 105 : a; }

// Derives the switches that the load and store rules depend on, so it has to run before them
// whenever the application may have changed.
void Settings() {
  w.application = CurOb_Application_Number();
  w.effective = Effective(w.application);
  w.bridge = w.application == 114 || w.application == 115;
  w.newer = Get_Surface_Options_Mode() >= 2 && (w.effective == 104 || w.effective == 105);
  w.list_code = w.bridge ? 4 : w.effective == 94 ? 7 : 1;
}

bool Is_94_Or_103() { return w.effective == 94 || w.effective == 103; }

// ---- one set ------------------------------------------------------------------

void Load_Stress(const R& r, const Set_Members& m, Surface_Sheet_Set& p, bool as_stored) {
  p.stress_mode = r.*m.stress_mode;
  p.factor_concrete = r.*m.factor_c;
  p.factor_steel = r.*m.factor_s;
  p.stress_concrete = r.*m.stress_c;
  p.stress_steel = r.*m.stress_s;
  // With as_stored the five values stay exactly as the record has them, without a look at the
  // materials.
  if (as_stored) return;
  const double fc = Concrete_List_Strength(r.*m.concrete, r.*m.fck, w.list_code);
  const double fy = Rebar_List_Fyk(r.*m.rebar, r.*m.fyk, w.list_code);
  // In mode 1 the factors lead: 0.45 with a strength of 30 gives a stress of 13.5. Otherwise the
  // stresses lead, and 13.5 / 30 gives back 0.45.
  if (p.stress_mode == 1) {
    p.stress_concrete = p.factor_concrete * fc;
    p.stress_steel = p.factor_steel * fy;
  } else {
    p.factor_concrete = Surface_Sheet_Stress_Factor(p.stress_concrete, fc, p.factor_concrete);
    p.factor_steel = Surface_Sheet_Stress_Factor(p.stress_steel, fy, p.factor_steel);
  }
}

// The check options of a set (everything but its materials).
void Load_Set_Checks(const R& r, const Set_Members& m, Surface_Sheet_Set& p, bool stress_as_stored) {
  // The switches have no record field of their own. A transverse factor under 0.01 or a restraint
  // kind of 3 or more means off, and a strut angle under 0.1 means minimised.
  p.transverse_on = r.*m.transverse >= 0.01;
  p.restraint_on = r.*m.restraint < 3;
  p.restraint_kind = r.*m.restraint < 2 ? r.*m.restraint : 2;
  p.strut_minimised = r.*m.strut < 0.1;
  p.t0 = r.*m.load_age;
  p.exposure_on = r.*m.xc > 0;
  // Record values count from 1 with 0 for none, page positions from 0. A stored XF of 3 becomes
  // position 2, and 0 becomes 10, the "---" entry; in the third list that entry is 4. Store_Set
  // reverses this.
  p.exposure[0] = r.*m.xc - 1 < 0 ? 0 : r.*m.xc - 1;
  p.exposure[1] = r.*m.xf < 1 ? 10 : r.*m.xf - 1;
  p.exposure[2] = r.*m.xw < 1 ? 4 : r.*m.xw - 1;
  // Positions beyond their lists show "---" (the first list has none: "X0").
  if (p.exposure[0] > 10) p.exposure[0] = 0;
  if (p.exposure[1] > 10) p.exposure[1] = 10;
  if (p.exposure[2] > 4) p.exposure[2] = 4;
  p.min_reinf_on = r.*m.min_reinf > 0;
  // The application can fix the kind: 3 for 94 and 103, 2 for 104 and therefore also for 114.
  // Elsewhere the record decides. Store_Set applies the same rule again.
  p.min_reinf_kind = Is_94_Or_103() ? 3 : w.effective == 104 ? 2 : r.*m.min_reinf;
  p.wall_direction = w.bridge ? 0 : w.effective == 121 ? 1 : r.*m.wall;
  p.crack_code = r.*m.crack_code == 4 ? 1 : 0;
  Load_Stress(r, m, p, stress_as_stored);
}

// Fills one page from r and then corrects w.r, so w.r must already hold the copied record and
// Settings must have run. The corrections do not go back into the caller's record.
void Load_Set(const R& r, const Set_Members& m) {
  Surface_Sheet_Set& p = Page(m);
  // Page and record hold these strains with opposite signs: 2.0 in one is -2.0 in the other.
  p.eps_c2 = -(r.*m.eps_c2);
  p.eps_c2u = -(r.*m.eps_c2u);
  Load_Set_Checks(r, m, p, false);
  p.compute_creep = p.compute_shrinkage = 0;
  p.ecm_button = p.fctm_button = 0;
  // Without the newer groups the joint fields are reset to 0 and the angle to 90, so values from
  // the record cannot linger unseen in the copy. A stirrup position past the free entry falls back
  // to 2.
  if (!w.newer) {
    w.r.*m.joint = 0;
    w.r.*m.joint_surface = 0;
    w.r.*m.joint_tension = 0;
    w.r.*m.reinf_angle = 90.0;
    if (w.r.*m.stirrup > Stirrup_List_Free_Index(w.list_code, 0)) w.r.*m.stirrup = 2;
  }
  if (!Is_94_Or_103()) w.r.*m.carried_1 = 0;
}

// Writes the fields that need a rule, one block per group bit; blocks outside the mask leave r as
// it is. Has to follow Store_Plain, because it reads the concrete position and the free-steel
// values back from r.
void Store_Set(R& r, const Set_Members& m, int32_t mask) {
  const Surface_Sheet_Set& p = Page(m);
  const bool free_concrete = r.*m.concrete == Concrete_List_Free_Index(w.list_code);
  if (mask & m.bending) {
    r.*m.transverse = p.transverse_on ? w.r.*m.transverse : 0.0;
    if (free_concrete) {
      r.*m.eps_c2 = -p.eps_c2;
      r.*m.eps_c2u = -p.eps_c2u;
    }
    if (p.exposure_on) {
      r.*m.xc = p.exposure[0] + 1;
      r.*m.xf = p.exposure[1] >= 10 ? 0 : p.exposure[1] + 1;
      r.*m.xw = p.exposure[2] >= 4 ? 0 : p.exposure[2] + 1;
    } else {
      // XC = 0 is enough to make the next load show the exposure as off, so XF and W keep what r
      // has.
      r.*m.xc = 0;
    }
    r.*m.min_reinf = !p.min_reinf_on          ? 0
                     : Is_94_Or_103()          ? 3
                     : w.effective == 104      ? 2
                                               : p.min_reinf_kind;
    r.*m.wall = p.wall_direction;
  }
  if (mask & m.shear) {
    // An angle of 0.0 stands for minimised and loads as such. The simplified flag belongs to that
    // choice and is cleared when an angle is given.
    r.*m.strut = p.strut_minimised ? 0.0 : w.r.*m.strut;
    r.*m.strut_simplified = p.strut_minimised ? w.r.*m.strut_simplified : 0;
    r.*m.joint = w.newer ? w.r.*m.joint : 0;
    r.*m.stirrup = w.r.*m.stirrup;
    if (!w.newer) {
      // Grades beyond the free grade (13) are not offered without the newer
      // groups: such a stirrup steel becomes the free entry, and a free
      // stirrup steel takes the longitudinal free-steel values. The EC 2 set
      // tests against the lists of the buildings.
      const int code = &m == &kEc2 ? 1 : w.list_code;
      int grade = Rebar_List_To_Grade(r.*m.stirrup, code);
      if (grade > 13) {
        const int free = Stirrup_List_Free_Index(code, 0);
        if (free >= 0) r.*m.stirrup = free;
        grade = 13;
      }
      if (grade == 13) {
        const std::string prefix = m.prefix;
        for (const char* s : {"Fyk", "Ftk", "Eps_Su", "Es"}) {
          // Reads from r, not w.r, so the stirrup steel gets the values the record really ends up
          // with for the longitudinal steel.
          const Surface_Option_Field* from = Field_Named(prefix + "Rebar_" + s);
          const Surface_Option_Field* to = Field_Named(prefix + "Stirrup_Steel_" + s);
          if (from && to) Set_Surface_Option_Value(&r, *to, Surface_Option_Value(&r, *from));
        }
      }
    }
  }
  // Adding 0.1 moves the rounding point from .5 to about .4: 28 stays 28, while a t0 of 28.45
  // would be stored as 29.
  if (mask & m.fatigue) r.*m.load_age = static_cast<int32_t>(std::lround(p.t0 + 0.1));
  if (mask & m.crack) {
    r.*m.restraint = p.restraint_on ? p.restraint_kind : 3;
    r.*m.crack_code = p.crack_code ? 4 : 1;
  }
  if (mask & m.stress) {
    r.*m.stress_mode = p.stress_mode;
    // Strengths come from the materials in w.r, since r may still hold others when the material
    // groups are outside the mask. The leading side is stored as it stands and the other derived
    // from it.
    const double fc = Concrete_List_Strength(w.r.*m.concrete, w.r.*m.fck, w.list_code);
    const double fy = Rebar_List_Fyk(w.r.*m.rebar, w.r.*m.fyk, w.list_code);
    if (p.stress_mode == 1) {
      r.*m.factor_c = p.factor_concrete;
      r.*m.factor_s = p.factor_steel;
      r.*m.stress_c = p.factor_concrete * fc;
      r.*m.stress_s = p.factor_steel * fy;
    } else {
      r.*m.stress_c = p.stress_concrete;
      r.*m.stress_s = p.stress_steel;
      r.*m.factor_c = Surface_Sheet_Stress_Factor(p.stress_concrete, fc, p.factor_concrete);
      r.*m.factor_s = Surface_Sheet_Stress_Factor(p.stress_steel, fy, p.factor_steel);
    }
  }
}

// Every grouped field of the mask that no rule handles, from the copy.
void Store_Plain(R& r, int32_t mask) {
  const int concrete_free = Concrete_List_Free_Index(w.list_code);
  const int steel_free = Rebar_List_Free_Index(w.list_code, 0);
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    const Surface_Option_Field& f = Surface_Option_Fields[i];
    if ((f.groups & mask) == 0) continue;
    bool din = false, ec2 = false;
    const std::string_view s = Suffix(f.name, &din, &ec2);
    // The prefix decides which list applies. Skipping here keeps the raw value in w.r from being
    // stored in place of the one the page state calls for.
    if ((din || ec2) ? In(kRuleSetFields, s) : In(kRuleFields, s)) continue;
    if (din || ec2) {
      const Set_Members& m = din ? kDin : kEc2;
      if (In(kFreeConcrete, s) && w.r.*m.concrete != concrete_free) continue;
      if (In(kFreeSteel, s) && w.r.*m.rebar != steel_free) continue;
    }
    Set_Surface_Option_Value(&r, f, Surface_Option_Value(&w.r, f));
  }
}

}  // namespace

// Gives the stress as a share of the strength, such as 13.5 / 30 = 0.45. If either number is not
// finite, or the strength is closer to zero than 1e-9, the old factor is returned, which avoids a
// division by zero.
double Surface_Sheet_Stress_Factor(double value, double strength, double old_factor) {
  if (!std::isfinite(value) || !std::isfinite(strength) || std::fabs(strength) < 1e-9)
    return old_factor;
  return value / strength;
}

int Surface_Sheet_Accepts(int a) {
  switch (a) {
    case 94: case 103: case 104: case 105: case 121: case 114: case 115: return 1;
    default: return 0;
  }
}

int Surface_Sheet_Default_Mask(int page_mask) {
  // Bits 0 to 4 are set for every page mask, and the pages add their groups. A page_mask of 2
  // gives 0x1F | 0x3C0 = 0x3DF.
  int32_t mask = 1 | 0x1E;
  if (page_mask & 2) mask |= 0x3C0;
  if (page_mask & 4) mask |= 0xF800 | SURF_GROUP_DIN_WATERTIGHT | SURF_GROUP_DIN_CARRIED;
  if (page_mask & 16)
    mask |= 0x3E0000 | SURF_GROUP_EC2_WATERTIGHT | SURF_GROUP_EC2_CARRIED |
            SURF_GROUP_EC2_DEFLECTION;
  return mask;
}

// A null record or an application that is not accepted leaves the working copy untouched.
// Otherwise the caller's record is itself normalised in place before it is copied.
void Surface_Options_To_Sheet(Surface_Options_Record* record) {
  if (!record || !Surface_Sheet_Accepts(CurOb_Application_Number())) return;
  Surface_Options_Normalise(record);
  Settings();
  w.r = *record;
  const R& r = *record;
  w.transform_method = (w.effective == 105 || w.effective == 121) ? 0 : r.Transform_Method;
  w.d88_full_cover_on = r.D88_Full_Shear_Cover == 1 || r.D88_Full_Shear_Cover == 2;
  // Record and page number the range in opposite order: record 2 is page 1, and record 1 is page
  // 2. The store swaps them back.
  w.d88_full_cover_range = r.D88_Full_Shear_Cover == 2 ? 1 : 2;
  w.d88_transverse_on = r.D88_Transverse_Factor >= 0.01;
  w.d88_restraint_on = r.D88_Restraint_Kind < 3;
  w.d88_restraint_kind = r.D88_Restraint_Kind < 2 ? r.D88_Restraint_Kind : 2;
  Load_Set(r, kDin);
  Load_Set(r, kEc2);
  double density = 0.0;
  const int cls = Get_Surface_Class_Limit(record, &density);
  w.host_class_flag = cls >= 0;
  w.host_class = cls;
  w.host_density = density;
  // For a bridge, a class past the free entry clears the flag, and the position is held at the
  // free entry.
  if (w.bridge && cls > Concrete_List_Free_Index(w.list_code)) {
    w.host_class_flag = 0;
    w.host_class = Concrete_List_Free_Index(w.list_code);
  }
}

int Sheet_To_Surface_Options(Surface_Options_Record* record) {
  if (!record) return 0;
  Settings();
  int32_t mask = record->Group_Mask;
  // A Group_Mask of 0 stands for the default groups of the current pages, not for storing nothing.
  if (mask == 0) mask = Surface_Sheet_Default_Mask(Get_Surface_Options_Page_Mask());
  R& r = *record;
  Store_Plain(r, mask);
  // For 105 and 121 the page shows 0 but the record gets 2, whatever the page holds.
  if (mask & SURF_GROUP_GENERAL)
    r.Transform_Method = (w.effective == 105 || w.effective == 121) ? 2 : w.transform_method;
  if (mask & SURF_GROUP_D88_BENDING)
    r.D88_Transverse_Factor = w.d88_transverse_on ? w.r.D88_Transverse_Factor : 0.0;
  if (mask & SURF_GROUP_D88_SHEAR)
    r.D88_Full_Shear_Cover = !w.d88_full_cover_on ? 0 : w.d88_full_cover_range == 2 ? 1 : 2;
  if (mask & SURF_GROUP_D88_CRACK) r.D88_Restraint_Kind = w.d88_restraint_on ? w.d88_restraint_kind : 3;
  // Has to come after Store_Plain, which may have copied a class from w.r that -1 then replaces.
  if (mask & SURF_GROUP_DIN_CRACK) r.Din_Crack_Width_Class = -1;
  Store_Set(r, kDin, mask);
  Store_Set(r, kEc2, mask);
  return Surface_Options_Normalise(record);
}

// ---- code switches ------------------------------------------------------------

namespace {

// Values of a set that the check switch leaves alone.
constexpr std::string_view kNotChecks[] = {
    "Density", "Concrete_From_Material", "Concrete_Pos", "Rebar_Pos", "Stirrup_Pos", "Alpha",
    "Fck", "Eps_C2", "Eps_C2u", "Exponent_N", "Ecm", "Fctm", "Rebar_Fyk", "Rebar_Ftk",
    "Rebar_Eps_Su", "Rebar_Es", "Stirrup_Steel_Fyk", "Stirrup_Steel_Ftk", "Stirrup_Steel_Eps_Su",
    "Stirrup_Steel_Es", "Sigma_Rd_Max_Factor", "Watertight_Check", "Min_Depth_XD", "Carried_1",
    "Carried_2", "Carried_4"};
constexpr std::string_view kMaterials[] = {
    "Density", "Concrete_From_Material", "Concrete_Pos", "Fck", "Eps_C2", "Eps_C2u",
    "Exponent_N", "Ecm", "Fctm", "Rebar_Pos", "Stirrup_Pos", "Rebar_Fyk", "Rebar_Ftk",
    "Rebar_Eps_Su", "Rebar_Es"};

// For every suffix with a field in both sets that passes the filter, calls
// fn(from-field, to-field).
template <class Filter, class Fn>
void Twins(const char* from_prefix, const char* to_prefix, Filter keep, Fn fn) {
  for (int i = 0; i < Surface_Option_Field_Count; ++i) {
    const std::string_view name = Surface_Option_Fields[i].name;
    if (name.substr(0, 4) != from_prefix) continue;
    // The prefix match proves that the name has at least four characters, so substr(4) cannot
    // throw.
    const std::string_view s = name.substr(4);
    if (!keep(s)) continue;
    const Surface_Option_Field* to = Field_Named(std::string(to_prefix) + std::string(s));
    if (to) fn(Surface_Option_Fields[i], *to);
  }
}

}  // namespace

// Carries the check options to the target set and leaves its materials alone. Returns 1 when done
// or when both codes are equal and nonzero; the returns of 0 come before the copy is changed.
int Surface_Options_Code_Switch(int from, int to) {
  if (from == 0 || to == 0) return 0;
  if (from == to) return 1;
  if (!Surface_Sheet_Accepts(CurOb_Application_Number())) return 0;
  R* scratch = new (std::nothrow) R{};
  if (!scratch) return 0;
  const Surface_Sheet_Set source = from == SURF_SET_EC2 ? w.ec2 : w.din;
  // Storing into scratch turns page switches and positions into record values, the form that the
  // copying by field needs.
  Sheet_To_Surface_Options(scratch);
  const auto checks = [](std::string_view s) { return !In(kNotChecks, s); };
  // The Din_ fields of scratch are the common stopover: EC 2 checks move onto them first, so the
  // next pass can read Din_ fields whatever the source was.
  if (from == SURF_SET_EC2)
    Twins("Ec2_", "Din_", checks, [&](const Surface_Option_Field& a, const Surface_Option_Field& b) {
      Set_Surface_Option_Value(scratch, b, Surface_Option_Value(scratch, a));
    });
  Settings();
  const Set_Members& target = to == SURF_SET_EC2 ? kEc2 : kDin;
  Twins("Din_", to == SURF_SET_EC2 ? "Ec2_" : "Din_", checks,
        [&](const Surface_Option_Field& a, const Surface_Option_Field& b) {
          Set_Surface_Option_Value(&w.r, b, Surface_Option_Value(scratch, a));
        });
  // The page forms of the target follow its new record values.
  Surface_Sheet_Set& p = Page(target);
  // Passing true keeps the transferred stresses and factors. The target may have another concrete,
  // and deriving them again from its strength would change them.
  Load_Set_Checks(w.r, target, p, true);
  // Load_Set_Checks does not set these two page switches, so they are carried over separately.
  p.compute_creep = source.compute_creep;
  p.compute_shrinkage = source.compute_shrinkage;
  delete scratch;
  return 1;
}

// Moves the materials and leaves the checks alone. Equal codes return 1 even if they name neither
// set; otherwise an unknown code returns 0 with nothing changed.
int Surface_Options_Code_Switch_DIN_EC2(int from, int to) {
  if (from == to) return 1;
  const auto ok = [](int c) { return c == SURF_SET_DIN || c == SURF_SET_EC2; };
  if (!ok(from) || !ok(to)) return 0;
  R* scratch = new (std::nothrow) R{};
  if (!scratch) return 0;
  const char* fp = from == SURF_SET_EC2 ? "Ec2_" : "Din_";
  const char* tp = to == SURF_SET_EC2 ? "Ec2_" : "Din_";
  const auto materials = [&](std::string_view s) {
    return In(kMaterials, s) || (s == "Alpha" && from == SURF_SET_DIN);
  };
  // With the same prefix twice, a field is paired with itself: this pass saves the source
  // materials in scratch, and the next writes them under the other prefix.
  Twins(fp, fp, materials, [&](const Surface_Option_Field& a, const Surface_Option_Field&) {
    Set_Surface_Option_Value(scratch, a, Surface_Option_Value(&w.r, a));
  });
  Twins(fp, tp, materials, [&](const Surface_Option_Field& a, const Surface_Option_Field& b) {
    Set_Surface_Option_Value(&w.r, b, Surface_Option_Value(scratch, a));
  });
  // Alpha is carried from DIN to EC 2 but not back; the DIN value becomes 0.0 instead.
  if (to == SURF_SET_DIN) w.r.Din_Alpha = 0.0;
  Surface_Sheet_Set& src = from == SURF_SET_EC2 ? w.ec2 : w.din;
  Surface_Sheet_Set& dst = to == SURF_SET_EC2 ? w.ec2 : w.din;
  // Store_Set takes the strains of a free concrete from the page, so copying the fields in w.r
  // would not be enough.
  dst.eps_c2 = src.eps_c2;
  dst.eps_c2u = src.eps_c2u;
  delete scratch;
  return 1;
}
