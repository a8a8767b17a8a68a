#pragma once
// The load model in the host's result document: the table of the named
// alternative groups and the load structure as a stripe picture (one stripe
// per object: its symbol, its label and, to the right, how it combines).

#include <cstdio>

// Writes both blocks into the open document; nothing for a null stream.
void Print_Load_Model(FILE* stream);
