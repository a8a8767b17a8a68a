#pragma once
// The design-data block of a bar member: the values of a Bar_Options_Record
// that belong to one code group, written into the float block that the
// section design reads with Get_Bar_Design_Value (material/design_data.hpp).

#include "baropts/bar_options.hpp"

// Writes the values of the record that belong to the code group (0, 1, 2,
// 4, 21; other groups write nothing) into the float block of
// DESIGN_FLOAT_BLOCK_SIZE values. Integer options are stored as the value
// plus 0.1 so that the reader can round them back; an optional value with
// its on/off switch as the value plus 1.1 (on) or 0.1 (off); -1.1 marks a
// value that is not given. 0, or 1 when the block or the record is missing
// (nothing written).
int Bar_Options_To_Design_Block(float* block, const Bar_Options_Record* record,
                                int code_group);

