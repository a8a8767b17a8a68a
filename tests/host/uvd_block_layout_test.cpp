// Where the renderer puts blocks and characters: the gaps around table
// blocks that the writers' y moves close, the fixed pitch of tables with
// indices, and blocks set beside other blocks. Positions are read back from
// the PDF with pdftotext -bbox (points from the upper left corner).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/layout.h"

namespace {

constexpr double kPt = 72.0 / 2.54;  // points per cm
constexpr double kCellPt = 0.16 * kPt;
constexpr double kLinePt = 0.38 * kPt;
constexpr double kLeftPt = 2.0 * kPt;

struct Word {
  std::string text;
  double x0, y0, x1, y1;
};

std::string TempPdf(const std::string& name) {
  static std::string dir = [] {
    char tmpl[] = "/tmp/uvd_layout_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir + "/" + name + ".pdf";
}

double Attr(const std::string& line, const char* name) {
  std::size_t at = line.find(std::string(name) + "=\"");
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + std::string(name).size() + 2);
}

// Renders a document (code page 850) and returns the words of page 1.
std::vector<Word> Words(const std::string& doc, const std::string& name) {
  std::string pdf = TempPdf(name);
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0) << doc;
  std::vector<Word> words;
  FILE* p = popen(("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -").c_str(), "r");
  if (!p) return words;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  std::size_t at = 0;
  while ((at = out.find("<word ", at)) != std::string::npos) {
    std::size_t close = out.find('>', at), end = out.find("</word>", at);
    if (close == std::string::npos || end == std::string::npos) break;
    std::string head = out.substr(at, close - at);
    words.push_back({out.substr(close + 1, end - close - 1), Attr(head, "xMin"), Attr(head, "yMin"),
                     Attr(head, "xMax"), Attr(head, "yMax")});
    at = end;
  }
  return words;
}

// The n-th word (0 first) with this text; a word far off the page when
// there is none, so that the comparisons fail.
Word Find(const std::vector<Word>& words, const std::string& text, int n = 0) {
  for (const auto& w : words)
    if (w.text == text && n-- == 0) return w;
  ADD_FAILURE() << "no word " << text;
  return {text, -1000, -1000, -1000, -1000};
}

std::string Body(const std::string& lines) { return "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n"; }
std::string Move(const char* cm) { return std::string("#SETYPOS\n1 ") + cm + "\n"; }

TEST(UvdBlockLayout, WritersMovesCloseTheGapsAfterTableBlocks) {
  struct Case {
    const char* what;
    std::string doc;
    double lines;  // distance from the top of "Eins" to the top of "Zwei"
    double tolerance = 0.5;  // points; more where the fonts differ
  } cases[] = {
      // A block break of the input listing: the lines go on as one table.
      {"block break", Body(" Eins\n") + Move("-0.6") + Body(" Zwei\n"), 1},
      // A one-line text block and its move, as the text writer makes them.
      {"one-line text", Body(" Eins\n") + Move("-0.60113335") + Body(" Zwei\n"), 1},
      // A caption alone, then its table right under it.
      {"caption", "#SHOWTABLE\n0 1 0\n Eins\n0 0 -1 -1\n#END_OF_TEXT\n" + Move("-0.8") +
                      Body(" Zwei\n"),
       1, 2.0},
      // Blocks without moves keep the gap after a block.
      {"no move", Body(" Eins\n") + Body(" Zwei\n"), 1 + 0.6 / 0.38},
      // A block with no lines at all still ends with that gap.
      {"empty block", Body(" Eins\n") + Move("-0.6") + Body("") + Move("-0.6") + Body(" Zwei\n"),
       1},
  };
  int i = 0;
  for (const auto& c : cases) {
    auto words = Words(c.doc, "gap" + std::to_string(i++));
    Word a = Find(words, "Eins"), b = Find(words, "Zwei");
    EXPECT_NEAR(b.y0 - a.y0, c.lines * kLinePt, c.tolerance) << c.what;
    EXPECT_GT(b.y0, a.y1) << c.what;
    EXPECT_NEAR(a.x0, b.x0, 0.5) << c.what;
  }
}

TEST(UvdBlockLayout, HeadsOfTheListingAndTheMaterialTablesDoNotOverlap) {
  // The document head: a title of two lines, -0.6, the first listing line.
  auto head = Words("#SHOWTABLE\n1 1 0\n Treppe aus Stahlbeton\n  Bemessung nach DIN\n0 0 -1 -1\n"
                    "#END_OF_TEXT\n" + Move("-0.6") + Body(" Zeile\n"),
                    "head");
  EXPECT_GT(Find(head, "Zeile").y0, Find(head, "DIN").y1);
  // A table, -0.5 and its legend (the plain lines of a head).
  auto legend = Words("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n Beton\n MN\n C25/30\n#END_OF_TEXT\n" +
                          Move("-0.5") + "#SHOWTABLE\n0 0 1\n Legende\n0 0 -1 -1\n#END_OF_TEXT\n",
                      "legend");
  EXPECT_GT(Find(legend, "Legende").y0, Find(legend, "C25/30").y1);
}

TEST(UvdBlockLayout, IndicesAndExponentsKeepTheFixedPitch) {
  // Every character takes one cell, index letters too: the writers pad the
  // columns by counting them.
  auto words = Words(Body(" r\xce\\o\xcer = 5.00 cm\n ab = 5.00 cm\n"
                          " cm\xce/2\xcer/m = 7\n abc/m = 7\n"
                          " Dicke d\xce\\Pu\xcer = 18.0 cm, und weiter bis zur Spalte 60\n"),
                     "pitch");
  Word r = Find(words, "r"), o = Find(words, "o");
  EXPECT_GE(o.x0, r.x1 - 0.2);                 // the index after its letter
  EXPECT_LT(o.x0, r.x0 + 1.5 * kCellPt);
  EXPECT_LT(o.y1 - o.y0, r.y1 - r.y0);         // and smaller
  EXPECT_NEAR(Find(words, "=", 0).x0, kLeftPt + 3 * kCellPt, 0.3);
  EXPECT_NEAR(Find(words, "=", 1).x0, kLeftPt + 3 * kCellPt, 0.3);
  EXPECT_NEAR(Find(words, "5.00", 0).x0, Find(words, "5.00", 1).x0, 0.3);
  EXPECT_NEAR(Find(words, "=", 2).x0, Find(words, "=", 3).x0, 0.3);
  EXPECT_NEAR(Find(words, "7", 0).x0, kLeftPt + 8 * kCellPt, 0.3);
  // Far along the line the cells still hold: column 47 of the last line.
  EXPECT_NEAR(Find(words, "60").x0, kLeftPt + 47 * kCellPt, 0.3);
}

TEST(UvdBlockLayout, MarginsInCharactersAndBlocksBesideOthers) {
  // The material tables: a concrete table with its legend, then at the
  // kept position the reinforcement table beside it.
  std::string concrete_row = " C25/30   25.0 0.850 -2.00 -3.50  2.00  26662.6 2.565\n";
  std::string legend =
      " Betonspannungen \xcc\xce\\c\xcer = f\xce\\cd\xcer (1-(1-\xbe\xce\\c\xcer/\xbe\xce\\c2\xcer)"
      "\xce/n\xcer) f\x81r 0\xf2\xbe\xce\\c\xcer>\xbe\xce\\c2\xcer  und  \xcc\xce\\c\xcer = "
      "f\xce\\cd\xcer f\x81r \xbe\xce\\c2\xcer\xf2\xbe\xce\\c\xcer>\xbe\xce\\c2u\xcer\n";
  std::string doc = "#SETMARGINSCHAR\n1 0 0 0 0\n#RESETMAXMARGIN\n#STOREYPOS\n8\n"
                    "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n Beton     fck\n          MN\n" +
                    concrete_row + "#END_OF_TEXT\n" + Move("-0.5") + "#SHOWTABLE\n0 0 1\n" + legend +
                    "0 0 -1 -1\n#END_OF_TEXT\n"
                    "#RESTOREYPOS\n8\n#SETMARGINSCHAR\n524289 1.5 7 0 7\n"
                    "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n Bewehrung     fyk\n              MN\n"
                    " B500A        500.0\n#END_OF_TEXT\n" + Move("-0.5") +
                    "#SHOWTABLE\n0 0 1\n Stahlbruchdehnung\n0 0 -1 -1\n#END_OF_TEXT\n"
                    "#SETMARGINSCHAR\n1 0 0 0 0\n#SETYPOS\n4 0\n" + Move("-0.6") +
                    Body(" Danach\n");
  auto words = Words(doc, "beside");
  Word steel = Find(words, "Bewehrung"), concrete = Find(words, "Beton");
  EXPECT_NEAR(steel.y0, concrete.y0, 0.3);  // level with the concrete table
  EXPECT_GE(steel.x0, Find(words, "2.565").x1 + 1.5 * kCellPt - 0.5);  // beside it
  EXPECT_GE(Find(words, "B500A").x0, Find(words, "f\xc3\xbc" "r", 1).x1);  // beside the legend
  // Each legend stands under its own table.
  EXPECT_NEAR(Find(words, "Stahlbruchdehnung").y0, Find(words, "Betonspannungen").y0, 0.5);
  EXPECT_GE(Find(words, "Stahlbruchdehnung").x0, Find(words, "f\xc3\xbc" "r", 1).x1);
  // Afterwards the text goes on below both at the full width.
  Word after = Find(words, "Danach");
  EXPECT_NEAR(after.x0, kLeftPt, 0.5);
  EXPECT_GT(after.y0, Find(words, "Betonspannungen").y1);

  // Without the bit 0x80000 the margin counts from the text area's left
  // edge, in characters of the style after the count; output that lies
  // above the position (a title) does not push a block aside.
  struct Case {
    const char* margins;
    double left_cm;
  } cases[] = {
      {"1 4 0 0 0", 4 * 0.16},             // style 0: 106 characters a line
      {"1 4 7 0 7", 4 * 0.16},             // style 7: the same
      {"1 4 4 0 4", 4 * 17.0 / 96},        // style 4: 96 characters a line
      {"524289 1 0 0 0", 0.16},            // nothing below: from the left edge
  };
  int i = 0;
  for (const auto& c : cases) {
    auto w = Words(Body(" Titel ganz breit ueber die Seite\n") +
                       "#SETMARGINSCHAR\n" + c.margins + "\n" + Body(" Daneben\n"),
                   "margins" + std::to_string(i++));
    EXPECT_NEAR(Find(w, "Daneben").x0, kLeftPt + c.left_cm * kPt, 0.3) << c.margins;
  }
}

TEST(UvdBlockLayout, TrailingBlanksDoNotPushABlockBeside) {
  // The block beside a table starts where the table's last glyph ends, at
  // the cell after " Breit 2.565": blanks after that glyph, with or without
  // a style code before them, and a style of its own change nothing.
  const std::string rows[] = {
      " Breit 2.565\n",
      " Breit 2.565      \n",
      " Breit 2.565\xcer      \n",
      " Breit \xce" "b2.565\xcer   \n",
      " Breit 2.565\xce   \n",
  };
  int i = 0;
  for (const std::string& row : rows) {
    auto w = Words("#STOREYPOS\n8\n" + Body(row) + "#RESTOREYPOS\n8\n#SETMARGINSCHAR\n524289 1 0 0 0\n" +
                       Body(" Daneben\n"),
                   "trailing" + std::to_string(i++));
    EXPECT_NEAR(Find(w, "Daneben").x0, kLeftPt + 12 * kCellPt, 0.3) << row;
  }
}

}  // namespace
