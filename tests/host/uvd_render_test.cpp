// The result-document renderer: fixture documents to PDF, read back with
// pdftotext; a PNG page against a reference; broken documents.

#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "config.hpp"
#include "fontdata.hpp"
#include "host/layout.h"
#include "support/text_files.hpp"
#include "uvd_internal.hpp"

namespace {

const std::string kData = std::string(STAIRS_SOURCE_DIR) + "/tests/host/data/uvd/";

std::string TempDir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/uvd_test_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

// The text of every page, as pdftotext gives it.
std::vector<std::string> PdfPages(const std::string& pdf) {
  std::string cmd = "pdftotext -layout '" + pdf + "' -";
  FILE* p = popen(cmd.c_str(), "r");
  std::string text;
  if (p) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    pclose(p);
  }
  std::vector<std::string> pages(1);
  for (char c : text) {
    if (c == '\f') pages.emplace_back();
    else pages.back() += c;
  }
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

struct Rendered {
  int faults = -2;
  int pages = 0;
  std::vector<std::string> text;
};

Rendered RenderFixture(const std::string& name) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  Rendered r;
  std::string pdf = TempDir() + "/" + name + ".pdf";
  r.faults = UVD_Render_Document((kData + name).c_str(), pdf.c_str(), nullptr, &r.pages);
  r.text = PdfPages(pdf);
  return r;
}

Rendered RenderString(const std::string& doc, const std::string& name) {
  Rendered r;
  std::string pdf = TempDir() + "/" + name + ".pdf";
  r.faults = UVD_Render_Text(doc, pdf.c_str(), nullptr, &r.pages);
  r.text = PdfPages(pdf);
  return r;
}

// Each piece is found in the text, in the given order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const auto& p : pieces) {
    std::size_t found = text.find(p, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << p << "\n" << text;
    if (found != std::string::npos) at = found + p.size();
  }
}

TEST(UvdRender, ParagraphBlockWithUmlautsGreekAndMarkup) {
  Rendered r = RenderFixture("paragraph.uvd");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  // The exponent 2 of the unit is set as the sign ², as the byte 0xFD is.
  ExpectInOrder(r.text[0], {"Größte Spannung σx = 12.5 MN/m²", "Winkel α = 30° und Überall ähnlich",
                            "Spalte", "zwei", "drei", "Bemerkung:", "Text ohne Ende der Zeile"});
}

// The writers' raised full stop alone is the multiplication dot: in a
// fixed-pitch table, in running text and in a paragraph it is set as the
// middle dot, so that the PDF's text reads "1.35·G" (not a shrunken full
// stop, "1.35. G"); a raised full stop among other characters stays what
// it is.
TEST(UvdRender, TheRaisedFullStopIsTheMultiplicationDot) {
  const std::string sum = "1.35\xCE/.\xCErG + 1.50\xCE/.\xCErQ";
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Tabelle " + sum + "\n#END_OF_TEXT\n" +
                          "#SHOWTEXT\n Text " + sum + "\n#END_OF_TEXT\n" +
                          "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Marke x\xCE/a.b\xCEr\n#END_OF_TEXT\n";
  Rendered r = RenderString(doc, "middle_dot");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  ExpectInOrder(r.text[0], {"Tabelle 1.35\u00B7G + 1.50\u00B7Q", "Text 1.35\u00B7G + 1.50\u00B7Q",
                            "Marke xa.b"});
  EXPECT_EQ(r.text[0].find("1.35."), std::string::npos) << r.text[0];
}

// A one-line table block without columns wider than the page (a reason
// under a failed check) wraps at blanks as running text does: each word
// once, in order, on lines of regular spacing; its first words are no key
// column repeated on every line. A wide table with columns still splits.
TEST(UvdRender, AWideNoteWrapsAsTextAndATableStillSplits) {
  std::string note = " Rissbreitenbegrenzung unter Last nicht erreichbar:";
  for (int i = 1; i <= 30; ++i) note += " Wort" + std::to_string(i);
  std::string wide = " Stelle";
  for (int i = 1; i <= 30; ++i) wide += "   Spalte" + std::to_string(i);
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + note + "\n#END_OF_TEXT\n" +
                          "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + wide + "\n" + wide +
                          "\n#END_OF_TEXT\n";
  Rendered r = RenderString(doc, "wide_note");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  const std::string& t = r.text[0];
  std::size_t first = t.find("Rissbreitenbegrenzung");
  ASSERT_NE(first, std::string::npos) << t;
  EXPECT_EQ(t.find("Rissbreitenbegrenzung", first + 1), std::string::npos) << t;
  std::vector<std::string> words;
  for (int i = 1; i <= 30; ++i) words.push_back("Wort" + std::to_string(i));
  ExpectInOrder(t, words);
  // The note's lines follow each other without the gap between table parts.
  const std::size_t w30 = t.find("Wort30");
  const std::string span = t.substr(first, w30 - first);
  EXPECT_GE(std::count(span.begin(), span.end(), '\n'), 1) << t;
  EXPECT_EQ(span.find("\n\n"), std::string::npos) << t;
  // The table of two rows keeps its key column on each part.
  const std::size_t rows = t.find("Stelle", w30);
  ASSERT_NE(rows, std::string::npos) << t;
  int keys = 0;
  for (std::size_t at = rows; (at = t.find("Stelle", at)) != std::string::npos; ++at) ++keys;
  EXPECT_GE(keys, 4) << t;
}

// Every symbol of the viewer table, written as its byte, reads back from
// the PDF as its own character, and every raster font draws something at
// its byte.
TEST(UvdRender, EverySymbolOfTheViewerTableReadsBack) {
  std::string doc = "#SHOWTEXT\n";
  for (const auto& s : cp850::kViewerSymbols) {
    char line[32];
    std::snprintf(line, sizeof line, "Zeichen %02X: x%cx\n", s.byte, static_cast<char>(s.byte));
    doc += line;
  }
  doc += "#END_OF_TEXT\n";
  Rendered r = RenderString(doc, "symbols");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  for (const auto& s : cp850::kViewerSymbols) {
    char head[32];
    std::snprintf(head, sizeof head, "Zeichen %02X: x", s.byte);
    std::string expected = head;
    cp850::AppendUtf8(expected, s.glyph);
    expected += "x";
    EXPECT_NE(r.text[0].find(expected), std::string::npos) << expected << "\n" << r.text[0];
  }
  // The table's constants are its bytes.
  EXPECT_STREQ(cp850::symbols::kDelta, "\xBD");
  EXPECT_STREQ(cp850::symbols::kCapitalDelta, "\xA3");
  EXPECT_STREQ(cp850::symbols::kLambda, "\xC5");
  EXPECT_STREQ(cp850::symbols::kSlidingAngle, "\xA9");
  for (int f = 0; f < host::fontdata::kFontCount; ++f)
    for (const auto& s : cp850::kViewerSymbols) {
      const auto& g = host::fontdata::kFonts[f].glyphs[s.byte];
      EXPECT_TRUE(g.width > 0 && g.height > 0)
          << "font " << host::fontdata::kFonts[f].code << " byte " << int(s.byte);
    }
}

TEST(UvdRender, TableColumnsStayOnTheirTabs) {
  Rendered r = RenderFixture("table.uvd");
  ASSERT_EQ(r.faults, 0);
  ExpectInOrder(r.text[0], {"Stahlbetonbemessung", "Bewehrung", "Stelle", "as,unten", "as,oben",
                            "[cm²]", "2.51", "0.00", "12.06", "1.13", "4.00", "Δ0.5",
                            "Literatur und Normen:"});
  // Fixed pitch: the right ends of the number columns line up.
  std::istringstream lines(r.text[0]);
  std::string line;
  std::vector<std::size_t> ends;
  while (std::getline(lines, line))
    for (const char* v : {"2.51", "12.06", "4.00"})
      if (line.find(v) != std::string::npos) ends.push_back(line.find(v) + std::string(v).size());
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], ends[1]);
  // The third row of the fixture counts one cell more before its number
  // (the blank before the background command is the line's leading blank,
  // three more follow it), and so stands one cell further right.
  EXPECT_EQ(ends[1] + 1, ends[2]);
}

TEST(UvdRender, GraphicWithTextBesideAndBelow) {
  Rendered r = RenderFixture("grafic.uvd");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  ExpectInOrder(r.text[0], {"Ansicht", "Oben links", "Text neben der Grafik", "Mitte γ",
                            "Text unter der Grafik"});
  // The text beside the graphic starts on the graphic's upper lines.
  std::istringstream lines(r.text[0]);
  std::string line;
  bool same_line = false;
  while (std::getline(lines, line))
    same_line |= line.find("Oben links") != std::string::npos &&
                 line.find("Text neben der Grafik") != std::string::npos;
  EXPECT_TRUE(same_line) << r.text[0];
}

// Stripes: each a head, records with y upwards from its lower edge and
// texts on their base line, and "0"; they stack down the page and go on
// to the next page.
TEST(UvdRender, StripeGraphicStacksItsStripes) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  std::string doc = "#STRIPEGRAFIC\n1 0 0\n Baum\n0 0 0\n-2\n0 2200 0 85\n 2 0 46 \xAELegende\xAF\n"
                    " 1 0 15 2200 15\n0\n";
  for (int i = 1; i <= 80; ++i)
    doc += "58 58\n27 45 53 %FONT%\\LOADCASE.OCM\n7 4\n 2 135 16 \xAE" "Fall " + std::to_string(i) +
           "\xAF\n2 900 16 \xAE" "additiv " + std::to_string(i) + "\xAF\n 1 25 0 25 58\n0\n";
  doc += "#SHOWTEXT\nDanach\n#END_OF_TEXT\n";
  Rendered r = RenderString(doc, "stripes");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 2);
  ExpectInOrder(r.text[0], {"Baum", "Legende", "Fall 1 ", "additiv 1\n", "Fall 2 ", "additiv 2\n"});
  ExpectInOrder(r.text[1], {"Fall 80", "additiv 80", "Danach"});
}

TEST(UvdRender, ContourPageBreakAndXyPlot) {
  Rendered r = RenderFixture("contour.uvd");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 2);
  ExpectInOrder(r.text[0], {"Biegemoment mx", "Lastkombination 1", "3.2", "-1.5"});
  ExpectInOrder(r.text[1], {"Kontur", "Spannungsdehnungslinie C20/25", "σ in MN/m", "ε in ‰",
                            "max σ = 11.3"});
}

// The contour plots' mesh streams are compressed: the PDF is smaller than
// the one written without it and has no uncompressed shading left, and
// every page rendered at 150 dpi (pdftoppm) is the same to the pixel.
TEST(UvdRender, CompressedShadingsDrawThePagesAsBefore) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  std::string doc;
  ASSERT_TRUE(host::uvd::ReadWholeFile((kData + "contour.uvd").c_str(), doc));
  // A second plot of the same document, drawn on a page of its own.
  doc += doc;
  auto render = [&](bool compress, const std::string& name, std::string& bytes) {
    host::uvd::SetPdfShadingCompression(compress);
    int pages = 0;
    const std::string pdf = TempDir() + "/" + name + ".pdf";
    EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0);
    host::uvd::SetPdfShadingCompression(true);
    EXPECT_TRUE(host::uvd::ReadWholeFile(pdf.c_str(), bytes));
    const std::string cmd = "pdftoppm -r 150 -png '" + pdf + "' '" + TempDir() + "/" + name + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return pages;
  };
  std::string plain, packed;
  const int pages = render(false, "shadings_plain", plain);
  ASSERT_EQ(render(true, "shadings_packed", packed), pages);
  ASSERT_GE(pages, 2);
  ASSERT_NE(plain.find("/ShadingType 7"), std::string::npos);
  EXPECT_LT(packed.size(), plain.size());
  // Every shading stream carries its filter; the file is whole to pdfinfo.
  for (std::size_t at = packed.find("/ShadingType"); at != std::string::npos;
       at = packed.find("/ShadingType", at + 1)) {
    const std::size_t stream = packed.find("stream", at);
    ASSERT_NE(stream, std::string::npos);
    EXPECT_NE(packed.substr(at, stream - at).find("/Filter /FlateDecode"), std::string::npos);
  }
  const std::string info = "pdfinfo '" + TempDir() + "/shadings_packed.pdf' > /dev/null 2>&1";
  EXPECT_EQ(std::system(info.c_str()), 0);
  for (int page = 1; page <= pages; ++page) {
    auto png = [&](const char* name) {
      std::string bytes;
      const std::string digits = pages >= 10 && page < 10 ? "0" : "";
      EXPECT_TRUE(host::uvd::ReadWholeFile(
          (TempDir() + "/" + name + "-" + digits + std::to_string(page) + ".png").c_str(), bytes));
      return bytes;
    };
    const std::string a = png("shadings_plain"), b = png("shadings_packed");
    EXPECT_FALSE(a.empty()) << page;
    EXPECT_TRUE(a == b) << "page " << page << " differs";
  }
  // A PDF that is not laid out as cairo writes it is left alone.
  std::string odd = "%PDF-1.5\n1 0 obj\n<< /ShadingType 7 /Length 3 >>\nstream\nabc\nendstream\n";
  EXPECT_FALSE(host::uvd::CompressShadingStreams(odd));
}

// Text lines drawn straight into a PDF hand cairo their glyph runs joined
// while font, colour and matrix stay: the PDF is the one written run by
// run, byte for byte but its creation time. The document has runs split
// by style codes, indices and exponents, backgrounds and rules between
// rows, an underline, a red fault line, graphics with texts of their own,
// contour plots and a table that runs on to further pages.
TEST(UvdRender, JoinedTextRunsWriteTheSamePdf) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  std::string doc;
  for (const char* name : {"paragraph.uvd", "table.uvd", "grafic.uvd", "contour.uvd"}) {
    std::string one;
    ASSERT_TRUE(host::uvd::ReadWholeFile((kData + name).c_str(), one)) << name;
    doc += one;
  }
  doc += "#SHOWTEXT\n a\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n b\n#END_OF_TEXT\n";  // a fault
  doc += "#SHOWTABLE\n 0 1 0\n Lange Tabelle\n 1 1 -1 -1 2\n 10 20\n"
         " Stelle   a\xce\\s\xcer     M\xce/2\xcer\n          [cm]     [kNm]\n";
  for (int i = 0; i < 150; ++i) {
    // Mostly plain rows, whose runs join across rows and pages; now and
    // then a bold value, an underlined one, an index or a background.
    char row[96];
    const char* form = i % 10 == 9   ? " %4d    %6.2f   \xce_%6.2f\xcer\n"
                       : i % 3 == 2  ? " %4d    %6.2f   \xce" "b%6.2f\xcer\n"
                       : i % 17 == 5 ? " %4d    %6.2f   %6.2f\xce\\k\xcer\n"
                       : i % 25 == 13 ? " \xce{\xceR 5}%4d    %6.2f   %6.2f\n"
                                     : " %4d    %6.2f   %6.2f\n";
    std::snprintf(row, sizeof row, form, i, i * 0.25, i * -1.5);
    doc += row;
  }
  doc += "#END_OF_TEXT\n";
  auto render = [&](bool joined, const std::string& name, std::string& bytes) {
    host::uvd::SetPdfTextBatching(joined);
    int pages = 0;
    const std::string pdf = TempDir() + "/" + name + ".pdf";
    EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 1);  // the one fault
    host::uvd::SetPdfTextBatching(true);
    EXPECT_TRUE(host::uvd::ReadWholeFile(pdf.c_str(), bytes));
    const std::size_t date = bytes.find("/CreationDate (");
    EXPECT_NE(date, std::string::npos);
    if (date != std::string::npos) bytes.erase(date, bytes.find(')', date) - date);
    return pages;
  };
  std::string by_run, joined;
  const int pages = render(false, "runs_by_run", by_run);
  EXPECT_GE(pages, 4);
  EXPECT_EQ(render(true, "runs_joined", joined), pages);
  EXPECT_GT(by_run.size(), 10000u);
  EXPECT_TRUE(by_run == joined) << "the PDFs differ at byte "
                                << std::mismatch(by_run.begin(), by_run.end(), joined.begin(),
                                                 joined.end()).first - by_run.begin();
}

// The fixed-pitch runs work out each glyph's origin and glyph themselves.
// The origin is, to the bit, the current point cairo keeps after a move
// there: on the page, in graphics scaled and moved, in rotated texts, on
// the 1/256 device grid, half way between (ties) and anywhere else, in a
// PDF, a recording and an image with a device scale and offset of its own.
// Each byte's glyph is the one cairo finds for its character alone.
TEST(UvdRender, FixedPitchRunsPlaceGlyphsAsCairoDoes) {
  cairo_rectangle_t extents{0, 0, 595, 842};
  cairo_surface_t* surfaces[] = {
      cairo_pdf_surface_create_for_stream(nullptr, nullptr, 595, 842),
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents),
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64)};
  cairo_surface_set_device_scale(surfaces[2], 1.5, 1.5);
  cairo_surface_set_device_offset(surfaces[2], 3.25, -1.75);
  const double pt_per_cm = 72 / 2.54;
  struct Place {
    const char* what;
    double tx, ty, scale, degrees;  // after the page's own scale
  } places[] = {
      {"page", 0, 0, 1, 0},
      {"graphic", 2.0, 7.315, 0.7413, 0},
      {"stripe", 2.0, 3.1, 0.01 * 0.9181, 0},
      {"rotated text", 4.4, 12.6, 1, -37.5},
  };
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / double(1 << 24);
  };
  long compared = 0;
  for (cairo_surface_t* surface : surfaces) {
    for (const Place& place : places) {
      cairo_t* cr = cairo_create(surface);
      cairo_scale(cr, pt_per_cm, pt_per_cm);
      cairo_translate(cr, place.tx, place.ty);
      cairo_scale(cr, place.scale, place.scale);
      cairo_rotate(cr, -place.degrees * M_PI / 180);
      for (int i = 0; i < 400; ++i) {
        double x = 2 + i * 0.16 + next() * 1e-3, y = 3 + next() * 24;
        if (i % 4 == 1 || i % 4 == 2) {
          // a user point on the device grid, or half way between two of its points
          double dx = x, dy = y;
          cairo_user_to_device(cr, &dx, &dy);
          dx = std::floor(dx * 256) / 256 + (i % 4 == 2 ? 1.0 / 512 : 0);
          dy = std::floor(dy * 256) / 256 + (i % 4 == 2 ? 1.0 / 512 : 0);
          cairo_device_to_user(cr, &dx, &dy);
          x = dx, y = dy;
        }
        double cx = 0, cy = 0, gx = 1, gy = 1;
        cairo_move_to(cr, x, y);
        cairo_get_current_point(cr, &cx, &cy);
        host::uvd::GlyphOrigin(cr, x, y, gx, gy);
        ASSERT_EQ(cx, gx) << place.what << " x " << x << " y " << y;
        ASSERT_EQ(cy, gy) << place.what << " x " << x << " y " << y;
        ++compared;
      }
      cairo_destroy(cr);
    }
  }
  EXPECT_EQ(compared, 3 * 4 * 400);
  for (cairo_surface_t* surface : surfaces) cairo_surface_destroy(surface);

  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 595, 842);
  cairo_t* cr = cairo_create(pdf);
  cairo_scale(cr, pt_per_cm, pt_per_cm);
  for (auto weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(cr, 0.16 / 0.6021);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    for (int c = 33; c < 256; ++c) {
      std::string utf8;
      cp850::AppendUtf8(utf8, cp850::ViewerGlyph(static_cast<unsigned char>(c)));
      if (utf8.empty() || utf8[0] == '\0') continue;
      cairo_glyph_t* glyphs = nullptr;
      int n = 0;
      ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                 &glyphs, &n, nullptr, nullptr, nullptr),
                CAIRO_STATUS_SUCCESS);
      unsigned long index = 0;
      const bool one = host::uvd::FixedPitchGlyph(font, static_cast<unsigned char>(c), index);
      EXPECT_EQ(one, n == 1) << c;
      if (one && n == 1) {
        EXPECT_EQ(index, glyphs[0].index) << c;
      }
      cairo_glyph_free(glyphs);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

// The other runs work out their glyphs themselves as well: for texts of
// code page bytes (blanks, umlauts and signs among them) of one character,
// up to sixteen and more (where cairo keeps a table of its own), from odd
// points, in the faces and sizes of the renderer, on the page and rotated,
// every glyph, point and cluster is the one cairo_scaled_font_text_to_glyphs
// gives, to the bit.
TEST(UvdRender, TextRunsPlaceGlyphsAsCairoDoes) {
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 595, 842);
  struct Face {
    const char* family;
    cairo_font_slant_t slant;
    cairo_font_weight_t weight;
    double size;
    double degrees;
  } faces[] = {
      {"DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 0.3187, 0},
      {"DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, 0.4117, 0},
      {"DejaVu Sans", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL, 0.3187 * 0.85 * 0.7, 0},
      {"DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 0.25 / 0.73, -37.5},
      {"DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, 0.16 / 0.6021, 90},
  };
  unsigned seed = 4711;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int texts = 0;
  for (const Face& face : faces) {
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72 / 2.54, 72 / 2.54);
    cairo_translate(cr, 3.7, 11.3);
    cairo_rotate(cr, -face.degrees * M_PI / 180);
    cairo_select_font_face(cr, face.family, face.slant, face.weight);
    cairo_set_font_size(cr, face.size);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    for (int length : {1, 2, 7, 16, 17, 40, 120}) {
      std::string bytes, utf8;
      while (static_cast<int>(bytes.size()) < length) {
        const unsigned char c = static_cast<unsigned char>(32 + next() % 224);
        std::string one;
        cp850::AppendUtf8(one, cp850::ViewerGlyph(c));
        if (one.empty() || one[0] == '\0') continue;
        bytes += static_cast<char>(c);
        utf8 += one;
      }
      const double x = (next() % 100000) / 7919.0, y = (next() % 100000) / 6007.0;
      cairo_glyph_t* glyphs = nullptr;
      cairo_text_cluster_t* clusters = nullptr;
      int n = 0, nc = 0;
      cairo_text_cluster_flags_t flags{};
      ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font, x, y, utf8.data(), static_cast<int>(utf8.size()),
                                                 &glyphs, &n, &clusters, &nc, &flags),
                CAIRO_STATUS_SUCCESS);
      std::vector<host::uvd::PlacedGlyph> own;
      ASSERT_TRUE(host::uvd::TextGlyphsOf(font, x, y, bytes, own)) << face.family << " " << length;
      ASSERT_EQ(static_cast<int>(own.size()), n);
      ASSERT_EQ(nc, n);
      EXPECT_EQ(flags, 0);
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(own[i].index, glyphs[i].index) << i;
        EXPECT_EQ(own[i].x, glyphs[i].x) << face.family << " " << length << " glyph " << i;
        EXPECT_EQ(own[i].y, glyphs[i].y) << face.family << " " << length << " glyph " << i;
        EXPECT_EQ(own[i].bytes, clusters[i].num_bytes) << i;
        EXPECT_EQ(clusters[i].num_glyphs, 1);
      }
      cairo_glyph_free(glyphs);
      cairo_text_cluster_free(clusters);
      ++texts;
    }
    cairo_destroy(cr);
  }
  EXPECT_EQ(texts, 5 * 7);
  // A byte that sets nothing is left to cairo.
  cairo_t* cr = cairo_create(pdf);
  cairo_set_font_size(cr, 0.3);
  std::vector<host::uvd::PlacedGlyph> own;
  EXPECT_FALSE(host::uvd::TextGlyphsOf(cairo_get_scaled_font(cr), 0, 0, std::string("a\0b", 3), own));
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
}

// A contour plot whose stated range (0 to 2.90 in ten steps) ends below
// its largest corner value (2.94): the scale goes on by one step to 3.19,
// so that it covers every value drawn; the range's own bounds stay marked.
TEST(UvdRender, ContourScaleCoversTheValuesDrawn) {
  const std::string doc =
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 6 0 4\n 72 0.0000 2.9000\n"
      " 74 0 0 0.1 6 0 1.2 6 4 2.94 0 4 2.5\n -1\n";
  Rendered r = RenderString(doc, "contour_scale");
  ASSERT_EQ(r.faults, 0);
  ASSERT_EQ(r.pages, 1);
  for (const char* label : {"0.00", "2.90", "3.19"})
    EXPECT_NE(r.text[0].find(label), std::string::npos) << label << "\n" << r.text[0];
  EXPECT_EQ(r.text[0].find("3.48"), std::string::npos) << r.text[0];
  // Values within the range keep the scale as stated.
  Rendered inside = RenderString(
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 6 0 4\n 72 0.0000 2.9000\n"
      " 74 0 0 0.1 6 0 1.2 6 4 2.85 0 4 2.5\n -1\n",
      "contour_scale_inside");
  EXPECT_NE(inside.text[0].find("2.90"), std::string::npos) << inside.text[0];
  EXPECT_EQ(inside.text[0].find("3.19"), std::string::npos) << inside.text[0];
}

// A scale of 16 bands of 0.38 (the stated range 0 to 3.80 and six bands
// beyond it up to the largest value 6.0) beside a plot 4.5 cm high: each
// band is higher than a label, so every band edge keeps its label; only the
// two next to the ends, which stand within the bar, come too near them.
TEST(UvdRender, ContourScaleKeepsTheLabelsThatHaveRoom) {
  const std::string doc =
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 6 0 4.5\n 72 0.0000 3.8000\n"
      " 74 0 0 0.1 6 0 1.2 6 4.5 6.0 0 4.5 2.5\n -1\n";
  Rendered r = RenderString(doc, "contour_scale_labels");
  ASSERT_EQ(r.faults, 0);
  for (int i = 0; i <= 16; ++i) {
    if (i == 1 || i == 15) continue;
    char label[16];
    std::snprintf(label, sizeof label, "%.2f", 0.38 * i);
    EXPECT_NE(r.text[0].find(label), std::string::npos) << label << "\n" << r.text[0];
  }
}

TEST(UvdRender, LayoutCallsMoveOutputToNewPages) {
  std::string path = TempDir() + "/calls.uvd";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "#NEWPAGE\n");
  UVD_setFlags(f, 0x380);
  UVD_setBookmark(f, 16, "Teil");
  std::fprintf(f, "#SHOWTEXT\n erste Zeile\n#END_OF_TEXT\n");
  UVD_storeYPosition(f, 0);
  UVD_setYPositionCM(f, 1, 20.0f);
  UVD_reserveSpaceCM(f, 6.0f);  // less than 6 cm remain: a new page
  std::fprintf(f, "#SHOWTEXT\n zweite Seite\n#END_OF_TEXT\n");
  UVD_restoreYPosition(f, 0);   // kept on the first page: no effect here
  UVD_setMarginsCM(f, 1, 13.0f, 0.0f);
  std::fprintf(f, "#SHOWTEXT\n rechts\n#END_OF_TEXT\n");
  UVD_setBookmark(f, 17, nullptr);
  std::fclose(f);
  int pages = 0;
  std::string pdf = TempDir() + "/calls.pdf";
  EXPECT_EQ(UVD_Render_Document(path.c_str(), pdf.c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 2);
  auto text = PdfPages(pdf);
  ASSERT_EQ(text.size(), 2u);
  ExpectInOrder(text[0], {"erste Zeile"});
  ExpectInOrder(text[1], {"zweite Seite", "rechts"});
  EXPECT_EQ(text[0].find("zweite"), std::string::npos);
  // The bookmark is the PDF outline.
  FILE* p = popen(("pdftohtml -xml -i -stdout '" + pdf + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string xml;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) xml.append(buf, n);
  pclose(p);
  EXPECT_NE(xml.find("<item page=\"1\">Teil</item>"), std::string::npos) << xml;
}

TEST(UvdRender, PngPageMatchesReference) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  std::string dir = TempDir() + "/png";
  int pages = 0;
  ASSERT_EQ(UVD_Render_Document((kData + "grafic.uvd").c_str(), (TempDir() + "/g.pdf").c_str(),
                                dir.c_str(), &pages), 0);
  cairo_surface_t* got = cairo_image_surface_create_from_png((dir + "/page-1.png").c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png((kData + "grafic-page-1.png").c_str());
  ASSERT_EQ(cairo_surface_status(got), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS);
  int w = cairo_image_surface_get_width(got), h = cairo_image_surface_get_height(got);
  ASSERT_EQ(w, cairo_image_surface_get_width(want));
  ASSERT_EQ(h, cairo_image_surface_get_height(want));
  cairo_surface_flush(got);
  cairo_surface_flush(want);
  const unsigned char* a = cairo_image_surface_get_data(got);
  const unsigned char* b = cairo_image_surface_get_data(want);
  int stride = cairo_image_surface_get_stride(got);
  long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x)
      if (std::abs(a[y * stride + x] - b[y * stride + x]) > 64) ++differing;
  // Font rasterisers differ a little between machines; the drawing may not.
  EXPECT_LT(differing, static_cast<long>(w) * h * 4 / 200);
  // And the page is not blank.
  long dark = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; x += 4) dark += a[y * stride + x] < 128;
  EXPECT_GT(dark, 2000);
  cairo_surface_destroy(got);
  cairo_surface_destroy(want);
}

// Bytes of two images of one size that differ by more than 64.
long DifferingBytes(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; x += 4)
      for (int c = 0; c < 3; ++c)  // the colour bytes; the fourth is unused
        if (std::abs(pa[y * sa + x + c] - pb[y * sb + x + c]) > 64) ++differing;
  return differing;
}

// The page viewer's document: laid out page by page, the first page
// before the rest, and at its end every page the PNG export writes, each
// drawn as the export draws it.
TEST(UvdRender, ViewerPagesAreTheExportedPages) {
  setenv("HOST_RESOURCES", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  host::ReloadConfig();
  std::string doc;
  ASSERT_TRUE(host::uvd::ReadWholeFile((kData + "contour.uvd").c_str(), doc));
  const std::string dir = TempDir() + "/viewer-png";
  int pages = 0;
  ASSERT_EQ(UVD_Render_Text(doc, nullptr, dir.c_str(), &pages), 0);
  ASSERT_GT(pages, 1);

  host::uvd::PagedDocument paged(doc);
  paged.LayOutTo(1);
  EXPECT_EQ(paged.Pages(), 1);
  EXPECT_FALSE(paged.Complete());
  EXPECT_EQ(paged.DrawPage(1, 827, 1169), nullptr);  // not laid out yet
  paged.LayOutAll();
  EXPECT_TRUE(paged.Complete());
  ASSERT_EQ(paged.Pages(), pages);
  EXPECT_EQ(paged.DrawPage(pages, 827, 1169), nullptr);
  for (int i = 0; i < pages; ++i) {
    cairo_surface_t* shown = paged.DrawPage(i, 827, 1169);
    cairo_surface_t* exported =
        cairo_image_surface_create_from_png((dir + "/page-" + std::to_string(i + 1) + ".png").c_str());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(cairo_surface_status(exported), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(exported), 827);
    ASSERT_EQ(cairo_image_surface_get_height(exported), 1169);
    // The viewer scales to the image's size, the export to 100 dpi: the
    // edges of the drawing may fall a fraction of a pixel apart.
    EXPECT_LT(DifferingBytes(shown, exported), 827L * 1169 * 3 / 200) << "page " << i + 1;
    cairo_surface_destroy(shown);
    cairo_surface_destroy(exported);
  }
}

TEST(UvdRender, BrokenInputsRenderWhatTheyCanAndMarkTheFault) {
  struct Case {
    const char* doc;
    int fault_line;  // 0: no fault expected
  } cases[] = {
      {"#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Zeile\n", 1},                 // truncated table
      {"#SHOWTABLE\nx y z\n", 1},                                     // count line not numbers
      {"#SHOWTABLE\n0 0 0\n0 0 -1 -1 9999\n", 1},                     // absurd tab count
      {"#SHOWPARA\n0x0\n4\n-1\n Text\n", 1},                          // paragraph without end
      {"#SHOWPARA\n0x3\n4\n-1\n#END_OF_TEXT\n0x0\n-1\n", 1},          // call-back lines
      {"#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 5\n 18 1000000\n -1\n", 1},
      {"#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 5\n 1 0 0\n", 1},       // short line record
      {"#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 nan 0 5\n -1\n", 1},
      {"#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 1e300 0 1e300\n 1 0 0 1e300 1e300\n -1\n", 0},
      {"#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 5\n75 4096 1 1 \xae" "bmp\xaf\n{4142zz\n", 1},
      {"#SHOWCON\n 1 1 0\n", 1},
      {"#LOADNODES\n 5\n 0 0\n", 1},
      {"#SHOWXYPLOT\n0 0 0\n0 2 1 1\n3 0 1\n-1 0 -1 1\n", 1},
      {"#SETYPOS\n#NEWPAGE\n", 1},
      {"stray text\n#SHOWTEXT\n ok\n#END_OF_TEXT\n", 1},
      {"#SHOWTEXT\n a\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n b\n#END_OF_TEXT\n", 1},
      {"#UNKNOWN\n#SHOWTEXT\n c\n#END_OF_TEXT\n", 1},
      {"#SHOWTEXT\n \xce{\xceR 999 1e9 -1e9 5 -5\n \xce\n#END_OF_TEXT\n", 0},
      {"#SHOWCON\n 0 0 0\n 0 0 0\n 2\n 0 1 0 1\n 0 1\n 3 7 1.0 8 2.0 9 3.0\n", 0},  // nodes unknown
      {"#RESTOREYPOS\n42\n#BOOKMARK\n17\n#BOOKMARK\n17\n#POPMARGINS\n0\n", 0},
  };
  int i = 0;
  for (const auto& c : cases) {
    Rendered r = RenderString(c.doc, "broken" + std::to_string(i++));
    ASSERT_GE(r.faults, 0) << c.doc;
    ASSERT_FALSE(r.text.empty());
    if (c.fault_line == 0) {
      EXPECT_EQ(r.faults, 0) << c.doc;
    } else {
      EXPECT_GE(r.faults, 1) << c.doc;
      std::string mark = "unreadable block at line " + std::to_string(c.fault_line);
      EXPECT_NE(r.text[0].find(mark), std::string::npos) << c.doc << "\n" << r.text[0];
    }
  }
  // What stands after a broken block is still drawn.
  Rendered r = RenderString("#SHOWTABLE\nx\n#SHOWTEXT\n danach\n#END_OF_TEXT\n", "after");
  EXPECT_EQ(r.faults, 1);
  ExpectInOrder(r.text[0], {"unreadable block at line 1", "danach"});
}

// A 2 x 2 picture of 24 bits, as a BMP file.
std::string TinyBmp() {
  std::vector<unsigned char> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                  2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 6; ++i) b.push_back(row ? 0 : 255);
    b.push_back(0), b.push_back(0);
  }
  std::string hex = "{";
  char two[3];
  for (unsigned char c : b) {
    std::snprintf(two, sizeof two, "%.2x", c);
    hex += two;
  }
  return hex + "}\n";
}

TEST(UvdRender, EmbeddedPictureIsDrawn) {
  std::string doc = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 4 0 4\n75 4106 0 4 4 4 \xae" "bmp\xaf\n" +
                    TinyBmp() + " 2 0 0 \xae" "danach\xaf\n -1\n";
  std::string dir = TempDir() + "/pic";
  int pages = 0;
  ASSERT_EQ(UVD_Render_Text(doc, (TempDir() + "/pic.pdf").c_str(), dir.c_str(), &pages), 0);
  cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/page-1.png").c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(img);
  // 4 x 4 cm from (2 cm, 2 cm): its upper half black, its lower half white.
  const unsigned char* d = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  auto px = [&](double xcm, double ycm) {
    int x = static_cast<int>(xcm / 2.54 * 100), y = static_cast<int>(ycm / 2.54 * 100);
    return d[y * stride + 4 * x + 1];
  };
  EXPECT_LT(px(4.0, 3.0), 50);
  EXPECT_GT(px(4.0, 5.0), 200);
  cairo_surface_destroy(img);
}

TEST(UvdRender, EveryTruncationOfTheFixturesRenders) {
  for (const char* name : {"paragraph.uvd", "table.uvd", "grafic.uvd", "contour.uvd"}) {
    std::ifstream in(kData + name, std::ios::binary);
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(doc.empty()) << name;
    for (std::size_t cut = 0; cut < doc.size(); cut += 7) {
      int pages = 0;
      EXPECT_GE(UVD_Render_Text(doc.substr(0, cut), nullptr, nullptr, &pages), 0) << name << cut;
      EXPECT_GE(pages, 1);
    }
  }
}

TEST(UvdRender, ViewAndPrintHeadless) {
  std::string out = TempDir() + "/out";
  host::Config c = host::GetConfig();
  c.mode = host::Mode::Headless;
  c.out_dir = out;
  host::SetConfig(c);
  std::string doc = kData + "table.uvd";
  EXPECT_EQ(Quick_UVD_View("TREPPE", doc.c_str()), 0);
  struct stat st {};
  EXPECT_EQ(stat((out + "/table.pdf").c_str(), &st), 0);
  EXPECT_GT(st.st_size, 1000);
  unsetenv("HOST_PRINT_COMMAND");
  EXPECT_EQ(Quick_UVD_Print("TREPPE", doc.c_str()), 0);  // no command: the PDF is left
  setenv("HOST_PRINT_COMMAND", "true", 1);
  EXPECT_EQ(Quick_UVD_Print("TREPPE", doc.c_str()), 0);
  setenv("HOST_PRINT_COMMAND", "false", 1);
  EXPECT_EQ(Quick_UVD_Print("TREPPE", doc.c_str()), -1);
  setenv("HOST_PRINT_COMMAND", "true;false", 1);  // no shell: no such program
  EXPECT_EQ(Quick_UVD_Print("TREPPE", doc.c_str()), -1);
  unsetenv("HOST_PRINT_COMMAND");
  EXPECT_EQ(Quick_UVD_View("TREPPE", (TempDir() + "/missing.uvd").c_str()), -1);
  // Every print told the user where the document went.
  std::ifstream t(out + "/transcript.txt");
  std::string said((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
  EXPECT_EQ(test_support::Count_Of(said, "message \"Drucken\""), 4) << said;
  EXPECT_EQ(test_support::Count_Of(said, "| " + out + "/table.pdf"), 4) << said;
  EXPECT_EQ(test_support::Count_Of(said, "an true übergeben"), 1);
  EXPECT_EQ(test_support::Count_Of(said, "mit false ist fehlgeschlagen"), 1);
  host::ReloadConfig();
}

}  // namespace
