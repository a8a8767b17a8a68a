// Control for cp850_rejects.cpp: the same file with a character the code page has.
#include "common/text/cp850.hpp"
const char* text = "100 £"_cp;
int main() { return text[0]; }
