// Contour plot writer of plate results.
#include "plate/plate_contour.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/messages.hpp"
#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "plate/plate_model.hpp"
#include "plate/plate_result_state.hpp"
#include "plate/plate_results.hpp"

using std::int32_t;

namespace {

// Kinds 0 to 7 read the plain element results and 8 to 14 the smoothed ones. Kind 3, the
// deflection, has no smoothed twin, so twins lie 8 apart up to kind 2 and 7 apart from kind 4 on.
double Element_Value(int kind, int32_t e, const Contour_Plot_Settings* s, double t) {
  const bool smoothed = kind >= 8;
  const FE_Element_Result& r = plate_results::Elements(smoothed)[e];
  switch (kind) {
    case 0: case 8: return r.m_principal;
    case 1: case 9: return r.q_resultant;
    case 2: case 10: return r.bedding_pressure;
    case 3: return -r.deflection;
    // Bending stress of a rectangular section, m / (t² / 6): m = 10 and t = 0.5 give 240. A zero
    // thickness gives 0 instead of a division by 0.
    case 4: case 11: return t != 0.0 ? 6.0 * r.m_principal / (t * t) : 0.0;
    case 5: case 12: return t != 0.0 ? 1.5 * r.q_resultant / t : 0.0;
    case 6: case 13: {
      double check = 0.0;
      Element_Plate_Stresses(e, s->steel_grade, s->steel_value, smoothed ? 1 : 0, nullptr,
                             nullptr, nullptr, &check);
      return check;
    }
    default: {  // 7, 14: equivalent stress
      if (t == 0.0) return 0.0;
      // Here the moments are divided by t² / 4, the plastic section modulus, and the shear forces
      // by the full thickness, before the von Mises sum.
      const double sx = 4 * r.mx / (t * t), sy = 4 * r.my / (t * t), txy = 4 * r.mxy / (t * t);
      const double txz = r.qx / t, tyz = r.qy / t;
      return std::sqrt(sx * sx + sy * sy - sx * sy + 3 * (txz * txz + tyz * tyz + txy * txy));
    }
  }
}

// Kinds 15 to 22 are plain and 23 to 29 smoothed, twins lying 8 apart; kind 22 has no smoothed
// twin.
double Node_Value(int kind, int32_t n) {
  const bool smoothed = kind >= 23;
  const FE_Node_Result& r = plate_results::Nodes(smoothed)[n];
  switch (kind) {
    case 15: case 23: return r.mx;
    case 16: case 24: return r.my;
    case 17: case 25: return r.qx;
    case 18: case 26: return r.qy;
    case 20: case 28: return -r.deflection;
    case 21: case 29: return r.load_intensity;
    // Pressure per deflection; where the deflection is not positive the ratio is set to 0.
    case 22: return r.deflection > 0.0 ? r.bedding_pressure / r.deflection : 0.0;
    default: return r.bedding_pressure;  // 19, 27
  }
}

// Mean of an element value over the grid elements around node n.
double Averaged_Value(int kind, int32_t n, int32_t nx, int32_t ny, const Contour_Plot_Settings* s,
                      double t) {
  // Nodes run in columns of ny + 1, elements in columns of ny. With ny = 3, node 5 is column 1,
  // row 1 and touches elements 4, 3, 1 and 0.
  const int32_t c = n / (ny + 1), r = n % (ny + 1);
  int32_t cand[4] = {c * ny + r, c * ny + r - 1, (c - 1) * ny + r, (c - 1) * ny + r - 1};
  bool use[4] = {true, true, true, true};
  // At the border the missing neighbours are left out, so a corner node takes one element and an
  // edge node two.
  if (c == 0) use[2] = use[3] = false;
  if (r == 0) use[1] = use[3] = false;
  if (c == nx) use[0] = use[1] = false;
  if (r == ny) use[0] = use[2] = false;
  double sum = 0.0;
  int count = 0;
  const int32_t elements = plate_results::Results().elements;
  for (int j = 0; j < 4; ++j) {
    if (!use[j]) continue;
    // The divisions come from the model and the element count from the results; where they
    // disagree, the neighbour is left out of the mean.
    if (cand[j] < 0 || cand[j] >= elements) {
      std::printf("iel[j] >= NEL\n");
      continue;
    }
    sum += Element_Value(kind, cand[j], s, t);
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

void Line(FILE* f, double x1, double y1, double x2, double y2) {
  File_Printf(f, " 2 %.2f %.2f %.2f %.2f 0.0\n", x1, y1, x2, y2);
}

void Cross(FILE* f, double x, double y, double h) {
  Line(f, x - h, y - h, x + h, y + h);
  Line(f, x - h, y + h, x + h, y - h);
}

}  // namespace

void Init_Contour_Settings(Contour_Plot_Settings* s) {
  std::memset(s, 0, sizeof *s);
  s->value_kind = 19;
  s->kind_extra = 0;
  s->combination = -1;
  // Crossed limits stand for not set: Write_Contour_Block then takes the range from the values.
  s->range_min = 1e100;
  s->range_max = -1e100;
  s->draw_width = 5.0;
  s->draw_height = 5.0;
  s->steel_grade = -1;
  s->steel_value = -1.0;
}

// Returns the plate's width in drawing units, or -1 when a combination has no results, in which
// case nothing has been written yet.
double Write_Contour_Block(FILE* file, const Contour_Plot_Settings* s, double factor,
                           int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  char value_format[16];
  std::snprintf(value_format, sizeof value_format, "%%.%df", decimals);

  int kind = s->value_kind;
  if (kind < 0 || kind > 29) kind = 19;
  const Plate_Model_Record* m = Get_Current_Plate_Model();
  const double t = m != nullptr ? m->thickness : 0.0;
  int32_t nx = m != nullptr ? m->div_x : kPlateDivisionsMin;
  int32_t ny = m != nullptr ? m->div_y : kPlateDivisionsMin;
  Clamp_Plate_Divisions(&nx, &ny);

  // A combination of 0 or more is plotted alone; a negative one, -n, stands for the envelope of
  // the first n, so -3 runs over 0 to 2.
  const int32_t first = s->combination >= 0 ? s->combination : 0;
  const int32_t last = s->combination >= 0 ? s->combination : -s->combination - 1;
  std::vector<double> values;
  double lo = 1e100, hi = -1e100;
  for (int32_t c = first; c <= last; ++c) {
    // Has to come before the values are read, since Element_Value and Node_Value take whatever
    // results are loaded.
    if (Load_FE_Results(c) != 0) {
      Message_Error(0, "%s", "Keine Ergebnisse für den Konturenplot vorhanden"_cp);
      return -1.0;
    }
    const int32_t nodes = Get_FE_Mesh_State()->nodes;
    // Sized by the first combination; the loop's second test keeps a later one with more nodes
    // inside the array.
    if (c == first) values.assign(static_cast<std::size_t>(nodes > 0 ? nodes : 0), 0.0);
    for (int32_t n = 0; n < nodes && std::size_t(n) < values.size(); ++n) {
      const double v =
          factor * (kind <= 14 ? Averaged_Value(kind, n, nx, ny, s, t) : Node_Value(kind, n));
      double& stored = values[std::size_t(n)];
      // Keeps the signed maximum per node: -5 and 2 give 2.
      if (c == first || v > stored) stored = v;
      if (stored < lo) lo = stored;
      if (stored > hi) hi = stored;
    }
  }
  // Given limits are in unscaled units, while the values already carry the factor.
  if (s->range_min < 1e100) lo = s->range_min * factor;
  if (s->range_max > -1e100) hi = s->range_max * factor;

  const FE_Mesh_State* mesh = Get_FE_Mesh_State();
  const double xmin = mesh->min_x, xmax = mesh->max_x, ymin = mesh->min_y, ymax = mesh->max_y;
  // One scale for both axes, the larger, so that the plate fits: 10 by 4 in a 5 by 5 drawing gives
  // 2. The drawn area is then 10 by 10, and d = 6 lifts the plate to its top edge.
  double scale = std::fmax((ymax - ymin) / s->draw_height, (xmax - xmin) / s->draw_width);
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const double xr = xmin + s->draw_width * scale;
  const double yt = ymin + s->draw_height * scale;
  const double d = yt - ymax;

  File_Printf(file, "\n\n#LOADNODES\n %d\n", mesh->nodes);
  for (int32_t n = 0; n < mesh->nodes; ++n) {
    File_Printf(file, " %.3f %.3f\n", mesh->node_x[n], mesh->node_y[n] + d);
  }
  UVD_setBookmark(file, 0, "");
  File_Printf(file, "#SHOWCON\n");
  for (int group = 0; group < 2; ++group) {
    const char (*title)[kContourTitleSize] = &s->titles[3 * group];
    File_Printf(file, " %d %d %d\n", title[0][0] != '\0', title[1][0] != '\0',
                title[2][0] != '\0');
    for (int i = 0; i < 3; ++i) {
      // The precision stops the output at the title's size, even if it has no closing zero.
      if (title[i][0] != '\0') File_Printf(file, " %.*s\n", kContourTitleSize, title[i]);
    }
  }
  File_Printf(file, " %ld\n", std::lround(s->draw_width * s->draw_height * 1743.7534875069746));
  File_Printf(file, " %.2f %.2f %.2f %.2f\n", xmin, xr, ymin, yt);
  char line_format[48];
  std::snprintf(line_format, sizeof line_format, " %s %s\n", value_format, value_format);
  File_Printf(file, line_format, lo, hi);

  char node_format[32];
  std::snprintf(node_format, sizeof node_format, " %%d %s", value_format);
  const bool positive_only = kind == 2 || kind == 10 || kind == 19 || kind == 22 || kind == 27;
  const bool nonzero_only = kind == 21 || kind == 29;
  const int32_t per = mesh->nodes_per_element;
  for (int32_t e = 0; e < mesh->elements; ++e) {
    const int32_t* conn = mesh->connectivity + std::size_t(e) * per;
    if (positive_only || nonzero_only) {
      bool any = false;
      for (int32_t c = 0; c < per; ++c) {
        // One corner that qualifies after rounding to five decimals keeps the whole element; it is
        // dropped only when none does, as with 0.000004 at each corner.
        const double r = Round_Decimals(values[std::size_t(conn[c])], 5);
        any = any || r > 0.0 || (nonzero_only && r < 0.0);
      }
      if (!any) continue;
    }
    File_Printf(file, " %d", per);
    for (int32_t c = 0; c < per; ++c) {
      File_Printf(file, node_format, conn[c], values[std::size_t(conn[c])]);
    }
    File_Printf(file, "\n");
  }
  // Stands where the next element's corner count would, and so ends the list.
  File_Printf(file, " 0\n");

  Line(file, xmin, ymin + d, xmax, ymin + d);
  Line(file, xmax, ymin + d, xmax, ymax + d);
  Line(file, xmax, ymax + d, xmin, ymax + d);
  Line(file, xmin, ymax + d, xmin, ymin + d);
  if (m != nullptr) {
    for (int32_t i = 0; i < m->segment_count; ++i) {
      const int32_t a = m->segment_node1[i], b = m->segment_node2[i];
      Line(file, m->load_node_x[a], m->load_node_y[a] + d, m->load_node_x[b],
           m->load_node_y[b] + d);
    }
    for (int32_t i = 0; i < m->anchor_count; ++i) {
      const double h = 0.5 * m->anchor_value[ANCHOR_SYMBOL][i];
      const double x = m->anchor_value[ANCHOR_X][i], y = m->anchor_value[ANCHOR_Y][i] + d;
      Line(file, x - h, y, x + h, y);
      Line(file, x, y - h, x, y + h);
    }
  }
  // The flags combine: 5 draws the mesh and the load nodes.
  if (s->draw_flags & 1) {
    for (int32_t e = 0; e < mesh->elements; ++e) {
      const int32_t* conn = mesh->connectivity + std::size_t(e) * per;
      for (int32_t c = 0; c < per; ++c) {
        // The remainder joins the last corner to the first; an edge shared by two elements is
        // drawn twice.
        const int32_t p = conn[c], q = conn[(c + 1) % per];
        Line(file, mesh->node_x[p], mesh->node_y[p] + d, mesh->node_x[q], mesh->node_y[q] + d);
      }
    }
  }
  if (s->draw_flags & 2) {
    for (int32_t i = 0; i < mesh->anchors; ++i) Cross(file, mesh->anchor_x[i], mesh->anchor_y[i] + d, 3.0);
  }
  if (s->draw_flags & 4) {
    for (int32_t i = 0; i < mesh->load_nodes; ++i) Cross(file, mesh->load_x[i], mesh->load_y[i] + d, 1.5);
  }
  for (int32_t i = 0; i < s->extra_line_count; ++i) {
    Line(file, s->extra_x1[i], s->extra_y1[i], s->extra_x2[i], s->extra_y2[i]);
  }
  File_Printf(file, " 0\n 0\n");
  UVD_setBookmark(file, 15, "");
  return (xmax - xmin) / scale;
}

double Write_Contour_Block_Default(FILE* file, const Contour_Plot_Settings* s) {
  return Write_Contour_Block(file, s, 1.0, 2);
}
