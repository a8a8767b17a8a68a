// Limit strains and stresses of the strain iteration at the nodes of the
// triangulated outlines, and the method's report.
#include <algorithm>
#include <cmath>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "section/section_engine.hpp"
#include "steel/plastic_limit.hpp"
#include "thickwall/dwqb_plastic.hpp"
#include "thickwall/dwqb_triangulation.hpp"

namespace {

using cp850::symbols::kAlpha;
using cp850::symbols::kCapitalDelta;
using cp850::symbols::kEpsilon;
using cp850::symbols::kPerMille;
using cp850::symbols::kSigma;
using cp850::symbols::kTau;
constexpr const char* kTwist = "\xCA";

// Either pointer may be null, so a caller can ask for strain alone or stresses alone; stresses
// must otherwise have room for three values.
void Zero(double* strain, double* stresses) {
  if (strain) *strain = 0.0;
  if (stresses) stresses[0] = stresses[1] = stresses[2] = 0.0;
}

// Extremes of the node results over the nodes the predicate accepts.
struct Extremes {
  // Strains are in ‰. The zeros remain when no node was accepted or none could be evaluated, so
  // they do not prove that a zero was found.
  double eps_min = 0, eps_max = 0;
  // The order is sigma, tau, sigma_v in kN/cm², as the node evaluation delivers them.
  double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

// A node that fails is traced and skipped, and turns the return value to 0, but the extremes still
// cover the nodes that succeeded. When the predicate accepts nothing the return is 1 with all
// extremes zero, so success alone does not tell that a line has nodes.
template <class Pred>
int Node_Extremes(const DWQB_Triangulation* t, const PLO_Result* result, const PLO_Lines* lines, Pred accept,
                  Extremes& x) {
  x = Extremes{};
  // A missing node array is tolerated only when the node count is not positive; the loop then
  // never touches it.
  if (!t || (t->n_nodes > 0 && !t->nodes)) return 0;
  Section_Model* section = Get_Cached_Plastic_Section();
  int ok = 1;
  bool first = true;
  for (std::int32_t i = 0; i < t->n_nodes; ++i) {
    const Triangulation_Node& n = t->nodes[i];
    if (!accept(n)) continue;
    double eps = 0, s[3] = {0, 0, 0};
    // The element is looked up for every node because neighbouring entries can belong to different
    // lines. A null element is rejected by the evaluation below and counts as a failed node.
    const Section_Group* element = Find_Section_Element(section, n.line_id);
    if (!Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&n, section, element, result, lines, &eps, s)) {
      Trace_Printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result\n");
      ok = 0;
      continue;
    }
    // The first evaluated node seeds both ends of the range. Starting from the zeros would distort
    // it: stresses of 12 and 20 would give a minimum of 0 instead of 12.
    if (first) {
      x.eps_min = x.eps_max = eps;
      for (int k = 0; k < 3; ++k) x.min[k] = x.max[k] = s[k];
      first = false;
      continue;
    }
    x.eps_min = std::min(x.eps_min, eps);
    x.eps_max = std::max(x.eps_max, eps);
    // Each component is tracked separately, so the minimum sigma and the minimum tau may come from
    // different nodes and need not form one stress state.
    for (int k = 0; k < 3; ++k) {
      x.min[k] = std::min(x.min[k], s[k]);
      x.max[k] = std::max(x.max[k], s[k]);
    }
  }
  return ok;
}

// Writes the extremes even when ok is 0, so the caller's variables are defined in every case; ok
// is only handed through as the return value.
int Put(const Extremes& x, double* eps_min, double* eps_max, double* min3, double* max3, int ok) {
  if (eps_min) *eps_min = x.eps_min;
  if (eps_max) *eps_max = x.eps_max;
  for (int k = 0; k < 3; ++k) {
    if (min3) min3[k] = x.min[k];
    if (max3) max3[k] = x.max[k];
  }
  return ok;
}

// A stress in kN/cm² as printed: MN/m², from its single-precision value.
double Printed(double v) { return 10.0 * static_cast<double>(static_cast<float>(v)); }

// Owns the triangulation it builds: the only early return comes before there is anything to free,
// and all later paths must reach the release at the end.
void Write_Limit_Stresses(std::FILE* f, const char* p, const PLO_Result& r, const PLO_Lines* lines) {
  DWQB_Triangulation* t = Triangulate_DWQB_Outlines(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr);
  if (!t) return;
  Extremes x;
  if (Node_Extremes(t, &r, lines, [](const Triangulation_Node&) { return true; }, x)) {
    if (!(r.flags & kPloNoNormalStresses)) {
      std::fprintf(f, "%sGrenzdehnungen des Querschnitts (plast.):", p);
      std::fprintf(f, "  %s╬\\min╬r = %.2f %s, %s╬\\max╬r = %.2f %s\n"_cp, kEpsilon, x.eps_min, kPerMille, kEpsilon,
                   x.eps_max, kPerMille);
      std::fprintf(f, "%sGrenznormalspannungen des Querschnitts (plast.):", p);
      std::fprintf(f, "  %s╬\\min╬r = %.2f MN/m╬/2╬r, %s╬\\max╬r = %.2f MN/m╬/2╬r\n"_cp, kSigma, Printed(x.min[0]),
                   kSigma, Printed(x.max[0]));
    }
    if (!(r.flags & kPloNoShearStresses)) {
      std::fprintf(f, "%sGrenzschubspannungen des Querschnitts (plast.):", p);
      std::fprintf(f, "  %s╬\\min╬r = %.2f MN/m╬/2╬r, %s╬\\max╬r = %.2f MN/m╬/2╬r\n"_cp, kTau, Printed(x.min[1]),
                   kTau, Printed(x.max[1]));
    }
    std::fprintf(f, "%sGrenzvergleichsspannungen des Querschnitts (plast.):", p);
    std::fprintf(f, "  %s╬\\V,min╬r = %.2f MN/m╬/2╬r, %s╬\\V,max╬r = %.2f MN/m╬/2╬r\n"_cp, kSigma,
                 Printed(x.min[2]), kSigma, Printed(x.max[2]));
  } else {
    std::fprintf(f, "%sFehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n", p);
  }
  std::fprintf(f, "%sGrenzspannungen der Linien des Querschnitts (plast.) in MN/m╬/2╬r:\n"_cp, p);
  // The walk stops at the smaller of count and capacity, and at once when there is no record
  // array.
  for (std::int32_t i = 0; i < lines->count && i < lines->capacity && lines->records; ++i) {
    const PLO_Line& l = lines->records[i];
    // Weld seams are printed from their line record alone, with no normal stress and no search
    // through the nodes.
    if (l.kind == 1) {
      std::fprintf(f, "%s%3d:  ", p, l.line_id);
      // Both factors are narrowed to single precision before the multiplication, whereas Printed
      // narrows the finished stress. The factor 10 turns kN/cm² into MN/m²: a load factor of 1.5
      // and a tau of 4 print as 60.00.
      const double tau = static_cast<double>(static_cast<float>(r.f_tau)) * 10.0 *
                         static_cast<double>(static_cast<float>(l.stress.tau));
      std::fprintf(f, "Schweissnaht:  %s = %.2f\n", kTau, tau);
      continue;
    }
    Extremes y;
    const std::int32_t id = l.line_id;
    // Every line passes over all nodes of the triangulation again and keeps those carrying its id,
    // so the cost grows with lines times nodes.
    if (Node_Extremes(t, &r, lines, [id](const Triangulation_Node& n) { return n.line_id == id; }, y)) {
      std::fprintf(f, "%s%3d:  ", p, id);
      std::fprintf(f, "%s╬\\min╬r = %.2f,  %s╬\\max╬r = %.2f"_cp, kSigma, Printed(y.min[0]), kSigma, Printed(y.max[0]));
      // One value is enough here: tau comes from the line's record and not from the node's place,
      // so minimum and maximum agree within a line.
      std::fprintf(f, ",  %s = %.2f", kTau, 10.0 * y.max[1]);
      std::fprintf(f, ",  %s╬\\V,min╬r = %.2f,  %s╬\\V,max╬r = %.2f\n"_cp, kSigma, Printed(y.min[2]), kSigma,
                   Printed(y.max[2]));
    } else {
      std::fprintf(f, "%s%3d: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n", p, id);
    }
  }
  Free_DWQB_Triangulation(t);
}

}  // namespace

// The strain follows from the limit plane at the node, sigma from the element's law at that
// strain, and tau from the line record. The element must be the one belonging to the node's line,
// since nothing here compares them.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const Triangulation_Node* node, Section_Model* section,
                                                    const Section_Group* element, const PLO_Result* result,
                                                    const PLO_Lines* lines, double* strain, double* stresses) {
  // Clearing comes first so that both failure returns below leave defined outputs.
  Zero(strain, stresses);
  if (!node || !section || !element || !result || !lines) return 0;
  // A copy is taken because the twist component may have to be cleared while the caller's result
  // stays unchanged.
  Strain_Plane plane = result->plane;
  // With the warping equilibrium left out, the twist component must not add to the strain.
  if (result->flags & kPloWithoutWarping) plane.v[PLANE_T] = 0.0;
  // The laws may have been given new strengths since the last integration.
  Prepare_Section_Model(section, 0);
  double eps = 0.0, stress = 0.0;
  // Node coordinates are in cm and the model works in metres, so y = 12 becomes 0.12.
  if (!Calc_Point_Strain_Stress(section, element, &plane, 0.01 * node->y, 0.01 * node->z, &eps, &stress)) return 0;
  // The model's stress is in kN/m²: 235000 becomes 23.5 kN/cm².
  const double sigma = 0.0001 * stress;
  // These values stand when the node's line has no record: no shear, and the equivalent stress is
  // the magnitude of sigma.
  double tau = 0.0, sigma_v = std::fabs(sigma);
  if (const PLO_Line* l = Find_DWQB_PLO_Line(lines, node->line_id)) {
    // Only tau is multiplied by a load factor. Sigma already belongs to the limit state because it
    // was read from the limit strain plane.
    tau = result->f_tau * l->stress.tau;
    // Von Mises equivalent stress; sigma = 20 and tau = 5 give sqrt(400 + 75), about 21.8.
    sigma_v = std::sqrt(sigma * sigma + 3.0 * tau * tau);
  }
  if (strain) *strain = eps;
  if (stresses) {
    stresses[0] = sigma;
    stresses[1] = tau;
    stresses[2] = sigma_v;
  }
  return 1;
}

int Get_DWQB_PLO_Node_Result(const Triangulation_Node* node, const PLO_Result* result, const PLO_Lines* lines,
                             double* strain, double* stresses) {
  Section_Model* section = Get_Cached_Plastic_Section();
  const Section_Group* element = node ? Find_Section_Element(section, node->line_id) : nullptr;
  // The outputs are cleared here because the evaluation, which would otherwise do so, is not
  // reached.
  if (!section || !element) {
    Zero(strain, stresses);
    return 0;
  }
  return Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(node, section, element, result, lines, strain, stresses);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_Triangulation* t, const PLO_Result* result,
                                                           const PLO_Lines* lines, double* eps_min,
                                                           double* eps_max, double* min3, double* max3) {
  Extremes x;
  const int ok = Node_Extremes(t, result, lines, [](const Triangulation_Node&) { return true; }, x);
  return Put(x, eps_min, eps_max, min3, max3, ok);
}

// Selects by the line position stored in the node, not by the line's id; a position that no node
// carries yields zeros and, given a valid triangulation, a return of 1.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_POS_PLO_Result_MinMax(const DWQB_Triangulation* t,
                                                               std::int32_t position, const PLO_Result* result,
                                                               const PLO_Lines* lines, double* eps_min,
                                                               double* eps_max, double* min3, double* max3) {
  Extremes x;
  const int ok = Node_Extremes(
      t, result, lines, [position](const Triangulation_Node& n) { return PLO_Match_Node_Line_Position(&n, &position); },
      x);
  return Put(x, eps_min, eps_max, min3, max3, ok);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_Triangulation* t, std::int32_t line_id,
                                                              const PLO_Result* result, const PLO_Lines* lines,
                                                              double* eps_min, double* eps_max, double* min3,
                                                              double* max3) {
  Extremes x;
  const int ok = Node_Extremes(
      t, result, lines, [line_id](const Triangulation_Node& n) { return PLO_Match_Node_Line_Id(&n, &line_id); }, x);
  return Put(x, eps_min, eps_max, min3, max3, ok);
}

// A null node or position counts as no match, so the function can serve directly as a filter.
int PLO_Match_Node_Line_Position(const Triangulation_Node* node, const std::int32_t* position) {
  return node && position && node->line_position == *position ? 1 : 0;
}

int PLO_Match_Node_Line_Id(const Triangulation_Node* node, const std::int32_t* id) {
  return node && id && node->line_id == *id ? 1 : 0;
}

// The two halves depend on separate flags, kPloSection for the limit state and kPloEvaluated for
// the load factors. Either can be missing, and the return is still 1. The integer argument is
// ignored.
int Write_DWQB_PLO_Result(std::FILE* f, int, const char* prefix, const double* forces, const PLO_Result* result,
                          const PLO_Lines* lines) {
  if (!f || !result) return 0;
  const char* p = prefix ? prefix : "";
  const PLO_Result& r = *result;
  if (r.flags & kPloSection) {
    if (!(r.flags & kPloNoNormalStresses)) {
      std::fprintf(f, "%sNulllinie der Grenzdehnungen (plast.):", p);
      // The angle is converted from radians to degrees: 0.5 prints as 28.648.
      std::fprintf(f, "  y╬\\0╬r = %.2f cm, z╬\\0╬r = %.2f cm, %s = %.3f °\n"_cp, r.y_0, r.z_0, kAlpha,
                   r.na_angle * 57.29577951308232);
    }
    if (!(r.flags & kPloWithoutWarping)) {
      std::fprintf(f, "%sVerdrillungsableitung des Grenzzustands (plast.):", p);
      // The factor 0.0001 converts a twist per m² to one per cm², so 250 prints as 0.025.
      std::fprintf(f, "  %s = %.3f %s/cm╬/2╬r\n"_cp, kTwist, r.plane.v[PLANE_T] * 0.0001, kPerMille);
    }
    if (lines) Write_Limit_Stresses(f, p, r, lines);
  }
  if (r.flags & kPloEvaluated) {
    if (!(r.flags & kPloNoShearStresses)) {
      // Without normal stresses the shear factor is the one labelled as maximum; when both kinds
      // exist, that label goes to the normal stress factor.
      if (r.flags & kPloNoNormalStresses) {
        std::fprintf(f, "%smax. Lastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, p, kTau, r.f_tau);
        std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", p);
      } else {
        std::fprintf(f, "%sLastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, p, kTau, r.f_tau);
        std::fprintf(f, "%smax. Lastfaktor der Normalspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, p, kSigma,
                     r.f_sigma);
      }
    } else {
      std::fprintf(f, "%sKeine Schubspannungen vorhanden.\n", p);
      if (r.flags & kPloNoNormalStresses)
        std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", p);
      else
        std::fprintf(f, "%smax. Lastfaktor der Normalspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, p, kSigma,
                     r.f_sigma);
    }
    // The utilisation line is put together in pieces: each branch writes its beginning and any
    // remarks in brackets, and the shared print after them adds the value and ends the line.
    if (!(r.flags & kPloWithoutWarping)) {
      std::fprintf(f, "%sAusnutzung", p);
      if (r.flags & kPloNotIterated) std::fprintf(f, " (ohne Iteration der Schubausnutzung)");
    } else {
      const double B = forces ? forces[7] : 0.0;
      // The imbalance is the acting B raised by the normal stress factor, less the B of the limit
      // state, converted from kNcm² to kNm². With B = 50000, f_sigma = 1.2 and B_lim = 40000 the
      // difference of 20000 prints as 2.000. Null forces count as B = 0.
      std::fprintf(f, "%sVerwölbungsungleichgewicht:  %sB = %.3f kNm╬/2╬r\n"_cp, p, kCapitalDelta,
                   (B * r.f_sigma - r.B_lim) * 0.0001);
      std::fprintf(f, "%sAusnutzung (ohne Verwölbungsgleichgewicht"_cp, p);
      if (r.flags & kPloNotIterated) std::fprintf(f, ", ohne Iteration der Schubausnutzung");
      std::fprintf(f, ")");
    }
    std::fprintf(f, ":  U╬\\%s,pl╬r = %.3f\n"_cp, kSigma, r.U);
  }
  return 1;
}
