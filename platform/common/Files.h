#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Paths inside the program are code page 932 and may use "\" as separator.
// The host path is the UTF-8 form with every "\" turned into "/"; the
// conversion comes first, so a trail byte 0x5C (as in 表) is never cut.
std::string HostPath(std::string_view path932);

// fopen with a C mode ("rt", "wb", ...); the text flag 't' is dropped, since
// this platform has no text mode. Null on failure.
std::FILE* Open(std::string_view path932, const char* mode);

// 0 on success, else the system error number (EEXIST for a folder that is
// already there).
int MakeDir(std::string_view path932);

bool ChangeDir(std::string_view path932);
// The current folder and the program file's full path, in code page 932.
std::string CurrentDir();
std::string ProgramPath();
// Tests make the program file appear elsewhere; an empty path restores the
// real one.
void SetProgramPath(std::string_view path932);

bool FileExists(std::string_view path932);
// The whole of a regular file, read with the fewest system calls; false
// when it is no regular file or cannot be opened or read.
bool ReadWholeFile(std::string_view path932, std::string& bytes);
bool RemoveFile(std::string_view path932);
// Flushes the stream and has the system put its bytes on the disk.
bool SyncFile(std::FILE* file);
// Has the system put the entries of the folder holding the path (a file
// just renamed into it) on the disk.
bool SyncFolderOf(std::string_view path932);
// Copies a file's bytes; with failIfExists an existing target is refused.
bool CopyFile(std::string_view from932, std::string_view to932, bool failIfExists);

// Last modification time in nanoseconds since the epoch; empty when the file
// cannot be read.
std::optional<int64_t> FileMTime(std::string_view path932);

// A point in time as the local calendar shows it.
struct CalendarTime {
  uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
CalendarTime ToLocalCalendar(int64_t nsSinceEpoch);

// One entry of a folder search.
struct FoundFile {
  std::string name;  // code page 932, without the folder
  bool isDirectory;
  uint64_t size;
  int64_t mtimeNs;
};

// The entries of the pattern's folder whose names match its last component
// ("*" and "?", case folded; "*.*" matches every name). "." and ".." and
// names that have no code page 932 form are left out. Sorted by name.
std::vector<FoundFile> FindFiles(std::string_view pattern932);

}  // namespace plat
