#pragma once
#include <string>

// A fresh temporary folder made the current folder for the lifetime of the
// object; the previous current folder is restored and the folder removed
// afterwards, so tests that start the engine (which changes folder) stay
// apart when they run in parallel.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // The folder's host path (UTF-8).
  const std::string& Path() const { return path_; }
  // A file's host path inside the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string previous_;
  std::string path_;
};

// The whole content of a host file ("" when it cannot be read).
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);
