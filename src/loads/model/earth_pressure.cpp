// Earth-pressure data: defaults, copies, release and the versioned stream.

#include "loads/model/earth_pressure.hpp"

#include <cstring>

#include "common/data_stream.hpp"
#include "common/memory.hpp"

namespace {

// Sets up, copies, releases and streams earth-pressure records, their three item lists and the
// companion record. Init, copy, read and write handle the plain fields of an element first and
// then call the host's callback for its kind, which Set_Of picks from the table (null without a
// table). Init stores the table in the record, and copy, free and write take it from there. A
// stream is a run of values without names, put out by Writer and taken back by Reader, so both
// sides must keep the same field order. The option records at the end use the same helpers but
// have no callbacks.
const Earth_Pressure_Hook_Set* Set_Of(const Earth_Pressure_Hooks* hooks,
                                      const Earth_Pressure_Hook_Set Earth_Pressure_Hooks::*kind) {
  return hooks ? &(hooks->*kind) : nullptr;
}

// Leaves ext to the host's init callback, or sets it to 0 when the table or the slot is missing.
// Callers fill in the defaults first, because the callback may look at them or replace them. Its
// return value is dropped, as it is for copy and free.
template <class Element>
void Call_Init(Element* e, const Earth_Pressure_Hook_Set* set) {
  if (set && set->init) set->init(e);
  else e->ext = 0;
}

// Runs after Copy_Keep_Ext, so the callback finds the copied fields in e next to e's own ext and
// can work out the new ext from src.
template <class Element>
void Call_Copy(Element* e, const Element* src, const Earth_Pressure_Hook_Set* set) {
  if (set && set->copy) set->copy(e, src);
  else e->ext = 0;
}

template <class Element>
void Call_Free(Element* e, const Earth_Pressure_Hook_Set* set) {
  if (set && set->free) set->free(e);
  else e->ext = 0;
}

template <class Element>
Element* Allocate(int count) {
  // An empty list has no memory behind it. The elements get no defaults here; callers pass each
  // one through its Init function.
  if (count <= 0) return nullptr;
  return static_cast<Element*>(
      Mem_Realloc_Counted(nullptr, sizeof(Element) * static_cast<std::size_t>(count), 1));
}

void Item_2_Defaults(Earth_Pressure_Item_2* item) {
  *item = Earth_Pressure_Item_2{};
  item->d = 25.0;
}

// Calls no callback, so the stream functions can use it for a local record that the host gets no
// init call for.
void Extra_Defaults(Earth_Pressure_Extra* x) {
  *x = Earth_Pressure_Extra{};
  x->b = 10.0;
  x->d = x->e = x->f = x->g = -1.0;
}

// Assigns field by field instead of clearing the whole record: Init_Earth_Pressure_Data has stored
// the counts and list pointers by then, and a whole assignment would wipe them out.
void Record_Defaults(Earth_Pressure_Data* r) {
  r->kind = 0;
  r->value1 = 0;
  r->value2 = 0.0;
  r->value3 = 19.0;
  r->value4 = r->value5 = 0.0;
  r->value6 = 100.0;
  r->value7 = 0;
  r->value8 = 1.0;
  r->value9 = 1;
  r->value10 = r->value11 = 1.0;
  r->value12 = -1.0;
  r->value13 = r->value14 = r->value15 = 0.0;
  r->value16 = 1.0;
  r->value17 = 30.0;
  r->value18 = r->value19 = 0;
  r->value20 = 2;
  r->value21 = 1;
  r->ext = 0;
}

// The scalar fields of the record, lists, counts, ext and table excepted.
void Copy_Record_Values(Earth_Pressure_Data* d, const Earth_Pressure_Data* s) {
  // A new scalar field must be added here too. Assigning the whole structure instead would make
  // both records own the same lists. value14 is copied although the stream leaves it out.
  d->kind = s->kind;
  d->value1 = s->value1;
  d->value2 = s->value2;
  d->value3 = s->value3;
  d->value4 = s->value4;
  d->value5 = s->value5;
  d->value6 = s->value6;
  d->value7 = s->value7;
  d->value8 = s->value8;
  d->value9 = s->value9;
  d->value10 = s->value10;
  d->value11 = s->value11;
  d->value12 = s->value12;
  d->value13 = s->value13;
  d->value14 = s->value14;
  d->value15 = s->value15;
  d->value16 = s->value16;
  d->value17 = s->value17;
  d->value18 = s->value18;
  d->value19 = s->value19;
  d->value20 = s->value20;
  d->value21 = s->value21;
}

template <class Element>
void Copy_Keep_Ext(Element* d, const Element* s) {
  // With d->ext 7 and s->ext 9, d ends up with the fields of s and ext still 7; Call_Copy then
  // settles what becomes of it.
  int32_t ext = d->ext;
  *d = *s;
  d->ext = ext;
}

// ---- writing -------------------------------------------------------------

struct Writer {
  // Errors are collected and writing goes on, so one failure anywhere still shows in the final
  // result.
  int failed = 0;
  void I(int32_t v) { failed |= Write_Data_Value(&v, 'i'); }
  void D(double v) { failed |= Write_Data_Value(&v, 'd'); }
  void End() { failed |= Write_Data_Line_End(); }
  template <class Element>
  void Hook(const Earth_Pressure_Hook_Set* set, Element* e) {
    // Without a write callback nothing goes out, not even a line end. Reader::Hook takes nothing
    // without a read callback, so a stream written with one needs its counterpart when it is read.
    if (!set || !set->write) return;
    if (set->write(e) != 0) failed = 1;
    End();
  }
};

// ---- reading -------------------------------------------------------------

// A value that cannot be read stops every later read; what was read stays.
struct Reader {
  int failed = 0;
  void I(int32_t* v, double since, double def) {
    if (!failed) failed = Read_Data_Value(v, 'i', since, def);
  }
  void D(double* v, double since, double def) {
    if (!failed) failed = Read_Data_Value(v, 'd', since, def);
  }
  template <class Element>
  void Hook(const Earth_Pressure_Hook_Set* set, Element* e) {
    if (failed || !set || !set->read) return;
    if (set->read(e) != 0) failed = 1;
  }
  // A count drives an allocation: one beyond 0..10 000 ends the reading.
  int Count() {
    int32_t n = 0;
    I(&n, 0.0, 0.0);
    // 10 000 passes; 10 001 and -1 fail before anything is allocated. A failure returns 0, so
    // callers test failed to tell it from an empty list.
    if (!failed && (n < 0 || n > kEarth_Pressure_Max_Items)) failed = 1;
    return failed ? 0 : n;
  }
};

}  // namespace

void Clear_Earth_Pressure_Hooks(Earth_Pressure_Hooks* hooks) {
  // Needed on a fresh table: the helpers test each slot for null and would otherwise call an
  // indeterminate pointer.
  if (hooks) std::memset(hooks, 0, sizeof *hooks);
}

void Init_EP_Item_1(Earth_Pressure_Item_1* item, const Earth_Pressure_Hooks* hooks) {
  if (!item) return;
  *item = Earth_Pressure_Item_1{};
  // The empty item assigned above has already set the fields not named here to 0, ext included.
  item->a = item->b = item->c = -1.0;
  item->d = 45.0;
  item->n = 1;
  item->q = -1;
  Call_Init(item, Set_Of(hooks, &Earth_Pressure_Hooks::item1));
}

void Init_EP_Item_2(Earth_Pressure_Item_2* item, const Earth_Pressure_Hooks* hooks) {
  if (!item) return;
  Item_2_Defaults(item);
  Call_Init(item, Set_Of(hooks, &Earth_Pressure_Hooks::item2));
}

void Init_EP_Item_3(Earth_Pressure_Item_3* item, const Earth_Pressure_Hooks* hooks) {
  if (!item) return;
  *item = Earth_Pressure_Item_3{};
  item->b = 30.0;
  item->c = 20.0;
  item->d = 10.0;
  item->f = -1.0;
  // The operands are doubles; 2 / 3 in integers would give 0.
  item->g = item->h = 2.0 / 3.0;
  item->i = 99.0;
  item->m = -1.0;
  item->n = 0.5;
  item->o = -1.0;
  item->p = 1;
  Call_Init(item, Set_Of(hooks, &Earth_Pressure_Hooks::item3));
}

// Serves single items as well as those of a list. dst must hold a valid ext beforehand, from
// Init_EP_Item_3 for instance, because that value survives the assignment.
void Copy_EP_Item_3(Earth_Pressure_Item_3* dst, const Earth_Pressure_Item_3* src,
                    const Earth_Pressure_Hooks* hooks) {
  if (!dst || !src) return;
  Copy_Keep_Ext(dst, src);
  Call_Copy(dst, src, Set_Of(hooks, &Earth_Pressure_Hooks::item3));
}

// Releases what the host attached, not the memory of the item itself.
void Free_EP_Item_3(Earth_Pressure_Item_3* item, const Earth_Pressure_Hooks* hooks) {
  if (item) Call_Free(item, Set_Of(hooks, &Earth_Pressure_Hooks::item3));
}

void Init_EP_Extra(Earth_Pressure_Extra* extra, const Earth_Pressure_Hooks* hooks) {
  if (!extra) return;
  Extra_Defaults(extra);
  Call_Init(extra, Set_Of(hooks, &Earth_Pressure_Hooks::extra));
}

void Copy_EP_Extra(Earth_Pressure_Extra* dst, const Earth_Pressure_Extra* src,
                   const Earth_Pressure_Hooks* hooks) {
  if (!dst || !src) return;
  Copy_Keep_Ext(dst, src);
  Call_Copy(dst, src, Set_Of(hooks, &Earth_Pressure_Hooks::extra));
}

int Free_EP_Extra(Earth_Pressure_Extra* extra, const Earth_Pressure_Hooks* hooks) {
  const Earth_Pressure_Hook_Set* set = Set_Of(hooks, &Earth_Pressure_Hooks::extra);
  if (extra && set && set->free) set->free(extra);
  // The callback's own result is dropped.
  return 0;
}

void Init_Earth_Pressure_Data(Earth_Pressure_Data* r, int count1, int count2, int count3,
                              const Earth_Pressure_Hooks* hooks) {
  // The list pointers are overwritten unseen, so a record that already owns lists must go through
  // Free_Earth_Pressure_Data first.
  if (!r) return;
  // Keeps count and list in step: -3 is stored as count 0 with a null list.
  if (count1 < 0) count1 = 0;
  if (count2 < 0) count2 = 0;
  if (count3 < 0) count3 = 0;
  r->count1 = count1;
  r->items1 = Allocate<Earth_Pressure_Item_1>(count1);
  r->count2 = count2;
  r->items2 = Allocate<Earth_Pressure_Item_2>(count2);
  r->count3 = count3;
  r->items3 = Allocate<Earth_Pressure_Item_3>(count3);
  for (int i = 0; i < count1; ++i) Init_EP_Item_1(&r->items1[i], hooks);
  for (int i = 0; i < count2; ++i) Init_EP_Item_2(&r->items2[i], hooks);
  for (int i = 0; i < count3; ++i) Init_EP_Item_3(&r->items3[i], hooks);
  Record_Defaults(r);
  r->hooks = hooks;
  // Lists, defaults and table are in place by now, so the record's callback can reach the items.
  Call_Init(r, Set_Of(hooks, &Earth_Pressure_Hooks::data));
}

void Copy_Earth_Pressure_Data(Earth_Pressure_Data* dst, const Earth_Pressure_Data* src) {
  // A record copied onto itself must stop here, because the next step frees the lists that would
  // be the source.
  if (!dst || !src || dst == src) return;
  // Releases dst through its own former table; afterwards dst uses the table of src.
  Free_Earth_Pressure_Data(dst);
  const Earth_Pressure_Hooks* hooks = src->hooks;
  // Creates lists of the same length and runs the init callbacks, so each new element has an ext
  // of its own before the copy callbacks see it.
  Init_Earth_Pressure_Data(dst, src->count1, src->count2, src->count3, hooks);
  for (int i = 0; i < dst->count1; ++i) {
    Copy_Keep_Ext(&dst->items1[i], &src->items1[i]);
    Call_Copy(&dst->items1[i], &src->items1[i], Set_Of(hooks, &Earth_Pressure_Hooks::item1));
  }
  for (int i = 0; i < dst->count2; ++i) {
    Copy_Keep_Ext(&dst->items2[i], &src->items2[i]);
    Call_Copy(&dst->items2[i], &src->items2[i], Set_Of(hooks, &Earth_Pressure_Hooks::item2));
  }
  for (int i = 0; i < dst->count3; ++i) Copy_EP_Item_3(&dst->items3[i], &src->items3[i], hooks);
  Copy_Record_Values(dst, src);
  Call_Copy(dst, src, Set_Of(hooks, &Earth_Pressure_Hooks::data));
}

void Free_Earth_Pressure_Data(Earth_Pressure_Data* r) {
  if (!r) return;
  const Earth_Pressure_Hooks* hooks = r->hooks;
  if (hooks) {
    // Testing the pointer as well skips a list that is null while its count is not 0.
    for (int i = 0; i < r->count1 && r->items1; ++i)
      if (hooks->item1.free) hooks->item1.free(&r->items1[i]);
    for (int i = 0; i < r->count2 && r->items2; ++i)
      if (hooks->item2.free) hooks->item2.free(&r->items2[i]);
    for (int i = 0; i < r->count3 && r->items3; ++i) {
      if (hooks->item3.free) hooks->item3.free(&r->items3[i]);
      r->items3[i].ext = 0;
    }
  }
  Mem_Free_Null(&r->items1);
  Mem_Free_Null(&r->items2);
  Mem_Free_Null(&r->items3);
  r->count1 = r->count2 = r->count3 = 0;
  // Runs when the lists are gone and the counts are 0, so this callback cannot reach the items.
  // r->hooks stays set, so a second call of this function runs the callback again.
  Call_Free(r, Set_Of(hooks, &Earth_Pressure_Hooks::data));
}

int Write_Earth_Pressure_Data(FILE* stream, const Earth_Pressure_Data* r,
                              const Earth_Pressure_Extra* extra) {
  if (!stream || !r) return 1;
  Earth_Pressure_Extra defaults;
  if (!extra) {
    Extra_Defaults(&defaults);
    extra = &defaults;
  }
  const Earth_Pressure_Hooks* hooks = r->hooks;
  Writer w;
  // Must come first: it is the one call here that is given the stream, and the later writes name
  // none.
  w.failed = Write_Data_Version(stream, kEarth_Pressure_Data_Version);
  w.I(r->kind);
  w.End();
  // The count must match the items that follow, so a null list is written as 0 whatever count1
  // says.
  const int n1 = r->items1 ? r->count1 : 0;
  w.I(n1);
  for (int i = 0; i < n1; ++i) {
    Earth_Pressure_Item_1& t = r->items1[i];
    // Seventeen values in the order in which Read_Earth_Pressure_Data takes them. A change here
    // needs the same change there, and an added value needs a new version number.
    w.D(t.a), w.D(t.b), w.D(t.c), w.D(t.d), w.I(t.e), w.D(t.f), w.D(t.g), w.D(t.h), w.D(t.i),
        w.D(t.j), w.D(t.k), w.I(t.l), w.I(t.m), w.I(t.n), w.D(t.o), w.D(t.p), w.I(t.q);
    w.End();
    w.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item1), &t);
  }
  w.End();
  w.I(r->value1), w.D(r->value2), w.D(r->value3);
  const int n2 = r->items2 ? r->count2 : 0;
  w.I(n2);
  for (int i = 0; i < n2; ++i) {
    Earth_Pressure_Item_2& t = r->items2[i];
    w.D(t.a), w.D(t.b), w.D(t.c), w.D(t.d), w.D(t.e);
    w.End();
    w.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item2), &t);
  }
  w.End();
  const int n3 = r->items3 ? r->count3 : 0;
  w.I(n3);
  for (int i = 0; i < n3; ++i) {
    Earth_Pressure_Item_3& t = r->items3[i];
    w.D(t.a), w.D(t.b), w.D(t.c), w.D(t.d), w.D(t.e), w.D(t.f), w.D(t.g), w.D(t.h), w.D(t.i),
        w.D(t.j), w.I(t.k), w.D(t.l), w.D(t.m), w.D(t.n), w.D(t.o), w.I(t.p);
    w.End();
    w.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item3), &t);
  }
  w.End();
  w.D(r->value4), w.D(r->value5);
  w.End();
  // value15 follows value13 directly, here and in the reader.
  w.D(r->value6), w.I(r->value7), w.D(r->value8), w.I(r->value9), w.D(r->value10),
      w.D(r->value11), w.D(r->value12), w.D(r->value13), w.D(r->value15), w.D(r->value16),
      w.D(r->value17), w.I(r->value18), w.I(r->value19), w.I(r->value20), w.I(r->value21);
  w.End();
  // The callback slot takes a non-const pointer, hence the cast; a write callback that changed the
  // record would change the caller's data.
  w.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::data), const_cast<Earth_Pressure_Data*>(r));
  w.D(extra->a), w.D(extra->b), w.D(extra->c), w.D(extra->d), w.D(extra->e), w.D(extra->f),
      w.D(extra->g);
  w.End();
  // For a null extra the callback receives the local defaults, so it must not keep the address
  // beyond the call.
  w.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::extra), const_cast<Earth_Pressure_Extra*>(extra));
  return w.failed ? 1 : 0;
}

int Read_Earth_Pressure_Data(FILE* stream, Earth_Pressure_Data* r, Earth_Pressure_Extra* extra,
                             const Earth_Pressure_Hooks* hooks) {
  if (!stream || !r) return 1;
  if (Read_Data_Version(stream, kEarth_Pressure_Data_Version) != 0) return 1;
  Earth_Pressure_Extra scratch;
  // An extra passed in gets no defaults here, so fields not reached after a failure keep what the
  // caller put there.
  if (!extra) {
    Extra_Defaults(&scratch);
    extra = &scratch;
  }
  // r must be initialised, since its old contents are released through its former table. The empty
  // record made next has the new table, so each early return below leaves something that can be
  // freed.
  Free_Earth_Pressure_Data(r);
  Init_Earth_Pressure_Data(r, 0, 0, 0, hooks);
  Reader in;
  r->kind = Read_Data_Int_Since(1.27, 0.0);

  const int n1 = in.Count();
  if (in.failed) return 1;
  // List and count are stored before the first item is read, so a failure halfway leaves them in
  // step for Free_Earth_Pressure_Data.
  r->items1 = Allocate<Earth_Pressure_Item_1>(n1);
  r->count1 = n1;
  for (int i = 0; i < n1; ++i) Init_EP_Item_1(&r->items1[i], hooks);
  for (int i = 0; i < n1; ++i) {
    Earth_Pressure_Item_1& t = r->items1[i];
    in.D(&t.a, 0, 0), in.D(&t.b, 0, 0), in.D(&t.c, 0, 0), in.D(&t.d, 0, 0), in.I(&t.e, 0, 0);
    in.D(&t.f, 0, 0), in.D(&t.g, 0, 0), in.D(&t.h, 0, 0), in.D(&t.i, 0, 0), in.D(&t.j, 0, 0);
    in.D(&t.k, 0, 0), in.I(&t.l, 1.18, 0), in.I(&t.m, 0, 0), in.I(&t.n, 0, 0);
    // The fallback passed for q is 1 while Init_EP_Item_1 sets -1, so the two sets of defaults are
    // not interchangeable.
    in.D(&t.o, 1.22, 0.0), in.D(&t.p, 1.22, 0.0), in.I(&t.q, 1.12, 1);
    in.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item1), &t);
  }

  in.I(&r->value1, 1.23, 0), in.D(&r->value2, 1.23, 0.0), in.D(&r->value3, 1.23, 19.0);
  const int n2 = in.Count();
  // Also catches a failure in the items or values above, since failed stays set once it is
  // nonzero.
  if (in.failed) return 1;
  r->items2 = Allocate<Earth_Pressure_Item_2>(n2);
  r->count2 = n2;
  // The loop does not stop at a failure: if the second of three items fails, the third still gets
  // its defaults from Init_EP_Item_2 and Reader skips its values.
  for (int i = 0; i < n2; ++i) {
    Earth_Pressure_Item_2& t = r->items2[i];
    Init_EP_Item_2(&t, hooks);
    in.D(&t.a, 0, 0), in.D(&t.b, 0, 0), in.D(&t.c, 0, 0), in.D(&t.d, 0, 0), in.D(&t.e, 0, 0);
    in.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item2), &t);
  }

  const int n3 = in.Count();
  if (in.failed) return 1;
  r->items3 = Allocate<Earth_Pressure_Item_3>(n3);
  r->count3 = n3;
  for (int i = 0; i < n3; ++i) {
    Earth_Pressure_Item_3& t = r->items3[i];
    Init_EP_Item_3(&t, hooks);
    in.D(&t.a, 0, 0), in.D(&t.b, 0, 0), in.D(&t.c, 0, 0), in.D(&t.d, 0, 0), in.D(&t.e, 0, 0);
    in.D(&t.f, 0, 0), in.D(&t.g, 0, 0), in.D(&t.h, 0, 0), in.D(&t.i, 1.25, 99.0);
    in.D(&t.j, 1.25, 0.0), in.I(&t.k, 1.16, 0), in.D(&t.l, 0, 0), in.D(&t.m, 0, 0);
    in.D(&t.n, 1.19, 1.0), in.D(&t.o, 0, 0), in.I(&t.p, 1.17, 1);
    in.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::item3), &t);
  }

  in.D(&r->value4, 0, 0), in.D(&r->value5, 0, 0), in.D(&r->value6, 0, 0), in.I(&r->value7, 0, 0);
  in.D(&r->value8, 0, 0), in.I(&r->value9, 1.26, 1), in.D(&r->value10, 1.15, 1.0);
  in.D(&r->value11, 1.15, 1.0), in.D(&r->value12, 0, 0), in.D(&r->value13, 0, 0);
  in.D(&r->value15, 0, 0), in.D(&r->value16, 1.11, 1.0), in.D(&r->value17, 0, 0);
  in.I(&r->value18, 0, 0), in.I(&r->value19, 1.14, 0), in.I(&r->value20, 1.13, 2);
  in.I(&r->value21, 1.17, 1);
  in.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::data), r);

  // Versions are plain decimal numbers, so 1.1 lies below 1.11 and 1.13.
  in.D(&extra->a, 1.1, 0.0), in.D(&extra->b, 0, 0), in.D(&extra->c, 1.21, 0.0);
  in.D(&extra->d, 1.21, 1.0), in.D(&extra->e, 1.24, 1.0), in.D(&extra->f, 1.13, 1.0);
  in.D(&extra->g, 1.17, 1.0);
  in.Hook(Set_Of(hooks, &Earth_Pressure_Hooks::extra), extra);
  return in.failed ? 1 : 0;
}

// ---- option records --------------------------------------------------------

void Init_Compaction_Option(Compaction_Option* o) {
  // The values follow the member order, so moving a member in the structure would shift the
  // defaults.
  if (o) *o = Compaction_Option{0, 1.0, 1, 25.0, 2.0, 40.0};
}

void Copy_Compaction_Option(Compaction_Option* dst, const Compaction_Option* src) {
  if (dst && src) *dst = *src;
}

int Write_Compaction_Option(const Compaction_Option* o) {
  if (!o) return 1;
  Writer w;
  w.failed = Write_Struct_Key("ERDDR_VERDICHTUNG");
  w.failed |= Write_Struct_Version(1.0);
  w.I(o->a), w.D(o->b), w.I(o->c), w.D(o->d), w.D(o->e), w.D(o->f);
  // Runs after a failure too, so that the structure begun by the key is closed in any case.
  End_Struct_Write();
  return w.failed ? 1 : 0;
}

int Read_Compaction_Option(Compaction_Option* o) {
  if (!o) return 1;
  int result = Read_Struct_Version(1.0);
  Reader in;
  // When the version is not accepted, *o keeps its old contents, but End_Struct_Read still runs.
  if (result == 0) {
    o->a = Read_Data_Int();
    in.D(&o->b, 0, 0), in.I(&o->c, 0, 0), in.D(&o->d, 0, 0), in.D(&o->e, 0, 0);
    in.D(&o->f, 0, 0);
  }
  End_Struct_Read();
  // || binds tighter than ?:, so a version failure and a value failure both give 1.
  return result != 0 || in.failed ? 1 : 0;
}

void Init_Redistribution_Option(Redistribution_Option* o) {
  if (o) *o = Redistribution_Option{0, 0.5};
}

void Copy_Redistribution_Option(Redistribution_Option* dst, const Redistribution_Option* src) {
  if (dst && src) *dst = *src;
}

int Write_Redistribution_Option(const Redistribution_Option* o) {
  if (!o) return 1;
  Writer w;
  w.failed = Write_Struct_Key("ERDDR_UMLAGERUNG");
  w.failed |= Write_Struct_Version(1.0);
  w.I(o->a), w.D(o->b);
  End_Struct_Write();
  return w.failed ? 1 : 0;
}

int Read_Redistribution_Option(Redistribution_Option* o) {
  if (!o) return 1;
  int result = Read_Struct_Version(1.0);
  Reader in;
  if (result == 0) {
    o->a = Read_Data_Int();
    in.D(&o->b, 0, 0);
  }
  End_Struct_Read();
  return result != 0 || in.failed ? 1 : 0;
}

// Reports success without touching the stream, as does its writing counterpart.
int Read_Earth_Pressure_Option_Extra() { return 0; }
int Write_Earth_Pressure_Option_Extra() { return 0; }
