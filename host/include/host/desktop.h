#pragma once
// Desktop services of the window library: environment, processes, files,
// clipboard, the frame, the stream-function table and the current object.
//
// Environment variables of the layer read here (besides config.hpp's):
//   QMT_USER_<name>        desktop user string <name> (QMTGetUserString),
//                          e.g. QMT_USER_UseSheetOkShortKey=13
//   HOST_OBJECT_ID         current object id (default 1)
//   HOST_BASICNAME         base name of the current object (default "TRP1")
//   HOST_FILERNAME         file name of the current object (default "TRP1")
//   HOST_SUFFIXNAME        suffix name (default: none)
//   HOST_PROGRAMNAME       program name (default "OLBRET")
//   HOST_PROGRAMSTRING     program string (default "OLBRET")
//   HOST_VERSIONSTRING     version string (default "1.0")
// A variable that is set but empty gives none (null). The application number
// (HOST_APP_NUMBER, default 58) and the private data folder
// (HOST_PRIVATE_DATA) come from the layer's configuration.
//
// Paths: the program writes "\" as separator; every call here that takes a
// path reads "\" as "/".

#include <cstddef>
#include <cstdio>

// ---------------------------------------------------------------------------
// Environment.

// The value of a variable of the process environment, or null.
char* QMTGetEnv(const char* name);
// The desktop user string `name` (environment variable QMT_USER_<name>),
// copied into buffer (at most size - 1 bytes and a terminating zero).
// Non-zero when it is set; 0 (and an empty buffer when size > 0) otherwise.
int QMTGetUserString(const char* name, char* buffer, int size);
// Lets `ms` milliseconds pass. Headless on the program thread: advances the
// script time, no real sleep; on any other thread (the busy animation) and
// in window mode: sleeps.
void QMTSleep(int ms);
// The layer's milliseconds: script time headless, a monotonic clock in
// window mode (what waits and time-outs count in).
long long QMTGetClockMs(void);

// ---------------------------------------------------------------------------
// Processes. Only executables inside the EXEC folder (environment variable
// "EXEC") are started, by an argument vector (posix_spawn: no shell, no PATH
// search). The path is EXEC + "\" + name as the program builds it; the name
// is found without regard to case, a ".exe" ending may be missing on disk;
// ".." and anything outside EXEC are refused. argv is null-terminated,
// argv[0] is passed as given (null argv: just the path).
//   mode 0  waits; returns the exit status (128 + signal number when the tool
//           was killed by a signal)
//   mode 1  does not wait; returns 0
//   mode 2  does not wait; returns a handle (> 0) for CheckQMTProcess
// -1 when the start is refused or fails, or for another mode.
int QMTSpawnv(int mode, const char* path, char* const argv[]);
// Runs like mode 0 of QMTSpawnv (same EXEC rule, argument vector, waits)
// with the tool's standard output and error written to output_file (created
// or truncated). The exit status, or -1 when the start is refused or fails or
// the output file cannot be opened.
int QMTSpawnvToFile(const char* path, char* const argv[], const char* output_file);
// 1 when the process of the handle has ended (or the handle is unknown),
// 0 while it runs. The buffer is not used.
int CheckQMTProcess(int handle, void* buffer);
// The layer sees no windows of other programs: a tool started without
// waiting (mode 1) counts as having its window open until it ends, whatever
// its title. Non-zero while such a tool runs.
int FindQMTWindow(const char* title, int length);
// Windows of other programs cannot be raised here: logged, nothing else.
void ShowQMTProcessWindow(int handle, int how);

// ---------------------------------------------------------------------------
// The frame.

// Window title (code page 850); headless: transcript line `frame title "…"`.
void QMTSetFrameTitle(const char* title);
// Limits of the frame size. The frame here is the fixed screen of
// HOST_SCREEN: the limits are kept (QMTGetMinMaxSize) and change nothing.
void QMTSetMinMaxSize(int min_w, int min_h, int max_w, int max_h);
void QMTGetMinMaxSize(int* min_w, int* min_h, int* max_w, int* max_h);

// ---------------------------------------------------------------------------
// Files.

// Copies source to target. flag non-zero: refuse when target exists.
// Non-zero on success. A failed copy leaves no partial target.
int QMTCopyFile(const char* source, const char* target, int flag);
// Removes a file; the flag has no meaning. Non-zero on success.
int QMTRemoveFile(const char* name, int flag);

// Directory search. The pattern is a folder part (up to the last "/" or
// "\"; none: the current folder) and a name with the wildcards "*" and "?",
// matched without regard to case; "*.*" matches every name, as on the
// desktop. DOSFindFirstFile finds regular files, DOSFindFirstDirectory
// folders (without "." and ".."). The record receives the name of each
// match (without its folder). First/Next return non-zero when they found
// one. DOSFindClose ends the search (also after a search that found
// nothing, and twice).
struct DOSFindRecord {
  char name[260];      // file name of the match
  long long size;      // size in bytes (files)
  int is_directory;    // 1 for a folder
  // Inside the layer.
  void* dir;
  char folder[1024];
  char pattern[260];
  int want_directories;
};
int DOSFindFirstFile(const char* pattern, DOSFindRecord* record);
int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record);
int DOSFindNext(DOSFindRecord* record);
void DOSFindClose(DOSFindRecord* record);

// ---------------------------------------------------------------------------
// Clipboard (code page 850 text). Window mode uses the desktop's clipboard,
// headless one held by the layer.

// Copies the clipboard text into buffer (at most size - 1 bytes and a zero);
// returns the number of bytes copied (0 when empty).
int QMTGetClipboardText(char* buffer, int size);
void QMTSetClipboardText(const char* text);

// ---------------------------------------------------------------------------
// The program's stream functions, handed to the library.
//
// The table is the count (18) followed by the 18 stream functions in this
// order. QMT_STDIO_FCT points at the table in use: the C library's own
// until QMTSetStdioFctPtr hands over another.
struct QMT_STDIO_TABLE {
  int count;
  FILE* (*fopen)(const char*, const char*);
  int (*fclose)(FILE*);
  std::size_t (*fread)(void*, std::size_t, std::size_t, FILE*);
  std::size_t (*fwrite)(const void*, std::size_t, std::size_t, FILE*);
  int (*ferror)(FILE*);
  int (*fscanf)(FILE*, const char*, ...);
  int (*fprintf)(FILE*, const char*, ...);
  int (*fseek)(FILE*, long, int);
  long (*ftell)(FILE*);
  int (*fsetpos)(FILE*, const fpos_t*);
  int (*fgetpos)(FILE*, fpos_t*);
  char* (*fgets)(char*, int, FILE*);
  int (*fgetc)(FILE*);
  int (*fputs)(const char*, FILE*);
  int (*fputc)(int, FILE*);
  int (*ungetc)(int, FILE*);
  int (*sscanf)(const char*, const char*, ...);
  int (*sprintf)(char*, const char*, ...);
};
inline constexpr int QMT_STDIO_COUNT = 18;

extern const QMT_STDIO_TABLE* QMT_STDIO_FCT;
// Takes the program's table. Null, a count below 18 or a missing entry keep
// the table in use.
void QMTSetStdioFctPtr(const QMT_STDIO_TABLE* table);
// The C library's table (the default).
const QMT_STDIO_TABLE* QMTDefaultStdioTable(void);

// ---------------------------------------------------------------------------
// Current object of the desktop. Texts stay valid until the program ends.

int CurOb_Application_Number(void);
int CurOb_Object_Id(void);
char* CurOb_Basicname(void);
char* CurOb_Filername(void);
char* CurOb_Suffixname(void);
char* CurOb_Programname(void);
char* CurOb_Programstring(void);
char* CurOb_Versionstring(void);
// The private data folder, or null when none is configured.
char* CurOb_Privat_Datapath(void);
