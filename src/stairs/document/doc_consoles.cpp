// Result body: the support and load consoles at the ends of a flight type.
#include "stairs/document/doc_consoles.hpp"

#include <cstring>

#include "document/headlines.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/consoles.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr const char* kEndOfText = "#END_OF_TEXT\n";

// A required reinforcement below this was not determined by the design.
constexpr double kNotDetermined = -0.1;

// The console values of one end as the document prints them.
struct End_Values {
  const double* support;  // 19 values of the end, in the end's own order
  const double* load;     // 7 values
  const char* support_text;
  const char* load_text;
  Console_End_Notes notes;
  int end;
  bool ec2;      // the design of EN 1992-1-1: its terms
  double fyd;    // of the set the consoles were designed with

  double S(int value) const { return support[Support_Console_Slot(end, value)]; }
};

End_Values End_Values_Of(const Stairs_Record& record, const Flight_Result_Block& block, int end) {
  End_Values v;
  v.end = end;
  v.notes = block.console_notes[end];
  const Material_Set& m = record.materials;
  v.ec2 = m.en1992_1_1 != 0 || m.en1992_2 != 0;
  v.fyd = m.rebar && m.n_rebar > 0 ? m.rebar[0].fyd : 0.0;
  v.support = end == 0 ? block.foot_support_console : block.head_support_console;
  v.load = end == 0 ? block.foot_load_console : block.head_load_console;
  v.support_text = block.support_console_text[end] ? block.support_console_text[end] : "";
  v.load_text = block.load_console_text[end] ? block.load_console_text[end] : "";
  return v;
}

// The ending of a tie line: its required reinforcement, or the emphasised
// note that the design did not determine it. index is the index text of
// "erf a" ("s,h", "s,v" ...).
void Write_Required(FILE* doc, const char* index, double value) {
  if (value >= kNotDetermined)
    std::fprintf(doc, "erf a╬\\%s╬r = %.2lf cm╬/2╬r/m\n"_cp, index, value);
  else
    std::fprintf(doc, "╬Herf a╬\\%s╬r╬H nicht ermittelbar!\n"_cp, index);
}

// How a console's ratio of load distance to depth is named: the support
// console's bearing distance over its thickness, the load console's load
// distance over its own thickness.
struct Ratio_Name {
  const char* ratio;  // "a_k/h_k"
  const char* bound;  // "a_k ≤ h_k"
};

Ratio_Name Support_Ratio() { return {"a╬\\k╬r/h╬\\k╬r"_cp, "a╬\\k╬r ¾ h╬\\k╬r"_cp}; }
Ratio_Name Load_Ratio() { return {"a'/h'╬\\k╬r"_cp, "a' ¾ h'╬\\k╬r"_cp}; }

// The splitting-tension lines: the arrangement on the first line, the
// comparison with the limit force on the next, and the required stirrups
// when there are any. index_base is "sb" or "sbü".
void Write_Splitting_Tension(FILE* doc, const Ratio_Name& name, const char* text, double a_to_h, double v_ed,
                             double limit, double as_b, const char* index_base, bool ec2,
                             bool from_minimum, double v_rd_max, const char* area,
                             double sigma) {
  std::fputs(" Spaltzugbewehrung:", doc);
  const char* sign = Get_Compare_Sign(static_cast<float>(v_ed), static_cast<float>(limit));
  if (a_to_h > 0.5) {
    // The resistance without shear reinforcement in the term of the code.
    const char* term = ec2 ? "Rd,c" : "Rd,ct";
    std::fprintf(doc, " %s\n   %s > 0.5 und V╬\\Ed╬r = %.1f kN/m %s V╬\\%s╬r = %.1f kN/m"_cp,
                 text, name.ratio, v_ed, sign, term, limit);
    // Which branch of the resistance decides the verdict.
    if (limit < v_rd_max) {
      if (from_minimum)
        std::fprintf(doc, " (Mindestwert V╬\\%s,min╬r)"_cp, term);
      else
        std::fputs(" (ohne Mindestwert)", doc);
    }

  } else {
    std::fprintf(doc,
                 " %s\n   %s ¾ 0.5 und V╬\\Ed╬r = %.1f kN/m %s 0.3╬/.╬rV╬\\Rd,max╬r = %.1f kN/m"_cp,
                 text, name.ratio, v_ed, sign, limit);
  }
  if (as_b > 0.0) {
    // The index letter is the first character of the arrangement text; an
    // empty text (a design that stopped) has none.
    const char letter[2] = {text[0], '\0'};
    std::fprintf(doc, "  %s  erf a╬\\%s,%s╬r = %.2f cm²/m\n"_cp, "ê"_cp, index_base, letter,
                 as_b);
  } else {
    std::fputs("\n", doc);
  }
  // The longitudinal stress the resistance without shear reinforcement
  // takes.
  if (a_to_h > 0.5)
    std::fprintf(doc, "   mit ╠╬\\cd╬r = H / (%s╬/.╬rb) = %.3f MN/m²\n"_cp, area, sigma);
}

// A console beyond a <= h is outside the corbel model: the statement and
// the tie of a cantilever bending design; the larger tie governs.
void Write_Model_Range(FILE* doc, const Ratio_Name& name, double a_to_h, double tie,
                       double cantilever_tie, double fyd) {
  if (!(a_to_h > 1.0)) return;
  std::fprintf(doc, " Modellgrenze:  %s = %.2f > 1.0, außerhalb des Konsolmodells (%s)\n"_cp,
               name.ratio, a_to_h, name.bound);
  if (cantilever_tie < 0.0) {
    std::fputs("   Bemessung als Kragarm: ╬HBiegebemessung nicht möglich!╬H\n"_cp, doc);
    return;
  }
  const bool cantilever = cantilever_tie > tie;
  std::fprintf(doc, "   Bemessung als Kragarm:  Z╬\\h╬r = %.1f kN/m %s %.1f kN/m, %s maßgebend"_cp,
               cantilever_tie,
               Get_Compare_Sign(static_cast<float>(cantilever_tie), static_cast<float>(tie)), tie,
               cantilever ? "Kragarm" : "Konsolmodell");
  if (cantilever && fyd > 0.0)
    std::fprintf(doc, "  %s  erf a╬\\s,h╬r = %.2lf cm╬/2╬r/m"_cp, "ê"_cp,
                 10.0 * cantilever_tie / fyd);
  std::fputs("\n", doc);
}

// The strut check, or the note that V_Rd,max was not determined (no
// effective depth); pad is the blank after the colon.
void Write_Strut_Check(FILE* doc, const char* pad, double v_ed, double v_rd_max) {
  if (v_rd_max < 0.0) {
    std::fprintf(doc, " Nachweis der Querkraft:%s╬HV╬\\Rd,max╬r╬H nicht ermittelbar!\n"_cp, pad);
    return;
  }
  std::fprintf(doc, " Nachweis der Querkraft:%sV╬\\Ed╬r = %.1f kN/m %s V╬\\Rd,max╬r = %.1f kN/m"_cp,
               pad, v_ed, Get_Compare_Sign(static_cast<float>(v_ed), static_cast<float>(v_rd_max)),
               v_rd_max);
  if (v_ed > v_rd_max)
    std::fprintf(doc, "  %s  ╬Hnicht erfüllt!\n"_cp, "ê"_cp);
  else
    std::fputs("\n", doc);
}

// The lever of the strut-and-tie model and the depth it stands on.
void Write_Lever(FILE* doc, const char* depth, double z0) {
  std::fprintf(doc, " Hebelarm:  z╬\\0╬r = %s╬/.╬r(1 - 0.4╬/.╬rV╬\\Ed╬r / V╬\\Rd,max╬r) = %.1lf cm\n"_cp,
               depth, z0);
}

void Write_Block_Title(FILE* doc, const char* title) {
  UVD_setYPositionCM(doc, 1, -0.5f);
  std::fputs("#SHOWTABLE\n0 1 0\n", doc);
  std::fprintf(doc, " %s\n0 0 -1 -1\n", title);
  std::fputs(kEndOfText, doc);
}

void Write_Support_Console(FILE* doc, const End_Values& v, const Console_End_Dimensions& dim) {
  Write_Block_Title(doc, "Auflagerkonsole");
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0, 0);
  UVD_setYPositionCM(doc, 1, -0.8f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);

  const char* arrow = "ê"_cp;
  std::fprintf(doc, " Abmessungen:  h = %.1lf cm,  d = %.1lf cm", dim.h, dim.d);
  std::fprintf(doc, ",  h╬\\k╬r = %.1lf cm,  d╬\\k╬r = %.1lf cm,  e = %.1lf cm\n"_cp, dim.h_k,
               dim.d_k, dim.e);
  std::fprintf(doc, " Maximale Auflagerkraft (Bemessung):  C = %.1lf kN/m,  H = 0.2╬/.╬rC = %.1lf kN/m\n"_cp,
               v.S(kConsoleC), v.notes.h_force);

  const double v_ed = v.S(kConsoleVEd), v_rd_max = v.S(kConsoleVRdMax);
  // A design that stopped determined no tie: it is reported as failed and
  // none of its ties is printed as a figure.
  const bool failed = v.notes.support_failed != 0;
  if (failed) {
    std::fputs(" ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"_cp, doc);
    std::fputs(" Zugbewehrung horizontal:  ", doc);
    Write_Required(doc, "s,h", -1.0);
    std::fputs(" Zugbewehrung vertikal:  ", doc);
    Write_Required(doc, "s,v", -1.0);
  } else {
    Write_Lever(doc, "d╬\\k╬r"_cp, v.notes.support_z0);
    std::fprintf(doc, " Zugbewehrung horizontal:  Z╬\\h╬r = %.1lf kN/m  %s  "_cp,
                 v.S(kConsoleZh), arrow);
    Write_Required(doc, "s,h", v.S(kConsoleAsH));
    Write_Model_Range(doc, Support_Ratio(), v.S(kConsoleAToH), v.S(kConsoleZh),
                      v.notes.support_cantilever_tie, v.fyd);
    std::fprintf(doc, " Zugbewehrung vertikal:  Z╬\\v╬r = %.2lf╬/.╬rC = %.1lf kN/m  %s  "_cp,
                 v.S(kConsoleKappa), v.S(kConsoleZv), arrow);
    Write_Required(doc, "s,v", v.S(kConsoleAsV));
  }

  if (v.S(kConsoleZv1) > 0.001) {
    std::fprintf(doc, " Verankerung von A╬\\s,h╬r: Z╬\\v,1╬r = %.1lf kN/m  %s  "_cp,
                 v.S(kConsoleZv1), arrow);
    if (v.S(kConsoleAsV1) >= kNotDetermined)
      std::fprintf(doc, "erf a╬\\s,v1╬r = %.2lf cm╬/2╬r/m (z╬\\3╬r = %.1lf cm)\n"_cp,
                   v.S(kConsoleAsV1), v.S(kConsoleZ3));
    else
      Write_Required(doc, "s,v1", v.S(kConsoleAsV1));
  }
  if (v.S(kConsoleZh1) > 0.001) {
    std::fprintf(doc, " zusätzliche Verankerung: Z╬\\h,1╬r = %.1lf kN/m  %s  "_cp,
                 v.S(kConsoleZh1), arrow);
    Write_Required(doc, "s,h1", v.S(kConsoleAsH1));
  }
  if (v.S(kConsoleZs) > 0.001) {
    std::fprintf(doc, " Schrägbewehrung unter ║ = %.2lf°:  Z╬\\s╬r = %.1lf kN/m  %s  "_cp,
                 v.S(kConsoleTheta), v.S(kConsoleZs), arrow);
    Write_Required(doc, "s,s", v.S(kConsoleAsS));
  }

  if (!failed)
    Write_Splitting_Tension(doc, Support_Ratio(), v.support_text, v.S(kConsoleAToH), v.S(kConsoleVEd),
                            v.S(kConsoleLimit), v.S(kConsoleAsB), "sb", v.ec2,
                            v.notes.support_vrdc_minimum != 0, v_rd_max, "h",
                            v.notes.support_sigma);

  Write_Strut_Check(doc, "  ", v_ed, v_rd_max);

  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

void Write_Load_Console(FILE* doc, const End_Values& v, const Console_End_Dimensions& dim) {
  Write_Block_Title(doc, "Lastkonsole");
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0.0f, 0);
  UVD_setYPositionCM(doc, 1, -0.8f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);

  const char* arrow = "ê"_cp;
  std::fprintf(doc, " Abmessungen:  h = %.1lf cm,  h'╬\\k╬r = %.1lf cm,  "
                    "d'╬\\k╬r = h'╬\\k╬r - d╬\\1k╬r = %.1lf cm"_cp,
               dim.landing_thickness, dim.h_k_load, dim.d_k_load);
  std::fprintf(doc, ",  l╬\\k╬r = %.1lf cm,  a' = %.1lf cm\n"_cp, dim.l_k, dim.a_load);
  std::fprintf(doc, " Maximale Auflagerkraft (Bemessung):  C = %.1lf kN/m,  H = 0.2╬/.╬rC = %.1lf kN/m\n"_cp,
               v.S(kConsoleC), v.notes.h_force);

  // A design that stopped determined no tie: none is printed as a figure.
  const bool failed = v.notes.load_failed != 0 || v.load[kLoadConsoleAsH] < kNotDetermined;
  if (failed) {
    std::fputs(" ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"_cp, doc);
    std::fputs(" Zugbewehrung horizontal:  ", doc);
    Write_Required(doc, "s,h", -1.0);
  } else {
    Write_Lever(doc, "d'╬\\k╬r"_cp, v.notes.load_z0);
    std::fprintf(doc, " Zugbewehrung horizontal:  Z╬\\h╬r = C╬/.╬ra'/z╬\\0╬r + H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r)"
                      " = %.1lf kN/m  %s  "_cp,
                 v.load[kLoadConsoleZh], arrow);
    Write_Required(doc, "s,h", v.load[kLoadConsoleAsH]);
    Write_Model_Range(doc, Load_Ratio(), v.load[kLoadConsoleAToH], v.load[kLoadConsoleZh],
                      v.notes.load_cantilever_tie, v.fyd);
  }
  // The hanger at the landing face carries the whole support force up.
  if (v.notes.load_hanger_as > 0.0)
    std::fprintf(doc, " Aufhängebewehrung:  Z╬\\v╬r = C = %.1lf kN/m  %s  erf a╬\\s,v╬r = %.2lf cm╬/2╬r/m\n"_cp,
                 v.S(kConsoleC), arrow, v.notes.load_hanger_as);

  if (!failed)
    Write_Splitting_Tension(doc, Load_Ratio(), v.load_text, v.load[kLoadConsoleAToH],
                            v.load[kLoadConsoleVEd], v.load[kLoadConsoleLimit],
                            v.load[kLoadConsoleAsB], v.end == 0 ? "sb" : "sbü"_cp, v.ec2,
                            v.notes.load_vrdc_minimum != 0, v.load[kLoadConsoleVRdMax],
                            "h'╬\\k╬r"_cp, v.notes.load_sigma);

  Write_Strut_Check(doc, " ", v.load[kLoadConsoleVEd], v.load[kLoadConsoleVRdMax]);

  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

void Write_Console_End(FILE* doc, const Stairs_Record* record, int flight_type, int end,
                       Result_Body_State* state, int load_consoles) {
  Console_End_Dimensions dim;
  Console_End_Dimensions_Of(record, flight_type, end, &dim);
  const End_Values values = End_Values_Of(*record, record->flight_results[flight_type], end);

  UVD_reserveSpaceCM(doc, 3.0f);
  Write_Outline_Entry(doc, 3, "%s", end == 0 ? "Bemessung der Konsolen am Fuß des Treppenlaufs"_cp
                                             : "Bemessung der Konsolen am Kopf des Treppenlaufs");
  std::fputs("#SHOWTABLE\n1 0 0\n", doc);
  std::fputs(end == 0 ? " Bemessung der Konsolen am Fuß des Treppenlaufs\n0 0 -1 -1\n"_cp
                      : " Bemessung der Konsolen am Kopf des Treppenlaufs\n0 0 -1 -1\n",
             doc);
  std::fputs(kEndOfText, doc);

  if (record->print_additional_info && !(state && state->consoles_explained)) {
    Write_Consoles_Explanation(doc, load_consoles, record->console_load_indirect,
                               Eurocode_Document(record));
    if (state) state->consoles_explained = 1;
  }

  Write_Support_Console(doc, values, dim);
  if (load_consoles) Write_Load_Console(doc, values, dim);
}

}  // namespace

int Console_End_Dimensions_Of(const Stairs_Record* r, int flight_type, int end,
                              Console_End_Dimensions* out) {
  if (!out) return 1;
  *out = Console_End_Dimensions{};
  if (!r || flight_type < 0 || flight_type > 2 || (end != 0 && end != 1)) return 1;

  int foot = 0, head = 1;
  Get_Part_Landing_Types(flight_type, r->flight_count, &foot, &head);
  const int t = end == 0 ? foot : head;

  const Analysed_Stairs_Geometry geo = Analysed_Geometry_Of(r);
  const double x = t == 0 ? geo.foot_rise : geo.remaining_rise;

  double thickness, c, h_k, h_k_load, l_k, a_k, d1_k;
  switch (t) {
    case 0:
      thickness = r->lower_landing_thickness;
      c = r->lower_landing_cover_bottom;
      h_k = r->lower_console_thickness;
      h_k_load = r->lower_load_console_thickness;
      l_k = r->lower_console_length;
      a_k = r->lower_console_bearing_distance;
      d1_k = r->lower_console_axis_distance;
      break;
    case 1:
      thickness = r->upper_landing_thickness;
      c = r->upper_landing_cover_bottom;
      h_k = r->upper_console_thickness;
      h_k_load = r->upper_load_console_thickness;
      l_k = r->upper_console_length;
      a_k = r->upper_console_bearing_distance;
      d1_k = r->upper_console_axis_distance;
      break;
    default:
      thickness = r->intermediate_landing_thickness;
      c = r->intermediate_landing_cover_bottom;
      h_k = r->intermediate_console_thickness;
      h_k_load = r->intermediate_load_console_thickness;
      l_k = r->intermediate_console_length;
      a_k = r->intermediate_console_bearing_distance;
      d1_k = r->intermediate_console_axis_distance;
      break;
  }

  out->landing_type = t;
  out->x = x;
  out->h = thickness + geo.landing_layer[t];
  out->d = out->h - c;
  out->h_k = h_k;
  out->d_k = h_k - d1_k;
  out->e = d1_k + a_k;
  out->landing_thickness = thickness;
  out->h_k_load = h_k_load;
  // The load console is designed on the console's own axis distance.
  out->d_k_load = h_k_load - d1_k;
  out->l_k = l_k;
  out->a_load = l_k - a_k;
  return 0;
}

void Write_Flight_Console_Results(FILE* doc, const Stairs_Record* record, int flight_type,
                                  Result_Body_State* state) {
  if (!doc || !record || flight_type < 0 || flight_type > 2) return;
  if (!record->print_consoles) return;

  const int load_consoles = state ? state->load_consoles_present : Load_Consoles_Present(record);
  const Flight_Result_Block& block = record->flight_results[flight_type];
  if (block.foot_support_console[kConsoleC] > 0.001)
    Write_Console_End(doc, record, flight_type, 0, state, load_consoles);
  if (block.head_support_console[kConsoleC] > 0.001)
    Write_Console_End(doc, record, flight_type, 1, state, load_consoles);
}
