// The staircase session of proof type 46: the position held, the input file
// read or a new staircase started, the editor, and on leaving the input
// saved (and, when asked, the result document written again).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "annex/na_input.hpp"
#include "baropts/bar_options.hpp"
#include "common/errfile.hpp"
#include "common/exit_codes.hpp"
#include "common/messages.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "host/winlib.h"
#include "common/workfiles.hpp"
#include "material/surface_options.hpp"
#include "stairs/dialogs/editor.hpp"
#include "stairs/dialogs/session_files.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

namespace {

// Another run works on this position: a box, and the same on stderr for a
// run without a screen.
void Show_Position_In_Use() {
  char position[kBaseNameMax + 1];
  std::string suffix = Work_File_Suffixes.inp;  // "_NN.INP" -> "_NN"
  suffix = suffix.substr(0, suffix.find('.'));
  if (!Build_Base_Name(position, suffix.c_str(), sizeof position)) position[0] = '\0';
  std::fprintf(stderr, "Position %s wird bereits von einem anderen Programmlauf bearbeitet\n",
               position);
  Init_Message();
  Fill_Message("ABBRUCH");
  Fill_Message("Die Position wird bereits von einem anderen Programmlauf bearbeitet:");
  Fill_Message(position);
  Fill_Message("Eingabedaten und Druckliste bleiben unverändert."_cp);
  Draw_Message();
}

// The lock of the position cannot be taken: the run does not go on
// without it.  A box, and the same on stderr.
void Show_Position_Lock_Refused(const Position_Hold& hold) {
  std::fprintf(stderr, "Sperrdatei %s der Position nicht belegbar: %s\n", hold.lock.c_str(),
               cp850::ToUtf8(hold.cause).c_str());
  const std::string cause = "Ursache: " + hold.cause;
  Init_Message();
  Fill_Message("ABBRUCH");
  Fill_Message("Die Sperrdatei der Position kann nicht belegt werden:");
  Fill_Message(hold.lock.c_str());
  Fill_Message(cause.c_str());
  Fill_Message("Eingabedaten und Druckliste bleiben unverändert."_cp);
  Draw_Message();
}

// Whether the position has an input, that is whether its name is there at
// all: a link that leads nowhere, round in a loop or into a folder that
// may not be searched is an input that cannot be read, not a new
// staircase (whose save would replace the link).
bool Input_Is_There(const char* path) {
  struct stat named {};
  return Look_At_Name(path, &named) != ENOENT;
}

}  // namespace

int Run_Stairs_Session(int process_number) {
  Set_Base_Path(Component_Ident);
  // One run per position, whoever starts it: a second one changes nothing,
  // and so does a run that cannot take the lock.
  const Position_Hold hold = Hold_Position();
  if (hold.state == Position_Hold::In_Use) {
    Show_Position_In_Use();
    return kExitPositionInUse;
  }
  if (hold.state == Position_Hold::Refused) {
    Show_Position_Lock_Refused(hold);
    return kExitPositionLockRefused;
  }
  Remove_Session_Leftovers(process_number);
  if (!Position_Folder_Writable()) Keep_Calculation_Files_In_Temp();

  // The shared option code as the staircase uses it.
  Set_Bar_Options_Mode(2);
  Set_Bar_Options_Creep_Group(0);
  Set_Bar_Options_Exposure_Group(0);
  Set_Bar_Options_Page_Mask(20);
  Set_Surface_Options_Mode(2);
  Set_Surface_Options_Creep_Group(0);
  Set_Surface_Options_Exposure_Group(0);
  Set_Surface_Options_Page_Mask(20);
  Init_NA_EC2_Interface();

  char path[kBaseNameMax + 1] = "";
  const bool named = Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path);
  if (named && Input_Is_There(path)) {
    // Only a regular file is read: a FIFO would hold the start in its open,
    // a device such as /dev/zero would be read without end.
    char cause[160] = "";
    std::FILE* file = Open_File_To_Read(path, "r", cause, sizeof cause);
    if (!file) {
      Show_Read_Error_Of(path, cause);
      return kExitNotSaved;
    }
    const int failed = Read_Stairs_Input(file, &Current_Stairs);  // shows its own box
    std::fclose(file);
    if (failed) return kExitNotSaved;
  } else {
    Stairs_Defaults(&Current_Stairs);
  }

  // The exit code says whether the input file was written, also when an
  // earlier "speichern ohne zu beenden" wrote it.
  for (;;) {
    const int choice = Stairs_Editor(process_number);
    if (choice == 0) return Session_Input_Written() ? kExitSaved : kExitNotSaved;

    // A save that cannot write the input has said which file and why; the
    // edits stay in the form, so that the user can retry once the cause is
    // gone, or leave without saving.
    if (choice != 1) {
      Input_Save saved;
      if (Save_Session_Input(process_number, &saved) != 0) continue;
      Tell_Input_Saved(saved, false);
      return kExitSaved;
    }
    switch (Save_Session_Input_And_Document(process_number)) {
      case Session_Save::Saved:
        return kExitSaved;
      case Session_Save::Input_Failed:
        continue;
      case Session_Save::Both_Kept:
        return kExitDocumentNotSaved;
    }
  }
}
