#pragma once
// Eigenvalues of small symmetric matrices for the tests.

#include <vector>

namespace test_support {

// The eigenvalues of the symmetric n x n matrix a (row by row), ascending,
// by Jacobi rotations until the off-diagonal part is negligible against the
// diagonal.  Dense and slow: meant for element matrices of a few dozen rows.
std::vector<double> Symmetric_Eigenvalues(std::vector<double> a, int n);

}  // namespace test_support
