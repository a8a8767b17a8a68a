#pragma once
// The common work array of the plate solver and its kernels.
//
// Every kernel of the solver addresses one block of 8-byte values by 1-based
// positions: as reals A(1), A(2), ... and as 32-bit integers IA(1), IA(2), ...
// from the same start, so that integer position 2k - 1 shares its bytes with
// real position k.  The solver binds the block it was granted; tests bind an
// array of their own.  Single-threaded, process-wide.

#include <cstdint>

namespace fem {

extern double* work_base;      // real position 1 is work_base[0]
extern std::int64_t work_size;  // number of reals bound

inline double& A(std::int64_t k) { return work_base[k - 1]; }
inline std::int32_t& IA(std::int64_t k) {
  return reinterpret_cast<std::int32_t*>(work_base)[k - 1];
}
inline double* AP(std::int64_t k) { return work_base + (k - 1); }
inline std::int32_t* IAP(std::int64_t k) {
  return reinterpret_cast<std::int32_t*>(work_base) + (k - 1);
}

}  // namespace fem

// Binds the work array (count reals); a null base unbinds it.
void Fem_Bind_Work_Area(double* base, std::int64_t count);
