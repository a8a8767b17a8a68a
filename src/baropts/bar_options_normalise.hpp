#pragma once
// Normalisation of the bar design options: brings a record into line with
// what the host application (CurOb_Application_Number), the mode switch and
// the design codes allow, keeps the list and choice positions inside their
// tables, and refreshes the material values that follow from the chosen
// grades of the DIN 1045-1 and EN 1992-1-1 blocks.

struct Bar_Options_Record;

// member_kind: 1 and 2 flanged beams, 3 rectangle, 4 circle, 5 circular
// ring, 6 double-T section, -1 none in particular (what the text form
// passes). Changes the record in place; nothing for a null record. On the
// path of older applications (mode switch below 2) the exposure-group and
// creep-group switches are cleared. Always 0.
int Bar_Options_Normalise(Bar_Options_Record* record, int member_kind);

// Host hook (bar_options_listing.hpp): the list position of the concrete
// that the host's material data name, -1 for none.
int Get_Bar_Class_Limit();
