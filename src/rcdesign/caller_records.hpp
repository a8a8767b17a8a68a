#pragma once
// Work records that the staircase design keeps beside the section design
// record, and their initialisers.  The staircase design gives the single
// values their meaning; here only their order, widths and zeroing are fixed.

#include <cstdint>

struct Slenderness_Record {
  int32_t options[3];
  double inputs[11];       // nine inputs, then the two results of the check
  int32_t state;
  double work[26];
};

struct Support_Console_Record {
  int32_t kind;            // console kind
  int32_t variant;
  void* design_data;       // the caller's design data
  double inputs[12];
  double kept[2];          // not touched by the initialiser
  double results[30];
  int32_t result_state;
};

struct Load_Console_Record {
  int32_t options[3];
  double inputs[12];
  void* design_data;
  double results[23];
  int32_t result_state[2];
};

struct Spare_Design_Record {
  int32_t first;
  double values_a[17];
  int32_t ints_a[4];
  double values_b[16];
  int32_t ints_b[5];
  double values_c[12];
};

struct Spare_Value_Record {
  double values_a[2];
  int32_t flag;
  double values_b[5];
};

// Every covered field to zero (null for pointers); nothing else.
void Init_Slenderness_Record(Slenderness_Record* rec);
// Leaves the two doubles behind the inputs alone.
void Init_Support_Console_Record(Support_Console_Record* rec);
void Init_Load_Console_Record(Load_Console_Record* rec);
Spare_Design_Record* Init_Spare_Design_Record(Spare_Design_Record* rec);
Spare_Value_Record* Init_Spare_Value_Record(Spare_Value_Record* rec);
