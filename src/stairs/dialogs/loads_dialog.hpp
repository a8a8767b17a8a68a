#pragma once

#include <cstddef>
// The dialog "BELASTUNG, LAGERUNG, ANSCHLÜSSE, NACHWEISPARAMETER": loads,
// reinforcement data and supports of the landing plates, the connections
// of the flights with their consoles, the loads of the flight, the design
// code and the design parameters of the staircase.
//
// The dialog is a register sheet of four pages, each built into a
// scrollable view area and rebuilt after every change. It works on the
// copies in Loads_Dialog_Edit and on the bar options' working copy
// (Bar_Options_Sheet_Copy, member kind 3); only a confirmation with valid
// values writes them into the record. The design parameters can be saved
// and loaded as named data sets under the key "STBEM_DATA".

#include <cstdint>
#include <cstdio>

struct Stairs_Record;

// Register pages (also the page argument of Loads_Supports_Dialog).
enum Loads_Dialog_Page : int {
  LOADS_PAGE_LANDINGS = 1,    // "Podestplatten"
  LOADS_PAGE_FLIGHT = 2,      // "Treppenlauf"
  LOADS_PAGE_CHECKS = 3,      // "Nachweise"
  LOADS_PAGE_CONNECTIONS = 4, // "Anschlüsse"
};

// Event codes of the sheet besides break (1) and OK (2).
enum Loads_Dialog_Event : int {
  LOADS_EVENT_COPY = 5,         // the data-set store
  LOADS_EVENT_AREA_A = 20,      // pages 1, 2 and 4
  LOADS_EVENT_AREA_B = 21,      // fixed band of page 3
  LOADS_EVENT_AREA_C = 22,      // scrolling part of page 3
};
// Register tabs: this base plus the page number.
inline constexpr int LOADS_EVENT_TAB_BASE = 10000;

// Working design code of the dialog: 1 DIN 1045-1, 2 Eurocode 2.
enum Loads_Dialog_Code : int {
  LOADS_CODE_DIN_1045_1 = 1,
  LOADS_CODE_EC2 = 2,
};

// Connection codes of foot, head and intermediate connections.
enum Stairs_Connection : int {
  STAIRS_CONNECTION_HINGED = 0,   // "gelenkig"
  STAIRS_CONNECTION_RIGID = 1,    // "biegefest"
  STAIRS_CONNECTION_CONSOLES = 2, // "Konsolen"
};

// The copies the dialog edits (lengths cm, loads kN/m², reinforcement
// cm²/m). Index 0 lower, 1 upper, 2 intermediate landing / connection.
struct Loads_Dialog_Copy {
  int32_t flight_count;  // read only
  double extra_dead_load[3];
  double live_load[3];
  double cover_top[3];
  double cover_bottom[3];
  double base_reinf_top[3];
  double base_reinf_bottom[3];
  int support[3];  // 0 "dreiseitig", 1 "zweiseitig", 2 "einseitig"
  double console_strip_width[3];
  double flight_extra_dead_load;
  double flight_live_load;
  int code;  // Loads_Dialog_Code
  int connection[3];  // foot, head, intermediate: Stairs_Connection
  double console_thickness[3];
  double load_console_thickness[3];
  double console_axis_distance[3];
  double console_length[3];
  double console_bearing_distance[3];
  int console_load_indirect;  // 0 direct, 1 indirect
  double landing_thickness[3];  // read only: the landings of the form
  double landing_length[3];     // read only; the intermediate landing's unused
};
extern Loads_Dialog_Copy Loads_Dialog_Edit;

// Runs the dialog: page 1 .. 4 opens that page and makes it the remembered
// one, 0 or less opens the page shown last. 1 when the record was updated,
// 0 when the user cancelled. Nothing (0) for a null record.
int Loads_Supports_Dialog(Stairs_Record* record, int page);

// Builds the page "Podestplatten" from Loads_Dialog_Edit into the view
// area from the vertical position *y and advances *y by 476.
void Landing_Plates_Page(int view, int* y);

// Change call-back of the reinforcement, strip-width and console fields: a
// value below 0 becomes 0.
void Stairs_Clamp_Non_Negative(int value, double* number);

// 1 when the copies pass the checks of the dialog's confirmation: axis
// distances of the landings at least 0.1, base reinforcements not negative,
// the five values of each console connection at least 0.1; the
// intermediate landing and connection only with more than one flight.
int Loads_Dialog_Input_Valid(const Loads_Dialog_Copy& copy);
// The same with the first value that fails: "<group>: <name> = <value>
// <unit> außerhalb des zulässigen Bereichs <low> bis <high> <unit>" (why
// may be null).
// A landing with a slab (a thickness above 0, and for the lower and the
// upper landing a length) needs room for its reinforcement: its axis
// distances top and bottom together below its thickness.  page, when not
// null, receives the page of the value that fails (0 when all pass).
int Loads_Dialog_Input_Check(const Loads_Dialog_Copy& copy, char* why, std::size_t size,
                             int* page = nullptr);
// The design parameters as OK would store them: every value in the range
// the input file and the design take, and the flight slab thicker than its
// axis distances top and bottom together (slab thickness in cm).  Else 0
// with the first value that fails, named with its page's group
// ("Treppenlauf: ..." or "Nachweise: ..."), and its page in *page.
int Loads_Dialog_Design_Parameters_Check(const struct Bar_Options_Record& options,
                                         double slab_thickness, char* why, std::size_t size,
                                         int* page = nullptr);

// Call-backs of the data-set store; kind points to the member kind (an
// int, 3 for the staircase). The write call-back stores the working copy
// into a temporary option record and writes its text form; the read
// call-back reads one record and loads it into the working copy (nothing
// when the read fails).
void Write_Design_Parameters_PSC(std::FILE* stream, void* kind);
void Read_Design_Parameters_PSC(std::FILE* stream, void* kind);
