// Aluminium block of a national-annex set and its "#EC9" section.

#include "annex/na_ec9_block.hpp"

#include <cmath>

// Holds the defaults, the versioned text form and the comparison of the aluminium values. Writing
// uses the current version, while reading accepts older, shorter sections and fills what they lack
// from the defaults set here.
void Init_NA_EC9_Block(NA_EC9_Block* b) {
  if (!b) return;
  static const double standard[10] = {1.10, 1.10, 1.25, 1.25, 1.25, 1.10, 1.25, 3.00, 1.00, 1.20};
  b->extra_flag = 0;
  b->version = kNA_EC9_Version;
  for (int i = 0; i < 10; ++i) b->value[i] = standard[i];
}

NA_EC9_Block* Init_NA_EC9_Block_Marked(NA_EC9_Block* b) {
  if (!b) return nullptr;
  Init_NA_EC9_Block(b);
  b->extra_flag = 1;
  return b;
}

void Set_NA_EC9_Extra(NA_EC9_Block* b, int number) {
  if (b) b->extra_flag = number;
}

// Writes the constant kNA_EC9_Version and not the block's version, since the layout written is the
// current one even for a block read from an older section.
void Write_NA_EC9_Block(std::FILE* f, const NA_EC9_Block* b) {
  if (!f || !b) return;
  if (std::fprintf(f, " %d\n", kNA_EC9_Version) < 0) return;
  if (std::fprintf(f, " %d\n", static_cast<int>(b->extra_flag)) < 0) return;
  for (int i = 0; i < 9; ++i)
    if (std::fprintf(f, " %lf%s", b->value[i], i == 8 ? "\n" : "") < 0) return;
  std::fprintf(f, " %lf\n", b->value[9]);
}

void Read_NA_EC9_Block(std::FILE* f, NA_EC9_Block* b) {
  if (!f || !b) return;
  Init_NA_EC9_Block(b);
  int version = 0, extra = 0;
  if (std::fscanf(f, "%d", &version) != 1 || std::fscanf(f, "%d", &extra) != 1) return;
  b->version = version;
  b->extra_flag = extra;
  if (version < 1) return;
  auto read = [f, b](int i) { return std::fscanf(f, "%lf", &b->value[i]) == 1; };
  // From version 4 on value[1] has its own number. Older sections hold one number for both, so
  // 1.15 followed by 1.30 gives 1.15, 1.15, 1.30.
  if (version > 3) {
    if (!read(0) || !read(1) || !read(2)) return;
  } else {
    if (!read(0)) return;
    b->value[1] = b->value[0];
    if (!read(2)) return;
  }
  // Version 1 ends after value[3], version 2 after value[8]; the constant C comes with version 3.
  if (!read(3) || version == 1) return;
  for (int i = 4; i <= 8; ++i)
    if (!read(i)) return;
  if (version == 2) return;
  read(9);
}

int Equal_NA_EC9_Blocks(const NA_EC9_Block* a, const NA_EC9_Block* b) {
  if (!a || !b || a->extra_flag != b->extra_flag) return 0;
  for (int i = 0; i < 10; ++i)
    if (!(std::fabs(a->value[i] - b->value[i]) <= 0.0001)) return 0;
  return 1;
}

void Copy_NA_EC9_Block(NA_EC9_Block* d, const NA_EC9_Block* s) {
  if (!d || !s) return;
  d->extra_flag = s->extra_flag;
  for (int i = 0; i < 10; ++i) d->value[i] = s->value[i];
}
