#pragma once
// The places of the calculation results in the result blocks of the
// staircase record, and the numbers of the values the section design gives
// back at a design point. The analysis writes and the document reads the
// blocks through these names alone; the record keeps its bytes.

#include <cstddef>
#include <type_traits>

#include "stairs/model/stairs_record.hpp"

// Check slots: the first index of every per-check array ----------------------

inline constexpr int kCheckSlots = 4;
inline constexpr int kCheckUltimate = 0;         // bending and shear
inline constexpr int kCheckCrack = 1;            // crack width
inline constexpr int kCheckCharacteristic = 2;   // stresses and deflection

// Extremes of an envelope or a pair of extremes.
inline constexpr int kMinimum = 0, kMaximum = 1;

// Flight point envelope (Flight_Point_Check::envelope[...]) ------------------

// Rows of the envelope: the triple (N, V, M) at max N, min N, max V, min V,
// max M, min M; the components of a triple.
inline constexpr int kRowMaxN = 0, kRowMinN = 1, kRowMaxV = 2, kRowMinV = 3, kRowMaxM = 4,
                     kRowMinM = 5;
inline constexpr int kEnvelopeRows = 6;
inline constexpr int kComponentN = 0, kComponentV = 1, kComponentM = 2;
inline constexpr int kFlightEnvelopeValues = 3 * kEnvelopeRows;

// Place of a component of an envelope row.
constexpr int Envelope_Place(int row, int component) { return 3 * row + component; }
// Place of the value that makes a row extreme (N of the N rows, ...).
constexpr int Envelope_Extreme(int row) { return Envelope_Place(row, row / 2); }
// The extremes themselves: N at max N, N at min N, V at max V, ...
inline constexpr int kEnvMaxN = Envelope_Extreme(kRowMaxN), kEnvMinN = Envelope_Extreme(kRowMinN),
                     kEnvMaxV = Envelope_Extreme(kRowMaxV), kEnvMinV = Envelope_Extreme(kRowMinV),
                     kEnvMaxM = Envelope_Extreme(kRowMaxM), kEnvMinM = Envelope_Extreme(kRowMinM);

// Behind the envelope the check's reinforcement is named members of
// Flight_Point_Check.

// Flight check results (Flight_Result_Block::check_results[check][...]) ------

// Per extreme (kMinimum, kMaximum) a half of ten: the support force at the
// foot and at the head, then per end (0 foot, 1 head) the moment at the
// moment extreme with its shear, and the shear at the shear extreme with its
// moment.
inline constexpr int kEndMomentAtM = 0, kEndShearAtM = 1, kEndShearAtV = 2, kEndMomentAtV = 3;
inline constexpr int kEndValues = 4;
inline constexpr int kFlightCheckHalf = 2 + 2 * kEndValues;
inline constexpr int kFlightCheckValues = 2 * kFlightCheckHalf;

constexpr int Flight_Check_Support(int extreme, int end) { return kFlightCheckHalf * extreme + end; }
constexpr int Flight_Check_End(int extreme, int end, int value) {
  return kFlightCheckHalf * extreme + 2 + kEndValues * end + value;
}

// Load group results (Flight_Result_Block::group_results[group][...]) --------

inline constexpr int kGroupPermanent = 0, kGroupFootLanding = 1, kGroupHeadLanding = 2,
                     kGroupFlight = 3;
inline constexpr int kLoadGroups = 4;
// Per end (0 foot, 1 head): support force, moment, shear.
inline constexpr int kGroupSupport = 0, kGroupMoment = 1, kGroupShear = 2;
inline constexpr int kGroupEndValues = 3;

constexpr int Group_Place(int end, int value) { return kGroupEndValues * end + value; }

// The arrays of a group at the points (Flight_Result_Block::group_arrays).
inline constexpr int kGroupArrayN = 0, kGroupArrayV = 1, kGroupArrayM = 2, kGroupArrayM0 = 3;
inline constexpr int kGroupArrays = 4;

// Landing results ------------------------------------------------------------

// A Landing_Envelope: per extreme (kMaximum first) five rows, one per
// component, each row the plate-force vector (m_xx, m_yy, m_xy, q_x, q_y).
inline constexpr int kPlateMxx = 0, kPlateMyy = 1, kPlateMxy = 2, kPlateQx = 3, kPlateQy = 4;
inline constexpr int kPlateComponents = 5;
// The shear components of an element kept as a pair (q_x, q_y), as the
// corner values of Landing_Element_Result::corner_shear and the shear
// fields of the finer meshes at the joints' ends (landing_patch.hpp) hold
// them.
inline constexpr int kPairQx = kPlateQx - kPlateQx, kPairQy = kPlateQy - kPlateQx;
inline constexpr int kShearPair = 2;
inline constexpr int kLandingEnvelopeValues = 2 * kPlateComponents * kPlateComponents;

constexpr int Landing_Envelope_Place(int extreme, int row, int component) {
  return (extreme == kMaximum ? 0 : kPlateComponents * kPlateComponents) +
         kPlateComponents * row + component;
}
// Place of the extreme of a component itself.
constexpr int Landing_Envelope_Extreme(int extreme, int component) {
  return Landing_Envelope_Place(extreme, component, component);
}

// Node check: the envelope, then the largest and the smallest deflection.
inline constexpr int kNodeMaxDeflection = kLandingEnvelopeValues;
inline constexpr int kNodeMinDeflection = kNodeMaxDeflection + 1;
inline constexpr int kNodeCheckValues = kNodeMinDeflection + 1;
// Node combination: the deflection, then the plate-force vector.
inline constexpr int kNodeCombinationDeflection = 0;
inline constexpr int kNodeCombinationForces = 1;

// The four reinforcement layers of an element in the element's order:
// 1 top, 2 top, 1 bottom, 2 bottom (directions 1 and 2).
inline constexpr int kLayer1Top = 0, kLayer2Top = 1, kLayer1Bottom = 2, kLayer2Bottom = 3;
inline constexpr int kLayers = 4;

// Element check: the envelope, then per layer the required, the base and
// the additional reinforcement.
constexpr int Element_Required(int layer) { return kLandingEnvelopeValues + layer; }
constexpr int Element_Base(int layer) { return kLandingEnvelopeValues + kLayers + layer; }
constexpr int Element_Additional(int layer) { return kLandingEnvelopeValues + 2 * kLayers + layer; }
inline constexpr int kElementCheckValues = kLandingEnvelopeValues + 3 * kLayers;

// Element shear: required, base and additional shear reinforcement, V_Ed,
// V_Rd,max and V_Ed / V_Rd,max.
inline constexpr int kShearRequired = 0, kShearBase = 1, kShearAdditional = 2, kShearVEd = 3,
                     kShearVRdMax = 4, kShearRatio = 5;
inline constexpr int kShearValues = 6;

// Element crack: per layer the minimum reinforcement for restraint, then per
// layer the reinforcement for the crack width.
inline constexpr int kCrackMinimum = 0, kCrackWidth = 1;
constexpr int Element_Crack(int kind, int layer) { return kLayers * kind + layer; }
inline constexpr int kCrackValues = 2 * kLayers;

// Element stress: the steel stress per layer, then the concrete stress.
inline constexpr int kStressConcrete = kLayers;
inline constexpr int kStressValues = kLayers + 1;

// Codes a layer of a crack or stress check holds (failures, below -0.1, as
// every code of a layer): the stress check found no stresses for the
// reinforcement of the bending design; the check's layers together pass
// the section's concrete area (no design); a layer passes the concrete of
// the strip 2 a deep that its axis distance a gives it (no design).
inline constexpr double kStressesNotFound = -7.0;
inline constexpr double kBeyondConcrete = -8.0;
inline constexpr double kBeyondLayerStrip = -9.0;

// Support check of a landing (Landing_Support_Result::check): largest and
// smallest force, largest group mean.
inline constexpr int kLandingSupportMax = 0, kLandingSupportMin = 1, kLandingSupportMean = 2;
inline constexpr int kLandingSupportCheckValues = 3;
// Support combination of a landing: the force, the group mean.
inline constexpr int kLandingSupportCombinationForce = 0, kLandingSupportCombinationMean = 1;
// Corner force: largest, smallest.
inline constexpr int kCornerMax = 0, kCornerMin = 1;

// Bench check: largest v_a, largest v_e, smallest v_a, smallest v_e.
inline constexpr int kBenchMaxStart = 0, kBenchMaxEnd = 1, kBenchMinStart = 2, kBenchMinEnd = 3;
inline constexpr int kBenchCheckValues = 4;

// Values of a design point (Design_Point_Result, numbered from 1) ------------

// A value is named, never numbered: Design_Point_Value takes only these.
// Top and bottom are the layers of a bar member and of direction 1 of a
// surface member; 2Top and 2Bottom those of direction 2. -1 marks a failed
// value.
enum class Point_Value : int {
  // Required reinforcement (cm²/m) and shear reinforcement; the governing
  // total (bending of a bar member: the largest sum of one load's raw
  // values; a surface member: the sum over its layers; crack and stress
  // checks of a bar member: the value that chose the governing load).
  kValueAs1Top = 1,
  kValueAs1Bottom = 2,
  kValueAsShear = 3,
  kValueAsTotal = 4,
  // Raw required reinforcement of the bending design: compression (top) and
  // tension side (bottom), with the minimum the design gives beside them.
  kValueCompressionAs = 5,
  kValueTensionAs = 6,
  kValueAsShearCalc = 7,
  kValueBendingMinTop = 8,
  kValueBendingMinBottom = 9,
  kValueAsShearMin = 10,
  // The section's minimum reinforcement (not written by the staircase).
  kValueSectionMinTop = 11,
  kValueSectionMinBottom = 12,
  kValueSectionMinCompanion = 13,
  // Slenderness, its limit, the limit of an unreinforced section (85, 86),
  // that section's axial resistance and eccentricity (mm).
  kValueSlenderness = 14,
  kValueSlendernessLimit = 15,
  kValueUnreinforcedLimit = 16,
  kValueAxialResistance = 17,
  kValueEccentricity = 18,
  // The governing load of the bending design: N, M, its effective depth d,
  // depth of the compression zone x and lever arm z.
  kValueGoverningN = 19,
  kValueGoverningM = 20,
  kValueDepth = 21,
  kValueCompressionDepth = 22,
  kValueLeverArm = 23,
  // Shear: V_Ed, strut angle, V_Rd,c, V_Rd,max, V_Ed / V_Rd,max.
  kValueVEd = 24,
  kValueTheta = 25,
  kValueVRdc = 26,
  kValueVRdMax = 27,
  kValueShearRatio = 28,
  // Crack check: minimum reinforcement for restraint and reinforcement for
  // the crack width; N and M of its governing load (bar members); under the
  // loads the steel stress of the governing load (MN/m²), the limit
  // diameter (mm) it gives and the calculated crack width.
  kValueMin1Top = 29,
  kValueMin1Bottom = 30,
  kValueCrack1Top = 31,
  kValueCrack1Bottom = 32,
  kValueCrackLoadN = 33,
  kValueCrackLoadM = 34,
  kValueCrackSigma1Top = 35,
  kValueCrackSigma1Bottom = 36,
  kValueCrackLimit1Top = 37,
  kValueCrackLimit1Bottom = 38,
  kValueCrackCalc1Top = 39,
  kValueCrackCalc1Bottom = 40,
  // Stress check: N and M of its governing load (bar members), the steel
  // stresses and the concrete stress (MN/m²).
  kValueStressLoadN = 41,
  kValueStressLoadM = 42,
  kValueSteel1Top = 43,
  kValueSteel1Bottom = 44,
  kValueConcrete = 45,
  // Direction 2 of a surface member.
  kValueAs2Top = 46,
  kValueAs2Bottom = 47,
  kValueMin2Top = 48,
  kValueMin2Bottom = 49,
  kValueCrack2Top = 50,
  kValueCrack2Bottom = 51,
  kValueSteel2Top = 52,
  kValueSteel2Bottom = 53,
};
using enum Point_Value;
inline constexpr int kValueCount = 53;

// The value per layer in the element's order.
inline constexpr Point_Value kValueRequired[kLayers] = {kValueAs1Top, kValueAs2Top, kValueAs1Bottom,
                                                        kValueAs2Bottom};
inline constexpr Point_Value kValueMinimum[kLayers] = {kValueMin1Top, kValueMin2Top,
                                                       kValueMin1Bottom, kValueMin2Bottom};
inline constexpr Point_Value kValueCrackWidth[kLayers] = {kValueCrack1Top, kValueCrack2Top,
                                                          kValueCrack1Bottom, kValueCrack2Bottom};
inline constexpr Point_Value kValueSteel[kLayers] = {kValueSteel1Top, kValueSteel2Top,
                                                     kValueSteel1Bottom, kValueSteel2Bottom};

// The section's base reinforcement (Design_Point_Section::base_reinf) lists
// the layers 1 top, 1 bottom, 2 top, 2 bottom, then the shear reinforcement:
// the place there of a layer in the element's order.
inline constexpr int kSectionBaseOfLayer[kLayers] = {0, 2, 1, 3};
inline constexpr int kSectionBaseShear = kLayers;

// The record's arrays have these sizes.
static_assert(sizeof(Flight_Envelope) == sizeof(double) * kFlightEnvelopeValues);
static_assert(std::extent_v<decltype(Flight_Point_Record::checks)> == kCheckSlots);
static_assert(sizeof(Flight_Result_Block::check_results) ==
              sizeof(double) * kCheckSlots * kFlightCheckValues);
static_assert(sizeof(Landing_Result_Block::flight_loads) ==
              sizeof(double) * kCheckSlots * kFlightCheckValues);
static_assert(sizeof(Flight_Result_Block::group_results) ==
              sizeof(double) * kLoadGroups * 2 * kGroupEndValues);
static_assert(sizeof(Flight_Result_Block::group_arrays) ==
              sizeof(double*) * kLoadGroups * kGroupArrays);
static_assert(sizeof(Landing_Envelope) == sizeof(double) * kLandingEnvelopeValues);
static_assert(sizeof(Landing_Node_Result::check) == sizeof(double) * kCheckSlots * kNodeCheckValues);
static_assert(sizeof(Landing_Node_Combination) ==
              sizeof(double) * (kNodeCombinationForces + kPlateComponents));
static_assert(sizeof(Landing_Element_Combination) == sizeof(double) * kPlateComponents);
static_assert(sizeof(Landing_Element_Result::check) ==
              sizeof(double) * kCheckSlots * kElementCheckValues);
static_assert(sizeof(Landing_Element_Result::shear) == sizeof(double) * kShearValues);
static_assert(sizeof(Landing_Element_Result::provided) == sizeof(double) * kLayers);
static_assert(sizeof(Landing_Element_Result::crack) == sizeof(double) * kCrackValues);
static_assert(sizeof(Landing_Element_Result::stress) == sizeof(double) * kStressValues);
static_assert(sizeof(Landing_Element_Result::governing) == sizeof(double) * kLayers);
static_assert(sizeof(Landing_Support_Result::check) ==
              sizeof(double) * kCheckSlots * kLandingSupportCheckValues);
static_assert(sizeof(Landing_Support_Result::corner_force) == sizeof(double) * kCheckSlots * 2);
static_assert(sizeof(Landing_Bench_Result::check) == sizeof(double) * kCheckSlots * kBenchCheckValues);
