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
// solver uses type 4 (the discrete-Kirchhoff quadrilateral).  Each type names
// its integration rules (columns 4 to 6 of its row: results at the corners,
// stiffness, shear part) in Element_Rules.

#include <cstdint>

extern const std::int32_t Plate_Element_Types[4][9];

// Integration and evaluation rules, one row of 5 per rule (26 rules): number
// of points; offsets into Element_Rule_Values of the weights, the shape
// values, the derivatives of the interpolation functions and the derivatives
// of the geometry functions.  The first value of a block lies at index
// offset (0-based), that is position offset + 1; an offset of 0 marks a block
// the rule does not carry (no weights for evaluation at the corners).  Values
// are stored function by function per point, derivatives as (d/dξ, d/dη)
// pairs function by function (one value per function on a line), point after
// point.  Local coordinates: -1..1 on lines and quadrilaterals, 0..1 (area
// coordinates) on triangles.
extern const std::int32_t (&Element_Rules)[26][5];
extern const double* const Element_Rule_Values;
extern const std::int32_t Element_Rule_Value_Count;

void Element_Stiffness(const std::int32_t& type, const double* corners, const double* material,
                       std::int32_t& status, double* stiffness_packed);
void Element_Moments(const std::int32_t& type, const double* corners, const double* material,
                     const double* displacements, const std::int32_t& stride,
                     std::int32_t& status, double* results);
// The same moments; the shear slots (3 and 4 of each corner) may be left
// as they were, for callers that take the shear from the smoothed moments.
void Element_Moments_Without_Shear(const std::int32_t& type, const double* corners,
                                   const double* material, const double* displacements,
                                   const std::int32_t& stride, std::int32_t& status,
                                   double* results);
void Element_Shear_From_Moments(const std::int32_t& type, const double* corners,
                                const double* moments, const std::int32_t& in_stride,
                                const std::int32_t& out_stride, std::int32_t& status,
                                double* shear);
// Mode 1: internal rotations from the corner freedoms (discrete-Kirchhoff:
// βx, βy at each corner and side midpoint, 16 x 12 for type 4, 12 x 9 for
// type 3; shear-deformable: the corner rotations, 2n x 3n for n corners);
// mode 2: deflections along the sides (discrete-Kirchhoff: w at the corner
// and at the two third points of each side, 3n x 3n; shear-deformable: w at
// the corner and at the side midpoint, 2n x 3n); mode 3 (shear-deformable
// only, else status 3): the Cartesian shear strains γx, γy at each corner
// from the tangential strains of its two sides, 2n x 3n.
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
