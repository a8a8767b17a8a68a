#include "plate/skyline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plate/fem_pl.hpp"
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

Fem_Factorisation_Hook g_factorisation_hook = nullptr;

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

Fem_Factorisation_Hook Fem_Set_Factorisation_Hook(Fem_Factorisation_Hook hook) {
  const Fem_Factorisation_Hook old = g_factorisation_hook;
  g_factorisation_hook = hook;
  return old;
}

#if defined(__GNUC__)
#define SKYLINE_INLINE inline __attribute__((always_inline))
#else
#define SKYLINE_INLINE inline
#endif

namespace {

// The first row of column n.
SKYLINE_INLINE int64_t Column_Top(const int32_t* maxa, int64_t n) {
  return n - (maxa[n + 1] - maxa[n] - 1);
}

// Column n of the factorisation, its rows from `first` on (those above are
// reduced): each row's inner product with the column of that row, then the
// division by the pivots and the column's own pivot.
SKYLINE_INLINE void Reduce_Column(double* a, const int32_t* maxa, int32_t n, int64_t first,
                                  const int32_t& keep_going, int32_t& singular) {
  const int64_t kn = maxa[n];
  const int64_t kl = kn + 1;
  const int64_t ku = maxa[n + 1] - 1;
  const int64_t top = Column_Top(maxa, n);
  if (a[kn] == 0.0) return;  // suppressed equation
  for (int64_t k = first; k < n; ++k) {
    const int64_t ki = maxa[k];
    const int64_t nd = maxa[k + 1] - ki - 1;
    if (nd > 0) {
      const int64_t kk = k - top < nd ? k - top : nd;
      const int64_t klt = kn + (n - k);
      a[klt] -= Lane_Dot(a + ki + 1, a + klt + 1, kk);
    }
  }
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
  const double pivot = a[kn];
  // A pivot that is not a finite number counts as failed, like a small one.
  if (!(std::isfinite(pivot) && pivot > 1e-15) && keep_going == 0) singular = n;
}

}  // namespace

// Each inner product is one Lane_Dot: its order of summation is fixed, so
// the factors are the same on every machine and in every build. The three
// freedoms of a node start in the same row: their rows above the node are
// reduced together (Lane_Dots), each entry of the columns there read once
// for the three, with the bits of one column after the other.
SKYLINE_CLONES
void Skyline_Factorise(const int32_t& ka, const int32_t& km, const int32_t& nn,
                       const int32_t& keep_going, int32_t& singular) {
  singular = 0;
  double* a = fem::AP(ka) - 1;                 // a[k] = A(ka + k - 1)
  const int32_t* maxa = fem::IAP(km) - 1;      // maxa[j] = MAXA(j)
  // The work of a column grows with the square of its height; the hook
  // hears of every further 1/128 of the whole.
  const Fem_Factorisation_Hook hook = g_factorisation_hook;
  double total = 0.0, done = 0.0, next = 0.0;
  if (hook) {
    for (int32_t n = 1; n <= nn; ++n) {
      const double h = maxa[n + 1] - maxa[n];
      total += h * h;
    }
    next = total / 128;
    hook(0.0);
  }
  for (int32_t n = 1; n <= nn;) {
    // Column n and the two after it, when they start in the same row and
    // none is suppressed.
    const int64_t top = Column_Top(maxa, n);
    bool three = n + 2 <= nn;
    for (int32_t b = 0; three && b < 3; ++b)
      three = a[maxa[n + b]] != 0.0 && Column_Top(maxa, n + b) == top;
    if (three) {
      for (int64_t k = top + 1; k < n; ++k) {
        const int64_t ki = maxa[k];
        const int64_t nd = maxa[k + 1] - ki - 1;
        if (nd <= 0) continue;
        const int64_t kk = k - top < nd ? k - top : nd;
        const int64_t p0 = maxa[n] + (n - k), p1 = maxa[n + 1] + (n + 1 - k),
                      p2 = maxa[n + 2] + (n + 2 - k);
        const double* const y[3] = {a + p0 + 1, a + p1 + 1, a + p2 + 1};
        double r[3];
        Lane_Dots<3>(a + ki + 1, y, kk, r);
        a[p0] -= r[0];
        a[p1] -= r[1];
        a[p2] -= r[2];
      }
    }
    const int32_t first = n, last = three ? n + 2 : n;
    for (; n <= last; ++n) {
      Reduce_Column(a, maxa, n, three ? first : Column_Top(maxa, n) + 1, keep_going, singular);
      if (hook) {
        const double h = maxa[n + 1] - maxa[n];
        done += h * h;
        if (done >= next && n < nn) {
          hook(done / total);
          next = done + total / 128;
        }
      }
    }
  }
  if (hook) hook(1.0);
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
    if (ku >= kl) r[nn - n] -= Lane_Dot(a + kl, r + (nn - n + 1), ku - kl + 1);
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

void Element_Product(const int32_t& ks, const int32_t& conn, const int32_t& elements,
                     const double* factors, const int32_t& kx, const int32_t& ky,
                     const char* wanted) {
  // The element matrix whole, entry (i, j) where the assembly takes it.
  const double* s = fem::AP(ks) - 1;
  double m[12][12];
  int64_t ndi = 0;
  for (int32_t i = 1; i <= 12; ++i) {
    int64_t kss_base = i;
    for (int32_t j = 1; j <= 12; ++j) {
      m[i - 1][j - 1] = s[j < i ? kss_base : j + ndi];
      kss_base += 12 - j;
    }
    ndi += 12 - i;
  }
  const double* x = fem::AP(kx) - 1;
  double* y = fem::AP(ky) - 1;
  for (int32_t e = 0; e < elements; ++e) {
    const int32_t* node = fem::IAP(int64_t(conn) + 4 * int64_t(e));
    int32_t eq[12];
    bool any = wanted == nullptr;
    for (int c = 0; c < 4; ++c) {
      for (int f = 0; f < 3; ++f) {
        eq[3 * c + f] = 3 * node[c] + f + 1;
        if (!any && wanted[eq[3 * c + f]]) any = true;
      }
    }
    if (!any) continue;
    const double factor = factors ? factors[e] : 1.0;
    double u[12];
    for (int k = 0; k < 12; ++k) u[k] = x[eq[k]];
    for (int i = 0; i < 12; ++i) {
      if (wanted && !wanted[eq[i]]) continue;
      double c = 0.0;
      for (int k = 0; k < 12; ++k) c += (m[i][k] * factor) * u[k];
      y[eq[i]] += c;
    }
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
