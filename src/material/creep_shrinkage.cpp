// Creep coefficient, shrinkage strain and strength-age factor of concrete.

#include "material/creep_shrinkage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "document/para.hpp"

namespace {

int g_code = 1;

// Per cement group S, N, R.
constexpr double kAlphaT0[3] = {-1, 0, 1};
constexpr double kSBetaCC[3] = {0.38, 0.25, 0.20};
constexpr double kDinAlphaAs[3] = {800, 700, 600};
constexpr double kDinAlphaDs1[3] = {3, 4, 6};
constexpr double kDinAlphaDs2[3] = {0.13, 0.12, 0.12};
constexpr double kEnAlphaDs1[3] = {3, 4, 6};
constexpr double kEnAlphaDs2[3] = {0.13, 0.12, 0.11};
const char* const kGroupNames[3] = {"S", "N", "R"};

// From this age on the texts speak of the final value.
constexpr double kFinalTextAge = 25549.999;

bool En_Rules() { return g_code == kCode_EN_1992_1_1 || g_code == kCode_EN_1992_2; }

// The raised multiplication dot of the formula texts.
const char* Dot_() { return "╬/.╬r"_cp; }

// Every formula text goes through here into the document's paragraph block.
void Para_(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Texts longer than 1000 characters are cut. The finished text is handed on as the argument of
// "%s", so a percent sign in it, as after the RH value, is not read as a format again.
void Para_(std::FILE* stream, const char* format, ...) {
  char text[1001];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Print_Para_Text(stream, "%s", text);
}

// Size factor for h0 in mm, linear between 1.0 at 100, 0.85 at 200, 0.75 at 300 and 0.70 from 500
// on. The pieces meet at their ends, so a changed slope also changes the start value of the next
// piece. For h0 = 250 it is 0.85 - 0.001 * 50 = 0.80.
double Kh(double h0) {
  if (h0 <= 100) return 1.0;
  if (h0 <= 200) return 1.0 - 0.0015 * (h0 - 100);
  if (h0 <= 300) return 0.85 - 0.001 * (h0 - 200);
  if (h0 < 500) return 0.75 - 0.00025 * (h0 - 300);
  return 0.70;
}

}  // namespace

void Set_Creep_Code(int code) { g_code = code; }
int Get_Creep_Code() { return g_code; }

// The clamp keeps the result in 0 to 2 for any input, so it can index the three-entry tables
// without a further check; -3 counts as class 0 and 9 as class 5.
int Cement_Group(int cement) {
  static const int kGroup[6] = {0, 1, 1, 2, 2, 2};
  return kGroup[std::clamp(cement, 0, 5)];
}

const char* Cement_Group_Name(int cement) { return kGroupNames[Cement_Group(cement)]; }

double Strength_Age_Factor(int cement, double t) {
  const double s = En_Rules() ? kSBetaCC[Cement_Group(cement)] : 0.2;
  // An age of zero or below would divide by zero: the first day counts.
  if (!(t >= 1.0)) t = 1.0;
  // At 28 days the exponent is 0 and the factor 1. For group N under EN rules and t = 7, sqrt(28 /
  // 7) = 2 and the factor is exp(-0.25) = 0.78.
  return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Creep_Coefficient_EC2(double rh, int cement, double h0, double t0, double t, double fcm,
                             std::FILE* stream) {
  if (h0 <= 0.001) return 0.0;
  const int group = Cement_Group(cement);
  const double r = std::pow(0.001 * h0, -1.0 / 3.0);
  double a1 = 1, a2 = 1, a3 = 1;
  // Under EN rules the strength factors apply only above 35; the DIN rules use them below 35 too,
  // where they exceed 1. Without a usable fcm the result is 0, which also avoids a division by
  // zero.
  if (En_Rules() && fcm > 0.001 && fcm <= 35) {
    a1 = a2 = a3 = 1.0;
  } else if (fcm > 0.001) {
    a1 = std::pow(35 / fcm, 0.7);
    a2 = std::pow(35 / fcm, 0.2);
    a3 = std::pow(35 / fcm, 0.5);
  } else {
    return 0.0;
  }
  const double phi_rh = a2 * (1 + (1 - rh / 100) * r * a1);
  // 16.76 = 16.8 of EN 1992-1-1 (B.4) as the program has always used it.
  const double beta_fcm = 16.76 / std::sqrt(fcm);
  // The final value is that of 70 years.
  t = std::min(t, kCreepFinalAge);
  // t is cut first and then bounds t0, so dt cannot be negative and the power 0.3 below stays
  // defined. Loading at or after t gives dt = 0 and a coefficient of 0.
  t0 = std::min(t0, t);
  const double alpha = kAlphaT0[group];
  // The exponent shifts the loading age by cement group: t0 = 7 stays 7 for N, becomes about 12.1
  // for R and about 4.0 for S. The floor of 0.5 days limits beta_t0 for very early loading.
  const double t0_eff = std::max(t0 * std::pow(9 / (2 + std::pow(t0, 1.2)) + 1, alpha), 0.5);
  const double beta_t0 = 1 / (0.1 + std::pow(t0_eff, 0.2));
  const double beta_h =
      std::min(1.5 * (1 + std::pow(0.012 * rh, 18)) * h0 + 250 * a3, 1500 * a3);
  const double dt = t - t0;
  const double beta_c = std::pow(dt / (beta_h + dt), 0.3);
  const double phi_0 = beta_fcm * phi_rh * beta_t0;
  const double phi = beta_c * phi_0;

  if (stream) {
    const char* d = Dot_();
    Para_(stream, "%s", "╬_Kriechzahl╬r"_cp);
    if (t < kFinalTextAge)
      Para_(stream, " zum Zeitpunkt t = %.0lf h: ┌╬\\t╬r"_cp, t * 24);
    else
      Para_(stream, "%s", ": ┌╬\\ý╬r"_cp);
    Para_(stream,
          " = ┌╬\\0╬r%s╗╬\\c╬r = %.3lf  mit  ┌╬\\0╬r = ┌╬\\RH╬r%s╗╬\\fcm╬r%s╗╬\\t0╬r = %.3lf, "
          "┌╬\\RH╬r = (1+(1-RH/100)/(0.1%sh╬\\0╬r/100)╬/1/3╬r%s║╬\\1╬r)%s║╬\\2╬r = %.3lf,\n"_cp,
          d, phi, d, d, phi_0, d, d, d, phi_rh);
    Para_(stream,
          "  ╗╬\\fcm╬r = 16.76/f╬\\cm╬r╬/1/2╬r = %.3lf, ╗╬\\t0╬r = 1/(0.1+t╬\\0,eff╬r╬/0.2╬r) = %.3lf, "
          "t╬\\0,eff╬r = t╬\\0╬r%s(9/(2+t╬\\0╬r╬/1.2╬r)+1)╬/║╬r = %.1lf d ‗ 0.5 d,\n"_cp,
          beta_fcm, beta_t0, d, t0_eff);
    Para_(stream,
          "  ║ = %.0lf für Zementgruppe %s, ║╬\\1╬r = f╬\\cm╬r╬/0.7╬r = %.2lf, "
          "║╬\\2╬r = f╬\\cm╬r╬/0.2╬r = %.2lf"_cp,
          alpha, kGroupNames[group], a1, a2);
    Para_(stream, ", ╗╬\\c╬r = (út/(╗╬\\H╬r+út)╬/0.3╬r = %.3lf,\n"_cp, beta_c);
    Para_(stream, "%s", "  út = t-t╬\\0╬r = "_cp);
    if (dt >= 10)
      Para_(stream, "%.0lf d", dt);
    else
      Para_(stream, "%.2lf d", dt);
    Para_(stream,
          ", ╗╬\\H╬r = 150%s(1+(1.2%sRH/100)╬/18╬r%sh╬\\0╬r/100+250%s║╬\\3╬r) = %.0lf ¾ 1500%s║╬\\3╬r, "
          "║╬\\3╬r = f╬\\cm╬r╬/0.5╬r = %.2lf\n"_cp,
          d, d, d, d, beta_h, d, a3);
  }
  return phi;
}

double Shrinkage_Strain_EC2(double rh, int cement, double h0, double ts, double t, double fcm,
                            double fck, std::FILE* stream) {
  if (h0 <= 0.001) return 0.0;
  const int group = Cement_Group(cement);
  t = std::min(t, kCreepFinalAge);
  // Autogenous shrinkage runs on the full age t, not on the drying time; at t = 25 it has reached
  // 1 - exp(-1) = 0.63 of its final value.
  const double beta_as = 1 - std::exp(-0.2 * std::sqrt(t));
  // Before drying starts dt becomes 0, which leaves only the autogenous part.
  ts = std::min(ts, t);
  const double dt = t - ts;

  double eps_ca, eps_cd;
  if (!En_Rules()) {
    double beta_s1 = 0;
    eps_ca = 0;
    if (fcm > 0.001) {
      eps_ca = kDinAlphaAs[group] * std::pow(fcm / (fcm + 60), 2.5) * 0.001 * beta_as;
      // Lowers the humidity limit for strong concrete: fcm = 55 gives 0.956 and a limit of about
      // 94.6 %, while up to fcm = 35 the limit stays at 99 %.
      beta_s1 = std::min(std::pow(35 / fcm, 0.1), 1.0);
    }
    // DIN 1045-1 treats concrete under water (RH >= 99 beta_s1) as
    // swelling; the program keeps the drying part positive here, so that the
    // strain stays negative or 0.
    const double beta_rh = rh >= 99 * beta_s1 ? 0.25 : 1.55 * (1 - std::pow(rh / 100, 3));
    // The factor 0.001 turns millionths into per mille. With h0 = 200 the denominator holds 350 *
    // 4 = 1400 days, so after 1400 days of drying the root is sqrt(0.5) = 0.71.
    eps_cd = (220 + 110 * kDinAlphaDs1[group]) * std::exp(-kDinAlphaDs2[group] * fcm / 10) * 0.001 *
             beta_rh * std::sqrt(dt / (350 * (h0 / 100) * (h0 / 100) + dt));
    if (eps_ca <= 0.001) eps_ca = 0;
    if (eps_cd <= 0.001) eps_cd = 0;
    return -eps_ca - eps_cd;
  }

  const double eps_ca0 = 0.0025 * (fck - 10);
  eps_ca = beta_as * eps_ca0;
  const double beta_rh = 1.55 * (1 - std::pow(rh / 100, 3));
  const double ds1 = kEnAlphaDs1[group], ds2 = kEnAlphaDs2[group];
  // A plain strain, unlike eps_ca0, which is per mille already; the factor 1000 in eps_cd and in
  // the text makes up for it.
  const double eps_cd0 = 0.85 * (220 + 110 * ds1) * std::exp(-ds2 * fcm / 10) * 1e-6 * beta_rh;
  const double beta_ds = dt / (dt + 0.04 * std::pow(h0, 1.5));
  const double kh = Kh(h0);
  eps_cd = 1000 * beta_ds * kh * eps_cd0;
  // Parts up to 0.001 per mille count as 0. This also drops negative ones, such as eps_ca for fck
  // below 10, so the sum cannot turn into a positive strain.
  if (eps_ca <= 0.001) eps_ca = 0;
  if (eps_cd <= 0.001) eps_cd = 0;
  const double eps_cs = -eps_ca - eps_cd;

  if (stream) {
    const char* d = Dot_();
    Para_(stream, "%s", "╬_Schwindmaß╬r"_cp);
    if (t >= kFinalTextAge)
      Para_(stream, "%s", ": ¥╬\\cs╬r"_cp);
    else
      Para_(stream, " zum Zeitpunkt t = %.0lf h: ¥╬\\cst╬r"_cp, t * 24);
    Para_(stream, " = -(¥╬\\cas╬r+¥╬\\cds╬r) = %.3lfë  wobei\n"_cp, eps_cs);
    Para_(stream,
          "  autogenes Schwinden: ¥╬\\cas╬r = ¥╬\\cas,0╬r%s╗╬\\as╬r = %.3lfë  mit  "
          "¥╬\\cas,0╬r = 2.5%s(f╬\\ck╬r-10) = %.3lfë, ╗╬\\as╬r = 1-e╬/-0.2%s╬/t╬/1/2╬r = %.3lf\n"_cp,
          d, eps_ca, d, eps_ca0, d, beta_as);
    Para_(stream,
          "  Trocknungsschwinden: ¥╬\\cds╬r = ¥╬\\cds,0╬r%s╗╬\\ds╬r%sk╬\\h╬r = %.3lfë  mit  "
          "¥╬\\cds,0╬r = 0.85%s((220+110%s║╬\\ds1╬r)%se╬/-║╬\\ds2╬r%s╬/f╬\\cm╬r╬//10╬r)%s"
          "╗╬\\RH╬r = %.3lfë,\n"_cp,
          d, d, eps_cd, d, d, d, d, d, 1000 * eps_cd0);
    Para_(stream,
          "    k╬\\h╬r = %.2lf für h╬\\0╬r = %.1lf cm, ║╬\\ds1╬r = %.1lf und ║╬\\ds2╬r = %.2lf "
          "für Zementgruppe %s,\n"_cp,
          kh, h0 / 10, ds1, ds2, kGroupNames[group]);
    Para_(stream,
          "    ╗╬\\RH╬r = 1.55%s(1-(RH/100)╬/3╬r) = %.3lf für RH = %.0lf%%, "
          "╗╬\\ds╬r = út/(út+0.04%s(h╬\\0╬r╬/3╬r)╬/1/2╬r) = %.3lf, út = t-t╬\\s╬r = "_cp,
          d, beta_rh, rh, d, beta_ds);
    if (dt < 10)
      Para_(stream, "%.2lf d\n", dt);
    else
      Para_(stream, "%.0lf d\n", dt);
  }
  return eps_cs;
}
