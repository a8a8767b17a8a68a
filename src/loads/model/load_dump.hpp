#pragma once
// The load model as canonical text, one line per object with every field
// that the blocks keep, for comparisons and traces.

#include <cstdio>

void Dump_Load_Model(FILE* stream);
