#pragma once
// The profile catalogue: tabulated values of rolled and standard profiles by
// name, from the catalogue file PROFIL in the DATA folder (or the profile
// table of the profile manager 2.0), the profile family by name, and a list
// of registered profiles addressed by handle.
//
// PROFIL: records of 160 bytes sorted by name in ascending byte order: name
// (16 bytes, blank-padded, upper case), 35 little-endian f32 values (cm),
// a 4-character code.

#include <cstdint>
#include <cstdio>

inline constexpr int kCatalogueRecordSize = 160;

// The little-endian f32 at p, as the profile files store their values.
float Profile_File_Float(const unsigned char* p);

inline constexpr int kCatalogueValues = 35;
inline constexpr int kFoundInProfileTable = 0x10000;
inline constexpr std::int32_t kRegisteredHandleBase = 0x20000;

struct Registered_Profile {
  std::int32_t handle;
  std::int32_t family;
  char name[36];
  float values[kCatalogueValues];
};

// Cuts name at its first blank (in place) and searches the open catalogue
// file over all whole records of its length (n, the count a caller
// assumes, is not relied on).
// Record number from 1, or 0 with values zeroed and code "ERR".
int Search_Catalogue_File(char* name, std::FILE* file, int n, float* values, char* code);
// 1 when Search_Catalogue_File finds nothing.
int Is_Unknown_Catalogue_Profile(char* name, std::FILE* file, int n, float* values, char* code);
// Record number in PROFIL, kFoundInProfileTable, or 0 (not found, no
// catalogue).  code receives 4 characters and a terminator.
int Find_Catalogue_Profile(const char* name, float* values, char* code);
// Profile family of a name (numbering of the profile record), 0 unknown.
int Get_Profile_Family(const char* name);

int Register_Profile(const char* name);
int Get_Registered_Profile(const char* name, float* values, int n, std::int32_t* family);
int Get_Registered_Profile_By_Handle(int handle, char* name_out, int size, float* values, int n,
                                     std::int32_t* family);

// By-reference forms with fixed-length, blank-padded name fields.
void Find_Catalogue_Profile_F(int* result, const char* name, float* values, char* code, int name_len);
void Register_Profile_F(int* result, const char* name, int name_len);
void Get_Registered_Profile_F(int* result, const char* name, float* values, const int* n, std::int32_t* family,
                              int name_len);
void Get_Registered_Profile_By_Handle_F(int* result, const int* handle, char* name, float* values, const int* n,
                                        std::int32_t* family, int name_len);
