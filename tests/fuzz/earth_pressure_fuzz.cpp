// libFuzzer target of the earth-pressure reader: any bytes are read as a
// versioned data stream.  The reader must never crash, hang or allocate for
// a count beyond its limit, a record it read must come back the same when
// it is written and read again, and freeing it must release every block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/memory.hpp"
#include "config.hpp"
#include "loads/model/earth_pressure.hpp"

namespace {

std::string Text_Of(const Earth_Pressure_Data& r, const Earth_Pressure_Extra& x) {
  std::FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (Write_Earth_Pressure_Data(f, &r, &x) != 0) std::abort();
  std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  if (std::fread(text.data(), 1, text.size(), f) != text.size()) std::abort();
  std::fclose(f);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    host::Config c;
    c.mode = host::Mode::Headless;
    host::SetConfig(c);
    return true;
  }();
  (void)once;
  std::FILE* f = std::tmpfile();
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::rewind(f);
  const int live = Get_Live_Alloc_Count();
  Earth_Pressure_Data r{};
  Init_Earth_Pressure_Data(&r, 0, 0, 0, nullptr);
  Earth_Pressure_Extra x;
  Init_EP_Extra(&x, nullptr);
  const int result = Read_Earth_Pressure_Data(f, &r, &x, nullptr);
  std::fclose(f);
  for (int n : {r.count1, r.count2, r.count3})
    if (n < 0 || n > kEarth_Pressure_Max_Items) std::abort();
  if (result == 0) {
    const std::string first = Text_Of(r, x);
    std::FILE* g = std::tmpfile();
    if (!g) std::abort();
    std::fwrite(first.data(), 1, first.size(), g);
    std::rewind(g);
    Earth_Pressure_Data again{};
    Init_Earth_Pressure_Data(&again, 0, 0, 0, nullptr);
    Earth_Pressure_Extra y;
    Init_EP_Extra(&y, nullptr);
    if (Read_Earth_Pressure_Data(g, &again, &y, nullptr) != 0) std::abort();
    std::fclose(g);
    if (Text_Of(again, y) != first) std::abort();
    Free_Earth_Pressure_Data(&again);
  }
  Free_Earth_Pressure_Data(&r);
  if (Get_Live_Alloc_Count() != live) std::abort();
  return 0;
}
