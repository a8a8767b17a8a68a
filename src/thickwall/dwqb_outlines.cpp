// True outlines of the wall strips at their nodes: faces cut at their
// intersection or rounded with a fillet at a joint, square, cut or rounded
// at a free end.  Every intersection of two curves is solved with hybrj1.

#include <cmath>

#include "common/text.hpp"
#include "section/hybrj.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace {

// Builds the ten outline pieces of each line by going around it once: at each line end the
// neighbouring face is looked up through the links, the corner, fillet or free end is solved, and
// the main faces are then spanned between the results. A joint fills the slots of both lines at
// once, and the computed flag keeps the second line from solving it again. Curve intersections go
// through one shared context, which has to be set directly before each solve. A last pass moves
// radial pieces whose corners lie on the wrong side of the node.
struct Intersection_Context {
  const DWQB_Geometry* a;
  const DWQB_Geometry* b;
  double va, vb;
  double eps2;
};
// The solver callback has no user argument, so its two curves are passed here. Only pointers are
// kept: the geometries given to Set_Intersection must stay alive and unchanged until
// _Intersect_Curves returns.
Intersection_Context g_ctx{};

// A squared distance: two curve points count as meeting when they are within 1e-5 of each other.
constexpr double kEps2 = 1e-10;

// Bit 2 of the side code selects the face: 5 (binary 0101) gives v = -1, 10 (binary 1010) gives v
// = +1. The outline runs from a to e on the first and back on the second.
double Sigma(int side) { return (side & 2) ? 1.0 : -1.0; }
// u of node K on a face that ends at K, and on one that starts at K.
double Kappa_End(int side) { return (side & 2) ? -1.0 : 1.0; }
double Kappa_Start(int side) { return (side & 2) ? 1.0 : -1.0; }
// Shift to add to a geometry's radius to move a face by r; the sign changes with the face because
// the outline runs along the two in opposite directions.
double Offset(int side, double r) { return (side & 2) ? -r : r; }

double Rounding_End(const DWQB_Line* l, int side) { return (side & 2) ? l->round_a_left : l->round_e_right; }
double Rounding_Start(const DWQB_Line* l, int side) { return (side & 2) ? l->round_e_left : l->round_a_right; }

struct Pt {
  double y, z;
};

Pt Point(const DWQB_Geometry& g, double u, double v) {
  Pt p;
  _Geometry_Point(u, v, &g, &p.y, &p.z);
  return p;
}

// Sagitta of chord c in a circle of radius |r|, with the sign opposite to r. For r = 5 and c = 8
// the root is 3, so the result is -2. A chord longer than the diameter gets the rise |r|.
double Rounding_Rise(double c, double r) {
  const double arg = r * r - c * c / 4.0;
  double h = arg > 0.0 ? std::fabs(r) - std::sqrt(arg) : std::fabs(r);
  return r > 0.0 ? -h : h;
}

// Nearly flat roundings give 0, a straight piece; this also catches c = 0 before the division.
// Here k is the cosine of half the opening angle: c = 8 and rise 2 give 48 / 80 = 0.6. Even a
// semicircle yields n = 10, so the lower bound of 20 applies there too.
int Rounding_Pieces(double c, double rise) {
  if (std::fabs(rise) <= 0.001 * c) return 0;
  const double k = (c * c - 4 * rise * rise) / (c * c + 4 * rise * rise);
  const double theta = std::atan2(std::sqrt(std::fmax(0.0, 1.0 - k * k)), k);
  const int n = static_cast<int>(theta * 6.454972243679028);
  if (n == 0) return 20;
  return 2 * n > 20 ? 2 * n : 20;
}

void Set_Segment(DWQB_Outline_Segment& s, std::uint32_t flags, Pt p1, Pt p2, double u1, double v1, double u2,
                 double v2) {
  s = Empty_Outline_Segment();
  s.flags = flags;
  s.y1 = p1.y;
  s.z1 = p1.z;
  s.y2 = p2.y;
  s.z2 = p2.z;
  s.u_start = u1;
  s.v_start = v1;
  s.u_end = u2;
  s.v_end = v2;
}

void Set_Rounding(DWQB_Outline_Segment& s, Pt p1, Pt p2, double r, double u1, double v1, double u2,
                  double v2) {
  Set_Segment(s, kSegArc | kSegComputed, p1, p2, u1, v1, u2, v2);
  const double c = std::hypot(p2.y - p1.y, p2.z - p1.z);
  s.arc = Rounding_Rise(c, r);
  s.pieces = Rounding_Pieces(c, s.arc);
}

// The end of a face that ends at K (line l1): rounding slot and radial slot.
struct End_Fill {
  bool rounded = false;
  Pt p{};       // plain: corner point; rounded: tangent point on the face
  Pt x{};       // rounded: other end of the rounding
  double a = 0;   // corner's u
  double a2 = 0;  // tangent point's u
  double r = 0;
};

// A plain corner still stores its point in the rounding slot, marked both empty and computed,
// because Main_Part takes its end points from that slot whether or not there is a rounding.
void Fill_Ending(DWQB_Line* l, int side, int round_slot, int radial_slot, const DWQB_Node* k, const End_Fill& f) {
  const double s = Sigma(side), kap = Kappa_End(side);
  const Pt K{k->y, k->z};
  if (!f.rounded) {
    Set_Segment(l->outline[round_slot], kSegEmpty | kSegComputed, f.p, f.p, f.a, s, f.a, s);
    Set_Segment(l->outline[radial_slot], kSegComputed, f.p, K, f.a, s, kap, 0.0);
  } else {
    Set_Rounding(l->outline[round_slot], f.p, f.x, f.r, f.a2, s, f.a, s / 2);
    Set_Segment(l->outline[radial_slot], kSegComputed, f.x, K, f.a, s / 2, kap, 0.0);
  }
}

void Fill_Starting(DWQB_Line* l, int side, int radial_slot, int round_slot, const DWQB_Node* k, const End_Fill& f) {
  const double s = Sigma(side), kap = Kappa_Start(side);
  const Pt K{k->y, k->z};
  if (!f.rounded) {
    Set_Segment(l->outline[radial_slot], kSegComputed, K, f.p, kap, 0.0, f.a, s);
    Set_Segment(l->outline[round_slot], kSegEmpty | kSegComputed, f.p, f.p, f.a, s, f.a, s);
  } else {
    Set_Segment(l->outline[radial_slot], kSegComputed, K, f.x, kap, 0.0, f.a, s / 2);
    Set_Rounding(l->outline[round_slot], f.x, f.p, f.r, f.a, s / 2, f.a2, s);
  }
}

// Turns the chord direction into the centreline tangent at node k and adds the cut angle. A
// left-bulging arc starts at angle + half_angle and ends at angle - half_angle; a cut of 0 means a
// square end.
double End_Cut_Rot(const DWQB_Line* l, const DWQB_Node* k, double* cut) {
  const DWQB_Geometry& g = l->geometry;
  if (k == l->node_e) {
    *cut = l->cut_e;
    return l->cut_e + g.angle - g.half_angle;
  }
  *cut = l->cut_a;
  return l->cut_a + g.angle + g.half_angle;
}

// Free end of a face at K: the face ends at K (`ending`) or starts there.
End_Fill Free_End(DWQB_Node* k, DWQB_Line* l, int side, bool ending) {
  End_Fill f;
  const double s = Sigma(side);
  f.a = ending ? Kappa_End(side) : Kappa_Start(side);
  if (l->kind != 1) {
    double cut;
    const double rot = End_Cut_Rot(l, k, &cut);
    // When the cut cannot be solved, f.a keeps the square end's value of -1 or +1.
    if (std::fabs(cut) > 1e-6 && !_Calc_Line_Node_Rot_Outline(k, l, &f.a, rot, s))
      Trace_Printf("_Line_Node_Outline: Schnittpunkt nicht gefunden: Linie %d\n", l->id);
  }
  f.p = Point(l->geometry, f.a, s);
  const double r = l->kind == 1 ? 0.0 : ending ? Rounding_End(l, side) : Rounding_Start(l, side);
  if (r <= 1e-6) return f;
  // The rounding circle of radius r touches the face and the line between
  // the face's end point and K.
  DWQB_Geometry e;
  if (ending)
    _Calc_Line_Geometry(f.p.y, f.p.z, k->y, k->z, 0.0, 0.0, 0.0, 0.001, &e);
  else
    _Calc_Line_Geometry(k->y, k->z, f.p.y, f.p.z, 0.0, 0.0, 0.0, 0.001, &e);
  // Both curves are shifted by r on copies, so their intersection is the centre of the rounding
  // circle. Its parameters, applied to the unshifted curves, give the tangent points. The start
  // values are the corner: u = -1 on a line running from the face to K, u = 1 on one running from
  // K.
  DWQB_Geometry copy = l->geometry;
  copy.radius += Offset(side, r);
  e.radius += r;
  double on_face, on_end;
  bool found;
  if (ending) {
    Set_Intersection(&copy, s, &e, 0.0, kEps2);
    found = _Intersect_Curves(&on_face, &on_end, f.a, -1.0, kEps2);
  } else {
    Set_Intersection(&e, 0.0, &copy, s, kEps2);
    found = _Intersect_Curves(&on_end, &on_face, 1.0, f.a, kEps2);
  }
  // Returning here leaves the plain corner already stored in f.
  if (!found) {
    if (ending)
      Trace_Printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Linie %d, Knoten %d\n", l->id, k->id);
    else
      Trace_Printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linie %d\n", k->id, l->id);
    return f;
  }
  // The shift is undone so that x lies on the real end line and not at the circle's centre.
  e.radius -= r;
  f.rounded = true;
  f.a2 = on_face;
  f.r = r;
  f.x = Point(e, on_end, 0.0);
  f.p = Point(l->geometry, on_face, s);
  return f;
}

// The tangent is the derivative by u, and u spans 2, so dividing by the length gives about 0.5 for
// a straight strip rather than 1. The sign follows the outline's running direction. A line of no
// length yields a zero vector.
void Face_Direction(const DWQB_Line* l, double u, int side, double* ty, double* tz) {
  _Geometry_Tangent(u, Sigma(side), &l->geometry, ty, tz);
  const double len = l->geometry.length;
  const double f = len > 0.0 ? 1.0 / len : 0.0;
  *ty *= (side & 2) ? -f : f;
  *tz *= (side & 2) ? -f : f;
}

}  // namespace

void Set_Intersection(const DWQB_Geometry* a, double va, const DWQB_Geometry* b, double vb, double eps2) {
  g_ctx.a = a;
  g_ctx.b = b;
  g_ctx.va = va;
  g_ctx.vb = vb;
  g_ctx.eps2 = eps2;
}

void _Outline_Intersection_Fcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  (void)n;
  if (*iflag == 1) {
    double ya, za, yb, zb;
    _Geometry_Point(x[0], g_ctx.va, g_ctx.a, &ya, &za);
    _Geometry_Point(x[1], g_ctx.vb, g_ctx.b, &yb, &zb);
    fvec[0] = ya - yb;
    fvec[1] = za - zb;
    // A negative iflag makes the solver stop and return it as info, which _Intersect_Curves counts
    // as success.
    if (fvec[0] * fvec[0] + fvec[1] * fvec[1] <= g_ctx.eps2) *iflag = -1;
  } else if (*iflag == 2) {
    const int ld = *ldfjac;
    double ty, tz;
    _Geometry_Tangent(x[0], g_ctx.va, g_ctx.a, &ty, &tz);
    // The Jacobian is stored by columns: the first holds the derivatives by x[0], the second those
    // by x[1], negated because the residual is curve a minus curve b.
    fjac[0] = ty;
    fjac[1] = tz;
    _Geometry_Tangent(x[1], g_ctx.vb, g_ctx.b, &ty, &tz);
    fjac[ld + 0] = -ty;
    fjac[ld + 1] = -tz;
  }
}

int _Intersect_Curves(double* x0, double* x1, double s0, double s1, double eps2) {
  int n = 2, ldfjac = 2, maxfev = 50, info = 0, lwa = 15, nfev = 0;
  double x[2] = {s0, s1}, fvec[2] = {}, fjac[4] = {}, wa[15] = {};
  double tol = std::sqrt(eps2) * 0.001;
  hybrj1(_Outline_Intersection_Fcn, &n, x, fvec, fjac, &ldfjac, &tol, &maxfev, &info, wa, &lwa, &nfev);
  // The last iterate is written even on failure, so callers must test the return value before
  // using it.
  if (x0) *x0 = x[0];
  if (x1) *x1 = x[1];
  return (info == 1 || info == -1) ? 1 : 0;
}

// Intersects face v of the line with a ray through k at right angles to rot; rot = 0 gives a ray
// along +z. On entry *u is the start value, and it changes only on success.
int _Calc_Line_Node_Rot_Outline(DWQB_Node* k, DWQB_Line* l, double* u, double rot, double v) {
  const double len = l->geometry.length;
  DWQB_Geometry ray;
  _Calc_Line_Geometry(k->y, k->z, k->y - len * std::sin(rot), k->z + len * std::cos(rot), 0.0, 0.0, 0.0, 0.001,
                      &ray);
  Set_Intersection(&ray, 0.0, &l->geometry, v, kEps2);
  double x0, x1;
  if (_Intersect_Curves(&x0, &x1, 0.0, *u, kEps2)) {
    *u = x1;
    return 1;
  }
  Trace_Printf("_Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten %d, Rot = %.3f, Linie %d\n",
               k->id, rot, l->id);
  return 0;
}

void _Line_Outline(DWQB_Node* k, DWQB_Line* l1, int side1, int round1, int radial1, DWQB_Line* l2, int side2,
                   int radial2, int round2) {
  if (!k || (!l1 && !l2)) return;
  if (!l2) {
    Fill_Ending(l1, side1, round1, radial1, k, Free_End(k, l1, side1, true));
    return;
  }
  if (!l1) {
    Fill_Starting(l2, side2, radial2, round2, k, Free_End(k, l2, side2, false));
    return;
  }
  const double s1 = Sigma(side1), s2 = Sigma(side2);
  const double k1 = Kappa_End(side1), k2 = Kappa_Start(side2);
  double t1y, t1z, t2y, t2z;
  Face_Direction(l1, k1, side1, &t1y, &t1z);
  Face_Direction(l2, k2, side2, &t2y, &t2z);
  const double cross = t1y * t2z - t2y * t1z;

  double a = k1, b = k2;
  bool sharp = false;
  // With tangents of about 0.5 each, a right angle gives a cross product of 0.25, and the limit
  // 0.01 corresponds to about 2.3 degrees. Flatter joints would have a badly defined intersection
  // and take the branch without a corner.
  if (std::fabs(cross) > 0.01) {
    Set_Intersection(&l1->geometry, s1, &l2->geometry, s2, kEps2);
    double x0, x1;
    if (_Intersect_Curves(&x0, &x1, k1, k2, kEps2)) {
      a = x0;
      b = x1;
      sharp = true;
    } else {
      Trace_Printf("_Line_Outline: Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n", k->id, l1->id,
                   l2->id);
    }
  }

  End_Fill e1, e2;
  if (sharp) {
    const double r1 = Rounding_End(l1, side1), r2 = Rounding_Start(l2, side2);
    double r = r2;
    if (std::fabs(r2 - r1) > 1e-6) {
      Trace_Printf("_Line_Outline(%d->%d): rad_l = %.3f != rad_r = %.3f\n", l1->id, l2->id, r1, r2);
      // Unequal radii are averaged: 1.0 and 2.0 give 1.5.
      r = (r1 + r2) / 2.0;
    }
    if (r > 1e-6) {
      // The sign of the turn decides on which side of the faces the fillet's centre lies.
      if (cross < 0.0) r = -r;
      DWQB_Geometry c1 = l1->geometry, c2 = l2->geometry;
      c1.radius += Offset(side1, r);
      c2.radius += Offset(side2, r);
      Set_Intersection(&c1, s1, &c2, s2, kEps2);
      double a2, b2;
      if (_Intersect_Curves(&a2, &b2, a, b, kEps2)) {
        const Pt p1 = Point(l1->geometry, a2, s1), p2 = Point(l2->geometry, b2, s2);
        const double c = std::hypot(p2.y - p1.y, p2.z - p1.z);
        DWQB_Geometry fillet;
        _Calc_Line_Geometry(p1.y, p1.z, p2.y, p2.z, Rounding_Rise(c, r), 0.0, 0.0, 0.001, &fillet);
        // The fillet is split at its middle, u = 0, so that each line owns the half next to its
        // own face.
        const Pt m = Point(fillet, 0.0, 0.0);
        e1.rounded = e2.rounded = true;
        e1.r = e2.r = r;
        e1.a = a;
        e1.a2 = a2;
        e1.p = p1;
        e1.x = m;
        e2.a = b;
        e2.a2 = b2;
        e2.p = p2;
        e2.x = m;
      } else {
        Trace_Printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n",
                     k->id, l1->id, l2->id);
      }
    }
  }
  // Without a corner, both faces are cut by one ray through the node, at right angles to the mean
  // of their directions. Strips of thickness 1 and 2 in line end at 0.5 and 1.0 from the node, so
  // the outline steps there. Opposite directions cancel to a zero sum, and both faces then keep
  // their square ends.
  if (!sharp) {
    const double sy = t1y + t2y, sz = t1z + t2z;
    if (std::fabs(sy) + std::fabs(sz) > 1e-6) {
      const double rot = std::atan2(sz, sy);
      _Calc_Line_Node_Rot_Outline(k, l1, &a, rot, s1);
      _Calc_Line_Node_Rot_Outline(k, l2, &b, rot, s2);
    }
  }
  // Both ends are rounded together or not at all, so testing e1 covers e2. A fillet that was not
  // found ends up here with the sharp corner.
  if (!e1.rounded) {
    e1.a = a;
    e1.p = Point(l1->geometry, a, s1);
    e2.a = b;
    e2.p = Point(l2->geometry, b, s2);
  }
  Fill_Ending(l1, side1, round1, radial1, k, e1);
  Fill_Starting(l2, side2, radial2, round2, k, e2);
}

namespace {

bool Computed(const DWQB_Line* l, int slot) { return (l->outline[slot].flags & kSegComputed) != 0; }

// Follows the links around node k from line l past lines of kind 1.  forward
// chooses the a_next/e_next links, otherwise a_prev/e_prev.  Null for a free
// end; *bad is set when a candidate has neither end at k.
DWQB_Line* Neighbour(DWQB_Line* l, DWQB_Node* k, DWQB_Line* first, bool forward, bool* bad) {
  DWQB_Line* c = first;
  // Arriving back at l means no other usable line meets here, which counts as a free end. The
  // guard bounds the walk if the links never lead back to l.
  for (int guard = 0; c && c != l && guard < 10000; ++guard) {
    if (c->node_e != k && c->node_a != k) {
      *bad = true;
      return nullptr;
    }
    if (c->kind != 1) return c;
    if (c->node_e == k)
      c = forward ? c->e_next : c->e_prev;
    else
      c = forward ? c->a_next : c->a_prev;
  }
  return nullptr;
}

// The roundings on either side must be computed first, since the face runs from the end of one to
// the start of the other. The owner supplies the geometry the face follows.
void Main_Part(DWQB_Line* l, int slot, int before, int after) {
  const DWQB_Outline_Segment& p = l->outline[before];
  const DWQB_Outline_Segment& q = l->outline[after];
  DWQB_Outline_Segment& s = l->outline[slot];
  s = Empty_Outline_Segment();
  s.flags = kSegComputed;
  s.owner = l;
  s.y1 = p.y2;
  s.z1 = p.z2;
  s.u_start = p.u_end;
  s.v_start = p.v_end;
  s.y2 = q.y1;
  s.z2 = q.z1;
  s.u_end = q.u_start;
  s.v_end = q.v_start;
  if (l->geometry.pieces > 0) {
    s.pieces = l->geometry.pieces;
    s.flags = kSegArc | kSegComputed;
  }
}

// Side and slots of a candidate's face ending at k (rounding, radial) and
// starting at k (radial, rounding).
void Ending_Slots(const DWQB_Line* c, const DWQB_Node* k, int* side, int* round, int* radial) {
  if (c->node_e == k) {
    *side = 5, *round = 3, *radial = 4;
  } else {
    *side = 10, *round = 8, *radial = 9;
  }
}
void Starting_Slots(const DWQB_Line* c, const DWQB_Node* k, int* side, int* radial, int* round) {
  if (c->node_a == k) {
    *side = 5, *radial = 0, *round = 1;
  } else {
    *side = 10, *radial = 5, *round = 6;
  }
}

// Lines of a face ending at node k, looked for through the preceding link.
bool Join_Ending(DWQB_Line* l, DWQB_Node* k, DWQB_Line* link, int l_side, int l_radial, int l_round) {
  bool bad = false;
  // A line of kind 1 looks for no neighbour and is closed off as if both its ends were free.
  DWQB_Line* c = l->kind == 1 ? nullptr : Neighbour(l, k, link, false, &bad);
  if (bad) return false;
  int side = 0, round = 0, radial = 0;
  if (c) Ending_Slots(c, k, &side, &round, &radial);
  _Line_Outline(k, c, side, round, radial, l, l_side, l_radial, l_round);
  return true;
}

bool Join_Starting(DWQB_Line* l, DWQB_Node* k, DWQB_Line* link, int l_side, int l_round, int l_radial) {
  bool bad = false;
  DWQB_Line* c = l->kind == 1 ? nullptr : Neighbour(l, k, link, true, &bad);
  if (bad) return false;
  int side = 0, round = 0, radial = 0;
  if (c) Starting_Slots(c, k, &side, &radial, &round);
  _Line_Outline(k, l, l_side, l_round, l_radial, c, side, radial, round);
  return true;
}

// Goes around the outline in slot order. Testing the radial slot is enough, as its rounding is
// filled in the same call. A false return leaves the remaining slots uncomputed.
bool Outline_Steps(DWQB_Line* l) {
  DWQB_Node* na = l->node_a;
  DWQB_Node* ne = l->node_e;
  if (!Computed(l, 0) && !Join_Ending(l, na, l->a_prev, 5, 0, 1)) return false;
  if (!Computed(l, 4) && !Join_Starting(l, ne, l->e_next, 5, 3, 4)) return false;
  if (!Computed(l, 2)) {
    if (!(Computed(l, 0) && Computed(l, 1) && Computed(l, 3) && Computed(l, 4))) return false;
    Main_Part(l, 2, 1, 3);
  }
  if (!Computed(l, 5) && !Join_Ending(l, ne, l->e_prev, 10, 5, 6)) return false;
  if (!Computed(l, 9) && !Join_Starting(l, na, l->a_next, 10, 8, 9)) return false;
  if (!Computed(l, 7)) {
    if (!(Computed(l, 5) && Computed(l, 6) && Computed(l, 8) && Computed(l, 9))) return false;
    Main_Part(l, 7, 6, 8);
  }
  return true;
}

double Cross(double dy, double dz, double wy, double wz) { return dy * wz - dz * wy; }

void Unit(double y, double z, double* dy, double* dz) {
  const double n = std::hypot(y, z);
  if (n > 0.0) {
    *dy = y / n;
    *dz = z / n;
  } else {
    *dy = 1.0;
    *dz = 0.0;
  }
}

// Unit direction of the centreline at an end (u = -1 node a, u = 1 node e),
// pointing out of the line; (1, 0) for a line of no length.
void Outward_Tangent(const DWQB_Line* l, double u, double* dy, double* dz) {
  double ty, tz;
  _Geometry_Tangent(u, 0.0, &l->geometry, &ty, &tz);
  // At node a the tangent by increasing u points into the line; multiplying by u = -1 turns it
  // outward.
  Unit(u * ty, u * tz, dy, dz);
}

// Sides at a node are judged by the tangent there, so an arc's radials are
// moved only onto a corner that lies beyond the line's own end.
void Node_Correction(DWQB_Line* l) {
  DWQB_Outline_Segment* o = l->outline;
  if (Computed(l, 0) && Computed(l, 9) && l->node_e) {
    double dy, dz;
    Outward_Tangent(l, -1.0, &dy, &dz);
    // Normally the node lies between the two corners and both products are positive. With node a
    // at (0, 0) and the line along +y, the outward direction is (-1, 0); a left corner at (-2,
    // -0.5) gives -0.5, so the shared end of both radials moves onto that corner and slot 9
    // shrinks to a point.
    if (Cross(dy, dz, o[0].y1 - o[9].y1, o[0].z1 - o[9].z1) < -1e-7) {
      o[0].y1 = o[9].y2 = o[9].y1;
      o[0].z1 = o[9].z2 = o[9].z1;
    } else if (Cross(dy, dz, o[0].y2 - o[0].y1, o[0].z2 - o[0].z1) < -1e-7) {
      o[0].y1 = o[9].y2 = o[0].y2;
      o[0].z1 = o[9].z2 = o[0].z2;
    }
  }
  if (Computed(l, 4) && Computed(l, 5) && l->node_a) {
    double dy, dz;
    Outward_Tangent(l, 1.0, &dy, &dz);
    if (Cross(dy, dz, o[5].y1 - o[4].y1, o[5].z1 - o[4].z1) < -1e-7) {
      o[5].y1 = o[4].y2 = o[4].y1;
      o[5].z1 = o[4].z2 = o[4].z1;
    } else if (Cross(dy, dz, o[5].y2 - o[5].y1, o[5].z2 - o[5].z1) < -1e-7) {
      o[5].y1 = o[4].y2 = o[5].y2;
      o[5].z1 = o[4].z2 = o[5].z2;
    }
  }
}

}  // namespace

void _Set_Line_Outlines() {
  DWQB_Model_State& m = DWQB_State();
  // All lines are reset before any is built, because building one line also fills slots of its
  // neighbours, and a stale computed flag would suppress the work.
  for (DWQB_Line* l = m.first_line; l; l = l->next)
    for (DWQB_Outline_Segment& s : l->outline) s.flags = kSegEmpty;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    if (!l->node_a || !l->node_e) continue;
    if (!Outline_Steps(l)) Trace_Printf("Fehler in _Set_Line_Outlines: line %d\n", l->id);
  }
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    // Positions are added only now, since filling a slot overwrites its flags.
    for (int k = 0; k < kOutlineSegments; ++k) l->outline[k].flags |= static_cast<std::uint32_t>(k);
    if (l->a_next || l->a_prev) {
      l->outline[0].flags |= kSegRadialAtJoint;
      l->outline[9].flags |= kSegRadialAtJoint;
    }
    if (l->e_prev || l->e_next) {
      l->outline[4].flags |= kSegRadialAtJoint;
      l->outline[5].flags |= kSegRadialAtJoint;
    }
  }
  for (DWQB_Line* l = m.first_line; l; l = l->next) Node_Correction(l);
}
