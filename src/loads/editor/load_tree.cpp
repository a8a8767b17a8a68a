// The load-model tree and the pieces around it: building, the event
// function, clearing, the list utilities, the folder rows of the printout,
// the host setters and the colour tables of the tree pictures.

#include "loads/editor/load_tree.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/graphics.h"
#include "loads/editor/load_host.hpp"
#include "loads/editor/load_model_pictures.hpp"

namespace {

// Shows the load model as a tree and turns events on its items into calls that open the matching
// page. Building walks the model's lists, adds an item per record and stores the item's handle in
// the record; clearing uses these handles to take the items out again, so it has to run while the
// records still exist. An item carries its record and an image number, and the event function
// relies on the image to know the record's type. The tree, its special nodes and the page calls
// are shared through g_tree. Palettes and images are kept in static tables, because the tree
// images point into them.
struct Tree_State {
  TreeView* tree = nullptr;
  TreeView_Element* root = nullptr;
  TreeView_Element* imperfections = nullptr;
  TreeView_Element* unassigned = nullptr;
  // 1 after an event on the node of unassigned load cases, until the next event of any kind or an
  // explicit reset.
  int unassigned_selected = 0;
  Load_Case_Import_Callback import = nullptr;
  Load_Model_Page_Calls pages{};
};
Tree_State g_tree;

TreeView_Element* As_Item(Load_Tree_Item item) { return static_cast<TreeView_Element*>(item); }

// The item needs a writable character pointer, hence the local copy of the text. A null object
// marks a fixed node such as the root; the event function tells it from a record by that.
TreeView_Element* Add_Item(TreeView_Element* parent, const std::string& text, int flags,
                           int image, void* object) {
  std::string copy = text;
  TreeView_Item item{copy.data(), flags, object, image, image, object};
  return addTreeViewItem(g_tree.tree, parent, &item);
}

std::string Trimmed(const char* name) {
  const char* t = Trim_Blanks(name);
  // Null has to be caught here, because a std::string must not be made from a null pointer.
  return t ? t : "";
}

template <class Record>
std::string Label(const Record* r) {
  // Number 3 with the name "Wind" gives "3: Wind".
  return std::to_string(r->number) + ": " + Trimmed(r->name);
}

// Colour tables ---------------------------------------------------------------

struct Rgb {
  // Plain ints, so that a negative r can serve as the end mark kEnd.
  int r, g, b;
};

// The icons refer to these colours by their place in the table, so changing the order would
// recolour them. New colours also need room in g_tree_palette, which holds these ten and the end
// mark.
constexpr Rgb kTreeRgb[] = {{0, 0, 0},       {255, 255, 255}, {0, 128, 0},     {160, 192, 128},
                            {200, 200, 170}, {208, 208, 208}, {240, 240, 240}, {176, 176, 176},
                            {224, 224, 224}, {235, 245, 225}};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255}, kGrey{176, 176, 176},
    kOlive{128, 128, 64}, kOchre{192, 160, 64}, kGold{224, 192, 64};
constexpr Rgb kEnd{-1, -1, -1};

// Entries after kEnd stand behind the end mark (palette 5).
const std::vector<Rgb> kPictureRgb[9] = {
    {kBlack, kWhite, kBlue, kOlive, kOchre, kGold, kGrey},
    {kBlack, kWhite, kBlue, kGrey},
    {kBlack, kWhite, kGrey},
    {kBlack, kWhite, kOlive, kOchre, kGold},
    {kBlack, kWhite, kBlue, kEnd, kGrey, {255, 0, 0}},
    {kBlack, kWhite, kBlue, kOlive, kOchre, kGold},
    {kBlack, kWhite, kOlive, kOchre, kGold, {255, 251, 240}, {128, 128, 128}},
    {kBlack, kWhite, kOlive, kOchre, kGold, kGrey},
    {kBlack, kWhite, {255, 255, 0}, kOlive, kOchre, kGold, kGrey},
};

constexpr int kBuilt_Marker = 1;

int g_tree_palette[11];
bool g_tree_palette_built = false;
// Eight places: the longest tables have seven colours, and the end mark needs one more.
int g_picture_palettes[9][8];
bool g_picture_built[9] = {};

// Tree images -----------------------------------------------------------------

TreeView_Planes g_planes[kLoad_Tree_Icon_Count];
int g_icon_palettes[kLoad_Tree_Icon_Count][kLoad_Tree_Icon_Count];
TreeView_Image g_images[kLoad_Tree_Icon_Count];
int g_image_ids[kLoad_Tree_Icon_Count] = {};

// Fills the static tables for this icon and returns a pointer into them. They have to be static
// because the image keeps the addresses of its palette and planes, which must outlast the call. An
// index outside the table gives null.
const TreeView_Image* Icon(int n) {
  if (n < 0 || n >= kLoad_Tree_Icon_Count) return nullptr;
  const int* palette = Init_Tree_Palette();
  const Load_Tree_Icon& icon = Load_Tree_Icons[n];
  TreeView_Planes& p = g_planes[n];
  for (int k = 0; k < icon.colours; ++k) {
    p.plane[k] = icon.planes[k];
    // Two steps: the icon names a place in the tree palette, and the palette gives the colour
    // index for the screen.
    g_icon_palettes[n][k] = palette[icon.colour[k]];
  }
  p.width = p.height = kLoad_Tree_Icon_Size;
  p.bytes_per_row = 2;
  g_images[n] = TreeView_Image{icon.colours, g_icon_palettes[n], 0, &p};
  return &g_images[n];
}

// Lists -------------------------------------------------------------------------

// Exchanges two distinct nodes of a doubly linked list (any positions).
template <class Record>
void Swap_Nodes(Load_Object_List<Record>& list, Record* a, Record* b) {
  // Direct neighbours need their own case: the general one would take b as the node behind a and
  // then link b to itself. Sort_By_Number passes the front node as a and the one further back as
  // b.
  if (a->next == b) {
    Record* before = a->prev;
    Record* after = b->next;
    (before ? before->next : list.head) = b;
    (after ? after->prev : list.tail) = a;
    b->prev = before, b->next = a;
    a->prev = b, a->next = after;
    return;
  }
  // All four neighbours are read before the first link changes. From p a x b q the result is p b x
  // a q; x is then both the node behind a and the one before b, which works because one step sets
  // its prev and the other its next. A missing neighbour means that the head or tail of the list
  // is set instead.
  Record* ap = a->prev;
  Record* an = a->next;
  Record* bp = b->prev;
  Record* bn = b->next;
  (ap ? ap->next : list.head) = b;
  (an ? an->prev : list.tail) = b;
  (bp ? bp->next : list.head) = a;
  (bn ? bn->prev : list.tail) = a;
  a->prev = bp, a->next = bn;
  b->prev = ap, b->next = an;
}

// Looks for the first node with a smaller number somewhere behind it, exchanges the two and starts
// again at the head, until a pass finds nothing. 3 1 2 becomes 1 3 2 and then 1 2 3. Records with
// equal numbers may change their order: 2a 2b 1 becomes 1 2b 2a. Only links move, so pointers to
// the records stay valid.
template <class Record>
void Sort_By_Number(Load_Object_List<Record>& list) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (Record* r = list.head; r && !swapped; r = r->next) {
      Record* smaller = nullptr;
      for (Record* s = r->next; s; s = s->next)
        if (s->number < r->number) {
          smaller = s;
          break;
        }
      if (!smaller) continue;
      Record* other = r->next && r->next->number < r->number ? r->next : smaller;
      Swap_Nodes(list, r, other);
      swapped = true;
    }
  }
}

// Gives the clear call a form without arguments, and without redrawing.
void Clear_Hook() { Clear_Load_Model_Tree(0); }

}  // namespace

// Null until Build_Load_Model_Tree has succeeded; a renewed build replaces the tree, so the
// pointer should be fetched again after it.
TreeView* Load_Model_Tree() { return g_tree.tree; }
TreeView_Element* Load_Model_Tree_Root() { return g_tree.root; }
TreeView_Element* Load_Model_Imperfection_Node() { return g_tree.imperfections; }
// Null while no load case lacks an action, because the node is then not built.
TreeView_Element* Load_Model_Unassigned_Node() { return g_tree.unassigned; }
int Unassigned_Node_Selected() { return g_tree.unassigned_selected; }
void Clear_Unassigned_Node_Selection() { g_tree.unassigned_selected = 0; }

// Building ----------------------------------------------------------------------

TreeView_Element* Add_Folder_Subtree(TreeView* tree, TreeView_Element* parent,
                                     Load_Case_Folder_Record* folder) {
  // Adds the folder, then its subfolders by recursion, then its own load cases. The result is the
  // last item added, which may lie deep in a subfolder, or the folder's item itself when it is
  // empty.
  if (!tree || !folder) return nullptr;
  // Add_Item works on g_tree.tree, so the given tree is put there for the time of the call and the
  // former one restored at the end. A new early return between the two would leave the wrong tree
  // in place.
  TreeView* kept = g_tree.tree;
  g_tree.tree = tree;
  TreeView_Element* item =
      Add_Item(parent, Trimmed(folder->name), 0x8000 | folder->tree_open, kTree_Image_Folder, folder);
  folder->tree_item = item;
  TreeView_Element* last = item;
  if (item) {
    for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
      if (f->parent == folder) {
        if (TreeView_Element* sub = Add_Folder_Subtree(tree, item, f)) last = sub;
      }
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
      if (c->folder != folder) continue;
      // Load cases carry their record as well, and the event function casts it by the image. Both
      // images used here lead to Load_Case_Record.
      c->tree_item = Add_Item(item, Label(c), 0x8010,
                              c->new_mark ? kTree_Image_New_Load_Case : kTree_Image_Load_Case, c);
      if (c->tree_item) last = As_Item(c->tree_item);
    }
  }
  g_tree.tree = kept;
  return last;
}

// With renew the tree is thrown away and made anew; otherwise the items are added under the
// existing root. In that case the caller must have cleared the tree, or its items would appear
// twice.
void Build_Load_Model_Tree(int renew) {
  Set_Load_Tree_Clear_Call(&Clear_Hook);
  if (renew && g_tree.tree) {
    // Clearing comes before the deletion, because the records hold handles of items that would no
    // longer exist.
    Clear_Load_Model_Tree(0);
    for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) f->tree_item = nullptr;
    deleteTreeView(g_tree.tree);
    g_tree.tree = nullptr;
    g_tree.root = nullptr;
  }
  if (!g_tree.tree) {
    g_tree.tree = newTreeView();
    if (g_tree.tree) g_tree.root = Add_Item(nullptr, "Gesamte Belastung"_cp, 0x8002, kTree_Image_Root, nullptr);
    // Tree and root are given up together and both set to null, so the next call tries again from
    // the start.
    if (!g_tree.tree || !g_tree.root) {
      Trace_Printf("Can't create EINWTREEROOT\n");
      deleteTreeView(g_tree.tree);
      g_tree.tree = nullptr;
      g_tree.root = nullptr;
      return;
    }
  }
  // The selected keys are kept here while the selection is reset to -1. The loops of this method
  // set a key again only when they meet its record, so the key of a deleted record is not carried
  // on.
  int action_key = Set_Selected_Action_Key(-1);
  int case_key = Set_Selected_Load_Case_Key(-1);
  int imperfection_key = Set_Selected_Imperfection_Key(-1);
  TreeView_Element* show = nullptr;
  TreeView_Element* root = g_tree.root;

  for (Action_Record* a = Load_Model.actions.head; a; a = a->next) {
    // tree_open is 0 or 2 and kept in the record, so an action stays open or closed when the tree
    // is rebuilt.
    TreeView_Element* item = Add_Item(root, Label(a), 0x8000 | a->tree_open, kTree_Image_Action, a);
    a->tree_item = item;
    if (!item) continue;
    if (a->key == action_key) {
      show = item;
      Set_Selected_Action_Key(action_key);
    }
    for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
      if (f->action == a && !f->parent) Add_Folder_Subtree(g_tree.tree, item, f);
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
      // Load cases in a folder were added with that folder and would otherwise appear a second
      // time.
      if (c->action != a || c->folder) continue;
      c->tree_item = Add_Item(item, Label(c), 0x8010,
                              c->new_mark ? kTree_Image_New_Load_Case : kTree_Image_Load_Case, c);
      if (c->tree_item && c->key == case_key) {
        show = As_Item(c->tree_item);
        // A selected load case brings its action with it, so both keys are set. Its item also
        // replaces the action's as the one to be shown.
        Set_Selected_Action_Key(a->key);
        Set_Selected_Load_Case_Key(case_key);
      }
    }
  }
  if (Load_Model.imperfections.head) {
    g_tree.imperfections =
        Add_Item(root, "Imperfektionen"_cp, 0x8002, kTree_Image_Imperfection_Node, nullptr);
    for (Imperfection_Record* m = Load_Model.imperfections.head; m && g_tree.imperfections;
         m = m->next) {
      m->tree_item = Add_Item(g_tree.imperfections, Label(m), 0x8010, kTree_Image_Imperfection, m);
      if (m->tree_item && m->key == imperfection_key) {
        show = As_Item(m->tree_item);
        // An imperfection belongs to no action, so the action key is cleared.
        Set_Selected_Action_Key(-1);
        Set_Selected_Imperfection_Key(imperfection_key);
      }
    }
  }
  // A first pass merely finds out whether the node is needed, so that no empty node appears in the
  // tree.
  bool unassigned = false;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c && !unassigned; c = c->next)
    unassigned = !c->action;
  if (unassigned) {
    g_tree.unassigned = Add_Item(root, "Lastfälle ohne Nachweis"_cp, 0x8002,
                                 kTree_Image_Unassigned_Node, nullptr);
    for (Load_Case_Record* c = Load_Model.load_cases.head; c && g_tree.unassigned; c = c->next) {
      if (c->action) continue;
      c->tree_item = Add_Item(g_tree.unassigned, Label(c), 0x8010, kTree_Image_Unassigned_Case, c);
      if (c->tree_item && c->key == case_key) {
        show = As_Item(c->tree_item);
        Set_Selected_Action_Key(-1);
        Set_Selected_Load_Case_Key(case_key);
      }
    }
  }
  if (show) showTreeViewElement(g_tree.tree, show, 1);
}

const TreeView_Image* Get_Action_Icon() { return Icon(0); }
const TreeView_Image* Get_New_Load_Case_Icon() { return Icon(9); }

int Load_Tree_Image_Id(int icon) {
  if (icon < 0 || icon >= kLoad_Tree_Icon_Count) return 0;
  // 0 stands for "not registered yet", so an icon that has received its number keeps it.
  if (!g_image_ids[icon]) g_image_ids[icon] = Register_TreeViewImage(Icon(icon));
  else Icon(icon);  // the palette of a new screen
  return g_image_ids[icon];
}

void Set_Load_Tree_Images(TreeView_Params* params) {
  int states[kLoad_Tree_Icon_Count * TV_IMAGE_STATES];
  int images[kLoad_Tree_Icon_Count];
  for (int i = 0; i < kLoad_Tree_Icon_Count; ++i) {
    images[i] = Load_Tree_Image_Id(i);
    // All states of an icon point to the same image. The table is flat: with three states per
    // icon, icon 2 would fill places 6 to 8.
    for (int s = 0; s < TV_IMAGE_STATES; ++s) states[i * TV_IMAGE_STATES + s] = i;
  }
  setTreeViewImages(params, kLoad_Tree_Icon_Count, states, kLoad_Tree_Icon_Count, images);
}

// Events ------------------------------------------------------------------------

void Set_Load_Model_Page_Calls(const Load_Model_Page_Calls& calls) { g_tree.pages = calls; }
const Load_Model_Page_Calls& Get_Load_Model_Page_Calls() { return g_tree.pages; }

int Load_Model_Tree_Event(TreeView* tree, TreeView_Selection* items, int event, int extra) {
  // Reset before anything else, so that events passed on to the default function clear the mark as
  // well.
  g_tree.unassigned_selected = 0;
  // Page changes follow from event bits 1 and 2; other events, and those without an element, go to
  // the default function.
  if (!(event & 3) || !items || !items->element)
    return Default_TreeView_Check_Event_Fct(tree, items, event, extra);
  // A selection of just this one item: whatever else was selected is dropped, since a page shows a
  // single object.
  TreeView_Selection alone{items->item, items->element, items->row};
  setTreeViewSelection(tree, &alone);
  const TreeView_Item* it = items->item;
  const Load_Model_Page_Calls& p = g_tree.pages;
  // Items without a record are the root and the two group nodes. The root and the imperfection
  // node both lead to the start page.
  if (!it->user) {
    if (it->image == kTree_Image_Unassigned_Node) {
      g_tree.unassigned_selected = 1;
      if (p.show_no_action_folder_info) p.show_no_action_folder_info();
    } else if (p.show_start_info_page) {
      p.show_start_info_page();
    }
  } else {
    // The image decides the type to which the record is cast. Whoever adds an item must therefore
    // pair image and record as below, and a new image needs its own case. The page calls must
    // leave the items in place, because the clicked one is read again after them.
    switch (it->image) {
      case kTree_Image_Action:
        if (p.show_action) p.show_action(static_cast<Action_Record*>(it->user));
        break;
      case kTree_Image_Load_Case:
      case kTree_Image_Unassigned_Case:
      case kTree_Image_New_Load_Case:
        if (p.show_load_case) p.show_load_case(static_cast<Load_Case_Record*>(it->user));
        break;
      case kTree_Image_Imperfection:
        if (p.show_imperfection) p.show_imperfection(static_cast<Imperfection_Record*>(it->user));
        break;
      case kTree_Image_Folder:
        if (p.show_folder) p.show_folder(static_cast<Load_Case_Folder_Record*>(it->user));
        break;
      default: break;
    }
    if ((it->image == kTree_Image_Action || it->image == kTree_Image_Folder) && (event & 2)) {
      // The flags still show the state before the default function handles the event, so the
      // opposite is stored. Building the tree next time reads it from the record.
      int open = (it->flags & TV_ITEM_OPEN) ? 0 : 2;
      if (it->image == kTree_Image_Action) static_cast<Action_Record*>(it->user)->tree_open = open;
      else static_cast<Load_Case_Folder_Record*>(it->user)->tree_open = open;
      return Default_TreeView_Check_Event_Fct(tree, items, event, extra);
    }
  }
  // Bit 2 is also left to the default function; an event with bit 1 alone ends here.
  if (event & 2) return Default_TreeView_Check_Event_Fct(tree, items, event, extra);
  return 0;
}

// Clearing ----------------------------------------------------------------------

void Clear_Load_Model_Tree(int redraw) {
  TreeView* t = g_tree.tree;
  // The root stays, so a following build can add to it without making a new tree.
  clearTreeViewSelection(t);
  // Load cases go before actions: removing an action takes its subtree along, and the handles of
  // the load cases below it would then be stale. Handles are set to null, so a second call finds
  // nothing to remove.
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->tree_item) removeTreeViewElement(t, As_Item(c->tree_item)), c->tree_item = nullptr;
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next)
    if (a->tree_item) removeTreeViewElement(t, As_Item(a->tree_item)), a->tree_item = nullptr;
  for (Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next)
    if (m->tree_item) removeTreeViewElement(t, As_Item(m->tree_item)), m->tree_item = nullptr;
  // Folder items went with their actions; their handles are stale now.
  for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next) f->tree_item = nullptr;
  // The group nodes go after their children, for the same reason.
  if (g_tree.imperfections) removeTreeViewElement(t, g_tree.imperfections);
  if (g_tree.unassigned) removeTreeViewElement(t, g_tree.unassigned);
  g_tree.imperfections = g_tree.unassigned = nullptr;
  if (redraw) redrawTreeView(t);
}

void Clear_And_Redraw_Load_Model_Tree() { Clear_Load_Model_Tree(1); }

// Lists -------------------------------------------------------------------------

void Sort_Actions_By_Number() { Sort_By_Number(Load_Model.actions); }
void Sort_Load_Cases_By_Number() { Sort_By_Number(Load_Model.load_cases); }
void Sort_Imperfections_By_Number() { Sort_By_Number(Load_Model.imperfections); }

Action_Record* Get_Action_By_Index(int n) {
  Action_Record* a = Load_Model.actions.head;
  // Counting starts at 0. With three actions, 2 gives the third and 3 gives null; a negative index
  // gives the first, and an empty list null.
  if (n <= 0 || !a) return a;
  for (int i = 0; i < n && a; ++i) a = a->next;
  return a;
}

// Host setters --------------------------------------------------------------------

void Set_Load_Case_Import_Callback(Load_Case_Import_Callback callback) { g_tree.import = callback; }
Load_Case_Import_Callback Get_Load_Case_Import_Callback() { return g_tree.import; }

void Set_Display_Code_And_Imperfections(int display_code, int imperfection_flags) {
  Load_Model_State s;
  // The state is written back as a whole, so it is read first to keep the other settings.
  Get_Load_Model_State(&s);
  s.display_code = display_code;
  s.imperfection_flags = imperfection_flags;
  Set_Load_Model_State(&s);
}

void Set_Load_Model_Help_Key(const char* text) {
  if (!text) return;
  Load_Model_State s;
  Get_Load_Model_State(&s);
  // At most 49 characters are taken over. A null text, refused above, leaves the former key
  // standing.
  std::snprintf(s.help_key, sizeof s.help_key, "%.49s", text);
  Set_Load_Model_State(&s);
}

void Set_Notes_Switches(int actions, int folders, int load_cases, int imperfections) {
  Load_Model_State s;
  Get_Load_Model_State(&s);
  // The places are fixed: 0 actions, 1 folders, 2 load cases, 3 imperfections.
  s.notes_switches[0] = actions;
  s.notes_switches[1] = folders;
  s.notes_switches[2] = load_cases;
  s.notes_switches[3] = imperfections;
  Set_Load_Model_State(&s);
}

// Colour tables -------------------------------------------------------------------

const int* Init_Tree_Palette() {
  // Worked out at the first call and then kept; later calls return the same table, which ends with
  // -1 at place 10.
  if (!g_tree_palette_built) {
    int i = 0;
    for (const Rgb& c : kTreeRgb) g_tree_palette[i++] = Nearest_Color_Index(c.r, c.g, c.b);
    g_tree_palette[i] = -1;
    g_tree_palette_built = true;
  }
  return g_tree_palette;
}

int Get_Tree_Palette() {
  Init_Tree_Palette();
  return kBuilt_Marker;
}

// Builds palette n, from 1 to 9, at the first request. That call returns the screen index of the
// last colour before the end mark; later calls return just kBuilt_Marker, and a number out of
// range gives 0.
int Get_Picture_Palette(int n) {
  if (n < 1 || n > 9) return 0;
  if (g_picture_built[n - 1]) return kBuilt_Marker;
  int* out = g_picture_palettes[n - 1];
  int k = 0, last = -1;
  bool ended = false;
  for (const Rgb& c : kPictureRgb[n - 1]) {
    if (c.r < 0) {
      // Palette 5 becomes black, white, blue, -1, grey, red. The result is then the index of blue,
      // as colours behind the mark no longer count.
      out[k++] = -1;
      ended = true;
      continue;
    }
    out[k++] = Nearest_Color_Index(c.r, c.g, c.b);
    if (!ended) last = out[k - 1];
  }
  // Tables without a mark of their own get it at the end; with seven colours it takes the eighth
  // and last place.
  if (!ended) out[k] = -1;
  g_picture_built[n - 1] = true;
  return last;
}

const int* Picture_Palette(int n) {
  if (n < 1 || n > 9) return nullptr;
  // Called just to make sure the table is filled; its result differs between the first and later
  // calls and is not needed here.
  Get_Picture_Palette(n);
  return g_picture_palettes[n - 1];
}
