#pragma once
// The load model of a component: actions, load-case folders, load cases and
// imperfections, each kind in one doubly linked list in creation order, and
// the names of the ten alternative load-case groups.
//
// Actions, load cases and imperfections carry a key (the host's stable
// identifier, the kind's key counter + 1 when created, never changed) and a
// number (the user's, from 1).  Folders are identified by their position.
// Names are fixed code page 850 fields, padded with blanks when read from a
// file.  Comments are texts in malloc'ed memory owned by their object.

#include <cstdint>

// Opaque handle of an item of the load-model tree; null when there is none.
using Load_Tree_Item = void*;

inline constexpr int kLoad_Name_Length = 24;    // actions, load cases, imperfections
inline constexpr int kFolder_Name_Length = 31;
inline constexpr int kGroup_Name_Length = 41;
inline constexpr int kGroup_Count = 10;
inline constexpr int kGroup_Entry_Size = 45;
inline constexpr int kGroup_Label_Length = 3;   // "A: "

struct Action_Record {
  char name[28];
  char* comment;
  int32_t key;
  int32_t number;
  int32_t type;                // 1 permanent .. 7 earthquake
  int32_t sub_classification;  // 1..11
  int32_t fatigue;             // 1: cyclic action of the fatigue check
  int32_t duration_automatic;  // 1: the duration class follows the table
  int32_t duration_class;      // 0 "ständig" .. 4 "sehr kurz"
  int32_t tree_open;           // 2 open, 0 closed
  Load_Tree_Item tree_item;
  Action_Record* prev;
  Action_Record* next;
};

struct Load_Case_Folder_Record {
  char name[32];
  char* comment;
  int32_t kind;                // 0 additive, 1 alternative, 2 bridge, 999 split
  int32_t bridge_folder_type;  // 0..26 for kind 2
  int32_t running_number;      // scratch: 1..n in list order where used
  int32_t tree_open;
  Load_Case_Folder_Record* parent;  // null: directly under the action
  Action_Record* action;            // null: none
  Load_Tree_Item tree_item;
  Load_Case_Folder_Record* prev;
  Load_Case_Folder_Record* next;
};

struct Load_Case_Record {
  char name[28];
  char* comment;
  char number_text[5];   // "%3d"
  char label[31];        // "%d: %s", cut to 30 characters
  int32_t key;
  int32_t number;
  int32_t kind;          // 1 additive, 2 alternative, 999 split
  int32_t group;         // 1..10 (A..J) for kind 2
  int32_t picture_count;
  int32_t new_mark;
  void* host_data;
  Load_Case_Folder_Record* folder;
  Action_Record* action;
  Load_Tree_Item tree_item;
  Load_Case_Record* prev;
  Load_Case_Record* next;
};

struct Imperfection_Pair {
  int32_t load_case_number;
  double factor;
};

struct Imperfection_Record {
  char name[28];
  char* comment;
  char number_text[5];
  char label[31];
  int32_t key;
  int32_t number;
  int32_t type;                // 1 "manuell", 2 "Eigenwert"
  int32_t pair_count;
  int32_t eigenvalue_option;
  int32_t eigenform;
  double eccentricity;         // m
  double creep_number;
  void* host_data;
  Imperfection_Pair* pairs;    // pair_count entries, owned (MEM_*)
  Load_Tree_Item tree_item;
  Imperfection_Record* prev;
  Imperfection_Record* next;
};

// Entry n is "A: " + n's letter, then the group's name.
struct Alternative_Group_Names {
  char entries[kGroup_Count][kGroup_Entry_Size];
};

using Load_Picture_Count_Callback = int (*)(int load_case_key);

template <class Record>
struct Load_Object_List {
  Record* head;
  Record* tail;
  int32_t count;
};

struct Load_Model_Lists {
  Load_Object_List<Action_Record> actions;
  Load_Object_List<Load_Case_Folder_Record> folders;
  Load_Object_List<Load_Case_Record> load_cases;
  Load_Object_List<Imperfection_Record> imperfections;
  int32_t last_action_key;
  int32_t last_load_case_key;
  int32_t last_imperfection_key;
  // The object the editor works on; at most one is set.
  Action_Record* current_action;
  Load_Case_Folder_Record* current_folder;
  Load_Case_Record* current_load_case;
  Imperfection_Record* current_imperfection;
  int32_t display_code;  // Load_Model_Display_Code: 0 DIN 1055-100 .. 5 bridges
  Load_Picture_Count_Callback picture_callback;
};

extern Load_Model_Lists Load_Model;
extern Alternative_Group_Names Load_Group_Names;

// Creation: the new record is appended and counted; null (after the
// allocation message) when memory is short, the lists unchanged.
Action_Record* New_Action();
Load_Case_Folder_Record* New_Load_Case_Folder();
Load_Case_Record* New_Load_Case();
Imperfection_Record* New_Imperfection();

// Makes these the current objects (null for none).
void Set_Current_Load_Objects(Action_Record* a, Load_Case_Folder_Record* f, Load_Case_Record* c,
                              Imperfection_Record* m);

// Frees every object, resets lists, counts, key counters and the current
// objects.  The display code and the group names stay.
void Free_Load_Model();
// Deletes the subfolders (deepest first) and the load cases of the folder;
// the folder itself stays.
void Delete_Folder_Contents(Load_Case_Folder_Record* folder);
// Unlinks one load case from its list and frees it with what it owns.
void Delete_Load_Case(Load_Case_Record* load_case);
// Unlink one object and free it with what it owns (comment, host data,
// pairs); a current object of the editor that is deleted becomes none.
// What hangs on it (load cases, subfolders) is left to the caller.
void Delete_Action(Action_Record* action);
void Delete_Folder(Load_Case_Folder_Record* folder);
void Delete_Imperfection(Imperfection_Record* imperfection);
// Every folder and load case below the folder takes the folder's action.
void Propagate_Folder_Action(Load_Case_Folder_Record* folder);
void Derive_Action_KLED();
// The duration class 0..4 of an action of this type and sub-classification.
int Auto_Load_Duration_Class(int type, int sub_classification);
int Get_Folder_Number(const Load_Case_Folder_Record* folder);
Load_Case_Folder_Record* Find_Folder_By_Number(int n);
// Every folder's running number becomes its 1-based position.
void Number_Folders();
// The 0-based position in its list; -1 for null or an object not listed.
int Action_Position(const Action_Record* action);
Action_Record* Action_At_Position(int position);
// The kind for kinds 0 and 1, 101 + the bridge folder type otherwise.
int Folder_Code(const Load_Case_Folder_Record* folder);
// The combination text of a folder's contents ("additiv" for none).
const char* Folder_Overlay_Text(const Load_Case_Folder_Record* folder);
int Count_Folders_Of_Code(int code);
int Count_Load_Cases_In_Folders_Of_Code(int code);

// Group names: the entries back to their bare labels; whether entry
// 0..9 holds a name; the name behind the label ("" when none).
void Reset_Group_Names();
int Group_Has_Name(int index);
const char* Group_Name(int index);
void Set_Group_Name(int index, const char* name);

// Calls of parts of the load model that install themselves: the removal of
// the objects' tree items before the lists are freed.
using Load_Tree_Clear_Call = void (*)();
void Set_Load_Tree_Clear_Call(Load_Tree_Clear_Call call);
