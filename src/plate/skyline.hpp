#pragma once
// Profile (skyline) storage of a symmetric stiffness matrix, its active-column
// L·D·Lᵀ solution and the small vector kernels of the plate solver.
//
// All positions are 1-based positions into the common work array
// (fem_work.hpp): ka, kv, kr, kx, ky, ks, ke, p1, p2 real positions; km, kh,
// lm, conn and the start of Fill_Int_Strided integer positions.  Every
// argument is taken by reference.

#include <cstdint>

// Factorise (when kkk >= 0), reduce and back-substitute; the right-hand side
// at kv is replaced by the solution.  singular: last equation whose pivot is
// not a finite value above 1e-15, or the first equation whose solution is not
// finite (0 when the system is regular).
void Skyline_Solve(const std::int32_t& ka, const std::int32_t& km, const std::int32_t& kv,
                   const std::int32_t& nn, const std::int32_t& kkk, std::int32_t& singular);
// The inner products of the factorisation and of the reduction are summed
// in the fixed order of Lane_Dot (ordered_dot.hpp): the same bits on every
// machine. The factorisation tells the hook of Fem_Set_Factorisation_Hook
// (fem_pl.hpp) how far it has come.
void Skyline_Factorise(const std::int32_t& ka, const std::int32_t& km, const std::int32_t& nn,
                       const std::int32_t& keep_going, std::int32_t& singular);
void Skyline_Forward(const std::int32_t& ka, const std::int32_t& km, const std::int32_t& kv,
                     const std::int32_t& nn);
// Result unused by the solver (always 0).
std::int32_t Skyline_Back(const std::int32_t& ka, const std::int32_t& km,
                          const std::int32_t& kv, const std::int32_t& nn);
void Column_Heights(const std::int32_t& kh, const std::int32_t& nd, const std::int32_t& lm);
void Diagonal_Addresses(const std::int32_t& km, const std::int32_t& kh, const std::int32_t& nn,
                        std::int32_t& mk, std::int32_t& nwk);
void Assemble_Element(const std::int32_t& ka, const std::int32_t& km, const std::int32_t& ks,
                      const std::int32_t& lm, const std::int32_t& nd);
void Apply_Supports(const std::int32_t& ka, const std::int32_t& kr, const std::int32_t& km,
                    const std::int32_t& n);
// y := y + K x for the stiffness K of the elements alone, formed element by
// element: `elements` elements, four nodes each from integer position conn
// (0-based nodes, three freedoms each, equation 3 node + f + 1), every one
// the row-packed matrix at ks times its factor (factors[e]; null: 1). With
// `wanted` (one flag per equation, index 1 on), only the rows flagged are
// formed and the others are not touched; each row formed has the same bits
// as in the whole product.
void Element_Product(const std::int32_t& ks, const std::int32_t& conn,
                     const std::int32_t& elements, const double* factors, const std::int32_t& kx,
                     const std::int32_t& ky, const char* wanted);
void Fill_Int_Strided(const std::int32_t& start, const std::int32_t& step,
                      const std::int32_t& count, const std::int32_t& value);
// A step of 0 is refused (nothing is written).
void Fill_Real_Strided(const std::int32_t& start, const std::int32_t& step,
                       const std::int32_t& count, const double& value);
void Vector_Op(const std::int32_t& p1, const std::int32_t& s1, const std::int32_t& p2,
               const std::int32_t& s2, const std::int32_t& n, const double& scale,
               const std::int32_t& mode);
void Vector_Copy(const std::int32_t& p1, const std::int32_t& p2, const std::int32_t& n);
void Gather_Scatter(const std::int32_t& lm, const std::int32_t& ke, const std::int32_t& nd,
                    const std::int32_t& kv, const std::int32_t& mode);
std::int32_t Sign_Of(const std::int32_t& n);
