#pragma once
// The partial internal forces method on a profile: whether it applies, the
// plate model built from the catalogue dimensions or the dimensions of a
// section type and kept in the element's method slot with the plastic shape
// factors of both axes, the method run for an element, and its report.
//
// The name field holds the turn mark ("-" turned by 90°) at its first
// character and the catalogue name from its fifth.  Method slot: method_code
// = model type | ((number * 16) & 0xFFFFF0) | 0x1000000 (0 while no model is
// built); data 0,1 the reference point (web centre), 2,3 top-flange centre,
// 4,5 web centre, 6,7 bottom-flange centre, 8,9 top-flange width and
// thickness, 10,11 web height and thickness (tube: D, t; rectangle: the
// sides), 12,13 bottom flange, 14,15 the shape factors of axes 1 and 2.

#include <cstdint>
#include <cstdio>

#include "steel/tsv.hpp"

struct Profile_Description;
struct Profile_Element;

// Option bits: 0x1 the alternative models (hollow, box and turned models;
// no angles or Z), 0x2 the equivalent model of catalogue I-sections from
// their A, W_pl,y and W_pl,z.
int Is_TSV_Applicable(const Profile_Description* description, const Profile_Element* element, const char* name,
                      int options);
int Is_TSV_Applicable_Std(const Profile_Description* description, const Profile_Element* element, const char* name);

// 3 when the model was built (the shape factors stay 0 when the profile could
// not be read), 2 when it is not applicable or not built (slot left empty).
int Init_TSV_Model(int number, const Profile_Description* description, Profile_Element* element, const char* name,
                   int options);
int Init_TSV_Model_Std(int number, const Profile_Description* description, Profile_Element* element,
                       const char* name);
int _Init_TSV_Model(int number, const Profile_Description* description, Profile_Element* element, const char* name,
                    int options);

// Calc_TSV on the element's plate model, placed by the current profile's
// principal angle, centroid and shear centre.
int Calc_TSV_Element(const TSV_Forces* forces, const TSV_Material* material, const Profile_Description* description,
                     const Profile_Element* element, const char* name, TSV_Result* result);

// The result as lines of the result document; 0 for a null stream or result.
int Write_TSV_Result(std::FILE* stream, int reserved, const char* prefix, const TSV_Result* result);
