// Drawings of a temperature field and the plot of one grid row.

#include "concrete/fire_drawings.hpp"

#include <algorithm>
#include <cmath>

#include "common/numeric.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/dimensions.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "material/design_data.hpp"

// Draws a section's temperature field as a scaled graphic and writes the plot data of one grid
// row. The three section functions all end in Draw, which lets Lay_Out fix scale and positions,
// opens the graphic and then adds the layers from back to front: background, coloured triangles,
// outline, dots, bars, dimensions, raster or zone lines, isotherm label. Grid coordinates in cm
// become drawing metres through Layout, and the plot calls work in those metres. The triangles are
// written as raw records instead, so they scale and turn their corners themselves. The row plot
// shares nothing with this path but the node array.
const int Fire_Colour_Ramp[10][3] = {{0, 0, 250},   {28, 0, 222},  {56, 0, 194}, {84, 0, 166},
                                     {112, 0, 138}, {140, 0, 110}, {168, 0, 82}, {196, 0, 54},
                                     {224, 0, 26},  {252, 0, 0}};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Colour of the band i (100 deg C each); a cell of 1000 deg C or more takes
// the last colour, one below 0 deg C the first.
void Ramp_Colour(double t) {
  // The negated comparison sends NaN to band 0 together with negative values, and 1000 or more is
  // caught before the cast, so the cast stays in range. Example: 437.6 is cut to 437, and 437 /
  // 100 gives band 4.
  int i = !(t >= 0.0) ? 0 : t >= 1000.0 ? 9 : static_cast<int>(std::trunc(t)) / 100;
  i = std::clamp(i, 0, 9);
  Plot_Colour_RGB(Fire_Colour_Ramp[i][0], Fire_Colour_Ramp[i][1], Fire_Colour_Ramp[i][2]);
}

// The slot is an index into the role table, not a colour; Draw calls Init_Plot_Colours before the
// table is first used.
void Role_Colour(int slot) { Set_Plot_Colour(Get_Plot_Colour_Table()->roles[slot]); }

// Neighbour links are -1 at the grid border, so the range test has to come before the array
// access.
bool In(const Temperature_Node *nodes, int count, std::int32_t j) {
  return j >= 0 && j < count && nodes[j].kind != 0;
}
// Range test only: the node may lie outside the section (kind 0), which is enough when just its
// position is wanted.
bool Exists(int count, std::int32_t j) { return j >= 0 && j < count; }

// Lengths are drawing metres, except y_min and z_min, which stay in grid cm. The scale s is paper
// cm per drawing metre, so a length of x / s appears as x cm on paper; a is the turning angle in
// radians.
struct Layout {
  double s, a, m, g, x_r, y_0, y_t, x_d, W_t, H_t, W, H, y_min, z_min;
  double Px(double y) const { return m + 0.01 * (y - y_min); }
  double Py(double z) const { return y_0 + 0.01 * (z - z_min); }
};

// The grid being drawn and its layout.
struct Field {
  // The node array is borrowed from the caller and only read.
  const Temperature_Node *nodes;
  int count;
  Layout L;
  // Drawing position of a node.
  void P(const Temperature_Node &n, double *x, double *y) const { *x = L.Px(n.y), *y = L.Py(n.z); }
  bool In(std::int32_t j) const { return ::In(nodes, count, j); }
};

// Extents, scale and layout of the drawing; false when the scale comes out
// below 1 (then nothing is drawn).
bool Lay_Out(const Temperature_Node *nodes, int count, double pw, double ph, double edge,
             int fire_side, int layout, int N, Layout &L) {
  L.a = -fire_side * kPi / 180.0;
  // Starts from node 0, so count must be at least 1; Draw checks this. Nodes outside the section
  // count towards the extents too.
  double y_min = nodes[0].y, y_max = y_min, z_min = nodes[0].z, z_max = z_min;
  for (int i = 1; i < count; ++i) {
    y_min = std::min(y_min, nodes[i].y), y_max = std::max(y_max, nodes[i].y);
    z_min = std::min(z_min, nodes[i].z), z_max = std::max(z_max, nodes[i].z);
  }
  L.y_min = y_min, L.z_min = z_min;
  L.W = count < 2 ? 0.0 : 0.01 * (y_max - y_min);
  L.H = count < 2 ? 0.0 : 0.01 * (z_max - z_min);
  // The drawing needs two margins and one gap besides the section. That is 2 * edge plus the
  // larger of 0.8 * edge and 0.315 cm, so three edges cover it once edge is at least 0.315 cm.
  const double aw = pw - 3 * edge, ah = ph - 3 * edge;
  bool check = true;
  if (layout == 1) {
    if (N > 0) {
      // One metre at 1:20 is 5 cm on paper, so s = 100 / 20 = 5. With N above 100 s drops below 1
      // and the check further down refuses the drawing.
      L.s = 100.0 / N;
    } else {
      // Extents of the section as it lies on the turned sheet: at a quarter turn the cosine
      // vanishes and width and height change places.
      const double c = std::cos(L.a), t = std::sin(L.a);
      const double Wr = 0.01 * std::fabs((c * y_max + t * z_max) - (c * y_min + t * z_min));
      const double Hr = 0.01 * std::fabs((c * z_max - t * y_max) - (c * z_min - t * y_min));
      L.s = Calc_Drawing_Scale(Wr, Hr, aw, ah, 0);
    }
  } else {
    // The tighter direction decides. Example: 0.3 m on 15 cm gives 0.02 and 0.5 m on 20 cm gives
    // 0.025, so k = 0.025 and s = 40.
    const double k = std::max(L.W / aw, L.H / ah);
    if (k > 0) {
      L.s = 1.0 / k;
    } else {
      // Without any extent there is nothing to fit; s = 1 is then taken as it is, without the
      // lower limit.
      L.s = 1.0;
      check = false;
    }
  }
  if (check && !(L.s >= 1.0)) return false;
  const double s = L.s;
  // Dividing by s turns paper cm into drawing metres, so the margin measures edge cm on paper at
  // any scale. The same holds for the minimum gap of 0.315 and the minimum total width of 5.
  L.m = edge / s;
  L.g = std::max(0.8 * L.m, 0.315 / s);
  L.x_r = L.m + L.W;
  L.y_0 = L.m + L.g;
  L.y_t = L.y_0 + L.H;
  L.x_d = L.x_r + L.g;
  L.W_t = L.x_d + L.m;
  if (s * L.W_t < 5) L.W_t = 5 / s;
  L.H_t = 2 * L.m + L.H + L.g;
  return true;
}

// Background of the full cells.
void Draw_Background(const Field &f) {
  Plot_Code_61();
  Role_Colour(19);
  Plot_Fill_Pattern(Get_Plot_Colour_Table()->roles[26]);
  Plot_Code_59();
  Plot_Fill_Pattern(59);
  Plot_Code_60();
  for (int i = 0; i < f.count; ++i) {
    const Temperature_Node &p = f.nodes[i];
    // A cell is addressed by its corner with the lowest y and z. The opposite corner d only has to
    // exist, so a cell whose far corner lies outside the section still gets the background, while
    // Draw_Triangles leaves it out.
    if (p.kind == 0 || !f.In(p.next_z) || !f.In(p.next_y)) continue;
    const std::int32_t d = f.nodes[p.next_y].next_z;
    if (!Exists(f.count, d)) continue;
    double x1, y1, x2, y2;
    f.P(p, &x1, &y1);
    f.P(f.nodes[d], &x2, &y2);
    Plot_Filled_Rectangle(x1, y1, x2, y2);
  }
}

// The triangles of the coloured bands, four per full cell around its centre.
void Draw_Triangles(std::FILE *out, const Field &f, int fire_side) {
  const Temperature_Node *nodes = f.nodes;
  const double s = f.L.s;
  const double c = std::cos(f.L.a), t = std::sin(f.L.a);
  // Does for the raw records what the plot calls do by themselves: scale to paper cm and turn.
  // Example: fire_side 90 gives c = 0 and t = -1, so (x, y) goes to (-y, x), a quarter turn
  // counter-clockwise.
  auto paper = [&](double x, double y, double *px, double *py) {
    if (fire_side == 0) {
      *px = s * x, *py = s * y;
    } else {
      *px = s * (c * x + t * y), *py = s * (c * y - t * x);
    }
  };
  // One corner of a triangle record: position on paper, then its temperature.
  auto corner = [&](double x, double y, double T) {
    double px, py;
    paper(x, y, &px, &py);
    File_Printf(out, "%.2lf %.2lf %.0lf ", px, py, T);
  };
  // Pass 0 starts at the low corner of a cell and covers the triangles along its bottom and left
  // edges; pass 1 starts at the opposite corner and covers those along the top and right. Together
  // they fill the cell.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < f.count; ++i) {
      const Temperature_Node &p = nodes[i];
      if (p.kind == 0) continue;
      const std::int32_t a = pass == 0 ? p.next_y : p.prev_y;
      const std::int32_t b = pass == 0 ? p.next_z : p.prev_z;
      if (!f.In(a) || !f.In(b)) continue;
      const std::int32_t d = pass == 0 ? nodes[b].next_y : nodes[b].prev_y;
      if (!f.In(d)) continue;
      double xp, yp, xa, ya, xb, yb;
      f.P(p, &xp, &yp);
      f.P(nodes[a], &xa, &ya);
      f.P(nodes[b], &xb, &yb);
      // The cell is parallel to the axes, so the centre can take its x from neighbour a and its y
      // from neighbour b.
      const double xc = (xp + xa) / 2, yc = (yp + yb) / 2;
      // Both passes average the same four corners, so all triangles of a cell share one centre
      // value and one colour. Corners of 200, 300, 400 and 500 give 350, which is band 3.
      const double Tc =
          (p.temperature + nodes[a].temperature + nodes[b].temperature + nodes[d].temperature) / 4;
      Plot_Code_61();
      Ramp_Colour(Tc);
      Plot_Code_60();
      File_Printf(out, " 45 ");
      corner(xp, yp, p.temperature);
      corner(xa, ya, nodes[a].temperature);
      corner(xc, yc, Tc);
      File_Printf(out, "%.0lf\n", 100.0);
      File_Printf(out, " 45 ");
      corner(xp, yp, p.temperature);
      corner(xc, yc, Tc);
      corner(xb, yb, nodes[b].temperature);
      File_Printf(out, "%.0lf\n", 100.0);
    }
}

// Outline from the boundary bits.
void Draw_Outline(const Field &f) {
  Role_Colour(29);
  Plot_Code_61();
  Plot_Fill_Pattern(64);
  Plot_Code_60();
  for (int i = 0; i < f.count; ++i) {
    const Temperature_Node &p = f.nodes[i];
    if (p.kind == 0) continue;
    double x1, y1, x2, y2;
    f.P(p, &x1, &y1);
    // Looking only at the previous neighbours visits each grid edge once.
    if (f.In(p.prev_y)) {
      const Temperature_Node &l = f.nodes[p.prev_y];
      f.P(l, &x2, &y2);
      // An edge belongs to the outline only if both ends carry the same face bit; a corner node
      // carries a bit for each direction and so joins the two lines that meet in it.
      if (p.flags & l.flags & kNodeFaceTop) Plot_Line(x1, y1, x2, y2);
      if (p.flags & l.flags & kNodeFaceBottom) Plot_Line(x1, y1, x2, y2);
    }
    if (f.In(p.prev_z)) {
      const Temperature_Node &b = f.nodes[p.prev_z];
      f.P(b, &x2, &y2);
      if (p.flags & b.flags & kNodeFaceHighY) Plot_Line(x1, y1, x2, y2);
      if (p.flags & b.flags & kNodeFaceLowY) Plot_Line(x1, y1, x2, y2);
    }
  }
}

// A dot at every inner node of the fire design's grid.
void Draw_Inner_Nodes(const Field &f) {
  Plot_Code_61();
  Plot_Fill_Pattern(64);
  Role_Colour(0);
  Plot_Code_59();
  Plot_Fill_Pattern(19);
  Plot_Code_60();
  // Only nodes of kind 2 without boundary flags get a dot. Build_Temperature_Grid sets just 0 and
  // 1, so the 2 has to be entered in the nodes before drawing.
  for (int i = 0; i < f.count; ++i)
    if (f.nodes[i].kind == 2 && f.nodes[i].flags == 0) {
      double x, y;
      f.P(f.nodes[i], &x, &y);
      Plot_Filled_Circle(x, y, 0.002);
    }
  Role_Colour(29);
}

// The bars with their numbers (up to 99).
void Draw_Bars(const Field &f, int bar_count, const Group_Result *bars) {
  const double s = f.L.s;
  for (int i = 0; i < bar_count; ++i) {
    if (bars[i].number < 1) continue;
    // The size d is 0.05 cm on paper whatever the scale, and it also shifts the number off the
    // dot. A bar numbered above 99 keeps its dot but gets no number.
    const double x = f.L.Px(bars[i].y), y = f.L.Py(bars[i].z), d = 0.05 / s;
    Plot_Filled_Circle(x, y, d);
    if (bars[i].number <= 99) Plot_Text_Rotated_Aligned(x - d, y - d, 0, 1, "%d", bars[i].number);
  }
}

// Dimension lines of the width and the depth.
void Draw_Dimensions(const Layout &L, int fire_side) {
  // For a turn of 90 or 180 degrees, of either sign, both lines run with their end points
  // exchanged.
  const int turn = std::abs(fire_side);
  if (turn == 90 || turn == 180) {
    Plot_Dimension_Length(L.x_r, L.m, L.m, L.m, 0.1);
    Plot_Dimension_Length(L.x_d, L.y_t, L.x_d, L.y_0, 0.1);
  } else {
    Plot_Dimension_Length(L.m, L.m, L.x_r, L.m, 0.1);
    Plot_Dimension_Length(L.x_d, L.y_0, L.x_d, L.y_t, 0.1);
  }
}

// Raster of 10 cm over the section.
void Draw_Raster(const Layout &L) {
  // Lines count from the lower left corner and stop short of the far edge: a width of 0.35 m gets
  // them at 0.1, 0.2 and 0.3.
  for (double x = L.m; x < L.x_r - 0.1;) {
    x += 0.1;
    Plot_Line(x, L.y_0, x, L.y_t);
  }
  for (double y = L.y_0; y < L.y_t - 0.1;) {
    y += 0.1;
    Plot_Line(L.m, y, L.x_r, y);
  }
  Plot_Text_Rotated_Aligned(L.m, L.y_0 - L.g / 2, 4, 3, "%.0f cm / %.0f cm", 10.0, 10.0);
}

// Zone lines of the zone method, numbered from the centre outwards.
void Draw_Zone_Lines(const Layout &L, double cy, int zones, double zone_width) {
  Plot_Fill_Pattern(64);
  const double s = L.s;
  // Half the zone width is divided into equal zones, so zones must be above 0, which Draw checks.
  const double dz = zone_width / 2 / zones;
  double x = L.m + 0.01 * (cy - L.y_min + dz);
  for (int k = zones; k >= 1; --k) {
    x -= 0.01 * dz;
    if (x > L.m + 0.01 * (cy - L.y_min - zone_width / 2) - 0.001 || zone_width < 0.01) {
      Plot_Line(x, L.y_0, x, L.y_t);
      char label[16];
      std::snprintf(label, sizeof label, "%d", k);
      // Moves the number half a step left of its line, into the middle of the zone, and 0.1 cm of
      // paper above the section.
      Plot_Text_Rotated(x - 0.005 * dz, L.y_t + 0.1 / s, label);
    }
  }
}

// One isotherm label on the lines through M.
void Draw_Isotherm_Label(const Field &f, double cy, double cz) {
  const Temperature_Node *nodes = f.nodes;
  const int count = f.count;
  double level = 0;
  // Finds the lowest temperature of the kind 1 nodes rounded up to a full hundred: with 137 as the
  // coldest node, 100 fails and 200 is taken.
  for (double l = 100; l <= 10000 && level == 0; l += 100)
    for (int i = 0; i < count; ++i)
      if (nodes[i].kind == 1 && nodes[i].temperature < l + 0.001) {
        level = l;
        break;
      }
  if (level <= 0) return;
  auto ok = [&](int i) { return nodes[i].kind == 1 && nodes[i].temperature >= level; };
  int found = -1;
  // Searches above M, then below, right and left, and stops at the first hit. Nodes are numbered
  // row by row, so counting up or down from the matching end meets the node nearest to M last
  // among those beyond it only if the index order is kept; the comparison with cy and cz is exact,
  // so M must lie on a grid line.
  for (int i = 0; i < count && found < 0; ++i)
    if (ok(i) && nodes[i].y == cy && nodes[i].z > cz) found = i;
  for (int i = count - 1; i >= 0 && found < 0; --i)
    if (ok(i) && nodes[i].y == cy && nodes[i].z < cz) found = i;
  for (int i = 0; i < count && found < 0; ++i)
    if (ok(i) && nodes[i].z == cz && nodes[i].y > cy) found = i;
  for (int i = count - 1; i >= 0 && found < 0; --i)
    if (ok(i) && nodes[i].z == cz && nodes[i].y < cy) found = i;
  if (found >= 0) {
    double x, y;
    f.P(nodes[found], &x, &y);
    Plot_Text_Rotated_Aligned(x, y, 4, 4, "%.0f°"_cp, level);
  }
}

void Draw(std::FILE *doc, double pw, double ph, double edge, int count,
          const Temperature_Node *nodes, double cy, double cz, int zones, int method,
          double zone_width, int bar_count, const Group_Result *bars, bool with_bars, int fire_side,
          int layout, int N) {
  if (count == 0 || !nodes || !doc || count < 0) return;
  Init_Plot_Colours();
  Field f{nodes, count, Layout{}};
  // Without a given zone width the zones span twice the centre distance, from y = 0 to 2 * cy.
  if (zone_width < 0.001) zone_width = 2 * cy;
  // Leaves before the graphic is opened, so no half-finished drawing results.
  if (!Lay_Out(nodes, count, pw, ph, edge, fire_side, layout, N, f.L)) return;
  const Layout &L = f.L;

  Open_UVD_Grafic_Uniform(doc, 0, 0, L.W_t, L.H_t, L.s, L.a, nullptr);
  // Read after the graphic has been opened; the raw records below go to this stream between the
  // plot calls, so their order matters.
  std::FILE *out = Grafic_State.document;
  Set_Plot_Extended_Codes(1);
  Set_Dimension_Ends(8);
  Plot_Group_Begin();
  Set_Plot_Text_Angle(L.a);
  if (layout == 1) {
    Plot_Rectangle(0, 0, L.W_t, L.H_t);
    if (N > 0) Plot_Text_Aligned(L.m, L.H_t, 0, 3, "Maßstab 1:%d"_cp, N);
  }
  Draw_Background(f);
  // The triangles go right over the background so that the outline, the bars
  // and the zone lines drawn later stay visible.
  File_Printf(out, " 4 0\n 20 0\n 21 0\n 23 0 0\n 7 7\n");
  Draw_Triangles(out, f, fire_side);
  File_Printf(out, " 4 %d\n", 2);
  File_Printf(out, " 13 %lf\n", 0.2);
  File_Printf(out, " 38 %d %s %d\n", 0, " ", 0);
  Draw_Outline(f);
  if (layout != 2) Draw_Inner_Nodes(f);
  Plot_Fill_Pattern(64);
  Plot_Code_61();
  Role_Colour(27);
  Plot_Code_60();
  if (with_bars && bars) Draw_Bars(f, bar_count, bars);
  Role_Colour(29);
  File_Printf(out, " 4 %d\n", 1);
  Draw_Dimensions(L, fire_side);
  File_Printf(out, " 4 %d\n", 1);
  File_Printf(out, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
  // Layout 1 shows the raster in place of the zone lines, and only at a fixed scale and with a
  // section that has both extents.
  if (layout == 1) {
    if (L.W > 0 && L.H > 0 && N > 0) Draw_Raster(L);
  } else if (zones > 0 && method != 1) {
    Draw_Zone_Lines(L, cy, zones, zone_width);
  }
  File_Printf(out, " 4 %d\n", 2);
  File_Printf(out, " 38 %d %s %d\n", 0, " ", 0);
  Role_Colour(29);
  Draw_Isotherm_Label(f, cy, cz);
  if (layout != 1) {
    File_Printf(out, " 4 %d\n", 1);
    Plot_Fill_Pattern(64);
    const double xm = L.Px(cy), ym = L.Py(cz);
    Plot_Filled_Circle(xm, ym, 0.05 / L.s);
    Plot_Text_Rotated_Aligned(xm - 0.001, ym + 0.003, 2, 4, "M");
  }
  Plot_Group_End();
  File_Printf(out, " -1\n");
}

}  // namespace

void Write_Temperature_Field_Drawing(std::FILE *doc, double paper_width, double paper_height,
                                     double edge, int count, const Temperature_Node *nodes,
                                     double centre_y, double centre_z, int zone_count, int method,
                                     double zone_width, int bar_count, const Group_Result *bars,
                                     int fire_side, int layout, int scale_n) {
  Draw(doc, paper_width, paper_height, edge, count, nodes, centre_y, centre_z, zone_count, method,
       zone_width, bar_count, bars, true, fire_side, layout, scale_n);
}

// Angle, layout and scale number are all 0: no turning, automatic scale, and both the zone lines
// and M are allowed.
void Write_Temperature_Field_Drawing_Upright(std::FILE *doc, double paper_width,
                                             double paper_height, double edge, int count,
                                             const Temperature_Node *nodes, double centre_y,
                                             double centre_z, int zone_count, int method,
                                             double zone_width, int bar_count,
                                             const Group_Result *bars) {
  Draw(doc, paper_width, paper_height, edge, count, nodes, centre_y, centre_z, zone_count, method,
       zone_width, bar_count, bars, true, 0, 0, 0);
}

void Write_Temperature_Field_Drawing_No_Bars(std::FILE *doc, double paper_width,
                                             double paper_height, double edge, int count,
                                             const Temperature_Node *nodes, double centre_y,
                                             double centre_z, int zone_count, int method,
                                             double zone_width) {
  Draw(doc, paper_width, paper_height, edge, count, nodes, centre_y, centre_z, zone_count, method,
       zone_width, 0, nullptr, false, 0, 0, 0);
}

void Write_Temperature_Row_Plot(std::FILE *doc, double plot_size, double /*unused_1*/,
                                double /*unused_2*/, int count, const Temperature_Node *nodes,
                                double row_z) {
  if (!doc || !nodes || count <= 0) return;
  double y_min = nodes[0].y, y_max = nodes[0].y;
  // The axis length comes from the whole grid, so plots of different rows share the same width.
  for (int i = 1; i < count; ++i)
    y_min = std::min(y_min, nodes[i].y), y_max = std::max(y_max, nodes[i].y);
  const double R = y_max - y_min;
  int first = -1, n = 0;
  double t_min = 2000, t_max = -2000;
  for (int i = 0; i < count; ++i) {
    if (std::fabs(nodes[i].z - row_z) >= 0.001) continue;
    if (first < 0) first = i;
    ++n;
  }
  if (n == 0) return;
  // Assumes that the nodes of a row are stored one after another, as Build_Temperature_Grid
  // numbers them; only the first index and the number of hits are kept.
  const int last = first + n - 1;
  for (int i = first; i <= last; ++i)
    if (nodes[i].kind != 0)
      t_min = std::min(t_min, nodes[i].temperature), t_max = std::max(t_max, nodes[i].temperature);
  std::fprintf(doc, "#SHOWXYPLOT\n0 0 0\n");
  std::fprintf(doc, "0 %.2f %.2f 0\n%d 0 %lf\n", 2.5, plot_size, n - 1, R);
  // n nodes bound n - 1 intervals, and each is written with its start and end. The value blocks
  // below must have the same number of lines.
  for (int j = first; j < last; ++j) {
    std::fprintf(doc, "-1 %lf", nodes[j].y);
    std::fprintf(doc, " -1 %lf\n", nodes[j + 1].y);
  }
  std::fprintf(doc, "%d %d\n", 64, 1);
  std::fputs("0 1 1\n ╬HTemperatur\n in °C\n"_cp, doc);
  std::fprintf(doc, "%d %d %lf %lf\n", 58, 2, t_min, t_max);
  std::fprintf(doc, "0 0 2\n Max: %.2f°C\n Min: %.2f°C\n0\n"_cp, t_max, t_min);
  for (int j = first; j < last; ++j) {
    // An interval that starts at a node outside the section writes zeros, so that the line count
    // still matches.
    if (nodes[j].kind != 0)
      std::fprintf(doc, "%lf %lf\n", nodes[j].temperature, nodes[j + 1].temperature);
    else
      std::fprintf(doc, "%lf %lf\n", 0.0, 0.0);
  }
  std::fprintf(doc, "0 0 0\n0\n");
  for (int j = first; j < last; ++j) std::fprintf(doc, "%lf %lf\n", 0.0, 0.0);
}
