// Writers and readers of the load model's blocks in the component file.

#include "loads/model/load_blocks.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text_blocks.hpp"
#include "host/messages.h"
#include "loads/model/load_model.hpp"

namespace {

// Stores the global load model as text blocks and builds it up again from them. The writer walks
// the linked lists and replaces pointers by positions or numbers; Read_Body creates the objects in
// file order and turns these back into pointers through Index. Two further blocks hold the
// arguments of a sheet and its settings. This switch drops the keyword line from the model and
// argument blocks, while the settings block keeps its own.
bool g_headerless = false;
// Stands in for the number of the missing keyword line when the model block is read headerless.
int g_headerless_version = kLoad_Block_Version;

// The fields of an action line in file order, each with the first version
// that has it; older versions take the defaults below.
struct Action_Field {
  int32_t Action_Record::*member;
  int since;
};
// One table drives both directions, so the order cannot drift apart. The writer puts out all eight
// fields; the reader skips those newer than the file. A version 4 line has six numbers: the four
// leading ones, fatigue and tree_open.
constexpr Action_Field kAction_Fields[] = {
    {&Action_Record::key, 1},
    {&Action_Record::number, 1},
    {&Action_Record::type, 1},
    {&Action_Record::sub_classification, 1},
    {&Action_Record::fatigue, 4},
    {&Action_Record::duration_class, 5},
    {&Action_Record::duration_automatic, 6},
    {&Action_Record::tree_open, 1},
};

bool Int(FILE* f, int32_t& v) {
  int x = 0;
  // %d skips blanks and line ends, so the line layout does not matter to the reader. On failure v
  // keeps its value.
  if (std::fscanf(f, "%d", &x) != 1) return false;
  v = x;
  return true;
}

bool Dbl(FILE* f, double& v) { return std::fscanf(f, "%lf", &v) == 1; }

// «name» cut to `length` characters and padded with blanks to it.
bool Name(FILE* f, char* out, int length) {
  char buffer[256];
  if (Read_Quoted_Long_String(f, buffer) < 0) return false;
  // Padding guarantees that `length` bytes are there to copy; out needs room for one more, the
  // terminator.
  std::memcpy(out, Pad_Blanks(buffer, length), static_cast<std::size_t>(length));
  out[length] = '\0';
  return true;
}

void Write_Name(FILE* f, const char* name) {
  std::fprintf(f, "%c%s%c\n", kQuoteOpen, name, kQuoteClose);
}

void Warning_Box(const char* const* lines, int n) {
  Init_Message();
  Set_Message_Title("Warnung");
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  for (int i = 0; i < n; ++i) Fill_Message(lines[i]);
  Draw_Message();
}

// The objects read so far, by their 0-based position.
template <class Record>
struct Index {
  std::vector<Record*> items;
  // A position outside the list gives null, so -1, which the writer uses for a missing action,
  // comes back as no action.
  Record* At(int position) const {
    return position >= 0 && static_cast<std::size_t>(position) < items.size()
               ? items[static_cast<std::size_t>(position)]
               : nullptr;
  }
};

// A folder's parent may come from a damaged file: the folder itself, a
// cycle, or a folder of another action.  Such links are dropped (the folder
// goes to the top level of its action); true when one was.  Each folder is
// walked once: the running numbers mark 0 not seen, 1 on the walk, 2 done.
bool Drop_Bad_Parent_Links() {
  bool dropped = false;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) {
    f->running_number = 0;
    if (f->parent && f->parent->action != f->action) {
      f->parent = nullptr;
      dropped = true;
    }
  }
  std::vector<Load_Case_Folder_Record*> walk;
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) {
    walk.clear();
    // If A lies in B, B in C and C in B, the walk from A marks all three, and at C it finds B
    // marked 1. B loses its parent and goes to the top, with C and A still below it. A folder that
    // is its own parent is caught in the first step.
    for (Load_Case_Folder_Record* p = f; p && p->running_number == 0; p = p->parent) {
      p->running_number = 1;
      walk.push_back(p);
      if (p->parent && p->parent->running_number == 1) {
        // The walk meets itself: the first folder of the cycle loses its link.
        p->parent->parent = nullptr;
        dropped = true;
        break;
      }
    }
    // Left at 1, these folders would look like a cycle to a later walk that reaches them from
    // another child.
    for (Load_Case_Folder_Record* p : walk) p->running_number = 2;
  }
  // The marks have overwritten the running numbers, so the folders are numbered afresh.
  Number_Folders();
  return dropped;
}

struct Key_Maxima {
  // The caller owns these, so the largest keys are known even when the reading stops early.
  int action = 0, load_case = 0, imperfection = 0;
};

// The structure after its header; false where the reading stopped early.
bool Read_Body(FILE* f, int version, Key_Maxima& keys) {
  // Counts and last keys alternate: actions, load cases, imperfections, then the folder count and
  // the display code. What an older version lacks stays 0, so a version 1 file has no folders.
  int32_t head[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    if (!Int(f, head[i])) return false;
  if (version >= 2 && !Int(f, head[6])) return false;
  if (version >= 3 && !Int(f, head[7])) return false;
  Load_Model.last_action_key = head[1];
  Load_Model.last_load_case_key = head[3];
  Load_Model.last_imperfection_key = head[5];
  Load_Model.display_code = head[7];
  Index<Action_Record> actions;
  Index<Load_Case_Folder_Record> folders;
  Index<Load_Case_Record> load_cases;
  Index<Imperfection_Record> imperfections;

  for (int i = 0; i < head[0]; ++i) {
    Action_Record tmp{};
    // Default for files before version 5: 0 for the first action, 2 for the others. Later files
    // overwrite it.
    tmp.duration_class = i == 0 ? 0 : 2;
    for (const Action_Field& field : kAction_Fields)
      if (version >= field.since && !Int(f, tmp.*field.member)) return false;
    char name[kLoad_Name_Length + 1];
    if (!Name(f, name, kLoad_Name_Length)) return false;
    // The object is created once its whole line has been read, so a line that breaks off leaves no
    // half-filled action in the model.
    Action_Record* a = New_Action();
    if (!a) return false;
    // Assigning tmp would wipe out the list links, so the link to the previous action is saved and
    // put back.
    Action_Record* prev = a->prev;
    *a = tmp;
    a->prev = prev;
    a->next = nullptr;
    std::memcpy(a->name, name, sizeof name);
    keys.action = std::max(keys.action, a->key);
    actions.items.push_back(a);
  }
  Derive_Action_KLED();
  int32_t end = 0;
  // Each section closes with -1. A count that is too small or too large for its lines shows up
  // here as another number and stops the reading.
  if (!Int(f, end) || end != -1) return false;

  if (version >= 2) {
    // Parents are kept as numbers until all folders exist, because a parent may stand after its
    // child in the file.
    std::vector<int32_t> parents;
    for (int i = 0; i < head[6]; ++i) {
      int32_t v[7];
      // The third and fourth numbers are read but not used; the writer puts 0 there.
      for (int32_t& x : v)
        if (!Int(f, x)) return false;
      char name[kFolder_Name_Length + 1];
      if (!Name(f, name, kFolder_Name_Length)) return false;
      Load_Case_Folder_Record* folder = New_Load_Case_Folder();
      if (!folder) return false;
      folder->kind = v[0];
      folder->bridge_folder_type = v[1];
      folder->action = actions.At(v[5]);
      folder->tree_open = v[6];
      std::memcpy(folder->name, name, sizeof name);
      parents.push_back(v[4]);
      folders.items.push_back(folder);
    }
    if (!Int(f, end) || end != -1) return false;
    std::size_t i = 0;
    // List order must equal reading order for i to fit; the model was emptied before, so the list
    // holds just these folders. Numbers start at 1: a 3 means the folder at position 2, and 0
    // means none.
    for (Load_Case_Folder_Record* folder = Load_Model.folders.head; folder;
         folder = folder->next, ++i)
      if (parents[i] > 0) folder->parent = folders.At(parents[i] - 1);
    // The links are repaired at this point, so the reading goes on after the warning.
    if (Drop_Bad_Parent_Links()) {
      const char* lines[] = {
          "Die Datei enthält Lastfallordner, deren übergeordneter Ordner"_cp,
          "fehlt, der Ordner selbst ist, einen Kreis schließt oder zu einer"_cp,
          "anderen Einwirkung gehört. Diese Ordner stehen nun direkt unter"_cp,
          "ihrer Einwirkung."_cp};
      Warning_Box(lines, 4);
    }
  }

  for (int i = 0; i < head[2]; ++i) {
    int32_t v[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 5; ++k)
      if (!Int(f, v[k])) return false;
    if (version >= 2 && !Int(f, v[5])) return false;
    char name[kLoad_Name_Length + 1];
    if (!Name(f, name, kLoad_Name_Length)) return false;
    Load_Case_Record* c = New_Load_Case();
    if (!c) return false;
    c->key = v[0];
    c->number = v[1];
    c->kind = v[2];
    c->group = v[3];
    c->action = actions.At(v[4]);
    // Folder numbers start at 1 while action positions start at 0, hence the subtraction here and
    // not in the line above.
    c->folder = v[5] > 0 ? folders.At(v[5] - 1) : nullptr;
    std::memcpy(c->name, name, sizeof name);
    keys.load_case = std::max(keys.load_case, c->key);
    load_cases.items.push_back(c);
  }
  if (!Int(f, end) || end != -1) return false;

  for (int i = 0; i < head[4]; ++i) {
    int32_t v[6];
    for (int32_t& x : v)
      if (!Int(f, x)) return false;
    double ecc = 0, creep = 0;
    if (!Dbl(f, ecc) || !Dbl(f, creep)) return false;
    char name[kLoad_Name_Length + 1];
    if (!Name(f, name, kLoad_Name_Length)) return false;
    Imperfection_Record* m = New_Imperfection();
    if (!m) return false;
    m->key = v[0];
    m->number = v[1];
    m->type = v[2];
    m->eigenvalue_option = v[4];
    m->eigenform = v[5];
    m->eccentricity = ecc;
    m->creep_number = creep;
    std::memcpy(m->name, name, sizeof name);
    keys.imperfection = std::max(keys.imperfection, m->key);
    imperfections.items.push_back(m);
    const int32_t announced = v[3];
    if (announced == 0) continue;
    // A count no list could hold reads like a failed allocation.
    if (announced < 0 || announced > kImperfection_Pairs_Max) return false;
    m->pairs = static_cast<Imperfection_Pair*>(
        MEM_CALLOC(static_cast<std::size_t>(announced), sizeof(Imperfection_Pair)));
    if (!m->pairs) return false;
    for (int k = 0; k < announced; ++k) {
      int32_t number = 0;
      double factor = 0;
      // Ends this list only. pair_count grows with each complete pair, so it matches what is
      // stored even when fewer pairs than announced could be read.
      if (!Int(f, number) || !Dbl(f, factor)) break;
      m->pairs[k] = Imperfection_Pair{number, factor};
      ++m->pair_count;
    }
  }
  if (!Int(f, end) || end != -1) return false;

  for (;;) {
    int32_t index = 0;
    if (!Int(f, index)) return false;
    // Any index outside the groups ends the list; the writer uses -1.
    if (index < 0 || index >= kGroup_Count) break;
    char name[256];
    if (Read_Quoted_Long_String(f, name) < 0) return false;
    Set_Group_Name(index, name);
  }

  if (version < 7) return true;
  for (;;) {
    int32_t kind = 0, position = 0;
    if (!Int(f, kind)) return false;
    if (kind < 0) return true;
    if (!Int(f, position)) return false;
    // The kinds match those that the writer passes to its note function. An unknown kind or a
    // position without an object leaves slot null and stops the reading.
    char** slot = nullptr;
    if (kind == 1) {
      if (Action_Record* a = actions.At(position)) slot = &a->comment;
    } else if (kind == 2) {
      if (Load_Case_Folder_Record* d = folders.At(position)) slot = &d->comment;
    } else if (kind == 3) {
      if (Load_Case_Record* c = load_cases.At(position)) slot = &c->comment;
    } else if (kind == 4) {
      if (Imperfection_Record* m = imperfections.At(position)) slot = &m->comment;
    }
    if (!slot) return false;
    char* text = Read_Text_Block(f);
    if (!text) return false;
    // If an object has two notes in the file, the later one replaces the earlier.
    std::free(*slot);
    *slot = text;
    if (!*text) {  // an empty note is no note
      std::free(text);
      *slot = nullptr;
    }
  }
}

}  // namespace

void Set_Load_Blocks_Headerless(int on, int version) {
  // Affects reading and writing until it is changed again. The writer keeps to the current layout
  // even without a keyword line, so its output must be read back with kLoad_Block_Version.
  g_headerless = on != 0;
  g_headerless_version = version;
}

void Write_EINWIRK_Block(FILE* f) {
  if (!f) return;
  Derive_Action_KLED();
  const Load_Model_Lists& m = Load_Model;
  if (!g_headerless) std::fprintf(f, "\nEINWIRK-2003 %d\n", kLoad_Block_Version);
  // The order is that of head[0] to head[7] in Read_Body.
  std::fprintf(f, " %d %d %d %d %d %d %d %d\n", m.actions.count, m.last_action_key,
               m.load_cases.count, m.last_load_case_key, m.imperfections.count,
               m.last_imperfection_key, m.folders.count, m.display_code);
  for (const Action_Record* a = m.actions.head; a; a = a->next) {
    for (const Action_Field& field : kAction_Fields) std::fprintf(f, " %d", a->*field.member);
    std::fputc(' ', f);
    Write_Name(f, a->name);
  }
  std::fprintf(f, " -1\n");
  // Must run before Get_Folder_Number below, which supplies the parent of each folder and the
  // folder of each load case.
  Number_Folders();
  // Maps each action to its position from 0, so folders and load cases need no search through the
  // list for every line.
  std::unordered_map<const Action_Record*, int> position;
  int n = 0;
  for (const Action_Record* a = m.actions.head; a; a = a->next) position[a] = n++;
  auto action_position = [&position](const Action_Record* a) {
    auto it = position.find(a);
    return it == position.end() ? -1 : it->second;
  };
  for (const Load_Case_Folder_Record* d = m.folders.head; d; d = d->next) {
    std::fprintf(f, " %d %d 0 0 %d %d %d ", d->kind, d->bridge_folder_type,
                 Get_Folder_Number(d->parent), action_position(d->action), d->tree_open);
    Write_Name(f, d->name);
  }
  std::fprintf(f, " -1\n");
  for (const Load_Case_Record* c = m.load_cases.head; c; c = c->next) {
    std::fprintf(f, " %d %d %d %d %d %d ", c->key, c->number, c->kind, c->group,
                 action_position(c->action), Get_Folder_Number(c->folder));
    Write_Name(f, c->name);
  }
  std::fprintf(f, " -1\n");
  for (const Imperfection_Record* i = m.imperfections.head; i; i = i->next) {
    // Without an array the count is written as 0, so it agrees with the pair lines below.
    const int pairs = i->pairs ? i->pair_count : 0;
    // %f keeps six decimals, so a third comes back as 0.333333.
    std::fprintf(f, " %d %d %d %d %d %d %f %f ", i->key, i->number, i->type, pairs,
                 i->eigenvalue_option, i->eigenform, i->eccentricity, i->creep_number);
    Write_Name(f, i->name);
    for (int k = 0; k < pairs; ++k)
      std::fprintf(f, "     %d %f\n", i->pairs[k].load_case_number, i->pairs[k].factor);
  }
  std::fprintf(f, " -1\n");
  for (int g = 0; g < kGroup_Count; ++g) {
    // Unnamed groups are left out, which is why each line carries its index.
    if (!Group_Has_Name(g)) continue;
    std::fprintf(f, " %d ", g);
    Write_Name(f, Group_Name(g));
  }
  std::fprintf(f, " -1\n");
  auto note = [f](int kind, int position, const char* comment) {
    if (!comment || !*comment) return;  // an empty note is no note
    std::fprintf(f, " %d %d ", kind, position);
    Write_Text_Block(f, comment);
  };
  int p = 0;
  // p++ counts every action, also those without a note: if the third action alone has one, its
  // line starts with 1 2.
  for (const Action_Record* a = m.actions.head; a; a = a->next) note(1, p++, a->comment);
  p = 0;
  for (const Load_Case_Folder_Record* d = m.folders.head; d; d = d->next)
    note(2, p++, d->comment);
  p = 0;
  for (const Load_Case_Record* c = m.load_cases.head; c; c = c->next) note(3, p++, c->comment);
  p = 0;
  for (const Imperfection_Record* i = m.imperfections.head; i; i = i->next)
    note(4, p++, i->comment);
  std::fprintf(f, " -1\n");
}

void Read_EINWIRK_Block(FILE* f) {
  // The model is emptied even when f is null or no block is found, and in both cases no warning
  // appears.
  Free_Load_Model();
  if (!f) return;
  int version = g_headerless_version;
  if (!g_headerless) {
    version = kLoad_Block_Version;  // a keyword line without its number
    if (!Find_Keyword_Line("EINWIRK-2003", f, &version)) {
      // The older keyword has its own fixed layout, read as version 1.
      if (!Find_Keyword_Line("EINWIRK-2001", f, nullptr)) return;
      version = 1;
    }
  }
  // A newer file is read with the newest layout known here, after the warning.
  if (version > kLoad_Block_Version) {
    const char* lines[] = {"Die das System beschreibende Datei wurde mit",
                           "einer jüngeren Version des Eingabemoduls erzeugt."_cp,
                           "Der Versuch, die Struktur von Einwirkungen und",
                           "Lastfällen einzulesen, kann hierbei fehlschlagen!"_cp};
    Warning_Box(lines, 4);
    version = kLoad_Block_Version;
  }
  // The file lists named groups only, so names from an earlier model would otherwise stay.
  Reset_Group_Names();
  Key_Maxima keys;
  bool complete = Read_Body(f, version, keys);
  // New objects must not get keys that exist already.
  Load_Model.last_action_key = std::max(Load_Model.last_action_key, keys.action);
  // With 5 as the last key in the file and a load case that has key 9, the next key is counted on
  // from 9.
  Load_Model.last_load_case_key = std::max(Load_Model.last_load_case_key, keys.load_case);
  Load_Model.last_imperfection_key =
      std::max(Load_Model.last_imperfection_key, keys.imperfection);
  if (!complete) {
    const char* lines[] = {"Die Struktur von Einwirkungen und Lastfällen ist"_cp,
                           "in der Datei unvollständig oder beschädigt."_cp,
                           "Eingelesen ist, was vor der Fehlerstelle steht."};
    Warning_Box(lines, 3);
  }
}

// Argument block -------------------------------------------------------------

int Write_EINWIRK_Args(FILE* f, const Load_Model_Sheet_Args* args) {
  if (!f) return 0;
  const Load_Model_Sheet_Args& a = args ? *args : kDefault_Sheet_Args;
  // A null list or a negative count is written as 0, which keeps the counts in line with the
  // values below.
  const int32_t counts[3] = {a.display_codes ? std::max(a.display_code_count, 0) : 0,
                             a.load_case_kinds ? std::max(a.load_case_kind_count, 0) : 0,
                             a.folder_kinds ? std::max(a.folder_kind_count, 0) : 0};
  const int32_t* lists[3] = {a.display_codes, a.load_case_kinds, a.folder_kinds};
  if (!g_headerless) std::fprintf(f, "\nEINWIRK-ARGS %d\n", kLoad_Block_Version);
  std::fprintf(f, "%d %d %d\n", counts[0], counts[1], counts[2]);
  std::fprintf(f, "%d\n", a.flags);
  std::fprintf(f, "%d %d %d\n", a.selected_action_key, a.selected_load_case_key,
               a.selected_imperfection_key);
  std::fprintf(f, "%d %d %d\n", a.protected_action_key, a.protected_load_case_key,
               a.protected_imperfection_key);
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < counts[l]; ++i) std::fprintf(f, "%d\n", lists[l][i]);
  // 1 means success here. The error mark of a stream stays set, so one test at the end covers all
  // the writes above.
  return std::ferror(f) ? 0 : 1;
}

Load_Model_Sheet_Args* Read_EINWIRK_Args(FILE* f) {
  if (!f) return nullptr;
  if (!g_headerless) {
    int version = 0;
    if (!Find_Keyword_Line("EINWIRK-ARGS", f, &version)) return nullptr;
  }
  int32_t counts[3];
  for (int32_t& n : counts) {
    if (!Int(f, n)) return nullptr;
    n = std::max(n, 0);
    // Limits each list on its own before the three counts are added up and used as a size.
    if (n > kLoad_Args_List_Max) {
      Trace_Printf("EINWIRK-ARGS: list of %d values refused\n", n);
      return nullptr;
    }
  }
  const std::size_t values = static_cast<std::size_t>(counts[0] + counts[1] + counts[2]);
  // One allocation holds the structure and, right behind it, the values of all three lists.
  auto* a = static_cast<Load_Model_Sheet_Args*>(
      MEM_MALLOC(sizeof(Load_Model_Sheet_Args) + values * sizeof(int32_t)));
  if (!a) return nullptr;
  auto* tail = reinterpret_cast<int32_t*>(a + 1);
  *a = kDefault_Sheet_Args;
  // With counts 2, 3 and 1 the lists start at tail + 0, + 2 and + 5, in the order in which the
  // values stand in the file.
  a->display_code_count = counts[0];
  a->display_codes = tail;
  a->load_case_kind_count = counts[1];
  a->load_case_kinds = tail + counts[0];
  a->folder_kind_count = counts[2];
  a->folder_kinds = tail + counts[0] + counts[1];
  bool ok = Int(f, a->flags) && Int(f, a->selected_action_key) &&
            Int(f, a->selected_load_case_key) && Int(f, a->selected_imperfection_key) &&
            Int(f, a->protected_action_key) && Int(f, a->protected_load_case_key) &&
            Int(f, a->protected_imperfection_key);
  for (std::size_t i = 0; ok && i < values; ++i) ok = Int(f, tail[i]);
  if (!ok) {
    Trace_Printf("EINWIRK-ARGS: block damaged\n");
    // Takes the lists along, since they lie in the same allocation.
    MEM_FREE(a);
    return nullptr;
  }
  return a;
}

void Free_Load_Model_Sheet_Args(Load_Model_Sheet_Args* args) {
  // For a structure from Read_EINWIRK_Args this also releases its lists, so a caller must not free
  // them singly.
  if (args) MEM_FREE(args);
}

// Settings block -------------------------------------------------------------

int Write_EINWIRK_State(FILE* f, const Load_Model_State* record) {
  if (!f || !record) return 0;
  // Works on a copy, so limiting the count leaves the caller's record unchanged.
  Load_Model_State s = *record;
  s.wizard_count = std::clamp(s.wizard_count, 0, 20);
  std::fprintf(f, "\nEINWIRK-STATE %d\n", 0);
// The included list names each field once, and these macros decide what is done with it. The
// reader expands the same list with its own macros, so both follow one field order.
#define LOAD_STATE_INT(name, def, eol) std::fprintf(f, (eol) ? "%d\n" : "%d ", s.name);
// Takes its length from the field named by count; the reader must already have read that field, so
// it has to stand earlier in the list.
#define LOAD_STATE_LIST(name, capacity, count) \
  for (int i = 0; i < s.count; ++i) std::fprintf(f, "%d\n", s.name[i]);
#define LOAD_STATE_INTS(name, n) \
  for (int i = 0; i < (n); ++i) std::fprintf(f, i + 1 < (n) ? "%d " : "%d\n", s.name[i]);
// Writes at most size - 1 characters of the text.
#define LOAD_STATE_TEXT(name, size, def) \
  std::fprintf(f, "%c%.*s%c\n", kQuoteOpen, (size) - 1, s.name, kQuoteClose);
#include "loads/model/load_state_fields.def"
#undef LOAD_STATE_INT
#undef LOAD_STATE_LIST
#undef LOAD_STATE_INTS
#undef LOAD_STATE_TEXT
  return std::ferror(f) ? 0 : 1;
}

int Read_EINWIRK_State(FILE* f, Load_Model_State* s) {
  if (!f || !s) return 0;
  // Fields read before a failure stay changed in *s, although the result is then 0.
  if (!Find_Keyword_Line("EINWIRK-STATE", f, nullptr)) return 0;
  char text[256];
#define LOAD_STATE_INT(name, def, eol) \
  if (!Int(f, s->name)) return 0;
// Reads all announced values but stores no more than fit, so the next field starts at the right
// place. With a capacity of 20 and 25 announced, 20 are kept, five are dropped and the count
// becomes 20; a negative count becomes 0.
#define LOAD_STATE_LIST(name, capacity, count)                        \
  {                                                                   \
    const int32_t announced = s->count;                               \
    s->count = std::clamp(announced, 0, static_cast<int32_t>(capacity)); \
    for (int32_t i = 0; i < announced; ++i) {                         \
      int32_t v = 0;                                                  \
      if (!Int(f, v)) return 0;                                       \
      if (i < (capacity)) s->name[i] = v;                             \
    }                                                                 \
  }
#define LOAD_STATE_INTS(name, n) \
  for (int i = 0; i < (n); ++i)  \
    if (!Int(f, s->name[i])) return 0;
#define LOAD_STATE_TEXT(name, size, def)                        \
  if (Read_Quoted_Long_String(f, text) < 0) return 0;           \
  std::snprintf(s->name, sizeof s->name, "%.*s", (size) - 1, text);
#include "loads/model/load_state_fields.def"
#undef LOAD_STATE_INT
#undef LOAD_STATE_LIST
#undef LOAD_STATE_INTS
#undef LOAD_STATE_TEXT
  return 1;
}
