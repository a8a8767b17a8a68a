#pragma once
// The literature of a design code for a result document's list of
// references: the standard with its edition and amendments and, when the
// active national annex is "Deutschland", the German annex and the
// supplementary German documents.

inline constexpr int kBibliography_Lines = 10;
inline constexpr int kBibliography_Line_Size = 110;

// Fills the lines of the code (0..32; any other code gives one empty line),
// stores a pointer to each in lines[0..n-1] (the caller's array holds at
// least ten) and returns n (0 to 6).  The lines stay valid until the next
// call.
int Standards_Bibliography(int code, const char* lines[kBibliography_Lines]);
