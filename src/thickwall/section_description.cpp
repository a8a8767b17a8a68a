/*
 * Turns imported sections into a report stream of # commands, tables and drawing instructions.
 * Write_Marked_QImport_Sections picks the marked records: kind 1 goes to the thin description or,
 * with flag 0x1, to the model description, and other kinds get a table of values without a
 * picture. The thin path draws straight from the NODES and LINES blocks, while the model path
 * builds an outline model from NEWLINES. Find_QImport_Line sets a reading place that
 * Next_QImport_Line moves on without naming a record, so one block must be read to its end before
 * the next search. Lengths are held in cm and multiplied by 10 where mm are written.
 */
#include "thickwall/section_description.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "common/text/cp850.hpp"
#include "thickwall/outline_model.hpp"
#include "thickwall/outline_plot.hpp"
#include "thickwall/profile_record.hpp"
#include "thickwall/qimport.hpp"

namespace {

// Scales the picture area in the thin description; a changed value holds for all later pictures.
int g_picture_factor = 1710;

struct Node {
  int number;
  double y, z;
};

// Holds each end twice: the index gives quick access to the coordinates, the number is what the
// table prints.
struct Wall {
  int number;
  double t;
  int a, e;  // indexes into the nodes
  int na, ne;  // node numbers
};

const char* kOrigin = " importiert aus dem Programm ╬H╬_SELMIT╬r,  Typ: dünnwandig\n"_cp;

// Flag 0x4 leaves out the title lines and writes only the line of zeros.
void Heading(std::FILE* f, const QImport_Section* r, int flags) {
  if (flags & 0x4) {
    std::fputs("0 0 0\n", f);
    return;
  }
  std::fputs("1 0 1\n", f);
  std::fprintf(f, " Sonderquerschnitt: %s\n", r->name);
  std::fputs(kOrigin, f);
}

// The last node with this number; -1 when there is none.
int Find_Node(const std::vector<Node>& nodes, int number) {
  // The search runs to the end, so with a repeated number the later node wins.
  int found = -1;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].number == number) found = static_cast<int>(i);
  return found;
}

// One missing or short line makes the whole block fail, and the nodes read up to then stay in the
// vector. A count of zero is accepted.
bool Read_Nodes(const QImport_Section* r, std::vector<Node>& nodes) {
  std::int32_t n = 0;
  if (!Find_QImport_Line(r, "NODES", &n) || n < 0) return false;
  for (int i = 0; i < n; ++i) {
    const char* line = Next_QImport_Line();
    Node node{};
    if (!line || std::sscanf(line, "%d%lf%lf", &node.number, &node.y, &node.z) != 3) return false;
    nodes.push_back(node);
  }
  return true;
}

// Needs the nodes to be read already. A wall with an unknown node makes the whole reading fail,
// whereas the model description only leaves such a line out.
bool Read_Walls(const QImport_Section* r, const std::vector<Node>& nodes, std::vector<Wall>& walls) {
  std::int32_t m = 0;
  if (!Find_QImport_Line(r, "LINES", &m) || m < 0) return false;
  for (int i = 0; i < m; ++i) {
    const char* line = Next_QImport_Line();
    Wall w{};
    if (!line || std::sscanf(line, "%d%d%d%lf", &w.number, &w.na, &w.ne, &w.t) != 4) return false;
    w.a = Find_Node(nodes, w.na);
    w.e = Find_Node(nodes, w.ne);
    if (w.a < 0 || w.e < 0) return false;
    walls.push_back(w);
  }
  return true;
}

void No_Picture_Note(std::FILE* f) {
  std::fputs("#SHOWTABLE\n0 0 0\n 0 0 -1 -1 0\n", f);
  std::fputs(" Der Querschnitt hat keine Ausdehnung: keine Abbildung.\n"_cp, f);
  std::fputs("#END_OF_TEXT\n", f);
}

// The format must take exactly one double; absolute drops the sign before printing.
struct Value_Line {
  const char* key;
  const char* format;
  bool absolute;
};

void Value_Lines(std::FILE* f, const QImport_Section* r, const Value_Line* lines, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    double v;
    // A value the section does not hold leaves no line in the table, in contrast to Value_Or_Zero,
    // which lets it print as zero.
    if (!Get_QImport_Value(r, lines[i].key, &v)) continue;
    std::fprintf(f, lines[i].format, lines[i].absolute ? std::fabs(v) : v);
  }
}

double Value_Or_Zero(const QImport_Section* r, const char* key) {
  double v = 0.0;
  return Get_QImport_Value(r, key, &v) ? v : 0.0;
}

}  // namespace

QImport_Frame QImport_Picture_Frame(double w, double h) {
  QImport_Frame fr{};
  // The margin m is the positive root of m² + (w + h)m = wh/2, so the framed area (w + m)(h + m)
  // is 1.5 times w times h. For 10 by 10, m is about 2.25 and the frame about 12.25 by 12.25.
  fr.m = std::sqrt((w + h) * (w + h) / 4 + w * h / 2) - (w + h) / 2;
  fr.w = w + fr.m;
  fr.h = h + fr.m;
  // Fits the frame into 7 by 9 without distortion. A ratio of 0.5 gives 4.5 by 9 with margin 6, a
  // square gives 7 by 7 with margin 8.5. For a section without extent the ratio is not a number,
  // the comparison fails and H is not finite, which the caller tests.
  if (fr.w / fr.h <= 7.0 / 9.0) {
    fr.H = 9;
    fr.W = 9 * fr.w / fr.h;
    fr.margin = fr.W + 1.5;
  } else {
    fr.W = 7;
    fr.H = 7 * fr.h / fr.w;
    fr.margin = 8.5;
  }
  return fr;
}

void Set_QImport_Picture_Factor(int value) { g_picture_factor = value; }

// Draws shaft, head and label of an axis. The second point gives only the direction; the length
// comes from the window. Coordinates are multiplied by S on output, while size is already in the
// scaled unit.
void Write_Axis_Arrow(std::FILE* f, double x0, double z0, double x1, double z1, const char* label, double x_lo,
                      double x_hi, double z_lo, double z_hi, double S, double size) {
  if (!f) return;
  const double dx = x1 - x0, dz = z1 - z0, len = std::hypot(dx, dz);
  // Written as a negation so that a length that is not a number is turned away along with zero.
  if (!(len > 0)) return;
  const double ux = dx / len, uz = dz / len;
  // Half the distance to the nearest window edge keeps the shaft inside in either direction: from
  // 0/0 in a window of -6 to 6 by -4 to 4 it is 2 long.
  const double L = 0.5 * std::min({x0 - x_lo, x_hi - x0, z0 - z_lo, z_hi - z0});
  const double ex = x0 + L * ux, ez = z0 + L * uz;
  std::fprintf(f, " 6 0.04\n 1 %f %f %f %f\n", x0 * S, z0 * S, ex * S, ez * S);
  // The tip lies 0.3 of size beyond the shaft end; the two base points lie 0.1 of size to either
  // side, at right angles to the axis.
  const double tx = ex * S + 0.3 * size * ux, tz = ez * S + 0.3 * size * uz;
  const double bx = 0.1 * size * uz, bz = -0.1 * size * ux;
  std::fprintf(f, " 6 0.01\n 20 10\n18 3 %f %f %f %f %f %f\n", tx, tz, ex * S + bx, ez * S + bz, ex * S - bx,
               ez * S - bz);
  // The label goes 0.6 of size past the shaft end, clear of the tip at 0.3. Dividing by S cancels
  // the scaling that follows.
  const double lx = (ex + 0.6 * size / S * ux) * S, lz = (ez + 0.6 * size / S * uz) * S;
  std::fprintf(f, " 7 5\n 23 0 0\n 9 %f %f %f %f 210 \xAE%s\xAF\n", lx, lz, lx, lz, label ? label : "");
}

void Write_QImport_Thin_Description(std::FILE* f, const QImport_Section* r, int flags) {
  if (!f || !r || !r->text) return;
  std::vector<Node> nodes;
  std::vector<Wall> walls;
  // Both blocks are read before the first output, so an unusable section leaves nothing half
  // written in the stream.
  if (!Read_Nodes(r, nodes) || !Read_Walls(r, nodes, walls)) return;
  double y_min = 0, y_max = 0, z_min = 0, z_max = 0, t_max = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    // The first node sets the box; starting from the zeros would draw the origin into sections
    // that lie away from it.
    if (i == 0) {
      y_min = y_max = n.y;
      z_min = z_max = n.z;
    }
    y_min = std::min(y_min, n.y), y_max = std::max(y_max, n.y);
    z_min = std::min(z_min, n.z), z_max = std::max(z_max, n.z);
  }
  for (const Wall& w : walls) t_max = std::max(t_max, w.t);
  // The thickest wall widens the box by half its thickness on each side: nodes from 0 to 20 with t
  // = 1 give a width of 21.
  const double w = y_max - y_min + t_max, h = z_max - z_min + t_max;
  // These sums are twice the centre of the box; the halving follows where the window limits are
  // formed.
  const double s_y = y_min + y_max, s_z = z_min + z_max;
  const QImport_Frame fr = QImport_Picture_Frame(w, h);
  // A section without extent has no picture: a note stands in its place.
  const bool picture = w > 0 && h > 0 && std::isfinite(fr.W) && std::isfinite(fr.H);
  if (picture) {
    const double x_lo = (s_y - fr.w) / 2, x_hi = (s_y + fr.w) / 2;
    const double z_lo = (s_z - fr.h) / 2, z_hi = (s_z + fr.h) / 2;
    // One unit of picture width expressed in drawing coordinates. Offsets given as parts of T look
    // the same at any section size: a frame 14 wide shown 7 wide gives 20.
    const double T = 10 * fr.w / fr.W;
    std::fprintf(f, "#SETFLAGS\n %d\n\n#SETYPOS\n%d 1\n#SHOWGRAFIC\n", 4295, 768);
    Heading(f, r, flags);
    std::fputs("0 0 0\n", f);
    // Picture area times factor: 7 by 7 with 1710 gives 83790.
    std::fprintf(f, "%d\n", static_cast<int>(fr.H * fr.W * g_picture_factor));
    // The higher limit comes first in both pairs, the reverse of the order in the model
    // description.
    std::fprintf(f, "%f %f %f %f\n", x_hi * 10, x_lo * 10, z_hi * 10, z_lo * 10);
    struct Corners {
      double y[4], z[4];
      double ay, az, ey, ez;
    };
    std::vector<Corners> corners;
    // Leads from a drawn rectangle back to its wall. The two counts differ once a wall of zero
    // length has been skipped.
    std::vector<int> shown;
    for (std::size_t i = 0; i < walls.size(); ++i) {
      const Node& a = nodes[static_cast<std::size_t>(walls[i].a)];
      const Node& e = nodes[static_cast<std::size_t>(walls[i].e)];
      const double dy = e.y - a.y, dz = e.z - a.z, L = std::hypot(dy, dz);
      // Such a wall has no direction, and the division by L below would fail. It still appears in
      // the table.
      if (!(L > 0)) continue;
      // Half the thickness along the normal of the wall: a wall of thickness 2 running along y
      // gets ny = 0 and nz = 1, so its corners lie 1 to either side.
      const double ny = walls[i].t / 2 * -dz / L, nz = walls[i].t / 2 * dy / L;
      // The corners run around the rectangle, both at a and then both at e in reverse, so joining
      // each to the next gives the outline without crossing.
      Corners c{{a.y + ny, a.y - ny, e.y - ny, e.y + ny}, {a.z + nz, a.z - nz, e.z - nz, e.z + nz}, a.y, a.z, e.y,
                e.z};
      corners.push_back(c);
      shown.push_back(static_cast<int>(i));
    }
    std::fputs("20 11\n", f);
    // All filled areas are written before the first outline, so that lines and numbers come after
    // the fills of neighbouring walls.
    for (const Corners& c : corners) {
      std::fputs("18 4\n", f);
      for (int k = 0; k < 4; ++k) std::fprintf(f, k < 3 ? "%.2f %.2f  " : "%.2f %.2f\n", c.y[k] * 10, c.z[k] * 10);
    }
    std::fputs(" 7 3\n 20 0\n 21 1\n 23 1 0\n", f);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Corners& c = corners[i];
      std::fputs(" 6 0.01\n", f);
      // The remainder by 4 joins the last corner to the first and closes the outline.
      for (int k = 0; k < 4; ++k)
        std::fprintf(f, " 1 %f %f %f %f\n", c.y[k] * 10, c.z[k] * 10, c.y[(k + 1) % 4] * 10, c.z[(k + 1) % 4] * 10);
      std::fprintf(f, " 6 0.03\n 1 %f %f %f %f\n 4 1\n", c.ay * 10, c.az * 10, c.ey * 10, c.ez * 10);
      const double my = (c.ay + c.ey) / 2 * 10, mz = (c.az + c.ez) / 2 * 10;
      std::fprintf(f, " 9 %f %f %f %f 210 \xAE%d \xAF\n", my, mz, my, mz, walls[static_cast<std::size_t>(shown[i])].number);
    }
    std::fputs(" 7 2\n", f);
    for (const Node& n : nodes) {
      std::fprintf(f, " 34 %f %f Global_Node_Mask\n", n.y * 10, n.z * 10);
      const double ly = n.y * 10 - 0.2 * T, lz = n.z * 10 - 0.1 * T;
      std::fprintf(f, " 9 %f %f %f %f 210 \xAE %d  \xAF\n", ly, lz, ly, lz, n.number);
    }
    double ey, ez;
    // The axes are drawn only when both centroid coordinates are present. The 1000 merely points
    // along the axis.
    if (Get_QImport_Value(r, ".EY_", &ey) && Get_QImport_Value(r, ".EZ_", &ez)) {
      Write_Axis_Arrow(f, ey, ez, ey + 1000, ez, "m", x_lo, x_hi, z_lo, z_hi, 10, T);
      Write_Axis_Arrow(f, ey, ez, ey, ez + 1000, "n", x_lo, x_hi, z_lo, z_hi, 10, T);
      std::fprintf(f, " 34 %f %f Global_Node_Mask\n", ey * 10, ez * 10);
      const double ly = ey * 10 - 0.3 * T, lz = ez * 10 - 0.1 * T;
      std::fprintf(f, " 9 %f %f %f %f 210 \xAES\xAF\n", ly, lz, ly, lz);
    }
    std::fputs("-1\n\n", f);
    std::fprintf(f, "#SETMARGINS\n%d %f 0\n#SETYPOS\n%d 1\n", 257, fr.margin, 1024);
    if (!(flags & 0x4)) std::fprintf(f, "#SETYPOS\n%d 1.0\n", 256);
  } else {
    No_Picture_Note(f);
  }
  std::fputs("#SHOWTABLE\n 0 1 0\n", f);
  std::fputs(" ╬H╬_Punktkoordinaten╬r\n"_cp, f);
  std::fputs(" 1 1 -1 -1 1\n 5.4\n   Nr.      y       z\n    -      mm      mm\n", f);
  // The tables follow with or without a picture and list all nodes and walls.
  for (const Node& n : nodes) std::fprintf(f, " ╬b%4d╬r %8.1f%8.1f\n"_cp, n.number, n.y * 10, n.z * 10);
  std::fputs("#END_OF_TEXT\n", f);
  std::fputs("#SHOWTABLE\n 0 1 0\n", f);
  std::fputs(" ╬H╬_Linienelemente╬r\n"_cp, f);
  std::fputs(" 1 1 -1 -1 1\n 5.4\n   Nr.  PktA PktE Dicke\n    -     -    -    mm\n", f);
  for (const Wall& w : walls) std::fprintf(f, " ╬b%4d╬r %5d%5d %6.1f\n"_cp, w.number, w.na, w.ne, w.t * 10);
  std::fputs("#END_OF_TEXT\n", f);
  std::fprintf(f, "#SETMARGINS\n%d 0 0\n#SETYPOS\n%d 0\n", 257, 4);
}

// Describes the section from its detailed lines: reads NEWLINES, shifts the nodes to the centroid,
// builds the outline and writes dimensions, picture and section values. The flags add shear centre
// and warping values (0x2), drop the title (0x4) and switch the dimensions to mm (0x8).
void Write_QImport_Model_Description(std::FILE* f, const QImport_Section* r, int flags) {
  if (!f || !r || !r->text) return;
  struct New_Line {
    int number, a, e, kind;
    double v[9];  // t_a, t_e, rise, cut_a, cut_e, round_a_left, round_a_right, round_e_left, round_e_right
  };
  std::vector<New_Line> lines;
  if (!Find_QImport_Line(r, "NEWLINES", nullptr)) return;
  for (const char* line; (line = Next_QImport_Line()) != nullptr;) {
    int num, a, e, c1, c2, kind, c3;
    double ta, te, rise, ral, rar, rel, rer, ca, ce;
    // Expects the 16 leading columns in the order Write_QImport_Model_File writes them; c1, c2 and
    // c3 are read only to get past their places.
    const int got = std::sscanf(line, "%d%d%d%d%d%lf%lf%lf%d%lf%lf%lf%lf%d%lf%lf", &num, &a, &e, &c1, &c2, &ta,
                                &te, &rise, &kind, &ral, &rar, &rel, &rer, &c3, &ca, &ce);
    // A negative number or a line without a number ends the list. A line that merely has too few
    // columns is skipped and the reading goes on.
    if (got < 1 || num < 0) break;
    if (got < 16) continue;
    if (kind != 0) continue;
    // The cuts move ahead of the roundings here, although the text has them last; the indexes used
    // below follow this order.
    lines.push_back({num, a, e, kind, {ta, te, rise, ca, ce, ral, rar, rel, rer}});
  }
  std::vector<Node> nodes;
  // Without readable nodes the list is emptied rather than left partial. Each line then counts as
  // unknown and gets its note, and the table of values is still written.
  if (!Read_Nodes(r, nodes)) nodes.clear();
  const double ey = Value_Or_Zero(r, ".EY_"), ez = Value_Or_Zero(r, ".EZ_");
  // A line naming a node that the section does not hold is left out, with a
  // note in the dimension table.
  std::vector<const New_Line*> known;
  std::vector<const New_Line*> unknown;
  for (const New_Line& l : lines)
    (Find_Node(nodes, l.a) >= 0 && Find_Node(nodes, l.e) >= 0 ? known : unknown).push_back(&l);
  // The model is sized for the known lines only, so the line index must run over them and not over
  // all lines read.
  Outline_Model* model = New_Outline_Model(static_cast<int>(nodes.size()), static_cast<int>(known.size()));
  if (!model) return;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    Set_Outline_Model_Node(model, static_cast<int>(i), nodes[i].y - ey, nodes[i].z - ez);
  for (std::size_t i = 0; i < known.size(); ++i) {
    const New_Line& l = *known[i];
    // The roundings change order on the way: both left ones, at a and e, come before both right
    // ones, hence 5, 7, 6, 8.
    Set_Outline_Model_Line(model, static_cast<int>(i), Find_Node(nodes, l.a), Find_Node(nodes, l.e), l.v[2], l.v[0],
                           l.v[1], l.v[3], l.v[4], l.v[5], l.v[7], l.v[6], l.v[8]);
  }
  Build_DWQB_From_Outline_Model(model);
  Reset_Profile_Record();  // the polygons and the box are all that is needed
  // The box can be taken only after the outline has been built, since it belongs to the polygons
  // and not to the nodes.
  const double b = model->y_max - model->y_min, h = model->z_max - model->z_min;
  const bool picture = b > 0 && h > 0;
  double W = 0, H = 0;
  if (picture) {
    const double ratio = b / h;
    // Fits the section into 6 by 4.5, whose ratio is 4/3: a ratio of 2 gives 6 by 3, a square 4.5
    // by 4.5.
    if (ratio <= 4.0 / 3.0) {
      W = 4.5 * ratio;
      H = 4.5;
    } else {
      W = 6;
      H = 6 / ratio;
    }
  }
  const double y_mn = Value_Or_Zero(r, ".YMN"), y_mx = Value_Or_Zero(r, ".YMX");
  const double z_mn = Value_Or_Zero(r, ".ZMN"), z_mx = Value_Or_Zero(r, ".ZMX");
  const double ey_v = Value_Or_Zero(r, ".EY_"), ez_v = Value_Or_Zero(r, ".EZ_");
  const double ym = Value_Or_Zero(r, ".YM_"), zm = Value_Or_Zero(r, ".ZM_");
  // Turns radians into degrees: 0.5 is printed as 28.65.
  const double alf = Value_Or_Zero(r, ".ALF") * 57.29577951308232;
  std::fputs("#SHOWTABLE\n", f);
  Heading(f, r, flags);
  std::fputs(" 0 0 -1 -1 0\n", f);
  if (flags & 0x8) {
    std::fprintf(f, " Querschnittsabmessungen:  y╬\\min╬r = %.1f mm, y╬\\max╬r = %.1f mm, z╬\\min╬r = %.1f mm, z╬\\max╬r = %.1f mm\n"_cp,
                 y_mn * 10, y_mx * 10, z_mn * 10, z_mx * 10);
    std::fprintf(f, " Querschnittsbreite/höhe:  b = %.1f mm, h = %.1f mm\n"_cp, b * 10, h * 10);
    std::fprintf(f, " Schwerpunkt, Hauptachsendrehwinkel:  e╬\\y╬r = %.1f mm, e╬\\z╬r = %.1f mm, ║ = %.2f °\n"_cp,
                 ey_v * 10, ez_v * 10, alf);
    // The shear centre is given relative to the centroid, so the centroid's coordinates are taken
    // off first.
    if (flags & 0x2)
      std::fprintf(f, " Abstand Schubmittelpunkt vom Schwerpunkt:  y╬\\SM╬r = %.1f mm, z╬\\SM╬r = %.1f mm\n"_cp,
                   (ym - ey_v) * 10, (zm - ez_v) * 10);
  } else {
    std::fprintf(f, " Querschnittsabmessungen:  y╬\\min╬r = %.2f cm, y╬\\max╬r = %.2f cm, z╬\\min╬r = %.2f cm, z╬\\max╬r = %.2f cm\n"_cp,
                 y_mn, y_mx, z_mn, z_mx);
    std::fprintf(f, " Querschnittsbreite/höhe:  b = %.2f cm, h = %.2f cm\n"_cp, b, h);
    std::fprintf(f, " Schwerpunkt, Hauptachsendrehwinkel:  e╬\\y╬r = %.2f cm, e╬\\z╬r = %.2f cm, ║ = %.2f °\n"_cp,
                 ey_v, ez_v, alf);
    if (flags & 0x2)
      std::fprintf(f, " Abstand Schubmittelpunkt vom Schwerpunkt:  y╬\\SM╬r = %.2f cm, z╬\\SM╬r = %.2f cm\n"_cp,
                   ym - ey_v, zm - ez_v);
  }
  for (const New_Line* l : unknown)
    std::fprintf(f, " Linie %d: Knoten %d oder %d fehlt, die Linie ist nicht dargestellt.\n"_cp, l->number, l->a,
                 l->e);
  std::fputs("#END_OF_TEXT\n", f);
  if (picture) {
    std::fprintf(f, "#SETFLAGS\n %d\n\n#SETYPOS\n%d 1\n#SHOWGRAFIC\n0 0 0\n0 0 0\n%d\n", 4231, 768, -1);
    std::fprintf(f, "%f %f %f %f\n", 0.0, W, 0.0, H);
    Write_Outline_Model_Plot(f, model, 0, 0, W, H);
    std::fprintf(f, "%d\n", -1);
  }
  // The plot is the last use of the model; what follows needs only picture and the stored values.
  Free_Outline_Model(model);
  if (picture) {
    std::fprintf(f, "#SETMARGINS\n%d %f 0\n#SETYPOS\n%d 1\n#SETYPOS\n%d -0.25\n", 257, 8.5, 1024, 256);
  } else {
    No_Picture_Note(f);
  }
  // Inserted through %s, which keeps this raw byte out of the _cp literals.
  static const char kD0[] = "\xD0";
  std::fputs("#SHOWTABLE\n0 0 0\n 0 0 -1 -1 0\n", f);
  static const Value_Line kValues[] = {
      {".A__", " Querschnittsfläche         A   = %12.2f cm╬/2╬r\n"_cp, false},
      {".I11", " Biegeträgheitsmoment       I╬\\┴╬r  = %12.2f cm╬/4╬r\n"_cp, false},
      {".I22", " Biegeträgheitsmoment       I╬\\Ë╬r  = %12.2f cm╬/4╬r\n"_cp, false},
      {".W1+", " Widerstandsmoment          W┴+ = %12.2f cm╬/3╬r\n"_cp, true},
      {".W1-", " Widerstandsmoment          W┴- = %12.2f cm╬/3╬r\n"_cp, true},
      {".W2+", " Widerstandsmoment          WË+ = %12.2f cm╬/3╬r\n"_cp, true},
      {".W2-", " Widerstandsmoment          WË- = %12.2f cm╬/3╬r\n"_cp, true},
      {".IT_", " Torsionsträgheitsmoment    I╬\\T╬r  = %12.2f cm╬/4╬r\n"_cp, false},
  };
  Value_Lines(f, r, kValues, std::size(kValues));
  if (flags & 0x2) {
    double v;
    if (Get_QImport_Value(r, ".CM_", &v))
      std::fprintf(f, " Wölbträgheitsmoment        I╬\\%s╬r  = %12.2f cm╬/6╬r\n"_cp, kD0, v);
    static const Value_Line kMore[] = {
        {".iM_", " Querschnittsstrecke        i╬\\M╬r  = %12.2f cm\n"_cp, false},
        {".r1_", " Querschnittsstrecke        r╬\\┴╬r  = %12.2f cm\n"_cp, false},
        {".r2_", " Querschnittsstrecke        r╬\\Ë╬r  = %12.2f cm\n"_cp, false},
    };
    Value_Lines(f, r, kMore, std::size(kMore));
    if (Get_QImport_Value(r, ".rom", &v))
      std::fprintf(f, " Querschnittsstrecke        r╬\\%s╬r  = %12.2f\n"_cp, kD0, v);
  }
  std::fputs("#END_OF_TEXT\n", f);
  std::fprintf(f, "#SETMARGINS\n%d 0 0\n#SETYPOS\n%d 0\n", 257, 4);
}

// Needs no geometry: the title and whatever values the record holds make up the whole description.
void Write_QImport_Thick_Description(std::FILE* f, const QImport_Section* r) {
  if (!f || !r) return;
  std::fputs("#SHOWTABLE\n1 0 1\n", f);
  std::fprintf(f, " Sonderquerschnitt: %s\n", r->name);
  std::fputs(" importiert aus dem Programm ╬H╬_SELMIT╬r,  Typ: dickwandig (ohne Abbildung)\n"_cp, f);
  std::fputs(" 1 0 -1 -1 0\n Kennwerte\n", f);
  static const Value_Line kValues[] = {
      {".A__", "     Querschnittsfläche         A   = %12.2f cm╬/2╬r\n"_cp, false},
      {".ALF", "     Hauptachsenwinkel          ║   = %12.2f °\n"_cp, false},
      {".I11", "     Trägheitsmoment            I╬\\┴╬r  = %12.2f cm╬/4╬r\n"_cp, false},
      {".I22", "     Trägheitsmoment            I╬\\Ë╬r  = %12.2f cm╬/4╬r\n"_cp, false},
      {".W1+", "     Widerstandsmoment          W┴+ = %12.2f cm╬/3╬r\n"_cp, true},
      {".W1-", "     Widerstandsmoment          W┴- = %12.2f cm╬/3╬r\n"_cp, true},
      {".W2+", "     Widerstandsmoment          WË+ = %12.2f cm╬/3╬r\n"_cp, true},
      {".W2-", "     Widerstandsmoment          WË- = %12.2f cm╬/3╬r\n"_cp, true},
  };
  Value_Lines(f, r, kValues, std::size(kValues));
  std::fputs("#END_OF_TEXT\n", f);
}


void Describe_QImport_Section(std::FILE* f, const QImport_Section* r) { Write_QImport_Thin_Description(f, r, 0); }

// Flag 0x1 chooses the model description; the full set of flags is passed on, and the thin one
// looks only at 0x4.
void Describe_QImport_Section_Flags(std::FILE* f, const QImport_Section* r, int flags) {
  if (flags & 0x1)
    Write_QImport_Model_Description(f, r, flags);
  else
    Write_QImport_Thin_Description(f, r, flags);
}

// Fetches the records by position, so the list must not change during the loop. Marks are left
// set; a second call writes the same sections until Clear_QImport_Print_Marks is called.
void Write_Marked_QImport_Sections(std::FILE* f, int flags) {
  if (!f) return;
  const int n = Count_QImport_Sections();
  for (int i = 1; i <= n; ++i) {
    const QImport_Section* r = Get_QImport_Section(i);
    if (!r || !r->print_mark) continue;
    // Tests for exactly 1 and not for a bit, so a record of kind 3 gets the table without a
    // picture.
    if (r->kind == 1)
      Describe_QImport_Section_Flags(f, r, flags);
    else
      Write_QImport_Thick_Description(f, r);
  }
}

void Write_Marked_QImport_Sections_Plain(std::FILE* f) { Write_Marked_QImport_Sections(f, 0); }
