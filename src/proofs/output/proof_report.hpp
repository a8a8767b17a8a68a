#pragma once
// The proofs of the component in the host's result document: the factor
// symbols and the national annex, then per active proof its heading, type,
// notes, options picture, extremal rules, load collectives, generation
// rules with the collectives they generate and the hook of its objects.

#include <cstdio>

// Nothing without a proof or with the options, rules and objects switches
// all 0.
void Print_Proof_Settings(std::FILE* stream);
void Set_Report_Switches(int options, int rules, int objects);
void Set_Report_Collective_Tables(int on);
// Chapter 0: no bookmarks.  Returns the stored copy of the prefix.
const char* Set_Report_Chapter(int number, const char* prefix);
