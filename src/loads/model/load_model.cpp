// The lists of the load model and the basic operations on them.

#include "loads/model/load_model.hpp"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/memory.hpp"
#include "host/messages.h"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_proof_hooks.hpp"

// Holds the one global load model and the operations that create, link, find, number and free its
// records. Creation goes through Allocate, which zeroes a record and appends it; deletion clears
// the editor's current pointer, unlinks the record and frees it with what it owns. Records refer
// to each other by plain pointers that freeing neither follows nor clears. Folder numbers are
// valid only after Number_Folders, and automatic duration classes match the type only once
// Derive_Action_KLED has run.
Load_Model_Lists Load_Model = {};
Alternative_Group_Names Load_Group_Names = {{{'A', ':', ' '}, {'B', ':', ' '}, {'C', ':', ' '},
                                            {'D', ':', ' '}, {'E', ':', ' '}, {'F', ':', ' '},
                                            {'G', ':', ' '}, {'H', ':', ' '}, {'I', ':', ' '},
                                            {'J', ':', ' '}}};

namespace {

Load_Tree_Clear_Call g_tree_clear = nullptr;

void Allocation_Failed(const char* what) {
  Init_Message();
  Set_Message_Title("Speicherallokierungsfehler");
  Fill_Message("Sorry");
  Fill_Message(what);
  Draw_Message();
}

template <class Record>
void Append(Load_Object_List<Record>& list, Record* r) {
  r->prev = list.tail;
  r->next = nullptr;
  if (list.tail)
    list.tail->next = r;
  else
    list.head = r;
  list.tail = r;
  ++list.count;
}

// r must be in this list, since a null prev or next is taken to mean head or tail. Its links are
// cleared, so a loop has to read r->next before the call.
template <class Record>
void Unlink(Load_Object_List<Record>& list, Record* r) {
  if (r->prev)
    r->prev->next = r->next;
  else
    list.head = r->next;
  if (r->next)
    r->next->prev = r->prev;
  else
    list.tail = r->prev;
  r->prev = r->next = nullptr;
  --list.count;
}

template <class Record>
Record* Allocate(Load_Object_List<Record>& list, const char* failure) {
  auto* r = static_cast<Record*>(MEM_CALLOC(1, sizeof(Record)));
  if (!r) {
    Allocation_Failed(failure);
    return nullptr;
  }
  Append(list, r);
  return r;
}

// The host-data slots are created empty and freed with their object.
void* New_Host_Data() { return nullptr; }
// Host data and comments are released with free, but records and pairs with MEM_FREE, so memory
// attached to a record must come from the matching allocator.
void Free_Host_Data(void* data) {
  if (data) std::free(data);
}

// The current folder is cleared here and not in Delete_Folder, because Delete_Folder_Contents also
// frees folders directly through this function.
void Free_Folder(Load_Case_Folder_Record* f) {
  if (Load_Model.current_folder == f) Load_Model.current_folder = nullptr;
  std::free(f->comment);
  MEM_FREE(f);
}

template <class Record>
void Free_All(Load_Object_List<Record>& list, void (*free_one)(Record*)) {
  Record* r = list.head;
  while (r) {
    Record* next = r->next;
    free_one(r);
    r = next;
  }
  list = Load_Object_List<Record>{nullptr, nullptr, 0};
}

void Free_Action(Action_Record* a) {
  std::free(a->comment);
  MEM_FREE(a);
}
void Free_Load_Case(Load_Case_Record* c) {
  std::free(c->comment);
  Free_Host_Data(c->host_data);
  MEM_FREE(c);
}
void Free_Imperfection(Imperfection_Record* i) {
  std::free(i->comment);
  Free_Host_Data(i->host_data);
  if (i->pairs) MEM_FREE(i->pairs);
  MEM_FREE(i);
}

}  // namespace

Action_Record* New_Action() {
  // Tested before Allocate, which raises the count: the first action starts in class 0, later ones
  // in class 2. Derive_Action_KLED replaces this while duration_automatic is 1; with type still 0
  // it gives 2.
  bool first = Load_Model.actions.count == 0;
  Action_Record* a = Allocate(Load_Model.actions, "Einwirkung kann nicht erzeugt werden");
  if (!a) return nullptr;
  a->fatigue = 1;
  a->duration_automatic = 1;
  a->duration_class = first ? 0 : 2;
  return a;
}

Load_Case_Folder_Record* New_Load_Case_Folder() {
  return Allocate(Load_Model.folders, "Ordner kann nicht erzeugt werden");
}

Load_Case_Record* New_Load_Case() {
  Load_Case_Record* c = Allocate(Load_Model.load_cases, "Lastfall kann nicht erzeugt werden");
  if (c) c->host_data = New_Host_Data();
  return c;
}

Imperfection_Record* New_Imperfection() {
  Imperfection_Record* i =
      Allocate(Load_Model.imperfections, "Imperfektion kann nicht erzeugt werden");
  if (i) i->host_data = New_Host_Data();
  return i;
}

void Set_Current_Load_Objects(Action_Record* a, Load_Case_Folder_Record* f, Load_Case_Record* c,
                              Imperfection_Record* m) {
  Load_Model.current_action = a;
  Load_Model.current_folder = f;
  Load_Model.current_load_case = c;
  Load_Model.current_imperfection = m;
}

void Set_Load_Tree_Clear_Call(Load_Tree_Clear_Call call) { g_tree_clear = call; }

void Free_Load_Model() {
  // The tree goes first, while the records still exist. The four lists can then be freed in any
  // order, as no freeing function follows a link to another object.
  if (g_tree_clear) g_tree_clear();
  Free_All(Load_Model.actions, Free_Action);
  Free_All(Load_Model.folders, Free_Folder);
  Free_All(Load_Model.load_cases, Free_Load_Case);
  Free_All(Load_Model.imperfections, Free_Imperfection);
  Load_Model.last_action_key = Load_Model.last_load_case_key = 0;
  Load_Model.last_imperfection_key = 0;
  Load_Model.current_action = nullptr;
  Load_Model.current_folder = nullptr;
  Load_Model.current_load_case = nullptr;
  Load_Model.current_imperfection = nullptr;
}

void Delete_Load_Case(Load_Case_Record* c) {
  if (!c) return;
  if (Load_Model.current_load_case == c) Load_Model.current_load_case = nullptr;
  Unlink(Load_Model.load_cases, c);
  Free_Load_Case(c);
}

// Folders and load cases of this action keep their pointer to it, so the caller has to redirect or
// delete them before anything reads it.
void Delete_Action(Action_Record* a) {
  if (!a) return;
  if (Load_Model.current_action == a) Load_Model.current_action = nullptr;
  Unlink(Load_Model.actions, a);
  Free_Action(a);
}

void Delete_Folder(Load_Case_Folder_Record* f) {
  if (!f) return;
  Unlink(Load_Model.folders, f);
  Free_Folder(f);
}

void Delete_Imperfection(Imperfection_Record* m) {
  if (!m) return;
  if (Load_Model.current_imperfection == m) Load_Model.current_imperfection = nullptr;
  Unlink(Load_Model.imperfections, m);
  Free_Imperfection(m);
}

// Works from the deepest level up and relies on parent links without a cycle. With B in A and C in
// B, the call for A first deletes C through the call for B, then B, and last the load cases
// directly in A.
void Delete_Folder_Contents(Load_Case_Folder_Record* folder) {
  if (!folder) return;
  Load_Case_Folder_Record* f = Load_Model.folders.head;
  while (f) {
    if (f->parent != folder) {
      f = f->next;
      continue;
    }
    Delete_Folder_Contents(f);
    // The successor is taken before the folder is freed; folders deleted
    // with its contents are already unlinked.
    Load_Case_Folder_Record* next = f->next;
    Unlink(Load_Model.folders, f);
    Free_Folder(f);
    f = next;
  }
  Load_Case_Record* c = Load_Model.load_cases.head;
  while (c) {
    Load_Case_Record* next = c->next;
    if (c->folder == folder) Delete_Load_Case(c);
    c = next;
  }
}

void Propagate_Folder_Action(Load_Case_Folder_Record* folder) {
  if (!folder) return;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) {
    if (f->parent != folder) continue;
    // Set before the recursion, so that the next level copies the new action and not the old one.
    f->action = folder->action;
    Propagate_Folder_Action(f);
  }
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->folder == folder) c->action = folder->action;
}

// Only types 2 and 4 look at sub: (2, 8) gives 3 and (4, 10) gives 0. For (2, 7) the result
// depends on Load_Snow_Above_1000m, so automatic classes have to be derived again when that answer
// changes.
int Auto_Load_Duration_Class(int type, int sub) {
  switch (type) {
    case 1:
    case 3:
    case 5:
      return 0;
    case 2:
      if (sub == 3) return 1;
      if (sub == 6 || sub == 8) return 3;
      if (sub == 7) return Load_Snow_Above_1000m() ? 2 : 3;
      if (sub == 10) return 0;
      return 2;
    case 4:
      return sub == 10 ? 0 : 2;
    case 6:
    case 7:
      return 4;
    default:
      return 2;
  }
}

void Derive_Action_KLED() {
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next)
    if (a->duration_automatic)
      a->duration_class = Auto_Load_Duration_Class(a->type, a->sub_classification);
}

int Get_Folder_Number(const Load_Case_Folder_Record* folder) {
  return folder ? folder->running_number : 0;
}

Load_Case_Folder_Record* Find_Folder_By_Number(int n) {
  // 0 is Get_Folder_Number's value for no folder; without this test it would match a new folder
  // that has not been numbered yet.
  if (n == 0) return nullptr;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
    if (f->running_number == n) return f;
  return nullptr;
}

void Number_Folders() {
  int n = 0;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
    f->running_number = ++n;
}

int Action_Position(const Action_Record* action) {
  int i = 0;
  for (const Action_Record* a = Load_Model.actions.head; a; a = a->next, ++i)
    if (a == action) return i;
  return -1;
}

// Inverse of Action_Position: -1 leads back to null, and so does a position past the end. With
// three actions, position 2 is the last and 3 gives null.
Action_Record* Action_At_Position(int position) {
  if (position < 0) return nullptr;
  Action_Record* a = Load_Model.actions.head;
  while (a && position-- > 0) a = a->next;
  return a;
}

int Folder_Code(const Load_Case_Folder_Record* folder) {
  if (!folder) return -1;
  if (folder->kind == 0 || folder->kind == 1) return folder->kind;
  // A type read from a damaged file must not overflow the code.
  const long long code = 101LL + folder->bridge_folder_type;
  return code > INT_MAX ? INT_MAX : static_cast<int>(code);
}

// The text lies in one static buffer that the next call overwrites, so a caller needing two texts
// has to copy the first.
const char* Folder_Overlay_Text(const Load_Case_Folder_Record* folder) {
  static char text[64];
  const char* t = "?????";
  if (!folder)
    t = "additiv";
  else if (folder->kind == 0)
    t = "allgemein additiv";
  else if (folder->kind == 1)
    t = "allgemein alternativ";
  else if (folder->kind == 2)
    t = Bridge_Folder_Type_Text(folder);
  else if (folder->kind == 999)
    t = "additiv (abschnittsweise aufzuteilen)";
  std::snprintf(text, sizeof text, "%s", t);
  return text;
}

int Count_Folders_Of_Code(int code) {
  int n = 0;
  for (const Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
    if (Folder_Code(f) == code) ++n;
  return n;
}

int Count_Load_Cases_In_Folders_Of_Code(int code) {
  int n = 0;
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->folder && Folder_Code(c->folder) == code) ++n;
  return n;
}

void Reset_Group_Names() {
  for (int n = 0; n < kGroup_Count; ++n)
    std::snprintf(Load_Group_Names.entries[n], kGroup_Entry_Size, "%c: ", 'A' + n);
}

// A bare label such as "A: " has length 3 and counts as no name; "A: x" has length 4 and does.
int Group_Has_Name(int index) {
  if (index < 0 || index >= kGroup_Count) return 0;
  return std::strlen(Load_Group_Names.entries[index]) > kGroup_Label_Length ? 1 : 0;
}

const char* Group_Name(int index) {
  if (!Group_Has_Name(index)) return "";
  return Load_Group_Names.entries[index] + kGroup_Label_Length;
}

void Set_Group_Name(int index, const char* name) {
  if (index < 0 || index >= kGroup_Count) return;
  // Label 3, name up to 41 and the terminator fill the 45 bytes exactly. A null name leaves the
  // bare label. name must not point into this same entry, since snprintf does not allow source and
  // target to overlap.
  std::snprintf(Load_Group_Names.entries[index], kGroup_Entry_Size, "%c: %.*s", 'A' + index,
                kGroup_Name_Length, name ? name : "");
}
