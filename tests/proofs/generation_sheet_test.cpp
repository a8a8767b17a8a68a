// The take-over of generated collectives: what the dialog offers for a
// count, and how the collectives join a proof.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "proofs/model/generation.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/generation_sheet.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

class Take_Over_Test : public test_support::ModuleStateTest<test_support::Proof_Records,
                                                            test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Reset_Proof_Module();
    Set_Lkom_Limits(1000, 3000, 3000, 100);  // storage, generation, further, take-over
  }
  void TearDown() override {
    while (Generation_Proof.first_collective) Free_Load_Collective(Generation_Proof.first_collective);
    Generation_Proof.collective_count = 0;
    With_Module_State::TearDown();
  }
  static void Add(Proof_Record* proof, int number, const char* name) {
    Load_Collective_Record* c = New_Load_Collective(proof);
    ASSERT_NE(c, nullptr);
    c->number = number;
    std::snprintf(c->name, sizeof c->name, "%s", name);
    ++proof->collective_count;
  }
  static std::string Listing(const Proof_Record* proof) {
    std::string s;
    for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) {
      EXPECT_EQ(c->proof, proof);
      s += std::to_string(c->number) + ":" + c->name + " ";
    }
    return s + "(" + std::to_string(proof->collective_count) + ")";
  }
};

TEST_F(Take_Over_Test, OfferFollowsTheLimits) {
  struct Case {
    int n, aborted, editing, store_off;
    int choice, offered, now_refused, store_refused, only_cancel;
  };
  const Case cases[] = {
      {50, 0, 0, 0, 1, 1, 0, 0, 0},    // within both: storing first
      {50, 0, 0, 1, 0, 0, 0, 0, 0},    // storing switched off: generate now
      {50, 0, 1, 1, 1, 0, 0, 0, 0},    // a rule edited starts at storing
      {101, 0, 0, 0, 1, 1, 1, 0, 0},   // above the take-over limit: store only
      {1001, 0, 0, 0, 2, 1, 1, 1, 1},  // above both: cancel only
      {101, 0, 0, 1, 2, 0, 1, 0, 1},   // above take-over, storing off
      {5, 1, 0, 0, 2, 1, 0, 0, 1},     // an aborted run: cancel only
  };
  for (const Case& c : cases) {
    const Take_Over_Offer o = Take_Over_Offer_For(c.n, c.aborted, c.editing, c.store_off);
    SCOPED_TRACE(c.n);
    EXPECT_EQ(o.choice, c.choice);
    EXPECT_EQ(o.store_offered, c.offered);
    EXPECT_EQ(o.now_refused, c.now_refused);
    EXPECT_EQ(o.store_refused, c.store_refused);
    EXPECT_EQ(o.only_cancel, c.only_cancel);
  }
  Set_Lkom_Limits(0, 3000, 3000, 100);  // no storage at all
  EXPECT_EQ(Take_Over_Offer_For(50, 0, 0, 0).store_offered, 0);
  EXPECT_EQ(Take_Over_Offer_For(50, 0, 0, 0).choice, 0);
}

TEST_F(Take_Over_Test, GeneratedCollectivesFollowTheProofsAndAreRenumbered) {
  Proof_Record* proof = New_Proof();
  ASSERT_NE(proof, nullptr);
  Add(proof, 1, "a");
  Add(proof, 7, "b");
  Add(&Generation_Proof, 1, "g1");
  Add(&Generation_Proof, 2, "g2");
  Take_Over_Generated_Collectives(proof, 0);
  EXPECT_EQ(Listing(proof), "1:a 2:b 3:g1 4:g2 (4)");
  EXPECT_EQ(Generation_Proof.first_collective, nullptr);
  EXPECT_EQ(Generation_Proof.collective_count, 0);

  Add(&Generation_Proof, 5, "h");
  Take_Over_Generated_Collectives(proof, 1);  // the proof's own ones go first
  EXPECT_EQ(Listing(proof), "1:h (1)");
  Take_Over_Generated_Collectives(proof, 0);  // nothing generated
  EXPECT_EQ(Listing(proof), "1:h (1)");
}

}  // namespace
