// Assembly, loads and anchor utilisation; the contact iteration; the bedding
// update.
#include <cmath>
#include <vector>

#include "plate/element.hpp"
#include "plate/fem_internal.hpp"
#include "plate/fem_pl.hpp"
#include "plate/fem_state.hpp"
#include "plate/fem_work.hpp"
#include "plate/kernels.hpp"
#include "plate/llemat.hpp"
#include "plate/skyline.hpp"

using fem::A;
using fem::IA;
using std::int32_t;
using std::int64_t;

namespace fem {

namespace {

// The factor of each element's stiffness as the profile was assembled
// (a kept factorisation keeps those of its assembly).
std::vector<double> element_factors;

// Fills the element's twelve freedom numbers, counted from 1 as the profile routines take them:
// node 5 owns freedoms 16, 17 and 18 for deflection and the two rotations.
void Element_Freedoms(int32_t e) {
  for (int c = 0; c < 4; ++c) {
    const int32_t node = IA(wa.conn + 4 * e + c);
    for (int f = 0; f < 3; ++f) IA(wa.lm + 3 * c + f) = 3 * node + f + 1;
  }
}

}  // namespace

// Builds stiffness, load vector, start springs and load sums for Contact_Iteration, then checks
// the anchors' overall utilisation. With a kept factorisation the stiffness steps are skipped, but
// loads and springs are still rebuilt, as they may differ between calls. The load sums are added
// to, so they have to be zero on entry.
int32_t Assemble() {
  const int32_t nn = settings.nodes, ne = settings.elements, nd = settings.dofs;
  const double dx = settings.dx, dy = settings.dy;
  const int32_t one = 1, zero = 0, twelve = 12, n78 = 78, n144 = 144;
  // A kept profile holds the factors themselves; clearing it would destroy what the call is about
  // to reuse.
  if (!stiffness_kept) Fill_Real_Strided(wa.prof, one, wa.nwk, 0.0);
  Fill_Real_Strided(wa.load, one, nd, 0.0);
  Fill_Real_Strided(wa.wnode, one, nn, 0.0);
  Fill_Real_Strided(wa.spring, one, nn, 0.0);
  Fill_Real_Strided(wa.contact, one, nn, 0.0);
  Fill_Real_Strided(wa.sol, one, nd, 1.0);
  double corners[8], material[3];
  Element_One(corners, material);
  const int32_t type = 4;
  // The element stiffness goes only into the profile: a kept profile was
  // made from the same element, whose status it keeps.
  static int32_t kept_status = 0;
  if (!stiffness_kept) element_factors.assign(std::size_t(ne), 0.0);
  int32_t status = kept_status;
  if (!stiffness_kept) {
    // On the regular mesh one element matrix with unit factor serves all elements. Its packed
    // triangle, 12 * 13 / 2 = 78 values, is kept in wa.sref and scaled per element below.
    Fill_Real_Strided(wa.sk, one, n144, 0.0);
    status = 0;
    Element_Stiffness(type, corners, material, status, AP(wa.sk));
    kept_status = status;
    Copy_Packed_Triangle(AP(wa.sk), AP(wa.sref), twelve);
  }
  if (status != 0) Trace("FEM_PL: errind = %d\n", status);
  const double c0 = settings.bedding_start;
  for (int32_t e = 0; e < ne; ++e) {
    A(wa.bed_new + e) = c0;
    // Each corner takes a quarter of the element's bedding stiffness. With c0 = 0.05 and dx = dy =
    // 20 that is 5 per corner, and 20 at an inner node where four elements meet.
    for (int c = 0; c < 4; ++c) A(wa.spring + IA(wa.conn + 4 * e + c)) += c0 * dx * dy / 4;
    if (!stiffness_kept) {
      Element_Freedoms(e);
      // On entry wa.bed_use holds the element's stiffness factor, not its bedding. It is saved
      // here for Reaction_Rows because the end of the loop body overwrites it.
      element_factors[std::size_t(e)] = A(wa.bed_use + e);
      Vector_Op(wa.sref, one, wa.sk, one, n78, A(wa.bed_use + e), zero);
      Assemble_Element(wa.prof, wa.maxa, wa.sk, wa.lm, twelve);
    }
    // From here on the array holds the bedding in use. Moving this above the scaling would
    // multiply the stiffness by the bedding.
    A(wa.bed_use + e) = c0;
  }
  double lambda = input.line_stiffening > 0.0 ? input.line_stiffening : 0.0;
  // The linear mode leaves the line beams out, since Reaction_Rows rebuilds the stiffness product
  // from the plate elements alone.
  if (input.mode == 1) lambda = 0.0;
  sums.samples = 0;
  llemat(type, corners, wa.prof, wa.maxa, wa.sk, wa.sline, wa.lm, material, wa.conn,
         input.div_x, input.div_y, dx, dy, lambda, wa.load, sums.fit, wa.samples,
         sums.samples, 5);
  // The contact iteration starts every pass from the stiffness without
  // springs and supports; the linear mode keeps no copy of it.
  if (!stiffness_kept && wa.prof_saved != 0) Vector_Copy(wa.prof, wa.prof_saved, wa.nwk);
  // Self weight and area load go to the corners in quarters. Thickness 20, self weight 0.000025
  // and dx = dy = 10 give 0.0125 per corner, so 0.05 at an inner node. Values of zero or below add
  // nothing.
  for (int32_t e = 0; e < ne; ++e) {
    for (int c = 0; c < 4; ++c) {
      const int32_t node = IA(wa.conn + 4 * e + c);
      if (input.self_weight > 0.0) {
        A(wa.load + 3 * node) += input.thickness * input.self_weight * dx * dy / 4;
      }
      if (input.area_load > 0.0) A(wa.load + 3 * node) += input.area_load * dx * dy / 4;
    }
  }
  // Taken before the prestress is added below, so the reported intensity does not contain it.
  // Evaluate_Results adds the anchor forces later.
  for (int32_t n = 0; n < nn; ++n) A(wa.loadint + n) = A(wa.load + 3 * n) / (dx * dy);
  const double hx = input.size_x / 2, hy = input.size_y / 2;
  // Resultant and moments of the loads about the plate centre, also without prestress, which is
  // summed separately in sums.v, vx and vy.
  for (int32_t n = 0; n < nn; ++n) {
    const double fw = A(wa.load + 3 * n), f2 = A(wa.load + 3 * n + 1),
                 f3 = A(wa.load + 3 * n + 2);
    const double x = A(wa.xy + 2 * n), y = A(wa.xy + 2 * n + 1);
    sums.q += fw;
    sums.mx += (hx - x) * fw + f2;
    sums.my += (hy - y) * fw + f3;
  }
  for (int a = 0; a < input.anchor_count; ++a) {
    if (anchors.mark[a] < 0) continue;
    const double xa = anchors.v[a][0], ya = anchors.v[a][1];
    const double cap = anchors.v[a][6], pre = anchors.v[a][7];
    // Anchor capacity counts towards the overall check under contact law 3 and with a positive
    // cap.
    if (settings.contact_law == 3 && cap > 0.0) {
      sums.a += cap;
      sums.ax += (hx - xa) * cap;
      sums.ay += (hy - ya) * cap;
    }
    if (pre == 0.0) continue;
    const int32_t wpos = anchors.weights[a];
    if (settings.anchor_model == 1) {
      const int32_t e = anchors.mark[a];
      for (int c = 0; c < 4; ++c) {
        const int32_t node = IA(wa.conn + 4 * e + c);
        const double f = A(wpos + c) * pre;
        A(wa.load + 3 * node) += f;
        sums.v += f;
        // With element placement the lever arm is that of the anchor itself; in the other models
        // each node's own coordinates are used.
        sums.vx += (hx - xa) * f;
        sums.vy += (hy - ya) * f;
      }
    } else {
      for (int32_t n = 0; n < nn; ++n) {
        const double w = A(wpos + n);
        if (w == 0.0) continue;
        const double f = w * pre;
        A(wa.load + 3 * n) += f;
        sums.v += f;
        sums.vx += (hx - A(wa.xy + 2 * n)) * f;
        sums.vy += (hy - A(wa.xy + 2 * n + 1)) * f;
      }
    }
  }
  if (sums.a <= 0.0) {
    // Without any anchor capacity there is no utilisation to state, and -1 says so.
    sums.u = -1.0;
  } else {
    // Resistances carry the opposite sign of the anchor sums, so that an uplift, being a negative
    // load, gives a positive ratio. An uplift of -500 against capacity 800 and prestress 200 gives
    // -500 / -1000 = 0.5; a downward load gives a negative ratio, cut to 0.
    const double s = -(sums.a + sums.v), sx = -(sums.vx + sums.ax), sy = -(sums.vy + sums.ay);
    const double q = sums.q;
    auto ratio = [](double num, double den) {
      const double r = num / den;
      return r > 0.0 ? r : 0.0;
    };
    const double u0 = ratio(q, s);
    // Overturning about the edges x = 0 and x = size_x, by shifting the centre moments by half the
    // plate. On a plate of length 10, an uplift of -100 at the centre and one anchor of capacity
    // 200 at x = 2 give 500 / 400 = 1.25 about the near edge and -500 / -1600 = 0.31 about the far
    // one, so the near edge governs over the plain ratio 0.5.
    double ux = ratio(sums.mx - q * hx, sx - hx * s);
    const double ux2 = (q * hx + sums.mx) / (hx * s + sx);
    if (ux2 > ux) ux = ux2;
    double uy = ratio(sums.my - q * hy, sy - hy * s);
    const double uy2 = (q * hy + sums.my) / (hy * s + sy);
    if (uy2 > uy) uy = uy2;
    double u = u0;
    if (ux > u) u = ux;
    if (uy > u) u = uy;
    // Relates the utilisation to the permitted one: 0.6 with a limit of 0.8 becomes 0.75.
    if (input.anchor_utilisation_limit > 0.0) u /= input.anchor_utilisation_limit;
    sums.u = u;
    // Ends the call's work before any solving. sums.u is already set at this point.
    if (input.anchor_plastic_check > 0 && u > 1.0) return FEM_STATUS_ANCHOR_OVERLOAD;
  }
  return FEM_STATUS_OK;
}

namespace {

// Springs act on the diagonal alone, one value for the deflection and the same rotational one for
// both slopes. Nodes of one anchor are not coupled, so the profile keeps its shape.
void Add_Diag(int32_t node, double kw, double krw) {
  A(wa.diag + 3 * node) += kw;
  A(wa.diag + 3 * node + 1) += krw;
  A(wa.diag + 3 * node + 2) += krw;
}

// Decides anew in each pass which anchors act and adds their springs to wa.diag. It judges by
// wa.sol, which must still hold the previous pass's solution, and expects the foundation springs
// to be in wa.diag already.
void Anchor_Springs(int32_t pass) {
  const int32_t nn = settings.nodes;
  for (int a = 0; a < input.anchor_count; ++a) {
    anchors.active[a] = -1;
    if (anchors.mark[a] < 0) continue;
    double k = anchors.v[a][2];
    const double kr = anchors.v[a][3], cap = anchors.v[a][6];
    const int32_t wpos = anchors.weights[a];
    if (settings.anchor_model == 2) {
      double s = 0.0;
      for (int32_t n = 0; n < nn; ++n) s += A(wpos + n) * A(wa.sol + 3 * n);
      if (!(s < 0.0)) continue;
      anchors.active[a] = anchors.mark[a];
      if (settings.contact_law == 3 && pass >= 2 && cap > 0.0 && pass > settings.ramp_passes &&
          s * k < -cap) {
        // Past its cap the anchor continues with a softened stiffness, and the contact force makes
        // up the difference so that the total at the present deflection is the cap. With k = 100,
        // s = -0.3, cap = 20 and a softening of 0.1 the spring gives -3 and the correction -20 + 3
        // = -17, together -20.
        k *= settings.yield_softening;
        for (int32_t n = 0; n < nn; ++n) A(wa.contact + n) += A(wpos + n) * (-cap - s * k);
      }
      for (int32_t n = 0; n < nn; ++n) {
        const double w = A(wpos + n);
        if (w != 0.0) Add_Diag(n, k * w, kr * w);
      }
    } else if (settings.anchor_model == 4) {
      const bool yielding = settings.contact_law == 3 && pass > 1 &&
                            pass > settings.ramp_passes && cap > 0.0;
      // Each node lifts and yields on its own here, with the same correction as above. One lifting
      // node is enough to make the anchor active.
      for (int32_t n = 0; n < nn; ++n) {
        const double w = A(wpos + n);
        const double u = A(wa.sol + 3 * n);
        if (w == 0.0 || !(u < 0.0)) continue;
        anchors.active[a] = anchors.mark[a];
        double kn = k;
        if (yielding && u * kn < -cap) {
          kn *= settings.yield_softening;
          A(wa.contact + n) += -(cap + u * kn) * w;
        }
        Add_Diag(n, kn * w, kr * w);
      }
    } else {
      const int32_t e = anchors.mark[a];
      double s = 0.0;
      for (int c = 0; c < 4; ++c) s += A(wpos + c) * A(wa.sol + 3 * IA(wa.conn + 4 * e + c));
      // The linear mode has a single pass and no earlier solution to judge by, so its anchors hold
      // in both directions. Otherwise an anchor acts when its weighted deflection is upward.
      if (!(input.mode == 1 || s < 0.0)) continue;
      anchors.active[a] = e;
      for (int c = 0; c < 4; ++c) {
        const double w = A(wpos + c);
        Add_Diag(IA(wa.conn + 4 * e + c), k * w, kr * w);
      }
    }
  }
}

// The product of the stiffness without springs and supports and the
// solution, into y, formed from the element matrices (the profile holds the
// factors by now): where the anchors sit in elements, only at the
// deflection freedoms of their elements' nodes, the only reactions the
// results take from it. The linear mode, which alone asks for it, has no
// line beams in its stiffness.
void Reaction_Rows(int32_t y) {
  const int32_t ne = settings.elements;
  if (settings.anchor_model != 1) {
    Element_Product(wa.sref, wa.conn, ne, element_factors.data(), wa.sol, y, nullptr);
    return;
  }
  static std::vector<char> wanted;
  // One place more than there are freedoms, because they count from 1: node n has its deflection
  // at 3n + 1, and place 0 stays unused.
  wanted.assign(std::size_t(settings.dofs) + 1, 0);
  for (int a = 0; a < input.anchor_count; ++a) {
    if (anchors.mark[a] < 0) continue;
    for (int c = 0; c < 4; ++c) {
      const int32_t node = IA(wa.conn + 4 * anchors.mark[a] + c);
      wanted[3 * std::size_t(node) + 1] = 1;
    }
  }
  Element_Product(wa.sref, wa.conn, ne, element_factors.data(), wa.sol, y, wanted.data());
}

}  // namespace

// Solves pass after pass: springs from the last state, solution, convergence test, new bedding.
// The linear mode leaves after the first pass. On success the springs and bedding are those the
// final solution was computed with, and Evaluate_Results relies on that.
int32_t Contact_Iteration() {
  const int32_t nn = settings.nodes, nd = settings.dofs;
  const int32_t one = 1, three = 3, zero = 0;
  sums.bedded_area_update = input.size_x * input.size_y;
  for (int a = 0; a < input.anchor_count; ++a) anchors.active[a] = -1;
  int32_t pass = 1;
  for (; pass <= input.max_passes; ++pass) {
    int32_t p = pass;
    Fem_Bedding_Switch_Hook(&p);
    // The solve of the previous pass replaced the stiffness by its factors, so the clean copy from
    // Assemble is brought back first.
    if (pass >= 2) Vector_Copy(wa.prof_saved, wa.prof, wa.nwk);
    // The area belongs to the springs used in this pass; Update_Bedding later writes the one for
    // the next pass to the other field.
    sums.bedded_area = sums.bedded_area_update;
    Fill_Real_Strided(wa.diag, one, nd, 0.0);
    for (int32_t n = 0; n < nn; ++n) A(wa.diag + 3 * n) = A(wa.spring + n);
    // Keeps the foundation springs by themselves before the anchors are added to the same
    // diagonal. Update_Bedding takes the nodal soil forces from this copy.
    Vector_Op(wa.diag, three, wa.spring_pass, one, nn, 1.0, zero);
    if (input.mode == 1 || pass >= 2) {
      Anchor_Springs(pass);
    } else {
      for (int a = 0; a < input.anchor_count; ++a) anchors.active[a] = -1;
    }
    // Kept factors already contain the supports; adding them again would spoil the factorisation.
    if (!stiffness_kept) Apply_Supports(wa.prof, wa.diag, wa.maxa, nd);
    // The solver works in place, so the load becomes the right-hand side here. This has to come
    // after Anchor_Springs, which reads the old solution from the same array.
    Vector_Copy(wa.load, wa.sol, nd);
    if (settings.contact_law == 3 && pass >= 2) {
      // The contact forces are the part of the reactions that the springs do not cover, so they
      // move to the right-hand side.
      for (int32_t n = 0; n < nn; ++n) A(wa.sol + 3 * n) -= A(wa.contact + n);
    }
    int32_t singular = 0;
    Solve_Pass(singular);
    if (singular != 0) {
      sums.pass = pass;
      return FEM_STATUS_SINGULAR;
    }
    if (input.mode == 1) {
      // The spring diagonal has done its work and its memory now takes the reactions, which
      // Anchor_Results shares out among the anchors.
      Fill_Real_Strided(wa.diag, one, nd, 0.0);
      Reaction_Rows(wa.diag);
      Vector_Op(wa.load, one, wa.diag, one, nd, -1.0, 2);
      for (int32_t n = 0; n < nn; ++n) A(wa.wnode + n) = A(wa.sol + 3 * n);
      sums.pass = pass;
      return FEM_STATUS_OK;
    }
    double wmin = 0.0, wmax = 0.0, dw = 0.0;
    for (int32_t n = 0; n < nn; ++n) {
      const double w = A(wa.sol + 3 * n);
      if (n == 0 || w < wmin) wmin = w;
      if (n == 0 || w > wmax) wmax = w;
      // wa.wnode still holds the deflection of the previous pass, or zero in the first one, and is
      // replaced right after the comparison.
      const double d = std::fabs(w - A(wa.wnode + n));
      if (d > dw) dw = d;
      A(wa.wnode + n) = w;
    }
    // The scale is the span of deflections including zero: a range of -0.1 to 0.5 gives 0.6, and
    // 0.2 to 0.5 gives 0.5.
    const double tol = ((wmax > 0.0 ? wmax : 0.0) - (wmin < 0.0 ? wmin : 0.0)) *
                       settings.tolerance_factor;
    // The hook gets copies, so whatever it writes there cannot affect the test below.
    float fdw = static_cast<float>(dw), ftol = static_cast<float>(tol);
    Fem_Bedding_Step_Hook(&fdw, &ftol);
    // While the bedding is still ramping up, a small change does not mean the final state is
    // reached.
    if (pass > settings.ramp_passes && dw <= tol) {
      sums.pass = pass;
      return FEM_STATUS_OK;
    }
    // Update_Bedding adds into both arrays, element by element, so they must be empty.
    Fill_Real_Strided(wa.spring, one, nn, 0.0);
    Fill_Real_Strided(wa.contact, one, nn, 0.0);
    Update_Bedding(settings.contact_law, wa.xy, nn, wa.spring_pass, wa.wnode, wa.conn,
                   settings.elements, wa.bed_use, wa.bed_new, settings.bedding_target,
                   settings.dx, settings.dy, sums.bedded_area_update, input.pressure_cap, pass,
                   settings.bedding_start, settings.ramp_passes, wa.spring, wa.contact,
                   wa.ecount);
    Vector_Copy(wa.bed_new, wa.bed_use, settings.elements);
  }
  // After the loop has run out this is max_passes + 1, not the number of passes done.
  sums.pass = pass;
  return FEM_STATUS_NO_CONVERGENCE;
}

}  // namespace fem

// Derives next-pass bedding, nodal springs and contact forces from the deflections. Law 2 matches
// the plate to the settlement of an elastic half-space, law 3 ramps a given bedding up to its
// target. The caller clears the spring and contact arrays beforehand.
void Update_Bedding(const int32_t& contact_law, const int32_t& xy, const int32_t& nodes,
                    const int32_t& springs_pass, const int32_t& deflections, const int32_t& conn,
                    const int32_t& elements, const int32_t& bedding_in_use,
                    const int32_t& bedding_new, const double& bedding_target, const double& dx,
                    const double& dy, double& bedded_area, const double& pressure_limit,
                    const int32_t& pass, const double& bedding_start,
                    const int32_t& ramp_passes, const int32_t& foundation_springs,
                    const int32_t& contact_forces, const int32_t& element_count) {
  const double area = dx * dy;
  const double cb = bedding_target;
  bedded_area = 0.0;
  // Without a target bedding the plate has no foundation: the bedded area is 0 and the cleared
  // springs stay empty.
  if (cb <= 0.0) return;
  const double* w = fem::AP(deflections);
  // Adds one element with bedding c. The integration returns f, the share of the element in
  // contact, and per corner the spring part a and the force part b. The contact force is b less
  // what the spring gives at the present deflection, so both together reproduce b times k.
  auto contribute = [&](int32_t e, double c) {
    double f, a[4], b[4];
    const int32_t* en = fem::IAP(conn + 4 * e);
    const double zero = 0.0;
    Integrate_Bedding_Contact(f, a, b, w, en, zero);
    A(bedding_new + e) = c * f;
    bedded_area += f * area;
    const double k = c * area;
    for (int j = 0; j < 4; ++j) {
      A(foundation_springs + en[j]) += a[j] * k;
      A(contact_forces + en[j]) += (b[j] - a[j] * w[en[j]]) * k;
    }
  };
  auto mean_w = [&](int32_t e) {
    const int32_t* en = fem::IAP(conn + 4 * e);
    return 0.25 * (w[en[0]] + w[en[1]] + w[en[2]] + w[en[3]]);
  };
  if (contact_law == 2) {
    double cmean = 0.0;
    int used = 0;
    for (int32_t e = 0; e < elements; ++e) {
      if (A(bedding_in_use + e) > 0.0) {
        // The mean bedding of the elements now in contact serves as the start value for those that
        // regain contact.
        cmean += A(bedding_in_use + e);
        ++used;
      }
    }
    cmean = used > 0 ? cmean / used : 0.0;
    const double inv_pi = 0.3183098861837907;
    for (int32_t e = 0; e < elements; ++e) {
      const int32_t* en = fem::IAP(conn + 4 * e);
      const double wm = mean_w(e);
      double xc = 0, yc = 0;
      for (int j = 0; j < 4; ++j) {
        xc += 0.25 * A(xy + 2 * en[j]);
        yc += 0.25 * A(xy + 2 * en[j] + 1);
      }
      double s = 0.0;
      for (int32_t n = 0; n < nodes; ++n) {
        // Only nodes pressed into the ground load it.
        if (!(w[n] > 0.0)) continue;
        double pn = w[n] * A(springs_pass + n);
        if (pressure_limit > 0.0 && pn > area * pressure_limit) pn = area * pressure_limit;
        // The distance runs from a node to an element centre, at least half a cell diagonal, so
        // the division by r below has no zero to meet.
        const double r = std::hypot(A(xy + 2 * n) - xc, A(xy + 2 * n + 1) - yc);
        s += pn / r;
      }
      // Settlement of the half-space under point loads, the sum of p / (pi * modulus * r), with
      // the target bedding standing in as the modulus.
      s *= inv_pi / cb;
      A(bedding_new + e) = 0.0;
      if (!(wm > 0.0 && s > 0.0)) continue;
      const double in_use = A(bedding_in_use + e);
      double c = 0.0;
      if (in_use > 0.0) {
        // Corrects the bedding by the ratio of plate deflection to settlement: 2 with deflection
        // 0.3 and settlement 0.2 becomes 3. An element without bedding starts from the mean
        // instead, here (0.3 - 0.2) * 2 / 0.2 = 1, provided the plate lies deeper than the ground.
        c = in_use * wm / s;
      } else if (wm > s) {
        c = (wm - s) * cmean / s;
      }
      if (c == 0.0) continue;
      if (pressure_limit > 0.0 && wm * c > pressure_limit) c = pressure_limit / wm;
      contribute(e, c);
    }
  } else if (contact_law == 3) {
    double c;
    Ramp_Value(bedding_start, cb, pass, ramp_passes, c);
    for (int32_t e = 0; e < elements; ++e) {
      const double wm = mean_w(e);
      double ce = c;
      // Lowers the bedding so that the mean pressure equals the limit. A lifted element has a
      // negative product and keeps c; contribute then counts just its part in contact.
      if (pressure_limit > 0.0 && c * wm > pressure_limit) ce = pressure_limit / wm;
      contribute(e, ce);
    }
  }
  // The element caps work on mean deflections, so a node can still exceed the limit. Its spring is
  // cut to the force its share of area may carry: with area 400, four elements and limit 0.05 that
  // is 20, and k = 100 at w = 0.4 drops to 50. The test can pass only for w above zero, which
  // keeps the division valid.
  if (pressure_limit > 0.0) {
    for (int32_t n = 0; n < nodes; ++n) {
      const int32_t count = IA(element_count + n);
      double& k = A(foundation_springs + n);
      if (count < 1 || !(k > 0.0)) continue;
      const double lim = count * area / 4 * pressure_limit;
      if (k * w[n] > lim) k = lim / w[n];
    }
  }
}
