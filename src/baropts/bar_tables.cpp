// Design-property and material tables of several bar members.
#include "baropts/bar_tables.hpp"

#include <string>

#include "baropts/bar_options.hpp"
#include "baropts/check_titles.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/layout.h"
#include "material/grade_lists.hpp"
#include "material/surface_print_common.hpp"

namespace {

int g_explanations = 1;
int g_picture = 0;
int g_design_table = 0;
int g_height_table = 0;
int g_round_table = 0;
// Combined, concrete and reinforcement tables of the DIN and the EC 2 family.
int g_material_table[2][3] = {};

const char* const kEnd = "#END_OF_TEXT\n";

// 114 and 115 are 104 and 105.
int Layout_Application() {
  const int a = CurOb_Application_Number();
  return a == 114 ? 104 : a == 115 ? 105 : a;
}
bool Bridge() {
  const int a = CurOb_Application_Number();
  return a == 114 || a == 115;
}

void Write_Sketch(FILE* doc, int application) {
  std::fputs("#SHOWGRAFIC\n0 1 0\n", doc);
  std::fputs(" Erläuterung zu den Bemessungseigenschaften\n"_cp, doc);
  std::fputs("0 0 0\n-1\n0 18.0 3.3 0\n", doc);
  if (application == 105 || application == 242)
    std::fprintf(doc, "27 0.2 0.4 %%FONT%%\\BEAM_BEM.OCM\n");
  else if (application != 94)
    std::fprintf(doc, "27 0.2 0.4 %%FONT%%\\BEAM_BEM_P.OCM\n");
  std::fputs("0\n", doc);
  g_picture = 1;
}

const char* Plane_Letter(int a) { return a == 0 ? "  S " : a == 1 ? "  Z " : "  ? "; }
const char* Spatial_Letter(int a) {
  switch (a) {
    case 0: return "  C ";
    case 1: return "  N ";
    case 2: return "  M ";
    case 3: return "  O ";
    default: return "  ? ";
  }
}

// ---- design properties ---------------------------------------------------

void Design_Head(FILE* doc, int A, bool with_height) {
  const char* max_sign = A == 94 ? "╦"_cp : "ã"_cp;
  const bool stirrups = Get_Bar_Options_Stirrup_Switch() != 0 && A != 103;
  std::fputs("#SHOWTABLE\n", doc);
  const char* title = A == 94 ? " Aufbau der Stahlbetonstützen\n"_cp
                              : " Bemessungseigenschaften der Stäbe\n"_cp;
  const char* const z_line =
      " ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der Bewehrungsanordnung: Z = "
      "Zugbewehrung, S = symmetrisch (oben = unten)\n"_cp;
  const char* const c_line =
      " ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der Bewehrungsanordnung: C = "
      "vollsymmetrisch, N = symmetrisch um die n-Achse,\n"_cp;
  const char* const width_note =
      "Die mitwirkende Breite ist nur bei Unter-/Überzügen relevant (b╬\\eff╬r ‗ b╬\\Steg╬r)."_cp;
  const char* const max_line = " max %s = maximaler (rechnerischer) Bewehrungsgrad\n";
  if (!g_explanations) {
    std::fputs("1 0 0\n", doc);
    std::fputs(title, doc);
  } else if (A == 94) {
    std::fputs("1 0 2\n", doc);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fprintf(doc, " ╬HErläuterungen╬r: max %s = maximaler (rechnerischer) Bewehrungsgrad\n"_cp,
                 max_sign);
  } else if (A == 103 || A == 104) {
    std::fputs("1 0 3\n", doc);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fputs(z_line, doc);
    std::fprintf(doc, " %s  max %s = maximaler (rechnerischer) Bewehrungsgrad\n", width_note,
                 max_sign);
  } else if (A == 220) {
    std::fputs("1 0 3\n", doc);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fputs(z_line, doc);
    std::fprintf(doc, max_line, max_sign);
  } else if (A == 242) {
    std::fputs("1 0 3\n", doc);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fputs(c_line, doc);
    std::fprintf(doc,
                 " M = symmetrisch um die m-Achse,  O = unsymmetrisch.  max %s = maximaler "
                 "(rechnerischer) Bewehrungsgrad\n",
                 max_sign);
  } else {  // 105
    std::fputs("1 0 4\n", doc);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fputs(c_line, doc);
    std::fprintf(doc, " M = symmetrisch um die m-Achse,  O = unsymmetrisch.  %s\n", width_note);
    std::fprintf(doc, max_line, max_sign);
  }
  auto heads = [&](const char* h1, const char* h2, const char* units) {
    std::fputs(h1, doc);
    if (stirrups) std::fputs("  Grundb.", doc);
    std::fputs("\n", doc);
    std::fputs(h2, doc);
    if (stirrups) std::fputs("   Bügel "_cp, doc);
    std::fputs("\n", doc);
    std::fputs(units, doc);
    if (stirrups) std::fputs("   cm²/m "_cp, doc);
    std::fputs("\n", doc);
  };
  switch (A) {
    case 94:
      if (with_height) {
        std::fputs("2 1 -1 -1 4\n5.5 35.5 43.5 61.5\n", doc);
        std::fputs("   Nr.  Quer-   Breite/ Dicke  Höhe   Rand-   Grund-   max ╦\n"_cp, doc);
        std::fputs("       schnitt  Durchm.              abstand bewehrung      \n", doc);
        std::fputs("                  cm     cm     m      cm       cm╬/2╬r      %  \n"_cp, doc);
      } else {
        std::fputs("2 1 -1 -1 3\n5.5 28.5 53.5\n", doc);
        std::fputs("   Nr.  Quer-   Breite/ Dicke  Rand-   Grund-   max ╦\n"_cp, doc);
        std::fputs("       schnitt  Durchm.       abstand bewehrung      \n", doc);
        std::fputs("                  cm     cm     cm       cm╬/2╬r      %  \n"_cp, doc);
      }
      break;
    case 103:
    case 104:
      std::fputs("2 1 -1 -1 6\n6.3 21.3 38.0 41.3 56.0 63.0\n", doc);
      heads(" Stab   Achsabstände   Grundbewehrung   S   mitw. Breite  max ╦"_cp,
            "        oben   unten    oben   unten        Anfang  Ende       ",
            with_height ? "         cm     cm       cm╬/2╬r    cm╬/2╬r     -     cm     cm     %  "_cp
                        : "         cm     cm       cm²    cm²     -     cm     cm     %  "_cp);
      break;
    case 220:
      std::fputs("2 1 -1 -1 6\n6.3 21.3 38.0 41.3 56.0 63.0\n", doc);
      heads(" Stab   Achsabstände   Grundbewehrung   S   max ╦"_cp,
            "        oben   unten    oben   unten             ",
            "         cm     cm       cm²     cm²    -     %  "_cp);
      break;
    case 242:
      std::fputs(with_height ? "2 1 -1 -1 5\n6.3 31.3 56.0 59.3 67.0\n"
                             : "2 1 -1 -1 5\n6.3 31.3 56.0 59.3 67.\n",
                 doc);
      heads(" Stab          Achsabstände          Grundbewehrung       S   max ╦"_cp,
            "        oben unten links rechts   (1)   (2)   (3)   (4)            ",
            "         cm    cm    cm    cm     cm²   cm²   cm²   cm²   -     %  "_cp);
      break;
    default:  // 105
      std::fputs("2 1 -1 -1 6\n6.3 31.3 56.0 59.3 74.0 81.0\n", doc);
      heads(" Stab          Achsabstände          Grundbewehrung       S   mitw. Breite  max ╦"_cp,
            "        oben unten links rechts   (1)   (2)   (3)   (4)      Anfang  Ende        ",
            "         cm    cm    cm    cm     cm²   cm²   cm²   cm²   -     cm     cm     %  "_cp);
      break;
  }
}

void Design_Row(FILE* doc, int A, int member, int kind, const Bar_Options_Record& r, double first,
                double second, bool with_height, double height) {
  const bool stirrups = Get_Bar_Options_Stirrup_Switch() != 0;
  if (A == 94) {
    std::fprintf(doc, " %4d  ", member);
    if (kind == 3) {
      std::fprintf(doc, "%-9s%5.1f%7.1f", "Rechteck", first, second);
      if (with_height) std::fprintf(doc, "%7.3f", height);
    } else if (kind == 4) {
      std::fprintf(doc, "%-9s%5.1f    -- ", "Kreis", first);
      if (with_height) std::fprintf(doc, "%7.3f", height);
    } else {
      std::fputs(with_height ? "    --      --     --     --  " : "    --      --     --  ", doc);
    }
    std::fprintf(doc, "  %5.1f ", r.Axis_Dist_Top);
    std::fprintf(doc, "   %6.2f ", r.Base_Reinf_Top_Left);
    std::fprintf(doc, "%6.1f\n", r.Max_Reinf_Ratio);
    return;
  }
  if (A == 242 || A == 105) {
    std::fprintf(doc, " %5d %5.1f %5.1f %5.1f %5.1f ", member, r.Axis_Dist_Top,
                 r.Axis_Dist_Bottom, r.Axis_Dist_Left, r.Axis_Dist_Right);
    std::fprintf(doc, with_height ? "%6.2f%6.2f%6.2f%6.2f " : " %5.2f %5.2f %5.2f %5.2f ",
                 r.Base_Reinf_Bottom_Left, r.Base_Reinf_Bottom, r.Base_Reinf_Top,
                 r.Base_Reinf_Top_Left);
    std::fputs(Spatial_Letter(r.Rebar_Arrangement), doc);
    if (A == 105) {
      if (kind == 1 || kind == 2)
        std::fprintf(doc, "%7.1f%7.1f", r.Flange_Width_Start,
                     r.Flange_Width_Start + r.Flange_Width_Delta);
      else
        std::fputs("   --     --  ", doc);
    }
    std::fprintf(doc, "%6.1f", r.Max_Reinf_Ratio);
    if (stirrups) std::fprintf(doc, "   %6.2f", r.Base_Stirrups);
    std::fputs("\n", doc);
    return;
  }
  std::fprintf(doc, " %5d %5.1f  %5.1f ", member, r.Axis_Dist_Top, r.Axis_Dist_Bottom);
  std::fprintf(doc, "   %6.2f  %6.2f ", r.Base_Reinf_Top, r.Base_Reinf_Bottom);
  std::fputs(Plane_Letter(r.Rebar_Arrangement), doc);
  if (A == 103 || A == 104) {
    if (kind == 1 || kind == 2)
      std::fprintf(doc, "%7.1f%7.1f", first, second);
    else
      std::fputs("   --     --  ", doc);
  }
  std::fprintf(doc, "%6.1f", r.Max_Reinf_Ratio);
  if (stirrups && A != 103) std::fprintf(doc, "   %6.2f", r.Base_Stirrups);
  std::fputs("\n", doc);
}

int Design_Table(FILE* doc, int member, int kind, int picture, Bar_Options_Record* r,
                 double first, double second, bool with_height, double height) {
  const int A = Layout_Application();
  if (A != 94 && A != 103 && A != 104 && A != 220 && A != 242 && A != 105) return 0;
  if (!doc) return 0;
  int& open = with_height ? g_height_table : g_design_table;
  if (!r) {
    if (open) std::fputs(kEnd, doc);
    if (member != 0) g_picture = 0;
    open = 0;
    return 0;
  }
  if (r->Design_Member == 0) return 0;
  if (!open) {
    if (picture) Write_Sketch(doc, A);
    Design_Head(doc, A, with_height);
    open = 1;
  }
  if (r->Member_Kind < 0) r->Member_Kind = kind;
  Design_Row(doc, A, member, kind, *r, first, second, with_height, height);
  return 0;
}

// ---- materials ------------------------------------------------------------

enum Material_Form { kCombined = 0, kConcrete = 1, kRebar = 2 };

struct Family_View {
  bool din;
  int concrete_pos, rebar_pos, creep_flag, xc, xf, w;
  double density, fck, alpha, eps_c2, eps_c2u, n, ecm, fctm, creep, f_eff, shrink, fyk, ftk,
      eps_su, es;
};
Family_View View_Of(const Bar_Options_Record& r, bool din) {
  if (din)
    return {true, r.Din_Concrete_Pos, r.Din_Rebar_Pos, r.Din_Creep_Shrinkage, r.Din_Exposure_XC,
            r.Din_Exposure_XF, r.Din_Exposure_W, r.Din_Density, r.Din_Fck, r.Din_Alpha,
            r.Din_Eps_C2, r.Din_Eps_C2u, r.Din_Exponent_N, r.Din_Ecm, r.Din_Fctm,
            r.Din_Creep_Coeff, r.Din_M1perm_Ratio, r.Din_Shrink_Strain, r.Din_Rebar_Fyk,
            r.Din_Rebar_Ftk, r.Din_Rebar_Eps_Su, r.Din_Rebar_Es};
  return {false, r.Ec2_Concrete_Pos, r.Ec2_Rebar_Pos, r.Ec2_Creep_Shrinkage, r.Ec2_Exposure_XC,
          r.Ec2_Exposure_XF, r.Ec2_Exposure_W, r.Ec2_Density, r.Ec2_Fck, 0.0, r.Ec2_Eps_C2,
          r.Ec2_Eps_C2u, r.Ec2_Exponent_N, r.Ec2_Ecm, r.Ec2_Fctm, r.Ec2_Creep_Coeff, 0.0,
          r.Ec2_Shrink_Strain, r.Ec2_Rebar_Fyk, r.Ec2_Rebar_Ftk, r.Ec2_Rebar_Eps_Su,
          r.Ec2_Rebar_Es};
}

int List_Code(int application) {
  switch (application) {
    case 114: case 115: return 4;
    case 32: case 56: return 2;
    case 94: return 7;
    default: return 1;
  }
}

struct Material_Context {
  FILE* doc;
  int raw;        // the host's application number
  bool din;
  bool bridge;
  int list_code;
  int lattice;
  int mode;
  bool creep;     // creep group switch
  bool exposure;  // exposure group switch
};

void Material_Head(const Material_Context& c, Material_Form form) {
  FILE* doc = c.doc;
  const bool m2 = c.mode >= 2;
  const bool walls = c.raw == 94;
  std::fputs("#SHOWTABLE\n", doc);
  if (form == kRebar) {
    std::fputs("0 0 0\n", doc);
    std::fprintf(doc, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", 2 + (m2 && c.exposure ? 1 : 0), 1);
    if (!m2)
      std::fputs("6.3 15.5\n", doc);
    else
      std::fprintf(doc, "6.3 15.5 %s\n", c.exposure ? "42.5" : "");
    std::fputs(c.din && walls ? "  Nr." : " Stab", doc);
    std::fputs("      BSt╬\\l╬r  "_cp, doc);
    std::fputs("  f╬\\yk╬r   f╬\\tk╬r   ¥╬\\su╬r    E╬\\s╬r    "_cp, doc);
    if (m2 && c.exposure) std::fputs(" XC  XF  W  ", doc);
    std::fputs("\n", doc);
    std::fputs("                 ", doc);
    std::fprintf(doc, " MN/m╬/2╬r MN/m╬/2╬r   %s    MN/m╬/2╬r  "_cp, "ë"_cp);
    if (m2 && c.exposure) std::fputs("            ", doc);
    std::fputs("\n", doc);
    return;
  }
  const char* title;
  std::string din_title;
  if (c.din && walls) {
    title = " Materialeigenschaften der Stahlbetonstützen\n"_cp;
  } else if (c.din) {
    din_title = std::string(" Materialeigenschaften der Stäbe für Nachweise nach DIN"_cp) +
                (c.bridge ? "-Fb 102" : " 1045-1") + "\n";
    title = din_title.c_str();
  } else {
    title = " Materialeigenschaften der Stäbe für Nachweise nach EC 2\n"_cp;
  }
  if (!g_explanations) {
    std::fputs("1 0 0\n", doc);
    std::fputs(title, doc);
  } else {
    int count = m2 ? 6 : 5;
    if (m2 && form == kConcrete && c.din && c.creep) ++count;
    if (m2 && c.exposure) ++count;
    std::fprintf(doc, "1 0 %d\n", count);
    std::fputs(title, doc);
    std::fputs(" \n", doc);
    std::fprintf(doc,
                 " ╬HErläuterungen╬r: %s╬\\c╬r: Rohdichte des Betons;  BSt╬\\l╬r: Betonstahlgüte "
                 "für die Längsbewehrung"_cp,
                 "╦"_cp);
    if (c.list_code == 4) std::fputs(" (B500 = B500B)", doc);
    if (c.list_code == 7) std::fputs(" (B500 = B500A)", doc);
    std::fputs("\n", doc);
    const char* ref1 = "";
    const char* ref2 = "";
    if (c.din && walls) {
    } else if (c.din && c.bridge) {
      ref1 = " (Gl. 4.4)";
      ref2 = " (Gl. 4.2)";
    } else if (c.din) {
      ref1 = " (Gl. 67)";
      ref2 = " (Gl. 65)";
    } else {
      ref1 = " (Gl. 3.15)";
      ref2 = " (Gl. 3.17)";
    }
    std::fprintf(doc,
                 " Materialdaten des Betons: f╬\\ck╬r: Zylinderdruckfestigkeit;  ║╬\\c╬r: "
                 "Abminderungsbeiwert%s;  ¥╬\\c2╬r, ¥╬\\c2u╬r: Dehnungen;\n"_cp,
                 ref1);
    std::fprintf(doc,
                 " n╬\\c╬r: Exponent zur Beschreibung der Spannungs-Dehnungs-Linie%s;  E╬\\cm╬r: "
                 "mittlerer Elastizitätsmodul (Sekantenmodul)\n"_cp,
                 ref2);
    if (m2) {
      std::fputs(" f╬\\ctm╬r: Mittelwert der zentrischen Zugfestigkeit; "_cp, doc);
      if (c.creep) {
        std::fputs(" Für Verformungsberechnungen: Endkriechzahl ┌╬\\ý,t0╬r;  Endschwindmaß "
                   "¥╬\\cs,ý╬r"_cp,
                   doc);
        if (form == kConcrete && c.din)
          std::fprintf(doc,
                       "\n Berechnungen nach Theorie II. Ordnung im Zustand 2 erfolgen mit der "
                       "effektiven Kriechzahl ┌╬\\eff╬r = f╬\\eff╬r %s ┌╬\\ý,t0╬r"_cp,
                       "╬/.╬r"_cp);
      }
      std::fputs("\n", doc);
    }
    const char* const exposure_line =
        " Expositionsklassen für Bewehrungskorrosion XC, Betonangriff XF, Betonkorrosion "
        "(Feuchtigkeitsklasse AKR) W\n"_cp;
    if (form == kCombined && m2 && c.exposure) std::fputs(exposure_line, doc);
    std::fputs(" Materialdaten der Bewehrung: f╬\\yk╬r: Streckgrenze;  f╬\\tk╬r: Zugfestigkeit;  "
               "¥╬\\su╬r: Bruchdehnung;  E╬\\s╬r: Elastizitätsmodul\n"_cp,
               doc);
    if (form == kConcrete && m2 && c.exposure) std::fputs(exposure_line, doc);
  }
  const char* const din_heads =
      "  f╬\\ck╬r   ║      ¥╬\\c2╬r   ¥╬\\c2u╬r  n╬\\c╬r    E╬\\cm╬r    "_cp;
  const char* const ec2_heads =
      "  f╬\\ck╬r   ║╬\\c╬r     ¥╬\\c2╬r   ¥╬\\c2u╬r  n╬\\c╬r    E╬\\cm╬r    "_cp;
  const char* const concrete_units = " MN/m╬/2╬r         %s     %s          MN/m╬/2╬r  "_cp;
  if (form == kConcrete) {
    std::fprintf(doc, "1 1 -1 -1 %d 0 0 0 0 0 0 0 1\n", m2 ? 3 : 2);
    std::fputs(m2 ? "6.3 21.0 67.0 \n" : "6.3 21.0 61.0\n", doc);
    if (c.din)
      std::fprintf(doc, "%s   Beton     %s╬\\c╬r  "_cp, walls ? "  Nr." : " Stab", "╦"_cp);
    else
      std::fprintf(doc, " Stab   Beton     %s╬\\c╬r  "_cp, "╦"_cp);
    std::fputs(c.din ? din_heads : ec2_heads, doc);
    if (m2) {
      std::fputs(" f╬\\ctm╬r "_cp, doc);
      if (c.creep) {
        if (c.din) std::fputs("  f╬\\eff╬r "_cp, doc);
        std::fputs(" ┌╬\\ý,t0╬r   ¥╬\\cs╬r  "_cp, doc);
      }
    }
    std::fputs("\n", doc);
    std::fputs("                 kg/m╬/3╬r "_cp, doc);
    std::fprintf(doc, concrete_units, "ë"_cp, "ë"_cp);
    if (m2) {
      std::fputs(" MN/m╬/2╬r"_cp, doc);
      if (c.creep) {
        if (c.din) std::fputs("       ", doc);
        std::fprintf(doc, "          %s   ", "ë"_cp);
      }
    }
    std::fputs("\n", doc);
    return;
  }
  std::fprintf(doc, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", 3 + (m2 && c.exposure ? 1 : 0),
               m2 ? 2 : 1);
  if (!m2)
    std::fputs("6.3 28.5 68.0\n", doc);
  else
    std::fprintf(doc, "6.3 28.5 %s %s\n", c.creep ? "87.0" : "74.0",
                 c.exposure ? (c.creep ? "114.5" : "101.5") : "");
  if (c.din)
    std::fprintf(doc, "%s   Beton     %s╬\\c╬r    BSt╬\\l╬r "_cp, walls ? "  Nr." : " Stab",
                 "╦"_cp);
  else
    std::fprintf(doc, " Stab   Beton     %s╬\\c╬r    BSt╬\\l╬r "_cp, "╦"_cp);
  std::fputs(c.din ? din_heads : ec2_heads, doc);
  if (m2) {
    std::fputs(" f╬\\ctm╬r "_cp, doc);
    if (c.creep) std::fputs(" ┌╬\\ý,t0╬r  ¥╬\\cs╬r  "_cp, doc);
  }
  std::fputs("  f╬\\yk╬r   f╬\\tk╬r    ¥╬\\su╬r   E╬\\s╬r    "_cp, doc);
  if (m2 && c.exposure) std::fputs(" XC  XF  W  ", doc);
  std::fputs("\n", doc);
  std::fputs("                 kg/m╬/3╬r        "_cp, doc);
  std::fprintf(doc, concrete_units, "ë"_cp, "ë"_cp);
  if (m2) {
    std::fputs(" MN/m╬/2╬r"_cp, doc);
    if (c.creep) std::fprintf(doc, "         %s   ", "ë"_cp);
  }
  std::fprintf(doc, " MN/m╬/2╬r MN/m╬/2╬r    %s   MN/m╬/2╬r  "_cp, "ë"_cp);
  if (m2 && c.exposure) std::fputs("            ", doc);
  std::fputs("\n", doc);
}

void Exposure_Cells(const Material_Context& c, const Family_View& v) {
  if (c.mode >= 2 && c.exposure && v.xc > 0)
    std::fprintf(c.doc, " %3s %3s %3s", surface_print::Exposure_XC(v.xc),
                 surface_print::Exposure_XF(v.xf, v.din), surface_print::Exposure_W(v.w));
}

void Material_Row(const Material_Context& c, Material_Form form, int member,
                  const Family_View& v) {
  FILE* doc = c.doc;
  const bool m2 = c.mode >= 2;
  const std::string steel =
      surface_print::Steel_Cell(Rebar_List_Text(v.rebar_pos, c.list_code, c.lattice));
  if (form == kRebar) {
    std::fprintf(doc, "%5d   %s", member, steel.c_str());
    std::fprintf(doc, "%6.1lf%6.1lf%6.1lf%9.1lf ", v.fyk, v.ftk, v.eps_su, v.es);
    Exposure_Cells(c, v);
    std::fputs("\n", doc);
    return;
  }
  int kind = -1;
  const std::string concrete =
      surface_print::Concrete_Cell(v.concrete_pos, c.list_code, v.din ? 1 : 4, &kind);
  std::fprintf(doc, "%5d   %s", member, concrete.c_str());
  std::fprintf(doc, form == kConcrete ? "%5.0f " : "%5.0f", kind == 0 ? 2200.0 : v.density);
  if (form == kCombined) std::fputs(steel.c_str(), doc);
  char n_text[64];
  formatNumber(v.n, 0, 5, 2, 2, n_text);
  if (v.din)
    std::fprintf(doc, "%6.1lf%6.3lf%6.1lf%6.1lf %s%9.1lf", v.fck, v.alpha, v.eps_c2, v.eps_c2u,
                 n_text, v.ecm);
  else
    std::fprintf(doc, "%6.1lf s.NAD%6.1lf%6.1lf %s%9.1lf", v.fck, v.eps_c2, v.eps_c2u, n_text,
                 v.ecm);
  if (m2) {
    std::fprintf(doc, "%6.2lf", v.fctm);
    if (c.creep) {
      if (form == kCombined) {
        if (!v.creep_flag) {
          std::fputs("  ---    --- ", doc);
        } else {
          if (v.creep > 0.001) std::fprintf(doc, "%6.3lf ", v.creep); else std::fputs("  ---  ", doc);
          if (v.shrink < -0.001) std::fprintf(doc, "%6.3lf", v.shrink); else std::fputs("  --- ", doc);
        }
      } else {
        if (!v.creep_flag) {
          std::fputs("   ---    --- ", doc);
        } else {
          if (v.creep > 0.001) {
            if (v.din) std::fprintf(doc, " %6.3lf", v.f_eff);
            std::fprintf(doc, " %6.3lf ", v.creep);
          } else {
            std::fputs(v.din ? "   ---     ---  " : "   ---  ", doc);
          }
          if (v.shrink < -0.001) std::fprintf(doc, " %6.3lf", v.shrink); else std::fputs("   --- ", doc);
        }
      }
    }
  }
  if (form == kCombined) {
    std::fprintf(doc, " %6.1lf%6.1lf%6.1lf%9.1lf", v.fyk, v.ftk, v.eps_su, v.es);
    Exposure_Cells(c, v);
  }
  std::fputs("\n", doc);
}

int Material_Table(FILE* doc, int member, int kind, Bar_Options_Record* r, bool din,
                   Material_Form form) {
  const int pages = Get_Bar_Options_Page_Mask();
  if (din) {
    if ((pages & 4) == 0 || Count_DIN_1045_1_Proofs() + Count_DIN_Fb_102_Proofs() == 0) return 0;
  } else {
    if ((pages & 16) == 0 || Count_EN_1992_1_1_Proofs() + Count_EN_1992_2_Proofs() == 0) return 0;
  }
  if (!doc) return 0;
  Material_Context c;
  c.doc = doc;
  c.raw = CurOb_Application_Number();
  c.din = din;
  c.bridge = Bridge();
  c.list_code = List_Code(c.raw);
  c.mode = Get_Bar_Options_Mode();
  c.lattice = c.raw == 220 && c.mode >= 2 ? 1 : 0;
  c.creep = Get_Bar_Options_Creep_Group() != 0;
  c.exposure = Get_Bar_Options_Exposure_Group() != 0;
  int& open = g_material_table[din ? 0 : 1][form];
  if (!r) {
    if (open) std::fputs(kEnd, doc);
    open = 0;
    return 0;
  }
  if (r->Design_Member == 0) return 0;
  if (!open) {
    Material_Head(c, form);
    open = 1;
  }
  if (r->Member_Kind < 0) r->Member_Kind = kind;
  Material_Row(c, form, member, View_Of(*r, din));
  return 0;
}

}  // namespace

void Set_Bar_Table_Explanations(int on) { g_explanations = on; }
int Get_Bar_Table_Explanations() { return g_explanations; }

int Write_Bar_Design_Table(FILE* stream, int member, int section_kind, int picture,
                           Bar_Options_Record* record, double first, double second) {
  return Design_Table(stream, member, section_kind, picture, record, first, second, false, 0.0);
}

int Write_Bar_Design_Table_With_Height(FILE* stream, int member, int section_kind, int picture,
                                       Bar_Options_Record* record, double first, double second,
                                       double height) {
  return Design_Table(stream, member, section_kind, picture, record, first, second, true, height);
}

int Write_Round_Bar_Design_Table(FILE* doc, int member, int kind, int picture,
                                 Bar_Options_Record* r) {
  const int A = Layout_Application();
  if (A != 103 && A != 104 && A != 105 && A != 220 && A != 242) return 0;
  if (!doc) return 0;
  if (!r) {
    if (g_round_table) std::fputs(kEnd, doc);
    g_round_table = 0;
    return 0;
  }
  if (r->Design_Member == 0) return 0;
  const bool stirrups = Get_Bar_Options_Stirrup_Switch() != 0;
  if (!g_round_table) {
    if (picture && !g_picture) Write_Sketch(doc, A);
    std::fputs("#SHOWTABLE\n", doc);
    if (g_explanations) {
      std::fputs("1 0 3\n", doc);
      std::fputs(" Bemessungseigenschaften der Rundstäbe\n"_cp, doc);
      std::fputs(" \n", doc);
      std::fputs(" ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der "
                 "Bewehrungsanordnung: Z = Zugbewehrung, S = symmetrisch (außen = innen),\n"_cp,
                 doc);
      std::fprintf(doc,
                   " Wendelbewehrung (nur DIN 1045 (7.88)): sk = Knicklänge der Stütze.  max %s = "
                   "maximaler (rechnerischer) Bewehrungsgrad\n"_cp,
                   "ã"_cp);
    } else {
      std::fputs("1 0 0\n", doc);
      std::fputs(" Bemessungseigenschaften der Rundstäbe\n"_cp, doc);
    }
    std::fputs("2 1 -1 -1 5\n6.3 21.3 38.0 42.0 73.0\n", doc);
    std::fputs(" Stab   Achsabstände   Grundbewehrung   S   Parameter der Wendelbewehrung  max ╦"_cp,
               doc);
    if (stirrups) std::fputs("  Grundb.", doc);
    std::fputs("\n", doc);
    std::fputs("        außen  innen    außen  innen           dw    dsw     sw     sk          "_cp,
               doc);
    if (stirrups) std::fputs("   Bügel "_cp, doc);
    std::fputs("\n", doc);
    std::fputs("         cm     cm       cm²    cm²     -      cm     mm     cm      m       %  "_cp,
               doc);
    if (stirrups) std::fputs("   cm²/m "_cp, doc);
    std::fputs("\n", doc);
    g_round_table = 1;
  }
  if (r->Member_Kind < 0) r->Member_Kind = kind;
  std::fprintf(doc, " %5d %5.1f ", member, r->Axis_Dist_Top);
  if (kind == 5) {
    std::fprintf(doc, " %5.1f ", r->Axis_Dist_Bottom);
    std::fprintf(doc, "   %5.2f ", r->Base_Reinf_Top);
    std::fprintf(doc, " %5.2f   ", r->Base_Reinf_Bottom);
  } else {
    std::fputs("   --  ", doc);
    std::fprintf(doc, "   %5.2f ", r->Base_Reinf_Top);
    std::fputs("   --    ", doc);
  }
  const int a = r->Rebar_Arrangement;
  std::fputs(a == 0 ? "  S   " : a == 1 ? "  Z   " : "  ?   ", doc);
  if (kind == 4 && r->Helix_Reinforcement)
    std::fprintf(doc, "%6.1f %6.1f %6.1f %6.1f", r->Helix_Diameter, r->Helix_Bar_Diameter,
                 r->Helix_Pitch, r->Helix_Buckling_Length);
  else
    std::fputs("   --     --     --     -- ", doc);
  std::fprintf(doc, "  %6.1f", r->Max_Reinf_Ratio);
  if (stirrups) std::fprintf(doc, "   %6.2f", r->Base_Stirrups);
  std::fputs("\n", doc);
  return 0;
}

int Write_Bar_Material_Table_DIN(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, true, kCombined);
}
int Write_Bar_Concrete_Table_DIN(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, true, kConcrete);
}
int Write_Bar_Rebar_Table_DIN(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, true, kRebar);
}
int Write_Bar_Material_Table_EC2(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, false, kCombined);
}
int Write_Bar_Concrete_Table_EC2(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, false, kConcrete);
}
int Write_Bar_Rebar_Table_EC2(FILE* s, int m, int k, int, Bar_Options_Record* r) {
  return Material_Table(s, m, k, r, false, kRebar);
}

void Reset_Bar_Tables() {
  g_explanations = 1;
  g_picture = 0;
  g_design_table = g_height_table = g_round_table = 0;
  for (auto& family : g_material_table)
    for (int& t : family) t = 0;
}
