// References of the design codes.

#include "annex/bibliography.hpp"

#include <cstdio>
#include <cstring>

#include "annex/designation.hpp"
#include "annex/na_set.hpp"
#include "common/text/cp850.hpp"

namespace {

// Looks up the literature references for one design code number and hands them out as ready text
// lines. Constant tables hold the wording, References_ picks the table for a number, with two
// numbers also depending on an edition setting, and Standards_Bibliography copies the rows that
// apply under the active national annex into this one static buffer. Callers get pointers into the
// buffer, not copies, so the next call overwrites what they point to: use or copy the lines before
// asking for another code.
char g_lines[kBibliography_Lines][kBibliography_Line_Size];

// One reference line; na: only with the German annex.
struct Entry {
  // Rows holding umlauts carry the _cp suffix, plain ASCII rows go without. Where a text is split
  // over adjacent literals, one suffix on the last piece covers the whole joined string.
  const char* text;
  // Flagged rows stand at the end of their table, so leaving them out never separates a heading
  // from the indented rows that belong to it. Keep that order when adding rows.
  bool na;
};

// Each element is one output line, already broken by hand, since nothing here wraps text. Two
// leading spaces mark a row that continues or belongs to the reference above it. All rows are
// unflagged, so this list appears under any annex.
const Entry kDin_1045[] = {
    {"DIN 1045 Beton und Stahlbeton: Bemessung und Ausführung, Ausgabe Juli 1988"_cp, false},
    {"  Erläuterungen zu DIN 1045 Beton und Stahlbeton, Ausgabe 07.88;"_cp, false},
    {"  Deutscher Ausschuss für Stahlbeton, Heft 400, Beuth Verlag, Berlin 1989"_cp, false}};
// Used for code 1 while Get_DIN_1045_1_Edition() is nonzero. It gives four lines, the 2008 table
// three, so callers have to go by the returned count.
const Entry kDin_1045_1_2001[] = {
    {"DIN 1045-1 Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und "
     "Konstruktion,", false},
    {"  Ausgabe Juli 2001.  Berichtigung 2 zur DIN 1045-1 (7.01), Juni 2005", false},
    {"  Erläuterungen zu DIN 1045-1, Deutscher Ausschuss für Stahlbeton, Heft 525, Beuth "
     "Verlag, Berlin 2003"_cp, false},
    {"  Berichtigung 1 zu DAfStb Heft 525, Mai 2005", false}};
const Entry kDin_1045_1_2008[] = {
    {"DIN 1045-1 Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung und "
     "Konstruktion,", false},
    {"  Ausgabe August 2008", false},
    {"  Erläuterungen zu DIN 1045-1, Deutscher Ausschuss für Stahlbeton, Heft 525, Beuth "
     "Verlag, Berlin 2010"_cp, false}};
const Entry kFb_102[] = {{"DIN-Fachbericht 102: Betonbrücken, März 2009"_cp, false}};
const Entry kOnorm[] = {
    {"ÖNORM B 4700 Stahlbetontragwerke: EUROCODE-nahe Berechnung, Bemessung und konstruktive "
     "Durchbildung."_cp, false},
    {"  Österreichisches Normungsinstitut, Ausgabe: 2001-06-01"_cp, false}};
// The usual shape of a Eurocode table: unflagged rows for the standard itself, then the annex row.
// Code 4 therefore gives four lines with the German annex and three with another one.
const Entry kEn_1992_1_1[] = {
    {"EN 1992-1-1, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
     "Spannbetonbauteilen -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1992-1-1:2004 + AC:2010, Ausgabe Januar 2011", false},
    {"EN 1992-1-1/NA, Nationaler Anhang zur EN 1992-1-1, Ausgabe April 2013", true}};
const Entry kFb_101[] = {{"DIN-Fachbericht 101: Einwirkungen auf Brücken, März 2009"_cp, false}};
const Entry kDin_1055[] = {
    {"DIN 1055-100 Einwirkungen auf Tragwerke - Teil 100:", false},
    {"  Grundlagen der Tragwerksplanung, Sicherheitskonzept und Bemessungsregeln, Ausgabe März "
     "2001"_cp, false}};
const Entry kDin_1053[] = {
    {"DIN 1053-100 Mauerwerk - Berechnung auf Grundlage des semiprobabilistischen "
     "Sicherheitskonzepts,", false},
    {"  Ausgabe September 2007", false}};
const Entry kEn_1992_1_2[] = {
    {"EN 1992-1-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
     "Spannbetontragwerken -", false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung EN 1992-1-2:2004 + AC:2008, Ausgabe Dezember 2010", false},
    {"EN 1992-1-2/NA, Nationaler Anhang zur EN 1992-1-2, Ausgabe Dezember 2010", true}};
// The prestandard counterpart of kEn_1992_1_2, reached through the same code 10. Both have three
// general rows and one annex row, so switching between them changes the wording but not the number
// of lines.
const Entry kEnv_1992_1_2[] = {
    {"ENV 1992-1-2, Eurocode 2 (Vornorm): Planung von Stahlbeton- und Spannbetontragwerken -",
     false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung ENV 1992-1-2:1995, Ausgabe Mai 1997", false},
    {"ENV 1992-1-2/NA, Nationaler Anhang zur DIN V ENV 1992-1-2, DIN-Fachbericht 92, 2000", true}};
const Entry kEn_1990[] = {
    {"EN 1990, Eurocode 0: Grundlagen der Tragwerksplanung;", false},
    {"  Deutsche Fassung EN 1990:2002 + A1:2005 + A1:2005/AC:2010, Ausgabe Dezember 2010", false},
    {"EN 1990/NA, Nationaler Anhang zur EN 1990, Ausgabe Dezember 2010", true}};
// The amendment row is unflagged although it stands next to the annex row: it belongs to the
// standard and stays under every annex. The list gives five lines with the German annex, otherwise
// four.
const Entry kEn_1993_1_1[] = {
    {"EN 1993-1-1, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-1:2005 + AC:2009, Ausgabe Dezember 2010", false},
    {"  EN 1993-1-1/A1, Ergänzungen zur EN 1993-1-1, Ausgabe Juli 2014"_cp, false},
    {"EN 1993-1-1/NA, Nationaler Anhang zur EN 1993-1-1, Ausgabe Dezember 2018", true}};
const Entry kEn_1993_1_8[] = {
    {"EN 1993-1-8, Eurocode 3: Bemessung und Konstruktion von Stahlbauten -", false},
    {"  Teil 1-8: Bemessung von Anschlüssen;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-8:2005 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-1-8/NA, Nationaler Anhang zur EN 1993-1-8, Ausgabe Dezember 2010", true}};
const Entry kDin_4085[] = {{"DIN 4085, Baugrund - Berechnung des Erddrucks, August 2017", false}};
const Entry kDin_1054[] = {
    {"DIN 1054, Baugrund - Sicherheitsnachweise im Erd- und Grundbau, April 2021", false}};
// Covers three parts of the standard for code 16. The first row is repeated in kDin_18800_1, so a
// change to its wording has to be made in both tables.
const Entry kDin_18800[] = {
    {"DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008",
     false},
    {"DIN 18800-2: Stahlbauten - Teil 2: Stabilitätsfälle - Knicken von Stäben und "
     "Stabwerken,"_cp, false},
    {"  Ausgabe November 2008", false},
    {"DIN 18800-3: Stahlbauten - Teil 3: Stabilitätsfälle - Plattenbeulen, Ausgabe November "
     "2008"_cp, false}};
const Entry kDin_1052_1988[] = {
    {"DIN 1052 Teil 1: Holzbauwerke - Berechnung und Ausführung, Ausgabe April 1988"_cp, false},
    {"DIN 1052-1/A 1 Holzbauwerke - Teil 1: Berechnung und Ausführung - Änderung 1, Ausgabe "
     "Oktober 1996"_cp, false}};
const Entry kDin_1052_2008[] = {
    {"DIN 1052: Entwurf, Berechnung und Bemessung von Holzbauwerken - Allgemeine "
     "Bemessungsregeln", false},
    {"  und Bemessungsregeln für den Hochbau, Ausgabe Dezember 2008"_cp, false}};
// Three rows are flagged here, not just the annex: the DIN 1052-10 reference takes two rows and
// both need the flag, or half of it would remain. Code 19 gives six lines with the German annex
// and three without.
const Entry kEn_1995_1_1[] = {
    {"EN 1995-1-1, Eurocode 5: Bemessung und Konstruktion von Holzbauten -", false},
    {"  Teil 1-1: Allgemeines - Allgemeine Regeln und Regeln für den Hochbau;"_cp, false},
    {"  Deutsche Fassung EN 1995-1-1:2004 + AC:2006 + A1:2008, Ausgabe Dezember 2010", false},
    {"EN 1995-1-1/NA, Nationaler Anhang zur EN 1995-1-1, Ausgabe Dezember 2010", true},
    {"DIN 1052-10: Herstellung und Ausführung von Holzbauwerken -"_cp, true},
    {"  Teil 10: Ergänzende Bestimmungen, Ausgabe Mai 2012"_cp, true}};
const Entry kEn_1995_1_2[] = {
    {"EN 1995-1-2, Eurocode 5: Bemessung und Konstruktion von Holzbauten -", false},
    {"  Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall;"_cp, false},
    {"  Deutsche Fassung EN 1995-1-2:2004 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1995-1-2/NA, Nationaler Anhang zur EN 1995-1-2, Ausgabe Dezember 2010", true}};
const Entry kEn_1992_2[] = {
    {"EN 1992-2, Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und "
     "Spannbetontragwerken -", false},
    {"  Teil 2: Betonbrücken - Bemessungs- und Konstruktionsregeln;"_cp, false},
    {"  Deutsche Fassung EN 1992-2:2005 + AC:2008, Ausgabe Dezember 2010", false},
    {"EN 1992-2/NA, Nationaler Anhang zur EN 1992-2, Ausgabe April 2013", true}};
const Entry kEn_1996_1_1[] = {
    {"EN 1996-1-1, Eurocode 6: Bemessung und Konstruktion von Mauerwerksbauten -", false},
    {"  Teil 1-1: Allgemeine Regeln für bewehrtes und unbewehrtes Mauerwerk;"_cp, false},
    {"  Deutsche Fassung EN 1996-1-1:2005 + A1:2012, Ausgabe Februar 2013", false},
    {"EN 1996-1-1/NA, Nationaler Anhang zur EN 1996-1-1, Ausgabe Dezember 2019", true}};
const Entry kEn_1991[] = {
    {"EN 1991, Eurocode 1: Einwirkungen auf Tragwerke;", false},
    {"  Deutsche Fassung EN 1991:2010, Ausgabe Dezember 2010", false},
    {"EN 1991/NA, Nationaler Anhang zur EN 1991, Ausgabe Dezember 2010", true}};
const Entry kEn_1993_1_5[] = {
    {"EN 1993-1-5, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-5: "
     "Plattenförmige Bauteile;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-5:2006 + AC:2009 + A1:2017 + A2:2019, Ausgabe Oktober 2019",
     false},
    {"EN 1993-1-5/NA, Nationaler Anhang zur EN 1993-1-5, Ausgabe Dezember 2010", true}};
// Part 1 alone, for code 25; code 16 lists the parts together.
const Entry kDin_18800_1[] = {
    {"DIN 18800-1: Stahlbauten - Teil 1: Bemessung und Konstruktion, Ausgabe November 2008",
     false}};
const Entry kEn_1993_1_9[] = {
    {"EN 1993-1-9, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-9: "
     "Ermüdung;"_cp, false},
    {"  Deutsche Fassung EN 1993-1-9:2006 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-1-9/NA, Nationaler Anhang zur EN 1993-1-9, Ausgabe Dezember 2010", true}};
const Entry kEn_1993_6[] = {
    {"EN 1993-6, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 6: Kranbahnen;",
     false},
    {"  Deutsche Fassung EN 1993-6:2007 + AC:2009, Ausgabe Dezember 2010", false},
    {"EN 1993-6/NA, Nationaler Anhang zur EN 1993-6, Ausgabe Dezember 2010", true}};
const Entry kEn_1991_3[] = {
    {"EN 1991-3, Eurocode 1: Einwirkungen auf Tragwerke -", false},
    {"  Teil 3: Einwirkungen infolge von Kranen und Maschinen;", false},
    {"  Deutsche Fassung EN 1991-3:2006, Ausgabe Dezember 2010", false},
    {"EN 1991-3/NA, Nationaler Anhang zur EN 1991-3, Ausgabe Dezember 2010", true}};
// The annex and its amendments are separate flagged rows, so five lines shrink to three when
// another annex is active.
const Entry kEn_1999_1_1[] = {
    {"EN 1999-1-1, Eurocode 9: Bemessung und Konstruktion von Aluminiumtragwerken -", false},
    {"  Teil 1-1: Allgemeine Bemessungsregeln;", false},
    {"  Deutsche Fassung EN 1999-1-1:2007 + A1:2009 + A2:2013, Ausgabe März 2014"_cp, false},
    {"EN 1999-1-1/NA, Nationaler Anhang zur EN 1999-1-1, Ausgabe Mai 2013", true},
    {"EN 1999-1-1/NA - A1:2014 + A2:2015 + A3:2015, Änderungen"_cp, true}};
const Entry kWu_Richtlinie[] = {
    {"DAfStb-Richtlinie: Betonbau beim Umgang mit wassergefährdenden Stoffen (WU-Richtlinie)"_cp,
     false},
    {"  Ausgabe Dezember 2017", false}};
const Entry kEn_1993_1_2[] = {
    {"EN 1993-1-2, Eurocode 3: Bemessung und Konstruktion von Stahlbauten - Teil 1-2: "
     "Allgemeine Regeln -", false},
    {"  Tragwerksbemessung für den Brandfall; Deutsche Fassung EN 1993-1-2, Ausgabe Dezember "
     "2010"_cp, false},
    {"EN 1993-1-2/NA, Nationaler Anhang zur EN 1993-1-2, Ausgabe Dezember 2010", true}};
const Entry kEn_1991_1_2[] = {
    {"EN 1991-1-2, Eurocode 1: Einwirkungen auf Tragwerke - Teil 1-2: Allgemeine "
     "Einwirkungen -", false},
    {"  Brandeinwirkungen auf Tragwerke; Deutsche Fassung EN 1991-1-2, Ausgabe Dezember 2010",
     false},
    {"EN 1991-1-2/NA, Nationaler Anhang zur EN 1991-1-2, Ausgabe September 2015", true}};

// A view of one table, owning nothing. It may be returned by value because the tables have static
// storage.
struct Reference_List {
  const Entry* entries;
  int count;
};

// Deduces the row count from the array type, so a row added to a table is counted without any
// number to update. It needs the array itself; a plain pointer would not match.
template <int N>
constexpr Reference_List List_(const Entry (&entries)[N]) {
  return {entries, N};
}

// Maps a code number to its table. A new number needs a case here and also a higher upper limit in
// Standards_Bibliography, which turns larger numbers away before this switch is reached.
Reference_List References_(int code) {
  switch (code) {
    case 0: return List_(kDin_1045);
    // The edition is read at each call, so a changed setting shows in the next lookup.
    case 1: return Get_DIN_1045_1_Edition() ? List_(kDin_1045_1_2001) : List_(kDin_1045_1_2008);
    case 2: return List_(kFb_102);
    case 3: return List_(kOnorm);
    case 4: return List_(kEn_1992_1_1);
    case 5: return List_(kFb_101);
    case 8: return List_(kDin_1055);
    case 9: return List_(kDin_1053);
    case 10: return Get_EC2_Fire_Prestandard() ? List_(kEnv_1992_1_2) : List_(kEn_1992_1_2);
    case 11: return List_(kEn_1990);
    case 12: return List_(kEn_1993_1_1);
    case 13: return List_(kEn_1993_1_8);
    case 14: return List_(kDin_4085);
    case 15: return List_(kDin_1054);
    case 16: return List_(kDin_18800);
    case 17: return List_(kDin_1052_1988);
    case 18: return List_(kDin_1052_2008);
    case 19: return List_(kEn_1995_1_1);
    case 20: return List_(kEn_1995_1_2);
    case 21: return List_(kEn_1992_2);
    case 22: return List_(kEn_1996_1_1);
    case 23: return List_(kEn_1991);
    case 24: return List_(kEn_1993_1_5);
    case 25: return List_(kDin_18800_1);
    case 26: return List_(kEn_1993_1_9);
    case 27: return List_(kEn_1993_6);
    case 28: return List_(kEn_1991_3);
    case 29: return List_(kEn_1999_1_1);
    case 30: return List_(kWu_Richtlinie);
    case 31: return List_(kEn_1993_1_2);
    case 32: return List_(kEn_1991_1_2);
    default: return {nullptr, 0};  // 6 and 7 have no references
  }
}

}  // namespace

// Returns how many lines were filled. Codes 6 and 7 lie inside the accepted range but have an
// empty list, so they give 0, while a number outside the range gives 1 with an empty string.
int Standards_Bibliography(int code, const char* lines[kBibliography_Lines]) {
  const char* name = Get_Active_NA_Name();
  // Without an active annex name, or with any name not spelt exactly like this, the flagged rows
  // are dropped.
  const bool german = name && std::strcmp(name, "Deutschland") == 0;
  // Ending each row at its first byte is enough to empty it. The out-of-range branch relies on
  // this for its blank line, which would otherwise show text from an earlier call.
  for (auto& line : g_lines) line[0] = '\0';
  int n = 0;
  if (code < 0 || code > 32) {
    n = 1;  // one empty line
  } else {
    const Reference_List list = References_(code);
    // i walks the table and n the output, and the limit applies to n, so skipped rows use up no
    // space in the buffer.
    for (int i = 0; i < list.count && n < kBibliography_Lines; ++i) {
      // Skipping leaves n as it is, so the kept rows follow one another without gaps.
      if (list.entries[i].na && !german) continue;
      // A text too long for the row is cut and still terminated. Passing it through "%s" keeps a
      // percent sign in a title from being read as a format.
      std::snprintf(g_lines[n], kBibliography_Line_Size, "%s", list.entries[i].text);
      ++n;
    }
  }
  // A null array asks for the count only, though the buffer is rewritten all the same. Otherwise
  // just the first n pointers are set and the rest of the caller's array keeps its old values.
  if (lines)
    for (int i = 0; i < n; ++i) lines[i] = g_lines[i];
  return n;
}
