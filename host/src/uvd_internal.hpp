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

// Renders a document held in memory (see UVD_Render_Document); title is
// the PDF title (the contents entry when null).
int RenderDocument(std::string_view doc, const char* pdf, const char* png, const char* title,
                   int* pages);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string& out);

// Window mode: renders the document and shows its pages in the modal page
// viewer over the whole screen (the screen is put back afterwards). title
// (code page 850) heads the viewer. Returns 0, or -1 when the pages could
// not be rendered.
int ViewDocumentInWindow(std::string_view doc, const std::string& title);

}  // namespace host::uvd
