/*
 * Wraps POSIX file calls for callers that use code page 932 paths. Incoming paths pass through
 * HostPath before they reach the system, and names that come back are converted the other way.
 * Failures are reported through return values. Apart from the program path override, which has its
 * own lock, no state is kept here.
 */
#include "platform/common/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <mutex>

#include "platform/common/Text.h"

namespace plat {

std::string HostPath(std::string_view path932) {
  std::string host = Cp932ToUtf8(path932);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

std::FILE* Open(std::string_view path932, const char* mode) {
  std::string m;
  for (const char* c = mode; *c; ++c)
    if (*c != 't') m += *c;
  std::string host = HostPath(path932);
  struct stat st {};
  // Only regular files: a folder opened for reading would "succeed" on
  // glibc and fail later on the first read.
  if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(host.c_str(), m.c_str());
}

int MakeDir(std::string_view path932) { return mkdir(HostPath(path932).c_str(), 0777) == 0 ? 0 : errno; }

bool ChangeDir(std::string_view path932) { return chdir(HostPath(path932).c_str()) == 0; }

std::string CurrentDir() {
  std::string buf(4096, '\0');
  if (!getcwd(buf.data(), buf.size())) return {};
  // getcwd ends the path with a NUL inside the larger buffer; the rest is cut off before
  // conversion. A path that does not fit has already returned empty.
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return Utf8ToCp932(buf);
}

namespace {
std::mutex programPathLock;
std::string& ProgramPathOverride() {
  static std::string path;
  return path;
}
}  // namespace

void SetProgramPath(std::string_view path932) {
  std::lock_guard<std::mutex> hold(programPathLock);
  ProgramPathOverride() = path932;
}

std::string ProgramPath() {
  {
    std::lock_guard<std::mutex> hold(programPathLock);
    if (!ProgramPathOverride().empty()) return ProgramPathOverride();
  }
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  // readlink adds no terminator, so its count alone sets the length.
  buf.resize(size_t(n));
  return Utf8ToCp932(buf);
}

bool ReadWholeFile(std::string_view path932, std::string& bytes) {
  const int fd = open(HostPath(path932).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // The size is taken once, up front. An empty file skips the loop and succeeds with empty bytes.
  if (ok) bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (ok && got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // A read may return less than asked, so the loop goes on from got. A result of 0 here means
    // the file ended before its stated size, which counts as failure.
    ok = n > 0;
    if (ok) got += static_cast<size_t>(n);
  }
  close(fd);
  return ok;
}

bool FileExists(std::string_view path932) {
  struct stat st {};
  return stat(HostPath(path932).c_str(), &st) == 0;
}

bool RemoveFile(std::string_view path932) { return unlink(HostPath(path932).c_str()) == 0; }

// The flush comes first because fsync only covers what has already left the stream's own buffer.
bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool SyncFolderOf(std::string_view path932) {
  const std::string host = HostPath(path932);
  const size_t slash = host.rfind('/');
  // "a/b.zdb" gives "a", "/b.zdb" gives "/", and a bare "b.zdb" gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

bool CopyFile(std::string_view from932, std::string_view to932, bool failIfExists) {
  if (failIfExists && FileExists(to932)) return false;
  std::FILE* in = Open(from932, "rb");
  if (!in) return false;
  std::FILE* out = Open(to932, "wb");
  bool ok = out != nullptr;
  char buf[65536];
  while (ok) {
    size_t n = std::fread(buf, 1, sizeof buf, in);
    if (n == 0) {
      // fread returns 0 both at the end and on an error; ferror tells them apart.
      ok = !std::ferror(in);
      break;
    }
    ok = std::fwrite(buf, 1, n, out) == n;
  }
  std::fclose(in);
  // Closing writes out what is still buffered, so a full disk may show only here and must fail the
  // copy.
  if (out && std::fclose(out) != 0) ok = false;
  return ok;
}

std::optional<int64_t> FileMTime(std::string_view path932) {
  struct stat st {};
  if (stat(HostPath(path932).c_str(), &st) != 0) return std::nullopt;
  return int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

CalendarTime ToLocalCalendar(int64_t ns) {
  int64_t sec = ns / 1000000000LL;
  int64_t rest = ns % 1000000000LL;
  // Division rounds toward zero, so times before 1970 need a borrow: -1 ns gives second 0 and rest
  // -1, which become second -1 and rest 999999999, shown as 999 milliseconds.
  if (rest < 0) {
    rest += 1000000000LL;
    --sec;
  }
  time_t t = time_t(sec);
  tm local{};
  localtime_r(&t, &local);
  return CalendarTime{uint16_t(local.tm_year + 1900), uint16_t(local.tm_mon + 1), uint16_t(local.tm_wday),
                      uint16_t(local.tm_mday),        uint16_t(local.tm_hour),    uint16_t(local.tm_min),
                      uint16_t(local.tm_sec),         uint16_t(rest / 1000000)};
}

std::vector<FoundFile> FindFiles(std::string_view pattern932) {
  std::string host = HostPath(pattern932);
  size_t slash = host.rfind('/');
  std::string folder = slash == std::string::npos ? "." : host.substr(0, slash);
  if (folder.empty()) folder = "/";
  std::string namePattern = slash == std::string::npos ? host : host.substr(slash + 1);
  if (namePattern == "*.*") namePattern = "*";

  std::vector<FoundFile> found;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return found;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // Without FNM_PERIOD, "*" also matches names that begin with a dot.
    if (fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    std::string name932;
    if (!TryUtf8ToCp932(name, name932)) continue;
    struct stat st {};
    // stat follows links, so a link to nothing is skipped, as is an entry removed since it was
    // listed.
    if (stat((folder + "/" + name).c_str(), &st) != 0) continue;
    found.push_back(FoundFile{name932, S_ISDIR(st.st_mode), uint64_t(st.st_size),
                              int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec});
  }
  closedir(dir);
  // readdir promises no order. The comparison is by code page 932 bytes, so upper case sorts
  // before lower case.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

}  // namespace plat
