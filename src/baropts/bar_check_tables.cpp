// The table "Tabelle der zu bemessenden Stäbe" of one check of several bar
// members: protocol and settings, the short tables, the design tables of
// the newer codes, the crack tables and the fire tables.
#include <cstdarg>
#include <string>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_options_normalise.hpp"
#include "baropts/bar_tables.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/surface_print_common.hpp"

namespace {

// Writes one printed table of bar members to a document stream, row by row over successive calls
// of Write_Bar_Check_Table. The first call of a table writes the head with its explanations, and
// this flag records that, so later calls add rows; a member number below 1 writes the end mark and
// clears it. Each call collects application, modes and section kind in a Settings value, maps
// bridge checks to their general counterparts and passes both to the writer of that check. Head
// and rows test the same settings separately, so these must not change while a table is open.
int g_check_table = 0;

// A printf format that takes the proof number, unlike the notes below, which are written as they
// stand. In the heads that print it, the title follows the count line directly and is not part of
// the last number there.
const char* const kTitle = " ╬HTabelle der zu bemessenden Stäbe╬r (Nachweis %d)\n"_cp;
const char* const kCreepNote =
    " Kriech-,Schwindeinflüsse werden über eine Modifikation der Beton-Spannungsdehnungslinie "
    "mit den Beiwerten ┌╬\\ý,t0╬r und ¥╬\\cs,ý╬r berücksichtigt.\n"_cp;
const char* const kMaterialOwn =
    " Beton-, Stahlgüte der Längsbewehrung siehe 'Materialeigenschaften der Stäbe'\n"_cp;
const char* const kMaterialBoth =
    " Beton-, Stahlgüte der Längsbewehrung siehe 'Bemessungs-/Materialeigenschaften der Stäbe'\n"_cp;
const char* const kMaterialD88 =
    " Beton-, Stahlgüte der Längsbewehrung siehe Nachweis 'DIN 1045 Bemessung'\n"_cp;
const char* const kFirstCracking = " Erstrissbildung aus Biege- oder zentrischem Zwang (Zugzwang)";
const char* const kMinTensile =
    " Mindestzugbewehrung des Betons nur berücksichtigen, wenn k╬\\zt╬r ‗ 1\n"_cp;

// Lines collected before the count line that counts them is written.
struct Lines {
  std::string text;
  void Put(const char* s) { text += s; }
  // The format attribute names parameters 2 and 3 because the object itself counts as parameter 1.
  // Output beyond 511 characters is cut off by vsnprintf, and with it a closing newline that Count
  // would need, so long texts belong in Put.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text += buffer;
  }
  // Counts newline characters, not calls of Put: " \n" followed by a text with two newlines gives
  // 3. A last line without its newline would be missing from the count, so the heads must close
  // each line before they ask for it.
  int Count() const {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
  }
};

// What one call needs to know to write a head or a row. Write_Bar_Check_Table fills it anew on
// each call, and the writers take it as const, so nothing in it carries over from one member to
// the next.
struct Settings {
  FILE* doc;
  int proof;
  int member;
  int A;           // 114, 115 as 104, 105; 35 as 33
  bool bridge;
  int check;       // after the bridge mapping
  // Selects the material lists: it is handed to the lookups of concrete, rebar and stirrup texts,
  // and the value 4 also adds the remark "(B500 = B500B)" to the design head.
  int list_code;
  int lattice;
  bool joints;
  bool full_crack;
  bool mode2;
  bool creep;
  bool explanations;
  int kind;        // section kind of the row
  bool no_title;   // applications 33 and 35: no title, no member list
};

// Writes a complete line with its newline, so it must come before any cell of the row is written.
// It returns nothing, which lets the row writers leave with "return Deactivated(s)".
void Deactivated(const Settings& s) { std::fprintf(s.doc, "%5d      --- deaktiviert ---\n", s.member); }

// ---- short tables --------------------------------------------------------------

void D88_Design(const Settings& s, const Bar_Options_Record* r, bool head) {
  FILE* doc = s.doc;
  // Head and row are written by the same call here, so the first member of the table gets its row
  // directly below the head.
  if (head) {
    std::fputs("#SHOWTABLE\n", doc);
    if (!s.explanations) {
      std::fputs("0 0 0\n", doc);
    } else {
      if (s.no_title) {
        std::fputs("0 0 3\n", doc);
      } else {
        // The last number counts the lines behind the title: the blank line and three explanations
        // make 4. Without a title the blank line goes too, which gives the 3 above. Whoever adds
        // an explanation must raise both numbers.
        std::fputs("0 1 4\n", doc);
        std::fprintf(doc, kTitle, s.proof);
        std::fputs(" \n", doc);
      }
      std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(M)╬r: Mindestbewehrung: -B-=Biegeglied, "
                 "-D-=Druckglied;   Spalte ╬H(S)╬r: gestaffelte Bewehrung;\n"_cp,
                 doc);
      std::fputs(" Spalte ╬H(D)╬r: volle Schubdeckung: B╬\\2╬r=im Schubbereich 2; B╬\\1+2╬r=in "
                 "allen Schubbereichen;   Spalte ╬H(F)╬r: Fertigteil mit Ortbetonergänzung;\n"_cp,
                 doc);
      std::fputs(" Spalte ╬H(K)╬r: Schubbewehrung für Í╬\\0╬r = k? * Í╬\\011╬r;  a╬\\s,l╬r, "
                 "a╬\\s,q╬r: Betonstahlgüte für die Längs-, Schubbewehrung\n"_cp,
                 doc);
    }
    std::fputs("1 0 -1 -1 2\n6.0 34.5\n", doc);
    std::fputs(" Stab   Beton   a╬\\s,l╬r        a╬\\s,q╬r    (M)  (S)  (D)  (F)  (K)\n"_cp, doc);
  }
  if (!r || !r->Design_Member) return Deactivated(s);
  static const char* const kConcrete[] = {"    B15", "    B25", "    B35", "    B45", "    B55"};
  static const char* const kSteel[] = {" BSt220/340", "   BSt420  ", "   BSt500  "};
  static const char* const kStirrup[] = {"  BSt220/340", "    BSt420  ", "    BSt500  "};
  // Positions outside the table give the fallback text instead of reading past its end. The
  // fallbacks are as wide as the table's own texts, eleven characters for the steel for example,
  // so the columns to the right keep their place.
  auto pick = [](const char* const* t, int n, int i, const char* other) {
    return i >= 0 && i < n ? t[i] : other;
  };
  std::fprintf(doc, "%5d", s.member);
  std::fputs(pick(kConcrete, 5, r->D88_Concrete_Class, "    ???"), doc);
  std::fputs(pick(kSteel, 3, r->D88_Rebar_Grade, "    ???    "), doc);
  std::fputs(r->D88_Shear_Design ? pick(kStirrup, 3, r->D88_Stirrup_Grade, "     ???    ")
                                 : "     ---    ",
             doc);
  std::fputs(r->D88_Min_Reinf_Bending == 1 ? " -B- " : " -D- ", doc);
  // Without shear design the four columns (S), (D), (F) and (K) have no meaning and are filled
  // with dashes in one go.
  if (!r->D88_Shear_Design) {
    std::fputs("  --   --   --   --", doc);
  } else {
    // Staggering, and the k factor further down, are given for slab strips and dashed for other
    // members. Shear cover and precast topping are printed in either case.
    std::fputs(!r->D88_Slab_Strip ? "  -- " : r->D88_Staggered_Reinf ? "  ja " : " nein", doc);
    std::fputs(r->D88_Full_Shear_Cover == 1   ? " B╬\\1+2╬r"_cp
               : r->D88_Full_Shear_Cover == 2 ? "  B╬\\2╬r "_cp
                                              : " nein",
               doc);
    std::fputs(r->D88_Precast_Topping ? "  ja " : " nein", doc);
    std::fputs(!r->D88_Slab_Strip             ? "  -- "
               : r->D88_Shear_K_Factor == 1 ? "  k╬\\1╬r "_cp
                                            : "  k╬\\2╬r "_cp,
               doc);
  }
  std::fputs("\n", doc);
}

void Stress_Range(const Settings& s, const Bar_Options_Record* r, bool head) {
  FILE* doc = s.doc;
  if (head) {
    std::fputs("#SHOWTABLE\n", doc);
    if (!s.explanations) {
      std::fputs(" 0 0 0\n", doc);
    } else {
      if (s.no_title) {
        std::fputs(" 0 0 1\n", doc);
      } else {
        std::fputs(" 0 1 2\n", doc);
        std::fprintf(doc, kTitle, s.proof);
        std::fputs(" \n", doc);
      }
      std::fputs(kMaterialD88, doc);
    }
    std::fputs(" 1 1 -1 -1 1\n 5.4\n Stab  Schwingbreite\n", doc);
    std::fputs("           N/mm²\n"_cp, doc);
  }
  // The pointer is tested first, so a missing record ends in the deactivated line, just like a
  // member that is not designed or has its fatigue check switched off.
  if (r && r->Design_Member && r->D88_Fatigue_Check)
    std::fprintf(doc, "%5d    %5.1f\n", s.member, r->D88_Stress_Range);
  else
    Deactivated(s);
}

void Member_List(const Settings& s, bool head) {
  FILE* doc = s.doc;
  // Checks 7 and 8 refer to the DIN 1045 design for the materials and drop the creep note even
  // when the creep group is set.
  const bool d88 = s.check == 7 || s.check == 8;
  const bool creep = s.creep && !d88;
  if (head) {
    std::fputs("#SHOWTABLE\n", doc);
    if (!s.explanations) {
      std::fputs(" 0 0 0\n", doc);
    } else if (s.no_title) {
      // One line for the material and one more for the creep note; the titled form below adds the
      // blank line, so with creep it announces 3. The creep note itself is written after both
      // branches, since it is the same for each.
      std::fprintf(doc, " 0 0 %d\n", 1 + (creep ? 1 : 0));
      std::fputs(kMaterialOwn, doc);
    } else {
      std::fprintf(doc, " 0 1 %d\n", 2 + (creep ? 1 : 0));
      std::fprintf(doc, kTitle, s.proof);
      std::fputs(" \n", doc);
      std::fputs(d88 ? kMaterialD88 : kMaterialBoth, doc);
    }
    if (s.explanations && creep)
      std::fputs(" Kriech-,Schwindeinflüsse werden über eine Modifikation der "
                 "Beton-Spannungsdehnungslinie mit den Beiwerten ┌╬\\eff╬r und ¥╬\\cs,ý╬r "
                 "berücksichtigt.\n"_cp,
                 doc);
    if (s.no_title)
      std::fputs(" 0 0 -1 -1\n", doc);
    else
      std::fputs(" 1 0 -1 -1 1\n 5.4\n Stab   \n", doc);
  }
  // Without a title the table consists of its notes alone, and a call for a further member then
  // writes nothing at all.
  if (!s.no_title) std::fprintf(doc, "%5d  \n", s.member);
}

void Fatigue(const Settings& s, const Bar_Options_Record* r, bool head) {
  FILE* doc = s.doc;
  const bool din = s.check == 33;
  // Decides on the columns for shear reinforcement. The count, the explanation, both head lines
  // and the row all depend on this one value, so they stay in step.
  const bool shear = s.mode2 && s.A != 220;
  if (head) {
    // With a title the notes are a blank line, the explanation and the material line, which makes
    // 3; the shear explanation and the creep note add one each, so both together give 5. Without a
    // title the blank line is missing, hence count - 1 below.
    const int count = (shear ? 4 : 3) + (s.creep ? 1 : 0);
    std::fputs("#SHOWTABLE\n", doc);
    if (!s.explanations) {
      std::fputs("0 0 0\n", doc);
    } else {
      if (s.no_title) {
        std::fprintf(doc, "0 0 %d\n", count - 1);
      } else {
        std::fprintf(doc, " 0 1 %d\n", count);
        std::fprintf(doc, kTitle, s.proof);
        std::fputs(" \n", doc);
      }
      std::fputs(s.bridge ? " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r/┼╬\\s╬r: bezogene "
                            "Spannungsschwingbreite für N╬/*╬r Lastzyklen;  t╬\\0╬r: Zeitpunkt "
                            "der Erstbelastung des Betons\n"_cp
                          : " ╬HErläuterungen╬r: ú╠╬\\Rsk╬r: Spannungsschwingbreite für N╬/*╬r "
                            "Lastzyklen;  t╬\\0╬r: Zeitpunkt der Erstbelastung des Betons\n"_cp,
                 doc);
      if (shear)
        std::fputs(" Spalte ╬H(Q)╬r: Nachweis der Querkraftbewehrung;  ú╠╬\\Rsk,V╬r: "
                   "Spannungsschwingbreite der Querkraftbewehrung\n"_cp,
                   doc);
      std::fputs(s.no_title ? kMaterialOwn : kMaterialBoth, doc);
      if (s.creep) std::fputs(kCreepNote, doc);
    }
    std::fputs(" 1 1 -1 -1 1\n 5.4\n", doc);
    std::fputs(s.bridge ? " Stab  ú╠╬\\Rsk╬r/┼╬\\s╬r t╬\\0╬r"_cp : " Stab   ú╠╬\\Rsk╬r   t╬\\0╬r"_cp,
               doc);
    if (shear) std::fputs("   ╬H(Q)╬r  ú╠╬\\Rsk,V╬r"_cp, doc);
    std::fputs("\n", doc);
    std::fputs("        N/mm²   d"_cp, doc);
    if (shear) std::fputs("          N/mm² "_cp, doc);
    std::fputs("\n", doc);
  }
  // The switch must belong to the code of the table: a member with the DIN fatigue check on and
  // the EC 2 one off is printed as deactivated when the check is 43.
  if (!r || !r->Design_Member || !(din ? r->Din_Fatigue_Check : r->Ec2_Fatigue_Check))
    return Deactivated(s);
  std::fprintf(doc, "%5d  %5.1f  %4d", s.member,
               din ? r->Din_Fatigue_dSigma_Rsk : r->Ec2_Fatigue_dSigma_Rsk,
               din ? r->Din_Load_Age_Days : r->Ec2_Load_Age_Days);
  if (shear) {
    const double v = din ? r->Din_Fatigue_dSigma_RskV : r->Ec2_Fatigue_dSigma_RskV;
    // A stress range of 0.01 or less counts as no check of the shear reinforcement, so the row
    // says "nein" with dashes instead of printing 0.0.
    if (v > 0.01)
      std::fprintf(doc, "    ja   %5.1f ", v);
    else
      std::fputs("   nein    --  ", doc);
  }
  std::fputs("\n", doc);
}

void Stress(const Settings& s, const Bar_Options_Record* r, bool head) {
  FILE* doc = s.doc;
  const bool din = s.check == 34;
  if (head) {
    const char* const expl =
        " ╬HErläuterungen╬r: zul ╠╬\\c╬r = fak╬\\╠c╬r ╬/.╬r f╬\\ck╬r: zulässige "
        "Betondruckspannung;  zul ╠╬\\s╬r = fak╬\\╠s╬r ╬/.╬r f╬\\yk╬r: zulässige "
        "Stahlzugspannung\n"_cp;
    std::fputs("#SHOWTABLE\n", doc);
    if (!s.explanations) {
      std::fputs(" 0 0 0\n", doc);
    } else {
      if (s.no_title) {
        // The explanation of the factors and the material line make 2, the creep note a third; the
        // titled form adds its blank line. The order of the writes below must match, as the notes
        // are written straight to the document and not counted from a Lines object.
        std::fprintf(doc, " 0 0 %d\n", 2 + (s.creep ? 1 : 0));
        std::fputs(expl, doc);
        std::fputs(kMaterialOwn, doc);
      } else {
        std::fprintf(doc, " 0 1 %d\n", 3 + (s.creep ? 1 : 0));
        std::fprintf(doc, kTitle, s.proof);
        std::fputs(" \n", doc);
        std::fputs(expl, doc);
        std::fputs(kMaterialBoth, doc);
      }
      if (s.creep) std::fputs(kCreepNote, doc);
    }
    std::fputs(" 1 1 -1 -1 1\n 5.4\n", doc);
    std::fputs(" Stab   fak╬\\╠c╬r  zul ╠╬\\c╬r   fak╬\\╠s╬r  zul ╠╬\\s╬r\n"_cp, doc);
    std::fputs("                N/mm²           N/mm²\n"_cp, doc);
  }
  if (!r || !r->Design_Member || !(din ? r->Din_Stress_Check : r->Ec2_Stress_Check))
    return Deactivated(s);
  std::fprintf(doc, "%5d  %6.3f %6.1f   %6.3f %6.1f\n", s.member,
               din ? r->Din_Stress_Factor_Concrete : r->Ec2_Stress_Factor_Concrete,
               din ? r->Din_Stress_Limit_Concrete : r->Ec2_Stress_Limit_Concrete,
               din ? r->Din_Stress_Factor_Steel : r->Ec2_Stress_Factor_Steel,
               din ? r->Din_Stress_Limit_Steel : r->Ec2_Stress_Limit_Steel);
}

// ---- design tables of the newer codes --------------------------------------------------

const char* Code_Name(int check) {
  return check == 31 || check == 32 ? "DIN 1045-1" : check == 41 || check == 42 ? "EC 2" : "???";
}

void Design_Head(const Settings& s) {
  FILE* doc = s.doc;
  const int A = s.A;
  const int t = s.check;
  // The column for the cover of the compression reinforcement. Checks 51 and 59 also come through
  // this head, but they do not get the column.
  const bool cv = s.mode2 && (t == 31 || t == 39 || t == 41 || t == 49);
  // Suppresses the sentence on the relative depth of the compression zone for checks 41 and 49
  // when the annex set's extra flag is 0; the other checks print it regardless. It is consulted
  // only in the first form of the explanations.
  const bool short_na = (t == 41 || t == 49) && Get_NA_Set_Extra_Flag() == 0;
  // These applications share one wording of the explanations and one layout line. Application 94
  // has its own text, and the remaining ones take the third branch.
  const bool first_form = A == 220 || A == 242 || A == 80 || A == 33;
  // One text that holds two lines, separated and ended by a newline; Count therefore sees 2
  // although it is added with a single Put.
  const char* const joint_lines =
      " Spalte ╬H(F)╬r: Fuge;  Spalte ╬H(O)╬r: Oberflächenbeschaffenheit der Fuge;  b╬\\j╬r: "
      "Fugenbreite (0 = Stegbreite)\n Spalte ╬H(Z)╬r: Zugspannung senkrecht zur Fuge. Bei "
      "angehängten Lasten ist die Aufhängebewehrung separat zu ermitteln.\n"_cp;
  std::fputs("#SHOWTABLE\n", doc);
  if (!s.explanations) {
    std::fputs(" 0 0 0\n", doc);
  } else if (first_form) {
    Lines l;
    if (!s.no_title) l.Put(" \n");
    l.Put(" ╬HErläuterungen╬r: BSt╬\\l╬r, BSt╬\\q╬r: Betonstahlgüte für die Längs-, "
          "Schubbewehrung"_cp);
    // The remark in brackets contains a newline of its own, so the lattice case lengthens the
    // explanations by a line. This is one reason why the text is collected first and counted
    // afterwards.
    if (s.lattice) {
      l.Put(" (");
      l.Put("'Gitter': Synonym für Gitterträger\n"_cp);
      l.Put(" mit f╬\\yk╬r = 420 MN/m². Es werden KEINE zulassungsspezifischen Nachweise "
            "geführt !"_cp);
      l.Put(")");
    }
    l.Put("\n");
    l.Put(" Spalte ╬H(M╬\\T╬r╬H)╬r, ╬H(M╬\\S╬r╬H)╬r: Mindestbewehrung für Träger und/oder "
          "Stützen; "_cp);
    l.Put(A == 220 ? " Spalte ╬H(S)╬r: Schubbemessung ('ohne', 'mit' Schubmindestbewehrung bzw. "
                     "als 'Plat'te)"_cp
                   : " Spalte ╬H(S)╬r: Schubbemessung ('ohne' bzw. 'mit' "
                     "Schubmindestbewehrung)"_cp);
    l.Put("\n");
    if (cv) l.Put(" c╬\\v,D╬r: Betondeckung der Druckbewehrung; "_cp);
    l.Printf(" %s: Druckstrebenwinkel (0 = minimal, * = vereinfachte Annahme); "_cp, "░"_cp);
    if (A == 80 || s.lattice) l.Put(" ║╬\\q╬r: Winkel der Querkraftbew.; "_cp);
    l.Put("\n");
    if (A == 220 || A == 80)
      l.Put(" Spalte ╬H(P)╬r: Schubbewehrung möglichst vermeiden (Erhöhung der "
            "Längsbewehrung);\n"_cp);
    if (s.mode2 && s.joints) l.Put(joint_lines);
    if (s.mode2) {
      l.Put(" Spalte ╬H(W)╬r: Wirksamkeitsfaktor der Rundbügel (nur Kreisquerschnitte)"_cp);
      if (A == 33 || A == 242) l.Put("\n t╬\\eff╬r: Torsion, effektive Wanddicke (0 = nach Norm)"_cp);
      if (A == 33)
        l.Put(";  a╬\\sw0╬r: Grundbügelbewehrung, î╬\\w0╬r,s╬\\w0╬r: Bügeldurchmesser, "
              "Bügelabstand"_cp);
    }
    // Ends whatever the mode 2 texts above left open. Below mode 2 nothing is open, and the
    // newline gives a blank line, which Count includes as well.
    l.Put("\n");
    l.Put(" Beschreibung des Materials siehe 'Materialeigenschaften der Stäbe'\n"_cp);
    if (!short_na)
      l.Put(" Die bezogene Druckzonenhöhe beträgt bei Normalbeton ¾ C50/60 x╬\\d╬r/d = 0.45, "
            "sonst x╬\\d╬r/d = 0.35.\n"_cp);
    std::fprintf(doc, s.no_title ? "0 0 %d\n" : "0 1 %d\n", l.Count());
    if (!s.no_title) std::fprintf(doc, kTitle, s.proof);
    std::fputs(l.text.c_str(), doc);
  } else if (A == 94) {
    // A fixed count for application 94: the blank line, the explanation of the two columns and the
    // material line. The explanation is written in pieces, but its single newline makes it one
    // line.
    std::fputs("1 0 3\n", doc);
    std::fprintf(doc, " Nachweisoptionen der Stahlbetonstützen nach %s (Bemessung)\n"_cp,
                 t == 41 ? "EC 2" : t == 31 ? "DIN 1045-1" : "???");
    std::fputs(" \n", doc);
    std::fputs(" ╬HErläuterungen╬r:"_cp, doc);
    std::fputs(" Spalte ╬H(M)╬r: Mindestbewehrung für Stützen;  Spalte ╬H(K)╬r: vereinfachter "
               "Knicknachweis (Modellstützenverfahren)"_cp,
               doc);
    std::fputs("\n", doc);
    std::fputs(" Beschreibung des Materials siehe 'Materialeigenschaften der "
               "Stahlbetonstützen'\n"_cp,
               doc);
  } else {
    Lines l;
    l.Put(" \n");
    l.Put(" ╬HErläuterungen╬r:"_cp);
    l.Put(A == 104 ? " Spalte ╬H(M)╬r: Mindestbewehrung für Träger"_cp
                   : " Spalte ╬H(M╬\\T╬r╬H)╬r, ╬H(M╬\\S╬r╬H)╬r: Mindestbewehrung für Träger "
                     "und/oder Stützen"_cp);
    l.Put("\n");
    // Application 103 gets no explanation of the shear columns or the strut angle, although the
    // column heads further down are written for it too.
    if (A != 103) {
      l.Put(" Spalte ╬H(S)╬r: Schubbemessung ('ohne' bzw. 'mit' Schubmindestbew.); "_cp);
      l.Put(" BSt╬\\l╬r, BSt╬\\q╬r: Betonstahlgüte für die Längs-, Schubbewehrung"_cp);
      if (s.list_code == 4) l.Put(" (B500 = B500B)");
      l.Put("\n");
      if (cv) l.Put(" c╬\\v,D╬r: Betondeckung der Druckbewehrung; "_cp);
      l.Printf(" %s: Druckstrebenwinkel (0 = minimal, * = vereinf. Annahme)\n"_cp, "░"_cp);
    }
    if (s.mode2) {
      if (s.joints) l.Put(joint_lines);
      l.Put(" Spalte ╬H(W)╬r: Wirksamkeitsfaktor der Rundbügel (nur Kreisquerschnitte)"_cp);
      if (A == 104 || A == 105) l.Put("; t╬\\eff╬r: Torsion, effektive Wanddicke (0 = nach Norm)"_cp);
      l.Put(" \n");
    }
    l.Put(" weitere Erläuterungen s. Flächenpositionen; "_cp);
    l.Put(" Beschreibung des Materials siehe 'Materialeigenschaften der Stäbe'\n"_cp);
    std::fprintf(doc, "0 1 %d\n", l.Count());
    std::fprintf(doc, kTitle, s.proof);
    std::fputs(l.text.c_str(), doc);
  }
  std::fputs("1 1 -1 -1 2\n", doc);
  if (first_form)
    std::fputs("6.0 35.5\n", doc);
  else
    std::fprintf(doc, "6.0 %s\n", A == 104 ? "30.0" : "36.0");
  // Column heads.
  if (A == 94) {
    std::fputs("   Nr.", doc);
    std::fputs("  Beton      BSt╬\\l╬r  "_cp, doc);
    std::fputs(" (M)   (K) ", doc);
    std::fputs("\n\n", doc);
    // Application 94 has four columns and no units, so the second head line stays empty and the
    // rest of the heads is left out.
    return;
  }
  std::fputs(" Stab ", doc);
  std::fputs("  Beton      BSt╬\\l╬r  "_cp, doc);
  // Application 104 has one column for minimum reinforcement, the others separate ones for beams
  // and columns. Design_Row makes the same distinction, and both have to change together.
  std::fputs(A == 104 ? " (M)" : "(M╬\\T╬r)  (M╬\\S╬r)"_cp, doc);
  std::fprintf(doc, "   (S)  BSt╬\\q╬r  %s  %s  "_cp, cv ? " c╬\\v,D╬r"_cp : "", "░"_cp);
  // From here on the order of the heads is the order in which Design_Row writes its cells: (P)
  // with the stirrup angle, the joint columns, then those of mode 2. A column moved here has to be
  // moved in the units below and in the row as well.
  if (A == 80 || s.lattice) std::fputs(" (P)  ║╬\\q╬r  "_cp, doc);
  if (s.joints) std::fputs(" (F)    (O)       b╬\\j╬r   (Z) "_cp, doc);
  if (s.mode2) {
    std::fputs("  (W)  ", doc);
    if (A == 33 || A == 242) std::fputs("  t╬\\eff╬r"_cp, doc);
    if (A == 33) std::fputs("  a╬\\sw0╬r î╬\\w0╬r/s╬\\w0╬r"_cp, doc);
    if (A == 104 || A == 105) std::fputs("  t╬\\eff╬r"_cp, doc);
  }
  std::fputs("\n", doc);
  if (A != 104) std::fputs("      ", doc);
  std::fprintf(doc, "                                           %s  °  "_cp, cv ? "  cm " : "");
  if (A == 80 || s.lattice) std::fputs("      °   "_cp, doc);
  if (s.joints) std::fputs("                  cm       ", doc);
  if (s.mode2) {
    std::fputs("   -   ", doc);
    if (A == 33 || A == 242) std::fputs("  cm  ", doc);
    if (A == 33) std::fputs(" cm²/m  mm/cm "_cp, doc);
    if (A == 104 || A == 105) std::fputs("  cm  ", doc);
  }
  std::fputs("\n", doc);
}

void Design_Row(const Settings& s, const Bar_Options_Record& r) {
  FILE* doc = s.doc;
  const int A = s.A;
  const bool din = s.check == 31 || s.check == 39;
  // Brings the fields of either code to one set of names, so that the row is written once for
  // both. The initialisers go by position, and most neighbours share a type, so two swapped fields
  // would compile and simply print in each other's column.
  struct V {
    int concrete, rebar, stirrup, min_reinf, buckling, shear, slab, avoid, simplified, joint,
        surface, tension, dia_pos;
    double strut, cover, stirrup_angle, joint_width, hoop, torsion, base, spacing;
  };
  const V v = din ? V{r.Din_Concrete_Pos, r.Din_Rebar_Pos, r.Din_Stirrup_Pos, r.Din_Min_Reinf,
                      r.Din_Buckling_Check, r.Din_Shear_Design, r.Din_Slab_Strip,
                      r.Din_Avoid_Shear_Reinf, r.Din_Strut_Simplified, r.Din_Shear_Joint,
                      r.Din_Joint_Surface, r.Din_Tension_Across_Joint, r.Din_Base_Stirrup_Dia_Pos,
                      r.Din_Strut_Angle, r.Din_Cover_Compression, r.Din_Stirrup_Angle,
                      r.Din_Joint_Width, r.Din_Hoop_Factor, r.Din_Torsion_Wall,
                      r.Din_Shear_Base_Reinf, r.Din_Base_Stirrup_Spacing}
                  : V{r.Ec2_Concrete_Pos, r.Ec2_Rebar_Pos, r.Ec2_Stirrup_Pos, r.Ec2_Min_Reinf,
                      r.Ec2_Buckling_Check, r.Ec2_Shear_Design, r.Ec2_Slab_Strip,
                      r.Ec2_Avoid_Shear_Reinf, r.Ec2_Strut_Simplified, r.Ec2_Shear_Joint,
                      r.Ec2_Joint_Surface, r.Ec2_Tension_Across_Joint, r.Ec2_Base_Stirrup_Dia_Pos,
                      r.Ec2_Strut_Angle, r.Ec2_Cover_Compression, r.Ec2_Stirrup_Angle,
                      r.Ec2_Joint_Width, r.Ec2_Hoop_Factor, r.Ec2_Torsion_Wall,
                      r.Ec2_Shear_Base_Reinf, r.Ec2_Base_Stirrup_Spacing};
  int kind = -1;
  std::fprintf(doc, "%5d   %s", s.member,
               surface_print::Concrete_Cell(v.concrete, s.list_code, din ? 1 : 4, &kind).c_str());
  std::fputs(surface_print::Steel_Cell(Rebar_List_Text(v.rebar, s.list_code, s.lattice)).c_str(),
             doc);
  // The value 1 stands for both kinds, 2 for beams alone and 3 for columns alone, so 2 prints "ja"
  // and then "nein". Any other value prints "nein" in both columns.
  const bool beams = v.min_reinf == 1 || v.min_reinf == 2;
  const bool columns = v.min_reinf == 1 || v.min_reinf == 3;
  if (A == 94) {
    std::fputs(columns ? "  ja  " : " nein ", doc);
    std::fputs(v.buckling ? "  ja  " : " nein ", doc);
  } else {
    std::fputs(beams ? "  ja  " : " nein ", doc);
    if (A != 104) std::fputs(columns ? "  ja  " : " nein ", doc);
  }
  // Without shear design the row is finished here: each optional group of columns is filled with
  // dashes under the same condition that gave it a head, and then the line is closed. Application
  // 94 has no shear columns and just gets its newline.
  if (!v.shear) {
    if (A != 94) {
      std::fputs(" nein  ---   -- ", doc);
      if (A == 80 || s.lattice) std::fputs(din ? "  --   -- " : "  -- ", doc);
      if (s.joints) std::fputs(din ? "  --     ---       --         " : "  --     ---     ---         ", doc);
      if (s.mode2) {
        std::fputs("    -- ", doc);
        if (A == 33 || A == 242 || A == 104 || A == 105) std::fputs(din ? "   -- " : "  --- ", doc);
      }
    }
    std::fputs("\n", doc);
    return;
  }
  // A nonzero slab value means no minimum shear reinforcement. It reads " ohne", except for
  // section kind 3 of application 220, where it reads " Plat", the third word that the
  // explanations of that application introduce.
  if (A == 220 && s.kind == 3)
    std::fputs(v.slab == 0 ? "  mit" : " Plat", doc);
  else
    std::fputs(v.slab == 0 ? "  mit" : " ohne", doc);
  // The position in the stirrup list at which the stirrups take the steel of the longitudinal
  // bars; the lattice girder stands two places behind it. Both are printed as fixed words and not
  // looked up in the list.
  const int free_pos = Stirrup_List_Free_Index(s.list_code, s.lattice);
  if (v.stirrup == free_pos)
    std::fputs("  s.BSt╬\\l╬r"_cp, doc);
  else if (free_pos >= 0 && v.stirrup == free_pos + 2)
    std::fputs(" Gitter ", doc);
  else
    std::fputs(
        surface_print::Steel_Cell(Stirrup_List_Text(v.stirrup, s.list_code, s.lattice)).c_str(),
        doc);
  // Testing the mode alone is enough: this function is called for checks 31, 39, 41 and 49, and
  // for those the head's condition cv comes down to mode 2.
  if (s.mode2) std::fprintf(doc, "%5.1f", v.cover);
  std::fprintf(doc, "%3.0f", v.strut);
  // The asterisk marks the simplified assumption named in the explanations; otherwise a blank
  // keeps the next column in place.
  std::fputs(v.simplified ? "*" : " ", doc);
  if (A == 80 || s.lattice) {
    // The wish to avoid shear reinforcement shows as "ja" only together with the slab value; on a
    // member without it the setting is printed as "nein" even when it is set.
    std::fputs(v.slab && v.avoid ? "  ja " : " nein", doc);
    std::fprintf(doc, " %4.1f", v.stirrup_angle);
  }
  if (s.joints) {
    if (!v.joint) {
      std::fputs(" nein    ---       --   -- ", doc);
    } else {
      static const char* const kSurface[] = {"  verzahnt ", "    rau    ", "   glatt   ",
                                             " sehr glatt"};
      std::fputs("  ja ", doc);
      // Values outside 0 to 3 print blanks of the same width as the four texts, so the joint width
      // behind them stays under its head.
      std::fputs(v.surface >= 0 && v.surface < 4 ? kSurface[v.surface] : "           ", doc);
      std::fprintf(doc, " %5.1f", v.joint_width);
      std::fputs(v.tension ? "  ja " : " nein", doc);
    }
  }
  if (s.mode2) {
    // The factor concerns circular sections, which are kinds 4 and 5 here; other sections get
    // dashes whatever the record holds.
    if (s.kind == 4 || s.kind == 5)
      std::fprintf(doc, " %6.2f", v.hoop);
    else
      std::fputs("    -- ", doc);
    if (A == 33 || A == 242) {
      std::fprintf(doc, " %5.1f", v.torsion);
      if (A == 33) {
        static const int kDiameters[12] = {6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32};
        std::fprintf(doc, " %6.2f", v.base);
        // dia_pos is an index into the table and not a diameter: position 2 with a spacing of 15
        // prints 8/15, in mm and cm. A spacing near zero or a position outside 0 to 11 leaves the
        // cell blank, which also keeps the table access within its twelve entries.
        if (v.spacing > 0.001 && v.dia_pos >= 0 && v.dia_pos < 12)
          std::fprintf(doc, "  %2d/%-3.0f", kDiameters[v.dia_pos], v.spacing);
        else
          std::fputs("        ", doc);
      }
    } else if (A == 104 || A == 105) {
      std::fprintf(doc, " %5.1f", v.torsion);
    }
  }
  std::fputs("\n", doc);
}

// ---- crack tables -------------------------------------------------------------------------

void Crack_Head(const Settings& s, bool short_form) {
  FILE* doc = s.doc;
  const int A = s.A;
  const int t = s.check;
  // These applications show a bar diameter for each of four positions, the others one for the top
  // and one for the bottom. Crack_Row repeats this test, and both lists must stay equal or the
  // diameters no longer fit their heads.
  const bool four = A == 33 || A == 105 || A == 242;
  const bool reduced = !s.full_crack;
  // Padded to three characters, so that the index "k" takes as much room as "cal" and the heads
  // need no second version.
  const char* sub = t == 2 ? "cal" : "k  ";
  std::fputs("#SHOWTABLE\n", doc);
  if (!s.explanations) {
    std::fputs(short_form ? "0 0 0\n" : " 0 0 0\n", doc);
  } else {
    Lines l;
    // The blank line belongs to the title and is therefore counted with the notes behind it;
    // tables without a title start directly with the explanations.
    if (A == 94 || !s.no_title) l.Put(" \n");
    if (short_form) {
      if (t == 2)
        l.Put(" ╬HErläuterungen╬r: w╬\\cal╬r aus Tabelle 10, DIN 1045 oder aus Tabelle 17.6-1, "
              "Heft 400, DAfStb\n"_cp);
      else if (t == 32)
        l.Printf(" ╬HErläuterungen╬r: w╬\\k  ╬r aus Tabelle %s oder aus 'DIN 1045-1 "
                 "Kommentierte Kurzfassung'\n"_cp,
                 s.bridge ? "4.118, DIN-Fb 102" : "19 bzw. 18, DIN 1045-1");
      else
        l.Put(" ╬HErläuterungen╬r:\n"_cp);
      if (!reduced) {
        l.Put(kFirstCracking);
        if (t == 32 || t == 52)
          l.Put(" bei direkter (selbst induzierter) oder indirekter (außerhalb induzierter) "
                "Belastung"_cp);
        l.Put(".\n");
      }
      if (A != 94) {
        l.Put(" Faktor zur Erfassung des Betrachtungszeitpunkts (k╬\\zt╬r für den Anteil aus "
              "Zwang,"_cp);
        l.Put(" k╬\\zt0╬r für den Anteil aus Last)"_cp);
        l.Put("\n");
        if (s.mode2) l.Put(kMinTensile);
        l.Put(" Beton-, Stahlgüte der Längsbewehrung siehe Nachweis "_cp);
        // Names the design table in which the materials stand. Check 42 refers to EC 2 for bridges
        // too, while a bridge with check 32 is sent to 'DIN-Fb 102 Bemessung' and any other to
        // 'DIN 1045-1 Bemessung'.
        if (t == 42)
          l.Put("'EC 2 Bemessung'\n");
        else if (t == 52)
          l.Put("'ÖN B 4700 Bemessung'\n"_cp);
        else
          l.Printf("'DIN%s Bemessung'\n", s.bridge ? "-Fb 102" : t == 32 ? " 1045-1" : " 1045");
      }
    } else {
      l.Put(" ╬HErläuterungen╬r:"_cp);
      if (!reduced) {
        l.Put(kFirstCracking);
        l.Put(" bei direkter (selbst induz.) oder indirekter (außerhalb induz.) Belastung"_cp);
        l.Put(".\n");
        if (A != 94) {
          l.Put(" Faktor zur Erfassung des Betrachtungszeitpunkts k╬\\zt╬r"_cp);
          l.Put(" (Risse aus Zwang und Last: k╬\\zt╬r für den Anteil aus Zwang,"_cp);
          l.Put(" k╬\\zt0╬r für den Anteil aus Last)"_cp);
        }
      } else {
        l.Put(" Faktor zur Erfassung des Betrachtungszeitpunkts k╬\\zt╬r"_cp);
      }
      // The text on the time factor is still open here and needs its newline before the next note.
      // Application 94 never gets that text: its line was already closed above, because the
      // reduced form occurs for application 242 alone.
      if (A != 94) {
        l.Put("\n");
        if (s.mode2) l.Put(kMinTensile);
        l.Put(t == 2 ? kMaterialD88 : kMaterialBoth);
      }
    }
    if (s.creep && t != 2) l.Put(kCreepNote);
    if (four)
      l.Put(" Abkürzungen für Stahllagen: ol = oben links, or = oben rechts, ul = unten links, "
            "ur = unten rechts;  Kreis(ring): ol = außen\n"_cp);
    // The count line counts the lines that follow the title.
    if (A == 94)
      std::fprintf(doc, "1 0 %d\n", l.Count());
    else if (s.no_title)
      std::fprintf(doc, " 0 0 %d\n", l.Count());
    else
      std::fprintf(doc, " 0 1 %d\n", l.Count());
    if (A == 94)
      std::fprintf(doc, " Nachweisoptionen der Stahlbetonstützen nach %s (Rissnachweis)\n"_cp,
                   Code_Name(t));
    else if (!s.no_title)
      std::fprintf(doc, kTitle, s.proof);
    std::fputs(l.text.c_str(), doc);
  }
  // Layout and heads: the heads of the columns that the rows carry.
  const bool long_heads = s.mode2 && A != 94;
  // Each head line serves as a printf format with sub as its argument. Lines without a %s ignore
  // the argument, but a literal percent sign in a head would have to be doubled.
  auto put = [&](const char* line) { std::fprintf(doc, line, sub); };
  if (A == 94) {
    if (short_form) {
      std::fputs(" 3 0 -1 -1 2\n 5.5 22.5\n", doc);
      put("   Nr. î der rissvert.    Rissbreite  Risse     Erstriss-\n"_cp);
      put("       Längsbew. in mm     w╬\\%s╬r      aus       bildung \n"_cp);
      put("        horiz.   vert.   in mm      Last        aus    \n");
    } else {
      std::fputs(" 3 0 -1 -1 2\n 5.5 16.5\n", doc);
      put("   Nr.    î der   Verbund-  Rissbreite  Risse     Erstriss-\n"_cp);
      put("        Längsbew.  eigen-      w╬\\%s╬r      aus       bildung \n"_cp);
      put("         in mm     schaft    in mm      Last       aus    \n");
    }
    return;
  }
  if (short_form) {
    std::fputs(" 3 0 -1 -1 2\n 5.4 22.5\n", doc);
    // The reduced form occurs only for application 242, which belongs to the four-diameter group,
    // so its head can name ol, or, ul and ur outright. It stops after the time factors, as the row
    // does.
    if (reduced) {
      put(" Stab  î der rissvert.  Rissbreite      Zeit-    \n"_cp);
      put("       Längsbew. in mm     w╬\\%s╬r       faktoren    \n"_cp);
      put("        ol  or  ul  ur   in mm       k╬\\zt╬r    k╬\\zt0╬r\n"_cp);
    } else if (A == 33 && t == 2 && long_heads) {
      put(" Stab  î der rissvert.  Rissbreite  Risse       Zeit-         Erstriss-    Mindest- \n"_cp);
      put("       Längsbew. in mm     w╬\\%s╬r      aus      faktoren         bildung       zug-   \n"_cp);
      put("        ol  or  ul  ur   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit\n"_cp);
    } else if (long_heads) {
      put(" Stab  î der rissvert.  Rissbreite  Risse       Zeit-         Erstriss-    Mindest-    langsam   Dauer der \n"_cp);
      put("       Längsbew. in mm     w╬\\%s╬r      aus      faktoren         bildung       zug-    erhärtender   Last-   \n"_cp);
      put(four ? "        ol  or  ul  ur   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit    Beton    einwirkung\n"_cp
               : "         oben   unten    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit    Beton    einwirkung\n"_cp);
    } else {
      put(" Stab  î der rissvert.  Rissbreite  Risse       Zeit-         Erstriss-   \n"_cp);
      put("       Längsbew. in mm     w╬\\%s╬r      aus      faktoren         bildung    \n"_cp);
      put(four ? "        ol  or  ul  ur   in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus        \n"_cp
               : "         oben   unten    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus        \n"_cp);
    }
    return;
  }
  // The same heads as in the short form with the bond column added; Crack_Row writes the bond cell
  // under the opposite test of short_form, so both forms line up.
  if (reduced) {
    std::fputs(" 3 0 -1 -1 2\n 5.4 22.5\n", doc);
    put(" Stab  î der rissvert.  Verbund-  Rissbreite      Zeit-    \n"_cp);
    put("       Längsbew. in mm   eigen-      w╬\\%s╬r       faktoren    \n"_cp);
    put("        ol  or  ul  ur   schaft    in mm       k╬\\zt╬r    k╬\\zt0╬r\n"_cp);
  } else if (A == 33 && t == 2 && long_heads) {
    std::fputs(" 3 0 -1 -1 2\n 5.4 22.5\n", doc);
    put(" Stab  î der rissvert.  Verbund-  Rissbreite  Risse       Zeit-         Erstriss-    Mindest- \n"_cp);
    put("       Längsbew. in mm   eigen-      w╬\\%s╬r      aus      faktoren         bildung       zug-   \n"_cp);
    put("        ol  or  ul  ur   schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit\n"_cp);
  } else if (long_heads) {
    std::fputs(" 3 0 -1 -1 2 0 0 0 0 0 0 0 2\n 5.4 22.5\n", doc);
    put(" Stab  î der rissvert.  Verbund-  Rissbreite  Risse       Zeit-         Erstriss-    Mindest-    langsam   Dauer der \n"_cp);
    put("       Längsbew. in mm   eigen-      w╬\\%s╬r      aus      faktoren         bildung       zug-    erhärtender   Last-   \n"_cp);
    put(four ? "        ol  or  ul  ur   schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit    Beton    einwirkung\n"_cp
             : "         oben   unten    schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       festigkeit    Beton    einwirkung\n"_cp);
  } else {
    std::fputs(" 3 0 -1 -1 2\n 5.4 22.5\n", doc);
    put(" Stab  î der rissvert.  Verbund-  Rissbreite  Risse       Zeit-         Erstriss-   \n"_cp);
    put("       Längsbew. in mm   eigen-      w╬\\%s╬r      aus      faktoren         bildung    \n"_cp);
    put(four ? "        ol  or  ul  ur   schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       \n"_cp
             : "         oben   unten    schaft    in mm      Last     k╬\\zt╬r    k╬\\zt0╬r        aus       \n"_cp);
  }
}

void Crack_Row(const Settings& s, const Bar_Options_Record* r, bool short_form) {
  FILE* doc = s.doc;
  const int A = s.A;
  const int t = s.check;
  const bool four = A == 33 || A == 105 || A == 242;
  if (!r) return Deactivated(s);
  // The crack settings of the three codes under common names, filled by position. The four
  // diameters run top, second top, bottom, second bottom, which is the order ol, or, ul, ur of the
  // heads.
  struct V {
    int on, bond, cls, load_limit, restraint, inside, min_tensile, slow, short_term;
    double d[4], width, kzt, kzt0;
  };
  // Settings that a code does not know get neutral values: DIN 1045 has 0 for the last four
  // switches and a load factor of 1.0, and the EC 2 branch sets the class to -1. Check 52 also
  // runs through the last branch, but its values are not printed.
  V v;
  if (t == 2)
    v = {r->D88_Crack_Check, r->D88_Bond, r->D88_Environment_Row, r->D88_Crack_Load_Limit,
         r->D88_Restraint_Kind, 0, 0, 0, 0,
         {r->D88_Bar_Dia_Top, r->D88_Bar_Dia_Top_2, r->D88_Bar_Dia_Bottom, r->D88_Bar_Dia_Bottom_2},
         r->D88_Crack_Width, r->D88_Age_Coeff, 1.0};
  else if (t == 32)
    v = {r->Din_Crack_Check, r->Din_Bond, r->Din_Crack_Width_Class, r->Din_Crack_Load_Limit,
         r->Din_Restraint_Kind, r->Din_Restraint_Inside, r->Din_Min_Tensile, r->Din_Slow_Hardening,
         r->Din_Short_Term_Load,
         {r->Din_Bar_Dia_Top, r->Din_Bar_Dia_Top_2, r->Din_Bar_Dia_Bottom, r->Din_Bar_Dia_Bottom_2},
         r->Din_Crack_Width, r->Din_Kzt, r->Din_Kzt0};
  else
    v = {r->Ec2_Crack_Check, r->Ec2_Bond, -1, r->Ec2_Crack_Load_Limit, r->Ec2_Restraint_Kind,
         r->Ec2_Restraint_Inside, r->Ec2_Min_Tensile, r->Ec2_Slow_Hardening, r->Ec2_Short_Term_Load,
         {r->Ec2_Bar_Dia_Top, r->Ec2_Bar_Dia_Top_2, r->Ec2_Bar_Dia_Bottom, r->Ec2_Bar_Dia_Bottom_2},
         r->Ec2_Crack_Width, r->Ec2_Kzt, r->Ec2_Kzt0};
  // Check 52 has a head but no value rows, so each of its members is written as deactivated,
  // whatever its record contains.
  if (!r->Design_Member || !v.on || t == 52) {
    // Twenty blanks move the deactivated line of application 94 to the right; this is the one
    // place where something is written ahead of Deactivated.
    if (A == 94) std::fprintf(doc, "%20s", " ");
    return Deactivated(s);
  }
  if (A == 94)
    std::fprintf(doc, "%5d    %3.0f    ", s.member, v.d[0]);
  else if (four)
    std::fprintf(doc, "%5d  %3.0f %3.0f %3.0f %3.0f", s.member, v.d[0], v.d[1], v.d[2], v.d[3]);
  else
    std::fprintf(doc, "%5d    %3.0f     %3.0f  ", s.member, v.d[0], v.d[2]);
  // The bond cell exists only in the long form; 0 prints "gut" and any other value "schlecht",
  // both ten characters wide.
  if (!short_form) std::fputs(v.bond == 0 ? "     gut  " : "  schlecht", doc);
  double width = v.width;
  // In the short form the width comes from the class and not from the record: class 4 prints 0.20
  // for check 2, but 0.15 for check 32. For check 32 a negative class keeps the stored width, and
  // the EC 2 checks keep it in either form.
  if (short_form && t == 2) {
    switch (v.cls) {
      case 0: width = 0.4; break;
      case 4: width = 0.2; break;
      case 5: width = 0.15; break;
      default: width = 0.25; break;
    }
  } else if (short_form && t == 32 && v.cls >= 0) {
    switch (v.cls) {
      case 0: width = 0.4; break;
      case 3: width = 0.2; break;
      case 4: width = 0.15; break;
      case 5: width = 0.1; break;
      default: width = 0.3; break;
    }
  }
  // The detour through float affects the rounding of the printed digits: 0.225 comes out as 0.22,
  // whereas the plain double would print 0.23. Dropping the casts could therefore change figures
  // in the document.
  std::fprintf(doc, "    %4.2f  ", static_cast<double>(static_cast<float>(width)));
  if (s.full_crack) std::fputs(v.load_limit ? "     ja " : "    nein", doc);
  if (A != 94) {
    std::fprintf(doc, "    %4.2f", static_cast<double>(static_cast<float>(v.kzt)));
    std::fprintf(doc, "    %4.2f", static_cast<double>(static_cast<float>(v.kzt0)));
    // The reduced table ends after the two time factors, matching its head; what follows would
    // have no column to stand in.
    if (!s.full_crack) {
      std::fputs("\n", doc);
      return;
    }
  }
  // Restraint kinds 1 and 2 are the ones for which the origin, direct or indirect, can be added.
  // Kind 3 prints dashes and unknown kinds question marks, both without an origin.
  const bool direct = v.restraint == 1 || v.restraint == 2;
  if (t == 2) {
    std::fputs(v.restraint == 2   ? "     Biegezwang     "
               : v.restraint == 3 ? "        ---         "
               : v.restraint == 1 ? "    zentr.Zwang     "
                                  : "        ???         ",
               doc);
  } else if (t == 32) {
    std::fputs(v.restraint == 2   ? "  Biegezwang"
               : v.restraint == 3 ? "        ---         "
               : v.restraint == 1 ? " zentr.Zwang"
                                  : "        ???         ",
               doc);
    // The words for kinds 1 and 2 take twelve characters and the bracket fills them up to twenty;
    // the texts for the other kinds already are twenty wide.
    if (direct) std::fputs(v.inside == 0 ? "(direkt)" : "(indir.)", doc);
  } else {
    // Here the words take twelve characters throughout. They are either centred by four blanks on
    // each side or followed by the eight of the bracket, so the cell is twenty wide in both cases.
    // The short form shows no origin even for kinds 1 and 2.
    const bool blanks = short_form || !direct;
    if (blanks) std::fputs("    ", doc);
    std::fputs(v.restraint == 2   ? "  Biegezwang"
               : v.restraint == 3 ? "    ---     "
               : v.restraint == 1 ? " zentr.Zwang"
                                  : "    ???     ",
               doc);
    std::fputs(blanks ? "    " : v.inside == 0 ? "(direkt)" : "(indir.)", doc);
  }
  // The same condition as long_heads in Crack_Head, which puts up the additional heads; changing
  // one of them alone would leave cells without heads or heads without cells.
  if (s.mode2 && A != 94) {
    if (t == 2) {
      std::fputs("    nein  ", doc);
      std::fputs("      nein  ", doc);
    } else {
      std::fputs(v.min_tensile ? "  ja   " : " nein  ", doc);
      std::fputs(v.slow ? "       ja    " : "      nein   ", doc);
      std::fputs(v.short_term ? "kurzfristig" : "langfristig", doc);
    }
  }
  std::fputs("\n", doc);
}

// ---- fire tables ---------------------------------------------------------------

// Required fire-resistance classes: row 0 DIN 1045-1 (five), row 1 EN 1992-1-1.
const char* const Fire_Resistance_Class_Texts[2][6] = {
    {"F 30-A ", "F 60-A ", "F 90-A ", "F 120-A", "F 180-A", nullptr},
    {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ", " R 240 "}};

// The class text of an index; beyond the texts seven characters of "???".
const char* Fire_Class_Text(bool din, int index) {
  const int n = din ? 5 : 6;
  if (index < 0 || index >= n) return "  ???  ";
  return Fire_Resistance_Class_Texts[din ? 0 : 1][index];
}

// The fire settings of both codes under common names. Fire_Values_Of fills them by position, so a
// new field needs its place in both of its lists as well.
struct Fire_Values {
  int on, resistance, duration, zones, sides, conductivity, no_profile, reduction, aggregate,
      steel;
  // zone_given is the edge zone printed for members with a temperature profile, zone the one
  // printed together with the two temperatures when there is no profile.
  double length, crit_temp, moisture, density, zone_given, concrete_temp, steel_temp, zone;
};

Fire_Values Fire_Values_Of(const Bar_Options_Record& r, bool din) {
  if (din)
    return {r.Din_Fire_Design,         r.Din_Fire_Resistance,  r.Din_Fire_Duration,
            r.Din_Fire_Zones,          r.Din_Fire_Sides,       r.Din_Fire_Conductivity,
            r.Din_Fire_No_Profile,     r.Din_Fire_Strength_Reduction,
            r.Din_Fire_Aggregate,      r.Din_Fire_Steel_Type,  r.Din_Fire_Col_Length,
            r.Din_Fire_Crit_Temp,      r.Din_Fire_Moisture,    r.Din_Fire_Density,
            r.Din_Fire_Edge_Zone_Given, r.Din_Fire_Concrete_Temp, r.Din_Fire_Steel_Temp,
            r.Din_Fire_Edge_Zone};
  return {r.Ec2_Fire_Design,         r.Ec2_Fire_Resistance,  r.Ec2_Fire_Duration,
          r.Ec2_Fire_Zones,          r.Ec2_Fire_Sides,       r.Ec2_Fire_Conductivity,
          r.Ec2_Fire_No_Profile,     r.Ec2_Fire_Strength_Reduction,
          r.Ec2_Fire_Aggregate,      r.Ec2_Fire_Steel_Type,  r.Ec2_Fire_Col_Length,
          r.Ec2_Fire_Crit_Temp,      r.Ec2_Fire_Moisture,    r.Ec2_Fire_Density,
          r.Ec2_Fire_Edge_Zone_Given, r.Ec2_Fire_Concrete_Temp, r.Ec2_Fire_Steel_Temp,
          r.Ec2_Fire_Edge_Zone};
}

void Fire_Head(const Settings& s, bool tabulated) {
  FILE* doc = s.doc;
  // Testing the two DIN numbers is enough, since this table is reached with 71, 72, 81 and 82
  // alone and the bridge mapping leaves these four unchanged.
  const bool din = s.check == 71 || s.check == 72;
  const char* material = s.no_title ? kMaterialOwn : kMaterialBoth;
  std::fputs("#SHOWTABLE\n", doc);
  if (s.explanations) {
    Lines l;
    if (!s.no_title) l.Put(" \n");
    // The tabulated form needs no more than the class and a length, so it gets one line of
    // explanation. The general form explains sides, methods and strength reduction, and for EN
    // 1992-1-1 the conductivity as well.
    if (tabulated) {
      l.Put(" ╬HErläuterungen╬r: FWK = geforderte Feuerwiderstandsklasse;  "_cp);
      l.Put(din ? "l╬\\col,fi╬r = Stützenlänge bei Brandbeanspruchung\n"_cp
                : "l╬\\0,fi╬r = Ersatzlänge im Brandfall\n"_cp);
    } else {
      l.Put(" ╬HErläuterungen╬r: Brandseite o=oben, u=unten, l=links, r=rechts\n"_cp);
      l.Put(" Zonenmethode mit Anzahl Zonen / Isothermenmethode mit einer kritischen "
            "Temperatur\n");
      if (!din)
        l.Put(" Wenn im nationalen Anwendungsdokument nicht anders vereinbart, wird die "
              "thermische Leitfähigkeit wie folgt angesetzt\n"_cp);
      l.Put(" Die Festigkeitsabminderung kann entweder mit dem vereinfachten ('Kalt') oder "
            "genauen ('Heiß') Verfahren erfolgen.\n"_cp);
    }
    l.Put(material);
    std::fprintf(doc, s.no_title ? " 0 0 %d\n" : " 0 1 %d\n", l.Count());
    if (!s.no_title) std::fprintf(doc, kTitle, s.proof);
    std::fputs(l.text.c_str(), doc);
  } else {
    std::fputs(" 0 0 0\n", doc);
  }
  if (tabulated) {
    std::fputs(" 1 1 -1 -1 1\n", doc);
    std::fputs(" 5.4\n", doc);
    std::fputs(din ? " Stab   FWK   l╬\\col,fi╬r\n"_cp : " Stab   FWK     l╬\\0,fi╬r\n"_cp, doc);
    std::fputs("                 m   \n", doc);
    // The tabulated head is complete with its three columns; the three-line head below belongs to
    // the general method.
    return;
  }
  std::fputs(" 2 1 -1 -1 1", doc);
  std::fprintf(doc, " 0 0 0 0 0 0 0 %d", 2);
  std::fputs("\n", doc);
  std::fputs(" 5.4\n", doc);
  std::fputs(" Stab  Temperatur- Brand- Zonen/  Brand-  Beton- Dichte  therm.", doc);
  std::fputs("   Beton-     Stahl-   unwirks.", doc);
  std::fputs("   ╠¥-  "_cp, doc);
  std::fputs(" Zuschlag-   Herstell-\n", doc);
  std::fputs("         profil    dauer  krit.T. seite  feuchte Stbet. Leitfäh"_cp, doc);
  std::fputs(" temperatur temperatur Bereich", doc);
  std::fputs("   Linie ", doc);
  std::fputs("   stoff     verfahren\n", doc);
  std::fputs("                    min    -/°C             %     kg/m·  Grenze"_cp, doc);
  std::fputs("     °C         °C        cm  "_cp, doc);
  std::fputs("         ", doc);
  std::fputs("   Beton       Stahl  \n", doc);
}

void Fire_Row(const Settings& s, const Bar_Options_Record* r, bool tabulated) {
  FILE* doc = s.doc;
  const bool din = s.check == 71 || s.check == 72;
  if (r == nullptr) return Deactivated(s);
  const Fire_Values v = Fire_Values_Of(*r, din);
  // The fire switch alone decides here. Unlike in the design and crack rows, Design_Member is not
  // consulted, so a member left out of the design can still have a fire row.
  if (!v.on) return Deactivated(s);
  std::fprintf(doc, "%5d  ", s.member);
  if (tabulated) {
    std::fprintf(doc, "%7s%6.2lf\n", Fire_Class_Text(din, v.resistance), v.length);
    return;
  }
  // With a temperature profile the row shows duration, zones, sides and concrete data and dashes
  // the two temperatures. Without one it is the other way round: the given temperatures and the
  // edge zone are printed, and the columns before them are dashed.
  if (v.no_profile == 0) {
    std::string sides;
    if (s.kind == 4 || s.kind == 5) {
      sides = "  außen "_cp;
    } else {
      // The sides are single bits: 13, being 8 + 4 + 1, prints " o u l". All four give eight
      // characters, exactly the field width used below, so the cell does not push the next one
      // aside.
      if (v.sides & 4) sides += " o";
      if (v.sides & 8) sides += " u";
      if (v.sides & 1) sides += " l";
      if (v.sides & 2) sides += " r";
    }
    std::fprintf(doc, "    ja       %3d   %2d/%3.0lf%8s  %4.1lf    ", v.duration, v.zones,
                 v.crit_temp, sides.c_str(), v.moisture);
    // The annex block may be null. Then, or when its option is not 1, an EN 1992-1-1 row refers to
    // the annex with "s. NAD" instead of showing density and conductivity curve; DIN rows print
    // both without regard to the annex.
    const NA_EC2_Block* annex = Get_NA_EC2_Block();
    if (din || (annex != nullptr && annex->opt_conductivity == 1)) {
      std::fprintf(doc, "%4.0lf  ", v.density);
      std::fputs(v.conductivity == 0 ? " untere" : "  obere", doc);
    } else {
      std::fputs("    s. NAD   ", doc);
    }
    std::fputs("     ---        ---    ", doc);
    // A given zone below 0.01 is taken as not given and shown as dashes.
    if (v.zone_given >= 0.01)
      std::fprintf(doc, "%6.2lf  ", v.zone_given);
    else
      std::fputs("  ---   ", doc);
  } else {
    std::fputs("   nein      ---    ---     ---     ---         ---    ", doc);
    std::fprintf(doc, "   %6.0lf     %6.0lf    %6.2lf  ", v.concrete_temp, v.steel_temp, v.zone);
  }
  if (!din && s.no_title)
    std::fputs("   s.o. ", doc);
  else
    std::fprintf(doc, "  '%s'", v.reduction != 0 ? "Kalt" : "Heiß"_cp);
  std::fputs(v.aggregate == 0 ? "   Quarz  " : v.aggregate == 1 ? " Kalkstein" : "    ---   ", doc);
  std::fputs(v.steel == 0   ? "  warmgewalzt"
             : v.steel == 1 ? " kaltverformt"
                            : "      ---    ",
             doc);
  std::fputs("\n", doc);
}

// Bridges: the DIN-Fb 102 checks (60..69) and the EN 1992-2 checks (90..99)
// take the tables of DIN 1045-1 and EN 1992-1-1; the fire checks keep theirs.
int Lower_Bridge_Check(int check) {
  // Keeps the last digit, which tells the kind of check: 63 becomes 33 and 94 becomes 44, so the
  // writers need no bridge numbers of their own. The fire checks 71, 72, 81 and 82 fall through
  // both ranges.
  if (check >= 60 && check <= 69) return check - 30;
  if (check >= 90 && check <= 99) return check - 50;
  return check;
}

}  // namespace

// One call per member, with a closing call whose member number is below 1. The record may be null,
// which yields a deactivated line in the tables that print values. A non-null record is changed by
// the call, and a null doc returns at once and leaves an open table open.
void Write_Bar_Check_Table(FILE* doc, int proof, int member, Bar_Options_Record* record,
                           int check_type, const int* mode_cell) {
  if (!doc) return;
  if (member < 1) {
    // The end mark is written only when a head was written before, so a closing call without any
    // table leaves the document as it is.
    if (g_check_table) std::fputs("#END_OF_TEXT\n", doc);
    g_check_table = 0;
    return;
  }
  const int raw = CurOb_Application_Number();
  Settings s;
  s.doc = doc;
  s.proof = proof;
  s.member = member;
  s.bridge = raw == 114 || raw == 115;
  // Folds applications that share a layout: the bridge programs 114 and 115 onto 104 and 105, and
  // 35 onto 33. The raw number is needed beforehand to set the bridge flag, which this mapping
  // would otherwise lose.
  s.A = raw == 114 ? 104 : raw == 115 ? 105 : raw == 35 ? 33 : raw;
  s.check = s.bridge ? Lower_Bridge_Check(check_type) : check_type;
  s.kind = -1;
  // The record is normalised in place before a writer reads it, so the table prints the normalised
  // values and the caller keeps them. Application 94 works with kind 3 regardless of the record,
  // and a kind still negative afterwards is replaced by the one used here.
  if (record) {
    s.kind = s.A == 94 ? 3 : record->Member_Kind;
    Bar_Options_Normalise(record, s.kind);
    if (record->Member_Kind < 0) record->Member_Kind = s.kind;
  }
  s.mode2 = Get_Bar_Options_Mode() >= 2;
  s.creep = Get_Bar_Options_Creep_Group() != 0;
  s.explanations = Get_Bar_Table_Explanations() != 0;
  s.no_title = s.A == 33;
  // The order of the tests settles the list: 7 for application 94, 2 for 32 and 56, 4 for the two
  // bridge programs and 1 for all the rest.
  s.list_code = s.A == 94 ? 7 : (s.A == 32 || s.A == 56) ? 2 : s.bridge ? 4 : 1;
  // Lattice girders need mode 2 and application 32 or 220. The value reaches the rebar and stirrup
  // lookups too, so it influences which text a stored position stands for and not just the
  // columns.
  s.lattice = (s.A == 32 || s.A == 220) && s.mode2 ? 1 : 0;
  s.joints = (s.A == 32 || s.A == 220 || s.A == 104) && s.mode2;
  // False for application 242 below mode 2 and true otherwise; it selects the crack table that
  // stops after the time factors.
  s.full_crack = !(s.A == 242 && !s.mode2);
  // Read once before the writers run, because the cases below set the flag themselves before they
  // come to the row.
  const bool head = g_check_table == 0;
  // The cell chooses the form of the crack and fire tables: 1 gives the short crack table, 2 or
  // more the tabulated fire table. Without a cell both take their long form.
  const bool short_form = mode_cell && *mode_cell == 1;
  switch (s.check) {
    case 1: case 9:
      D88_Design(s, record, head);
      break;
    case 3:
      Stress_Range(s, record, head);
      break;
    case 7: case 8: case 37: case 38: case 47: case 48: case 57: case 58:
      Member_List(s, head);
      break;
    case 33: case 43:
      Fatigue(s, record, head);
      break;
    case 34: case 44:
      Stress(s, record, head);
      break;
    case 31: case 39: case 41: case 49: case 51: case 59: {
      if (head) Design_Head(s);
      // Set before the early return below; otherwise the next call for application 94 would write
      // the head a second time and never reach a row.
      g_check_table = 1;
      // Columns: the call that writes the head writes no row.
      if (head && s.A == 94) return;
      if (!record || !record->Design_Member) {
        Deactivated(s);
      } else if (s.check != 51 && s.check != 59) {
        // Checks 51 and 59 do not come here: their active members get no line at all, while
        // inactive ones are still listed as deactivated.
        Design_Row(s, *record);
      }
      return;
    }
    case 2: case 32: case 42: case 52:
      if (head) Crack_Head(s, short_form);
      g_check_table = 1;
      // As in the design table, the caller has to repeat the call for the first member of
      // application 94, since this one ends with the head.
      if (head && s.A == 94) return;
      Crack_Row(s, record, short_form);
      return;
    case 71: case 72: case 81: case 82: {
      const bool tabulated = mode_cell && *mode_cell >= 2;
      if (head) Fire_Head(s, tabulated);
      g_check_table = 1;
      Fire_Row(s, record, tabulated);
      return;
    }
    default:
      // An unknown check writes nothing and leaves the flag alone, so no table counts as open and
      // a closing call adds no end mark.
      return;
  }
  // Reached by the writers that put out head and row in a single call; the other cases have set
  // the flag and returned already.
  g_check_table = 1;
}

// Forgets an open table without writing "#END_OF_TEXT", so the next call with a member starts
// again with a head. To finish a table in the document, call Write_Bar_Check_Table with a member
// number below 1 instead.
void Reset_Bar_Check_Table() { g_check_table = 0; }
