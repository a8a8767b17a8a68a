/*
 * Builds small section models for the tests out of laws, polygons, bars and circles. A law must be
 * added first, since the group builders take its pointer; they then create nodes, and edges where
 * needed, and register everything with the model, which releases it in Free_Section_Model. Failed
 * insertions of laws and groups are reported through EXPECT, so the helpers can still return a
 * pointer.
 */
#pragma once
// Small builders for section test models.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "section/section_engine.hpp"
#include "section/section_model.hpp"

namespace section_test {

inline constexpr double kPi = 3.14159265358979323846;

// Relative comparison with an absolute floor for values near zero.
inline void ExpectRel(double actual, double expected, double rel = 1e-9, double floor = 1e-9) {
  // An expected 500000 allows 0.0005 by default; an expected 0 falls back to the floor of 1e-9.
  double tol = std::fmax(std::fabs(expected) * rel, floor);
  EXPECT_NEAR(actual, expected, tol);
}

// Appends a copy of a predefined law (or a law of the given parameters).
inline Stress_Strain_Law* AddPredefined(Section_Model* m, const char* name) {
  // The predefined record is shared and constant, so the model gets a copy that tests may change.
  Stress_Strain_Law* law = Copy_Stress_Strain_Law(Find_Predefined_Law(name));
  EXPECT_NE(law, nullptr);
  EXPECT_EQ(Add_Section_Law(m, law), 1);
  return law;
}

// A two-sided linear-elastic law: sigma = E * eps for |eps| <= lim.
inline Stress_Strain_Law* AddElastic(Section_Model* m, double E, double lim = 50.0) {
  // Strength E * lim at strain lim puts both branches on one line through the origin: E = 30000
  // and lim = 50 give 1500000 at 50 per mille.
  const double p[10] = {E * lim, E * lim, -lim, lim, lim, 0, 1, 0, 0, 0};
  Stress_Strain_Law* law = New_Stress_Strain_Law(1, 2, "elastic", p);
  EXPECT_EQ(Add_Section_Law(m, law), 1);
  return law;
}

// An area group of a polygon given counter-clockwise.
inline Section_Group* AddPolygon(Section_Model* m, Stress_Strain_Law* law, const std::vector<double>& y,
                                 const std::vector<double>& z) {
  Section_Group* g = New_Area_Group(1, law);
  // Both vectors must have the same length, as the size of y also bounds the reads from z.
  const int n = static_cast<int>(y.size());
  std::vector<Section_Node*> nodes;
  for (int i = 0; i < n; ++i) {
    nodes.push_back(New_Section_Node(i + 1, y[i], z[i]));
    Add_Section_Node(m, nodes.back());
  }
  for (int i = 0; i < n; ++i) {
    // The modulo closes the outline by joining the last node to the first.
    Section_Edge* e = New_Section_Edge(i + 1, nodes[i], nodes[(i + 1) % n], 0.0);
    Add_Section_Edge(m, e);
    Add_Area_Edge(g, e);
  }
  EXPECT_EQ(Add_Section_Group(m, g), 1);
  return g;
}

// Needs y0 < y1 and z0 < z1 to keep the corners counter-clockwise.
inline Section_Group* AddRectangle(Section_Model* m, Stress_Strain_Law* law, double y0, double z0, double y1,
                                   double z1) {
  return AddPolygon(m, law, {y0, y1, y1, y0}, {z0, z0, z1, z1});
}

inline Section_Group* AddBar(Section_Model* m, Stress_Strain_Law* law, double y, double z, double area) {
  // Bars share node id 100, so tell them apart by pointer and not by id.
  Section_Node* n = New_Section_Node(100, y, z);
  Add_Section_Node(m, n);
  Section_Group* g = New_Point_Group(2, law);
  Add_Group_Point(g, n, area);
  EXPECT_EQ(Add_Section_Group(m, g), 1);
  return g;
}

// The node is the circle's centre, so no edges are needed.
inline Section_Group* AddCircle(Section_Model* m, Stress_Strain_Law* law, double y, double z, double r) {
  Section_Node* n = New_Section_Node(200, y, z);
  Add_Section_Node(m, n);
  Section_Group* g = New_Circle_Group(3, law, n, r);
  EXPECT_EQ(Add_Section_Group(m, g), 1);
  return g;
}

// Argument order follows the plane's storage: angle, strain at the origin, curvature, then the
// fourth component.
inline Strain_Plane Polar(double a, double e0, double k, double t = 0.0) { return Strain_Plane{{a, e0, k, t}}; }

}  // namespace section_test
