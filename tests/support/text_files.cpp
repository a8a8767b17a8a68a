/*
 * Reads texts from files and streams, takes table rows and cells out of them and compares a whole
 * text with a golden file. Table_After finds a table and leaves the cutting to Table_Rows; a row
 * of it can then go through Cells. Expect_Golden reports only the first differing line of each
 * side, followed by the full text.
 */
#include "support/text_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/text/cp850.hpp"

namespace test_support {

// A file that can't be opened gives an empty string, just like an empty file.
std::string File_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The caller closes the stream, which also removes the temporary file; null when none could be
// made.
std::FILE* From_Text(const std::string& text) {
  std::FILE* f = std::tmpfile();
  if (!f) return nullptr;
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

int Count_Of(const std::string& text, const std::string& what) {
  int n = 0;
  // Stepping on by one character counts overlapping matches too: "aa" is found twice in "aaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::vector<std::string> Table_Rows(const std::string& block) {
  std::vector<std::string> rows;
  size_t at = 0;
  // Only lines ended by a newline count; a rest without one is dropped.
  for (size_t next; (next = block.find('\n', at)) != std::string::npos; at = next + 1) {
    const std::string line = block.substr(at, next - at);
    if (line.rfind("#", 0) == 0) break;
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> Table_After(const std::string& text, size_t from, const char* title) {
  const size_t at = text.find(title, from);
  if (at == std::string::npos) return {};
  const size_t table = text.find("#SHOWTABLE\n", at + 1);
  // The rows start on the line below the first unit after the table mark. A failed search for the
  // mark makes this one fail too, so one check serves both.
  const size_t unit = text.find("cm\xFD/m", table);
  if (table == std::string::npos || unit == std::string::npos) return {};
  return Table_Rows(text.substr(text.find('\n', unit) + 1));
}

std::vector<std::string> Cells(const std::string& row) {
  std::string text;
  // The byte CE and the one after it are left out before splitting at white space.
  for (size_t i = 0; i < row.size(); ++i)
    if (row[i] == '\xCE')
      ++i;
    else
      text += row[i];
  std::istringstream in(text);
  std::vector<std::string> cells;
  for (std::string word; in >> word;) cells.push_back(word);
  return cells;
}

std::string All_Text(std::FILE* f) {
  std::string out;
  if (!f) return out;
  // Output still buffered must reach the file before it is read from the start.
  std::fflush(f);
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return out;
}

std::string Golden_Path(const std::string& folder, const std::string& name) {
  return std::string(STAIRS_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name;
}

namespace {

// Number (from 1) of the first line in which the texts differ.
int First_Different_Line(const std::string& a, const std::string& b) {
  int line = 1;
  // When one text is the beginning of the other, the result is the line where the shorter one
  // ends.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return line;
    if (a[i] == '\n') ++line;
  }
  return line;
}

std::string Line_At(const std::string& text, int line) {
  size_t at = 0;
  for (int k = 1; k < line && at != std::string::npos; ++k) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at >= text.size()) return "(end of text)";
  return text.substr(at, text.find('\n', at) - at);
}

}  // namespace

void Expect_Golden(const std::string& text, const std::string& path) {
  // With the variable set the golden file is written first and then compared as usual; the .utf8
  // copy is never compared.
  if (std::getenv("STAIRS_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    std::ofstream(path + ".utf8", std::ios::binary) << cp850::ViewerToUtf8(text);
  }
  std::ifstream probe(path, std::ios::binary);
  if (!probe) {
    ADD_FAILURE() << "missing golden file " << path;
    return;
  }
  const std::string expected = File_Text(path);
  if (text == expected) return;
  const int line = First_Different_Line(text, expected);
  ADD_FAILURE() << path << " differs from line " << line << ":\n  written: "
                << cp850::ViewerToUtf8(Line_At(text, line))
                << "\n  golden:  " << cp850::ViewerToUtf8(Line_At(expected, line))
                << "\nthe whole text as the viewer shows it:\n"
                << cp850::ViewerToUtf8(text);
}

}  // namespace test_support
