#pragma once
// The files a staircase session keeps: the input file and the result
// document of the position, which change only together, and a document of
// the session's own for its design requests.
//
// What each ending of the session leaves:
//   "speichern und nochmal rechnen"    the new input and its new document,
//                                      both put in place only once both are
//                                      completely written; else both old
//   "speichern ohne zu aktualisieren"  the new input and no document (an
//                                      input saved unchanged keeps its own
//                                      unless what it was designed from
//                                      has changed since; a box says why
//                                      a document went or stays unchecked)
//   "speichern ohne zu beenden"        the same, and the form stays open
//   "nicht speichern"                  the old input and the old document,
//                                      whatever was designed and viewed
// A design request writes the session's own document, never the
// position's.

#include <string>
#include <vector>

// The session's own result document, which the design requests write and
// the viewer and the printer read: "<TEMP>/<name>_NN.UVD.~neu~XXXXXX/<name>_NN.UVD"
// (the position's name, so that what is viewed and printed is named as
// the position's document), in a folder held by this run and removed when
// it ends.  Null when the folder cannot be made.
const char* Session_Document_Path();

// A design request: the result document of Current_Stairs and its error
// list into the session's own folder, as Design_And_Write_Document_To
// writes them (its result).  The session keeps what they were designed
// from: the save of the same input takes them as they are.
int Write_Session_Document(int process_number);

// The one run that works on the position holds its lock file
// "<identifier>_NN.LCK" from here to its end, whichever user runs it.
struct Position_Hold {
  enum State {
    Held,       // this run holds the lock
    No_Folder,  // the folder takes no file at all (and has no lock file):
                // nothing can be saved there, and the run goes on without
    In_Use,     // another living run holds it: this run must change nothing
    Refused,    // the lock cannot be taken (the name is a folder, a link or
                // a FIFO, or the file cannot be opened): nor may this run
                // change anything
  };
  State state = Held;
  std::string lock;   // the lock file's name
  std::string cause;  // why it cannot be taken (Refused)
};
Position_Hold Hold_Position();

// Whether this run may write into the position's folder.  In a folder it
// may only read, what the calculation writes (the plate solver's work
// files) goes into the session's own folder in TEMP instead, so that the
// position can be designed and viewed; nothing is saved.
bool Position_Folder_Writable();
void Keep_Calculation_Files_In_Temp();

// Removes what runs of this position that ended early (killed, or gone
// before they finished a save) left: the temporary input files, documents
// and error lists beside the position's, their own documents in TEMP and
// the plate solver's work files of the position.  A save that ended
// between its first rename and its last has its old files put back first
// (a box says what was put back, or which name its journal gives that is
// not taken, and why); where the journal cannot be looked at or carried
// out, every file it may name stays, and this run saves nothing: its form
// is read from a set half saved (a save puts the old files back where it
// can by then, and says so).  Only the program's own names go (regular
// files "<file>.~neu~" and "<file>.~alt~" with six letters or digits), the
// user's copies, folders and links beside them stay.  Files that a living
// run is writing stay; called once the position is held.
void Remove_Session_Leftovers(int process_number);

// Whether this session has written the position's input file (the exit
// code says so, whatever the session's end).
bool Session_Input_Written();

// What became of the position's result document at a save of the input
// alone, and why.
struct Input_Save {
  enum Document {
    None,            // the position had no document
    Kept,            // the input is the one the file held, and its document
                     // is what a design of it gives now: it stays
    Kept_Unchecked,  // the same input, but whether its document is what a
                     // design gives now cannot be told (`why` says what
                     // failed): it stays, as a save of an unchanged input
                     // promises, and the box says so
    Removed,         // another input: the old input's document goes
    Outdated,        // the same input, but what its document was designed
                     // from has changed since (`why` says what): it goes
  };
  Document document = None;
  std::vector<std::string> why;  // the box's lines
};

// Whether a save of the input alone would remove the position's document
// because the input is another than the file holds (the finish sheet says
// so).
bool Saved_Input_Removes_Document();

// "speichern ohne zu aktualisieren" and "speichern ohne zu beenden": the
// input of Current_Stairs replaces the input file, and the result document
// and error list of the old input go with the document's basis, all
// together (Replace_Set with the save's journal, as below).  An input that the file
// holds already as it is written keeps its document and error list where
// they are this input's as it is designed now (byte for byte the session's
// design of it, a view's; else by the document's basis, "<identifier>_NN.UVB":
// the program, the position, the input, the partial factors file's factors
// and the annex set's values as they are now are those it was designed
// from), and where that cannot be told (no basis, a basis or a file that
// cannot be read): it goes only where its basis has changed.  A document
// kept as the session's design of it gets its basis written anew.  Old
// files that cannot be read never keep the input from being saved, but for
// the old input itself and a look at a name that fails: whether the
// document is the input's cannot be told then, and nothing is saved.
// Nothing is designed.  0 saved (*saved says what became of the document); 1 after a
// box that says why, with the old input file, its document and its error
// list kept.
int Save_Session_Input(int process_number, Input_Save* saved = nullptr);
// The box of a save of the input alone: what became of the document and
// why.  Without `always` ("speichern ohne zu aktualisieren", whose choice
// says that no document is made) only where the document of an unchanged
// input went or stays unchecked.
void Tell_Input_Saved(const Input_Save& saved, bool always);
// How the check of a kept document reads the document's basis, the
// document and its error list: the whole of a regular file, or false with
// the cause (tests replace it).
extern bool (*Document_Check_Reader)(const char* path, std::string* bytes, std::string* cause);

// "speichern und nochmal rechnen": the input, the result document, its
// error list and its basis of Current_Stairs, all completely written before
// any replaces its old file, then put in place together or not at all
// (Replace_Set, with the journal "<identifier>_NN.SAV"): a step that fails
// puts the old files back, and a run that ends before the last step leaves
// the journal, by which the next start puts them back
// (Remove_Session_Leftovers).  A calculation that did not come to its end
// for a cause of the machine (a work file of it that could not be written
// or read) writes nothing.
enum class Session_Save {
  Saved,           // the new input and its new document are in place
  Input_Failed,    // the input could not be written (or put in place): the
                   // old input, its document and error list stay, the form
                   // stays open
  Both_Kept,       // the document, its error list or basis could not be
                   // written or put in place, or a work file of the
                   // calculation, or two designs read the partial factors
                   // file otherwise than it reads after them (no document
                   // of a fresh run): the old input and document stay
};
Session_Save Save_Session_Input_And_Document(int process_number);
