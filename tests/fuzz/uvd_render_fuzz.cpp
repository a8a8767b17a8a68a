// Any bytes as a result document: the renderer lays out and draws every
// page (onto its recording surfaces; no file is written) and must end
// without a crash, undefined behaviour or an endless loop.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config.hpp"
#include "uvd_internal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    host::ReloadConfig();  // HOST_RESOURCES: the symbol folder of data/install
    host::Config c = host::GetConfig();
    c.mode = host::Mode::Window;  // nothing goes to a transcript
    host::SetConfig(c);
    return true;
  }();
  (void)ready;
  std::string_view doc(reinterpret_cast<const char*>(data), size);
  host::uvd::RenderReport report;
  host::uvd::RenderDocument(doc, nullptr, nullptr, nullptr, nullptr, &report);
  return 0;
}
