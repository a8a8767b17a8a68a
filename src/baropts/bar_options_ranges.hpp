#pragma once
// The ranges of the design options a section design can honour, and the
// check of a free (user-defined) concrete and reinforcing steel.
//
// A record read from a file or a data-set store passes these checks before
// anything is designed with it: a negative axis distance, a bar diameter of
// 0 or a concrete beyond C100/115 gives no design but a reason that names
// the value, what was found and the range.

#include <cstddef>

struct Bar_Options_Record;
struct Bar_Option_Field;
struct Free_Material_Values;

struct Bar_Option_Range {
  const char* field;  // the record's field (Bar_Option_Fields)
  const char* name;   // as the messages name the value
  const char* unit;
  double low, high;   // inclusive
};

// Normal concrete up to C100/115, from the smallest class the codes list.
inline constexpr double kFree_Fck_Min = 12.0;   // MN/m²
inline constexpr double kFree_Fck_Max = 100.0;  // MN/m²

// The ranges checked, for the callers that show them.
extern const Bar_Option_Range Bar_Option_Ranges[];
extern const int Bar_Option_Range_Count;

// The message name of a field ("Achsabstand der Bewehrung oben"), or the
// field's own name when the table has none; null for an unknown field.
const char* Bar_Option_Label(const char* field);

// true when every double of the record is finite and every field of the
// table lies in its range, the factors of the admissible stresses and kzt,
// kzt0 lie above 0 and at most at 1, a given strut angle (0: none) keeps cot
// theta within DIN 1045-1 10.3.4 (3) (0.58 … 3.0) and EN 1992-1-1 6.2.3 (2)
// with the bounds of the active annex set, and the material values of both
// the DIN 1045-1 and the Eurocode 2 block pass Free_Material_Check; else
// false with the first violation in why (at most size bytes; why may be
// null).
bool Bar_Options_In_Range(const Bar_Options_Record* record, char* why, std::size_t size);

// The first field of the range table (Bar_Option_Ranges) outside its range,
// with the violation in why; null when every one lies within.
const Bar_Option_Field* Bar_Options_Field_Out_Of_Range(const Bar_Options_Record* record,
                                                       char* why, std::size_t size);

// The part of Bar_Options_In_Range that the option sheet checks at its OK:
// the stress and kzt factors and the strut angles.
bool Bar_Options_Design_Factors_In_Range(const Bar_Options_Record* record, char* why,
                                         std::size_t size);

// 0 when a free concrete and steel can be designed with, else the first
// finding: 1 f_ck outside kFree_Fck_Min … kFree_Fck_Max, 2 eps_c2 above
// eps_c2u, 3 n below 1, 4 E_cm below 1, 5 f_ctm negative, 6 density below
// 100 kg/m³, 7 f_yk below 1, 8 f_yk above f_tk, 9 E_s below 1.  Non-finite
// values count as outside.  The reason names the value, what was found and
// the limit (why may be null).
int Free_Material_Check(const Free_Material_Values* values, char* why, std::size_t size);
