#pragma once
// Design options of one reinforced-concrete bar member (Bar_Options_Record):
// whether and how it is designed, axis distances, base reinforcement and one
// block of options per code family (D88_ DIN 1045 (7.88), Din_ DIN 1045-1 and
// DIN-Fb 102, Ec2_ EN 1992-1-1).
//
// The field list lives in bar_options_fields.def; the record, the template
// of built-in defaults, the group copies and the field table below are all
// generated from it. The template is built once per run from the host's
// application number at the first Bar_Options_New (or
// Bar_Options_Set_Defaults) and never rebuilt.
//
// Every operation does nothing for a missing record; Bar_Options_New and
// Bar_Options_Assign answer null when memory runs out. No operation shows a
// message. Single-threaded: the template and the switches are module state.

#include <cstddef>
#include <cstdint>

// Option groups of the selective copy (bits of Group_Mask; 0 = all).
inline constexpr int32_t BAR_GROUP_GENERAL = 1 << 2;        // "allgemeine Angaben"
inline constexpr int32_t BAR_GROUP_AXIS = 1 << 3;           // "Achsabstände"
inline constexpr int32_t BAR_GROUP_BASE = 1 << 4;           // "Grundbewehrung"
inline constexpr int32_t BAR_GROUP_D88_BENDING = 1 << 6;
inline constexpr int32_t BAR_GROUP_D88_SHEAR = 1 << 7;
inline constexpr int32_t BAR_GROUP_D88_CRACK = 1 << 8;
inline constexpr int32_t BAR_GROUP_D88_FATIGUE = 1 << 9;
inline constexpr int32_t BAR_GROUP_DIN_BENDING = 1 << 11;
inline constexpr int32_t BAR_GROUP_DIN_SHEAR = 1 << 12;
inline constexpr int32_t BAR_GROUP_DIN_FATIGUE = 1 << 13;
inline constexpr int32_t BAR_GROUP_DIN_CRACK = 1 << 14;
inline constexpr int32_t BAR_GROUP_DIN_STRESS = 1 << 15;
inline constexpr int32_t BAR_GROUP_EC2_BENDING = 1 << 17;
inline constexpr int32_t BAR_GROUP_EC2_SHEAR = 1 << 18;
inline constexpr int32_t BAR_GROUP_EC2_FATIGUE = 1 << 19;
inline constexpr int32_t BAR_GROUP_EC2_CRACK = 1 << 20;
inline constexpr int32_t BAR_GROUP_EC2_STRESS = 1 << 21;
inline constexpr int32_t BAR_GROUP_DIN_FIRE = 1 << 22;
inline constexpr int32_t BAR_GROUP_EC2_FIRE = 1 << 23;
inline constexpr int32_t BAR_GROUP_DIN_DEFLECTION = 1 << 24;
inline constexpr int32_t BAR_GROUP_EC2_DEFLECTION = 1 << 25;

struct Bar_Options_Record {
#define BAR_OPTION_INT(name, value, groups) int32_t name;
#define BAR_OPTION_DBL(name, value, groups) double name;
#include "baropts/bar_options_fields.def"
#undef BAR_OPTION_INT
#undef BAR_OPTION_DBL
};

// One row of the field table, in record order.
struct Bar_Option_Field {
  const char* name;
  int is_double;          // 1 double, 0 int32_t
  std::size_t offset;     // within Bar_Options_Record
  double default_value;   // template default for applications without a rule
  int32_t groups;         // BAR_GROUP_* bits, 0 for no group
};
extern const Bar_Option_Field Bar_Option_Fields[];
extern const int Bar_Option_Field_Count;
// Value of a field of a record as a double (ints converted).
double Bar_Option_Value(const Bar_Options_Record* record, const Bar_Option_Field& field);
void Set_Bar_Option_Value(Bar_Options_Record* record, const Bar_Option_Field& field,
                          double value);

// The application number as the option rules read it: 114 → 104,
// 115 → 105, 35 → 33, every other number unchanged.
int Bar_Options_Effective_Application(int application);

// Fills a record with the template defaults of an application (the module
// template is this for the application number of its first use).
void Bar_Options_Template_For(int application, Bar_Options_Record* record);
// The module template, built on first use.
const Bar_Options_Record* Bar_Options_Template();

Bar_Options_Record* Bar_Options_New();
void Bar_Options_Set_Defaults(Bar_Options_Record* record);
void Bar_Options_Free(Bar_Options_Record* record);
// Copy by group: selective 0 copies everything (the source's Group_Mask is
// reset to 0 first); a nonzero flag with a nonzero source mask copies only
// the fields of the groups set in it, plus Member_Kind. The destination's
// Group_Mask becomes 0; a full copy sets its reserved fields to 0.
void Bar_Options_Defaults(Bar_Options_Record* source, Bar_Options_Record* destination,
                          int selective);
void Copy_Bar_Options(Bar_Options_Record* source, Bar_Options_Record* destination,
                      int selective);
Bar_Options_Record* Bar_Options_Assign(Bar_Options_Record* source,
                                       Bar_Options_Record* destination);
Bar_Options_Record* Bar_Options_Set_Design_Flag(Bar_Options_Record* record, int value);

// Module switches set by the host before it uses the options.
void Set_Bar_Options_Mode(int mode);                // initial 0
void Set_Bar_Options_Creep_Group(int flag);         // initial 1
void Set_Bar_Options_Exposure_Group(int flag);      // initial 0
void Set_Bar_Options_Page_Mask(int mask);           // initial 23
void Set_Bar_Options_Stirrup_Switch(int flag);      // initial 0
int Get_Bar_Options_Mode();
int Get_Bar_Options_Creep_Group();
int Get_Bar_Options_Exposure_Group();
int Get_Bar_Options_Page_Mask();
int Get_Bar_Options_Stirrup_Switch();
// Concrete position named by the host's material data (-1: none), kept by
// the normalisation.
int Get_Bar_Options_Material_Concrete_Pos();
void Set_Bar_Options_Material_Concrete_Pos(int position);
