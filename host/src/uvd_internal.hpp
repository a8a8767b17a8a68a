#pragma once
// Helpers shared by the layout calls, the table reader and the renderer of
// result documents.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string& out);

// Window mode: renders the document and shows its pages in the modal page
// viewer over the whole screen (the screen is put back afterwards). title
// (code page 850) heads the viewer. Returns 0, or -1 when the pages could
// not be rendered.
int ViewDocumentInWindow(std::string_view doc, const std::string& title);

}  // namespace host::uvd
