/*
 * Computes a member's slenderness and its allowed value and reports whether the limit is exceeded.
 * Check_Slenderness clears both results, picks a helper by code and compares what the helper left
 * in the record's inputs array, which holds inputs and results alike. Inconsistent inputs come
 * back through a status that decides between -1 results and leaving them as they stand. A K below
 * 0.001 is overwritten, so a caller reusing the record must reset it to receive alpha again.
 */
#include "stairs/analysis/slenderness.hpp"

#include <cmath>

#include "annex/na_ec2_block.hpp"

namespace {

constexpr double kFloatEps = 1.1920928955078125e-07;  // single-precision epsilon

// Status of a check: 0 consistent, -1 inconsistent (both results -1),
// -2 inconsistent (results as computed so far).
constexpr int kConsistent = 0;
constexpr int kMarkerInvalid = -1;
constexpr int kMarkerLeaveResults = -2;

int Check_Slenderness_EC2(double* in, const NA_EC2_Block* annex_block, int* status) {
  const double rho = in[kSlenderValueA];
  const double rho_c = in[kSlenderValueB];
  const double sqrt_fck = in[kSlenderValueC];
  const double span = in[kSlenderSpan];
  const double e_factor = in[kSlenderValueE];
  const double flange_ratio = in[kSlenderValueF];
  const double d = in[kSlenderDepth];
  const double eta = in[kSlenderEta];
  const double k = in[kSlenderK];

  // Without tension steel both results keep the caller's 0, so the check passes.
  if (rho < kFloatEps) return 0;
  const double rho0 = sqrt_fck * 1e-3;
  double ld = 0.0;
  if (rho <= rho0) {
    const double r = rho0 / rho;
    // Here r is at least 1, which keeps the power real: sqrt_fck 5 and rho 0.0025 give r = 2 and
    // 11 + 15 + 16 = 42.
    ld = 11.0 + 1.5 * sqrt_fck * r + 3.2 * sqrt_fck * std::pow(r - 1.0, 1.5);
  } else if (std::fabs(rho - rho_c) < kFloatEps || rho0 < kFloatEps || rho_c < 0.0) {
    *status = kMarkerInvalid;
    return 0;
  } else {
    ld = 11.0 + 1.5 * sqrt_fck * rho0 / (rho - rho_c) + sqrt_fck / 12.0 * std::sqrt(rho_c / rho0);
  }
  ld *= k;
  if (flange_ratio > 3.0) ld *= 0.8;
  if (e_factor > 0.001) ld *= e_factor;
  const bool bounded = annex_block != nullptr && annex_block->variant != 0;
  // The cap applies after the flange and stress factors but before eta, so 42 with K = 1 becomes
  // 35 * eta.
  in[kSlenderLimit] = bounded ? eta * std::fmin(ld, 35.0 * k) : eta * ld;
  // The ratio in the units of the record: span in m, depth in cm.
  if (d < 0.001) {
    *status = kMarkerInvalid;
    return 0;
  }
  in[kSlenderRatio] = 100.0 * span / d;
  return 0;
}

// Returns alpha; the ratio and limit go into the record.
double Check_Slenderness_DIN(double* in, int* status) {
  const double m1 = in[kSlenderValueA];
  const double m2 = in[kSlenderValueB];
  const double q = in[kSlenderValueC];
  const double span = in[kSlenderSpan];
  const double d = in[kSlenderDepth];
  const double eta = in[kSlenderEta];

  const double base = 35.0;
  in[kSlenderLimit] = base * eta;
  if (d < 0.001) {
    *status = kMarkerInvalid;
    return 0.0;
  }
  const double ql2 = q * span * span;
  double k = 0.0;
  // A negligible load leaves k at 0 and therefore alpha at 1.
  if (std::fabs(ql2) >= 0.001) k = m1 / ql2 + m2 / ql2;
  // At k = -5/24 the numerator of alpha reaches 0; below it alpha would turn negative.
  if (k < -5.0 / 24.0) {
    *status = kMarkerLeaveResults;
    return 0.0;
  }
  if (std::fabs(1.0 + 4.0 * k) < 0.001) {
    *status = kMarkerInvalid;
    return 0.0;
  }
  const double alpha = (1.0 + 4.8 * k) / (1.0 + 4.0 * k);
  in[kSlenderRatio] = 100.0 * alpha * span / d;
  return alpha;
}

}  // namespace

int Check_Slenderness(int code, Slenderness_Record* record, const NA_EC2_Block* annex_block) {
  if (record == nullptr) return 1;
  double* in = record->inputs;
  in[kSlenderRatio] = 0.0;
  in[kSlenderLimit] = 0.0;
  if (in[kSlenderEta] < 0.001) return 0;

  const bool ec2 = code == 2;
  int status = kConsistent;
  double alpha = 1.0;
  if (ec2) {
    Check_Slenderness_EC2(in, annex_block, &status);
  } else {
    alpha = Check_Slenderness_DIN(in, &status);
  }
  // A factor K passed as 0 hands back alpha (DIN 1045-1) or the status.
  if (in[kSlenderK] < 0.001) in[kSlenderK] = ec2 ? static_cast<double>(status) : alpha;

  if (status == kMarkerInvalid) {
    // A helper may already have stored a limit before it found the fault, so both places are
    // overwritten.
    in[kSlenderRatio] = -1.0;
    in[kSlenderLimit] = -1.0;
    return 1;
  }
  if (status == kMarkerLeaveResults) return 1;
  const double length = ec2 ? in[kSlenderSpan] : alpha * in[kSlenderSpan];
  return (length > 0.001 && in[kSlenderLimit] < in[kSlenderRatio]) ? 1 : 0;
}
