// The proof load tables.

#include "proofs/model/proof_load_tables.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text.hpp"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_model.hpp"

// Keeps actions, folders, load cases and imperfections in four arrays, each sized by its Init
// function and filled by its Add function. Folders and load cases point directly into the action
// array, and load cases also into the folder array, so actions are filled first, then folders,
// then load cases. Finish_Proof_Load_Tables comes last and turns folder indices into parent links
// and group numbers. An entry that finds no room is dropped without a message. Label widths grow
// along with the entries added.
Proof_Load_Table_Set Proof_Load_Tables = {};
int32_t Proof_Non_Permanent_Actions = 0;
// Numbers up to 10 are left to load groups and listed folders start at 11, so 10 means that there
// is no listed folder.
int32_t Proof_Last_Group_Number = 10;

namespace {

constexpr int kList_Font = 0x1000;

// Frees the old array, so pointers into it from other tables become invalid: after a new action
// table, folders and load cases must be filled again as well. If the allocation fails, the
// capacity becomes 0 and the Add functions do nothing.
template <class Entry>
void Init_(Proof_Table<Entry>& table, int n) {
  std::free(table.entries);
  table.entries = nullptr;
  table.count = 0;
  table.capacity = n > 0 ? n : 0;
  if (n > 0) {
    table.entries = static_cast<Entry*>(std::calloc(static_cast<std::size_t>(n), sizeof(Entry)));
    if (!table.entries) table.capacity = 0;
  }
}

template <class Entry>
Entry* Next_(Proof_Table<Entry>& table) {
  // The array never grows, so pointers to its entries stay valid until the next Init of the table.
  if (!table.entries || table.count >= table.capacity) return nullptr;
  Entry* e = &table.entries[table.count++];
  *e = Entry{};
  return e;
}

// A trimmed name of a fixed field (not necessarily terminated).
template <std::size_t N>
void Trimmed_(char (&out)[64], const char (&field)[N]) {
  // One byte more than the field, so that a name filling the field completely still gets its
  // terminator.
  char copy[N + 1];
  std::memcpy(copy, field, N);
  copy[N] = '\0';
  std::snprintf(out, sizeof out, "%s", Trim_Blanks(copy));
}

template <std::size_t N>
void Label_(char (&label)[N], int number, const char* name) {
  std::snprintf(label, N, "%d: %s", number, name);
}

// The width only ever grows here; going back to 0 is left to the functions that empty the tables.
void Widen_(int32_t& width, const char* text) {
  width = std::max(width, static_cast<int32_t>(Get_Text_Width_In_Font(text, kList_Font)));
}

// Searches from the front, so the first of several entries with the same number is found; null
// when there is none.
template <class Entry>
Entry* Find_(Proof_Table<Entry>& table, int number) {
  for (int i = 0; i < table.count; ++i)
    if (table.entries[i].number == number) return &table.entries[i];
  return nullptr;
}

}  // namespace

void Init_Proof_Action_Table(int n) {
  Init_(Proof_Load_Tables.actions, n);
  Proof_Non_Permanent_Actions = 0;
  Proof_Load_Tables.action_label_width = 0;
}

void Add_Proof_Action(int number, const Action_Record* action, int type_code, int category_index,
                      int fatigue, int duration_class, int duration_automatic) {
  Proof_Table<Proof_Action_Entry>& t = Proof_Load_Tables.actions;
  Proof_Action_Entry* e = Next_(t);
  if (!e) return;
  // Next_ has already raised the count, so the first entry gets index 0.
  e->index = t.count - 1;
  e->number = number;
  char name[64] = "";
  if (action) Trimmed_(name, action->name);
  Label_(e->label, number, name);
  e->type_code = type_code;
  e->category_index = category_index;
  e->fatigue = fatigue;
  e->duration_class = duration_class;
  e->duration_automatic = duration_automatic;
  // Type codes 1, 2 and 99 give a count of 2.
  if (type_code > 1) ++Proof_Non_Permanent_Actions;
  Widen_(Proof_Load_Tables.action_label_width, e->label);
}

void Init_Proof_Folder_Table(int n) {
  Init_(Proof_Load_Tables.folders, n);
  Proof_Load_Tables.folder_label_width = 0;
}

void Add_Proof_Folder(const Load_Case_Folder_Record* folder, int action_index, int parent_index,
                      int folder_type, int own_index) {
  // The index is a position in the action table, not an action number. Checking it before Next_
  // means that a rejected folder takes up no place.
  if (action_index < 0 || action_index >= Proof_Load_Tables.actions.count) return;
  Proof_Folder_Entry* e = Next_(Proof_Load_Tables.folders);
  if (!e) return;
  e->folder_type = folder_type;
  e->own_index = own_index;
  e->parent = parent_index;
  char name[64] = "";
  if (folder) Trimmed_(name, folder->name);
  const std::size_t n = std::min(std::strlen(name), sizeof e->label - 1);
  std::memcpy(e->label, name, n);
  e->label[n] = '\0';
  e->action_entry = &Proof_Load_Tables.actions.entries[action_index];
  Widen_(Proof_Load_Tables.folder_label_width, e->label);
}

void Init_Proof_Load_Case_Table(int n) { Init_(Proof_Load_Tables.load_cases, n); }

void Add_Proof_Load_Case(int number, const Load_Case_Record* load_case, int action_index,
                         int group_code) {
  if (action_index < 0 || action_index >= Proof_Load_Tables.actions.count) return;
  Proof_Load_Case_Entry* e = Next_(Proof_Load_Tables.load_cases);
  if (!e) return;
  e->number = number;
  e->unfavourable = 1;
  char name[64] = "";
  if (load_case) Trimmed_(name, load_case->name);
  Label_(e->label, number, name);
  e->action_entry = &Proof_Load_Tables.actions.entries[action_index];
  // A code of -3 looks for the folder with own index 2, so the folders must already be in their
  // table. The group of such a load case is set only by Finish_Proof_Load_Tables; without a
  // matching folder it stays 0.
  if (group_code < 0) {
    Proof_Table<Proof_Folder_Entry>& f = Proof_Load_Tables.folders;
    for (int i = 0; i < f.count; ++i)
      if (f.entries[i].own_index == -group_code - 1) {
        e->folder_entry = &f.entries[i];
        break;
      }
  } else {
    e->group = group_code;
  }
  Widen_(Proof_Load_Tables.load_case_label_width, e->label);
}

void Init_Proof_Imperfection_Table(int n) {
  Init_(Proof_Load_Tables.imperfections, n);
  if (n >= 1) Widen_(Proof_Load_Tables.load_case_label_width, "Imperfektionen");
}

void Add_Proof_Imperfection(int number, const Imperfection_Record* imperfection) {
  Proof_Imperfection_Entry* e = Next_(Proof_Load_Tables.imperfections);
  if (!e) return;
  e->number = number;
  char name[64] = "";
  if (imperfection) Trimmed_(name, imperfection->name);
  // Imperfection 3 is labelled "-3: ..." but stored with number 3, which is also what
  // Find_Proof_Imperfection expects.
  Label_(e->label, -number, name);
  Widen_(Proof_Load_Tables.load_case_label_width, e->label);
}

// Run once after each filling, when folders and load cases are complete. The loop at the end
// overwrites each folder's parent index with a group number, so a second run would take group
// numbers for indices.
void Finish_Proof_Load_Tables() {
  Proof_Table<Proof_Folder_Entry>& f = Proof_Load_Tables.folders;
  for (int i = 0; i < f.count; ++i) {
    Proof_Folder_Entry& e = f.entries[i];
    e.parent_entry = nullptr;
    if (e.parent < 0) continue;
    // Compares own indices, not positions, because a folder that was not added shifts the
    // positions of those after it.
    for (int j = 0; j < f.count; ++j)
      if (j != i && f.entries[j].own_index == e.parent) {
        e.parent_entry = &f.entries[j];
        break;
      }
  }
  // Each folder's own group number, by position.
  int next = 11;
  int last = 10;
  int* own = f.count > 0 ? static_cast<int*>(std::calloc(static_cast<std::size_t>(f.count), sizeof(int))) : nullptr;
  for (int i = 0; i < f.count; ++i) {
    const int type = f.entries[i].folder_type;
    // Only listed folders use up a number: folder types 1, 0, 1 get 11, 0 and 12, and the last
    // group number is 12.
    const bool listed = type == 1 || (type > 100 && Is_Listed_Bridge_Folder_Type(type));
    const int number = listed ? next++ : 0;
    if (listed) last = number;
    if (own) own[i] = number;
  }
  Proof_Last_Group_Number = last;
  Proof_Table<Proof_Load_Case_Entry>& c = Proof_Load_Tables.load_cases;
  // A load case takes its folder's own number, or 0 if that folder is not listed; one without a
  // folder keeps the group it was added with.
  for (int i = 0; i < c.count; ++i)
    if (c.entries[i].folder_entry && own)
      c.entries[i].group = own[c.entries[i].folder_entry - f.entries];
  for (int i = 0; i < f.count; ++i) {
    Proof_Folder_Entry& e = f.entries[i];
    // A folder carries its parent's number, not its own: if a folder numbered 12 lies in one
    // numbered 11, its group is 11, while its load cases have 12.
    e.group = e.parent_entry && own ? own[e.parent_entry - f.entries] : 0;
    e.parent = e.group;
  }
  std::free(own);
}

void Free_Proof_Load_Tables() {
  Init_Proof_Action_Table(0);
  Init_Proof_Folder_Table(0);
  Init_Proof_Load_Case_Table(0);
  Init_Proof_Imperfection_Table(0);
  // Load cases and imperfections share this width, and neither of their Init functions sets it
  // back.
  Proof_Load_Tables.load_case_label_width = 0;
}

Proof_Action_Entry* Find_Proof_Action(int number) { return Find_(Proof_Load_Tables.actions, number); }
Proof_Load_Case_Entry* Find_Proof_Load_Case(int number) {
  return Find_(Proof_Load_Tables.load_cases, number);
}
Proof_Imperfection_Entry* Find_Proof_Imperfection(int number) {
  return Find_(Proof_Load_Tables.imperfections, number);
}
