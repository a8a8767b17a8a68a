#pragma once
// Helpers shared by the layout calls, the table reader and the renderer of
// result documents.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;


namespace host::uvd {

// Reads one line without its line end ("\n" or "\r\n"); false at the end of
// the stream when nothing was read. Lines are cut at 1 MB.
bool ReadLine(FILE* stream, std::string& line);
// A keyword line: "#" and a capital letter in column 1.
bool IsKeywordLine(std::string_view line);
// A text line's text: the line without its leading blank.
std::string TextOfLine(std::string_view line);
// Parses blank-separated numbers (decimal, "0x" hexadecimal); false when a
// word is not a finite number.
bool ParseNumbers(std::string_view line, std::vector<double>& out);
// Removes inline markup (0xCE and its code, whole inline commands).
std::string StripMarkup(std::string_view text);

// What a rendering found besides its pages.
struct RenderReport {
  int pages = 0;
  int faults = 0;              // unreadable blocks and refused resource names
  long glyphs_outside = 0;     // glyphs drawn outside the text area of their page
  int stranded_headings = 0;   // pages whose last line is a heading
  std::vector<std::string> notices;  // what was refused, one line each (UTF-8)
  std::vector<std::string> outline;  // the PDF outline's entries (UTF-8)
  std::string title;                 // the contents entry (UTF-8)
};

// Renders a document held in memory (see UVD_Render_Document); the PDF
// title is the document's contents entry, or title when it has none.
// Refused resource names also go to the transcript. The PDF and each page
// are put in place only when complete (OutputFile); -1 when one could not
// be written, LastOutputFailure names it.
int RenderDocument(std::string_view doc, const char* pdf, const char* png, const char* title,
                   int* pages, RenderReport* report = nullptr);
// A document laid out for the page viewer as far as it is asked for: its
// pages are recorded as the layout completes them and drawn at any size
// when they are shown.  What the layout refuses goes to the transcript
// once the whole document is laid out.
class PagedDocument {
 public:
  explicit PagedDocument(std::string_view doc);
  ~PagedDocument();
  PagedDocument(const PagedDocument&) = delete;
  PagedDocument& operator=(const PagedDocument&) = delete;
  // Lays the document out until `pages` pages are complete, or to its end.
  void LayOutTo(int pages);
  void LayOutAll();
  // The complete pages; all of them once Complete().
  int Pages() const;
  bool Complete() const;
  // Page i (from 0, complete) on white in a new w x h RGB24 image that the
  // caller destroys; null for a page not (yet) complete.
  cairo_surface_t* DrawPage(int i, int w, int h) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Flate-compresses the uncompressed shading streams (ShadingType 4 to 7:
// the meshes of the contour plots) of a whole PDF as cairo writes it and
// writes its cross-reference table anew; every other byte stays as it was.
// false, and the PDF unchanged, when it has no such stream or is not laid
// out as expected. The renderer puts every PDF through it; the switch is
// for comparing the file without it.
bool CompressShadingStreams(std::string& pdf);
void SetPdfShadingCompression(bool on);

// Whether text lines drawn straight into a PDF hold their glyph runs and
// set those that share font, colour and matrix in one operation (the
// page's content stays the same; on by default). The switch is for
// comparing the PDF without it.
bool PdfTextBatching();
void SetPdfTextBatching(bool on);

// What the text runs work out for themselves, as cairo would: the
// current point cairo keeps after cairo_move_to(cr, x, y), and the glyph
// cairo_scaled_font_text_to_glyphs gives the viewer character of byte c
// alone (false when that is not exactly one glyph).
void GlyphOrigin(cairo_t* cr, double x, double y, double& out_x, double& out_y);
bool FixedPitchGlyph(cairo_scaled_font_t* font, unsigned char c, unsigned long& index);
// And for the other runs, what cairo_scaled_font_text_to_glyphs gives the
// UTF-8 of the code page bytes from (x, y): each glyph at its point, with
// the UTF-8 bytes of its cluster; false where a byte sets nothing or gives
// other than one glyph.
struct PlacedGlyph {
  unsigned long index;
  double x, y;
  int bytes;
};
bool TextGlyphsOf(cairo_scaled_font_t* font, double x, double y, std::string_view bytes,
                  std::vector<PlacedGlyph>& out);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string& out);

// Window mode: lays the document out and shows its pages in the modal page
// viewer over the whole screen (the screen is put back afterwards), the
// first page as soon as it is laid out. title (code page 850) heads the
// viewer. Returns 0.
int ViewDocumentInWindow(std::string_view doc, const std::string& title);

}  // namespace host::uvd
