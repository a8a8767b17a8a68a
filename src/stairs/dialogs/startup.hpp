#pragma once

#include <string>
// Start-up and exit of the staircase program.
//
//   stairs Bauteilkennung Nachweistyp ProzessNr Plotfilename
//
// The start-up checks the arguments, names the work files, brings up the
// window library, installs the signal handling, insists on the desktop's
// environment, draws the main sheet with its eight buttons and, for proof
// type 46, runs the staircase session. It always ends the process: through
// Exit_Program with Exit_Code, or with code 0 before the window library is
// up.

#include "common/workfiles.hpp"
#include "stairs/model/program_state.hpp"

// The fonts of the staircase's own sheets.
struct Dialog_Style_Rec {
  int normal;  // 0x1000
  int bold;    // 0x11000
  int small;   // 0x1002
};
extern Dialog_Style_Rec Dialog_Style;
void Init_Dialog_Style();

// The look settings read from the environment at start-up.
struct Look_Settings_Rec {
  int button_ci[3];   // "BUTTON.CI"
  int menue_ci[3];    // "MENUE.CI"
  int shadow_ci[3];   // "SHADOW.CI"
  int sunny_ci[3];    // "SUNNY.CI"
  int dark_ci[3];     // "DARK.CI"
  int menue_space;    // "MENUE.SPACE"
  int menue_font;     // "MENUE.FONT"
  int screensave_func;   // "SCREENSAVE.FUNC"
  int screensave_delay;  // "SCREENSAVE.DELAY"
  int mouse_dcdt;     // "MOUSE.DCDT", tenths of a second
  int mouse_ckey;     // "MOUSE.CKEY"
  int menue_clkt;     // "MENUE.CLKT", tenths of a second
};
// The defaults, then every variable that is set and parses.
void Read_Look_Settings(Look_Settings_Rec* settings);

// The start-up; never returns.
[[noreturn]] void Stairs_Main(int argc, char** argv);
// Orderly exit: sheets and graphics closed, the process ends with Exit_Code.
[[noreturn]] void Exit_Program();
// The desktop's close request: asks "Aktuelle Bearbeitung abbrechen?"; yes
// ends the program with code 0 (1 when the session has written the input
// already), no returns 0.
int On_Close_Request();

// The window title of a position: " Position <number>:<designation>", the
// colon only between the two, " Position" alone for a position that has
// neither (a new staircase without a position file).
std::string Position_Title(const struct Position_Ident_Rec& ident);
// The staircase session of proof type 46; its result is the exit code.
int Run_Stairs_Session(int process_number);

// Capabilities kept for other modules; the start-up does not call them.
void Wipe_Screen_Grid(int colour);
void Wipe_Screen_Curtain();
void Show_Global_Help();
