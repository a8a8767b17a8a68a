#pragma once
// Envelopes at the design points of a landing plate. Every load combination
// is folded in at once: the plate-force envelope keeps, for each component,
// the whole vector (m_xx, m_yy, m_xy, q_x, q_y) of the combination that made
// that component extreme, so that the design gets consistent sets of forces.
// Deflections, support forces and group means keep plain extremes.
//
// Layout of a Landing_Envelope (50 doubles): maximum rows 0 .. 4, then
// minimum rows 0 .. 4, each row one plate-force vector.

// Empty envelope: all values 0, then element i of maximum row i at
// -3.4028234663852886e38 and element i of minimum row i at +3.4028...e38.
void Clear_Landing_Envelope(double* envelope);

// Folds one vector into the envelope. A strictly larger component i (for the
// minimum rows: strictly smaller) replaces the whole row i. On a tie the row
// keeps component i and takes each other component of the new vector whose
// magnitude is strictly larger.
void Update_Landing_Envelope(double* envelope, double m_xx, double m_yy, double m_xy,
                             double q_x, double q_y);

// Support extremes of one point and check: [0] largest force, [1] smallest
// force, [2] largest group mean. Mode 0 updates the two force extremes, any
// other mode the group mean.
void Update_Support_Extremes(double* extremes, double value, int mode);

// minimum == 0: stored = value when value > stored; otherwise stored = value
// when value < stored.
void Keep_Extreme(double value, double* stored, int minimum);
