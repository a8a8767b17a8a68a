#pragma once
// The ordered set in which a generation run keeps its collectives without
// repeats: a red-black tree over the collectives of the generation proof,
// ordered by `Compare_Lkoms`.  The tree points at the collectives and never
// owns them; it lives from the start of a run to its end.  Without a tree
// the duplicates are found by a linear search over the generation proof.

#include <cstdint>

struct Load_Collective_Record;

using Lkom_Compare_Fn = int (*)(const Load_Collective_Record* a, const Load_Collective_Record* b);
using Lkom_Release_Fn = void (*)(void* item);

struct Lkom_Tree_Node {
  Load_Collective_Record* key;
  void* info;
  int32_t red;
  Lkom_Tree_Node* left;
  Lkom_Tree_Node* right;
  Lkom_Tree_Node* parent;
};

struct Lkom_Tree {
  int32_t duplicates;   // 0: a key equal to one in the tree is refused
  int32_t n_nodes;
  Lkom_Compare_Fn compare;
  Lkom_Release_Fn release_key;   // none here
  Lkom_Release_Fn release_info;  // none here
  Lkom_Tree_Node root;      // sentinel; its left child is the real root
  Lkom_Tree_Node nil_node;  // sentinel leaf, always black
};

// The tree of the running generation, or null; and whether it is used.
extern Lkom_Tree* LKOM_RBTree;
extern int32_t Lkom_Tree_Usable;

// Negative, 0 or positive: entry counts first, then the load-object
// numbers in entry order, then the products psi * gamma, each taken as a
// whole multiple of 0.001 (rounded to the nearest), compared exactly.
int Compare_Lkoms(const Load_Collective_Record* a, const Load_Collective_Record* b);

// A new empty tree with Compare_Lkoms (the usable switch follows whether
// it could be made); a tree left from an earlier run is released first.
Lkom_Tree* Create_Lkom_Tree();
// Frees the nodes and the tree, never a collective.
void Release_Lkom_Tree();
// Frees the subtree below the node (the node included).
void Destroy_Lkom_Subtree(Lkom_Tree* tree, Lkom_Tree_Node* node);

// Offers the last collective of the generation proof (generation.hpp): 1 when it stays as a
// new collective; 0 when it was empty or equal to an earlier one, and then
// it has been unlinked and freed.
int RBTreeInsert();
