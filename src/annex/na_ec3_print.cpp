// EC3 rule switches and the EC3 parameters of the active set in the result
// document.

#include <cstdio>
#include <initializer_list>

#include "annex/na_ec3_view.hpp"
#include "annex/na_page_rows.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"

// Decides which steel rules are shown and prints the matching parameters of the active annex set.
// The switches come from the program's own rule masks or, without them, from a table keyed by
// application number. Each printing function fetches the active block through one helper that also
// refreshes the switches, so it can run alone or as part of the full printout. The array is shared
// with the page builders, which refresh it themselves before reading it.
int32_t EC3_Rule_Flags[kEC3_Rule_Count] = {};

namespace {

constexpr int kEC3_Code_Index = 3;

bool Flag_(int k) { return EC3_Rule_Flags[k] != 0; }

// Only sets switches and never clears any, so it relies on the array having been zeroed. The rule
// numbers index the array unchecked and must stay below kEC3_Rule_Count.
void Switch_On(std::initializer_list<int> rules) {
  for (int k : rules) EC3_Rule_Flags[k] = 1;
}

// A value line of gamma with the index "M<n>" and an optional suffix.
void Gamma_Line_(std::FILE* f, const char* index, double value, const char* explanation) {
  // The text belongs to the temporary that Gamma returns, which lives until the end of this
  // statement. Keeping the pointer for a later call would leave it dangling if the text is stored
  // inside that object.
  na_print::Value_Line(f, na_print::Gamma(index).text, value, explanation);
}

// The common entry check of the printing functions. A null result means there is nothing to print,
// and the switches then keep their earlier state; they are refreshed only when both a stream and
// an active block exist.
const NA_EC3_Block* Block_(std::FILE* f) {
  if (!f) return nullptr;
  const NA_EC3_Block* b = Get_NA_EC3_Block();
  if (b) Set_EC3_Rule_Flags();
  return b;
}

}  // namespace

void Set_EC3_Rule_Flags() {
  // Everything starts at 0, so no rule stays on from an earlier call and the table below needs to
  // name only the rules that are shown.
  for (int32_t& flag : EC3_Rule_Flags) flag = 0;
  // The scan comes before the question whether masks exist, so that the answer and the rule
  // lookups rest on the current program.
  Scan_App_NA_Masks();
  if (App_Has_NA_Masks()) {
    for (int k = 0; k < kEC3_Rule_Count; ++k)
      EC3_Rule_Flags[k] = Rule_Shown(kEC3_Code_Index, k) ? 1 : 0;
    // Masks replace the built-in table completely. The show-all switch at the end is not asked on
    // this path either.
    return;
  }
  // Application 150, for example, gets rules 0 to 3: the factors with M2, the connection wording
  // and the joints. A number not listed gets no rule at all unless the show-all switch is on.
  switch (Get_Current_App_Number()) {
    case 150: Switch_On({0, 1, 2, 3}); break;
    case 151: Switch_On({0, 1, 4, 5}); break;
    case 152:
    case 153: Switch_On({0, 1, 2}); break;
    case 154: Switch_On({0, 1, 2, 6}); break;
    // Rule 4 without rule 1 gives M0 and M1 for both situations, but no M2 in either.
    case 34:
    case 242: Switch_On({0, 4}); break;
    default: break;
  }
  if (NA_Show_All_Rules())
    for (int32_t& flag : EC3_Rule_Flags) flag = 1;
}

// The block is fetched here only to keep the heading out when there is none; each part fetches it
// again for itself. The heading does not depend on the switches, so it appears even if they leave
// little below it.
void Print_NA_EC3_Parameters(std::FILE* stream) {
  if (!Block_(stream)) return;
  UVD_setFlags(stream, 896);
  UVD_setMarginsCM(stream, 1, 0.0f, 0.0f);
  UVD_reserveSpaceCM(stream, 6.0f);
  na_print::Annex_Heading(stream, "Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp);
  UVD_setYPositionCM(stream, 1, -0.5f);
  Print_EC3_1_Parameters(stream);
  Print_EC3_1_8_Parameters(stream);
  Print_EC3_1_5_Parameters(stream);
  Print_EC3_1_9_Parameters(stream);
  Print_EC3_6_Parameters(stream);
}

// The title and table head are written before any rule is tested, so they appear even with rules 0
// and 5 both off. The other parts test their rules first and then write nothing.
void Print_EC3_1_Parameters(std::FILE* f) {
  const NA_EC3_Block* block = Block_(f);
  if (!block) return;
  const NA_EC3_1_Record& r = block->ec3_1;
  na_print::Code_Title(f, 12, true);
  na_print::Clause_Table_Head(f);
  if (Flag_(0)) {
    // With rule 2 on, the situation is left out of the line and the column is filled with blanks,
    // so the explanation starts at the same place in both variants.
    std::fputs(Flag_(2) ? " 6.1(1)                                     Teilsicherheitsbeiwerte "
                          "für Baustahl\n"_cp
                        : " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte "
                          "für Baustahl\n"_cp,
               f);
    Gamma_Line_(f, "M0", r.gamma_M0, "Querschnittsversagen");
    Gamma_Line_(f, "M1", r.gamma_M1, "Stabilitätsversagen"_cp);
    if (Flag_(1)) {
      Gamma_Line_(f, "M2", r.gamma_M2, "Bruchversagen infolge Zug");
      if (Flag_(2)) {
        // These two lines continue the M2 explanation and are indented to its column, with no
        // value of their own.
        std::fputs("                                            bzw. Beanspruchbarkeit von "
                   "Schrauben,\n", f);
        std::fputs("                                            Schweißnähten, Blechen auf "
                   "Lochleibung\n"_cp, f);
      }
    }
    if (Flag_(4)) {
      std::fputs("              außergewöhnliche Situation    Teilsicherheitsbeiwerte für "
                 "Baustahl\n"_cp, f);
      Gamma_Line_(f, "M0", r.gamma_M0_acc, "Querschnittsversagen");
      Gamma_Line_(f, "M1", r.gamma_M1_acc, "Stabilitätsversagen"_cp);
      // The connection wording is left out for the accidental situation whatever rule 2 says. The
      // page reaches the same result by switching rule 2 off for a moment.
      if (Flag_(1)) Gamma_Line_(f, "M2", r.gamma_M2_acc, "Bruchversagen infolge Zug");
    }
  }
  if (Flag_(5)) {
    std::fputs(" 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n", f);
    std::fputs(r.ltb_apply_f ? "              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n"_cp
                             : "              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"_cp,
               f);
    // The value is left-aligned in five characters, so 0.4 prints as "0.40" plus one blank and the
    // explanation keeps its column.
    std::fprintf(f, " 6.3.2.3(1)   ┼╬\\LT,0╬r = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n"_cp,
                 r.lambda_LT0);
    std::fprintf(f, "              ╗ = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n"_cp,
                 r.beta);
    // Exactly one of three lines is printed. A given f comes first and makes both k_c fields
    // irrelevant; next comes the table, and only with both flags 0 is the stored k_c value shown.
    if (r.f_given)
      std::fprintf(f, " 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des "
                      "Abminderungsfaktors ╝╬\\LT╬r\n"_cp,
                   r.f_value);
    else if (r.kc_from_table)
      std::fputs(" 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des "
                 "Abminderungsfaktors ╝╬\\LT╬r\n"_cp, f);
    else
      std::fprintf(f, " 6.3.2.3(2)   Beiwert k╬\\c╬r = %-5.3lf            Berechnung des "
                      "Abminderungsfaktor ╝╬\\LT╬r\n"_cp,
                   r.kc_value);
  }
  na_print::End_Table(f);
  // Fire has its own code title and table, so the EN 1993-1-1 table is closed first.
  if (Flag_(9)) {
    na_print::Code_Title(f, 31, true);
    na_print::Clause_Table_Head(f);
    std::fputs(" 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n"_cp, f);
    Gamma_Line_(f, "M,fi", r.gamma_M_fi, "mechanisches Versagen");
    na_print::End_Table(f);
  }
}

void Print_EC3_1_8_Parameters(std::FILE* f) {
  const NA_EC3_Block* block = Block_(f);
  // Rule 2 is not asked for here, whereas the page section for joints needs it as well.
  if (!block || !Flag_(0) || !Flag_(3)) return;
  const NA_EC3_8_Record& r = block->ec3_8;
  na_print::Code_Title(f, 13, true);
  na_print::Clause_Table_Head(f);
  std::fputs(" 2.2(2)                                     Teilsicherheitsbeiwerte für "
             "Anschlüsse\n"_cp, f);
  Gamma_Line_(f, "M3", r.gamma_M3, "Gleitfestigkeit (Kat.C, GZT)");
  Gamma_Line_(f, "M3,ser", r.gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)");
  Gamma_Line_(f, "M4", r.gamma_M4, "Injektionsschrauben");
  Gamma_Line_(f, "M6,ser", r.gamma_M6_ser, "Bolzen (GZG)");
  Gamma_Line_(f, "M7", r.gamma_M7, "Vorspannung hochfester Schrauben");
  Gamma_Line_(f, "M5", r.gamma_M5, "Hohlprofile in Fachwerken");
  na_print::End_Table(f);
}

void Print_EC3_1_5_Parameters(std::FILE* f) {
  const NA_EC3_Block* block = Block_(f);
  if (!block || !Flag_(6)) return;
  const NA_EC3_8_Record& r = block->ec3_8;
  na_print::Code_Title(f, 24, true);
  na_print::Clause_Table_Head(f);
  // The note is stored as a fixed-width integer; the cast gives the int that %d expects.
  std::fprintf(f, " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der "
                  "Schubverzerrungen\n"_cp,
               static_cast<int>(r.shear_lag_note));
  std::fprintf(f, " 5.1(2)       ┴ = %-5.2lf                     Beiwert zur Berechnung des "
                  "Schubbeulens\n"_cp,
               r.eta);
  na_print::End_Table(f);
}

void Print_EC3_1_9_Parameters(std::FILE* f) {
  const NA_EC3_Block* block = Block_(f);
  if (!block || !Flag_(7)) return;
  const NA_EC3_8_Record& r = block->ec3_8;
  na_print::Code_Title(f, 26, true);
  na_print::Clause_Table_Head(f);
  std::fputs(" 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für "
             "Ermüdung\n"_cp, f);
  std::fputs("              niedrig        hoch           \n", f);
  // Each line pairs the two consequence classes of one concept, low on the left and high on the
  // right, in the order of the head line above. Swapping the arguments would still compile but
  // exchange the columns.
  std::fprintf(f, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Schadenstoleranz\n"_cp,
               r.gamma_Mf_dt_low, r.gamma_Mf_dt_high);
  std::fprintf(f, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Versagen ohne "
                  "Vorankündigung\n"_cp,
               r.gamma_Mf_sl_low, r.gamma_Mf_sl_high);
  na_print::End_Table(f);
}

void Print_EC3_6_Parameters(std::FILE* f) {
  const NA_EC3_Block* block = Block_(f);
  // The block is tested before the switch because the switches are current only when a block was
  // found.
  if (!block || !Flag_(8)) return;
  na_print::Code_Title(f, 27, true);
  na_print::Clause_Table_Head(f);
  std::fprintf(f, " 7.5(1)       └╬\\M,ser╬r  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n"_cp,
               block->ec3_8.gamma_M_ser);
  na_print::End_Table(f);
}
