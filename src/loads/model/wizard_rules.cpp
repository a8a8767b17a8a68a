// The rules the generators of the load-structure wizard share.

#include "loads/model/wizard_rules.hpp"

#include <climits>
#include <cmath>
#include <cstdio>

#include "common/text.hpp"

namespace {

// The name cut or padded with blanks to exactly width characters.
void Put_Name(char* field, std::size_t size, const char* name, int width) {
  // The "%s" format passes the name as data, so a percent sign in it is copied unchanged. The size
  // counts the terminating zero, so a field needs width + 1 characters to keep the whole padded
  // name.
  std::snprintf(field, size, "%s", Pad_Blanks(name, width));
}

// Passes the new record through and latches a failed allocation in g.failed. Nothing here clears
// the flag again, and each creating function tests it first, which is how one failure stops the
// rest of the generation.
template <class Record>
Record* Checked(Wizard_Generation& g, Record* r) {
  if (!r) g.failed = true;
  return r;
}

}  // namespace

Wizard_Generation Begin_Wizard_Generation() { return Wizard_Generation{}; }

Action_Record* Wizard_New_Action(Wizard_Generation& g, const char* name, int type,
                                 int sub_classification) {
  if (g.failed) return nullptr;
  Action_Record* a = Checked(g, New_Action());
  if (!a) return nullptr;
  // The counters move after the allocation has succeeded, so a failure uses up neither a key nor a
  // number. With last_action_key at 7, the first action of a generation gets key 8 and number 1.
  a->key = ++Load_Model.last_action_key;
  a->number = ++g.actions;
  Put_Name(a->name, sizeof a->name, name, kLoad_Name_Length);
  a->type = type;
  a->sub_classification = sub_classification;
  a->tree_open = 2;
  a->tree_item = nullptr;
  return a;
}

Load_Case_Folder_Record* Wizard_New_Folder(Wizard_Generation& g, const char* name, int kind,
                                           int bridge_folder_type, Action_Record* action,
                                           Load_Case_Folder_Record* parent) {
  if (g.failed) return nullptr;
  Load_Case_Folder_Record* f = Checked(g, New_Load_Case_Folder());
  if (!f) return nullptr;
  // Unlike the other records, a folder is given no key or number here; just the count in the
  // generation grows.
  ++g.folders;
  Put_Name(f->name, sizeof f->name, name, kFolder_Name_Length);
  f->kind = kind;
  f->bridge_folder_type = bridge_folder_type;
  f->tree_open = 2;
  f->parent = parent;
  f->action = action;
  f->tree_item = nullptr;
  return f;
}

Load_Case_Record* Wizard_New_Load_Case(Wizard_Generation& g, const char* name,
                                       Action_Record* action, Load_Case_Folder_Record* folder,
                                       int kind, int group) {
  if (g.failed) return nullptr;
  Load_Case_Record* c = Checked(g, New_Load_Case());
  if (!c) return nullptr;
  c->key = ++Load_Model.last_load_case_key;
  c->number = ++g.load_cases;
  Put_Name(c->name, sizeof c->name, name, kLoad_Name_Length);
  c->kind = kind;
  c->group = group;
  c->folder = folder;
  c->action = action;
  c->tree_item = nullptr;
  return c;
}

Imperfection_Record* Wizard_New_Imperfection(Wizard_Generation& g) {
  if (g.failed) return nullptr;
  Imperfection_Record* m = Checked(g, New_Imperfection());
  if (!m) return nullptr;
  m->key = ++Load_Model.last_imperfection_key;
  m->number = ++g.imperfections;
  char name[32];
  std::snprintf(name, sizeof name, "Imperfektion (%d)", m->number);
  Put_Name(m->name, sizeof m->name, name, kLoad_Name_Length);
  m->type = 1;
  m->pair_count = 0;
  m->eigenform = 1;
  m->eigenvalue_option = 1;
  m->eccentricity = 0.0;
  m->creep_number = 2.5;
  m->pairs = nullptr;
  m->tree_item = nullptr;
  return m;
}

int Wizard_New_Group(Wizard_Generation& g, const char* name) {
  if (g.failed) return 0;
  // At the limit the count stays put and the last entry is named again: an eleventh call renames
  // index 9 and returns 10.
  if (g.groups < kGroup_Count) ++g.groups;
  Set_Group_Name(g.groups - 1, Pad_Blanks(name, kGroup_Name_Length));
  return g.groups;
}

int Wizard_Count(double c) {
  if (!(c > 0.0)) return 0;  // also not a number
  double n = std::ceil(c);
  // The limit is tested before the cast because converting a double beyond the range of int is
  // undefined in C++.
  if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(n);
}

void End_Wizard_Generation(const Wizard_Generation&, int display_code) {
  Load_Model.display_code = display_code;
}
