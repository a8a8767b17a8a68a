// The exchange file with the converter of SELMIT and the converter call.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/desktop.h"
#include "host/messages.h"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/qimport.hpp"
#include "thickwall/qimport_internal.hpp"

namespace {

// Both names are kept as given; Exchange_File_Name passes this one through Make_Base_Name at each
// use, so a change takes effect with the next call.
char g_exchange_name[100] = "XPRT.TMP";
char g_program_name[100] = "DORNAS";
// While this is 0, Installed_State answers 0 without testing and without filling g_installed, so
// enabling the import later still leads to a real test.
int g_import_enabled = 0;
int g_installed = -1;  // -1 not yet tested

constexpr char kConverter[] = "SELMIT/SELMCONV";
constexpr char kModeller[] = "SELMIT/SELMIT";

// EXEC + "/" + program, empty without EXEC.
std::string Program_Path(const char* exec, const char* program) {
  if (exec == nullptr || exec[0] == '\0') return "";
  // Trailing separators go so that the join gives exactly one: "/opt/x//" becomes
  // "/opt/x/SELMIT/SELMCONV". The loop keeps at least one character, so back() is not called on an
  // empty string.
  std::string path = exec;
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path + "/" + program;
}

// Only a regular file counts; a directory of the same name gives false.
bool File_Exists(const char* name) {
  struct stat st {};
  return name != nullptr && stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Clears the content only. Links, use count and serial stay, so a record of the list remains
// linked and its users keep a valid pointer. The record must not be null, and its text must be
// null or owned by it.
void Make_Empty(QImport_Section* r) {
  if (r->text != nullptr) MEM_FREE(r->text);
  r->text = nullptr;
  r->kind = 0;
  r->text_length = 0;
  r->name[0] = '\0';
}

// The name as written into the OBJECT block.
const char* Object_Name(const char* name) {
  if (name != nullptr) return name;
  const char* current = CurOb_Basicname();
  if (current != nullptr && current[0] != '\0') return current;
  return "QImport";
}

// Writes the block that Read_QImport_File checks first. The leading 1 comes back as the record's
// kind, and the name is padded or cut to 24 characters because the reader refuses another length.
// Object number 5 gives "1 4 5"; a number below 1 is replaced, giving "1 1000 1001".
bool Write_Object_Block(std::FILE* f, std::int32_t object_number, const char* name) {
  const int number = object_number < 1 ? 1001 : object_number;
  char field[kQImportNameLength + 1];
  std::snprintf(field, sizeof field, "%-24.24s", Object_Name(name));
  return std::fprintf(f, "\nOBJECT\n%d %d %d\n\xAE%s\xAF\n", 1, number - 1, number, field) >= 0;
}

void Remove_Exchange_File() {
  const char* name = Exchange_File_Name();
  if (name != nullptr) std::remove(name);
}

// Reads the exchange file into a new record of the store and removes it.
QImport_Section* Read_Back() {
  // The record is already linked when the file is read. A failed read therefore still returns a
  // listed record, with null text and kind 0; null means that no record could be allocated.
  QImport_Section* r = New_QImport_Section();
  if (r != nullptr) Read_QImport_File(r);
  Remove_Exchange_File();
  return r;
}

// The exchange file, opened for writing; null when it cannot be created.
std::FILE* Create_Exchange_File() {
  const char* name = Exchange_File_Name();
  return name != nullptr ? std::fopen(name, "wb") : nullptr;
}

// Closes a written exchange file; false when a write or the close failed,
// and the file is then removed.
bool Finish_Exchange_File(std::FILE* f, bool ok) {
  // The error flag has to be read before fclose ends the stream. The close counts as well, since
  // buffered bytes may reach the disk only then. The stream is closed on each path, so the caller
  // must not touch it again.
  ok = ok && std::ferror(f) == 0;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) Remove_Exchange_File();
  return ok;
}

void Show_Not_Installed() {
  char rule[22];
  // The rule is as long as the 21 characters of the heading above it.
  std::memset(rule, '\xDF', 21);
  rule[21] = '\0';
  Init_Message();
  Fill_Message("INSTALLATIONSFEHLER ?");
  Fill_Message(rule);
  Fill_Message("Das Programm SELMIT");
  Fill_Message("ist nicht verfügbar."_cp);
  Draw_Message();
}

void Show_Damaged_Answer() {
  Init_Message();
  Fill_Message("Die Antwort von SELMIT");
  Fill_Message("ist unvollständig oder"_cp);
  Fill_Message("beschädigt und wird"_cp);
  Fill_Message("nicht übernommen!"_cp);
  Draw_Message();
}

// Tests the installation at most once and keeps the answer until Reset_SELMIT_State sets it back
// to -1. A direct call of Check_SELMIT_Installation neither uses nor changes the kept answer.
int Installed_State() {
  if (!g_import_enabled) return 0;
  if (g_installed < 0) g_installed = Check_SELMIT_Installation();
  return g_installed;
}

}  // namespace

void Enable_SELMIT_Import() {
  g_import_enabled = 1;
  Set_DWQB_Force_Thick_Walled(1);
}

int Is_SELMIT_Installed() { return Installed_State(); }

// Puts back the two values held here; the thick-walled setting made by Enable_SELMIT_Import is not
// touched.
void Reset_SELMIT_State() {
  g_import_enabled = 0;
  g_installed = -1;
}

int Check_SELMIT_Installation() {
  const char* exec = QMTGetEnv("EXEC");
  const std::string converter = Program_Path(exec, kConverter);
  const std::string modeller = Program_Path(exec, kModeller);
  // Both paths come from the same EXEC, so testing one for emptiness covers the other.
  if (converter.empty()) return 0;
  return QMTFindExecutable(converter.c_str()) && QMTFindExecutable(modeller.c_str()) ? 1 : 0;
}

// Null only asks for the current name. Longer text is cut to 99 characters, and the returned
// pointer shows the live buffer.
const char* Set_Exchange_File_Name(const char* text) {
  if (text != nullptr) std::snprintf(g_exchange_name, sizeof g_exchange_name, "%s", text);
  return g_exchange_name;
}

const char* Set_Calling_Program_Name(const char* text) {
  if (text != nullptr) std::snprintf(g_program_name, sizeof g_program_name, "%s", text);
  return g_program_name;
}

const char* Exchange_File_Name() { return Make_Base_Name(g_exchange_name); }

// Pulls nodes and lines one by one from the callbacks, writes them as text and returns the record
// read back from that file. The caller so gets the rounded values: with six significant digits
// 1234.5678 comes back as 1234.57. A callback that returns 0 ends the writing, the partial file is
// removed and the result is null.
QImport_Section* Write_QImport_File(const QImport_Writer* w) {
  if (w == nullptr || w->node_count < 1 || w->line_count < 1 || w->node == nullptr ||
      w->line == nullptr) {
    return nullptr;
  }
  std::FILE* f = Create_Exchange_File();
  if (f == nullptr) return nullptr;
  bool ok = Write_Object_Block(f, w->object_number, w->name) &&
            std::fprintf(f, "\nNODES %d\n", w->node_count) >= 0;
  for (int i = 0; ok && i < w->node_count; ++i) {
    std::int32_t number = 0;
    double y = 0, z = 0;
    ok = w->node(i, &number, &y, &z, w->user) != 0 &&
         std::fprintf(f, "%d %.6lg %.6lg\n", number, y, z) >= 0;
  }
  ok = ok && std::fprintf(f, "\nLINES %d\n", w->line_count) >= 0;
  for (int i = 0; ok && i < w->line_count; ++i) {
    std::int32_t number = 0, a = 0, e = 0;
    double t = 0;
    ok = w->line(i, &number, &a, &e, &t, w->user) != 0 &&
         std::fprintf(f, "%d %d %d %.6lg\n", number, a, e, t) >= 0;
  }
  if (!Finish_Exchange_File(f, ok)) return nullptr;
  return Read_Back();
}

// Works like Write_QImport_File, but writes each line twice: in LINES in the simple form with one
// thickness, and in NEWLINES with all its details. The line callback is therefore asked twice for
// each index and must give the same answer both times.
QImport_Section* Write_QImport_Model_File(const QImport_Model_Writer* w) {
  if (w == nullptr || w->node_count < 1 || w->line_count < 1 || w->node == nullptr ||
      w->line == nullptr) {
    return nullptr;
  }
  std::FILE* f = Create_Exchange_File();
  if (f == nullptr) return nullptr;
  bool ok = Write_Object_Block(f, w->object_number, w->name) &&
            std::fprintf(f, "\nNODES %d\n", w->node_count) >= 0;
  for (int i = 0; ok && i < w->node_count; ++i) {
    QImport_Model_Node n{};
    ok = w->node(i, &n, w->user) != 0 &&
         std::fprintf(f, "%d %.6lg %.6lg\n", n.number, n.y, n.z) >= 0;
  }
  ok = ok && std::fprintf(f, "\nLINES %d\n", w->line_count) >= 0;
  for (int i = 0; ok && i < w->line_count; ++i) {
    QImport_Model_Line l{};
    // LINES has room for one thickness, so a tapering wall gets its mean: 1.0 and 2.0 become 1.5.
    ok = w->line(i, &l, w->user) != 0 &&
         std::fprintf(f, "%d %d %d %.6lg\n", l.number, l.node_a, l.node_e,
                      (l.t_a + l.t_e) / 2) >= 0;
  }
  ok = ok && std::fputs("\nNEWLINES\n", f) >= 0;
  for (int i = 0; ok && i < w->line_count; ++i) {
    QImport_Model_Line l{};
    // The column order is a contract with the sscanf in Write_QImport_Model_Description, which
    // reads the first 16 columns. The constants hold places 4, 5 and 14, so the roundings and cuts
    // after them keep their positions.
    ok = w->line(i, &l, w->user) != 0 &&
         std::fprintf(f,
                      "%d %d %d 0 0 %.6lg %.6lg %.6lg %d %.6lg %.6lg %.6lg %.6lg 1 %.6lg "
                      "%.6lg 0\n",
                      l.number, l.node_a, l.node_e, l.t_a, l.t_e, l.rise, l.kind,
                      l.round_a_left, l.round_a_right, l.round_e_left, l.round_e_right, l.cut_a,
                      l.cut_e) >= 0;
  }
  // A negative number ends the NEWLINES list; the reader stops there and does not take the values
  // that may follow for another line.
  ok = ok && std::fputs(" -1\n", f) >= 0;
  if (ok && w->values != nullptr) {
    QImport_Values v{};
    ok = w->values(&v, w->user) != 0 && std::fprintf(f, "%d", v.count) >= 0;
    // Keeps the loop on indexes 0 to 9; a negative count writes no values.
    const int shown = v.count < 0 ? 0 : (v.count > 10 ? 10 : v.count);
    for (int k = 0; ok && k < shown; ++k) ok = std::fprintf(f, " %.6lg", v.values[k]) >= 0;
    ok = ok && std::fputc('\n', f) != EOF;
  }
  if (!Finish_Exchange_File(f, ok)) return nullptr;
  return Read_Back();
}

namespace {

// The callbacks get the model through the user pointer. An index out of range or a missing array
// returns 0, which makes the writer give up the whole file.
int Model_Node(int index, QImport_Model_Node* out, void* user) {
  const auto* m = static_cast<const QImport_Model*>(user);
  if (index < 0 || index >= m->node_count || m->nodes == nullptr) return 0;
  *out = m->nodes[index];
  return 1;
}

int Model_Line(int index, QImport_Model_Line* out, void* user) {
  const auto* m = static_cast<const QImport_Model*>(user);
  if (index < 0 || index >= m->line_count || m->lines == nullptr) return 0;
  *out = m->lines[index];
  return 1;
}

// Needs a model with values; Export_QImport_Model installs it only when there is at least one. The
// count is capped in the copy, so the model stays unchanged.
int Model_Values(QImport_Values* out, void* user) {
  const auto* m = static_cast<const QImport_Model*>(user);
  *out = *m->values;
  if (out->count > 10) out->count = 10;
  return 1;
}

}  // namespace

// Adapts a model held in arrays to the callback writer. A null name is allowed, as Object_Name
// then takes the current object's name or "QImport".
QImport_Section* Export_QImport_Model(const QImport_Model* model) {
  if (model == nullptr) return nullptr;
  QImport_Model_Writer w{};
  w.name = model->name;
  w.object_number = model->object_number;
  w.node_count = model->node_count;
  w.line_count = model->line_count;
  w.node = Model_Node;
  w.line = Model_Line;
  if (model->values != nullptr && model->values->count >= 1) w.values = Model_Values;
  // The cast only fits the type of the user pointer; the three callbacks turn it back to const and
  // do not write through it.
  w.user = const_cast<QImport_Model*>(model);
  return Write_QImport_Model_File(&w);
}

// The record is emptied and gets a new serial before the file is opened, so models built from the
// old text are dropped even when reading fails. Null text afterwards is the sign of failure.
void Read_QImport_File(QImport_Section* record) {
  if (record == nullptr) return;
  Make_Empty(record);
  Renew_QImport_Serial(record);
  const char* name = Exchange_File_Name();
  std::FILE* f = name != nullptr ? std::fopen(name, "rb") : nullptr;
  if (f == nullptr) return;
  int kind = 0, a = 0, b = 0;
  char quoted[100];
  // The header must hold three numbers and a name of full length before memory is taken for the
  // text. Only the first number is kept, as the kind.
  bool ok = Seek_Keyword_Line(f, "OBJECT", 1) && std::fscanf(f, "%d %d %d", &kind, &a, &b) == 3 &&
            Read_Quoted_String(f, quoted) == kQImportNameLength;
  long size = -1;
  if (ok && std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  // The upper limit leaves room for the closing zero in the 32-bit text_length. Going back to the
  // start keeps the whole file as text, including what stands before OBJECT.
  ok = ok && size >= 0 && size < 0x7FFFFFFF && std::fseek(f, 0, SEEK_SET) == 0;
  char* text = nullptr;
  if (ok) {
    text = static_cast<char*>(MEM_MALLOC(static_cast<std::size_t>(size) + 1));
    ok = text != nullptr;
  }
  if (ok) {
    std::size_t got = 0;
    int c;
    while (got < static_cast<std::size_t>(size) && (c = std::fgetc(f)) != EOF) {
      text[got++] = static_cast<char>(c);
    }
    text[got] = '\0';
    record->kind = kind;
    // The length counts the closing zero: a file of 120 bytes gives 121. Writers of the text
    // therefore use text_length - 1.
    record->text_length = static_cast<std::int32_t>(got + 1);
    std::memcpy(record->name, quoted, kQImportNameLength + 1);
    record->text = text;
  }
  std::fclose(f);
}

// Hands the record to the converter and takes over its answer. The given record comes back
// unchanged when there is no answer or a damaged one. Null means that the converter was not found
// or that no new record could be allocated.
QImport_Section* Run_SELMIT_Converter(int mode, QImport_Section* record) {
  const std::string converter = Program_Path(QMTGetEnv("EXEC"), kConverter);
  if (converter.empty() || !QMTFindExecutable(converter.c_str())) {
    Show_Not_Installed();
    return nullptr;
  }
  const char* built = Exchange_File_Name();
  if (built == nullptr) return record;
  // A copy of its own, because the helpers called below build the name again through
  // Make_Base_Name.
  const std::string exchange = built;
  char mode_text[16];
  std::snprintf(mode_text, sizeof mode_text, "%d", mode);
  // A file left from an earlier run would otherwise be taken for an answer when nothing is written
  // below.
  std::remove(exchange.c_str());
  // The kind is tested as a bit mask: a record of kind 1 is not handed over in mode 2, and the
  // converter then starts without an exchange file.
  if (record != nullptr && (record->kind & mode) != 0 && record->text != nullptr &&
      record->text_length > 1) {
    std::FILE* f = std::fopen(exchange.c_str(), "wb");
    if (f != nullptr) {
      const std::size_t bytes = static_cast<std::size_t>(record->text_length - 1);
      const bool ok = std::fwrite(record->text, 1, bytes, f) == bytes;
      if (!Finish_Exchange_File(f, ok)) std::remove(exchange.c_str());
    }
  }
  // The argument array needs writable characters, so each argument lives in a local string that
  // must outlast the call of QMTSpawnv.
  std::string program = g_program_name;
  std::string state = Installed_State() ? "1" : "0";
  std::string path = converter;
  std::string exchange_arg = exchange;
  char* argv[] = {path.data(), mode_text, exchange_arg.data(), program.data(), state.data(),
                  nullptr};
  Init_Message();
  Fill_Message("    Warte auf");
  Fill_Message("    SELMIT");
  Fill_Message(" ");
  Set_Message_Symbol(4, 1, 10, 10);
  Show_Message();
  QMTSpawnv(0, converter.c_str(), argv);
  Quit_Message();
  if (!File_Exists(exchange.c_str())) return record;
  // Read into a scratch record first: a damaged answer leaves the given
  // record as it was.
  QImport_Section scratch{};
  Read_QImport_File(&scratch);
  std::remove(exchange.c_str());
  if (scratch.text == nullptr) {
    Show_Damaged_Answer();
    return record;
  }
  // Without a given record the list grows only now, after a good answer, so a failed run leaves no
  // empty entry behind.
  QImport_Section* r = record != nullptr ? record : New_QImport_Section();
  if (r == nullptr) {
    MEM_FREE(scratch.text);
    return nullptr;
  }
  // The text changes owner from scratch to the record and must not be freed through scratch. Use
  // count, links and print mark stay, so holders of the pointer see the new content; the new
  // serial drops models of the old one.
  if (r->text != nullptr) MEM_FREE(r->text);
  r->kind = scratch.kind;
  r->text_length = scratch.text_length;
  std::memcpy(r->name, scratch.name, sizeof r->name);
  r->text = scratch.text;
  Renew_QImport_Serial(r);
  return r;
}
