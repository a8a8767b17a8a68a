// Writers and readers of proof management's blocks in the component file.

#include "proofs/model/proof_blocks.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "annex/na_ec0_handover.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text_blocks.hpp"
#include "host/messages.h"
#include "proofs/model/block_buffer.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_content_hooks.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/proof_update.hpp"

namespace {

// A proof whose type the definition file lacks, with what its type would
// have said: the id and the number of option values.
struct Kept_Proof {
  // Taken out of the Current_Proofs list and held only here until Free_Kept_Proofs frees it.
  Proof_Record* proof;
  // Written back in place of the id of the missing type record, so saving does not lose it.
  int type_id;
  int option_count;
};
// Filled by Keep_Aside while reading; the writer appends these proofs after the linked ones and
// includes them in the block's count.
std::vector<Kept_Proof> g_kept;

// A null name is written as an empty quoted string, so the reader still finds a name in this
// place.
void Write_Name(std::FILE* f, const char* name) {
  std::fprintf(f, "%c%s%c\n", kQuoteOpen, name ? name : "", kQuoteClose);
}

// A list of ids: the count in six columns, at most 30 ids a line, every
// continuation line beginning with six blanks.
void Write_Selection(std::FILE* f, const int32_t* list) {
  // Element 0 of the list is the count and the ids start at element 1; a null list or a negative
  // count is written as 0.
  const int n = list ? std::max(list[0], 0) : 0;
  std::fprintf(f, "%6d", n);
  for (int i = 0; i < n; ++i) {
    if (i > 0 && i % 30 == 0) std::fputs("\n      ", f);
    std::fprintf(f, " %d", list[i + 1]);
  }
  std::fputc('\n', f);
}

// The writer counts the lists themselves instead of using the counters in the proof, so the
// numbers in the head line match the records that follow.
template <class Record>
int Count_List(const Record* r) {
  int n = 0;
  for (; r; r = r->next) ++n;
  return n;
}

// Writes one proof in the order in which Block_Reader takes it in: head, name, selections,
// options, extremal rules, collectives, generation rules, notes. The type id and option count are
// arguments because a proof set aside has no type record to supply them. A change of order or
// columns here needs the same change in the reader and a new block version.
void Write_Proof(std::FILE* f, const Proof_Record& p, int type_id, int option_count) {
  const int rules = Count_List(p.first_extremal_rule);
  const int collectives = Count_List(p.first_collective);
  const int generation_rules = Count_List(p.first_generation_rule);
  std::fprintf(f, " %d %d %d %d %d %d %d %d %d ", p.number, type_id, p.active, rules, collectives,
               generation_rules, p.selection_modes[0], p.selection_modes[1], p.selection_modes[2]);
  Write_Name(f, p.name);
  for (const int32_t* list : p.selections) Write_Selection(f, list);
  // Keeps the loop below inside the options array, whatever count the type names.
  option_count = std::clamp(option_count, 0, kProof_Option_Capacity);
  std::fprintf(f, "%6d", option_count);
  for (int i = 0; i < option_count; ++i) std::fprintf(f, " %d", p.options[i]);
  std::fputc('\n', f);
  for (const Extremal_Rule_Record* r = p.first_extremal_rule; r; r = r->next) {
    // A record without an entry array is written with count 0, so the reader expects no entry
    // lines after it.
    const int n = r->entries ? std::max(r->entry_count, 0) : 0;
    std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d %d ", r->number, n, r->kind,
                 r->combination_rule[0], r->combination_rule[1], r->basis[0], r->basis[1],
                 r->limit_state[0], r->limit_state[1], r->combination_type[0],
                 r->combination_type[1], r->variant[0], r->variant[1]);
    Write_Name(f, r->name);
    for (int i = 0; i < n; ++i) {
      const Extremal_Entry& e = r->entries[i];
      std::fprintf(f, "          %d %f %f %f %f\n", e.number, e.psi_dom, e.psi_sub, e.gamma_sup,
                   e.gamma_inf);
    }
  }
  for (const Load_Collective_Record* c = p.first_collective; c; c = c->next) {
    const int n = c->entries ? std::max(c->entry_count, 0) : 0;
    // The columns differ from those of an extremal rule: there is no kind, and the variant pair
    // comes second.
    std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d ", c->number, n,
                 c->combination_rule[0], c->combination_rule[1], c->variant[0], c->variant[1],
                 c->limit_state[0], c->limit_state[1], c->combination_type[0],
                 c->combination_type[1], c->collective_class[0], c->collective_class[1]);
    Write_Name(f, c->name);
    for (int i = 0; i < n; ++i) {
      const Collective_Entry& e = c->entries[i];
      // The product of psi and gamma is not stored; Read_Collective forms it again.
      std::fprintf(f, "          %d %d %f %f\n", e.number, e.unfavourable, e.psi, e.gamma);
    }
  }
  for (const Generation_Rule_Record* g = p.first_generation_rule; g; g = g->next) {
    const int n = g->entries ? std::max(g->entry_count, 0) : 0;
    const int32_t* s = g->generation_settings;
    // Setting 4 stands after settings 5 and 6 because it is the column that blocks before version
    // 4 lack; at the end of the numbers it leaves the older columns in place.
    std::fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d ", g->number, g->collectives_yielded, n,
                 g->combination_rule, s[0], s[1], s[2], s[3], s[5], s[6], s[4]);
    Write_Name(f, g->name);
    for (int i = 0; i < n; ++i) {
      const Generation_Rule_Entry& e = g->entries[i];
      std::fprintf(f, "          %d %d %d %d\n", e.kind, e.number, e.value, e.grouping);
    }
    // Part of the block from version 3 on, as the notes below are from version 5 on.
    Write_Generation_Extension(f, g);
  }
  Write_Text_Block(f, p.notes);
}

// Starts its lines with the words that Settings_Reader looks for, in the same order. The words
// must stay free of blanks, since they are read back as single tokens.
void Write_Settings(std::FILE* f, const Proof_Settings& s) {
  std::fprintf(f, "Snow: %d\n", s.snow_above_1000m);
  std::fprintf(f, "Para: %d %d", s.din18800_principle, s.permanent_variant);
  for (double v : s.concrete_factors) std::fprintf(f, " %.2f", v);
  std::fprintf(f, "\nHolz: %d %d %d %d %.2f %.2f %.2f %.2f", s.service_class, s.standard_gamma_m,
               s.standard_kmod, s.reserved_timber, s.gamma_m_persistent, s.gamma_m_earthquake,
               s.gamma_m_accidental, s.kdef);
  for (double v : s.kmod) std::fprintf(f, " %.2f", v);
  std::fprintf(f, "\nmore: %d", s.recommended_limits);
  // Written without decimals, so a limit of 300.4 comes back as 300.
  for (double v : s.deflection_limits) std::fprintf(f, " %.0f", v);
  // The closing 0 carries no setting; the reader takes it in and drops it.
  std::fprintf(f, "\nrest: %d 0\n", s.automatic_rules);
}

// Reading ----------------------------------------------------------------

bool Int(std::FILE* f, int32_t& v) {
  // Goes through a local variable, so v keeps its value when no number is found. Leading blanks
  // and line ends are skipped, which is why the line breaks inside the number lists do not matter
  // to the reader.
  int x = 0;
  if (std::fscanf(f, "%d", &x) != 1) return false;
  v = x;
  return true;
}

bool Dbl(std::FILE* f, double& v) { return std::fscanf(f, "%lf", &v) == 1; }

// «name» cut to `length` characters and padded with blanks to it.
bool Name(std::FILE* f, char* out, int length) {
  char buffer[256];
  if (Read_Quoted_Long_String(f, buffer) < 0) return false;
  // The target needs room for length + 1 characters. With length 30, a name of 5 characters gets
  // 25 blanks and one of 40 loses its last 10.
  std::snprintf(out, static_cast<std::size_t>(length) + 1, "%-*.*s", length, length, buffer);
  return true;
}

// A count read from the block that drives an allocation; false (after a
// trace line) when it is beyond any sound block.
bool Sound_Count(int n, const char* what) {
  // Tests the upper bound only; zero and negative counts pass and are dealt with by the callers.
  if (n <= kProof_Block_Count_Max) return true;
  Trace_Printf("Read_NACHWEISE_Block: %s: Anzahl %d zu gross, Lesen beendet\n", what, n);
  return false;
}

template <class T>
T* Alloc_Entries(int n) {
  // The memory is zeroed and comes from calloc, so it must go back through std::free, and T has to
  // be a plain data type.
  return static_cast<T*>(std::calloc(static_cast<std::size_t>(n), sizeof(T)));
}

// The replacement of a negative half from the proof type's columns.
void Fill_Negative(int32_t& value, int32_t column) {
  // A value of 0 or more, 0 included, is kept as stored.
  if (value < 0) value = column;
}

// Reads the proofs strictly forward, with the block version deciding which fields are expected.
// The record readers report whether to go on, to skip to the next kind of record or to end the
// reading. Records made before a break stay in place.
class Block_Reader {
 public:
  // The stream is borrowed: it is neither opened nor closed here, and it must already stand behind
  // the version number.
  Block_Reader(std::FILE* f, int version) : f_(f), version_(version) {}

  // The proofs; false when the reading ended before the settings lines.
  bool Read_Proofs(int count) {
    for (int k = 0; k < count; ++k) {
      int32_t head[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      const int n = version_ >= 2 ? 9 : 8;
      // Maps the numbers in the file to their places in head. In version 1 the sixth number is the
      // first selection mode and goes to head[6], while head[5], the number of generation rules,
      // stays 0.
      int32_t* slots[9];
      for (int i = 0, j = 0; i < 9; ++i) {
        if (n == 8 && i == 5) continue;  // no generation rules in version 1
        slots[j++] = &head[i];
      }
      for (int i = 0; i < n; ++i)
        if (!Int(f_, *slots[i])) return false;
      char name[51];
      // The name is read before the record is made, so a missing name leaves no half-filled proof;
      // the settings lines are still tried.
      if (!Name(f_, name, 50)) return true;
      Proof_Record* p = New_Proof();
      if (!p) return false;
      std::memcpy(p->name, name, sizeof name);
      p->number = head[0];
      p->active = head[2];
      for (int i = 0; i < kProof_Object_Type_Capacity; ++i) p->selection_modes[i] = head[6 + i];
      p->type = Find_Proof_Type(head[1]);
      p->tree_state = 2;
      // Defaults come first and the stored options then overwrite the leading ones. If the type
      // has 12 options and the block holds 10, the last two keep their defaults.
      if (p->type)
        for (int i = 0; i < kProof_Option_Capacity; ++i) p->options[i] = p->type->options[i].default_value;
      int option_count = 0;
      // The result is tested only after the proof has been set aside, so a proof of unknown type
      // is set aside even when its body breaks off.
      const bool whole = Read_Proof_Body(*p, head[3], head[4], head[5], option_count);
      // Has to follow the body, which supplies the option count; the count stays 0 if the reading
      // ended before the options.
      if (!p->type) Keep_Aside(p, head[1], option_count);
      if (!whole) return false;
    }
    return true;
  }

 private:
  bool Read_Proof_Body(Proof_Record& p, int rules, int collectives, int generation_rules,
                       int& option_count) {
    for (int32_t*& list : p.selections) {
      int32_t n = 0;
      if (!Int(f_, n)) return false;
      if (n <= 0) continue;
      if (!Sound_Count(n, "Auswahl")) return false;
      // One element more than there are ids, for the count in element 0.
      list = Alloc_Entries<int32_t>(n + 1);
      if (!list) return false;
      list[0] = n;
      for (int i = 1; i <= n; ++i)
        if (!Int(f_, list[i])) {
          // A half-read list is dropped whole, so a list that stays has as many ids as its element
          // 0 says.
          std::free(list);
          list = nullptr;
          return false;
        }
    }
    int32_t n = 0;
    if (!Int(f_, n)) return false;
    if (!Sound_Count(n, "Optionen")) return false;
    for (int i = 0; i < n; ++i) {
      int32_t v = 0;
      if (!Int(f_, v)) return false;
      // Values beyond the capacity are read but not stored, which keeps the stream in step for the
      // rules that follow.
      if (i < kProof_Option_Capacity) p.options[i] = v;
    }
    // Has to match what was stored above, because for a proof set aside this number decides how
    // many options are written back.
    option_count = std::clamp<int>(n, 0, kProof_Option_Capacity);
    for (int k = 0; k < rules; ++k) {
      const int r = Read_Extremal_Rule(p);
      // An error ends the whole reading, while a record that is not there ends only this loop and
      // lets the collectives be tried.
      if (r < 0) return false;
      if (r == 0) break;
    }
    for (int k = 0; k < collectives; ++k) {
      const int r = Read_Collective(p);
      if (r < 0) return false;
      if (r == 0) break;
    }
    if (version_ >= 2)
      for (int k = 0; k < generation_rules; ++k) {
        const int r = Read_Generation_Rule(p);
        if (r < 0) return false;
        if (r == 0) break;
      }
    if (version_ >= 5) p.notes = Read_Text_Block(f_);
    return true;
  }

  // 1 read, 0 not there (the next kind follows), -1 the reading ends.
  int Read_Extremal_Rule(Proof_Record& p) {
    // Holds number, entry count, kind and then five pairs. They and the name are read before a
    // record is made, so a 0 result adds nothing to the proof.
    int32_t v[13];
    for (int32_t& x : v)
      if (!Int(f_, x)) return 0;
    char name[31];
    if (!Name(f_, name, 30)) return 0;
    Extremal_Rule_Record* r = New_Extremal_Rule(&p);
    if (!r) return -1;
    ++p.extremal_rule_count;
    std::memcpy(r->name, name, sizeof name);
    r->number = v[0];
    r->kind = v[2];
    int32_t* pairs[5] = {r->combination_rule, r->basis, r->limit_state, r->combination_type,
                         r->variant};
    // Pair i comes from v[3 + 2i] and v[4 + 2i]; the limit states, i = 2, come from v[7] and v[8].
    for (int i = 0; i < 5; ++i) pairs[i][0] = v[3 + 2 * i], pairs[i][1] = v[4 + 2 * i];
    // Without a type record the negative values stay and are written back as they came. Basis and
    // variant are not filled in either case.
    if (const Proof_Type_Record* t = p.type) {
      Fill_Negative(r->combination_rule[0], t->combination_rules);
      Fill_Negative(r->combination_rule[1], t->default_combination_rule);
      Fill_Negative(r->limit_state[0], t->limit_states);
      Fill_Negative(r->limit_state[1], t->limit_states);
      Fill_Negative(r->combination_type[0], t->combination_types);
      Fill_Negative(r->combination_type[1], t->default_combination_type);
    }
    const int n = v[1];
    // A rule without entries is complete and counts as read.
    if (n <= 0) return 1;
    if (!Sound_Count(n, "Extremierung")) return -1;
    r->entries = Alloc_Entries<Extremal_Entry>(n);
    if (!r->entries) return -1;
    for (int i = 0; i < n; ++i) {
      Extremal_Entry& e = r->entries[i];
      if (!(Int(f_, e.number) && Dbl(f_, e.psi_dom) && Dbl(f_, e.psi_sub) && Dbl(f_, e.gamma_sup) &&
            Dbl(f_, e.gamma_inf))) {
        std::free(r->entries);
        r->entries = nullptr;
        return -1;
      }
    }
    // Set only after the last entry has been read, so the count does not refer to an array freed
    // above.
    r->entry_count = n;
    return 1;
  }

  // Works like Read_Extremal_Rule, with the same three results, but with twelve leading numbers,
  // no kind and a class pair at the end.
  int Read_Collective(Proof_Record& p) {
    int32_t v[12];
    for (int32_t& x : v)
      if (!Int(f_, x)) return 0;
    char name[31];
    if (!Name(f_, name, 30)) return 0;
    Load_Collective_Record* c = New_Load_Collective(&p);
    if (!c) return -1;
    ++p.collective_count;
    std::memcpy(c->name, name, sizeof name);
    c->number = v[0];
    int32_t* pairs[5] = {c->combination_rule, c->variant, c->limit_state, c->combination_type,
                         c->collective_class};
    // Pairs begin at v[2] here, so the variant, i = 1, comes from v[4] and v[5].
    for (int i = 0; i < 5; ++i) pairs[i][0] = v[2 + 2 * i], pairs[i][1] = v[3 + 2 * i];
    if (const Proof_Type_Record* t = p.type) {
      Fill_Negative(c->combination_rule[0], t->combination_rules);
      Fill_Negative(c->combination_rule[1], t->default_combination_rule);
      Fill_Negative(c->limit_state[0], t->limit_states);
      Fill_Negative(c->limit_state[1], t->limit_states);
      Fill_Negative(c->combination_type[0], t->combination_types);
      Fill_Negative(c->combination_type[1], t->default_combination_type);
    }
    const int n = v[1];
    if (n <= 0) return 1;
    if (!Sound_Count(n, "Lastkollektiv")) return -1;
    c->entries = Alloc_Entries<Collective_Entry>(n);
    if (!c->entries) return -1;
    for (int i = 0; i < n; ++i) {
      Collective_Entry& e = c->entries[i];
      if (!(Int(f_, e.number) && Int(f_, e.unfavourable) && Dbl(f_, e.psi) && Dbl(f_, e.gamma))) {
        std::free(c->entries);
        c->entries = nullptr;
        return -1;
      }
      // Compare_Lkoms works on this product, so it has to be set for collectives that are read as
      // well: psi 0.7 and gamma 1.5 give 1.05, compared as 1050 thousandths.
      e.factor = e.psi * e.gamma;
    }
    c->entry_count = n;
    return 1;
  }

  int Read_Generation_Rule(Proof_Record& p) {
    // Zeroed because versions 2 and 3 store only ten numbers; setting 4, taken from v[10], is then
    // 0.
    int32_t v[11] = {};
    const int n_ints = version_ >= 4 ? 11 : 10;
    for (int i = 0; i < n_ints; ++i)
      if (!Int(f_, v[i])) return 0;
    char name[31];
    if (!Name(f_, name, 30)) return 0;
    Generation_Rule_Record* g = New_Generation_Rule(&p);
    if (!g) return -1;
    ++p.generation_rule_count;
    std::memcpy(g->name, name, sizeof name);
    g->number = v[0];
    g->collectives_yielded = v[1];
    g->combination_rule = v[3];
    int32_t* s = g->generation_settings;
    // Follows the writer's column order, in which setting 4 comes last.
    s[0] = v[4], s[1] = v[5], s[2] = v[6], s[3] = v[7], s[5] = v[8], s[6] = v[9], s[4] = v[10];
    const int n = v[2];
    // Having no entries does not end the function here, because the extension further down still
    // has to be taken from the stream.
    if (n > 0) {
      if (!Sound_Count(n, "Generierungsvorschrift")) return -1;
      g->entries = Alloc_Entries<Generation_Rule_Entry>(n);
      if (!g->entries) return -1;
      for (int i = 0; i < n; ++i) {
        Generation_Rule_Entry& e = g->entries[i];
        if (!(Int(f_, e.kind) && Int(f_, e.number) && Int(f_, e.value) && Int(f_, e.grouping))) {
          std::free(g->entries);
          g->entries = nullptr;
          return -1;
        }
      }
      g->entry_count = n;
    }
    if (version_ >= 3) Read_Generation_Extension(f_, g);
    return 1;
  }

  // Unlinks the proof from the Current_Proofs list, ends and neighbours alike, and hands it to
  // g_kept. Code that walks the list therefore does not meet this proof, which has no type.
  void Keep_Aside(Proof_Record* p, int type_id, int option_count) {
    if (Current_Proofs.last == p) Current_Proofs.last = p->previous;
    if (Current_Proofs.first == p) Current_Proofs.first = p->next;
    if (p->previous) p->previous->next = p->next;
    if (p->next) p->next->previous = p->previous;
    // Cleared so that the proof no longer points into a list it has left.
    p->previous = p->next = nullptr;
    g_kept.push_back(Kept_Proof{p, type_id, option_count});
  }

  std::FILE* f_;
  int version_;
};

// The settings lines, each after its leading word; a word that is not there
// is left for the next line's test.
class Settings_Reader {
 public:
  explicit Settings_Reader(std::FILE* f) : f_(f) {}
  // Tries the lines in the order in which they are written. A missing line costs only its own
  // values, because the word found in its place is kept for the next test.
  void Read(Proof_Settings& s) {
    // A missing line, an unreadable number and a negative value all end as 0.
    if (!Word("Snow:") || !Int(f_, s.snow_above_1000m) || s.snow_above_1000m < 0)
      s.snow_above_1000m = 0;
    bool pair = false;
    if (Word("Para:")) {
      bool ok = Int(f_, s.din18800_principle) && Int(f_, s.permanent_variant);
      for (int i = 0; ok && i < 6; ++i) ok = Dbl(f_, s.concrete_factors[i]);
      // The last two factors are read into locals and taken over only as a pair, so one value
      // alone does not replace half of it.
      double c = 0.0, st = 0.0;
      if (ok && Dbl(f_, c) && Dbl(f_, st)) {
        s.concrete_factors[6] = c;
        s.concrete_factors[7] = st;
        pair = true;
      }
    }
    // Used when the line is missing or ends before both factors.
    if (!pair) {
      s.concrete_factors[6] = 1.5;
      s.concrete_factors[7] = 1.15;
    }
    if (Word("Holz:") && Int(f_, s.service_class) && Int(f_, s.standard_gamma_m) &&
        Int(f_, s.standard_kmod) && Int(f_, s.reserved_timber)) {
      double* d[] = {&s.gamma_m_persistent, &s.gamma_m_earthquake, &s.gamma_m_accidental, &s.kdef,
                     &s.kmod[0], &s.kmod[1], &s.kmod[2], &s.kmod[3], &s.kmod[4]};
      // Stops at the first missing number; the values after it keep what they held before.
      for (double* v : d)
        if (!Dbl(f_, *v)) break;
    }
    if (Word("more:") && Int(f_, s.recommended_limits))
      for (double& v : s.deflection_limits)
        if (!Dbl(f_, v)) break;
    int32_t zero = 0;
    // The result for the closing number is ignored, so a line without it is accepted too.
    if (Word("rest:") && Int(f_, s.automatic_rules)) Int(f_, zero);
    else s.automatic_rules = 0;
  }

 private:
  // Takes a new word from the stream only when none is waiting. If the block starts with
  // \"Para:\", the test for \"Snow:\" fails and leaves it in pending_, and the test for \"Para:\"
  // then succeeds without reading.
  bool Word(const char* word) {
    if (pending_.empty()) {
      char buffer[32];
      // The width leaves room for the terminator in the 32-character buffer.
      if (std::fscanf(f_, "%31s", buffer) != 1) return false;
      pending_ = buffer;
    }
    if (pending_ != word) return false;
    pending_.clear();
    return true;
  }
  std::FILE* f_;
  // The word read but not yet matched; empty when the next test has to read.
  std::string pending_;
};

void Warning_Box(const std::vector<std::string>& lines) {
  Init_Message();
  Set_Message_Title("Warnung");
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  for (const std::string& line : lines) Fill_Message(line.c_str());
  Draw_Message();
}

// Collects the proofs set aside in one warning and writes a trace line for each. Does nothing when
// there are none.
void Report_Kept_Proofs() {
  if (g_kept.empty()) return;
  std::vector<std::string> lines;
  lines.emplace_back("Nachweise mit einem Nachweistyp, den die");
  lines.emplace_back("Nachweisdefinitionsdatei nicht kennt:");
  std::string line;
  for (const Kept_Proof& k : g_kept) {
    char item[48];
    std::snprintf(item, sizeof item, "Nachweis %d (Typ %d)", k.proof->number, k.type_id);
    // Starts a new line when the text so far and the item pass 60 characters, the separator not
    // counted. An item has at most 47 characters, so an empty line is not pushed ahead of the
    // first one.
    if (line.size() + std::strlen(item) > 60) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ", ";
    line += item;
    Trace_Printf("Read_NACHWEISE_Block: Nachweis %d: Nachweistyp %d unbekannt, beiseitegelegt\n",
                 k.proof->number, k.type_id);
  }
  lines.push_back(line);
  const char* kept = "Sie bleiben unverändert erhalten und werden"_cp;
  const char* saved = "mit den übrigen Nachweisen gespeichert."_cp;
  lines.emplace_back(kept);
  lines.emplace_back(saved);
  Warning_Box(lines);
}

// Leaves the field untouched when no quoted string can be read.
bool Read_Text_Field(std::FILE* f, char* field, std::size_t size) {
  char buffer[256];
  if (Read_Quoted_Long_String(f, buffer) < 0) return false;
  Copy_Cut_String(field, buffer, size);  // the field's own writer never writes more
  return true;
}

}  // namespace

int Count_Kept_Proofs() { return static_cast<int>(g_kept.size()); }

void Free_Kept_Proofs() {
  std::vector<Kept_Proof> kept;
  // Empties the shared list before the first proof is freed, so g_kept holds no pointer to a freed
  // record in the meantime.
  kept.swap(g_kept);
  for (Kept_Proof& k : kept) Free_Proof(k.proof);
}

// Writes the whole block into a buffer and passes it to the stream only at the end; the early
// exits return -1 before anything has reached the stream.
int Write_NACHWEISE_Block(std::FILE* stream) {
  // The type records supply the ids and option counts written below, so nothing is written without
  // them.
  if (!Proof_Types_Loaded && !Load_Proof_Types()) {
    Trace_Printf("Write_NACHWEISE_Block: Nachweistypen (%s) nicht geladen, Block nicht geschrieben\n",
                 Proof_Module.definition_file_name);
    return -1;
  }
  if (!stream) return -1;
  Install_Proof_Hooks();
  Copy_NA_EC0_Factors();
  Block_Buffer buffer;
  std::FILE* f = buffer.stream();
  if (!f) return -1;
  // The proofs set aside count too, since they follow in the same form and the reader takes
  // exactly this many.
  std::fprintf(f, "\nNACHWEISE-2003 %d\n%d\n", Count_Proofs() + Count_Kept_Proofs(),
               kProof_Block_Version);
  for (const Proof_Record* p = Current_Proofs.first; p; p = p->next)
    Write_Proof(f, *p, p->type ? p->type->id : 0, p->type ? p->type->option_count : 0);
  // Passes the remembered id and option count, since these proofs have no type record to ask.
  for (const Kept_Proof& k : g_kept) Write_Proof(f, *k.proof, k.type_id, k.option_count);
  Write_Settings(f, Current_Proof_Settings);
  return buffer.Flush_To(stream);
}

// Replaces the current proofs by those of the stream. The type definitions are needed first,
// because they decide which proofs are linked and which are set aside.
void Read_NACHWEISE_Block(std::FILE* f) {
  if (!Proof_Types_Loaded && !Load_Proof_Types()) return;
  // Comes before the test of the stream, so a null stream still clears the current proofs.
  Free_All_Proofs();
  if (!f) return;
  int count = 0;
  int version = 0;
  if (Find_Keyword_Line("NACHWEISE-2003", f, &count)) {
    if (std::fscanf(f, "%d", &version) != 1) return;
  } else if (Find_Keyword_Line("NACHWEISE-2001", f, &count)) {
    // The older keyword is not followed by a version number; it stands for version 1 itself.
    version = 1;
  } else {
    No_Proof_Block_Hook(f);
    return;
  }
  // A newer block is still read, as if it had the highest version known here, after a warning that
  // this may fail.
  if (version > kProof_Block_Version) {
    const char* younger = "einer jüngeren Version des Eingabemoduls erzeugt."_cp;
    Warning_Box({"Die das System beschreibende Datei wurde mit", younger,
                 "Der Versuch, die Struktur der definierten",
                 "Nachweise einzulesen, kann hierbei fehlschlagen!"});
    version = kProof_Block_Version;
  }
  Block_Reader reader(f, version);
  const bool to_settings = reader.Read_Proofs(count);
  // After a break inside the proofs the stream does not stand at the settings lines, so they are
  // left out.
  if (to_settings) Settings_Reader(f).Read(Current_Proof_Settings);
  // Runs after a break too, so proofs already set aside are reported in that case as well.
  Report_Kept_Proofs();
}

// Null arguments write the defaults. The result is 1 on success and 0 for a null stream or a
// stream error.
int Write_NACHWEISE_Args(std::FILE* f, const Proof_Sheet_Args* args) {
  if (!f) return 0;
  const Proof_Sheet_Args& a = args ? *args : kDefault_Proof_Sheet_Args;
  std::fprintf(f, "\nNACHWEISE-ARGS %d\n", 0);
  std::fprintf(f, "%d\n", a.option_bits);
  std::fprintf(f, "%d %d %d %d\n", a.proof_number, a.extremal_rule_number, a.collective_number,
               a.generation_rule_number);
  std::fprintf(f, "%d %d %d %d\n", a.reserved[0], a.reserved[1], a.reserved[2], a.reserved[3]);
  return std::ferror(f) ? 0 : 1;
}

Proof_Sheet_Args* Read_NACHWEISE_Args(std::FILE* f) {
  if (!f || !Find_Keyword_Line("NACHWEISE-ARGS", f, nullptr)) return nullptr;
  // Starts as a copy of the defaults and belongs to the caller, who returns it through
  // Free_NACHWEISE_Args.
  auto* a = new (std::nothrow) Proof_Sheet_Args(kDefault_Proof_Sheet_Args);
  if (!a) return nullptr;
  // The order is that of Write_NACHWEISE_Args; the numbers are matched by position alone.
  int32_t* fields[] = {&a->option_bits,           &a->proof_number, &a->extremal_rule_number,
                       &a->collective_number,     &a->generation_rule_number,
                       &a->reserved[0],           &a->reserved[1],  &a->reserved[2],
                       &a->reserved[3]};
  for (int32_t* v : fields)
    if (!Int(f, *v)) {
      // An incomplete block yields null, not a mixture of stored values and defaults.
      delete a;
      return nullptr;
    }
  return a;
}

void Free_NACHWEISE_Args(Proof_Sheet_Args* args) { delete args; }

// Writes the module arguments in the order Read_NACHWEISE_State expects, with texts quoted between
// the numbers; a new field has to go into both functions at the same place.
int Write_NACHWEISE_State(std::FILE* f, const Proof_Module_Args* a) {
  if (!f || !a) return 0;
  std::fprintf(f, "\nNACHWEISE-STATE %d\n", 0);
  std::fprintf(f, "%d\n", a->switches);
  std::fprintf(f, "%d %d %d %d\n", a->lkom_limits[0], a->lkom_limits[1], a->lkom_limits[2],
               a->lkom_limits[3]);
  std::fprintf(f, "%d\n", a->notes_enabled);
  const int32_t* d = a->generation_defaults;
  std::fprintf(f, "%d %d %d %d %d\n", d[0], d[1], d[2], d[3], d[4]);
  std::fprintf(f, "%d\n", a->auto_generation);
  Write_Name(f, a->definition_file_name);
  Write_Name(f, a->factor_file_name);
  std::fprintf(f, "%d\n", a->export_extremal_rules);
  Write_Name(f, a->help_key);
  std::fprintf(f, "%d\n", a->lkom_limit);
  Write_Name(f, a->program_name);
  return std::ferror(f) ? 0 : 1;
}

// Fills the caller's structure directly, so after a result of 0 the fields ahead of the break may
// already hold new values.
int Read_NACHWEISE_State(std::FILE* f, Proof_Module_Args* a) {
  if (!f || !a || !Find_Keyword_Line("NACHWEISE-STATE", f, nullptr)) return 0;
  if (!Int(f, a->switches)) return 0;
  for (int32_t& v : a->lkom_limits)
    if (!Int(f, v)) return 0;
  if (!Int(f, a->notes_enabled)) return 0;
  for (int32_t& v : a->generation_defaults)
    if (!Int(f, v)) return 0;
  if (!Int(f, a->auto_generation)) return 0;
  // A text that cannot be read does not end the reading by itself: the field keeps its former
  // content and the next number is tried.
  Read_Text_Field(f, a->definition_file_name, sizeof a->definition_file_name);
  Read_Text_Field(f, a->factor_file_name, sizeof a->factor_file_name);
  if (!Int(f, a->export_extremal_rules)) return 0;
  Read_Text_Field(f, a->help_key, sizeof a->help_key);
  if (!Int(f, a->lkom_limit)) return 0;
  Read_Text_Field(f, a->program_name, sizeof a->program_name);
  return 1;
}
