// The proof tree: building, clearing, its events, deleting the current item,
// the hint page and the colour lookups of the icons and marks.

#include "proofs/sheets/proof_tree.hpp"

#include <cstdio>
#include <cstring>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_update.hpp"
#include "proofs/sheets/proof_pages.hpp"

// Keeps a tree view in step with the list Current_Proofs: each proof or child item carries its
// record's pointer, and the record holds the item's handle in tree_item. A click runs through
// Proof_Tree_Event to the page of the record. Whoever changes the records clears the items first,
// alters the list and then builds the items again; Remembered_Proof_Selection carries the marked
// item across by its numbers, because the handles do not survive. The view and its switch live in
// g_tree. During static initialisation the clear, build and rule-page functions are handed to the
// proof update.
Proof_Selection_Numbers Remembered_Proof_Selection;

namespace {

// Outside Build_Proof_Tree, tree and root are both set or both null, because a view whose root
// could not be added is deleted again. With on clear there is no view; with on set there may be
// none until the first build.
struct Tree_State {
  int on = 0;
  TreeView* tree = nullptr;
  TreeView_Element* root = nullptr;
};
Tree_State g_tree;

struct Rgb {
  int r, g, b;  // r < 0: transparent
};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128},
    kLight{192, 192, 192}, kNone{-1, -1, -1};
// The palettes of the four icons, in the order of their planes.
const Rgb kIcon_Rgb[kProof_Tree_Icon_Count][7] = {
    {kBlack, kGrey, {128, 224, 128}, kNone, kWhite},
    {kBlack, kLight, kGrey, {0, 0, 192}, kNone, kWhite},
    {kBlack, kLight, kGrey, {255, 0, 0}, kNone, kWhite},
    {kBlack, {128, 128, 0}, kGrey, {255, 0, 0}, kNone, {255, 255, 0}, kWhite},
};

// Colour indices in the same [icon][plane] order as kIcon_Rgb, with -1 for a transparent plane.
int g_palettes[kProof_Tree_Icon_Count][7];
bool g_palettes_ready = false;
// Kept at file scope because the images hold pointers into g_palettes and g_planes; as locals of
// Icon_ these would dangle after its return.
TreeView_Planes g_planes[kProof_Tree_Icon_Count];
TreeView_Image g_images[kProof_Tree_Icon_Count];
// 0 stands for an icon that is not registered yet.
int g_image_ids[kProof_Tree_Icon_Count] = {};

void Look_Up_Palettes() {
  if (g_palettes_ready) return;
  for (int n = 0; n < kProof_Tree_Icon_Count; ++n)
    for (int k = 0; k < Proof_Tree_Icons[n].colours; ++k) {
      const Rgb& c = kIcon_Rgb[n][k];
      g_palettes[n][k] = c.r < 0 ? -1 : Nearest_Color_Index(c.r, c.g, c.b);
    }
  g_palettes_ready = true;
}

// Fills the static image of icon n and returns its address, so a repeated call writes the same
// values to the same place. n is not checked here; Proof_Tree_Image_Id does that before it calls.
const TreeView_Image* Icon_(int n) {
  Look_Up_Palettes();
  TreeView_Planes& p = g_planes[n];
  for (int k = 0; k < Proof_Tree_Icons[n].colours; ++k) p.plane[k] = Proof_Tree_Icons[n].planes[k];
  p.width = kProof_Tree_Icon_W;
  p.height = kProof_Tree_Icon_H;
  // Rounded up to whole bytes: (22 + 7) / 8 = 3, which leaves 2 padding bits in each row.
  p.bytes_per_row = (kProof_Tree_Icon_W + 7) / 8;
  g_images[n] = TreeView_Image{Proof_Tree_Icons[n].colours, g_palettes[n], 0, &p};
  return &g_images[n];
}

TreeView_Element* Item_(TreeView_Element* e) { return e; }
TreeView_Element* Element_(Proof_Tree_Item item) { return static_cast<TreeView_Element*>(item); }

// The label joins number and trimmed name, as in "3: Biegung", and is cut after 127 characters.
// The record is stored beside its image number, and Show_Record_Page picks the type for casting
// the record back by that number, so the two must match. Returns the new element, which callers
// test for null.
TreeView_Element* Add_(TreeView_Element* parent, int number, const char* name, int flags,
                       int image, void* record) {
  char text[128];
  std::snprintf(text, sizeof text, "%d: %s", number, Trim_Blanks(name));
  TreeView_Item item{text, flags, record, image, image, record};
  return addTreeViewItem(g_tree.tree, parent, &item);
}

// Forgets every item handle (the tree view that held them is gone).
void Forget_Items() {
  // A handle left behind here would pass the tree_item tests in Clear_Proof_Tree and
  // Delete_Current_Item and be used although its element is gone.
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    p->tree_item = nullptr;
    for (Extremal_Rule_Record* r = p->first_extremal_rule; r; r = r->next) r->tree_item = nullptr;
    for (Load_Collective_Record* c = p->first_collective; c; c = c->next) c->tree_item = nullptr;
    for (Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next) g->tree_item = nullptr;
  }
}

// A proof without a type is put to the filter as id 0.
bool Accepted_(const Proof_Record* p) { return Proof_Type_Filter_Accepts(p->type ? p->type->id : 0); }

}  // namespace

void Remember_Proof_Selection(int proof, int extremal_rule, int collective, int generation_rule) {
  Remembered_Proof_Selection = Proof_Selection_Numbers{proof, extremal_rule, collective,
                                                       generation_rule};
}

int Proof_Tree_Image_Id(int image) {
  // Guards the array accesses in Icon_ and g_image_ids; 0 is the answer for a number that names no
  // icon.
  if (image < 0 || image >= kProof_Tree_Icon_Count) return 0;
  const TreeView_Image* icon = Icon_(image);
  if (!g_image_ids[image]) g_image_ids[image] = Register_TreeViewImage(icon);
  return g_image_ids[image];
}

void Set_Proof_Tree_Images(TreeView_Params* params) {
  int states[kProof_Tree_Icon_Count * TV_IMAGE_STATES];
  int images[kProof_Tree_Icon_Count];
  for (int i = 0; i < kProof_Tree_Icon_Count; ++i) {
    images[i] = Proof_Tree_Image_Id(i);
    // An icon looks the same in each state: its block of TV_IMAGE_STATES entries starts at i *
    // TV_IMAGE_STATES and holds i, the place of its id in images.
    for (int s = 0; s < TV_IMAGE_STATES; ++s) states[i * TV_IMAGE_STATES + s] = i;
  }
  setTreeViewImages(params, kProof_Tree_Icon_Count, states, kProof_Tree_Icon_Count, images);
}

// Switching on creates no view; that waits for Build_Proof_Tree. Switching off deletes the view
// but leaves the remembered numbers, so a later build can mark the same item again.
void Set_Proof_Tree_Switch(int on) {
  g_tree.on = on ? 1 : 0;
  if (!on && g_tree.tree) {
    Forget_Items();
    deleteTreeView(g_tree.tree);
    g_tree.tree = nullptr;
    g_tree.root = nullptr;
  }
}
int Proof_Tree_Switch() { return g_tree.on; }
TreeView* Proof_Tree() { return g_tree.tree; }
TreeView_Element* Proof_Tree_Root() { return g_tree.root; }

// Expects the old items to be gone when the view is kept: it only adds, so building twice without
// Clear_Proof_Tree would show the proofs twice and lose the first handles.
void Build_Proof_Tree(int recreate) {
  if (!g_tree.on) return;
  // Copied before the reset below. Only numbers whose items are really created are put back, so a
  // deleted or filtered-out record is no longer remembered.
  const Proof_Selection_Numbers wanted = Remembered_Proof_Selection;
  Remember_Proof_Selection(-1, -1, -1, -1);
  if (recreate || !g_tree.tree) {
    if (g_tree.tree) {
      Forget_Items();
      deleteTreeView(g_tree.tree);
    }
    g_tree.tree = newTreeView();
    g_tree.root = nullptr;
    if (g_tree.tree) {
      TreeView_Item root{const_cast<char*>("Nachweise"), 0x8002, nullptr, 0, 0, nullptr};
      g_tree.root = addTreeViewItem(g_tree.tree, nullptr, &root);
    }
    // Also reached when the view itself could not be created, since root was set to null above.
    // Without a root there is nothing to hang the proofs on.
    if (!g_tree.root) {
      Trace_Printf("Can't create NCHWTREEROOT\n");
      deleteTreeView(g_tree.tree);
      g_tree.tree = nullptr;
      return;
    }
  }
  TreeView_Element* show = nullptr;
  Proof_Selection_Numbers& r = Remembered_Proof_Selection;
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    if (!Accepted_(p)) continue;
    // tree_state is 0 or 2 as Proof_Tree_Event stored it at the last toggle, so a proof comes back
    // as open or closed as the user left it.
    TreeView_Element* item = Add_(g_tree.root, p->number, p->name, p->tree_state | 0x8000,
                                  kProof_Image_Proof, p);
    p->tree_item = item;
    if (!item) {
      Trace_Printf("Can't create NCHWTREEROOT\n");
      continue;
    }
    // Child numbers are compared only under the wanted proof, since two proofs may both have a
    // rule 1. With proof 3 and collective 5 wanted, show is first the item of proof 3 and then
    // moves on to its collective 5; if that collective is gone, the proof stays marked.
    const bool mine = p->number == wanted.proof;
    if (mine) {
      r.proof = p->number;
      show = item;
    }
    for (Extremal_Rule_Record* e = p->first_extremal_rule; e; e = e->next) {
      e->tree_item = Add_(item, e->number, e->name, 0x8010, kProof_Image_Extremal_Rule, e);
      if (mine && e->tree_item && e->number == wanted.extremal_rule) {
        r.extremal_rule = e->number;
        show = Element_(e->tree_item);
      }
    }
    for (Load_Collective_Record* c = p->first_collective; c; c = c->next) {
      c->tree_item = Add_(item, c->number, c->name, 0x8010, kProof_Image_Collective, c);
      if (mine && c->tree_item && c->number == wanted.collective) {
        r.collective = c->number;
        show = Element_(c->tree_item);
      }
    }
    for (Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next) {
      g->tree_item = Add_(item, g->number, g->name, 0x8010, kProof_Image_Generation_Rule, g);
      if (mine && g->tree_item && g->number == wanted.generation_rule) {
        r.generation_rule = g->number;
        show = Element_(g->tree_item);
      }
    }
  }
  Look_Up_Palettes();
  // Done after the loops, when show has settled on the deepest match.
  if (show) showTreeViewElement(g_tree.tree, Item_(show), 1);
}

// Leaves the view, its root and the remembered numbers alone, so Build_Proof_Tree(0) can follow
// directly. Records may be freed only after this call, because the items point to them.
void Clear_Proof_Tree(int redraw) {
  if (!g_tree.on || !g_tree.tree) return;
  TreeView* t = g_tree.tree;
  // The selection goes first, as it may name an element that is about to be removed.
  clearTreeViewSelection(t);
  // Walks the proofs without asking the filter, so an item is removed even if the filter has
  // changed since it was built.
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    for (Extremal_Rule_Record* e = p->first_extremal_rule; e; e = e->next)
      if (e->tree_item) removeTreeViewElement(t, Element_(e->tree_item)), e->tree_item = nullptr;
    for (Load_Collective_Record* c = p->first_collective; c; c = c->next)
      if (c->tree_item) removeTreeViewElement(t, Element_(c->tree_item)), c->tree_item = nullptr;
    // The generation-rule items go with their proof's item.
    for (Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next) g->tree_item = nullptr;
    // The proof's item goes after its children; the other way round, their handles would name
    // elements already removed with the parent.
    if (p->tree_item) removeTreeViewElement(t, Element_(p->tree_item)), p->tree_item = nullptr;
  }
  if (redraw) redrawTreeView(t);
}

void Redraw_Proof_Tree() {
  if (g_tree.on && g_tree.tree) redrawTreeView(g_tree.tree);
}

// The clearing does not redraw, so the tree is drawn once, when it is complete. The previous
// buffer state is restored at the end, which lets calls nest.
void Rebuild_Proof_Tree() {
  if (!g_tree.on) return;
  const int held = pxBuff(-1);
  Clear_Proof_Tree(0);
  Build_Proof_Tree(0);
  Redraw_Proof_Tree();
  pxBuff(held);
}

void Show_Proof_Tree_Item(Proof_Tree_Item item) {
  if (g_tree.on && g_tree.tree && item) showTreeViewElement(g_tree.tree, Element_(item), 1);
}

namespace {

// The root carries no record and so leads to the hint page, as does a missing item.
void Show_Record_Page(const TreeView_Item* it) {
  if (!it || !it->user) {
    Show_Proof_Hint_Page();
    return;
  }
  switch (it->image) {
    case kProof_Image_Proof: Show_Proof_Page(static_cast<Proof_Record*>(it->user)); break;
    case kProof_Image_Extremal_Rule:
      Show_Extremal_Rule_Page(static_cast<Extremal_Rule_Record*>(it->user));
      break;
    case kProof_Image_Collective:
      Show_Collective_Page(static_cast<Load_Collective_Record*>(it->user));
      break;
    case kProof_Image_Generation_Rule:
      Show_Generation_Rule_Page(static_cast<Generation_Rule_Record*>(it->user));
      break;
    default: Show_Proof_Hint_Page(); break;
  }
}

}  // namespace

int Proof_Tree_Event(TreeView* tree, TreeView_Selection* item, int event, int extra) {
  // Other events, and clicks that hit no item, are left to the default handling of the tree view.
  if (!(event & (TV_EVENT_CLICK | TV_EVENT_TOGGLE)) || !item || !item->item)
    return Default_TreeView_Check_Event_Fct(tree, item, event, extra);
  TreeView_Selection mark{item->item, item->element, 0};
  setTreeViewSelection(tree, &mark);
  const TreeView_Item* it = item->item;
  Show_Record_Page(it);
  // The flag is read before the default function carries out the toggle, so the stored state is
  // its opposite: an item still open is about to close and gets 0, a closed one gets 2.
  if (it->user && it->image == kProof_Image_Proof && (event & TV_EVENT_TOGGLE))
    static_cast<Proof_Record*>(it->user)->tree_state = (it->flags & TV_ITEM_OPEN) ? 0 : 2;
  // A toggle still needs the default function to open or close the item; a plain click is finished
  // here.
  if (event & TV_EVENT_TOGGLE) return Default_TreeView_Check_Event_Fct(tree, item, event, extra);
  return 0;
}

void Show_Selected_Proof_Page() {
  TreeView_Selection sel{};
  if (g_tree.tree && getTreeViewSelection(g_tree.tree, &sel)) Show_Record_Page(sel.item);
  else Show_Proof_Hint_Page();
}

void Delete_Current_Item() {
  // Tested in the same order as the deleting branches below, so the question names the record that
  // will go. With nothing current the function ends without asking.
  const char* question = Current_Proof              ? "aktuellen Nachweis löschen?"_cp
                         : Current_Extremal_Rule    ? "aktuelle Extremalbildungsvorschrift löschen?"_cp
                         : Current_Collective       ? "aktuelles Lastkollektiv löschen?"_cp
                         : Current_Generation_Rule  ? "aktuelle Lastkollektiv-Generierungsvorschrift löschen?"_cp
                                                    : nullptr;
  if (!question) return;
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_QUESTION, 1, 0, 0);
  Fill_Message(question);
  if (!Answer_is_Yes(1)) return;
  const int held = pxBuff(-1);
  // Must come before the unlinking and freeing: the clearing finds the items through the list, and
  // a proof already taken out would keep its item.
  Clear_Proof_Tree(1);
  Proof_Record* deleted = nullptr;
  Proof_Record* candidate = nullptr;  // the proof to show when no child is
  if (Proof_Record* p = Current_Proof) {
    Close_Proof_Page();
    // Of proofs 1, 2 and 3, deleting 2 shows 3 and deleting 3 shows 2. Deleting the sole proof
    // leaves null and ends at the hint page.
    candidate = p->next ? p->next : p->previous;
    // At either end of the list the head or tail of Current_Proofs moves instead of a neighbour's
    // link.
    if (p->previous) p->previous->next = p->next; else Current_Proofs.first = p->next;
    if (p->next) p->next->previous = p->previous; else Current_Proofs.last = p->previous;
    p->previous = p->next = nullptr;
    deleted = p;
  } else if (Extremal_Rule_Record* e = Current_Extremal_Rule) {
    Close_Extremal_Rule_Page();
    candidate = e->proof;
    // The neighbour and the owning proof are read before Free_Extr, as e is invalid afterwards.
    // The two branches below keep the same order.
    Extremal_Rule_Record* n = e->next ? e->next : e->previous;
    Free_Extr(e);
    Current_Extremal_Rule = n;
  } else if (Load_Collective_Record* c = Current_Collective) {
    Close_Collective_Page();
    candidate = c->proof;
    Load_Collective_Record* n = c->next ? c->next : c->previous;
    Free_Load_Collective(c);
    Current_Collective = n;
  } else if (Generation_Rule_Record* g = Current_Generation_Rule) {
    Close_Generation_Rule_Page();
    candidate = g->proof;
    Generation_Rule_Record* n = g->next ? g->next : g->previous;
    Free_Generation_Rule(g);
    Current_Generation_Rule = n;
  }
  // The items were cleared above, so this adds the remaining records under the existing root.
  Build_Proof_Tree(0);
  Redraw_Proof_Tree();
  // The new current child, else the proof, else the hint page.
  bool shown = false;
  if (Extremal_Rule_Record* e = Current_Extremal_Rule; e && e->tree_item) {
    // Reset so that the page function starts with no current rule, as in Refresh_Rule_Page_; e
    // keeps the record.
    Current_Extremal_Rule = nullptr;
    Show_Proof_Tree_Item(e->tree_item);
    Show_Extremal_Rule_Page(e);
    shown = true;
  } else if (Load_Collective_Record* c = Current_Collective; c && c->tree_item) {
    Current_Collective = nullptr;
    Show_Proof_Tree_Item(c->tree_item);
    Show_Collective_Page(c);
    shown = true;
  } else if (Generation_Rule_Record* g = Current_Generation_Rule; g && g->tree_item) {
    Current_Generation_Rule = nullptr;
    Show_Proof_Tree_Item(g->tree_item);
    Show_Generation_Rule_Page(g);
    shown = true;
  }
  // Reached when the last child of its kind was deleted, when a proof was deleted, or when the
  // neighbour has no item. The neighbour must not stay current, because another page is shown now.
  if (!shown) {
    Current_Extremal_Rule = nullptr;
    Current_Collective = nullptr;
    Current_Generation_Rule = nullptr;
    if (candidate && candidate->tree_item) {
      Show_Proof_Tree_Item(candidate->tree_item);
      Show_Proof_Page(candidate);
    } else if (candidate && !Proof_Tree_Switch()) {
      Show_Proof_Page(candidate);  // no tree: the page stands for the item
    } else {
      // Also the way out for a candidate that the filter keeps out of the tree.
      Show_Proof_Hint_Page();
    }
  }
  if (deleted) {
    // Freed last, with everything it owns; it is out of the list already.
    Free_Proof(deleted);
  }
  pxBuff(held);
}

void Show_Proof_Hint_Page() {
  // Pages are closed even when the sheet is not open; just the drawing depends on it.
  Close_All_Proof_Pages();
  if (Proof_Sheet_Is_Open()) {
    Clear_Proof_Page();
    const int held = pxBuff(-1);
    int x1, y1, x2, y2;
    Proof_Page_Area(&x1, &y1, &x2, &y2);
    Draw_TreeViewImage(Proof_Tree_Image_Id(kProof_Image_Proof), x1 + 26, y1 + 30, BLACK_CI);
    pxFgc(BLACK_CI);
    // Two strokes of 7 pixels, x1 + 36 to x1 + 42 and y1 + 35 to y1 + 41, crossing at (x1 + 39, y1
    // + 38).
    pxRect(x1 + 36, y1 + 38, x1 + 42, y1 + 38);  // the small plus
    pxRect(x1 + 39, y1 + 35, x1 + 39, y1 + 41);
    pxBuff(held);
    Page_Text(56, 28, "Klicken Sie auf den nebenstehend", 0x1000, BLACK_CI);
    Page_Text(56, 44, "dargestellten Button, um einen", 0x1000, BLACK_CI);
    Page_Text(56, 60, "neuen Nachweis zu erzeugen.", 0x1000, BLACK_CI);
    if (Current_Proofs.first) {
      Page_Text(56, 108, "Klicken Sie im Baumfenster auf einen", 0x1000, BLACK_CI);
      Page_Text(56, 124, "der bereits eingerichteten Nachweise,", 0x1000, BLACK_CI);
      Page_Text(56, 140, "um dessen Eigenschaften zu bearbeiten.", 0x1000, BLACK_CI);
      // An arrow with its tip at x = 12, pointing left to the tree. It belongs to the text about
      // existing proofs and is left out with an empty list.
      Page_Line(12, 124, 46, 124, BLACK_CI);
      Page_Line(12, 124, 20, 118, BLACK_CI);
      Page_Line(12, 124, 20, 130, BLACK_CI);
    }
    // What belongs into the load model first.
    int sx1, sy1, sx2, sy2;
    Proof_Page_Area(&sx1, &sy1, &sx2, &sy2);
    pxDrawTransparentDIB("infospot.bmp", sx1 + 12, sy1 + 200, sx1 + 43, sy1 + 231, 0, 0, 255, 0, 255);
    static const char* const kHint[] = {
        "Da den einzelnen Nachweisen Extremierungen",
        "und Lastkollektive zugeordnet werden müssen,"_cp,
        "die auf bestehende Einwirkungen und Lastfälle"_cp,
        "Bezug nehmen, ist es unbedingt sinnvoll,",
        "zunächst Einwirkungen und Lastfälle komplett"_cp,
        "zu beschreiben.",
        "Weitere Informationen zu diesem Themenbereich:",
        "siehe Online-Hilfe",
    };
    // Lines are 13 apart, from 210 to 210 + 13 * 7 = 301; the bound 8 must follow the number of
    // texts in kHint.
    for (int i = 0; i < 8; ++i) Page_Text(56, 210 + 13 * i, kHint[i], 0x1002, BLACK_CI);
  }
  const int generation = Remembered_Proof_Selection.generation_rule;
  Remember_Proof_Selection(-1, -1, -1, generation);
  Set_Proof_Delete_Allowed(1);
}

// Colour lookups --------------------------------------------------------------

void Init_Yellow_Mark_Colors(int* black, int* yellow) {
  // -1 marks colours not looked up yet; k alone is tested because both are set together. Either
  // pointer may be null.
  static int k = -1, y = -1;
  if (k < 0) k = Nearest_Color_Index(0, 0, 0), y = Nearest_Color_Index(255, 255, 0);
  if (black) *black = k;
  if (yellow) *yellow = y;
}

int Init_Grey_Mark_Color() {
  static int g = -1;
  if (g < 0) g = Nearest_Color_Index(192, 192, 192);
  return g;
}

void Init_Blue_Mark_Colors(int* black, int* blue, int* white) {
  static int k = -1, b = -1, w = -1;
  if (k < 0)
    k = Nearest_Color_Index(0, 0, 0), b = Nearest_Color_Index(0, 0, 255),
    w = Nearest_Color_Index(255, 255, 255);
  if (black) *black = k;
  if (blue) *blue = b;
  if (white) *white = w;
}

// Red goes out through the pointer, which may be null, while the return value is white.
int Init_Red_Mark_Colors(int* red) {
  static int r = -1, w = -1;
  if (r < 0) r = Nearest_Color_Index(255, 0, 0), w = Nearest_Color_Index(255, 255, 255);
  if (red) *red = r;
  return w;
}

namespace {
// The proof updates reach the tree and the rule page through these calls;
// the pointer they go into is constant-initialised, so it may be set from
// here before main.
void Clear_Tree_() { Clear_Proof_Tree(0); }
void Build_Tree_() {
  Build_Proof_Tree(0);
  Redraw_Proof_Tree();
}
// The rule is held in r while the current pointer is reset, so the page is set up anew for the
// same record.
void Refresh_Rule_Page_() {
  Extremal_Rule_Record* r = Current_Extremal_Rule;
  Current_Extremal_Rule = nullptr;
  Show_Extremal_Rule_Page(r);
}
[[maybe_unused]] const bool g_update_calls_installed =
    (Set_Proof_Update_Calls({Clear_Tree_, Build_Tree_, Close_Extremal_Rule_Page, Refresh_Rule_Page_}), true);
}  // namespace
