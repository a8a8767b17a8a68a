#pragma once
// Deleting the editor's current object with what hangs on it, and numbering
// actions, load cases and imperfections anew in the order of the tree.

#include "loads/model/load_model.hpp"

// Deletes the current action, folder, load case or imperfection after its
// question, or without one every load case without action when that node is
// selected; rebuilds the tree and opens the page that follows.
void Delete_Current_Object();
// 1 to delete the current load case, 0 to keep it; asks about its load
// pictures.
int Confirm_Load_Case_Deletion();
// The sheet "Objekte neu durchnumerieren"; OK renumbers the ticked kinds.
void Renumber_Sheet();
// Numbers from 1, in tree order, the kinds that are set; sorts the
// load-case list by number in any case.
void Renumber_Load_Objects(int actions, int load_cases, int imperfections);
// Numbers the load cases of the folder's subtree from *counter on:
// subfolders (each with its subtree) before the folder's own load cases.
void Number_Folder_Load_Cases(Load_Case_Folder_Record* folder, int* counter);
