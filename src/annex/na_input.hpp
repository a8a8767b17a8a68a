#pragma once
// The active national annex in a component's input file, the older block
// "ACTIV_NAD_EC2" that carried a whole EC2 annex record, the older annex
// list that reading it needs, and the small EC2-annex interface of the
// component programs.

#include <cstdint>
#include <cstdio>

#include "annex/na_ec2_block.hpp"
#include "annex/na_ec3_block.hpp"
#include "annex/na_ec5_block.hpp"

inline constexpr int kNA_Legacy_Load_Factors = 92;
inline constexpr int kNA_Legacy_Name_Size = 32;

// One record of the older annex list.
struct NA_Legacy_Entry {
  int32_t flag_code;  // 19 standard record, 17 record from an input file
  int32_t origin;     // 0 standard, 1 older single file, 2 input file
  char name[kNA_Legacy_Name_Size];
  NA_EC2_Block ec2;
  NA_EC3_Block ec3;
  NA_EC5_Block ec5;
  // 4 situation groups x 7 action kinds x (unfavourable, favourable), then
  // 12 categories x (psi0, psi1, psi2).
  double load_factors[kNA_Legacy_Load_Factors];
  NA_Legacy_Entry* previous;
  NA_Legacy_Entry* next;
};

// The active name ------------------------------------------------------------

// Reads "ACTIV_NADNAME" from the start of the input file and activates the
// named set; without the block (or with an empty name) "Deutschland".
void Read_Active_NA_Name(std::FILE* stream);
// Writes the block of the active name; the result of the last write.
int Write_Active_NA_Name(std::FILE* stream);

// The older EC2-annex interface ------------------------------------------------

void Init_NA_EC2_Interface();
void Open_NA_EC2_Selection();
int Write_NA_EC2_Name(std::FILE* stream);
int Prepare_NA_EC2();
int Draw_NA_EC2_Flag(int x, int y);
// Reads an older block "ACTIV_NAD_EC2"; nonzero when the block was there.
int Read_Legacy_NA_EC2(std::FILE* stream);
// Name of the selected older record, or "*** unbekannt ***".
const char* Get_Legacy_NA_EC2_Name();
// Flag cell of the flag picture in the data folder into the rectangle.
void Draw_Legacy_NA_Flag(int x1, int y1, int x2, int y2, int mode, int flag_code);
// The load factors of the active set when a code is in use
// (Print_NA_EC0_If_Used of annex/na_codes_in_use.hpp).
int Print_NA_EC2_Load_Factors(std::FILE* document);
int Print_Legacy_NA_Load_Factors(std::FILE* document);

// The older list ----------------------------------------------------------------

// Once per run: the standard record and the records of "NADs-EC2.DEF" in
// the user's data folder.
void Load_Legacy_NA_List();
// A new record with the standard values linked at the tail; null when
// memory runs out.
NA_Legacy_Entry* New_Legacy_NA_Entry();
// Reads the body of an older block (the stream behind its keyword line) as
// a record of its own and selects it, or the first earlier record equal to
// it (the new one is then dropped).
void Read_Legacy_NA_Block(std::FILE* stream);
// Default load factors of a new older record.
void Init_Legacy_Load_Factors(double* factors);
int Get_Legacy_NA_Count();
const NA_Legacy_Entry* Get_Legacy_NA_Selected();
// Frees the list (a new run; the tests).
void Reset_Legacy_NA_List();
