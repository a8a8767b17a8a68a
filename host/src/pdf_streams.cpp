// The shading streams of a finished PDF compressed: cairo writes the mesh
// data of a gradient mesh (the contour plots) as it is, which makes them
// the bulk of a result document.  The pass below walks the objects by the
// cross-reference table, puts every uncompressed shading stream through
// Flate and writes the table anew; everything else is copied byte for byte,
// so the pages draw exactly as before.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uvd_internal.hpp"
#include "zlib_packer.hpp"

namespace host::uvd {

namespace {

bool g_compress_shadings = true;

constexpr std::size_t kXrefEntry = 20;  // "oooooooooo ggggg n \n"

// The unsigned decimal at text[at] (blanks before it skipped); at moves
// behind it.  false when there is none.
bool ReadNumber(std::string_view text, std::size_t& at, long& out) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, out);
  if (ec != std::errc() || end == first || out < 0) return false;
  at += static_cast<std::size_t>(end - first);
  return true;
}

// A shading stream of object text obj (one object, "N 0 obj" to the next
// object) without a filter and with a direct length: where its length
// number and its data lie.
struct Plain_Shading {
  std::size_t length_at = 0, length_end = 0;  // the digits of /Length
  std::size_t data_at = 0;
  std::size_t data_length = 0;
  std::size_t patch = 0;  // bytes of one patch of a mesh, 0 where unknown
};

// The bytes of one patch of a mesh shading (types 6 and 7, dictionary d) as
// a patch with its flag 0 is written, which is how cairo writes every one;
// 0 where the dictionary does not give it in whole bytes.
std::size_t Patch_Bytes(std::string_view d, long kind) {
  if (kind != 6 && kind != 7) return 0;
  auto value = [&](std::string_view key, long& v) {
    const std::size_t k = d.find(key);
    std::size_t at = k + key.size();
    return k != std::string_view::npos && ReadNumber(d, at, v);
  };
  long coordinate = 0, component = 0, flag = 0;
  if (!value("/BitsPerCoordinate", coordinate) || !value("/BitsPerComponent", component) ||
      !value("/BitsPerFlag", flag) || flag != 8 || coordinate % 8 != 0 || component % 8 != 0 ||
      coordinate < 8 || coordinate > 32 || component < 8 || component > 16)
    return 0;
  const auto has = [&](std::string_view key) { return d.find(key) != std::string_view::npos; };
  const long colours = has("/Function")     ? 1
                       : has("/DeviceRGB")  ? 3
                       : has("/DeviceGray") ? 1
                       : has("/DeviceCMYK") ? 4
                                            : 0;
  if (colours == 0) return 0;
  const long points = kind == 7 ? 16 : 12;
  return static_cast<std::size_t>(1 + points * 2 * (coordinate / 8) + 4 * colours * (component / 8));
}

bool FindPlainShading(std::string_view obj, Plain_Shading& s) {
  const std::size_t open = obj.find("obj");
  if (open == std::string_view::npos || open > 24) return false;
  const std::size_t dict = obj.find("<<", open);
  const std::size_t stream = obj.find(">>\nstream\n", open);
  if (dict == std::string_view::npos || stream == std::string_view::npos || dict > stream)
    return false;
  const std::string_view d = obj.substr(dict, stream - dict);
  const std::size_t type = d.find("/ShadingType");
  if (type == std::string_view::npos || d.find("/Filter") != std::string_view::npos)
    return false;
  std::size_t at = type + std::strlen("/ShadingType");
  long kind = 0;
  if (!ReadNumber(d, at, kind) || kind < 4 || kind > 7) return false;
  const std::size_t length = d.find("/Length");
  if (length == std::string_view::npos) return false;
  at = length + std::strlen("/Length");
  long n = 0;
  while (at < d.size() && d[at] == ' ') ++at;
  const std::size_t digits = at;
  if (!ReadNumber(d, at, n)) return false;
  // An indirect length ("5 0 R") is not ours to change.
  std::size_t after = at;
  long generation = 0;
  if (ReadNumber(d, after, generation)) return false;
  s.length_at = dict + digits;
  s.length_end = dict + at;
  s.data_at = stream + std::strlen(">>\nstream\n");
  s.data_length = static_cast<std::size_t>(n);
  s.patch = Patch_Bytes(d, kind);
  if (s.data_at + s.data_length > obj.size()) return false;
  return obj.substr(s.data_at + s.data_length).starts_with("\nendstream");
}

// A mesh of whole patches goes through the PNG predictor first, a patch to
// a row, each byte less the one above it ("Up", /Predictor 12): the patches
// of a plot lie side by side, so most of their coordinate bytes, and the
// colours of flat areas, turn to zeros, which packs a quarter smaller and
// faster.  /FlateDecode undoes it, the same bytes come out.
void Predict_Up(std::string_view data, std::size_t columns, std::string& rows) {
  const std::size_t count = data.size() / columns;
  rows.resize(count * (columns + 1));
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  auto* out = reinterpret_cast<unsigned char*>(rows.data());
  for (std::size_t r = 0; r < count; ++r, in += columns, out += columns + 1) {
    out[0] = 2;
    if (r == 0) {
      std::memcpy(out + 1, in, columns);
      continue;
    }
    const unsigned char* above = in - columns;
    for (std::size_t i = 0; i < columns; ++i) out[1 + i] = static_cast<unsigned char>(in[i] - above[i]);
  }
}

// The packed form of each stream's data, kept for the pass: a contour plot
// drawn twice (a page and its repetition) has the same mesh, which is packed
// once.  Compressing is deterministic, so reusing it writes the same bytes.
// Level 1 of libdeflate: on the mesh data it packs tighter than zlib's fast
// levels in half the time of zlib's level 2.
class Packed_Streams {
 public:
  struct Packed {
    std::string bytes;
    std::size_t columns = 0;  // of the predictor's rows, 0 without it
    bool smaller = false;
  };

  // The packed form of data (a part of the file, which outlives this), by
  // rows of `patch` bytes where it holds whole patches, enough of them for
  // the rows to pay for their tag bytes; null when it would not be smaller
  // (or the compressor cannot be made).
  const Packed* Pack(std::string_view data, std::size_t patch) {
    constexpr std::size_t kFewestRows = 8;
    const std::size_t columns =
        patch > 0 && data.size() % patch == 0 && data.size() / patch >= kFewestRows ? patch : 0;
    const auto [known, added] = packed_.try_emplace(data);
    Packed& p = known->second;
    if (added || p.columns != columns) {
      p.columns = columns;
      bool packed = false;
      if (columns > 0) {
        Predict_Up(data, columns, rows_);
        packed = packer_.Pack(rows_.data(), rows_.size(), p.bytes);
      } else {
        packed = packer_.Pack(data.data(), data.size(), p.bytes);
      }
      p.smaller = packed && p.bytes.size() < data.size();
    }
    return p.smaller ? &p : nullptr;
  }

 private:
  // Streams are told apart by their length and their ends (where the
  // colours of the last patches lie); equal keys are then compared whole.
  struct Ends_Hash {
    std::size_t operator()(std::string_view data) const {
      constexpr std::size_t kEnd = 64;
      const std::hash<std::string_view> hash;
      if (data.size() <= 2 * kEnd) return hash(data);
      return hash(data.substr(0, kEnd)) ^ (hash(data.substr(data.size() - kEnd)) * 31) ^ data.size();
    }
  };
  Zlib_Packer packer_{1};
  std::string rows_;  // the predictor's rows of the stream being packed
  // By the data they pack; the entries stay where they are while more are
  // added.
  std::unordered_map<std::string_view, Packed, Ends_Hash> packed_;
};

}  // namespace

void SetPdfShadingCompression(bool on) { g_compress_shadings = on; }

bool CompressShadingStreams(std::string& pdf) {
  if (!g_compress_shadings) return false;
  const std::string_view text(pdf);
  // The cross-reference table that startxref names: its subsections, and
  // the objects in use by their places in the file.
  const std::size_t start = text.rfind("startxref");
  if (start == std::string_view::npos) return false;
  std::size_t at = start + std::strlen("startxref");
  long xref = 0;
  if (!ReadNumber(text, at, xref) || static_cast<std::size_t>(xref) >= start ||
      !text.substr(static_cast<std::size_t>(xref)).starts_with("xref\n"))
    return false;
  struct Entry {
    std::size_t offset;   // in the file
    std::size_t slot;     // index of the table entry
  };
  std::vector<Entry> objects;
  std::vector<std::size_t> slots;  // where each entry's text starts
  at = static_cast<std::size_t>(xref) + std::strlen("xref\n");
  while (!text.substr(at).starts_with("trailer")) {
    long first = 0, count = 0;
    if (!ReadNumber(text, at, first) || !ReadNumber(text, at, count)) return false;
    if (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at >= text.size() || text[at] != '\n') return false;
    ++at;
    if (static_cast<std::size_t>(count) > (start - at) / kXrefEntry) return false;
    for (long i = 0; i < count; ++i, at += kXrefEntry) {
      const std::string_view e = text.substr(at, kXrefEntry);
      std::size_t p = 0;
      long offset = 0;
      if (e.size() != kXrefEntry || !ReadNumber(e, p, offset) || (e[17] != 'n' && e[17] != 'f'))
        return false;
      slots.push_back(at);
      if (e[17] == 'n') objects.push_back({static_cast<std::size_t>(offset), slots.size() - 1});
    }
  }
  if (objects.empty()) return false;
  std::sort(objects.begin(), objects.end(),
            [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
  for (std::size_t i = 1; i < objects.size(); ++i)
    if (objects[i].offset == objects[i - 1].offset) return false;
  if (objects.back().offset >= static_cast<std::size_t>(xref)) return false;

  std::string out;
  out.reserve(pdf.size());
  out.append(text.substr(0, objects.front().offset));
  std::vector<std::size_t> moved(slots.size(), 0);
  Packed_Streams packer;
  bool changed = false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::size_t end = i + 1 < objects.size() ? objects[i + 1].offset : static_cast<std::size_t>(xref);
    const std::string_view obj = text.substr(objects[i].offset, end - objects[i].offset);
    moved[objects[i].slot] = out.size();
    Plain_Shading s;
    const Packed_Streams::Packed* packed =
        FindPlainShading(obj, s) ? packer.Pack(obj.substr(s.data_at, s.data_length), s.patch)
                                 : nullptr;
    if (packed) {
      const std::size_t key = obj.rfind("/Length", s.length_at);
      out.append(obj.substr(0, key));
      out.append("/Filter /FlateDecode\n   ");
      if (packed->columns > 0) {
        out.append("/DecodeParms << /Predictor 12 /Columns ");
        out.append(std::to_string(packed->columns));
        out.append(" >>\n   ");
      }
      out.append("/Length ");
      out.append(std::to_string(packed->bytes.size()));
      out.append(obj.substr(s.length_end, s.data_at - s.length_end));
      out.append(packed->bytes);
      out.append(obj.substr(s.data_at + s.data_length));
      changed = true;
    } else {
      out.append(obj);
    }
  }
  if (!changed) return false;
  // The table with the new places, the trailer as it was.
  const std::size_t new_xref = out.size();
  std::size_t copied = static_cast<std::size_t>(xref);
  for (std::size_t k = 0; k < slots.size(); ++k) {
    out.append(text.substr(copied, slots[k] - copied));
    const std::string_view e = text.substr(slots[k], kXrefEntry);
    if (e[17] == 'n') {
      char offset[16];
      std::snprintf(offset, sizeof offset, "%010zu", moved[k]);
      out.append(offset);
      out.append(e.substr(10));
    } else {
      out.append(e);
    }
    copied = slots[k] + kXrefEntry;
  }
  out.append(text.substr(copied, start - copied));
  out.append("startxref\n");
  out.append(std::to_string(new_xref));
  out.append("\n%%EOF\n");
  pdf.swap(out);
  return true;
}

}  // namespace host::uvd
