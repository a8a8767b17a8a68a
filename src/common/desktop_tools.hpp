#pragma once
// Calls of the desktop's tools and extraction from a component's archive.
//
// The tools are executables in the desktop's program folder (EXEC). A tool
// is started without waiting; while its window is open a small wait box with
// a running square is shown, and its answer is then read from a file in the
// temporary folder (TEMP). Every process is started by an argument vector,
// never through a command interpreter.

#include <string>
#include <vector>

// The answer of the component selection tool.
struct Component_Selection {
  int number_1;
  int number_2;
  int packed;  // not 0: the component's data are packed into `archive`
  char name[40];
  char text_2[40];
  char text_3[40];
  char path[260];  // path stem of the component's files
  char text_5[40];
  char text_6[40];
  char archive[260];
};

// One row of the tool table.
struct QMT_Tool {
  const char* executable;  // inside EXEC
  const char* title;       // window title, compared over title_length bytes
  int title_length;
  const char* wait_text;
  int wait_text_x;  // left of the wait text relative to the screen centre
  const char* busy[3];  // message lines when the tool's window is already open
};

extern const QMT_Tool kTool_Component_Selection;
extern const QMT_Tool kTool_Plan_Editing;

// The tool-wait protocol: starts EXEC/<executable> with {path, arguments...}
// and waits with the wait box while its window is open. 1 when the tool ran,
// 0 when its window was already open (after the message box), when EXEC is
// not set or the start failed.
int Run_QMT_Tool(const QMT_Tool& tool, const std::vector<std::string>& arguments);

// The wait box of the protocol, in pieces (the protocol calls them).
void Open_Tool_Wait_Box(const QMT_Tool& tool);
// Moves the running square from k to the next position; returns it.
int Step_Tool_Wait_Box(int k);
void Close_Tool_Wait_Box();

// The component selection (answer file TEMP/Kembrast.tmp); the module's
// record, or null when the tool did not run or gave no answer.
Component_Selection* Select_Component(int mode);
// Plan editing: 1 when the tool ran and closed its window.
int Edit_Plan(const char* argument_1, const char* argument_2);
int Edit_Plan_1(const char* argument);
// The photo viewer: raises a running viewer, else starts one without waiting.
void Show_Photo(const char* argument);
inline constexpr const char* kPhoto_Viewer = "FotoAnzeige.exe";
// 1 when EXEC holds the internal-force selection tool.
int Check_Tarvemux_Installed();

// Extracts the blank-separated file names from the archive into the
// destination folder with EXEC/7za: 0, or 1 unreadable archive, 2 folder not
// writable, 3 no EXEC, 4 no TEMP, 5 the archiver failed or a requested file
// did not arrive. Folder names inside the archive are dropped.
int Extract_7z_Archive(const char* archive, const char* file_names, const char* destination);

// Whether EXEC holds the executable (also without its ".exe").
bool Tool_Installed(const char* executable);
