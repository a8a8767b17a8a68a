// The compression of a PDF's shading streams on a small file laid out as
// cairo writes one: what it packs inflates to the data it had, the same
// data packs to the same bytes, what it must not touch stays byte for byte,
// and the cross-reference table finds every object at its new place.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "uvd_internal.hpp"

namespace {

// Mesh-like data: records of a flag and big-endian coordinates on a grid,
// different for every seed.
std::string Mesh(int seed, int patches) {
  std::string data;
  for (int p = 0; p < patches; ++p) {
    data += '\0';
    for (int k = 0; k < 32; ++k) {
      const unsigned v = static_cast<unsigned>((p % 17) * 0x01000193u + k * 0x9E37u + seed * 7919u);
      for (int b = 3; b >= 0; --b) data += static_cast<char>(v >> (8 * b));
    }
  }
  return data;
}

// Patches of a type 7 mesh as cairo writes them (a flag byte, 16 points of
// 32-bit coordinates, 4 RGB colours of 16-bit components: 153 bytes), the
// points on a grid and the colours of a smooth field.
std::string Patches(int seed, int patches) {
  std::string data;
  auto put = [&](unsigned v, int bytes) {
    for (int b = bytes - 1; b >= 0; --b) data += static_cast<char>(v >> (8 * b));
  };
  for (int p = 0; p < patches; ++p) {
    data += '\0';
    for (int k = 0; k < 16; ++k) {
      put(0x01000000u * static_cast<unsigned>(p % 20) + 0x00555555u * static_cast<unsigned>(k % 4), 4);
      put(0x00800000u * static_cast<unsigned>(p / 20) + 0x00555555u * static_cast<unsigned>(k / 4), 4);
    }
    for (int c = 0; c < 12; ++c) put(static_cast<unsigned>((p * 97 + c * 1031 + seed * 7) % 65536), 2);
  }
  return data;
}

std::string Mesh_Shading(const std::string& data) {
  return "<< /ShadingType 7\n   /ColorSpace /DeviceRGB\n   /BitsPerCoordinate 32\n"
         "   /BitsPerComponent 16\n   /BitsPerFlag 8\n   /Decode [0 7.5 0 5 0 1 0 1 0 1 ]\n"
         "   /Length " + std::to_string(data.size()) + "\n>>\nstream\n" + data + "\nendstream\n";
}

// The rows of the PNG predictor (a tag byte, then `columns` bytes each)
// decoded as /DecodeParms << /Predictor 12 /Columns n >> says.
std::string Undo_Predictor(const std::string& rows, std::size_t columns) {
  std::string data, above(columns, '\0');
  for (std::size_t at = 0; at + columns + 1 <= rows.size(); at += columns + 1) {
    if (rows[at] != 2) return "<not the Up filter>";
    for (std::size_t i = 0; i < columns; ++i)
      above[i] = static_cast<char>(rows[at + 1 + i] + above[i]);
    data += above;
  }
  return rows.size() % (columns + 1) == 0 ? data : "<rows cut>";
}

std::string Shading(const std::string& data, const std::string& extra = "") {
  return "<< /ShadingType 7\n   /ColorSpace /DeviceRGB\n" + extra + "   /Length " +
         std::to_string(data.size()) + "\n>>\nstream\n" + data + "\nendstream\n";
}

// A PDF of the given object bodies (object k + 1 is bodies[k]) with its
// cross-reference table and trailer.
std::string Pdf(const std::vector<std::string>& bodies) {
  std::string pdf = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n";
  std::vector<std::size_t> offsets;
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(k + 1) + " 0 obj\n" + bodies[k] + "endobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t at : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\n";
  return pdf + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// Object k's text (from "k 0 obj" to its "endobj") as the table places it;
// empty when the table or the object is not where it should be.
std::string Object(const std::string& pdf, std::size_t k) {
  const std::size_t start = pdf.rfind("startxref\n");
  if (start == std::string::npos) return "";
  const std::size_t xref = std::stoul(pdf.substr(start + 10));
  if (pdf.compare(xref, 5, "xref\n") != 0) return "";
  const std::size_t table = pdf.find('\n', xref + 5) + 1;
  const std::size_t at = std::stoul(pdf.substr(table + 20 * k, 10));
  const std::string head = std::to_string(k) + " 0 obj\n";
  if (pdf.compare(at, head.size(), head) != 0) return "";
  const std::size_t end = pdf.find("endobj\n", at);
  return end == std::string::npos ? "" : pdf.substr(at + head.size(), end - at - head.size());
}

// The data of a stream object (its /Length bytes after "stream\n").
std::string Stream_Data(const std::string& body) {
  const std::size_t length = body.find("/Length ");
  const std::size_t data = body.find(">>\nstream\n");
  if (length == std::string::npos || data == std::string::npos) return "";
  return body.substr(data + 10, std::stoul(body.substr(length + 8)));
}

std::string Inflate(const std::string& packed, std::size_t size) {
  std::string out(size + 1, '\0');
  uLongf n = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK)
    return "<not a zlib stream>";
  out.resize(n);
  return out;
}

TEST(PdfStreams, PackedMeshesInflateToTheirDataAndTheRestStaysAsItWas) {
  const std::string a = Mesh(1, 60), b = Mesh(2, 60);  // the same length, other data
  ASSERT_EQ(a.size(), b.size());
  std::string c = a;  // the same length and ends as a, one byte between them not
  c[c.size() / 2] ^= 0x5A;
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog >>\n",
      Shading(a),
      Shading(b),
      Shading(a),  // a plot drawn again: the same mesh
      Shading(a, "   /Filter /FlateDecode\n"),  // packed already
      "<< /ShadingType 7\n   /Length 7 0 R\n>>\nstream\n" + a + "\nendstream\n",  // indirect length
      std::to_string(a.size()) + "\n",
      Shading("xyz"),  // would grow
      "<< /Length 12 >>\nstream\nnot shading!\nendstream\n",
      Shading(c),
  };
  const std::string plain = Pdf(bodies);
  std::string pdf = plain;
  ASSERT_TRUE(host::uvd::CompressShadingStreams(pdf));
  EXPECT_LT(pdf.size(), plain.size());

  for (std::size_t k : {2u, 3u, 4u, 10u}) {
    const std::string body = Object(pdf, k);
    ASSERT_FALSE(body.empty()) << "object " << k;
    EXPECT_NE(body.find("/Filter /FlateDecode"), std::string::npos) << k;
    EXPECT_NE(body.find("/ColorSpace /DeviceRGB"), std::string::npos) << k;
    const std::string packed = Stream_Data(body);
    EXPECT_LT(packed.size(), a.size()) << k;
    EXPECT_EQ(Inflate(packed, a.size()), k == 3 ? b : k == 10 ? c : a) << "object " << k;
    EXPECT_TRUE(body.ends_with(packed + "\nendstream\n")) << k;
  }
  EXPECT_EQ(Stream_Data(Object(pdf, 2)), Stream_Data(Object(pdf, 4)));
  EXPECT_NE(Stream_Data(Object(pdf, 2)), Stream_Data(Object(pdf, 3)));
  for (std::size_t k : {1u, 5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(Object(pdf, k), bodies[k - 1]) << k;
  // The head before the first object and the trailer are kept.
  EXPECT_TRUE(pdf.starts_with(plain.substr(0, plain.find("1 0 obj"))));
  const std::size_t trailer = plain.find("trailer\n");
  EXPECT_NE(pdf.find(plain.substr(trailer, plain.find("startxref") - trailer)), std::string::npos);

  // Nothing left to pack: the file is not touched.
  std::string again = pdf;
  EXPECT_FALSE(host::uvd::CompressShadingStreams(again));
  EXPECT_EQ(again, pdf);
  // The switch off: not even a packable file is.
  host::uvd::SetPdfShadingCompression(false);
  std::string off = plain;
  EXPECT_FALSE(host::uvd::CompressShadingStreams(off));
  host::uvd::SetPdfShadingCompression(true);
  EXPECT_EQ(off, plain);
}

// A mesh of whole patches is packed by rows of one patch through the Up
// predictor, which its dictionary names; rows and inflation give the data
// back.  A mesh cut inside a patch, one of a few patches only, and the same
// data under a dictionary that does not tell the patch, are packed without
// the predictor.
TEST(PdfStreams, MeshesOfWholePatchesPackByPatchRows) {
  const std::string a = Patches(1, 60), b = Patches(2, 40), few = Patches(3, 7);
  ASSERT_EQ(a.size(), 60u * 153u);
  const std::vector<std::string> bodies = {"<< /Type /Catalog >>\n", Mesh_Shading(a), Mesh_Shading(b),
                                           Mesh_Shading(a.substr(0, a.size() - 1)), Shading(a),
                                           Mesh_Shading(a), Mesh_Shading(few)};
  std::string pdf = Pdf(bodies);
  ASSERT_TRUE(host::uvd::CompressShadingStreams(pdf));
  struct Expect {
    std::size_t object;
    std::string data;
    bool rows;
  };
  for (const Expect& e : {Expect{2, a, true}, Expect{3, b, true}, Expect{4, a.substr(0, a.size() - 1), false},
                          Expect{5, a, false}, Expect{6, a, true}, Expect{7, few, false}}) {
    const std::string body = Object(pdf, e.object);
    ASSERT_FALSE(body.empty()) << e.object;
    EXPECT_NE(body.find("/Filter /FlateDecode"), std::string::npos) << e.object;
    EXPECT_NE(body.find("/ColorSpace /DeviceRGB"), std::string::npos) << e.object;
    const std::string packed = Stream_Data(body);
    EXPECT_LT(packed.size(), e.data.size()) << e.object;
    const bool rows = body.find("/DecodeParms << /Predictor 12 /Columns 153 >>") != std::string::npos;
    EXPECT_EQ(rows, e.rows) << e.object;
    const std::string inflated = Inflate(packed, e.data.size() + e.data.size() / 153 + 1);
    EXPECT_EQ(rows ? Undo_Predictor(inflated, 153) : inflated, e.data) << "object " << e.object;
  }
  EXPECT_EQ(Stream_Data(Object(pdf, 2)), Stream_Data(Object(pdf, 6)));
}

}  // namespace
