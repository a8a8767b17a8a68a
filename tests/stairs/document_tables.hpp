#pragma once
// The tables of a result document as the reader sees them: the heads of
// their columns and the cells of their rows, the markup of marked values
// and indices taken out. A cell is a figure or a word ("Fehler").

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

struct Document_Table {
  std::size_t at = 0;              // where its block starts in the document
  std::vector<std::string> heads;  // the heads of the columns, without a row number's
  std::vector<std::vector<std::string>> rows;
  // The column whose head is head, -1 where none; the cells of a table
  // with row numbers stand one place on.
  int Column(const std::string& head) const {
    for (std::size_t i = 0; i < heads.size(); ++i)
      if (heads[i] == head) return static_cast<int>(i + Offset());
    return -1;
  }
  std::size_t Offset() const {
    return !rows.empty() && rows[0].size() == heads.size() + 1 ? 1 : 0;
  }
};

// The figure of a cell; NaN for a word.
inline double Cell_Figure(const std::string& cell) {
  char* end = nullptr;
  const double v = std::strtod(cell.c_str(), &end);
  return end && *end == '\0' && end != cell.c_str() ? v : std::nan("");
}

// The text without the viewer's markup of marked values (byte 0xCE and the
// letter after it).
inline std::string Without_Markup(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xCE && i + 1 < text.size()) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

inline std::vector<std::string> Words_Of(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Every table of the document part [from, to) (code page 850 bytes): the
// block of the table writer, its line of column places, the line of heads
// (each head opened by the markup 0xCE 'r' after a blank), the line of
// units and the rows up to the block's end.
inline std::vector<Document_Table> Document_Tables(const std::string& doc, std::size_t from = 0,
                                                   std::size_t to = std::string::npos) {
  std::vector<Document_Table> out;
  const std::string open = "#SHOWTABLE\n 0 0 0\n 1 1 ";
  for (std::size_t at = doc.find(open, from); at < to; at = doc.find(open, at + 1)) {
    std::size_t line = doc.find('\n', at + open.size());  // end of the layout line
    line = doc.find('\n', line + 1);                       // the column places
    const std::size_t head_end = doc.find('\n', line + 1);
    const std::string head = doc.substr(line + 1, head_end - line - 1);
    const std::size_t unit_end = doc.find('\n', head_end + 1);
    const std::size_t end = doc.find("#END_OF_TEXT", unit_end);
    if (end == std::string::npos) break;
    Document_Table t;
    t.at = at;
    const std::string mark = " \xCEr";
    for (std::size_t h = head.find(mark); h != std::string::npos;) {
      const std::size_t next = head.find(mark, h + mark.size());
      std::string text = Without_Markup(head.substr(h + 1, next == std::string::npos
                                                               ? std::string::npos
                                                               : next - h - 1));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      t.heads.push_back(text);
      h = next;
    }
    for (std::size_t row = unit_end + 1; row < end;) {
      const std::size_t row_end = doc.find('\n', row);
      const std::vector<std::string> cells = Words_Of(Without_Markup(doc.substr(row, row_end - row)));
      if (!cells.empty()) t.rows.push_back(cells);
      row = row_end + 1;
    }
    out.push_back(std::move(t));
  }
  return out;
}
