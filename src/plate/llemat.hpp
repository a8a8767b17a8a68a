#pragma once
// Lines of the plate model across the element grid: line beams, line loads,
// the sample points of the line plane fit and the fit itself.  Every argument
// by reference; work-array data by their positions (fem_work.hpp): ka, ks,
// kscratch, kload, ksample, xy, field real positions; km, lm, conn integer
// positions.  The lines come from the solver's line table (fem_state.hpp).
//
// A line that leaves the plate is clipped to it; the load of the part outside
// is not applied and is added to the solver's lost line load.

#include <cstdint>

void llemat(const std::int32_t& type, const double* corners, const std::int32_t& ka,
            const std::int32_t& km, const std::int32_t& ks, const std::int32_t& kscratch,
            const std::int32_t& lm, const double* material, const std::int32_t& conn,
            const std::int32_t& nx, const std::int32_t& ny, const double& hx, const double& hy,
            const double& lambda, const std::int32_t& kload, double* fit,
            const std::int32_t& ksample, std::int32_t& sample_count,
            const std::int32_t& stride);

void Line_Plane_Fit(const std::int32_t& conn, const std::int32_t& elements,
                    const std::int32_t& xy, const std::int32_t& field,
                    const std::int32_t& sample_count, const std::int32_t& ksample,
                    const std::int32_t& stride, const double* fit, double* plane);

// Twin walk over the same pieces on a solution (no caller); clears the two
// per-element arrays (nx * ny values each) and divides the second by the
// first where that is positive.
void llschn(const std::int32_t& type, const double* corners, const double* material,
            const std::int32_t& conn, const std::int32_t& nx, const std::int32_t& ny,
            const double& hx, const double& hy, const double& lambda,
            const std::int32_t& ksolution, const std::int32_t& kweights,
            const std::int32_t& kvalues);

// Adds factor * weight * (field - plane) of each sample point to the
// deflection freedoms of its element's nodes (no caller).
void Line_Plane_Forces(const std::int32_t& conn, const std::int32_t& xy, const double& factor,
                       const double* plane, const std::int32_t& ksample,
                       const std::int32_t& sample_count, const std::int32_t& stride,
                       const std::int32_t& field, const std::int32_t& kload);
