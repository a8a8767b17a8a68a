// Result body of the staircase result document: the frame with the order of
// its sections, the consoles explanation and the load-combination table.
#include "stairs/document/doc_body.hpp"

#include <algorithm>
#include <cmath>

#include "document/headlines.hpp"
#include "common/text/cp850.hpp"
#include "document/diagram.hpp"
#include "document/grafic.hpp"
#include "host/layout.h"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/document/doc_consoles.hpp"
#include "stairs/document/doc_flight.hpp"
#include "stairs/document/doc_landings.hpp"
#include "stairs/document/doc_listing.hpp"
#include "stairs/document/doc_loads.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Puts out the results as viewer commands and CP850 text, with position and margins set around
// each block. Write_Results drives the order: flags in the record switch sections on or off, and
// one Result_Body_State goes by pointer to the console sections of every flight type. Those
// sections call back Write_Consoles_Explanation and mark it in the shared state, so it appears at
// most once per body. Long text passes through Wrap_Document_Line, which carries open emphasis
// over a break. Read_Calculation_Notes turns the error list into the lines that Write_Results can
// take as its notes.
constexpr const char* kPlainTableHead = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
// Closes a table block. The writers here put it out before they move the position or the margins
// again, so those commands never land inside a table's text.
constexpr const char* kEndOfText = "#END_OF_TEXT\n";

}  // namespace

namespace {

// Any type other than 0 and 1 comes out as "zwischen", so callers check the range of the type
// first.
const char* Flight_Type_Where(int type) {
  return type == 0 ? "unten" : type == 1 ? "oben" : "zwischen";
}

}  // namespace

std::string Flight_Type_Title(int type, int flight_count) {
  // A single flight needs no number, and a type the staircase does not use gets the plain title
  // instead of a wrong place.
  if (flight_count <= 1 || type < 0 || type >= Flight_Types_In_Use(flight_count))
    return "Treppenlauf";
  return "Treppenlauf " + std::to_string(type + 1) + " (" + Flight_Type_Where(type) + ")" +
         Flight_Type_Places(type, flight_count);
}

std::string Flight_Place_Name(int flight, int type) {
  std::string name = "Lauf " + std::to_string(flight);
  // The section is named only where it differs from the place. Flight 3 of type 1 gives 3 != 2 and
  // so "Lauf 3 = Treppenlauf 2 (oben)"; flight 3 of type 2 gives 3 == 3 and stays "Lauf 3".
  if (type >= 0 && type < kFlightTypesMax && flight != type + 1)
    name += " = Treppenlauf " + std::to_string(type + 1) + " (" + Flight_Type_Where(type) + ")";
  return name;
}

namespace {

// Whether a line's emphasis (╬H, ╬b) is still on at its end: the reset ╬r
// ends it, an inline command ╬{...} leaves it as it is.
bool Emphasis_Open_At_End(const std::string& line) {
  bool on = false;
  // The bound leaves out the last byte: a marker there has no code letter after it to read.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // 0xCE is ╬ in CP850. The cast is needed because a signed char would hold the byte as a
    // negative number and never compare equal.
    if (static_cast<unsigned char>(line[i]) != 0xCE) continue;
    const char code = line[++i];
    // Skips the command's content, so that an H, b or r inside the braces is not taken for a style
    // code. Without a closing brace the index goes to the end of the line and the loop stops.
    if (code == '{') i = std::min(line.find('}', i), line.size());
    if (code == 'H' || code == 'b') on = true;
    if (code == 'r') on = false;
  }
  return on;
}

}  // namespace

// Greedy filling: words are added until the next one would pass the width. With width 10 and
// indent 2, " aaa bbb ccc ddd" gives " aaa bbb" (8 characters), since adding "ccc" would make 12,
// and then "  ccc ddd".
std::vector<std::string> Wrap_Document_Line(const std::string& line, int width, int indent) {
  std::vector<std::string> out;
  const std::string lead(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
  // A line of blanks only has no first word; the start is then its size, and the loop returns the
  // blanks as one line.
  const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
  std::string current = line.substr(0, start);
  bool has_word = false;
  std::size_t at = start;
  // The comparison includes the size, so an empty line still yields one entry and a trailing blank
  // yields a last empty word that keeps it.
  while (at <= line.size()) {
    // A number and its unit stay together: the blank between them is no
    // place to break.
    std::size_t blank = line.find(' ', at);
    // Moves on to the next blank as long as the one found stands between a number and its unit, so
    // "47.4 kN/m" is measured and moved as one word.
    while (blank != std::string::npos && MT_Unit_Follows_Number(line.c_str(), line.size(), blank))
      blank = line.find(' ', blank + 1);
    if (blank == std::string::npos) blank = line.size();
    const std::string word = line.substr(at, blank - at);
    const std::string longer = has_word ? current + " " + word : current + word;
    // The first word is never broken off, which would leave a line of leading blanks only. Empty
    // words come from double blanks; they keep the spacing inside a line but start no new one.
    if (has_word && !word.empty() && MT_String_Length(longer.c_str()) > width) {
      // The blanks at the break end no line; an emphasis open there goes on
      // into the next line (the viewer starts every line in plain type).
      current.erase(std::max(current.find_last_not_of(' ') + 1, start));
      out.push_back(current);
      // The marker is put in after the indent, and the old line is checked before it is
      // overwritten. The word goes in unmeasured, so an overlong one makes an overlong line.
      current = lead + (Emphasis_Open_At_End(current) ? "╬H"_cp : "") + word;
    } else {
      current = longer;
    }
    has_word = true;
    at = blank + 1;
  }
  out.push_back(current);
  return out;
}

std::vector<std::string> Read_Calculation_Notes(FILE* errors) {
  std::vector<std::string> notes;
  // A null stream gives the same empty list as a calculation without notes; the caller cannot tell
  // the two apart.
  if (!errors) return notes;
  // A list that could not be written stays failed: its stream keeps the
  // error for the file's commit to name, which a rewind would clear.
  if (std::fflush(errors) != 0 || std::ferror(errors)) return notes;
  if (std::fseek(errors, 0, SEEK_SET) != 0) return notes;
  std::string line;
  // Handles one raw line and empties it for the next, so the reading loop can go on using the same
  // string.
  auto take = [&notes](std::string& l) {
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
    const std::size_t first = l.find_first_not_of(' ');
    // The table head: its keyword and its layout line of numbers.
    const bool layout = l.find_first_not_of(" 0123456789-.") == std::string::npos;
    // Keeps text only: an empty line, a keyword line such as "#SHOWTABLE" and a layout line such
    // as "0 0 -1 -1" are dropped. A note that starts with a figure stays, as long as it holds some
    // other character, such as a letter.
    if (first != std::string::npos && l[first] != '#' && !layout) notes.push_back(l.substr(first));
    l.clear();
  };
  // The character is held as an int, because as a char the byte 0xFF could not be told from EOF.
  for (int c; (c = std::fgetc(errors)) != EOF;) {
    if (c == '\n')
      take(line);
    else
      line.push_back(static_cast<char>(c));
  }
  // Takes a last line without a line feed. If the file ended with one, the string is empty here
  // and is dropped.
  take(line);
  // Besides putting later output behind the existing lines, the seek is what C requires between
  // reading and writing on the same stream.
  std::fseek(errors, 0, SEEK_END);
  return notes;
}

void Write_Calculation_Notes(FILE* doc, const std::vector<std::string>& notes) {
  if (!doc) return;
  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  UVD_reserveSpaceCM(doc, 2.0f);
  Write_Outline_Entry(doc, 1, "Hinweise und Warnungen");
  std::fputs("#SHOWTABLE\n1 0 0\n Hinweise und Warnungen\n0 0 -1 -1\n", doc);
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  std::fputs(kPlainTableHead, doc);
  // An empty list still prints a sentence, so the section shows that there was nothing to report.
  if (notes.empty())
    std::fputs(" Die Berechnung hat keine Hinweise oder Warnungen ergeben.\n", doc);
  // Every note on its own line, as the error list holds it.
  for (const std::string& note : notes)
    for (const std::string& line : Wrap_Document_Line(" " + note, kDocumentLineWidth, 3))
      std::fprintf(doc, "%s\n", line.c_str());
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

void Write_Results(FILE* doc, const Stairs_Record* record,
                   const std::vector<std::string>* notes) {
  if (!doc || !record) return;
  Set_Plot_Extended_Codes(1);

  // One state for all flight types; a fresh one per flight would repeat the consoles explanation
  // at each of them.
  Result_Body_State state{};
  state.load_consoles_present = Load_Consoles_Present(record) ? 1 : 0;
  state.consoles_explained = 0;
  // Stands for a level flight and remains when the flight output is switched off.
  state.cos_slope = 1.0;

  if (record->print_flight) {
    // The slope is taken from flight type 0 and then serves the whole body. The load summary is
    // nested here, so it needs both print flags.
    state.cos_slope = Analysed_Flight_Geometry(record, 0).cos_slope;
    if (record->print_load_summary) Write_Load_Summary(doc, record, state.cos_slope);
  }

  // The heading and the design basis serve flights and landings alike, so either one brings them
  // in.
  if ((record->print_flight || record->print_landings) && record->print_check_results) {
    Write_Outline_Entry(doc, 1, "Stahlbetonbemessung");
    Write_Design_Basis(doc, record);
  }

  int types = record->calc_state;
  // The index reaches into the record's results per flight type, so the count must not pass
  // kFlightTypesMax. A count of zero or less writes no flight section.
  if (types > kFlightTypesMax) types = kFlightTypesMax;
  for (int i = 0; i < types; ++i)
    if (Write_Flight_Check_Results(doc, record, i) == 1)
      Write_Flight_Console_Results(doc, record, i, &state);

  if (record->print_landings && record->print_check_results) Write_Landing_Plate_Results(doc, record);
  // What the calculation found without stopping, after the last summary.
  if (notes) Write_Calculation_Notes(doc, *notes);
}

// ---- consoles explanation ----------------------------------------------------

namespace {

void Write_Console_Picture(FILE* doc, const char* symbol) {
  std::fputs("#SHOWGRAFIC\n0 0 0\n0 0 0\n", doc);
  std::fputs("-1\n", doc);
  // The doubled percent signs print as single ones, so the viewer receives the literal %FONT% in
  // front of the symbol's file name.
  std::fprintf(doc, "0 10.0 0 3.0\n27 0 3.0 %%FONT%%\\%s.ocm\n", symbol);
  std::fputs("-1\n", doc);
}

}  // namespace

void Write_Consoles_Explanation(FILE* doc, int load_consoles, int load_introduction,
                                int eurocode) {
  if (!doc) return;
  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_setLayout(doc, 0x1012);
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0.0f, 0);
  std::fputs(kPlainTableHead, doc);
  // The paragraph in the lines of the body: a line wider than the page
  // would have the viewer set the whole block in a smaller type.
  std::string paragraph =
      " Konsolen leiten die Last aus dem Treppenlauf in die anschließenden Podestplatten ein."
      " Dazu sind Auflagerkonsolen am Treppenlaufkopf bzw. -fuß angeordnet"_cp;
  // The sentence is still open here; its full stop is added below, after this optional clause.
  if (load_consoles) paragraph += ", während Lastkonsolen den Übergang zur Podestplatte bilden"_cp;
  for (const std::string& line : Wrap_Document_Line(paragraph + ".", kDocumentLineWidth, 1))
    std::fprintf(doc, "%s\n", line.c_str());
  // The consoles are designed by the booklet's strut-and-tie rules under
  // every code (the lever z0 = d (1 - 0.4 VEd / VRd,max), a <= h).
  if (eurocode) {
    std::fputs(" Die Bemessung von Konsolen erfolgt mit Stabwerkmodellen nach DAfStb Heft 525\n", doc);
    std::fputs(" (z╬\\0╬r = d (1 - 0.4 V╬\\Ed╬r / V╬\\Rd,max╬r), a ¾ h╬\\k╬r).\n"_cp, doc);
  } else {
    std::fputs(" Die Bemessung von Konsolen erfolgt nach DAfStb Heft 525.\n", doc);
  }
  std::fputs(kEndOfText, doc);

  // Support console: picture, the text beside it.
  UVD_setYPositionCM(doc, 1, -0.5f);
  // Slot 3 remembers the height before the picture is drawn. Restoring it afterwards starts the
  // text at the same height, beside the picture instead of below it.
  UVD_storeYPosition(doc, 3);
  UVD_setMarginsCM(doc, 1, 10.0f, 0.0f);
  // This choice and the text branch below test the same condition; change them together, or the
  // picture shows another model than the words.
  Write_Console_Picture(doc, load_introduction == 1 ? "akonsole" : "akonsole0");
  UVD_setMarginsChar(doc, 1, 2.0f, 0, 0.0f, 0);
  UVD_restoreYPosition(doc, 3);
  std::fputs(kPlainTableHead, doc);
  std::fputs(" Auflagerkonsole:\n", doc);
  std::fputs(" Maßgebend ist der zugrunde liegende Kraftfluss, der folgendem\n"_cp, doc);
  std::fputs(" Fachwerkmodell entspricht:\n", doc);
  if (load_introduction == 1) {
    std::fputs(" Dabei wird ein Teil der Auflagerkraft über eine schräge Druckstrebe\n"_cp, doc);
    std::fputs(" in horizontale Zh und vertikale Zugstreben Zv zerlegt.\n", doc);
    std::fputs(" Der andere Teil der Auflagerkraft wird über eine vertikale Druckstrebe\n"_cp, doc);
    std::fputs(" in eine schräge Zugstrebe Zs umgelenkt.\n"_cp, doc);
    std::fputs(" Die Verteilungszahl sowie der Neigungswinkel ║ der schrägen Zugstrebe\n"_cp, doc);
    std::fputs(" wird aus den geometrischen Verhältnissen ermittelt.\n"_cp, doc);
  } else {
    std::fputs(" Dabei wird die Auflagerkraft über eine schräge Druckstrebe\n"_cp, doc);
    std::fputs(" in eine horizontale Zh und vertikale Zugstreben Zv, Zv1 umgelenkt.\n", doc);
    std::fputs(" Die Verteilungszahl wird aus den geometrischen Verhältnissen ermittelt.\n"_cp, doc);
  }
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);

  if (load_consoles) {
    UVD_setYPositionCM(doc, 1, -0.5f);
    UVD_setMarginsCM(doc, 1, 10.0f, 0.0f);
    UVD_storeYPosition(doc, 3);
    Write_Console_Picture(doc, "lkonsole");
    UVD_setMarginsChar(doc, 1, 2.0f, 0, 0.0f, 0);
    UVD_restoreYPosition(doc, 3);
    std::fputs(kPlainTableHead, doc);
    std::fputs(" Lastkonsole:\n", doc);
    std::fputs(" Der Kraftverlauf in Lastkonsolen ist abhängig vom Verhältnis\n"_cp, doc);
    std::fputs(" des Lastabstands vom Podestrand zur Podestplattendicke.\n", doc);
    std::fputs(" Bei langen Konsolen (a/h > 0.5) bildet sich ein vertikaler,\n", doc);
    std::fputs(" bei kurzen Konsolen (a/h ¾ 0.5) ein horizontaler Zugbereich aus,\n"_cp, doc);
    std::fputs(" der ggf. entsprechend verbügelt werden muss.\n"_cp, doc);
    std::fputs(" I.A. können Treppenkonsolen unverbügelt ausgeführt werden.\n"_cp, doc);
    std::fputs(kEndOfText, doc);
  }

  UVD_setLayout(doc, 0x1011);
  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// ---- load-combination table --------------------------------------------------

int Eurocode_Document(const Stairs_Record* record) {
  if (!record) return 0;
  // The || binds before the ?:, so either standard alone gives 1.
  return record->materials.en1992_1_1 || record->materials.en1992_2 ? 1 : 0;
}

void Flight_Diagram_Settings(Diagram_Settings* s, double length) {
  // The defaults must come first, as they would overwrite the values set below.
  Diagram_Settings_Defaults(s);
  s->packed_layout = 0;
  s->axis_paper_length = 5.0;
  s->paper_width = 16.0;
  // A length of 400 gives a scale of 0.01. The threshold also keeps a zero length out of the
  // division.
  if (length > kPresent) s->axis_scale = 4.0 / length;
  s->ordinate_scale = -1.0;
  s->margin_symbol_side = 0.8;
  s->left_margin = 0.2;
  s->right_margin = 0.2;
  s->margin_far_side = 0.2;
  s->strip_gap = 0.4;
  s->level_reference = 0.0;
  s->axis_start = 0.0;
  s->axis_end = length;
}

// Fills f in the order of the table's columns. With ψ0 = 0.7 in limit state 0, row 0 gives 1.0,
// 1.0, 1.35, 1.0 and row 1 gives 1.0, 0.7, 1.5, 0.0. The load category has no effect on row 0.
void Load_Combination_Factors(int limit_state, int load_category, int row, double f[4]) {
  if (row == 0) {
    f[0] = 1.0;
    f[1] = 1.0;
    f[2] = limit_state == 0 ? 1.35 : 1.0;
    f[3] = 1.0;
    return;
  }
  const double psi0 = Load_Category_Psi0(load_category);
  const double psi2 = Load_Category_Psi2(load_category);
  switch (limit_state) {
    case 0: f[0] = 1.0; f[1] = psi0; f[2] = 1.5; break;
    // The quasi-permanent combination reduces the leading action too, so ψ2 stands in both
    // columns.
    case 1: f[0] = psi2; f[1] = psi2; f[2] = 1.0; break;
    case 2: f[0] = 1.0; f[1] = psi0; f[2] = 1.0; break;
    default: f[0] = 1.0; f[1] = 1.0; f[2] = 1.0; break;
  }
  // A variable load that acts favourably is left out, whatever the limit state; the permanent load
  // keeps 1.0 because it is always there.
  f[3] = 0.0;
}

void Write_Load_Combination_Table(FILE* doc, int limit_state, int load_category, int eurocode) {
  if (!doc) return;
  UVD_reserveSpaceCM(doc, 2.5f);
  UVD_setLayout(doc, 0x1011);

  // Preset for any limit state that the switch does not name, matching the default branch of
  // Load_Combination_Factors.
  const char* suffix = " (charakteristisch)";
  switch (limit_state) {
    case 0: suffix = " (GZT)"; break;
    case 1: suffix = " (GZG, quasiständige EWK)"_cp; break;
    // EN 1990 names the rare combination of DIN 1055-100 the characteristic one.
    case 2: suffix = eurocode ? " (GZG, charakteristische Kombination)" : " (GZG, seltene EWK)"; break;
    default: break;
  }
  std::fputs("#SHOWTABLE\n0 1 0\n", doc);
  std::fprintf(doc, " Extremierungsvorschrift%s", suffix);
  std::fputs("\n0 0 -1 -1\n", doc);
  std::fputs(kEndOfText, doc);

  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  UVD_setLayout(doc, 0x1012);

  std::fputs("#SHOWTABLE\n0 0 0\n 1 0 -1 -1 3 -1 -1 5 7 -1\n5.4 5.6 17.5\n", doc);
  const char* psi = "©"_cp;     // the viewer shows ψ
  const char* gamma = "└"_cp;   // γ
  // The headings dom, sub, sup and inf must stay in the order of f[0] to f[3], which are printed
  // below without names.
  std::fprintf(doc, " %s  %s╬\\dom╬r  %s╬\\sub╬r  %s╬\\sup╬r  %s╬\\inf╬r\n"_cp, "Einw.", psi, psi,
               gamma, gamma);
  for (int row = 0; row < 2; ++row) {
    double f[4];
    Load_Combination_Factors(limit_state, load_category, row, f);
    std::fprintf(doc, " %3d  ", row + 1);
    std::fprintf(doc, "%6.2lf%6.2lf%6.2lf%6.2lf\n", f[0], f[1], f[2], f[3]);
  }
  std::fputs(kEndOfText, doc);

  UVD_setLayout(doc, 0x1011);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}
