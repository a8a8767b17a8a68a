#pragma once
// The factor table a bridge host keeps for a load collective of its own:
// per load case a combination coefficient psi and a partial factor gamma,
// their product the load case's factor.  A "standard" table follows from
// the load cases' bridge folder codes and two per-code tables the host
// sets; a user-defined one is edited on the sheet.  All of it works on the
// proof load tables, refreshed from the load model first.

#include <cstdint>
#include <cstdio>

#include "proofs/model/proof_records.hpp"

// Owned by the host; rows from std::malloc, none when count is 0.
struct Collective_Factor_Table {
  int32_t count;
  int32_t type;            // 1 standard, 0 user-defined ("benutzerdefiniert")
  Collective_Entry* rows;  // only the load cases that take part
};

// The reader refuses a table that announces more rows than this.
inline constexpr int kCollective_Factor_Rows_Max = 100000;
inline constexpr int kStandard_Factor_Codes = 30;  // folder codes 101..130

// Copies min(n, 30) values of each array (codes 101 onwards) and marks the
// standard tables as given; n <= 0 only marks them.
void Set_Standard_Collective_Factors(int n, const double* psi, const double* gamma);
// Forgets the standard tables (as before the host gave them).
void Clear_Standard_Collective_Factors();
// None when the host never gave the standard tables; otherwise the rows of
// the load cases whose standard factor is above 0, type 1.
Collective_Factor_Table* Make_Standard_Collective_Factors();
// Frees the old table and makes one from the sheet state.
Collective_Factor_Table* Make_Collective_Factor_Table(Collective_Factor_Table* old_table);
// Prepares the sheet state for the table (which it may free and replace).
Collective_Factor_Table* Open_Collective_Factor_Table(Collective_Factor_Table* table);
// The editing sheet (help "kus_fb"): the edited table after OK, the table
// as prepared after cancel.
Collective_Factor_Table* Collective_Factor_Table_Sheet(const char* title,
                                                       Collective_Factor_Table* table);
// Frees the table; type 1 gives the standard table anew, any other none.
Collective_Factor_Table* Reset_Collective_Factor_Table(Collective_Factor_Table* table, int type);

// Text form: " count type", then " number psi gamma" per row.  A value that
// two decimals hold is written with two, any other with six; the reader
// takes any white space between the numbers.
void Write_Collective_Factor_Table(std::FILE* stream, const Collective_Factor_Table* table);
// Frees the old table first.  None when the first line does not give two
// numbers or announces more than kCollective_Factor_Rows_Max rows; rows
// that cannot be read stay zero.
Collective_Factor_Table* Read_Collective_Factor_Table(std::FILE* stream,
                                                      Collective_Factor_Table* old_table);
void Free_Collective_Factor_Table(Collective_Factor_Table* table);

// The note on traffic loads at x 15 from *y on, 11 pixels a line.
void Draw_Traffic_Load_Note(int area, int* y);
// The same only while the sheet's type is standard.
void Draw_Traffic_Load_Note_If_Standard(int area, int* y);

// Sheet state seen by the sheet's menu and by tests: type (1 standard),
// edit mode (0 coefficients, 1 factors), view (0 all, 1 taking part only).
int Collective_Factor_Sheet_Type();
int Collective_Factor_Edit_Mode();
// Runs a menu entry of the sheet (1..8) as the menu does, then normalises.
void Collective_Factor_Menu_Action(int entry);
// Sets the factor (edit mode 1) of the sheet row of the load-case entry at
// position i and normalises; for tests and the in-place editor.
void Set_Collective_Factor_Row(int i, int taking_part, double psi, double gamma, double factor);
// The sheet row of the load-case entry at position i.
Collective_Entry Collective_Factor_Row(int i);
