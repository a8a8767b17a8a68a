// How the masonry strength was found, and the table of a masonry record.

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "annex/na_ec6_block.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "material/masonry.hpp"
#include "material/masonry_fk.hpp"

namespace {

// Puts into German text how the fk of a masonry unit was found, and prints a record as a result
// table. Explain_ takes the same route as the computation, from the regime through the parameter
// set and formula to the DIN table, and collects its wording in a string that Masonry_Fk_Explained
// copies to the caller's buffer. Print_Masonry_Values writes the stored values of a record already
// computed, then derives the explanation anew from the description, so the module state must still
// be that of the computation. That text passes through one static buffer, so two prints must not
// run at the same time.
void Append_(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append_(std::string& text, const char* format, ...) {
  // One call adds at most 511 bytes, the rest is cut. Texts appended with += have no such limit.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  text += line;
}

// Opening and closing enclose the reason lines as one sentence; with the tables off, the opening
// is completed by a different ending.
const char* const kOpening =
    " Die Druckfestigkeit von Mauerwerk kann nach EC 6 nicht bestimmt werden, da\n"_cp;
const char* const kClosing = " nicht vorgesehen ist.\n"_cp;

bool Concrete_Unit(int material) {
  return material == kUnit_Lightweight_Concrete || material == kUnit_Concrete;
}

// The calculation lines of a formula result.
void Calculation_(std::string& text, const masonry::Selection& s, const masonry::Formula& f,
                  int strength_class, double fst) {
  const bool plain = masonry::Plain_Text() != 0;
  const bool beta = s.beta > 0;
  text += " Berechnung der charakteristischen Druckfestigkeit von Mauerwerk mit Mörtel:\n"_cp;
  if (plain) {
    text += " fk = K*fbk^║"_cp;
    if (beta) text += "*fm^╗"_cp;
  } else {
    Append_(text, " f╬\\k╬r = K%sf╬\\bk╬r╬/║╬r"_cp, "╬/.╬r"_cp);
    if (beta) Append_(text, "%sf╬\\m╬r╬/╗╬r"_cp, "╬/.╬r"_cp);
  }
  // K and the strength are printed as used, after reduction and clipping: a K of 0.79 lowered by
  // reduce_k appears as 0.63.
  Append_(text, " = %.2lf MN/m², K = %.2lf"_cp, f.fk, f.K);
  Append_(text, plain ? ", ║ = %.3lf, fbk = %.2lf MN/m²"_cp : ", ║ = %.3lf, f╬\\bk╬r = %.2lf MN/m²"_cp,
          s.alpha, f.x);
  if (beta)
    Append_(text, plain ? ", ╗ = %.3lf, fm = %.2lf MN/m²"_cp : ", ╗ = %.3lf, f╬\\m╬r = %.2lf MN/m²"_cp,
            s.beta, f.fm);
  text += "\n";
  // Going on means that the strength was clipped to a bound of the set, which calls for a note.
  if (std::fabs(f.x - fst) <= 0.001) return;
  int found = -1;
  for (int c = 0; c < kMasonry_Classes; ++c)
    if (std::fabs(masonry::En_Strength(c) - f.x) <= 0.001) {
      found = c;
      break;
    }
  // A bound need not be the strength of a class: concrete units in mortar III end at 30, which no
  // class has, so no note is written.
  if (found < 0) return;
  const char* given = kMasonry_Class_Names[strength_class];
  // A lower class means the strength was cut, a higher one that it was raised. For perforated clay
  // units in IIa, class 28 is cut from 35 to 25 and the note names class 20; class 2 is raised
  // from 2.5 to 5 and the warning names class 4.
  if (found < strength_class)
    Append_(text,
            plain ? " Hinweis: fbk(SFK %s) = %.2lf MN/m² > max fbk(SFK %s) = %.2lf MN/m²\n"_cp
                  : " Hinweis: f╬\\bk╬r(SFK %s) = %.2lf MN/m² > max f╬\\bk╬r(SFK %s) = %.2lf MN/m²\n"_cp,
            given, fst, kMasonry_Class_Names[found], f.x);
  else if (found > strength_class)
    Append_(text,
            plain ? " Achtung: fbk(SFK %s) = %.2lf MN/m² < min fbk(SFK %s) = %.2lf MN/m² !!\n"_cp
                  : " Achtung: f╬\\bk╬r(SFK %s) = %.2lf MN/m² < min f╬\\bk╬r(SFK %s) = %.2lf MN/m² !!\n"_cp,
            given, fst, kMasonry_Class_Names[found], f.x);
}

// The reason lines of a combination that EN 1996 does not provide for.
std::string Reasons_(int mortar, int material, int kind) {
  // Lines add up: a clay hollow block in DM gets its kind line, its mortar line and the general
  // one. An empty result tells Explain_ that the combination itself is not the obstacle.
  const bool clay = material == kUnit_Clay;
  const bool dm = mortar == kMortar_DM;
  const bool concrete = Concrete_Unit(material);
  std::string r;
  if (mortar == kMortar_I) r += " ** Mörtelgruppe I ** \n"_cp;
  if (clay && kind == kUnit_Hollow_Block) r += " ** Mauerziegel als Hohlblockstein ** \n";
  if (clay && dm) r += " ** Mauerziegel mit Dünnbettmörtel ** \n"_cp;
  if (concrete && kind == kUnit_Perforated)
    r += " ** Leichtbeton- und Betonstein als Hochlochstein ** \n";
  if (concrete && dm) r += " ** Leichtbeton- und Betonstein mit Dünnbettmörtel ** \n"_cp;
  const bool combination =
      (clay && (kind == kUnit_Hollow_Block || dm)) ||
      (material == kUnit_Calcium_Silicate && kind != kUnit_Solid && dm) ||
      (concrete && (kind == kUnit_Perforated || dm)) ||
      (material == kUnit_Aerated_Concrete && !(kind == kUnit_Solid && dm));
  if (combination) r += " ** diese Kombination aus Stein und Mörtel ** \n"_cp;
  return r;
}

double Explain_(int c, int m, int material, int kind, int type, int halve_k, int reduce_k,
                std::string& text, int& status) {
  using masonry::Regime;
  const Regime regime = masonry::Current_Regime();
  // Under DIN no text is added and status stays 0.
  if (regime == Regime::Din) return masonry::Table_Fk(c, m, material, kind, true);
  // Calculation_ indexes the class names with c, so a bad index has to leave before that point.
  if (!masonry::Valid_Class(c) || !masonry::Valid_Mortar(m)) return 0.0;
  if (regime == Regime::Tables_Off) {
    text += kOpening;
    text += " kein entsprechender nationaler Anhang vorgegeben ist.\n";
  } else {
    const double fst = masonry::En_Strength(c);
    const masonry::Selection s = masonry::Select(material, kind, m, type, fst);
    const masonry::Formula f =
        s.found ? masonry::Evaluate(s, fst, m, reduce_k, halve_k) : masonry::Formula{};
    // A set whose fk stays below 0.001 counts as none, as in Find_Fk; both must use the same limit
    // or the explanation would contradict the value.
    const bool usable = s.found && f.fk >= 0.001;
    // A set made for this unit type needs no justification, only its calculation.
    if (usable && s.exact) {
      Calculation_(text, s, f, c, fst);
      return f.fk;
    }
    // Even a usable set arrives here when it is only a similar one, so the text first says why EN
    // 1996 gives no value and then which strengths replace it.
    std::string reasons = Reasons_(m, material, kind);
    // A set that is not the annex's own only for this unit type.
    if (reasons.empty() && usable) reasons = " ** dieser Steintyp ** \n";
    if (!reasons.empty()) {
      text += kOpening;
      text += reasons;
      text += kClosing;
    }
    if (usable) {
      text += " Es werden ähnliche Festigkeiten verwendet.\n"_cp;
      Calculation_(text, s, f, c, fst);
      return f.fk;
    }
  }
  // Reached with the tables off and when no usable set exists. The lookup is unguarded, as in
  // Find_Fk, so an empty DM entry can still yield the mortar III value.
  const double fk = masonry::Table_Fk(c, m, material, kind, false);
  if (fk > 0.001) {
    text += " Die Druckfestigkeit wird daher ╬uDIN 1053-100, Tab. 4 bzw. Tab. 5╬r entnommen.\n"_cp;
    status = 1;
    return fk;
  }
  return 0.0;
}

}  // namespace

double Masonry_Fk_Explained(int strength_class, int mortar, int material, int kind,
                            int unit_type, int halve_k, int reduce_k, char* text,
                            std::size_t capacity, int* status) {
  std::string explanation;
  int st = 0;
  const double fk =
      Explain_(strength_class, mortar, material, kind, unit_type, halve_k, reduce_k, explanation, st);
  // A capacity of 0 must be excluded first, since capacity - 1 would wrap around to a huge
  // unsigned number.
  if (text && capacity > 0) {
    const std::size_t n = std::min(explanation.size(), capacity - 1);
    std::memcpy(text, explanation.data(), n);
    text[n] = '\0';
  }
  if (status) *status = st;
  return fk;
}

// The table ------------------------------------------------------------------

namespace {

// Shared by successive prints and overwritten each time; a longer explanation ends after 1023
// bytes.
char g_explanation[1024];

std::string Value_(double v, double limit, int width, int decimals, const char* dashes) {
  // The dashes must be as wide as the number they replace, or the columns after them shift: six
  // characters for width 6, ten for E.
  if (v < limit) return dashes;
  char buffer[64];
  return formatNumber(v, 0, width, 0, decimals, buffer);
}

}  // namespace

void Print_Masonry_Values(std::FILE* f, const Masonry_Record* r) {
  if (!f || !r) return;
  const bool ec6 = masonry::Block() != nullptr;
  // One flag governs the two flexural columns in the heading, the unit line, the value line and
  // the legend; they must agree for the table to line up.
  const bool fxk = r->fxk1 > 0.001 || r->fxk2 > 0.001;
  auto v6 = [](double v) { return Value_(v, 0.01, 6, 2, "  --- "); };

  std::fputs("#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n13.5\n", f);
  std::fputs(ec6 ? "  SFK      MG    f╬\\k╬r    ┴    └╬\\M╬r     f╬\\d╬r       E╬\\M╬r     f╬\\bk╬r   f╬\\vk0╬r  f╬\\bt╬r  "_cp
                 : "  SFK      MG    f╬\\k╬r    ┴    └╬\\M╬r     f╬\\d╬r       E╬\\M╬r     f╬\\bk╬r   f╬\\vk0╬r  f╬\\bz╬r  "_cp,
             f);
  if (fxk) std::fputs(" f╬\\xk1╬r  f╬\\xk2╬r "_cp, f);
  std::fputs("\n", f);
  std::fputs("               MN/m²             MN/m²     MN/m²  MN/m² MN/m² MN/m² "_cp, f);
  if (fxk) std::fputs("MN/m² MN/m² "_cp, f);
  std::fputs("\n", f);
  // The strings behind c_str() are temporaries that live until the end of the whole statement, so
  // they must be created inside the call.
  std::fprintf(f, " %4s %8s%s%6.2lf%6.3lf%s%s ", r->class_name, r->mortar_name, v6(r->fk).c_str(),
               r->eta, r->gamma_M, v6(r->fd).c_str(),
               Value_(r->E, 0.1, 10, 1, "      --- ").c_str());
  std::fprintf(f, "%s%s%s", v6(r->fbk).c_str(), v6(r->fvk0).c_str(), v6(r->fbt).c_str());
  if (fxk) std::fprintf(f, "%s%s", v6(r->fxk1).c_str(), v6(r->fxk2).c_str());
  std::fputs("\n#END_OF_TEXT\n", f);
  UVD_setYPositionCM(f, 1, -0.5f);

  // The number rises from 4 to 5 with the same flag that adds the flexural line to the four legend
  // lines below.
  std::fprintf(f, "#SHOWTABLE\n0 0 %d\n", fxk ? 5 : 4);
  std::fputs("  SFK: Steinfestigkeitsklasse,  MG: Mörtelgruppe\n"_cp, f);
  std::fputs("  charakteristische Druckfestigkeit von Mauerwerk mit Mörtel f╬\\k╬r,  Abminderungsbeiwert ┴\n"_cp, f);
  std::fprintf(f,
               "  Materialsicherheit └╬\\M╬r = k╬\\0╬r%s└╬\\M0╬r,  Bemessungsdruckfestigkeit f╬\\d╬r = ┴%sf╬\\k╬r/└╬\\M╬r,  Elastizitätsmodul E╬\\M╬r\n"_cp,
               "╬/.╬r"_cp, "╬/.╬r"_cp);
  std::fputs(ec6 ? "  normierte Mauersteindruckfestigkeit f╬\\bk╬r,  charakteristische Haftscherfestigkeit f╬\\vk0╬r,  rechnerische Steinzugfestigkeit f╬\\bt╬r\n"_cp
                 : "  charakteristische Steindruckfestigkeit f╬\\bk╬r,  abgeminderte Haftscherfestigkeit f╬\\vk0╬r,  Steinzugfestigkeit f╬\\bz╬r\n"_cp,
             f);
  if (fxk)
    std::fputs("  charakteristische Biegezugfestigkeiten f╬\\xk1╬r parallel zur Lagerfuge, f╬\\xk2╬r senkrecht zur Lagerfuge\n"_cp, f);
  std::fputs("0 0 -1 -1\n", f);
  // Entered values have no description to explain, and under DIN Explain_ would add no text.
  if (ec6 && r->user_values == 0) {
    Masonry_Fk_Explained(r->strength_class, r->mortar_group, r->unit_material, r->unit_kind,
                         r->unit_type, 0, r->reduce_k, g_explanation, sizeof g_explanation,
                         nullptr);
    // Written with fputs, so the text is not read as a format string.
    if (g_explanation[0]) std::fputs(g_explanation, f);
  }
  std::fputs("#END_OF_TEXT\n", f);
}
