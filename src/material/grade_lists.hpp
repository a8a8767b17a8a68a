#pragma once
// Grade selection lists: the choice lists of concrete classes, longitudinal
// reinforcing steel and stirrup steel that the dialogs offer, and the
// translations between a list position and the numbers of the material
// layer.
//
// A list is built for a list code, not for a design code:
//   0  DIN 1045 (7.88): old classes and grades only
//   1  buildings: DIN 1045-1 and EN 1992-1-1 (the staircase's list)
//   3  ÖNORM B 4700
//   4  bridges: DIN-Fb 102 and EN 1992-2, applications 114 and 115
//   7  application 94
//   10 every family at once
//   2, 5, 6, 8, 9 further variants
// A list code outside 0..10 builds the contents of list code 4.
//
// Concrete class index (what the material set takes): 0-4 B15..B55, 5-19
// C12/15..C100/115, 20-29 the ÖNORM classes, 30 free; a lightweight class
// LC12/13..LC60/66 is the class 5-15 of the same strength with the
// lightweight flag.  Reinforcement grade number: 0 BSt 220/340, 1 BSt 420,
// 2 BSt 500, 3 B500A (also the plain B500), 4 B500B, 5 ComBAR GFK,
// 6 lattice girder, 7 B550A, 8 B550B, 9 B600A, 10 B600B, 11 ÖNORM BSt 550,
// 12 ÖNORM BSt 600, 13 free.
//
// All of it is module-global and single-threaded; a text pointer handed out
// stays valid until the next text call for the same list.

#include <cstdint>

inline constexpr int kConcrete_List_Capacity = 50;
inline constexpr int kRebar_List_Capacity = 20;
inline constexpr int kStirrup_List_Capacity = 20;
inline constexpr int kGrade_List_Code_Count = 11;  // list codes 0..10
inline constexpr int kGrade_List_Text_Size = 32;

// Colour slots of the lists.
enum Grade_List_Colour_Role {
  GRADE_COLOUR_OLD = 0,       // B15..B55, BSt 220/340, BSt 420, BSt 500
  GRADE_COLOUR_CURRENT = 1,   // C classes, B500, B500A, B500B
  GRADE_COLOUR_LIGHT = 2,     // LC classes, lattice girder
  GRADE_COLOUR_SEPARATOR = 3,
  GRADE_COLOUR_FREE = 4,      // " frei", "wie Längsbew."
  GRADE_COLOUR_NATIONAL = 5,  // ÖNORM classes and grades, B550, B600, B550A..B600B
  GRADE_COLOUR_ROLE_COUNT = 6
};

struct Grade_Choice_Item {
  int32_t colour;     // colour index of the window library
  const char* text;   // constant text, code page 850
};

// Free position of a list per list code, filled as codes are asked for.
struct Grade_Free_Cache {
  int32_t position[kGrade_List_Code_Count];  // -1 until known
  int32_t set_up;                            // the array has been set to -1
  int32_t building;                          // free position of the list being built
};

struct Grade_Selection_Lists {
  Grade_Choice_Item concrete[kConcrete_List_Capacity];
  Grade_Choice_Item rebar[kRebar_List_Capacity];
  Grade_Choice_Item stirrup[kStirrup_List_Capacity];
  int32_t concrete_code;    // list code last built for, -1 before the first
  int32_t rebar_code;
  int32_t stirrup_code;
  int32_t rebar_lattice;    // lattice argument of the last build
  int32_t stirrup_lattice;
  Grade_Free_Cache concrete_free;
  Grade_Free_Cache rebar_free;
  Grade_Free_Cache stirrup_free;
  int32_t colours[GRADE_COLOUR_ROLE_COUNT];  // 0 until Init_Grade_List_Colours
  char concrete_text[kGrade_List_Text_Size];
  char rebar_text[kGrade_List_Text_Size];
  char stirrup_text[kGrade_List_Text_Size];
};
extern Grade_Selection_Lists Grade_Lists;

// Builders --------------------------------------------------------------------
// Each builds its list for the list code, records the code, fills the
// entries past the last one with " ???" (colour 0), writes the number of
// entries to *count (when given) and returns the first entry.  A nonzero
// lattice appends a separator and "Gitterträger " after the free entry
// (not for list code 3).

Grade_Choice_Item* Build_Concrete_List(int list_code, int* count);
Grade_Choice_Item* Build_Rebar_List(int list_code, int* count, int lattice);
Grade_Choice_Item* Build_Stirrup_List(int list_code, int* count, int lattice);
// Fills the six colour slots from the window library; returns the colour
// index of grey 190, 190, 190.
int Init_Grade_List_Colours();

// Free positions ----------------------------------------------------------------
// Position of " frei" (stirrups: "wie Längsbew."), -1 when the list has none
// or the list code is outside 0..10.  A position not yet known is found by
// building the list for the code (which replaces its contents) and kept.

int Concrete_List_Free_Index(int list_code);
int Rebar_List_Free_Index(int list_code, int lattice);
int Stirrup_List_Free_Index(int list_code, int lattice);

// Texts -------------------------------------------------------------------------
// Two blanks and the entry text, in the list's own buffer; the empty text
// for a negative position or one at or beyond the list's capacity.  The
// list is rebuilt first when it was built for another list code (or, for
// the steel lists, another lattice argument).

const char* Concrete_List_Text(int position, int list_code);
const char* Rebar_List_Text(int position, int list_code, int lattice);
const char* Stirrup_List_Text(int position, int list_code, int lattice);
// As Concrete_List_Text for the list code that the active checks call for.
const char* Concrete_List_Text_By_Checks(int position);

// Translations ------------------------------------------------------------------

// Concrete class index of a position; *lightweight (when given) becomes 1
// for an LC entry, else 0.
int Concrete_List_To_Class(int position, int list_code, int* lightweight);
int Concrete_Class_To_List(int class_index, int list_code, int lightweight);
int Rebar_List_To_Grade(int position, int list_code);
int Rebar_Grade_To_List(int grade, int list_code);
// A position on a separator moves to the entry before it.
int Concrete_List_Skip_Separator(int position, int list_code);
int Rebar_List_Skip_Separator(int position, int list_code);

// Minus fck of the class at the position (compression negative); minus the
// given value for the free class and positions without a class.
double Concrete_List_Strength(int position, double value, int list_code);
// fyk of the grade at the position in MN/m²; the given value for the free
// grade and positions without a grade.
double Rebar_List_Fyk(int position, double value, int list_code);

// Properties of the concrete at a position of the list of a design code
// (0 gives list 0, 1 and 4 list 1, 2 and 21 list 4, a negative code list 1).
// kind: -1 no class (separator, no entry), 0 normal, 1 lightweight, 2 free;
// modulus the secant modulus Ecm, Poisson ratio 0.2, factor 1.0 (0.8 for
// lightweight concrete).  Only what is found is written; kind always.
void Concrete_List_Properties(int design_code, int position, double density, int* kind,
                              double* modulus, double* poisson, double* factor);
// The same for the design code that the active checks call for.
void Concrete_List_Properties_By_Checks(int position, double density, int* kind,
                                        double* modulus, double* poisson, double* factor);

// 1 when the running application (32, 50, 56, 58) offers B550 and B600.
int App_Has_B550_B600_Grades();

// Active checks -----------------------------------------------------------------

// Design code of the active checks: 4 EN 1992-1-1, 21 EN 1992-2, 1 DIN
// 1045-1, 2 DIN-Fb 102, 0 DIN 1045 (7.88), -1 none.  With a nonzero
// argument, checks of several codes show the E-modulus notice once per run.
int Code_From_Active_Checks(int with_notice);
// The position, limited to the free position of the list of the active
// checks.
int Concrete_Position_Clamp_By_Checks(int position);
// The position unchanged (after asking the active checks).
int Concrete_Position_By_Checks(int position);
// Fills the string list of a sheet item with the concrete list (list code 1
// is refined by the active checks); returns the number of entries.
int Fill_Concrete_Choice_List(int item, int list_code);

// Text helpers --------------------------------------------------------------------
// Both allocate with Mem_Malloc; the caller frees with Mem_Free.

// width blanks with the first min(length, width) characters of the text
// centred in them.
char* Center_Text(const char* text, int width);
// A copy without the blanks of the text.
char* Copy_Without_Blanks(const char* text);

// For tests: where the application number comes from (null: the desktop),
// and the lists, caches and notice flag as at program start.
void Set_Grade_List_App_Query(int (*query)());
void Reset_Grade_Lists();
