// Layout and drawing of a set of ordinate diagrams as one drawing.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/diagram.hpp"
#include "document/diagram_internal.hpp"
#include "document/dimensions.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "document/textblocks.hpp"
#include "host/graphics.h"
#include "host/layout.h"

namespace {

// Rows beyond which a layout counts as impossible (paper width of 0 or
// below, gaps and margins wider than the paper).
constexpr int kMaxRows = 100;
// Level_Text clamps the caller's decimals to 0 up to this number.
constexpr int kMaxDecimals = 9;

// Result of Layout_ with one vector entry per record: the factors f1 and f2 and the scaled
// extremes of both parts. P1 and P2 count the parts that have segments, T1 and T2 add up their
// widths in ordinate units. Layout_ adds to these four without clearing them, so each layout needs
// a fresh object.
struct Ranges {
  std::vector<double> f1, f2, min1, max1, min2, max2;
  int P1 = 0, P2 = 0;
  double T1 = 0, T2 = 0;
};

bool Has1(const Diagram_Record& r) { return r.count1 > 0 && r.segments1; }
bool Has2(const Diagram_Record& r) { return r.count2 > 0 && r.segments2; }

// Smallest and largest chosen value (and band value) of a part, times f,
// each starting at 0.
void Part_Range(const Diagram_Record& r, int n, const Diagram_Segment* seg, double f,
                 double* lo, double* hi) {
  *lo = 0.0;
  *hi = 0.0;
  // A band reaches to the second pair, so its values must widen the range as well.
  const bool band = Diagram_Has_Band(r.value_kind, r.band_flag);
  auto take = [&](double v) {
    // Compared before scaling, since no_value is given in unscaled ordinates. Such a value counts
    // as 0 and so does not widen the range. Values 3 and -2 with f = 2 give the range -4 to 6.
    if (v == r.no_value) v = 0.0;
    v *= f;
    *lo = std::min(*lo, v);
    *hi = std::max(*hi, v);
  };
  for (int i = 0; i < n && seg; ++i) {
    double a, b;
    Diagram_Chosen_Pair(seg[i], r.value_kind, &a, &b);
    take(a);
    take(b);
    if (band) {
      take(seg[i].second_pair[0]);
      take(seg[i].second_pair[1]);
    }
  }
}

// Width relative to an average character of 1.0, used to estimate how long an index text gets on
// paper.
double Index_Char_Width(unsigned char ch) {
  switch (ch) {
    case ' ': case ',': case '/': case ':': case ';': case 'I': return 0.5;
    case '+': return 1.0555555555555556;
    case '-': return 0.6111111111111112;
    case '1': return 0.888888888888889;
    case 'A': case 'B': case 'E': case 'K': case 'P': case 'S': case 'V': case 'X': case 'Y':
      return 1.2222222222222223;
    case 'C': case 'D': case 'R': case 'U': case 'w': return 1.3333333333333333;
    case 'F': case 'Z': return 1.1111111111111112;
    case 'G': return 1.4166666666666665;
    case 'H': return 1.3611111111111112;
    case 'J': return 0.9166666666666666;
    case 'M': return 1.5555555555555554;
    case 'N': return 1.2777777777777777;
    case 'O': case 'Q': return 1.4444444444444444;
    case 'T': return 1.3888888888888888;
    case 'W': return 1.7222222222222223;
    case 'c': case 'k': case 's': case 'v': case 'x': case 'y': case 'z':
      return 0.9444444444444444;
    case 'f': case 't': return 0.5277777777777778;
    case 'i': case 'j': case 'l': return 0.41666666666666663;
    case 'm': return 1.5277777777777777;
    case 'r': return 0.6388888888888888;
    default: return 1.0;
  }
}

// Steps 1 to 3 of the layout: factors, ranges, scale and rows.  The
// settings come back with the shrunk margins, gaps and text height.
int Layout_(Diagram_Settings* s, int count, const Diagram_Record* recs, Ranges* R) {
  Diagram_Module_State& st = Diagram_State();
  int status = 0;
  const size_t n = static_cast<size_t>(count);
  R->f1.assign(n, 1.0);
  R->f2.assign(n, 1.0);
  R->min1.assign(n, 0.0);
  R->max1.assign(n, 0.0);
  R->min2.assign(n, 0.0);
  R->max2.assign(n, 0.0);

  // Factors.
  if (!s->equal_widths) {
    for (int i = 0; i < count; ++i) {
      R->f1[i] = recs[i].factor1;
      R->f2[i] = recs[i].factor2;
    }
  } else {
    std::vector<double> w(n, 0.0);
    double W = 0.0;
    for (int i = 0; i < count; ++i) {
      const Diagram_Record& r = recs[i];
      if (!r.active) continue;
      double lo1, hi1, lo2, hi2;
      Part_Range(r, r.count1, r.segments1, 1.0, &lo1, &hi1);
      Part_Range(r, r.count2, r.segments2, 1.0, &lo2, &hi2);
      // Part one draws positive values to the left of the axis and part two to the right, so the
      // left side has to hold the larger of part one's maximum and part two's minimum.
      double left = std::max(std::fabs(hi1), std::fabs(lo2));
      double right = std::max(std::fabs(lo1), std::fabs(hi2));
      w[i] = left + right;
      W += w[i];
    }
    for (int i = 0; i < count; ++i) {
      // Gives every diagram with values the width W / count. Widths 10 and 30 give W = 40 and the
      // factors 40 / 20 = 2 and 40 / 60 = 0.667, so both become 20. A diagram of width 0 keeps the
      // factor 1.
      double f = w[i] > 0.0 ? W / (w[i] * count) : 1.0;
      R->f1[i] = R->f2[i] = f;
    }
  }

  // Ranges and the fit of a given scale.
  for (int i = 0; i < count; ++i) {
    const Diagram_Record& r = recs[i];
    if (!r.active) continue;
    Part_Range(r, r.count1, r.segments1, R->f1[i], &R->min1[i], &R->max1[i]);
    Part_Range(r, r.count2, r.segments2, R->f2[i], &R->min2[i], &R->max2[i]);
    if (Has1(r)) ++R->P1;
    if (Has2(r)) ++R->P2;
    R->T1 += R->max1[i] - R->min1[i];
    R->T2 += R->max2[i] - R->min2[i];
    // Applies to a given scale only. Paper is first taken off for one label gap per part, the
    // strip gaps between parts and both margins: 17 cm with 3 parts, gaps of 1 and 0.5 and margins
    // of 1 each leaves 17 - 3 - 1 - 2 = 11 cm. The sums contain just the records up to i.
    if (st.break_index < 0 && s->paper_width > 0.0 && s->ordinate_scale > 0.0) {
      int parts = R->P1 + R->P2;
      double avail = s->paper_width - parts * s->label_gap - (parts - 1) * s->strip_gap -
                     (s->left_margin + s->right_margin);
      if (avail < s->ordinate_scale * R->T2) {
        status = 1;
        st.break_index = i - 1;
      }
    }
  }

  // Ordinate scale and rows.
  const double T = R->T1 + R->T2;
  int rows = 1;
  double scale;
  if (s->ordinate_scale > 0.0) {
    scale = s->ordinate_scale;
  } else if (T <= 0.01) {
    // Practically no ordinates to show; a fixed scale avoids dividing by a sum near 0.
    scale = 10.0;
  } else {
    const int parts = R->P1 + R->P2;
    auto available = [&]() {
      return rows * s->paper_width - parts * s->label_gap - (parts - 1) * s->strip_gap -
             (s->left_margin + s->right_margin);
    };
    int tenths = 0;  // the shrink factor is 1 - tenths / 10
    bool impossible = false;
    // Wants 1 cm for each first part and second_part_minimum for each second part. As long as
    // there is one row, margins, gaps and text shrink first; after five rounds without success, or
    // at once with no_shrinking, rows are added and the status becomes 1.
    while (available() < R->P1 + R->P2 * s->second_part_minimum) {
      if (rows == 1 && !s->no_shrinking) {
        if (tenths >= 5) {
          rows = 2;
          tenths = 0;
          status = 1;
        } else {
          ++tenths;
          // Acts on values that earlier rounds have already reduced, so the steps multiply: after
          // three rounds 0.9 * 0.8 * 0.7 = 0.504 of the start value is left.
          double f = (10 - tenths) / 10.0;
          s->left_margin *= f;
          s->right_margin *= f;
          s->strip_gap *= f;
          s->label_gap *= f;
          s->text_height *= f;
          status = -1;
        }
        // Text stays at least 0.15 cm high. The label gap grows back in the same ratio so that the
        // labels still fit: text at 0.12 raises it by 0.15 / 0.12 = 1.25.
        if (s->text_height < 0.15) {
          s->label_gap *= 0.15 / s->text_height;
          s->text_height = 0.15;
        }
      } else {
        ++rows;
        status = 1;
      }
      if (rows > kMaxRows) {
        impossible = true;
        break;
      }
    }
    // The paper of all rows together is spread over all ordinates: 12 cm for T = 40 gives 0.3 cm
    // per unit. An impossible layout is marked by the scale -1; its status is 1, so Draw_ never
    // draws with it.
    scale = impossible ? -1.0 : available() / T;
    if (impossible) rows = kMaxRows;
  }
  st.scale = scale;
  st.rows = rows;
  return status;
}

// Levels are shown relative to level_reference: 3.456 with reference 1, two decimals and the unit
// m reads "2.46 m".
void Level_Text(const Diagram_Settings& s, double level, char* text, size_t size) {
  int dec = std::clamp(s.level_decimals, 0, kMaxDecimals);
  snprintf(text, size, "%.*f %s", dec, level - s.level_reference, s.level_unit);
}

// Puts the mark one label gap left of x = 0 and joins it to x = 0 with a line at the same level.
void Level_Mark(const Diagram_Settings& s, double g, double level) {
  char text[64];
  Level_Text(s, level, text, sizeof text);
  Plot_Level_Mark(-g, level, text, 0, 0.6);
  Plot_Line(-g, level, 0.0, level);
}

// Rounding to five decimals keeps levels on the ends of the axis inside despite floating-point
// noise: 4.000001 still belongs to an axis ending at 4.
bool In_Axis(const Diagram_Settings& s, double z) {
  return Round_Decimals(z - s.axis_start, 5) >= 0.0 && Round_Decimals(s.axis_end - z, 5) >= 0.0;
}

// The settings are a copy, so the shrinking in Layout_ does not reach the caller. Nothing is
// written before the layout is known to fit; measuring and a null document stop at the same point.
int Draw_(FILE* doc, Diagram_Settings s, const Diagram_Levels* levels, int count,
          const Diagram_Record* recs, bool measure_only) {
  if (count < 1 || !recs) return 0;
  Diagram_Module_State& st = Diagram_State();
  // Diagram_Draw_Paged presets -100, which is left alone. Both values are negative, so Layout_ can
  // still enter a break.
  if (st.break_index != -100) st.break_index = -1;
  st.minimum_mark = 0;
  Ranges R;
  int status = Layout_(&s, count, recs, &R);
  if (status == 1 || measure_only || !doc) return status;

  // Axis scale.
  double axis_scale = s.axis_scale;
  // An axis from 0 to 6 on 20 cm with margins of 1 cm at both ends gets 18 / 6 = 3 cm per unit.
  if (axis_scale <= 0.0) {
    double range = s.axis_end - s.axis_start;
    axis_scale = range > 0.01
                     ? (s.axis_paper_length - (s.margin_far_side + s.margin_symbol_side)) / range
                     : 10.0;
  }
  const double os = st.scale;
  // Drawing units per centimetre, which turn paper sizes into coordinates: at a scale of 0.5 one
  // centimetre is 2 units across the axes.
  const double ux = 1.0 / os, uy = 1.0 / axis_scale;
  const double g = s.label_gap * ux;
  // Level marks stand left of the first strip and need one more label gap.
  const double left = s.left_margin * ux + (levels ? g : 0.0);
  const int parts = R.P1 + R.P2;
  const double x2 = s.packed_layout
                        ? parts * g + (parts - 1) * s.strip_gap * ux + s.right_margin * ux +
                              R.T1 + R.T2
                        : s.paper_width * ux + g - left;
  double y1, y2;
  // y1 is the lower and y2 the upper edge on paper. When the axis runs down, the larger coordinate
  // therefore lies at the bottom.
  if (s.axis_direction == 2) {
    y1 = s.axis_end + (s.margin_far_side + 0.5) * uy;
    y2 = s.axis_start - s.margin_symbol_side * uy;
  } else {
    y1 = s.axis_start - (s.margin_far_side + 0.5) * uy;
    y2 = s.axis_end + s.margin_symbol_side * uy;
  }
  Open_UVD_Grafic(doc, -left, y1, x2, y2, os, axis_scale, 0.0, nullptr);
  st.width = os * (left + x2);
  File_Printf(doc, " 13 %lf\n", s.text_height);
  File_Printf(doc, " 8 %d\n", 6);
  File_Printf(doc, " 38 %d %s %d\n", 0, " ", 0);

  // The symbols stand on a line just beyond the end of the axes that carries
  // them, above it on paper, clear of the value labels inside the strips.
  const double ys = s.axis_direction == 2 ? s.axis_start - 0.06 * uy : s.axis_end + 0.06 * uy;
  double x = s.packed_layout ? 0.0 : s.first_strip_offset * ux;
  for (int i = 0; i < count; ++i) {
    const Diagram_Record& r = recs[i];
    if (!r.active) continue;
    const bool has1 = Has1(r), has2 = Has2(r);
    // Moves x from the left edge of the strip to its axis, past whatever reaches left: part two's
    // negative values, then part one's label gap and positive values. With only a part one from -1
    // to 4 and g = 1.2 the axis stands 5.2 units in.
    if (s.packed_layout) {
      if (has2) x += std::fabs(R.min2[i]);
      if (has1) x += g + R.max1[i];
    }
    Diagram_Colour(BLACK_CI);
    if (has1) {
      double xs = x - R.max1[i] - g;
      File_Printf(doc, " 7 %d\n", 4);
      Plot_Text_Aligned(xs, ys, 0, 3, "%s", r.symbol1);
      File_Printf(doc, " 7 %d\n", 3);
      Plot_Text_Aligned(xs + std::strlen(r.symbol1) * 0.174 * ux, ys, 0, 3, "%s", r.index1);
    }
    if (has2) {
      double xi = x + g + R.max2[i];
      double w = 0.0;
      const size_t chars = std::strlen(r.index2);
      for (size_t k = 0; k < chars; ++k)
        w += Index_Char_Width(static_cast<unsigned char>(r.index2[k]));
      // Markup characters were counted above but take no room, so one unit is removed for each
      // character that MT_String_Length leaves out.
      w -= static_cast<double>(chars) - MT_String_Length(r.index2);
      // Set from its start as the label of the other side, the index just
      // after the symbol: a long index ("so,ste") then never runs under the
      // symbol, and the label ends about at the edge of the strip.
      const double symbol_width = static_cast<double>(std::strlen(r.symbol2)) * 0.174 * ux;
      // For "so,ste" the widths add up to 4.92, so the index takes about 0.79 cm and the symbol
      // starts that far plus its own width before the edge.
      const double start = xi - w * 0.16 * ux - symbol_width;
      File_Printf(doc, " 7 %d\n", 4);
      Plot_Text_Aligned(start, ys, 0, 3, "%s", r.symbol2);
      File_Printf(doc, " 7 %d\n", 3);
      Plot_Text_Aligned(start + symbol_width, ys, 0, 3, "%s", r.index2);
    }
    File_Printf(doc, " 4 %d\n", 1);
    File_Printf(doc, " 7 %d\n", 4);
    Draw_Diagram_Part(&r, r.count1, r.segments1, R.f1[i], r.decimals1, r.area_pattern,
                      r.inner_pattern, r.colour_mode, r.no_value, r.value_kind, r.band_flag, 0,
                      x, R.max1[i], g, s.text_height * uy, ux, uy, &s);
    Draw_Diagram_Part(&r, r.count2, r.segments2, R.f2[i], r.decimals2, r.area_pattern,
                      r.inner_pattern, r.colour_mode, r.no_value, r.value_kind, r.band_flag, 1,
                      x, R.max2[i], g, s.text_height * uy, ux, uy, &s);
    Diagram_Colour(BLACK_CI);
    File_Printf(doc, " 4 %d\n", 3);
    Plot_Line(x, s.axis_start, x, s.axis_end);
    // The fixed layout steps evenly; inactive records were skipped above and take no step. The
    // packed one adds what lies right of the axis, the counterpart of the move before drawing.
    if (!s.packed_layout) {
      x += s.strip_step * ux;
    } else {
      if (has2) x += g + R.max2[i];
      if (has1) x += std::fabs(R.min1[i]);
      x += s.strip_gap * ux;
    }
  }

  if (levels) {
    Diagram_Colour(BLACK_CI);
    File_Printf(doc, " 4 %d\n", 1);
    Level_Mark(s, g, s.axis_start);
    if (Round_Decimals(levels->top_level - s.axis_start, 5) >= 0.0)
      Level_Mark(s, g, levels->top_level);
    double z = levels->top_level;
    for (int k = 0; k < levels->layer_count && levels->layers; ++k) {
      // Layer boundaries add up from the top level: thicknesses 1.5 and 2 below level 0 give marks
      // at 1.5 and 3.5. Those outside the axis are left out but still count towards the next.
      z += levels->layers[k].thickness;
      if (In_Axis(s, z)) Level_Mark(s, g, z);
    }
    Level_Mark(s, g, s.axis_end);
    // The first record decides for the whole drawing, even when it is inactive.
    const int kind = recs[0].value_kind;
    if ((kind == 1 || kind == 2 || kind == 4) && In_Axis(s, levels->further_level)) {
      char text[64];
      Level_Text(s, levels->further_level, text, sizeof text);
      Plot_Level_Mark_Bars(0.5 * g, levels->further_level, text, 0.6);
    }
  }

  if (st.minimum_mark) {
    Diagram_Colour(BLACK_CI);
    File_Printf(doc, " 7 %d\n", 3);
    Plot_Text_Aligned(0.0, s.axis_end + 0.3 * uy, 2, 3, "%s%s", st.marker,
                      " - Mindesterddruck maßgebend"_cp);
  }
  File_Printf(doc, " -1\n");
  // The note about the minimum mark needs room, so the following text is pulled up less.
  UVD_setYPositionCM(doc, 1, st.minimum_mark ? -0.2f : -0.5f);
  return status;
}

}  // namespace

int Diagram_Draw(FILE* doc, Diagram_Settings settings, const Diagram_Levels* levels, int count,
                 const Diagram_Record* records) {
  return Draw_(doc, settings, levels, count, records, false);
}

// Rows and scale are read from the shared state that Layout_ has just filled. With a count below 1
// no layout runs, and they still show the previous one.
int Diagram_Measure(Diagram_Settings settings, int count, const Diagram_Record* records,
                    int* rows, double* scale) {
  int status = Draw_(nullptr, settings, nullptr, count, records, true);
  if (rows) *rows = Diagram_State().rows;
  if (scale) *scale = Diagram_State().scale;
  return status;
}

int Diagram_Draw_Paged(FILE* doc, Diagram_Settings settings, const Diagram_Levels* levels,
                       int count, const Diagram_Record* records) {
  int status = Diagram_Draw(doc, settings, levels, count, records);
  if (status != 1 || settings.paper_width <= 0.0) return status;
  // Fixes the scale found for all diagrams, so that every block drawn below has the same one. A
  // given scale also keeps Layout_ from shrinking or adding rows.
  settings.ordinate_scale = Diagram_State().scale;
  int first = 0;
  while (first < count) {
    Diagram_State().break_index = -100;
    status = Diagram_Draw(doc, settings, levels, count - first, records + first);
    // The remaining diagrams fit and have just been drawn by this call.
    if (status < 1) {
      Continue_UVD_Below(doc);
      return status;
    }
    // No usable break was found, so no block can be split off and the loop would not advance.
    if (Diagram_State().break_index < 0) return status;
    // The break index is the last diagram that fits. With 5 records and index 2, records 0 to 2
    // are drawn now and the next pass starts at record 3.
    int k = Diagram_State().break_index + 1;
    status = Diagram_Draw(doc, settings, levels, k, records + first);
    if (status != 0) return status;
    Continue_UVD_Below(doc);
    first += k;
  }
  return status;
}
