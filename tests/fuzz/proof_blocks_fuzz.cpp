// libFuzzer target of the proof blocks: any bytes are read as a component
// file for the proofs block, the sheet arguments and the module arguments.
// No reader may crash, hang or go undefined; the proofs read, written and
// read again must be written the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/messages.hpp"
#include "config.hpp"
#include "fuzz_support.hpp"
#include "proofs/model/proof_blocks.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"

namespace {

void Set_Up() {
  fuzz::Set_Up_Headless_Host();
  Set_Message_Box_Sink(fuzz::Quiet_Box);
  // The reader traces what it drops on the console.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  const char* definitions = std::getenv("PROOF_DEFINITIONS");
  if (!definitions || Load_Proof_Types_From(definitions) != 1) std::abort();
}

std::string Block() { return fuzz::Written(Write_NACHWEISE_Block); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Set_Up(), true);
  (void)ready;
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!f) return 0;
  Current_Proof_Settings = Default_Proof_Settings();
  Read_NACHWEISE_Block(f);
  std::rewind(f);
  Free_NACHWEISE_Args(Read_NACHWEISE_Args(f));
  std::rewind(f);
  Proof_Module_Args args{};
  Read_NACHWEISE_State(f, &args);
  std::fclose(f);

  const std::string once = Block();
  std::FILE* g = std::tmpfile();
  if (!g) std::abort();
  std::fwrite(once.data(), 1, once.size(), g);
  std::rewind(g);
  Read_NACHWEISE_Block(g);
  std::fclose(g);
  if (Block() != once) std::abort();
  Free_All_Proofs();
  Free_Kept_Proofs();
  return 0;
}
