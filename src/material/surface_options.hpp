#pragma once
// Design options of one surface position (Surface_Options_Record): the
// general data of its reinforcement net, the checks after DIN 1045 (7.88)
// (D88_), and two parallel sets of materials and check options, the DIN set
// (Din_: DIN 1045-1, DIN-Fb 102 for bridges) and the EC 2 set (Ec2_:
// EN 1992-1-1, EN 1992-2 for bridges).
//
// The field list lives in surface_options_fields.def; the record, the
// built-in defaults, the group copies and the field table below are all
// generated from it. The template of built-in defaults is built once per
// run from the host's application number at the first Surface_Options_New
// or Surface_Options_Fill and never rebuilt.
//
// Positions of concrete classes and steel grades are positions in the
// grade selection lists (the D88_ fields use list code 0).
//
// Single-threaded: the template, the switches and the host class are
// module state.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Option groups of the selective copy (bits of Group_Mask; 0 = all).
inline constexpr int32_t SURF_GROUP_GENERAL = 1 << 2;
inline constexpr int32_t SURF_GROUP_AXIS = 1 << 3;
inline constexpr int32_t SURF_GROUP_BASE = 1 << 4;
inline constexpr int32_t SURF_GROUP_D88_BENDING = 1 << 6;
inline constexpr int32_t SURF_GROUP_D88_SHEAR = 1 << 7;
inline constexpr int32_t SURF_GROUP_D88_CRACK = 1 << 8;
inline constexpr int32_t SURF_GROUP_D88_FATIGUE = 1 << 9;
inline constexpr int32_t SURF_GROUP_DIN_BENDING = 1 << 11;
inline constexpr int32_t SURF_GROUP_DIN_SHEAR = 1 << 12;
inline constexpr int32_t SURF_GROUP_DIN_FATIGUE = 1 << 13;
inline constexpr int32_t SURF_GROUP_DIN_CRACK = 1 << 14;
inline constexpr int32_t SURF_GROUP_DIN_STRESS = 1 << 15;
inline constexpr int32_t SURF_GROUP_EC2_BENDING = 1 << 17;
inline constexpr int32_t SURF_GROUP_EC2_SHEAR = 1 << 18;
inline constexpr int32_t SURF_GROUP_EC2_FATIGUE = 1 << 19;
inline constexpr int32_t SURF_GROUP_EC2_CRACK = 1 << 20;
inline constexpr int32_t SURF_GROUP_EC2_STRESS = 1 << 21;
inline constexpr int32_t SURF_GROUP_DIN_WATERTIGHT = 1 << 22;
inline constexpr int32_t SURF_GROUP_EC2_WATERTIGHT = 1 << 23;
inline constexpr int32_t SURF_GROUP_DIN_CARRIED = 1 << 24;
inline constexpr int32_t SURF_GROUP_EC2_CARRIED = 1 << 25;
inline constexpr int32_t SURF_GROUP_EC2_DEFLECTION = 1 << 26;

struct Surface_Options_Record {
#define SURF_OPTION_INT(name, value, groups) int32_t name;
#define SURF_OPTION_DBL(name, value, groups) double name;
#include "material/surface_options_fields.def"
#undef SURF_OPTION_INT
#undef SURF_OPTION_DBL
};
static_assert(sizeof(Surface_Options_Record) == 1432, "record layout");

// One row of the field table, in record order.
struct Surface_Option_Field {
  const char* name;
  int is_double;          // 1 double, 0 int32_t
  std::size_t offset;     // within Surface_Options_Record
  double default_value;   // built-in default for applications without a rule
  int32_t groups;         // SURF_GROUP_* bit, 0 for no group
};
extern const Surface_Option_Field Surface_Option_Fields[];
extern const int Surface_Option_Field_Count;
// Value of a field of a record as a double (ints converted).
double Surface_Option_Value(const Surface_Options_Record* record,
                            const Surface_Option_Field& field);
void Set_Surface_Option_Value(Surface_Options_Record* record, const Surface_Option_Field& field,
                              double value);

// Fills a record with the built-in defaults of an application (the module
// template is this for the application number of its first use).
void Surface_Options_Template_For(int application, Surface_Options_Record* record);
// The module template, built on first use.
const Surface_Options_Record* Surface_Options_Template();

// New record with the template's values (tracked allocation); null when
// memory runs out. Free it with Surface_Options_Free (nothing for null).
Surface_Options_Record* Surface_Options_New();
void Surface_Options_Free(Surface_Options_Record* record);
// Template values into an existing record (nothing for null).
void Surface_Options_Fill(Surface_Options_Record* record);
// Surface_Options_Defaults when both are given.
void Copy_Surface_Options(const Surface_Options_Record* source, Surface_Options_Record* target);
// Copy by the source's Group_Mask M: with M = 0 the target takes the
// built-in defaults in every field and then every grouped field of the
// source; with M != 0 only the fields of the groups in M are copied and the
// rest of the target stays. The target's Group_Mask becomes 0.
void Surface_Options_Defaults(const Surface_Options_Record* source,
                              Surface_Options_Record* target);
// Makes the record consistent with the application, the design code and
// the module switches, and fills the strengths of listed classes and grades
// from the material derivation. May show one message (a transformation
// method that the net does not allow). Always 0, also for null.
int Surface_Options_Normalise(Surface_Options_Record* record);

// Module switches set by the host before the records are used.
void Set_Surface_Options_Mode(int mode);               // initial 0
void Set_Surface_Options_Creep_Group(int flag);        // initial 1
void Set_Surface_Options_Exposure_Group(int flag);     // initial 0
void Set_Surface_Options_Deflection_Switch(int flag);  // initial 0
void Set_Surface_Options_Page_Mask(int mask);          // initial 23
void Set_Surface_Options_Heading_Switch(int flag);     // initial 1
int Get_Surface_Options_Mode();
int Get_Surface_Options_Creep_Group();
int Get_Surface_Options_Exposure_Group();
int Get_Surface_Options_Deflection_Switch();
int Get_Surface_Options_Page_Mask();
int Get_Surface_Options_Heading_Switch();
// The last answer of Get_Surface_Class_Limit in the normalisation (-1 at
// start) and the host density that went with it.
int Get_Surface_Options_Host_Class();
double Get_Surface_Options_Host_Density();

// Change callbacks of the sheet's number fields.
void Clamp_Not_Negative(double* value);   // below 0 -> 0
void Clamp_Crack_Width(double* value);    // kept within 0.1 ... 1.0

// The extended-options switch shared with the bar design options (0 at
// start). While it is on, Set_Surface_Options_Mode stores 2 and the
// normalisation keeps w k,o, the short-term loading flags and Δσ RskV.
void Set_Extended_Options_Switch(int value);
int Get_Extended_Options_Switch();

// Host hooks (surface_hooks.cpp). A host may answer here; this program
// has no material data of its own and no sketch bookmarks:
// the concrete-list position of the host's material data, with its density
// through the reference; -1 (and nothing written) for none.
int Get_Surface_Class_Limit(const Surface_Options_Record* record, double* density);
// Called right after the explanation sketch of the design properties; 1.
int Set_Sketch_Bookmark(FILE* document, int kind);
// Called inside the title line of a position drawing; writes nothing, 1.
int Write_Sketch_Page_Ref(FILE* document, int kind, int flag);
