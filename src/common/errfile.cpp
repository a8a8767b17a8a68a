#include "common/errfile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/host_calls.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
#include "common/workfiles.hpp"
#include "host/graphics.h"
#include "host/layout.h"

Position_Ident_Rec Position_Ident = {};

namespace {

// Why the last reading of the position file could not read a file that
// is there; empty when it read it or found none.
std::string g_position_file_failure;

const char kTableHead[] = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
const char kEnd[] = "#END_OF_TEXT\n";

bool g_colours_done = false;
bool g_viewer_params_set = false;
bool g_error_params_set = false;
UVD_Table_Param g_viewer_params = {};
UVD_Table_Param g_error_params = {};

void Copy_Stream(FILE* from, FILE* to) {
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0) std::fwrite(buffer, 1, n, to);
}

void Copy_Cut(char* target, std::size_t size, const std::string& text) {
  std::snprintf(target, size, "%.*s", static_cast<int>(size - 1), text.c_str());
}

// Filled at the first use with the screen size of that moment.
UVD_Table_Param* Viewer_Params() {
  if (!g_viewer_params_set) {
    int x = NPIXEL_X, y = NPIXEL_Y;
    g_viewer_params = {768, 20, 20, x - 21, y - 21, (x - 1) / 2, (y - 1) / 2, 1};
    g_viewer_params_set = true;
  }
  return &g_viewer_params;
}

UVD_Table_Param* Error_Params() {
  if (!g_error_params_set) {
    int x = NPIXEL_X, y = NPIXEL_Y;
    g_error_params = {512, 5, 5, x - 12, y - 12, (x - 7) / 2, (y - 7) / 2, 0};
    g_error_params_set = true;
  }
  return &g_error_params;
}

// Shows a table file with the given sheet parameters; false when the file
// or the table could not be read.
bool Show_Table(const char* file_name, const char* title, UVD_Table_Param* params) {
  FILE* f = std::fopen(file_name, "r");
  if (f == nullptr) return false;
  int rc = Host_Show_Table(f, title, params);
  std::fclose(f);
  return rc == 0;
}

void Write_Rows(FILE* out, const std::string& line) {
  // Rows begin with a blank; a long line becomes rows of 199 characters.
  std::size_t pos = 0;
  do {
    std::fprintf(out, " %s\n", line.substr(pos, 199).c_str());
    pos += 199;
  } while (pos < line.size());
}

}  // namespace

FILE* Open_Error_File(const char* suffix) {
  FILE* f = Open_Base_File(suffix, "w+");
  if (f != nullptr) std::fputs(kTableHead, f);
  return f;
}

FILE* Open_Error_File_At(const char* path) {
  FILE* f = path != nullptr ? std::fopen(path, "w+") : nullptr;
  if (f != nullptr) std::fputs(kTableHead, f);
  return f;
}

int Write_Error_Line(FILE* stream, int code, const char* text) {
  if (stream != nullptr) std::fprintf(stream, " %s\n", text != nullptr ? text : "");
  return code;
}

int Copy_Error_File(FILE* document, FILE* errors) {
  if (document == nullptr || errors == nullptr) return 1;
  std::rewind(errors);
  Copy_Stream(errors, document);
  std::fputs(kEnd, document);
  return 0;
}

int Copy_Error_File_With_Head(FILE* document, FILE* errors) {
  if (document == nullptr) return 1;
  std::fputs(" ╬bDer Nachweis kann nicht geführt werden ==>╬r\n"_cp, document);
  std::fputs(kEnd, document);
  if (errors != nullptr) {
    std::rewind(errors);
    Copy_Stream(errors, document);
    std::fputs(kEnd, document);
  }
  return 0;
}

void Show_Error_List(FILE* errors) {
  if (errors == nullptr) return;
  if (!g_colours_done) Init_UVD_Table_Colours();
  char name[kBaseNameMax + 1];
  if (Make_Temp_File_Name(name) == nullptr) return;
  FILE* copy = std::fopen(name, "w");
  if (copy != nullptr) {
    std::fflush(errors);
    long pos = std::ftell(errors);
    std::rewind(errors);
    Copy_Stream(errors, copy);
    std::fputs(kEnd, copy);
    std::fclose(copy);
    if (pos >= 0) std::fseek(errors, pos, SEEK_SET);
    if (!Show_Table(name, "Fehlermeldungen", Error_Params())) {
      char text[kMessageTextMax + 1];
      std::snprintf(text, sizeof text, "Fehler beim Anzeigen der Tabelle \"%s\"", "Fehlermeldungen");
      Print_Host_Message(text);
    }
  }
  std::remove(name);
}

int Read_Position_File_Named(const char* file_name) {
  Position_Ident.number[0] = '\0';
  Position_Ident.designation[0] = '\0';
  g_position_file_failure.clear();
  if (file_name == nullptr) return 1;
  // A FIFO of that name would hold the start in its open; a name that is
  // no file of text is said, so that the missing position is explained.
  FILE* f = Open_Data_File(file_name, "Positionstext", &g_position_file_failure);
  if (f == nullptr) return 1;
  // Up to three lines: "number: designation", or a first line and the
  // number and the designation on the two after it.
  std::string line[3];
  int lines = 0;
  errno = 0;
  while (lines < 3 && Read_Whole_Line(f, line[lines])) ++lines;
  const int error = std::ferror(f) ? (errno ? errno : EIO) : 0;
  std::fclose(f);
  if (error) {
    // Said as an open that fails is said: what was read of it may be a
    // part, and no position is taken from it.
    g_position_file_failure = Error_Cause(error);
    Say_Data_File_Unreadable(file_name, "Positionstext", g_position_file_failure.c_str());
    return 1;
  }
  if (lines == 0) return 1;
  if (lines >= 2) {
    Copy_Cut(Position_Ident.number, sizeof Position_Ident.number, line[1]);
    if (lines < 3) return 1;
    Copy_Cut(Position_Ident.designation, sizeof Position_Ident.designation, line[2]);
    return 0;
  }
  const std::string& first = line[0];
  std::size_t colon = first.find(':');
  if (colon == std::string::npos) {
    Copy_Cut(Position_Ident.number, sizeof Position_Ident.number, first);
  } else {
    Copy_Cut(Position_Ident.number, sizeof Position_Ident.number, first.substr(0, colon));
    Copy_Cut(Position_Ident.designation, sizeof Position_Ident.designation, first.substr(colon + 1));
  }
  return 0;
}

const char* Position_File_Failure() {
  return g_position_file_failure.empty() ? nullptr : g_position_file_failure.c_str();
}

int Read_Position_File(const char* identifier) {
  Position_Ident.number[0] = '\0';
  Position_Ident.designation[0] = '\0';
  g_position_file_failure.clear();
  if (identifier == nullptr) return 1;
  const char* name = Path_Name_Part(identifier);
  if (std::strlen(name) < 4) return 1;
  char file[kBaseNameMax + 1];
  int len = std::snprintf(file, sizeof file, "%.*s%.4s%s", static_cast<int>(name - identifier),
                          identifier, name, Work_File_Suffixes.txt);
  if (len < 0 || len > kBaseNameMax) return 1;
  for (char* p = file; *p; ++p)
    if (*p == '\\') *p = '/';
  return Read_Position_File_Named(file);
}

int Show_Read_Error() {
  Show_Message_Box_Line("Lesefehler !!!");
  return 101;
}

int Show_Write_Error() {
  Show_Message_Box_Line("Schreibfehler !!!");
  return 102;
}

int Show_Read_Error_Because(const char* reason) {
  Show_Message_Box_Lines("Lesefehler !!!", reason);
  return 101;
}

int Show_Read_Error_Of(const char* path, const char* cause) {
  char name[kBaseNameMax + 16];
  std::snprintf(name, sizeof name, "Datei: %s", path ? path : "");
  char why[160];
  std::snprintf(why, sizeof why, "Ursache: %s", cause && *cause ? cause : "unbekannt");
  Show_Message_Box_Lines("Lesefehler !!!", name, why);
  return 101;
}

int Show_Write_Error_Of(const char* path, int error) {
  char name[kBaseNameMax + 16];
  std::snprintf(name, sizeof name, "Datei: %s", path ? path : "");
  char cause[160];
  std::snprintf(cause, sizeof cause, "Ursache: %s", error ? Error_Cause(error) : "unbekannt");
  Show_Message_Box_Lines("Schreibfehler !!!", name, cause);
  return 102;
}

int Show_Data_Error() {
  Show_Message_Box_Line("Datenfehler !!!");
  return 103;
}

void Show_Message_Text(const char* text) { Show_Message_Box_Line(text); }

void Init_UVD_Table_Colours() {
  if (g_colours_done) return;
  g_colours_done = true;
  UVD_Table_Colours colours;
  if (!getUVDTableColours(&colours)) return;
  int grey = Nearest_Color_Index(240, 240, 240);
  int r, g, b;
  pxQCR(grey, &r, &g, &b);
  for (int i = 0; i < 2; ++i) colours.rgb[i][0] = r, colours.rgb[i][1] = g, colours.rgb[i][2] = b;
  pxQCR(BUTTON_CI, &r, &g, &b);
  colours.rgb[4][0] = r, colours.rgb[4][1] = g, colours.rgb[4][2] = b;
  setUVDTableColours(&colours);
}

void Show_Table_File(const char* file_name, const char* title) {
  if (file_name == nullptr || !Show_Table(file_name, title, Viewer_Params())) {
    char text[kMessageTextMax + 1];
    std::snprintf(text, sizeof text, "Fehler beim Anzeigen der Tabelle \"%s\"", title ? title : "");
    Print_Host_Message(text);
  }
}

void Show_Text_File(const char* file_name, const char* title) {
  char temp[kBaseNameMax + 1];
  FILE* source = file_name != nullptr ? std::fopen(file_name, "r") : nullptr;
  bool named = source != nullptr && Make_Temp_File_Name(temp) != nullptr;
  FILE* out = named ? std::fopen(temp, "w") : nullptr;
  if (out == nullptr) {
    if (named) std::remove(temp);
    if (source != nullptr) std::fclose(source);
    char text[kMessageTextMax + 1];
    std::snprintf(text, sizeof text, "Fehler beim Anzeigen der Datei %s", file_name ? file_name : "");
    Print_Host_Message(text);
    return;
  }
  std::fputs(kTableHead, out);
  std::string line;
  while (Read_Whole_Line(source, line)) Write_Rows(out, line);
  std::fputs(kEnd, out);
  std::fclose(out);
  std::fclose(source);
  Show_Table_File(temp, title);
  std::remove(temp);
}

void Show_Text(const char* text, const char* title) {
  char temp[kBaseNameMax + 1];
  bool named = Make_Temp_File_Name(temp) != nullptr;
  FILE* out = named ? std::fopen(temp, "w") : nullptr;
  if (out == nullptr) {
    if (named) std::remove(temp);
    char message[kMessageTextMax + 1];
    std::snprintf(message, sizeof message, "Fehler beim Anzeigen des Textes \"%s\"", title ? title : "");
    Print_Host_Message(message);
    return;
  }
  std::fputs(kTableHead, out);
  if (text != nullptr && text[0] != '\0') {
    std::fputc(' ', out);
    for (const char* p = text; *p; ++p) {
      std::fputc(*p, out);
      if (*p == '\n' && p[1] != '\0') std::fputc(' ', out);
    }
    if (text[std::strlen(text) - 1] != '\n') std::fputc('\n', out);
  }
  std::fputs(kEnd, out);
  std::fclose(out);
  Show_Table_File(temp, title);
  std::remove(temp);
}

FILE* Open_Contents_Document(const char* number, const char* designation, int no_new_page) {
  FILE* f = Open_Base_File(Work_File_Suffixes.uvd, "w");
  if (f == nullptr) return nullptr;
  if (no_new_page == 0) std::fputs("#NEWPAGE\n", f);
  UVD_setFlags(f, 896);
  UVD_setLayout(f, 4115);
  std::fputs("#CONTENTS\n", f);
  std::fprintf(f, " POS. %s: %s\n", number ? number : "", designation ? designation : "");
  return f;
}
