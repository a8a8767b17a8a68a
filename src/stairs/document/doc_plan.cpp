// The plan of the staircase: the lower and the right landing with their
// supports on the walls and numbered support edges, the end pieces and the
// steps of the first two flights, the walking-line arrows and the dimension
// chains. x runs along the flights, y across the stairwell (downward on
// paper); the first flight lies in the front strip, the second at the back.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/arrows.hpp"
#include "document/dimensions.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "host/layout.h"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_record.hpp"

using namespace stairs_drawing;

namespace {

constexpr int kFlightPattern = 34;
constexpr int kLandingPattern = 43;
constexpr int kStepPattern = 26;
constexpr int kSupportPattern = 26;
constexpr double kStrip = 0.08;   // width of a support strip
constexpr double kNumber = kPlanNumberDistance;
constexpr double kPi = 3.14159265358979323846;

struct Plan {
  const Stairs_Record& r;
  Geometry g;
  double f = 1.0, u = 1.0;
  double ll = 0, lPl = 0, lr = 0, lPr = 0;  // visible lengths
  double P0 = 0, P1 = 0, P2 = 0, Lp = 0;
  bool supports_drawn = false;
  std::vector<Plan_Wall_Label>* labels = nullptr;
  double x_end = 0;  // end wall of the landing being drawn

  void Dimension(double x1, double y1, double x2, double y2, int placement = 2) const {
    Plot_Dimension_Value(x1, y1, x2, y2, kDimH, kDimUnit, placement);
  }

  void Support(double x1, double y1, double x2, double y2) {
    Fill_Rectangle(kSupportPattern, Stairs_Colours.black, x1, y1, x2, y2);
    Plot_Rectangle(x1, y1, x2, y2);
    supports_drawn = true;
  }

  void Number(double x, double y, int number) const {
    Plot_Boxed_Number(x, y, kNumberH, number);
    if (labels) labels->push_back({number, x, y, x_end});
  }

  // A landing plate from x = near to x = far with its supports; the far end
  // is the end wall (at x = 0 on the left, at x = L' on the right). Its
  // edges carry the numbers of the support groups of the landing's plate:
  // the plate's x = 0 lies at y = B, beside the first flight.
  void Landing(double near, double far, int transfer, double b) {
    const double B = g.B;
    x_end = far;
    const bool consoles = b > 0.001;
    // side 0 at y = B, side 1 at y = 0, -1 the end wall
    auto group = [&](int side, int at_back) { return Landing_Wall_Group(consoles, side, at_back); };
    const double lo = std::min(near, far), hi = std::max(near, far);
    const double dir = far < near ? -1.0 : 1.0;  // from the near towards the far end
    const double wall = far + dir * kStrip;       // outer side of the end strip
    const double wall_no = far + dir * kNumber;   // place of numbers at the end wall
    Fill_Rectangle(kLandingPattern, Stairs_Colours.landing_fill, lo, 0.0, hi, B);
    Plot_Rectangle(lo, 0.0, hi, B);
    if (transfer == 2) {
      Support(far, 0.0, wall, B);
      return;
    }
    if (b <= 0.001) {
      Support(lo, -kStrip, hi, 0.0);
      Support(lo, B, hi, B + kStrip);
      if (transfer == 0) Support(far, 0.0, wall, B);
      Number((lo + hi) / 2, -kNumber, group(1, 0));
      Number((lo + hi) / 2, B + kNumber, group(0, 0));
      if (transfer == 0) Number(wall_no, B / 2, group(-1, 0));
      return;
    }
    // On consoles of width b at both ends.
    const double far_in = far - dir * b, far_mid = far - dir * b / 2;
    const double near_in = near + dir * b, near_mid = near + dir * b / 2;
    if (transfer == 0) {
      Support(far, 0.0, wall, b);
      Support(far, B - b, wall, B);
      Number(wall_no, b / 2, group(1, 1));
      Number(wall_no, B - b / 2, group(0, 1));
    } else {
      Support(far_in, -kStrip, far, 0.0);
      Support(far_in, B, far, B + kStrip);
      Number(far_mid, -kNumber, group(1, 1));
      Number(far_mid, B + kNumber, group(0, 1));
    }
    Support(near, -kStrip, near_in, 0.0);
    Support(near, B, near_in, B + kStrip);
    Number(near_mid, -kNumber, group(1, 0));
    Number(near_mid, B + kNumber, group(0, 0));
  }

  // A flight end piece with its long edges and its outer end.
  void End_Piece(double x_outer, double x_inner, double y1, double y2) const {
    Fill_Rectangle(kFlightPattern, Stairs_Colours.flight_fill, x_outer, y1, x_inner, y2);
    Plot_Line(x_outer, y1, x_inner, y1);
    Plot_Line(x_outer, y2, x_inner, y2);
    Plot_Line(x_outer, y1, x_outer, y2);
  }

  // The steps of a flight in the strip y1 .. y2 over x_from .. x_to, risers
  // at x_first + j * step.
  void Steps(double x_from, double x_to, double y1, double y2, double x_first,
             double step) const {
    Fill_Rectangle(kStepPattern, Stairs_Colours.step, x_from, y1, x_to, y2);
    for (int j = 0; j < g.k; ++j) Plot_Line(x_first + j * step, y1, x_first + j * step, y2);
    File_Printf(Grafic_State.document, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
    Plot_Line(P0, y1, P0, y2);
    Plot_Line(P1, y1, P1, y2);
    File_Printf(Grafic_State.document, " 38 %d %s %d\n", 0, " ", 0);
    Plot_Line(x_from, y1, x_to, y1);
    Plot_Line(x_from, y2, x_to, y2);
  }

  // The visible lengths and the positions along the flights: a console
  // shifts the visible landing edge by what it reaches over its landing:
  // the bottom's on the left, on the right that of the landing at the top
  // of the first flight, as the elevation draws them.
  void Visible_Lengths() {
    ll = g.ll, lPl = g.lPl, lr = g.lr, lPr = g.lPr;
    if (g.code[kBottom] == 2) {
      ll = std::max(0.0, g.ll + Console_Overlap(g, kBottom));
      lPl = std::max(0.0, g.lPl - Console_Overlap(g, kBottom));
    }
    const int right = Top_Place(g, 1);
    if (g.code[right] == 2) {
      lr = std::max(0.0, g.lr + Console_Overlap(g, right));
      lPr = std::max(0.0, g.lPr - Console_Overlap(g, right));
    }
    P0 = lPl + ll;
    P1 = P0 + g.lL;
    P2 = P1 + lr;
    Lp = P2 + lPr;
  }

  // The boxed support-edge numbers stand kNumber outside the plate: how far
  // they reach from its edge (paper cm). At a large scale the dimension
  // chains move out beyond them (Chain, their distance from the plate) and
  // the paper grows above them.
  double Numbers() const { return kNumber * f + 0.8 * kNumberH; }
  double Chain() const { return std::max(0.6, Numbers() + 0.32); }

  // The drawing's paper at the scale f with the left margin (paper cm).
  Paper Lay_Out(double scale, double left) {
    f = scale;
    u = 1.0 / f;
    Visible_Lengths();
    const double L = g.lPl + g.ll + g.lL + g.lr + g.lPr;
    const double top = std::max(0.3, Numbers());
    Paper paper;
    paper.x1 = -left * u, paper.y1 = g.B + (Chain() + 0.9) * u;
    paper.x2 = L + (Chain() + 1.5) * u, paper.y2 = -top * u;
    paper.f = f;
    return paper;
  }

  void Draw(FILE* doc) {
    const Drawing_Scales scales = Scales_Of(r, g);
    const Paper paper = Lay_Out(scales.fp, scales.left);
    Write_Scale(doc, scales.chosen, scales.plan, paper);
    const bool visible = std::fabs(ll - g.ll) > 0.0005 || std::fabs(lPl - g.lPl) > 0.0005 ||
                         std::fabs(lr - g.lr) > 0.0005 || std::fabs(lPr - g.lPr) > 0.0005;
    const double B = g.B, bL = g.bL;
    const double chain = Chain();
    Open_Drawing(doc, paper.x1, paper.y1, paper.x2, paper.y2, f);

    if (lPl > 0.001)
      Landing(lPl, 0.0, r.lower_landing_support, r.lower_console_strip_width * 0.01);

    // End pieces of the flights.
    if (g.a1 > 0.001 || ll > 0.001) End_Piece(lPl, P0 + g.a1, B - bL, B);
    if (g.n > 1 && (ll > 0.001 || g.wc > 0.001)) End_Piece(lPl, P0 + g.wc, 0.0, bL);
    if (lr > 0.001 || g.wc > 0.001) {
      End_Piece(P2, P1 - g.wc, B - bL, B);
      if (g.n > 1) End_Piece(P2, P1 - g.a1, 0.0, bL);
    }

    Steps(P0 + g.a1, P1 - g.wc, B - bL, B, P0 + g.a1, g.a);
    if (g.n > 1) Steps(P0 + g.wc, P1 - g.a1, 0.0, bL, P1 - g.a1, -g.a);

    if (lPr > 0.001) {
      const bool single = g.n == 1;
      Landing(P2, Lp, single ? r.upper_landing_support : r.intermediate_landing_support,
              (single ? r.upper_console_strip_width : r.intermediate_console_strip_width) *
                  0.01);
    }

    // Walking lines.
    {
      const double xA = P1 - g.wc - g.a / 2, y = B - bL / 2;
      Plot_Rectangle(xA - g.lL / 3, y - bL / 256, xA - (g.lL - g.a - g.wc), y + bL / 256);
      Plot_Arrow_Head(xA, y, 0.0, g.lL / 3, g.lL / 3, bL / 8, 1);
      if (g.n > 1) {
        const double xB = P0 + g.wc + g.a / 2, yB = bL / 2;
        Plot_Rectangle(xB + g.lL / 3, yB - bL / 256, xB + (g.lL - g.a - g.wc), yB + bL / 256);
        Plot_Arrow_Head(xB, yB, kPi, g.lL / 3, g.lL / 3, bL / 8, 1);
      }
    }

    // Dimension chains.
    const double yP = B + chain * u;
    // The step-on length's figure, too long for it, stands beside it on the
    // flight's side, as in the elevation: the lower landing's own beside
    // the landing's far end; a figure that would run into its neighbour's
    // takes the other side or a place under the chain.
    char text[96] = "";
    if (lr < 0.01) Tread_Chain_Text(text, sizeof text, g.k, g.a, g.wc, g.lL);
    const std::vector<Chain_Length> lengths = {{lPl, 0.0, 1},
                                               {P0, lPl, -1},
                                               {P1, P0, 1, lr < 0.01 ? text : nullptr},
                                               {P2, P1, 1},
                                               {Lp, P2, -1}};
    const std::vector<int> modes = Chain_Modes(lengths, f);
    for (std::size_t i = 0; i < lengths.size(); ++i)
      Plot_Chain_Length(lengths[i], yP, modes[i], f);
    Dimension(Lp, yP + 0.6 * u, 0.0, yP + 0.6 * u);

    const double xP = Lp + chain * u;
    if (g.n == 1) {
      Dimension(xP, B - bL, xP, B);
    } else {
      Dimension(xP, 0.0, xP, bL);
      Dimension(xP, bL, xP, B - bL);
      Dimension(xP, B - bL, xP, B);
    }
    if (bL + 0.001 < B) Dimension(xP + 0.6 * u, 0.0, xP + 0.6 * u, B);

    Close_Drawing(doc);

    // The notes under the plan: its lengths where a console makes them
    // differ from the plates', the numbered support edges. They start
    // under the paper, which ends 0.3 cm below the total length's line,
    // clear of the line and its figure.
    const int lines = (visible ? 1 : 0) + (supports_drawn ? 2 : 0);
    if (lines > 0) {
      File_Printf(doc, "#SHOWTABLE\n 0 0 %d\n", lines);
      if (visible)
        File_Printf(doc, "%s",
                    " Maße im Grundriss: sichtbare Längen; an den Konsolen überdecken die Läufe"
                    " die Podestplatten um l╬\\k╬r - a╬\\k╬r.\n"_cp);
      if (supports_drawn) {
        File_Printf(doc, "%s",
                    " Die Auflagerkanten der Podestplatten sind nummeriert wie die Lagerbänke"
                    " ihrer Ergebnisse.\n"_cp);
        File_Printf(doc, "%s",
                    " Podestkoordinaten: x = 0 an der Kante neben Lauf 1 (unten), y = 0 an der"
                    " Endwand.\n"_cp);
      }
      File_Printf(doc, "0 0 -1 -1\n#END_OF_TEXT\n");
    }
  }
};

}  // namespace

namespace stairs_drawing {

Paper Plan_Paper(const Stairs_Record& r, const Geometry& g, double f, double left) {
  Plan p{r, g};
  return p.Lay_Out(f, left);
}

}  // namespace stairs_drawing

void Draw_Stairs_Plan(FILE* document, Stairs_Record* record) {
  Draw_Stairs_Plan(document, record, nullptr);
}

void Draw_Stairs_Plan(FILE* document, Stairs_Record* record, std::vector<Plan_Wall_Label>* labels) {
  if (labels) labels->clear();
  if (!document || !record) return;
  Plan p{*record, Make_Geometry(*record)};
  p.labels = labels;
  p.Draw(document);
}
