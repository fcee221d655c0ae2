#pragma once
// The process's one data base manager outlives every test: this deletes, at
// the end of its scope, each top-level tree made during it ("userdb", a plan
// tree, ...), so the next test of the same process starts from the trees
// there were before. Declare it after the engine and before anything that
// attaches records.
#include <string>
#include <vector>

class ScopedDbTrees {
 public:
  ScopedDbTrees();
  ~ScopedDbTrees();
  ScopedDbTrees(const ScopedDbTrees&) = delete;
  ScopedDbTrees& operator=(const ScopedDbTrees&) = delete;

 private:
  std::vector<std::string> before_;
};
