// The export of the proofs to the analysis ("#NACHWEISE").

#include "proofs/model/proof_export.hpp"

#include <algorithm>
#include <vector>

#include "annex/na_ec0_handover.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "proofs/model/block_buffer.hpp"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/proof_update.hpp"
#include "proofs/model/timber_rules.hpp"

// Prints the active proofs with their options, rules, collectives and objects into a buffer that
// is handed to the stream only at the end. Extremal rules and load collectives go to the timber
// writer of the proof type if there is one, else to a writer from a table such as this one.
// Generation rules are run during the export, and their results come back through shared
// generation state. A generation that is broken off or exceeds the limit is noted in g_refusal,
// which ends the loops and keeps the buffer from being flushed. The last functions convert option
// values between the order of the type's entries and an array by option id.
const Proof_Export_Writers kDefault_Proof_Export_Writers = {
    Export_Extremal_Rule, Export_Load_Collective, Export_Generation_Rule_Header};

namespace {

// The generation that refused the export running, if any.
struct Refusal {
  bool refused = false;
  int proof_number = 0;
  int rule_number = 0;
};
// The writers' results are ignored, so this is how a refusal deep inside a generation writer
// reaches Write_NACHWEISE_Export, which clears it before it starts.
Refusal g_refusal;

// A proof without a type gives 0. The value 0 passes the linear/nonlinear filter of the export and
// is counted on neither side by Count_Proofs_By_Calculation.
int Proof_Calculation(const Proof_Record* p) { return p && p->type ? p->type->calculation : 0; }

// The count stands in the proof's head line before the objects are written, so its conditions must
// stay the same as those in Write_Objects. With one object type in mode 0 whose table has 12
// entries and another in mode 2 with the selection {3, 5, 7, 9}, the result is 12 + 3 = 15. Other
// modes add nothing. The proof must have a type.
int Object_Count(const Proof_Record& p) {
  const int types = std::min<int>(p.type->object_type_count, kProof_Object_Type_Capacity);
  int n = 0;
  for (int k = 0; k < types; ++k) {
    const int type = p.type->object_types[k];
    if (p.selection_modes[k] == 0 && type >= 0 && type < kProof_Object_Types)
      n += Proof_Object_Tables[type].count;
    else if (p.selection_modes[k] == 2 && p.selections[k])
      n += std::max(p.selections[k][0], 0);
  }
  return n;
}

void Write_Objects(std::FILE* f, const Proof_Record& p) {
  const int types = std::min<int>(p.type->object_type_count, kProof_Object_Type_Capacity);
  for (int k = 0; k < types; ++k) {
    const int type = p.type->object_types[k];
    if (p.selection_modes[k] == 0 && type >= 0 && type < kProof_Object_Types) {
      const Proof_Object_Table& t = Proof_Object_Tables[type];
      for (int i = 0; i < t.count; ++i) std::fprintf(f, "    %d %d /\n", t.entries[i].id, type);
    } else if (p.selection_modes[k] == 2 && p.selections[k]) {
      // Place 0 of a selection holds the number of ids, so the ids themselves start at place 1. A
      // count of zero or less writes no line, as in Object_Count.
      for (int i = 1; i <= p.selections[k][0]; ++i)
        std::fprintf(f, "    %d %d /\n", p.selections[k][i], type);
    }
  }
}

// Writes the values by option id, with 0 for ids that have no entry, up to the highest id used. A
// check box with id 1 and value 1 and a radio group with id 3 and value 2 give " 1 0 2 /"; a type
// without such options gives just " /".
void Write_Option_Line(std::FILE* f, const Proof_Record& p) {
  int slots[100] = {};
  bool radio_filled[100] = {};
  int highest = 0;
  const int n = std::min(p.type->option_count, kProof_Option_Capacity);
  for (int i = 0; i < n; ++i) {
    const Proof_Option_Entry& e = p.type->options[i];
    // The id is the index into the two arrays of 100 places, so ids outside 1..99 must be left
    // out.
    if (e.id < 1 || e.id > 99) continue;
    if (e.kind == 1) {
      slots[e.id] = p.options[i];
    } else if (e.kind == 2) {
      // Radio buttons of one group share an id; the value of the first entry counts and later ones
      // are passed over.
      if (radio_filled[e.id]) continue;
      radio_filled[e.id] = true;
      slots[e.id] = p.options[i];
    } else {
      continue;
    }
    highest = std::max(highest, e.id);
  }
  for (int id = 1; id <= highest; ++id) std::fprintf(f, " %d", slots[id]);
  std::fputs(" /\n", f);
}

void Write_Collective_Record(std::FILE* f, const Load_Collective_Record& c, int flags) {
  // A missing entry array counts as 0 entries, so the count in the head line agrees with the lines
  // that follow.
  const int n = c.entries ? std::max(c.entry_count, 0) : 0;
  std::fprintf(f, "    %d %d %d '%s' /\n", c.number, flags, n, c.name);
  for (int i = 0; i < n; ++i)
    std::fprintf(f, "        %d %f %f /\n", c.entries[i].number, c.entries[i].psi, c.entries[i].gamma);
}

void Refuse(const Proof_Record* proof, const Generation_Rule_Record* rule) {
  // Only the first refusal is kept and shown; further ones would otherwise open another message
  // box and replace the numbers.
  if (g_refusal.refused) return;
  g_refusal = Refusal{true, proof ? proof->number : 0, rule ? rule->number : 0};
  char line[96];
  std::snprintf(line, sizeof line, "Nachweis %d, Generierungsvorschrift %d:", g_refusal.proof_number,
                g_refusal.rule_number);
  Show_Message_Box_Lines(line, Generation_Aborted ? "Generierung abgebrochen," : "mehr Lastkollektive als die Grenze,",
                         "keine Nachweise an die Berechnung ausgegeben!");
  Trace_Printf("Write_NACHWEISE_Export: Nachweis %d, Generierungsvorschrift %d: %s, Export abgelehnt\n",
               g_refusal.proof_number, g_refusal.rule_number,
               Generation_Aborted ? "Generierung abgebrochen" : "Grenze der Generierung ueberschritten");
}

}  // namespace

// The flags add up: a rule with basis 0, combination rule 4 and an accidental action gets 1 + 16 +
// 256 = 273. Only the first element of basis and of combination_rule is looked at.
int Extremal_Rule_Export_Flags(const Extremal_Rule_Record* r) {
  if (!r) return 0;
  int flags = 0;
  if (r->basis[0] == 0) flags |= 1;
  if (r->combination_rule[0] == 4) flags |= 16;
  if (Rule_Has_Accidental_Action(r)) flags |= 256;
  if (Rule_Has_Earthquake_Action(r)) flags |= 512;
  return flags;
}

int Collective_Export_Flags(const Load_Collective_Record* c) {
  return (Has_Accidental_Load_Case(c) ? 256 : 0) | (Has_Earthquake_Load_Case(c) ? 512 : 0);
}

int Export_Extremal_Rule(std::FILE* f, const Proof_Record*, const Extremal_Rule_Record* r,
                         int flags) {
  if (!f || !r) return 0;
  const int n = r->entries ? std::max(r->entry_count, 0) : 0;
  int last = std::fprintf(f, "    %d %d %d '%s' /\n", r->number, flags, n, r->name);
  for (int i = 0; i < n; ++i) {
    const Extremal_Entry& e = r->entries[i];
    last = std::fprintf(f, "        %d %f %f %f %f /\n", e.number, e.psi_dom, e.psi_sub, e.gamma_sup,
                        e.gamma_inf);
  }
  // This is the result of the last fprintf, a character count or a negative value on error, and
  // not the number of entries.
  return last;
}

int Export_Load_Collective(std::FILE* f, const Proof_Record*, const Load_Collective_Record* c,
                           int flags) {
  if (!f || !c) return 0;
  Write_Collective_Record(f, *c, flags);
  return 1;
}

int Export_Generated_Collectives(std::FILE* f, const Proof_Record* proof,
                                 const Generation_Rule_Record* rule) {
  if (!f || !proof || !rule) return 0;
  // The steps pass their data on through shared state, not through return values: the collectives
  // are read from Generation_Proof afterwards, and the outcome from Generation_Aborted and
  // N_GENERATED_LKOMS_EXIST.
  Load_Generation_Rule(rule);
  Build_Generation_Factor_Tables();
  Load_Generation_Factors(rule);
  Do_Generate_Lkoms();
  int written = 0;
  // The limit itself is still allowed: with a limit of 500, 500 collectives are written and 501
  // are refused.
  if (Generation_Aborted || N_GENERATED_LKOMS_EXIST > Proof_Module.generation_limit) {
    Refuse(proof, rule);
  } else {
    // The collectives are counted beforehand because their number must precede them in the output.
    int n = 0;
    for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) ++n;
    if (n > 0) {
      std::fprintf(f, " %d /\n", n);
      Timber_Collective_Writer timber =
          Timber_Collective_Writer_Of(proof->type ? proof->type->id : 0);
      for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) {
        const int flags = Collective_Export_Flags(c);
        if (timber) timber(f, proof, c, flags);
        else Write_Collective_Record(f, *c, flags);
      }
      written = n;
    }
  }
  // Runs after a refusal as well, but must stay behind the writing loop, which still reads the
  // collectives of Generation_Proof.
  Prepare_Generation_Proof();
  return written;
}

int Export_Generation_Rule_Header(std::FILE* f, const Proof_Record* proof,
                                  const Generation_Rule_Record* rule, int flags) {
  if (!f || !rule) return 0;
  // The third number, where other records give their entry count, is always 0 here; the generated
  // collectives follow with a count line of their own.
  std::fprintf(f, "    %d %d %d '%s' /\n", rule->number, flags, 0, rule->name);
  return Export_Generated_Collectives(f, proof, rule);
}

int Write_NACHWEISE_Export(std::FILE* stream, int linear, int nonlinear,
                           const Proof_Export_Writers* writers) {
  if (!stream) return -1;
  const Proof_Export_Writers& w = writers ? *writers : kDefault_Proof_Export_Writers;
  // Hooks and annex factors come before the walk over the proofs, so that the values printed are
  // the updated ones.
  Install_Proof_Hooks();
  Copy_NA_EC0_Factors();
  g_refusal = Refusal{};
  Block_Buffer buffer;
  std::FILE* f = buffer.stream();
  if (!f) return -1;
  std::fputs("\n#NACHWEISE\n", f);
  for (const Proof_Record* p = Current_Proofs.first; p && !g_refusal.refused; p = p->next) {
    if (!(p->active & 1) || !p->type) continue;
    const int calculation = Proof_Calculation(p);
    // Only the values 1 and 2 can be filtered out. With linear 0 and nonlinear 1, a proof with
    // calculation 1 is skipped, while 2 and 3 are written.
    if ((calculation == 1 && !linear) || (calculation == 2 && !nonlinear)) continue;
    int rules = 0, collectives = 0, generation_rules = 0;
    for (const Extremal_Rule_Record* r = p->first_extremal_rule; r; r = r->next) ++rules;
    for (const Load_Collective_Record* c = p->first_collective; c; c = c->next) ++collectives;
    for (const Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next) ++generation_rules;
    // Must come before the test below: with extremal rules switched off, a proof that has nothing
    // else is left out entirely.
    if (!Proof_Module.export_extremal_rules) rules = 0;
    if (rules == 0 && collectives == 0 && generation_rules == 0) continue;
    std::fprintf(f, " %d %d %d %d %d '%s' %d /\n /\n", p->number, p->type->id, rules, collectives,
                 Object_Count(*p), p->name, generation_rules);
    Write_Option_Line(f, *p);
    const Timber_Rule_Writer timber_rule = Timber_Rule_Writer_Of(p->type->id);
    const Timber_Collective_Writer timber_collective = Timber_Collective_Writer_Of(p->type->id);
    if (rules > 0)
      for (const Extremal_Rule_Record* r = p->first_extremal_rule; r; r = r->next) {
        const int flags = Extremal_Rule_Export_Flags(r);
        if (timber_rule) timber_rule(f, p, r, flags);
        else if (w.extremal_rule) w.extremal_rule(f, p, r, flags);
      }
    for (const Load_Collective_Record* c = p->first_collective; c; c = c->next) {
      const int flags = Collective_Export_Flags(c);
      if (timber_collective) timber_collective(f, p, c, flags);
      else if (w.collective) w.collective(f, p, c, flags);
    }
    for (const Generation_Rule_Record* g = p->first_generation_rule; g && !g_refusal.refused; g = g->next)
      if (w.generation_rule) w.generation_rule(f, p, g, 0);
    Write_Objects(f, *p);
  }
  // Nothing has reached the stream yet, so leaving here drops the whole block, including the
  // proofs finished before the refusal.
  if (g_refusal.refused) return -1;
  std::fputs(" 0 /\n", f);
  return buffer.Flush_To(stream);
}

int Write_NACHWEISE_Export_Default(std::FILE* stream, int linear, int nonlinear) {
  return Write_NACHWEISE_Export(stream, linear, nonlinear, nullptr);
}

// Both positions count every list element, so inactive proofs count too. The output goes straight
// to the stream without a buffer, and 0 can also mean that the generation yielded nothing or was
// refused.
int Export_Generation_Rule(int proof_position, int rule_position, std::FILE* stream) {
  if (!stream || proof_position < 0 || rule_position < 0) return 0;
  const Proof_Record* p = Current_Proofs.first;
  for (int i = 0; p && i < proof_position; ++i) p = p->next;
  if (!p) return 0;
  const Generation_Rule_Record* g = p->first_generation_rule;
  for (int i = 0; g && i < rule_position; ++i) g = g->next;
  if (!g) return 0;
  return Export_Generated_Collectives(stream, p, g);
}

// A proof with calculation 3 is counted on both sides: the values 1, 3, 3 give linear 3 and
// nonlinear 2. Either pointer may be null.
void Count_Proofs_By_Calculation(int* linear, int* nonlinear) {
  int l = 0, n = 0;
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) {
    const int c = Proof_Calculation(p);
    if (c == 1 || c == 3) ++l;
    if (c == 2 || c == 3) ++n;
  }
  if (linear) *linear = l;
  if (nonlinear) *nonlinear = n;
}

namespace {

const Proof_Type_Record* Type_Of_Id(int id) {
  // The option conversions can be called before anything else has loaded the proof types.
  if (!Proof_Types_Loaded) Load_Proof_Types();
  return Find_Proof_Type(id);
}

// The position of the first of the first `limit` entries with the id that
// is a check box or radio button; -1 when none.
int Entry_Of_Id(const Proof_Type_Record& t, int limit, int id) {
  for (int i = 0; i < limit; ++i)
    if (t.options[i].id == id && (t.options[i].kind == 1 || t.options[i].kind == 2)) return i;
  return -1;
}

}  // namespace

// With entries of ids 5, 2, 2 (a check box and two radio buttons), the values {1, 3, 3} and six
// places, the array becomes {0, 3, 0, 0, 1, 0} and the result is 4. A result of 0 can also mean
// that only id 1 was found.
int Options_To_Indexed(int proof_type_id, const int* values, int value_count, int* indexed,
                       int indexed_count) {
  if (!indexed || indexed_count <= 0) return 0;
  std::fill(indexed, indexed + indexed_count, 0);
  const Proof_Type_Record* t = Type_Of_Id(proof_type_id);
  if (!t || !values) return 0;
  // Keeps the search within the caller's values, the type's entries and the entry capacity; a
  // negative count becomes 0.
  const int limit = std::clamp(std::min(value_count, t->option_count), 0, kProof_Option_Capacity);
  int last = 0;
  for (int id = 1; id <= indexed_count; ++id) {
    const int e = Entry_Of_Id(*t, limit, id);
    if (e < 0) continue;
    indexed[id - 1] = values[e];
    last = id - 1;
  }
  return last;
}

// Only the first entry of a radio group receives the value, the others stay 0: for entries with
// ids 5, 2, 2, the array {0, 3, 0, 0, 1} gives {1, 3, 0}. A null array leaves all values 0 but
// still returns the number of places.
int Options_From_Indexed(int proof_type_id, const int* indexed, int indexed_count, int* values,
                         int value_count) {
  if (!values || value_count <= 0) return 0;
  std::fill(values, values + value_count, 0);
  const Proof_Type_Record* t = Type_Of_Id(proof_type_id);
  if (!t) return 0;
  const int limit = std::clamp(std::min(value_count, t->option_count), 0, kProof_Option_Capacity);
  for (int id = 1; indexed && id <= indexed_count; ++id) {
    const int e = Entry_Of_Id(*t, limit, id);
    if (e >= 0) values[e] = indexed[id - 1];
  }
  return limit;
}
