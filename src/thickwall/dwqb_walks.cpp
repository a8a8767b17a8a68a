// Points, walks and lengths of outline segments, points of a line at a
// longitudinal and transverse parameter, the outline below a level, and the
// extents of the section.

#include <cmath>
#include <initializer_list>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Linear interpolation for t from -1 (a) to 1 (b): a = 2, b = 6 and t = 0.5 give 5.
double Mid(double a, double b, double t) { return ((b - a) * t + (a + b)) / 2.0; }

bool Usable(const DWQB_Outline_Segment& s) { return (s.flags & kSegComputed) && !(s.flags & kSegEmpty); }

// A negative n asks for the segment's own piece count; the result is at least 1, so
// Piece_Parameter never divides by zero.
int Segment_Pieces(const DWQB_Outline_Segment& s, int n) {
  if (n < 0) n = s.pieces;
  return n < 1 ? 1 : n;
}

// The last parameter is exactly 1.0 rather than a rounded sum, so a walk ends on the segment's end
// point. Four pieces give -1, -0.5, 0, 0.5, 1.
double Piece_Parameter(int i, int n) { return i == n ? 1.0 : i * (2.0 / n) - 1.0; }

}  // namespace

// Straight segments interpolate their end points; arcs interpolate u and v and map them through
// the owner line's geometry. A null segment yields (0, 0), and either output may be null.
void Get_Outline_Point(double t, const DWQB_Outline_Segment* seg, double* y, double* z) {
  double py = 0.0, pz = 0.0;
  if (seg) {
    if (!(seg->flags & kSegArc)) {
      py = Mid(seg->y1, seg->y2, t);
      pz = Mid(seg->z1, seg->z2, t);
    } else if (seg->owner) {
      _Geometry_Point(Mid(seg->u_start, seg->u_end, t), Mid(seg->v_start, seg->v_end, t), &seg->owner->geometry,
                      &py, &pz);
    } else {
      // An arc without an owner has no stored geometry, so one is built from its end points and
      // arc value on every call.
      DWQB_Geometry g;
      _Calc_Line_Geometry(seg->y1, seg->z1, seg->y2, seg->z2, seg->arc, 0.0, 0.0, 0.001, &g);
      Get_Centreline_Point(&g, &py, &pz, t);
    }
  }
  if (y) *y = py;
  if (z) *z = pz;
}

// Passes each piece as an edge with the u values of its ends. A callback returning 0 stops the
// walk with 0; otherwise the last callback's result is returned.
int Walk_Outline_Segment(const DWQB_Outline_Segment* seg, int n, DWQB_Edge_Callback callback, void* user) {
  if (!seg || !callback) return 0;
  n = Segment_Pieces(*seg, n);
  // h keeps its sign, so u may run downwards: from 10 to 2, c = 6 and h = -4.
  const double c = (seg->u_start + seg->u_end) / 2.0, h = (seg->u_end - seg->u_start) / 2.0;
  double y0, z0, t0 = -1.0;
  Get_Outline_Point(-1.0, seg, &y0, &z0);
  int result = 0;
  for (int i = 1; i <= n; ++i) {
    const double t1 = Piece_Parameter(i, n);
    double y1, z1;
    Get_Outline_Point(t1, seg, &y1, &z1);
    result = callback(y0, z0, y1, z1, c + h * t0, c + h * t1, user);
    if (!result) return 0;
    // The end point is carried over, so neighbouring edges meet exactly.
    y0 = y1;
    z0 = z1;
    t0 = t1;
  }
  return result;
}

double Get_Outline_Segment_Length(const DWQB_Outline_Segment* seg) {
  if (!seg) return 0.0;
  if (!(seg->flags & kSegArc)) return std::hypot(seg->y2 - seg->y1, seg->z2 - seg->z1);
  DWQB_Edge_Length sum{0.0};
  // Arcs are summed as chords, twice as many as the segment's pieces, which comes out slightly
  // short of the true arc.
  Walk_Outline_Segment(seg, Segment_Pieces(*seg, 2 * seg->pieces), Edge_Length_Callback, &sum);
  return sum.sum;
}

// t runs along the line from -1 to 1. s runs across it: 0 is the centreline, magnitude 1 the
// outline, and the sign picks the side.
void Get_Line_Point_At(const DWQB_Line* line, double t, double s, double* y, double* z) {
  double py = 0.0, pz = 0.0;
  if (line) {
    const DWQB_Outline_Segment* o = line->outline;
    const DWQB_Outline_Segment* chosen;
    double ca, cb;
    double p;
    if (s <= 0.0) {
      // p is the u position on this side. The first usable segment reaching it is taken, with the
      // last one as fallback.
      p = Mid(o[1].u_start, o[3].u_end, t);
      chosen = &o[3];
      for (int k : {1, 2})
        if (Usable(o[k]) && o[k].u_end >= p) {
          chosen = &o[k];
          break;
        }
      ca = o[0].u_start;
      cb = o[4].u_end;
    } else {
      // The outline runs back along this side, so u grows from segment 8 to 6 and the start and
      // end roles are exchanged.
      p = Mid(o[8].u_end, o[6].u_start, t);
      chosen = &o[6];
      for (int k : {8, 7})
        if (Usable(o[k]) && o[k].u_start >= p) {
          chosen = &o[k];
          break;
        }
      ca = o[9].u_end;
      cb = o[5].u_start;
    }
    const double us = chosen->u_start, ue = chosen->u_end;
    // Maps p to the segment's own parameter: u from 0 to 10 and p = 7.5 give 0.5. A segment
    // without u extent uses its middle.
    const double local = ue != us ? (2.0 * p - (us + ue)) / (ue - us) : 0.0;
    double sy, sz, cy, cz;
    Get_Outline_Point(local, chosen, &sy, &sz);
    // The centreline point has its own u range, taken from the end segments, so the joining line
    // to the outline point need not be perpendicular.
    Get_Centreline_Point(&line->geometry, &cy, &cz, Mid(ca, cb, t));
    const double f = std::fabs(s);
    py = cy + f * (sy - cy);
    pz = cz + f * (sz - cz);
  }
  if (y) *y = py;
  if (z) *z = pz;
}

namespace {

// Hands the pieces of an outline at or below a level to the callback and
// closes every excursion above the level with an edge along the level.
struct Below_Walk {
  // Compared with the u values that Walk_Outline_Segment hands on, not with y or z.
  double level;
  DWQB_Edge_Callback callback;
  void* user;
  bool above = false;  // the last piece left the range
  double exit_y = 0, exit_z = 0;
  bool has_entry = false;  // first entry from above, closes the last excursion
  double entry_y = 0, entry_z = 0;

  // Clips one edge at the level and returns 0 only when the callback stops. The state must live
  // through all segments of an outline, since an excursion may span several.
  int Edge(double y0, double z0, double y1, double z1, double s0, double s1) {
    const bool in0 = s0 <= level, in1 = s1 <= level;
    if (!in0 && !in1) return 1;
    double ya = y0, za = z0, sa = s0, yb = y1, zb = z1, sb = s1;
    if (!in0 || !in1) {
      // Exactly one end is within the level here, so s1 - s0 is not zero. s0 = 2, s1 = 6 and level
      // 3 cut at a quarter of the edge.
      const double f = (level - s0) / (s1 - s0);
      const double yc = y0 + f * (y1 - y0), zc = z0 + f * (z1 - z0);
      if (!in0) {
        ya = yc, za = zc, sa = level;
      } else {
        yb = yc, zb = zc, sb = level;
      }
    }
    if (!in0 && above) {
      // The closing edge goes out before the clipped piece, which keeps the emitted edges
      // connected.
      if (!callback(exit_y, exit_z, ya, za, level, level, user)) return 0;
      above = false;
    } else if (!in0 && !has_entry) {
      // The walk began above the level, so there is no exit point to close from yet;
      // Walk_Line_Outline_Below uses this entry at the end.
      has_entry = true;
      entry_y = ya;
      entry_z = za;
    }
    if (!callback(ya, za, yb, zb, sa, sb, user)) return 0;
    if (!in1) {
      above = true;
      exit_y = yb;
      exit_z = zb;
    }
    return 1;
  }
};

int Below_Callback(double y0, double z0, double y1, double z1, double s0, double s1, void* user) {
  return static_cast<Below_Walk*>(user)->Edge(y0, z0, y1, z1, s0, s1);
}

int Walk_Segment_Pieces(const DWQB_Outline_Segment& s, DWQB_Edge_Callback cb, void* user) {
  // Clipping is linear, so a straight segment needs no subdivision.
  const int n = (s.flags & kSegArc) ? Segment_Pieces(s, 2 * s.pieces) : 1;
  return Walk_Outline_Segment(&s, n, cb, user);
}

}  // namespace

int Walk_Line_Outline_Below(const DWQB_Line* line, double level, DWQB_Edge_Callback callback, void* user) {
  if (!line || !callback) return 0;
  Below_Walk w{level, callback, user};
  for (const DWQB_Outline_Segment& s : line->outline) {
    if (!Usable(s)) continue;
    if (!Walk_Segment_Pieces(s, Below_Callback, &w)) return 0;
  }
  // For an outline starting above with entries E1, E2 and exits X1, X2, Edge has joined X1 to E2;
  // this joins X2 to E1 and closes the loop.
  if (w.above && w.has_entry && !callback(w.exit_y, w.exit_z, w.entry_y, w.entry_z, level, level, user))
    return 0;
  return 1;
}

void Get_DWQB_Geometry_Point(const DWQB_Geometry* g, double u, double v, double* y, double* z, double* r1,
                             double* r2) {
  _Geometry_Point(u, v, g, y, z);
  if (r1) *r1 = 0.0;
  if (r2) *r2 = 0.0;
}

void Get_DWQB_Geometry_Params(const DWQB_Geometry* g, double y, double z, double* u, double* v, double* r1,
                              double* r2) {
  _Geometry_Params(y, z, g, u, v);
  if (r1) *r1 = 0.0;
  if (r2) *r2 = 0.0;
}

namespace {

struct Extents {
  // The first point sets all four limits; starting from zeros would draw the origin into the box.
  bool started = false;
  double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
  void Add(double y, double z) {
    if (!started) {
      y0 = y1 = y;
      z0 = z1 = z;
      started = true;
      return;
    }
    y0 = std::fmin(y0, y);
    y1 = std::fmax(y1, y);
    z0 = std::fmin(z0, z);
    z1 = std::fmax(z1, z);
  }
};

int Extent_Callback(double y0, double z0, double y1, double z1, double, double, void* user) {
  auto* e = static_cast<Extents*>(user);
  e->Add(y0, z0);
  e->Add(y1, z1);
  return 1;
}

}  // namespace

// Returns 0 when the profile already holds usable extents and 1 when they are worked out from the
// model; an empty model then gives zeros. The profile itself is not changed.
int Build_DWQB_Outlines(double* y_min, double* z_min, double* y_max, double* z_max) {
  const Profile_Record& p = Current_Profile();
  double e[4];  // y min, z min, y max, z max
  int result;
  if (p.y_min < p.y_max && p.z_min < p.z_max) {
    e[0] = p.y_min, e[1] = p.z_min, e[2] = p.y_max, e[3] = p.z_max;
    result = 0;
  } else {
    Extents x;
    const DWQB_Model_State& m = DWQB_State();
    const bool thick = Get_DWQB_Force_Thick_Walled() || (p.flags & kProfileThickWalled);
    if (!thick) {
      if (m.first_line && m.first_line->node_a) x.Add(m.first_line->node_a->y, m.first_line->node_a->z);
      for (const DWQB_Line* l = m.first_line; l; l = l->next) {
        if (!l->node_a || !l->node_e) continue;
        const double dy = l->node_e->y - l->node_a->y, dz = l->node_e->z - l->node_a->z;
        const double L = std::hypot(dy, dz);
        // Half the thickness measured across the line: dy = 3, dz = 4 and t = 2 give hy = 0.8 and
        // hz = 0.6. A line of zero length adds only its node.
        const double hy = L > 0.0 ? std::fabs(dz * l->t / 2.0 / L) : 0.0;
        const double hz = L > 0.0 ? std::fabs(dy * l->t / 2.0 / L) : 0.0;
        for (const DWQB_Node* n : {l->node_a, l->node_e}) {
          // With both offsets non-negative these two points span the same box as the true corners,
          // whichever way the line slopes.
          x.Add(n->y + hy, n->z + hz);
          x.Add(n->y - hy, n->z - hz);
        }
      }
    } else {
      // Both calls come before the loop because it reads the segments' flags and coordinates.
      _Winged_Edge_Structure();
      _Set_Line_Outlines();
      for (const DWQB_Line* l = m.first_line; l; l = l->next)
        for (const DWQB_Outline_Segment& s : l->outline) {
          if (!Usable(s)) continue;
          if (s.flags & kSegArc) {
            // An arc can bulge past its end points, so its intermediate points count too.
            Walk_Outline_Segment(&s, Segment_Pieces(s, 2 * s.pieces), Extent_Callback, &x);
          } else {
            x.Add(s.y1, s.z1);
            x.Add(s.y2, s.z2);
          }
        }
    }
    e[0] = x.y0, e[1] = x.z0, e[2] = x.y1, e[3] = x.z1;
    result = 1;
  }
  if (y_min) *y_min = e[0];
  if (z_min) *z_min = e[1];
  if (y_max) *y_max = e[2];
  if (z_max) *z_max = e[3];
  return result;
}
