#pragma once
// Proof management's keyword blocks in the host's component file:
//   "NACHWEISE-2003" (also the older "NACHWEISE-2001") all proofs with their
//                    selections, options, extremal rules, collectives,
//                    generation rules and notes, then the global settings;
//   "NACHWEISE-ARGS"  the argument record of the proof-management sheet;
//   "NACHWEISE-STATE" the module arguments.
// Readers find their block by its keyword line anywhere in the stream.
// Names stand between the bytes 0xAE and 0xAF.

#include <cstdio>

#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_sheet_args.hpp"

inline constexpr int kProof_Block_Version = 5;
// A larger count read from a block is taken as a damaged block.
inline constexpr int kProof_Block_Count_Max = 100000;

// Brings factors and proofs up to date (national annex hand-over) and
// writes "NACHWEISE-2003".  The block is assembled first and reaches the
// stream whole or not at all.  The number of bytes written; -1 when nothing
// was written: the proof types cannot be loaded (a message box names the
// definition file), or the stream is missing or refuses the block.
int Write_NACHWEISE_Block(std::FILE* stream);
// Replaces all proofs by those of the block and reads the settings lines.
// Proofs of a type the definition file lacks are kept aside (see below).
void Read_NACHWEISE_Block(std::FILE* stream);

// Proofs read with a type id that no loaded proof type has.  No page,
// export, report or count sees them; the block writer writes them back
// after the others.  Reading a block and freeing all proofs drop them.
int Count_Kept_Proofs();
void Free_Kept_Proofs();

// 1 when written without a stream error, else 0 (also for a null stream).
// A null record writes the defaults.
int Write_NACHWEISE_Args(std::FILE* stream, const Proof_Sheet_Args* args);
// A new record (Free_NACHWEISE_Args), or null when the stream is missing,
// the block is missing or one of its nine integers cannot be read.
Proof_Sheet_Args* Read_NACHWEISE_Args(std::FILE* stream);
void Free_NACHWEISE_Args(Proof_Sheet_Args* args);

// 1 when written without a stream error; 0 for a missing stream or record
// or a write error.
int Write_NACHWEISE_State(std::FILE* stream, const Proof_Module_Args* args);
// 1 when every integer was read; fields read before a failure keep their
// new values, a missing name leaves its field unchanged.
int Read_NACHWEISE_State(std::FILE* stream, Proof_Module_Args* args);
