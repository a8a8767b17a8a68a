#include "stairs/envelopes.hpp"

#include <cmath>

#include "stairs/result_blocks.hpp"

namespace {

constexpr int kComponents = 5;

// One row of the envelope against the new vector v; `better` tells whether
// component i of v beats the row's.
template <typename Better>
void Update_Row(double* row, const double* v, int i, Better better) {
  if (better(v[i], row[i])) {
    for (int j = 0; j < kComponents; ++j) row[j] = v[j];
  } else if (v[i] == row[i]) {
    for (int j = 0; j < kComponents; ++j)
      if (j != i && std::fabs(v[j]) > std::fabs(row[j])) row[j] = v[j];
  }
}

}  // namespace

void Clear_Landing_Envelope(double* envelope) {
  if (envelope) Init_Landing_Envelope(envelope);
}

void Update_Landing_Envelope(double* envelope, double m_xx, double m_yy, double m_xy,
                             double q_x, double q_y) {
  if (!envelope) return;
  const double v[kComponents] = {m_xx, m_yy, m_xy, q_x, q_y};
  for (int i = 0; i < kComponents; ++i)
    Update_Row(envelope + kComponents * i, v, i, [](double a, double b) { return a > b; });
  for (int i = 0; i < kComponents; ++i)
    Update_Row(envelope + kComponents * (kComponents + i), v, i,
               [](double a, double b) { return a < b; });
}

void Update_Support_Extremes(double* extremes, double value, int mode) {
  if (!extremes) return;
  if (mode == 0) {
    if (value > extremes[0]) extremes[0] = value;
    if (value < extremes[1]) extremes[1] = value;
  } else if (value > extremes[2]) {
    extremes[2] = value;
  }
}

void Keep_Extreme(double value, double* stored, int minimum) {
  if (!stored) return;
  if (minimum == 0 ? value > *stored : value < *stored) *stored = value;
}
