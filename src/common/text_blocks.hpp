#pragma once
// Text blocks: long texts stored inside text files.
//
// A block is the header "TXB<length>\n" and, for a length above 0, chunks
// of 0xAE, at most 100 characters (a newline written as 0x01), 0xAF and a
// newline; every chunk but the last holds 100 characters. A null and an
// empty text are both "TXB0\n".

#include <cstdio>

// The result of the last write (the header's when no chunk follows):
// 0 when it succeeded, else non-zero.
int Write_Text_Block(FILE* stream, const char* text);
// The text of the block at the stream's position in new memory (free()),
// or null: no block there (the bytes up to the first non-blank one are
// consumed), a length of 0, a length larger than what is left of the
// stream, or no memory. Chunks that end early give the text read so far.
char* Read_Text_Block(FILE* stream);
// A copy of n + 1 zero bytes holding at most n characters of the text
// (free()); a null text gives a single newline. Null when memory is short.
char* Copy_Text_N(const char* text, int n);
// strlen + 1, or 0 for null.
int Text_Size_Or_Zero(const char* text);
void Free_If_Set(void* pointer);
