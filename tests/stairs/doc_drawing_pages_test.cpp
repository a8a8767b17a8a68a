// The system drawings of the document head as the rendered pages hold
// them: each printed at the scale its scale line states, measured between
// two of its figures on the page (pdftotext -bbox) against their distance
// in the staircase; the next standard scale that fits where the chosen
// one does not, and so stated; the heading on its drawing's page; no word
// of a page over another, the plan's note clear of its total length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/workfiles.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

namespace {

// A word of a rendered page, its box in cm from the page's top left.
struct Word {
  int page;
  double x0, y0, x1, y1;
  std::string text;
  double Cx() const { return (x0 + x1) / 2; }
  double Cy() const { return (y0 + y1) / 2; }
};

double Attribute(const std::string& line, const char* key) {
  const std::size_t at = line.find(key);
  return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + std::strlen(key));
}

// The words of every page of a PDF as pdftotext -bbox gives them (points).
std::vector<Word> Words_Of(const std::string& pdf) {
  std::vector<Word> out;
  const std::string html = pdf + ".html";
  if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()) != 0) return out;
  std::ifstream in(html);
  constexpr double kCmPerPoint = 2.54 / 72.0;
  int page = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    const std::size_t word = line.find("<word ");
    if (word == std::string::npos) continue;
    const std::size_t open = line.find('>', word), close = line.find("</word>");
    if (open == std::string::npos || close == std::string::npos) continue;
    out.push_back({page, Attribute(line, "xMin=\"") * kCmPerPoint,
                   Attribute(line, "yMin=\"") * kCmPerPoint,
                   Attribute(line, "xMax=\"") * kCmPerPoint,
                   Attribute(line, "yMax=\"") * kCmPerPoint, line.substr(open + 1, close - open - 1)});
  }
  return out;
}

std::string Metres(double cm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", cm / 100.0);
  return text;
}

// "1:75," or "1:50" as a denominator, 0 for another word.
int Denominator(const std::string& word) {
  if (word.rfind("1:", 0) != 0) return 0;
  return std::atoi(word.c_str() + 2);
}

// One drawing as its page prints it: its heading, the words after the
// heading on the heading's page up to the next heading, the scale its
// line states (0 without one) and the chosen one it names as not fitting.
struct Printed_Drawing {
  const Word* heading = nullptr;
  std::vector<Word> words;
  int stated = 0, not_fitting = 0;
  bool line_on_page = false;  // the scale line on the heading's page
};

Printed_Drawing Find_Drawing(const std::vector<Word>& words, const std::string& heading,
                             const std::string& next) {
  Printed_Drawing d;
  for (const Word& w : words)
    if (w.text == heading) d.heading = &w;
  if (!d.heading) return d;
  const Word* stop = nullptr;
  for (const Word& w : words)
    if (w.text == next && w.page == d.heading->page && w.y0 > d.heading->y0) stop = &w;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    if (w.page == d.heading->page && w.y0 > d.heading->y1 && (!stop || w.y1 < stop->y0))
      d.words.push_back(w);
  }
  // The scale line: the first line under the heading.
  for (std::size_t i = 0; i < d.words.size(); ++i) {
    if (d.words[i].text != "Maßstab" || d.words[i].y0 > d.heading->y1 + 1.0) continue;
    d.line_on_page = true;
    if (i + 1 < d.words.size()) d.stated = Denominator(d.words[i + 1].text);
    if (i + 2 < d.words.size() && d.words[i + 1].text.back() == ',')
      d.not_fitting = Denominator(d.words[i + 2].text);
  }
  return d;
}

// A figure of the chain of lengths along the staircase: its text and its
// centre and length along the staircase (m).
struct Figure {
  std::string text;
  double centre, length;
};

// A scale measured on the page: paper cm per metre over a distance of so
// many metres.
struct Measured {
  double scale = 0.0, metres = 0.0;
};

// The scale a drawing is printed at along the staircase, from the total
// length's figure and the figures of the row over it that stand centred
// on their lengths, where their lengths are long enough for that at f:
// the two farthest apart. None when the page holds no such pair; *total
// gets the total length's figure.
Measured Printed_Scale(const Printed_Drawing& d, const Figure& total, const Figure& lower,
                       const Figure& upper, double f, const Word** total_word) {
  *total_word = nullptr;
  for (const Word& w : d.words)
    if (w.text == total.text && (!*total_word || w.y0 > (*total_word)->y0)) *total_word = &w;
  if (!*total_word) return {};
  // The row over it, 0.6 cm higher on the paper.
  double row = -1.0;
  for (const Word& w : d.words)
    if (std::fabs(w.Cy() - ((*total_word)->Cy() - 0.6)) < 0.15) row = w.Cy();
  struct Placed {
    double page_x, centre;
  };
  std::vector<Placed> placed = {{(*total_word)->Cx(), total.centre}};
  const Word* first = nullptr;
  const Word* last = nullptr;
  for (const Word& w : d.words) {
    if (std::fabs(w.Cy() - row) > 0.05) continue;
    if (w.text == lower.text && (!first || w.x0 < first->x0)) first = &w;
    if (w.text == upper.text && (!last || w.x0 > last->x0)) last = &w;
  }
  // Centred where the length leaves 3 mm on either side of the figure.
  auto centred = [f](const Word* w, const Figure& figure) {
    return w && figure.length * f >= w->x1 - w->x0 + 0.6;
  };
  if (centred(first, lower)) placed.push_back({first->Cx(), lower.centre});
  if (centred(last, upper)) placed.push_back({last->Cx(), upper.centre});
  Measured m;
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const double metres = std::fabs(placed[i].centre - placed[j].centre);
      if (metres <= m.metres) continue;
      m.metres = metres;
      m.scale = std::fabs(placed[i].page_x - placed[j].page_x) / metres;
    }
  return m;
}

// A word's glyphs: its box holds the font's whole ascent and descent
// across its line, of which the figures and letters fill the middle three
// fifths; a turned word's line runs down the page, the box's short side
// is across it.
Word Glyphs(Word w) {
  const double inset = 0.2 * std::min(w.x1 - w.x0, w.y1 - w.y0);
  w.x0 += inset, w.x1 -= inset, w.y0 += inset, w.y1 -= inset;
  return w;
}

// The scale an elevation of n flights is printed at, measured up the page:
// its landings' slab thicknesses (the text given) stand in a column right
// of the staircase, the upper landing's on top, the lower landing's at the
// bottom; where the upper and the intermediate landings are equally thick
// the upper one's figure and the lowest intermediate one's stand n - 1
// storeys of h apart. None for fewer than two flights.
Measured Printed_Scale_Upwards(const Printed_Drawing& d, const std::string& thickness, int n,
                               double h) {
  if (n < 2) return {};
  std::vector<std::vector<const Word*>> columns;
  for (const Word& w : d.words) {
    if (w.text != thickness) continue;
    auto at = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
      return std::fabs(c.front()->Cx() - w.Cx()) < 0.05;
    });
    if (at == columns.end())
      columns.push_back({&w});
    else
      at->push_back(&w);
  }
  for (auto& c : columns) {
    if (static_cast<int>(c.size()) != n + 1) continue;
    std::sort(c.begin(), c.end(), [](const Word* a, const Word* b) { return a->y0 < b->y0; });
    return {(c[static_cast<std::size_t>(n - 1)]->Cy() - c[0]->Cy()) / ((n - 1) * h),
            (n - 1) * h};
  }
  return {};
}

// Every pair of words of a page whose glyphs overlap.
std::string Overlapping_Words(const std::vector<Word>& words, int page) {
  std::ostringstream out;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      if (words[i].page != page || words[j].page != page) continue;
      const Word a = Glyphs(words[i]), b = Glyphs(words[j]);
      if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
        out << "\"" << a.text << "\" on \"" << b.text << "\" at " << a.x0 << " " << a.y0 << "; ";
    }
  return out.str();
}

class DrawingPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    Init_Plot_Colours();
    const Plot_Colour_Table* c = Get_Plot_Colour_Table();
    Stairs_Colours = {c->roles[1], c->roles[18], c->roles[21], c->roles[32], c->roles[29]};
  }

  // The document head with both drawings, rendered; the words of its pages.
  std::vector<Word> Rendered_Head() {
    const std::string path = host_.Dir() + "/head.UVD";
    FILE* doc = std::fopen(path.c_str(), "w");
    if (!doc) return {};
    Document_Head_Frame f{};
    f.title = "Treppe aus Stahlbeton";
    f.norm_line = " Bemessung nach DIN 1045-1";
    f.logo_number = -1;
    f.left_margin = 0.4;
    f.start_y = -0.6;
    f.callback_record = &rec_;
    f.drawings = Write_Drawings_Head;
    Write_Document_Head(doc, &f);
    std::fclose(doc);
    const std::string pdf = path + ".pdf";
    int pages = 0;
    if (UVD_Render_Document(path.c_str(), pdf.c_str(), nullptr, &pages) != 0) return {};
    return Words_Of(pdf);
  }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
};

// What a console reaches over its landing in plan (cm), l_k - a_k.
double Overlap(int connection, double length, double bearing) {
  return connection == 2 ? std::max(0.0, length - bearing) : 0.0;
}

// The staircase's lengths from the input, both drawings of the head at
// every scale: one to nine flights of 3 to 20 steps, lower landings of
// 13 cm to 4 m, every joint hinged, rigid or on consoles.
TEST_F(DrawingPagesTest, EachDrawingPrintsAtTheScaleItStatesOnItsHeadingsPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  struct Layout {
    int flights, steps;
    double lower;  // cm
    int joint;
  };
  const Layout layouts[] = {
      {2, 20, 400, 0}, {5, 12, 160, 1}, {1, 3, 13, 2},  {9, 20, 13, 0},  {3, 8, 30, 2},
      {4, 16, 250, 1}, {2, 8, 160, 2},  {7, 5, 90, 0},  {1, 20, 400, 1}, {6, 10, 13, 2},
      {8, 14, 200, 0}, {2, 3, 400, 1},  {7, 17, 160, 1}, {9, 13, 100, 2},
  };
  const int scales[] = {0, 25, 50, 75, 100};
  // The most a drawing adds to the staircase's extents on paper (cm): the
  // left margin (up to 2.8 with a tread chain's text beside it) and the
  // chains right of the staircase; the chains under it, the step texts and
  // the margin above.
  constexpr double kMarginW = 2.8 + 2.2, kElevationMarginH = 4.5, kPlanMarginH = 2.0;
  for (const Layout& l : layouts) {
    for (int scale : scales) {
      SCOPED_TRACE(testing::Message() << l.flights << " flights of " << l.steps
                                      << " steps, lower landing " << l.lower << " cm, joints "
                                      << l.joint << ", 1:" << scale);
      Fixture_Staircase(&rec_);
      rec_.print_system_drawing = rec_.print_elevation = rec_.print_plan = 1;
      rec_.print_additional_info = 1;
      rec_.print_landing_lower = rec_.print_landing_upper = rec_.print_landing_intermediate = 1;
      rec_.flight_count = l.flights;
      rec_.steps_per_flight = l.steps;
      rec_.total_rise = l.steps * rec_.riser * l.flights;
      Derive_From_Variant_Two(&rec_);
      rec_.foot_connection = rec_.head_connection = rec_.intermediate_connection = l.joint;
      rec_.lower_landing_length = l.lower;
      rec_.print_drawing_scale = scale;
      ASSERT_EQ(Derive_Stairs_Geometry(&rec_, 1, nullptr), 0);
      ASSERT_EQ(rec_.steps_per_flight, l.steps);
      const std::vector<Word> words = Rendered_Head();
      ASSERT_FALSE(words.empty());

      // The lengths along the staircase (cm) and, in plan, what the
      // consoles at the foot and at the landing right of the first flight
      // reach over their landings.
      const Stairs_Record& r = rec_;
      const double L = r.lower_landing_length + r.foot_step_on_length + r.flight_length +
                       r.head_step_on_length + r.upper_landing_length;
      const double H = r.total_rise, B = r.stairwell_width;
      const double foot = Overlap(r.foot_connection, r.lower_console_length,
                                  r.lower_console_bearing_distance);
      const double right =
          l.flights == 1 ? Overlap(r.head_connection, r.upper_console_length,
                                   r.upper_console_bearing_distance)
                         : Overlap(r.intermediate_connection, r.intermediate_console_length,
                                   r.intermediate_console_bearing_distance);
      const Figure total{Metres(L), L / 200, L / 100};
      for (int plan = 0; plan < 2; ++plan) {
        SCOPED_TRACE(plan ? "plan" : "elevation");
        const Printed_Drawing d = Find_Drawing(words, plan ? "Draufsicht" : "Ansicht",
                                               plan ? "" : "Draufsicht");
        ASSERT_NE(d.heading, nullptr);
        const double lower_cm = r.lower_landing_length - (plan ? foot : 0.0);
        const double upper_cm = r.upper_landing_length - (plan ? right : 0.0);
        const Figure lower{Metres(lower_cm), lower_cm / 200, lower_cm / 100};
        const Figure upper{Metres(upper_cm), (L - upper_cm / 2) / 100, upper_cm / 100};

        // The scale stated, and the chosen one where it is not that.
        EXPECT_EQ(d.line_on_page, scale > 0) << "the scale line on the heading's page";
        double f = 0.0, f_min = 0.0;
        if (scale > 0) {
          ASSERT_GE(d.stated, scale);
          EXPECT_EQ(d.not_fitting, d.stated == scale ? 0 : scale);
          f = f_min = 100.0 / d.stated;
          // Where the chosen one is left, no larger standard scale down to
          // the chosen one fits for certain: the staircase with the most
          // margins within the 16.8 x 22.8 cm the head leaves a drawing.
          const int standard[] = {25, 50, 75, 100, 125, 150, 175, 200};
          for (int m : standard) {
            if (m < scale || m >= d.stated) continue;
            const double w = L / m + kMarginW;
            const double h = plan ? B / m + kPlanMarginH : H / m + kElevationMarginH;
            EXPECT_TRUE(w > 16.8 || h > 22.8) << "1:" << m << " fits: " << w << " x " << h;
          }
        } else {
          // To fit: the plan's staircase fills 13.6 x 17.2 cm at the
          // denominator rounded up; the elevation's 13.6 x 16.6 with a
          // total height between H and H + 0.5 m (landing and layer).
          auto fit = [](double w, double h, double pw, double ph) {
            return 100.0 / std::ceil(std::max(w / pw, h / ph) - 1e-9);
          };
          f = plan ? fit(L, B, 13.6, 17.2) : fit(L, H, 13.6, 16.6);
          f_min = plan ? f : fit(L, H + 50.0, 13.6, 16.6);
        }
        const Word* total_word = nullptr;
        Measured printed = Printed_Scale(d, total, lower, upper, f_min, &total_word);
        ASSERT_NE(total_word, nullptr) << "the drawing is not on its heading's page "
                                       << d.heading->page;
        if (!plan) {
          // Up the page where the storeys lie farther apart.
          ASSERT_EQ(r.upper_landing_thickness, r.intermediate_landing_thickness);
          char thickness[16];
          std::snprintf(thickness, sizeof thickness, "%.0f", r.intermediate_landing_thickness);
          const Measured up = Printed_Scale_Upwards(d, thickness, l.flights, H / l.flights / 100);
          if (up.metres > printed.metres) printed = up;
        }
        // Over 6 mm of paper and more, within the rounding of the boxes;
        // at fit, where the drawing states no scale, where it has such
        // figures.
        if (scale > 0) {
          ASSERT_GE(printed.metres * f_min, 0.6) << "no two figures to measure";
        }
        if (printed.metres * f_min >= 0.6) {
          EXPECT_GE(printed.scale, f_min * 0.98) << "printed at 1:" << 100.0 / printed.scale;
          EXPECT_LE(printed.scale, f * 1.02) << "printed at 1:" << 100.0 / printed.scale;
        }
        EXPECT_EQ(Overlapping_Words(words, d.heading->page), "");
        if (plan) {
          // The note under the plan stands under its total length.
          for (const Word& w : words) {
            if ((w.text == "Maße" || w.text == "Die") && w.page == total_word->page) {
              EXPECT_GT(w.y0, total_word->y1 + 0.05) << w.text;
            }
          }
        }
      }
    }
  }
}

}  // namespace
