#pragma once
// The generation sheet "Generierung von Lastkollektiven": the user describes
// the collectives of a proof on four tabs, runs the generation and takes
// the collectives into the proof or stores the description as a generation
// rule (the take-over dialog "Übernahmemodus").

#include "proofs/model/proof_records.hpp"

// Null: a new generation for the current proof; a rule: edits that rule.
void Generate_Lkoms_Sheet(Generation_Rule_Record* rule);

// What the take-over dialog offers for n collectives.
struct Take_Over_Offer {
  int choice;          // 0 generate now, 1 store the rule, 2 nothing possible
  int store_offered;   // the item "Generierungsvorschrift speichern" is listed
  int now_refused;     // n above the take-over limit (the item is red)
  int store_refused;   // n above the storage limit (the item is red)
  int only_cancel;     // neither is possible (or the run was aborted)
};
Take_Over_Offer Take_Over_Offer_For(int n, int aborted, int editing, int storing_switched_off);

// The collectives of the generation proof join the end of the proof's list
// (after freeing the proof's own ones when asked); all of the proof's
// collectives are then numbered 1, 2, 3 ... in list order.  The generation
// proof is left empty.
void Take_Over_Generated_Collectives(Proof_Record* proof, int free_existing);

// The sheet's drawing and list services (windows 21..23 of the effect modes
// "günstig und ungünstig", "... immer ungünstig", "... immer günstig"; 31
// the ungrouped items, 32 and 33 the groupings of the pager's pair).
void Build_Generation_Factor_View(int view);
void Draw_Generation_List(int window, int x1, int y1, int x2, int y2);
void Paint_Generation_List(int unused, int ox, int oy, int x1, int y1, int x2, int y2, void* window);
void Paint_Grouping_Pager(int unused, int ox, int oy, int x1, int y1, int x2, int y2, void* user);
// A press of the left button in a window: drags the item under the mouse
// into another window of the same tab.
void Drag_Generation_Item(int window);
// Moves item k of a window's list to another window's list (sorted by kind,
// then table order); 0 when nothing moved.
int Move_Generation_Item(int from, int k, int to);
// The tree image of an item kind (1 grouping, 2 load case, 3 imperfection).
int Generation_Item_Image(int kind);
