// Result body: the check results of a flight type, its heading and check
// headings, the shared graphic helpers and the design forces of a check.

#include "stairs/document/doc_flight.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "baropts/bar_options.hpp"
#include "document/headlines.hpp"
#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/grafic.hpp"
#include "document/table.hpp"
#include "host/layout.h"
#include "stairs/document/doc_body.hpp"
#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/flight_design.hpp"
#include "stairs/model/stairs_record.hpp"

// ---- selection and values ---------------------------------------------------

Flight_Doc_Selection Flight_Doc_Select(const Stairs_Record* r) {
  // Zero-initialised, so a null record selects nothing at all.
  Flight_Doc_Selection s{};
  if (!r) return s;
  const Bar_Options_Record* o = r->bar_options;
  const bool ec = r->materials.en1992_1_1 != 0;
  // These defaults stand in when the record has no bar options: crack 0 and stress 0 switch both
  // checks off, and restraint kind 3 fails the <= 2 test below. Bending and shear do not read the
  // options and can still be selected.
  int crack = 0, restraint_kind = 3, crack_load = 0, stress = 0;
  double steel_factor = 0.0, concrete_factor = 0.0;
  // The options keep separate values for EC2 and DIN; the same code switch picks all six, so
  // limits of the two codes are never mixed.
  if (o) {
    crack = ec ? o->Ec2_Crack_Check : o->Din_Crack_Check;
    restraint_kind = ec ? o->Ec2_Restraint_Kind : o->Din_Restraint_Kind;
    crack_load = ec ? o->Ec2_Crack_Load_Limit : o->Din_Crack_Load_Limit;
    stress = ec ? o->Ec2_Stress_Check : o->Din_Stress_Check;
    steel_factor = ec ? o->Ec2_Stress_Factor_Steel : o->Din_Stress_Factor_Steel;
    concrete_factor = ec ? o->Ec2_Stress_Factor_Concrete : o->Din_Stress_Factor_Concrete;
  }
  s.bending = r->print_bending_design ? 1 : 0;
  s.shear = Shear_Design_Printed(r) ? 1 : 0;
  // The slenderness block follows the switch by which the flight design ran
  // the check.
  s.slenderness = s.bending && Flight_Slenderness_Checked(r);
  s.crack = r->print_crack_check && crack;
  // The sub-blocks hang on their parent check: without crack there is neither restraint nor crack
  // width, and without stress neither steel nor concrete stress.
  s.restraint = s.crack && r->print_min_reinforcement && restraint_kind <= 2;
  s.crack_width = s.crack && r->print_crack_width_limit && crack_load != 0;
  s.stress = r->print_stress_check && stress;
  s.steel_stress = s.stress && r->print_stress_rebar && steel_factor > 0.01;
  // The design parameters keep the factor as a magnitude (0.6 of f_ck).
  s.concrete_stress = s.stress && r->print_stress_concrete && std::fabs(concrete_factor) > 0.01;
  return s;
}

void Flight_Doc_Compute_Values(const Flight_Result_Block* b, Flight_Doc_Values* v) {
  if (!v) return;
  *v = Flight_Doc_Values{};
  // A null or empty block gives 0 points, so the loop is skipped, all maxima stay at 0 and the
  // factors below become -1.0.
  const int m = Flight_Point_Count(b);
  double max_ved = 0.0, max_steel = 0.0, max_concrete = 0.0;
  for (int k = 0; k < m; ++k) {
    const Flight_Point_Record& p = b->points[k];
    // The maxima run over all four checks of a point, not just the one being printed, so the
    // graphics of every check share one scale and can be compared with each other.
    for (int j = 0; j < 4; ++j) {
      const double* e = p.checks[j].envelope;
      v->max_n = std::fmax(v->max_n, std::fmax(std::fabs(e[kEnvMaxN]), std::fabs(e[kEnvMinN])));
      v->max_v = std::fmax(v->max_v, std::fmax(std::fabs(e[kEnvMaxV]), std::fabs(e[kEnvMinV])));
      v->max_m = std::fmax(v->max_m, std::fmax(std::fabs(e[kEnvMaxM]), std::fabs(e[kEnvMinM])));
    }
    v->largest_reinf = std::fmax(v->largest_reinf, std::fmax(p.as_top_max, p.as_bottom_max));
    if (p.ved_ratio > -0.1) max_ved = std::fmax(max_ved, std::fabs(p.ved_ratio));  // -1: not found
    max_steel = std::fmax(max_steel, std::fmax(std::fabs(p.sigma_s_top), std::fabs(p.sigma_s_bottom)));
    max_concrete = std::fmax(max_concrete, std::fabs(p.sigma_c));
  }
  v->overall = std::fmax(v->max_n, std::fmax(v->max_v, v->max_m));
  const bool overall = v->overall > kPresent;
  // The largest force of all gets an ordinate of 8/3. With max_n 10, max_v 40 and max_m 20,
  // overall is 40, force_scale 0.0667 and the heights are 0.25, 1 and 0.5. A value of -1.0 marks a
  // quantity that is absent; it also keeps the divisions away from zero.
  v->force_scale = overall ? (8.0 / 3.0) / v->overall : -1.0;
  v->height_n = overall && v->max_n > kPresent ? v->max_n / v->overall : -1.0;
  v->height_v = overall && v->max_v > kPresent ? v->max_v / v->overall : -1.0;
  v->height_m = overall && v->max_m > kPresent ? v->max_m / v->overall : -1.0;
  // All reinforcement graphics hang on the largest area r: for r = 10 the scale is 5.4 / 80 =
  // 0.0675.
  const double r = v->largest_reinf;
  const bool has_r = r > kPresent;
  // The thirteenth double of the settings keeps its default 1.0.
  v->reinf_scale = has_r ? (14.4 - 9.0 * 1.0) / (8.0 * r) : -1.0;
  // The next three factors map the largest value of their quantity onto r, so that it can be drawn
  // with reinf_scale. With r = 10 and max_ved = 0.5 the factor is 20, and 0.5 comes out as 10.
  v->ved_factor = has_r && max_ved > kPresent ? r / max_ved : -1.0;
  v->steel_stress_factor = has_r && max_steel > kPresent ? r / max_steel : -1.0;
  v->concrete_stress_factor = has_r && max_concrete > kPresent ? r / max_concrete : -1.0;
}

void Flight_Doc_Settings(const Flight_Result_Block* b, Diagram_Settings* s) {
  if (!s) return;
  const int m = Flight_Point_Count(b);
  // The last position serves as the length of the diagram, which relies on the positions being in
  // ascending order; an empty block passes 0.0.
  Flight_Diagram_Settings(s, m > 0 ? b->positions[m - 1] : 0.0);
}

int Flight_Doc_Prepare(const Stairs_Record* record, int type, Flight_Doc_Context* c) {
  if (!c) return 1;
  *c = Flight_Doc_Context{};
  // The context has already been reset at this point, so after a return of 1 it holds defaults and
  // no pointers. Callers must test the result before using record or block.
  if (!record || type < 0 || type >= kFlightTypesMax) return 1;
  c->record = record;
  c->flight_type = type;
  // The context only points into the record, so the record must outlive it and must not be moved
  // while the document is written.
  c->block = &record->flight_results[type];
  c->selection = Flight_Doc_Select(record);
  Flight_Doc_Compute_Values(c->block, &c->values);
  Flight_Doc_Settings(c->block, &c->settings);
  const int n = record->flight_count;
  // The foot of the flight type: the first flight starts on the left, the
  // last one on the right when the count is even, the middle type (the
  // second flight) on the right.
  const char* side = "unten links";
  // With two flights type 1 starts on the right. With three, type 1 stays on the left and type 2
  // goes to the right; with four, both are on the right.
  if ((type == 1 && n % 2 == 0) || (type == 2 && n >= 3)) side = "unten rechts";
  std::snprintf(c->end_text, sizeof c->end_text,
                (c->block->status & FLIGHT_SIMPLE_BEAM) ? "Podest %s" : "Treppenantritt (%s)", side);
  return 0;
}

// ---- shared helpers -----------------------------------------------------------

int Flight_Point_Count(const Flight_Result_Block* b) {
  // Zero means that the arrays must not be touched: it covers a null block, a count of zero or
  // less and missing arrays. Code that loops up to this count needs no null checks of its own.
  if (!b || b->point_count <= 0 || !b->positions || !b->points) return 0;
  return b->point_count;
}

void Write_Flight_Note(FILE* doc, const char* text) {
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  // The text is passed as an argument and not as the format, because notes may contain percent
  // signs, as the reinforcement ratio note does.
  File_Printf(doc, " %s\n", text);
  std::fputs("#END_OF_TEXT\n", doc);
}

std::string Max_Ratio_Failure_Note(const Stairs_Record* r, double rho, const char* place) {
  const double limit = Max_Reinforcement_Ratio(r);
  // Both ratios are in percent. The margin of 0.0005 absorbs rounding: with a limit of 4.0 a ratio
  // of 4.0004 still passes and 4.001 gives the note. The negated comparison also sends a NaN to
  // the empty result, which means "no failure".
  if (!(rho > limit + 0.0005)) return {};
  char line[400];
  std::snprintf(line, sizeof line,
                "Bewehrungsgrad ╦╬\\s╬r = A╬\\s╬r/(b╬/.╬rh) = %.2f %% mit A╬\\s╬r %s%s "
                "überschreitet den Höchstwert ╦╬\\s,max╬r = %.2f %% (A╬\\s,max╬r = %s, %s)"_cp,
                rho, Ratio_Layers_Word(r), place ? place : "", limit,
                Max_Reinforcement_Bound(r, "A╬\\c╬r"_cp).c_str(), Max_Reinforcement_Rule(r));
  return line;
}

std::string Ratio_Column_Key(const Stairs_Record* r, bool plate) {
  std::string key = " ╦╬\\s╬r = A╬\\s╬r/(b╬/.╬rh) mit A╬\\s╬r "_cp;
  // The wording has to match how the ratio was formed: from one layer alone or from both layers
  // together. For a plate the choice spans the directions as well.
  if (Ratio_Of_Each_Layer(r))
    key += plate ? "der stärksten Lage"_cp : "der stärkeren Lage"_cp;
  else
    key += plate ? "beider Lagen der stärker bewehrten Richtung"_cp : "beider Lagen";
  return key;
}

void Write_Shear_Requirement_Note(FILE* doc, const Stairs_Record* r, double asb, const char* place,
                                  double h, std::vector<std::string>* failures, bool printed) {
  // Without required shear reinforcement nothing is written and the slab depth is not looked at
  // either.
  if (!(asb > kPresent)) return;
  char line[240];
  std::snprintf(line, sizeof line, "Querkraftbewehrung erforderlich: a╬\\sb╬r = %.2f cm²/m²%s"_cp,
                asb, place ? place : "");
  // The printed flag only silences the notes. The depth check below still runs, so that a failure
  // reaches the list even when the shear block is not printed.
  if (printed) Write_Flight_Note(doc, line);
  bool failure = false;
  // The buffer is reused for the depth note; this is possible because the first note has already
  // been written out.
  if (!Shear_Slab_Depth_Note(r, h, line, sizeof line, &failure)) return;
  // A failure goes to the caller's list instead of the document. If no list was passed, it is
  // written as an ordinary note, provided that printing is on.
  if (failure && failures)
    failures->emplace_back(line);
  else if (printed)
    Write_Flight_Note(doc, line);
}

void Write_Error_Frame_Lines(FILE* doc, const char* message, bool wide) {
  const char* full = wide ? " ╬H>>>>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<<<\n"_cp
                          : " ╬H>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<\n"_cp;
  const char* empty = wide ? " ╬H>>>                                 <<<\n"_cp
                           : " ╬H>>>                            <<<\n"_cp;
  std::fputs(full, doc);
  std::fputs(empty, doc);
  // The message is written as it stands, so it must bring its own line end; otherwise the lower
  // empty line of the frame would be appended to it.
  std::fputs(message, doc);
  std::fputs(empty, doc);
  std::fputs(full, doc);
}

void Write_Error_Frame(FILE* doc, const char* message, bool wide) {
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  Write_Error_Frame_Lines(doc, message, wide);
  std::fputs("#END_OF_TEXT\n", doc);
}

void Write_Flight_Error_Frame(FILE* doc, const char* message, int wide) {
  // The space is requested before the frame is opened, so that the request covers the whole frame.
  UVD_reserveSpaceCM(doc, 3.0f);
  Write_Error_Frame(doc, message, wide != 0);
}

void Set_Flight_Column(UVD_Table_Column* c, const char* head, const char* unit, int width,
                       int decimals, const double* values, int marker) {
  std::snprintf(c->head, sizeof c->head, "%s", head);
  std::snprintf(c->unit, sizeof c->unit, "%s", unit);
  c->width = width;
  c->decimals = decimals;
  // Head and unit are copied, but the values are only referenced. The array must stay alive until
  // the table has been written.
  c->values = values;
  c->underline_mode = marker;
}

// Bit 8 is set in both cases; the minimal print extent adds 0x100.
int Table_Flag_Word(const Stairs_Record* r) { return r->print_extent_minimal ? 0x108 : 8; }

// Picks the rows that a shortened table keeps: for each column of numbers the row of its maximum
// and of its minimum, plus every failed row. The result holds 1 for a row to keep and has one
// entry per table row.
std::vector<int> Minimal_Table_Rows(int rows, const std::vector<const double*>& numbers,
                                    const std::vector<char>& failed,
                                    const std::vector<const std::vector<char>*>& words) {
  std::vector<int> mask(static_cast<size_t>(rows > 0 ? rows : 0), 0);
  if (rows <= 0) return mask;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const double* v = numbers[i];
    if (!v) continue;
    // The words run parallel to the number columns but may be fewer. A set entry means that the
    // cell shows a word instead of its number, so it cannot be an extreme value.
    const std::vector<char>* word = i < words.size() ? words[i] : nullptr;
    const auto value = [word](int k) {
      return !word || k >= static_cast<int>(word->size()) || !(*word)[k];
    };
    int lo = -1, hi = -1;
    for (int k = 0; k < rows; ++k) {
      if (!value(k)) continue;
      if (hi < 0 || v[k] > v[hi]) hi = k;
      if (lo < 0 || v[k] < v[lo]) lo = k;
    }
    // A column that shows only words marks no row.
    if (hi < 0) continue;
    // Values that differ only within the tie tolerance count as equal, and the first such row
    // wins. With 5.0, 3.0 and 5.00001 the strict search finds row 2; if the tolerance covers the
    // difference, row 0 is kept instead. Without this step rounding noise would decide which row
    // is printed.
    for (int k = 0; k < hi; ++k)
      if (value(k) && v[hi] - v[k] <= Document_Tie_Tolerance(v[hi], v[k])) {
        hi = k;
        break;
      }
    for (int k = 0; k < lo; ++k)
      if (value(k) && v[k] - v[lo] <= Document_Tie_Tolerance(v[lo], v[k])) {
        lo = k;
        break;
      }
    // Both marks may fall on the same row, for instance in a constant column, which then keeps
    // only its first row.
    mask[hi] = mask[lo] = 1;
  }
  // Failed rows stay visible whatever their values are; the list may be shorter than the table.
  for (int k = 0; k < rows && k < static_cast<int>(failed.size()); ++k)
    if (failed[k]) mask[k] = 1;
  return mask;
}

// Builds one diagram record per definition, draws them together under the caption and releases the
// segments again. Returns 0 when drawn and 1 when a note was written in place of the graphic.
int Draw_Flight_Graphic(FILE* doc, Flight_Doc_Context* c, int count, const Flight_Record_Def* defs,
                        double first, double second, double scale, const char* caption) {
  const int m = Flight_Point_Count(c->block);
  UVD_reserveSpaceCM(doc, 6.0f);
  // A segment joins two neighbouring points, so fewer than two points leave nothing to draw.
  if (m < 2) {
    Write_Flight_Note(doc, "Grafik nicht ausgegeben: zu wenige Ergebnispunkte");
    return 1;
  }
  Diagram_Record records[kFlightGraphicRecords];
  // Limits the count to the fixed array above; the build, draw and release loops all use the
  // limited value.
  if (count > kFlightGraphicRecords) count = kFlightGraphicRecords;
  bool failed = false;
  for (int r = 0; r < count; ++r) {
    const Flight_Record_Def& s = defs[r];
    Diagram_Record& d = records[r];
    Diagram_Init(&d, 0, 0);
    d.value_kind = s.kind;
    d.area_pattern = -1;
    d.inner_pattern = -1;
    d.colour_mode = s.sixth;
    for (int part = 0; part < 2; ++part) {
      const Flight_Series_Def& series = part == 0 ? s.first : s.second;
      // A definition may use only its first series; the part without values gets no segments.
      if (!series.values) continue;
      auto* segments = static_cast<Diagram_Segment*>(MEM_CALLOC(m, sizeof(Diagram_Segment)));
      if (!segments) {
        // The loop goes on instead of returning, so that the remaining records are still
        // initialised and the release loop at the end sees all of them.
        failed = true;
        continue;
      }
      Init_Diagram_Segments(m, segments);
      // m points give m - 1 segments: five points fill segments 0 to 3. The last array element
      // keeps its initial state and is not counted in count1 or count2.
      for (int k = 0; k + 1 < m; ++k) {
        Diagram_Segment& g = segments[k];
        g.start = c->block->positions[k];
        g.end = c->block->positions[k + 1];
        g.main_pair[0] = series.values[k];
        g.main_pair[1] = series.values[k + 1];
        // The band is the second line of the same series, for example the smaller of the two
        // extreme values.
        if (series.band) {
          g.second_pair[0] = series.band[k];
          g.second_pair[1] = series.band[k + 1];
        }
      }
      char* symbol = part == 0 ? d.symbol1 : d.symbol2;
      char* index = part == 0 ? d.index1 : d.index2;
      std::snprintf(symbol, part == 0 ? sizeof d.symbol1 : sizeof d.symbol2, "%s", series.name);
      std::snprintf(index, part == 0 ? sizeof d.index1 : sizeof d.index2, "%s", series.index);
      if (part == 0) {
        d.count1 = m - 1;
        d.segments1 = segments;
        // A factor of -1.0 stands for an absent quantity and leaves the default from the
        // initialisation in place.
        if (series.height_factor > 0.0) d.factor1 = series.height_factor;
      } else {
        d.count2 = m - 1;
        d.segments2 = segments;
        if (series.height_factor > 0.0) d.factor2 = series.height_factor;
      }
    }
  }
  if (failed) {
    Write_Flight_Note(doc, "Grafik nicht ausgegeben: zu wenig Speicher");
  } else {
    std::fputs(caption, doc);
    UVD_setYPositionCM(doc, 1, -1.0f);
    Set_Plot_Fill_Patterns(1);
    c->settings.first_strip_offset = first;
    c->settings.strip_step = second;
    c->settings.ordinate_scale = scale;
    Diagram_Draw(doc, c->settings, nullptr, count, records);
    // The settings belong to the context and serve further graphics, so the scale of this one is
    // taken back after drawing.
    c->settings.ordinate_scale = -1.0;
  }
  // Reached on success and on failure alike, so segments allocated before a failed request are
  // released too.
  for (int r = 0; r < count; ++r) {
    MEM_FREE(records[r].segments1);
    MEM_FREE(records[r].segments2);
  }
  return failed ? 1 : 0;
}

std::string Flight_Caption(const Flight_Doc_Context* c, const std::string& first_line,
                           const std::string& note) {
  // The first line must end with its own line break, while the note must not: the sentence about
  // the graphic continues on the same line. The end text comes from Flight_Doc_Prepare, which has
  // to run first.
  std::string s = "#SHOWTABLE\n0 1 1\n";
  s += first_line;
  s += note;
  s += " in der Grafik gilt:  oben = ";
  s += c->end_text;
  s += "\n0 0 -1 -1\n#END_OF_TEXT\n";
  return s;
}

// ---- the flight type ------------------------------------------------------------

namespace {

void Write_Flight_Heading(FILE* doc, const Flight_Doc_Context& c) {
  const Stairs_Record* r = c.record;
  // Several flights are told apart by their type title. A single flight gets the plain heading,
  // and a single simple beam gets none.
  if (r->flight_count > 1) {
    const std::string title = Flight_Type_Title(c.flight_type, r->flight_count);
    Write_Outline_Entry(doc, 2, "%s", title.c_str());
    File_Printf(doc, "#SHOWTABLE\n1 0 0\n %s\n0 0 -1 -1\n#END_OF_TEXT\n", title.c_str());
    UVD_setYPositionCM(doc, 1, -0.5f);
  } else if (!(c.block->status & FLIGHT_SIMPLE_BEAM)) {
    Write_Outline_Entry(doc, 2, "Treppenlauf");
    std::fputs("#SHOWTABLE\n1 0 0\n Treppenlauf\n0 0 -1 -1\n#END_OF_TEXT\n", doc);
    UVD_setYPositionCM(doc, 1, -0.5f);
  }
}

void Write_Check_Heading(FILE* doc, const Flight_Doc_Context& c, int slot) {
  // The check number is tied to the slot and not to the order of printing: if only the crack check
  // is printed, it is still number 2.
  if (slot == 0) {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Biege%sbemessung", 1,
                        c.selection.shear ? "- und Schub" : "");
    std::fputs("#SHOWTABLE\n1 0 0\n", doc);
    File_Printf(doc, " Nachweis %d: Biege", 1);
    if (c.selection.shear) std::fputs("- und Schub", doc);
    std::fputs("bemessung\n", doc);
  } else if (slot == 1) {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Rissnachweis", 2);
    File_Printf(doc, "#SHOWTABLE\n1 0 0\n Nachweis %d: Rissnachweis\n", 2);
  } else {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Spannungsnachweis", 3);
    File_Printf(doc, "#SHOWTABLE\n1 0 0\n Nachweis %d: Spannungsnachweis\n", 3);
  }
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.8f);
}

}  // namespace

bool Check_Selected(const Flight_Doc_Selection& s, int slot) {
  return (slot == 0 && s.bending) || (slot == 1 && s.crack) || (slot == 2 && s.stress);
}

bool Check_Ran(const Stairs_Record* record, int slot) {
  // Asks the selection of the analysis, whereas Check_Selected looks at what is selected for the
  // document.
  return record && Compute_Stairs_Check_Selection(record).Runs(slot);
}

// Writes the whole result body of one flight type. Returns 0 if the type is not to be output or
// cannot be prepared, otherwise 1.
int Write_Flight_Check_Results(FILE* doc, const Stairs_Record* record, int type) {
  if (!doc || !record || type < 0 || type >= kFlightTypesMax) return 0;
  const Flight_Doc_Selection sel = Flight_Doc_Select(record);
  if (!record->print_check_results) return 0;
  // The summary switch alone is enough to go on, even with no check selected.
  if (!sel.bending && !sel.crack && !sel.stress && !record->print_check_summary) return 0;
  // With the flight output switched off nothing is written, but the type still counts as handled.
  if (!record->print_flight) return 1;
  if (!Flight_Type_Results_Printed(record, type)) return 0;

  Flight_Doc_Context c;
  if (Flight_Doc_Prepare(record, type, &c) != 0) return 0;
  UVD_reserveSpaceCM(doc, 3.0f);
  Write_Flight_Heading(doc, c);

  const Flight_Result_Block* b = c.block;
  // The callback numbers the two faces of all points in one sequence: even is top, odd is bottom.
  // Index 7 is the bottom face of point 3, hence twice the point count. The call fills c.printed,
  // which decides the slots written below.
  Checks_To_Print(record, sel, 2 * Flight_Point_Count(b),
                  [b](int j, int i) {
                    const Flight_Point_Check& check = b->points[i / 2].checks[j];
                    return i % 2 ? check.bottom : check.top;
                  },
                  c.printed, &c.shear_printed);
  // Runs once before the loop, when the printed checks are known and before any of their tables is
  // written.
  Plan_Flight_Minimal_Tables(&c);
  int printed = 0;
  for (int slot = 0; slot < 3; ++slot) {
    if (!c.printed[slot]) continue;
    Write_Check_Heading(doc, c, slot);
    if (record->print_additional_info)
      Write_Load_Combination_Table(doc, slot, record->live_load_category,
                                   Eurocode_Document(record));
    ++printed;
    Write_Flight_Design_Forces(doc, &c, slot);
    // A nonzero result ends the output of this check, so no maxima follow; the check has already
    // been counted as printed.
    if (Write_Flight_Check_Reinforcement(doc, &c, slot) != 0) continue;
    if (record->print_max_reinforcement) Write_Flight_Check_Maxima(doc, &c, slot);
  }
  // A summary compares checks with each other and is therefore written only from two printed
  // checks on.
  if (record->print_check_summary && printed > 1) Write_Flight_Check_Summary(doc, &c);
  if (sel.slenderness) Write_Flight_Slenderness(doc, record, c.block);
  return 1;
}

// ---- design forces and support forces of a check ----------------------------------

void Write_Flight_Design_Forces(FILE* doc, Flight_Doc_Context* c, int slot) {
  // Slot 3 is accepted here although the loop above stops at 2, since each point carries four
  // checks.
  if (!doc || !c || !c->record || !c->block || slot < 0 || slot > 3) return;
  const Stairs_Record* r = c->record;
  const Flight_Result_Block* b = c->block;
  if (!r->print_design_values) return;
  const int m = Flight_Point_Count(b);
  const bool simple = (b->status & FLIGHT_SIMPLE_BEAM) != 0;

  if (r->print_internal_forces && r->print_graphics_a && r->print_design_flight_graphic) {
    std::string first = " Extremale Bemessungsgrößen "_cp;
    if (!simple) first += "im Treppenlauf ";
    first += "[kN/m, kNm/m]\n";
    std::string note;
    if (b->status & FLIGHT_SPAN_MOMENT_SINGLE)
      note = " Das maximale Feldmoment wurde am gelenkig gelagerten Treppenlauf ermittelt. ";
    // Per point the ordinate of larger magnitude first, the maximum on a tie.
    std::vector<double> big[3], small[3];
    static const int kMax[3] = {kEnvMaxN, kEnvMaxV, kEnvMaxM};
    static const int kMin[3] = {kEnvMinN, kEnvMinV, kEnvMinM};
    for (int q = 0; q < 3; ++q) {
      // The vectors must live until the graphic is drawn, as the definitions below only point to
      // their data. With no points they stay empty and the drawing helper writes its note instead.
      big[q].resize(static_cast<size_t>(m));
      small[q].resize(static_cast<size_t>(m));
      for (int k = 0; k < m; ++k) {
        const double hi = b->points[k].checks[slot].envelope[kMax[q]];
        const double lo = b->points[k].checks[slot].envelope[kMin[q]];
        // A maximum of 12 and a minimum of -30 give big = -30 and small = 12; the signs are kept.
        const bool max_first = std::fabs(hi) >= std::fabs(lo);
        big[q][k] = max_first ? hi : lo;
        small[q][k] = max_first ? lo : hi;
      }
    }
    const double heights[3] = {c->values.height_n, c->values.height_v, c->values.height_m};
    static const char* const kNames[3] = {"min/max N", "min/max V", "min/max M"};
    Flight_Record_Def defs[3];
    for (int q = 0; q < 3; ++q) {
      defs[q] = Flight_Record_Def{};
      defs[q].kind = 5;
      defs[q].sixth = 1;
      // The larger ordinate is the main line and the smaller one its band, so both extremes appear
      // in one strip.
      defs[q].first = {kNames[q], "", big[q].data(), small[q].data(), heights[q]};
    }
    // The offset 8/3 is half the step 16/3 and equals the height to which force_scale brings the
    // largest force. The three strips thus lie at 8/3, 8 and 40/3.
    Draw_Flight_Graphic(doc, c, 3, defs, 8.0 / 3.0, 16.0 / 3.0, c->values.force_scale,
                        Flight_Caption(c, first, note).c_str());
  }

  if (r->print_internal_forces && r->print_tables_a && r->print_design_table) {
    UVD_reserveSpaceCM(doc, 3.0f);
    // Compared with the 0x380 set after the table, this leaves out bit 0x100 while the table is
    // written.
    UVD_setFlags(doc, 0x280);
    std::fputs("#SHOWTABLE\n0 1 1\n Extremale Bemessungsgrößen "_cp, doc);
    if (!simple) std::fputs("im Treppenlauf", doc);
    std::fputs("\n kursiv: maßgebender Wert der Spalte\n0 0 -1 -1\n#END_OF_TEXT\n"_cp, doc);
    UVD_setYPositionCM(doc, 1, -0.8f);
    // The indent stays in force until it is set back, so the reset after the table must be reached
    // in every branch.
    UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
    if (m > 0) {
      static const int kIndex[6] = {kEnvMinN, kEnvMaxN, kEnvMinV, kEnvMaxV, kEnvMinM, kEnvMaxM};
      double* values[6] = {};
      bool ok = true;
      for (int q = 0; q < 6; ++q) {
        // The envelope stores the values point by point, but a table column needs them contiguous;
        // each quantity is therefore copied into its own array. A failure is only noted, and all
        // six pointers are released below.
        values[q] = static_cast<double*>(MEM_CALLOC(m, sizeof(double)));
        if (!values[q]) ok = false;
      }
      UVD_Table_Column* columns = nullptr;
      if (ok) ok = Alloc_Table_Columns(16, &columns) != nullptr;
      if (ok) {
        for (int q = 0; q < 6; ++q)
          for (int k = 0; k < m; ++k) values[q][k] = b->points[k].checks[slot].envelope[kIndex[q]];
        // kIndex alternates minimum and maximum, while the table lists the three minima first. The
        // columns therefore take values 0, 2, 4 and then 1, 3, 5.
        Set_Flight_Column(&columns[0], "s", "m", 6, 3, b->positions, 0);
        Set_Flight_Column(&columns[1], "min N", "kN/m", 8, 2, values[0], 2);
        Set_Flight_Column(&columns[2], "min V", "kN/m", 8, 2, values[2], 2);
        Set_Flight_Column(&columns[3], "min M", "kNm/m", 8, 2, values[4], 2);
        Set_Flight_Column(&columns[4], "max N", "kN/m", 8, 2, values[1], 2);
        Set_Flight_Column(&columns[5], "max V", "kN/m", 8, 2, values[3], 2);
        Set_Flight_Column(&columns[6], "max M", "kNm/m", 8, 2, values[5], 2);
        UvdTabelle(doc, 7, m, columns, nullptr, nullptr, 0, Table_Flag_Word(r), nullptr, nullptr,
                   0, nullptr);
      } else {
        Write_Flight_Note(doc, "Tabelle nicht ausgegeben: zu wenig Speicher");
      }
      // The columns point to the value arrays, so both are released only after the table has been
      // written.
      if (columns) Mem_Free_Null(&columns);
      for (double* v : values) MEM_FREE(v);
    }
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
    UVD_setFlags(doc, 0x380);
  }

  // The support forces have their own switch but also need both table switches; they do not depend
  // on the internal forces being printed.
  if (r->print_support_forces && r->print_tables_a && r->print_design_table) {
    UVD_reserveSpaceCM(doc, 3.0f);
    std::fputs("#SHOWTABLE\n0 1 1\n Extremale Auflagerkräfte (Bemessung)\n"_cp, doc);
    std::fputs(" unten (Lager A) und oben (Lager B), Auflagerdruck positiv\n", doc);
    std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
    UVD_setYPositionCM(doc, 1, -0.8f);
    UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
    UVD_Table_Column* columns = nullptr;
    if (Alloc_Table_Columns(16, &columns) != nullptr) {
      const double* f = b->check_results[slot];
      // Each column gets the address of a single value in the result block. That is enough because
      // the table has exactly one row, and nothing needs to be copied or released.
      auto at = [f](int x, int end) { return &f[Flight_Check_Support(x, end)]; };
      Set_Flight_Column(&columns[0], "min A╬\\V╬r"_cp, "kN/m", 8, 2, at(kMinimum, 0), 0);
      Set_Flight_Column(&columns[1], "max A╬\\V╬r"_cp, "kN/m", 8, 2, at(kMaximum, 0), 0);
      Set_Flight_Column(&columns[2], "min B╬\\V╬r"_cp, "kN/m", 8, 2, at(kMinimum, 1), 0);
      Set_Flight_Column(&columns[3], "max B╬\\V╬r"_cp, "kN/m", 8, 2, at(kMaximum, 1), 0);
      UvdTabelle(doc, 4, 1, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
      Mem_Free_Null(&columns);
    } else {
      Write_Flight_Note(doc, "Tabelle nicht ausgegeben: zu wenig Speicher");
    }
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  }
}
