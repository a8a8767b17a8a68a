// The position's input file and result document, saved together, and the
// session's own document of its design requests.
#include "stairs/dialogs/session_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "annex/na_selection.hpp"
#include "annex/na_set.hpp"
#include "common/errfile.hpp"
#include "common/host_calls.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/winlib.h"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/safety_factors.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// What the session's own document was designed from, so that a save of
// the same input takes the document as it was written instead of writing
// it again: the input's text (every value the document prints, the
// annex's name with them), what the calculation computes from at full
// precision (Stairs_Design_Basis: the annex by its values, the data files
// beside the position among it), the run's process number and position,
// and the document and its error list as they were written.
struct Written_Design {
  bool valid = false;
  std::string key;
  struct stat document {};
  struct stat errors {};
};

// The session's document folder in TEMP and the hold on it.
struct Session_Folder {
  std::string folder;
  std::string document;
  int held = -1;
  Written_Design written;
};
Session_Folder g_session;

// "" when the input's text cannot be made.  The basis is the record's as
// it stands, or the one a design worked from (`designed`).  The text comes
// first: writing it brings the design parameters' derived values to full
// precision (Bar_Options_Normalise), as every design and save does before
// it reads them, so that the basis holds the values a design works with,
// whether the record was last written back by the form or by a design.
// Without `designed`, the basis is made from one reading of the partial
// factors file, which *reading receives.
std::string Design_Key(int process_number, const std::string* designed = nullptr,
                       std::string* reading = nullptr) {
  std::string key = Stairs_Input_Text(&Current_Stairs);
  if (key.empty()) return key;
  std::string basis;
  if (designed) {
    basis = *designed;
  } else {
    std::string factors = Safety_Factor_File_Bytes();
    basis = Stairs_Calc_Basis(Current_Stairs, factors);
    if (reading) *reading = std::move(factors);
  }
  key += '\0';
  key += std::to_string(process_number);
  key += '\0';
  key += Position_Ident.number;
  key += '\0';
  key += Position_Ident.designation;
  key += '\0';
  key += basis;
  return key;
}

bool Same_File(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The file as it was written, open for reading; null when it is gone or
// another.
std::FILE* Open_Unchanged(const std::string& path, const struct stat& written) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  struct stat now {};
  if (fstat(fileno(f), &now) == 0 && Same_File(now, written)) return f;
  std::fclose(f);
  return nullptr;
}

// Copies the whole of `in` into `out`; false when `in` cannot be read.  A
// write that fails stays in the error flag of `out`, for its commit to
// name.
bool Copy_Whole(std::FILE* in, std::FILE* out) {
  std::vector<char> buffer(1 << 16);
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
    if (std::fwrite(buffer.data(), 1, got, out) != got) break;
  return !std::ferror(in);
}

// Whether the session's document is its design of the input as it stands,
// from the basis as it reads now.
bool Session_Document_Current(int process_number) {
  const Written_Design& w = g_session.written;
  if (!w.valid || g_session.held < 0 || w.key != Design_Key(process_number)) return false;
  struct stat now {};
  return stat(g_session.document.c_str(), &now) == 0 && Same_File(now, w.document) &&
         stat(Error_List_Path_For(g_session.document.c_str()).c_str(), &now) == 0 &&
         Same_File(now, w.errors);
}

// The session's document and error list, when they were designed from the
// input being saved, copied into the position's pending files (the steps
// of Design_And_Write_Document_To in its order).  0 copied; 1 when they
// were not, or cannot be read (the design then runs again); -1 after a box
// naming the position's file that cannot be written.
int Copy_Session_Document(int process_number, const char* path, Pending_Document* pending) {
  const Written_Design& w = g_session.written;
  // A design that would refuse to run says so again.
  if (Current_Stairs.design_code == 2 && Get_Active_NA_Load_Error()) return 1;
  if (!Session_Document_Current(process_number)) return 1;
  // Opened as they were written (they may change after the check above).
  std::FILE* document_in = Open_Unchanged(g_session.document, w.document);
  std::FILE* errors_in =
      Open_Unchanged(Error_List_Path_For(g_session.document.c_str()), w.errors);
  const auto close_sources = [&] {
    if (document_in) std::fclose(document_in);
    if (errors_in) std::fclose(errors_in);
  };
  if (!document_in || !errors_in) {
    close_sources();
    return 1;
  }
  Replacing_File document;
  if (!Replacing_File_Open(&document, path)) {
    close_sources();
    Show_Write_Error_Of(path, document.error);
    return -1;
  }
  const std::string errors_path = Error_List_Path_For(path);
  Replacing_File errors;
  if (!Replacing_File_Open(&errors, errors_path.c_str())) {
    close_sources();
    Replacing_File_Abandon(&document);
    Show_Write_Error_Of(errors_path.c_str(), errors.error);
    return -1;
  }
  const bool read =
      Copy_Whole(errors_in, errors.stream) && Copy_Whole(document_in, document.stream);
  close_sources();
  if (!read) {
    Replacing_File_Abandon(&errors);
    Replacing_File_Abandon(&document);
    return 1;
  }
  if (!Replacing_File_Finish(&errors)) {
    Replacing_File_Abandon(&document);
    Show_Write_Error_Of(errors_path.c_str(), errors.error);
    return -1;
  }
  if (!Replacing_File_Finish(&document)) {
    Replacing_File_Abandon(&errors);
    Show_Write_Error_Of(path, document.error);
    return -1;
  }
  pending->errors = errors;
  pending->document = document;
  return 0;
}

void Release_Session_Folder() { Release_Held_Folder(g_session.folder, &g_session.held); }

// "<TEMP>/<name>_NN.UVD": the stem of the session folders of this position.
std::string Session_Stem() {
  const char* temp = Host_Get_Env("TEMP");
  if (!temp || !*temp) return "";
  std::string stem = temp;
  if (stem.back() != '/' && stem.back() != '\\') stem += '/';
  stem += Path_Name_Part(Get_Base_Path());
  stem += Work_File_Suffixes.uvd;
  return stem;
}

// A Eurocode design reads the active annex set: when its file has changed
// since the set was read (edited beside the session), the set is read
// again, as a new run would read it, and said so.
void Reread_Changed_Annex() {
  if (Current_Stairs.design_code == 2) Reread_Changed_Active_NA();
}

// The partial factors file's name, as the boxes name it.
std::string Factor_File_Path() {
  char path[kBaseNameMax + 1];
  return Build_Base_Name(path, "_BOP.EIN", sizeof path) ? path : "_BOP.EIN";
}

// What a design read otherwise than the reading after it: the file and
// the cause.  The partial factors file when the design's reading of it
// (`designed`, the basis it held) is not the one after it (`reading`),
// else the annex set.
struct Read_Difference {
  std::string file;
  std::string cause;
};
Read_Difference Difference_Of(const std::string& designed, const std::string& reading) {
  Read_Difference d;
  const std::string_view read = Stairs_Calc_Basis_Factor_File(designed);
  if (read != reading) {
    d.file = Factor_File_Path();
    if (!reading.empty() && reading[0] == 'E')
      d.cause = "nach der Bemessung nicht lesbar: " + reading.substr(1);
    else if (!read.empty() && read[0] == 'E')
      d.cause = "von der Bemessung nicht lesbar: " + std::string(read.substr(1));
    else if (read.empty())
      d.cause = "während der Bemessung angelegt"_cp;
    else if (reading.empty())
      d.cause = "während der Bemessung entfernt"_cp;
    else
      d.cause = "während der Bemessung geändert"_cp;
    return d;
  }
  d.file = Get_Active_NA_File_Path();
  if (d.file.empty()) d.file = Get_Active_NA_Name();
  const char* unreadable = Get_Active_NA_Load_Error();
  d.cause = unreadable ? std::string("nach der Bemessung nicht lesbar: ") + unreadable
                       : "während der Bemessung geändert"_cp;
  return d;
}

// The position's document of the input being saved into its pending files:
// the session's design of it (Copy_Session_Document), or a new design.  A
// new design counts (*current) only where it worked from the basis the
// input has once it is done, the files beside the position as they read
// then: a reading of the partial factors file that failed, or a file that
// changed meanwhile, is no basis of this input, and a fresh run of it
// would design another document.  The session's design is taken then
// where it is of the basis as it reads now, else the design runs once
// more.  The result as Copy_Session_Document's, 1 only for a design that
// could not be made.  A design that is not current leaves in *difference
// what its last attempt read otherwise.
int Write_Current_Document(int process_number, const char* path, Pending_Document* pending,
                           bool* current, Read_Difference* difference) {
  *current = false;
  int written = 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    written = Copy_Session_Document(process_number, path, pending);
    if (written == 0) {
      *current = true;
      return 0;
    }
    if (written < 0) return written;
    written = Design_And_Write_Document_To(&Current_Stairs, 0, process_number, path, pending);
    if (written != 0 || !pending->document.stream) return written;
    const std::string designed = Stairs_Document_Basis();
    Reread_Changed_Annex();
    std::string reading;
    const std::string now = Design_Key(process_number, nullptr, &reading);
    if (designed.empty() || Design_Key(process_number, &designed) == now) {
      *current = true;
      return 0;
    }
    *difference = Difference_Of(designed, reading);
    if (attempt == 0) {
      Replacing_File_Abandon(&pending->errors);
      Replacing_File_Abandon(&pending->document);
      *pending = Pending_Document{};
    }
  }
  return written;
}

// The whole of a regular file; false when it cannot be read.
bool Read_Whole(const std::string& path, std::string* bytes) {
  char cause[160];
  std::FILE* f = Open_Regular_File(path.c_str(), "rb", cause, sizeof cause);
  if (!f) return false;
  bytes->clear();
  std::vector<char> buffer(1 << 16);
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
    bytes->append(buffer.data(), got);
  const bool read = !std::ferror(f);
  std::fclose(f);
  return read;
}

bool Same_Bytes(const std::string& a, const std::string& b) {
  std::string first, second;
  return Read_Whole(a, &first) && Read_Whole(b, &second) && first == second;
}

// Whether the position's document (and its error list) of an input saved
// unchanged is still that input's: equal input bytes are not enough, the
// files beside the position and the annex set it was designed from may
// have changed since.  It is, where it holds the bytes of the session's
// design of the input from the basis as it reads now (a view's, or one
// made here in the session's own folder).
bool Position_Document_Current(int process_number, const char* document) {
  struct stat named {};
  if (lstat(document, &named) != 0) return false;
  // A design that would refuse to run cannot tell.
  if (Current_Stairs.design_code == 2 && Get_Active_NA_Load_Error()) return false;
  Reread_Changed_Annex();
  if (!Session_Document_Current(process_number) &&
      (Write_Session_Document(process_number) != 0 || !Session_Document_Current(process_number)))
    return false;
  return Same_Bytes(document, g_session.document) &&
         Same_Bytes(Error_List_Path_For(document), Error_List_Path_For(g_session.document.c_str()));
}

// Whether the file at path holds exactly `text` (false when it cannot be
// read, or the text is empty).
bool File_Holds(const char* path, const std::string& text) {
  std::string held;
  return !text.empty() && Read_Whole(path, &held) && held == text;
}

// The input as it will be read again, or a box that says why it is not
// saved.
bool Input_Savable() {
  char why[320] = "";
  if (Stairs_Record_In_Range(&Current_Stairs, why, sizeof why)) return true;
  PrintMessage("%s\n%s", why, "Die Eingabedaten werden nicht gespeichert."_cp);
  return false;
}

// The result document of the old input and its error list, moved aside
// while a new input takes its place: removed once it is in place, put
// back when it cannot be.  A run that ends meanwhile leaves them aside,
// and the next start removes them with the other temporary files: a
// document is never put back beside an input that may be another.
struct Old_Document {
  Aside_File errors;
  Aside_File document;
};

// The list first, so that each step leaves the old input with its
// document and list, with its document, or with none.  false (after a box
// naming the file and the cause) when one stays in place; the other is
// back then.
bool Move_Old_Document_Aside(Old_Document* old) {
  char errors[kBaseNameMax + 1], document[kBaseNameMax + 1];
  if (!Build_Base_Name(errors, Work_File_Suffixes.err, sizeof errors) ||
      !Build_Base_Name(document, Work_File_Suffixes.uvd, sizeof document)) {
    Show_Write_Error();
    return false;
  }
  if (!Move_Aside(&old->errors, errors)) {
    Show_Write_Error_Of(errors, old->errors.error);
    return false;
  }
  if (!Move_Aside(&old->document, document)) {
    Show_Write_Error_Of(document, old->document.error);
    if (!Move_Back(&old->errors)) Remove_Aside(&old->errors);
    return false;
  }
  return true;
}

// The new input did not take the old one's place: the document first,
// then its list.  What cannot go back is named and removed.
void Put_Old_Document_Back(Old_Document* old) {
  for (Aside_File* file : {&old->document, &old->errors}) {
    if (Move_Back(file)) continue;
    Show_Write_Error_Of(file->target.c_str(), file->error);
    Remove_Aside(file);
  }
}

void Remove_Old_Document(Old_Document* old) {
  Remove_Aside(&old->errors);
  Remove_Aside(&old->document);
}

// The lock of the position, held to the end of the run.
struct Position_Lock {
  std::string path;
  int fd = -1;
};
Position_Lock g_lock;

void Release_Position() {
  Release_Lock_File(g_lock.path.c_str(), g_lock.fd);
  g_lock.fd = -1;
}

bool g_input_written = false;

void Abandon_All(Replacing_File* input, Pending_Document* pending) {
  Replacing_File_Abandon(input);
  Replacing_File_Abandon(&pending->errors);
  Replacing_File_Abandon(&pending->document);
}

}  // namespace

const char* Session_Document_Path() {
  if (g_session.held >= 0) return g_session.document.c_str();
  const std::string stem = Session_Stem();
  if (stem.empty()) return nullptr;
  const std::string folder = Make_Held_Folder(stem.c_str(), &g_session.held);
  if (folder.empty()) return nullptr;
  const std::string document = folder + "/" + Path_Name_Part(stem.c_str());
  if (document.size() > static_cast<std::size_t>(kBaseNameMax)) {
    Release_Held_Folder(folder, &g_session.held);
    return nullptr;
  }
  static bool registered = false;
  if (!registered) registered = std::atexit(Release_Session_Folder) == 0;
  g_session.folder = folder;
  g_session.document = document;
  return g_session.document.c_str();
}

int Write_Session_Document(int process_number) {
  const char* path = Session_Document_Path();
  if (!path) return 1;
  Reread_Changed_Annex();
  g_session.written = Written_Design{};
  const std::string key = Design_Key(process_number);
  const int result = Design_And_Write_Document_To(&Current_Stairs, 0, process_number, path,
                                                  nullptr);
  // Kept only for a design that left its input as it found it, and that
  // worked from the files beside the position as the key holds them (a
  // read of the design that failed is no reading of the file).
  const std::string designed = Stairs_Document_Basis();
  Written_Design w;
  if (result == 0 && !key.empty() && Design_Key(process_number) == key &&
      (designed.empty() || Design_Key(process_number, &designed) == key) &&
      stat(path, &w.document) == 0 &&
      stat(Error_List_Path_For(path).c_str(), &w.errors) == 0) {
    w.valid = true;
    w.key = key;
    g_session.written = w;
  }
  return result;
}

Position_Hold Hold_Position() {
  Position_Hold hold;
  char path[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.lck, sizeof path)) return hold;
  hold.lock = path;
  if (g_lock.fd >= 0) return hold;
  const int fd = Hold_Lock_File(path);
  if (fd == -1) {
    hold.state = Position_Hold::In_Use;
    return hold;
  }
  if (fd == -3) {
    hold.state = Position_Hold::Refused;
    hold.cause = Not_Regular_File_Cause(path);
    return hold;
  }
  if (fd < 0) {
    // Only a folder that takes no file (and holds no lock file another run
    // could hold) lets a run go on without the lock: no run can change the
    // position there.
    const int error = errno;
    struct stat named {};
    const bool nothing_there = lstat(path, &named) != 0 && errno == ENOENT;
    if (nothing_there && (error == EACCES || error == EROFS || error == EPERM)) {
      hold.state = Position_Hold::No_Folder;
      return hold;
    }
    hold.state = Position_Hold::Refused;
    hold.cause = std::strerror(error);
    return hold;
  }
  g_lock.path = path;
  g_lock.fd = fd;
  static bool registered = false;
  if (!registered) registered = std::atexit(Release_Position) == 0;
  return hold;
}

bool Position_Folder_Writable() {
  std::string folder = Get_Base_Folder();
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty()) folder.push_back('/');  // the root
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

void Keep_Calculation_Files_In_Temp() {
  if (Session_Document_Path()) Set_Plate_File_Folder(g_session.folder.c_str());
}

void Remove_Session_Leftovers(int process_number) {
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.inp);
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.uvd);
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.err);
  const std::string stem = Session_Stem();
  if (!stem.empty()) Remove_Abandoned_Temps(stem.c_str());
  // The plate solver's files exist only while a landing is analysed.
  Remove_FE_Files(process_number);
}

bool Session_Input_Written() { return g_input_written; }

int Save_Session_Input(int process_number, bool* document_kept) {
  if (document_kept) *document_kept = false;
  char path[kBaseNameMax + 1], document[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path) ||
      !Build_Base_Name(document, Work_File_Suffixes.uvd, sizeof document)) {
    Show_Write_Error();
    return 1;
  }
  if (!Input_Savable()) return 1;
  Replacing_File input;
  if (Prepare_Stairs_Input(path, &Current_Stairs, &input) != 0) return 1;  // has shown its box
  // An input saved as the file holds it already keeps its document and
  // error list where they are what a design of this very input gives now.
  const bool unchanged = File_Holds(path, Stairs_Input_Text(&Current_Stairs)) &&
                         Position_Document_Current(process_number, document);
  // Else the document of the old input goes aside first: a run that ends
  // between the two steps leaves the old input without a document, never
  // the new input beside the old input's document.
  Old_Document old;
  if (!unchanged && !Move_Old_Document_Aside(&old)) {
    Replacing_File_Abandon(&input);
    return 1;
  }
  if (!Replacing_File_Rename(&input)) {
    Show_Write_Error_Of(path, input.error);
    Put_Old_Document_Back(&old);
    return 1;
  }
  g_input_written = true;
  Remove_Old_Document(&old);
  if (document_kept) *document_kept = unchanged;
  return 0;
}

Session_Save Save_Session_Input_And_Document(int process_number) {
  char input_path[kBaseNameMax + 1], document_path[kBaseNameMax + 1];
  if (!Build_Base_Name(input_path, Work_File_Suffixes.inp, sizeof input_path) ||
      !Build_Base_Name(document_path, Work_File_Suffixes.uvd, sizeof document_path)) {
    Show_Write_Error();
    return Session_Save::Input_Failed;
  }
  // The document is designed from the annex as a new run of the saved
  // input reads it, and the input names the set that it was designed from.
  Reread_Changed_Annex();
  if (!Input_Savable()) return Session_Save::Input_Failed;
  Replacing_File input;
  if (Prepare_Stairs_Input(input_path, &Current_Stairs, &input) != 0)
    return Session_Save::Input_Failed;

  // The document the session wrote of this input is the one a design
  // would write now; else the save designs it.
  Pending_Document pending;
  bool current = false;
  Read_Difference difference;
  const int written =
      Write_Current_Document(process_number, document_path, &pending, &current, &difference);
  if (written == 0 && pending.document.stream && !current) {
    Abandon_All(&input, &pending);
    const std::string file = "Datei: " + difference.file;
    const std::string cause = "Ursache: " + difference.cause;
    Init_Message();
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
    Fill_Message("Die Druckliste wurde nicht gespeichert: die Bemessung hat die");
    Fill_Message("Teilsicherheitsbeiwerte der Position oder den nationalen Anhang");
    Fill_Message("anders gelesen, als sie jetzt zu lesen sind.");
    Fill_Message(file.c_str());
    Fill_Message(cause.c_str());
    Fill_Message("Eingabedaten und Druckliste bleiben, wie sie waren:");
    Fill_Message(input_path);
    Fill_Message(document_path);
    Draw_Message();
    return Session_Save::Both_Kept;
  }
  if (written != 0 || !pending.document.stream) {
    // The reason has been shown (or the document was not created at all).
    Abandon_All(&input, &pending);
    Init_Message();
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
    Fill_Message("Die Druckliste konnte nicht erstellt werden.");
    Fill_Message("Eingabedaten und Druckliste bleiben, wie sie waren:");
    Fill_Message(input_path);
    Fill_Message(document_path);
    Draw_Message();
    return Session_Save::Both_Kept;
  }
  // Each step leaves a position whose files belong together: the old input
  // with its document or none, then the new input with none, with its error
  // list, with its document.  The old document and list wait aside until
  // the new input is in place, and come back when it cannot be.
  Old_Document old;
  if (!Move_Old_Document_Aside(&old)) {
    Abandon_All(&input, &pending);
    return Session_Save::Both_Kept;
  }
  if (!Replacing_File_Rename(&input)) {
    Abandon_All(&input, &pending);
    Show_Write_Error_Of(input_path, input.error);
    Put_Old_Document_Back(&old);
    return Session_Save::Input_Failed;
  }
  g_input_written = true;
  Session_Save saved = Session_Save::Saved;
  if (!Replacing_File_Rename(&pending.errors)) {
    Replacing_File_Abandon(&pending.document);
    Show_Write_Error_Of(pending.errors.target.c_str(), pending.errors.error);
    saved = Session_Save::Document_Lost;
  } else if (!Replacing_File_Rename(&pending.document)) {
    Show_Write_Error_Of(document_path, pending.document.error);
    saved = Session_Save::Document_Lost;
  }
  Remove_Old_Document(&old);
  return saved;
}
