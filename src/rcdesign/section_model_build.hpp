#pragma once
// General cross-section model of a standard design section (rectangle, T,
// I, circle or ring): the concrete as one polygon (or circle with a hole),
// the reinforcement as point groups with their own steel laws, the concrete
// optionally reduced by given depths at the top, the bottom and the sides.
// Coordinates in m, y horizontal, z downward; the rectangle and the circle
// have their origin at the centre, T and I at the middle of the top edge.

#include <cstdint>
#include <cstdio>

#include "section/section_model.hpp"

struct Material_Set;
struct Section_Design_Record;

// Share of its layer's required reinforcement that point group i (in the
// order made) carries; zeroed by the calculation before each design.
extern double Point_Group_Shares[128];

// Stream that receives the drawing of the model when bit 0 of flags is set
// (closed and forgotten after one model); null by default.
extern std::FILE* Section_Model_Table_Stream;

// Bit of flags: every layer of types 0 to 2 gets both corner points, also
// without a top or bottom reduction.  A section that is designed needs it: a
// layer as one corner point puts its whole force off the centre line, so
// that a uniaxial moment has to be balanced by the concrete about the other
// axis.
inline constexpr int32_t kModelBarsAtBothCorners = 2;

// The model of rec's standard shape (design types 0 to 3) with the laws of
// materials (exactly one concrete entry, at least two reinforcement
// entries); reductions in cm; *point_group_count receives the number of bar
// groups.  Null for another design type or concrete count, a law that
// cannot be made or no memory.  The caller frees the model.
Section_Model* Build_Section_Model(const Section_Design_Record* rec, const Material_Set* materials,
                                   int concrete_law_code, double top_reduction,
                                   double bottom_reduction, double side_reduction,
                                   int steel_law_code, int32_t* point_group_count, int32_t flags);
