#pragma once
// Tree-view images of the table and tree-view library.
//
// A tree image is named by an int id. Ids 1..3 are the library's own
// pictures (below); a program's own multi-colour image gets an id from
// Register_TreeViewImage; 0 and unknown ids draw nothing.
//
// A multi-colour image is the record {number of colours, palette, 0,
// planes}. The palette holds one colour value per colour (a palette index
// or a desktop colour code as for pxFgc; -1 is transparent: that colour's
// pixels are left alone). The planes record holds one 1-bit plane per
// colour followed by the picture's width, height and bytes per row; a plane
// is laid out like a Raster: rows from the top, the most significant bit of
// a row's first byte its leftmost pixel. Each plane paints its 1 bits in its
// colour, plane 0 first, so a later plane wins where two overlap. A record
// without palette (null) paints every plane in the caller's colour.
//
// Neither record is copied: the caller keeps both alive (and may fill the
// palette after registering; it is read at every draw).

// Most colours (planes) of one image.
constexpr int TV_MAX_COLOURS = 16;

struct TreeView_Planes {
  const unsigned char* plane[TV_MAX_COLOURS];  // the first `colours` are used
  int width;
  int height;
  int bytes_per_row;  // at least (width + 7) / 8
};

struct TreeView_Image {
  int colours;         // 1..TV_MAX_COLOURS
  const int* palette;  // `colours` values, or null
  int reserved;        // 0
  const TreeView_Planes* planes;
};

// The library's own images:
//   1 folder       17 x 15  black, white, (128, 128, 64), (192, 160, 64), (224, 192, 64)
//   2 open folder  17 x 15  the folder's palette
//   3 document     11 x 15  black, white, (128, 128, 128)
// Their palette indices are looked up (Nearest_Color_Index) when drawn.
enum {
  TV_IMAGE_FOLDER = 1,
  TV_IMAGE_OPEN_FOLDER = 2,
  TV_IMAGE_DOCUMENT = 3,
};

// Ids handed out by Register_TreeViewImage start here.
constexpr int TV_FIRST_REGISTERED_IMAGE = 256;

// Registers a multi-colour image and returns its id (the same id again for
// a record registered before); 0 for a null or malformed record (colours
// outside 1..TV_MAX_COLOURS, no planes record, width or height below 1,
// bytes per row too small for the width).
int Register_TreeViewImage(const TreeView_Image* image);

// Draws image `image` centred on (x, y): its top-left pixel is at
// (x - width / 2, y - height / 2). `colour` paints the planes of a record
// without palette. Clipped to the view port; the drawing colour is kept.
// A registered record that has become malformed draws nothing.
void Draw_TreeViewImage(int image, int x, int y, int colour);

// ---------------------------------------------------------------------------
// Tree views.
//
// A tree view holds items in a hierarchy. The caller hands each item over as
// a record (TreeView_Item); the tree copies the record and its text, so the
// caller's record and text may go at once. Removing an item removes its
// descendants. Handles of trees and items are opaque pointers; a handle the
// tree does not hold is ignored (0 results).
//
// Shown rows: the top-level items and every item whose ancestors are all
// open, in tree order; row 0 is the first. Each row is TV_ROW_HEIGHT pixels:
// indent TV_INDENT per level, then the expander box (9 x 9, "+" closed, "-"
// open) of an item that is not a leaf and has children, the item's image
// (through the image tables of setTreeViewImages and Draw_TreeViewImage)
// and its text in the normal font. The marked item's text is drawn on the
// marked background.
//
// A tree is shown once activateTreeView bound it to a rectangle of the open
// sheet: the layer adds an escape area with the first event number over the
// rectangle and a scrollable area with a vertical slider (17 pixels inside
// the rectangle's right edge). Edit_Prop_Sheet returns the event number for
// a press on the rows; the caller hands it to updateTreeView, which finds the
// row under the pointer and calls the event function with the event bits:
//   TV_EVENT_CLICK   a press on an item's image or text (left button);
//   TV_EVENT_TOGGLE  a press on an item's expander box;
//   TV_EVENT_RIGHT   added for the right button.
// The event function returns 0 when it consumed the event, otherwise the
// result of Default_TreeView_Check_Event_Fct, which marks the item (both
// bits), toggles its open flag (TV_EVENT_TOGGLE) and redraws; it returns 1
// when it acted, 0 otherwise. Redrawing is buffered (pxBuff).
// The wheel and the slider scroll by rows.
//
// Headless scripts: `tree click "TEXT"` and `tree toggle "TEXT"` press on
// the text (the expander box) of the first shown item with that text in the
// tree activated last, after scrolling it into view.

struct TreeView;
struct TreeView_Element;

// Item flags.
enum {
  TV_ITEM_OPEN = 0x0002,     // an open node: its children are shown
  TV_ITEM_LEAF = 0x0010,     // never has an expander box
  TV_ITEM_VISIBLE = 0x8000,  // set on every item (kept)
};

enum {
  TV_EVENT_CLICK = 1,
  TV_EVENT_TOGGLE = 2,
  TV_EVENT_RIGHT = 4,
};

constexpr int TV_ROW_HEIGHT = 18;
constexpr int TV_INDENT = 18;
// Image states of the state table: normal, marked, open, open and marked.
constexpr int TV_IMAGE_STATES = 4;
constexpr int TV_MAX_IMAGES = 32;

struct TreeView_Item {
  char* text;          // the tree's copy once added
  int flags;           // TV_ITEM_*
  void* object;
  int image;           // index 0.. into the image tables
  int selected_image;  // index when marked
  void* user;
};

struct TreeView_Selection {
  TreeView_Item* item;         // the tree's record of the marked item
  TreeView_Element* element;   // its handle
  int row;                     // its shown row, -1 when it is not shown
};

// (tree, selection of the item hit, event bits, extra 0) -> 0 consumed.
typedef int (*TreeView_Event_Fct)(TreeView* tree, TreeView_Selection* selection, int event,
                                  int extra);

struct TreeView_Params {
  int left, top, right, bottom;  // sheet coordinates, inclusive
  int centre;                    // kept
  int flags;                     // kept (callers pass their style bits)
  TreeView_Event_Fct event_fct;  // null: Default_TreeView_Check_Event_Fct
  int first_event;               // the escape area's event number
  // Set by setTreeViewImages: image_table[state_table[4 * index + state]]
  // is the Draw_TreeViewImage id of image `index` in a state.
  int image_count;  // images with state entries
  int table_count;  // entries of the image table
  int state_table[TV_MAX_IMAGES * TV_IMAGE_STATES];
  int image_table[TV_MAX_IMAGES];
};

// Palette indices of the look (desktop codes allowed as for pxFgc).
struct TreeView_Colours {
  int background;
  int text;
  int marked_background;
  int marked_text;
  int lines;
};

TreeView* newTreeView();
void deleteTreeView(TreeView* tree);
// Copies the record and its text (null text: ""); null parent: top level.
// 0 for an unknown tree or parent.
TreeView_Element* addTreeViewItem(TreeView* tree, TreeView_Element* parent,
                                  const TreeView_Item* item);
void removeTreeViewElement(TreeView* tree, TreeView_Element* item);
void clearTreeViewSelection(TreeView* tree);
void redrawTreeView(TreeView* tree);
// Takes the params' rectangle anew (sheet coordinates) and redraws.
void redrawTreeViewEx(TreeView* tree, const TreeView_Params* params);
// Scrolls the item into view (when shown) and, with mark 1, marks it.
void showTreeViewElement(TreeView* tree, TreeView_Element* item, int mark);
// Nonzero when an item is marked; fills the record.
int getTreeViewSelection(TreeView* tree, TreeView_Selection* selection);
// Marks selection->element (null: clears the mark) and redraws.
void setTreeViewSelection(TreeView* tree, const TreeView_Selection* selection);
// The item shown in the row, 0 outside the rows.
TreeView_Element* getTreeViewElementAtPosition(TreeView* tree, int row);
// The tree's record of an item (null for an unknown one).
TreeView_Item* getTreeViewItem(TreeView* tree, TreeView_Element* item);
int countTreeViewRows(TreeView* tree);
// First shown row and the scroll origin in pixels.
int getTreeViewTopRow(TreeView* tree);
void activateTreeView(TreeView* tree, const TreeView_Params* params);
void setTreeViewActivity(TreeView* tree, int active);
// Hands a sheet event to the tree (the pointer position of the press).
// Returns the event function's result, -1 for an event that is not the
// tree's or a press beside the rows.
int updateTreeView(TreeView* tree, int reserved1, int reserved2, int event);
int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeView_Selection* selection, int event,
                                     int extra);
// Copies `count` state entries (4 per image) and `images` image ids.
void setTreeViewImages(TreeView_Params* params, int count, const int* state_table, int images,
                       const int* image_table);
// The library-wide colours of every tree.
void getTreeViewColours(TreeView_Colours* colours);
void setTreeViewColours(const TreeView_Colours* colours);
