// Result blocks of a staircase calculation: empty envelopes, the clearing
// of every block and the flight actions as a landing receives them.
#include "stairs/analysis/result_blocks.hpp"

void Init_Landing_Envelope(double* envelope) {
  if (!envelope) return;
  for (int k = 0; k < 50; ++k) envelope[k] = 0.0;
  for (int i = 0; i < 5; ++i) {
    envelope[i * 5 + i] = -kLandingEnvelopeStart;
    envelope[25 + i * 5 + i] = kLandingEnvelopeStart;
  }
}

void Clear_All_Result_Blocks(Stairs_Record* record) {
  if (!record) return;
  // Every block, not only those of the last count: a staircase with fewer
  // flights than before must not keep the old arrays and values.
  for (auto& block : record->flight_results) Clear_Flight_Result_Block(&block);
  for (auto& block : record->landing_results) Clear_Landing_Result_Block(&block);
  record->calc_state = 0;
  record->landing_result_count = 0;
}

void Map_Flight_End_To_Landing(const double* c, int end, int rigid, double* w) {
  if (!c || !w) return;
  if (end == 0) {
    // Foot: the moments change sign (minimum and maximum trade places), the
    // shear forces keep it.
    if (rigid) {
      w[2] = -c[12];
      w[3] = c[13];
      w[12] = -c[2];
      w[13] = c[3];
    }
    w[4] = c[4];
    w[5] = -c[5];
    w[14] = c[14];
    w[15] = -c[15];
  } else {
    // Head: moments and shear forces change sign.
    if (rigid) {
      w[6] = -c[16];
      w[7] = -c[17];
      w[16] = -c[6];
      w[17] = -c[7];
    }
    w[8] = -c[18];
    w[9] = -c[19];
    w[18] = -c[8];
    w[19] = -c[9];
  }
}

void Reverse_Flight_Checks(const double* c, double* r) {
  if (!c || !r || c == r) return;
  // Per end and extreme (offset 0 the minima, 10 the maxima): the moment
  // extreme with its shear, then the shear extreme with its moment.
  for (int base = 0; base <= 10; base += 10) {
    const int other = 10 - base;
    r[base + 0] = c[base + 1];
    r[base + 1] = c[base + 0];
    for (int end = 0; end < 2; ++end) {
      const int to = base + (end == 0 ? 2 : 6);
      const int from = base + (end == 0 ? 6 : 2);
      const int from_other = other + (end == 0 ? 6 : 2);
      r[to + 0] = c[from + 0];
      r[to + 1] = -c[from + 1];
      r[to + 2] = -c[from_other + 2];
      r[to + 3] = c[from_other + 3];
    }
  }
}
