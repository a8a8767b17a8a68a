#pragma once
// Design data of the design at a point: the two work blocks addressed by
// parameter number and the hook through which every reader obtains them,
// the routines that write a member's geometry and options into the blocks
// and fill the section design record from them, and the routines that set
// the record's material set and load lists.
//
// Order within one design: Fill_*_Design_Data, Fill_*_Design_Record, the
// allocation of the load lists (by the caller), Set_*_Materials_And_Loads,
// then Run_Section_Design.
//
// Single-threaded: the blocks, the hook and the protocol stream are module
// state; nothing in the blocks outlives one design.

#include <cstdint>
#include <cstdio>

#include "material/design_data.hpp"
#include "rcdesign/section_design_record.hpp"
#include "stairs/analysis/design_points.hpp"
#include "stairs/model/result_layout.hpp"

struct Bar_Options_Record;
struct Surface_Options_Record;

// Stores the addresses of the two static blocks; ignores the request number
// and the third pointer. Always 1.
int Provide_Design_Data_Blocks(int request, int32_t** int_block, float** float_block, void** third);
// The provider is installed through Set_Design_Data_Hook of src/material
// and read through its Get_Design_Data_Blocks.  Clear_Design_Hooks removes
// the installed provider and sets the other function slots of the module to
// null.
void Clear_Design_Hooks();

// Geometry and options into the blocks. 0 ok; 1 no blocks, no options or
// (bar) a section type outside 1 to 5; else the options converter's code.
int Fill_Bar_Design_Data(int request, int check_type, const Design_Point_Section* section);
int Fill_Surface_Design_Data(int request, int check_type, const Design_Point_Section* section);
// The fills copy in the blocks of the last fill of their kind where it had
// the same code group, section measures and options record (the designs at
// the points of one member and check): on by default; off fills every time
// (and forgets what was kept).
void Reuse_Filled_Design_Data(bool on);

// The reinforcement given at a design point (cm²/m): per layer in the
// element's order (kLayer1Top, kLayer2Top, kLayer1Bottom, kLayer2Bottom),
// and the shear reinforcement. A bar member has the layers of direction 1.
struct Point_Reinforcement {
  double layer[kLayers] = {};
  double shear = 0.0;
};

// The section design record from the blocks. base: the given
// reinforcement; mode 0 upright, 1 turned by 90 degrees (rectangles only).
// 0 ok or nothing to do (a refusal; *refused, when given, becomes 1), 1
// error.
int Fill_Bar_Design_Record(int check_type, const Check_Flags_Record* flags, const double* factors,
                           const Point_Reinforcement& base, int section_type, int mode,
                           Section_Design_Record* rec, int* refused = nullptr);
int Fill_Surface_Design_Record(int check_type, const Check_Flags_Record* flags,
                               const double* factors, const Point_Reinforcement& base,
                               int section_type, int mode, Section_Design_Record* rec,
                               int* refused = nullptr);

// Material set and load list of the record for the design situation. The
// load list must be allocated for at least n_sets loads. 0 ok, 1 no blocks,
// else the material layer's code.
int Set_Bar_Materials_And_Loads(int check_type, const double* factors, int n_sets,
                                const Design_Point_Loads* loads, int situation,
                                Section_Design_Record* rec);
int Set_Surface_Materials_And_Loads(int check_type, const double* factors, int n_sets,
                                    const Design_Point_Loads* loads, int situation,
                                    Section_Design_Record* rec);

// The surface options of the landing design from the staircase's bar
// options: the built-in surface defaults, then the fields both records
// carry. Nothing when either pointer is null.
void Bar_To_Surface_Options(const Bar_Options_Record* bar, Surface_Options_Record* surface);

// Protocol stream of the design at a point (null: texts are not written).
void Set_Design_Protocol(std::FILE* stream);
std::FILE* Get_Design_Protocol();

// The host's application number, read once per run and kept.
int Design_Application_Number();

// The shared load factor of the section design (initially 0.7; the load
// setting makes it 1.0).
double Design_Load_Factor();
