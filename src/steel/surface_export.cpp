/*
 * Writes a straight steel member as flat faces to a text stream by extruding profile contours
 * between two points. Write_Member_Surface copies each outer contour and its holes into Ring
 * objects, writes the side quadrilaterals of all parts, then the two end faces of each part. A
 * ring's edge normals serve as face normals on the sides and, blended with the axis direction, as
 * vertex normals at the ends. The contour set is shared state, so it must be built before it is
 * read.
 */
#include "steel/surface_export.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "steel/profile_contours.hpp"

namespace {

struct Vec {
  double x, y, z;
};

Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scale(Vec a, double f) { return {a.x * f, a.y * f, a.z * f}; }

struct Frame {
  Vec ex, ey, ez;
  Vec Section(double y, double z) const { return Add(Scale(ey, y), Scale(ez, z)); }
};

struct Ring {
  std::vector<double> y, z;
  std::vector<double> ny, nz;  // unit normal of the edge leaving each point
};

Ring Read_Ring(int i, int j) {
  Ring r;
  const int n = Get_Contour_Point_Count(i, j);
  for (int k = 0; k < n; ++k) {
    double y, z, s;
    if (!Get_Contour_Point(i, j, k, &y, &z, &s)) break;
    r.y.push_back(y);
    r.z.push_back(z);
  }
  const std::size_t m = r.y.size();
  // The modulo closes the ring: the last point's edge runs back to point 0. The normal lies to the
  // right of the direction of travel (y right, z up), so an edge along +y gets (0, -1). A
  // zero-length edge keeps (0, 0) instead of dividing by 0.
  for (std::size_t k = 0; k < m; ++k) {
    const double dy = r.y[(k + 1) % m] - r.y[k], dz = r.z[(k + 1) % m] - r.z[k];
    const double len = std::hypot(dy, dz);
    r.ny.push_back(len > 0 ? dz / len : dz);
    r.nz.push_back(len > 0 ? -dy / len : -dy);
  }
  return r;
}

// + 0.0 writes a negative zero as 0.
void Vector_Line(std::FILE* f, Vec v) { std::fprintf(f, "%.5f %.5f %.5f\n", v.x + 0.0, v.y + 0.0, v.z + 0.0); }

void Vertex(std::FILE* f, int flag, Vec p, Vec n) {
  std::fprintf(f, " %d %.5f %.5f %.5f %.5f %.5f %.5f\n", flag, p.x + 0.0, p.y + 0.0, p.z + 0.0, n.x + 0.0, n.y + 0.0,
               n.z + 0.0);
}

void Lateral(std::FILE* f, int v, const Ring& r, const Frame& fr, Vec S, Vec E) {
  const std::size_t n = r.y.size();
  const Vec none{0, 0, 0};
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t k2 = (k + 1) % n;
    std::fprintf(f, "4 %d 1\n", v);
    Vector_Line(f, Scale(fr.Section(r.ny[k], r.nz[k]), 0.01));
    const Vec a = Scale(fr.Section(r.y[k], r.z[k]), 0.01), b = Scale(fr.Section(r.y[k2], r.z[k2]), 0.01);
    // Going a, b at the start and b, a at the end walks round the quadrilateral; another order
    // would cross its sides.
    Vertex(f, 0, Add(S, a), none);
    Vertex(f, 0, Add(S, b), none);
    Vertex(f, 0, Add(E, b), none);
    Vertex(f, 0, Add(E, a), none);
  }
}

void End_Face(std::FILE* f, int v, const std::vector<Ring>& rings, const Frame& fr, Vec P, double sign) {
  const std::size_t holes = rings.size() - 1;
  std::size_t m = 0;
  for (const Ring& r : rings) m += r.y.size();
  // Bridging repeats points: one closes the outer ring, and each hole adds one to close itself and
  // one to return to outer point 0. An outer ring and one hole of four points each give 8 + 1 + 2
  // = 11 vertices.
  if (holes > 0) m += 1 + 2 * holes;
  std::fprintf(f, "%d %d 0\n", static_cast<int>(m), v);
  Vector_Line(f, Scale(fr.ex, 0.01 * sign));
  auto point = [&](const Ring& r, std::size_t k, int flag) {
    // Length of the edge normal plus the axis direction, √2 for a unit edge normal, so the blended
    // normal can be scaled.
    const double len = std::sqrt(r.ny[k] * r.ny[k] + r.nz[k] * r.nz[k] + 1.0);
    const Vec n = Scale(Add(fr.Section(r.ny[k], r.nz[k]), Scale(fr.ex, sign)), 0.01 / len);
    Vertex(f, flag, Add(P, Scale(fr.Section(r.y[k], r.z[k]), 0.01)), n);
  };
  for (std::size_t h = 0; h < rings.size(); ++h) {
    const Ring& r = rings[h];
    if (r.y.empty()) continue;
    for (std::size_t k = 0; k < r.y.size(); ++k) point(r, k, h > 0 && k == 0 ? 999 : 1);
    if (holes == 0) continue;
    point(r, 0, 0);
    if (h > 0 && !rings[0].y.empty()) point(rings[0], 0, 999);
  }
}

}  // namespace

void Write_Member_Surface(Outline_Model* model, std::FILE* f, int v, int mode, const double start[3],
                          const double end[3], const double axes[9]) {
  if (!f || !start || !end || !axes) return;
  if (model && !Build_Profile_Contours(model, mode)) return;
  if (Get_Outer_Contour_Count() <= 0) return;
  const Frame fr{{axes[0], axes[1], axes[2]}, {axes[3], axes[4], axes[5]}, {axes[6], axes[7], axes[8]}};
  const Vec S{start[0], start[1], start[2]}, E{end[0], end[1], end[2]};
  std::vector<std::vector<Ring>> parts;
  for (int i = 0; i < Get_Outer_Contour_Count(); ++i) {
    std::vector<Ring> rings;
    for (int j = 0; j <= Get_Outer_Contour_Holes(i); ++j) rings.push_back(Read_Ring(i, j));
    parts.push_back(std::move(rings));
  }
  for (const auto& rings : parts)
    for (const Ring& r : rings) Lateral(f, v, r, fr, S, E);
  for (const auto& rings : parts) {
    End_Face(f, v, rings, fr, S, -1.0);
    End_Face(f, v, rings, fr, E, 1.0);
  }
}
