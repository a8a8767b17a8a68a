#pragma once
// The load-model tree: the tree view of the editor sheet with the actions,
// their folders and load cases, the imperfections and the load cases
// without action; its event function, the clearing of its items, the list
// utilities and the colour tables of the tree pictures.

#include <cstdio>

#include "host/treeview.h"
#include "loads/model/load_model.hpp"

// Icons (image indexes of the items).
enum Load_Tree_Image {
  kTree_Image_Action = 0,
  kTree_Image_Load_Case = 1,
  kTree_Image_Imperfection = 2,
  kTree_Image_Root = 3,
  kTree_Image_Unassigned_Case = 4,
  kTree_Image_Folder = 5,
  kTree_Image_Imperfection_Node = 7,
  kTree_Image_Unassigned_Node = 8,
  kTree_Image_New_Load_Case = 9,
};

// The tree (null when none) and the items of the module.
TreeView* Load_Model_Tree();
TreeView_Element* Load_Model_Tree_Root();
TreeView_Element* Load_Model_Imperfection_Node();
TreeView_Element* Load_Model_Unassigned_Node();

// new != 0: the tree anew with its root; 0: the objects' items into the
// existing tree. Writes "Can't create EINWTREEROOT" to the console and
// keeps no tree when the tree or its root cannot be made.
void Build_Load_Model_Tree(int renew);
// The registered images of icons 0 (action) and 9 (new load case).
const TreeView_Image* Get_Action_Icon();
const TreeView_Image* Get_New_Load_Case_Icon();
// The Draw_TreeViewImage id of icon 0..9 (registered on first use).
int Load_Tree_Image_Id(int icon);
// Ten icons, each in its four states.
void Set_Load_Tree_Images(TreeView_Params* params);

int Load_Model_Tree_Event(TreeView* tree, TreeView_Selection* items, int event, int extra);
// Set by the event function when the node of the load cases without action
// was clicked.
int Unassigned_Node_Selected();
void Clear_Unassigned_Node_Selection();

void Clear_Load_Model_Tree(int redraw);
void Clear_And_Redraw_Load_Model_Tree();
TreeView_Element* Add_Folder_Subtree(TreeView* tree, TreeView_Element* parent,
                                     Load_Case_Folder_Record* folder);

void Sort_Actions_By_Number();
void Sort_Load_Cases_By_Number();
void Sort_Imperfections_By_Number();
// Host functions that store their arguments.
using Load_Case_Import_Callback = void (*)();
void Set_Load_Case_Import_Callback(Load_Case_Import_Callback callback);
Load_Case_Import_Callback Get_Load_Case_Import_Callback();
void Set_Display_Code_And_Imperfections(int display_code, int imperfection_flags);
void Set_Load_Model_Help_Key(const char* text);
void Set_Notes_Switches(int actions, int folders, int load_cases, int imperfections);

Action_Record* Get_Action_By_Index(int n);

// The colour tables of the tree pictures: the palette indexes of each list
// (ending with -1), built once on first use.
const int* Init_Tree_Palette();
int Get_Tree_Palette();
// Picture palettes 1..9: the index of the last colour on the first call,
// the built marker afterwards; 0 for another number.
int Get_Picture_Palette(int n);
const int* Picture_Palette(int n);

// The pages the tree's events open. The object pages install themselves;
// without them the editor shows a page of its own (load_editor.cpp).
struct Load_Model_Page_Calls {
  void (*show_action)(Action_Record*);
  void (*show_folder)(Load_Case_Folder_Record*);
  void (*show_load_case)(Load_Case_Record*);
  void (*show_imperfection)(Imperfection_Record*);
  void (*show_no_action_folder_info)();
  void (*show_start_info_page)();
};
void Set_Load_Model_Page_Calls(const Load_Model_Page_Calls& calls);
const Load_Model_Page_Calls& Get_Load_Model_Page_Calls();
