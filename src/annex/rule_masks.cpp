// Program rule masks of the national-annex pages and printouts.

#include "annex/rule_masks.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "annex/na_paths.hpp"
#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"

namespace {

// Builds a table of what the programs declare about annex rules by walking the folders below
// "EXEC" and reading their APP*.DEF files, then keeps one selection into that table.
// Scan_App_NA_Masks fills the table through Scan_Folder and Read_Definition; Determine_Current
// then sets g_found, g_index, g_current_app and g_show_all together. Rule_Shown and
// App_Has_NA_Masks answer from this state without scanning, so before a scan they report
// everything as shown. Select_App_NA_Masks overrides the selection, and Reset_App_NA_Masks returns
// all of the state but the query pointer to its starting values.
App_NA_Mask_Entry g_entries[kApp_NA_Mask_Capacity];
int g_count = 0;
bool g_scanned = false;
bool g_overflow_reported = false;
int g_found = 0;
int g_index = 0;
// -1 means not determined yet and 0 means determined without an entry; Get_Current_App_Number
// needs the difference to avoid a new lookup on each call.
int g_current_app = -1;
int g_show_all = 1;
int (*g_app_query)() = nullptr;

constexpr const char* kAll_Rules_Shown =
    "die Parameter des nationalen Anhangs werden alle gezeigt, ohne die Auswahl des Programms";

int Query_App_Number() { return g_app_query ? g_app_query() : CurOb_Application_Number(); }

// Capitals of the code page: ASCII and the three umlauts.
void To_Capitals(char* text) {
  // Unsigned bytes, because the umlaut codes such as 0x84 lie above 0x7F and would compare as
  // negative where char is signed.
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); p && *p; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<unsigned char>(*p - 'a' + 'A');
    else if (*p == 0x84) *p = 0x8E;  // ä
    else if (*p == 0x94) *p = 0x99;  // ö
    else if (*p == 0x81) *p = 0x9A;  // ü
  }
}

void Free_Entry(App_NA_Mask_Entry* e) {
  MEM_FREE(e->name);
  MEM_FREE(e->group);
  for (char*& w : e->rule_words) {
    MEM_FREE(w);
    w = nullptr;
  }
  *e = App_NA_Mask_Entry{};
}

// Looks the running program up in the table as it stands; application number 0 counts as no
// program, and of several entries with the same number the first read wins.
void Determine_Current() {
  const int app = Query_App_Number();
  int index = -1;
  if (app != 0)
    for (int i = 0; i < g_count; ++i)
      if (g_entries[i].app_number == app) {
        index = i;
        break;
      }
  if (index < 0) {
    g_found = 0;
    g_index = 0;
    g_current_app = 0;
    g_show_all = 1;
  } else {
    g_found = 1;
    g_index = index;
    g_current_app = app;
    g_show_all = 0;
  }
}

// Reads one definition file into the next entry; false when it declares
// nothing.
bool Read_Definition(std::FILE* f, const char* folder_name, int app_number,
                      App_NA_Mask_Entry* e) {
  int codes = 0;
  // Nothing is allocated or changed before this test, so after a false return the caller can offer
  // the same slot to the next file.
  if (!Find_Keyword_Line("#NADS", f, &codes) || codes == 0) return false;
  *e = App_NA_Mask_Entry{};
  if (codes < 0) {
    char word[512];
    for (int i = 0; i < kNA_Code_Count; ++i) {
      if (std::fscanf(f, "%511s", word) != 1) break;
      // The word "0" leaves the mask bit clear and the pointer null, while "1" or "0110" sets the
      // bit and is kept. A file that ends early leaves the remaining codes without words.
      if (std::strlen(word) > 1 || std::strcmp(word, "1") == 0) {
        e->code_mask |= 1 << i;
        e->rule_words[i] = MEM_STRDUP(word);
      }
    }
    e->has_words = 1;
  } else {
    e->code_mask = codes;
    e->has_words = 0;
  }

  char text[100];
  const char* name = folder_name;
  if (Find_Keyword_Line("#NAME", f, nullptr) && Read_Quoted_String(f, text) > 0) name = text;
  // Copied before text is read into again below, since name may point at that buffer.
  e->name = MEM_STRDUP(name);
  To_Capitals(e->name);

  // The group is refined in steps: "Bauteil" by default, the #SERVICE text over it, the #GROUP
  // text over both. A string that is not read leaves the earlier value standing.
  char group[100];
  std::strcpy(group, "Bauteil");
  if (Find_Keyword_Line("#SERVICE", f, nullptr) && Read_Quoted_String(f, text) > 0)
    std::snprintf(group, sizeof group, "%s", text);
  if (Find_Keyword_Line("#GROUP", f, nullptr)) {
    Skip_Rest_Of_Line(f);  // the line after the key line
    if (Read_Quoted_String(f, text) > 0) std::snprintf(group, sizeof group, "%s", text);
  }
  e->group = MEM_STRDUP(group);
  e->app_number = app_number;
  return true;
}

void Scan_Folder(const char* exec, const char* folder_name) {
  char pattern[1024];
  if (!NA_Format_Path(pattern, sizeof pattern, "%s/%s/APP*.DEF", exec, folder_name)) return;
  DOSFindRecord file{};
  for (int more = DOSFindFirstFile(pattern, &file); more; more = DOSFindNext(&file)) {
    // The number is taken from up to four digits behind "APP", so APP0104.DEF gives 104; names
    // without a positive number there are passed over.
    int app_number = 0;
    if (std::strlen(file.name) < 4 || std::sscanf(file.name + 3, "%4d", &app_number) != 1 ||
        app_number <= 0)
      continue;
    if (g_count >= kApp_NA_Mask_Capacity) {
      if (!g_overflow_reported)
        Message_Warning(-1, "Mehr als %d Programmdefinitionen, die weiteren bleiben unberücksichtigt"_cp,
                        kApp_NA_Mask_Capacity);
      // Later folders can run into the same limit, so the flag keeps the warning to one per scan.
      g_overflow_reported = true;
      break;
    }
    char path[1024];
    if (!NA_Format_Path(path, sizeof path, "%s/%s/%s", exec, folder_name, file.name)) continue;
    // Another program's file that cannot be read only leaves the list of
    // the display options; the running program's own is said after the scan.
    std::FILE* f = Open_Regular_File(path, "r", nullptr, 0);
    if (!f) continue;
    if (Read_Definition(f, folder_name, app_number, &g_entries[g_count])) ++g_count;
    std::fclose(f);
  }
  DOSFindClose(&file);
}

// The running program's definition file was not found among the regular
// files: where a name of it stands in a program's folder, why it was not
// read; else that there is none. Without it every annex parameter is
// shown, in the pages and in the document, so it is said.
void Report_Missing_Definition(const char* exec, int app) {
  char name[32];
  std::snprintf(name, sizeof name, "APP%04d.DEF", app);
  char pattern[1024];
  if (NA_Format_Path(pattern, sizeof pattern, "%s/*.*", exec)) {
    DOSFindRecord dir{};
    for (int more = DOSFindFirstDirectory(pattern, &dir); more; more = DOSFindNext(&dir)) {
      char path[1024];
      // lstat looks at the name itself, so a link whose target is gone still counts as present and
      // gets its cause reported.
      struct stat st {};
      if (!NA_Format_Path(path, sizeof path, "%s/%s/%s", exec, dir.name, name) ||
          lstat(path, &st) != 0)
        continue;
      char cause[160] = "";
      std::FILE* f = Open_Regular_File(path, "r", cause, sizeof cause);
      DOSFindClose(&dir);
      if (f) {
        std::fclose(f);
        Message_Warning(-1, "Programmdefinition %s ohne Angabe #NADS; %s", path, kAll_Rules_Shown);
      } else {
        Message_Warning(-1, "Programmdefinition %s nicht lesbar: %s; %s", path, cause,
                        kAll_Rules_Shown);
      }
      return;
    }
    DOSFindClose(&dir);
  }
  Message_Warning(-1, "Programmdefinition %s fehlt im Programmordner %s; %s", name, exec,
                  kAll_Rules_Shown);
}

}  // namespace

void Scan_App_NA_Masks() {
  if (g_scanned) return;
  const char* exec = NA_Folder("EXEC");
  // Leaves g_scanned false, so a later call tries again once the folder is known.
  if (!exec) return;
  char pattern[1024];
  if (NA_Format_Path(pattern, sizeof pattern, "%s/*.*", exec)) {
    DOSFindRecord dir{};
    for (int more = DOSFindFirstDirectory(pattern, &dir); more; more = DOSFindNext(&dir))
      Scan_Folder(exec, dir.name);
    DOSFindClose(&dir);
  }
  Determine_Current();
  const int app = Query_App_Number();
  if (app > 0 && !g_found) Report_Missing_Definition(exec, app);
  g_scanned = true;
}

int Get_Current_App_Number() {
  if (g_current_app >= 0) return g_current_app;
  Determine_Current();
  return g_current_app;
}

int Rule_Shown(int code, int rule) {
  if (!g_found || code < 0 || code >= kNA_Code_Count || g_index < 0 || g_index >= g_count)
    return 1;
  const char* word = g_entries[g_index].rule_words[code];
  // A code without a word shows all its rules, as does an entry given by a code mask. With the
  // word "101", rules 0 and 2 are shown, rule 1 and everything from rule 3 on are hidden.
  if (!word) return 1;
  return rule >= 0 && rule < static_cast<int>(std::strlen(word)) && word[rule] != '0' ? 1 : 0;
}

int App_Has_NA_Masks() {
  if (!g_found || g_index < 0 || g_index >= g_count) return 1;
  return g_entries[g_index].has_words;
}

int NA_Show_All_Rules() { return g_show_all; }

int Get_App_NA_Mask_Count() { return g_count; }

const App_NA_Mask_Entry* Get_App_NA_Mask_Entry(int index) {
  return index >= 0 && index < g_count ? &g_entries[index] : nullptr;
}

void Select_App_NA_Masks(int found, int index) {
  if (found && index >= 0 && index < g_count) {
    g_found = 1;
    g_index = index;
    g_current_app = g_entries[index].app_number;
    g_show_all = 0;
  } else {
    g_found = 0;
    // 0 and not -1, or Get_Current_App_Number would determine the entry again and undo the user's
    // choice.
    g_current_app = 0;
    g_show_all = 1;
  }
}

// A number already held in g_current_app stays in force until Reset_App_NA_Masks, so replacing the
// query alone does not change the selection.
void Set_App_Number_Query(int (*query)()) { g_app_query = query; }

void Reset_App_NA_Masks() {
  for (int i = 0; i < g_count; ++i) Free_Entry(&g_entries[i]);
  g_count = 0;
  g_scanned = false;
  g_overflow_reported = false;
  g_found = 0;
  g_index = 0;
  g_current_app = -1;
  g_show_all = 1;
}
