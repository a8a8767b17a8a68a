// The bridge schemes of the load-structure wizard: what each generator
// creates from its input, and the input pages on a scrollable view area.

#include <cstring>
#include <functional>
#include <string>

#include "common/text.hpp"
#include "dialogs/view_area.hpp"
#include "loads/model/wizard_bridges.hpp"
#include "loads_fixture.hpp"

namespace {

// Generators and pages share one stored input per scheme, reached through Bridge_Input. Tests
// change it in place, run a generator, and look up the resulting folders by name.
class Wizard_Bridges_Test : public Loads_Test {
 protected:
  void TearDown() override {
    // The inputs outlive a single test, so they go back to their initial values here; otherwise a
    // changed lane count would shift the counts of the next test.
    Reset_Bridge_Inputs();
    Loads_Test::TearDown();
  }
  // Returning a std::string makes comparisons go by content instead of by pointer, and removes the
  // padding of the stored names.
  static std::string Trimmed(const char* name) { return Trim_Blanks(name); }
  static Load_Case_Folder_Record* Folder_Named(const std::string& name) {
    // Returns the first match in list order, or null. Lane and track folders can be found this way
    // because their names carry the lane or track number.
    for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
      if (Trimmed(f->name) == name) return f;
    return nullptr;
  }
  static int Cases_In(const Load_Case_Folder_Record* f) {
    int n = 0;
    // Counts direct members only: load cases in subfolders are left out, so "Hauptspur 2" does not
    // include the 20 of its LM3 folder. A null folder would count the load cases that lie in no
    // folder.
    for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) n += c->folder == f;
    return n;
  }
};

using Input_Change = std::function<void(Bridge_Scheme_Input&)>;

// One row of the count table: the generator to run, a change to the initial input (null for none),
// and the expected lengths of the three model lists.
struct Scheme_Case {
  const char* what;
  Bridge_Scheme scheme;
  void (*generate)();
  Input_Change change;
  int actions, load_cases, folders;
};

// Counts by hand from the sections of each scheme (load cases | folders):
// permanent G1 + G2 (2 cases) | 2, prestress 1 | 1, probable settlement one
// per bearing axis 3 | 1, temperature 4 | 2, then the traffic.
TEST_F(Wizard_Bridges_Test, GeneratedCountsPerSchemeAndInput) {
  // The first row adds up to 19 + 2 * 42 = 103 load cases and 17 folders. Two earthquakes add 2
  // load cases, a folder and a sixth action. Without lanes 84 load cases and 8 folders go, leaving
  // 19 and 9. With 2.3 spans, rounded up to 3, remaining area and footway rise from 4 to 6 each
  // and a lane from 42 to 43, while settlement stays at 3 because it does not follow the spans.
  const Scheme_Case cases[] = {
      // Traffic: remaining area 1 girder x 2 spans x 2 | 1, footway 2 spans
      // x 2 | 1, per lane (2 + 20 + 20) | 4 below "alternative Spuren".
      {"road EC1 initial", Bridge_Scheme::Road_EC1, Generate_Road_Bridge_EC1, nullptr, 5,
       3 + 1 + 3 + 4 + 4 + 4 + 2 * (2 + 20 + 20), 6 + 11},
      {"road EC1, 2 earthquakes", Bridge_Scheme::Road_EC1, Generate_Road_Bridge_EC1,
       [](Bridge_Scheme_Input& in) { in.earthquake_count = 2; }, 6, 105, 18},
      {"road EC1, no lane", Bridge_Scheme::Road_EC1, Generate_Road_Bridge_EC1,
       [](Bridge_Scheme_Input& in) { in.lanes = 0; }, 5, 19, 9},
      {"road EC1, 12 lanes give 9", Bridge_Scheme::Road_EC1, Generate_Road_Bridge_EC1,
       [](Bridge_Scheme_Input& in) { in.lanes = 12; }, 5, 19 + 9 * 42, 9 + 9 * 4},
      {"road EC1, 2.3 spans give 3", Bridge_Scheme::Road_EC1, Generate_Road_Bridge_EC1,
       [](Bridge_Scheme_Input& in) { in.spans = 2.3; }, 5, 3 + 1 + 3 + 4 + 6 + 6 + 2 * 43, 17},
      // Tracks: per track "Gleis t" with three position folders of 20.
      {"rail EC1 initial", Bridge_Scheme::Rail_EC1, Generate_Rail_Bridge_EC1, nullptr, 5,
       3 + 1 + 3 + 4 + 4 + 4 + 2 * 60, 6 + 2 + 2 * 4},
      {"rail EC1, no SW/2 on track 2", Bridge_Scheme::Rail_EC1, Generate_Rail_Bridge_EC1,
       [](Bridge_Scheme_Input& in) { in.positions[2][1] = 0; }, 5, 139 - 20, 16 - 1},
      // G1 per girder, remaining area 2 x 2 x 2, no footway, lanes (2 + 20) | 3.
      {"road DIN, 2 girders", Bridge_Scheme::Road_DIN, Generate_Road_Bridge_DIN,
       [](Bridge_Scheme_Input& in) { in.main_girders = 2; }, 5, 4 + 1 + 3 + 4 + 8 + 2 * 22,
       6 + 1 + 1 + 2 * 3},
      {"foot DIN, footway cleared", Bridge_Scheme::Foot_DIN, Generate_Footbridge_DIN,
       [](Bridge_Scheme_Input& in) { in.flags[kBridge_Footway] = 0; }, 5, 11, 6},
      {"foot EC1 initial", Bridge_Scheme::Foot_EC1, Generate_Footbridge_EC1, nullptr, 5, 15, 7},
      // Every box, 2 prestress cases, 1 earthquake and 1 accidental case:
      // G1, G2, G3, earth pressure 5 | 4; four prestress kinds 8 | 4; three
      // settlement kinds 9 | 3; temperature 4 | 2; wind 2 | 1; footway 4 | 1;
      // accidental 2 | 2.
      {"foot EC1, every box", Bridge_Scheme::Foot_EC1, Generate_Footbridge_EC1,
       [](Bridge_Scheme_Input& in) {
         // The loop variable is a reference, so the flags of the input itself are set. The parts
         // then add up to 5 + 8 + 9 + 4 + 2 + 4 + 2 = 34 load cases and 4 + 4 + 3 + 2 + 1 + 1 + 2
         // = 17 folders; wind and accidental loads bring the actions from 5 to 7.
         for (int32_t& f : in.flags) f = 1;
         in.prestress_count = 2;
         in.earthquake_count = 1;
         in.accidental_count = 1;
       },
       7, 34, 17},
      // DIN schemes know neither earth pressure, unbonded or external
      // prestress nor earthquakes, even when their flags are set.
      {"rail DIN, EC1-only kinds set", Bridge_Scheme::Rail_DIN, Generate_Rail_Bridge_DIN,
       [](Bridge_Scheme_Input& in) {
         // None of these settings may leave a trace: the expected 135 load cases and 15 folders
         // contain no term for them, nor for the footway, which this scheme does not use either.
         in.flags[kBridge_Earth_Pressure] = in.flags[kBridge_Prestress_Unbonded] = 1;
         in.flags[kBridge_Footway] = 1;
         in.earthquake_count = 3;
       },
       5, 3 + 1 + 3 + 4 + 4 + 2 * 60, 6 + 1 + 2 * 4},
  };
  for (const Scheme_Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each row describes a change from the initial input, so the change of the row before has to
    // be undone first.
    Reset_Bridge_Inputs();
    Bridge_Scheme_Input& in = Bridge_Input(k.scheme);
    if (k.change) k.change(in);
    // A copy for the byte comparison after generating. Limits such as 12 lanes to 9 or 2.3 spans
    // to 3 must not be written back by a generator; the pages, in contrast, do store the cut lane
    // count.
    const Bridge_Scheme_Input before = in;
    // Set to another value first, so that the 5 expected below can only come from the generator.
    Load_Model.display_code = 0;
    k.generate();
    EXPECT_EQ(Load_Model.actions.count, k.actions);
    EXPECT_EQ(Load_Model.load_cases.count, k.load_cases);
    EXPECT_EQ(Load_Model.folders.count, k.folders);
    EXPECT_EQ(Load_Model.display_code, 5);
    EXPECT_EQ(std::memcmp(&before, &in, sizeof in), 0);  // the input stays
    for (Load_Case_Folder_Record* f = Load_Model.folders.head; f; f = f->next)
      EXPECT_EQ(f->kind, 2);
    // The generators add to the model they find, so without this the next row's counts would
    // include the present one.
    Free_Load_Model();
  }
}

TEST_F(Wizard_Bridges_Test, RoadBridgeEC1Structure) {
  // These two take keys 1 and 2. Generated load cases continue with key 3 but are numbered from 1,
  // so key and number differ by 2 down to the last one, 107 and 105.
  Case(1, nullptr, nullptr, "frei 1");  // unassigned load cases keep their keys
  Case(2, nullptr, nullptr, "frei 2");
  Bridge_Input(Bridge_Scheme::Road_EC1).earthquake_count = 2;
  Generate_Road_Bridge_EC1();
  // Names in list order, converted with _cp where they hold umlauts because the model stores
  // CP850. The sixth action is there only because earthquakes were asked for.
  const char* actions[] = {"ständige Lasten"_cp, "Vorspannung", "Stützensenkung"_cp,
                           "Temperaturlasten", "Verkehrslasten", "außergewöhnliche Lasten"_cp};
  int n = 0;
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next, ++n) {
    EXPECT_EQ(Trimmed(a->name), actions[n]);
    EXPECT_EQ(a->key, n + 1);
    EXPECT_EQ(a->number, n + 1);
  }
  // The accidental action is created last, so the list's tail is the shortest way to it.
  Action_Record* accidental = Load_Model.actions.tail;
  EXPECT_EQ(accidental->type, 6);
  EXPECT_EQ(accidental->sub_classification, 11);
  Load_Case_Folder_Record* quakes = Folder_Named("Lasten aus Erdbeben");
  ASSERT_NE(quakes, nullptr);
  EXPECT_EQ(quakes->bridge_folder_type, 18);
  EXPECT_EQ(quakes->action, accidental);
  EXPECT_EQ(Cases_In(quakes), 2);
  // Only the earthquake count was raised, so the shared accidental action gets no folder for
  // special loads.
  EXPECT_EQ(Folder_Named("Sonderlasten"), nullptr);
  EXPECT_EQ(Trimmed(Load_Model.load_cases.tail->name), "Erdbeben (2)");

  // The first generated load case follows the two unassigned ones.
  Load_Case_Record* first = Load_Model.load_cases.head->next->next;
  EXPECT_EQ(Trimmed(first->name), "Eg Hauptträger"_cp);
  EXPECT_EQ(first->key, 3);
  EXPECT_EQ(first->number, 1);
  EXPECT_EQ(Load_Model.load_cases.tail->key, 2 + 105);
  EXPECT_EQ(Load_Model.load_cases.tail->number, 105);

  // The lane folders of lane 2 hang below "Hauptspur 2", below
  // "alternative Spuren".
  Load_Case_Folder_Record* lm3 = Folder_Named("LM3-Laststellungen HS2");
  // The checks climb from the position folder to its lane and on to the common folder. The ASSERTs
  // guard the pointers that the following lines dereference.
  ASSERT_NE(lm3, nullptr);
  EXPECT_EQ(lm3->bridge_folder_type, 20);
  ASSERT_NE(lm3->parent, nullptr);
  EXPECT_EQ(Trimmed(lm3->parent->name), "Hauptspur 2");
  EXPECT_EQ(lm3->parent->bridge_folder_type, 15);
  EXPECT_EQ(lm3->parent->parent, Folder_Named("alternative Spuren"));
  EXPECT_EQ(Cases_In(lm3), 20);
  Load_Case_Folder_Record* uniform = Folder_Named("gleichmäßige Temperatur"_cp);
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->folder == uniform) {
      EXPECT_EQ(c->kind, 2);
      EXPECT_EQ(c->group, 1);
    }
}

TEST_F(Wizard_Bridges_Test, TrackWithoutSW2PositionsHasNoSW2Folder) {
  // The first index selects the kind of position (0 UIC71, 1 SW/0, 2 SW/2), the second the track
  // counted from 0. This clears SW/2 on track 2 only.
  Bridge_Input(Bridge_Scheme::Rail_EC1).positions[2][1] = 0;
  Generate_Rail_Bridge_EC1();
  EXPECT_NE(Folder_Named("SW/2-Laststellungen Gleis 1"), nullptr);
  EXPECT_EQ(Folder_Named("SW/2-Laststellungen Gleis 2"), nullptr);
  Load_Case_Folder_Record* uic = Folder_Named("UIC71-Laststellungen Gleis 2");
  ASSERT_NE(uic, nullptr);
  EXPECT_EQ(uic->parent, Folder_Named("Gleis 2"));
  // The other two kinds on the same track keep their 20 positions each.
  EXPECT_EQ(Cases_In(uic), 20);
  EXPECT_EQ(Cases_In(Folder_Named("SW/0-Laststellungen Gleis 2")), 20);
}

TEST_F(Wizard_Bridges_Test, GoldenBlockPerScheme) {
  const struct {
    const char* file;
    void (*generate)();
  } schemes[] = {
      {"wizard_road_ec1.txt", Generate_Road_Bridge_EC1},
      {"wizard_rail_ec1.txt", Generate_Rail_Bridge_EC1},
      {"wizard_road_din.txt", Generate_Road_Bridge_DIN},
      {"wizard_foot_din.txt", Generate_Footbridge_DIN},
      {"wizard_foot_ec1.txt", Generate_Footbridge_EC1},
      {"wizard_rail_din.txt", Generate_Rail_Bridge_DIN},
  };
  // All schemes run from their initial inputs. No reset is needed between them because generating
  // leaves the input unchanged, but the model has to be emptied each time.
  for (const auto& s : schemes) {
    SCOPED_TRACE(s.file);
    s.generate();
    test_support::Expect_Golden(Block(),
                                STAIRS_SOURCE_DIR "/tests/loads/golden/" + std::string(s.file));
    Free_Load_Model();
  }
}

// The pages on a scrollable view area of a sheet at the screen's corner:
// content (x, y) lies at screen (x + 10, y + 40).
class Wizard_Bridge_Page_Test : public Wizard_Bridges_Test {
 protected:
  void Open(const std::string& script = "") {
    // The screen, the font and the sheets have to be set up before the sheet is defined, and the
    // sheet before the view that lies on it. A failed ASSERT ends only this helper; view_ is then
    // still negative, which TearDown relies on.
    script_.Use(script, true, 1024, 768);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "Test", 10, 1);
    view_ = Create_Scrollable_View(10, 40, 320, 350, 0, 1);
    ASSERT_GE(view_, 0);
  }
  void TearDown() override {
    // The view goes before the sheet it lies on, and both go before the base teardown resets the
    // inputs, because the view's fields point straight into them.
    if (view_ >= 0) SV_Release(view_);
    Undefine_Prop_Sheet();
    Wizard_Bridges_Test::TearDown();
  }
  // Lays the page out freshly and leaves a marker item behind it that a
  // relayout removes.
  void First(void (*page)(int, int)) {
    // The 1 forces a layout whatever the input was before; later calls with 0 leave the decision
    // to the page.
    page(view_, 1);
    SV_Finish(view_);
    SV_Add_Marker(view_, 77);
  }
  bool Relaid() const {
    // A page laid out again with the same rows would look the same, so the missing marker is the
    // only sign. After a relayout a test has to add a new marker before it can ask again.
    for (Scrollable_View_Item* it = SV_Area(view_)->first; it; it = it->next)
      if (it->kind == SV_MARKER) return false;
    return true;
  }
  int Count(int kind, const std::string& prefix = "") const {
    int n = 0;
    // An empty prefix counts each item of the kind, even one without text; otherwise the text must
    // begin with the prefix.
    for (Scrollable_View_Item* it = SV_Area(view_)->first; it; it = it->next)
      if (it->kind == kind && (prefix.empty() || (it->text && std::string(it->text).rfind(prefix, 0) == 0)))
        ++n;
    return n;
  }
  Scrollable_View_Item* Field_After(const std::string& label) const {
    for (Scrollable_View_Item* it = SV_Area(view_)->first; it; it = it->next)
      if (it->kind == SV_TEXT && label == it->text) return it->next;
    return nullptr;
  }
  int view_ = -1;
};

TEST_F(Wizard_Bridge_Page_Test, TypedLaneCountRelaysTheRoadBridgePage) {
  // Basis rows at y = 40, 58, 76, 94: click the lanes field (x = 140) and
  // type 3.
  Open("click 155 129\nwait 10\ntype \"3\"\nkey ENTER\n");
  First(Road_Bridge_EC1_Page);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl Tandem-Stellungen in Spur "), 2);
  EXPECT_EQ(Count(SV_CHECK_BOX), 14);
  Scrollable_View_Item* lanes = Field_After("Anzahl Spuren");
  ASSERT_NE(lanes, nullptr);
  ASSERT_EQ(lanes->kind, SV_EDIT_DOUBLE);
  // The field edits the stored input directly through this pointer; no separate step copies the
  // typed value back.
  EXPECT_EQ(lanes->number, &Bridge_Input(Bridge_Scheme::Road_EC1).lanes);

  // With 0 the page lays itself out only if a value that shapes its rows has changed since the
  // last layout.
  Road_Bridge_EC1_Page(view_, 0);  // nothing changed: no relayout
  EXPECT_FALSE(Relaid());
  Bridge_Input(Bridge_Scheme::Road_EC1).spans = 4;  // does not shape the page
  Road_Bridge_EC1_Page(view_, 0);
  EXPECT_FALSE(Relaid());

  // Handling the event only stores the 3 in the input. The rows follow at the next page call, so a
  // caller has to run the page again after each event.
  EXPECT_EQ(SV_Handle_Event(view_), 1);
  EXPECT_EQ(Bridge_Input(Bridge_Scheme::Road_EC1).lanes, 3.0);
  Road_Bridge_EC1_Page(view_, 0);
  EXPECT_TRUE(Relaid());
  EXPECT_EQ(Count(SV_TEXT, "Anzahl LM3-Stellungen in Spur "), 3);
  Scrollable_View_Item* third = Field_After("Anzahl LM3-Stellungen in Spur 3");
  ASSERT_NE(third, nullptr);
  // Lane 3 has index 2; in the road scheme the first index 1 stands for the LM3 positions.
  EXPECT_EQ(third->number, &Bridge_Input(Bridge_Scheme::Road_EC1).positions[1][2]);
  EXPECT_EQ(third->x1, 235);
}

TEST_F(Wizard_Bridge_Page_Test, LaneCountsAreCutToNineAndZeroHidesTheRows) {
  Open();
  Bridge_Scheme_Input& in = Bridge_Input(Bridge_Scheme::Rail_EC1);
  First(Rail_Bridge_EC1_Page);
  in.lanes = 12;
  // The page writes the cut count back into the input and remembers it in last_lanes, so the field
  // shows 9 as well.
  Rail_Bridge_EC1_Page(view_, 0);
  EXPECT_TRUE(Relaid());
  EXPECT_EQ(in.lanes, 9.0);
  EXPECT_EQ(in.last_lanes, 9);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl SW/2-Stellungen in Spur "), 9);

  // The relayout above removed the first marker, so the next check needs a new one.
  SV_Add_Marker(view_, 77);
  in.lanes = 0;
  Rail_Bridge_EC1_Page(view_, 0);
  EXPECT_TRUE(Relaid());
  EXPECT_EQ(Count(SV_TEXT, "Anzahl UIC71") + Count(SV_TEXT, "Anzahl SW/"), 0);
  // Set while no row is shown: bringing the rows back must bind them to the stored values and not
  // refill them, so the 7 survives.
  in.positions[0][1] = 7;
  in.lanes = 2;
  Rail_Bridge_EC1_Page(view_, 0);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl SW/0-Stellungen in Spur "), 2);
  EXPECT_EQ(Field_After("Anzahl UIC71-Stellungen in Spur 2")->number, &in.positions[0][1]);
  EXPECT_EQ(in.positions[0][1], 7.0);
}

TEST_F(Wizard_Bridge_Page_Test, PrestressRowFollowsTheBondBoxes) {
  Open();
  Bridge_Scheme_Input& in = Bridge_Input(Bridge_Scheme::Road_DIN);
  // With this box cleared, neither of the two bond boxes is ticked, so the row must be absent
  // although the count is 4.
  in.flags[kBridge_Prestress_Subsequent] = 0;
  in.prestress_count = 4;
  Road_Bridge_DIN_Page(view_, 1);
  // The prefix stops before the umlaut, so it needs no conversion; the full label below has to go
  // through _cp.
  EXPECT_EQ(Count(SV_TEXT, "Anzahl Vorspannungslastf"), 0);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl Erdbeben"), 0);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl Sonderlastf"), 1);
  SV_Add_Marker(view_, 77);
  in.flags[kBridge_Prestress_Immediate] = 1;
  Road_Bridge_DIN_Page(view_, 0);
  EXPECT_TRUE(Relaid());
  Scrollable_View_Item* row = Field_After("Anzahl Vorspannungslastfälle"_cp);
  ASSERT_NE(row, nullptr);
  // The row's visibility hangs on a flag inside the input, not on a variable of the page.
  EXPECT_EQ(row->active, &in.prestress_row_shown);
  EXPECT_EQ(*row->active, 1);
  in.flags[kBridge_Prestress_Immediate] = 0;
  Road_Bridge_DIN_Page(view_, 0);
  EXPECT_EQ(Count(SV_TEXT, "Anzahl Vorspannungslastf"), 0);
  // Hiding the row keeps its count, so ticking a box again would bring back the 4.
  EXPECT_EQ(in.prestress_count, 4.0);

  // Unbonded prestress on an EC1 page does not show the row.
  SV_Clear_Items(view_);
  // The subsequent bond is cleared here too, or the row would already be there and the unbonded
  // box would prove nothing.
  Bridge_Scheme_Input& foot = Bridge_Input(Bridge_Scheme::Foot_EC1);
  foot.flags[kBridge_Prestress_Subsequent] = 0;
  First(Footbridge_EC1_Page);
  foot.flags[kBridge_Prestress_Unbonded] = 1;
  Footbridge_EC1_Page(view_, 0);
  EXPECT_FALSE(Relaid());
}

TEST_F(Wizard_Bridge_Page_Test, BoxesAndRowsPerPage) {
  Open();
  const struct {
    void (*page)(int, int);
    int boxes, lane_rows;
    bool footway, earth, quakes;
  } pages[] = {
      {Road_Bridge_EC1_Page, 14, 1, true, true, true},
      {Rail_Bridge_EC1_Page, 14, 1, true, true, true},
      {Road_Bridge_DIN_Page, 10, 1, false, false, false},
      {Footbridge_DIN_Page, 11, 0, true, false, false},
      {Footbridge_EC1_Page, 14, 0, true, true, true},
      {Rail_Bridge_DIN_Page, 10, 1, false, false, false},
  };
  for (const auto& p : pages) {
    // The pages share one view, so the items of the previous page have to go or the counts would
    // add up.
    SV_Clear_Items(view_);
    p.page(view_, 1);
    EXPECT_EQ(Count(SV_CHECK_BOX), p.boxes);
    // Road pages label the row with lanes, rail pages with tracks. Adding both counts lets one
    // column serve all schemes; the footbridges have neither.
    EXPECT_EQ(Count(SV_TEXT, "Anzahl Spuren") + Count(SV_TEXT, "Anzahl Gleise"), p.lane_rows);
    EXPECT_EQ(Count(SV_CHECK_BOX, "Gehwegflächenlasten"_cp), p.footway ? 1 : 0);
    EXPECT_EQ(Count(SV_CHECK_BOX, "hor. Erddruck"), p.earth ? 1 : 0);
    EXPECT_EQ(Count(SV_TEXT, "Anzahl Erdbebenlastf"), p.quakes ? 1 : 0);
  }
  // The initial footway box is ticked only where a page offers it.
  EXPECT_EQ(Bridge_Input(Bridge_Scheme::Road_DIN).flags[kBridge_Footway], 0);
  EXPECT_EQ(Bridge_Input(Bridge_Scheme::Foot_DIN).flags[kBridge_Footway], 1);
}

}  // namespace
