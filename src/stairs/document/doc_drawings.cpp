// The drawings head of the staircase document and what the elevation and the
// plan share: the geometry in metres, the scale line, the opening of a
// drawing block and the coloured fills.
#include "stairs/document/doc_drawings.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/dimensions.hpp"
#include "document/grafic.hpp"
#include "document/primitives.hpp"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/analysis/reinforcement.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace stairs_drawing {

Geometry Make_Geometry(const Stairs_Record& r) {
  constexpr double m = 0.01;
  Geometry g;
  g.n = r.flight_count < 1 ? 1 : r.flight_count;
  g.k = r.steps_per_flight < 1 ? 1 : r.steps_per_flight;
  g.s = r.riser * m;
  g.a = r.tread * m;
  g.a1 = r.foot_step_offset * m;
  g.wc = r.head_step_offset * m;
  g.lL = r.flight_length * m;
  g.ll = r.foot_step_on_length * m;
  g.lr = r.head_step_on_length * m;
  g.lPl = r.lower_landing_length * m;
  g.lPr = r.upper_landing_length * m;
  g.H = r.total_rise * m;
  g.h = g.H / g.n;
  g.dL = r.slab_thickness * m;
  g.dPu = r.lower_landing_thickness * m;
  g.dPo = r.upper_landing_thickness * m;
  g.dPz = r.intermediate_landing_thickness * m;
  g.B = r.stairwell_width * m;
  g.bL = r.flight_width * m;

  const int codes[3] = {r.foot_connection, r.head_connection, r.intermediate_connection};
  const double dk[3] = {r.lower_console_thickness, r.upper_console_thickness,
                        r.intermediate_console_thickness};
  const double lk[3] = {r.lower_console_length, r.upper_console_length,
                        r.intermediate_console_length};
  const double ak[3] = {r.lower_console_bearing_distance, r.upper_console_bearing_distance,
                        r.intermediate_console_bearing_distance};
  for (int p = 0; p < 3; ++p) {
    g.code[p] = codes[p];
    const bool console = codes[p] == 2;
    g.dk[p] = console ? dk[p] * m : 0.0;
    g.lk[p] = console ? lk[p] * m : 0.0;
    g.ak[p] = console ? ak[p] * m : 0.0;
  }

  g.X0 = g.lPl + g.ll;
  g.X1 = g.X0 + g.lL;
  g.X2 = g.X1 + g.lr;
  g.L = g.X2 + g.lPr;

  const Analysed_Stairs_Geometry analysed = Analysed_Geometry_Of(&r);
  g.xu = analysed.foot_rise * m;
  g.rc = analysed.compensating_rise * m;
  g.R = analysed.remaining_rise * m;
  g.tv = Calc_Vertical_Thickness(g.dL, g.s, g.a, 0.0, 0.0);

  g.dPu_eff = g.lPl > 0.001 ? g.dPu : 0.0;
  const bool even = g.n % 2 == 0;
  g.dPo_eff = ((even && g.lPl > 0.001) || (!even && g.lPr > 0.001)) ? g.dPo : 0.0;
  g.c0 = Calc_Vertical_Thickness(g.dL, g.s, g.a, g.xu, g.dPu_eff);
  g.H_tot = g.H + g.c0 + g.dPu_eff;
  return g;
}

double Level(const Geometry& g, int i) { return g.H - i * g.h; }

double Landing_Thickness(const Geometry& g, int i) { return i >= g.n ? g.dPo_eff : g.dPz; }

double Compensation(const Geometry& g, int i) {
  return Calc_Vertical_Thickness(g.dL, g.s, g.a, g.R, Landing_Thickness(g, i));
}

int Top_Place(const Geometry& g, int i) { return i >= g.n ? kTop : kIntermediate; }

double Console_Overlap(const Geometry& g, int place) {
  if (place < 0 || place > 2 || g.code[place] != 2) return 0.0;
  return g.lk[place] - g.ak[place];
}

double Drawing_Scale(int denominator, double width, double height, double paper_w,
                     double paper_h) {
  const double f = denominator >= 1 ? 100.0 / denominator
                                    : Calc_Stairs_Drawing_Scale(width, height, paper_w, paper_h, 1);
  // A degenerate staircase (nothing to fit) still gets a usable scale.
  return f > 0.0 && std::isfinite(f) ? f : 1.0;
}

Drawing_Scales Scales_Of(const Stairs_Record& r, const Geometry& g) {
  Drawing_Scales s;
  s.chosen = r.print_drawing_scale >= 1 ? r.print_drawing_scale : 0;
  const bool lower_number = r.print_landing_lower && r.lower_landing_support < 2;
  const double fe_fit = Drawing_Scale(0, g.L, g.H_tot, kElevationPaperW, kElevationPaperH);
  const double fp_fit = Drawing_Scale(0, g.L, g.B, kPlanPaperW, kPlanPaperH);
  // A denominator of 0 stands for the fitting scale.
  auto scale = [](int m, double fit) { return m >= 1 ? 100.0 / m : fit; };
  s.elevation = s.plan = s.chosen;
  // A drawing moved to a smaller scale can widen the shared margin: both
  // are looked at again until both fit.
  for (;;) {
    s.fe = scale(s.elevation, fe_fit), s.fp = scale(s.plan, fp_fit);
    s.left = Left_Margin(g, s.fe, s.fp, lower_number);
    if (s.chosen == 0) return s;
    bool moved = false;
    if (s.elevation >= 1 && !Elevation_Paper(r, g, s.fe, s.left).Fits()) {
      s.elevation = Next_Standard_Scale(s.elevation);
      moved = true;
    }
    if (s.plan >= 1 && !Plan_Paper(r, g, s.fp, s.left).Fits()) {
      s.plan = Next_Standard_Scale(s.plan);
      moved = true;
    }
    if (!moved) break;
  }
  // Past the standard scales the fitting one, with its denominator stated.
  if (s.elevation < 1) s.elevation = static_cast<int>(std::lround(100.0 / s.fe));
  if (s.plan < 1) s.plan = static_cast<int>(std::lround(100.0 / s.fp));
  return s;
}

void Write_Scale(FILE* document, int chosen, int printed, const Paper& paper) {
  // Under its heading's block the scale line and the moves around it take
  // 0.19 cm more than the drawing.
  UVD_reserveSpaceCM(document, static_cast<float>(std::min(paper.Height() + 0.2, 25.0)));
  if (chosen >= 1) {
    UVD_setYPositionCM(document, 1, -0.3f);
    File_Printf(document, "#SHOWTABLE\n 0 0 1\n");
    if (printed == chosen)
      File_Printf(document, " Maßstab 1:%d\n"_cp, chosen);
    else
      File_Printf(document, " Maßstab 1:%d, 1:%d passt nicht auf die Seite\n"_cp, printed, chosen);
    File_Printf(document, "0 0 -1 -1\n#END_OF_TEXT\n");
  }
  UVD_setYPositionCM(document, 1, -0.6f);
}

double Left_Margin(const Geometry& g, double fe, double fp, bool lower_number) {
  // The lower landing's length as each drawing dimensions it: in the
  // elevation with a negative step-on length added, in the plan visible.
  const double elevation = g.ll < -0.001 ? g.lPl + g.ll : g.lPl;
  const double plan =
      g.code[kBottom] == 2 ? std::max(0.0, g.lPl - Console_Overlap(g, kBottom)) : g.lPl;
  // The boxed number of the plan's end wall stands outside the plate.
  const double wall_number = kPlanNumberDistance * fp + 0.8 * kNumberH;
  char tread[96];
  double left = 0.0;
  const double tread_text = Tread_Text_Beside(g, fe, lower_number, tread, sizeof tread, &left) ? -left : 0.0;
  return std::max({0.3, wall_number, tread_text,
                   Dimension_Value_Overhang(elevation, kDimH, kDimUnit, fe) + 0.05,
                   Dimension_Value_Overhang(plan, kDimH, kDimUnit, fp) + 0.05});
}

void Open_Drawing(FILE* document, double x1, double y1, double x2, double y2, double f) {
  Open_UVD_Grafic(document, x1, y1, x2, y2, f, f, 0.0, nullptr);
  Plot_Group_Begin();
  File_Printf(document, " 8 %d\n", 6);
  File_Printf(document, " 7 %d\n", 9);
  File_Printf(document, " 4 %d\n", 1);
  File_Printf(document, " 38 %d %s %d\n", 0, " ", 0);
  Set_Plot_Extended_Codes(1);
}

void Close_Drawing(FILE* document) {
  Plot_Group_End();
  File_Printf(document, " -1\n");
}

void Fill_Polygon(int pattern, int colour, int n, const double* x, const double* y) {
  if (colour < 0 || n < 3 || n > 16) return;
  double px[16], py[16];
  for (int i = 0; i < n; ++i) px[i] = x[i], py[i] = y[i];
  Plot_Fill_Pattern(pattern);
  Set_Plot_Colour(colour);
  Plot_Filled_Polygon(n, px, py);
  Set_Plot_Colour(Stairs_Colours.black);
}

void Fill_Rectangle(int pattern, int colour, double x1, double y1, double x2, double y2) {
  if (colour < 0) return;
  Plot_Fill_Pattern(pattern);
  Set_Plot_Colour(colour);
  Plot_Filled_Rectangle(x1, y1, x2, y2);
  Set_Plot_Colour(Stairs_Colours.black);
}

void Tread_Chain_Text(char* out, std::size_t size, int count, double a, double wc, double l) {
  const char* sign = std::fabs(wc - a) <= 0.001 ? "=" : "\xF7";
  std::snprintf(out, size, "%d x %.2f %s %.2f", count, a, sign, l);
}

double Text_Need(const char* text, double h, double f) {
  return static_cast<double>(std::strlen(text)) * 1.68 * h / f;
}

namespace {

// A figure's extent along a horizontal chain in paper cm, from the left.
struct Figure_Span {
  double lo, hi;
  bool under;
};

// The extent of a length's figure in a mode: the number 0.84 text units a
// digit about its centre, the raised digit 1.26 a digit to its right.
Figure_Span Figure_At(const Chain_Length& l, int mode, double f) {
  char text[48] = "", sup[32] = "";
  if (l.text)
    std::snprintf(text, sizeof text, "%s", l.text);
  else
    Dimension_Value_Figure(std::fabs(l.x2 - l.x1), kDimH, kDimUnit, f, text, sizeof text, sup,
                           sizeof sup);
  const double n = static_cast<double>(std::strlen(text));
  const double m = static_cast<double>(std::strlen(sup));
  const double c = l.x2 >= l.x1 ? 1.0 : -1.0;
  // The centre's distance from the end beside which it stands (paper cm).
  const double beside = (n + 0.75 * m) * kDimH;
  double cx = (l.x1 + l.x2) / 2 * f;
  if (mode == -1) cx = l.x1 * f - c * beside;
  if (mode == 1) cx = l.x2 * f + c * beside;
  return {cx - 0.84 * n * kDimH, cx + 0.84 * n * kDimH + 1.26 * m * kDimH,
          mode == kDimensionUnder};
}

bool Fits(const Chain_Length& l, double f) {
  if (l.text) return true;
  return Dimension_Value_Figure(std::fabs(l.x2 - l.x1), kDimH, kDimUnit, f, nullptr, 0, nullptr,
                                0);
}

}  // namespace

double Tread_Text_Over(const Geometry& g, double f, bool lower_number, const char* text) {
  const double from = g.X0 + g.a1, to = g.X1 - g.wc, need = Text_Need(text, kDimH, f);
  const double clear = (g.lPl + g.ak[kBottom]) / 2 + 0.8 * kNumberH / f + kDimH / f;
  if (g.lPl > 0.001 && lower_number && (from + to) / 2 - need / 2 < clear) return clear;
  return (from + to) / 2 - need / 2;
}

bool Tread_Text_Beside(const Geometry& g, double f, bool lower_number, char* text,
                       std::size_t size, double* left) {
  if (size) text[0] = '\0';
  *left = 0.0;
  if (g.lr <= 0.01) return false;
  Tread_Chain_Text(text, size, g.k - 1, g.a, g.wc, g.lL - g.a);
  const double from = (g.X0 + g.a1) * f, to = (g.X1 - g.wc) * f;
  const double w = Text_Need(text, kDimH, f) * f;
  if (w + 0.1 <= to - from) return false;
  // Over the chain while it ends clear of the figures of the vertical
  // dimensions right of the staircase.
  if ((Tread_Text_Over(g, f, lower_number, text) * f) + w <= g.L * f + 0.275) return false;
  // Left of the foot offset's figure, half a millimetre and more apart.
  double right = from - 0.06;
  if (std::fabs(g.a1) > 0.001) {
    const Chain_Length offset{g.X0 + g.a1, g.lPl, 1};
    right = std::min(right, Figure_At(offset, Fits(offset, f) ? 0 : 1, f).lo - 0.06);
  }
  *left = right - w;
  return true;
}

std::vector<int> Chain_Modes(const std::vector<Chain_Length>& chain, double f) {
  constexpr double kGap = 0.06;
  std::vector<int> modes(chain.size(), 0);
  std::vector<Figure_Span> placed;
  auto drawn = [&](const Chain_Length& l) { return std::fabs(l.x2 - l.x1) >= 0.005; };
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (drawn(chain[i]) && Fits(chain[i], f)) placed.push_back(Figure_At(chain[i], 0, f));
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (drawn(chain[i]) && !Fits(chain[i], f)) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::min(chain[a].x1, chain[a].x2) < std::min(chain[b].x1, chain[b].x2);
  });
  for (std::size_t i : order) {
    const Chain_Length& l = chain[i];
    const int own = l.side < 0 ? -1 : 1;
    int chosen = own;
    for (int mode : {own, -own, kDimensionUnder}) {
      const Figure_Span s = Figure_At(l, mode, f);
      bool clear = true;
      for (const Figure_Span& p : placed)
        if (p.under == s.under && s.lo < p.hi + kGap && p.lo < s.hi + kGap) clear = false;
      if (clear) {
        chosen = mode;
        break;
      }
    }
    modes[i] = chosen;
    placed.push_back(Figure_At(l, chosen, f));
  }
  return modes;
}

void Plot_Chain_Length(const Chain_Length& l, double y, int mode, double f) {
  if (l.text) {
    Plot_Dimension_Line(l.x1, y, l.x2, y, kDimH, l.text, "", 0.0, 0);
    return;
  }
  char text[48], sup[32];
  Dimension_Value_Figure(std::fabs(l.x2 - l.x1), kDimH, kDimUnit, f, text, sizeof text, sup,
                         sizeof sup);
  Plot_Dimension_Line(l.x1, y, l.x2, y, kDimH, text, sup, 0.0, mode);
}

}  // namespace stairs_drawing

void Draw_Step(int pattern, int colour, double x, double y, double h, double w) {
  if (colour >= 0) {
    const double tx[3] = {x, x + w, x};
    const double ty[3] = {y, y - h, y - h};
    stairs_drawing::Fill_Polygon(pattern, colour, 3, tx, ty);
  }
  Plot_Line(x + w, y - h, x, y - h);
  Plot_Line(x, y - h, x, y);
}

bool Drawings_Head_Draws(const Stairs_Record* record) {
  // A record outside its ranges is listed, not drawn: the drawings loop
  // over its flights and steps.
  return record && record->print_system_drawing && !record->geometry_error &&
         (record->print_elevation || record->print_plan) &&
         Stairs_Record_In_Range(record, nullptr, 0);
}

void Write_Drawings_Head(FILE* document, Stairs_Record* record) {
  if (!document || !record || record->geometry_error) return;
  constexpr const char* kEmptyTable = "#SHOWTABLE\n 0 0 0\n0 0 -1 -1\n";
  if (record->print_elevation) {
    File_Printf(document, "%s", " ╬HAnsicht\n"_cp);
    File_Printf(document, "#END_OF_TEXT\n");
    Draw_Stairs_Elevation(document, record);
    // The total-length chain runs along the drawing's lower edge: the plan's
    // heading stands half a centimetre lower than the other blocks, clear
    // of the chain's line.
    UVD_setYPositionCM(document, 1, record->print_plan ? 0.0f : -0.5f);
    if (record->print_plan) UVD_reserveSpaceCM(document, 5.0f);
    File_Printf(document, "%s", kEmptyTable);
  }
  if (record->print_plan) {
    File_Printf(document, "%s", " ╬HDraufsicht\n"_cp);
    File_Printf(document, "#END_OF_TEXT\n");
    Draw_Stairs_Plan(document, record);
    UVD_setYPositionCM(document, 1, -0.5f);
    File_Printf(document, "%s", kEmptyTable);
  }
}
