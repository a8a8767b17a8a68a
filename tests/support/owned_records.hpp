#pragma once
// Owners of the records a test fills: each gives back what its record holds
// when it goes, so a failed assertion leaks nothing and no test frees by hand.
// A test program that includes this links the staircase model.

#include <memory>

#include "baropts/bar_options.hpp"
#include "material/material_set.hpp"
#include "material/surface_options.hpp"
#include "stairs/model/stairs_record.hpp"

namespace test_support {

// A staircase record, zeroed when made, that frees its results, its material
// set and its design options when it goes. It stands for the record itself:
// &rec is a Stairs_Record*.
struct Owned_Stairs_Record : Stairs_Record {
  Owned_Stairs_Record() : Stairs_Record{} {}
  Owned_Stairs_Record(const Owned_Stairs_Record&) = delete;
  Owned_Stairs_Record& operator=(const Owned_Stairs_Record&) = delete;
  ~Owned_Stairs_Record() {
    Clear_Stairs_Results(this);
    Material_Set_Free(&materials);
    Bar_Options_Free(bar_options);
  }
};

struct Bar_Options_Deleter {
  void operator()(Bar_Options_Record* record) const { Bar_Options_Free(record); }
};
// Design options made by Bar_Options_New or read from a file.
using Owned_Bar_Options = std::unique_ptr<Bar_Options_Record, Bar_Options_Deleter>;

struct Surface_Options_Deleter {
  void operator()(Surface_Options_Record* record) const { Surface_Options_Free(record); }
};
// Surface design options made by Surface_Options_New.
using Owned_Surface_Options = std::unique_ptr<Surface_Options_Record, Surface_Options_Deleter>;

}  // namespace test_support
