#pragma once
// Slenderness check of a flexural member: span-to-depth ratio by EN 1992-1-1
// 7.4.2 with the annex factor K, or l_i/d of DIN 1045-1 with l_i = alpha * l.

#include "rcdesign/caller_records.hpp"

struct NA_EC2_Block;

// Places of the check's values in Slenderness_Record::inputs (span in m,
// depths in cm).
enum Slenderness_Input : int {
  kSlenderValueA = 0,  // EC2: tension ratio rho;   DIN: moment at the first end
  kSlenderValueB,      // EC2: compression ratio rho'; DIN: moment at the second end
  kSlenderValueC,      // EC2: sqrt(fck);           DIN: load q of the span
  kSlenderSpan,        // span l (m)
  kSlenderValueE,      // EC2: 310 / sigma_s (0 = not applied)
  kSlenderValueF,      // EC2: b / b_w
  kSlenderDepth,       // effective depth d (cm)
  kSlenderEta,         // lightweight-concrete factor; < 0.001 skips the check
  kSlenderK,           // EC2: structural factor K; DIN: receives alpha when 0
  kSlenderRatio,       // result: computed slenderness
  kSlenderLimit,       // result: allowed slenderness
};
// Places in Slenderness_Record::options.
enum Slenderness_Option : int {
  kSlenderMode = 0,     // 0 the slenderness check
  kSlenderSystemKind,   // 0 a span with end moments
  kSlenderLimitKind,    // 0 the general limit
};

// Code 2 EN 1992-1-1, any other DIN 1045-1. The annex block bounds the EC2
// limit to 35 K when present with a nonzero first word. 1 when the ratio
// exceeds the limit or the inputs are inconsistent, else 0.
int Check_Slenderness(int code, Slenderness_Record* record, const NA_EC2_Block* annex_block);
