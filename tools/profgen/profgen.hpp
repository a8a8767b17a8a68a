#pragma once
// Generator of the shipped profile catalogue (DATA/PROFIL, 160-byte records)
// and profile table (DATA/ProfilData.bin, 200-byte records) from the
// dimension list data/profiles/profiles.csv.
//
// Dimensions come from the CSV in mm; the files hold cm.  Every section
// value is computed here: area, centroid, principal axes, second moments and
// elastic moduli by the thick-walled model of the table outline; the plastic
// moduli by integrating the model's outline polygons about the plastic
// neutral axes; the torsion constant of open sections by the closed form for
// rolled sections with root fillets (plates plus the fillet bulbs at the
// junctions), that of hollow sections by the closed cell of the standards'
// corner radii; flats and round bars by the solid formulas.

#include <array>
#include <string>
#include <vector>

namespace profgen {

inline constexpr int kCatalogueValueCount = 35;
inline constexpr int kTableValueCount = 39;

// One CSV row: dimensions in mm, slopes in %, published values in the units
// of the standards' tables (cm², cm⁴, cm³, 10³ cm⁶); 0 where not given.
struct Profile_Row {
  std::string standard, table, series, name, designation;
  char family = 0;  // D U T L R K F O
  int kind = 0;
  double h = 0, b = 0, t_w = 0, t_f = 0, r1 = 0, r2 = 0, r3 = 0;
  double slope_f = 0, slope_w = 0;
  double A = 0, I_y = 0, I_z = 0, W_pl_y = 0, W_pl_z = 0, I_t = 0, I_w = 0;
  int line = 0;  // in the CSV
};

// Section values of a profile, cm units; index meaning as in PROFIL.
struct Profile_Values {
  std::array<float, kCatalogueValueCount> catalogue{};
  std::array<float, kTableValueCount> table{};
};

// Reads the CSV (header line, '#' comment lines, blank lines skipped).
// False with a message for an unreadable file, a short row, a bad number,
// an unknown family letter, a name longer than 15 characters or with
// blanks or lower-case letters, or texts longer than 39 together.
bool Read_Profile_Csv(const std::string& path, std::vector<Profile_Row>& rows, std::string& error);

// Computes one profile; false with a message when the model fails.
bool Compute_Profile(const Profile_Row& row, Profile_Values& out, std::string& error);

// Computes every row and writes PROFIL (without round bars) and
// ProfilData.bin into folder; false with a message on the first failure or
// a name given twice.
bool Write_Profile_Files(const std::vector<Profile_Row>& rows, const std::string& folder, std::string& error);

// The family code nibble of a family letter (D 0 … O 9), -1 unknown.
int Family_Code(char family);

}  // namespace profgen
