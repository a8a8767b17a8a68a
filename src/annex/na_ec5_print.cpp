// EC5 rule switches and the EC5 parameters of the active set in the result
// document.

#include <cstdio>

#include "annex/na_ec5_view.hpp"
#include "annex/na_page_rows.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"

// Decides which EC5 rules apply to the running program and prints the active set's parameters as a
// series of layout tables. Set_EC5_Rule_Flags fills the flags below, which the EC5 page reads too,
// so it has to run before they are used; Print_NA_EC5_Parameters calls it itself. Each flag then
// switches one table or a group of them. Every table is opened by a "#SHOWTABLE" line or a head
// helper and has to be closed by End_Table before the next one starts.
int32_t EC5_Rule_Flags[kEC5_Rule_Count] = {};

namespace {

constexpr int kEC5_Code_Index = 5;
// Storing and restoring the position must name the same slot, hence one constant for both.
constexpr int kSlot = 4;

bool Flag_(int k) { return EC5_Rule_Flags[k] != 0; }

const char* Choice_(int on, const char* yes, const char* no) { return on ? yes : no; }

// Only opens the table; the caller adds the k_cr lines and closes it. Both places that print the
// crack factor use it, so the title is the same whichever writes it.
void Crack_Table_Head(std::FILE* f) {
  std::fputs("#SHOWTABLE\n0 1 2\n Rissfaktor\n", f);
  std::fputs(" Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n"_cp, f);
  std::fputs(" bei der Ermittlung der Schubspannungen aus Querkraft\n", f);
  std::fputs("0 0 -1 -1 0\n", f);
}

// Two lines stay formulas because k_cr depends there on the characteristic shear strength:
// softwood with fv,k = 4.0 gives 2.0 / 4.0 = 0.5.
void German_Crack_Lines(std::FILE* f) {
  std::fputs(" k╬\\cr╬r = 2.0/fv,k   für Nadelholz\n"_cp, f);
  std::fputs(" k╬\\cr╬r = 0.67       für Laubholz\n"_cp, f);
  std::fputs(" k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n"_cp, f);
  std::fputs(" k╬\\cr╬r = 1.0        sonst\n"_cp, f);
}

// The chapter is padded to 14 characters so that the symbols line up. An empty chapter therefore
// gives a blank column, and a longer one would push its row to the right.
void Gamma_Clause_Line(std::FILE* f, const char* chapter, double value, const char* name) {
  std::fprintf(f, "%-14s└╬\\M╬r = %.2lf                     %s\n"_cp, chapter, value, name);
}

// crack_written tells whether the crack factor already has its table. If not, it follows the
// clause table here, so it is printed exactly once.
void Clause_Table(std::FILE* f, const NA_EC5_Block& b, bool crack_written) {
  na_print::Clause_Table_Head(f);
  // Both texts of a choice are padded to 29 characters, which keeps the explanation behind them in
  // one column whichever is chosen.
  std::fprintf(f, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n",
               Choice_(b.na1_actions, "Tabelle NA.1 anwenden        ",
                       "Tabelle NA.1 nicht anwenden  "));
  std::fputs("\n", f);
  std::fputs(" 2.4.1                                      Teilsicherheitsbeiwerte\n", f);
  // Eleven factors; the one for accidental situations is not among them but stands in the material
  // table of rule 1.
  const struct {
    double value;
    const char* name;
  } gammas[] = {{b.gamma_M_sawn, "Vollholz"},
                {b.gamma_M_glulam, "Brettschichtholz"},
                {b.gamma_M_clt, "Brettsperrholz"},
                {b.gamma_M_lvl, "LVL, Sperrholz, OSB"},
                {b.gamma_M_particleboard, "Spanplatten"},
                {b.gamma_M_hard_fibreboard, "Harte Faserplatten"},
                {b.gamma_M_medium_fibreboard, "Mittelharte Faserplatten"},
                {b.gamma_M_mdf, "MDF-Faserplatten"},
                {b.gamma_M_soft_fibreboard, "Weiche Faserplatten"},
                {b.gamma_M_connections, "Verbindungen"},
                {b.gamma_M_nail_plates, "Nagelplatten"}};
  bool first = true;
  // Only the first row names the table of the standard; the rows after it leave the chapter column
  // blank.
  for (const auto& g : gammas) {
    Gamma_Clause_Line(f, first ? " Tab. 2.3" : "", g.value, g.name);
    first = false;
  }
  // Nonzero adds the two German factors and the clauses with their switches; zero ends the table
  // after the common factors.
  if (b.variant != 0) {
    Gamma_Clause_Line(f, "", b.gamma_M_steel_connections, "Stahl in Verbindungen");
    Gamma_Clause_Line(f, "", b.gamma_M_gypsum, "Gipskarton, etc.");
    std::fputs("\n", f);
    std::fprintf(f, " 3.1.3        %s Modifikationsbeiwerte\n",
                 Choice_(b.na4_kmod, "Tabelle NA.4 anwenden        ",
                         "Tabelle NA.4 nicht anwenden  "));
    std::fputs("\n", f);
    std::fprintf(f, " 8.3.2        %s f╬\\ax╬r, f╬\\head╬r für profilierte Nägel\n"_cp,
                 Choice_(b.na15_profiled_nails, "Tabelle NA.15 anwenden       ",
                         "Tabelle NA.15 nicht anwenden "));
    std::fputs("\n", f);
    std::fprintf(f, " 8.3.1.2      %s Einschlagtiefen > 4 d\n",
                 Choice_(b.na11_nail_depth, "NA.11 anwenden               ",
                         "NA.11 nicht anwenden         "));
    std::fputs("\n", f);
    std::fprintf(f, " 8.5.3 (2)    %s Gewindestangen zulassen\n",
                 Choice_(b.threaded_rods_na, "Gewindestangen nach NAD      ",
                         "keine Gewindestangen         "));
    std::fputs("\n", f);
    std::fprintf(f, " 6.3.3 (7)    %s Biegedrillknicknachweis\n",
                 Choice_(b.ltb_na, "Biegedrillknicken nach NAD   ", "Biegedrillknicken nach EC 5  "));
    std::fputs("\n", f);
    std::fprintf(f, " 8.2.4 (1)    %s Verbindungsmittel\n",
                 Choice_(b.fasteners_simplified_na, "vereinfachtes Verf. nach NAD ",
                         "Verfahren nach EC 5          "));
    std::fputs("\n", f);
    // From here the explanation is part of the chosen text, because it can differ between the two.
    // In the first text it starts after 30 characters, the same column as 29 characters and a
    // blank above.
    std::fprintf(f, " 9.2.4.2      %s\n",
                 Choice_(b.na20_wall_reduction,
                         "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln"_cp,
                         "Keine Abminderung der Tragf."));
    std::fputs(" (NA.20)  \n", f);
    std::fprintf(f, " 9.2.4.2      %s\n",
                 Choice_(b.na21_sill_increase,
                         "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%"_cp,
                         "Keine Erhöhung der char. Tragf."_cp));
    std::fputs(" (NA.21)  \n", f);
    std::fprintf(f, " 6.1          %s\n",
                 Choice_(b.na816_tension_reduction,
                         "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen."_cp,
                         "keine Abm. der Zugfestigkeit      bei sym. ausgeführten "
                         "Zugverbindungen."_cp));
    std::fputs(" (NA.8.1.6)  \n", f);
    std::fprintf(f, " 8.6          %s\n",
                 Choice_(b.na7_bore_hole, "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen"_cp,
                         "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen"_cp));
    std::fputs(" (NA.7)  \n", f);
    std::fputs("\n", f);
    // The clause table has to be closed before the crack table is opened, since that one is a
    // table of its own.
    na_print::End_Table(f);
    // Reached with false when rule 5 is hidden. The lines then follow the variant, whereas the
    // table of rule 5 follows kcr_rule.
    if (!crack_written) {
      Crack_Table_Head(f);
      German_Crack_Lines(f);
      na_print::End_Table(f);
    }
  } else {
    std::fputs("\n\n", f);
    na_print::End_Table(f);
    if (!crack_written) {
      Crack_Table_Head(f);
      std::fputs(" k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"_cp, f);
      std::fputs(" k╬\\cr╬r = 1.00   sonst                         \n"_cp, f);
      na_print::End_Table(f);
    }
  }
}

}  // namespace

void Set_EC5_Rule_Flags() {
  // Starts with everything shown; the steps below only take rules away.
  for (int32_t& flag : EC5_Rule_Flags) flag = 1;
  // Has to come before App_Has_NA_Masks, which is asked about the result of the scan.
  Scan_App_NA_Masks();
  // Masks take precedence: when the program has them they decide each flag alone, and neither the
  // show-all setting nor the program numbers below are looked at.
  if (App_Has_NA_Masks()) {
    for (int k = 0; k < kEC5_Rule_Count; ++k)
      EC5_Rule_Flags[k] = Rule_Shown(kEC5_Code_Index, k) ? 1 : 0;
    return;
  }
  if (NA_Show_All_Rules()) return;
  const int app = Get_Current_App_Number();
  // Both programs lose the clause table, rule 7. The torsion factor, rule 8, is left to 242 alone.
  if (app == 220 || app == 242) {
    EC5_Rule_Flags[7] = 0;
    EC5_Rule_Flags[8] = app == 242 ? 1 : 0;
  } else if (app >= 73 && app <= 76) {
    // Programs 73 to 76 keep nothing but rule 7, so their printout consists of the clause table,
    // which then also brings the crack factor.
    for (int k = 0; k < kEC5_Rule_Count; ++k) EC5_Rule_Flags[k] = k == 7 ? 1 : 0;
  }
}

void Print_NA_EC5_Parameters(std::FILE* f) {
  if (!f) return;
  const NA_EC5_Block* block = Get_NA_EC5_Block();
  // Tested before anything is written, so a missing block leaves the document untouched.
  if (!block) return;
  const NA_EC5_Block& b = *block;
  Set_EC5_Rule_Flags();
  UVD_setFlags(f, 896);
  UVD_setMarginsCM(f, 1, 0.0f, 0.0f);
  UVD_reserveSpaceCM(f, 6.0f);

  // The heading belongs to the tables of values; the clause table alone
  // (a program that shows only rule 7) goes without it.
  bool any = false;
  // Rules 7 and 8 are left out on purpose of the loop's range: neither of them alone brings the
  // heading.
  for (int k = 0; k <= 6; ++k) any = any || Flag_(k);
  if (any) {
    std::fputs("#SHOWTABLE\n1 3 0\n Ausgewählte Nachweisparameter des nationalen Anhangs\n"_cp, f);
    std::fprintf(f, " %s\n \n DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n0 0 0 0 0\n",
                 na_print::Active_Name());
    na_print::End_Table(f);
    UVD_setYPositionCM(f, 1, -0.5f);
    // Remembers the height at which the material table starts, so that the next table can be set
    // beside it instead of below.
    if (Flag_(0)) UVD_storeYPosition(f, kSlot);
    if (Flag_(1)) {
      std::fputs("#SHOWTABLE\n0 1 0\n Materialsicherheitsbeiwerte\n1 0 -1 -1 2\n 27 45\n", f);
      std::fputs(" Bemessungssituation         Holzart            Wert\n", f);
      std::fprintf(f, " ständig und vorübergehend   Vollholz           %.2f\n"_cp, b.gamma_M_sawn);
      std::fprintf(f, "                             Brettschichtholz   %.2f\n", b.gamma_M_glulam);
      std::fprintf(f, " außergewöhnlich             alle Arten         %.2f\n"_cp,
                   b.gamma_M_accidental);
      std::fprintf(f, " Brandschutz                 alle Arten         %.2f\n", b.gamma_M_fi);
      na_print::End_Table(f);
      // Only with rule 0 do the tables stand side by side: the position goes back to the stored
      // height and the left margin moves to 11 cm. This sits inside the branch of rule 1 because
      // without that table there is nothing to stand beside.
      if (Flag_(0)) {
        UVD_restoreYPosition(f, kSlot);
        UVD_setMarginsCM(f, 1, 11.0f, 0);
      }
    }
  }
  if (Flag_(2)) {
    std::fputs("#SHOWTABLE\n0 1 0\n Modifikationsbeiwerte\n2 0 -1 -1 1\n 10\n", f);
    std::fputs("            Nutzungsklasse\n KLED        1     2     3\n", f);
    // Each row is itself a format with three numbers, one per service class. A changed row must
    // keep exactly three, and a percent sign in its text would have to be doubled.
    const char* const rows[5] = {" ständig    %.2f  %.2f  %.2f\n"_cp, " lange      %.2f  %.2f  %.2f\n",
                                 " mittel     %.2f  %.2f  %.2f\n", " kurz       %.2f  %.2f  %.2f\n",
                                 " sehr kurz  %.2f  %.2f  %.2f\n"};
    for (int d = 0; d < 5; ++d) std::fprintf(f, rows[d], b.kmod[d][0], b.kmod[d][1], b.kmod[d][2]);
    na_print::End_Table(f);
  }
  if (Flag_(3)) {
    std::fputs("#SHOWTABLE\n0 1 0\n Verformungsbeiwerte\n2 0 -1 -1 1\n 10\n", f);
    std::fputs("            Nutzungsklasse\n KLED        1     2     3\n", f);
    std::fprintf(f, " k╬\\def╬r =     %.2f  %.2f  %.2f\n"_cp, b.kdef[0], b.kdef[1], b.kdef[2]);
    na_print::End_Table(f);
  }
  if (Flag_(4)) {
    std::fputs("#SHOWTABLE\n0 1 1\n Verformungsgrenzwerte\n", f);
    std::fputs(" gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n1 0 -1 -1 1\n 10\n"_cp, f);
    std::fputs(" Nachweis     normal    Kragarm\n", f);
    // The divisors are printed behind "l/", so the default 300 and 150 read l/300 and l/150. As
    // above, each row is a format, here with two numbers.
    const char* const rows[3] = {" w╬\\inst╬r         l/%3.0f    l/%3.0f\n"_cp,
                                 " w╬\\fin╬r          l/%3.0f    l/%3.0f\n"_cp,
                                 " w╬\\net,fin╬r      l/%3.0f    l/%3.0f\n"_cp};
    for (int k = 0; k < 3; ++k) std::fprintf(f, rows[k], b.w_limits[k][0], b.w_limits[k][1]);
    na_print::End_Table(f);
    if (Flag_(0)) {
      // Takes the margins back to zero after the side-by-side layout, so that the tables that
      // follow use the full width again.
      UVD_setMarginsCM(f, 1, 0.0f, 0.0f);
      UVD_setYPositionCM(f, 1, -6.2f);
    }
  }
  bool crack_written = false;
  if (Flag_(5)) {
    Crack_Table_Head(f);
    // Rule 1 prints the two fixed values of the standard; any other value prints the German lines.
    if (b.kcr_rule == 1) {
      std::fputs("k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"_cp, f);
      std::fputs("k╬\\cr╬r = 1.00   sonst                         \n"_cp, f);
    } else {
      German_Crack_Lines(f);
    }
    na_print::End_Table(f);
    // Keeps Clause_Table from printing the crack factor a second time.
    crack_written = true;
  }
  if (Flag_(8)) {
    std::fputs("#SHOWTABLE\n0 2 0\n Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n", f);
    // With the defaults 0.15 and 2.0 a section of h/b = 4 gets 1 + 0.15 * 4 = 1.6, and the maximum
    // takes over from about h/b = 6.7. With 0.05 and 1.3 it does so from h/b = 6.
    std::fprintf(f, " k╬\\shape╬r = 1 + %.2f h/b, jedoch maximal %.2f\n0 0 0 0 0\n"_cp,
                 b.kshape_coeff, b.kshape_max);
    na_print::End_Table(f);
  }
  if (Flag_(6)) {
    std::fputs("#SHOWTABLE\n0 3 1\n Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n", f);
    std::fputs(" w╬\\net,fin╬r = w╬\\inst╬r + w╬\\creep╬r - w╬\\c╬r   mit w╬\\inst╬r aus\n"_cp, f);
    // The sentence begun above ends with the combination: 1 names the characteristic one, any
    // other value the quasi-permanent one.
    std::fputs(b.wnetfin_rule == 1
                   ? " charakteristischer Kombination\n gemäß EC5 (7.2) (2.2)...(2.5)\n"_cp
                   : " quasiständiger Kombination\n gemäß NAD Deutschland Änderung A1, (NA.A1)\n"_cp,
               f);
    std::fputs("0 0 0 0 0\n", f);
    na_print::End_Table(f);
  }
  // Besides the side-by-side layout, rule 0 also brings this table.
  if (Flag_(0)) {
    std::fputs("#SHOWTABLE\n0 2 0\n Ermittlung der bezogenen Kippschlankheit beim "
               "Biegedrillknicknachweis (nur für Brettschichtholz):\n"_cp, f);
    std::fprintf(f, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n0 0 0 0 0\n"_cp, b.nci_633_factor);
    na_print::End_Table(f);
  }
  // Comes last because it needs to know whether the crack table has been written.
  if (Flag_(7)) Clause_Table(f, b, crack_written);
}
