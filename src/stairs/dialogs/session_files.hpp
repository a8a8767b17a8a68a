#pragma once
// The files a staircase session keeps: the input file and the result
// document of the position, which change only together, and a document of
// the session's own for its design requests.
//
// What each ending of the session leaves:
//   "speichern und nochmal rechnen"    the new input and its new document,
//                                      both put in place only once both are
//                                      completely written; else both old
//   "speichern ohne zu aktualisieren"  the new input and no document
//   "speichern ohne zu beenden"        the same, and the form stays open
//   "nicht speichern"                  the old input and the old document,
//                                      whatever was designed and viewed
// A design request writes the session's own document, never the
// position's.

// The session's own result document, which the design requests write and
// the viewer and the printer read: "<TEMP>/<name>_NN.UVD.XXXXXX/<name>_NN.UVD"
// (the position's name, so that what is viewed and printed is named as
// the position's document), in a folder held by this run and removed when
// it ends.  Null when the folder cannot be made.
const char* Session_Document_Path();

// Removes what runs of this position that ended early (killed, or gone
// before they finished a save) left: the temporary input files and
// documents beside the position's, and their own documents in TEMP.  Files
// that a living run is writing stay.
void Remove_Session_Leftovers();

// "speichern ohne zu aktualisieren" and "speichern ohne zu beenden": the
// input of Current_Stairs replaces the input file, and the result document
// of the old input goes.  0 saved; 1 after a box that says why, with the old
// input file (and, where it could not be removed, the old document) kept.
int Save_Session_Input();

// "speichern und nochmal rechnen": the input and the result document of
// Current_Stairs, both completely written before either replaces its old
// file.
enum class Session_Save {
  Saved,           // the new input and its new document are in place
  Input_Failed,    // the input could not be written: both old files stay
  Both_Kept,       // the document (or the input) could not be put in place:
                   // both old files stay
  Document_Lost,   // the new input is in place, its document could not be:
                   // the old document is gone, not left beside a new input
};
Session_Save Save_Session_Input_And_Document(int process_number);
