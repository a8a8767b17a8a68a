/*
 * Looks up tabulated section values by profile name, either in the table of the profile manager or
 * by binary search in the sorted file PROFIL, and keeps a list of registered names. A lookup trims
 * the name, tries a one-entry cache, then asks one of the two sources and refills the cache on
 * success. Registering runs that lookup for a new name and stores values and family under a
 * handle; the queries then answer from the list alone. The functions ending in _F convert
 * fixed-length name fields and call the same code.
 */
#include "steel/profile_catalogue.hpp"

#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "common/text.hpp"
#include "host/desktop.h"
#include "steel/profile_manager.hpp"
#include "steel/profile_table.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// One decoded record of the file: name from bytes 0 to 15, the 35 values from 16 to 155, code from
// 156 to 159, with terminators added.
struct Catalogue_Record {
  char name[16];  // cut at the first blank, terminated
  float values[kCatalogueValues];
  char code[5];
};

int Upper(int c) { return std::toupper(static_cast<unsigned char>(c)); }

// Reads record k (from 1); false on a short read.
bool Read_Record(std::FILE* file, int k, Catalogue_Record& rec) {
  unsigned char buf[kCatalogueRecordSize];
  if (std::fseek(file, static_cast<long>(k - 1) * kCatalogueRecordSize, SEEK_SET) != 0) return false;
  if (std::fread(buf, 1, sizeof buf, file) != sizeof buf) return false;
  int len = 0;
  while (len < 15 && buf[len] != ' ' && buf[len] != '\0') ++len;
  std::memcpy(rec.name, buf, static_cast<std::size_t>(len));
  rec.name[len] = '\0';
  for (int i = 0; i < kCatalogueValues; ++i) rec.values[i] = Profile_File_Float(buf + 16 + 4 * i);
  std::memcpy(rec.code, buf + 156, 4);
  rec.code[4] = '\0';
  return true;
}

// Request against a stored name: the request's characters upper-cased
// against the stored ones.  < 0 request smaller, > 0 larger, 0 equal.
int Order(const char* request, const char* stored) {
  for (int i = 0;; ++i) {
    if (request[i] == '\0') return stored[i] == '\0' ? 0 : -1;
    if (stored[i] == '\0') return 1;
    const int a = Upper(request[i]), b = static_cast<unsigned char>(stored[i]);
    if (a != b) return a < b ? -1 : 1;
  }
}

bool Equal_Ignoring_Case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Upper(*a) != Upper(*b)) return false;
  return *a == *b;
}

struct Catalogue_Cache {
  char key[37] = {};
  float values[kCatalogueValues] = {};
  char code[5] = {};
  int result = 0;
};

Catalogue_Cache g_cache;
std::vector<Registered_Profile> g_registered;

void Trim_Into(const char* name, char* target, int n) { Copy_Fit_String(name, target, n, 3); }

// Turns a name field that need not be terminated into a string. out needs room for 36 characters:
// a length of 50 is cut to 35, a negative one gives an empty string.
void Fixed_Field(const char* field, int len, char* out) {
  int n = len < 0 ? 0 : (len > 35 ? 35 : len);
  int k = 0;
  while (k < n && field[k] != '\0') ++k;
  std::memcpy(out, field, static_cast<std::size_t>(k));
  out[k] = '\0';
}

// Writes exactly n values, even when the caller's array is longer than a catalogue row: with n =
// 40 the last five become 0.
void Copy_Values(const float* from, float* values, int n) {
  if (!values || n < 1) return;
  for (int i = 0; i < n; ++i) values[i] = i < kCatalogueValues ? from[i] : 0.0f;
}

}  // namespace

float Profile_File_Float(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}


int Search_Catalogue_File(char* name, std::FILE* file, int n, float* values, char* code) {
  auto fail = [&]() {
    if (values) std::memset(values, 0, sizeof(float) * kCatalogueValues);
    if (code) std::memcpy(code, "ERR", 4);
    return 0;
  };
  if (!name || !file) return fail();
  if (char* blank = std::strchr(name, ' ')) *blank = '\0';
  if (name[0] == '\0') return fail();
  // The file's whole records decide, whatever count the caller assumes.
  (void)n;
  if (std::fseek(file, 0, SEEK_END) != 0) return fail();
  const long size = std::ftell(file);
  if (size < 0) return fail();
  const long count = size / kCatalogueRecordSize;
  // A match, if there is one, stays within lo..hi. With 5 records the first probe is 3; a smaller
  // request sets hi to 2 and probes 1 next. An empty file skips the loop and fails.
  long lo = 1, hi = count;
  Catalogue_Record rec;
  while (lo <= hi) {
    const long mid = lo + (hi - lo) / 2;
    if (!Read_Record(file, static_cast<int>(mid), rec)) return fail();
    // Equality ignores case on both sides and is tested before the order, so Order just has to
    // choose the half to go on with.
    if (Equal_Ignoring_Case(name, rec.name)) {
      if (values) std::memcpy(values, rec.values, sizeof rec.values);
      if (code) std::memcpy(code, rec.code, 5);
      std::fseek(file, (mid - 1) * kCatalogueRecordSize, SEEK_SET);
      return static_cast<int>(mid);
    }
    if (Order(name, rec.name) < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return fail();
}

int Is_Unknown_Catalogue_Profile(char* name, std::FILE* file, int n, float* values, char* code) {
  return Search_Catalogue_File(name, file, n, values, code) < 1 ? 1 : 0;
}

int Find_Catalogue_Profile(const char* name, float* values, char* code) {
  char key[37];
  Trim_Into(name, key, sizeof key);
  // An empty key marks the cache as unused, so an empty request must not match it. A hit is
  // answered without asking which source is in use.
  if (g_cache.key[0] != '\0' && std::strcmp(key, g_cache.key) == 0) {
    if (values) std::memcpy(values, g_cache.values, sizeof g_cache.values);
    if (code) std::memcpy(code, g_cache.code, 5);
    return g_cache.result;
  }
  int result = 0;
  float found[kCatalogueValues] = {};
  char found_code[5] = "ERR";
  if (Is_Profile_Manager_2_Available()) {
    result = Find_Table_Catalogue_Values(key, found, found_code);
    if (values) std::memcpy(values, found, sizeof found);
    if (code) std::memcpy(code, found_code, 5);
  } else {
    // Without a usable folder, path or file the result is 0, the cache is emptied, and values and
    // code stay as the caller passed them.
    const char* data = QMTGetEnv("DATA");
    if (!data || !*data) {
      g_cache.key[0] = '\0';
      return 0;
    }
    char path[1024];
    // snprintf returns the length of the whole path, so 1024 or more means it was cut and must not
    // be opened.
    if (std::snprintf(path, sizeof path, "%s/PROFIL", data) >= static_cast<int>(sizeof path)) {
      g_cache.key[0] = '\0';
      return 0;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
      g_cache.key[0] = '\0';
      return 0;
    }
    // The search cuts its name in place, so it gets a copy; key has to stay whole for the cache.
    char request[37];
    std::memcpy(request, key, sizeof request);
    result = Search_Catalogue_File(request, file, 2364, found, found_code);
    std::fclose(file);
    if (values) std::memcpy(values, found, sizeof found);
    if (code) std::memcpy(code, found_code, 5);
  }
  if (result > 0) {
    std::memcpy(g_cache.key, key, sizeof key);
    std::memcpy(g_cache.values, found, sizeof found);
    std::memcpy(g_cache.code, found_code, 5);
    g_cache.result = result;
  } else {
    g_cache.key[0] = '\0';
  }
  return result;
}

// Asks the profile table for a family letter first; a letter not listed falls through to the rules
// on the name. The two sets of letters differ: R from the table is a hollow section, a name
// starting with R is a tube unless its second letter is R too.
int Get_Profile_Family(const char* name) {
  if (!name) return 0;
  if (Is_Profile_Manager_2_Available()) {
    char key[36];
    Trim_Into(name, key, sizeof key);
    switch (Profile_Table_Family_Letter(key)) {
      case 'D': return PROFILE_I;
      case 'F': return PROFILE_FLAT;
      case 'K': return PROFILE_TUBE;
      case 'L': return PROFILE_L;
      case 'O': return PROFILE_ROUND;
      case 'R': return PROFILE_HOLLOW;
      case 'T': return PROFILE_T;
      case 'U': return PROFILE_U;
      case 'Z': return PROFILE_Z;
      default: break;
    }
  }
  const int c = static_cast<unsigned char>(name[0]);
  if (c == 0xAB) return PROFILE_T;
  const int second = name[0] ? Upper(name[1]) : 0;
  switch (Upper(c)) {
    case '1':
    case 'T': return PROFILE_T;
    case 'C':
    case 'U': return PROFILE_U;
    case 'D':
    case 'H':
    case 'I':
    case 'S':
    case 'W': return PROFILE_I;
    case 'F': return PROFILE_FLAT;
    case 'L': return PROFILE_L;
    case 'M': return PROFILE_HOLLOW;
    case 'Q': return second == 'R' ? PROFILE_HOLLOW : 0;
    case 'R': return second == 'R' ? PROFILE_HOLLOW : PROFILE_TUBE;
    case 'Z': return PROFILE_Z;
    default: return 0;
  }
}

// Returns the handle of a name already listed, otherwise looks it up and appends it; 0 means not
// found or out of memory. Handles are the base plus the position from 1, so the first is 0x20001.
// Entries must not be removed or reordered, or handles already given out would lead to other
// profiles.
int Register_Profile(const char* name) {
  char key[36];
  Trim_Into(name, key, sizeof key);
  for (const Registered_Profile& p : g_registered)
    if (std::strcmp(p.name, key) == 0) return p.handle;
  Registered_Profile entry{};
  char code[5];
  if (Find_Catalogue_Profile(key, entry.values, code) < 1) return 0;
  std::memcpy(entry.name, key, sizeof key);
  entry.family = Get_Profile_Family(key);
  entry.handle = kRegisteredHandleBase + static_cast<std::int32_t>(g_registered.size()) + 1;
  try {
    if (g_registered.size() == g_registered.capacity()) g_registered.reserve(g_registered.size() + 10);
    g_registered.push_back(entry);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return entry.handle;
}

int Get_Registered_Profile(const char* name, float* values, int n, std::int32_t* family) {
  char key[36];
  Trim_Into(name, key, sizeof key);
  for (const Registered_Profile& p : g_registered) {
    if (std::strcmp(p.name, key) != 0) continue;
    Copy_Values(p.values, values, n);
    if (family) *family = p.family;
    return p.handle;
  }
  return 0;
}

int Get_Registered_Profile_By_Handle(int handle, char* name_out, int size, float* values, int n,
                                     std::int32_t* family) {
  // Undoes the numbering of Register_Profile: 0x20003 gives k = 3 and index 2.
  const long k = static_cast<long>(handle) - kRegisteredHandleBase;
  if (k < 1 || k > static_cast<long>(g_registered.size())) return 0;
  const Registered_Profile& p = g_registered[static_cast<std::size_t>(k - 1)];
  if (name_out && size >= 1) std::snprintf(name_out, static_cast<std::size_t>(size), "%s", p.name);
  Copy_Values(p.values, values, n);
  if (family) *family = p.family;
  return p.handle;
}

// Serves the profile table alone: without the profile manager the result is -1 and nothing else is
// written. values changes just when a profile is found.
void Find_Catalogue_Profile_F(int* result, const char* name, float* values, char* code, int name_len) {
  if (!Is_Profile_Manager_2_Available()) {
    *result = -1;
    return;
  }
  char text[36];
  Fixed_Field(name, name_len, text);
  float found[kCatalogueValues];
  const int r = Find_Catalogue_Profile(text, found, code);
  if (r > 0 && values) std::memcpy(values, found, sizeof found);
  *result = r;
}

void Register_Profile_F(int* result, const char* name, int name_len) {
  char text[36];
  Fixed_Field(name, name_len, text);
  *result = Register_Profile(text);
}

void Get_Registered_Profile_F(int* result, const char* name, float* values, const int* n, std::int32_t* family,
                              int name_len) {
  char text[36];
  Fixed_Field(name, name_len, text);
  *result = Get_Registered_Profile(text, values, *n, family);
}

void Get_Registered_Profile_By_Handle_F(int* result, const int* handle, char* name, float* values, const int* n,
                                        std::int32_t* family, int name_len) {
  char text[36];
  *result = Get_Registered_Profile_By_Handle(*handle, text, sizeof text, values, *n, family);
  // The caller's field gets blanks instead of a terminator: IPE80 in a field of 8 is followed by
  // three. With an unknown handle the field is left alone.
  if (*result && name && name_len > 0) {
    const int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < name_len; ++i) name[i] = i < len ? text[i] : ' ';
  }
}
