// The design points of the example's first landing: the new staircase with
// the example's riser calculated once (flights, landing plates), then the
// landing's section designs alone, from the internal forces in its result
// blocks, without the plate analysis or the document.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "concrete/concrete.hpp"
#include "config.hpp"
#include "events.hpp"
#include "material/grade_lists.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

namespace fs = std::filesystem;

struct Example_Landing {
  fs::path dir;
  std::unique_ptr<Stairs_Record> rec;

  bool Prepare() {
    dir = fs::temp_directory_path() / ("stairs_landing_bench_" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "out");
    host::Config c;
    c.mode = host::Mode::Headless;
    c.out_dir = (dir / "out").string();
    host::SetConfig(c);
    host::ResetEventSource();
    const fs::path root = STAIRS_SOURCE_DIR;
    setenv("DATA", (root / "data/install").c_str(), 1);
    setenv("DRAM", dir.c_str(), 1);
    Set_Base_Path((dir / "TRP1").c_str());
    Set_Work_File_Suffixes(1);
    Set_Bar_Options_Mode(2);
    Set_Bar_Options_Creep_Group(0);
    Set_Bar_Options_Exposure_Group(0);
    Set_Bar_Options_Page_Mask(20);
    Invalidate_Stairs_Snapshot();
    rec = std::make_unique<Stairs_Record>();
    Stairs_Defaults(rec.get());
    // the grade positions as the editor shows them, and the example's riser
    Bar_Options_Record* o = rec->bar_options;
    o->Din_Concrete_Pos = Concrete_List_Skip_Separator(o->Din_Concrete_Pos, 1);
    o->Din_Rebar_Pos = Rebar_List_Skip_Separator(o->Din_Rebar_Pos, 1);
    rec->riser = 17.5;
    return Run_Stairs_Calculation(rec.get(), nullptr, 0, 1) == 0;
  }
  ~Example_Landing() {
    if (rec) {
      Clear_Stairs_Results(rec.get());
      Material_Set_Free(&rec->materials);
      Bar_Options_Free(rec->bar_options);
    }
    Set_Base_Path("");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_ExampleLanding_DesignPoints(benchmark::State& state) {
  Example_Landing example;
  if (!example.Prepare()) {
    state.SkipWithError("the example did not calculate");
    return;
  }
  const int points = example.rec->landing_results[0].element_count;
  for (auto _ : state) {
    Keep_Strain_States(true);  // no planes kept from the run before
    if (Design_Landing_Plates(example.rec.get(), 0, nullptr) != 0) {
      state.SkipWithError("the landing design failed");
      break;
    }
  }
  state.counters["elements"] = points;
}
BENCHMARK(BM_ExampleLanding_DesignPoints)->Unit(benchmark::kMillisecond);

}  // namespace
