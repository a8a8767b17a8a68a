#pragma once
// Plate element library and the dense-matrix kernels it is built from.
//
// Every argument is taken by reference (arrays by their first element).
// Status: 0 success, 1 unknown (or not built) element type or a dimension
// outside 1..3, 2 degenerate geometry, 3 invalid mode of
// Element_Transformation.  Symmetric matrices are packed column by column:
// (i, j), i <= j, 1-based, at j(j-1)/2 + i.  General matrices column-major.
// Element freedoms per corner: w, βx, βy (βx, βy entering the curvatures
// κx = βx,x, κy = βy,y, κxy = βx,y + βy,x).
//
// Element types (Plate_Element_Types): 1 three-node and 2 four-node
// shear-deformable, 3 three-node and 4 four-node discrete-Kirchhoff.  The
// solver uses type 4 (the discrete-Kirchhoff quadrilateral); only type 4 is
// built, the other types answer status 1.

#include <cstdint>

extern const std::int32_t Plate_Element_Types[4][9];

void Element_Stiffness(const std::int32_t& type, const double* corners, const double* material,
                       std::int32_t& status, double* stiffness_packed);
void Element_Moments(const std::int32_t& type, const double* corners, const double* material,
                     const double* displacements, const std::int32_t& stride,
                     std::int32_t& status, double* results);
void Element_Shear_From_Moments(const std::int32_t& type, const double* corners,
                                const double* moments, const std::int32_t& in_stride,
                                const std::int32_t& out_stride, std::int32_t& status,
                                double* shear);
// Mode 1: internal rotations from the corner freedoms (16 x 12 for type 4);
// mode 2: deflections at the corners and the third points of the sides
// (12 x 12); mode 3: shear strains (shear-deformable types only).
void Element_Transformation(const std::int32_t& type, const double* corners,
                            const std::int32_t& mode, std::int32_t& status, double* matrix);
void Shape_Derivatives_Global(const double* coordinates, const std::int32_t& dimension,
                              const std::int32_t& geometry_count,
                              const std::int32_t& function_count, const double* geometry_deriv,
                              const double* function_deriv, std::int32_t& status,
                              double* global_deriv, double& determinant);
void Packed_Gram_Sum(const double* vectors, const std::int32_t& n, const double* weights,
                     const std::int32_t& points, double* packed);
void Packed_Isotropic_Stiffness(const double* gram, const std::int32_t& dimension,
                                const std::int32_t& functions, const std::int32_t& per_node,
                                const std::int32_t& first, const double& lambda,
                                const double& mu, double* target);
void Packed_Add_Scaled_Block(const double* block, const std::int32_t& components,
                             const std::int32_t& functions, const std::int32_t& per_node,
                             const std::int32_t& first, const double& factor, double* target);
double Dot_Strided(const double* x, const std::int32_t& sx, const double* y,
                   const std::int32_t& sy, const std::int32_t& n);
void Mat_Vec(const double* a, const double* x, double* y, const std::int32_t& m,
             const std::int32_t& n);
void Mat_T_Vec(const double* a, const double* x, double* y, const std::int32_t& m,
               const std::int32_t& n);
void Mat_Mat_T(const double* a, const double* b, double* c, const std::int32_t& m,
               const std::int32_t& k, const std::int32_t& n);
void Packed_Sym_Mat_Vec(const double* a, const double* x, double* y, const std::int32_t& n,
                        const std::int32_t& operation);
void Packed_Congruence(const double* a, const double* b, double* c, const std::int32_t& n,
                       const std::int32_t& m, const std::int32_t& operation, double* work);
// Column-packed source to the row-packed form of the profile assembly.
void Copy_Packed_Triangle(const double* source, double* target, const std::int32_t& n);

// Serendipity functions of the quadrilateral on -1..1 (8 values) and their
// derivatives ((d/dξ, d/dη) per function).
void Serendipity8(double xi, double eta, double* values, double* derivs);
