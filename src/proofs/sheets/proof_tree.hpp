#pragma once
// The proof tree of the proof-management sheet: a root "Nachweise", one item
// per proof and under it one item per extremal rule, collective and
// generation rule.  Building and clearing it, the selection that comes back
// after every rebuild through the remembered numbers, its event function,
// deleting the current item, the hint page of the root, the four item icons
// and the colour lookups of the marks that the object lists use.

#include "host/treeview.h"
#include "proofs/model/proof_records.hpp"

// The numbers of the proof, extremal rule, collective and generation rule
// last shown, -1 for none.  Each page sets its own kind's number and -1 for
// the others; the tree selects the item of these numbers after a rebuild.
struct Proof_Selection_Numbers {
  int proof = -1;
  int extremal_rule = -1;
  int collective = -1;
  int generation_rule = -1;
};
extern Proof_Selection_Numbers Remembered_Proof_Selection;
// Sets the proof's number and -1 for the three others, and so on.
void Remember_Proof_Selection(int proof, int extremal_rule, int collective, int generation_rule);

// Image numbers of the items.
enum Proof_Tree_Image : int {
  kProof_Image_Proof = 0,
  kProof_Image_Extremal_Rule = 1,
  kProof_Image_Collective = 2,
  kProof_Image_Generation_Rule = 3,
};

// The icons: 22 x 19 pixels, one 1-bit plane (3 bytes a row) per colour of
// the icon's palette (proof_pictures.cpp, drawn by tools/pictures).
inline constexpr int kProof_Tree_Icon_Count = 4;
inline constexpr int kProof_Tree_Icon_W = 22;
inline constexpr int kProof_Tree_Icon_H = 19;
struct Proof_Tree_Icon {
  int colours;
  const unsigned char* planes[7];
};
extern const Proof_Tree_Icon Proof_Tree_Icons[kProof_Tree_Icon_Count];
// The Draw_TreeViewImage id of an icon (registered on first use).
int Proof_Tree_Image_Id(int image);
// The four icons in their four states.
void Set_Proof_Tree_Images(TreeView_Params* params);

// The tree switch: set by the main sheet while it shows the tree; every
// tree operation does nothing while it is clear.
void Set_Proof_Tree_Switch(int on);
int Proof_Tree_Switch();
TreeView* Proof_Tree();
TreeView_Element* Proof_Tree_Root();

// recreate (or no tree yet): a new tree view with its root; otherwise the
// items under the existing root (Clear_Proof_Tree removed the old ones).
void Build_Proof_Tree(int recreate);
// Removes the proof items (the root stays); redraw: draws the tree again.
void Clear_Proof_Tree(int redraw);
void Redraw_Proof_Tree();
// Clears, rebuilds and redraws the tree with drawing buffered.
void Rebuild_Proof_Tree();
// Shows and marks the record's item when it has one.
void Show_Proof_Tree_Item(Proof_Tree_Item item);

int Proof_Tree_Event(TreeView* tree, TreeView_Selection* item, int event, int extra);
// The page of the tree's marked item, or the hint page.
void Show_Selected_Proof_Page();

// The delete button of the main sheet: asks, then deletes the current item.
void Delete_Current_Item();
// The page of the root.
void Show_Proof_Hint_Page();

// Colour lookups of the object lists, each done once.
void Init_Yellow_Mark_Colors(int* black, int* yellow);
int Init_Grey_Mark_Color();
void Init_Blue_Mark_Colors(int* black, int* blue, int* white);
int Init_Red_Mark_Colors(int* red);
