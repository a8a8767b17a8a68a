// libFuzzer target of the load model's block readers: any bytes are read as
// a component file.  The readers must never crash or hang, the lists they
// leave must keep their invariants, and what they read must come back the
// same when it is written and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config.hpp"
#include "fuzz_support.hpp"
#include "events.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_dump.hpp"
#include "loads/model/load_model.hpp"

namespace {

void Check_Invariants() {
  fuzz::Check_List(Load_Model.actions);
  fuzz::Check_List(Load_Model.folders);
  fuzz::Check_List(Load_Model.load_cases);
  fuzz::Check_List(Load_Model.imperfections);
  const int n = Load_Model.folders.count;
  for (const Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) {
    if (f->parent && f->parent->action != f->action) std::abort();
    int steps = 0;
    for (const Load_Case_Folder_Record* p = f->parent; p; p = p->parent)
      if (++steps > n) std::abort();  // a cycle
  }
  for (const Action_Record* a = Load_Model.actions.head; a; a = a->next)
    if (a->key > Load_Model.last_action_key) std::abort();
  for (const Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->key > Load_Model.last_load_case_key) std::abort();
  for (const Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next) {
    if (m->key > Load_Model.last_imperfection_key) std::abort();
    if (m->pair_count < 0 || m->pair_count > kImperfection_Pairs_Max) std::abort();
    if (m->pair_count > 0 && !m->pairs) std::abort();
  }
}

std::string Dump() { return fuzz::Written(Dump_Load_Model); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::Set_Up_Headless_Host(), true);
  (void)ready;
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!f) return 0;
  Read_EINWIRK_Block(f);
  Free_Load_Model_Sheet_Args(Read_EINWIRK_Args(f));
  Load_Model_State state;
  Read_EINWIRK_State(f, &state);
  std::fclose(f);
  Check_Invariants();

  std::FILE* g = std::tmpfile();
  if (!g) std::abort();
  Write_EINWIRK_Block(g);
  const std::string after_write = Dump();  // the writer's duration classes
  std::rewind(g);
  Read_EINWIRK_Block(g);
  std::fclose(g);
  Check_Invariants();
  if (Dump() != after_write) std::abort();
  Free_Load_Model();
  Reset_Group_Names();
  return 0;
}
