// Gross section values of the standard shapes.

#include "rcdesign/gross_section.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwelfth = 0.08333333333333333;
constexpr double kQuarterPi = 0.7853981633974483;

// One rectangle of the section: area, second moments about its own centroid axes, and the depth z
// of its centroid below the top edge of the whole section.
struct Part {
  double a, iy, iz, z;
};

// Parts in the summation order web, top part, bottom part.
int Parts_(int shape, double h, double b, double h1, double b1, double h3, double b3,
           Part* p) {
  auto make = [](double height, double width, double z) {
    Part q;
    q.a = height * width;
    q.iy = height * height * q.a * kTwelfth;
    q.iz = width * width * q.a * kTwelfth;
    q.z = z;
    return q;
  };
  switch (shape) {
    case 0:
      p[0] = make(h, b, h / 2.0);
      return 1;
    case 1:
      // The web is what remains of h below the top part. For h = 60, b = 30, h1 = 15 and b1 = 100
      // it has an area of 1350 at depth 37.5, and the top part has 1500 at depth 7.5.
      p[0] = make(h - h1, b, h1 + (h - h1) / 2.0);
      p[1] = make(h1, b1, h1 / 2.0);
      return 2;
    case 2:
      p[0] = make(h - h1 - h3, b, h1 + (h - h1 - h3) / 2.0);
      p[1] = make(h1, b1, h1 / 2.0);
      p[2] = make(h3, b3, h1 + (h - h1 - h3) + h3 / 2.0);
      return 3;
    default:
      return 0;
  }
}

// A, Iy, Iz and zs of shapes 0..3; false when there is no area.
bool Values_(int shape, double h, double b, double h1, double b1, double h3, double b3,
             double* A, double* Iy, double* Iz, double* zs) {
  *A = *Iy = *Iz = *zs = 0.0;
  // The ring is handled with radii, so its centroid lies at depth h. It returns true without an
  // area check, which is why callers that divide test A and Iy themselves.
  if (shape == 3) {
    *A = kPi * (h * h - h1 * h1);
    *Iy = *Iz = kQuarterPi * (std::pow(h, 4) - std::pow(h1, 4));
    *zs = h;
    return true;
  }
  Part p[3];
  const int n = Parts_(shape, h, b, h1, b1, h3, b3, p);
  bool any = false;
  // One part with area is enough; a part of zero thickness adds nothing to the sums. An unknown
  // shape has no parts and ends here too.
  for (int i = 0; i < n; ++i) any = any || p[i].a > 0.0;
  if (!any) return false;
  double sa = 0.0, saz = 0.0;
  for (int i = 0; i < n; ++i) {
    sa += p[i].a;
    saz += p[i].a * p[i].z;
  }
  // The T-section with parts of 1350 at 37.5 and 1500 at 7.5 gives 61875 / 2850 = 21.71.
  const double z = saz / sa;
  double iy = 0.0, iz = 0.0;
  for (int i = 0; i < n; ++i) {
    // Each part is moved to the common centroid by its area times the squared distance. For iz no
    // such term is needed, because the parts are centred on the same vertical axis.
    iy += p[i].iy + p[i].a * (z - p[i].z) * (z - p[i].z);
    iz += p[i].iz;
  }
  *A = sa;
  *Iy = iy;
  *Iz = iz;
  *zs = z;
  return true;
}

}  // namespace

int32_t Calc_Gross_Section_Properties(int32_t shape, double height, double width,
                                      double top_thickness, double top_width,
                                      double bottom_thickness, double bottom_width, double* area,
                                      double* i_y, double* z_s, double* i_z, double* zero) {
  *area = *i_y = *z_s = *i_z = *zero = 0.0;
  if (shape == 4) return 0;
  // The outputs are already zero, so an unknown shape returns 1 with zeros.
  if (shape < 0 || shape > 3) return 1;
  double A, Iy, Iz, zs;
  if (Values_(shape, height, width, top_thickness, top_width, bottom_thickness, bottom_width, &A,
              &Iy, &Iz, &zs)) {
    *area = A;
    *i_y = Iy;
    *i_z = Iz;
    *z_s = zs;
  }
  return 1;
}

int32_t Calc_Gross_Section_Principal_Stresses(int32_t shape, double height, double width,
                                              double top_thickness, double top_width,
                                              double bottom_thickness, double bottom_width,
                                              double n, double m, double v, double* sigma_1_max,
                                              double* sigma_2_min, double* tau_max,
                                              double* sigma_sum_max) {
  *sigma_1_max = *sigma_2_min = *tau_max = *sigma_sum_max = 0.0;
  if (shape == 4 || shape < 0 || shape > 3) return shape == 4 ? 0 : 1;
  const double h = height, b = width, h1 = top_thickness, b1 = top_width;
  const double h3 = bottom_thickness, b3 = bottom_width;
  double A, Iy, Iz, zs;
  // the circle keeps the values of the property routine (outer radius
  // height, inner radius top_thickness) and its fibres run over 2 * height
  if (!Values_(shape, h, b, h1, b1, h3, b3, &A, &Iy, &Iz, &zs)) return 1;
  // A and Iy are divisors below; the negated form also rejects values that are not numbers.
  if (!(A > 0.0) || !(Iy > 0.0)) return 1;
  const double depth = shape == 3 ? 2.0 * h : h;
  for (int i = 0; i <= 10; ++i) {
    // zi counts from the centroid, positive downward, and y from the top edge; i = 0 is the top
    // fibre and i = 10 the bottom one.
    const double zi = -zs + i * depth / 10.0;
    const double y = zi + zs;
    // The factors 1000 and 10 turn kNm, kN and cm into MN/m². A rectangle of 30 x 50 has Iy =
    // 312500, so m = 100 gives 8.0 at the bottom fibre, and n = -300 adds -2.0.
    const double sigma = 1000.0 * m * zi / Iy + 10.0 * n / A;
    double tau = 0.0;
    if (shape == 0) {
      // First moment about the centroid of the area above the fibre; it returns to 0 at the bottom
      // edge. For 30 x 50 and v = 100 the middle fibre has S = 9375 and tau = 1.0.
      const double S = b * y * (zs - y / 2.0);
      tau = b > 0.0 ? 10.0 * v * S / (Iy * b) : 0.0;
    } else if (shape == 1 || shape == 2) {
      const double y1 = std::min(y, h1);
      double S = b1 * y1 * (zs - y1 / 2.0);
      double by = b1;
      // S is built up part by part from the top while by follows the width at the fibre. The
      // tolerance keeps a fibre lying on a joint, within rounding, with the part above it.
      if (y > h1 + 0.0001) {
        // In an I-section the web contribution stops at the bottom part, which is added separately
        // below.
        const double y2 = shape == 2 ? std::min(y, h - h3) : y;
        S += b * (y2 - h1) * ((zs - h1) - (y2 - h1) / 2.0);
        by = b;
        if (shape == 2 && y > h - h3 + 0.0001) {
          const double y3 = y - (h - h3);
          S += b3 * y3 * (zs - (h - h3) - y3 / 2.0);
          by = b3;
        }
      }
      tau = by > 0.0 ? 10.0 * v * S / (Iy * by) : 0.0;
    } else {
      // height and width as outer and inner diameter
      if (width / 2.0 <= 0.0001) {
        const double u = std::clamp(2.0 * zi / height, -1.0, 1.0);
        tau = 15.0 * v * (1.0 - u * u) / A;
      } else {
        const double u = std::clamp(2.0 * zi / ((height + width) / 2.0), -1.0, 1.0);
        tau = 20.0 * v * std::sqrt(1.0 - u * u) / A;
      }
    }
    // R is at least as large as the magnitude of sigma, so s1 is never negative and s2 never
    // positive, and outputs starting at 0 lose nothing. With sigma = 3 and tau = 2, R is 5, s1 is
    // 4, s2 is -1 and the sum of magnitudes is 5.
    const double R = std::sqrt(sigma * sigma + 4.0 * tau * tau);
    const double s1 = (sigma + R) / 2.0, s2 = (sigma - R) / 2.0;
    *sigma_1_max = std::max(*sigma_1_max, s1);
    *sigma_sum_max = std::max(*sigma_sum_max, std::fabs(s2) + std::fabs(s1));
    // a negative shear force gives negative shear stresses; the largest
    // shear stress is a magnitude
    *tau_max = std::max(*tau_max, std::fabs(tau));
    *sigma_2_min = std::min(*sigma_2_min, s2);
  }
  return 1;
}

int32_t Calc_Gross_Section_Fibre_Stress(int32_t shape, double height, double width,
                                        double top_thickness, double top_width,
                                        double bottom_thickness, double bottom_width, double n,
                                        double m, double m_2, double y_2, double z_ref,
                                        double* sigma) {
  *sigma = 0.0;
  if (shape == 4) return 0;
  double A, Iy, Iz, zs;
  // Without a usable area or second moment the stress stays 0 and the return value is still 1, so
  // the result code does not tell the two cases apart.
  if (!Values_(shape, height, width, top_thickness, top_width, bottom_thickness, bottom_width,
               &A, &Iy, &Iz, &zs) ||
      !(A > 0.0) || !(Iy > 0.0))
    return 1;
  // The lever is positive below the centroid, so a positive m gives tension there.
  const double e = z_ref - zs;
  *sigma = 10.0 * n / A + 1000.0 * (m * e / Iy - m_2 * y_2 / Iy);
  return 1;
}
