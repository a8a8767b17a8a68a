#pragma once
// Aluminium alloys of the member checks (EN 1999-1-1): a built-in table of
// 97 alloy and temper rows, user grades registered for the run, and look-ups
// by grade identifier with fixed defaults for an identifier that names no
// grade.  Beside them, the operations that send a grade question of a check
// to the steel or the aluminium grades by the check's code word.
//
// Grade identifier: a 16-bit value held in 32 bits.  Bit 15 clear: built-in
// row 0..96 (larger values name no grade).  Bit 15 set: user grade, stored
// as (number & 0x7FFF) | 0x8000.
//
// Process-wide, single-threaded.

#include <cstdint>

struct Alu_Grade_Record {
  std::int32_t id;
  const char* name;     // owned copies for user grades, static otherwise
  const char* alloy;
  const char* temper;   // code page 850 (0xF3: the viewer font's "<=")
  double t_from;        // mm
  double t_to;          // mm
  double E;             // N/mm²
  double G;             // N/mm²
  double nu;
  double alpha_T;       // 1/K
  double f_o;           // 0.2 % proof strength, N/mm²
  double f_u;           // N/mm²
  double A50;           // %
  double f_o_haz;
  double f_u_haz;
  double rho_o_haz;
  double rho_u_haz;
  const char* buckling_class;  // static "A" or "B"
  double n_p;                  // Ramberg-Osgood exponent
};

inline constexpr int kAluGradeRows = 97;
inline constexpr std::int32_t kAluUserGradeBit = 0x8000;

// Never null: the row, the registered user grade or the default record.
const Alu_Grade_Record* Get_Alu_Grade(std::int32_t id);
double Get_Alu_Min_Thickness(std::int32_t id);
double Get_Alu_Max_Thickness(std::int32_t id);
double Get_Alu_Proof_Strength(std::int32_t id);
double Get_Alu_Tensile_Strength(std::int32_t id);
double Get_Alu_Modulus(std::int32_t id, double* G_out);
const char* Get_Alu_Grade_Name(std::int32_t id);
const char* Get_Alu_Alloy(std::int32_t id);
const char* Get_Alu_Temper(std::int32_t id);
int Is_Alu_Class_B(std::int32_t id);

// Registers or replaces a user grade; the stored identifier, 0 for a null
// record or when the array cannot grow (nothing changes then).
std::int32_t Set_Alu_Grade(const Alu_Grade_Record* record);
int Delete_Alu_Grade(std::int32_t id);
void Clear_Alu_Grades();
int Get_Alu_Grade_Count();
const Alu_Grade_Record* Get_Alu_Grade_At(int i);
const Alu_Grade_Record* Get_Default_Alu_Grade();

// Material of a check.  The low 16 bits of a check's code word are the
// material kind: 2 aluminium, 1 steel by the EN tables, otherwise steel by
// DIN 18800.  A null code word means EN steel (S235 for the strength).
inline constexpr int kMaterialAluminium = 2;
inline constexpr int kMaterialSteelEn = 1;

std::int32_t Grade_Id_For_Kind(int kind, std::int32_t grade);
std::int32_t Material_Grade_Id(const std::int32_t* code, std::int32_t grade);
double Material_Yield_Strength(const std::int32_t* code, std::int32_t grade_id, double t_mm);
double Material_Modulus(const std::int32_t* code, std::int32_t grade_id, double* G_out);
const char* Material_Grade_Name(const std::int32_t* code, std::int32_t grade_id);
