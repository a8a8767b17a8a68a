// libFuzzer target of the saved load structures: any bytes are the file of
// structures on the user's desk.  The index is built from it and every
// structure it lists is loaded over an empty load model; no step may crash
// or hang, and each model loaded must keep its lists whole and come back
// the same when written as a block and read again.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/messages.hpp"
#include "config.hpp"
#include "fuzz_support.hpp"
#include "loads/editor/load_structures.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_dump.hpp"
#include "loads/model/load_model.hpp"

namespace {

std::string g_file;

void Set_Up() {
  char folder[] = "/tmp/load_structures_fuzz_XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  setenv("DRAM", folder, 1);
  g_file = std::string(folder) + "/Einwirk.def";
  fuzz::Set_Up_Headless_Host();
  Set_Message_Box_Sink(fuzz::Quiet_Box);
}

std::string Dump() { return fuzz::Written(Dump_Load_Model); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Set_Up(), true);
  (void)ready;
  std::FILE* f = std::fopen(g_file.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  const int count = Read_Saved_Structures_Index();
  if (count < 0 || count > kSaved_Structures_Max || count != Saved_Structures_Count()) std::abort();
  for (int i = 0; i < count; ++i) {
    const Saved_Structure_Entry* e = Saved_Structure_At(i);
    if (!e || e->position < 0 || e->position > static_cast<int32_t>(size)) std::abort();
    Free_Load_Model();  // nothing to replace: no question is asked
    Load_Saved_Structure(i);
    fuzz::Check_List(Load_Model.actions);
    fuzz::Check_List(Load_Model.folders);
    fuzz::Check_List(Load_Model.load_cases);
    fuzz::Check_List(Load_Model.imperfections);

    std::FILE* g = std::tmpfile();
    if (!g) std::abort();
    Write_EINWIRK_Block(g);
    const std::string after_write = Dump();
    std::rewind(g);
    Read_EINWIRK_Block(g);
    std::fclose(g);
    if (Dump() != after_write) std::abort();
  }
  Free_Load_Model();
  Reset_Group_Names();
  return 0;
}
