// Hand-over of the load model to proof management, and the calls through
// which the load model asks proof management.

#include "proofs/model/load_export.hpp"

#include "loads/model/load_model.hpp"
#include "loads/model/load_proof_hooks.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"

namespace {

// Copies the load model's actions, folders, load cases and imperfections into the proof load
// tables, and gives the load model its calls back into proof management. The export sizes each
// table before filling it, enters actions before the folders and load cases that refer to them,
// and closes with Finish_Proof_Load_Tables.
int Type_Code(int type) {
  // Types 6 and 7 become 99 and 100; other types pass unchanged.
  if (type == 6) return 99;
  if (type == 7) return 100;
  return type;
}

}  // namespace

void Export_Load_Model_To_Proofs(int only_with_pictures) {
  // Without a callback the picture counts already stored decide the filter below.
  if (Load_Model.picture_callback)
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
      c->picture_count = Load_Model.picture_callback(c->key);

  Init_Proof_Action_Table(Load_Model.actions.count);
  for (const Action_Record* a = Load_Model.actions.head; a; a = a->next)
    Add_Proof_Action(a->number, a, Type_Code(a->type), a->sub_classification - 1, a->fatigue,
                     a->duration_class, a->duration_automatic);

  // Has to precede the loops below, which read running_number.
  Number_Folders();
  Init_Proof_Folder_Table(Load_Model.folders.count);
  // Running numbers go over reduced by one; -1 stands for no parent.
  for (const Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
    Add_Proof_Folder(f, Action_Position(f->action), f->parent ? f->parent->running_number - 1 : -1,
                     Folder_Code(f), f->running_number - 1);

  Init_Proof_Load_Case_Table(Load_Model.load_cases.count);
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    if (!c->action) continue;
    if (only_with_pictures && c->picture_count <= 0) continue;
    // A folder wins over a group and is marked by the sign: running number 3 gives -3. Without a
    // folder, kind 2 gives its group, other kinds 0.
    const int reference = c->folder ? -c->folder->running_number : (c->kind == 2 ? c->group : 0);
    Add_Proof_Load_Case(c->number, c, Action_Position(c->action), reference);
  }

  Init_Proof_Imperfection_Table(Load_Model.imperfections.count);
  for (const Imperfection_Record* i = Load_Model.imperfections.head; i; i = i->next)
    Add_Proof_Imperfection(i->number, i);

  Finish_Proof_Load_Tables();
}

void Install_Load_Proof_Hooks() {
  Load_Proof_Hooks hooks{};
  hooks.count_proofs = Count_Proofs;
  // Reads the switch at the time of the call, so later changes are seen.
  hooks.snow_above_1000m = [] { return static_cast<int>(Snow_Above_1000m); };
  Set_Load_Proof_Hooks(hooks);
}

namespace {
// The hooks of the load model are constant-initialised, so they may be set
// from here before main.
[[maybe_unused]] const bool g_load_hooks_installed = (Install_Load_Proof_Hooks(), true);
}  // namespace
