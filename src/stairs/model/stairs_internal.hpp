#pragma once
// Seams of the staircase code that tests replace.

struct Bar_Options_Record;

// Creates the design parameters of a new staircase (Bar_Options_New).
extern Bar_Options_Record* (*Stairs_New_Bar_Options)();
