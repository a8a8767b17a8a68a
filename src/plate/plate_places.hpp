#pragma once
// Places on a rectangular plate 0 .. size_x by 0 .. size_y and its regular
// grid. The grid's node lines lie at k h with h = size / n, and its last
// one, n h, misses the plate's own size by a unit of the last place, above
// or below (250 / 30 · 30 = 250.00000000000003); the coordinates of
// supports, load points, walls and corners come from other sums. Every
// comparison of a coordinate with an edge, a wall, a corner or a node line
// of the plate takes this one rule: coordinates within the plate's
// rounding of each other (a billionth of its two sides added) lie at one
// place, and the comparisons answer as exact arithmetic would. (The node
// coordinates that the solver's mesh file gives back hold three decimals:
// they are matched to the grid by its nearest line instead.)

#include <cmath>

class Plate_Places {
 public:
  Plate_Places(double size_x, double size_y)
      : rounding_(1e-9 * (std::fabs(size_x) + std::fabs(size_y))) {}

  // a and b lie at one place.
  bool Same(double a, double b) const { return std::fabs(a - b) <= rounding_; }
  // a lies before b, not at it (a < b).
  bool Before(double a, double b) const { return a < b - rounding_; }
  // lo <= v <= hi, the ends included.
  bool Within(double v, double lo, double hi) const {
    return !Before(v, lo) && !Before(hi, v);
  }
  // v on the edge 0 or `size` where it lies there, else v.
  double On_Edge(double v, double size) const {
    if (Same(v, 0.0)) return 0.0;
    if (Same(v, size)) return size;
    return v;
  }
  // The fraction (v - lo) / (hi - lo) of v across lo .. hi: exactly 0 or 1
  // where v lies on an end.
  double Fraction(double v, double lo, double hi) const {
    if (Same(v, lo)) return 0.0;
    if (Same(v, hi)) return 1.0;
    return (v - lo) / (hi - lo);
  }
  // The last node line k h at or below v, and the first at or above it
  // (a line that v lies on is both).
  int Line_At_Or_Below(double v, double h) const {
    return static_cast<int>(std::floor((v + rounding_) / h));
  }
  int Line_At_Or_Above(double v, double h) const {
    return static_cast<int>(std::ceil((v - rounding_) / h));
  }

 private:
  double rounding_;
};
