// The tree images in front of the items of the generation sheet's list
// windows: those of the load-model tree.

#include "loads/editor/load_tree.hpp"
#include "proofs/sheets/generation_sheet.hpp"

int Generation_Item_Image(int kind) {
  return Load_Tree_Image_Id(kind == 1   ? kTree_Image_Folder
                            : kind == 3 ? kTree_Image_Imperfection
                                        : kTree_Image_Load_Case);
}
