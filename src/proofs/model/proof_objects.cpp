// The host's proof objects and the selection lists of proofs.

#include "proofs/model/proof_objects.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/text.hpp"

// Keeps one table of selectable objects per type and checks selection lists against it.
// Init_Proof_Object_Table must size a table before Add_Proof_Object can fill it, since an add
// without free room is dropped. Update_Proof_Object_Selection then marks the listed objects in the
// table and builds a new list from those marks.
Proof_Object_Table Proof_Object_Tables[kProof_Object_Types] = {};
int32_t Current_Proof_Object_Type = 0;

namespace {

constexpr int kList_Font = 0x1000;

Proof_Object_Table* Table_(int type) {
  return type >= 0 && type < kProof_Object_Types ? &Proof_Object_Tables[type] : nullptr;
}

}  // namespace

void Init_Proof_Object_Table(int type, int n) {
  Proof_Object_Table* t = Table_(type);
  if (!t) return;
  // Entries are null before the first call, which std::free accepts; with n below 1 the type ends
  // up with an empty table.
  std::free(t->entries);
  *t = Proof_Object_Table{};
  if (n < 1) return;
  t->entries = static_cast<Proof_Object_Entry*>(std::calloc(static_cast<std::size_t>(n), sizeof(Proof_Object_Entry)));
  t->capacity = t->entries ? n : 0;
}

void Add_Proof_Object(int type, int id, const char* name) {
  Proof_Object_Table* t = Table_(type);
  if (!t || !t->entries || t->count >= t->capacity) return;
  Proof_Object_Entry& e = t->entries[t->count++];
  e = Proof_Object_Entry{};
  e.id = id;
  // Id 12 with the name "A" gives "12: A"; snprintf cuts longer labels and still terminates them.
  std::snprintf(e.label, sizeof e.label, "%d: %s", id, Trim_Blanks(name ? name : ""));
  t->label_width = std::max(t->label_width, static_cast<int32_t>(Get_Text_Width_In_Font(e.label, kList_Font)));
}

int Is_Proof_Object(int id, int type) {
  const Proof_Object_Table* t = Table_(type);
  if (!t || !t->entries) return 0;
  for (int i = 0; i < t->count; ++i)
    if (t->entries[i].id == id) return 1;
  return 0;
}

int32_t* Update_Proof_Object_Selection(int32_t* list, int type) {
  Proof_Object_Table* t = Table_(type);
  if (!t) {
    std::free(list);
    return nullptr;
  }
  Current_Proof_Object_Type = type;
  int selected = 0;
  for (int i = 0; i < t->count; ++i) {
    Proof_Object_Entry& e = t->entries[i];
    e.selected = 0;
    // With table ids 3, 5, 7 the list {3, 7, 9, 3} becomes {2, 3, 7}: the unknown 9 is lost and a
    // repeated id counts once.
    for (int k = 1; list && k <= list[0]; ++k)
      if (list[k] == e.id) {
        e.selected = 1;
        ++selected;
        break;
      }
  }
  std::free(list);
  if (selected == 0) return nullptr;
  auto* fresh = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<std::size_t>(selected + 1)));
  if (!fresh) return nullptr;
  fresh[0] = selected;
  int k = 1;
  for (int i = 0; i < t->count; ++i)
    if (t->entries[i].selected) fresh[k++] = t->entries[i].id;
  return fresh;
}
