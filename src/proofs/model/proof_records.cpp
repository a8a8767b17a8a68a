// The proof list of the component and the records' constructors,
// destructors, counts and sorts.

#include "proofs/model/proof_records.hpp"

#include <cstdlib>
#include <new>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/proof_blocks.hpp"

// Holds the component's proofs and their child records in doubly linked lists that share the same
// append, unlink, swap and sort templates. Constructors append zeroed records, and the matching
// free functions release the owned arrays, unlink the record and clear the current pointer if it
// named that record. Freeing a proof goes through its children first, because each child reaches
// its list ends and counter through its proof pointer. Sorting relinks records without moving them
// in memory, so pointers to them stay valid.
Proof_List Current_Proofs = {nullptr, nullptr};
Proof_Record* Current_Proof = nullptr;
Extremal_Rule_Record* Current_Extremal_Rule = nullptr;
Load_Collective_Record* Current_Collective = nullptr;
Generation_Rule_Record* Current_Generation_Rule = nullptr;

namespace {

void Allocation_Failed_(const char* line) {
  Show_Message_Box_Lines("Speicherallokierungsfehler"_cp, line);
}

template <typename T>
void Append_(T*& first, T*& last, T* record) {
  record->previous = last;
  record->next = nullptr;
  // In an empty list both ends are set to the new record.
  if (last) last->next = record; else first = record;
  last = record;
}

template <typename T>
void Unlink_(T*& first, T*& last, T* record) {
  // A missing neighbour moves a list end only if that end is this record, so a record that was not
  // linked in leaves the list's ends alone.
  if (record->previous) record->previous->next = record->next;
  else if (first == record) first = record->next;
  if (record->next) record->next->previous = record->previous;
  else if (last == record) last = record->previous;
  // Clearing the links lets a second unlink of the same record do no damage to its former
  // neighbours.
  record->previous = record->next = nullptr;
}

// Exchanges the places of a and b in the list.
template <typename T>
void Swap_(T*& first, T*& last, T* a, T* b) {
  // Neighbours need their own path: the general exchange below would read a as b's predecessor and
  // link a to itself. In both paths a must stand before b.
  if (a->next == b) {
    T* before = a->previous;
    T* after = b->next;
    b->previous = before;
    b->next = a;
    a->previous = b;
    a->next = after;
    if (before) before->next = b; else first = b;
    if (after) after->previous = a; else last = a;
    return;
  }
  T* a_prev = a->previous;
  T* a_next = a->next;
  T* b_prev = b->previous;
  T* b_next = b->next;
  a->previous = b_prev, a->next = b_next;
  b->previous = a_prev, b->next = a_next;
  // Since a stands before b, only b can become the new first record and only a the new last one;
  // that is why the two middle updates have no else branch.
  if (a_prev) a_prev->next = b; else first = b;
  if (a_next) a_next->previous = b;
  if (b_prev) b_prev->next = a;
  if (b_next) b_next->previous = a; else last = a;
}

// Swaps a record with the first later one of smaller number and starts
// over; else moves on.
template <typename T>
void Sort_(T*& first, T*& last) {
  // The numbers 3, 1, 2 become 1, 3, 2 after the first swap and 1, 2, 3 after the second. Every
  // swap puts a smaller number ahead of a larger one, so the restarts come to an end. Equal
  // numbers can still change places: in 2, 2, 1 the first 2 is swapped behind the second. The cost
  // grows quickly with length, so this suits short lists.
  T* a = first;
  while (a && a->next) {
    T* smaller = nullptr;
    for (T* b = a->next; b; b = b->next)
      if (b->number < a->number) {
        smaller = b;
        break;
      }
    if (smaller) {
      Swap_(first, last, a, smaller);
      a = first;
    } else {
      a = a->next;
    }
  }
}

}  // namespace

Proof_Record* New_Proof() {
  // The braces zero every field, so the list ends, notes and selections start out null and
  // Free_Proof can handle a proof that was never filled.
  auto* p = new (std::nothrow) Proof_Record{};
  if (!p) {
    Allocation_Failed_("Nachweis kann nicht erzeugt werden!"_cp);
    return nullptr;
  }
  Append_(Current_Proofs.first, Current_Proofs.last, p);
  return p;
}

namespace {

Extremal_Rule_Record* New_Rule(Proof_Record* proof, bool at_head) {
  if (!proof) return nullptr;
  auto* r = new (std::nothrow) Extremal_Rule_Record{};
  if (!r) {
    Allocation_Failed_("Extremierung kann nicht erzeugt werden!"_cp);
    return nullptr;
  }
  r->proof = proof;
  // An empty list takes the append path even for a head insert, because the last pointer has to be
  // set as well.
  if (at_head && proof->first_extremal_rule) {
    r->next = proof->first_extremal_rule;
    proof->first_extremal_rule->previous = r;
    proof->first_extremal_rule = r;
  } else {
    Append_(proof->first_extremal_rule, proof->last_extremal_rule, r);
  }
  return r;
}

}  // namespace

Extremal_Rule_Record* New_Extremal_Rule(Proof_Record* proof) { return New_Rule(proof, false); }
Extremal_Rule_Record* Prepend_Extremal_Rule(Proof_Record* proof) { return New_Rule(proof, true); }

Load_Collective_Record* New_Load_Collective(Proof_Record* proof) {
  if (!proof) return nullptr;
  auto* c = new (std::nothrow) Load_Collective_Record{};
  if (!c) {
    Allocation_Failed_("Lastkollektiv kann nicht erzeugt werden!"_cp);
    return nullptr;
  }
  c->proof = proof;
  Append_(proof->first_collective, proof->last_collective, c);
  return c;
}

// The collective itself must not be null. With duplicate numbers the first entry wins, and the
// pointer returned is valid only as long as the entries array is.
const Collective_Entry* Find_Collective_Entry(const Load_Collective_Record* collective, int number) {
  if (!collective->entries) return nullptr;
  for (int i = 0; i < collective->entry_count; ++i)
    if (collective->entries[i].number == number) return &collective->entries[i];
  return nullptr;
}

Generation_Rule_Record* New_Generation_Rule(Proof_Record* proof) {
  if (!proof) return nullptr;
  auto* g = new (std::nothrow) Generation_Rule_Record{};
  if (!g) {
    Allocation_Failed_("Lastkollektiv-Generierungsvorschrift kann nicht erzeugt werden!"_cp);
    return nullptr;
  }
  g->kind = 1;
  g->switch_value = 1;
  g->proof = proof;
  Append_(proof->first_generation_rule, proof->last_generation_rule, g);
  return g;
}

// Works on a rule in any state of filling, as std::free accepts a null entries pointer. The
// caller's pointer is dead afterwards.
void Free_Extr(Extremal_Rule_Record* rule) {
  if (!rule) return;
  std::free(rule->entries);
  if (rule->proof) {
    Unlink_(rule->proof->first_extremal_rule, rule->proof->last_extremal_rule, rule);
    // Balances the increment the caller made after construction; a rule whose creation was not
    // counted would leave the count one too low.
    --rule->proof->extremal_rule_count;
  } else {
    Trace_Printf("Free_Extr: keine Nachweiszuordnung\n");
  }
  // Without this the global would point to freed memory.
  if (Current_Extremal_Rule == rule) Current_Extremal_Rule = nullptr;
  delete rule;
}

void Free_Load_Collective(Load_Collective_Record* collective) {
  if (!collective) return;
  std::free(collective->entries);
  if (collective->proof) {
    Unlink_(collective->proof->first_collective, collective->proof->last_collective, collective);
    --collective->proof->collective_count;
  }
  if (Current_Collective == collective) Current_Collective = nullptr;
  delete collective;
}

void Free_Generation_Rule(Generation_Rule_Record* rule) {
  if (!rule) return;
  std::free(rule->entries);
  // Lists that were not filled are null, so all three can be freed without a test.
  for (Generation_Rule_Factor* list : rule->factor_lists) std::free(list);
  if (rule->proof) {
    Unlink_(rule->proof->first_generation_rule, rule->proof->last_generation_rule, rule);
    --rule->proof->generation_rule_count;
  }
  if (Current_Generation_Rule == rule) Current_Generation_Rule = nullptr;
  delete rule;
}

void Free_Proof(Proof_Record* proof) {
  // The loops below end because each free call unlinks the head and so moves the proof's first
  // pointer on. This relies on every child's proof pointer naming this proof.
  if (!proof) return;
  while (proof->first_extremal_rule) Free_Extr(proof->first_extremal_rule);
  while (proof->first_collective) Free_Load_Collective(proof->first_collective);
  while (proof->first_generation_rule) Free_Generation_Rule(proof->first_generation_rule);
  // Taken by reference so that the null is stored in the record and not in a copy of the pointer.
  for (int32_t*& selection : proof->selections) {
    std::free(selection);
    selection = nullptr;
  }
  std::free(proof->notes);
  Unlink_(Current_Proofs.first, Current_Proofs.last, proof);
  if (Current_Proof == proof) Current_Proof = nullptr;
  delete proof;
}

void Free_All_Proofs() {
  Free_Kept_Proofs();
  while (Current_Proofs.first) Free_Proof(Current_Proofs.first);
  // The loop has already emptied the list; the resets that follow also drop current pointers to
  // records that were in none of the freed proofs.
  Current_Proofs = Proof_List{nullptr, nullptr};
  Current_Proof = nullptr;
  Current_Extremal_Rule = nullptr;
  Current_Collective = nullptr;
  Current_Generation_Rule = nullptr;
}

int Count_Proofs() {
  int n = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) ++n;
  return n;
}

int Count_All_Active_Proofs() {
  int n = 0;
  // An active value of 3 counts, a value of 2 does not.
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->active & 1) ++n;
  return n;
}

int Proof_Index(const Proof_Record* proof) {
  int i = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next, ++i)
    if (p == proof) return i;
  return 0;
}

int Max_Generation_Rule_Number(const Proof_Record* proof) {
  // Starting at 0 means that a proof without rules, or with negative numbers only, yields 0. Rules
  // numbered 2, 7 and 4 yield 7.
  int best = 0;
  if (!proof) return 0;
  for (const Generation_Rule_Record* g = proof->first_generation_rule; g; g = g->next)
    if (g->number > best) best = g->number;
  return best;
}

void Sort_Proofs_By_Number() { Sort_(Current_Proofs.first, Current_Proofs.last); }

// Takes the addresses of the list ends because a swap may replace the first or last record; pass
// the proof's own fields, not copies of them.
void Sort_Extremal_Rules_By_Number(Extremal_Rule_Record** first, Extremal_Rule_Record** last) {
  if (first && last) Sort_(*first, *last);
}

void Sort_Collectives_By_Number(Load_Collective_Record** first, Load_Collective_Record** last) {
  if (first && last) Sort_(*first, *last);
}

// Reaches the list ends through the proof, so unlike the two sorts above it needs no end pointers;
// a null proof is ignored.
void Sort_Generation_Rules_By_Number(Proof_Record* proof) {
  if (proof) Sort_(proof->first_generation_rule, proof->last_generation_rule);
}
