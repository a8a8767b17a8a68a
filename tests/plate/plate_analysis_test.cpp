#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "plate/fem_pl.hpp"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "plate/plate_results.hpp"
#include "plate_analysis_fixture.hpp"
#include "plate_case.hpp"
#include "support/module_state.hpp"
#include "support/state/common.hpp"

using namespace plate_test;

constexpr int32_t kGradeS235 = (1 << 16) | 5;

namespace {

class PlateAnalysis : public test_support::ModuleStateTest<test_support::Message_Boxes> {
 protected:
  void SetUp() override {
    Box_Texts().clear();
    Set_Message_Box_Sink(Capture_Box);
    base_ = Temp_Folder() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    Set_Base_Path(base_.c_str());
    Fem_Set_Trace_Stream(nullptr);
    Make_Landing(&model_);
    Alloc_Line_Load_Values(&lines_, 1);
  }
  void TearDown() override {
    Free_Plate_Model(&model_);
    Free_Line_Load_Values(&lines_);
    Remove_FE_Files(1);
    With_Module_State::TearDown();
  }
  std::string File(const char* ext) const { return base_ + "_01" + ext; }

  Plate_Model_Record model_{};
  Line_Load_Values lines_{};
  std::string base_;
};

// The same plate written as the solver tests write it, solved directly.
Case Direct_Case(const Plate_Model_Record& m, double q) {
  Case c;
  c.mode = m.mode;
  c.size_x = m.size_x;
  c.size_y = m.size_y;
  c.thickness = m.thickness;
  c.div_x = m.div_x;
  c.div_y = m.div_y;
  c.e_modulus = m.e_modulus;
  c.line_nodes = {{m.load_node_x[0], m.load_node_y[0]}, {m.load_node_x[1], m.load_node_y[1]}};
  c.lines = {{0, 1, {q, q, 0, 0, 0, 0}}};
  c.line_stiffening = m.line_stiffening;
  c.pressure_cap = m.pressure_cap;
  c.bedding = m.bedding_modulus;
  c.sigb1 = m.sigb1;
  for (int a = 0; a < m.anchor_count; ++a) {
    c.anchors.push_back({m.anchor_value[0][a], m.anchor_value[1][a], m.anchor_value[2][a],
                         m.anchor_value[3][a], 0, 0, -1, 0});
  }
  c.plastic_check = m.anchor_plastic_check;
  c.utilisation_limit = m.anchor_utilisation_limit;
  c.max_passes = m.max_passes;
  return c;
}

}  // namespace

TEST(PlateModel, InitCopyAndFree) {
  Plate_Model_Record m{};
  Init_Plate_Model(&m, 0, 0, 0);
  EXPECT_EQ(m.anchor_count, 0);
  EXPECT_EQ(m.segment_count, 0);
  EXPECT_EQ(m.pressure_cap, -1.0);
  EXPECT_EQ(m.anchor_utilisation_limit, 0.95);
  EXPECT_EQ(m.line_stiffening, 100.0);
  EXPECT_EQ(m.smooth_thickness_factor, 0.5);
  Free_Plate_Model(&m);

  Plate_Model_Record src{}, dst{};
  Make_Landing(&src);
  EXPECT_EQ(src.anchor_value[ANCHOR_CAPACITY][3], -1.0);
  Init_Plate_Model(&dst, 0, 0, 0);
  Copy_Plate_Model(&dst, &src);
  src.anchor_value[ANCHOR_X][1] = 99;
  src.load_node_y[1] = 99;
  src.segment_width[0] = 99;
  EXPECT_EQ(dst.anchor_count, src.anchor_count);
  EXPECT_EQ(dst.anchor_value[ANCHOR_X][1], 0.0);
  EXPECT_EQ(dst.load_node_y[1], 150.0);
  EXPECT_EQ(dst.segment_width[0], -1.0);
  EXPECT_EQ(dst.size_x, 300.0);
  Set_Current_Plate_Model(&src);
  Free_Plate_Model(&src);
  EXPECT_EQ(Get_Current_Plate_Model(), nullptr);
  EXPECT_EQ(src.anchor_value[0], nullptr);
  Free_Plate_Model(&dst);
}

TEST(PlateModel, LineLoadStrips) {
  Plate_Model_Record m{};
  Init_Plate_Model(&m, 0, 4, 2);
  m.load_node_x[1] = 100;  // line 0: (0,0)-(100,0), width 40
  m.segment_node2[0] = 1;
  m.segment_width[0] = 40;
  m.load_node_x[2] = 0;  // line 1: (0,50)-(0,150), no width
  m.load_node_y[2] = 50;
  m.load_node_y[3] = 150;
  m.segment_node1[1] = 2;
  m.segment_node2[1] = 3;
  Set_Current_Plate_Model(&m);
  Line_Load_Values in{}, out{};
  Alloc_Line_Load_Values(&in, 2);
  in.load_case = 3;
  for (int i = 0; i < 2; ++i) {
    in.value1[i] = 8;
    in.value2[i] = 4;
    in.value3[i] = 2;
    in.value4[i] = 1;
  }
  int32_t nodes = -1, segs = -1;
  double *x = nullptr, *y = nullptr;
  int32_t *n1 = nullptr, *n2 = nullptr;
  Build_Line_Load_Segments(4, &in, &nodes, &x, &y, &segs, &n1, &n2, &out);
  // four strips of line 0 and line 1 unsplit: exactly five pieces
  ASSERT_EQ(segs, 5);
  ASSERT_EQ(nodes, 10);
  EXPECT_EQ(out.load_case, 3);
  const double offsets[4] = {-15, -5, 5, 15};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(y[2 * k], offsets[k], 1e-12) << k;  // left of a line along +x is +y
    EXPECT_NEAR(y[2 * k + 1], offsets[k], 1e-12) << k;
    EXPECT_NEAR(x[2 * k + 1], 100, 1e-12);
    EXPECT_EQ(n1[k], 2 * k);
    EXPECT_EQ(n2[k], 2 * k + 1);
    EXPECT_DOUBLE_EQ(out.value1[k], 2.0);
    EXPECT_DOUBLE_EQ(out.value4[k], 0.25);
    EXPECT_EQ(out.value5[k], k == 2 ? 40.0 : 0.0);
    EXPECT_EQ(out.value6[k], k == 2 ? 4.0 : 0.0);
  }
  EXPECT_EQ(x[8], 0.0);
  EXPECT_EQ(y[8], 50.0);
  EXPECT_EQ(y[9], 150.0);
  EXPECT_EQ(out.value1[4], 8.0);
  EXPECT_EQ(out.value5[4], 0.0);
  EXPECT_EQ(out.value6[4], 1.0);

  // one division: every line one unshifted piece with factor 1
  m.segment_width[0] = -1;
  Build_Line_Load_Segments(1, &in, &nodes, &x, &y, &segs, &n1, &n2, &out);
  ASSERT_EQ(segs, 2);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(out.value2[0], 4.0);
  EXPECT_EQ(out.value6[0], 1.0);
  Mem_Free_Null(&x);
  Mem_Free_Null(&y);
  Mem_Free_Null(&n1);
  Mem_Free_Null(&n2);
  Free_Line_Load_Values(&in);
  Free_Line_Load_Values(&out);
  Free_Plate_Model(&m);
}

TEST_F(PlateAnalysis, TwoCombinationsEndToEnd) {
  model_.bedding_modulus = 0.0123456789012345;  // written with full precision
  model_.div_x = 5;  // written as 10
  double sums[kPlateSumCount] = {};
  int32_t pass = -7;
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, sums, 0, &pass), 0);
  EXPECT_EQ(pass, 0);
  EXPECT_NEAR(sums[FEM_SUM_LOAD], 0.1 * 150, 1e-9);
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"}) {
    EXPECT_TRUE(File_Exists(File(ext))) << ext;
  }
  const std::string fin = Read_Text(File(".fin"));
  EXPECT_NE(fin.find(" 0.012345678901234501 -1 0 /\n"), std::string::npos) << fin;
  EXPECT_NE(fin.find(" 300 150 20 10 10 /\n"), std::string::npos) << fin;
  EXPECT_EQ(model_.div_x, 5);

  // the result files now hold combination 1 only; a bedding modulus that
  // the direct solver input (written with 6 decimals) carries exactly
  model_.div_x = 20;
  model_.bedding_modulus = 0.0125;
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, sums, 0, &pass), 0);
  Set_Line_Load(&lines_, 2, 0.2);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, sums, 0, &pass), 0);
  EXPECT_EQ(pass, 0);

  FE_Node_Result* n1 = nullptr;
  FE_Node_Result* n2 = nullptr;
  FE_Element_Result* e1 = nullptr;
  FE_Element_Result* e2 = nullptr;
  const int32_t nodes = 21 * 11, elements = 20 * 10;
  ASSERT_EQ(Get_FE_Node_Results(0, &n1), nodes);
  ASSERT_EQ(Get_FE_Node_Results(1, &n2), nodes);
  ASSERT_EQ(Get_FE_Element_Results(0, &e1), elements);
  ASSERT_EQ(Get_FE_Element_Results(1, &e2), elements);
  FE_Anchor_Result a{};
  ASSERT_EQ(Get_FE_Anchor_Result(&a, 1, 3), 0);
  EXPECT_EQ(a.index, 3);
  EXPECT_LT(a.anchor_force, 0.0);
  EXPECT_EQ(Get_FE_Anchor_Result(&a, 1, model_.anchor_count), 1);
  EXPECT_EQ(a.index, -1);

  // against the solver called directly, per combination
  const std::string stem = Temp_Folder() + "/direct";
  for (int lc = 1; lc <= 2; ++lc) {
    const Result r = Solve(stem, Direct_Case(model_, 0.1 * lc), lc);
    ASSERT_EQ(r.status, 0);
    const FE_Node_Result* n = lc == 1 ? n1 : n2;
    const FE_Element_Result* e = lc == 1 ? e1 : e2;
    const std::size_t nb = std::size_t(lc - 1) * nodes * 8, eb = std::size_t(lc - 1) * elements * 11;
    double w_max = 0;
    for (int i = 0; i < nodes; ++i) {
      EXPECT_EQ(n[i].index, i);
      EXPECT_NEAR(n[i].deflection, r.nodes[nb + 8 * i + 6], 1e-9 * std::fabs(r.nodes[nb + 8 * i + 6]) + 1e-15);
      EXPECT_NEAR(n[i].mx, r.nodes[nb + 8 * i + 1], 1e-9 * std::fabs(r.nodes[nb + 8 * i + 1]) + 1e-12);
      w_max = std::fmax(w_max, std::fabs(n[i].deflection));
    }
    EXPECT_GT(w_max, 0.0);
    for (int i = 0; i < elements; ++i) {
      EXPECT_NEAR(e[i].x, r.elements[eb + 11 * i + 0], 1e-12);
      EXPECT_NEAR(e[i].m_principal, r.elements[eb + 11 * i + 2], 1e-9 * std::fabs(r.elements[eb + 11 * i + 2]) + 1e-12);
      EXPECT_NEAR(e[i].qy, r.elements[eb + 11 * i + 9], 1e-9 * std::fabs(r.elements[eb + 11 * i + 9]) + 1e-12);
    }
  }
  // linear: the second combination carries twice the first
  EXPECT_NEAR(n2[100].deflection, 2 * n1[100].deflection, 1e-9 * std::fabs(n1[100].deflection));

  FE_Element_Result mx{};
  Get_FE_Element_Max_Moment(&mx, 1);
  for (int i = 0; i < elements; ++i) EXPECT_LE(e2[i].m_principal, mx.m_principal);
  EXPECT_EQ(mx.m_principal, e2[mx.index].m_principal);

  Mem_Free_Null(&n1);
  Mem_Free_Null(&n2);
  Mem_Free_Null(&e1);
  Mem_Free_Null(&e2);
  EXPECT_TRUE(Box_Texts().empty());

  Remove_FE_Files(1);
  for (const char* ext : {".fin", ".net", ".ele", ".kne", ".ane"}) {
    EXPECT_FALSE(File_Exists(File(ext))) << ext;
  }
}

// The solver input holds printf's "%.17g" of every value: exponent forms at
// both ends, a negative zero, a subnormal, thirds and tenths, integers
// beyond 2^53.
TEST_F(PlateAnalysis, InputFileHoldsPrintfsDigits) {
  model_.line_stiffening = -0.0;
  model_.pressure_cap = 1e16;
  model_.sigb1 = 123456789012345678.0;
  model_.self_weight = 1.0 / 3.0;
  model_.area_load = 1e-5;
  Set_Line_Load(&lines_, 1, 0.1);
  lines_.value3[0] = 2.0 / 3.0;
  lines_.value4[0] = -1.5e-300;
  lines_.value5[0] = 4.9406564584124654e-324;
  lines_.value6[0] = 1e300;
  Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr);  // the file comes first
  const std::string fin = Read_Text(File(".fin"));
  char want[400];
  std::snprintf(want, sizeof want, " %.17g %.17g %.17g %d %d /\n %.17g /\n", model_.size_x,
                model_.size_y, model_.thickness, std::clamp(model_.div_x, 10, 80),
                std::clamp(model_.div_y, 10, 80), model_.e_modulus);
  EXPECT_NE(fin.find(want), std::string::npos) << fin;
  std::snprintf(want, sizeof want, " %.17g /\n %.17g %.17g %.17g /\n %.17g /\n %.17g /\n",
                model_.line_stiffening, model_.bedding_modulus, model_.pressure_cap,
                model_.sigb1, model_.self_weight, model_.area_load);
  EXPECT_NE(fin.find(want), std::string::npos) << fin;
  std::snprintf(want, sizeof want, " %.17g %.17g %.17g %.17g %.17g %.17g /\n", lines_.value1[0],
                lines_.value2[0], lines_.value3[0], lines_.value4[0], lines_.value5[0],
                lines_.value6[0]);
  EXPECT_NE(fin.find(want), std::string::npos) << fin;
  std::snprintf(want, sizeof want, " %.17g %.17g /\n", model_.load_node_x[0], model_.load_node_y[0]);
  EXPECT_NE(fin.find(want), std::string::npos) << fin;
  std::snprintf(want, sizeof want, " %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g /\n",
                model_.anchor_value[ANCHOR_X][0], model_.anchor_value[ANCHOR_Y][0],
                model_.anchor_value[ANCHOR_SPRING][0], model_.anchor_value[ANCHOR_ROTATION][0],
                model_.anchor_value[ANCHOR_INNER_RADIUS][0],
                model_.anchor_value[ANCHOR_OUTER_RADIUS][0], model_.anchor_value[ANCHOR_CAPACITY][0],
                model_.anchor_value[ANCHOR_PRESTRESS][0]);
  EXPECT_NE(fin.find(want), std::string::npos) << fin;
  EXPECT_NE(fin.find(" -0 /\n 0 10000000000000000 1.2345678901234568e+17 /\n"), std::string::npos)
      << fin;
  EXPECT_NE(fin.find(" 4.9406564584124654e-324 1.0000000000000001e+300 /\n"), std::string::npos)
      << fin;
}

// The mesh read from the solver's own fixed fields is the mesh that the
// stream reading takes from the same values written otherwise (blanks
// between the numbers, a blank line, an exponent): counts, element size,
// places, node numbers and the extent, bit for bit.
TEST_F(PlateAnalysis, MeshFromTheFixedFieldsIsTheMeshOfTheStreamReading) {
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  const std::string net = Read_Text(File(".net"));
  struct Mesh {
    int32_t counts[5];
    double dx, dy, extent[4];
    std::vector<double> places;
    std::vector<int32_t> numbers;
  };
  auto read = [&](const std::string& text) {
    std::remove(File(".net").c_str());
    std::FILE* f = std::fopen(File(".net").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    EXPECT_EQ(Read_FE_Mesh(), 0);
    const FE_Mesh_State& s = *Get_FE_Mesh_State();
    Mesh m{{s.nodes, s.elements, s.nodes_per_element, s.anchors, s.load_nodes},
           s.element_dx,
           s.element_dy,
           {s.min_x, s.min_y, s.max_x, s.max_y},
           {},
           {}};
    m.places.insert(m.places.end(), s.node_x, s.node_x + s.nodes);
    m.places.insert(m.places.end(), s.node_y, s.node_y + s.nodes);
    m.places.insert(m.places.end(), s.anchor_x, s.anchor_x + s.anchors);
    m.places.insert(m.places.end(), s.anchor_y, s.anchor_y + s.anchors);
    m.places.insert(m.places.end(), s.load_x, s.load_x + s.load_nodes);
    m.places.insert(m.places.end(), s.load_y, s.load_y + s.load_nodes);
    m.numbers.assign(s.connectivity, s.connectivity + 4 * s.elements);
    return m;
  };
  // the same numbers with single blanks, trailing blanks and a blank line
  // before every keyword; the first place as an exponent
  std::istringstream in(net);
  std::string other, line;
  bool first_place = true;
  while (std::getline(in, line)) {
    if (line.rfind('#', 0) == 0) {
      other += "\n" + line + "\n";
      continue;
    }
    std::istringstream fields(line);
    for (std::string field; fields >> field;) {
      if (first_place && other.find("#KOORDINATEN") != std::string::npos) {
        field = std::to_string(std::stod(field) / 10.0) + "e1";
        first_place = false;
      }
      other += field + " ";
    }
    other += "\n";
  }
  const Mesh fixed = read(net), stream = read(other);
  ASSERT_GT(fixed.counts[0], 0);
  EXPECT_EQ(std::memcmp(fixed.counts, stream.counts, sizeof fixed.counts), 0);
  EXPECT_EQ(std::memcmp(&fixed.dx, &stream.dx, sizeof fixed.dx), 0);
  EXPECT_EQ(std::memcmp(&fixed.dy, &stream.dy, sizeof fixed.dy), 0);
  EXPECT_EQ(std::memcmp(fixed.extent, stream.extent, sizeof fixed.extent), 0);
  ASSERT_EQ(fixed.places.size(), stream.places.size());
  EXPECT_EQ(std::memcmp(fixed.places.data(), stream.places.data(),
                        fixed.places.size() * sizeof(double)),
            0);
  EXPECT_EQ(fixed.numbers, stream.numbers);
  EXPECT_NE(other.find("e1 "), std::string::npos);
}

TEST_F(PlateAnalysis, FailedCombinationIsReportedAndHasNoResults) {
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  // combination 2 on anchors without stiffness: singular (no retry with
  // more than two anchors)
  Plate_Model_Record loose{};
  Init_Plate_Model(&loose, 0, 0, 0);
  Copy_Plate_Model(&loose, &model_);
  for (int a = 0; a < loose.anchor_count; ++a) loose.anchor_value[ANCHOR_SPRING][a] = 0.0;
  Set_Line_Load(&lines_, 2, 0.2);
  EXPECT_EQ(Run_Plate_FE(1, &loose, &lines_, 0.0, -1, nullptr, 0, nullptr), FEM_STATUS_SINGULAR);
  EXPECT_TRUE(Box_Text_Contains("Fehler bei der FE-Berechnung (LK 2): Gleichungssystem singulaer!"));
  FE_Node_Result* n = nullptr;
  EXPECT_EQ(Get_FE_Node_Results(1, &n), -1);
  EXPECT_EQ(n, nullptr);
  FE_Element_Result* e = nullptr;
  EXPECT_EQ(Get_FE_Element_Results(1, &e), -1);
  FE_Anchor_Result a{};
  EXPECT_EQ(Get_FE_Anchor_Result(&a, 1, 0), 1);
  EXPECT_EQ(a.index, -1);
  // combination 1 is untouched (its block stays where it was)
  Set_Current_Plate_Model(&model_);
  EXPECT_EQ(Get_FE_Anchor_Result(&a, 0, 0), 0);
  EXPECT_LT(a.anchor_force, 0.0);
  Free_Plate_Model(&loose);
}

TEST_F(PlateAnalysis, AResultFileThatCannotBeWrittenFailsTheCombination) {
  // Files stop growing at 16000 bytes (with SIGXFSZ ignored, as the program
  // runs): the element file of 200 elements takes 200 * 88 = 17600 bytes,
  // the node file 231 * 64 = 14784.
  Set_Line_Load(&lines_, 1, 0.1);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 16000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int32_t rc = Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(rc, FEM_STATUS_WRITE_FAILED);
  EXPECT_TRUE(Box_Text_Contains("Fehler bei der FE-Berechnung (LK 1): Ergebnisdatei nicht "
                                "schreibbar (" + File(".ele") + ": " + "Datei zu groß"_cp + ")!"));
  EXPECT_EQ(Box_Texts().size(), 1u);
  FE_Node_Result* n = nullptr;
  EXPECT_EQ(Get_FE_Node_Results(0, &n), -1);
  EXPECT_EQ(n, nullptr);
  // Once the file can be written again, the same combination is solved.
  Box_Texts().clear();
  EXPECT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  EXPECT_EQ(Get_FE_Node_Results(0, &n), 21 * 11);
  Mem_Free_Null(&n);
}

TEST_F(PlateAnalysis, RetriesAndBlockIndex) {
  // two anchors only: singular, retried once with a moment restraint
  Plate_Model_Record two{};
  Make_Landing(&two, 10, 10);
  Resize_Plate_Model(&two, 2, 2, 1);
  two.anchor_value[ANCHOR_X][1] = 300;
  two.anchor_value[ANCHOR_SPRING][0] = two.anchor_value[ANCHOR_SPRING][1] = -1;
  two.load_node_x[0] = two.load_node_x[1] = 150;
  two.load_node_y[1] = 150;
  two.segment_node2[0] = 1;
  Set_Line_Load(&lines_, 1, 0.1);
  const int32_t r = Run_Plate_FE(1, &two, &lines_, 0.0, -1, nullptr, 0, nullptr);
  EXPECT_TRUE(Box_Text_Contains("System instabil !\n2. Berechnung"));
  EXPECT_EQ(two.anchor_value[ANCHOR_ROTATION][0], 1.0);
  EXPECT_EQ(two.anchor_value[ANCHOR_ROTATION][1], 1.0);
  EXPECT_TRUE(r == 0 || r == FEM_STATUS_SINGULAR) << r;
  Free_Plate_Model(&two);

  // a second block of combination 2 does not shift combination 3
  Box_Texts().clear();
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  Set_Line_Load(&lines_, 2, 0.2);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  Set_Line_Load(&lines_, 2, 0.4);  // combination 2 again: appends a block
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  Set_Line_Load(&lines_, 3, 0.3);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  EXPECT_EQ(Get_FE_Result_Block(0), 0);
  EXPECT_EQ(Get_FE_Result_Block(1), 2);
  EXPECT_EQ(Get_FE_Result_Block(2), 3);
  FE_Node_Result* n = nullptr;
  ASSERT_GT(Get_FE_Node_Results(0, &n), 100);
  const double w1 = n[100].deflection;
  Get_FE_Node_Results(1, &n);
  EXPECT_NEAR(n[100].deflection, 4 * w1, 1e-9 * std::fabs(w1));
  Get_FE_Node_Results(2, &n);
  EXPECT_NEAR(n[100].deflection, 3 * w1, 1e-9 * std::fabs(w1));
  Mem_Free_Null(&n);
}

TEST_F(PlateAnalysis, LimitsAndUnwritableInput) {
  struct Row {
    int anchors, nodes, segments;
    int32_t result;
    const char* text;
  } rows[] = {
      {kPlateMaxAnchors + 1, 2, 1, PLATE_TOO_MANY_ANCHORS, "Maximale zul"},
      {2, 202, 101, PLATE_TOO_MANY_LINE_LOADS, "Zu viele Linienlasten!"},
      {2, 201, 100, PLATE_TOO_MANY_LINE_LOADS, "Zu viele Linienlastenknoten!"},
  };
  for (const Row& row : rows) {
    Box_Texts().clear();
    Plate_Model_Record m{};
    Make_Landing(&m);
    Resize_Plate_Model(&m, row.anchors, row.nodes, row.segments);
    Line_Load_Values v{};
    Alloc_Line_Load_Values(&v, row.segments);
    v.load_case = 1;
    EXPECT_EQ(Run_Plate_FE(1, &m, &v, 0.0, -1, nullptr, 0, nullptr), row.result) << row.text;
    EXPECT_TRUE(Box_Text_Contains(row.text)) << row.text;
    EXPECT_FALSE(File_Exists(File(".fin")));
    Free_Line_Load_Values(&v);
    Free_Plate_Model(&m);
  }

  // segment divisions: 3 becomes 4 and the strips are written
  Box_Texts().clear();
  model_.segment_divisions = 3;
  model_.segment_width[0] = 20;
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  EXPECT_EQ(model_.segment_divisions, 4);
  EXPECT_NE(Read_Text(File(".fin")).find(" 4 8 /\n"), std::string::npos);

  // an input file that cannot be written: failure, no solver run, no old mesh
  const std::string missing = Temp_Folder() + "/no/such/folder/LAND";
  Set_Base_Path(missing.c_str());
  EXPECT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), PLATE_INPUT_NOT_WRITTEN);
  EXPECT_TRUE(Box_Text_Contains("Eingabedatei nicht schreibbar"));
  EXPECT_EQ(Read_FE_Mesh(), 1);
  EXPECT_EQ(Get_FE_Mesh_State()->nodes, -1);
  Set_Base_Path(base_.c_str());
}

TEST_F(PlateAnalysis, ReadersValidateFilesAndCache) {
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  Set_Line_Load(&lines_, 2, 0.2);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  ASSERT_EQ(Load_FE_Results(1), 0);
  const std::string kne = Read_Text(File(".kne"));
  const std::string ele = Read_Text(File(".ele"));
  // cached: the files are not read again until the results are marked stale
  std::remove(File(".kne").c_str());
  EXPECT_EQ(Load_FE_Results(1), 0);
  Mark_FE_Results_Stale();
  EXPECT_EQ(Load_FE_Results(1), 1);
  EXPECT_TRUE(Box_Text_Contains("Keine Knotenergebnisse aus FEM-Berechnung f"));

  auto write = [](const std::string& name, const std::string& data) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  };
  // a node file that is not made of whole blocks of the mesh's node count
  write(File(".kne"), kne.substr(0, kne.size() - 8));
  Box_Texts().clear();
  Mark_FE_Results_Stale();
  EXPECT_EQ(Load_FE_Results(1), 1);
  EXPECT_TRUE(Box_Text_Contains("Netzinformation passt nicht"));
  // Said once: the combination stays unread, without another box, until
  // the next solver run; nothing of another combination stands in for it.
  const std::size_t boxes = Box_Texts().size();
  FE_Node_Result* stale = nullptr;
  EXPECT_EQ(Load_FE_Results(1), 1);
  EXPECT_EQ(Get_FE_Node_Results(1, &stale), -1);
  EXPECT_EQ(Box_Texts().size(), boxes);
  // one block short: a short read of elements
  write(File(".kne"), kne);
  write(File(".ele"), ele.substr(0, ele.size() / 2));
  Mark_FE_Results_Stale();
  EXPECT_EQ(Load_FE_Results(1), 2);
  EXPECT_EQ(Load_FE_Results(0), 0);
  write(File(".ele"), ele);

  // a mesh whose connectivity names a node that does not exist
  const std::string net = Read_Text(File(".net"));
  std::string bad = net;
  const std::size_t at = bad.find("#ELEMENTVERZEICHNIS");
  const std::size_t line = bad.find('\n', at) + 1;
  bad.replace(line, 8, "    9999");
  write(File(".net"), bad);
  Box_Texts().clear();
  EXPECT_EQ(Read_FE_Mesh(), 1);
  EXPECT_TRUE(Box_Text_Contains("Keine Netzinformation"));
  EXPECT_EQ(Load_FE_Results(0), 1);
  FE_Node_Result* n = nullptr;
  EXPECT_EQ(Get_FE_Node_Results(0, &n), -1);
  write(File(".net"), net);
  EXPECT_EQ(Read_FE_Mesh(), 0);
  EXPECT_EQ(Get_FE_Mesh_State()->nodes, 21 * 11);
  EXPECT_EQ(Get_FE_Mesh_State()->max_x, 300.0);
}

TEST_F(PlateAnalysis, EvaluationsOnBeddedPlate) {
  // the plate on an elastic bedding instead of anchors
  Resize_Plate_Model(&model_, 0, 2, 1);
  model_.load_node_x[0] = model_.load_node_x[1] = 150;
  model_.load_node_y[1] = 150;
  model_.segment_node2[0] = 1;
  model_.bedding_modulus = 0.01;
  model_.area_load = 0.001;
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  FE_Element_Result top{};
  Get_FE_Element_Max_Pressure(&top, 0);
  ASSERT_GT(top.bedding_pressure, 0.0);
  double force = -1;
  EXPECT_EQ(Bedded_Area(0, top.bedding_pressure, &force), 0.0);
  EXPECT_EQ(force, 0.0);
  const double area = Bedded_Area_Zero(0, &force);
  EXPECT_GT(area, 0.0);
  EXPECT_LE(area, 300.0 * 150.0 + 1e-9);
  EXPECT_NEAR(force, 0.001 * 300 * 150 + 0.1 * 150, 0.05 * force);
  EXPECT_NEAR(Get_FE_Sum_Pressure(0) / (20 * 10), Get_FE_Mean_Pressure(0), 1e-15);

  // stresses: the element with the largest check value
  int32_t index = -1;
  double s1 = 0, s2 = 0, s3 = 0, check = 0;
  ASSERT_EQ(Max_Element_Plate_Stress(0, kGradeS235, 1.1, &index, &s1, &s2, &s3, &check), 0);
  ASSERT_GE(index, 0);
  double c = 0;
  for (int i = 0; i < 200; ++i) {
    Element_Plate_Stresses(i, kGradeS235, 1.1, 0, nullptr, nullptr, nullptr, &c);
    EXPECT_LE(c, check);
  }
  EXPECT_GE(s3, 0.0);

  FE_Element_Result worst{};
  double sv = -1, u = 0;
  Max_Equivalent_Stress_Utilisation(&worst, 0, 24.0, &sv, &u);
  EXPECT_GT(sv, 0.0);
  EXPECT_DOUBLE_EQ(u, sv / 24.0);

  // unloaded: no element qualifies with a zero yield strength
  model_.area_load = 0;
  Set_Line_Load(&lines_, 1, 0.0);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  Max_Equivalent_Stress_Utilisation(&worst, 0, 0.0, &sv, &u);
  EXPECT_EQ(u, -1e100);
  EXPECT_EQ(sv, 0.0);
  EXPECT_EQ(worst.index, -1);
  EXPECT_EQ(worst.m_principal, -2e100);

  // history over two combinations, the second one missing
  FE_Element_Result* h = Get_FE_Element_History(5, 2, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h[0].index, 5);
  EXPECT_EQ(h[1].index, -1);
  EXPECT_EQ(h[1].bedding_pressure, -2e100);
  Mem_Free_Null(&h);
}

TEST_F(PlateAnalysis, SmoothingBelowTheMeshSizeKeepsRawValues) {
  model_.smooth_elements = 1;
  model_.smooth_nodes = 1;
  model_.smooth_thickness_factor = 1e-6;
  model_.smooth_line_factor = 0;
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  FE_Element_Result* raw = nullptr;
  FE_Element_Result* smooth = nullptr;
  ASSERT_EQ(Get_FE_Element_Results_Of(0, &raw, 0), 200);
  ASSERT_EQ(Get_FE_Element_Results_Of(0, &smooth, 1), 200);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(raw[i].m_principal, smooth[i].m_principal);
  // a real smoothing width evens the moments out
  model_.smooth_thickness_factor = 2.0;
  Mark_FE_Results_Stale();
  ASSERT_EQ(Get_FE_Element_Results_Of(0, &smooth, 1), 200);
  FE_Element_Result top{};
  Get_FE_Element_Max_Moment(&top, 0);  // over the smoothed values
  double raw_max = 0;
  for (int i = 0; i < 200; ++i) raw_max = std::fmax(raw_max, raw[i].m_principal);
  EXPECT_LT(top.m_principal, raw_max);
  EXPECT_EQ(smooth[7].deflection, raw[7].deflection);
  Mem_Free_Null(&raw);
  Mem_Free_Null(&smooth);
}

TEST_F(PlateAnalysis, ConvergenceIterationAppendsBlocksOfOneCombination) {
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  // combination 2 as a contact analysis that runs out of passes
  Plate_Model_Record contact{};
  Init_Plate_Model(&contact, 0, 0, 0);
  Copy_Plate_Model(&contact, &model_);
  contact.mode = 2;
  contact.bedding_modulus = 0.01;
  contact.max_passes = 1;
  contact.area_load = -0.001;  // lifts the plate off its bedding
  double sums[kPlateSumCount] = {};
  int32_t pass = -1;
  Set_Line_Load(&lines_, 2, 0.2);
  const int32_t r = Run_Plate_FE(1, &contact, &lines_, 0.0, -1, sums, 0, &pass);
  Free_Plate_Model(&contact);
  ASSERT_EQ(r, FEM_STATUS_NO_CONVERGENCE) << "one pass must not be enough for the lifted plate";
  // with a start factor 0 and a zero yield strength: t = 0.002 * 2, then accepted
  EXPECT_EQ(pass, 1);
  EXPECT_DOUBLE_EQ(sums[10], 0.004);
  EXPECT_TRUE(Box_Text_Contains("(LK 2): maximale Iterationstiefe erreicht!"));
  EXPECT_EQ(Count_FE_Result_Blocks(), 3);
  EXPECT_EQ(Get_FE_Result_Block(1), 2);
}

TEST_F(PlateAnalysis, MeshCopiesAndElementCentre) {
  Set_Line_Load(&lines_, 1, 0.1);
  ASSERT_EQ(Run_Plate_FE(1, &model_, &lines_, 0.0, -1, nullptr, 0, nullptr), 0);
  int32_t n = 0;
  double *x = nullptr, *y = nullptr;
  ASSERT_EQ(Get_FE_Coordinates(&n, &x, &y, 1), 0);
  EXPECT_EQ(n, model_.anchor_count);
  EXPECT_EQ(x[12], 300.0);
  ASSERT_EQ(Get_FE_Coordinates(&n, &x, &y, 0), 0);
  EXPECT_EQ(n, 21 * 11);
  EXPECT_EQ(y[12], 15.0);  // nodes run along y first
  Mem_Free_Null(&x);
  Mem_Free_Null(&y);
  int32_t elements = 0, per = 0;
  int32_t* conn = nullptr;
  ASSERT_EQ(Get_FE_Connectivity(&elements, &per, &conn), 0);
  EXPECT_EQ(elements, 200);
  EXPECT_EQ(per, 4);
  Mem_Free_Null(&conn);
  double cx = 0, cy = 0;
  ASSERT_EQ(Get_FE_Element_Centre(11, &cx, &cy), 0);
  EXPECT_DOUBLE_EQ(cx, 22.5);
  EXPECT_DOUBLE_EQ(cy, 22.5);
  EXPECT_EQ(Get_FE_Element_Centre(200, &cx, &cy), 1);
  EXPECT_TRUE(Box_Text_Contains("Elementindex nicht vorhanden"));
}

// Node values recovered from element-centre values on a mesh of 3 x 2
// elements 10 x 5 cm: a bilinear field comes back exactly at every node,
// inner, edge and corner (the boundary nodes carry on the surface of the
// inner node next to them); a mesh without an inner node gives each node
// the mean of its elements; a step between two columns of elements (a line
// moment that ends there) keeps the nodes of the edges it crosses within
// the values on either side, half-way at the step.
TEST(NodeRecovery, PatchesOfInnerNodesReachTheBoundary) {
  const int nx = 3, ny = 2;
  std::vector<double> x, y, cx, cy;
  std::vector<int32_t> conn;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) x.push_back(10.0 * i), y.push_back(5.0 * j);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int32_t n = j * (nx + 1) + i;
      conn.insert(conn.end(), {n, n + 1, n + nx + 2, n + nx + 1});
      cx.push_back(10.0 * i + 5.0);
      cy.push_back(5.0 * j + 2.5);
    }
  auto field = [](double px, double py) { return 2.0 + 0.3 * px - 0.7 * py + 0.05 * px * py; };
  const int ne = nx * ny, nn = (nx + 1) * (ny + 1);
  std::vector<double> v(2 * ne), out(2 * nn, -1.0);
  for (int e = 0; e < ne; ++e) v[2 * e] = field(cx[e], cy[e]), v[2 * e + 1] = -v[2 * e];
  Recover_Node_Values(nn, x.data(), y.data(), ne, conn.data(), cx.data(), cy.data(), v.data(), 2,
                      out.data());
  for (int n = 0; n < nn; ++n) {
    EXPECT_NEAR(out[2 * n], field(x[n], y[n]), 1e-9) << n;
    EXPECT_NEAR(out[2 * n + 1], -field(x[n], y[n]), 1e-9) << n;
  }

  for (int e = 0; e < ne; ++e) v[2 * e] = e % nx == 0 ? 1.0 : 0.0;
  Recover_Node_Values(nn, x.data(), y.data(), ne, conn.data(), cx.data(), cy.data(), v.data(), 2,
                      out.data());
  for (int n = 0; n < nn; ++n) {
    if (x[n] < 1.0 || x[n] > 10.0 * nx - 1.0) continue;
    EXPECT_NEAR(out[2 * n], x[n] < 11.0 ? 0.5 : 0.0, 1e-12) << n;
  }

  // One row of elements: no inner node, the means of the elements.
  const double rx[4] = {0, 10, 0, 10}, ry[4] = {0, 0, 5, 5};
  const int32_t one[4] = {0, 1, 3, 2};
  const double ox = 5.0, oy = 2.5, ov = 4.0;
  double o[4] = {};
  Recover_Node_Values(4, rx, ry, 1, one, &ox, &oy, &ov, 1, o);
  for (double value : o) EXPECT_DOUBLE_EQ(value, 4.0);
}

// The recovery planned once for a mesh and applied to the element values of
// several combinations gives every node value to the bit as the fit per
// combination: on a mesh whose nodes lie off the grid, with a node of one
// element, an element missing in a corner (nodes of two and three
// elements), and a mesh without an inner node (the means of the elements).
TEST(NodeRecovery, PlannedOnceEqualsTheFitPerCombination) {
  struct Mesh {
    std::vector<double> x, y, cx, cy;
    std::vector<int32_t> conn;
  };
  auto grid = [](int nx, int ny, bool corner_missing) {
    Mesh m;
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i)
        m.x.push_back(12.0 * i + 0.7 * ((3 * i + 5 * j) % 4)),
            m.y.push_back(6.0 * j + 0.4 * ((i + 2 * j) % 3));
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        if (corner_missing && i == nx - 1 && j == ny - 1) continue;
        const int32_t n = j * (nx + 1) + i;
        const int32_t c[4] = {n, n + 1, n + nx + 2, n + nx + 1};
        m.conn.insert(m.conn.end(), c, c + 4);
        double sx = 0, sy = 0;
        for (int32_t k : c) sx += m.x[static_cast<std::size_t>(k)], sy += m.y[static_cast<std::size_t>(k)];
        m.cx.push_back(0.25 * sx), m.cy.push_back(0.25 * sy);
      }
    return m;
  };
  for (const Mesh& m : {grid(7, 5, false), grid(6, 4, true), grid(3, 1, false)}) {
    const int ne = static_cast<int>(m.cx.size());
    const int nn = static_cast<int>(m.x.size());
    Node_Recovery_Plan plan;
    Plan_Node_Recovery(&plan, nn, m.x.data(), m.y.data(), ne, m.conn.data(), m.cx.data(),
                       m.cy.data());
    EXPECT_TRUE(plan.Fits(nn, m.x.data(), m.y.data(), ne, m.conn.data(), m.cx.data(), m.cy.data()));
    std::vector<double> moved = m.cx;
    moved[0] += 1e-9;
    EXPECT_FALSE(plan.Fits(nn, m.x.data(), m.y.data(), ne, m.conn.data(), moved.data(), m.cy.data()));
    std::vector<double> scratch;
    for (int combination = 0; combination < 3; ++combination) {
      const int components = combination == 2 ? 5 : 3;
      std::vector<double> v(static_cast<std::size_t>(components * ne));
      for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = std::sin(0.37 * static_cast<double>(i) + combination) * (10.0 + combination) -
               (i % 7 == 0 ? 0.0 : 1.0 / 3.0);
      std::vector<double> fit(static_cast<std::size_t>(components * nn), -1.0), planned = fit;
      Recover_Node_Values(nn, m.x.data(), m.y.data(), ne, m.conn.data(), m.cx.data(),
                          m.cy.data(), v.data(), components, fit.data());
      Apply_Node_Recovery(plan, v.data(), components, planned.data(), &scratch);
      for (std::size_t i = 0; i < fit.size(); ++i)
        ASSERT_EQ(std::memcmp(&fit[i], &planned[i], sizeof(double)), 0)
            << "nodes " << nn << " value " << i << ": " << planned[i] << " against " << fit[i];
    }
  }
}

// The flights' line loads lie on the plate's edge y = L and end on its side
// x = B. A size that comes out of metres (2.20 m as 220.00000000000003 cm)
// and its divisions put the grid's last node line a rounding beside the
// edge, on either side of it: on every mesh the plate takes every load,
// and its anchors carry them (the plate's equilibrium).
TEST(PlateEdgeLines, EveryLoadOnAnEdgeIsTakenOnEveryMesh) {
  const std::string base = Temp_Folder() + "/edge_lines";
  Set_Base_Path(base.c_str());
  Fem_Set_Trace_Stream(nullptr);
  const double sizes[] = {2.20 * 100, 2.21 * 100, 3.49 * 100, 3.51 * 100, 1.10 * 100};
  const double b = 1.00 * 100, p = 0.3, q = 1e-3;  // kN/cm, kN/cm²
  int meshes = 0, off_edge = 0;
  for (double S : sizes)
    for (int turn = 0; turn < 2; ++turn)     // the divided side along y, then along x
      for (int n = 10; n <= 80; ++n) {
        const double B = turn == 0 ? 200.0 : S, L = turn == 0 ? S : 150.0;
        const int nx = turn == 0 ? 10 : n, ny = turn == 0 ? n : 10;
        if ((turn == 0 ? ny * (L / ny) : nx * (B / nx)) != (turn == 0 ? L : B)) ++off_edge;
        // Held along x = 0 and x = B at every node, loaded by its area load
        // and by a line load over 0 .. b and B - b .. B of the edge y = L.
        Plate_Model_Record m{};
        Init_Plate_Model(&m, 2 * (ny + 1), 4, 2);
        m.mode = 1;
        m.size_x = B, m.size_y = L, m.thickness = 20, m.e_modulus = 3000;
        m.div_x = nx, m.div_y = ny;
        m.max_passes = 1;
        m.area_load = q;
        for (int side = 0; side < 2; ++side)
          for (int j = 0; j <= ny; ++j) {
            const int a = side * (ny + 1) + j;
            m.anchor_value[ANCHOR_X][a] = side * B;
            m.anchor_value[ANCHOR_Y][a] = j * (L / ny);
            m.anchor_value[ANCHOR_SPRING][a] = -1.0;
          }
        const double ends[4] = {0.0, b, B - b, B};
        for (int k = 0; k < 4; ++k) m.load_node_x[k] = ends[k], m.load_node_y[k] = L;
        m.segment_node1[0] = 0, m.segment_node2[0] = 1;
        m.segment_node1[1] = 2, m.segment_node2[1] = 3;
        Line_Load_Values v{};
        Alloc_Line_Load_Values(&v, 2);
        v.load_case = 1;
        for (int s = 0; s < 2; ++s) v.value1[s] = v.value2[s] = p;
        double sums[kPlateSumCount] = {};
        ASSERT_EQ(Run_Plate_FE(1, &m, &v, 0.0, -1, sums, 0, nullptr), 0) << B << " " << L;
        const double load = q * B * L + 2.0 * p * b;  // by hand
        EXPECT_NEAR(sums[FEM_SUM_LOAD], load, 1e-9 * load) << B << " x " << L << ", " << nx
                                                            << " x " << ny;
        EXPECT_EQ(sums[FEM_SUM_LOST_LINE_LOAD], 0.0) << B << " x " << L;
        double anchors = 0.0;
        for (int a = 0; a < m.anchor_count; ++a) {
          FE_Anchor_Result r{};
          ASSERT_EQ(Get_FE_Anchor_Result(&r, 0, a), 0);
          anchors -= r.anchor_force;
        }
        EXPECT_NEAR(anchors, load, 1e-6 * load) << B << " x " << L << ", " << nx << " x " << ny;
        Free_Line_Load_Values(&v);
        Free_Plate_Model(&m);
        ++meshes;
      }
  Remove_FE_Files(1);
  EXPECT_EQ(meshes, 5 * 2 * 71);
  EXPECT_GT(off_edge, 0);  // the sweep meets the meshes whose last line misses the edge
}
