#pragma once
// Opening of the staircase result document and its head: program version,
// title and norm line, logo, material lines and the head blocks written by
// the caller's callbacks (system drawings, a second block, input listing).
// Then the design-and-write driver that runs the calculation and writes the
// whole document.

#include <cstdio>
#include <string>

#include "common/replacing_file.hpp"

struct Stairs_Record;

using Document_Head_Callback = void (*)(FILE* document, Stairs_Record* record);

struct Document_Head_Frame {
  const char* norm_line;         // second line of the title table
  const char* title;             // first line of the title table
  const char* listing_heading;   // heading of the listing block, or null
  int logo_number;               // negative: no logo
  double left_margin;            // cm; width of the logo area with a logo
  double logo_y;                 // cm
  const char* steel_2;           // material lines, each may be null
  const char* concrete;
  const char* material_safety;
  const char* steel_1;
  const char* exposure_class;
  double start_y;                // cm
  Stairs_Record* callback_record;
  Document_Head_Callback drawings;
  Document_Head_Callback second;  // written with document flags 0x280
  Document_Head_Callback listing;
  int write_listing;             // 0: no listing block
  const char* second_logo;       // symbol beside the logo, or null
  // Entries of the document's outline (level 2) at the drawings and at the
  // listing, each may be null.
  const char* drawings_outline;
  const char* listing_outline;
};

// Creates the result document "_NN.UVD" of the component and writes its page
// set-up and the contents line with the position. Control characters of
// the number and the designation are left out. Null when the file cannot be
// created.
FILE* Open_Result_Document(const char* position_number, const char* designation,
                           int no_new_page);

// Writes the head. 1 when the listing step was reached, else 0.
int Write_Document_Head(FILE* document, const Document_Head_Frame* frame);

// Opens the plot work file for writing.
FILE* Open_Plot_File();

// Runs the calculation on the record and writes the result document: the
// head, then the results, or the error list when the calculation failed.
// The document and its error list go to temporary files beside the old
// ones and replace them only when every write and the close succeeded (the
// error list first).  0 when a document was written; 1 when none was
// written; -1 when none was written and the reason has been shown: the
// national annex of a Eurocode design could not be read (the design does
// not run), the machine could not write a work file of the calculation, or
// the document or its error list could not be written ("Schreibfehler !!!"
// with the file's name and the cause; the old files stay as they were).
int Design_And_Write_Document(Stairs_Record* record, int stop_on_error, int process_number);
// The error list of a design into the document `path`: beside it, the
// document's work-file suffix replaced by the error list's.
std::string Error_List_Path_For(const char* document);

// A document and its error list, completely written and synced, not yet
// in place: Replacing_File_Rename or Replacing_File_Abandon each (a file
// whose stream is null was not written).
struct Pending_Document {
  Replacing_File document;
  Replacing_File errors;
};
// The same into the document `path`.  With `pending`, nothing is put in
// place: both files are handed over in *pending, so that they replace
// their old files together with the input they belong to.
int Design_And_Write_Document_To(Stairs_Record* record, int stop_on_error, int process_number,
                                 const char* path, Pending_Document* pending);
// What a design of the record computes its results from as it stands (the
// calculation's basis: the input the calculation reads, the design
// parameters, the active annex by its values, the data files), as bytes.
// A document written of an input is that input's document only while its
// text and this basis are what they were.
std::string Stairs_Design_Basis(const Stairs_Record* record);
// The basis the design of the last document worked from (the files beside
// the position as that design read them); "" when it was refused before it
// read any.  A document is its input's only while this is the basis the
// input has now.
std::string Stairs_Document_Basis();

// The program's version as the document head prints it (null without a
// version file).
const char* Stairs_Program_Version();

// The colours of the system drawings, copied from the plot colour table by
// Design_And_Write_Document for every document.
struct Stairs_Drawing_Colours {
  int flight_fill;    // 16 after Init_Plot_Colours
  int landing_fill;   // 3
  int compensation;   // 4
  int step;           // 17
  int black;          // 0
};
extern Stairs_Drawing_Colours Stairs_Colours;
