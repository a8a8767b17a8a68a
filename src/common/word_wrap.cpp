/*
 * Cuts a text into lines by measuring ever longer starts of the rest until one is too wide.
 * Wrap_Text does not read the width stored here; its caller passes one.
 */
#include "common/word_wrap.hpp"

#include "host/graphics.h"

namespace {
int g_wrap_width = 600;
}  // namespace

void Set_Wrap_Width(int pixels) { g_wrap_width = pixels; }
int Get_Wrap_Width() { return g_wrap_width; }

std::vector<std::string> Wrap_Text(const char* text, int width) {
  std::vector<std::string> pieces;
  if (text == nullptr) return pieces;
  const char* p = text;
  while (*p != '\0') {
    int length = 0;
    if (*p != '\n') {
      int k = 0;  // characters that fit
      bool ended = false;
      while (pxQTxX(p, k + 1, nullptr) <= width) {
        ++k;
        if (p[k] == '\0' || p[k] == '\n') {
          ended = true;
          break;
        }
      }
      if (ended) {
        length = k;
      } else if (k == 0) {
        // Without this one character p would stand still and the loop would not end.
        length = 1;
      } else {
        length = k;
        // Starts at the first character that does not fit: "ab cd" with room for four characters
        // gives "ab " and "cd".
        for (int j = k; j >= 1; --j)
          if (p[j] == ' ') {
            length = j + 1;
            break;
          }
      }
    }
    pieces.emplace_back(p, static_cast<std::size_t>(length));
    p += length;
    if (*p == '\n') ++p;
  }
  return pieces;
}
