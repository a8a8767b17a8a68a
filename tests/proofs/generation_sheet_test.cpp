// The generation sheet driven by a scripted user, and the take-over of
// generated collectives: what the dialog offers for a count, and how the
// collectives join a proof.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/winlib.h"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/generation_sheet.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"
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

class Generation_Sheet_Test
    : public test_support::ModuleStateTest<test_support::Proof_Records,
                                           test_support::Generation_Work,
                                           test_support::Proof_Load_Tables,
                                           test_support::Proof_Settings,
                                           test_support::Prop_Sheets> {
 protected:
  void SetUp() override {
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    Reset_Factor_Tables();
    Proof_Module.generation_limit = 3000;
    Set_Lkom_Limits(0, 3000, 3000, 100);  // no storing: the collectives are taken over at once
    // One permanent action with three load cases.
    Init_Proof_Action_Table(1);
    Add_Proof_Action(1, nullptr, 1, 0, 0, 0, 0);
    Init_Proof_Folder_Table(0);
    Init_Proof_Load_Case_Table(3);
    for (int k = 1; k <= 3; ++k) Add_Proof_Load_Case(10 + k, nullptr, 0, 0);
    Init_Proof_Imperfection_Table(0);
    Finish_Proof_Load_Tables();
    type_.calculation = 1;
    type_.collective_modes = ~0;
    type_.combination_rules = ~0;
    type_.limit_states = ~0;
    type_.combination_types = ~0;
    type_.default_combination_rule = 1;  // DIN 1055-100
    type_.default_limit_state = 1;
    type_.default_combination_type = 2;
    type_.characteristic_factor = 1.0;
    std::snprintf(type_.name, sizeof type_.name, "%-50s", "Biegung");
    proof_ = New_Proof();
    ASSERT_NE(proof_, nullptr);
    proof_->type = &type_;
  }
  void TearDown() override {
    Prepare_Generation_Proof();
    With_Module_State::TearDown();
  }
  void Run(const std::string& script) {
    script_.Use(script);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Generate_Lkoms_Sheet(nullptr);
  }
  Proof_Type_Record type_{};
  Proof_Record* proof_ = nullptr;
  test_support::Headless_Script script_{"generation_sheet_test"};
};

TEST_F(Generation_Sheet_Test, GeneratedCollectivesJoinTheProofOrNothingOnCancel) {
  ASSERT_NO_FATAL_FAILURE(Run("button 3\n"));  // cancelled
  EXPECT_EQ(proof_->first_collective, nullptr);
  EXPECT_EQ(proof_->collective_count, 0);

  // Generated and taken over with the sheet's defaults: each of the three
  // permanent load cases favourable (1.0) or unfavourable (1.35), and at
  // least one of them unfavourable: 2 x 2 x 2 - 1 collectives.
  ASSERT_NO_FATAL_FAILURE(Run("button 2\nbutton 10\n"));
  EXPECT_EQ(proof_->collective_count, 7);
  int n = 0, all_favourable = 0, all_unfavourable = 0;
  for (const Load_Collective_Record* c = proof_->first_collective; c; c = c->next) {
    EXPECT_EQ(c->proof, proof_);
    EXPECT_EQ(c->number, ++n);
    ASSERT_EQ(c->entry_count, 3);
    int unfavourable = 0;
    for (int i = 0; i < 3; ++i) unfavourable += c->entries[i].gamma == 1.35;
    all_favourable += unfavourable == 0;
    all_unfavourable += unfavourable == 3;
  }
  EXPECT_EQ(n, 7);
  EXPECT_EQ(all_favourable, 0);
  EXPECT_EQ(all_unfavourable, 1);
  EXPECT_EQ(Generation_Proof.first_collective, nullptr);
}

}  // namespace
