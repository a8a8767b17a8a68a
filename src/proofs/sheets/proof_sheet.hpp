#pragma once
// The editor of proof management, "Verwaltung der Nachweise": the toolbar
// with up to four buttons of the host, the proof tree on the left and the
// page of the current item on the right.  The proofs are edited in place.

#include "host/treeview.h"
#include "proofs/model/proof_sheet_args.hpp"

// Runs the sheet; true when it was left with "Ende Nachweise" (or Enter),
// false when it was broken off or could not start (no proof types, no
// actions or no load cases).  With arguments and "Ende Nachweise" the
// numbers of the last shown proof, rule and collective go back into them.
bool Manage_Proofs_Sheet(Proof_Sheet_Args* args);
bool Edit_Proofs();
// Appends a button of the host (at most four; a fifth is ignored): its
// bitmap, tooltip and call-back.
void Add_Proof_Sheet_Button(const char* bitmap, const char* tooltip, void (*callback)());
int Count_Proof_Sheet_Buttons();
// What follows OK of the settings sheet (its hook at start): the update of
// all proofs and, while the sheet is open, the current page anew.
void Proof_Settings_Applied();
// The colours of the proof tree (initialised once).
TreeView_Colours* Get_Proof_Tree_Colors();
