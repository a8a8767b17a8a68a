// libFuzzer target of the staircase input file reader: any bytes are read
// as an input file; the reader must read them or refuse them, never crash,
// hang or leave a value outside its range in a record it accepts.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/messages.hpp"
#include "config.hpp"
#include "events.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

std::string g_script;

int Quiet_Box(int, const char*, int) { return 0; }

void Set_Up_Host() {
  char folder[] = "/tmp/stairs_fuzz_XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  const std::string dir = folder;
  g_script = dir + "/script.txt";
  // The sheet the reader may open (the warning of an unknown annex) is
  // confirmed with Enter.
  std::ofstream script(g_script);
  for (int i = 0; i < 64; ++i) script << "key ENTER\n";
  script.close();
  host::Config c;
  c.mode = host::Mode::Headless;
  c.script = g_script;
  c.out_dir = dir + "/out";
  host::SetConfig(c);
  Set_Message_Box_Sink(Quiet_Box);
  unsetenv("DATA");
  unsetenv("DRAM");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Set_Up_Host(), true);
  (void)ready;
  host::ResetEventSource();
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!f) return 0;
  // One record for the run: each new staircase gives back what the last
  // one owned.
  static Stairs_Record record{};
  Stairs_Defaults(&record);
  const int rc = size == 0 ? (std::fclose(f), 1) : Read_Stairs_Input(f, &record);
  if (size != 0) std::fclose(f);
  // A record the reader takes stays inside the ranges.
  if (rc == 0 && !Stairs_Record_In_Range(&record, nullptr, 0)) std::abort();
  return 0;
}
