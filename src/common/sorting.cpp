#include "common/sorting.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/memory.hpp"
#include "common/numeric.hpp"

namespace {

const double* g_values = nullptr;
const int* g_int_values = nullptr;

int Tolerant(double a, double b) {
  double d = a - b;
  if (d > -1e-5 && d < 1e-5) return 0;
  return a > b ? 1 : -1;
}

void Sort_Index_Impl(int n, const double* values, int* idx, int ascending) {
  if (n < 1) return;
  const double* saved = g_values;
  g_values = values;
  for (int i = 0; i < n; ++i) idx[i] = i;
  Safe_Sort(idx, static_cast<std::size_t>(n), sizeof(int),
            ascending ? Compare_Value_Ascending : Compare_Value_Descending);
  g_values = saved;
}

}  // namespace

void Safe_Sort(void* base, std::size_t n, std::size_t size, Compare_Fn cmp) {
  if (n < 2 || size == 0) return;
  auto* a = static_cast<unsigned char*>(base);
  std::vector<unsigned char> tmp(n * size);
  unsigned char* src = a;
  unsigned char* dst = tmp.data();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      std::size_t mid = lo + width < n ? lo + width : n;
      std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        if (cmp(src + j * size, src + i * size) < 0)
          std::memcpy(dst + (k++) * size, src + (j++) * size, size);
        else
          std::memcpy(dst + (k++) * size, src + (i++) * size, size);
      }
      if (i < mid) std::memcpy(dst + k * size, src + i * size, (mid - i) * size), k += mid - i;
      if (j < hi) std::memcpy(dst + k * size, src + j * size, (hi - j) * size);
    }
    unsigned char* t = src;
    src = dst;
    dst = t;
  }
  if (src != a) std::memcpy(a, src, n * size);
}

int Compare_Value_Ascending(const void* a, const void* b) {
  return Tolerant(g_values[*static_cast<const int*>(a)], g_values[*static_cast<const int*>(b)]);
}

int Compare_Value_Descending(const void* a, const void* b) {
  return Tolerant(g_values[*static_cast<const int*>(b)], g_values[*static_cast<const int*>(a)]);
}

int Compare_Int_Value_Ascending(const void* a, const void* b) {
  int va = g_int_values[*static_cast<const int*>(a)];
  int vb = g_int_values[*static_cast<const int*>(b)];
  return va == vb ? 0 : va > vb ? 1 : -1;
}

int Compare_Int_Value_Descending(const void* a, const void* b) {
  return Compare_Int_Value_Ascending(b, a);
}

int Compare_Doubles_Ascending(const void* a, const void* b) {
  return Tolerant(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Compare_Doubles_Descending(const void* a, const void* b) {
  return Tolerant(*static_cast<const double*>(b), *static_cast<const double*>(a));
}

void Sort_Index_Ascending(const double* values, int* idx, int n) {
  Sort_Index_Impl(n, values, idx, 1);
}

void Sort_Index(int n, const double* values, int* idx, int ascending) {
  Sort_Index_Impl(n, values, idx, ascending);
}

void Sort_Index_Int(int n, const int* values, int* idx, int ascending) {
  if (n < 1) return;
  const int* saved = g_int_values;
  g_int_values = values;
  for (int i = 0; i < n; ++i) idx[i] = i;
  Safe_Sort(idx, static_cast<std::size_t>(n), sizeof(int),
            ascending ? Compare_Int_Value_Ascending : Compare_Int_Value_Descending);
  g_int_values = saved;
}

void Sort_Doubles(int n, double* values, int ascending) {
  if (n < 2) return;
  Safe_Sort(values, static_cast<std::size_t>(n), sizeof(double),
            ascending ? Compare_Doubles_Ascending : Compare_Doubles_Descending);
}

int Sort_Unique_Doubles(int n, double* values, int ascending, int decimals) {
  if (n < 1) return 0;
  Sort_Doubles(n, values, ascending);
  auto* kept = static_cast<double*>(
      Mem_Realloc_Counted(nullptr, sizeof(double) * static_cast<std::size_t>(n), 0));
  int count = 0;
  kept[count++] = values[0];
  for (int i = 1; i < n; ++i)
    if (Round_Decimals(std::abs(values[i] - values[i - 1]), decimals) != 0) kept[count++] = values[i];
  std::memcpy(values, kept, sizeof(double) * static_cast<std::size_t>(count));
  Mem_Free_Null(&kept);
  return count;
}

void Sort_Point_Pairs(int n, double* xs, int ascending, double* ys, int tie_sort, int decimals) {
  if (n <= 0) return;
  std::size_t bytes = sizeof(double) * static_cast<std::size_t>(n);
  auto* cx = static_cast<double*>(Mem_Realloc_Counted(nullptr, bytes, 0));
  auto* cy = static_cast<double*>(Mem_Realloc_Counted(nullptr, bytes, 0));
  auto* idx = static_cast<int*>(Mem_Realloc_Counted(nullptr, sizeof(int) * static_cast<std::size_t>(n), 0));
  std::memcpy(cx, xs, bytes);
  std::memcpy(cy, ys, bytes);
  Sort_Index(n, cx, idx, ascending);
  if (tie_sort > 0) {
    const double* saved = g_values;
    g_values = cy;
    int i = 0;
    while (i < n) {
      int j = i;
      while (j + 1 < n && Round_Decimals(cx[idx[j + 1]] - cx[idx[j]], decimals) == 0) ++j;
      if (j > i) Safe_Sort(idx + i, static_cast<std::size_t>(j - i + 1), sizeof(int), Compare_Value_Ascending);
      i = j + 1;
    }
    g_values = saved;
  }
  for (int k = 0; k < n; ++k) {
    xs[k] = cx[idx[k]];
    ys[k] = cy[idx[k]];
  }
  Mem_Free_Null(&idx);
  Mem_Free_Null(&cy);
  Mem_Free_Null(&cx);
}

int Find_Extreme_Index(int n, const double* values, int want_max) {
  if (n < 2) return 0;
  int best = 0;
  for (int i = 1; i < n; ++i) {
    if (want_max ? values[i] > values[best] : values[i] < values[best]) best = i;
  }
  return best;
}
