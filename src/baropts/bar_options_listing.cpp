/*
 * Writes the option listings of one bar design record as German text tables into a stream that the
 * caller owns. The record-based listings check their input first, then open a block, hand the
 * record to small line writers, and close the block. The desktop's application number picks the
 * layout, the symbol of the ratio line and the grade list, while the circular listing goes by the
 * member kind passed in. The two general listings also change the record at the end, by filling in
 * a member kind that is still negative.
 */
#include "baropts/bar_options_listing.hpp"

#include <cstring>

#include "baropts/bar_options.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"

namespace {

// Head of a block; whatever is opened with it must be closed with kClose on the same path. The
// safety table writes a head of its own because it has real columns.
const char* const kOpen = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
const char* const kClose = "#END_OF_TEXT\n";

// "max ρ" for the plate-like hosts, "max μ" otherwise.
const char* Ratio_Symbol(int application) {
  // ╦ comes out as ρ and ã as μ in the listing, so the literals must not be exchanged for the
  // Greek letters; code page 850 has no ρ.
  return (application == 56 || application == 58 || application == 94) ? "╦"_cp : "ã"_cp;
}

// Grade-list code of the material-data listings.
int Grade_List_Code_Of(int application) {
  // These codes must agree with those of Rules_For in the normalisation. The stored positions are
  // clamped against that list, and another code here would print the name of a different grade for
  // the same position.
  switch (application) {
    case 114: case 115: return 4;
    case 32: case 56: return 2;
    case 94: return 7;
    default: return 1;
  }
}

void Write_Ratio_Line(FILE* doc, const char* symbol, const Bar_Options_Record* r) {
  // The ratio is held in percent and printed unscaled, so 8.0 gives "8.00%"; the doubled percent
  // sign yields the single one.
  std::fprintf(doc, " maximaler (rechnerischer) Bewehrungsgrad: max %s = %.2lf%%\n", symbol,
               r->Max_Reinf_Ratio);
}

// ",  a_b0l = ... cm²/m\n" when there are base stirrups, then the line end
// in any case.
void Write_Base_Stirrups_And_End(FILE* doc, const Bar_Options_Record* r) {
  // The limit matches the two decimals printed: any value that passes shows at least 0.01, and
  // 0.005 counts as no stirrups.
  if (r->Base_Stirrups > 0.01)
    std::fprintf(doc, ",  a╬\\sb0l╬r = %.2lf cm╬/2╬r/m\n"_cp, r->Base_Stirrups);
  std::fputs("\n", doc);
}

// For layouts with two opposite layers. The caller supplies the wording for 0 because the sides
// are named differently (top and bottom, inner and outer); a value other than 0 or 1 prints "?".
void Write_Arrangement(FILE* doc, int arrangement, const char* symmetric) {
  std::fputs(" Bewehrungsanordnung: ", doc);
  std::fputs(arrangement == 0 ? symmetric : arrangement == 1 ? "Zugbewehrung" : "?", doc);
  std::fputs("\n", doc);
}

void Write_Four_Sides(FILE* doc, const Bar_Options_Record* r) {
  std::fputs(" ╬SAbkürzungen für Achsabstände: o = oben,  u = unten,  l = links,  r = rechts\n"_cp,
             doc);
  std::fputs(" ╬SAbkürzungen für Bewehrungslagen: ol = oben links,  or = oben rechts,  "
             "ul = unten links,  ur = unten rechts\n"_cp,
             doc);
  std::fprintf(doc,
               " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm,  r╬\\l╬r = %.2lf cm,  "
               "r╬\\r╬r = %.2lf cm\n"_cp,
               r->Axis_Dist_Top, r->Axis_Dist_Bottom, r->Axis_Dist_Left, r->Axis_Dist_Right);
  // With four corners, Base_Reinf_Bottom and Base_Reinf_Top hold the right-hand corners (ur, or),
  // and the two _Left fields hold the left-hand ones. The arguments run ul, ur, or, ol, in step
  // with the labels.
  std::fprintf(doc,
               " Grundbewehrung: A╬\\s0ul╬r = %.2lf cm╬/2╬r,  A╬\\s0ur╬r = %.2lf cm╬/2╬r,  "
               "A╬\\s0or╬r = %.2lf cm╬/2╬r,  A╬\\s0ol╬r = %.2lf cm╬/2╬r\n"_cp,
               r->Base_Reinf_Bottom_Left, r->Base_Reinf_Bottom, r->Base_Reinf_Top,
               r->Base_Reinf_Top_Left);
  static const char* const kArrangement[] = {"vollsymmetrisch", "symmetrisch um die n-Achse",
                                             "symmetrisch um die m-Achse", "unsymmetrisch"};
  std::fputs(" Bewehrungsanordnung: ", doc);
  const int a = r->Rebar_Arrangement;
  // The index comes from the record, so it is checked before the table is read: 3 gives
  // "unsymmetrisch", while 4 or -1 gives "?".
  std::fputs(a >= 0 && a < 4 ? kArrangement[a] : "?", doc);
  std::fputs("\n", doc);
}

// Helix_Reinforcement serves here as the switch between one value per face (0) and separate
// vertical and horizontal values. In both forms the Bottom fields belong to the inner face and the
// Top fields to the outer one.
void Write_Two_Faces(FILE* doc, const Bar_Options_Record* r) {
  if (r->Helix_Reinforcement == 0) {
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig)\n"_cp, doc);
    std::fprintf(doc, " Achsabstände: r╬\\i╬r = %.2lf cm,  r╬\\a╬r = %.2lf cm\n"_cp,
                 r->Axis_Dist_Bottom, r->Axis_Dist_Top);
    std::fprintf(doc,
                 " Grundbewehrung: A╬\\s0i╬r = %.2lf cm╬/2╬r/m,  A╬\\s0a╬r = %.2lf cm╬/2╬r/m\n"_cp,
                 r->Base_Reinf_Bottom, r->Base_Reinf_Top);
  } else {
    std::fputs(" ╬SAbkürzungen: i = innen (luftseitig),  a = außen (erdseitig),  "
               "v = vertikal (lotrecht),  h = horizontal (waagerecht)\n"_cp,
               doc);
    std::fprintf(doc,
                 " Achsabstände: r╬\\iv╬r = %.2lf cm,  r╬\\ih╬r = %.2lf cm,  r╬\\av╬r = %.2lf cm,  "
                 "r╬\\ah╬r = %.2lf cm\n"_cp,
                 r->Axis_Dist_Bottom, r->Axis_Dist_Right, r->Axis_Dist_Top, r->Axis_Dist_Left);
    // The inner horizontal value is read from Base_Reinf_Bottom_Left, although the matching axis
    // distance above comes from Axis_Dist_Right. The outer horizontal values both come from _Left
    // fields.
    std::fprintf(doc,
                 " Grundbewehrung: A╬\\s0iv╬r = %.2lf cm╬/2╬r,  A╬\\s0ih╬r = %.2lf cm╬/2╬r,  "
                 "A╬\\s0av╬r = %.2lf cm╬/2╬r,  A╬\\s0ah╬r = %.2lf cm╬/2╬r\n"_cp,
                 r->Base_Reinf_Bottom, r->Base_Reinf_Bottom_Left, r->Base_Reinf_Top,
                 r->Base_Reinf_Top_Left);
    // The horizontal reinforcement is given as a multiple of the vertical one: 0.2 prints as 0.20,
    // a raised dot and A_sv.
    std::fprintf(doc, " Querbewehrung (horizontal): A╬\\sh╬r = %.2lf%sA╬\\sv╬r\n"_cp,
                 r->Cross_Reinf_Ratio, "╬/.╬r"_cp);
  }
  Write_Arrangement(doc, r->Rebar_Arrangement, "symmetrisch (innen = außen)"_cp);
}

// The staircase: top and bottom only. The base reinforcement is entered per
// metre of width and is listed so.
void Write_Top_Bottom_Per_Metre(FILE* doc, const Bar_Options_Record* r) {
  // Arrangement and maximum ratio are not listed for this layout; Bar_Options_Normalise fixes them
  // at 1 and 100 for application 58.
  std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n"_cp, doc);
  std::fprintf(doc, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n"_cp,
               r->Axis_Dist_Top, r->Axis_Dist_Bottom);
  // One side above the limit is enough to print both, so 0 and 2.5 appear as 0.00 and 2.50. With
  // both at or below it the line is left out.
  if (r->Base_Reinf_Top > 0.001 || r->Base_Reinf_Bottom > 0.001)
    std::fprintf(doc,
                 " Grundbewehrung: a╬\\s0o╬r = %.2lf cm╬/2╬r/m,  a╬\\s0u╬r = %.2lf cm╬/2╬r/m\n"_cp,
                 r->Base_Reinf_Top, r->Base_Reinf_Bottom);
}

void Write_Top_Bottom(FILE* doc, const Bar_Options_Record* r) {
  std::fputs(" ╬SAbkürzungen: o = oben,  u = unten\n"_cp, doc);
  std::fprintf(doc, " Achsabstände: r╬\\o╬r = %.2lf cm,  r╬\\u╬r = %.2lf cm\n"_cp,
               r->Axis_Dist_Top, r->Axis_Dist_Bottom);
  // The line is left open on purpose: Write_Base_Stirrups_And_End must follow directly to append
  // the stirrups and end it.
  std::fprintf(doc, " Grundbewehrung: A╬\\s0o╬r = %.2lf cm╬/2╬r,  A╬\\s0u╬r = %.2lf cm╬/2╬r"_cp,
               r->Base_Reinf_Top, r->Base_Reinf_Bottom);
  Write_Base_Stirrups_And_End(doc, r);
  Write_Arrangement(doc, r->Rebar_Arrangement, "symmetrisch (oben = unten)");
}

// Copies a trimmed list text (the grade lists hand out texts with two
// leading blanks in buffers that the next call overwrites).
void Trimmed(char* out, std::size_t size, const char* text) {
  // A null text becomes an empty string, and a text longer than the buffer is cut but still
  // terminated.
  std::snprintf(out, size, "%s", Trim_Blanks(text ? text : ""));
}

// Carrier for the values of either design code, so that both listings share one writer. It is
// filled by position from brace lists, and since nearly all fields are doubles, swapped entries
// would compile and print under the wrong label.
struct Material_Data {
  int rebar_pos;
  double density, fck, eps_c2, eps_c2u, n, ecm, fctm, fyk, ftk, eps_su, es;
};

// Continues the block after the caller's line with the concrete name: concrete values first, then
// the steel name, then the steel values.
void Write_Material_Values(FILE* doc, const Material_Data& m, int list_code) {
  char steel[64];
  Trimmed(steel, sizeof steel, Rebar_List_Text(m.rebar_pos, list_code, 0));
  std::fprintf(doc,
               "   f╬\\ck╬r = %.1lf MN/m²,  ¥╬\\c2╬r = %.1lf%s,  ¥╬\\c2u╬r = %.1lf%s,  "
               "n╬\\c╬r = %.2lf,  E╬\\cm╬r = %.1lf MN/m²,  f╬\\ctm╬r = %.2lf MN/m²\n"_cp,
               m.fck, m.eps_c2, "ë"_cp, m.eps_c2u, "ë"_cp, m.n, m.ecm, m.fctm);
  std::fprintf(doc, " Materialdaten der Bewehrung: %s\n", steel);
  std::fprintf(doc,
               "   f╬\\yk╬r = %.1lf MN/m²,  f╬\\tk╬r = %.1lf MN/m²,  ¥╬\\su╬r = %.1lf%s,  "
               "E╬\\s╬r = %.1lf MN/m²\n"_cp,
               m.fyk, m.ftk, m.eps_su, "ë"_cp, m.es);
}

}  // namespace

const char* Listing_Table_Text(const char* const* table, int count, int index) {
  // A null table is treated like a bad index, so callers can print the result untested. The entry
  // itself is not checked and must not be null.
  if (!table || index < 0 || index >= count) return "???";
  return table[index];
}

void Write_Bar_Options_General(FILE* doc, int member_kind, Bar_Options_Record* r) {
  // Tested before kOpen, so a refused call leaves neither an empty block in the document nor a
  // changed record.
  if (!doc || !r || r->Design_Member == 0) return;
  int application = CurOb_Application_Number();
  const char* symbol = Ratio_Symbol(application);
  if (application == 35) application = 33;

  std::fputs(kOpen, doc);
  bool ratio_line = true;
  switch (application) {
    case 84: Write_Four_Sides(doc, r); break;
    case 56: Write_Two_Faces(doc, r); break;
    case 58: Write_Top_Bottom_Per_Metre(doc, r); ratio_line = false; break;
    // Application 33, and 35 through the mapping above, gets a block without any lines.
    case 33: ratio_line = false; break;
    default: Write_Top_Bottom(doc, r); break;
  }
  if (ratio_line) Write_Ratio_Line(doc, symbol, r);
  std::fputs(kClose, doc);
  // Fills in a kind that is still negative; a kind already stored, 0 included, stays. This is why
  // the record is not const here.
  if (r->Member_Kind < 0) r->Member_Kind = member_kind;
}

void Write_Bar_Options_General_Circular(FILE* doc, int member_kind, Bar_Options_Record* r) {
  if (!doc || !r || r->Design_Member == 0) return;
  const int application = CurOb_Application_Number();
  // The number is not mapped from 35 to 33 in this function, so both have to be named.
  const bool ratio_line = application != 35 && application != 58 && application != 33;
  const char* symbol = Ratio_Symbol(application);

  std::fputs(kOpen, doc);
  std::fputs(" ╬SAbkürzungen: a = außen"_cp, doc);
  // The argument decides the layout, not the record's own Member_Kind, which may still be negative
  // at this point.
  if (member_kind == 5) {
    std::fputs(",  i = innen\n", doc);
    // In a ring the Bottom fields are the outer layer and the Top fields the inner one, the
    // reverse of Write_Two_Faces.
    std::fprintf(doc, " Achsabstand: r╬\\a╬r = %.2lf cm"_cp, r->Axis_Dist_Bottom);
    std::fprintf(doc, ",  r╬\\i╬r = %.2lf cm"_cp, r->Axis_Dist_Top);
    std::fputs("\n", doc);
    std::fprintf(doc, " Grundbewehrung: A╬\\s0a╬r = %.2lf cm²"_cp, r->Base_Reinf_Bottom);
    std::fprintf(doc, ",  A╬\\s0i╬r = %.2lf cm²"_cp, r->Base_Reinf_Top);
    Write_Base_Stirrups_And_End(doc, r);
    Write_Arrangement(doc, r->Rebar_Arrangement, "symmetrisch (außen = innen)"_cp);
  } else {
    std::fputs("\n", doc);
    std::fprintf(doc, " Achsabstand: r╬\\a╬r = %.2lf cm"_cp, r->Axis_Dist_Bottom);
    std::fputs("\n", doc);
    std::fprintf(doc, " Grundbewehrung: A╬\\s0a╬r = %.2lf cm²"_cp, r->Base_Reinf_Bottom);
    Write_Base_Stirrups_And_End(doc, r);
    // No line end: a ratio line that follows continues this line.
    if (member_kind == 4 && r->Helix_Reinforcement)
      std::fprintf(doc,
                   " Wendelbewehrung (nur DIN 1045 (7.88)): d╬\\w╬r = %.1lf cm,  "
                   "d╬\\sw╬r = %.1lf mm,  s╬\\w╬r = %.1lf cm,  "
                   "Knicklänge der Stütze s╬\\k╬r = %.1lf m"_cp,
                   r->Helix_Diameter, r->Helix_Bar_Diameter, r->Helix_Pitch,
                   r->Helix_Buckling_Length);
  }
  if (ratio_line) Write_Ratio_Line(doc, symbol, r);
  std::fputs(kClose, doc);
  if (r->Member_Kind < 0) r->Member_Kind = member_kind;
}

void Write_Bar_Material_Data_DIN(FILE* doc, const Bar_Options_Record* r) {
  // The mask is tested bit by bit: a mask of 20 lets both this listing (4) and the Eurocode one
  // (16) through.
  if (!doc || !r || r->Design_Member == 0 || !(Get_Bar_Options_Page_Mask() & 4)) return;
  const int list_code = Grade_List_Code_Of(CurOb_Application_Number());
  char concrete[64];
  Trimmed(concrete, sizeof concrete, Concrete_List_Text(r->Din_Concrete_Pos, list_code));
  std::fputs(kOpen, doc);
  std::fprintf(doc,
               " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·,  "
               "Abminderungsbeiwert ║ = %.3lf\n"_cp,
               concrete, r->Din_Density, r->Din_Alpha);
  Write_Material_Values(doc,
                        {r->Din_Rebar_Pos, r->Din_Density, r->Din_Fck,
                         r->Din_Eps_C2, r->Din_Eps_C2u, r->Din_Exponent_N, r->Din_Ecm,
                         r->Din_Fctm, r->Din_Rebar_Fyk, r->Din_Rebar_Ftk, r->Din_Rebar_Eps_Su,
                         r->Din_Rebar_Es},
                        list_code);
  std::fputs(kClose, doc);
}

void Write_Bar_Material_Data_EC2(FILE* doc, const Bar_Options_Record* r) {
  if (!doc || !r || r->Design_Member == 0 || !(Get_Bar_Options_Page_Mask() & 16)) return;
  const int list_code = Grade_List_Code_Of(CurOb_Application_Number());
  char concrete[64];
  Trimmed(concrete, sizeof concrete, Concrete_List_Text(r->Ec2_Concrete_Pos, list_code));
  std::fputs(kOpen, doc);
  // No reduction factor here, unlike the DIN line: Refresh_Material sets Ec2_Alpha to 0.
  std::fprintf(doc, " Materialdaten des Betons: %s,  Rohdichte ╦╬\\c╬r = %.0lf kg/m·\n"_cp,
               concrete, r->Ec2_Density);
  Write_Material_Values(doc,
                        {r->Ec2_Rebar_Pos, r->Ec2_Density, r->Ec2_Fck,
                         r->Ec2_Eps_C2, r->Ec2_Eps_C2u, r->Ec2_Exponent_N, r->Ec2_Ecm,
                         r->Ec2_Fctm, r->Ec2_Rebar_Fyk, r->Ec2_Rebar_Ftk, r->Ec2_Rebar_Eps_Su,
                         r->Ec2_Rebar_Es},
                        list_code);
  std::fputs(kClose, doc);
}

// Needs no record, so Design_Member plays no part. Both arrays must hold four values in the order
// of the column titles.
void Write_Material_Safety_Table(FILE* doc, const double gamma_c[4], const double gamma_s[4]) {
  if (!doc || !gamma_c || !gamma_s) return;
  std::fputs("#SHOWTABLE\n", doc);
  std::fprintf(doc, " 1 0 %d\n", 2);
  std::fputs(" Materialsicherheitsbeiwerte für Stahlbetonbauteile\n"_cp, doc);
  std::fputs(" \n", doc);
  std::fputs(" ╬HErläuterungen╬r: └╬\\c╬r: Sicherheitsbeiwert für den Beton;  "
             "└╬\\s╬r: Sicherheitsbeiwert für die Bewehrung\n"_cp,
             doc);
  std::fputs(" 2 0 -1 -1 3 0 0 0 0 0 0 0 1\n", doc);
  std::fputs(" 20.5 35.5 52.5\n", doc);
  std::fputs(" ständig+veränderlich   Ermüdung         Erdbeben     außergewöhnlich\n"_cp, doc);
  std::fputs("       └╬\\c╬r    └╬\\s╬r         └╬\\c╬r    └╬\\s╬r         └╬\\c╬r    "
             "└╬\\s╬r         └╬\\c╬r    └╬\\s╬r\n"_cp,
             doc);
  // Factors go out in pairs, concrete before steel, for each situation. The fixed width of 5 keeps
  // the columns in line: 1.5 becomes " 1.50".
  std::fprintf(doc, "     %5.2lf %5.2lf      %5.2lf %5.2lf      %5.2lf %5.2lf      %5.2lf %5.2lf  \n",
               gamma_c[0], gamma_s[0], gamma_c[1], gamma_s[1], gamma_c[2], gamma_s[2],
               gamma_c[3], gamma_s[3]);
  std::fputs(kClose, doc);
}

// A negative result makes Material_Data_Concrete stop early, so the concrete positions in the
// record stay as entered.
int Get_Bar_Class_Limit() { return -1; }
