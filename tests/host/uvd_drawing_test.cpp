// How the renderer draws a graphic block: line records in their own colour,
// width and dash pattern and under what later records draw, the plain areas
// of a contour plot filled whole. Each case is read back from the page
// image (the recorded page) and from the PDF drawn page by page without a
// recording (rasterised by pdftoppm), which must agree.

#include <gtest/gtest.h>
#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/layout.h"
#include "uvd_internal.hpp"

namespace {

std::string TempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/uvd_drawing_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

// A page at 100 dpi; colours of points given in centimetres on the page.
struct Page {
  cairo_surface_t* img = nullptr;
  explicit Page(const std::string& png) : img(cairo_image_surface_create_from_png(png.c_str())) {
    cairo_surface_flush(img);
  }
  ~Page() { cairo_surface_destroy(img); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  bool Ok() const { return cairo_surface_status(img) == CAIRO_STATUS_SUCCESS; }
  // 'r', 'g', 'b', 'k' (black), 'w' (white) or '?' for anything between.
  char At(double xcm, double ycm) const {
    const int x = static_cast<int>(xcm / 2.54 * 100), y = static_cast<int>(ycm / 2.54 * 100);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(img) ||
        y >= cairo_image_surface_get_height(img))
      return '?';
    const unsigned char* d = cairo_image_surface_get_data(img);
    const unsigned char* p = d + y * cairo_image_surface_get_stride(img) + 4 * x;
    const int b = p[0], g = p[1], r = p[2];  // native-endian ARGB on a little-endian machine
    auto hi = [](int v) { return v > 200; };
    auto lo = [](int v) { return v < 60; };
    if (hi(r) && hi(g) && hi(b)) return 'w';
    if (lo(r) && lo(g) && lo(b)) return 'k';
    if (hi(r) && lo(g) && lo(b)) return 'r';
    if (lo(r) && hi(g) && lo(b)) return 'g';
    if (lo(r) && lo(g) && hi(b)) return 'b';
    return '?';
  }
};

// A graphic block of 4 x 4 cm with y upwards, its upper left corner at
// (2 cm, 2 cm) on the page: drawing point (x, y) is (2 + x, 6 - y) there.
std::string Graphic(const std::string& records) {
  return "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 4 0 4\n" + records + " -1\n";
}

struct Probe {
  double x, y;  // drawing coordinates
  char want;
};

struct Case {
  const char* name;
  const char* records;
  std::vector<Probe> probes;
};

// Renders the graphic once as a page image and once as a PDF alone, and
// checks every probe on both.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  const std::string doc = Graphic(c.records);
  const std::string base = TempDir() + "/" + c.name;
  int pages = 0;
  ASSERT_EQ(host::uvd::RenderDocument(doc, (base + "-rec.pdf").c_str(), (base + "-png").c_str(),
                                      nullptr, &pages),
            0);
  ASSERT_EQ(host::uvd::RenderDocument(doc, (base + ".pdf").c_str(), nullptr, nullptr, &pages), 0);
  ASSERT_EQ(pages, 1);
  const std::string cmd = "pdftoppm -r 100 -png -singlefile '" + base + ".pdf' '" + base + "-pdf'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Page recorded(base + "-png/page-1.png"), drawn(base + "-pdf.png");
  ASSERT_TRUE(recorded.Ok());
  ASSERT_TRUE(drawn.Ok());
  for (const Probe& p : c.probes) {
    const double xcm = 2 + p.x, ycm = 6 - p.y;
    EXPECT_EQ(recorded.At(xcm, ycm), p.want) << "page image at " << p.x << " " << p.y;
    EXPECT_EQ(drawn.At(xcm, ycm), p.want) << "PDF at " << p.x << " " << p.y;
  }
}

TEST(UvdDrawing, LinesKeepTheirStateAndStandUnderWhatIsDrawnLater) {
  const Case cases[] = {
      {"colour",
       // red, then blue after a colour record (and a record of no drawing)
       " 6 0.2\n50 255 0 0\n 1 0.5 3.5 3.5 3.5\n 20 5\n50 0 0 255\n 1 0.5 2.5 3.5 2.5\n"
       "50 0 0 255\n 1 0.5 1.5 3.5 1.5\n",
       {{2, 3.5, 'r'}, {2, 2.5, 'b'}, {2, 1.5, 'b'}, {2, 3.0, 'w'}}},
      {"width",
       // a thin line, then a wide one after a width record
       "50 0 0 0\n 6 0.05\n 1 0.5 3 3.5 3\n 6 0.4\n 1 0.5 1 3.5 1\n",
       {{2, 3, 'k'}, {2, 3.15, 'w'}, {2, 1, 'k'}, {2, 1.15, 'k'}}},
      {"order",
       // a red line under a green square drawn after it, a blue line over it
       " 6 0.2\n50 255 0 0\n 1 0.5 2 3.5 2\n50 0 255 0\n 18 4 1.5 1 2.5 1 2.5 3 1.5 3\n"
       "50 0 0 255\n 1 2 0.5 2 3.5\n",
       {{0.8, 2, 'r'}, {1.7, 2, 'g'}, {2, 2, 'b'}, {2, 0.7, 'b'}, {2.3, 2.8, 'g'}}},
      {"groups",
       // a group's colour ends with the group; the lines around it keep theirs
       " 6 0.2\n50 255 0 0\n 1 0.5 3.5 3.5 3.5\n 30\n50 0 0 255\n 1 0.5 2.5 3.5 2.5\n 31\n"
       " 1 0.5 1.5 3.5 1.5\n",
       {{2, 3.5, 'r'}, {2, 2.5, 'b'}, {2, 1.5, 'r'}}},
      {"polyline",
       // a V of two lines meeting at (2, 1), then a line back to the start
       " 6 0.2\n50 0 0 0\n 1 0.5 3.5 2 1\n 1 2 1 3.5 3.5\n 1 3.5 3.5 0.5 3.5\n",
       {{1.25, 2.25, 'k'}, {2, 1, 'k'}, {2.75, 2.25, 'k'}, {2, 3.5, 'k'}, {2, 2.5, 'w'}}},
      {"dashes",
       // dashes of 0.5 cm: each line starts with a dash of its own, though
       // the first ends half way through its pattern
       " 6 0.1\n50 0 0 0\n 38 2 0.5 0.5\n 1 0.5 3 4 3\n 1 0.5 1 4 1\n",
       {{0.75, 3, 'k'}, {1.25, 3, 'w'}, {1.75, 3, 'k'}, {0.75, 1, 'k'}, {1.25, 1, 'w'},
        {1.75, 1, 'k'}}},
  };
  for (const Case& c : cases) Check(c);
}

// Quadrilaterals of one value are filled in one colour: a run of them as
// its whole area, one that leans out from the one before as itself.
TEST(UvdDrawing, PlainContourAreasFillJustTheirQuadrilaterals) {
  const Case cases[] = {
      {"column",
       // a column of three cells of the top value, one cell of the bottom one
       " 72 0 1\n"
       " 74 0 0 1 1 0 1 1 1 1 0 1 1\n 74 0 1 1 1 1 1 1 2 1 0 2 1\n 74 0 2 1 1 2 1 1 3 1 0 3 1\n"
       " 74 1 0 0 2 0 0 2 1 0 1 1 0\n",
       {{0.5, 1.0, 'r'}, {0.5, 2.0, 'r'}, {0.5, 2.9, 'r'}, {0.5, 3.1, 'w'}, {1.5, 0.5, 'b'},
        {1.5, 1.5, 'w'}}},
      {"leaning out",
       // the second cell's right side leans out from the first one's
       " 72 0 1\n 74 0 0 1 2 0 1 2 1 1 0 1 1\n 74 0 1 1 2 1 1 3 2 1 0 2 1\n",
       {{1, 0.5, 'r'}, {1, 1.5, 'r'}, {2.2, 0.8, 'w'}, {2.4, 1.9, 'r'}}},
  };
  for (const Case& c : cases) Check(c);
}

// A polygon filled again in another colour, with the line along its edge
// drawn before the second fill and again after it: the second fill and the
// line show. Where the second fill is a hatching, or the second line lies
// elsewhere, the first fill or the first line still show through.
TEST(UvdDrawing, APolygonFilledAgainShowsWhatIsDrawnLast) {
  // a blue right triangle with its legs on x = 1 and y = 1 and its left
  // leg drawn, then the triangle in red and a blue line
  const std::string first = " 6 0.2\n50 0 0 255\n 18 3 1 1 3 1 1 3\n 1 1 1 1 3\n";
  const std::string again = "50 255 0 0\n 18 3 1 1 3 1 1 3\n50 0 0 255\n";
  const std::string refilled = first + again + " 1 1 1 1 3\n";
  const std::string elsewhere = first + again + " 1 1 1 3 1\n";
  const std::string hatched = first + " 20 33\n" + again + " 1 1 1 1 3\n";
  const Case cases[] = {
      {"refilled", refilled.c_str(),
       {{1.5, 1.5, 'r'}, {1.3, 2, 'r'}, {1, 2, 'b'}, {0.95, 2, 'b'}, {1.06, 2, 'b'}, {2, 0.85, 'w'}}},
      {"line elsewhere", elsewhere.c_str(),
       {{1.5, 1.5, 'r'}, {0.95, 2, 'b'}, {1.06, 2, 'r'}, {2, 1, 'b'}, {2, 0.95, 'b'}}},
      {"hatched over", hatched.c_str(), {{1.5, 1.45, 'b'}, {1.25, 2.1, 'b'}, {1, 2, 'b'}}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
