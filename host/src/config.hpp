#pragma once
// Configuration of the host layer, read from the environment once.
//
//   HOST_MODE        headless | window  (default: window when DISPLAY is set)
//   HOST_SCRIPT      event script of the headless source
//   HOST_OUT         folder for the transcript, snapshots and rendered documents
//   HOST_SCREEN      WxH, screen size in pixels (default 1024x768)
//   HOST_RESOURCES   folders searched for bitmaps, help files and symbols,
//                    separated by ':'
//   HOST_APP_NUMBER  application number the desktop reports (default 58)
//   HOST_PRIVATE_DATA  private data folder of the current object

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class Mode { Headless, Window };

struct Config {
  Mode mode = Mode::Headless;
  std::string script;
  std::string out_dir;
  int width = 1024;
  int height = 768;
  std::vector<std::string> resource_dirs;
  int application_number = 58;
  std::string private_data_path;
};

// The configuration, read from the environment on first use.
const Config& GetConfig();
// Reads the environment again (tests change it between cases).
void ReloadConfig();
// Replaces the configuration as a whole (tests).
void SetConfig(const Config& config);

// Turns a resource name as the program writes it ("bmp46\ZOLV_046.bmp")
// into a path: "\" becomes "/", each component is matched case-insensitively.
// Absolute names and names with ".." components are refused. A name is
// looked for relative to `base` when given, else in every resource folder.
// Returns "" when the name is refused or not found.
std::string ResolveResource(std::string_view name, std::string_view base = {});

// A path as the program writes it, with "\" turned into "/" and runs of
// "/" made one.
std::string ProgramPath(const char* path);

// Writes a file below the output folder (created on demand); returns its path
// or "" when there is no output folder.
std::string OutputPath(std::string_view file_name);
// The output folder, when one is set, created if missing and writable;
// else false with the folder and the cause in `why`.
bool OutputFolderUsable(std::string& why);

// A file the layer writes (a rendered document, its pages, a snapshot),
// written under a temporary name beside it (path + ".XXXXXX") and renamed
// over `path` only when it is complete: a failure or an end of the run in
// between leaves the old file as it was.  What fails is kept as the last
// output failure, named by the file's own path.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Abandon(); }
  // Creates the temporary file; false when it cannot be.
  bool Open(const std::string& path, const char* mode = "wb");
  std::FILE* Stream() const { return stream_; }
  // Writes n bytes; false (and the error kept) when they do not all go out.
  bool Write(const void* data, std::size_t n);
  // Checks every write, closes and renames; false when the file is not in
  // place (the temporary file is gone then).
  bool Commit();
  // Closes and removes the temporary file.
  void Abandon();

 private:
  bool Fail(int error);
  std::string path_, temp_;
  std::FILE* stream_ = nullptr;
  int error_ = 0;
};
// Removes the temporary files of OutputFiles in the output folder that no
// living run holds (left by runs that were killed while writing); the count.
int RemoveAbandonedOutputs();
// The file and the cause of the last OutputFile that failed.
struct OutputFailure {
  std::string path;
  int error = 0;
};
const OutputFailure& LastOutputFailure();
// Names the file and the cause on stderr ("HOST_OUT <file>: <cause>") and
// ends the run with the output folder's exit code.
[[noreturn]] void EndForOutputFailure(const std::string& path, int error);

}  // namespace host
