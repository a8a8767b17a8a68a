/*
 * Starts separate desktop programs, waits for them where a result is needed, and unpacks archives.
 * Run_QMT_Tool is the common path for the component selection and the plan editor: it refuses a
 * second instance, starts the program and keeps a wait box moving until the tool's window is gone.
 * Select_Component then reads the answer file the tool left in the TEMP folder. The photo viewer
 * is started without waiting, and its handle is kept for the next call.
 */
#include "common/desktop_tools.hpp"

#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "host/graphics.h"
#include "host/input.h"
#include "host/messages.h"

const QMT_Tool kTool_Component_Selection = {
    "Kembrast.exe",
    "QMT - Bauteilauswahl",
    20,
    "Bitte wählen Sie ein Bauteil aus"_cp,
    -110,
    {"Das QMT-Werkzeug zur Auswahl von Bauteilen"_cp, "ist bereits aktiv. Bitte schließen Sie"_cp,
     "das Fenster und versuchen es erneut."_cp},
};

const QMT_Tool kTool_Plan_Editing = {
    "FigScope.exe",
    "QMT - Planbearbeitung",
    21,
    "Warte auf Ende des Planerstellungsmoduls"_cp,
    -130,
    {"Das QMT-Werkzeug zur Planbearbeitung"_cp, "ist bereits aktiv. Bitte schließen Sie"_cp,
     "das Fenster und versuchen es erneut."_cp},
};

namespace {

// Select_Component returns a pointer to this one object, so the next successful opening of an
// answer file overwrites an earlier result.
Component_Selection g_selection{};
int g_photo_handle = -1;

// Filled by Open_Tool_Wait_Box and used by the step and close functions, so the box must be opened
// first.
struct Wait_Box {
  int cx = 0, cy = 0;
  int white = 0, black = 0, blue = 0;
} g_box;

// An empty result means that EXEC is not set; the callers test for it before they use the path.
std::string Exec_Path(const char* executable) {
  const char* exec = QMTGetEnv("EXEC");
  if (exec == nullptr || exec[0] == '\0') return "";
  return std::string(exec) + "/" + executable;
}

void Show_Lines(const char* title, const char* const* lines, int n) {
  Init_Message();
  if (title) Set_Message_Title(title);
  for (int i = 0; i < n; ++i) Fill_Message(lines[i]);
  Draw_Message();
}

void Frame(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

// Ten squares with a pitch of 23 pixels: k = 0 starts at cx - 110, k = 9 at cx + 97 and ends at cx
// + 111, inside the box.
void Square(int k, int fill, int outline) {
  int x = g_box.cx - 110 + 23 * k, y = g_box.cy;
  pxFgc(fill);
  pxRect(x, y, x + 14, y + 14);
  Frame(x, y, x + 14, y + 14, outline);
}

// A delimited text of the answer file, cut to the field.
void Read_Field(FILE* f, char* field, int size) {
  // Emptied first, so the field is a valid string before the read.
  field[0] = '\0';
  Read_Delimited_String(f, field, size, 0xAE, 0xAF);
}

}  // namespace

bool Tool_Installed(const char* executable) {
  std::string path = Exec_Path(executable);
  if (path.empty()) return false;
  if (access(path.c_str(), F_OK) == 0) return true;
  // A name ending in ".exe", in either case, also counts as installed when the file exists without
  // that ending.
  std::size_t n = path.size();
  return n > 4 && strcasecmp(path.c_str() + n - 4, ".exe") == 0 &&
         access(path.substr(0, n - 4).c_str(), F_OK) == 0;
}

void Open_Tool_Wait_Box(const QMT_Tool& tool) {
  g_box.cx = NPIXEL_X / 2;
  g_box.cy = NPIXEL_Y / 2;
  g_box.white = Nearest_RGB_Color(255, 255, 255);
  g_box.black = Nearest_RGB_Color(0, 0, 0);
  g_box.blue = Nearest_RGB_Color(0, 128, 255);
  int cx = g_box.cx, cy = g_box.cy;
  // Close_Tool_Wait_Box restores exactly this rectangle; a change of the box size has to be made
  // in both places.
  Save_Screen_Rectangle(cx - 130, cy - 30, cx + 130, cy + 30);
  pxFgc(g_box.white);
  pxRect(cx - 130, cy - 30, cx + 130, cy + 30);
  Frame(cx - 130, cy - 30, cx + 130, cy + 30, g_box.black);
  Pop_RFont(0x1000);
  pxFgc(g_box.black);
  pxText(cx + tool.wait_text_x, cy - 10, tool.wait_text, -1);
  // The same text one pixel to the right makes it look bold.
  pxText(cx + tool.wait_text_x + 1, cy - 10, tool.wait_text, -1);
  Push_RFont();
  pxFgc(g_box.blue);
  for (int k = 0; k < 10; ++k) Frame(cx - 110 + 23 * k, cy, cx - 110 + 23 * k + 14, cy + 14, g_box.blue);
  setMouseCursor(6);
}

// Clears square k, fills the one after it and returns that index, which the caller passes in next
// time; 9 is followed by 0.
int Step_Tool_Wait_Box(int k) {
  Square(k, g_box.white, g_box.blue);
  k = (k + 1) % 10;
  Square(k, g_box.blue, g_box.black);
  pxFlsh();
  return k;
}

void Close_Tool_Wait_Box() {
  setMouseCursor(0);
  Restore_Screen_Rectangle(g_box.cx - 130, g_box.cy - 30, g_box.cx + 130, g_box.cy + 30);
}

// Blocks until the tool's window has disappeared and then returns 1. The result is 0 when the
// window is already open, EXEC is missing or the start fails. The window title is the only sign by
// which the tool is recognised.
int Run_QMT_Tool(const QMT_Tool& tool, const std::vector<std::string>& arguments) {
  if (FindQMTWindow(tool.title, tool.title_length)) {
    Show_Lines(nullptr, tool.busy, 3);
    return 0;
  }
  std::string path = Exec_Path(tool.executable);
  if (path.empty()) return 0;
  std::vector<std::string> items;
  items.push_back(path);
  items.insert(items.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer into items, so no string may be added or changed from here until the start.
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);
  // Writes out buffered data of all open output streams before the other program starts.
  std::fflush(nullptr);
  if (QMTSpawnv(1, path.c_str(), argv.data()) < 0) return 0;
  Open_Tool_Wait_Box(tool);
  // Allows about three seconds, 30 times 100 ms, for the window to appear. If it does not, the
  // next loop ends at once and the result is still 1.
  for (int i = 0; i < 30 && !FindQMTWindow(tool.title, tool.title_length); ++i) QMTSleep(100);
  int k = 0;
  while (FindQMTWindow(tool.title, tool.title_length)) {
    k = Step_Tool_Wait_Box(k);
    QMTSleep(120);
  }
  Close_Tool_Wait_Box();
  return 1;
}

Component_Selection* Select_Component(int mode) {
  const char* temp = QMTGetEnv("TEMP");
  std::string answer = temp ? std::string(temp) + "/Kembrast.tmp" : "";
  // An answer left from an earlier run must not pass for this one.
  if (!answer.empty()) std::remove(answer.c_str());
  if (!Run_QMT_Tool(kTool_Component_Selection, {std::to_string(mode)})) return nullptr;
  if (answer.empty()) return nullptr;
  FILE* f = std::fopen(answer.c_str(), "rb");
  if (f == nullptr) return nullptr;
  // Clears the previous selection, so fields that are not read this time do not keep old values.
  g_selection = Component_Selection{};
  if (std::fscanf(f, "%d%d", &g_selection.number_1, &g_selection.number_2) < 2) {
    // The numbers are carried only; the texts are read all the same.
  }
  // The order of these reads is the order of the texts in the answer file and must not be changed.
  Read_Field(f, g_selection.name, sizeof g_selection.name);
  Read_Field(f, g_selection.text_2, sizeof g_selection.text_2);
  Read_Field(f, g_selection.text_3, sizeof g_selection.text_3);
  Read_Field(f, g_selection.path, sizeof g_selection.path);
  Read_Field(f, g_selection.text_5, sizeof g_selection.text_5);
  Read_Field(f, g_selection.text_6, sizeof g_selection.text_6);
  // The archive name is expected only when the number before it is not 0; otherwise the field
  // stays cleared.
  if (std::fscanf(f, "%d", &g_selection.packed) == 1 && g_selection.packed != 0)
    Read_Field(f, g_selection.archive, sizeof g_selection.archive);
  std::fclose(f);
  std::remove(answer.c_str());
  return &g_selection;
}

int Edit_Plan(const char* argument_1, const char* argument_2) {
  std::vector<std::string> arguments;
  // A null first argument is passed as an empty string and keeps its place, whereas a null second
  // one is left out.
  arguments.emplace_back(argument_1 ? argument_1 : "");
  if (argument_2) arguments.emplace_back(argument_2);
  return Run_QMT_Tool(kTool_Plan_Editing, arguments);
}

int Edit_Plan_1(const char* argument) { return Edit_Plan(argument, nullptr); }

void Show_Photo(const char* argument) {
  // A viewer started earlier and not reported as ended is only brought up again; the new argument
  // is not passed to it.
  if (g_photo_handle != -1 && CheckQMTProcess(g_photo_handle, nullptr) != 1) {
    ShowQMTProcessWindow(g_photo_handle, 4);
    return;
  }
  std::string path = Exec_Path(kPhoto_Viewer);
  if (path.empty()) {
    const char* lines[2] = {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"};
    Show_Lines("Installationsfehler", lines, 2);
    return;
  }
  if (!Tool_Installed(kPhoto_Viewer)) {
    std::string name = std::string("- ") + kPhoto_Viewer + " -";
    const char* lines[3] = {"Das QMT-Werkzeug", name.c_str(), "ist nicht installiert!"};
    Show_Lines("Installationsproblem", lines, 3);
    return;
  }
  std::string arg = argument ? argument : "";
  char* argv[3] = {path.data(), arg.data(), nullptr};
  std::fflush(nullptr);
  int handle = QMTSpawnv(2, path.c_str(), argv);
  if (handle > 0) g_photo_handle = handle;
}

int Check_Tarvemux_Installed() { return Tool_Installed("Tarvemux.exe") ? 1 : 0; }

// Returns 1 for an unreadable archive, 2 for a destination that is no writable folder, 3 without
// EXEC, 4 without TEMP, and 5 when the archiver fails or a requested file is not there afterwards.
// The checks for 1 to 4 come before the cursor is changed, so these returns need not restore it.
int Extract_7z_Archive(const char* archive, const char* file_names, const char* destination) {
  if (archive == nullptr || access(archive, R_OK) != 0) return 1;
  struct stat st {};
  if (destination == nullptr || stat(destination, &st) != 0 || !S_ISDIR(st.st_mode) ||
      access(destination, W_OK) != 0)
    return 2;
  const char* exec = std::getenv("EXEC");
  if (exec == nullptr || exec[0] == '\0') return 3;
  const char* temp = std::getenv("TEMP");
  if (temp == nullptr || temp[0] == '\0') return 4;

  int cursor = currentMouseCursor();
  setMouseCursor(6);
  // Options first, then "--": an archive or a name that begins with "-" or
  // "@" is never taken for an option or a list file.
  std::vector<std::string> items = {std::string(exec) + "/7za", "e",
                                    std::string("-o") + destination, "-y", "--", archive};
  // Names are separated by white space, so a name containing a blank cannot be requested. Without
  // names the archiver unpacks the whole archive.
  std::vector<std::string> names;
  std::istringstream words(file_names ? file_names : "");
  for (std::string name; words >> name;) names.push_back(name);
  items.insert(items.end(), names.begin(), names.end());
  std::vector<char*> argv;
  for (std::string& item : items) argv.push_back(item.data());
  argv.push_back(nullptr);
  std::string protocol = std::string(temp) + "/7zprot.txt";
  int status = QMTSpawnvToFile(items[0].c_str(), argv.data(), protocol.c_str());
  setMouseCursor(cursor);
  if (status != 0) return 5;
  // The archiver succeeds on names it does not hold: each must have arrived.
  for (const std::string& name : names) {
    // The command "e" unpacks without folders, so only the last part of a name is looked for:
    // "a/b.txt" must arrive as "b.txt" in the destination.
    std::size_t cut = name.find_last_of("/\\");
    std::string file = std::string(destination) + "/" +
                       (cut == std::string::npos ? name : name.substr(cut + 1));
    if (access(file.c_str(), F_OK) != 0) return 5;
  }
  return 0;
}
