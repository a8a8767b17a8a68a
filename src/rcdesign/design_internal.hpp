#pragma once
// Shared pieces of the section designer's driver and calculation.

#include <cstdio>

#include "rcdesign/section_design_record.hpp"

namespace rcdesign_detail {

// Writes a driver message (code page 850 bytes) when the stream is open.
void Say(std::FILE* protocol, const char* text);

// Option rules of the serviceability, fire and shear checks (tasks 0, 4).
void Validate_Check_Options(Section_Design_Record* rec, std::FILE* protocol, int n_parts,
                            int n_layers, int* error);

// Names the stage that is switched on but not available; the calculation
// then ends with code 1.
void Set_Missing_Stage(const char* name);

}  // namespace rcdesign_detail
