// The rows of a load collective made by the program: the factor tables of
// the design code chosen by rule, limit state, combination type and
// permanent-action variant, or the bridge folder factors.

#include <cstdlib>
#include <vector>

#include "annex/na_ec1_tables.hpp"
#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "loads/model/bridge_settings.hpp"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_settings.hpp"

// Turns the selected load cases into the rows of one load collective, each row holding gamma, psi
// and the resulting factor. For the design-code rules Generate_Collective_Rows picks the factor
// tables with Select_Collective_Factors, then Build_Rows looks up each load case in them by action
// type and category. Rules 16 and 32 go to Make_Bridge_Collective_Rows instead, which asks for the
// factors per bridge folder. Both paths read the selection flags in Proof_Load_Tables without
// changing them. The bridge path needs Set_Generating_Collective called beforehand, because the
// proof options come from that collective.
int32_t Collective_Rows_Quiet = 0;

namespace {

// Borrowed, not owned: the collective and its proof must stay alive for as long as bridge rows are
// made from this pointer.
const Load_Collective_Record* g_generating = nullptr;

// The calculation mode is a bit position in collective_modes: mode 3 tests the bit of value 8. The
// range test comes first so that the shift count is never negative or above 30.
bool Allowed_(const Proof_Type_Record* type) {
  if (!type) return false;
  const int m = Proof_Module.calculation_mode;
  return m >= 0 && m < 31 && ((type->collective_modes >> m) & 1) != 0;
}

bool Is_(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// Accidental (type code 99) and earthquake (100) actions among the load
// cases that take part.
void Situation_(int* accidental, int* earthquake) {
  *accidental = *earthquake = 0;
  // Counts rather than flags, because Accidental_Warning adds a further text from two accidental
  // load cases on. Load cases without an action entry cannot be classified and are passed over.
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& e = cases.entries[i];
    if (!e.selected || !e.action_entry) continue;
    if (e.action_entry->type_code == 99) ++*accidental;
    if (e.action_entry->type_code == 100) ++*earthquake;
  }
}

// Does not look at Collective_Rows_Quiet; a caller that must stay silent in automatic runs has to
// test the flag itself.
void Box_(std::initializer_list<const char*> lines, const char* title = nullptr) {
  Init_Message();
  if (title) Set_Message_Title(title);
  for (const char* l : lines) Fill_Message(l);
  Draw_Message();
}

// The second line differs between the design codes, so the caller supplies it. With a count of 2
// or more the warning about several accidental actions is appended to the same box.
void Accidental_Warning(const char* second, int accidental) {
  Init_Message();
  Fill_Message("Einwirkungen vom Typ \"Sonderlast\" bewirken");
  Fill_Message(second);
  if (accidental >= 2)
    for (const char* l : {" ", "------- WARNUNG: -------", "Es sind mehr als eine",
                          "Sonderlasteinwirkung", "ausgewählt !?!"_cp,
                          "-----------------------------"})
      Fill_Message(l);
  Draw_Message();
}

// Lets a table decay to const double*, so that the arms of the conditional for rule 8 share one
// type.
template <class T>
const double* D_(T& table) {
  return table;
}

}  // namespace

// Only the pointer is stored; passing null makes later bridge calls return no rows.
void Set_Generating_Collective(const Load_Collective_Record* collective) {
  g_generating = collective;
}

// Works in two stages: first the messages about the design situation, then the choice of tables. A
// message can therefore appear although the result is false, for instance for rule 1 with an
// accidental load case and variant 3. After false the selection may be half filled (service state
// with combination type 3 has its gammas but no psi), so it must not be used.
bool Select_Collective_Factors(const Proof_Type_Record* type, int rule, int limit_state,
                               int combination_type, int variant,
                               Collective_Factor_Selection* s) {
  if (!type || !s) return false;
  *s = Collective_Factor_Selection{};
  int accidental = 0, earthquake = 0;
  Situation_(&accidental, &earthquake);
  const bool snow = Snow_Above_1000m != 0;
  const int id = type->id;
  const bool quiet = Collective_Rows_Quiet != 0;
  const bool ultimate = limit_state == 1, service = limit_state == 2;
  // Only a hint: the accidental load cases keep their place in the rows and get the factors of the
  // service state.
  if (service && accidental && !quiet)
    Box_({"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"},
         "Warnung");
  // The ids exempted under rule 2 take tables below that do not depend on an earthquake or
  // accidental action, so no change of design situation is announced for them. Id 43 has its own
  // message further down.
  if ((rule == 1 || rule == 2) && ultimate && !quiet &&
      !(rule == 2 && Is_(id, {43, 81, 82, 214, 224}))) {
    if (accidental)
      Accidental_Warning("eine \"außergewöhnliche Bemessungssituation\"!"_cp, accidental);
    else if (earthquake)
      Box_({"Einwirkungen vom Typ \"Erdbeben\" bewirken",
            "eine \"Erdbeben-Bemessungssituation\"!"});
  }
  if (rule == 4 && accidental && !quiet)
    Accidental_Warning("eine \"außergewöhnliche Kombination\"!"_cp, accidental);
  if (rule == 2 && id == 43 && (accidental || earthquake) && !quiet)
    Box_({"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis"_cp,
          "i.d.R. nicht angesetzt!"},
         "Warnung");

  const bool nonlinear = type->calculation == 2;
  switch (rule) {
    case 1:
      if (ultimate) {
        // Tested before the proof ids, so under rule 1 an accidental or earthquake load case
        // overrides the special tables of ids such as 71 or 81.
        if (accidental || earthquake) {
          if (variant < 0 || variant > 2) return false;
          const double* sup[3] = {DIN1045_gamma_sup1_linear_spec, DIN1045_gamma_sup1_linear_spe1,
                                  DIN1045_gamma_sup1_linear_spe2};
          const double* inf[3] = {DIN1045_gamma_inf1_linear_spec, DIN1045_gamma_inf1_linear_spe1,
                                  DIN1045_gamma_inf1_linear_spe2};
          s->gamma_sup = sup[variant];
          s->gamma_inf = inf[variant];
          // Accidental wins when both situations occur: the leading action then takes psi 1,
          // whereas an earthquake alone gives psi 2 to leading and accompanying actions alike.
          if (accidental) {
            s->psi_lead = snow ? DIN1045_psi_1snow : DIN1045_psi_1;
            s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2;
          } else {
            s->psi_lead = s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2;
          }
        } else if (type->default_combination_type == 1) {
          s->gamma_sup = DIN1045_gamma_sup1_linear_mued;
          s->gamma_inf = DIN1045_gamma_inf1_linear_mued;
          s->psi_lead = s->psi_acc = DIN1045_psi_mued;
        } else if (Is_(id, {71, 72, 124})) {
          s->gamma_sup = DIN1045_gamma_sup1_linear_spec;
          s->gamma_inf = DIN1045_gamma_inf1_linear_spec;
          s->psi_lead = snow ? DIN1045_psi_1snow : DIN1045_psi_1;
          s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2;
        } else if (Is_(id, {81, 82})) {
          s->gamma_sup = DIN1045_gamma_sup1_linear_spec;
          s->gamma_inf = DIN1045_gamma_inf1_linear_spec;
          s->psi_lead = s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2;
        } else {
          if (variant < 0 || variant > 2) return false;
          const double* lin[3] = {DIN1045_gamma_sup1_linear_norm, DIN1045_gamma_sup1_linear_nor1,
                                  DIN1045_gamma_sup1_linear_nor2};
          const double* non[3] = {DIN1045_gamma_sup1_nonlin_norm, DIN1045_gamma_sup1_nonlin_nor1,
                                  DIN1045_gamma_sup1_nonlin_nor2};
          const double* inf[3] = {DIN1045_gamma_inf1_linear_norm, DIN1045_gamma_inf1_linear_nor1,
                                  DIN1045_gamma_inf1_linear_nor2};
          // A nonlinear calculation replaces only the unfavourable gammas; the favourable ones
          // come from the linear table in either case.
          s->gamma_sup = nonlinear ? non[variant] : lin[variant];
          s->gamma_inf = inf[variant];
          s->psi_lead = DIN1045_psi_X;
          s->psi_acc = snow ? DIN1045_psi_0snow : DIN1045_psi_0;
        }
        return true;
      }
      if (service) {
        s->gamma_sup = gamma_sup_gebrauch_allways;
        s->gamma_inf = gamma_inf_gebrauch_allways;
        // The combination types are the values 1, 2 and 4, not a running number; 3 ends in the
        // default branch and yields no rows.
        switch (combination_type) {
          case 1:
            s->psi_lead = DIN1045_psi_X;
            s->psi_acc = snow ? DIN1045_psi_0snow : DIN1045_psi_0;
            return true;
          case 2:
            s->psi_lead = snow ? DIN1045_psi_1snow : DIN1045_psi_1;
            s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2;
            return true;
          case 4: s->psi_lead = s->psi_acc = snow ? DIN1045_psi_2snow : DIN1045_psi_2; return true;
          default: return false;
        }
      }
      return false;
    case 2:
      if (ultimate) {
        // Id 43 must be tested before the accidental branch, otherwise an accidental load case
        // would replace its service gammas.
        if (id == 43) {
          s->gamma_sup = Eurocode_gamma_sup_gebrauch;
          s->gamma_inf = Eurocode_gamma_inf_gebrauch;
          s->psi_lead = Eurocode_psi_1;
          s->psi_acc = Eurocode_psi_2;
        } else if (Is_(id, {81, 82, 214, 224}) || accidental) {
          s->gamma_sup = Eurocode_gamma_sup1_spec;
          s->gamma_inf = Eurocode_gamma_inf1_spec;
          s->psi_lead = Eurocode_psi_1;
          s->psi_acc = Eurocode_psi_2;
        } else if (earthquake) {
          s->gamma_sup = Eurocode_gamma_sup1_erdbeben;
          s->gamma_inf = Eurocode_gamma_inf1_erdbeben;
          s->psi_lead = s->psi_acc = Eurocode_psi_erdbeben;
        } else {
          s->gamma_sup = Eurocode_gamma_sup1_norm;
          s->gamma_inf = Eurocode_gamma_inf1_norm;
          s->psi_lead = Eurocode_psi_X;
          s->psi_acc = Eurocode_psi_0;
        }
        return true;
      }
      if (service) {
        s->gamma_sup = Eurocode_gamma_sup_gebrauch;
        s->gamma_inf = Eurocode_gamma_inf_gebrauch;
        switch (combination_type) {
          case 1: s->psi_lead = Eurocode_psi_X, s->psi_acc = Eurocode_psi_0; return true;
          case 2: s->psi_lead = Eurocode_psi_1, s->psi_acc = Eurocode_psi_2; return true;
          case 4: s->psi_lead = s->psi_acc = Eurocode_psi_2; return true;
          default: return false;
        }
      }
      return false;
    // Rule 4 looks at neither the limit state nor the combination type nor the variant; only an
    // accidental load case changes its tables.
    case 4:
      if (accidental) {
        s->gamma_sup = DIN18800_gamma_sup1_spec;
        s->gamma_inf = DIN18800_gamma_inf1_spec;
        s->psi_lead = s->psi_acc = DIN18800_psi_H;
      } else {
        s->gamma_sup = DIN18800_gamma_sup1_norm;
        s->gamma_inf = DIN18800_gamma_inf1_norm;
        s->psi_lead = DIN18800_psi_N;
        s->psi_acc = DIN18800_psi_H;
      }
      return true;
    // The only rule that sets f. The row loop in Build_Rows reads no psi table for it, so the
    // safety lies in the gammas and f alone.
    case 8:
      s->gamma_sup = (id == 1 || id == 9) ? D_(gamma_altenorm_NCHW001_sup)
                     : id == 2            ? D_(gamma_altenorm_NCHW002_sup)
                                          : D_(gamma_altenorm_allways_sup);
      s->gamma_inf = gamma_altenorm_allways_inf;
      s->psi_lead = s->psi_acc = DIN1045_psi_X;
      s->f = type->characteristic_factor;
      return true;
    default: return false;
  }
}

namespace {

// Makes the rows in table order, then corrects psi in two later passes for particular proof ids,
// and finally copies them to the caller's block. Load cases that cannot be placed in the tables
// are left out, so there may be fewer rows than selected load cases.
Collective_Entry* Build_Rows(const Proof_Type_Record* type, int rule, int leading,
                              const Collective_Factor_Selection& s, int* count) {
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  const Proof_Table<Proof_Imperfection_Entry>& imps = Proof_Load_Tables.imperfections;
  const bool nonlinear = type->calculation == 2;
  std::vector<Collective_Entry> rows;
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& e = cases.entries[i];
    if (!e.selected || !e.action_entry) continue;
    const int t = e.action_entry->type_code, c = e.action_entry->category_index;
    // Type codes 1 to 6 map to gamma columns 0 to 5 and codes above 98 share column 5, so code 4
    // reads column 3 and code 99 column 5. Codes from 7 to 98 have no column, and a category above
    // 10 would run past the 11 psi columns.
    int column = -1;
    if (t >= 1 && t <= 6) column = t - 1;
    else if (t > 98) column = 5;
    if (column < 0 || c > 10) continue;
    Collective_Entry r{e.number, 1, 1.0, 0.0, 0.0};
    double gamma = 0;
    // A permanent action takes no psi from the tables and needs no category; its unfavourable flag
    // alone decides between the upper and the lower gamma.
    if (t == 1) {
      r.unfavourable = e.unfavourable ? 1 : 0;
      gamma = e.unfavourable ? s.gamma_sup[0] : s.gamma_inf[0];
    } else {
      gamma = s.gamma_sup[column];
      const bool lead = e.action_entry->index == leading;
      if (rule == 1 || rule == 2) {
        // Of the codes that get this far, 2 and 4 need a psi and thus a category; the others keep
        // the initial psi, so a negative category does not drop them.
        if (!(t == 3 || t == 5 || t == 6 || t > 98)) {
          if (c < 0) continue;
          r.psi = lead ? s.psi_lead[c] : s.psi_acc[c];
        }
      } else if (rule == 4 && t != 99) {
        if (c < 0) continue;
        // For rule 4 the parameter is a choice for the whole collective: 1 gives each of these
        // rows the leading psi, another value the accompanying one.
        r.psi = leading == 1 ? s.psi_lead[c] : s.psi_acc[c];
      }
    }
    // The stored gamma already contains f, which lets the passes below recompute the factor as psi
    // times gamma. With gamma 1.5, psi 0.5 and f 2 the row holds gamma 3 and factor 1.5.
    r.gamma = gamma * s.f;
    r.factor = r.psi * gamma * s.f;
    rows.push_back(r);
  }
  // Imperfections are stored with a negated number to tell them from load cases; the passes below
  // rely on this when they look up positive numbers only.
  if (nonlinear)
    for (int i = 0; i < imps.count; ++i)
      if (imps.entries[i].selected) rows.push_back({-imps.entries[i].number, 1, 1.0, 1.0, 1.0});

  const int id = type->id;
  // Actions marked as fatigue count in full, so their psi is raised to 1 and the factor becomes
  // gamma.
  if (rule == 2 && id == 43) {
    for (Collective_Entry& r : rows) {
      const Proof_Load_Case_Entry* e = r.number > 0 ? Find_Proof_Load_Case(r.number) : nullptr;
      if (e && e->action_entry && e->action_entry->fatigue) {
        r.psi = 1;
        r.factor = r.gamma;
      }
    }
  }
  if (Is_(id, {81, 82, 214, 224})) {
    if (const NA_EC1_Block* block = Get_NA_EC1_Block()) {
      for (Collective_Entry& r : rows) {
        const Proof_Load_Case_Entry* e = r.number > 0 ? Find_Proof_Load_Case(r.number) : nullptr;
        // Only rows of the leading action are changed; the others already carry the accompanying
        // psi.
        if (!e || !e->action_entry || e->action_entry->index != leading) continue;
        const int t = e->action_entry->type_code, c = e->action_entry->category_index;
        if ((t != 2 && t != 4) || c < 0 || c >= 11) continue;
        // A switch value of 2 makes the leading action use the accompanying psi: switch_2 governs
        // category 7 and switch_1 the remaining ones. With psi 0.5 leading, 0.2 accompanying and
        // gamma 1.0 the factor falls from 0.5 to 0.2.
        if (block->switch_2 == 2 && c == 7) r.psi = s.psi_acc[7];
        if (block->switch_1 == 2 && c != 7) r.psi = s.psi_acc[c];
        r.factor = r.psi * r.gamma;
      }
    }
  }
  *count = static_cast<int>(rows.size());
  if (rows.empty()) return nullptr;
  bool zero = false;
  // Rows with a factor of 0 stay in the collective; one message covers them all.
  for (const Collective_Entry& r : rows) zero = zero || r.factor == 0;
  if (zero)
    Box_({"Gemäß Anwendung der aktuellen Norm"_cp, "ergeben sich einige Faktoren zu 0!", " ",
          "Bitte überprüfen Sie die entsprechenden Zeilen."_cp});
  auto* out = static_cast<Collective_Entry*>(std::malloc(rows.size() * sizeof(Collective_Entry)));
  // The count was set from the vector above and has to go back to 0, so that a null result never
  // comes with a positive count.
  if (!out) {
    *count = 0;
    return nullptr;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i];
  return out;
}

}  // namespace

// Unlike Build_Rows this keeps each selected load case. One whose folder type is not above 100
// gets a row of zeros, which leaves it visible in the collective without effect.
Collective_Entry* Make_Bridge_Collective_Rows(const Proof_Type_Record* type, int* count,
                                              int leading) {
  if (count) *count = 0;
  if (!count || !type || !g_generating || !g_generating->proof) return nullptr;
  const Proof_Record* proof = g_generating->proof;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  std::vector<Collective_Entry> rows;
  for (int i = 0; i < cases.count; ++i) {
    const Proof_Load_Case_Entry& e = cases.entries[i];
    if (!e.selected) continue;
    Collective_Entry r{e.number, 0, 0.0, 0.0, 0.0};
    const int code = e.folder_entry ? e.folder_entry->folder_type : 0;
    if (code > 100) {
      double psi_lead = 0, psi_acc = 0, gamma_sup = 0, gamma_inf = 0;
      Calc_Bridge_Folder_Factors(type->id, code, proof->options, &psi_lead, &psi_acc, &gamma_sup,
                                 &gamma_inf);
      // Only a permanent action can be favourable; a load case without an action entry counts as
      // unfavourable and takes the upper gamma.
      const bool favourable = e.action_entry && e.action_entry->type_code == 1 && !e.unfavourable;
      r.unfavourable = favourable ? 0 : 1;
      r.gamma = favourable ? gamma_inf : gamma_sup;
      r.psi = e.action_entry && e.action_entry->index == leading ? psi_lead : psi_acc;
      r.factor = r.psi * r.gamma;
    }
    rows.push_back(r);
  }
  if (rows.empty()) return nullptr;
  auto* out = static_cast<Collective_Entry*>(std::malloc(rows.size() * sizeof(Collective_Entry)));
  if (!out) return nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i];
  *count = static_cast<int>(rows.size());
  return out;
}

// The early returns are ordered so that the table choice, which may draw messages, runs only when
// something is selected and the type admits collectives.
Collective_Entry* Generate_Collective_Rows(const Proof_Type_Record* type, int* count, int rule,
                                           int leading, int limit_state, int combination_type,
                                           int variant) {
  if (!count) return nullptr;
  *count = 0;
  if (!Allowed_(type)) return nullptr;
  if (rule == 16 || rule == 32) return Make_Bridge_Collective_Rows(type, count, leading);
  int n = 0;
  const Proof_Table<Proof_Load_Case_Entry>& cases = Proof_Load_Tables.load_cases;
  // The number only tells whether anything takes part. It also counts load cases without an
  // action, which Build_Rows drops, so the result can still be null afterwards.
  for (int i = 0; i < cases.count; ++i) n += cases.entries[i].selected ? 1 : 0;
  if (type->calculation == 2)
    for (int i = 0; i < Proof_Load_Tables.imperfections.count; ++i)
      n += Proof_Load_Tables.imperfections.entries[i].selected ? 1 : 0;
  if (n == 0) return nullptr;
  Collective_Factor_Selection s;
  if (!Select_Collective_Factors(type, rule, limit_state, combination_type, variant, &s))
    return nullptr;
  return Build_Rows(type, rule, leading, s, count);
}
