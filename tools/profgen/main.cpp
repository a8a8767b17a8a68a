// profgen <profiles.csv> <folder>: writes PROFIL and ProfilData.bin.

#include <cstdio>
#include <string>
#include <vector>

#include "profgen.hpp"

// Passes the rows read from the CSV on to the file writer and stops at the first failure; a wrong
// argument count exits with 2, a failed read or write with 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: profgen <profiles.csv> <folder>\n");
    return 2;
  }
  std::vector<profgen::Profile_Row> rows;
  std::string error;
  if (!profgen::Read_Profile_Csv(argv[1], rows, error) || !profgen::Write_Profile_Files(rows, argv[2], error)) {
    std::fprintf(stderr, "profgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("profgen: %zu profiles written to %s\n", rows.size(), argv[2]);
  return 0;
}
