// The empty content hooks of proof management.

#include "proofs/model/proof_content_hooks.hpp"

void No_Proof_Block_Hook(std::FILE*) {}
void Report_Proof_Object_Hook(std::FILE*, int, int, const int32_t*, int, int) {}
void Proof_Extension_Hook() {}
