#pragma once
// Text form of a section model and its elements, and the labelled listing.
// Streams are opened and closed by the caller.

#include <cstdio>

#include "section/section_model.hpp"

// Longest header token and law name the reader accepts; longer fields make
// the record fail.
inline constexpr int SECTION_TOKEN_MAX = 20;
inline constexpr int SECTION_NAME_MAX = 111;

int Read_Element_Header(FILE* stream, const Element_Descriptor* descriptor, Section_Element_Header* out);
int Write_Element_Header(FILE* stream, const void* element);
void Print_Element_Header(FILE* stream, const void* element);

Section_Node* Read_Section_Node(FILE* stream, Section_Model* model);
Section_Edge* Read_Section_Edge(FILE* stream, Section_Model* model);
Stress_Strain_Law* Read_Stress_Strain_Law(FILE* stream, Section_Model* model);
Section_Group* Read_Section_Group(FILE* stream, Section_Model* model);
Section_Model* Read_Section_Model(FILE* stream);

int Write_Section_Node(FILE* stream, const Section_Node* node);
int Write_Section_Edge(FILE* stream, const Section_Edge* edge);
int Write_Stress_Strain_Law(FILE* stream, const Stress_Strain_Law* law);
int Write_Section_Group(FILE* stream, const Section_Group* group);
int Write_Section_Model(FILE* stream, const Section_Model* model);

void Print_Section_Node(FILE* stream, const Section_Node* node);
void Print_Section_Edge(FILE* stream, const Section_Edge* edge);
void Print_Stress_Strain_Law(FILE* stream, const Stress_Strain_Law* law);
void Print_Section_Group(FILE* stream, const Section_Group* group);
void Print_Section_Model(FILE* stream, const Section_Model* model);
