#pragma once
// The load model's keyword blocks in the host's component file:
//   "EINWIRK-2003" (also the older "EINWIRK-2001") the structure: actions,
//                  folders, load cases, imperfections, group names, notes;
//   "EINWIRK-ARGS"  the argument record of the editor sheet;
//   "EINWIRK-STATE" the module settings.
// Readers find their block by its keyword line anywhere in the stream.
// Names stand between the bytes 0xAE and 0xAF; lists end with " -1".

#include <cstdint>
#include <cstdio>

inline constexpr int kLoad_Block_Version = 7;
// An argument list longer than this is taken as a damaged block.
inline constexpr int kLoad_Args_List_Max = 1000;
// A longer pair list of an imperfection cannot be held.
inline constexpr int kImperfection_Pairs_Max = 100000;

// The editor sheet's arguments; the record and its three lists are one
// allocation (Free_Load_Model_Sheet_Args).
struct Load_Model_Sheet_Args {
  int32_t flags;
  int32_t selected_action_key;
  int32_t selected_load_case_key;
  int32_t selected_imperfection_key;
  int32_t protected_action_key;
  int32_t protected_load_case_key;
  int32_t protected_imperfection_key;
  int32_t display_code_count;
  int32_t* display_codes;
  int32_t load_case_kind_count;
  int32_t* load_case_kinds;
  int32_t folder_kind_count;
  int32_t* folder_kinds;
};

// The built-in record: no flags, no keys, empty lists.
inline constexpr Load_Model_Sheet_Args kDefault_Sheet_Args = {0, -1, -1, -1, -1, -1, -1,
                                                              0, nullptr, 0, nullptr, 0, nullptr};

// The module settings as the host keeps them.
struct Load_Model_State {
#define LOAD_STATE_INT(name, def, eol) int32_t name = def;
#define LOAD_STATE_LIST(name, capacity, count) int32_t name[capacity] = {};
#define LOAD_STATE_INTS(name, n) int32_t name[n] = {};
#define LOAD_STATE_TEXT(name, size, def) char name[size] = def;
#include "loads/model/load_state_fields.def"
#undef LOAD_STATE_INT
#undef LOAD_STATE_LIST
#undef LOAD_STATE_INTS
#undef LOAD_STATE_TEXT
};

// While on, the structure and argument blocks are written without their
// keyword line and read from the stream's position with this version.
void Set_Load_Blocks_Headerless(int on, int version);

void Write_EINWIRK_Block(FILE* stream);
// Replaces the load model by the block's contents; a damaged block leaves
// what was read before the damage.
void Read_EINWIRK_Block(FILE* stream);

// 1 when written without a stream error, else 0 (also for a null stream).
// A null record writes the built-in defaults.
int Write_EINWIRK_Args(FILE* stream, const Load_Model_Sheet_Args* args);
// A new record, or null when the block is missing or damaged.
Load_Model_Sheet_Args* Read_EINWIRK_Args(FILE* stream);
void Free_Load_Model_Sheet_Args(Load_Model_Sheet_Args* args);

int Write_EINWIRK_State(FILE* stream, const Load_Model_State* state);
// Nonzero when the whole block was read; fields read before a failure keep
// their new values.
int Read_EINWIRK_State(FILE* stream, Load_Model_State* state);
