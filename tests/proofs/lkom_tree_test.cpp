// The duplicate-free set of generated collectives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "proofs/model/generation.hpp"
#include "proofs/model/lkom_tree.hpp"
#include "proofs/model/proof_records.hpp"

namespace {

// One entry of a collective: load-object number and product.
struct Item {
  int number;
  double product;
};

class Lkom_Tree_Test : public ::testing::Test {
 protected:
  // Each test starts with an empty tree; the collectives themselves are kept in the list of
  // Generation_Proof, which the tree only indexes.
  void SetUp() override { ASSERT_NE(Create_Lkom_Tree(), nullptr); }
  void TearDown() override {
    // Releasing the tree leaves the collectives alive, so the list has to be emptied separately
    // before the proof record is overwritten; otherwise its pointers would be lost.
    Release_Lkom_Tree();
    while (Generation_Proof.first_collective) Free_Load_Collective(Generation_Proof.first_collective);
    Generation_Proof = Proof_Record{};
  }
  // Builds a collective at the end of the generation proof and offers it.
  static int Offer(const std::vector<Item>& items) {
    Load_Collective_Record* c = New_Load_Collective(&Generation_Proof);
    if (!c) return -1;
    // The count is raised before the offer because RBTreeInsert takes no argument and works on
    // what Generation_Proof holds. For a rejected collective it lowers the count again: six offers
    // with two rejections end at 4.
    ++Generation_Proof.collective_count;
    c->entry_count = static_cast<int>(items.size());
    // One spare entry keeps the request above zero bytes when the collective is empty.
    c->entries = static_cast<Collective_Entry*>(std::calloc(items.size() + 1, sizeof(Collective_Entry)));
    for (std::size_t i = 0; i < items.size(); ++i) {
      c->entries[i].number = items[i].number;
      c->entries[i].psi = 1.0;
      c->entries[i].gamma = items[i].product;
      c->entries[i].factor = items[i].product;
    }
    return RBTreeInsert();
  }
  static std::vector<double> Kept_First_Products() {
    std::vector<double> v;
    for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next)
      v.push_back(c->entries[0].factor);
    return v;
  }
  // Leaves point to the shared nil_node instead of null, so the recursion ends there with height
  // 0. The real top of the tree is root.left.
  static int Height(const Lkom_Tree_Node* node) {
    if (node == &LKOM_RBTree->nil_node) return 0;
    return 1 + std::max(Height(node->left), Height(node->right));
  }
};

}  // namespace

TEST_F(Lkom_Tree_Test, EqualCollectivesAreKeptOnce) {
  for (int usable : {1, 0}) {
    // The fixture is torn down and set up by hand so that the second round, with the linear
    // search, starts from an empty set and must give the same results.
    TearDown();
    SetUp();
    Lkom_Tree_Usable = usable;
    const char* how = usable ? "tree" : "linear search";
    EXPECT_EQ(Offer({{1, 1.35}, {2, 1.5}}), 1) << how;
    EXPECT_EQ(Offer({{1, 1.3504}, {2, 1.5}}), 0) << how;  // the same thousandths
    EXPECT_EQ(Offer({{1, 1.352}, {2, 1.5}}), 1) << how;
    EXPECT_EQ(Offer({{1, 1.35}, {3, 1.5}}), 1) << how;     // another load case
    EXPECT_EQ(Offer({{1, 1.35}}), 1) << how;               // fewer entries
    EXPECT_EQ(Offer({}), 0) << how;                        // empty: released
    EXPECT_EQ(Generation_Proof.collective_count, 4) << how;
    EXPECT_EQ(Kept_First_Products(), (std::vector<double>{1.35, 1.352, 1.35, 1.35})) << how;
    if (usable) {
      EXPECT_EQ(LKOM_RBTree->n_nodes, 4);
    }
  }
}

TEST_F(Lkom_Tree_Test, TheKeptSetDoesNotDependOnTheInsertionOrder) {
  // Neighbours are closer than a thousandth but round to 1000, 1001 and 1002, so all three stay. A
  // test for a difference below 0.001 would depend on the order: 1.0008 offered first would shut
  // out both others.
  std::vector<double> products = {1.0, 1.0008, 1.0016};
  do {
    TearDown();
    SetUp();
    for (double p : products) Offer({{1, p}});
    std::vector<double> kept = Kept_First_Products();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<double>{1.0, 1.0008, 1.0016}));
  } while (std::next_permutation(products.begin(), products.end()));
}

TEST_F(Lkom_Tree_Test, StaysBalancedAndReleasingKeepsTheCollectives) {
  const int n = 1000;
  // Ascending products would turn an unbalanced tree into a chain of height 1000. The red-black
  // bound is 2 * log2(1001), about 19.9, so at most 19 levels are allowed.
  for (int i = 1; i <= n; ++i) ASSERT_EQ(Offer({{1, i * 0.01}}), 1);
  EXPECT_EQ(LKOM_RBTree->n_nodes, n);
  EXPECT_LE(Height(LKOM_RBTree->root.left), 2 * std::log2(n + 1.0));
  Release_Lkom_Tree();
  EXPECT_EQ(LKOM_RBTree, nullptr);
  EXPECT_EQ(Generation_Proof.collective_count, n);
  int walked = 0;
  for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) ++walked;
  EXPECT_EQ(walked, n);
}
