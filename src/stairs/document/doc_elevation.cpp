// The elevation of the staircase: every flight with its steps, the lower,
// intermediate and upper landings with compensation layers, console nibs and
// bearing marks, the dimension chains and the type numbers of the parts
// whose results the document prints. y runs downward from the finished
// level at the top of the staircase.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/text.hpp"
#include "document/dimensions.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "material/design_data.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_record.hpp"

using namespace stairs_drawing;

namespace {

constexpr int kFlightPattern = 34;
constexpr int kLandingPattern = 43;
constexpr int kLayerPattern = 26;
constexpr int kStepPattern = 26;
constexpr int kMarkPattern = 64;
constexpr double kMark = 0.04;  // diameter of a hinge mark, side of a console mark

struct Elevation {
  const Stairs_Record& r;
  Geometry g;
  double f = 1.0, u = 1.0;
  double xD = 0, yD = 0, yD0 = 0;

  // The chain of lengths along the staircase over the total, its figures
  // placed apart from each other (Chain_Modes).
  enum { kLowerLanding, kStepOn, kFlightLength, kStepOff, kUpperLanding, kChainLengths };
  std::vector<Chain_Length> chain{};
  std::vector<int> chain_modes{};
  void Lay_Out_Chain() {
    chain.assign(kChainLengths, Chain_Length{0.0, 0.0, 1});
    // A figure too long for the step-on length stands beside it on the
    // flight's side, as the step-off length's does: the lower landing's
    // own stands beside the landing's far end, the upper landing's beside
    // its own.
    if (Left_Landing()) chain[kLowerLanding] = {g.ll < -0.001 ? g.lPl + g.ll : g.lPl, 0.0, 1};
    if (g.ll > 0.001) chain[kStepOn] = {g.X0, g.lPl, -1};
    chain[kFlightLength] = {g.X1, g.X0, 1};
    if (g.lr > 0.01) chain[kStepOff] = {g.X2, g.X1, 1};
    if (Right_Landing()) chain[kUpperLanding] = {g.L, g.lr < -0.001 ? g.X2 - g.lr : g.X2, -1};
    chain_modes = Chain_Modes(chain, f);
  }
  void Length(int k) const { Plot_Chain_Length(chain[k], yD, chain_modes[k], f); }

  // Console place of the connection at the top of flight i.
  int Top_Place(int i) const { return stairs_drawing::Top_Place(g, i); }
  bool Left_Landing() const { return g.lPl > 0.001; }
  bool Right_Landing() const { return g.lPr > 0.001; }

  void Dimension(double x1, double y1, double x2, double y2, int placement = 2) const {
    Plot_Dimension_Value(x1, y1, x2, y2, kDimH, kDimUnit, placement);
  }

  // A landing on the left (x from 0) or on the right (x up to L) with its
  // fill, compensation layer, outline, thickness dimension and, when the
  // number is positive, its boxed type number.
  void Landing(bool left, double z, double c, double d, int place, int number) const {
    const double lk = g.lk[place], dk = g.dk[place], ak = g.ak[place];
    const double e = left ? g.lPl + ak : g.X2 - ak;
    const double end = left ? 0.0 : g.L;
    const double nib = left ? e - lk : e + lk;
    const double x[6] = {e, end, end, nib, nib, e};
    const double y[6] = {z + c + d, z + c + d, z + c, z + c, z + dk, z + dk};
    const bool rigid = g.code[place] == 1;
    if (rigid)
      Fill_Polygon(kFlightPattern, Stairs_Colours.flight_fill, 6, x, y);
    else
      Fill_Polygon(kLandingPattern, Stairs_Colours.landing_fill, 6, x, y);
    if (c > 0.0) {
      Plot_Code_61();
      Plot_Fill_Pattern(kLayerPattern);
      if (Stairs_Colours.compensation >= 0) {
        Set_Plot_Colour(Stairs_Colours.compensation);
        Plot_Filled_Rectangle(nib, z + c, end, z);
        Set_Plot_Colour(Stairs_Colours.black);
      }
      Plot_Code_60();
      Plot_Rectangle(nib, z + c, end, z);
    }
    if (rigid) {
      // The joint with the flight stays open.
      Plot_Line(x[0], y[0], x[1], y[1]);
      Plot_Line(x[1], y[1], x[2], y[2]);
      Plot_Line(x[2], y[2], x[3], y[3]);
    } else {
      Plot_Polygon_Outline(6, x, y);
    }
    Dimension(xD, z + c, xD, z + c + d);
    if (number > 0) Plot_Boxed_Number((x[0] + x[1]) / 2, z + c + d / 2, kNumberH, number);
  }

  // The horizontal end piece of a flight between the landing edge and the
  // flight range; b is its underside, c the compensation layer of the
  // landing beside it.
  void End_Tread(bool left, double z, double b, double c, int place, bool landing) const {
    const double lk = g.lk[place], dk = g.dk[place], ak = g.ak[place];
    const double e = left ? g.lPl + ak : g.X2 - ak;
    const double xf = left ? g.X0 : g.X1;
    const double nib = left ? e - lk : e + lk;
    const double x[6] = {e, xf, xf, nib, nib, e};
    const double y[6] = {b, b, z, z, z + dk, z + dk};
    Fill_Polygon(kFlightPattern, Stairs_Colours.flight_fill, 6, x, y);
    Plot_Line(e, b, xf, b);
    Plot_Line(xf, z, nib, z);
    const int code = g.code[place];
    if (code == 1) {
      Plot_Line(e, z, e, z + c);
    } else {
      Plot_Line(e, b, e, z + dk);
      Plot_Line(nib, z, nib, z + dk);
      Plot_Line(nib, z + dk, e, z + dk);
    }
    if (code == 0 || (code == 1 && !landing)) Plot_Line(e, b, nib, z);
  }

  // Plan position of flight i: odd flights rise to the right, even flights
  // are their mirror image about the middle of the flight range.
  double Mirror(int i, double x) const { return i % 2 ? x : g.X0 + g.X1 - x; }

  // The end faces at X0 and X1 where no end tread and no rigid landing joins.
  void End_Faces(int i) const {
    const double foot = Level(g, i - 1), top = Level(g, i);
    const double at_foot_u = foot + g.xu + g.tv, at_foot_s = std::max(foot + g.xu, foot);
    const double at_top_u = top + g.R + g.tv, at_top_s = std::max(top + g.R, top);
    const bool odd = i % 2 == 1;
    // Underside and slope-line ends at X0 and at X1.
    const double y0u = odd ? at_foot_u : at_top_u, y0s = odd ? at_foot_s : at_top_s;
    const double y1u = odd ? at_top_u : at_foot_u, y1s = odd ? at_top_s : at_foot_s;
    if (g.ll < 0.001 && (g.code[kBottom] == 0 || g.lPl < 0.001))
      Plot_Line(g.X0, y0u, g.X0, y0s);
    if (g.lr < 0.001 && (g.code[kTop] == 0 || g.lPr < 0.001)) Plot_Line(g.X1, y1u, g.X1, y1s);
  }

  void Flight(int i) const {
    const double yb = Level(g, i - 1), yt = Level(g, i);
    const bool odd = i % 2 == 1;
    auto M = [&](double x) { return Mirror(i, x); };
    const int flight = Stairs_Colours.flight_fill;

    // Step-offset wedge at the foot.
    {
      const double x[3] = {M(g.X0), M(g.X0 + g.a1), M(g.X0)};
      const double y[3] = {yb + g.xu, yb, yb};
      Fill_Polygon(kFlightPattern, flight, 3, x, y);
      if (g.a1 > 0.001) Plot_Line(M(g.X0), yb, M(g.X0 + g.a1), yb);
    }
    // Regular steps.
    for (int j = 0; j <= g.k - 2; ++j) {
      const double x = g.X0 + g.a1 + j * g.a;
      Draw_Step(kStepPattern, Stairs_Colours.step, M(x), yb - j * g.s, g.s, odd ? g.a : -g.a);
    }
    // The compensating step.
    {
      const double xc = g.X0 + g.a1 + (g.k - 1) * g.a, yc = yb - (g.k - 1) * g.s;
      const double top = yc - g.rc - std::min(g.R, 0.0);
      const double x[3] = {M(xc), M(xc + g.wc), M(xc)};
      const double y[3] = {yc, top, top};
      Fill_Polygon(kFlightPattern, flight, 3, x, y);
      if (g.R > 0.0) Fill_Rectangle(kFlightPattern, flight, M(xc), yc - g.rc, M(xc + g.wc), yt);
      Plot_Line(M(xc), yc, M(xc), yt);
      Plot_Line(M(xc), yt, M(xc + g.wc), yt);
    }
    // The slab; a slope-line corner above its floor level moves along the
    // slope line onto that level.
    {
      const double slope = g.a > 0.001 ? g.s / g.a : 0.0;
      double xs0 = g.X0, ys0 = yb + g.xu;
      if (g.a1 < 0.0 && slope > 0.0) xs0 = g.X0 + g.xu / slope, ys0 = yb;
      double xs1 = g.X1, ys1 = yt + g.R;
      if (g.R < 0.0 && slope > 0.0) xs1 = g.X1 + g.R / slope, ys1 = yt;
      const double x[4] = {M(g.X0), M(g.X1), M(xs1), M(xs0)};
      const double y[4] = {yb + g.xu + g.tv, yt + g.R + g.tv, ys1, ys0};
      Fill_Polygon(kFlightPattern, flight, 4, x, y);
      Plot_Line(M(g.X0), yb + g.xu + g.tv, M(g.X1), yt + g.R + g.tv);
      Plot_Line(M(g.X1 - g.wc), yt + g.R + g.rc, M(g.X0 + g.a1), yb);
    }
    End_Faces(i);
  }

  // The circled type number of flight i, 0 for none.
  int Flight_Number(int i) const {
    if (!Left_Landing()) return 0;
    if (i == 1) return r.print_flight_lower ? 1 : 0;
    if (i == g.n) return r.print_flight_upper ? 2 : 0;
    return r.print_flight_intermediate && i - 1 < r.calc_state - 1 ? i + 1 : 0;
  }
  // The centre of flight i's circled number and the circle's radius.
  double Number_X() const { return (g.X0 + g.X1) / 2; }
  double Number_Y(int i) const {
    return (Level(g, i - 1) + g.xu + Level(g, i) + g.R + g.tv) / 2;
  }
  double Number_Radius(int number) const {
    const double d = kNumberH * u * 1.52 * (number > 9 ? 2.0 : 1.5);
    return d / 2;
  }

  // What follows each flight: for the first the slab thickness and the plan
  // length, then the circled type number.
  void After_Flight(int i) const {
    const double yb = Level(g, i - 1);
    if (i == 1) {
      // The slab thickness at a third of the plan range from the foot. A
      // figure too long for the slab stands beside it below the slab, on the
      // side towards the flight's head; where the circled number in the
      // middle leaves it less than its offset and height (3.7 text units),
      // the dimension stands at two thirds, its figure beside it away from
      // the number.
      double along = g.lL / 3;
      const int number = Flight_Number(1);
      if (number > 0 && g.lL / 6 < Number_Radius(number) + 3.7 * kDimH * u) along = 2 * g.lL / 3;
      const double x = g.X0 + along;
      const double slope = g.a > 0.001 ? std::atan(g.s / g.a) : 0.0;
      const double yu = yb + g.xu + g.tv - along * (g.a > 0.001 ? g.s / g.a : 0.0);
      Dimension(x, yu, x - g.dL * std::sin(slope), yu - g.dL * std::cos(slope), -2);
      Length(kFlightLength);
    }
    const int number = Flight_Number(i);
    if (number > 0) Plot_Circled_Number(Number_X(), Number_Y(i), kNumberH, f, number);
  }

  // The boxed number of the landing at the top of flight i, 0 for none. The
  // upper landing is numbered by its own load transfer, as its plate is
  // analysed only when that is not one-sided.
  int Landing_Number(int i) const {
    if (i < g.n) {
      // The plate that stands for the intermediate landing (one of its own
      // up to three flights; from four flights on one for every landing
      // that differs from the others).
      const int block = Landing_Block_Of_Place(g.n, i);
      if (block > 0 && r.print_landing_intermediate && block < r.landing_result_count - 1 &&
          r.intermediate_landing_support < 2)
        return block + 1;
      return 0;
    }
    if (r.print_landing_upper && r.upper_landing_support < 2) return Landing_Block_Count_Of(g.n);
    return 0;
  }

  // The landing at the top of flight i on its side, or only its dimension
  // when that side has no landing.
  void Top_Landing(int i) const {
    const bool left = i % 2 == 0;
    const double z = Level(g, i);
    if (left ? Left_Landing() : Right_Landing())
      Landing(left, z, Compensation(g, i), Landing_Thickness(g, i), Top_Place(i),
              Landing_Number(i));
    else
      Dimension(xD, z, xD, z + g.tv + g.R);
  }

  void Top_Bearing_Mark(int i) const {
    const int place = Top_Place(i);
    const double x = i % 2 ? g.X2 : g.lPl;
    const double z = Level(g, i);
    Plot_Fill_Pattern(kMarkPattern);
    if (g.code[place] == 0 && Left_Landing()) {
      Plot_Filled_Circle(x, z + Compensation(g, i) + Landing_Thickness(g, i) / 2, kMark);
    } else if (g.code[place] == 2) {
      Plot_Filled_Rectangle(x - kMark / 2, z + g.dk[place] - kMark / 2, x + kMark / 2,
                            z + g.dk[place] + kMark / 2);
    }
    End_Faces(i);
  }

  int Lower_Number() const {
    return r.print_landing_lower && r.lower_landing_support < 2 ? 1 : 0;
  }
  // Half the side of a one-digit landing number's box.
  double Box_Half() const { return 0.8 * kNumberH * u; }

  // The step texts of the additional information, three lines from x = 0
  // hanging from y0, y0 + 0.3u and y0 + 0.6u.
  static constexpr int kInfoLines = 3;
  void Info_Texts(char (*text)[64]) const {
    std::snprintf(text[0], 64, g.n == 1 ? "%d Stufen" : "%d Stufen/Treppe", g.k);
    std::snprintf(text[1], 64, "s = %.2f cm", static_cast<double>(static_cast<float>(g.s * 100.0)));
    std::snprintf(text[2], 64, "a = %.2f cm", static_cast<double>(static_cast<float>(g.a * 100.0)));
  }
  double Info_Height() const { return (0.3 * (kInfoLines - 1) + 2.1 * kDimH) * u; }

  // Whether the step texts from y0, w wide, stand clear of the staircase
  // where they belong: above the first flight's steps and the lower
  // landing (its number), below the second flight and the landing at its
  // head on the left, apart from the flights' circled numbers and ahead of
  // the first flight's head.
  bool Info_Fits(double y0, double w) const {
    const double bottom = y0 + Info_Height();
    const double m = g.a > 0.001 ? g.s / g.a : 0.0;
    if (w > g.X1 - g.wc) return false;
    double below = g.H;
    if (Left_Landing() && Lower_Number() > 0)
      below = std::min(below, g.H + g.c0 + g.dPu_eff / 2 - Box_Half());
    if (w > g.X0 + g.a1) below = std::min(below, g.H - g.s - (w - g.X0 - g.a1) * m);
    if (bottom > below) return false;
    if (g.n >= 2) {
      const double z1 = Level(g, 1), z2 = Level(g, 2);
      double above = z2;
      if (g.ll > 0.001) above = std::max(above, z2 + g.tv + g.R);
      if (Left_Landing()) {
        const double c = Compensation(g, 2), d = Landing_Thickness(g, 2);
        above = std::max(above, z2 + c + d);
        if (Landing_Number(2) > 0) above = std::max(above, z2 + c + d / 2 + Box_Half());
      }
      if (w > g.X0 && g.lL > 0.001) {
        const double x = std::min(w, g.X1) - g.X0;
        above = std::max(above, z2 + g.R + g.tv + x / g.lL * (z1 + g.xu - z2 - g.R));
      }
      if (y0 < above) return false;
    }
    for (int i = 1; i <= std::min(g.n, 2); ++i) {
      const int number = Flight_Number(i);
      if (number <= 0) continue;
      const double rr = Number_Radius(number), cy = Number_Y(i);
      if (w > Number_X() - rr && y0 < cy + rr && bottom > cy - rr) return false;
    }
    return true;
  }

  // The storey chain's text of several flights.
  void Storey_Text(char* text, std::size_t size) const {
    std::snprintf(text, size, "%d x %.2f = %.2f", g.n, g.h, g.n * g.h);
  }
  // The margin above y = 0 (paper cm): 0.3, or room for the figures of the
  // rows over the first flight's head where a short flight below the top
  // leaves them above the top level, and for a storey chain's text longer
  // than the total height.
  double Top_Margin() const {
    // A figure over a dimension line reaches 0.265 cm above it.
    constexpr double kAbove = 0.265, kGap = 0.05;
    double top = 0.3;
    if (g.n > 1 && g.lr > 0.01) {
      const double z = Level(g, 1) * f;
      top = std::max(top, 1.2 + kAbove + kGap - z);
      if (std::fabs(g.wc) > 0.001) top = std::max(top, 0.6 + kAbove + kGap - z);
    }
    if (g.n > 1) {
      char text[96];
      Storey_Text(text, sizeof text);
      top = std::max(top, (Text_Need(text, kDimH, f) - g.H) * f / 2 + kGap);
    }
    return top;
  }

  // The drawing's paper at the scale f with the left margin (paper cm)
  // and where the step texts stand: at the left between the first flight
  // and the one above it (one paper centimetre below the top for a single
  // flight); where they would run into the staircase there, as at small
  // scales, under the drawing below the total length, which then grows.
  Paper Lay_Out(double scale, double left, double* info_y) {
    f = scale;
    u = 1.0 / f;
    char info[kInfoLines][64];
    Info_Texts(info);
    double info_w = 0.0;
    for (const char* t : info) info_w = std::max(info_w, Text_Need(t, kDimH, f));
    *info_y = g.H - g.h + (g.n == 1 ? u : 0.0);
    double drawing_bottom = g.H_tot + 2.1 * u;
    if (r.print_additional_info && !Info_Fits(*info_y, info_w)) {
      *info_y = g.H_tot + 2.1 * u;
      drawing_bottom = *info_y + Info_Height() + 0.3 * u;
    }
    Paper paper;
    paper.x1 = -left * u, paper.y1 = drawing_bottom;
    paper.x2 = g.L + 2.1 * u, paper.y2 = -Top_Margin() * u;
    paper.f = f;
    return paper;
  }

  void Draw(FILE* doc) {
    const Drawing_Scales scales = Scales_Of(r, g);
    double info_y = 0.0;
    const Paper paper = Lay_Out(scales.fe, scales.left, &info_y);
    Write_Scale(doc, scales.chosen, scales.elevation, paper);
    char info[kInfoLines][64];
    Info_Texts(info);
    Open_Drawing(doc, paper.x1, paper.y1, paper.x2, paper.y2, f);
    xD = g.L + 0.6 * u;
    yD = g.H_tot + 1.2 * u;
    yD0 = g.H_tot + 0.6 * u;
    Lay_Out_Chain();

    // Lower landing and the foot of the first flight.
    if (Left_Landing()) {
      const int number = Lower_Number();
      Landing(true, g.H, g.c0, g.dPu_eff, kBottom, number);
      Length(kLowerLanding);
    } else {
      Dimension(xD, g.H, xD, g.H_tot);
    }
    if (g.ll > 0.001) {
      End_Tread(true, g.H, g.H_tot, g.c0, kBottom, Left_Landing());
      Length(kStepOn);
    }
    if (std::fabs(g.a1) > 0.001) Dimension(g.X0 + g.a1, yD0, g.lPl, yD0);

    // The rear flights first, then the front flights over them.
    for (int i = 2; i <= g.n; i += 2) {
      const double z = Level(g, i);
      Top_Landing(i);
      if (g.ll > 0.001)
        End_Tread(true, z, z + g.tv + g.R, Compensation(g, i), Top_Place(i), Left_Landing());
      Flight(i);
      After_Flight(i);
    }
    for (int i = 1; i <= g.n; i += 2) {
      const double z = Level(g, i);
      Top_Landing(i);
      if (i == 1 && Right_Landing())
        Length(kUpperLanding);
      if (g.lr > 0.01) {
        End_Tread(false, z, z + g.tv + g.R, Compensation(g, i), Top_Place(i), Right_Landing());
        if (i == 1) {
          // The step-off length in the chain, as the step-on length at the foot.
          Length(kStepOff);
          if (std::fabs(g.wc) > 0.001) {
            // A figure too long for it stands beside its end on the landing's
            // side, clear of the tread chain's end and of the steps.
            const double y = g.n == 1 ? yD0 : z - 0.6 * u;
            Dimension(g.X2, y, g.X1 - g.wc, y, -2);
          }
          if (g.n > 1) Dimension(g.X2, z - 1.2 * u, g.X1 - g.a1, z - 1.2 * u);
          // A text too long for its chain stands staggered over it, right of
          // the lower landing's number; where it would run into the figures
          // right of the staircase there, beside the chain's left end on its
          // row, where the margin holds it.
          char text[96];
          double left = 0.0;
          const double from = g.X0 + g.a1, to = g.X1 - g.wc;
          const bool beside = Tread_Text_Beside(g, f, Lower_Number() > 0, text, sizeof text, &left);
          // The text keeps half a millimetre from the figures at its ends.
          const double need = Text_Need(text, kDimH, f) + 0.1 * u;
          if (beside) {
            Plot_Dimension_Line(to, yD0, from, yD0, kDimH, "", "", 0.0, 0);
            Plot_Text_Rotated(left * u + Text_Need(text, kDimH, f) / 2, yD0 - 1.6 * kDimH * u,
                              text);
          } else if (need > to - from) {
            Plot_Dimension_Line(to, yD0, from, yD0, kDimH, "", "", 0.0, 0);
            Plot_Text_Rotated(Tread_Text_Over(g, f, Lower_Number() > 0, text) +
                                  Text_Need(text, kDimH, f) / 2,
                              yD0 - 2 * kDimH * 2.8 * u, text);
          } else {
            Plot_Dimension_Line(to, yD0, from, yD0, kDimH, text, "", 0.0, 0);
          }
        }
      }
      Flight(i);
      After_Flight(i);
    }

    // Bearing marks at the foot and at the top of every flight.
    if (g.code[kBottom] == 0 && Left_Landing()) {
      Plot_Fill_Pattern(kMarkPattern);
      Plot_Filled_Circle(g.lPl, g.H + g.c0 + g.dPu_eff / 2, kMark);
    } else if (g.code[kBottom] == 2) {
      Plot_Fill_Pattern(kMarkPattern);
      Plot_Filled_Rectangle(g.lPl - kMark / 2, g.H + g.dk[kBottom] - kMark / 2,
                            g.lPl + kMark / 2, g.H + g.dk[kBottom] + kMark / 2);
    }
    for (int i = 1; i <= g.n; ++i) Top_Bearing_Mark(i);

    if (r.print_additional_info)
      for (int line = 0; line < kInfoLines; ++line)
        Plot_Text(0.0, info_y + 0.3 * line * u, info[line]);

    // Storey chain, total length and total height.
    const double xs = g.L + 1.2 * u;
    if (g.n == 1) {
      Dimension(xs, 0.0, xs, g.H);
    } else {
      char text[96];
      Storey_Text(text, sizeof text);
      Plot_Dimension_Line(xs, 0.0, xs, g.H, kDimH, text, "", Text_Need(text, kDimH, f), 2);
    }
    Dimension(g.L, g.H_tot + 1.8 * u, 0.0, g.H_tot + 1.8 * u);
    Dimension(g.L + 1.8 * u, 0.0, g.L + 1.8 * u, g.H_tot);

    Close_Drawing(doc);
  }
};

}  // namespace

namespace stairs_drawing {

Paper Elevation_Paper(const Stairs_Record& r, const Geometry& g, double f, double left) {
  Elevation e{r, g};
  double info_y = 0.0;
  return e.Lay_Out(f, left, &info_y);
}

}  // namespace stairs_drawing

void Draw_Stairs_Elevation(FILE* document, Stairs_Record* record) {
  if (!document || !record) return;
  Elevation e{*record, Make_Geometry(*record)};
  e.Draw(document);
}
