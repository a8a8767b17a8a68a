#pragma once
// Strength and deformation values of unreinforced masonry walls after
// DIN 1053-100 or EN 1996-1-1 with the active national annex, their
// explanation and their result-document table.
//
// Units: strengths and moduli MN/m², wall thickness mm, fill height m,
// loads kN/m, unit weights kN/m³, cross-section areas m².
//
// The regime is module state, chosen by Set_Masonry_Code: without an EC6
// block DIN 1053-100; with the active set's block EN 1996, where the German
// annex (block variant not 0), or the annex-tables switch with variant 0,
// computes fk = K·fbk^α·fm^β, and otherwise fk comes from the DIN 1053-100
// table.  The block is the active set's object as it was when the code was
// set; a change of the active set needs a new Set_Masonry_Code.

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct NA_EC6_Block;

// Indices of the description.
enum Masonry_Mortar { kMortar_I, kMortar_II, kMortar_IIa, kMortar_III, kMortar_IIIa,
                      kMortar_DM, kMortar_LM21, kMortar_LM36 };
enum Masonry_Material { kUnit_Clay, kUnit_Calcium_Silicate, kUnit_Lightweight_Concrete,
                        kUnit_Concrete, kUnit_Aerated_Concrete };
enum Masonry_Kind { kUnit_Hollow_Block, kUnit_Perforated, kUnit_Solid };

inline constexpr int kMasonry_Classes = 12;
inline constexpr int kMasonry_Mortars = 8;
inline constexpr int kMasonry_Materials = 5;
inline constexpr int kMasonry_Kinds = 3;
inline constexpr int kMasonry_Density_Classes = 14;
inline constexpr int kMasonry_Name_Size = 20;

extern const char* const kMasonry_Class_Names[kMasonry_Classes];
extern const char* const kMasonry_Mortar_Names[kMasonry_Mortars];
extern const char* const kMasonry_Material_Names[kMasonry_Materials];
extern const char* const kMasonry_Kind_Names[kMasonry_Kinds];
extern const char* const kMasonry_Density_Names[kMasonry_Density_Classes];

struct Masonry_Record {
  int32_t user_values;     // 0: derived from the description
  int32_t unit_type;       // the caller's catalogue number of the unit, -1 none
  int32_t strength_class;  // 0..11
  int32_t mortar_group;    // 0..7
  int32_t unit_material;   // 0..4
  int32_t unit_kind;       // 0..2
  int32_t density_class;   // 0..13 (only its range is tested)
  int32_t reduce_k;        // K·0.8 for general-purpose mortar (EN 1996 formula)
  double gamma_M0;         // 0: default
  double eta;              // long-term factor, 0: default
  double k0;               // 0: default
  double phi_final;        // below -0.001: filled with b_value
  double b_value;
  double fk;
  double E;
  double fbk;
  double fbt;
  double fvk0;
  double fxk1;             // plane of failure parallel to the bed joints
  double fxk2;             // plane of failure perpendicular to the bed joints
  char class_name[kMasonry_Name_Size];
  char mortar_name[kMasonry_Name_Size];
  char material_name[kMasonry_Name_Size];
  char kind_name[kMasonry_Name_Size];
  double gamma_M;          // k0·gamma_M0
  double fd;               // eta·fk/gamma_M
};

// Module state -------------------------------------------------------------

// Code 22 (EN 1996-1-1) takes the active set's EC6 block, any other none.
void Set_Masonry_Code(int code);
// The annex-tables switch: 1 without a block or with a block of variant
// not 0, else value.  Returns the switch.
int Set_Masonry_Table_Mode(int value);
// 0: the explanation uses result-document markup, else plain characters.
void Set_Masonry_Plain_Text(int value);
// Back to the start: no block, switch 0, markup.
void Reset_Masonry_Module();
const NA_EC6_Block* Masonry_Block();

// Records ------------------------------------------------------------------

Masonry_Record* Init_Masonry_Record(Masonry_Record* record);
// 1 for null, else 0.
int Reset_Masonry_Record(Masonry_Record* record);
void Free_Masonry_Record(Masonry_Record* record);
int Masonry_Record_Invalid(const Masonry_Record* record);
// Fills the values; 1 when no value could be found (fk 0, an index out of
// range or an entered value below 0.001; the last two leave the record
// unchanged), else 0.
int Compute_Masonry_Values(Masonry_Record* record);

// Single values --------------------------------------------------------------

double Masonry_Unit_Strength(int strength_class);
double Masonry_Fvk0(int mortar);
double Masonry_Fxk1(int material, int mortar);
double Masonry_Fxk2(int material, int mortar);
double Masonry_Unit_Tensile_Strength(int kind, double fbk, int material);
double Masonry_E_Modulus(double fk, int material);
// phi_final; b_value into *b (when given).
double Masonry_Material_Values(int material, int mortar, double* b);
double Masonry_K0(double area);
// Situations 0 persistent and transient, 1 accidental, 2 seismic, negative
// serviceability; 3 and above the given value.
double Masonry_Gamma_M(int situation, double given);
double Masonry_Long_Term_Factor(int situation, double given);
double Masonry_Unit_Weight(int density_class, int mortar);
double Masonry_Material_Coefficient(int material);
// Rows 17..25, columns 1..5; 0 outside.
double Masonry_Type_Table_Value(int row, int column);
// Minimum vertical load of a basement wall of thickness d under a fill of
// height he.
double Basement_Wall_Min_Load(double d, double he);

// Explanation and table ------------------------------------------------------

// fk found as Compute_Masonry_Values does (halve_k: K halved in every
// formula case).  text (capacity bytes, or null) is emptied and receives the
// explanation, cut to fit; status (or null) is 1 when fk comes from the
// DIN 1053-100 table because EN 1996 gives none, else 0.
double Masonry_Fk_Explained(int strength_class, int mortar, int material, int kind,
                            int unit_type, int halve_k, int reduce_k, char* text,
                            std::size_t capacity, int* status);
// One record as a result-document table with its legend and, under
// EN 1996, the explanation; nothing for a null stream or record.
void Print_Masonry_Values(std::FILE* stream, const Masonry_Record* record);
