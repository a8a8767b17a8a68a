#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/workfiles.hpp"
#include "host/layout.h"
#include "plate/fem_pl.hpp"
#include "plate/plate_contour.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_figure.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_results.hpp"
#include "plate_analysis_fixture.hpp"
#include "support/module_state.hpp"
#include "support/state/common.hpp"

using namespace plate_test;

namespace {

// Three combinations of the landing: line loads 0.1, 0.3 and 0.2.
class PlateDocuments : public test_support::ModuleStateTest<test_support::Message_Boxes> {
 protected:
  void SetUp() override {
    Box_Texts().clear();
    Set_Message_Box_Sink(Capture_Box);
    base_ = Temp_Folder() + "/doc_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Set_Base_Path(base_.c_str());
    Fem_Set_Trace_Stream(nullptr);
    Make_Landing(&model_);
    Alloc_Line_Load_Values(&lines_, 1);
    const double q[3] = {0.1, 0.3, 0.2};
    for (int lc = 1; lc <= 3; ++lc) {
      Set_Line_Load(&lines_, lc, q[lc - 1]);
      ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
    }
  }
  void TearDown() override {
    Free_Plate_Model(&model_);
    Free_Line_Load_Values(&lines_);
    Remove_FE_Files(1);
    With_Module_State::TearDown();
  }
  // Writes through the writer into a fresh document and returns its text.
  template <class F>
  std::string Document(const char* tag, F write) {
    path_ = base_ + "_" + tag + ".UVD";
    std::FILE* f = std::fopen(path_.c_str(), "w");
    write(f);
    std::fclose(f);
    return Read_Text(path_);
  }
  int Render() {
    int pages = 0;
    return UVD_Render_Document(path_.c_str(), (path_ + ".pdf").c_str(), nullptr, &pages);
  }

  Plate_Model_Record model_{};
  Line_Load_Values lines_{};
  std::string base_, path_;
};

struct Contour {
  std::vector<double> node_y;
  double lo = 0, hi = 0;
  std::vector<std::vector<double>> elements;  // count, then node/value pairs
  std::vector<std::vector<double>> lines;     // "2 x1 y1 x2 y2 0.0"
};

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

Contour Parse(const std::string& doc) {
  Contour c;
  std::istringstream in(doc.substr(doc.find("#LOADNODES")));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  const int n = static_cast<int>(Numbers(line)[0]);
  for (int i = 0; i < n; ++i) {
    std::getline(in, line);
    c.node_y.push_back(Numbers(line)[1]);
  }
  while (std::getline(in, line) && line != "#SHOWCON") {
  }
  for (int i = 0; i < 4; ++i) std::getline(in, line);  // title flags (no titles), size, extent
  std::getline(in, line);
  const auto r = Numbers(line);
  c.lo = r[0];
  c.hi = r[1];
  while (std::getline(in, line) && Numbers(line) != std::vector<double>{0}) {
    c.elements.push_back(Numbers(line));
  }
  while (std::getline(in, line) && Numbers(line) != std::vector<double>{0}) {
    c.lines.push_back(Numbers(line));
  }
  return c;
}

}  // namespace

TEST_F(PlateDocuments, ContourEnvelopeIsWrittenAndRendered) {
  Contour_Plot_Settings s;
  Init_Contour_Settings(&s);
  EXPECT_EQ(s.value_kind, 19);
  EXPECT_EQ(s.combination, -1);
  s.value_kind = 20;  // -deflection
  s.combination = -3;
  s.draw_width = 8;
  s.draw_height = 4;
  s.draw_flags = 1 | 2 | 4;
  double width = 0;
  const std::string doc = Document("contour", [&](std::FILE* f) {
    width = Write_Contour_Block(f, &s, 1.0, 4);
  });
  const FE_Mesh_State* mesh = Get_FE_Mesh_State();
  EXPECT_NEAR(width, 8.0, 1e-12);  // x decides the scale: 300/8 > 150/4
  const Contour c = Parse(doc);
  ASSERT_EQ(c.node_y.size(), std::size_t(mesh->nodes));
  // y shifted so that the plate sits at the top of the 8 x 4 frame
  EXPECT_NEAR(c.node_y.back(), 150.0 + 0.0, 1e-3);
  ASSERT_EQ(c.elements.size(), std::size_t(mesh->elements));

  // per node the largest value of the three combinations
  std::vector<double> expect(std::size_t(mesh->nodes), -1e100);
  FE_Node_Result* n = nullptr;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(Get_FE_Node_Results(k, &n), mesh->nodes);
    for (int i = 0; i < mesh->nodes; ++i) expect[i] = std::fmax(expect[i], -n[i].deflection);
  }
  Mem_Free_Null(&n);
  double lo = 1e100, hi = -1e100;
  for (const auto& e : c.elements) {
    ASSERT_EQ(e.size(), 9u);
    for (int j = 0; j < 4; ++j) {
      const int node = static_cast<int>(e[1 + 2 * j]);
      EXPECT_NEAR(e[2 + 2 * j], expect[node], 1e-4);
    }
  }
  for (double v : expect) {
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
  }
  EXPECT_NEAR(c.lo, lo, 1e-4);
  EXPECT_NEAR(c.hi, hi, 1e-4);
  // frame 4, line load 1, anchor plus signs 2 x 22, element edges 4 x 200,
  // anchor crosses 2 x 22, load-node crosses 2 per load node
  EXPECT_EQ(c.lines.size(), 4u + 1 + 44 + 800 + 44 + 2u * mesh->load_nodes);
  EXPECT_EQ(Render(), 0);
}

TEST_F(PlateDocuments, ContourKindsAndFilters) {
  Contour_Plot_Settings s;
  Init_Contour_Settings(&s);
  s.combination = 1;
  // bedding pressure is 0 everywhere on the anchored plate: no element lines
  for (int kind : {2, 19, 40}) {
    s.value_kind = kind;
    const std::string doc = Document("pressure", [&](std::FILE* f) {
      Write_Contour_Block_Default(f, &s);
    });
    EXPECT_TRUE(Parse(doc).elements.empty()) << kind;
  }
  // a corner node carries the value of its single element
  s.value_kind = 0;
  const std::string doc = Document("moment", [&](std::FILE* f) {
    Write_Contour_Block(f, &s, 2.0, 6);
  });
  const Contour c = Parse(doc);
  FE_Element_Result* e = nullptr;
  ASSERT_EQ(Get_FE_Element_Results(1, &e), 200);
  const auto& first = c.elements.front();  // element 0: its node 0 is the corner (0, 0)
  EXPECT_EQ(first[1], 0.0);
  EXPECT_NEAR(first[2], 2.0 * e[0].m_principal, 1e-6);
  Mem_Free_Null(&e);

  // a combination without results ends the writer
  s.combination = -5;
  EXPECT_EQ(Document("missing", [&](std::FILE* f) { EXPECT_EQ(Write_Contour_Block_Default(f, &s), -1.0); })
                .find("#SHOWCON"),
            std::string::npos);
  EXPECT_TRUE(Box_Text_Contains("Keine Ergebnisse f"));
}

TEST_F(PlateDocuments, MeshFigureAndElementTable) {
  // small elements: numbers split in two lines
  const std::string fig = Document("mesh", [&](std::FILE* f) {
    EXPECT_EQ(Draw_FE_Mesh(f, 3.0, 1.5, 150), 0);
  });
  EXPECT_NE(fig.find("Elementierung"), std::string::npos);
  EXPECT_NE(fig.find("\xAE" "1h" "\xAF"), std::string::npos);      // element 100
  EXPECT_NE(fig.find("\xAE" "0h" "\xAF"), std::string::npos);      // element 0
  EXPECT_NE(fig.find("\xAE" "99" "\xAF"), std::string::npos);
  EXPECT_EQ(fig.find("\xAE" "199" "\xAF"), std::string::npos);     // as "1" and "99"
  EXPECT_NE(fig.rfind(" -1\n"), std::string::npos);
  EXPECT_EQ(Render(), 0);
  // large elements: whole numbers
  const std::string big = Document("mesh_big", [&](std::FILE* f) { Draw_FE_Mesh(f, 16.0, 8.0, -1); });
  EXPECT_NE(big.find("\xAE" "199" "\xAF"), std::string::npos);

  // the table of the element under a point, over the three combinations
  const std::string table = Document("table", [&](std::FILE* f) {
    Write_Element_Table_At(f, 400.0, 10.0, 3);  // outside: nothing
    EXPECT_EQ(std::ftell(f), 0);
    Write_Element_Table_At(f, 20.0, 10.0, 3);   // element 10 (column 1, row 0)
  });
  EXPECT_NE(table.find("El.nr.10, mit x"), std::string::npos);
  EXPECT_NE(table.find("#SHOWTABLE"), std::string::npos);
  EXPECT_NE(table.find("kNcm/cm"), std::string::npos);
  EXPECT_EQ(Render(), 0);

  // without a mesh file nothing is drawn
  std::remove((base_ + "_01.net").c_str());
  const std::string none = Document("none", [&](std::FILE* f) { EXPECT_EQ(Draw_FE_Mesh(f, 3.0, 1.5, 0), 1); });
  EXPECT_TRUE(none.empty());
}
