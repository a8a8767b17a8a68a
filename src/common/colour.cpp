/*
 * Changes the lightness of a colour by going from RGB to hue, lightness and saturation, scaling
 * the lightness and going back.
 */
#include "common/colour.hpp"

#include <algorithm>

namespace {
int Round_Half_Away(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }
}  // namespace

void Lighten_RGB(int* red, int* green, int* blue, double percent) {
  if (!red || !green || !blue) return;
  const double R = *red * (1.0 / 255.0), G = *green * (1.0 / 255.0), B = *blue * (1.0 / 255.0);
  const double mx = std::max(R, std::max(G, B));
  const double mn = std::min(R, std::min(G, B));
  double L = (mx + mn) / 2.0;
  double S = 0.0, H = 0.0;
  // Black and greys keep hue and saturation 0, which also avoids dividing by a zero spread.
  if (!(L <= 0.0 || mx - mn <= 0.0)) {
    const double d = mx - mn;
    S = L <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    const double r2 = (mx - R) / d, g2 = (mx - G) / d, b2 = (mx - B) / d;
    if (R == mx)
      H = (G == mn) ? 5.0 + b2 : 1.0 - g2;
    else if (G == mx)
      H = (B == mn) ? 1.0 + r2 : 3.0 - b2;
    else
      H = (R == mn) ? 3.0 + g2 : 5.0 - r2;
    H /= 6.0;
    // Without this, pure red would reach sextant 6, take the default case and come back as
    // magenta.
    if (H == 1.0) H = 0.0;  // a full turn is red again
  }
  // Pure red with +40: L goes from 0.5 to 0.7, V is 1.0 and M 0.4, which gives 255, 102, 102.
  L *= 1.0 + percent / 100.0;
  const double V = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
  double out[3] = {0.0, 0.0, 0.0};
  if (V > 0.0) {
    const double M = 2.0 * L - V;
    const int sextant = static_cast<int>(6.0 * H);
    const double f = 6.0 * H - sextant;
    const double t = V * ((V - M) / V) * f;
    const double up = M + t, down = V - t;
    switch (sextant) {
      case 0: out[0] = V; out[1] = up; out[2] = M; break;
      case 1: out[0] = down; out[1] = V; out[2] = M; break;
      case 2: out[0] = M; out[1] = V; out[2] = up; break;
      case 3: out[0] = M; out[1] = down; out[2] = V; break;
      case 4: out[0] = up; out[1] = M; out[2] = V; break;
      default: out[0] = V; out[1] = M; out[2] = down; break;
    }
  }
  *red = Round_Half_Away(out[0] * 255.0);
  *green = Round_Half_Away(out[1] * 255.0);
  *blue = Round_Half_Away(out[2] * 255.0);
}
