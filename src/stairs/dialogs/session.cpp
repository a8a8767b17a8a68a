// The staircase session of proof type 46: the input file read or a new
// staircase started, the editor, and on leaving the input saved (and, when
// asked, the result document written again).
#include <cstdio>

#include "annex/na_input.hpp"
#include "baropts/bar_options.hpp"
#include "common/errfile.hpp"
#include "common/exit_codes.hpp"
#include "common/workfiles.hpp"
#include "material/surface_options.hpp"
#include "stairs/dialogs/editor.hpp"
#include "stairs/dialogs/session_files.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "stairs/dialogs/startup.hpp"

int Run_Stairs_Session(int process_number) {
  Set_Base_Path(Component_Ident);
  Remove_Session_Leftovers();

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

  if (Base_File_Exists(Work_File_Suffixes.inp)) {
    std::FILE* file = Open_Base_File(Work_File_Suffixes.inp, "r");
    if (!file) {
      Show_Read_Error();
      return kExitNotSaved;
    }
    const int failed = Read_Stairs_Input(file, &Current_Stairs);  // shows its own box
    std::fclose(file);
    if (failed) return kExitNotSaved;
  } else {
    Stairs_Defaults(&Current_Stairs);
  }

  for (;;) {
    const int choice = Stairs_Editor(process_number);
    if (choice == 0) return kExitNotSaved;

    // A save that cannot write the input has said which file and why; the
    // edits stay in the form, so that the user can retry once the cause is
    // gone, or leave without saving.
    if (choice != 1) {
      if (Save_Session_Input() != 0) continue;
      return kExitSaved;
    }
    switch (Save_Session_Input_And_Document(process_number)) {
      case Session_Save::Saved:
        return kExitSaved;
      case Session_Save::Input_Failed:
        continue;
      case Session_Save::Both_Kept:
        return kExitDocumentNotSaved;
      case Session_Save::Document_Lost:
        return kExitSaved;
    }
  }
}
