// Tables of the surface positions to be designed for one check: the design
// tables, the crack-check tables and the fatigue, stress, water-tightness
// and deflection tables.
#include <string>

#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "material/surface_options_print.hpp"
#include "material/surface_print_common.hpp"

using namespace surface_print;

namespace {

// Prints a table of surface options for one check, a row per position. Write_Surface_Check_Options
// is called position by position: the first call writes the head, further calls add rows, and a
// position below 1 closes the table. g_check_table, which holds whether a table is open, is shared
// by all checks, so one table has to be closed or reset before the next begins. Context carries
// the settings of the current call, while Design_Set and Crack_Set bring the fields of different
// codes into one form for common row writers. Heads and rows choose their columns separately, so a
// column change concerns both.
int g_check_table = 0;

// This text is used as a printf format with the proof number as its argument, so a literal percent
// sign in it would have to be doubled.
const char* const kTitle = " ╬HTabelle der zu bemessenden Flächenpositionen╬r (Nachweis %d)\n"_cp;
const char* const kCreepLine =
    " Kriech-,Schwindeinflüsse werden über eine Modifikation der Beton-Spannungsdehnungslinie "
    "mit den Beiwerten ┌╬\\ý,t0╬r und ¥╬\\cs,ý╬r berücksichtigt.\n"_cp;
const char* const kMaterialRef =
    " Beton-, Stahlgüte der Längsbewehrung siehe 'Bemessungseigenschaften der Position'\n"_cp;
const char* const kD88MaterialRef =
    " Beton-, Stahlgüte der Längsbewehrung siehe Nachweis 'DIN 1045 Bemessung'\n"_cp;

// Filled anew on each call, also while a table is open. The settings have to stay the same from
// head to last row: a mode that changes from 1 to 2 in between would add a cover column that the
// head does not have.
struct Context {
  FILE* doc;
  App app;
  int proof;
  int check;           // after the bridge translation
  bool heading;
  bool plate;          // new-mode plate flag
  bool walls;
  int mode;
};

// Old-code design table (check type 1) -----------------------------------

void D88_Design_Head(const Context& c) {
  FILE* doc = c.doc;
  const int A = c.app.number;
  // D88_Design_Row repeats this test. The short form ends after column (S); the long form adds
  // (D), (F) and (K), with (F) left out for application 121.
  const bool short_form = A == 103 || A == 94;
  std::fputs("#SHOWTABLE\n", doc);
  if (c.heading) {
    // The last number counts the text lines after the title, the blank one included. The short
    // form has three: blank, first explanation, and the (S) line, which runs on to the steel note.
    // The long form has one line more. A new line break in these texts has to be counted here.
    std::fprintf(doc, "0 1 %d\n", short_form ? 3 : 4);
    std::fprintf(doc, kTitle, c.proof);
    std::fputs(" \n", doc);
    std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(M)╬r: Mindestbewehrung: -B-=Biegeglied, "
               "-D-=Druckglied;  Spalte ╬H(Q)╬r: Querbewehrung - Mindestanteil an der "
               "Hauptbewehrung;\n"_cp,
               doc);
    if (short_form) {
      std::fprintf(doc, " Spalte ╬H(S)╬r: %s"_cp, "Hauptdruckspannungsnachweis führen"_cp);
      std::fprintf(doc, "  a╬\\s,l╬r%s: Betonstahlgüte für die Längs%sbewehrung\n"_cp, "", "");
    } else {
      std::fprintf(doc, " Spalte ╬H(S)╬r: %s"_cp, "gestaffelte Bewehrung");
      std::fputs(";  Spalte ╬H(D)╬r: volle Schubdeckung: B╬\\2╬r=im Schubbereich 2; "
                 "B╬\\1+2╬r=in allen Schubbereichen;\n"_cp,
                 doc);
      if (A != 121) std::fputs(" Spalte ╬H(F)╬r: Fertigteil mit Ortbetonergänzung; "_cp, doc);
      std::fputs(" Spalte ╬H(K)╬r: Schubbewehrung für Í╬\\0╬r = k? * Í╬\\011╬r;"_cp, doc);
      std::fprintf(doc, "  a╬\\s,l╬r%s: Betonstahlgüte für die Längs%sbewehrung\n"_cp,
                   ", a╬\\s,q╬r"_cp, "-, Schub");
    }
  } else {
    // Without a heading no text lines are announced; the layout and the column heads still follow.
    std::fputs("0 0 0\n", doc);
  }
  std::fputs("1 0 -1 -1 2\n6.0 32.5\n", doc);
  std::fputs(" Pos.   Beton   a╬\\s,l╬r        a╬\\s,q╬r    (M)   (Q)  (S)"_cp, doc);
  if (!short_form) {
    std::fputs("  (D) ", doc);
    if (A != 121) std::fputs(" (F) ", doc);
    std::fputs(" (K)", doc);
  }
  std::fputs("\n", doc);
}

void D88_Design_Row(const Context& c, int position, const Surface_Options_Record& r) {
  static const char* const kConcrete[] = {"    B15", "    B25", "    B35", "    B45", "    B55"};
  static const char* const kSteel[] = {" BSt220/340", "   BSt420  ", "   BSt500  "};
  static const char* const kStirrup[] = {"  BSt220/340", "    BSt420  ", "    BSt500  "};
  FILE* doc = c.doc;
  const int A = c.app.number;
  const bool short_form = A == 103 || A == 94;
  // Replaces an index outside the table by a question-mark cell as wide as the regular entries, so
  // a bad record value neither reads past the array nor shifts the columns behind it.
  auto pick = [](const char* const* table, int count, int i, const char* unknown) {
    return i >= 0 && i < count ? table[i] : unknown;
  };
  std::fprintf(doc, "%5d", position);
  std::fputs(pick(kConcrete, 5, r.D88_Concrete_Class, "    ???"), doc);
  std::fputs(pick(kSteel, 3, r.D88_Rebar_Grade, "    ???    "), doc);
  // The short form shows dashes for the stirrup steel even when shear design is on, since it
  // reports nothing more than yes or no for shear.
  if (short_form || !r.D88_Shear_Design)
    std::fputs("     ---    ", doc);
  else
    std::fputs(pick(kStirrup, 3, r.D88_Shear_Grade, "     ???    "), doc);
  std::fputs(r.D88_Min_Reinf_Bending == 1 ? " -B- " : " -D- ", doc);
  std::fprintf(doc, " %4.2lf ", r.D88_Transverse_Factor);
  if (short_form) {
    std::fputs(r.D88_Shear_Design ? " ja " : "nein", doc);
  } else if (!r.D88_Shear_Design) {
    std::fputs(" nein  --   --   --", doc);
  } else {
    std::fputs(r.D88_Staggered_Reinf ? "  ja " : " nein", doc);
    // Value 1 stands for cover in all shear ranges, 2 for range 2 alone, and anything else prints
    // as no. Without the ╬ codes the three texts are equally wide.
    std::fputs(r.D88_Full_Shear_Cover == 1   ? " B╬\\1+2╬r"_cp
               : r.D88_Full_Shear_Cover == 2 ? "  B╬\\2╬r "_cp
                                             : " nein",
               doc);
    if (A != 121) std::fputs(r.D88_Precast_Topping ? "  ja " : " nein", doc);
    std::fputs(r.D88_Shear_K_Factor == 1 ? "  k╬\\1╬r "_cp : "  k╬\\2╬r "_cp, doc);
  }
  std::fputs("\n", doc);
}

// Design tables of the newer codes (31, 41, 51) ---------------------------

const char* Code_Name(int check) {
  // Names the code for the wall titles. Checks other than 31, 32, 41 and 42 get question marks.
  return check == 31 || check == 32 ? "DIN 1045-1" : check == 41 || check == 42 ? "EC 2" : "???";
}

void Design_Head(const Context& c) {
  FILE* doc = c.doc;
  const int A = c.app.number;
  // Decides on the column for the cover of the compression reinforcement. Design_Row tests the
  // mode alone, which agrees because it runs for checks 31 and 41 and not for 51.
  const bool cv = c.mode >= 2 && (c.check == 31 || c.check == 41);
  std::fputs("#SHOWTABLE\n", doc);
  if (c.heading) {
    // Decides on the closing line about the related depth of the compression zone. Under check 41
    // it also needs the extra flag of the annex set. The line adds one to the count, so the same
    // variable is used again where the text is written.
    const bool zone = (A == 103 || A == 104 || A == 105) &&
                      (c.check != 41 || Get_NA_Set_Extra_Flag() != 0);
    const int n = zone ? 6 : 5;
    const char* const q_line = " Spalte ╬H(Q)╬r: Querbewehrung - Mindestanteil an der Hauptbewehrung; "_cp;
    const char* const s_line = " Spalte ╬H(S)╬r: Hauptdruckspannungsnachweis führen"_cp;
    if (A == 94 || A == 103) {
      // The wall application 94 has a title of its own that names the code instead of the proof
      // number, and its first two numbers are exchanged against those of the other tables.
      if (A == 94) {
        std::fprintf(doc, "1 0 %d\n", n);
        std::fprintf(doc, " Material und Nachweisoptionen der Stahlbetonwände nach %s (Bemessung)\n"_cp,
                     Code_Name(c.check));
      } else {
        std::fprintf(doc, "0 1 %d\n", n);
        std::fprintf(doc, kTitle, c.proof);
      }
      std::fputs(" \n", doc);
      std::fprintf(doc, " ╬HErläuterungen╬r: BSt╬\\l╬r: Betonstahlgüte für die Längsbewehrung%s\n"_cp,
                   c.app.steel_note);
      std::fputs(" Spalte ╬H(M)╬r: Mindestbewehrung für Wände"_cp, doc);
      if (A == 103) std::fputs(" (für Bewehrungsrichtungen B1 und/oder B2)"_cp, doc);
      std::fputs("\n", doc);
      // This text and the next have no line break; they join the following one to form a single
      // heading line, which is how the count of five arises with the blank line, the steel line,
      // the minimum reinforcement line and the material reference.
      std::fputs(q_line, doc);
      std::fputs(s_line, doc);
      std::fprintf(doc, " mit ╠╬\\1d╬r ¾ ╠╬\\Rd╬r = fak ╠╬\\Rd╬r %s f╬\\cd╬r\n"_cp, "╬/.╬r"_cp);
      std::fputs(A == 94 ? " Beschreibung des Materials siehe 'Materialeigenschaften der "
                           "Stahlbetonwände'\n"_cp
                         : " Beschreibung des Materials siehe 'Materialeigenschaften der "
                           "Position'\n",
                 doc);
    } else {
      if (A == 104) {
        // A plate heading has three lines more than the plain one: one break inside the lattice
        // girder note, one after the joint columns, and one after the note on tension across the
        // joint. Without the zone line that makes 9 instead of 6.
        std::fprintf(doc, "0 1 %d\n", c.plate ? n + 4 : n + 1);
        std::fprintf(doc, kTitle, c.proof);
        std::fputs(" \n", doc);
        std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(M)╬r: Mindestbewehrung für Platten; "_cp, doc);
        std::fputs(" Spalte ╬H(Q)╬r: Querbewehrung - Mindestanteil an der Hauptbewehrung\n"_cp, doc);
        std::fputs(" Spalte ╬H(S)╬r: Schubbemessung ('ohne' bzw. 'mit' Schubmindestbewehrung); "_cp,
                   doc);
        std::fputs(" Spalte ╬H(P)╬r: Schubbewehrung möglichst vermeiden (Erhöhung der "
                   "Längsbew.)\n"_cp,
                   doc);
      } else {
        // One line more than for application 104, because the explanations of (S) and (P) stand on
        // separate lines here.
        std::fprintf(doc, "0 1 %d\n", c.plate ? n + 5 : n + 2);
        std::fprintf(doc, kTitle, c.proof);
        std::fputs(" \n", doc);
        std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(M╬\\P╬r╬H)╬r, ╬H(M╬\\W╬r╬H)╬r: Mindestbewehrung "
                   "für Platten und/oder Wände (für Bewehrungsrichtung"_cp,
                   doc);
        std::fputs(A == 121 ? " B1)\n" : "en B1 und/oder B2)\n", doc);
        std::fputs(q_line, doc);
        std::fputs(" Spalte ╬H(S)╬r: Schubbemessung ('ohne' bzw. 'mit' Schubmindestbewehrung)\n"_cp,
                   doc);
        std::fputs(" Spalte ╬H(P)╬r: Schubbewehrung möglichst vermeiden (Erhöhung der "
                   "Längsbewehrung)\n"_cp,
                   doc);
      }
      // Lines common to 104, 105 and 121.
      std::fputs(" BSt╬\\l╬r, BSt╬\\q╬r: Betonstahlgüte für die Längs-, Schubbewehrung"_cp, doc);
      const bool bridge_list = c.app.list_code == 4;
      // Both notes share one pair of brackets, and the comma appears when both are present. The
      // plate note contains a line break, which the plate count above includes.
      if (bridge_list || c.plate) {
        std::fputs(" (", doc);
        if (bridge_list) std::fputs("BSt 500 = BSt 500 B", doc);
        if (c.plate) {
          if (bridge_list) std::fputs(", ", doc);
          std::fputs("'Gitter': Synonym für Gitterträger\n"_cp, doc);
          std::fputs(" mit f╬\\yk╬r = 420 MN/m². Es werden KEINE zulassungsspezifischen "
                     "Nachweise geführt !"_cp,
                     doc);
        }
        std::fputs(")", doc);
      }
      std::fputs("; ", doc);
      if (cv) std::fputs(" c╬\\v,D╬r: Betondeckung der Druckbewehrung; "_cp, doc);
      std::fputs("\n", doc);
      std::fprintf(doc, " %s: Druckstrebenwinkel (0 = minimal, * = vereinf. Annahme); "_cp,
                   "░"_cp);
      if (c.plate) {
        std::fputs(" ║╬\\q╬r: Winkel der Querkraftbewehrung;  Spalte ╬H(F)╬r: Fuge;  Spalte "
                   "╬H(O)╬r: Oberflächenbeschaffenheit der Fuge\n"_cp,
                   doc);
        std::fputs(" Spalte ╬H(Z)╬r: Zugspannung senkrecht zur Fuge. Bei angehängten Lasten ist "
                   "die Aufhängebewehrung separat zu ermitteln.\n"_cp,
                   doc);
      }
      // Ends the strut angle line. For plates the joint texts have already ended theirs, so an
      // empty line results, and the plate count includes it.
      std::fputs("\n", doc);
      std::fputs(" Beschreibung des Materials siehe 'Materialeigenschaften der Position'\n",
                 doc);
    }
    // Written last, under the same condition that raised the count.
    if (zone)
      std::fputs(" Die bezogene Druckzonenhöhe beträgt bei Normalbeton ¾ C50/60 x╬\\d╬r/d = 0.45, "
                 "sonst x╬\\d╬r/d = 0.35.\n"_cp,
                 doc);
  } else {
    std::fputs("0 0 0\n", doc);
  }
  // Layout and column heads.
  std::fputs(" 1 1 -1 -1 2\n", doc);
  // Blank runs for the second head line, which carries just the units: they bring cm and ° below
  // their columns. Tables with two minimum reinforcement columns need six blanks more.
  const std::string b21(21, ' '), b14(14, ' '), b7(7, ' ');
  if (A == 94 || A == 103) {
    if (A == 94) {
      std::fputs(" 5.5 23.5\n", doc);
      std::fputs("   Nr.  Beton      BSt╬\\l╬r  "_cp, doc);
    } else {
      std::fprintf(doc, " 6.0 %.1f\n", 100.0);
      std::fputs(" Pos.   Beton      BSt╬\\l╬r  "_cp, doc);
    }
    std::fputs(" (M)", doc);
    std::fputs("  (Q)  (S) ", doc);
    std::fputs("fak ╠╬\\Rd╬r"_cp, doc);
    std::fputs("\n", doc);
    std::fputs((b21 + b14 + b7 + "\n").c_str(), doc);
    // The wall tables end after the strut factor, so they need neither the stirrup nor the joint
    // columns below.
    return;
  }
  const bool plates_walls = A == 105 || A == 121;
  std::fprintf(doc, " 6.0 %.1f\n", plates_walls ? 39.5 : 34.0);
  std::fputs(" Pos.   Beton      BSt╬\\l╬r  "_cp, doc);
  std::fputs(plates_walls ? "(M╬\\P╬r)  (M╬\\W╬r)"_cp : " (M)", doc);
  std::fputs("  (Q)  (S) ", doc);
  std::fprintf(doc, " BSt╬\\q╬r  %s  %s   (P) "_cp, cv ? " c╬\\v,D╬r"_cp : "", "░"_cp);
  if (c.plate) std::fputs(" ║╬\\q╬r  (F)     (O)     (Z) "_cp, doc);
  std::fputs("\n", doc);
  std::fputs((b21 + (plates_walls ? "      " : "") + b14).c_str(), doc);
  std::fprintf(doc, "            %s  °       "_cp, cv ? "  cm " : "");
  if (c.plate) std::fputs(" °                       "_cp, doc);
  std::fputs("\n", doc);
}

// The fields of one set that the design rows read.
struct Design_Set {
  // Besides telling the sets apart, this flag selects the list code for the concrete cell and a
  // few cells whose width differs between the two codes.
  bool din;
  int concrete_pos, rebar_pos, stirrup_pos, min_reinf, wall_direction, plain, shear,
      no_min_shear, avoid, strut_simplified, joint, joint_surface, tension_across;
  double transverse, rd_max, cover, strut_angle, reinf_angle;
};

// Fills the set by position, so the values must follow the declaration order of Design_Set. Most
// neighbours are plain integers, and two exchanged entries would compile without a message and
// print in the wrong columns.
Design_Set Design_Set_Of(const Surface_Options_Record& r, bool din) {
  if (din)
    return {true, r.Din_Concrete_Pos, r.Din_Rebar_Pos, r.Din_Stirrup_Pos, r.Din_Min_Reinf,
            r.Din_Wall_Direction, r.Din_Plain_Concrete, r.Din_Shear_Design,
            r.Din_No_Min_Shear_Reinf, r.Din_Avoid_Shear_Reinf, r.Din_Strut_Simplified,
            r.Din_Shear_Joint, r.Din_Joint_Surface, r.Din_Tension_Across_Joint,
            r.Din_Transverse_Factor, r.Din_Sigma_Rd_Max_Factor, r.Din_Cover_Compression,
            r.Din_Strut_Angle, r.Din_Reinf_Angle};
  return {false, r.Ec2_Concrete_Pos, r.Ec2_Rebar_Pos, r.Ec2_Stirrup_Pos, r.Ec2_Min_Reinf,
          r.Ec2_Wall_Direction, r.Ec2_Plain_Concrete, r.Ec2_Shear_Design,
          r.Ec2_No_Min_Shear_Reinf, r.Ec2_Avoid_Shear_Reinf, r.Ec2_Strut_Simplified,
          r.Ec2_Shear_Joint, r.Ec2_Joint_Surface, r.Ec2_Tension_Across_Joint,
          r.Ec2_Transverse_Factor, r.Ec2_Sigma_Rd_Max_Factor, r.Ec2_Cover_Compression,
          r.Ec2_Strut_Angle, r.Ec2_Reinf_Angle};
}

// Prints the minimum reinforcement of a wall in six characters: no for selector 0, otherwise both
// directions for 0, the single direction for 1 or 2, and a plain yes for another value.
void Direction_Form(FILE* doc, int selector, int direction) {
  if (selector == 0)
    std::fputs(" nein ", doc);
  else if (direction == 0)
    std::fputs("B1+B2 ", doc);
  else if (direction == 1 || direction == 2)
    std::fprintf(doc, "  B%d  ", direction);
  else
    std::fputs("  ja  ", doc);
}

void Design_Row(const Context& c, int position, const Design_Set& s) {
  FILE* doc = c.doc;
  const int A = c.app.number;
  const int L = c.app.list_code;
  const int lattice = c.plate ? 1 : 0;
  int kind = -1;
  std::fprintf(doc, "%5d   %s", position,
               Concrete_Cell(s.concrete_pos, L, s.din ? 1 : 4, &kind).c_str());
  // Plain concrete has no longitudinal steel, so the steel cell, the minimum reinforcement and the
  // transverse share are replaced by dashes. Applications 105 and 121 need one dash cell more for
  // their second minimum column.
  if (s.plain) {
    std::fputs("unbewehrt  -- ", doc);
    if (A == 105 || A == 121) std::fputs("  --  ", doc);
    std::fputs(" -- ", doc);
  } else {
    std::fputs(Steel_Cell(Rebar_List_Text(s.rebar_pos, L, lattice)).c_str(), doc);
    // Application 103 names the wall direction under both codes, 94 under EN 1992 alone; 94 under
    // DIN 1045-1 shares the yes or no of application 104.
    if (A == 103 || (A == 94 && !s.din)) {
      Direction_Form(doc, s.min_reinf, s.wall_direction);
    } else if (A == 104 || A == 94) {
      std::fputs(s.min_reinf ? "  ja  " : " nein ", doc);
    } else {
      // For plates and walls together min_reinf is a choice: 1 means both, 2 plates only, 3 walls
      // only. Value 3 therefore prints no in the first column and the wall direction in the
      // second.
      std::fputs(s.min_reinf == 1 || s.min_reinf == 2 ? "  ja  " : " nein ", doc);
      if (s.min_reinf == 1 || s.min_reinf == 3)
        Direction_Form(doc, s.min_reinf, s.wall_direction);
      else
        std::fputs(" nein ", doc);
    }
    std::fprintf(doc, "%4.2lf", s.transverse);
  }
  // Applications 103 and 94 close the row with the strut check and its factor, matching the early
  // return in Design_Head.
  if (A == 103 || A == 94) {
    if (s.din)
      std::fputs(s.shear ? "  ja  " : " nein ", doc);
    else
      std::fputs(s.shear ? "  ja " : " nein", doc);
    std::fprintf(doc, "  %4.2lf ", s.rd_max);
  } else if (!s.shear) {
    std::fputs(" nein  ----  ---  --- ", doc);
    if (c.plate) std::fputs(s.din ? " --  ---    ----   " : " --  ---    ----           ", doc);
  } else {
    // The field states that minimum shear reinforcement is omitted, so zero prints as "mit".
    std::fputs(s.no_min_shear == 0 ? "  mit" : " ohne", doc);
    if (s.plain) {
      std::fputs(" unbewehrt", doc);
      if (c.mode >= 2) std::fputs("     ", doc);
      std::fputs(" ", doc);
      std::fputs("  -- ", doc);
      if (c.plate) std::fputs("  --   ---    ----   ", doc);
    } else {
      // The stirrup list has an entry at the free index that means the same steel as the
      // longitudinal reinforcement, printed as a reference to that column. Two places further
      // stands the lattice girder. The test for a negative index matters there: with -1, position
      // 1 would otherwise pass for a lattice girder.
      const int free_pos = Stirrup_List_Free_Index(L, lattice);
      if (s.stirrup_pos == free_pos)
        std::fputs("  s.BSt╬\\l╬r"_cp, doc);
      else if (free_pos >= 0 && s.stirrup_pos == free_pos + 2)
        std::fputs(" Gitter ", doc);
      else
        std::fputs(Steel_Cell(Stirrup_List_Text(s.stirrup_pos, L, lattice)).c_str(), doc);
      // Printed under the same mode condition as the cover head. A row without this test would
      // shift the strut angle and everything behind it.
      if (c.mode >= 2) std::fprintf(doc, "%5.1f", s.cover);
      std::fprintf(doc, "%3.0f", s.strut_angle);
      std::fputs(s.strut_simplified ? "*" : " ", doc);
      std::fputs(s.avoid ? "  ja " : " nein", doc);
      if (c.plate) {
        std::fprintf(doc, " %4.1f", s.reinf_angle);
        // Without a joint, surface and tension have no meaning and get dashes. The text is 21
        // characters long, the same as the three cells of the other branch together.
        if (!s.joint) {
          std::fputs(" nein    ----     -- ", doc);
        } else {
          static const char* const kSurface[] = {"  verzahnt ", "    rau    ", "   glatt   ",
                                                 " sehr glatt"};
          std::fputs("  ja ", doc);
          // A surface number outside 0-3 prints blanks of the same width instead of reading past
          // the array.
          std::fputs(s.joint_surface >= 0 && s.joint_surface < 4 ? kSurface[s.joint_surface]
                                                                 : "           ",
                     doc);
          std::fputs(s.tension_across ? "  ja " : " nein", doc);
        }
      }
    }
  }
  std::fputs("\n", doc);
}

// Crack-check tables (2, 32, 42, 52) -------------------------------------

const char* const kFirstCracking =
    " Erstrissbildung aus Biege- oder zentrischem Zwang (Zugzwang)";
// Explains the words direct and indirect that the rows put behind the kind of restraint.
// Crack_Head therefore leaves it out of the class form of checks 2 and 42, whose rows do not print
// them.
const char* const kInduced =
    " bei direkter (selbst induzierter) oder indirekter (außerhalb induzierter) Belastung"_cp;
const char* const kLayers =
    " Abkürzungen für Stahllagen: Bewehrungsrichtung 1: 1o = oben, 1u = unten, "
    "Bewehrungsrichtung 2: 2o = oben, 2u = unten\n"_cp;

// Builds one heading line from several pieces, so it counts as one. It belongs to the forms for
// positions; the wall headings do without it.
void Time_Factor_Line(FILE* doc) {
  std::fputs(" Faktor zur Erfassung des Betrachtungszeitpunkts k╬\\zt╬r"_cp, doc);
  std::fputs(" (Risse aus Zwang und Last: k╬\\zt╬r für den Anteil aus Zwang,"_cp, doc);
  std::fputs(" k╬\\zt0╬r für den Anteil aus Last)"_cp, doc);
  std::fputs("\n", doc);
}

// Each branch ends exactly one line, so the heading count does not depend on the check. Checks 42
// and 52 name no source table.
void Crack_Source_Line(const Context& c) {
  FILE* doc = c.doc;
  if (c.check == 2) {
    std::fputs(" ╬HErläuterungen╬r: w╬\\cal╬r aus Tabelle 10, DIN 1045 bzw. Tabelle 17.6-1, "
               "Heft 400, DAfStb\n"_cp,
               doc);
  } else if (c.check == 32) {
    std::fprintf(doc,
                 " ╬HErläuterungen╬r: w╬\\k  ╬r aus Tabelle %s oder 'DIN 1045-1 Kommentierte "
                 "Kurzfassung'\n"_cp,
                 c.app.bridge ? "4.118, DIN-Fb 102" : "19 bzw. 18, DIN 1045-1");
  } else {
    std::fputs(" ╬HErläuterungen╬r:\n"_cp, doc);
  }
}

// Writes one of four heads, chosen by class form and by wall application. The class form drops the
// bond column and, except under check 42, has rows with the width of a crack class.
void Crack_Head(const Context& c, bool class_form) {
  FILE* doc = c.doc;
  const int t = c.check;
  std::fputs("#SHOWTABLE\n", doc);
  if (!c.heading) {
    std::fputs("0 0 0\n", doc);
  } else {
    // Check 2 gets no creep line. For the others it is one more heading line, added to each count
    // and written after the remaining text.
    const int creep = t != 2 && Get_Surface_Options_Creep_Group() ? 1 : 0;
    if (!class_form && !c.walls) {
      // Five lines follow the title: blank, layers, first cracking, time factors and the reference
      // to the design check.
      std::fprintf(doc, " 0 1 %d\n", 5 + creep);
      std::fprintf(doc, kTitle, c.proof);
      std::fputs(" \n", doc);
      std::fputs(kLayers, doc);
      std::fputs(kFirstCracking, doc);
      std::fputs(kInduced, doc);
      std::fputs(".\n", doc);
      Time_Factor_Line(doc);
      std::fputs(" Beton-, Stahlgüte der Längsbewehrung siehe Nachweis "_cp, doc);
      // The material is not repeated in this form, so the line points to the design table of the
      // same code. For bridges check 32 refers to DIN-Fb 102.
      if (t == 42)
        std::fputs("'EC 2 Bemessung'\n", doc);
      else if (t == 52)
        std::fputs("'ÖN B 4700 Bemessung'\n"_cp, doc);
      else
        std::fprintf(doc, "'DIN%s Bemessung'\n",
                     t == 2 ? " 1045" : c.app.bridge ? "-Fb 102" : " 1045-1");
    } else if (!class_form) {
      std::fprintf(doc, "1 0 %d\n", 2 + creep);
      std::fprintf(doc, " Nachweisoptionen der Stahlbetonwände nach %s (Rissnachweis)\n"_cp,
                   Code_Name(t));
      std::fputs(" \n", doc);
      std::fputs(kFirstCracking, doc);
      std::fputs(kInduced, doc);
      std::fputs(".\n", doc);
    } else if (!c.walls) {
      std::fprintf(doc, " 0 1 %d\n", 6 + creep);
      std::fprintf(doc, kTitle, c.proof);
      std::fputs(" \n", doc);
      Crack_Source_Line(c);
      std::fputs(kLayers, doc);
      std::fputs(kFirstCracking, doc);
      if (t == 32 || t == 52) std::fputs(kInduced, doc);
      std::fputs(".\n", doc);
      Time_Factor_Line(doc);
      std::fputs(t == 2 ? kD88MaterialRef : kMaterialRef, doc);
    } else {
      // The count names the lines that follow: the material line of check
      // type 2 counts as the creep line of the others does.
      std::fprintf(doc, "1 0 %d\n", 3 + creep + (t == 2 ? 1 : 0));
      std::fprintf(doc,
                   " Material und Nachweisoptionen der Stahlbetonwände nach %s (Rissnachweis)\n"_cp,
                   Code_Name(t));
      std::fputs(" \n", doc);
      Crack_Source_Line(c);
      std::fputs(kFirstCracking, doc);
      if (t == 32 || t == 52) std::fputs(kInduced, doc);
      std::fputs(".\n", doc);
      if (t == 2) std::fputs(kD88MaterialRef, doc);
    }
    if (creep) std::fputs(kCreepLine, doc);
  }
  const bool d88 = t == 2;
  std::fputs(class_form ? " 3 0 -1 -1 2\n 5.4 22.5\n" : " 3 0 -1 -1 2\n 5.4 23.0\n", doc);
  // The heads for check 2 have one crack width and end with the kind of restraint. The newer codes
  // split the width into top and bottom and add slow hardening and load duration, as Crack_Row
  // does for positions.
  if (!class_form && !c.walls) {
    if (d88) {
      std::fputs(" Pos.  î der rissvert.   Verbund  Rissbreite  Risse       Zeit-         "
                 "Erstriss-\n"_cp, doc);
      std::fputs("       Längsbew. in mm    eigen-     w╬\\cal╬r      aus      faktoren         "
                 "bildung \n"_cp, doc);
      std::fputs("        1o  2o  1u  2u    schaft   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r    "
                 "    aus    \n"_cp, doc);
    } else {
      std::fputs(" Pos.  î der rissvert.   Verbund  Rissbreite  Risse       Zeit-         "
                 "Erstriss-    langsam   Dauer der \n"_cp, doc);
      std::fputs("       Längsbew. in mm    eigen-   w╬\\ko╬r  w╬\\ku╬r    aus      faktoren      "
                 "   bildung   erhärtender   Last-   \n"_cp, doc);
      std::fputs("        1o  2o  1u  2u    schaft    in mm     Last     k╬\\zt╬r    k╬\\zt0╬r   "
                 "     aus         Beton    einwirkung\n"_cp, doc);
    }
  } else if (!class_form) {
    // Walls have two diameters, horizontal and vertical, in place of the four layers of a plate.
    std::fputs("   Nr. î der rissvert.   Verbund  Rissbreite  Risse     Erstriss-\n"_cp, doc);
    std::fprintf(doc, "       Längsbew. in mm    eigen-     w╬\\%s╬r      aus       bildung \n"_cp,
                 d88 ? "cal" : "k  ");
    std::fputs("        horiz.   vert.    schaft   in mm      Last        aus    \n", doc);
  } else if (!c.walls) {
    if (d88) {
      std::fputs(" Pos.  î der rissvert.  Rissbreite  Risse       Zeit-         Erstriss-\n"_cp,
                 doc);
      std::fputs("       Längsbew. in mm     w╬\\cal╬r      aus      faktoren         bildung \n"_cp,
                 doc);
      std::fputs("        1o  2o  1u  2u   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus  "
                 "  \n"_cp, doc);
    } else {
      std::fputs(" Pos.  î der rissvert.  Rissbreite  Risse       Zeit-         Erstriss-    "
                 "langsam   Dauer der \n"_cp, doc);
      std::fputs("       Längsbew. in mm   w╬\\ko╬r  w╬\\ku╬r    aus      faktoren         "
                 "bildung   erhärtender   Last-   \n"_cp, doc);
      std::fputs("        1o  2o  1u  2u    in mm     Last     k╬\\zt╬r    k╬\\zt0╬r        aus "
                 "        Beton    einwirkung\n"_cp, doc);
    }
  } else {
    std::fputs("   Nr. î der rissvert.    Rissbreite  Risse       Zeit-         Erstriss-\n"_cp,
               doc);
    std::fprintf(doc, "       Längsbew. in mm     w╬\\%s╬r      aus      faktoren         bildung \n"_cp,
                 d88 ? "cal" : "k  ");
    std::fputs("        horiz.   vert.   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus    \n"_cp,
               doc);
  }
}

// Codes without a case of their own, unknown ones included, count as 0.25 mm.
double D88_Class_Width(int code) {
  switch (code) {
    case 0: return 0.40;
    case 4: return 0.20;
    case 5: return 0.15;
    default: return 0.25;
  }
}
// A negative code means a freely given width, which is passed through. The numbering differs from
// D88_Class_Width: code 4 is 0.15 mm here but 0.20 mm there.
double Din_Class_Width(int code, double w_ku) {
  if (code < 0) return w_ku;
  switch (code) {
    case 0: return 0.40;
    case 3: return 0.20;
    case 4: return 0.15;
    case 5: return 0.10;
    default: return 0.30;
  }
}

// Common form of the crack options of the codes. Walls use the first two diameters as horizontal
// and vertical, and a single-width column shows w_ku.
struct Crack_Set {
  int check_switch, bond, load_limit, restraint, inside, slow, short_term;
  double dia[4];  // 1o, 2o, 1u, 2u
  double w_ko, w_ku, kzt, kzt0;
  double class_width;  // the crack width of the class form
};

// Fills the set by position, so the order must follow Crack_Set. Check 2 has no options for inner
// restraint, hardening or load duration and passes zeros; its one width serves as top and bottom.
// The -1.0 of the last case is a placeholder that Crack_Row does not print, because check 42 keeps
// its given widths.
Crack_Set Crack_Set_Of(const Surface_Options_Record& r, int t) {
  if (t == 2)
    return {r.D88_Crack_Check, r.D88_Bond, r.D88_Required_Reinf_Rule, r.D88_Restraint_Kind, 0, 0, 0,
            {r.D88_Bar_Dia_Top_1, r.D88_Bar_Dia_Top_2, r.D88_Bar_Dia_Bottom_1, r.D88_Bar_Dia_Bottom_2},
            r.D88_Crack_Width, r.D88_Crack_Width, r.D88_Kzt, 1.0,
            D88_Class_Width(r.D88_Crack_Width_Class)};
  if (t == 32)
    return {r.Din_Crack_Check, r.Din_Bond, r.Din_Crack_Load_Limit, r.Din_Restraint_Kind,
            r.Din_Restraint_Inside, r.Din_Slow_Hardening, r.Din_Short_Term_Load,
            {r.Din_Bar_Dia_Top_1, r.Din_Bar_Dia_Top_2, r.Din_Bar_Dia_Bottom_1, r.Din_Bar_Dia_Bottom_2},
            r.Din_Crack_Width_Top, r.Din_Crack_Width, r.Din_Kzt, r.Din_Kzt0,
            Din_Class_Width(r.Din_Crack_Width_Class, r.Din_Crack_Width)};
  return {r.Ec2_Crack_Check, r.Ec2_Bond, r.Ec2_Crack_Load_Limit, r.Ec2_Restraint_Kind,
          r.Ec2_Restraint_Inside, r.Ec2_Slow_Hardening, r.Ec2_Short_Term_Load,
          {r.Ec2_Bar_Dia_Top_1, r.Ec2_Bar_Dia_Top_2, r.Ec2_Bar_Dia_Bottom_1, r.Ec2_Bar_Dia_Bottom_2},
          r.Ec2_Crack_Width_Top, r.Ec2_Crack_Width, r.Ec2_Kzt, r.Ec2_Kzt0, -1.0};
}

void Crack_Row(const Context& c, int position, const Crack_Set& s, bool class_form) {
  FILE* doc = c.doc;
  const int t = c.check;
  if (c.walls)
    std::fprintf(doc, "%5d    %3.0f     %3.0f  ", position, s.dia[0], s.dia[1]);
  else
    std::fprintf(doc, "%5d  %3.0f %3.0f %3.0f %3.0f", position, s.dia[0], s.dia[1], s.dia[2],
                 s.dia[3]);
  if (!class_form) std::fputs(s.bond == 0 ? "     gut  " : "  schlecht", doc);
  // The class form takes the width of the class where the set has classes.
  const bool by_class = class_form && t != 42;
  // One width column for walls and for check 2, two for the rest. In the class form both columns
  // show the same class width; the free form shows top, then bottom.
  if (c.walls || t == 2) {
    const double w = by_class ? s.class_width : s.w_ku;
    std::fprintf(doc, "     %4.2f   ", w);
  } else {
    std::fprintf(doc, "   %4.2f ", by_class ? s.class_width : s.w_ko);
    std::fprintf(doc, "%4.2f", by_class ? s.class_width : s.w_ku);
  }
  std::fputs(s.load_limit ? "   ja " : "  nein", doc);
  if (!c.walls) {
    std::fprintf(doc, "    %4.2f", s.kzt);
    std::fprintf(doc, "    %4.2f", t == 2 ? 1.0 : s.kzt0);
  }
  // The addition direct or indirect makes sense for central and bending restraint alone, so other
  // values get blanks instead.
  const bool direct_known = s.restraint == 1 || s.restraint == 2;
  // Each branch fills 20 characters, whatever the value. Under check 32 the name takes 12 and the
  // addition 8; in the last branch four blanks before and four behind replace a missing addition.
  // A changed text has to keep this sum, or the columns behind it move.
  if (t == 2) {
    std::fputs(s.restraint == 1   ? "    zentr.Zwang     "
               : s.restraint == 2 ? "     Biegezwang     "
               : s.restraint == 3 ? "        ---         "
                                  : "        ???         ",
               doc);
  } else if (t == 32) {
    std::fputs(s.restraint == 1   ? " zentr.Zwang"
               : s.restraint == 2 ? "  Biegezwang"
               : s.restraint == 3 ? "        ---         "
                                  : "        ???         ",
               doc);
    if (direct_known) std::fputs(s.inside == 0 ? "(direkt)" : "(indir.)", doc);
  } else {
    if (class_form || !direct_known) std::fputs("    ", doc);
    std::fputs(s.restraint == 1   ? " zentr.Zwang"
               : s.restraint == 2 ? "  Biegezwang"
               : s.restraint == 3 ? "    ---     "
                                  : "    ???     ",
               doc);
    if (!class_form && direct_known)
      std::fputs(s.inside == 0 ? "(direkt)" : "(indir.)", doc);
    else
      std::fputs("    ", doc);
  }
  // These two columns exist in the position heads of the newer codes, not for walls and not for
  // check 2.
  if (t != 2 && !c.walls) {
    std::fputs(s.slow ? "  ja    " : " nein   ", doc);
    std::fputs(s.short_term == 0 ? "langfristig" : "kurzfristig", doc);
  }
  std::fputs("\n", doc);
}

// Fatigue, stress, water-tightness and deflection tables -----------------

void Small_Head(const Context& c) {
  FILE* doc = c.doc;
  const int t = c.check;
  const bool fatigue = t == 33 || t == 43;
  // Adds the two columns for shear reinforcement to the fatigue tables. Small_Row asks the same
  // switch, which must not change while the table is open.
  const bool shared = fatigue && Get_Extended_Options_Switch() != 0;
  const bool creep = Get_Surface_Options_Creep_Group() != 0;
  std::fputs("#SHOWTABLE\n", doc);
  if (!c.heading) {
    std::fputs(" 0 0 0\n", doc);
  } else {
    // Check 3 has two lines after the title, blank and material reference, and takes no creep
    // line. The others start from three because of their explanation; creep and the shear columns
    // add one each, so the count reaches at most five.
    if (t == 3)
      std::fputs(" 0 1 2\n", doc);
    else
      std::fprintf(doc, " 0 1 %d\n", 3 + (creep ? 1 : 0) + (shared ? 1 : 0));
    std::fprintf(doc, kTitle, c.proof);
    std::fputs(" \n", doc);
    switch (t) {
      case 3:
        std::fputs(kD88MaterialRef, doc);
        break;
      case 33: case 43:
        std::fputs(c.app.bridge
                       ? " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r/┼╬\\s╬r: bezogene Spannungsschwingbreite für "
                         "N╬/*╬r Lastzyklen;  t╬\\0╬r: Zeitpunkt der Erstbelastung des Betons\n"_cp
                       : " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r: Spannungsschwingbreite für N╬/*╬r "
                         "Lastzyklen;  t╬\\0╬r: Zeitpunkt der Erstbelastung des Betons\n"_cp,
                   doc);
        if (shared)
          std::fputs(" Spalte ╬H(Q)╬r: Nachweis der Querkraftbewehrung;  ú╠╬\\Rsk,V╬r: "
                     "Spannungsschwingbreite der Querkraftbewehrung\n"_cp,
                     doc);
        break;
      case 34: case 44:
        std::fputs(" ╬HErläuterungen╬r: zul ╠╬\\c╬r = fak╬\\╠c╬r ╬/.╬r f╬\\ck╬r: zulässige "
                   "Betondruckspannung;  zul ╠╬\\s╬r = fak╬\\╠s╬r ╬/.╬r f╬\\yk╬r: zulässige "
                   "Stahlzugspannung\n"_cp,
                   doc);
        break;
      case 35: case 45:
        std::fputs(" ╬HErläuterungen╬r: min x╬\\D╬r: minimale Druckzonendicke\n"_cp, doc);
        break;
      // The dispatcher lets just the listed checks through, so this branch means 48, here and in
      // the two switches that follow.
      default:  // 48
        std::fputs(" ╬HErläuterungen╬r: w╬\\req╬r: zulässige Durchbiegung, wenn eine Ausnutzung "
                   "berechnet werden soll\n"_cp,
                   doc);
        break;
    }
    if (t != 3) {
      std::fputs(kMaterialRef, doc);
      if (creep) std::fputs(kCreepLine, doc);
    }
  }
  std::fputs(" 1 1 -1 -1 1\n 5.4\n", doc);
  // The first of each pair of lines names the columns, the second gives the units. In the fatigue
  // case both lines grow with the shear columns.
  switch (t) {
    case 3:
      std::fputs(" Pos.  Schwingbreite\n", doc);
      std::fputs("           N/mm²\n"_cp, doc);
      break;
    case 33: case 43:
      std::fputs(c.app.bridge ? " Pos.  ú╠╬\\Rsk╬r/┼╬\\s╬r t╬\\0╬r"_cp
                              : " Pos.   ú╠╬\\Rsk╬r   t╬\\0╬r"_cp,
                 doc);
      if (shared) std::fputs("   ╬H(Q)╬r  ú╠╬\\Rsk,V╬r"_cp, doc);
      std::fputs("\n", doc);
      std::fputs("        N/mm²   d"_cp, doc);
      if (shared) std::fputs("          N/mm² "_cp, doc);
      std::fputs("\n", doc);
      break;
    case 34: case 44:
      std::fputs(" Pos.   fak╬\\╠c╬r  zul ╠╬\\c╬r   fak╬\\╠s╬r  zul ╠╬\\s╬r\n"_cp, doc);
      std::fputs("                N/mm²           N/mm²\n"_cp, doc);
      break;
    case 35: case 45:
      std::fputs(" Pos.   min x╬\\D╬r\n"_cp, doc);
      std::fputs("          mm  \n", doc);
      break;
    default:
      std::fputs(" Pos.     w╬\\req╬r\n"_cp, doc);
      std::fputs("          mm  \n", doc);
      break;
  }
}

void Small_Row(const Context& c, int position, const Surface_Options_Record& r) {
  FILE* doc = c.doc;
  // Relies on the bridge numbers being translated already: 33 to 35 read the DIN fields, 43 to 48
  // those of EN 1992. An untranslated 63 would match no case for DIN.
  const bool din = c.check < 40;
  switch (c.check) {
    case 3:
      // A position whose check is switched off gets no row at all, and the same holds for fatigue,
      // stress and water-tightness below.
      if (r.D88_Fatigue_Check) std::fprintf(doc, "%5d    %5.1f\n", position, r.D88_Stress_Range);
      break;
    case 33: case 43: {
      if (!(din ? r.Din_Fatigue_Check : r.Ec2_Fatigue_Check)) break;
      const double rsk = din ? r.Din_Fatigue_dSigma_Rsk : r.Ec2_Fatigue_dSigma_Rsk;
      const double rskv = din ? r.Din_Fatigue_dSigma_RskV : r.Ec2_Fatigue_dSigma_RskV;
      std::fprintf(doc, "%5d  %5.1f  %4d", position, rsk,
                   din ? r.Din_Load_Age_Days : r.Ec2_Load_Age_Days);
      if (Get_Extended_Options_Switch()) {
        if (rsk > 0.01)
          std::fprintf(doc, "    ja   %5.1f ", rskv);
        else
          std::fputs("   nein    --  ", doc);
      }
      std::fputs("\n", doc);
      break;
    }
    case 34: case 44:
      if (din ? r.Din_Stress_Check : r.Ec2_Stress_Check)
        std::fprintf(doc, "%5d  %6.3f %6.1f   %6.3f %6.1f\n", position,
                     din ? r.Din_Stress_Factor_Concrete : r.Ec2_Stress_Factor_Concrete,
                     din ? r.Din_Stress_Limit_Concrete : r.Ec2_Stress_Limit_Concrete,
                     din ? r.Din_Stress_Factor_Steel : r.Ec2_Stress_Factor_Steel,
                     din ? r.Din_Stress_Limit_Steel : r.Ec2_Stress_Limit_Steel);
      break;
    case 35: case 45:
      if (din ? r.Din_Watertight_Check : r.Ec2_Watertight_Check)
        std::fprintf(doc, "%5d  %6.1f\n", position, din ? r.Din_Min_Depth_XD : r.Ec2_Min_Depth_XD);
      break;
    default:  // 48
      // Unlike the other small tables this one lists each designed position and shows dashes where
      // no limit is requested.
      if (r.Ec2_Deflection_Z2)
        std::fprintf(doc, "%5d  %6.1f\n", position, r.Ec2_Deflection_Limit);
      else
        std::fprintf(doc, "%5d    --- \n", position);
      break;
  }
}

// Bridges: the DIN-Fb 102 checks (60..69) and the EN 1992-2 checks (90..99)
// print the tables of DIN 1045-1 and EN 1992-1-1. The 80s are fire checks,
// for which there is no surface table: they stay as they are and write
// nothing.
int Translate_Bridge_Check(int check) {
  // Check 62 becomes 32 and check 98 becomes 48, so the tables need no bridge numbers of their
  // own.
  if (check >= 60 && check <= 69) return check - 30;
  if (check >= 90 && check <= 99) return check - 50;
  return check;
}

}  // namespace

// Forgets an open table without writing its end mark; the next supported check then begins with a
// new head. To finish a table properly, call Write_Surface_Check_Options with a position below 1.
void Reset_Surface_Check_Table() { g_check_table = 0; }

void Write_Surface_Check_Options(FILE* doc, int proof, int position,
                                 const Surface_Options_Record* record, int check_type,
                                 const int* crack_form) {
  Context c;
  c.doc = doc;
  c.app = Current_App();
  // Without a valid application or a document nothing is written, and the open state stays as it
  // was, even for a closing call.
  if (!c.app.valid || !doc) return;
  c.proof = proof;
  // Other applications keep the number unchanged, so there a value such as 62 matches no case and
  // prints nothing.
  c.check = c.app.bridge ? Translate_Bridge_Check(check_type) : check_type;
  c.heading = Get_Surface_Options_Heading_Switch() != 0;
  c.mode = Get_Surface_Options_Mode();
  c.plate = c.mode >= 2 && (c.app.number == 104 || c.app.number == 105);
  c.walls = c.app.number == 94;
  // Closes the table. The end mark is written just when a head went out before, so a second
  // closing call, or one without any table, has no effect on the document.
  if (position < 1) {
    if (g_check_table == 1) std::fputs("#END_OF_TEXT\n", doc);
    g_check_table = 0;
    return;
  }
  // A null record is allowed and counts as not designed. The first such call still opens the table
  // with its head, so a table without rows can occur.
  const bool designed = record && record->Design_Switch != 0;
  // A null pointer selects the free form. The value has to be the same for every position of a
  // table, because the head is written once but the form is read again for each row.
  const bool class_form = crack_form && *crack_form == 1;
  const int t = c.check;
  switch (t) {
    case 1:
      if (g_check_table == 0) D88_Design_Head(c);
      g_check_table = 1;
      if (designed) D88_Design_Row(c, position, *record);
      break;
    case 31: case 41: case 51:
      if (g_check_table == 0) Design_Head(c);
      g_check_table = 1;
      // The record holds no options of ÖNORM B 4700: its table has no rows.
      if (designed && t != 51) Design_Row(c, position, Design_Set_Of(*record, t == 31));
      break;
    case 2: case 32: case 42: case 52:
      if (g_check_table == 0) Crack_Head(c, class_form);
      g_check_table = 1;
      if (designed && t != 52) {
        const Crack_Set s = Crack_Set_Of(*record, t);
        // The crack check has its own switch in the record, so a designed position may still be
        // missing from this table.
        if (s.check_switch) Crack_Row(c, position, s, class_form);
      }
      break;
    case 3: case 33: case 43: case 34: case 44: case 35: case 45: case 48:
      if (g_check_table == 0) Small_Head(c);
      g_check_table = 1;
      if (designed) Small_Row(c, position, *record);
      break;
    // An unsupported check leaves the open state alone, so it neither opens a table nor causes an
    // end mark later.
    default:
      break;
  }
}
