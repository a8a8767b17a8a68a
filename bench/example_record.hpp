#pragma once
// The example staircase as the benchmarks calculate it: its work files and
// private data in a folder of the run's own, and a new staircase with the
// grade positions the editor shows and the example's riser.
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "baropts/bar_options.hpp"
#include "common/workfiles.hpp"
#include "material/grade_lists.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

inline void Use_Example_Folder(const std::filesystem::path& dir) {
  const std::filesystem::path root = STAIRS_SOURCE_DIR;
  setenv("DATA", (root / "data/install").c_str(), 1);
  setenv("DRAM", dir.c_str(), 1);
  Set_Base_Path((dir / "TRP1").c_str());
  Set_Work_File_Suffixes(1);
  Set_Bar_Options_Mode(2);
  Set_Bar_Options_Creep_Group(0);
  Set_Bar_Options_Exposure_Group(0);
  Set_Bar_Options_Page_Mask(20);
}

// The record frees what it holds when it goes.
using Example_Record = std::unique_ptr<test_support::Owned_Stairs_Record>;

inline Example_Record New_Example_Record() {
  auto rec = std::make_unique<test_support::Owned_Stairs_Record>();
  Stairs_Defaults(rec.get());
  Bar_Options_Record* o = rec->bar_options;
  o->Din_Concrete_Pos = Concrete_List_Skip_Separator(o->Din_Concrete_Pos, 1);
  o->Din_Rebar_Pos = Rebar_List_Skip_Separator(o->Din_Rebar_Pos, 1);
  rec->riser = 17.5;
  return rec;
}
