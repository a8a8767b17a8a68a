#pragma once
// Tables of several bar members in a result document, one row per member:
// the design properties (axis distances, base reinforcement, symmetry,
// effective widths, maximum ratio, base stirrups) and the materials per
// code family, combined or split into concrete and reinforcement.
//
// Protocol of every writer: one call per member in the order of the
// listing, then one call with a null record that closes the table. The
// first designed member writes the head; a member that is not designed
// writes nothing. Each writer keeps its own table state. The host's
// application number chooses the layout; applications without a layout
// write nothing, not even the closing line. A negative Member_Kind of a
// record takes the section kind of the call. Nothing is written to a null
// stream. The staircase calls none of them.

#include <cstdio>

struct Bar_Options_Record;

// Explanation lines above the tables (initial 1).
void Set_Bar_Table_Explanations(int on);
int Get_Bar_Table_Explanations();

// Design properties: columns (application 94), plane beams (103, 104 with
// the effective widths first and second of the call; 220 without), spatial
// bars (242; 105 with the effective widths of the record). picture nonzero
// writes the explanation sketch before the head; a closing call with a
// nonzero member number clears the picture flag.
int Write_Bar_Design_Table(FILE* stream, int member, int section_kind, int picture,
                           Bar_Options_Record* record, double first, double second);
// The same with the member height of columns (m).
int Write_Bar_Design_Table_With_Height(FILE* stream, int member, int section_kind, int picture,
                                       Bar_Options_Record* record, double first, double second,
                                       double height);
// Circular and ring sections (103, 104, 105, 220, 242); the explanation
// sketch only while no sketch has been written since the flag was cleared.
int Write_Round_Bar_Design_Table(FILE* stream, int member, int section_kind, int picture,
                                 Bar_Options_Record* record);

// Materials of the DIN family (page-mask bit 4 and an active DIN 1045-1 or
// DIN-Fb 102 proof) and of the EC 2 family (bit 16, EN 1992-1-1 or EN
// 1992-2): combined, concrete only, reinforcement only. The fourth
// argument is not read.
int Write_Bar_Material_Table_DIN(FILE* stream, int member, int section_kind, int unused,
                                 Bar_Options_Record* record);
int Write_Bar_Concrete_Table_DIN(FILE* stream, int member, int section_kind, int unused,
                                 Bar_Options_Record* record);
int Write_Bar_Rebar_Table_DIN(FILE* stream, int member, int section_kind, int unused,
                              Bar_Options_Record* record);
int Write_Bar_Material_Table_EC2(FILE* stream, int member, int section_kind, int unused,
                                 Bar_Options_Record* record);
int Write_Bar_Concrete_Table_EC2(FILE* stream, int member, int section_kind, int unused,
                                 Bar_Options_Record* record);
int Write_Bar_Rebar_Table_EC2(FILE* stream, int member, int section_kind, int unused,
                              Bar_Options_Record* record);

// The table "Tabelle der zu bemessenden Stäbe" of one check: one call per
// member (record null or not designed: the deactivated row), then one with
// a member number below 1 that closes it. The check-type number chooses the
// table (1, 9; 2, 32, 42, 52; 3; 7, 8, 37, 38, 47, 48, 57, 58; 31, 39, 41,
// 49, 51, 59; 33, 43; 34, 44; bridges lower 60..69 by 30 and 90..99 by
// 50). mode_cell points to 1 for the short crack form (may be null). The
// record is normalised for its member kind (application 94: the
// rectangle) and keeps that kind. One table at a time.
void Write_Bar_Check_Table(FILE* stream, int proof, int member, Bar_Options_Record* record,
                           int check_type, const int* mode_cell);

// Table states and the picture flag as at program start (for tests).
void Reset_Bar_Tables();
void Reset_Bar_Check_Table();
