// The position's input file and result document, saved together, and the
// session's own document of its design requests.
#include "stairs/dialogs/session_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/errfile.hpp"
#include "common/host_calls.hpp"
#include "common/messages.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/winlib.h"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// The session's document folder in TEMP and the hold on it.
struct Session_Folder {
  std::string folder;
  std::string document;
  int held = -1;
};
Session_Folder g_session;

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

// The input as it will be read again, or a box that says why it is not
// saved.
bool Input_Savable() {
  char why[320] = "";
  if (Stairs_Record_In_Range(&Current_Stairs, why, sizeof why)) return true;
  PrintMessage("%s\n%s", why, "Die Eingabedaten werden nicht gespeichert."_cp);
  return false;
}

// Removes the position's result document; false (after a box naming it
// and the cause) when it is there and stays.
bool Remove_Position_Document() {
  char path[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.uvd, sizeof path)) return false;
  if (std::remove(path) == 0 || errno == ENOENT) return true;
  Show_Write_Error_Of(path, errno);
  return false;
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

void Remove_Session_Leftovers() {
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.inp);
  Remove_Abandoned_Base_Temps(Work_File_Suffixes.uvd);
  const std::string stem = Session_Stem();
  if (!stem.empty()) Remove_Abandoned_Temps(stem.c_str());
}

int Save_Session_Input() {
  char path[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.inp, sizeof path)) {
    Show_Write_Error();
    return 1;
  }
  if (!Input_Savable()) return 1;
  Replacing_File input;
  if (Prepare_Stairs_Input(path, &Current_Stairs, &input) != 0) return 1;  // has shown its box
  // The document of the old input goes first: a run that ends between the
  // two steps leaves the old input without a document, never the new input
  // beside the old input's document.
  if (!Remove_Position_Document()) {
    Replacing_File_Abandon(&input);
    return 1;
  }
  if (!Replacing_File_Rename(&input)) {
    Show_Write_Error_Of(path, input.error);
    return 1;
  }
  return 0;
}

Session_Save Save_Session_Input_And_Document(int process_number) {
  char input_path[kBaseNameMax + 1], document_path[kBaseNameMax + 1];
  if (!Build_Base_Name(input_path, Work_File_Suffixes.inp, sizeof input_path) ||
      !Build_Base_Name(document_path, Work_File_Suffixes.uvd, sizeof document_path)) {
    Show_Write_Error();
    return Session_Save::Input_Failed;
  }
  if (!Input_Savable()) return Session_Save::Input_Failed;
  Replacing_File input;
  if (Prepare_Stairs_Input(input_path, &Current_Stairs, &input) != 0)
    return Session_Save::Input_Failed;

  Replacing_File document;
  if (Design_And_Write_Document_To(&Current_Stairs, 0, process_number, document_path,
                                   &document) != 0) {
    // The reason has been shown (or the document was not created at all).
    Replacing_File_Abandon(&input);
    Init_Message();
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
    Fill_Message("Die Druckliste konnte nicht erstellt werden.");
    Fill_Message("Eingabedaten und Druckliste bleiben, wie sie waren:");
    Fill_Message(input_path);
    Fill_Message(document_path);
    Draw_Message();
    return Session_Save::Both_Kept;
  }
  if (!Replacing_File_Rename(&input)) {
    Replacing_File_Abandon(&document);
    Show_Write_Error_Of(input_path, input.error);
    return Session_Save::Both_Kept;
  }
  if (!Replacing_File_Rename(&document)) {
    Show_Write_Error_Of(document_path, document.error);
    std::remove(document_path);
    return Session_Save::Document_Lost;
  }
  return Session_Save::Saved;
}
