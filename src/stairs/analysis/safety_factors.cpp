#include "stairs/analysis/safety_factors.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "annex/na_ec2_block.hpp"
#include "annex/na_ec6_block.hpp"
#include "annex/na_set.hpp"
#include "common/design_codes.hpp"
#include "common/errfile.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/stream_tokens.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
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
bool File_Applied = false;
// The reading the first use takes instead of reading the file itself.
bool Reading_Given = false;
std::string Given_Reading;
// The line about a file that is not used, until an error list takes it.
std::string Pending_Line;
FILE* Error_List = nullptr;

// The error list (and with it the document) says why the file is not used.
void Report_Line(std::string line) {
  if (Error_List != nullptr) {
    Write_Error_Line(Error_List, 0, line.c_str());
    Pending_Line.clear();
  } else {
    Pending_Line = std::move(line);
  }
}

void Report_Rejection() {
  Report_Line("Datei _BOP.EIN enthält ungültige Teilsicherheitsbeiwerte und wurde "
              "nicht verwendet"_cp);
}

// A file that is there and cannot be read is as little used as a refused
// one, and named the same way.
void Report_Read_Error(const char* cause) {
  Report_Line(std::string("Datei _BOP.EIN der Teilsicherheitsbeiwerte nicht lesbar (") + cause +
              ") und nicht verwendet");
}

bool In_Range(double value) { return value >= kFactorMin && value <= kFactorMax; }

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The words of the file, each with the line it stands on (1 the first).
struct Word {
  std::string text;
  long line = 0;
};

std::vector<Word> Words_Of(std::string_view text, long first_line) {
  std::vector<Word> words;
  long line = first_line;
  std::size_t i = 0;
  while (i < text.size()) {
    if (Blank(text[i])) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    Word w;
    w.line = line;
    while (i < text.size() && !Blank(text[i])) w.text += text[i++];
    words.push_back(std::move(w));
  }
  return words;
}

// A number as the forms take it: with a decimal point or a decimal comma
// ("17,5"), the whole word; nothing else.
bool Factor_Value(const std::string& word, double* value) {
  std::string number = word;
  const std::size_t comma = number.find(',');
  if (comma != std::string::npos) {
    if (number.find('.') != std::string::npos) return false;
    number[comma] = '.';
  }
  return Stream_Decimal_Number(number, value);
}

// A word as a box shows it: control bytes named, a long word cut.
std::string Shown_Word(const std::string& word) {
  constexpr std::size_t kShown = 24;
  std::string shown;
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c == 0) {
      shown += "<NUL>";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (word.size() > kShown) shown += "...";
  return shown;
}

// Why a file is not read: its line and what is wrong there.
struct Refusal {
  long line = 0;
  std::string what;
};

// The version line: "V" and a whole number, nothing after it.
bool Version_Of(std::string_view line, int* version) {
  while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
  while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
  if (line.size() < 2 || line.front() != 'V') return false;
  std::string rest(line.substr(1));
  const std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  rest.erase(0, start);
  std::size_t i = 0;
  if (rest[i] == '+' || rest[i] == '-') ++i;
  if (i >= rest.size()) return false;
  for (std::size_t k = i; k < rest.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(rest[k]))) return false;
  if (rest.size() - i > 6) return false;
  *version = std::atoi(rest.c_str());
  return true;
}

// The factors a file gives, over the module's: the version line, then the
// pairs gamma_c gamma_s of the persistent, accidental and fatigue situation
// and, from version 2 on, the earthquake situation; line breaks between the
// numbers carry no meaning, fewer pairs keep the rest.  False with the
// reason for a file that is not read whole.
bool Parse_Factor_File(std::string_view text, double factors[8], Refusal* why) {
  const std::size_t head_end = std::min(text.find('\n'), text.size());
  const std::string_view head = text.substr(0, head_end);
  int version = 0;
  if (!Version_Of(head, &version)) {
    why->line = 1;
    std::string_view shown = head;
    while (!shown.empty() && Blank(shown.back())) shown.remove_suffix(1);
    while (!shown.empty() && Blank(shown.front())) shown.remove_prefix(1);
    why->what = shown.empty() ? std::string("die Versionszeile (V1 oder V2) fehlt")
                              : "\"" + Shown_Word(std::string(shown)) +
                                    "\" ist keine Versionszeile (V1 oder V2)";
    return false;
  }
  const std::vector<Word> words =
      Words_Of(head_end < text.size() ? text.substr(head_end + 1) : std::string_view(), 2);
  const std::size_t pairs = version > 1 ? 4 : 3;
  // What a version does not hold is no file of that version: refused, not
  // cut to what the version reads.
  if (words.size() > 2 * pairs) {
    const Word& extra = words[2 * pairs];
    why->line = extra.line;
    why->what = "\"" + Shown_Word(extra.text) + "\" ist mehr, als die Version V" +
                std::to_string(version > 1 ? 2 : 1) + " hält ("_cp + std::to_string(pairs) +
                " Paare)";
    return false;
  }
  const std::size_t used = words.size();
  for (std::size_t k = 0; k < used; ++k) {
    double value = 0.0;
    if (!Factor_Value(words[k].text, &value)) {
      why->line = words[k].line;
      why->what = "\"" + Shown_Word(words[k].text) + "\" ist keine Zahl";
      return false;
    }
    factors[k] = value;
  }
  if (used % 2 != 0) {
    const Word& lone = words[used - 1];
    why->line = lone.line;
    why->what = "nach \"" + Shown_Word(lone.text) +
                "\" fehlt der zweite Beiwert des Paares (Beton, Betonstahl)";
    return false;
  }
  return true;
}

// The path the boxes name.
std::string Override_Path() {
  char path[kBaseNameMax + 1];
  if (Build_Base_Name(path, kOverrideFile, sizeof path) == nullptr) return kOverrideFile;
  return path;
}

// Applies a reading of the override file (Safety_Factor_File_Bytes) to the
// module factors.  The file is outside input: it is applied only as a
// whole and only when every factor it gives lies within 1.0 .. 2.0; a file
// that is not read whole is named in a box.
void Apply_Reading(const std::string& reading) {
  if (reading.empty()) return;
  if (reading[0] != 'F') {
    Message_Warning(-1, "%s %s nicht lesbar: %s", "Teilsicherheitsbeiwerte der Position",
                    Override_Path().c_str(), reading.c_str() + 1);
    Report_Read_Error(reading.c_str() + 1);
    return;
  }
  double factors[8];
  std::memcpy(factors, Module_Factors, sizeof factors);
  Refusal why;
  if (!Parse_Factor_File(std::string_view(reading).substr(1), factors, &why)) {
    Message_Warning(-1, "%s %s, Zeile %ld: %s; die Datei wird nicht verwendet, es gelten die "
                    "Standardwerte",
                    "Teilsicherheitsbeiwerte der Position", Override_Path().c_str(), why.line,
                    why.what.c_str());
    Report_Rejection();
    return;
  }
  for (double f : factors) {
    if (!In_Range(f)) {
      Report_Rejection();
      return;
    }
  }
  std::memcpy(Module_Factors, factors, sizeof factors);
  File_Applied = true;
}

// The largest override file that is read (64 KiB): a file of ten numbers
// has no reason to be larger, and a larger one is refused as a whole, never
// read in part.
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
    Apply_Reading(Reading_Given ? Given_Reading : Safety_Factor_File_Bytes());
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

namespace {

std::string Read_Factor_File() {
  char path[kBaseNameMax + 1];
  if (Build_Base_Name(path, kOverrideFile, sizeof path) == nullptr) return "";
  char cause[160] = "";
  FILE* file = Open_Regular_File(path, "rb", cause, sizeof cause);
  if (file == nullptr) {
    struct stat st {};
    if (lstat(path, &st) != 0 && errno == ENOENT) return "";
    return std::string("E") + cause;
  }
  // Read up to one byte beyond the largest file, so that a larger one is
  // seen as such ("F" and its bytes: the file's own are one fewer).
  std::string bytes = "F";
  char buffer[4096];
  std::size_t got = 0;
  while (bytes.size() - 1 <= kOverrideFileMax &&
         (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, got);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) return std::string("E") + Error_Cause(error);
  if (bytes.size() - 1 > kOverrideFileMax) return "Emehr als 64 KiB, keine Datei der Beiwerte";
  return bytes;
}

}  // namespace

std::string (*Safety_Factor_File_Reader)() = Read_Factor_File;

std::string Safety_Factor_Reading_Effect(const std::string& reading) {
  if (reading.empty() || reading[0] != 'F') return reading;
  // As Apply_Reading after a reset: from the defaults.
  double factors[8];
  std::memcpy(factors, kDefaultFactors, sizeof factors);
  Refusal why;
  if (!Parse_Factor_File(std::string_view(reading).substr(1), factors, &why)) return "R";
  std::string effect = "A";
  for (double f : factors) {
    if (!In_Range(f)) return "R";
    char number[40];
    std::snprintf(number, sizeof number, " %.17g", f);
    effect += number;
  }
  return effect;
}

std::string Safety_Factor_Default_Effect() {
  std::string effect = "A";
  for (double f : kDefaultFactors) {
    char number[40];
    std::snprintf(number, sizeof number, " %.17g", f);
    effect += number;
  }
  return effect;
}

std::string Safety_Factor_File_Bytes() { return Safety_Factor_File_Reader(); }

bool Safety_Factor_File_Applied() { return File_Looked_For && File_Applied; }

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
  if (Error_List != nullptr && !Pending_Line.empty()) {
    Write_Error_Line(Error_List, 0, Pending_Line.c_str());
    Pending_Line.clear();
  }
}

void Reset_Safety_Factors() {
  std::memcpy(Module_Factors, kDefaultFactors, sizeof Module_Factors);
  File_Looked_For = false;
  File_Applied = false;
  Reading_Given = false;
  Given_Reading.clear();
  Pending_Line.clear();
}

void Reset_Safety_Factors_To(std::string reading) {
  Reset_Safety_Factors();
  Reading_Given = true;
  Given_Reading = std::move(reading);
}
