// Surface design-options record: template, allocation, group copies, module
// switches and the normalisation.

#include "material/surface_options.hpp"

#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/messages.h"
#include "material/grade_lists.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"

namespace {

// Holds the state and rules behind the surface option records: a template of defaults, copies by
// option group, and a normalisation that fits a record to the application and the module switches.
// New and filled records come from the template through Surface_Options_Defaults, which also
// serves copies between records. The normalisation first corrects switches and list positions,
// then takes over a host concrete, and derives strengths last, because the derivation reads the
// positions and densities that the earlier steps may change. The mode, group flags and host values
// are shared by all records.
Surface_Options_Record g_template;
bool g_template_built = false;

// Below 2 the normalisation takes its old-mode branch; from 2 on the joint, creep and stirrup
// options can survive it.
int g_mode = 0;
// Zero makes the normalisation clear the creep switches of both sets. The old-mode branch writes 0
// here itself, and that stays until the setter is called again.
int g_creep_group = 1;
int g_exposure_group = 0;
int g_deflection_switch = 0;
// The printouts test bit 4 for the DIN tables and bit 16 for the EC 2 tables; 23 = 16 + 4 + 2 + 1
// has both on.
int g_page_mask = 23;
int g_heading_switch = 1;
int g_host_class = -1;
double g_host_density = 0.0;

// Class indices from 30 and grade indices from 13 count as free: their strengths are entered
// values, which the derivation must not overwrite.
constexpr int kFreeConcreteClass = 30;
constexpr int kFreeRebarGrade = 13;

void Build_Template() {
  if (g_template_built) return;
  Surface_Options_Template_For(CurOb_Application_Number(), &g_template);
  g_template_built = true;
}

// T has to agree with field.is_double, since the cast reads the bytes at the offset without a
// check.
template <class T>
T& Field_Ref(Surface_Options_Record* record, const Surface_Option_Field& field) {
  return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(record) + field.offset);
}

// The application as the option rules read it: the bridge variants 114 and
// 115 are 104 and 105 with the bridge flag.
struct Application {
  int number;
  bool bridge;
  int list_code;  // of the grade selection lists of the newer codes
};

// Example: 115 becomes number 105 with the bridge flag and list code 4, while 94 gets list code 7
// and 121 gets 1. Rules that compare with 104 or 105 therefore cover the bridges too.
Application Current_Application() {
  Application a{CurOb_Application_Number(), false, 1};
  if (a.number == 114 || a.number == 115) {
    a.number -= 10;
    a.bridge = true;
  }
  a.list_code = a.bridge ? 4 : (a.number == 94 ? 7 : 1);
  return a;
}

// The fields of one material-and-check set that the normalisation treats
// alike for the DIN set and the EC 2 set.
struct Set_Fields {
  // Each member points into the record, so writing through a const Set_Fields still changes the
  // record, and the set must not outlive it.
  int32_t* concrete_pos;
  int32_t* rebar_pos;
  int32_t* stirrup_pos;
  int32_t* min_reinf;
  int32_t* wall_direction;
  int32_t* creep_switch;
  int32_t* from_material;
  int32_t* joint;
  int32_t* carried_1;
  int32_t* plain;
  int32_t* restraint_kind;
  int32_t* crack_load_limit;
  int32_t* restraint_inside;
  int32_t* stress_limit_mode;
  int32_t* slow_hardening;
  int32_t* tension_across_joint;
  int32_t* short_term;
  double* density;
  double* fck;
  double* alpha;
  double* eps_c2;
  double* eps_c2u;
  double* exponent_n;
  double* ecm;
  double* fctm;
  double* rebar[4];    // fyk, ftk, εsu, Es
  double* stirrup[4];  // fyk, ftk, εsu, Es
  double* reinf_angle;
  double* cover;
  double* creep_coeff;
  double* unit_factor;
  double* shrink_strain;
  double* dsigma_rskv;
  double* stress_limit_concrete;
  double* stress_factor_concrete;
  double* crack_width;
  double* crack_width_top;
  double* kzt;
  double* kzt0;
};

// The initialiser goes by position, so its order must follow the members of Set_Fields. Two
// swapped pointers of the same type would still compile and mix up the options.
#define SURF_SET_FIELDS(r, P)                                                              \
  Set_Fields {                                                                             \
    &r->P##Concrete_Pos, &r->P##Rebar_Pos, &r->P##Stirrup_Pos, &r->P##Min_Reinf,           \
        &r->P##Wall_Direction, &r->P##Creep_Shrinkage, &r->P##Concrete_From_Material,      \
        &r->P##Shear_Joint, &r->P##Carried_1, &r->P##Plain_Concrete,                       \
        &r->P##Restraint_Kind, &r->P##Crack_Load_Limit, &r->P##Restraint_Inside,           \
        &r->P##Stress_Limit_Mode, &r->P##Slow_Hardening, &r->P##Tension_Across_Joint,      \
        &r->P##Short_Term_Load, &r->P##Density, &r->P##Fck, &r->P##Alpha, &r->P##Eps_C2,   \
        &r->P##Eps_C2u, &r->P##Exponent_N, &r->P##Ecm, &r->P##Fctm,                        \
        {&r->P##Rebar_Fyk, &r->P##Rebar_Ftk, &r->P##Rebar_Eps_Su, &r->P##Rebar_Es},        \
        {&r->P##Stirrup_Steel_Fyk, &r->P##Stirrup_Steel_Ftk, &r->P##Stirrup_Steel_Eps_Su,  \
         &r->P##Stirrup_Steel_Es},                                                         \
        &r->P##Reinf_Angle, &r->P##Cover_Compression, &r->P##Creep_Coeff,                  \
        &r->P##Unit_Factor, &r->P##Shrink_Strain, &r->P##Fatigue_dSigma_RskV,              \
        &r->P##Stress_Limit_Concrete, &r->P##Stress_Factor_Concrete, &r->P##Crack_Width,   \
        &r->P##Crack_Width_Top, &r->P##Kzt, &r->P##Kzt0                                    \
  }

// Strengths and strains of a listed class, steel values of a listed grade,
// taken from the derivation of a one-concrete, two-steel material set for
// the set's design code. Free classes and grades keep the record's values.
void Derive_Set_Materials(Material_Set* ms, const Set_Fields& f, bool din_set, bool bridge,
                          int list_code) {
  // The same material set serves the DIN and then the EC 2 derivation, so what the first one left
  // is cleared before the flags are set.
  Material_Set_Clear(ms);
  ms->newer_code = 1;
  ms->din_fb102 = din_set && bridge ? 1 : 0;
  ms->onorm = 0;
  ms->en1992_1_1 = din_set ? 0 : 1;
  ms->en1992_2 = 0;
  ms->situation = 0;
  ms->law_selector = 0;
  ms->modular_ratio = 0;
  ms->limit_xd = 0;
  ms->calc_values = 0;
  // With both partial factors at 1.0 the design strengths equal the characteristic ones, which is
  // why fyd and ftd can be stored as fyk and ftk below.
  ms->gamma_c = 1.0;
  ms->gamma_s = 1.0;
  // This writes to the record itself: an alpha entered for the EC 2 set does not survive. It must
  // come before alpha is handed to the concrete entry.
  if (!din_set) *f.alpha = 0.0;

  Concrete_Entry& c = ms->concrete[0];
  int lightweight = 0;
  c.class_index = Concrete_List_To_Class(*f.concrete_pos, list_code, &lightweight);
  c.lightweight = lightweight;
  c.density = *f.density;
  c.alpha_cc = *f.alpha;
  // With the creep switch off the derivation gets zeros, but the coefficients in the record stay
  // and are there again when the switch is turned on.
  c.creep_coefficient = *f.creep_switch ? *f.creep_coeff : 0.0;
  c.shrinkage_strain = *f.creep_switch ? *f.shrink_strain : 0.0;
  c.strain_shift = 0.0;
  c.tension_strain_1 = 0.0;
  c.tension_strain_2 = 0.0;
  const int grade = Rebar_List_To_Grade(*f.rebar_pos, list_code);
  // Both steel entries get the same grade, so reading entry 0 afterwards is enough for the
  // longitudinal and the stirrup values.
  for (int i = 0; i < 2; ++i) {
    ms->rebar[i].grade_index = grade;
    ms->rebar[i].law_strain = 0.0;
  }

  Material_Set_Derive(ms, 0);

  if (ms->concrete[0].class_index < kFreeConcreteClass) {
    *f.fck = ms->concrete[0].fck;
    *f.eps_c2 = ms->concrete[0].eps_c2;
    *f.eps_c2u = ms->concrete[0].eps_cu;
    *f.exponent_n = ms->concrete[0].exponent_n;
    *f.ecm = ms->concrete[0].ecm;
    *f.fctm = ms->concrete[0].fctm;
  }
  if (ms->rebar[0].grade_index < kFreeRebarGrade) {
    const Rebar_Entry& r = ms->rebar[0];
    // The order must match the rebar and stirrup arrays of Set_Fields: yield strength, tensile
    // strength, ultimate strain, modulus.
    const double values[4] = {r.fyd, r.ftd, r.eps_su, r.es};
    for (int i = 0; i < 4; ++i) {
      *f.rebar[i] = values[i];
      *f.stirrup[i] = values[i];
    }
  }
}

// The concrete of the host's material data (never in this program: the
// hook answers -1).
void Follow_Host_Class(Surface_Options_Record* r, const Application& app, Set_Fields sets[2]) {
  g_host_class = Get_Surface_Class_Limit(r, &g_host_density);
  if (g_host_class < 0) return;
  const int L = app.list_code;
  if (app.bridge) {
    // Bridge lists use their own free position as the upper limit, so a larger host or DIN
    // position falls back to the free class.
    const int free_pos = Concrete_List_Free_Index(L);
    if (g_host_class > free_pos) g_host_class = free_pos;
    if (r->Din_Concrete_Pos > free_pos) r->Din_Concrete_Pos = free_pos;
  }
  for (int s = 0; s < 2; ++s) {
    const Set_Fields& f = sets[s];
    // A set follows the host only if its own switch asks for it, so one set can follow while the
    // other keeps its class.
    if (!*f.from_material) continue;
    const int pos = Concrete_List_Skip_Separator(g_host_class, L);
    int kind = -1;
    double modulus = 0, poisson = 0, factor = 0;
    Concrete_List_Properties(s == 0 ? 1 : 4, pos, g_host_density, &kind, &modulus, &poisson,
                             &factor);
    // The corrected density stays in the module variable, so the second set starts from it: 2500
    // with kind 1 becomes 2000 for the DIN set, and the EC 2 set then sees 2000. Kind 0 does not
    // write the record's density.
    if (kind == 0) {
      g_host_density = 2200;
    } else if (kind == 1) {
      if (g_host_density < 800) g_host_density = 800;
      if (g_host_density > 2000) g_host_density = 2000;
      *f.density = g_host_density;
    }
    *f.concrete_pos = pos;
    // The new class changes the strength, so one of the two stress values has to follow. In mode 1
    // a factor of 0.45 and a strength of 30 give a limit of 13.5; otherwise the limit stays and
    // 13.5 / 30 gives the factor 0.45.
    const double strength = Concrete_List_Strength(pos, *f.fck, L);
    if (*f.stress_limit_mode == 1)
      *f.stress_limit_concrete = *f.stress_factor_concrete * strength;
    else if (strength != 0.0)  // a zero strength leaves the factor as it is
      *f.stress_factor_concrete = *f.stress_limit_concrete / strength;
  }
}

}  // namespace

// The field list is included again below with other macro bodies, so each use has to undefine both
// macros before the next one defines them.
const Surface_Option_Field Surface_Option_Fields[] = {
#define SURF_OPTION_INT(name, value, groups) \
  {#name, 0, offsetof(Surface_Options_Record, name), value, groups},
#define SURF_OPTION_DBL(name, value, groups) \
  {#name, 1, offsetof(Surface_Options_Record, name), value, groups},
#include "material/surface_options_fields.def"
#undef SURF_OPTION_INT
#undef SURF_OPTION_DBL
};
const int Surface_Option_Field_Count =
    static_cast<int>(sizeof(Surface_Option_Fields) / sizeof(Surface_Option_Fields[0]));

double Surface_Option_Value(const Surface_Options_Record* record,
                            const Surface_Option_Field& field) {
  // The cast away from const only lets reading share Field_Ref with writing; nothing is changed
  // here.
  auto* r = const_cast<Surface_Options_Record*>(record);
  return field.is_double ? Field_Ref<double>(r, field) : Field_Ref<int32_t>(r, field);
}

void Set_Surface_Option_Value(Surface_Options_Record* record, const Surface_Option_Field& field,
                              double value) {
  // An integer field drops the fraction towards zero, so 2.9 is stored as 2. The value must fit
  // into int32_t.
  if (field.is_double)
    Field_Ref<double>(record, field) = value;
  else
    Field_Ref<int32_t>(record, field) = static_cast<int32_t>(value);
}

// Takes the raw application number, so bridges are tested as 114 and 115 here, unlike in the
// normalisation. Example: 115 gets method 2, wall direction 0 and crack widths of 0.2; 121 gets
// method 2, wall direction 1 and angles of 45.
void Surface_Options_Template_For(int application, Surface_Options_Record* r) {
  if (!r) return;
  std::memset(r, 0, sizeof(*r));
#define SURF_OPTION_INT(name, value, groups) r->name = value;
#define SURF_OPTION_DBL(name, value, groups) r->name = value;
#include "material/surface_options_fields.def"
#undef SURF_OPTION_INT
#undef SURF_OPTION_DBL
  const bool bridge = application == 114 || application == 115;
  if (application == 105 || application == 115 || application == 121) r->Transform_Method = 2;
  const int wall = bridge ? 0 : (application == 121 ? 1 : 2);
  r->Din_Wall_Direction = r->Ec2_Wall_Direction = wall;
  if (application == 121) {
    r->Din_Strut_Angle = r->Ec2_Strut_Angle = 45.0;
    r->Din_Reinf_Angle = r->Ec2_Reinf_Angle = 45.0;
  }
  if (bridge) {
    r->Din_Fatigue_dSigma_Rsk = r->Ec2_Fatigue_dSigma_Rsk = 125.0;
    r->Din_Crack_Width = r->Ec2_Crack_Width = 0.2;
    r->Din_Crack_Width_Top = r->Ec2_Crack_Width_Top = 0.2;
  }
  // A mask of 0 makes a later copy from this record a full one.
  r->Group_Mask = 0;
}

const Surface_Options_Record* Surface_Options_Template() {
  Build_Template();
  return &g_template;
}

Surface_Options_Record* Surface_Options_New() {
  auto* record = static_cast<Surface_Options_Record*>(
      MEM_MALLOC(sizeof(Surface_Options_Record)));
  if (!record) return nullptr;
  Build_Template();
  // The new memory holds no values yet, but the template's mask is 0, so this call sets every
  // field, grouped or not.
  Surface_Options_Defaults(&g_template, record);
  return record;
}

void Surface_Options_Free(Surface_Options_Record* record) {
  if (record) MEM_FREE(record);
}

void Surface_Options_Fill(Surface_Options_Record* record) {
  Build_Template();
  if (record) Surface_Options_Defaults(&g_template, record);
}

void Copy_Surface_Options(const Surface_Options_Record* source, Surface_Options_Record* target) {
  if (source && target) Surface_Options_Defaults(source, target);
}

void Surface_Options_Defaults(const Surface_Options_Record* source,
                              Surface_Options_Record* target) {
  if (!source || !target) return;
  // The source may be the target itself.
  const Surface_Options_Record from = *source;
  // The mask is taken from the local copy because the next step may overwrite the source when both
  // pointers are equal.
  const int32_t mask = from.Group_Mask;
  // Fields without a group keep these defaults, which follow the current application number and
  // not the one the template was built for.
  if (mask == 0) Surface_Options_Template_For(CurOb_Application_Number(), target);
  target->Group_Mask = 0;
// A field with groups 0 is not taken from the source, even in a full copy. Example: the mask 4096
// (1 << 12) copies the DIN shear fields and leaves the others in the target alone.
#define SURF_OPTION_INT(name, value, groups) \
  if ((groups) != 0 && (mask == 0 || ((groups) & mask) != 0)) target->name = from.name;
#define SURF_OPTION_DBL(name, value, groups) \
  if ((groups) != 0 && (mask == 0 || ((groups) & mask) != 0)) target->name = from.name;
#include "material/surface_options_fields.def"
#undef SURF_OPTION_INT
#undef SURF_OPTION_DBL
}

int Surface_Options_Normalise(Surface_Options_Record* r) {
  if (!r) return 0;
  const Application app = Current_Application();
  const int A = app.number;
  const int L = app.list_code;
  Set_Fields sets[2] = {SURF_SET_FIELDS(r, Din_), SURF_SET_FIELDS(r, Ec2_)};
  const double reinf_angle = A == 121 ? 45.0 : 90.0;

  // The free position itself is still allowed; a position beyond it goes to 2.
  auto limit_stirrups = [&] {
    const int free_pos = Stirrup_List_Free_Index(L, 0);
    for (const Set_Fields& f : sets)
      if (*f.stirrup_pos > free_pos) *f.stirrup_pos = 2;
  };

  if (g_mode < 2) {
    // Old mode: the application alone fixes the codes; the newer groups
    // are off.
    for (const Set_Fields& f : sets) {
      *f.joint = 0;
      *f.creep_switch = 0;
    }
    // These two are module switches, not record fields, so normalising one record in old mode
    // changes them for later records and for the printouts.
    g_exposure_group = 0;
    g_creep_group = 0;
    limit_stirrups();
    for (const Set_Fields& f : sets) {
      *f.reinf_angle = reinf_angle;
      *f.crack_load_limit = 1;
      *f.plain = 0;
      *f.tension_across_joint = 1;
    }
    r->D88_Required_Reinf_Rule = 1;
  } else {
    if (app.bridge) {
      for (const Set_Fields& f : sets) {
        *f.crack_load_limit = 1;
        *f.plain = 0;
      }
      r->D88_Required_Reinf_Rule = 1;
    }
    if (g_creep_group == 0)
      for (const Set_Fields& f : sets) *f.creep_switch = 0;
    // The number has lost its bridge offset, so 114 and 115 also keep their joint and stirrup
    // angle here.
    if (A != 104 && A != 105) {
      for (const Set_Fields& f : sets) *f.joint = 0;
      limit_stirrups();
      for (const Set_Fields& f : sets) *f.reinf_angle = reinf_angle;
    }
    for (const Set_Fields& f : sets)
      if (*f.cover < 0.001) *f.cover = 2.0;
  }

  // Values near zero count as not entered. The EC 2 alpha needs no such default, as the derivation
  // sets it to 0.
  if (r->Din_Alpha < 0.001) r->Din_Alpha = 0.85;
  for (const Set_Fields& f : sets) {
    if (*f.exponent_n < 1.0) *f.exponent_n = 1.0;
    *f.unit_factor = 1.0;
  }

  // Net types 2 and 3 are the skew and the fanned net, whose directions need not be orthogonal.
  // Method 1 gives way to 2 for 105 and 121 and to 0 for the others.
  if (r->Transform_Method == 1 && (r->Net_Type == 2 || r->Net_Type == 3)) {
    PrintMessage("%s",
                 "Die Schnittgrößentransformation nach EC 2 (6.92)\n"
                 "darf nur bei orthogonal zueinander liegenden\n"
                 "Bewehrungen angewandt werden.\n"
                 "Das Transformationsverfahren wird geändert!"_cp);
    r->Transform_Method = (A == 105 || A == 121) ? 2 : 0;
  }

  if (A == 104) {
    for (const Set_Fields& f : sets) {
      *f.wall_direction = 0;
      if (*f.min_reinf > 0) *f.min_reinf = 2;
      *f.plain = 0;
    }
  } else {
    // Wall directions above 2 are not offered here, and the minimum reinforcement moves with them.
    // Example for 103: direction 3 with value 1 becomes direction 2 with value 2, which the rule
    // for 103 and 94 below raises to 3; value 3 becomes 0 and stays 0.
    for (const Set_Fields& f : sets) {
      if (*f.wall_direction > 2) {
        *f.wall_direction = app.bridge ? 0 : (A == 121 ? 1 : 2);
        if (*f.min_reinf == 1)
          *f.min_reinf = 2;
        else if (*f.min_reinf == 3)
          *f.min_reinf = 0;
      }
    }
    if (A == 105 || A == 121) r->Transform_Method = 2;
    if (A == 103 || A == 94) {
      for (const Set_Fields& f : sets) {
        if (*f.min_reinf > 0) *f.min_reinf = 3;
        *f.carried_1 = 0;
      }
    }
    for (const Set_Fields& f : sets) *f.plain = 0;
    if (A != 105 && A != 121)
      for (const Set_Fields& f : sets) *f.slow_hardening = 0;
    if (A == 94) {
      for (const Set_Fields& f : sets) {
        if (*f.restraint_kind < 3) *f.restraint_kind = 1;
        *f.restraint_inside = 0;
        *f.short_term = 0;
      }
    }
  }

  // Keeps kzt0 from falling below kzt: 0.5 beside a kzt of 0.8 is raised to 0.8.
  for (const Set_Fields& f : sets)
    if (*f.crack_load_limit && *f.restraint_kind < 3 && *f.kzt0 < *f.kzt) *f.kzt0 = *f.kzt;

  if (Get_Extended_Options_Switch() == 0) {
    for (const Set_Fields& f : sets) {
      *f.short_term = 0;
      *f.crack_width_top = *f.crack_width;
      *f.dsigma_rskv = 0.0;
    }
  }

  // Has to run before the derivation, since it may change the concrete position and density.
  Follow_Host_Class(r, app, sets);

  Material_Set ms;
  Material_Set_Reset(&ms);
  // One concrete and two steels. If the allocation fails, the strengths in the record stay as they
  // were and the function still returns 0.
  if (Material_Set_Alloc(&ms, 1, 2) == 0) {
    Derive_Set_Materials(&ms, sets[0], true, app.bridge, L);
    Derive_Set_Materials(&ms, sets[1], false, app.bridge, L);
  }
  Material_Set_Free(&ms);
  return 0;
}

void Set_Surface_Options_Mode(int mode) {
  // The switch is read at the moment of the call; turning it on later leaves the mode alone until
  // this is called again.
  g_mode = Get_Extended_Options_Switch() != 0 ? 2 : mode;
}
void Set_Surface_Options_Creep_Group(int flag) { g_creep_group = flag; }
void Set_Surface_Options_Exposure_Group(int flag) { g_exposure_group = flag; }
void Set_Surface_Options_Deflection_Switch(int flag) { g_deflection_switch = flag; }
void Set_Surface_Options_Page_Mask(int mask) { g_page_mask = mask; }
void Set_Surface_Options_Heading_Switch(int flag) { g_heading_switch = flag; }
int Get_Surface_Options_Mode() { return g_mode; }
int Get_Surface_Options_Creep_Group() { return g_creep_group; }
int Get_Surface_Options_Exposure_Group() { return g_exposure_group; }
int Get_Surface_Options_Deflection_Switch() { return g_deflection_switch; }
int Get_Surface_Options_Page_Mask() { return g_page_mask; }
int Get_Surface_Options_Heading_Switch() { return g_heading_switch; }
int Get_Surface_Options_Host_Class() { return g_host_class; }
double Get_Surface_Options_Host_Density() { return g_host_density; }

void Clamp_Not_Negative(double* value) {
  if (value && *value < 0) *value = 0;
}

void Clamp_Crack_Width(double* value) {
  if (!value) return;
  if (*value < 0.1) *value = 0.1;
  if (*value > 1.0) *value = 1.0;
}
