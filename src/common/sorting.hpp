#pragma once
// Tolerant comparators, index sorts, sorts of double arrays and extremes.
//
// The tolerant comparators (equal within 1e-5) are no strict weak ordering;
// every sort here uses Safe_Sort, a merge sort that stays within its array
// whatever the comparator answers.  The index sorts keep their value array
// in a module slot while they run: one index sort at a time.

#include <cstddef>

// qsort-style comparator.
using Compare_Fn = int (*)(const void* a, const void* b);
// Sorts n elements of the given size (stable merge sort).  Never reads or
// writes outside the array, also for an inconsistent comparator.
void Safe_Sort(void* base, std::size_t n, std::size_t size, Compare_Fn cmp);

// On pointers to two int indices into the slot's values.
int Compare_Value_Ascending(const void* a, const void* b);
int Compare_Value_Descending(const void* a, const void* b);
int Compare_Int_Value_Ascending(const void* a, const void* b);
int Compare_Int_Value_Descending(const void* a, const void* b);
// On pointers to two doubles.
int Compare_Doubles_Ascending(const void* a, const void* b);
int Compare_Doubles_Descending(const void* a, const void* b);

// Fills idx with 0..n-1 and orders it by the values (values untouched).
void Sort_Index_Ascending(const double* values, int* idx, int n);
void Sort_Index(int n, const double* values, int* idx, int ascending);
void Sort_Index_Int(int n, const int* values, int* idx, int ascending);
void Sort_Doubles(int n, double* values, int ascending);
// Sorts and drops each value whose distance to its sorted predecessor rounds
// to 0 at the decimals; returns the count kept (compacted to the front).
int Sort_Unique_Doubles(int n, double* values, int ascending, int decimals);
// Reorders xs and ys together by x; with tie_sort > 0 runs of equal x (at
// the decimals) are ordered by ascending y.
void Sort_Point_Pairs(int n, double* xs, int ascending, double* ys, int tie_sort, int decimals);
// Index of the largest (want_max != 0) or smallest value; ties keep the first.
int Find_Extreme_Index(int n, const double* values, int want_max);
