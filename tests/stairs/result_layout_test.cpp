// The named places of the result blocks: each inside its array of the
// record, the names of a whole array filling it once, and the value numbers
// of a design point inside its result.
#include "stairs/model/result_layout.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "stairs/analysis/design_points.hpp"

namespace {

// Size of the last dimension of a record's array member, from the record.
template <typename Array>
constexpr int Last_Extent() {
  return static_cast<int>(std::extent_v<Array, std::rank_v<Array> - 1>);
}

struct Named_Array {
  const char* array;
  std::vector<int> places;
  int size;
  bool whole;  // the names must cover every place
};

std::vector<int> Flight_Envelope_Places() {
  std::vector<int> p;
  for (int row = 0; row < kEnvelopeRows; ++row)
    for (int c : {kComponentN, kComponentV, kComponentM}) p.push_back(Envelope_Place(row, c));
  return p;
}

std::vector<int> Flight_Check_Places() {
  std::vector<int> p;
  for (int x : {kMinimum, kMaximum})
    for (int end = 0; end < 2; ++end) {
      p.push_back(Flight_Check_Support(x, end));
      for (int v : {kEndMomentAtM, kEndShearAtM, kEndShearAtV, kEndMomentAtV})
        p.push_back(Flight_Check_End(x, end, v));
    }
  return p;
}

std::vector<int> Envelope_Places() {
  std::vector<int> p;
  for (int x : {kMinimum, kMaximum})
    for (int row = 0; row < kPlateComponents; ++row)
      for (int c = 0; c < kPlateComponents; ++c) p.push_back(Landing_Envelope_Place(x, row, c));
  return p;
}

std::vector<int> Layers() { return {kLayer1Top, kLayer2Top, kLayer1Bottom, kLayer2Bottom}; }

std::vector<Named_Array> Named_Arrays() {
  std::vector<int> node = Envelope_Places();
  node.insert(node.end(), {kNodeMaxDeflection, kNodeMinDeflection});
  std::vector<int> element = Envelope_Places();
  for (int l : Layers()) element.insert(element.end(), {Element_Required(l), Element_Base(l),
                                                        Element_Additional(l)});
  std::vector<int> crack;
  for (int k : {kCrackMinimum, kCrackWidth})
    for (int l : Layers()) crack.push_back(Element_Crack(k, l));
  std::vector<int> stress = Layers();
  stress.push_back(kStressConcrete);
  std::vector<int> node_combination{kNodeCombinationDeflection};
  for (int c = 0; c < kPlateComponents; ++c) node_combination.push_back(kNodeCombinationForces + c);
  std::vector<int> group;
  for (int end = 0; end < 2; ++end)
    for (int v : {kGroupSupport, kGroupMoment, kGroupShear}) group.push_back(Group_Place(end, v));

  using F = Flight_Result_Block;
  using N = Landing_Node_Result;
  using E = Landing_Element_Result;
  using S = Landing_Support_Result;
  return {
      {"check slots", {kCheckUltimate, kCheckCrack, kCheckCharacteristic},
       static_cast<int>(std::extent_v<decltype(Flight_Point_Record::checks), 0>), false},
      {"flight point envelope", Flight_Envelope_Places(),
       Last_Extent<decltype(Flight_Point_Check::envelope)>(), true},
      {"flight check results", Flight_Check_Places(), Last_Extent<decltype(F::check_results)>(), true},
      {"load groups", {kGroupPermanent, kGroupFootLanding, kGroupHeadLanding, kGroupFlight},
       static_cast<int>(std::extent_v<decltype(F::group_results), 0>), true},
      {"group results", group, Last_Extent<decltype(F::group_results)>(), true},
      {"group arrays", {kGroupArrayN, kGroupArrayV, kGroupArrayM, kGroupArrayM0},
       Last_Extent<decltype(F::group_arrays)>(), true},
      {"flight ends", {kFoot, kHead}, Last_Extent<decltype(F::consoles)>(), true},
      {"landing envelope", Envelope_Places(), Last_Extent<Landing_Envelope>(), true},
      {"node check", node, Last_Extent<decltype(N::check)>(), true},
      {"node combination", node_combination, Last_Extent<Landing_Node_Combination>(), true},
      {"element check", element, Last_Extent<decltype(E::check)>(), true},
      {"element shear",
       {kShearRequired, kShearBase, kShearAdditional, kShearVEd, kShearVRdMax, kShearRatio},
       Last_Extent<decltype(E::shear)>(), true},
      {"element provided", Layers(), Last_Extent<decltype(E::provided)>(), true},
      {"element crack", crack, Last_Extent<decltype(E::crack)>(), true},
      {"element stress", stress, Last_Extent<decltype(E::stress)>(), true},
      {"element governing", Layers(), Last_Extent<decltype(E::governing)>(), true},
      {"support check", {kLandingSupportMax, kLandingSupportMin, kLandingSupportMean},
       Last_Extent<decltype(S::check)>(),
       true},
      {"support combination", {kLandingSupportCombinationForce, kLandingSupportCombinationMean},
       Last_Extent<decltype(S::combination)>(), true},
      {"corner force", {kCornerMax, kCornerMin}, Last_Extent<decltype(S::corner_force)>(), true},
      {"bench check", {kBenchMaxStart, kBenchMaxEnd, kBenchMinStart, kBenchMinEnd},
       Last_Extent<decltype(Landing_Bench_Result::check)>(), true},
  };
}

TEST(ResultLayout, NamedPlacesLieInsideTheirArraysOnceEach) {
  for (const Named_Array& a : Named_Arrays()) {
    SCOPED_TRACE(a.array);
    std::set<int> seen;
    for (int k : a.places) {
      EXPECT_GE(k, 0);
      EXPECT_LT(k, a.size);
      EXPECT_TRUE(seen.insert(k).second) << "place " << k << " named twice";
    }
    if (a.whole) {
      EXPECT_EQ(static_cast<int>(seen.size()), a.size);
    }
  }
}

// The extremes of a flight envelope: the record keeps the triples (N, V, M)
// at max N, min N, max V, min V, max M, min M, so N at max N is place 0,
// N at min N place 3, V at max V place 7, ...
TEST(ResultLayout, FlightEnvelopeExtremesAreTheRowsOwnComponent) {
  const int places[] = {kEnvMaxN, kEnvMinN, kEnvMaxV, kEnvMinV, kEnvMaxM, kEnvMinM};
  const int expected[] = {0, 3, 7, 10, 14, 17};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(places[k], expected[k]) << k;
}

TEST(ResultLayout, DesignPointValueNumbersLieInsideTheResult) {
  EXPECT_EQ(kValueCount, kDesignPointValues);
  const Point_Value numbers[] = {
      kValueAs1Top,       kValueAs1Bottom,     kValueAsShear,      kValueAs2Top,
      kValueAs2Bottom,    kValueCompressionAs, kValueTensionAs,    kValueVEd,
      kValueVRdc,         kValueVRdMax,        kValueShearRatio,   kValueMin1Top,
      kValueMin1Bottom,   kValueCrack1Top,     kValueCrack1Bottom, kValueMin2Top,
      kValueMin2Bottom,   kValueCrack2Top,     kValueCrack2Bottom, kValueSteel1Top,
      kValueSteel1Bottom, kValueConcrete,      kValueSteel2Top,    kValueSteel2Bottom};
  std::set<int> seen;
  for (const Point_Value name : numbers) {
    const int k = static_cast<int>(name);
    EXPECT_GE(k, 1);
    EXPECT_LE(k, kDesignPointValues);
    EXPECT_TRUE(seen.insert(k).second) << "value " << k << " named twice";
  }
  // The per-layer lists take the layer's own value, in the element's order.
  const Point_Value* lists[] = {kValueRequired, kValueMinimum, kValueCrackWidth, kValueSteel};
  const Point_Value firsts[][kLayers] = {
      {kValueAs1Top, kValueAs2Top, kValueAs1Bottom, kValueAs2Bottom},
      {kValueMin1Top, kValueMin2Top, kValueMin1Bottom, kValueMin2Bottom},
      {kValueCrack1Top, kValueCrack2Top, kValueCrack1Bottom, kValueCrack2Bottom},
      {kValueSteel1Top, kValueSteel2Top, kValueSteel1Bottom, kValueSteel2Bottom}};
  for (int i = 0; i < 4; ++i)
    for (int l = 0; l < kLayers; ++l) EXPECT_EQ(lists[i][l], firsts[i][l]) << i << " " << l;
}

// The element lists its layers 1o, 2o, 1u, 2u, the section's base
// reinforcement 1o, 1u, 2o, 2u: every layer lands on its own name there.
TEST(ResultLayout, LayersMapOntoTheSectionBaseReinforcement) {
  const std::string element[kLayers] = {"1o", "2o", "1u", "2u"};
  const std::string section[kLayers] = {"1o", "1u", "2o", "2u"};
  std::set<int> used;
  for (int l = 0; l < kLayers; ++l) {
    const int s = kSectionBaseOfLayer[l];
    ASSERT_GE(s, 0);
    ASSERT_LT(s, kLayers);
    EXPECT_EQ(section[s], element[l]);
    used.insert(s);
  }
  EXPECT_EQ(static_cast<int>(used.size()), kLayers);
  EXPECT_EQ(kSectionBaseShear,
            static_cast<int>(std::extent_v<decltype(Design_Point_Section::base_reinf)>) - 1);
}

}  // namespace
