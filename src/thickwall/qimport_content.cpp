// Values, wall lines, outline polygons and the picture of an imported
// section, read from its text.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/graphics.h"
#include "thickwall/qimport.hpp"
#include "thickwall/qimport_internal.hpp"

namespace {

// Turns the text of an imported section into numbers, geometry and a picture. Keyword lookups set
// one shared line cursor, and the builders and the drawing routine then pull the following lines
// from it one by one, so a new lookup abandons the block being read. The line model and the
// polygon model are each kept for one record, identified by its serial number. Their getters
// answer only for the record built last and return 0 for others, so the matching Build call has to
// come first. Both models are shifted so that the values .EY_ and .EZ_ become their origin.
constexpr int kLineMax = 255;       // characters of a line that are scanned
// Caps the number of polygons kept; the index in the POLYS line is cut to 99, as counting starts
// at 0.
constexpr int kPolygonMax = 100;

// The line cursor, the record whose text it runs in, and the copy of the
// line it handed out last.
const char* g_cursor = nullptr;
// Serial of the record the cursor points into; Drop_QImport_Models compares it so that the cursor
// does not outlive that text.
std::uint32_t g_cursor_owner = 0;
char g_line[kLineMax + 1];

struct Node {
  std::int32_t number;
  double y, z;
};
struct Line {
  std::int32_t number;
  double t;
  int a, e;  // indices into the nodes
};
// Wall lines of one record. Owner 0 means that nothing is kept, and the lines refer to their nodes
// by index, so both vectors must be replaced together.
struct Line_Model {
  std::uint32_t owner = 0;
  std::vector<Node> nodes;
  std::vector<Line> lines;
};
Line_Model g_lines;

// A corner of an outline. The rise belongs to the edge that starts here and is a fraction of the
// chord length; 0 is a straight edge.
struct Vertex {
  double y, z, rise;
};
struct Polygon_Model {
  std::uint32_t owner = 0;
  std::vector<std::vector<Vertex>> polygons;
};
Polygon_Model g_polys;

// Start of the line after p, null at the end of the text.
const char* After_Line(const char* p) {
  const char* end = std::strchr(p, '\n');
  // A line end that closes the text counts as the end, so no empty last line is handed out.
  return end != nullptr && end[1] != '\0' ? end + 1 : nullptr;
}

// Copies the line at p (without its line end) into buffer.
void Copy_Line(const char* p, char* buffer) {
  int n = 0;
  // Stops at a carriage return too, so both line end styles work. The buffer needs kLineMax + 1
  // bytes; anything longer is cut, while After_Line still moves past the whole line.
  while (p[n] != '\0' && p[n] != '\n' && p[n] != '\r' && n < kLineMax) {
    buffer[n] = p[n];
    ++n;
  }
  buffer[n] = '\0';
}

// The first line starting with keyword after a line end, or null.
const char* Find_Section(const char* text, const char* keyword) {
  const std::size_t n = std::strlen(keyword);
  for (const char* p = std::strchr(text, '\n'); p != nullptr; p = std::strchr(p + 1, '\n')) {
    // Compares the prefix only: a longer word beginning with the keyword matches as well.
    if (std::strncmp(p + 1, keyword, n) == 0) return p + 1;
  }
  return nullptr;
}

bool Has_Text(const QImport_Section* r) { return r != nullptr && r->text != nullptr; }

// Reads the offset that the builders subtract from their coordinates. A missing value leaves its
// preset 0, so that axis is simply not shifted.
void Centroid(const QImport_Section* r, double* ey, double* ez) {
  *ey = 0;
  *ez = 0;
  Get_QImport_Value(r, ".EY_", ey);
  Get_QImport_Value(r, ".EZ_", ez);
}

// The next line at the cursor, as a bounded copy.
const char* Next_Scanned() { return Next_QImport_Line(); }

void Clear_Lines() {
  g_lines.owner = 0;
  g_lines.nodes.clear();
  g_lines.lines.clear();
}

void Clear_Polygons() {
  g_polys.owner = 0;
  g_polys.polygons.clear();
}

const Line* Owned_Line(const QImport_Section* r, int i) {
  // Rejects a record whose text has changed since the build, because its serial number is then a
  // different one.
  if (r == nullptr || g_lines.owner == 0 || r->serial != g_lines.owner) return nullptr;
  if (i < 0 || i >= static_cast<int>(g_lines.lines.size())) return nullptr;
  return &g_lines.lines[static_cast<std::size_t>(i)];
}

const std::vector<Vertex>* Owned_Polygon(const QImport_Section* r, int p) {
  if (r == nullptr || g_polys.owner == 0 || r->serial != g_polys.owner) return nullptr;
  if (p < 0 || p >= static_cast<int>(g_polys.polygons.size())) return nullptr;
  return &g_polys.polygons[static_cast<std::size_t>(p)];
}

// Unit direction a -> e and half thickness of a line; false for zero length.
bool Line_Frame(const Line& l, double* dy, double* dz, double* L) {
  const Node& a = g_lines.nodes[static_cast<std::size_t>(l.a)];
  const Node& e = g_lines.nodes[static_cast<std::size_t>(l.e)];
  *L = std::hypot(e.y - a.y, e.z - a.z);
  // Callers divide by the length or use the direction, so coinciding nodes must end here; dy and
  // dz are then left unset.
  if (*L == 0.0) return false;
  *dy = (e.y - a.y) / *L;
  *dz = (e.z - a.z) / *L;
  return true;
}

// Replaces each curved edge by a chain of short straight ones, keeping the original corners. With
// a chord from (0,0) to (2,0) and rise 0.5, h is 1, d is 0 and phi is pi, so 15 points are
// inserted on a half circle around (1,0). A positive rise bulges to the side opposite to the edge
// normal, here towards positive z.
void Insert_Arc_Points(std::vector<Vertex>& poly) {
  std::vector<Vertex> out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex v = poly[i];
    out.push_back(v);
    if (v.rise == 0.0) continue;
    // Taken from the unchanged input, with the last corner joined to the first, so the closing
    // edge can be curved too.
    const Vertex& w = poly[(i + 1) % n];
    const double dy = w.y - v.y, dz = w.z - v.z;
    const double c = std::hypot(dy, dz);
    if (c == 0.0) continue;
    double h = v.rise * c;
    // Keeps the division by h below from producing an enormous radius for an almost flat arc.
    if (std::fabs(h) < 1e-5 * c) h = 1e-5 * c;
    // Signed distance from the chord's midpoint to the centre of the circle: radius minus rise. It
    // turns negative once the arc exceeds a half circle.
    const double d = c * c / (8 * h) - h / 2;
    const double cy = (v.y + w.y) / 2 + d * dz / c;
    const double cz = (v.z + w.z) / 2 - d * dy / c;
    // Full central angle of the arc, below 2 pi for a finite rise, so k stays between 3 and 31.
    const double phi = 4 * std::atan(2 * std::fabs(h) / c);
    if (!std::isfinite(phi) || !std::isfinite(d)) continue;  // no arc of finite size
    int k = static_cast<int>(5 * phi);
    if (k < 3) k = 3;
    // The k inner points make k + 1 equal steps, each below 0.2 rad because k + 1 exceeds 5 phi.
    // Get_QImport_Polygon_Vertex relies on this to see arc points as smooth.
    const double step = (h > 0 ? -phi : phi) / (k + 1);
    for (int j = 1; j <= k; ++j) {
      const double a = j * step, ca = std::cos(a), sa = std::sin(a);
      const double ry = v.y - cy, rz = v.z - cz;
      out.push_back({cy + ca * ry - sa * rz, cz + sa * ry + ca * rz, 0.0});
    }
  }
  poly.swap(out);
}

// Integer part towards zero, held to where the drawing routines can still
// take differences of two coordinates; false for a value that is no number.
constexpr double kPixelLimit = 1 << 29;
bool Pixel(double v, int* out) {
  if (!std::isfinite(v)) return false;
  *out = static_cast<int>(std::fmax(-kPixelLimit, std::fmin(kPixelLimit, v)));
  return true;
}

}  // namespace

void Drop_QImport_Models(std::uint32_t serial) {
  // Serial 0 marks an empty model, so it must not match one.
  if (serial == 0) return;
  if (g_cursor_owner == serial) g_cursor = nullptr;
  if (g_lines.owner == serial) Clear_Lines();
  if (g_polys.owner == serial) Clear_Polygons();
}

int Get_QImport_Value(const QImport_Section* record, const char* key, double* out) {
  if (!Has_Text(record) || key == nullptr || out == nullptr) return 0;
  const char* values = Find_Section(record->text, "VALUES");
  if (values == nullptr) return 0;
  for (const char* p = After_Line(values); p != nullptr; p = After_Line(p)) {
    // The first line with the key decides. The scan runs on to the end of the text, not just to
    // the next keyword.
    if (std::strncmp(p, key, 4) != 0) continue;
    char line[kLineMax + 1];
    Copy_Line(p, line);
    double v = 0;
    // Four key characters and one separator are skipped: ".EY_ 12.5" gives 12.5. On failure the
    // caller's value stays untouched, which Centroid depends on.
    if (std::strlen(line) < 5 || std::sscanf(line + 5, "%lf", &v) != 1) return 0;
    *out = v;
    return 1;
  }
  return 0;
}

// Places the cursor on the line after the keyword and reads the number behind the keyword, if
// there is one. A missing number still returns 1 and leaves out as it was, hence the callers'
// preset of -1.
int Find_QImport_Line(const QImport_Section* record, const char* keyword, std::int32_t* out) {
  // A failed find leaves no cursor into a text that may be gone by now.
  g_cursor = nullptr;
  if (!Has_Text(record) || keyword == nullptr || keyword[0] == '\0') return 0;
  const char* p = Find_Section(record->text, keyword);
  if (p == nullptr) return 0;
  if (out != nullptr) {
    char line[kLineMax + 1];
    Copy_Line(p, line);
    const std::size_t n = std::strlen(keyword);
    int v = 0;
    if (std::strlen(line) >= n && std::sscanf(line + n, "%d", &v) == 1) *out = v;
  }
  g_cursor = After_Line(p);
  g_cursor_owner = record->serial;
  return 1;
}

// The cursor advances before the copy is returned, so a caller that cannot parse a line has
// already consumed it.
const char* Next_QImport_Line() {
  if (g_cursor == nullptr || g_cursor[0] == '\0') return nullptr;
  Copy_Line(g_cursor, g_line);
  g_cursor = After_Line(g_cursor);
  return g_line;
}

// Parses the nodes first and then the lines, which name their nodes by number. The result goes
// into local vectors and is swapped in only when complete, so a damaged block leaves an empty
// model and the next call parses again.
int Build_QImport_Line_Model(const QImport_Section* record) {
  if (record != nullptr && g_lines.owner != 0 && record->serial == g_lines.owner) {
    return static_cast<int>(g_lines.lines.size());
  }
  Clear_Lines();
  if (!Has_Text(record)) return 0;
  double ey, ez;
  Centroid(record, &ey, &ez);
  std::int32_t n = -1, m = -1;
  // A count larger than the text in bytes cannot be genuine and is refused before the loop.
  if (!Find_QImport_Line(record, "NODES", &n) || n < 0 || n > record->text_length) return 0;
  std::vector<Node> nodes;
  for (int i = 0; i < n; ++i) {
    const char* line = Next_Scanned();
    Node node{};
    if (line == nullptr || std::sscanf(line, "%d%lf%lf", &node.number, &node.y, &node.z) != 3) {
      return 0;
    }
    node.y -= ey;
    node.z -= ez;
    nodes.push_back(node);
  }
  if (!Find_QImport_Line(record, "LINES", &m) || m < 0 || m > record->text_length) return 0;
  std::vector<Line> lines;
  for (int i = 0; i < m; ++i) {
    const char* text = Next_Scanned();
    Line l{0, 0.0, -1, -1};
    std::int32_t a = 0, e = 0;
    if (text == nullptr || std::sscanf(text, "%d%d%d%lf", &l.number, &a, &e, &l.t) != 4) return 0;
    // Translates node numbers into indices. The search runs through to the end, so the last node
    // wins if a number occurs twice.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (nodes[k].number == a) l.a = static_cast<int>(k);
      if (nodes[k].number == e) l.e = static_cast<int>(k);
    }
    if (l.a < 0 || l.e < 0) return 0;
    lines.push_back(l);
  }
  g_lines.nodes.swap(nodes);
  g_lines.lines.swap(lines);
  g_lines.owner = record->serial;
  return m;
}

// A wall line is treated as a rectangle: two faces and two ends.
int Get_QImport_Line_Sides(const QImport_Section* record, int i) {
  return Owned_Line(record, i) != nullptr ? 4 : 0;
}

int Get_QImport_Line_Side_Normal(const QImport_Section* record, int i, int side, int /*unused*/,
                                 double out[3]) {
  const Line* l = Owned_Line(record, i);
  double dy, dz, L;
  if (l == nullptr || side < 0 || side > 4 || out == nullptr || !Line_Frame(*l, &dy, &dz, &L)) {
    return 0;
  }
  double ny = dz, nz = -dy;  // side 4 (and 0): the right face
  // Side 1 is the end at node e, side 2 the left face, side 3 the end at node a.
  if (side == 1) ny = dy, nz = dz;
  if (side == 2) ny = -dz, nz = dy;
  if (side == 3) ny = -dy, nz = -dz;
  out[0] = 0;
  out[1] = ny;
  out[2] = nz;
  return 1;
}

int Get_QImport_Line_Side_Point(const QImport_Section* record, int i, int side, int /*unused*/,
                                std::int32_t* count, double point[3], double direction[3]) {
  const Line* l = Owned_Line(record, i);
  double dy, dz, L;
  if (l == nullptr || side < 0 || side > 4 || point == nullptr || direction == nullptr ||
      !Line_Frame(*l, &dy, &dz, &L)) {
    return 0;
  }
  // Corner n is where side n begins, going round the rectangle: a right, e right, e left, a left.
  // For a line from (0,0) to (10,0) with thickness 2, side 1 gives the point (10,-1).
  const bool at_e = side == 1 || side == 2;
  const bool left = side == 2 || side == 3;
  const Node& n = g_lines.nodes[static_cast<std::size_t>(at_e ? l->e : l->a)];
  const double sy = left ? -dz : dz, sz = left ? dy : -dy;  // face normal
  const double ey = at_e ? dy : -dy, ez = at_e ? dz : -dz;  // end normal
  const double half = l->t / 2;
  if (count != nullptr) *count = 1;
  point[0] = 0;
  point[1] = n.y + half * sy;
  point[2] = n.z + half * sz;
  direction[0] = 0;
  // The two normals are perpendicular unit vectors, so their sum has length sqrt(2) and this
  // factor makes it a unit diagonal pointing out of the corner.
  direction[1] = (sy + ey) * 0.7071067811865475;
  direction[2] = (sz + ez) * 0.7071067811865475;
  return 1;
}

// Reads, for each polygon, a line with the vertex count followed by that many vertex lines, then
// resolves the arcs. As with the line model, nothing is kept unless every polygon could be read.
int Build_QImport_Polygons(const QImport_Section* record) {
  if (record != nullptr && g_polys.owner != 0 && record->serial == g_polys.owner) {
    return static_cast<int>(g_polys.polygons.size());
  }
  Clear_Polygons();
  if (!Has_Text(record)) return 0;
  double ey, ez;
  Centroid(record, &ey, &ez);
  std::int32_t n = -1;
  if (!Find_QImport_Line(record, "POLYS", &n)) return 0;
  if (n > kPolygonMax - 1) n = kPolygonMax - 1;
  std::vector<std::vector<Vertex>> polygons;
  // The number after POLYS is the highest index, not the count: 1 means two polygons. Without a
  // number it stays -1 and the model is empty.
  for (int p = 0; p <= n; ++p) {
    const char* line = Next_Scanned();
    int k = 0;
    if (line == nullptr || std::sscanf(line, "%d", &k) != 1 || k < 0 || k > record->text_length) {
      return 0;
    }
    std::vector<Vertex> poly;
    for (int j = 0; j < k; ++j) {
      const char* v = Next_Scanned();
      int number = 0;
      Vertex x{};
      if (v == nullptr || std::sscanf(v, "%d%lf%lf%lf", &number, &x.y, &x.z, &x.rise) != 4 ||
          !std::isfinite(x.y) || !std::isfinite(x.z) || !std::isfinite(x.rise)) {
        return 0;
      }
      x.y -= ey;
      x.z -= ez;
      poly.push_back(x);
    }
    Insert_Arc_Points(poly);
    polygons.push_back(std::move(poly));
  }
  g_polys.polygons.swap(polygons);
  g_polys.owner = record->serial;
  return static_cast<int>(g_polys.polygons.size());
}

// Counts the inserted arc points too, so it can exceed the count in the text.
int Get_QImport_Polygon_Vertex_Count(const QImport_Section* record, int p) {
  const std::vector<Vertex>* poly = Owned_Polygon(record, p);
  return poly != nullptr ? static_cast<int>(poly->size()) : 0;
}

int Get_QImport_Polygon_Edge_Normal(const QImport_Section* record, int p, int j, int /*unused*/,
                                    double out[3]) {
  const std::vector<Vertex>* poly = Owned_Polygon(record, p);
  if (poly == nullptr || out == nullptr || j < 0 || j >= static_cast<int>(poly->size())) return 0;
  const Vertex& a = (*poly)[static_cast<std::size_t>(j)];
  // The edge after the last vertex leads back to the first.
  const Vertex& b = (*poly)[static_cast<std::size_t>(j + 1) % poly->size()];
  const double dy = b.y - a.y, dz = b.z - a.z, L = std::hypot(dy, dz);
  if (L == 0.0) return 0;
  out[0] = 0;
  out[1] = dz / L;
  out[2] = -dy / L;
  return 1;
}

int Get_QImport_Polygon_Vertex(const QImport_Section* record, int p, int j, int /*unused*/,
                               std::int32_t* kind, double point[3], double direction[3]) {
  const std::vector<Vertex>* poly = Owned_Polygon(record, p);
  // An index equal to the vertex count is allowed and gives the first vertex again, so a caller
  // can close the outline.
  if (poly == nullptr || j < 0 || j > static_cast<int>(poly->size()) || poly->empty()) return 0;
  const std::size_t n = poly->size();
  const std::size_t at = static_cast<std::size_t>(j) % n;
  const Vertex& V = (*poly)[at];
  const Vertex& P = (*poly)[(at + n - 1) % n];
  const Vertex& N = (*poly)[(at + 1) % n];
  if (point != nullptr) {
    point[0] = 0;
    point[1] = V.y;
    point[2] = V.z;
  }
  const double l1 = std::hypot(V.y - P.y, V.z - P.z), l2 = std::hypot(V.y - N.y, V.z - N.z);
  int k = 0;
  if (l1 > 0.0 && l2 > 0.0) {
    const double u1y = (V.y - P.y) / l1, u1z = (V.z - P.z) / l1;
    const double u2y = (V.y - N.y) / l2, u2z = (V.z - N.z) / l2;
    // Sum of the unit vectors from both neighbours to this vertex: it points out along the
    // bisector and vanishes where the outline runs straight on.
    const double by = u1y + u2y, bz = u1z + u2z;
    const double cross = (u1y - u2y) * bz - (u1z - u2z) * by;
    const double b2 = by * by + bz * bz;
    // The squared length is 4 sin²(turn / 2), so 0.04 is a turn of about 0.2 rad. Flatter
    // vertices, among them the inner points of an arc, keep kind 0 and leave direction unwritten.
    if (b2 > 0.04) {
      // The sign turns the bisector to the side of the edge normals. With neighbours (0,0) before
      // and (1,1) after the vertex (1,0), kind is 1 and the direction is (1,-1) / sqrt(2); in the
      // reverse order both change sign.
      k = cross > 0 ? -1 : 1;
      if (direction != nullptr) {
        const double b = std::sqrt(b2);
        direction[0] = 0;
        direction[1] = k * by / b;
        direction[2] = k * bz / b;
      }
    }
  }
  if (kind != nullptr) *kind = k;
  return 1;
}

// Clears the rectangle first, so a record without a picture or of an unwanted kind shows as an
// empty field. A filter of 3 lets every kind pass. Reading the picture moves the shared line
// cursor.
void Draw_QImport_Picture(const QImport_Section* record, int x1, int y1, int x2, int y2,
                          int margin, int kind_filter) {
  const int background = Nearest_Color_Index(255, 251, 240);
  pxFgc(background);
  pxRect(x1, y1, x2, y2);
  if (!Has_Text(record)) return;
  if (kind_filter != 3 && kind_filter != record->kind) return;
  std::int32_t n = -1;
  if (!Find_QImport_Line(record, "PICTURE", &n) || n < 0) return;
  const int W = x2 - x1 - 2 * margin, H = y2 - y1 - 2 * margin;
  // One scale for both axes keeps the proportions. Picture coordinates are fractions of the
  // smaller side around the centre: with 200 by 100 pixels available, 0.5 lies 50 pixels from it.
  const double s = W < H ? W : H;
  const int cx = x1 + W / 2 + margin, cy = y1 + H / 2 + margin;
  int vx1, vy1, vx2, vy2;
  // The previous viewport is restored at the end, which is why the loops below leave with break
  // and not with return.
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  if (record->kind == 1) {
    const int fill = Nearest_Color_Index(128, 192, 192), edge = Nearest_Color_Index(64, 96, 128);
    for (int i = 0; i < n; ++i) {
      const char* line = Next_QImport_Line();
      double a[5];
      if (line == nullptr ||
          std::sscanf(line, "%lf%lf%lf%lf%lf", &a[0], &a[1], &a[2], &a[3], &a[4]) != 5) {
        break;
      }
      const double dy = a[2] - a[0], dz = a[3] - a[1], L = std::hypot(dy, dz);
      if (L == 0.0) continue;
      // Half the thickness across the line; adding it to and subtracting it from both ends gives
      // the four corners of the wall.
      const double oy = a[4] / 2 * -dz / L, oz = a[4] / 2 * dy / L;
      const double py[4] = {a[0] + oy, a[2] + oy, a[2] - oy, a[0] - oy};
      const double pz[4] = {a[1] + oz, a[3] + oz, a[3] - oz, a[1] - oz};
      int x[4], y[4];
      bool numbers = true;
      for (int k = 0; k < 4; ++k)
        numbers = Pixel(py[k] * s + cx, &x[k]) && Pixel(pz[k] * s + cy, &y[k]) && numbers;
      if (!numbers) break;
      pxFgc(fill);
      pxFill(4, x, y);
      pxFgc(edge);
      for (int k = 0; k < 4; ++k) pxLine(x[k], y[k], x[(k + 1) % 4], y[(k + 1) % 4]);
    }
  } else if (record->kind == 2) {
    const int fill = Nearest_Color_Index(200, 200, 170);
    // Here the number is the highest polygon index, as with POLYS, whereas for kind 1 it is the
    // count of lines.
    for (int p = 0; p <= n; ++p) {
      const char* line = Next_QImport_Line();
      int k = 0;
      if (line == nullptr || std::sscanf(line, "%d", &k) != 1 || k < 0 ||
          k > record->text_length) {
        break;
      }
      std::vector<int> x, y;
      bool numbers = true;
      for (int j = 0; j < k; ++j) {
        const char* v = Next_QImport_Line();
        double py = 0, pz = 0;
        if (v == nullptr || std::sscanf(v, "%lf%lf", &py, &pz) != 2) break;
        int px = 0, pxz = 0;
        numbers = Pixel(py * s + cx, &px) && Pixel(pz * s + cy, &pxz);
        if (!numbers) break;
        x.push_back(px);
        y.push_back(pxz);
      }
      if (!numbers) break;  // a vertex that is no number ends the picture
      if (x.empty()) continue;
      // The first polygon is the filled body; later ones are painted in the background colour and
      // appear as openings, so their order matters.
      pxFgc(p == 0 ? fill : background);
      pxFill(static_cast<int>(x.size()), x.data(), y.data());
      pxFgc(BLACK_CI);
      std::size_t last = x.size() - 1;
      // Starting with the last vertex as predecessor draws the closing edge first.
      for (std::size_t j = 0; j < x.size(); last = j++) pxLine(x[last], y[last], x[j], y[j]);
    }
  }
  pxView(vx1, vy1, vx2, vy2);
}
