// The position's input file and result document, saved together, and the
// session's own document of its design requests.
#include "stairs/dialogs/session_files.hpp"

#include <elf.h>
#include <link.h>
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
#include "common/fingerprint.hpp"
#include "common/host_calls.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
#include "common/workfiles.hpp"
#include "host/winlib.h"
#include "plate/plate_driver.hpp"
#include "plate/plate_model.hpp"
#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/safety_factors.hpp"
#include "stairs/dialogs/startup.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/program_state.hpp"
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
// (*reading: the reading of the partial factors file it compared, when it
// came so far.)
bool Session_Document_Current(int process_number, std::string* reading = nullptr) {
  const Written_Design& w = g_session.written;
  if (!w.valid || g_session.held < 0 || w.key != Design_Key(process_number, nullptr, reading))
    return false;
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
int Copy_Session_Document(int process_number, const char* path, Pending_Document* pending,
                          std::string* reading) {
  const Written_Design& w = g_session.written;
  // A design that would refuse to run says so again.
  if (Current_Stairs.design_code == 2 && Get_Active_NA_Load_Error()) return 1;
  if (!Session_Document_Current(process_number, reading)) return 1;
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

// The position's number and designation as its position file holds them
// now (the desktop may have changed them during the session), as a new
// run reads them: the document prints them, and its basis holds them.
void Reread_Position_Text() {
  const Position_Ident_Rec before = Position_Ident;
  Read_Position_File(Component_Ident);
  if (std::strcmp(before.number, Position_Ident.number) != 0 ||
      std::strcmp(before.designation, Position_Ident.designation) != 0)
    QMTSetFrameTitle(Position_Title(Position_Ident).c_str());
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
// what its last attempt read otherwise; a current one in *reading the
// reading of the partial factors file that its basis was compared with.
int Write_Current_Document(int process_number, const char* path, Pending_Document* pending,
                           bool* current, Read_Difference* difference, std::string* reading) {
  *current = false;
  int written = 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    written = Copy_Session_Document(process_number, path, pending, reading);
    if (written == 0) {
      *current = true;
      return 0;
    }
    if (written < 0) return written;
    written = Design_And_Write_Document_To(&Current_Stairs, 0, process_number, path, pending);
    if (written != 0 || !pending->document.stream) return written;
    const std::string designed = Stairs_Document_Basis();
    Reread_Changed_Annex();
    const std::string now = Design_Key(process_number, nullptr, reading);
    if (designed.empty() || Design_Key(process_number, &designed) == now) {
      *current = true;
      return 0;
    }
    *difference = Difference_Of(designed, *reading);
    if (attempt == 0) {
      Replacing_File_Abandon(&pending->errors);
      Replacing_File_Abandon(&pending->document);
      *pending = Pending_Document{};
    }
  }
  return written;
}

// The whole of a regular file; false (with the cause, when asked for)
// when it cannot be read.
bool Read_Whole(const std::string& path, std::string* bytes, std::string* why = nullptr) {
  char cause[160] = "";
  std::FILE* f = Open_File_To_Read(path.c_str(), "rb", cause, sizeof cause);
  if (!f) {
    if (why) *why = cause;
    return false;
  }
  if (const int read_fault = File_Step_Fault("read", path.c_str())) {
    std::fclose(f);
    if (why) *why = Error_Cause(read_fault);
    return false;
  }
  bytes->clear();
  std::vector<char> buffer(1 << 16);
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
    bytes->append(buffer.data(), got);
  const int error = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (error != 0 && why) *why = Error_Cause(error);
  return error == 0;
}

bool Read_Checked_File(const char* path, std::string* bytes, std::string* cause) {
  return Read_Whole(path, bytes, cause);
}


// ---- what the position's document was designed from ------------------------
//
// Beside the position's document, its basis "<identifier>_NN.UVB" keeps
// what the document was designed from, written and put in place with it:
// the program (its build and its version), the position's number and
// designation, the input's text, what the partial factors file put in
// force and the annex set by its values; and the document and its error
// list by size and fingerprint, so that a basis is never taken for another
// document's.  A save of the input as the file holds it compares the
// basis with what the same parts are now, in place of designing it again.
//
// The file: the head line, then each part as a line "<name> <bytes>" and
// that many bytes and a line end, then the lines "Druckliste <size>
// <fingerprint>" and "Fehlerliste <size> <fingerprint>", and last the
// line "Pruefsumme <fingerprint>" of every byte before it, so that a basis
// damaged on its disk is told from one of another design.  A basis of the
// first form (head "... 1") has no such line and is read as it stands.

constexpr const char* kBasisHead = "Bemessungsgrundlage der Druckliste 2";
constexpr const char* kBasisHeadUnchecked = "Bemessungsgrundlage der Druckliste 1";
constexpr const char* kBasisCheck = "Pruefsumme ";
constexpr std::size_t kBasisMax = 1 << 20;
constexpr int kBasisParts = 5;
constexpr const char* kPartNames[kBasisParts] = {"Programm", "Position", "Eingabe",
                                                 "Teilsicherheitsbeiwerte", "Anhang"};
enum Basis_Part { Program_Part, Position_Part, Input_Part, Factors_Part, Annex_Part };

struct Document_Basis {
  std::string parts[kBasisParts];
  std::string document;  // "<size> <fingerprint>"
  std::string errors;
};

// The build of the running program (its GNU build id), "" where it has
// none: another build is another program, whatever its version says.
int Take_Build_Id(dl_phdr_info* info, std::size_t, void* data) {
  auto* id = static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
    const char* const end = p + segment.p_memsz;
    while (end - p >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const char* name = p + sizeof note;
      const char* desc = name + ((note.n_namesz + 3u) & ~3u);
      const char* next = desc + ((note.n_descsz + 3u) & ~3u);
      if (next > end || next < desc) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        id->assign(desc, note.n_descsz);
        return 1;
      }
      p = next;
    }
  }
  return 1;  // the first object is the program itself
}

const std::string& Program_Build() {
  static const std::string build = [] {
    std::string id;
    dl_iterate_phdr(Take_Build_Id, &id);
    return id;
  }();
  return build;
}

// The active annex set by its values, as its file form writes them (a set
// file with other line ends has the same values).
bool Annex_Values(std::string* text) {
  text->clear();
  if (Current_Stairs.design_code != 2) return true;
  const NA_Set_Record* set = Get_Active_NA_Set();
  if (!set) return true;
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&data, &size);
  if (!memory) return false;
  Write_NA_File(memory, set);
  const bool written = std::fclose(memory) == 0;
  if (data) text->assign(data, size);
  std::free(data);
  return written;
}

// The position's part of a basis: number, designation and process number,
// and where the position file is there but could not be read, a fourth
// line that says so: its empty number and designation are then none the
// basis can be compared by.
constexpr char kPositionUnread[] = "nicht lesbar: ";
std::string Position_Part_Now(int process_number) {
  std::string part = std::string(Position_Ident.number) + '\n' + Position_Ident.designation +
                     '\n' + std::to_string(process_number);
  if (const char* failure = Position_File_Failure())
    part += '\n' + (kPositionUnread + std::string(failure));
  return part;
}
// The cause of a position part made from an unreadable position file;
// null for one made from a reading.
const char* Position_Part_Unread(const std::string& part) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    at = part.find('\n', at);
    if (at == std::string::npos) return nullptr;
    ++at;
  }
  if (part.compare(at, std::strlen(kPositionUnread), kPositionUnread) != 0) return nullptr;
  return part.c_str() + at + std::strlen(kPositionUnread);
}

// The parts as they are now, with the partial factors file as `reading`
// gave it; false when they cannot be made.
bool Basis_Parts_Now(int process_number, const std::string& reading, Document_Basis* basis) {
  std::string* parts = basis->parts;
  parts[Program_Part] = Program_Build();
  parts[Program_Part] += '\n';
  if (const char* version = Stairs_Program_Version()) parts[Program_Part] += version;
  parts[Position_Part] = Position_Part_Now(process_number);
  parts[Input_Part] = Stairs_Input_Text(&Current_Stairs);
  // What the file puts in force, and nothing for the built-in factors: a
  // file that holds exactly those designs as none does.
  parts[Factors_Part] = Safety_Factor_Reading_Effect(reading);
  if (parts[Factors_Part] == Safety_Factor_Default_Effect()) parts[Factors_Part].clear();
  return !parts[Input_Part].empty() && Annex_Values(&parts[Annex_Part]);
}

std::string Size_And_Fingerprint(const std::string& bytes) {
  return std::to_string(bytes.size()) + " " + Fingerprint_Of(bytes);
}

std::string Basis_Text(const Document_Basis& basis) {
  std::string text = kBasisHead;
  text += '\n';
  for (int i = 0; i < kBasisParts; ++i) {
    text += kPartNames[i];
    text += ' ' + std::to_string(basis.parts[i].size()) + '\n';
    text += basis.parts[i];
    text += '\n';
  }
  text += "Druckliste " + basis.document + '\n';
  text += "Fehlerliste " + basis.errors + '\n';
  text += kBasisCheck + Fingerprint_Of(text) + '\n';
  return text;
}

// The next line of text from *at (without its end); false at the end.
bool Next_Line(std::string_view text, std::size_t* at, std::string_view* line) {
  if (*at >= text.size()) return false;
  const std::size_t end = text.find('\n', *at);
  if (end == std::string_view::npos) return false;
  *line = text.substr(*at, end - *at);
  *at = end + 1;
  return true;
}

// The parts and file lines of a basis after its head (at), to the end
// of `text`.
bool Parse_Basis_Parts(std::string_view text, std::size_t at, Document_Basis* basis) {
  std::string_view line;
  for (int i = 0; i < kBasisParts; ++i) {
    const std::string name = std::string(kPartNames[i]) + ' ';
    if (!Next_Line(text, &at, &line) || line.substr(0, name.size()) != name) return false;
    const std::string_view digits = line.substr(name.size());
    if (digits.empty() || digits.size() > 7 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    const std::size_t size = std::stoul(std::string(digits));
    if (size >= text.size() - at || text[at + size] != '\n') return false;
    basis->parts[i] = std::string(text.substr(at, size));
    at += size + 1;
  }
  const auto file_line = [&](const char* name, std::string* value) {
    const std::string head = std::string(name) + ' ';
    if (!Next_Line(text, &at, &line) || line.substr(0, head.size()) != head) return false;
    *value = std::string(line.substr(head.size()));
    return !value->empty();
  };
  return file_line("Druckliste", &basis->document) &&
         file_line("Fehlerliste", &basis->errors) && at == text.size();
}

enum class Basis_Reading { Read, Unknown, Damaged };

// A basis file read whole: Unknown for one that is not a basis of these
// forms, Damaged for one whose bytes are not those its check was made of.
Basis_Reading Parse_Basis(std::string_view text, Document_Basis* basis) {
  std::size_t at = 0;
  std::string_view line;
  if (!Next_Line(text, &at, &line)) return Basis_Reading::Unknown;
  if (line == kBasisHead) {
    // The check line closes the file: its fingerprint is of all before it.
    const std::size_t check = text.size() < 2 ? std::string_view::npos
                                              : text.rfind('\n', text.size() - 2);
    if (text.back() != '\n' || check == std::string_view::npos) return Basis_Reading::Damaged;
    const std::string_view sum = text.substr(check + 1, text.size() - check - 2);
    const std::string_view body = text.substr(0, check + 1);
    if (sum.substr(0, std::strlen(kBasisCheck)) != kBasisCheck ||
        sum.substr(std::strlen(kBasisCheck)) != Fingerprint_Of(body))
      return Basis_Reading::Damaged;
    return Parse_Basis_Parts(body, at, basis) ? Basis_Reading::Read : Basis_Reading::Damaged;
  }
  if (line != kBasisHeadUnchecked) return Basis_Reading::Unknown;
  return Parse_Basis_Parts(text, at, basis) ? Basis_Reading::Read : Basis_Reading::Unknown;
}

std::string Basis_Path() {
  char path[kBaseNameMax + 1];
  return Build_Base_Name(path, Work_File_Suffixes.uvb, sizeof path) ? path : "";
}

// The basis of the document and error list that wait in *pending, the
// partial factors file as `reading` gave it, written completely into
// *file (not yet in place).  false after a box that names the file and the
// cause.
bool Write_Basis_Of(int process_number, const std::string& reading, const std::string& document,
                    const std::string& errors, Replacing_File* file) {
  Document_Basis basis;
  const std::string path = Basis_Path();
  if (path.empty() || !Basis_Parts_Now(process_number, reading, &basis)) {
    Show_Write_Error_Of(path.c_str(), ENOMEM);
    return false;
  }
  basis.document = Size_And_Fingerprint(document);
  basis.errors = Size_And_Fingerprint(errors);
  if (!Replacing_File_Open(file, path.c_str())) {
    Show_Write_Error_Of(path.c_str(), file->error);
    return false;
  }
  const std::string text = Basis_Text(basis);
  std::fwrite(text.data(), 1, text.size(), file->stream);
  if (!Replacing_File_Finish(file)) {
    Show_Write_Error_Of(path.c_str(), file->error);
    return false;
  }
  return true;
}

bool Write_Document_Basis(int process_number, const std::string& reading,
                          const Pending_Document& pending, Replacing_File* file) {
  std::string bytes[2];
  const Replacing_File* written[2] = {&pending.document, &pending.errors};
  for (int i = 0; i < 2; ++i) {
    int error = 0;
    if (!Replacing_File_Read_Back(written[i], &bytes[i], &error)) {
      Show_Read_Error_Of(written[i]->target.c_str(), Error_Cause(error));
      return false;
    }
  }
  return Write_Basis_Of(process_number, reading, bytes[0], bytes[1], file);
}

// A file that the check reads, or the box's lines that say it cannot be.
bool Read_For_Check(const char* path, const char* what, std::string* bytes,
                    std::vector<std::string>* why) {
  std::string cause;
  if (Document_Check_Reader(path, bytes, &cause)) return true;
  why->push_back(what);
  why->push_back(path);
  why->push_back("Ursache: " + (cause.empty() ? std::string("unbekannt") : cause));
  return false;
}

// Whether the position's document of an input saved as the file holds it
// is what a design of it gives now, by its basis (*why: the box's lines
// for a document that stays unchecked or goes).
Input_Save::Document Compare_With_Basis(int process_number, const char* document,
                                        std::vector<std::string>* why) {
  const std::string path = Basis_Path();
  struct stat named {};
  // (A look that fails is no answer: the reading below says why.)
  if (path.empty() || Look_At_Name(path.c_str(), &named) == ENOENT) {
    why->push_back("Zur Druckliste ist keine Bemessungsgrundlage gespeichert:");
    why->push_back(path.empty() ? Work_File_Suffixes.uvb : path);
    return Input_Save::Kept_Unchecked;
  }
  std::string text;
  Document_Basis kept;
  if (!Read_For_Check(path.c_str(), "Die Bemessungsgrundlage der Druckliste ist nicht lesbar:",
                      &text, why))
    return Input_Save::Kept_Unchecked;
  const Basis_Reading reading_of_basis =
      text.size() > kBasisMax ? Basis_Reading::Unknown : Parse_Basis(text, &kept);
  if (reading_of_basis == Basis_Reading::Damaged) {
    why->push_back("Die Bemessungsgrundlage der Druckliste ist beschädigt:"_cp);
    why->push_back(path);
    why->push_back("Ursache: ihre Prüfsumme stimmt nicht"_cp);
    return Input_Save::Kept_Unchecked;
  }
  if (reading_of_basis == Basis_Reading::Unknown) {
    why->push_back("Die Bemessungsgrundlage der Druckliste ist unvollständig oder unbekannt:"_cp);
    why->push_back(path);
    if (text.size() > kBasisMax)
      why->push_back("Ursache: größer als 1 MiB, keine Bemessungsgrundlage"_cp);
    return Input_Save::Kept_Unchecked;
  }
  const std::string errors = Error_List_Path_For(document);
  const struct {
    const char* path;
    const char* unreadable;
    const char* other;
    const std::string& kept;
  } files[] = {
      {document, "Die Druckliste ist nicht lesbar:",
       "Die Bemessungsgrundlage gehört zu einer anderen Druckliste:"_cp, kept.document},
      {errors.c_str(), "Die Fehlerliste der Druckliste ist nicht lesbar:",
       "Die Bemessungsgrundlage gehört zu einer anderen Fehlerliste:"_cp, kept.errors},
  };
  for (const auto& f : files) {
    std::string bytes;
    if (!Read_For_Check(f.path, f.unreadable, &bytes, why)) return Input_Save::Kept_Unchecked;
    if (Size_And_Fingerprint(bytes) != f.kept) {
      why->push_back(f.other);
      why->push_back(path);
      return Input_Save::Kept_Unchecked;
    }
  }
  const std::string reading = Safety_Factor_File_Bytes();
  Document_Basis now;
  if (!Basis_Parts_Now(process_number, reading, &now)) {
    why->push_back("Die Bemessungsgrundlage der Eingabe ist nicht zu bilden.");
    return Input_Save::Kept_Unchecked;
  }
  const auto changed = [&](Basis_Part part) { return kept.parts[part] != now.parts[part]; };
  if (changed(Program_Part)) why->push_back("Das Programm ist seit ihrer Bemessung ein anderes.");
  // A position file that cannot be read now, or could not be when the
  // document was designed, tells no other position: the document stays,
  // unchecked in this, and the box says why.
  char text_path[kBaseNameMax + 1];
  const std::string position_file =
      Build_Base_Name(text_path, Work_File_Suffixes.txt, sizeof text_path) ? text_path
                                                                           : Work_File_Suffixes.txt;
  const char* position_unread_now = Position_Part_Unread(now.parts[Position_Part]);
  const char* position_unread_then = Position_Part_Unread(kept.parts[Position_Part]);
  const bool position_unknown = position_unread_now || position_unread_then;
  if (changed(Position_Part) && !position_unknown) {
    why->push_back("Nummer oder Bezeichnung der Position sind seit ihrer Bemessung andere:");
    why->push_back(position_file);
  }
  if (changed(Input_Part)) why->push_back("Sie wurde aus anderen Eingabedaten bemessen.");
  if (changed(Annex_Part)) {
    why->push_back(std::string("Der nationale Anhang \"") + Get_Active_NA_Name() +
                   "\" hat seit ihrer Bemessung andere Werte:");
    why->push_back(Get_Active_NA_File_Path());
  }
  const bool unreadable = !reading.empty() && reading[0] == 'E';
  if (changed(Factors_Part) && !unreadable) {
    why->push_back("Die Teilsicherheitsbeiwerte der Position sind seit ihrer Bemessung andere:");
    why->push_back(Factor_File_Path());
  }
  if (!why->empty()) return Input_Save::Outdated;
  if (changed(Position_Part) && position_unread_now) {
    why->push_back("Der Positionstext ist nicht lesbar:");
    why->push_back(position_file);
    why->push_back(std::string("Ursache: ") + position_unread_now);
  } else if (changed(Position_Part)) {
    why->push_back("Sie wurde bemessen, als der Positionstext nicht lesbar war:");
    why->push_back(position_file);
    why->push_back(std::string("Ursache: ") + position_unread_then);
  }
  if (changed(Factors_Part)) {
    why->push_back("Die Teilsicherheitsbeiwerte der Position sind nicht lesbar:");
    why->push_back(Factor_File_Path());
    why->push_back("Ursache: " + reading.substr(1));
  }
  return why->empty() ? Input_Save::Kept : Input_Save::Kept_Unchecked;
}

// What becomes of the position's document (and its error list) at a save
// of the input the file holds already: equal input bytes are not enough,
// the program, the files beside the position and the annex set it was
// designed from may have changed since.  It stays where it is what a
// design of the input gives now: the session's design of it (a view's)
// byte for byte, or by its basis.  It stays as well, unchecked, where that
// cannot be told; it goes where its basis has changed.  Asked only where a
// document stands.
Input_Save::Document Check_Kept_Document(int process_number, const char* document,
                                         std::vector<std::string>* why,
                                         Replacing_File* basis = nullptr) {
  Reread_Changed_Annex();
  if (Current_Stairs.design_code == 2) {
    if (const char* unreadable = Get_Active_NA_Load_Error()) {
      why->push_back("Der nationale Anhang ist nicht lesbar:");
      why->push_back(unreadable);
      return Input_Save::Kept_Unchecked;
    }
  }
  std::string reading;
  if (Session_Document_Current(process_number, &reading)) {
    // The session's design of the input byte for byte: kept, and its basis
    // written anew (*basis), so that the next save finds it.
    std::string kept[2], designed[2];
    const std::string paths[2][2] = {
        {document, g_session.document},
        {Error_List_Path_For(document), Error_List_Path_For(g_session.document.c_str())}};
    bool same = true;
    for (int i = 0; i < 2 && same; ++i)
      same = Read_Whole(paths[i][0], &kept[i]) && Read_Whole(paths[i][1], &designed[i]) &&
             kept[i] == designed[i];
    if (same) {
      if (basis && !Write_Basis_Of(process_number, reading, kept[0], kept[1], basis))
        Replacing_File_Abandon(basis);
      return Input_Save::Kept;
    }
  }
  return Compare_With_Basis(process_number, document, why);
}

// Whether the file at path holds exactly `text` (false when it cannot be
// read, or the text is empty).
bool File_Holds(const char* path, const std::string& text) {
  std::string held;
  return !text.empty() && Read_Whole(path, &held) && held == text;
}

// Whether the old input file holds the input being saved: 1 it does, 0 it
// holds another or there is none, -1 it cannot be read (*cause says why:
// whether it is the same input cannot be told).
int Old_Input_Holds(const char* path, const std::string& text, std::string* cause) {
  std::string held;
  if (Read_Whole(path, &held, cause)) return !text.empty() && held == text ? 1 : 0;
  struct stat named {};
  return Look_At_Name(path, &named) == ENOENT ? 0 : -1;
}

// The input as it will be read again, or a box that says why it is not
// saved.
bool Input_Savable() {
  char why[320] = "";
  if (Stairs_Record_In_Range(&Current_Stairs, why, sizeof why)) return true;
  PrintMessage("%s\n%s", why, "Die Eingabedaten werden nicht gespeichert."_cp);
  return false;
}

std::string Journal_Path() {
  char path[kBaseNameMax + 1];
  return Build_Base_Name(path, Work_File_Suffixes.sav, sizeof path) ? path : "";
}

// The box of a save whose old files could not all be put back: the next
// start puts them back by the journal.
void Tell_Not_Restored(const std::string& journal) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  Fill_Message("Die vorigen Dateien der Position konnten nicht alle zurückgestellt werden;"_cp);
  Fill_Message("der nächste Start stellt sie nach dem Protokoll des Speicherns wieder her:"_cp);
  Fill_Message(journal.c_str());
  Draw_Message();
}

// The files of the save's set, as its journal may name them: the input,
// the document, its error list and its basis.
std::vector<std::string> Set_Members() {
  std::vector<std::string> members;
  for (const char* suffix : {Work_File_Suffixes.inp, Work_File_Suffixes.uvd,
                             Work_File_Suffixes.err, Work_File_Suffixes.uvb}) {
    char path[kBaseNameMax + 1];
    if (Build_Base_Name(path, suffix, sizeof path)) members.emplace_back(path);
  }
  return members;
}

// The lines of a journal that was not taken: which file it names and why.
void Fill_Refusal(const Set_Failure& failure) {
  const std::string named = "\"" + failure.named + "\"";
  switch (failure.refusal) {
    case Set_Refusal::Journal_Not_A_File:
      Fill_Message("Das Protokoll ist keine gewöhnliche Datei (ein Verweis, eine"_cp);
      Fill_Message("Warteschlange oder ein Ordner) und wird nicht gelesen."_cp);
      break;
    case Set_Refusal::Not_A_Journal:
      Fill_Message("Das Protokoll hat nicht die Form, die dieses Programm schreibt"_cp);
      Fill_Message("(beschädigt oder von einem anderen Programm)."_cp);
      break;
    case Set_Refusal::Foreign_Name:
      Fill_Message("Es nennt die Datei");
      Fill_Message(named.c_str());
      Fill_Message("die nicht zu Eingabedaten, Druckliste, Fehlerliste und"_cp);
      Fill_Message("Bemessungsgrundlage dieser Position in diesem Ordner gehört."_cp);
      break;
    case Set_Refusal::Aside_Not_A_File:
      Fill_Message("Es nennt als beiseitegelegte vorige Datei"_cp);
      Fill_Message(named.c_str());
      Fill_Message("doch dort steht keine gewöhnliche Datei, wie ein Speichern sie"_cp);
      Fill_Message("hinterlässt, sondern ein Verweis, eine Warteschlange oder ein Ordner."_cp);
      break;
    case Set_Refusal::Target_Not_A_File:
      Fill_Message("Es nennt als neue Datei ohne vorige"_cp);
      Fill_Message(named.c_str());
      Fill_Message("doch dort steht keine gewöhnliche Datei, wie ein Speichern sie"_cp);
      Fill_Message("hinterlässt, sondern ein Verweis, eine Warteschlange oder ein Ordner."_cp);
      break;
    case Set_Refusal::None:
    case Set_Refusal::Journal_Unseen:  // (a box of its own)
      break;
  }
}

// A save that ended before its files were all in place, found by its
// journal: the old set is back (1), or cannot be put back (-1, a box names
// the file and the cause; nothing is saved while the journal stays).  The
// box says what the recovery did.  *unseen: the journal's name could not be
// looked at (-1), whether one stands is not known.
int Recover_Interrupted_Save(bool* unseen = nullptr) {
  const std::string journal = Journal_Path();
  if (journal.empty()) return 0;
  Set_Failure failure;
  Set_Recovery done;
  const int recovered = Recover_Replaced_Set(journal.c_str(), Set_Members(), &failure, &done);
  if (recovered == 0) return 0;
  char input[kBaseNameMax + 1];
  if (!Build_Base_Name(input, Work_File_Suffixes.inp, sizeof input)) input[0] = '\0';
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  if (unseen) *unseen = failure.refusal == Set_Refusal::Journal_Unseen;
  if (failure.refusal == Set_Refusal::Journal_Unseen) {
    const std::string file = "Datei: " + failure.file;
    const std::string cause = std::string("Ursache: ") + Error_Cause(failure.error);
    Fill_Message("Ob ein Speichern der Position vor seinem Ende abgebrochen wurde, ist");
    Fill_Message("nicht festzustellen: sein Protokoll ist nicht zu sehen.");
    Fill_Message(file.c_str());
    Fill_Message(cause.c_str());
    Fill_Message("Keine Datei wird zurückgestellt oder entfernt; gespeichert wird"_cp);
    Fill_Message("nichts, solange das Protokoll nicht zu sehen ist. Ist die Ursache");
    Fill_Message("behoben (Zugriffsrechte, Datenträger), stellt der nächste Start die"_cp);
    Fill_Message("vorigen Dateien zurück, wo ein Speichern sie beiseitegelegt hat."_cp);
    Draw_Message();
    return recovered;
  }
  Fill_Message("Ein Speichern der Position wurde vor seinem Ende abgebrochen:");
  Fill_Message(input);
  if (recovered > 0 && done.put_back.empty() && done.removed.empty()) {
    Fill_Message("Es hatte noch keine Datei der Position geändert; zurückzustellen"_cp);
    Fill_Message("war nichts. Sein Protokoll ist entfernt.");
  } else if (recovered > 0) {
    Fill_Message("Eingabedaten, Druckliste, Fehlerliste und Bemessungsgrundlage");
    Fill_Message("sind wieder die vor diesem Speichern:");
    for (const std::string& file : done.put_back)
      Fill_Message(("zurückgestellt: "_cp + file).c_str());
    for (const std::string& file : done.removed)
      Fill_Message(("entfernt (neu, ohne vorige): "_cp + file).c_str());
  } else if (failure.refusal != Set_Refusal::None) {
    Fill_Message("Sein Protokoll wird nicht ausgeführt:"_cp);
    Fill_Message(journal.c_str());
    Fill_Refusal(failure);
    Fill_Message("Keine Datei wird zurückgestellt oder entfernt; gespeichert wird"_cp);
    Fill_Message("nichts, solange das Protokoll steht. Prüfen Sie die Dateien der"_cp);
    Fill_Message("Position und entfernen Sie dann das Protokoll von Hand."_cp);
  } else {
    const std::string file = "Datei: " + failure.file;
    const std::string cause = std::string("Ursache: ") + Error_Cause(failure.error);
    Fill_Message("Die vorigen Dateien lassen sich nicht zurückstellen; gespeichert wird"_cp);
    Fill_Message("nichts, solange das Protokoll des Speicherns steht:");
    Fill_Message(journal.c_str());
    Fill_Message(file.c_str());
    Fill_Message(cause.c_str());
    Fill_Message("Ist die Ursache behoben (Zugriffsrechte, Platz, Datenträger), stellt"_cp);
    Fill_Message("der nächste Start die vorigen Dateien zurück."_cp);
  }
  Draw_Message();
  return recovered;
}

// What the start found of a save that ended before its end: its input
// was read from the position's files as they stood then.
enum class Start_Recovery {
  Done,      // nothing to put back, or the old set is back
  Unseen,    // the journal could not be looked at: whether one stood is not known
  Failed,    // a journal stood and was not carried out: the input read may
             // be the ended save's, not the set's
};
Start_Recovery g_start_recovery = Start_Recovery::Done;

// The box of a save refused because the form's input was read while a
// save that ended early stood half done.
void Tell_Form_Read_Before_Recovery(const char* input) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  Fill_Message("Die Eingabedaten im Formular wurden gelesen, bevor die vorigen");
  Fill_Message("Dateien der Position zurückgestellt waren: sie sind womöglich die"_cp);
  Fill_Message("des abgebrochenen Speicherns, nicht die der Position, und werden");
  Fill_Message("nicht gespeichert. Beenden Sie ohne zu speichern und starten Sie");
  Fill_Message("die Position neu:");
  Fill_Message(input);
  Draw_Message();
}

// The save's files into place together (Replace_Set), after what an
// earlier save of this run left to put back.  false after a box that names
// the file whose step failed and the cause (*failed: that file); the
// position's files are then the old ones.  A run whose start could not
// carry out the journal it found saves nothing: what the form holds was
// read from a set half saved (the save's recovery puts the old set back
// all the same, where it can now).
bool Put_Set_In_Place(const std::vector<Set_Member>& set, std::string* failed) {
  failed->clear();
  const std::string journal = Journal_Path();
  bool unseen = false;
  const int recovered = journal.empty() ? -1 : Recover_Interrupted_Save(&unseen);
  bool refused = recovered < 0;
  if (!journal.empty() && g_start_recovery != Start_Recovery::Done) {
    if (recovered == 0 && g_start_recovery == Start_Recovery::Unseen) {
      // No journal stands, so none stood at the start: the form's input
      // is the position's.
      g_start_recovery = Start_Recovery::Done;
    } else {
      if (!unseen) g_start_recovery = Start_Recovery::Failed;
      if (recovered >= 0) {
        char input[kBaseNameMax + 1];
        if (!Build_Base_Name(input, Work_File_Suffixes.inp, sizeof input)) input[0] = '\0';
        Tell_Form_Read_Before_Recovery(input);
      }
      refused = true;
    }
  }
  if (refused) {
    for (const Set_Member& m : set)
      if (m.file) Replacing_File_Abandon(m.file);
    if (journal.empty()) Show_Write_Error();
    *failed = journal.empty() ? "?" : journal;
    return false;
  }
  Set_Failure failure;
  if (Replace_Set(journal.c_str(), set, &failure)) {
    // Saved, but not with the permissions of the old files: said.
    for (const Set_Member& m : set) {
      if (!m.file || !m.file->mode_error) continue;
      const std::string cause = std::string("Ursache: ") + Error_Cause(m.file->mode_error);
      Init_Message();
      Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
      Fill_Message("Die Datei ist gespeichert, aber ohne die Zugriffsrechte der vorigen:");
      Fill_Message(m.target.c_str());
      Fill_Message(cause.c_str());
      Draw_Message();
    }
    return true;
  }
  Show_Write_Error_Of(failure.file.c_str(), failure.error);
  if (!failure.restored) Tell_Not_Restored(journal);
  *failed = failure.file;
  return false;
}

// The work files of the position's document beside the input.
struct Document_Paths {
  char document[kBaseNameMax + 1];
  char errors[kBaseNameMax + 1];
  std::string basis;
};
bool Document_Paths_Of(Document_Paths* paths) {
  paths->basis = Basis_Path();
  return Build_Base_Name(paths->document, Work_File_Suffixes.uvd, sizeof paths->document) &&
         Build_Base_Name(paths->errors, Work_File_Suffixes.err, sizeof paths->errors) &&
         !paths->basis.empty();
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

// The box of a save of "speichern und nochmal rechnen" that kept the old
// files: `what` failed.
void Tell_Both_Kept(const char* what, const char* input_path, const char* document_path) {
  Init_Message();
  Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
  Fill_Message(what);
  Fill_Message("Eingabedaten und Druckliste bleiben, wie sie waren:");
  Fill_Message(input_path);
  Fill_Message(document_path);
  Draw_Message();
}

void Abandon_All(Replacing_File* input, Pending_Document* pending) {
  Replacing_File_Abandon(input);
  Replacing_File_Abandon(&pending->errors);
  Replacing_File_Abandon(&pending->document);
}

}  // namespace

bool (*Document_Check_Reader)(const char* path, std::string* bytes,
                              std::string* cause) = Read_Checked_File;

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
  Reread_Position_Text();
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
    hold.cause = Error_Cause(error);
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
  // A save that ended before its files were all in place: its old files
  // come back first; where they cannot, they stay aside for a later run,
  // and this run saves nothing (Put_Set_In_Place).
  bool unseen = false;
  const int recovered = Recover_Interrupted_Save(&unseen);
  if (recovered < 0) g_start_recovery = unseen ? Start_Recovery::Unseen : Start_Recovery::Failed;
  if (recovered >= 0) {
    Remove_Abandoned_Base_Temps(Work_File_Suffixes.inp);
    Remove_Abandoned_Base_Temps(Work_File_Suffixes.uvd);
    Remove_Abandoned_Base_Temps(Work_File_Suffixes.err);
    Remove_Abandoned_Base_Temps(Work_File_Suffixes.uvb);
  }
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.sav);
  const std::string stem = Session_Stem();
  if (!stem.empty()) Remove_Abandoned_Temps(stem.c_str(), true);
  // The plate solver's files exist only while a landing is analysed.
  Remove_FE_Files(process_number);
}

bool Session_Input_Written() { return g_input_written; }

bool Saved_Input_Removes_Document() {
  char path[kBaseNameMax + 1], document[kBaseNameMax + 1];
  struct stat named {};
  return Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path) &&
         Build_Base_Name(document, Work_File_Suffixes.uvd, sizeof document) &&
         lstat(document, &named) == 0 && !File_Holds(path, Stairs_Input_Text(&Current_Stairs));
}

int Save_Session_Input(int process_number, Input_Save* saved) {
  Input_Save result;
  if (saved) *saved = result;
  char path[kBaseNameMax + 1], document[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path) ||
      !Build_Base_Name(document, Work_File_Suffixes.uvd, sizeof document)) {
    Show_Write_Error();
    return 1;
  }
  if (!Input_Savable()) return 1;
  Reread_Position_Text();
  Replacing_File input;
  if (Prepare_Stairs_Input(path, &Current_Stairs, &input) != 0) return 1;  // has shown its box
  // An input saved as the file holds it already keeps its document and
  // error list where they are what a design of this very input gives now,
  // or where that cannot be told (Check_Kept_Document).
  // A look at the document that fails tells neither that it stands nor
  // that it does not: nothing is saved.
  struct stat named {};
  const int looked = Look_At_Name(document, &named);
  if (looked != 0 && looked != ENOENT) {
    Replacing_File_Abandon(&input);
    Show_Write_Error_Of(document, looked);
    return 1;
  }
  // An old input that is there but cannot be read now tells neither that
  // the document is its own nor that it is another's: nothing is saved.
  std::string unread;
  const int holds = Old_Input_Holds(path, Stairs_Input_Text(&Current_Stairs), &unread);
  if (holds < 0) {
    Replacing_File_Abandon(&input);
    Show_Read_Error_Of(path, unread.c_str());
    return 1;
  }
  Replacing_File basis;
  if (looked != 0)
    result.document = Input_Save::None;
  else if (holds > 0)
    result.document = Check_Kept_Document(process_number, document, &result.why, &basis);
  else
    result.document = Input_Save::Removed;
  const bool kept =
      result.document == Input_Save::Kept || result.document == Input_Save::Kept_Unchecked;
  // Else the document of the old input, its error list and its basis go,
  // together with the new input's taking the old one's place.
  Document_Paths paths;
  if (!Document_Paths_Of(&paths)) {
    Replacing_File_Abandon(&input);
    Replacing_File_Abandon(&basis);
    Show_Write_Error();
    return 1;
  }
  std::vector<Set_Member> set = {{path, &input}};
  if (basis.stream) set.push_back({paths.basis, &basis});
  if (!kept)
    for (const char* target : {static_cast<const char*>(paths.errors),
                               static_cast<const char*>(paths.document), paths.basis.c_str()})
      set.push_back({target, nullptr});
  std::string failed;
  if (!Put_Set_In_Place(set, &failed)) return 1;
  g_input_written = true;
  if (saved) *saved = std::move(result);
  return 0;
}

void Tell_Input_Saved(const Input_Save& saved, bool always) {
  const bool warn = saved.document == Input_Save::Kept_Unchecked ||
                    saved.document == Input_Save::Outdated;
  if (!always && !warn) return;
  char path[kBaseNameMax + 1];
  Init_Message();
  Set_Message_Title("Speichern");
  Set_Message_Symbol(warn ? MESSAGE_SYMBOL_WARNING : MESSAGE_SYMBOL_INFO, 1, 0, 0);
  Fill_Message("Die Eingabedaten sind gespeichert:");
  Fill_Message(Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path) ? path : "");
  const char* renewed = "\"speichern und nochmal rechnen\" erstellt sie neu.";
  switch (saved.document) {
    case Input_Save::None:
      Fill_Message("Eine Druckliste gibt es nicht; \"speichern und nochmal rechnen\"");
      Fill_Message("erstellt sie.");
      break;
    case Input_Save::Kept:
      Fill_Message("Sie sind unverändert, ihre Druckliste bleibt."_cp);
      break;
    case Input_Save::Kept_Unchecked:
      Fill_Message("Sie sind unverändert, ihre Druckliste bleibt, ist aber nicht geprüft:"_cp);
      for (const std::string& line : saved.why) Fill_Message(line.c_str());
      Fill_Message(renewed);
      break;
    case Input_Save::Removed:
      Fill_Message("Die Druckliste der vorigen Eingabe ist entfernt;");
      Fill_Message(renewed);
      break;
    case Input_Save::Outdated:
      Fill_Message("Sie sind unverändert, ihre Druckliste aber ist entfernt:"_cp);
      for (const std::string& line : saved.why) Fill_Message(line.c_str());
      Fill_Message(renewed);
      break;
  }
  Draw_Message();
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
  Reread_Position_Text();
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
  std::string reading;
  const int written = Write_Current_Document(process_number, document_path, &pending, &current,
                                             &difference, &reading);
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
  // The document's basis, written with it (its box says why it is not).
  Replacing_File basis;
  if (written != 0 || !pending.document.stream ||
      !Write_Document_Basis(process_number, reading, pending, &basis)) {
    // The reason has been shown (or the document was not created at all).
    Abandon_All(&input, &pending);
    Tell_Both_Kept("Die Druckliste konnte nicht erstellt werden.", input_path, document_path);
    return Session_Save::Both_Kept;
  }
  // The four files take their places together, or none does: a step that
  // fails, or a run that ends before the last, leaves the old ones.
  Document_Paths paths;
  if (!Document_Paths_Of(&paths)) {
    Abandon_All(&input, &pending);
    Replacing_File_Abandon(&basis);
    Show_Write_Error();
    return Session_Save::Both_Kept;
  }
  const std::vector<Set_Member> set = {{input_path, &input},
                                       {paths.basis, &basis},
                                       {paths.errors, &pending.errors},
                                       {paths.document, &pending.document}};
  std::string failed;
  if (!Put_Set_In_Place(set, &failed)) {
    // The input's own failure leaves the form open, as a save of the
    // input alone does.
    if (failed == input_path) return Session_Save::Input_Failed;
    Tell_Both_Kept("Die Druckliste konnte nicht gespeichert werden.", input_path, document_path);
    return Session_Save::Both_Kept;
  }
  g_input_written = true;
  return Session_Save::Saved;
}
