// Crack-check options in the input listing of a result document (check
// types 2 DIN 1045 (7.88), 32 DIN 1045-1 / DIN-Fb 102, 42 Eurocode 2).

#include <cstdio>

#include "baropts/bar_options.hpp"
#include "baropts/bar_options_listing.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"

namespace {

// The crack options of one check, gathered from its family's fields.
struct Crack_Options {
  int check;
  // restraint: 0 leaves out the minimum reinforcement part, 1 is centric restraint, 2 bending
  // restraint, 3 no check. indirect matters for check 32 alone. bond: 0 is good, other values are
  // poor.
  int on, method, restraint, indirect, load_cracking, bond;
  double d1, d2, d3, d4;   // top/outer, outer horizontal, bottom/inner, inner horizontal
  double w1, w2;           // bottom (inner, only) and top (outer) crack width
  double kzt, kzt0;
  int width_class;         // method 1: crack width from the class (checks 2, 32)
  int min_tensile, slow_hardening, short_term;
  // Index printed after w in the crack width line: "cal" for check 2, "k" for the others.
  const char* subscript;
};

Crack_Options Crack_Options_Of(const Bar_Options_Record* r, int check) {
  Crack_Options o{};
  o.check = check;
  if (check == 2) {
    // The lists are positional, so a member added to or moved in Crack_Options must be changed in
    // all three. Check 2 has a single crack width, which fills both w1 and w2, and its kzt0 is
    // fixed at 1.0.
    o = {check, r->D88_Crack_Check, r->D88_Crack_Method, r->D88_Restraint_Kind, 0,
         r->D88_Crack_Load_Limit, r->D88_Bond, r->D88_Bar_Dia_Top, r->D88_Bar_Dia_Top_2,
         r->D88_Bar_Dia_Bottom, r->D88_Bar_Dia_Bottom_2, r->D88_Crack_Width, r->D88_Crack_Width,
         r->D88_Age_Coeff, 1.0, r->D88_Environment_Row, 0, 0, 0, "cal"};
  } else if (check == 32) {
    o = {check, r->Din_Crack_Check, r->Din_Crack_Method, r->Din_Restraint_Kind,
         r->Din_Restraint_Inside, r->Din_Crack_Load_Limit, r->Din_Bond, r->Din_Bar_Dia_Top,
         r->Din_Bar_Dia_Top_2, r->Din_Bar_Dia_Bottom, r->Din_Bar_Dia_Bottom_2, r->Din_Crack_Width,
         r->Din_Crack_Width_Outer, r->Din_Kzt, r->Din_Kzt0, r->Din_Crack_Width_Class,
         r->Din_Min_Tensile, r->Din_Slow_Hardening, r->Din_Short_Term_Load, "k"};
  } else {
    // Reached for any check other than 2 and 32; the caller lets only 42 through. The class of -1
    // means that no class table applies.
    o = {check, r->Ec2_Crack_Check, r->Ec2_Crack_Method, r->Ec2_Restraint_Kind, 0,
         r->Ec2_Crack_Load_Limit, r->Ec2_Bond, r->Ec2_Bar_Dia_Top, r->Ec2_Bar_Dia_Top_2,
         r->Ec2_Bar_Dia_Bottom, r->Ec2_Bar_Dia_Bottom_2, r->Ec2_Crack_Width,
         r->Ec2_Crack_Width_Outer, r->Ec2_Kzt, r->Ec2_Kzt0, -1, r->Ec2_Min_Tensile,
         r->Ec2_Slow_Hardening, r->Ec2_Short_Term_Load, "k"};
  }
  return o;
}

// Method 1 does not compute the crack width: it follows from the class of
// the check's table (a negative class keeps the entered width).
double Width_Of_Class(int check, int width_class, double entered) {
  if (width_class < 0) return entered;
  // The two checks read the same class differently: class 3 gives 0.25 mm for check 2 but 0.2 mm
  // for check 32.
  const bool d88 = check == 2;
  switch (width_class) {
    case 0: return 0.4;
    case 3: return d88 ? 0.25 : 0.2;
    case 4: return d88 ? 0.2 : 0.15;
    case 5: return d88 ? 0.15 : 0.1;
    // Takes classes 1 and 2 and also any number above 5.
    default: return d88 ? 0.25 : 0.3;
  }
}

// Indexed by method - 1, so method 4 picks the last entry; the order must stay in step with the
// stored method numbers.
const char* const kMethod[] = {"Norm (ohne direkte Berechnung)",
                               "Schießl (Heft 400, DAfStb, 1994)"_cp,
                               "Noakowski (Beton- und Stahlbeton, Heft 7+8, 1985)",
                               "Norm (Berechnung der Rissbreite)"};

}  // namespace

void Write_Bar_Crack_Options(FILE* doc, const Bar_Options_Record* r, int check_type) {
  // All early returns come before the first output, so a skipped check leaves no half-open table
  // block in the document.
  if (!doc || !r || r->Design_Member == 0) return;
  if (check_type != 2 && check_type != 32 && check_type != 42) return;
  Crack_Options o = Crack_Options_Of(r, check_type);
  if (!o.on) return;

  const int raw = CurOb_Application_Number();
  // The branches below compare this effective number, not the raw one of the host.
  const int application = Bar_Options_Effective_Application(raw);
  const bool new_mode = Get_Bar_Options_Mode() >= 2;
  const bool circular = r->Member_Kind == 4 || r->Member_Kind == 5;
  const bool method_1 = o.method == 1;
  if (method_1 && check_type != 42) {
    // o is a local copy, so the class width replaces the entered one in the listing only and the
    // record stays as it is. With check 2, method 1 and class 3, both w1 and w2 become 0.25.
    o.w1 = Width_Of_Class(check_type, o.width_class, o.w1);
    if (check_type == 2) o.w2 = o.w1;
  }

  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);

  if (application == 56 || application == 58 || application == 84) {
    std::fputs(" Verfahren nach ", doc);
    // No method chosen (0) names none; a value beyond the known methods
    // is shown as unknown.
    if (o.method != 0) std::fputs(Listing_Table_Text(kMethod, 4, o.method - 1), doc);
    std::fputs("\n", doc);
  }

  std::fputs(" î der rissvert. Längsbewehrung: "_cp, doc);
  if (circular)
    std::fprintf(doc, "d╬\\sa╬r = %.0lf mm"_cp, o.d1);
  else if (application == 84)
    std::fprintf(doc, "d╬\\s╬r = %.0lf mm"_cp, o.d1);
  else if (application == 56 && r->Helix_Reinforcement == 0)
    std::fprintf(doc, "d╬\\si╬r = %.0lf mm,  d╬\\sa╬r = %.0lf mm"_cp, o.d3, o.d1);
  else if (application == 56)
    std::fprintf(doc,
                 "d╬\\siv╬r = %.0lf mm,  d╬\\sih╬r = %.0lf mm,  d╬\\sav╬r = %.0lf mm,  "
                 "d╬\\sah╬r = %.0lf mm"_cp,
                 o.d3, o.d4, o.d1, o.d2);
  else
    std::fprintf(doc, "d╬\\so╬r = %.0lf mm,  d╬\\su╬r = %.0lf mm"_cp, o.d1, o.d3);
  std::fputs("\n", doc);

  // Method 1 states good bond without looking at the stored value, for application 84 too; with
  // the other methods that application gets no bond line.
  if (method_1)
    std::fputs(" Verbund zwischen Bewehrung und Beton: gut\n", doc);
  else if (application != 84)
    std::fprintf(doc, " Verbund zwischen Bewehrung und Beton: %s\n",
                 o.bond == 0 ? "gut" : "schlecht");

  std::fputs(" rechnerische Rissbreite:", doc);
  // Follows the same split as the diameters. w1 is the only, inner or bottom width and w2 the
  // outer or top one, so application 56 prints w1 first while the last branch prints w2 first.
  if (circular || application == 84)
    std::fprintf(doc, " w╬\\%s╬r = %.2f mm"_cp, o.subscript, o.w1);
  else if (application == 56)
    std::fprintf(doc, " w╬\\%si╬r = %.2f mm,  w╬\\%sa╬r = %.2f mm"_cp, o.subscript, o.w1,
                 o.subscript, o.w2);
  else
    std::fprintf(doc, " w╬\\%so╬r = %.2f mm,  w╬\\%su╬r = %.2f mm"_cp, o.subscript, o.w2,
                 o.subscript, o.w1);
  std::fputs("\n", doc);

  // A restraint of 0 drops this whole part, including the kzt, tensile strength, hardening and
  // short-term lines nested in it.
  if (o.restraint != 0) {
    std::fputs(" Mindestbewehrung: ", doc);
    switch (o.restraint) {
      case 1:
      case 2:
        std::fputs(o.restraint == 1 ? "Erstrissbildung aus zentrischem Zwang"
                                    : "Erstrissbildung aus Biegezwang",
                   doc);
        // Only check 32 carries a stored choice between direct and indirect loading; the other two
        // have a constant 0 there.
        if (check_type == 32)
          std::fputs(o.indirect == 0 ? " bei direkter Belastung" : " bei indirekter Belastung",
                     doc);
        break;
      case 3: std::fputs("kein Nachweis", doc); break;
      default: std::fputs("?", doc); break;
    }
    std::fputs("\n", doc);
    if (application != 84)
      std::fprintf(doc,
                   " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt╬r = %.2f (Zwang)\n"_cp,
                   o.kzt);
    if ((application == 32 || application == 33) && check_type != 2 && o.min_tensile)
      std::fputs(" Berücksichtigung der Mindestzugfestigkeit des Betons (nur bei k╬\\zt╬r ‗ 1)\n"_cp,
                 doc);
    // The hardening and short-term lines need mode 2 or above; in lower modes they are left out
    // even when the options are set.
    if (check_type != 2 && new_mode && application != 94) {
      if (o.slow_hardening)
        std::fputs(" Langsam erhärtender Beton (Mindestbewehrung wird reduziert)\n"_cp, doc);
      if (o.short_term) std::fputs(" Kurzfristige Lasteinwirkung\n", doc);
    }
  }

  std::fputs(" Rissbildung aus Lastbeanspruchung: ", doc);
  // Used only as a switch: any value but 0 prints "ja", and the value itself is not shown.
  if (o.load_cracking == 0) {
    std::fputs("kein Nachweis\n", doc);
  } else {
    std::fputs("ja\n", doc);
    if (application != 84)
      std::fprintf(doc,
                   " Beiwert zur Erfassung des Betrachtungszeitpunkt: k╬\\zt0╬r = %.2f (Last)\n"_cp,
                   o.kzt0);
  }
  // Closes the block opened by #SHOWTABLE; every path past that line ends here.
  std::fputs("#END_OF_TEXT\n", doc);
}
