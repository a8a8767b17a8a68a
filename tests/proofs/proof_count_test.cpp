// Counting the active proofs of a proof type.

#include <gtest/gtest.h>

#include <vector>

#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_update.hpp"

namespace {

// Builds proof lists by hand in the global Current_Proofs. The proofs live in a vector local to
// the test and the types in types_, so the list holds borrowed pointers, and TearDown empties it
// before they can be followed again.
class Proof_Count : public ::testing::Test {
 protected:
  void TearDown() override { Current_Proofs = Proof_List{nullptr, nullptr}; }
  Proof_Type_Record* Type(int id) {
    // The returned pointer lasts until the vector reallocates; a test that keeps several must
    // reserve room first.
    types_.push_back(Proof_Type_Record{});
    types_.back().id = id;
    return &types_.back();
  }
  // Links the proofs into the list in the given order.
  void Link(std::vector<Proof_Record>& proofs) {
    for (std::size_t i = 0; i < proofs.size(); ++i) {
      proofs[i].previous = i > 0 ? &proofs[i - 1] : nullptr;
      proofs[i].next = i + 1 < proofs.size() ? &proofs[i + 1] : nullptr;
    }
    // Needs at least one proof, since front and back of an empty vector are undefined.
    Current_Proofs = Proof_List{&proofs.front(), &proofs.back()};
  }
  std::vector<Proof_Type_Record> types_ = std::vector<Proof_Type_Record>();
};

}  // namespace

TEST_F(Proof_Count, NoProofListCountsNothing) {
  Current_Proofs = Proof_List{nullptr, nullptr};
  for (int id : {0, 1, 41, -1}) EXPECT_EQ(Count_Active_Proofs(id), 0) << id;
}

TEST_F(Proof_Count, CountsActiveProofsOfTheType) {
  types_.reserve(3);
  Proof_Type_Record* en = Type(41);
  Proof_Type_Record* din = Type(31);
  std::vector<Proof_Record> proofs(6);
  proofs[0].type = en, proofs[0].active = 1;
  proofs[1].type = en, proofs[1].active = 0;    // not activated
  proofs[2].type = en, proofs[2].active = 2;    // bit 0 clear: not active
  proofs[3].type = din, proofs[3].active = 1;
  proofs[4].type = nullptr, proofs[4].active = 1;  // without a type
  proofs[5].type = en, proofs[5].active = 3;
  Link(proofs);
  // Proofs 0 and 5 count: their active values 1 and 3 both have bit 0 set. The value 2 of proof 2
  // does not, so a test for non-zero would wrongly give 3.
  EXPECT_EQ(Count_Active_Proofs(41), 2);
  EXPECT_EQ(Count_Active_Proofs(31), 1);
  EXPECT_EQ(Count_Active_Proofs(42), 0);
}
