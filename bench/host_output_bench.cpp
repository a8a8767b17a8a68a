// Output paths of the host layer: the number lines of a result document as
// the renderer reads them (against reading each number with strtod), and a
// screen snapshot (against cairo's own PNG writer, which tries every row
// filter at the default compression); the compression of a PDF's contour
// meshes (against zlib's compress2, as they were packed before).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config.hpp"
#include "host/graphics.h"
#include "host/layout.h"
#include "screen.hpp"
#include "uvd_internal.hpp"

namespace {

// A line of coordinates as the contour plots and diagrams write them.
const std::string kLine = " 12.345 -0.0625 187.5 4.125e-03 -33.33 0.5 1024.75 -7.2 3.14159 0";

void BM_Document_Numbers(benchmark::State& state) {
  std::vector<double> v;
  for (auto _ : state) {
    host::uvd::ParseNumbers(kLine, v);
    benchmark::DoNotOptimize(v.data());
  }
}

// The lines of a drawing as the renderer reads them: contour patches
// (code 74, twelve numbers), polyline points, colour and pen records.
void BM_Document_Grafic_Lines(benchmark::State& state) {
  const std::vector<std::string> lines = {
      " 74 0.00 0.21 203.9887 0.42 0.21 202.1104 0.42 0.41 207.7085 0.00 0.41 206.8605",
      " 74 0.42 2.90 327.5321 0.83 2.90 329.1230 0.83 3.10 330.0061 0.42 3.10 329.2907",
      " 1  7.938370 2.320283 8.000000 2.416609",
      " 18 3 7.938370 2.320283 8.000000 2.416609 8.000000 2.320283 ",
      "50 100 100 255", " 20  29", " 31", " 53", "-1",
      "-0.150000 7.650000 4.287931 -0.150000"};
  std::vector<double> v;
  std::size_t numbers = 0;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      host::uvd::ParseNumbers(line, v);
      numbers += v.size();
    }
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(numbers));
}

void BM_Document_Numbers_Strtod(benchmark::State& state) {
  std::vector<double> v;
  for (auto _ : state) {
    v.clear();
    std::string s(kLine);
    const char* p = s.c_str();
    char* end = nullptr;
    for (double d = std::strtod(p, &end); end != p; d = std::strtod(p, &end)) {
      v.push_back(d);
      p = end;
    }
    benchmark::DoNotOptimize(v.data());
  }
}

// A screen of 1024 x 768 as a form leaves it: a background, frames and
// filled fields.
void Draw_Form() {
  host::AllocateScreen(1024, 768);
  pxView(0, 0, 1023, 767);
  pxBgc(LGREY_CI);
  pxCls();
  for (int i = 0; i < 40; ++i) {
    const int x1 = 20 + 19 * i, y1 = 30 + 17 * i, x2 = 220 + 19 * i, y2 = 44 + 17 * i;
    pxFgc(i % 2 ? WHITE_CI : BLUE_CI);
    pxRect(x1, y1, x2, y2);
    pxFgc(BLACK_CI);
    pxLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
    pxLine(x1 - 1, y2 + 1, x2 + 1, y2 + 1);
  }
}

std::string Snapshot_Path() { return "/tmp/stairs_bench_snapshot_" + std::to_string(getpid()) + ".png"; }

// The form's screen as it is (a palette of at most 16 colours, two pixels
// to a byte), with 40 colours (a byte a pixel) or with a shaded band of
// more colours than a palette holds (RGB).
void Draw_Snapshot_Screen(int colours) {
  Draw_Form();
  host::Framebuffer& fb = host::Screen();
  if (colours == 1)
    for (std::size_t i = 0; i < fb.pixels.size(); i += 97) fb.pixels[i] = static_cast<std::uint32_t>(i / 97 % 40) * 0x030507u;
  if (colours == 2)
    for (int y = 600; y < 700; ++y)
      for (int x = 0; x < fb.width; ++x) fb.pixels[static_cast<std::size_t>(y * fb.width + x)] = static_cast<std::uint32_t>(x * 0x000101 + y);
}

void BM_Screen_Snapshot(benchmark::State& state) {
  Draw_Snapshot_Screen(static_cast<int>(state.range(0)));
  const std::string path = Snapshot_Path();
  for (auto _ : state) {
    if (!host::WriteScreenPng(path)) {
      state.SkipWithError("snapshot not written");
      break;
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) {
    std::fseek(f, 0, SEEK_END);
    state.counters["png_bytes"] = static_cast<double>(std::ftell(f));
    std::fclose(f);
  }
  std::remove(path.c_str());
}

void BM_Screen_Snapshot_Cairo(benchmark::State& state) {
  Draw_Form();
  const host::Framebuffer& fb = host::Screen();
  const std::string path = Snapshot_Path();
  for (auto _ : state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, fb.width, fb.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < fb.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < fb.width; ++x)
        row[x] = 0xFF000000u | fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
    }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
  }
  std::remove(path.c_str());
}


// A result document of `plots` contour plots of a plate's field on a grid
// of 24 x 16 elements (a mesh of one patch per element, as the landings'
// plots are drawn), each plot a field of its own, the whole `copies` times:
// every copy's meshes are the same as the first's.
std::string Contour_Document(int plots, int copies) {
  constexpr int kNx = 24, kNy = 16;
  constexpr double kStep = 0.3;
  std::string doc;
  char line[200];
  for (int p = 0; p < plots; ++p) {
    doc += "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 7.2 0 4.8\n 72 -9.0000 9.0000\n";
    auto value = [&](int i, int j) {
      return 8.0 * std::sin(0.13 * (p + 1) * i + 0.05 * j) * std::cos(0.21 * j - 0.07 * p * i);
    };
    for (int j = 0; j < kNy; ++j)
      for (int i = 0; i < kNx; ++i) {
        const double x = kStep * i, y = kStep * j;
        std::snprintf(line, sizeof line, " 74 %.2f %.2f %.4f %.2f %.2f %.4f %.2f %.2f %.4f %.2f %.2f %.4f\n",
                      x, y, value(i, j), x + kStep, y, value(i + 1, j), x + kStep, y + kStep,
                      value(i + 1, j + 1), x, y + kStep, value(i, j + 1));
        doc += line;
      }
    doc += " -1\n";
  }
  std::string all;
  for (int c = 0; c < copies; ++c) all += doc;
  return all;
}

// That document as a PDF written without the compression of its meshes;
// empty when it cannot be rendered.
std::string Plain_Contour_Pdf(int copies) {
  setenv("HOST_RESOURCES", STAIRS_SOURCE_DIR "/data/install", 1);
  host::ReloadConfig();
  const std::string doc = Contour_Document(4, copies);
  const std::string path = "/tmp/stairs_pdf_bench_" + std::to_string(getpid()) + ".pdf";
  host::uvd::SetPdfShadingCompression(false);
  int pages = 0;
  const int rc = UVD_Render_Text(doc, path.c_str(), nullptr, &pages);
  host::uvd::SetPdfShadingCompression(true);
  std::string plain;
  const bool read = rc == 0 && host::uvd::ReadWholeFile(path.c_str(), plain);
  std::remove(path.c_str());
  return read ? plain : "";
}

// The mesh streams of a PDF of contour plots (rendered once without the
// compression) compressed and the file's table written anew: the document
// once (distinct meshes only) and twice (a mesh packed once serves its copy).
void BM_Pdf_Compress_Shadings(benchmark::State& state) {
  const std::string plain = Plain_Contour_Pdf(static_cast<int>(state.range(0)));
  if (plain.empty()) {
    state.SkipWithError("the PDF was not written");
    return;
  }
  std::size_t packed = 0;
  for (auto _ : state) {
    std::string pdf = plain;
    if (!host::uvd::CompressShadingStreams(pdf)) {
      state.SkipWithError("nothing compressed");
      break;
    }
    packed = pdf.size();
  }
  state.counters["plain_bytes"] = static_cast<double>(plain.size());
  state.counters["packed_bytes"] = static_cast<double>(packed);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// For comparison: every mesh stream of the document's PDF through zlib's
// compress2 at level 2, as the streams were packed before.
void BM_Pdf_Shadings_Zlib(benchmark::State& state) {
  const std::string plain = Plain_Contour_Pdf(1);
  std::vector<std::string_view> meshes;
  for (std::size_t at = plain.find("/ShadingType"); at != std::string::npos;
       at = plain.find("/ShadingType", at + 1)) {
    const std::size_t length = plain.find("/Length ", at), data = plain.find(">>\nstream\n", at);
    if (length == std::string::npos || data == std::string::npos) break;
    meshes.push_back(std::string_view(plain).substr(data + 10, std::stoul(plain.substr(length + 8))));
  }
  if (meshes.empty()) {
    state.SkipWithError("no mesh streams");
    return;
  }
  std::vector<Bytef> out;
  std::size_t packed = 0, bytes = 0;
  for (auto _ : state) {
    packed = bytes = 0;
    for (std::string_view m : meshes) {
      uLongf size = compressBound(static_cast<uLong>(m.size()));
      out.resize(size);
      compress2(out.data(), &size, reinterpret_cast<const Bytef*>(m.data()),
                static_cast<uLong>(m.size()), 2);
      packed += size;
      bytes += m.size();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["mesh_bytes"] = static_cast<double>(bytes);
  state.counters["packed_mesh_bytes"] = static_cast<double>(packed);
}

}  // namespace

BENCHMARK(BM_Document_Numbers);
BENCHMARK(BM_Document_Numbers_Strtod);
BENCHMARK(BM_Document_Grafic_Lines);
BENCHMARK(BM_Screen_Snapshot)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Snapshot_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf_Compress_Shadings)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf_Shadings_Zlib)->Unit(benchmark::kMillisecond);
