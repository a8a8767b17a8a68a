// Ordinate diagram records: defaults, copies, release, resultants and the
// notation list.

#include <cmath>
#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "document/columns.hpp"
#include "document/diagram.hpp"
#include "document/diagram_internal.hpp"
#include "document/grafic.hpp"
#include "host/graphics.h"

namespace {

// Sets up, copies, frees and sums the records of ordinate diagrams. A record owns two segment
// arrays and a segment owns up to ten heap texts, so a record starts in Diagram_Init, is
// duplicated through Copy_Diagram_Record and ends in Free_Diagram_Record. The resultant functions
// only read a segment array, walking it from the last segment to the first. Scale, width and row
// values of the module live in one shared state object, which the getters read.
constexpr double kRadPerDeg = 0.017453292519943295;

Diagram_Module_State g_state;

// A count of zero or less gives a null array, so loops must go by the count or test the pointer.
// The caller owns the block.
Diagram_Segment* New_Segments(int n) {
  if (n <= 0) return nullptr;
  auto* p = static_cast<Diagram_Segment*>(Mem_Calloc_Counted(sizeof(Diagram_Segment) * n));
  Init_Diagram_Segments(n, p);
  return p;
}

// The texts go first because their pointers live in the array. The count must be the one the array
// was made with, or texts leak or the loop overruns.
void Free_Segments(int n, Diagram_Segment** segments) {
  if (*segments)
    for (int i = 0; i < n; ++i) Free_Diagram_Segment(&(*segments)[i]);
  Mem_Free_Null(segments);
}

}  // namespace

Diagram_Module_State& Diagram_State() { return g_state; }

void Reset_Diagram_State() { g_state = Diagram_Module_State{}; }

double Get_Diagram_Scale() { return g_state.scale; }
double Get_Diagram_Width() { return g_state.width; }
int Get_Diagram_Rows() { return g_state.rows; }
int Get_Diagram_Break_Index() { return g_state.break_index; }
int Get_Diagram_Minimum_Mark() { return g_state.minimum_mark; }

void Diagram_Colour(int index) {
  int r = 0, g = 0, b = 0;
  pxQCR(index, &r, &g, &b);
  Plot_Colour_RGB(r, g, b);
}

// Kind 7 is the main pair less pair_a: 10, 20 less 4, 5 gives 6, 15. An unlisted kind falls back
// to the main pair.
void Diagram_Chosen_Pair(const Diagram_Segment& s, int kind, double* a, double* b) {
  switch (kind) {
    case 2: *a = s.second_pair[0]; *b = s.second_pair[1]; break;
    case 4: *a = s.third_pair[0]; *b = s.third_pair[1]; break;
    case 6: *a = s.pair_a[0]; *b = s.pair_a[1]; break;
    case 7:
      *a = s.main_pair[0] - s.pair_a[0];
      *b = s.main_pair[1] - s.pair_a[1];
      break;
    default: *a = s.main_pair[0]; *b = s.main_pair[1]; break;
  }
}

// Overwrites text pointers without freeing them, so it is meant for fresh memory or segments
// already released.
void Init_Diagram_Segments(int n, Diagram_Segment* segments) {
  if (!segments) return;
  for (int i = 0; i < n; ++i) {
    Diagram_Segment& s = segments[i];
    s = Diagram_Segment{};
    s.id = -1;
    s.reserved_0 = -1.0;
    s.k_cohesion = -1.0;
    s.reserved_5 = 1.0;
    for (double& f : s.factors) f = 1.0;
  }
}

void Copy_Diagram_Segment(Diagram_Segment* dst, const Diagram_Segment* src) {
  if (!dst || !src || dst == src) return;
  // The duplicates are made before the old texts go, so that a destination
  // sharing texts with the source stays sound.
  char* copies[10];
  for (int i = 0; i < 10; ++i) {
    copies[i] = src->texts[i] ? Mem_Strdup_Counted(src->texts[i]) : nullptr;
    if (src->texts[i]) Check_Alloc(copies[i]);
  }
  // A text pointer shared with the source at the same index is left alone, since the source still
  // owns it.
  for (int i = 0; i < 10; ++i)
    if (dst->texts[i] != src->texts[i]) Mem_Free_Null(&dst->texts[i]);
  *dst = *src;
  // The assignment has just copied the source's pointers. Without this step both segments would
  // free the same texts.
  std::memcpy(dst->texts, copies, sizeof copies);
}

int Free_Diagram_Segment(Diagram_Segment* segment) {
  if (!segment) return 0;
  for (char*& t : segment->texts) Mem_Free_Null(&t);
  return 0;
}

void Diagram_Settings_Defaults(Diagram_Settings* s) {
  if (!s) return;
  *s = Diagram_Settings{};
  s->packed_layout = 1;
  s->first_strip_offset = 2.5;
  s->strip_step = 5.0;
  s->equal_widths = 0;
  s->axis_paper_length = 5.0;
  s->paper_width = 5.0;
  s->second_part_minimum = 2.0;
  s->axis_scale = -1.0;
  s->ordinate_scale = -1.0;
  s->margin_symbol_side = 0.5;
  s->left_margin = 0.25;
  s->right_margin = 0.25;
  s->margin_far_side = 0.2;
  s->strip_gap = 0.5;
  s->label_gap = 1.0;
  s->text_height = 0.2;
  s->no_shrinking = 0;
  s->level_reference = 0.0;
  s->axis_start = 0.0;
  s->axis_end = 100.0;
  std::strcpy(s->level_unit, "m");
  s->level_decimals = 2;
  s->axis_direction = 2;
}

// Old contents are overwritten, not released, so a record in use must pass through
// Free_Diagram_Record first.
void Diagram_Init(Diagram_Record* r, int count1, int count2) {
  if (!r) return;
  *r = Diagram_Record{};
  r->active = 1;
  r->area_pattern = -1;
  r->inner_pattern = -1;
  r->positive_colour = r->negative_colour = -1;
  r->positive_inner_colour = r->negative_inner_colour = -1;
  r->no_value = -1e100;
  r->factor1 = r->factor2 = 1.0;
  r->decimals1 = r->decimals2 = 1;
  // Count and array are kept in agreement: -3 becomes count 0 with a null array.
  r->count1 = count1 > 0 ? count1 : 0;
  r->count2 = count2 > 0 ? count2 : 0;
  r->segments1 = New_Segments(r->count1);
  r->segments2 = New_Segments(r->count2);
}

void Copy_Diagram_Record(Diagram_Record* dst, const Diagram_Record* src) {
  if (!dst || !src || dst == src) return;
  // Both new arrays are complete before anything of the destination is released, so a source
  // sharing arrays with it can still be read.
  Diagram_Segment* seg1 = New_Segments(src->count1);
  Diagram_Segment* seg2 = New_Segments(src->count2);
  // A source with a count but no array yields segments holding the initial defaults.
  for (int i = 0; i < src->count1 && src->segments1; ++i)
    Copy_Diagram_Segment(&seg1[i], &src->segments1[i]);
  for (int i = 0; i < src->count2 && src->segments2; ++i)
    Copy_Diagram_Segment(&seg2[i], &src->segments2[i]);
  if (dst->segments1 != src->segments1) Free_Segments(dst->count1, &dst->segments1);
  if (dst->segments2 != src->segments2) Free_Segments(dst->count2, &dst->segments2);
  *dst = *src;
  dst->count1 = src->count1 > 0 ? src->count1 : 0;
  dst->count2 = src->count2 > 0 ? src->count2 : 0;
  // Replaces the source's array pointers brought in by the assignment, so that each record owns
  // its own segments.
  dst->segments1 = seg1;
  dst->segments2 = seg2;
}

void Free_Diagram_Record(Diagram_Record* r) {
  if (!r) return;
  Free_Segments(r->count2, &r->segments2);
  Free_Segments(r->count1, &r->segments1);
  r->count1 = r->count2 = 0;
}

// The notation list is shared, so it is cleared first to drop entries of an earlier call. Null
// records still lead to a written, empty list.
void Write_Diagram_Notations(FILE* doc, int part, int count, const Diagram_Record* records) {
  Clear_Notation_List();
  for (int i = 0; i < count && records; ++i) {
    const Diagram_Record& r = records[i];
    if (!r.active) continue;
    char symbol[64];
    snprintf(symbol, sizeof symbol, "%s%s%s%s", part == 0 ? r.symbol1 : r.symbol2, "╬\\"_cp,
             part == 0 ? r.index1 : r.index2, "╬r"_cp);
    // The description goes in as an argument, so a percent sign in it is not read as a format.
    Add_Notation(symbol, "%s", part == 0 ? r.description1 : r.description2);
  }
  Write_Notation_List(doc);
}

// ---- resultants -----------------------------------------------------------

void Calc_Diagram_Resultants(double* r1_out, double* r2_out, double* z2_out, double* z1_out,
                             int count, const Diagram_Segment* seg) {
  double r1 = 0, r2 = 0, z1 = 0, z2 = 0, h = 0;
  // The order matters: h adds up the offsets from the end of the last segment back towards the
  // first.
  for (int i = count - 1; i >= 0 && seg; --i) {
    const Diagram_Segment& s = seg[i];
    double s0 = s.start, s1 = s.end, L = s1 - s0;
    double q1 = s.main_pair[0], q2 = s.main_pair[1];
    double R = L * (q1 + q2) * 0.5;
    // Centroid of a trapezoid: from 0 to 3 with ordinates 0 and 10 it lies at 3 * 20 / 30 = 2. A
    // sum near zero would divide by zero, so the middle is taken.
    double centroid = std::fabs(q1 + q2) < 1e-5 ? s1 - 0.5 * L
                                                 : s0 + L * (q1 + 2 * q2) / (3 * (q1 + q2));
    double old = r1;
    r1 += R;
    // Running weighted mean: 15 at 2 joined by 5 at 6 gives 60 / 20 = 3. While the total is near
    // zero the previous position stands.
    if (std::fabs(r1) >= 1e-5) z1 = (centroid * R + z1 * old) / r1;

    double t = std::tan(s.angle * kRadPerDeg) * L;
    double w1 = s.second_pair[0], w2 = s.second_pair[1];
    double R2 = L * (w1 + w2) * 0.5;
    // Measured from the segment's end, hence the doubled weight on w1: ordinates 0 and 10 over t =
    // 3 give h + 1.
    double point = std::fabs(w1 + w2) < 1e-5 ? h + 0.5 * t
                                              : h + t * (2 * w1 + w2) / (3 * (w1 + w2));
    old = r2;
    r2 += R2;
    if (std::fabs(r2) >= 1e-5) z2 = (z2 * old + point * R2) / r2;
    h += t;
  }
  if (r1_out) *r1_out = r1;
  if (r2_out) *r2_out = r2;
  if (z2_out) *z2_out = z2;
  if (z1_out) *z1_out = z1;
}

// With no segments the outputs stay untouched, so the caller must preset them.
void Get_Diagram_Resultants(double* r1, double* r2, double* z2, double* z1, int count,
                            const Diagram_Segment* segments) {
  if (!segments || count == 0) return;
  Calc_Diagram_Resultants(r1, r2, z2, z1, count, segments);
}

double Diagram_Resultant_Main(int count, const Diagram_Segment* segments) {
  if (!segments || count == 0) return 0.0;
  double r1 = 0;
  Calc_Diagram_Resultants(&r1, nullptr, nullptr, nullptr, count, segments);
  return r1;
}

double Diagram_Resultant_Second(int count, const Diagram_Segment* segments) {
  if (!segments || count == 0) return 0.0;
  double r2 = 0;
  Calc_Diagram_Resultants(nullptr, &r2, nullptr, nullptr, count, segments);
  return r2;
}

// Same summation as for the main pair, but over third_pair and with positions along start and end
// only.
void Calc_Diagram_Resultant(double* r3_out, double* z3_out, int count,
                            const Diagram_Segment* seg) {
  double r3 = 0, z3 = 0;
  for (int i = count - 1; i >= 0 && seg; --i) {
    const Diagram_Segment& s = seg[i];
    double s0 = s.start, s1 = s.end, L = s1 - s0;
    // The water force acts at the centroid of its own ordinates, not of the earth pressure's.
    double q1 = s.third_pair[0], q2 = s.third_pair[1];
    double R = L * (q1 + q2) * 0.5;
    double centroid = std::fabs(q1 + q2) < 1e-5 ? s1 - 0.5 * L
                                                 : s0 + L * (q1 + 2 * q2) / (3 * (q1 + q2));
    double old = r3;
    r3 += R;
    if (std::fabs(r3) >= 1e-5) z3 = (centroid * R + z3 * old) / r3;
  }
  if (r3_out) *r3_out = r3;
  if (z3_out) *z3_out = z3;
}

void Get_Diagram_Resultant(double* r3, double* z3, int count, const Diagram_Segment* segments) {
  if (!segments || count == 0) return;
  Calc_Diagram_Resultant(r3, z3, count, segments);
}
