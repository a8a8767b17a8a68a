/*
 * Builds the names of a run's work files from one path prefix and opens, tests, copies, renames
 * and deletes the files by suffix. Set_Base_Path has to come first, since the names are formed
 * from the prefix it stores. A name that does not fit makes the operation fail before it touches a
 * file. Temporary files are separate: their streams live in a small table that ties each to its
 * path, so that closing one also removes its file.
 */
#include "common/workfiles.hpp"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/host_calls.hpp"
#include "common/replacing_file.hpp"

// The suffixes of process number 0, in force until Set_Work_File_Suffixes replaces them.
Work_File_Suffix_Set Work_File_Suffixes = {"_00.INP", "_00.UVD", "_00.ERR", "_00.UVB",
                                            "_00.TXT", "_00.LCK", "_00.SAV"};
char Private_Data_Path[kBaseNameMax + 1] = "";

namespace {

char g_prefix[kBaseNameMax + 1] = "";
int g_prefix_len = 0;
char g_folder[kBaseNameMax + 1] = "";
char g_name[kBaseNameMax + 1] = "";

// A null stream marks a free slot; the path is kept because the file has to be removed by name
// once its stream is closed.
struct Temp_File_Slot {
  FILE* stream;
  char path[kBaseNameMax + 1];
};
// At most five temporary files are open at once; Open_Temp_File gives null for a sixth.
Temp_File_Slot g_temp[5] = {};

bool Is_Separator(char c) { return c == '/' || c == '\\'; }

// prefix + suffix into buffer of n bytes; false when it does not fit.
bool Join(char* buffer, const char* suffix, int n) {
  if (suffix == nullptr) suffix = "";
  // snprintf returns the length the whole name needs, so a result of n or more means it was cut.
  // With n = 261 a name of 260 characters passes and one of 261 is refused.
  int len = std::snprintf(buffer, static_cast<std::size_t>(n), "%s%s", g_prefix, suffix);
  return len >= 0 && len < n;
}

// The name for an operation, or null when it is too long.
bool Name(char (&buffer)[kBaseNameMax + 1], const char* suffix) {
  return Join(buffer, suffix, kBaseNameMax + 1);
}

}  // namespace

// Number 7 gives "_07.INP". The two digits are a minimum, so 100 gives "_100.INP".
void Set_Work_File_Suffixes(int process_number) {
  Work_File_Suffix_Set& s = Work_File_Suffixes;
  std::snprintf(s.inp, sizeof s.inp, "_%02d.INP", process_number);
  std::snprintf(s.uvd, sizeof s.uvd, "_%02d.UVD", process_number);
  std::snprintf(s.err, sizeof s.err, "_%02d.ERR", process_number);
  std::snprintf(s.uvb, sizeof s.uvb, "_%02d.UVB", process_number);
  std::snprintf(s.txt, sizeof s.txt, "_%02d.TXT", process_number);
  std::snprintf(s.lck, sizeof s.lck, "_%02d.LCK", process_number);
  std::snprintf(s.sav, sizeof s.sav, "_%02d.SAV", process_number);
}

int Longest_Work_File_Suffix() {
  const Work_File_Suffix_Set& s = Work_File_Suffixes;
  std::size_t n = 0;
  for (const char* suffix : {s.inp, s.uvd, s.err, s.uvb, s.txt, s.lck, s.sav}) n = std::max(n, std::strlen(suffix));
  return static_cast<int>(n);
}

void Set_Private_Data_Path(const char* path) {
  std::snprintf(Private_Data_Path, sizeof Private_Data_Path, "%s", path ? path : "");
}

// Points into the path passed in, so the result lives as long as that does. A path that ends in a
// separator gives the empty text, which Delete_Base_Files relies on to detect a prefix without a
// name.
const char* Path_Name_Part(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (Is_Separator(*p)) name = p + 1;
  return name;
}

const char* Set_Base_Path(const char* identifier) {
  std::snprintf(g_prefix, sizeof g_prefix, "%s", identifier ? identifier : "");
  g_prefix_len = static_cast<int>(std::strlen(g_prefix));
  const char* sep = nullptr;
  const char* colon = nullptr;
  for (const char* p = g_prefix; *p; ++p) {
    if (Is_Separator(*p)) sep = p;
    if (*p == ':') colon = p;
  }
  // The last separator decides: "C:\data\wall" gives the folder "C:\data". With a colon alone the
  // colon stays, so "C:wall" gives "C:"; a bare name takes the current directory.
  if (sep != nullptr) {
    std::snprintf(g_folder, sizeof g_folder, "%.*s", static_cast<int>(sep - g_prefix), g_prefix);
  } else if (colon != nullptr) {
    std::snprintf(g_folder, sizeof g_folder, "%.*s", static_cast<int>(colon - g_prefix + 1), g_prefix);
  } else {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr)
      std::snprintf(g_folder, sizeof g_folder, "%.*s", kBaseNameMax, cwd);
    else
      g_folder[0] = '\0';
  }
  return g_prefix;
}

const char* Get_Base_Path() { return g_prefix; }
const char* Get_Base_Folder() { return g_folder; }

char* Build_Base_Name(char* buffer, const char* suffix, int n) {
  if (buffer == nullptr || n < 1) return nullptr;
  return Join(buffer, suffix, n) ? buffer : nullptr;
}

char* Make_Base_Name(const char* suffix) { return Name(g_name, suffix) ? g_name : nullptr; }

FILE* Open_Base_File(const char* suffix, const char* mode) {
  char name[kBaseNameMax + 1];
  if (!Name(name, suffix)) return nullptr;
  return std::fopen(name, mode);
}

// A stat that fails for whatever reason counts as not there, and a folder of that name counts as
// there.
bool Base_File_Exists(const char* suffix) {
  char name[kBaseNameMax + 1];
  if (!Name(name, suffix)) return false;
  struct stat st;
  return stat(name, &st) == 0;
}

int Remove_Base_File(const char* suffix) {
  char name[kBaseNameMax + 1];
  if (!Name(name, suffix)) return -1;
  return std::remove(name);
}

bool Copy_Base_File(const char* source_suffix, const char* target_suffix, int flag) {
  char source[kBaseNameMax + 1], target[kBaseNameMax + 1];
  if (!Name(source, source_suffix) || !Name(target, target_suffix)) return false;
  return Host_Copy_File(source, target, flag) != 0;
}

// On POSIX systems rename replaces an existing target and fails across file systems, so the new
// name must lie on the same one.
bool Rename_Base_File(const char* old_suffix, const char* new_suffix) {
  char from[kBaseNameMax + 1], to[kBaseNameMax + 1];
  if (!Name(from, old_suffix) || !Name(to, new_suffix)) return false;
  return std::rename(from, to) == 0;
}

int Delete_Base_Files(const char* pattern) {
  char name[kBaseNameMax + 1];
  if (!Name(name, pattern)) return -1;
  // Without a prefix the pattern would reach every file of the folder.
  if (g_prefix_len == 0 || Path_Name_Part(g_prefix)[0] == '\0') return -1;
  const char* name_part = Path_Name_Part(name);
  const char* prefix_name = Path_Name_Part(g_prefix);
  std::size_t prefix_name_len = std::strlen(prefix_name);
  char folder[kBaseNameMax + 1];
  if (name_part == name)
    std::snprintf(folder, sizeof folder, ".");
  else
    std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(name_part - name - 1), name);
  // A prefix directly under the root, such as "/wall", leaves an empty folder text here, which
  // opendir would not find.
  if (folder[0] == '\0') std::snprintf(folder, sizeof folder, "/");
  DIR* dir = opendir(folder);
  // A folder that cannot be opened counts as no matching files, unlike the -1 for a refused name.
  if (dir == nullptr) return 0;
  int count = 0;
  while (dirent* entry = readdir(dir)) {
    const char* file = entry->d_name;
    // fnmatch would read a wildcard inside the prefix itself as one. This literal comparison comes
    // first, so that with the prefix "a*b" a file "axb.tmp" is left alone.
    if (std::strncmp(file, prefix_name, prefix_name_len) != 0) continue;
    if (fnmatch(name_part, file, 0) != 0) continue;
    char full[kBaseNameMax + 1];
    int len = std::snprintf(full, sizeof full, "%s/%s", folder, file);
    if (len < 0 || len > kBaseNameMax) continue;
    // Counts the matching names, whether or not the removal succeeds.
    ++count;
    std::remove(full);
  }
  closedir(dir);
  return count;
}

char* Make_Temp_File_Name(char* buffer) {
  if (buffer == nullptr) return nullptr;
  const char* folder = Host_Get_Env("TEMP");
  if (folder == nullptr || folder[0] == '\0') folder = P_tmpdir;
  char name[kBaseNameMax + 1];
  // Reading the last character needs a folder text that is not empty, which the fallback to
  // P_tmpdir ensures.
  const char* sep = Is_Separator(folder[std::strlen(folder) - 1]) ? "" : "/";
  int len = std::snprintf(name, sizeof name, "%s%sQMTXXXXXX", folder, sep);
  if (len < 0 || len > kBaseNameMax) return nullptr;
  // mkstemp fills in the X characters and creates the file in one step, so no other process can
  // take the name in between. The descriptor is closed at once because callers want the name.
  int fd = mkstemp(name);
  if (fd < 0) return nullptr;
  close(fd);
  // The caller's buffer is written only after the file exists; on a failure it stays as it was.
  std::memcpy(buffer, name, static_cast<std::size_t>(len) + 1);
  return buffer;
}

FILE* Open_Temp_File(const char* mode) {
  for (Temp_File_Slot& slot : g_temp) {
    if (slot.stream != nullptr) continue;
    if (Make_Temp_File_Name(slot.path) == nullptr) return nullptr;
    slot.stream = std::fopen(slot.path, mode);
    // The file already exists when fopen fails, so it is removed here; the null stream leaves the
    // slot free.
    if (slot.stream == nullptr) std::remove(slot.path);
    return slot.stream;
  }
  return nullptr;
}

bool Close_Temp_File(FILE* stream) {
  if (stream == nullptr) return false;
  for (Temp_File_Slot& slot : g_temp) {
    // A stream that is not in the table is not closed, and the result is false.
    if (slot.stream != stream) continue;
    // fclose writes out what is still buffered, so its failure is reported; the slot is freed and
    // the file removed either way.
    bool ok = std::fclose(stream) == 0;
    slot.stream = nullptr;
    std::remove(slot.path);
    return ok;
  }
  return false;
}

int Remove_Abandoned_Base_Temps(const char* suffix) {
  char name[kBaseNameMax + 1];
  // An empty prefix or a name that is too long gives 0 without a search.
  if (Get_Base_Path()[0] == '\0' || !Build_Base_Name(name, suffix, sizeof name)) return 0;
  return Remove_Abandoned_Temps(name);
}
