// Result evaluation and the result records of the plate solver.
#include <cerrno>
#include <cmath>
#include <vector>

#include "plate/bin_file.hpp"
#include "plate/element.hpp"
#include "plate/fem_internal.hpp"
#include "plate/fem_pl.hpp"
#include "plate/fem_state.hpp"
#include "plate/fem_work.hpp"
#include "plate/llemat.hpp"
#include "plate/skyline.hpp"

using fem::A;
using fem::IA;
using std::int32_t;
using std::int64_t;

// Each point's five values start stride values after the previous point's, so a stride above five
// skips what lies between. The maxima are in/out: the caller sets them before the first element
// and passes the same variables for the rest.
void Element_Mean_Forces(const double* values, const int32_t& stride, const int32_t& count,
                         double& m, double& q, double& m_max, double& q_at_m_max, double& q_max,
                         double& m_at_q_max, double& mx, double& my, double& mxy, double& qx,
                         double& qy) {
  double s[5] = {0, 0, 0, 0, 0};
  for (int32_t p = 0; p < count; ++p) {
    for (int k = 0; k < 5; ++k) s[k] += values[int64_t(p) * stride + k];
  }
  // With no points the divisor becomes 1, so the means come out as zero instead of a division by
  // zero.
  const double n = count > 0 ? count : 1;
  mx = s[0] / n;
  my = s[1] / n;
  mxy = s[2] / n;
  qx = s[3] / n;
  qy = s[4] / n;
  // This is the principal moment of larger magnitude, without its sign: the absolute sum makes
  // hogging and sagging alike. For mx = 3, my = -5, mxy = 0 it gives (2 + 8) / 2 = 5.
  m = (std::fabs(mx + my) + std::sqrt((mx - my) * (mx - my) + 4 * mxy * mxy)) / 2;
  q = std::sqrt(qx * qx + qy * qy);
  // Each maximum carries its partner from the same element, so the pairs (q_max, m_at_q_max) and
  // (m_max, q_at_m_max) stay consistent. On a tie the earlier element stays.
  if (q > q_max) {
    q_max = q;
    m_at_q_max = m;
  }
  if (m > m_max) {
    m_max = m;
    q_at_m_max = q;
  }
}

namespace fem {

// Appends one block to result file 0 (elements), 1 (nodes) or 2 (anchors). The byte count goes out
// as a 32-bit integer, so one block has to stay below 2 GiB.
void Write_Block(int file, const double* values, std::size_t count) {
  if (count == 0) return;
  const int32_t bytes = static_cast<int32_t>(count * sizeof(double));
  if (Ref_Bin_Write_Long(&slots.slot[file], values, &bytes) < 0)
    Note_Write_Failure(Result_File_Name(file), errno);
  // Where a capture buffer is set for this file, it receives the same raw bytes as the block
  // handed to the file.
  if (captured[file])
    captured[file]->append(reinterpret_cast<const char*>(values), count * sizeof(double));
}

namespace {

// The records of one call, each file's block collected whole before it is
// written; the memory is kept from call to call.
std::vector<double> g_block[3];

// The part of a node's reaction that each rigid or spring anchor of
// element placement takes: the reaction of a held node belongs to the
// anchors that hold it, by their weights at the node (rigid anchors before
// springs, springs by stiffness times weight). An anchor between nodes thus
// takes the whole reaction of its nodes, and anchors that share a node
// split it.
struct Node_Holders {
  // Per node, rigid sums the weights of the rigid anchors and spring sums stiffness times weight
  // of the others. They are the denominators in Share.
  std::vector<double> rigid, spring;
  explicit Node_Holders(int32_t nodes) : rigid(std::size_t(nodes), 0.0), spring(std::size_t(nodes), 0.0) {}
  double Share(int32_t node, double k, double w) const {
    const std::size_t n = std::size_t(node);
    if (w == 0.0) return 0.0;
    // A negative stiffness marks a rigid anchor. As soon as one holds the node, the springs there
    // get nothing.
    if (rigid[n] > 0.0) return k < 0.0 ? w / rigid[n] : 0.0;
    // Two springs with k = 100 and k = 300, both with weight 0.5, sum to 200 at the node and take
    // 50/200 = 0.25 and 150/200 = 0.75 of its reaction.
    return spring[n] != 0.0 ? k * w / spring[n] : 0.0;
  }
};

// Sums up the holders for element placement (model 1); for the other models the sums stay zero.
// The filter on active and mark has to match the one in Anchor_Results, otherwise the shares at a
// held node no longer add up to one.
Node_Holders Element_Anchor_Holders() {
  Node_Holders h(settings.nodes);
  if (settings.anchor_model != 1) return h;
  for (int a = 0; a < input.anchor_count; ++a) {
    if (anchors.active[a] == -1 || anchors.mark[a] < 0) continue;
    const double k = anchors.v[a][2];
    const int32_t e = anchors.mark[a], wpos = anchors.weights[a];
    for (int c = 0; c < 4; ++c) {
      const std::size_t node = std::size_t(IA(wa.conn + 4 * e + c));
      const double w = A(wpos + c);
      if (k < 0.0)
        h.rigid[node] += w;
      else
        h.spring[node] += k * w;
    }
  }
  return h;
}

// Computes force and deflection of each anchor, stores them for Evaluate_Results, writes the
// anchor block and returns the sum of the anchor forces. Tension is negative, as is uplift.
// Inactive anchors still write a pair of zeros, so anchor a stays at position 2a of the block.
double Anchor_Results(int32_t& status) {
  const int32_t nn = settings.nodes;
  double n_sum = 0.0, m1_sum = 0.0, m2_sum = 0.0;
  const Node_Holders holders = Element_Anchor_Holders();
  std::vector<double>& block = g_block[2];
  block.clear();
  for (int a = 0; a < input.anchor_count; ++a) {
    double force = 0.0, defl = 0.0;
    if (anchors.active[a] != -1 && anchors.mark[a] >= 0) {
      const double k = anchors.v[a][2], kr = anchors.v[a][3], cap = anchors.v[a][6];
      const int32_t wpos = anchors.weights[a];
      if (settings.anchor_model == 1) {
        const int32_t e = anchors.mark[a];
        for (int c = 0; c < 4; ++c) {
          const int32_t node = IA(wa.conn + 4 * e + c);
          const double nk = A(wpos + c);
          defl += nk * A(wa.sol + 3 * node);
          // In the linear mode wa.diag holds the nodal reactions by now, left there by the end of
          // Contact_Iteration, and no longer the springs. Nothing may overwrite it before this
          // loop.
          const double rk = holders.Share(node, k, nk) * A(wa.diag + 3 * node);
          force += rk;
          n_sum += rk;
        }
      } else if (settings.anchor_model == 2) {
        double s = 0.0;
        // Model 2 acts as one spring on the weighted deflection of all its nodes, and it carries
        // force where that deflection is upward.
        for (int32_t n = 0; n < nn; ++n) s += A(wpos + n) * A(wa.sol + 3 * n);
        defl = s;
        if (s < 0.0) {
          double f = k * s;
          if (settings.contact_law == 3 && cap > 0.0 && f < -cap) f = -cap;
          n_sum += f;
          if (kr != 0.0) {
            double m1 = 0.0, m2 = 0.0;
            for (int32_t n = 0; n < nn; ++n) {
              m1 += A(wpos + n) * A(wa.sol + 3 * n + 1) * kr;
              m2 += A(wpos + n) * A(wa.sol + 3 * n + 2) * kr;
            }
            m1_sum += std::fabs(m1);
            m2_sum += std::fabs(m2);
          }
          if (f < 0.0) force = f;
        }
      } else {
        // The same condition as the yielding in Anchor_Springs, taken with the number of the last
        // pass, so that forces are capped just when the solved system had yielding springs.
        const bool limit = settings.contact_law == 3 && sums.pass > 1 &&
                           sums.pass > settings.ramp_passes && cap > 0.0;
        double s = 0.0, f_sum = 0.0, m1 = 0.0, m2 = 0.0;
        for (int32_t n = 0; n < nn; ++n) {
          const double w = A(wpos + n), u = A(wa.sol + 3 * n);
          // The deflection takes in all weighted nodes, also those pressed down; the force below
          // comes from the lifting nodes alone.
          s += w * u;
          if (w == 0.0 || !(u < 0.0)) continue;
          double f = k * u;
          // The cap applies to the node's force before weighting. With k = 100, u = -0.3, cap = 20
          // and w = 0.25 the force -30 becomes -20 and adds -5 to the anchor.
          if (limit && f < -cap) f = -cap;
          f_sum += f * w;
          n_sum += f * w;
          if (kr != 0.0) {
            m1 += A(wa.sol + 3 * n + 1) * w * kr;
            m2 += A(wa.sol + 3 * n + 2) * w * kr;
          }
        }
        defl = s;
        m1_sum += std::fabs(m1);
        m2_sum += std::fabs(m2);
        if (f_sum < 0.0) force = f_sum;
      }
    }
    anchors.force[a] = force;
    anchors.deflection[a] = defl;
    block.push_back(force);
    block.push_back(defl);
  }
  Write_Block(2, block.data(), block.size());
  // The absolute restraint moments of all anchors are summed before the test. Exceeding the limit
  // changes the status but does not stop the evaluation.
  if ((input.mode == 0 || input.mode == 2) && m1_sum + m2_sum > 1.0) {
    status = FEM_STATUS_ANCHOR_MOMENTS;
  }
  return n_sum;
}

}  // namespace

// Turns the solution into the three result blocks and the sums. Moments are averaged at the nodes
// first, shear is derived from these averages and averaged in turn, and the element and node
// records read the finished averages. The order of the loops therefore matters.
void Evaluate_Results(int32_t& status, double* sums_out) {
  const int32_t nn = settings.nodes, ne = settings.elements;
  const double dx = settings.dx, dy = settings.dy;
  const int32_t one = 1, five = 5, two = 2, four = 4;
  // Runs first because the load intensities further down need the anchor forces it stores.
  const double anchor_n = Anchor_Results(status);
  double corners[8], material[3];
  Element_One(corners, material);
  const int32_t type = 4;
  // Both arrays collect element contributions by addition and must start from zero.
  Fill_Real_Strided(wa.mom, one, 3 * nn, 0.0);
  Fill_Real_Strided(wa.shear, one, 2 * nn, 0.0);
  int32_t st = 0;
  // The arrays of the work area by their addresses, bound once.
  const int32_t* const conn = IAP(wa.conn);
  const int32_t* const ecount = IAP(wa.ecount);
  const double* const sol = AP(wa.sol);
  const double* const xy = AP(wa.xy);
  const double* const wnode = AP(wa.wnode);
  double* const mom = AP(wa.mom);
  double* const shear = AP(wa.shear);
  double* const edisp = AP(wa.edisp);
  double* const evals = AP(wa.evals);
  double* const ederiv = AP(wa.ederiv);
  for (int32_t e = 0; e < ne; ++e) {
    const int32_t* const en = conn + 4 * e;
    // The element's freedoms from the solution.
    for (int c = 0; c < 4; ++c) {
      const double* const u = sol + 3 * en[c];
      for (int f = 0; f < 3; ++f) edisp[3 * c + f] = u[f];
    }
    // The shear comes from the smoothed moments below: every node of an
    // element has its shear cleared before that, so the element's own
    // corner shear is not needed.
    Element_Moments_Without_Shear(type, corners, material, edisp, five, st, evals);
    for (int c = 0; c < 4; ++c) {
      double* const mn = mom + 3 * en[c];
      for (int k = 0; k < 3; ++k) mn[k] += evals[5 * c + k];
    }
  }
  for (int32_t n = 0; n < nn; ++n) {
    // The number of elements meeting at the node turns the sum into a mean. Nodes without an
    // element keep zero.
    const int32_t count = ecount[n];
    if (count < 1) continue;
    for (int k = 0; k < 3; ++k) mom[3 * n + k] /= count;
  }
  // Loads the evaluation buffer with the nodal values of an element's corners, five per corner.
  // Shear may be asked for only after it has been averaged; until then its two places are zero.
  auto node_values = [&](const int32_t* en, bool with_shear) {
    for (int c = 0; c < 4; ++c) {
      const int32_t node = en[c];
      double* const ev = evals + 5 * c;
      for (int k = 0; k < 3; ++k) ev[k] = mom[3 * node + k];
      for (int k = 0; k < 2; ++k) ev[3 + k] = with_shear ? shear[2 * node + k] : 0.0;
    }
  };
  for (int32_t e = 0; e < ne; ++e) {
    const int32_t* const en = conn + 4 * e;
    node_values(en, false);
    // Shear is formed from the derivatives of the smoothed moments, which is why this needs a
    // second loop after the moment averaging is complete.
    Element_Shear_From_Moments(type, corners, evals, five, two, st, ederiv);
    for (int c = 0; c < 4; ++c) {
      double* const sn = shear + 2 * en[c];
      sn[0] += ederiv[2 * c];
      sn[1] += ederiv[2 * c + 1];
    }
  }
  for (int32_t n = 0; n < nn; ++n) {
    const int32_t count = ecount[n];
    if (count < 1) continue;
    shear[2 * n] /= count;
    shear[2 * n + 1] /= count;
  }
  double m_max = 0, q_at_m = 0, q_max = 0, m_at_q = 0;
  std::vector<double>& element_block = g_block[0];
  element_block.clear();
  for (int32_t e = 0; e < ne; ++e) {
    const int32_t* const en = conn + 4 * e;
    node_values(en, true);
    double xc = 0, yc = 0, wm = 0;
    for (int c = 0; c < 4; ++c) {
      const int32_t node = en[c];
      xc += 0.25 * xy[2 * node];
      yc += 0.25 * xy[2 * node + 1];
      wm += 0.25 * wnode[node];
    }
    double m, q, mx, my, mxy, qx, qy;
    Element_Mean_Forces(evals, five, four, m, q, m_max, q_at_m, q_max, m_at_q, mx, my,
                        mxy, qx, qy);
    const double ce = A(wa.bed_use + e);
    // Foundation pressure exists where the element is on average pressed down and has bedding: a
    // mean deflection of 0.2 with bedding 50 gives 10, a lifted element gives 0.
    const double sigma = (wm > 0.0 && ce > 0.0) ? wm * ce : 0.0;
    // Eleven values per element, in mesh order. Readers of the element file depend on this count
    // and sequence.
    const double rec[11] = {xc, yc, m, q, sigma, mx, my, mxy, qx, qy, wm};
    element_block.insert(element_block.end(), rec, rec + 11);
  }
  Write_Block(0, element_block.data(), element_block.size());
  double found_n = 0.0;
  for (int32_t n = 0; n < nn; ++n) {
    const double w = A(wa.wnode + n);
    const double f = A(wa.spring + n) * w;
    const int32_t count = IA(wa.ecount + n);
    // The force is spread over the node's share of the mesh, a quarter of each adjoining element.
    // With dx = dy = 10, a force of 50 gives 0.5 at an inner node with four elements and 2 at a
    // corner with one.
    A(wa.press + n) = (w > 0.0 && count > 0) ? f * (4.0 / (dx * dy)) / count : 0.0;
    found_n += f;
  }
  // The single-precision value differs from pi in double precision from the eighth significant
  // digit on, and so do the areas computed with it.
  const double pi_single = static_cast<double>(3.1415927f);
  // Adds the anchor forces to the load intensity that Assemble left per node. A tension force is
  // negative, so the minus sign makes it a downward, positive load.
  for (int a = 0; a < input.anchor_count; ++a) {
    if (anchors.active[a] == -1 || anchors.mark[a] < 0) continue;
    const int32_t wpos = anchors.weights[a];
    const double force = anchors.force[a];
    if (settings.anchor_model == 2) {
      if (force == 0.0) continue;
      for (int32_t n = 0; n < nn; ++n) A(wa.loadint + n) += A(wpos + n) * (-force) / (dx * dy);
    } else if (settings.anchor_model == 4) {
      const double k = anchors.v[a][2], cap = anchors.v[a][6];
      const bool limit = settings.contact_law == 3 && sums.pass > 1 &&
                         sums.pass > settings.ramp_passes && cap > 0.0;
      for (int32_t n = 0; n < nn; ++n) {
        const double w = A(wpos + n), u = A(wa.sol + 3 * n);
        if (w == 0.0 || !(u < 0.0)) continue;
        // Repeats the nodal force of Anchor_Results with the same cap, since only the anchor's
        // total was stored there.
        double f = k * u;
        if (limit && f < -cap) f = -cap;
        A(wa.loadint + n) += -w * f / (dx * dy);
      }
    } else {
      if (force == 0.0) continue;
      const double r = anchors.v[a][4];
      // An anchor with a radius spreads its force over that circle, one without over a mesh cell.
      // The resulting intensity goes in full to each of the four corners.
      const double area = r > 0.0 ? pi_single * r * r : dx * dy;
      const int32_t e = anchors.mark[a];
      for (int c = 0; c < 4; ++c) A(wa.loadint + IA(wa.conn + 4 * e + c)) += -force / area;
    }
  }
  double plane[3] = {0, 0, 0};
  Line_Plane_Fit(wa.conn, ne, wa.xy, wa.wnode, sums.samples, wa.samples, five, sums.fit, plane);
  // Moves the constant of the fitted plane from the origin to the plate centre. Slopes 0.001 and
  // 0.002 on a 200 by 100 plate add (0.2 + 0.2) / 2 = 0.2.
  plane[2] += (plane[0] * input.size_x + plane[1] * input.size_y) / 2;
  sums_out[0] = sums.bedded_area;
  sums_out[1] = sums.q;
  sums_out[2] = found_n;
  sums_out[3] = anchor_n - sums.v;
  sums_out[4] = plane[0];
  sums_out[5] = plane[1];
  sums_out[6] = plane[2];
  sums_out[7] = sums.u;
  sums_out[8] = sums.lost_line_load;
  std::vector<double>& node_block = g_block[1];
  node_block.clear();
  // In grid order: node (i, j) at i (div_y + 1) + j.
  for (int32_t g = 0; g < nn; ++g) {
    // The solver numbers its nodes differently from the grid, so each record is fetched through
    // this mapping.
    const int32_t n = Solver_Node(g);
    const double rec[8] = {A(wa.press + n),     A(wa.mom + 3 * n),       A(wa.mom + 3 * n + 1),
                           A(wa.mom + 3 * n + 2), A(wa.shear + 2 * n),    A(wa.shear + 2 * n + 1),
                           A(wa.wnode + n),     A(wa.loadint + n)};
    node_block.insert(node_block.end(), rec, rec + 8);
  }
  Write_Block(1, node_block.data(), node_block.size());
}

}  // namespace fem
