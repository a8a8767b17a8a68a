#pragma once
// Helpers of the result blocks of a staircase calculation: the flight
// blocks (Flight_Result_Block, one per flight type) and the landing blocks
// (Landing_Result_Block, one per landing type) that the Stairs_Record holds.
// The blocks themselves are declared with the record (stairs_record.hpp).

#include <cstdint>

#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

inline constexpr int kFlightBlockCount = 3;
inline constexpr int kLandingBlockCount = 4;
inline constexpr int kCheckSlotCount = kCheckSlots;

// The start value of an empty landing envelope: the largest single-precision
// magnitude, held as a double.
inline constexpr double kLandingEnvelopeStart = 3.4028234663852886e38;
// An empty landing envelope: element i of maximum row i at -3.4e38, element i
// of minimum row i at +3.4e38, every other value 0.
void Init_Landing_Envelope(double* envelope);

// Frees and clears all three flight blocks and all four landing blocks,
// whatever count was in use before, and sets both counts to 0.
void Clear_All_Result_Blocks(Stairs_Record* record);

// The actions of a flight end on a landing, in the landing's sign
// convention: from the 20 check results C of one check slot of the flight
// block into the 20 flight loads W of the landing block. end 0 is the foot
// of the flight, 1 its head; rigid != 0 (a rigid connection) also writes the
// moment entries of that end, otherwise only its shear-force entries. The
// other entries of W are left as they are.
void Map_Flight_End_To_Landing(const double* flight_checks, int end, int rigid,
                               double* landing_loads);
// The 20 check results of one check slot of a flight that runs the other
// way round from the flight its block was analysed for (the mirror image):
// its foot is the analysed head and its head the analysed foot. The moments
// and support forces stay, the shear forces change sign, so that minimum
// and maximum shear trade places.
void Reverse_Flight_Checks(const double* flight_checks, double* reversed);
