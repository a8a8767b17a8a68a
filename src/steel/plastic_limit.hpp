#pragma once
// Plastic limit load factor of line cross-sections by strain iteration.
//
// The normal stresses are integrated by the general cross-section model over
// the plastic copy of the thick-walled section (one bilinear law per line);
// the shear stresses of the lines come from the partial-section-force tree.
// Shear reduces the strength of every line's law by sqrt(1 - (lambda u)^2),
// u the line's shear utilisation; the method looks for the shear factor
// lambda at which the section's ultimate load factor under the reduced
// strengths equals lambda.  After a run the cached plastic section holds the
// laws of the final shear factor, which the node results read.
//
// Internal forces: N, V_y, V_z, T_p, M_y, M_z, T_s, B in kN, kNcm, kNcm², at
// the centroid in the profile's axes.  Everything answers only while the
// thick-walled method is in force.

#include <cstdint>
#include <cstdio>

#include "section/section_model.hpp"
#include "thickwall/plate_stresses.hpp"
#include "thickwall/tsg.hpp"

struct Profile_Description;
struct Profile_Element;
struct DWQB_Triangulation;
struct Triangulation_Node;

// 0: not read; 1 f_y (kN/cm²), also the strength of the line stresses; 2 E
// (kN/cm²); 3 ultimate strain (‰, 150 when not positive); 4 hardening
// ratio; 5 value of the law-evaluation setting; 6 limit value of the
// ultimate-state search (the target utilisation when in (0, 1], else 1).
inline constexpr int kPloMaterialCount = 7;

// Option bits of PLO_Options::flags.
inline constexpr std::uint32_t kPloNoWarping = 0x1;       // warping equilibrium left out
inline constexpr std::uint32_t kPloNoShearIteration = 0x2;
inline constexpr std::uint32_t kPloWithWarping = 0x4;     // kept regardless of the criterion

struct PLO_Options {
  std::uint32_t flags;
  double alpha;     // principal angle (rad)
  double y_S, z_S;  // centroid (cm)
  double y_M, z_M;  // shear centre (cm)
  double tol;       // tolerance of the load factors
  double L;         // reference length of the warping criterion (cm)
  double reserved;
};

// Bits of PLO_Result::flags.
inline constexpr std::uint32_t kPloValid = 0x1;
inline constexpr std::uint32_t kPloSection = 0x10;
inline constexpr std::uint32_t kPloNoNormalStresses = 0x1000;
inline constexpr std::uint32_t kPloNoShearStresses = 0x2000;
inline constexpr std::uint32_t kPloWithoutWarping = 0x10000;
inline constexpr std::uint32_t kPloNotIterated = 0x20000;
inline constexpr std::uint32_t kPloEvaluated = 0x1000000;

struct PLO_Result {
  std::uint32_t flags;
  double f_tau;    // load factor of the shear stresses
  double f_sigma;  // load factor of the normal stresses
  double f_pl;     // the smaller of the two
  double U;        // plastic utilisation, preset -1
  Strain_Plane plane;  // limit strain plane (polar, model units)
  double na_angle;     // direction of the neutral axis (rad)
  double y_0, z_0;     // point of the neutral axis (cm)
  double N_lim;
  double V_y_lim, V_z_lim, T_p_lim;
  double M_y_lim, M_z_lim;  // kNcm, at the centroid in the profile's axes
  double T_s_lim;
  double B_lim;  // kNcm²
};

struct PLO_Line {
  std::int32_t line_id;
  std::int32_t kind;  // 1 a weld seam
  Partial_Section_Stress stress;
  double area;
};

struct PLO_Lines {
  PLO_Line* records;
  std::int32_t count;
  std::int32_t capacity;
};

// The init options of the method slot.
struct PLO_Init_Options {
  std::uint32_t flags;
  double tol, eps_u, k, limit;
};

// The rules of Is_TSV_EX_Applicable.
int Is_DWQB_PLO_Applicable(const Profile_Description* description, const Profile_Element* element,
                           const char* name);
// 4 when marked (method data 0 and 1 = 1, 2..5 = tol, eps_u, k, limit;
// method_code = (flags & 0xFFFFF) | 0x1000000), else 2 with data 0..5
// cleared.
int Init_DWQB_PLO_Model(const PLO_Init_Options* options, const Profile_Description* description,
                        Profile_Element* element, const char* name);

// material: seven values (above); options null for the defaults of the
// profile record.  *lines is taken over: handed back reused (or made) on
// success, freed otherwise.  1 success, 0 failure.
int Calc_DWQB_PLO(const double* forces, const double* material, const PLO_Options* options, PLO_Result* result,
                  PLO_Lines** lines);
int Calc_DWQB_PLO_Element(const double* forces, const double* material, const Profile_Description* description,
                          const Profile_Element* element, const char* name, PLO_Result* result, PLO_Lines** lines);

// The plastic section for the five material values (f, E, eps_u, k, v) with
// every line's law reduced by the shear of its tree entry at factor lambda.
Section_Model* Get_DWQB_PLO_TSG_Querschnitt(const double* material5, const TSG_Result* tree, double lambda);

void Free_DWQB_PLO_Lines(PLO_Lines* lines);
PLO_Line* Find_DWQB_PLO_Line(const PLO_Lines* lines, std::int32_t line_id);

// Limit strains and stresses at the nodes of a triangulation of the
// outlines: strain (‰) and {sigma, tau, sigma_v} (kN/cm²).  They read the
// plastic section that Calc_DWQB_PLO left in the cache and are meaningful
// only for its result.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const Triangulation_Node* node, Section_Model* section,
                                                    const Section_Group* element, const PLO_Result* result,
                                                    const PLO_Lines* lines, double* strain, double* stresses);
int Get_DWQB_PLO_Node_Result(const Triangulation_Node* node, const PLO_Result* result, const PLO_Lines* lines,
                             double* strain, double* stresses);
// 1 when every node considered could be evaluated; every output may be null.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_Triangulation* t, const PLO_Result* result,
                                                           const PLO_Lines* lines, double* eps_min,
                                                           double* eps_max, double* min3, double* max3);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_POS_PLO_Result_MinMax(const DWQB_Triangulation* t,
                                                               std::int32_t position, const PLO_Result* result,
                                                               const PLO_Lines* lines, double* eps_min,
                                                               double* eps_max, double* min3, double* max3);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_Triangulation* t, std::int32_t line_id,
                                                              const PLO_Result* result, const PLO_Lines* lines,
                                                              double* eps_min, double* eps_max, double* min3,
                                                              double* max3);
int PLO_Match_Node_Line_Position(const Triangulation_Node* node, const std::int32_t* position);
int PLO_Match_Node_Line_Id(const Triangulation_Node* node, const std::int32_t* id);

// The method's report; 0 for a null stream or result, else 1.
int Write_DWQB_PLO_Result(std::FILE* stream, int reserved, const char* prefix, const double* forces,
                          const PLO_Result* result, const PLO_Lines* lines);
