// Rulers beside a picture: a band along the top and the left edge of the
// ruler view port with ticks at round model values and their numbers.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "events.hpp"
#include "host/graphics.h"

namespace {

struct Lineal_State {
  int type = 0;
  int band = 0, marks = 0, colour_mode = 0;
  int mode = 0, x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  Lineal_To_Screen to_x = nullptr, to_y = nullptr;
  Lineal_To_Model from_x = nullptr, from_y = nullptr;
};

Lineal_State& L() {
  static Lineal_State s;
  return s;
}

constexpr int kBand = 14;  // width of a ruler band in pixels

// A round step (1, 2 or 5 times a power of ten) of at least `least`.
double Round_Step(double least) {
  if (!(least > 0) || !std::isfinite(least)) return 0.0;
  double p = std::pow(10.0, std::floor(std::log10(least)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= least) return f * p;
  return 10 * p;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
  return buf;
}

// Ticks along one ruler: screen positions from..to, model values through
// the callbacks; horizontal rulers mark x, vertical ones y.
void Ticks(bool horizontal, int from, int to) {
  const Lineal_State& s = L();
  const Lineal_To_Model back = horizontal ? s.from_x : s.from_y;
  const Lineal_To_Screen forth = horizontal ? s.to_x : s.to_y;
  if (!back || !forth || to <= from) return;
  double a = back(from), b = back(to);
  if (!std::isfinite(a) || !std::isfinite(b) || a == b) return;
  if (a > b) std::swap(a, b);
  const double per_pixel = (b - a) / (to - from);
  const double step = Round_Step(per_pixel * 40);
  if (step <= 0) return;
  const int limit = 1000;
  int n = 0;
  for (double v = std::ceil(a / step) * step; v <= b + step * 1e-9 && n < limit; v += step, ++n) {
    const int p = forth(static_cast<float>(v));
    if (p < from || p > to) continue;
    const std::string text = Number(v);
    if (horizontal) {
      pxLine(p, s.y1 + kBand - 5, p, s.y1 + kBand - 1);
      pxText(p + 2, s.y1 + kBand - 4, text.c_str(), -1);
    } else {
      pxLine(s.x1 + kBand - 5, p, s.x1 + kBand - 1, p);
      pxText(s.x1 + 1, p - 2, text.c_str(), -1);
    }
  }
}

}  // namespace

void Set_Lineal_Type(int type) {
  L().type = type;
  host::TranscriptLine("lineal type " + std::to_string(type));
}

void Set_Lineal_Color(int band, int marks, int mode) {
  Lineal_State& s = L();
  s.band = band;
  s.marks = marks;
  s.colour_mode = mode;
  host::TranscriptLine("lineal colour " + std::to_string(band) + " " + std::to_string(marks) + " " +
                       std::to_string(mode));
}

void Set_Lineal_Viewport(int mode, int x1, int y1, int x2, int y2) {
  Lineal_State& s = L();
  s.mode = mode;
  s.x1 = std::min(x1, x2);
  s.x2 = std::max(x1, x2);
  s.y1 = std::min(y1, y2);
  s.y2 = std::max(y1, y2);
  host::TranscriptLine("lineal viewport " + std::to_string(mode) + " " + std::to_string(x1) + " " +
                       std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2));
}

void Set_Lineal_Transform(Lineal_To_Screen to_x, Lineal_To_Screen to_y, Lineal_To_Model from_x,
                          Lineal_To_Model from_y) {
  Lineal_State& s = L();
  s.to_x = to_x;
  s.to_y = to_y;
  s.from_x = from_x;
  s.from_y = from_y;
  host::TranscriptLine(std::string("lineal transform") + (to_x && to_y && from_x && from_y ? "" : " incomplete"));
}

void Draw_Lineal(void) {
  const Lineal_State& s = L();
  host::TranscriptLine("lineal draw " + std::to_string(s.x1) + " " + std::to_string(s.y1) + " " +
                       std::to_string(s.x2) + " " + std::to_string(s.y2));
  if (s.x2 - s.x1 < kBand || s.y2 - s.y1 < kBand) return;
  const int old = pxQFgc();
  pxFgc(s.band);
  pxRect(s.x1, s.y1, s.x2, s.y1 + kBand - 1);
  pxRect(s.x1, s.y1, s.x1 + kBand - 1, s.y2);
  pxFgc(s.marks);
  pxLine(s.x1, s.y1 + kBand - 1, s.x2, s.y1 + kBand - 1);
  pxLine(s.x1 + kBand - 1, s.y1, s.x1 + kBand - 1, s.y2);
  Pop_RFont(0x1006);  // tiny numbers fit the bands
  Ticks(true, s.x1 + kBand, s.x2);
  Ticks(false, s.y1 + kBand, s.y2);
  Push_RFont();
  pxFgc(old);
}
