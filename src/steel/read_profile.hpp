#pragma once
// Reading a profile: makes a request the current profile (see
// steel/profile_record.hpp) with its outline tables, section values and
// unit-stress tables.  A request is a section given by its values (type
// below 0), a flat or round bar, a section type with dimensions, a catalogue
// name (source above 0) or a polygon profile read from a text stream (type
// 99).  An unchanged request is answered from the cache without any work.

#include <cstdint>
#include <cstdio>

struct Profile_Description;

// placement: {y0, z0, angle} or null.  name_field: the prefix character
// ("-" turns the profile by 90°), the name four bytes further on.  dims: the
// eight dimensions (cm; for values: A m², I m⁴, W m³, W m³).  mode: the
// stress mode 1..7.  polygon: the open profile file of a polygon profile.
// messages: stream of the texts (" %s\n"), or null.
//
// 0 when the record holds the requested profile; 1 for a failed cache update
// (or an unchanged request whose tables were cleared since), 99 for an
// unreadable polygon profile, else the error of the model calculation or of
// the transfer.  A failed request leaves the record reset with stress_mode
// 0, and the next request builds again.
int Read_Profile(const double* placement, const Profile_Description* request, const char* name_field,
                 const float* dims, int mode, std::FILE* polygon, std::FILE* messages);
int Read_Profile_Default(const Profile_Description* request, const char* name_field, const float* dims, int mode,
                         std::FILE* polygon, std::FILE* messages);
// The key values and name of a section given by type and dimensions; the
// number of values taken.
int Make_Section_Type_Key(int type, float* key_values, const float* dims, char* key_name);
