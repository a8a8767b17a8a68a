// Renderer of result documents: lays the blocks out on A4 pages and draws
// them straight onto a PDF surface (with the bookmarks as its outline), or
// records them as cairo recording surfaces when PNG pages are wanted too or
// no PDF at all.
//
// Geometry in centimetres, y downwards from the top of the page.

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/layout.h"
#include "uvd_internal.hpp"

namespace host::uvd {
namespace {

constexpr double kPageW = 21.0, kPageH = 29.7;
constexpr double kLeft = 2.0, kTop = 2.0, kBottom = 27.2, kTextW = 17.0;
constexpr double kCell = 0.16;      // table cell: 106 cells over 17 cm
constexpr double kLine = 0.38;      // body line
constexpr double kSmallLine = 0.286;
constexpr double kMonoAdvance = 0.6021;  // advance of DejaVu Sans Mono per em
constexpr double kSansAdvance = 0.55;    // mean advance of DejaVu Sans per em
constexpr double kPtPerCm = 72.0 / 2.54;
// A #SHOWTABLE block: its caption lines are set off from the body by
// kHeadGap, and every block is followed by kBlockGap. The writers close
// these gaps where they want blocks to join: -0.6 after a block continues
// its lines (a one-line text moves -0.60113335), -0.8 after a caption-only
// block puts the table right under its caption, -0.5 leaves a small gap.
constexpr double kHeadGap = 0.2;
constexpr double kBlockGap = 0.6;
// A block without captions of at most this many rows stands on one page: a
// sum with its parts and its result, a framed message, a few notes.
constexpr std::size_t kKeptRows = 10;

// Document numbers are doubles of any size; they are clamped to the range
// a field can hold before they are converted.
int ToInt(double v, int lo = -1000000000, int hi = 1000000000) {
  if (!(v >= lo)) return lo;  // NaN too
  if (v > hi) return hi;
  return static_cast<int>(v);
}
// Flag words: "0x%x" values, negative ones as their two's complement.
unsigned ToFlags(double v) {
  if (!(v >= -2147483648.0)) return 0;
  if (v > 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<unsigned>(static_cast<long long>(v));
}

int CharsOfStyle(int style) {
  static const int k[] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
  return style >= 0 && style <= 10 ? k[style] : 96;
}

// Glyph advances are taken unhinted: hinted advances are rounded to whole
// device units, which at these sizes makes text wider than measured.
void UnhintedMetrics(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Strokes the path with the pen of the current matrix, but in device space
// when that matrix only scales evenly and moves: the same pen (the width and
// dashes scaled), and the PDF does without a matrix of its own around each
// stroke.
void StrokeInDevice(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double s = std::fabs(m.xx);
  if (m.xy != 0 || m.yx != 0 || std::fabs(m.yy) != s || !(s > 0) || !std::isfinite(s)) {
    cairo_stroke(cr);
    return;
  }
  const int count = cairo_get_dash_count(cr);
  std::vector<double> dash(static_cast<std::size_t>(std::max(count, 0)));
  double offset = 0;
  if (count > 0) cairo_get_dash(cr, dash.data(), &offset);
  for (double& d : dash) d *= s;
  const double width = cairo_get_line_width(cr) * s;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, width);
  if (count > 0) cairo_set_dash(cr, dash.data(), count, offset * s);
  cairo_stroke(cr);
  cairo_restore(cr);
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Colour numbers 0..64 (backgrounds of lines, record 62): 0 light grey,
// 1..64 a wheel of light hues.
Rgb NumberedColour(int c) {
  if (c <= 0 || c > 64) return {0.88, 0.88, 0.88};
  double h = (c - 1) / 64.0 * 6.0;
  int i = static_cast<int>(h);
  double f = h - i;
  double v = 1.0, s = 0.35;
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// Space under a contour plot with its colour scale (cm).
constexpr double kContourGap = 0.2;

// Colour scale of contour plots: blue over cyan, green, yellow to red.
Rgb ScaleColour(double v, double lo, double hi) {
  double t = hi > lo ? (v - lo) / (hi - lo) : 0.5;
  t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.5;
  static const Rgb stops[] = {{0, 0, 0.8}, {0, 0.7, 1}, {0, 0.8, 0}, {1, 0.9, 0}, {0.9, 0, 0}};
  double x = t * 4;
  int i = std::min(3, static_cast<int>(x));
  double f = x - i;
  return {stops[i].r + (stops[i + 1].r - stops[i].r) * f,
          stops[i].g + (stops[i + 1].g - stops[i].g) * f,
          stops[i].b + (stops[i + 1].b - stops[i].b) * f};
}

// ---- markup text ------------------------------------------------------

struct Style {
  bool bold = false, italic = false, under = false, small = false;
  int script = 0;  // -1 subscript, +1 superscript
  bool line_bold = false;  // bold of the whole line (column heads): kept by "r"
};

struct Font {
  bool mono = false;
  double size = 0.3;  // cm
  bool bold = false;
};

struct InlineCommand {
  char code;
  std::vector<double> args;
};

// The faces of the renderer's fonts, made once: the same objects that
// cairo_select_font_face finds for these names, held for the whole run.
cairo_font_face_t* FontFace(bool mono, bool bold, bool italic) {
  struct Faces {
    cairo_font_face_t* face[8] = {};
    ~Faces() {
      for (cairo_font_face_t* f : face)
        if (f) cairo_font_face_destroy(f);
    }
  };
  static Faces faces;
  cairo_font_face_t*& f = faces.face[(mono ? 1 : 0) | (bold ? 2 : 0) | (italic ? 4 : 0)];
  if (!f)
    f = cairo_toy_font_face_create(mono ? "DejaVu Sans Mono" : "DejaVu Sans",
                                   italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  return f;
}

// Selects the face and size of a run. A context that has them already is
// left alone: selecting them again would drop the scaled font it holds, and
// cairo would look it up again for the next glyphs.
void SetFont(cairo_t* cr, const Font& f, const Style& st) {
  cairo_font_face_t* face = FontFace(f.mono, st.bold || f.bold, st.italic);
  double size = f.size;
  if (st.small) size *= 0.85;
  if (st.script) size *= 0.7;
  cairo_matrix_t m;
  cairo_get_font_matrix(cr, &m);
  if (cairo_get_font_face(cr) == face && m.xx == size && m.yy == size && m.xy == 0 && m.yx == 0 &&
      m.x0 == 0 && m.y0 == 0)
    return;
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
}

// The glyph of every viewer byte and its UTF-8 form, looked up once: the
// text of a document passes through here byte by byte, several times.
struct ViewerGlyphs {
  char32_t glyph[256];
  std::string utf8[256];
  ViewerGlyphs() {
    for (int c = 0; c < 256; ++c) {
      glyph[c] = cp850::ViewerGlyph(static_cast<unsigned char>(c));
      cp850::AppendUtf8(utf8[c], glyph[c]);
    }
  }
};

const ViewerGlyphs& Glyphs() {
  static const ViewerGlyphs glyphs;
  return glyphs;
}

// Advances of the 256 code page bytes in one face and size, each measured
// once, when it is first asked for. The toy text interface of cairo sets
// glyphs one after the other without kerning, so the advance of a run is
// the sum of its glyphs' advances.
class GlyphAdvanceTable {
 public:
  GlyphAdvanceTable(const Font& f, const Style& st) : font_(f), style_(st) {}
  double operator[](unsigned char c) const { return known_[c] ? adv_[c] : Measure(c); }
  // The advance of the middle dot, which no viewer byte stands for.
  double MiddleDot() const {
    if (middle_dot_ < 0) middle_dot_ = Advance(kMiddleDot);
    return middle_dot_;
  }

  static constexpr const char* kMiddleDot = "\xC2\xB7";  // U+00B7 in UTF-8

 private:
  double Advance(const char* utf8) const {
    static cairo_t* cr = [] {
      cairo_t* made = cairo_create(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
      UnhintedMetrics(made);
      return made;
    }();
    SetFont(cr, font_, style_);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8, &ext);
    return ext.x_advance;
  }
  double Measure(unsigned char c) const {
    known_[c] = true;
    return adv_[c] = Advance(Glyphs().utf8[c].c_str());
  }
  mutable double middle_dot_ = -1;
  Font font_;
  Style style_;
  mutable std::array<double, 256> adv_{};
  mutable std::array<bool, 256> known_{};
};

const GlyphAdvanceTable* GlyphAdvances(const Font& f, const Style& st) {
  static std::map<std::pair<int, long long>, GlyphAdvanceTable> cache;
  double size = f.size * (st.small ? 0.85 : 1) * (st.script ? 0.7 : 1);
  int face = (f.mono ? 1 : 0) | ((st.bold || f.bold) ? 2 : 0) | (st.italic ? 4 : 0);
  auto key = std::make_pair(face, std::llround(size * 1e9));
  // Runs mostly keep the face of the run before: that one is kept at hand.
  static std::pair<int, long long> last_key{-1, 0};
  static const GlyphAdvanceTable* last = nullptr;
  if (last && key == last_key) return last;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, GlyphAdvanceTable(f, st)).first;
  last_key = key;
  return last = &it->second;
}

// Glyph runs bound for the PDF surface, held back and set in one glyph
// operation while they share the scaled font, the source and the matrix.
// The PDF surface writes the glyphs of consecutive runs into one text
// object anyway, as if they had come in one operation (the same Tf, Tm, Td
// and TJ whichever way they are split into calls), so the page's content
// stays the same while cairo records, analyses and replays one operation
// in place of many. Recorded pages and images set every run by itself: an
// image surface composites each operation on its own, and glyphs of two
// runs that touch one pixel would come out otherwise in one operation.
// Whoever draws anything else sends the held runs first (Flush), so that
// the order of the page stays as it was.
class GlyphBatch {
 public:
  GlyphBatch() = default;
  GlyphBatch(const GlyphBatch&) = delete;
  GlyphBatch& operator=(const GlyphBatch&) = delete;
  ~GlyphBatch() { Release(); }

  // Adds a run set in cr's current font, source and matrix; the runs held
  // in another state are sent first.
  void Add(cairo_t* cr, cairo_scaled_font_t* font, const char* utf8, int utf8_len,
           const cairo_glyph_t* glyphs, int num_glyphs, const cairo_text_cluster_t* clusters,
           int num_clusters, cairo_text_cluster_flags_t flags) {
    if (num_glyphs <= 0) return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_pattern_t* source = cairo_get_source(cr);
    if (!glyphs_.empty() && !Holds(font, source, ctm, flags)) Flush(cr);
    if (glyphs_.empty()) {
      font_ = cairo_scaled_font_reference(font);
      source_ = cairo_pattern_reference(source);
      ctm_ = ctm;
      flags_ = flags;
    }
    utf8_.append(utf8, static_cast<std::size_t>(utf8_len));
    glyphs_.insert(glyphs_.end(), glyphs, glyphs + num_glyphs);
    clusters_.insert(clusters_.end(), clusters, clusters + num_clusters);
  }

  // Sets the held runs in the state they were added in, whatever cr's
  // state is now, and leaves cr's state as it is.
  void Flush(cairo_t* cr) {
    if (glyphs_.empty()) return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const bool same = Holds(cairo_get_scaled_font(cr), cairo_get_source(cr), ctm, flags_);
    if (!same) {
      cairo_save(cr);
      cairo_set_matrix(cr, &ctm_);
      cairo_set_source(cr, source_);
      cairo_set_scaled_font(cr, font_);
    }
    cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), flags_);
    if (!same) cairo_restore(cr);
    Release();
  }

  bool Empty() const { return glyphs_.empty(); }

 private:
  bool Holds(cairo_scaled_font_t* font, cairo_pattern_t* source, const cairo_matrix_t& m,
             cairo_text_cluster_flags_t flags) const {
    return font == font_ && source == source_ && flags == flags_ && m.xx == ctm_.xx &&
           m.yx == ctm_.yx && m.xy == ctm_.xy && m.yy == ctm_.yy && m.x0 == ctm_.x0 &&
           m.y0 == ctm_.y0;
  }
  void Release() {
    if (font_) cairo_scaled_font_destroy(font_);
    if (source_) cairo_pattern_destroy(source_);
    font_ = nullptr;
    source_ = nullptr;
    utf8_.clear();
    glyphs_.clear();
    clusters_.clear();
  }

  // Held with a reference each, so that neither can be freed and another
  // one made at its address while runs are held.
  cairo_scaled_font_t* font_ = nullptr;
  cairo_pattern_t* source_ = nullptr;
  cairo_matrix_t ctm_{};
  cairo_text_cluster_flags_t flags_{};
  std::string utf8_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
};

// What a markup run reports besides its end: the inline commands, each
// printable byte's x before it is set (the callback may stop the run by
// returning false), and the count of glyphs that fall outside the text
// area of the page. With a batch, drawn runs go into it (PDF only).
struct MarkupSink {
  std::vector<InlineCommand>* cmds = nullptr;
  const std::function<bool(std::size_t, double)>* at_byte = nullptr;
  long* outside = nullptr;
  GlyphBatch* batch = nullptr;
};

constexpr double kAreaSlack = 0.05;  // cm a glyph may reach beyond the text area

// Whether a box in user space lies inside the page's text area; ctm is the
// user to device matrix of the context.
bool InsideTextArea(const cairo_matrix_t& ctm, double x1, double y1, double x2, double y2) {
  double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i) {
    // cairo_matrix_transform_point, in its own operations
    double dx = (ctm.xx * xs[i] + ctm.xy * ys[i]) + ctm.x0;
    double dy = (ctm.yx * xs[i] + ctm.yy * ys[i]) + ctm.y0;
    dx /= kPtPerCm, dy /= kPtPerCm;
    if (dx < kLeft - kAreaSlack || dx > kLeft + kTextW + kAreaSlack || dy < kTop - kAreaSlack ||
        dy > kBottom + kAreaSlack)
      return false;
  }
  return true;
}

// The point cairo keeps as the current point after a move to (x, y): the
// user point taken to the device, put on cairo's fixed-point grid (1/256
// of a device unit, to the nearest, ties to even) and taken back, with the
// context's own two matrices; worked out here in the same operations, in
// place of a move and a query for every glyph of a run. A context whose
// surface has a device scale or offset of its own is asked.
class CurrentPoints {
 public:
  explicit CurrentPoints(cairo_t* cr) : cr_(cr) {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    plain_ = sx == 1 && sy == 1 && ox == 0 && oy == 0;
    cairo_get_matrix(cr, &ctm_);
    // The inverse as the context keeps it: its columns and its move are
    // what it makes of (1, 0), (0, 1) and the origin.
    double ax = 1, ay = 0, bx = 0, by = 1, cx = 0, cy = 0;
    cairo_device_to_user_distance(cr, &ax, &ay);
    cairo_device_to_user_distance(cr, &bx, &by);
    cairo_device_to_user(cr, &cx, &cy);
    cairo_matrix_init(&inverse_, ax, ay, bx, by, cx, cy);
  }

  void At(double x, double y, double& out_x, double& out_y) const {
    double dx = Transformed(ctm_, x, y, true), dy = Transformed(ctm_, x, y, false);
    if (!plain_ || !(std::fabs(dx) < kGridLimit) || !(std::fabs(dy) < kGridLimit)) {
      cairo_move_to(cr_, x, y);
      cairo_get_current_point(cr_, &out_x, &out_y);
      return;
    }
    dx = std::nearbyint(dx * 256.0) / 256.0;
    dy = std::nearbyint(dy * 256.0) / 256.0;
    out_x = Transformed(inverse_, dx, dy, true);
    out_y = Transformed(inverse_, dx, dy, false);
  }

 private:
  // cairo_matrix_transform_point, one coordinate.
  static double Transformed(const cairo_matrix_t& m, double x, double y, bool first) {
    return first ? (m.xx * x + m.xy * y) + m.x0 : (m.yx * x + m.yy * y) + m.y0;
  }
  // Far below the fixed-point range, where cairo would clamp.
  static constexpr double kGridLimit = 1 << 20;
  cairo_t* cr_;
  bool plain_ = false;
  cairo_matrix_t ctm_, inverse_;
};

// The glyph of each code page byte in a scaled font and its advance, found
// once with cairo_scaled_font_text_to_glyphs of the byte's character alone
// (the toy fonts map character by character) and the glyph's extents. The
// fonts of the last runs are kept (a few dozen: a document of ever other
// sizes or angles does not make the table grow).
class GlyphIndices {
 public:
  static GlyphIndices& Of(cairo_scaled_font_t* font) {
    static std::vector<std::unique_ptr<GlyphIndices>> known;
    static GlyphIndices* last = nullptr;
    if (last && last->font_ == font) return *last;
    for (auto& k : known)
      if (k->font_ == font) return *(last = k.get());
    if (known.size() >= kKept) known.erase(known.begin());
    known.push_back(std::unique_ptr<GlyphIndices>(new GlyphIndices(font)));
    return *(last = known.back().get());
  }
  ~GlyphIndices() { cairo_scaled_font_destroy(font_); }
  GlyphIndices(const GlyphIndices&) = delete;
  GlyphIndices& operator=(const GlyphIndices&) = delete;

  // false when the character does not give exactly one glyph.
  bool Index(unsigned char c, unsigned long& index) {
    if (state_[c] == 0) {
      const std::string& utf8 = Glyphs().utf8[c];
      cairo_glyph_t* glyphs = nullptr;
      int n = 0;
      state_[c] = cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(),
                                                   static_cast<int>(utf8.size()), &glyphs, &n,
                                                   nullptr, nullptr, nullptr) ==
                              CAIRO_STATUS_SUCCESS &&
                          n == 1
                      ? 1
                      : 2;
      if (state_[c] == 1) {
        index_[c] = glyphs[0].index;
        // The advance as the glyph's metrics hold it: the extents of the
        // glyph at the origin measure it from there.
        cairo_text_extents_t e;
        cairo_glyph_t at{glyphs[0].index, 0, 0};
        cairo_scaled_font_glyph_extents(font_, &at, 1, &e);
        advance_[c] = {e.x_advance, e.y_advance};
      }
      cairo_glyph_free(glyphs);
    }
    index = index_[c];
    return state_[c] == 1;
  }
  // After Index answered true.
  const std::pair<double, double>& Advance(unsigned char c) const { return advance_[c]; }

 private:
  static constexpr std::size_t kKept = 48;
  // Held with a reference, so that no other font is made at its address.
  explicit GlyphIndices(cairo_scaled_font_t* font) : font_(cairo_scaled_font_reference(font)) {}
  cairo_scaled_font_t* font_;
  std::array<unsigned long, 256> index_{};
  std::array<std::pair<double, double>, 256> advance_{};
  std::array<unsigned char, 256> state_{};  // 0 not looked up, 1 one glyph, 2 other
};

// The glyphs and clusters cairo_scaled_font_text_to_glyphs gives the UTF-8
// text of the code page bytes from (x, y): one glyph a character, each
// at the point the advances of those before it reach. false when a byte
// does not give exactly one glyph or sets nothing.
bool TextGlyphs(cairo_scaled_font_t* font, double x, double y, std::string_view bytes,
                std::vector<cairo_glyph_t>& glyphs, std::vector<cairo_text_cluster_t>& clusters) {
  GlyphIndices& indices = GlyphIndices::Of(font);
  glyphs.resize(bytes.size());
  clusters.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (Glyphs().glyph[c] == 0 || !indices.Index(c, glyphs[i].index)) return false;
    glyphs[i].x = x;
    glyphs[i].y = y;
    x += indices.Advance(c).first;
    y += indices.Advance(c).second;
    clusters[i].num_bytes = static_cast<int>(Glyphs().utf8[c].size());
    clusters[i].num_glyphs = 1;
  }
  return true;
}

// Sets the characters of the bytes codes, one glyph each, with their
// origins at the points pts, in the current font: where as many
// single-character texts would set them, each from the current point at
// its origin, in one operation (or into the batch), with the glyphs and
// clusters cairo_scaled_font_text_to_glyphs gives their UTF-8 text (utf8).
// false when the font does not give one glyph per character (nothing is
// set then).
bool ShowGlyphsAt(cairo_t* cr, const std::string& utf8, const std::string& codes,
                  std::vector<cairo_glyph_t>& pts, GlyphBatch* batch) {
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
  GlyphIndices& indices = GlyphIndices::Of(font);
  std::vector<cairo_text_cluster_t> clusters(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(codes[i]);
    if (!indices.Index(c, pts[i].index)) return false;
    clusters[i].num_bytes = static_cast<int>(Glyphs().utf8[c].size());
    clusters[i].num_glyphs = 1;
  }
  const int n = static_cast<int>(pts.size());
  if (batch)
    batch->Add(cr, font, utf8.data(), static_cast<int>(utf8.size()), pts.data(), n,
               clusters.data(), n, cairo_text_cluster_flags_t{});
  else
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), pts.data(), n,
                           clusters.data(), n, cairo_text_cluster_flags_t{});
  return true;
}

// Sets a text (utf8, the UTF-8 of the code page bytes) from the current
// point as cairo_show_text does, into the batch when there is one: the
// same glyphs and clusters, and the current point left after the last
// glyph. The glyphs are worked out here (TextGlyphs) where every byte
// gives one.
void ShowText(cairo_t* cr, const std::string& utf8, std::string_view bytes, GlyphBatch* batch) {
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  static std::vector<cairo_glyph_t> own;
  static std::vector<cairo_text_cluster_t> own_clusters;
  double x = 0, y = 0;
  cairo_get_current_point(cr, &x, &y);
  if (bytes.empty() || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS ||
      !TextGlyphs(font, x, y, bytes, own, own_clusters)) {
    if (batch) {
      // cairo's own conversion, or its fault reported on the context
      cairo_glyph_t* glyphs = nullptr;
      cairo_text_cluster_t* clusters = nullptr;
      int n_glyphs = 0, n_clusters = 0;
      cairo_text_cluster_flags_t flags{};
      const int len = static_cast<int>(std::strlen(utf8.c_str()));
      if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS &&
          cairo_scaled_font_text_to_glyphs(font, x, y, utf8.c_str(), len, &glyphs, &n_glyphs,
                                           &clusters, &n_clusters, &flags) == CAIRO_STATUS_SUCCESS) {
        if (n_glyphs > 0) {
          batch->Add(cr, font, utf8.c_str(), len, glyphs, n_glyphs, clusters, n_clusters, flags);
          const cairo_glyph_t& last = glyphs[n_glyphs - 1];
          cairo_text_extents_t e;
          cairo_scaled_font_glyph_extents(font, &last, 1, &e);
          cairo_move_to(cr, last.x + e.x_advance, last.y + e.y_advance);
        }
      } else {
        batch->Flush(cr);
        cairo_show_text(cr, utf8.c_str());
      }
      cairo_glyph_free(glyphs);
      cairo_text_cluster_free(clusters);
    } else {
      cairo_show_text(cr, utf8.c_str());
    }
    return;
  }
  const int n = static_cast<int>(own.size());
  const int len = static_cast<int>(utf8.size());
  if (batch)
    batch->Add(cr, font, utf8.data(), len, own.data(), n, own_clusters.data(), n,
               cairo_text_cluster_flags_t{});
  else
    cairo_show_text_glyphs(cr, utf8.data(), len, own.data(), n, own_clusters.data(), n,
                           cairo_text_cluster_flags_t{});
  // Where cairo_show_text leaves the current point: after the last glyph,
  // by the advance its extents give at its place.
  const cairo_glyph_t& last = own.back();
  const std::pair<double, double>& a = GlyphIndices::Of(font).Advance(
      static_cast<unsigned char>(bytes.back()));
  cairo_move_to(cr, last.x + ((last.x + a.first) - last.x), last.y + ((last.y + a.second) - last.y));
}

// Lays out (and with draw, paints) one text with markup from x on the base
// line. Returns the end x. tab(x) gives the x of the next tab stop.
double RunMarkup(cairo_t* cr, std::string_view text, double x, double base, const Font& font,
                 Style& st, bool draw, const MarkupSink& sink,
                 const std::function<double(double)>& tab) {
  std::string run;    // UTF-8 of the run
  std::string bytes;  // its code page bytes
  double run_x = x;   // where the run starts
  const double cell = font.size * kMonoAdvance;
  const GlyphAdvanceTable* adv = GlyphAdvances(font, st);
  double width = 0;  // advance of the run so far
  bool stopped = false;
  auto flush = [&]() {
    if (bytes.empty()) return;
    // A raised full stop alone (the writers' ╬/.╬r) is the multiplication
    // dot: the font's middle dot at the size of the text around it, so that
    // the PDF's text carries it as U+00B7 ("1.35·G"). In a fixed-pitch table
    // it keeps its cell.
    if (st.script > 0 && bytes == ".") {
      Style regular = st;
      regular.script = 0;
      const double advance = font.mono ? cell : GlyphAdvances(font, regular)->MiddleDot();
      if (draw) {
        SetFont(cr, font, regular);
        if (sink.outside) {
          cairo_matrix_t ctm;
          cairo_get_matrix(cr, &ctm);
          const double size = font.size * (st.small ? 0.85 : 1);
          if (!InsideTextArea(ctm, run_x, base - size * 0.75, run_x + advance, base + size * 0.22))
            ++*sink.outside;
        }
        cairo_move_to(cr, run_x, base);
        ShowText(cr, GlyphAdvanceTable::kMiddleDot, std::string_view(), sink.batch);
      }
      x = run_x + advance;
      run.clear();
      bytes.clear();
      run_x = x;
      width = 0;
      return;
    }
    // An exponent 2 or 3 alone (the writers' m╬/2╬r) is set as the font's
    // own ² or ³, as the viewer byte of a unit is: one form of m² and m³
    // on the page and in the PDF's text, whichever way the writer chose.
    const int script = st.script;
    if (st.script > 0 && (bytes == "2" || bytes == "3")) {
      bytes = bytes == "2" ? "\xFD" : "\xFA";
      run.clear();
      cp850::AppendUtf8(run, cp850::ViewerGlyph(static_cast<unsigned char>(bytes[0])));
      st.script = 0;
    }
    // Fixed pitch: every character takes one cell, indices and exponents
    // too (the writers count them when they pad columns). Each glyph of the
    // regular text is set at the start of its cell, whatever the font's own
    // advance; the smaller glyphs of an index stand together at the start of
    // their cells.
    double y = base + (st.script < 0 ? font.size * 0.22 : st.script > 0 ? -font.size * 0.38 : 0);
    if (draw) {
      SetFont(cr, font, st);
      cairo_matrix_t ctm;
      if (sink.outside) cairo_get_matrix(cr, &ctm);
      double size = font.size * (st.small ? 0.85 : 1) * (st.script ? 0.7 : 1);
      if (font.mono && !st.script && !st.small) {
        // One glyph operation for the run: each glyph at the start of its
        // cell, one cluster per character, blanks left out.
        std::string utf8, codes;
        std::vector<cairo_glyph_t> pts;
        double last_advance = 0;
        const CurrentPoints origin(cr);
        for (std::size_t k = 0; k < bytes.size(); ++k) {
          if (bytes[k] == ' ') continue;
          const unsigned char c = static_cast<unsigned char>(bytes[k]);
          double gx = run_x + k * cell;
          if (sink.outside && !InsideTextArea(ctm, gx, y - size * 0.75, gx + cell, y + size * 0.22))
            ++*sink.outside;
          if (Glyphs().glyph[c] == 0) continue;  // sets nothing
          utf8 += Glyphs().utf8[c];
          codes += static_cast<char>(c);
          // The origin as the current point holds it.
          cairo_glyph_t at{0, 0, 0};
          origin.At(gx, y, at.x, at.y);
          pts.push_back(at);
          last_advance = (*adv)[c];
        }
        if (!pts.empty() && !ShowGlyphsAt(cr, utf8, codes, pts, sink.batch)) {
          if (sink.batch) sink.batch->Flush(cr);
          std::string glyph;
          for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (bytes[k] == ' ') continue;
            glyph.clear();
            cp850::AppendUtf8(glyph, cp850::ViewerGlyph(static_cast<unsigned char>(bytes[k])));
            cairo_move_to(cr, run_x + k * cell, y);
            cairo_show_text(cr, glyph.c_str());
          }
        }
        // The current point where setting the last glyph alone leaves it.
        if (!pts.empty()) cairo_move_to(cr, pts.back().x + last_advance, pts.back().y);
      } else {
        if (sink.outside) {
          double gx = run_x;
          for (char c : bytes) {
            double a = font.mono ? cell : (*adv)[static_cast<unsigned char>(c)];
            if (c != ' ' && !InsideTextArea(ctm, gx, y - size * 0.75, gx + a, y + size * 0.22))
              ++*sink.outside;
            gx += a;
          }
        }
        cairo_move_to(cr, run_x, y);
        ShowText(cr, run, bytes, sink.batch);
      }
      if (st.under) {
        if (sink.batch) sink.batch->Flush(cr);
        cairo_save(cr);
        cairo_set_line_width(cr, font.size * 0.06);
        cairo_move_to(cr, run_x, base + font.size * 0.15);
        cairo_line_to(cr, run_x + width, base + font.size * 0.15);
        StrokeInDevice(cr);
        cairo_restore(cr);
      }
    }
    st.script = script;
    x = run_x + width;
    run.clear();
    bytes.clear();
    run_x = x;
    width = 0;
  };
  for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xCE) {
      if (i + 1 >= text.size()) break;
      char code = text[++i];
      flush();
      switch (code) {
        case 'r': {
          bool line_bold = st.line_bold;
          st = Style{};
          st.bold = st.line_bold = line_bold;
          break;
        }
        case '\\': case 'T': st.script = -1; break;
        case '/': st.script = 1; break;
        case 'H': case 'b': st.bold = true; break;
        case '_': st.under = true; break;
        case 'u': st.italic = true; break;
        case 'S': st.small = true; break;
        case 't': x = tab ? tab(x) : x + 4 * kCell; break;
        case '{': {
          std::size_t close = text.find('}', i + 1);
          std::string_view body = text.substr(i + 1, close == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : close - i - 1);
          i = close == std::string_view::npos ? text.size() : close;
          InlineCommand cmd{' ', {}};
          std::size_t k = 0;
          if (k < body.size() && static_cast<unsigned char>(body[k]) == 0xCE) ++k;
          if (k < body.size()) cmd.code = body[k++];
          std::vector<double> nums;
          if (ParseNumbers(body.substr(k), nums)) cmd.args = nums;
          if (sink.cmds) sink.cmds->push_back(cmd);
          break;
        }
        default: break;  // 's', '@' and unknown codes: no visible change
      }
      run_x = x;
      adv = GlyphAdvances(font, st);
      continue;
    }
    if (sink.at_byte && !(*sink.at_byte)(i, run_x + width)) {
      stopped = true;
      break;
    }
    if (draw) run += Glyphs().utf8[c];  // only a drawn run needs its UTF-8
    bytes += static_cast<char>(c);
    width += font.mono ? cell : (*adv)[c];
  }
  flush();
  return x;
}

double MeasureMarkup(std::string_view text, const Font& font, Style st) {
  return RunMarkup(nullptr, text, 0, 0, font, st, false, MarkupSink{}, nullptr);
}

// ---- document state ---------------------------------------------------

struct Bookmark {
  int kind;
  std::string text;
  int page;
  double y;
};

struct Margins {
  double left = 0, right = 0;
};

class Renderer {
 public:
  explicit Renderer(std::string_view doc) {
    std::size_t start = 0;
    while (start <= doc.size()) {
      std::size_t nl = doc.find('\n', start);
      std::string_view l = doc.substr(start, nl == std::string_view::npos ? std::string_view::npos
                                                                         : nl - start);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      if (nl == std::string_view::npos) {
        if (!l.empty()) lines_.emplace_back(l);
        break;
      }
      lines_.emplace_back(l);
      start = nl + 1;
    }
    // A scratch context for measuring.
    scratch_surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    scratch_ = cairo_create(scratch_surface_);
    UnhintedMetrics(scratch_);
  }
  ~Renderer() {
    if (cr_) cairo_destroy(cr_);
    if (pdf_) cairo_surface_destroy(pdf_);
    for (auto* p : pages_) cairo_surface_destroy(p);
    cairo_destroy(scratch_);
    cairo_surface_destroy(scratch_surface_);
  }

  void Run();
  // Run in steps: one block (or line) of the document; false at its end.
  // Finish ends the last page.
  bool Step();
  void Finish();
  // The pages that are complete: every page before the one being laid out,
  // all of them once finished.
  int CompletePages() const;
  bool Finished() const { return finished_; }
  // A complete recorded page drawn on white into a w x h image; null for
  // any other page.
  cairo_surface_t* DrawPage(int i, int w, int h) const;
  int Faults() const { return faults_; }
  const std::vector<std::string>& Notices() const { return notices_; }
  void Report(RenderReport& out) const {
    out.pages = Pages();
    out.faults = faults_;
    out.glyphs_outside = outside_;
    out.stranded_headings = stranded_;
    out.notices = notices_;
    out.outline.clear();
    bool marked = false;
    for (const auto& b : bookmarks_) marked |= b.kind == 0 || b.kind == 16;
    for (const auto& b : marked ? bookmarks_ : outline_)
      if (b.kind == 0 || b.kind == 16) out.outline.push_back(b.text);
    out.title = contents_;
  }
  // Draws the pages straight into the PDF at path instead of recording
  // them; false (and the pages are recorded) when it cannot be created.
  // Call before Run, and FinishPdf after it.
  bool DrawPdf(const char* path) {
    cairo_surface_t* pdf = OpenPdf(path);
    if (!pdf) return false;
    pdf_ = pdf;
    return true;
  }
  int FinishPdf(const char* title) {
    cairo_surface_t* pdf = pdf_;
    pdf_ = nullptr;
    return pdf ? ClosePdf(pdf, title) : -1;
  }
  // Writes the recorded pages to a PDF.
  int WritePdf(const char* path, const char* title);
  int WritePng(const char* folder);
  int Pages() const { return pages_count_; }

 private:
  // lines
  bool AtEnd() const { return pos_ >= lines_.size(); }
  const std::string& Peek() const { return lines_[pos_]; }
  bool NextNumbers(std::vector<double>& nums) {
    while (!AtEnd() && Peek().find_first_not_of(" \t") == std::string::npos) ++pos_;
    if (AtEnd() || IsKeywordLine(Peek())) return false;
    if (!ParseNumbers(Peek(), nums)) return false;
    ++pos_;
    return true;
  }
  bool NextText(std::string& text) {
    if (AtEnd() || IsKeywordLine(Peek())) return false;
    text = TextOfLine(Peek());
    ++pos_;
    return true;
  }
  void Fault(std::size_t line);

  // pages
  // The page's context for drawing: the glyph runs held for the PDF are
  // set first, so that what is drawn now goes above them.
  cairo_t* Cr() {
    cairo_t* cr = PageCr();
    pending_text_.Flush(cr);
    return cr;
  }
  // The page's context, runs held as they are: for a text line, whose runs
  // join them, and for what does not draw.
  cairo_t* PageCr() {
    if (!cr_) NewPage();
    return cr_;
  }
  // Where text lines may hold their runs (the direct PDF only).
  GlyphBatch* TextBatch() { return pdf_ && batch_text_ ? &pending_text_ : nullptr; }
  void NewPage();
  void FinishPage();
  // Room for h cm of output below the current position: a new page when
  // it would pass the bottom. The output that follows is what the waiting
  // bookmarks point at.
  void Ensure(double h) {
    Reserve(h);
    PlaceBookmarks();
  }
  void Reserve(double h) {
    PageCr();
    if (y_ + h > kBottom + 1e-6 && dirty_) NewPage();
  }
  void PlaceBookmarks() {
    for (auto& b : bookmarks_)
      if (b.page < 0) b.page = pages_count_, b.y = y_;
  }
  void Advance(double h) {
    y_ += h;
    max_y_ = std::max(max_y_, y_);
    dirty_ = true;
  }
  double X0() const { return kLeft + margins_.left; }
  // Output that later blocks may be set beside (#SETMARGINSCHAR with the
  // bit 0x80000): the right end of every line and graphic on this page
  // since #RESETMAXMARGIN, with its vertical span.
  struct Extent {
    double top, bottom, right;
  };
  void Occupied(double top, double bottom, double right) {
    extents_.push_back({top, bottom, right});
  }
  // The right edge of the output that reaches below the current position,
  // or the left edge of the text area when there is none.
  double RightEdgeBelow() const {
    double r = kLeft;
    for (const auto& e : extents_)
      if (e.bottom > y_ + 1e-6) r = std::max(r, e.right);
    return r;
  }
  double Width() const { return std::max(1.0, kTextW - margins_.left - margins_.right); }

  // blocks
  // The form of a table's rows: the head and unit rows, the regular table
  // font and the room of the framed message after its last row.
  struct TableForm {
    int p = 0, q = 0;
    Font font;
    double message_after = 0.0;
  };
  bool Table();
  void KeepTableStart(const std::vector<std::pair<int, std::string>>& heads,
                      const std::vector<double>& lay, bool old_form, bool caption_only, int p,
                      int q);
  bool ReadTabs(int n, std::vector<double>& tabs);
  int TableCells(const std::vector<std::string>& rows, const Font& font,
                 const std::vector<double>& tabs, std::vector<std::vector<int>>& cells);
  void DrawTableRows(const std::vector<std::string>& part, const TableForm& form, double cell,
                     const std::vector<double>& part_tabs, int part_widest);
  void DrawSplitTable(const std::vector<std::string>& rows,
                      const std::vector<std::vector<int>>& cells, int widest,
                      const std::vector<double>& tabs, const TableForm& form);
  double LeadHeight(std::size_t line, int depth) const;
  bool HeadingRows(std::size_t line) const;
  bool MessageRows(std::size_t line) const;
  double MessageAfter(std::size_t line) const;
  double ShortBlockHeight(std::size_t line, std::size_t rows) const;
  bool Text();
  bool Para();
  bool Grafic(bool stripe);
  bool Stripes();
  struct GraficHead;
  struct GraficPlace;
  class GraficPainter;
  bool ReadGraficHead(GraficHead& head);
  GraficPlace PlaceGrafic(const GraficHead& head);
  void EndGrafic(const GraficPlace& at, const GraficPainter& painter);
  bool XyPlot();
  bool LoadNodes();
  bool Con();
  bool HeadLines(std::vector<std::pair<int, std::string>>& out);
  void DrawHeadLines(const std::vector<std::pair<int, std::string>>& heads);
  void TextLine(std::string_view text, const Font& font, double line_h,
                const std::function<double(double)>& tab, Style& st, bool wrap);
  void DrawLine(std::string_view text, const Font& font, double line_h,
                const std::function<double(double)>& tab, Style& st);
  bool Layout(const std::string& keyword);

  // graphics
  struct GState {
    double width = 0.01;
    Rgb colour, colour2, fill;
    bool fill_set = false;
    int pattern = 1;
    double text_h = 0.25, angle = 0;
    std::vector<double> dash;
    double lo = 0, hi = 1;
    bool range = false;
  };
  void Fill(cairo_t* cr, const GState& gs);
  void DrawText(cairo_t* cr, const GState& gs, double x, double y, int code, bool rotated,
                const std::string& text);
  bool Symbol(cairo_t* cr, GState& gs, double x, double y, const std::string& name);
  void BuiltinSymbol(cairo_t* cr, double x, double y, const std::string& name);
  bool Picture(cairo_t* cr, const std::vector<double>& nums, const std::string& name);
  bool Resource(const std::string& name, std::string& out);
  double ColourScale(cairo_t* cr, double bx, double by, double bh, double lo, double hi,
                     double drawn_lo, double drawn_hi);

  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
  cairo_surface_t* OpenPdf(const char* path);
  int ClosePdf(cairo_surface_t* pdf, const char* title);
  OutputFile pdf_file_;  // where the PDF goes, put in place when complete
  std::string pdf_bytes_;  // the PDF as cairo writes it, until it is complete

  std::vector<cairo_surface_t*> pages_;  // the recorded pages
  cairo_surface_t* pdf_ = nullptr;       // the PDF the pages are drawn into
  int pages_count_ = 0;
  bool finished_ = false;
  cairo_t* cr_ = nullptr;
  GlyphBatch pending_text_;  // runs of text lines held for the PDF (TextBatch)
  bool batch_text_ = PdfTextBatching();
  cairo_surface_t* scratch_surface_;
  cairo_t* scratch_;
  double y_ = kTop, max_y_ = kTop, graphic_top_ = kTop, last_graphic_top_ = kTop;
  bool dirty_ = false;
  Margins margins_;
  std::vector<Margins> margin_stack_;
  std::vector<Extent> extents_;
  struct Slot {
    bool set = false;
    int page = 0;
    double y = 0;
  } slots_[10];
  std::vector<Bookmark> bookmarks_;
  std::vector<std::pair<double, double>> load_nodes_;
  std::string contents_;
  int faults_ = 0;
  long outside_ = 0;  // glyphs drawn outside the text area
  std::vector<Bookmark> outline_;  // main headings, the outline when there are no bookmarks
  bool heading_ = false;           // a heading line is being drawn
  bool last_heading_ = false;      // the last line of the page is a heading
  int stranded_ = 0;               // pages that end with a heading
  double cell_ = kCell;            // cell of the table being drawn
  bool refused_ = false;
  std::vector<std::string> notices_;
};

void Renderer::NewPage() {
  if (cr_ && !dirty_) {
    y_ = max_y_ = kTop;
    return;
  }
  FinishPage();
  ++pages_count_;
  if (pdf_) {
    cr_ = cairo_create(pdf_);
    // The paper, white, as the page's first operation: the PDF surface
    // collects the area of every operation of a page into one region, which
    // stays a single rectangle when the first operation covers the page.
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_rectangle(cr_, 0, 0, kPageW * kPtPerCm, kPageH * kPtPerCm);
    cairo_fill(cr_);
  } else {
    cairo_rectangle_t extents{0, 0, kPageW * kPtPerCm, kPageH * kPtPerCm};
    cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    pages_.push_back(s);
    cr_ = cairo_create(s);
  }
  UnhintedMetrics(cr_);
  cairo_scale(cr_, kPtPerCm, kPtPerCm);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  y_ = max_y_ = graphic_top_ = last_graphic_top_ = kTop;
  extents_.clear();
  dirty_ = false;
}

void Renderer::FinishPage() {
  if (!cr_) return;
  pending_text_.Flush(cr_);
  if (last_heading_ && dirty_) ++stranded_;
  last_heading_ = false;
  char num[32];
  std::snprintf(num, sizeof num, "- %d -", pages_count_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, 0.28);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, num, &e);
  cairo_move_to(cr_, kPageW / 2 - e.x_advance / 2, 28.3);
  cairo_show_text(cr_, num);
  if (pdf_) cairo_show_page(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
}

void Renderer::Fault(std::size_t line) {
  ++faults_;
  Ensure(kLine);
  cairo_t* cr = Cr();
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.8, 0, 0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 0.3);
  char msg[64];
  std::snprintf(msg, sizeof msg, "unreadable block at line %zu", line + 1);
  cairo_move_to(cr, X0(), y_ + 0.29);
  cairo_show_text(cr, msg);
  cairo_restore(cr);
  Advance(kLine);
  // Go on at the next keyword line.
  if (pos_ <= line) pos_ = line + 1;
  while (!AtEnd() && !IsKeywordLine(Peek())) ++pos_;
  if (!AtEnd() && Peek() == "#END_OF_TEXT") ++pos_;
}

void Renderer::TextLine(std::string_view text, const Font& font, double line_h,
                        const std::function<double(double)>& tab, Style& st, bool wrap) {
  // Wrap at blanks when the line is wider than the text area: one pass over
  // the glyph advances finds the last blank that still fits, and stops at
  // the first glyph beyond the width.
  while (wrap) {
    const double width = Width();
    std::size_t cut = std::string_view::npos;
    bool wider = false;
    std::function<bool(std::size_t, double)> at = [&](std::size_t i, double x) {
      if (x > width + 1e-6) {
        wider = true;
        return false;
      }
      if (i >= 1 && text[i] == ' ' && x <= width &&
          !MT_Unit_Follows_Number(text.data(), text.size(), i))
        cut = i;
      return true;
    };
    MarkupSink sink;
    sink.at_byte = &at;
    Style probe = st;
    if (RunMarkup(nullptr, text, 0, 0, font, probe, false, sink, nullptr) > width + 1e-6)
      wider = true;
    if (!wider || cut == std::string_view::npos) break;
    DrawLine(text.substr(0, cut), font, line_h, tab, st);
    std::size_t rest = text.find_first_not_of(' ', cut);
    if (rest == std::string_view::npos) return;
    text = text.substr(rest);
  }
  DrawLine(text, font, line_h, tab, st);
}

void Renderer::DrawLine(std::string_view text, const Font& font, double line_h,
                        const std::function<double(double)>& tab, Style& st) {
  const double width = Width();
  Ensure(line_h);
  // The line's runs join those held from the lines before; its backgrounds
  // and rules are drawn after those are set.
  cairo_t* cr = PageCr();
  GlyphBatch* batch = TextBatch();
  double x0 = X0(), top = y_, base = y_ + line_h * 0.76;
  std::vector<InlineCommand> cmds;
  Style probe = st;
  const std::function<double(double)> tabx = [&](double x) {
    return tab ? x0 + tab(x - x0) : x + 4 * kCell;
  };
  // A measuring pass gives the inline commands, whether the line sets any
  // glyph but blanks, and the right edge of its last such glyph: the x at
  // the first trailing blank, or the line's end when there is none. A line
  // without inline commands has nothing to draw before its glyphs: the
  // drawing pass itself tells the rest, at the same places.
  const bool commands = text.find("\xCE{") != std::string_view::npos;
  const Style start = st;
  const std::size_t end = text.find_last_not_of(' ');
  bool visible = false, right_known = false;
  double right = 0;
  const std::function<bool(std::size_t, double)> at = [&](std::size_t i, double x) {
    if (text[i] != ' ') {
      visible = true;
    } else if (i == end + 1) {
      right = x;
      right_known = true;
    }
    return true;
  };
  double line_end = 0;
  if (commands) {
    MarkupSink with_cmds;
    with_cmds.cmds = &cmds;
    with_cmds.at_byte = &at;
    line_end = RunMarkup(nullptr, text, x0, base, font, probe, false, with_cmds, tabx);
  }
  auto span = [&](const InlineCommand& c, std::size_t first, double& xa, double& xb, double& ya,
                  double& yb) {
    auto arg = [&](std::size_t i, double d) { return i < c.args.size() ? c.args[i] : d; };
    xa = arg(first, -1), xb = arg(first + 1, -1);
    ya = std::clamp(arg(first + 2, 0), 0.0, 1.0), yb = std::clamp(arg(first + 3, 0), 0.0, 1.0);
    xa = xa < 0 ? x0 : x0 + xa * cell_;
    xb = xb < 0 ? x0 + width : x0 + xb * cell_;
    xa = std::clamp(xa, x0, x0 + width);
    xb = std::clamp(xb, x0, x0 + width);
  };
  for (const auto& c : cmds) {
    if (c.code != 'R') continue;
    int colour = c.args.empty() ? 0 : ToInt(c.args[0], 0, 0xFFFF);
    double xa, xb, ya, yb;
    span(c, 1, xa, xb, ya, yb);
    if (c.args.size() < 5) ya = 0, yb = 1;
    if (yb <= ya) ya = 0, yb = 1;
    Rgb rgb = NumberedColour(colour & 0xFF);
    if (batch) batch->Flush(cr);
    cairo_save(cr);
    if ((colour & 0xF00) == 0xF00) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + line_h);
      cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
      cairo_pattern_add_color_stop_rgb(g, 1, rgb.r * 0.85, rgb.g * 0.85, rgb.b * 0.85);
      cairo_set_source(cr, g);
      cairo_pattern_destroy(g);
    } else {
      cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    }
    cairo_rectangle(cr, xa, top + ya * line_h, xb - xa, (yb - ya) * line_h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  MarkupSink counted;
  counted.outside = &outside_;
  counted.batch = batch;
  if (!commands) counted.at_byte = &at;
  const double drawn_end = RunMarkup(cr, text, x0, base, font, st, true, counted, tabx);
  if (!commands) line_end = drawn_end;
  if (visible) {
    if (end + 1 == text.size()) {
      right = line_end;
    } else if (!right_known) {
      // The first trailing blank belongs to a style code: measured alone.
      Style at_start = start;
      right = RunMarkup(nullptr, text.substr(0, end + 1), x0, base, font, at_start, false,
                        MarkupSink{}, tabx);
    }
    Occupied(top, top + line_h, right);
  }
  // The line's rules, stroked as one path.
  bool rules = false;
  for (const auto& c : cmds) {
    if (c.code != 'L') continue;
    double xa, xb, ya, yb;
    span(c, 1, xa, xb, ya, yb);
    if (!rules) {
      if (batch) batch->Flush(cr);
      cairo_save(cr);
      cairo_set_line_width(cr, 0.02);
      rules = true;
    }
    cairo_move_to(cr, xa, top + ya * line_h);
    cairo_line_to(cr, xb, top + yb * line_h);
  }
  if (rules) {
    StrokeInDevice(cr);
    cairo_restore(cr);
  }
  last_heading_ = heading_;
  Advance(line_h);
}

bool Renderer::HeadLines(std::vector<std::pair<int, std::string>>& out) {
  std::vector<double> n;
  if (!NextNumbers(n) || n.size() < 3) return false;
  for (int kind = 0; kind < 3; ++kind) {
    if (n[kind] < 0 || n[kind] > 100) return false;
    for (int i = 0; i < static_cast<int>(n[kind]); ++i) {
      std::string t;
      if (!NextText(t)) return false;
      out.emplace_back(kind, t);
    }
  }
  return true;
}

// Caption lines of a block head: main headings (kind 0) in the title
// style, sub-headings (1) in bold body text, and the plain lines (2: legends,
// notes, literature entries) as small lines of 165 characters, so that a
// note of some 140 characters stays on its line and a legend fits under its
// table.
double HeadLineHeight(int kind) { return kind == 0 ? 0.5 : kind == 1 ? kLine : kSmallLine; }

void Renderer::DrawHeadLines(const std::vector<std::pair<int, std::string>>& heads) {
  for (const auto& [kind, text] : heads) {
    Font f;
    f.bold = kind < 2;
    int style = kind == 0 ? 5 : kind == 1 ? 4 : 2;
    f.size = kTextW / CharsOfStyle(style) / kSansAdvance;
    Style st;
    if (kind == 0) {
      std::string title = cp850::ViewerToUtf8(StripMarkup(text));
      title.erase(0, title.find_first_not_of(' '));
      title.erase(title.find_last_not_of(' ') + 1);
      outline_.push_back({0, title, 0, 0});
    }
    heading_ = kind < 2;
    TextLine(text, f, HeadLineHeight(kind), nullptr, st, true);
    heading_ = false;
    if (kind == 0) {
      outline_.back().page = pages_count_;
      outline_.back().y = y_ - HeadLineHeight(kind);
    }
  }
}

double HeadsHeight(const std::vector<std::pair<int, std::string>>& heads) {
  double h = 0;
  for (const auto& hl : heads) h += HeadLineHeight(hl.first);
  return h;
}

// The height of the start of the block at line i that must stand on the
// same page as a heading before it: the captions and first rows of a table
// (and what follows a table of captions only), a whole graphic, the first
// lines of a text. Layout lines in between are passed over.
// Whether the rows from line i to the next keyword line are a heading of
// their own: each one bold text (" \xCEHDraufsicht"), the block closed by
// #END_OF_TEXT.
// A framed message (" \xCEH>>>  Fehler  <<<") is bold too, but it ends what
// stands before it: it is no heading.
bool Renderer::HeadingRows(std::size_t i) const {
  std::size_t rows = 0;
  for (; i < lines_.size() && !IsKeywordLine(lines_[i]); ++i, ++rows) {
    const std::string& l = lines_[i];
    const std::size_t at = l.find_first_not_of(' ');
    if (at == std::string::npos || l.compare(at, 2, "\xCEH") != 0 ||
        l.compare(at, 5, "\xCEH>>>") == 0)
      return false;
  }
  return rows > 0 && i < lines_.size() && lines_[i] == "#END_OF_TEXT";
}

// Whether the rows from line i to the next keyword line are a framed
// message: every row bold and opening with ">>>", the block closed.
bool Renderer::MessageRows(std::size_t i) const {
  std::size_t rows = 0;
  for (; i < lines_.size() && !IsKeywordLine(lines_[i]); ++i, ++rows) {
    const std::string& l = lines_[i];
    const std::size_t at = l.find_first_not_of(' ');
    if (at == std::string::npos || l.compare(at, 5, "\xCEH>>>") != 0) return false;
  }
  return rows > 0 && i < lines_.size() && lines_[i] == "#END_OF_TEXT";
}

// The room a framed message after the block that ends at line i needs on
// the page of that block's last row: its rows, or the space its writer
// reserves before it when that is more; 0 when no message follows (layout
// lines in between are passed over).
double Renderer::MessageAfter(std::size_t i) const {
  std::vector<double> n;
  double reserve = 0;
  while (i < lines_.size()) {
    const std::string& l = lines_[i];
    if (l.find_first_not_of(" \t") == std::string::npos) {
      ++i;
      continue;
    }
    if (!IsKeywordLine(l)) return 0;
    if (l == "#RESERVESPACE" && i + 1 < lines_.size() && ParseNumbers(lines_[i + 1], n) &&
        !n.empty()) {
      reserve = std::max(reserve, std::clamp(n[0], 0.0, kBottom - kTop));
      i += 2;
      continue;
    }
    if (l == "#SETFLAGS" || l == "#SETYPOS" || l == "#SETMARGINS" || l == "#SETMARGINSCHAR") {
      i += 2;
      continue;
    }
    if (l != "#SHOWTABLE" || i + 2 >= lines_.size()) return 0;
    // A block without captions: the count line "0 0 0", the layout line.
    if (!ParseNumbers(lines_[i + 1], n) || n.size() < 3 || n[0] != 0 || n[1] != 0 || n[2] != 0)
      return 0;
    if (!ParseNumbers(lines_[i + 2], n) || n.size() < 4 || (n.size() > 4 && n[4] > 0)) return 0;
    const std::size_t first = i + 3;
    if (!MessageRows(first)) return 0;
    std::size_t rows = 0;
    while (first + rows < lines_.size() && !IsKeywordLine(lines_[first + rows])) ++rows;
    return std::min(std::max(reserve, rows * kLine), kBottom - kTop);
  }
  return 0;
}

// The room of a short block whose rows start at line i: the block whole,
// at least two lines, and the framed message that follows it, which goes
// with it to the next page. A heading before the block asks for as much.
double Renderer::ShortBlockHeight(std::size_t i, std::size_t rows) const {
  const std::size_t end = i + rows;
  if (end < lines_.size() && lines_[end] == "#END_OF_TEXT") {
    const double message = MessageAfter(end + 1);
    if (message > 0) return rows * kLine + kBlockGap + message;
  }
  return std::max<std::size_t>(rows, 2) * kLine;
}

double Renderer::LeadHeight(std::size_t i, int depth) const {
  std::vector<double> n;
  auto numbers = [&](std::size_t at) { return at < lines_.size() && ParseNumbers(lines_[at], n); };
  // The moves of the position before the block (#SETYPOS: the writers
  // close the gap after a block), counted as the block will find them.
  double pre = 0;
  auto done = [&](double h) { return std::max(0.0, pre + h); };
  while (i < lines_.size()) {
    const std::string& l = lines_[i];
    if (l.find_first_not_of(" \t") == std::string::npos || !IsKeywordLine(l)) {
      ++i;
      continue;
    }
    if (l == "#SETYPOS" && numbers(i + 1) && !n.empty()) {
      const int mode = ToInt(n[0]);
      if ((mode == 1 || mode == 4) && n.size() > 1) pre += std::clamp(n[1], -(kBottom - kTop), kBottom - kTop);
      i += 2;
      continue;
    }
    if (l == "#SHOWTABLE") {
      std::size_t at = i + 1;
      if (!numbers(at) || n.size() < 3) return done(0);
      double h = 0;
      int counts[3];
      for (int k = 0; k < 3; ++k) counts[k] = ToInt(n[static_cast<std::size_t>(k)], 0, 100);
      const std::size_t head_count = static_cast<std::size_t>(counts[0] + counts[1] + counts[2]);
      ++at;
      for (int k = 0; k < 3; ++k) h += counts[k] * HeadLineHeight(k), at += counts[k];
      if (!numbers(at) || n.size() < 4) return done(h);
      int p = ToInt(n[0], 0, 100), q = ToInt(n[1], 0, 100);
      bool tabs = n.size() > 4 && n[4] > 0;
      ++at;
      if (tabs) ++at;
      std::size_t rows = 0;
      while (at + rows < lines_.size() && !IsKeywordLine(lines_[at + rows])) ++rows;
      // What the block asks for before it draws (Table), so that what heads
      // it asks for as much: plain caption lines alone; captions only and
      // the block after them; bold heading rows and the block after them; a
      // short block whole; the captions, column heads and first rows of a
      // table.
      if (rows == 0 && h > 0 && counts[0] + counts[1] == 0) return done(h);
      if (h > 0) h += kHeadGap;
      if (rows == 0 && h == 0)
        return done(depth < 3 ? std::max(2 * kLine, kBlockGap + LeadHeight(at + 1, depth + 1))
                              : 2 * kLine);
      if (rows == 0)
        return done(depth < 3 ? h + kBlockGap + LeadHeight(at + 1, depth + 1) : h);
      if (h == 0 && HeadingRows(at))
        return done(depth < 3 ? rows * kLine + kBlockGap + LeadHeight(at + rows + 1, depth + 1)
                              : rows * kLine);
      if (h == 0 && rows <= kKeptRows) return done(ShortBlockHeight(at, rows));
      if (h == 0) return done(2 * kLine);
      const double lead = std::min<double>(rows, std::min(p + q + 2.0, 6.0)) * kLine;
      return done(std::max(head_count * kLine + 2 * kLine, h + lead));
    }
    if (l == "#STRIPEGRAFIC") {
      // the caption lines and the first stripe
      std::size_t at = i + 1;
      double h = 0;
      for (int group = 0; group < 2; ++group) {
        if (!numbers(at) || n.size() < 3) return done(h);
        ++at;
        for (int k = 0; k < 3; ++k) {
          int c = ToInt(n[static_cast<std::size_t>(k)], 0, 100);
          h += c * HeadLineHeight(k), at += c;
        }
      }
      if (!numbers(at + 1) || n.empty()) return done(h);
      double first = n.size() >= 4 ? std::fabs(n[3] - n[2]) : n[0];
      return done(std::min(h + std::clamp(first * 0.01, 0.0, 2.0), kBottom - kTop));
    }
    if (l == "#SHOWGRAFIC") {
      std::size_t at = i + 1;
      double h = 0;
      for (int group = 0; group < 2; ++group) {
        if (!numbers(at) || n.size() < 3) return done(h);
        ++at;
        for (int k = 0; k < 3; ++k) {
          int c = ToInt(n[static_cast<std::size_t>(k)], 0, 100);
          h += c * HeadLineHeight(k), at += c;
        }
      }
      if (!numbers(at) || n.empty()) return done(h);
      bool extra = n[0] == -999 && n.size() >= 2 && (ToFlags(n[1]) & 0x10000);
      at += extra ? 2 : 1;
      if (!numbers(at) || n.size() < 4) return done(h);
      return done(std::min(h + std::fabs(n[3] - n[2]), kBottom - kTop));
    }
    if (l == "#RESERVESPACE" && numbers(i + 1) && !n.empty()) {
      // The space the writer reserves for what follows, or that block's own
      // start when it needs more.
      const double reserve = std::clamp(n[0], 0.0, kBottom - kTop);
      return done(depth < 3 ? std::max(reserve, LeadHeight(i + 2, depth + 1)) : reserve);
    }
    if (l == "#SHOWPARA" || l == "#SHOWTEXT") return done(2 * kLine);
    if (l == "#SHOWCON" || l == "#SHOWXYPLOT") return done(5.0);
    if (l == "#NEWPAGE" || l == "#END_OF_TEXT") return 0;
    ++i;  // a layout line and its operands
  }
  return 0;
}

namespace {

// One row cut to the cells [from, to) of a fixed-pitch table: the glyphs of
// those cells (blanks where a tab jumped), with every style code of the row
// kept in its place so that each glyph keeps its style; inline commands
// only when asked for.
std::string SliceRow(std::string_view text, const std::vector<int>& cell_of, int from, int to,
                     bool commands) {
  std::string out;
  int at = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xCE) {
      if (i + 1 >= text.size()) break;
      char code = text[i + 1];
      if (code == '{') {
        std::size_t close = text.find('}', i + 2);
        std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
        if (commands) out.append(text.substr(i, end - i));
        i = end - 1;
        continue;
      }
      if (code != 't') out.append(text.substr(i, 2));
      ++i;
      continue;
    }
    int cell = cell_of[i];
    if (cell < from || cell >= to) continue;
    for (; at < cell - from; ++at) out += ' ';
    out += static_cast<char>(c);
    ++at;
  }
  return out;
}

}  // namespace

namespace {

// Whether a row of a block heads the rows after it: its text, without
// markup, ends in a colon (" Anschluss Treppenlauf an Podest:").
bool LabelRow(std::string_view row) {
  const std::string text = StripMarkup(row);
  const std::size_t end = text.find_last_not_of(' ');
  return end != std::string::npos && text[end] == ':';
}

// Whether a row is a legend in the small style ("     \xCESAbkürzungen: o =
// oben"): under a label row it belongs to the label, not to what it heads.
bool LegendRow(std::string_view row) {
  const std::size_t at = row.find_first_not_of(' ');
  return at != std::string_view::npos && row.substr(at, 2) == "\xCES";
}

}  // namespace

// What must stand on this page before the block's captions are drawn: a
// legend alone its own lines; a heading of its own the start of what it
// heads; captions the column heads and first rows; a short block itself
// and the framed message after it. pos_ is the line after the layout line.
void Renderer::KeepTableStart(const std::vector<std::pair<int, std::string>>& heads,
                              const std::vector<double>& lay, bool old_form, bool caption_only,
                              int p, int q) {
  const double heads_h = HeadsHeight(heads);
  // Plain lines alone (a legend, a note) head nothing: they belong to what
  // stands above them.
  const bool heading = std::any_of(heads.begin(), heads.end(),
                                   [](const std::pair<int, std::string>& h) { return h.first < 2; });
  if (caption_only && !heads.empty() && !heading) {
    Ensure(std::min(heads_h, kBottom - kTop));
  } else if (caption_only && !heads.empty()) {
    // A heading of its own goes to the next page with the start of what it
    // heads.
    std::size_t next = old_form ? pos_ : pos_ + 1;
    Ensure(std::min(heads_h + kHeadGap + kBlockGap + LeadHeight(next, 0), kBottom - kTop));
  } else if (!heads.empty()) {
    // Captions stay with the column heads and the first rows.
    std::size_t rows = 0;
    for (std::size_t i = pos_; i < lines_.size() && !IsKeywordLine(lines_[i]); ++i) ++rows;
    double lead = std::min<double>(rows, std::min(p + q + 2.0, 6.0)) * kLine;
    Ensure(std::min(std::max(heads.size() * kLine + 2 * kLine, heads_h + kHeadGap + lead),
                    kBottom - kTop));
  } else if (!HeadingRows(pos_)) {
    // A short block goes to the next page whole, and with it the framed
    // message that follows it.
    std::size_t rows = 0, end = pos_;
    for (; end < lines_.size() && !IsKeywordLine(lines_[end]); ++end) ++rows;
    if (lay.size() > 4 && lay[4] > 0 && rows > 0) --rows;  // the line of tab positions
    Ensure(std::min(rows <= kKeptRows ? ShortBlockHeight(end - rows, rows) : 2 * kLine,
                    kBottom - kTop));
  }
}

// The n tab positions (cells) after the layout line, in order.
bool Renderer::ReadTabs(int n, std::vector<double>& tabs) {
  while (static_cast<int>(tabs.size()) < n) {
    std::vector<double> t;
    if (!NextNumbers(t) || t.empty()) return false;
    for (double v : t)
      if (static_cast<int>(tabs.size()) < n) tabs.push_back(std::clamp(v, -1e6, 1e6));
  }
  std::sort(tabs.begin(), tabs.end());
  return true;
}

namespace {

// The tab stop after x (cm) for cells of the given width.
std::function<double(double)> TabIn(const std::vector<double>& tabs, double cell) {
  return [&tabs, cell](double x) {
    for (double t : tabs)
      if (t * cell > x + 1e-6) return t * cell;
    return x + cell;
  };
}

}  // namespace

// The cell of every glyph of the rows in the regular table font, and the
// widest row in cells.
int Renderer::TableCells(const std::vector<std::string>& rows, const Font& f,
                         const std::vector<double>& tabs, std::vector<std::vector<int>>& cells) {
  cells.assign(rows.size(), {});
  int widest = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string& text = rows[r];
    cells[r].assign(text.size(), 0);
    int last = 0;
    std::function<bool(std::size_t, double)> at = [&](std::size_t i, double x) {
      int c = static_cast<int>(std::lround(std::min(x / kCell, 1e7)));
      cells[r][i] = c;
      if (text[i] != ' ') last = std::max(last, c + 1);
      return true;
    };
    MarkupSink sink;
    sink.at_byte = &at;
    Style st;
    RunMarkup(nullptr, text, 0, 0, f, st, false, sink, TabIn(tabs, kCell));
    widest = std::max(widest, last);
  }
  return widest;
}

// Draws the rows of a table (or of one part of it) in cells of `cell` cm:
// the head rows bold with a rule under the unit row, repeated on a page the
// table runs on to; the last row keeps the framed message after it, and a
// label row the row it heads.
void Renderer::DrawTableRows(const std::vector<std::string>& part, const TableForm& form,
                             double cell, const std::vector<double>& part_tabs,
                             int part_widest) {
  Font pf = form.font;
  pf.size = cell / kMonoAdvance;
  const double line_h = kLine * cell / kCell;
  const std::function<double(double)> tab = TabIn(part_tabs, cell);
  // The rule under the column heads spans the table's widest row, so that
  // it stays clear of a table set beside this one.
  double rule = part_widest > 0 ? std::min((part_widest + 1) * cell, Width()) : Width();
  double kept_cell = cell_;
  cell_ = cell;
  const int head_rows = form.p + form.q;
  auto draw_row = [&](int row, const std::string& text) {
    Style st;
    if (row < form.p) st.bold = st.line_bold = true;
    TextLine(text, pf, line_h, tab, st, false);
    if (row + 1 == head_rows) {
      cairo_t* cr = Cr();
      cairo_save(cr);
      cairo_set_line_width(cr, 0.015);
      cairo_move_to(cr, X0(), y_ - 0.03);
      cairo_line_to(cr, X0() + rule, y_ - 0.03);
      StrokeInDevice(cr);
      cairo_restore(cr);
    }
  };
  // A table that runs on to the next page repeats its head and unit rows
  // there, unless they would take a good part of the page themselves.
  const bool repeat = head_rows > 0 && head_rows < static_cast<int>(part.size()) &&
                      (head_rows + 1) * line_h < (kBottom - kTop) / 3;
  const int count = static_cast<int>(part.size());
  auto is_last = [&](int row) { return row + 1 == count && row >= head_rows; };
  // A label row heads the rows after it, and so does a legend row right
  // under a label: both keep the first row they head.
  std::function<bool(int)> is_label = [&](int row) {
    if (is_last(row) || row < head_rows) return false;
    const std::string& text = part[static_cast<std::size_t>(row)];
    return LabelRow(text) || (row > head_rows && LegendRow(text) && is_label(row - 1));
  };
  // The room a row needs: its line, the framed message after the last
  // row, and for a row that heads the rows after it (a label row) the
  // room of the next row as well.
  auto need_of = [&](int row) {
    double need = 0.0;
    for (; row < count; ++row) {
      need += line_h;
      if (is_last(row) && form.message_after > 0) need += kBlockGap + form.message_after;
      if (!is_label(row)) break;
    }
    return need;
  };
  for (int row = 0; row < count; ++row) {
    const bool last = is_last(row);
    const bool label = is_label(row);
    const double need = need_of(row);
    if (dirty_ && y_ + need > kBottom + 1e-6 &&
        (repeat ? row >= head_rows : (last || label) && need > line_h)) {
      NewPage();
      if (repeat)
        for (int h = 0; h < head_rows; ++h) draw_row(h, part[static_cast<std::size_t>(h)]);
    }
    const bool kept_heading = heading_;
    heading_ = heading_ || label;
    draw_row(row, part[static_cast<std::size_t>(row)]);
    heading_ = kept_heading;
  }
  cell_ = kept_cell;
}

// A table too wide even in the smaller font, split into parts one below the
// other, each repeating the key columns (the leading columns within a fifth
// of the text width: the number and coordinates of a point). Columns start
// at the tab positions, or where every row has a blank before a glyph.
void Renderer::DrawSplitTable(const std::vector<std::string>& rows,
                              const std::vector<std::vector<int>>& cells, int widest,
                              const std::vector<double>& tabs, const TableForm& form) {
  const double avail = Width();
  const double small_cell = kTextW / CharsOfStyle(8);  // the smaller table font
  std::vector<int> starts;
  for (double t : tabs) {
    int c = static_cast<int>(std::lround(t));
    if (c > 0 && c < widest) starts.push_back(c);
  }
  if (starts.empty()) {
    std::vector<char> blank(static_cast<std::size_t>(widest) + 1, 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t i = 0; i < rows[r].size(); ++i) {
        int c = cells[r][i];
        if (c >= 0 && c <= widest && rows[r][i] != ' ' && static_cast<unsigned char>(rows[r][i]) != 0xCE)
          blank[static_cast<std::size_t>(c)] = 0;
      }
    for (int c = 1; c < widest; ++c)
      if (blank[static_cast<std::size_t>(c) - 1] && !blank[static_cast<std::size_t>(c)]) starts.push_back(c);
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  int key_end = 0;
  for (int c : starts)
    if (c <= avail / kCell / 5) key_end = c;
  if (key_end == 0 && !starts.empty() && starts[0] <= widest / 2) key_end = starts[0];
  std::vector<int> bounds = {key_end};
  for (int c : starts)
    if (c > key_end) bounds.push_back(c);
  bounds.push_back(widest);
  double cell = kCell;
  int widest_column = 0;
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k)
    widest_column = std::max(widest_column, bounds[k + 1] - bounds[k]);
  if ((key_end + widest_column) * kCell > avail) cell = small_cell;
  const int fit = std::max(1, static_cast<int>(avail / cell + 1e-6));
  std::size_t k = 0;
  bool first = true;
  while (k + 1 < bounds.size()) {
    int from = bounds[k], to = bounds[k + 1];
    std::size_t next = k + 1;
    while (next + 1 < bounds.size() && key_end + bounds[next + 1] - from <= fit) to = bounds[++next];
    std::vector<std::string> part;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string row = SliceRow(rows[r], cells[r], 0, key_end, true);
      row.append(static_cast<std::size_t>(std::max(0, key_end - static_cast<int>(
                                                             StripMarkup(row).size()))), ' ');
      row += SliceRow(rows[r], cells[r], from, to, false);
      part.push_back(row);
    }
    std::vector<double> part_tabs;
    for (double t : tabs)
      if (t <= key_end) part_tabs.push_back(t);
      else if (t > from && t < to) part_tabs.push_back(t - from + key_end);
    if (!first) {
      Advance(kBlockGap / 2);
      Ensure(std::min(static_cast<double>(form.p + form.q + 2), static_cast<double>(part.size())) *
             kLine);
    }
    DrawTableRows(part, form, cell, part_tabs, key_end + to - from);
    first = false;
    k = next;
  }
}

bool Renderer::Table() {
  std::vector<std::pair<int, std::string>> heads;
  if (!HeadLines(heads)) return false;
  std::vector<double> lay;
  if (!NextNumbers(lay) || lay.size() < 4) return false;
  // The old one-line form, and the line " 0 0 0 0 0" that ends a table of
  // captions only.
  bool old_form = (lay.size() == 4 && lay[2] == 0 && lay[3] == 0) ||
                  (lay.size() == 5 && std::all_of(lay.begin(), lay.end(), [](double v) { return v == 0; }));
  bool caption_only = old_form || (!AtEnd() && Peek() == "#END_OF_TEXT");
  // Head and unit lines are counted in rows; far more than a table holds
  // means every row.
  TableForm form;
  form.p = ToInt(lay[0], 0, 100000);
  form.q = ToInt(lay[1], 0, 100000);
  KeepTableStart(heads, lay, old_form, caption_only, form.p, form.q);
  DrawHeadLines(heads);
  if (!heads.empty()) Advance(kHeadGap);
  if (old_form) {  // old one-line form
    Advance(kBlockGap);
    return true;
  }
  int n = lay.size() > 4 ? ToInt(lay[4]) : 0;
  if (n < 0 || n > 100) return false;
  std::vector<double> tabs;
  if (!ReadTabs(n, tabs)) return false;
  std::vector<std::string> rows;
  const bool heading_rows = heads.empty() && HeadingRows(pos_);
  while (!AtEnd() && !IsKeywordLine(Peek())) rows.push_back(TextOfLine(lines_[pos_++]));
  bool closed = !AtEnd() && Peek() == "#END_OF_TEXT";
  if (closed) ++pos_;
  // A framed message after a longer block takes the block's last row with
  // it to the next page: the message never opens a page on its own.
  form.message_after =
      closed && (!heads.empty() || rows.size() > kKeptRows) ? MessageAfter(pos_) : 0.0;
  // A block of bold heading rows only (" \xCEHAnsicht") heads what follows
  // it as a caption does: both go to the next page together.
  if (heading_rows)
    Ensure(std::min(rows.size() * kLine + kBlockGap + LeadHeight(pos_, 0), kBottom - kTop));
  heading_ = heading_rows;

  form.font.mono = true;
  form.font.size = kCell / kMonoAdvance;
  std::vector<std::vector<int>> cells;
  const int widest = TableCells(rows, form.font, tabs, cells);
  const double avail = Width();
  const double small_cell = kTextW / CharsOfStyle(8);  // the smaller table font
  if (widest * kCell <= avail + 1e-6) {
    DrawTableRows(rows, form, kCell, tabs, widest);
  } else if (widest * small_cell <= avail + 1e-6) {
    DrawTableRows(rows, form, small_cell, tabs, widest);
  } else if (rows.size() == 1 && form.p + form.q == 0 && tabs.empty()) {
    // One line without columns (a note, a reason) wraps at blanks as running
    // text does: its words are no columns to split it into.
    const double kept_cell = cell_;
    cell_ = kCell;
    Style st;
    TextLine(rows[0], form.font, kLine, TabIn(tabs, kCell), st, true);
    cell_ = kept_cell;
  } else {
    DrawSplitTable(rows, cells, widest, tabs, form);
  }
  heading_ = false;
  if (!closed) return false;
  Advance(kBlockGap);
  return true;
}

bool Renderer::Text() {
  Font f;
  f.size = kTextW / CharsOfStyle(7) / kSansAdvance;
  for (;;) {
    if (AtEnd() || IsKeywordLine(Peek())) {
      if (!AtEnd() && Peek() == "#END_OF_TEXT") {
        ++pos_;
        return true;
      }
      return false;
    }
    std::string text = TextOfLine(Peek());
    ++pos_;
    Style st;
    TextLine(text, f, kLine, nullptr, st, true);
  }
}

bool Renderer::Para() {
  for (;;) {
    // format record
    std::vector<double> n;
    if (!NextNumbers(n) || n.size() != 1) return false;
    unsigned flags = ToFlags(n[0]);
    if (flags & 0x3) return false;  // writer call-back lines cannot be read
    if (!NextNumbers(n) || n.size() != 1) return false;
    int style = ToInt(n[0]);
    double cell = kTextW / CharsOfStyle(style);
    auto length = [&](double code, double v) { return code == 1 ? v : v * cell; };
    double before = 0, indent = 0, factor = 1;
    std::vector<double> tabs;
    double interval = 0;
    if (flags & 0x10) {
      if (!NextNumbers(n) || n.size() != 2) return false;
      before = n[1];  // vertical spaces are centimetres
    }
    if (flags & 0x20) {
      if (!NextNumbers(n) || n.size() != 4) return false;
      indent = length(n[0], n[1]);
    }
    if (flags & 0x40) {
      if (!NextNumbers(n) || n.empty()) return false;
      if (n[0] == 2) {
        if (!NextNumbers(n) || n.size() != 2) return false;
        interval = length(n[0], n[1]);
      } else {
        if (n.size() != 2 || n[1] < 0 || n[1] > 100) return false;
        int count = static_cast<int>(n[1]);
        for (int i = 0; i < count; ++i) {
          if (!NextNumbers(n) || n.size() != 2) return false;
          tabs.push_back(length(n[0], n[1]));
        }
      }
    }
    if (flags & 0x400) {
      if (!NextNumbers(n) || n.size() != 1) return false;
      factor = std::clamp(n[0], 0.5, 5.0);
    }
    if (flags & 0x800) {
      if (!NextNumbers(n) || n.size() != 2) return false;
    }
    if (flags & 0x200) {
      if (!NextNumbers(n) || n.size() != 2) return false;
    }
    if (!NextNumbers(n) || n.size() != 1 || n[0] != -1) return false;
    // text of the run
    Font f;
    f.size = cell / kSansAdvance;
    double line_h = (style == 5 ? 0.5 : CharsOfStyle(style) > 106 ? kSmallLine : kLine) * factor;
    std::sort(tabs.begin(), tabs.end());
    auto tab = [tabs, interval, cell](double x) {
      for (double t : tabs)
        if (t > x + 1e-6) return t;
      if (interval > 0) return (std::floor(x / interval + 1e-6) + 1) * interval;
      return x + 4 * cell;
    };
    y_ += before;
    Margins kept = margins_;
    margins_.left += indent;
    Style st;
    for (;;) {
      if (AtEnd() || IsKeywordLine(Peek())) break;
      std::string text = TextOfLine(Peek());
      ++pos_;
      TextLine(text, f, line_h, tab, st, true);
    }
    margins_ = kept;
    if (AtEnd() || Peek() != "#END_OF_TEXT") return false;
    ++pos_;
    // separator
    if (!NextNumbers(n) || n.size() != 1) return false;
    unsigned sep = ToFlags(n[0]);
    if (sep & 0x1000) {
      if (!NextNumbers(n) || n.size() != 2) return false;
      y_ += n[1];
      max_y_ = std::max(max_y_, y_);
    }
    if (!(sep & 0x4)) {
      if (!NextNumbers(n) || n.size() != 1 || n[0] != -1) return false;
      return true;
    }
  }
}

// ---- graphics -----------------------------------------------------------

// Fill patterns 0 to 64; any other number leaves the pattern as it was.
bool ValidPattern(double p) { return p >= 0 && p <= 64; }

// Device units (points) a drawing may reach beyond the page before it is cut.
constexpr double kPageSlack = 1.0 * kPtPerCm;

// Cuts the segment to the page (with some slack) in device space; false when
// nothing of it is on the page. Lines far off the page would otherwise cost
// the time and memory of every dash along them.
bool ClipToPage(cairo_t* cr, double& x1, double& y1, double& x2, double& y2) {
  double ax = x1, ay = y1, bx = x2, by = y2;
  cairo_user_to_device(cr, &ax, &ay);
  cairo_user_to_device(cr, &bx, &by);
  const double lo_x = -kPageSlack, hi_x = kPageW * kPtPerCm + kPageSlack;
  const double lo_y = -kPageSlack, hi_y = kPageH * kPtPerCm + kPageSlack;
  double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  auto edge = [&](double p, double q) {  // Liang-Barsky
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!edge(-dx, ax - lo_x) || !edge(dx, hi_x - ax) || !edge(-dy, ay - lo_y) ||
      !edge(dy, hi_y - ay))
    return false;
  if (t0 > 0 || t1 < 1) {
    double cx = ax + t0 * dx, cy = ay + t0 * dy, ex = ax + t1 * dx, ey = ay + t1 * dy;
    cairo_device_to_user(cr, &cx, &cy);
    cairo_device_to_user(cr, &ex, &ey);
    x1 = cx, y1 = cy, x2 = ex, y2 = ey;
  }
  return true;
}

// A straight line as a path, cut to the page; the caller strokes it.
void SegmentPath(cairo_t* cr, double x1, double y1, double x2, double y2) {
  if (!ClipToPage(cr, x1, y1, x2, y2)) return;
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
}

void StrokeSegment(cairo_t* cr, double x1, double y1, double x2, double y2) {
  SegmentPath(cr, x1, y1, x2, y2);
  StrokeInDevice(cr);
}

// The radius in device units of a circle of radius r in user space.
double DeviceRadius(cairo_t* cr, double r) {
  double ax = r, ay = 0, bx = 0, by = r;
  cairo_user_to_device_distance(cr, &ax, &ay);
  cairo_user_to_device_distance(cr, &bx, &by);
  return std::max(std::hypot(ax, ay), std::hypot(bx, by));
}

// Circles larger than a few pages, or wholly off the page, are left out:
// cairo would cut them into ever more pieces.
constexpr double kMaxDeviceRadius = 1e5;

bool ArcOnPage(cairo_t* cr, double cx, double cy, double r) {
  double rd = DeviceRadius(cr, r);
  if (!std::isfinite(rd) || rd > kMaxDeviceRadius) return false;
  double dx = cx, dy = cy;
  cairo_user_to_device(cr, &dx, &dy);
  return dx + rd > -kPageSlack && dx - rd < kPageW * kPtPerCm + kPageSlack &&
         dy + rd > -kPageSlack && dy - rd < kPageH * kPtPerCm + kPageSlack;
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  if (!ArcOnPage(cr, cx, cy, r)) return;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// The outline of a filled area through its k corners (x and y in turn).
// A fill closes an outline itself, so it is left open and the PDF gets
// neither the closing nor the move back to its start; only an
// axis-parallel rectangle is closed, which cairo then writes as one
// rectangle when it is the whole path (alone).
void FillOutline(cairo_t* cr, const double* xy, std::size_t k, bool alone = true) {
  for (std::size_t i = 0; i < k; ++i) (i ? cairo_line_to : cairo_move_to)(cr, xy[2 * i], xy[2 * i + 1]);
  if (k != 4 || !alone) return;
  const double* p = xy;
  if ((p[0] == p[2] && p[3] == p[5] && p[4] == p[6] && p[7] == p[1]) ||
      (p[1] == p[3] && p[2] == p[4] && p[5] == p[7] && p[6] == p[0]))
    cairo_close_path(cr);
}

void Renderer::Fill(cairo_t* cr, const GState& gs) {
  Rgb c = gs.fill_set ? gs.fill : gs.colour;
  int p = std::clamp(gs.pattern, 0, 64);
  cairo_save(cr);
  if (p <= 0) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (p <= 32) {
    // 1 solid, 2..32 lighter tints of the colour
    double a = 1.0 - (p - 1) / 32.0;
    cairo_set_source_rgb(cr, 1 - (1 - c.r) * a, 1 - (1 - c.g) * a, 1 - (1 - c.b) * a);
    cairo_fill(cr);
  } else {
    // 33..64 hatchings in the colour, closer for higher numbers, over the
    // part of the area that lies on the page
    double x1, y1, x2, y2, cx1, cy1, cx2, cy2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_clip(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    x1 = std::max(x1, cx1), y1 = std::max(y1, cy1), x2 = std::min(x2, cx2), y2 = std::min(y2, cy2);
    double step = 0.05 + (64 - p) * 0.01;
    double h = y2 - y1;
    if (!(x2 > x1) || !(h > 0) || !std::isfinite(x2 - x1 + h)) {
      cairo_restore(cr);
      return;
    }
    // At most some thousand lines, whatever the scale of the drawing.
    step = std::max(step, (x2 - x1 + h) / 4000);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 0.008);
    for (double x = x1 - h; x < x2; x += step) {
      cairo_move_to(cr, x, y2);
      cairo_line_to(cr, x + h, y1);
    }
    if (p % 2 == 0)
      for (double x = x1; x < x2 + h; x += step) {
        cairo_move_to(cr, x, y2);
        cairo_line_to(cr, x - h, y1);
      }
    StrokeInDevice(cr);
  }
  cairo_restore(cr);
}

void Renderer::DrawText(cairo_t* cr, const GState& gs, double x, double y, int code,
                        bool rotated, const std::string& text) {
  Font f;
  f.size = gs.text_h / 0.73;
  double w = MeasureMarkup(text, f, Style{});
  double h = gs.text_h;
  int c = code % 65536;
  bool vertical = false;
  if (c >= 456) {
    vertical = true;
    c -= 256;
  }
  int a = c >= 200 ? c - 200 : c;
  double dx = 0, dy = h;  // default: upper left at the point
  if (code >= 0) {
    int hz = a & 7, vt = a & 24;
    dx = hz == 2 ? -w / 2 : hz == 4 ? -w : 0;
    dy = vt == 8 ? h / 2 : vt >= 16 ? h : 0;
  }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  double angle = rotated ? gs.angle : 0;
  if (vertical) angle += 90;
  cairo_rotate(cr, -angle * M_PI / 180.0);
  cairo_set_source_rgb(cr, gs.colour.r, gs.colour.g, gs.colour.b);
  Style st;
  MarkupSink counted;
  counted.outside = &outside_;
  RunMarkup(cr, text, dx, dy, f, st, true, counted, nullptr);
  cairo_restore(cr);
}

void Renderer::BuiltinSymbol(cairo_t* cr, double x, double y, const std::string& name) {
  cairo_save(cr);
  cairo_set_line_width(cr, 0.02);
  double s = 0.3;
  cairo_rectangle(cr, x, y, s, s);
  if (name == "Global_Node_Mask") {
    cairo_new_path(cr);
    cairo_arc(cr, x + s / 2, y + s / 2, s / 2, 0, 2 * M_PI);
    StrokeInDevice(cr);
    cairo_arc(cr, x + s / 2, y + s / 2, s / 6, 0, 2 * M_PI);
    cairo_fill(cr);
  } else {
    StrokeInDevice(cr);
    if (name == "Okay_Box") {
      cairo_move_to(cr, x + 0.06, y + 0.15);
      cairo_line_to(cr, x + 0.13, y + 0.24);
      cairo_line_to(cr, x + 0.26, y + 0.05);
      StrokeInDevice(cr);
    }
  }
  cairo_restore(cr);
}

// Minimal BMP decoder (1, 4, 8, 24 and 32 bit, uncompressed).
cairo_surface_t* DecodeBmp(const std::vector<unsigned char>& d) {
  auto u16 = [&](std::size_t o) { return o + 2 <= d.size() ? d[o] | d[o + 1] << 8 : 0; };
  auto u32 = [&](std::size_t o) -> uint32_t {
    return o + 4 <= d.size() ? d[o] | d[o + 1] << 8 | d[o + 2] << 16 | uint32_t(d[o + 3]) << 24 : 0;
  };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return nullptr;
  uint32_t off = u32(10), hsize = u32(14);
  int32_t w = static_cast<int32_t>(u32(18)), h = static_cast<int32_t>(u32(22));
  int bpp = u16(28);
  if (u32(30) != 0 || w <= 0 || w > 10000 || h == 0 || std::abs(h) > 10000) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  bool top_down = h < 0;
  h = std::abs(h);
  std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  if (off + stride * h > d.size()) return nullptr;
  std::size_t pal = 14 + hsize;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* px = cairo_image_surface_get_data(s);
  int ostride = cairo_image_surface_get_stride(s);
  for (int row = 0; row < h; ++row) {
    const unsigned char* src = &d[off + stride * (top_down ? row : h - 1 - row)];
    uint32_t* dst = reinterpret_cast<uint32_t*>(px + row * ostride);
    for (int col = 0; col < w; ++col) {
      uint32_t r = 0, g = 0, b = 0;
      if (bpp >= 24) {
        const unsigned char* q = src + col * (bpp / 8);
        b = q[0], g = q[1], r = q[2];
      } else {
        int idx = bpp == 8 ? src[col] : bpp == 4 ? (src[col / 2] >> (col % 2 ? 0 : 4)) & 15
                                                 : (src[col / 8] >> (7 - col % 8)) & 1;
        std::size_t e = pal + 4 * idx;
        if (e + 3 < d.size()) b = d[e], g = d[e + 1], r = d[e + 2];
      }
      dst[col] = r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Reads a picture or symbol file of the resource folders. Only names that
// resolve inside a resource folder to a regular file are opened (no device,
// no pipe, no link out of the folder); a refused name is reported once per
// document and counted as a fault. False when the file cannot be read;
// refused_ tells a refused name from a missing file.
bool Renderer::Resource(const std::string& name, std::string& out) {
  out.clear();
  refused_ = false;
  std::string path = ResolveResource(name);
  bool inside = false;
  if (!path.empty()) {
    char* real = realpath(path.c_str(), nullptr);
    if (real) {
      std::string r = real;
      std::free(real);
      for (const auto& dir : GetConfig().resource_dirs) {
        char* d = realpath(dir.c_str(), nullptr);
        if (!d) continue;
        std::string base = d;
        std::free(d);
        if (base.empty() || base.back() != '/') base += '/';
        if (r.compare(0, base.size(), base) == 0) inside = true;
      }
      path = r;
    } else {
      return false;  // not there
    }
  } else {
    // A name that would find a file of its own outside the folders.
    std::string n = name;
    for (char& c : n)
      if (c == '\\') c = '/';
    bool absolute = !n.empty() && (n[0] == '/' || (n.size() > 1 && n[1] == ':'));
    bool up = ("/" + n + "/").find("/../") != std::string::npos;
    if (!absolute && !up) return false;  // simply not found
  }
  if (!path.empty() && inside) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (64 << 20);
    if (ok) {
      out.resize(static_cast<std::size_t>(st.st_size));
      std::size_t got = 0;
      while (got < out.size()) {
        ssize_t r = read(fd, out.data() + got, out.size() - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
      }
      out.resize(got);
    }
    close(fd);
    if (ok) return true;
  }
  refused_ = true;
  ++faults_;
  std::string msg = "resource refused: " + cp850::ViewerToUtf8(name);
  if (std::find(notices_.begin(), notices_.end(), msg) == notices_.end()) notices_.push_back(msg);
  return false;
}

bool Renderer::Picture(cairo_t* cr, const std::vector<double>& n, const std::string& name) {
  unsigned flags = ToFlags(n[1]);
  double x = n[2], y = n[3];
  std::size_t k = 4;
  double res = 300;
  if (flags & 0x30) res = k < n.size() ? n[k++] : 300;
  if (flags & 0x1) k += 2;
  double bw = 0, bh = 0;
  if (flags & 0xE) {
    if (k + 1 < n.size()) bw = n[k], bh = n[k + 1];
  }
  std::vector<unsigned char> bytes;
  if (flags & 0x1000) {
    if (AtEnd() || Peek().empty() || Peek()[0] != '{') return false;
    std::string hex;
    for (;;) {
      if (AtEnd() || IsKeywordLine(Peek())) return false;
      std::string l = Peek();
      ++pos_;
      hex += l;
      if (l.find('}') != std::string::npos) break;
      if (hex.size() > (64u << 20)) return false;
    }
    for (std::size_t i = 0; i < hex.size(); ++i) {
      auto hv = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      };
      int a = hv(hex[i]);
      if (a < 0) continue;
      if (i + 1 >= hex.size() || hv(hex[i + 1]) < 0) return false;
      bytes.push_back(static_cast<unsigned char>(a * 16 + hv(hex[i + 1])));
      ++i;
    }
  } else {
    std::string data;
    if (!Resource(name, data)) {
      if (refused_) return true;  // a name that may not be opened draws nothing
    }
    bytes.assign(data.begin(), data.end());
  }
  cairo_surface_t* img = DecodeBmp(bytes);
  cairo_save(cr);
  if (!img) {
    // A missing picture: a crossed frame.
    double w = bw > 0 ? bw : 2, h = bh > 0 ? bh : 2;
    cairo_set_line_width(cr, 0.01);
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    StrokeInDevice(cr);
    cairo_restore(cr);
    return true;
  }
  double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  if (res <= 0) res = 300;
  double w = iw / res * 2.54, h = ih / res * 2.54;
  if (bw > 0 && bh > 0) {
    double s = std::min(bw / w, bh / h);
    w *= s, h *= s;
  }
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / iw, h / ih);
  cairo_set_source_surface(cr, img, 0, 0);
  // Enlarged pictures keep their pixels sharp.
  if (w / iw * 100 / 2.54 > 1.0) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
  return true;
}

// Symbols: "OCM 1 w h" then drawing records in centimetres, x to the
// right and y downwards from the symbol's upper left corner, then "-1".
bool Renderer::Symbol(cairo_t* cr, GState& gs, double x, double y, const std::string& name) {
  std::string file = name;
  const std::string font = "%FONT%";
  if (file.compare(0, font.size(), font) == 0) file = file.substr(font.size());
  while (!file.empty() && (file[0] == '\\' || file[0] == '/')) file.erase(0, 1);
  std::string data;
  if (file.empty() || !Resource("symbols\\" + file, data)) {
    if (!refused_) BuiltinSymbol(cr, x, y, "Empty_Box");
    return true;
  }
  std::vector<double> n;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  GState local = gs;
  int count = 0;
  std::size_t start = 0;
  while (start < data.size() && count++ < 10000) {
    std::size_t nl = data.find('\n', start);
    std::string_view line(data.data() + start,
                          (nl == std::string::npos ? data.size() : nl) - start);
    start = nl == std::string::npos ? data.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ParseNumbers(line, n) || n.empty()) continue;
    int code = ToInt(n[0]);
    if (code == -1) break;
    if (code == 1 && n.size() >= 5) {
      cairo_set_line_width(cr, local.width);
      StrokeSegment(cr, n[1], n[2], n[3], n[4]);
    } else if (code == 6 && n.size() >= 2) {
      if (n[1] > 0 && n[1] < 2) local.width = n[1];
    } else if (code == 18 && n.size() >= 2) {
      // k points need 2 k numbers after the count
      if (n[1] < 2 || n[1] > static_cast<double>((n.size() - 2) / 2)) continue;
      std::size_t k = static_cast<std::size_t>(n[1]);
      FillOutline(cr, n.data() + 2, k);
      Fill(cr, local);
      cairo_new_path(cr);
    } else if (code == 20 && n.size() >= 2) {
      if (ValidPattern(n[1])) local.pattern = ToInt(n[1]);
    } else if (code == 19 && n.size() >= 4) {
      // circle in symbols: 19 cx cy r
      cairo_set_line_width(cr, local.width);
      Circle(cr, n[1], n[2], std::fabs(n[3]));
      StrokeInDevice(cr);
    } else if (code == 50 && n.size() >= 4) {
      local.colour = {std::clamp(n[1], 0.0, 255.0) / 255, std::clamp(n[2], 0.0, 255.0) / 255,
                      std::clamp(n[3], 0.0, 255.0) / 255};
      cairo_set_source_rgb(cr, local.colour.r, local.colour.g, local.colour.b);
    }
  }
  cairo_restore(cr);
  return true;
}

// Splits a record into its numbers and its text between 0xAE and 0xAF.
bool SplitRecord(const std::string& line, std::vector<double>& nums, std::string& text,
                 bool& has_text) {
  std::size_t open = line.find('\xAE');
  has_text = open != std::string::npos;
  const std::string_view head = std::string_view(line).substr(0, open);
  if (has_text) {
    std::size_t close = line.find('\xAF', open + 1);
    text = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  return ParseNumbers(head, nums);
}

// The head of a graphic block: its caption lines and the paper extents of
// the drawing in centimetres (x1 to x2 from the left, y1 and y2 in either
// order).
struct Renderer::GraficHead {
  std::vector<std::pair<int, std::string>> heads;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double unit = 1;  // centimetres of one drawing unit
};

// Where a graphic stands on the page: the top left corner of its drawing,
// the scale from paper centimetres to the page and the drawing's extents
// before scaling.
struct Renderer::GraficPlace {
  double top = 0, left = 0, scale = 1, w = 0, h = 0;
};

// The records of one graphic block drawn in turn: the drawing state of the
// records, the pending line path and the shaded mesh of a contour plot.
class Renderer::GraficPainter {
 public:
  GraficPainter(Renderer& r, cairo_t* cr, const GraficHead& head) : r_(r), cr_(cr) {
    // paper centimetres of the drawing to the page
    const double u = head.unit;
    const double sx = head.x2 > head.x1 ? u : -u, sy = head.y2 > head.y1 ? -u : u;
    if (head.y2 > head.y1) cairo_matrix_init(&m_, sx, 0, 0, sy, -sx * head.x1, head.y2 * u);
    else cairo_matrix_init(&m_, sx, 0, 0, u, -sx * head.x1, -std::min(head.y1, head.y2) * u);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  }

  // Draws records up to the next keyword line. False when a record cannot
  // be read (the renderer stands at it, or past it for a record that is
  // too short).
  bool Run();
  // Strokes and paints what is pending and closes the groups left open.
  void Finish() {
    StrokeLines();
    PaintMesh();
    for (; !groups_.empty(); groups_.pop_back()) cairo_restore(cr_);
  }
  bool Ended() const { return ended_; }
  // Texts of records 2 and 3 stand on their base line at the point (the
  // stripes of a stripe graphic) instead of hanging from it.
  void TextsOnBaseLine() { text_code_ = 0; }
  // The value range of a contour plot, when the graphic has one.
  bool HasScale() const { return has_scale_; }
  double ScaleLo() const { return scale_lo_; }
  double ScaleHi() const { return scale_hi_; }
  // The smallest and largest value of the shaded areas (lo > hi: none).
  double DrawnLo() const { return drawn_lo_; }
  double DrawnHi() const { return drawn_hi_; }

 private:
  struct Quad {
    double x[4], y[4];
  };

  void P(double x, double y, double& px, double& py) const {
    px = x, py = y;
    cairo_matrix_transform_point(&m_, &px, &py);
  }
  void Stroke(const GState& gs) {
    cairo_set_source_rgb(cr_, gs.colour.r, gs.colour.g, gs.colour.b);
    cairo_set_line_width(cr_, gs.width);
    cairo_set_dash(cr_, gs.dash.empty() ? nullptr : gs.dash.data(), static_cast<int>(gs.dash.size()), 0);
    StrokeInDevice(cr_);
  }
  // Line records drawn in one colour, width and dash pattern are stroked
  // as one path, up to the next record that draws something else (which
  // must stand above them) or the next line in another state. Records that
  // only set the state leave them pending.
  static bool SameStroke(const GState& a, const GState& b) {
    return a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b &&
           a.width == b.width && a.dash == b.dash;
  }
  void StrokeLines() {
    if (lines_pending_) Stroke(pending_);
    lines_pending_ = false;
  }
  // Records that draw (and so go above the lines before them).
  static bool Draws(int code) {
    switch (code) {
      case 2: case 3: case 9: case 10: case 18: case 19: case 24: case 45: case 74: case 75:
        return true;
      default:
        return false;
    }
  }
  void PaintMesh();
  static bool JoinQuad(Quad& a, const Quad& b);
  bool NamedRecord(const std::string& line);
  static int SetState(GState& gs, const std::vector<double>& n);
  bool Record(std::vector<double>& n, const std::string& text);
  bool Line(std::vector<double>& n);
  bool Polygon(std::vector<double>& n);
  bool HiddenByNext(const std::vector<double>& poly);
  bool Arc(const std::vector<double>& n);
  bool Shaded(const std::vector<double>& n);

  Renderer& r_;
  cairo_t* cr_;
  cairo_matrix_t m_;
  GState gs_;
  std::vector<GState> groups_;
  bool lines_pending_ = false;
  GState pending_;             // the state the pending lines are stroked in
  double end_x_ = 0, end_y_ = 0;  // where the last pending line ends
  bool ended_ = false;
  std::size_t skip_line_ = std::string::npos;  // a line record left out (HiddenByNext)
  int text_code_ = -1;
  cairo_pattern_t* mesh_ = nullptr;
  int patches_ = 0;
  std::map<std::array<double, 3>, std::vector<Quad>> plain_;
  bool has_scale_ = false;
  double scale_lo_ = 0, scale_hi_ = 0;
  double drawn_lo_ = HUGE_VAL, drawn_hi_ = -HUGE_VAL;
};

void Renderer::GraficPainter::PaintMesh() {
  for (const auto& [rgb, quads] : plain_) {
    cairo_set_source_rgb(cr_, rgb[0], rgb[1], rgb[2]);
    for (const Quad& q : quads) {
      const double xy[8] = {q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3]};
      FillOutline(cr_, xy, 4, quads.size() == 1);
    }
    cairo_fill(cr_);
  }
  plain_.clear();
  if (mesh_) {
    cairo_set_source(cr_, mesh_);
    cairo_paint(cr_);
    cairo_pattern_destroy(mesh_);
    mesh_ = nullptr;
  }
  patches_ = 0;
}

bool Renderer::GraficPainter::Run() {
  std::vector<double> n;
  while (!r_.AtEnd()) {
    const std::string& line = r_.Peek();
    if (IsKeywordLine(line)) break;
    if (r_.pos_++ == skip_line_) continue;
    std::string text;
    bool has_text = false;
    if (!SplitRecord(line, n, text, has_text)) {
      if (NamedRecord(line)) continue;
      r_.pos_--;
      return false;
    }
    if (n.empty()) continue;
    if (!Record(n, text)) return false;
    if (ended_) break;
  }
  return true;
}

// Records with a symbol name: 27 (a symbol file) and 34 (a symbol of the
// renderer's own). True also for a blank line.
bool Renderer::GraficPainter::NamedRecord(const std::string& l) {
  std::vector<double> head;
  std::size_t s = l.find_first_not_of(' ');
  if (s == std::string::npos) return true;
  int code = ToInt(std::strtod(l.c_str() + s, nullptr));
  std::size_t last = l.find_last_of(' ');
  if ((code != 27 && code != 34) || last == std::string::npos ||
      !ParseNumbers(l.substr(0, last), head) || head.size() < 3)
    return false;
  double px, py;
  P(head[1], head[2], px, py);
  std::string name = l.substr(last + 1);
  StrokeLines();
  PaintMesh();
  if (code == 27) r_.Symbol(cr_, gs_, px, py, name);
  else r_.BuiltinSymbol(cr_, px, py, name);
  return true;
}

// Records that only set the drawing state: 1 when n is one and gs took
// it, 0 when it is one but too short, -1 for any other record.
int Renderer::GraficPainter::SetState(GState& gs, const std::vector<double>& n) {
  auto need = [&](std::size_t k) { return n.size() >= k; };
  switch (ToInt(n[0])) {
    case 4: {
      static const double widths[] = {0.01, 0.015, 0.025, 0.02, 0.035};
      int pen = need(2) ? ToInt(n[1], 0, 4) : 1;
      gs.width = widths[std::clamp(pen, 0, 4)];
      return 1;
    }
    case 6: if (need(2) && n[1] > 0 && n[1] < 2) gs.width = n[1]; return 1;
    case 13: if (need(2) && n[1] > 0 && n[1] < 10) gs.text_h = n[1]; return 1;
    case 14: if (need(2)) gs.angle = n[1]; return 1;
    case 20: if (need(2) && ValidPattern(n[1])) gs.pattern = ToInt(n[1]); return 1;
    case 38: {
      gs.dash.clear();
      int k = need(2) ? ToInt(n[1], 0, 64) : 0;
      for (int i = 0; i < k && 2 + i < static_cast<int>(n.size()); ++i)
        if (n[2 + i] > 0) gs.dash.push_back(std::clamp(n[2 + i], 0.001, 100.0));
      if (gs.dash.size() % 2) gs.dash.push_back(gs.dash.back());
      return 1;
    }
    case 50:
      if (!need(4)) return 0;
      gs.colour = {std::clamp(n[1], 0.0, 255.0) / 255, std::clamp(n[2], 0.0, 255.0) / 255,
                   std::clamp(n[3], 0.0, 255.0) / 255};
      gs.fill = gs.colour;
      gs.fill_set = true;
      return 1;
    case 51:
      if (!need(4)) return 0;
      gs.colour2 = {n[1] / 255, n[2] / 255, n[3] / 255};
      return 1;
    case 62:
      if (need(2)) gs.fill = NumberedColour(ToInt(n[1], -1, 65)), gs.fill_set = true;
      return 1;
    case 60: gs.fill_set = false; return 1;
    default:
      return -1;
  }
}

// One numbered record; false when it is too short or cannot be drawn.
bool Renderer::GraficPainter::Record(std::vector<double>& n, const std::string& text) {
  int code = ToInt(n[0]);
  if (Draws(code)) StrokeLines();
  if (code != 74) PaintMesh();
  if (int set = SetState(gs_, n); set >= 0) return set == 1;
  auto need = [&](std::size_t k) { return n.size() >= k; };
  double px, py;
  switch (code) {
    case -1: case 0:
      if (n.size() == 1) ended_ = true;
      return true;
    case 1: return Line(n);
    case 2: case 3:
      if (!need(3)) return false;
      P(n[1], n[2], px, py);
      r_.DrawText(cr_, gs_, px, py, text_code_, code == 3, text);
      return true;
    case 9: case 10:
      if (!need(6)) return false;
      P(n[1], n[2], px, py);
      r_.DrawText(cr_, gs_, px, py, ToInt(n[5], -1, 1 << 20), code == 10, text);
      return true;
    case 18: return Polygon(n);
    case 19: return Arc(n);
    case 24: {
      if (!need(5)) return false;
      double qx, qy;
      P(n[1], n[2], px, py);
      P(n[3], n[4], qx, qy);
      cairo_rectangle(cr_, std::min(px, qx), std::min(py, qy), std::fabs(qx - px), std::fabs(qy - py));
      r_.Fill(cr_, gs_);
      cairo_new_path(cr_);
      return true;
    }
    case 30: groups_.push_back(gs_); cairo_save(cr_); return true;
    case 31:
      if (!groups_.empty()) {
        gs_ = groups_.back();
        groups_.pop_back();
        cairo_restore(cr_);
      }
      return true;
    case 45: {
      if (!need(11)) return false;
      for (int i = 0; i < 3; ++i) {
        P(n[1 + 3 * i], n[2 + 3 * i], px, py);
        (i ? cairo_line_to : cairo_move_to)(cr_, px, py);
      }
      cairo_set_source_rgb(cr_, gs_.colour.r, gs_.colour.g, gs_.colour.b);
      cairo_fill(cr_);
      return true;
    }
    case 72:
      if (need(3)) {
        gs_.lo = n[1], gs_.hi = n[2], gs_.range = true;
        scale_lo_ = n[1], scale_hi_ = n[2], has_scale_ = true;
      }
      return true;
    case 74: return Shaded(n);
    case 75: {
      if (!need(4)) return false;
      std::vector<double> pn = n;
      P(n[2], n[3], px, py);
      pn[2] = px, pn[3] = py;
      return r_.Picture(cr_, pn, text);
    }
    default:
      // text settings, switches and markers without a drawing of their own
      // (7, 8, 12, 16, 21, 23, 52, 53, 58, 59, 61, 65), and unknown records
      return true;
  }
}

// Record 1: a line, "1 x1 y1 x2 y2" or "1 x1 y1" with " x2 y2" on the next
// line.
bool Renderer::GraficPainter::Line(std::vector<double>& n) {
  if (n.size() == 3 && !r_.AtEnd()) {
    std::vector<double> more;
    if (ParseNumbers(r_.Peek(), more) && more.size() == 2) {
      ++r_.pos_;
      n.insert(n.end(), more.begin(), more.end());
    }
  }
  if (n.size() < 5) return false;
  double px, py, qx, qy;
  P(n[1], n[2], px, py);
  P(n[3], n[4], qx, qy);
  if (!ClipToPage(cr_, px, py, qx, qy)) return true;
  if (lines_pending_ && !SameStroke(pending_, gs_)) StrokeLines();
  // A line that goes on from the end of the last one continues its path
  // (with round joins and caps alike the same look). Dashed lines keep a
  // path each, so that each starts its dash pattern afresh.
  if (lines_pending_ && gs_.dash.empty() && px == end_x_ && py == end_y_) {
    cairo_line_to(cr_, qx, qy);
  } else {
    cairo_move_to(cr_, px, py);
    cairo_line_to(cr_, qx, qy);
  }
  if (!lines_pending_) pending_ = gs_;
  lines_pending_ = true;
  end_x_ = qx, end_y_ = qy;
  return true;
}

// Record 18: a filled polygon of k corners, which may go on over the
// following lines.
bool Renderer::GraficPainter::Polygon(std::vector<double>& n) {
  if (n.size() < 2 || n[1] < 0 || n[1] > 100000) return false;
  std::size_t k = static_cast<std::size_t>(n[1]);
  while (n.size() < 2 + 2 * k && !r_.AtEnd() && !IsKeywordLine(r_.Peek())) {
    std::vector<double> more;
    if (!ParseNumbers(r_.Peek(), more)) break;
    ++r_.pos_;
    n.insert(n.end(), more.begin(), more.end());
  }
  if (n.size() < 2 + 2 * k) return false;
  if (HiddenByNext(n)) return true;
  for (std::size_t i = 0; i < k; ++i) P(n[2 + 2 * i], n[3 + 2 * i], n[2 + 2 * i], n[3 + 2 * i]);
  FillOutline(cr_, n.data() + 2, k);
  r_.Fill(cr_, gs_);
  cairo_new_path(cr_);
  return true;
}

// A polygon filled again straight after in a solid fill, with one line
// along its edge drawn before the second fill and again after it: "18 P",
// "1 L", records that only set the state, "18 P", state records again and
// "1 L" in the same stroke. Only the second fill and the last line show; the first fill is
// left out, and its line too (true).
bool Renderer::GraficPainter::HiddenByNext(const std::vector<double>& poly) {
  const std::vector<std::string>& lines = r_.lines_;
  auto record = [&](std::size_t at, std::vector<double>& out) {
    return at < lines.size() && !IsKeywordLine(lines[at]) && ParseNumbers(lines[at], out) &&
           !out.empty();
  };
  std::size_t i = r_.pos_;
  // the next record must be a line ("1" and its four numbers)
  if (i >= lines.size()) return false;
  const std::size_t lead = lines[i].find_first_not_of(' ');
  if (lead == std::string::npos || lines[i].compare(lead, 2, "1 ") != 0) return false;
  std::vector<double> edge, m;
  if (!record(i, edge) || edge.size() != 5 || ToInt(edge[0]) != 1) return false;
  GState g = gs_;
  for (++i;; ++i) {
    if (i > r_.pos_ + 8 || !record(i, m)) return false;
    if (ToInt(m[0]) == 18) break;
    if (SetState(g, m) != 1) return false;
  }
  if (m != poly || g.pattern > 32) return false;
  for (++i;; ++i) {
    if (i > r_.pos_ + 16 || !record(i, m)) return false;
    if (SetState(g, m) != 1) break;
  }
  if (m != edge || !SameStroke(gs_, g)) return false;
  skip_line_ = r_.pos_;
  return true;
}

// Record 19: an arc of radius |r| between two points, or the chord where
// no such arc exists.
bool Renderer::GraficPainter::Arc(const std::vector<double>& n) {
  if (n.size() < 6) return false;
  double px, py, qx, qy;
  P(n[1], n[2], px, py);
  P(n[3], n[4], qx, qy);
  double r = std::fabs(n[5]);
  double mx = (px + qx) / 2, my = (py + qy) / 2;
  double dx = qx - px, dy = qy - py, d = std::hypot(dx, dy);
  double hh = std::sqrt(std::max(0.0, r * r - d * d / 4));
  // positive radius: centre on the left of the chord as seen on paper
  double side = n[5] > 0 ? 1 : -1;
  double cx = mx + side * hh * dy / d, cy = my - side * hh * dx / d;
  if (d < 1e-9 || r < d / 2 - 1e-6 || !std::isfinite(hh) || !ArcOnPage(cr_, cx, cy, r)) {
    SegmentPath(cr_, px, py, qx, qy);
    Stroke(gs_);
    return true;
  }
  double a1 = std::atan2(py - cy, px - cx), a2 = std::atan2(qy - cy, qx - cx);
  cairo_new_sub_path(cr_);
  if (n[5] > 0) cairo_arc_negative(cr_, cx, cy, r, a1, a2);
  else cairo_arc(cr_, cx, cy, r, a1, a2);
  Stroke(gs_);
  return true;
}

// Joins b to a when b goes on from a's edge 3-2 (or 1-2) with its sides
// on a's sides, so that the two are one quadrilateral: the rows of one
// colour in a contour plot's grid are filled as one.
bool Renderer::GraficPainter::JoinQuad(Quad& a, const Quad& b) {
  auto same = [&](int i, int j) { return a.x[i] == b.x[j] && a.y[i] == b.y[j]; };
  // p, q, r on one line, with r beyond q as seen from p
  auto onward = [](double px, double py, double qx, double qy, double rx, double ry) {
    const double ux = qx - px, uy = qy - py, vx = rx - qx, vy = ry - qy;
    return ux * vy - uy * vx == 0 && ux * vx + uy * vy > 0;
  };
  auto side = [&](int i, int j, int k) {  // a's corners i, j and b's corner k
    return onward(a.x[i], a.y[i], a.x[j], a.y[j], b.x[k], b.y[k]);
  };
  if (same(3, 0) && same(2, 1) && side(0, 3, 3) && side(1, 2, 2)) {
    a.x[2] = b.x[2], a.y[2] = b.y[2], a.x[3] = b.x[3], a.y[3] = b.y[3];
    return true;
  }
  if (same(1, 0) && same(2, 3) && side(0, 1, 1) && side(3, 2, 2)) {
    a.x[1] = b.x[1], a.y[1] = b.y[1], a.x[2] = b.x[2], a.y[2] = b.y[2];
    return true;
  }
  return false;
}

// Record 74: a shaded quadrilateral of a contour plot. The quadrilaterals
// of one run of records form one mesh, painted when the run ends: one
// pattern for the whole plot. A quadrilateral of one value all over joins
// the plain area of its colour instead.
bool Renderer::GraficPainter::Shaded(const std::vector<double>& n) {
  if (n.size() < 13) return false;
  Quad q;
  for (int i = 0; i < 4; ++i) P(n[1 + 3 * i], n[2 + 3 * i], q.x[i], q.y[i]);
  Rgb c[4];
  for (int i = 0; i < 4; ++i) {
    c[i] = ScaleColour(n[3 + 3 * i], gs_.lo, gs_.hi);
    if (std::isfinite(n[3 + 3 * i]))
      drawn_lo_ = std::min(drawn_lo_, n[3 + 3 * i]), drawn_hi_ = std::max(drawn_hi_, n[3 + 3 * i]);
  }
  if (n[3] == n[6] && n[3] == n[9] && n[3] == n[12]) {
    std::vector<Quad>& area = plain_[{c[0].r, c[0].g, c[0].b}];
    if (area.empty() || !JoinQuad(area.back(), q)) area.push_back(q);
  } else {
    if (!mesh_) mesh_ = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh_);
    for (int i = 0; i < 4; ++i)
      (i ? cairo_mesh_pattern_line_to : cairo_mesh_pattern_move_to)(mesh_, q.x[i], q.y[i]);
    for (int i = 0; i < 4; ++i)
      cairo_mesh_pattern_set_corner_color_rgb(mesh_, i, c[i].r, c[i].g, c[i].b);
    cairo_mesh_pattern_end_patch(mesh_);
  }
  if (++patches_ >= 100000) PaintMesh();
  return true;
}

// The caption lines, the mode line (with its flag word in the -999 form
// and the line it announces) and the extents of a graphic block.
bool Renderer::ReadGraficHead(GraficHead& head) {
  if (!HeadLines(head.heads) || !HeadLines(head.heads)) return false;
  std::vector<double> n;
  if (!NextNumbers(n) || n.empty()) return false;
  int mode = ToInt(n[0]);
  unsigned flags = 0;
  if (n[0] == -999) {
    if (n.size() < 3) return false;
    flags = ToFlags(n[1]);
    mode = ToInt(n[2]);
  }
  if (flags & 0x10000)
    if (!NextNumbers(n) || n.size() != 4) return false;
  std::vector<double> ext;
  if (!NextNumbers(ext) || ext.size() < 4) return false;
  if (mode == 3)
    if (!NextNumbers(n)) return false;
  head.x1 = ext[0], head.x2 = ext[1], head.y1 = ext[2], head.y2 = ext[3];
  return true;
}

// Scales the drawing into the text area, moves it to the next page when it
// does not fit below the current position, and draws the captions above it.
Renderer::GraficPlace Renderer::PlaceGrafic(const GraficHead& head) {
  GraficPlace at;
  at.w = std::fabs(head.x2 - head.x1), at.h = std::fabs(head.y2 - head.y1);
  if (at.w > Width()) at.scale = Width() / at.w;  // wide drawings (stripe graphics) fit the text width
  if (at.h * at.scale > kBottom - kTop) at.scale = (kBottom - kTop) / at.h;
  // A drawing of absurd extents still gets a scale cairo can invert.
  at.scale = std::max(at.scale, 1e-6);
  if (at.w <= 0) at.w = Width() / at.scale;
  double heads_h = 0;
  for (auto& hl : head.heads) heads_h += HeadLineHeight(hl.first);
  Ensure(heads_h + at.h * at.scale);
  DrawHeadLines(head.heads);
  Cr();
  at.top = y_, at.left = X0();
  last_graphic_top_ = at.top;
  return at;
}

// The colour scale beside a contour plot, and the space the graphic takes.
void Renderer::EndGrafic(const GraficPlace& at, const GraficPainter& painter) {
  double right = at.left + at.w * at.scale;
  if (painter.HasScale())
    right = std::max(right, ColourScale(Cr(), right + 0.3, at.top, std::max(1.0, at.h * at.scale),
                                        painter.ScaleLo(), painter.ScaleHi(), painter.DrawnLo(),
                                        painter.DrawnHi()));
  last_heading_ = false;
  Occupied(at.top, at.top + at.h * at.scale, right);
  Advance(at.h * at.scale);
  // The scale's lowest value and the support marks stand on the plot's lower
  // edge: the next line keeps a little clear of them.
  if (painter.HasScale()) Advance(kContourGap);
}

bool Renderer::Grafic(bool /*stripe*/) {
  GraficHead head;
  if (!ReadGraficHead(head)) return false;
  const GraficPlace at = PlaceGrafic(head);
  cairo_t* cr = Cr();
  cairo_save(cr);
  cairo_translate(cr, at.left, at.top);
  cairo_scale(cr, at.scale, at.scale);
  GraficPainter painter(*this, cr, head);
  const bool ok = painter.Run();
  painter.Finish();
  cairo_restore(cr);
  EndGrafic(at, painter);
  if (!ok) return false;
  return painter.Ended() || AtEnd() || IsKeywordLine(Peek());
}

// A stripe graphic: the caption lines, the mode line, then stripes up to
// the next keyword line. Each stripe is a head record, its drawing records
// in units of 0.01 cm with y upwards from the stripe's lower edge, and "0".
// A head of four numbers gives the extents (x1 x2 y1 y2) and with them the
// width that later stripes share; a shorter head gives the height first.
// Stripes wider than the text area are scaled to fit it.
bool Renderer::Stripes() {
  constexpr double kUnit = 0.01;
  std::vector<std::pair<int, std::string>> heads;
  if (!HeadLines(heads) || !HeadLines(heads)) return false;
  std::vector<double> n;
  if (!NextNumbers(n) || n.empty()) return false;
  double heads_h = 0;
  for (auto& hl : heads) heads_h += HeadLineHeight(hl.first);
  Ensure(heads_h + kLine);
  DrawHeadLines(heads);
  double width = Width() / kUnit;
  while (!AtEnd() && !IsKeywordLine(Peek())) {
    if (Peek().find_first_not_of(' ') == std::string::npos) {
      ++pos_;
      continue;
    }
    if (!NextNumbers(n) || n.empty()) return false;
    double height = n.size() >= 4 ? std::fabs(n[3] - n[2]) : n[0];
    if (n.size() >= 4 && std::fabs(n[1] - n[0]) > 0) width = std::fabs(n[1] - n[0]);
    if (!std::isfinite(height) || height < 0 || !std::isfinite(width)) return false;
    const double scale = std::clamp(Width() / (width * kUnit), 1e-6, 1.0);
    const double h = std::min(height * kUnit * scale, kBottom - kTop);
    Ensure(h);
    cairo_t* cr = Cr();
    const double top = y_;
    cairo_save(cr);
    cairo_translate(cr, X0(), top);
    cairo_scale(cr, scale, scale);
    GraficHead stripe;
    stripe.x2 = width;
    stripe.y2 = height > 0 ? height : 1;
    stripe.unit = kUnit;
    GraficPainter painter(*this, cr, stripe);
    painter.TextsOnBaseLine();
    const bool ok = painter.Run();
    painter.Finish();
    cairo_restore(cr);
    last_heading_ = false;
    Occupied(top, top + h, X0() + width * kUnit * scale);
    Advance(h);
    if (!ok) return false;
  }
  return true;
}

// The colour scale of a contour plot: ten bands from the lower to the upper
// bound of the plot's range (the writers round the range to ten steps),
// each in the colour of its middle value, the value at every band edge
// beside it (every second or third one when the bands are narrow). Kept
// inside the text area; returns the right end of the labels.
double Renderer::ColourScale(cairo_t* cr, double bx, double by, double bh, double lo, double hi,
                             double drawn_lo, double drawn_hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) return bx;
  if (hi < lo) std::swap(lo, hi);
  // The scale covers the values drawn: values beyond the stated range take
  // the colour of its end, and the scale goes on beyond that end by bands
  // of the same step in that colour until it reaches them.
  const double range_lo = lo, range_hi = hi;
  int bands = hi > lo ? 10 : 1;
  double step = (hi - lo) / bands;
  if (hi > lo && drawn_lo <= drawn_hi) {
    auto more = [&](double beyond) {
      return beyond > 1e-9 * std::max(1.0, std::fabs(step)) ? std::ceil(beyond / step - 1e-6) : 0.0;
    };
    const double above = more(drawn_hi - hi), below = more(lo - drawn_lo);
    if (above + below <= 20) {
      hi += above * step, lo -= below * step;
      bands += static_cast<int>(above + below);
    } else {
      lo = std::min(lo, drawn_lo), hi = std::max(hi, drawn_hi);
      step = (hi - lo) / bands;
    }
  }
  int decimals = bands == 1 ? 2 : step > 1 ? 1 : step > 0.1 ? 2 : step > 0.01 ? 3 : 4;
  // The labels show the band edges as they are, to the places of the range
  // (four at most, as the record gives it): rounded, the top one could read
  // below the largest value the heading states.
  const double range_step = (range_hi - range_lo) / 10.0;
  auto off_places = [](double v, int places) {
    const double scaled = v * std::pow(10.0, places);
    return std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::fabs(scaled));
  };
  while (bands > 1 && decimals < 4 &&
         (off_places(range_lo, decimals) || off_places(range_step, decimals)))
    ++decimals;
  Font f;
  f.size = 0.25;
  std::vector<std::string> labels;
  double widest = 0;
  for (int i = 0; i <= bands; ++i) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*f", decimals, i == bands ? hi : lo + step * i);
    labels.emplace_back(t);
    widest = std::max(widest, MeasureMarkup(labels.back(), f, Style{}));
  }
  const double bar = 0.3, gap = 0.1;
  bx = std::min(bx, kLeft + kTextW - bar - gap - widest);
  bh = std::min(bh, kBottom - by);
  const double band_h = bh / bands;
  // Labels are left out only where they would come nearer than their own
  // height.
  const int every =
      std::max(1, static_cast<int>(std::ceil(f.size / std::max(band_h, 1e-3) - 1e-9)));
  cairo_save(cr);
  for (int i = 0; i < bands; ++i) {
    Rgb c = ScaleColour(lo + step * (i + 0.5), range_lo, range_hi);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_rectangle(cr, bx, by + bh - (i + 1) * band_h, bar, band_h);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.01);
  cairo_rectangle(cr, bx, by, bar, bh);
  StrokeInDevice(cr);
  MarkupSink counted;
  counted.outside = &outside_;
  // The baseline of the label at band edge i, beside its edge; the end
  // labels are kept within the bar's height, which moves them towards their
  // neighbours.
  auto baseline = [&](int i) {
    const double ey = by + bh - i * band_h;
    const double base = bands > 1 ? ey + f.size * 0.36 : by + bh / 2 + f.size * 0.36;
    return std::clamp(base, by + f.size * 0.75, std::max(by + f.size * 0.75, by + bh));
  };
  // Both end labels always stand; one between them is left out when it
  // would come nearer than its own height to the label below it or to the
  // top label (page y grows downwards).
  const double top_base = baseline(bands);
  double below = baseline(0) + f.size;
  for (int i = 0; i <= bands; ++i) {
    if (i % every && i != bands) continue;
    const double base = baseline(i);
    if (i != 0 && i != bands &&
        (below - base < f.size - 1e-9 || base - top_base < f.size - 1e-9))
      continue;
    below = base;
    double ey = by + bh - i * band_h;
    if (bands > 1) {
      cairo_move_to(cr, bx + bar, ey);
      cairo_line_to(cr, bx + bar + gap * 0.6, ey);
      StrokeInDevice(cr);
    }
    Style st;
    RunMarkup(cr, labels[static_cast<std::size_t>(i)], bx + bar + gap, base, f, st, true, counted,
              nullptr);
  }
  cairo_restore(cr);
  return bx + bar + gap + widest;
}

bool Renderer::XyPlot() {
  std::vector<std::pair<int, std::string>> heads;
  if (!HeadLines(heads)) return false;
  std::vector<double> n;
  if (!NextNumbers(n) || n.size() < 2) return false;
  if (!NextNumbers(n) || n.size() < 3) return false;
  int count = ToInt(n[0], -1, 10001);
  double xa = n[1], xb = n[2];
  if (count > 10000) return false;
  std::vector<double> xs;
  std::vector<double> buf;
  auto take = [&](std::size_t k) {
    while (buf.size() < k) {
      if (!NextNumbers(n)) return false;
      buf.insert(buf.end(), n.begin(), n.end());
    }
    return true;
  };
  for (int i = 0; i < count; ++i) {
    buf.clear();
    if (!take(4)) return false;
    xs.push_back(buf[1]);
    xs.push_back(buf[3]);
  }
  if (!NextNumbers(n) || n.size() < 2) return false;  // 64 1
  std::vector<std::pair<int, std::string>> caption;
  if (!HeadLines(caption)) return false;
  if (!NextNumbers(n) || n.size() < 4) return false;
  double lo = n[2], hi = n[3];
  struct Curve {
    std::vector<std::pair<int, std::string>> legend;
    std::vector<double> v;
  };
  std::vector<Curve> curves;
  while (!AtEnd() && !IsKeywordLine(Peek()) && count > 0) {
    if (Peek().find_first_not_of(' ') == std::string::npos) {
      ++pos_;
      continue;
    }
    Curve c;
    if (!HeadLines(c.legend)) return false;
    if (!NextNumbers(n) || n.size() != 1) return false;
    buf.clear();
    if (!take(2 * count)) return false;
    c.v.assign(buf.begin(), buf.begin() + 2 * count);
    curves.push_back(c);
  }
  // Layout: heading, a 12 x 6 cm frame with the axes, captions on the right.
  double fw = std::min(12.0, Width() - 4.0), fh = 6.0;
  Ensure(heads.size() * kLine + fh + 1.0);
  DrawHeadLines(heads);
  cairo_t* cr = Cr();
  double left = X0() + 1.2, top = y_ + 0.3;
  double xmin = std::min(xa, xb), xmax = std::max(xa, xb);
  for (double x : xs) xmin = std::min(xmin, x), xmax = std::max(xmax, x);
  if (xmax <= xmin) xmax = xmin + 1;
  double vmin = std::min(lo, hi), vmax = std::max(lo, hi);
  for (auto& c : curves)
    for (double v : c.v) vmin = std::min(vmin, v), vmax = std::max(vmax, v);
  if (vmax <= vmin) vmax = vmin + 1;
  auto X = [&](double x) { return left + (x - xmin) / (xmax - xmin) * fw; };
  auto Y = [&](double v) { return top + fh - (v - vmin) / (vmax - vmin) * fh; };
  cairo_save(cr);
  cairo_set_line_width(cr, 0.015);
  cairo_rectangle(cr, left, top, fw, fh);
  StrokeInDevice(cr);
  if (vmin < 0 && vmax > 0) {
    cairo_move_to(cr, left, Y(0));
    cairo_line_to(cr, left + fw, Y(0));
  }
  if (xmin < 0 && xmax > 0) {
    cairo_move_to(cr, X(0), top);
    cairo_line_to(cr, X(0), top + fh);
  }
  StrokeInDevice(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 0.22);
  char t[48];
  std::snprintf(t, sizeof t, "%.4g", xmin);
  cairo_move_to(cr, left, top + fh + 0.3);
  cairo_show_text(cr, t);
  std::snprintf(t, sizeof t, "%.4g", xmax);
  cairo_move_to(cr, left + fw - 0.5, top + fh + 0.3);
  cairo_show_text(cr, t);
  std::snprintf(t, sizeof t, "%.4g", vmax);
  cairo_move_to(cr, left - 1.1, top + 0.2);
  cairo_show_text(cr, t);
  std::snprintf(t, sizeof t, "%.4g", vmin);
  cairo_move_to(cr, left - 1.1, top + fh);
  cairo_show_text(cr, t);
  static const Rgb colours[] = {{0, 0, 0.8}, {0.8, 0, 0}, {0, 0.6, 0}, {0.5, 0, 0.5}};
  for (std::size_t ci = 0; ci < curves.size(); ++ci) {
    Rgb c = colours[ci % 4];
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 0.025);
    for (int i = 0; i < count; ++i) {
      double x0v = xs[2 * i], x1v = xs[2 * i + 1];
      (i ? cairo_line_to : cairo_move_to)(cr, X(x0v), Y(curves[ci].v[2 * i]));
      cairo_line_to(cr, X(x1v), Y(curves[ci].v[2 * i + 1]));
    }
    StrokeInDevice(cr);
  }
  cairo_restore(cr);
  // captions and legends to the right of the frame
  double keep_y = y_;
  Margins kept = margins_;
  y_ = top;
  margins_.left += fw + 1.6;
  DrawHeadLines(caption);
  for (auto& c : curves) DrawHeadLines(c.legend);
  margins_ = kept;
  last_heading_ = false;
  y_ = std::max(keep_y + fh + 0.9, y_);
  Advance(0);
  return true;
}

bool Renderer::LoadNodes() {
  std::vector<double> n;
  if (!NextNumbers(n) || n.size() != 1 || n[0] < 0 || n[0] > 1e6) return false;
  load_nodes_.clear();
  int count = static_cast<int>(n[0]);
  for (int i = 0; i < count; ++i) {
    if (!NextNumbers(n) || n.size() < 2) return false;
    load_nodes_.emplace_back(n[0], n[1]);
  }
  return true;
}

bool Renderer::Con() {
  std::vector<double> n;
  // Two flag lines, each saying which of three titles follow as text lines
  // (titles 1-3, then 4-6), then the size line.
  std::vector<std::pair<int, std::string>> titles;
  for (int group = 0; group < 2; ++group) {
    if (!NextNumbers(n) || n.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
      if (n[i] == 0) continue;
      std::string t;
      if (!NextText(t)) return false;
      titles.emplace_back(group == 0 ? 1 : 2, t);
    }
  }
  if (!NextNumbers(n) || n.empty()) return false;
  std::vector<double> ext;
  if (!NextNumbers(ext) || ext.size() < 4) return false;
  std::vector<double> range;
  if (!NextNumbers(range) || range.size() < 2) return false;
  std::vector<std::vector<double>> outlines;  // x1 y1 x2 y2
  struct Element {
    std::vector<int> nodes;
    std::vector<double> values;
  };
  std::vector<Element> elements;
  while (!AtEnd() && !IsKeywordLine(Peek())) {
    if (!ParseNumbers(Peek(), n)) return false;
    ++pos_;
    if (n.empty()) continue;
    if (n.size() == 1 && n[0] == 0) continue;
    if (n[0] == 2 && (n.size() == 6 || n.size() == 3)) {
      if (n.size() == 3) {
        std::vector<double> more;
        if (!NextNumbers(more) || more.size() < 2) return false;
        n.insert(n.end(), more.begin(), more.end());
      }
      outlines.push_back({n[1], n[2], n[3], n[4]});
      continue;
    }
    int k = ToInt(n[0]);
    if (k < 3 || k > 64 || n.size() < 1 + 2u * k) return false;
    Element e;
    for (int i = 0; i < k; ++i) {
      e.nodes.push_back(ToInt(n[1 + 2 * i]));
      e.values.push_back(n[2 + 2 * i]);
    }
    elements.push_back(e);
  }
  bool zero_based = false;
  double drawn_lo = HUGE_VAL, drawn_hi = -HUGE_VAL;
  for (auto& e : elements) {
    for (int v : e.nodes) zero_based |= v == 0;
    for (double v : e.values)
      if (std::isfinite(v)) drawn_lo = std::min(drawn_lo, v), drawn_hi = std::max(drawn_hi, v);
  }
  double x1 = std::min(ext[0], ext[1]), x2 = std::max(ext[0], ext[1]);
  double y1 = std::min(ext[2], ext[3]), y2 = std::max(ext[2], ext[3]);
  if (x2 <= x1) x2 = x1 + 1;
  if (y2 <= y1) y2 = y1 + 1;
  double s = std::min(7.5 / (x2 - x1), 5.0 / (y2 - y1));
  Ensure((y2 - y1) * s + 0.2 + titles.size() * kLine);
  DrawHeadLines(titles);
  cairo_t* cr = Cr();
  double left = X0(), top = y_;
  auto X = [&](double x) { return left + (x - x1) * s; };
  auto Y = [&](double y) { return top + (y2 - y) * s; };
  double lo = range[0], hi = range[1];
  cairo_save(cr);
  for (auto& e : elements) {
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    bool good = true;
    std::vector<std::pair<double, double>> pts;
    for (int v : e.nodes) {
      int idx = zero_based ? v : v - 1;
      if (idx < 0 || idx >= static_cast<int>(load_nodes_.size())) { good = false; break; }
      pts.emplace_back(X(load_nodes_[idx].first), Y(load_nodes_[idx].second));
    }
    if (good) {
      // fan of triangles from the first node
      for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        std::size_t c[3] = {0, i, i + 1};
        cairo_mesh_pattern_begin_patch(mesh);
        for (int j = 0; j < 3; ++j)
          (j ? cairo_mesh_pattern_line_to : cairo_mesh_pattern_move_to)(mesh, pts[c[j]].first, pts[c[j]].second);
        for (int j = 0; j < 3; ++j) {
          Rgb col = ScaleColour(e.values[c[j]], lo, hi);
          cairo_mesh_pattern_set_corner_color_rgb(mesh, j, col.r, col.g, col.b);
        }
        cairo_mesh_pattern_end_patch(mesh);
      }
      cairo_set_source(cr, mesh);
      cairo_paint(cr);
    }
    cairo_pattern_destroy(mesh);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.02);
  for (auto& o : outlines) {
    cairo_move_to(cr, X(o[0]), Y(o[1]));
    cairo_line_to(cr, X(o[2]), Y(o[3]));
  }
  StrokeInDevice(cr);
  cairo_restore(cr);
  // colour scale
  ColourScale(cr, left + (x2 - x1) * s + 0.3, top, (y2 - y1) * s, lo, hi, drawn_lo, drawn_hi);
  last_heading_ = false;
  Advance((y2 - y1) * s + 0.2);
  return true;
}

// ---- layout keyword lines -------------------------------------------------

bool Renderer::Layout(const std::string& kw) {
  std::vector<double> n;
  auto one = [&]() { return NextNumbers(n) && !n.empty(); };
  if (kw == "#SETYPOS") {
    if (!one()) return false;
    int cmd = ToInt(n[0]);
    double v = n.size() > 1 ? n[1] : 0;
    Cr();
    switch (cmd) {
      case 1: y_ = std::max(kTop, y_ + v); break;
      case 4: y_ = std::max(y_, max_y_) + v; break;
      case 256: y_ = graphic_top_ + v; break;
      case 768: graphic_top_ = y_; break;
      case 1024: y_ = std::max(y_, max_y_); break;
      default: break;
    }
    y_ = std::max(y_, 0.0);  // never above the page
    if (y_ > kBottom) NewPage();
    max_y_ = std::max(max_y_, y_);
    return true;
  }
  if (kw == "#SETMARGINS") {
    if (!one()) return false;
    double l = n.size() > 1 ? n[1] : 0, r = n.size() > 2 ? n[2] : 0;
    margins_.left = std::clamp(l, 0.0, kTextW - 1.0);
    margins_.right = std::clamp(r, 0.0, kTextW - 1.0 - margins_.left);
    return true;
  }
  if (kw == "#SETMARGINSCHAR") {
    // mode, left, its style, right, its style: each margin counts
    // characters of the paragraph style given after it. With the mode bit
    // 0x80000 the left margin counts from the right edge of the output
    // beside which the next block stands.
    if (!one()) return false;
    unsigned mode = ToFlags(n[0]);
    auto at = [&](std::size_t i) { return i < n.size() ? n[i] : 0.0; };
    auto cells = [&](double count, double style) {
      return count * kTextW / CharsOfStyle(ToInt(style));
    };
    double l = cells(at(1), at(2)), r = cells(at(3), at(4));
    if (mode & 0x80000) {
      Cr();
      l += RightEdgeBelow() - kLeft;
    }
    margins_.left = std::clamp(l, 0.0, kTextW - 1.0);
    margins_.right = std::clamp(r, 0.0, kTextW - 1.0 - margins_.left);
    return true;
  }
  if (kw == "#PUSHMARGINS") {
    if (margin_stack_.size() < 16) margin_stack_.push_back(margins_);
    return true;
  }
  if (kw == "#POPMARGINS") {
    if (!one()) return false;
    if (!margin_stack_.empty()) {
      margins_ = margin_stack_.back();
      margin_stack_.pop_back();
    }
    return true;
  }
  if (kw == "#RESETMAXMARGIN") {
    max_y_ = y_;
    extents_.clear();
    return true;
  }
  if (kw == "#RESERVESPACE") {
    if (!one()) return false;
    double cm = std::min(n[0], kBottom - kTop);
    if (cm > 0) Reserve(cm);
    return true;
  }
  if (kw == "#STOREYPOS" || kw == "#RESTOREYPOS") {
    if (!one()) return false;
    int s = ToInt(n[0]);
    if (s < 0 || s > 9) return true;
    Cr();
    int page = pages_count_;
    if (kw == "#STOREYPOS") {
      slots_[s] = {true, page, y_};
    } else if (slots_[s].set && slots_[s].page == page) {
      y_ = slots_[s].y;
    }
    return true;
  }
  if (kw == "#BOOKMARK") {
    if (!one()) return false;
    int kind = ToInt(n[0]);
    std::string text;
    if (kind != 17 && !NextText(text)) return false;
    // Placed where the next output starts (a heading below it may move to
    // the next page); titles without their padding blanks, and a bookmark
    // without a title makes no entry.
    std::string title = cp850::ViewerToUtf8(StripMarkup(text));
    title.erase(0, title.find_first_not_of(' '));
    title.erase(title.find_last_not_of(' ') + 1);
    if (kind == 0 && title.empty()) return true;
    bookmarks_.push_back({kind, title, -1, 0});
    return true;
  }
  if (kw == "#SETFLAGS" || kw == "#SETLAYOUT" || kw == "#SETCONVERSION") return one();
  return false;
}

void Renderer::Run() {
  while (Step()) {
  }
  Finish();
}

bool Renderer::Step() {
  if (AtEnd()) return false;
  {
    const std::string line = Peek();
    std::size_t at = pos_;
    if (line.find_first_not_of(" \t") == std::string::npos) {
      ++pos_;
      return true;
    }
    if (!IsKeywordLine(line)) {
      Fault(at);
      return true;
    }
    ++pos_;
    bool ok = true;
    if (line == "#SHOWTABLE") ok = Table();
    else if (line == "#SHOWTEXT") ok = Text();
    else if (line == "#SHOWPARA") ok = Para();
    else if (line == "#SHOWGRAFIC") ok = Grafic(false);
    else if (line == "#STRIPEGRAFIC") ok = Stripes();
    else if (line == "#SHOWXYPLOT") ok = XyPlot();
    else if (line == "#LOADNODES") ok = LoadNodes();
    else if (line == "#SHOWCON") ok = Con();
    else if (line == "#NEWPAGE") NewPage();
    else if (line == "#CONTENTS") {
      std::string t;
      ok = NextText(t);  // the contents entry: title of the PDF, not drawn
      if (ok && contents_.empty()) {
        contents_ = cp850::ViewerToUtf8(StripMarkup(t));
        contents_.erase(0, contents_.find_first_not_of(' '));
        contents_.erase(contents_.find_last_not_of(' ') + 1);
      }
    } else if (line == "#END_OF_TEXT") {
      // a stray end line is harmless
    } else {
      ok = Layout(line);
    }
    if (!ok) Fault(at);
  }
  return true;
}

void Renderer::Finish() {
  if (finished_) return;
  finished_ = true;
  Cr();
  PlaceBookmarks();
  last_heading_ = false;  // a heading that ends the document has nothing to go with
  FinishPage();
}

int Renderer::CompletePages() const {
  return finished_ ? pages_count_ : std::max(0, pages_count_ - 1);
}

cairo_surface_t* Renderer::DrawPage(int i, int w, int h) const {
  if (i < 0 || i >= CompletePages() || i >= static_cast<int>(pages_.size()) || w < 1 || h < 1)
    return nullptr;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(img);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, w / (kPageW * kPtPerCm), h / (kPageH * kPtPerCm));
  cairo_set_source_surface(cr, pages_[static_cast<std::size_t>(i)], 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return nullptr;
  }
  return img;
}

namespace {

cairo_status_t Write_Output(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<OutputFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t Collect_Output(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The PDF is collected in memory and written when it is complete, its
// shading streams compressed.
cairo_surface_t* Renderer::OpenPdf(const char* path) {
  if (!pdf_file_.Open(path)) return nullptr;
  pdf_bytes_.clear();
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Collect_Output, &pdf_bytes_,
                                                             kPageW * kPtPerCm, kPageH * kPtPerCm);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    pdf_file_.Abandon();
    return nullptr;
  }
  return pdf;
}

int Renderer::WritePdf(const char* path, const char* title) {
  cairo_surface_t* pdf = OpenPdf(path);
  if (!pdf) return -1;
  cairo_t* cr = cairo_create(pdf);
  for (auto* page : pages_) {
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return ClosePdf(pdf, title);
}

// The title, the outline and the end of a PDF whose pages are drawn.
int Renderer::ClosePdf(cairo_surface_t* pdf, const char* title) {
  // The title is the document's contents entry; the caller's title (the
  // work file) serves only a document without one.
  std::string t = !contents_.empty() ? contents_ : title ? title : "";
  if (!t.empty()) cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, t.c_str());
  // The outline: the document's bookmarks, or its main headings when it
  // marks none.
  bool marked = false;
  for (const auto& b : bookmarks_) marked |= b.kind == 0 || b.kind == 16;
  const std::vector<Bookmark>& entries = marked ? bookmarks_ : outline_;
  std::vector<int> parents = {CAIRO_PDF_OUTLINE_ROOT};
  int last = CAIRO_PDF_OUTLINE_ROOT;
  for (const auto& b : entries) {
    if (b.kind == 17) {
      if (parents.size() > 1) parents.pop_back();
      continue;
    }
    if (b.kind != 0 && b.kind != 16) continue;
    char link[96];
    std::snprintf(link, sizeof link, "page=%d pos=[0 %.1f]", b.page, b.y * kPtPerCm);
    last = cairo_pdf_surface_add_outline(pdf, parents.back(), b.text.empty() ? " " : b.text.c_str(),
                                         link, CAIRO_PDF_OUTLINE_FLAG_OPEN);
    if (b.kind == 16) parents.push_back(last);
  }
  cairo_surface_finish(pdf);
  int rc = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS ? 0 : -1;
  cairo_surface_destroy(pdf);
  if (rc == 0) CompressShadingStreams(pdf_bytes_);
  if (rc == 0 && !(pdf_file_.Write(pdf_bytes_.data(), pdf_bytes_.size()) && pdf_file_.Commit()))
    rc = -1;
  pdf_file_.Abandon();
  std::string().swap(pdf_bytes_);
  return rc;
}

int Renderer::WritePng(const char* folder) {
  const double dpi = 100;
  int w = static_cast<int>(kPageW / 2.54 * dpi + 0.5), h = static_cast<int>(kPageH / 2.54 * dpi + 0.5);
  mkdir(folder, 0777);
  int i = 0;
  for (auto* page : pages_) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dpi / 72.0, dpi / 72.0);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string path = std::string(folder) + "/page-" + std::to_string(++i) + ".png";
    OutputFile file;
    const bool ok = file.Open(path) &&
                    cairo_surface_write_to_png_stream(img, Write_Output, &file) ==
                        CAIRO_STATUS_SUCCESS &&
                    file.Commit();
    cairo_surface_destroy(img);
    if (!ok) return -1;
  }
  return 0;
}

}  // namespace

namespace {
bool g_batch_text = true;
}  // namespace

void GlyphOrigin(cairo_t* cr, double x, double y, double& out_x, double& out_y) {
  CurrentPoints(cr).At(x, y, out_x, out_y);
}

bool FixedPitchGlyph(cairo_scaled_font_t* font, unsigned char c, unsigned long& index) {
  return GlyphIndices::Of(font).Index(c, index);
}

bool TextGlyphsOf(cairo_scaled_font_t* font, double x, double y, std::string_view bytes,
                  std::vector<PlacedGlyph>& out) {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  out.clear();
  if (!TextGlyphs(font, x, y, bytes, glyphs, clusters)) return false;
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    out.push_back({glyphs[i].index, glyphs[i].x, glyphs[i].y, clusters[i].num_bytes});
  return true;
}

bool PdfTextBatching() { return g_batch_text; }
void SetPdfTextBatching(bool on) { g_batch_text = on; }

int RenderDocument(std::string_view doc, const char* pdf, const char* png, const char* title,
                   int* pages, RenderReport* report) {
  Renderer r(doc);
  // Only the PNG pages need the pages recorded; the PDF alone is drawn
  // page by page as the layout goes.
  const bool want_png = png && *png;
  const bool direct = pdf && !want_png && r.DrawPdf(pdf);
  r.Run();
  if (pages) *pages = r.Pages();
  if (report) r.Report(*report);
  for (const auto& notice : r.Notices()) TranscriptLine(notice);
  if (pdf && (direct ? r.FinishPdf(title) : r.WritePdf(pdf, title)) != 0) return -1;
  if (want_png && r.WritePng(png) != 0) return -1;
  return r.Faults();
}

struct PagedDocument::Impl {
  explicit Impl(std::string_view doc) : renderer(doc) {}
  Renderer renderer;
};

PagedDocument::PagedDocument(std::string_view doc) : impl_(std::make_unique<Impl>(doc)) {}
PagedDocument::~PagedDocument() = default;

void PagedDocument::LayOutTo(int pages) {
  Renderer& r = impl_->renderer;
  while (r.CompletePages() < pages && r.Step()) {
  }
  if (r.CompletePages() < pages) LayOutAll();
}

void PagedDocument::LayOutAll() {
  Renderer& r = impl_->renderer;
  if (r.Finished()) return;
  while (r.Step()) {
  }
  r.Finish();
  for (const auto& notice : r.Notices()) TranscriptLine(notice);
}

int PagedDocument::Pages() const { return impl_->renderer.CompletePages(); }
bool PagedDocument::Complete() const { return impl_->renderer.Finished(); }

cairo_surface_t* PagedDocument::DrawPage(int i, int w, int h) const {
  return impl_->renderer.DrawPage(i, w, h);
}

bool ReadWholeFile(const char* path, std::string& out) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  out.clear();
  // Room for the whole file at once when its size is known.
  struct stat st{};
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      st.st_size < (off_t(1) << 30))
    out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace host::uvd

int UVD_Render_Document(const char* document_path, const char* pdf_path, const char* png_folder,
                        int* pages) {
  std::string doc;
  if (!host::uvd::ReadWholeFile(document_path, doc)) return -1;
  return host::uvd::RenderDocument(doc, pdf_path, png_folder, nullptr, pages);
}

int UVD_Render_Text(const std::string& document, const char* pdf_path, const char* png_folder,
                    int* pages) {
  return host::uvd::RenderDocument(document, pdf_path, png_folder, nullptr, pages);
}
