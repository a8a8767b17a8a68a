/*
 * Finds profiles by name or designation, ignoring case, and rearranges their values into the
 * layouts that callers use. Find_Profile_Table_Entry searches the linked list from g_head to
 * g_tail; on a miss Load_Profile_Table reads ProfilData.bin and the new record is appended, from
 * then on owned by the list. The short record, the catalogue values and the family letter of a
 * table profile come through this lookup. Get_Short_Profile scans the file PROFIL instead when the
 * profile manager 2 is not available.
 */
#include "steel/profile_table.hpp"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <new>

#include "common/text.hpp"
#include "host/desktop.h"
#include "steel/profile_catalogue.hpp"
#include "steel/profile_manager.hpp"

namespace {

// Indexed by the family code of the record: 0 is 'D', 9 is 'O'. Codes from 10 on give family 0.
constexpr char kFamilyLetters[10] = {'D', 'U', 'T', 'L', 'R', 'K', 'Z', 'E', 'F', 'O'};

Profile_Table_Record* g_head = nullptr;
Profile_Table_Record* g_tail = nullptr;
// Get_Short_Profile returns a pointer to this one object, so a later successful call overwrites
// what an earlier one returned.
Profile_Short_Record g_short;

int Upper(int c) { return std::toupper(static_cast<unsigned char>(c)); }

bool Equal_Ignoring_Case(const char* a, const char* b) {
  // Null equals nothing, not even null, so a record without a name or designation cannot match.
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (Upper(*a) != Upper(*b)) return false;
  // True only if both texts end together, which rules out a mere prefix.
  return *a == *b;
}

// Orders by upper-case characters; the binary search in Load_Profile_Table needs the file sorted
// in this order.
int Compare_Ignoring_Case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int x = Upper(*a), y = Upper(*b);
    if (x != y || x == 0) return x - y;
  }
}

// The texts in the file carry no terminator, so one is added. An empty text becomes null, and so
// does a failed allocation.
char* Copy_Text(const unsigned char* text, int len) {
  if (len <= 0) return nullptr;
  char* s = new (std::nothrow) char[static_cast<std::size_t>(len) + 1];
  if (!s) return nullptr;
  std::memcpy(s, text, static_cast<std::size_t>(len));
  s[len] = '\0';
  return s;
}

void Free_Texts(Profile_Table_Record* r) {
  delete[] r->name;
  delete[] r->designation;
  // Clearing the pointers makes a second call harmless. That matters when a read fails after the
  // old texts were freed and the record is freed later.
  r->name = r->designation = nullptr;
}

bool Open_Table(std::FILE** file) {
  const char* data = QMTGetEnv("DATA");
  if (!data || !*data) return false;
  char path[1024];
  if (std::snprintf(path, sizeof path, "%s/ProfilData.bin", data) >= static_cast<int>(sizeof path)) return false;
  *file = std::fopen(path, "rb");
  return *file != nullptr;
}

bool Read_At(std::FILE* file, long index, Profile_Table_Record* r) {
  if (std::fseek(file, index * kProfileTableRecordSize, SEEK_SET) != 0) return false;
  // Read_Profile_Table_Record overwrites the text pointers without freeing them, so the old texts
  // must go first.
  Free_Texts(r);
  return Read_Profile_Table_Record(file, r) == 1;
}

}  // namespace

int Read_Profile_Table_Record(std::FILE* file, Profile_Table_Record* record) {
  if (!file || !record) return 0;
  // 44 head bytes and 39 values of 4 bytes make up the 200 bytes of a record.
  unsigned char head[44];
  if (std::fread(head, 1, sizeof head, file) != sizeof head) return 0;
  const int l1 = head[1], l2 = head[2];
  // A damaged record whose texts would run past the 39 text bytes is refused.
  if (l1 + l2 > 39) return 0;
  unsigned char values[4 * kProfileTableValues];
  if (std::fread(values, 1, sizeof values, file) != sizeof values) return 0;
  const int family_code = head[0] >> 4;
  const int rotation = (head[0] & 0x0F) % 8;
  unsigned char* text = head + 5;
  // Turns each byte right by the rotation: with rotation 3 the byte 0x0A becomes 0x41, the letter
  // A.
  for (int i = 0; i < l1 + l2; ++i)
    text[i] = static_cast<unsigned char>(rotation ? (text[i] >> rotation) | (text[i] << (8 - rotation)) : text[i]);
  record->family = family_code < 10 ? kFamilyLetters[family_code] : 0;
  record->kind = head[3];
  record->attr_b7 = (head[4] >> 7) & 1;
  record->attr_b6 = (head[4] >> 6) & 1;
  record->attr_b35 = (head[4] >> 3) & 7;
  record->attr_b02 = head[4] & 7;
  record->name = Copy_Text(text, l1);
  record->designation = Copy_Text(text + l1, l2);
  for (int i = 0; i < kProfileTableValues; ++i) record->values[i] = Profile_File_Float(values + 4 * i);
  record->values[12] *= 0.1f;
  record->values[13] *= 0.1f;
  // The width becomes that over both flanges, the web counted once: 10 and 1 give 19.
  // Make_Section_Type_Key does the same for its Z sections.
  if (record->family == 'Z') record->values[1] = 2 * record->values[1] - record->values[2];
  return 1;
}

void Free_Profile_Table_Record(Profile_Table_Record* record) {
  if (!record) return;
  Free_Texts(record);
  delete record;
}

Profile_Table_Record* Load_Profile_Table(const char* key) {
  if (!key) return nullptr;
  std::FILE* file = nullptr;
  if (!Open_Table(&file)) return nullptr;
  Profile_Table_Record* r = new (std::nothrow) Profile_Table_Record{};
  if (!r) {
    std::fclose(file);
    return nullptr;
  }
  auto found = [&]() {
    std::fclose(file);
    r->next = nullptr;
    return r;
  };
  // The first and last records are tried on their own because the bisection does not test the last
  // one and stops at once if its first midpoint is 0.
  bool ok = Read_At(file, 0, r);
  if (ok && Equal_Ignoring_Case(r->name, key)) return found();
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long p = std::ftell(file) - kProfileTableRecordSize;
    if (p >= 0) {
      const long last = p / kProfileTableRecordSize;
      if (Read_At(file, last, r) && Equal_Ignoring_Case(r->name, key)) return found();
      // Ends when the midpoint repeats. With last = 5 and the key at index 3, mid is 2, then lo =
      // 2 gives mid = 3 and the match.
      long lo = 0, hi = last, previous = 0;
      for (;;) {
        const long mid = (lo + hi) / 2;
        if (mid == previous) break;
        if (!Read_At(file, mid, r)) break;
        if (Equal_Ignoring_Case(r->name, key)) return found();
        // A record without a name counts as lying behind the key.
        if (r->name && Compare_Ignoring_Case(r->name, key) < 0)
          lo = mid;
        else
          hi = mid;
        previous = mid;
      }
    }
  }
  // Not by name: a designation may match.
  if (std::fseek(file, 0, SEEK_SET) == 0) {
    // Reads the file from its start up to the first match or the first unreadable record, so an
    // unknown key costs a full pass.
    for (;;) {
      Free_Texts(r);
      if (Read_Profile_Table_Record(file, r) != 1) break;
      if (Equal_Ignoring_Case(r->designation, key)) return found();
    }
  }
  Free_Profile_Table_Record(r);
  std::fclose(file);
  return nullptr;
}

const Profile_Table_Record* Find_Profile_Table_Entry(const char* key) {
  if (!key) return nullptr;
  for (const Profile_Table_Record* r = g_head; r; r = r->next)
    if (Equal_Ignoring_Case(r->name, key) || Equal_Ignoring_Case(r->designation, key)) return r;
  // A miss is not remembered: the same unknown key searches the file again next time.
  Profile_Table_Record* r = Load_Profile_Table(key);
  if (!r) return nullptr;
  r->next = nullptr;
  if (g_tail)
    g_tail->next = r;
  else
    g_head = r;
  g_tail = r;
  return r;
}

int Get_Profile_Table_Short(const char* key, Profile_Short_Record* out) {
  const Profile_Table_Record* r = Find_Profile_Table_Entry(key);
  if (!r || !out) return 0;
  std::memset(out, 0, sizeof *out);
  out->family = static_cast<char>(r->family);
  // Value 9 of the table is left out, so the later ones move down by one: table value 10 lands in
  // slot 9 and value 27 in slot 26.
  for (int i = 0; i < 9; ++i) out->values[i] = r->values[i];
  for (int i = 10; i < 28; ++i) out->values[i - 1] = r->values[i];
  std::snprintf(out->designation, sizeof out->designation, "%s", r->designation ? r->designation : "neues Profil   ");
  return 1;
}

const Profile_Short_Record* Get_Short_Profile(const char* key) {
  if (!key) return nullptr;
  if (Is_Profile_Manager_2_Available()) return Get_Profile_Table_Short(key, &g_short) ? &g_short : nullptr;
  // Catalogue file: the whole name cut at its first blank, as the catalogue
  // search compares it.
  const char* trimmed = Trim_Blanks(key);
  char want[16] = {};
  int len = 0;
  // Stops at the first blank or after 15 characters, so "ab 12" searches for "AB".
  while (len < 15 && trimmed[len] && trimmed[len] != ' ') {
    want[len] = static_cast<char>(Upper(trimmed[len]));
    ++len;
  }
  if (len == 0) return nullptr;
  const char* data = QMTGetEnv("DATA");
  if (!data || !*data) return nullptr;
  char path[1024];
  if (std::snprintf(path, sizeof path, "%s/PROFIL", data) >= static_cast<int>(sizeof path)) return nullptr;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  unsigned char rec[kCatalogueRecordSize];
  while (std::fread(rec, 1, sizeof rec, file) == sizeof rec) {
    int n = 0;
    while (n < 15 && rec[n] != ' ' && rec[n] != '\0') ++n;
    // Equal lengths are required first, so that a name which merely begins like the key does not
    // match.
    if (n != len) continue;
    bool same = true;
    for (int i = 0; i < n && same; ++i) same = Upper(rec[i]) == want[i];
    if (!same) continue;
    std::fclose(file);
    std::memset(&g_short, 0, sizeof g_short);
    g_short.family = static_cast<char>(rec[159]);
    std::snprintf(g_short.designation, sizeof g_short.designation, "%-15s", want);
    // The 27 values occupy bytes 16 to 123 of the catalogue record.
    for (int i = 0; i < 27; ++i) g_short.values[i] = Profile_File_Float(rec + 16 + 4 * i);
    return &g_short;
  }
  std::fclose(file);
  return nullptr;
}

int Get_Profile_Shear_Areas(const Profile_Table_Record* record, double* A_w, double* A_vy, double* A_vz) {
  double w = 0, vy = 0, vz = 0;
  int result = 0;
  if (record) {
    const double h = record->values[0], b = record->values[1], tw = record->values[2], tf = record->values[3];
    const double A = record->values[4], r = record->values[26];
    const int k = record->kind;
    auto in = [k](std::initializer_list<int> codes) {
      for (int c : codes)
        if (c == k) return true;
      return false;
    };
    result = 1;
    if ((k >= 1 && k <= 14) || (k >= 35 && k <= 40) || (k >= 45 && k <= 47) || in({53, 58})) {
      // Two flanges: h = 20, b = 10, tw = tf = 1, r = 0 and A = 38 give w = 18, vy = 20 and vz =
      // 38 - 20 + 1 = 19.
      w = (h - 2 * tf) * tw;
      vy = 2 * b * tf;
      vz = A - 2 * b * tf + (tw + 2 * r) * tf;
    } else if ((k >= 15 && k <= 18) || in({34, 54, 55, 59})) {
      // As above, but with r counted once in the web strip.
      w = (h - 2 * tf) * tw;
      vy = 2 * b * tf;
      vz = A - 2 * b * tf + (tw + r) * tf;
    } else if ((k >= 19 && k <= 23) || (k >= 48 && k <= 50)) {
      // A single flange: it is deducted once from height and area, and half its thickness goes
      // with the web strip.
      w = (h - tf) * tw;
      vy = b * tf;
      vz = A - b * tf + (tw + 2 * r) * tf / 2;
    } else if (in({24, 25, 41, 44})) {
      // The factor is 2 / pi, the same in both directions.
      vy = vz = 0.6366197723677421 * A;
    } else if ((k >= 26 && k <= 29) || in({31, 42, 43})) {
      // The area is shared in proportion to the sides, so both parts add up to A; a zero sum of
      // sides gives zero.
      vy = b + h != 0 ? A * b / (b + h) : 0;
      vz = b + h != 0 ? A * h / (b + h) : 0;
    } else if (in({32, 33, 51, 52, 60})) {
      vy = b * tf;
      // Kinds 30, 56 and 57 are known but have no formula: they return 1 with zero areas.
      vz = h * tf;
    } else if (!in({30, 56, 57})) {
      result = 0;
    }
  }
  if (A_w) *A_w = w;
  if (A_vy) *A_vy = vy;
  if (A_vz) *A_vz = vz;
  return result;
}

int Find_Table_Catalogue_Values(const char* key, float* values, char* code) {
  float v[kCatalogueValues] = {};
  const Profile_Table_Record* r = Find_Profile_Table_Entry(key);
  if (!r) {
    if (values) std::memcpy(values, v, sizeof v);
    if (code) std::memcpy(code, "ERR", 4);
    return 0;
  }
  const float* t = r->values;
  // Table values 9 and 28 have no place in the catalogue layout: value 10 goes to slot 9, value 29
  // to slot 27. Slot 28 is not assigned and stays zero.
  for (int i = 0; i <= 8; ++i) v[i] = t[i];
  for (int i = 9; i <= 23; ++i) v[i] = t[i + 1];
  for (int i = 24; i <= 26; ++i) v[i] = t[i + 1];
  v[27] = t[29];
  for (int i = 29; i <= 33; ++i) v[i] = t[i + 1];
  for (int i = 24; i <= 33; ++i)
    if (v[i] < 0) v[i] = 0;
  if (values) std::memcpy(values, v, sizeof v);
  // Five bytes with the terminator, so code needs room for at least five characters.
  if (code) std::memcpy(code, "0   ", 5);
  return kFoundInProfileTable;
}

int Profile_Table_Family_Letter(const char* key) {
  const Profile_Table_Record* r = Find_Profile_Table_Entry(key);
  return r ? r->family : 0;
}
