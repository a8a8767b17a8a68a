#pragma once
// Integrals along a straight piece of a line inside one plate element: beam
// stiffness, consistent line-load vector and end deflections, formed from
// polynomial shape-function tables and exact one-dimensional integrals.
// Every argument by reference.  Status 0 success, 1 for an element type
// without 4 corners (anything but types 2 and 4) or a piece length of 0 or
// less, otherwise the status of Element_Transformation.
//
// Type 4 (discrete-Kirchhoff): rotations by the quadratic serendipity
// functions, deflections by the cubic ones through corners and side third
// points.  Type 2 (shear-deformable): bilinear rotations, deflections by the
// quadratic serendipity functions through corners and side midpoints, and
// the beam adds the rotational restraint k on the shear strain along the
// line, L · k · ∫ (c γx + s γy)² (corner strains of the element's assumed
// shear field, linear between the piece's ends).
//
// Piece ends: (ξ1, η1, ξ2, η2), local coordinates 0..1 of the element.
// Piece data: length L, direction cosines c and s, bending stiffness A,
// torsional stiffness B, rotational restraint k (type 2 only).

#include <cstdint>

struct Polynom_Table {
  const char* name;
  const double* values;
  const std::int16_t* sizes;  // polynomial: coefficients, 1, variables, degree
                              // integral: order, 1, 0, 0
  std::int32_t storage;       // 0 full, 2 packed symmetric
  std::int16_t rows;          // functions or rows
  std::int16_t per_row;       // values per function or row
};

enum Polynom_Table_Id {
  FE_INT_LINE3_BASIS2,
  FE_INT_dLINE2_dLINE2,
  FE_INT_LINE4_BASIS2,
  FE_INT_dLINE3_dLINE3,
  FE_INT_LINE2_LINE2,
  FE_POLYNOM_QUAD12,
  FE_POLYNOM_QUAD8,
  FE_POLYNOM_QUAD4,
  FE_POLYNOM_LINE4,
  FE_POLYNOM_LINE3,
  FE_INT_FACTOR_LINE5,
  FE_INT_POINT_LINE5,
  FE_INT_FACTOR_LINE4,
  FE_INT_POINT_LINE4,
  FE_INT_FACTOR_LINE3,
  FE_INT_POINT_LINE3,
  FE_TABLE_COUNT
};

// The descriptors, in the order of Polynom_Table_Id.
const Polynom_Table* Polynom_Tables();

void Line_Beam_Stiffness(const std::int32_t& type, const double* corners, const double* piece,
                         const double* data, std::int32_t& status, double* stiffness_packed);
void Line_Load_Vector(const std::int32_t& type, const double* corners, const double* piece,
                      const double* data, const double* loads, std::int32_t& status,
                      double* vector);
// Consistent nodal loads of a line moment about the piece's axis, varying
// linearly from moments[0] at the start to moments[1] at the end (per unit
// length), on the rotation freedoms.  A positive moment bends the plate on
// the right of the line (seen from its start towards its end, x to the
// right and y up) as a hogging end moment does: at an edge with the plate
// on that side the edge moment is -moment (tension at the top).
void Line_Moment_Vector(const std::int32_t& type, const double* corners, const double* piece,
                        const double* data, const double* moments, std::int32_t& status,
                        double* vector);
void Line_End_Deflections(const std::int32_t& type, const double* corners, const double* piece,
                          const double* data, const double* displacements,
                          std::int32_t& status, double* deflections);
double Polynom_Value(const Polynom_Table& table, const std::int32_t& function,
                     const std::int32_t& coordinates, const double* point);
double Horner_Eval(const std::int32_t& variables, const std::int32_t& degree,
                   const double* coefficients, const double* point);
void Polynom_Combine(const std::int32_t& functions, const Polynom_Table& table,
                     const std::int32_t& coordinates, const double* point,
                     const std::int32_t& components, const double* values, double* out);
// sizes as in Polynom_Table::sizes; points with the given stride; out holds
// the function values point after point.
void Polynom_Eval_Points(const std::int16_t* sizes, const std::int16_t& functions,
                         const double* coefficients, const double* points,
                         const std::int32_t& stride, const std::int32_t& count, double* out);
