#pragma once
// Aluminium block of a national-annex set (EN 1999-1-1): nine partial
// factors and the constant C of the elastic check.

#include <cstdint>
#include <cstdio>

inline constexpr int kNA_EC9_Version = 4;

struct NA_EC9_Block {
  int32_t extra_flag;  // the set's extra flag
  int32_t version;
  // 0 gamma_M0, 1 gamma_M1, 2 gamma_M2, 3 gamma_Mp, 4 gamma_Mw,
  // 5 gamma_Ms,ser, 6 gamma_Ms,ult, 7 gamma_Ma, 8 gamma_Mp,ser, 9 C
  double value[10];
};

void Init_NA_EC9_Block(NA_EC9_Block* block);
// The same values with extra_flag 1; returns the block (null for null).
NA_EC9_Block* Init_NA_EC9_Block_Marked(NA_EC9_Block* block);
void Set_NA_EC9_Extra(NA_EC9_Block* block, int number);
void Write_NA_EC9_Block(std::FILE* stream, const NA_EC9_Block* block);
void Read_NA_EC9_Block(std::FILE* stream, NA_EC9_Block* block);
// 1 for equal blocks (extra_flag and the ten values within 0.0001).
int Equal_NA_EC9_Blocks(const NA_EC9_Block* a, const NA_EC9_Block* b);
// extra_flag and the ten values; not the version.
void Copy_NA_EC9_Block(NA_EC9_Block* destination, const NA_EC9_Block* source);
