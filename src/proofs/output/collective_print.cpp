// The generated collectives of a proof in the result document (as a table
// of factors, or as a list for many load cases) and row by row.

#include "proofs/output/collective_print.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "annex/na_ec5_block.hpp"
#include "annex/na_set.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"

namespace {

// Earthquake is tested before accidental, so a collective holding both is labelled "E ". Each
// label is two characters wide, which keeps the columns behind it aligned.
const char* Situation_(const Load_Collective_Record* c) {
  if (Has_Earthquake_Load_Case(c)) return "E ";
  if (Has_Accidental_Load_Case(c)) return "A ";
  return "SV";
}

// A linear search; an id of 0, which the callers use for a proof without a type, matches none of
// the lists given here.
bool Is_(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// kmod and gamma M of the timber types, by the collective's situation.
void Timber(int id, const Load_Collective_Record* c, double* kmod, double* gamma_m) {
  // A collective without an entry array counts as empty whatever entry_count says, so the kmod
  // functions are not given a count for a missing array.
  const int n = c->entries ? c->entry_count : 0;
  // Accidental holds only when there is no earthquake load case, the same priority as in
  // Situation_, so label and factor agree.
  const bool accidental = !Has_Earthquake_Load_Case(c) && Has_Accidental_Load_Case(c);
  const bool earthquake = Has_Earthquake_Load_Case(c);
  // Ids 121 and 125 get kmod and the three gamma M values from the timber rules. The caller's
  // other timber ids, 221 and 225, take the EC5 branch.
  if (id == 121 || id == 125) {
    *kmod = Get_Max_Kmod(n, c->entries);
    double persistent = 0, quake = 0, acc = 0;
    Get_Timber_Gamma_M(&persistent, &quake, &acc);
    *gamma_m = earthquake ? quake : accidental ? acc : persistent;
  } else {
    *kmod = Get_Max_Kmod_EC5(n, c->entries);
    // The block of the annex goes before the proof settings, which serve as fallback when there is
    // none. Here an earthquake collective gets the persistent value, since only the accidental
    // case is told apart.
    const NA_EC5_Block* b = Get_NA_EC5_Block();
    const double persistent = b ? b->gamma_M_sawn : Current_Proof_Settings.gamma_m_persistent;
    const double acc = b ? b->gamma_M_accidental : Current_Proof_Settings.gamma_m_accidental;
    *gamma_m = accidental ? acc : persistent;
  }
}

// The attribute makes the compiler check the arguments against the format string (parameter 2,
// arguments from 3 on). It stands on a separate declaration because GCC does not accept it at this
// place in a function definition.
void Put_(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Put_(std::FILE* f, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
}

}  // namespace

// Returns 1 on every path, also when nothing was written for a null proof or stream, so a caller
// must find out about output in another way. The rule changes only the caption. The columns come
// from the global Proof_Load_Tables, which therefore have to belong to the proof: in the table
// form an entry whose number is not in them does not appear.
int Print_Generated_Collectives(const Proof_Record* proof, const Generation_Rule_Record* rule,
                                std::FILE* f) {
  if (!proof || !f) return 1;
  const int id = proof->type ? proof->type->id : 0;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  // Imperfection columns need calculation 2 and at least one imperfection; otherwise the load
  // cases stand alone.
  const bool with_imps = proof->type && proof->type->calculation == 2 && imps.count > 0;
  const int columns = cases.count + (with_imps ? imps.count : 0);
  const bool bs = Is_(id, {31, 39, 121, 125, 221, 225});
  const bool timber = Is_(id, {121, 125, 221, 225});
  // The extra columns on the right leave less room for load cases, so the limit drops. With 24
  // columns a timber proof (23) goes to the list, while id 31 (25) still gets the table.
  const int limit = timber ? 23 : (id == 31 || id == 39) ? 25 : 26;

  // The last number grows by one with the legend line that is written below for the same
  // condition.
  Put_(f, "#SHOWTABLE\n0 1 %d\n", bs ? 2 : 1);
  if (rule)
    Put_(f, " \xCEHLastkollektive der Generierungsvorschrift %d zum Nachweis %d\xCEr\n",
         rule->number, proof->number);
  else
    Put_(f, " \xCEHLastkollektive zum Nachweis %d\xCEr\n", proof->number);
  // The text is passed as data through %s, not as the format, so a percent sign in it would be
  // printed as it stands.
  Put_(f, "%s",
       " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"_cp);
  if (bs)
    Put_(f, "%s",
         " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n"_cp);

  if (columns < limit) {
    const int kind = bs && with_imps ? 3 : 2;
    Put_(f, "1 0 -1 -1 %d", kind);
    if (columns > 17) Put_(f, " 0 0 0 0 0 0 0 2");
    // Positions follow from five characters per column: 10 load cases give 56.7, and with 2
    // imperfections the third position is 5 * 12 + 8 = 68.0. The third one is written only for
    // kind 3, so the count in the line above must match.
    Put_(f, "\n6.0 %.1f", 5.0 * cases.count + 6.7);
    if (kind == 3) Put_(f, " %.1f", 5.0 * columns + 8.0);
    Put_(f, "\n  LK  ");
    for (int i = 0; i < cases.count; ++i) Put_(f, "%4d ", cases.entries[i].number);
    if (with_imps) {
      Put_(f, " ");
      // Imperfections appear with a negative number, the same sign under which the collective's
      // entries are searched below.
      for (int i = 0; i < imps.count; ++i) Put_(f, "%4d ", -imps.entries[i].number);
    }
    if (timber)
      Put_(f, "%s", "   BS  k\xCE\\mod\xCEr  \xC0\xCE\\M\xCEr");
    else if (bs)
      Put_(f, "   BS");
    Put_(f, "\n");
    for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) {
      Put_(f, "%5d  ", c->number);
      for (int i = 0; i < cases.count; ++i) {
        const Collective_Entry* e = Find_Collective_Entry(c, cases.entries[i].number);
        // Factor, dash and column number all take five characters, so a load case missing from the
        // collective leaves the columns in place.
        if (e) Put_(f, "%5.2f", e->factor);
        else Put_(f, "  -  ");
      }
      if (with_imps) {
        Put_(f, " ");
        for (int i = 0; i < imps.count; ++i) {
          const Collective_Entry* e = Find_Collective_Entry(c, -imps.entries[i].number);
          if (e) Put_(f, "%5.2f", e->factor);
          else Put_(f, "  -  ");
        }
      }
      if (bs) Put_(f, "  %s", Situation_(c));
      if (timber) {
        double kmod = 0, gamma_m = 0;
        Timber(id, c, &kmod, &gamma_m);
        Put_(f, "  %.2f %.2f", kmod, gamma_m);
      }
      Put_(f, "\n");
    }
  } else {
    // Too many columns for a table: each collective becomes a block that lists just its own
    // entries, with the number as stored, so imperfections keep their minus sign.
    Put_(f, "1 0 -1 -1 3\n0.0 4.0 10.0\n  LF  Fakt.\n");
    for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) {
      // The literal is split after \xCE because a hex escape takes every hex digit that follows;
      // joined, the b of "bLK" would become part of the character code.
      Put_(f, " \xCE{\xCER0xf00} \xCE" "bLK %d:", c->number);
      if (bs) Put_(f, " (%s)", Situation_(c));
      Put_(f, "\xCEr\n");
      if (timber) {
        double kmod = 0, gamma_m = 0;
        Timber(id, c, &kmod, &gamma_m);
        Put_(f, " \xCE{\xCER0xf00} kmod=%.2f\xCEr\n", kmod);
      }
      for (int i = 0; c->entries && i < c->entry_count; ++i)
        Put_(f, " %3d %5.2f\n", c->entries[i].number, c->entries[i].factor);
    }
  }
  Put_(f, "#END_OF_TEXT\n\n");
  return 1;
}

// Works on the proof that owns Current_Collective and writes nothing if there is none. Unlike the
// table above it shows imperfections whenever the table has some, whatever the calculation, and
// has no limit on the number of columns.
void Write_Generated_Collectives_Rowwise(std::FILE* f) {
  if (!f || !Current_Collective || !Current_Collective->proof) return;
  const Proof_Record* proof = Current_Collective->proof;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  const int n = cases.count;
  const bool with_imps = imps.count > 0;
  Put_(f, "#SHOWTABLE\n0 1 0\n generierte Lastkollektive (zeilenweise)\n2 0 -1 -1 2\n");
  Put_(f, "6.0 %f\n", n < 5 ? 30.0 : 5.0 * n + 7.0);
  Put_(f, "%s", " Last-  Faktoren der Lastfälle  "_cp);
  if (with_imps) {
    // For 5 or more load cases the padding moves the second heading along with the columns: n = 5
    // gives 2 blanks, n = 10 gives 27. Below 5 the fixed heading text is already wide enough.
    Put_(f, "%*s", n < 5 ? 0 : 5 * n - 23, "");
    Put_(f, "Imperfekt.\n");
  } else {
    Put_(f, "\n");
  }
  // Fills short rows so that the imperfections start at the same place for n below 5: with n = 3
  // it is 7 + 15 + 9 = 31 characters, with n = 4 it is 7 + 20 + 4 = 31. From 5 on a single blank
  // separates the blocks.
  const int gap = n < 5 ? 24 - 5 * n : 1;
  Put_(f, " koll.");
  for (int i = 0; i < n; ++i) Put_(f, "%5d", cases.entries[i].number);
  Put_(f, "%*s", gap, "");
  for (int i = 0; i < imps.count; ++i) Put_(f, "%5d", imps.entries[i].number);
  Put_(f, "\n");
  int position = 0;
  for (const Load_Collective_Record* c = proof->first_collective; c; c = c->next) {
    // Rows are numbered by their position in the list, not by the number of the collective.
    Put_(f, "%5d  ", ++position);
    for (int i = 0; i < n; ++i) {
      const Collective_Entry* e = Find_Collective_Entry(c, cases.entries[i].number);
      // Five characters wide only for factors from 0 up to below 10; a larger or negative one
      // shifts the rest of its row.
      if (e) Put_(f, " %.2f", e->factor);
      else Put_(f, "  -  ");
    }
    Put_(f, "%*s", gap, "");
    for (int i = 0; i < imps.count; ++i) {
      // The heading shows the imperfection number without sign, but the entries hold it negated,
      // so the search needs the minus.
      const Collective_Entry* e = Find_Collective_Entry(c, -imps.entries[i].number);
      if (e) Put_(f, " %.2f", e->factor);
      else Put_(f, "  -  ");
    }
    Put_(f, "\n");
  }
  Put_(f, "#END_OF_TEXT\n\n");
}
