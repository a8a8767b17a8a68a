// The list of national-annex sets and the active set.

#include "annex/na_set.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "annex/na_paths.hpp"
#include "annex/rule_masks.hpp"
#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"

namespace {

constexpr const char* kStandardName = "EC-Standardparameter";
constexpr const char* kGermanName = "Deutschland";

// Parallel arrays with one index per set: 0 is the standard set, 1 "Deutschland", and from 2 on
// come the user's files. The list owns the names. File number 0 marks a built-in set, n a file
// n.NAD.
struct NA_List {
  char* name[kNA_List_Capacity];
  int32_t flag_code[kNA_List_Capacity];
  int32_t file_number[kNA_List_Capacity];
  int count;
};

NA_List g_list{};
bool g_list_overflow_reported = false;

// The value -1 marks a record that no set has filled yet; Lazy_Block_Start recognises that state
// by a negative flag code.
NA_Set_Record g_active = [] {
  NA_Set_Record r{};
  r.flag_code = -1;
  r.user_set = -1;
  r.extra_flag = -1;
  return r;
}();

// An owned copy. Null means that no name has been set yet, which Lazy_Start takes as the signal to
// activate "Deutschland".
char* g_active_name = nullptr;
// Why the active set's file could not be read at its last activation;
// empty when it was read.
char g_load_error[1100];
int g_active_flag_code = 0;
// The file the last activation read the active set from, as it read it.
struct Active_Source {
  // While this is false there is nothing to compare with, and Active_NA_File_Changed reports no
  // change.
  bool activated = false;
  std::string path;  // "" when its folder variable is missing
  bool read = false;
  std::string text;
};
Active_Source g_source;
// True until Reset_Active has run for the first time. Loading the layout does not clear it, so
// Load_Layout_If_Pending has to be called before Reset_Active, not after.
bool g_ec1_layout_pending = true;
char g_display_name[160];

void Replace_Active_Name(const char* name) {
  // The copy is made before the old string is freed, so the active name itself may be passed in.
  // When memory runs out the old name stays.
  char* copy = MEM_STRDUP(name ? name : "");
  if (!copy) return;
  MEM_FREE(g_active_name);
  g_active_name = copy;
}

void Load_Layout_If_Pending() {
  if (!g_ec1_layout_pending) return;
  Load_Wind_Snow_Layout(&g_active.ec1);
}

void Reset_Active() {
  Reset_NA_Set(&g_active);
  g_ec1_layout_pending = false;
}

void Lazy_Start() {
  Scan_App_NA_Masks();
  if (!g_active_name) {
    Build_NA_List();
    Replace_Active_Name(kGermanName);
    Activate_NA();
  }
}

void Lazy_Block_Start() {
  Lazy_Start();
  // The flag code is still negative when a name was set without an activation, since Lazy_Start
  // then does nothing more. The getters hand out the standard values in that case.
  if (g_active.flag_code < 0) {
    Load_Layout_If_Pending();
    Reset_Active();
  }
}

}  // namespace

void Reset_NA_Set(NA_Set_Record* s) {
  if (!s) return;
  // The same flag code as list entry 0, the standard set.
  s->flag_code = 19;
  s->user_set = 0;
  s->extra_flag = 0;
  std::snprintf(s->name, sizeof s->name, "%s", "EC-Standard");
  Init_NA_EC0_Block(&s->ec0);
  Init_NA_EC1_Block(&s->ec1);
  Init_NA_EC2_Block(&s->ec2);
  Init_NA_EC3_Block(&s->ec3);
  Init_NA_EC5_Block(&s->ec5);
  Init_NA_EC6_Block(&s->ec6);
  Init_NA_EC9_Block(&s->ec9);
}

void Build_NA_List() {
  Safeguard_Proper_Version();
  // The two built-in entries are made once and keep their strings, while the user's entries are
  // freed and read again at every call. A pointer from Get_NA_List_Name to a user's row must
  // therefore not be kept across a build.
  if (g_list.count == 0) {
    g_list.name[0] = MEM_STRDUP(kStandardName);
    g_list.flag_code[0] = 19;
    g_list.file_number[0] = 0;
    g_list.name[1] = MEM_STRDUP(kGermanName);
    g_list.flag_code[1] = 18;
    g_list.file_number[1] = 0;
  } else {
    for (int i = 2; i < g_list.count; ++i) {
      MEM_FREE(g_list.name[i]);
      g_list.name[i] = nullptr;
    }
  }
  // Set before the folder is looked up, so that the built-in sets remain in the list without a
  // DRAM folder.
  g_list.count = 2;

  const char* dram = std::getenv("DRAM");
  if (!dram || !*dram) return;
  for (int n = 1;; ++n) {
    char path[1024];
    if (!NA_Format_Path(path, sizeof path, "%s/NADS/%d.NAD", dram, n)) break;
    // The sets are numbered without a gap: the first number without a
    // readable file ends the list.  A name that is there but stands for no
    // regular file that can be read (a FIFO would hold the start in its
    // open; a link that leads nowhere or round in a loop) is said.
    char cause[160] = "";
    std::FILE* f = Open_Regular_File(path, "r", cause, sizeof cause);
    if (!f) {
      struct stat st {};
      // lstat looks at the link itself, not at its target, so a link that leads nowhere counts as
      // present and is reported, whereas a number that does not exist ends the list silently.
      if (lstat(path, &st) == 0)
        Message_Warning(-1, "Nationaler Anhang %s nicht lesbar: %s", path, cause);
      break;
    }
    // Tested only after a further file has been opened, so the message appears only when a set is
    // really left out, and then once until Reset_NA_Module.
    if (g_list.count >= kNA_List_Capacity) {
      std::fclose(f);
      if (!g_list_overflow_reported)
        Message_Warning(-1, "Mehr als %d nationale Anhänge, die weiteren werden nicht angezeigt"_cp,
                        kNA_List_Capacity - 2);
      g_list_overflow_reported = true;
      break;
    }
    Skip_Rest_Of_Line(f);  // the version line
    int flag = 0;
    // A set whose flag code cannot be read is still listed, with flag 0.
    if (std::fscanf(f, " %d", &flag) != 1) flag = 0;
    char name[100];
    Read_Quoted_String(f, name);
    std::fclose(f);
    char* copy = MEM_STRDUP(name);
    if (!copy) break;
    const int i = g_list.count++;
    g_list.name[i] = copy;
    g_list.flag_code[i] = flag;
    g_list.file_number[i] = n;
  }
  if (!g_active_name) Replace_Active_Name(kGermanName);
}

int Get_NA_List_Count() { return g_list.count; }

const char* Get_NA_List_Name(int i) { return i >= 0 && i < g_list.count ? g_list.name[i] : nullptr; }

int Get_NA_List_Flag_Code(int i) { return i >= 0 && i < g_list.count ? g_list.flag_code[i] : -1; }

int Get_NA_List_File_Number(int i) {
  return i >= 0 && i < g_list.count ? g_list.file_number[i] : -1;
}

// Changes the name alone. The blocks, the flag code and the load error follow only with
// Activate_NA.
void Set_Active_NA_Name(const char* name) { Replace_Active_Name(name); }

namespace {

// The list entry of the active name (the first equal one); -1 when it is
// not in the list.
int Find_Active_Entry() {
  // The first match wins, so a user's set that is also called "Deutschland" is hidden behind
  // built-in entry 1.
  for (int i = 0; g_active_name && i < g_list.count; ++i)
    if (g_list.name[i] && std::strcmp(g_list.name[i], g_active_name) == 0) return i;
  return -1;
}

const char* Builtin_File_Of(int entry) { return entry == 0 ? "Standard" : "Deutschland"; }

// The path of the set file of list entry i; "" when it cannot be named.
std::string Entry_File_Path(int entry) {
  char path[1024];
  if (!NA_Set_File_Path(g_list.file_number[entry], Builtin_File_Of(entry), path, sizeof path))
    return "";
  return path;
}

}  // namespace

int Activate_NA() {
  // Only an empty list is built here; a caller that wants new files on disk to count calls
  // Build_NA_List first, as Set_Active_NA_By_Name does.
  if (g_list.count == 0) Build_NA_List();
  int found = Find_Active_Entry();
  if (found < 0) {
    // The name itself is replaced, not just the index, so a caller can tell the fallback by
    // comparing names. Index 1 is the built-in "Deutschland".
    Replace_Active_Name(kGermanName);
    found = 1;
  }
  g_active_flag_code = g_list.flag_code[found];
  const int file_number = g_list.file_number[found];
  const char* builtin = Builtin_File_Of(found);

  // The order matters: the layout is loaded while its flag is still set, and the reset clears the
  // previous set's values before the new file is read.
  Load_Layout_If_Pending();
  Reset_Active();
  const int loaded = Load_NA_Set(file_number, builtin, &g_active);
  // Path, success and text are recorded together right after the load, because
  // Active_NA_File_Changed compares all three.
  g_source = Active_Source{};
  g_source.activated = true;
  g_source.path = Entry_File_Path(found);
  g_source.read = Loaded_NA_Set_Text(&g_source.text);
  g_load_error[0] = '\0';
  if (!loaded) {
    char path[1024];
    // With a path the cause of the failed read is given. Without one the folder variable is taken
    // to be missing, and the file number tells which: DRAM for the user's sets, DATA for the
    // built-in ones.
    if (NA_Set_File_Path(file_number, builtin, path, sizeof path))
      std::snprintf(g_load_error, sizeof g_load_error, "%s: %s", path, NA_Set_Read_Failure());
    else if (file_number != 0)
      std::snprintf(g_load_error, sizeof g_load_error, "DRAM/NADS/%d.NAD (DRAM nicht gesetzt)",
                    file_number);
    else
      std::snprintf(g_load_error, sizeof g_load_error, "DATA/NAD/%s.NAD (DATA nicht gesetzt)",
                    builtin);
    Trace_Printf("Nationaler Anhang nicht lesbar: %s\n", g_load_error);
  }
  return loaded;
}

const char* Get_Active_NA_File_Path() { return g_source.path.c_str(); }

bool Active_NA_File_Changed() {
  if (!g_source.activated) return false;
  // Found as a new activation finds it: the sets may have been renumbered,
  // the active one removed.
  Build_NA_List();
  int found = Find_Active_Entry();
  if (found < 0) found = 1;
  const std::string path = Entry_File_Path(found);
  // A different path is a change without any reading: a set that moved from 3.NAD to 2.NAD, or one
  // that is gone and would fall back to "Deutschland".
  if (path != g_source.path) return true;
  std::string text;
  const bool read = !path.empty() && Read_NA_Set_File_Text(path.c_str(), &text);
  // A file that could not be read then and cannot be read now is no change; one that has become
  // readable or unreadable is.
  return read != g_source.read || text != g_source.text;
}

const char* Get_Active_NA_Load_Error() {
  Lazy_Start();
  return g_load_error[0] ? g_load_error : nullptr;
}

const char* Get_Active_NA_Name() {
  Lazy_Start();
  return g_active_name ? g_active_name : "";
}

const char* Get_Active_NA_Display_Name() {
  const char* name = Get_Active_NA_Name();
  if (std::strcmp(name, kGermanName) == 0 || std::strcmp(name, kStandardName) == 0) return name;
  // A user's set "Nord" is shown as "Nord (benutzerdefiniert)". The text is cut to the buffer,
  // which the next such call overwrites.
  std::snprintf(g_display_name, sizeof g_display_name, "%s (benutzerdefiniert)", name);
  return g_display_name;
}

int Get_Active_NA_Flag_Code() {
  Lazy_Start();
  return g_active_flag_code;
}

// The block getters return addresses inside g_active, so a pointer stays valid over an activation,
// but the values behind it change to those of the new set.
NA_EC0_Block* Get_NA_EC0_Block() { return Lazy_Block_Start(), &g_active.ec0; }
NA_EC1_Block* Get_NA_EC1_Block() { return Lazy_Block_Start(), &g_active.ec1; }
NA_EC2_Block* Get_NA_EC2_Block() { return Lazy_Block_Start(), &g_active.ec2; }
NA_EC3_Block* Get_NA_EC3_Block() { return Lazy_Block_Start(), &g_active.ec3; }
NA_EC5_Block* Get_NA_EC5_Block() { return Lazy_Block_Start(), &g_active.ec5; }
NA_EC6_Block* Get_NA_EC6_Block() { return Lazy_Block_Start(), &g_active.ec6; }
NA_EC9_Block* Get_NA_EC9_Block() { return Lazy_Block_Start(), &g_active.ec9; }

int Get_NA_Set_Extra_Flag() {
  Lazy_Block_Start();
  return g_active.extra_flag;
}

const NA_Set_Record* Get_Active_NA_Set() {
  Lazy_Block_Start();
  return &g_active;
}

void Reset_NA_German_Cache();  // na_set_files.cpp

void Reset_NA_Module() {
  for (int i = 0; i < g_list.count; ++i) {
    MEM_FREE(g_list.name[i]);
    g_list.name[i] = nullptr;
  }
  g_list.count = 0;
  g_list_overflow_reported = false;
  MEM_FREE(g_active_name);
  g_active_name = nullptr;
  g_active_flag_code = 0;
  g_load_error[0] = '\0';
  g_source = Active_Source{};
  // The tables are freed before the record is overwritten, since their pointers would be lost with
  // it.
  Free_Wind_Snow_Tables(&g_active.ec1);
  g_active = NA_Set_Record{};
  // Back to the starting state: with no name, negative codes and the layout pending, the next
  // getter activates "Deutschland" from scratch.
  g_active.flag_code = g_active.user_set = g_active.extra_flag = -1;
  g_ec1_layout_pending = true;
  Reset_NA_German_Cache();
  Reset_App_NA_Masks();
}
