// The result-document renderer on a document of tables, paragraphs,
// graphics and contour plots (the renderer's fixtures and a long table
// with indices, bold values and backgrounds): drawn straight into a PDF,
// with the glyph runs of its text lines joined for cairo and, for
// comparison, set run by run; and laid out as the viewer's recorded pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config.hpp"
#include "host/layout.h"
#include "uvd_internal.hpp"

namespace {

std::string Document() {
  std::string doc;
  for (const char* name : {"paragraph.uvd", "table.uvd", "grafic.uvd", "contour.uvd"}) {
    std::string one;
    if (!host::uvd::ReadWholeFile(
            (std::string(STAIRS_SOURCE_DIR "/tests/host/data/uvd/") + name).c_str(), one))
      return {};
    doc += one;
  }
  doc += "#SHOWTABLE\n 0 1 0\n Lange Tabelle\n 1 1 -1 -1 2\n 10 20\n"
         " Stelle   a\xce\\s\xcer     M\xce/2\xcer\n          [cm]     [kNm]\n";
  for (int i = 0; i < 400; ++i) {
    char row[96];
    const char* form = i % 3 == 2    ? " %4d    %6.2f   \xce" "b%6.2f\xcer\n"
                       : i % 17 == 5 ? " %4d    %6.2f   %6.2f\xce\\k\xcer\n"
                       : i % 25 == 13 ? " \xce{\xceR 5}%4d    %6.2f   %6.2f\n"
                                      : " %4d    %6.2f   %6.2f\n";
    std::snprintf(row, sizeof row, form, i, i * 0.25, i * -1.5);
    doc += row;
  }
  doc += "#END_OF_TEXT\n";
  return doc;
}

// Arg 1: runs joined (the renderer's way), 0: set run by run.
void BM_Pdf_Text_Lines(benchmark::State& state) {
  setenv("HOST_RESOURCES", STAIRS_SOURCE_DIR "/data/install", 1);
  host::ReloadConfig();
  const std::string doc = Document();
  if (doc.empty()) {
    state.SkipWithError("no fixture documents");
    return;
  }
  const std::string path = "/tmp/stairs_text_bench_" + std::to_string(getpid()) + ".pdf";
  host::uvd::SetPdfTextBatching(state.range(0) != 0);
  int pages = 0;
  for (auto _ : state) {
    if (UVD_Render_Text(doc, path.c_str(), nullptr, &pages) < 0) {
      state.SkipWithError("the PDF was not written");
      break;
    }
  }
  host::uvd::SetPdfTextBatching(true);
  std::remove(path.c_str());
  state.counters["pages"] = pages;
}

// The viewer's way: every page laid out and recorded.
void BM_Recorded_Pages(benchmark::State& state) {
  setenv("HOST_RESOURCES", STAIRS_SOURCE_DIR "/data/install", 1);
  host::ReloadConfig();
  const std::string doc = Document();
  if (doc.empty()) {
    state.SkipWithError("no fixture documents");
    return;
  }
  int pages = 0;
  for (auto _ : state) {
    host::uvd::PagedDocument paged(doc);
    paged.LayOutAll();
    pages = paged.Pages();
  }
  state.counters["pages"] = pages;
}

}  // namespace

BENCHMARK(BM_Pdf_Text_Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recorded_Pages)->Unit(benchmark::kMillisecond);
