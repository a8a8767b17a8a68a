// What a checking engineer sees of the page layout: tables never cut at the
// page edge, headings never alone at the foot of a page, the colour scale
// beside a contour plot, and the PDF's title and outline. The renderer's
// own counts (glyphs outside the text area, pages ending with a heading)
// are checked against documents whose layout is known.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config.hpp"
#include "uvd_internal.hpp"

namespace {

// prefix followed by the number n, appended in place.
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

std::string TempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/uvd_fit_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

std::string Shell(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

struct Rendered {
  int faults = -2;
  host::uvd::RenderReport report;
  std::vector<std::string> pages;  // pdftotext, page by page
  std::string pdf;
};

Rendered Render(const std::string& doc, const std::string& name, const char* title = nullptr) {
  Rendered r;
  r.pdf = TempDir() + "/" + name + ".pdf";
  int pages = 0;
  r.faults = host::uvd::RenderDocument(doc, r.pdf.c_str(), nullptr, title, &pages, &r.report);
  std::string text = Shell("pdftotext -layout '" + r.pdf + "' -");
  r.pages.emplace_back();
  for (char c : text) {
    if (c == '\f') r.pages.emplace_back();
    else r.pages.back() += c;
  }
  if (r.pages.size() > 1 && r.pages.back().empty()) r.pages.pop_back();
  return r;
}

// How often a word stands in the text.
int Count(const std::string& text, const std::string& word) {
  std::istringstream in(text);
  int n = 0;
  for (std::string w; in >> w;) n += w == word;
  return n;
}

// A table of the table writer's form: the key columns "Nr", "x" and "y"
// (5, 7 and 7 cells), then `columns` columns of 9 cells headed "c1",
// "c2" ..., one unit line and three rows whose cells hold "r.c" values.
std::string WideTable(int columns) {
  std::string doc = Numbered("#SHOWTABLE\n 0 1 0\n Ergebnisse\n 1 1 -1 -1 ", columns + 2);
  doc += "\n 5 12";
  for (int c = 0; c < columns; ++c) doc += Numbered(" ", 19 + 9 * c);
  doc += "\n";
  char cell[32];
  std::string head = "   Nr      x      y", unit = "           m      m";
  for (int c = 1; c <= columns; ++c) {
    std::snprintf(cell, sizeof cell, "%9s", Numbered("c", c).c_str());
    head += cell;
    unit += "    kN/m ";
  }
  doc += " " + head + "\n " + unit + "\n";
  for (int r = 1; r <= 3; ++r) {
    std::snprintf(cell, sizeof cell, "%5d  0.%03d  1.%03d", r, r, r);
    std::string row = cell;
    for (int c = 1; c <= columns; ++c) {
      std::snprintf(cell, sizeof cell, "%9s", (std::to_string(r) + "." + std::to_string(c)).c_str());
      row += cell;
    }
    doc += " " + row + "\n";
  }
  return doc + "#END_OF_TEXT\n";
}

TEST(UvdPageFit, WideTablesAreSetSmallerOrSplitNeverCut) {
  // 19 + 12 x 9 = 127 cells: beyond the 106 of the text width, within the
  // 132 of the smaller table font. 19 + 24 x 9 = 235 cells: split in parts
  // that each repeat the key columns.
  for (int columns : {12, 24}) {
    Rendered r = Render(WideTable(columns), Numbered("wide", columns));
    ASSERT_EQ(r.faults, 0);
    ASSERT_EQ(r.pages.size(), 1u);
    const std::string& text = r.pages[0];
    EXPECT_EQ(r.report.glyphs_outside, 0) << columns;
    for (int c = 1; c <= columns; ++c) {
      EXPECT_EQ(Count(text, Numbered("c", c)), 1) << columns << " c" << c << "\n" << text;
      for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Count(text, std::to_string(row) + "." + std::to_string(c)), 1)
            << columns << " " << row << "." << c << "\n" << text;
    }
    int parts = Count(text, "Nr");
    EXPECT_EQ(parts, columns == 12 ? 1 : 3) << text;
    for (const char* key : {"x", "y", "0.002", "1.003"}) EXPECT_EQ(Count(text, key), parts) << key;
  }
}

TEST(UvdPageFit, TablesRunningOnRepeatTheirHeadAndUnitRows) {
  // 1 head and 1 unit row, 120 body rows: some 65 rows fit a page.
  std::string doc = "#SHOWTABLE\n 0 1 0\n Ergebnisse\n 1 1 -1 -1\n    Nr    Wert\n          kN/m\n";
  for (int row = 1; row <= 120; ++row) doc += "  " + std::to_string(row) + "    w" + std::to_string(row) + "\n";
  Rendered r = Render(doc + "#END_OF_TEXT\n", "long");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages.size(), 2u);
  for (const auto& page : r.pages) {
    EXPECT_EQ(Count(page, "Nr"), 1) << page;
    EXPECT_EQ(Count(page, "kN/m"), 1) << page;
  }
  std::string all = r.pages[0] + r.pages[1];
  for (int row = 1; row <= 120; ++row) EXPECT_EQ(Count(all, Numbered("w", row)), 1) << row;
  EXPECT_EQ(Count(r.pages[1], "w120"), 1);
}

TEST(UvdPageFit, GlyphsBeyondTheTextAreaAreCounted) {
  // A word longer than the line cannot wrap: its end runs off the page.
  std::string word(150, 'w');
  Rendered r = Render("#SHOWTEXT\n kurz " + word + "\n#END_OF_TEXT\n", "word");
  EXPECT_GT(r.report.glyphs_outside, 0);
  // A text beside the right margin of the page, inside it: none.
  r = Render("#SETMARGINS\n1 16.0 0\n#SHOWTEXT\n rechts\n#END_OF_TEXT\n", "right");
  EXPECT_EQ(r.report.glyphs_outside, 0);
  // The same text moved beyond the edge by a graphic's far label.
  r = Render("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 4 0 4\n 2 30 2 \xae" "fern\xaf\n -1\n", "label");
  EXPECT_EQ(r.report.glyphs_outside, 4);
}

// Lines of text that fill the page down to `left` centimetres above the
// foot of its text area (25.2 cm of 0.38 cm lines).
std::string FillPage(double left) {
  int lines = static_cast<int>((25.2 - left) / 0.38);
  std::string doc = "#SHOWTEXT\n";
  for (int i = 0; i < lines; ++i) doc += " Zeile " + std::to_string(i + 1) + "\n";
  return doc + "#END_OF_TEXT\n";
}

TEST(UvdPageFit, HeadingsGoToTheNextPageWithWhatTheyHead) {
  const std::string heading = "#SHOWTABLE\n0 1 0\n Bewehrung (NW 2)\n0 0 -1 -1\n#END_OF_TEXT\n"
                              "#SETYPOS\n1 -0.8\n";
  const std::string chapter = "#SHOWTABLE\n1 0 0\n Nachweis 3: Spannungsnachweis\n0 0 -1 -1\n"
                              "#END_OF_TEXT\n#SETYPOS\n1 -0.5\n";
  const std::string table = WideTable(4);
  const std::string graphic = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 4\n 1 0 0 10 4\n -1\n";
  // A block of one bold row, as the drawings head their elevation and plan.
  const std::string bold = "#SHOWTABLE\n 0 0 0\n0 0 -1 -1\n \xCEHDraufsicht\n#END_OF_TEXT\n"
                           "#SETYPOS\n1 -0.6\n";
  // Captions ended by the line " 0 0 0 0 0" instead of a layout line.
  const std::string closed = "#SHOWTABLE\n 1 2 0\n Nachweis 4: Biegung\n \n Typ: Biegung\n 0 0 0 0 0\n\n";
  struct Case {
    const char* what;
    std::string tail;
    const char* first_on_second_page;
  } cases[] = {
      {"sub-heading and table", heading + table, "Bewehrung (NW 2)"},
      {"chapter, sub-heading and table", chapter + heading + table, "Nachweis 3"},
      {"heading and graphic", heading + graphic, "Bewehrung (NW 2)"},
      {"bold row of its own and graphic", bold + graphic, "Draufsicht"},
      {"bold row of its own and table", bold + table, "Draufsicht"},
      {"table with its caption", table, "Ergebnisse"},
      {"captions ended by zeros, sub-heading and table", closed + heading + table, "Nachweis 4"},
  };
  for (const auto& c : cases) {
    Rendered r = Render(FillPage(1.5) + c.tail, "heading");
    ASSERT_EQ(r.faults, 0) << c.what;
    ASSERT_EQ(r.pages.size(), 2u) << c.what;
    EXPECT_EQ(r.report.stranded_headings, 0) << c.what;
    std::string second = r.pages[1].substr(r.pages[1].find_first_not_of(" \n"));
    EXPECT_EQ(second.rfind(c.first_on_second_page, 0), 0u) << c.what << "\n" << second;
  }
  // With room enough everything stays on the first page.
  Rendered r = Render(FillPage(4.5) + chapter + heading + table, "room");
  EXPECT_EQ(r.pages.size(), 1u);
}

// The page of the first line that contains text, or -1.
int PageOf(const Rendered& r, const std::string& text) {
  for (std::size_t p = 0; p < r.pages.size(); ++p)
    if (r.pages[p].find(text) != std::string::npos) return static_cast<int>(p);
  return -1;
}

// The first line of a page.
std::string FirstLine(const std::string& page) {
  const std::size_t from = page.find_first_not_of(" \n");
  if (from == std::string::npos) return "";
  return page.substr(from, page.find('\n', from) - from);
}

TEST(UvdPageFit, BlocksStayWithTheirPartsAndMessagesWithWhatTheyEnd) {
  // A control sum: its heading line, its parts and the sum, one block.
  const std::string sum = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Kontrollsumme LK 12\n   Eigengewicht\n"
                          "   Flaechenlasten\n   Lauf 1\n   Summe Lasten\n#END_OF_TEXT\n";
  // A note, and the framed message as the summaries write it after their
  // notes and tables, with the room its writer reserves; then the next
  // section with its heading.
  const std::string note = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Hinweis zur Bewehrung\n#END_OF_TEXT\n";
  const std::string frame =
      "#RESERVESPACE\n3\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
      " \xCEH>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<\n \xCEH>>>                            <<<\n"
      " \xCEH>>>          Fehler            <<<\n \xCEH>>>                            <<<\n"
      " \xCEH>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<\n#END_OF_TEXT\n";
  const std::string section = "#RESERVESPACE\n4\n#SHOWTABLE\n1 0 0\n Podestplatte 1 (Antritt)\n"
                              "0 0 -1 -1\n#END_OF_TEXT\n" + WideTable(4);
  std::string rows = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  for (int i = 1; i <= 12; ++i) rows += " Wert " + std::to_string(i) + "\n";
  rows += "#END_OF_TEXT\n";
  struct Case {
    const char* what;
    double room;  // cm left on the first page
    std::string tail;
    std::vector<std::pair<std::string, std::string>> together;  // on one page
    const char* opens_second_page;
    const char* stays = nullptr;  // on the first page
  } cases[] = {
      // Four of its five lines would fit: the block goes whole.
      {"control sum", 1.5, sum, {{"Kontrollsumme", "Summe Lasten"}}, "Kontrollsumme LK 12"},
      // The note fits, its message does not: the note goes with it.
      {"message after a note", 2.5, note + frame + section, {{"Hinweis", "Fehler"}},
       "Hinweis zur Bewehrung"},
      // The message fits, the section after it does not: the message stays
      // with the note, the section starts the page.
      {"message before a section", 4.5, note + frame + section,
       {{"Hinweis", "Fehler"}, {"Podestplatte 1", "Ergebnisse"}}, "Podestplatte 1 (Antritt)"},
      // A long block's last row goes with the message.
      {"message after a long block", 5.0, rows + frame, {{"Wert 12", "Fehler"}}, "Wert 12"},
      // A legend belongs to the table above it, not to the sum below.
      {"legend before a sum", 1.5,
       "#SHOWTABLE\n0 0 1\n Jede Spalte ist eine eigene Umhuellende\n0 0 -1 -1\n#END_OF_TEXT\n" + sum,
       {{"Kontrollsumme", "Summe Lasten"}}, "Kontrollsumme LK 12", "Jede Spalte"},
  };
  for (const auto& c : cases) {
    Rendered r = Render(FillPage(c.room) + c.tail, "together");
    ASSERT_EQ(r.faults, 0) << c.what;
    ASSERT_EQ(r.pages.size(), 2u) << c.what;
    EXPECT_EQ(r.report.stranded_headings, 0) << c.what;
    for (const auto& [first, second] : c.together) {
      EXPECT_NE(PageOf(r, first), -1) << c.what << ": " << first;
      EXPECT_EQ(PageOf(r, first), PageOf(r, second)) << c.what << ": " << first << " / " << second
                                                     << "\n" << r.pages[0] << r.pages[1];
    }
    EXPECT_EQ(FirstLine(r.pages[1]), c.opens_second_page) << c.what << "\n" << r.pages[1];
    if (c.stays) {
      EXPECT_EQ(PageOf(r, c.stays), 0) << c.what;
    }
  }
  // Room enough: the block and the message stay where they are.
  Rendered r = Render(FillPage(6.5) + sum + note + frame, "room_for_all");
  EXPECT_EQ(r.pages.size(), 1u);
}

// The last line of a page that holds text, without its blanks and the
// page number ("-2-" as pdftotext reads it).
std::string LastLine(const std::string& page) {
  std::istringstream in(page);
  std::string last;
  for (std::string line; std::getline(in, line);) {
    const std::size_t from = line.find_first_not_of(' ');
    if (from == std::string::npos) continue;
    const std::string text = line.substr(from, line.find_last_not_of(' ') - from + 1);
    if (text.size() >= 3 && text.front() == '-' && text.back() == '-' &&
        text.find_first_not_of("- 0123456789") == std::string::npos)
      continue;
    last = text;
  }
  return last;
}

TEST(UvdPageFit, HeadingsAndLabelRowsKeepWhatTheyHeadWhereverThePageEnds) {
  // The flight's table title as its writer sets it, over a short table with
  // head and unit rows that goes to the next page whole.
  std::string table = "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 3 0 0 0 0 0 0 0 2\n 7 16 25\n"
                      "      s      aso      asu\n      m    cm2/m    cm2/m\n";
  for (int i = 0; i < 5; ++i) table += "  " + std::to_string(i) + ".000     1.90     0.00\n";
  table += "#END_OF_TEXT\n";
  const std::string title = "#RESERVESPACE\n3\n#SHOWTABLE\n0 1 0\n Bewehrung\n0 0 -1 -1\n"
                            "#END_OF_TEXT\n#SETYPOS\n1 -0.8\n#SETMARGINS\n1 0.4 0\n"
                            "#SETYPOS\n1 0.1\n";
  const std::string summary = "#RESERVESPACE\n3\n#SHOWTABLE\n1 0 0\n Zusammenfassung\n0 0 -1 -1\n"
                              "#END_OF_TEXT\n#SETYPOS\n1 -0.5\n";
  // A listing block of many rows, one of which heads the row after it.
  std::string listing = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
  for (int i = 1; i <= 6; ++i) listing += " Wert " + std::to_string(i) + "\n";
  listing += " Anschluss Treppenlauf an Podest:\n     Antritt (unten) gelenkig\n";
  for (int i = 7; i <= 14; ++i) listing += " Wert " + std::to_string(i) + "\n";
  listing += "#END_OF_TEXT\n";
  // The summary's table as its writer sets it: the flags between the title
  // and the table, and the framed message of a failed check after it,
  // which goes with the short table to the next page.
  const std::string flagged_title = "#RESERVESPACE\n3\n#SHOWTABLE\n0 1 0\n Bewehrung\n0 0 -1 -1\n"
                                    "#END_OF_TEXT\n#SETYPOS\n1 -0.8\n#SETMARGINS\n1 0.4 0\n"
                                    "#SETFLAGS\n0x280\n#SETYPOS\n1 0.1\n";
  const std::string frame =
      "#SETYPOS\n1 -0.4\n#SETFLAGS\n0x380\n#SETMARGINS\n1 0 0\n#RESERVESPACE\n3\n"
      "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
      " \xCEH>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<\n \xCEH>>>                            <<<\n"
      " \xCEH>>>          Fehler            <<<\n \xCEH>>>                            <<<\n"
      " \xCEH>>>>>>>>>>>>>>>>><<<<<<<<<<<<<<<<<\n#END_OF_TEXT\n";
  // The listing's block of the landings: its label, the legend under it in
  // the small style, then more rows than a block kept whole.
  std::string landings = "#SHOWTABLE\n 0 0 0\n0 0 -1 -1\n Podeste:\n     \xCESAbk\x81rzungen: o = oben\n";
  for (int i = 1; i <= 11; ++i) landings += "     Podest " + std::to_string(i) + ": ro = 3.5 cm\n";
  landings += "#END_OF_TEXT\n";
  struct Case {
    const char* what;
    std::string tail;
    const char* heading;
    const char* headed;  // the first text of what it heads
    double from = 0.2;   // the sweep's first room (cm)
  } cases[] = {
      {"table title and short table", title + table, "Bewehrung", "aso"},
      {"summary, table title and table", summary + title + table, "Zusammenfassung", "aso"},
      {"label row in a long block", listing, "Anschluss Treppenlauf an Podest:", "Antritt (unten)"},
      // The three places of documents that ended a page on a heading: the
      // flight's summary and its table title over a short table and the
      // frame of its failed check (the table title alike), and the label
      // of the landings with its legend.
      {"summary, table title, short table and frame", summary + flagged_title + table + frame,
       "Zusammenfassung", "aso", 3.0},
      {"table title, short table and frame", flagged_title + table + frame, "Bewehrung", "aso",
       2.0},
      {"label and legend in a long block", landings, "Podeste:", "Podest 1:"},
  };
  // A line of text, then the place of the heading moved down in steps of
  // half a millimetre over some six centimetres above the page's foot.
  for (const auto& c : cases) {
    int moved = 0;
    for (double room = c.from; room < c.from + 5.8; room += 0.05) {
      const std::string doc = "#SHOWTEXT\n Zeile 1\n#END_OF_TEXT\n#SETYPOS\n1 " +
                              std::to_string(25.2 - 0.38 - room) + "\n" + c.tail;
      Rendered r = Render(doc, "kept");
      ASSERT_EQ(r.faults, 0) << c.what;
      EXPECT_EQ(r.report.stranded_headings, 0) << c.what << " at " << room;
      const int page = PageOf(r, c.heading);
      ASSERT_NE(page, -1) << c.what;
      EXPECT_EQ(page, PageOf(r, c.headed)) << c.what << " at " << room;
      for (const std::string& text : r.pages) EXPECT_NE(LastLine(text), c.heading) << c.what << " at " << room;
      moved += page > 0;
    }
    // Both outcomes occur: the sweep crossed the page end.
    EXPECT_GT(moved, 0) << c.what;
    EXPECT_LT(moved, 116) << c.what;
  }
}

TEST(UvdPageFit, WrappedLinesKeepAValueWithItsUnit) {
  // Wherever the text breaks its line, never between a number and its unit.
  std::string line = " Nachweis:";
  for (int i = 0; i < 40; ++i) line += " V = 47.4 kN/m > 12.5 cm\xFD/m,";
  Rendered r = Render("#SHOWTEXT\n" + line + "\n#END_OF_TEXT\n", "unit");
  ASSERT_EQ(r.faults, 0);
  std::istringstream in(r.pages[0]);
  int lines = 0;
  for (std::string l; std::getline(in, l);) {
    const std::size_t first = l.find_first_not_of(' '), last = l.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    ++lines;
    const std::string t = l.substr(first, last + 1 - first);
    EXPECT_NE(t.rfind("kN/m", 0), 0u) << l;
    EXPECT_NE(t.rfind("cm", 0), 0u) << l;
    for (const char* value : {"47.4", "12.5"})
      EXPECT_FALSE(t.size() >= 4 && t.compare(t.size() - 4, 4, value) == 0) << l;
  }
  EXPECT_GT(lines, 3);
}

TEST(UvdPageFit, ContourPlotsHaveAColourScale) {
  // A plot of two quadrilaterals with the value range 0 .. 10, its range
  // record inside the plot's group, as the contour writer puts it.
  std::string doc =
      "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 8 0 4\n 30\n 72 0.0000 10.0000\n"
      " 74 0 0 0.0000 4 0 5.0000 4 4 5.0000 0 4 0.0000\n"
      " 74 4 0 5.0000 8 0 10.0000 8 4 10.0000 4 4 5.0000\n 31\n -1\n";
  Rendered r = Render(doc, "contour");
  ASSERT_EQ(r.faults, 0);
  EXPECT_EQ(r.report.glyphs_outside, 0);
  for (const char* v : {"0.00", "1.00", "5.00", "9.00", "10.00"})
    EXPECT_NE(r.pages[0].find(v), std::string::npos) << v << "\n" << r.pages[0];
  // A plot across the whole text width keeps its scale on the page.
  std::string wide = doc;
  wide.replace(wide.find("0 8 0 4"), 7, "0 17 0 4");
  r = Render(wide, "contour_wide");
  EXPECT_EQ(r.report.glyphs_outside, 0);
  // A plot of one value shows that value.
  r = Render("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 8 0 4\n 72 6.1978 6.1978\n"
             " 74 0 0 6.1978 4 0 6.1978 4 4 6.1978 0 4 6.1978\n -1\n",
             "contour_flat");
  EXPECT_NE(r.pages[0].find("6.20"), std::string::npos) << r.pages[0];
}

// The word boxes of page 1 of a PDF (pdftotext -bbox), in points.
struct Word_Box {
  double x0, y0, x1, y1;
  std::string text;
};
std::vector<Word_Box> Words_Of_First_Page(const std::string& pdf) {
  std::string html = Shell("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -");
  std::vector<Word_Box> words;
  for (std::size_t at = html.find("<word "); at != std::string::npos;
       at = html.find("<word ", at + 1)) {
    Word_Box w{};
    char text[64] = {};
    if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%63[^<]",
                    &w.x0, &w.y0, &w.x1, &w.y1, text) == 5) {
      w.text = text;
      words.push_back(w);
    }
  }
  return words;
}

TEST(UvdPageFit, ColourScaleLabelsNeverRunIntoEachOther) {
  // A short plot whose values pass its range by one band: eleven bands of
  // some 3 mm. The end labels stay within the bar, nearer their neighbours;
  // a neighbour that would touch them is left out.
  const std::string doc =
      "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 8 0 3.4\n 30\n 72 0.0000 10.0000\n"
      " 74 0 0 0.0000 4 0 5.0000 4 3.4 5.0000 0 3.4 0.0000\n"
      " 74 4 0 5.0000 8 0 11.0000 8 3.4 11.0000 4 3.4 5.0000\n 31\n -1\n";
  Rendered r = Render(doc, "contour_short");
  ASSERT_EQ(r.faults, 0);
  std::vector<Word_Box> labels;
  for (const Word_Box& w : Words_Of_First_Page(r.pdf))
    if (w.text.find('.') != std::string::npos) labels.push_back(w);
  std::string shown;
  for (const Word_Box& w : labels) shown += w.text + " ";
  for (const char* v : {"0.00", "5.00", "11.00"})
    EXPECT_NE(shown.find(std::string(v) + " "), std::string::npos) << v << ": " << shown;
  ASSERT_GE(labels.size(), 6u) << shown;
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Word_Box &a = labels[i], &b = labels[j];
      const bool across = std::min(a.x1, b.x1) > std::max(a.x0, b.x0);
      const bool down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.2;
      EXPECT_FALSE(across && down) << a.text << " runs into " << b.text << ": " << shown;
    }
}

TEST(UvdPageFit, ColourScaleLabelsShowTheRangeToItsPlaces) {
  // The range record as the contour writer rounds it; a step a little over
  // 0.1 or 1 still has its end labels to the places of the bounds.
  struct Case {
    const char *lower, *upper, *bottom, *top;
  } cases[] = {
      {"0.0000", "0.0480", "0.0000", "0.0480"},
      {"0.0030", "1.0130", "0.003", "1.013"},  // step 0.101
      {"2.1700", "12.2700", "2.17", "12.27"},  // step 1.01
      {"13.4000", "333.4000", "13.4", "333.4"},
      {"0.0000", "10.0000", "0.00", "10.00"},
  };
  for (const Case& c : cases) {
    const std::string lo = c.lower, hi = c.upper;
    const std::string doc = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 8 0 4\n 30\n 72 " + lo + " " + hi +
                            "\n 74 0 0 " + lo + " 8 0 " + hi + " 8 4 " + hi + " 0 4 " + lo +
                            "\n 31\n -1\n";
    Rendered r = Render(doc, "contour_places");
    ASSERT_EQ(r.faults, 0);
    std::string shown = " ";
    for (const Word_Box& w : Words_Of_First_Page(r.pdf)) shown += w.text + " ";
    for (const char* label : {c.bottom, c.top})
      EXPECT_NE(shown.find(" " + std::string(label) + " "), std::string::npos)
          << label << ": " << shown;
  }
}

TEST(UvdPageFit, TitleIsTheContentsEntryAndMainHeadingsTheOutline) {
  std::string doc = "#NEWPAGE\n#CONTENTS\n POS. 12A: Treppe Haus Nord \n" +
                    std::string("#SHOWTABLE\n1 0 0\n Treppenlauf 1 (unten)\n0 0 -1 -1\n#END_OF_TEXT\n") +
                    "#SHOWTEXT\n Text\n#END_OF_TEXT\n#NEWPAGE\n" +
                    "#SHOWTABLE\n1 1 0\n Podestplatte 1 (Antritt)\n Bewehrung\n0 0 -1 -1\n"
                    "#END_OF_TEXT\n";
  Rendered r = Render(doc, "title", "/tmp/position/TRP1");
  ASSERT_EQ(r.faults, 0);
  // The entry's padding blanks are not part of the title.
  EXPECT_EQ(r.report.title, "POS. 12A: Treppe Haus Nord");
  EXPECT_NE(Shell("pdfinfo '" + r.pdf + "'").find("Title:           POS. 12A: Treppe Haus Nord\n"),
            std::string::npos);
  std::string xml = Shell("pdftohtml -xml -i -stdout '" + r.pdf + "'");
  EXPECT_NE(xml.find("<item page=\"1\">Treppenlauf 1 (unten)</item>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<item page=\"2\">Podestplatte 1 (Antritt)</item>"), std::string::npos) << xml;
  std::string outline = xml.substr(std::min(xml.size(), xml.find("<outline>")));
  EXPECT_EQ(outline.find("Bewehrung"), std::string::npos) << outline;  // sub-headings stay out
  // Without a contents entry the caller's title stands.
  r = Render("#SHOWTEXT\n Text\n#END_OF_TEXT\n", "untitled", "Treppe");
  EXPECT_NE(Shell("pdfinfo '" + r.pdf + "'").find("Title:           Treppe"), std::string::npos);
}

TEST(UvdPageFit, ShippedDocumentsFitTheirPages) {
  // Every glyph in its text area and no page ending with a heading: the
  // writers' golden documents and the renderer's fixtures.
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  const std::string src = STAIRS_SOURCE_DIR;
  for (const char* name :
       {"tests/stairs/golden/doc_body_single_hinged_flight.uvd",
        "tests/stairs/golden/doc_consoles_two_flights.uvd", "tests/stairs/golden/doc_flight_hinged.uvd",
        "tests/stairs/golden/doc_landings_on_consoles.uvd", "tests/host/data/uvd/table.uvd",
        "tests/host/data/uvd/grafic.uvd", "tests/host/data/uvd/paragraph.uvd",
        "tests/host/data/uvd/contour.uvd"}) {
    std::string doc;
    ASSERT_TRUE(host::uvd::ReadWholeFile((src + "/" + name).c_str(), doc)) << name;
    host::uvd::RenderReport report;
    EXPECT_EQ(host::uvd::RenderDocument(doc, nullptr, nullptr, nullptr, nullptr, &report), 0) << name;
    EXPECT_EQ(report.glyphs_outside, 0) << name;
    EXPECT_EQ(report.stranded_headings, 0) << name;
  }
}

}  // namespace
