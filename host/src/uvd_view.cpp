// The document viewer and printer. Headless, the viewer renders the result
// document to PDF in the output folder and notes it; in window mode it shows
// the pages in the page viewer (uvd_viewer_window.cpp). The printer renders
// the PDF and hands it to the print command.

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/layout.h"
#include "host/messages.h"
#include "uvd_internal.hpp"

extern char** environ;

namespace {

// "dir\\NAME_01.UVD" -> "NAME_01"
std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = "document";
  return name;
}

// Renders path into the output folder; returns the PDF path, or "" when
// the document cannot be read or there is no output folder.
std::string RenderToOut(const char* identifier, const char* path, int* pages, bool png) {
  if (!path || std::strlen(path) > 260) return "";
  std::string local = path;
  for (char& c : local)
    if (c == '\\') c = '/';
  std::string doc;
  if (!host::uvd::ReadWholeFile(local.c_str(), doc) && !host::uvd::ReadWholeFile(path, doc))
    return "";
  std::string name = BaseName(local);
  std::string pdf = host::OutputPath(name + ".pdf");
  if (pdf.empty()) return "";
  std::string png_dir;
  if (png) {
    png_dir = host::OutputPath(name + "-pages");
    if (!png_dir.empty()) mkdir(png_dir.c_str(), 0777);
  }
  std::string title = identifier ? cp850::ViewerToUtf8(identifier) : "";
  int rc = host::uvd::RenderDocument(doc, pdf.c_str(), png_dir.empty() ? nullptr : png_dir.c_str(),
                                     title.c_str(), pages);
  // The output folder takes no more: the old file stays, and the run ends
  // saying which file and why.
  if (rc < 0) host::EndForOutputFailure(host::LastOutputFailure().path,
                                        host::LastOutputFailure().error);
  return pdf;
}

std::string FileOf(const std::string& p) {
  std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Window mode: the document in the page viewer (nothing is written to the
// output folder).
int ViewInWindow(const char* identifier, const char* path) {
  if (!path || std::strlen(path) > 260) return -1;
  std::string local = path;
  for (char& c : local)
    if (c == '\\') c = '/';
  std::string doc;
  if (!host::uvd::ReadWholeFile(local.c_str(), doc) && !host::uvd::ReadWholeFile(path, doc))
    return -1;
  // The status bar names the position as the frame's title does; without
  // one by the last part of the identifier (the path prefix of the
  // position's work files).
  std::string title = cp850::FromUtf8(host::WindowTitle());
  title.erase(0, title.find_first_not_of(' '));
  if (title.empty() && identifier) {
    title = identifier;
    std::size_t slash = title.find_last_of("/\\");
    if (slash != std::string::npos) title.erase(0, slash + 1);
  }
  if (title.empty()) title = BaseName(local);
  return host::uvd::ViewDocumentInWindow(doc, title);
}

// Tells the user where the printed document went (a box in the window,
// the box's lines in the transcript headless).
void Tell_Printed(const std::string& pdf, const std::string& tool, bool printed) {
  Init_Message();
  Set_Message_Title("Drucken");
  if (printed) {
    Fill_Message(cp850::FromUtf8("Das Dokument wurde an " + tool + " übergeben.").c_str());
    Fill_Message("Die PDF-Datei liegt in");
  } else if (!tool.empty()) {
    Set_Message_Symbol(MESSAGE_SYMBOL_WARNING, 1, 0, 0);
    Fill_Message(cp850::FromUtf8("Das Drucken mit " + tool + " ist fehlgeschlagen.").c_str());
    Fill_Message("Die PDF-Datei liegt in");
  } else {
    Fill_Message("Das Dokument wurde zum Drucken als PDF-Datei geschrieben:");
  }
  Fill_Message(cp850::FromUtf8(pdf).c_str());
  Draw_Message();
}

}  // namespace

int Quick_UVD_View(const char* identifier, const char* path) {
  if (!host::IsHeadless()) return ViewInWindow(identifier, path);
  int pages = 0;
  const char* want_png = std::getenv("HOST_VIEW_PNG");
  std::string pdf = RenderToOut(identifier, path, &pages, want_png && *want_png && *want_png != '0');
  if (pdf.empty()) {
    host::TranscriptLine(std::string("document not viewed: ") + (path ? cp850::ToUtf8(path) : "(none)"));
    return -1;
  }
  host::TranscriptLine("document viewed: " + FileOf(pdf) + " (" + std::to_string(pages) +
                       (pages == 1 ? " page)" : " pages)"));
  return 0;
}

int Quick_UVD_Print(const char* identifier, const char* path) {
  int pages = 0;
  // A long document takes seconds: in the window the user sees why.
  const bool window = !host::IsHeadless();
  if (window) {
    Init_Message();
    Set_Message_Title("Drucken");
    Set_Message_Symbol(MESSAGE_SYMBOL_WAIT, 1, 0, 0);
    Fill_Message("Das Dokument wird zum Drucken aufbereitet ...");
    Show_Message();
  }
  std::string pdf = RenderToOut(identifier, path, &pages, false);
  if (window) Quit_Message();
  if (pdf.empty()) {
    host::TranscriptLine(std::string("document not printed: ") + (path ? cp850::ToUtf8(path) : "(none)"));
    return -1;
  }
  const char* command = std::getenv("HOST_PRINT_COMMAND");
  std::vector<std::string> words;
  if (command) {
    std::string w;
    for (const char* c = command;; ++c) {
      if (*c == ' ' || *c == '\t' || *c == '\0') {
        if (!w.empty()) words.push_back(w);
        w.clear();
        if (!*c) break;
      } else {
        w += *c;
      }
    }
  }
  if (words.empty()) {
    host::TranscriptLine("document for printing: " + pdf);
    Tell_Printed(pdf, "", false);
    return 0;
  }
  words.push_back(pdf);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  int status = 0;
  if (rc == 0) waitpid(pid, &status, 0);
  if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    host::TranscriptLine("document not printed: " + words[0] + " failed, PDF at " + pdf);
    Tell_Printed(pdf, words[0], false);
    return -1;
  }
  host::TranscriptLine("document printed: " + FileOf(pdf) + " via " + words[0]);
  Tell_Printed(pdf, words[0], true);
  return 0;
}
