/*
 * Builds the closed contours of a cross-section and answers queries about them. One path starts
 * from an outline model: Build_Profile_DWQB fills two slots of points per line, and
 * Join_Contour_Pieces walks from node to node and joins them into closed chains. The other takes
 * points directly: Begin_Contours, then Next_Contour, Add_Contour_Point and Close_Contour for each
 * contour, then Finish_Contours. Both end in Assign_Holes, which tells outer contours from holes
 * by the sign of their area. The state is one shared Contour_Set, so a new build discards the
 * previous result.
 */
#include "steel/profile_contours.hpp"

#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/outline_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

constexpr std::uint32_t kUsed = 1u << 28;
constexpr std::uint32_t kArc = 1u << 29;
constexpr std::uint32_t kOff = 1u << 31;
constexpr double kPi = 3.141592654;

// A list under construction, linked both ways. first and last are both null or both set, and the
// slot owns the points until they are handed to a contour.
struct Slot {
  Contour_Point* first = nullptr;
  Contour_Point* last = nullptr;
};

// A chain belongs to a slot or to a contour; whoever moves it must clear the slot, or the points
// would be freed twice. The outers hold pointers into contours, so that vector must not grow once
// Assign_Holes has run.
struct Contour_Set {
  std::vector<Slot> slots;
  std::vector<Contour> contours;
  std::vector<Outer_Contour> outers;
  double total_area = 0.0;
  double y_min = 0.0, y_max = 0.0, z_min = 0.0, z_max = 0.0;
  int build_mode = 0;
  int current_slot = 0;
  // The chains of points are the set's own: the last contours built are
  // given back when the program ends.
  ~Contour_Set();
};

Contour_Set& S() {
  static Contour_Set set;
  return set;
}

void Free_List(Contour_Point* p) {
  while (p) {
    Contour_Point* next = p->next;
    delete p;
    p = next;
  }
}

Contour_Set::~Contour_Set() {
  for (Contour& c : contours) Free_List(c.first);
  for (Slot& s : slots) Free_List(s.first);
}

void Free_Slots() {
  for (Slot& s : S().slots) Free_List(s.first);
  S().slots.clear();
}

bool Append(Slot& slot, double y, double z, double s) {
  Contour_Point* p = new (std::nothrow) Contour_Point{y, z, s, slot.last, nullptr};
  if (!p) return false;
  if (slot.last)
    slot.last->next = p;
  else
    slot.first = p;
  slot.last = p;
  return true;
}

// Moves the list of `from` (without its first point when drop_first) to the
// end of `to`.
void Splice(Slot& to, Slot& from, bool drop_first) {
  Contour_Point* head = from.first;
  if (drop_first && head) {
    Contour_Point* rest = head->next;
    delete head;
    head = rest;
    if (head) head->prev = nullptr;
  }
  if (head) {
    Contour_Point* tail = head;
    while (tail->next) tail = tail->next;
    head->prev = to.last;
    if (to.last)
      to.last->next = head;
    else
      to.first = head;
    to.last = tail;
  }
  from.first = from.last = nullptr;
}

// Squared distance, so the limits compared with it are squares as well: 1e-6 stands for a distance
// of 0.001.
double D2(const Contour_Point* a, const Contour_Point* b) {
  const double dy = a->y - b->y, dz = a->z - b->z;
  return dy * dy + dz * dz;
}

// The area between the chord c and the arc of rise s.
double Segment_Area(double s, double c) {
  const double as = std::fabs(s);
  if (std::fabs(c - 2 * as) / c < 0.0001) return kPi * s * s / 2;
  // Radius from rise and chord. With s = 1 and c = 4, R is 2.5 and the minor segment 2.796. With s
  // = 4 on the same chord R is again 2.5, but the rise exceeds c / 2, so the result is the rest of
  // the circle, 16.839.
  const double R = (s * s + c * c / 4) / (2 * as);
  const double alpha = std::asin(std::fmin(1.0, c / (2 * R)));
  const double minor = R * R * alpha - (c / 2) * std::sqrt(std::fmax(0.0, R * R - c * c / 4));
  return as < c / 2 ? minor : kPi * R * R - minor;
}

// Signed area of a closed list (its last point repeats the first) with the
// circular segments of the rises.
double List_Area(const Contour_Point* first) {
  double a = 0.0;
  for (const Contour_Point* p = first; p && p->next; p = p->next) {
    const Contour_Point* q = p->next;
    a += 0.5 * (p->y * q->z - p->z * q->y);
    if (p->s != 0.0) {
      const double c2 = D2(p, q);
      if (c2 < 1e-8) continue;
      const double seg = Segment_Area(p->s, std::sqrt(c2));
      // A positive rise bulges to the left of the direction of travel, which is into a contour of
      // positive area, and so takes area away. The points (1,0) and (-1,0) with rise -1 have a
      // chord area of 0 and gain two half circles, pi in all.
      a += p->s > 0 ? -seg : seg;
    }
  }
  return a;
}

int Count_Points(const Contour_Point* p) {
  int n = 0;
  for (; p; p = p->next) ++n;
  return n;
}

// Outer contours from the positive areas; every hole goes once, to the
// smallest outer contour that encloses its first point.
void Assign_Holes() {
  Contour_Set& set = S();
  set.outers.clear();
  set.total_area = 0.0;
  for (Contour& c : set.contours)
    if (c.first && c.area > 0) {
      set.outers.push_back(Outer_Contour{0, c.area, &c, nullptr});
      set.total_area += c.area;
    }
  // Linked after the last push_back, because a growing vector moves its elements and would leave
  // these pointers dangling.
  for (std::size_t i = 0; i + 1 < set.outers.size(); ++i) set.outers[i].next = &set.outers[i + 1];
  for (Contour& h : set.contours) {
    if (!h.first || !(h.area < 0)) continue;
    Outer_Contour* best = nullptr;
    // Compares the contour's own area, which stays gross, while o.area shrinks with the holes it
    // receives. With outers of 100 and 20 around a hole of -5, the one of 20 takes it and drops to
    // 15.
    for (Outer_Contour& o : set.outers)
      if (Point_In_Contour(o.contour->first, h.first->y, h.first->z) && (!best || o.contour->area < best->contour->area))
        best = &o;
    if (!best) continue;
    ++best->hole_count;
    best->area += h.area;
    set.total_area += h.area;
    // Appends at the end of the chain, so holes keep the order of the contours. This needs
    // next_hole to be null in the contours beforehand.
    Contour** link = &best->contour->next_hole;
    while (*link) link = &(*link)->next_hole;
    *link = &h;
  }
}

void Widen_Bounds(const Contour_Point* p, bool& started) {
  Contour_Set& set = S();
  for (; p; p = p->next) {
    if (!started) {
      set.y_min = set.y_max = p->y;
      set.z_min = set.z_max = p->z;
      started = true;
    } else {
      set.y_min = std::fmin(set.y_min, p->y);
      set.y_max = std::fmax(set.y_max, p->y);
      set.z_min = std::fmin(set.z_min, p->z);
      set.z_max = std::fmax(set.z_max, p->z);
    }
  }
}

// Points of one outline segment: count and parameter step by mode.
void Segment_Plan(const DWQB_Outline_Segment& seg, int position, int mode, int* n, double* step) {
  *n = 1;
  *step = 0.0;
  // A straight segment gives just its start. On arcs n times step is 2 in each mode, so the
  // parameter runs from -1 and stops one step short of 1, leaving out the end point. With 4 pieces
  // in mode 1 a face gets 8 points at steps of 0.25.
  if (!(seg.flags & kArc) || seg.pieces < 2) return;
  const int p = seg.pieces;
  const bool face = position == 2 || position == 7;
  if (mode == 1) {
    *n = face ? 2 * p : p;
    *step = face ? 1.0 / p : 2.0 / p;
  } else if (mode == 2) {
    *n = face ? 6 : 2;
    *step = face ? 1.0 / 3 : 1.0;
  } else {
    *n = face ? p : 2;
    *step = face ? 2.0 / p : 1.0;
  }
}

// Direction of line l leaving node n (into the line): the chord for a
// straight line, the tangent of its centreline arc otherwise.
void Leaving_Direction(const Outline_Model* m, const Outline_Line* l, bool at_a, double* dy, double* dz) {
  const Outline_Node* a = m->nodes[l->node_a];
  const Outline_Node* e = m->nodes[l->node_e];
  double uy = e->y - a->y, uz = e->z - a->z;
  const double c = std::hypot(uy, uz);
  *dy = *dz = 0.0;
  if (c <= 0.0) return;
  uy /= c;
  uz /= c;
  const double beta = 2.0 * std::atan(2.0 * l->rise / c);  // chord to tangent at either end
  const double ny = -uz, nz = uy;                          // left of a -> e
  const double cb = std::cos(beta), sb = std::sin(beta);
  // At node e the chord is reversed but the normal keeps its sign, since the arc lies on the same
  // side of the line seen from both ends.
  if (at_a) {
    *dy = cb * uy + sb * ny;
    *dz = cb * uz + sb * nz;
  } else {
    *dy = -cb * uy + sb * ny;
    *dz = -cb * uz + sb * nz;
  }
}

struct Entry {
  int line, flag;
  double angle;
};

// The piece that follows piece j at its end node; -1 when the lines at the
// node do not agree with its use count or line j/2 is not among them.
int Next_Piece(const Outline_Model* m, int j) {
  const Outline_Line* own = m->lines[j / 2];
  // Piece 2l runs along line l from node_a to node_e and piece 2l + 1 back again, so an even j
  // ends at node_e and an odd one at node_a.
  const int node = (j % 2 == 0) ? own->node_e : own->node_a;
  if (node < 0 || node >= m->node_count) return -1;
  const int use = m->nodes[node]->use_count;
  std::vector<Entry> entries;
  int real = 0;
  for (int l = 0; l < m->line_count; ++l) {
    const Outline_Line* line = m->lines[l];
    if (line->node_a < 0 || line->node_a >= m->node_count || line->node_e < 0 || line->node_e >= m->node_count)
      return -1;
    for (int flag = 0; flag < 2; ++flag) {
      if ((flag == 0 ? line->node_a : line->node_e) != node) continue;
      ++real;
      if (static_cast<int>(entries.size()) >= use) continue;
      double dy, dz;
      Leaving_Direction(m, line, flag == 0, &dy, &dz);
      entries.push_back({l, flag, std::atan2(dz, dy)});
    }
  }
  // A line end left out of the ordering would send the walk astray.
  if (real > static_cast<int>(entries.size()) || entries.empty()) return -1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (std::size_t k = i + 1; k < entries.size(); ++k)
      if (entries[k].angle < entries[i].angle) std::swap(entries[i], entries[k]);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].line == j / 2) {
      // Takes the next line end by growing angle, wrapping round after the last. At a free end the
      // line's own entry is the sole one, so piece 6 is followed by 7 and the walk turns back
      // along the other side.
      const Entry& next = entries[(i + 1) % entries.size()];
      return 2 * next.line + next.flag;
    }
  return -1;
}

// Grows the chain of slot k; false when the walk does not close.
bool Grow_Chain(const Outline_Model* m, int k) {
  std::vector<Slot>& slots = S().slots;
  const int n = static_cast<int>(slots.size());
  Slot& chain = slots[static_cast<std::size_t>(k)];
  int j = k;
  // The walk is done when it comes back to k; the step limit ends one caught in a loop that does
  // not contain k.
  for (int steps = 0; steps <= 2 * n; ++steps) {
    const int jn = Next_Piece(m, j);
    if (jn < 0 || jn >= n) return false;
    Slot& piece = slots[static_cast<std::size_t>(jn)];
    if (jn != k && !piece.first) {
      j = jn;
      continue;
    }
    const bool near = D2(chain.last, piece.first) < 1e-6;
    if (jn == k) {
      // A closed chain repeats its first point at the end, and the area and point counts rely on
      // that. A last point within 0.001 of the first already serves as the repeat.
      if (!near) {
        const Contour_Point* f = chain.first;
        if (!Append(chain, f->y, f->z, 0.0)) return false;
      }
      return true;
    }
    Splice(chain, piece, near);
    j = jn;
  }
  return false;
}

void Drop_Close_Points(Slot& chain) {
  for (Contour_Point* p = chain.first ? chain.first->next : nullptr; p;) {
    Contour_Point* next = p->next;
    // Compares with the last point kept, so a run of identical points shrinks to one. The first
    // point of the chain is not a candidate and stays.
    if (D2(p->prev, p) < 1e-10) {
      p->prev->next = next;
      if (next)
        next->prev = p->prev;
      else
        chain.last = p->prev;
      delete p;
    }
    p = next;
  }
}

// Three-point arcs become the rise of the edge from their first point.
void Fold_Arcs(Slot& chain) {
  for (Contour_Point* p = chain.first; p;) {
    Contour_Point* next = p->next;
    // Here s is still the marker set by Build_Profile_DWQB. From (0,0) through (1,1) to (2,0) the
    // rise becomes 1, positive on the left of the edge. It goes to a, which the loop has already
    // passed, so it is not taken for a marker in turn.
    if (p->s > 0 && p->prev && next) {
      Contour_Point* a = p->prev;
      const double by = next->y - a->y, bz = next->z - a->z;
      const double c = std::hypot(by, bz);
      a->s = c > 0 ? ((p->z - a->z) * by - (p->y - a->y) * bz) / c : 0.0;
      a->next = next;
      next->prev = a;
      delete p;
    }
    p = next;
  }
}

// The arc of Close_Contour: centre, opening and step.
struct Arc_Plan {
  int n = 0;
  double my = 0, mz = 0, phi = 0, f = 1;
};

Arc_Plan Plan_Arc(double ay, double az, double by, double bz, double s, int mode) {
  Arc_Plan plan;
  const double c = std::hypot(by - ay, bz - az);
  if (s == 0.0 || !(c > 0.0)) return plan;
  const double R = (4 * s * s + c * c) / (8 * s);
  plan.my = (ay + by) / 2 + (az - bz) / c * (s - R);
  plan.mz = (az + bz) / 2 + (by - ay) / c * (s - R);
  double theta = 2 * std::atan2(c / 2, R - s);
  if (s < 0) theta = 6.283185307178 - theta;
  const double deg = theta * 57.295779516178975;
  // One point more than the whole steps: an opening of 100 degrees gives 1 + 6 = 7 points, or 17
  // in mode 1, and phi is then an eighth or an eighteenth of the opening.
  plan.n = 1 + static_cast<int>(deg / (mode == 1 ? 6.0 : 15.0));
  if (plan.n < 1) plan.n = 1;
  plan.phi = theta / (plan.n + 1);
  if (s > 0) plan.phi = -plan.phi;
  // Moves the inserted points slightly outside the circle, since a polygon with its corners on it
  // encloses less than the arc. phi / sin(phi) is the ratio of sector to triangle; half its excess
  // goes to the radius because area grows with the square.
  plan.f = 1 + (plan.phi / std::sin(plan.phi) - 1) / 2;
  return plan;
}

}  // namespace

// Insertion of arc points -----------------------------------------------------------

int Arc_Insert_Count(double ay, double az, double by, double bz, double s, int mode) {
  return Plan_Arc(ay, az, by, bz, s, mode).n;
}

// y and z need room for Arc_Insert_Count values of the same arguments; both functions use
// Plan_Arc, so the counts agree. The ends of the edge are not included.
int Arc_Insert_Points(double ay, double az, double by, double bz, double s, int mode, double* y, double* z) {
  const Arc_Plan plan = Plan_Arc(ay, az, by, bz, s, mode);
  for (int k = 1; k <= plan.n; ++k) {
    const double ang = k * plan.phi, ca = std::cos(ang), sa = std::sin(ang);
    const double ry = ay - plan.my, rz = az - plan.mz;
    if (y) y[k - 1] = plan.my + plan.f * (ca * ry - sa * rz);
    if (z) z[k - 1] = plan.mz + plan.f * (sa * ry + ca * rz);
  }
  return plan.n;
}

// Building from an outline model ------------------------------------------------

int Build_Profile_DWQB(Outline_Model* model, int mode) {
  if (!model) return 0;
  // The section values and line outlines read below come from this calculation, so it has to run
  // first; each way out after it resets the profile record.
  Calc_DWQB_Of_Outline_Model(model);
  DWQB_Section_Values values{};
  if (!Get_DWQB_Section_Values(&values)) {
    Reset_Profile_Record();
    return 0;
  }
  const double ys = values.v[22], zs = values.v[23];
  Contour_Set& set = S();
  Free_Slots();
  if (model->line_count <= 0) {
    Reset_Profile_Record();
    return 0;
  }
  set.slots.resize(static_cast<std::size_t>(2 * model->line_count));
  for (int l = 0; l < model->line_count; ++l) {
    const DWQB_Outline_Segment* seg = Get_DWQB_Line_Outlines(l);
    if (!seg) continue;
    // Positions 1 to 4 go to the line's even slot, those above 5 to its odd one, matching the
    // piece numbers Next_Piece returns.
    for (int pos = 1; pos < kOutlineSegments; ++pos) {
      if (pos == 5) continue;
      const DWQB_Outline_Segment& sg = seg[pos];
      if (!(sg.flags & kUsed) || (sg.flags & kOff)) continue;
      Slot& slot = set.slots[static_cast<std::size_t>(2 * l + (pos < 5 ? 0 : 1))];
      int n;
      double step;
      Segment_Plan(sg, pos, mode, &n, &step);
      for (int i = 0; i < n; ++i) {
        double y, z;
        Get_Outline_Point(-1.0 + i * step, &sg, &y, &z);
        Append(slot, y - ys, z - zs, (mode == 2 && i % 2 == 1) ? 1.0 : 0.0);
      }
    }
  }
  // The model served its purpose; the next check reads its profile again.
  Reset_Profile_Record();
  return static_cast<int>(set.slots.size());
}

int Join_Contour_Pieces(Outline_Model* model, int mode) {
  Contour_Set& set = S();
  if (!model || set.slots.empty() || static_cast<int>(set.slots.size()) != 2 * model->line_count) {
    Free_Contours();
    return 0;
  }
  for (Contour& c : set.contours) Free_List(c.first);
  set.contours.clear();
  set.outers.clear();
  const int n = static_cast<int>(set.slots.size());
  for (int k = 0; k + 1 < n; ++k) {
    // Slots spliced into an earlier chain are empty by now, so a loop is built once.
    if (!set.slots[static_cast<std::size_t>(k)].first) continue;
    if (!Grow_Chain(model, k)) {
      Free_Contours();
      return 0;
    }
  }
  for (Slot& chain : set.slots) Drop_Close_Points(chain);
  bool started = false;
  // Done before folding, because Fold_Arcs deletes the middle points of the arcs, which still
  // count for the bounds here.
  for (Slot& chain : set.slots) Widen_Bounds(chain.first, started);
  if (mode == 2)
    for (Slot& chain : set.slots) Fold_Arcs(chain);
  set.contours.reserve(set.slots.size());
  for (Slot& chain : set.slots) {
    if (!chain.first) continue;
    Contour c{};
    c.first = chain.first;
    c.area = List_Area(chain.first);
    c.point_count = Count_Points(chain.first) - 1;
    set.contours.push_back(c);
    chain.first = chain.last = nullptr;
  }
  Assign_Holes();
  Free_Slots();
  return static_cast<int>(set.outers.size());
}

int Build_Profile_Contours(Outline_Model* model, int mode) {
  Free_Contours();
  if (!model) return 0;
  if (!Build_Profile_DWQB(model, mode)) {
    Free_Contours();
    return 0;
  }
  return Join_Contour_Pieces(model, mode);
}

int Point_In_Contour(const Contour_Point* first, double y, double z) {
  if (!first) return 0;
  // Works in whole thousandths, with the test line half a unit higher so that it cannot pass
  // through a corner. For (5, 5) in a square from 0 to 10 the line lies at 5000.5; of its
  // crossings at 0 and 10000 just the first is below 5000, an odd count, hence inside.
  const long long ty = static_cast<long long>(y * 1000), tz = static_cast<long long>(z * 1000);
  const double sz = static_cast<double>(tz) + 0.5;
  for (const Contour_Point* p = first; p; p = p->next) {
    const long long py = static_cast<long long>(p->y * 1000), pz = static_cast<long long>(p->z * 1000);
    if (std::llabs(py - ty) <= 1 && std::llabs(pz - tz) <= 1) return 0;
  }
  int count = 0;
  for (const Contour_Point* p = first; p; p = p->next) {
    const Contour_Point* q = p->next ? p->next : first;
    const double y1 = static_cast<double>(static_cast<long long>(p->y * 1000));
    const double z1 = static_cast<double>(static_cast<long long>(p->z * 1000));
    const double y2 = static_cast<double>(static_cast<long long>(q->y * 1000));
    const double z2 = static_cast<double>(static_cast<long long>(q->z * 1000));
    if ((z1 < sz) == (z2 < sz)) continue;
    const double yc = y1 + (sz - z1) * (y2 - y1) / (z2 - z1);
    if (yc < static_cast<double>(ty)) ++count;
  }
  return count % 2;
}

// Queries ------------------------------------------------------------------------

namespace {

// j = 0 is the outer contour itself, 1 to hole_count are its holes in chain order.
const Contour* Find_Contour(int i, int j) {
  const Contour_Set& set = S();
  if (i < 0 || i >= static_cast<int>(set.outers.size())) return nullptr;
  const Outer_Contour& o = set.outers[static_cast<std::size_t>(i)];
  if (j < 0 || j > o.hole_count) return nullptr;
  const Contour* c = o.contour;
  for (int h = 0; h < j && c; ++h) c = c->next_hole;
  return c;
}

}  // namespace

int Get_Contour_Bounds(double* y_min, double* y_max, double* z_min, double* z_max) {
  const Contour_Set& set = S();
  if (set.outers.empty()) return 0;
  if (y_min) *y_min = set.y_min;
  if (y_max) *y_max = set.y_max;
  if (z_min) *z_min = set.z_min;
  if (z_max) *z_max = set.z_max;
  return 1;
}

int Get_Outer_Contour_Count() { return static_cast<int>(S().outers.size()); }

int Get_Outer_Contour_Holes(int i) {
  const Contour_Set& set = S();
  if (i < 0 || i >= static_cast<int>(set.outers.size())) return 0;
  return set.outers[static_cast<std::size_t>(i)].hole_count;
}

int Get_Contour_Point_Count(int i, int j) {
  const Contour* c = Find_Contour(i, j);
  return c ? c->point_count : 0;
}

int Get_Contour_Point(int i, int j, int k, double* y, double* z, double* s) {
  const Contour* c = Find_Contour(i, j);
  if (!c || k < 0 || k > c->point_count || c->point_count < 2) return 0;
  const Contour_Point* p = c->first;
  for (int n = 0; n < k && p; ++n) p = p->next;
  // The closing repeat has no successor and is refused here, so usable k run from 0 to point_count
  // - 1.
  if (!p || !p->next) return 0;
  if (y) *y = p->y;
  if (z) *z = p->z;
  if (s) *s = p->s;
  return 1;
}

double Get_Contours_Total_Area() { return S().total_area; }

// The bounds keep their old numbers, but Get_Contour_Bounds answers 0 while there are no outers.
void Free_Contours() {
  Contour_Set& set = S();
  for (Contour& c : set.contours) Free_List(c.first);
  set.contours.clear();
  set.outers.clear();
  Free_Slots();
  set.total_area = 0.0;
  set.current_slot = 0;
}

// The pointer returned leads into the shared set and holds until the next build or Free_Contours.
Outer_Contour* Build_Round_Bar_Contour(double d, int mode) {
  Free_Contours();
  Contour_Set& set = S();
  const double r = d / 2;
  const int n = mode == 1 ? 60 : mode == 2 ? 2 : 24;
  const double s = mode == 2 ? -r : 0.0;
  Slot list;
  for (int i = 0; i < n; ++i) {
    const double th = i * 2.0 * std::acos(-1.0) / n;
    Append(list, r * std::cos(th), r * std::sin(th), s);
  }
  Append(list, r, 0.0, s);
  // The area is that of the circle, not of the polygon with 24 or 60 sides: d = 2 gives 3.141592.
  // In mode 2 two half circles of rise -r describe the circle itself.
  const double area = d * d * 0.785398;
  set.contours.push_back(Contour{n, area, list.first, nullptr});
  set.outers.push_back(Outer_Contour{0, area, &set.contours[0], nullptr});
  set.total_area = area;
  set.slots.resize(1);  // one slot, kept empty: its points belong to the contour
  set.y_min = set.z_min = -r;
  set.y_max = set.z_max = r;
  return &set.outers[0];
}

// Direct construction -------------------------------------------------------------

int Begin_Contours(int n, int mode) {
  Free_Contours();
  if (n < 0) return 0;
  Contour_Set& set = S();
  try {
    // Slot i and contour i belong together, so both vectors get their final size here; contours
    // beyond n are ignored by Add_Contour_Point and Close_Contour.
    set.slots.assign(static_cast<std::size_t>(n), Slot{});
    set.contours.assign(static_cast<std::size_t>(n), Contour{0, 0.0, nullptr, nullptr});
  } catch (const std::bad_alloc&) {
    set.slots.clear();
    set.contours.clear();
    return 0;
  }
  set.current_slot = 0;
  set.build_mode = mode;
  return 1;
}

int Next_Contour() {
  Contour_Set& set = S();
  // Close_Contour leaves the number negative, which makes further points and a second close
  // ineffective; after -1 the next contour is 2.
  set.current_slot = std::abs(set.current_slot) + 1;
  return set.current_slot;
}

void Add_Contour_Point(double y, double z, double s) {
  Contour_Set& set = S();
  if (set.current_slot < 1 || set.current_slot > static_cast<int>(set.slots.size())) return;
  Append(set.slots[static_cast<std::size_t>(set.current_slot - 1)], y, z, s);
}

void Close_Contour(int orientation) {
  Contour_Set& set = S();
  const int cs = set.current_slot;
  if (cs < 1 || cs > static_cast<int>(set.slots.size())) return;
  Slot& slot = set.slots[static_cast<std::size_t>(cs - 1)];
  if (!slot.first) return;
  Append(slot, slot.first->y, slot.first->z, slot.first->s);
  double area = List_Area(slot.first);
  // An orientation of 0 keeps the order given. A rise is stored at the start of its edge, and on
  // reversal the edge starts at its other end: with A of rise 1, B of rise 2 and A repeated, the
  // new first A takes -2 and B takes -1.
  if ((orientation > 0 && area < 0) || (orientation < 0 && area > 0)) {
    // Reverse: every point takes the negated rise its new successor had.
    const double old_last_s = slot.last->s;
    Contour_Point* p = slot.first;
    while (p) {
      Contour_Point* next = p->next;
      p->next = p->prev;
      p->prev = next;
      p = next;
    }
    std::swap(slot.first, slot.last);
    // Front to back, so each successor's rise is read before it changes.
    for (Contour_Point* q = slot.first; q; q = q->next) q->s = q->next ? -q->next->s : -old_last_s;
    area = -area;
  }
  Contour& c = set.contours[static_cast<std::size_t>(cs - 1)];
  c.first = slot.first;
  c.point_count = Count_Points(slot.first) - 1;
  if (set.build_mode < 2) {
    // b is fetched before anything is inserted, so the loop goes on at the next original point and
    // passes over the new ones.
    for (Contour_Point* a = slot.first; a && a->next;) {
      Contour_Point* b = a->next;
      if (a->s != 0.0 && D2(a, b) > 0.0) {
        const int n = Arc_Insert_Count(a->y, a->z, b->y, b->z, a->s, set.build_mode);
        std::vector<double> ys(static_cast<std::size_t>(n)), zs(static_cast<std::size_t>(n));
        Arc_Insert_Points(a->y, a->z, b->y, b->z, a->s, set.build_mode, ys.data(), zs.data());
        Contour_Point* at = a;
        for (int k = 0; k < n; ++k) {
          Contour_Point* p = new (std::nothrow) Contour_Point{ys[static_cast<std::size_t>(k)],
                                                              zs[static_cast<std::size_t>(k)], 0.0, at, b};
          if (!p) continue;
          at->next = p;
          b->prev = p;
          at = p;
          ++c.point_count;
        }
        a->s = 0.0;
      }
      a = b;
    }
  }
  // Taken before the arcs were replaced by points, so the area is that of the arcs themselves.
  c.area = area;
  c.next_hole = nullptr;
  slot.first = slot.last = nullptr;  // the points belong to the contour now
  set.current_slot = -cs;
}

int Finish_Contours() {
  Contour_Set& set = S();
  bool started = false;
  for (const Contour& c : set.contours) Widen_Bounds(c.first, started);
  bool any = false;
  for (const Contour& c : set.contours)
    if (c.first && c.area > 0) any = true;
  if (!any) return 0;
  // Drops the links of an earlier call: Assign_Holes appends to the chains it finds, and a hole
  // appended twice would link to itself.
  for (Contour& c : set.contours) c.next_hole = nullptr;
  Assign_Holes();
  // Points added to a contour that was not closed go away with the slots.
  Free_Slots();
  return static_cast<int>(set.outers.size());
}
