// The proof records: constructors, freeing, counts and sorts.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "proofs/model/proof_records.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

// Tests the doubly linked lists of proofs and of the rules and collectives hanging on them:
// appending, prepending, sorting, freeing and counting. The proofs form one module-wide list with
// a first and a last pointer, while each proof holds the ends of its own child lists. The helpers
// append a named proof and read the list back as a string of names, walking it in both directions
// so that a broken backward link shows up in a comparison.
class Proof_Records : public test_support::ModuleStateTest<test_support::Proof_Records> {
 protected:
  static Proof_Record* Proof(int number, const char* name = "") {
    Proof_Record* p = New_Proof();
    p->number = number;
    std::snprintf(p->name, sizeof p->name, "%s", name);
    return p;
  }
  static std::string Order() {
    std::string s;
    for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) s += p->name;
    // The backward links agree.
    std::string back;
    for (const Proof_Record* p = Current_Proofs.last; p; p = p->previous) back.insert(0, p->name);
    // If the directions disagree, both strings are returned, which matches no expected order and
    // shows the two chains in the failure message.
    return s == back ? s : s + " / " + back;
  }
};

}  // namespace

TEST_F(Proof_Records, SortsByNumberNotStably) {
  struct Case { std::vector<std::pair<int, const char*>> proofs; const char* sorted; };
  // Proofs of equal number may change places: A and B, both 2, followed by C with 1, come out as
  // CBA and not CAB. A stable sort would fail here.
  const Case cases[] = {
      {{{3, "3"}, {1, "1"}, {2, "2"}}, "123"},
      {{{2, "A"}, {2, "B"}, {1, "C"}}, "CBA"},
      {{{1, "1"}}, "1"},
      {{{5, "5"}, {4, "4"}, {3, "3"}, {2, "2"}, {1, "1"}}, "12345"},
  };
  for (const Case& c : cases) {
    for (const auto& [number, name] : c.proofs) Proof(number, name);
    Sort_Proofs_By_Number();
    EXPECT_EQ(Order(), c.sorted);
    // Relinking can leave the old neighbours on the new end records, so the outer links are
    // checked as well.
    EXPECT_EQ(Current_Proofs.first->previous, nullptr);
    EXPECT_EQ(Current_Proofs.last->next, nullptr);
    // The next case appends to the same module-wide list and needs it empty.
    Free_All_Proofs();
  }
}

TEST_F(Proof_Records, SortsChildListsThroughTheirEnds) {
  Proof_Record* p = Proof(1);
  for (int n : {3, 1, 2}) New_Extremal_Rule(p)->number = n;
  for (int n : {2, 3, 1}) New_Load_Collective(p)->number = n;
  // The sort gets the addresses of both end pointers because the first and last record can change.
  Sort_Extremal_Rules_By_Number(&p->first_extremal_rule, &p->last_extremal_rule);
  Sort_Collectives_By_Number(&p->first_collective, &p->last_collective);
  std::vector<int> rules, collectives;
  for (auto* r = p->first_extremal_rule; r; r = r->next) rules.push_back(r->number);
  for (auto* c = p->first_collective; c; c = c->next) collectives.push_back(c->number);
  EXPECT_EQ(rules, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(collectives, (std::vector<int>{1, 2, 3}));
  // The forward walk above never reads the last pointer, so it needs a check of its own.
  EXPECT_EQ(p->last_extremal_rule->number, 3);
  EXPECT_EQ(p->last_collective->number, 3);
}

TEST_F(Proof_Records, FreeingUnlinksAndCounts) {
  Proof_Record* p = Proof(1);
  Load_Collective_Record* only = New_Load_Collective(p);
  only->entries = static_cast<Collective_Entry*>(std::calloc(2, sizeof(Collective_Entry)));
  // The count is set by hand so that the decrement made by freeing is visible, here from 1 to 0.
  p->collective_count = 1;
  Free_Load_Collective(only);
  EXPECT_EQ(p->first_collective, nullptr);
  EXPECT_EQ(p->last_collective, nullptr);
  EXPECT_EQ(p->collective_count, 0);

  Extremal_Rule_Record* second = New_Extremal_Rule(p);
  Extremal_Rule_Record* first = Prepend_Extremal_Rule(p);
  p->extremal_rule_count = 2;
  EXPECT_EQ(p->first_extremal_rule, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->previous, first);
  Free_Extr(first);
  EXPECT_EQ(p->first_extremal_rule, second);
  EXPECT_EQ(second->previous, nullptr);
  EXPECT_EQ(p->extremal_rule_count, 1);

  // A rule without a proof is freed with a trace line.
  Extremal_Rule_Record* orphan = New_Extremal_Rule(p);
  orphan->proof = nullptr;
  // The new rule was appended behind the second one. Without a proof, freeing it cannot repair
  // that proof's list, so the test takes it out by hand; otherwise the list would keep pointing at
  // released memory.
  if (orphan->previous) orphan->previous->next = nullptr;
  p->last_extremal_rule = second;
  testing::internal::CaptureStdout();
  Free_Extr(orphan);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Free_Extr: keine Nachweiszuordnung\n");
  // The orphan names no proof whose count could go down, so the 1 stays.
  EXPECT_EQ(p->extremal_rule_count, 1);

  p->selections[0] = static_cast<int32_t*>(std::calloc(3, sizeof(int32_t)));
  // Freeing all proofs must also clear this pointer, which would otherwise refer to a released
  // record.
  Current_Proof = p;
  Free_All_Proofs();
  EXPECT_EQ(Current_Proofs.first, nullptr);
  EXPECT_EQ(Current_Proofs.last, nullptr);
  EXPECT_EQ(Current_Proof, nullptr);
  Free_All_Proofs();  // an empty list stays empty
  EXPECT_EQ(Count_Proofs(), 0);
}

TEST_F(Proof_Records, CountsIndexAndGenerationNumbers) {
  Proof_Record* a = Proof(1);
  Proof_Record* b = Proof(2);
  Proof_Record* c = Proof(3);
  a->active = 3, b->active = 2, c->active = 1;
  EXPECT_EQ(Count_Proofs(), 3);
  EXPECT_EQ(Count_All_Active_Proofs(), 2);  // word 3 counts, word 2 does not
  EXPECT_EQ(Proof_Index(c), 2);
  // Indexes start at 0, so null gives the same result as the first proof and a caller cannot tell
  // the two apart.
  EXPECT_EQ(Proof_Index(nullptr), 0);

  Generation_Rule_Record* g = New_Generation_Rule(a);
  EXPECT_EQ(g->kind, 1);
  EXPECT_EQ(g->switch_value, 1);
  g->number = -4;
  // The search for the maximum starts at 0, so a lone negative number such as -4 yields 0, the
  // same as no rule at all.
  EXPECT_EQ(Max_Generation_Rule_Number(a), 0);
  New_Generation_Rule(a)->number = 6;
  New_Generation_Rule(a)->number = 2;
  EXPECT_EQ(Max_Generation_Rule_Number(a), 6);
  EXPECT_EQ(Max_Generation_Rule_Number(b), 0);
  EXPECT_EQ(Max_Generation_Rule_Number(nullptr), 0);
}
