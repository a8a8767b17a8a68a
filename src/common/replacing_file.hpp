#pragma once
// A file that replaces its target only once it is completely written.
//
// The text goes to a temporary file in the target's folder, named after the
// target with a mark of the program's own and six letters or digits
// appended (target + ".~neu~XXXXXX"), so that the final rename is one step
// of the file system; the commit flushes, syncs and renames it over the
// target.  Any failure removes the temporary file and leaves the target as
// it was.  The writer holds a lock on its temporary file from its creation
// to the rename: a temporary file that no one holds was left by a run that
// ended before its commit, and Remove_Abandoned_Temps removes it; a run
// that ends through exit() removes its own at once.  Names of the user's
// own beside the target (TRP1_01.INP.backup, TRP1_01.INP.abc123) are never
// the program's.
//
// The stream keeps the cause of the first write that fails (a full disk,
// a size limit) as that write sees it: the error flag of the stream is
// looked at only when the file is finished, long after later calls have
// changed errno.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

struct Replacing_Stream;  // the descriptor and the first write failure

// The marks of the program's own names beside a target: a temporary file
// (or folder) being written, and an old file set aside by a save of a set
// (target + ".~alt~" + six letters or digits).
inline constexpr const char* kTempMark = ".~neu~";
inline constexpr const char* kAsideMark = ".~alt~";
// Whether `name` (a name within a folder) is `base` + the mark + six
// letters or digits.
bool Is_Temp_Name_Of(const char* name, const std::string& base);
bool Is_Aside_Name_Of(const char* name, const std::string& base);

struct Replacing_File {
  std::FILE* stream = nullptr;
  std::string target;
  std::string temp;
  int error = 0;  // errno of the step that failed
  int mode_error = 0;  // errno of a failed fchmod: the file has other permissions
  Replacing_Stream* state = nullptr;  // owned by the stream, gone with it
};

// Opens the temporary file for writing (and reading back what was
// written); the new file gets the old target's permissions, with reading
// and writing for its owner (an old file that its user could not read is
// no reason to write one the same), or the usual ones.  false (with error
// set) when it cannot be created.
bool Replacing_File_Open(Replacing_File* file, const char* target);
// Checks every write done so far (the stream's error flag), flushes, syncs,
// and renames.  true when the target now holds the new text.
bool Replacing_File_Commit(Replacing_File* file);
// The commit in two steps, for files that replace their targets together:
// Finish checks, flushes and syncs (the temporary file stays open and
// held; on failure it is removed, with error set); Rename then puts it in
// place of its target.  A finished file that is not renamed is abandoned.
bool Replacing_File_Finish(Replacing_File* file);
bool Replacing_File_Rename(Replacing_File* file);
// What a finished file holds, read back through its own descriptor (never
// by its name, whose permissions are the old target's); false with the
// errno in *error.
bool Replacing_File_Read_Back(const Replacing_File* file, std::string* bytes, int* error);
// Closes and removes the temporary file; the target stays.
void Replacing_File_Abandon(Replacing_File* file);
// The errno of the first write of the open stream that failed; 0 while
// every write succeeded.
int Replacing_File_Write_Error(const Replacing_File* file);

// Files that take the places of their targets together, or none does.
// Each entry of the set is a target and its new file (finished, not yet
// renamed), or no new file for a target that goes; the targets stand in the
// journal's folder.  Before the first rename a journal names, within its
// own folder, each target and where its old file waits aside (target +
// ".~alt~" and six letters or digits); it is written whole and synced.  The
// old files go aside, the new ones take their places, and the journal's
// removal is the set's commit; only then are the old files removed.  A step
// that fails puts back what this run set aside and removes what it put in
// place (the failure names the file, the step and the cause), and a run
// that ends before the commit leaves the journal, by which
// Recover_Replaced_Set puts the old set back at the next start.  Steps
// announced and open to faults (File_Step_Fault): the journal's own
// "create", "write", "sync" and "rename"; "aside" and "rename" of each
// target; "remove" of the journal (the commit) and of each old file aside
// after it; "restore" of each target put back.
struct Set_Member {
  std::string target;
  Replacing_File* file = nullptr;  // null: the target goes
};
// Why a journal was not taken at all (nothing moved): what it names
// (Set_Failure::named) is no file of its set, or something else than the
// regular file a save leaves there.
enum class Set_Refusal {
  None,               // a step failed: Set_Failure::error says why
  Journal_Unseen,     // the look at the journal's name failed (error says
                      // why): whether a journal stands there is not known
  Journal_Not_A_File, // the journal's name is a link, a FIFO, a folder, ...
  Not_A_Journal,      // its text is not a journal's (damaged, or another's)
  Foreign_Name,       // it names a file outside its set (another file of the
                      // position, another folder, another position)
  Aside_Not_A_File,   // an old file's place aside holds no regular file
  Target_Not_A_File,  // a new file's place holds no regular file
};
struct Set_Failure {
  std::string file;  // the file whose step failed (the journal for a refusal)
  int error = 0;
  bool restored = true;  // false: the journal stays for the next start
  Set_Refusal refusal = Set_Refusal::None;
  std::string named;  // the name that was refused, as the journal gives it
};
bool Replace_Set(const char* journal, const std::vector<Set_Member>& set, Set_Failure* failure);
// What a recovery did: the old files it put back in their places, and the
// new files without an old one that it removed.
struct Set_Recovery {
  std::vector<std::string> put_back, removed;
};
// The old set of a replacement that did not come to its commit, back in
// place by its journal, whose names are taken within its own folder (a
// copied folder recovers as the original would) and must be among the
// `members` (the set's targets): 0 no journal, 1 the old set is back (or
// was never changed: *done says what was done), -1 it is not (failure says
// which file and why; the journal stays).  A look at the journal or at a
// name it gives that fails is -1 as well, with nothing moved: only a name
// that is not there is taken for none.  A journal written by the
// version before (its targets named with their folder, its old files aside
// as target + "." and six letters or digits) is taken alike by the names
// of its targets.  Read without waiting (a FIFO in its place is refused).
int Recover_Replaced_Set(const char* journal, const std::vector<std::string>& members,
                         Set_Failure* failure, Set_Recovery* done = nullptr);

// Removes what runs that ended early left of their temporary files for
// `target`: the regular files of its folder named target + ".~neu~" and six
// letters or digits that no living writer holds (an empty one made in the
// last seconds is left alone: its writer may be about to take it), and the
// old files left aside after a save's commit (target + ".~alt~" and six);
// called only where no journal stands.  With `held_folders` (a stem in
// TEMP, where Make_Held_Folder makes them) folders of the first shape that
// no run holds go too, with the regular files in them.  Every other name
// stays: a link, a folder beside the position, whatever the user made.
// Returns the number removed.
int Remove_Abandoned_Temps(const char* target, bool held_folders = false);
// A folder of this run's own, named as such a temporary file (target +
// ".~neu~XXXXXX") and held until Release_Held_Folder; "" when it cannot be made.
std::string Make_Held_Folder(const char* target, int* held);
// Removes the regular files of the folder and the folder, and lets it go.
void Release_Held_Folder(const std::string& folder, int* held);

// Every step that creates, syncs, renames, closes or removes one of these
// files (and the removals of the work files that the saves do beside them)
// is announced before it is done: a test installs a hook that ends the run
// at a chosen step.  Null: no hook (the default).
using File_Step_Hook = void (*)(const char* step, const char* path);
File_Step_Hook Set_File_Step_Hook(File_Step_Hook hook);
void Announce_File_Step(const char* step, const char* path);
// A test's faults: the hook is asked before each step ("create", "write",
// "sync", "rename", "remove") and before each look at a file the run
// depends on ("lstat" and "stat" of a name, "open" and "read" of a file it
// reads) and returns the errno the step then fails with, 0 to let it run.
// File_Step_Fault announces the step (Announce_File_Step, but for writes
// and looks, which change no file's place and happen too often to be
// steps of their own) and returns the fault; null hook: no faults (the
// default).
using File_Fault_Hook = int (*)(const char* step, const char* path);
File_Fault_Hook Set_File_Fault_Hook(File_Fault_Hook hook);
int File_Step_Fault(const char* step, const char* path);

// A look at what stands at a name: lstat (Look_At_Name) or stat, which
// follows a link (Look_Through_Name).  0, or the errno of the look; only
// ENOENT says that nothing stands there, any other cause is no answer
// (a save or a start stops there and names the file and the cause).
// Open to faults ("lstat", "stat").
int Look_At_Name(const char* path, struct stat* named);
int Look_Through_Name(const char* path, struct stat* named);
// A file the run depends on opened for reading as Open_Regular_File opens
// it (host/regular_file.h), open to faults ("open"): null with the cause
// in cause (size bytes), a fault's as the boxes say it.
std::FILE* Open_File_To_Read(const char* path, const char* mode, char* cause, std::size_t size);

// A lock that one run holds on a file of its own (created when missing)
// while it works: >= 0 the descriptor that holds it; -1 when another living
// run holds it (errno EWOULDBLOCK); -2 when the file cannot be created,
// opened or locked (errno says why); -3 when the name stands for something
// else than a regular file (a folder, a link, a FIFO, a device).  A new lock file
// is readable by all and writable by those who may write its folder, so
// that the lock holds between the users of a shared folder.  Release
// removes the file while still holding it, so that a run that starts then
// takes a new one.
int Hold_Lock_File(const char* path);
void Release_Lock_File(const char* path, int fd);

// Copies bytes [from, to) of one stream into another (to < 0: to the end of
// the source); false on a seek, read or write error.
bool Copy_Stream_Range(std::FILE* in, std::FILE* out, long from, long to);
