// The proof report of the result document.

#include "proofs/output/proof_report.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "annex/na_ec0_handover.hpp"
#include "annex/na_ec5_block.hpp"
#include "annex/na_set.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "document/user_comment.hpp"
#include "host/layout.h"
#include "proofs/model/collective_situation.hpp"
#include "proofs/model/extremal_entries.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_content_hooks.hpp"
#include "proofs/model/proof_objects.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/model/timber_rules.hpp"
#include "proofs/output/collective_print.hpp"
#include "proofs/output/timber_listings.hpp"

namespace {

// Settings shared by the whole report. They keep their values from one print to the next until a
// setter changes them. By default all parts are on, and chapter 0 means no bookmarks and no
// chapter numbers.
struct Report_State {
  int options = 1, rules = 1, objects = 1, collective_tables = 1;
  int chapter = 0;
  std::string prefix;
};
Report_State g_report;

enum class Situation { Persistent, Accidental, Earthquake };

bool Is(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Every bookmark of the sections goes through here, so outside a chapter they are dropped in one
// place.
void Bookmark(std::FILE* f, int level, const char* text) {
  if (g_report.chapter) UVD_setBookmark(f, level, text);
}

// Expects a single bit value, not an index; 0 or a combination such as 3 gives the line with
// question marks. The text ends with a line break and so completes the line the caller has begun.
const char* Combination_Rule_Line(int bit) {
  switch (bit) {
    case 1: return "Überlagerungsregel: DIN1055-100\n"_cp;
    case 2: return "Überlagerungsregel: Eurocode\n"_cp;
    case 4: return "Überlagerungsregel: DIN 18800\n"_cp;
    case 8: return "Überlagerungsregel: charakteristisch\n"_cp;
    case 16: return "Überlagerungsregel: DIN 1072\n"_cp;
    case 32: return "Überlagerungsregel: Brückenbau\n"_cp;
    default: return "Überlagerungsregel: ?????????\n"_cp;
  }
}

// The order of the tests decides for a rule with both kinds of action: it counts as accidental.
Situation Rule_Situation(const Extremal_Rule_Record* r) {
  if (Rule_Has_Accidental_Action(r)) return Situation::Accidental;
  if (Rule_Has_Earthquake_Action(r)) return Situation::Earthquake;
  return Situation::Persistent;
}

// The counterpart for a load collective, with the same priority of accidental over earthquake.
Situation Collective_Situation(const Load_Collective_Record* c) {
  if (Has_Accidental_Load_Case(c)) return Situation::Accidental;
  if (Has_Earthquake_Load_Case(c)) return Situation::Earthquake;
  return Situation::Persistent;
}

// The DIN 1045-1 factors of a situation.
void Concrete_Line(std::FILE* f, Situation s) {
  // The factors lie in pairs, concrete first and steel second: 0 and 1 persistent, 2 and 3
  // accidental, 6 and 7 earthquake. The pair 4 and 5 is used by Proof for id 33.
  const double* c = Current_Proof_Settings.concrete_factors;
  switch (s) {
    case Situation::Accidental:
      std::fprintf(f,
                   " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f (außergewöhnliche "
                   "Bemessungssituation)\n"_cp,
                   c[2], c[3]);
      break;
    case Situation::Earthquake:
      std::fprintf(f,
                   " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f "
                   "(Erdbeben-Bemessungssituation)\n"_cp,
                   c[6], c[7]);
      break;
    case Situation::Persistent:
      std::fprintf(f, " Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n"_cp, c[0], c[1]);
      break;
  }
}

// A missing array or a negative count gives 0, so loops over the entries need no check of their
// own.
int Entry_Count(const Extremal_Rule_Record* r) { return r->entries ? std::max(r->entry_count, 0) : 0; }
int Entry_Count(const Load_Collective_Record* c) { return c->entries ? std::max(c->entry_count, 0) : 0; }

// Written once per report, ahead of the first proof: first the meaning of the factor symbols, then
// general remarks and the national annex in use.
void Explanation(std::FILE* f) {
  Bookmark(f, 0, "Erläuterungen"_cp);
  std::fputs("#SETFLAGS\n80\n\n", f);
  std::fputs("\n#SHOWTABLE\n 0 1 0\n", f);
  std::fputs(" Bei Anwendung der Überlagerungsregeln nach Eurocode bedeuten:\n"_cp, f);
  std::fputs(" 0 0 -1 -1 0\n", f);
  std::fputs("  ©╬H╬Tdom╬r   Kombinationsbeiwert für eine  führende       Verkehrslasteinwirkung    "
             "(Leiteinwirkung)\n"_cp,
             f);
  std::fputs("  ©╬H╬Tsub╬r   Kombinationsbeiwert für eine  nichtführende  Verkehrslasteinwirkung    "
             "(Begleiteinwirkung)\n"_cp,
             f);
  std::fputs("  └╬H╬Tsup╬r   Teilsicherheitsbeiwert für    ungünstig      wirkende Laststellungen\n"_cp, f);
  std::fputs("  └╬H╬Tinf╬r   Teilsicherheitsbeiwert für    günstig        wirkende Laststellungen\n"_cp, f);
  std::fputs("#END_OF_TEXT\n\n", f);

  const char* name = Get_Active_NA_Name();
  // An empty annex name is treated like no name, and the lines about the annex are left out.
  const bool annex = name && *name;
  // The number is the count of text lines that follow: 2 remarks, and with an annex 3 more, namely
  // a blank line, the introduction and the line naming the annex. A line added below has to be
  // counted here.
  std::fprintf(f, "\n#SHOWTABLE\n 0 %d 0\n", annex ? 5 : 2);
  std::fputs("  Überlagerungsregeln Brückenbau und DIN 1055-100 verhalten sich wie Eurocode.\n"_cp, f);
  std::fputs("  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt\n"_cp, f);
  if (annex) {
    std::fputs("  \n  Werden nachfolgend Nachweise nach Eurocode aufgeführt, so gilt:\n"_cp, f);
    // Two names have wording of their own; any other name is reported as a user-defined annex.
    if (std::strcmp(name, "Deutschland") == 0)
      std::fputs("  Der nationale Anhang \"Deutschland\" wird berücksichtigt.\n"_cp, f);
    else if (std::strcmp(name, "EC-Standardparameter") == 0)
      std::fputs("  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.\n"_cp, f);
    else
      std::fprintf(f, "  Der nationale Anhang \"%s (benutzerdefiniert)\" wird berücksichtigt.\n"_cp, name);
  }
  std::fputs(" 0 0 0 0 0\n", f);
}

// Within a chapter the title gets the prefix and the running counter, and also serves as bookmark.
// With prefix "4.", counter 2 and proof number 7 it begins "4.2 Nachweis 7:". Without a chapter
// the counter is not used.
void Heading(std::FILE* f, const Proof_Record* p, int counter) {
  const Proof_Type_Record* t = p->type;
  if (g_report.chapter) {
    char text[256];
    // A long name is cut at 255 characters, in the bookmark as well as in the printed title.
    std::snprintf(text, sizeof text, "%s%d Nachweis %d: %s", g_report.prefix.c_str(), counter, p->number,
                  p->name);
    UVD_reserveSpaceCM(f, 5.0f);
    UVD_setBookmark(f, 16, text);
    std::fprintf(f, "#SHOWTABLE\n 1 2 0\n %s\n", text);
  } else {
    std::fprintf(f, "#SHOWTABLE\n 1 2 0\n Nachweis %d: %s\n", p->number, p->name);
  }
  std::fputs(" \n", f);
  if (t) {
    const std::string name = Trim_Blanks(t->name);
    std::fprintf(f, " ╬H╬_%s:╬r %s\n"_cp, name.c_str(), t->description);
  } else {
    // The blank line stands in for the type line, so the heading has the same number of lines with
    // and without a type.
    std::fputs(" \n", f);
  }
  std::fputs(" 0 0 0 0 0\n", f);
}

// The options picture: the entries of the type with their boxes.
void Options_Picture(std::FILE* f, const Proof_Record* p) {
  // The type is used without a check, so the caller must make sure there is one.
  const Proof_Type_Record* t = p->type;
  // The count is held within the capacity of the option arrays, so a damaged record cannot lead
  // the loops beyond them.
  const int n = std::clamp(t->option_count, 0, kProof_Option_Capacity);
  // The height has to stand in the header of the picture, before the entries, so a first pass adds
  // up the rows. Two entries without gap take y from 0.5 over 0.95 to 1.4, which gives a height of
  // 1.15. A gap of 19 adds one full row of 0.45.
  double y = 0.5, height = 0.25;
  for (int i = 0; i < n; ++i) {
    y += t->options[i].gap * 0.45 / 19.0 + 0.45;
    height = std::max(height, y - 0.25);
  }
  std::fputs("#SETFLAGS\n0\n", f);
  Bookmark(f, 0, "Nachweisoptionen");
  std::fputs("#SHOWGRAFIC\n 0 1 0\n", f);
  std::fprintf(f, " ╬H╬_Nachweisoptionen zum Nachweis %d:╬r\n"_cp, p->number);
  std::fprintf(f, " 0 0 0\n -1\n 0 16.3 %f 0\n 7 4\n", height);
  // The second pass starts again at the same y and must advance by the same steps as the first, or
  // the entries no longer fit the height.
  y = 0.5;
  for (int i = 0; i < n; ++i) {
    const Proof_Option_Entry& e = t->options[i];
    const double x = e.indent / 30.0;
    y += e.gap * 0.45 / 19.0;
    // Kind 1 is a box of its own, kind 2 one choice out of a group, and kind 3 plain text without
    // a box. Any other kind draws nothing but still takes up its row.
    if (e.kind == 1 || e.kind == 2) {
      bool ticked = p->options[i] != 0;
      if (e.kind == 2) {
        // A group keeps its choice in the option slot of its first member, as the value of the
        // chosen entry. If entries 3, 4 and 5 form a group with the values 0, 1 and 2, then
        // options[3] == 1 ticks entry 4.
        int first = i;
        for (int k = 0; k < i; ++k)
          if (t->options[k].kind == 2 && t->options[k].group == e.group) {
            first = k;
            break;
          }
        ticked = p->options[first] == e.value_or_style;
      }
      std::fprintf(f, "34 %f %f %s\n", x + 0.1, y, ticked ? "Okay_Box" : "Empty_Box");
      std::fprintf(f, "2 %f %f «%s»\n"_cp, x + 0.7, y - 0.1, e.text);
    } else if (e.kind == 3) {
      std::fprintf(f, "2 %f %f «%s»\n"_cp, x + 0.1, y - 0.1, e.text);
    }
    y += 0.45;
  }
  std::fputs("0\n", f);
}

// Three timber types have listings of their own and are handed over completely, including their
// table header and end mark. The others share the layout below.
void Extremal_Rule(std::FILE* f, const Proof_Record* p, const Extremal_Rule_Record* r) {
  const int id = p->type ? p->type->id : 0;
  if (id == 122) return Print_Timber_Deflection_Rule(f, r, p->number);
  if (id == 123) return Print_Timber_Creep_Rule(f, r, p->number);
  if (id == 222) return Print_EC5_Deflection_Rule(f, r, p->number, p->options);
  const Situation s = Rule_Situation(r);
  // Rule 8 is the characteristic one; its listing leaves out the combination factors and shows
  // only the two partial safety factors.
  const bool characteristic = r->combination_rule[0] == 8;
  // Ids 31 and 121 have one more line above the table, the one with the material factors, and it
  // has to be counted here.
  std::fprintf(f, "#SHOWTABLE\n0 1 %d\n", Is(id, {31, 121}) ? 3 : 2);
  std::fprintf(f, " ╬H%d: %s╬r\n \n"_cp, r->number, r->name);
  std::fprintf(f, " Extremalbildungsvorschrift zum Nachweis %d╬r, "_cp, p->number);
  std::fputs(r->kind == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ", f);
  std::fputs(Combination_Rule_Line(r->combination_rule[0]), f);
  if (id == 31) Concrete_Line(f, s);
  // In the accidental and earthquake situations one kmod holds for the whole rule and stands in
  // this line. In the persistent situation kmod differs by group and is printed with the groups
  // instead.
  if (id == 121) {
    const Proof_Settings& st = Current_Proof_Settings;
    if (s == Situation::Accidental)
      std::fprintf(f,
                   " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f (außergewöhnliche "
                   "Bemessungssituation)\n"_cp,
                   st.gamma_m_accidental, Extremal_Kmod_Accidental);
    else if (s == Situation::Earthquake)
      std::fprintf(f,
                   " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f, kmod = %.2f "
                   "(Erdbeben-Bemessungssituation)\n"_cp,
                   st.gamma_m_earthquake, Extremal_Kmod_Earthquake);
    else
      std::fprintf(f,
                   " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f - Die aufgeführten Gruppen werden einzeln "
                   "extremiert und mit dem zugeordneten k╬\\mod╬r-Wert nachgewiesen.\n"_cp,
                   st.gamma_m_persistent);
  }
  std::fputs("1 0 -1 -1 2\n6.0 18.5\n", f);
  // Basis 0 means that the entry numbers refer to actions, otherwise to load cases.
  std::fputs(r->basis[0] == 0 ? " Einw." : "  LF  ", f);
  std::fputs(characteristic ? "   └╬Tsup╬r  └╬Tinf╬r\n"_cp : "  ©╬Tdom╬r  ©╬Tsub╬r   └╬Tsup╬r  └╬Tinf╬r\n"_cp, f);
  // The group listings write the rows and also the end mark, so the function has to return here;
  // going on would list the entries again and close the table twice.
  if (s == Situation::Persistent && id == 121) return Print_Timber_Kmod_Groups(f, r);
  if (s == Situation::Persistent && id == 221) return Print_EC5_Kmod_Groups(f, r);
  for (int i = 0; i < Entry_Count(r); ++i) {
    const Extremal_Entry& e = r->entries[i];
    if (characteristic)
      std::fprintf(f, "%4d   %5.2f %5.2f\n", e.number, e.gamma_sup, e.gamma_inf);
    else
      std::fprintf(f, "%4d   %5.2f %5.2f  %5.2f %5.2f\n", e.number, e.psi_dom, e.psi_sub, e.gamma_sup,
                   e.gamma_inf);
  }
  std::fputs("#END_OF_TEXT\n\n", f);
}

// All three texts take gamma first and kmod second, which lets one call serve them; a changed text
// must keep this order.
void Timber_Collective_Line(std::FILE* f, Situation s, double gamma, double kmod) {
  const char* format =
      s == Situation::Accidental
          ? " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (außergewöhnliche Bemessungssituation);  kmod = %.2f\n"_cp
      : s == Situation::Earthquake
          ? " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (Erdbeben-Bemessungssituation);  kmod = %.2f\n"_cp
          : " Materialsicherheitsbeiwert: └╬\\M╬r = %.2f (ständige und vorübergehende "
            "Bemessungssituation);  kmod = %.2f\n"_cp;
  std::fprintf(f, format, gamma, kmod);
}

void Collective(std::FILE* f, const Proof_Record* p, const Load_Collective_Record* c) {
  const int id = p->type ? p->type->id : 0;
  const Situation s = Collective_Situation(c);
  // As in Extremal_Rule, rule 8 is the characteristic one and is shown without a combination
  // factor.
  const bool characteristic = c->combination_rule[0] == 8;
  const int n = Entry_Count(c);
  // The caption count holds the factor line where one is written.
  std::fprintf(f, "#SHOWTABLE\n0 1 %d\n", Is(id, {31, 121, 221}) ? 2 : 1);
  std::fprintf(f, " ╬H%d: %s╬r \n"_cp, c->number, c->name);
  std::fprintf(f, " Lastkollektiv zum Nachweis %d   -  negative Lastfallnummern beziehen sich auf Imperfektionen\n",
               p->number);
  if (id == 31) Concrete_Line(f, s);
  if (id == 121) {
    const Proof_Settings& st = Current_Proof_Settings;
    // Type 121 has a separate gamma M in the settings for each of the three situations.
    const double gamma = s == Situation::Accidental   ? st.gamma_m_accidental
                         : s == Situation::Earthquake ? st.gamma_m_earthquake
                                                      : st.gamma_m_persistent;
    Timber_Collective_Line(f, s, gamma, Get_Max_Kmod(n, c->entries));
  }
  if (id == 221) {
    const NA_EC5_Block* b = Get_NA_EC5_Block();
    const Proof_Settings& st = Current_Proof_Settings;
    const bool accidental = s == Situation::Accidental;
    // The annex block goes before the settings. Only the accidental situation has its own value,
    // so an earthquake collective is printed with the same gamma as a persistent one.
    const double gamma = b ? (accidental ? b->gamma_M_accidental : b->gamma_M_sawn)
                           : (accidental ? st.gamma_m_accidental : st.gamma_m_persistent);
    Timber_Collective_Line(f, s, gamma, Get_Max_Kmod_EC5(n, c->entries));
  }
  std::fputs("1 0 -1 -1 1\n6.0\n  LF  ", f);
  // The heading presents the factor as the product of the two values before it, but the rows print
  // the stored factor and do not multiply. The characteristic form shows the factor alone.
  std::fputs(characteristic ? "    └\n"_cp : "   ©  *  └ = Faktor\n"_cp, f);
  for (int i = 0; i < n; ++i) {
    const Collective_Entry& e = c->entries[i];
    if (characteristic) std::fprintf(f, "%4d   %5.2f\n", e.number, e.factor);
    else std::fprintf(f, "%4d   %5.2f %5.2f %5.2f\n", e.number, e.psi, e.gamma, e.factor);
  }
  std::fputs("#END_OF_TEXT\n\n", f);
}

// Prints the description of the rule and then the collectives it leads to. These are generated
// anew for the report in the shared generation state, so whatever that state held before the call
// is not kept.
void Generation_Rule(std::FILE* f, Proof_Record* p, const Generation_Rule_Record* g) {
  static const int kRule_Bits[6] = {1, 2, 4, 8, 16, 32};
  const int id = p->type ? p->type->id : 0;
  std::fprintf(f, "#SHOWTABLE\n0 1 %d\n", id == 31 ? 3 : 2);
  std::fprintf(f, " ╬H%d: %s╬r\n \n"_cp, g->number, g->name);
  std::fprintf(f, " Generierungsvorschrift zum Nachweis %d╬r, "_cp, p->number);
  std::fputs(g->kind == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, ", f);
  // The rule is stored as an index from 0 to 5, while Combination_Rule_Line wants a bit: index 3
  // becomes 8, the characteristic rule. An index outside the range becomes 0 and gives the line
  // with question marks.
  const int index = g->combination_rule;
  std::fputs(Combination_Rule_Line(index >= 0 && index < 6 ? kRule_Bits[index] : 0), f);
  // One rule can lead to collectives of different situations, so the persistent factors stand
  // here, and the situation of each collective is shown with it in the listing that follows.
  if (id == 31) Concrete_Line(f, Situation::Persistent);
  std::fputs("0 0 0 0 0\n\n", f);

  // The order matters: the rule is loaded, then the factor tables are built, then the rule's
  // factors are loaded, and only then are the collectives generated. The print reads
  // Generation_Proof, so it must come before that proof is prepared again.
  Load_Generation_Rule(g);
  Build_Generation_Factor_Tables();
  Load_Generation_Factors(g);
  Do_Generate_Lkoms();
  // The caption of the listing takes its number from the proof passed in, so the generation proof
  // borrows the number of the real one.
  Generation_Proof.number = p->number;
  Print_Generated_Collectives(&Generation_Proof, g, f);
  Prepare_Generation_Proof();
}

// Up to three sections, in fixed order: extremal rules, load collectives, generation rules. The
// export switch holds back the extremal rules alone.
void Rules(std::FILE* f, Proof_Record* p) {
  const bool export_rules = Proof_Module.export_extremal_rules != 0;
  if (export_rules && p->first_extremal_rule) {
    Bookmark(f, 0, "Extremalbildungsvorschriften");
    for (const Extremal_Rule_Record* r = p->first_extremal_rule; r; r = r->next) Extremal_Rule(f, p, r);
  }
  if (p->first_collective) {
    bool written = false;
    if (g_report.collective_tables) {
      // The return value of the print is 1 in any case, so output is recognised by the file
      // position having moved; ftell must therefore work on this stream. If nothing was written,
      // or the table switch is off, the collectives are listed one by one.
      const long before = std::ftell(f);
      Print_Generated_Collectives(p, nullptr, f);
      written = std::ftell(f) != before;
    }
    if (!written) {
      Bookmark(f, 0, "Lastkollektive");
      for (const Load_Collective_Record* c = p->first_collective; c; c = c->next) Collective(f, p, c);
    }
  }
  if (p->first_generation_rule) {
    Bookmark(f, 0, "Generierungsvorschriften");
    for (const Generation_Rule_Record* g = p->first_generation_rule; g; g = g->next) Generation_Rule(f, p, g);
  }
}

// Output for the objects is left to the hook. For every object type it is called once with object
// 0 to begin, once per selected object, and once with proof number 0 to end. The caller guarantees
// a type.
void Objects(std::FILE* f, const Proof_Record* p) {
  const Proof_Type_Record* t = p->type;
  Bookmark(f, 0, "nachzuweisende Objekte");
  const int types = std::clamp(t->object_type_count, 0, kProof_Object_Type_Capacity);
  // These types go through all their objects a second time under the negated id, for instance 224
  // and then -224, so the hook can tell the passes apart.
  const bool twice = Is(t->id, {124, 214, 224});
  for (int pass = 0; pass < (twice ? 2 : 1); ++pass) {
    const int id = pass == 0 ? t->id : -t->id;
    for (int k = 0; k < types; ++k) {
      const int type = t->object_types[k];
      Report_Proof_Object_Hook(f, id, p->number, p->options, type, 0);
      // Mode 0 takes every object in the table of that type, and the range check protects the
      // table index. Mode 2 takes the stored selection. With any other mode just the opening and
      // closing calls remain.
      if (p->selection_modes[k] == 0 && type >= 0 && type < kProof_Object_Types) {
        const Proof_Object_Table& table = Proof_Object_Tables[type];
        for (int i = 0; table.entries && i < table.count; ++i)
          Report_Proof_Object_Hook(f, id, p->number, p->options, type, table.entries[i].id);
      } else if (p->selection_modes[k] == 2 && p->selections[k]) {
        // The first element holds the number of ids that follow: {2, 14, 17} reports the objects
        // 14 and 17. A negative count is taken as 0.
        const int32_t* list = p->selections[k];
        for (int i = 1; i <= std::max(list[0], 0); ++i)
          Report_Proof_Object_Hook(f, id, p->number, p->options, type, list[i]);
      }
      Report_Proof_Object_Hook(f, id, 0, p->options, type, 0);
    }
  }
}

// Writes one proof from heading to objects. The three switches affect the last three parts;
// heading, service class, notes and remark are always considered.
void Proof(std::FILE* f, Proof_Record* p, int counter) {
  const int id = p->type ? p->type->id : 0;
  Heading(f, p, counter);
  // The service class is stored from 0 and printed from 1, so a stored 0 appears as class 1. The
  // line is limited to the timber types.
  if (Is(id, {121, 122, 123, 124, 125, 221, 222, 224, 225}))
    std::fprintf(f, "#SHOWTABLE\n 0 1 0\n Das gesamte Bauwerk ist der Nutzungsklasse %d zugeordnet\n 0 0 0 0 0\n",
                 Current_Proof_Settings.service_class + 1);
  if (p->notes) Write_User_Comment(f, p->notes);
  const bool export_rules = Proof_Module.export_extremal_rules != 0;
  const bool has_rules = export_rules && p->first_extremal_rule;
  // The remark appears when there is nothing to print as a rule or collective. Extremal rules that
  // are not exported count as absent, and the text then does not mention them. The options and
  // objects still follow.
  if (!has_rules && !p->first_collective && !p->first_generation_rule) {
    std::fputs("#SHOWTEXT\n Bemerkung:\n", f);
    if (!export_rules)
      std::fputs(" der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.\n"_cp, f);
    else
      std::fputs(" der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
                 " noch Lastkollektive zugeordnet sind.\n"_cp,
                 f);
    std::fputs("#END_OF_TEXT\n\n", f);
  } else if (id == 33) {
    // Type 33 shows its own pair of factors here, once for the whole proof and not per rule. A
    // proof that got the remark above does not reach this line.
    const double* c = Current_Proof_Settings.concrete_factors;
    std::fprintf(f, "#SHOWTABLE\n 0 1 0\n Materialsicherheitsbeiwerte: └╬\\C╬r = %.2f, └╬\\S╬r = %.2f\n 0 0 0 0 0\n"_cp,
                 c[4], c[5]);
  }
  // The checks for a type belong to the calls: Options_Picture and Objects use p->type without
  // testing it.
  if (g_report.options && p->type && p->type->option_count > 0) Options_Picture(f, p);
  if (g_report.rules) Rules(f, p);
  if (g_report.objects && p->type && p->type->object_type_count > 0) Objects(f, p);
  if (g_report.chapter) UVD_setBookmark(f, 17, "");
}

}  // namespace

// The values hold for all later reports. With all three at 0, Print_Proof_Settings writes nothing
// at all.
void Set_Report_Switches(int options, int rules, int objects) {
  g_report.options = options;
  g_report.rules = rules;
  g_report.objects = objects;
}

void Set_Report_Collective_Tables(int on) { g_report.collective_tables = on; }

// A null prefix is stored as an empty one. The pointer returned belongs to the stored string and
// may become invalid with the next call, so a caller that needs the text for longer has to copy
// it.
const char* Set_Report_Chapter(int number, const char* prefix) {
  g_report.chapter = number;
  g_report.prefix = prefix ? prefix : "";
  return g_report.prefix.c_str();
}

void Print_Proof_Settings(std::FILE* f) {
  if (!f || !Current_Proofs.first) return;
  // The switch for the collective tables is not asked, since it only chooses the form in which the
  // rules part shows them.
  if (!g_report.options && !g_report.rules && !g_report.objects) return;
  // Done before any output, so that the whole report is written after the annex factors have been
  // taken over.
  Copy_NA_EC0_Factors();
  Explanation(f);
  int counter = 0;
  // Bit 0 of active selects the proof. The counter advances for printed proofs alone, so chapter
  // numbers have no gaps: if the first and third proof are active, they get 1 and 2.
  for (Proof_Record* p = Current_Proofs.first; p; p = p->next)
    if (p->active & 1) Proof(f, p, ++counter);
}
