#pragma once
// Main calculation of the thick-walled model and its transfer into the
// current profile record (profile_record.hpp), the section values
// record, the plate parts and the operations on profile keys.
//
// Single-threaded; module state.

#include <cstdint>

#include "thickwall/dwqb_model.hpp"

struct Profile_Key;

// Main calculation ---------------------------------------------------------------

// 0 when the section was computed, else the model's error code: 1 no node or
// no line, 2 a line of length 0, 3 a mean thickness of 0 or less, 4 not all
// nodes connected (line method), 7 memory for the work arrays could not be
// had, 8 the profile tables cannot hold the section (more than 100 nodes or
// lines, thick-walled method); any code already set before the run is
// returned without computing.  The method is the thick-walled one when the
// forcing switch or bit 0x1000 of the profile's flags is set.
inline constexpr int DWQB_ERR_PROFILE_TABLES = 8;
int Calc_DWQB_Results();
// Calc_DWQB_Results, then the profile cache is marked empty.
int Calc_DWQB_Standalone();
// 1 when the last calculation used the thick-walled method.
int DWQB_Last_Method_Thick();

// Section values record -----------------------------------------------------------

struct DWQB_Section_Values {
  std::int32_t n_parts;
  std::int32_t n_cells;
  double v[85];
};
// Fills *out from the section blocks of the last thick-walled calculation,
// without the given values of the profile: 1, or 0 (record all zero) when a
// block is missing or out is null.
int Get_DWQB_Section_Values(DWQB_Section_Values* out);
// The record of the last transfer (with the given values applied).
const DWQB_Section_Values& Get_DWQB_Current_Section_Values();
// Last step of the thick-walled method: outline tables, section values with
// the given-value overrides, extreme flows and the plastic axes into the
// profile record.  Returns the result of Copy_DWQB_To_Profile.
int Transfer_DWQB_Section_Values();

// Transfer to the profile record --------------------------------------------------

// 0, or 1 when more than 100 nodes or 100 lines exist.
int Copy_DWQB_To_Profile();
// The per-point unit-stress tables; 0, or 10 when a line of the outline table
// is not in the model.
int Store_DWQB_Profile_Values();
// The plate-part data of every line; 0, or 11 when a line of the outline
// table is not in the model.
int Store_Plate_Part_Data();

// Profile keys ---------------------------------------------------------------------

// 0 when equal, else the sign of the first differing byte.
int Compare_Profile_Key(const Profile_Key* a, const Profile_Key* b);
// 1, or 0 for a null key or when the variable data cannot be stored.
int Copy_Profile_Key(Profile_Key* dst, const Profile_Key* src);
// Frees the variable data; the key is left without any (null, 0, 0).
void Free_Profile_Key(Profile_Key* key);

// Plate parts -----------------------------------------------------------------------

// Chains of lines that continue each other straight through two-line nodes;
// the number of chains.
int Calc_Plate_Parts(int thick, int min_mode);
DWQB_Line* Find_Collinear_Line(const DWQB_Line* start, const DWQB_Line* current, const DWQB_Node* node);
