// Normalisation of the bar design options per application and design code.
#include "baropts/bar_options_normalise.hpp"

#include <cstdint>
#include <initializer_list>

#include "baropts/bar_options.hpp"
#include "common/memory.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"

namespace {

constexpr const char* kAllocSource = "zqltruva2/stbemop";

// Module values kept between calls.
double g_material_concrete_density = 0.0;
// Working set of Refresh_Material, reused by each call. It holds pointers to allocated entries
// only while that function runs, and because it is shared, two normalisations must not overlap.
Material_Set g_material_set{};

// What the rules need to know about the running application.
struct Rules {
  int application;      // as the desktop reports it
  int effective;        // 114 → 104, 115 → 105, 35 → 33
  bool din_fb102;       // 114 and 115
  bool older_path;      // mode switch below 2
  int list_code;        // grade-list code
  bool joint_allowed;   // shear joint allowed (newer path)
  bool clamp_stirrups;  // stirrup positions beyond " frei" become 2
  // Besides setting the slab strip, this flag makes Common_Rules clear the short-term load on the
  // newer path too. It is set for applications 56 and 94.
  bool force_slab_strip;
  bool reset_plain;
  bool stirrup_angle_90;
  // A minimum reinforcement choice above 0 becomes 2; 0 stays off.
  bool min_reinf_2;
  int lattice;          // lattice-girder entries in the steel lists
};

// Works in layers, and the later ones win: defaults, then the case of the effective application,
// then the list code of 114 and 115, and last the restrictions of the older path.
Rules Rules_For(int application, int mode, int member_kind) {
  Rules r{};
  r.application = application;
  r.effective = Bar_Options_Effective_Application(application);
  r.din_fb102 = application == 114 || application == 115;
  r.older_path = mode < 2;
  r.list_code = 1;
  r.joint_allowed = false;
  r.clamp_stirrups = true;
  r.force_slab_strip = false;
  r.reset_plain = true;
  r.stirrup_angle_90 = true;
  r.min_reinf_2 = false;
  switch (r.effective) {
    case 32:
      r.list_code = 2;
      r.joint_allowed = true;
      r.clamp_stirrups = false;
      break;
    case 56:
      r.list_code = 2;
      r.force_slab_strip = true;
      r.reset_plain = false;
      break;
    case 58:
      r.min_reinf_2 = true;
      break;
    case 80:
      r.stirrup_angle_90 = false;
      break;
    case 94:
      r.list_code = 7;
      r.force_slab_strip = true;
      break;
    case 103:
      r.reset_plain = false;
      break;
    case 104:
      // The kind -1 passes like 1 and 2. Kind 3 loses the joint here but keeps it under
      // application 220.
      r.joint_allowed = member_kind == -1 || member_kind == 1 || member_kind == 2;
      r.min_reinf_2 = true;
      break;
    case 105:
      r.reset_plain = false;
      break;
    case 220:
      r.joint_allowed =
          member_kind == -1 || member_kind == 1 || member_kind == 2 || member_kind == 3;
      // For 220, kind 3 has the joint and free stirrup positions, kind 1 has the joint with
      // clamping, and kind 4 has clamping and no joint.
      r.clamp_stirrups = !(member_kind == -1 || member_kind == 3);
      r.stirrup_angle_90 = false;
      break;
    default:
      break;
  }
  // Tests the reported number, since 114 and 104 share a case above: 114 ends with list code 4,
  // while 104 itself keeps 1.
  if (r.din_fb102) r.list_code = 4;
  // Has to follow the switch, because it takes back what a case granted. Application 32 in mode 1
  // therefore ends without the joint and with clamping.
  if (r.older_path) {
    r.joint_allowed = false;
    r.clamp_stirrups = true;
  }
  r.lattice = (application == 220 && mode >= 2) ? 1 : 0;
  return r;
}

// Both limits are allowed values and low must not exceed high: with 0 and 11, -3 becomes 0, 11
// stays and 12 becomes 11.
void Clamp(int32_t& value, int low, int high) {
  if (value < low) value = low;
  if (value > high) value = high;
}

// Last valid position of a grade list of the list code (with the lattice
// girder after the free entry when the lists carry it).
int Last_Concrete_Position(int list_code) {
  // The free entry closes the list, so its index is the last position. A negative index means the
  // list has none; then the list is built to count its entries, and an empty one gives 0.
  const int free = Concrete_List_Free_Index(list_code);
  if (free >= 0) return free;
  int count = 0;
  Build_Concrete_List(list_code, &count);
  return count > 0 ? count - 1 : 0;
}

int Last_Steel_Position(int list_code, int lattice, bool stirrups) {
  const int free = stirrups ? Stirrup_List_Free_Index(list_code, lattice)
                            : Rebar_List_Free_Index(list_code, lattice);
  // With lattice-girder entries the list runs two positions past the free entry, so a free index
  // of 9 gives 11. List code 3 is exempt.
  if (free >= 0) return free + (lattice && list_code != 3 ? 2 : 0);
  int count = 0;
  if (stirrups)
    Build_Stirrup_List(list_code, &count, lattice);
  else
    Build_Rebar_List(list_code, &count, lattice);
  return count > 0 ? count - 1 : 0;
}

// Positions and choices read from files index fixed tables: keep them
// inside those tables.
void Clamp_Positions(Bar_Options_Record* o, const Rules& rules) {
  const int last_concrete = Last_Concrete_Position(rules.list_code);
  for (int32_t* p : {&o->Din_Concrete_Pos, &o->Ec2_Concrete_Pos}) {
    // The range comes first so that the separator lookup receives a position inside the list. The
    // skip is needed because a separator is a list row but not a grade.
    Clamp(*p, 0, last_concrete);
    *p = Concrete_List_Skip_Separator(*p, rules.list_code);
  }
  const int last_rebar = Last_Steel_Position(rules.list_code, rules.lattice, false);
  for (int32_t* p : {&o->Din_Rebar_Pos, &o->Ec2_Rebar_Pos}) {
    Clamp(*p, 0, last_rebar);
    *p = Rebar_List_Skip_Separator(*p, rules.list_code);
  }
  // Stirrup positions are only brought into range here; any replacement by 2 has already happened
  // in Path_Rules.
  const int last_stirrup = Last_Steel_Position(rules.list_code, rules.lattice, true);
  for (int32_t* p : {&o->Din_Stirrup_Pos, &o->Ec2_Stirrup_Pos}) Clamp(*p, 0, last_stirrup);

  // Exposure classes: 12 corrosion, 11 attack and 5 moisture entries.
  Clamp(o->Din_Exposure_XC, 0, 11);
  Clamp(o->Ec2_Exposure_XC, 0, 11);
  Clamp(o->Din_Exposure_XF, 0, 10);
  Clamp(o->Ec2_Exposure_XF, 0, 10);
  Clamp(o->Din_Exposure_W, 0, 4);
  Clamp(o->Ec2_Exposure_W, 0, 4);
  // Fire-resistance classes: F 30 .. F 180 and R 30 .. R 240.
  Clamp(o->Din_Fire_Resistance, 0, 4);
  // Six classes (R 30, 60, 90, 120, 180, 240) against five in the DIN list, hence the higher
  // limit.
  Clamp(o->Ec2_Fire_Resistance, 0, 5);
  // Crack-width methods 1 to 4.
  Clamp(o->D88_Crack_Method, 1, 4);
  // The methods count from 1, unlike the positions above, so an unset 0 becomes method 1.
  Clamp(o->Din_Crack_Method, 1, 4);
  Clamp(o->Ec2_Crack_Method, 1, 4);
  // Base stirrups as bars: 12 diameters.
  Clamp(o->Din_Base_Stirrup_Dia_Pos, 0, 11);
  Clamp(o->Ec2_Base_Stirrup_Dia_Pos, 0, 11);
}

void Path_Rules(Bar_Options_Record* o, const Rules& rules) {
  // Taken without lattice entries, so lattice positions, which lie behind the free entry, also
  // count as beyond it.
  const int stirrup_free = Stirrup_List_Free_Index(rules.list_code, 0);
  auto clamp_stirrups = [&] {
    // Falls back to 2, not to the nearest valid position. With the free entry at 9, position 15
    // becomes 2; had Clamp_Positions run first without lattice entries, it would have arrived as 9
    // and stayed.
    if (o->Din_Stirrup_Pos > stirrup_free) o->Din_Stirrup_Pos = 2;
    if (o->Ec2_Stirrup_Pos > stirrup_free) o->Ec2_Stirrup_Pos = 2;
  };
  // The older path switches off creep, shear joint and plain concrete and returns, so the rules
  // further down, including the default for the cover, apply to the newer path alone.
  if (rules.older_path) {
    o->Din_Creep_Shrinkage = o->Ec2_Creep_Shrinkage = 0;
    o->Din_Shear_Joint = o->Ec2_Shear_Joint = 0;
    // These two calls take no record: they change option state outside it, which later calls will
    // see as well.
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Creep_Group(0);
    clamp_stirrups();
    // Has to be set before Common_Rules runs, which reads this switch when it adjusts k_zt0.
    o->Din_Crack_Load_Limit = o->Ec2_Crack_Load_Limit = o->D88_Crack_Load_Limit = 1;
    o->Din_Plain_Concrete = o->Ec2_Plain_Concrete = 0;
    return;
  }
  if (rules.din_fb102)
    o->Din_Crack_Load_Limit = o->Ec2_Crack_Load_Limit = o->D88_Crack_Load_Limit = 1;
  // A cleared flag makes Refresh_Material calculate with zero creep and shrinkage, while the
  // entered coefficients stay in the record.
  if (Get_Bar_Options_Creep_Group() == 0) o->Din_Creep_Shrinkage = o->Ec2_Creep_Shrinkage = 0;
  if (!rules.joint_allowed) o->Din_Shear_Joint = o->Ec2_Shear_Joint = 0;
  if (rules.clamp_stirrups) clamp_stirrups();
  // Catches unset and negative covers alike; an entered value from 0.001 upwards is kept.
  if (o->Din_Cover_Compression < 0.001) o->Din_Cover_Compression = 3.0;
  if (o->Ec2_Cover_Compression < 0.001) o->Ec2_Cover_Compression = 3.0;
}

// Used where inner and outer face share one crack width. Application 56 is the exception in
// Common_Rules: it is not sent here and keeps its own outer widths.
void Outer_Crack_Widths(Bar_Options_Record* o) {
  o->Din_Crack_Width_Outer = o->Din_Crack_Width;
  o->Ec2_Crack_Width_Outer = o->Ec2_Crack_Width;
}

// Expects Path_Rules to have run. Later steps overwrite earlier ones, so the order of the blocks
// matters.
void Common_Rules(Bar_Options_Record* o, const Rules& rules) {
  const int e = rules.effective;
  if (o->Din_Alpha < 0.001) o->Din_Alpha = 0.85;
  // Lower bound for entered exponents. Refresh_Material later replaces the value for class indices
  // 0 to 29, so the bound matters for the remaining ones.
  if (o->Din_Exponent_N < 1.0) o->Din_Exponent_N = 1.0;
  if (o->Ec2_Exponent_N < 1.0) o->Ec2_Exponent_N = 1.0;

  if (rules.stirrup_angle_90) o->Din_Stirrup_Angle = o->Ec2_Stirrup_Angle = 90.0;

  if (rules.min_reinf_2) {
    if (o->Din_Min_Reinf > 0) o->Din_Min_Reinf = 2;
    if (o->Ec2_Min_Reinf > 0) o->Ec2_Min_Reinf = 2;
  } else if (e == 33 || e == 56 || e == 94) {
    // As above, a choice above 0 is replaced, here by 3, and 0 stays off.
    if (o->Din_Min_Reinf > 0) o->Din_Min_Reinf = 3;
    if (o->Ec2_Min_Reinf > 0) o->Ec2_Min_Reinf = 3;
  } else if (e == 84) {
    o->Din_Min_Reinf = o->Ec2_Min_Reinf = 0;
    // Kinds below 3 are merged into 1, so 2 becomes 1 and 3 stays. The k_zt0 rule at the end uses
    // the same limit.
    for (int32_t* kind : {&o->D88_Restraint_Kind, &o->Din_Restraint_Kind, &o->Ec2_Restraint_Kind})
      if (*kind < 3) *kind = 1;
  }

  if (e == 58) {
    // 1 is tension reinforcement in the listings, and a ratio of 100 percent amounts to no upper
    // limit.
    o->Rebar_Arrangement = 1;
    o->Din_Fire_Design = o->Ec2_Fire_Design = 0;
    o->Max_Reinf_Ratio = 100.0;
    if (rules.reset_plain) o->Din_Plain_Concrete = o->Ec2_Plain_Concrete = 0;
  } else {
    if (e == 32 || e == 33) {
      o->Max_Reinf_Ratio = 100.0;
      // Applications 32 and 33 keep their fire design choice, so a negative reduction is raised to
      // 0; the others have fire design switched off.
      if (o->Din_Fire_Strength_Reduction < 0) o->Din_Fire_Strength_Reduction = 0;
      if (o->Ec2_Fire_Strength_Reduction < 0) o->Ec2_Fire_Strength_Reduction = 0;
    } else {
      o->Din_Fire_Design = o->Ec2_Fire_Design = 0;
    }
    if (rules.force_slab_strip) o->Din_Slab_Strip = o->Ec2_Slab_Strip = 1;
    if (rules.reset_plain) o->Din_Plain_Concrete = o->Ec2_Plain_Concrete = 0;
  }

  if (e != 32 && e != 33) o->Din_Min_Tensile = o->Ec2_Min_Tensile = 0;
  if (e != 33) o->Din_Fire_Density = o->Ec2_Fire_Density = 2300.0;

  bool to_last_group = false;  // the rules of 32, 56 and 94 below
  // Set for application 94, which thereby skips the next block and keeps its buckling switch. It
  // gets here on both paths because force_slab_strip is set for it.
  bool done = false;
  if (rules.older_path || rules.force_slab_strip) {
    o->Din_Short_Term_Load = o->Ec2_Short_Term_Load = 0;
    if (e == 94) {
      o->Din_Slow_Hardening = o->Ec2_Slow_Hardening = 0;
      o->Din_Shear_Design = o->Ec2_Shear_Design = 0;
      Outer_Crack_Widths(o);
      to_last_group = true;
      done = true;
    }
  }
  if (!done) {
    o->Din_Buckling_Check = o->Ec2_Buckling_Check = 0;
    if (e == 32) {
      o->Din_Fire_Accuracy = o->Ec2_Fire_Accuracy = 1;
      Outer_Crack_Widths(o);
      to_last_group = true;
    } else if (e == 56) {
      to_last_group = true;
    } else {
      Outer_Crack_Widths(o);
      o->Din_Plain_Concrete = o->Ec2_Plain_Concrete = 0;
      o->Din_Fire_Option_G = o->Ec2_Fire_Option_G = 0;
      // Application 33 keeps this switch; 32, 56 and 94 lose it in the last group.
      if (e != 33) o->Din_Fire_Design_Switch = o->Ec2_Fire_Design_Switch = 0;
    }
  }
  if (to_last_group) {
    o->Din_Plain_Concrete = o->Ec2_Plain_Concrete = 0;
    o->Din_Fire_Option_G = o->Ec2_Fire_Option_G = 0;
    o->Din_Fire_Design_Switch = o->Ec2_Fire_Design_Switch = 0;
  }

  // k_zt0 is at least k_zt when the restraint check is made.
  if (o->Din_Crack_Load_Limit && o->Din_Restraint_Kind < 3 && o->Din_Kzt0 < o->Din_Kzt)
    o->Din_Kzt0 = o->Din_Kzt;
  // Example: k_zt 0.6 with k_zt0 0.4 raises k_zt0 to 0.6. With the limit switch off or a restraint
  // kind from 3 upwards, both values stay as entered.
  if (o->Ec2_Crack_Load_Limit && o->Ec2_Restraint_Kind < 3 && o->Ec2_Kzt0 < o->Ec2_Kzt)
    o->Ec2_Kzt0 = o->Ec2_Kzt;
}

// The concrete that the host's material data name, for one code block.
void Material_Concrete_Block(int& position, int properties_code, int list_code,
                             int32_t& concrete_pos, double& density, double fck,
                             int32_t stress_limit_mode, double& stress_limit,
                             double& stress_factor) {
  // The position is passed by reference, so a step over a separator also reaches the second code
  // block and the value stored at the end.
  position = Concrete_List_Skip_Separator(position, list_code);
  int kind = -1;
  Concrete_List_Properties(properties_code, position, g_material_concrete_density, &kind,
                           nullptr, nullptr, nullptr);
  concrete_pos = position;
  if (kind == 1) {
    // Limits the kept density before copying it to the record: 2400 becomes 2000 and 700 becomes
    // 800.
    if (g_material_concrete_density >= 2000.0) g_material_concrete_density = 2000.0;
    if (g_material_concrete_density < 800.0) g_material_concrete_density = 800.0;
    density = g_material_concrete_density;
  } else if (kind == 0) {
    g_material_concrete_density = 2200.0;
  }
  const double strength = Concrete_List_Strength(position, fck, list_code);
  // In mode 1 the factor leads: 0.6 at strength 30 gives a limit of 18. Otherwise the limit leads
  // and 15 gives a factor of 0.5; with zero strength the old factor stays, which avoids a division
  // by zero.
  if (stress_limit_mode == 1)
    stress_limit = stress_factor * strength;
  else if (strength != 0.0)
    stress_factor = stress_limit / strength;
}

void Material_Data_Concrete(Bar_Options_Record* o, const Rules& rules) {
  int position = Get_Bar_Class_Limit();
  // Stored before the test, so a negative position is passed on too, and again at the end, because
  // the blocks may have moved it past a separator.
  Set_Bar_Options_Material_Concrete_Pos(position);
  if (position < 0) return;
  if (rules.din_fb102) {
    const int free = Concrete_List_Free_Index(rules.list_code);
    if (position > free) position = free;
    if (o->Din_Concrete_Pos > free) o->Din_Concrete_Pos = free;
  }
  if (o->Din_Concrete_From_Material)
    Material_Concrete_Block(position, 1, rules.list_code, o->Din_Concrete_Pos, o->Din_Density,
                            o->Din_Fck, o->Din_Stress_Limit_Mode, o->Din_Stress_Limit_Concrete,
                            o->Din_Stress_Factor_Concrete);
  if (o->Ec2_Concrete_From_Material)
    Material_Concrete_Block(position, 4, rules.list_code, o->Ec2_Concrete_Pos, o->Ec2_Density,
                            o->Ec2_Fck, o->Ec2_Stress_Limit_Mode, o->Ec2_Stress_Limit_Concrete,
                            o->Ec2_Stress_Factor_Concrete);
  Set_Bar_Options_Material_Concrete_Pos(position);
}

// The fields of one code block that the material refresh reads and writes.
struct Material_Block {
  // Inputs are copied and results go through pointers straight into the record. Both brace lists
  // in Refresh_Materials fill the fields by position, so a change of order here must be made there
  // as well.
  int32_t concrete_pos, rebar_pos, creep_flag;
  double *density, *alpha, *creep_coeff, *shrink_strain;
  double *fck, *eps_c2, *eps_c2u, *exponent_n, *ecm, *fctm;
  double *rebar_fyk, *rebar_ftk, *rebar_eps_su, *rebar_es;
  double *stirrup_fyk, *stirrup_ftk, *stirrup_eps_su, *stirrup_es;
};

// Looks up class and grade for the list positions, lets Material_Set_Derive calculate the material
// values in a temporary set, and copies them back to the record.
void Refresh_Material(const Material_Block& b, const Rules& rules, bool eurocode) {
  Material_Set& s = g_material_set;
  Material_Set_Clear(&s);
  auto* concrete = static_cast<Concrete_Entry*>(
      Mem_Calloc(kAllocSource, __LINE__, "1, sizeof(Concrete_Entry)", 1, sizeof(Concrete_Entry)));
  auto* rebar = static_cast<Rebar_Entry*>(
      Mem_Calloc(kAllocSource, __LINE__, "2, sizeof(Rebar_Entry)", 2, sizeof(Rebar_Entry)));
  // If either allocation fails, the other is released and the record keeps its previous values.
  // The set does not yet point to the entries here.
  if (!concrete || !rebar) {
    if (concrete) Mem_Free(kAllocSource, __LINE__, "concrete", concrete);
    if (rebar) Mem_Free(kAllocSource, __LINE__, "rebar", rebar);
    return;
  }
  s.concrete = concrete;
  s.n_concrete = 1;
  s.rebar = rebar;
  s.n_rebar = 2;
  s.ec2 = nullptr;

  int lightweight = 0;
  const int class_index = Concrete_List_To_Class(b.concrete_pos, rules.list_code, &lightweight);
  const int grade = Rebar_List_To_Grade(b.rebar_pos, rules.list_code);
  s.newer_code = 1;
  s.din_fb102 = rules.din_fb102 ? 1 : 0;
  s.en1992_1_1 = eurocode ? 1 : 0;
  // Factors of 1.0 keep partial safety out of the values written back.
  s.gamma_c = 1.0;
  s.gamma_s = 1.0;
  Concrete_Entry& c = concrete[0];
  c.class_index = class_index;
  c.lightweight = lightweight;
  c.density = *b.density;
  // The Eurocode block loses its reduction factor in the record as well, not just in the set.
  if (eurocode) *b.alpha = 0.0;
  c.alpha_cc = *b.alpha;
  c.creep_coefficient = b.creep_flag ? *b.creep_coeff : 0.0;
  c.shrinkage_strain = b.creep_flag ? *b.shrink_strain : 0.0;
  rebar[0].grade_index = grade;
  // Both steel entries get the same grade; the first one is read back.
  rebar[1].grade_index = grade;

  Material_Set_Derive(&s, 0);

  // An index outside 0 to 29 leaves the entered concrete values untouched; the same holds for
  // steel grades outside 0 to 12.
  if (class_index >= 0 && class_index < 30) {
    *b.fck = c.fck;
    *b.eps_c2 = c.eps_c2;
    *b.eps_c2u = c.eps_cu;
    *b.exponent_n = c.exponent_n;
    *b.ecm = c.ecm;
    *b.fctm = c.fctm;
  }
  if (grade >= 0 && grade < 13) {
    // The stirrup steel takes over the values of the bar steel; the stirrup position plays no
    // part.
    const Rebar_Entry& r = rebar[0];
    *b.rebar_fyk = *b.stirrup_fyk = r.fyk;
    *b.rebar_ftk = *b.stirrup_ftk = r.ftk;
    *b.rebar_eps_su = *b.stirrup_eps_su = r.eps_su;
    *b.rebar_es = *b.stirrup_es = r.es;
  }

  // The set outlives this call, so its pointers are cleared before the entries are freed.
  s.concrete = nullptr;
  s.rebar = nullptr;
  s.n_concrete = s.n_rebar = 0;
  Mem_Free(kAllocSource, __LINE__, "concrete", concrete);
  Mem_Free(kAllocSource, __LINE__, "rebar", rebar);
}

void Refresh_Materials(Bar_Options_Record* o, const Rules& rules) {
  // Positions and the creep flag are copied at this moment, so the clamping and the host's
  // material data must be finished by now.
  const Material_Block din{
      o->Din_Concrete_Pos,       o->Din_Rebar_Pos,          o->Din_Creep_Shrinkage,
      &o->Din_Density,           &o->Din_Alpha,             &o->Din_Creep_Coeff,
      &o->Din_Shrink_Strain,     &o->Din_Fck,               &o->Din_Eps_C2,
      &o->Din_Eps_C2u,           &o->Din_Exponent_N,        &o->Din_Ecm,
      &o->Din_Fctm,              &o->Din_Rebar_Fyk,         &o->Din_Rebar_Ftk,
      &o->Din_Rebar_Eps_Su,      &o->Din_Rebar_Es,          &o->Din_Stirrup_Steel_Fyk,
      &o->Din_Stirrup_Steel_Ftk, &o->Din_Stirrup_Steel_Eps_Su, &o->Din_Stirrup_Steel_Es,
  };
  Refresh_Material(din, rules, false);
  const Material_Block ec2{
      o->Ec2_Concrete_Pos,       o->Ec2_Rebar_Pos,          o->Ec2_Creep_Shrinkage,
      &o->Ec2_Density,           &o->Ec2_Alpha,             &o->Ec2_Creep_Coeff,
      &o->Ec2_Shrink_Strain,     &o->Ec2_Fck,               &o->Ec2_Eps_C2,
      &o->Ec2_Eps_C2u,           &o->Ec2_Exponent_N,        &o->Ec2_Ecm,
      &o->Ec2_Fctm,              &o->Ec2_Rebar_Fyk,         &o->Ec2_Rebar_Ftk,
      &o->Ec2_Rebar_Eps_Su,      &o->Ec2_Rebar_Es,          &o->Ec2_Stirrup_Steel_Fyk,
      &o->Ec2_Stirrup_Steel_Ftk, &o->Ec2_Stirrup_Steel_Eps_Su, &o->Ec2_Stirrup_Steel_Es,
  };
  Refresh_Material(ec2, rules, true);
}

}  // namespace

// Brings the record into a state that fits the running application, mode and member kind, changing
// it in place. The result is 0 for a null record too, so it does not tell whether anything was
// done.
int Bar_Options_Normalise(Bar_Options_Record* record, int member_kind) {
  if (!record) return 0;
  const Rules rules =
      Rules_For(CurOb_Application_Number(), Get_Bar_Options_Mode(), member_kind);
  // The order matters: Path_Rules must see the stirrup positions before they are clamped, and the
  // material steps need positions that are inside the lists.
  Path_Rules(record, rules);
  Common_Rules(record, rules);
  Clamp_Positions(record, rules);
  Material_Data_Concrete(record, rules);
  Refresh_Materials(record, rules);
  return 0;
}
