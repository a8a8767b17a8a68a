// The design basis block " Stahlbetonbemessung" of the staircase result
// body: the stress-strain laws of the ultimate and the serviceability
// checks with the clauses of the design code, and how creep and shrinkage
// enter the deformation calculations.
#include <cmath>
#include <cstdio>

#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/layout.h"
#include "material/material_values.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/doc_listing.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Clause references, printed as they stand behind "nach" in the text. concrete_uls also serves the
// serviceability sentence when that check uses the law with fck.
struct Clauses {
  const char* concrete_uls;
  const char* steel_uls;
  const char* concrete_sls;
  const char* steel_sls;
};

// The flags are asked in a fixed order, so EN 1992-1-1 wins over the others if more than one is
// set, and a material set with none of them gets the DIN clauses. The tables are static, so the
// returned reference stays valid.
const Clauses& Code_Clauses(const Material_Set& m) {
  static const Clauses kEn = {"3.1.7 (Bild 3.3)", "3.2.7 (Bild 3.8)", "3.1.5 (Bild 3.2)",
                              "3.2.7 (Bild 3.8)"};
  static const Clauses kOnorm = {"3.4.1.1 (Bild 7)", "3.4.1.2 (Bild 9)", "3.4.1.1 (Bild 7)",
                                 "3.4.1.2 (Bild 9)"};
  static const Clauses kFb102 = {"4.2.1.3.3 b)", "4.2.2.3.2 b)", "4.2.1.3.3 a)", "4.2.2.3.2 a)"};
  static const Clauses kDin = {"9.1.6 (Gleichung 65)", "9.2.4 (Bild 27)", "9.1.5 (Gleichung 62)",
                               "9.2.3 (Bild 26)"};
  if (m.en1992_1_1) return kEn;
  if (m.onorm) return kOnorm;
  if (m.din_fb102) return kFb102;
  return kDin;
}

const char* Cement_Class(int index) {
  static const char* const kClasses[] = {"32.5 N", "32.5 R", "42.5 N",
                                         "42.5 R", "52.5 N", "52.5 R"};
  return index >= 0 && index < 6 ? kClasses[index] : "???";
}

// What the block explains, from the record.
struct Basis {
  // When false, the block is its title alone and the two pointers below may be null.
  bool explained = false;
  bool serviceability = false;
  // Has an effect only together with serviceability, since the creep text is nested in that part.
  bool creep = false;
  // Kept as exactly 0 or 1 because Line_Count subtracts it as a number of lines.
  int onorm = 0;
  const Concrete_Entry* concrete = nullptr;
  const Rebar_Entry* rebar = nullptr;
};

// Both the line count and the writer take their decisions from this result, which keeps the
// announced and the written lines in step. The entries are pointed to, not copied, so the record
// must outlive the result.
Basis Basis_Of(const Stairs_Record& r) {
  Basis b;
  const Material_Set& m = r.materials;
  b.onorm = m.onorm ? 1 : 0;
  b.concrete = m.n_concrete > 0 ? m.concrete : nullptr;
  b.rebar = m.n_rebar > 0 ? m.rebar : nullptr;
  // The text needs the first concrete and reinforcement entry.
  b.explained = m.newer_code && r.print_additional_info && b.concrete && b.rebar;
  // A record without bar options counts as having no serviceability checks.
  const Bar_Options_Record* o = r.bar_options;
  if (o) {
    const bool en = m.en1992_1_1 != 0;
    b.serviceability = (en ? o->Ec2_Crack_Check : o->Din_Crack_Check) ||
                       (en ? o->Ec2_Stress_Check : o->Din_Stress_Check);
  }
  // Shrinkage strain is negative, so -0.3 counts and +0.3 does not; values within 0.001 of zero
  // are taken as none.
  if (b.concrete)
    b.creep = b.concrete->creep_coefficient > 0.001 || b.concrete->shrinkage_strain < -0.001;
  return b;
}

// Counts the line ends that Write_Design_Basis puts after the title, so a line break added or
// removed there must be followed here. Example: a code other than ÖNORM with serviceability
// checks, and creep computed from a notional size, gives 4 + 2 + 3 = 9. ÖNORM has one line less,
// as its text has no ftd line.
int Line_Count(const Basis& b) {
  if (!b.explained) return 0;
  if (!b.serviceability) return 4 - b.onorm;
  if (!b.creep) return 6 - b.onorm;
  const Concrete_Entry& c = *b.concrete;
  // Without a notional size the text names perimeter and area instead, and the creep data then
  // take a tenth line.
  if (c.creep_computed) return (c.notional_size < 0.001 ? 10 : 9) - b.onorm;
  return (c.shrinkage_computed ? 9 : 8) - b.onorm;
}

}  // namespace

// Looks at the record's content but not at the print switches for flight, landings and check
// results, which Write_Design_Basis tests itself.
int Design_Basis_Line_Count(const Stairs_Record* record) {
  return record ? Line_Count(Basis_Of(*record)) : 0;
}

void Write_Design_Basis(FILE* doc, const Stairs_Record* record) {
  if (!doc || !record) return;
  const Stairs_Record& r = *record;
  if (!((r.print_flight || r.print_landings) && r.print_check_results)) return;
  const Material_Set& m = r.materials;
  const Basis b = Basis_Of(r);
  const char* gamma = "└"_cp;

  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_reserveSpaceCM(doc, 3.0f);
  // The count stands ahead of the text, so it has to be known before any line is written. It
  // excludes the title, and is 0 when nothing is explained.
  std::fprintf(doc, "#SHOWTABLE\n1 0 %d\n Stahlbetonbemessung\n", Line_Count(b));
  if (b.explained) {
    const Clauses& cl = Code_Clauses(m);
    const Concrete_Entry& c = *b.concrete;
    const Rebar_Entry& s = *b.rebar;
    std::fputs("\n", doc);
    std::fputs(" Nachweise in den Grenzzuständen der Tragfähigkeit werden mit der "
               "Spannungsdehnungslinie für den Beton nach "_cp,
               doc);
    std::fprintf(doc, "%s\n mit fcd = %sfck / %sc = %.1lf MN/m² "_cp, cl.concrete_uls,
                 b.onorm ? "" : "║ "_cp, gamma, c.fcd);
    std::fputs("und der Spannungsdehnungslinie für die Bewehrung nach "_cp, doc);
    std::fprintf(doc, "%s mit fyd = fyk / %ss = %.1lf MN/m²"_cp, cl.steel_uls, gamma, s.fyd);
    // The recommended values of EN 1992-1-1 cut the inclined branch towards
    // ftk / gamma_s at eps_uk at eps_ud = 0.9 eps_uk (3.2.7 (2)).
    const bool cut = m.gamma_s > 0.0 && std::fabs(s.ftd - s.ftk / m.gamma_s) > 0.005;
    // Both branches begin with a line break, so the count does not depend on `cut`. Example: ftk =
    // 525 and gamma_s = 1.15 give 456.52; an ftd of 456.52 is within the tolerance and prints as
    // ftk / gamma_s, while 454.0 prints with its strain limit.
    if (!b.onorm && cut)
      std::fprintf(doc, "\n und ftd = %.1lf MN/m² bei %sud = %.1lfë (Gerade bis ftk / %ss bei %suk)"_cp,
                   s.ftd, "¥"_cp, s.eps_su, gamma, "¥"_cp);
    else if (!b.onorm)
      std::fprintf(doc, "\n und ftd = ftk / %ss = %.1lf MN/m²"_cp, gamma, s.ftd);
    std::fprintf(doc, " geführt ! Materialsicherheitsbeiwerte: %sc = %.2lf  %ss = %.2lf"_cp,
                 gamma, m.gamma_c, gamma, m.gamma_s);
    // Factors other than the code's, from the position's file: named.
    if (Last_Stairs_Factors_From_File()) {
      // If the name cannot be built, the remark is left out and the sentence still ends properly.
      // It adds no line break, so the count holds either way.
      char path[kBaseNameMax + 1];
      if (Build_Base_Name(path, "_BOP.EIN", sizeof path))
        std::fprintf(doc, " (aus der Datei %s)", Path_Name_Part(path));
    }
    std::fputs(".", doc);
    std::fputs("\n", doc);

    if (b.serviceability) {
      std::fputs(" Nachweise im Grenzzustand der Gebrauchstauglichkeit werden mit ", doc);
      // A selector above 2 takes the given modular ratio; if that is practically zero, the next
      // branch derives it from the moduli, for example 200000 / 33000 = 6.06.
      if (m.law_selector > 2 && m.modular_ratio > 0.001) {
        std::fprintf(doc,
                     "einer linearen Spannungsdehnungsbeziehung für den Beton\n mit %sE = %.1lf "_cp,
                     "║"_cp, m.modular_ratio);
      } else if (m.law_selector >= 2) {
        std::fprintf(doc,
                     "einer linearen Spannungsdehnungsbeziehung für den Beton\n mit %sE = Es/Ec = "
                     "%.2lf "_cp,
                     "║"_cp, s.es / c.ecm);
      } else {
        // Code number for Concrete_Fcm: 4 for EN 1992-1-1, 3 for ÖNORM, 1 for the rest,
        // DIN-Fachbericht 102 included. The result is printed only for selector 1.
        const int code = m.en1992_1_1 ? 4 : (m.onorm ? 3 : 1);
        const double fcm = Concrete_Fcm(code, c.fck, c.density);
        std::fputs("der Spannungsdehnungslinie für den Beton nach "_cp, doc);
        if (m.law_selector == 1)
          std::fprintf(doc, "%s\n mit fc = fcm = %.1lf MN/m² "_cp, cl.concrete_sls, fcm);
        else
          std::fprintf(doc, "%s\n mit fc = fck = %.1lf MN/m² "_cp, cl.concrete_uls, c.fck);
      }
      std::fputs("und der Spannungsdehnungslinie für die Bewehrung nach "_cp, doc);
      std::fprintf(doc, "%s mit fy = fyk", cl.steel_sls);
      if (!b.onorm) std::fputs(cut ? ", ft = ftk und ¥su = ¥ud"_cp : ", ft = ftk und ¥uk = ¥su"_cp, doc);
      std::fputs(" geführt !\n"_cp, doc);

      if (b.creep) {
        std::fputs("  Bei Verformungsberechnungen wird der Kriech- und Schwindeinfluss über eine "
                   "Modifikation der Spannungsdehnungslinie des Betons mit dem\n"_cp,
                   doc);
        std::fprintf(doc,
                     "  Kriechbeiwert %seff = %.3lf und dem Schwindmaß %scs = %.3lf%s "
                     "berücksichtigt"_cp,
                     "┌"_cp, c.creep_coefficient, "¥"_cp, c.shrinkage_strain, "ë"_cp);
        // Values that were entered rather than computed get no bracket, and the sentence ends on
        // the same line: 8 lines instead of 9.
        if (c.creep_computed || c.shrinkage_computed) {
          std::fputs(" (", doc);
          if (c.creep_computed) std::fprintf(doc, "%seff", "┌"_cp);
          if (c.creep_computed && c.shrinkage_computed) std::fputs(", ", doc);
          if (c.shrinkage_computed) std::fprintf(doc, "%scs", "¥"_cp);
          std::fprintf(doc, " berechnet mit: Zementfestigkeitsklasse %s,\n",
                       Cement_Class(c.cement_class));
          std::fprintf(doc, " relative Luftfeuchte RH = %.0lf%%", c.relative_humidity);
          if (c.notional_size > 0.001)
            std::fprintf(doc, ", Bezugshöhe h0 = %.1lf cm"_cp, c.notional_size);
          else
            std::fprintf(doc,
                         ", der Trocknung ausgesetzer Umfang U = %.1lf cm, Bruttofläche Ac = "
                         "%.1lf cm2"_cp,
                         c.perimeter, c.area);
          if (c.creep_computed) {
            std::fprintf(doc, ", Belastungsbeginn t0k = %.0lf d, ", c.age_at_loading);
            // Uses the same 0.001 limit as Line_Count, which counts this break as the tenth line.
            // With only shrinkage computed there is no break here.
            if (c.notional_size < 0.001) std::fputs("\n ", doc);
            std::fprintf(doc, "Dauerlastfaktor feff = M1perm/M1Ed = %.2lf", c.creep_factor);
          }
          std::fputs(")", doc);
        }
        std::fputs(".\n", doc);
      }
    }
  }
  // Written even when nothing is explained, because the table opened above has to be closed in
  // every case.
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.5f);
}
