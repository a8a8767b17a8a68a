#pragma once
// Shared pieces of the surface-option printouts (surface_options_print.cpp,
// surface_check_tables.cpp): the application variants, the grade names as
// the tables print them and the exposure-class texts.

#include <cstdio>
#include <string>

struct Surface_Options_Record;

namespace surface_print {

// The application as the printouts read it; valid only for the surface
// applications. 114 and 115 become 104 and 105 with the bridge flag.
struct App {
  int number = 0;
  bool bridge = false;
  bool valid = false;
  int list_code = 1;
  const char* ratio_sign = nullptr;  // "╦" walls, "ã" otherwise
  const char* din_wording = nullptr;
  const char* ec2_wording = nullptr;
  const char* steel_note = nullptr;  // "" when none
};
App Current_App();

// Lattice argument of the longitudinal-steel list: mode 2 or more with 104
// or 105.
int Lattice_Argument(const App& app);

// The concrete of a list position as eight characters (" frei   " for the
// free class); *kind from Concrete_List_Properties (design code 1 or 4),
// 2 for the free class.
std::string Concrete_Cell(int position, int list_code, int design_code, int* kind);
// A steel text trimmed, cut six characters after its first 'G', without
// blanks and centred in eight characters.
std::string Steel_Cell(const char* list_text);
// A list text without its leading and trailing blanks.
std::string Trimmed(const char* text);

// Exposure-class texts by index; "???" outside the list.
const char* Exposure_XC(int index);
const char* Exposure_XF(int index, bool din_set);
const char* Exposure_W(int index);

// The explanation sketch of the design properties.
void Write_Explanation_Sketch(FILE* document);

}  // namespace surface_print
