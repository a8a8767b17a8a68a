// Fire resistance of columns by the formula of EN 1992-1-2, 5.3.2(4),
// Eq. (5.7), with its printout as result-document text.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/text/cp850.hpp"
#include "rcdesign/fire_tables.hpp"

namespace {

// Turns a column's section, edge distance and load level into a fire resistance in minutes and a
// class, held as an index 0 to 5 into the arrays here. Evaluate does the whole calculation and
// gives -1.0 for input outside the formula's limits or a result under 29.9.
// Calc_Column_Fire_Resistance_Method_A runs it once, with optional printout, and picks the class.
// Find_Load_Level_Method_A runs it silently for falling load levels until a wanted class is
// reached.
constexpr double kDurations[6] = {30, 60, 90, 120, 180, 240};
// R above these values reaches the class.
constexpr double kClassThresholds[6] = {29.9, 59.9, 89.9, 119.9, 179.9, 239.9};
constexpr const char* kRNames[6] = {" R 30  "_cp, " R 60  "_cp, " R 90  "_cp,
                                    " R 120 "_cp, " R 180 "_cp, " R 240 "_cp};

// R in minutes, or -1.0; prints to out when given.
double Evaluate(int shape, double b, double h, double a, double l0_fi, int n, double a_s,
                double f_yd, double f_cd, double alpha_cc, double mu, std::FILE* out,
                const char* in) {
  const char* dot = "╬/.╬r"_cp;
  // Section lengths arrive in cm and the area in cm²; the formula and the printout need mm and
  // mm². l0_fi stays in m.
  b *= 10.0;
  h *= 10.0;
  a *= 10.0;
  a_s *= 100.0;
  // Kept for the printout, because l0_fi itself is limited to 2 to 6 m below.
  const double length_given = l0_fi;
  const bool a_valid = a >= 24.999;
  // An edge distance above 80 mm earns nothing more, while the printout still shows the given a.
  const double a_eff = std::min(a, 80.0);
  bool l_valid = true;
  if (l0_fi < 2.0) {
    l0_fi = 2.0;
  } else if (l0_fi <= 6.001) {
    l0_fi = std::min(l0_fi, 6.0);
  } else {
    l_valid = false;
  }
  if (out != nullptr) {
    std::fprintf(out, "%s╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n"_cp, in);
    if (shape == 0) {
      std::fprintf(out, "%sRechteck: b = %.0lf mm, h = %.0lf mm, d╬\\1╬r = %.0lf mm"_cp, in, b, h, a);
    } else {
      std::fprintf(out, "%sKreis: î = %.0lf mm, d╬\\1╬r = %.0lf mm"_cp, in, b, a);
    }
    std::fprintf(out, ", l╬\\0,fi╬r = %.2lf m"_cp, length_given);
    if (a_s > -0.1) std::fprintf(out, ", A╬\\s╬r = %.0lf mm²"_cp, a_s);
    if (mu > -0.1) std::fprintf(out, ", ã╬\\fi╬r = %.3lf"_cp, mu);
    std::fputs("\n", out);
    std::fprintf(out, "%sVoraussetzungen:"_cp, in);
    std::fputs(" d╬\\1╬r ‗ 25 mm"_cp, out);
    std::fprintf(out, ", l╬\\0,fi╬r ¾ %.0lf m"_cp, 6.0);
    std::fputs(", 200 mm ¾ b' ¾ 450 mm"_cp, out);
    if (a_s > -0.1) std::fprintf(out, ", A╬\\s╬r ¾ 0.04%sA╬\\c╬r"_cp, dot);
    if (mu > -0.1) std::fputs(", ã╬\\fi╬r ¾ 1"_cp, out);
    std::fputs("\n", out);
    if (!a_valid) std::fprintf(out, "%s╬HFehler:╬r d╬\\1╬r < 25 mm !!\n"_cp, in);
    if (!l_valid) std::fprintf(out, "%s╬HFehler:╬r l╬\\0,fi╬r > %.0lf m !!\n"_cp, in, 6.0);
  }
  double a_c = 0.0;
  double b_eff = 0.0;
  if (shape == 1) {
    a_c = std::numbers::pi / 4.0 * b * b;
    b_eff = b;
    if (out != nullptr) {
      std::fprintf(out, "%sA╬\\c╬r = %.0lf mm², b' = î = %.0lf mm\n"_cp, in, a_c, b_eff);
    }
  } else {
    a_c = b * h;
    // Each side counts at most 1.5 times the other in the denominator. For 250 x 500 mm this gives
    // 2 * 125000 / (375 + 250) = 400 mm.
    b_eff = 2.0 * b * h / (std::min(h, 1.5 * b) + std::min(b, 1.5 * h));
    if (out != nullptr) {
      std::fprintf(out,
                   "%sA╬\\c╬r = %.0lf mm², b' = 2%sAc/(b+h) = %.0lf mm mit h ¾ 1.5%sb und b ¾ 1.5%sh\n"_cp,
                   in, a_c, dot, b_eff, dot, dot);
    }
  }
  if (b_eff < 199.999) {
    if (out != nullptr) std::fprintf(out, "%s╬HFehler:╬r b' < 200 mm !!\n"_cp, in);
    return -1.0;
  }
  if (b_eff > 450.001) {
    if (out != nullptr) std::fprintf(out, "%s╬HFehler:╬r b' > 450 mm !!\n"_cp, in);
    return -1.0;
  }
  // Values within the 0.001 tolerance of the checks above are pulled back onto the limits.
  b_eff = std::clamp(b_eff, 200.0, 450.0);
  // Tested only now, so that the printout also shows the area and b' of a refused column.
  if (!a_valid || !l_valid) return -1.0;
  if (a_s > 0.04 * a_c + 0.001) {
    if (out != nullptr) {
      std::fprintf(out, "%s╬HFehler:╬r A╬\\s╬r = %.1lf mm² > 0.04%sA╬\\c╬r = %.1lf mm² !!\n"_cp, in,
                   a_s, dot, 0.04 * a_c);
    }
    return -1.0;
  }
  if (mu > 1.001) {
    if (out != nullptr) std::fprintf(out, "%s╬HFehler:╬r ã╬\\fi╬r > 1 !!\n"_cp, in);
    return -1.0;
  }
  const double omega = f_yd * std::min(a_s, 0.04 * a_c) / (a_c * f_cd);
  // With alpha_cc = 0.85 the quotient is 1 whatever omega is, leaving 83 * (1 - mu): 41.5 for mu =
  // 0.5.
  const double r_eta = 83.0 * (1.0 - std::min(mu, 1.0) * (1.0 + omega) / (0.85 / alpha_cc + omega));
  const double r_a = 1.6 * (a_eff - 30.0);
  const double r_l = 9.6 * (5.0 - l0_fi);
  const double r_b = 0.09 * b_eff;
  const double r_n = n > 4 ? 12.0 : 0.0;
  // Example: 300 x 300 mm, a = 40 mm, l0_fi = 3 m, 8 bars, mu = 0.5, alpha_cc = 0.85 gives 41.5 +
  // 16 + 19.2 + 27 + 12 = 115.7, hence R of about 112 minutes.
  const double sum = r_eta + r_a + r_l + r_b + r_n;
  if (out != nullptr) {
    std::fprintf(out, "%sð = (A╬\\s╬r%sf╬\\yd╬r)/(A╬\\c╬r%sf╬\\cd╬r) = %.3lf "_cp, in, dot, dot, omega);
    std::fprintf(out, "mit f╬\\yd╬r = %.1lf N/mm², f╬\\cd╬r = %.2lf N/mm²\n"_cp, f_yd, f_cd);
    std::fprintf(out, "%sR╬\\┴,fi╬r = 83%s(1-ã╬\\fi╬r"_cp, in, dot);
    std::fprintf(out, "%s(1+ð)/((0.85/║╬\\cc╬r)+ð)) = %.2lf"_cp, dot, r_eta);
    std::fprintf(out, ", ║╬\\cc╬r = %.2lf\n"_cp, alpha_cc);
    std::fprintf(out, "%sR╬\\a╬r = 1.6%s(d╬\\1╬r-30) = %.2lf"_cp, in, dot, r_a);
    std::fprintf(out, ", R╬\\l╬r = 9.6%s(5-l╬\\0,fi╬r) = %.2lf"_cp, dot, r_l);
    std::fprintf(out, ", R╬\\b╬r = 0.09%sb' = %.2lf"_cp, dot, r_b);
    std::fprintf(out, ", R╬\\n╬r = %.0lf für n %s 4 Stäbe\n"_cp, r_n, n > 4 ? ">" : "¾"_cp);
  }
  double r = -1.0;
  // Single terms can be negative, such as r_a below 30 mm, and pow with a negative base and the
  // exponent 1.8 would give NaN.
  if (sum > 0.0) {
    r = 120.0 * std::pow(sum / 120.0, 1.8);
    if (out != nullptr) {
      std::fprintf(
          out,
          "%sFeuerwiderstandsdauer R = 120%s((R╬\\┴,fi╬r+R╬\\a╬r+R╬\\l╬r+R╬\\b╬r+R╬\\n╬r)/120)╬/1.8╬r = %.0lf min\n"_cp,
          in, dot, r);
    }
  }
  if (sum <= 0.0 || r < 29.9) {
    if (out != nullptr) std::fprintf(out, "%s╬HFehler:╬r R < %.0lf min !!\n"_cp, in, 30.0);
    return -1.0;
  }
  return r;
}

}  // namespace

double Calc_Column_Fire_Resistance_Method_A(int shape, double b, double h, double a, double l0_fi,
                                            int n, double a_s, double f_yd, double f_cd,
                                            double alpha_cc, double mu_fi, int* class_out,
                                            std::FILE* stream, const char* indent) {
  // Set first, so that every early return leaves the class at -1.
  if (class_out != nullptr) *class_out = -1;
  if (shape != 0 && shape != 1) return -1.0;
  const char* in = indent != nullptr ? indent : "";
  const double r =
      Evaluate(shape, b, h, a, l0_fi, n, a_s, f_yd, f_cd, alpha_cc, mu_fi, stream, in);
  // Without class_out the plain R is returned, neither classed nor raised to the class duration.
  if (r < 0.0 || class_out == nullptr) return r;
  int found = -1;
  // Searched from the longest duration down, so the first hit is the highest class reached; R =
  // 112 stops at k = 2, R 90.
  for (int k = 5; k >= 0; --k) {
    if (r > kClassThresholds[k]) {
      found = k;
      break;
    }
  }
  if (found < 0) {
    if (stream != nullptr) {
      std::fprintf(stream, "%s╬HFehler:╬r Feuerwiderstandsklasse nicht ermittelbar !!\n"_cp, in);
    }
    return r;
  }
  if (stream != nullptr) {
    std::fprintf(stream, "%s ê  Feuerwiderstandsklasse %s\n"_cp, in, kRNames[found]);
  }
  *class_out = found;
  // The thresholds lie 0.1 below the durations, so R = 89.95 counts as R 90 and is returned as 90.
  return std::max(r, kDurations[found]);
}

double Find_Load_Level_Method_A(int shape, double b, double h, double a, double l0_fi, int n,
                                double a_s, double f_yd, double f_cd, double alpha_cc,
                                int required_class) {
  // A class index outside 0 to 5 demands nothing and yields the starting level 0.7, even before
  // the shape is checked.
  if (required_class < 0 || required_class > 5) return 0.7;
  if (shape != 0 && shape != 1) return -1.0;
  const double required = kDurations[required_class];
  // Starts at 0.70 and falls by 0.01, so the first level that passes is the highest on this grid.
  // The example column in Evaluate needs a sum of about 102.3 for R 90; 0.67 gives 101.6 and 0.66
  // gives 102.4, so 0.66 is returned.
  for (int i = 0; i < 999; ++i) {
    const double mu = 0.70 - 0.01 * i;
    const double r =
        Evaluate(shape, b, h, a, l0_fi, n, a_s, f_yd, f_cd, alpha_cc, mu, nullptr, "");
    // A refused column comes back as -1.0 and can't pass here, so the search runs out and returns
    // -1.0.
    if (r >= required - 0.001) return mu;
  }
  return -1.0;
}
