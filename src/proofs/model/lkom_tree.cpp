// The red-black tree of the generated collectives.

#include "proofs/model/lkom_tree.hpp"

#include <cmath>
#include <initializer_list>
#include <new>

#include "host/messages.h"
#include "proofs/model/generation.hpp"
#include "proofs/model/proof_records.hpp"

// Decides whether the collective last added to the generation proof stays or is dropped as empty
// or repeated. RBTreeInsert wraps it in a node, Tree_Insert_Help finds its place with the tree's
// compare function, and Insert_Fixup restores the colours through the two rotations.
// Create_Lkom_Tree has to run first for the tree to be used; otherwise the insertion walks the
// proof's list with the same comparison. Creation, insertion and release share the tree pointer
// and the usable switch.
Lkom_Tree* LKOM_RBTree = nullptr;
// Releasing the tree leaves this switch as it was, so RBTreeInsert tests the pointer as well.
int32_t Lkom_Tree_Usable = 0;

namespace {

// A product as a whole number of thousandths.
long long Thousandths(double product) { return std::llround(product * 1000.0); }

// Only reports; the caller carries on with the tree as it is.
void Assert_Black(const Lkom_Tree_Node& node, const char* text) {
  if (node.red) PrintMessage("Assertion Failed: %s\n", text);
}

// Lifts x's right child y into x's place and makes x its left child, which keeps the key order.
// x->right must be a real node, not nil.
void Left_Rotate(Lkom_Tree* tree, Lkom_Tree_Node* x) {
  Lkom_Tree_Node* nil = &tree->nil_node;
  Lkom_Tree_Node* y = x->right;
  x->right = y->left;
  // The nil node is shared by all leaves, so its parent link is left alone.
  if (y->left != nil) y->left->parent = x;
  y->parent = x->parent;
  // Works for the topmost node too: its parent is the root sentinel, whose left child it is.
  if (x == x->parent->left) x->parent->left = y;
  else x->parent->right = y;
  y->left = x;
  x->parent = y;
  Assert_Black(*nil, "nil_node not red in LeftRotate");
}

// Mirror image of Left_Rotate: y->left must be a real node.
void Right_Rotate(Lkom_Tree* tree, Lkom_Tree_Node* y) {
  Lkom_Tree_Node* nil = &tree->nil_node;
  Lkom_Tree_Node* x = y->left;
  y->left = x->right;
  if (x->right != nil) x->right->parent = y;
  x->parent = y->parent;
  if (y == y->parent->left) y->parent->left = x;
  else y->parent->right = x;
  x->right = y;
  y->parent = x;
  Assert_Black(*nil, "nil_node not red in RightRotate");
}

// Hangs the node into the tree; false when an equal key is in it already
// and equal keys are refused.
bool Tree_Insert_Help(Lkom_Tree* tree, Lkom_Tree_Node* z) {
  Lkom_Tree_Node* nil = &tree->nil_node;
  z->left = z->right = nil;
  // In an empty tree the loop does not run and the root sentinel stays the parent.
  Lkom_Tree_Node* y = &tree->root;
  Lkom_Tree_Node* x = tree->root.left;
  int last = 1;  // the root sentinel counts as greater
  while (x != nil) {
    y = x;
    // The stored key comes first, so a positive result sends the new node left.
    last = tree->compare(x->key, z->key);
    if (last > 0) {
      x = x->left;
    } else {
      if (last == 0 && tree->duplicates == 0) return false;
      x = x->right;
    }
  }
  z->parent = y;
  if (y == &tree->root || last > 0) y->left = z;
  else y->right = z;
  Assert_Black(*nil, "nil_node not red in TreeInsertHelp");
  return true;
}

// A red newcomer leaves the number of black nodes on the paths unchanged, so only a red parent
// needs repair. Keys 1, 2, 3 in that order: 3 lands under red 2, then 2 turns black, 1 red, and a
// left rotation puts 2 on top.
void Insert_Fixup(Lkom_Tree* tree, Lkom_Tree_Node* x) {
  x->red = 1;
  // A red parent cannot be the topmost node, which is black between insertions, so a real
  // grandparent exists.
  while (x->parent->red) {
    Lkom_Tree_Node* p = x->parent;
    Lkom_Tree_Node* g = p->parent;
    if (p == g->left) {
      Lkom_Tree_Node* uncle = g->right;
      // Red uncle: recolouring moves the conflict two levels up without rotating.
      if (uncle->red) {
        p->red = 0;
        uncle->red = 0;
        g->red = 1;
        x = g;
      } else {
        // An inner grandchild is first turned into an outer one, because the rotation below
        // repairs only that shape.
        if (x == p->right) {
          x = p;
          Left_Rotate(tree, x);
        }
        x->parent->red = 0;
        x->parent->parent->red = 1;
        Right_Rotate(tree, x->parent->parent);
      }
    } else {
      Lkom_Tree_Node* uncle = g->left;
      if (uncle->red) {
        p->red = 0;
        uncle->red = 0;
        g->red = 1;
        x = g;
      } else {
        if (x == p->left) {
          x = p;
          Right_Rotate(tree, x);
        }
        x->parent->red = 0;
        x->parent->parent->red = 1;
        Left_Rotate(tree, x->parent->parent);
      }
    }
  }
  // Recolouring may have reached the topmost node and left it red.
  tree->root.left->red = 0;
  Assert_Black(tree->nil_node, "nil_node not red in RBTreeInsert");
  Assert_Black(tree->root, "root not red in RBTreeInsert");
}

bool Equal_Linear(const Load_Collective_Record* a, const Load_Collective_Record* b) {
  return Compare_Lkoms(a, b) == 0;
}

}  // namespace

int Compare_Lkoms(const Load_Collective_Record* a, const Load_Collective_Record* b) {
  if (a->entry_count != b->entry_count) return a->entry_count - b->entry_count;
  // Equal counts below 1 compare as equal without touching the entries.
  if (a->entry_count < 1) return 0;
  for (int i = 0; i < a->entry_count; ++i)
    if (a->entries[i].number != b->entries[i].number)
      return a->entries[i].number < b->entries[i].number ? -1 : 1;
  for (int i = 0; i < a->entry_count; ++i) {
    // Rounding first keeps the order transitive, which a tolerance would not: 1.3499 and 1.3501
    // both give 1350 and are equal, 1.351 gives 1351.
    const long long pa = Thousandths(a->entries[i].factor);
    const long long pb = Thousandths(b->entries[i].factor);
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return 0;
}

Lkom_Tree* Create_Lkom_Tree() {
  Release_Lkom_Tree();
  // Value initialisation zeroes `duplicates` and the release functions, so repeats are refused and
  // collectives are left alone.
  auto* tree = new (std::nothrow) Lkom_Tree{};
  Lkom_Tree_Usable = tree ? 1 : 0;
  if (!tree) return nullptr;
  tree->compare = Compare_Lkoms;
  Lkom_Tree_Node* nil = &tree->nil_node;
  for (Lkom_Tree_Node* sentinel : {&tree->nil_node, &tree->root}) {
    sentinel->key = nullptr;
    sentinel->info = nullptr;
    sentinel->red = 0;
    // An empty tree is one whose root.left is the nil node.
    sentinel->left = sentinel->right = sentinel->parent = nil;
  }
  LKOM_RBTree = tree;
  return tree;
}

void Destroy_Lkom_Subtree(Lkom_Tree* tree, Lkom_Tree_Node* node) {
  if (!tree || !node || node == &tree->nil_node) return;
  // Children go first, since the node's links are gone after the delete.
  Destroy_Lkom_Subtree(tree, node->left);
  Destroy_Lkom_Subtree(tree, node->right);
  if (tree->release_key) tree->release_key(node->key);
  if (tree->release_info) tree->release_info(node->info);
  delete node;
}

void Release_Lkom_Tree() {
  if (!LKOM_RBTree) return;
  Destroy_Lkom_Subtree(LKOM_RBTree, LKOM_RBTree->root.left);
  delete LKOM_RBTree;
  LKOM_RBTree = nullptr;
}

int RBTreeInsert() {
  Load_Collective_Record* added = Generation_Proof.last_collective;
  if (!added) return 0;
  if (added->entry_count < 1) {
    Free_Load_Collective(added);
    return 0;
  }
  if (Lkom_Tree_Usable && LKOM_RBTree) {
    Lkom_Tree* tree = LKOM_RBTree;
    auto* node = new (std::nothrow) Lkom_Tree_Node{added, nullptr, 0, nullptr, nullptr, nullptr};
    if (!node) return 1;  // kept, outside the tree
    if (!Tree_Insert_Help(tree, node)) {
      delete node;
      Free_Load_Collective(added);
      return 0;
    }
    ++tree->n_nodes;
    Insert_Fixup(tree, node);
    return 1;
  }
  Lkom_Tree_Usable = 0;
  // Stops at the new collective itself, which would otherwise match itself.
  for (const Load_Collective_Record* c = Generation_Proof.first_collective; c && c != added;
       c = c->next)
    if (Equal_Linear(c, added)) {
      Free_Load_Collective(added);
      return 0;
    }
  return 1;
}
