// The timber rule listings of the proof report.

#include "proofs/output/timber_listings.hpp"

#include <algorithm>
#include <vector>

#include "annex/na_ec5_block.hpp"
#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/timber_rules.hpp"

namespace {

constexpr int kPermanent = 1;

// No array or a negative count means no entries; the size of the group vector and the loops below
// rely on this.
int Entry_Count(const Extremal_Rule_Record* r) { return r->entries ? std::max(r->entry_count, 0) : 0; }

// The common row format: its widths match the column heads in kFour_Heads, so both have to be
// changed together.
void Row(std::FILE* f, int number, double psi_dom, double psi_sub, double gamma_sup, double gamma_inf) {
  std::fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", number, psi_dom, psi_sub, gamma_sup, gamma_inf);
}

void Row_Psi2(std::FILE* f, int number, double psi_dom, double psi_sub, double gamma_sup,
              double gamma_inf, double psi2) {
  std::fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f  %5.2f\n", number, psi_dom, psi_sub, gamma_sup,
               gamma_inf, psi2);
}

const char* Object_Head(const Extremal_Rule_Record* r) { return r->basis[0] == 0 ? " Einw." : "  LF  "; }

// Finds the action behind entry i, with the basis deciding how the entry number is read. The
// result can be null, which the callers allow for; i must lie below Entry_Count.
const Proof_Action_Entry* Action(const Extremal_Rule_Record* r, int i) {
  return Timber_Rule_Action(r->basis[0], r->entries[i].number);
}

// An entry without a known action is not permanent and is treated like a variable one.
bool Permanent(const Proof_Action_Entry* a) { return a && a->type_code == kPermanent; }

// The rows argument goes unchecked into the table header, so it has to fit the lines that the
// caller writes afterwards.
void Rule_Heading(std::FILE* f, const Extremal_Rule_Record* r, int rows) {
  std::fprintf(f, "#SHOWTABLE\n0 1 %d\n", rows);
  std::fprintf(f, " ╬H%d: %s╬r\n \n"_cp, r->number, r->name);
}

// Ends without a line break so that a listing with a fifth column can append its psi 2 heading.
constexpr const char* kFour_Heads = "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r"_cp;

// Continues a table the caller has already opened with its heads. That is why the end mark is
// written even for a null rule.
void Groups(std::FILE* f, const Extremal_Rule_Record* r, int ec5) {
  if (!f) return;
  if (r) {
    const int n = Entry_Count(r);
    std::vector<int> group(static_cast<std::size_t>(n), 0);
    double kmod[kTimber_Groups_Max] = {};
    // Fills the group number of every entry and the kmod of each group; group numbers start at 1,
    // so group g has its value in kmod[g - 1].
    const int groups = Timber_Duration_Groups(r, ec5, group.data(), kmod);
    for (int g = 1; g <= groups; ++g) {
      std::fprintf(f, " ╬{╬R0xf00} ╬bGruppe %d: kmod = %.2f╬r\n"_cp, g, kmod[g - 1]);
      // The groups build on one another: group g lists the entries of groups 1 to g. With entries
      // in the groups 1, 2, 2 and 3, the listings have one, three and four rows. An entry left at
      // group 0 appears in none.
      for (int i = 0; i < n; ++i)
        if (group[i] >= 1 && group[i] <= g) {
          const Extremal_Entry& e = r->entries[i];
          Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
        }
    }
  }
  std::fputs("#END_OF_TEXT\n\n", f);
}

// The rows of a final deflection with creep: a permanent action with
// 1 + k_def, any other object with its psi 2 (1 when not found).
void Final_Rows(std::FILE* f, const Extremal_Rule_Record* r, double kdef) {
  for (int i = 0; i < Entry_Count(r); ++i) {
    const Extremal_Entry& e = r->entries[i];
    const Proof_Action_Entry* a = Action(r, i);
    // Without an action psi 2 is 1, so the creep part counts in full. With kdef = 0.6, psi 2 = 0.3
    // and psi_sub = 0.7 a variable action gets 1.18 and 0.88, while a permanent one gets 1.60
    // twice. The leading value starts from 1.0, not from psi_dom.
    const double psi2 = a ? Get_Psi2_Eurocode(a) : 1.0;
    if (Permanent(a))
      Row_Psi2(f, e.number, 1.0 + kdef, 1.0 + kdef, e.gamma_sup, e.gamma_inf, psi2);
    else
      Row_Psi2(f, e.number, 1.0 + kdef * psi2, e.psi_sub + kdef * psi2, e.gamma_sup, e.gamma_inf, psi2);
  }
}

}  // namespace

void Print_Timber_Kmod_Groups(std::FILE* f, const Extremal_Rule_Record* r) { Groups(f, r, 0); }
void Print_EC5_Kmod_Groups(std::FILE* f, const Extremal_Rule_Record* r) { Groups(f, r, 1); }

// Writes two separate tables for one rule. Part A checks the deflection from variable actions
// without creep, part B the final deflection less the initial one from permanent actions.
void Print_Timber_Deflection_Rule(std::FILE* f, const Extremal_Rule_Record* r, int proof_number) {
  if (!f || !r) return;
  const double kdef = Current_Proof_Settings.kdef;
  const int n = Entry_Count(r);
  Rule_Heading(f, r, 3);
  std::fprintf(f,
               " ╬HA:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis A:╬r  "
               "w╬TQ,inst╬r ¾ w╬TA,zul╬r\n"_cp,
               proof_number);
  std::fputs(" mit w╬TQ,inst╬r = Durchbiegungen aus ╬_veränderlichen╬r Einwirkungen ╬_ohne╬r Kriecheinfluss\n"_cp, f);
  std::fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s\n", Object_Head(r), kFour_Heads);
  for (int i = 0; i < n; ++i) {
    const Extremal_Entry& e = r->entries[i];
    // Part A looks at variable actions alone, so a permanent one stays in the list but with all
    // factors 0.
    if (Permanent(Action(r, i))) Row(f, e.number, 0.0, 0.0, 0.0, 0.0);
    else Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
  }
  std::fputs("#END_OF_TEXT\n\n", f);

  std::fputs("#SHOWTABLE\n0 0 4\n", f);
  std::fprintf(f,
               " ╬HB:╬r Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis B:╬r  "
               "w╬Tfin╬r - w╬TG,inst╬r ¾ w╬TB,zul╬r\n"_cp,
               proof_number);
  std::fprintf(f,
               " Erläuterung: Die zeitabhängigen Verformungen (Kriecheinfluss) in w╬Tfin╬r werden mit "
               "dem Verformungsbeiwert k╬Tdef╬r = %.2f berücksichtigt.\n"_cp,
               kdef);
  std::fputs(" Unter Anwendung der DIN 1052:2004-08 Abs. 8.3 Gleichungen (6), (7) und (8) ergeben sich "
             "hierdurch modifizierte Kombinationsbeiwerte:\n"_cp,
             f);
  std::fputs(" für ständige Einwirkungen: ©╬Tdom╬r = ©╬Tsub╬r = k╬Tdef╬r;   für veränderlich "
             "Einwirkungen: ©╬Tdom╬r = 1 + ©╬T2╬r k╬Tdef╬r  und  ©╬Tsub╬r = ©╬T0╬r + ©╬T2╬r k╬Tdef╬r\n"_cp,
             f);
  std::fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.5\n%s%s    ©╬T2╬r\n"_cp, Object_Head(r), kFour_Heads);
  for (int i = 0; i < n; ++i) {
    const Extremal_Entry& e = r->entries[i];
    const Proof_Action_Entry* a = Action(r, i);
    // The initial deflection of permanent actions is subtracted in part B, so just their creep
    // part remains: the factor is kdef and not 1 + kdef. Psi 2 plays no part in it and is shown as
    // a dash.
    if (Permanent(a)) {
      std::fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f    -\n", e.number, kdef, kdef, e.gamma_sup,
                   e.gamma_inf);
    } else {
      // With kdef = 0.8, psi 2 = 0.3, psi_dom = 1.0 and psi_sub = 0.7 the row shows 1.24 and 0.94.
      // An entry without an action takes psi 2 as 1. The value comes from the DIN 1045 function,
      // not the Eurocode one used in the EC5 listings.
      const double psi2 = a ? Get_Psi2_DIN1045(a) : 1.0;
      Row_Psi2(f, e.number, e.psi_dom + kdef * psi2, e.psi_sub + kdef * psi2, e.gamma_sup, e.gamma_inf,
               psi2);
    }
  }
  std::fputs("#END_OF_TEXT\n\n", f);
}

// A single table for the final deflection. Creep goes into the partial safety factors here, and
// the combination factors stay as they are in the rule.
void Print_Timber_Creep_Rule(std::FILE* f, const Extremal_Rule_Record* r, int proof_number) {
  if (!f || !r) return;
  const double kdef = Current_Proof_Settings.kdef;
  std::fprintf(f, "#SHOWTABLE\n0 1 4\n");
  std::fprintf(f, " ╬H%d: %s╬r\n \n"_cp, r->number, r->name);
  std::fprintf(f,
               " Extremalbildungsvorschrift zum Nachweis %d: w╬Tfin╬r ¾ w╬Tzul╬r mit w╬Tfin╬r = "
               "Durchbiegung unter Berücksichtigung des Kriecheinflusses.\n"_cp,
               proof_number);
  std::fputs(" Die zeitabhängigen Verformungen (Kriecheinfluss) werden durch Multiplikation der "
             "Teilsicherheitsfaktoren mit (1 + k╬Tdef╬r)\n"_cp,
             f);
  std::fprintf(f, " berücksichtigt. (k╬Tdef╬r = %.2f)\n"_cp, kdef);
  std::fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s\n", Object_Head(r), kFour_Heads);
  for (int i = 0; i < Entry_Count(r); ++i) {
    const Extremal_Entry& e = r->entries[i];
    // With kdef = 0.6 a gamma_sup of 1.5 is printed as 2.40 and a gamma_inf of 1.0 as 1.60, for
    // permanent and variable entries alike.
    Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup * (1.0 + kdef), e.gamma_inf * (1.0 + kdef));
  }
  std::fputs("#END_OF_TEXT\n\n", f);
}

// Writes up to three tables, one for each partial check that is switched on in the options of the
// proof: initial, final and net final deflection.
void Print_EC5_Deflection_Rule(std::FILE* f, const Extremal_Rule_Record* r, int proof_number,
                               const int32_t* options) {
  if (!f || !r) return;
  static const char* const kTitles[3] = {"(erste Teilkombination)", "(zweite Teilkombination)",
                                         "(dritte Teilkombination)"};
  // Options 2, 3 and 4 switch the three parts. Without an option array all parts are off and
  // nothing is written.
  const bool parts[3] = {options && options[2] != 0, options && options[3] != 0,
                         options && options[4] != 0};
  // The deformation factor comes from the EC5 function here, while the two listings above read it
  // from the proof settings.
  const double kdef = Get_Kdef_EC5();
  const NA_EC5_Block* b = Get_NA_EC5_Block();
  // Without an annex block, or with any other rule than 1, the net final deflection is checked in
  // the quasi-permanent form.
  const bool net_characteristic = b && b->wnetfin_rule == 1;
  int table = 0;
  // Titles follow the order of printing, not the number of the part: with just the first and third
  // part on, the tables are called first and second. Three parts at most open a table, so the
  // index stays within kTitles.
  auto open = [&]() {
    std::fprintf(f, "#SHOWTABLE\n0 1 2\n");
    std::fprintf(f, " ╬H%d: %s╬r %s\n \n"_cp, r->number, r->name, kTitles[table++]);
  };
  if (parts[0]) {
    open();
    std::fprintf(f, " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tinst╬r"_cp, proof_number);
    std::fputs(" (Durchbiegungen auf charakteristischem Niveau ohne Kriecheinfluss)\n", f);
    std::fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s\n", Object_Head(r), kFour_Heads);
    for (int i = 0; i < Entry_Count(r); ++i) {
      const Extremal_Entry& e = r->entries[i];
      // The initial deflection has no creep, so the factors of the rule are printed unchanged.
      Row(f, e.number, e.psi_dom, e.psi_sub, e.gamma_sup, e.gamma_inf);
    }
    std::fputs("#END_OF_TEXT\n\n", f);
  }
  if (parts[1]) {
    open();
    std::fprintf(f,
                 " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tfin╬r (= w╬Tinst╬r + "
                 "w╬Tcreep╬r = w╬Tinst╬r mit Kriecheinfluss); k╬Tdef╬r = %.2f\n"_cp,
                 proof_number, kdef);
    std::fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.0\n%s%s   (©╬T2╬r)\n"_cp, Object_Head(r), kFour_Heads);
    Final_Rows(f, r, kdef);
    std::fputs("#END_OF_TEXT\n\n", f);
  }
  if (parts[2]) {
    open();
    // The characteristic net deflection uses the same rows as the final deflection above; only the
    // text differs.
    if (net_characteristic) {
      std::fprintf(f,
                   " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r "
                   "(charakteristische Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n"_cp,
                   proof_number, kdef);
      std::fprintf(f, "1 0 -1 -1 3\n6.0 18.5 31.0\n%s%s   (©╬T2╬r)\n"_cp, Object_Head(r), kFour_Heads);
      Final_Rows(f, r, kdef);
    } else {
      std::fprintf(f,
                   " Extremalbildungsvorschrift zum Nachweis %d, ╬HTeilnachweis: w╬Tnet,fin╬r "
                   "(quasiständige Netto-Enddurchbiegung); k╬Tdef╬r = %.2f\n"_cp,
                   proof_number, kdef);
      std::fprintf(f, "1 0 -1 -1 2\n6.0 18.5\n%s%s\n", Object_Head(r), kFour_Heads);
      for (int i = 0; i < Entry_Count(r); ++i) {
        const Extremal_Entry& e = r->entries[i];
        const Proof_Action_Entry* a = Action(r, i);
        const double psi2 = a ? Get_Psi2_Eurocode(a) : 1.0;
        // In the quasi-permanent form psi 2 replaces both combination factors, and creep goes into
        // the partial safety factors. With psi 2 = 0.3, both gammas 1.0 and kdef = 0.6 the row
        // reads 0.30 0.30 1.60 1.60. Permanent actions have no branch of their own here.
        Row(f, e.number, psi2, psi2, e.gamma_sup * (1.0 + kdef), e.gamma_inf * (1.0 + kdef));
      }
    }
    std::fputs("#END_OF_TEXT\n\n", f);
  }
}
