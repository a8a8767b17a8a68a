#pragma once
// Which Eurocodes the active proofs of a component use, and the
// national-annex printouts of the codes in use.

#include <cstdio>

// The number of active proofs of the code's proof types (0: not in use).
int Uses_NA_EC2();
int Uses_NA_EC3();
int Uses_NA_EC5();
int Uses_NA_EC6();  // no proof type counts as masonry: always 0
int Uses_NA_EC9();
int Count_Proofs_988_To_999();

// The load factors of the active set when any code is in use; what the
// printout returns, else 0.
int Print_NA_EC0_If_Used(std::FILE* document);

// The tables of the codes in use, in the order EC2, EC3, EC5, EC6, EC9.
// The result carries no information.
int Print_NA_Tables_Of_Used_Codes(std::FILE* document);
