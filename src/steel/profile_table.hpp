#pragma once
// The profile table of the profile manager 2.0 (DATA/ProfilData.bin) and
// the short profile record shared with the catalogue file PROFIL.
//
// ProfilData.bin: records of 200 bytes sorted by name (case-insensitive):
// byte 0 family code (high nibble) and text rotation (low nibble), bytes 1
// and 2 the lengths of name and designation (together at most 39), byte 3
// the kind code, byte 4 attribute bits, 39 text bytes, 39 little-endian f32
// values (cm).  Records read are cached for the life of the process.

#include <cstdint>
#include <cstdio>

inline constexpr int kProfileTableRecordSize = 200;
inline constexpr int kProfileTableValues = 39;

struct Profile_Table_Record {
  char* name;         // own copy, null when absent
  char* designation;  // own copy, null when absent
  std::int32_t family;  // family letter ('D', 'U', 'T', 'L', 'R', 'K', 'Z', 'E', 'F', 'O') or 0
  std::int32_t kind;
  std::int32_t attr_b7, attr_b6, attr_b35, attr_b02;
  float values[kProfileTableValues];
  Profile_Table_Record* next;
};

struct Profile_Short_Record {
  char family;
  char designation[19];
  float values[27];
};
static_assert(sizeof(Profile_Short_Record) == 128);

// Reads the record at the current position (new copies of the texts; the
// previous ones are not freed).  1 read, 0 short or damaged record.
int Read_Profile_Table_Record(std::FILE* file, Profile_Table_Record* record);
// Frees a record from Load_Profile_Table (texts and record).
void Free_Profile_Table_Record(Profile_Table_Record* record);
// The record whose name or designation equals key (ignoring case); the
// caller owns it.  Null when unknown or no table.
Profile_Table_Record* Load_Profile_Table(const char* key);
// The cached record of key, loaded on the first request.  Owned by the cache.
const Profile_Table_Record* Find_Profile_Table_Entry(const char* key);
int Get_Profile_Table_Short(const char* key, Profile_Short_Record* out);
// The static short record for key (table or PROFIL), or null.
const Profile_Short_Record* Get_Short_Profile(const char* key);
// Web area and shear areas along y and z by the kind code; 0 for a null
// record or an unknown kind.
int Get_Profile_Shear_Areas(const Profile_Table_Record* record, double* A_w, double* A_vy, double* A_vz);

// The 35 catalogue values of a table profile (as PROFIL holds them) and the
// code "0   ": kFoundInProfileTable, or 0 with values zeroed and "ERR".
int Find_Table_Catalogue_Values(const char* key, float* values, char* code);
// The family letter of a table profile, 0 when unknown.
int Profile_Table_Family_Letter(const char* key);
