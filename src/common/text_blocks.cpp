/*
 * Writes long texts as counted, quoted chunks and reads them back, with small helpers for copying,
 * sizing and freeing texts. The writer turns a newline into 0x01 so that a chunk stays on one
 * line, and the reader turns it back; one byte replaces one, so the length in the header holds for
 * both forms. The reader checks that length before it takes memory.
 */
#include "common/text_blocks.hpp"

#include <cstdlib>
#include <cstring>

#include "common/text.hpp"

namespace {
constexpr int kChunk = 100;
constexpr unsigned char kOpen = 0xAE, kClose = 0xAF;

// Bytes left in the stream after its position; -1 when it cannot tell.
long Bytes_Left(FILE* stream) {
  const long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(stream);
  // Goes back to where the reader stood, since the chunks are still to be read from there.
  if (std::fseek(stream, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}
}  // namespace

int Write_Text_Block(FILE* stream, const char* text) {
  if (!stream) return 1;
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  int result = std::fprintf(stream, "TXB%d\n", length) < 0 ? 1 : 0;
  // 250 characters give chunks of 100, 100 and 50; a length of 0 leaves the header alone.
  for (int at = 0; at < length; at += kChunk) {
    char chunk[kChunk + 4];
    int n = 0;
    chunk[n++] = static_cast<char>(kOpen);
    for (int i = at; i < length && i < at + kChunk; ++i)
      chunk[n++] = text[i] == '\n' ? '\x01' : text[i];
    chunk[n++] = static_cast<char>(kClose);
    chunk[n++] = '\n';
    result = std::fwrite(chunk, 1, static_cast<std::size_t>(n), stream) == static_cast<std::size_t>(n) ? 0 : 1;
  }
  return result;
}

char* Read_Text_Block(FILE* stream) {
  if (!stream) return nullptr;
  int c = Read_Nonblank_Char(stream);
  int length = 0;
  if (c != 'T' || std::fscanf(stream, "XB%d", &length) != 1 || length < 1) return nullptr;
  // A damaged length must not decide how much memory is taken: the text
  // cannot be longer than the bytes that follow (or than 100000 chunks).
  const long left = Bytes_Left(stream);
  if ((left >= 0 && length > left) || length > 100000L * 255) return nullptr;
  char* text = static_cast<char*>(std::calloc(static_cast<std::size_t>(length) + 1, 1));
  if (!text) return nullptr;
  int kept = 0, remaining = length;
  char chunk[256];
  // An empty chunk leaves `remaining` as it was, so the limit on chunks is what ends a run of
  // them.
  for (int k = 0; k < 100000 && remaining > 0; ++k) {
    if (Read_Quoted_Long_String(stream, chunk) < 0) break;
    for (int i = 0; chunk[i] && kept < length; ++i) text[kept++] = chunk[i] == '\x01' ? '\n' : chunk[i];
    remaining -= static_cast<int>(std::strlen(chunk));
  }
  text[kept] = '\0';
  return text;
}

char* Copy_Text_N(const char* text, int n) {
  if (n < 0) n = 0;
  if (!text && n < 1) n = 1;  // room for the newline
  char* copy = static_cast<char*>(std::calloc(static_cast<std::size_t>(n) + 1, 1));
  if (!copy) return nullptr;
  if (!text) {
    copy[0] = '\n';
    return copy;
  }
  // strncpy writes no terminator when the text has n or more characters; the extra zero byte from
  // calloc ends the copy then.
  std::strncpy(copy, text, static_cast<std::size_t>(n));
  return copy;
}

int Text_Size_Or_Zero(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) + 1 : 0;
}

void Free_If_Set(void* pointer) {
  if (pointer) std::free(pointer);
}
