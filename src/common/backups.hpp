#pragma once
// Backups of edited data: a temporary backup (".bak") beside the data
// file, a second copy (".clcbak"), comparisons through a comparison file
// (".cmp") and the recovery question after an irregular end.
//
// The layer does not know the data: the program registers a writer (the
// current data to an open stream) and a reader (data from an open stream
// into the program), each returning 0 on success. Files written here go to
// a temporary file in the same folder that replaces the old file only when
// the writer and the close succeeded.
//
// A result of 1 means that nothing was done, unless said otherwise.

#include <cstdio>

using Backup_Reader = int (*)(FILE* stream);
using Backup_Writer = int (*)(FILE* stream);

inline constexpr int kBackup_Name_Bytes = 288;

// Names are folder + name + extension (the folder ends with its separator).
// A set-up whose names do not fit 287 bytes is refused: the names stay
// empty and every file operation reports 1. A null companion path keeps
// the earlier companion name.
void Set_Backup_Files(Backup_Reader reader, Backup_Writer writer, const char* folder,
                      const char* name, const char* first_companion,
                      const char* second_companion);
// Both companions as folder + name, always set.
void Set_Backup_Files_In_Folder(Backup_Reader reader, Backup_Writer writer, const char* folder,
                                const char* name, const char* first_companion,
                                const char* second_companion);
void Disable_Backup_Files();
// The names of the set-up (empty when refused).
const char* Backup_File_Name();
const char* Calc_Backup_File_Name();
const char* Compare_File_Name();

int Backup_Exists();
int Write_Data_To_File(const char* path);
int Write_Backup();
int Write_Calc_Backup();
// The temporary backup opened for reading, or null.
FILE* Open_Backup();
int Read_Data_From_File(Backup_Reader reader, const char* path);
int Read_Backup_With(Backup_Reader reader);
int Read_Calc_Backup_With(Backup_Reader reader);
// 0 when both files hold the same bytes; 1 otherwise, when one cannot be
// opened, or when backups are disabled.
int Compare_Files(const char* path1, const char* path2);
int Data_Differs_From_File(const char* path);
int Data_Differs_From_Backup();
int Data_Differs_From_Saved();
int Data_Differs_From_Calc_Backup();
int Remove_Backup();
int Remove_Calc_Backup();
int Remove_Backup_Files();
// Called when an editing run starts: offers to load a temporary backup that
// differs from the data in memory; removes the backup files afterwards.
// 1 when a backup to be loaded could not be read. With backups disabled:
// 0 at once, the files stay.
int Recover_Temporary_Backup();
int File_Exists(const char* path);
// 1 when either file cannot be opened or a write or the close fails.
int Copy_File(const char* destination, const char* source);
int Copy_Base_File_Bytes(const char* destination_suffix, const char* source_suffix);
