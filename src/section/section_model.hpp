#pragma once
// General cross-section model: nodes, edges, stress-strain laws and element
// groups, with the preparation of a model for the strain-plane engine and the
// ultimate strain hull.
//
// Units: coordinates in metres, areas in square metres, stresses in kN/m2,
// strains in per mille, angles in radians.  Compressive strains and stresses
// are negative.  Operations return 1 for success and 0 (or null) for failure
// or null arguments; none of them shows a message.

#include <cstdint>
#include <cstdio>

#include "common/ptrarr.hpp"

// Largest single-precision float: an infinite strain limit or bound.
inline constexpr double SECTION_FLOAT_MAX = 3.4028234663852886e+38;

// ---------------------------------------------------------------------------
// Strain planes and force records (shared by the whole engine)

// Four doubles, polar {angle, eps0, curvature >= 0, t} or cartesian
// {eps0, ky, kz, t}; t scales the group initial strains (-t * eps_i).
struct Strain_Plane {
  double v[4];
};
enum { PLANE_ANGLE = 0, PLANE_EPS0 = 1, PLANE_KAPPA = 2, PLANE_T = 3 };
enum { CART_EPS0 = 0, CART_KY = 1, CART_KZ = 2, CART_T = 3 };

// Row 0: N, My, Mz, Ft; rows 1..4: derivatives by eps0, ky, kz, t.
struct Plane_Forces {
  double r[5][4];
};

// ---------------------------------------------------------------------------
// Elements

// Kinds of element descriptors.
enum {
  ELEMENT_LAW = 0,
  ELEMENT_NODE = 1,
  ELEMENT_EDGE = 2,
  ELEMENT_GROUP = 3,
  ELEMENT_MODEL = 4
};

struct Element_Descriptor {
  const char* long_name;
  const char* file_token;
  int kind;
};

// The five descriptors, indexed by kind.
extern const Element_Descriptor Element_Descriptors[5];

struct Section_Element_Header {
  const Element_Descriptor* descriptor;
  int32_t id;
  int32_t number;
  uint32_t use_count;
};

struct Section_Node {
  Section_Element_Header header;
  double y, z;  // as entered
  double u, v;  // in the model's working frame
};

struct Section_Edge {
  Section_Element_Header header;
  int32_t type;  // 0 straight, 1 circular arc (derived from the rise)
  Section_Node* anf;
  Section_Node* end;
  double stich;  // rise of the arc
};

struct Law_Segment {
  double origin;
  double upper;
  double stress_jump;
  double slope_jump;
  double offset;
  double factor;
  double scale;
  double param;
  int32_t type;  // curve type; negative: no stress
};

inline constexpr int LAW_MAX_SEGMENTS = 10;
inline constexpr int LAW_PARAM_COUNT = 10;

// Law word bits.
inline constexpr uint32_t LAW_TYP_MASK = 0x7FFF;
inline constexpr uint32_t LAW_EXTERN = 0x8000;
inline constexpr uint32_t LAW_HAS_REFERENCE = 0x800000;

struct Stress_Strain_Law {
  Section_Element_Header header;
  uint32_t word;  // typ in bits 0-14, extern 0x8000, reference 0x800000, fkt 24-31
  char* name;
  // The ten parameters, in the order of the parameter arrays.
  double betaD;
  double betaZ;
  double epsD;
  double epsZ;
  double epsu;
  double epsV;
  double exponent;
  double steigung;
  double pre_curvature;
  double pre_angle;
  Stress_Strain_Law* reference;
  double reference_factor;
  int32_t reference_number;
  Strain_Plane working;    // polar; the engine's effective plane of a group
  Strain_Plane prestrain;  // polar {angle, eps0, curvature, t}
  int32_t segment_count;
  Law_Segment segments[LAW_MAX_SEGMENTS];
  // 0 (the default): the pre-strain plane's angle counts from the direction
  // of the plane being evaluated.  1: the pre-strain plane is a plane of the
  // model frame like the evaluated plane itself (its angle from the frame's
  // u axis), so that the law's strain is the sum of the two planes at every
  // point; for pre-strains fixed to the section such as a thermal gradient.
  // Not part of the model text format.
  int32_t prestrain_absolute;
};

struct Group_Item {
  Section_Node* node;  // point groups
  Section_Edge* edge;  // line groups
  double value;        // area or thickness
};

struct Group_Design_Value {
  int32_t flag;
  double factor;
};

inline constexpr uint32_t INITIAL_STRAIN_ACTIVE_FLAG = 0x10000;

struct Group_Initial_Strain {
  double a0, ay, az;
  uint32_t flags;
};

enum { GROUP_POINTS = 0, GROUP_AREA = 1, GROUP_CIRCLE = 2, GROUP_LINES = 3 };

struct Section_Group {
  Section_Element_Header header;
  int32_t kind;
  Stress_Strain_Law* law;
  PtrArr* items;         // kinds 0, 1, 3
  Section_Node* centre;  // kind 2
  double radius;         // kind 2
  Group_Design_Value design;
  Group_Initial_Strain initial;
};

struct Law_Eval_Setting {
  uint32_t flags;
  double value;
};
inline constexpr uint32_t EVAL_EXTEND = 0x1;
inline constexpr uint32_t EVAL_NO_EXTEND_ONE_SIDED = 0x2;
inline constexpr uint32_t EVAL_NO_EXTEND_TWO_SIDED = 0x4;
inline constexpr uint32_t EVAL_IGNORE_PRESTRAIN = 0x1000;
// Kept for callers that mark models with initial strains; the engine does
// not require it (see Initial_Strain_Active).
inline constexpr uint32_t EVAL_INITIAL_STRAINS = 0x2000;

struct Hull_Point {
  double u;
  double v;
  Section_Node* node;
  Section_Group* group;
};

struct Ultimate_Strain_Hull {
  double angle;
  Hull_Point* chain1;
  Hull_Point* chain2;
  double* slopes1;
  double* slopes2;
  double curvature_p0;
  double curvature_diag;
  double curvature_p33;
  int32_t capacity;
  int32_t count1;
  int32_t count2;
  int32_t max_index1;
  int32_t diag_index1;
  int32_t diag_index2;
  int32_t max_index2;
};

// State word bits.
inline constexpr uint32_t MODEL_TRANSFORMED = 0x1;
inline constexpr uint32_t MODEL_LIMITS = 0x2;
inline constexpr uint32_t MODEL_SEGMENTS = 0x4;
inline constexpr uint32_t MODEL_HULL = 0x800;
inline constexpr uint32_t MODEL_KEEP = 0x1000;
inline constexpr uint32_t MODEL_HAS_PRESTRAIN = 0x2000;
inline constexpr uint32_t MODEL_PRESTRAIN_LIMITS = 0x4000;
inline constexpr uint32_t MODEL_HULL_DOMAIN = 0x8000;
inline constexpr uint32_t MODEL_INITIAL_CHECKED = 0x10000;
inline constexpr uint32_t MODEL_HAS_INITIAL = 0x20000;
inline constexpr uint32_t MODEL_PREPARE_MASK = 0x10007;

// Strain limit slots of a model.
enum {
  LIMIT_CONCRETE_CU = 1,  // concrete compressive limit
  LIMIT_CONCRETE_C2 = 2,  // concrete strain at peak stress
  LIMIT_STEEL_MIN = 3,    // steel compressive limit
  LIMIT_STEEL_MAX = 4     // steel tensile limit
};

struct Section_Model {
  Section_Element_Header header;
  int32_t largest_number;
  PtrArr* nodes;
  PtrArr* edges;
  PtrArr* laws;
  PtrArr* groups;
  double y0, z0, angle;
  double applied_y0, applied_z0, applied_angle;
  double strain_limits[9];
  Law_Eval_Setting setting;
  uint32_t state;
  int32_t extra_size;
  Ultimate_Strain_Hull* hull;
  unsigned char* extra;  // extra_size zeroed caller bytes, or null
};

// ---------------------------------------------------------------------------
// Element headers

void Init_Element_Header(Section_Element_Header* header, const Element_Descriptor* descriptor,
                         int id, unsigned use_count);
void Copy_Element_Header(Section_Element_Header* to, const Section_Element_Header* from);
void Set_Element_Number(void* element, int number);
void Raise_Use_Count(void* element);
void Lower_Use_Count(void* element);
unsigned Get_Use_Count(const void* element);
int Get_Element_Id(const void* element);
int Get_Element_Number(const void* element);
const Element_Descriptor* Get_Element_Descriptor(const void* element);

// Nodes and edges
Section_Node* New_Section_Node(int id, double y, double z);
void Free_Section_Node(Section_Node* node);
int Set_Node_Coordinates(Section_Node* node, double y, double z);
Section_Edge* New_Section_Edge(int id, Section_Node* anf, Section_Node* end, double rise);
void Free_Section_Edge(Section_Edge* edge);
int Set_Edge_Rise(Section_Edge* edge, double rise);

// Groups
Section_Group* New_Point_Group(int id, Stress_Strain_Law* law);
Section_Group* New_Area_Group(int id, Stress_Strain_Law* law);
Section_Group* New_Line_Group(int id, Stress_Strain_Law* law);
Section_Group* New_Circle_Group(int id, Stress_Strain_Law* law, Section_Node* centre, double radius);
Group_Item* Add_Group_Point(Section_Group* group, Section_Node* node, double area);
int Count_Group_Points(const Section_Group* group);
Group_Item* Get_Group_Point(const Section_Group* group, int i);
int Add_Area_Edge(Section_Group* group, Section_Edge* edge);
int Count_Area_Edges(const Section_Group* group);
Section_Edge* Get_Area_Edge(const Section_Group* group, int i);
Group_Item* Add_Group_Line(Section_Group* group, Section_Edge* edge, double thickness);
int Count_Group_Lines(const Section_Group* group);
Group_Item* Get_Group_Line(const Section_Group* group, int i);
int Set_Group_Item_Value(Group_Item* item, double value);
int Set_Circle_Radius(Section_Group* group, double radius);
int Set_Group_Law(Section_Group* group, Stress_Strain_Law* law);
void Swap_Group_Design_Value(Group_Design_Value* out_previous, Section_Group* group,
                             const Group_Design_Value* new_value);
void Get_Group_Design_Value(Group_Design_Value* out, const Section_Group* group);
int Set_Group_Initial_Strain(Section_Group* group, const Group_Initial_Strain* field);
void Free_Section_Group(Section_Group* group);

// The model
Section_Model* New_Section_Model(int id, int extra_size);
void Free_Section_Model(Section_Model* model);
void* Get_Model_Extra(Section_Model* model);

int Add_Section_Node(Section_Model* model, Section_Node* node);
Section_Node* Remove_Section_Node(Section_Model* model, int i);
int Count_Section_Nodes(const Section_Model* model);
int Index_Of_Section_Node(const Section_Model* model, const Section_Node* node);
Section_Node* Get_Section_Node(const Section_Model* model, int i);
Section_Node* Find_Section_Node_By_Id(const Section_Model* model, int id);
Section_Node* Find_Section_Node_By_Number(const Section_Model* model, int number);

int Add_Section_Edge(Section_Model* model, Section_Edge* edge);
Section_Edge* Remove_Section_Edge(Section_Model* model, int i);
int Count_Section_Edges(const Section_Model* model);
int Index_Of_Section_Edge(const Section_Model* model, const Section_Edge* edge);
Section_Edge* Get_Section_Edge(const Section_Model* model, int i);
Section_Edge* Find_Section_Edge_By_Id(const Section_Model* model, int id);
Section_Edge* Find_Section_Edge_By_Number(const Section_Model* model, int number);

int Add_Section_Law(Section_Model* model, Stress_Strain_Law* law);
Stress_Strain_Law* Remove_Section_Law(Section_Model* model, int i);
int Count_Section_Laws(const Section_Model* model);
int Index_Of_Section_Law(const Section_Model* model, const Stress_Strain_Law* law);
Stress_Strain_Law* Get_Section_Law(const Section_Model* model, int i);
Stress_Strain_Law* Find_Section_Law_By_Id(const Section_Model* model, int id);
Stress_Strain_Law* Find_Section_Law_By_Number(const Section_Model* model, int number);

int Add_Section_Group(Section_Model* model, Section_Group* group);
Section_Group* Remove_Section_Group(Section_Model* model, int i);
int Count_Section_Groups(const Section_Model* model);
int Index_Of_Section_Group(const Section_Model* model, const Section_Group* group);
Section_Group* Get_Section_Group(const Section_Model* model, int i);
Section_Group* Find_Section_Group_By_Id(const Section_Model* model, int id);
Section_Group* Find_Section_Group_By_Number(const Section_Model* model, int number);

// ---------------------------------------------------------------------------
// Stress-strain laws

inline int Law_Typ(const Stress_Strain_Law* law) { return static_cast<int>(law->word & LAW_TYP_MASK); }
inline int Law_Fkt(const Stress_Strain_Law* law) { return static_cast<int>((law->word >> 24) & 0xFF); }
// 1 for a one-sided (concrete-like) law, 0 for a two-sided one.
int Law_Is_One_Sided(const Stress_Strain_Law* law);

inline constexpr int PREDEFINED_LAW_COUNT = 25;
extern const Stress_Strain_Law Predefined_Laws[PREDEFINED_LAW_COUNT];

Stress_Strain_Law* New_Stress_Strain_Law(int id, uint32_t word, const char* name,
                                         const double parameters[LAW_PARAM_COUNT]);
void Free_Stress_Strain_Law(Stress_Strain_Law* law);
Stress_Strain_Law* Copy_Stress_Strain_Law(const Stress_Strain_Law* law);
int Assign_Stress_Strain_Law(Stress_Strain_Law* to, const Stress_Strain_Law* from);
void Get_Law_Parameters(const Stress_Strain_Law* law, double out[LAW_PARAM_COUNT]);
int Set_Law_Parameters(Section_Model* model, Stress_Strain_Law* law,
                       const double parameters[LAW_PARAM_COUNT]);
int Set_Law_Reference(Stress_Strain_Law* law, Stress_Strain_Law* reference, double factor);
const Stress_Strain_Law* Law_By_Name(const char* name);
const Stress_Strain_Law* Find_Predefined_Law(const char* name);
int Bilinear_Law_Parameters(double E, double fu, double eu, double Eh, double out[LAW_PARAM_COUNT]);
int Build_Law_Segments(Stress_Strain_Law* law, const Law_Eval_Setting* setting);
int Prepare_Stress_Strain_Law(Stress_Strain_Law* law, const Law_Eval_Setting* setting);
// Stress of the law's built segments at a strain (0 outside every segment).
double Eval_Law_Segments(const Stress_Strain_Law* law, double strain);
int Set_Law_Eval_Setting(Section_Model* model, const Law_Eval_Setting* setting);
int Get_Law_Eval_Setting(const Section_Model* model, Law_Eval_Setting* out);
void Swap_Group_Law_Params(double out[LAW_PARAM_COUNT], Section_Group* group,
                           const double new_parameters[LAW_PARAM_COUNT]);
void Get_Group_Law_Params(double out[LAW_PARAM_COUNT], const Section_Group* group);

// ---------------------------------------------------------------------------
// Preparation, working frame and ultimate strain hull

int Set_Section_Transform(Section_Model* model, double y0, double z0, double angle, int flag);
int Set_Section_Transform_Vec(Section_Model* model, const double frame[3], int flag);
int Invert_Section_Transform(const double in[3], double out[3], int flag);
int Apply_Section_Transform(Section_Model* model);
int Transform_Strain_Plane(const Strain_Plane* in, double dy, double dz, double angle,
                           Strain_Plane* out);
int Law_Strain_Limits(const Stress_Strain_Law* law, double* low, double* high);
int Calc_Law_Strain_Limits(Section_Model* model);
int Clear_Model_State(Section_Model* model, uint32_t mask);
int Prepare_Section_Model(Section_Model* model, uint32_t clear_mask);
int Build_Model_Law_Segments(Section_Model* model);
int Build_Model_Law_Segments_Mode(Section_Model* model, int mode);
int Check_Group_Initial_Strains(Section_Model* model);

int Build_Convex_Hull(Section_Model* model);
int Update_Convex_Hull(Section_Model* model);
int Convex_Hull(Section_Model* model);
int Add_Hull_Node(Section_Model* model, Section_Group* group, Section_Node* node);
int Add_Hull_Point(Section_Model* model, Section_Group* group, double u, double v);
int Add_Line_Group_Hull_Nodes(Section_Model* model, Section_Group* group);
int Compare_Hull_Points(const void* a, const void* b);
int Set_Hull_Domain_Mode(Section_Model* model, int on);
// input = {angle offset, p}
int Hull_Ultimate_Strain_Plane(Section_Model* model, const double input[2], Strain_Plane* out);
