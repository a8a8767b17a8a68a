#include <cmath>

#include "doc_fixture.hpp"
#include "document/primitives.hpp"
#include "document/vplot.hpp"

class VplotTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    plot = std::tmpfile();
  }
  void TearDown() override {
    if (Grafic_State.vp_stream) {
      FigScope_Close();  // closes plot
    } else if (plot) {
      std::fclose(plot);
    }
    DocTest::TearDown();
  }
  std::string Plot() {
    std::fflush(plot);
    long end = std::ftell(plot);
    std::string out(static_cast<size_t>(end), '\0');
    std::rewind(plot);
    out.resize(std::fread(out.data(), 1, out.size(), plot));
    std::fseek(plot, 0, SEEK_END);
    return out;
  }
  static int Count(const std::string& t, const std::string& what) {
    int n = 0;
    for (size_t p = 0; (p = t.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  }
  FILE* plot = nullptr;
};

TEST_F(VplotTest, TablesOfBothVariants) {
  FigScope_Open_Colour(plot, 0, 0, 10, 5, 2.0, 0.0, "Pos %d", 1);
  std::string t = Plot();
  EXPECT_EQ(t.substr(0, 46), "vorq-FigScope (1.0)A\nPos 1\n20.000000 10.000000");
  EXPECT_NE(t.find("-pens 42\n"), std::string::npos);
  EXPECT_NE(t.find("-fillings 18\n"), std::string::npos);
  EXPECT_NE(t.find(" 0 \xAE 0.18  normal  \xAF 0 0 1.800000 0.700000 3.000000 0.000000 1\n"),
            std::string::npos);
  EXPECT_NE(t.find(" 0 \xAE" "1:50\xAF 50 0 -0.000000 -0.000000"), std::string::npos) << t;
  EXPECT_NE(t.find("*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"), std::string::npos);
  FigScope_Set_Pen(100);
  EXPECT_EQ(Grafic_State.vp_pen, 41);
  FigScope_Set_Pen(-3);
  EXPECT_EQ(Grafic_State.vp_pen, 0);
  FigScope_Set_Filling(40);
  EXPECT_EQ(Grafic_State.vp_filling, 17);
  FigScope_Close();
  EXPECT_EQ(Grafic_State.vp_stream, nullptr);

  plot = std::tmpfile();
  FigScope_Open_Grey(plot, 0, 0, 10, 5, 1.0, 0.0, "g");
  t = Plot();
  EXPECT_NE(t.find("-pens 43\n"), std::string::npos);
  EXPECT_NE(t.find("-fillings 8\n"), std::string::npos);
  EXPECT_NE(t.find(" 10 \xAE 1.0   normal  \xAF 0 1 10.000000 0.700000"), std::string::npos);
  EXPECT_NE(t.find(" 11 \xAE 1.00  kursiv  \xAF"), std::string::npos);
}

TEST_F(VplotTest, EntitiesOfPrimitives) {
  Open_UVD_Grafic_Plain(doc, 0, 0, 10, 10, 1, 1);
  FigScope_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "t");
  long head = static_cast<long>(Plot().size());
  Plot_Line(1, 2, 3, 4);
  double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  Plot_Filled_Polygon(3, x, y);
  FigScope_Set_Filling(-1);
  Plot_Filled_Polygon(3, x, y);
  EXPECT_EQ(Plot().substr(static_cast<size_t>(head)),
            "-line @1 ( @1 1.000000 2.000000 ) #2 0 0 1 0.0\n-point @2 3.000000 4.000000\n"
            "-area / 0 0\n 3"
            " 0 ( @2 ( @3 0.000000 0.000000 ) #4 0 0 1 0.0 )"
            " 0 ( @3 ( @4 1.000000 0.000000 ) #5 0 0 1 0.0 )"
            " 0 ( @4 ( @5 0.000000 1.000000 ) #3 0 0 1 0.0 )\n");
  EXPECT_EQ(Grafic_State.vp_point, 6);
  EXPECT_EQ(Grafic_State.vp_entity, 5);
}

TEST_F(VplotTest, DownwardDrawingIsMirrored) {
  Open_UVD_Grafic_Plain(doc, 0, 26, 15, 0, 1, 1);
  FigScope_Open_Colour(plot, 0, 26, 15, 0, 1.0, 0.0, "m");
  Plot_Text(2, 5, "A");
  EXPECT_NE(Plot().find("-text / 1 2 0 2 1 7 2.000000 21.000000 0. 1.2 0. 0.\n    \xAE" "A\xAF\n"),
            std::string::npos)
      << Plot();
}

TEST_F(VplotTest, FiguresWithoutPlotFile) {
  Open_UVD_Grafic_Plain(doc, 0, 0, 20, 20, 1, 1);
  Clear();
  Grafic_State.document = doc;
  Plot_Filled_Sector(0, 0, 2, 0, 90);
  std::string t = Text();
  EXPECT_EQ(t.substr(0, 6), " 18 10");
  Clear();
  Grafic_State.document = doc;
  Plot_Boxed_Number(0, 0, 0.35, 12);
  t = Text();
  EXPECT_NE(t.find(" 24  -0.448000 0.280000 0.448000 -0.280000\n"), std::string::npos) << t;
  Clear();
  Grafic_State.document = doc;
  Reset_Drawn_Extents();
  Plot_Circled_Number(0, 0, 0.35, 1, 5);
  double x0, y0, x1, y1;
  Get_Drawn_Extents(&x0, &y0, &x1, &y1);
  EXPECT_NEAR(x1, 0.35 * 1.52 * 1.5 / 2, 1e-9);
  Clear();
  Write_Fill_Pattern_Sheet(doc);
  t = Text();
  EXPECT_NE(t.find(" 20  6\n 24  0.000000 2.000000 2.500000 4.000000\n"), std::string::npos);
  EXPECT_NE(t.find(" 20  64\n 24  10.000000 20.000000 12.500000 22.000000\n"), std::string::npos);
}

// A run of lines writes what single lines write: the same records, drawn
// extents and plot-file entities. Records kept from a run serve only the same
// lines under the same rotation and scales.
TEST_F(VplotTest, LineRunsWriteWhatSingleLinesWrite) {
  const double xy[] = {1, 2, 3, 4, 0.5, -1, 2.25, 7, -3, 0, 0, -3.125};
  struct Drawn {
    std::string text, plot;
    double extents[4];
  };
  // One drawing with the given scale and rotation; `draw` draws its lines.
  auto drawing = [&](double scale, double rotation, auto draw) {
    if (Grafic_State.vp_stream) {
      FigScope_Close();  // closes plot
    } else if (plot) {
      std::fclose(plot);
    }
    Reset_Grafic_State();
    Clear();
    plot = std::tmpfile();
    Open_UVD_Grafic(doc, 0, 0, 10, 10, scale, scale, rotation, nullptr);
    FigScope_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "t");
    Reset_Drawn_Extents();
    const std::size_t head = Text().size(), plot_head = Plot().size();
    draw();
    Drawn d{Text().substr(head), Plot().substr(plot_head), {}};
    Get_Drawn_Extents(&d.extents[0], &d.extents[1], &d.extents[2], &d.extents[3]);
    return d;
  };
  auto single = [&] {
    for (int k = 0; k < 3; ++k) Plot_Line(xy[4 * k], xy[4 * k + 1], xy[4 * k + 2], xy[4 * k + 3]);
  };
  auto expect_same = [](const Drawn& a, const Drawn& b, const char* what) {
    EXPECT_EQ(a.text, b.text) << what;
    EXPECT_EQ(a.plot, b.plot) << what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.extents[i], b.extents[i]) << what << " " << i;
  };
  Plot_Line_Records kept;
  for (double rotation : {0.0, 0.3}) {
    const Drawn half = drawing(0.5, rotation, single), quarter = drawing(0.25, rotation, single);
    ASSERT_NE(half.text, quarter.text);
    ASSERT_EQ(Count(half.text, " 1  "), 3);
    expect_same(drawing(0.5, rotation, [&] { Plot_Lines(3, xy, nullptr); }), half, "none kept");
    expect_same(drawing(0.5, rotation, [&] { Plot_Lines(3, xy, &kept); }), half, "made");
    expect_same(drawing(0.5, rotation, [&] { Plot_Lines(3, xy, &kept); }), half, "kept");
    expect_same(drawing(0.25, rotation, [&] { Plot_Lines(3, xy, &kept); }), quarter, "scale");
    // two lines of the three are other lines
    const Drawn two = drawing(0.25, rotation, [&] { Plot_Lines(2, xy, &kept); });
    EXPECT_EQ(Count(two.text, " 1  "), 2);
    EXPECT_EQ(two.text, quarter.text.substr(0, two.text.size()));
  }
}
