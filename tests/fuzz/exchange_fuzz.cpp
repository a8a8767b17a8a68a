// libFuzzer target of the exchange readers: the first byte chooses the
// reader, the rest is its stream: 0 a parameter set, 1 export objects (with
// their headers), 2 a single-cut result file, 3.. a result file of 1..16
// cuts.  No reader may crash, hang or take memory a damaged count asks for;
// a set or object read must be written, read again and written the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/qxp_export.hpp"
#include "common/qxp_params.hpp"
#include "common/result_sets.hpp"
#include "config.hpp"
#include "fuzz_support.hpp"

namespace {

std::FILE* Stream_Of(const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (!f) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

void Param_Set(std::FILE* f) {
  QXP_Param_Set set{};
  if (Read_QXP_Param_Set(f, 0, 0, 0, &set, 1)) {
    const std::string once = fuzz::Written([&](std::FILE* g) { Write_QXP_Param_Set(g, &set); });
    std::FILE* g = Stream_Of(once);
    QXP_Param_Set back{};
    if (!Read_QXP_Param_Set(g, 0, 0, 0, &back, 1)) std::abort();
    std::fclose(g);
    if (fuzz::Written([&](std::FILE* h) { Write_QXP_Param_Set(h, &back); }) != once) std::abort();
    Free_QXP_Param_Set(&back);
  }
  Free_QXP_Param_Set(&set);
}

void Export_Objects(std::FILE* f) {
  for (int n = 0; n < 64; ++n) {
    QXP_Export_Object* object = Read_QXP_Export_Object(f);
    if (!object) break;
    const std::string once = fuzz::Written([&](std::FILE* g) { Write_QXP_Export_Object(g, object); });
    std::FILE* g = Stream_Of(once);
    QXP_Export_Object* back = Read_QXP_Export_Object(g);
    std::fclose(g);
    if (!back) std::abort();
    if (fuzz::Written([&](std::FILE* h) { Write_QXP_Export_Object(h, back); }) != once) std::abort();
    Free_QXP_Export_Object(back);
    Free_QXP_Export_Object(object);
  }
}

void Result_Sets(std::FILE* f, int cuts) {
  const int sets = Read_Result_Set_File(f, cuts);
  if (sets != Result_Set_Count()) std::abort();
  const int values = Result_Set_Value_Count();
  if (sets > 0 && values <= 0) std::abort();
  double buffer[6 * kResult_Max_Cuts + 64];
  for (int i = 0; i < sets; ++i) {
    if (values <= static_cast<int>(sizeof buffer / sizeof buffer[0]))
      Get_Result_Set_Values(i, buffer);
    Result_Set_Id(i);
    Result_Set_Text_1(i);
    Result_Set_Info_5(i);
  }
  for (int c = 0; c < cuts; ++c) Result_Cut_Set_Count(c);
  Free_Result_Sets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::Set_Up_Headless_Host(), true);
  (void)ready;
  if (size == 0) return 0;
  std::FILE* f = Stream_Of(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const int which = data[0] % 19;
  if (which == 0)
    Param_Set(f);
  else if (which == 1)
    Export_Objects(f);
  else
    Result_Sets(f, which - 2);
  std::fclose(f);
  return 0;
}
