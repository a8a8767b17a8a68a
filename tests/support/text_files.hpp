#pragma once
// Texts of the tests: files, temporary streams and what a writer put into
// one, and the golden documents that a writer's text is compared with.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// The whole file as bytes; empty when it cannot be read.
std::string File_Text(const std::string& path);

// A temporary stream holding text, positioned at its start; null when no
// temporary file can be made.
std::FILE* From_Text(const std::string& text);

// How often `what` stands in the text, overlapping places counted.
int Count_Of(const std::string& text, const std::string& what);

// The rows of a document's table: the lines of `block` up to the next
// record ("#..."), each a row of figures.
std::vector<std::string> Table_Rows(const std::string& block);

// The body rows of the first table after `title` found from `from`: the
// lines after its unit row (the first with "cm\xFD/m", cm²/m) up to the
// block's end; none where there is no such table.
std::vector<std::string> Table_After(const std::string& text, std::size_t from,
                                     const char* title);

// The cells of a table row as words, without the marks of the extremes
// (the escape byte 0xCE and its letter).
std::vector<std::string> Cells(const std::string& row);

// Everything written to a stream so far; the stream is left at its end.
std::string All_Text(std::FILE* f);

// What write(f) puts into a fresh temporary stream.
template <class Write>
std::string Written(Write&& write) {
  std::FILE* f = std::tmpfile();
  if (!f) return "no temporary file";
  write(f);
  std::string text = All_Text(f);
  std::fclose(f);
  return text;
}

// The golden document `name` of a test folder: tests/<folder>/golden/<name>.
std::string Golden_Path(const std::string& folder, const std::string& name);

// Compares a document (code page 850) with its golden file and reports the
// first line that differs, with the document as the viewer shows it.  With
// STAIRS_UPDATE_GOLDEN set in the environment the program's text is written
// as the golden file instead, with a UTF-8 copy (<path>.utf8) to read.  A
// golden file is only as good as the figures checked next to it against
// values the test computes on its own.
void Expect_Golden(const std::string& text, const std::string& path);

}  // namespace test_support
