// Design-code designations, edition switches and the version file.

#include "annex/designation.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/text/cp850.hpp"

namespace {

int din_1045_1_edition = 1;
int ec2_fire_prestandard = 0;

char designation_buffer[64];
char version_buffer[256];
// The pieces (lines of up to 255 characters) read after the version line.
constexpr int kVersionPieces = 1024;

struct Designation {
  const char* long_form;
  const char* short_form;
  const char* long_dated;
  const char* short_dated;
};

// Indexed by design-code number; codes without designation have null texts.
const Designation kDesignations[33] = {
    /* 0 */ {"DIN 1045", "DIN 1045", "DIN 1045 (7.88)", "DIN 1045 (7.88)"},
    /* 1 */ {"DIN 1045-1", "DIN 1045-1", "DIN 1045-1 (7.01) mit Ber.2 (6.05)", "DIN 1045-1 (7.01)"},
    /* 2 */ {"DIN-Fachbericht 102", "DIN-Fb 102", "DIN-Fachbericht 102 (3.03)", "DIN-Fb 102 (3.03)"},
    /* 3 */ {"ÖNORM B 4700"_cp, "ÖN B 4700"_cp, "ÖNORM B 4700 (6.01)"_cp, "ÖN B 4700 (6.01)"_cp},
    /* 4 */ {"EN 1992-1-1 (EC 2, Hochbau)", "EC 2", "EN 1992-1-1 (EC 2, Hochbau, 1.11)", "EC 2 (1.11)"},
    /* 5 */ {"DIN-Fachbericht 101", "DIN-Fb 101", "DIN-Fachbericht 101 (3.03)", "DIN-Fb 101 (3.03)"},
    /* 6 */ {"DIN-Fachbericht 103", "DIN-Fb 103", "DIN-Fachbericht 103 (3.03)", "DIN-Fb 103 (3.03)"},
    /* 7 */ {"DIN-Fachbericht 104", "DIN-Fb 104", "DIN-Fachbericht 104 (3.03)", "DIN-Fb 104 (3.03)"},
    /* 8 */ {"DIN 1055-100", "DIN 1055-100", "DIN 1055-100 (3.01)", "DIN 1055-100 (3.01)"},
    /* 9 */ {"DIN 1053-100", "DIN 1053-100", "DIN 1053-100 (9.07)", "DIN 1053-100 (9.07)"},
    /* 10 */ {"EN 1992-1-2 (EC 2, Brandfall)", "EC 2-1-2", "EN 1992-1-2 (EC 2, Brandfall, 12.10)", "EC 2-1-2 (12.10)"},
    /* 11 */ {"EN 1990 (EC 0)", "EC 0", "EN 1990 (EC 0, 12.10)", "EC 0 (12.10)"},
    /* 12 */ {"EN 1993-1-1 (EC 3, Hochbau)", "EC 3-1-1", "EN 1993-1-1 (EC 3, Hochbau, 12.10)", "EC 3-1-1 (12.10)"},
    /* 13 */ {"EN 1993-1-8 (EC 3, Anschlüsse)"_cp, "EC 3-1-8", "EN 1993-1-8 (EC 3, Anschlüsse, 12.10)"_cp, "EC 3-1-8 (12.10)"},
    /* 14 */ {nullptr, nullptr, nullptr, nullptr},
    /* 15 */ {nullptr, nullptr, nullptr, nullptr},
    /* 16 */ {"DIN 18800", "DIN 18800", "DIN 18800 (11.08)", "DIN 18800 (11.08)"},
    /* 17 */ {nullptr, nullptr, nullptr, nullptr},
    /* 18 */ {nullptr, nullptr, nullptr, nullptr},
    /* 19 */ {nullptr, nullptr, nullptr, nullptr},
    /* 20 */ {nullptr, nullptr, nullptr, nullptr},
    /* 21 */ {"EN 1992-2 (EC 2, Betonbrücken)"_cp, "EC 2-2", "EN 1992-2 (EC 2, Betonbrücken, 12.10)"_cp, "EC 2-2 (12.10)"},
    /* 22 */ {"EN 1996-1-1 (EC 6)", "EC 6", "EN 1996-1-1 (EC 6, 2.13)", "EC 6 (2.13)"},
    /* 23 */ {"EN 1991 (EC 1)", "EC 1", "EN 1991 (EC 1, 12.10)", "EC 1 (12.10)"},
    /* 24 */ {"EN 1993-1-5 (EC 3, Plattenbeulen)", "EC 3-1-5", "EN 1993-1-5 (EC 3, Plattenbeulen, 10.19)", "EC 3-1-5 (10.19)"},
    /* 25 */ {"DIN 18800", "DIN 18800", "DIN 18800 (11.08)", "DIN 18800 (11.08)"},
    /* 26 */ {"EN 1993-1-9 (EC 3, Ermüdung)"_cp, "EC 3-1-9", "EN 1993-1-9 (EC 3, Ermüdung, 12.10)"_cp, "EC 3-1-9 (12.10)"},
    /* 27 */ {"EN 1993-6 (EC 3, Kranbahnen)", "EC 3-6", "EN 1993-6 (EC 3, Kranbahnen, 12.10)", "EC 3-6 (12.10)"},
    /* 28 */ {nullptr, nullptr, nullptr, nullptr},
    /* 29 */ {"EN 1999-1-1 (EC 9)", "EC 9-1-1", "EN 1999-1-1 (EC 9, 3.14)", "EC 9-1-1 (3.14)"},
    /* 30 */ {nullptr, nullptr, nullptr, nullptr},
    /* 31 */ {"EN 1993-1-2 (EC 3, Brandfall)", "EC 3-1-2", "EN 1993-1-2 (EC 3, Brandfall, 12.10)", "EC 3-1-2 (12.10)"},
    /* 32 */ {"EN 1991-1-2 (EC 1, Brandfall)", "EC 1-1-2", "EN 1991-1-2 (EC 1, Brandfall, 12.10)", "EC 1-1-2 (12.10)"},
};

// Dated forms of the edition of DIN 1045-1 of 8.08 and the reports of 3.09.
const char* Dated_Edition_2008(int code, int short_form) {
  switch (code) {
    case 1: return "DIN 1045-1 (8.08)";
    case 2: return short_form ? "DIN-Fb 102 (3.09)" : "DIN-Fachbericht 102 (3.09)";
    case 5: return short_form ? "DIN-Fb 101 (3.09)" : "DIN-Fachbericht 101 (3.09)";
    case 6: return short_form ? "DIN-Fb 103 (3.09)" : "DIN-Fachbericht 103 (3.09)";
    case 7: return short_form ? "DIN-Fb 104 (3.09)" : "DIN-Fachbericht 104 (3.09)";
    default: return nullptr;
  }
}

}  // namespace

const char* Code_Designation(int code, int with_date, int short_form) {
  const char* text = nullptr;
  if (code >= 0 && code <= 32) {
    const Designation& d = kDesignations[code];
    if (with_date) {
      text = short_form ? d.short_dated : d.long_dated;
      if (din_1045_1_edition != 1) {
        const char* newer = Dated_Edition_2008(code, short_form);
        if (newer) text = newer;
      }
    } else {
      text = short_form ? d.short_form : d.long_form;
    }
  }
  std::snprintf(designation_buffer, sizeof designation_buffer, "%s", text ? text : "");
  return designation_buffer;
}

void Set_DIN_1045_1_Edition(int flag) { din_1045_1_edition = flag; }
int Get_DIN_1045_1_Edition() { return din_1045_1_edition; }

void Set_EC2_Fire_Prestandard(int flag) { ec2_fire_prestandard = flag; }
int Get_EC2_Fire_Prestandard() { return ec2_fire_prestandard; }

const char* Read_Program_Version(const char* program_folder) {
  const char* exec = std::getenv("EXEC");
  if (!exec || !program_folder) return nullptr;
  char path[1024];
  int n = std::snprintf(path, sizeof path, "%s/%s/VERSION", exec, program_folder);
  if (n < 0 || static_cast<size_t>(n) >= sizeof path) return nullptr;
  char cause[160] = "";
  std::FILE* f = Open_Regular_File(path, "r", cause, sizeof cause);
  if (!f) {
    // A missing file is no fault (the head then has no version line); any
    // other name is said once a run, not at every document.
    struct stat st {};
    if (lstat(path, &st) == 0 || errno != ENOENT) {
      static std::string said;
      if (said != path) {
        said = path;
        Message_Warning(-1, "Versionsdatei %s nicht lesbar: %s", path, cause);
      }
    }
    return nullptr;
  }

  version_buffer[0] = '\0';
  if (std::fgets(version_buffer, sizeof version_buffer, f)) {
    // The last character goes, whether it is the line end or not.
    size_t len = std::strlen(version_buffer);
    if (len > 0) version_buffer[len - 1] = '\0';
  } else {
    version_buffer[0] = '\0';
  }

  // Correction marks "<xy" replace the last two characters of the version.
  // A version shorter than two characters has nothing to replace, and a
  // mark needs two characters of its own line after it.
  // Bounded: a version file is a few lines; what lies beyond is not read.
  char line[256];
  int pieces = 0;
  while (pieces++ < kVersionPieces && std::fgets(line, sizeof line, f)) {
    for (char* p = line; (p = std::strchr(p, '<')) != nullptr; ++p) {
      size_t len = std::strlen(version_buffer);
      char a = p[1];
      char b = a ? p[2] : '\0';
      if (len < 2 || a == '\0' || a == '\n' || b == '\0' || b == '\n') continue;
      version_buffer[len - 2] = a;
      version_buffer[len - 1] = b;
    }
  }
  std::fclose(f);
  return version_buffer;
}
