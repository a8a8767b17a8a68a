#pragma once
// Material tables of the result document: the concrete table of a derived
// material set with its legend and, beside it, the reinforcement table with
// its legend, then the notes on the special reinforcement grades.

#include <cstdio>

struct Material_Set;

// Writes the tables of the set into the open result document.
//   extra_grade  a reinforcement grade listed in addition (any value outside
//                0-12 for none)
//   more_rebar   nonzero lists the second reinforcement entry too
//   mean_values  nonzero prints fcm instead of the design column
//   legends      nonzero adds the legend blocks
//   margin, indent  the page margins of the tables
// Nothing for a null stream or set.  A set without concrete entries is
// printed as one whose first concrete class is negative (the reinforcement
// table alone), one without reinforcement entries as one whose first grade
// is negative.
void Write_Material_Tables(std::FILE* stream, const Material_Set* set, int extra_grade,
                           int more_rebar, int mean_values, int legends, double margin,
                           int indent);

// The exponent column: "  --- " for n below 0, n in six characters with two
// decimals below 100, " Block" from 100 on.  One static buffer that the next
// call overwrites.
const char* Exponent_Text(double n);
