#pragma once
// Temporary files and folders that their writer holds from their creation
// to their rename (an exclusive lock on the open file): one that no one
// holds was left by a run that ended before it was done with it. Shared by
// the layer's own output files and the program's work files.

#include <string>

namespace host {

// Whether `name` is `base` + "." + six letters or digits, the name mkstemp
// and mkdtemp make of base + ".XXXXXX".
bool IsTempNameOf(const char* name, const std::string& base);

// Removes the temporary file at `path` (and, with `folders`, a temporary
// folder with the regular files in it) when no living writer holds it. An
// empty one of the last few seconds is left alone: its writer may be just
// about to take it. true when it was removed.
bool RemoveIfAbandoned(const std::string& path, bool folders);

// Removes the regular files (and links) directly inside the open folder;
// true when it held nothing else.
bool EmptyFolder(int dir_fd);

}  // namespace host
