#pragma once
// The places where a program built on proof management writes its own
// content: into the proof block of the component file and into the proof
// report.  Their bodies here are empty.

#include <cstdint>
#include <cstdio>

// Called by the block reader when the file holds no proof block.
void No_Proof_Block_Hook(std::FILE* stream);
// Called by the proof report per proof object of a proof (object id 0: the
// proof as a whole).
void Report_Proof_Object_Hook(std::FILE* stream, int type_id, int proof_number,
                              const int32_t* options, int object_type, int object_id);
void Proof_Extension_Hook();
