#pragma once
// National-annex sets: the record of one set, the list of known sets and
// the one active set.
//
// The list holds the two built-in sets ("EC-Standardparameter" and
// "Deutschland", shipped as "NAD/Standard.NAD" and "NAD/Deutschland.NAD" in
// the data folder) and then the user's sets "NADS/<n>.NAD" below the user's
// data folder ("DRAM") in the order of their numbers 1, 2, 3 ...  The active
// set lives in one module record for the whole run.  Its getters bring the
// module up on first use: they scan the program rule masks, build the list
// and activate "Deutschland" when no name is active.  Activation resets
// every block to the Eurocode values and then loads the set file; a file
// that is not read whole leaves the Eurocode values, and the activation
// remembers why (Get_Active_NA_Load_Error).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "annex/na_ec0_block.hpp"
#include "annex/na_ec1_tables.hpp"
#include "annex/na_ec2_block.hpp"
#include "annex/na_ec3_block.hpp"
#include "annex/na_ec5_block.hpp"
#include "annex/na_ec6_block.hpp"
#include "annex/na_ec9_block.hpp"

inline constexpr int kNA_Name_Size = 28;
inline constexpr int kNA_List_Capacity = 300;

struct NA_Set_Record {
  int32_t flag_code;   // row of the flag picture; negative: never filled
  int32_t user_set;    // 1 when loaded from the user's folder
  int32_t extra_flag;  // 0 recommended rules, nonzero the German annex's own
  char name[kNA_Name_Size];
  NA_EC0_Block ec0;
  NA_EC1_Block ec1;
  NA_EC2_Block ec2;
  NA_EC3_Block ec3;
  NA_EC5_Block ec5;
  NA_EC6_Block ec6;
  NA_EC9_Block ec9;
};

// The list --------------------------------------------------------------------

void Build_NA_List();
int Get_NA_List_Count();
// Name, flag code and file number (0 built-in, n >= 1 user file) of entry
// i; null / -1 outside the list.
const char* Get_NA_List_Name(int index);
int Get_NA_List_Flag_Code(int index);
int Get_NA_List_File_Number(int index);

// The active set --------------------------------------------------------------

// Replaces the active name (a copy is kept); Activate_NA makes it active.
void Set_Active_NA_Name(const char* name);
// Activates the entry of the active name ("Deutschland" when it is not in
// the list).  1 when the set file was read, 0 otherwise.
int Activate_NA();
// Null when the set file of the active set was read at its last
// activation; else a text that names the file that could not be read (or
// the folder variable that is missing).  A design must not run then: the
// blocks hold the Eurocode values, not the set's.
const char* Get_Active_NA_Load_Error();
// Whether the file the active set was last activated from is no longer
// what that activation read: another text, or read now where it could not
// be then (or the other way round), or another file, as a new activation
// would find the active name in the list built again.  false before any
// activation.  The list is built again.
bool Active_NA_File_Changed();
const char* Get_Active_NA_Name();
// The file the active set was last activated from ("" before any
// activation, or when it cannot be named).
const char* Get_Active_NA_File_Path();
// The built-in names unchanged, a user set's with " (benutzerdefiniert)".
const char* Get_Active_NA_Display_Name();
int Get_Active_NA_Flag_Code();
NA_EC0_Block* Get_NA_EC0_Block();
NA_EC1_Block* Get_NA_EC1_Block();
NA_EC2_Block* Get_NA_EC2_Block();
NA_EC3_Block* Get_NA_EC3_Block();
NA_EC5_Block* Get_NA_EC5_Block();
NA_EC6_Block* Get_NA_EC6_Block();
NA_EC9_Block* Get_NA_EC9_Block();
int Get_NA_Set_Extra_Flag();
// The whole active record (brought up like the block getters).
const NA_Set_Record* Get_Active_NA_Set();

// Header and every block of a set to the Eurocode values (the EC1 tables
// are not touched).  Nothing for null.
void Reset_NA_Set(NA_Set_Record* set);

// Back to the state at program start: list, active name and record, the
// German cache, the wind and snow layout and the rule masks are forgotten.
// For a change of the user's data folder and for the tests.
void Reset_NA_Module();

// The set files ---------------------------------------------------------------

void Write_NA_File(std::FILE* stream, const NA_Set_Record* set);
// Reads a set file whole or not at all: the version line, the head (flag,
// «name», variant) and each of the blocks #EC0, #EC2, #EC3, #EC5, #EC6 and
// #EC9 once, in any order, each line with the values its writer puts there
// and the concrete block's partial factors and alpha factors in their
// ranges.  1 when read; 0 leaves the set as it was, and
// NA_Set_Read_Failure names the block and the line.
int Read_NA_File(std::FILE* stream, NA_Set_Record* set);
// Why the last set file was refused (empty after one that was read).
const char* NA_Set_Read_Failure();
// Reads user file n (n >= 1) or the built-in file (n = 0, "Standard" or
// "Deutschland") into the set and completes it.  1 on success.
int Load_NA_Set(int file_number, const char* builtin_name, NA_Set_Record* set);
// What the last Load_NA_Set read of its file: true with its whole text
// when the file could be read (whether or not it was taken), else false.
bool Loaded_NA_Set_Text(std::string* text);
// The whole text of a set file, opened as Load_NA_Set opens it; false when
// it cannot be read.
bool Read_NA_Set_File_Text(const char* path, std::string* text);
// The path of that set file; false when its folder variable is missing or
// the path does not fit.
bool NA_Set_File_Path(int file_number, const char* builtin_name, char* path, std::size_t size);
// Writes the set as user file n, or with a null set deletes user file n and
// closes the gap by renumbering the later files.  0 on success, -1 when the
// user's data folder is missing or the file cannot be written or deleted.
int Save_User_NA_Set(int file_number, const NA_Set_Record* set);
// Writes the active set to path + "_EC2.NAD".
void Export_Active_NA_Set(const char* path);
// The EC2 block of the built-in set "Deutschland" (cached once per run;
// the Eurocode values when it cannot be loaded).
void Copy_German_NA_EC2(NA_EC2_Block* block);
// One-time migration of the older single file "NADs-EC2.DEF".
void Safeguard_Proper_Version();
