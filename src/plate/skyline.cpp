#include "plate/skyline.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "plate/fem_work.hpp"
#include "plate/ordered_dot.hpp"

using fem::A;
using fem::IA;
using std::int32_t;
using std::int64_t;

namespace fem {
double* work_base = nullptr;
std::int64_t work_size = 0;
}  // namespace fem

void Fem_Bind_Work_Area(double* base, std::int64_t count) {
  fem::work_base = base;
  fem::work_size = base ? count : 0;
}

namespace {

// The substitutions run over the right-hand side in reverse order: the
// column of an equation then meets the unknowns above its diagonal in
// ascending order, in step with its own coefficients. Every sum keeps its
// order and every unknown its sequence of updates.
std::vector<double>& Reversed(const double* v, int32_t nn) {
  static std::vector<double> r;
  r.resize(std::size_t(nn > 0 ? nn : 0));
  for (int32_t i = 0; i < nn; ++i) r[std::size_t(i)] = v[nn - i];
  return r;
}

void Unreverse(const std::vector<double>& r, double* v, int32_t nn) {
  for (int32_t i = 0; i < nn; ++i) v[nn - i] = r[std::size_t(i)];
}

// x[0] * y[0] + x[1] * y[1] + ..., added from the left.
inline double Ordered_Dot(const double* __restrict x, const double* __restrict y, int64_t count) {
  return Ordered_Accumulate<false>(0.0, x, y, count);
}

// y[t] -= x[t] * s for t < count.
void Subtract_Scaled(const double* __restrict x, double s, double* __restrict y, int64_t count) {
  for (int64_t t = 0; t < count; ++t) y[t] -= x[t] * s;
}

}  // namespace

// Where the processor has them, the substitutions run on wider vectors: the
// same products and sums, only more of them at a time.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define SKYLINE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SKYLINE_CLONES
#endif

SKYLINE_CLONES
void Skyline_Factorise(const int32_t& ka, const int32_t& km, const int32_t& nn,
                       const int32_t& keep_going, int32_t& singular) {
  singular = 0;
  double* a = fem::AP(ka) - 1;                 // a[k] = A(ka + k - 1)
  const int32_t* maxa = fem::IAP(km) - 1;      // maxa[j] = MAXA(j)
  for (int32_t n = 1; n <= nn; ++n) {
    const int64_t kn = maxa[n];
    const int64_t kl = kn + 1;
    const int64_t ku = maxa[n + 1] - 1;
    const int64_t kh = ku - kl;
    if (a[kn] == 0.0) continue;  // suppressed equation
    if (kh > 0) {
      int64_t k = n - kh;
      int64_t ic = 0;
      int64_t klt = ku;
      for (int64_t j = 1; j <= kh; ++j) {
        ++ic;
        --klt;
        const int64_t ki = maxa[k];
        const int64_t nd = maxa[k + 1] - ki - 1;
        if (nd > 0) {
          const int64_t kk = ic < nd ? ic : nd;
          // c = x(1) y(1) + ... + x(kk) y(kk), added from the left
          a[klt] -= Ordered_Dot(a + ki + 1, a + klt + 1, kk);
        }
        ++k;
      }
    }
    if (kh >= 0) {
      double b = 0.0;
      int64_t k = n;
      for (int64_t kk = kl; kk <= ku; ++kk) {
        --k;
        const int64_t ki = maxa[k];
        if (a[ki] == 0.0) {
          a[kk] = 0.0;
        } else {
          const double c = a[kk] / a[ki];
          b += c * a[kk];
          a[kk] = c;
        }
      }
      a[kn] -= b;
    }
    const double pivot = a[kn];
    // A pivot that is not a finite number counts as failed, like a small one.
    if (!(std::isfinite(pivot) && pivot > 1e-15) && keep_going == 0) singular = n;
  }
}

SKYLINE_CLONES
void Skyline_Forward(const int32_t& ka, const int32_t& km, const int32_t& kv,
                     const int32_t& nn) {
  const double* a = fem::AP(ka) - 1;
  const int32_t* maxa = fem::IAP(km) - 1;
  double* v = fem::AP(kv) - 1;
  // r[nn - n] is v[n]; the unknowns k = n - 1, n - 2, ... of equation n
  // follow on from r[nn - n + 1].
  std::vector<double>& rv = Reversed(v, nn);
  double* r = rv.data();
  for (int32_t n = 1; n <= nn; ++n) {
    const int64_t kl = maxa[n] + 1;
    const int64_t ku = maxa[n + 1] - 1;
    if (ku >= kl) r[nn - n] -= Ordered_Dot(a + kl, r + (nn - n + 1), ku - kl + 1);
  }
  Unreverse(rv, v, nn);
}

SKYLINE_CLONES
int32_t Skyline_Back(const int32_t& ka, const int32_t& km, const int32_t& kv,
                     const int32_t& nn) {
  const double* a = fem::AP(ka) - 1;
  const int32_t* maxa = fem::IAP(km) - 1;
  double* v = fem::AP(kv) - 1;
  for (int32_t n = 1; n <= nn; ++n) {
    const double d = a[maxa[n]];
    if (d > 0.0) {
      v[n] /= d;
    } else {
      v[n] *= d;
    }
  }
  std::vector<double>& rv = Reversed(v, nn);
  double* r = rv.data();
  for (int32_t n = nn; n >= 2; --n) {
    const int64_t kl = maxa[n] + 1;
    const int64_t ku = maxa[n + 1] - 1;
    if (ku >= kl) Subtract_Scaled(a + kl, r[nn - n], r + (nn - n + 1), ku - kl + 1);
  }
  Unreverse(rv, v, nn);
  return 0;
}

void Skyline_Solve(const int32_t& ka, const int32_t& km, const int32_t& kv, const int32_t& nn,
                   const int32_t& kkk, int32_t& singular) {
  if (kkk >= 0) {
    const int32_t keep = 0;
    Skyline_Factorise(ka, km, nn, keep, singular);
  }
  Skyline_Forward(ka, km, kv, nn);
  Skyline_Back(ka, km, kv, nn);
  if (singular == 0) {
    // A solution that is not finite means the system could not be solved.
    for (int32_t i = 1; i <= nn; ++i) {
      if (!std::isfinite(A(int64_t(kv) + i - 1))) {
        singular = i;
        break;
      }
    }
  }
}

void Column_Heights(const int32_t& kh, const int32_t& nd, const int32_t& lm) {
  if (nd < 1) return;
  int32_t ls = IA(lm);
  for (int32_t i = 2; i <= nd; ++i) {
    if (IA(int64_t(lm) + i - 1) < ls) ls = IA(int64_t(lm) + i - 1);
  }
  for (int32_t i = 1; i <= nd; ++i) {
    const int32_t ii = IA(int64_t(lm) + i - 1);
    int32_t& h = IA(int64_t(kh) + ii - 1);
    if (ii - ls > h) h = ii - ls;
  }
}

void Diagonal_Addresses(const int32_t& km, const int32_t& kh, const int32_t& nn, int32_t& mk,
                        int32_t& nwk) {
  for (int32_t i = 1; i <= nn + 1; ++i) IA(int64_t(km) + i - 1) = 0;
  for (int32_t i = 1; i <= nn; ++i) {
    int32_t& h = IA(int64_t(kh) + i - 1);
    if (h == 0) h = 1;
  }
  int32_t* maxa = fem::IAP(km) - 1;
  const int32_t* mht = fem::IAP(kh) - 1;
  maxa[1] = 1;
  if (nn >= 1) maxa[2] = 2;
  mk = 0;
  for (int32_t i = 2; i <= nn; ++i) {
    if (mht[i] > mk) mk = mht[i];
    maxa[i + 1] = maxa[i] + mht[i] + 1;
  }
  mk += 1;
  nwk = maxa[nn + 1] - maxa[1];
}

void Assemble_Element(const int32_t& ka, const int32_t& km, const int32_t& ks, const int32_t& lm,
                      const int32_t& nd) {
  double* a = fem::AP(ka) - 1;
  const int32_t* maxa = fem::IAP(km) - 1;
  const double* s = fem::AP(ks) - 1;
  const int32_t* l = fem::IAP(lm) - 1;
  int32_t ndi = 0;
  for (int32_t i = 1; i <= nd; ++i) {
    const int32_t ii = l[i];
    if (ii > 0) {
      const int64_t mi = maxa[ii];
      int64_t kss_base = i;
      for (int32_t j = 1; j <= nd; ++j) {
        const int32_t jj = l[j];
        if (jj > 0 && ii - jj >= 0) {
          const int64_t kk = mi + ii - jj;
          const int64_t kss = j < i ? kss_base : j + ndi;
          a[kk] += s[kss];
        }
        kss_base += nd - j;
      }
    }
    ndi += nd - i;
  }
}

void Apply_Supports(const int32_t& ka, const int32_t& kr, const int32_t& km, const int32_t& n) {
  double* a = fem::AP(ka) - 1;
  const int32_t* maxa = fem::IAP(km) - 1;
  const int32_t count = n < 0 ? -n : n;
  for (int32_t i = 1; i <= count; ++i) {
    const double r = A(int64_t(kr) + i - 1);
    if (r < 0.0) {
      for (int64_t kk = maxa[i]; kk < maxa[i + 1]; ++kk) a[kk] = 0.0;
      for (int32_t k = i + 1; k <= count; ++k) {
        const int64_t h = k - i;
        if (h < maxa[k + 1] - maxa[k]) a[maxa[k] + h] = 0.0;
      }
    } else if (r > 0.0 && n > 0) {
      a[maxa[i]] += r;
    }
  }
}

void Skyline_Multiply(const int32_t& ka, const int32_t& kx, const int32_t& ky, const int32_t& km,
                      const int32_t& nn, const int32_t& nwk) {
  const double* a = fem::AP(ka) - 1;
  const double* x = fem::AP(kx) - 1;
  double* y = fem::AP(ky) - 1;
  if (nn < nwk) {
    const int32_t* maxa = fem::IAP(km) - 1;
    for (int32_t i = 1; i <= nn; ++i) {
      const double xi = x[i];
      for (int64_t kk = maxa[i]; kk < maxa[i + 1]; ++kk) {
        const int64_t h = kk - maxa[i];
        y[i - h] += a[kk] * xi;
      }
    }
    for (int32_t i = 2; i <= nn; ++i) {
      double c = 0.0;
      for (int64_t kk = maxa[i] + 1; kk < maxa[i + 1]; ++kk) {
        const int64_t h = kk - maxa[i];
        c += a[kk] * x[i - h];
      }
      y[i] += c;
    }
  } else {
    for (int32_t i = 1; i <= nn; ++i) y[i] = a[i] * x[i];
  }
}

void Skyline_Multiply_Rows(const int32_t& ka, const int32_t& kx, const int32_t& ky,
                           const int32_t& km, const int32_t& nn, const int32_t& nwk,
                           const int32_t* rows, int32_t count) {
  const double* a = fem::AP(ka) - 1;
  const double* x = fem::AP(kx) - 1;
  double* y = fem::AP(ky) - 1;
  if (nn >= nwk) {
    for (int32_t k = 0; k < count; ++k) y[rows[k]] = a[rows[k]] * x[rows[k]];
    return;
  }
  const int32_t* maxa = fem::IAP(km) - 1;
  // For every row, the columns from it on that reach it, in the order of
  // the column sweep: found once for a profile layout and its rows.
  struct Row_Terms {
    std::vector<int32_t> maxa, rows, column;
    std::vector<int64_t> position, begin;
  };
  static Row_Terms kept;
  const std::size_t layout = std::size_t(nn) + 1, taken = std::size_t(count > 0 ? count : 0);
  const bool same = kept.maxa.size() == layout && kept.rows.size() == taken &&
                    std::memcmp(kept.maxa.data(), maxa + 1, layout * sizeof(int32_t)) == 0 &&
                    (taken == 0 ||
                     std::memcmp(kept.rows.data(), rows, taken * sizeof(int32_t)) == 0);
  if (!same) {
    kept.maxa.assign(maxa + 1, maxa + 1 + layout);
    kept.rows.assign(rows, rows + taken);
    kept.column.clear();
    kept.position.clear();
    kept.begin.assign(1, 0);
    // No column reaches further above its diagonal than the longest one.
    int64_t longest = 0;
    for (int32_t i = 1; i <= nn; ++i) longest = std::max<int64_t>(longest, maxa[i + 1] - maxa[i]);
    for (std::size_t k = 0; k < taken; ++k) {
      const int32_t r = rows[k];
      const int64_t last = std::min<int64_t>(nn, r + longest - 1);
      for (int64_t i = r; i <= last; ++i) {
        const int64_t h = i - r;
        if (h < maxa[i + 1] - maxa[i]) {
          kept.position.push_back(maxa[i] + h);
          kept.column.push_back(static_cast<int32_t>(i));
        }
      }
      kept.begin.push_back(static_cast<int64_t>(kept.position.size()));
    }
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = rows[k];
    // The columns that reach row r, then the part left of the diagonal as
    // one sum.
    double v = y[r];
    for (int64_t t = kept.begin[std::size_t(k)]; t < kept.begin[std::size_t(k) + 1]; ++t)
      v += a[kept.position[std::size_t(t)]] * x[kept.column[std::size_t(t)]];
    if (r >= 2) {
      double c = 0.0;
      for (int64_t kk = maxa[r] + 1; kk < maxa[r + 1]; ++kk) c += a[kk] * x[r - (kk - maxa[r])];
      v += c;
    }
    y[r] = v;
  }
}

void Fill_Int_Strided(const int32_t& start, const int32_t& step, const int32_t& count,
                      const int32_t& value) {
  if (step <= 0) return;
  for (int64_t i = 0; i < count; ++i) IA(int64_t(start) + i * step) = value;
}

void Fill_Real_Strided(const int32_t& start, const int32_t& step, const int32_t& count,
                       const double& value) {
  if (step == 0) return;
  if (step == 1) {
    if (count > 0) std::fill_n(fem::AP(start), count, value);
    return;
  }
  for (int64_t i = 0; i < count; ++i) A(int64_t(start) + i * step) = value;
}

int32_t Sign_Of(const int32_t& n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }

void Vector_Op(const int32_t& p1, const int32_t& s1, const int32_t& p2, const int32_t& s2,
               const int32_t& n, const double& scale, const int32_t& mode) {
  if (n < 1) return;
  const int32_t m = mode < 0 ? 0 : mode;
  if (m != 0 && m != 1 && m != 2 && m != 4 && m != 8 && m != 16) return;
  int64_t i1 = p1, i2 = p2, d1 = s1, d2 = s2;
  if ((int64_t(p1) - p2 + s1 - s2) * s1 < 0) {
    i1 = p1 + int64_t(n - 1) * s1;
    i2 = p2 + int64_t(n - 1) * s2;
    d1 = -d1;
    d2 = -d2;
  }
  // One loop per mode, each element in the order of the walk above; a walk
  // over neighbouring elements of both runs (the profile copies) through
  // plain pointers.
  auto walk = [&](auto op) {
    if (d1 == d2 && (d1 == 1 || d1 == -1)) {
      double* x = &A(i1);
      double* y = &A(i2);
      if (d1 == 1) {
        for (int32_t k = 0; k < n; ++k) op(x[k], y[k]);
      } else {
        for (int32_t k = 0; k < n; ++k) op(x[-k], y[-k]);
      }
      return;
    }
    for (int32_t k = 0; k < n; ++k, i1 += d1, i2 += d2) op(A(i1), A(i2));
  };
  switch (m) {
    case 0: walk([scale](double& x, double& y) { y = x * scale; }); break;
    case 1:
      walk([scale](double& x, double& y) {
        const double t = x * scale;
        const double old = y;
        y = t;
        x = old;
      });
      break;
    case 2: walk([scale](double& x, double& y) { y += x * scale; }); break;
    case 4: walk([scale](double& x, double& y) { y -= x * scale; }); break;
    case 8: walk([scale](double& x, double& y) { y = x * scale - y; }); break;
    case 16: walk([scale](double& x, double& y) { y = scale / x; }); break;
  }
}

void Vector_Copy(const int32_t& p1, const int32_t& p2, const int32_t& n) {
  if (p1 != p2) {
    const int32_t one = 1, zero = 0;
    const double unit = 1.0;
    Vector_Op(p1, one, p2, one, n, unit, zero);
  }
}

void Gather_Scatter(const int32_t& lm, const int32_t& ke, const int32_t& nd, const int32_t& kv,
                    const int32_t& mode) {
  const int32_t one = 1;
  const double unit = 1.0;
  for (int32_t i = 1; i <= nd; ++i) {
    const int32_t pe = ke + i - 1;
    const int32_t pg = kv + IA(int64_t(lm) + i - 1) - 1;
    if (mode == 0) {
      const int32_t copy = 0;
      Vector_Op(pg, one, pe, one, one, unit, copy);
    } else {
      Vector_Op(pe, one, pg, one, one, unit, mode);
    }
  }
}
