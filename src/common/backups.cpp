/*
 * Saves the program's data to backup files through a registered writer, loads it through a reader,
 * and detects changes by writing a fresh dump and comparing it byte by byte with an earlier file.
 * One of the two Set_Backup_Files functions has to run first, since names and callbacks live in
 * one shared set; until then writes return 1. Writing, reading and comparing report 0 for success
 * or equality, and a comparison that cannot be made counts as a difference.
 * Recover_Temporary_Backup handles a backup left by an earlier session and then removes the
 * working files. The copy functions at the end do not use the shared set.
 */
#include "common/backups.hpp"

#include <sys/stat.h>

#include <cstring>

#include "common/memory.hpp"
#include "common/messages.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/winlib.h"

namespace {

// An empty name means "no file" and makes the functions using it fail or do nothing.
// Disable_Backup_Files clears enabled, and no function here sets it again.
struct Backup_File_Set {
  Backup_Reader reader = nullptr;
  Backup_Writer writer = nullptr;
  char backup[kBackup_Name_Bytes] = "";
  char calc[kBackup_Name_Bytes] = "";
  char compare[kBackup_Name_Bytes] = "";
  char first[kBackup_Name_Bytes] = "";
  char second[kBackup_Name_Bytes] = "";
  bool enabled = true;
};
Backup_File_Set B;

char* g_copy_destination = nullptr;
char* g_copy_source = nullptr;

// folder + name + extension into the buffer; false (buffer empty) when it
// does not fit.
bool Compose(char* buffer, const char* folder, const char* name, const char* extension) {
  const int n = std::snprintf(buffer, kBackup_Name_Bytes, "%s%s%s", folder ? folder : "",
                              name ? name : "", extension);
  // snprintf returns the length it needed without the terminator, so a result equal to the buffer
  // size is already too long: with 10 bytes, 9 characters fit and 10 do not.
  if (n < 0 || n >= kBackup_Name_Bytes) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

void Set_Up(Backup_Reader reader, Backup_Writer writer, const char* folder, const char* name) {
  B.reader = reader;
  B.writer = writer;
  // All three names or none: if one does not fit, the others are cleared too, so a backup never
  // exists without its compare file name.
  if (!(Compose(B.backup, folder, name, ".bak") && Compose(B.calc, folder, name, ".clcbak") &&
        Compose(B.compare, folder, name, ".cmp")))
    B.backup[0] = B.calc[0] = B.compare[0] = '\0';
}

bool Exists(const char* path) {
  struct stat st;
  return path && *path && ::stat(path, &st) == 0;
}

int Read_With(Backup_Reader reader, const char* path) {
  if (!reader || !Exists(path)) return 1;
  FILE* f = std::fopen(path, "r");
  if (!f) return 1;
  const int r = reader(f);
  std::fclose(f);
  return r;
}

int Differs_From(const char* path) {
  if (!B.enabled || !B.writer || !*B.compare) return 1;
  // Overwrites the compare file on each call. The same writer produces both files, which is what
  // makes a byte comparison meaningful.
  if (Write_Data_To_File(B.compare) != 0) return 1;
  return Compare_Files(path, B.compare);
}

void Remove(const char* path) {
  if (path && *path) std::remove(path);
}

}  // namespace

void Set_Backup_Files(Backup_Reader reader, Backup_Writer writer, const char* folder,
                      const char* name, const char* first_companion,
                      const char* second_companion) {
  Set_Up(reader, writer, folder, name);
  // A null companion leaves the name from an earlier call in place.
  if (first_companion) Compose(B.first, first_companion, "", "");
  if (second_companion) Compose(B.second, second_companion, "", "");
}

void Set_Backup_Files_In_Folder(Backup_Reader reader, Backup_Writer writer, const char* folder,
                                const char* name, const char* first_companion,
                                const char* second_companion) {
  Set_Up(reader, writer, folder, name);
  Compose(B.first, folder, first_companion, "");
  Compose(B.second, folder, second_companion, "");
}

void Disable_Backup_Files() { B.enabled = false; }
const char* Backup_File_Name() { return B.backup; }
const char* Calc_Backup_File_Name() { return B.calc; }
const char* Compare_File_Name() { return B.compare; }

int Backup_Exists() { return Exists(B.backup) ? 1 : 0; }

int Write_Data_To_File(const char* path) {
  if (!B.writer || !B.enabled || !path || !*path) return 1;
  Replacing_File file;
  if (!Replacing_File_Open(&file, path)) return 1;
  // An opened file ends in either abandon or commit. A writer error abandons it and its code is
  // passed on to the caller.
  const int r = B.writer(file.stream);
  if (r != 0) {
    Replacing_File_Abandon(&file);
    return r;
  }
  return Replacing_File_Commit(&file) ? 0 : 1;
}

int Write_Backup() { return Write_Data_To_File(B.backup); }
int Write_Calc_Backup() { return Write_Data_To_File(B.calc); }

FILE* Open_Backup() {
  // On success the caller owns the stream and must close it.
  if (!B.enabled || !Exists(B.backup)) return nullptr;
  return std::fopen(B.backup, "r");
}

int Read_Data_From_File(Backup_Reader reader, const char* path) { return Read_With(reader, path); }
int Read_Backup_With(Backup_Reader reader) { return Read_With(reader, B.backup); }
int Read_Calc_Backup_With(Backup_Reader reader) { return Read_With(reader, B.calc); }

int Compare_Files(const char* path1, const char* path2) {
  if (!B.enabled || !path1 || !path2) return 1;
  FILE* a = std::fopen(path1, "rb");
  if (!a) return 1;
  FILE* b = std::fopen(path2, "rb");
  if (!b) {
    std::fclose(a);
    return 1;
  }
  int result = 0;
  for (;;) {
    // EOF differs from every byte value, so unequal lengths show up as a mismatch: with 3 and 5
    // bytes, the fourth read gives EOF against a byte. Equality needs both files to end together.
    const int ca = std::fgetc(a), cb = std::fgetc(b);
    if (ca != cb) {
      result = 1;
      break;
    }
    if (ca == EOF) break;
  }
  std::fclose(a);
  std::fclose(b);
  return result;
}

int Data_Differs_From_File(const char* path) { return Differs_From(path); }
int Data_Differs_From_Backup() { return Differs_From(B.backup); }
int Data_Differs_From_Saved() { return Differs_From(B.first); }

int Data_Differs_From_Calc_Backup() {
  // A companion that is named but missing counts as a difference at once, without writing the
  // compare file.
  if (*B.second && !Exists(B.second)) return 1;
  return Differs_From(B.calc);
}

int Remove_Backup() {
  if (B.enabled) Remove(B.backup);
  return 0;
}

int Remove_Calc_Backup() {
  if (B.enabled) Remove(B.calc);
  return 0;
}

int Remove_Backup_Files() {
  if (B.enabled) {
    Remove(B.backup);
    Remove(B.calc);
    Remove(B.compare);
  }
  return 0;
}

int Recover_Temporary_Backup() {
  if (!Exists(B.backup)) return 0;
  // With backups disabled a yes could only end in "not readable" about a
  // file that may be sound: leave everything as it is.
  if (!B.enabled) return 0;
  int result = 0;
  // The question is skipped only when the dump was written and matches the backup. If the dump
  // fails, the user is asked.
  const bool same = B.writer && Write_Data_To_File(B.compare) == 0 &&
                    Compare_Files(B.backup, B.compare) == 0;
  if (!same) {
    Define_Prop_Sheet(0, 0, 1, 1, 0, 0, nullptr, 20, -2);
    Activate_Prop_Sheet();
    Undefine_Prop_Sheet();
    const char* const lines[] = {
        "Es existiert noch eine temporäre Sicherung, die während"_cp,
        "der letzten Bearbeitung der Position angelegt wurde."_cp,
        "Dies läßt auf einen irregulären Abbruch schließen."_cp,
        "",
        "Soll die temporäre Sicherung anstelle der"_cp,
        "älteren regulären Sicherung geladen werden?"_cp,
    };
    if (Ask_Message_Box_Lines(lines, 6, 3, 1)) {
      FILE* f = B.reader ? std::fopen(B.backup, "r") : nullptr;
      // A missing reader or a failed open counts as unreadable, like an error from the reader
      // itself.
      const int r = f ? B.reader(f) : 1;
      if (f) std::fclose(f);
      if (r != 0) {
        result = 1;
        Message_Error_Current("%s", "Datensatz der temporären Sicherung nicht lesbar!"_cp);
      }
    }
  }
  // Must come after comparing and reading, which need these files. The backup is removed whatever
  // the user answered.
  Remove_Backup_Files();
  return result;
}

int File_Exists(const char* path) { return Exists(path) ? 1 : 0; }

int Copy_File(const char* destination, const char* source) {
  if (!destination || !source) return 1;
  // The source is opened first, because opening the destination for writing empties it; a missing
  // source thus leaves the destination alone.
  FILE* in = std::fopen(source, "rb");
  if (!in) return 1;
  FILE* out = std::fopen(destination, "wb");
  if (!out) {
    std::fclose(in);
    return 1;
  }
  char buffer[8192];
  bool ok = true;
  std::size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    ok = std::fwrite(buffer, 1, n, out) == n;
  // fread returns 0 both at the end and on an error, so the error has to be asked for separately.
  // Closing the output can fail too, when buffered data is flushed.
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  return ok ? 0 : 1;
}

int Copy_Base_File_Bytes(const char* destination_suffix, const char* source_suffix) {
  Mem_Free_Null(&g_copy_destination);
  Mem_Free_Null(&g_copy_source);
  const char* d = Make_Base_Name(destination_suffix);
  // Duplicated before the second Make_Base_Name call, so the first name does not depend on what
  // that call does to its result. Both copies stay allocated until the next call frees them.
  if (d) g_copy_destination = Mem_Strdup_Counted(d);
  const char* s = Make_Base_Name(source_suffix);
  if (s) g_copy_source = Mem_Strdup_Counted(s);
  if (!g_copy_destination || !g_copy_source) return 1;
  return Copy_File(g_copy_destination, g_copy_source);
}
