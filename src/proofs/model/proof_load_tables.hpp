#pragma once
// The load model as proof management sees it: four flat tables (actions,
// folders, load cases, imperfections) rebuilt on every hand-over, with
// labels, group numbers and links between the tables.

#include <cstdint>

struct Action_Record;
struct Load_Case_Folder_Record;
struct Load_Case_Record;
struct Imperfection_Record;

struct Proof_Action_Entry {
  int32_t index;
  int32_t number;
  int32_t selected;
  char label[31];          // "%d: %s", cut to 30 characters
  int32_t type_code;       // 1..5, 99 accidental, 100 earthquake
  int32_t category_index;  // sub-classification - 1
  int32_t fatigue;
  int32_t duration_class;
  int32_t duration_automatic;
};

struct Proof_Folder_Entry {
  int32_t folder_type;     // 0 additive, 1 alternative, 101 + bridge folder type
  int32_t group;           // after finishing: the parent's group number
  int32_t own_index;       // running number - 1
  int32_t parent;          // while filling: parent's running number - 1 or -1
  char label[32];
  Proof_Folder_Entry* parent_entry;
  Proof_Action_Entry* action_entry;
};

struct Proof_Load_Case_Entry {
  int32_t number;
  int32_t selected;
  int32_t unfavourable;
  int32_t occurrence_count;
  int32_t effect_mode;
  int32_t case_state;
  int32_t grouping;
  char label[31];
  Proof_Folder_Entry* folder_entry;
  Proof_Action_Entry* action_entry;
  int32_t group;           // 0 additive, 1..10 load group, 11.. listed folder
};

struct Proof_Imperfection_Entry {
  int32_t number;
  int32_t selected;
  int32_t effect_mode;
  int32_t applied_state;
  int32_t grouping;
  int32_t sign;
  char label[31];          // "%d: %s" of the negated number
};

template <class Entry>
struct Proof_Table {
  Entry* entries;
  int32_t count;
  int32_t capacity;
};

struct Proof_Load_Table_Set {
  Proof_Table<Proof_Action_Entry> actions;
  Proof_Table<Proof_Folder_Entry> folders;
  Proof_Table<Proof_Load_Case_Entry> load_cases;
  Proof_Table<Proof_Imperfection_Entry> imperfections;
  int32_t action_label_width;
  int32_t folder_label_width;
  int32_t load_case_label_width;  // shared with the imperfections
};
extern Proof_Load_Table_Set Proof_Load_Tables;
extern int32_t Proof_Non_Permanent_Actions;  // actions whose type code is not 1
extern int32_t Proof_Last_Group_Number;

void Init_Proof_Action_Table(int n);
void Add_Proof_Action(int number, const Action_Record* action, int type_code, int category_index,
                      int fatigue, int duration_class, int duration_automatic);
void Init_Proof_Folder_Table(int n);
void Add_Proof_Folder(const Load_Case_Folder_Record* folder, int action_index, int parent_index,
                      int folder_type, int own_index);
void Init_Proof_Load_Case_Table(int n);
// A group code -k names the folder of own index k - 1.
void Add_Proof_Load_Case(int number, const Load_Case_Record* load_case, int action_index,
                         int group_code);
void Init_Proof_Imperfection_Table(int n);
void Add_Proof_Imperfection(int number, const Imperfection_Record* imperfection);
// Parent links and group numbers.
void Finish_Proof_Load_Tables();
// Frees the four tables.
void Free_Proof_Load_Tables();

Proof_Action_Entry* Find_Proof_Action(int number);
Proof_Load_Case_Entry* Find_Proof_Load_Case(int number);
Proof_Imperfection_Entry* Find_Proof_Imperfection(int number);
