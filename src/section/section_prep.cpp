// Model preparation: working frame, strain limits, law segments, initial
// strains, and the ultimate strain hull.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "section/section_internal.hpp"

// ---------------------------------------------------------------------------
// Working frame

int Invert_Section_Transform(const double in[3], double out[3], int flag) {
  if (!in || !out) return 0;
  // Read into locals first, so in and out may be the same array.
  double y0 = in[0], z0 = in[1], a = in[2];
  out[0] = y0;
  out[1] = z0;
  out[2] = a;
  if (flag & 1) {
    // Without a shift only the turn changes sign. The general formula could yield -0.0 here, which
    // the byte comparison in Prepare_Section_Model takes for a different frame.
    if (y0 == 0.0 && z0 == 0.0) {
      out[2] = -a;
    } else {
      double c = std::cos(a), s = std::sin(a);
      // The inverse shift is the image of the old origin, that is, the formula of
      // Apply_Section_Transform at y = z = 0. Shift (1, 0) with a quarter turn gives shift (0, 1)
      // with minus a quarter turn, and the frame point (0, 0) then maps back to (1, 0).
      out[0] = -(y0 * c + z0 * s);
      out[1] = y0 * s - z0 * c;
      out[2] = -a;
    }
  }
  return 1;
}

// Only records the wanted frame; bit 0 of flag stores the inverse of the given one. The nodes keep
// their old u and v until Apply_Section_Transform runs, and Prepare_Section_Model notices the need
// by comparing with the applied values.
int Set_Section_Transform(Section_Model* model, double y0, double z0, double angle, int flag) {
  if (!model) return 0;
  double in[3] = {y0, z0, angle}, out[3];
  Invert_Section_Transform(in, out, flag);
  model->y0 = out[0];
  model->z0 = out[1];
  model->angle = out[2];
  return 1;
}

int Set_Section_Transform_Vec(Section_Model* model, const double frame[3], int flag) {
  if (!model || !frame) return 0;
  return Set_Section_Transform(model, frame[0], frame[1], frame[2], flag);
}

int Apply_Section_Transform(Section_Model* model) {
  if (!model) return 0;
  const double c = std::cos(model->angle), s = std::sin(model->angle);
  int n = Count_Section_Nodes(model);
  for (int i = 0; i < n; ++i) {
    Section_Node* node = Get_Section_Node(model, i);
    if (!node) continue;
    double dy = node->y - model->y0, dz = node->z - model->z0;
    node->u = c * dy + s * dz;
    node->v = c * dz - s * dy;
  }
  // These name the frame that u and v now belong to, which may differ from y0, z0 and angle after
  // a later Set_Section_Transform.
  model->applied_y0 = model->y0;
  model->applied_z0 = model->z0;
  model->applied_angle = model->angle;
  model->state |= MODEL_TRANSFORMED;
  return 1;
}

// Works on cartesian planes. The new origin dy, dz is given in the old frame and the turn follows
// the node transform, so the strain at a given point of the section stays the same. With eps0 =
// -1, ky = 10 and dy = 0.2 the new eps0 is 1.
int Transform_Strain_Plane(const Strain_Plane* in, double dy, double dz, double angle, Strain_Plane* out) {
  if (!out) return 0;
  if (!in) {
    *out = Strain_Plane{{0.0, 0.0, 0.0, 0.0}};
    return 0;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  // Built in a local, so that in and out may be the same plane.
  Strain_Plane r;
  r.v[0] = in->v[0] + dy * in->v[1] + dz * in->v[2];
  r.v[1] = c * in->v[1] + s * in->v[2];
  r.v[2] = c * in->v[2] - s * in->v[1];
  r.v[3] = in->v[3];
  *out = r;
  return 1;
}

// ---------------------------------------------------------------------------
// Strain limits

int Law_Strain_Limits(const Stress_Strain_Law* law, double* low, double* high) {
  // The result is the number of finite limits, not a plain success flag: 1 for a one-sided law, 2
  // for a two-sided one. Convex_Hull relies on the 2. The sign of epsu does not matter.
  if (!law || !low || !high) return 0;
  *low = -std::fabs(law->epsu);
  if (Law_Is_One_Sided(law)) {
    *high = SECTION_FLOAT_MAX;
    return 1;
  }
  *high = std::fabs(law->epsu);
  return 2;
}

// Collects the widest range over the laws: the most compressive ultimate strain, the greatest
// strain at peak stress and the outermost steel limits. Convex_Hull instead takes the strictest
// compressive limit for its rotation point.
int Calc_Law_Strain_Limits(Section_Model* model) {
  if (!model) return 0;
  bool one = false, two = false;
  double cu = 0, c2 = 0, smin = 0, smax = 0;
  int n = Count_Section_Laws(model);
  for (int i = 0; i < n; ++i) {
    const Stress_Strain_Law* law = Get_Section_Law(model, i);
    if (!law) continue;
    double lim = -std::fabs(law->epsu);
    if (Law_Is_One_Sided(law)) {
      cu = one ? std::min(cu, lim) : lim;
      // The first law must replace the starting 0, since std::max would otherwise keep 0 over
      // every negative epsD.
      c2 = one ? std::max(c2, law->epsD) : law->epsD;
      one = true;
    } else {
      smin = two ? std::min(smin, lim) : lim;
      smax = two ? std::max(smax, -lim) : -lim;
      two = true;
    }
  }
  // With only one sort of law present its values also fill the slots of the other sort. With no
  // law the limits stay 0.
  if (one && !two) {
    smin = cu;
    smax = c2;
  } else if (two && !one) {
    cu = smin;
    c2 = smax;
  }
  for (double& v : model->strain_limits) v = 0.0;
  model->strain_limits[LIMIT_CONCRETE_CU] = cu;
  model->strain_limits[LIMIT_CONCRETE_C2] = c2;
  model->strain_limits[LIMIT_STEEL_MIN] = smin;
  model->strain_limits[LIMIT_STEEL_MAX] = smax;
  model->state |= MODEL_LIMITS;
  return 1;
}

// ---------------------------------------------------------------------------
// Preparation

int Clear_Model_State(Section_Model* model, uint32_t mask) {
  if (!model) return 0;
  // Bits outside the prepare mask are left alone, so MODEL_HULL cannot be cleared here. Clearing
  // MODEL_SEGMENTS drops the hull indirectly, at the next Prepare_Section_Model.
  model->state &= ~(mask & MODEL_PREPARE_MASK);
  return 1;
}

// The segment step: every law of the model built for the model's setting.
static int Build_All_Laws(Section_Model* model) {
  int ok = 1;
  model->state &= ~MODEL_HAS_PRESTRAIN;
  int n = Count_Section_Laws(model);
  for (int i = 0; i < n; ++i) {
    Stress_Strain_Law* law = Get_Section_Law(model, i);
    if (!law || !Build_Law_Segments(law, &model->setting)) {
      ok = 0;
      continue;
    }
    // The angle alone does not count: without eps0 and curvature the plane adds no strain.
    if (law->prestrain.v[PLANE_EPS0] != 0.0 || law->prestrain.v[PLANE_KAPPA] != 0.0)
      model->state |= MODEL_HAS_PRESTRAIN;
  }
  // Set even if a law failed; the failure shows in the return value, and Prepare_Section_Model
  // builds again only after the bit is cleared.
  model->state |= MODEL_SEGMENTS;
  return ok;
}

int Check_Group_Initial_Strains(Section_Model* model) {
  if (!model) return 0;
  // The same rule as the integration (Initial_Strain_Active), examined with
  // the option bit switched on: bit 0x20000 then says whether any group
  // carries an initial strain that the engine honours once the option is on.
  model->state &= ~MODEL_HAS_INITIAL;
  // The option is not tied to a model, so the previous word must be put back on the way out. For
  // that reason the loop leaves by break and not by return.
  uint32_t saved = Set_Section_Options(SECTION_OPTION_INITIAL_STRAINS);
  int n = Count_Section_Groups(model);
  for (int i = 0; i < n; ++i) {
    const Section_Group* group = Get_Section_Group(model, i);
    if (group && Initial_Strain_Active(&group->initial)) {
      model->state |= MODEL_HAS_INITIAL;
      break;
    }
  }
  Set_Section_Options(saved);
  model->state |= MODEL_INITIAL_CHECKED;
  return 1;
}

// Runs only the steps whose state bit is missing. A failed step does not stop the later ones; it
// only turns the result to 0.
int Prepare_Section_Model(Section_Model* model, uint32_t clear_mask) {
  if (!model) return 0;
  // Apart from a new frame, changes are not detected here: after a change to a law or an initial
  // strain the matching bits have to be cleared, through this mask or beforehand.
  if (clear_mask) Clear_Model_State(model, clear_mask);
  int ok = 1;
  double cur[3] = {model->y0, model->z0, model->angle};
  double app[3] = {model->applied_y0, model->applied_z0, model->applied_angle};
  if (!(model->state & MODEL_TRANSFORMED) || std::memcmp(cur, app, sizeof cur) != 0) {
    if (!Apply_Section_Transform(model)) ok = 0;
  } else {
    model->state |= MODEL_TRANSFORMED;
  }
  if (!(model->state & MODEL_LIMITS) && !Calc_Law_Strain_Limits(model)) ok = 0;
  if (!(model->state & MODEL_SEGMENTS)) {
    // The hull is made from the laws' limits and pre-strains, so it must not outlive a rebuild of
    // the laws.
    model->state &= ~MODEL_HULL;
    if (!Build_All_Laws(model)) ok = 0;
  }
  if (!(model->state & MODEL_INITIAL_CHECKED)) Check_Group_Initial_Strains(model);
  return ok;
}

int Build_Model_Law_Segments(Section_Model* model) {
  if (!model) return 0;
  // Builds unconditionally, whether or not MODEL_SEGMENTS is set.
  return Build_All_Laws(model);
}

// Mode 1 removes the compression side of every law, mode 2 its tension side.
// A segment that spans the zero strain (a merged linear branch of a steel
// law) is cut at zero rather than dropped whole, so that the remaining side
// keeps all of its stresses and the removed side carries none.
int Build_Model_Law_Segments_Mode(Section_Model* model, int mode) {
  if (!model) return 0;
  // Starts from complete segments. The cut ones stay in the laws with MODEL_SEGMENTS set, so
  // Prepare_Section_Model keeps them until that bit is cleared.
  Build_All_Laws(model);
  if (mode != 1 && mode != 2) return 1;
  int n = Count_Section_Laws(model);
  for (int li = 0; li < n; ++li) {
    Stress_Strain_Law* law = Get_Section_Law(model, li);
    if (!law || law->segment_count <= 0) continue;
    Law_Segment* s = law->segments;
    const Law_Segment fresh{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, -1};
    const int count = law->segment_count;
    if (mode == 1) {
      // A segment reaches from the upper bound of its predecessor to its own, the first one from
      // minus infinity. Upper bounds -2, 0, 5 become 0, 0, 5: the first stressless segment covers
      // all compression, the second is empty, and the third starts at zero as before.
      int i = 0;
      while (i < count && s[i].upper <= 0.0) s[i++] = fresh;
      if (i == 0 && count < LAW_MAX_SEGMENTS) {
        // The first segment reaches into compression: put a zero range in front.
        for (int k = count; k > 0; --k) s[k] = s[k - 1];
        s[0] = fresh;
        law->segment_count = count + 1;
      }
    } else {
      int i = count - 1;
      while (i >= 0 && s[i].upper > 0.0) {
        // Working down from the top, a segment wholly in tension becomes an empty one at zero, and
        // the one that spans zero is shortened and ends the loop. Upper bounds -2, 3, 10 become
        // -2, 0, 0; strains above the last bound lie outside every segment and give no stress.
        double lower = i > 0 ? s[i - 1].upper : -SECTION_FLOAT_MAX;
        if (lower < 0.0) {
          s[i].upper = 0.0;
          break;
        }
        s[i--] = fresh;
      }
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Ultimate strain hull

namespace {

// State of the hull build in progress. Convex_Hull sets the group fields before it adds a group's
// nodes, and Add_Hull_Node reads them, so the order of these calls matters and only one build can
// run at a time.
struct Hull_Build {
  Section_Model* model = nullptr;
  Section_Group* group = nullptr;
  int start1 = 0;       // chain 1 index where the current group began
  double pre[3] = {0};  // cartesian pre-strain plane of the group
  double lim_c = 0.0, lim_t = 0.0;
  int two_sided = 0;
  // tracking of the one-sided laws
  int have_one_sided_points = 0;
  // Extent in u of the nodes of one-sided groups, from which the rotation point is placed.
  double u_min = 0.0, u_max = 0.0;
  int one_sided_law = 0;
  // Strictest compressive limit and greatest epsD of the one-sided laws met so far.
  double e_cu = 0.0, e_c2 = 0.0;
  int lower_law = 0;
};
Hull_Build g_build;

// Positive if p lies to the left of the direction a to b, which means above the line when a.u <
// b.u; zero if the three are in line. For a (0, 0), b (1, 0), p (0.5, 1) it is 1.
double Cross_(const Hull_Point& a, const Hull_Point& b, const Hull_Point& p) {
  return (b.u - a.u) * (p.v - a.v) - (b.v - a.v) * (p.u - a.u);
}

// A full chain refuses the point instead of growing, and the refusal makes the whole build fail.
int Push_(Ultimate_Strain_Hull* h, int chain, double u, double v, Section_Node* node, Section_Group* group) {
  int& count = chain == 1 ? h->count1 : h->count2;
  Hull_Point* pts = chain == 1 ? h->chain1 : h->chain2;
  if (count >= h->capacity) return 0;
  pts[count++] = Hull_Point{u, v, node, group};
  return 1;
}

void Track_(double u) {
  Hull_Build& b = g_build;
  if (b.two_sided) return;
  if (!b.have_one_sided_points) {
    b.u_min = b.u_max = u;
    b.have_one_sided_points = 1;
  } else {
    b.u_min = std::min(b.u_min, u);
    b.u_max = std::max(b.u_max, u);
  }
}

// Reduces a sorted chain in place to its upper (sign 1) or lower (sign -1)
// convex chain.
int Reduce_Chain(Hull_Point* p, int n, int upper) {
  if (n <= 1) return n;
  std::sort(p, p + n, [](const Hull_Point& a, const Hull_Point& b) {
    return Compare_Hull_Points(&a, &b) < 0;
  });
  // first: greatest v (upper) or smallest v (lower) at the smallest u
  int fi = 0;
  // Equal u are sorted by v, so the greatest v is the last of its run.
  if (upper)
    while (fi + 1 < n && p[fi + 1].u == p[0].u) ++fi;
  int li = n - 1;
  if (!upper)
    while (li - 1 >= 0 && p[li - 1].u == p[n - 1].u) --li;
  // Copies are needed because the chain is written over the same array.
  const Hull_Point first = p[fi], last = p[li];
  // All points share one u: only the governing one is left and there is no edge to form a slope
  // from.
  if (first.u == last.u) {
    p[0] = first;
    return 1;
  }
  Hull_Point out_buf_first = first;
  int m = 0;
  p[m++] = out_buf_first;  // p[0..m) is the chain; reading stays ahead of writing
  int i = fi + 1;
  while (i < n) {
    // the group of equal u starting at i
    int j = i;
    while (j + 1 < n && p[j + 1].u == p[i].u) ++j;
    // The run at the largest u is represented by last, which is appended after the loop.
    if (p[i].u == last.u) break;
    Hull_Point q = upper ? p[j] : p[i];
    // A point on or inside the chord from first to last cannot belong to the chain. For the
    // others, earlier vertices are dropped while they lie on or inside the line to the new point,
    // so the slopes change strictly from edge to edge.
    double side = Cross_(first, last, q);
    if (upper ? side > 0.0 : side < 0.0) {
      while (m >= 2 && (upper ? Cross_(p[m - 2], p[m - 1], q) >= 0.0 : Cross_(p[m - 2], p[m - 1], q) <= 0.0)) --m;
      p[m++] = q;
    }
    i = j + 1;
  }
  while (m >= 2 && (upper ? Cross_(p[m - 2], p[m - 1], last) >= 0.0 : Cross_(p[m - 2], p[m - 1], last) <= 0.0)) --m;
  p[m++] = last;
  return m;
}

// The buffers only grow. Replacing them discards their contents, which is acceptable because
// Convex_Hull refills both chains from zero.
int Ensure_Hull(Section_Model* model, int capacity) {
  Ultimate_Strain_Hull* h = model->hull;
  if (h && h->capacity >= capacity) return 1;
  if (!h) {
    h = static_cast<Ultimate_Strain_Hull*>(SECTION_CALLOC(1, sizeof(Ultimate_Strain_Hull)));
    if (!h) return 0;
    model->hull = h;
  }
  SECTION_FREE(h->chain1);
  SECTION_FREE(h->chain2);
  SECTION_FREE(h->slopes1);
  SECTION_FREE(h->slopes2);
  std::size_t n = static_cast<std::size_t>(capacity);
  h->chain1 = static_cast<Hull_Point*>(SECTION_CALLOC(n, sizeof(Hull_Point)));
  h->chain2 = static_cast<Hull_Point*>(SECTION_CALLOC(n, sizeof(Hull_Point)));
  // One entry more than the points, since the slopes carry a bound at both ends of the chain.
  h->slopes1 = static_cast<double*>(SECTION_CALLOC(n + 1, sizeof(double)));
  h->slopes2 = static_cast<double*>(SECTION_CALLOC(n + 1, sizeof(double)));
  // A partly allocated hull is removed entirely, so model->hull is either null or complete.
  if (!h->chain1 || !h->chain2 || !h->slopes1 || !h->slopes2) {
    SECTION_FREE(h->chain1);
    SECTION_FREE(h->chain2);
    SECTION_FREE(h->slopes1);
    SECTION_FREE(h->slopes2);
    SECTION_FREE(h);
    model->hull = nullptr;
    return 0;
  }
  h->capacity = capacity;
  return 1;
}

}  // namespace

int Compare_Hull_Points(const void* a, const void* b) {
  const auto* p = static_cast<const Hull_Point*>(a);
  const auto* q = static_cast<const Hull_Point*>(b);
  // Ascending u, then ascending v; Reduce_Chain depends on both keys to find the governing point
  // of a run of equal u.
  if (p->u < q->u) return -1;
  if (p->u > q->u) return 1;
  if (p->v < q->v) return -1;
  if (p->v > q->v) return 1;
  return 0;
}

// Takes v as the finished limit strain, without subtracting a pre-strain. A null group puts the
// point in the compression chain only.
int Add_Hull_Point(Section_Model* model, Section_Group* group, double u, double v) {
  if (!model || !model->hull) return 0;
  if (!Push_(model->hull, 1, u, v, nullptr, group)) return 0;
  if (group && group->law && !Law_Is_One_Sided(group->law) && !Push_(model->hull, 2, u, v, nullptr, group))
    return 0;
  return 1;
}

int Add_Hull_Node(Section_Model* model, Section_Group* group, Section_Node* node) {
  if (!model || !model->hull || !node) return 0;
  Ultimate_Strain_Hull* h = model->hull;
  Hull_Build& b = g_build;
  // Neighbouring edges share nodes, so a node is entered once per group. The search starts at the
  // current group because another group may give the same node other limits.
  for (int i = b.start1; i < h->count1; ++i)
    if (h->chain1[i].node == node) return 1;
  double u = node->u, w = node->v;
  // The limits hold for plane strain plus pre-strain, so the plane alone is bounded by the
  // difference: limit -3.5 with a pre-strain of 0.5 leaves -4.0.
  double pre = b.pre[0] + b.pre[1] * u + b.pre[2] * w;
  if (!Push_(h, 1, u, b.lim_c - pre, node, group)) return 0;
  if (b.two_sided && !Push_(h, 2, u, b.lim_t - pre, node, group)) return 0;
  Track_(u);
  return 1;
}

int Add_Line_Group_Hull_Nodes(Section_Model* model, Section_Group* group) {
  if (!model || !group) return 0;
  int n = Count_Group_Lines(group);
  for (int i = 0; i < n; ++i) {
    Group_Item* item = Get_Group_Line(group, i);
    if (!item || !item->edge) return 0;
    if (!Add_Hull_Node(model, group, item->edge->anf)) return 0;
    if (!Add_Hull_Node(model, group, item->edge->end)) return 0;
  }
  return 1;
}

// Chain 1 holds the compressive limits as an upper hull, chain 2 the tensile limits as a lower
// hull. A strain plane is a straight line over u that must stay above the first and below the
// second. The nodes' u and v must already be in the working frame.
int Convex_Hull(Section_Model* model) {
  if (!model) return 0;
  // Cleared first, so that an early return leaves no hull marked as valid.
  model->state &= ~MODEL_HULL;
  // The extra place is for the rotation point, which belongs to no node.
  int capacity = 1;
  int nn = Count_Section_Nodes(model);
  for (int i = 0; i < nn; ++i) {
    const Section_Node* node = Get_Section_Node(model, i);
    if (node) capacity += static_cast<int>(node->header.use_count);
  }
  if (!Ensure_Hull(model, capacity)) return 0;
  Ultimate_Strain_Hull* h = model->hull;
  // Kept so that later calls can tell whether the hull still fits the model's direction.
  h->angle = model->angle;
  h->count1 = h->count2 = 0;
  g_build = Hull_Build{};
  Hull_Build& b = g_build;
  b.model = model;

  int ng = Count_Section_Groups(model);
  for (int gi = 0; gi < ng; ++gi) {
    Section_Group* group = Get_Section_Group(model, gi);
    if (!group) return 0;
    Stress_Strain_Law* law = group->law;
    // A group without a law sets no limit, whereas a missing group fails the build.
    if (!law) continue;
    b.group = group;
    b.start1 = h->count1;
    b.pre[0] = b.pre[1] = b.pre[2] = 0.0;
    if (model->state & MODEL_PRESTRAIN_LIMITS) {
      // The integration's rule for the laws' pre-strain planes, with the
      // model's angle as the direction of the hull's planes (the same as
      // long as the model's own frame carries no turn).
      const Strain_Plane polar = Prestrain_In_Plane_Direction(law, h->angle);
      Strain_Plane cart;
      Convert_Plane_To_Cartesian(&polar, &cart);
      b.pre[0] = cart.v[0];
      b.pre[1] = cart.v[1];
      b.pre[2] = cart.v[2];
    }
    double lo = 0.0, hi = 0.0;
    b.two_sided = Law_Strain_Limits(law, &lo, &hi) == 2;
    b.lim_c = lo;
    b.lim_t = hi;
    if (!b.two_sided) {
      if (!b.one_sided_law) {
        b.e_cu = lo;
        b.e_c2 = law->epsD;
      } else {
        // The larger of two negative limits is the stricter one: -3.5 and -2.6 give -2.6.
        b.e_cu = std::max(b.e_cu, lo);
        b.e_c2 = std::max(b.e_c2, law->epsD);
      }
      b.one_sided_law = 1;
      if (lo < law->epsD) b.lower_law = 1;
    }
    switch (group->kind) {
      case GROUP_AREA: {
        int n = Count_Area_Edges(group);
        for (int i = 0; i < n; ++i) {
          Section_Edge* e = Get_Area_Edge(group, i);
          if (!e || !Add_Hull_Node(model, group, e->anf) || !Add_Hull_Node(model, group, e->end)) return 0;
        }
        break;
      }
      case GROUP_LINES:
        if (!Add_Line_Group_Hull_Nodes(model, group)) return 0;
        break;
      case GROUP_POINTS: {
        int n = Count_Group_Points(group);
        for (int i = 0; i < n; ++i) {
          Group_Item* item = Get_Group_Point(group, i);
          if (!item || !Add_Hull_Node(model, group, item->node)) return 0;
        }
        break;
      }
      default:
        break;  // circles add no hull point
    }
  }
  // Rotation point: pure compression turns about the strain at peak stress.
  if (b.lower_law && b.have_one_sided_points && b.e_cu < 0.0 && b.e_cu < b.e_c2) {
    // For limits -3.5 and -2 the ratio r is 3/7, so the point lies 3/7 of the depth from u_min at
    // strain -2. The line with -3.5 at u_min and 0 at u_max passes through it. The condition above
    // keeps the divisor from being zero.
    double r = (b.e_cu - b.e_c2) / b.e_cu;
    if (!Add_Hull_Point(model, nullptr, b.u_max * r + b.u_min * (1.0 - r), b.e_c2)) return 0;
  }
  // An index of -1 marks an empty chain; Hull_Ultimate_Strain_Plane checks for it.
  h->max_index1 = h->diag_index1 = h->diag_index2 = h->max_index2 = -1;
  h->count1 = Reduce_Chain(h->chain1, h->count1, 1);
  h->count2 = Reduce_Chain(h->chain2, h->count2, 0);

  const int n1 = h->count1, n2 = h->count2;
  double* s1 = h->slopes1;
  // Entry i is the slope of the edge from vertex i-1 to i, falling along the upper hull. With the
  // outer bounds, a line of slope k touches vertex i when s1[i+1] <= k <= s1[i].
  s1[0] = SECTION_FLOAT_MAX;
  for (int i = 1; i < n1; ++i) {
    double du = h->chain1[i].u - h->chain1[i - 1].u;
    s1[i] = du > 0.0 ? (h->chain1[i].v - h->chain1[i - 1].v) / du : s1[i - 1];
  }
  s1[n1] = -SECTION_FLOAT_MAX;
  for (int i = 0; i < n1; ++i)
    if (h->max_index1 < 0 || h->chain1[i].v > h->chain1[h->max_index1].v) h->max_index1 = i;

  double* s2 = h->slopes2;
  // Same indexing as for chain 1, but the slopes rise along the lower hull, so the bounds at the
  // ends are exchanged.
  s2[n2] = SECTION_FLOAT_MAX;
  for (int i = n2 - 1; i >= 1; --i) {
    double du = h->chain2[i].u - h->chain2[i - 1].u;
    s2[i] = du > 0.0 ? (h->chain2[i].v - h->chain2[i - 1].v) / du : s2[i + 1];
  }
  s2[0] = -SECTION_FLOAT_MAX;
  for (int i = n2 - 1; i >= 0; --i)
    if (h->max_index2 < 0 || h->chain2[i].v > h->chain2[h->max_index2].v) h->max_index2 = i;

  // Zero curvature at both ends of the path means uniform strain over the section.
  h->curvature_p0 = 0.0;
  h->curvature_p33 = 0.0;
  h->curvature_diag = 0.0;
  if (n1 > 0 && n2 > 0) {
    if (h->chain2[h->max_index2].v < h->chain1[h->max_index1].v) {
      std::printf("Convex_Hull: Druck > Zug !!!\n");
    }
    int i = 0, j = n2 - 1;
    const int bi = h->max_index1, bj = h->max_index2;
    if (i > bi || j < bj) {
      std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
      i = std::clamp(i, 0, n1 - 1);
      j = std::clamp(j, 0, n2 - 1);
    } else {
      // Looks for the line that touches both hulls, from the leftmost compression vertex and the
      // rightmost tension vertex. It moves on while the next vertex of chain 1 lies above the line
      // or that of chain 2 below it. Each index moves in one direction up to its bound, so the
      // loop ends.
      for (;;) {
        const Hull_Point& a = h->chain1[i];
        const Hull_Point& p = h->chain2[j];
        double c1 = i < bi ? Cross_(a, p, h->chain1[i + 1]) : 0.0;
        double c2 = j > bj ? Cross_(a, p, h->chain2[j - 1]) : 0.0;
        if (c1 > 0.0) {
          ++i;
          continue;
        }
        if (c2 >= 0.0) break;
        --j;
      }
    }
    h->diag_index1 = i;
    h->diag_index2 = j;
    double du = h->chain2[j].u - h->chain1[i].u;
    // Both limits are reached at once here: -3.5 at u = -0.3 and 25 at u = 0.25 give 28.5 / 0.55,
    // about 51.8. Points at the same u have no finite slope, and 1.0 stands in.
    h->curvature_diag = du != 0.0 ? (h->chain2[j].v - h->chain1[i].v) / du : 1.0;
  }
  model->state |= MODEL_HULL;
  return 1;
}

int Build_Convex_Hull(Section_Model* model) { return model ? Convex_Hull(model) : 0; }

int Update_Convex_Hull(Section_Model* model) {
  if (!model) return 0;
  // Does not prepare the model; the caller sees to it that nodes and laws are up to date.
  if ((model->state & MODEL_HULL) && model->hull && model->hull->angle == model->angle) return 1;
  return Convex_Hull(model);
}

int Set_Hull_Domain_Mode(Section_Model* model, int on) {
  if (!model) return 0;
  // The return value is the former mode, not a success flag, so 0 can also mean that the mode was
  // off.
  int previous = (model->state & MODEL_HULL_DOMAIN) ? 1 : 0;
  if (on)
    model->state |= MODEL_HULL_DOMAIN;
  else
    model->state &= ~MODEL_HULL_DOMAIN;
  // Makes the next Update_Convex_Hull build again instead of reusing the hull.
  model->state &= ~MODEL_HULL;
  return previous;
}

int Hull_Ultimate_Strain_Plane(Section_Model* model, const double input[2], Strain_Plane* out) {
  if (!model || !input || !out) return 0;
  const double offset = input[0], p = input[1];
  const double saved_angle = model->angle;
  // Turning the model itself lets the preparation move the nodes into the requested direction.
  // Each exit below has to restore the angle.
  if (offset != 0.0) model->angle = saved_angle + offset;
  Prepare_Section_Model(model, 0);
  if (!(model->state & MODEL_HULL) || !model->hull || model->hull->angle != model->angle) {
    if (!Convex_Hull(model) || !model->hull) {
      model->angle = saved_angle;
      return 0;
    }
  }
  const Ultimate_Strain_Hull* h = model->hull;
  double k;
  int vertex = -1;
  const Hull_Point* chain;
  if (p <= 16.0) {
    // From p = 0 to 16 the curvature grows linearly up to the diagonal, with the line resting on
    // the compression chain; smaller p counts as 0. For a diagonal curvature of 40, p = 8 gives
    // 20.
    k = h->curvature_p0 + std::max(p, 0.0) * 0.0625 * (h->curvature_diag - h->curvature_p0);
    chain = h->chain1;
    int lo = h->diag_index1, hi = h->max_index1;
    const double* s = h->slopes1;
    if (h->count1 > 0 && lo >= 0 && hi >= 0 && lo <= hi) {
      // The slopes fall with the index. With s[1] = 30, s[2] = 10, lo = 0 and hi = 2, a curvature
      // of 20 touches vertex 1, one of 30 or more vertex 0, and one of 10 or less vertex 2.
      if (lo == hi || k <= s[hi]) {
        vertex = hi;
      } else if (k >= s[lo + 1]) {
        vertex = lo;
      } else {
        for (int i = lo + 1; i < hi; ++i)
          if (s[i + 1] <= k && k <= s[i]) {
            vertex = i;
            break;
          }
        if (vertex < 0) vertex = hi;
      }
    }
  } else {
    // From 16 to 33 the curvature runs from the diagonal to its final value, now along the tension
    // chain; larger p counts as 33. For a diagonal curvature of 40, p = 24.5 is halfway and gives
    // 20.
    k = h->curvature_diag + (std::min(p, 33.0) - 16.0) * (1.0 / 17.0) * (h->curvature_p33 - h->curvature_diag);
    chain = h->chain2;
    int lo = h->diag_index2, hi = h->max_index2;
    const double* s = h->slopes2;
    if (h->count2 > 0 && lo >= 0 && hi >= 0 && lo <= hi) {
      // The slopes rise with the index here, so the comparisons are the reverse of those for chain
      // 1.
      if (lo == hi || k <= s[lo + 1]) {
        vertex = lo;
      } else if (k >= s[hi]) {
        vertex = hi;
      } else {
        for (int i = lo + 1; i < hi; ++i)
          if (s[i] <= k && k <= s[i + 1]) {
            vertex = i;
            break;
          }
        if (vertex < 0) vertex = hi;
      }
    }
  }
  // Strain at u = 0 of the line with slope k through the vertex: v = -3.5 at u = -0.3 with k = 20
  // gives 2.5. Without a vertex it is 0.
  double eps0 = vertex >= 0 ? chain[vertex].v - k * chain[vertex].u : 0.0;
  // The angle is given relative to the model's own angle, not as an absolute direction.
  out->v[0] = offset;
  out->v[1] = eps0;
  out->v[2] = k;
  out->v[3] = 0.0;
  // Nodes and hull still belong to the turned direction. The applied angle records this, so the
  // next Prepare_Section_Model moves the nodes back.
  if (offset != 0.0) model->angle = saved_angle;
  return 1;
}
