// The generators of the wizard's bridge schemes: one skeleton of sections
// (permanent loads, prestress, settlements, temperature, wind, traffic,
// accidental actions), with the differences of the six schemes as data.

#include <algorithm>
#include <cstdio>

#include "common/text/cp850.hpp"
#include "loads/model/wizard_bridges.hpp"
#include "loads/model/wizard_rules.hpp"

namespace {

// Creates the actions, folders and load cases of a bridge from the numbers and flags entered for
// its scheme. Each public function at the end runs one Bridge_Generator, which pairs the scheme's
// input with a row of the variant table. Run opens a generation, reads the shared counts, goes
// through the sections in a fixed order and closes the generation. A section makes its action
// first, then folders under it, then numbered load cases in them. The generation object g_ is
// passed to every creating call, and the counting loops stop once its Ok() turns false.
constexpr int kBridge_Kind = 2;  // bridge-specific folder
constexpr int kBridges_Display_Code = 5;

// How the G1 folder is filled: one case for the main girder, one numbered case per girder, or one
// case with the short HT name.
enum class G1_Cases { One, Per_Girder, One_HT };
// Selects the folder and case names of the remaining-area loads in Traffic. Rail_DIN is the one
// choice that counts by span alone; the other loads run over girders and spans.
enum class Remaining { None, Road_EC1, Rail_EC1, Road_DIN, Rail_DIN };
enum class Footway { None, Per_Span, Per_Girder_And_Span };
// Tandem_LM3 gives each lane two folders of load positions, SLW gives it one; both also get the
// area overload folder.
enum class Lanes { None, Tandem_LM3, SLW };

// Everything that differs between the schemes besides the user's input. A new difference belongs
// here as data, so that the sections stay common.
struct Variant {
  bool ec1;  // earth pressure, four prestress kinds, earthquakes
  G1_Cases g1;
  Remaining remaining;
  Footway footway;
  Lanes lanes;
  bool tracks;
};

// The enumerator value is the row index, so the rows must stand in the order of Bridge_Scheme and
// a new scheme needs its row at the matching place.
const Variant& Variant_Of(Bridge_Scheme s) {
  static const Variant variants[kBridge_Scheme_Count] = {
      {true, G1_Cases::One, Remaining::Road_EC1, Footway::Per_Span, Lanes::Tandem_LM3, false},
      {true, G1_Cases::One, Remaining::Rail_EC1, Footway::Per_Span, Lanes::None, true},
      {false, G1_Cases::Per_Girder, Remaining::Road_DIN, Footway::None, Lanes::SLW, false},
      {false, G1_Cases::Per_Girder, Remaining::None, Footway::Per_Girder_And_Span, Lanes::None,
       false},
      {true, G1_Cases::One, Remaining::None, Footway::Per_Girder_And_Span, Lanes::None, false},
      {false, G1_Cases::One_HT, Remaining::Rail_DIN, Footway::None, Lanes::None, true},
  };
  return variants[static_cast<int>(s)];
}

// A name from a format with up to two numbers.
const char* Name(const char* format, int a = 0, int b = 0) {
  // One buffer serves every call, so a result holds only until the next call of Name. Use it at
  // once and do not keep two results side by side. Longer texts are cut at 63 characters.
  static char buffer[64];
  // A format with one place uses a alone; printf ignores surplus arguments. Name("G%d", 2) gives
  // "G2".
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// A folder of a section and its load cases "cases" with the place 1, 2, ... within it.
struct Folder_Spec {
  // The flag is an index into the scheme's flags. The text in cases is a format that needs exactly
  // one %d, because Cases supplies one running number.
  int flag;
  const char* folder;
  int bridge_type;
  const char* cases;
};

// One object serves one run: the section methods rely on g_ and the counts that Run sets before
// calling them.
class Bridge_Generator {
 public:
  explicit Bridge_Generator(Bridge_Scheme s) : in_(Bridge_Input(s)), v_(Variant_Of(s)) {}

  void Run() {
    g_ = Begin_Wizard_Generation();
    girders_ = Wizard_Count(in_.main_girders);
    axes_ = Wizard_Count(in_.bearing_axes);
    spans_ = Wizard_Count(in_.spans);
    // The cap keeps lane numbers inside the positions arrays, which Positions reads without a
    // check of its own. For rail schemes the same number counts the tracks.
    lanes_ = std::min(Wizard_Count(in_.lanes), kBridge_Lane_Limit);
    // The order of these calls is the order in which the objects are created.
    Permanent();
    Prestress();
    Settlements();
    Temperature();
    Wind();
    Traffic();
    Accidental();
    End_Wizard_Generation(g_, kBridges_Display_Code);
  }

 private:
  // Takes one of the kBridge_ flag indexes and is true for any nonzero value.
  bool Flag(int f) const { return in_.flags[f] != 0; }

  // Without a parent the folder is created with a null parent, directly for the action; Traffic
  // nests lanes and tracks by passing one.
  Load_Case_Folder_Record* Folder(const char* name, int bridge_type, Action_Record* action,
                                  Load_Case_Folder_Record* parent = nullptr) {
    return Wizard_New_Folder(g_, name, kBridge_Kind, bridge_type, action, parent);
  }
  // The kind is 1 unless the caller gives another; the temperature and wind cases pass 2.
  void Case(const char* name, Action_Record* action, Load_Case_Folder_Record* folder,
            int kind = 1) {
    Wizard_New_Load_Case(g_, name, action, folder, kind, 1);
  }
  // count load cases "format" with their place 1, 2, ...; Lane_Cases puts the
  // lane or track first.
  void Cases(int count, const char* format, Action_Record* action,
             Load_Case_Folder_Record* folder) {
    // Numbers start at 1, and a count of 0 creates nothing. Ok() is asked before each case, so a
    // failed generation ends the loop early.
    for (int i = 1; i <= count && g_.Ok(); ++i) Case(Name(format, i), action, folder);
  }
  void Lane_Cases(int count, const char* format, int lane, Action_Record* action,
                  Load_Case_Folder_Record* folder) {
    for (int i = 1; i <= count && g_.Ok(); ++i) Case(Name(format, lane, i), action, folder);
  }

  void Permanent() {
    // Leaves before the action is made, so no action without folders appears. Earth pressure
    // counts only for schemes with ec1, even if its flag is set.
    if (!Flag(kBridge_G1) && !Flag(kBridge_G2) && !Flag(kBridge_G3) &&
        !(v_.ec1 && Flag(kBridge_Earth_Pressure)))
      return;
    Action_Record* a = Wizard_New_Action(g_, "ständige Lasten"_cp, 1, 1);
    if (Flag(kBridge_G1)) {
      Load_Case_Folder_Record* f = Folder(Name("G%d", 1), 0, a);
      switch (v_.g1) {
        case G1_Cases::One: Case("Eg Hauptträger"_cp, a, f); break;
        // With three girders this makes "Eg (HT 1)", "Eg (HT 2)" and "Eg (HT 3)".
        case G1_Cases::Per_Girder: Cases(girders_, "Eg (HT %d)", a, f); break;
        case G1_Cases::One_HT: Case("Eg (HT)", a, f); break;
      }
    }
    if (Flag(kBridge_G2)) {
      Load_Case_Folder_Record* f = Folder(Name("G%d", 2), 1, a);
      Case("Eg Kappen", a, f);
      Case("Eg Belag", a, f);
    }
    if (Flag(kBridge_G3)) {
      Load_Case_Folder_Record* f = Folder(Name("G%d", 3), 2, a);
      Case("Eg Lärmschutzwand"_cp, a, f);
    }
    if (v_.ec1 && Flag(kBridge_Earth_Pressure)) {
      Load_Case_Folder_Record* f = Folder("horizontaler Erddruck", 3, a);
      Case("aus EG Boden + Auflast", a, f);
    }
  }

  // The section's folders for the ticked flags among specs; the action
  // first when one of them is ticked.
  void Section(const Folder_Spec* specs, int n, const char* action, int type, int sub,
               int count) {
    // The flags are read twice: first to see whether the action is needed at all, then to create a
    // folder for each ticked entry. Each folder gets the same number of cases, and with a count of
    // 0 it stays empty.
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || Flag(specs[i].flag);
    if (!any) return;
    Action_Record* a = Wizard_New_Action(g_, action, type, sub);
    for (int i = 0; i < n; ++i) {
      if (!Flag(specs[i].flag)) continue;
      Load_Case_Folder_Record* f = Folder(specs[i].folder, specs[i].bridge_type, a);
      Cases(count, specs[i].cases, a, f);
    }
  }

  void Prestress() {
    static const Folder_Spec kinds[] = {
        {kBridge_Prestress_Immediate, "mit sofortigem Verbund", 4, "Vorsp.m.sof.Verbund %d"},
        {kBridge_Prestress_Subsequent, "mit nachträglichem Verbund"_cp, 5,
         "Vorsp.m.ntr.Verbund %d"},
        {kBridge_Prestress_Unbonded, "ohne Verbund", 25, "Vorsp. ohne Verbund %d"},
        {kBridge_Prestress_External, "Extern", 26, "Vorspannung extern %d"},
    };
    // Schemes without ec1 see only the first two entries, so the order of the table matters:
    // unbonded and external prestress must stay behind the others.
    Section(kinds, v_.ec1 ? 4 : 2, "Vorspannung", 5, 10, Wizard_Count(in_.prestress_count));
  }

  void Settlements() {
    static const Folder_Spec kinds[] = {
        {kBridge_Settlement_Probable, "wahrsch. Stützensenkung"_cp, 6,
         "wahrsch. ús (Achse %d)"_cp},
        {kBridge_Settlement_Possible, "mögliche Stützensenkung"_cp, 7,
         "mögliche ús (Achse %d)"_cp},
        {kBridge_Bearing_Change, "Lagerwechsel", 8, "Lagerwechsel (Achse %d)"},
    };
    // One case per bearing axis in each ticked folder: three axes and two ticked flags give two
    // folders with three cases each.
    Section(kinds, 3, "Stützensenkung"_cp, 2, 10, axes_);
  }

  void Temperature() {
    if (!Flag(kBridge_Temperature)) return;
    Action_Record* a = Wizard_New_Action(g_, "Temperaturlasten", 2, 9);
    Load_Case_Folder_Record* f = Folder("gleichmäßige Temperatur"_cp, 9, a);
    Case("Temperatur T+", a, f, 2);
    Case("Temperatur T-", a, f, 2);
    // The variable f changes to the second folder here, so the two cases after it land there.
    f = Folder("ungleichmäßige Temperatur"_cp, 10, a);
    Case("Temperatur úT+"_cp, a, f, 2);
    Case("Temperatur úT-"_cp, a, f, 2);
  }

  void Wind() {
    if (!Flag(kBridge_Wind)) return;
    Action_Record* a = Wizard_New_Action(g_, "Windlasten", 2, 8);
    Load_Case_Folder_Record* f = Folder("alternative Windlasten", 11, a);
    Case("Wind von links", a, f, 2);
    Case("Wind von rechts", a, f, 2);
  }

  // Pairs "left"/"right" per main girder (outer) and span (inner).
  void Girder_Span_Pairs(const char* left, const char* right, Action_Record* a,
                         Load_Case_Folder_Record* f) {
    // The span runs fastest. Two girders and three spans give twelve cases: girder 1 with field 1
    // left and right, then field 2, then field 3, then the same for girder 2.
    for (int h = 1; h <= girders_ && g_.Ok(); ++h)
      for (int s = 1; s <= spans_ && g_.Ok(); ++s) {
        // Each name is used up by its Case call before the next Name call overwrites the shared
        // buffer.
        Case(Name(left, h, s), a, f);
        Case(Name(right, h, s), a, f);
      }
  }
  // The formats here have one place, for the span; three spans give six cases.
  void Span_Pairs(const char* left, const char* right, Action_Record* a,
                  Load_Case_Folder_Record* f) {
    for (int s = 1; s <= spans_ && g_.Ok(); ++s) {
      Case(Name(left, s), a, f);
      Case(Name(right, s), a, f);
    }
  }

  void Traffic() {
    // Unlike the other sections this one has no condition, so the traffic action is created for
    // every scheme.
    Action_Record* a = Wizard_New_Action(g_, "Verkehrslasten", 2, 5);
    switch (v_.remaining) {
      case Remaining::None: break;
      // In these branches the folder is made while the arguments are evaluated, before the loops
      // start. It therefore exists even when the girder or span count is 0.
      case Remaining::Road_EC1:
        Girder_Span_Pairs("p=2.5 HT%d, Feld%d, links", "p=2.5 HT%d, Feld%d, rechts", a,
                          Folder("Restflächenlasten (2.5 kN/m2)"_cp, 12, a));
        break;
      case Remaining::Rail_EC1:
        Girder_Span_Pairs("p=2.5 HT%d, Feld%d, links", "p=2.5 HT%d, Feld%d, rechts", a,
                          Folder("Restflächenlasten (3.0 kN/m2)"_cp, 12, a));
        break;
      case Remaining::Road_DIN:
        Girder_Span_Pairs("p=3.0 HT%d, Feld%d, links", "p=3.0 HT%d, Feld%d, rechts", a,
                          Folder("Restflächenlasten (3.0 kN/m2)"_cp, 12, a));
        break;
      case Remaining::Rail_DIN:
        Span_Pairs("p=3.0 (Feld %d, links)", "p=3.0 (Feld %d, rechts)", a,
                   Folder("Restflächenlasten (3.0 kN/m2)"_cp, 12, a));
        break;
    }
    // Both the scheme and the user's flag must ask for the footway; the flag alone does nothing in
    // a scheme without it.
    if (v_.footway != Footway::None && Flag(kBridge_Footway)) {
      Load_Case_Folder_Record* f = Folder("Gehwegflächenlasten (5.0 kN/m2)"_cp, 13, a);
      if (v_.footway == Footway::Per_Span)
        Span_Pairs("Gehweg (Feld %d, links)", "Gehweg (Feld %d, rechts)", a, f);
      else
        Girder_Span_Pairs("Gehweg HT%d Feld%d links", "Gehweg HT%d Feld%d rechts", a, f);
    }
    if (v_.lanes != Lanes::None) Road_Lanes(a);
    if (v_.tracks) Tracks(a);
  }

  int Positions(int kind, int lane) const {
    // Lanes and tracks are numbered from 1 but stored from 0, so lane must lie in 1..lanes_. The
    // meaning of kind depends on the caller: Road_Lanes uses 0 for tandem or SLW positions and 1
    // for LM3, Tracks uses its row in models.
    return Wizard_Count(in_.positions[kind][lane - 1]);
  }

  void Road_Lanes(Action_Record* a) {
    // Common parent of the lane folders. The nesting goes from here to the lane and then to its
    // load folders, all under the same action.
    Load_Case_Folder_Record* all = Folder("alternative Spuren", 14, a);
    for (int s = 1; s <= lanes_ && g_.Ok(); ++s) {
      Load_Case_Folder_Record* lane = Folder(Name("Hauptspur %d", s), 15, a, all);
      Load_Case_Folder_Record* f =
          Folder(Name("Flächenüberlasten HS%d"_cp, s), 16, a, lane);
      // Overloads are counted by span, the positions below by the number entered for this lane.
      // Lane 2 with three spans gives "Überlast HS2 (Feld 1)" to "(Feld 3)".
      Lane_Cases(spans_, "Überlast HS%d (Feld %d)"_cp, s, a, f);
      if (v_.lanes == Lanes::Tandem_LM3) {
        f = Folder(Name("Tandem-Laststellungen HS%d", s), 17, a, lane);
        // A position count of 0 leaves the folder in place without cases; Tracks leaves such a
        // folder out.
        Lane_Cases(Positions(0, s), "HS%d (Tandem %d)", s, a, f);
        f = Folder(Name("LM3-Laststellungen HS%d", s), 20, a, lane);
        Lane_Cases(Positions(1, s), "HS%d (LM3 %d)", s, a, f);
      } else {
        f = Folder(Name("SLW-Laststellungen HS%d", s), 17, a, lane);
        Lane_Cases(Positions(0, s), "HS%d (SLW %d)", s, a, f);
      }
    }
  }

  void Tracks(Action_Record* a) {
    // The row index is also the first index into the input's positions, so the rows must keep the
    // order in which the input stores them.
    static const struct {
      const char* folder;
      int bridge_type;
      const char* cases;
    } models[kBridge_Traffic_Kinds] = {
        {"UIC71-Laststellungen Gleis %d", 22, "Gleis %d: UIC71 (%d)"},
        {"SW/0-Laststellungen Gleis %d", 23, "Gleis %d: SW/0 (%d)"},
        {"SW/2-Laststellungen Gleis %d", 24, "Gleis %d: SW/2 (%d)"},
    };
    for (int t = 1; t <= lanes_ && g_.Ok(); ++t) {
      // Made before the counts are looked at, so a track without any positions still has its own
      // folder.
      Load_Case_Folder_Record* track = Folder(Name("Gleis %d", t), 21, a);
      for (int k = 0; k < kBridge_Traffic_Kinds; ++k) {
        const int count = Positions(k, t);
        // Track 2 with the counts 3, 0 and 1 gets "Gleis 2: UIC71 (1)" to "(3)" and "Gleis 2: SW/2
        // (1)", but no SW/0 folder.
        if (count == 0) continue;
        Load_Case_Folder_Record* f = Folder(Name(models[k].folder, t), models[k].bridge_type, a,
                                            track);
        Lane_Cases(count, models[k].cases, t, a, f);
      }
    }
  }

  void Accidental() {
    // Schemes without ec1 take 0 here whatever the input holds, so only the special loads can
    // bring about the action.
    const int quakes = v_.ec1 ? Wizard_Count(in_.earthquake_count) : 0;
    const int specials = Wizard_Count(in_.accidental_count);
    if (quakes == 0 && specials == 0) return;
    Action_Record* a = Wizard_New_Action(g_, "außergewöhnliche Lasten"_cp, 6, 11);
    // The folder is created as an argument, hence before its cases, and only when there is at
    // least one to put in it.
    if (quakes > 0) Cases(quakes, "Erdbeben (%d)", a, Folder("Lasten aus Erdbeben", 18, a));
    if (specials > 0) Cases(specials, "Sonderlast (%d)", a, Folder("Sonderlasten", 19, a));
  }

  // A reference to the scheme's input, not a copy: Run reads the values as they are at that
  // moment.
  const Bridge_Scheme_Input& in_;
  const Variant& v_;
  // Has no generation in it until Run assigns the result of Begin_Wizard_Generation.
  Wizard_Generation g_;
  int girders_ = 0, axes_ = 0, spans_ = 0, lanes_ = 0;
};

// Builds a fresh generator for each call, so no counts or generation state carry over from an
// earlier run.
void Generate(Bridge_Scheme s) { Bridge_Generator(s).Run(); }

}  // namespace

// These six take no arguments so that they fit Wizard_Generator_Function and can stand in the
// wizard's scheme table.
void Generate_Road_Bridge_EC1() { Generate(Bridge_Scheme::Road_EC1); }
void Generate_Rail_Bridge_EC1() { Generate(Bridge_Scheme::Rail_EC1); }
void Generate_Road_Bridge_DIN() { Generate(Bridge_Scheme::Road_DIN); }
void Generate_Footbridge_DIN() { Generate(Bridge_Scheme::Foot_DIN); }
void Generate_Footbridge_EC1() { Generate(Bridge_Scheme::Foot_EC1); }
void Generate_Rail_Bridge_DIN() { Generate(Bridge_Scheme::Rail_DIN); }
