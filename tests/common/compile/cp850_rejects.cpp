// Must not compile: the euro sign has no byte in code page 850.
#include "common/text/cp850.hpp"
const char* text = "100 €"_cp;
int main() { return text[0]; }
