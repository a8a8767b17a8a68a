// The stress-strain diagram of a law and the drawing of a section model.

#include "concrete/section_plots.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "section/section_engine.hpp"

// Writes text blocks into a result document: the diagram of a stress-strain law and the scaled
// drawing of a section model; two helpers clear and copy result records. Write_Stress_Strain_Plot
// samples the law and passes callbacks to Write_Law_Plot_Block, which writes all strain pairs
// before all stress pairs. Write_Section_Model_Table first gathers the extent of the concrete,
// bars and lines in a Box, derives the scale and a Frame from it, and then draws group after group
// through that Frame. The writers do nothing without a document.
void Write_Law_Plot_Block(std::FILE* doc, const char* title, double width, double height, int n,
                          double x_from, double x_to, double s_min, double s_max,
                          const Law_Plot_Pair& x, const Law_Plot_Pair& y) {
  if (!doc) return;
  std::fprintf(doc, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", title ? title : "");
  std::fprintf(doc, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, width, height, n, x_from, x_to);
  double a = 0.0, b = 0.0;
  for (int i = 0; i < n; ++i) {
    x(i, &a, &b);
    std::fprintf(doc, "-1 %lf", a);
    std::fprintf(doc, " -1 %lf\n", b);
  }
  std::fprintf(doc, "%d %d\n", 64, 1);
  std::fprintf(doc, "0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = %.1lf\n max ╠ = %.1lf\n"_cp, s_min,
               s_max);
  std::fprintf(doc, "%d %d %lf %lf\n", 61, 1, s_min, s_max);
  std::fprintf(doc, "0 0 0\n0\n");
  for (int i = 0; i < n; ++i) {
    y(i, &a, &b);
    std::fprintf(doc, "%lf", a);
    std::fprintf(doc, " %lf\n", b);
  }
}

void Write_Stress_Strain_Plot(std::FILE* doc, double width, double height, double /*spare*/,
                              const Stress_Strain_Law* law, const char* title, double eps_from,
                              double eps_to) {
  if (!doc) return;
  auto none = [](int, double*, double*) {};
  // The negated comparison also catches a NaN limit. The block is still written, with a count of
  // -1 and no pairs, so the callbacks are not called.
  if (!law || !(eps_from < eps_to)) {
    Write_Law_Plot_Block(doc, title, width, height, -1, eps_from, eps_to, 0.0, 0.0, none, none);
    return;
  }
  const double a = std::fabs(law->epsu), s = law->epsV;
  // The law is read at s + e, so these limits keep its strain within -a ... a. With a = 3.5 and s
  // = 0.5 a wide plot gets lo = -4 and hi = 3, and the step below is 7 * 0.01 = 0.07.
  const double lo = std::max(eps_from, -(s + a)), hi = std::min(eps_to, a - s);
  const double step = std::clamp((hi - lo) * 0.01, 0.001, 0.5);
  auto stress = [&](double e) {
    double sigma = 0.0;
    Calc_Law_Stress(law, s + e, &sigma);
    return sigma;
  };
  // The strains by repeated addition, as the diagram is read.
  std::vector<double> e;
  double s_min = 0.0, s_max = 0.0;
  for (double x = eps_from; x < eps_to; x += step) {
    e.push_back(x);
    if (x < lo || x > hi) continue;
    const double sigma = stress(x);
    // The first sample inside the limits sets both extremes. Starting from 0 instead would report
    // a maximum of 0 for a range whose stresses are all negative.
    if (x < lo + step) {
      s_min = s_max = sigma;
    } else {
      s_min = std::min(s_min, sigma), s_max = std::max(s_max, sigma);
    }
  }
  // Each segment joins a sample to the next, so there is one segment fewer than samples; a single
  // sample gives none.
  const int n = static_cast<int>(e.size()) - 1;
  // One step of slack on both sides lets a segment that crosses a limit still take its stress from
  // the law; farther out the diagram shows 0.
  auto value = [&](double x) { return x < lo - step || x > hi + step ? 0.0 : stress(x) / 1000; };
  Write_Law_Plot_Block(
      doc, title, width, height, n, eps_from, eps_to, s_min / 1000, s_max / 1000,
      [&](int i, double* p, double* q) { *p = e[i], *q = e[i] + step; },
      [&](int i, double* p, double* q) { *p = value(e[i]), *q = value(e[i] + step); });
}

namespace {

constexpr double kPolygonAngle = 2.0 * 3.14159265358979323846 / 32.0;

// The circumradius of the 32-gon with the area of the circle of radius r.
double Equal_Area_Radius(double r) {
  // The polygon's area is 16 R^2 sin(angle), the circle's 16 r^2 angle; equating them gives this
  // root, about 1.0032 for 32 corners.
  return r * std::sqrt(kPolygonAngle / std::sin(kPolygonAngle));
}

struct Box {
  // Tells an empty box from one at the origin: without it the initial zeros would pull the origin
  // into each extent.
  bool any = false;
  double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  void Add(double y, double z) {
    if (!any) {
      y0 = y1 = y, z0 = z1 = z, any = true;
      return;
    }
    y0 = std::min(y0, y), y1 = std::max(y1, y), z0 = std::min(z0, z), z1 = std::max(z1, z);
  }
  void Add(const Section_Node* n) {
    if (n) Add(n->y, n->z);
  }
};

// Maps model coordinates to the drawing at 100 units per model unit. Both axes are reversed, so
// the largest y and z land nearest the drawing's zero, and Y0 and Z0 must be at least 100 times
// those maxima to keep the results from going negative.
struct Frame {
  double Y0 = 0, Z0 = 0;
  double X(double y) const { return Y0 - 100 * y; }
  double Z(double z) const { return Z0 - 100 * z; }
};

// An area as its polygon of edge start nodes, a circle as the 32-gon.
void Write_Outline(std::FILE* doc, const Section_Group* g, const Frame& f) {
  if (g->kind == GROUP_AREA) {
    const int n = Count_Area_Edges(g);
    std::fprintf(doc, " 18 %d\n", n);
    for (int i = 0; i < n; ++i) {
      const Section_Edge* e = Get_Area_Edge(g, i);
      // A missing edge or node is written as 0 0 instead of being left out, because the count n is
      // already in the document.
      const Section_Node* p = e ? e->anf : nullptr;
      std::fprintf(doc, " %.1f %.1f\n", p ? f.X(p->y) : 0.0, p ? f.Z(p->z) : 0.0);
    }
  } else if (g->kind == GROUP_CIRCLE && g->centre) {
    double R = 100 * Equal_Area_Radius(g->radius), step = kPolygonAngle;
    // A negative radius gives the same circle with its corners in the opposite order.
    if (R < 0) R = -R, step = -step;
    std::fprintf(doc, " 18 %d", 32);
    for (int i = 0; i < 32; ++i)
      std::fprintf(doc, " %.1f %.1f\n", f.X(g->centre->y) - std::cos(i * step) * R,
                   f.Z(g->centre->z) - std::sin(i * step) * R);
  }
}

}  // namespace

void Write_Section_Model_Table(std::FILE* doc, const Section_Model* model, int n_r, int n_b,
                               int n_l, int point_recesses, const char* title) {
  if (!doc || !model) return;
  std::fprintf(doc, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
  std::fprintf(doc, " %s\n", title ? title : "");
  std::fprintf(doc, "#END_OF_TEXT\n");
  UVD_setYPositionCM(doc, 1, -0.8f);

  const int groups = Count_Section_Groups(model);
  auto group = [&](int i) { return i >= 0 && i < groups ? Get_Section_Group(model, i) : nullptr; };
  const int first_bar = 1 + std::max(n_r, 0), first_line = first_bar + std::max(n_b, 0);
  const int after_lines = first_line + std::max(n_l, 0);
  Box box;
  if (const Section_Group* c = group(0)) {
    if (c->kind == GROUP_AREA) {
      for (int i = 0, n = Count_Area_Edges(c); i < n; ++i)
        if (const Section_Edge* e = Get_Area_Edge(c, i)) box.Add(e->anf);
    } else if (c->kind == GROUP_CIRCLE && c->centre) {
      const double R = std::fabs(Equal_Area_Radius(c->radius));
      box.Add(c->centre->y - R, c->centre->z - R);
      box.Add(c->centre->y + R, c->centre->z + R);
    }
  }
  for (int g = first_bar; g < first_line; ++g)
    if (const Section_Group* b = group(g))
      for (int i = 0, n = Count_Group_Points(b); i < n; ++i)
        if (const Group_Item* it = Get_Group_Point(b, i)) box.Add(it->node);
  for (int g = first_line; g < after_lines; ++g)
    if (const Section_Group* l = group(g)) {
      const int n = Count_Group_Lines(l);
      for (int i = 0; i < n; ++i)
        if (const Group_Item* it = Get_Group_Line(l, i); it && it->edge) box.Add(it->edge->anf);
      // The loop adds start nodes only, so the end of the last edge has to be added separately.
      if (n > 0)
        if (const Group_Item* it = Get_Group_Line(l, n - 1); it && it->edge) box.Add(it->edge->end);
    }
  const double dY = 100 * (box.y1 - box.y0), dZ = 100 * (box.z1 - box.z0);
  // The larger of the two ratios holds the extent to at most 16 by 5 units of u. For 100 by 50, u
  // = max(6.25, 10) = 10; with half a unit of margin on each side the drawing becomes 110 by 60.
  const double u = std::max(dY / 16, dZ / 5);
  if (!box.any || !(u > 0.0)) return;  // nothing to size a drawing by
  Frame f{100 * box.y1 + u / 2, 100 * box.z1 + u / 2};
  const double nw = dY / u + 1, nh = dZ / u + 1;
  const auto K = static_cast<int>(std::trunc(1743.7534875069746 * nw * nh));
  std::fprintf(doc, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n %d\n %.1f %.1f %.1f %.1f\n", K, 0.0, nw * u, 0.0,
               nh * u);
  std::fprintf(doc, " 6 0.02\n 20 20\n 21 1\n");
  if (const Section_Group* c = group(0)) Write_Outline(doc, c, f);
  if (n_r > 0) {
    std::fprintf(doc, " 6 0.03\n 20 0\n 21 1\n");
    for (int g = 1; g < first_bar; ++g)
      if (const Section_Group* r = group(g)) Write_Outline(doc, r, f);
  }
  if (point_recesses) {
    std::fprintf(doc, " 4 1\n 20 0\n");
    if (const Section_Group* p = group(after_lines))
      for (int i = 0, n = Count_Group_Points(p); i < n; ++i)
        if (const Group_Item* it = Get_Group_Point(p, i); it && it->node) {
          const double x = f.X(it->node->y), y = f.Z(it->node->z);
          std::fprintf(doc, " 24 %.1f %.1f %.1f %.1f\n", x - 1, y - 1, x + 1, y + 1);
        }
  }
  for (int g = first_bar; g < first_line; ++g)
    if (const Section_Group* b = group(g))
      for (int i = 0, n = Count_Group_Points(b); i < n; ++i)
        if (const Group_Item* it = Get_Group_Point(b, i); it && it->node) {
          const double x = f.X(it->node->y), y = f.Z(it->node->z);
          std::fprintf(doc, " 19 %.1f %.1f %.1f %.1f %.1f\n", x - 0.3, y, x + 0.3, y, 0.3);
          std::fprintf(doc, " 19 %.1f %.1f %.1f %.1f %.1f\n", x - 0.3, y, x + 0.3, y, -0.3);
        }
  if (n_l > 0) {
    std::fprintf(doc, " 6 0.05\n20 0\n 21 1\n");
    for (int g = first_line; g < after_lines; ++g)
      if (const Section_Group* l = group(g))
        for (int i = 0, n = Count_Group_Lines(l); i < n; ++i)
          if (const Group_Item* it = Get_Group_Line(l, i);
              it && it->edge && it->edge->anf && it->edge->end)
            std::fprintf(doc, " 1 %.1f %.1f %.1f %.1f\n", f.X(it->edge->anf->y),
                         f.Z(it->edge->anf->z), f.X(it->edge->end->y), f.Z(it->edge->end->z));
  }
  std::fprintf(doc, "-1\n");
}

void Clear_Group_Results(int n, Group_Result* records) {
  if (!records) return;
  for (int i = 0; i < n; ++i) records[i] = Group_Result{0, 0.0, 0.0, 0.0};
}

// Copies upwards from index 0, so in overlapping arrays to must not start inside the source range
// behind from. A negative count copies nothing and still returns 1.
std::int32_t Copy_Group_Results(Group_Result* to, const Group_Result* from, int count) {
  if (!to || !from || count == 0) return 0;
  for (int i = 0; i < count; ++i) to[i] = from[i];
  return 1;
}
