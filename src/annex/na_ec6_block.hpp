#pragma once
// Masonry block of a national-annex set: the partial factors gamma_M of
// EN 1996-1-1 2.4.3 and 2.4.4.

#include <cstdint>
#include <cstdio>

struct NA_EC6_Block {
  int32_t variant;         // the set's extra flag after loading
  double gamma_M;          // ultimate limit state, persistent and transient
  double gamma_M_acc;      // accidental
  double gamma_M_seismic;  // seismic
  double gamma_M_sls;      // serviceability limit state
};

// EN 1996 values.  Nothing for null.
void Init_NA_EC6_Block(NA_EC6_Block* block);
// German annex values; returns the block.
NA_EC6_Block* Init_NA_EC6_Block_German(NA_EC6_Block* block);
// Section body behind "#EC6" (file version 1).
void Write_NA_EC6_Block(std::FILE* stream, const NA_EC6_Block* block);
// Reads a section body.  The block is reset to the EN 1996 values first, so
// that a damaged or empty section never leaves a factor of zero.
void Read_NA_EC6_Block(std::FILE* stream, NA_EC6_Block* block);
void Set_NA_EC6_Variant(NA_EC6_Block* block, int value);
// 1 for equal blocks (variant and the four factors within 0.0001), else 0.
int Equal_NA_EC6_Block(const NA_EC6_Block* a, const NA_EC6_Block* b);
void Copy_NA_EC6_Block(NA_EC6_Block* destination, const NA_EC6_Block* source);
