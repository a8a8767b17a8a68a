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
