// Start-up and exit of the staircase program.
#include "stairs/dialogs/startup.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/errfile.hpp"
#include "common/exit_codes.hpp"
#include "common/workfiles.hpp"
#include "dialogs/message_window.hpp"
#include "common/screen_helpers.hpp"
#include "common/signals.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
#include "host/winlib.h"
#include "stairs/dialogs/editor.hpp"
#include "stairs/dialogs/session_files.hpp"
#include "stairs/dialogs/stairs_pictures.hpp"

Dialog_Style_Rec Dialog_Style = {0x1000, 0x11000, 0x1002};

namespace {

// An integer read from the beginning of a text, as scanf reads "%d".
bool Read_Int(const char* text, int* value) {
  return text && std::sscanf(text, "%d", value) == 1;
}

void Read_Rgb(const char* name, int rgb[3]) {
  const char* text = std::getenv(name);
  int r, g, b;
  if (text && std::sscanf(text, "%d%d%d", &r, &g, &b) == 3) rgb[0] = r, rgb[1] = g, rgb[2] = b;
}

void Read_One(const char* name, int* value) {
  int v;
  if (Read_Int(std::getenv(name), &v)) *value = v;
}

// The variables of the desktop that are missing, named in `text`; false
// when all are there.  The private data path is the desktop's
// HOST_PRIVATE_DATA.
bool Missing_Environment(const char* private_path, char* text, size_t size) {
  std::string names;
  auto check = [&](bool present, const char* name) {
    if (present) return;
    names += names.empty() ? "" : ", ";
    names += name;
  };
  check(private_path != nullptr, "HOST_PRIVATE_DATA");
  for (const char* name : {"DATA", "EXEC", "TEMP"}) check(std::getenv(name) != nullptr, name);
  std::snprintf(text, size, "nicht gesetzt: %s", names.c_str());
  return !names.empty();
}

// The folder of the work files must be there: the input and the result
// document are written into it.  One that cannot be written to is said at
// once, not only when the first save fails; its position can still be
// designed and viewed (the session puts the calculation's files into TEMP).
void Check_Position_Folder() {
  Set_Base_Path(Component_Ident);
  std::string folder = Get_Base_Folder();
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty()) folder.push_back('/');  // the root
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    const int error = errno;
    char line[kBaseNameMax + 64];
    std::snprintf(line, sizeof line, "Positionsordner %s nicht vorhanden", folder.c_str());
    Init_Message();
    Fill_Message("ABBRUCH");
    Fill_Message(line);
    if (error) Fill_Message(Error_Cause(error));
    Draw_Message();
    Exit_Code = kExitNoPositionFolder;
    Exit_Program();
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    const int error = errno;
    char line[kBaseNameMax + 64];
    std::snprintf(line, sizeof line, "Positionsordner %s nicht beschreibbar:", folder.c_str());
    Init_Message();
    Fill_Message(line);
    Fill_Message(Error_Cause(error));
    Fill_Message("Eingaben und Ergebnisse können dort nicht gespeichert werden."_cp);
    Fill_Message("Bemessen und Ansehen sind möglich, gespeichert wird nichts."_cp);
    Draw_Message();
  }
}

// TEMP must be a folder that takes files: the design requests write their
// documents there.  Else the box names the variable, the folder and the
// cause, and the program ends as for a missing variable.
void Check_Temp_Folder() {
  const char* temp = std::getenv("TEMP");
  const std::string folder = temp ? temp : "";
  int error = 0;
  struct stat st {};
  if (folder.empty())
    error = ENOENT;
  else if (stat(folder.c_str(), &st) != 0)
    error = errno;
  else if (!S_ISDIR(st.st_mode))
    error = ENOTDIR;
  else if (access(folder.c_str(), W_OK | X_OK) != 0)
    error = errno;
  if (!error) return;
  char line[kBaseNameMax + 64];
  std::snprintf(line, sizeof line, "TEMP = %.*s", kBaseNameMax, folder.c_str());
  Init_Message();
  Fill_Message("ABBRUCH");
  Fill_Message("Der Ordner für temporäre Dateien ist nicht beschreibbar:"_cp);
  Fill_Message(line);
  Fill_Message(Error_Cause(error));
  Draw_Message();
  Exit_Code = kExitEnvironment;
  Exit_Program();
}

// An identifier whose last component is a name.
bool Names_A_File(const char* identifier) {
  if (!identifier || !*identifier) return false;
  const char last = identifier[std::strlen(identifier) - 1];
  return last != '/' && last != '\\' && last != ':';
}

struct Main_Button {
  int x;
  int id;
  const char* comment;
};

}  // namespace

void Read_Look_Settings(Look_Settings_Rec* s) {
  *s = Look_Settings_Rec{{177, 139, 95}, {148, 116, 79}, {97, 76, 52}, {229, 175, 113},
                         {46, 36, 24},   9, 0, 1, 120, 3, 0, 2};
  Read_Rgb("BUTTON.CI", s->button_ci);
  Read_Rgb("MENUE.CI", s->menue_ci);
  Read_Rgb("SHADOW.CI", s->shadow_ci);
  Read_Rgb("SUNNY.CI", s->sunny_ci);
  Read_Rgb("DARK.CI", s->dark_ci);
  Read_One("MENUE.SPACE", &s->menue_space);
  Read_One("MENUE.FONT", &s->menue_font);
  Read_One("SCREENSAVE.FUNC", &s->screensave_func);
  Read_One("SCREENSAVE.DELAY", &s->screensave_delay);
  Read_One("MOUSE.DCDT", &s->mouse_dcdt);
  Read_One("MOUSE.CKEY", &s->mouse_ckey);
  Read_One("MENUE.CLKT", &s->menue_clkt);
}

void Init_Dialog_Style() {
  Dialog_Style.normal = 4096;
  Dialog_Style.bold = 0x11000;
  Dialog_Style.small = 4098;
}

void Exit_Program() {
  Exit_Prop_Sheets();
  Exit_Grafik_Mode();
  std::exit(Exit_Code);
}

std::string Position_Title(const Position_Ident_Rec& ident) {
  const std::string number(ident.number, strnlen(ident.number, sizeof ident.number));
  const std::string name(ident.designation, strnlen(ident.designation, sizeof ident.designation));
  std::string title = " Position";
  if (!number.empty() || !name.empty()) title += " " + number;
  if (!number.empty() && !name.empty()) title += ":";
  return title + name;
}

int On_Close_Request() {
  Init_Message();
  Fill_Message("Aktuelle Bearbeitung abbrechen?");
  if (Answer_is_Yes(1)) {
    // Nothing more is saved; the code says whether the input was written.
    Exit_Code = Session_Input_Written() ? kExitSaved : kExitNotSaved;
    Exit_Program();
  }
  return 0;
}

void Stairs_Main(int argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "stairs";
  // The identifier is a path prefix that must name a file: an empty one, or
  // one that ends in a folder, would put the work files of no position into
  // the current folder or that folder.
  if (argc < 5 || !Names_A_File(argv[1])) {
    std::printf("usage: %s Bauteilkennung Nachweistyp ProzessNr Plotfilename\n", program);
    std::exit(kExitUsage);
  }
  if (!Read_Int(argv[2], &Proof_Type)) {
    std::printf("Nachweistyp nicht lesbar\n");
    std::exit(kExitBadProofType);
  }
  if (!Read_Int(argv[3], &Process_Number)) {
    std::printf("ProzessNr nicht lesbar\n");
    std::exit(kExitBadProcessNumber);
  }
  if (!Read_Int(argv[4], &Plot_Number)) {
    std::printf("Plotfilename nicht lesbar\n");
    std::exit(kExitBadPlotNumber);
  }
  std::fflush(stdout);

  Set_Work_File_Suffixes(Process_Number);
  // The identifier is kept whole, or refused: every work-file name is the
  // identifier and a suffix, and an identifier with no room for the longest
  // suffix could name none of them.  The limit is said on stderr at once
  // and in a box once the window library is up.
  const int ident_limit = kBaseNameMax - Longest_Work_File_Suffix();
  const bool ident_too_long = std::strlen(argv[1]) > static_cast<size_t>(ident_limit);
  char too_long[64];
  std::snprintf(too_long, sizeof too_long, "Bauteilkennung zu lang (mehr als %d Zeichen)",
                ident_limit);
  if (ident_too_long) std::fprintf(stderr, "%s\n", too_long);
  std::snprintf(Component_Ident, sizeof Component_Ident, "%s", ident_too_long ? "" : argv[1]);
  std::snprintf(Plot_File_Name, sizeof Plot_File_Name, "%s%04d.SPF", Component_Ident,
                Plot_Number);

  Init_Host_Interface();
  if (Init_Grafik_Mode() != 0) std::exit(kExitNoGraphics);
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Init_Mouse_Position(NPIXEL_X / 2, NPIXEL_Y / 2);
  Init_RFont();
  Init_Prop_Sheets();
  Install_Message_Window();
  Install_Signal_Handlers(Exit_Program);
  if (ident_too_long) {
    Init_Message();
    Fill_Message("ABBRUCH");
    Fill_Message(too_long);
    Draw_Message();
    Exit_Code = kExitIdentTooLong;
    Exit_Program();
  }

  Look_Settings_Rec look;
  Read_Look_Settings(&look);
  pxSCR(0, 0, 0, 0);
  BLACK_CI = 0;
  pxBgc(BLACK_CI);
  pxCls();
  pxSCR(1, 255, 255, 255);
  WHITE_CI = 1;
  pxSCR(2, 129, 129, 129);
  DGREY_CI = MGREY_CI = 2;
  pxSCR(3, 129, 0, 0);
  pxSCR(4, 0, 139, 0);
  GREEN_CI = 4;
  pxSCR(5, 129, 129, 0);
  pxSCR(6, look.dark_ci[0], look.dark_ci[1], look.dark_ci[2]);
  MENUE_LIN_CI = 6;
  pxSCR(7, 0, 0, 129);
  BLUE_CI = 7;
  pxSCR(8, 240, 175, 0);
  pxSCR(9, 194, 194, 194);
  LGREY_CI = EDIT_BG_CI = 9;
  pxSCR(10, 255, 0, 0);
  RED_CI = 10;
  pxSCR(11, look.shadow_ci[0], look.shadow_ci[1], look.shadow_ci[2]);
  MENUE_SHAD_CI = 11;
  pxSCR(12, 255, 255, 0);
  YELLOW_CI = 12;
  pxSCR(13, look.menue_ci[0], look.menue_ci[1], look.menue_ci[2]);
  MENUE_CI = 13;
  pxSCR(14, look.button_ci[0], look.button_ci[1], look.button_ci[2]);
  BUTTON_CI = 14;
  pxSCR(15, look.sunny_ci[0], look.sunny_ci[1], look.sunny_ci[2]);
  MENUE_SUN_CI = 15;

  Set_Menue_Colours(MENUE_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI, WHITE_CI, BUTTON_CI);
  Set_Menue_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Calc_Sheet_Screen_Base(5, 5, NPIXEL_X - 10, NPIXEL_Y - 10);
  Set_Prop_Sheet_Screen_Base(3, 3, NPIXEL_X - 10, NPIXEL_Y - 10);
  Set_Prop_Sheet_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, 0, MENUE_SHAD_CI, 1,
                         9, 0, MENUE_SUN_CI, MENUE_SHAD_CI, 1, 0, 1);
  Set_Prop_Sheet_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Calculator_Colours(MENUE_CI, MENUE_LIN_CI, MENUE_SUN_CI, MENUE_LIN_CI, 1, BUTTON_CI,
                         MENUE_SHAD_CI, MENUE_LIN_CI);
  Set_Calculator_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Calculator_Position(50, 50);
  Set_Busy_Button_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, MENUE_SHAD_CI, 0, 5);
  Activate_Call_Allways_Function(0);

  Set_Menue_Spaces(7, 5, 9, 7, look.menue_space);
  Set_Menue_Font(look.menue_font);
  if (look.screensave_func)
    Define_Screen_Care_Function(Play_Balls, look.screensave_delay);
  else
    Define_Screen_Care_Function(nullptr, 0);
  Activate_Screen_Care_Function(1);
  Config_Mouse_Event(look.mouse_dcdt * 0.1, look.mouse_ckey);
  Set_Menue_Click_Time(look.menue_clkt * 0.1);

  // The program's own drawing takes the desktop's colours.
  BUTTON_CI = GetQMTColor(-4);
  MENUE_CI = GetQMTColor(-1);
  MENUE_SHAD_CI = GetQMTColor(-15);
  MENUE_LIN_CI = GetQMTColor(-3);
  MENUE_SUN_CI = GetQMTColor(-2);

  Init_Dialog_Style();

  const char* private_path = CurOb_Privat_Datapath();
  char missing[96];
  if (Missing_Environment(private_path, missing, sizeof missing)) {
    Init_Message();
    Fill_Message("ABBRUCH");
    Fill_Message("QMT ist nicht korrekt installiert");
    if (!std::getenv("DATA") || !std::getenv("EXEC") || !std::getenv("TEMP"))
      Fill_Message("(DATA, EXEC oder/und TEMP unbekannt)");
    Fill_Message(missing);
    Draw_Message();
    Exit_Code = kExitEnvironment;
    Exit_Program();
  }
  Check_Temp_Folder();
  Set_Private_Data_Path(private_path);
  Check_Position_Folder();

  Init_Helpview(Private_Data_Path, "ODRALIS.HLP");
  for (int i = 1; i < HELP_MASK_PICTURES; ++i)
    if (const Raster* picture = Stairs_Help_Picture(i)) HELP_MASK_PICTURE[i] = *picture;

  Read_Position_File(Component_Ident);

  QMTSetCloseFct(On_Close_Request);
  QMTSetFrameTitle(Position_Title(Position_Ident).c_str());

  // The main sheet with its button bar.
  pxBgc(MENUE_CI);
  pxCls();
  Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, nullptr, 20, -2);
  pxDrawTransparentDIB("mainbuts.bmp", 7, 3, 425, 43, 201, -1, 192, 192, 192);
  static const Main_Button kButtons[8] = {
      {8, 2, "Material auswählen"_cp},
      {53, 1, "Geometrie festlegen"},
      {98, 4, "Belastung angeben"},
      {143, 3, "Bemessungsoptionen"},
      {220, 5, "Bemessung durchführen\nErgebnisse einsehen"_cp},
      {265, 6, "Ergebnisse drucken"},
      {310, 7, "Hilfe"},
      {355, 8, "Ende"},
  };
  int handles[8];
  for (int i = 0; i < 8; ++i) {
    handles[i] = Add_Single_Button_to_PS(kButtons[i].x, 4, 1, kButtons[i].id, nullptr,
                                         &Stairs_Button_Pictures[i], 0);
    Prepare_Button(handles[i], 1, kButtons[i].comment);
    Main_Button_Handles[kButtons[i].id - 1] = handles[i];
  }
  // F1 opens the help, as the help button (F8) does.
  Set_KeyboardHelpEvent_to_PS(7);
  pxFgc(MENUE_CI);
  pxRect(265, 3, NPIXEL_X - 7, 40);
  Change_Position_PS(handles[5], NPIXEL_X - 138, 4);
  Change_Position_PS(handles[6], NPIXEL_X - 93, 4);
  Change_Position_PS(handles[7], NPIXEL_X - 48, 4);
  Draw_Funny_Area_to_PS(4, 5, 40, NPIXEL_X - 6, NPIXEL_Y - 6, 1);

  int code = 0;
  if (Proof_Type == 46) {
    char help_path[kBaseNameMax + 16];
    std::snprintf(help_path, sizeof help_path, "%s\\ZQL_046.hlp", Private_Data_Path);
    Append_Helpfile(help_path);
    code = Run_Stairs_Session(Process_Number);
  }
  Exit_Code = code;
  Exit_Program();
}

void Wipe_Screen_Grid(int colour) {
  pxFgc(colour);
  for (int k = 0; k < 15; ++k) {
    for (int j = 0; 15 * j <= NPIXEL_Y - 1; ++j) pxLine(0, k + 15 * j, NPIXEL_X - 1, k + 15 * j);
    for (int j = 0; 15 * j <= NPIXEL_X - 1; ++j) pxLine(k + 15 * j, 0, k + 15 * j, NPIXEL_Y - 1);
    pxFlsh();
  }
}

void Wipe_Screen_Curtain() {
  pxFgc(DGREY_CI);
  const int passes = (NPIXEL_X - 1) / 10;
  const int rows = (NPIXEL_Y - 1) / 10;
  const int mid_x = NPIXEL_X / 2, mid_y = NPIXEL_Y / 2;
  for (int p = 0; p < passes; ++p) {
    const int d = 5 * p;
    pxLine(d, 0, d, NPIXEL_Y - 1);
    pxLine(NPIXEL_X - 1 - d, 0, NPIXEL_X - 1 - d, NPIXEL_Y - 1);
    pxLine(mid_x - d, 0, mid_x - d, NPIXEL_Y - 1);
    pxLine(mid_x + d, 0, mid_x + d, NPIXEL_Y - 1);
    if (p < rows) {
      pxLine(NPIXEL_X - 1, d, 0, d);
      pxLine(NPIXEL_X - 1, NPIXEL_Y - 1 - d, 0, NPIXEL_Y - 1 - d);
      pxLine(NPIXEL_X - 1, mid_y - d, 0, mid_y - d);
      pxLine(NPIXEL_X - 1, mid_y + d, 0, mid_y + d);
    }
    pxFlsh();
  }
  pxBgc(DGREY_CI);
  pxCls();
  pxFlsh();
}

void Show_Global_Help() { Helpview("GLOBAL_HELP"); }
