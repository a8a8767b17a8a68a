#pragma once
// The load model in the host's result document: the table of the named
// alternative groups and the load structure as a stripe picture (one stripe
// per object: its symbol, its label and, to the right, how it combines).

#include <cstdio>

// Writes both blocks into the open document; nothing for a null stream.
void Print_Load_Model(FILE* stream);

struct Load_Case_Folder_Record;

// The folder's rows of the tree picture of the printout (stripe records).
void Print_Folder_Subtree(FILE* stream, Load_Case_Folder_Record* folder, int x, int last);
// The level stack of those rows becomes one level at x, the line of the
// action above them (0: the line stops).
void Set_Print_Folder_Level(int x);
// Empties the level stack again.
void Clear_Print_Folder_Levels();
