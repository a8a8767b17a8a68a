#pragma once
// The stand-alone option sheet of one bar member ("Stabbezogene
// Bemessungsoptionen") for hosts that do not embed the option pages in a
// dialog of their own: one register tab per design code of the page mask,
// named data sets under "STBEM_DATA" (shared with the staircase's loads
// dialog), the selective confirmation by option groups and the button that
// confirms and asks the host for its material sheet. The sheet edits the
// working copy (options_working_copy.hpp); the record changes only on a
// confirmation. Its position, last tab and scroll origin are kept for the
// run. The staircase does not open it.

#include <cstdint>
#include <cstdio>

struct Bar_Options_Record;

// 0 cancelled (record unchanged), 1 confirmed (wholly, Group_Mask 0, or
// selectively, Group_Mask the chosen groups), 2 confirmed with the request
// to switch to the host's material sheet. kind is the member kind.
int Bar_Options_Sheet(Bar_Options_Record* record, int kind);
// Replaces the sheet title; a text of more than 79 characters is ignored.
void Set_Bar_Options_Sheet_Title(const char* text);

// The named data-set dialog of the sheet; nonzero when a data set was
// loaded into the working copy.
int Bar_Options_Store_Dialog(int kind);
// Its call-backs; user points to the member kind.
void Bar_Options_Load_Callback(std::FILE* stream, void* kind);
void Bar_Options_Save_Callback(std::FILE* stream, void* kind);

// The check boxes of the selective confirmation ("Auswahl").
struct Bar_Options_Selection {
  int general = 0;          // "Allgemeines"
  int general_items[3] = {};  // allgemeine Angaben, Achsabstände, Grundbewehrung
  int d88 = 0;              // "DIN 1045"
  int d88_items[4] = {};    // Biegebemessung, Schubbemessung, Rissnachweis, Schwingnachweis
  int din = 0;              // "DIN 1045-1" / "DIN-Fb 102"
  int din_items[5] = {};    // Biegebemessung, Schubbemessung, Ermüdungs-, Riss-, Spannungsnachweis
  int ec2 = 0;              // "EC 2"
  int ec2_items[5] = {};
  int carried[4] = {};      // bits 22, 24 (DIN 1045-1), 23, 25 (EC 2): no boxes, carried over
};
// The boxes as a group mask opens them (0: every box), a group that is on
// without any of its items with all its items.
Bar_Options_Selection Bar_Options_Selection_From_Mask(int32_t mask);
// The group mask of the boxes: bit 0 always; a group without a ticked item
// takes all its items (general and DIN 1045) or only its heading and the
// carried bits (DIN 1045-1, EC 2).
int32_t Bar_Options_Selection_Mask(const Bar_Options_Selection& selection);

// The tab (1-based) selected when the sheet was last closed.
int Bar_Options_Sheet_Tab();
// The sheet's module state as at program start (for tests).
void Reset_Bar_Options_Sheet();
