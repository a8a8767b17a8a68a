#pragma once
// Listings of the bar design options in a result document.
//
// Each listing writes one table block ("#SHOWTABLE" ... "#END_OF_TEXT")
// into the caller's open document stream, one option per line, and never
// closes the stream. Which lines appear depends on the host's application
// number (the staircase is 58), the module switches of the options and the
// record. A null stream or record writes nothing; nothing is written either
// while the record's Design_Member is 0 (the fire listings excepted).

#include <cstdio>

struct Bar_Options_Record;

// General options: axis distances, base reinforcement, arrangement and the
// maximum reinforcement ratio. A negative Member_Kind of the record takes
// member_kind (the staircase passes 3).
void Write_Bar_Options_General(FILE* document, int member_kind, Bar_Options_Record* record);
// The same for circular members: kind 5 ring (outer and inner layer),
// kind 4 full circle (with spiral reinforcement when Helix_Reinforcement).
void Write_Bar_Options_General_Circular(FILE* document, int member_kind,
                                        Bar_Options_Record* record);
// Concrete and steel data of the DIN 1045-1 / DIN-Fb 102 page and of the
// Eurocode 2 page; only while the page is in the page mask (4 and 16).
void Write_Bar_Material_Data_DIN(FILE* document, const Bar_Options_Record* record);
void Write_Bar_Material_Data_EC2(FILE* document, const Bar_Options_Record* record);
// Partial safety factors of concrete and steel for the design situations
// persistent/transient, fatigue, earthquake and accidental.
void Write_Material_Safety_Table(FILE* document, const double gamma_c[4],
                                 const double gamma_s[4]);

// Options of one check, selected by its check-type number (check_titles.hpp).
// slot is the position of the check in the host's selection and is not used.
// Numbers without a listing write nothing.
void Write_Bar_Check_Options(FILE* document, int slot, const Bar_Options_Record* record,
                             int check_type);
// The crack-check branch of Write_Bar_Check_Options (check types 2, 32, 42).
void Write_Bar_Crack_Options(FILE* document, const Bar_Options_Record* record, int check_type);

// Host hook of the shared option code: the list position of the concrete
// that the host's material data name; this program has none (-1).
int Get_Bar_Class_Limit();

// Text of entry index of a fixed text table of count entries; "???" for an
// index outside it. Shared by the listing sources.
const char* Listing_Table_Text(const char* const* table, int count, int index);
