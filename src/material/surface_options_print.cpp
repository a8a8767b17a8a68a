// Printouts of the design properties of surface positions: the drawing with
// its material block, the overview table and the material tables.
#include "material/surface_options_print.hpp"

#include <cstring>

#include "annex/na_proof_hooks.hpp"
#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "material/surface_options.hpp"
#include "material/surface_print_common.hpp"

namespace surface_print {

// Writes the design properties of surface positions as text commands into an open document: a
// drawing with a material block, an overview table and one material table per set. Each writer
// asks Current_App for the list code and wording and writes nothing for an application that is not
// valid. The tables are built up over several calls: the first suitable position writes the head,
// later ones add rows, and a call with a position below 1 writes the end mark. Module variables
// remember which tables are open, so the order of calls matters.
App Current_App() {
  App a;
  a.number = CurOb_Application_Number();
  // The bridge numbers are reduced before the validity test, so 114 and 115 pass as 104 and 105.
  if (a.number == 114 || a.number == 115) {
    a.number -= 10;
    a.bridge = true;
  }
  switch (a.number) {
    case 94: case 103: case 104: case 105: case 121: a.valid = true; break;
    default: break;
  }
  // The list codes 7, 4 and 1 must agree with those of the normalisation, or a stored position
  // would name another class or grade here than the one whose strengths were derived.
  if (a.number == 94 && !a.bridge) {
    a.list_code = 7;
    a.ratio_sign = "╦"_cp;
    a.din_wording = " 1045-1";
    a.ec2_wording = "";
    a.steel_note = " (BSt 500 = BSt 500 A)";
  } else if (a.bridge) {
    a.list_code = 4;
    a.ratio_sign = "ã"_cp;
    a.din_wording = "-Fb 102";
    a.ec2_wording = "-2 (Betonbrücken)"_cp;
    a.steel_note = " (BSt 500 = BSt 500 B)";
  } else {
    a.list_code = 1;
    a.ratio_sign = "ã"_cp;
    a.din_wording = " 1045-1";
    a.ec2_wording = "";
    a.steel_note = "";
  }
  return a;
}

// The result is 1 just for 104 and 105, bridges included, in mode 2 or higher, and is passed on to
// the lookup of the steel text.
int Lattice_Argument(const App& app) {
  return Get_Surface_Options_Mode() >= 2 && (app.number == 104 || app.number == 105) ? 1 : 0;
}

// A null list text becomes an empty string, so callers can cut and pad without a test.
std::string Trimmed(const char* text) { return Trim_Blanks(text ? text : ""); }

// Returns a cell of exactly 8 characters and reports the kind of concrete. The free class is given
// kind 2 here; for listed classes the kind comes from the list properties.
std::string Concrete_Cell(int position, int list_code, int design_code, int* kind) {
  if (position == Concrete_List_Free_Index(list_code)) {
    *kind = 2;
    return " frei   ";
  }
  std::string text = Trimmed(Concrete_List_Text(position, list_code));
  // Pads short names and cuts long ones to 8, which keeps the later columns of the row in place.
  text.resize(8, ' ');
  int k = -1;
  double modulus = 0, poisson = 0, factor = 0;
  // Only the kind is used, so the density is passed as 0.0 and the other results are dropped.
  Concrete_List_Properties(design_code, position, 0.0, &k, &modulus, &poisson, &factor);
  *kind = k;
  return text;
}

std::string Steel_Cell(const char* list_text) {
  std::string text = Trimmed(list_text);
  const std::size_t g = text.find('G');
  // Keeps the first G and the five characters after it. With the G at index 8 the text is cut to
  // 14 characters, indices 0 to 13; a text without a G stays whole.
  if (g != std::string::npos && text.size() > g + 6) text.resize(g + 6);
  std::string compact;
  for (char c : text)
    if (c != ' ') compact.push_back(c);
  // Center_Text hands over allocated memory, so the text is copied before it is freed. When it
  // returns null, 8 blanks hold the column.
  char* centred = Center_Text(compact.c_str(), 8);
  std::string out = centred ? centred : "        ";
  if (centred) MEM_FREE(centred);
  return out;
}

namespace {
const char* const kXC[] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4", "XD1",
                           "XD2", "XD3", "XS1", "XS2", "XS3"};
const char* const kXF_DIN[] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                               "XA2", "XA3", "XM1", "XM2", "XM3"};
// The table keeps the length of the DIN one, so indices 8 to 10, which are XM classes there, print
// question marks for the EC 2 set.
const char* const kXF_EC2[] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                               "XA2", "XA3", "???", "???", "???"};
const char* const kW[] = {"---", "WO ", "WF ", "WA ", "WS "};
template <std::size_t N>
const char* Pick(const char* const (&table)[N], int index) {
  // Index 0 gives the dashes for no class; an index outside the table gives question marks instead
  // of reading past its end.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : "???";
}
}  // namespace

const char* Exposure_XC(int index) { return Pick(kXC, index); }
const char* Exposure_XF(int index, bool din_set) {
  return din_set ? Pick(kXF_DIN, index) : Pick(kXF_EC2, index);
}
const char* Exposure_W(int index) { return Pick(kW, index); }

void Write_Explanation_Sketch(FILE* doc) {
  std::fputs("#SHOWGRAFIC\n0 1 0\n", doc);
  std::fputs(" Erläuterung zu den Bemessungseigenschaften\n"_cp, doc);
  std::fputs("0 0 0\n-1\n0 18.0 4.5 0\n", doc);
  // The percent signs are meant to reach the document as they are, which works because fputs does
  // not read them as format characters.
  std::fputs("27 0.2 0.4 %FONT%\\AREA_BEM.OCM\n", doc);
  std::fputs("0\n", doc);
}

}  // namespace surface_print

using namespace surface_print;

namespace {

// Is 1 while the next sketch in a mode other than 0 still has to bring the explanation; a call
// with a null record sets it again.
int g_explanation_pending = 1;
// Is 1 from the head of the overview table until its end mark.
int g_row_table = 0;
// The two material tables are tracked apart, so both can be open at the same time, for instance in
// different documents.
int g_materials_table[2] = {0, 0};  // DIN, EC 2

// The numbers are those of Transform_Method: the normalisation replaces method 1 by 0 or 2 when
// the net does not allow it.
const char* Method_Name(int method) {
  switch (method) {
    case 0: return "Baumann";
    case 1: return "EC 2";
    case 2: return "Thürlimann"_cp;
    default: return "???";
  }
}

// Only the format goes through _cp here, so callers convert texts with special characters
// themselves.
void Text(FILE* doc, double x, double y, const char* text) {
  std::fprintf(doc, "2 %f %f «%s»\n"_cp, x, y, text);
}
void Line(FILE* doc, double x1, double y1, double x2, double y2) {
  std::fprintf(doc, "1 %f %f %f %f\n", x1, y1, x2, y2);
}
// The format must take exactly one double. Results longer than 63 characters are cut.
std::string Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The fields of one material set as the printouts read them.
struct Set_View {
  // Chooses the DIN or the EC 2 wording, the exposure table and the design code for the list
  // properties.
  bool din;
  int concrete_pos, rebar_pos, creep_flag, xc, xf, w;
  double density, fck, alpha, eps_c2, eps_c2u, n, ecm, fctm, creep, shrink, fyk, ftk, eps_su, es;
};
Set_View Din_View(const Surface_Options_Record& r) {
  // The values are matched by position, so this list and the one in Ec2_View must both follow the
  // member order of Set_View; swapped doubles would print under the wrong symbol without a
  // compiler error.
  return {true, r.Din_Concrete_Pos, r.Din_Rebar_Pos, r.Din_Creep_Shrinkage, r.Din_Exposure_XC,
          r.Din_Exposure_XF, r.Din_Exposure_W, r.Din_Density, r.Din_Fck, r.Din_Alpha,
          r.Din_Eps_C2, r.Din_Eps_C2u, r.Din_Exponent_N, r.Din_Ecm, r.Din_Fctm,
          r.Din_Creep_Coeff, r.Din_Shrink_Strain, r.Din_Rebar_Fyk, r.Din_Rebar_Ftk,
          r.Din_Rebar_Eps_Su, r.Din_Rebar_Es};
}
Set_View Ec2_View(const Surface_Options_Record& r) {
  return {false, r.Ec2_Concrete_Pos, r.Ec2_Rebar_Pos, r.Ec2_Creep_Shrinkage, r.Ec2_Exposure_XC,
          r.Ec2_Exposure_XF, r.Ec2_Exposure_W, r.Ec2_Density, r.Ec2_Fck, r.Ec2_Alpha,
          r.Ec2_Eps_C2, r.Ec2_Eps_C2u, r.Ec2_Exponent_N, r.Ec2_Ecm, r.Ec2_Fctm,
          r.Ec2_Creep_Coeff, r.Ec2_Shrink_Strain, r.Ec2_Rebar_Fyk, r.Ec2_Rebar_Ftk,
          r.Ec2_Rebar_Eps_Su, r.Ec2_Rebar_Es};
}

int Proof_Count(const App& app, bool din) {
  // Application 94 does not depend on the proof counts: the result 1 keeps its material output on.
  if (app.number == 94) return 1;
  int count = 0;
  if (din) {
    // Each set has its own two ranges of proof types, 31 to 35 and 61 to 64 for DIN, 41 to 44 and
    // 91 to 94 for EC 2. A sum of 0 suppresses the set's output.
    for (int t = 31; t <= 35; ++t) count += NA_Count_Active_Proofs(t);
    for (int t = 61; t <= 64; ++t) count += NA_Count_Active_Proofs(t);
  } else {
    for (int t = 41; t <= 44; ++t) count += NA_Count_Active_Proofs(t);
    for (int t = 91; t <= 94; ++t) count += NA_Count_Active_Proofs(t);
  }
  return count;
}

void Write_Set_Block(FILE* doc, const App& app, const Set_View& s) {
  const int mode = Get_Surface_Options_Mode();
  const std::string concrete = Trimmed(Concrete_List_Text(s.concrete_pos, app.list_code));
  const std::string steel =
      Trimmed(Rebar_List_Text(s.rebar_pos, app.list_code, Lattice_Argument(app)));
  // The DIN line shows alpha; the EC 2 line leaves it out, and the normalisation sets that value
  // to 0.
  if (s.din) {
    std::fprintf(doc, "   Nachweise nach DIN%s:  %s,  %s\n", app.din_wording, concrete.c_str(),
                 steel.c_str());
    std::fprintf(doc,
                 "   Beton:  %s╬\\c╬r = %.0f kg/m╬/3╬r  f╬\\ck╬r = %.1f MN/m╬/2╬r  ║ = %.3f  "
                 "¥╬\\c2╬r = %.1fë  ¥╬\\c2u╬r = %.1fë  n╬\\c╬r = %.2f\n"_cp,
                 "╦"_cp, s.density, s.fck, s.alpha, s.eps_c2, s.eps_c2u, s.n);
  } else {
    std::fprintf(doc, "   Nachweise nach EC 2%s:  %s,  %s%s\n", app.ec2_wording, concrete.c_str(),
                 steel.c_str(), app.steel_note);
    std::fprintf(doc,
                 "   Beton:  %s╬\\c╬r = %.0f kg/m╬/3╬r  f╬\\ck╬r = %.1f MN/m╬/2╬r  "
                 "¥╬\\c2╬r = %.1fë  ¥╬\\c2u╬r = %.1fë  n╬\\c╬r = %.2f\n"_cp,
                 "╦"_cp, s.density, s.fck, s.eps_c2, s.eps_c2u, s.n);
  }
  std::fprintf(doc, "           E╬\\cm╬r = %.1f MN/m╬/2╬r"_cp, s.ecm);
  if (mode >= 2) {
    std::fprintf(doc, "  f╬\\ctm╬r = %.2f MN/m╬/2╬r"_cp, s.fctm);
    // Creep and shrinkage need the module switch and the record's own flag, because the
    // coefficients stay in the record while the flag is off.
    if (Get_Surface_Options_Creep_Group() && s.creep_flag)
      std::fprintf(doc, "  ┌╬\\ý,t0╬r = %.3lf  ¥╬\\cs,ý╬r = %.3lfë"_cp, s.creep, s.shrink);
  }
  std::fputs("\n", doc);
  std::fprintf(doc,
               s.din ? "   Bewehrung:  f╬\\yk╬r = %.1lf MN/m╬/2╬r  f╬\\tk╬r = %.1lf MN/m╬/2╬r  "
                       "¥╬\\su╬r = %.1lfë  E╬\\s╬r = %.1lf MN/m╬/2╬r\n"_cp
                     : "   Bewehrung:  f╬\\yk╬r = %.1lf MN/m╬/2╬r  f╬\\tk╬r = %.1lf MN/m╬/2╬r  "
                       "¥╬\\su╬r = %.1lfë  E╬\\s╬r = %.1lf MN/m²\n"_cp,
               s.fyk, s.ftk, s.eps_su, s.es);
  // Without an XC class the whole line is left out, even if XF or W is set. Example: XC index 4,
  // XF index 1 and W index 0 print XC3, XF1.
  if (mode >= 2 && Get_Surface_Options_Exposure_Group() && s.xc > 0) {
    std::fprintf(doc, "   Expositionsklasse:  %s", Exposure_XC(s.xc));
    if (s.xf > 0) std::fprintf(doc, ", %s", Exposure_XF(s.xf, s.din));
    if (s.w > 0) std::fprintf(doc, ", %s", Exposure_W(s.w));
    std::fputs("\n", doc);
  }
  std::fputs("\n", doc);
}

void Write_Net(FILE* doc, const Surface_Options_Record& r) {
  // The net type decides which values mean something: the skew net shows two angles, the fanned
  // net one angle and the centre, the radial net the centre alone. Type 0 and unknown types are
  // shown as orthogonal.
  switch (r.Net_Type) {
    case 2:
      Text(doc, 8.6, 1.0, "Typ: schiefwinklig");
      Text(doc, 8.6, 1.52, "mit");
      Text(doc, 9.2, 1.52, Formatted("Ó = %6.2f °"_cp, r.Angle_Alpha).c_str());
      Text(doc, 9.2, 1.92, Formatted("╗ = %6.2f °"_cp, r.Angle_Beta).c_str());
      break;
    case 3:
      Text(doc, 8.6, 1.0, "Typ: aufgefächert"_cp);
      Text(doc, 8.6, 1.4, "mit");
      Text(doc, 9.2, 1.4, Formatted("Ó  = %6.2f °"_cp, r.Angle_Alpha).c_str());
      Text(doc, 9.2, 1.8, Formatted("x0 = %6.2f m", r.Centre_X0).c_str());
      Text(doc, 9.2, 2.2, Formatted("y0 = %6.2f m", r.Centre_Y0).c_str());
      break;
    case 1:
      Text(doc, 8.6, 1.0, "Typ: radialsymmetrisch");
      Text(doc, 8.6, 1.52, "mit");
      Text(doc, 9.2, 1.52, Formatted("x0 = %6.2f m", r.Centre_X0).c_str());
      Text(doc, 9.2, 1.92, Formatted("y0 = %6.2f m", r.Centre_Y0).c_str());
      break;
    default:
      Text(doc, 8.6, 1.0, "Typ: orthogonal");
      Text(doc, 8.6, 1.4, Formatted("mit  Ó = %6.2f °"_cp, r.Angle_Alpha).c_str());
      break;
  }
}

void Write_Drawing(FILE* doc, const App& app, const Surface_Options_Record& r, double h) {
  static const char* const kLabels[] = {"(1)oben ", "(2)oben", "(1)unten", "(2)unten"};
  // Labels and values share these heights, which keeps them on one line in both columns. The
  // stirrup line follows at 2.6.
  static const double kRows[] = {1.0, 1.4, 1.8, 2.2};
  // The order in axis and base must match kLabels: top 1, top 2, bottom 1, bottom 2.
  const double axis[] = {r.Axis_Dist_Top_1, r.Axis_Dist_Top_2, r.Axis_Dist_Bottom_1,
                         r.Axis_Dist_Bottom_2};
  const double base[] = {r.Base_Reinf_Top_1, r.Base_Reinf_Top_2, r.Base_Reinf_Bottom_1,
                         r.Base_Reinf_Bottom_2};
  // The caller uses the same 0.01 limit to choose the height, so the frame is tall enough whenever
  // the stirrup line is drawn.
  const bool stirrups = r.Base_Stirrups > 0.01;
  std::fputs("7 4\n", doc);
  Text(doc, 0.3, 0.4, "Achsabstände"_cp);
  Text(doc, 4.2, 0.4, "Grundbewehrung");
  Text(doc, 8.6, 0.4, "Bewehrungsrichtung");
  Text(doc, 12.7, 0.4, "Bewehrunganordnung");
  std::fputs("4 1\n", doc);
  // The column lines run over the full height h and so grow with the stirrup line.
  for (double x : {3.7, 8.1, 12.2}) Line(doc, x, 0.0, x, h);
  Line(doc, 0.0, 0.6, 16.2, 0.6);
  std::fputs("7 4\n", doc);
  for (int i = 0; i < 4; ++i) {
    Text(doc, 0.3, kRows[i], kLabels[i]);
    Text(doc, 1.7, kRows[i], "= ");
  }
  for (int i = 0; i < 4; ++i) Text(doc, 1.9, kRows[i], Formatted("%5.1f cm", axis[i]).c_str());
  std::fputs("7 4\n", doc);
  for (int i = 0; i < 4; ++i) {
    Text(doc, 4.2, kRows[i], kLabels[i]);
    Text(doc, 5.6, kRows[i], "= ");
  }
  if (stirrups) {
    Text(doc, 4.2, 2.6, "Bügel"_cp);
    Text(doc, 5.6, 2.6, "= ");
  }
  for (int i = 0; i < 4; ++i)
    Text(doc, 5.8, kRows[i], Formatted("%6.2f cm²/m"_cp, base[i]).c_str());
  if (stirrups) Text(doc, 5.8, 2.6, Formatted("%6.2f cm²/m²"_cp, r.Base_Stirrups).c_str());
  Write_Net(doc, r);
  double y1, y2;
  // The symmetric case takes a second line at 1.4, so the text on the transformation moves down by
  // 0.4, from 1.52 to 1.92.
  if (r.Rebar_Arrangement == 0) {
    Text(doc, 12.7, 1.0, "Zugbewehrung");
    y1 = 1.52;
    y2 = 1.92;
  } else {
    Text(doc, 12.7, 1.0, "symmetrisch");
    Text(doc, 12.7, 1.4, "(oben wie unten)");
    y1 = 1.92;
    y2 = 2.32;
  }
  // For 105 and 121 the normalisation fixes the method at 2, so there is no choice to report.
  if (app.number != 105 && app.number != 121) {
    Text(doc, 12.7, y1, "Transformation nach");
    Text(doc, 12.7, y2, Method_Name(r.Transform_Method));
  }
  std::fputs("0\n", doc);
}

// Head of the material tables (the DIN set with din).
void Write_Materials_Head(FILE* doc, const App& app, bool din) {
  // The same mode, creep and exposure conditions decide the columns in Write_Materials_Row; head
  // and rows have to change together.
  const int mode = Get_Surface_Options_Mode();
  const bool creep = Get_Surface_Options_Creep_Group() != 0;
  const bool exposure = mode >= 2 && Get_Surface_Options_Exposure_Group() != 0;
  const bool walls = app.number == 94;
  std::fputs("#SHOWTABLE\n", doc);
  if (Get_Surface_Options_Heading_Switch()) {
    std::fprintf(doc, "1 0 %d\n", mode < 2 ? 5 : 6 + (exposure ? 1 : 0));
    if (din) {
      if (walls)
        std::fprintf(doc, " Materialeigenschaften der Stahlbetonwände nach DIN%s\n"_cp,
                     app.din_wording);
      else
        std::fprintf(doc, " Materialeigenschaften der Positionen für Nachweise nach DIN%s\n"_cp,
                     app.din_wording);
    } else {
      std::fputs(walls ? " Materialeigenschaften der Stahlbetonwände nach EC 2\n"_cp
                       : " Materialeigenschaften der Positionen für Nachweise nach EC 2\n"_cp,
                 doc);
    }
    std::fputs(" \n", doc);
    std::fprintf(doc,
                 " ╬HErläuterungen╬r: %s╬\\c╬r: Rohdichte des Betons;  BSt╬\\l╬r: Betonstahlgüte "
                 "für die Längsbewehrung%s\n"_cp,
                 "╦"_cp, app.steel_note);
    const char* ref1 = din ? (app.bridge ? " (Gl. 4.4)" : " (Gl. 67)") : " (Gl. 3.15)";
    const char* ref2 = din ? (app.bridge ? " (Gl. 4.2)" : " (Gl. 65)") : " (Gl. 3.17)";
    std::fprintf(doc,
                 " Materialdaten des Betons: f╬\\ck╬r: Zylinderdruckfestigkeit;  ║╬\\c╬r: "
                 "Abminderungsbeiwert%s;  ¥╬\\c2╬r, ¥╬\\c2u╬r: Dehnungen;\n"_cp,
                 ref1);
    std::fprintf(doc,
                 " n╬\\c╬r: Exponent zur Beschreibung der Spannungs-Dehnungs-Linie%s;  E╬\\cm╬r: "
                 "mittlerer Elastizitätsmodul (Sekantenmodul)\n"_cp,
                 ref2);
    if (mode >= 2) {
      std::fputs(" f╬\\ctm╬r: Mittelwert der zentrischen Zugfestigkeit; "_cp, doc);
      if (creep)
        std::fputs(" Für Verformungsberechnungen: Endkriechzahl ┌╬\\ý,t0╬r;  Endschwindmaß "
                   "¥╬\\cs,ý╬r"_cp,
                   doc);
      std::fputs("\n", doc);
    }
    std::fputs(" Materialdaten der Bewehrung: f╬\\yk╬r: Streckgrenze;  f╬\\tk╬r: Zugfestigkeit;  "
               "¥╬\\su╬r: Bruchdehnung;  E╬\\s╬r: Elastizitätsmodul\n"_cp,
               doc);
    if (exposure)
      std::fputs(" Expositionsklassen für Bewehrungskorrosion XC, Betonangriff XF, "
                 "Betonkorrosion (Feuchtigkeitsklasse AKR) W\n"_cp,
                 doc);
  } else {
    std::fputs("1 0 0\n", doc);
    if (walls)
      std::fputs(" Materialeigenschaften der Stahlbetonwände\n"_cp, doc);
    else if (din)
      std::fprintf(doc, " Materialeigenschaften der Positionen für Nachweise nach DIN%s\n"_cp,
                   app.din_wording);
    else
      std::fputs(" Materialeigenschaften der Positionen für Nachweise nach EC 2\n"_cp, doc);
  }
  // The count of 3 or 4 must equal the number of column positions on the next line; the fourth one
  // separates the exposure classes.
  std::fprintf(doc, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", exposure ? 4 : 3, mode >= 2 ? 2 : 1);
  // The positions follow the character widths of the row: 68.0 plus 6 for the tensile strength
  // gives 74.0, and 13 more for creep and shrinkage give 87.0. The exposure line moves by the same
  // 13, from 101.5 to 114.5. In the old mode exposure is false, so three values suffice.
  if (mode < 2)
    std::fputs("6.3 28.5 68.0\n", doc);
  else if (creep)
    std::fprintf(doc, "6.3 28.5 87.0 %s\n", exposure ? "114.5" : "");
  else
    std::fprintf(doc, "6.3 28.5 74.0 %s\n", exposure ? "101.5" : "");
  std::fputs(walls ? "  Nr." : " Pos.", doc);
  std::fprintf(doc, "   Beton     %s╬\\c╬r    BSt╬\\l╬r "_cp, "╦"_cp);
  std::fputs("  f╬\\ck╬r   ║╬\\c╬r     ¥╬\\c2╬r   ¥╬\\c2u╬r  n╬\\c╬r    E╬\\cm╬r    "_cp, doc);
  // These column titles appear under the same conditions as their values in the rows, and the unit
  // line below repeats the tests.
  if (mode >= 2) {
    std::fputs(" f╬\\ctm╬r "_cp, doc);
    if (creep) std::fputs(" ┌╬\\ý,t0╬r  ¥╬\\cs╬r  "_cp, doc);
  }
  std::fputs("  f╬\\yk╬r   f╬\\tk╬r    ¥╬\\su╬r   E╬\\s╬r    "_cp, doc);
  if (exposure) std::fputs(" XC  XF  W  ", doc);
  std::fputs("\n", doc);
  std::fputs("                 kg/m╬/3╬r        "_cp, doc);
  std::fprintf(doc, " MN/m╬/2╬r         %s     %s          MN/m╬/2╬r  "_cp, "ë"_cp, "ë"_cp);
  if (mode >= 2) {
    std::fputs(" MN/m╬/2╬r"_cp, doc);
    if (creep) std::fprintf(doc, "         %s   ", "ë"_cp);
  }
  std::fprintf(doc, " MN/m╬/2╬r MN/m╬/2╬r    %s   MN/m╬/2╬r  "_cp, "ë"_cp);
  if (exposure) std::fputs("            ", doc);
  std::fputs("\n", doc);
}

void Write_Materials_Row(FILE* doc, const App& app, int position, const Set_View& s) {
  const int mode = Get_Surface_Options_Mode();
  int kind = -1;
  const std::string concrete = Concrete_Cell(s.concrete_pos, app.list_code, s.din ? 1 : 4, &kind);
  std::fprintf(doc, "%5d   %s", position, concrete.c_str());
  // For kind 0 the table shows 2200 whatever density the record holds; the other kinds show the
  // stored value.
  std::fprintf(doc, "%5.0f", kind == 0 ? 2200.0 : s.density);
  std::fputs(Steel_Cell(Rebar_List_Text(s.rebar_pos, app.list_code, Lattice_Argument(app))).c_str(),
             doc);
  char n_text[64];
  formatNumber(s.n, 0, 5, 2, 2, n_text);
  std::fprintf(doc, "%6.1lf%6.3lf%6.1lf%6.1lf %s%9.1lf", s.fck, s.alpha, s.eps_c2, s.eps_c2u,
               n_text, s.ecm);
  if (mode >= 2) {
    std::fprintf(doc, "%6.2lf", s.fctm);
    if (Get_Surface_Options_Creep_Group()) {
      // The dashes fill 13 characters, the same as the two numbers together (7 and 6), so the
      // steel columns stay aligned.
      if (!s.creep_flag) {
        std::fputs("  ---    --- ", doc);
      } else {
        // A creep coefficient up to 0.001 counts as none. Shrinkage is a negative strain, so it is
        // printed below -0.001: -0.25 appears as -0.250, while 0 gives dashes.
        if (s.creep > 0.001)
          std::fprintf(doc, "%6.3lf ", s.creep);
        else
          std::fputs("  ---  ", doc);
        if (s.shrink < -0.001)
          std::fprintf(doc, "%6.3lf", s.shrink);
        else
          std::fputs("  --- ", doc);
      }
    }
  }
  std::fprintf(doc, " %6.1lf%6.1lf%6.1lf%9.1lf", s.fyk, s.ftk, s.eps_su, s.es);
  // Rows without an XC class end before these columns. With one, all three are written, and an
  // index of 0 in XF or W shows dashes.
  if (mode >= 2 && Get_Surface_Options_Exposure_Group() && s.xc > 0)
    std::fprintf(doc, " %3s %3s %3s", Exposure_XC(s.xc), Exposure_XF(s.xf, s.din),
                 Exposure_W(s.w));
  std::fputs("\n", doc);
}

void Write_Materials(FILE* doc, int position, const Surface_Options_Record* record, bool din) {
  if (!doc) return;
  const int bit = din ? 4 : 16;
  // Page mask and active proofs should stay the same until the closing call, since a call that
  // returns here or at the proof count neither writes the end mark nor clears the state.
  if ((Get_Surface_Options_Page_Mask() & bit) == 0) return;
  const App app = Current_App();
  if (!app.valid) return;
  if (Proof_Count(app, din) <= 0) return;
  int& state = g_materials_table[din ? 0 : 1];
  // The closing call comes before the test of the record, so it works with a null record, and the
  // end mark is written only if a head was.
  if (position < 1 || !record) {
    if (state == 1) std::fputs("#END_OF_TEXT\n", doc);
    state = 0;
    return;
  }
  // Positions without design are skipped before the head is written, so a run without a designed
  // position leaves no empty table.
  if (record->Design_Switch == 0) return;
  if (state == 0) {
    Write_Materials_Head(doc, app, din);
    state = 1;
  }
  Write_Materials_Row(doc, app, position, din ? Din_View(*record) : Ec2_View(*record));
}

}  // namespace

void Write_Surface_Options_Sketch(FILE* doc, int position, int sketch_mode,
                                  const Surface_Options_Record* record) {
  const App app = Current_App();
  if (!app.valid) return;
  // A null record writes nothing and arms the explanation again; it is handled before the document
  // test, so the document may be null too.
  if (!record) {
    g_explanation_pending = 1;
    return;
  }
  if (!doc || record->Design_Switch == 0) return;
  const Surface_Options_Record& r = *record;
  // The stirrup line lies at 2.6 and needs the taller frame of 2.7; without it 2.5 is enough.
  const double h = r.Base_Stirrups > 0.01 ? 2.7 : 2.5;
  // Mode 2 brings the explanation each time, mode 0 not at all, and other modes only while it is
  // pending. Example in mode 1: the first position gets the explanation, the second and third
  // refer to its page.
  const bool new_sketch = sketch_mode == 2 || (sketch_mode != 0 && g_explanation_pending);
  if (new_sketch) {
    Write_Explanation_Sketch(doc);
    // The bookmark has to be set directly after the explanation, with the same kind 6 that the
    // page reference uses, so that a host can link the two.
    Set_Sketch_Bookmark(doc, 6);
    g_explanation_pending = 0;
  }
  std::fputs("#SHOWGRAFIC\n", doc);
  if (Get_Surface_Options_Heading_Switch()) {
    const bool page_ref = sketch_mode == 1 && !new_sketch;
    std::fprintf(doc, "1 0 %d\n", page_ref ? 1 : 0);
    std::fprintf(doc, " Bemessungseigenschaften der Position %d:\n", position);
    // The page reference is the one plain line that the head counts.
    if (page_ref) {
      std::fputs(" (vgl. Erläuterungsskizze Seite "_cp, doc);
      Write_Sketch_Page_Ref(doc, 6, 0);
      std::fputs(")\n", doc);
    }
  } else {
    std::fputs("0 0 0\n", doc);
  }
  std::fputs("0 0 0\n-1\n", doc);
  std::fprintf(doc, "0 17.5 %f 0\n", h);
  Write_Drawing(doc, app, r, h);

  const int mask = Get_Surface_Options_Page_Mask();
  // A set whose page bit is off counts as having no proofs, which drops its block without a
  // further test.
  const int din_count = (mask & 4) ? Proof_Count(app, true) : 0;
  const int ec2_count = (mask & 16) ? Proof_Count(app, false) : 0;
  std::fputs("#SHOWTABLE\n1 0 0\n", doc);
  // Without a set to show, the table still opens with a plain title, because the line on the
  // maximum reinforcement ratio follows in both cases.
  if (din_count == 0 && ec2_count == 0) {
    std::fprintf(doc, " Position %d:\n", position);
    std::fputs("0 0 -1 -1\n", doc);
  } else {
    std::fprintf(doc, " Materialeigenschaften der Position %d:\n", position);
    std::fputs("0 0 -1 -1\n", doc);
    if (din_count > 0) Write_Set_Block(doc, app, Din_View(r));
    if (ec2_count > 0) Write_Set_Block(doc, app, Ec2_View(r));
  }
  std::fprintf(doc, "   Maximaler (rechnerischer) Bewehrungsgrad:  max %s = %.1lf%%\n",
               app.ratio_sign, r.Max_Reinf_Ratio);
  std::fputs("#END_OF_TEXT\n", doc);
}

void Write_Surface_Options_Row(FILE* doc, int position, int with_sketch,
                               const Surface_Options_Record* record, double length,
                               double height, double thickness, int anchor_forces) {
  const App app = Current_App();
  if (!app.valid || !doc) return;
  // Ends the table if one is open. The end mark and the reset depend on the state and not on the
  // record, so a null record is fine here.
  if (position < 1) {
    if (g_row_table == 1) std::fputs("#END_OF_TEXT\n", doc);
    g_row_table = 0;
    return;
  }
  const bool heading = Get_Surface_Options_Heading_Switch() != 0;
  const bool walls = app.number == 94;
  // The head is written once per table, so with_sketch has an effect only on the call that opens
  // it.
  if (g_row_table == 0) {
    if (with_sketch) Write_Explanation_Sketch(doc);
    std::fputs("#SHOWTABLE\n", doc);
    if (walls) {
      // The 2 counts the blank line and the note below the title; the other table has one note
      // more and therefore writes 3. Without headings both lines and count are dropped.
      std::fputs(heading ? "1 0 2\n" : "1 0 0\n", doc);
      std::fputs(" Aufbau der Stahlbetonwände\n"_cp, doc);
      if (heading) {
        std::fputs(" \n", doc);
        std::fprintf(doc,
                     " ╬HErläuterungen╬r: max %s = maximaler (rechnerischer) Bewehrungsgrad\n"_cp,
                     app.ratio_sign);
      }
      // The 6 is the number of column positions on the following line, as is the 5 in the other
      // table.
      std::fputs("2 1 -1 -1 6\n5.5 23.5 43.5 63.5 69.9 70.1\n", doc);
      std::fputs("   Nr. Länge  Höhe Dicke     Achsabstände      Grundbewehrung    max ╦  "
                 "Anker-\n"_cp,
                 doc);
      std::fputs("                         horizontal vertikal horizontal vertikal        "
                 "kräfte\n"_cp,
                 doc);
      std::fputs("    -    m     m     cm      cm        cm        cm╬/2╬r       cm╬/2╬r     %"
                 "         \n"_cp,
                 doc);
    } else {
      std::fputs(heading ? "1 0 3\n" : "1 0 0\n", doc);
      std::fprintf(doc, " Bemessungseigenschaften der Position %d:\n", position);
      if (heading) {
        std::fputs(" \n", doc);
        std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der "
                   "Bewehrungsanordnung: Z = Zugbewehrung, S = symmetrisch (oben = unten)\n"_cp,
                   doc);
        std::fprintf(doc, " max %s = maximaler (rechnerischer) Bewehrungsgrad\n", app.ratio_sign);
      }
      std::fputs("2 1 -1 -1 5\n6.3 31.3 56.0 59.3 74.0\n", doc);
      std::fputs(" Pos.          Achsabstände          Grundbewehrung       S   max ╦\n"_cp, doc);
      std::fputs("        oben unten  oben unten    (1o)  (1u)  (2o)  (2u)           \n", doc);
      std::fputs("         cm    cm    cm    cm     cm²   cm²   cm²   cm²   -     %  \n"_cp, doc);
    }
    // The table counts as open before the record is tested, so a position without design still
    // brings out the head, and the closing call is needed even if no row follows.
    g_row_table = 1;
  }
  if (!record || record->Design_Switch == 0) return;
  const Surface_Options_Record& r = *record;
  // A wall row prints the top values of directions 1 and 2 under the horizontal and vertical
  // titles; the bottom values do not appear.
  if (walls) {
    std::fprintf(doc,
                 " %4d %6.3f%6.3f %5.1f   %5.1f     %5.1f     %5.2f     %5.2f %6.1f    %s \n",
                 position, length, height, thickness, r.Axis_Dist_Top_1, r.Axis_Dist_Top_2,
                 r.Base_Reinf_Top_1, r.Base_Reinf_Top_2, r.Max_Reinf_Ratio,
                 anchor_forces == 1 ? " ja " : "nein");
  } else {
    // The order is direction 1 top and bottom, then direction 2 top and bottom, as the column
    // titles say. It differs from the order in the drawing.
    std::fprintf(doc, " %5d %5.1f %5.1f %5.1f %5.1f ", position, r.Axis_Dist_Top_1,
                 r.Axis_Dist_Bottom_1, r.Axis_Dist_Top_2, r.Axis_Dist_Bottom_2);
    std::fprintf(doc, " %5.2f %5.2f %5.2f %5.2f ", r.Base_Reinf_Top_1, r.Base_Reinf_Bottom_1,
                 r.Base_Reinf_Top_2, r.Base_Reinf_Bottom_2);
    // Arrangement 0 is tension reinforcement, 1 is symmetric; other values show a question mark,
    // whereas the drawing treats them as symmetric.
    std::fputs(r.Rebar_Arrangement == 0 ? "  Z " : r.Rebar_Arrangement == 1 ? "  S " : "  ? ",
               doc);
    std::fprintf(doc, "%6.1f\n", r.Max_Reinf_Ratio);
  }
}

void Write_Surface_Materials_DIN(FILE* doc, int position, int /*unused*/,
                                 const Surface_Options_Record* record) {
  Write_Materials(doc, position, record, true);
}

void Write_Surface_Materials_EC2(FILE* doc, int position, int /*unused*/,
                                 const Surface_Options_Record* record) {
  Write_Materials(doc, position, record, false);
}

void Reset_Surface_Check_Table();  // surface_check_tables.cpp

void Reset_Surface_Printouts() {
  // Returns the printouts to their starting state without writing anything. Open tables must be
  // closed with a position below 1 beforehand, as their end marks are not written afterwards.
  g_explanation_pending = 1;
  g_row_table = 0;
  g_materials_table[0] = g_materials_table[1] = 0;
  Reset_Surface_Check_Table();
}
