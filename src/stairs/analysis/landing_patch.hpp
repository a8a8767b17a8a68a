#pragma once
// A finer mesh around an end of a landing's flight joint. The line moment
// of a rigid joint stops at both ends of the joint's strip, and the
// plate's shear there grows like 1 / r: its mean magnitude over the square
// of half-width 2 d around the end (clipped to the plate) has a limit, but
// on the plate's own mesh, whose elements are about as wide as the square,
// the elements' shear (derived from smoothed moments) averages the shear of
// both signs on either side of the end away. Beside the corner end of a
// hinged or console joint the shear climbs steeply, but finitely, towards
// the loaded edge, more steeply than the plate's rows beside d resolve.
//
// The patch is a rectangle of the plate's mesh around the end, at least 2 d
// wider than the square on every side inside the plate (to the next line
// of the plate's mesh) and reaching over every other joint end on the edge
// that lies in it or nearer to a side of it than that, each of its elements
// divided into equal parts: no wider than a given size at the ends, wider
// with the distance from the nearest of them. Its
// own plate analysis (the same discrete-Kirchhoff elements, the same
// loads: the area load lumped to the nodes, the joints' line forces and
// moments as consistent nodal loads) has the plate's solution as boundary
// values: on
// its sides inside the plate w, βx and βy along each side of the plate's
// elements as the element interpolates them (w cubic, the normal rotation
// linear); on a wall of the plate the deflection w (linear between the
// plate's points) and the rotation along the wall, while the slab turns
// freely about it.
// Its shear is derived as the plate solver derives its own (node means of
// the element moments, their derivatives, node means, element means), and
// the square's mean is taken over its elements, each weighted with its area
// in the square; beside a wall an element nearer to it than d takes the
// component across the wall at d, as the plate's design takes it there.
//
// Units: cm, kN; the plate's loads in kN/cm² and kN/cm, line moments in
// kNcm/cm; the shear in kN/cm.

#include <vector>

struct Landing_Patch_Loads {
  double area = 0.0;  // kN/cm², own weight and area load together
  // Per line (the flights' joints on y = L): from x0 to x1, line force and
  // line moment as the plate model's line segments carry them.
  int lines = 0;
  double x0[2] = {}, x1[2] = {}, force[2] = {}, moment[2] = {};
};

// For the tests: a patch of more elements than this is not built (6000 at
// start; 0 or less restores that).
void Set_Landing_Patch_Element_Limit(int elements);

class Landing_Patch {
 public:
  // The patch around the end (xe, L) of a joint on the plate B x L with the
  // mesh nx x ny, for effective depth d, its elements no wider than size.
  // held[n] tells which node of the plate's mesh (grid order, n = i (ny +
  // 1) + j) is a support point. E in kN/cm², ν, t in cm. others: the
  // other ends of joints on the edge y = L; where one lies within the patch
  // or nearer to a side of it than the margin, the patch reaches over it
  // too and is as fine there. false when no patch can be made (nothing is
  // set).
  bool Build(double B, double L, int nx, int ny, double E, double nu, double t, double xe,
             double d, double size, const std::vector<bool>& held,
             const std::vector<double>& others = {});

  // A strip along the edge y = L over the whole width B of the plate
  // B x L (mesh nx x ny), from the plate's row line at or below L - depth
  // to the edge, each of the plate's intervals divided equally into parts
  // no wider than `width` and no deeper than `height`; held, E, ν, t as
  // for Build. Its sides are the plate's walls and edges but the one
  // inside the plate. false when no strip can be made (nothing is set).
  bool Build_Edge(double B, double L, int nx, int ny, double E, double nu, double t,
                  double depth, double width, double height, const std::vector<bool>& held);
  // The moments m_xx, m_yy, m_xy (kNcm/cm, three per point) on the edge
  // y = L at the plate's column lines x = i B / nx, i = 0 .. nx, for one
  // solution of the plate under the loads it had: the patch's element
  // values (the means of their corners' node means, as the plate solver
  // gives its own) and from them the node values, recovered as the
  // plate's are (Recover_Node_Values). false when the solution does not
  // fit the mesh.
  bool Edge_Moments(const std::vector<double>& plate, const Landing_Patch_Loads& loads,
                    std::vector<double>* moments) const;

  // The patch's element shear q_x, q_y (kN/cm, two per element) for one
  // solution of the plate (w, βx, βy per node in grid order) under the
  // loads it had. false when the solution does not fit the mesh.
  bool Solve(const std::vector<double>& plate, const Landing_Patch_Loads& loads,
             std::vector<double>* shear) const;

  // Component c of a shear field from Solve at the point (x, y) of the
  // patch: bilinear between the element centres around it (the nearest
  // centres' values beyond the outermost).
  double Value_At(const std::vector<double>& shear, int c, double x, double y) const;

  // Per component the mean magnitude over the square of a shear field
  // from Solve (or a combination of such fields).
  void Square_Mean(const std::vector<double>& shear, double mean[2]) const;

  int Elements() const { return mx_ * my_; }
  double End_X() const { return xe_; }
  // The patch's smallest elements (at the end): width, height and their
  // mean.
  double Element_X() const { return hx_; }
  double Element_Y() const { return hy_; }
  double Element_Size() const { return 0.5 * (hx_ + hy_); }

 private:
  enum class Kind : unsigned char { kFree, kBoundary, kWall };
  // The steps of Build: the node lines around the end (false where the
  // patch would be empty or too large), the nodes' kinds from the plate's
  // support points, the equation order and the prescribed freedoms, the
  // element stiffness of every size, the band, its factors, and the
  // columns beside the walls.
  bool Place_Lines(double size, const std::vector<double>& others);
  // The steps after the node lines, from the materials on.
  bool Set_Up(double E, double nu, double t, const std::vector<bool>& held);
  // The patch's freedoms under the loads with the plate's values on its
  // boundary, and the node means of its elements' corner moments (with
  // the number of elements at each node).
  bool Displacements(const std::vector<double>& plate, const Landing_Patch_Loads& loads,
                     std::vector<double>* out) const;
  bool Node_Moments(const std::vector<double>& f, std::vector<double>* mom,
                    std::vector<int>* count) const;
  void Mark_Nodes(const std::vector<bool>& held);
  void Number_Equations();
  bool Element_Stiffnesses();
  void Assemble();
  bool Factorise();
  void Find_Beside_Walls();
  int Dof(int node, int f) const { return 3 * order_[static_cast<std::size_t>(node)] + f; }
  double Width(int a) const;
  double Height(int b) const;
  const double* Stiffness(int a, int b) const;
  void Element_Nodes(int a, int b, int en[4]) const;
  // The plate's solution at a node of the patch on one of the plate's
  // grid lines: w, βx, βy.
  void Plate_Values(const std::vector<double>& plate, int node, double out[3]) const;
  // The plate's deflection at a wall node of the patch, linear between the
  // plate's points.
  double Wall_Deflection(const std::vector<double>& plate, int node) const;

  double B_ = 0, L_ = 0, dx_ = 0, dy_ = 0, xe_ = 0, d_ = 0;
  int nx_ = 0, ny_ = 0;
  int mx_ = 0, my_ = 0;          // the patch's elements along x and y
  double hx_ = 0, hy_ = 0;       // its smallest ones
  bool x_cut_[2] = {}, y_cut_ = false;  // sides inside the plate
  // The node lines along x and y: coordinate, the plate's grid line at or
  // below and the fraction of the plate's interval above it.
  std::vector<double> xs_, ys_, fx_, fy_;
  std::vector<int> col_, row_;
  double material_[3] = {};
  // The packed stiffness of each element size, by the sizes' ranks.
  std::vector<double> stiffness_;
  std::vector<int> size_x_, size_y_;
  int sizes_y_ = 0;
  std::vector<Kind> kind_;   // per patch node (a (my + 1) + b)
  std::vector<unsigned char> along_;  // at a wall node: 1 βx, 2 βy held
  std::vector<int> order_;   // equation number of each node
  int band_ = 0, n_ = 0;     // half bandwidth and order of the system
  // The factorised system (LDLᵀ in band storage: row r, column r + k at
  // r * (band + 1) + k) with the prescribed freedoms as identity rows, and
  // the band before factorising (the couplings to the prescribed ones).
  std::vector<double> factor_;
  std::vector<unsigned char> prescribed_;  // per freedom
  std::vector<double> full_;
  double square_[4] = {};                  // x0, x1, y0, y1 of the square
  // Beside the side x = 0 (0) and x = B (1): the element columns whose
  // centres lie on both sides of d from it and the weight of the second.
  struct Beside {
    bool on = false;
    int first = 0, second = 0;
    double alpha = 0.0;
  };
  Beside beside_[2];
};
