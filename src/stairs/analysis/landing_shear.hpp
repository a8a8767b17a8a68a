#pragma once
// The design shear of a landing plate. The plate model's element shear is
// the slab's shear wherever the plate is smooth; at two kinds of place it
// is not what the slab is designed for:
//
//  - Beside a support line the slab carries its distributed load straight
//    into the support: the design shear is the shear at the distance d from
//    the support's face (EN 1992-1-1 6.2.1 (8), DIN 1045-1 10.3.2 (1)), so an
//    element nearer to the face than d takes the shear component across the
//    line at d, interpolated between the element centres along the normal
//    (never beyond the middle of the plate). The support lines of the model
//    lie on the faces of the walls and consoles, and the element centres
//    are read where they lie (graded meshes as uniform ones). Where a wall
//    runs into the corner end of a hinged or console joint, the shear at d
//    from the wall climbs steeply but finitely towards the loaded edge; that
//    edge carries the flight and supports nothing, so every row along the
//    wall up to the one beside the edge takes the shear at d from the wall
//    at its own place. Where the analysis solved a finer mesh at that end
//    (landing_patch.hpp), the elements within 2 d of the end take its
//    values at their reading points (both components at d from the wall
//    beside it, below), the largest magnitude over the combinations with the
//    sign of the element's own. Along a rigid joint the
//    twist of its line moment makes the shear climb as steeply beside the
//    squares at its ends (below): the elements nearer to its edge than d
//    over its strip and up to 2 d beyond it take the value at d as well.
//  - Where the plate is singular the plate model answers with a shear that
//    grows without bound as the elements get smaller (a halved mesh about
//    doubles it): at the end of a support line inside an edge (a wall or
//    console that stops while the edge goes on free; not one that turns a
//    corner into the next wall, nor one that ends at a corner of the
//    plate, where a free edge meets the supported one and the shear stays
//    finite), at both ends of a rigid flight joint on the edge y = L (its
//    line moment stops there) and at the end of a hinged or console joint
//    inside that edge (its line force stops there). A joint that ends at a
//    corner on a wall without a line moment keeps the values at d of the
//    wall. Where it is singular the shear is spread over a width, as plate design
//    takes it: every element whose centre lies in the square of half-width
//    2 d around the end (clipped to the plate) takes, per component, the
//    mean magnitude of that component over the square, each element
//    weighted with its area in it (the values beside the supports as
//    above), with the sign of its own value; at the ends of a rigid joint
//    the mean comes from the finer meshes the analysis solved there
//    (landing_patch.hpp). The magnitudes keep shear that runs away from
//    the end on both sides from cancelling; the mean has a limit under
//    refinement. An element in several such squares takes both components
//    of the one whose mean has the largest resultant. An element beside a
//    corner end that also lies in the square of the joint's other end (a
//    flight narrower than the square) keeps the larger of its corner value
//    and the square's mean per component, unless a support line ends in
//    the square.
//
// The rules work on envelope rows (per element the extremes of a component
// over the combinations and the rows of the other components): the values
// beside the supports and beside a joint's corner end are linear with
// non-negative weights, so the row of an extreme stays a bound of that
// extreme; the mean of a square is taken
// over the largest magnitude of each element's rows, a bound of the mean
// magnitude of every combination.
//
// Units: cm; the shear in any unit.

#include <array>
#include <vector>

struct Landing_Result_Block;
class Landing_Patch;

class Landing_Design_Shear {
 public:
  // The rules for the block's mesh (nodes and element centres as the
  // analysis left them, uniform or graded), its support lines and flight
  // strips, with the effective depth d. false when d is not positive or the
  // elements do not form the block's nx x ny grid of its node lines; every
  // element keeps its own shear then.
  bool Build(const Landing_Result_Block& block, double d);

  // The design shear of `rows` envelope rows: q[c] and v[c] hold component
  // c (0 q_x, 1 q_y) of row r at element k at [r * elements + k].
  void Apply(int rows, const std::vector<double> q[2], std::vector<double> v[2]) const;

  double Depth() const { return depth_; }
  // Half-width of the squares at the ends of support lines and joints.
  double Zone() const { return zone_; }
  // Number of those squares (distinct end points).
  int Zones() const { return static_cast<int>(zones_.size()); }

  // One element's share of a value.
  struct Term {
    int element;
    double weight;
  };
  using Terms = std::vector<Term>;

 private:
  // Per component (q_x, q_y) and element: the terms of the value beside a
  // support line; empty where the element keeps its own value.
  std::vector<Terms> near_[2];
  // Per component and element: the terms of the value at d from the edge
  // of a rigid joint, over the elements of the two rows on both sides of
  // it (each taken at d from the wall where it has terms of near_); empty
  // elsewhere.
  std::vector<Terms> edge_[2];
  // Per component and element beside a hinged or console joint's corner
  // end: the magnitude at its reading point that the analysis' finer mesh
  // there gave, -1 where the terms above hold.
  std::vector<double> edge_fixed_[2];
  // Per end zone and component the terms of its mean over the plate's own
  // values.
  std::vector<Terms> zones_;
  // Per end zone and component the mean the analysis took from a finer
  // mesh around the end (a rigid joint's), -1 where the terms above hold.
  std::vector<std::array<double, 2>> fixed_;
  // Per end zone: the end of a support line (not only of a joint).
  std::vector<bool> support_end_;
  // Per element the zones whose square holds its centre.
  std::vector<std::vector<int>> member_;
  int elements_ = 0;
  double depth_ = 0.0, zone_ = 0.0;
};

// Beside the corner end of a hinged or console joint the analysis solves a
// finer mesh (landing_patch.hpp) under every combination of the ultimate
// check. The elements whose centres lie within 2 d of the end, along the
// edge and from it, take per component the largest magnitude of its shear
// at their reading point, a point of the plate, not of its mesh: both
// components at d from the wall beside the end where the wall holds the
// plate there and the element lies nearer to it than d (at the element's
// x beyond); along the wall at their own row, since the joint's edge
// carries the flight and supports nothing: at the row's side towards the
// edge, where the shear climbs, but not nearer to it than d / 2, so that
// the row beside the edge reads at (d, L - d / 2) on every mesh. (Read at
// the row's centre where that lay nearer to the edge, the row moved by
// 5.6 % on the mesh twice as fine.) Clear forgets every element's values.
void Clear_Landing_Corner_Shear(Landing_Result_Block* block);
void Take_Landing_Corner_Shear(Landing_Result_Block* block, const Landing_Patch& patch,
                               const std::vector<double>& shear, double d, bool wall);
