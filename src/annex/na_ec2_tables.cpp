// EC2 parameter tables of the result document.

#include "annex/na_ec2_tables.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "annex/designation.hpp"
#include "annex/ec2_rule_switches.hpp"
#include "annex/na_ec2_block.hpp"
#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"

namespace {

// Prints the EC2 parameters of the active national annex as text tables for the layout system,
// each framed by "#SHOWTABLE" and "#END_OF_TEXT". A public function first sets the rule switches,
// then fetches the active block, writes a title and hands the block to one of the table printers.
// These walk through the chapters in a fixed order and ask EC2_Rule_Shown before most rows, so the
// switches must be set before a table starts. Rows whose value may be either a constant or the
// factor of a formula go through Option_Row_, which picks the wording. The block is only read.
constexpr int kRule_Fire_Table = 27;
constexpr int kRule_Buildings = 30;
constexpr int kRule_Bridges = 31;

// Turns a missing name into an empty text, because the callers pass the result to a %s conversion,
// which must not get a null pointer.
const char* Active_Name_() {
  const char* name = Get_Active_NA_Name();
  return name ? name : "";
}

// A row whose form follows an option switch: 2 is the Eurocode's function
// with the parameter as its factor, every other value the plain constant.
// Rows with a German-annex text print that text instead of the function
// when the block holds the German annex's own rules.
struct Option_Row {
  // A printf format with exactly one floating-point conversion. Option_Row_ passes one double and
  // nothing else, so a second conversion here would read an argument that is not there.
  const char* constant;
  // Takes one double as well. The rest of the formula is fixed text, so only the leading factor
  // comes from the block.
  const char* function;
  const char* na_de;  // null: the function form whatever the variant
};

// Writes the left part of a row and in general leaves the line open: the caller adds the meaning
// column and the newline. With kRow_K2 and the value 1.25, option 1 prints "1.25" alone, while
// option 2 prints 1.25 followed by (0.6+0.0014/...). The variant matters only with option 2, and
// only for rows that have a na_de text. That text goes out through fputs, so the value is not
// printed and a percent sign in it would need no doubling.
void Option_Row_(std::FILE* f, const Option_Row& row, int opt, int variant, double value) {
  if (opt != 2) std::fprintf(f, row.constant, value);
  else if (variant != 0 && row.na_de) std::fputs(row.na_de, f);
  else std::fprintf(f, row.function, value);
}

// The blanks at the end of both forms belong to the layout. They bring the text that the caller
// appends to the meaning column, so a changed formula needs its padding adjusted too.
const Option_Row kRow_K2 = {
    "              k╬\\2╬r = %-5.2lf                    "_cp,
    "              k╬\\2╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   "_cp, nullptr};
const Option_Row kRow_K4 = {
    "              k╬\\4╬r = %-5.2lf                    "_cp,
    "              k╬\\4╬r = %-5.2lf(0.6+0.0014/¥╬\\cu2╬r)   "_cp, nullptr};
// With option 2 and a variant other than 0 the row only refers to the German annex, and the number
// in the block does not appear at all.
const Option_Row kRow_Lambda_Lim = {
    " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf                  "_cp,
    " 5.8.3.1(1)   ┼╬\\lim╬r = %-5.2lf / n╬/1/2╬r           "_cp,
    " 5.8.3.1(1)   ┼╬\\lim╬r s. NA-DE                 "_cp};
// Both forms end the line themselves, unlike the other rows here, so a caller must not append a
// meaning text. The function form prints four decimals because its factor is small: 0.0525 would
// lose its last digit with the three decimals of the constant form. The row has no chapter number,
// which lets the 1-1 table and the bridge table share it beneath their own numbered rows.
const Option_Row kRow_V_Min = {
    "              Ã╬\\min╬r = %-5.3lf                  \n"_cp,
    "              Ã╬\\min╬r = %6.4lf/└╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n"_cp, nullptr};
const Option_Row kRow_Nu_Shear = {
    " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf                    "_cp,
    " 6.2.2(6)     Ã╬\\V╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, nullptr};
const Option_Row kRow_Nu_Torsion = {
    " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf                    "_cp,
    " 6.3.2(4)     Ã╬\\T╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, nullptr};
// Shared by the 1-1 table and the bridge table, each with its own option and value. It has no
// chapter number and so reads as a continuation of the numbered row above it.
const Option_Row kRow_Nu1 = {
    "              Ã╬\\1╬r = %-5.3lf                    "_cp,
    "              Ã╬\\1╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, nullptr};
// The function form takes two lines. The bound 0.0013 on the second is fixed text and does not
// come from the block. The second line ends in padding as well, so the caller's meaning text
// follows there.
const Option_Row kRow_As_Min_Beam = {
    " 9.2.1.1(1)   A╬\\s,min╬r = %-5.2lf cm²            "_cp,
    " 9.2.1.1(1)   A╬\\s,min╬r = %5.2lf f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n"
    "                     ‗ 0.0013 b╬\\t╬r d          "_cp,
    " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               "_cp};
const Option_Row kRow_Rho_W_Min = {
    " 9.2.2(5)     ╦╬\\w,min╬r = %-5.3lf                "_cp,
    " 9.2.2(5)     ╦╬\\w,min╬r = %5.3lf f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   "_cp,
    " 9.2.2(5)     ╦╬\\w,min╬r s. NA-DE               "_cp};
// Column_Row is the only user. It may put a second line between this text and the meaning, so the
// padding up to the meaning column is partly written there.
const Option_Row kRow_As_Min_Col = {
    " 9.5.2(2)     A╬\\s,min╬r = %-5.2lf        "_cp,
    " 9.5.2(2)     A╬\\s,min╬r = %5.3lf N╬\\Ed╬r/f╬\\yd╬r"_cp, nullptr};
const Option_Row kRow_As_Vmin_Wall = {
    " 9.6.2(1)     A╬\\s,vmin╬r = %-5.2lf               "_cp,
    " 9.6.2(1)     A╬\\s,vmin╬r = %5.3lf A╬\\c╬r            "_cp,
    " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              "_cp};
// Does not end its line, in contrast to kRow_V_Min, so the caller has to write the newline.
const Option_Row kRow_V_Lmin = {
    "              Ã╬\\l,min╬r = %-5.3lf                "_cp,
    "              Ã╬\\l,min╬r = %6.4lf k╬/3/2╬r f╬\\lck╬r╬/1/2╬r  "_cp, nullptr};
const Option_Row kRow_Nu_L = {
    " 11.6.1(2)    Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 "_cp,
    " 11.6.1(2)    Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  "_cp, nullptr};
// Separate from kRow_Nu_L only because it has no chapter number. Both rows are printed with the
// same option, opt_nu_l, and so switch their form together.
const Option_Row kRow_Nu_L_Torsion = {
    "              Ã╬\\l╬r = %-5.3lf ┴╬\\1╬r                 "_cp,
    "              Ã╬\\l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250)  "_cp, nullptr};
const Option_Row kRow_Nu1_L = {
    " 11.6.2(1)    Ã╬\\1l╬r = %-5.3lf ┴╬\\1╬r                "_cp,
    " 11.6.2(1)    Ã╬\\1l╬r = %5.3lf ┴╬\\1╬r (1 - f╬\\lck╬r/250) "_cp, nullptr};

// The minimum reinforcement of columns, with its lower bound when one is set.
void Column_Row(std::FILE* f, int opt, int variant, double value, double low) {
  Option_Row_(f, kRow_As_Min_Col, opt, variant, value);
  // A bound of zero means that there is none. With a bound of 0.002 a second line "0.002 A_c"
  // follows, and the meaning text below then ends that line instead of the first one.
  if (low > 0.0001) std::fprintf(f, "\n                     ‗ %-5.3lf A╬\\c╬r     "_cp, low);
  std::fputs("        Mindestbewehrung für Stützen [cm²]\n"_cp, f);
}

// A name field of the block as a terminated text: a damaged field (one
// read without its terminator) must not lead the printout past it.
struct Field_Text {
  // Room for a name of up to 23 characters and its terminator.
  char text[24];
};
// The field is taken as a reference to an array, so its size N comes from the type and cannot be
// given wrongly. The copy is returned by value: used as an argument, its text lives until the end
// of that fprintf statement, but a pointer to it must not be kept any longer.
template <std::size_t N>
Field_Text Field_Text_(const char (&field)[N]) {
  // Strictly less, since a field filled to its last character still needs one more place for the
  // terminator.
  static_assert(N < sizeof(Field_Text::text));
  // The zero initialisation supplies the terminator, as the memcpy below copies the characters
  // alone.
  Field_Text out{};
  // The loop tests the index before the character, so a field without a terminator stops at N and
  // nothing behind it is read.
  std::size_t n = 0;
  while (n < N && field[n]) ++n;
  std::memcpy(out.text, field, n);
  return out;
}

// Closes the block that a title or Parameter_Table_Head has opened. Rows written after it would
// stand outside the table.
void End_Table_(std::FILE* f) { std::fputs("#END_OF_TEXT\n", f); }

// Writes the title as a complete table block of its own, opened and closed here, so the parameter
// table that follows must open a new one. The annex name is added on request; only the EN 1992-1-1
// title asks for it.
void Code_Title_(std::FILE* f, int code, bool with_name) {
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  std::fprintf(f, " %s", Code_Designation(code, 0, 0));
  if (with_name) std::fprintf(f, ", NA %s", Active_Name_());
  std::fputs("\n0 0 -1 -1\n", f);
  End_Table_(f);
}

// Leaves the block open for the rows. Each table printer calls it first and must finish with
// End_Table_.
void Parameter_Table_Head(std::FILE* f) {
  std::fputs("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
}

// The four entries of each factor array belong to fixed design situations: 0 persistent and
// transient, 1 fatigue, 2 earthquake, 3 accidental. Entry 0 is printed in every case, the others
// only when rule 1 is shown.
void Partial_Factor_Rows(std::FILE* f, const NA_EC2_Block& b) {
  // Buildings take precedence: if the program shows both the building and the bridge rules, the
  // building factors are printed here. Concrete and steel must follow the same switch, or a row
  // would mix the two sets.
  const double* gc = EC2_Rule_Shown(kRule_Buildings) ? b.gamma_c : b.gamma_c_br;
  const double* gs = EC2_Rule_Shown(kRule_Buildings) ? b.gamma_s : b.gamma_s_br;
  std::fputs(" 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und "
             "Betonstahl\n"_cp, f);
  std::fprintf(f,
               "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        ständige und "
               "vorübergehende Bemessungssituation\n"_cp,
               gc[0], gs[0]);
  if (EC2_Rule_Shown(1)) {
    std::fprintf(f,
                 "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Bemessungssituation "
                 "für Ermüdung\n"_cp,
                 gc[1], gs[1]);
    std::fprintf(f,
                 "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Bemessungssituation "
                 "für Erdbeben\n"_cp,
                 gc[2], gs[2]);
    std::fprintf(f,
                 "              └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        außergewöhnliche "
                 "Bemessungssituation\n"_cp,
                 gc[3], gs[3]);
  }
  // The serviceability factors exist once in the block and serve buildings and bridges alike.
  std::fprintf(f,
               " 2.4.2.4(2)   └╬\\c╬r = %-5.2lf  └╬\\s╬r = %-5.2lf        Grenzzustand der "
               "Gebrauchstauglichkeit\n"_cp,
               b.gamma_c_sls, b.gamma_s_sls);
  // Index 0 holds the factors for immediate bond or no bond, index 1 those for bond made later.
  if (EC2_Rule_Shown(kRule_Bridges)) {
    std::fputs(" 5.10.9(1)P                                 Streuung der Vorspannkraft\n", f);
    std::fprintf(f,
                 "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Sofortiger oder ohne "
                 "Verbund\n"_cp,
                 b.r_sup[0], b.r_inf[0]);
    std::fprintf(f,
                 "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Nachträglicher "
                 "Verbund\n"_cp,
                 b.r_sup[1], b.r_inf[1]);
  }
}

// Prints one line for each of the twelve exposure classes with its minimum cover and the safety
// element that the design really adds. The first two lines also carry the explanations of the two
// number columns, which is why the format depends on the index.
void Cover_Rows(std::FILE* f, const NA_EC2_Block& b) {
  std::fputs(" 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  úc╬\\dur,└╬r    Mindestbetondeckung in "
             "Abhängigkeit von der\n"_cp, f);
  for (int k = 0; k < 12; ++k) {
    // The safety element as the design adds it to C_min,dur: an annex of
    // its own rules holds it in its table's C_min,dur already; the part it
    // names stays beside it.
    double added = NA_EC2_Durability_Cover(&b, k) + b.dc_dur_st + b.dc_dur_add - b.c_min_dur[k];
    // The sum above can leave a tiny rounding remainder. A negative one such as -1e-17 would be
    // printed as "-0.00".
    if (std::fabs(added) < 1e-9) added = 0.0;
    // The part of the named safety element that the design does not add. Say the block names 1.5
    // and the minimum is 4.0, without deductions: a design cover of 5.5 gives added 1.5 and held
    // 0, but a design cover of 4.0 gives added 0 and held 1.5, which the note below then reports
    // as contained in the minimum.
    const double held = b.dc_dur_gamma[k] - added;
    // All three formats must take the same arguments in the same order, one text and two doubles,
    // because a single fprintf call serves them. None ends the line, since a note may still
    // follow.
    const char* format =
        k == 0 ? "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse "
                 "C╬\\min,dur╬r [cm]"_cp
        : k == 1 ? " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives "
                   "Sicherheitselement úc╬\\dur,└╬r [cm]"_cp
                 : "              %5s      %-5.2lf     %-5.2lf    ";
    std::fprintf(f, format, Field_Text_(b.exposure_name[k]).text, b.c_min_dur[k], added);
    if (std::fabs(held) > 0.0005)
      std::fprintf(f, "%súc╬\\dur,└╬r = %.2lf in C╬\\min,dur╬r enthalten"_cp, k < 2 ? "; " : "",
                   held);
    std::fputc('\n', f);
  }
}

// Each group of rows depends on its rule switch. Where kRule_Buildings is asked for as well,
// Print_2_Table has a row with the bridge value for the same parameter, so a program for bridges
// alone does not show the building value.
void Print_1_1_Table(std::FILE* f, const NA_EC2_Block& b) {
  const int v = b.variant;
  Parameter_Table_Head(f);
  if (EC2_Rule_Shown(0)) Partial_Factor_Rows(f, b);
  if (EC2_Rule_Shown(2) && EC2_Rule_Shown(kRule_Buildings))
    std::fprintf(f,
                 " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die "
                 "Betondruckfestigkeit\n"_cp,
                 b.alpha_cc);
  if (EC2_Rule_Shown(3) && EC2_Rule_Shown(kRule_Buildings))
    std::fprintf(f,
                 " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die "
                 "Betonzugfestigkeit\n"_cp,
                 b.alpha_ct);
  if (EC2_Rule_Shown(6)) {
    Cover_Rows(f, b);
    std::fprintf(f,
                 " 4.4.1.2(7)   úc╬\\dur,st╬r  = %-5.2lf             Mindestbetondeckung: "
                 "Verwendung von rostfreiem Stahl [cm]\n"_cp,
                 b.dc_dur_st);
    std::fprintf(f,
                 " 4.4.1.2(8)   úc╬\\dur,add╬r = %-5.2lf             Mindestbetondeckung: Beton "
                 "mit zusätzlichem Schutz [cm]\n"_cp,
                 b.dc_dur_add);
    std::fprintf(f,
                 " 4.4.1.3(1)P  úc╬\\dev╬r     = %-5.2lf             Vorhaltemaß für die "
                 "Betondeckung [cm]\n"_cp,
                 b.dc_dev);
  }
  // The block holds the denominator of the inclination, so 200 is printed as 1/200. The format has
  // no decimals, and a fractional denominator would be rounded.
  if (EC2_Rule_Shown(32))
    std::fprintf(f,
                 " 5.2(6)       ░╬\\0╬r = 1/%-5.0lf                  Imperfektion: Grundwert der "
                 "Schiefstellung\n"_cp,
                 b.theta0_inv);
  if (EC2_Rule_Shown(7)) {
    // The index in k_red is one less than the number of the coefficient. Only the second and the
    // fourth can take the function form and therefore go through Option_Row_.
    std::fprintf(f,
                 " 5.5(4)       k╬\\1╬r = %-5.2lf                    Umlagerung: Beiwerte zur "
                 "Ermittlung des erlaubten\n"_cp,
                 b.k_red[0]);
    Option_Row_(f, kRow_K2, b.opt_k2, v, b.k_red[1]);
    std::fputs("            Umlagerungsverhältnisses\n"_cp, f);
    std::fprintf(f, "              k╬\\3╬r = %-5.2lf                                \n"_cp,
                 b.k_red[2]);
    Option_Row_(f, kRow_K4, b.opt_k4, v, b.k_red[3]);
    // The row has no meaning text of its own, but Option_Row_ has left the line open, so the
    // newline must come from here.
    std::fputs("            \n", f);
    std::fprintf(f, "              k╬\\5╬r = %-5.2lf                                \n"_cp,
                 b.k_red[4]);
    std::fprintf(f, "              k╬\\6╬r = %-5.2lf                                \n"_cp,
                 b.k_red[5]);
  }
  if (EC2_Rule_Shown(8)) {
    Option_Row_(f, kRow_Lambda_Lim, b.opt_lambda_lim, v, b.lambda_lim);
    std::fputs("Grenzwert der Schlankheit für Einzeldruckglieder\n"_cp, f);
  }
  if (EC2_Rule_Shown(9)) {
    std::fprintf(f,
                 " 5.8.6(3)     └╬\\cE╬r = %-5.2lf                   Teilsicherheitsbeiwert für "
                 "den E-Modul beim Nachweis\n"_cp,
                 b.gamma_ce);
    std::fputs("                                            der Knicksicherheit (Th. II. O. im "
               "Zust. 2)\n", f);
  }
  // Kept in a variable because the building rows come in two groups, with the strength reduction
  // rows for shear and torsion between them. Those do not depend on the building switch, as the
  // bridge table has no row for them.
  const bool shear_buildings = EC2_Rule_Shown(10) && EC2_Rule_Shown(kRule_Buildings);
  if (shear_buildings) {
    std::fprintf(f,
                 " 6.2.2(1)     C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung "
                 "des Querkraftwiderstandes\n"_cp,
                 b.c_rdc);
    // This row ends its own line, so the next one follows without a newline in between.
    Option_Row_(f, kRow_V_Min, b.opt_v_min, v, b.v_min);
    std::fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n"_cp, b.k1_shear);
  }
  if (EC2_Rule_Shown(10)) {
    Option_Row_(f, kRow_Nu_Shear, b.opt_nu_shear, v, b.nu_shear);
    std::fputs("Festigkeitsabminderungsbeiwert für Querkraft\n"_cp, f);
  }
  if (EC2_Rule_Shown(11)) {
    // Torsion has its own value but shares the option of the shear row above. A change of
    // opt_nu_shear alters the form of both.
    Option_Row_(f, kRow_Nu_Torsion, b.opt_nu_shear, v, b.nu_torsion);
    std::fputs("Festigkeitsabminderungsbeiwert für Torsion\n"_cp, f);
  }
  if (shear_buildings) {
    std::fprintf(f,
                 " 6.2.3(2)     min cot ░ = %-5.2lf             untere Grenze der "
                 "Druckstrebenneigung\n"_cp,
                 b.cot_theta_min);
    std::fprintf(f,
                 "              max cot ░ = %-5.2lf             obere Grenze der "
                 "Druckstrebenneigung\n"_cp,
                 b.cot_theta_max);
    std::fprintf(f,
                 " 6.2.3(3)     Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung "
                 "des Spannungszustands im Druckgurt\n"_cp,
                 b.alpha_cw);
    Option_Row_(f, kRow_Nu1, b.opt_nu1, v, b.nu1);
    std::fputs("Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp, f);
  }
  // The rows for flange connections need the general shear rule and their own rule together. The
  // rows for joints below are tied to rule 10 in the same way.
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(15)) {
    std::fprintf(f,
                 " 6.2.4(4)     cot ░╬\\fz╬r = %-5.2lf               Anschlüsse: "
                 "Druckstrebenneigung für Zuggurte\n"_cp,
                 b.cot_theta_fz);
    std::fprintf(f,
                 "              cot ░╬\\fd╬r = %-5.2lf               Anschlüsse: "
                 "Druckstrebenneigung für Druckgurte\n"_cp,
                 b.cot_theta_fd);
    std::fprintf(f,
                 " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die "
                 "aufnehmbare Zugspannung ohne\n"_cp,
                 b.k_flange);
    std::fputs("                                                        Anschlussbewehrung\n", f);
  }
  if (EC2_Rule_Shown(10) && EC2_Rule_Shown(16)) {
    for (int k = 0; k < 4; ++k) {
      // The first line differs by its chapter number and heading, but both formats take three
      // numbers and then the name. The format adds an "e" as the German ending, so a name stored
      // as "glatt" appears as "glatte Fugen"; the block must hold it without the ending.
      const char* format =
          k == 0 ? " 6.2.5(1)     c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf  Fugen: "
                   "Rauhigkeitsbeiwerte für %se Fugen\n"_cp
                 : "              c = %-4.2lf, ã = %-4.2lf, Ã = %-4.2lf         %se Fugen\n"_cp;
      std::fprintf(f, format, b.c_rough[k], b.mu_rough[k], b.nu_rough[k],
                   Field_Text_(b.roughness_name[k]).text);
    }
  }
  if (EC2_Rule_Shown(17))
    std::fprintf(f,
                 " 6.8.4(1)     └╬\\F,fat╬r = %-5.2lf                Ermüdung: Sicherheitsbeiwert "
                 "für die Einwirkungen\n"_cp,
                 b.gamma_f_fat);
  // Only the fatigue coefficient of the concrete strength is limited to buildings, because the
  // bridge table prints its own. The load factor above applies to both.
  if (EC2_Rule_Shown(17) && EC2_Rule_Shown(kRule_Buildings)) {
    std::fprintf(f,
                 " 6.8.7(1)     k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur "
                 "Ermittlung der Bemessungsfestigkeit des\n"_cp,
                 b.k1_fat);
    std::fputs("                                                      Betons\n", f);
  }
  if (EC2_Rule_Shown(18)) {
    // Second line of the meaning text, the same for both crack spacing coefficients.
    const char* continuation = "                                                   "
                               "abgeschlossenem Rissbild\n";
    std::fprintf(f,
                 " 7.3.4(3)     k╬\\3╬r = %-5.2lf                    Risse: Beiwert zur Ermittlung "
                 "des maximalen Rissabstands bei\n"_cp,
                 b.k3_crack);
    std::fputs(continuation, f);
    // Three decimals here, because a value such as 0.425 would lose its last digit with two.
    std::fprintf(f,
                 "              k╬\\4╬r = %-5.3lf                    Risse: Beiwert zur Ermittlung "
                 "des maximalen Rissabstands bei\n"_cp,
                 b.k4_crack);
    std::fputs(continuation, f);
  }
  if (EC2_Rule_Shown(19)) {
    // Order and number must match k_defl. Only the last name has an umlaut and needs _cp. The
    // format %-11.11s pads or cuts each name to eleven characters, so "Einfeld" gets four blanks
    // and the values stay in one column.
    static const char* const kSystems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke",
                                            "Kragträger"_cp};
    std::fprintf(f,
                 " 7.4.2(2)     K╬\\%-11.11s╬r = %-5.2lf          Verformungen ohne direkte "
                 "Berechnung (Biegeschlankheit):\n"_cp,
                 kSystems[0], b.k_defl[0]);
    std::fprintf(f,
                 "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung "
                 "des statischen Systems\n"_cp,
                 kSystems[1], b.k_defl[1]);
    // The first two systems are printed separately above because their lines carry the meaning
    // text.
    for (int k = 2; k < 5; ++k)
      std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n"_cp, kSystems[k], b.k_defl[k]);
  }
  if (EC2_Rule_Shown(20)) {
    std::fprintf(f,
                 " 8.2(2)       k╬\\1╬r = %-5.2lf                    Stababstände: Beiwert für den "
                 "lichten Abstand zwischen\n"_cp,
                 b.k1_spacing);
    std::fputs("                                                          parallelen Betonstählen "
               "oder Stahllagen\n"_cp, f);
  }
  if (EC2_Rule_Shown(21)) {
    Option_Row_(f, kRow_As_Min_Beam, b.opt_as_min_beam, v, b.as_min_beam);
    std::fputs("Mindestbewehrung für Balken und Platten [cm²]\n"_cp, f);
  }
  if (EC2_Rule_Shown(22)) {
    std::fprintf(f,
                 " 9.2.1.2(1)   ╗╬\\1╬r = %-5.2lf                    Mindeststützmomente an "
                 "gelenkigen Endauflagern:\n"_cp,
                 b.beta1);
    std::fputs("                                            Anteil des größten Feldmoments am "
               "Stützmoment\n"_cp, f);
  }
  if (EC2_Rule_Shown(23)) {
    std::fprintf(f,
                 " 9.2.1.4(1)   ╗╬\\2╬r = %-5.2lf                    Verankerung der unteren "
                 "Bewehrung an Endauflagern:\n"_cp,
                 b.beta2);
    std::fputs("                                            Mindestanteil der größten "
               "Feldbewehrung an der unteren Bew.\n"_cp, f);
  }
  if (EC2_Rule_Shown(24)) {
    Option_Row_(f, kRow_Rho_W_Min, b.opt_rho_w_min, v, b.rho_w_min);
    std::fputs("Mindestbewehrungsgrad der Querkraftbewehrung\n", f);
  }
  // Column_Row writes the meaning text and the newline itself, so nothing is appended here.
  if (EC2_Rule_Shown(25) && EC2_Rule_Shown(kRule_Buildings))
    Column_Row(f, b.opt_as_min_col, v, b.as_min_col, b.as_min_col_low);
  if (EC2_Rule_Shown(26)) {
    Option_Row_(f, kRow_As_Vmin_Wall, b.opt_as_vmin_wall, v, b.as_vmin_wall);
    std::fputs("Vertikale Mindestbewehrung für Wände [cm²]\n"_cp, f);
  }
  if (EC2_Rule_Shown(4)) {
    std::fprintf(f,
                 " 11.3.5(1)    Ó╬\\lcc╬r = %-5.2lf                  Leichtbeton: "
                 "Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                 b.alpha_lcc);
    std::fprintf(f,
                 " 11.3.5(2)    Ó╬\\lct╬r = %-5.2lf                  Leichtbeton: "
                 "Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                 b.alpha_lct);
  }
  // Rule 14 is asked for twice, here and after the torsion row, because the torsion row of rule 12
  // has its place between the two groups.
  if (EC2_Rule_Shown(14)) {
    std::fprintf(f,
                 " 11.6.1(1)    C╬\\lRd,c╬r = %4.2lf / └╬\\c╬r            Leichtbeton: Beiwerte "
                 "zur Ermittlung des Querkraftwiderstandes\n"_cp,
                 b.c_lrdc);
    Option_Row_(f, kRow_V_Lmin, b.opt_v_lmin, v, b.v_lmin);
    // kRow_V_Lmin leaves its line open, so blanks and a newline finish it before the next
    // coefficient.
    std::fputs("             \n", f);
    std::fprintf(f, "              k╬\\l1╬r = %4.2lf                                 \n"_cp,
                 b.k_l1);
    Option_Row_(f, kRow_Nu_L, b.opt_nu_l, v, b.nu_l);
    std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n"_cp, f);
  }
  if (EC2_Rule_Shown(12)) {
    // Uses opt_nu_l like the shear row, with a value of its own for torsion.
    Option_Row_(f, kRow_Nu_L_Torsion, b.opt_nu_l, v, b.nu_l_torsion);
    std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"_cp, f);
  }
  if (EC2_Rule_Shown(14)) {
    Option_Row_(f, kRow_Nu1_L, b.opt_nu1_l, v, b.nu1_l);
    std::fputs("Leichtbeton: Beiwert zur Ermittlung der maximalen\n", f);
    std::fputs("                                                         "
               "Querkrafttragfähigkeit\n"_cp, f);
  }
  if (EC2_Rule_Shown(5)) {
    std::fprintf(f,
                 " 12.3.1(1)    Ó╬\\cc,pl╬r = %-5.2lf                unbew.Beton: "
                 "Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                 b.alpha_cc_pl);
    std::fprintf(f,
                 "              Ó╬\\ct,pl╬r = %-5.2lf                unbew.Beton: "
                 "Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                 b.alpha_ct_pl);
  }
  if (EC2_Rule_Shown(13)) {
    // There is no option switch for this coefficient: the variant alone decides. The number
    // appears for variant 0, and every other variant prints a reference to the German annex. The
    // line after the branch continues the meaning text of either form.
    if (v == 0)
      std::fprintf(f,
                   " 12.6.3(2)    k╬\\p╬r = %-5.2lf                    unbew.Beton: Beiwert zur "
                   "Ermittlung der Bemessungsspannung\n"_cp,
                   b.k_p);
    else
      std::fputs(" 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur "
                 "Ermittlung der Bemessungsspannung\n"_cp, f);
    std::fputs("                                                         bei der "
               "Querkraftbemessung\n", f);
  }
  End_Table_(f);
}

// Does not ask whether the fire rules are shown; Print_EC2_NA_Tables does that before the call.
// Inside, only the two factors for high-strength concrete at the end depend on further switches.
void Print_Fire_Table(std::FILE* f, const NA_EC2_Block& b) {
  Parameter_Table_Head(f);
  // Class X is printed for the value 1 and class N for anything else. Both texts have exactly the
  // 16 characters of the field, so the meaning column does not move.
  std::fprintf(f,
               " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der "
               "Spannungs-Dehnungs-\n",
               b.rebar_class_fire == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
  std::fputs("                                            beziehung bei erhöhten Temperaturen\n"_cp,
             f);
  // Option 1 leaves the choice of the limit curve to the design options, so no number is printed.
  // Otherwise the conductivity lies between the two curves: a factor of 0 gives the lower limit, 1
  // the upper one and 0.5 the middle.
  if (b.opt_conductivity == 1) {
    std::fputs(" 3.3.3(1)     ┼╬\\c╬r = ┼╬\\co╬r oder ┼╬\\cu╬r             "_cp, f);
    std::fputs("thermische Leitfähigkeit des Betons\n"_cp, f);
    std::fputs("              s. Bemessungsoptionen         ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r "
               "unterer Grenzwert n. 3.3.3(2)\n"_cp, f);
  } else {
    std::fprintf(f, " 3.3.3(1)     ┼╬\\c╬r = ┼╬\\cu╬r + %5.3lf (┼╬\\co╬r-┼╬\\cu╬r)    "_cp,
                 b.conductivity_x);
    std::fputs("thermische Leitfähigkeit des Betons\n"_cp, f);
    std::fputs("                                            ┼╬\\co╬r oberer Grenzwert, ┼╬\\cu╬r "
               "unterer Grenzwert n. 3.3.3(2)\n"_cp, f);
  }
  // The class is converted to int because a variadic call does not adapt an argument to %d.
  std::fprintf(f,
               " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur "
               "Beschreibung der\n",
               static_cast<int>(b.hsc_class_fire));
  std::fputs("                                                              "
             "Festigkeitsreduktion\n", f);
  if (EC2_Rule_Shown(28))
    std::fprintf(f,
                 " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die "
                 "Querschnittsreduktion\n"_cp,
                 b.k_fire_col);
  if (EC2_Rule_Shown(29)) {
    std::fprintf(f,
                 " 6.4.2.2(2)   k╬\\m╬r = %-5.3lf                    hochfester Beton: Beiwert für "
                 "die Momententragfähigkeit\n"_cp,
                 b.k_m_fire);
    std::fputs("                                                              bei "
               "Brandbeanspruchung in der Zugzone\n", f);
  }
  End_Table_(f);
}

// Prints the bridge values of the block, held apart from those for buildings, and reuses the
// option rows of the 1-1 table where the wording is the same. The caller has already checked that
// the bridge rules are shown.
void Print_2_Table(std::FILE* f, const NA_EC2_Block& b) {
  const int v = b.variant;
  Parameter_Table_Head(f);
  if (EC2_Rule_Shown(2))
    std::fprintf(f,
                 " 3.1.6(101)P  Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die "
                 "Betondruckfestigkeit\n"_cp,
                 b.alpha_cc_br);
  if (EC2_Rule_Shown(3))
    std::fprintf(f,
                 " 3.1.6(102)P  Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die "
                 "Betonzugfestigkeit\n"_cp,
                 b.alpha_ct_br);
  if (EC2_Rule_Shown(10)) {
    std::fprintf(f,
                 " 6.2.2(101)   C╬\\Rd,c╬r = %5.2lf / └╬\\c╬r            Beiwerte zur Ermittlung "
                 "des Querkraftwiderstandes\n"_cp,
                 b.c_rdc_br);
    // The row ends its own line and has no chapter number, so it reads as part of 6.2.2(101)
    // above. Option and value must both be the bridge ones, or the form would not fit the number.
    Option_Row_(f, kRow_V_Min, b.opt_v_min_br, v, b.v_min_br);
    std::fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n"_cp, b.k1_shear_br);
    std::fprintf(f,
                 " 6.2.3(2)     min cot ░ = %-5.2lf             untere Grenze der "
                 "Druckstrebenneigung\n"_cp,
                 b.cot_theta_min_br);
    std::fprintf(f,
                 "              max cot ░ = %-5.2lf             obere Grenze der "
                 "Druckstrebenneigung\n"_cp,
                 b.cot_theta_max_br);
    std::fprintf(f,
                 " 6.2.3(103)   Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung "
                 "des Spannungszustands im Druckgurt\n"_cp,
                 b.alpha_cw_br);
    Option_Row_(f, kRow_Nu1, b.opt_nu1_br, v, b.nu1_br);
    std::fputs("Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp, f);
  }
  if (EC2_Rule_Shown(17)) {
    std::fprintf(f,
                 " 6.8.7(101)   k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur "
                 "Ermittlung der Bemessungsfestigkeit des\n"_cp,
                 b.k1_fat_br);
    std::fputs("                                                      Betons\n", f);
  }
  // Rule 2 also controls the concrete strength factor at the top of this table. The stress
  // coefficients depend on it too but stand here to keep the chapter order. As in k_red, the index
  // is one less than the coefficient's number.
  if (EC2_Rule_Shown(2)) {
    const char* linear = "                                                        lineares "
                         "Kriechen\n";
    std::fprintf(f,
                 " 7.2(102)     k╬\\1╬r = %-5.2lf                    Beiwert zur Ermittlung der "
                 "zul. Betondruckspannung\n"_cp,
                 b.k_stress_br[0]);
    std::fprintf(f,
                 " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der "
                 "Betondruckspannung für\n"_cp,
                 b.k_stress_br[1]);
    std::fputs(linear, f);
    std::fprintf(f,
                 " 7.2(3)       k╬\\3╬r = %-5.2lf                    Beiwert zur Ermittlung der "
                 "Stahlspannung\n"_cp,
                 b.k_stress_br[2]);
    std::fprintf(f,
                 " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der "
                 "Stahlspannung für\n"_cp,
                 b.k_stress_br[3]);
    std::fputs("                                                        indirekte Einwirkungen\n",
               f);
    std::fprintf(f,
                 " 7.2(3)       k╬\\5╬r = %-5.2lf                    Beiwert zur Ermittlung der "
                 "Spannstahlspannung\n"_cp,
                 b.k_stress_br[4]);
  }
  // The bridge values use the same row as buildings, including its chapter number 9.5.2(2).
  if (EC2_Rule_Shown(25)) Column_Row(f, b.opt_as_min_col_br, v, b.as_min_col_br, b.as_min_col_low_br);
  End_Table_(f);
}

}  // namespace

// Can be called alone or as part of the whole printout, so it sets the switches itself before the
// table asks for them. Without a block it returns before the first write, and no title is left
// without its table.
void Print_EC2_1_1_Parameters(std::FILE* stream) {
  if (!stream) return;
  Set_EC2_Rule_Flags();
  const NA_EC2_Block* block = Get_NA_EC2_Block();
  if (!block) return;
  Code_Title_(stream, kCode_EN_1992_1_1, true);
  UVD_setYPositionCM(stream, 1, -0.5f);
  Print_1_1_Table(stream, *block);
}

void Print_EC2_2_Parameters(std::FILE* stream) {
  if (!stream) return;
  Set_EC2_Rule_Flags();
  const NA_EC2_Block* block = Get_NA_EC2_Block();
  // This check needs the switches set above. It stands before the first layout request, so a table
  // that is not shown leaves no trace in the stream.
  if (!block || !EC2_Rule_Shown(kRule_Bridges)) return;
  UVD_reserveSpaceCM(stream, 4.0f);
  Code_Title_(stream, kCode_EN_1992_2, false);
  UVD_setYPositionCM(stream, 1, -0.5f);
  UVD_setMarginsCM(stream, 1, 0.0f, 0.0f);
  Print_2_Table(stream, *block);
}

void Print_EC2_NA_Tables(std::FILE* stream) {
  if (!stream) return;
  UVD_setFlags(stream, 0x380);
  UVD_reserveSpaceCM(stream, 6.0f);
  std::fputs("#SHOWTABLE\n1 1 0\n", stream);
  std::fputs(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp, stream);
  // Without an active name this line holds just a blank, but it is still written, so the head
  // keeps its two rows of text.
  std::fprintf(stream, " %s\n", Active_Name_());
  std::fputs("0 0 -1 -1\n", stream);
  End_Table_(stream);
  UVD_setYPositionCM(stream, 1, -0.5f);

  // The fire and bridge checks below read the switches in this function, so they are set here too,
  // although the public functions it calls set them again for their own use.
  Set_EC2_Rule_Flags();
  Print_EC2_1_1_Parameters(stream);

  // The fire table has no public function of its own, so its block is fetched and tested for null
  // here.
  const NA_EC2_Block* block = Get_NA_EC2_Block();
  if (EC2_Rule_Shown(kRule_Fire_Table) && block) {
    UVD_reserveSpaceCM(stream, 4.0f);
    Code_Title_(stream, kCode_EN_1992_1_2, false);
    UVD_setYPositionCM(stream, 1, -0.5f);
    UVD_setMarginsCM(stream, 1, 0.0f, 0.0f);
    Print_Fire_Table(stream, *block);
  }
  if (EC2_Rule_Shown(kRule_Bridges)) Print_EC2_2_Parameters(stream);
}
