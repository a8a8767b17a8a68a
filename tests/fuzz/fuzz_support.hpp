// What the fuzz targets share: a headless host whose boxes go nowhere, and
// the text a writer puts into a temporary stream.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config.hpp"

namespace fuzz {

// Headless, with no output folder: message boxes and snapshots go nowhere.
inline void Set_Up_Headless_Host() {
  host::Config c;
  c.mode = host::Mode::Headless;
  host::SetConfig(c);
}

// A message-box sink that answers every box with 0.
inline int Quiet_Box(int, const char*, int) { return 0; }

// The bytes write(f) puts into a temporary stream.
template <class Write>
std::string Written(Write write) {
  std::FILE* f = std::tmpfile();
  if (!f) std::abort();
  write(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

// A doubly linked list (head, tail, count; each record's prev and next)
// that holds together: the abort shows the fuzzer a broken list.
template <class List>
void Check_List(const List& list) {
  int n = 0;
  const auto* prev = decltype(list.head){};
  for (const auto* r = list.head; r; prev = r, r = r->next, ++n)
    if (r->prev != prev) std::abort();
  if (n != list.count || list.tail != prev) std::abort();
}

}  // namespace fuzz
