// Masonry block of a national-annex set and its "#EC6" section.

#include "annex/na_ec6_block.hpp"

#include <cmath>

// Holds the defaults, the text form and the comparison of the masonry factors. Reading starts from
// the defaults set here, so a section that breaks off leaves usable factors. Writer and reader
// share one order: version, variant, then the four factors, with the serviceability factor last.
void Init_NA_EC6_Block(NA_EC6_Block* b) {
  if (!b) return;
  b->variant = 0;
  b->gamma_M = 1.5;
  b->gamma_M_acc = 1.5;
  b->gamma_M_seismic = 1.5;
  b->gamma_M_sls = 1.0;
}

NA_EC6_Block* Init_NA_EC6_Block_German(NA_EC6_Block* b) {
  if (!b) return nullptr;
  b->variant = 1;
  b->gamma_M = 1.5;
  b->gamma_M_acc = 1.3;
  b->gamma_M_seismic = 1.2;
  b->gamma_M_sls = 1.0;
  return b;
}

// Stops at the first failed write; the caller gets no result and has to check the stream itself.
void Write_NA_EC6_Block(std::FILE* f, const NA_EC6_Block* b) {
  if (!f || !b) return;
  if (std::fprintf(f, " %d\n", 1) < 0) return;
  if (std::fprintf(f, " %d", static_cast<int>(b->variant)) < 0) return;
  const double v[] = {b->gamma_M, b->gamma_M_acc, b->gamma_M_seismic};
  for (double x : v)
    if (std::fprintf(f, " %lf", x) < 0) return;
  std::fprintf(f, " %lf\n", b->gamma_M_sls);
}

void Read_NA_EC6_Block(std::FILE* f, NA_EC6_Block* b) {
  if (!f || !b) return;
  // Reset to the code's values rather than to zero: the masonry strengths
  // divide by these factors.
  Init_NA_EC6_Block(b);
  int version = 0, variant = 0;
  if (std::fscanf(f, "%d", &version) != 1 || std::fscanf(f, "%d", &variant) != 1) return;
  // Variant is stored only after this test, so a version below 1 leaves the defaults complete.
  if (version < 1) return;
  b->variant = variant;
  double* v[] = {&b->gamma_M, &b->gamma_M_acc, &b->gamma_M_seismic, &b->gamma_M_sls};
  // Factors read before a failure stay: after 1.4 and then a word, gamma_M is 1.4 and the others
  // keep 1.5, 1.5 and 1.0.
  for (double* p : v) {
    double x = 0;
    if (std::fscanf(f, "%lf", &x) != 1) return;
    *p = x;
  }
}

void Set_NA_EC6_Variant(NA_EC6_Block* b, int value) {
  if (b) b->variant = value;
}

int Equal_NA_EC6_Block(const NA_EC6_Block* a, const NA_EC6_Block* b) {
  if (!a || !b || a->variant != b->variant) return 0;
  const double av[] = {a->gamma_M, a->gamma_M_acc, a->gamma_M_seismic, a->gamma_M_sls};
  const double bv[] = {b->gamma_M, b->gamma_M_acc, b->gamma_M_seismic, b->gamma_M_sls};
  // The negated comparison also makes a NaN count as unequal.
  for (int i = 0; i < 4; ++i)
    if (!(std::fabs(av[i] - bv[i]) <= 0.0001)) return 0;
  return 1;
}

void Copy_NA_EC6_Block(NA_EC6_Block* d, const NA_EC6_Block* s) {
  if (!d || !s) return;
  *d = *s;
}
