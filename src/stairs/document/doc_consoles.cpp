// Result body: the support and load consoles at the ends of a flight type.
#include "stairs/document/doc_consoles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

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

// The lines of a console block, written through Write_Block_Lines: a line
// wider than the page would have the viewer set the whole block in a
// smaller type, so the lines are wrapped as the body's.
class Block_Lines {
 public:
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text_ += buffer;
  }
  void Put(const char* text) { text_ += text; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A blank the wrapping must not break at while the line is cut.
constexpr char kKeptBlank = '\x01';

// The blanks that hold a figure together: those around "=", and all after
// the arrow, so that "a' = 10.0 cm" goes on whole and the result after its
// arrow ("erf a_s,h = 0.76 cm²/m", "nicht erfüllt!") with its arrow. A line
// breaks between its figures, at the latest before its arrow.
std::string Figures_Kept_Together(const std::string& line) {
  std::string kept = line;
  const char arrow = "ê"_cp[0];
  bool after_arrow = false;
  for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
    after_arrow = after_arrow || kept[i - 1] == arrow;
    if (kept[i] == ' ' && (after_arrow || kept[i + 1] == '=' || kept[i - 1] == '='))
      kept[i] = kKeptBlank;
  }
  return kept;
}

// The block's lines in the body's width; a line that goes on is indented
// four blanks deeper than its own start, so that it stands apart from the
// block's indented lines.
void Write_Block_Lines(FILE* doc, const Block_Lines& lines) {
  const std::string& text = lines.Text();
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const int own = static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
    for (std::string part :
         Wrap_Document_Line(Figures_Kept_Together(line), kDocumentLineWidth, own + 4)) {
      for (char& c : part)
        if (c == kKeptBlank) c = ' ';
      std::fprintf(doc, "%s\n", part.c_str());
    }
    at = end + 1;
  }
}

// The console values of one end as the document prints them.
struct End_Values {
  const Support_Console_Values& support;
  const Load_Console_Values& load;
  const Console_End_Notes& notes;
  const char* support_text;  // never null
  const char* load_text;
  bool ec2;      // the design of EN 1992-1-1: its terms
  double fyd;    // of the set the consoles were designed with
};

End_Values End_Values_Of(const Stairs_Record& record, const Flight_Result_Block& block, int end) {
  const Console_End_Results& results = block.consoles[end];
  const Material_Set& m = record.materials;
  return {results.support,
          results.load,
          results.notes,
          results.support.text ? results.support.text : "",
          results.load.text ? results.load.text : "",
          m.en1992_1_1 != 0 || m.en1992_2 != 0,
          m.rebar && m.n_rebar > 0 ? m.rebar[0].fyd : 0.0};
}

// The ending of a tie line: its required reinforcement, or the emphasised
// note that the design did not determine it. index is the index text of
// "erf a" ("s,h", "s,v" ...).
void Write_Required(Block_Lines& lines, const char* index, double value) {
  if (value >= kNotDetermined)
    lines.Print("erf a╬\\%s╬r = %.2lf cm╬/2╬r/m\n"_cp, index, value);
  else
    lines.Print("╬Herf a╬\\%s╬r╬H nicht ermittelbar!\n"_cp, index);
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
// when there are any, as a_sbü like the arrangement text names them.
void Write_Splitting_Tension(Block_Lines& lines, const Ratio_Name& name, const char* text,
                             double a_to_h, double v_ed, double limit, double as_b, bool ec2,
                             bool from_minimum, double v_rd_max, const char* area, double sigma) {
  lines.Put(" Spaltzugbewehrung:");
  const char* sign = Get_Compare_Sign(static_cast<float>(v_ed), static_cast<float>(limit));
  if (a_to_h > 0.5) {
    // The resistance without shear reinforcement in the term of the code.
    const char* term = ec2 ? "Rd,c" : "Rd,ct";
    lines.Print(" %s\n   %s > 0.5 und V╬\\Ed╬r = %.1f kN/m %s V╬\\%s╬r = %.1f kN/m"_cp,
                text, name.ratio, v_ed, sign, term, limit);
    // Which branch of the resistance decides the verdict.
    if (limit < v_rd_max) {
      if (from_minimum)
        lines.Print(" (Mindestwert V╬\\%s,min╬r)"_cp, term);
      else
        lines.Put(" (ohne Mindestwert)");
    }

  } else {
    lines.Print(" %s\n   %s ¾ 0.5 und V╬\\Ed╬r = %.1f kN/m %s 0.3╬/.╬rV╬\\Rd,max╬r = %.1f kN/m"_cp,
                text, name.ratio, v_ed, sign, limit);
  }
  if (as_b > 0.0) {
    // The index letter is the first character of the arrangement text; an
    // empty text (a design that stopped) has none.
    const char letter[2] = {text[0], '\0'};
    lines.Print("  %s  erf a╬\\sbü,%s╬r = %.2f cm²/m\n"_cp, "ê"_cp, letter, as_b);
  } else {
    lines.Put("\n");
  }
  // The longitudinal stress the resistance without shear reinforcement
  // takes.
  if (a_to_h > 0.5)
    lines.Print("   mit ╠╬\\cd╬r = H / (%s╬/.╬rb) = %.3f MN/m²\n"_cp, area, sigma);
}

// A console beyond a <= h is outside the corbel model: the statement and
// the tie of a cantilever bending design; the larger tie governs. Where
// that is the strut-and-tie model's, the line says that the cantilever does
// not govern and the area above stands, never that the model governs.
void Write_Model_Range(Block_Lines& lines, const Ratio_Name& name, double a_to_h, double tie,
                       double cantilever_tie, double fyd) {
  if (!(a_to_h > 1.0)) return;
  lines.Print(" Modellgrenze:  %s = %.2f > 1.0, außerhalb des Konsolmodells (%s)\n"_cp,
              name.ratio, a_to_h, name.bound);
  if (cantilever_tie < 0.0) {
    lines.Put("   Bemessung als Kragarm: ╬HBiegebemessung nicht möglich!╬H\n"_cp);
    return;
  }
  const bool cantilever = cantilever_tie > tie;
  lines.Print("   Bemessung als Kragarm:  Z╬\\h╬r = %.1f kN/m %s %.1f kN/m, %s"_cp,
              cantilever_tie,
              Get_Compare_Sign(static_cast<float>(cantilever_tie), static_cast<float>(tie)), tie,
              cantilever ? "Kragarm maßgebend"_cp
                         : "Kragarm nicht maßgebend"_cp);
  if (cantilever && fyd > 0.0)
    lines.Print("  %s  erf a╬\\s,h╬r = %.2lf cm╬/2╬r/m"_cp, "ê"_cp,
                10.0 * cantilever_tie / fyd);
  lines.Put("\n");
}

// The strut check, or the note that V_Rd,max was not determined (no
// effective depth); pad is the blank after the colon.
void Write_Strut_Check(Block_Lines& lines, const char* pad, double v_ed, double v_rd_max) {
  if (v_rd_max < 0.0) {
    lines.Print(" Nachweis der Querkraft:%s╬HV╬\\Rd,max╬r╬H nicht ermittelbar!\n"_cp, pad);
    return;
  }
  lines.Print(" Nachweis der Querkraft:%sV╬\\Ed╬r = %.1f kN/m %s V╬\\Rd,max╬r = %.1f kN/m"_cp,
              pad, v_ed, Get_Compare_Sign(static_cast<float>(v_ed), static_cast<float>(v_rd_max)),
              v_rd_max);
  if (v_ed > v_rd_max)
    lines.Print("  %s  ╬Hnicht erfüllt!\n"_cp, "ê"_cp);
  else
    lines.Put("\n");
}

// The lever of the strut-and-tie model and the depth it stands on.
void Write_Lever(Block_Lines& lines, const char* depth, double z0) {
  lines.Print(" Hebelarm:  z╬\\0╬r = %s╬/.╬r(1 - 0.4╬/.╬rV╬\\Ed╬r / V╬\\Rd,max╬r) = %.1lf cm\n"_cp,
              depth, z0);
}

void Write_Block_Title(FILE* doc, const char* title) {
  UVD_setYPositionCM(doc, 1, -0.5f);
  std::fputs("#SHOWTABLE\n0 1 0\n", doc);
  std::fprintf(doc, " %s\n0 0 -1 -1\n", title);
  std::fputs(kEndOfText, doc);
}

// The horizontal tie of the support console as its strut-and-tie model
// takes it: the vertical tie k C (C itself for a direct load introduction)
// over the lever z0 at the distance e, and H on the lever z0 + d1k.
void Write_Support_Horizontal_Tie(Block_Lines& lines, double kappa, double z_h) {
  lines.Put(" Zugbewehrung horizontal:  Z╬\\h╬r = "_cp);
  if (std::fabs(kappa - 1.0) >= 0.005) lines.Print("%.2lf╬/.╬r"_cp, kappa);
  lines.Print("C╬/.╬re/z╬\\0╬r + H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r) = %.1lf kN/m  %s  "_cp, z_h, "ê"_cp);
}

void Write_Support_Console(FILE* doc, const End_Values& v, const Console_End_Dimensions& dim) {
  Write_Block_Title(doc, "Auflagerkonsole");
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0, 0);
  UVD_setYPositionCM(doc, 1, -0.8f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);

  Block_Lines lines;
  const char* arrow = "ê"_cp;
  lines.Print(" Abmessungen:  h = %.1lf cm,  d = %.1lf cm", dim.h, dim.d);
  lines.Print(",  h╬\\k╬r = %.1lf cm,  d╬\\k╬r = h╬\\k╬r - d╬\\1k╬r = %.1lf cm,  e = %.1lf cm\n"_cp,
              dim.h_k, dim.d_k, dim.e);
  lines.Print(" Maximale Auflagerkraft (Bemessung):  C = %.1lf kN/m,  H = 0.2╬/.╬rC = %.1lf kN/m\n"_cp,
              v.support.c, v.notes.h_force);

  const double v_ed = v.support.v_ed, v_rd_max = v.support.v_rd_max;
  // A design that stopped determined no tie: it is reported as failed and
  // none of its ties is printed as a figure.
  const bool failed = v.notes.support_failed != 0;
  if (failed) {
    lines.Put(" ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"_cp);
    lines.Put(" Zugbewehrung horizontal:  ");
    Write_Required(lines, "s,h", -1.0);
    lines.Put(" Zugbewehrung vertikal:  ");
    Write_Required(lines, "s,v", -1.0);
  } else {
    Write_Lever(lines, "d╬\\k╬r"_cp, v.notes.support_z0);
    Write_Support_Horizontal_Tie(lines, v.support.kappa, v.support.z_h);
    Write_Required(lines, "s,h", v.support.as_h);
    Write_Model_Range(lines, Support_Ratio(), v.support.a_to_h, v.support.z_h,
                      v.notes.support_cantilever_tie, v.fyd);
    lines.Print(" Zugbewehrung vertikal:  Z╬\\v╬r = %.2lf╬/.╬rC = %.1lf kN/m  %s  "_cp,
                v.support.kappa, v.support.z_v, arrow);
    Write_Required(lines, "s,v", v.support.as_v);
  }

  if (v.support.z_v1 > 0.001) {
    lines.Print(" Verankerung von A╬\\s,h╬r: Z╬\\v,1╬r = %.1lf kN/m  %s  "_cp, v.support.z_v1, arrow);
    if (v.support.as_v1 >= kNotDetermined)
      lines.Print("erf a╬\\s,v1╬r = %.2lf cm╬/2╬r/m (z╬\\3╬r = %.1lf cm)\n"_cp, v.support.as_v1,
                  v.support.z_3);
    else
      Write_Required(lines, "s,v1", v.support.as_v1);
  }
  if (v.support.z_h1 > 0.001) {
    lines.Print(" zusätzliche Verankerung: Z╬\\h,1╬r = %.1lf kN/m  %s  "_cp, v.support.z_h1, arrow);
    Write_Required(lines, "s,h1", v.support.as_h1);
  }
  if (v.support.z_s > 0.001) {
    lines.Print(" Schrägbewehrung unter ║ = %.2lf°:  Z╬\\s╬r = %.1lf kN/m  %s  "_cp,
                v.support.theta, v.support.z_s, arrow);
    Write_Required(lines, "s,s", v.support.as_s);
  }

  if (!failed)
    Write_Splitting_Tension(lines, Support_Ratio(), v.support_text, v.support.a_to_h, v.support.v_ed,
                            v.support.limit, v.support.as_b, v.ec2,
                            v.notes.support_vrdc_minimum != 0, v_rd_max, "h",
                            v.notes.support_sigma);

  Write_Strut_Check(lines, "  ", v_ed, v_rd_max);

  Write_Block_Lines(doc, lines);
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

void Write_Load_Console(FILE* doc, const End_Values& v, const Console_End_Dimensions& dim) {
  Write_Block_Title(doc, "Lastkonsole");
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0.0f, 0);
  UVD_setYPositionCM(doc, 1, -0.8f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);

  Block_Lines lines;
  const char* arrow = "ê"_cp;
  lines.Print(" Abmessungen:  h = %.1lf cm,  h'╬\\k╬r = %.1lf cm,  "
              "d'╬\\k╬r = h'╬\\k╬r - d╬\\1k╬r = %.1lf cm"_cp,
              dim.landing_thickness, dim.h_k_load, dim.d_k_load);
  lines.Print(",  l╬\\k╬r = %.1lf cm,  a' = %.1lf cm\n"_cp, dim.l_k, dim.a_load);
  lines.Print(" Maximale Auflagerkraft (Bemessung):  C = %.1lf kN/m,  H = 0.2╬/.╬rC = %.1lf kN/m\n"_cp,
              v.support.c, v.notes.h_force);

  // A design that stopped determined no tie: none is printed as a figure.
  const bool failed = v.notes.load_failed != 0 || v.load.as_h < kNotDetermined;
  if (failed) {
    lines.Put(" ╬HKonsolmodell nicht anwendbar, Bemessung nicht möglich!╬H\n"_cp);
    lines.Put(" Zugbewehrung horizontal:  ");
    Write_Required(lines, "s,h", -1.0);
  } else {
    Write_Lever(lines, "d'╬\\k╬r"_cp, v.notes.load_z0);
    lines.Print(" Zugbewehrung horizontal:  Z╬\\h╬r = C╬/.╬ra'/z╬\\0╬r + H╬/.╬r(1 + d╬\\1k╬r/z╬\\0╬r)"
                " = %.1lf kN/m  %s  "_cp,
                v.load.z_h, arrow);
    Write_Required(lines, "s,h", v.load.as_h);
    Write_Model_Range(lines, Load_Ratio(), v.load.a_to_h, v.load.z_h,
                      v.notes.load_cantilever_tie, v.fyd);
  }
  // The hanger at the landing face carries the whole support force up.
  if (v.notes.load_hanger_as > 0.0)
    lines.Print(" Aufhängebewehrung:  Z╬\\v╬r = C = %.1lf kN/m  %s  erf a╬\\s,v╬r = %.2lf cm╬/2╬r/m\n"_cp,
                v.support.c, arrow, v.notes.load_hanger_as);

  if (!failed)
    Write_Splitting_Tension(lines, Load_Ratio(), v.load_text, v.load.a_to_h,
                            v.load.v_ed, v.load.limit,
                            v.load.as_b, v.ec2, v.notes.load_vrdc_minimum != 0,
                            v.load.v_rd_max, "h'╬\\k╬r"_cp, v.notes.load_sigma);

  Write_Strut_Check(lines, " ", v.load.v_ed, v.load.v_rd_max);

  Write_Block_Lines(doc, lines);
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

void Write_Console_End(FILE* doc, const Stairs_Record* record, int flight_type, int end,
                       Result_Body_State* state, int load_consoles) {
  Console_End_Dimensions dim;
  Console_End_Dimensions_Of(record, flight_type, end, &dim);
  const End_Values values = End_Values_Of(*record, record->flight_results[flight_type], end);

  UVD_reserveSpaceCM(doc, 3.0f);
  Write_Outline_Entry(doc, 3, "%s", end == kFoot ? "Bemessung der Konsolen am Fuß des Treppenlaufs"_cp
                                             : "Bemessung der Konsolen am Kopf des Treppenlaufs");
  std::fputs("#SHOWTABLE\n1 0 0\n", doc);
  std::fputs(end == kFoot ? " Bemessung der Konsolen am Fuß des Treppenlaufs\n0 0 -1 -1\n"_cp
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
  if (!r || flight_type < 0 || flight_type >= kFlightTypesMax || (end != 0 && end != 1)) return 1;

  int foot = 0, head = 1;
  Get_Part_Landing_Types(flight_type, r->flight_count, &foot, &head);
  const int t = end == kFoot ? foot : head;

  // The rise of the end's own joint: over the foot step offset at every
  // foot, what the full steps leave at every head.
  const Analysed_Stairs_Geometry geo = Analysed_Geometry_Of(r);
  const double x = end == kFoot ? geo.foot_rise : geo.remaining_rise;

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
  out->h = thickness + geo.end_layer[flight_type][end];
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
  if (!doc || !record || flight_type < 0 || flight_type >= kFlightTypesMax) return;
  if (!record->print_consoles) return;

  const int load_consoles = state ? state->load_consoles_present : Load_Consoles_Present(record);
  const Flight_Result_Block& block = record->flight_results[flight_type];
  if (block.consoles[kFoot].support.c > 0.001)
    Write_Console_End(doc, record, flight_type, 0, state, load_consoles);
  if (block.consoles[kHead].support.c > 0.001)
    Write_Console_End(doc, record, flight_type, 1, state, load_consoles);
}
