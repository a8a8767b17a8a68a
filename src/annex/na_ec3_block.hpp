#pragma once
// Steel block of a national-annex set (EN 1993): the partial factors of
// EN 1993-1-1 with the lateral-torsional buckling rules and the fire factor
// of EN 1993-1-2 (record EC3-1), and the factors of EN 1993-1-8, -1-5, -1-9
// and -6 (record EC3-8).  Each record carries its own version (4 now).

#include <cstdint>
#include <cstdio>

inline constexpr int kNA_EC3_Record_Version = 4;

struct NA_EC3_1_Record {
  int32_t version;
  double gamma_M0;       // 6.1(1) cross-section resistance
  double gamma_M1;       // 6.1(1) member stability
  double gamma_M2;       // 6.1(1) fracture in tension
  double gamma_M0_acc;   // accidental situation
  double gamma_M1_acc;
  double gamma_M2_acc;
  int32_t ltb_apply_f;   // 6.3.2.2(2): 1 = modification factor f applied to chi_LT
  double gamma_M_fi;     // EN 1993-1-2 2.3(1)
  double lambda_LT0;     // 6.3.2.3(1)
  double beta;           // 6.3.2.3(1)
  int32_t f_given;       // 6.3.2.3(2): 1 = f given directly
  double f_value;
  int32_t kc_from_table; // 1 = k_c from Table 6.6
  double kc_value;
};

struct NA_EC3_8_Record {
  int32_t version;
  double gamma_M3;         // EN 1993-1-8 2.2(2) slip resistance, category C
  double gamma_M4;         // injection bolts
  double gamma_M5;         // hollow-section joints in lattice girders
  double gamma_M6_ser;     // pins at the serviceability limit state
  double gamma_M7;         // preload of high-strength bolts
  double gamma_M3_ser;     // slip resistance, category B
  int32_t shear_lag_note;  // EN 1993-1-5: note 2 or 3
  double eta;              // EN 1993-1-5 5.1(2)
  double gamma_Mf_dt_low;  // EN 1993-1-9 3(7)
  double gamma_Mf_sl_low;
  double gamma_Mf_dt_high;
  double gamma_Mf_sl_high;
  double gamma_M_ser;      // EN 1993-6 7.5(1)
};

struct NA_EC3_Block {
  int32_t variant;  // the set's extra flag after loading
  NA_EC3_1_Record ec3_1;
  NA_EC3_8_Record ec3_8;
};

void Init_NA_EC3_1(NA_EC3_1_Record* record);
void Init_NA_EC3_1_German(NA_EC3_1_Record* record);
void Init_NA_EC3_8(NA_EC3_8_Record* record);
// Record readers: 0 on success, 1 on failure (also for null).
int Read_NA_EC3_1(std::FILE* stream, NA_EC3_1_Record* record);
int Read_NA_EC3_8(std::FILE* stream, NA_EC3_8_Record* record);
// Record writers always write version 4.
void Write_NA_EC3_1(std::FILE* stream, const NA_EC3_1_Record* record);
void Write_NA_EC3_8(std::FILE* stream, const NA_EC3_8_Record* record);
// 1 when the records differ, 0 when equal (see the block comparison).
int Compare_NA_EC3_1(const NA_EC3_1_Record* a, const NA_EC3_1_Record* b);
int Compare_NA_EC3_8(const NA_EC3_8_Record* a, const NA_EC3_8_Record* b);
// Every field but the version; nothing for null.
void Copy_NA_EC3_1(NA_EC3_1_Record* destination, const NA_EC3_1_Record* source);
void Copy_NA_EC3_8(NA_EC3_8_Record* destination, const NA_EC3_8_Record* source);

// Recommended values, variant 0.  Nothing for null.
void Init_NA_EC3_Block(NA_EC3_Block* block);
// German annex values, variant 1.  Nothing for null.
void Init_NA_EC3_Block_German(NA_EC3_Block* block);
// Section body behind "#EC3"; nothing for null.
void Write_NA_EC3_Block(std::FILE* stream, const NA_EC3_Block* block);
// new_format 1: set-file section; 0: a "#NAD" record of the older combined
// file.  What is not found keeps the recommended values with version 0.
void Read_NA_EC3_Block(std::FILE* stream, NA_EC3_Block* block, int new_format);
void Set_NA_EC3_Variant(NA_EC3_Block* block, int value);
// 1 when the blocks differ (variant included), 0 when equal.
int Compare_NA_EC3_Block(const NA_EC3_Block* a, const NA_EC3_Block* b);
// Both records; the variant is not copied.
void Copy_NA_EC3_Block(NA_EC3_Block* destination, const NA_EC3_Block* source);
