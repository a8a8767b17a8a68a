// Section model: elements, groups and the model's element arrays.

#include <cstring>

#include "section/section_internal.hpp"

// Creates, links and frees the nodes, edges, laws and groups of a cross-section and the model that
// collects them. Each element starts with a common header, which lets untyped helpers read its id,
// number and use count. Edges count their nodes, groups count their law and geometry, but entry in
// a model array raises no count. Counts are bookkeeping only: reaching 0 frees nothing. Teardown
// therefore runs from users to used elements, groups first and nodes last. The constructors index
// this table by ELEMENT_ constant, so each entry must stand at the position of its constant.
const Element_Descriptor Element_Descriptors[5] = {
    {"Spannungsdehnungslinie", "M", ELEMENT_LAW},
    {"Querschnittsknoten", "N", ELEMENT_NODE},
    {"Querschnittskante", "E", ELEMENT_EDGE},
    {"Querschnittsgruppe", "G", ELEMENT_GROUP},
    {"Querschnitt", "Q", ELEMENT_MODEL},
};

// ---------------------------------------------------------------------------
// Element headers

void Init_Element_Header(Section_Element_Header* header, const Element_Descriptor* descriptor,
                         int id, unsigned use_count) {
  if (!header) return;
  header->descriptor = descriptor;
  header->id = id;
  header->number = 0;
  header->use_count = use_count;
}

void Copy_Element_Header(Section_Element_Header* to, const Section_Element_Header* from) {
  if (!to || !from) return;
  *to = *from;
}

// The cast holds only while the header is the first member of every element struct. A Group_Item
// gets no header and must not be passed to these helpers.
static Section_Element_Header* Header_(void* element) {
  return static_cast<Section_Element_Header*>(element);
}
static const Section_Element_Header* Header_(const void* element) {
  return static_cast<const Section_Element_Header*>(element);
}

void Set_Element_Number(void* element, int number) {
  if (element) Header_(element)->number = number;
}
void Raise_Use_Count(void* element) {
  if (element) Header_(element)->use_count++;
}
// Every raise needs exactly one matching lower. The element stays allocated whatever the count
// becomes, and null is ignored, so optional links can be passed without a test.
void Lower_Use_Count(void* element) {
  if (element) Header_(element)->use_count--;
}
// An answer of 0 can mean an unused element or a null pointer.
unsigned Get_Use_Count(const void* element) { return element ? Header_(element)->use_count : 0; }
int Get_Element_Id(const void* element) { return element ? Header_(element)->id : 0; }
int Get_Element_Number(const void* element) { return element ? Header_(element)->number : 0; }
const Element_Descriptor* Get_Element_Descriptor(const void* element) {
  return element ? Header_(element)->descriptor : nullptr;
}

// ---------------------------------------------------------------------------
// Nodes and edges

Section_Node* New_Section_Node(int id, double y, double z) {
  auto* node = static_cast<Section_Node*>(SECTION_CALLOC(1, sizeof(Section_Node)));
  if (!node) return nullptr;
  Init_Element_Header(&node->header, &Element_Descriptors[ELEMENT_NODE], id, 0);
  node->y = y;
  node->z = z;
  node->u = y;
  node->v = z;
  return node;
}

// The use count is not consulted. Edges and groups that point to the node have to go first,
// because freeing them lowers the count inside it.
void Free_Section_Node(Section_Node* node) {
  if (node) SECTION_FREE(node);
}

// Changes y and z only; u and v, which the constructor set to the same values, stay as they are.
int Set_Node_Coordinates(Section_Node* node, double y, double z) {
  if (!node) return 0;
  node->y = y;
  node->z = z;
  return 1;
}

// The edge points to its nodes without owning them, so both must outlive it. An edge with the same
// node at both ends counts that node twice, and Free_Section_Edge lowers it twice.
Section_Edge* New_Section_Edge(int id, Section_Node* anf, Section_Node* end, double rise) {
  if (!anf || !end) return nullptr;
  auto* edge = static_cast<Section_Edge*>(SECTION_CALLOC(1, sizeof(Section_Edge)));
  if (!edge) return nullptr;
  Init_Element_Header(&edge->header, &Element_Descriptors[ELEMENT_EDGE], id, 0);
  edge->anf = anf;
  edge->end = end;
  // Counts rise only after the allocation has succeeded, so a failed call leaves the nodes
  // unchanged.
  Raise_Use_Count(anf);
  Raise_Use_Count(end);
  Set_Edge_Rise(edge, rise);
  return edge;
}

void Free_Section_Edge(Section_Edge* edge) {
  if (!edge) return;
  Lower_Use_Count(edge->anf);
  Lower_Use_Count(edge->end);
  SECTION_FREE(edge);
}

// Keeps type in step with the rise: exactly 0 gives 0, any other value, negative ones included,
// gives 1. Writing stich directly would let the two disagree.
int Set_Edge_Rise(Section_Edge* edge, double rise) {
  if (!edge) return 0;
  edge->stich = rise;
  edge->type = (rise != 0.0) ? 1 : 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Groups

static Section_Group* New_Group(int id, Stress_Strain_Law* law, int kind) {
  // Common constructor for the four kinds. A law is mandatory, and its count is raised after the
  // last point of failure, so an early return has nothing to undo.
  if (!law) return nullptr;
  auto* group = static_cast<Section_Group*>(SECTION_CALLOC(1, sizeof(Section_Group)));
  if (!group) return nullptr;
  Init_Element_Header(&group->header, &Element_Descriptors[ELEMENT_GROUP], id, 0);
  group->kind = kind;
  // A circle is described by centre and radius alone and gets no item array, which is why item
  // access checks the kind first.
  if (kind != GROUP_CIRCLE) {
    group->items = PtrArr_New(0);
    if (!group->items) {
      SECTION_FREE(group);
      return nullptr;
    }
  }
  group->law = law;
  Raise_Use_Count(law);
  // Flag 0 with factor 1.0 is the neutral design value, also reported by Get_Group_Design_Value
  // when there is no group.
  group->design.flag = 0;
  group->design.factor = 1.0;
  return group;
}

Section_Group* New_Point_Group(int id, Stress_Strain_Law* law) { return New_Group(id, law, GROUP_POINTS); }
Section_Group* New_Area_Group(int id, Stress_Strain_Law* law) { return New_Group(id, law, GROUP_AREA); }
Section_Group* New_Line_Group(int id, Stress_Strain_Law* law) { return New_Group(id, law, GROUP_LINES); }

Section_Group* New_Circle_Group(int id, Stress_Strain_Law* law, Section_Node* centre, double radius) {
  // The centre is tested before the group exists; later, a failure would have to free the group
  // and release its law again.
  if (!law || !centre) return nullptr;
  Section_Group* group = New_Group(id, law, GROUP_CIRCLE);
  if (!group) return nullptr;
  group->centre = centre;
  group->radius = radius;
  Raise_Use_Count(centre);
  return group;
}

// Appends at the end of the array; 1 when the item stands there.
static int Append_(PtrArr* array, void* item) {
  if (!array || !item) return 0;
  int n = PtrArr_Count(array);
  PtrArr_Set(array, n, item);
  // Reading the slot back is how a failed store is noticed, since the result of PtrArr_Set is not
  // used.
  return PtrArr_Get(array, n) == item ? 1 : 0;
}

static Group_Item* Add_Item_(Section_Group* group, int kind, Section_Node* node, Section_Edge* edge,
                             double value) {
  // The kind has to match because the item array stores different things per kind: Group_Item
  // blocks for points and lines, bare edges for areas.
  if (!group || group->kind != kind || (!node && !edge)) return nullptr;
  auto* item = static_cast<Group_Item*>(SECTION_CALLOC(1, sizeof(Group_Item)));
  if (!item) return nullptr;
  item->node = node;
  item->edge = edge;
  item->value = value;
  // On failure the item is freed and no count has been raised yet. On success the group owns the
  // item, and the returned pointer is valid until the group is freed.
  if (!Append_(group->items, item)) {
    SECTION_FREE(item);
    return nullptr;
  }
  Raise_Use_Count(node ? static_cast<void*>(node) : static_cast<void*>(edge));
  return item;
}

Group_Item* Add_Group_Point(Section_Group* group, Section_Node* node, double area) {
  if (!node) return nullptr;
  return Add_Item_(group, GROUP_POINTS, node, nullptr, area);
}

// The shared value field holds a thickness here and an area for points, so its meaning follows
// from the kind of the group.
Group_Item* Add_Group_Line(Section_Group* group, Section_Edge* edge, double thickness) {
  if (!edge) return nullptr;
  return Add_Item_(group, GROUP_LINES, nullptr, edge, thickness);
}

// Stores the edge pointer itself, without a Group_Item around it. An edge added twice is also
// counted twice, which matches the release entry by entry in Free_Section_Group.
int Add_Area_Edge(Section_Group* group, Section_Edge* edge) {
  if (!group || group->kind != GROUP_AREA || !edge) return 0;
  if (!Append_(group->items, edge)) return 0;
  Raise_Use_Count(edge);
  return 1;
}

static int Count_Kind(const Section_Group* group, int kind) {
  return (group && group->kind == kind) ? PtrArr_Count(group->items) : 0;
}
// The kind test protects the casts in the typed getters: asking a point group for an area edge
// gives null instead of a misread pointer. Count_Kind answers 0 in the same situation.
static void* Get_Kind(const Section_Group* group, int kind, int i) {
  return (group && group->kind == kind) ? PtrArr_Get(group->items, i) : nullptr;
}

int Count_Group_Points(const Section_Group* group) { return Count_Kind(group, GROUP_POINTS); }
Group_Item* Get_Group_Point(const Section_Group* group, int i) {
  return static_cast<Group_Item*>(Get_Kind(group, GROUP_POINTS, i));
}
int Count_Area_Edges(const Section_Group* group) { return Count_Kind(group, GROUP_AREA); }
Section_Edge* Get_Area_Edge(const Section_Group* group, int i) {
  return static_cast<Section_Edge*>(Get_Kind(group, GROUP_AREA, i));
}
int Count_Group_Lines(const Section_Group* group) { return Count_Kind(group, GROUP_LINES); }
Group_Item* Get_Group_Line(const Section_Group* group, int i) {
  return static_cast<Group_Item*>(Get_Kind(group, GROUP_LINES, i));
}

int Set_Group_Item_Value(Group_Item* item, double value) {
  if (!item) return 0;
  item->value = value;
  return 1;
}

int Set_Circle_Radius(Section_Group* group, double radius) {
  if (!group || group->kind != GROUP_CIRCLE) return 0;
  group->radius = radius;
  return 1;
}

// A group is never left without a law by this call, as null is refused. Setting the current law
// again succeeds without touching the counts.
int Set_Group_Law(Section_Group* group, Stress_Strain_Law* law) {
  if (!group || !law) return 0;
  if (group->law != law) {
    Lower_Use_Count(group->law);
    group->law = law;
    Raise_Use_Count(law);
  }
  return 1;
}

// Exchanges values only when both group and new_value are given; otherwise the neutral pair 0 and
// 1.0 is reported. To read a group's value without changing it, use Get_Group_Design_Value.
void Swap_Group_Design_Value(Group_Design_Value* out_previous, Section_Group* group,
                             const Group_Design_Value* new_value) {
  Group_Design_Value previous{0, 1.0};
  if (group && new_value) {
    previous = group->design;
    group->design = *new_value;
  }
  // Written last from a local copy, so out_previous and new_value may be the same object.
  if (out_previous) *out_previous = previous;
}

void Get_Group_Design_Value(Group_Design_Value* out, const Section_Group* group) {
  if (!out) return;
  if (group) {
    *out = group->design;
  } else {
    out->flag = 0;
    out->factor = 1.0;
  }
}

int Set_Group_Initial_Strain(Section_Group* group, const Group_Initial_Strain* field) {
  if (!group) return 0;
  // An inactive field is stored as all zeros, so no leftover numbers remain in the group.
  if (Initial_Strain_Active(field)) {
    group->initial = *field;
  } else {
    group->initial = Group_Initial_Strain{0.0, 0.0, 0.0, 0};
  }
  return 1;
}

// Releases the law and geometry but does not free them, and they must still exist because their
// counts are written. The group is not taken out of a model's array; remove it there first when
// freeing it alone.
void Free_Section_Group(Section_Group* group) {
  if (!group) return;
  int n = PtrArr_Count(group->items);
  for (int i = 0; i < n; ++i) {
    void* p = PtrArr_Get(group->items, i);
    if (!p) continue;
    // Area entries are edges owned elsewhere, so only their count drops. Point and line entries
    // are blocks allocated by Add_Item_ and are freed after their node or edge has been released.
    if (group->kind == GROUP_AREA) {
      Lower_Use_Count(p);
    } else {
      auto* item = static_cast<Group_Item*>(p);
      if (group->kind == GROUP_POINTS) Lower_Use_Count(item->node);
      if (group->kind == GROUP_LINES) Lower_Use_Count(item->edge);
      if (group->kind == GROUP_POINTS || group->kind == GROUP_LINES) SECTION_FREE(item);
    }
  }
  if (group->kind == GROUP_CIRCLE) Lower_Use_Count(group->centre);
  Lower_Use_Count(group->law);
  if (group->items) PtrArr_Delete(group->items);
  SECTION_FREE(group);
}

// ---------------------------------------------------------------------------
// The model

Section_Model* New_Section_Model(int id, int extra_size) {
  // The extra bytes lie in the same block directly behind the model, start zeroed and vanish with
  // it. A negative size is treated as 0.
  if (extra_size < 0) extra_size = 0;
  auto* model = static_cast<Section_Model*>(
      SECTION_CALLOC(1, sizeof(Section_Model) + static_cast<std::size_t>(extra_size)));
  if (!model) return nullptr;
  Init_Element_Header(&model->header, &Element_Descriptors[ELEMENT_MODEL], id, 0);
  model->nodes = PtrArr_New(0);
  model->edges = PtrArr_New(0);
  model->laws = PtrArr_New(0);
  model->groups = PtrArr_New(0);
  model->extra_size = extra_size;
  model->extra = extra_size > 0 ? reinterpret_cast<unsigned char*>(model + 1) : nullptr;
  // One test covers all four arrays. Free_Section_Model can clean up here because the zeroed state
  // does not contain MODEL_KEEP.
  if (!model->nodes || !model->edges || !model->laws || !model->groups) {
    Free_Section_Model(model);
    return nullptr;
  }
  return model;
}

void Free_Section_Model(Section_Model* model) {
  // MODEL_KEEP turns the call into a no-op. Otherwise the model frees everything in its arrays, so
  // pointers to its elements become invalid for all other holders.
  if (!model || (model->state & MODEL_KEEP)) return;
  // Groups go first because freeing them writes the use counts of laws, edges and nodes. Edges
  // likewise have to go before nodes.
  int n = PtrArr_Count(model->groups);
  for (int i = 0; i < n; ++i) Free_Section_Group(static_cast<Section_Group*>(PtrArr_Get(model->groups, i)));
  // A law whose reference law belongs to this model frees no use of it: the
  // reference is released in the same pass.
  n = PtrArr_Count(model->laws);
  // This runs as a separate pass while all laws are still allocated. In a single pass a law could
  // lower the count of a reference that stands earlier in the array and is already freed.
  // References to laws outside the model remain set and are released normally.
  for (int i = 0; i < n; ++i) {
    auto* law = static_cast<Stress_Strain_Law*>(PtrArr_Get(model->laws, i));
    if (law && law->reference && Index_Of_Section_Law(model, law->reference) >= 0) law->reference = nullptr;
  }
  for (int i = 0; i < n; ++i) Free_Stress_Strain_Law(static_cast<Stress_Strain_Law*>(PtrArr_Get(model->laws, i)));
  n = PtrArr_Count(model->edges);
  for (int i = 0; i < n; ++i) Free_Section_Edge(static_cast<Section_Edge*>(PtrArr_Get(model->edges, i)));
  n = PtrArr_Count(model->nodes);
  for (int i = 0; i < n; ++i) Free_Section_Node(static_cast<Section_Node*>(PtrArr_Get(model->nodes, i)));
  if (model->nodes) PtrArr_Delete(model->nodes);
  if (model->edges) PtrArr_Delete(model->edges);
  if (model->laws) PtrArr_Delete(model->laws);
  if (model->groups) PtrArr_Delete(model->groups);
  if (model->hull) {
    SECTION_FREE(model->hull->chain1);
    SECTION_FREE(model->hull->chain2);
    SECTION_FREE(model->hull->slopes1);
    SECTION_FREE(model->hull->slopes2);
    SECTION_FREE(model->hull);
  }
  SECTION_FREE(model);
}

void* Get_Model_Extra(Section_Model* model) {
  if (!model || model->extra_size <= 0) return nullptr;
  return model->extra;
}

// The element arrays share one implementation.

static int Add_Element(Section_Model* model, PtrArr* array, void* element) {
  // Gives elements without a number the next free one. With a largest number of 7, an element
  // numbered 0 receives 8, while one numbered 12 keeps 12 and the next receives 13. The four
  // arrays share this counter. Duplicate numbers and repeated elements are not rejected, yet an
  // element must be entered only once because the model frees each entry.
  if (!model || !array || !element) return 0;
  Section_Element_Header* h = Header_(element);
  int old_number = h->number;
  int old_largest = model->largest_number;
  if (h->number < 1) {
    h->number = model->largest_number + 1;
    model->largest_number = h->number;
  } else if (h->number > model->largest_number) {
    model->largest_number = h->number;
  }
  // A failed append restores both numbers, so the call leaves no gap in the numbering and no trace
  // in the element.
  if (!Append_(array, element)) {
    h->number = old_number;
    model->largest_number = old_largest;
    return 0;
  }
  return 1;
}

// Compares addresses, not ids or contents, and returns the first position or -1.
static int Index_Of_(const PtrArr* array, const void* element) {
  if (!array || !element) return -1;
  int n = PtrArr_Count(array);
  for (int i = 0; i < n; ++i)
    if (PtrArr_Get(array, i) == element) return i;
  return -1;
}

// Linear search that skips empty slots and returns the first match. Neither ids nor numbers are
// checked for uniqueness on entry, so a later duplicate stays hidden behind the first.
static void* Find_By(const PtrArr* array, int value, int by_number) {
  if (!array) return nullptr;
  int n = PtrArr_Count(array);
  for (int i = 0; i < n; ++i) {
    void* p = PtrArr_Get(array, i);
    if (!p) continue;
    const Section_Element_Header* h = Header_(p);
    if ((by_number ? h->number : h->id) == value) return p;
  }
  return nullptr;
}

// Generates the typed array functions for one element type, with member naming the model's array.
// Removing an element hands it back to the caller, who then has to free it; its use count and the
// model's largest number stay unchanged, so its number is not given out again.
#define SECTION_ARRAY_FAMILY(Name, Type, member)                                              \
  int Add_Section_##Name(Section_Model* model, Type* element) {                              \
    return model ? Add_Element(model, model->member, element) : 0;                          \
  }                                                                                           \
  Type* Remove_Section_##Name(Section_Model* model, int i) {                                 \
    if (!model || !model->member) return nullptr;                                            \
    return static_cast<Type*>(PtrArr_Remove(model->member, i));                               \
  }                                                                                           \
  int Count_Section_##Name##s(const Section_Model* model) {                                  \
    return (model && model->member) ? PtrArr_Count(model->member) : 0;                       \
  }                                                                                           \
  int Index_Of_Section_##Name(const Section_Model* model, const Type* element) {             \
    return model ? Index_Of_(model->member, element) : -1;                                   \
  }                                                                                           \
  Type* Get_Section_##Name(const Section_Model* model, int i) {                              \
    return (model && model->member) ? static_cast<Type*>(PtrArr_Get(model->member, i))       \
                                    : nullptr;                                                \
  }                                                                                           \
  Type* Find_Section_##Name##_By_Id(const Section_Model* model, int id) {                    \
    return model ? static_cast<Type*>(Find_By(model->member, id, 0)) : nullptr;              \
  }                                                                                           \
  Type* Find_Section_##Name##_By_Number(const Section_Model* model, int number) {            \
    return model ? static_cast<Type*>(Find_By(model->member, number, 1)) : nullptr;          \
  }

// The function names are pasted together here, so a text search for Add_Section_Node or
// Count_Section_Nodes finds no written-out body. A new element type needs its array in
// New_Section_Model and Free_Section_Model as well as a line here.
SECTION_ARRAY_FAMILY(Node, Section_Node, nodes)
SECTION_ARRAY_FAMILY(Edge, Section_Edge, edges)
SECTION_ARRAY_FAMILY(Law, Stress_Strain_Law, laws)
SECTION_ARRAY_FAMILY(Group, Section_Group, groups)
