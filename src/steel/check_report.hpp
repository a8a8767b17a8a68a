#pragma once
// Result-document lines that describe what a member check works with: the
// material with its design code and the fire case, the profile and its
// section values, the interaction condition or the plate model of the
// partial internal forces method, and the settings of the selected checks;
// and the material and elastic check of a steel plate.
//
// The member's data come from the design-data provider
// (Get_Design_Data_Blocks of src/material) for a member handle: its three
// out pointers are the member's Profile_Description, Profile_Element and
// profile name.  Writers that need them write nothing and return 1 when
// the provider gives none of them.

#include <cstdint>
#include <cstdio>

struct Check_Data;
struct Profile_Description;
struct Profile_Element;

// Report stream of these writers (null writes nothing) and their line
// prefix (two blanks by default; null restores it).  The setters return
// the previous value.
std::FILE* Set_Check_Report_Stream(std::FILE* stream);
std::FILE* Check_Report_Stream();
const char* Set_Check_Report_Prefix(const char* prefix);
const char* Check_Report_Prefix();

// 0 written, 1 no member data.
int Write_Check_Material(const std::int32_t* code, int handle, int spatial);
// 0 written, or the failure code of Read_Profile_Default.
int Write_Section_Values(const std::int32_t* code, int handle, const Profile_Description* description,
                         const Profile_Element* element, const char* name, int spatial);
// check: the check object's data (code number, factors; null: no code).
int Write_Check_Settings(int handle, const Check_Data* check, int spatial);
int Write_Plate_Material(const std::int32_t* code, int handle);
// 0 written, 1 no member data or no check object.
int Write_Plate_Check_Settings(int handle, const Check_Data* check);

// The normal stresses (MN/m²) of the four extreme fibres for N (kN), M_y,
// M_z (kNm): 1, or 0 (outputs 0) unless the description's category is 2, 5
// or 8, or when the profile cannot be read.
int Section_Corner_Stresses(double N, double M_y, double M_z, const Profile_Description* description,
                            const char* name, const Profile_Element* element, double* out4, int spatial,
                            std::FILE* polygon, std::FILE* messages);
