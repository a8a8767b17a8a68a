// The load model as canonical text.

#include "loads/model/load_dump.hpp"

#include "loads/model/load_model.hpp"

namespace {

// Prints the global Load_Model to a stream: the key counters, then actions, folders, load cases
// and imperfections in list order, and last the groups that have a name. Links between objects
// appear as list positions instead of addresses, so models of equal content give equal text.
// Folders count from 1 with 0 for none, while actions count from 0 with -1 for none.
int Folder_Position(const Load_Case_Folder_Record* folder) {
  int i = 1;
  for (const Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next, ++i)
    if (f == folder) return i;
  return 0;
}

// A comment with its line breaks shown as "\n".
void Comment(FILE* out, const char* text) {
  // A null comment prints no line, while an empty one prints note "", so the text tells the two
  // apart.
  if (!text) return;
  std::fputs("  note \"", out);
  for (const char* p = text; *p; ++p) {
    if (*p == '\n')
      std::fputs("\\n", out);
    else
      std::fputc(*p, out);
  }
  std::fputs("\"\n", out);
}

}  // namespace

void Dump_Load_Model(FILE* out) {
  if (!out) return;
  const Load_Model_Lists& m = Load_Model;
  std::fprintf(out, "keys action %d load case %d imperfection %d; display code %d\n",
               m.last_action_key, m.last_load_case_key, m.last_imperfection_key,
               m.display_code);
  // The number comes from the list's counter and the rows below from following next, so a mismatch
  // between the two shows up in the text.
  std::fprintf(out, "actions %d\n", m.actions.count);
  for (const Action_Record* a = m.actions.head; a; a = a->next) {
    std::fprintf(out,
                 " key %d number %d type %d sub %d fatigue %d automatic %d class %d open %d "
                 "[%s]\n",
                 a->key, a->number, a->type, a->sub_classification, a->fatigue,
                 a->duration_automatic, a->duration_class, a->tree_open, a->name);
    Comment(out, a->comment);
  }
  std::fprintf(out, "folders %d\n", m.folders.count);
  for (const Load_Case_Folder_Record* f = m.folders.head; f; f = f->next) {
    // Positions are counted afresh from the list, because running_number holds good only after
    // Number_Folders.
    std::fprintf(out, " %d: kind %d bridge type %d parent %d action %d open %d [%s]\n",
                 Folder_Position(f), f->kind, f->bridge_folder_type, Folder_Position(f->parent),
                 Action_Position(f->action), f->tree_open, f->name);
    Comment(out, f->comment);
  }
  std::fprintf(out, "load cases %d\n", m.load_cases.count);
  for (const Load_Case_Record* c = m.load_cases.head; c; c = c->next) {
    std::fprintf(out,
                 " key %d number %d kind %d group %d action %d folder %d [%s]\n", c->key,
                 c->number, c->kind, c->group, Action_Position(c->action),
                 Folder_Position(c->folder), c->name);
    Comment(out, c->comment);
  }
  std::fprintf(out, "imperfections %d\n", m.imperfections.count);
  for (const Imperfection_Record* i = m.imperfections.head; i; i = i->next) {
    std::fprintf(out,
                 " key %d number %d type %d eigenvalue option %d eigenform %d eccentricity %f "
                 "creep %f pairs %d [%s]\n",
                 i->key, i->number, i->type, i->eigenvalue_option, i->eigenform,
                 i->eccentricity, i->creep_number, i->pair_count, i->name);
    for (int k = 0; k < i->pair_count && i->pairs; ++k)
      std::fprintf(out, "  pair %d %f\n", i->pairs[k].load_case_number, i->pairs[k].factor);
    Comment(out, i->comment);
  }
  std::fprintf(out, "groups\n");
  // The entry is printed with its label, so group B named Wind gives [B: Wind]; bare labels are
  // skipped.
  for (int g = 0; g < kGroup_Count; ++g)
    if (Group_Has_Name(g)) std::fprintf(out, " [%s]\n", Load_Group_Names.entries[g]);
}
