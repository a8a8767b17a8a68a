#pragma once
// Partial safety factors of the design at a point: the ten-factor array by
// check type, with an optional override file "_BOP.EIN" of the component,
// read at the first use after a reset (the calculation driver resets before
// every calculation it runs, with the file's bytes that its basis holds).
// The numbers of the file are read whole, with a decimal point or a
// decimal comma ("1,15").
//
// The ten-factor array (index = value - 1):
//   [0] load-factor switch (0 for the global safety of DIN 1045 (1988))
//   [1] global safety factor (1.75 for DIN 1045 (1988), else 1)
//   [2], [3] gamma_c, gamma_s persistent and transient
//   [4], [5] accidental   [6], [7] fatigue   [8], [9] earthquake

#include <cstdio>
#include <string>

inline constexpr int kSafetyFactorCount = 10;

// The values of the ten-factor array by name.
enum class Safety_Factor : int {
  Load_Factor_Switch = 0,
  Global = 1,
  Gamma_C_Persistent = 2,
  Gamma_S_Persistent = 3,
  Gamma_C_Accidental = 4,
  Gamma_S_Accidental = 5,
  Gamma_C_Fatigue = 6,
  Gamma_S_Fatigue = 7,
  Gamma_C_Earthquake = 8,
  Gamma_S_Earthquake = 9,
};
inline double& Factor(double* factors, Safety_Factor k) { return factors[static_cast<int>(k)]; }
inline double Factor(const double* factors, Safety_Factor k) {
  return factors[static_cast<int>(k)];
}

// Fills the array by check type; with a null array it only performs the
// first-use reading of the override file.
void Safety_Factors_By_Code(int check_type, double* factors);

// A record that carries a block of ten factors (may be null).
struct Safety_Factor_Source {
  const double* factors;
};
// The same from a record's factor block; nothing for a null array.
void Safety_Factors_From_Record(const Safety_Factor_Source* record, int check_type,
                                double* factors);
// Values 3 to 10 from the active annex's concrete block (switch on), or
// Safety_Factors_By_Code for check type 31 (switch off).
void Safety_Factors_From_NA(double* factors, int on);
// The three partial factors of masonry; code 22 takes the active annex's.
void Masonry_Safety_Factors(double* gamma_1, double* gamma_2, double* gamma_3, int code);

// The error list that receives the line about an override file that is not
// used (refused, or there and not readable).  A line found while no list is
// set is written when one is set next.
void Set_Safety_Factor_Error_List(FILE* errors);
// What the override file holds now, as the next reading will find it: ""
// when there is none, "F" and its bytes, or "E" and the cause when it
// cannot be read (its name is no regular file, a read failed).  Nothing is
// shown.
std::string Safety_Factor_File_Bytes();
// What a reading of the override file (Safety_Factor_File_Bytes) does to a
// design, as text: "" without a file, "E" and the cause for one that cannot
// be read, "R" for one that is refused, else "A" and the eight factors it
// puts in force.  Readings of the same effect design the same (a file
// written with other line ends or number forms gives the same factors).
// Nothing is shown.
std::string Safety_Factor_Reading_Effect(const std::string& reading);
// The effect of a file that puts the built-in factors in force: a design of
// it is a design without the file.
std::string Safety_Factor_Default_Effect();
// How Safety_Factor_File_Bytes reads the file (tests replace it).
extern std::string (*Safety_Factor_File_Reader)();
// Forgets the file reading and restores the built-in defaults, so that the
// next call looks for the file again (a new run).
void Reset_Safety_Factors();
// The same, with the reading the next call takes in place of reading the
// file (what Safety_Factor_File_Bytes gave): a calculation designs with the
// bytes its basis holds.  A file that is not read whole (a word that is no
// number, a pair without its second value, no version line) is named in a
// box with its line and the word, and the defaults hold; so they do for a
// file that cannot be read (named in a box with the cause).  Either is
// named in the error list as well.
void Reset_Safety_Factors_To(std::string reading);
// Whether the factors in force since the last reset are the file's.
bool Safety_Factor_File_Applied();
