#pragma once
// Grade cells of grid pages: the concrete and reinforcing-steel grade lines
// over a Grade_List, whose free definition ("frei") shows the parameter
// block of the grade record in the line or a link that opens the free
// definition dialog; the parameter blocks themselves, which are also the
// pages of those dialogs. The values are edited in place in the record
// (kN/m², strains as fractions, compression negative) and shown in MN/m²
// and per mille through the grid dialogs' display factors.
//
// Cells go to the kit's current area; the area argument is used for the
// pictures only. Labels stand at x, the value cells at x + 75. Results are
// the heights added below the line, in pixels. Main thread only.

#include "dialogs/grid_kit.hpp"
#include "material/grade_records.hpp"

// Codes of the free definitions in the grade lists.
inline constexpr int kGrade_Code_Free_Concrete = 20;
inline constexpr int kGrade_Code_Free_Rebar = 5;

// The plain grade choices: label and choice. Result 0.
int Grid_Add_Concrete_Grade_Cell(int area, int x, int y, Concrete_Grade_Record* record,
                                 const Grade_List* list, int* index);
int Grid_Add_Rebar_Grade_Cell(int area, int x, int y, Rebar_Grade_Record* record,
                              const Grade_List* list, int* index);

// The lines with their free definitions: 0, 23 (the link) or 107 (the
// steel block); the concrete line 0, 23, 46 or 183.
int Grid_Add_Rebar_Grade_Line(int area, int x, int y, Rebar_Grade_Record* record,
                              const Grade_List* list, int* index);
int Grid_Add_Concrete_Grade_Line(int area, int x, int y, Concrete_Grade_Record* record,
                                 const Grade_List* list, int* index);
// The concrete line without its label; cx is the x of the choice.
int Grid_Add_Concrete_Grade_Body(int area, int cx, int y, Concrete_Grade_Record* record,
                                 const Grade_List* list, int* index);

// The parameter blocks: 183 and 107.
int Grid_Concrete_Parameter_Page(int area, int x, int y, Concrete_Grade_Record* record);
int Grid_Rebar_Parameter_Page(int area, int x, int y, Rebar_Grade_Record* record);

// Draw callbacks of the free definition dialogs' pages: the block of the
// record under definition, nothing without one.
void Grid_Concrete_Page_Callback(int area, int table_editor);
void Grid_Rebar_Page_Callback(int area, int table_editor);

// The free definition dialogs on the caller's record. A record without a
// definition yet (empty name or strength of 0 or less) starts from
// "C25/30" or "BSt 500 (A)"; a cancel restores the record as it opened.
void Free_Concrete_Grade_Dialog(Concrete_Grade_Record* record);
void Free_Rebar_Grade_Dialog(Rebar_Grade_Record* record);
