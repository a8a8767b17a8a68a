// uvd-render: renders a result document to PDF, optionally to PNG pages.
//
//   uvd-render DOC.UVD OUT.pdf [--png FOLDER] [--symbols FOLDER] [--check]
//
// --check also reports the glyphs drawn outside the text area and the pages
// that end with a heading, and fails (status 1) when there are any.
// Symbols ("%FONT%\NAME.OCM") are looked up as symbols/NAME.OCM in the
// resource folders (HOST_RESOURCES); --symbols adds the parent of a folder.
// Exit status: 0 sound document, 1 rendered with unreadable places marked,
// 2 usage or file error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/layout.h"
#include "uvd_internal.hpp"

int main(int argc, char** argv) {
  const char* in = nullptr;
  const char* out = nullptr;
  const char* png = nullptr;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png = argv[++i];
    } else if (std::strcmp(argv[i], "--symbols") == 0 && i + 1 < argc) {
      std::string dir = argv[++i];
      while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      std::size_t slash = dir.find_last_of('/');
      std::string parent = slash == std::string::npos ? "." : dir.substr(0, slash);
      const char* old = std::getenv("HOST_RESOURCES");
      std::string res = parent + (old && *old ? std::string(":") + old : "");
      setenv("HOST_RESOURCES", res.c_str(), 1);
    } else if (!in) {
      in = argv[i];
    } else if (!out) {
      out = argv[i];
    } else {
      in = nullptr;
      break;
    }
  }
  if (!in || !out) {
    std::fprintf(stderr, "usage: uvd-render DOC.UVD OUT.pdf [--png FOLDER] [--symbols FOLDER]\n");
    return 2;
  }
  std::string doc;
  if (!host::uvd::ReadWholeFile(in, doc)) {
    std::fprintf(stderr, "uvd-render: cannot read %s\n", in);
    return 2;
  }
  host::uvd::RenderReport report;
  int pages = 0;
  int faults = host::uvd::RenderDocument(doc, out, png, nullptr, &pages, &report);
  if (faults < 0) {
    std::fprintf(stderr, "uvd-render: cannot render %s to %s\n", in, out);
    return 2;
  }
  for (const auto& notice : report.notices) std::fprintf(stderr, "uvd-render: %s\n", notice.c_str());
  std::printf("%s: %d page%s", out, pages, pages == 1 ? "" : "s");
  if (faults) std::printf(", %d unreadable place%s marked", faults, faults == 1 ? "" : "s");
  bool layout_faults = false;
  if (check) {
    std::printf(", %ld glyph%s outside the text area, %d page%s ending with a heading",
                report.glyphs_outside, report.glyphs_outside == 1 ? "" : "s",
                report.stranded_headings, report.stranded_headings == 1 ? "" : "s");
    layout_faults = report.glyphs_outside > 0 || report.stranded_headings > 0;
  }
  std::printf("\n");
  return faults || layout_faults ? 1 : 0;
}
