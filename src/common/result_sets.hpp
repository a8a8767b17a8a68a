#pragma once
// Import of internal-force result sets at cuts through a beam.
//
// The desktop's internal-force selection tool (EXEC/Tarvemux.exe) runs on a
// component's exchange file and writes TEMP/Tarvemux.res; the sets read from
// it stay in one module-wide store until the next import. Accessors give 0,
// 0.0 or null when nothing is imported or the index is outside the store.
//
// Multi-cut result file: a line "MULTICUT", the number of cuts n, n export
// objects, a line "RESULTS", n set counts, and per set 6 n values, the id and
// the value and two «…» texts. Single-cut result file: "V:%d", the number of
// sets and of values per set, per set the values, id, value and two texts,
// and optionally "<sets> Info" with five «…» texts per set.

#include "common/desktop_tools.hpp"
#include "common/qxp_export.hpp"

inline constexpr int kResult_Max_Cuts = 16;

extern const QMT_Tool kTool_Result_Selection;

// The number of imported sets, 0 when nothing was imported. A null
// component asks whether to keep the last one, else runs the selection.
int Import_BeamCutMultiResults0(Component_Selection* component, int a1, int a2, int a3, int a4,
                                int n, const char* const* texts);
int Import_BeamCutMultiResults(int a1, int a2, int a3, int a4, int n, const char* const* texts);
int Import_BeamCutResults0(Component_Selection* component, int a1, int a2, int a3, int a4);
int Import_BeamCutResults(int a1, int a2, int a3, int a4);
// The store from an open result file as the tool leaves it (n = 0 single
// cut, else n cuts), without running the tool: the number of sets, 0 when
// the file is refused.
int Read_Result_Set_File(FILE* f, int n);

int Get_Result_Set_Values(int i, double* values);
int Result_Set_Id(int i);
double Result_Set_Value(int i);
const char* Result_Set_Text_1(int i);
const char* Result_Set_Text_2(int i);
const char* Result_Set_Info_1(int i);
const char* Result_Set_Info_2(int i);
const char* Result_Set_Info_3(int i);
const char* Result_Set_Info_4(int i);
const char* Result_Set_Info_5(int i);
// The number of sets and of values per set of the store.
int Result_Set_Count();
int Result_Set_Value_Count();
QXP_Export_Object* Result_Cut_Object(int i);
int Result_Cut_Set_Count(int i);
const char* Result_Component_Path();
void Free_Result_Sets();
void Free_Result_Import();
