// The staircase result document: its opening with the contents line, its
// head, and the driver that runs the calculation and writes the document.
#include "stairs/document/document_head.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "annex/designation.hpp"
#include "annex/na_ec2_tables.hpp"
#include "annex/na_set.hpp"
#include "document/headlines.hpp"
#include "common/design_codes.hpp"
#include "common/errfile.hpp"
#include "common/messages.hpp"
#include "common/replacing_file.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"
#include "common/workfiles.hpp"
#include "host/desktop.h"
#include "host/layout.h"
#include "material/design_data.hpp"
#include "stairs/analysis/calc_context.hpp"
#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/document/doc_drawings.hpp"
#include "stairs/document/doc_listing.hpp"
#include "stairs/model/program_state.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

Stairs_Drawing_Colours Stairs_Colours{16, 3, 4, 17, 0};

namespace {

constexpr const char* kPlainTableHead = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
constexpr const char* kEndOfText = "#END_OF_TEXT\n";

// A text of the position file without its control characters (a line end
// in it would break the document's line structure).
std::string Printable(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (*p >= 0x20 && *p != 0x7F) out.push_back(static_cast<char>(*p));
  return out;
}

const char* Program_Name(int application) {
  switch (application) {
    case 101: return "RISMAK";
    case 100: return "TAMPEL";
    case 58: return "OLBRET";
    case 56: return "OLBRAV";
    default: return "KALBRO";
  }
}

char g_designation[256];
char g_norm_line[256];

}  // namespace

namespace {

// The page set-up and the contents line with the position.
void Write_Document_Opening(FILE* doc, const char* position_number, const char* designation,
                            int no_new_page) {
  if (!no_new_page) std::fputs("#NEWPAGE\n", doc);
  UVD_setFlags(doc, 0x380);
  UVD_setLayout(doc, 0x1011);
  std::fputs("#CONTENTS\n", doc);
  const std::string number = Printable(position_number);
  const std::string name = Printable(designation);
  if (!number.empty()) {
    std::fprintf(doc, " POS. %s", number.c_str());
    if (!name.empty()) std::fprintf(doc, ": %s", name.c_str());
  } else if (!name.empty()) {
    std::fprintf(doc, " %s", name.c_str());
  }
  std::fputs(" \n", doc);
}

}  // namespace

FILE* Open_Result_Document(const char* position_number, const char* designation,
                           int no_new_page) {
  FILE* doc = Open_Base_File(Work_File_Suffixes.uvd, "w");
  if (!doc) return nullptr;
  Write_Document_Opening(doc, position_number, designation, no_new_page);
  return doc;
}

int Write_Document_Head(FILE* doc, const Document_Head_Frame* f) {
  if (!doc || !f) return 0;
  const char* version = Read_Program_Version(Program_Name(CurOb_Application_Number()));

  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  UVD_reserveSpaceCM(doc, 6.0f);
  UVD_setFlags(doc, 0x380);

  if (version) {
    UVD_storeYPosition(doc, 1);
    UVD_setMarginsCM(doc, 1, 13.0f, 0.0f);
    std::fprintf(doc, "%s %s%s\n%s", kPlainTableHead, "╬S"_cp, version, kEndOfText);
    UVD_restoreYPosition(doc, 1);
    UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  }

  std::fprintf(doc, "#SHOWTABLE\n1 1 0\n %s\n %s\n0 0 -1 -1\n%s", f->title ? f->title : "",
               f->norm_line ? f->norm_line : "", kEndOfText);

  UVD_setYPositionCM(doc, 1, static_cast<float>(f->start_y));
  UVD_storeYPosition(doc, 0);

  if (f->logo_number >= 0) {
    UVD_resetMaxMargin(doc);
    std::fputs("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n", doc);
    std::fprintf(doc, "0 %.1f 0 %.1f\n", f->left_margin, f->logo_y);
    std::fprintf(doc, "27 0.0 %.1f %%FONT%%\\ZQL_%03d.OCM\n", f->logo_y, f->logo_number);
    if (f->second_logo)
      std::fprintf(doc, "27 %.1f %.1f %%FONT%%\\%s.OCM\n", 0.75 * f->left_margin, f->logo_y,
                   f->second_logo);
    std::fputs("-1\n", doc);
  } else {
    UVD_setMarginsCM(doc, 1, static_cast<float>(f->left_margin), 0.0f);
  }

  const char* material[5][2] = {{" Bewehrung", f->steel_1},
                                {" Bewehrung", f->steel_2},
                                {" Beton", f->concrete},
                                {" Materialsicherheit", f->material_safety},
                                {" Expositionsklasse", f->exposure_class}};
  int lines = 0;
  for (const auto& m : material)
    if (m[1]) ++lines;
  std::fprintf(doc, "#SHOWTABLE\n0 %d 0\n", lines);
  for (const auto& m : material)
    if (m[1]) std::fprintf(doc, "%s %s\n", m[0], m[1]);
  std::fprintf(doc, "0 0 -1 -1\n%s", kEndOfText);

  if (f->drawings) {
    if (f->drawings_outline) Write_Outline_Entry(doc, 2, "%s", f->drawings_outline);
    UVD_restoreYPosition(doc, 0);
    UVD_setMarginsChar(doc, 0x80001, 1.0f, 0, 0.0f, 0);
    if (f->second) UVD_resetMaxMargin(doc);
    std::fputs(kPlainTableHead, doc);
    f->drawings(doc, f->callback_record);
    std::fputs(kEndOfText, doc);
  }
  if (f->second) {
    UVD_restoreYPosition(doc, 0);
    UVD_setMarginsChar(doc, 0x80001, 1.0f, 0, 0.0f, 0);
    UVD_setFlags(doc, 0x280);
    std::fputs(kPlainTableHead, doc);
    f->second(doc, f->callback_record);
    std::fputs(kEndOfText, doc);
    UVD_setFlags(doc, 0x380);
  }

  UVD_setYPositionCM(doc, 4, 0.0f);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
  if (!f->write_listing) return 0;
  if (f->listing && f->listing_outline) Write_Outline_Entry(doc, 2, "%s", f->listing_outline);

  if (f->listing_heading) {
    UVD_reserveSpaceCM(doc, 3.5f);
    std::fprintf(doc, "#SHOWTABLE\n1 0 0\n %s\n0 0 -1 -1\n", f->listing_heading);
  } else {
    if (!f->listing) return 1;
    // The block grammar has no empty line between the count line and the
    // layout line.
    std::fputs(kPlainTableHead, doc);
  }
  if (!f->listing) {
    // The heading's block stays a whole block.
    std::fputs(kEndOfText, doc);
    return 1;
  }
  f->listing(doc, f->callback_record);
  std::fputs(kEndOfText, doc);
  return 1;
}

FILE* Open_Plot_File() { return std::fopen(Plot_File_Name, "w"); }

int Design_And_Write_Document(Stairs_Record* record, int stop_on_error, int process_number) {
  char path[kBaseNameMax + 1];
  if (!Build_Base_Name(path, Work_File_Suffixes.uvd, sizeof path)) return 1;
  return Design_And_Write_Document_To(record, stop_on_error, process_number, path, nullptr);
}

std::string Stairs_Design_Basis(const Stairs_Record* record) {
  return record ? Stairs_Calc_Basis(*record) : std::string();
}

std::string Stairs_Document_Basis() { return Last_Stairs_Request_Basis(); }

const char* Stairs_Program_Version() {
  return Read_Program_Version(Program_Name(CurOb_Application_Number()));
}

std::string Error_List_Path_For(const char* document) {
  std::string p = document ? document : "";
  const std::string uvd = Work_File_Suffixes.uvd;
  if (p.size() >= uvd.size() && p.compare(p.size() - uvd.size(), uvd.size(), uvd) == 0)
    p.replace(p.size() - uvd.size(), uvd.size(), Work_File_Suffixes.err);
  else
    p += Work_File_Suffixes.err;
  return p;
}

int Design_And_Write_Document_To(Stairs_Record* record, int stop_on_error, int process_number,
                                 const char* path, Pending_Document* pending) {
  if (!record || !path || !*path) return 1;
  if (pending) *pending = Pending_Document{};
  // A Eurocode design runs on the annex it prints, or not at all.
  if (record->design_code == 2) {
    if (const char* unreadable = Get_Active_NA_Load_Error()) {
      Show_Message_Box_Lines("Nationaler Anhang nicht lesbar:", unreadable,
                             "Bemessung abgebrochen");
      return -1;
    }
  }
  // The document is written beside the old one, which it replaces only
  // once it is complete.  The error list stands beside the document it
  // belongs to (the position's beside the position's document, a view's
  // beside the view's) and is written and put in place the same way.
  Replacing_File file;
  if (!Replacing_File_Open(&file, path)) {
    Show_Write_Error_Of(path, file.error);
    return -1;
  }
  const std::string error_path = Error_List_Path_For(path);
  Replacing_File error_list;
  if (!Replacing_File_Open(&error_list, error_path.c_str())) {
    Replacing_File_Abandon(&file);
    Show_Write_Error_Of(error_path.c_str(), error_list.error);
    return -1;
  }
  FILE* errors = error_list.stream;
  std::fputs(kPlainTableHead, errors);  // the head of every error list
  const int result = Run_Stairs_Calculation(record, errors, 0, process_number);

  // A work file of the calculation that the machine could not write: the
  // run designed nothing, and says so instead of writing a document.
  // So does one it could not read back: the calculation did not come to
  // its end, and a fresh run would design the whole staircase.
  int machine_error = 0;
  bool machine_read = false;
  if (const char* file_name = Stairs_Calc_Machine_Failure(&machine_error, &machine_read)) {
    Replacing_File_Abandon(&error_list);
    Replacing_File_Abandon(&file);
    if (!machine_read)
      Show_Write_Error_Of(file_name, machine_error);
    else
      Show_Read_Error_Of(file_name, machine_error ? Error_Cause(machine_error)
                                                  : "Datei endet vor ihren Daten");
    return -1;
  }

  if (stop_on_error && result != 0) {
    Replacing_File_Abandon(&file);
    std::fputs(kEndOfText, errors);
    if (!Replacing_File_Finish(&error_list)) {
      Show_Write_Error_Of(error_path.c_str(), error_list.error);
      return -1;
    }
    if (pending) {
      pending->errors = error_list;
    } else if (!Replacing_File_Rename(&error_list)) {
      Show_Write_Error_Of(error_path.c_str(), error_list.error);
      return -1;
    }
    return 1;
  }

  FILE* doc = file.stream;
  Write_Document_Opening(doc, Position_Ident.number, Position_Ident.designation, 1);

  Init_Plot_Colours();
  const Plot_Colour_Table* colours = Get_Plot_Colour_Table();
  Stairs_Colours.flight_fill = colours->roles[1];
  Stairs_Colours.landing_fill = colours->roles[18];
  Stairs_Colours.compensation = colours->roles[21];
  Stairs_Colours.step = colours->roles[32];
  Stairs_Colours.black = colours->roles[29];

  if (record->design_code == 2) {
    Set_DIN_1045_1_Edition(0);
    std::snprintf(g_designation, sizeof g_designation, "%s / NA: %s",
                  Code_Designation(kCode_EN_1992_1_1, 0, 0), Get_Active_NA_Name());
  } else {
    Set_DIN_1045_1_Edition(record->design_code == 1 ? 1 : 0);
    std::snprintf(g_designation, sizeof g_designation, "%s",
                  Code_Designation(kCode_DIN_1045_1, 0, 0));
  }
  std::snprintf(g_norm_line, sizeof g_norm_line, " Bemessung nach %.239s", g_designation);

  Document_Head_Frame frame{};
  frame.norm_line = g_norm_line;
  frame.title = "Treppe aus Stahlbeton";
  frame.listing_heading = nullptr;
  frame.logo_number = -1;
  frame.left_margin = 0.4;
  frame.logo_y = 19.0;
  frame.start_y = -0.6;
  frame.callback_record = record;
  // The drawings and their outline entry only where something is drawn.
  frame.drawings = Drawings_Head_Draws(record) ? Write_Drawings_Head : nullptr;
  frame.second = nullptr;
  frame.listing = Write_Input_Listing;
  frame.write_listing = 1;
  frame.drawings_outline = "Systemzeichnungen";
  frame.listing_outline = "Eingabedaten";
  Start_Outline(doc);
  Write_Outline_Entry(doc, 1, "%s", frame.title);
  Write_Document_Head(doc, &frame);

  if (result == 0) {
    const std::vector<std::string> notes = Read_Calculation_Notes(errors);
    Write_Results(doc, record, &notes);
    if (record->design_code == 2 && record->print_ndp_list) {
      UVD_reserveSpaceCM(doc, 6.0f);
      Write_Outline_Entry(doc, 1, "Bemessungsparameter des nationalen Anhangs");
      Print_EC2_NA_Tables(doc);
    }
  } else if (std::fflush(errors) == 0 && !std::ferror(errors)) {
    // (A list that could not be written keeps its error for its commit.)
    std::fseek(errors, 0, SEEK_SET);
    Copy_Error_File(doc, errors);
  }

  if (!Replacing_File_Finish(&error_list)) {
    Replacing_File_Abandon(&file);
    Show_Write_Error_Of(error_path.c_str(), error_list.error);
    return -1;
  }
  if (!Replacing_File_Finish(&file)) {
    Replacing_File_Abandon(&error_list);
    Show_Write_Error_Of(path, file.error);
    return -1;
  }
  if (pending) {
    pending->errors = error_list;
    pending->document = file;
    return 0;
  }
  if (!Replacing_File_Rename(&error_list)) {
    Replacing_File_Abandon(&file);
    Show_Write_Error_Of(error_path.c_str(), error_list.error);
    return -1;
  }
  if (!Replacing_File_Rename(&file)) {
    Show_Write_Error_Of(path, file.error);
    return -1;
  }
  return 0;
}
