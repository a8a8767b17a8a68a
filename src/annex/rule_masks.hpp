#pragma once
// Which national-annex rules the running program shows.
//
// Every program of the suite may declare in a definition file "APPnnnn.DEF"
// in its folder below the program folder ("EXEC") which Eurocodes concern it
// ("#NADS" with a code mask, or -1 and ten rule words, one per code index
// 0..9 for EN 1990..EN 1999), its display name ("#NAME") and its group
// ("#SERVICE", "#GROUP").  The scan reads all of them once per run and
// finds the entry of the running program by the desktop's application
// number.  Character k of a rule word belongs to rule k of its code: "0"
// hides the rule, any other character shows it, rules beyond the word's end
// are hidden.

#include <cstdint>

inline constexpr int kApp_NA_Mask_Capacity = 300;
inline constexpr int kNA_Code_Count = 10;

struct App_NA_Mask_Entry {
  char* name;                       // owned, in capitals
  char* group;                      // owned
  char* rule_words[kNA_Code_Count]; // owned, null when the code has none
  int32_t code_mask;                // bit i: code index i concerns the program
  int32_t app_number;
  int32_t has_words;                // 1 when the codes were given as words
};

// Reads all definition files once (when "EXEC" is known) and determines
// the running program's entry.
void Scan_App_NA_Masks();
// The running program's application number; 0 when it has no entry.
int Get_Current_App_Number();
// 1 when rule k of code index c is shown.
int Rule_Shown(int code, int rule);
// 1 when the running program has no entry, else the entry's has_words.
int App_Has_NA_Masks();
// 1 when every rule is shown (no entry, or the user chose to show all).
int NA_Show_All_Rules();

// The table, for the display-options sheet.
int Get_App_NA_Mask_Count();
const App_NA_Mask_Entry* Get_App_NA_Mask_Entry(int index);
// What the display-options sheet leaves when closed with OK: found 0 shows
// every rule; found 1 follows entry index.
void Select_App_NA_Masks(int found, int index);

// The sheet "Darstellungsoptionen": all rules, or the rules of one chosen
// program.  1 when left with OK (the choice is applied), 0 otherwise (the
// masks stay as they were).
int NA_Display_Options_Dialog();

// Where the application number of the current object comes from (the
// window library's CurOb_Application_Number unless replaced; null restores
// it).
void Set_App_Number_Query(int (*query)());
// Frees the table and forgets the scan, so that the next call scans again.
void Reset_App_NA_Masks();
