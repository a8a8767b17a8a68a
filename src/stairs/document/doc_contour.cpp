// Contour graphics of a landing plate: heading lines and value range of a
// result quantity, then the heading table and the mesh drawing with the
// node means of the element values.
#include "stairs/document/doc_contour.hpp"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/arrows.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/analysis/reinforcement.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr double kUnsetLower = 1e100;
constexpr double kUnsetUpper = -1e100;

// Where a kind takes its value from, and its texts.
struct Kind_Texts {
  int kind;
  bool per_check;   // the value belongs to check c (0..3)
  bool node_value;  // kind 6: a node value
  bool two_values;  // line 3 shows minimum and maximum
  bool use_minimum; // line 3 shows the minimum only
  const char* line2;
  const char* line3;
};

constexpr Kind_Texts kKinds[] = {
    {4, true, false, false, false, "Bewehrung, Bewehrungsrichtung 1, oben [cm²/m] (NW %d)"_cp,
     "max a╬\\s1o╬r = %.*lf cm²/m"_cp},
    {41, true, false, false, false, "Bewehrung, Bewehrungsrichtung 2, oben [cm²/m] (NW %d)"_cp,
     "max a╬\\s2o╬r = %.*lf cm²/m"_cp},
    {40, true, false, false, false, "Bewehrung, Bewehrungsrichtung 1, unten [cm²/m] (NW %d)"_cp,
     "max a╬\\s1u╬r = %.*lf cm²/m"_cp},
    {42, true, false, false, false, "Bewehrung, Bewehrungsrichtung 2, unten [cm²/m] (NW %d)"_cp,
     "max a╬\\s2u╬r = %.*lf cm²/m"_cp},
    {43, false, false, false, false, "Schubbewehrung [cm²/m²] (NW %d)"_cp,
     "max a╬\\sb╬r = %.*lf cm²/m²"_cp},
    // A utilisation has no unit; the plot shows the strut's, the table
    // beside it the governing ratio without shear reinforcement as well.
    {55, false, false, false, false, "Schubausnutzung V╬\\Ed╬r/V╬\\Rdmx╬r (NW %d)"_cp,
     "max V╬\\Ed╬r/V╬\\Rdmx╬r = %.*lf"_cp},
    {8, false, false, true, false,
     "Stahlzugspannungen, Bewehrungsrichtung 1, oben [MN/m²] (NW %d)"_cp,
     "min ╠╬\\s1o╬r = %.*lf MN/m², max ╠╬\\s1o╬r = %.*lf MN/m²"_cp},
    {81, false, false, true, false,
     "Stahlzugspannungen, Bewehrungsrichtung 2, oben [MN/m²] (NW %d)"_cp,
     "min ╠╬\\s2o╬r = %.*lf MN/m², max ╠╬\\s2o╬r = %.*lf MN/m²"_cp},
    {80, false, false, true, false,
     "Stahlzugspannungen, Bewehrungsrichtung 1, unten [MN/m²] (NW %d)"_cp,
     "min ╠╬\\s1u╬r = %.*lf MN/m², max ╠╬\\s1u╬r = %.*lf MN/m²"_cp},
    {82, false, false, true, false,
     "Stahlzugspannungen, Bewehrungsrichtung 2, unten [MN/m²] (NW %d)"_cp,
     "min ╠╬\\s2u╬r = %.*lf MN/m², max ╠╬\\s2u╬r = %.*lf MN/m²"_cp},
    {83, false, false, false, true, "Betondruckspannungen [MN/m²] (NW %d)"_cp,
     "min ╠╬\\c╬r = %.*lf MN/m²"_cp},
    {5, false, false, false, false, "Bewehrung, Bewehrungsrichtung 1, oben [cm²/m]"_cp,
     "max a╬\\s1o╬r = %.*lf cm²/m"_cp},
    {51, false, false, false, false, "Bewehrung, Bewehrungsrichtung 2, oben [cm²/m]"_cp,
     "max a╬\\s2o╬r = %.*lf cm²/m"_cp},
    {50, false, false, false, false, "Bewehrung, Bewehrungsrichtung 1, unten [cm²/m]"_cp,
     "max a╬\\s1u╬r = %.*lf cm²/m"_cp},
    {52, false, false, false, false, "Bewehrung, Bewehrungsrichtung 2, unten [cm²/m]"_cp,
     "max a╬\\s2u╬r = %.*lf cm²/m"_cp},
    {53, false, false, false, false, "Bewehrungsgrad [%%]"_cp, "max ╦ = %.*lf %%"_cp},
    {54, false, false, false, false, "Schubbewehrung [cm²/m²]"_cp,
     "a╬\\sb╬r = %.*lf cm²/m²"_cp},
    {6, true, true, true, false, "Maximale Durchbiegungen u╬\\z╬r [mm] (faktorisiert, NW %d)"_cp,
     "min u╬\\z╬r = %.*lf mm, max u╬\\z╬r = %.*lf mm"_cp},
};

const Kind_Texts* Find_Kind(int kind) {
  for (const Kind_Texts& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The kind's value of an element; 0 for an unknown kind.
double Element_Value(const Landing_Element_Result& e, int kind, int check) {
  switch (kind) {
    case 4: return e.check[check][Element_Required(kLayer1Top)];
    case 41: return e.check[check][Element_Required(kLayer2Top)];
    case 40: return e.check[check][Element_Required(kLayer1Bottom)];
    case 42: return e.check[check][Element_Required(kLayer2Bottom)];
    case 43: return e.shear[kShearRequired];
    case 55: return e.shear[kShearRatio];
    case 8: return e.stress[kLayer1Top];
    case 81: return e.stress[kLayer2Top];
    case 80: return e.stress[kLayer1Bottom];
    case 82: return e.stress[kLayer2Bottom];
    case 83: return e.stress[kStressConcrete];
    case 5: return e.governing[kLayer1Top];
    case 51: return e.governing[kLayer2Top];
    case 50: return e.governing[kLayer1Bottom];
    case 52: return e.governing[kLayer2Bottom];
    case 53: return e.rho;
    case 54: return e.asb_governing;
    default: return 0.0;
  }
}

double Node_Value(const Landing_Node_Result& n, int check) {
  return n.check[check][kNodeMaxDeflection];
}

// The arguments describe something to draw: counts, records, and a check
// index in range where the kind needs one.
bool Usable(int node_count, const Landing_Node_Result* nodes, int element_count,
            const Landing_Element_Result* elements, int kind, int check) {
  if (node_count <= 0 || element_count <= 0 || nodes == nullptr || elements == nullptr)
    return false;
  const Kind_Texts* k = Find_Kind(kind);
  if (k != nullptr && k->per_check && (check < 0 || check > 3)) return false;
  return true;
}

bool Valid_Node(int n, int node_count) { return n >= 0 && n < node_count; }

size_t Line_Length(const char* line) { return strnlen(line, kContourTitleSize); }

void Write_Line(FILE* document, const char* line) {
  File_Printf(document, " %.*s\n", static_cast<int>(Line_Length(line)), line);
}

void Pen(FILE* document, int pen) { File_Printf(document, " 4 %d\n", pen); }

// The rounded range of values from minimum to maximum: the lower bound
// (rounded down) and ten rounded steps above it, the step rounded up where
// ten steps would end below the maximum (the scale covers the extremes its
// heading states), both the mean when the values lie within 0.01. Returns
// the places of the rounding, two at least: the heading states its extremes
// with them, and so an extreme inside the bounds stays inside them as
// printed (with two places a largest value of 0.0487 reads 0.05, above a
// scale ending at 0.0489).
int Contour_Value_Range(double minimum, double maximum, double* lower, double* upper) {
  const double step = (maximum - minimum) * 0.1;
  double p, inverse;
  int decimals;
  if (step > 1.0) {
    p = 10.0, inverse = 0.1, decimals = 2;
  } else if (step > 0.1) {
    p = 100.0, inverse = 0.01, decimals = 2;
  } else if (step > 0.01) {
    p = 1000.0, inverse = 0.001, decimals = 3;
  } else if (step > 0.001) {
    p = 10000.0, inverse = 0.0001, decimals = 4;
  } else {
    *lower = *upper = (minimum + maximum) * 0.5;
    return 2;
  }
  double units = Round_To_Whole_Number(step * p);
  // Rounded down: a lower bound above the smallest value would have the
  // scale run on below it (a utilisation from 0.0006 on down to -0.011).
  *lower = std::floor(minimum * p + 1e-6) * inverse;
  // Rounding takes each step down by less than 5/9 of a unit and the lower
  // bound by less than one: ten steps end less than 7 units short, and one
  // unit more on the step (ten on the scale) reaches the maximum.
  if (*lower + 10.0 * units * inverse < maximum - 1e-9) ++units;
  *upper = *lower + 10.0 * units * inverse;
  return decimals;
}

// The text " x y" of every node's place on the paper (two decimals each)
// and what it was made from: the drawing's rotation and scales and the
// nodes' places.
struct Node_Paper_Text {
  std::vector<double> key;
  std::string text;
  std::vector<std::size_t> at;  // node i from at[i] to at[i + 1]
};

// The paper text of the nodes under the drawing open now: the one made last
// where it was made from the same.
const Node_Paper_Text& Paper_Text_Of(int node_count, const Landing_Node_Result* nodes) {
  static Node_Paper_Text kept;
  static std::vector<double> key;
  key.assign({Grafic_State.rotation, Grafic_State.x_scale, Grafic_State.y_scale});
  for (int i = 0; i < node_count; ++i) {
    key.push_back(nodes[i].x);
    key.push_back(nodes[i].y);
  }
  if (kept.key.size() == key.size() &&
      std::memcmp(kept.key.data(), key.data(), key.size() * sizeof(double)) == 0)
    return kept;
  kept.key.swap(key);
  kept.text.clear();
  kept.at.assign(static_cast<std::size_t>(node_count) + 1, 0);
  for (int i = 0; i < node_count; ++i) {
    kept.at[i] = kept.text.size();
    double px, py;
    World_To_Paper(nodes[i].x * 10.0, nodes[i].y * 10.0, &px, &py);
    kept.text += ' ';
    Append_Fixed(&kept.text, px, 2);
    kept.text += ' ';
    Append_Fixed(&kept.text, py, 2);
  }
  kept.at[node_count] = kept.text.size();
  return kept;
}

}  // namespace

void Prepare_Contour_Plot(Contour_Plot_Settings* settings, int node_count,
                          const Landing_Node_Result* nodes, int element_count,
                          const Landing_Element_Result* elements, int kind, int check) {
  if (settings == nullptr || !Usable(node_count, nodes, element_count, elements, kind, check))
    return;
  const Kind_Texts* k = Find_Kind(kind);

  double maximum = -1e20, minimum = 1e20;
  if (kind == CONTOUR_DEFLECTION) {
    for (int i = 0; i < node_count; ++i) {
      const double v = Node_Value(nodes[i], check);
      if (v > maximum) maximum = v;
      if (v < minimum) minimum = v;
    }
  } else {
    for (int i = 0; i < element_count; ++i) {
      const double v = Element_Value(elements[i], kind, check);
      if (v > maximum) maximum = v;
      if (v < minimum) minimum = v;
    }
  }

  const int decimals =
      Contour_Value_Range(minimum, maximum, &settings->range_min, &settings->range_max);
  for (auto& line : settings->titles) line[0] = 0;
  if (k != nullptr) {
    // The lines hold 80 bytes; longer texts are cut.
    std::snprintf(settings->titles[1], kContourTitleSize, k->line2, check + 1);
    if (k->two_values)
      std::snprintf(settings->titles[2], kContourTitleSize, k->line3, decimals, minimum,
                    decimals, maximum);
    else
      std::snprintf(settings->titles[2], kContourTitleSize, k->line3, decimals,
                    k->use_minimum ? minimum : maximum);
    std::snprintf(settings->titles[3], kContourTitleSize, "%s",
                  "X kennzeichnet die gelagerten Ränder"_cp);
    // Line 5 places the plate for the tables' x and y, which the drawing
    // marks with its axes.
    double xmin = nodes[0].x, xmax = nodes[0].x, ymin = nodes[0].y, ymax = nodes[0].y;
    for (int i = 1; i < node_count; ++i) {
      xmin = std::fmin(xmin, nodes[i].x), xmax = std::fmax(xmax, nodes[i].x);
      ymin = std::fmin(ymin, nodes[i].y), ymax = std::fmax(ymax, nodes[i].y);
    }
    std::snprintf(settings->titles[4], kContourTitleSize,
                  "Platte: x = %.2f bis %.2f m, y = %.2f bis %.2f m (Pfeile: Ursprung, x, y)",
                  xmin * 0.01, xmax * 0.01, ymin * 0.01, ymax * 0.01);
  }
}

void Write_Contour_Plot(FILE* document, Contour_Plot_Settings* settings, int node_count,
                        const Landing_Node_Result* nodes, int element_count,
                        const Landing_Element_Result* elements, int kind, int check,
                        int minimum_flag, const Contour_Plate_Marks* marks) {
  if (document == nullptr || settings == nullptr ||
      !Usable(node_count, nodes, element_count, elements, kind, check))
    return;

  std::unique_ptr<double[]> value(new (std::nothrow) double[node_count]());
  if (!value) return;

  // Plate extent.
  double xmin = nodes[0].x, xmax = nodes[0].x, ymin = nodes[0].y, ymax = nodes[0].y;
  for (int i = 1; i < node_count; ++i) {
    xmin = std::fmin(xmin, nodes[i].x), xmax = std::fmax(xmax, nodes[i].x);
    ymin = std::fmin(ymin, nodes[i].y), ymax = std::fmax(ymax, nodes[i].y);
  }
  const double width = xmax - xmin, height = ymax - ymin;

  // Node values: the node's own value, or the mean of the elements around
  // it. Corners outside the mesh and nodes without an element count take no
  // share.
  if (kind == CONTOUR_DEFLECTION) {
    for (int i = 0; i < node_count; ++i) value[i] = minimum_flag ? 0.0 : Node_Value(nodes[i], check);
  } else {
    const bool contributes = kind == CONTOUR_CONCRETE ? minimum_flag == 1 : minimum_flag == 0;
    if (contributes) {
      for (int e = 0; e < element_count; ++e) {
        const double v = Element_Value(elements[e], kind, check);
        for (int corner = 0; corner < 4; ++corner) {
          const int n = elements[e].nodes[corner];
          if (!Valid_Node(n, node_count) || nodes[n].element_count <= 0) continue;
          value[n] += v / nodes[n].element_count;
        }
      }
    }
  }

  double lower = settings->range_min, upper = settings->range_max;
  if (lower >= kUnsetLower || upper <= kUnsetUpper) {
    double smallest = value[0], largest = value[0];
    for (int i = 1; i < node_count; ++i)
      smallest = std::fmin(smallest, value[i]), largest = std::fmax(largest, value[i]);
    if (lower >= kUnsetLower) lower = smallest;
    if (upper <= kUnsetUpper) upper = largest;
  }

  // Scale: plate cm per paper cm; the paper side with room to spare shrinks.
  const double sx = width / settings->draw_width, sy = height / settings->draw_height;
  double s;
  if (sx <= sy) {
    s = sy;
    if (s > 0.0 && std::isfinite(s)) settings->draw_width = width / sy;
  } else {
    s = sx;
    if (s > 0.0 && std::isfinite(s)) settings->draw_height = height / sx;
  }
  if (!(s > 0.0) || !std::isfinite(s)) return;  // a plate without extent
  const double pw = settings->draw_width, ph = settings->draw_height;

  UVD_reserveSpaceCM(document, static_cast<float>(ph + 2.0));

  // Heading table.
  const int a = settings->titles[0][0] != 0 ? 1 : 0;
  const int b = settings->titles[1][0] != 0 ? 1 : 0;
  int c = 0;
  for (int i = 2; i < 6; ++i)
    if (settings->titles[i][0] != 0) ++c;
  File_Printf(document, "#SHOWTABLE\n%d %d %d\n", a, b, c);
  if (a) Write_Line(document, settings->titles[0]);
  if (b) Write_Line(document, settings->titles[1]);
  if (c) Write_Line(document, settings->titles[2]);
  for (int i = 3; i < 6; ++i)
    if (settings->titles[i][0] != 0) Write_Line(document, settings->titles[i]);
  File_Printf(document, "0 0 -1 -1\n#END_OF_TEXT\n");

  UVD_setYPositionCM(document, 1, -0.5f);
  UVD_setFlags(document, 0x5000800);

  // Drawing units are node coordinates x 10.
  Open_UVD_Grafic(document, -1.5 * s, (ph + 0.15) * 10.0 * s, (pw + 0.15) * 10.0 * s, -1.5 * s,
                  0.1 / s, 0.1 / s, 0.0, nullptr);
  Set_Plot_Extended_Codes(1);
  Plot_Group_Begin();
  Pen(document, 1);
  Set_Plot_Colour(Stairs_Colours.black);
  File_Printf(document, " 72 %.4f %.4f\n", lower, upper);

  // Every corner of an element reads " x y value" of its node (x, y on the
  // paper, 2 decimals, the value 4): each node's text is made once and
  // shared by the elements around it. The paper places are those of the
  // plate's graphic before when the drawing's rotation and scales and the
  // nodes are the same; a value equal to the one before has its text.
  const Node_Paper_Text& paper = Paper_Text_Of(node_count, nodes);
  std::string corner_text;
  corner_text.reserve(paper.text.size() + 12 * static_cast<std::size_t>(node_count));
  std::vector<std::size_t> corner_at(static_cast<std::size_t>(node_count) + 1);
  std::string last_value;
  double last = 0.0;
  bool have_last = false;
  for (int i = 0; i < node_count; ++i) {
    corner_at[i] = corner_text.size();
    corner_text.append(paper.text, paper.at[i], paper.at[i + 1] - paper.at[i]);
    corner_text += ' ';
    if (!have_last || std::memcmp(&last, &value[i], sizeof last) != 0) {
      last = value[i];
      have_last = true;
      last_value.clear();
      Append_Fixed(&last_value, last, 4);
    }
    corner_text += last_value;
  }
  corner_at[node_count] = corner_text.size();
  // The element records one after the other, written in one piece.
  static std::string records;
  records.clear();
  for (int e = 0; e < element_count; ++e) {
    const int32_t* corner = elements[e].nodes;
    if (!Valid_Node(corner[0], node_count) || !Valid_Node(corner[1], node_count) ||
        !Valid_Node(corner[2], node_count) || !Valid_Node(corner[3], node_count))
      continue;  // an element the mesh does not hold cannot be drawn
    records += " 74";
    for (int i = 0; i < 4; ++i)
      records.append(corner_text, corner_at[corner[i]],
                     corner_at[corner[i] + 1] - corner_at[corner[i]]);
    records += '\n';
  }
  std::fwrite(records.data(), 1, records.size(), document);

  Pen(document, 2);
  const double x1 = xmin * 10.0, x2 = xmax * 10.0, y1 = ymin * 10.0, y2 = ymax * 10.0;
  Plot_Line(x1, y1, x1, y2);
  Plot_Line(x1, y2, x2, y2);
  Plot_Line(x2, y2, x2, y1);
  Plot_Line(x2, y1, x1, y1);

  Pen(document, 1);
  // The X of every supported node; the graphics of one plate draw the same
  // marks, whose records are then made once.
  const double d = 1.5 * s;
  static std::vector<double> marks_xy;
  static Plot_Line_Records marks_kept;
  marks_xy.clear();
  for (int i = 0; i < node_count; ++i) {
    if (nodes[i].support_flag == 0) continue;
    const double x = nodes[i].x * 10.0, y = nodes[i].y * 10.0;
    marks_xy.insert(marks_xy.end(), {x - d, y - d, x + d, y + d, x + d, y - d, x - d, y + d});
  }
  Plot_Lines(static_cast<int>(marks_xy.size() / 4), marks_xy.data(), &marks_kept);

  // Where the flights meet the landing: a heavy line along the edge over
  // each flight's strip, named inside the plate; the support lines' numbers
  // at their middles, as the tables and the plan give them.
  if (marks) {
    const double cm = 10.0 * s;
    for (int i = 0; i < marks->flights && i < 2; ++i) {
      if (i == 1 && marks->flight_number[1] == marks->flight_number[0] &&
          marks->flight_x0[1] == marks->flight_x0[0])
        continue;  // one flight on both segments
      const double y = marks->flight_y * 10.0, inward = y > 0.5 * (y1 + y2) ? -1.0 : 1.0;
      const double xa = marks->flight_x0[i] * 10.0, xb = marks->flight_x1[i] * 10.0;
      Pen(document, 4);
      Plot_Line(xa, y + inward * 0.06 * cm, xb, y + inward * 0.06 * cm);
      Pen(document, 1);
      File_Printf(document, " 13 %.2f\n", 0.2);
      // A flight whose type has another number names its section on a
      // second line, nearer the edge: "Lauf 3" over "= Treppenlauf 2".
      const int n = marks->flight_number[i], t = marks->flight_type[i];
      const double xm = 0.5 * (xa + xb);
      if (t >= 0 && t <= 2 && n != t + 1) {
        Plot_Text_Aligned(xm, y + inward * 0.62 * cm, 4, 4, "Lauf %d", n);
        Plot_Text_Aligned(xm, y + inward * 0.3 * cm, 4, 4, "= Treppenlauf %d", t + 1);
      } else {
        Plot_Text_Aligned(xm, y + inward * 0.3 * cm, 4, 4, "Lauf %d", n);
      }
    }
    for (int i = 0; i < marks->walls && i < 4; ++i) {
      // Just inside the plate, clear of the support marks.
      double x = marks->wall_x[i] * 10.0, y = marks->wall_y[i] * 10.0;
      if (x <= x1 + 1e-6) x += 0.3 * cm;
      else if (x >= x2 - 1e-6) x -= 0.3 * cm;
      if (y <= y1 + 1e-6) y += 0.3 * cm;
      else if (y >= y2 - 1e-6) y -= 0.3 * cm;
      Plot_Boxed_Number(x, y, 0.2, marks->wall_number[i]);
    }
  }

  // The origin of the tables' x and y ("0" at its corner) and the
  // directions of both axes: two heavy arrows just inside the plate, clear
  // of the edge and its support marks, named at their tips.
  const double tol = 0.01 * std::fmax(width, height);
  if (xmin <= tol && xmax >= -tol && ymin <= tol && ymax >= -tol) {
    const double cm = 10.0 * s;  // drawing units of one paper centimetre
    const double l = std::fmin(1.0, 0.3 * std::fmin(pw, ph)) * cm, d = 0.35 * cm;
    Pen(document, 4);
    Plot_Arrow_Between(d + l, d, d, d, 0.25 * cm, 0.16 * cm, 1);
    Plot_Arrow_Between(d, d + l, d, d, 0.25 * cm, 0.16 * cm, 1);
    File_Printf(document, " 13 %.2f\n", 0.25);
    Plot_Text_Aligned(d + l + 0.08 * cm, d, 4, 0, "x");
    Plot_Text_Aligned(d, d + l + 0.08 * cm, 4, 4, "y");
    Plot_Text_Aligned(0.12 * cm, 0.12 * cm, 4, 4, "0");
  }

  Pen(document, 1);
  Plot_Group_End();
  File_Printf(document, " -1\n");
  UVD_setFlags(document, 0x2000000);
}
