/*
 * Turns profile dimensions into outline models by placing nodes on the centre lines of the walls
 * and joining them with strips. The generators compute the nodes, list the strips by node index
 * and hand both to Make, which allocates and fills the model. Flanges are split where a web meets
 * them, so that the web can share the node. Strips refer to nodes by list position, so inserting
 * or reordering nodes means renumbering the strips.
 */
#include "steel/profile_outlines.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

#include "steel/table_outlines.hpp"

namespace {

using Point = std::pair<double, double>;

struct Strip {
  int a, e;
  double t;
  double rise = 0.0;
};

// A model of exactly these nodes and lines; use counts follow the line ends.
Outline_Model* Make(const std::vector<Point>& nodes, const std::vector<Strip>& lines) {
  Outline_Model* m = New_Outline_Model(static_cast<int>(nodes.size()), static_cast<int>(lines.size()));
  if (!m) return nullptr;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    Set_Outline_Model_Node(m, static_cast<int>(i), nodes[i].first, nodes[i].second);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Strip& s = lines[i];
    Set_Outline_Model_Line(m, static_cast<int>(i), s.a, s.e, s.rise, s.t, s.t, 0, 0, 0, 0, 0, 0);
  }
  return m;
}

// Dimensions rounded to single precision, as those generators compute.
double F(double v) { return static_cast<float>(v); }

}  // namespace

Outline_Model* Make_Box_Outline(double h, double b, double t_f, double t_w, double e) {
  const double zt = t_f / 2, zb = h - t_f / 2;
  if (e <= t_w / 2)
    return Make({{b, zt}, {0, zt}, {b, zb}, {0, zb}}, {{0, 1, t_f}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t_f}});
  return Make({{b, zt}, {b - e, zt}, {e, zt}, {0, zt}, {b, zb}, {b - e, zb}, {e, zb}, {0, zb}},
              {{0, 1, t_f}, {1, 2, t_f}, {2, 3, t_f}, {1, 5, t_w}, {2, 6, t_w}, {4, 5, t_f}, {5, 6, t_f}, {6, 7, t_f}});
}

Outline_Model* Make_Split_Box_Outline(double h, double b, double t_top, double t_bot, double t_w, double e_top,
                                      double e_bot, double w) {
  const double zt = t_top / 2, zb = h - t_bot / 2;
  const bool overhang = e_top > t_w / 2;
  const double web1 = overhang ? b - e_top : b - t_w / 2;  // the web near y = b
  const double web2 = overhang ? e_top : t_w / 2;
  std::vector<Point> nodes;
  std::vector<Strip> lines;
  // Top flange.
  if (overhang) {
    nodes = {{b, zt}, {web1, zt}, {web2, zt}, {0, zt}};
    lines = {{0, 1, t_top}, {1, 2, t_top}, {2, 3, t_top}};
  } else {
    nodes = {{web1, zt}, {web2, zt}};
    lines = {{0, 1, t_top}};
  }
  const int top1 = overhang ? 1 : 0, top2 = overhang ? 2 : 1;
  // Bottom strips: the one at web 1 as y offsets from its web (decreasing y),
  // the one at web 2 mirrored about b/2.
  std::vector<double> off;  // offsets of the strip's nodes from web 1, decreasing
  int web_at = -1;          // index of the web node among them
  if (e_bot > t_w / 2) {
    // A piece inside the web is added when the strip passes the web's inner face. With e_bot 30,
    // t_w 10 and w 100, 100 > 35 gives the offsets 30, 0 and -70, which span the full width.
    if (w > e_bot + t_w / 2) {
      off = {e_bot, 0.0, e_bot - w};
    } else {
      off = {e_bot, 0.0};
    }
    web_at = 1;
  } else if (w > t_w) {
    // Without a top overhang the inner end falls at y = b - w: b 400, t_w 10 and w 100 give web1 =
    // 395 and the offset 300 - 395 = -95.
    off = {0.0, overhang ? -w : (b - w) - web1};
    web_at = 0;
  }
  const int base = static_cast<int>(nodes.size());
  int bot1, bot2;
  // With neither a bottom overhang nor w above t_w there are no strips, and the webs run down to z
  // = h.
  if (off.empty()) {
    nodes.push_back({web1, h});
    nodes.push_back({web2, h});
    bot1 = base;
    bot2 = base + 1;
  } else {
    const int k = static_cast<int>(off.size());
    for (int i = 0; i < k; ++i) nodes.push_back({web1 + off[static_cast<std::size_t>(i)], zb});
    // As web1 + web2 = b, subtracting the offset mirrors it about b / 2, and counting down keeps y
    // decreasing. Offsets 30, 0 and -70 with web2 = 50 give y = 120, 50 and 20.
    for (int i = k - 1; i >= 0; --i) nodes.push_back({web2 - off[static_cast<std::size_t>(i)], zb});
    bot1 = base + web_at;
    // The reversal moves the web node to k - 1 - web_at: base 4, k 3 and web_at 1 give 4 + 3 + 1 =
    // 8.
    bot2 = base + k + (k - 1 - web_at);
  }
  lines.push_back({top1, bot1, t_w});
  lines.push_back({top2, bot2, t_w});
  if (!off.empty()) {
    const int k = static_cast<int>(off.size());
    for (int i = 0; i + 1 < k; ++i) lines.push_back({base + i, base + i + 1, t_bot});
    for (int i = 0; i + 1 < k; ++i) lines.push_back({base + k + i, base + k + i + 1, t_bot});
  }
  return Make(nodes, lines);
}

Outline_Model* Make_Raised_Bottom_Box_Outline(double h, double b, double t_top, double t_bot, double t_w, double e,
                                              double c) {
  const double zt = t_top / 2;
  const bool overhang = e > t_w / 2;
  const bool raised = c > t_bot / 2;
  const double web1 = overhang ? b - e : b - t_w / 2;
  const double web2 = overhang ? e : t_w / 2;
  // A plate raised by no more than t_bot / 2 is placed flush. With h 500 and t_bot 20, c = 8 gives
  // zp = 490, while c = 60 gives 440 and the webs continue below the plate.
  const double zp = raised ? h - c : h - t_bot / 2;
  std::vector<Point> nodes;
  std::vector<Strip> lines;
  if (overhang) {
    nodes = {{b, zt}, {web1, zt}, {web2, zt}, {0, zt}};
    lines = {{0, 1, t_top}, {1, 2, t_top}, {2, 3, t_top}};
  } else {
    nodes = {{web1, zt}, {web2, zt}};
    lines = {{0, 1, t_top}};
  }
  const int top1 = overhang ? 1 : 0, top2 = overhang ? 2 : 1;
  const int p1 = static_cast<int>(nodes.size()), p2 = p1 + 1;
  nodes.push_back({web1, zp});
  nodes.push_back({web2, zp});
  lines.push_back({top1, p1, t_w});
  lines.push_back({top2, p2, t_w});
  lines.push_back({p1, p2, t_bot});
  if (raised) {
    nodes.push_back({web1, h});
    nodes.push_back({web2, h});
    lines.push_back({p1, p2 + 1, t_w});
    lines.push_back({p2, p2 + 2, t_w});
  }
  return Make(nodes, lines);
}

Outline_Model* Make_Welded_I_Outline(double h, double b1, double b2, double t1, double t2, double t_w) {
  h = F(h);
  t1 = F(t1);
  t2 = F(t2);
  // The web stands at half the wider flange, which centres both flanges on it and puts the
  // smallest y at 0. Widths 200 and 300 give B = 150, o1 = 50 and o2 = 0.
  const double B = (b1 > b2 ? b1 : b2) / 2;
  const double o1 = B - b1 / 2, o2 = B - b2 / 2;
  return Make({{B + b1 / 2, t1 / 2}, {B, t1 / 2}, {o1, t1 / 2}, {B + b2 / 2, h - t2 / 2}, {B, h - t2 / 2},
               {o2, h - t2 / 2}},
              {{0, 1, t1}, {1, 2, t1}, {1, 4, t_w}, {3, 4, t2}, {4, 5, t2}});
}

Outline_Model* Make_RHS_Outline(double h, double b, double t1, double t2) {
  const float H = static_cast<float>(h), B = static_cast<float>(b), T1 = static_cast<float>(t1),
              T2 = static_cast<float>(t2);
  // The arithmetic stays in float until the points are stored; doing it in double could change the
  // last digits of the nodes. Height 200, width 100 and walls of 10 give 95, 5, 5 and 195.
  const float yl = B - T2 / 2, yr = T2 / 2, zt = T1 / 2, zb = H - T1 / 2;
  return Make({{yl, zt}, {yr, zt}, {yl, zb}, {yr, zb}}, {{0, 1, T1}, {0, 2, T2}, {1, 3, T2}, {2, 3, T1}});
}

Outline_Model* Make_Channel_Outline(double h, double b, double t_f, double t_w) {
  const float H = static_cast<float>(h), B = static_cast<float>(b), TF = static_cast<float>(t_f),
              TW = static_cast<float>(t_w);
  const float yw = B - TW / 2, zt = TF / 2, zb = H - TF / 2;
  return Make({{yw, zt}, {0, zt}, {yw, zb}, {0, zb}}, {{0, 1, TF}, {0, 2, TW}, {2, 3, TF}});
}

Outline_Model* Make_T_Outline(double h, double b, double t_f, double t_w) {
  return Make({{b, t_f / 2}, {b / 2, t_f / 2}, {0, t_f / 2}, {b / 2, h}}, {{0, 1, t_f}, {1, 2, t_f}, {1, 3, t_w}});
}

Outline_Model* Make_Angle_Outline(double h, double b, double t_1, double t_2) {
  const float H = static_cast<float>(h), B = static_cast<float>(b), T1 = static_cast<float>(t_1),
              T2 = static_cast<float>(t_2);
  const float yv = B - T2 / 2, zh = H - T1 / 2;
  return Make({{yv, 0}, {yv, zh}, {0, zh}}, {{0, 1, T2}, {1, 2, T1}});
}

Outline_Model* Make_Z_Outline(double h, double b, double t_f, double t_w) {
  // The top flange runs from the web line to y = b and the bottom one to y = 0, so each is b / 2
  // long.
  return Make({{b, t_f / 2}, {b / 2, t_f / 2}, {b / 2, h - t_f / 2}, {0, h - t_f / 2}},
              {{0, 1, t_f}, {1, 2, t_w}, {2, 3, t_f}});
}

Outline_Model* Make_Hollow_Round_Outline(double h, double b, double t) {
  if (b == h)
    return Make({{b - t / 2, h / 2}, {t / 2, h / 2}}, {{0, 1, t, -(h - t) / 2}, {1, 0, t, -(h - t) / 2}});
  const double a = (h - t) / 2, c = (b - t) / 2;
  double x, ze, s_side, s_top;
  // Here a and c are the centre-line half axes along z and y. The joint (x, ze) is an offset from
  // the centre, mirrored into the four quadrants to give the nodes.
  Fit_Ellipse_Arcs(a, c, &x, &ze, &s_side, &s_top);
  return Make({{b / 2 + x, h / 2 + ze}, {b / 2 - x, h / 2 + ze}, {b / 2 - x, h / 2 - ze}, {b / 2 + x, h / 2 - ze}},
              {{0, 1, t, -s_top}, {1, 2, t, -s_side}, {2, 3, t, -s_top}, {3, 0, t, -s_side}});
}

Outline_Model* Make_Flat_Bar_Outline(double h, double b) { return Make({{b / 2, 0}, {b / 2, h}}, {{0, 1, b}}); }
