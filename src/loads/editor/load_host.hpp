#pragma once
// What a host program calls of the load model besides the block readers
// and writers: selection keys, settings, lookups, choice lists for its own
// sheets, load cases it creates and removes, and the consistency check.
//
// Calls that serve load cases and imperfections take a kind: 1 load cases,
// 2 imperfections; any other kind gives the empty result (0, -1 or null).
// Positions are 0-based in list order.

#include "dialogs/view_area.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_model.hpp"

inline constexpr int kKind_Load_Case = 1;
inline constexpr int kKind_Imperfection = 2;
inline constexpr int kProgram_Name_Length = 43;
inline constexpr int kHelp_Key_Length = 49;
// Buffers handed to Describe_Load_Case: the name and the action's name take
// kDescribe_Name_Size bytes, the action's type text kDescribe_Text_Size.
inline constexpr int kDescribe_Name_Size = 28;
inline constexpr int kDescribe_Text_Size = 80;

// Selection and settings ------------------------------------------------------

int Set_Selected_Action_Key(int key);  // the previous key
int Set_Selected_Load_Case_Key(int key);
int Set_Selected_Imperfection_Key(int key);
int Get_Selected_Action_Key();
int Get_Selected_Load_Case_Key();
int Get_Selected_Imperfection_Key();
void Show_Fatigue_Option(int on);
void Show_KLED_Option(int on);
int Fatigue_Option_Shown();
int KLED_Option_Shown();
// Returns the stored name (cut to 43 characters).
const char* Set_Load_Case_Limit(int limit, const char* program_name);
int Get_Load_Case_Limit();
int Get_Load_Model_State(Load_Model_State* state);  // 0 for null, else 1
int Set_Load_Model_State(const Load_Model_State* state);
void Set_Load_Picture_Callback(Load_Picture_Count_Callback callback);
void Refresh_Picture_Counts();
// The module's imperfection flags (bit 0 "manuell", bit 1 "Eigenwert"),
// help key and notes switches (actions, folders, load cases, imperfections).
int Get_Imperfection_Flags();
const char* Get_Load_Model_Help_Key();
const int* Get_Notes_Switches();

// Lookups ---------------------------------------------------------------------

int Index_Of_Key(int kind, int key);
int Key_At_Index(int kind, int position);
int Key_Of_Number(int kind, int number);
int Number_Of_Key(int kind, int key);
void* Find_Object_By_Key(int kind, int key);
int Count_Of_Kind(int kind);
void Get_Load_Model_Counts(int* actions, int* load_cases, int* imperfections);
const char* Get_Action_Comment(int key);
const char* Get_Load_Case_Comment(int key);
const char* Get_Imperfection_Comment(int key);
int Get_Action_Key_Of_Load_Case(int key);
int Get_Action_Attributes(int key, int* number, int* type, int* sub_classification);
void* Get_Load_Case_Host_Data(int key);
void* Get_Imperfection_Host_Data(int key);
void Get_Load_Case_Info(int key, const char** label, int* number, int* kind, int* group);
void Get_Imperfection_Info(int key, const char** label, int* number, int* type);
void Describe_Load_Case(int key, int* number, char* name, int* kind, int* group,
                        int* action_number, char* action_name, char* action_type_text);

// The classification text of an action's type and sub-classification comes
// from the action page, which installs it; without it the text is "????????".
using Action_Class_Text_Call = const char* (*)(int type, int sub_classification);
void Set_Action_Class_Text_Call(Action_Class_Text_Call call);

// Choice lists of the host's sheets -------------------------------------------

int Fill_Number_Choice_List(int kind, int list, int activity, int with_new);
int Fill_Label_Choice_List(int kind, int list, int activity);
// Kept until the next call.
const SV_Choice_Entry* Build_Action_Choice_List(int* count, int with_none);

// Load cases from the host ------------------------------------------------------

int Host_New_Load_Case(int action_position, const char* name, int picture_count);
void Host_Remove_Load_Case(int key, int mode);
void Host_Mark_Load_Case(int key);

// Checking ----------------------------------------------------------------------

// The consistency checks of the load model write their findings into a view
// area and advance *y; they install themselves here.
using Load_Model_Checks_Call = int (*)(int area, int* y);
void Set_Load_Model_Checks_Call(Load_Model_Checks_Call call);
int Check_Load_Model(int area, int* y);

// Every apostrophe becomes a backquote.
void Replace_Apostrophes(char* text);
