#pragma once
// Thick-walled cross-section model: nodes of the section plane and wall
// strips (lines) between them, straight or circular, of linearly varying
// thickness, with end cuts and roundings.  One model exists at a time; its
// records are recycled through free lists.  Coordinates y, z in the caller's
// length unit (cm in the profile code), angles in radians.
//
// Local coordinates of a strip: u runs along the centreline from -1 at node a
// to +1 at node e; v runs across it in units of the local half thickness,
// v = -1 the face on the right of the direction a -> e, v = +1 the face on
// its left, v = 0 the centreline.
//
// Single-threaded; nothing here is re-entrant.

#include <cstdint>

struct DWQB_Line;
struct DWQB_Line_Result;
struct Section_Model;

// Centreline of a strip, a rounding or an auxiliary straight piece.
struct DWQB_Geometry {
  double y_a, z_a;     // start point
  double y_e, z_e;     // end point
  double rise;         // sagitta, positive bulging to the left of the chord; 0 straight
  double half_t;       // (t_a + t_e) / 4
  double half_dt;      // (t_e - t_a) / 4
  double length;       // centreline length
  double half_chord;   // half chord of a straight piece, 0 for an arc
  double y_c, z_c;     // chord mid point (straight) or circle centre (arc)
  double radius;       // signed radius of an arc; transverse offset of a straight piece
  double angle;        // direction of the chord
  double half_angle;   // half opening angle, signed like rise; 0 straight
  double cos_a, sin_a;
  double tol;          // 0.001
  std::int32_t pieces; // pieces of an arc (1 or even), 0 straight
};

// Segment flag bits.
inline constexpr std::uint32_t kSegEmpty = 0x80000000u;
inline constexpr std::uint32_t kSegRadialAtJoint = 0x40000000u;
inline constexpr std::uint32_t kSegArc = 0x20000000u;
inline constexpr std::uint32_t kSegComputed = 0x10000000u;
inline constexpr std::uint32_t kSegPositionMask = 0x0Fu;

// One piece of the outline of a strip; ten per line, in the order in which
// the outline runs around the strip:
//  0 radial node a -> face v=-1, 1 rounding of v=-1 at a, 2 main part of v=-1,
//  3 rounding of v=-1 at e, 4 radial face v=-1 -> node e,
//  5 radial node e -> face v=+1, 6 rounding of v=+1 at e, 7 main part of v=+1,
//  8 rounding of v=+1 at a, 9 radial face v=+1 -> node a.
struct DWQB_Outline_Segment {
  std::uint32_t flags;
  std::int32_t pieces;
  double y1, z1;
  double y2, z2;
  double arc;              // rise of a free arc (rounding)
  double u_start, u_end;   // owner line's u at the two ends
  double v_start, v_end;   // owner line's v at the two ends
  DWQB_Line* owner;        // line whose geometry a main face follows
};

inline constexpr int kOutlineSegments = 10;

struct DWQB_Node {
  std::int32_t id;
  std::int32_t n_lines;     // line ends at the node
  std::int32_t work_count;  // scratch of the passes
  double y, z;
  double eta, zeta;
  double acc_s1;
  double omega;
  double acc_somega;
  DWQB_Node* prev;
  DWQB_Node* next;          // also the free-list link
  std::uint32_t flags;
  double part_omega;
  double sums[3];
};

struct DWQB_Line {
  std::int32_t id;
  DWQB_Node* node_a;
  DWQB_Node* node_e;
  std::int32_t kind;        // 1: passed over by its neighbours' outlines
  double t_a, t_e;
  double cut_a, cut_e;
  double round_a_left, round_a_right, round_e_left, round_e_right;
  std::int32_t work_mark;
  std::int32_t plate_part[5];
  double t;                 // (t_a + t_e) / 2
  double part_t;
  double part_c;
  double length;
  double area;
  double omega_a, omega_e;
  double omega_cell_sum;
  double s1[11];
  double s2[11];
  double s_omega[11];
  double q1[11], q2[11];
  double q_omega[11];
  DWQB_Line* prev;
  DWQB_Line* next;          // also the free-list link
  std::uint32_t flags_left, flags_right;
  DWQB_Line* a_next;
  DWQB_Line* a_prev;
  DWQB_Line* e_prev;
  DWQB_Line* e_next;
  DWQB_Line* outline_left;
  DWQB_Line* outline_right;
  DWQB_Line* part;
  DWQB_Geometry geometry;
  DWQB_Outline_Segment outline[kOutlineSegments];
  DWQB_Line_Result* result;
  double part_cut_a, part_cut_e;
};

// A component that takes over part of the model's work through a handle.
struct DWQB_Client {
  void* (*acquire)(const double* key, void* user);
  int (*compute)(void* handle, void* a1, void* a2, void* a3, void* a4, void* a5, void* user);
  void (*release)(void* handle, void* user);
  void* user;
};

// Model error codes.
enum {
  DWQB_OK = 0,
  DWQB_ERR_EMPTY = 1,          // no node or no line
  DWQB_ERR_ZERO_LENGTH = 2,
  DWQB_ERR_THICKNESS = 3,      // mean thickness 0 or less
  DWQB_ERR_NOT_CONNECTED = 4,  // line method
  DWQB_ERR_PRINCIPAL = 5,      // principal second moment below 0.0001
  DWQB_ERR_MISSING_NODE = 6,   // a line names a node that does not exist
  DWQB_ERR_NO_MEMORY = 7       // a node or line record could not be had
};

// Construction ----------------------------------------------------------------

void New_DWQB_Node(std::int32_t id, double y, double z);
// values: t_a, t_e, rise, cut_a, cut_e, round_a_left, round_a_right,
// round_e_left, round_e_right; null stands for nine zeros.
void New_DWQB_Line(std::int32_t id, std::int32_t kind, std::int32_t node_a_id, std::int32_t node_e_id,
                   const double* values);
void Add_DWQB_Line(std::int32_t id, std::int32_t node_a_id, std::int32_t node_e_id, double t);
void Clear_DWQB_Model();
// m: {dy, dz, angle}; translation first, then rotation about the origin.
int Move_Rotate_DWQB(const double* m);

DWQB_Line* Find_DWQB_Line(std::int32_t id);
DWQB_Outline_Segment* Get_DWQB_Line_Outlines(std::int32_t id);
int Get_DWQB_Line_Omega(std::int32_t id, double* omega_a, double* omega_e);
int Get_DWQB_Line_Plate_Part(std::int32_t id, std::int32_t* support, std::int32_t* first_pos,
                             std::int32_t* first_inner, double* cut_a, std::int32_t* last_pos,
                             std::int32_t* last_inner, double* cut_e, double* part_c, double* part_t);

// Model state -----------------------------------------------------------------

int Get_DWQB_Error();
DWQB_Node* Get_DWQB_First_Node();
DWQB_Line* Get_DWQB_First_Line();
// Forcing switch of the thick-walled method (never cleared by the model).
void Set_DWQB_Force_Thick_Walled(int on);
int Get_DWQB_Force_Thick_Walled();

// Client table ------------------------------------------------------------------
// Used only while the thick-walled method is in force (the forcing switch or
// bit 0x1000 of the current profile's flags).  A handle is reused for keys
// within 1e-8 of the key it was acquired for; a failed acquisition is not
// retried for the same key.  Registering another table releases the current
// handle through the table that made it.

const DWQB_Client* Set_DWQB_Client(const DWQB_Client* table);  // the previous table
const DWQB_Client* Get_DWQB_Client();
void* Get_DWQB_Client_Handle(const double* key);
void* Get_DWQB_Current_Handle();
// compute of the registered table; 0 without a table or compute callback.
int Call_DWQB_Client(void* handle, void* a1, void* a2, void* a3, void* a4, void* a5);

// Centreline blocks -----------------------------------------------------------

using DWQB_Edge_Callback = int (*)(double y0, double z0, double y1, double z1, double s0, double s1,
                                   void* user);

// Walks the centreline in n pieces (n < 0: the block's pieces; at least 1).
int Walk_DWQB_Geometry(const DWQB_Geometry* g, int n, DWQB_Edge_Callback callback, void* user);

// Outline segments, walks and extents ----------------------------------------

void Get_Outline_Point(double t, const DWQB_Outline_Segment* seg, double* y, double* z);
int Walk_Outline_Segment(const DWQB_Outline_Segment* seg, int n, DWQB_Edge_Callback callback, void* user);
double Get_Outline_Segment_Length(const DWQB_Outline_Segment* seg);
void Get_Line_Point_At(const DWQB_Line* line, double t, double s, double* y, double* z);
int Walk_Line_Outline_Below(const DWQB_Line* line, double level, DWQB_Edge_Callback callback, void* user);
// 0 when the profile record's extents are valid (returned unchanged), 1 when
// they were computed from the model.
int Build_DWQB_Outlines(double* y_min, double* z_min, double* y_max, double* z_max);
// Thin accessors of a block; r1 and r2 are only set to 0.
void Get_DWQB_Geometry_Point(const DWQB_Geometry* g, double u, double v, double* y, double* z, double* r1,
                             double* r2);
void Get_DWQB_Geometry_Params(const DWQB_Geometry* g, double y, double z, double* u, double* v, double* r1,
                              double* r2);

// Polygon and line integrals --------------------------------------------------

// Contribution of the directed edge to the integral of y^a z^b over a
// polygon traversed counter-clockwise; 0 <= a, b <= 3.
double Edge_Moment(int a, int b, double y1, double z1, double y2, double z2);

struct DWQB_Shear_Constants {
  const std::int32_t* id;
  std::int32_t started;
  double value;
  double prev_y, prev_z;
  double sum_a, sum_y, sum_z;
};
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double u1, double u2,
                                    void* user);

// Moments (0,0) (1,0) (0,1) (2,0) (1,1) (0,2) (3,0) (2,1) (1,2) (0,3), then
// y min, y max, z min, z max.
struct DWQB_Moment_Sums {
  double* values;
  std::int32_t* started;
};
void Add_Edge_Moments(double* values, std::int32_t* started, double y1, double z1, double y2, double z2);
int Edge_Moments_Callback(double y1, double z1, double y2, double z2, double u1, double u2, void* user);

struct DWQB_Edge_Box {
  double* target;  // eight values: two forms, rotated y', rotated z' (min, max each)
  std::int32_t started;
  std::int32_t rotate;
  double y0, z0;
  double cos_r, sin_r;
  double a, b;
  double c, d;
};
void Extend_Edge_Box(DWQB_Edge_Box* box, double y1, double z1, double y2, double z2);
int Edge_Box_Callback(double y1, double z1, double y2, double z2, double u1, double u2, void* user);

struct DWQB_Edge_Length {
  double sum;
};
int Edge_Length_Callback(double y1, double z1, double y2, double z2, double u1, double u2, void* user);

void Get_Centreline_Point(const DWQB_Geometry* g, double* y, double* z, double u);
void Calc_Line_Partial_Integrals(const DWQB_Line* line, double u, double* a, double* ay, double* az,
                                 double* ayy, double* azz, double* ayz);

// Line method ------------------------------------------------------------------

// Second moments (times 12) about the origin of the rectangle of width t
// centred on the segment (y1, z1)–(y2, z2); all 0 for a segment of no length.
void Strip_Inertia(double y1, double y2, double z1, double z2, double t, double* zz12, double* yy12, double* yz12);
// Second moments, principal axes, principal node coordinates, moduli and the
// third-order integrals of the line method, into the current profile record.
void Calc_Line_Section_Values();
// The two plastic neutral axes parallel to z and y, searched from (y0, z0),
// and the plastic moduli about them, into the current profile record.
void Calc_Plastic_Axes(double A, double y0, double z0);
// Next edge of the cell list under the cursor (with a filter cell, the next
// one whose line the filter cell shares): its line, and sign +1 when the
// edge's node is the line's node a (with a filter: the filter's edge node),
// else −1; null at the end.
DWQB_Line* Next_Cell_Edge(double* sign);
// Warping of the line method at the line ends: walked over the nodes with
// the cell corrections, made mean-free, moved to the shear centre; the
// warping constant and the related integrals into the current profile record.
void Calc_Unit_Warping();
