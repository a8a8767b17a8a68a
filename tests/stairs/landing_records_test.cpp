// What the landing plates hold once calculated: records without the
// combinations of a check but where one is selected, then only as many as
// the plate has, and no solver work area beside the design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "default_stairs.hpp"
#include "plate/fem_pl.hpp"
#include "stage_context.hpp"
#include "stairs/analysis/envelopes.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

constexpr int kProcess = 9;

// Values this close tie in an envelope, which keeps the first of them.
double Tie(double v) { return 2.0 * kEnvelopeTieTolerance * std::max(1.0, std::fabs(v)); }

class LandingRecords : public Default_Stairs_Test {
 protected:
  void SetUp() override {
    Start_Default_Stairs("landing_records_test");
    if (HasFatalFailure()) return;
    rec_->print_landings = 1;
    rec_->print_landing_lower = rec_->print_landing_upper = rec_->print_landing_intermediate = 1;
  }
  // The blocks of the last calculation that hold a plate.
  int Analysed_Blocks() const {
    int n = 0;
    for (int k = 0; k < rec_->landing_result_count; ++k) n += rec_->landing_results[k].analysed;
    return n;
  }
};

// The bytes of a record without combinations: a node its four flags, x and
// y and the four checks' 52 values (16 + 16 + 4 * 52 * 8 = 1696) and the
// place of its rows; an element its node numbers, x and y and the four
// checks' 62 values (16 + 16 + 4 * 62 * 8 = 2016), its rows' place and its
// design values (30 doubles and the two crack refusals, a few hundred
// bytes). The 100 combinations a record used to hold were 4800 and 4000
// bytes more.
TEST(LandingRecordSize, NodeAndElementHoldNoCombinations) {
  EXPECT_LE(sizeof(Landing_Node_Result), 1696u + 8u);
  EXPECT_LE(sizeof(Landing_Element_Result), 2016u + 8u + 30u * 8u + 2u * sizeof(Crack_Refusal) + 32u);
  EXPECT_EQ(sizeof(Landing_Node_Combination), 6 * sizeof(double));
  EXPECT_EQ(sizeof(Landing_Element_Combination), 5 * sizeof(double));
}

// A calculation as the program runs it (no check selected): the plates keep
// no combination, and the solver gives its work area back before the
// design; the design is that of a plate whose records keep them.
TEST_F(LandingRecords, CalculationKeepsNoCombinationsAndNoSolverWorkArea) {
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0);
  ASSERT_EQ(rec_->print_selection_index, -1);
  ASSERT_EQ(Analysed_Blocks(), 3);
  EXPECT_EQ(Fem_Work_Area_Reals(), 0);
  for (int k = 0; k < rec_->landing_result_count; ++k) {
    const Landing_Result_Block& b = rec_->landing_results[k];
    if (!b.analysed) continue;
    SCOPED_TRACE(k);
    EXPECT_EQ(b.combination_rows, 0);
    EXPECT_EQ(b.node_combinations, nullptr);
    EXPECT_EQ(b.element_combinations, nullptr);
    int kept = 0;
    for (int i = 0; i < b.node_count; ++i) kept += b.nodes[i].combination != nullptr;
    for (int i = 0; i < b.element_count; ++i) kept += b.elements[i].combination != nullptr;
    EXPECT_EQ(kept, 0);
    EXPECT_TRUE(b.flags & LANDING_DESIGNED);
  }
}

// With a check selected each record keeps that check's combinations, as
// many as the check ran, each node's and element's own: at every node the
// largest m_xx and the largest and smallest deflection of its rows are the
// envelope's, at every element the smallest m_yy and the largest q_y. A
// later analysis with another check or none gives the rows back.
TEST_F(LandingRecords, SelectedCheckKeepsItsCombinationsPerRecord) {
  rec_->print_landings = 0;  // flights only: the landings analysed below
  ASSERT_EQ(Run_Stairs_Calculation(rec_.get(), errors_, 0, kProcess), 0);
  const Stairs_Calc_Context context = Stage_Context(rec_.get());
  Landing_Result_Block& b = rec_->landing_results[0];
  for (int selected : {kCheckUltimate, kCheckCrack, -1}) {
    SCOPED_TRACE(selected);
    rec_->print_selection_index = selected;
    ASSERT_EQ(Analyse_Landing_Plates(rec_.get(), 0, kProcess, errors_, context), 0);
    ASSERT_EQ(b.analysed, 1);
    if (selected < 0) {
      EXPECT_EQ(b.combination_rows, 0);
      EXPECT_EQ(b.node_combinations, nullptr);
      EXPECT_EQ(b.nodes[0].combination, nullptr);
      EXPECT_EQ(b.elements[b.element_count - 1].combination, nullptr);
      continue;
    }
    const int rows = b.combination_count[selected];
    ASSERT_GE(rows, 12);
    ASSERT_EQ(b.combination_rows, rows);
    for (int i = 0; i < b.node_count; ++i) {
      const Landing_Node_Result& n = b.nodes[i];
      ASSERT_EQ(n.combination, b.node_combinations + static_cast<std::size_t>(i) * rows) << i;
      double m_xx = -1e300, w_max = -1e300, w_min = 1e300;
      for (int j = 0; j < rows; ++j) {
        m_xx = std::max(m_xx, n.combination[j][kNodeCombinationForces + kPlateMxx]);
        w_max = std::max(w_max, n.combination[j][kNodeCombinationDeflection]);
        w_min = std::min(w_min, n.combination[j][kNodeCombinationDeflection]);
      }
      const double* check = n.check[selected];
      EXPECT_NEAR(m_xx, check[Landing_Envelope_Extreme(kMaximum, kPlateMxx)], Tie(m_xx)) << i;
      EXPECT_EQ(w_max, check[kNodeMaxDeflection]) << i;
      EXPECT_EQ(w_min, check[kNodeMinDeflection]) << i;
    }
    for (int i = 0; i < b.element_count; ++i) {
      const Landing_Element_Result& e = b.elements[i];
      ASSERT_EQ(e.combination, b.element_combinations + static_cast<std::size_t>(i) * rows) << i;
      double m_yy = 1e300, q_y = -1e300;
      for (int j = 0; j < rows; ++j) {
        m_yy = std::min(m_yy, e.combination[j][kPlateMyy]);
        q_y = std::max(q_y, e.combination[j][kPlateQy]);
      }
      const double* check = e.check[selected];
      EXPECT_NEAR(m_yy, check[Landing_Envelope_Extreme(kMinimum, kPlateMyy)], Tie(m_yy)) << i;
      EXPECT_NEAR(q_y, check[Landing_Envelope_Extreme(kMaximum, kPlateQy)], Tie(q_y)) << i;
    }
  }
}

}  // namespace
