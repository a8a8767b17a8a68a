// National-annex set files "NAD/Version 1", the cached built-in set
// "Deutschland" and the migration of the older single file.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "annex/na_paths.hpp"
#include "annex/na_set.hpp"
#include "common/messages.hpp"
#include "common/text.hpp"

namespace {

NA_Set_Record g_german_cache{};
bool g_german_loaded = false;

// Cuts a name read from a file (up to 99 characters) to the record's field.
void Set_Name_(NA_Set_Record* set, const char* name) {
  Copy_Cut_String(set->name, name, sizeof set->name);
}

// Read_NA_File's work; full_name receives the name as it stands in the
// file (100 bytes), which the record can hold only cut.
int Read_NA_File_(std::FILE* f, NA_Set_Record* set, char* full_name) {
  if (full_name) full_name[0] = '\0';
  if (!f || !set) return 0;
  int version = 0;
  if (std::fscanf(f, "NAD/Version %d", &version) != 1) return 0;
  int flag = 0;
  if (std::fscanf(f, "%d", &flag) == 1) set->flag_code = flag;
  char name[100];
  Read_Quoted_String(f, name);
  Set_Name_(set, name);
  if (full_name) std::memcpy(full_name, name, sizeof name);
  int extra = 0;
  if (std::fscanf(f, "%d", &extra) == 1) set->extra_flag = extra;

  if (Find_Keyword_Line("#EC0", f, nullptr)) Read_NA_EC0_Block(f, &set->ec0, 1);
  if (Find_Keyword_Line("#EC2", f, nullptr)) Read_NA_EC2_Block(f, &set->ec2);
  if (Find_Keyword_Line("#EC3", f, nullptr)) Read_NA_EC3_Block(f, &set->ec3, 1);
  if (Find_Keyword_Line("#EC5", f, nullptr)) Read_NA_EC5_Block(f, &set->ec5, 1);
  if (Find_Keyword_Line("#EC6", f, nullptr)) Read_NA_EC6_Block(f, &set->ec6);
  if (Find_Keyword_Line("#EC9", f, nullptr)) Read_NA_EC9_Block(f, &set->ec9);
  return 1;
}

bool User_Set_Path(char* path, std::size_t size, const char* dram, int n) {
  return NA_Format_Path(path, size, "%s/NADS/%d.NAD", dram, n);
}

bool Exists_(const char* path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Writes the set to path through a temporary file in the same folder that
// replaces path only when every write and the close succeeded.
bool Write_Set_File(const char* path, const NA_Set_Record* set) {
  char temp[1100];
  if (!NA_Format_Path(temp, sizeof temp, "%s.tmp", path)) return false;
  std::FILE* f = std::fopen(temp, "w");
  if (!f) return false;
  Write_NA_File(f, set);
  const bool write_failed = std::ferror(f) != 0;
  const bool close_failed = std::fclose(f) != 0;
  if (write_failed || close_failed || std::rename(temp, path) != 0) {
    std::remove(temp);
    return false;
  }
  return true;
}

}  // namespace

void Reset_NA_German_Cache() {
  g_german_cache = NA_Set_Record{};
  g_german_loaded = false;
}

void Write_NA_File(std::FILE* f, const NA_Set_Record* set) {
  if (!f || !set) return;
  std::fprintf(f, "NAD/Version 1\n\n");
  std::fprintf(f, " %d \xAE%s\xAF %d\n", static_cast<int>(set->flag_code), set->name,
               static_cast<int>(set->extra_flag));
  std::fputs("\n\n#EC0\n", f);
  Write_NA_EC0_Block(f, &set->ec0);
  std::fputs("\n\n#EC2\n", f);
  Write_NA_EC2_Block(f, &set->ec2);
  std::fputs("\n\n#EC3\n", f);
  Write_NA_EC3_Block(f, &set->ec3);
  std::fputs("\n\n#EC5\n", f);
  Write_NA_EC5_Block(f, &set->ec5);
  std::fputs("\n\n#EC6\n", f);
  Write_NA_EC6_Block(f, &set->ec6);
  std::fputs("\n\n#EC9\n", f);
  Write_NA_EC9_Block(f, &set->ec9);
}

int Read_NA_File(std::FILE* f, NA_Set_Record* set) { return Read_NA_File_(f, set, nullptr); }

bool NA_Set_File_Path(int n, const char* builtin_name, char* path, std::size_t size) {
  if (!path || size == 0) return false;
  path[0] = '\0';
  if (n != 0) {
    const char* dram = NA_Folder("DRAM");
    return dram && User_Set_Path(path, size, dram, n);
  }
  const char* data = NA_Folder("DATA");
  return data && builtin_name && NA_Format_Path(path, size, "%s/NAD/%s.NAD", data, builtin_name);
}

int Load_NA_Set(int n, const char* builtin_name, NA_Set_Record* set) {
  if (!set) return 0;
  char path[1024];
  if (!NA_Set_File_Path(n, builtin_name, path, sizeof path)) return 0;
  std::FILE* f = std::fopen(path, "r");
  if (!f) return 0;
  char full_name[100];
  const int ok = Read_NA_File_(f, set, full_name);
  std::fclose(f);
  if (!ok) return 0;

  set->user_set = n > 0 ? 1 : 0;
  Load_EC1_Values(n, full_name, &set->ec1);
  const int extra = set->extra_flag;
  Set_EC1_Variant(&set->ec1, extra);
  Set_NA_EC2_Variant(&set->ec2, extra);
  Set_NA_EC3_Variant(&set->ec3, extra);
  Set_NA_EC5_Variant(&set->ec5, extra);
  Set_NA_EC6_Variant(&set->ec6, extra);
  Set_NA_EC9_Extra(&set->ec9, extra);
  return 1;
}

int Save_User_NA_Set(int n, const NA_Set_Record* set) {
  const char* dram = NA_Folder("DRAM");
  char path[1024];
  if (!dram || n < 1 || !User_Set_Path(path, sizeof path, dram, n)) return -1;
  if (set) return Write_Set_File(path, set) ? 0 : -1;

  if (std::remove(path) != 0) return -1;
  // The list ends at the first missing number: the later files move down.
  for (int k = n + 1;; ++k) {
    char from[1024], to[1024];
    if (!User_Set_Path(from, sizeof from, dram, k) ||
        !User_Set_Path(to, sizeof to, dram, k - 1) || !Exists_(from))
      break;
    if (std::rename(from, to) != 0) return -1;
  }
  return 0;
}

void Export_Active_NA_Set(const char* path) {
  if (!path) return;
  const NA_Set_Record* active = Get_Active_NA_Set();
  char target[1100];
  if (!NA_Format_Path(target, sizeof target, "%s_EC2.NAD", path)) return;
  std::FILE* f = std::fopen(target, "w");
  if (!f) return;
  Write_NA_File(f, active);
  std::fclose(f);
}

void Copy_German_NA_EC2(NA_EC2_Block* block) {
  if (!block) return;
  if (!g_german_loaded) {
    Init_NA_EC2_Block(block);
    // Start from the Eurocode values, so that a missing or damaged file
    // never leaves partial factors of zero.
    Reset_NA_Set(&g_german_cache);
    if (!Load_NA_Set(0, "Deutschland", &g_german_cache)) {
      Reset_NA_Set(&g_german_cache);
      Message_Warning(-1, "Nationaler Anhang \"Deutschland\" nicht lesbar, es gelten die "
                          "EC-Standardparameter");
    }
    g_german_loaded = true;
  }
  Copy_NA_EC2_Block(block, &g_german_cache.ec2);
}

void Safeguard_Proper_Version() {
  const char* dram = NA_Folder("DRAM");
  if (!dram) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 1);
    return;
  }
  char folder[1024];
  if (!NA_Format_Path(folder, sizeof folder, "%s/NADS", dram)) return;
  if (Exists_(folder)) return;
  std::error_code ec;
  if (!std::filesystem::create_directory(folder, ec) || ec) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 2);
    return;
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 3);
    return;
  }

  char old_path[1024];
  if (!NA_Format_Path(old_path, sizeof old_path, "%s/NADs-EC2.DEF", dram)) return;
  std::FILE* f = std::fopen(old_path, "r");
  if (!f) return;

  int n = 1;
  char line[301];
  while (std::fgets(line, sizeof line, f)) {
    const size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] != '\n') Skip_Rest_Of_Line(f);
    if (std::strncmp(line, "#NAD", 4) != 0) continue;

    NA_Set_Record set;
    std::memset(&set, 0, sizeof set);
    Reset_NA_Set(&set);
    int flag = 0;
    if (std::fscanf(f, " %d", &flag) != 1) flag = 0;
    char name[100];
    Read_Quoted_String(f, name);
    Read_NA_EC2_Block(f, &set.ec2);
    Read_NA_EC3_Block(f, &set.ec3, 0);
    Read_NA_EC5_Block(f, &set.ec5, 0);
    Read_NA_EC0_Block(f, &set.ec0, 0);
    set.flag_code = flag;
    set.extra_flag = 0;
    Set_Name_(&set, name);

    char path[1024];
    const char* again = NA_Folder("DRAM");
    // A record that cannot be written takes no number, so the numbering
    // stays without gaps.
    if (again && User_Set_Path(path, sizeof path, again, n) && Write_Set_File(path, &set)) ++n;
  }
  std::fclose(f);
}
