#pragma once
// Steel grades of the member checks: two built-in tables of 44 grades (EN
// values and DIN 18800 values), user grades registered for the run, and the
// look-ups by grade identifier.
//
// Grade identifier (32 bits):
//  - bit 15 clear: built-in row (low 16 bits, 0..43); upper 16 bits equal to
//    1 select the EN table, any other value the DIN 18800 table;
//  - bit 15 set: user grade number (bits 0..14); the upper 16 bits only
//    choose the placeholder returned for an unregistered number.
// An identifier that names no grade yields a placeholder "?????" with the
// values of S235 of the selected table; no look-up fails.
//
// Process-wide, single-threaded.

#include <cstdint>

struct Steel_Grade_Record {
  std::int32_t id;
  const char* name;  // owned copy for user grades, static text otherwise
  double E;          // N/mm²
  double G;          // N/mm²
  double nu;
  double alpha_T;    // 1/K
  double f_y1;       // N/mm², plate thickness t <= t1
  double f_y2;       // N/mm², t > t1
  double t1;         // mm
  double t2;         // mm, greatest thickness of the grade's values
  double f_u;        // N/mm²
  double factor;
};

inline constexpr int kSteelGradeRows = 44;
inline constexpr std::int32_t kSteelUserGradeBit = 0x8000;
inline constexpr std::int32_t kSteelEnTable = 1 << 16;  // upper half 1: EN table

// Never null.
const Steel_Grade_Record* Get_Steel_Grade(std::int32_t id);
double Get_Steel_Yield_Strength(std::int32_t id, double t_mm);
double Get_Steel_Modulus(std::int32_t id, double* G_out);
const char* Get_Steel_Grade_Name(std::int32_t id);
// out[0] compression, out[1] tension, out[2] shear, out[3] von Mises (N/mm²).
// 1 for a built-in row 0..43 or any user identifier, 0 for a built-in
// identifier above 43 (placeholder values still written), 0 without writing
// for a null out.
int Get_Steel_Design_Strengths(std::int32_t id, double t_mm, double gamma_M, double* out);

// Registers (or replaces) a user grade; returns the stored identifier
// ((id & 0x7FFF) | 0x8000), 0 for a null record.
std::int32_t Set_Steel_Grade(const Steel_Grade_Record* record);
int Delete_Steel_Grade(std::int32_t id);
void Clear_Steel_Grades();
int Get_Steel_Grade_Count();
const Steel_Grade_Record* Get_Steel_Grade_At(int i);
// kind 1: EN placeholder, otherwise the DIN placeholder.
const Steel_Grade_Record* Get_Default_Steel_Grade(int kind);
// ids[i]; 5 (S235) for i outside 0..n-1.
std::int32_t Get_Listed_Steel_Grade(int i, const std::int32_t* ids, int n);
// Appends the names of the n grades to the choice list of a property sheet;
// the position of the last identifier equal to current (0 when none is).
int Fill_Steel_Grade_List(int list, const std::int32_t* ids, int n, std::int32_t current);
