#pragma once
// Helpers of the thick-walled model tests: building a model with its
// topology and outlines, the trace text of a call, and the outline sums.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace thickwall_test {

// Builds the model of fn into the cleared model, then its winged-edge
// structure and its outlines.
template <class Fn>
void Build(Fn fn) {
  Clear_DWQB_Model();
  fn();
  _Winged_Edge_Structure();
  _Set_Line_Outlines();
}

// What fn writes on the trace channel.
template <class Fn>
std::string Traced(Fn fn) {
  Set_Trace(1);
  testing::internal::CaptureStdout();
  fn();
  return testing::internal::GetCapturedStdout();
}

inline bool Usable(const DWQB_Outline_Segment& s) { return (s.flags & kSegComputed) && !(s.flags & kSegEmpty); }

// The ten moments and the box of the outlines of every line; arcs are
// walked in arc_pieces pieces (fine enough to take them as exact).
inline std::array<double, 14> Outline_Moments(int arc_pieces = 20000) {
  std::array<double, 14> v{};
  std::int32_t started = 0;
  DWQB_Moment_Sums sums{v.data(), &started};
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next)
    for (const DWQB_Outline_Segment& s : l->outline)
      if (Usable(s)) Walk_Outline_Segment(&s, (s.flags & kSegArc) ? arc_pieces : 1, Edge_Moments_Callback, &sums);
  return v;
}

inline double Outline_Area(int arc_pieces = 20000) { return Outline_Moments(arc_pieces)[0]; }

inline double Distance(double y1, double z1, double y2, double z2) { return std::hypot(y2 - y1, z2 - z1); }

}  // namespace thickwall_test

#include "thickwall/dwqb_results.hpp"

namespace thickwall_test {

// Runs the thick-walled method of the main calculation up to the section
// integrals (topology, outlines, result tree, integrals), for the tests of
// the intermediate states; the tests of computed sections call
// Calc_DWQB_Results.
template <class Fn>
void Compute(Fn fn) {
  Build(fn);
  Prepare_Result_Buffer();
  _Init_Result_Buffer();
  Calc_Section_Integrals();
}

}  // namespace thickwall_test
