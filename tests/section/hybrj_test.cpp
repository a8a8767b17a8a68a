// The hybrid Powell solver on the standard test problems, against the
// packaged MINPACK, and its two additions (evaluation limit, step hook).

#include <gtest/gtest.h>

#include <cminpack.h>

#include <cmath>
#include <vector>

#include "section/hybrj.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Residuals and Jacobian (column-major) of one test problem.
using Problem_Fn = void (*)(int n, const double* x, double* f, double* J, int ld);

// The problem functions fill only the output whose pointer is non-null. J is column-major with
// stride ld, so J[ld] is the derivative of f[0] with respect to x[1].
void Rosenbrock(int, const double* x, double* f, double* J, int ld) {
  if (f) {
    f[0] = 1.0 - x[0];
    f[1] = 10.0 * (x[1] - x[0] * x[0]);
  }
  if (J) {
    J[0] = -1.0;
    J[1] = -20.0 * x[0];
    J[ld] = 0.0;
    J[ld + 1] = 10.0;
  }
}

void Powell_Singular(int, const double* x, double* f, double* J, int ld) {
  const double s5 = std::sqrt(5.0), s10 = std::sqrt(10.0);
  if (f) {
    f[0] = x[0] + 10.0 * x[1];
    f[1] = s5 * (x[2] - x[3]);
    f[2] = (x[1] - 2.0 * x[2]) * (x[1] - 2.0 * x[2]);
    f[3] = s10 * (x[0] - x[3]) * (x[0] - x[3]);
  }
  if (J) {
    // Only eight of the sixteen entries are assigned below, so the others must be cleared first.
    for (int k = 0; k < 4 * ld; ++k) J[k] = 0.0;
    auto at = [&](int i, int j) -> double& { return J[i + j * ld]; };
    at(0, 0) = 1.0;
    at(0, 1) = 10.0;
    at(1, 2) = s5;
    at(1, 3) = -s5;
    // Rows 2 and 3 are derivatives of squares and vanish at the root, which makes the Jacobian
    // singular there.
    at(2, 1) = 2.0 * (x[1] - 2.0 * x[2]);
    at(2, 2) = -4.0 * (x[1] - 2.0 * x[2]);
    at(3, 0) = 2.0 * s10 * (x[0] - x[3]);
    at(3, 3) = -2.0 * s10 * (x[0] - x[3]);
  }
}

void Helical_Valley(int, const double* x, double* f, double* J, int ld) {
  const double q = x[0] * x[0] + x[1] * x[1];
  if (f) {
    // The arctangent of the quotient covers only half a turn, so the other half is added for
    // negative x[0]. At the start (-1, 0, 0) theta is 0.5 and f[0] = 10 * (0 - 5) = -50.
    double theta = std::atan(x[1] / x[0]) / (2.0 * kPi);
    if (x[0] < 0.0) theta += 0.5;
    f[0] = 10.0 * (x[2] - 10.0 * theta);
    f[1] = 10.0 * (std::sqrt(q) - 1.0);
    f[2] = x[2];
  }
  if (J) {
    auto at = [&](int i, int j) -> double& { return J[i + j * ld]; };
    // The half-turn offset is constant and therefore does not appear in the derivatives.
    const double t = 100.0 / (2.0 * kPi * q);
    at(0, 0) = t * x[1];
    at(0, 1) = -t * x[0];
    at(0, 2) = 10.0;
    at(1, 0) = 10.0 * x[0] / std::sqrt(q);
    at(1, 1) = 10.0 * x[1] / std::sqrt(q);
    at(1, 2) = 0.0;
    at(2, 0) = 0.0;
    at(2, 1) = 0.0;
    at(2, 2) = 1.0;
  }
}

// Own_Callback has no user-data argument, so the problem reaches it through this global. It must
// be set before a solve starts.
Problem_Fn g_problem = nullptr;
int g_hook_calls = 0;
double g_hook_limit = 0.0;  // > 0: steps are cut to this length

// The meaning of fvec depends on iflag: residuals for 1, the proposed step for 3. The hook scales
// that step in place, so with a limit of 0.05 a step of length 0.2 is multiplied by 0.25 and keeps
// its direction.
void Own_Callback(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  if (*iflag == 1) g_problem(*n, x, fvec, nullptr, *ld);
  if (*iflag == 2) g_problem(*n, x, nullptr, fjac, *ld);
  if (*iflag == 3) {
    ++g_hook_calls;
    if (g_hook_limit > 0.0) {
      const double len = Hybrj_Norm(*n, fvec);
      if (len > g_hook_limit)
        for (int i = 0; i < *n; ++i) fvec[i] *= g_hook_limit / len;
    }
  }
}

// The return value takes the place of a writable iflag; zero lets the solver continue.
int Reference_Callback(void*, int n, const double* x, double* fvec, double* fjac, int ld, int iflag) {
  if (iflag == 1) g_problem(n, x, fvec, nullptr, ld);
  if (iflag == 2) g_problem(n, x, nullptr, fjac, ld);
  return 0;
}

struct Case {
  const char* name;
  Problem_Fn fn;
  std::vector<double> start;
  std::vector<double> root;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Rosenbrock", Rosenbrock, {-1.2, 1.0}, {1.0, 1.0}},
      {"Powell singular", Powell_Singular, {3.0, -1.0, 0.0, 1.0}, {0.0, 0.0, 0.0, 0.0}},
      {"Helical valley", Helical_Valley, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
  };
  return cases;
}

struct Solve_Run {
  std::vector<double> x;
  int info = 0;
  int nfev = 0;
};

Solve_Run Own(const Case& c, int maxfev, double tol = 1e-10) {
  g_problem = c.fn;
  // The workspace is exactly n(n+13)/2 values: 15 for n = 2, 24 for n = 3 and 34 for n = 4.
  int n = static_cast<int>(c.start.size()), ld = n, lwa = n * (n + 13) / 2;
  Solve_Run run;
  run.x = c.start;
  std::vector<double> fvec(n), fjac(n * n), wa(lwa);
  hybrj1(Own_Callback, &n, run.x.data(), fvec.data(), fjac.data(), &ld, &tol, &maxfev, &run.info, wa.data(), &lwa,
         &run.nfev);
  return run;
}

Solve_Run Reference(const Case& c, int maxfev, double tol = 1e-10) {
  g_problem = c.fn;
  const int n = static_cast<int>(c.start.size()), lr = n * (n + 1) / 2;
  Solve_Run run;
  run.x = c.start;
  std::vector<double> fvec(n), fjac(n * n), diag(n, 1.0), r(lr), qtf(n), w1(n), w2(n), w3(n), w4(n);
  int njev = 0;
  // The full hybrj is called because it takes an evaluation limit. Mode 2 with a unit diag
  // switches off variable scaling, and the step bound factor is 100, the settings MINPACK's own
  // hybrj1 uses. r holds the packed upper triangle, hence n(n+1)/2 values.
  run.info = ::hybrj(Reference_Callback, nullptr, n, run.x.data(), fvec.data(), fjac.data(), n, tol, maxfev,
                     diag.data(), 2, 100.0, 0, &run.nfev, &njev, r.data(), lr, qtf.data(), w1.data(), w2.data(),
                     w3.data(), w4.data());
  // hybrj reports two kinds of slow progress, 4 and 5; hybrj1 merges them into 4, so the same is
  // done here to make the codes comparable.
  if (run.info == 5) run.info = 4;
  return run;
}

TEST(Hybrj, StandardProblemsMatchPackagedMinpack) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    g_hook_limit = 0.0;
    const Solve_Run own = Own(c, 1000);
    const Solve_Run ref = Reference(c, 1000);
    // Powell's singular problem ends on slow progress near its singular root
    // in both implementations.
    EXPECT_EQ(own.info, ref.info);
    EXPECT_TRUE(own.info == 1 || own.info == 4);
    for (size_t i = 0; i < c.root.size(); ++i) {
      EXPECT_NEAR(own.x[i], c.root[i], 1e-6);
      EXPECT_NEAR(own.x[i], ref.x[i], 1e-8);
    }
    // Same algorithm: the evaluation counts agree up to rounding effects.
    EXPECT_LE(std::abs(own.nfev - ref.nfev), std::max(2, ref.nfev / 5)) << own.nfev << " vs " << ref.nfev;
  }
}

TEST(Hybrj, EvaluationLimitAndDefault) {
  const Case& c = Cases()[0];
  g_hook_limit = 0.0;
  // With a zero tolerance the run does not converge within three evaluations, so the limit is what
  // ends it.
  const Solve_Run limited = Own(c, 3, 0.0);
  EXPECT_EQ(limited.info, 2);
  EXPECT_EQ(limited.nfev, 3);
  // Below 1 stands for 200 evaluations: the run is not cut short.
  const Solve_Run deflt = Own(c, 0);
  EXPECT_EQ(deflt.info, 1);
  EXPECT_LT(deflt.nfev, 200);
}

TEST(Hybrj, StepHookSeesAndShortensEveryStep) {
  const Case& c = Cases()[2];
  g_hook_limit = 0.0;
  g_hook_calls = 0;
  const Solve_Run free_run = Own(c, 1000);
  // One hook call per trial step, i.e. per evaluation after the first.
  EXPECT_EQ(g_hook_calls, free_run.nfev - 1);

  // The start (-1, 0, 0) is 2 away from the root, so steps of at most 0.05 need at least 40 moves.
  // This is why the count must exceed that of the free run.
  g_hook_limit = 0.05;
  g_hook_calls = 0;
  const Solve_Run short_run = Own(c, 1000);
  EXPECT_EQ(short_run.info, 1);
  EXPECT_NEAR(short_run.x[0], 1.0, 1e-6);
  EXPECT_GT(short_run.nfev, free_run.nfev);
  // The limit is global and the next test does not set it, so it has to be cleared here.
  g_hook_limit = 0.0;
}

// A function that ends the solve itself: info is its iflag.
void Stopping_Callback(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  Own_Callback(n, x, fvec, fjac, ld, iflag);
  // The residuals must be computed first, since the stop depends on their norm.
  if (*iflag == 1 && Hybrj_Norm(*n, fvec) < 1e-3) *iflag = -1;
}

TEST(Hybrj, NegativeIflagEndsTheSolveAndBadInputIsRefused) {
  g_problem = Rosenbrock;
  // lwa is the exact minimum for n = 2, and info starts at 9 so that an untouched value cannot
  // pass for a result.
  int n = 2, ld = 2, lwa = 15, maxfev = 100, info = 9, nfev = 0;
  double tol = 1e-12, x[2] = {-1.2, 1.0}, fvec[2], fjac[4], wa[15];
  hybrj1(Stopping_Callback, &n, x, fvec, fjac, &ld, &tol, &maxfev, &info, wa, &lwa, &nfev);
  EXPECT_EQ(info, -1);
  // x and fvec are the point at which the function stopped.
  EXPECT_LT(Hybrj_Norm(2, fvec), 1e-3);
  double check[2];
  // Evaluating again at the returned x shows that x and fvec belong to the same point, not to
  // neighbouring iterates.
  Rosenbrock(2, x, check, nullptr, 2);
  EXPECT_DOUBLE_EQ(check[0], fvec[0]);
  EXPECT_DOUBLE_EQ(check[1], fvec[1]);

  // One value short of the required 15. The refusal also resets nfev, which still holds the count
  // of the previous solve.
  int short_lwa = 14;
  hybrj1(Own_Callback, &n, x, fvec, fjac, &ld, &tol, &maxfev, &info, wa, &short_lwa, &nfev);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nfev, 0);
  double negative = -1.0;
  hybrj1(Own_Callback, &n, x, fvec, fjac, &ld, &negative, &maxfev, &info, wa, &lwa, &nfev);
  EXPECT_EQ(info, 0);
}

}  // namespace
