// Section model text format: writer, reader and listing.
//
// The reader bounds every field: a header token longer than 20 characters,
// a law name longer than 111 characters or without its closing byte, and a
// negative element count make the record fail.

#include "section/section_io.hpp"

#include <cctype>
#include <cstring>

#include "common/text/cp850.hpp"
#include "section/section_internal.hpp"

namespace {

// Turns a section model into a text stream, rebuilds it from one, and prints a German listing for
// people. Every record opens with a header of token, id and number, and records refer to one
// another by number, never by id. A model is stored as four counted lists in the order nodes,
// edges, laws, groups; the reader resolves a number only against elements already in the model, so
// writer and reader must keep that order. Each element reader builds its object through the
// model's constructors, then hands it to Finish_, which stamps the file's header values on it and
// adds it to the model. A failed read yields null and frees the object it was building; a failed
// write yields 0 and leaves in the stream whatever was already printed.
constexpr int kNameOpen = 0xAE;   // «
constexpr int kNameClose = 0xAF;  // »

void Skip_Space_(FILE* f) {
  int c;
  // fgetc delivers 0 to 255 or EOF, which is the range isspace accepts; the int variable keeps
  // byte 0xFF distinct from EOF.
  while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
  }
  // The first byte that is not blank belongs to the next field, so it goes back; one pushed-back
  // byte is all that the C library guarantees.
  if (c != EOF) std::ungetc(c, f);
}

// One blank-separated token of at most `max` characters; 0 when none or
// when it is longer.
int Read_Token(FILE* f, char* buf, int max) {
  // The buffer must hold max + 1 bytes because of the terminator. With max = 20, a token of 20
  // characters passes and the 21st makes the call fail, leaving the buffer unterminated and the
  // rest of the token unread.
  Skip_Space_(f);
  int n = 0, c;
  while ((c = std::fgetc(f)) != EOF && !std::isspace(c)) {
    if (n >= max) return 0;
    buf[n++] = static_cast<char>(c);
  }
  // The blank that ended the token is put back, so the next read starts right behind the token.
  if (c != EOF) std::ungetc(c, f);
  buf[n] = '\0';
  return n > 0 ? 1 : 0;
}

// A name between « and »; 0 when the opening byte is missing, the closing
// byte does not follow within `max` characters, or the stream ends.
int Read_Name(FILE* f, char* buf, int max) {
  Skip_Space_(f);
  // The comparison works on the int from fgetc. Stored in a signed char, 0xAE would turn negative
  // and never match.
  if (std::fgetc(f) != kNameOpen) return 0;
  int n = 0, c;
  // Blanks inside the name are kept, which is why names are quoted and not read as tokens. The
  // first closing byte ends the name, so a name can't contain one; an empty name between the two
  // bytes is accepted.
  while ((c = std::fgetc(f)) != EOF && c != kNameClose) {
    if (n >= max) return 0;
    buf[n++] = static_cast<char>(c);
  }
  buf[n] = '\0';
  // The loop also ends at EOF, and only the closing byte proves that the name is complete.
  return c == kNameClose ? 1 : 0;
}

// fscanf gives 0 for text that doesn't convert and EOF at the end of the stream, so success is
// tested as exactly one conversion.
int Read_Int_(FILE* f, int* v) { return std::fscanf(f, " %d", v) == 1; }
int Read_Double(FILE* f, double* v) { return std::fscanf(f, " %lf", v) == 1; }
// Zero is a valid count and stands for an empty list.
int Read_Count(FILE* f, int* v) { return Read_Int_(f, v) && *v >= 0; }

// Last step of every element reader. The cast from void* requires the header to be the first
// member of the element. Id and number are set before the add call, so the model receives the
// element under the number the file uses. Without a model the element is only stamped and stays
// with the caller; when the add call fails, the caller must free it.
int Finish_(Section_Model* model, void* element, int (*add)(Section_Model*, void*), const Section_Element_Header& h) {
  auto* header = static_cast<Section_Element_Header*>(element);
  header->id = h.id;
  header->number = h.number;
  header->use_count = 0;
  if (model && !add(model, element)) return 0;
  return 1;
}

// These adapters give the typed add functions one common signature, so that Finish_ can take any
// of them as a pointer.
int Add_Node_(Section_Model* m, void* e) { return Add_Section_Node(m, static_cast<Section_Node*>(e)); }
int Add_Edge(Section_Model* m, void* e) { return Add_Section_Edge(m, static_cast<Section_Edge*>(e)); }
int Add_Law(Section_Model* m, void* e) { return Add_Section_Law(m, static_cast<Stress_Strain_Law*>(e)); }
int Add_Group(Section_Model* m, void* e) { return Add_Section_Group(m, static_cast<Section_Group*>(e)); }

// fprintf reports an error as a negative value; otherwise it returns the number of characters
// written.
bool Ok_(int printed) { return printed >= 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Headers

int Read_Element_Header(FILE* stream, const Element_Descriptor* descriptor, Section_Element_Header* out) {
  if (!stream || !descriptor || !out) return 0;
  // One byte more than the longest token, for the terminator that Read_Token appends.
  char token[SECTION_TOKEN_MAX + 1];
  int id, number;
  if (!Read_Token(stream, token, SECTION_TOKEN_MAX)) return 0;
  if (!Read_Int_(stream, &id) || !Read_Int_(stream, &number)) return 0;
  // The token is compared only after all three fields are consumed, and nothing is rewound: after
  // a mismatch the stream stands behind the header, so a caller can't simply try another element
  // type. The output is filled only on success.
  if (std::strcmp(token, descriptor->file_token) != 0) return 0;
  out->descriptor = descriptor;
  out->id = id;
  out->number = number;
  out->use_count = 0;
  return 1;
}

// Writes the fields in the order Read_Element_Header takes them: token, id, number. The use count
// is not stored, and the reader starts it at 0.
int Write_Element_Header(FILE* stream, const void* element) {
  const Element_Descriptor* d = Get_Element_Descriptor(element);
  if (!stream || !d) return 0;
  return Ok_(std::fprintf(stream, "%s %d %d\n", d->file_token, Get_Element_Id(element), Get_Element_Number(element)));
}

// Ends with a line feed, so the listing functions can print text in front of it and let the header
// complete the line.
void Print_Element_Header(FILE* stream, const void* element) {
  const Element_Descriptor* d = Get_Element_Descriptor(element);
  if (!stream || !d) return;
  std::fprintf(stream, " %s %d (%d, R%u)\n", d->long_name, Get_Element_Id(element), Get_Element_Number(element),
               Get_Use_Count(element));
}

// ---------------------------------------------------------------------------
// Readers

Section_Node* Read_Section_Node(FILE* stream, Section_Model* model) {
  // The model may be null here: a node refers to no other element, and the caller then owns the
  // result.
  if (!stream) return nullptr;
  Section_Element_Header h;
  double y, z;
  if (!Read_Element_Header(stream, &Element_Descriptors[ELEMENT_NODE], &h)) return nullptr;
  if (!Read_Double(stream, &y) || !Read_Double(stream, &z)) return nullptr;
  Section_Node* node = New_Section_Node(h.id, y, z);
  if (!node) return nullptr;
  if (!Finish_(model, node, Add_Node_, h)) {
    Free_Section_Node(node);
    return nullptr;
  }
  return node;
}

Section_Edge* Read_Section_Edge(FILE* stream, Section_Model* model) {
  // Unlike a node, an edge needs the model, because its two end nodes are looked up there by
  // number.
  if (!stream || !model) return nullptr;
  Section_Element_Header h;
  int type, na, ne;
  double rise;
  if (!Read_Element_Header(stream, &Element_Descriptors[ELEMENT_EDGE], &h)) return nullptr;
  // The type must be read to reach the following fields, though its value isn't used afterwards.
  if (!Read_Int_(stream, &type) || !Read_Int_(stream, &na) || !Read_Int_(stream, &ne) || !Read_Double(stream, &rise))
    return nullptr;
  Section_Node* a = Find_Section_Node_By_Number(model, na);
  Section_Node* e = Find_Section_Node_By_Number(model, ne);
  if (!a || !e) return nullptr;
  Section_Edge* edge = New_Section_Edge(h.id, a, e, rise);  // type follows from the rise
  if (!edge) return nullptr;
  if (!Finish_(model, edge, Add_Edge, h)) {
    Free_Section_Edge(edge);
    return nullptr;
  }
  return edge;
}

Stress_Strain_Law* Read_Stress_Strain_Law(FILE* stream, Section_Model* model) {
  if (!stream) return nullptr;
  Section_Element_Header h;
  if (!Read_Element_Header(stream, &Element_Descriptors[ELEMENT_LAW], &h)) return nullptr;
  int word_in;
  char name[SECTION_NAME_MAX + 1];
  // The %i conversion accepts decimal, hexadecimal with 0x and octal with a leading 0, so 16, 0x10
  // and 020 give the same word. The writer prints decimal.
  if (std::fscanf(stream, " %i", &word_in) != 1) return nullptr;
  if (!Read_Name(stream, name, SECTION_NAME_MAX)) return nullptr;
  // A word with its top bit set is printed as a negative number; this cast restores the bits, for
  // example -1 becomes 0xFFFFFFFF.
  const uint32_t word = static_cast<uint32_t>(word_in);
  double p[LAW_PARAM_COUNT];
  // An extern law has no parameters in its record: they come from the law found under its name,
  // and an unknown name fails the read. Any other law lists all LAW_PARAM_COUNT values.
  if (word & LAW_EXTERN) {
    const Stress_Strain_Law* pre = Law_By_Name(name);
    if (!pre) return nullptr;
    Get_Law_Parameters(pre, p);
  } else {
    for (double& v : p)
      if (!Read_Double(stream, &v)) return nullptr;
  }
  // Factor -1 and number 0 are the values for a record without a reference; the factor is stored
  // in the law in either case.
  double factor = -1.0;
  int ref_number = 0;
  Stress_Strain_Law* ref = nullptr;
  if (word & LAW_HAS_REFERENCE) {
    if (!Read_Double(stream, &factor) || !Read_Int_(stream, &ref_number)) return nullptr;
    // A number of 0 or less means that no law is attached, and the read goes on. A positive number
    // must belong to a law already in the model, so a referenced law has to stand earlier in the
    // file.
    if (ref_number > 0) {
      ref = Find_Section_Law_By_Number(model, ref_number);
      if (!ref) return nullptr;
    }
  }
  // The reference bit is kept out of the constructor's word; the reference fields are filled by
  // hand below.
  Stress_Strain_Law* law = New_Stress_Strain_Law(h.id, word & ~LAW_HAS_REFERENCE, name, p);
  if (!law) return nullptr;
  law->reference_factor = factor;
  if (word & LAW_HAS_REFERENCE) {
    law->reference_number = ref_number;
    if (ref) {
      law->reference = ref;
      // The new law now holds a pointer to the referenced law, and the use count has to record it.
      Raise_Use_Count(ref);
    }
  }
  if (!Finish_(model, law, Add_Law, h)) {
    Free_Stress_Strain_Law(law);
    return nullptr;
  }
  return law;
}

Section_Group* Read_Section_Group(FILE* stream, Section_Model* model) {
  if (!stream || !model) return nullptr;
  Section_Element_Header h;
  int kind, law_number;
  if (!Read_Element_Header(stream, &Element_Descriptors[ELEMENT_GROUP], &h)) return nullptr;
  if (!Read_Int_(stream, &kind) || !Read_Int_(stream, &law_number)) return nullptr;
  Stress_Strain_Law* law = Find_Section_Law_By_Number(model, law_number);
  if (!law) return nullptr;
  Section_Group* group = nullptr;
  // Once the group exists, failures only clear this flag, so that the single exit below frees the
  // half-built group. The direct returns in the switch are taken only while there is no group yet.
  bool ok = true;
  switch (kind) {
    case GROUP_POINTS:
    case GROUP_AREA:
    // Three kinds share one layout, a count followed by entries. A point entry is a node number
    // with an area, a line entry an edge number with a thickness, and an area entry an edge number
    // alone.
    case GROUP_LINES: {
      group = kind == GROUP_POINTS ? New_Point_Group(h.id, law)
              : kind == GROUP_AREA ? New_Area_Group(h.id, law)
                                   : New_Line_Group(h.id, law);
      if (!group) return nullptr;
      int count;
      if (!Read_Count(stream, &count)) {
        ok = false;
        break;
      }
      // A count larger than the entries present fails at the first entry that can't be read;
      // nothing is allocated from the count itself.
      for (int i = 0; i < count && ok; ++i) {
        int number;
        double value = 0.0;
        // For an area group the second read is skipped, otherwise it would swallow the next edge
        // number as a value.
        if (!Read_Int_(stream, &number) || (kind != GROUP_AREA && !Read_Double(stream, &value))) {
          ok = false;
        } else if (kind == GROUP_POINTS) {
          Section_Node* node = Find_Section_Node_By_Number(model, number);
          ok = node && Add_Group_Point(group, node, value);
        } else {
          Section_Edge* edge = Find_Section_Edge_By_Number(model, number);
          ok = edge && (kind == GROUP_AREA ? Add_Area_Edge(group, edge) != 0 : Add_Group_Line(group, edge, value) != nullptr);
        }
      }
      break;
    }
    case GROUP_CIRCLE: {
      int number;
      double radius;
      if (!Read_Int_(stream, &number) || !Read_Double(stream, &radius)) return nullptr;
      Section_Node* centre = Find_Section_Node_By_Number(model, number);
      if (!centre) return nullptr;
      group = New_Circle_Group(h.id, law, centre, radius);
      if (!group) return nullptr;
      break;
    }
    default:
      return nullptr;
  }
  if (!ok || !Finish_(model, group, Add_Group, h)) {
    Free_Section_Group(group);
    return nullptr;
  }
  return group;
}

Section_Model* Read_Section_Model(FILE* stream) {
  if (!stream) return nullptr;
  Section_Element_Header h;
  if (!Read_Element_Header(stream, &Element_Descriptors[ELEMENT_MODEL], &h)) return nullptr;
  // The id goes to the constructor, while the number from the file is set directly, since the
  // model itself doesn't pass through Finish_.
  Section_Model* model = New_Section_Model(h.id, 0);
  if (!model) return nullptr;
  model->header.number = h.number;
  int count;
  bool ok = Read_Count(stream, &count);
  // The returned pointers are only tested, because each element has been added to the model. Once
  // ok is false, every later count and loop is skipped, so count is never used unset.
  for (int i = 0; ok && i < count; ++i) ok = Read_Section_Node(stream, model) != nullptr;
  ok = ok && Read_Count(stream, &count);
  for (int i = 0; ok && i < count; ++i) ok = Read_Section_Edge(stream, model) != nullptr;
  ok = ok && Read_Count(stream, &count);
  for (int i = 0; ok && i < count; ++i) ok = Read_Stress_Strain_Law(stream, model) != nullptr;
  ok = ok && Read_Count(stream, &count);
  for (int i = 0; ok && i < count; ++i) ok = Read_Section_Group(stream, model) != nullptr;
  if (!ok) {
    // The reader that failed has already freed its own element, so only the model remains to be
    // released here.
    Free_Section_Model(model);
    return nullptr;
  }
  return model;
}

// ---------------------------------------------------------------------------
// Writers

int Write_Section_Node(FILE* stream, const Section_Node* node) {
  if (!stream || !node || !Write_Element_Header(stream, node)) return 0;
  // Six significant digits are kept, so a coordinate of 12345.678 is read back as 12345.7.
  return Ok_(std::fprintf(stream, "%.6g %.6g\n", node->y, node->z));
}

int Write_Section_Edge(FILE* stream, const Section_Edge* edge) {
  // The end nodes are checked before the header is printed, so an incomplete edge leaves no header
  // behind.
  if (!stream || !edge || !edge->anf || !edge->end || !Write_Element_Header(stream, edge)) return 0;
  return Ok_(std::fprintf(stream, "%d %d %d %.6g\n", edge->type, edge->anf->header.number, edge->end->header.number,
                          edge->stich));
}

int Write_Stress_Strain_Law(FILE* stream, const Stress_Strain_Law* law) {
  if (!stream || !law || !Write_Element_Header(stream, law)) return 0;
  uint32_t word = law->word & ~LAW_HAS_REFERENCE;
  // The bit follows the pointer and not the stored word, so the reference line below is written
  // exactly when a law is attached.
  if (law->reference) word |= LAW_HAS_REFERENCE;
  // The _cp literal has to deliver the quotes as the single bytes 0xAE and 0xAF that Read_Name
  // looks for.
  if (!Ok_(std::fprintf(stream, "%d «%s»\n"_cp, static_cast<int>(word), law->name ? law->name : "???"))) return 0;
  // The condition mirrors the one in the reader; both must change together, or every field after
  // the name shifts.
  if (!(word & LAW_EXTERN)) {
    double p[LAW_PARAM_COUNT];
    Get_Law_Parameters(law, p);
    for (double v : p)
      if (!Ok_(std::fprintf(stream, " %.6g", v))) return 0;
    if (!Ok_(std::fprintf(stream, "\n"))) return 0;
  }
  if (word & LAW_HAS_REFERENCE)
    if (!Ok_(std::fprintf(stream, " %lf %d\n", law->reference_factor, law->reference_number))) return 0;
  return 1;
}

int Write_Section_Group(FILE* stream, const Section_Group* group) {
  if (!stream || !group || !group->law || group->kind < 0 || group->kind > 3) return 0;
  if (!Write_Element_Header(stream, group)) return 0;
  if (!Ok_(std::fprintf(stream, "%d %d\n", group->kind, group->law->header.number))) return 0;
  if (group->kind == GROUP_CIRCLE) {
    if (!group->centre) return 0;
    return Ok_(std::fprintf(stream, "%d %.6g\n", group->centre->header.number, group->radius));
  }
  const int n = PtrArr_Count(group->items);
  if (!Ok_(std::fprintf(stream, "%d\n", n))) return 0;
  for (int i = 0; i < n; ++i) {
    void* p = PtrArr_Get(group->items, i);
    // The count is already in the stream, so an empty slot can't be skipped: the reader would take
    // the next record for the absent entry.
    if (!p) return 0;
    int printed;
    if (group->kind == GROUP_AREA) {
      printed = std::fprintf(stream, "%d\n", static_cast<Section_Edge*>(p)->header.number);
    } else {
      const auto* item = static_cast<const Group_Item*>(p);
      // An item refers to a node in a point group and to an edge in a line group; the void pointer
      // lets one statement print either number.
      const void* target = group->kind == GROUP_POINTS ? static_cast<const void*>(item->node)
                                                       : static_cast<const void*>(item->edge);
      if (!target) return 0;
      printed = std::fprintf(stream, "%d %.6g\n", Get_Element_Number(target), item->value);
    }
    if (!Ok_(printed)) return 0;
  }
  return 1;
}

int Write_Section_Model(FILE* stream, const Section_Model* model) {
  if (!stream || !model || !Write_Element_Header(stream, model)) return 0;
  // One row per element list. The lambdas capture nothing, which lets them convert to plain
  // function pointers and hide the element types from the loop.
  struct Part {
    int count;
    void* (*get)(const Section_Model*, int);
    int (*write)(FILE*, const void*);
  };
  // The row order is the file order and must match the four loops in Read_Section_Model.
  const Part parts[4] = {
      {Count_Section_Nodes(model), [](const Section_Model* m, int i) -> void* { return Get_Section_Node(m, i); },
       [](FILE* f, const void* e) { return Write_Section_Node(f, static_cast<const Section_Node*>(e)); }},
      {Count_Section_Edges(model), [](const Section_Model* m, int i) -> void* { return Get_Section_Edge(m, i); },
       [](FILE* f, const void* e) { return Write_Section_Edge(f, static_cast<const Section_Edge*>(e)); }},
      {Count_Section_Laws(model), [](const Section_Model* m, int i) -> void* { return Get_Section_Law(m, i); },
       [](FILE* f, const void* e) { return Write_Stress_Strain_Law(f, static_cast<const Stress_Strain_Law*>(e)); }},
      {Count_Section_Groups(model), [](const Section_Model* m, int i) -> void* { return Get_Section_Group(m, i); },
       [](FILE* f, const void* e) { return Write_Section_Group(f, static_cast<const Section_Group*>(e)); }},
  };
  for (const Part& part : parts) {
    if (!Ok_(std::fprintf(stream, "%d\n", part.count))) return 0;
    for (int i = 0; i < part.count; ++i) {
      const void* e = part.get(model, i);
      if (!e || !part.write(stream, e)) return 0;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Listing

void Print_Section_Node(FILE* stream, const Section_Node* node) {
  if (!stream || !node) return;
  Print_Element_Header(stream, node);
  std::fprintf(stream, "     y = %.6g, z = %.6g\n", node->y, node->z);
}

void Print_Section_Edge(FILE* stream, const Section_Edge* edge) {
  if (!stream || !edge) return;
  Print_Element_Header(stream, edge);
  // The listing names the end nodes by id, whereas the file format stores their numbers.
  std::fprintf(stream, "     type = %d, anf = %d, end = %d, stich = %.6g\n", edge->type, Get_Element_Id(edge->anf),
               Get_Element_Id(edge->end), edge->stich);
}

void Print_Stress_Strain_Law(FILE* stream, const Stress_Strain_Law* law) {
  if (!stream || !law) return;
  Print_Element_Header(stream, law);
  // The reference to another law and its factor don't appear in this listing.
  std::fprintf(stream, "     typ = %d, fkt = %d (%s)\n", Law_Typ(law), Law_Fkt(law),
               (law->word & LAW_EXTERN) ? "extern" : "intern");
  std::fprintf(stream, "     name = %s\n", law->name ? law->name : "???");
  std::fprintf(stream, "     betaD = %.6g (Druckfestigkeit in kN/m2)\n", law->betaD);
  std::fprintf(stream, "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n", law->betaZ);
  std::fprintf(stream, "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n", law->epsD);
  std::fprintf(stream, "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n", law->epsZ);
  std::fprintf(stream, "     epsu = %.6g (Grenzdehnung in mm/m)\n", law->epsu);
  std::fprintf(stream, "     epsV = %.6g (Vordehnung in mm/m)\n", law->epsV);
  std::fprintf(stream, "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n", law->exponent);
  std::fprintf(stream, "     steigung = %.6g (Steigung ftd/fyk)\n", law->steigung);
}

void Print_Section_Group(FILE* stream, const Section_Group* group) {
  if (!stream || !group) return;
  Print_Element_Header(stream, group);
  // The group's law is shown by its header only; its values are listed with the laws of the model.
  Print_Element_Header(stream, group->law);
  switch (group->kind) {
    case GROUP_AREA: {
      const int n = Count_Area_Edges(group);
      std::fprintf(stream, " Querschnittsflaeche mit %d Kanten:\n", n);
      for (int i = 0; i < n; ++i) Print_Element_Header(stream, Get_Area_Edge(group, i));
      break;
    }
    case GROUP_POINTS: {
      const int n = Count_Group_Points(group);
      std::fprintf(stream, " Querschnittspunktgruppe mit %d Punkten:\n", n);
      for (int i = 0; i < n; ++i) {
        const Group_Item* item = Get_Group_Point(group, i);
        // Empty entries are passed over, so fewer lines can follow than the heading announces.
        if (!item) continue;
        std::fprintf(stream, " Flaeche %.6g bei ", item->value);
        Print_Element_Header(stream, item->node);
      }
      break;
    }
    case GROUP_CIRCLE:
      std::fprintf(stream, " Querschnittskreis mit Radius %.6g und ", group->radius);
      Print_Element_Header(stream, group->centre);
      break;
    case GROUP_LINES: {
      const int n = Count_Group_Lines(group);
      std::fprintf(stream, " Querschnittsliniengruppe mit %d Linien:\n", n);
      for (int i = 0; i < n; ++i) {
        const Group_Item* item = Get_Group_Line(group, i);
        if (!item) continue;
        std::fprintf(stream, " Dicke %.6g bei ", item->value);
        Print_Element_Header(stream, item->edge);
      }
      break;
    }
    default:
      break;
  }
}

// Lists the parts in the same order as the file, but nothing here is meant to be read back: the
// headers carry long names and use counts.
void Print_Section_Model(FILE* stream, const Section_Model* model) {
  if (!stream || !model) return;
  Print_Element_Header(stream, model);
  std::fprintf(stream, " Groesste interne Elementnummer: %d\n", model->largest_number);
  int n = Count_Section_Nodes(model);
  std::fprintf(stream, " *** %d Querschnittsknoten ***\n", n);
  for (int i = 0; i < n; ++i) Print_Section_Node(stream, Get_Section_Node(model, i));
  n = Count_Section_Edges(model);
  std::fprintf(stream, " *** %d Querschnittskanten ***\n", n);
  for (int i = 0; i < n; ++i) Print_Section_Edge(stream, Get_Section_Edge(model, i));
  n = Count_Section_Laws(model);
  std::fprintf(stream, " *** %d Spannungsdehnungslinien ***\n", n);
  for (int i = 0; i < n; ++i) Print_Stress_Strain_Law(stream, Get_Section_Law(model, i));
  n = Count_Section_Groups(model);
  std::fprintf(stream, " *** %d Querschnittsgruppen ***\n", n);
  for (int i = 0; i < n; ++i) Print_Section_Group(stream, Get_Section_Group(model, i));
}
