#pragma once
// Runs one test of this very test program in a child process, with extra
// environment variables and its output in a file; the child is killed if it
// is still running when the object goes.
#include <sys/types.h>
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess(const std::string& testName, const std::vector<std::string>& env, const std::string& outputFile);
  ~ChildProcess();
  bool Started() const { return pid_ > 0; }
  // Waits up to the time-out for the child to end; its exit code, or -1.
  int WaitExit(int timeoutMs = 60000);
  void Kill();

 private:
  pid_t pid_ = -1;
};
