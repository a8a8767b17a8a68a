#pragma once
// Bedding, anchor-zone, ramp and smoothing kernels on rectangular 4-node
// elements (nodes counter-clockwise from the corner (0, 0) of the unit
// square).  All but Gauss_Kernel_Weight take their arguments by reference.

#include <cstdint>

// 49-point Gauss rule on the unit square: xi, eta, N1..N4, weight.
struct Bedding_Gauss_Point {
  double xi, eta, n[4], weight;
};
extern const Bedding_Gauss_Point* const Bedding_Gauss_Table;  // 49 points

void Integrate_Bedding_Contact(double& fraction, double* weights, double* loads,
                               const double* deflections, const std::int32_t* nodes,
                               const double& threshold);
void Anchor_Spread_Weights(const double& dx, const double& dy, const double& hx,
                           const double& hy, const double& r0, const double& outer,
                           double* weights, std::int32_t& flag);
void Ramp_Value(const double& a, const double& b, const std::int32_t& i, const std::int32_t& n,
                double& out);
double Gauss_Kernel_Weight(double x0, double y0, double xc, double yc, double hx, double hy,
                           double s, double outer);
