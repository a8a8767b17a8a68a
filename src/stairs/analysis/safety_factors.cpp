#include "stairs/analysis/safety_factors.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "annex/na_ec2_block.hpp"
#include "annex/na_ec6_block.hpp"
#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "common/errfile.hpp"
#include "common/regular_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"

namespace {

constexpr const char* kOverrideFile = "_BOP.EIN";
// gamma_c, gamma_s of the persistent/transient, accidental, fatigue and
// earthquake situations.
constexpr double kDefaultFactors[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
constexpr double kFactorMin = 1.0;
constexpr double kFactorMax = 2.0;

double Module_Factors[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
bool File_Looked_For = false;
bool Rejection_Pending = false;
FILE* Error_List = nullptr;

void Write_Rejection(FILE* errors) {
  Write_Error_Line(errors, 0,
                   "Datei _BOP.EIN enthält ungültige Teilsicherheitsbeiwerte und wurde "
                   "nicht verwendet"_cp);
}

void Report_Rejection() {
  if (Error_List != nullptr) {
    Write_Rejection(Error_List);
    Rejection_Pending = false;
  } else {
    Rejection_Pending = true;
  }
}

bool In_Range(double value) { return value >= kFactorMin && value <= kFactorMax; }

// Reads the override file into the module factors. The file is outside
// input: it is applied only as a whole and only when every factor it gives
// lies within 1.0 .. 2.0.
void Read_Override_File() {
  char path[kBaseNameMax + 1];
  if (Build_Base_Name(path, kOverrideFile, sizeof path) == nullptr) return;
  // A FIFO of that name would hold the design in its open: it is named in
  // a box and the built-in factors hold.
  FILE* file = Open_Data_File(path, "Teilsicherheitsbeiwerte der Position");
  if (file == nullptr) return;
  char line[128];
  int version = 0;
  if (std::fgets(line, sizeof line, file) == nullptr || std::sscanf(line, "V%d", &version) != 1) {
    std::fclose(file);
    return;
  }
  double factors[8];
  std::memcpy(factors, Module_Factors, sizeof factors);
  const int pairs = version > 1 ? 4 : 3;
  bool valid = true;
  for (int i = 0; i < pairs; ++i) {
    double gamma_c = 0.0;
    double gamma_s = 0.0;
    if (std::fscanf(file, "%lf%lf", &gamma_c, &gamma_s) != 2) break;
    if (!In_Range(gamma_c) || !In_Range(gamma_s)) valid = false;
    factors[2 * i] = gamma_c;
    factors[2 * i + 1] = gamma_s;
  }
  std::fclose(file);
  if (!valid) {
    Report_Rejection();
    return;
  }
  std::memcpy(Module_Factors, factors, sizeof factors);
}

constexpr std::size_t kOverrideFileMax = 1 << 16;

void Fill_Old_Code(int check_type, double* factors) {
  const bool global_safety = check_type == 1 || check_type == 9;
  for (int i = 0; i < kSafetyFactorCount; ++i) factors[i] = 1.0;
  if (global_safety) {
    factors[0] = 0.0;
    factors[1] = 1.75;
  }
}

}  // namespace

void Safety_Factors_By_Code(int check_type, double* factors) {
  if (!File_Looked_For) {
    File_Looked_For = true;
    Read_Override_File();
  }
  if (factors == nullptr) return;
  if (check_type > 30) {
    factors[0] = 1.0;
    factors[1] = 1.0;
    std::memcpy(factors + 2, Module_Factors, sizeof Module_Factors);
    return;
  }
  Fill_Old_Code(check_type, factors);
}

std::string Safety_Factor_File_Bytes() {
  char path[kBaseNameMax + 1];
  if (Build_Base_Name(path, kOverrideFile, sizeof path) == nullptr) return "";
  char cause[160] = "";
  FILE* file = Open_Regular_File(path, "rb", cause, sizeof cause);
  if (file == nullptr) {
    struct stat st {};
    if (lstat(path, &st) != 0 && errno == ENOENT) return "";
    return std::string("\x01") + cause;
  }
  std::string bytes;
  char buffer[4096];
  std::size_t got = 0;
  while (bytes.size() < kOverrideFileMax && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, got);
  if (std::ferror(file)) bytes += "\x01";
  std::fclose(file);
  return bytes;
}

void Safety_Factors_From_Record(const Safety_Factor_Source* record, int check_type,
                                double* factors) {
  if (factors == nullptr) return;
  if (check_type < 31) {
    Fill_Old_Code(check_type, factors);
    return;
  }
  factors[0] = 1.0;
  factors[1] = 1.0;
  const double* source = (record != nullptr && record->factors != nullptr)
                             ? record->factors + 2
                             : kDefaultFactors;
  std::memcpy(factors + 2, source, 8 * sizeof(double));
}

void Safety_Factors_From_NA(double* factors, int on) {
  if (factors == nullptr) return;
  const NA_EC2_Block* block = on ? Get_NA_EC2_Block() : nullptr;
  if (block == nullptr) {
    Safety_Factors_By_Code(31, factors);
    return;
  }
  // The block keeps its situations as persistent, fatigue, earthquake,
  // accidental; the array wants persistent, accidental, fatigue, earthquake.
  constexpr int kOrder[4] = {0, 3, 1, 2};
  for (int i = 0; i < 4; ++i) {
    factors[2 + 2 * i] = block->gamma_c[kOrder[i]];
    factors[3 + 2 * i] = block->gamma_s[kOrder[i]];
  }
}

void Masonry_Safety_Factors(double* gamma_1, double* gamma_2, double* gamma_3, int code) {
  double g[3] = {1.5, 1.3, 1.2};
  if (code == kCode_EN_1996_1_1) {
    if (const NA_EC6_Block* block = Get_NA_EC6_Block(); block != nullptr) {
      g[0] = block->gamma_M;
      g[1] = block->gamma_M_acc;
      g[2] = block->gamma_M_seismic;
    }
  }
  if (gamma_1 != nullptr) *gamma_1 = g[0];
  if (gamma_2 != nullptr) *gamma_2 = g[1];
  if (gamma_3 != nullptr) *gamma_3 = g[2];
}

void Set_Safety_Factor_Error_List(FILE* errors) {
  Error_List = errors;
  if (Error_List != nullptr && Rejection_Pending) {
    Write_Rejection(Error_List);
    Rejection_Pending = false;
  }
}

void Reset_Safety_Factors() {
  std::memcpy(Module_Factors, kDefaultFactors, sizeof Module_Factors);
  File_Looked_For = false;
  Rejection_Pending = false;
}
