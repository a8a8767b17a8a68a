#pragma once
// Design of the landing plates: at every element result point of an
// analysed landing the reinforcement of the four layers (direction 1 along
// x, direction 2 along y, top and bottom) for bending and shear, then the
// crack-width and stress checks with that reinforcement, from the envelopes
// of the element's plate forces. Results go into the element records of the
// Landing_Result_Block.

#include <cstdint>
#include <cstdio>
#include <string>

struct Landing_Choice;
struct Landing_Result_Block;
struct Stairs_Calc_Context;
struct Stairs_Record;
struct Surface_Options_Record;

// Flag of a landing block: the landing was to be designed but its axis
// distances do not fit into its thickness, so it was not designed.
inline constexpr int32_t LANDING_NOT_DESIGNED = 0x400;

// Why a landing is not designed (the block's refusal): its axis distances
// leave no depth in its thickness; the support forces of a combination do
// not carry its loads (LANDING_CONTROL_FAILED); its mesh does not resolve
// the effective depth d of its shear design beside the walls and joints
// (a first element centre further than d from its edge).
enum Landing_Refusal : int32_t {
  LANDING_REFUSED_NONE = 0,
  LANDING_REFUSED_COVERS = 1,
  LANDING_REFUSED_CONTROL = 2,
  LANDING_REFUSED_DEPTH = 3,
  // The analysis did not hold the plate where the input names its walls
  // (LANDING_SUPPORT_FAILED).
  LANDING_REFUSED_SUPPORTS = 4,
  // A finer mesh at the end of a flight's joint, from which the shear
  // there is read, could not be built (LANDING_PATCH_FAILED).
  LANDING_REFUSED_PATCH = 5,
};

// The refusal of block (landing choice c, stairwell width B in cm) before
// its design; with_shear: the bending and shear check runs, whose shear at
// d asks for the mesh to resolve d.
int Landing_Refusal_Of(const Landing_Result_Block& block, const Landing_Choice& c, double B,
                       bool with_shear);
// The line of the error list and the document for refusal `refusal` of
// landing block k (" Podestplatte k + 1 nicht bemessen: ..."); "" for none.
std::string Landing_Refusal_Text(int refusal, int k, const Landing_Result_Block& block,
                                 const Landing_Choice& c, double B);

// The surface options of a landing slab from the staircase's design
// parameters: orthogonal net along x and y, Baumann's transformation, no
// transverse share. Null when memory runs out; free with
// Surface_Options_Free.
Surface_Options_Record* New_Landing_Surface_Options(const Stairs_Record* record);

// Designs every analysed landing of flight type `part`. A failed design at
// an element only sets the block's status bits; errors, when given, is the
// open error list (a landing that cannot be designed gets one line there).
// The checks and the geometry are the context's. 0 done, -1 cancelled by
// the user, 1 a hard error (no memory for the options, a program variant
// without surface design).
int Design_Landing_Plates(Stairs_Record* record, int part, std::FILE* errors,
                          const Stairs_Calc_Context& context);
