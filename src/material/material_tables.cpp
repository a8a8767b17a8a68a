// Material tables of the result document.

#include "material/material_tables.hpp"

#include <cstring>

#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "material/material_set.hpp"
#include "material/material_values.hpp"

namespace {

// Signs of the viewer font, handed to the formats as one-character texts.
const char* const kBeta = "╗"_cp;
const char* const kEpsilon = "¥"_cp;
const char* const kGamma = "└"_cp;
const char* const kRho = "╦"_cp;
const char* const kSigma = "╠"_cp;
const char* const kPerMille = "ë"_cp;
const char* const kGreaterEqual = "‗"_cp;

// Grade indices that bring a note below the tables.
constexpr int kGrade_ComBAR = 5;
constexpr int kGrade_Lattice = 6;
// Last index that may be used with the old name and strength lists; higher grades are looked up in
// the grade table.
constexpr int kLast_Old_Grade = 2;
// Lightweight names are taken for table classes up to this one; above it the stored name is
// printed.
constexpr int kLast_Light_Name_Class = 17;

// Room for a grade name with the markup of the bar position behind it.
struct Name_Text {
  // Twice the size of a name field, so a full 24-character name still leaves room for 23
  // characters of suffix and the terminator.
  char text[48];
};

// A stored name as a terminated text (a name field read without its
// terminator stops at the end of the field), with an optional suffix.
Name_Text Name_(const char (&field)[24], const char* suffix = nullptr) {
  // Zeroed in full, so the text is terminated even when the field has no terminator of its own.
  Name_Text out{};
  std::size_t n = 0;
  while (n < sizeof field && field[n]) ++n;
  std::memcpy(out.text, field, n);
  // strncat adds the terminator beyond its limit, hence the - 1: with n = 24 at most 23 characters
  // are appended.
  if (suffix) std::strncat(out.text, suffix, sizeof out.text - n - 1);
  return out;
}

// Ends the block opened by a #SHOWTABLE line. A table and its legend are separate blocks, so the
// functions below call this twice when legends are on.
void End_Block(std::FILE* f) { std::fputs("#END_OF_TEXT\n", f); }

// One heading line, one unit line and one value row, whose widths have to be changed together. The
// second strength column prints fcd, so the design values must have been derived before the tables
// are written.
void Old_Concrete_Table(std::FILE* f, const Concrete_Entry& c, int legends) {
  std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n", f);
  std::fprintf(f, " Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n"_cp, kBeta,
               kBeta, kEpsilon);
  std::fprintf(f, "        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n"_cp, kPerMille);
  std::fprintf(f, " %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", Name_(c.name).text, c.fck, c.fcd,
               c.eps_c2, c.exponent_n, c.ecm);
  if (legends) {
    End_Block(f);
    UVD_setYPositionCM(f, 1, -0.5f);
    // The third number equals the number of legend lines that follow, here 3; the other legends
    // and the notes follow the same pattern. Keep it in step when adding a line.
    std::fputs("#SHOWTABLE\n0 0 3\n", f);
    std::fprintf(f,
                 "  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit "
                 "%s╬\\R╬r\n"_cp,
                 kBeta, kBeta);
    std::fprintf(f,
                 "  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul "
                 "E╬\\b╬r\n"_cp,
                 kEpsilon);
    // The thirteen signs are matched to the placeholders purely by position. Compression strains
    // are negative, which is why the ranges run downwards from 0.
    std::fprintf(f,
                 "  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für "
                 "0%s%s╬\\b╬r>%s╬\\b1╬r  und  %s╬\\b╬r = %s╬\\R╬r für "
                 "%s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n"_cp,
                 kSigma, kBeta, kEpsilon, kEpsilon, kGreaterEqual, kEpsilon, kEpsilon, kSigma,
                 kBeta, kEpsilon, kGreaterEqual, kEpsilon, kEpsilon);
    std::fputs("0 0 -1 -1\n", f);
  }
  End_Block(f);
}

// The third column depends on the mode: fcm with mean values, otherwise a shear stress value for
// ÖNORM or alpha for the other codes. Heading, unit line and value row branch on the same
// conditions and must stay alike, or the columns no longer match.
void Newer_Concrete_Table(std::FILE* f, const Material_Set& set, int mean_values, int legends) {
  const Concrete_Entry& c = set.concrete[0];
  const bool onorm = set.onorm != 0;
  // The density column also appears for the free class, whose density does not follow from a class
  // name.
  const bool light = c.lightweight != 0 || c.class_index == kFreeConcreteClass;

  Name_Text name = Name_(c.name);
  if (c.lightweight && c.class_index >= kFirstTableClass &&
      c.class_index <= kLast_Light_Name_Class) {
    // The table begins with class 5, so class 5 reads row 0. A row without a lightweight name
    // leaves the stored name in place.
    const char* light_name = kConcreteClassTable[c.class_index - kFirstTableClass].lightweight_name;
    if (light_name) std::snprintf(name.text, sizeof name.text, "%s", light_name);
  }

  std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n", f);
  if (!mean_values)
    std::fprintf(f, " Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r "_cp,
                 onorm ? "Í╬\\d╬r"_cp : "║ "_cp, kEpsilon, kEpsilon);
  else
    std::fprintf(f, " Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r "_cp,
                 kEpsilon, kEpsilon);
  // The density stands between exponent and modulus; the same test guards it in the unit line and
  // in the row.
  if (light) std::fprintf(f, "  %s╬\\c╬r "_cp, kRho);
  std::fputs("    E╬\\cm╬r   f╬\\ctm╬r \n"_cp, f);
  if (!mean_values)
    std::fprintf(f, "          MN/m╬/2╬r %s  %s     %s     -   "_cp,
                 onorm ? "MN/m╬/2╬r"_cp : " -   ", kPerMille, kPerMille);
  else
    std::fprintf(f, "          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   "_cp, kPerMille,
                 kPerMille);
  if (light) std::fputs("kg/m╬/3╬r"_cp, f);
  std::fputs("  MN/m╬/2╬r  MN/m╬/2╬r\n"_cp, f);

  if (!mean_values) {
    // Only this value comes from a function of class and fck; the other columns are read straight
    // from the entry.
    const double third = onorm ? Tau_Rd_Oenorm(c.class_index, c.fck) : c.alpha_cc;
    // The exponent goes in as ready text, because it may be a word or dashes instead of a number.
    // Exponent_Text already pads it to the column width.
    std::fprintf(f, "%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", name.text, c.fck, third, c.eps_c2, c.eps_cu,
                 Exponent_Text(c.exponent_n));
  } else {
    std::fprintf(f, "%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", name.text, c.fck, c.fcm, c.eps_c2,
                 c.eps_cu, Exponent_Text(c.exponent_n));
  }
  if (light) std::fprintf(f, "%5.0lf", c.density);
  std::fprintf(f, "%9.1lf%6.3lf\n", c.ecm, c.fctm);

  if (legends) {
    End_Block(f);
    UVD_setYPositionCM(f, 1, -0.5f);
    // ÖNORM has one more line, the one for the shear stress, hence 5 instead of 4.
    std::fprintf(f, "#SHOWTABLE\n0 0 %d\n", onorm ? 5 : 4);
    if (!mean_values)
      std::fprintf(f,
                   " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / "
                   "%s╬\\c╬r\n"_cp,
                   onorm ? "" : "║╬\\c╬r "_cp, kGamma);
    else
      std::fputs(" Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der "
                 "Zylinderdruckfestigkeit f╬\\cm╬r\n"_cp, f);
    if (onorm) std::fputs("  Rechenwert der Schubspannungen Í╬\\d╬r\n"_cp, f);
    std::fprintf(f,
                 " Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung "
                 "%s╬\\c2u╬r\n"_cp,
                 kEpsilon, kEpsilon);
    std::fprintf(f,
                 " Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für "
                 "0%s%s╬\\c╬r>%s╬\\c2╬r  und  %s╬\\c╬r = f╬\\cd╬r für "
                 "%s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n"_cp,
                 kSigma, kEpsilon, kEpsilon, kGreaterEqual, kEpsilon, kEpsilon, kSigma, kEpsilon,
                 kGreaterEqual, kEpsilon, kEpsilon);
    std::fputs(" Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit "
               "f╬\\ctm╬r"_cp, f);
    // The density text continues the last legend line, whose line break is written only
    // afterwards. It therefore does not change the number of lines announced above.
    if (light) std::fprintf(f, ", Rohdichte %s╬\\c╬r"_cp, kRho);
    std::fputs("\n0 0 -1 -1\n", f);
  }
  End_Block(f);
}

bool Has_Second(const Material_Set& set) { return set.n_rebar >= 2; }

// Whether the first or (when the set has one) the second entry has a grade.
bool Entry_Has_Grade(const Material_Set& set, int grade) {
  // The first entry is read without a test, so the set must hold at least one;
  // Write_Material_Tables returns earlier when it does not.
  if (set.rebar[0].grade_index == grade) return true;
  return Has_Second(set) && set.rebar[1].grade_index == grade;
}

// Prints fyd in the strength column, not fyk, so this value must have been derived beforehand.
void Old_Rebar_Table(std::FILE* f, const Material_Set& set, int extra_grade, int legends) {
  const char* row = "%-13s %6.1lf%9.1lf\n";
  std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n", f);
  std::fprintf(f, " Bewehrung      %s╬\\S╬r      E╬\\s╬r\n"_cp, kBeta);
  std::fputs("               MN/m╬/2╬r   MN/m╬/2╬r\n"_cp, f);
  const Rebar_Entry& r0 = set.rebar[0];
  std::fprintf(f, row, Name_(r0.name).text, r0.fyd, r0.es);
  // A second entry of the same grade would repeat the row and is left out.
  if (Has_Second(set) && set.rebar[1].grade_index != r0.grade_index)
    std::fprintf(f, row, Name_(set.rebar[1].name).text, set.rebar[1].fyd, set.rebar[1].es);
  // The extra grade gets a row only when the set has two entries and neither of them has that
  // grade. Its values come from the old lists with a fixed modulus of 210000; the newer table does
  // not ask for a second entry.
  if (extra_grade >= 0 && extra_grade <= kLast_Old_Grade && Has_Second(set) &&
      !Entry_Has_Grade(set, extra_grade))
    std::fprintf(f, row, kOldRebarNames[extra_grade], kOldRebarFyk[extra_grade], 210000.0);
  if (legends) {
    End_Block(f);
    UVD_setYPositionCM(f, 1, -0.5f);
    std::fputs("#SHOWTABLE\n0 0 2\n", f);
    std::fprintf(f, " Streckgrenze der Bewehrung %s╬\\S╬r\n"_cp, kBeta);
    std::fputs(" Elastizitätsmodul E╬\\s╬r\n"_cp, f);
    std::fputs("0 0 -1 -1\n", f);
  }
  End_Block(f);
}

// Up to three rows: the first entry, the second when more_rebar is set, and the extra grade when
// the set does not contain it. Strengths are the characteristic ones, while the legend explains
// how the design values follow from them.
void Newer_Rebar_Table(std::FILE* f, const Material_Set& set, int extra_grade, int more_rebar,
                        int legends) {
  const char* row = "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n";
  std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n", f);
  std::fprintf(f, " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n"_cp, kEpsilon);
  std::fprintf(f, "              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n"_cp, kPerMille);

  const Rebar_Entry& r0 = set.rebar[0];
  // Free entries share one grade index and one name, so with more_rebar the position of the bars
  // is added to tell them apart.
  const bool mark_free = more_rebar && r0.grade_index == kFreeRebarGrade;
  std::fprintf(f, row, Name_(r0.name, mark_free ? " ╬T(unten)╬r"_cp : nullptr).text, r0.fyk,
               r0.ftk, r0.eps_su, r0.es);
  if (more_rebar && Has_Second(set)) {
    const Rebar_Entry& r1 = set.rebar[1];
    // Equal grades mean equal values except for the free grade, where each entry carries its own.
    // Two free entries therefore both get a row.
    if (r1.grade_index != r0.grade_index || r1.grade_index == kFreeRebarGrade) {
      const bool free = r1.grade_index == kFreeRebarGrade;
      std::fprintf(f, row, Name_(r1.name, free ? " ╬T(oben)╬r "_cp : nullptr).text, r1.fyk,
                   r1.ftk, r1.eps_su, r1.es);
    }
  }
  // The upper bound leaves out the free grade, which has no table row to read values from.
  if (extra_grade >= 0 && extra_grade <= kLastTableGrade && !Entry_Has_Grade(set, extra_grade)) {
    if (extra_grade <= kLast_Old_Grade) {
      // Old grades have no separate tensile strength, so fyk fills both columns.
      const double fyk = kOldRebarFyk[extra_grade];
      std::fprintf(f, row, kOldRebarNames[extra_grade], fyk, fyk, 5.0, 210000.0);
    } else {
      const Rebar_Grade_Row& g = kRebarGradeTable[extra_grade - kFirstTableGrade];
      // The table holds the tensile strength as a ratio: fyk = 500 with a ratio of 1.05 prints
      // 525.
      std::fprintf(f, row, g.name, g.fyk, g.fyk * g.ftk_ratio, g.eps_uk, g.es);
    }
  }
  if (legends) {
    End_Block(f);
    UVD_setYPositionCM(f, 1, -0.5f);
    std::fputs("#SHOWTABLE\n0 0 3\n", f);
    std::fprintf(f, " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n"_cp, kGamma);
    std::fprintf(f, " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n"_cp,
                 kGamma);
    std::fprintf(f, " Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"_cp, kEpsilon);
    std::fputs("0 0 -1 -1\n", f);
  }
  End_Block(f);
}

// Writes a single line as a block of its own. text must end with a line break, because the closing
// line of numbers follows directly.
void Note_(std::FILE* f, const char* text) {
  UVD_setYPositionCM(f, 1, -0.6f);
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  std::fputs(text, f);
  std::fputs("0 0 -1 -1\n", f);
  End_Block(f);
}

}  // namespace

// Returns six characters in the two fixed cases: dashes for a negative exponent and " Block" from
// 100 upwards, where the parabola is practically a rectangle. Values from 0 to below 100 are
// formatted as numbers. The static buffer is overwritten by the next call, so use the text at once
// or copy it.
const char* Exponent_Text(double n) {
  // The formatter asks for a buffer of 64 bytes; the column itself is six
  // characters wide.
  static char buffer[64];
  if (n < 0.0) std::snprintf(buffer, sizeof buffer, "%s", "  --- ");
  else if (n < 100.0) formatNumber(n, 0, 6, 2, 2, buffer);
  else std::snprintf(buffer, sizeof buffer, "%s", " Block");
  return buffer;
}

// Writes the concrete table, then the reinforcement table, then the notes. The layout calls
// between them depend on their order: the margins are set first, changed for the reinforcement
// table and set back before the notes.
void Write_Material_Tables(std::FILE* stream, const Material_Set* set, int extra_grade,
                           int more_rebar, int mean_values, int legends, double margin,
                           int indent) {
  if (!stream || !set) return;
  const float margin_f = static_cast<float>(margin);
  UVD_setMarginsChar(stream, 1, margin_f, indent, 0.0f, indent);
  UVD_resetMaxMargin(stream);
  UVD_reserveSpaceCM(stream, 3.5f);

  // A negative index marks an entry that is not to be printed; index 0 is a real class or grade.
  // These tests also cover null arrays and zero counts, so the table functions can read the first
  // entry.
  const bool has_concrete =
      set->concrete && set->n_concrete > 0 && set->concrete[0].class_index >= 0;
  const bool has_rebar = set->rebar && set->n_rebar > 0 && set->rebar[0].grade_index >= 0;

  if (has_concrete) {
    // Stored before the concrete table is written, so that the reinforcement table can return to
    // this height and stand beside it.
    UVD_storeYPosition(stream, 8);
    if (set->newer_code) Newer_Concrete_Table(stream, *set, mean_values, legends);
    else Old_Concrete_Table(stream, set->concrete[0], legends);
  }
  // Without reinforcement the notes are skipped too, even if extra_grade would ask for one.
  if (!has_rebar) return;
  if (has_concrete) {
    // Uses the same slot 8 as the store above. Without a concrete table nothing was stored and the
    // margins stay as they were set at the start.
    UVD_restoreYPosition(stream, 8);
    UVD_setMarginsChar(stream, 0x80001, 1.5f, 7, 0.0f, 7);
  }

  // Only the newer table takes more_rebar; the old one decides from the number of entries and
  // their grades.
  if (set->newer_code) Newer_Rebar_Table(stream, *set, extra_grade, more_rebar, legends);
  else Old_Rebar_Table(stream, *set, extra_grade, legends);

  // Takes back the margins changed for the reinforcement table, so that the notes start at the
  // caller's margin and indent again.
  if (has_concrete) {
    UVD_setMarginsChar(stream, 1, margin_f, indent, 0.0f, indent);
    UVD_setYPositionCM(stream, 4, 0.0f);
  }
  // The first note depends on the entries of the set alone; the second also appears when the grade
  // is only the extra one. Both can be written one after the other.
  if (Entry_Has_Grade(*set, kGrade_ComBAR))
    Note_(stream,
          " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH "
          "(Zulassung Z-1.6-238 vom 8.7.2019)\n"_cp);
  if (Entry_Has_Grade(*set, kGrade_Lattice) || extra_grade == kGrade_Lattice)
    Note_(stream,
          " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r (weitere "
          "Informationen s. Handbuch)\n"_cp);
}
