// Result body: the landing loop, the heading of a landing, its support forces
// per point and per support bench, and the check headings with the design
// values of a check.

#include "stairs/document/doc_landings.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/headlines.hpp"
#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/table.hpp"
#include "host/layout.h"
#include "stairs/document/doc_body.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Ends a block that #SHOWTABLE opened. It brings its own line break but none before it, so the
// text written ahead of it must already end its last line.
constexpr const char* kEndOfText = "#END_OF_TEXT\n";

// A null block, a null array and a negative count all give 0, so loops bounded by this count can
// index the supports without a further test.
int Support_Count(const Landing_Result_Block* b) {
  return b && b->supports && b->support_count > 0 ? b->support_count : 0;
}

int Node_Count(const Landing_Result_Block* b) {
  return b && b->nodes && b->node_count > 0 ? b->node_count : 0;
}

// One line of text in a table block of its own.
void Write_Envelope_Note(FILE* doc, const char* text) {
  // The three figures after #SHOWTABLE count the heading lines that follow, by kind, before "0 0
  // -1 -1". Here there is one line of the third kind, so the text must not contain a line break.
  File_Printf(doc, "#SHOWTABLE\n0 0 1\n%s\n0 0 -1 -1\n", text);
  std::fputs(kEndOfText, doc);
}

// The values of a marked column that differ from the column's extreme by
// rounding alone take the extreme itself, so that the table marks the first
// of them, as it does among equal values (their figures are the same).
// marker: 1 largest, -1 smallest, 2 and -2 by magnitude, 3 both magnitudes.
void Settle_Ties(std::vector<double>& values, int marker) {
  // Works in two passes: the first finds the extreme by the sign of kind, the second pulls every
  // value within the tolerance onto it. The passes cannot be merged, because the extreme is not
  // final until the last value has been seen.
  auto settle = [&values](int kind) {
    const bool magnitude = kind == 2 || kind == -2;
    auto key = [magnitude](double v) { return magnitude ? std::fabs(v) : v; };
    // Codes of 1e99 and more in magnitude are neither candidates for the extreme nor altered. A
    // NaN fails the comparison as well and stays as it is.
    auto counted = [](double v) { return std::fabs(v) < 1e99; };  // not a left-out code
    bool any = false;
    double best = 0.0;
    for (double v : values) {
      if (!counted(v)) continue;
      const double k = key(v);
      // The first counted value is taken whatever its size, so the initial 0.0 of best never
      // competes. A column of purely negative values therefore still finds its true maximum.
      if (!any || (kind > 0 ? k > best : k < best)) best = k;
      any = true;
    }
    if (!any) return;
    for (double& v : values) {
      if (!counted(v)) continue;
      const double k = key(v);
      // By magnitude the sign of each value is kept: with a best of 5.0000001 and a tolerance that
      // covers the gap, -5.0 becomes -5.0000001. Without copysign, a negative value would change
      // its sign in the printed table.
      if (k != best && std::fabs(k - best) <= Document_Tie_Tolerance(k, best))
        v = magnitude ? std::copysign(best, v) : best;
    }
  };
  switch (marker) {
    case 1: case -1: case 2: case -2: settle(marker); break;
    // Smallest magnitudes are settled first, then the largest; the second run works on values the
    // first may already have moved.
    case 3: settle(-2); settle(2); break;
    default: break;
  }
}

}  // namespace

// ---- tables and graphics -------------------------------------------------------

Landing_Column Landing_Number_Column(const char* head, const char* unit, int width, int decimals,
                                     int marker, std::vector<double> values) {
  Landing_Column c;
  c.head = head;
  c.unit = unit;
  c.width = width;
  c.decimals = decimals;
  c.marker = marker;
  c.values = std::move(values);
  // Must run on c.values, since the parameter has been moved from by now. The column therefore
  // holds settled values, which are also the ones Landing_Table_Rows later selects rows from.
  Settle_Ties(c.values, marker);
  c.text = nullptr;
  c.text_size = 0;
  return c;
}

Landing_Column Landing_Row_Number_Column() {
  // The column carries no values, so the table routine receives a null pointer for it, and the
  // choice of minimal rows passes over it.
  return Landing_Number_Column("", "ZZ", 4, 0, 0, {});
}

// Gives the row mask of a minimal table, or an empty vector when bit 0x100 is not set or there are
// no rows; the caller reads empty as "no mask". The rows in keep are treated like rows with a
// failed cell.
std::vector<int> Landing_Table_Rows(int rows, const std::vector<Landing_Column>& defs,
                                    int flag_word, const std::vector<char>* keep) {
  if (!(flag_word & 0x100) || rows <= 0) return {};
  // One mark per row, gathered from all columns: a single failed cell in any column marks the
  // whole row.
  std::vector<char> failed(static_cast<size_t>(rows), 0);
  std::vector<const double*> numbers;
  std::vector<const std::vector<char>*> words;
  for (const Landing_Column& d : defs) {
    // Only columns with exactly one number per row take part; text columns and the row number
    // column have none. numbers and words grow together, so the same index means the same column
    // in both, with null standing for a column without words.
    if (static_cast<int>(d.values.size()) == rows) {
      numbers.push_back(d.values.data());
      // These are pointers into defs, not copies, so defs must stay unchanged until
      // Minimal_Table_Rows has returned.
      words.push_back(d.words.empty() ? nullptr : &d.words);
    }
    // Bounded by both lengths, because a column's failed list may be shorter than the table or
    // empty.
    for (size_t k = 0; k < d.failed.size() && k < failed.size(); ++k)
      if (d.failed[k]) failed[k] = 1;
  }
  if (keep)
    for (size_t k = 0; k < keep->size() && k < failed.size(); ++k)
      if ((*keep)[k]) failed[k] = 1;
  return Minimal_Table_Rows(rows, numbers, failed, words);
}

// The table columns only borrow the number and text buffers of defs. Those buffers, including the
// one behind a text column, must live until this call returns.
void Write_Landing_Table(FILE* doc, int rows, const std::vector<Landing_Column>& defs,
                         int flag_word, const std::vector<char>* keep) {
  const int n = static_cast<int>(defs.size());
  UVD_Table_Column* columns = nullptr;
  // On failure a note is printed where the table would have stood, so the gap shows in the
  // document. This return comes before the tie tolerance is set, so there is nothing to restore.
  if (Alloc_Table_Columns(std::max(16, n), &columns) == nullptr) {
    Write_Flight_Note(doc, "Tabelle nicht ausgegeben: zu wenig Speicher");
    return;
  }
  for (int i = 0; i < n; ++i) {
    const Landing_Column& d = defs[i];
    UVD_Table_Column& c = columns[i];
    // Heads and units are copied into fixed arrays; one that is too long is cut off but still
    // terminated.
    std::snprintf(c.head, sizeof c.head, "%s", d.head.c_str());
    std::snprintf(c.unit, sizeof c.unit, "%s", d.unit.c_str());
    c.width = d.width;
    c.decimals = d.decimals;
    c.underline_mode = d.marker;
    // Text takes precedence over numbers when a column has both. A column with neither passes
    // null.
    if (d.text)
      c.values = d.text;
    else if (!d.values.empty())
      c.values = d.values.data();
    else
      c.values = nullptr;
  }
  // A failed cell is a text, which the table's own choice of rows passes
  // over, and so is the whole column it stands in: a minimal table's rows
  // are given as a mask, the same the landing's plan of its minimal tables
  // reads.
  const std::vector<int> mask = Landing_Table_Rows(rows, defs, flag_word, keep);
  // With a mask the rows are already chosen, so the bit is cleared to keep the table from choosing
  // again. If no mask came back, the flag word goes through unchanged.
  if (!mask.empty()) flag_word &= ~0x100;
  // The rows that hold a column's extreme are chosen as its marks are:
  // values equal but for rounding tie, and the first stands for them.
  Set_Table_Tie_Tolerance(Document_Tie_Tolerance);
  UvdTabelle(doc, n, rows > 0 ? rows : 0, columns, mask.empty() ? nullptr : mask.data(), nullptr,
             0, flag_word, nullptr, nullptr, 0, nullptr);
  // The tolerance is set without reference to a document or table, so it would outlast this one.
  // It is taken back so that tables written elsewhere do not inherit it.
  Set_Table_Tie_Tolerance(nullptr);
  Mem_Free_Null(&columns);
}

// Prepares settings before they go to Landing_Contour. The minimum starts at 1e100 and the maximum
// at -1e100, an empty range that any real value widens on both sides.
void Landing_Contour_Group(Contour_Plot_Settings* s) {
  Init_Contour_Settings(s);
  s->range_min = 1e100;
  s->range_max = -1e100;
  s->draw_width = 7.5;
  s->draw_height = 5.0;
}

// Collects the marks drawn on a contour plot: the support lines with their group numbers, and the
// strips where flights join. Coordinates stay in the block's own units, and a null block gives
// marks as they are by default.
Contour_Plate_Marks Landing_Plate_Marks(const Landing_Result_Block* b) {
  Contour_Plate_Marks m;
  if (!b) return m;
  std::vector<int> index;
  std::vector<double> s;
  for (int g = 0; g < 4; ++g) {
    // Groups without a support line are skipped, so the wall entries are packed while wall_number
    // keeps the group number. With lines only for groups 1 and 3, entries 0 and 1 carry the
    // numbers 1 and 3.
    if (!Support_Line_Points(b, 1 << g, &index, &s)) continue;
    const Landing_Support_Result& a = b->supports[index.front()];
    const Landing_Support_Result& e = b->supports[index.back()];
    m.wall_number[m.walls] = g + 1;
    // The mark sits halfway between the first and last point of the line: ends at x = 0 and x =
    // 250 put it at 125.
    m.wall_x[m.walls] = 0.5 * (a.x + e.x);
    m.wall_y[m.walls] = 0.5 * (a.y + e.y);
    ++m.walls;
  }
  double L = 0.0;
  // The largest y of all nodes is the far edge of the plate, where the flight marks are placed. It
  // starts at 0, which is also the result when there are no nodes.
  for (int i = 0; i < Node_Count(b); ++i) L = std::max(L, b->nodes[i].y);
  for (int i = 0; i < 2; ++i) {
    // A flight number below 1 means that nothing joins at this strip; the remaining ones are
    // packed like the walls.
    if (b->flight_number[i] < 1) continue;
    m.flight_number[m.flights] = b->flight_number[i];
    m.flight_type[m.flights] = b->flight_type[i];
    m.flight_x0[m.flights] = b->flight_strip[i][0];
    m.flight_x1[m.flights] = b->flight_strip[i][1];
    ++m.flights;
  }
  m.flight_y = L;
  return m;
}

// The block must not be null, since it is read before Landing_Plate_Marks makes its own test. The
// plot is prepared first because preparing and writing share the same settings object.
void Landing_Contour(FILE* doc, Contour_Plot_Settings* s, const Landing_Result_Block* b, int kind,
                     int check, int minimum_flag) {
  Prepare_Contour_Plot(s, b->node_count, b->nodes, b->element_count, b->elements, kind, check);
  const Contour_Plate_Marks marks = Landing_Plate_Marks(b);
  Write_Contour_Plot(doc, s, b->node_count, b->nodes, b->element_count, b->elements, kind, check,
                     minimum_flag, &marks);
}

std::string Landing_Design_Shear_Note(const Landing_Result_Block* b) {
  // Written as a negated comparison so that a NaN depth gives no note either.
  if (!b || !(b->shear_depth > 0.0)) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                " V╬\\Ed╬r nicht näher als d = %.1f cm am Lagerrand, an Enden von Lagerlinien"
                " und Fugen gemittelt über ±%.1f cm;"_cp,
                b->shear_depth, b->shear_zone);
  // The text is copied here because the buffer is used again for the second part. Both parts end
  // in a semicolon, so a caller can add more text after them.
  std::string note = text;
  if (b->end_patches > 0) {
    // The finer meshes around the ends of rigid joints, named by their
    // finer elements.
    std::snprintf(text, sizeof text,
                  " an Enden starrer Fugen aus Feinnetzen bis %.1f × %.1f cm, extrapoliert;"_cp,
                  b->end_patch_size[0][0], b->end_patch_size[0][1]);
    note += text;
  }
  return note;
}

// Writes a title block of one or two lines, then moves the position by y_move and sets a margin of
// 0.4. The margin stays in force, so the caller has to set it back to 0 after its table.
void Landing_Title(FILE* doc, const char* title, float y_move, const char* note) {
  // The third figure of the block must match the lines written: 1 when a note line follows the
  // title, 0 without one.
  if (note)
    File_Printf(doc, "#SHOWTABLE\n0 1 1\n%s\n%s\n0 0 -1 -1\n", title, note);
  else
    File_Printf(doc, "#SHOWTABLE\n0 1 0\n%s\n0 0 -1 -1\n", title);
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 1, y_move);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
}

// ---- selection -------------------------------------------------------------------

int Select_Landing_Section(const Stairs_Record* r, int i, int n, int* side_a, int* side_b) {
  // Answers 1 to print the landing, 0 to skip it and -1 to end the landing loop. The connection
  // codes reach side_a and side_b only with the answer 1; otherwise the caller's values stay as
  // they were.
  int a = 0, b = 0;
  const int foot = r->lower_landing_support, head = r->upper_landing_support,
            inter = r->intermediate_landing_support;
  // An intermediate landing exists only with more than one flight and a support code below 2. Both
  // sides then get the same connection code.
  auto intermediate_test = [&]() {
    if (r->flight_count <= 1 || inter >= 2) return 0;
    a = b = r->intermediate_connection;
    return 1;
  };
  // With a head support code above 1 there is no landing at the head, so the block is tested as an
  // intermediate landing instead.
  auto head_test = [&]() {
    if (head <= 1) {
      a = 0;
      b = r->head_connection;
      return 1;
    }
    return intermediate_test();
  };
  // Only the foot connection applies here; side B is 0, which later leaves out the moment columns
  // of that side.
  auto foot_landing = [&]() {
    a = r->foot_connection;
    b = 0;
    return 1;
  };
  int answer = 0;
  // Tested before the last index, so a single block, which is first and last at once, is decided
  // here. That is why this branch looks at n and at the switch for the upper landing too.
  if (i == 0) {
    if (r->print_landing_lower)
      answer = foot <= 1 ? foot_landing() : (n == 1 ? head_test() : intermediate_test());
    else if (n != 1)
      answer = 0;
    else if (!r->print_landing_upper)
      answer = -1;
    else
      answer = foot <= 1 ? foot_landing() : head_test();
  } else if (i == n - 1) {
    answer = r->print_landing_upper ? head_test() : -1;
  } else {
    answer = r->print_landing_intermediate ? intermediate_test() : 0;
  }
  if (answer == 1) {
    if (side_a) *side_a = a;
    if (side_b) *side_b = b;
  }
  return answer;
}

// ---- support groups and benches ---------------------------------------------------

void Landing_Group_Text(int bits, char* text, std::size_t size) {
  // Lists the groups of a bit mask, each with a leading blank: bits 5 (1 and 4) give " 1 3". It
  // stops at the first entry that does not fit and leaves the text terminated.
  if (!text || size == 0) return;
  text[0] = '\0';
  static const char* const kGroups[4] = {" 1", " 2", " 3", " 4"};
  std::size_t used = 0;
  for (int g = 0; g < 4; ++g) {
    if (!(bits & (1 << g))) continue;
    const int wrote = std::snprintf(text + used, size - used, "%s", kGroups[g]);
    // snprintf returns the length it needed, not what it stored, so reaching size means the entry
    // was cut. Adding that length to used would move the next write past the buffer.
    if (wrote < 0 || used + static_cast<std::size_t>(wrote) >= size) {
      text[size - 1] = '\0';
      return;
    }
    used += static_cast<std::size_t>(wrote);
  }
}

// Lists the groups as running text with a leading blank, for use directly after a word: bits 1
// give " 1", bits 7 give " 1, 2 und 3", and no bits give an empty text.
std::string Landing_Corner_Groups(int bits) {
  std::vector<int> groups;
  for (int g = 0; g < 4; ++g)
    if (bits & (1 << g)) groups.push_back(g + 1);
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text += i == 0 ? " " : i + 1 == groups.size() ? " und " : ", ";
    text += std::to_string(groups[i]);
  }
  return text;
}

// Returns 1 and fills load, or returns 0 and leaves load untouched. The caller must therefore test
// the answer before it reads any value.
int Landing_Bench_Trapezoid(const Landing_Result_Block* block, int c, int bit,
                            Landing_Bench_Load* load) {
  if (!block || c < 0 || c > 3 || !load) return 0;
  // bit must be exactly one of 1, 2, 4 or 8. A mask of several groups, such as 3, matches none of
  // them and ends with g at 4.
  int g = 0;
  while (g < 4 && bit != (1 << g)) ++g;
  if (g == 4) return 0;
  const Landing_Bench_Result& bench = block->benches[g];
  // Bench lengths are stored in cm and handed out in m. A bench with fewer than two points, or no
  // longer than 1 mm, has no trapezoid.
  const double l = 0.01 * bench.length;
  if (bench.points < 2 || l <= 0.001) return 0;
  // Maxima at or below -1e37 and minima at or above 1e37 count as never filled. The negated
  // comparisons below reject NaN as well.
  const double* e = bench.check[c];
  // A check that did not run has no combination in its envelope.
  if (!(e[kBenchMaxStart] > -1e37) || !(e[kBenchMinStart] < 1e37)) return 0;
  load->length = l;
  load->max_start = e[kBenchMaxStart];
  load->max_end = e[kBenchMaxEnd];
  load->min_start = e[kBenchMinStart];
  load->min_end = e[kBenchMinEnd];
  return 1;
}

// Names a bench by the coordinate that stays constant along it. A line from (0, 150) to (250, 150)
// runs along x and gives "y = 1.500 m". Without a support line the text stays empty.
void Landing_Bench_Place(const Landing_Result_Block* b, int bit, char* text, std::size_t size) {
  if (!text || size == 0) return;
  text[0] = '\0';
  std::vector<int> index;
  std::vector<double> s;
  if (!Support_Line_Points(b, bit, &index, &s)) return;
  const Landing_Support_Result& a = b->supports[index.front()];
  const Landing_Support_Result& e = b->supports[index.back()];
  const bool along_x = std::fabs(e.x - a.x) >= 0.001;
  int used = std::snprintf(text, size, along_x ? "y = %.3f m" : "x = %.3f m",
                           0.01 * (along_x ? a.y : a.x));
  // A side wall beside a flight's strip: the flight's number.
  for (int i = 0; i < 2 && !along_x && used > 0 && static_cast<std::size_t>(used) < size; ++i) {
    if (b->flight_number[i] < 1) continue;
    if (i == 1 && b->flight_number[1] == b->flight_number[0]) continue;
    // Coordinates are in cm, so the wall counts as beside the strip when it lies within 5 mm of
    // either of its edges.
    if (std::fabs(b->flight_strip[i][0] - a.x) < 0.5 || std::fabs(b->flight_strip[i][1] - a.x) < 0.5)
      used += std::snprintf(text + used, size - static_cast<std::size_t>(used), ", neben %s",
                            Flight_Place_Name(b->flight_number[i], b->flight_type[i]).c_str());
  }
}

void Write_Landing_Control_Sum(FILE* doc, const Landing_Result_Block* b, int check) {
  // A combination number below 1 means that no governing combination was recorded for this check,
  // so nothing is printed.
  if (!doc || !b || check < 0 || check > 3 || b->control_combination[check] < 1) return;
  const double applied = b->control_applied[check], supports = b->control_supports[check];
  // The deviation refers to the applied load: 200 kN applied and 199 kN at the supports give -0.50
  // %. An applied load of 0 gives 0 instead of a division by zero.
  double off = applied != 0.0 ? 100.0 * (supports - applied) / std::fabs(applied) : 0.0;
  // Deviations that would round to zero at two decimals are set to 0.0, since a tiny negative one
  // would print as "-0.00".
  if (std::fabs(off) < 0.005) off = 0.0;
  const Landing_Control_Parts& p = b->control_parts[check];
  const char* dot = "╬/.╬r"_cp;
  std::vector<std::string> lines;
  char line[400];
  // The combination by its actions and factors, then what its applied load
  // is made of: the plate's own weight, its area loads, each flight's line
  // force over its strip.
  if (p.live_factor > 0.0)
    std::snprintf(line, sizeof line,
                  " Kontrollsumme der maßgebenden Lastkombination LK %d: %.2f%sG + %.2f%sQ,"
                  " Auflagerkräfte der Läufe"_cp,
                  b->control_combination[check], p.weight_factor, dot, p.live_factor, dot);
  else
    std::snprintf(line, sizeof line,
                  " Kontrollsumme der maßgebenden Lastkombination LK %d: %.2f%sG,"
                  " Auflagerkräfte der Läufe"_cp,
                  b->control_combination[check], p.weight_factor, dot);
  lines.emplace_back(line);
  const double area = p.length_x * p.length_y;
  // The product is worked out from the unrounded values, while the factors are printed rounded.
  // Example: 1.35 times 25 kN/m³, 0.2 m thick, 2.5 m by 1.2 m, gives 20.25 kN.
  std::snprintf(line, sizeof line,
                "   Eigengewicht:  %.2f%s%.1f kN/m·%s%.3f m%s%.3f m%s%.3f m = %.2f kN"_cp,
                p.weight_factor, dot, p.unit_weight, dot, p.thickness, dot, p.length_x, dot,
                p.length_y, p.weight_factor * p.unit_weight * p.thickness * area);
  lines.emplace_back(line);
  // Factored load per square metre: 1.35 times 1.5 plus 1.5 times 5.0 gives 9.525 kN/m², and on 3
  // m² 28.575 kN. With a live factor of 0 the second term vanishes, in line with the shorter text
  // printed below.
  const double surface = p.weight_factor * p.dead_load + p.live_factor * p.live_load;
  if (p.live_factor > 0.0)
    std::snprintf(line, sizeof line,
                  "   Flächenlasten:  (%.2f%s%.2f + %.2f%s%.2f) kN/m²%s%.3f m%s%.3f m = %.2f kN"_cp,
                  p.weight_factor, dot, p.dead_load, p.live_factor, dot, p.live_load, dot,
                  p.length_x, dot, p.length_y, surface * area);
  else
    std::snprintf(line, sizeof line,
                  "   Flächenlasten:  %.2f%s%.2f kN/m²%s%.3f m%s%.3f m = %.2f kN"_cp,
                  p.weight_factor, dot, p.dead_load, dot, p.length_x, dot, p.length_y,
                  surface * area);
  lines.emplace_back(line);
  for (int s = 0; s < 2; ++s) {
    // A strip is listed only if a flight joins there, its length is positive and its force is not
    // zero. A negative line force is still listed.
    if (b->flight_number[s] < 1 || !(p.segment[s] > 0.0) || p.line_force[s] == 0.0) continue;
    std::snprintf(line, sizeof line, "   %s:  %.2f kN/m%s%.3f m = %.2f kN",
                  Flight_Place_Name(b->flight_number[s], b->flight_type[s]).c_str(),
                  p.line_force[s], dot, p.segment[s], p.line_force[s] * p.segment[s]);
    lines.emplace_back(line);
  }
  std::snprintf(line, sizeof line,
                "   ▓ Lasten = %.2f kN,  ▓ Auflagerkräfte (Lagerbänke und Ecken) = %.2f kN (%+.2f %%)"_cp,
                applied, supports, off);
  lines.emplace_back(line);

  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  // Wrapping is left to the very end so that each line is split with its numbers filled in. The
  // parts go out through "%s" because the last line contains a percent sign.
  for (const std::string& l : lines)
    for (const std::string& part : Wrap_Document_Line(l, kDocumentLineWidth, 5))
      std::fprintf(doc, "%s\n", part.c_str());
  std::fputs(kEndOfText, doc);
}

// ---- sections ----------------------------------------------------------------------

void Write_Landing_Heading(FILE* doc, const Landing_Doc_Context* c) {
  // The heading goes with the first lines of its landing onto one page.
  UVD_reserveSpaceCM(doc, 4.0f);
  // From four flights on a plate may stand for several landings: their
  // places by the flights between which they lie.
  const std::string places =
      Landing_Block_Places_Text(c->record ? c->record->flight_count : 0, c->index);
  // The outline entry and the visible heading below build the same wording separately, so a change
  // to one must be made in the other. Index 0 is tested first, so a single plate is called
  // "(Antritt)".
  Write_Outline_Entry(doc, 2, "Podestplatte %d %s%s", c->index + 1,
                      c->index == 0                       ? "(Antritt)"
                      : c->index == c->landing_count - 1 ? "(Abtritt)"
                                                          : "(Zwischenpodest)",
                      places.c_str());
  std::fputs("#SHOWTABLE\n1 0 0\n", doc);
  std::fprintf(doc, " Podestplatte %d", c->index + 1);
  if (c->index == 0)
    std::fputs(" (Antritt)", doc);
  else if (c->index == c->landing_count - 1)
    std::fputs(" (Abtritt)", doc);
  else
    std::fputs(" (Zwischenpodest)", doc);
  std::fputs(places.c_str(), doc);
  std::fputs("\n0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.5f);
}

// Serves two callers: with design set it prints the envelopes of a design check, otherwise the
// characteristic forces, which the landing loop requests with check 2. The same title line heads
// both the point table and the bench list.
void Write_Landing_Support_Forces(FILE* doc, const Landing_Doc_Context* ctx, int check,
                                  int design) {
  const Landing_Result_Block* b = ctx->block;
  char first[128];
  if (design)
    std::snprintf(first, sizeof first,
                  " Extremale Auflagerkräfte der Podestplatte (Bemessung, NW %d)"_cp, check + 1);
  else
    std::snprintf(first, sizeof first, "%s", " Auflagerkräfte der Podestplatte (charakteristisch)"_cp);

  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  File_Printf(doc, "#SHOWTABLE\n0 1 1\n%s\n", first);
  std::fputs(" in jedem Lagerpunkt (Auflagerdruck positiv, abhebend negativ)\n", doc);
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);

  // The point table. The group text of a row is as long as the longest
  // group list needs (" 1 2" for the usual points, up to " 1 2 3 4").
  const int m = Support_Count(b);
  // Measured before the buffer is made, because every row gets the same cell size including the
  // terminating zero. The longest list, " 1 2 3 4", needs 9 bytes; 6 is the lower limit.
  int text_size = 6;
  for (int k = 0; k < m; ++k) {
    char t[kLandingGroupTextSize];
    Landing_Group_Text(b->supports[k].group_bits, t, sizeof t);
    text_size = std::max(text_size, static_cast<int>(std::strlen(t)) + 1);
  }
  // One flat buffer in which row k starts at k times text_size. At least one row is reserved, so
  // the text pointer is valid even without supports.
  std::vector<char> texts(static_cast<size_t>(std::max(m, 1)) * text_size, '\0');
  std::vector<double> x(m), y(m), vmax(m), vmin(m), mean(m);
  for (int k = 0; k < m; ++k) {
    const Landing_Support_Result& p = b->supports[k];
    Landing_Group_Text(p.group_bits, &texts[static_cast<size_t>(k) * text_size], text_size);
    x[k] = 0.01 * p.x;
    y[k] = 0.01 * p.y;
    vmax[k] = p.check[check][kLandingSupportMax];
    vmin[k] = p.check[check][kLandingSupportMin];
    mean[k] = p.check[check][kLandingSupportMean];
  }
  std::vector<Landing_Column> cols;
  cols.push_back(Landing_Row_Number_Column());
  // text_size is passed as both width and decimals because Write_Landing_Table hands on only those
  // two; the column's own text_size field does not reach the table routine.
  Landing_Column group = Landing_Number_Column("Lag.Nr.", "TXT", text_size, text_size, 0, {});
  group.text = texts.data();
  group.text_size = text_size;
  cols.push_back(group);
  cols.push_back(Landing_Number_Column("x", "m", 6, 3, 0, x));
  cols.push_back(Landing_Number_Column("y", "m", 6, 3, 0, y));
  cols.push_back(Landing_Number_Column("max V", "kN", 8, 2, 1, vmax));
  // The smallest support force governs its column (lifting is negative).
  cols.push_back(Landing_Number_Column("min V", "kN", 8, 2, -1, vmin));
  // The mean values are gathered for every plate but shown only for one that rests on consoles.
  if (b->flags & LANDING_ON_CONSOLES)
    cols.push_back(Landing_Number_Column("|mid V|", "kN", 8, 2, 0, mean));
  // The flag word 8 does not contain bit 0x100, so no row mask is made and the table is not
  // reduced to its governing rows.
  Write_Landing_Table(doc, m, cols, 8);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  Write_Envelope_Note(doc, " Jede Spalte ist eine eigene Umhüllende: die Werte einer Zeile gehören"
                           " im Allgemeinen zu verschiedenen Lastkombinationen."_cp);

  // The benches.
  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  File_Printf(doc, "#SHOWTABLE\n0 1 1\n%s\n", first);
  std::fputs(" bezogen auf die Lagerlänge (Trapezlast), Eckkräfte als Einzellasten\n"_cp, doc);
  std::fputs("0 0 -1 -1\n", doc);
  for (int g = 1; g <= 4; ++g) {
    Landing_Bench_Load load;
    // Benches without usable values are left out while the others keep their numbers, so the
    // printed numbering can have gaps.
    if (!Landing_Bench_Trapezoid(b, check, 1 << (g - 1), &load)) continue;
    char place[128];
    Landing_Bench_Place(b, 1 << (g - 1), place, sizeof place);
    char head[160], maxima[160];
    std::snprintf(head, sizeof head, " Lagerbank %d (%s):", g, place);
    std::snprintf(maxima, sizeof maxima,
                  "max v╬\\a╬r = %.3lf kN/m,  max v╬\\e╬r = %.3lf kN/m  (l = %.3lf m)"_cp,
                  load.max_start, load.max_end, load.length);
    // A place that names both numberings of a flight would make the line
    // wider than the page's table font: the maxima go on the next line,
    // above the minima.
    if (MT_String_Length(head) + 2 + MT_String_Length(maxima) > kTableLineWidth)
      std::fprintf(doc, "%s\n               %s\n", head, maxima);
    else
      std::fprintf(doc, "%s  %s\n", head, maxima);
    std::fprintf(doc, "               min v╬\\a╬r = %.3lf kN/m,  min v╬\\e╬r = %.3lf kN/m\n"_cp,
                 load.min_start, load.min_end);
  }
  // The concentrated forces at the corners of the plate, once per corner.
  for (int k = 0; k < m; ++k) {
    const Landing_Support_Result& p = b->supports[k];
    // The force is printed only if the envelope was filled, by the same -1e37 limit as for the
    // benches. A corner shared by two benches is one support point, so it appears once with both
    // group numbers.
    if (!p.corner || !(p.corner_force[check][kCornerMax] > -1e37)) continue;
    std::fprintf(doc,
                 " Eckkraft bei x = %.3lf m, y = %.3lf m (Lagerbank%s):  max F = %.2lf kN,  "
                 "min F = %.2lf kN\n",
                 0.01 * p.x, 0.01 * p.y, Landing_Corner_Groups(p.group_bits).c_str(),
                 p.corner_force[check][kCornerMax], p.corner_force[check][kCornerMin]);
  }
  std::fputs(kEndOfText, doc);
  Write_Envelope_Note(doc, " Getrennte Umhüllende: v╬\\a╬r, v╬\\e╬r, max, min und jede Eckkraft"
                           " stammen im Allgemeinen aus verschiedenen Lastkombinationen;"
                           " ihre Summe ist keine Lastkombination."_cp);
  // Writes nothing when this check has no governing combination.
  Write_Landing_Control_Sum(doc, b, check);
  if (design) UVD_setFlags(doc, 0x380);
}

namespace {

// The one-row table of the forces at the connections to the flights.
void Write_Connection_Forces(FILE* doc, const Landing_Doc_Context* ctx, int check) {
  // The loads of a check lie in one flat array; Flight_Check_End turns extreme, end and value into
  // the index. End 0 is side A and end 1 is side B.
  const double* w = ctx->block->flight_loads[check];
  UVD_reserveSpaceCM(doc, 3.0f);
  std::fprintf(doc,
               "#SHOWTABLE\n0 1 1\n Extremale Anschlussgrößen an die Podestplatte (Bemessung, NW %d)\n"_cp,
               check + 1);
  // The flight's end forces as loads on the landing: the moments and the
  // head's shear change sign against the flight pages, maximum and minimum
  // trade places.
  std::fputs(" nach oben (Lager A) und von unten (Lager B), als Last auf die Podestplatte:"
             " V > 0 nach unten, M > 0 bei Zug oben\n"_cp, doc);
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.5f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  std::vector<Landing_Column> cols;
  auto add = [&](const char* head, const char* unit, int x, int end, int value) {
    const double v = w[Flight_Check_End(x, end, value)];
    cols.push_back(Landing_Number_Column(head, unit, 8, 2, 0, {v}));
  };
  add("max V╬\\A╬r"_cp, "kN/m", kMaximum, 0, kEndShearAtV);
  add("min V╬\\A╬r"_cp, "kN/m", kMinimum, 0, kEndShearAtV);
  // Moments are shown only on a side whose connection code is 1. At the foot landing, for example,
  // side_b is 0 and the table has no moment columns for B.
  if (ctx->side_a == 1) {
    add("max M╬\\A╬r"_cp, "kNm/m", kMaximum, 0, kEndMomentAtM);
    add("min M╬\\A╬r"_cp, "kNm/m", kMinimum, 0, kEndMomentAtM);
  }
  add("max V╬\\B╬r"_cp, "kN/m", kMaximum, 1, kEndShearAtV);
  add("min V╬\\B╬r"_cp, "kN/m", kMinimum, 1, kEndShearAtV);
  if (ctx->side_b == 1) {
    add("max M╬\\B╬r"_cp, "kNm/m", kMaximum, 1, kEndMomentAtM);
    add("min M╬\\B╬r"_cp, "kNm/m", kMinimum, 1, kEndMomentAtM);
  }
  Write_Landing_Table(doc, 1, cols, 0);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// The extreme plate forces and deflections at the nodes.
void Write_Node_Extremes(FILE* doc, const Landing_Doc_Context* ctx, int check) {
  const Landing_Result_Block* b = ctx->block;
  UVD_reserveSpaceCM(doc, 3.0f);
  UVD_setFlags(doc, 0x280);
  char title[80];
  std::snprintf(title, sizeof title, " Extremale Bemessungsgrößen (NW %d)"_cp, check + 1);
  // The node shear is the plate model's: where it runs away at the ends of
  // support lines and joints it is no design value (the design's V_Ed is in
  // the element table).
  Landing_Title(doc, title, -0.5f,
                " kursiv: maßgebender Wert der Spalte; qx, qy an Enden von Lagerlinien und Fugen"
                " sind keine Bemessungswerte"_cp);

  const int m = Node_Count(b);
  // Value and its place in the node's check: the extremes of the envelope,
  // the deflection.
  struct Def {
    const char* head;
    const char* unit;
    int place;
    int marker;
  };
  constexpr int kMax = kMaximum, kMin = kMinimum;
  // Each entry pairs a place in the node's check values with its marker: 1 marks the largest value
  // of a maximum column, -1 the smallest of a minimum column. Head, place and marker must agree,
  // since nothing checks them against each other.
  static const Def kDefs[11] = {
      {"max uz", "mm", kNodeMaxDeflection, 1},
      {"max mxx", "kNm/m", Landing_Envelope_Extreme(kMax, kPlateMxx), 1},
      {"min mxx", "kNm/m", Landing_Envelope_Extreme(kMin, kPlateMxx), -1},
      {"max myy", "kNm/m", Landing_Envelope_Extreme(kMax, kPlateMyy), 1},
      {"min myy", "kNm/m", Landing_Envelope_Extreme(kMin, kPlateMyy), -1},
      {"max mxy", "kNm/m", Landing_Envelope_Extreme(kMax, kPlateMxy), 1},
      {"min mxy", "kNm/m", Landing_Envelope_Extreme(kMin, kPlateMxy), -1},
      {"max qx", "kN/m", Landing_Envelope_Extreme(kMax, kPlateQx), 1},
      {"min qx", "kN/m", Landing_Envelope_Extreme(kMin, kPlateQx), -1},
      {"max qy", "kN/m", Landing_Envelope_Extreme(kMax, kPlateQy), 1},
      {"min qy", "kN/m", Landing_Envelope_Extreme(kMin, kPlateQy), -1},
  };
  std::vector<double> x(m), y(m);
  for (int k = 0; k < m; ++k) {
    x[k] = 0.01 * b->nodes[k].x;
    y[k] = 0.01 * b->nodes[k].y;
  }
  std::vector<Landing_Column> cols;
  cols.push_back(Landing_Row_Number_Column());
  cols.push_back(Landing_Number_Column("x", "m", 6, 3, 0, x));
  cols.push_back(Landing_Number_Column("y", "m", 6, 3, 0, y));
  for (const Def& d : kDefs) {
    std::vector<double> v(m);
    for (int k = 0; k < m; ++k) v[k] = b->nodes[k].check[check][d.place];
    // The values are moved into the column, which then owns them. cols must therefore live until
    // the table has been written.
    cols.push_back(Landing_Number_Column(d.head, d.unit, 8, 2, d.marker, std::move(v)));
  }
  // Here the flag word comes from the record, so this table can be reduced to its governing rows,
  // unlike the one of the support forces.
  Write_Landing_Table(doc, m, cols, Table_Flag_Word(ctx->record));
  UVD_setFlags(doc, 0x380);
}

}  // namespace

// Writes the heading of one check and, if asked for, its design values. Returns 1 when the heading
// was written, which tells the caller to print the results below it, and 0 when the check is not
// to be printed.
int Write_Landing_Check_Head(FILE* doc, Landing_Doc_Context* ctx, int check) {
  const Stairs_Record* r = ctx->record;
  const Flight_Doc_Selection& s = ctx->checks;
  // Checks that the user did not select but that the summary still needs; they get their heading
  // in the same way.
  const bool* also = ctx->summary_checks;
  if (check == 0 && (s.bending || also[0])) {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Biege%sbemessung", 1, s.shear ? "- und Schub" : "");
    std::fputs("#SHOWTABLE\n1 0 0\n", doc);
    std::fprintf(doc, " Nachweis %d: Biege", 1);
    if (s.shear) std::fputs("- und Schub", doc);
    std::fputs("bemessung\n", doc);
  } else if (check == 1 && (s.crack || also[1])) {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Rissnachweis", 2);
    std::fprintf(doc, "#SHOWTABLE\n1 0 0\n Nachweis %d: Rissnachweis\n", 2);
  } else if (check == 2 && (s.stress || also[2])) {
    Write_Outline_Entry(doc, 3, "Nachweis %d: Spannungsnachweis", 3);
    std::fprintf(doc, "#SHOWTABLE\n1 0 0\n Nachweis %d: Spannungsnachweis\n", 3);
  } else {
    // Also the way out for check 3, which the landing loop passes in but which has no heading
    // here.
    return 0;
  }
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", doc);
  UVD_setYPositionCM(doc, 1, -0.8f);
  ++ctx->check_headings;

  if (r->print_additional_info) Write_Load_Combination_Table(doc, check, r->live_load_category, Eurocode_Document(r));
  // Still answers 1, because the heading stands and the check results have to follow it even
  // without design values.
  if (!r->print_design_values) return 1;

  // Tables need both the general and the design switch. The contour plot below has its own pair
  // and does not depend on them.
  const bool tables = r->print_tables_b && r->print_design_table;
  if (r->print_connection_forces && tables) Write_Connection_Forces(doc, ctx, check);
  if (r->print_support_forces && tables) Write_Landing_Support_Forces(doc, ctx, check, 1);
  if (r->print_internal_forces) {
    if (r->print_contours_b && r->print_design_landing_contour) {
      Contour_Plot_Settings settings;
      Landing_Contour_Group(&settings);
      Landing_Contour(doc, &settings, ctx->block, CONTOUR_DEFLECTION, check, 0);
    }
    if (tables) Write_Node_Extremes(doc, ctx, check);
    // Takes back the 0.4 margin that Landing_Title set for the node table; without it the
    // following output would stay indented.
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  }
  return 1;
}

void Write_Landing_Not_Designed(FILE* doc, const Landing_Doc_Context* ctx) {
  const Stairs_Record* r = ctx->record;
  char text[400];
  // The fallback text, kept when no flight type holds this block.
  std::snprintf(text, sizeof text, " Podestplatte %d nicht bemessen", ctx->index + 1);
  // The landing data of the first flight type that holds this block, by the
  // geometry the calculation analysed.
  const Analysed_Stairs_Geometry geometry = Analysed_Geometry_Of(r);
  // The calculation state serves as the number of flight types to search, limited to between 0 and
  // kFlightTypesMax. At 0 the loop does not run and the fallback text is printed.
  const int parts = std::min(std::max(r->calc_state, 0), kFlightTypesMax);
  for (int part = 0; part < parts; ++part) {
    Landing_Choice choice;
    if (!Select_Landing_Block(r, part, ctx->index, &choice, geometry)) continue;
    // A block without a recorded refusal is reported with LANDING_REFUSED_COVERS, so a reason is
    // still given.
    const int refusal =
        ctx->block->refusal != LANDING_REFUSED_NONE ? ctx->block->refusal : LANDING_REFUSED_COVERS;
    const std::string reason =
        Landing_Refusal_Text(refusal, ctx->index, *ctx->block, choice, r->stairwell_width);
    std::snprintf(text, sizeof text, "%s", reason.c_str());
    // The first flight type that holds the block decides the text; later ones are not asked.
    break;
  }
  UVD_reserveSpaceCM(doc, 3.0f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", doc);
  File_Printf(doc, "%s%s\n", "╬H"_cp, text);
  std::fputs(kEndOfText, doc);
}

// ---- the loop ------------------------------------------------------------------------

void Write_Landing_Plate_Results(FILE* doc, const Stairs_Record* r) {
  if (!doc || !r) return;
  // The count is limited to the size of the results array, so a count that is too large cannot
  // lead past its end.
  const int n = std::min(r->landing_result_count, kLandingBlocksMax);
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) {
    const Landing_Result_Block* block = &r->landing_results[i];
    // Plates that were not analysed are skipped but keep their index, so the printed plate numbers
    // can have gaps.
    if (!block->analysed) continue;
    const Flight_Doc_Selection checks = Flight_Doc_Select(r);
    // These switches belong to the whole record and would give the same answer for each plate, so
    // the function returns instead of going on to the next one.
    if (!checks.bending && !checks.crack && !checks.stress && !r->print_check_summary) return;
    if (!r->print_check_results) return;
    if (!r->print_landings) continue;
    // Starts zeroed, so both sides read as 0 unless Select_Landing_Section sets them.
    Landing_Doc_Context ctx{};
    const int selected = Select_Landing_Section(r, i, n, &ctx.side_a, &ctx.side_b);
    // A negative answer ends the output for all remaining plates, while 0 passes over this one
    // only.
    if (selected < 0) return;
    if (selected == 0) continue;
    ctx.record = r;
    ctx.block = block;
    ctx.index = i;
    ctx.landing_count = n;
    ctx.checks = checks;
    ctx.check_headings = 0;
    bool printed[3];
    // Each element offers four required values, counted through in one index: 9 is element 2,
    // value 1. The inner i hides the plate index. Without elements the count is 0, so the array is
    // not read.
    Checks_To_Print(r, checks, block->elements ? 4 * std::max(block->element_count, 0) : 0,
                    [block](int j, int i) {
                      return block->elements[i / 4].check[j][Element_Required(i % 4)];
                    },
                    printed);
    // Keeps only checks that are printed without having been selected, so Write_Landing_Check_Head
    // can tell them from the user's own choice.
    for (int c = 0; c < 3; ++c) ctx.summary_checks[c] = printed[c] && !Check_Selected(checks, c);
    // Comes after the checks are entered in the context, which it takes, and before the first
    // table of the plate is written.
    Plan_Landing_Minimal_Tables(&ctx);

    Write_Landing_Heading(doc, &ctx);
    if (r->print_load_summary && r->print_support_forces && r->print_tables_b &&
        r->print_design_table)
      Write_Landing_Support_Forces(doc, &ctx, 2, 0);
    // A plate that was not designed keeps its heading and characteristic support forces, then gets
    // the reason in place of checks, summary and deflections.
    if (block->flags & LANDING_NOT_DESIGNED) {
      Write_Landing_Not_Designed(doc, &ctx);
      continue;
    }
    // The results of a check are written only under a heading that was printed. Check 3 gets the
    // answer 0 and adds nothing.
    for (int c = 0; c < 4; ++c)
      if (Write_Landing_Check_Head(doc, &ctx, c)) Write_Landing_Check_Results(doc, &ctx, c);
    Write_Landing_Summary(doc, &ctx);
    Write_Landing_Deflections(doc, &ctx);
  }
}
