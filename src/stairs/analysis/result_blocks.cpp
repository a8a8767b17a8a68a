// Result blocks of a staircase calculation: empty envelopes, the clearing
// of every block and the flight actions as a landing receives them.
#include "stairs/analysis/result_blocks.hpp"

#include "stairs/model/result_layout.hpp"

void Init_Landing_Envelope(double* envelope) {
  if (!envelope) return;
  for (int k = 0; k < kLandingEnvelopeValues; ++k) envelope[k] = 0.0;
  for (int i = 0; i < kPlateComponents; ++i) {
    envelope[Landing_Envelope_Place(kMaximum, i, i)] = -kLandingEnvelopeStart;
    envelope[Landing_Envelope_Place(kMinimum, i, i)] = kLandingEnvelopeStart;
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
  // Foot: the moments change sign (minimum and maximum trade places), the
  // shear forces keep it. Head: moments and shear forces change sign.
  const int e = end == 0 ? 0 : 1;
  const double sign = e == 0 ? 1.0 : -1.0;
  for (int x = kMinimum; x <= kMaximum; ++x) {
    const int other = kMaximum - x;
    if (rigid) {
      w[Flight_Check_End(x, e, kEndMomentAtM)] = -c[Flight_Check_End(other, e, kEndMomentAtM)];
      w[Flight_Check_End(x, e, kEndShearAtM)] = sign * c[Flight_Check_End(other, e, kEndShearAtM)];
    }
    const int from = end == 0 ? x : other;
    w[Flight_Check_End(x, e, kEndShearAtV)] = sign * c[Flight_Check_End(from, e, kEndShearAtV)];
    w[Flight_Check_End(x, e, kEndMomentAtV)] = -c[Flight_Check_End(from, e, kEndMomentAtV)];
  }
}

void Reverse_Flight_Checks(const double* c, double* r) {
  if (!c || !r || c == r) return;
  // Per extreme and end: the moment extreme with its shear, then the shear
  // extreme with its moment; a reversed shear turns its extremes round.
  for (int x = kMinimum; x <= kMaximum; ++x) {
    const int other = kMaximum - x;
    r[Flight_Check_Support(x, 0)] = c[Flight_Check_Support(x, 1)];
    r[Flight_Check_Support(x, 1)] = c[Flight_Check_Support(x, 0)];
    for (int end = 0; end < 2; ++end) {
      const int from = 1 - end;
      r[Flight_Check_End(x, end, kEndMomentAtM)] = c[Flight_Check_End(x, from, kEndMomentAtM)];
      r[Flight_Check_End(x, end, kEndShearAtM)] = -c[Flight_Check_End(x, from, kEndShearAtM)];
      r[Flight_Check_End(x, end, kEndShearAtV)] = -c[Flight_Check_End(other, from, kEndShearAtV)];
      r[Flight_Check_End(x, end, kEndMomentAtV)] = c[Flight_Check_End(other, from, kEndMomentAtV)];
    }
  }
}
