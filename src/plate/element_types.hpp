#pragma once
// Element types 1 to 3 of the plate element library (the two shear-deformable
// types and the discrete-Kirchhoff triangle).  Called by the public entries of
// element.hpp, which keep type 4 on its own path; the arguments are those of
// the public entries, the type already known to lie in 1..3.

#include <cstdint>

// The rigidities of a plate of material {E, ν, t}: λ = ν E t³ / (12 (1 + ν) (1 - ν)),
// μ = E t³ / (24 (1 + ν)), the bending rigidity D = E t³ / (12 (1 - ν²)), ν and the
// shear rigidity (5/6) G t = 5 E t / (12 (1 + ν)).
struct Plate_Rigidities {
  double lambda, mu, d, nu, shear;
};
Plate_Rigidities Plate_Material(const double* m);

void Typed_Element_Stiffness(std::int32_t type, const double* corners, const double* material,
                             std::int32_t& status, double* stiffness_packed);
void Typed_Element_Moments(std::int32_t type, const double* corners, const double* material,
                           const double* displacements, std::int32_t stride,
                           std::int32_t& status, double* results);
void Typed_Element_Shear_From_Moments(std::int32_t type, const double* corners,
                                      const double* moments, std::int32_t in_stride,
                                      std::int32_t out_stride, std::int32_t& status,
                                      double* shear);
void Typed_Element_Transformation(std::int32_t type, const double* corners, std::int32_t mode,
                                  std::int32_t& status, double* matrix);

// Rows of a transformation matrix (column-major, rows rows) for side k of a
// plate element, from corner k (freedoms wk..wk+2: w, βx, βy) to the next
// corner (wk1..wk1+2) along (dx, dy) of length len.
// Rows 4k, 4k+1: the corner rotations; rows 4k+2, 4k+3: the rotations at the
// side midpoint from the Kirchhoff condition along the side.
void Side_Kirchhoff_Rows(double* matrix, int rows, int k, int wk, int wk1, double dx, double dy,
                         double len);
// Rows 3k..3k+2: w at the corner and at the third points of the side (cubic
// Hermite along it).
void Side_Third_Point_Rows(double* matrix, int rows, int k, int wk, int wk1, double dx, double dy);
