// National-annex set files "NAD/Version 1", the cached built-in set
// "Deutschland" and the migration of the older single file.

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "annex/na_paths.hpp"
#include "annex/na_set.hpp"
#include "common/messages.hpp"
#include "common/regular_file.hpp"
#include "common/stream_tokens.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/text/error_causes.hpp"

namespace {

NA_Set_Record g_german_cache{};
bool g_german_loaded = false;

// Cuts a name read from a file (up to 99 characters) to the record's field.
void Set_Name_(NA_Set_Record* set, const char* name) {
  Copy_Cut_String(set->name, name, sizeof set->name);
}

// Why the last set file was refused ("Block #EC2, Zeile 170: ..."); empty
// after a set that was read whole.
char g_read_failure[300] = "";

bool Refuse_(const char* format, ...) STAIRS_PRINTF(1, 2);
bool Refuse_(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_read_failure, sizeof g_read_failure, format, args);
  va_end(args);
  return false;
}

// One line of the file with its number (1 the first) and its tokens: white
// space separates them, a «quoted text» is one token with its blanks.
struct Text_Line {
  int number;
  std::vector<std::string> tokens;
};

std::vector<std::string> Tokens_Of(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    if (c == 0xAE) {
      while (end < line.size() && static_cast<unsigned char>(line[end]) != 0xAF) ++end;
      if (end < line.size()) ++end;
    } else {
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    }
    tokens.emplace_back(line, i, end - i);
    i = end;
  }
  return tokens;
}

std::vector<std::string> Split_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return lines;
}

// The lines that hold tokens (blank lines carry nothing).
std::vector<Text_Line> Value_Lines(const std::vector<std::string>& lines, int first, int last) {
  std::vector<Text_Line> out;
  for (int i = first; i < last; ++i) {
    std::vector<std::string> tokens = Tokens_Of(lines[static_cast<std::size_t>(i)]);
    if (!tokens.empty()) out.push_back({i + 1, std::move(tokens)});
  }
  return out;
}

bool Whole_Number(const std::string& t) {
  std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// A whole number the readers' 32-bit fields can hold.
bool Fits_Int32(const std::string& t) {
  errno = 0;
  const long long x = std::strtoll(t.c_str(), nullptr, 10);
  return errno != ERANGE && x >= INT32_MIN && x <= INT32_MAX;
}

bool Decimal_(const std::string& t) {
  double x = 0;
  return Stream_Decimal_Number(t, &x);
}

// A place the writer fills with a number: what it printed reads as one,
// even "nan" or "inf" of a value that was read as such.
bool Number_Slot(const std::string& t) {
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end != t.c_str() && *end == '\0';
}

// What a writer puts on its lines, written into memory (no scratch file
// that a full disk could cut short); *written false, with errno, when the
// memory stream cannot be made or written.
template <class Write>
std::vector<std::string> Written_Lines(Write write, bool* written = nullptr) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  if (written) *written = f != nullptr;
  if (!f) return {};
  write(f);
  const bool sound = !std::ferror(f);
  const int error = errno;
  const bool closed = std::fclose(f) == 0;
  std::string text(data ? data : "", data ? size : 0);
  std::free(data);
  if (!sound || !closed) {
    errno = error ? error : ENOMEM;
    if (written) *written = false;
    return {};
  }
  return Split_Lines(text);
}

// The body of a block against the lines its writer gives for what was read:
// as many lines, each with as many tokens, each of its kind (a whole number
// where the writer puts one, a decimal number where it puts one, the words
// of the writer's headings as they stand).
bool Same_Layout(const char* block, const std::vector<Text_Line>& body,
                 const std::vector<std::string>& written_lines, int block_line) {
  const std::vector<Text_Line> written =
      Value_Lines(written_lines, 0, static_cast<int>(written_lines.size()));
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i >= body.size())
      return Refuse_("Block %s endet nach Zeile %d, %d Zeile(n) fehlen", block,
                     body.empty() ? block_line : body.back().number,
                     static_cast<int>(written.size() - i));
    const Text_Line& have = body[i];
    const std::vector<std::string>& want = written[i].tokens;
    if (have.tokens.size() != want.size())
      return Refuse_("Block %s, Zeile %d: %d Werte statt %d", block, have.number,
                     static_cast<int>(have.tokens.size()), static_cast<int>(want.size()));
    for (std::size_t k = 0; k < want.size(); ++k) {
      const std::string& w = want[k];
      const std::string& h = have.tokens[k];
      const bool ok = Whole_Number(w) ? Whole_Number(h)
                      : Number_Slot(w) ? Decimal_(h)
                      : static_cast<unsigned char>(w[0]) == 0xAE
                          ? static_cast<unsigned char>(h[0]) == 0xAE
                          : h == w;
      if (ok && Whole_Number(w) && !Fits_Int32(h))
        return Refuse_("Block %s, Zeile %d: \"%.40s\" an Stelle %d außerhalb der ganzen Zahlen"_cp,
                       block, have.number, h.c_str(), static_cast<int>(k + 1));
      if (!ok)
        return Refuse_("Block %s, Zeile %d: \"%.40s\" an Stelle %d, erwartet %s", block,
                       have.number, h.c_str(), static_cast<int>(k + 1),
                       Whole_Number(w) ? "eine ganze Zahl"
                       : Number_Slot(w) ? "eine Dezimalzahl"
                                       : w.c_str());
    }
  }
  if (body.size() > written.size())
    return Refuse_("Block %s, Zeile %d: eine Zeile zu viel", block,
                   body[written.size()].number);
  return true;
}

// Every number of the concrete block that a design or a printout takes, with
// the range its meaning allows (covers in cm, partial factors, reduction
// factors, strut angles as cot theta, the options' codes). The spare values
// the block only keeps (aux_value_1, aux_value_2, aux_coef) have no meaning
// to hold them to.
struct EC2_Range {
  std::function<double&(NA_EC2_Block&)> value;
  std::string name;
  double low, high;  // low excluded when low_open
  bool low_open;
};

struct EC2_Option_Range {
  int32_t NA_EC2_Block::*field;
  const char* name;
  int32_t low, high;
};

const char* const kExposureNames[12] = {"---", "X0", "XC1", "XC2", "XC3", "XC4",
                                        "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};

const std::vector<EC2_Range>& EC2_Ranges() {
  static const std::vector<EC2_Range> ranges = [] {
    std::vector<EC2_Range> r;
    const auto one = [&r](double NA_EC2_Block::*f, const char* name, double lo, double hi,
                          bool open = false) {
      r.push_back({[f](NA_EC2_Block& b) -> double& { return b.*f; }, name, lo, hi, open});
    };
    // An array's element i, named with its 1-based index or its label.
    const auto each = [&r]<std::size_t N>(double (NA_EC2_Block::*f)[N], const char* name,
                                          double lo, double hi, bool open = false,
                                          const char* const* labels = nullptr) {
      for (std::size_t i = 0; i < N; ++i) {
        const std::string label =
            labels ? std::string(" ") + labels[i] : "[" + std::to_string(i + 1) + "]";
        r.push_back({[f, i](NA_EC2_Block& b) -> double& { return (b.*f)[i]; }, name + label, lo,
                     hi, open});
      }
    };
    using B = NA_EC2_Block;
    // Partial factors of the materials, buildings and bridges.
    each(&B::gamma_c, "gamma_c", 1.0, 2.0);
    each(&B::gamma_s, "gamma_s", 1.0, 2.0);
    each(&B::gamma_c_br, "gamma_c,Br", 1.0, 2.0);
    each(&B::gamma_s_br, "gamma_s,Br", 1.0, 2.0);
    one(&B::gamma_c_sls, "gamma_c (GZG)", 1.0, 2.0);
    one(&B::gamma_s_sls, "gamma_s (GZG)", 1.0, 2.0);
    one(&B::gamma_ce, "gamma_cE", 1.0, 2.0);
    one(&B::gamma_f_fat, "gamma_F,fat", 1.0, 2.0);
    // Shares of the strength: above 0, at most the strength.
    one(&B::alpha_cc, "alpha_cc", 0.0, 1.0, true);
    one(&B::alpha_ct, "alpha_ct", 0.0, 1.0, true);
    one(&B::alpha_cc_pl, "alpha_cc,pl", 0.0, 1.0, true);
    one(&B::alpha_ct_pl, "alpha_ct,pl", 0.0, 1.0, true);
    one(&B::alpha_lcc, "alpha_lcc", 0.0, 1.0, true);
    one(&B::alpha_lct, "alpha_lct", 0.0, 1.0, true);
    one(&B::alpha_cc_br, "alpha_cc,Br", 0.0, 1.0, true);
    one(&B::alpha_ct_br, "alpha_ct,Br", 0.0, 1.0, true);
    // Concrete cover, cm: no negative cover, none beyond a decimetre.
    each(&B::c_min_dur, "c_min,dur", 0.0, 10.0, false, kExposureNames);
    each(&B::dc_dur_gamma, "dc_dur,gamma", 0.0, 5.0, false, kExposureNames);
    one(&B::dc_dev, "dc_dev", 0.0, 5.0);
    one(&B::dc_dur_st, "dc_dur,st", 0.0, 5.0);
    one(&B::dc_dur_add, "dc_dur,add", 0.0, 5.0);
    // Minimum reinforcement: factors of a minimum area, ratios of the section.
    one(&B::as_min_beam, "As,min (Balken)", 0.0, 2.0);
    one(&B::as_min_col, "As,min (Stütze)"_cp, 0.0, 1.0);
    one(&B::as_min_col_br, "As,min,Br (Stütze)"_cp, 0.0, 1.0);
    one(&B::as_vmin_wall, "As,vmin (Wand)", 0.0, 0.1);
    one(&B::as_min_beam_low, "As,min (Balken, unten)", 0.0, 0.1);
    one(&B::as_min_col_low, "As,min (Stütze, unten)"_cp, 0.0, 0.1);
    one(&B::as_min_col_low_br, "As,min,Br (Stütze, unten)"_cp, 0.0, 0.1);
    one(&B::rho_w_min, "rho_w,min", 0.0, 1.0);
    // Redistribution.
    each(&B::k_red, "k", 0.0, 2.0);
    // Shear, torsion and joints.
    one(&B::c_rdc, "C_Rd,c", 0.0, 1.0, true);
    one(&B::c_rdc_br, "C_Rd,c,Br", 0.0, 1.0, true);
    one(&B::c_lrdc, "C_lRd,c", 0.0, 1.0, true);
    one(&B::v_min, "v_min", 0.0, 1.0);
    one(&B::v_min_br, "v_min,Br", 0.0, 1.0);
    one(&B::v_lmin, "v_l,min", 0.0, 1.0);
    one(&B::k1_shear, "k1", 0.0, 1.0);
    one(&B::k1_shear_br, "k1,Br", 0.0, 1.0);
    one(&B::k_l1, "k_l1", 0.0, 1.0);
    one(&B::nu_shear, "nu", 0.0, 1.0, true);
    one(&B::nu_torsion, "nu (Torsion)", 0.0, 1.0, true);
    one(&B::nu_l, "nu_l", 0.0, 1.0, true);
    one(&B::nu_l_torsion, "nu_l (Torsion)", 0.0, 1.0, true);
    one(&B::nu1, "nu1", 0.0, 1.0, true);
    one(&B::nu1_l, "nu1,l", 0.0, 1.0, true);
    one(&B::nu1_br, "nu1,Br", 0.0, 1.0, true);
    // Strut angles between 14 and 63.4 degrees.
    one(&B::cot_theta_min, "cot theta_min", 0.5, 4.0);
    one(&B::cot_theta_max, "cot theta_max", 0.5, 4.0);
    one(&B::cot_theta_min_br, "cot theta_min,Br", 0.5, 4.0);
    one(&B::cot_theta_max_br, "cot theta_max,Br", 0.5, 4.0);
    one(&B::cot_theta_fz, "cot theta_f (Zuggurt)", 0.5, 4.0);
    one(&B::cot_theta_fd, "cot theta_f (Druckgurt)", 0.5, 4.0);
    one(&B::alpha_cw, "alpha_cw", 0.0, 2.0, true);
    one(&B::alpha_cw_br, "alpha_cw,Br", 0.0, 2.0, true);
    one(&B::k_flange, "k (Gurt)", 0.0, 1.0);
    each(&B::c_rough, "c", 0.0, 3.0);
    each(&B::mu_rough, "mu", 0.0, 2.0);
    each(&B::nu_rough, "nu (Fuge)", 0.0, 1.0);
    one(&B::k_p, "k_p", 0.0, 5.0, true);
    // Cracks, fatigue, deflection, detailing, imperfections.
    one(&B::k3_crack, "k3", 0.0, 10.0);
    one(&B::k4_crack, "k4", 0.0, 1.0);
    one(&B::k1_fat, "k1 (Ermüdung)"_cp, 0.0, 1.0, true);
    one(&B::k1_fat_br, "k1,Br (Ermüdung)"_cp, 0.0, 1.0, true);
    each(&B::k_defl, "K", 0.0, 5.0, true);
    one(&B::k1_spacing, "k1 (Stababstand)", 0.0, 5.0);
    one(&B::beta1, "beta1", 0.0, 1.0);
    one(&B::beta2, "beta2", 0.0, 1.0);
    one(&B::theta0_inv, "1/theta0", 10.0, 1000.0);
    one(&B::lambda_lim, "lambda_lim", 0.0, 100.0, true);
    each(&B::k_stress_br, "k,Br", 0.0, 1.0, true);
    each(&B::r_sup, "r_sup", 1.0, 2.0);
    each(&B::r_inf, "r_inf", 0.0, 1.0, true);
    // Fire.
    one(&B::conductivity_x, "Wärmeleitfähigkeit"_cp, 0.0, 1.0);
    one(&B::k_fire_col, "k (Brand, Stütze)"_cp, 0.0, 2.0, true);
    one(&B::k_m_fire, "k_m (Brand)", 0.0, 2.0, true);
    return r;
  }();
  return ranges;
}

// The options: 1 a constant value, 2 the Eurocode's function; the fire
// classes.
const EC2_Option_Range kEC2_Options[] = {
    {&NA_EC2_Block::opt_k2, "Option k2", 1, 2},
    {&NA_EC2_Block::opt_k4, "Option k4", 1, 2},
    {&NA_EC2_Block::opt_as_min_beam, "Option As,min (Balken)", 1, 2},
    {&NA_EC2_Block::opt_as_min_col, "Option As,min (Stütze)"_cp, 1, 2},
    {&NA_EC2_Block::opt_as_min_col_br, "Option As,min,Br (Stütze)"_cp, 1, 2},
    {&NA_EC2_Block::opt_as_vmin_wall, "Option As,vmin (Wand)", 1, 2},
    {&NA_EC2_Block::opt_v_min, "Option v_min", 1, 2},
    {&NA_EC2_Block::opt_v_min_br, "Option v_min,Br", 1, 2},
    {&NA_EC2_Block::opt_nu_shear, "Option nu", 1, 2},
    {&NA_EC2_Block::opt_v_lmin, "Option v_l,min", 1, 2},
    {&NA_EC2_Block::opt_nu_l, "Option nu_l", 1, 2},
    {&NA_EC2_Block::opt_nu1, "Option nu1", 1, 2},
    {&NA_EC2_Block::opt_nu1_l, "Option nu1,l", 1, 2},
    {&NA_EC2_Block::opt_nu1_br, "Option nu1,Br", 1, 2},
    {&NA_EC2_Block::opt_rho_w_min, "Option rho_w,min", 1, 2},
    {&NA_EC2_Block::opt_conductivity, "Option Wärmeleitfähigkeit"_cp, 1, 2},
    {&NA_EC2_Block::opt_lambda_lim, "Option lambda_lim", 1, 2},
    {&NA_EC2_Block::rebar_class_fire, "Betonstahlklasse (Brand)", 0, 1},
    {&NA_EC2_Block::hsc_class_fire, "Klasse hochfester Beton (Brand)", 1, 3},
    {&NA_EC2_Block::aux_option, "Zusatzoption", 0, 2},
};

// The line of the body that holds a value: the line the writer changes
// when only that value changes.
template <class Change>
int Line_Of_Value(const NA_EC2_Block& block, const std::vector<Text_Line>& body, Change change) {
  NA_EC2_Block copy = block;
  change(copy);
  const std::vector<std::string> a = Written_Lines([&](std::FILE* f) { Write_NA_EC2_Block(f, &block); });
  const std::vector<std::string> b = Written_Lines([&](std::FILE* f) { Write_NA_EC2_Block(f, &copy); });
  const std::vector<Text_Line> va = Value_Lines(a, 0, static_cast<int>(a.size()));
  const std::vector<Text_Line> vb = Value_Lines(b, 0, static_cast<int>(b.size()));
  for (std::size_t i = 0; i < va.size() && i < vb.size() && i < body.size(); ++i)
    if (va[i].tokens != vb[i].tokens) return body[i].number;
  return 0;
}

// A value outside its range, named with the line that holds it.
bool EC2_In_Range(const NA_EC2_Block& block, const std::vector<Text_Line>& body) {
  for (const EC2_Range& r : EC2_Ranges()) {
    NA_EC2_Block probe = block;
    const double x = r.value(probe);
    if (x <= r.high && (r.low_open ? x > r.low : x >= r.low)) continue;
    const int line = Line_Of_Value(block, body, [&](NA_EC2_Block& b) {
      r.value(b) = x == 12345.0 ? 54321.0 : 12345.0;
    });
    return Refuse_("Block #EC2, Zeile %d: %s = %g außerhalb %s%g bis %g"_cp, line,
                   r.name.c_str(), x, r.low_open ? "über "_cp : "", r.low, r.high);
  }
  for (const EC2_Option_Range& r : kEC2_Options) {
    const int32_t x = block.*r.field;
    if (x >= r.low && x <= r.high) continue;
    const int line = Line_Of_Value(block, body, [&](NA_EC2_Block& b) {
      b.*r.field = x == 12345 ? 54321 : 12345;
    });
    return Refuse_("Block #EC2, Zeile %d: %s = %d außerhalb %d bis %d"_cp, line, r.name,
                   static_cast<int>(x), static_cast<int>(r.low), static_cast<int>(r.high));
  }
  return true;
}

// Reads the body text of one block through its reader, from memory: the
// reader reads the bytes of the file, or the block is refused with the
// cause.
template <class Read>
bool Read_Body(const char* block, std::string text, Read read) {
  errno = 0;
  std::FILE* f = fmemopen(text.data(), text.size(), "r");
  if (!f)
    return Refuse_("Block %s nicht lesbar: %s", block, Error_Cause(errno ? errno : ENOMEM));
  read(f);
  std::fclose(f);
  return true;
}

// The body of a block against its writer's lines of what was read
// (Same_Layout); refused with the cause where those cannot be made.
template <class Write>
bool Same_Layout_As(const char* block, const std::vector<Text_Line>& body, Write write,
                    int block_line) {
  bool written = false;
  const std::vector<std::string> lines = Written_Lines(write, &written);
  if (!written)
    return Refuse_("Block %s nicht lesbar: %s", block, Error_Cause(errno ? errno : ENOMEM));
  return Same_Layout(block, body, lines, block_line);
}

constexpr const char* kBlocks[] = {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"};
constexpr int kBlockCount = 6;

// Read_NA_File's work: the whole file or nothing.  full_name receives the
// name as it stands in the file (100 bytes), which the record can hold only
// cut.  On refusal the set is left as it was and g_read_failure says why.
int Read_NA_Text_(const std::string& text, NA_Set_Record* set, char* full_name) {
  g_read_failure[0] = '\0';
  if (full_name) full_name[0] = '\0';
  if (!set) return 0;
  std::vector<std::string> lines = Split_Lines(text);
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  const int count = static_cast<int>(lines.size());

  int version = 0;
  if (count == 0 || std::sscanf(lines[0].c_str(), "NAD/Version %d", &version) != 1 ||
      version < 1)
    return Refuse_("Zeile 1: \"NAD/Version 1\" erwartet");
  if (Tokens_Of(lines[0]).size() != 2) return Refuse_("Zeile 1: \"NAD/Version 1\" erwartet");

  // The keyword lines of the blocks, each once, in any order.
  int at[kBlockCount];
  for (int& a : at) a = -1;
  std::vector<int> keywords;
  for (int i = 1; i < count; ++i) {
    const std::vector<std::string> t = Tokens_Of(lines[static_cast<std::size_t>(i)]);
    if (t.empty() || t[0][0] != '#') continue;
    int b = 0;
    while (b < kBlockCount && t[0] != kBlocks[b]) ++b;
    if (b == kBlockCount || t.size() != 1 || lines[static_cast<std::size_t>(i)][0] != '#')
      return Refuse_("Zeile %d: unbekannter Block \"%.40s\"", i + 1, lines[static_cast<std::size_t>(i)].c_str());
    if (at[b] >= 0) return Refuse_("Zeile %d: Block %s ein zweites Mal", i + 1, kBlocks[b]);
    at[b] = i;
    keywords.push_back(i);
  }
  for (int b = 0; b < kBlockCount; ++b)
    if (at[b] < 0) return Refuse_("Block %s fehlt", kBlocks[b]);
  const int first_block = keywords.front();

  // The head: flag, «name» and variant on one line.
  const std::vector<Text_Line> head = Value_Lines(lines, 1, first_block);
  if (head.empty()) return Refuse_("Zeile 2: Kennung, Name und Variante fehlen");
  const std::vector<std::string>& h = head[0].tokens;
  if (h.size() != 3 || !Whole_Number(h[0]) || static_cast<unsigned char>(h[1][0]) != 0xAE ||
      static_cast<unsigned char>(h[1].back()) != 0xAF || h[1].size() < 2 || !Whole_Number(h[2]))
    return Refuse_("Zeile %d: Kennung, \xAEName\xAF und Variante erwartet", head[0].number);
  if (head.size() > 1) return Refuse_("Zeile %d: eine Zeile zu viel", head[1].number);
  const long flag = std::strtol(h[0].c_str(), nullptr, 10);
  const long extra = std::strtol(h[2].c_str(), nullptr, 10);
  if (flag < 0 || flag > INT32_MAX || extra < INT32_MIN || extra > INT32_MAX)
    return Refuse_("Zeile %d: Kennung oder Variante außerhalb der ganzen Zahlen"_cp, head[0].number);

  NA_Set_Record read = *set;
  read.flag_code = static_cast<int32_t>(flag);
  read.extra_flag = static_cast<int32_t>(extra);
  char name[100];
  Copy_Cut_String(name, h[1].substr(1, h[1].size() - 2).c_str(), sizeof name);
  Set_Name_(&read, name);

  for (int b = 0; b < kBlockCount; ++b) {
    const int key = at[b];
    int end = count;
    for (int k : keywords)
      if (k > key && k < end) end = k;
    std::string body_text;
    for (int i = key + 1; i < end; ++i) body_text += lines[static_cast<std::size_t>(i)] + "\n";
    const std::vector<Text_Line> body = Value_Lines(lines, key + 1, end);
    const char* block = kBlocks[b];
    bool ok = true;
    switch (b) {
      case 0:
        ok = Read_Body(block, body_text, [&](std::FILE* s) { Read_NA_EC0_Block(s, &read.ec0, 1); }) &&
             Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC0_Block(s, &read.ec0); }, key + 1);
        break;
      case 1: {
        int cut = 1;
        if (!Read_Body(block, body_text, [&](std::FILE* s) { cut = Read_NA_EC2_Block(s, &read.ec2); }))
          return 0;
        // The writer's body (version 18 on its eighth line) has the
        // writer's layout; an older body has a layout of its own and must
        // have been read whole.
        const bool current = read.ec2.version == 18 ||
                             (body.size() > 7 && body[7].tokens == std::vector<std::string>{"18"});
        if (current)
          ok = Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC2_Block(s, &read.ec2); }, key + 1);
        else if (cut != 0)
          ok = Refuse_("Block #EC2 unvollständig (Zeilen %d bis %d)"_cp, key + 2, end);
        if (ok) ok = EC2_In_Range(read.ec2, body);
        break;
      }
      case 2:
        ok = Read_Body(block, body_text, [&](std::FILE* s) { Read_NA_EC3_Block(s, &read.ec3, 1); }) &&
             Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC3_Block(s, &read.ec3); }, key + 1);
        break;
      case 3:
        ok = Read_Body(block, body_text, [&](std::FILE* s) { Read_NA_EC5_Block(s, &read.ec5, 1); }) &&
             Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC5_Block(s, &read.ec5); }, key + 1);
        break;
      case 4:
        ok = Read_Body(block, body_text, [&](std::FILE* s) { Read_NA_EC6_Block(s, &read.ec6); }) &&
             Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC6_Block(s, &read.ec6); }, key + 1);
        break;
      default:
        ok = Read_Body(block, body_text, [&](std::FILE* s) { Read_NA_EC9_Block(s, &read.ec9); }) &&
             Same_Layout_As(block, body, [&](std::FILE* s) { Write_NA_EC9_Block(s, &read.ec9); }, key + 1);
        break;
    }
    if (!ok) return 0;
  }
  *set = read;
  if (full_name) std::memcpy(full_name, name, sizeof name);
  return 1;
}

// The whole text of a stream from its start.
std::string Whole_Text_(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

int Read_NA_File_(std::FILE* f, NA_Set_Record* set, char* full_name) {
  if (!f) {
    g_read_failure[0] = '\0';
    if (full_name) full_name[0] = '\0';
    return 0;
  }
  return Read_NA_Text_(Whole_Text_(f), set, full_name);
}

// The text of the set file at path, opened as a regular file only (the
// open of a FIFO would wait for ever); false with the cause in `cause`.
bool Read_Set_File_Text_(const char* path, std::string* text, char* cause, std::size_t size) {
  text->clear();
  std::FILE* f = Open_Regular_File(path, "r", cause, size);
  if (!f) return false;
  *text = Whole_Text_(f);
  const bool read = !std::ferror(f);
  std::fclose(f);
  if (!read && cause && size) std::snprintf(cause, size, "%s", "Lesefehler");
  return read;
}

// What the last Load_NA_Set read of its file: the text, when it could be
// read at all (whether or not it was taken).
std::string g_loaded_text;
bool g_loaded_read = false;

bool User_Set_Path(char* path, std::size_t size, const char* dram, int n) {
  return NA_Format_Path(path, size, "%s/NADS/%d.NAD", dram, n);
}

bool Exists_(const char* path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Writes the set to path through a temporary file in the same folder that
// replaces path only when every write and the close succeeded.
bool Write_Set_File(const char* path, const NA_Set_Record* set) {
  char temp[1100];
  if (!NA_Format_Path(temp, sizeof temp, "%s.tmp", path)) return false;
  std::FILE* f = std::fopen(temp, "w");
  if (!f) return false;
  Write_NA_File(f, set);
  const bool write_failed = std::ferror(f) != 0;
  const bool close_failed = std::fclose(f) != 0;
  if (write_failed || close_failed || std::rename(temp, path) != 0) {
    std::remove(temp);
    return false;
  }
  return true;
}

}  // namespace

void Reset_NA_German_Cache() {
  g_german_cache = NA_Set_Record{};
  g_german_loaded = false;
}

void Write_NA_File(std::FILE* f, const NA_Set_Record* set) {
  if (!f || !set) return;
  std::fprintf(f, "NAD/Version 1\n\n");
  std::fprintf(f, " %d \xAE%s\xAF %d\n", static_cast<int>(set->flag_code), set->name,
               static_cast<int>(set->extra_flag));
  std::fputs("\n\n#EC0\n", f);
  Write_NA_EC0_Block(f, &set->ec0);
  std::fputs("\n\n#EC2\n", f);
  Write_NA_EC2_Block(f, &set->ec2);
  std::fputs("\n\n#EC3\n", f);
  Write_NA_EC3_Block(f, &set->ec3);
  std::fputs("\n\n#EC5\n", f);
  Write_NA_EC5_Block(f, &set->ec5);
  std::fputs("\n\n#EC6\n", f);
  Write_NA_EC6_Block(f, &set->ec6);
  std::fputs("\n\n#EC9\n", f);
  Write_NA_EC9_Block(f, &set->ec9);
}

int Read_NA_File(std::FILE* f, NA_Set_Record* set) { return Read_NA_File_(f, set, nullptr); }

const char* NA_Set_Read_Failure() { return g_read_failure; }

bool NA_Set_File_Path(int n, const char* builtin_name, char* path, std::size_t size) {
  if (!path || size == 0) return false;
  path[0] = '\0';
  if (n != 0) {
    const char* dram = NA_Folder("DRAM");
    return dram && User_Set_Path(path, size, dram, n);
  }
  const char* data = NA_Folder("DATA");
  return data && builtin_name && NA_Format_Path(path, size, "%s/NAD/%s.NAD", data, builtin_name);
}

int Load_NA_Set(int n, const char* builtin_name, NA_Set_Record* set) {
  g_loaded_text.clear();
  g_loaded_read = false;
  if (!set) return 0;
  char path[1024];
  if (!NA_Set_File_Path(n, builtin_name, path, sizeof path)) return 0;
  if (!Read_Set_File_Text_(path, &g_loaded_text, g_read_failure, sizeof g_read_failure))
    return 0;
  g_loaded_read = true;
  char full_name[100];
  if (!Read_NA_Text_(g_loaded_text, set, full_name)) return 0;

  set->user_set = n > 0 ? 1 : 0;
  Load_EC1_Values(n, full_name, &set->ec1);
  const int extra = set->extra_flag;
  Set_EC1_Variant(&set->ec1, extra);
  Set_NA_EC2_Variant(&set->ec2, extra);
  Set_NA_EC3_Variant(&set->ec3, extra);
  Set_NA_EC5_Variant(&set->ec5, extra);
  Set_NA_EC6_Variant(&set->ec6, extra);
  Set_NA_EC9_Extra(&set->ec9, extra);
  return 1;
}

bool Loaded_NA_Set_Text(std::string* text) {
  if (text) *text = g_loaded_text;
  return g_loaded_read;
}

bool Read_NA_Set_File_Text(const char* path, std::string* text) {
  std::string ignored;
  if (!text) text = &ignored;
  char cause[160];
  return path && *path && Read_Set_File_Text_(path, text, cause, sizeof cause);
}

int Save_User_NA_Set(int n, const NA_Set_Record* set) {
  const char* dram = NA_Folder("DRAM");
  char path[1024];
  if (!dram || n < 1 || !User_Set_Path(path, sizeof path, dram, n)) return -1;
  if (set) return Write_Set_File(path, set) ? 0 : -1;

  if (std::remove(path) != 0) return -1;
  // The list ends at the first missing number: the later files move down.
  for (int k = n + 1;; ++k) {
    char from[1024], to[1024];
    if (!User_Set_Path(from, sizeof from, dram, k) ||
        !User_Set_Path(to, sizeof to, dram, k - 1) || !Exists_(from))
      break;
    if (std::rename(from, to) != 0) return -1;
  }
  return 0;
}

void Export_Active_NA_Set(const char* path) {
  if (!path) return;
  const NA_Set_Record* active = Get_Active_NA_Set();
  char target[1100];
  if (!NA_Format_Path(target, sizeof target, "%s_EC2.NAD", path)) return;
  std::FILE* f = std::fopen(target, "w");
  if (!f) return;
  Write_NA_File(f, active);
  std::fclose(f);
}

void Copy_German_NA_EC2(NA_EC2_Block* block) {
  if (!block) return;
  if (!g_german_loaded) {
    Init_NA_EC2_Block(block);
    // Start from the Eurocode values, so that a missing or damaged file
    // never leaves partial factors of zero.
    Reset_NA_Set(&g_german_cache);
    if (!Load_NA_Set(0, "Deutschland", &g_german_cache)) {
      Reset_NA_Set(&g_german_cache);
      Message_Warning(-1, "Nationaler Anhang \"Deutschland\" nicht lesbar, es gelten die "
                          "EC-Standardparameter");
    }
    g_german_loaded = true;
  }
  Copy_NA_EC2_Block(block, &g_german_cache.ec2);
}

void Safeguard_Proper_Version() {
  const char* dram = NA_Folder("DRAM");
  if (!dram) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 1);
    return;
  }
  char folder[1024];
  if (!NA_Format_Path(folder, sizeof folder, "%s/NADS", dram)) return;
  if (Exists_(folder)) return;
  std::error_code ec;
  if (!std::filesystem::create_directory(folder, ec) || ec) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 2);
    return;
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 3);
    return;
  }

  char old_path[1024];
  if (!NA_Format_Path(old_path, sizeof old_path, "%s/NADs-EC2.DEF", dram)) return;
  std::FILE* f = Open_Data_File(old_path, "Nationale Anhänge (alte Datei)"_cp);
  if (!f) return;

  int n = 1;
  char line[301];
  while (std::fgets(line, sizeof line, f)) {
    const size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] != '\n') Skip_Rest_Of_Line(f);
    if (std::strncmp(line, "#NAD", 4) != 0) continue;

    NA_Set_Record set;
    std::memset(&set, 0, sizeof set);
    Reset_NA_Set(&set);
    int flag = 0;
    if (std::fscanf(f, " %d", &flag) != 1) flag = 0;
    char name[100];
    Read_Quoted_String(f, name);
    Read_NA_EC2_Block(f, &set.ec2);
    Read_NA_EC3_Block(f, &set.ec3, 0);
    Read_NA_EC5_Block(f, &set.ec5, 0);
    Read_NA_EC0_Block(f, &set.ec0, 0);
    set.flag_code = flag;
    set.extra_flag = 0;
    Set_Name_(&set, name);

    char path[1024];
    const char* again = NA_Folder("DRAM");
    // A record that cannot be written takes no number, so the numbering
    // stays without gaps.
    if (again && User_Set_Path(path, sizeof path, again, n) && Write_Set_File(path, &set)) ++n;
  }
  std::fclose(f);
}
