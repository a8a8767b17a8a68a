// Hybrid Powell solver with a caller-supplied Jacobian and a step hook.

#include "section/hybrj.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kGiant = std::numeric_limits<double>::max();

// Index of element (i, j), j >= i, of an upper triangle of order n packed by
// rows.  The same storage read column-wise is the lower triangle of the
// transpose, which the rank-one update works on.
inline int Packed(int n, int i, int j) { return i * n - (i * (i - 1)) / 2 + (j - i); }

// Householder QR without pivoting of the n-by-n matrix a (column-major).  On
// return the strict upper triangle of a holds R without its diagonal, which is
// in rdiag; the lower trapezoid holds the Householder vectors.  acnorm gets the
// norms of the original columns.
void Householder_QR(int n, double* a, int lda, double* rdiag, double* acnorm) {
  for (int j = 0; j < n; ++j) {
    acnorm[j] = Hybrj_Norm(n, a + j * lda);
    rdiag[j] = acnorm[j];
  }
  for (int j = 0; j < n; ++j) {
    double* aj = a + j * lda;
    double ajnorm = Hybrj_Norm(n - j, aj + j);
    if (ajnorm != 0.0) {
      if (aj[j] < 0.0) ajnorm = -ajnorm;
      for (int i = j; i < n; ++i) aj[i] /= ajnorm;
      aj[j] += 1.0;
      for (int k = j + 1; k < n; ++k) {
        double* ak = a + k * lda;
        double sum = 0.0;
        for (int i = j; i < n; ++i) sum += aj[i] * ak[i];
        const double temp = sum / aj[j];
        for (int i = j; i < n; ++i) ak[i] -= temp * aj[i];
      }
    }
    rdiag[j] = -ajnorm;
  }
}

// Builds the orthogonal factor Q explicitly from the Householder vectors in
// the lower trapezoid of q.
void Form_Q(int n, double* q, int ldq, double* wa) {
  for (int j = 1; j < n; ++j)
    for (int i = 0; i < j; ++i) q[i + j * ldq] = 0.0;
  for (int k = n - 1; k >= 0; --k) {
    double* qk = q + k * ldq;
    for (int i = k; i < n; ++i) {
      wa[i] = qk[i];
      qk[i] = 0.0;
    }
    qk[k] = 1.0;
    if (wa[k] == 0.0) continue;
    for (int j = k; j < n; ++j) {
      double* qj = q + j * ldq;
      double sum = 0.0;
      for (int i = k; i < n; ++i) sum += qj[i] * wa[i];
      const double temp = sum / wa[k];
      for (int i = k; i < n; ++i) qj[i] -= temp * wa[i];
    }
  }
}

// Dogleg step: the combination x of the Gauss-Newton direction R^-1 qtb and
// the scaled steepest-descent direction that minimises |R x - qtb| within
// |diag x| <= delta.
void Dogleg_Step(int n, const double* r, const double* diag, const double* qtb, double delta, double* x,
                 double* wa1, double* wa2) {
  // Gauss-Newton direction by back substitution; a zero pivot is replaced by
  // a tiny multiple of the largest element of its column.
  for (int j = n - 1; j >= 0; --j) {
    double sum = 0.0;
    for (int i = j + 1; i < n; ++i) sum += r[Packed(n, j, i)] * x[i];
    double pivot = r[Packed(n, j, j)];
    if (pivot == 0.0) {
      for (int i = 0; i <= j; ++i) pivot = std::max(pivot, std::fabs(r[Packed(n, i, j)]));
      pivot *= kEpsilon;
      if (pivot == 0.0) pivot = kEpsilon;
    }
    x[j] = (qtb[j] - sum) / pivot;
  }
  for (int j = 0; j < n; ++j) {
    wa1[j] = 0.0;
    wa2[j] = diag[j] * x[j];
  }
  const double qnorm = Hybrj_Norm(n, wa2);
  if (qnorm <= delta) return;

  // Scaled gradient R^T qtb / diag.
  for (int j = 0; j < n; ++j) {
    const double temp = qtb[j];
    for (int i = j; i < n; ++i) wa1[i] += r[Packed(n, j, i)] * temp;
    wa1[j] /= diag[j];
  }
  const double gnorm = Hybrj_Norm(n, wa1);
  double sgnorm = 0.0;
  double alpha = delta / qnorm;
  if (gnorm != 0.0) {
    // Minimiser of the quadratic along the scaled gradient.
    for (int j = 0; j < n; ++j) wa1[j] = (wa1[j] / gnorm) / diag[j];
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int i = j; i < n; ++i) sum += r[Packed(n, j, i)] * wa1[i];
      wa2[j] = sum;
    }
    const double temp = Hybrj_Norm(n, wa2);
    sgnorm = (gnorm / temp) / temp;
    alpha = 0.0;
    if (sgnorm < delta) {
      // The point of the dogleg path on the trust-region boundary.
      const double bnorm = Hybrj_Norm(n, qtb);
      const double dq = delta / qnorm, sd = sgnorm / delta;
      double t = (bnorm / gnorm) * (bnorm / qnorm) * sd;
      t = t - dq * sd * sd + std::sqrt((t - dq) * (t - dq) + (1.0 - dq * dq) * (1.0 - sd * sd));
      alpha = (dq * (1.0 - sd * sd)) / t;
    }
  }
  const double temp = (1.0 - alpha) * std::min(sgnorm, delta);
  for (int j = 0; j < n; ++j) x[j] = temp * wa1[j] + alpha * x[j];
}

// A Givens rotation that zeroes b against a; tau encodes it for later use
// (|tau| <= 1: tau is the sine, else 1/tau is the cosine).
void Givens(double a, double b, double* c, double* s, double* tau) {
  if (std::fabs(a) >= std::fabs(b)) {
    const double t = b / a;
    *c = 0.5 / std::sqrt(0.25 + 0.25 * t * t);
    *s = *c * t;
    *tau = *s;
  } else {
    const double ct = a / b;
    *s = 0.5 / std::sqrt(0.25 + 0.25 * ct * ct);
    *c = *s * ct;
    *tau = 1.0;
    if (std::fabs(*c) * kGiant > 1.0) *tau = 1.0 / *c;
  }
}

void Decode_Givens(double tau, double* c, double* s) {
  if (std::fabs(tau) > 1.0) {
    *c = 1.0 / tau;
    *s = std::sqrt(1.0 - *c * *c);
  } else {
    *s = tau;
    *c = std::sqrt(1.0 - *s * *s);
  }
}

// Rank-one update of the lower triangle S (the packed R read by columns):
// finds an orthogonal Q with (S + u v^T) Q lower triangular again.  Q is the
// product of the rotations encoded in v (first set) and w (second set);
// returns true when the new S has a zero diagonal element.
bool Rank_One_Update(int n, double* s, const double* u, double* v, double* w) {
  int jj = Packed(n, n - 1, n - 1);
  w[n - 1] = s[jj];
  // Rotate v into a multiple of the last unit vector; a spike forms in w.
  for (int j = n - 2; j >= 0; --j) {
    jj -= n - j;
    w[j] = 0.0;
    if (v[j] == 0.0) continue;
    double c, sn, tau;
    Givens(v[n - 1], v[j], &c, &sn, &tau);
    v[n - 1] = sn * v[j] + c * v[n - 1];
    v[j] = tau;
    for (int i = j, l = jj; i < n; ++i, ++l) {
      const double temp = c * s[l] - sn * w[i];
      w[i] = sn * s[l] + c * w[i];
      s[l] = temp;
    }
  }
  for (int i = 0; i < n; ++i) w[i] += v[n - 1] * u[i];
  // Eliminate the spike.
  bool singular = false;
  for (int j = 0; j < n - 1; ++j) {
    if (w[j] != 0.0) {
      double c, sn, tau;
      Givens(s[jj], w[j], &c, &sn, &tau);
      for (int i = j, l = jj; i < n; ++i, ++l) {
        const double temp = c * s[l] + sn * w[i];
        w[i] = -sn * s[l] + c * w[i];
        s[l] = temp;
      }
      w[j] = tau;
    }
    if (s[jj] == 0.0) singular = true;
    jj += n - j;
  }
  s[jj] = w[n - 1];
  if (s[jj] == 0.0) singular = true;
  return singular;
}

// a (m rows, n columns) times the Q of Rank_One_Update.
void Apply_Rotations(int m, int n, double* a, int lda, const double* v, const double* w) {
  double* an = a + (n - 1) * lda;
  for (int j = n - 2; j >= 0; --j) {
    double c, s;
    Decode_Givens(v[j], &c, &s);
    double* aj = a + j * lda;
    for (int i = 0; i < m; ++i) {
      const double temp = c * aj[i] - s * an[i];
      an[i] = s * aj[i] + c * an[i];
      aj[i] = temp;
    }
  }
  for (int j = 0; j < n - 1; ++j) {
    double c, s;
    Decode_Givens(w[j], &c, &s);
    double* aj = a + j * lda;
    for (int i = 0; i < m; ++i) {
      const double temp = c * aj[i] + s * an[i];
      an[i] = -s * aj[i] + c * an[i];
      aj[i] = temp;
    }
  }
}

}  // namespace

// Three sums: components of intermediate size are squared directly, tiny and
// huge ones are accumulated relative to their largest member so that nothing
// underflows or overflows.
double Hybrj_Norm(int n, const double* x) {
  constexpr double kDwarf = 3.834e-20, kGiantRoot = 1.304e19;
  const double agiant = kGiantRoot / (n > 0 ? n : 1);
  double s_small = 0.0, s_mid = 0.0, s_large = 0.0, max_small = 0.0, max_large = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > kDwarf && a < agiant) {
      s_mid += a * a;
    } else if (a > kDwarf) {
      if (a > max_large) {
        s_large = 1.0 + s_large * (max_large / a) * (max_large / a);
        max_large = a;
      } else {
        s_large += (a / max_large) * (a / max_large);
      }
    } else if (a > max_small) {
      s_small = 1.0 + s_small * (max_small / a) * (max_small / a);
      max_small = a;
    } else if (a != 0.0) {
      s_small += (a / max_small) * (a / max_small);
    }
  }
  if (s_large != 0.0) return max_large * std::sqrt(s_large + (s_mid / max_large) / max_large);
  if (s_mid != 0.0) {
    if (s_mid >= max_small)
      return std::sqrt(s_mid * (1.0 + (max_small / s_mid) * (max_small * s_small)));
    return std::sqrt(max_small * ((s_mid / max_small) + (max_small * s_small)));
  }
  return max_small * std::sqrt(s_small);
}

void hybrj(Hybrj_Function fcn, int* n_ref, double* x, double* fvec, double* fjac, int* ldfjac_ref, double* xtol_ref,
           int* maxfev_ref, double* diag, int* mode_ref, double* factor_ref, int* nprint_ref, int* info, int* nfev,
           int* njev, double* r, int* lr_ref, double* qtf, double* wa1, double* wa2, double* wa3, double* wa4) {
  *info = 0;
  *nfev = 0;
  *njev = 0;
  int n = *n_ref;
  int ldfjac = *ldfjac_ref;
  const double xtol = *xtol_ref, factor = *factor_ref;
  const int maxfev = *maxfev_ref, mode = *mode_ref, nprint = *nprint_ref, lr = *lr_ref;
  int iflag = 0;

  auto finish = [&]() {
    if (iflag < 0) *info = iflag;
    if (nprint > 0) {
      iflag = 0;
      fcn(&n, x, fvec, fjac, &ldfjac, &iflag);
    }
  };

  if (!fcn || n <= 0 || ldfjac < n || xtol < 0.0 || maxfev <= 0 || factor <= 0.0 || lr < (n * (n + 1)) / 2) {
    finish();
    return;
  }
  if (mode == 2) {
    for (int j = 0; j < n; ++j)
      if (diag[j] <= 0.0) {
        finish();
        return;
      }
  }

  iflag = 1;
  fcn(&n, x, fvec, fjac, &ldfjac, &iflag);
  *nfev = 1;
  if (iflag < 0) {
    finish();
    return;
  }
  double fnorm = Hybrj_Norm(n, fvec);
  int iter = 1, ncsuc = 0, ncfail = 0, nslow1 = 0, nslow2 = 0;
  double delta = 0.0, xnorm = 0.0;

  for (;;) {  // outer loop: a fresh Jacobian
    bool jeval = true;
    iflag = 2;
    fcn(&n, x, fvec, fjac, &ldfjac, &iflag);
    ++*njev;
    if (iflag < 0) break;

    Householder_QR(n, fjac, ldfjac, wa1, wa2);
    if (iter == 1) {
      if (mode != 2)
        for (int j = 0; j < n; ++j) diag[j] = wa2[j] != 0.0 ? wa2[j] : 1.0;
      for (int j = 0; j < n; ++j) wa3[j] = diag[j] * x[j];
      xnorm = Hybrj_Norm(n, wa3);
      delta = factor * xnorm;
      if (delta == 0.0) delta = factor;
    }
    // qtf = Q^T fvec from the Householder vectors.
    for (int i = 0; i < n; ++i) qtf[i] = fvec[i];
    for (int j = 0; j < n; ++j) {
      const double* fj = fjac + j * ldfjac;
      if (fj[j] == 0.0) continue;
      double sum = 0.0;
      for (int i = j; i < n; ++i) sum += fj[i] * qtf[i];
      const double temp = -sum / fj[j];
      for (int i = j; i < n; ++i) qtf[i] += fj[i] * temp;
    }
    // R into packed storage, then Q explicitly into fjac.
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < j; ++i) r[Packed(n, i, j)] = fjac[i + j * ldfjac];
      r[Packed(n, j, j)] = wa1[j];
    }
    Form_Q(n, fjac, ldfjac, wa1);
    if (mode != 2)
      for (int j = 0; j < n; ++j) diag[j] = std::max(diag[j], wa2[j]);

    for (;;) {  // inner loop: steps with Broyden updates
      if (nprint > 0) {
        iflag = 0;
        if ((iter - 1) % nprint == 0) fcn(&n, x, fvec, fjac, &ldfjac, &iflag);
        if (iflag < 0) break;
      }
      Dogleg_Step(n, r, diag, qtf, delta, wa1, wa2, wa3);

      // Step hook: the function sees the step in fvec and may shorten it.
      for (int j = 0; j < n; ++j) {
        wa2[j] = fvec[j];
        fvec[j] = wa1[j];
      }
      iflag = 3;
      fcn(&n, x, fvec, fjac, &ldfjac, &iflag);
      for (int j = 0; j < n; ++j) {
        wa1[j] = fvec[j];
        fvec[j] = wa2[j];
      }
      if (iflag < 0) break;

      for (int j = 0; j < n; ++j) {
        wa1[j] = -wa1[j];
        wa2[j] = x[j] + wa1[j];
        wa3[j] = diag[j] * wa1[j];
      }
      const double pnorm = Hybrj_Norm(n, wa3);
      if (iter == 1) delta = std::min(delta, pnorm);

      iflag = 1;
      fcn(&n, wa2, wa4, fjac, &ldfjac, &iflag);
      ++*nfev;
      if (iflag < 0) {
        // The function ended the solve at the trial point (typically because
        // it met its own stopping test there): hand back that point and its
        // residuals, not the previous iterate.
        for (int j = 0; j < n; ++j) {
          x[j] = wa2[j];
          fvec[j] = wa4[j];
        }
        break;
      }
      const double fnorm1 = Hybrj_Norm(n, wa4);

      double actred = -1.0;
      if (fnorm1 < fnorm) actred = 1.0 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
      // Predicted residual qtf + R p.
      for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = i; j < n; ++j) sum += r[Packed(n, i, j)] * wa1[j];
        wa3[i] = qtf[i] + sum;
      }
      const double pred = Hybrj_Norm(n, wa3);
      double prered = 0.0;
      if (pred < fnorm) prered = 1.0 - (pred / fnorm) * (pred / fnorm);
      const double ratio = prered > 0.0 ? actred / prered : 0.0;

      if (ratio < 0.1) {
        ncsuc = 0;
        ++ncfail;
        delta *= 0.5;
      } else {
        ncfail = 0;
        ++ncsuc;
        if (ratio >= 0.5 || ncsuc > 1) delta = std::max(delta, pnorm / 0.5);
        if (std::fabs(ratio - 1.0) <= 0.1) delta = pnorm / 0.5;
      }
      if (ratio >= 1e-4) {
        for (int j = 0; j < n; ++j) {
          x[j] = wa2[j];
          wa2[j] = diag[j] * x[j];
          fvec[j] = wa4[j];
        }
        xnorm = Hybrj_Norm(n, wa2);
        fnorm = fnorm1;
        ++iter;
      }
      ++nslow1;
      if (actred >= 0.001) nslow1 = 0;
      if (jeval) ++nslow2;
      if (actred >= 0.1) nslow2 = 0;

      if (delta <= xtol * xnorm || fnorm == 0.0) *info = 1;
      if (*info != 0) break;
      if (*nfev >= maxfev) *info = 2;
      if (0.1 * std::max(0.1 * delta, pnorm) <= kEpsilon * xnorm) *info = 3;
      if (nslow2 == 5) *info = 4;
      if (nslow1 == 10) *info = 5;
      if (*info != 0) break;

      if (ncfail == 2) break;  // a fresh Jacobian

      // Broyden update of Q R.
      for (int j = 0; j < n; ++j) {
        const double* qj = fjac + j * ldfjac;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += qj[i] * wa4[i];
        wa2[j] = (sum - wa3[j]) / pnorm;
        wa1[j] = diag[j] * ((diag[j] * wa1[j]) / pnorm);
        if (ratio >= 1e-4) qtf[j] = sum;
      }
      Rank_One_Update(n, r, wa1, wa2, wa3);
      Apply_Rotations(n, n, fjac, ldfjac, wa2, wa3);
      Apply_Rotations(1, n, qtf, 1, wa2, wa3);
      jeval = false;
    }
    if (iflag < 0 || *info != 0) break;
  }
  finish();
}

void hybrj1(Hybrj_Function fcn, int* n_ref, double* x, double* fvec, double* fjac, int* ldfjac, double* tol,
            int* maxfev_ref, int* info, double* wa, int* lwa, int* nfev) {
  *info = 0;
  *nfev = 0;
  const int n = *n_ref;
  if (n <= 0 || *ldfjac < n || *tol < 0.0 || *lwa < (n * (n + 13)) / 2) return;
  int maxfev = *maxfev_ref < 1 ? 200 : *maxfev_ref;
  for (int j = 0; j < n; ++j) wa[j] = 1.0;
  int mode = 2, nprint = 0, njev = 0;
  double factor = 100.0;
  int lr = (n * (n + 1)) / 2;
  hybrj(fcn, n_ref, x, fvec, fjac, ldfjac, tol, &maxfev, wa, &mode, &factor, &nprint, info, nfev, &njev,
        wa + 6 * n, &lr, wa + n, wa + 2 * n, wa + 3 * n, wa + 4 * n, wa + 5 * n);
  if (*info == 5) *info = 4;
}
