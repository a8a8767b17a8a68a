#pragma once
// Envelopes at the design points of a landing plate. Every load combination
// is folded in at once: the plate-force envelope keeps, for each component,
// the whole vector (m_xx, m_yy, m_xy, q_x, q_y) of the combination that made
// that component extreme, so that the design gets consistent sets of forces.
// Deflections, support forces and group means keep plain extremes.
//
// Layout of a Landing_Envelope (50 doubles): maximum rows 0 .. 4, then
// minimum rows 0 .. 4, each row one plate-force vector.

#include <cstddef>

// Empty envelope: all values 0, then element i of maximum row i at
// -3.4028234663852886e38 and element i of minimum row i at +3.4028...e38.
void Clear_Landing_Envelope(double* envelope);

// Relative tolerance of the envelope's comparisons (see below).
inline constexpr double kEnvelopeTieTolerance = 1e-9;
// The tie tolerance of two values: kEnvelopeTieTolerance times the larger
// magnitude, at least kEnvelopeTieTolerance. Values closer than that differ
// by rounding alone; the choices of the governing place among results
// (envelopes, the marked and the largest values of the documents) take them
// as equal, so the first keeps its place.
double Envelope_Tie_Tolerance(double a, double b);
// The tie tolerance of the documents' choices among design results (the
// marked extremes of the landing tables, the places of the largest
// reinforcement): kDocumentTieTolerance times the larger magnitude, at least
// kEnvelopeTieTolerance. The section designs reach their figures through
// iterations and branches that a rounding difference of the forces can move
// by a few parts in 1e8; the figures printed are the same.
inline constexpr double kDocumentTieTolerance = 1e-6;
double Document_Tie_Tolerance(double a, double b);

// Folds one vector into the envelope. A component i larger than the row's
// (for the minimum rows: smaller) by more than the tie tolerance replaces the
// whole row i. Within the tolerance it is a tie: the row keeps component i
// and takes each other component of the new vector whose magnitude is larger
// by more than the tolerance. The tolerance is kEnvelopeTieTolerance times
// the larger magnitude of the two values compared, at least 1 (kN/m, kNm/m):
// values that differ only by rounding tie, so the first combination keeps
// the row.
void Update_Landing_Envelope(double* envelope, double m_xx, double m_yy, double m_xy,
                             double q_x, double q_y);
// The fold of a run of vectors, each into its own envelope: vector n (five
// values) at vectors + n * vector_stride (doubles) into the envelope at
// envelopes + n * envelope_stride (bytes: envelopes in an array of records),
// as Update_Landing_Envelope folds each.
void Fold_Landing_Envelopes(int count, double* envelopes, std::ptrdiff_t envelope_stride,
                            const double* vectors, std::ptrdiff_t vector_stride);
// The same fold in its plain form, test by test as described above: the
// reference that Update_Landing_Envelope agrees with bit for bit (it tests
// the common case, a row that stays, first).
void Update_Landing_Envelope_Reference(double* envelope, double m_xx, double m_yy, double m_xy,
                                       double q_x, double q_y);

// Support extremes of one point and check: [0] largest force, [1] smallest
// force, [2] largest group mean. Mode 0 updates the two force extremes, any
// other mode the group mean.
void Update_Support_Extremes(double* extremes, double value, int mode);

// minimum == 0: stored = value when value > stored; otherwise stored = value
// when value < stored.
void Keep_Extreme(double value, double* stored, int minimum);

// The reaction of one support line in one load combination, as a wall
// takes it: a distributed load, linear from v_a at the line's start to v_e
// at its end, and the concentrated forces at the line's ends where these
// are corners of the plate.
//
// The line has n points at the positions s[0] = 0 < ... < s[n-1] = l along
// it with their point forces F (any unit of force; v in that unit per unit
// of s). Each point stands for the stretch halfway to its neighbours. The
// points at a corner end take the plate's concentrated corner force and are
// left out of the fit: the corner point, and its neighbour where that is
// out of line with the points beyond it by more than three times the
// line's typical point force, the median magnitude of the points away from
// the corners (the force couple with which the plate answers a joint
// moment that ends at a supported corner; the couple does not move that
// measure, however large it is). The concentrated force is what the zone
// carries beyond the distributed reaction there: for the corner point
// alone, the two points next to it give that by linear extrapolation of
// their intensities; next to a couple the points are disturbed by it, and
// the trapezoid, fitted to the rest of the line, carries on over the zone.
// The trapezoid has the resultant and the first moment of the distributed
// point forces (the points outside the zones and the distributed parts of
// the zones of a corner point alone), so that its resultant
// (v_a + v_e) l / 2 and the two corner forces add up to the sum of F.
// The trapezoid stands for the fitted points (the corner zones' forces are
// their own): an end of it lifts only where the fitted point next to that
// end lifts, whatever the corner points do. A trapezoid that would lift
// beside a bearing point is the triangle of the same resultant that ends
// at 0 there, and a zone's distributed part does not lift where both
// points it is extrapolated from bear. A line too short for corner zones keeps
// all its points in the trapezoid. Returns 1, or 0 when there are fewer
// than two points or no length.
struct Support_Line_Split {
  double start, end;                 // v_a, v_e
  double resultant;                  // (v_a + v_e) l / 2
  double corner_start, corner_end;   // concentrated end forces (0 where no corner)
};
int Split_Support_Line(int n, const double* s, const double* F, int start_corner,
                       int end_corner, Support_Line_Split* split);
