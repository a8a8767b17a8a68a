// The list of imported sections and the conversion file.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/memory.hpp"
#include "common/replacing_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/messages.h"
#include "thickwall/qimport.hpp"
#include "thickwall/qimport_internal.hpp"

namespace {

// The list owns its records and their texts. Both pointers are null when it is empty.
QImport_Section* g_first = nullptr;
QImport_Section* g_last = nullptr;
// The first serial given out is 1. A zeroed record outside the list, such as the scratch record of
// the converter call, thus starts with a number that no new record gets.
std::uint32_t g_serial = 0;
char g_extension[100] = ".TVS";

// Stands at the head of the written file; the reader finds its blocks by the @SYNC marks and does
// not compare this line.
constexpr char kMagic[] = "TRUVA-SELM-ConversionFile V.1\n";

void Free_Text(QImport_Section* r) {
  if (r->text != nullptr) MEM_FREE(r->text);
  r->text = nullptr;
}

// Appending keeps the order of creation, which the positions from 1 and the @SYNC numbers follow.
void Link(QImport_Section* r) {
  r->prev = g_last;
  r->next = nullptr;
  if (g_last != nullptr) g_last->next = r;
  else g_first = r;
  g_last = r;
}

// The field must hold kQImportNameLength + 1 bytes. Short names are filled with blanks, so equal
// names also compare equal over the whole field.
void Fill_Name(char* field, const char* name) {
  std::snprintf(field, kQImportNameLength + 1, "%-24.24s", name);
}

void Show_Save_Failure() {
  Init_Message();
  Fill_Message("Dateieröffnungsfehler:"_cp);
  Fill_Message("Die aus SELMIT importierten"_cp);
  Fill_Message("Querschnitte können nicht"_cp);
  Fill_Message("gesichert werden!"_cp);
  Draw_Message();
}

void Show_Damaged_File() {
  Init_Message();
  Fill_Message("Die Datei der aus SELMIT"_cp);
  Fill_Message("importierten Querschnitte"_cp);
  Fill_Message("ist beschädigt: es werden nur"_cp);
  Fill_Message("die Querschnitte davor geladen!"_cp);
  Draw_Message();
}

// Measures by seeking to the end and then goes back, so that the caller can read on from the same
// place. -1 reports a failed seek or tell.
long Remaining_Bytes(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

}  // namespace

std::uint32_t Next_QImport_Serial() { return ++g_serial; }

void Renew_QImport_Serial(QImport_Section* record) {
  // The old serial is the key of the kept models, so they must be dropped before it is
  // overwritten.
  Drop_QImport_Models(record->serial);
  record->serial = Next_QImport_Serial();
}

// Zeroed memory gives a record without text, uses or print mark. It is in the list at once, so the
// caller must delete it if filling it fails.
QImport_Section* New_QImport_Section() {
  auto* r = static_cast<QImport_Section*>(MEM_CALLOC(1, sizeof(QImport_Section)));
  if (r == nullptr) return nullptr;
  r->serial = Next_QImport_Serial();
  Link(r);
  return r;
}

// Unlinks the record first, then drops its models while the serial can still be read, and frees
// text and record last. The ends of the list move only if they point at this record.
void Delete_QImport_Section(QImport_Section* record) {
  if (record == nullptr) return;
  if (record->prev != nullptr) record->prev->next = record->next;
  else if (g_first == record) g_first = record->next;
  if (record->next != nullptr) record->next->prev = record->prev;
  else if (g_last == record) g_last = record->prev;
  Drop_QImport_Models(record->serial);
  Free_Text(record);
  MEM_FREE(record);
}

QImport_Section* Copy_QImport_Section(const QImport_Section* record) {
  if (record == nullptr) return nullptr;
  // The text is copied before a record is made, so lack of memory leaves the list as it was. The
  // copy starts with its own serial, no uses and no print mark.
  char* text = nullptr;
  if (record->text != nullptr && record->text_length > 0) {
    text = static_cast<char*>(MEM_MALLOC(static_cast<std::size_t>(record->text_length)));
    if (text == nullptr) return nullptr;
    std::memcpy(text, record->text, static_cast<std::size_t>(record->text_length));
  }
  QImport_Section* r = New_QImport_Section();
  if (r == nullptr) {
    if (text != nullptr) MEM_FREE(text);
    return nullptr;
  }
  r->kind = record->kind;
  r->text_length = text != nullptr ? record->text_length : 0;
  std::memcpy(r->name, record->name, sizeof r->name);
  r->text = text;
  return r;
}

void Remove_Unused_QImport_Sections() {
  QImport_Section* r = g_first;
  while (r != nullptr) {
    // The successor has to be fetched before the record may be freed.
    QImport_Section* next = r->next;
    if (r->use_count == 0) Delete_QImport_Section(r);
    r = next;
  }
}

// A negative n gives uses back. Reaching zero deletes nothing; that is left to
// Remove_Unused_QImport_Sections.
QImport_Section* Add_QImport_Use(QImport_Section* record, int n) {
  if (record != nullptr) record->use_count += n;
  return record;
}

// Tells equal (0) from different (1) and gives no order for sorting. Serial, use count and print
// mark do not count as content.
int Compare_QImport_Sections(const QImport_Section* a, const QImport_Section* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : 1;
  if (a->kind != b->kind || a->text_length != b->text_length) return 1;
  if (std::strncmp(a->name, b->name, sizeof a->name) != 0) return 1;
  if (a->text_length <= 0) return 0;
  if (a->text == nullptr || b->text == nullptr) return a->text == b->text ? 0 : 1;
  return std::memcmp(a->text, b->text, static_cast<std::size_t>(a->text_length)) == 0 ? 0 : 1;
}

// Looks for another record of equal content, moves the uses to it and deletes the given one. The
// caller must go on with the returned pointer, as the old one may be freed.
QImport_Section* Merge_QImport_Section(QImport_Section* record) {
  if (record == nullptr) return nullptr;
  for (QImport_Section* r = g_first; r != nullptr; r = r->next) {
    if (r == record || Compare_QImport_Sections(r, record) != 0) continue;
    r->use_count += record->use_count;
    Delete_QImport_Section(record);
    return r;
  }
  return record;
}

int Get_QImport_Kind(const QImport_Section* record) { return record ? record->kind : 0; }
const char* Get_QImport_Name(const QImport_Section* record) {
  return record ? record->name : nullptr;
}

int Count_QImport_Sections() {
  int n = 0;
  for (QImport_Section* r = g_first; r != nullptr; r = r->next) ++n;
  return n;
}

// Positions start at 1; 0 means that the record is not in the list, which also covers null.
int Get_QImport_Position(const QImport_Section* record) {
  int n = 1;
  for (QImport_Section* r = g_first; r != nullptr; r = r->next, ++n) {
    if (r == record) return n;
  }
  return 0;
}

// Counts from the head: n = 1 takes no step and n = 3 takes two. A number past the end gives null.
QImport_Section* Get_QImport_Section(int n) {
  if (n < 1) return nullptr;
  QImport_Section* r = g_first;
  while (r != nullptr && --n > 0) r = r->next;
  return r;
}

void Clear_QImport_Print_Marks() {
  for (QImport_Section* r = g_first; r != nullptr; r = r->next) r->print_mark = 0;
}

void Mark_QImport_For_Print(QImport_Section* record) {
  if (record != nullptr) record->print_mark = 1;
}

// Changes the name in the record and in the OBJECT block of its text. The record's field and
// serial change in any case; the result is 1 only if the text was changed too.
int Rename_QImport_Section(QImport_Section* record, const char* name) {
  if (record == nullptr || name == nullptr) return 0;
  Fill_Name(record->name, name);
  Renew_QImport_Serial(record);
  if (record->text == nullptr) return 0;
  char* object = nullptr;
  // The keyword is looked for after a line break, so it must start a line. The OBJECT block
  // written for export begins with an empty line and is found this way.
  for (char* p = std::strchr(record->text, '\n'); p != nullptr; p = std::strchr(p + 1, '\n')) {
    if (std::strncmp(p + 1, "OBJECT", 6) == 0) {
      object = p + 1;
      break;
    }
  }
  if (object == nullptr) return 0;
  char* line = std::strchr(object, '\n');
  if (line == nullptr) return 0;
  char* open = std::strchr(line + 1, '\xAE');
  if (open == nullptr) return 0;
  // The closing mark must be on the same line and the field must not be empty; otherwise the text
  // is left alone.
  char* close = open + 1;
  while (*close != '\0' && *close != '\n' && *close != '\xAF') ++close;
  if (*close != '\xAF' || close == open + 1) return 0;
  const std::size_t field = static_cast<std::size_t>(close - open - 1);
  const std::size_t given = std::strlen(name);
  // Overwrites in place within the old width, so text_length stays right: "AB" in a field of 24 is
  // followed by 22 blanks, and a longer name is cut.
  for (std::size_t k = 0; k < field; ++k) open[1 + k] = k < given ? name[k] : ' ';
  return 1;
}

const char* Set_Conversion_Extension(const char* text) {
  if (text != nullptr) std::snprintf(g_extension, sizeof g_extension, "%s", text);
  return g_extension;
}

// With the preset extension, 3 gives "3.TVS" and a negative number gives just ".TVS", before
// Make_Base_Name completes it.
const char* Conversion_File_Name(int n) {
  char suffix[128];
  if (n >= 0) std::snprintf(suffix, sizeof suffix, "%d%s", n, g_extension);
  else std::snprintf(suffix, sizeof suffix, "%s", g_extension);
  return Make_Base_Name(suffix);
}

void Write_Conversion_File(int n) {
  const char* built = Conversion_File_Name(n);
  if (built == nullptr) {
    Show_Save_Failure();
    return;
  }
  const std::string name = built;
  // An empty list removes the file, so that a later read does not bring back deleted sections.
  if (g_first == nullptr) {
    std::remove(name.c_str());
    return;
  }
  // After a successful open each path ends in either Abandon or Commit.
  Replacing_File file;
  if (!Replacing_File_Open(&file, name.c_str())) {
    Show_Save_Failure();
    return;
  }
  bool ok = std::fputs(kMagic, file.stream) >= 0;
  int i = 1;
  for (QImport_Section* r = g_first; ok && r != nullptr; r = r->next, ++i) {
    // The name field is always its 24 characters (the reader insists on them).
    ok = std::fprintf(file.stream, "\n@SYNC%d@\n%d %d \xAE%-24.24s\xAF", i, r->kind,
                      r->text_length, r->name) >= 0;
    if (ok && r->text != nullptr && r->text_length > 1) {
      // The block states the length with its closing zero but holds one byte less: length 121 is
      // followed by 120 bytes, right after the closing name mark. The reader subtracts the same
      // byte.
      const std::size_t bytes = static_cast<std::size_t>(r->text_length - 1);
      ok = std::fwrite(r->text, 1, bytes, file.stream) == bytes;
    }
    if (ok) ok = std::fputc('\n', file.stream) != EOF;
  }
  if (!ok) {
    Replacing_File_Abandon(&file);
    Show_Save_Failure();
    return;
  }
  if (!Replacing_File_Commit(&file)) Show_Save_Failure();
}

// Replaces the list: the old records go first, even if the file turns out to be missing. All
// pointers to them are invalid afterwards.
void Read_Conversion_File(int n) {
  while (g_first != nullptr) Delete_QImport_Section(g_first);
  const char* name = Conversion_File_Name(n);
  if (name == nullptr) return;
  std::FILE* f = std::fopen(name, "rb");
  if (f == nullptr) return;
  bool damaged = false;
  for (int i = 1;; ++i) {
    char sync[32];
    std::snprintf(sync, sizeof sync, "@SYNC%d@", i);
    // The marks are numbered from 1 without gaps; the first one not found ends the reading
    // normally, with damaged still false.
    if (!Seek_Keyword_Line(f, sync, 0)) break;
    damaged = true;  // until the block has been read whole
    int kind = 0, length = 0;
    if (std::fscanf(f, "%d %d", &kind, &length) != 2 || length < 1) break;
    char quoted[100];
    if (Read_Quoted_String(f, quoted) != kQImportNameLength) break;
    // A block may not claim more text than the file still holds.
    const long remaining = Remaining_Bytes(f);
    if (remaining < 0 || static_cast<long>(length) - 1 > remaining) break;
    char* text = static_cast<char*>(MEM_MALLOC(static_cast<std::size_t>(length)));
    if (text == nullptr) break;
    const std::size_t got = std::fread(text, 1, static_cast<std::size_t>(length - 1), f);
    // After a short read the zero stands behind the last byte received, and the next line closes
    // the full length as well. Both indexes lie inside the block, since got is at most length - 1.
    text[got] = '\0';
    text[length - 1] = '\0';
    // The record enters the list only once its text is in memory, so a damaged block leaves just
    // the good ones before it.
    QImport_Section* r = New_QImport_Section();
    if (r == nullptr) {
      MEM_FREE(text);
      break;
    }
    r->kind = kind;
    r->text_length = length;
    // A zero byte ends the name: the rest of the field is padding, as the
    // name is written again.
    Fill_Name(r->name, quoted);
    r->text = text;
    damaged = false;
  }
  std::fclose(f);
  if (damaged) Show_Damaged_File();
}
